// Linking lines into a task and taking them out again. Every command that
// adds or removes lines goes through here, so that the modified flag, the
// record numbers, the UNDO journal, the view and the pending line commands
// stay consistent whoever changes the list.
#include "core/edit_task.h"
#include "core/undo_journal.h"

namespace {

// Block pairs in the order of the line-command state: (( )) << >> CC DD LCC
// MDD MM OO RR UCC XX ZZ. The four shifts keep an amount each and RR a
// repeat count, which go together with their pair.
constexpr int kShiftPairs = 4;
constexpr int kRepeatPair = 10;


void ClearPair(EditTask* task, int i)
{
    task->blockPairs[i] = LinePair{nullptr, nullptr};
    if (i < kShiftPairs)
        task->shiftAmounts[i] = 0;
    if (i == kRepeatPair)
        task->repeatCount = 0;
}

// The next data line below a line, else the bottom-of-file line; null when
// the list has neither (it is still being read).
LineRecord* NextDataOrBottom(LineRecord* line)
{
    for (LineRecord* l = line != nullptr ? LineBelow(line) : nullptr; l != nullptr; l = LineBelow(l)) {
        if (LineIsData(l) || LineGetType(l) == LINE_BOTTOM)
            return l;
    }
    return nullptr;
}

// Moves a selection end off a line that leaves the list: the end line is the
// one after the last marked line, so it steps on; a selection whose first
// line reaches its end line has nothing left and is dropped.
void SelectionForgetLine(EditTask* task, LineRecord* line, LineRecord* next)
{
    if (task->selEnd == line)
        task->selEnd = next;
    if (task->selFirst != line)
        return;
    task->selFirst = next;
    if (next == nullptr || next == task->selEnd) {
        task->selFirst = task->selEnd = nullptr;
        task->selMode = 0;
    }
}

// Clears the task's own pointers to a line that leaves the list, so that no
// later command reaches an unlinked or freed record through them.
void ViewForgetLine(EditTask* task, LineRecord* line, LineRecord* next)
{
    LineRecord** refs[] = {&task->bndsTyped,   &task->maskTyped,      &task->tabsTyped,
                           &task->showTopLine, &task->showLine,       &task->lastFoundLine,
                           &task->commentStartLine, &task->inserted.first, &task->inserted.last};
    for (LineRecord** ref : refs) {
        if (*ref == line)
            *ref = nullptr;
    }
    SelectionForgetLine(task, line, next);
}

// Takes one line (neither the top- nor the bottom-of-file line) out of the
// task.
void DeleteOneLine(EditTask* task, LineRecord* line, LineRecord* next, int freeLine)
{
    TaskDropLineRefs(task, line);
    const bool data = LineIsData(line);
    const bool journaling = UndoJournaling(task);
    LineRecord* successor = data && journaling ? NextDataOrBottom(line) : nullptr;
    if (data) {
        task->modified = 1;
        task->renumberPending = 1;
        // A line that may be linked in elsewhere (a move) has an entry of its
        // own; one that leaves for good may join the block deleted before it.
        if (journaling && !freeLine)
            UndoLogDelete(task, line, successor);
    }
    // With journaling the view goes on at a line that UNDO can put the
    // deleted one back in front of; otherwise at the line below.
    if (TaskTopLine(task) == line) {
        LineRecord* top = journaling ? NextDataOrBottom(line) : next;
        if (top == nullptr)
            top = next != nullptr ? next : LineAbove(line);
        TaskSetFrameLine(task, 1, top);
    }
    ListRemove(&task->lines, line);
    if (data && journaling && freeLine)
        UndoLogDeleteUnlinked(task, line, successor);
    ViewForgetLine(task, line, next);
    if (freeLine && !(data && UndoHoldsLine(task, line)))
        LineFree(task, line);
}

} // namespace

void TaskInsertLineBefore(EditTask* task, LineRecord* at, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    const bool wasTop = at != nullptr && TaskTopLine(task) == at;
    ListInsertBefore(&task->lines, at, line);
    task->modified = 1;
    if (LineIsData(line)) {
        task->renumberPending = 1;
        if (UndoJournaling(task))
            UndoLogInsert(task, line);
    }
    if (wasTop)
        TaskSetTopLine(task, line);
}

void TaskDeleteLine(EditTask* task, LineRecord* line, int count, int freeLine, int noRepaint)
{
    if (task == nullptr)
        return;
    int deleted = 0;
    LineRecord* cur = line;
    for (int i = 0; i < count && cur != nullptr; i++) {
        // The end line stops the delete; the top line is passed over but
        // counts as one of the lines.
        if (LineGetType(cur) == LINE_BOTTOM)
            break;
        LineRecord* next = LineBelow(cur);
        if (LineGetType(cur) != LINE_TOP) {
            DeleteOneLine(task, cur, next, freeLine);
            deleted++;
        }
        cur = next;
    }
    if (noRepaint || deleted == 0)
        return;
    TaskFrameFill(task);
    task->repaint = 1;
}

void TaskDropLineRefs(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    // No line command (not even one of the pass that deletes the line) may
    // run on a line that left the task: the edit layer drops its entry.
    TaskLineGoing(task, line);
    // A block with one end gone cannot be completed: the whole pair goes,
    // so no half block is left waiting.
    for (int i = 0; i < TASK_BLOCK_PAIRS; i++) {
        const LinePair& pair = task->blockPairs[i];
        if (pair.first == line || pair.last == line)
            ClearPair(task, i);
    }
    if (task->aLine == line)
        task->aCount = 0;
    if (task->bLine == line)
        task->bCount = 0;
    TaskClearLineRefs(task, line);
}

void TaskRenumberRecords(EditTask* task)
{
    if (task == nullptr)
        return;
    task->renumberPending = 0;
    LineRecord* first = TaskFirstLine(task);
    if (first == nullptr)
        return;
    int32_t number = LineGetNumber(first);
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line))
            LineSetNumber(line, ++number);
    }
}

void TaskAppendLine(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    LineRecord* last = TaskLastLine(task);
    if (last != nullptr && LineGetType(last) == LINE_BOTTOM)
        ListInsertBefore(&task->lines, last, line);
    else
        ListAppend(&task->lines, line);
}
