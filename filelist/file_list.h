// The file list: a full-window view of one folder, of several folders or of
// a folder tree, one row per directory or file. Each open view is a
// FileListRec on the session's file-list stack (and a "filelist" frame on
// its frame stack). This module holds the record, its building from the
// settings, its counts, its texts (information text, status line) and the
// scrolling of its rows. The window that shows it belongs to the program;
// the model reaches it only through the FileListWindowOps it registers, so
// the model runs (and is tested) without a window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fixed_text.h"
#include "core/lists.h"
#include "filelist/dir_list.h"

struct Session;

constexpr int FLIST_ROWS = 64;
constexpr int FLIST_FILTER_LEVELS = 31;
constexpr int FLIST_TEXT_MAX = 255;
constexpr int FLIST_STATUS_MAX = 400;
// Characters of an information text as the columns count it.
constexpr int FLIST_INFO_WIDTH = 56;
// Bytes of an information text cell: room for the widest 64-bit size.
constexpr int FLIST_INFO_CELL = 96;

struct FileListPath {
    SListNode link;
    FixedText<FLIST_TEXT_MAX> folder;
};

struct FileListMark {
    SListNode link;
    DirEntry* entry;
};

struct FileListRect {
    int x, y, width, height;
};

// The measures a layout is computed from.
struct FileListMetrics {
    int charWidth;   // cw: character width of the dialog font
    int lineHeight;  // lh: its line height
    int mainWidth;   // the main window rectangle
    int mainHeight;
    bool maximized;
    int frameWidth;  // sizing frame
    int frameHeight;
    int captionHeight;
    int menuHeight;
};

// Heading buttons in order.
enum FileListHeading : int {
    FLIST_HEAD_NAME,
    FLIST_HEAD_EXT,
    FLIST_HEAD_SIZE,
    FLIST_HEAD_DATE,
    FLIST_HEAD_ATTR,
    FLIST_HEAD_ACTION,
    FLIST_HEAD_PATH,
    FLIST_HEAD_COUNT,
};

struct FileListGeometry {
    int width, height;
    bool wide;
    FileListRect command, back, open, close;
    FileListRect headings[FLIST_HEAD_COUNT];
    FileListRect lcmd, namePane, infoPane; // of the first row; later rows step by rowHeight
    int rowTop, rowHeight;
    FileListRect vscroll, hscroll, corner, status;
    int visibleRows;
};

struct FileListRec {
    ListNode link;
    SList paths;
    SList marks;
    DirList* list;
    DirEntry* rowEntries[FLIST_ROWS];
    void* window; // the program's window record; null without a window
    FileListGeometry geo;
    uint32_t dirCount;
    uint32_t fileCount;
    uint64_t byteTotal; // 64 bits: totals of 4 GiB and more stay right
    int32_t visibleRows;
    int32_t filterLevel;
    int32_t maxNameWidth, maxExtWidth;
    int32_t nameWidth, extWidth, sizeWidth, dateWidth, attrWidth, actionWidth;
    int32_t infoWidth;
    int32_t hOffset;
    int32_t topRow;
    int32_t lastIndex;
    int32_t longestDir, longestFile, longestBase, longestExt;
    int32_t showDirs, showFiles, showHidden, showSystem, extSeparate, recursive;
    int32_t locked;
    int32_t actionTextsStale;
    int32_t frameRepaintPending;
    int32_t refreshOnResume;
    int32_t resizeOnFocus;
    int32_t clickArmed;
    int32_t savedLocked[FLIST_FILTER_LEVELS + 1];
    char popupLineCmd;
    // Counts the readings of the list: an entry remembered from an earlier
    // reading is gone once this has moved on.
    uint32_t buildCount;
    FixedText<400> postedCommand;
    FixedText<FLIST_TEXT_MAX> typeMasks;
    FixedText<FLIST_STATUS_MAX> statusText;
};

// What the program's window does for the model. Every member may be null.
struct FileListWindowOps {
    // Makes the window and its controls; false after it reported a failure.
    bool (*create)(Session* session, FileListRec* rec);
    void (*destroy)(FileListRec* rec);
    // The row texts, the row fields and the status line changed.
    void (*rowsChanged)(Session* session, FileListRec* rec);
    void (*repaint)(Session* session, FileListRec* rec);
    // Moves the command row, the rows, the bars and the status line; the
    // headings; the list window to zero size (a view is pushed over it).
    void (*moveRows)(Session* session, FileListRec* rec);
    void (*moveHeadings)(Session* session, FileListRec* rec);
    void (*hide)(Session* session, FileListRec* rec);
    void (*focusCommand)(Session* session, FileListRec* rec);
    void (*focusRow)(Session* session, FileListRec* rec, int row);
    // The row whose line-command field has the focus, or -1.
    int (*focusedRow)(Session* session, FileListRec* rec);
    void (*setScroll)(Session* session, FileListRec* rec);
    bool (*metrics)(Session* session, FileListMetrics* out);
    // The number of list rows when the program counts them itself (a
    // character screen); null: the rows that fit the computed layout.
    int (*listRows)(Session* session, FileListRec* rec);
};

void FileListWindowOpsSet(const FileListWindowOps* ops);
const FileListWindowOps* FileListWindowOpsGet();

// The session's stack of open file lists; the first is the current one.
void FileListStackPush(Session* session, FileListRec* rec);
FileListRec* FileListStackPop(Session* session);
FileListRec* FileListStackTop(Session* session);

// Opens a view of ZFLIST.PATH (paths 1) or of ZMULT.PATH.1..n on top of the
// stacks; 0, or -1 when it could not open (it was ended again).
int FileListCreate(Session* session, int paths);
void FileListDestroy(FileListRec* rec);
int FileListBuild(Session* session);
void FileListFormatEntries(Session* session, FileListRec* rec);
void FileListFormatEntry(FileListRec* rec, DirList* list, DirEntry* entry, const char* dateStyle);
// The date and time of an entry in a date style ("USA", "EUR", "ISO", "JIS").
void FileListDateText(const DirEntry* entry, const char* style, char* out, size_t outSize);
void FileListCalcWidths(Session* session);
void FileListCount(Session* session);
void FileListRedraw(Session* session, bool repaint);
void FileListRepaint(Session* session);
// The entry leaves the list on top; the rows are counted, laid out and
// drawn again, at once or, within a run of removals (file_list_removals.h),
// at its end.
void FileListRemoveEntry(Session* session, DirEntry* entry);
// After removals: counts, the top row kept within the list, the rows laid
// out and drawn.
void FileListShowRemovals(Session* session);
// 0..100 thumb positions.
int FileListVScrollPos(const FileListRec* rec);
int FileListHScrollPos(const FileListRec* rec);
void FileListSetVScroll(Session* session);
void FileListSetHScroll(Session* session);

// The geometry of the window (layout) and of its headings (columns).
void FileListCalcLayout(Session* session);
void FileListLayoutCompute(FileListRec* rec, const FileListMetrics& m);
void FileListColumnsCompute(FileListRec* rec, const FileListMetrics& m);
void FileListCalcColumns(Session* session);
void FileListMoveRows(Session* session);
void FileListMoveHeadings(Session* session);

// Visible entries: directories (when shown) then files (when any file kind
// is shown), hidden ones skipped.
DirEntry* FileListFirstVisible(const FileListRec* rec);
DirEntry* FileListNextVisible(const FileListRec* rec, const DirEntry* entry);
bool FileListShowsFiles(const FileListRec* rec);

// Scrolling (each redraws and sets the scroll thumbs).
void FileListScrollUp(Session* session, int n);
void FileListScrollDown(Session* session, int n);
void FileListPageUp(Session* session);
void FileListPageDown(Session* session);
void FileListScrollLeft(Session* session, int n);
void FileListScrollRight(Session* session, int n);
void FileListScrollLeftColumn(Session* session);
void FileListScrollRightColumn(Session* session);
void FileListTopRow(Session* session, int row);
void FileListRowTexts(FileListRec* rec);
// FILELIST SHOW: directories hidden by X come back.
void FileListShowAll(Session* session);
// FILELIST RESIZE.
void FileListResize(Session* session);
// The view comes back on top: a re-read when marked and not locked, else
// the Action texts, the rows and the full size.
void FileListResumeShow(Session* session);
void FileListHide(Session* session);
void FileListFocusCommand(Session* session);
// Closes every open file list of the session.
void FileListsDestroyAll(Session* session);
// The folder of the current list (with its '\'); null without one.
const char* FileListDirectory(Session* session);
// The caption the name panes give the main window: "File List (...)".
void FileListCaption(const FileListRec* rec, char* out, size_t outSize);
// The name pane text of an entry (blanks for an empty row).
void FileListNameText(const FileListRec* rec, const DirEntry* entry, char* out, size_t outSize);
// The information pane text of an entry from the horizontal offset, at
// most `chars` characters.
void FileListInfoText(const FileListRec* rec, const DirEntry* entry, int chars, char* out, size_t outSize);
