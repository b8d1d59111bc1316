// CHANGE and RCHANGE: replacing occurrences of STRING1 by STRING2 in the
// data lines of a task. The search is the FIND engine's line scanner; the
// hits of one line are collected as pending change cells and applied left
// to right, each moved by the shift the earlier changes of its line made.
// With data shift on (ZDATASHIFTINCHANGE) a change moves the text to its
// right only up to the next gap of two blanks.
#pragma once

#include <cstdint>

#include "core/lists.h"

struct EditTask;
struct LineRecord;
struct FindParms;

// One pending change: where STRING1 begins in its line.
struct ChangeCell {
    SListNode link;
    LineRecord* line;
    int32_t column;  // 1-based; moved by shift when earlier changes of the line moved it
    int32_t shift;   // columns by which earlier changes of the batch moved this hit
    int32_t applied; // 1 once the change was made
};

// What one CHANGE command carries from batch to batch.
struct ChangeRun {
    SList pending{};        // ChangeCell records in the order of the hits
    int32_t shown = 0;      // hidden lines made visible
    int32_t linesChanged = 0;
    int32_t occurrences = 0;
    bool ask = true;        // the right-bound question is still to be asked
    bool stop = false;      // Cancel at the question: nothing more is changed
    bool failed = false;    // a change was refused (no room in the record)
    bool dataShift = false; // ZDATASHIFTINCHANGE in effect
    LineRecord* lastCounted = nullptr; // the line counted last in linesChanged
};

// The edit commands. 0, or -1 when refused.
int CmdChange(EditTask* task, const char* operands);
int CmdRChange(EditTask* task, const char* operands);

// Parses CHANGE operands for the task and changes what they describe; the
// task's occurrence count holds the occurrences changed and its line count
// the lines changed. -1 when the command was refused or the parse failed.
int ChangeExecute(EditTask* task, const char* operands);

// Applies the pending cells of a run and empties the list.
void ChangeApplyPending(EditTask* task, FindParms* parms, ChangeRun* run);

// Data shift: turns a change at column of a line into one of equal lengths
// where the text to its right can give or take the room before the next gap
// of two blanks. length1 becomes length2 when it did.
void DataShiftPrepare(EditTask* task, LineRecord* line, char* work, int32_t* length1, int32_t* length2,
                      int32_t column, int32_t rightBound);
