// The edit actions of ryxgui and the user items of the edit popup menu.
#include "edit_actions.h"

#include <cstdio>
#include <cstring>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/enter.h"
#include "edit/scrolling.h"
#include "edit/typing.h"
#include "gui_front_end.h"
#include "shell/edit_popup_items.h"
#include "shell/shared_block.h"

namespace {

// --- The built-in hooks ----------------------------------------------------------

void RunEditCommand(Session* session, const char* text)
{
    EditCommandRun(session, text);
}

bool ShiftKeyDown()
{
    // The high bit says the key is down; the low bit is only the toggle state, so it is masked
    // out.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

struct CursorRow {
    int id;
    void (*move)(EditTask* task, int mode);
};

constexpr CursorRow kCursorRows[] = {
    {EA_CURSOR_UP, CursorUp},          {EA_CURSOR_DOWN, CursorDown},   {EA_CURSOR_LEFT, CursorLeft},
    {EA_CURSOR_RIGHT, CursorRight},    {EA_WORD_LEFT, CursorWordLeft}, {EA_WORD_RIGHT, CursorWordRight},
};

// An id that is not in kCursorRows moves nothing. RunAction asks IsCursorMove first, which
// searches the same table, so a new cursor action needs only a new row.
void MoveCursor(EditTask* task, int id, int mode)
{
    for (const CursorRow& row : kCursorRows)
        if (row.id == id)
            row.move(task, mode);
}

constexpr EditActionHooks kBuiltInHooks = {RunEditCommand, EditEnterProcess, ShiftKeyDown, MoveCursor};
// Shared by all sessions. No entry is ever null, because EditActionSetHooks puts the built-in
// function in place of a null one; the callers rely on this and call without a check.
EditActionHooks g_hooks = kBuiltInHooks;

// --- The tables ----------------------------------------------------------------------

// The editing keys that need neither a mode nor a command.
struct KeyRow {
    int id;
    void (*run)(EditTask* task);
};

// CursorFirstDataLine (Ctrl+Down) puts the cursor on the data line of the
// lowest filled row.
constexpr KeyRow kKeyRows[] = {
    {EA_CURSOR_TOP_ROW, CursorTopRow}, {EA_CURSOR_FIRST_DATA_LINE, CursorFirstDataLine},
    {EA_BACKSPACE, EditBackspace},     {EA_BACK_TAB, EditBackTab},
    {EA_DELETE_TO_END, EditDeleteToEnd}, {EA_NEW_LINE, EditNewLine},
    {EA_DELETE_CHAR, EditDeleteChar},  {EA_END_OF_TEXT, EditEnd},
    {EA_ENTER, EditEnterKey},          {EA_TAB, EditTab},
};

// The actions that are one fixed primary command.
struct CommandRow {
    int id;
    const char* text;
};

// Searched only after kCursorRows and kKeyRows, so an id that also stands in one of those would
// never reach its command here.
constexpr CommandRow kCommandRows[] = {
    {EA_BOTTOM, "BOTTOM"},
    {EA_CANCEL, "CANCEL"},
    {EA_CHANGE, "CHANGE"},
    {EA_COLSPASTE, "COLSPASTE"},
    {EA_USERCMD_COMPILE, "USERCMD COMPILE"},
    {EA_COPY, "COPY"},
    {EA_CUT, "CUT"},
    {EA_DBLCLICK, "DBLCLICK"},
    {EA_DELETE, "DELETE"},
    {EA_END, "END"},
    {EA_EXCLUDE, "EXCLUDE"},
    {EA_EXPORT, "EXPORT"},
    {EA_OPEN, "OPEN"},
    {EA_FIND, "FIND"},
    {EA_HELP, "HELP"},
    {EA_IMPORT, "IMPORT"},
    {EA_LOCATE, "LOCATE"},
    {EA_MATCH, "MATCH"},
    {EA_NEW, "NEW"},
    {EA_PASTE, "PASTE"},
    {EA_PRIMOPT, "PRIMOPT"},
    {EA_PRINT, "PRINT"},
    {EA_RCHANGE, "RCHANGE"},
    {EA_REPEAT, "REPEAT"},
    {EA_RESET, "RESET"},
    {EA_RFIND, "RFIND"},
    {EA_USERCMD_RUN, "USERCMD RUN"},
    {EA_SAVE, "SAVE"},
    {EA_SAVEAS, "SAVEAS"},
    {EA_SELECT_ALL, "SELECT ALL"},
    {EA_SELECT_EOL, "SELECT EOL"},
    {EA_SLOPTIONS, "SLOPTIONS"},
    {EA_SPLIT, "SPLIT"},
    {EA_TOP, "TOP"},
    {EA_UNDO, "UNDO"},
    {EA_VARS, "VARS"},
};

// The texts that reset at once, without running the pending line commands
// first: exactly these four, in exactly this case.
constexpr const char* kResetTexts[] = {"res", "reset", "RES", "RESET"};

// The whole text must match: "Reset" or "RESET ALL" is not found here, and CommandLine then runs
// the pending line commands before it.
bool IsResetText(const char* text)
{
    for (const char* reset : kResetTexts)
        if (strcmp(text, reset) == 0)
            return true;
    return false;
}

HWND CommandFieldOf(Session* session)
{
    return GuiHwnd(SessCommandField(session));
}

// The text of the primary-command field (at most 256 characters).
void CommandFieldRead(Session* session, char* out, int outSize)
{
    // Emptied first, so a session without a command field reads the same as one whose field is
    // blank.
    out[0] = '\0';
    if (HWND field = CommandFieldOf(session))
        GetWindowTextA(field, out, outSize);
}

void CommandFieldEmpty(Session* session)
{
    if (HWND field = CommandFieldOf(session))
        SetWindowTextA(field, "");
}

void Run(Session* session, const char* text)
{
    g_hooks.runCommand(session, text);
}

// UP and DOWN: one line for a scroll-bar step, else the amount typed into
// the command field goes with the scroll and leaves the field.
void ScrollVertical(Session* session, const char* word, LPARAM lParam)
{
    // The wheel posts its steps with lParam 1, so two notches up arrive as two actions that each
    // run "UP 1". Such a step leaves the command field alone, even when an amount is typed there.
    if (lParam != 0) {
        char text[16];
        snprintf(text, sizeof text, "%s 1", word);
        Run(session, text);
        return;
    }
    char field[EDIT_ACTION_FIELD_MAX + 1];
    CommandFieldRead(session, field, sizeof field);
    if (field[0] == '\0') {
        Run(session, word);
        return;
    }
    // With "5" in the field, EA_DOWN runs "DOWN 5". The field is emptied before the command runs,
    // so text that the command itself puts there is kept.
    CommandFieldEmpty(session);
    // The 16 extra bytes hold the word, the blank and the closing null, so even a full field is
    // not cut.
    char text[EDIT_ACTION_FIELD_MAX + 16];
    snprintf(text, sizeof text, "%s %s", word, field);
    Run(session, text);
}

// Enter of the command field: a typed command joins the retrieve ring and
// runs; an empty field acts as the Enter key of the edit area.
void CommandEnter(Session* session)
{
    char field[EDIT_ACTION_FIELD_MAX + 1];
    CommandFieldRead(session, field, sizeof field);
    if (field[0] != '\0') {
        PcmdHistoryAdd(session, field);
        Run(session, field);
        CommandFieldEmpty(session);
        return;
    }
    // With the right Ctrl setting on, an empty field acts as a new line instead of Enter. The
    // action is posted rather than run here, so it is handled only after the current action and
    // its EditActionAfter are done.
    WPARAM action = SessRightCtrl(session) ? EA_NEW_LINE : EA_ENTER;
    if (HWND client = GuiHwnd(SessClientWindow(session)))
        PostMessageA(client, WM_COMMAND, action, 0);
}

// Pending line commands run before the primary command, which therefore works on the text they
// leave behind. An empty text still goes this way: the line commands run, then an empty command.
void CommandLine(Session* session, EditTask* task, const char* text)
{
    if (text == nullptr)
        return;
    // Copied: the line commands may change what the pointer shows.
    char line[EDIT_CMD_LINE_MAX + 1];
    TextCopyBounded(line, sizeof line, text);
    if (!IsResetText(line))
        g_hooks.enterProcess(task);
    Run(session, line);
}

bool RunKey(EditTask* task, int id)
{
    for (const KeyRow& row : kKeyRows) {
        if (row.id == id) {
            row.run(task);
            return true;
        }
    }
    return false;
}

bool RunFixedCommand(Session* session, int id)
{
    for (const CommandRow& row : kCommandRows) {
        if (row.id == id) {
            Run(session, row.text);
            return true;
        }
    }
    return false;
}

bool IsCursorMove(int id)
{
    for (const CursorRow& row : kCursorRows)
        if (row.id == id)
            return true;
    return false;
}

// The tables are tried first, then the actions that need lParam or the command field, and last the
// two popup ranges. An id that matches none of them does nothing.
void RunAction(Session* session, EditTask* task, int id, LPARAM lParam)
{
    if (IsCursorMove(id)) {
        // Shift is read at the moment the action runs, not when it was posted, and the mode is
        // worked out from the cursor column before the move.
        g_hooks.cursorMove(task, id, EditActionSelectMode(g_hooks.shiftDown(), task));
        return;
    }
    if (RunKey(task, id) || RunFixedCommand(session, id))
        return;
    switch (id) {
    case EA_DOWN:
        ScrollVertical(session, "DOWN", lParam);
        return;
    case EA_UP:
        ScrollVertical(session, "UP", lParam);
        return;
    case EA_LEFT:
        // Unlike UP and DOWN, the sideways scrolls do not take an amount from the command field; a
        // nonzero lParam only selects the one-column form.
        Run(session, lParam != 0 ? "LEFT 1" : "LEFT");
        return;
    case EA_RIGHT:
        Run(session, lParam != 0 ? "RIGHT 1" : "RIGHT");
        return;
    case EA_COMMAND_ENTER:
        CommandEnter(session);
        return;
    case EA_COMMAND_LINE:
        // Here lParam is a pointer. CommandFieldRun passes a buffer on its own stack, so this
        // action must be called directly; posted, it would be read after the buffer is gone.
        CommandLine(session, task, reinterpret_cast<const char*>(lParam));
        return;
    default:
        break;
    }
    // The base is taken off to get the item number, so base + 3 runs item 3. The range test here
    // is what keeps n within the menu's items.
    if (id >= EA_POPUP_PCMD_FIRST && id <= EA_POPUP_PCMD_LAST)
        EditPopupPcmdRun(session, id - EA_POPUP_PCMD_BASE);
    else if (id >= EA_POPUP_LCMD_FIRST && id <= EA_POPUP_LCMD_LAST)
        EditPopupLcmdRun(session, id - EA_POPUP_LCMD_BASE);
}

} // namespace

int EditActionSelectMode(bool shiftDown, const EditTask* task)
{
    if (!shiftDown || task == nullptr)
        return 0;
    // The column just at the prefix width still counts as prefix: with a width of 6, Shift gives 3
    // at column 6 and 2 at column 7. Without Shift the mode is 0.
    return TaskCursorCol(task) > TaskPrefixWidth(task) ? 2 : 3;
}

// Carries out what an action only asked for through the task's repaint and caret flags. Both flags
// are cleared here, so a second call without a new request does nothing. Code that changes the
// task outside EditActionRun has to call it itself, as the command field does after running
// pending line commands.
void EditActionAfter(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    if (TaskNeedsRepaint(task)) {
        TaskInvalidateRows(task, 1, SessRows(session), 1);
        TaskSetRepaint(task, 0);
    }
    if (!TaskCaretPending(task))
        return;
    // Cleared before CaretUpdate, so a request raised during that call stays set for the next
    // time.
    TaskSetCaretPending(task, 0);
    CaretPlace place = CaretUpdate(session);
    // Fetched again so that no task pointer from before CaretUpdate is used. The scroll positions
    // are read after it too, and so show any scrolling it did.
    task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    if (HWND bar = GuiHwnd(SessVScrollBar(session)))
        SetScrollPos(bar, SB_CTL, task->vScrollPos, TRUE);
    if (HWND bar = GuiHwnd(SessHScrollBar(session)))
        SetScrollPos(bar, SB_CTL, task->hScrollPos, TRUE);
    // The caret belongs to the edit area while it has the focus; elsewhere
    // there is none to move.
    HWND edit = GuiHwnd(SessEditWindow(session));
    if (place.shown && edit != nullptr && GetFocus() == edit)
        SetCaretPos(place.x, place.y);
}

// The result is 0 whether or not something ran. EditActionAfter gets the session and not the task,
// because an action such as END may leave another task current, or none.
int EditActionRun(Session* session, int id, LPARAM lParam)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return 0;
    RunAction(session, task, id, lParam);
    EditActionAfter(session);
    return 0;
}

void EditPopupPcmdRun(Session* session, int n)
{
    if (session == nullptr)
        return;
    char value[EDIT_CMD_LINE_MAX + 1];
    // Copied within the same statement, while the returned string still exists; a pointer kept
    // from c_str() could dangle afterwards. An item without text runs nothing. Unlike CommandLine,
    // this does not run the pending line commands first.
    TextCopyBounded(value, sizeof value, EditPopupCommandText(session, EDIT_POPUP_PRIMARY, n).c_str());
    if (value[0] != '\0')
        Run(session, value);
}

void EditPopupLcmdRun(Session* session, int n)
{
    if (session == nullptr)
        return;
    char text[EDIT_CMD_LINE_MAX + 2];
    TextCopyBounded(text, sizeof text, EditPopupCommandText(session, EDIT_POPUP_LINE, n).c_str());
    if (text[0] != '\0')
        Run(session, text);
}

// A null member selects the built-in function, not the one installed before: setting only
// runCommand puts the other three back to built-in. The returned set is complete, so passing it in
// again restores the earlier state exactly.
EditActionHooks EditActionSetHooks(const EditActionHooks& hooks)
{
    EditActionHooks previous = g_hooks;
    g_hooks.runCommand = hooks.runCommand != nullptr ? hooks.runCommand : kBuiltInHooks.runCommand;
    g_hooks.enterProcess = hooks.enterProcess != nullptr ? hooks.enterProcess : kBuiltInHooks.enterProcess;
    g_hooks.shiftDown = hooks.shiftDown != nullptr ? hooks.shiftDown : kBuiltInHooks.shiftDown;
    g_hooks.cursorMove = hooks.cursorMove != nullptr ? hooks.cursorMove : kBuiltInHooks.cursorMove;
    return previous;
}
