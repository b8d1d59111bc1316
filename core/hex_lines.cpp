// The hex display lines: in hex mode every line of a task is followed by a
// line of high hex digits, a line of low hex digits and a separator line.
// They carry no text of their own; the painter fills them from the line
// above whenever it paints.
#include "edit_task.h"

#include "messages.h"

namespace {

constexpr int kHexLinesPerRecord = 3;
constexpr int kHexKinds[kHexLinesPerRecord] = {LINE_HEX_HIGH, LINE_HEX_LOW, LINE_HEX_SEPARATOR};

bool IsHexLine(const LineRecord* line)
{
    const int kind = LineGetType(line);
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

} // namespace

void TaskInsertHexLines(EditTask* task, LineRecord* line)
{
    if (task == nullptr)
        return;
    // All three or none: a line with only part of its hex lines would upset
    // the frame, which counts four rows per line in hex mode.
    LineRecord* made[kHexLinesPerRecord] = {};
    for (int i = 0; i < kHexLinesPerRecord; i++) {
        made[i] = LineNew(task, nullptr, 0);
        if (made[i] != nullptr)
            continue;
        for (int j = 0; j < i; j++)
            LineFree(task, made[j]);
        TaskMessage(task, "Not enough memory for the hex display lines.", 1, 2);
        return;
    }
    // Linked directly rather than through TaskInsertLineBefore: display lines
    // are no change of the file, so they mark nothing modified, journal
    // nothing and leave the top line where it is.
    for (int i = 0; i < kHexLinesPerRecord; i++) {
        LineSetType(made[i], kHexKinds[i]);
        ListInsertBefore(&task->lines, line, made[i]);
    }
}

void TaskHexOn(EditTask* task)
{
    if (task == nullptr)
        return;
    task->hexLinesPerRecord = kHexLinesPerRecord;
    LineRecord* first = TaskFirstLine(task);
    if (first == nullptr)
        return;
    // The hex lines of a line go in front of the line below it, so every line
    // but the last (the bottom-of-file line) gets its three.
    for (LineRecord* line = LineBelow(first); line != nullptr; line = LineBelow(line))
        TaskInsertHexLines(task, line);
}

void TaskHexOff(EditTask* task)
{
    if (task == nullptr)
        return;
    LineRecord* line = TaskFirstLine(task);
    while (line != nullptr) {
        LineRecord* next = LineBelow(line);
        // Deleted like any other line so that a top line, a selection end or
        // a prefix command that stood on a hex line is moved or dropped.
        if (IsHexLine(line))
            TaskDeleteLine(task, line, 1, 1, 1);
        line = next;
    }
}
