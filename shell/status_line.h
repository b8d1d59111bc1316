// The status texts both programs show of the current task: cursor line and
// column, whether typing inserts or overtypes, the task count and the mode.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;

// What the status pane shows of the current task.
struct StatusFacts {
    int32_t line;   // number of the cursor's data line; 0 shows "L -"
    int32_t column; // data column of the cursor; 0 shows "C -"
    int32_t tasks;  // tasks of the session; shown when above 1
    bool browse;
    bool saveDisabled;
    bool overtype; // typing overtypes (else it inserts); not shown in BROWSE
};
// The word that says typing overtypes, "OVR". Insert mode, the mode a
// session starts in, shows none: the message pane beside the status keeps
// its width for the common case.
const char* StatusTypingWord(bool overtype);
// The status pane text: a blank, then the fields separated by two blanks,
// as " L 12  C 5  OVR  Task 2" or " L 12  C 5  Task 2  BROWSE". Cut to
// outSize.
void StatusLineText(const StatusFacts& facts, char* out, size_t outSize);
// The facts of a task as the status pane reads them.
StatusFacts StatusFactsOf(const Session* session);
