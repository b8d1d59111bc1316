/*
 * Drives the cursor, tab, word, Enter, Ctrl and selecting keys of an edit task and checks where
 * they leave the cursor. A test opens a small file through the scenario, places the cursor with
 * Run, calls the key function directly or as a command, then compares Where(), the scroll state,
 * the line text or the front end's messages. Screen rows and columns count from 1 and row 0 is the
 * command field, so in an unscrolled view record n stands in row n + 1. Tables that need a fresh
 * view open and close the file once per case.
 */
#include "edit/cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/typing.h"
#include "support/edit_scenario.h"

namespace {

// Ten rows of 80 columns; the prefix area is 6 columns, so data position p
// shows in column p + 6. Row 1 shows the top-of-file line.
constexpr int kPw = 6;

class CursorTest : public EditScenario {
protected:
    std::vector<std::string> Numbers(int n)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; i++)
            lines.push_back("line " + std::to_string(i));
        return lines;
    }
    void SetTabs(std::vector<int32_t> columns)
    {
        // The slots are cleared first so that a shorter list leaves no old stop behind it, and an
        // empty list means no tabs at all. The loop below has no bound of its own: columns must
        // not hold more entries than the profile has slots.
        memset(task->profile->tabs, 0, sizeof task->profile->tabs);
        for (size_t i = 0; i < columns.size(); i++)
            task->profile->tabs[i] = columns[i];
    }
    // Row first, then column: "2,7" is the first character of record 1 in an unscrolled view.
    // ZEDITPOS stores the same pair the other way round.
    std::string Where() { return std::to_string(TaskCursorRow(task)) + "," + std::to_string(TaskCursorCol(task)); }
};

TEST_F(CursorTest, UpFromTheFirstDataRowReachesTheCommandField)
{
    Open(Numbers(3));
    Run({CursorAt(2, kPw + 1)});
    // Record 1 is in row 2, so this step still finds a row above it, the top-of-file line. The
    // next one has none and must both set row 0 and ask the front end for the focus.
    CursorUp(task, 0);
    EXPECT_EQ(Where(), "1,7");
    CursorUp(task, 0);
    EXPECT_EQ(TaskCursorRow(task), 0);
    EXPECT_EQ(fe.focusCommandLine, 1);
}

TEST_F(CursorTest, DownOnTheLastRowScrollsOneLine)
{
    // Top line, 20 records and bottom line make 22 lines for 10 rows, so there is more text below
    // row 10. The cursor keeps its row and the view moves by one, which puts record 1 on top.
    Open(Numbers(20));
    Run({CursorAt(10, kPw + 1)});
    CursorDown(task, 0);
    EXPECT_EQ(Where(), "10,7");
    EXPECT_EQ(TopWord(), "line 1");
    // The bottom-of-file line sends the cursor to the command field.
    CloseAll();
    Open(Numbers(2));
    // Two records put the bottom-of-file line in row 4, after the top line and rows 2 and 3.
    Run({CursorAt(4, kPw + 1)});
    CursorDown(task, 0);
    EXPECT_EQ(TaskCursorRow(task), 0);
}

TEST_F(CursorTest, ShiftUpFromTheFirstRecordDoesNotMove)
{
    Open(Numbers(3));
    Run({CursorAt(2, kPw + 3)});
    // A plain step from here would go to the top-of-file line. The selecting step, mode 2, must
    // neither move nor start a selection, since no record lies above.
    CursorUp(task, 2);
    EXPECT_EQ(Where(), "2,9");
    EXPECT_FALSE(TaskHasSelection(task));
}

TEST_F(CursorTest, RightOnTheLastColumnScrollsOrWraps)
{
    // With cursorScroll set, the cursor stays in column 80 and the view shifts by one. Without it
    // the cursor wraps to column 1 of the next row, which is the start of the prefix area and not
    // the first data column.
    const struct {
        int hscroll;
        const char* where;
        int32_t left;
    } cases[] = {
        {1, "2,80", 1},
        {0, "3,1", 0},
    };
    for (const auto& c : cases) {
        Open(Numbers(3));
        task->cursorScroll = c.hscroll;
        Run({CursorAt(2, 80)});
        CursorRight(task, 0);
        EXPECT_EQ(Where(), c.where) << c.hscroll;
        EXPECT_EQ(TaskLeftColumn(task), c.left);
        CloseAll();
    }
}

TEST_F(CursorTest, LeftFromTheFirstColumnGoesToTheRowAbove)
{
    Open(Numbers(3));
    Run({CursorAt(3, kPw + 1)});
    // The prefix area is part of the path: column 7 steps to column 6, and only column 1 wraps to
    // the last column of the row above.
    CursorLeft(task, 0);
    EXPECT_EQ(Where(), "3,6");
    Run({CursorAt(3, 1)});
    CursorLeft(task, 0);
    EXPECT_EQ(Where(), "2,80");
}

TEST_F(CursorTest, TabStops)
{
    // Tabs are data positions while where is a screen position: from position 15 the next stop is
    // 20, shown in column 26. A cursor already on the last stop, or a profile without tabs, goes
    // to column 1 of the next row. From the prefix area the key goes to the first data column,
    // whatever the tabs are.
    const struct {
        std::vector<int32_t> tabs;
        int row, col;
        const char* where;
    } cases[] = {
        {{10, 20}, 2, kPw + 15, "2,26"},
        {{10, 20}, 2, kPw + 20, "3,1"},
        {{10, 20}, 2, 3, "2,7"},
        {{}, 2, kPw + 5, "3,1"},
        {{}, 2, 2, "2,7"},
    };
    for (const auto& c : cases) {
        Open(Numbers(3));
        SetTabs(c.tabs);
        Run({CursorAt(c.row, c.col)});
        EditTab(task);
        EXPECT_EQ(Where(), c.where) << c.col;
        CloseAll();
    }
}

TEST_F(CursorTest, BackTabStops)
{
    // The search runs strictly to the left: position 15 finds stop 10, column 16. With no stop
    // left, position 5 falls back to the first data column, and from there the key goes on to
    // column 1. From column 1 of row 3 it reaches the first data column of the row above.
    const struct {
        std::vector<int32_t> tabs;
        int row, col;
        const char* where;
    } cases[] = {
        {{10, 20}, 2, kPw + 15, "2,16"},
        {{10, 20}, 2, kPw + 5, "2,7"},
        {{10, 20}, 2, kPw + 1, "2,1"},
        {{}, 2, kPw + 5, "2,7"},
        {{}, 2, kPw + 1, "2,1"},
        {{}, 3, 1, "2,7"},
    };
    for (const auto& c : cases) {
        Open(Numbers(3));
        SetTabs(c.tabs);
        Run({CursorAt(c.row, c.col)});
        EditBackTab(task);
        EXPECT_EQ(Where(), c.where) << c.col;
        CloseAll();
    }
}

TEST_F(CursorTest, ColumnFieldsServeAsStopsWithoutTabs)
{
    // The stops are the from positions 10 and 30, shown in columns 16 and 36; the to positions
    // play no part. Going back from position 30, the stop under the cursor does not count, so the
    // result is the field at 10.
    const struct {
        bool back;
        int col;
        const char* where;
    } cases[] = {
        {false, kPw + 5, "2,16"},
        {false, kPw + 12, "2,36"},
        {false, kPw + 40, "3,1"},
        {true, kPw + 5, "2,7"},
        {true, kPw + 35, "2,36"},
        {true, kPw + 30, "2,16"},
    };
    for (const auto& c : cases) {
        Open(Numbers(3));
        SetTabs({});
        ColorProfile colors{};
        colors.fieldCount = 2;
        colors.fields[0].from = 10;
        colors.fields[0].to = 29;
        colors.fields[1].from = 30;
        colors.fields[1].to = 40;
        // The profile only gets a pointer to this iteration's local object. It has to be set back
        // to null before the object goes out of scope, or the profile would point at dead storage.
        task->profile->colorProfile = &colors;
        Run({CursorAt(2, c.col)});
        if (c.back)
            EditBackTab(task);
        else
            EditTab(task);
        EXPECT_EQ(Where(), c.where) << c.back << " " << c.col;
        task->profile->colorProfile = nullptr;
        CloseAll();
    }
}

TEST_F(CursorTest, EndStopsAfterTheLastNonBlank)
{
    std::string full(80, 'x');
    // The key stops one position past the last non-blank: "abc   " gives position 4, column 10.
    // With standard numbering the full line gives column 79, position 73, so the last 8 of its 80
    // columns are left out of the search. An empty or blank line gives the first data column, and
    // in the prefix area the key goes to that area's last column.
    const struct {
        std::string line;
        int32_t numberType;
        int col;
        const char* where;
    } cases[] = {
        {"abc   ", NUMTYPE_NONE, kPw + 1, "2,10"},
        {full, NUMTYPE_STANDARD, kPw + 1, "2,79"},
        {"", NUMTYPE_NONE, kPw + 5, "2,7"},
        {"   ", NUMTYPE_NONE, kPw + 5, "2,7"},
        {"abc", NUMTYPE_NONE, 2, "2,6"},
    };
    for (const auto& c : cases) {
        Open({c.line});
        task->profile->numberType = c.numberType;
        Run({CursorAt(2, c.col)});
        EditEnd(task);
        EXPECT_EQ(Where(), c.where) << c.line;
        CloseAll();
    }
}

TEST_F(CursorTest, WordMoves)
{
    // The words start at positions 1, 7 and 13, hence columns 7, 13 and 19. The two blanks before
    // "gamma" must count as a single gap.
    Open({"alpha beta  gamma", "next"});
    Run({CursorAt(2, kPw + 1)});
    CursorWordRight(task, 0);
    EXPECT_EQ(Where(), "2,13");
    CursorWordRight(task, 0);
    EXPECT_EQ(Where(), "2,19");
    CursorWordLeft(task, 0);
    EXPECT_EQ(Where(), "2,13");
    CursorWordLeft(task, 0);
    EXPECT_EQ(Where(), "2,7");
    // From the first column to the end of the line above.
    Run({CursorAt(3, kPw + 1)});
    CursorWordLeft(task, 0);
    // The line above has 17 characters, so its end is position 18, column 24.
    EXPECT_EQ(Where(), "2,24");
}

TEST_F(CursorTest, CursorMoveAmounts)
{
    // Count and direction may come in either order or run together, and a missing count means one
    // step. A bad second word is reported after the move was made: "up x" still leaves row 1. In
    // "down up" the second direction is the unknown parameter, not a second move.
    const struct {
        const char* command;
        const char* where;
        const char* message;
    } cases[] = {
        {"cursormove 3 down", "5,7", ""},
        {"cursormove down 3", "5,7", ""},
        {"cursormove down3", "5,7", ""},
        {"cursormove right", "2,8", ""},
        {"cursormove up x", "1,7", "CURSORMOVE unknown parameter: X"},
        {"cursormove down up", "3,7", "CURSORMOVE unknown parameter: UP"},
        {"cursormove", "2,7", "CURSORMOVE command requires parameter"},
    };
    for (const auto& c : cases) {
        Open(Numbers(20));
        fe.messages.clear();
        Run({CursorAt(2, kPw + 1), Cmd(c.command)});
        EXPECT_EQ(Where(), c.where) << c.command;
        if (c.message[0] != '\0')
            EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        else
            EXPECT_TRUE(fe.messages.empty()) << Messages();
        CloseAll();
    }
}

TEST_F(CursorTest, CursorMoveCountIsHeldTo99)
{
    Open(Numbers(3));
    task->cursorScroll = 1;
    // In column 80 with cursorScroll on, each step shifts the view by one, so the left column
    // counts the steps taken: 99 of the 500 asked for.
    Run({CursorAt(2, 80), Cmd("cursormove 500 right")});
    EXPECT_EQ(TaskLeftColumn(task), 99);
    EXPECT_EQ(Where(), "2,80");
}

TEST_F(CursorTest, EnterKeyMovesDownOrToTheCommandField)
{
    // ZENTERSCROLL decides only what happens on the last row: TRUE scrolls and stays in row 10,
    // FALSE leaves for the command field. From row 4 the key moves down one row. In the text area
    // it lands in column 1, not at the first data column.
    const struct {
        const char* enterScroll;
        int row;
        const char* where;
        int focus;
    } cases[] = {
        {"TRUE", 4, "5,1", 0},
        {"FALSE", 10, "0,0", 1},
        {"TRUE", 10, "10,1", 0},
    };
    for (const auto& c : cases) {
        Open(Numbers(20));
        VarSetValue(session, "ZENTERSCROLL", c.enterScroll);
        fe.focusCommandLine = 0;
        Run({CursorAt(c.row, kPw + 4)});
        EditEnterKey(task);
        EXPECT_EQ(Where(), c.where) << c.enterScroll << c.row;
        EXPECT_EQ(fe.focusCommandLine, c.focus);
        CloseAll();
    }
}

TEST_F(CursorTest, NewLineKeyGoesToTheFirstNonBlank)
{
    // The "abc" of the second record starts at position 4, column 10. With a left column of 5 the
    // view begins at position 6, the "c", which is then the first non-blank shown and stands in
    // column 7.
    const struct {
        int rightCtrl;
        int32_t left;
        const char* where;
    } cases[] = {
        {1, 0, "3,10"},
        // The text starts left of the view: the first non-blank shown.
        {1, 5, "3,7"},
        // Without ZRIGHTCTRL the key does nothing.
        {0, 0, "2,9"},
    };
    for (const auto& c : cases) {
        Open({"first", "   abc  defghij", "last"});
        SessSetRightCtrl(session, c.rightCtrl);
        task->leftColumn = c.left;
        Run({CursorAt(2, 9)});
        EditNewLine(task);
        EXPECT_EQ(Where(), c.where) << c.rightCtrl << " " << c.left;
        CloseAll();
    }
}

TEST_F(CursorTest, EnterKeyStaysOnAContinuedInsertion)
{
    Open({"one", "two"});
    SessSetRightCtrl(session, 0);
    LineRecord* line = Data(1);
    LineSetInsertPending(line, 1);
    // The pending flag and the inserted range have to agree for the line to count as the current
    // insertion. As it holds text, Enter adds an empty line below and puts the cursor in its first
    // data column, not in column 1 as on an ordinary line.
    task->inserted.first = task->inserted.last = line;
    Run({CursorAt(2, kPw + 4)});
    EditEnterKey(task);
    EXPECT_EQ(Layout(), ">T|one||two|B");
    EXPECT_EQ(Where(), "3,7");
}

TEST_F(CursorTest, TopAndBottomRow)
{
    Open(Numbers(3));
    Run({CursorAt(3, 9)});
    // The bottom row is the last one that shows a line: top line, 3 records and bottom line end in
    // row 5 although the view has 10 rows. The column is kept both ways.
    CursorBottomRow(task);
    EXPECT_EQ(Where(), "5,9");
    CursorTopRow(task);
    EXPECT_EQ(Where(), "1,9");
}

TEST_F(CursorTest, BackspaceDeletesTheCharacterToTheLeft)
{
    Open({"abcd"});
    Run({CursorAt(2, kPw + 3)});
    // The cursor is on position 3, the "c", so the "b" goes and the cursor follows to position 2,
    // column 8.
    EditBackspace(task);
    EXPECT_EQ(LineText(Data(1)), "acd");
    EXPECT_EQ(Where(), "2,8");
}

TEST_F(CursorTest, CtrlMapping)
{
    Open(Numbers(3));
    VarSetValue(session, "ZCTRL.F", "FIND");
    VarSetValue(session, "ZCTRL.V", "paste");
    // The number n is the letter's place in the alphabet: 6 is F, 22 is V, 7 is G. FIND takes the
    // field's text as its operand and empties the field; the paste mapping leaves it alone. A
    // letter without a mapping gives a message, while 0 and 27 are no letters and are passed over
    // silently. In these cases out must come back as an empty string.
    const struct {
        int n;
        const char* field;
        const char* out;
        const char* fieldAfter;
        const char* message;
    } cases[] = {
        {6, "abc", "FIND abc", "", ""},
        {6, "", "FIND", "", ""},
        {22, "abc", "paste", "abc", ""},
        {7, "abc", "", "abc", "No mapping value for CTRL-G"},
        {27, "abc", "", "abc", ""},
        {0, "abc", "", "abc", ""},
    };
    for (const auto& c : cases) {
        fe.messages.clear();
        char out[64];
        char field[64];
        strcpy(field, c.field);
        EditCtrlKeyMapping(session, out, sizeof out, field, sizeof field, c.n);
        EXPECT_STREQ(out, c.out) << c.n;
        EXPECT_STREQ(field, c.fieldAfter) << c.n;
        if (c.message[0] != '\0')
            EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        else
            EXPECT_TRUE(fe.messages.empty()) << Messages();
    }
}

TEST_F(CursorTest, CtrlMappingIsBounded)
{
    Open(Numbers(3));
    VarSetValue(session, "ZCTRL.F", std::string(300, 'f').c_str());
    std::string long_field(600, 'a');
    std::vector<char> field(long_field.begin(), long_field.end());
    field.push_back('\0');
    char out[40];
    // A guard byte just past the 39 bytes the call is told about. The result must be cut to 38
    // characters and the terminator, although mapping and field are both far longer.
    out[39] = '#';
    EditCtrlKeyMapping(session, out, 39, field.data(), static_cast<int>(field.size()), 6);
    EXPECT_EQ(strlen(out), 38u);
    EXPECT_EQ(out[39], '#');
}

TEST_F(CursorTest, CtrlKeyRunsTheMappedCommand)
{
    Open(Numbers(20));
    VarSetValue(session, "ZCTRL.B", "BOTTOM");
    char field[16] = "";
    EditCtrlKey(session, 2, field, sizeof field);
    // The 22 lines do not fit in 10 rows, so BOTTOM must have scrolled the top-of-file line away.
    EXPECT_NE(TopWord(), "T");
}

TEST_F(CursorTest, PointMapsToARowWithALine)
{
    Open(Numbers(2));
    // 8 pixels a column, 10 a row.
    CursorFromPoint(session, task, 8 * 10 + 3, 10 * 8 + 2);
    // Pixels count from 0: 83 / 8 = 10 gives column 11. The height 82 / 10 = 8 would be row 9, but
    // the last line stands in row 4, so the row is held there.
    EXPECT_EQ(Where(), "4,11");
}

TEST_F(CursorTest, CaretAndScrollPositions)
{
    // The vertical position is a percentage of the line count, held to 100: 5 of 10 gives 50, and
    // 11, the bottom-of-file line, would give 110. The horizontal one relates the left column to
    // the record length: 51 of 255 is 20. The caret of row 2, column 7 is at x = 6 * 8 + 1 and y =
    // 1 * 10 + 1. On the command field no caret is shown, so x and y are not compared.
    const struct {
        int topLine; // list position of the top line of the view
        int32_t left;
        int row, col;
        int32_t v, h;
        bool shown;
        int x, y;
    } cases[] = {
        {0, 0, 2, 7, 0, 0, true, 49, 11},
        {5, 0, 1, 1, 50, 0, true, 1, 1},
        {11, 51, 0, 0, 100, 20, false, 0, 0},
    };
    for (const auto& c : cases) {
        Open(Numbers(10));
        TaskSetLineCount(task, 10);
        task->profile->maxRecLen = 255;
        TaskSetTopLine(task, At(c.topLine));
        task->leftColumn = c.left;
        Run({CursorAt(c.row, c.col)});
        CaretPlace place = CaretUpdate(session);
        EXPECT_EQ(task->vScrollPos, c.v) << c.topLine;
        EXPECT_EQ(task->hScrollPos, c.h) << c.topLine;
        EXPECT_EQ(place.shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(place.x, c.x);
            EXPECT_EQ(place.y, c.y);
        }
        CloseAll();
    }
}

TEST_F(CursorTest, KeysWithoutALineIn3270SaySo)
{
    Use3270();
    const struct {
        void (*key)(EditTask*);
        const char* message;
    } cases[] = {
        {EditTab, "Cursor must be on data line for TAB to work."},
        {EditBackTab, "Cursor must be on data line for BACK-TAB to work."},
        {EditBackspace, "Cursor must be on data line for BACKSPACE to work."},
        {EditEnd, "Cursor must be on data line for END to work."},
        {EditDeleteChar, "Cursor must be on data line for DELETE to work."},
        {EditDeleteToEnd, "Cursor must be on data line for DELEOL to work."},
    };
    for (const auto& c : cases) {
        Open(Numbers(3));
        fe.messages.clear();
        Run({CursorAt(0, 0)});
        c.key(task);
        EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        CloseAll();
    }
}

TEST_F(CursorTest, ControlCharactersIn3270RunTheirKeys)
{
    Use3270();
    Open(Numbers(3));
    SetTabs({10});
    Run({CursorAt(2, kPw + 1)});
    EXPECT_EQ(CharIn(task, '\t'), 0);
    EXPECT_EQ(Where(), "2,16");
    // The newline is taken as a key: it returns 0 and puts nothing into the text. The backspace
    // after it ends in column 15, which shows that the cursor had stayed in column 16.
    EXPECT_EQ(CharIn(task, '\n'), 0);
    EXPECT_EQ(LineText(Data(1)), "line 1");
    EXPECT_EQ(CharIn(task, '\b'), 0);
    EXPECT_EQ(Where(), "2,15");
    Run({CursorAt(0, 0)});
    // CharIn returns 0 for input it handled and -1 for a character it had to refuse.
    EXPECT_EQ(CharIn(task, 'x'), -1);
    EXPECT_TRUE(fe.HasMessage("Cursor must be on a data line.")) << Messages();
}

// Marks of the data lines, "start-end" or "-" each, separated by blanks.
std::string Marks(EditTask* task)
{
    std::string out;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        if (!out.empty())
            out += " ";
        // A start column of 0 means the line has no mark, so real marks count from 1.
        out += LineGetColStart(line) == 0 ? "-" : std::to_string(LineGetColStart(line)) + "-" + std::to_string(LineGetColEnd(line));
    }
    return out;
}

TEST_F(CursorTest, SelectingKeysExtendTheSelection)
{
    // Keys: u d l r for the cursor steps, with the mode of the case.
    const struct {
        int mode;
        int row, col;
        const char* keys;
        const char* marks;
    } cases[] = {
        {2, 2, kPw + 2, "rrr", "2-4 - -"},
        {2, 2, kPw + 2, "rrrl", "2-3 - -"},
        {2, 2, kPw + 2, "d", "2-64000 1-1 -"},
        {2, 2, kPw + 2, "dr", "2-64000 1-2 -"},
        {3, 2, 1, "dd", "1-64000 1-64000 -"},
        {3, 2, 1, "ddu", "1-64000 - -"},
        {1, 2, kPw + 2, "rrd", "2-3 - -"},
        {1, 2, kPw + 2, "rrdd", "2-3 2-3 -"},
        // A block marks the lines above the cursor line.
        {1, 2, kPw + 4, "ll", "- - -"},
        {1, 2, kPw + 4, "lld", "2-3 - -"},
        // Shift+Up from the first record does not select.
        {2, 2, kPw + 2, "u", "- - -"},
    };
    for (const auto& c : cases) {
        Open({"abcdef", "ghijkl", "mnopqr"});
        Run({CursorAt(c.row, c.col)});
        for (const char* k = c.keys; *k != '\0'; k++) {
            switch (*k) {
            case 'u': CursorUp(task, c.mode); break;
            case 'd': CursorDown(task, c.mode); break;
            case 'l': CursorLeft(task, c.mode); break;
            case 'r': CursorRight(task, c.mode); break;
            }
        }
        EXPECT_EQ(Marks(task), c.marks) << c.mode << " " << c.keys;
        // A plain move clears the selection.
        CursorRight(task, 0);
        EXPECT_FALSE(TaskHasSelection(task));
        EXPECT_EQ(Marks(task), "- - -");
        CloseAll();
    }
}

} // namespace

// ZEDITPOS keeps the cursor as the column, a comma and the row; the
// restore takes only two numbers above 0 and leaves the cursor otherwise.
TEST_F(CursorTest, EditPosKeepsColumnThenRowAndRestoresOnlyAPlace)
{
    Open(Numbers(20));
    TaskSetCursorRow(task, 5);
    TaskSetCursorCol(task, 17);
    EditPosStore(task);
    EXPECT_STREQ(VarGetValue(session, "ZEDITPOS"), "17,5");
    struct Case {
        const char* stored;
        bool restored;
        int row;
        int col;
    };
    const Case cases[] = {
        {"17,5", true, 5, 17}, {"9,3", true, 3, 9}, {"12,4", true, 4, 12}, {"0,9", false, 1, 1},
        {"9,0", false, 1, 1},  {"3", false, 1, 1},  {"", false, 1, 1},     {"x,y", false, 1, 1},
        {"4,-2", false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from 1,1, a place none of the good values name, so a refused value
        // shows as a cursor that did not move.
        TaskSetCursorRow(task, 1);
        TaskSetCursorCol(task, 1);
        VarSetValue(session, "ZEDITPOS", c.stored);
        EXPECT_EQ(EditPosRestore(task), c.restored);
        EXPECT_EQ(TaskCursorRow(task), c.row);
        EXPECT_EQ(TaskCursorCol(task), c.col);
    }
}
