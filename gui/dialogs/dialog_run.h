// DialogRun: shows one named dialog of ryxgui modally and tells its caller
// how the user left it (DialogResult: 0 a button or another normal end,
// 1 help, 2 RETURN, 3 cancelled, 4 failure). All data passes through
// variables named after the dialog and its controls.
#pragma once

struct Session;

int DialogRun(Session* session, const char* name);

// Keeps a running dialog on the main window's client corner after the main
// window moved (the dialog lies at 0,0 of that corner).
void DlgFollowMainWindow(Session* session);

// Result 1 posts HELP, 3 and 4 resume the frame below, 2 does nothing more:
// what every show function does with a result other than 0.
void DlgResultDefault(Session* session, int result);
