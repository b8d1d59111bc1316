// ryx3270's file-list panel: the list of a folder's files as a panel of
// rows with a line-command column. What the rest of the program needs of
// it (the right click and the file-list popup) is declared here.
#pragma once

struct Session;

namespace r3270 {

// 1 when the screen row holds a row of the file list shown on top, else 0.
int FileListRowHit(Session* session, int row);

// Applies a file-list popup item (such as "E-edit") to the row under the
// cursor: its first character becomes the row's line command and the
// file-list ENTER runs.
void FileListPopupCommand(Session* session, const char* item);

} // namespace r3270
