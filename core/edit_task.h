// The edit task: one file opened in EDIT or BROWSE mode inside a session. It
// owns the file's lines, its file profile, its reader, its UNDO journal and
// its scratch buffers, and holds the view state the commands and the painter
// share: the frame of lines shown in the rows of the edit area, the cursor,
// the first shown column, the repaint and caret flags and the counters of the
// last FIND and CHANGE.
#pragma once

#include <cstdint>

#include "line_record.h"
#include "lists.h"
#include "text_buffers.h"

struct Session;
struct FileProfile;
struct EditFileReader;
struct MemPool;

constexpr int TASK_FRAME_SLOTS = 100;
constexpr int TASK_BLOCK_PAIRS = 14;
constexpr int TASK_TEXT_FIELD = 255;

// Focus panes.
constexpr int32_t FOCUS_COMMAND = 2;
constexpr int32_t FOCUS_EDIT = 3;

// Why a task's file may not be saved (its save-allowed flag is clear): the
// open and SAVE name it.
enum SaveOffWhy : int32_t {
    SAVE_OFF_UNSAID = 0,    // nothing known beyond the flag
    SAVE_OFF_OPEN_HERE = 1, // another task of this session has the file open for EDIT
    SAVE_OFF_HELD = 2,      // another session or program holds the file
    SAVE_OFF_READ_ONLY = 3, // the file is marked read-only
    SAVE_OFF_NO_WRITE = 4,  // the system refuses write access to the file
    SAVE_OFF_LOAD_CUT = 5,  // the file was not read to its end
};

struct LinePair {
    LineRecord* first;
    LineRecord* last;
};

struct EditTask {
    SListNode link; // in the session's task list
    ListHead lines;
    ListHead recordBuffers;
    ListHead pendingLcmds;
    ListHead sortedList;
    SList undoJournal;
    TextBufTable textBufs;
    Session* session;
    FileProfile* profile;
    EditFileReader* reader;
    void* sortTreeRoot;
    LinePair inserted;
    LineRecord* lastFoundLine;
    LineRecord* commentStartLine;
    LineRecord* frame[TASK_FRAME_SLOTS + 1]; // slots 1..100
    LineRecord* bndsTyped;
    LineRecord* maskTyped;
    LineRecord* tabsTyped;
    LineRecord* showTopLine;
    LineRecord* showLine;
    LineRecord* aLine;
    LineRecord* bLine;
    LinePair blockPairs[TASK_BLOCK_PAIRS];
    MemPool* sortTextPool;
    MemPool* sortNodePool;
    MemPool* undoPool;
    MemPool* linePool;
    // Selection: none while selFirst is null.
    LineRecord* selFirst;
    LineRecord* selEnd;
    int32_t selMode; // 1 block, 2 stream, 3 whole lines
    int32_t selStartCol;
    int32_t selEndCol;
    int32_t writeKind;
    int32_t focusPane;
    int32_t hexLinesPerRecord;
    int32_t prefixWidth;
    int32_t colsFieldWidth;
    int32_t textEntryWidth;
    int32_t frameHeight;
    int32_t cursorCol;
    int32_t cursorRow;
    int32_t mouseX, mouseY;
    int32_t vScrollPos, hScrollPos;
    int32_t leftColumn;
    int32_t lastFoundColumn;
    int32_t changeCount; // occurrences of the last FIND/EXCLUDE/CHANGE
    int32_t findCount;   // lines with hits
    int32_t keystrokes;
    int32_t lineCount;
    int32_t rememberedLine;
    int32_t rememberedColumn;
    int32_t journaledCount;
    int32_t changeGen;
    int32_t commentFg, commentBg;
    int32_t sortKeyLength, sortBoundLeft, sortBoundRight, sortLongest, sortProgress, sortDots;
    int32_t shiftAmounts[4];
    int32_t aCount, bCount, repeatCount;
    int32_t shortRecords, foldedRecords, truncatedRecords;
    int32_t browse;
    int32_t saveAllowed;
    int32_t repaint;
    int32_t bndsTypedFlag;
    int32_t padded;
    int32_t writeWaiting;
    int32_t cursorScroll;
    int32_t caretPending;
    int32_t dataShifted;
    int32_t ruler;
    int32_t modified;
    int32_t hexMode;
    int32_t inComment;
    int32_t mouseSelecting;
    int32_t maskTypedFlag;
    int32_t newFile;
    int32_t renumberPending;
    int32_t rfindWrap, rfindRunning, rchangeWrap, rchangeRunning;
    int32_t rulerByCommand;
    int32_t showEol;
    int32_t sortActive;
    int32_t quietSave;
    int32_t tabsTypedFlag;
    int32_t closeGoAhead;
    int32_t zeroByteWarned;
    int32_t showRequest;
    int32_t saving;       // a save of this task is running (the exit macro may not save or close it)
    int32_t shownOpen;    // the front end showed the task and marked its file open in the recent files
    int32_t saveOffWhy;   // SaveOffWhy: why saving is off, when it is
    char ownFindText[TASK_TEXT_FIELD + 1];
    char quotedFind[TASK_TEXT_FIELD + 1];
    char quotedChange[TASK_TEXT_FIELD + 1];
    char writeFileName[TASK_TEXT_FIELD + 1];
    char fileName[TASK_TEXT_FIELD + 1];
    char directory[TASK_TEXT_FIELD + 1];
    char name[TASK_TEXT_FIELD + 1];
    char extension[TASK_TEXT_FIELD + 1];
    struct FindParms* findParms; // the last FIND/CHANGE/EXCLUDE; made on first use
};

// Lifecycle.
EditTask* TaskCreate(Session* session, const char* fileName, int browse);
int TaskLoad(EditTask* task);
int TaskClose(EditTask* task);
void TaskDestroy(EditTask* task);
void TaskCheckFontCharset(EditTask* task);
void TaskMessage(EditTask* task, const char* text, int popup, int beep);
// printf-style form of TaskMessage.
void TaskMessageFmt(EditTask* task, int popup, int beep, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Makes a zeroed task of a session with its line pool and the file-name
// fields, without a profile, file or session list entry (TaskCreate's first
// steps; tests and hidden work build on it). Null when the heap is exhausted.
EditTask* TaskAllocate(Session* session, const char* fileName, int browse);
// Fills the name fields from a full file name.
void TaskSetFileName(EditTask* task, const char* fileName);

// The frame of visible rows.
void TaskFrameFill(EditTask* task);
void TaskSetTopLine(EditTask* task, LineRecord* line);
int TaskLineInFrame(const EditTask* task, const LineRecord* line);
int TaskRowOfLine(const EditTask* task, const LineRecord* line);
void TaskFrameShiftUp(EditTask* task);
void TaskFrameShiftDown(EditTask* task);
int TaskSetCursorToLine(EditTask* task, LineRecord* line);
void TaskInvalidateRows(EditTask* task, int first, int last, int erase);
void TaskInvalidateRuler(EditTask* task);
void TaskSetLeftColumn(EditTask* task, int32_t column);
void TaskSetRuler(EditTask* task, int on);
// The COLS field text for a left column (as TaskSetLeftColumn shows it).
void TaskColsText(const EditTask* task, int32_t column, char* out, int outSize);

// Scratch record buffers of at least MaxRecLen + 8 bytes.
char* TaskGetRecordBuffer(EditTask* task);
void TaskFreeRecordBuffer(EditTask* task, char* buffer);
void TaskClearLineRefs(EditTask* task, LineRecord* line);
inline void TaskCountJournaled(EditTask* t) { t->journaledCount++; }
inline void TaskNextChangeGen(EditTask* t) { t->changeGen++; }

int32_t TaskCursorDataCol(const EditTask* task);
LineRecord* TaskCursorLine(const EditTask* task);
LineRecord* TaskBottomLine(const EditTask* task);
int32_t TaskLineAtPercent(EditTask* task, int32_t percent);
int32_t TaskColumnAtPercent(const EditTask* task, int32_t percent);
int32_t TaskLongestDataLine(const EditTask* task);
LineRecord* TaskNthDataLine(const EditTask* task, int32_t n);
const char* TaskFindString(const EditTask* task);
const char* TaskQuotedString(const EditTask* task, int which);

// Plain accessors.
inline Session* TaskSession(const EditTask* t) { return t->session; }
inline LineRecord* TaskFirstLine(const EditTask* t) { return reinterpret_cast<LineRecord*>(t->lines.first); }
inline LineRecord* TaskLastLine(const EditTask* t) { return reinterpret_cast<LineRecord*>(t->lines.last); }
inline LineRecord* TaskTopLine(const EditTask* t) { return t->frame[1]; }
inline LineRecord* TaskFrameLine(const EditTask* t, int i) { return (i >= 1 && i <= TASK_FRAME_SLOTS) ? t->frame[i] : nullptr; }
inline void TaskSetFrameLine(EditTask* t, int i, LineRecord* l) { if (i >= 1 && i <= TASK_FRAME_SLOTS) t->frame[i] = l; }
#define RYX_TASK_INT(Get, Set, field)                                  \
    inline int32_t Get(const EditTask* t) { return t->field; }         \
    inline void Set(EditTask* t, int32_t v) { t->field = v; }
RYX_TASK_INT(TaskCursorCol, TaskSetCursorCol, cursorCol)
RYX_TASK_INT(TaskCursorRow, TaskSetCursorRow, cursorRow)
RYX_TASK_INT(TaskLineCount, TaskSetLineCount, lineCount)
RYX_TASK_INT(TaskJournaledCount, TaskSetJournaledCount, journaledCount)
RYX_TASK_INT(TaskFindCount, TaskSetFindCount, findCount)
RYX_TASK_INT(TaskChangeCount, TaskSetChangeCount, changeCount)
RYX_TASK_INT(TaskCharInState, TaskSetCharInState, textEntryWidth)
RYX_TASK_INT(TaskNeedsRepaint, TaskSetRepaint, repaint)
RYX_TASK_INT(TaskBndsTyped, TaskSetBndsTyped, bndsTypedFlag)
RYX_TASK_INT(TaskPaddedFlag, TaskSetPaddedFlag, padded)
RYX_TASK_INT(TaskCaretPending, TaskSetCaretPending, caretPending)
RYX_TASK_INT(TaskDataShifted, TaskSetDataShifted, dataShifted)
RYX_TASK_INT(TaskLinesChanged, TaskSetLinesChanged, modified)
RYX_TASK_INT(TaskMaskTyped, TaskSetMaskTyped, maskTypedFlag)
RYX_TASK_INT(TaskRenumberPending, TaskSetRenumberPending, renumberPending)
RYX_TASK_INT(TaskCmdState, TaskSetCmdState, rulerByCommand)
RYX_TASK_INT(TaskLoadState, TaskSetLoadState, saveAllowed)
RYX_TASK_INT(TaskSaveFlag, TaskSetSaveFlag, quietSave)
RYX_TASK_INT(TaskTabsTyped, TaskSetTabsTyped, tabsTypedFlag)
#undef RYX_TASK_INT
inline int32_t TaskLeftColumn(const EditTask* t) { return t->leftColumn; }
inline int32_t TaskPrefixWidth(const EditTask* t) { return t->prefixWidth; }
inline int32_t TaskHexLinesPerRecord(const EditTask* t) { return t->hexLinesPerRecord; }
inline int32_t TaskChangeGen(const EditTask* t) { return t->changeGen; }
inline bool TaskIsBrowse(const EditTask* t) { return t->browse != 0; }
inline bool TaskCursorHScroll(const EditTask* t) { return t->cursorScroll != 0; }
inline bool TaskRulerOn(const EditTask* t) { return t->ruler != 0; }
inline bool TaskHexMode(const EditTask* t) { return t->hexMode != 0; }
inline LineRecord* TaskBndsLine(const EditTask* t) { return t->bndsTyped; }
inline void TaskSetBndsLine(EditTask* t, LineRecord* l) { t->bndsTyped = l; }
inline LineRecord* TaskMaskLine(const EditTask* t) { return t->maskTyped; }
inline void TaskSetMaskLine(EditTask* t, LineRecord* l) { t->maskTyped = l; }
inline LineRecord* TaskTabsLine(const EditTask* t) { return t->tabsTyped; }
inline void TaskSetTabsLine(EditTask* t, LineRecord* l) { t->tabsTyped = l; }
inline LineRecord* TaskSelection(const EditTask* t) { return t->selFirst; }
inline bool TaskHasSelection(const EditTask* t) { return t->selFirst != nullptr; }
inline LineRecord* TaskSelLines(const EditTask* t) { return t->selEnd; }
inline int32_t TaskSelKind(const EditTask* t) { return t->selMode; }
inline int32_t TaskSelStartCol(const EditTask* t) { return t->selStartCol; }
inline int32_t TaskSelEndCol(const EditTask* t) { return t->selEndCol; }

// Profile values read through the task (defaults without a profile).
int32_t TaskLeftBound(const EditTask* task);
void TaskSetLeftBound(EditTask* task, int32_t column);
int32_t TaskRightBound(const EditTask* task);
void TaskSetRightBound(EditTask* task, int32_t column);
int32_t TaskRecfm(const EditTask* task);
int32_t TaskMaxRecLen(const EditTask* task);
int32_t TaskNumberType(const EditTask* task);
int32_t TaskCharsetFile(const EditTask* task);
int32_t TaskCharsetDisplay(const EditTask* task);
int32_t TaskProfileOffset(const EditTask* task);
struct ColorProfile* TaskProfileColours(const EditTask* task);
int32_t* TaskTabColumns(EditTask* task);

// Inserting and deleting task lines.
void TaskInsertLineBefore(EditTask* task, LineRecord* at, LineRecord* line);
void TaskDeleteLine(EditTask* task, LineRecord* line, int count, int freeLine, int noRepaint);
void TaskDropLineRefs(EditTask* task, LineRecord* line);
void TaskRenumberRecords(EditTask* task);
// Appends a line in front of the bottom-of-file line, or at the end when
// there is none yet (the reader builds the list this way).
void TaskAppendLine(EditTask* task, LineRecord* line);

// Hex lines.
void TaskHexOn(EditTask* task);
void TaskInsertHexLines(EditTask* task, LineRecord* line);
void TaskHexOff(EditTask* task);

// The edit layer keeps state of its own for a task: line commands typed but
// not run yet, the FIND parameters, an insertion of new lines in progress.
// The core never includes the edit layer; the edit layer installs these
// hooks when its commands are installed, and the core calls them.
struct TaskEditHooks {
    void (*release)(EditTask* task);      // frees that state of a task that goes
    void (*endInsertion)(EditTask* task); // ends an open insertion of new lines
    void (*lineGoing)(EditTask* task, LineRecord* line); // a line leaves the task
};
void TaskSetEditHooks(const TaskEditHooks& hooks);
// Ends the task's open insertion, if any, through the edit layer.
void TaskEndInsertion(EditTask* task);
// Tells the edit layer that a line leaves the task.
void TaskLineGoing(EditTask* task, LineRecord* line);

// Runs a command line of the session for the task (initial and exit
// macros): through the edit command processor once it is linked in,
// otherwise through the global command executor of the front end.
using TaskCommandRunner = int (*)(Session* session, const char* command);
void TaskSetCommandRunner(TaskCommandRunner runner);
int TaskRunCommand(Session* session, const char* command);
