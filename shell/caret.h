// The caret of both programs' edit views: its width by the ZCURSORWIDTH
// settings of insert and overtype mode.
#pragma once

#include <windows.h>

struct Session;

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
// True when the thread's caret belongs to the window. It may belong to
// another one (the command field, an edit control of a dialog): only the
// edit area's own caret is moved.
bool CaretOwnedBy(HWND window);
