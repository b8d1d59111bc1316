// The global command executor of ryx3270, interim form: END, EXIT,
// CLOSEALL and CANCEL are run here; any other word goes to the edit command
// processor when a task is on top, and is otherwise answered with a message
// that the command is not available yet in this program. The full executor
// with its command table, menus and panels replaces the body of
// GlobalCmdExecute.
#pragma once

#include <windows.h>

struct Session;

namespace r3270 {

// Runs a command line of the session. 0 when a command ran (its own
// refusals included), -1 when the line was empty, refused or not known.
int GlobalCmdExecute(Session* session, const char* text);
// The command-string message (WM_COMMAND with wParam 0): lParam is the
// command text (the pending-command buffer); a null lParam runs nothing.
void CommandMessage3270(Session* session, LPARAM lParam);

} // namespace r3270
