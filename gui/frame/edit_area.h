// The edit area of ryxgui: the pane where the lines of the current task are
// shown and typed into. Its window procedure turns mouse, keyboard,
// scroll-bar and focus messages into edit actions, typed characters and
// cursor moves, owns the caret and calls the painter.
#pragma once

#include <windows.h>

struct Session;
struct EditTask;

LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The width of the caret for a ZCURSORWIDTH setting: "Narrow" a quarter of
// the character width, "Medium" half of it, anything else the full width;
// never less than one pixel.
int CaretWidthFor(const char* setting, int charWidth);
// Creates and shows the caret of the edit area: a solid block of the
// character height less 2, as wide as ZCURSORWIDTH.INSERT (insert mode) or
// ZCURSORWIDTH.OVERTYPE (overtype mode) says.
void CaretShapeSet(HWND window, Session* session);
// Hides and destroys the caret of a window.
void CaretRemove(HWND window);
// Places the caret at the current task's cursor (CaretUpdate) and moves the
// scroll-bar thumbs to the positions CaretUpdate kept in the task.
void EditCaretPlace(Session* session);
// True when the thread's caret belongs to the window. It may belong to
// another one (the command field, an edit control of a dialog): only the
// edit area's own caret is moved.
bool CaretOwnedBy(HWND window);

// True when y (pixels of the edit area) is not below the rows shown.
bool EditHitTest(const EditTask* task, int y);

// True while the right Ctrl key went down in the edit area with ZRIGHTCTRL
// on and no other key followed (process-wide; the command field has its
// own).
bool EditRightCtrlPending();
