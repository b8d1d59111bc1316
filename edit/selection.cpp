// Forgetting the selection and selecting the word under the cursor.
#include "edit/selection.h"

#include <algorithm>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"

namespace {

// The block pairs run (( )) << >> CC DD LCC MDD MM OO RR UCC XX ZZ; the ZZ
// pair doubles as the marked first and last line of a whole-line selection,
// so it goes with the selection.
constexpr int kPairZZ = TASK_BLOCK_PAIRS - 1;
constexpr int32_t kStreamMode = 2;

// Data columns the edit area shows.
int32_t ShownWidth(const EditTask* task)
{
    const int32_t cols = task->session != nullptr ? SessCols(task->session) : 80;
    return std::max(std::min(cols - TaskPrefixWidth(task), TaskMaxRecLen(task)), 1);
}

// Scrolls the view sideways, when needed, so that data positions first to
// last show; when they do not fit, last wins (the cursor stands there).
void ShowDataColumns(EditTask* task, int32_t first, int32_t last)
{
    const int32_t w = ShownWidth(task);
    int32_t left = TaskLeftColumn(task);
    if (last > left + w)
        left = last - w;
    if (first <= left)
        left = first - 1;
    if (last > left + w)
        left = last - w;
    left = std::max(left, 0);
    if (left != TaskLeftColumn(task))
        TaskSetLeftColumn(task, left);
}

} // namespace

void SelectionReset(EditTask* task)
{
    if (task == nullptr)
        return;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        LineSetMarks(line, 0, 0);
    task->blockPairs[kPairZZ] = LinePair{nullptr, nullptr};
    task->selFirst = task->selEnd = nullptr;
    task->selMode = task->selStartCol = task->selEndCol = 0;
    TaskSetRepaint(task, 1);
}

void SelectWordAtCursor(EditTask* task)
{
    if (task == nullptr)
        return;
    SelectionReset(task);
    LineRecord* line = TaskCursorLine(task);
    const int32_t pw = TaskPrefixWidth(task);
    if (!LineIsData(line) || TaskCursorCol(task) <= pw || line->length <= 0 || line->text == nullptr)
        return;
    const char* text = line->text;
    const int32_t n = line->length;
    // Past the end of the text the search starts at its last character;
    // from there it goes left to a non-blank, the word it belongs to.
    int32_t p = std::min(TaskCursorDataCol(task), n);
    while (p >= 1 && text[p - 1] == ' ')
        p--;
    if (p < 1)
        return;
    int32_t start = p;
    while (start > 1 && text[start - 2] != ' ')
        start--;
    // The word ends with the first blank after it, which is selected too,
    // or with the line.
    int32_t end = p;
    while (end < n && text[end - 1] != ' ')
        end++;

    LineSetMarks(line, start, end);
    task->selFirst = line;
    task->selEnd = line;
    task->selMode = kStreamMode;
    task->selStartCol = start;
    task->selEndCol = end + 1;

    ShowDataColumns(task, start, end + 1);
    TaskSetCursorCol(task, pw + end + 1 - TaskLeftColumn(task));
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
}
