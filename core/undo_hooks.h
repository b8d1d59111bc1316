// The journal calls the text model makes so that UNDO can take changes
// back. The journal itself arrives with UNDO; until then nothing is journaled
// and UndoJournaling is false.
#pragma once

struct EditTask;
struct LineRecord;

bool UndoJournaling(EditTask* task);
void UndoLogChange(EditTask* task, LineRecord* line);
void UndoLogInsert(EditTask* task, LineRecord* line);
void UndoLogDelete(EditTask* task, LineRecord* line, LineRecord* next);
// True when the journal holds the line (it must not be freed).
bool UndoHoldsLine(EditTask* task, LineRecord* line);
void UndoJournalStart(EditTask* task);
void UndoJournalFree(EditTask* task);
