// The character screen of ryx3270: geometry, legend rows, objects and their
// refusals, the command and STATUS rows, invalidation, the cursor, button
// clicks, the screen print and the STATUS text of a task.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/screen_model.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// Client pixels that give exactly cols x rows cells of 8 x 16.
int WidthFor(int cols) { return (cols + 1) * kCellWidth; }
// Inverse of the builder's arithmetic. One pixel goes to the top margin, so 24 rows need 24 * 16 +
// 1 = 385 pixels. The width gives up a whole cell to the side margins, so 80 columns need 81 * 8 =
// 648.
int HeightFor(int rows) { return rows * kCellHeight + 1; }

// What the screen asked of its front end: invalidated rectangles as left, top, right, bottom,
// caret positions in pixels, and how often a caret was created.
struct HookLog {
    std::vector<std::vector<int>> rects;
    std::vector<std::pair<int, int>> carets;
    int caretsCreated = 0;
};
// The hooks are plain functions without a pointer to the test, so they reach its log through this
// global. It is null between tests, and a screen with these hooks must not outlive the fixture.
HookLog* g_log = nullptr;

void RecordCaretCreate(Session*) { g_log->caretsCreated++; }
void RecordCaretMove(Session*, int x, int y) { g_log->carets.push_back({x, y}); }
void RecordInvalidate(Session*, int l, int t, int r, int b) { g_log->rects.push_back({l, t, r, b}); }
// Key 3 is mapped to END and key 5 to DELEOL; the others have no mapping.
void KeyCommandOf(Session*, int key, char* out, size_t size)
{
    snprintf(out, size, "%s", key == 3 ? "END" : key == 5 ? "DELEOL" : "");
}

// Positional, in the member order of DlmScreenHooks. The two hooks left null are not needed by
// these tests.
const DlmScreenHooks kHooks = {RecordCaretCreate, RecordCaretMove, RecordInvalidate, KeyCommandOf, nullptr, nullptr};

class ScreenModelTest : public SessionTest {
protected:
    HookLog log;
    DlmScreen* screen = nullptr;
    KeyboardHost menuHost;

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
        // Set before a screen is built, because building one already calls the caret hook.
        g_log = &log;
        // Distinct pairs so an object's colours tell its element.
        SessSetColourPair(session, ColourElementSlot(DLM_COLOUR_DIALOG_LABEL), 1, 2);
        SessSetColourPair(session, ColourElementSlot(DLM_COLOUR_DIALOG_INPUT), 3, 4);
        SessSetColourPair(session, ColourElementSlot(DLM_COLOUR_DIALOG_BUTTON), 5, 6);
        SessSetColourPair(session, ColourElementSlot(DLM_COLOUR_STATUS_LINE), 7, 8);
    }
    void TearDown() override
    {
        KeyboardSetHost(nullptr);
        // The host is withdrawn and the screen destroyed while the log and the session still
        // exist, since the screen's hooks write to the one and the screen is attached to the
        // other. Tests that build no screen pass null here.
        DlmScreenDestroy(screen);
        g_log = nullptr;
        SessionTest::TearDown();
    }
    DlmScreen* Build(int cols, int rows)
    {
        // The former screen goes first, so a test may call Build repeatedly. Object pointers taken
        // from the earlier screen are stale afterwards and must be looked up again.
        DlmScreenDestroy(screen);
        screen = DlmScreenBuild(session, WidthFor(cols), HeightFor(rows), kCellWidth, kCellHeight, &kHooks);
        return screen;
    }
    std::string Row(int row)
    {
        char line[DLM_LINE_SIZE];
        DlmRowText(screen, line, sizeof line, row);
        return line;
    }
    std::string Content(const char* name)
    {
        DlmObject* o = DlmObjectFind(screen, name);
        return o != nullptr ? std::string(o->content) : std::string("<none>");
    }
    // Call this before Build: the legend rows are laid out while the screen is built. The four
    // sets are switched off first, so a set from an earlier case of the same test does not stay
    // on.
    void Legend(const char* style, std::vector<const char*> sets)
    {
        VarSetValue(session, "ZPFSHOW", "TRUE");
        VarSetValue(session, "ZPFSHOW.STYLE", style);
        for (const char* s : {"ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"})
            VarSetValue(session, s, "FALSE");
        for (const char* s : sets)
            VarSetValue(session, s, "TRUE");
    }
};

// --- Geometry -----------------------------------------------------------------

TEST_F(ScreenModelTest, ColumnsAndMarginsFollowTheClientWidth)
{
    struct Case {
        int width, height, cellWidth, cellHeight;
        int cols, rows, left, right;
    };
    // First case traced: 807 / 8 = 100 cells, less one for the margins, gives 99 columns. The 7
    // spare pixels split into 3 and 4, added to half a cell of 4 on either side: margins 7 and 8.
    // Rows are (400 - 1) / 16 = 24, the one pixel being the top margin.
    const Case cases[] = {
        {807, 400, 8, 16, 99, 24, 7, 8},   // spare 7: 3 + 4 around half a cell
        {640, 480, 8, 16, 79, 29, 4, 4},   // no spare pixels
        {641, 480, 8, 16, 79, 29, 4, 5},   // the odd pixel goes right
        {1000, 300, 7, 19, 141, 15, 6, 6}, // spare 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        DlmScreenDestroy(screen);
        screen = DlmScreenBuild(session, c.width, c.height, c.cellWidth, c.cellHeight, nullptr);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(DlmGetCols(screen), c.cols);
        EXPECT_EQ(DlmGetRows(screen), c.rows);
        EXPECT_EQ(DlmGetLeftMargin(screen), c.left);
        EXPECT_EQ(DlmGetRightMargin(screen), c.right);
        EXPECT_EQ(DlmGetTopMargin(screen), 1);
        EXPECT_EQ(SessCols(session), c.cols);
        // The session gets the rows left for the body: the command row and the STATUS row are
        // taken off, and no legend is shown here.
        EXPECT_EQ(SessRows(session), c.rows - 2);
        EXPECT_EQ(DlmScreenOf(session), screen);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ScreenModelTest, BodyRowsLeaveRoomForTheLegendRows)
{
    // At 60 columns every NUMBERS set takes two rows.
    struct Case {
        std::vector<const char*> sets;
        int legendRows;
    };
    // With the four sets on, 30 rows less 8 legend rows less the command and STATUS rows leave a
    // body of 20.
    const Case cases[] = {
        {{}, 0},
        {{"ZPFSHOW.BASE"}, 2},
        {{"ZPFSHOW.BASE", "ZPFSHOW.SHIFT"}, 4},
        {{"ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legendRows);
        // Written in mixed case here and in capitals in other tests: the style is matched without
        // regard to case.
        Legend("Numbers", c.sets);
        ASSERT_NE(Build(60, 30), nullptr);
        EXPECT_EQ(DlmGetPfRows(screen), c.legendRows);
        EXPECT_EQ(DlmGetBodyRows(screen), 30 - c.legendRows - 2);
        EXPECT_EQ(SessRows(session), 30 - c.legendRows - 2);
    }
    // Without ZPFSHOW no legend is built whatever the sets say.
    VarSetValue(session, "ZPFSHOW", "FALSE");
    // The four sets are still on from the last case, so ZPFSHOW by itself has to suppress the
    // legend.
    Build(60, 30);
    EXPECT_EQ(DlmGetPfRows(screen), 0);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY1"), nullptr);
}

TEST_F(ScreenModelTest, LegendSetsReadBaseShiftCtrlAltFromTheTop)
{
    // Key numbers run on through the sets: base 1 to 12, shift 13 to 24, ctrl 25 to 36, alt 37 to
    // 48. At two rows a set they fill rows 22 to 29, directly above the STATUS row 30.
    Legend("NUMBERS", {"ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"});
    Build(60, 30);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY1")->row, 22);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY7")->row, 23);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY13")->row, 24);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY25")->row, 26);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY37")->row, 28);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY48")->row, 29);
    EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_STATUS)->row, 30);
}

TEST_F(ScreenModelTest, NumbersAtSixtyColumnsTakeTwoRowsOfSixKeys)
{
    Legend("NUMBERS", {"ZPFSHOW.BASE"});
    // One row of twelve keys would leave (60 - 11) / 12 = 4 cells a key, so the set is split. Six
    // keys a row get (60 - 5) / 6 = 9 cells, with one blank between neighbours: the second key
    // starts at 1 + 9 + 1 = 11.
    Build(60, 20);
    DlmObject* f1 = DlmObjectFind(screen, "PFKEY1");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->type, DLM_BUTTON);
    EXPECT_EQ(f1->displayWidth, 9);
    EXPECT_EQ(f1->col, 1); // spare 1: no left margin
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY2")->col, 11);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY7")->row, f1->row + 1);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY7")->col, 1);
    EXPECT_EQ(f1->foreground, 5);
    EXPECT_EQ(f1->background, 6);
    // The single spare column halves to 0 on the left, so no left margin object is made.
    EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_PF_LEFT), nullptr);
    const std::string first = "   F1    ";
    EXPECT_EQ(Row(18), "   F1        F2        F3        F4        F5        F6     ");
    EXPECT_EQ(Row(19), "   F7        F8        F9        F10       F11       F12    ");
    EXPECT_EQ(std::string(f1->content), first);
}

TEST_F(ScreenModelTest, NumbersAtEightyColumnsFitOneRowWithMargins)
{
    Legend("Numbers", {"ZPFSHOW.BASE"});
    Build(80, 20);
    // w12 = 5; spare = 80 - 72 + 1 = 9: four blanks left, five right.
    DlmObject* left = DlmObjectFind(screen, DLM_NAME_PF_LEFT);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->displayWidth, 4);
    // Behind the four margin cells the keys follow at a distance of 5 + 1, so key 12 starts at 5 +
    // 11 * 6 = 71 and still fits the one row.
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY1")->col, 5);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY12")->row, 19);
    DlmObject* right = DlmObjectFind(screen, DLM_NAME_PF_RIGHT);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->col, 77);
    EXPECT_EQ(right->displayWidth, 5);
    // Three blanks around "F1" in five cells: the odd one goes to the right.
    EXPECT_EQ(Content("PFKEY1"), " F1  ");
    EXPECT_EQ(Content("PFKEY10"), " F10 ");
    EXPECT_EQ(DlmGetBodyRows(screen), 17);
}

TEST_F(ScreenModelTest, LabelsAreCentredCutOrShownAsQuestionMarks)
{
    Legend("labels", {"ZPFSHOW.BASE", "ZPFSHOW.SHIFT"});
    VarSetValue(session, "ZF01.BASE.LABEL", "EXIT");
    VarSetValue(session, "ZF02.BASE.LABEL", "VERYLONGLABEL");
    VarSetValue(session, "ZF01.SHIFT.LABEL", "HELP");
    Build(60, 20);
    // EXIT leaves 5 of the 9 cells blank, two before it and three behind. The label of key 2 is
    // cut to its first 9 characters, and key 4 has no label set, hence the question mark. Key 13
    // reads ZF01.SHIFT.LABEL because the shift set counts from 1 again.
    EXPECT_EQ(Content("PFKEY1"), "  EXIT   ");
    EXPECT_EQ(Content("PFKEY2"), "VERYLONGL");
    EXPECT_EQ(Content("PFKEY4"), "    ?    ");
    EXPECT_EQ(Content("PFKEY13"), "  HELP   ");
}

TEST_F(ScreenModelTest, MapValuesShowTheMappingsAndButtonsCarryTheKeyCommand)
{
    Legend("MAPVALUES", {"ZPFSHOW.BASE"});
    // Legend text and click action have different sources: the text comes from this variable, the
    // action from the KeyCommandOf hook. Both say END for key 3, and a change to one does not
    // alter the other.
    VarSetValue(session, "ZF03.BASE", "END");
    Build(107, 20);
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY3")->displayWidth, 8); // (107 - 11) / 12
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY12")->row, 19);
    EXPECT_EQ(Content("PFKEY3"), "  END   ");
    EXPECT_EQ(Content("PFKEY1"), "   ?    ");
    EXPECT_STREQ(DlmObjectFind(screen, "PFKEY3")->action, "END");
    // The hook answers an empty string for key 1, which is stored as no action at all, so a click
    // there has nothing to submit.
    EXPECT_EQ(DlmObjectFind(screen, "PFKEY1")->action, nullptr);
}

// --- The fixed rows ----------------------------------------------------------------

TEST_F(ScreenModelTest, CommandRowAndStatusRowAreBuilt)
{
    Build(80, 24);
    struct Want {
        const char* name;
        int type, col, display, content, fg;
    };
    // The four objects tile the row: label in 1 to 12, left mark in 13, field in 14 to 79, right
    // mark in 80. The field shows 80 - 14 = 66 cells of a content of 255, so longer commands
    // scroll. The last value is the foreground: 1 from the label pair, 3 from the input pair set
    // in SetUp.
    const Want wants[] = {
        {"PCMDLABEL", DLM_STATIC, 1, 12, 12, 1},
        {"PCMDLEFTSCROLL", DLM_HSCROLLINDICATOR, 13, 1, 1, 1},
        {"PCMDINFIELD", DLM_INPUT, 14, 66, 255, 3},
        {"PCMDRIGHTSCROLL", DLM_HSCROLLINDICATOR, 80, 1, 1, 1},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        DlmObject* o = DlmObjectFind(screen, w.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->row, 1);
        EXPECT_EQ(o->type, w.type);
        EXPECT_EQ(o->col, w.col);
        EXPECT_EQ(o->displayWidth, w.display);
        EXPECT_EQ(o->contentWidth, w.content);
        EXPECT_EQ(o->foreground, w.fg);
    }
    DlmObject* status = DlmObjectFind(screen, DLM_NAME_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->row, 24);
    EXPECT_EQ(status->displayWidth, 80);
    EXPECT_EQ(status->background, 8);
    // A row's background also covers cells without an object: the STATUS row takes 8 from the
    // status pair, the command row 2 from the label pair.
    EXPECT_EQ(DlmRowBackground(screen, 24), 8);
    EXPECT_EQ(DlmRowBackground(screen, 1), 2);
    EXPECT_EQ(Row(1).substr(0, 12), "COMMAND ===>");
    EXPECT_EQ(log.caretsCreated, 1);
    // A new screen waits to be painted whole.
    EXPECT_TRUE(DlmRowIsDirty(screen, 1));
    EXPECT_TRUE(DlmRowIsDirty(screen, 24));
    // Row 25 is past the last row and is reported as not dirty, although the whole screen is
    // waiting to be painted.
    EXPECT_FALSE(DlmRowIsDirty(screen, 25));
}

TEST_F(ScreenModelTest, ShorterCommandLabelLeavesTheTailOfTheOldOne)
{
    Build(80, 24);
    DlmDirtyClear(screen);
    DlmSetCommandLabel(screen, "OPT ===>");
    // The label is written over the old one without blanking the rest. "OPT ===>" covers 8 of the
    // 12 cells and the last four of "COMMAND ===>" stay visible. A caller that wants a clean label
    // has to pad it to 12.
    EXPECT_EQ(Content("PCMDLABEL"), "OPT ===>===>");
    EXPECT_TRUE(DlmRowIsDirty(screen, 1));
    // A longer text is cut at the label's 12 cells, so it cannot run into the scroll mark in
    // column 13.
    DlmSetCommandLabel(screen, " OPTION ===> and more");
    EXPECT_EQ(Content("PCMDLABEL"), " OPTION ===>");
}

TEST_F(ScreenModelTest, CommandFieldIsWrittenFromTheStartWithItsMarksCleared)
{
    Build(80, 24);
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    DlmObject* leftMark = DlmObjectFind(screen, DLM_NAME_CMD_LEFT);
    // Puts the field into the state of a scrolled one by hand, with both marks shown, so the reset
    // below has something to undo.
    field->hOffset = 7;
    DlmScrollMarkLeft(screen, field, '<');
    DlmScrollMarkRight(screen, field, '>');
    EXPECT_EQ(leftMark->content[0], '<');
    EXPECT_EQ(leftMark->foreground, 2); // a shown mark swaps its colours

    // New text starts at offset 0, since an old offset would hide its beginning. Read back, it
    // comes without the blanks at either end.
    DlmSetCommandField(screen, "  find abc  ");
    EXPECT_EQ(field->hOffset, 0);
    EXPECT_EQ(leftMark->content[0], ' ');
    EXPECT_EQ(leftMark->foreground, 1);
    EXPECT_EQ(Content(DLM_NAME_CMD_RIGHT), " ");
    char text[300];
    DlmGetCommandField(screen, text, sizeof text);
    EXPECT_STREQ(text, "find abc");
    // A short buffer gets a cut text, never an overrun.
    char small[5];
    DlmGetCommandField(screen, small, sizeof small);
    EXPECT_STREQ(small, "find");
    // 300 characters are cut to the content width of 255.
    DlmSetCommandField(screen, std::string(300, 'x').c_str());
    DlmGetCommandField(screen, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(255, 'x'));
}

TEST_F(ScreenModelTest, ScrollMarkOnlyOnIndicatorsAndOnlyOnChange)
{
    Build(80, 24);
    DlmObject* mark = DlmObjectFind(screen, DLM_NAME_CMD_RIGHT);
    DlmScrollMarkSet(screen, mark, '>');
    // The second call sets the mark that is already there. Showing a mark swaps its colours, so
    // without the check for a change this call would swap them back and leave the foreground at 1.
    DlmScrollMarkSet(screen, mark, '>');
    EXPECT_EQ(mark->foreground, 2);
    EXPECT_EQ(mark->background, 1);
    DlmObject* label = DlmObjectFind(screen, DLM_NAME_CMD_LABEL);
    // The label is a STATIC object and no indicator, so its first character must survive the call.
    DlmScrollMarkSet(screen, label, '>');
    EXPECT_EQ(label->content[0], 'C');
}

TEST_F(ScreenModelTest, StatusTextIsBlankFilledAndCut)
{
    Build(20, 10);
    // The text is blank filled to the 20 columns so that nothing of a longer earlier message
    // remains. A null text blanks the whole row.
    DlmSetStatusText(screen, "READY");
    EXPECT_EQ(Content(DLM_NAME_STATUS), "READY               ");
    DlmSetStatusText(screen, "a text far longer than the row");
    EXPECT_EQ(Content(DLM_NAME_STATUS), "a text far longer th");
    DlmSetStatusText(screen, nullptr);
    EXPECT_EQ(Content(DLM_NAME_STATUS), std::string(20, ' '));
}

// --- Objects --------------------------------------------------------------------

TEST_F(ScreenModelTest, AddObjRefusesEachFaultWithItsMessage)
{
    Build(80, 24);
    struct Case {
        const char* name;
        int type, row, col, display, content;
        const char* message;
    };
    const std::string longName(32, 'n');
    // Each entry breaks one rule and expects its exact message. Where a value breaks two, the
    // earlier check wins: 256 for both widths is reported as a display width. The lower bound for
    // the content width is the display width itself, hence "between 10 and 255" for a display of
    // 10.
    const Case cases[] = {
        {"X", 4, 3, 5, 1, 1, "DLMAddObj: object at row 3, col 5, invalid object type."},
        {"X", -1, 3, 5, 1, 1, "DLMAddObj: object at row 3, col 5, invalid object type."},
        {nullptr, DLM_INPUT, 3, 5, 1, 1, "DLMAddObj: INPUT object at row 3, col 5, requires name."},
        {"", DLM_BUTTON, 3, 5, 1, 1, "DLMAddObj: BUTTON object at row 3, col 5, requires name."},
        {longName.c_str(), DLM_STATIC, 3, 5, 1, 1, "DLMAddObj: STATIC object at row 3, col 5, name too long."},
        {"X", DLM_STATIC, 100, 5, 1, 1, "DLMAddObj: STATIC object at row 100, col 5, row must be between 1 and 99."},
        {"X", DLM_STATIC, 0, 5, 1, 1, "DLMAddObj: STATIC object at row 0, col 5, row must be between 1 and 99."},
        {"X", DLM_HSCROLLINDICATOR, 3, 201, 1, 1,
         "DLMAddObj: HSCROLLINDICATOR object at row 3, col 201, col must be between 1 and 200."},
        {"X", DLM_INPUT, 3, 5, 0, 1,
         "DLMAddObj: INPUT object at row 3, col 5, display width 0, must be between 1 and 255."},
        {"X", DLM_INPUT, 3, 5, 256, 256,
         "DLMAddObj: INPUT object at row 3, col 5, display width 256, must be between 1 and 255."},
        {"X", DLM_INPUT, 3, 5, 10, 9,
         "DLMAddObj: INPUT object at row 3, col 5, content width 9, must be between 10 and 255."},
        {"X", DLM_INPUT, 3, 5, 10, 256,
         "DLMAddObj: INPUT object at row 3, col 5, content width 256, must be between 10 and 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fe.Clear();
        EXPECT_EQ(DLMAddObj(screen, c.name, "t", nullptr, c.type, c.row, c.col, c.display, c.content, 0, 1), -1);
        // One refusal gives one message; the checks after the failing one must not add their own.
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.LastMessage(), c.message);
    }
    // None of the refused objects was linked into its row.
    EXPECT_EQ(DlmRowFirst(screen, 3), nullptr);
    // The bounds themselves are taken, the 31-character name included.
    fe.Clear();
    // Row 99 and column 200 are taken on a screen of 24 by 80: the bounds are those of the tables,
    // not of the present screen size.
    EXPECT_EQ(DLMAddObj(screen, std::string(31, 'n').c_str(), "", nullptr, DLM_INPUT, 99, 200, 255, 255, 0, 1), 0);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ScreenModelTest, ObjectsAreFoundByNameAndByCell)
{
    Build(80, 24);
    // The lower F is added first on purpose. The search by name goes from the top row down, so it
    // returns the one in row 3 whatever the order of adding.
    ASSERT_EQ(DLMAddObj(screen, "F", "lower", nullptr, DLM_INPUT, 5, 10, 5, 5, 0, 1), 0);
    ASSERT_EQ(DLMAddObj(screen, "F", "upper", nullptr, DLM_INPUT, 3, 10, 5, 5, 0, 1), 0);
    ASSERT_EQ(DLMAddObj(screen, "S", "static", nullptr, DLM_STATIC, 3, 20, 6, 6, 0, 1), 0);
    ASSERT_EQ(DLMAddObj(screen, "B", "btn", "GO", DLM_BUTTON, 3, 22, 3, 3, 0, 1), 0);
    EXPECT_EQ(DlmObjectFind(screen, "F")->row, 3);
    EXPECT_EQ(DlmObjectFind(screen, "f"), nullptr);
    // F covers columns 10 to 14, so 9 and 15 are the cells just outside it.
    EXPECT_EQ(DlmObjectAt(screen, 3, 9), nullptr);
    EXPECT_STREQ(DlmObjectName(screen, DlmObjectAt(screen, 3, 14)), "F");
    EXPECT_EQ(DlmObjectAt(screen, 3, 15), nullptr);
    EXPECT_EQ(DlmObjectAt(screen, 3, 20), nullptr); // STATIC cells are not found
    // The button in columns 22 to 24 lies over the STATIC text in 20 to 25. As STATIC cells are
    // skipped, the button is found there.
    EXPECT_TRUE(DlmIsButtonAt(screen, 3, 23));
    EXPECT_FALSE(DlmIsButtonAt(screen, 3, 12));
    EXPECT_EQ(DlmObjectName(screen, nullptr), nullptr);
    char text[16];
    DlmFieldGetText(screen, DlmObjectFind(screen, "S"), text, sizeof text);
    EXPECT_STREQ(text, "static");
}

TEST_F(ScreenModelTest, ClearingAndRemovingKeepTheFixedRows)
{
    Legend("NUMBERS", {"ZPFSHOW.BASE"});
    Build(80, 24);
    DLMAddObj(screen, "DLG.A", "a", nullptr, DLM_INPUT, 2, 1, 3, 3, 0, 1);
    DLMAddObj(screen, "DLG.B", "b", nullptr, DLM_INPUT, 6, 1, 3, 3, 0, 1);
    DLMAddObj(screen, "OTHER", "c", nullptr, DLM_INPUT, 7, 1, 3, 3, 0, 1);
    // Removal goes by the start of the name and reaches objects in different rows. OTHER does not
    // match and stays for the body clearing below.
    DlmRemoveByPrefix(screen, "DLG.");
    EXPECT_EQ(DlmObjectFind(screen, "DLG.A"), nullptr);
    EXPECT_EQ(DlmObjectFind(screen, "DLG.B"), nullptr);
    EXPECT_NE(DlmObjectFind(screen, "OTHER"), nullptr);
    // Clearing the body spares the command row, the legend and the STATUS row, which are made when
    // the screen is built and would otherwise be missing until the next build.
    DlmClearBody(screen);
    EXPECT_EQ(DlmObjectFind(screen, "OTHER"), nullptr);
    EXPECT_NE(DlmObjectFind(screen, DLM_NAME_CMD_FIELD), nullptr);
    EXPECT_NE(DlmObjectFind(screen, "PFKEY1"), nullptr);
    EXPECT_NE(DlmObjectFind(screen, DLM_NAME_STATUS), nullptr);
    DlmClearRow(screen, 200); // beyond the screen: ignored
}

// --- Painting and cursor ------------------------------------------------------------

TEST_F(ScreenModelTest, InvalidationMarksRowsAndPassesTheirPixels)
{
    Build(80, 24);
    DlmDirtyClear(screen);
    // Building the screen may have recorded rectangles, so the log is emptied for the counts
    // below.
    log.rects.clear();
    // The arguments are the first row and a count, so rows 3 and 4 are meant. Their pixels reach
    // from 2 * 16 + 1 = 33 to 4 * 16 + 1 = 65 over the full client width of 648.
    DlmInvalidateRows(screen, 3, 2);
    EXPECT_FALSE(DlmRowIsDirty(screen, 2));
    EXPECT_TRUE(DlmRowIsDirty(screen, 3));
    EXPECT_TRUE(DlmRowIsDirty(screen, 4));
    EXPECT_FALSE(DlmRowIsDirty(screen, 5));
    ASSERT_EQ(log.rects.size(), 1u);
    EXPECT_EQ(log.rects[0], (std::vector<int>{0, 2 * 16 + 1, WidthFor(80), 4 * 16 + 1}));
    // Ranges that leave the screen are ignored as a whole.
    DlmInvalidateRows(screen, 24, 2);
    DlmInvalidateRows(screen, 0, 1);
    DlmInvalidateRows(screen, 5, 0);
    // The rejected range 24 to 25 touches a valid row, yet neither a rectangle nor a dirty mark
    // comes of it.
    EXPECT_EQ(log.rects.size(), 1u);
    EXPECT_FALSE(DlmRowIsDirty(screen, 24));
}

TEST_F(ScreenModelTest, CursorMovesTheCaretToItsCell)
{
    Build(80, 24);
    DlmSetCursor(screen, 3, 5);
    EXPECT_EQ(DlmGetCursorRow(screen), 3);
    EXPECT_EQ(DlmGetCursorCol(screen), 5);
    ASSERT_FALSE(log.carets.empty());
    // Column 5 has four cells before it, and the left margin adds 4: x = 36. Row 3 has two rows
    // above it, the top margin adds 1 and the caret sits 3 pixels lower: y = 36.
    EXPECT_EQ(log.carets.back(), std::make_pair(4 * 8 + 4, 2 * 16 + 1 + 3));
    EXPECT_EQ(DlmPixelToCol(screen, 17), 3);
    EXPECT_EQ(DlmPixelToRow(screen, 16), 2);
}

// --- BUTTON click ----------------------------------------------------------------------

TEST_F(ScreenModelTest, ButtonClickSubmitsItsActionThroughTheCommandField)
{
    Legend("NUMBERS", {"ZPFSHOW.BASE"});
    Build(80, 24);
    DlmObject* f3 = DlmObjectFind(screen, "PFKEY3");
    DlmObject* hit = nullptr;
    // The click hits the second cell of the button, so the whole width counts and not just the
    // first cell. The action the hook gave for key 3 is put into the command field, and the result
    // tells the caller to submit it.
    EXPECT_EQ(DlmButtonClick(screen, f3->row, f3->col + 1, "menu", &hit), DLM_CLICK_SUBMIT);
    EXPECT_EQ(hit, f3);
    char text[64];
    DlmGetCommandField(screen, text, sizeof text);
    EXPECT_STREQ(text, "END");
    // A key without mapping, a cell without a button, no frame: nothing.
    DlmSetCommandField(screen, "");
    DlmObject* f1 = DlmObjectFind(screen, "PFKEY1");
    EXPECT_EQ(DlmButtonClick(screen, f1->row, f1->col, "menu", nullptr), DLM_CLICK_NONE);
    EXPECT_EQ(DlmButtonClick(screen, 5, 5, "menu", nullptr), DLM_CLICK_NONE);
    // A null frame kind means no frame is on top, and even the mapped key 3 does nothing then.
    EXPECT_EQ(DlmButtonClick(screen, f3->row, f3->col, nullptr, nullptr), DLM_CLICK_NONE);
    DlmGetCommandField(screen, text, sizeof text);
    EXPECT_STREQ(text, "");
}

TEST_F(ScreenModelTest, DropDownButtonOfADialogRecordsItsCell)
{
    Build(80, 24);
    DLMAddObj(screen, "DROP", " v ", "POPUP OPENPATH", DLM_BUTTON, 6, 40, 3, 3, 0, 1);
    // The click lands in column 41 but 40 is recorded, the button's first cell. The history popup
    // takes its position from these two variables, so it does not depend on which cell was hit.
    EXPECT_EQ(DlmButtonClick(screen, 6, 41, "dialog", nullptr), DLM_CLICK_SUBMIT);
    EXPECT_EQ(VarGetInt(session, "ZVBUTTONCOL"), 40);
    EXPECT_EQ(VarGetInt(session, "ZVBUTTONROW"), 6);
}

TEST_F(ScreenModelTest, DeleolButtonCutsTheLineInATaskOrTheFieldElsewhere)
{
    KeyboardSetHost(&menuHost);
    Build(80, 24);
    // The action is in lower case and is still recognised, so DELEOL is matched without regard to
    // case.
    DLMAddObj(screen, "KILL", "DelEol", "deleol", DLM_BUTTON, 6, 40, 6, 6, 0, 1);
    DlmSetCommandField(screen, "abcdef");
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    // Both clicks below hit the same button; the cursor decides between them. In body row 5 of a
    // task the result asks for a cut of the edited line.
    DlmSetCursor(screen, 5, 3);
    EXPECT_EQ(DlmButtonClick(screen, 6, 40, "task", nullptr), DLM_CLICK_DELEOL_EDIT);
    // On the third cell of the command field the cut applies to the field itself: the cursor's
    // cell and what follows go, and "ab" of "abcdef" remains.
    DlmSetCursor(screen, 1, field->col + 2);
    EXPECT_EQ(DlmButtonClick(screen, 6, 40, "task", nullptr), DLM_CLICK_DELEOL_FIELD);
    char text[64];
    DlmGetCommandField(screen, text, sizeof text);
    EXPECT_STREQ(text, "ab");
}

// --- Screen print -------------------------------------------------------------------------

TEST_F(ScreenModelTest, ScreenPrintWritesTheCaptionAndEveryRow)
{
    ScratchDir dir;
    Build(30, 4);
    DLMAddObj(screen, "HELLO", "HELLO", nullptr, DLM_STATIC, 2, 3, 5, 5, 0, 1);
    // A scrolled field prints what it shows; an object past the edge is cut.
    DLMAddObj(screen, "LONG", "0123456789", nullptr, DLM_INPUT, 3, 1, 4, 10, 0, 1);
    // With offset 3 and four display cells the field shows characters 4 to 7 of its content,
    // "3456".
    DlmObjectFind(screen, "LONG")->hOffset = 3;
    // Starting at column 27, four of the eight characters fit up to column 30.
    DLMAddObj(screen, "EDGE", "EDGEWISE", nullptr, DLM_STATIC, 3, 27, 8, 8, 0, 1);
    DlmSetCommandField(screen, "abc");
    DlmSetStatusText(screen, "READY");
    std::string path = dir.Join("print.txt");
    ASSERT_TRUE(DlmScreenPrintTo(screen, path.c_str(), "RYX3270"));
    std::string pad = std::string(30, ' ');
    // The first line is the fixed text " RYX" followed directly by the caption. The rows come
    // after it, blank filled to the 30 columns and ended by a carriage return and line feed.
    std::string expected = " RYXRYX3270\r\n";
    expected += ("COMMAND ===> abc" + pad).substr(0, 30) + "\r\n";
    expected += ("  HELLO" + pad).substr(0, 30) + "\r\n";
    expected += ("3456" + pad).substr(0, 26) + "EDGE\r\n";
    expected += ("READY" + pad).substr(0, 30) + "\r\n";
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(ScreenModelTest, ScreenPrintThatCannotOpenItsFileSaysSo)
{
    ScratchDir dir;
    Build(30, 4);
    // The subdirectory does not exist in the fresh scratch directory, so opening the file for
    // writing fails.
    std::string path = dir.Join("missing\\print.txt");
    EXPECT_FALSE(DlmScreenPrintTo(screen, path.c_str(), ""));
    EXPECT_EQ(fe.LastMessage(), "Unable to open '" + path + "' temporary work file for screen print.");
}

// --- Sizes the screen must survive --------------------------------------------------------

TEST_F(ScreenModelTest, NoFontYetBuildsNoScreen)
{
    // Columns and rows come from a division by the cell size, so a zero in either has to be
    // refused before the layout. The refusal is silent, and the session is left without a screen.
    EXPECT_EQ(DlmScreenBuild(session, 640, 480, 0, 16, &kHooks), nullptr);
    EXPECT_EQ(DlmScreenBuild(session, 640, 480, 8, 0, &kHooks), nullptr);
    EXPECT_EQ(DlmScreenOf(session), nullptr);
    EXPECT_TRUE(fe.messages.empty());
    // Every accessor copes with the missing screen.
    EXPECT_EQ(DlmGetCols(nullptr), 0);
    EXPECT_EQ(DlmPixelToRow(nullptr, 40), 0);
}

TEST_F(ScreenModelTest, TooSmallScreenLeavesOutTheFixedObjectsAndSurvivesEveryKey)
{
    KeyboardSetHost(&menuHost);
    struct Case {
        int width, height;
    };
    // 11 columns x 1 row; 11 x 0 rows; 0 columns; 14 columns x 3 rows with a legend asked for.
    const Case cases[] = {{WidthFor(11), HeightFor(1)}, {WidthFor(11), 10}, {4, HeightFor(5)}, {WidthFor(14), HeightFor(3)}};
    // The legend is asked for throughout, so the layout also has to cope with keys that find no
    // room.
    Legend("NUMBERS", {"ZPFSHOW.BASE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        DlmScreenDestroy(screen);
        screen = DlmScreenBuild(session, c.width, c.height, kCellWidth, kCellHeight, &kHooks);
        ASSERT_NE(screen, nullptr);
        if (DlmGetRows(screen) < 2) {
            EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_STATUS), nullptr);
        }
        // The field starts at column 14 and the last column belongs to the right mark, so at 14
        // columns its width would be 14 - 14 = 0. All four cases are too narrow for it.
        EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_CMD_FIELD), nullptr);
        EXPECT_EQ(DlmGetBodyRows(screen), std::max(0, DlmGetRows(screen) - DlmGetPfRows(screen) - 2));
        // From here to the end of the loop the calls run against a screen that lacks the objects
        // they work on. Each has to check its lookup and return; the field then reads as empty
        // text.
        DlmSetStatusText(screen, "message");
        DlmSetCommandField(screen, "x");
        DlmSetCommandLabel(screen, "y");
        char text[16];
        DlmGetCommandField(screen, text, sizeof text);
        EXPECT_STREQ(text, "");
        DlmSetCursor(screen, 1, 1);
        DlmCursorToCommand(screen);
        // A letter, then backspace, tab and enter by their character codes, since those take other
        // paths than plain typing.
        for (int c2 : {int{'a'}, 8, 9, 13})
            DlmTypeChar(screen, c2);
        DlmCursorUp(screen);
        DlmCursorDown(screen);
        DlmCursorLeft(screen);
        DlmCursorRight(screen);
        DlmCursorEnd(screen);
        DlmDeleteChar(screen);
        DlmScrollCommand(screen, "DOWN");
        char line[DLM_LINE_SIZE];
        DlmRowText(screen, line, sizeof line, 1);
    }
    // Typing with no input field under the cursor is answered by the PROTECTED message.
    EXPECT_TRUE(fe.HasMessage("PROTECTED"));
    // Objects that do not fit must be left out by the layout itself. A DLMAddObj message here
    // would mean that it tried to add them and was refused.
    for (const RecordedMessage& m : fe.messages)
        EXPECT_EQ(m.text.rfind("DLMAddObj", 0), std::string::npos) << m.text;
}

TEST_F(ScreenModelTest, HugeClientAreaStopsAtTheRowTableAndColumnLimit)
{
    // The area alone would give 3000 / 4 - 1 = 749 columns and (2000 - 1) / 5 = 399 rows. Both are
    // held to the largest values DLMAddObj takes, so the fixed objects can still be added at the
    // right and bottom edge.
    screen = DlmScreenBuild(session, 3000, 2000, 4, 5, &kHooks);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DlmGetRows(screen), 99);
    EXPECT_EQ(DlmGetCols(screen), 200);
    EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_STATUS)->row, 99);
    EXPECT_EQ(DlmObjectFind(screen, DLM_NAME_CMD_RIGHT)->col, 200);
    EXPECT_TRUE(fe.messages.empty());
    char line[DLM_LINE_SIZE];
    DlmRowText(screen, line, sizeof line, 1);
    EXPECT_EQ(strlen(line), 200u);
}

TEST_F(ScreenModelTest, DestroyDetachesTheScreen)
{
    Build(80, 24);
    DLMAddObj(screen, "A", "a", "act", DLM_BUTTON, 5, 1, 3, 3, 0, 1);
    DlmScreenDestroy(screen);
    // Cleared so that TearDown does not destroy the same screen a second time.
    screen = nullptr;
    EXPECT_EQ(DlmScreenOf(session), nullptr);
}

// --- STATUS text of a task --------------------------------------------------------------------

TEST_F(ScreenModelTest, StatusTaskTextShowsTheColumnsRightAligned)
{
    struct Case {
        DlmStatusInfo info;
        int cols;
        std::string text;
    };
    const Case cases[] = {
        {{0, 80, 8, 80, 0, 0, 1, false, false, false}, 40, "COLS 01 72  Line -  Col -"},
        {{94, 80, 8, 1000, 12, 3, 1, false, false, false}, 40, "COLS 095 166  Line 12  Col 3"},
        {{0, 80, 8, 80, 5, 1, 2, false, false, true}, 60, "COLS 01 72  Line 5  Col 1  OVR  Task 2"},
        {{0, 80, 8, 80, 5, 1, 2, true, false, false}, 60, "COLS 01 72  Line 5  Col 1  Task 2  BROWSE"},
        {{0, 80, 8, 80, 5, 1, 1, false, true, false}, 60, "COLS 01 72  Line 5  Col 1  SAVE DISABLED"},
        {{9990, 80, 8, 20000, 1, 1, 1, false, false, false}, 60, "COLS 09991 10062  Line 1  Col 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[DLM_LINE_SIZE];
        DlmStatusTaskText(c.info, c.cols, out, sizeof out);
        // The text ends one column before the edge. In the first case 40 - 1 - 25 = 14 blanks come
        // before the 25 characters, and nothing is written behind them.
        std::string want = std::string(c.cols - 1 - c.text.size(), ' ') + c.text;
        EXPECT_EQ(std::string(out), want);
    }
    // Longer than the row: the start stays, cut at the column count.
    char out[DLM_LINE_SIZE];
    // Twelve columns cannot hold the 25 characters. Right alignment is given up then, so that the
    // column range at the start stays readable.
    DlmStatusTaskText({0, 80, 8, 80, 0, 0, 1, false, false, false}, 12, out, sizeof out);
    EXPECT_STREQ(out, "COLS 01 72  ");
}

// A column count wider than a row can hold fills the row with blanks and
// writes no blank past the row's own buffer, however large the count.
TEST_F(ScreenModelTest, StatusTaskTextForAnOverwideScreenStaysInTheRow)
{
    // At DLM_LINE_SIZE + 40 columns the 25 characters would start 14 places past the buffer's
    // size, so nothing but blanks fits. The second count is far larger, so a fill that trusted it
    // would run a long way out of the buffer.
    for (int cols : {DLM_LINE_SIZE + 40, 1 << 30}) {
        SCOPED_TRACE(cols);
        char out[DLM_LINE_SIZE];
        DlmStatusTaskText({0, 80, 8, 80, 0, 0, 1, false, false, false}, cols, out, sizeof out);
        EXPECT_EQ(std::string(out), std::string(DLM_LINE_SIZE - 1, ' '));
    }
}

} // namespace
