// The COPY, COPYMANY and RENAME panels the file-list panel starts from its
// C, M and R line commands, and their commits.
#pragma once

struct Session;
struct FileListRec;

namespace r3270 {

// Registers the commits COPY, COPYMANY and RENAME.
void FileListCopyInstall();
// Starts the panel for the C or M queue: COPY for one entry, COPYMANY for
// several files. 0, or -1 after the message (more than one directory,
// directories and files together).
int FileListCopyLaunch(Session* session, FileListRec* rec, char letter);
void DlgCopyCommit(Session* session);
void DlgCopyManyCommit(Session* session);
void DlgRenameCommit(Session* session);
// True for the names of these panels and of PROPERTY: they are started by
// the file list, not by DIALOG, and a redraw of the screen runs them again
// directly.
bool FileListOwnPanel(const char* name);

} // namespace r3270
