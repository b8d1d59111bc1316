// Scrolling the view of an edit task: the primary commands UP, DOWN, LEFT
// and RIGHT with their scroll amounts, the one-line and one-column steps the
// cursor keys take at the edges of the edit area, the automatic scrolling
// while the mouse drags a selection past the text (ryxgui), and MERGEMSG,
// which puts the messages of a compiler or macro message file as NOTE lines
// under the lines they name.
#pragma once

#include <cstdint>

#include "core/handles.h"
#include "edit/cursor.h"

struct EditTask;

// UP, DOWN, LEFT and RIGHT. The amount is a number, or a word of which the
// first letter counts: CSR, DATA, HALF, MAX, PAGE. A null amount takes
// ZSCROLL.VERT (UP, DOWN) or ZSCROLL.HORIZ (LEFT, RIGHT); PAGE when that is
// empty. 0, or -1 when the amount was refused (message shown, view unchanged).
int CmdUp(EditTask* task, const char* amount);
int CmdDown(EditTask* task, const char* amount);
int CmdLeft(EditTask* task, const char* amount);
int CmdRight(EditTask* task, const char* amount);

// One data line or one column of scrolling, as the cursor keys do at the
// edges of the edit area. Hex display lines scroll with their record.
void ViewScrollUpLine(EditTask* task);
void ViewScrollDownLine(EditTask* task);
void ViewScrollLeftColumn(EditTask* task);
void ViewScrollRightColumn(EditTask* task);

// ryxgui: the window services the drag scrolling needs and the core cannot
// reach itself. The front end installs them at start; a missing one counts
// as "no" (Ctrl not held, no input waiting) or does nothing.
struct MouseScrollHooks {
    bool (*ctrlKeyDown)();                              // Ctrl held at this moment
    void (*repaintNow)(WindowHandle window);            // paints the window before returning
    bool (*mouseInputWaiting)(WindowHandle window);     // a mouse move or button release is queued
    void (*sendMouseMove)(WindowHandle window, int x, int y); // a mouse move to the window
};
void EditSetMouseScrollHooks(const MouseScrollHooks& hooks);

// ryxgui: one step of a mouse drag with the left button held, at pixel x, y
// of the edit area: the cursor (and with it the selection) follows the
// mouse; at the edges the view scrolls one line or column and, while the
// button stays down, the step repeats after a pause set by ZSCROLLSPEED.
// The window may be null (no repaint, no repetition).
void MouseAutoScroll(WindowHandle window, EditTask* task, int x, int y);
// The pause between two repeated drag steps: (9 - ZSCROLLSPEED) x 10 ms,
// the speed held to 0 .. 9.
int MouseAutoScrollDelayMs(EditTask* task);

// MERGEMSG: inserts the messages of a message file as NOTE lines under the
// lines of the edited file they name. 0, or -1 after an error message (the
// notes put in before the error stay).
int CmdMergeMsg(EditTask* task, const char* name);

// The front ends' name for CursorBottomRow: the cursor to the data line of
// the last filled row (not the first data line, whatever the name says).
inline void CursorFirstDataLine(EditTask* t) { CursorBottomRow(t); }
