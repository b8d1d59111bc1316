// The edit task: creation, loading, closing with the save prompt,
// destruction, the frame of visible rows and the scratch record buffers.
#include "edit_task.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "color_profile.h"
#include "colorize.h"
#include "edit_file.h"
#include "file_profile.h"
#include "file_vars.h"
#include "fixed_text.h"
#include "memory.h"
#include "messages.h"
#include "platform.h"
#include "session.h"
#include "undo_journal.h"
#include "variables.h"

namespace {

// A scratch record buffer: its header, then capacity bytes.
struct RecordBuffer {
    // The list functions hand back the address of the node, which is cast to the buffer and freed
    // as it stands, so the links must stay the first field.
    ListNode links;
    int32_t guard; // -1 while intact
    // Bytes of data after the header; the header itself is not counted.
    int32_t capacity;
    // 1 while a caller holds the buffer. At 0 it stays in the task's list, to be handed out again
    // or dropped by TaskGetRecordBuffer.
    int32_t inUse;
    int32_t pad;
};
// The data starts right behind the header, so a header size that is a multiple of 8 keeps the data
// as well aligned as the block, up to 8 bytes.
static_assert(sizeof(RecordBuffer) % 8 == 0);

// TaskFreeRecordBuffer goes back from the data to the header by subtracting the same size; the two
// must change together.
char* RecordBufferData(RecordBuffer* rb)
{
    return reinterpret_cast<char*>(rb) + sizeof(RecordBuffer);
}

// Null until TaskSetCommandRunner is called; TaskRunCommand then falls back to the front end.
TaskCommandRunner g_commandRunner = nullptr;
// Starts with every hook null, so a hook is tested before it is called.
TaskEditHooks g_editHooks{};

// Null for a task without a session as well as for a session without a front end; one test by the
// caller covers both.
FrontEnd* FrontOf(const EditTask* task)
{
    return task->session != nullptr ? task->session->frontEnd : nullptr;
}

// A task without a session counts as not quiet.
bool Quiet(const EditTask* task)
{
    return task->session != nullptr && SessQuiet(task->session);
}

// Frees the buffers still in use too, so a pointer got from TaskGetRecordBuffer is dead after
// this.
void FreeRecordBuffers(EditTask* task)
{
    while (void* node = ListPopHead(&task->recordBuffers))
        MemFree(node);
}

} // namespace

void TaskMessage(EditTask* task, const char* text, int popup, int beep)
{
    if (task == nullptr)
        return;
    MsgOut(TaskSession(task), text, popup, beep);
}

void TaskMessageFmt(EditTask* task, int popup, int beep, const char* format, ...)
{
    if (task == nullptr)
        return;
    char text[MSG_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    // A longer message is cut to MSG_TEXT_MAX characters and still ends in a zero byte.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MsgOut(TaskSession(task), text, popup, beep);
}

// Splits the name at the last backslash, and the extension at the first dot after it:
// "C:\src\a.b.txt" gives the directory "C:\src\", the name "a.b.txt" and the extension "b.txt".
void TaskSetFileName(EditTask* task, const char* fileName)
{
    TextCopyBounded(task->fileName, sizeof task->fileName, fileName);
    // Cleared before the search, so a name without a backslash leaves all three parts empty
    // instead of keeping those of the previous name.
    task->directory[0] = task->name[0] = task->extension[0] = '\0';
    const char* slash = strrchr(task->fileName, '\\');
    if (slash == nullptr)
        return;
    // The 1 keeps the backslash in the directory. The length can reach that of the whole name, so
    // directory needs as much room as fileName.
    size_t dirLength = static_cast<size_t>(slash - task->fileName) + 1;
    memcpy(task->directory, task->fileName, dirLength);
    task->directory[dirLength] = '\0';
    TextCopyBounded(task->name, sizeof task->name, slash + 1);
    const char* dot = strchr(task->name, '.');
    // A name that ends in its first dot gets no extension.
    if (dot != nullptr && dot[1] != '\0')
        TextCopyBounded(task->extension, sizeof task->extension, dot + 1);
}

// Makes a bare task with its name and line pool. It is in no session list and has no profile or
// lines yet; TaskCreate adds those.
EditTask* TaskAllocate(Session* session, const char* fileName, int browse)
{
    auto* task = static_cast<EditTask*>(MemAlloc(sizeof(EditTask)));
    if (task == nullptr)
        return nullptr;
    task->session = session;
    // The width of a text such as "COLS 001 080", which fits record lengths from 100 to 999.
    // TaskSetLeftColumn sets the width anew from the actual record length.
    task->colsFieldWidth = 12;
    task->cursorScroll = VarIsTrue(session, "ZCURSOR.HSCROLL") ? 1 : 0;
    TaskSetFileName(task, fileName);
    task->browse = browse ? 1 : 0;
    // The prefix area holds at most the 9 characters of a prefix text; a
    // setting outside 0..9 would put the cursor where nothing is drawn.
    task->prefixWidth = std::clamp(VarGetInt(session, browse ? "ZLCMDCOLS.BROWSE" : "ZLCMDCOLS.EDIT"), 0, 9);
    task->linePool = PoolCreate("TASK_LINES", static_cast<int32_t>(sizeof(LineRecord)));
    // The task is in no list and owns nothing else yet, so freeing the block is enough and
    // TaskDestroy is not needed.
    if (task->linePool == nullptr) {
        MemFree(task);
        return nullptr;
    }
    return task;
}

// Returns null when a step fails, and also when the initial macro closed the task, so null does
// not always mean an error. Once the task is in the session's list, a failure must go through
// TaskDestroy, which takes it out again.
EditTask* TaskCreate(Session* session, const char* fileName, int browse)
{
    EditTask* task = TaskAllocate(session, fileName, browse);
    if (task == nullptr) {
        MsgOut(session, "Unable to allocate memory for a new edit task.", 1, 3);
        return nullptr;
    }
    // The task joins the list before its file is loaded and its macro runs, because the test after
    // the macro looks for it there.
    SListPush(SessTaskList(session), task);
    if (!SessQuiet(session) && SessUndoEnabled(session))
        UndoJournalStart(task);

    char profileName[PROF_NAME_MAX + 1];
    FileProfileNameForFile(session, task->fileName, profileName);
    // The profile must be there before TaskLoad, which takes the ruler setting from the profile's
    // colours.
    task->profile = FileProfileLoad(session, profileName);
    if (task->profile == nullptr) {
        MsgOut(session, "Unable to allocate memory for a new edit task.", 1, 3);
        TaskDestroy(task);
        return nullptr;
    }
    if (!SessQuiet(session))
        SetFileNameVars(session, task->fileName);
    task->focusPane = FOCUS_COMMAND;
    if (session->frontEnd != nullptr)
        session->frontEnd->FocusCommandLine(session);

    if (TaskLoad(task) != 0) {
        // Quiet mode ends with a failed load. It is switched off before TaskDestroy, which
        // therefore tells the front end that the task is gone even though it was never shown.
        SessSetQuiet(session, 0);
        TaskDestroy(task);
        return nullptr;
    }
    // Counts the nodes of the list, so the "Top of File" line is included.
    task->lineCount = task->lines.count;
    if (!SessQuiet(session) && session->frontEnd != nullptr) {
        session->frontEnd->TaskShown(task);
        task->shownOpen = 1;
    }

    // ZIMACRO wins over the macro named in the profile. The name is copied because the macro may
    // close the task and with it free the profile that holds the text.
    const char* macro = VarGetValue(session, "ZIMACRO");
    char initial[PROF_MACRO_MAX + 1];
    TextCopyBounded(initial, sizeof initial, macro[0] != '\0' ? macro : task->profile->imacro);
    if (initial[0] != '\0') {
        // Loading is incremental, so the rest of the file is read in before the macro works on the
        // lines.
        EditFileReadAll(task);
        TaskRunCommand(session, initial);
        // The macro may have destroyed the task. The pointer must not be followed until the
        // session's list shows that the task still exists.
        if (!SessHasTask(session, task))
            return nullptr;
    }
    TaskCheckFontCharset(task);
    return task;
}

// Returns 0 on success. On any other result the lines made so far stay in the task, and the caller
// clears them away with TaskDestroy.
int TaskLoad(EditTask* task)
{
    LineRecord* top = LineNew(task, "*** Top of File ***", 19);
    if (top == nullptr)
        return -1;
    LineSetType(top, LINE_TOP);
    // Appended before the file is opened, so that the lines read from it follow the top line.
    ListAppend(&task->lines, top);
    int result = EditFileOpen(task);
    if (result != 0)
        return result;
    // The frame is filled only now, when the first records have become lines that it can show.
    TaskSetTopLine(task, TaskFirstLine(task));
    if (!Quiet(task))
        TaskSetRuler(task, ColorProfileHasFields(TaskProfileColours(task)) ? 1 : 0);
    return 0;
}

// Warns when exactly one of font and display charset is of the IBM-PC kind. It only shows a
// message; neither setting is changed.
void TaskCheckFontCharset(EditTask* task)
{
    if (task->profile == nullptr)
        return;
    char face[64];
    TextCopyBounded(face, sizeof face, VarGetValue(task->session, "ZFONT.EDIT"));
    // Only the face name before the first comma is compared: "Terminal,12" becomes "Terminal".
    if (char* comma = strchr(face, ','))
        *comma = '\0';
    bool terminal = strcmp(face, "Terminal") == 0;
    int32_t display = task->profile->charsetDisplay;
    // Any display charset other than CHARSET_IBMPC is treated, and named in the message, as
    // ISO8859.
    bool pc = display == CHARSET_IBMPC;
    if ((pc && !terminal) || (!pc && terminal)) {
        MsgOutFmt(task->session, 1, 2,
                  "Edit font '%s' and display charset %s are not compatible.\nCan not display char codes outside "
                  "range 20-127 correctly.\n\nRecommend change to Edit font '%s' (or equivalent).\nOr change File "
                  "Profile '%s' field 'CharacterSet' to display charset %s.",
                  face, pc ? "ASCII-IBMPC" : "ASCII-ISO8859", pc ? "Terminal" : "Courier", task->profile->name,
                  pc ? "ASCII-ISO8859" : "ASCII-IBMPC");
    }
}

namespace {

// Ends a task whose changes were saved or given up.
int CloseNow(EditTask* task)
{
    // Kept in a local, as the task is freed before the front end is told.
    Session* session = task->session;
    EditFileClose(task);
    if (task->newFile) {
        PlatFileInfo info;
        // A file that this task created is removed again if it is still empty. One that received
        // bytes stays, and so does a directory of that name.
        if (PlatFileStat(task->fileName, &info) && info.size == 0 && (info.attributes & PLAT_ATTR_DIRECTORY) == 0)
            PlatFileDelete(task->fileName);
    }
    bool quiet = SessQuiet(session) != 0;
    TaskDestroy(task);
    if (!quiet && session->frontEnd != nullptr) {
        session->frontEnd->TaskViewClosed(session);
        session->frontEnd->FrameResume(session);
    }
    return 1;
}

} // namespace

// Returns 1 when the task is gone and the pointer is dead, 0 when the task stays open. The caller
// must not touch the task after a 1.
int TaskClose(EditTask* task)
{
    Session* session = task->session;
    // A task whose save is running (its exit macro asked to close it) stays.
    if (task->saving)
        return 0;
    task->closeGoAhead = 1;
    // The start command of a batch run (/S) reported a failure: the run
    // ends as failed and leaves the file on disk as it was. A question would
    // keep the run waiting for an answer that could change nothing.
    if (SessBatchRun(session) && SessBatchFailed(session))
        return CloseNow(task);
    if (task->saveAllowed && task->modified) {
        // Stays true when no question is asked, so a quiet session, or one with ZPROMPTONEXIT off,
        // saves without asking.
        bool save = true;
        if (!SessQuiet(session) && VarIsTrue(session, "ZPROMPTONEXIT")) {
            char question[TASK_TEXT_FIELD + 64];
            snprintf(question, sizeof question, "%s modified, save changes?", task->fileName);
            // Without a front end nobody can answer; that counts as Cancel and the task stays open
            // with its changes.
            int answer = session->frontEnd != nullptr
                             ? session->frontEnd->Ask(session, question, SessIs3270(session) ? "RYX3270" : "RYX/QF",
                                                      ASK_YES_NO_CANCEL)
                             : ANSWER_CANCEL;
            if (answer == ANSWER_CANCEL)
                task->closeGoAhead = 0;
            // No leaves closeGoAhead at 1 and only turns the save off, so the task closes and its
            // changes are dropped.
            save = answer == ANSWER_YES;
        }
        // The result of the save is not used here. What decides below is closeGoAhead, which is
        // kept in the task and so can be changed while the save runs.
        if (task->closeGoAhead && save)
            EditFileSave(task, 1);
    } else if (task->modified && !TaskIsBrowse(task)) {
        // SAVE is disabled (the file is held by another program, or its
        // load was cut short): the changes go only when the user says so.
        char question[TASK_TEXT_FIELD + 96];
        snprintf(question, sizeof question, "%s modified but SAVE is disabled, discard changes?", task->fileName);
        // This question comes in a quiet session too, and a missing front end counts as No, so the
        // task then stays open.
        int answer = session->frontEnd != nullptr
                         ? session->frontEnd->Ask(session, question, SessIs3270(session) ? "RYX3270" : "RYX/QF",
                                                  ASK_YES_NO)
                         : ANSWER_NO;
        if (answer != ANSWER_YES)
            task->closeGoAhead = 0;
    }
    if (!task->closeGoAhead) {
        task->focusPane = FOCUS_COMMAND;
        if (session->frontEnd != nullptr)
            session->frontEnd->FocusCommandLine(session);
        return 0;
    }
    return CloseNow(task);
}

// Frees the task and what it owns, and works on one that is only partly built: the session may be
// null and the list may not hold the task.
void TaskDestroy(EditTask* task)
{
    if (task == nullptr)
        return;
    Session* session = task->session;
    // A task shown to the user marked its file open in the recent files:
    // the mark goes with the task, also when a quiet run (RETURN, CLOSEALL)
    // closes it. A task opened quietly never set it.
    if (session != nullptr && (!SessQuiet(session) || task->shownOpen) && session->frontEnd != nullptr)
        session->frontEnd->TaskGone(session, task->fileName);
    FileProfileFree(session, task->profile);
    task->profile = nullptr;
    UndoJournalFree(task);
    FreeRecordBuffers(task);
    // The pool and the slabs go whole; only the rare fields some lines
    // carry are heap blocks of their own.
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (!line->extraPooled)
            LineExtraFree(task, line);
    // The loop above walks the line records themselves, so the text and the pool may go only after
    // it.
    TextBufReleaseAll(task);
    PoolDestroy(task->linePool);
    task->linePool = nullptr;
    EditFileReaderFree(task);
    // The FIND parameters and line commands typed but never run go with the task.
    if (g_editHooks.release != nullptr)
        g_editHooks.release(task);
    // The task given goes, whether or not it is the current one.
    if (session != nullptr && SessHasTask(session, task))
        SListRemove(SessTaskList(session), task);
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->SetTitle(session, nullptr);
    // Must stay last, as the steps above, the release hook among them, still use the task.
    MemFree(task);
}

// --- The frame ------------------------------------------------------------

void TaskFrameFill(EditTask* task)
{
    // Fills slots 1 to n with the visible lines from frame[1] on. The caller sets frame[1] first;
    // if that line is excluded, the next visible one takes its place.
    int rows = task->session != nullptr ? SessRows(task->session) : 0;
    int n = std::clamp(rows, 0, TASK_FRAME_SLOTS);
    // Hex mode shows whole groups of four rows: 30 rows are cut to 28.
    if (task->hexMode)
        n -= n % 4;
    int lineHeight = task->session != nullptr ? SessLineHeight(task->session) : 0;
    LineRecord* line = task->frame[1];
    task->frameHeight = 0;
    for (int slot = 1; slot <= TASK_FRAME_SLOTS; slot++) {
        // Excluded lines take no row, nor do the hex lines that belong to them.
        while (line != nullptr && !LineIsVisible(line)) {
            line = LineBelow(line);
            while (line != nullptr && line->kind >= LINE_HEX_HIGH && line->kind <= LINE_HEX_SEPARATOR)
                line = LineBelow(line);
        }
        // The loop runs on past the last row to clear the slots left over, because other functions
        // take the first null slot as the end of the frame.
        if (slot > n || line == nullptr) {
            task->frame[slot] = nullptr;
            continue;
        }
        task->frame[slot] = line;
        task->frameHeight += lineHeight;
        line = LineBelow(line);
    }
}

// A null line empties the whole frame.
void TaskSetTopLine(EditTask* task, LineRecord* line)
{
    task->frame[1] = line;
    TaskFrameFill(task);
}

int TaskLineInFrame(const EditTask* task, const LineRecord* line)
{
    return TaskRowOfLine(task, line) > 0 ? 1 : 0;
}

// Rows count from 1, and 0 means not in the frame. The search ends at the first null slot, so
// lines behind a gap are not found.
int TaskRowOfLine(const EditTask* task, const LineRecord* line)
{
    if (line == nullptr)
        return 0;
    for (int slot = 1; slot <= TASK_FRAME_SLOTS && task->frame[slot] != nullptr; slot++)
        if (task->frame[slot] == line)
            return slot;
    return 0;
}

// Moves the rows up by one and leaves the last slot null for the caller to fill; frameHeight is
// not changed.
void TaskFrameShiftUp(EditTask* task)
{
    for (int slot = 1; slot < TASK_FRAME_SLOTS; slot++)
        task->frame[slot] = task->frame[slot + 1];
    task->frame[TASK_FRAME_SLOTS] = nullptr;
}

// Leaves slot 1 null. Until the caller puts a line there, TaskRowOfLine finds nothing, as it stops
// at the first null slot.
void TaskFrameShiftDown(EditTask* task)
{
    // Runs from the bottom up, so each slot is copied before it is overwritten.
    for (int slot = TASK_FRAME_SLOTS; slot > 1; slot--)
        task->frame[slot] = task->frame[slot - 1];
    task->frame[1] = nullptr;
}

// Returns the row, or 0 after a message when the line is not in the frame; the cursor then stays
// where it was.
int TaskSetCursorToLine(EditTask* task, LineRecord* line)
{
    int row = TaskRowOfLine(task, line);
    if (row == 0) {
        TaskMessage(task, "Severe error, cursor line not in frame buffer.", 1, 2);
        return 0;
    }
    task->cursorRow = row;
    task->caretPending = 1;
    return row;
}

// Rows count from 1 and last is included: with a line height of 16, rows 2 to 3 give a top of 16
// and a bottom of 49.
void TaskInvalidateRows(EditTask* task, int first, int last, int erase)
{
    Session* s = task->session;
    if (s == nullptr || s->frontEnd == nullptr)
        return;
    int right = SessCols(s) * SessCharWidth(s) + 1;
    int top = (first - 1) * SessLineHeight(s);
    int bottom = last * SessLineHeight(s) + 1;
    s->frontEnd->InvalidateEditArea(s, 0, top, right, bottom, erase);
}

void TaskInvalidateRuler(EditTask* task)
{
    if (task->ruler && FrontOf(task) != nullptr)
        FrontOf(task)->InvalidateRuler(task->session);
}

// The column counts from 0, the text from 1, and the prefix area takes its share of the screen.
// Column 0 with 80 screen columns, a prefix of 6 and records of 80 gives "COLS 01 74".
void TaskColsText(const EditTask* task, int32_t column, char* out, int outSize)
{
    int32_t maxRecLen = TaskMaxRecLen(task);
    int32_t first = std::min(column + 1, maxRecLen);
    int32_t cols = task->session != nullptr ? SessCols(task->session) : 0;
    int32_t last = std::min(cols + first - task->prefixWidth - 1, maxRecLen);
    const char* format = maxRecLen < 100 ? "COLS %02d %02d"
                         : maxRecLen < 1000 ? "COLS %03d %03d"
                         : maxRecLen < 10000 ? "COLS %04d %04d"
                                             : "COLS %05d %05d";
    snprintf(out, static_cast<size_t>(outSize), format, first, last);
}

void TaskSetLeftColumn(EditTask* task, int32_t column)
{
    task->leftColumn = column;
    FrontEnd* fe = FrontOf(task);
    // A 3270 session only has its view told of the change; the width and the COLS text below are
    // left alone.
    if (task->session != nullptr && SessIs3270(task->session)) {
        if (fe != nullptr)
            fe->EditViewChanged(task);
        return;
    }
    int32_t maxRecLen = TaskMaxRecLen(task);
    // These are the lengths of the texts made by TaskColsText, so both must use the same limits:
    // "COLS 01 74" has 10 characters, and each further digit adds two.
    task->colsFieldWidth = maxRecLen < 100 ? 10 : maxRecLen < 1000 ? 12 : maxRecLen < 10000 ? 14 : 16;
    char text[40];
    TaskColsText(task, column, text, sizeof text);
    if (fe != nullptr)
        fe->SetColsText(task->session, text);
}

void TaskSetRuler(EditTask* task, int on)
{
    task->ruler = on ? 1 : 0;
    if (FrontOf(task) != nullptr)
        FrontOf(task)->ClientBarsApply(task->session);
}

// --- Scratch record buffers --------------------------------------------

char* TaskGetRecordBuffer(EditTask* task)
{
    // The record length can change during the life of the task. A buffer made for 80 holds 88
    // bytes; once the length is 200, 208 are needed, and the old one is freed below if it is idle.
    int32_t need = TaskMaxRecLen(task) + 8;
    for (ListNode* n = task->recordBuffers.first; n != nullptr;) {
        auto* rb = reinterpret_cast<RecordBuffer*>(n);
        // Taken before the node may be freed.
        ListNode* next = n->next;
        if (!rb->inUse) {
            if (rb->capacity >= need) {
                rb->inUse = 1;
                return RecordBufferData(rb);
            }
            // An idle buffer that is too small is dropped here. One in use is never touched, as
            // its caller still holds the pointer.
            ListRemove(&task->recordBuffers, rb);
            MemFree(rb);
        }
        n = next;
    }
    auto* rb = static_cast<RecordBuffer*>(MemAlloc(static_cast<int64_t>(sizeof(RecordBuffer)) + need));
    if (rb == nullptr) {
        TaskMessage(task, "Unable to allocate memory for a record buffer.", 1, 3);
        return nullptr;
    }
    rb->guard = -1;
    rb->capacity = need;
    rb->inUse = 1;
    ListAppend(&task->recordBuffers, rb);
    return RecordBufferData(rb);
}

// Only marks the buffer idle; the memory stays with the task. The pointer must be exactly the one
// TaskGetRecordBuffer returned, since the header is found by its distance from it.
void TaskFreeRecordBuffer(EditTask* task, char* buffer)
{
    if (buffer == nullptr)
        return;
    auto* rb = reinterpret_cast<RecordBuffer*>(buffer - sizeof(RecordBuffer));
    // With a damaged header the function returns before inUse is cleared.
    if (rb->guard != -1) {
        TaskMessage(task, "Tried to free corrupted record buffer, can't continue", 1, 2);
        return;
    }
    rb->inUse = 0;
}

// Makes the task forget a line in its two line marks and its block pairs. The slots of the frame
// are not looked at here.
void TaskClearLineRefs(EditTask* task, LineRecord* line)
{
    if (line == nullptr)
        return;
    if (task->aLine == line)
        task->aLine = nullptr;
    if (task->bLine == line)
        task->bLine = nullptr;
    for (LinePair& pair : task->blockPairs) {
        if (pair.first == line)
            pair.first = nullptr;
        if (pair.last == line)
            pair.last = nullptr;
    }
}

// --- Cursor and lines -----------------------------------------------------

int32_t TaskCursorDataCol(const EditTask* task)
{
    // Turns the screen column into a data column: with a left column of 0 and a prefix of 6,
    // cursor column 7 is data column 1. Inside the prefix area the result is 0 or less. Cursor
    // column 0 counts as 1.
    int32_t cursor = task->cursorCol == 0 ? 1 : task->cursorCol;
    return task->leftColumn - task->prefixWidth + cursor;
}

// Can also be null for a valid row, when no line fills that slot.
LineRecord* TaskCursorLine(const EditTask* task)
{
    if (task->cursorRow < 1 || task->cursorRow > TASK_FRAME_SLOTS)
        return nullptr;
    return task->frame[task->cursorRow];
}

LineRecord* TaskBottomLine(const EditTask* task)
{
    int rows = task->session != nullptr ? std::clamp(SessRows(task->session), 0, TASK_FRAME_SLOTS) : 0;
    // A full frame answers at once. In a short file, or when hex mode left the last rows empty,
    // the loop below looks for the last filled slot.
    if (rows >= 1 && task->frame[rows] != nullptr)
        return task->frame[rows];
    LineRecord* last = nullptr;
    for (int slot = 1; slot <= TASK_FRAME_SLOTS && task->frame[slot] != nullptr; slot++)
        last = task->frame[slot];
    return last;
}

int32_t TaskLineAtPercent(EditTask* task, int32_t percent)
{
    // The percentage is taken of all visible lines, so the whole file must be read in first.
    EditFileReadAll(task);
    if (percent < 1)
        return 0;
    int64_t visible = 0;
    for (ListNode* n = task->lines.first; n != nullptr; n = n->next)
        if (LineIsVisible(reinterpret_cast<LineRecord*>(n)))
            visible++;
    // Rounds down, so 50 percent of 3 visible lines gives 1. The product is formed in 64 bits to
    // keep it from overflowing.
    return static_cast<int32_t>(visible * percent / 100);
}

int32_t TaskColumnAtPercent(const EditTask* task, int32_t percent)
{
    int32_t column = static_cast<int32_t>(static_cast<int64_t>(TaskMaxRecLen(task)) * percent / 100);
    // Rounding down can give 0, as for 1 percent of 80; columns start at 1.
    return std::max(column, 1);
}

// Looks only at the lines loaded so far and gives 0 when none of them is a data line.
int32_t TaskLongestDataLine(const EditTask* task)
{
    int32_t longest = 0;
    for (ListNode* n = task->lines.first; n != nullptr; n = n->next) {
        auto* line = reinterpret_cast<LineRecord*>(n);
        if (LineIsData(line))
            longest = std::max(longest, LineGetLength(line));
    }
    return longest;
}

LineRecord* TaskNthDataLine(const EditTask* task, int32_t n)
{
    if (n < 1)
        return nullptr;
    for (ListNode* node = task->lines.first; node != nullptr; node = node->next) {
        auto* line = reinterpret_cast<LineRecord*>(node);
        // The count goes down only on data lines, as the second test is skipped for the others; n
        // counts from 1.
        if (LineIsData(line) && --n == 0)
            return line;
    }
    return nullptr;
}

// The task's own find text wins over the one shared through the front end. The text is not copied,
// so the caller must not free it.
const char* TaskFindString(const EditTask* task)
{
    if (task->ownFindText[0] != '\0')
        return task->ownFindText;
    FrontEnd* fe = FrontOf(task);
    return fe != nullptr ? fe->SharedFindString(task->session) : "";
}

// Any value of which other than 2 selects the find string.
const char* TaskQuotedString(const EditTask* task, int which)
{
    return which == 2 ? task->quotedChange : task->quotedFind;
}

// --- Profile values -------------------------------------------------------

int32_t TaskLeftBound(const EditTask* task) { return FileProfileGetBoundLeft(task->profile); }
// The bounds are kept in the profile the task holds, not in the task itself.
void TaskSetLeftBound(EditTask* task, int32_t column) { FileProfileSetBoundLeft(task->profile, column); }
int32_t TaskRightBound(const EditTask* task) { return FileProfileGetBoundRight(task->profile); }
void TaskSetRightBound(EditTask* task, int32_t column) { FileProfileSetBoundRight(task->profile, column); }
int32_t TaskRecfm(const EditTask* task) { return FileProfileGetRecfm(task->profile); }
int32_t TaskMaxRecLen(const EditTask* task) { return FileProfileGetMaxRecLen(task->profile); }
int32_t TaskNumberType(const EditTask* task) { return FileProfileGetNumberType(task->profile); }
int32_t TaskCharsetFile(const EditTask* task) { return FileProfileGetCharsetFile(task->profile); }
int32_t TaskCharsetDisplay(const EditTask* task) { return FileProfileGetCharsetDisplay(task->profile); }
int32_t TaskProfileOffset(const EditTask* task) { return FileProfileGetOffset(task->profile); }
ColorProfile* TaskProfileColours(const EditTask* task) { return FileProfileGetColorProfile(task->profile); }
// A task fresh from TaskAllocate has no profile yet, so null is returned for it.
int32_t* TaskTabColumns(EditTask* task) { return task->profile != nullptr ? FileProfileGetTabs(task->profile) : nullptr; }

// --- Commands of the session ----------------------------------------------

void TaskSetCommandRunner(TaskCommandRunner runner)
{
    g_commandRunner = runner;
}

// An empty command gives 0 and nothing runs; -1 means that there was neither a runner nor a front
// end. A command may close tasks, so callers must check that theirs still exists, as TaskCreate
// does.
int TaskRunCommand(Session* session, const char* command)
{
    if (session == nullptr || command == nullptr || command[0] == '\0')
        return 0;
    if (g_commandRunner != nullptr)
        return g_commandRunner(session, command);
    // Without the edit command processor every word goes to the global
    // command executor, which runs a macro of that name.
    return session->frontEnd != nullptr ? session->frontEnd->RunCommand(session, command, 0) : -1;
}

// Replaces the whole set, so a hook left null in the new set is switched off.
void TaskSetEditHooks(const TaskEditHooks& hooks)
{
    g_editHooks = hooks;
}

// The hook is called only while the task has inserted lines on its list.
void TaskEndInsertion(EditTask* task)
{
    if (task != nullptr && task->inserted.first != nullptr && g_editHooks.endInsertion != nullptr)
        g_editHooks.endInsertion(task);
}

void TaskLineGoing(EditTask* task, LineRecord* line)
{
    if (task != nullptr && g_editHooks.lineGoing != nullptr)
        g_editHooks.lineGoing(task, line);
}
