// DLGTEST: switches the caches of dialogs, macros and menus and shows a
// named dialog or runs a named macro; the way to the variables dialog.
#pragma once

struct Session;

void DlgDlgTest(Session* session);
void DlgDlgTestReply(Session* session);
