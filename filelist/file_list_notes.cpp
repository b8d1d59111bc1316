// The file-list side of the single-file operations. No file list can be open
// yet, so there is no entry to mark, no flag to set and nothing to remove:
// each function is a no-op until the file-list records exist.
#include "file_list_notes.h"

void FileListNoteOpened(Session*, const char*, int) {}

void FileListNoteAction(Session*, const char*, FileListAction) {}

void FileListNoteInfoApplied(Session*, const char*) {}

void FileListNoteDeleted(Session*, const char*) {}

void FileListNoteRenamed(Session*, const char*, const char*) {}
