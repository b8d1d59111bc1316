// The rules behind ryx3270's window procedure: which pixels and rows are a
// task's edit rows, the right-Ctrl key as 3270 ENTER or carriage return,
// the Enter key under the two key settings, what WM_CHAR does with a code,
// wheel notches and the rows a paint rectangle covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/session.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_window.h"
#include "support/edit_scenario.h"

namespace {

// --- Edit rows by pixel and by row -------------------------------------------------

struct RowCase {
    int value; // y pixel or screen row
    bool fixedRow;
    bool expected;
};

TEST(ScreenWindowRules, DataRowAtYBordersWithAndWithoutFixedRow)
{
    // 16-pixel cells, 20 body rows: the body ends at pixel (20 + 1) * 16.
    const RowCase cases[] = {
        {16, false, false}, // last pixel of the command row
        {17, false, true},  // first pixel of row 2
        {336, false, true}, // the last body pixel
        {337, false, false},
        {17, true, false},  // row 2 is the fixed row
        {32, true, false},
        {33, true, true},   // data starts on row 3
        {336, true, true},
        {0, false, false},
        {-5, false, false},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(DataRowAtY(c.value, 16, 20, c.fixedRow), c.expected) << "y " << c.value << " fixed " << c.fixedRow;
}

TEST(ScreenWindowRules, DataRowIsBorders)
{
    const RowCase cases[] = {
        {1, false, false}, {2, false, true}, {21, false, true}, {22, false, false},
        {2, true, false},  {3, true, true},  {21, true, true},  {22, true, false},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(DataRowIs(c.value, 20, c.fixedRow), c.expected) << "row " << c.value << " fixed " << c.fixedRow;
}

// --- Right Ctrl -----------------------------------------------------------------------

// A key sequence: 'D' right Ctrl down, 'U' right Ctrl up, 'o' any other key.
std::vector<RightCtrlAction> Press(const char* sequence, const char* enter, const char* carriageReturn)
{
    RightCtrlState state;
    std::vector<RightCtrlAction> actions;
    for (const char* p = sequence; *p != '\0'; p++) {
        if (*p == 'D')
            RightCtrlDown(&state, enter, carriageReturn);
        else if (*p == 'o')
            RightCtrlOtherKey(&state);
        else if (*p == 'U')
            actions.push_back(RightCtrlUp(&state, enter, carriageReturn));
    }
    return actions;
}

TEST(ScreenWindowRules, RightCtrlPressAndReleaseUnderTheKeySettings)
{
    struct Case {
        const char* sequence;
        const char* enter;
        const char* carriageReturn;
        RightCtrlAction expected;
    };
    const Case cases[] = {
        {"DU", "Right-CTRL", "Enter", RCTRL_ENTER3270},
        {"DDDU", "Right-CTRL", "Enter", RCTRL_ENTER3270}, // key repeat while held
        {"DoU", "Right-CTRL", "Enter", RCTRL_NONE},        // another key cancels it
        {"DU", "Enter", "Right-CTRL", RCTRL_CARRIAGE_RETURN},
        {"DU", "Right-CTRL", "Right-CTRL", RCTRL_ENTER3270}, // the 3270 ENTER wins
        {"DU", "Enter", "Enter", RCTRL_NONE},
        {"DU", "r", "e", RCTRL_ENTER3270},                  // the first letter in any case
        {"U", "Right-CTRL", "Enter", RCTRL_NONE},           // a release without press
        {"DU", "", "", RCTRL_NONE},
    };
    for (const Case& c : cases) {
        std::vector<RightCtrlAction> actions = Press(c.sequence, c.enter, c.carriageReturn);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back(), c.expected) << c.sequence << " " << c.enter << "/" << c.carriageReturn;
    }
}

TEST(ScreenWindowRules, RightCtrlActsOncePerPress)
{
    std::vector<RightCtrlAction> actions = Press("DUU", "Right-CTRL", "Enter");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], RCTRL_ENTER3270);
    EXPECT_EQ(actions[1], RCTRL_NONE);
}

TEST(ScreenWindowRules, RightCtrlDownIsTakenOnlyWhenASettingUsesIt)
{
    RightCtrlState state;
    EXPECT_FALSE(RightCtrlDown(&state, "Enter", "Enter"));
    EXPECT_FALSE(state.pending);
    EXPECT_TRUE(RightCtrlDown(&state, "Enter", "Right-CTRL"));
    EXPECT_TRUE(state.pending);
}

// --- Enter key ---------------------------------------------------------------------------

TEST(ScreenWindowRules, EnterKeyUnderTheSettings)
{
    struct Case {
        bool ctrl;
        const char* enter;
        const char* carriageReturn;
        EnterKeyAction expected;
    };
    const Case cases[] = {
        {false, "Right-CTRL", "Enter", ENTER_KEY_CARRIAGE_RETURN}, // the defaults
        {true, "Right-CTRL", "Enter", ENTER_KEY_3270},             // Ctrl+Enter always
        {false, "Enter", "Right-CTRL", ENTER_KEY_3270},
        {false, "Enter", "Enter", ENTER_KEY_CARRIAGE_RETURN}, // carriage return wins
        {false, "Right-CTRL", "Right-CTRL", ENTER_KEY_NONE},
        {true, "Right-CTRL", "Right-CTRL", ENTER_KEY_3270},
        {false, "enter", "", ENTER_KEY_3270},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnterKeyActionFor(c.ctrl, c.enter, c.carriageReturn), c.expected)
            << c.ctrl << " " << c.enter << "/" << c.carriageReturn;
}

// --- Characters, wheel, paint rows ------------------------------------------------------------

TEST(ScreenWindowRules, CharacterKinds)
{
    struct Case {
        unsigned code;
        CharKind expected;
    };
    const Case cases[] = {
        {10, CHAR_IGNORED},  {13, CHAR_IGNORED},  {26, CHAR_IGNORED}, {27, CHAR_IGNORED},
        {8, CHAR_TYPED},     {9, CHAR_TYPED},     {32, CHAR_TYPED},   {'a', CHAR_TYPED},
        {127, CHAR_TYPED},   {0xE9, CHAR_TYPED},  {1, CHAR_CONTROL},  {3, CHAR_CONTROL},
        {22, CHAR_CONTROL},  {25, CHAR_CONTROL},  {28, CHAR_CONTROL}, {0, CHAR_CONTROL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharKindOf(c.code), c.expected) << "code " << c.code;
}

TEST(ScreenWindowRules, WheelNotchesCountWholeNotchesOnly)
{
    EXPECT_EQ(WheelNotches(240), 2);
    EXPECT_EQ(WheelNotches(119), 0);
    EXPECT_EQ(WheelNotches(-120), -1);
    EXPECT_EQ(WheelNotches(-359), -2);
}

TEST(ScreenWindowRules, PaintRowRangeCoversTheRectangleAndStopsAtTheLastRow)
{
    struct Case {
        int top, bottom, cellHeight, rows;
        int first, count;
    };
    const Case cases[] = {
        {0, 16, 16, 30, 1, 2},     // one row, plus the one the top margin reaches into
        {16, 48, 16, 30, 2, 3},
        {17, 20, 16, 30, 2, 2},
        {0, 480, 16, 30, 1, 30},   // the whole client: never beyond row 30
        {470, 480, 16, 30, 30, 1},
        {490, 500, 16, 30, 0, 0},  // below the last row
        {10, 10, 16, 30, 0, 0},    // empty rectangle
        {0, 100, 0, 30, 0, 0},     // no cell size
    };
    for (const Case& c : cases) {
        int first = -1;
        int count = -1;
        PaintRowRange(c.top, c.bottom, c.cellHeight, c.rows, &first, &count);
        EXPECT_EQ(first, c.first) << c.top << ".." << c.bottom;
        EXPECT_EQ(count, c.count) << c.top << ".." << c.bottom;
    }
}

// --- Edit rows of a real task on a screen ---------------------------------------------------

class ScreenWindowTaskTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        Use3270();
    }
    void TearDown() override
    {
        DlmScreenDestroy(DlmScreenOf(session));
        EditScenario::TearDown();
    }
};

TEST_F(ScreenWindowTaskTest, EditRowsFollowTheScreenAndTheFixedRow)
{
    EditTask* task = Open({"alpha", "beta"});
    ASSERT_NE(task, nullptr);
    // Without a screen nothing is an edit row.
    EXPECT_FALSE(EditRowIsData(task, 2));
    EXPECT_FALSE(EditDataRowAtY(task, 20));
    // 81 x 25 cells of 8 x 16: 23 body rows (no legend rows).
    ASSERT_NE(DlmScreenBuild(session, 81 * 8, 25 * 16 + 1, 8, 16, nullptr), nullptr);
    const int body = DlmGetBodyRows(DlmScreenOf(session));
    ASSERT_EQ(body, 23);
    ASSERT_FALSE(EditPanelHasFixedRow(task));
    EXPECT_TRUE(EditRowIsData(task, 2));
    EXPECT_TRUE(EditRowIsData(task, body + 1));
    EXPECT_FALSE(EditRowIsData(task, body + 2));
    EXPECT_TRUE(EditDataRowAtY(task, 17));
    EXPECT_FALSE(EditDataRowAtY(task, (body + 1) * 16 + 1));

    TaskSetRuler(task, 1);
    ASSERT_TRUE(EditPanelHasFixedRow(task));
    EXPECT_FALSE(EditRowIsData(task, 2));
    EXPECT_TRUE(EditRowIsData(task, 3));
    EXPECT_FALSE(EditDataRowAtY(task, 17));
    EXPECT_TRUE(EditDataRowAtY(task, 33));
}

TEST_F(ScreenWindowTaskTest, NullTaskIsNoEditRow)
{
    EXPECT_FALSE(EditRowIsData(nullptr, 2));
    EXPECT_FALSE(EditDataRowAtY(nullptr, 20));
}

} // namespace
