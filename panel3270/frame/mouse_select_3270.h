// Mouse-drag selection of ryx3270: while the left button is held over the
// edit rows of a task (or on a Shift+click there) the task cursor follows
// the pointer cell by cell through the edit view's cursor movers, each move
// carrying a selection mode, so the selection grows to the pointer. At the
// edges (the outer half of the first or last data row, the right half of
// the last column) the view scrolls one line or column, the screen is
// repainted at once and, after a pause set by ZSCROLLSPEED, the step comes
// again for as long as the mouse stays still and the button held.
#pragma once

#include "core/handles.h"

struct EditTask;

namespace r3270 {

// The screen's geometry the drag works in: cell size in pixels, the
// screen's columns, the first data row (screen row 2, 3 under a fixed row)
// and the number of data rows.
struct DragGeometry {
    int cellWidth;
    int cellHeight;
    int cols;
    int firstDataRow;
    int dataRows;
};
// The edge thresholds in pixels: the middle of the first data row, of the
// last data row and of the last column (halves rounded down).
struct DragEdges {
    int top;
    int bottom;
    int right;
};
DragEdges DragEdgesOf(const DragGeometry& g);
// The pointer's cell: x / w and y / h each rounded up.
int DragPointerCol(int x, const DragGeometry& g);
int DragPointerRow(int y, const DragGeometry& g);
// The selection mode of a step: 1 (block) with Ctrl held, else 3 (whole
// lines) with the cursor in the prefix area, 2 (stream) right of it.
int DragMode(bool ctrlDown, int cursorCol, int prefixWidth);
// The pause between repeated steps in milliseconds: (10 - speed) x 20,
// at least 1.
int DragPauseMs(const char* scrollSpeed);

// One step of the drag at client pixel x, y of the main window.
void MouseAutoScroll(WindowHandle window, EditTask* task, int x, int y);

// What the step needs of the window. The program uses the system's; the
// tests put recorders in their place (null restores the system's).
struct MouseSelectOps {
    bool (*ctrlDown)();
    void (*repaintNow)(WindowHandle window);
    void (*pause)(int milliseconds);
    // A mouse move or a button release is waiting in the window's queue.
    bool (*mouseInputWaiting)(WindowHandle window);
    void (*sendMouseMove)(WindowHandle window, int x, int y);
};
void MouseSelectOpsSet(const MouseSelectOps* ops);

} // namespace r3270
