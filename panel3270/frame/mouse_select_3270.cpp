// The drag step of ryx3270's mouse selection.
#include "panel3270/frame/mouse_select_3270.h"

#include <windows.h>

#include <cstdlib>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/cursor.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/screen_model.h"
#include "shell/session_windows.h"

namespace r3270 {

namespace {

// Walks a task's cursor to the cell under the mouse pointer and, with the pointer in an edge zone,
// scrolls one step more and posts another mouse move so the step repeats. MouseAutoScroll drives
// it: pixels become cells through the small geometry functions, and the edit view's movers then
// carry the cursor there, all with the selection mode picked at the start of the step. Window,
// keyboard and waiting are reached through the g_ops table, which MouseSelectOpsSet can replace.
bool SystemCtrlDown() { return GetAsyncKeyState(VK_CONTROL) < 0; }

void SystemRepaintNow(WindowHandle window)
{
    HWND hwnd = GuiHwnd(window);
    if (hwnd == nullptr)
        return;
    // The invalidated rows are painted before the step pauses.
    UpdateWindow(hwnd);
}

void SystemPause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

// Two narrow peeks, because WM_LBUTTONDOWN lies between the two message numbers and one range
// would catch it too. PM_NOREMOVE leaves the message for the window's own loop.
bool SystemMouseInputWaiting(WindowHandle window)
{
    MSG msg;
    HWND hwnd = GuiHwnd(window);
    return PeekMessageA(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) ||
           PeekMessageA(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

// Posted rather than sent: a long scroll at an edge would otherwise nest
// one window-procedure call per step until the stack runs out.
void SystemSendMouseMove(WindowHandle window, int x, int y)
{
    PostMessageA(GuiHwnd(window), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// Filled by position, so the order must follow the fields of MouseSelectOps.
constexpr MouseSelectOps kSystemOps = {SystemCtrlDown, SystemRepaintNow, SystemPause, SystemMouseInputWaiting,
                                       SystemSendMouseMove};
const MouseSelectOps* g_ops = &kSystemOps;

bool IsData(const LineRecord* line) { return line != nullptr && line->kind == LINE_DATA; }

// The cursor's text column is not beyond the line's text.
bool WithinText(const EditTask* task, int col)
{
    // With left column 0, a prefix of 8 and a text of 5 characters, columns up to 13 pass and 14
    // fails, so a loop on this test stops one cell past the text.
    const LineRecord* line = TaskCursorLine(task);
    return IsData(line) && TaskLeftColumn(task) + col - TaskPrefixWidth(task) <= LineGetLength(line);
}

// A fixed row takes one body row, so the data starts a row lower and ends on the same screen row:
// 24 body rows give rows 2 to 25, or 3 to 25.
DragGeometry GeometryOf(const EditTask* task)
{
    const DlmScreen* screen = SessGetScreen(TaskSession(task));
    const bool fixed = EditPanelHasFixedRow(task);
    const int body = DlmGetBodyRows(screen);
    return {DlmGetCellWidth(screen), DlmGetCellHeight(screen), DlmGetCols(screen), fixed ? 3 : 2,
            fixed ? body - 1 : body};
}

void Repeat(EditTask* task, int mode, int times, void (*move)(EditTask*, int))
{
    for (int i = 0; i < times; i++)
        move(task, mode);
}

} // namespace

// With 8x16 cells, 80 columns and 20 data rows from row 2, top is 16 + 8 = 24, bottom 21 * 16 - 8
// = 328 and right 640 - 4 = 636.
DragEdges DragEdgesOf(const DragGeometry& g)
{
    return {(g.firstDataRow - 1) * g.cellHeight + g.cellHeight / 2,
            (g.firstDataRow - 1 + g.dataRows) * g.cellHeight - g.cellHeight / 2, g.cols * g.cellWidth - g.cellWidth / 2};
}

// With 8-pixel cells x 1 to 8 is column 1 and x 9 is column 2; x 0 gives 0.
int DragPointerCol(int x, const DragGeometry& g) { return g.cellWidth > 0 ? (x + g.cellWidth - 1) / g.cellWidth : 0; }

int DragPointerRow(int y, const DragGeometry& g)
{
    return g.cellHeight > 0 ? (y + g.cellHeight - 1) / g.cellHeight : 0;
}

int DragMode(bool ctrlDown, int cursorCol, int prefixWidth)
{
    if (ctrlDown)
        return 1;
    return cursorCol <= prefixWidth ? 3 : 2;
}

int DragPauseMs(const char* scrollSpeed)
{
    // A null or non-numeric setting counts as speed 0 and pauses 200 ms; speed 5 gives 100, and 10
    // or more gives 1.
    const int speed = scrollSpeed != nullptr ? atoi(scrollSpeed) : 0;
    const int ms = (10 - speed) * 20;
    return ms < 1 ? 1 : ms;
}

void MouseAutoScroll(WindowHandle window, EditTask* task, int x, int y)
{
    if (task == nullptr || TaskSession(task) == nullptr || SessGetScreen(TaskSession(task)) == nullptr)
        return;
    const int prefix = TaskPrefixWidth(task);
    const int mode = DragMode(g_ops->ctrlDown != nullptr && g_ops->ctrlDown(), TaskCursorCol(task), prefix);
    int col = TaskCursorCol(task);
    const int row = TaskCursorRow(task);
    if (col <= 0 || row <= 0)
        return; // the cursor is in the command area
    const DragGeometry g = GeometryOf(task);
    if (g.cellWidth <= 0 || g.cellHeight <= 0)
        return;
    const DragEdges edges = DragEdgesOf(g);
    const int c = DragPointerCol(x, g);
    const int r = DragPointerRow(y, g);

    // Sideways: right only as far as one column past the text's end.
    if (c > col && IsData(TaskCursorLine(task))) {
        while (col < c && WithinText(task, col)) {
            CursorRight(task, mode);
            col++;
        }
        // col becomes the pointer's column even when the loop stopped at the text's end, so the
        // right-edge test below asks about the pointer's cell.
        col = c;
    } else if (c < col) {
        Repeat(task, mode, col - c, CursorLeft);
        col = c;
    }
    // Up and down to the pointer's row.
    const int s = row + g.firstDataRow - 1;
    // s is the cursor's screen row: task row 1 under first data row 2 is screen row 2, so a
    // pointer on row 5 takes three moves down.
    if (r > s)
        Repeat(task, mode, r - s, CursorDown);
    else if (r < s)
        Repeat(task, mode, s - r, CursorUp);

    // At the edges the view scrolls one step. A step that moved nothing
    // (the view already at its end) does not repeat.
    const LineRecord* topBefore = TaskTopLine(task);
    // Taken after the moves to the pointer, so that the comparison below judges the edge step
    // alone.
    const int leftBefore = TaskLeftColumn(task);
    const int rowBefore = TaskCursorRow(task);
    const int colBefore = TaskCursorCol(task);
    bool scrolled = false;
    const LineRecord* line = TaskCursorLine(task);
    if (x > edges.right && WithinText(task, col)) {
        CursorRight(task, mode);
        scrolled = true;
    }
    // Fetched again because the move before may have changed the cursor's line.
    line = TaskCursorLine(task);
    if (y < edges.top && line != nullptr && line->kind != LINE_TOP) {
        CursorUp(task, mode);
        scrolled = true;
    }
    line = TaskCursorLine(task);
    if (y > edges.bottom && line != nullptr && line->kind != LINE_BOTTOM) {
        CursorDown(task, mode);
        scrolled = true;
    }
    if (!scrolled || (TaskTopLine(task) == topBefore && TaskLeftColumn(task) == leftBefore &&
                      TaskCursorRow(task) == rowBefore && TaskCursorCol(task) == colBefore))
        return;
    EditPanelRebuild(TaskSession(task));
    EditPanelAfterCommand(TaskSession(task));
    if (window == nullptr)
        return;
    if (g_ops->repaintNow != nullptr)
        g_ops->repaintNow(window);
    if (g_ops->pause != nullptr)
        g_ops->pause(DragPauseMs(VarGetValue(TaskSession(task), "ZSCROLLSPEED")));
    // Asked after the pause, so a move or release that arrived meanwhile ends the repeat instead
    // of being followed by a stale position.
    if (g_ops->mouseInputWaiting != nullptr && g_ops->mouseInputWaiting(window))
        return;
    if (g_ops->sendMouseMove != nullptr)
        g_ops->sendMouseMove(window, x, y);
}

// The pointer is kept, not the table's contents, so the table must outlive its use.
void MouseSelectOpsSet(const MouseSelectOps* ops) { g_ops = ops != nullptr ? ops : &kSystemOps; }

} // namespace r3270
