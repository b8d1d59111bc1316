// The keys of ryx3270 on the character screen: arrows and their wrapping,
// the hand-over to a task's edit rows, typing into scrolled fields, insert
// and overtype, deleting, End, tab and carriage return, the scroll keys, and
// the Alt and function-key commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/screen_model.h"
#include "support/fake_front_end.h"

namespace {

struct TaskKeyCall {
    TaskKey key;
    int value;
    bool shift;
    bool operator==(const TaskKeyCall&) const = default;
};

class RecordingHost : public KeyboardHost {
public:
    const char* top = "menu";
    bool inTask = false;
    bool shift = false;
    bool ctrl = false;
    bool listScrolls = false;
    std::vector<int> listScrollRows;
    std::vector<TaskKeyCall> taskKeys;
    std::vector<std::string> commands;
    std::vector<std::string> editCommands;
    std::vector<std::string> enters; // the command field at each ENTER
    std::map<int, std::string> keyMap;
    int carets = 0;
    DlmScreen* screen = nullptr;

    const char* TopKind() override { return top; }
    bool InTask() override { return inTask; }
    bool ShiftDown() override { return shift; }
    bool CtrlDown() override { return ctrl; }
    bool ListScrollUp(int row) override
    {
        listScrollRows.push_back(row);
        return listScrolls;
    }
    bool ListScrollDown(int row) override
    {
        listScrollRows.push_back(row);
        return listScrolls;
    }
    void TaskKeyRun(TaskKey key, int value, bool sh) override { taskKeys.push_back({key, value, sh}); }
    void RunCommand(const char* text) override { commands.push_back(text); }
    void EditCommand(const char* text) override { editCommands.push_back(text); }
    void FrameEnter() override
    {
        char text[300];
        DlmGetCommandField(screen, text, sizeof text);
        enters.push_back(text);
    }
    void KeyCommand(int key, char* out, size_t size) override
    {
        auto it = keyMap.find(key);
        snprintf(out, size, "%s", it != keyMap.end() ? it->second.c_str() : "");
    }
    void CaretRecreate() override { carets++; }
};

// An 80 x 24 screen without legend rows: command field at columns 14..79,
// body rows 2..23, STATUS on row 24.
class KeyboardModelTest : public SessionTest {
protected:
    RecordingHost host;
    DlmScreen* screen = nullptr;
    DlmObject* cmd = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
        screen = DlmScreenBuild(session, 81 * 8, 24 * 16 + 1, 8, 16, nullptr);
        ASSERT_NE(screen, nullptr);
        cmd = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
        host.screen = screen;
        KeyboardSetHost(&host);
    }
    void TearDown() override
    {
        KeyboardSetHost(nullptr);
        DlmScreenDestroy(screen);
        SessionTest::TearDown();
    }
    std::pair<int, int> Cursor() const { return {DlmGetCursorRow(screen), DlmGetCursorCol(screen)}; }
    std::string CommandField() const
    {
        char text[300];
        DlmGetCommandField(screen, text, sizeof text);
        return text;
    }
    // A scrolling field of 10 cells holding 20 characters at row 3, column
    // 5, with its left mark at column 4 and its right mark at column 15.
    DlmObject* ScrollField(const char* text, int offset)
    {
        DLMAddObj(screen, "L", " ", nullptr, DLM_HSCROLLINDICATOR, 3, 4, 1, 1, 0, 1);
        DLMAddObj(screen, "F", text, nullptr, DLM_INPUT, 3, 5, 10, 20, 0, 1);
        DLMAddObj(screen, "R", " ", nullptr, DLM_HSCROLLINDICATOR, 3, 15, 1, 1, 0, 1);
        DlmObject* field = DlmObjectFind(screen, "F");
        field->hOffset = offset;
        return field;
    }
    char Mark(const char* name) const { return DlmObjectFind(screen, name)->content[0]; }
    void Type(const char* text)
    {
        for (; *text != '\0'; text++)
            DlmTypeChar(screen, *text);
    }
};

// --- Arrows ---------------------------------------------------------------------

enum Arrow { UP, DOWN, LEFT, RIGHT };

void Press(DlmScreen* screen, Arrow arrow)
{
    switch (arrow) {
    case UP: DlmCursorUp(screen); break;
    case DOWN: DlmCursorDown(screen); break;
    case LEFT: DlmCursorLeft(screen); break;
    case RIGHT: DlmCursorRight(screen); break;
    }
}

TEST_F(KeyboardModelTest, ArrowsWrapAtTheEdgesOfTheScreen)
{
    struct Case {
        int row, col;
        Arrow arrow;
        int wantRow, wantCol;
    };
    const Case cases[] = {
        {1, 20, UP, 24, 20},    // the command row wraps to the STATUS row
        {24, 20, DOWN, 1, 20},  // and back
        {5, 20, UP, 4, 20},
        {5, 20, DOWN, 6, 20},
        {5, 20, LEFT, 5, 19},
        {5, 20, RIGHT, 5, 21},
        {5, 80, RIGHT, 6, 1},   // last column: first column of the next row
        {24, 80, RIGHT, 24, 1}, // the last row stays the last row
        {5, 1, LEFT, 4, 80},    // first column: last column of the row above
        {1, 1, LEFT, 1, 80},    // row 1 stays row 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 1000 + c.col * 10 + c.arrow);
        DlmSetCursor(screen, c.row, c.col);
        Press(screen, c.arrow);
        EXPECT_EQ(Cursor(), std::make_pair(c.wantRow, c.wantCol));
    }
}

TEST_F(KeyboardModelTest, ArrowsDoNothingWithoutAFrame)
{
    host.top = nullptr;
    DlmSetCursor(screen, 5, 20);
    for (Arrow a : {UP, DOWN, LEFT, RIGHT})
        Press(screen, a);
    EXPECT_EQ(Cursor(), std::make_pair(5, 20));
}

// The empty panel of a start that failed has no frame, but its command
// field takes a whole typed command, in overtype and insert mode, and
// backspace takes a character back.
TEST_F(KeyboardModelTest, TypingWithoutAFrameFillsTheCommandField)
{
    host.top = nullptr;
    for (int insert : {0, 1}) {
        SCOPED_TRACE(insert);
        SessSetInsertMode(session, insert);
        DlmSetCommandField(screen, "");
        DlmCursorToCommand(screen);
        for (const char* c = "EXITX"; *c != '\0'; c++)
            DlmTypeChar(screen, *c);
        DlmTypeChar(screen, 8);
        EXPECT_EQ(CommandField(), "EXIT");
        EXPECT_EQ(Cursor(), std::make_pair(1, 18));
    }
}

TEST_F(KeyboardModelTest, ListsScrollUnderTheCursorInsteadOfMovingIt)
{
    host.top = "dialog";
    host.listScrolls = true;
    DlmSetCursor(screen, 6, 10);
    DlmCursorUp(screen);
    DlmCursorDown(screen);
    EXPECT_EQ(Cursor(), std::make_pair(6, 10));
    EXPECT_EQ(host.listScrollRows, (std::vector<int>{6, 6}));
    // A list that cannot scroll lets the cursor move.
    host.top = "filelist";
    host.listScrolls = false;
    DlmCursorDown(screen);
    EXPECT_EQ(Cursor(), std::make_pair(7, 10));
    // A menu has no list to ask.
    host.top = "menu";
    host.listScrollRows.clear();
    DlmCursorUp(screen);
    EXPECT_TRUE(host.listScrollRows.empty());
}

TEST_F(KeyboardModelTest, TaskEditRowsBelongToTheEditCommands)
{
    host.top = "task";
    host.inTask = true;
    struct Case {
        int row, col;
        Arrow arrow;
        bool shift, ctrl;
        TaskKeyCall want;
    };
    const Case cases[] = {
        {24, 17, UP, false, false, {TASK_KEY_TO_BOTTOM_ROW, 17, false}},
        {1, 17, DOWN, false, false, {TASK_KEY_FROM_COMMAND_ROW, 17, false}},
        {5, 3, UP, false, false, {TASK_KEY_UP, 0, false}},
        {5, 3, UP, true, false, {TASK_KEY_UP, 0, true}},
        {5, 3, UP, false, true, {TASK_KEY_TOP_ROW, 0, false}},
        {5, 3, UP, true, true, {TASK_KEY_UP, 0, true}},
        {5, 3, DOWN, false, true, {TASK_KEY_FIRST_DATA_LINE, 0, false}},
        {23, 3, DOWN, false, false, {TASK_KEY_DOWN, 0, false}},
        {2, 3, LEFT, false, false, {TASK_KEY_LEFT, 0, false}},
        {5, 3, LEFT, true, true, {TASK_KEY_WORD_LEFT, 0, true}},
        {5, 3, RIGHT, false, true, {TASK_KEY_WORD_RIGHT, 0, false}},
        {5, 3, RIGHT, false, false, {TASK_KEY_RIGHT, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 1000 + c.col * 10 + c.arrow);
        host.taskKeys.clear();
        host.shift = c.shift;
        host.ctrl = c.ctrl;
        DlmSetCursor(screen, c.row, c.col);
        Press(screen, c.arrow);
        ASSERT_EQ(host.taskKeys.size(), 1u);
        EXPECT_EQ(host.taskKeys[0], c.want);
        EXPECT_EQ(Cursor(), std::make_pair(c.row, c.col));
    }
    // Up on the command row still wraps to the STATUS row in a task.
    host.taskKeys.clear();
    DlmSetCursor(screen, 1, 20);
    DlmCursorUp(screen);
    EXPECT_EQ(Cursor(), std::make_pair(24, 20));
    EXPECT_TRUE(host.taskKeys.empty());
}

TEST_F(KeyboardModelTest, CharactersOnEditRowsGoToTheTask)
{
    host.top = "task";
    host.inTask = true;
    DlmSetCursor(screen, 4, 12);
    for (int c : {int{'x'}, 8, 9, 13})
        DlmTypeChar(screen, c);
    ASSERT_EQ(host.taskKeys.size(), 4u);
    EXPECT_EQ(host.taskKeys[1], (TaskKeyCall{TASK_KEY_CHAR_IN, 8, false}));
    EXPECT_EQ(host.taskKeys[3], (TaskKeyCall{TASK_KEY_CHAR_IN, 13, false}));
    host.taskKeys.clear();
    DlmDeleteChar(screen);
    DlmDeleteToEnd(screen);
    DlmCursorEnd(screen);
    EXPECT_EQ(host.taskKeys, (std::vector<TaskKeyCall>{{TASK_KEY_DELETE_CHAR, 0, false},
                                                       {TASK_KEY_DELETE_TO_END, 0, false},
                                                       {TASK_KEY_END, 0, false}}));
}

// --- Scrolled fields --------------------------------------------------------------

TEST_F(KeyboardModelTest, TypingInAScrolledFieldStoresBehindTheOffset)
{
    DlmObject* field = ScrollField("abcdefghijklmnopqrst", 5);
    DlmSetCursor(screen, 3, 7);
    DlmDirtyClear(screen);
    Type("XYZ");
    EXPECT_TRUE(DlmRowIsDirty(screen, 3));
    EXPECT_EQ(std::string(field->content), "abcdefgXYZklmnopqrst");
    EXPECT_EQ(Cursor(), std::make_pair(3, 10));
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(KeyboardModelTest, InsertShiftsTheRestRight)
{
    SessSetInsertMode(session, 1);
    DlmObject* field = ScrollField("abcdefghij", 5);
    DlmSetCursor(screen, 3, 7);
    Type("X");
    EXPECT_EQ(std::string(field->content), "abcdefgXhij         ");
    EXPECT_EQ(Cursor(), std::make_pair(3, 8));
}

TEST_F(KeyboardModelTest, InsertIntoAFullFieldIsRefusedEvenOnABlank)
{
    SessSetInsertMode(session, 1);
    DlmObject* field = ScrollField("ab  efghijklmnopqrst", 0);
    DlmSetCursor(screen, 3, 7); // on a blank
    Type("X");
    EXPECT_EQ(fe.LastMessage(), "Field is full.");
    EXPECT_EQ(std::string(field->content), "ab  efghijklmnopqrst");
}

TEST_F(KeyboardModelTest, InsertOnTheLastShownCellScrollsTheField)
{
    SessSetInsertMode(session, 1);
    DlmObject* field = ScrollField("0123456789AB", 0);
    DlmSetCursor(screen, 3, 14); // the last shown cell
    Type("X");
    EXPECT_EQ(std::string(field->content), "012345678X9AB       ");
    EXPECT_EQ(field->hOffset, 1);
    EXPECT_EQ(Cursor(), std::make_pair(3, 14));
    EXPECT_EQ(Mark("L"), '<');
    EXPECT_EQ(Mark("R"), '>'); // the AB is hidden now
}

TEST_F(KeyboardModelTest, OvertypeOnTheLastShownCellScrollsUntilTheFieldIsFull)
{
    DlmObject* field = ScrollField("", 9);
    DlmSetCursor(screen, 3, 14);
    Type("AB");
    EXPECT_EQ(field->content[18], 'A');
    EXPECT_EQ(field->content[19], 'B');
    EXPECT_EQ(field->hOffset, 11); // one blank cell past the end shows
    EXPECT_EQ(Mark("L"), '<');
    EXPECT_TRUE(fe.messages.empty());
    Type("C");
    EXPECT_EQ(fe.LastMessage(), "Field is full.");
    EXPECT_EQ(field->hOffset, 11);
    EXPECT_EQ(field->content[19], 'B');
    // What the field shows never reads past its content.
    EXPECT_EQ(DlmObjectCellChar(field, 9), ' ');
}

TEST_F(KeyboardModelTest, RightAndLeftScrollALongFieldAndSetItsMarks)
{
    DlmObject* field = ScrollField("abcdefghijklm", 0);
    DlmScrollMarkRight(screen, field, '>');
    DlmSetCursor(screen, 3, 14);
    DlmCursorRight(screen);
    EXPECT_EQ(field->hOffset, 1);
    EXPECT_EQ(Mark("L"), '<');
    EXPECT_EQ(Mark("R"), '>');
    DlmCursorRight(screen);
    DlmCursorRight(screen);
    EXPECT_EQ(field->hOffset, 3);
    EXPECT_EQ(Mark("R"), ' '); // the end of the text shows
    DlmCursorRight(screen);    // nothing more to show: the cursor leaves
    EXPECT_EQ(field->hOffset, 3);
    EXPECT_EQ(Cursor(), std::make_pair(3, 15));

    DlmSetCursor(screen, 3, 5);
    DlmCursorLeft(screen);
    EXPECT_EQ(field->hOffset, 2);
    EXPECT_EQ(Mark("R"), '>');
    DlmCursorLeft(screen);
    DlmCursorLeft(screen);
    EXPECT_EQ(field->hOffset, 0);
    EXPECT_EQ(Mark("L"), ' ');
    DlmCursorLeft(screen);
    EXPECT_EQ(Cursor(), std::make_pair(3, 4));
}

TEST_F(KeyboardModelTest, DeleteInAScrolledFieldRemovesTheCharacterShown)
{
    DlmObject* field = ScrollField("abcdefghijklmnop", 5);
    DlmScrollMarkRight(screen, field, '>');
    DlmSetCursor(screen, 3, 6); // shows 'g'
    DlmDeleteChar(screen);
    EXPECT_EQ(std::string(field->content), "abcdefhijklmnop     ");
    EXPECT_EQ(Mark("R"), ' '); // nothing non-blank beyond the shown part
    DlmDeleteToEnd(screen);
    EXPECT_EQ(std::string(field->content), "abcdef              ");
}

TEST_F(KeyboardModelTest, BackspaceDeletesLeftOfTheCursorInsideFieldsOnly)
{
    DlmObject* field = ScrollField("abcdefghij", 0);
    DlmSetCursor(screen, 3, 7);
    DlmTypeChar(screen, 8);
    EXPECT_EQ(std::string(field->content), "acdefghij           ");
    EXPECT_EQ(Cursor(), std::make_pair(3, 6));
    // The first cell of an unscrolled field, column 1, and outside fields.
    struct Case {
        int row, col;
    };
    for (Case c : {Case{3, 5}, Case{3, 1}, Case{3, 30}}) {
        fe.Clear();
        DlmSetCursor(screen, c.row, c.col);
        DlmTypeChar(screen, 8);
        EXPECT_EQ(fe.LastMessage(), "PROTECTED");
    }
    // The first cell of a scrolled field scrolls back and deletes.
    field->hOffset = 2;
    DlmSetCursor(screen, 3, 5);
    DlmTypeChar(screen, 8);
    EXPECT_EQ(field->hOffset, 1);
    EXPECT_EQ(std::string(field->content), "adefghij            ");
}

TEST_F(KeyboardModelTest, TypingWhereNoFieldIsIsProtected)
{
    DlmSetCursor(screen, 10, 10);
    Type("a");
    DlmDeleteChar(screen);
    DlmCursorEnd(screen);
    ASSERT_EQ(fe.messages.size(), 3u);
    for (const RecordedMessage& m : fe.messages)
        EXPECT_EQ(m.text, "PROTECTED");
    // Typing into the command row's label is just as protected.
    DlmSetCursor(screen, 1, 3);
    Type("a");
    EXPECT_EQ(fe.messages.size(), 4u);
}

TEST_F(KeyboardModelTest, EndGoesBehindTheTextAndScrollsALongOne)
{
    DlmSetCommandField(screen, "abc");
    DlmSetCursor(screen, 1, 14);
    DlmCursorEnd(screen);
    EXPECT_EQ(Cursor(), std::make_pair(1, 17));

    DlmObject* field = ScrollField("abcdefghijklmno", 0);
    DlmSetCursor(screen, 3, 6);
    DlmCursorEnd(screen);
    EXPECT_EQ(field->hOffset, 6); // one blank cell after the 15 characters
    EXPECT_EQ(Cursor(), std::make_pair(3, 14));
    EXPECT_EQ(Mark("L"), '<');

    // A full field that does not scroll keeps the cursor inside it.
    DLMAddObj(screen, "FULL", "12345", nullptr, DLM_INPUT, 6, 30, 5, 5, 0, 1);
    DlmSetCursor(screen, 6, 30);
    DlmCursorEnd(screen);
    EXPECT_EQ(Cursor(), std::make_pair(6, 34));
    EXPECT_EQ(DlmObjectFind(screen, "FULL")->hOffset, 0);
}

// --- Field-to-field movement --------------------------------------------------------

TEST_F(KeyboardModelTest, TabWithOnlyTheCommandFieldAlwaysLandsThere)
{
    for (auto [row, col] : {std::pair{1, 20}, std::pair{1, 3}, std::pair{12, 40}, std::pair{24, 80}}) {
        DlmSetCursor(screen, row, col);
        DlmTypeChar(screen, 9);
        EXPECT_EQ(Cursor(), std::make_pair(1, 14));
        host.shift = true;
        DlmSetCursor(screen, row, col);
        DlmTypeChar(screen, 9);
        EXPECT_EQ(Cursor(), std::make_pair(1, 14));
        host.shift = false;
    }
}

TEST_F(KeyboardModelTest, TabBackTabAndReturnVisitTheFieldsInOrder)
{
    DLMAddObj(screen, "A", "", nullptr, DLM_INPUT, 5, 30, 5, 5, 0, 1);
    DLMAddObj(screen, "B", "", nullptr, DLM_INPUT, 5, 10, 5, 5, 0, 1);
    DLMAddObj(screen, "S", "x", nullptr, DLM_STATIC, 7, 1, 1, 1, 0, 1);
    DLMAddObj(screen, "C", "", nullptr, DLM_INPUT, 9, 1, 5, 5, 0, 1);
    DlmSetCursor(screen, 1, 20);
    std::vector<std::pair<int, int>> visited;
    for (int i = 0; i < 4; i++) {
        DlmTypeChar(screen, 9);
        visited.push_back(Cursor());
    }
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{5, 10}, {5, 30}, {9, 1}, {1, 14}}));

    host.shift = true;
    visited.clear();
    for (int i = 0; i < 4; i++) {
        DlmTypeChar(screen, 9);
        visited.push_back(Cursor());
    }
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{9, 1}, {5, 30}, {5, 10}, {1, 14}}));
    // Back-tab from inside a field's cells goes to the field before it.
    DlmSetCursor(screen, 5, 33);
    DlmTypeChar(screen, 9);
    EXPECT_EQ(Cursor(), std::make_pair(5, 10));
    // Back-tab from a cell right of a field lands on that field.
    DlmSetCursor(screen, 5, 50);
    DlmTypeChar(screen, 9);
    EXPECT_EQ(Cursor(), std::make_pair(5, 30));
    host.shift = false;

    // Carriage return starts on the next row: from row 5 it skips B and A.
    DlmSetCursor(screen, 5, 1);
    DlmTypeChar(screen, 13);
    EXPECT_EQ(Cursor(), std::make_pair(9, 1));
    DlmTypeChar(screen, 13);
    EXPECT_EQ(Cursor(), std::make_pair(1, 14));
    EXPECT_TRUE(host.commands.empty()); // return never submits
}

TEST_F(KeyboardModelTest, TabFromTheCommandRowOfATaskEntersTheEditRows)
{
    host.top = "task";
    host.inTask = true;
    DlmSetCursor(screen, 1, 20);
    DlmTypeChar(screen, 9);
    DlmTypeChar(screen, 13);
    host.shift = true;
    DlmSetCursor(screen, 24, 20);
    DlmTypeChar(screen, 9);
    EXPECT_EQ(host.taskKeys, (std::vector<TaskKeyCall>{{TASK_KEY_FROM_COMMAND_ROW, 1, false},
                                                       {TASK_KEY_FROM_COMMAND_ROW, 1, false},
                                                       {TASK_KEY_TO_BOTTOM_ROW, 1, false}}));
}

TEST_F(KeyboardModelTest, HomePutsTheCursorOnTheCommandField)
{
    DlmSetCursor(screen, 12, 40);
    DlmCursorToCommand(screen);
    EXPECT_EQ(Cursor(), std::make_pair(1, 14));
    EXPECT_TRUE(host.taskKeys.empty());
    host.top = "task";
    host.inTask = true;
    DlmCursorToCommand(screen);
    EXPECT_EQ(host.taskKeys, (std::vector<TaskKeyCall>{{TASK_KEY_COMMAND_AREA, 0, false}}));
}

// --- Scroll keys ------------------------------------------------------------------------

TEST_F(KeyboardModelTest, PageDownTakesTheCommandFieldAsItsAmount)
{
    struct Case {
        const char* field;
        const char* command;
        bool cursorToField;
    };
    const Case cases[] = {
        {"C", "DOWN C", false},
        {"c", "DOWN C", false},
        {"20", "DOWN 20", true},
        {"max", "DOWN MAX", true},
        {"", "DOWN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        host.commands.clear();
        DlmSetCommandField(screen, c.field);
        DlmSetCursor(screen, 10, 10);
        DlmScrollCommand(screen, "DOWN");
        EXPECT_EQ(host.commands, (std::vector<std::string>{c.command}));
        EXPECT_EQ(CommandField(), "");
        EXPECT_EQ(Cursor(), c.cursorToField ? std::make_pair(1, 14) : std::make_pair(10, 10));
    }
    host.commands.clear();
    DlmSetCommandField(screen, "5");
    DlmScrollTop(screen);
    DlmScrollBottom(screen);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"TOP", "BOTTOM"}));
    EXPECT_EQ(CommandField(), "5");
}

// --- Mapped commands ----------------------------------------------------------------------

TEST_F(KeyboardModelTest, AltMappingTakesTheCommandFieldExceptForClipboardWords)
{
    char out[300];
    VarSetValue(session, "ZALT.X", "CUT");
    VarSetValue(session, "ZALT.F", "find");
    DlmSetCommandField(screen, "abc");
    EditAltKeyMapping(session, out, sizeof out, 'x');
    EXPECT_STREQ(out, "CUT");
    EXPECT_EQ(CommandField(), "abc");
    EditAltKeyMapping(session, out, sizeof out, 'f');
    EXPECT_STREQ(out, "find abc");
    EXPECT_EQ(CommandField(), "");
    EditAltKeyMapping(session, out, sizeof out, 'q');
    EXPECT_STREQ(out, "");
    EXPECT_EQ(fe.LastMessage(), "No mapping value for ALT+Q");
}

TEST_F(KeyboardModelTest, MappedCommandsGoThroughTheCommandFieldExceptPasteInATask)
{
    KeySubmitMapped(session, "FIND x");
    EXPECT_EQ(host.enters, (std::vector<std::string>{"FIND x"}));
    host.top = "task";
    host.inTask = true;
    DlmSetCommandField(screen, "keep");
    KeySubmitMapped(session, "Paste");
    EXPECT_EQ(host.editCommands, (std::vector<std::string>{"Paste"}));
    EXPECT_EQ(CommandField(), "keep");
    // No frame: the command runs as a global command, not through a panel.
    host.top = nullptr;
    KeySubmitMapped(session, "FIND y");
    EXPECT_EQ(host.enters.size(), 1u);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"FIND y"}));
}

TEST_F(KeyboardModelTest, FunctionKeysComposeTheirCommands)
{
    host.keyMap = {{3, "END"}, {8, "DOWN"}, {12, "retrieve 2"}, {5, "DELEOL"}, {6, "paste"}};
    struct Case {
        int key;
        const char* field;
        const char* submitted;
    };
    const Case cases[] = {
        {3, "text", "END"},           // a frame word leaves the field's text behind
        {12, "text", "retrieve 2"},
        {8, "5", "DOWN 5"},
        {8, "", "DOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.submitted);
        host.enters.clear();
        DlmSetCommandField(screen, c.field);
        PfKeyRun3270(session, c.key);
        EXPECT_EQ(host.enters, (std::vector<std::string>{c.submitted}));
    }
    // No mapping, a key out of range: nothing.
    host.enters.clear();
    PfKeyRun3270(session, 1);
    PfKeyRun3270(session, 0);
    PfKeyRun3270(session, 49);
    EXPECT_TRUE(host.enters.empty());
    EXPECT_TRUE(host.commands.empty());
    // No frame (the empty panel of a failed start): the key's command runs
    // as a global command, so that F3 (END) still ends the program.
    host.top = nullptr;
    PfKeyRun3270(session, 3);
    EXPECT_TRUE(host.enters.empty());
    EXPECT_EQ(host.commands, (std::vector<std::string>{"END"}));
}

TEST_F(KeyboardModelTest, FunctionKeyDeleolAndPasteInATask)
{
    host.keyMap = {{5, "DELEOL"}, {6, "paste"}};
    host.top = "task";
    host.inTask = true;
    DlmSetCursor(screen, 6, 12);
    PfKeyRun3270(session, 5);
    PfKeyRun3270(session, 6);
    EXPECT_EQ(host.editCommands, (std::vector<std::string>{"DELEOL", "paste"}));
    EXPECT_TRUE(host.enters.empty());
    // On the command row DELEOL cuts the command field at the cursor.
    DlmSetCommandField(screen, "abcdef");
    DlmSetCursor(screen, 1, 17);
    PfKeyRun3270(session, 5);
    EXPECT_EQ(CommandField(), "abc");
    EXPECT_EQ(host.editCommands.size(), 2u);
}

TEST_F(KeyboardModelTest, FunctionKeyClearsAMessageOnTheStatusRow)
{
    host.keyMap = {{3, "END"}};
    DlmSetStatusText(screen, "Some message");
    session->msgOnStatusRow = 1;
    PfKeyRun3270(session, 3);
    EXPECT_EQ(session->msgOnStatusRow, 0);
    EXPECT_EQ(std::string(DlmObjectFind(screen, DLM_NAME_STATUS)->content), std::string(80, ' '));
}

// The STATUS row names the typing mode: it is written again whenever the
// mode changes, and only then.
TEST_F(KeyboardModelTest, InsertModeTogglesAndResetsWhenNotPersistent)
{
    KeyInsertToggle(session);
    EXPECT_EQ(SessInsertMode(session), 1);
    EXPECT_STREQ(VarGetValue(session, "ZINSERT"), "TRUE");
    EXPECT_EQ(fe.statusUpdates, 1);
    KeyInsertPersistReset(session); // ZINSERT.PERSIST not "FALSE": stays on
    EXPECT_EQ(SessInsertMode(session), 1);
    EXPECT_EQ(fe.statusUpdates, 1);
    VarSetValue(session, "ZINSERT.PERSIST", "FALSE");
    KeyInsertPersistReset(session);
    EXPECT_EQ(SessInsertMode(session), 0);
    EXPECT_STREQ(VarGetValue(session, "ZINSERT"), "FALSE");
    EXPECT_EQ(host.carets, 2);
    EXPECT_EQ(fe.statusUpdates, 2);
    KeyInsertPersistReset(session); // already off: nothing to tell
    EXPECT_EQ(fe.statusUpdates, 2);
    // A message on the STATUS row stays, marked, for the key that clears it.
    session->msgOnStatusRow = 1;
    KeyInsertToggle(session);
    EXPECT_EQ(fe.statusUpdates, 2);
    EXPECT_EQ(session->msgOnStatusRow, 1);
}

} // namespace
