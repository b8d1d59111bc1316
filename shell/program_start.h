// Pieces of the program entry that ryxgui and ryx3270 share. Each program's
// WinMain keeps its own start-up order and calls these where it needs them.
#pragma once

#include <windows.h>

struct Session;
struct SharedSessionBlock;

// Whether the system the shared block names is one the programs run on.
bool StartSystemSupported(const char* osName);

// The session joins the shared block: the block, the install root (the
// install directory's drive letter, ':' and '\', else ""), the latest
// session, and the instance handles.
void StartJoinShared(Session* session, SharedSessionBlock* shared, HINSTANCE instance, HINSTANCE prevInstance);

// Shows the main window: maximized, its restored placement is inset from the
// corner and smaller than the saved size; else as the start asked.
void StartWindowShow(HWND main, int width, int height, bool maximized, int showFlag);

// The command line without its leading blanks and tabs; "" for none.
const char* StartSkipBlanks(const char* text);

// Runs the message loop; the exit code of WM_QUIT, 0 after an error. What
// the start command set going (the messages and commands it posted, an
// EXIT's close) runs first, still as part of its batch run; then the batch
// run is over: the session goes on as any other, for instance a failed
// macro shows its source with the messages merged instead of a box.
int StartMessageLoop(Session* session);
