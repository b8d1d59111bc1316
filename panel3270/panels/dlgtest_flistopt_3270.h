// Two setting panels of ryx3270: DLGTEST switches the caches of dialogs,
// macros and menus and shows a dialog by name; FLISTOPT edits the file-list
// settings of this program (name width, list size, date format, scrolling
// and three switches).
#pragma once

struct Session;

namespace r3270 {

void DlgDlgTest3270(Session* session);
void DlgDlgTestCommit(Session* session);
void DlgFlistOpt3270(Session* session);
void DlgFlistOptCommit(Session* session);

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void DlgTestFlistOpt3270Install();

} // namespace r3270
