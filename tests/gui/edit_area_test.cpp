/*
 * Sends window messages to a real edit window and checks the cursor, the selection, the caret and
 * the actions that result. Mouse tests rely on cells 8 pixels wide and 10 high, with rows and
 * columns counted from 1, so the point (66, 25) is row 3, column 9. Actions are compared as text,
 * either "id/lParam" or "id:text" when a command goes along. Posted actions show up after the
 * queue has been pumped, which some tests do themselves. Several tests also set fields of the task
 * directly to start from a state such as a selection or a drag.
 */
#include "gui/frame/edit_area.h"

#include <gtest/gtest.h>

#include <string>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit_window_fixture.h"
#include "support/test_files.h"

namespace {

// Medium is half the character width rounded down, so 9 gives 4 and 16 gives 8. An empty or
// unknown name falls back to the full width.
TEST(CaretWidthTest, BySetting)
{
    const struct {
        const char* setting;
        int charWidth;
        int width;
    } cases[] = {
        {"Medium", 9, 4}, {"Narrow", 9, 2}, {"Full", 9, 9},   {"", 9, 9},
        {"medium", 9, 9}, // the names are compared in exact case
        {"Narrow", 3, 1}, // never thinner than one pixel
        {"Medium", 16, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaretWidthFor(c.setting, c.charWidth), c.width) << c.setting << " " << c.charWidth;
}

class EditAreaTest : public EditWindowTest {
protected:
    // The caret of the thread as the window system has it.
    static RECT CaretRect()
    {
        GUITHREADINFO info = {};
        // The call fails unless the structure size is filled in first. The rectangle would then
        // stay all zero.
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetCurrentThreadId(), &info);
        return info.rcCaret;
    }

    std::string Cursor() const
    {
        return std::to_string(TaskCursorRow(task)) + "," + std::to_string(TaskCursorCol(task));
    }
};

// The insert mode picks which of the two width settings counts; the other has no effect. The caret
// is 14 pixels high for a character height of 16, two less than the cell.
TEST_F(EditAreaTest, CaretShapeFollowsTheModeSetting)
{
    const struct {
        int insert;
        const char* insertWidth;
        const char* overtypeWidth;
        int width;
    } cases[] = {
        {1, "Medium", "Full", 4},
        {0, "Medium", "Narrow", 2},
        {0, "Narrow", "Full", 9},
    };
    SessSetCharWidth(session, 9);
    SessSetCharHeight(session, 16);
    for (const auto& c : cases) {
        SessSetInsertMode(session, c.insert);
        VarSetValue(session, "ZCURSORWIDTH.INSERT", c.insertWidth);
        VarSetValue(session, "ZCURSORWIDTH.OVERTYPE", c.overtypeWidth);
        CaretShapeSet(edit, session);
        RECT r = CaretRect();
        EXPECT_EQ(r.right - r.left, c.width) << c.insert << " " << c.insertWidth << " " << c.overtypeWidth;
        EXPECT_EQ(r.bottom - r.top, 14);
        // Each case makes its own caret, so the old one is removed before the next shape is set.
        CaretRemove(edit);
    }
}

// The lower edge counts as a hit: with five rows of 10 pixels, y = 50 still hits and 51 does not.
// Without a task nothing is hit.
TEST_F(EditAreaTest, HitTestStopsAtTheBottomOfTheRowsShown)
{
    Open({"a", "b", "c"}); // T, 3 lines, B: 5 rows of 10 pixels
    ASSERT_EQ(task->frameHeight, 50);
    const struct {
        int y;
        bool hit;
    } cases[] = {{0, true}, {49, true}, {50, true}, {51, false}, {300, false}};
    for (const auto& c : cases)
        EXPECT_EQ(EditHitTest(task, c.y), c.hit) << c.y;
    EXPECT_FALSE(EditHitTest(nullptr, 0));
}

TEST_F(EditAreaTest, ClickInTheTextMovesTheCursorAndBelowItNothing)
{
    Open({"a", "b", "c"});
    Run({CursorAt(2, 7)});
    // y = 80 lies below the 50 pixels of the five rows, so the cursor stays and no drag begins.
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(66, 80));
    EXPECT_EQ(Cursor(), "2,7");
    EXPECT_EQ(task->mouseSelecting, 0);

    // 66 / 8 + 1 = 9 and 25 / 10 + 1 = 3 give the new cursor. The press also starts a drag and
    // keeps the mouse position.
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(66, 25));
    EXPECT_EQ(Cursor(), "3,9");
    EXPECT_EQ(task->mouseSelecting, 1);
    EXPECT_EQ(task->mouseX, 66);
    EXPECT_EQ(task->mouseY, 25);

    // The release ends the drag and stores its own position.
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(70, 35));
    EXPECT_EQ(task->mouseSelecting, 0);
    EXPECT_EQ(task->mouseX, 70);
    EXPECT_EQ(task->mouseY, 35);
}

TEST_F(EditAreaTest, ClickClearsTheSelection)
{
    Open({"alpha", "beta"});
    // The first and last line are the same, which makes a selection of one line. The press must
    // drop it even though the mouse has not moved yet.
    task->selFirst = task->selEnd = Data(1);
    task->selMode = 3;
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(66, 25));
    EXPECT_FALSE(TaskHasSelection(task));
}

// The cursor column before the click decides. From column 9 the existing selection is extended,
// while from column 3, in the prefix area, it is dropped; the cursor moves to the clicked cell in
// both cases.
TEST_F(EditAreaTest, ShiftClickExtendsOnlyFromTheData)
{
    const struct {
        int col;        // of the cursor before the click
        bool selection; // after a Shift-click on the next row
    } cases[] = {
        {9, true},  // in the data: the selection follows the mouse
        {3, false}, // in the prefix area: a new one starts
    };
    Open({"alpha", "beta"});
    for (const auto& c : cases) {
        Run({CursorAt(2, c.col)});
        task->selFirst = task->selEnd = Data(1);
        task->selMode = 2;
        task->selStartCol = 3;
        task->selEndCol = 3;
        // The last mouse position is put on row 2 (15 / 10 + 1), so the click at y = 25 counts as
        // a move to another row.
        task->mouseY = 15;
        SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(74, 25));
        EXPECT_EQ(TaskHasSelection(task), c.selection) << c.col;
        EXPECT_EQ(Cursor(), "3,10") << c.col;
        // Ends the drag, so the next case does not start with the mouse still selecting.
        SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(74, 25));
    }
}

TEST_F(EditAreaTest, DragFollowsTheMouseOnlyWhileSelecting)
{
    Open({"alpha", "beta", "gamma"});
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(58, 15)); // row 2, column 8
    SendMessageA(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(74, 35));   // row 4, column 10
    EXPECT_EQ(Cursor(), "4,10");
    EXPECT_TRUE(TaskHasSelection(task));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(74, 35));
    // After the release a move over row 2 changes nothing, because the drag flag is off.
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(58, 15));
    EXPECT_EQ(Cursor(), "4,10");
}

// The button let go outside the window: no WM_LBUTTONUP came, and a later
// move without the button must not drag the selection along.
TEST_F(EditAreaTest, MoveWithoutTheButtonEndsADragReleasedElsewhere)
{
    Open({"alpha", "beta", "gamma"});
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(58, 15)); // row 2, column 8
    SendMessageA(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(74, 35));   // row 4, column 10
    EXPECT_EQ(Cursor(), "4,10");
    // The wParam of 0 says that no button is down. The drag ends here, and the cursor stays at
    // 4,10 although the mouse is over row 3.
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(58, 25));
    EXPECT_EQ(Cursor(), "4,10");
    EXPECT_EQ(task->mouseSelecting, 0);
}

// Shift+Home posts a right-button press to the edit window itself, so the popup opens by the same
// path as with the mouse. The point is the middle of the cursor's cell: 9 * 8 - 4 = 68 across and
// 3 * 12 - 6 = 30 down.
TEST_F(EditAreaTest, ShiftHomeOpensThePopupAtTheCursor)
{
    SessSetCharHeight(session, 12);
    Open({"alpha"});
    Run({CursorAt(3, 9)});
    {
        // The inner block limits how long the keys count as held, so the check of the queue runs
        // without them.
        HeldKeys keys(false, true);
        SendMessageA(edit, WM_KEYDOWN, VK_HOME, 1);
    }
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, edit, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.lParam), 9 * 8 - 4);
    EXPECT_EQ(HIWORD(msg.lParam), 3 * 12 - 6);
    // Row 0 is the command field, which has no cell in the edit area. The popup point is then the
    // top-left corner.
    Run({CursorAt(0, 0)});
    {
        HeldKeys keys(false, true);
        SendMessageA(edit, WM_KEYDOWN, VK_HOME, 1);
    }
    ASSERT_TRUE(PeekMessageA(&msg, edit, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.lParam, 0);
}

// An existing selection is enough to hold the cursor: the selected line is row 2 and the click
// falls on row 3, yet the cursor stays at 2,8. Once the selection is gone, the same click moves it
// to 3,9.
TEST_F(EditAreaTest, RightClickKeepsTheCursorInsideASelection)
{
    Open({"alpha", "beta"});
    Run({CursorAt(2, 8)});
    task->selFirst = task->selEnd = Data(1);
    task->selMode = 3;
    SendMessageA(edit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(66, 25));
    EXPECT_EQ(Cursor(), "2,8");
    task->selFirst = task->selEnd = nullptr;
    SendMessageA(edit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(66, 25));
    EXPECT_EQ(Cursor(), "3,9");
}

// The session flag and the variable ZINSERT must change together. The key is handled in place, so
// no action is posted.
TEST_F(EditAreaTest, InsertFlipsTheSetting)
{
    SessSetInsertMode(session, 1);
    KeyDown(edit, VK_INSERT);
    EXPECT_EQ(SessInsertMode(session), 0);
    EXPECT_STREQ(VarGetValue(session, "ZINSERT"), "FALSE");
    KeyDown(edit, VK_INSERT);
    EXPECT_EQ(SessInsertMode(session), 1);
    EXPECT_STREQ(VarGetValue(session, "ZINSERT"), "TRUE");
    EXPECT_EQ(Actions(), "");
}

// The caret made anew for the other mode stays at the cursor instead of
// starting again at the top-left corner of the edit area.
TEST_F(EditAreaTest, InsertKeepsTheCaretAtTheCursor)
{
    Open({"alpha", "beta"});
    SessSetCharWidth(session, 9);
    Run({CursorAt(3, 10)});
    // The focus message is sent directly because it makes the window create its caret and place it
    // at the cursor.
    SendMessageA(edit, WM_SETFOCUS, 0, 0);
    const RECT before = CaretRect();
    // Column 10 has nine columns of 9 pixels to its left, and one pixel is added: 82. Row 3
    // likewise starts two line heights down, plus one pixel.
    EXPECT_EQ(before.left, 9 * 9 + 1);
    EXPECT_EQ(before.top, 2 * SessLineHeight(session) + 1);
    KeyDown(edit, VK_INSERT);
    const RECT after = CaretRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    SendMessageA(edit, WM_KILLFOCUS, 0, 0);
}

// A right click in the text while the command field has the caret moves
// the cursor but not the field's caret.
TEST_F(EditAreaTest, RightClickLeavesTheCaretOfTheCommandField)
{
    Open({"alpha", "beta"});
    SetFieldText("abc");
    SendMessageA(field, WM_SETFOCUS, 0, 0);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    ASSERT_EQ(info.hwndCaret, field);
    // An arbitrary position that the edit area would not choose, so any move of the caret by the
    // right click shows up below.
    SetCaretPos(3, 4);
    SendMessageA(edit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(66, 25));
    EXPECT_EQ(Cursor(), "3,9");
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 3);
    EXPECT_EQ(caret.y, 4);
    // Lets the field give up its caret before the fixture is taken down.
    SendMessageA(field, WM_KILLFOCUS, 0, 0);
}

// The data column is the screen column plus the left scroll offset minus the 6 prefix columns. The
// data line is the row minus 1, since row 1 is the top-of-file line.
TEST_F(EditAreaTest, HomeRemembersLineAndColumn)
{
    const struct {
        int row, col;
        int32_t left;
        int32_t line, column;
    } cases[] = {
        {3, 10, 4, 2, 8}, // data line 2, data column 10 + 4 - 6
        {2, 7, 0, 1, 1},
        {3, 3, 0, 2, 0}, // prefix area: no column
        {1, 9, 0, 0, 0}, // top-of-file line
        {0, 0, 0, 0, 0}, // command field
    };
    Open({"alpha", "beta", "gamma"});
    for (const auto& c : cases) {
        task->leftColumn = c.left;
        // Starting from -1 shows that a remembered 0 was really written by the key.
        task->rememberedLine = task->rememberedColumn = -1;
        Run({CursorAt(c.row, c.col)});
        KeyDown(edit, VK_HOME);
        EXPECT_EQ(task->rememberedLine, c.line) << c.row << "," << c.col;
        EXPECT_EQ(task->rememberedColumn, c.column) << c.row << "," << c.col;
    }
    EXPECT_EQ(Actions(), "");
}

// Ctrl changes the action of the arrow keys, but Ctrl and Shift together on Up and Down give the
// same action as the plain key. A letter key posts nothing here, because text arrives through
// WM_CHAR.
TEST_F(EditAreaTest, KeysPostTheirActions)
{
    const struct {
        UINT vk;
        bool ctrl, shift;
        const char* actions;
    } cases[] = {
        {VK_NEXT, false, false, "121/0"},  {VK_NEXT, true, false, "104/0"},   {VK_PRIOR, false, false, "182/0"},
        {VK_PRIOR, true, false, "180/0"},  {VK_BACK, false, false, "9/0"},    {VK_TAB, false, false, "17/0"},
        {VK_TAB, false, true, "10/0"},     {VK_END, false, false, "14/0"},    {VK_END, false, true, "174/0"},
        {VK_LEFT, false, false, "3/0"},    {VK_LEFT, true, false, "7/0"},     {VK_RIGHT, false, false, "4/0"},
        {VK_RIGHT, true, false, "8/0"},    {VK_UP, false, false, "1/0"},      {VK_UP, true, false, "5/0"},
        {VK_UP, true, true, "1/0"},        {VK_DOWN, false, false, "2/0"},    {VK_DOWN, true, false, "6/0"},
        {VK_DOWN, true, true, "2/0"},      {VK_DELETE, false, false, "13/0"}, {VK_DELETE, true, false, "11/0"},
        {VK_RETURN, false, false, "16/0"}, {'A', false, false, ""},
    };
    Open({"alpha"});
    for (const auto& c : cases) {
        RecordedActions().clear();
        KeyDown(edit, c.vk, c.ctrl, c.shift);
        EXPECT_EQ(Actions(), c.actions) << c.vk << " ctrl " << c.ctrl << " shift " << c.shift;
    }
}

// With text in the field, Enter runs it and empties the field. When right Ctrl is set as the enter
// key, Enter posts action 16 instead and the text stays.
TEST_F(EditAreaTest, EnterRunsTheFieldUnlessRightCtrlIsTheEnterKey)
{
    Open({"alpha"});
    SetFieldText("SAVE");
    KeyDown(edit, VK_RETURN);
    EXPECT_EQ(Actions(), "342:SAVE");
    EXPECT_EQ(FieldText(), "");

    RecordedActions().clear();
    SessSetRightCtrl(session, 1);
    SetFieldText("SAVE");
    KeyDown(edit, VK_RETURN);
    EXPECT_EQ(Actions(), "16/0");
    EXPECT_EQ(FieldText(), "SAVE");
}

TEST_F(EditAreaTest, CtrlEnterRunsPendingLineCommandsOrTheField)
{
    Open({"alpha", "beta"});
    // A D typed in the prefix of the first data line waits there until Ctrl+Enter deletes "alpha".
    // This happens directly, so no action is recorded.
    Run({TypePrefix(1, "D")});
    KeyDown(edit, VK_RETURN, true);
    EXPECT_EQ(Actions(), "");
    EXPECT_EQ(Layout(), ">T|beta|B");

    // The leading & is left out of the command that runs, while the field keeps its text including
    // the &.
    SetFieldText("&RESET");
    KeyDown(edit, VK_RETURN, true);
    EXPECT_EQ(Actions(), "342:RESET");
    EXPECT_EQ(FieldText(), "&RESET");
}

// The key acts when it is released, and only if no other key came in between. An empty field gives
// action 12, a new line; otherwise the text of the field is run.
TEST_F(EditAreaTest, RightCtrlRunsTheFieldOrANewLine)
{
    Open({"alpha"});
    SessSetRightCtrl(session, 1);
    SendMessageA(edit, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    SendMessageA(edit, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    Pump();
    EXPECT_EQ(Actions(), "12/0");

    RecordedActions().clear();
    SetFieldText("TOP");
    SendMessageA(edit, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    // The press on its own merely marks the key as pending; the release must clear that mark.
    EXPECT_TRUE(EditRightCtrlPending());
    SendMessageA(edit, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    Pump();
    EXPECT_EQ(Actions(), "342:TOP");
    EXPECT_FALSE(EditRightCtrlPending());

    // Another key in between cancels it.
    RecordedActions().clear();
    SendMessageA(edit, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    SendMessageA(edit, WM_KEYDOWN, 'A', 1);
    SendMessageA(edit, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    Pump();
    EXPECT_EQ(Actions(), "");
}

TEST_F(EditAreaTest, TypedLetterGoesIntoTheLine)
{
    Open({"alpha", "beta"});
    SessSetInsertMode(session, 1);
    // Column 7 is the first data column, so in insert mode the x lands before "alpha" and the
    // cursor goes on to column 8.
    Run({CursorAt(2, 7)});
    SendMessageA(edit, WM_CHAR, 'x', 1);
    EXPECT_EQ(LineText(Data(1)), "xalpha");
    EXPECT_EQ(Cursor(), "2,8");
    // Keys that act through WM_KEYDOWN give no character.
    for (WPARAM code : {8, 9, 13, 27})
        SendMessageA(edit, WM_CHAR, code, 1);
    EXPECT_EQ(LineText(Data(1)), "xalpha");
    EXPECT_EQ(Cursor(), "2,8");
}

// The lParam tells the two kinds of step apart: 1 for a single line or column, 0 for a page. The
// end-of-scroll notice that follows a scroll posts nothing.
TEST_F(EditAreaTest, ScrollBarStepsPostScrollActions)
{
    const struct {
        UINT message;
        int code;
        const char* actions;
    } cases[] = {
        {WM_VSCROLL, SB_LINEUP, "182/1"},    {WM_VSCROLL, SB_LINEDOWN, "121/1"}, {WM_VSCROLL, SB_PAGEUP, "182/0"},
        {WM_VSCROLL, SB_PAGEDOWN, "121/0"},  {WM_HSCROLL, SB_LINELEFT, "150/1"}, {WM_HSCROLL, SB_LINERIGHT, "169/1"},
        {WM_HSCROLL, SB_PAGELEFT, "150/0"},  {WM_HSCROLL, SB_PAGERIGHT, "169/0"}, {WM_VSCROLL, SB_ENDSCROLL, ""},
    };
    Open({"alpha"});
    for (const auto& c : cases) {
        RecordedActions().clear();
        SendMessageA(edit, c.message, MAKEWPARAM(c.code, 0), 0);
        Pump();
        EXPECT_EQ(Actions(), c.actions) << c.message << " " << c.code;
    }
}

TEST_F(EditAreaTest, VerticalThumbMovesTheTopLine)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 18; i++)
        lines.push_back("line" + std::to_string(i));
    Open(lines); // 20 visible lines with T and B
    SendMessageA(edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
    // With 20 visible lines, position 50 puts the tenth at the top. T is the first of them, so the
    // tenth is "line9".
    EXPECT_EQ(TopWord(), "line9");
    EXPECT_EQ(task->vScrollPos, 50);
    EXPECT_EQ(Actions(), "0/0"); // the repaint
}

TEST_F(EditAreaTest, HorizontalThumbToZeroShowsColumnOne)
{
    Open({std::string(200, 'x')});
    // Record length and line are both wide, so there is something to scroll sideways.
    task->profile->maxRecLen = 255;
    task->leftColumn = 10;
    task->hScrollPos = 4;
    // With a left offset of 10, screen column 7 is data column 7 + 10 - 6 = 11, which sits at
    // screen column 17 once the offset is 0. Column 80 would have to move to 90, so it falls back
    // to 7. A cursor in the prefix area goes to column 1.
    const struct {
        int col;
        int after;
    } cases[] = {
        {7, 17},  // data column 11 stays where it is
        {80, 7},  // would leave the visible columns: first data column
        {3, 1},   // prefix area
    };
    for (const auto& c : cases) {
        // The thumb message sets the offset to 0, so it has to be put back for each case.
        task->leftColumn = 10;
        task->hScrollPos = 4;
        Run({CursorAt(2, c.col)});
        SendMessageA(edit, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
        EXPECT_EQ(TaskLeftColumn(task), 0) << c.col;
        EXPECT_EQ(TaskCursorCol(task), c.after) << c.col;
        EXPECT_EQ(task->focusPane, FOCUS_EDIT);
    }
}

TEST_F(EditAreaTest, WheelScrollsByWholeNotches)
{
    Open({"alpha"});
    // The wheel distance is a signed value in the high word, hence the cast. One notch is 120:
    // -120 posts one line step down, while the 100 of the next message is short of a notch and
    // posts nothing.
    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 100), 0);
    Pump();
    EXPECT_EQ(Actions(), "121/1");
}

TEST_F(EditAreaTest, DoubleClickRunsTheMacroWhenSet)
{
    ScratchDir macros;
    // The macro file has to exist in the macro path; with the switch on, the double-click then
    // posts its action and does not select the word.
    macros.Write("DBLCLICK.C", "void main(void)\n{\n}\n");
    VarSetValue(session, "ZPATH.MACROS", macros.path().c_str());
    Open({"alpha beta"});
    VarSetValue(session, "ZDBLCLICKMACRO", "TRUE");
    SendMessageA(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(66, 15));
    EXPECT_EQ(Actions(), "118/0");
}

// Without a macro DBLCLICK the double-click selects the word, as with
// ZDBLCLICKMACRO FALSE, instead of a message that the macro is missing.
TEST_F(EditAreaTest, DoubleClickWithoutTheMacroSelectsTheWord)
{
    ScratchDir empty;
    VarSetValue(session, "ZPATH.MACROS", empty.path().c_str());
    Open({"alpha beta"});
    VarSetValue(session, "ZDBLCLICKMACRO", "TRUE");
    // Column 14 is data column 14 - 6 = 8, the e of "beta". The click at x = 110 hits the same
    // cell, 110 / 8 + 1 = 14.
    Run({CursorAt(2, 14)}); // on "beta"
    SendMessageA(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(110, 15));
    EXPECT_EQ(Actions(), "");
    EXPECT_TRUE(TaskHasSelection(task));
}

TEST_F(EditAreaTest, DoubleClickSelectsTheWordUnlessInHexMode)
{
    Open({"alpha beta"});
    VarSetValue(session, "ZDBLCLICKMACRO", "FALSE");
    Run({CursorAt(2, 14)}); // on "beta"
    // Hex mode is tried first, while there is no selection yet; the same double-click in normal
    // mode then selects the word.
    task->hexMode = 1;
    SendMessageA(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(110, 15));
    EXPECT_FALSE(TaskHasSelection(task));
    task->hexMode = 0;
    SendMessageA(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(110, 15));
    EXPECT_TRUE(TaskHasSelection(task));
    EXPECT_EQ(Actions(), "");
}

TEST_F(EditAreaTest, FocusComesAndGoesWithTheCaret)
{
    Open({"alpha"});
    // Set by hand to stand for a drag in progress; losing the focus must end it.
    task->mouseSelecting = 1;
    SendMessageA(edit, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(task->focusPane, FOCUS_EDIT);
    EXPECT_EQ(CaretRect().right - CaretRect().left, 8);
    SendMessageA(edit, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(task->mouseSelecting, 0);
}

TEST_F(EditAreaTest, PaintWithoutATaskFillsWhite)
{
    ShowWindow(frame, SW_SHOWNA);
    // Both windows are shown without being activated, so the test does not take the focus. The
    // edit window must be visible to be painted.
    ShowWindow(edit, SW_SHOWNA);
    InvalidateRect(edit, nullptr, TRUE);
    // UpdateWindow sends the paint message at once. No update region is left afterwards, which
    // shows that the handler finished the painting.
    UpdateWindow(edit);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(edit, &update, FALSE));
    HDC dc = GetDC(edit);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    ReleaseDC(edit, dc);
}

} // namespace
