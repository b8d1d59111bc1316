/*
 * Runs edit actions by id and checks what each one causes: a command text, the Enter processing, a
 * cursor move, a posted message or a change of the command field. The recording functions are
 * installed as hooks and append to one shared trace, which the tests compare as a single string,
 * so the order of the calls is checked too. Posted actions are read back from the queue of a
 * hidden client window. The trace is emptied between the cases of a table, because it would
 * otherwise grow from case to case.
 */
#include "gui/frame/edit_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/gui_front_end.h"
#include "shell/shared_block.h"
#include "support/edit_scenario.h"

namespace {

// What the actions handed on, in order: "run <text>", "enter", "move <id> <mode>".
std::vector<std::string> g_trace;
// What ShiftState reports. Tests set it directly, so the real keyboard has no influence on the
// result.
bool g_shift = false;

void RecordRun(Session*, const char* text)
{
    g_trace.push_back(std::string("run ") + text);
}

// Returns 0 and leaves the line commands unprocessed; the trace entry shows where in the order the
// call came.
int RecordEnter(EditTask*)
{
    g_trace.push_back("enter");
    return 0;
}

bool ShiftState()
{
    return g_shift;
}

// Records the move without making it, so the cursor stays where the test put it.
void RecordMove(EditTask*, int id, int mode)
{
    g_trace.push_back("move " + std::to_string(id) + " " + std::to_string(mode));
}

// A task of the scenario runner, a real command field and a client window
// that receives what the actions post; the command processor, the Enter
// processing, the Shift key and the cursor operations are recorded.
class EditActionsTest : public EditScenario {
protected:
    HWND field = nullptr;
    HWND client = nullptr;
    // The hooks found at SetUp, put back by TearDown so that later tests do not reach these
    // recorders.
    EditActionHooks saved = {};

    void SetUp() override
    {
        EditScenario::SetUp();
        g_trace.clear();
        g_shift = false;
        // The order of the four hooks is fixed: run, enter, shift state, cursor move.
        saved = EditActionSetHooks({RecordRun, RecordEnter, ShiftState, RecordMove});
        field = CreateWindowExA(0, "edit", "", ES_AUTOHSCROLL, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(field, nullptr);
        SessSetCommandField(session, GuiWindowHandle(field));
        // A message-only window is never shown, yet it has a window handle to which actions can be
        // posted.
        client = CreateWindowExA(0, "static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(client, nullptr);
        SessSetClientWindow(session, GuiWindowHandle(client));
        Open({"alpha", "beta", "gamma"});
        // Takes out whatever opening the file may have posted, so a test sees its own messages
        // alone.
        Drain();
    }

    void TearDown() override
    {
        EditActionSetHooks(saved);
        // The queue is emptied while the client window still exists, since the filter in Drain
        // needs its handle.
        Drain();
        DestroyWindow(field);
        DestroyWindow(client);
        EditScenario::TearDown();
    }

    void Drain()
    {
        MSG msg;
        while (PeekMessageA(&msg, client, 0, 0, PM_REMOVE)) {
        }
    }

    void SetField(const char* text) { SetWindowTextA(field, text); }
    std::string Field()
    {
        char text[300] = "";
        GetWindowTextA(field, text, sizeof text);
        return text;
    }
    // The action id posted to the client window, 0 when none.
    int PostedAction()
    {
        MSG msg;
        // The filter passes WM_COMMAND alone. The message is removed, so a second call shows
        // whether the action was posted twice.
        if (!PeekMessageA(&msg, client, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            return 0;
        return static_cast<int>(msg.wParam);
    }
    // Ends each entry with a bar, so "enter" followed by "run FIND x" reads "enter|run FIND x|"
    // and an empty trace gives an empty string.
    std::string Trace()
    {
        std::string all;
        for (const std::string& line : g_trace)
            all += line + "|";
        return all;
    }
};

TEST_F(EditActionsTest, ScrollActionsTakeTheirAmountFromTheFieldOrTheScrollBar)
{
    // An lParam of 1 marks a scroll-bar step and 0 a key or menu action. DOWN with "5" in the
    // field thus runs "DOWN 1" for the step and keeps the field, but runs "DOWN 5" and empties it
    // for the key.
    struct Case {
        int id;
        LPARAM lParam;
        const char* field;
        const char* trace;
        const char* fieldAfter;
    } cases[] = {
        // A scroll-bar step never reads the field.
        {EA_DOWN, 1, "5", "run DOWN 1|", "5"},
        {EA_DOWN, 0, "5", "run DOWN 5|", ""},
        {EA_DOWN, 0, "", "run DOWN|", ""},
        {EA_UP, 0, "CSR", "run UP CSR|", ""},
        {EA_UP, 1, "", "run UP 1|", ""},
        // LEFT and RIGHT leave the field alone either way.
        {EA_LEFT, 1, "9", "run LEFT 1|", "9"},
        {EA_LEFT, 0, "9", "run LEFT|", "9"},
        {EA_RIGHT, 1, "", "run RIGHT 1|", ""},
        {EA_RIGHT, 0, "x", "run RIGHT|", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.field);
        g_trace.clear();
        SetField(c.field);
        EXPECT_EQ(EditActionRun(session, c.id, c.lParam), 0);
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_EQ(Field(), c.fieldAfter);
    }
}

TEST_F(EditActionsTest, MenuAndToolbarIdsRunTheirCommandsAndOthersNothing)
{
    struct Case {
        int id;
        const char* trace;
    } cases[] = {
        {EA_BOTTOM, "run BOTTOM|"},
        {EA_USERCMD_COMPILE, "run USERCMD COMPILE|"},
        {EA_SELECT_ALL, "run SELECT ALL|"},
        {EA_SELECT_EOL, "run SELECT EOL|"},
        {EA_DBLCLICK, "run DBLCLICK|"},
        {EA_END, "run END|"},
        {EA_VARS, "run VARS|"},
        // Ids without a row in the table.
        {15, ""},
        {120, ""},
        {253, ""},
        {341, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_trace.clear();
        EditActionRun(session, c.id, 0);
        EXPECT_EQ(Trace(), c.trace);
    }
}

// With no task open the action ends before it touches the field, so the "5" typed there survives
// and nothing is posted.
TEST_F(EditActionsTest, WithoutATaskNothingRuns)
{
    CloseAll();
    SetField("5");
    EditActionRun(session, EA_DOWN, 0);
    EditActionRun(session, EA_COMMAND_ENTER, 0);
    EditActionRun(session, EA_CURSOR_LEFT, 0);
    EXPECT_EQ(Trace(), "");
    EXPECT_EQ(Field(), "5");
    EXPECT_EQ(PostedAction(), 0);
}

TEST_F(EditActionsTest, CommandEnterRunsTheFieldAndKeepsItInTheRetrieveRing)
{
    // The session needs a shared block for the retrieve ring. It is opened under a name of the
    // test's own, which keeps the entry apart from other blocks.
    SharedSessionBlock* shared = SharedBlockOpen(&SHARED_PROGRAM_GUI, nullptr, "RyxEditActionsTestBlock");
    ASSERT_NE(shared, nullptr);
    SessSetSharedBlock(session, shared);
    SetField("find abc");
    EditActionRun(session, EA_COMMAND_ENTER, 0);
    EXPECT_EQ(Trace(), "run find abc|");
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(PostedAction(), 0);
    EXPECT_STREQ(PcmdHistoryPrev(session), "find abc");
    // Detached before the release, so the session does not keep a pointer to a block that is gone.
    SessSetSharedBlock(session, nullptr);
    SharedBlockRelease(shared);
}

// With an empty field there is no command to run, so an edit action is posted to the client window
// instead. The right Ctrl setting decides which: 1 gives a new line, 0 gives Enter.
TEST_F(EditActionsTest, CommandEnterOnAnEmptyFieldPostsTheEnterKeyOfTheSetting)
{
    struct Case {
        int rightCtrl;
        int posted;
    } cases[] = {
        {1, EA_NEW_LINE},
        {0, EA_ENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rightCtrl);
        g_trace.clear();
        SessSetRightCtrl(session, c.rightCtrl);
        SetField("");
        EditActionRun(session, EA_COMMAND_ENTER, 0);
        EXPECT_EQ(Trace(), "");
        EXPECT_EQ(PostedAction(), c.posted);
        EXPECT_EQ(PostedAction(), 0) << "posted twice";
    }
}

TEST_F(EditActionsTest, CommandLineResetsAtOnceOnlyForTheFourExactTexts)
{
    struct Case {
        const char* text;
        const char* trace;
    } cases[] = {
        {"res", "run res|"},
        {"reset", "run reset|"},
        {"RES", "run RES|"},
        {"RESET", "run RESET|"},
        // Mixed case and anything else: the pending line commands first.
        {"Reset", "enter|run Reset|"},
        {"RESET ALL", "enter|run RESET ALL|"},
        {"FIND x", "enter|run FIND x|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_trace.clear();
        // The text travels as a pointer in lParam, so it must stay valid until the call returns.
        // An lParam of 0 is therefore a null text.
        EditActionRun(session, EA_COMMAND_LINE, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(Trace(), c.trace);
    }
    // A missing text runs nothing.
    g_trace.clear();
    EditActionRun(session, EA_COMMAND_LINE, 0);
    EXPECT_EQ(Trace(), "");
}

// The item number follows from the id: 241 to 252 are primary commands 1 to 12 (252 - 240 = 12),
// and 261 to 272 are line commands 1 to 12 (272 - 260 = 12). A line command is run with a colon in
// front, so "TS" becomes ":TS".
TEST_F(EditActionsTest, PopupItemsRunTheirSettingsWhenNotEmpty)
{
    VarSetValue(session, "ZEDIT.POP.PCMD.1", "SAVE");
    VarSetValue(session, "ZEDIT.POP.PCMD.12", "FIND 'a b'");
    VarSetValue(session, "ZEDIT.POP.LCMD.1", "D");
    VarSetValue(session, "ZEDIT.POP.LCMD.12", "TS");
    struct Case {
        int id;
        const char* trace;
    } cases[] = {
        {241, "run SAVE|"},
        {252, "run FIND 'a b'|"},
        {261, "run :D|"},
        {272, "run :TS|"},
        {242, ""}, // never set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_trace.clear();
        EditActionRun(session, c.id, 0);
        EXPECT_EQ(Trace(), c.trace);
    }
    // Emptied after the menu was built: the item does nothing.
    VarSetValue(session, "ZEDIT.POP.PCMD.1", "");
    VarSetValue(session, "ZEDIT.POP.LCMD.1", "");
    g_trace.clear();
    EditActionRun(session, 241, 0);
    EditActionRun(session, 261, 0);
    EXPECT_EQ(Trace(), "");
}

// The last number in the trace is the selection mode: 0 without Shift, 3 with Shift up to column
// 6, and 2 with Shift from column 7 on. Columns 6 and 7 are the two sides of that border.
TEST_F(EditActionsTest, CursorMovesTakeTheSelectionModeOfShiftAndTheCursorPane)
{
    struct Case {
        int id;
        bool shift;
        int column; // the prefix area is 6 columns wide
        const char* trace;
    } cases[] = {
        {EA_CURSOR_LEFT, true, 3, "move 3 3|"},
        {EA_CURSOR_LEFT, true, 6, "move 3 3|"},
        {EA_CURSOR_LEFT, true, 7, "move 3 2|"},
        {EA_CURSOR_LEFT, false, 3, "move 3 0|"},
        {EA_CURSOR_UP, true, 10, "move 1 2|"},
        {EA_CURSOR_DOWN, true, 1, "move 2 3|"},
        {EA_CURSOR_RIGHT, false, 10, "move 4 0|"},
        {EA_WORD_LEFT, true, 10, "move 7 2|"},
        {EA_WORD_RIGHT, true, 2, "move 8 3|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " col " + std::to_string(c.column));
        g_trace.clear();
        g_shift = c.shift;
        TaskSetCursorRow(task, 2);
        TaskSetCursorCol(task, c.column);
        EditActionRun(session, c.id, 0);
        EXPECT_EQ(Trace(), c.trace);
    }
}

TEST_F(EditActionsTest, ShiftWithTheRealCursorKeysSelectsWholeLinesFromThePrefixArea)
{
    // With no move hook the real cursor operation runs, so the selection and the new row can be
    // checked on the task itself.
    EditActionSetHooks({RecordRun, RecordEnter, ShiftState, nullptr});
    g_shift = true;
    TaskSetCursorRow(task, 2);
    TaskSetCursorCol(task, 3);
    EditActionRun(session, EA_CURSOR_DOWN, 0);
    ASSERT_TRUE(TaskHasSelection(task));
    // Column 3 lies in the prefix area, which gives kind 3, whole lines. The cursor goes from row
    // 2 to row 3.
    EXPECT_EQ(TaskSelKind(task), 3);
    EXPECT_EQ(TaskCursorRow(task), 3);
}

TEST_F(EditActionsTest, AfterAnActionTheFlaggedRowsAreRepaintedAndTheCaretPlaced)
{
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    // The counters are compared with their values here because opening the task may already have
    // raised them.
    int invalidations = fe.invalidations;
    int statusUpdates = fe.statusUpdates;
    EditActionRun(session, EA_BOTTOM, 0);
    EXPECT_EQ(fe.invalidations, invalidations + 1);
    EXPECT_EQ(TaskNeedsRepaint(task), 0);
    EXPECT_EQ(TaskCaretPending(task), 0);
    // Placing the caret brings the status line up to date.
    EXPECT_GT(fe.statusUpdates, statusUpdates);
    // Nothing flagged: nothing repainted.
    EditActionRun(session, EA_BOTTOM, 0);
    EXPECT_EQ(fe.invalidations, invalidations + 1);
}

// The mode rule on its own: column 6 still belongs to the prefix area and column 7 is the first of
// the data. A null task gives 0 even with Shift down.
TEST_F(EditActionsTest, SelectModeRule)
{
    TaskSetCursorCol(task, 6);
    EXPECT_EQ(EditActionSelectMode(false, task), 0);
    EXPECT_EQ(EditActionSelectMode(true, task), 3);
    TaskSetCursorCol(task, 7);
    EXPECT_EQ(EditActionSelectMode(true, task), 2);
    EXPECT_EQ(EditActionSelectMode(true, nullptr), 0);
}

} // namespace
