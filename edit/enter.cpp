// Enter processing: special lines, the UNDO generation, insertion
// continuation and the line-command pass.
#include "edit/enter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/color_profile.h"
#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/session.h"
#include "edit/command_processor.h"

namespace {

// Makes what was typed since the last Enter take effect, in a fixed order. BNDS, MASK and TABS
// lines go into the profile first, so the insertion code that follows already works with the new
// mask. Then the change generation closes, and the inserted range held in task->inserted is
// cleaned up and perhaps extended by one more line. Pending line commands and a pending renumber
// come last, and are not reached when an insertion goes on.
bool IsHexKind(int kind) { return kind >= LINE_HEX_HIGH && kind <= LINE_HEX_SEPARATOR; }

// The first two columns (1-based) of a mark in a line's text.
void FindMarks(const LineRecord* line, char mark, int32_t cols[2], int* found)
{
    *found = 0;
    // Stops at the second mark, since BoundFromMarks needs no more than the old mark and a new
    // one.
    for (int32_t i = 0; i < line->length && *found < 2; i++)
        if (line->text[i] == mark)
            cols[(*found)++] = i + 1;
}

// A bound from its marks: a newly typed mark wins over the old one still on
// the line.
int32_t BoundFromMarks(const int32_t cols[2], int found, int32_t fallback, int32_t current)
{
    // No mark left on the line means the user wiped it, so the bound goes back to its default.
    if (found == 0)
        return fallback;
    if (found == 1)
        return cols[0];
    // With the current bound at 10, marks in 5 and 10 give 5, and marks in 10 and 20 give 20: the
    // column that is not the current bound is the new one.
    return cols[0] == current ? cols[1] : cols[0];
}

// True when the line's text is exactly the mask, length included. Two empty texts are equal, and
// memcmp is skipped for them. Without a profile the answer is false, even for an empty line.
bool EqualsMask(const EditTask* task, const LineRecord* line)
{
    if (task->profile == nullptr)
        return false;
    const char* mask = task->profile->maskLine;
    int32_t n = static_cast<int32_t>(strlen(mask));
    return n == line->length && (n == 0 || memcmp(mask, line->text, static_cast<size_t>(n)) == 0);
}

// A missing profile counts as an empty mask, so EditInsertedLinesCleanup then drops lines of
// length zero and nothing else.
bool MaskEmpty(const EditTask* task) { return task->profile == nullptr || task->profile->maskLine[0] == '\0'; }

void SaveProfile(EditTask* task)
{
    if (task->profile != nullptr && task->session != nullptr)
        FileProfileSave(task->session, task->profile, 1);
}

// Closes the UNDO change generation: the lines journaled since the last
// Enter may be journaled again under the next one.
void CloseGeneration(EditTask* task)
{
    // The count tells how many flagged lines are still to be found, so the walk can end before the
    // end of the file. With nothing journaled the generation number stays as it is.
    int32_t n = TaskJournaledCount(task);
    if (n == 0)
        return;
    TaskSetJournaledCount(task, 0);
    for (LineRecord* line = TaskFirstLine(task); line != nullptr && n > 0; line = LineBelow(line)) {
        if (!LineIsJournaled(line))
            continue;
        LineSetJournaled(line, 0);
        n--;
    }
    TaskNextChangeGen(task);
}

// The first visible line below a line, hex lines passed over.
LineRecord* NextShown(LineRecord* line)
{
    LineRecord* next = LineBelow(line);
    while (next != nullptr && (!LineIsVisible(next) || IsHexKind(next->kind)))
        next = LineBelow(next);
    return next;
}

// A new inserted line under the cursor line, with the mask, the cursor on it.
int ContinueInsertion(EditTask* task, LineRecord* at)
{
    const char* mask = task->profile != nullptr ? task->profile->maskLine : "";
    LineRecord* fresh = LineNew(task, mask, static_cast<int32_t>(strlen(mask)));
    if (fresh == nullptr)
        return 0;
    LineSetType(fresh, LINE_DATA);
    LineSetVisible(fresh, 1);
    // EditInsertedLinesCleanup drops a line only while this flag is on, so an untouched new line
    // goes away at a later Enter.
    LineSetInsertPending(fresh, 1);
    // In hex mode the hex lines of the cursor line stay under it.
    LineRecord* below = LineBelow(at);
    while (below != nullptr && IsHexKind(below->kind))
        below = LineBelow(below);
    if (below == nullptr)
        return 0;
    TaskInsertLineBefore(task, below, fresh);
    // Hex lines go in front of the line below the one they belong to.
    if (TaskHexMode(task))
        TaskInsertHexLines(task, below);
    // The inserted range now holds just this line; the next Enter judges it alone, and goes on
    // from it if the cursor is there.
    task->inserted.first = fresh;
    task->inserted.last = fresh;
    TaskFrameFill(task);
    // Scrolls down one shown line at a time until the new line has a row on the screen. The guard
    // ends the loop even if the line never gets one.
    for (int guard = 0; guard < TASK_FRAME_SLOTS * 4 && TaskRowOfLine(task, fresh) == 0; guard++) {
        LineRecord* top = TaskTopLine(task);
        LineRecord* next = top != nullptr ? NextShown(top) : nullptr;
        if (next == nullptr)
            break;
        TaskSetTopLine(task, next);
    }
    if (TaskRowOfLine(task, fresh) == 0)
        return 0;
    TaskSetCursorToLine(task, fresh);
    // The first text column right after the prefix area: with a prefix width of 7 the cursor goes
    // to column 8.
    TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
    TaskSetRepaint(task, 1);
    return 1;
}

bool HasPendingLineCommands(const EditTask* task) { return task->pendingLcmds.first != nullptr; }

} // namespace

void EditBndsLineApply(EditTask* task)
{
    // The flag and the task's pointer are cleared before any return below, so the same typed line
    // is not applied twice.
    TaskSetBndsTyped(task, 0);
    LineRecord* line = TaskBndsLine(task);
    TaskSetBndsLine(task, nullptr);
    if (line == nullptr)
        return;
    int32_t defLeft = 1, defRight = 255, curLeft = 1, curRight = 255;
    if (task->profile != nullptr) {
        const int32_t type = task->profile->numberType;
        // The offset counts the columns in front of the text: 0 gives a left default of 1, and 6
        // gives 7.
        defLeft = task->profile->offset + 1;
        // The two standard number types end the default at column 72; other types let it run to
        // the record length.
        defRight = (type == NUMTYPE_STANDARD || type == NUMTYPE_COBSTD) ? 72 : task->profile->maxRecLen;
        curLeft = TaskLeftBound(task);
        curRight = TaskRightBound(task);
    }
    int32_t lt[2] = {0, 0}, gt[2] = {0, 0};
    int nl = 0, ng = 0;
    FindMarks(line, '<', lt, &nl);
    FindMarks(line, '>', gt, &ng);
    int32_t left = BoundFromMarks(lt, nl, defLeft, curLeft);
    int32_t right = BoundFromMarks(gt, ng, defRight, curRight);
    // A right bound that does not lie beyond the left one leaves the old bounds in force.
    if (left < 1 || right <= left || task->session == nullptr)
        return;
    char command[48];
    // The bounds go through the BOUNDS command instead of being stored in the profile here.
    snprintf(command, sizeof command, "BOUNDS %d %d", left, right);
    EditCommandRun(task->session, command);
}

void EditMaskLineApply(EditTask* task)
{
    TaskSetMaskTyped(task, 0);
    LineRecord* line = TaskMaskLine(task);
    TaskSetMaskLine(task, nullptr);
    if (task->profile == nullptr)
        return;
    if (line != nullptr) {
        // Text beyond PROF_MASK_MAX is cut, which also keeps the terminator inside the local
        // buffer.
        int32_t n = std::min<int32_t>(line->length, PROF_MASK_MAX);
        char text[PROF_MASK_MAX + 1];
        if (n > 0)
            memcpy(text, line->text, static_cast<size_t>(n));
        // Line text is used by its length, while the copy below takes a C string. An empty line
        // ends up here as "", which clears the mask.
        text[n] = '\0';
        TextCopyBounded(task->profile->maskLine, sizeof task->profile->maskLine, text);
    }
    SaveProfile(task);
}

void EditTabsLineApply(EditTask* task)
{
    TaskSetTabsTyped(task, 0);
    LineRecord* line = TaskTabsLine(task);
    TaskSetTabsLine(task, nullptr);
    if (task->profile == nullptr)
        return;
    if (line != nullptr) {
        // Real tab columns start at 1, so this 0 cannot be one of them; it goes in ahead of the
        // new columns.
        FileProfileAddTab(task->profile, 0);
        int added = 0;
        // At most 30 asterisks are taken, counted from the left; one in the first position becomes
        // column 1.
        for (int32_t i = 0; i < line->length && added < 30; i++)
            if (line->text[i] == '*') {
                FileProfileAddTab(task->profile, i + 1);
                added++;
            }
    }
    SaveProfile(task);
}

void EditInsertedLinesCleanup(EditTask* task)
{
    LineRecord* line = task->inserted.first;
    LineRecord* last = task->inserted.last;
    bool touched = false;
    while (line != nullptr) {
        // Both the end test and the next line are taken before the line can be deleted. The bottom
        // line ends the walk even if the last inserted line was not met.
        const bool atEnd = line == last || line->kind == LINE_BOTTOM;
        LineRecord* next = LineBelow(line);
        if (LineIsInsertPending(line)) {
            LineSetInsertPending(line, 0);
            // Dropped are lines with no text and lines that still show just the mask. Any other
            // line is kept and merely loses its pending flag.
            const bool drop = line->length == 0 || (!MaskEmpty(task) && EqualsMask(task, line));
            if (drop) {
                // The hex lines under a dropped line go first, each successor fetched before its
                // line is deleted, and next ends up on the first line after them.
                while (next != nullptr && IsHexKind(next->kind)) {
                    LineRecord* after = LineBelow(next);
                    TaskDeleteLine(task, next, 1, 1, 0);
                    next = after;
                }
                // The numbering step below reads inserted.first, which must not point at a deleted
                // line.
                if (task->inserted.first == line)
                    task->inserted.first = nullptr;
                LineSetPrefixCmd(line, "");
                TaskDeleteLine(task, line, 1, 1, 0);
                if (atEnd)
                    break;
                line = next;
                continue;
            }
        }
        if (line->kind == LINE_DATA) {
            // In a fixed-format file a kept line is filled up to the full record length before it
            // is coloured.
            if (TaskRecfm(task) == RECFM_FIXED)
                LinePadToLength(task, line, TaskMaxRecLen(task));
            LineColorize(task, line);
            touched = true;
        }
        if (atEnd)
            break;
        line = next;
    }
    LineRecord* first = task->inserted.first;
    if (first != nullptr && TaskNumberType(task) != NUMTYPE_NONE && task->profile != nullptr) {
        // Full automatic numbering renumbers through EditRenumber; the incremental kind passes
        // just the first inserted line to LineRenumber.
        if (task->profile->numberAuto == NUMAUTO_FULL)
            EditRenumber(task);
        else if (task->profile->numberAuto == NUMAUTO_INCR)
            LineRenumber(task, first);
    }
    task->inserted.first = nullptr;
    task->inserted.last = nullptr;
    if (touched)
        TaskSetRepaint(task, 1);
}

int EditEnterProcess(EditTask* task)
{
    if (task == nullptr)
        return 0;
    if (TaskBndsTyped(task))
        EditBndsLineApply(task);
    if (TaskMaskTyped(task))
        EditMaskLineApply(task);
    if (TaskTabsTyped(task))
        EditTabsLineApply(task);
    CloseGeneration(task);
    if (task->inserted.first != nullptr) {
        LineRecord* cursorLine = TaskCursorLine(task);
        LineRecord* last = task->inserted.last;
        // Decided before the cleanup, which resets the inserted range. The insertion goes on when
        // the cursor is on the last inserted line, that line has text of its own and no line
        // command is typed on it. Such a line fails both drop tests in the cleanup, so cursorLine
        // can still be used after it.
        const bool goOn = cursorLine != nullptr && cursorLine == last && last->length > 0 &&
                          !LineHasPrefixCmd(last) && !EqualsMask(task, last);
        EditInsertedLinesCleanup(task);
        // On success the Enter ends here, with the line-command pass and the renumber not run.
        if (goOn && ContinueInsertion(task, cursorLine) == 1)
            return 1;
        TaskSetCharInState(task, 0);
    }
    int rc = 0;
    if (HasPendingLineCommands(task))
        rc = LineCommandsProcess(task);
    // Asked after the line commands, so a renumber they request is done within the same Enter.
    if (TaskRenumberPending(task))
        TaskRenumberRecords(task);
    return rc;
}

int CmdEnter(EditTask* task, const char*) { return EditEnterProcess(task); }
