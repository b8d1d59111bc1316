// The edit area's window procedure: scroll bars, mouse, keys, typed
// characters, focus and painting of the current task's rows.
#include "edit_area.h"

#include <cstring>

#include "client_window.h"
#include "command_field.h"
#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/cursor.h"
#include "edit/enter.h"
#include "edit/locate.h"
#include "edit/scrolling.h"
#include "edit/selection.h"
#include "edit/typing.h"
#include "macro/macro_run.h"
#include "edit_actions.h"
#include "edit_font.h"
#include "edit_paint.h"
#include "gui/frame/function_key_run.h"
#include "gui_front_end.h"

namespace {

// Right Ctrl went down in the edit area with ZRIGHTCTRL on and no key followed.
bool g_editRightCtrlPending = false;

// The edit action that runs nothing: the repaint and caret requests are served.
constexpr int kActionNone = 0;

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

void PostAction(HWND window, int id, LPARAM lParam)
{
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), lParam);
}

// Serves the repaint and caret requests through the edit action that runs nothing.
void RefreshNow(HWND window) { SendMessageA(window, WM_COMMAND, kActionNone, 0); }

int RowsOf(const Session* session) { return SessRows(session) > 0 ? SessRows(session) : TASK_FRAME_SLOTS; }

void InvalidateAllRows(Session* session, EditTask* task) { TaskInvalidateRows(task, 1, RowsOf(session), 1); }

// A step that asked for a repaint (the selection grew or shrank, a typed
// character moved the text) has its rows drawn at the next paint, not at
// whatever repaints the area later.
void RepaintRequestServe(Session* session, EditTask* task)
{
    if (!TaskNeedsRepaint(task))
        return;
    TaskSetRepaint(task, 0);
    InvalidateAllRows(session, task);
}

// --- Scroll bars ----------------------------------------------------------------

struct ScrollRow {
    int code;
    int id;
    LPARAM amount; // 1: one line or column; 0: by the amount of the field or the setting
};

constexpr ScrollRow kVerticalScroll[] = {
    {SB_LINEUP, EA_UP, 1},
    {SB_LINEDOWN, EA_DOWN, 1},
    {SB_PAGEUP, EA_UP, 0},
    {SB_PAGEDOWN, EA_DOWN, 0},
};
constexpr ScrollRow kHorizontalScroll[] = {
    {SB_LINELEFT, EA_LEFT, 1},
    {SB_LINERIGHT, EA_RIGHT, 1},
    {SB_PAGELEFT, EA_LEFT, 0},
    {SB_PAGERIGHT, EA_RIGHT, 0},
};

template <size_t N>
bool ScrollActionPost(HWND window, const ScrollRow (&rows)[N], int code)
{
    for (const ScrollRow& row : rows) {
        if (row.code == code) {
            PostAction(window, row.id, row.amount);
            return true;
        }
    }
    return false;
}

void OnVScroll(HWND window, EditTask* task, WPARAM wParam)
{
    const int code = LOWORD(wParam);
    if (ScrollActionPost(window, kVerticalScroll, code) || code != SB_THUMBTRACK || task == nullptr)
        return;
    const int position = HIWORD(wParam);
    if (position == task->vScrollPos)
        return;
    task->vScrollPos = position;
    GotoVisibleLine(task, TaskLineAtPercent(task, position));
    RefreshNow(window);
}

// The cursor column after the first shown column moved from oldLeft to
// newLeft: on the same data column when it was in the data and stays
// within the visible columns, else on the first data column; a cursor in
// the prefix area goes to column 1.
int32_t CursorColumnAfterShift(int32_t column, int32_t prefixWidth, int32_t oldLeft, int32_t newLeft, int32_t cols)
{
    if (column <= prefixWidth)
        return 1;
    const int32_t kept = column - newLeft + oldLeft;
    if (kept > prefixWidth && kept <= cols)
        return kept;
    return prefixWidth + 1;
}

void OnHScroll(HWND window, Session* session, EditTask* task, WPARAM wParam)
{
    const int code = LOWORD(wParam);
    if (ScrollActionPost(window, kHorizontalScroll, code) || code != SB_THUMBTRACK || task == nullptr)
        return;
    const int position = HIWORD(wParam);
    if (position == task->hScrollPos)
        return;
    task->hScrollPos = position;
    int32_t column = TaskColumnAtPercent(task, position);
    if (column > 0)
        column--;
    const int32_t oldLeft = TaskLeftColumn(task);
    if (column == oldLeft)
        return;
    TaskSetLeftColumn(task, column);
    task->focusPane = FOCUS_EDIT;
    SetFocus(window);
    TaskSetCursorCol(task, CursorColumnAfterShift(TaskCursorCol(task), TaskPrefixWidth(task), oldLeft, column,
                                                  SessCols(session)));
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    RefreshNow(window);
}

// --- Mouse ------------------------------------------------------------------------

// The window services of the drag scrolling. The repeated step is posted,
// not sent, so a long drag at an edge runs from the message loop instead of
// nesting one step inside the other.
bool CtrlHeldNow() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }
void RepaintNow(WindowHandle window) { UpdateWindow(GuiHwnd(window)); }
bool MouseInputWaiting(WindowHandle window)
{
    MSG msg;
    return PeekMessageA(&msg, GuiHwnd(window), WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD) != FALSE;
}
void PostMouseMove(WindowHandle window, int x, int y)
{
    PostMessageA(GuiHwnd(window), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

void MouseDrag(HWND window, EditTask* task, int x, int y)
{
    static bool hooksInstalled = false;
    if (!hooksInstalled) {
        EditSetMouseScrollHooks({CtrlHeldNow, RepaintNow, MouseInputWaiting, PostMouseMove});
        hooksInstalled = true;
    }
    MouseAutoScroll(GuiWindowHandle(window), task, x, y);
}

int MouseX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

bool CursorInData(const EditTask* task)
{
    return TaskCursorRow(task) >= 1 && TaskCursorCol(task) > TaskPrefixWidth(task);
}

bool OnLButtonDown(HWND window, Session* session, EditTask* task, WPARAM wParam, LPARAM lParam)
{
    const int x = MouseX(lParam);
    const int y = MouseY(lParam);
    if (task == nullptr || !EditHitTest(task, y))
        return false;
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    if (!TaskHexMode(task)) {
        const bool extend = (wParam & MK_SHIFT) != 0 && CursorInData(task);
        if (extend) {
            MouseDrag(window, task, x, y);
        } else {
            SelectionReset(task);
            InvalidateAllRows(session, task);
        }
    }
    task->mouseSelecting = 1;
    task->mouseX = x;
    task->mouseY = y;
    CursorFromPoint(session, task, x, y);
    RepaintRequestServe(session, task);
    EditCaretPlace(session);
    SetFocus(window);
    return true;
}

void OnLButtonUp(EditTask* task, LPARAM lParam)
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (task == nullptr || !task->mouseSelecting)
        return;
    task->mouseSelecting = 0;
    if (EditHitTest(task, MouseY(lParam))) {
        task->mouseX = MouseX(lParam);
        task->mouseY = MouseY(lParam);
    }
}

// With ZDBLCLICKMACRO TRUE a double-click runs the macro DBLCLICK; when no
// such macro is there, it selects the word as it does with FALSE instead of
// ending in a message that the macro cannot be read.
void OnDoubleClick(Session* session, EditTask* task)
{
    if (strcmp(VarGetValue(session, "ZDBLCLICKMACRO"), "TRUE") == 0 && MacroSourceExists(session, "DBLCLICK")) {
        EditActionDispatch(session, EA_DBLCLICK, 0);
        return;
    }
    if (TaskHexMode(task))
        return;
    SelectWordAtCursor(task);
    EditActionAfter(session);
}

void OnRButtonDown(HWND window, Session* session, EditTask* task, LPARAM lParam)
{
    POINT point = {MouseX(lParam), MouseY(lParam)};
    if (!TaskHasSelection(task)) {
        CursorFromPoint(session, task, point.x, point.y);
        EditCaretPlace(session);
    }
    HMENU menu = GuiHmenu(SessPopupMenu(session));
    if (menu == nullptr)
        return;
    ClientToScreen(window, &point);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr);
}

// --- Keys and characters -----------------------------------------------------------------

// A key's action: plain, with Ctrl, with Shift (0: as plain).
struct KeyRow {
    UINT vk;
    int plain;
    int ctrl;
    int shift;
};

// Up and Down with Ctrl and Shift both held move (and extend) by one row:
// the Ctrl form is taken without Shift only.
constexpr KeyRow kKeyActions[] = {
    {VK_BACK, EA_BACKSPACE, 0, 0},
    {VK_TAB, EA_TAB, 0, EA_BACK_TAB},
    {VK_END, EA_END_OF_TEXT, 0, EA_SELECT_EOL},
    {VK_LEFT, EA_CURSOR_LEFT, EA_WORD_LEFT, 0},
    {VK_RIGHT, EA_CURSOR_RIGHT, EA_WORD_RIGHT, 0},
    {VK_UP, EA_CURSOR_UP, EA_CURSOR_TOP_ROW, 0},
    {VK_DOWN, EA_CURSOR_DOWN, EA_CURSOR_LAST_DATA_ROW, 0},
    {VK_DELETE, EA_DELETE_CHAR, EA_DELETE_TO_END, 0},
    {VK_PRIOR, EA_UP, 0, 0},
    {VK_NEXT, EA_DOWN, 0, 0},
};

int KeyAction(const KeyRow& row, bool ctrl, bool shift)
{
    const bool upDown = row.vk == VK_UP || row.vk == VK_DOWN;
    if (ctrl && row.ctrl != 0 && !(upDown && shift))
        return row.ctrl;
    if (shift && row.shift != 0)
        return row.shift;
    return row.plain;
}

// Enter and the right Ctrl key with text in the command field run it; an
// empty field leaves the work to the caller.
bool FieldRunIfText(Session* session)
{
    char text[PCMD_FIELD_TEXT_MAX + 1];
    CommandFieldText(session, text, sizeof text);
    if (text[0] == '\0')
        return false;
    CommandFieldRun(session, text);
    return true;
}

void OnEnter(HWND window, Session* session, EditTask* task, bool ctrl)
{
    if (ctrl) {
        if (!FieldRunIfText(session) && task != nullptr) {
            EditEnterProcess(task);
            EditActionAfter(session);
        }
        return;
    }
    if (!SessRightCtrl(session) && FieldRunIfText(session))
        return;
    PostAction(window, EA_ENTER, 0);
}

void InsertToggle(HWND window, Session* session)
{
    CaretRemove(window);
    const int insert = SessInsertMode(session) ? 0 : 1;
    SessSetInsertMode(session, insert);
    VarSetValue(session, "ZINSERT", insert ? "TRUE" : "FALSE");
    CaretShapeSet(window, session);
    // A caret made anew starts at the top-left corner: put it back at the cursor.
    EditCaretPlace(session);
    // The status pane says OVR in overtype mode: it is laid out for the
    // word and written again.
    SessLayout(session);
    StatusLineUpdate(session);
}

// Home: the data line and data column under the cursor are remembered for
// the return from the command field, which then takes the focus.
void HomeKey(Session* session, EditTask* task)
{
    if (task != nullptr) {
        const LineRecord* line = TaskFrameLine(task, TaskCursorRow(task));
        task->rememberedLine = 0;
        task->rememberedColumn = 0;
        if (LineIsData(line)) {
            task->rememberedLine = LineGetNumber(line);
            if (CursorInData(task))
                task->rememberedColumn = TaskCursorCol(task) + TaskLeftColumn(task) - TaskPrefixWidth(task);
        }
    }
    if (HWND field = GuiHwnd(SessCommandField(session)))
        SetFocus(field);
}

// Shift+Home opens the popup menu at the cursor, as a right click there would.
void PopupAtCursor(HWND window, Session* session, const EditTask* task)
{
    const int cw = SessCharWidth(session);
    const int ch = SessCharHeight(session);
    int x = TaskCursorCol(task) * cw;
    int y = TaskCursorRow(task) * ch;
    if (x != 0)
        x -= cw / 2;
    if (y != 0)
        y -= ch / 2;
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
}

void OnKeyDown(HWND window, Session* session, EditTask* task, WPARAM wParam, LPARAM lParam)
{
    const UINT vk = static_cast<UINT>(wParam);
    if (KeyIsRightCtrl(window, vk, lParam)) {
        if (SessRightCtrl(session))
            g_editRightCtrlPending = true;
        return;
    }
    g_editRightCtrlPending = false;
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    if (vk == VK_PRIOR && ctrl) {
        EditActionDispatch(session, EA_TOP, 0);
        return;
    }
    if (vk == VK_NEXT && ctrl) {
        EditActionDispatch(session, EA_BOTTOM, 0);
        return;
    }
    for (const KeyRow& row : kKeyActions) {
        if (row.vk == vk) {
            PostAction(window, KeyAction(row, ctrl, shift), 0);
            return;
        }
    }
    if (vk == VK_RETURN) {
        OnEnter(window, session, task, ctrl);
    } else if (vk == VK_INSERT) {
        InsertToggle(window, session);
    } else if (vk == VK_HOME) {
        if (!shift)
            HomeKey(session, task);
        else if (task != nullptr)
            PopupAtCursor(window, session, task);
    } else if (vk >= VK_F1 && vk <= VK_F12) {
        PfKeyPressed(window, vk);
    }
}

bool OnKeyUp(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    if (!KeyIsRightCtrl(window, static_cast<UINT>(wParam), lParam) || !SessRightCtrl(session) ||
        !g_editRightCtrlPending)
        return false;
    g_editRightCtrlPending = false;
    if (!FieldRunIfText(session))
        PostAction(window, EA_NEW_LINE, 0);
    return true;
}

void OnChar(Session* session, EditTask* task, WPARAM wParam)
{
    const unsigned code = static_cast<unsigned>(wParam);
    // These keys act through WM_KEYDOWN.
    if (code == 0 || code == 8 || code == 9 || code == 10 || code == 13 || code == 27 || (code >= 28 && code <= 31))
        return;
    if (code >= 1 && code <= 26) {
        CommandFieldCtrlKey(session, static_cast<int>(code));
        return;
    }
    if (task == nullptr || code > 255)
        return;
    char ch = static_cast<char>(code);
    if (code >= 128 && SessXlateInput(session)) {
        char in = ch;
        XlateIsoToPc(session, &in, &ch, 1);
    }
    CharIn(task, ch);
    RepaintRequestServe(session, task);
    if (TaskCaretPending(task)) {
        TaskSetCaretPending(task, 0);
        EditCaretPlace(session);
    }
}

// --- Focus and painting -------------------------------------------------------------------

void OnSetFocus(HWND window, Session* session, EditTask* task)
{
    if (task != nullptr)
        task->focusPane = FOCUS_EDIT;
    CaretShapeSet(window, session);
    EditCaretPlace(session);
}

void OnPaint(HWND window, Session* session, EditTask* task)
{
    if (task != nullptr && TaskFirstLine(task) != nullptr) {
        EditAreaPaint(session, task);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &ps);
}

} // namespace

bool EditHitTest(const EditTask* task, int y) { return task != nullptr && y <= task->frameHeight; }

bool EditRightCtrlPending() { return g_editRightCtrlPending; }

// --- The window procedure ---------------------------------------------------------------------

LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    if (session == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    EditTask* task = SessCurrentTask(session);
    if (FunctionKeySysMessage(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_VSCROLL:
        OnVScroll(window, task, wParam);
        return 0;
    case WM_HSCROLL:
        OnHScroll(window, session, task, wParam);
        return 0;
    case WM_MOUSEMOVE:
        // A button let go outside the window never sent its WM_LBUTTONUP here:
        // a move without the button ends the selecting.
        if (task != nullptr && (wParam & MK_LBUTTON) == 0)
            task->mouseSelecting = 0;
        if (task == nullptr || !task->mouseSelecting || TaskHexMode(task) || !EditHitTest(task, MouseY(lParam)))
            break;
        SetCursor(LoadCursor(nullptr, IDC_IBEAM));
        MouseDrag(window, task, MouseX(lParam), MouseY(lParam));
        RepaintRequestServe(session, task);
        EditCaretPlace(session);
        return 0;
    case WM_LBUTTONDOWN:
        if (!OnLButtonDown(window, session, task, wParam, lParam))
            break;
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(task, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (task != nullptr)
            OnDoubleClick(session, task);
        return 0;
    case WM_RBUTTONDOWN:
        if (task != nullptr)
            OnRButtonDown(window, session, task, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (task != nullptr)
            WheelScrollPost(window, wParam);
        return 0;
    case WM_CHAR:
        OnChar(session, task, wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, session, task, wParam, lParam);
        return 0;
    case WM_KEYUP:
        if (!OnKeyUp(window, session, wParam, lParam))
            break;
        return 0;
    case WM_COMMAND:
        return EditActionDispatch(session, static_cast<int>(LOWORD(wParam)), lParam);
    case WM_SETFOCUS:
        OnSetFocus(window, session, task);
        return 0;
    case WM_KILLFOCUS:
        if (task != nullptr)
            task->mouseSelecting = 0;
        CaretRemove(window);
        return 0;
    case WM_PAINT:
        OnPaint(window, session, task);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
