/*
 * Sends keyboard, mouse, focus and command messages to the command field and the button beside it,
 * then checks what reached the session. A run or scroll shows up as an entry in the recorded
 * actions, which Actions() turns into text such as "342:SAVE" or "182/1". Other results are read
 * from the field's text, the task's cursor and layout, the front end's messages or the posted
 * command queue. Open() supplies the task, so tests that skip it show the behaviour without one.
 * Recorded actions pile up within a test, so the tables that compare them row by row clear them
 * first.
 */
#include "gui/frame/command_field.h"

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit_window_fixture.h"
#include "gui/frame/global_cmd.h"

namespace {

// In the key data the low 16 bits hold the repeat count, bits 16 to 23 the scan code and bit 24
// the extended flag. A match needs VK_CONTROL, scan code 29 and the extended flag together, and
// each false row breaks at least one of these.
TEST(KeyIsRightCtrlTest, OnlyTheExtendedCtrlScanCode)
{
    const struct {
        UINT vk;
        LPARAM keyData;
        bool right;
    } cases[] = {
        {VK_CONTROL, kRightCtrlDown, true},
        {VK_CONTROL, kRightCtrlUp, true},                 // key-up bits do not matter
        {VK_CONTROL, (29 << 16) | 1, false},              // left Ctrl: no extended bit
        {VK_CONTROL, (29 << 16) | (1 << 24) | 0x14, true}, // a repeat count does not matter
        {VK_CONTROL, (28 << 16) | (1 << 24) | 1, false},  // another scan code
        {VK_RETURN, (28 << 16) | (1 << 24) | 1, false},   // keypad Enter
        {VK_SHIFT, kRightCtrlDown, false},
        {VK_MENU, (56 << 16) | (1 << 24) | 1, false}, // right Alt
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyDataIsRightCtrl(c.vk, c.keyData), c.right) << c.vk << " " << std::hex << c.keyData;
        // The same answer has to come back when the first argument is null, so every row is
        // checked through both functions.
        EXPECT_EQ(KeyIsRightCtrl(nullptr, c.vk, c.keyData), c.right) << c.vk << " " << std::hex << c.keyData;
    }
}

class CommandFieldTest : public EditWindowTest {};

TEST_F(CommandFieldTest, EnterRunsTheFieldAndKeepsAnAmpersandText)
{
    // A leading & is cut from the text that runs but keeps the whole text in the field, while
    // plain text is cleared after the run. The row order matters: the last row runs an empty text,
    // so the newest retrieved entry is still SAVE from the row before.
    const struct {
        const char* typed;
        const char* run;
        const char* fieldAfter;
        const char* newestRetrieved;
    } cases[] = {
        {"&FIND abc", "FIND abc", "&FIND abc", "FIND abc"},
        {"SAVE", "SAVE", "", "SAVE"},
        {"&", "", "&", "SAVE"}, // the ring keeps no empty text
    };
    Open({"alpha", "beta"});
    for (const auto& c : cases) {
        RecordedActions().clear();
        SetFieldText(c.typed);
        KeyDown(field, VK_RETURN);
        EXPECT_EQ(Actions(), std::string("342:") + c.run) << c.typed;
        EXPECT_EQ(FieldText(), c.fieldAfter) << c.typed;
        EXPECT_EQ(NewestRetrieved(), c.newestRetrieved) << c.typed;
    }
}

TEST_F(CommandFieldTest, RunCutsTheTextTo255Characters)
{
    // Both ways out of the field are checked with 300 characters: the text handed to a run and the
    // text read back into a buffer each stop at 255.
    std::string longText(300, 'a');
    CommandFieldRun(session, longText.c_str());
    ASSERT_EQ(RecordedActions().size(), 1u);
    EXPECT_EQ(RecordedActions()[0].text, std::string(255, 'a'));
    SetFieldText(longText);
    char text[PCMD_FIELD_TEXT_MAX + 1];
    CommandFieldText(session, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(255, 'a'));
}

TEST_F(CommandFieldTest, EnterInAnEmptyFieldRunsOnlyThePendingLineCommands)
{
    Open({"alpha", "beta", "gamma"});
    // Without line commands the cursor goes to the first column of row 1.
    KeyDown(field, VK_RETURN);
    EXPECT_EQ(TaskCursorRow(task), 1);
    EXPECT_EQ(TaskCursorCol(task), 1);
    EXPECT_EQ(task->focusPane, FOCUS_EDIT);

    // TypePrefix counts the top marker as 0, so 2 is "beta", the line missing from the layout
    // below. CursorAt(0, 0) then puts the cursor back in the command field, which is row 0.
    Run({TypePrefix(2, "D"), CursorAt(0, 0)});
    KeyDown(field, VK_RETURN);
    // The line command ran, yet no 342 action was recorded: an empty field hands no text on.
    EXPECT_EQ(Actions(), "");
    EXPECT_EQ(Layout(), ">T|alpha|gamma|B");
}

TEST_F(CommandFieldTest, CtrlEnterInAnEmptyFieldLeavesTheCursorInTheField)
{
    Open({"alpha", "beta"});
    Run({TypePrefix(1, "D"), CursorAt(0, 0)});
    // The third argument holds Ctrl down. The pending D still deletes "alpha", but the cursor
    // stays on row 0 instead of moving to row 1 as it does with plain Enter.
    KeyDown(field, VK_RETURN, true);
    EXPECT_EQ(Actions(), "");
    EXPECT_EQ(Layout(), ">T|beta|B");
    EXPECT_EQ(TaskCursorRow(task), 0);
}

TEST_F(CommandFieldTest, RightCtrlRunsTheFieldWhenSetToEnter)
{
    Open({"alpha"});
    // With this setting the two keys change roles: Enter moves to the data and right Ctrl runs the
    // field.
    SessSetRightCtrl(session, 1);
    SetFieldText("SAVE");

    // Enter only moves the cursor to the data.
    KeyDown(field, VK_RETURN);
    EXPECT_EQ(Actions(), "");
    EXPECT_EQ(FieldText(), "SAVE");
    EXPECT_EQ(TaskCursorRow(task), 1);
    EXPECT_EQ(TaskCaretPending(task), 1);

    // Right Ctrl with another key before its release runs nothing.
    SendMessageA(field, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    SendMessageA(field, WM_KEYDOWN, VK_END, 1);
    SendMessageA(field, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    EXPECT_EQ(Actions(), "");

    // Pressed and released alone, it runs the field.
    SendMessageA(field, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    SendMessageA(field, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    EXPECT_EQ(Actions(), "342:SAVE");
    // The field is emptied after the run, just as Enter does it when right Ctrl is not set.
    EXPECT_EQ(FieldText(), "");
}

TEST_F(CommandFieldTest, RightCtrlIsAPlainKeyWhenNotSetToEnter)
{
    // The right Ctrl setting is left at its default here, so the same lone press and release that
    // would run SAVE does nothing.
    Open({"alpha"});
    SetFieldText("SAVE");
    SendMessageA(field, WM_KEYDOWN, VK_CONTROL, kRightCtrlDown);
    SendMessageA(field, WM_KEYUP, VK_CONTROL, kRightCtrlUp);
    EXPECT_EQ(Actions(), "");
    EXPECT_EQ(FieldText(), "SAVE");
}

TEST_F(CommandFieldTest, InsertGivesTheOvertypeMessage)
{
    // Insert mode starts on so that the last check can tell a refused key from a toggle: the mode
    // must still be 1 after the message.
    SessSetInsertMode(session, 1);
    KeyDown(field, VK_INSERT);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages.back().text, "Overtype mode not supported in Primary Command Field.");
    EXPECT_EQ(fe.messages.back().popup, 1);
    EXPECT_EQ(fe.messages.back().beep, 2);
    EXPECT_EQ(SessInsertMode(session), 1);
}

TEST_F(CommandFieldTest, WheelScrollsByWholeNotches)
{
    // One notch is 120, and a part of a notch is dropped rather than saved for the next message.
    // The second and third rows show it: if 100 were carried over, -240 would leave -140 and
    // scroll once, but two scrolls are expected. Positive deltas give action 182 and negative ones
    // 121.
    const struct {
        short delta;
        const char* actions;
    } cases[] = {
        {120, "182/1"},
        {100, ""},
        {-240, "121/1,121/1"},
        {-119, ""},
        {360, "182/1,182/1,182/1"},
    };
    Open({"alpha"});
    for (const auto& c : cases) {
        RecordedActions().clear();
        // The delta travels in the high word as a signed value, so the cast keeps the bits of a
        // negative one.
        SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        // Queued messages have to be handled before the actions are read, or a posted scroll would
        // be missed.
        Pump();
        EXPECT_EQ(Actions(), c.actions) << c.delta;
    }
}

TEST_F(CommandFieldTest, WheelWithoutATaskScrollsNothing)
{
    // A full notch, which would scroll once if a file were open.
    SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    Pump();
    EXPECT_EQ(Actions(), "");
}

TEST_F(CommandFieldTest, PageKeysScroll)
{
    // Page Up and Page Down give the same actions as the wheel, 182 and 121, but with 0 instead of
    // 1 as the value. Ctrl selects 180 and 104 instead.
    const struct {
        UINT vk;
        bool ctrl;
        const char* actions;
    } cases[] = {
        {VK_PRIOR, false, "182/0"},
        {VK_NEXT, false, "121/0"},
        {VK_PRIOR, true, "180/0"},
        {VK_NEXT, true, "104/0"},
    };
    Open({"alpha"});
    for (const auto& c : cases) {
        RecordedActions().clear();
        KeyDown(field, c.vk, c.ctrl);
        EXPECT_EQ(Actions(), c.actions) << c.vk << " ctrl " << c.ctrl;
    }
}

TEST_F(CommandFieldTest, ArrowAndTabKeysPutTheCursorInTheData)
{
    // Forward keys land on the first row and backward keys wrap to the last one. Tab goes to
    // column 1 there, the arrows to column 10.
    const struct {
        UINT vk;
        bool shift;
        int row, col;
    } cases[] = {
        {VK_TAB, false, 1, 1},
        {VK_TAB, true, 5, 1}, // the last of the rows shown: T, 3 lines, B
        {VK_DOWN, false, 1, 10},
        {VK_UP, false, 5, 10},
    };
    Open({"a", "b", "c"});
    for (const auto& c : cases) {
        // Each key must start from the field, because the one before left the cursor in the data.
        Run({CursorAt(0, 0)});
        KeyDown(field, c.vk, false, c.shift);
        EXPECT_EQ(TaskCursorRow(task), c.row) << c.vk << " shift " << c.shift;
        EXPECT_EQ(TaskCursorCol(task), c.col) << c.vk << " shift " << c.shift;
    }
    // The list is not cleared in the loop, so this covers all four keys at once.
    EXPECT_EQ(Actions(), "");
}

TEST_F(CommandFieldTest, CtrlLetterTakesTheFieldText)
{
    Open({"alpha", "beta"});
    VarSetValue(session, "ZCTRL.F", "FIND");
    SetFieldText("beta");
    // Character 6 is Ctrl+F, the sixth letter, which looks up ZCTRL.F. The field's text becomes
    // the operand, so FIND searches for "beta" and the field is left empty.
    SendMessageA(field, WM_CHAR, 6, 1);
    EXPECT_EQ(FieldText(), "");
    EXPECT_STREQ(TaskFindString(task), "beta");
}

// A mapping whose command fills the field itself (RETRIEVE, run by the
// front end) keeps what it put there: the field's taken text is not written
// back over it afterwards.
TEST_F(CommandFieldTest, CtrlLetterKeepsWhatItsCommandPutInTheField)
{
    // Records the command through the base class, then writes into the field while the key is
    // still being handled, which is the moment the text could be lost.
    struct FieldFillingFrontEnd : FakeFrontEnd {
        HWND target = nullptr;
        int RunCommand(Session* s, const char* command, int post) override
        {
            FakeFrontEnd::RunCommand(s, command, post);
            SetWindowTextA(target, "FIND beta");
            return 0;
        }
    } filler;
    filler.target = field;
    FrontEnd* previous = session->frontEnd;
    session->frontEnd = &filler;
    Open({"alpha", "beta"});
    VarSetValue(session, "ZCTRL.R", "RETRIEVE");
    SetFieldText("xyz");
    // Character 18 is Ctrl+R. The mapped command and the field's text are joined with one blank.
    SendMessageA(field, WM_CHAR, 18, 1);
    ASSERT_EQ(filler.commands.size(), 1u);
    EXPECT_EQ(filler.commands[0].text, "RETRIEVE xyz");
    EXPECT_EQ(FieldText(), "FIND beta");
    // The session holds a plain pointer to the local filler, so the fixture's front end has to be
    // back before filler is destroyed.
    session->frontEnd = previous;
}

TEST_F(CommandFieldTest, CopyKeysStayInTheFieldWithoutASelection)
{
    Open({"alpha"});
    // Ctrl+C is mapped on purpose: the mapping must lose to the edit control's own copy key, even
    // with nothing selected.
    VarSetValue(session, "ZCTRL.C", "FIND");
    SetFieldText("abc");
    SendMessageA(field, WM_CHAR, 3, 1); // Ctrl+C: the field's own copy
    EXPECT_EQ(FieldText(), "abc");
    EXPECT_STRNE(TaskFindString(task), "abc");
}

TEST_F(CommandFieldTest, PostedActionsOfTheFieldReachTheTask)
{
    // No file is open here, and the action is still recorded, unlike a wheel message without a
    // task.
    PostMessageA(field, WM_COMMAND, 121, 0);
    Pump();
    EXPECT_EQ(Actions(), "121/0");
}

TEST_F(CommandFieldTest, FocusPutsTheCursorIntoTheField)
{
    Open({"alpha"});
    // Starts away from row 0 and column 0, so that the zeros below can only come from the focus
    // message.
    Run({CursorAt(2, 9)});
    SendMessageA(field, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(TaskCursorRow(task), 0);
    EXPECT_EQ(TaskCursorCol(task), 0);
    EXPECT_EQ(task->focusPane, FOCUS_COMMAND);
}

TEST_F(CommandFieldTest, ButtonUpEndsAMouseSelection)
{
    Open({"alpha"});
    task->mouseSelecting = 1;
    SendMessageA(field, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(task->mouseSelecting, 0);
}

TEST_F(CommandFieldTest, EndButtonPostsEndWithATask)
{
    Open({"alpha"});
    // The result 0 marks the click as handled. END is only queued, and the view is woken to run it
    // later, so it is still waiting in the queue here.
    EXPECT_EQ(SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
    EXPECT_EQ(PostedCmdCount(session), 1);
    EXPECT_STREQ(PostedCmdPeek(session), "END");
    EXPECT_TRUE(view.Called("PostCommandWake"));
}

TEST_F(CommandFieldTest, EndButtonWithoutATaskStillWorksAsAButton)
{
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The press reaches the button's own procedure, which captures the mouse, and the release lets
    // it go again.
    SendMessageA(button, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(PostedCmdCount(session), 0);
    // Messages it does not handle reach the button's own procedure.
    SetWindowTextA(button, "y");
    char caption[8] = "";
    GetWindowTextA(button, caption, sizeof caption);
    EXPECT_STREQ(caption, "y");
}

TEST_F(CommandFieldTest, FieldWithoutASessionKeepsWorkingAsAnEditControl)
{
    Session* processSession = GuiProcessSession();
    // The session is process-wide state. Clearing it leaves the field procedure with no session to
    // work for.
    GuiSetProcessSession(nullptr);
    HWND lone = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
    ASSERT_NE(lone, nullptr);
    // Swaps in the field procedure directly, so the text set and read below proves that messages
    // still get through to the EDIT class.
    SetWindowLongPtrA(lone, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PcmdFieldProc));
    SetWindowTextA(lone, "kept");
    char text[8] = "";
    GetWindowTextA(lone, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    SendMessageA(lone, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(Actions(), "");
    DestroyWindow(lone);
    // Put back before the test ends, since code that runs after it looks up the same process-wide
    // session.
    GuiSetProcessSession(processSession);
}

} // namespace
