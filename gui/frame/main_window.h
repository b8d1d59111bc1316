// The main window of a ryxgui session: its window procedure, the close
// sequence, the modal-loop guard that defers a close while a box or dialog
// runs, the menu enabling, and the view layer (frame_view.h) that the frame
// stack and the global commands drive the windows through.
#pragma once

#include <windows.h>

#include <cstddef>

struct Session;

// The window class of the main window.
constexpr const char* MAIN_WINDOW_CLASS = "RYXMain";
// The product caption of message boxes and of the main window at creation.
constexpr const char* PRODUCT_CAPTION = "RYX/QF";

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Installs the main window's implementation of the frame stack's view layer.
void MainFrameViewInstall();

// Every modal loop of the session (message boxes, questions, dialogs, the
// open-file box) runs between ModalBegin and ModalEnd. A WM_CLOSE that comes
// in meanwhile is kept and posted again when the last modal loop ends, so
// the close sequence never runs under a box that is still waiting.
void ModalBegin(Session* session);
void ModalEnd(Session* session);
bool ModalRunning();
// True while the close sequence is closing the tasks.
bool MainClosing();

// The close sequence of the main window: empty the frame stack, close the
// tasks one by one (a modified one may ask), and end the message loop when
// none is left. A task the user chose to keep stays with its frame, so its
// view, END, the function keys and RETRIEVE keep working.
void MainCloseRequest(Session* session);
// Forgets a close that ended the message loop and a deferred one, so that a
// new loop may run in the same process (the tests run many).
void MainCloseStateReset();

// Enables or greys the menu items that need a task and those that need
// several sessions.
void MenuEnableByState(Session* session);
// The items that make sense with several sessions, enabled after another
// session was started.
void MenuEnableSeveralSessions(Session* session);
// The two-line separator under the menu bar.
void SeparatorLineDraw(Session* session);

// The command of a recent-file item of the File menu: the item text is
// "&n  path" with every '&' of the path doubled; the command is "edit "
// and the path as written. False when the item holds no path or the command
// would not fit.
bool RecentItemCommand(const char* itemText, char* out, size_t outSize);

// The main profile of the install directory, with the shared lists (recent
// files, retrieve ring) moved between the file and the shared block: read
// at start-up (the lists only by the first session), written at exit and
// before another session is started.
void SessProfileRead(Session* session);
void SessProfileWrite(Session* session);
