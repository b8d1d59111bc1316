// The edit area of ryxgui: the pane where the lines of the current task are
// shown and typed into. Its window procedure turns mouse, keyboard,
// scroll-bar and focus messages into edit actions, typed characters and
// cursor moves, owns the caret and calls the painter.
#pragma once

#include "gui/frame/edit_caret.h"
#include "shell/caret.h"

#include <windows.h>

struct Session;
struct EditTask;

LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);


// True when y (pixels of the edit area) is not below the rows shown.
bool EditHitTest(const EditTask* task, int y);

// True while the right Ctrl key went down in the edit area with ZRIGHTCTRL
// on and no other key followed (process-wide; the command field has its
// own).
bool EditRightCtrlPending();
