// ryx3270's file-list panel: the list of a folder's files as a panel of
// rows with a line-command column. The list itself (reading, sorting,
// formatting, the primary commands) is the core's file list; this module
// paints it on the character screen, reads the typed line commands back,
// and does the scrolling commands the panel does its own way.
#pragma once

#include <cstdint>

struct Session;
struct FileListRec;

namespace r3270 {

// The first screen row of the list; the list has body rows - 3 rows.
constexpr int FLIST_FIRST_ROW = 5;

// Registers the panel with the core's file list (its drawing, its row
// count, its scrolling commands) and the commits of the COPY, COPYMANY and
// RENAME panels. Called once at start-up (the tests call it too).
void FileListPanelInstall();

// FILELIST NEW: a panel of ZFLIST.PATH (paths 1) or of ZMULT.PATH.1..n on
// top; 0, or -1 when it could not be built or drawn (the view below shows
// again).
int FileListCreate(Session* session, int paths);
void FileListDestroy(FileListRec* rec);
// Draws the panel of the current file list; 0, or -1 when a screen object
// was refused. The flag has no effect.
int FileListPaint(Session* session, int flag);
// FILELIST RESIZE: the rows counted for the screen as it now is, then drawn.
void FileListResize3270(Session* session);
// The panel comes back on top (its frame was resumed).
void FileListResume3270(Session* session);

// The 3270 ENTER on the panel: a typed command, or the line commands.
void FileListEnter(Session* session);
// Copies each list row's typed field into the entry shown on that row.
void FileListLcmdsRead(Session* session, FileListRec* rec);

// 1 when the screen row holds a row of the file list shown on top, else 0.
int FileListRowHit(Session* session, int row);

// Applies a file-list popup item (such as "E-edit") to the row under the
// cursor: its first character becomes the row's line command and the
// file-list ENTER runs.
void FileListPopupCommand(Session* session, const char* item);

// After a write or a file operation made or changed a file or folder (with
// ZFLIST.AUTOREFRESH TRUE, a folder only while folders are shown): the
// current list, when it shows that folder and its mask takes the name, is
// read again, the path's entry is marked Created and the list is moved to
// it. True when the list was read again (it needs no re-reading when it is
// shown again). The writers of the core reach it through the file-list
// notes, where FileListPanelInstall registers it.
bool FileListAutoRefresh(Session* session, const char* path, int isDirectory);

// Runs one file operation by its letter (B, D, E, I, P, R, U) on a full
// path: 0 success, other failure (-1 for another letter).
int FileLineCmdExec(Session* session, const char* path, char letter);
// Shows the RENAME panel for a full path; 0, or -1 after a message.
int FileRenameLaunch(Session* session, const char* path);

// The cursor keys at the list's edge: Up on the first list row scrolls one
// row up, Down on the last one row down. True when the list scrolled (the
// cursor then stays where it is).
bool FileListKeyScrollUp(Session* session, int row);
bool FileListKeyScrollDown(Session* session, int row);

// What runs a letter's operation for the ENTER; the tests record in its
// place. Null restores FileLineCmdExec.
using FileLineCmdFn = int (*)(Session* session, const char* path, char letter);
void FileLineCmdHookSet(FileLineCmdFn fn);

} // namespace r3270
