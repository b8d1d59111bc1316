// The primary command field and the END button: their subclass procedures,
// the running of the field's text and the right Ctrl key.
#include "command_field.h"

#include <cstring>

#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/cursor.h"
#include "edit/enter.h"
#include "edit_actions.h"
#include "global_cmd.h"
#include "gui/frame/edit_caret.h"
#include "gui/frame/function_key_run.h"
#include "gui_front_end.h"
#include "shell/shared_block.h"

namespace {

constexpr const char* kOvertypeRefused = "Overtype mode not supported in Primary Command Field.";
constexpr int kWheelNotch = 120;

// Right Ctrl went down in the field with ZRIGHTCTRL on and no key followed.
bool g_fieldRightCtrlPending = false;

EditActionFn g_actionSink = nullptr;

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// The procedure a control had before it was subclassed: the one kept in the
// session, else its class's own (a control subclassed once has that one).
WNDPROC PreviousProc(HWND window, void* kept)
{
    if (kept != nullptr)
        return reinterpret_cast<WNDPROC>(kept);
    auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC));
    if (classProc == PcmdFieldProc || classProc == EndButtonProc)
        return nullptr;
    return classProc;
}

LRESULT PassOn(HWND window, void* kept, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = PreviousProc(window, kept);
    if (previous == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

HWND EditWindowOf(const Session* session) { return GuiHwnd(SessEditWindow(session)); }

// The number of rows that show a line: the filled slots of the frame.
int RowsShown(const EditTask* task)
{
    int rows = 0;
    while (rows < TASK_FRAME_SLOTS && TaskFrameLine(task, rows + 1) != nullptr)
        rows++;
    return rows;
}

// The cursor goes into the edit area at a row and column; the edit area
// takes the focus (its focus handler places the caret).
void CursorToEditArea(Session* session, EditTask* task, int row, int column, bool setFocusArea)
{
    if (task != nullptr) {
        TaskSetCursorRow(task, row);
        TaskSetCursorCol(task, column);
        if (setFocusArea)
            task->focusPane = FOCUS_EDIT;
    }
    if (HWND edit = EditWindowOf(session))
        SetFocus(edit);
}

// The pending prefix-area line commands of the current task, and the
// repaint and caret they ask for.
void PendingLineCommandsRun(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    EditEnterProcess(task);
    EditActionAfter(session);
}

// Enter, Ctrl+Enter or the right Ctrl key: a field with text runs it; an
// empty one runs the pending line commands, after moving the cursor to the
// first data row when the focus is to go there.
void FieldEnter(Session* session, bool toEditArea)
{
    char text[PCMD_FIELD_TEXT_MAX + 1];
    CommandFieldText(session, text, sizeof text);
    if (text[0] != '\0') {
        CommandFieldRun(session, text);
        return;
    }
    if (toEditArea)
        CursorToEditArea(session, SessCurrentTask(session), 1, 1, true);
    PendingLineCommandsRun(session);
}

void PostAction(HWND window, int id, LPARAM lParam)
{
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), lParam);
}

// WM_KEYDOWN in the field (the right Ctrl key is handled before).
LRESULT FieldKeyDown(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    EditTask* task = SessCurrentTask(session);
    const UINT vk = static_cast<UINT>(wParam);
    const bool ctrl = KeyHeld(VK_CONTROL);
    switch (vk) {
    case VK_RETURN:
        if (ctrl) {
            FieldEnter(session, false);
        } else if (SessRightCtrl(session)) {
            // The right Ctrl key runs the field; Enter only moves to the data.
            CursorToEditArea(session, task, 1, 1, true);
            if (task != nullptr)
                TaskSetCaretPending(task, 1);
        } else {
            FieldEnter(session, true);
        }
        return 0;
    case VK_TAB:
        if (KeyHeld(VK_SHIFT))
            CursorToEditArea(session, task, task != nullptr ? RowsShown(task) : 0, 1, false);
        else
            CursorToEditArea(session, task, 1, 1, true);
        return 0;
    case VK_DOWN:
        CursorToEditArea(session, task, 1, 10, false);
        return 0;
    case VK_UP:
        CursorToEditArea(session, task, task != nullptr ? RowsShown(task) : 0, 10, false);
        return 0;
    case VK_PRIOR:
        if (ctrl)
            EditActionDispatch(session, EA_TOP, 0);
        else
            PostAction(window, EA_UP, 0);
        return 0;
    case VK_NEXT:
        if (ctrl)
            EditActionDispatch(session, EA_BOTTOM, 0);
        else
            PostAction(window, EA_DOWN, 0);
        return 0;
    case VK_INSERT:
        MsgOut(session, kOvertypeRefused, 1, BEEP_EXCLAMATION);
        return 0;
    default:
        break;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        PfKeyPressed(window, vk);
        return 0;
    }
    return PassOn(window, SessCmdFieldProc(session), WM_KEYDOWN, wParam, lParam);
}

// WM_CHAR in the field.
LRESULT FieldChar(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    void* previous = SessCmdFieldProc(session);
    const unsigned code = static_cast<unsigned>(wParam);
    if (code == 0 || code == 10 || code == 13 || code == 27 || (code >= 28 && code <= 31))
        return 0;
    if (code == 8 || code == 9)
        return PassOn(window, previous, WM_CHAR, wParam, lParam);
    if (code == 3 || code == 22 || code == 24) {
        // Copy, paste and cut act on the task's marked text when there is
        // one, else on the field's own.
        EditTask* task = SessCurrentTask(session);
        if (task == nullptr || !TaskHasSelection(task))
            return PassOn(window, previous, WM_CHAR, wParam, lParam);
        CommandFieldCtrlKey(session, static_cast<int>(code));
        return 0;
    }
    if (code >= 1 && code <= 26) {
        CommandFieldCtrlKey(session, static_cast<int>(code));
        return 0;
    }
    if (code >= 128 && code <= 255 && SessXlateInput(session)) {
        char in = static_cast<char>(code);
        char out = in;
        XlateIsoToPc(session, &in, &out, 1);
        wParam = static_cast<unsigned char>(out);
    }
    return PassOn(window, previous, WM_CHAR, wParam, lParam);
}

} // namespace

void WheelScrollPost(HWND window, WPARAM wParam)
{
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelNotch;
    const int id = notches > 0 ? EA_UP : EA_DOWN;
    for (int i = notches > 0 ? notches : -notches; i > 0; i--)
        PostAction(window, id, 1);
}

// --- Edit actions --------------------------------------------------------------

EditActionFn EditActionSinkSet(EditActionFn sink)
{
    EditActionFn previous = g_actionSink != nullptr ? g_actionSink : EditActionRun;
    g_actionSink = sink;
    return previous;
}

int EditActionDispatch(Session* session, int id, LPARAM lParam)
{
    EditActionFn sink = g_actionSink != nullptr ? g_actionSink : EditActionRun;
    return sink(session, id, lParam);
}

// --- The field's text ------------------------------------------------------------

void CommandFieldText(Session* session, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return;
    out[0] = '\0';
    HWND field = session != nullptr ? GuiHwnd(SessCommandField(session)) : nullptr;
    if (field == nullptr || !IsWindow(field))
        return;
    char text[PCMD_FIELD_TEXT_MAX + 1];
    if (GetWindowTextA(field, text, sizeof text) <= 0)
        text[0] = '\0';
    TextCopyBounded(out, static_cast<size_t>(outSize), text);
}

void CommandFieldSetText(Session* session, const char* text)
{
    HWND field = session != nullptr ? GuiHwnd(SessCommandField(session)) : nullptr;
    if (field != nullptr && IsWindow(field))
        SetWindowTextA(field, text != nullptr ? text : "");
}

void CommandFieldRun(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return;
    // An owned copy: the field is emptied below and the caller's text may
    // be the field's.
    char command[PCMD_FIELD_TEXT_MAX + 1];
    if (text[0] == '&') {
        TextCopyBounded(command, sizeof command, text + 1);
    } else {
        TextCopyBounded(command, sizeof command, text);
        CommandFieldSetText(session, "");
    }
    PcmdHistoryAdd(session, command);
    EditActionDispatch(session, EA_COMMAND_LINE, reinterpret_cast<LPARAM>(command));
}

void CommandFieldCtrlKey(Session* session, int n)
{
    char field[PCMD_FIELD_TEXT_MAX + 1];
    CommandFieldText(session, field, sizeof field);
    char before[PCMD_FIELD_TEXT_MAX + 1];
    TextCopyBounded(before, sizeof before, field);
    EditCtrlKey(session, n, field, sizeof field);
    if (strcmp(before, field) == 0)
        return;
    // The mapping's command has run: text it put into the field itself
    // (RETRIEVE) stays; only a field still showing the taken text is emptied.
    char now[PCMD_FIELD_TEXT_MAX + 1];
    CommandFieldText(session, now, sizeof now);
    if (strcmp(now, before) == 0)
        CommandFieldSetText(session, field);
}

// --- The window procedures ----------------------------------------------------------

LRESULT CALLBACK PcmdFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    if (session == nullptr)
        return PassOn(window, nullptr, message, wParam, lParam);
    void* previous = SessCmdFieldProc(session);
    EditTask* task = SessCurrentTask(session);
    if (FunctionKeySysMessage(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_SETFOCUS:
        if (task != nullptr) {
            TaskSetCursorCol(task, 0);
            TaskSetCursorRow(task, 0);
            task->focusPane = FOCUS_COMMAND;
            EditCaretPlace(session);
        }
        break;
    case WM_KEYDOWN:
        if (KeyIsRightCtrl(window, static_cast<UINT>(wParam), lParam)) {
            if (!SessRightCtrl(session))
                break;
            g_fieldRightCtrlPending = true;
            return 0;
        }
        g_fieldRightCtrlPending = false;
        return FieldKeyDown(window, session, wParam, lParam);
    case WM_KEYUP:
        if (KeyIsRightCtrl(window, static_cast<UINT>(wParam), lParam) && SessRightCtrl(session) &&
            g_fieldRightCtrlPending) {
            g_fieldRightCtrlPending = false;
            FieldEnter(session, false);
            return 0;
        }
        break;
    case WM_CHAR:
        return FieldChar(window, session, wParam, lParam);
    case WM_COMMAND:
        return EditActionDispatch(session, static_cast<int>(LOWORD(wParam)), lParam);
    case WM_LBUTTONUP:
        // A drag that began in the edit area may end over the field.
        if (task != nullptr)
            task->mouseSelecting = 0;
        break;
    case WM_MOUSEWHEEL:
        if (task == nullptr)
            break;
        WheelScrollPost(window, wParam);
        return 0;
    default:
        break;
    }
    return PassOn(window, previous, message, wParam, lParam);
}

LRESULT CALLBACK EndButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    void* previous = session != nullptr ? SessCmdButtonProc(session) : nullptr;
    if (message == WM_LBUTTONDOWN && session != nullptr && SessCurrentTask(session) != nullptr) {
        // The command runs from the executor's queue after the click.
        CmdPost(session, "END");
        return 0;
    }
    return PassOn(window, previous, message, wParam, lParam);
}
