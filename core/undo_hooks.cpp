// The UNDO journal as the text model sees it before UNDO exists: nothing is
// journaled, so no line is held by the journal.
#include "undo_hooks.h"

bool UndoJournaling(EditTask*)
{
    return false;
}

void UndoLogChange(EditTask*, LineRecord*) {}
void UndoLogInsert(EditTask*, LineRecord*) {}
void UndoLogDelete(EditTask*, LineRecord*, LineRecord*) {}

bool UndoHoldsLine(EditTask*, LineRecord*)
{
    return false;
}

void UndoJournalStart(EditTask*) {}
void UndoJournalFree(EditTask*) {}
