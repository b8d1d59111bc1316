// What the single-file operations tell an open file list about the file they
// worked on: the entry's action mark (shown in the Action column), the
// redraw of that column, the re-read of the list when it comes back on top,
// and the removal of an entry whose file went away.
#pragma once

struct Session;

// The action marks of a file-list entry that the file operations set (the
// codes of the Action column).
enum FileListAction : int {
    FLIST_ACTION_BROWSED = 1,
    FLIST_ACTION_EDITED = 6,
    FLIST_ACTION_INFO = 8,
    FLIST_ACTION_PRINTED = 10,
    FLIST_ACTION_USERCMD = 13,
};

// A file was opened for EDIT or BROWSE (here or in another session): a
// listed entry is marked Browsed or Edited and the Action texts go stale;
// an unlisted file in the list's first path makes an unlocked list re-read
// itself when it is shown again.
void FileListNoteOpened(Session* session, const char* fullPath, int browse);
// Marks a listed entry with the action and makes the Action texts stale.
void FileListNoteAction(Session* session, const char* fullPath, FileListAction action);
// Properties were applied: the entry is marked Info, and an unlocked list
// re-reads itself when it is shown again.
void FileListNoteInfoApplied(Session* session, const char* fullPath);
// The path was deleted: its entry leaves the list at once, locked or not.
void FileListNoteDeleted(Session* session, const char* fullPath);
// A copy was made: a listed source is marked Copied; when a new file or
// folder appeared in the folder that holds the source, an unlocked list
// re-reads itself when shown again.
void FileListNoteCopied(Session* session, const char* source, const char* target, bool made);
// The path was renamed: an unlocked list re-reads itself when shown again
// (and the program's own step below runs for the new name); a locked one
// drops the old name's entry.
void FileListNoteRenamed(Session* session, const char* oldPath, const char* newPath);
// A file was written by the editor (a save, SAVEAS, CREATE, REPLACE or
// EXPORT): in every open file list that lists it, its entry takes the
// file's new size and date; an unlocked list of its folder that does not
// list it yet re-reads itself when it is shown again (in ryx3270 only while
// ZFLIST.AUTOREFRESH is TRUE); then the program's own step below runs.
void FileListNoteWritten(Session* session, const char* fullPath);

// A program's own step after a write made or changed a path (a file the
// editor wrote, the new name of a rename, a folder MAKEDIR made). ryx3270
// reads its current list again, marks the path's entry Created and moves
// the list to it; it answers true when it read the list again. Null
// removes it.
using FileListMadeFn = bool (*)(Session* session, const char* fullPath, int isDirectory);
void FileListMadeHookSet(FileListMadeFn fn);
// Runs that step; false when there is none or it did not read the list.
bool FileListNoteMade(Session* session, const char* fullPath, int isDirectory);
