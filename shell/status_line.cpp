// The facts of the current task and the status text made of them.
#include "shell/status_line.h"

#include <cstdio>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"

// Makes the status text in two steps: StatusFactsOf reads the session and its current task into
// plain numbers and flags, and StatusLineText formats those without touching the session. Zero
// stands for unknown in the facts, so the zeroed facts of a session without a task give " L -  C
// -". Each optional field brings its own two leading blanks, so one left out leaves no gap.
void StatusLineText(const StatusFacts& facts, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    char line[16] = "L -";
    char column[16] = "C -";
    if (facts.line > 0)
        snprintf(line, sizeof line, "L %d", facts.line);
    if (facts.column > 0)
        snprintf(column, sizeof column, "C %d", facts.column);
    char typing[8] = "";
    if (!facts.browse && facts.overtype)
        snprintf(typing, sizeof typing, "  %s", StatusTypingWord(facts.overtype));
    char tasks[24] = "";
    if (facts.tasks > 1)
        snprintf(tasks, sizeof tasks, "  Task %d", facts.tasks);
    const char* mode = facts.browse ? "  BROWSE" : facts.saveDisabled ? "  SAVE DISABLED" : "";
    snprintf(out, outSize, " %s  %s%s%s%s", line, column, typing, tasks, mode);
}

const char* StatusTypingWord(bool overtype) { return overtype ? "OVR" : ""; }

StatusFacts StatusFactsOf(const Session* session)
{
    StatusFacts facts = {};
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return facts;
    const LineRecord* line = TaskCursorLine(task);
    if (LineIsData(line) && LineGetNumber(line) > 0)
        facts.line = LineGetNumber(line);
    // The column counts only when the cursor is right of the prefix area: with a prefix width of
    // 8, screen column 8 leaves it at 0.
    if (TaskCursorRow(task) > 0 && TaskCursorCol(task) > TaskPrefixWidth(task)) {
        int32_t column = TaskCursorDataCol(task);
        if (column > 0)
            facts.column = column;
    }
    facts.tasks = SessTaskCount(session);
    facts.browse = TaskIsBrowse(task);
    facts.saveDisabled = !facts.browse && TaskLoadState(task) == 0;
    facts.overtype = SessInsertMode(session) == 0;
    return facts;
}
