// The UNDO journal of an edit task: the changes made to its lines, newest
// first, each stamped with the task's change generation, so that UNDO can
// take back one generation (one Enter, or one command) at a time. The text
// model calls the logging operations; the UNDO primary command replays them.
#pragma once

#include <cstdint>

#include "lists.h"

struct EditTask;
struct LineRecord;
struct TextBufSlab;
struct Session;

// Kinds of journal entries.
enum UndoKind : int32_t {
    UNDO_CHANGED = 1,  // the line's text changed; the entry holds the old text
    UNDO_DELETED = 2,  // the line was deleted; saved is the line that followed it
    UNDO_INSERTED = 3, // the line was inserted
};

// A CHANGE ALL of a large file journals a line for every line it changes,
// so an entry is kept small: a changed line's old text is held by the entry
// itself, in the place a deleted line's successor takes.
struct UndoEntry {
    SListNode link;
    LineRecord* line;
    union {
        LineRecord* saved; // UNDO_DELETED
        char* text;        // UNDO_CHANGED: the old text (a buffer of the task; null when it had none)
    };
    TextBufSlab* textSlab; // UNDO_CHANGED: the slab of the old text
    int16_t kind;
    int16_t wasChanged;    // UNDO_CHANGED: the line's changed flag (==CHG>) before the change
    int32_t generation;
    int32_t cursorPos; // UNDO_CHANGED: the data position of the cursor at the change
    int32_t length;    // UNDO_CHANGED: the length of the old text
};
static_assert(sizeof(UndoEntry) <= 48, "a journal entry stays small");

// True when changes of the task are journaled: the session's UNDO switch is
// on and the task has a journal.
bool UndoJournaling(EditTask* task);
void UndoLogChange(EditTask* task, LineRecord* line);
void UndoLogInsert(EditTask* task, LineRecord* line);
void UndoLogDelete(EditTask* task, LineRecord* line, LineRecord* next);
// The same for a line already taken out of the list and never linked in
// again but by UNDO: when it follows the lines of the newest entry (it was
// their successor), it joins them, so that deleting a block of lines costs one
// entry, not one for each line. The lines of such an entry are chained
// through their links, the newest first.
void UndoLogDeleteUnlinked(EditTask* task, LineRecord* line, LineRecord* next);
// True when the journal holds the line (it must not be freed).
bool UndoHoldsLine(EditTask* task, LineRecord* line);

// Gives the task a journal when it has none.
void UndoJournalOpen(EditTask* task);
// Frees the line records only the journal holds and drops the journal.
void UndoJournalClose(EditTask* task);
// Empties the journal (a command that reorders every line calls it).
void UndoJournalClear(EditTask* task);
inline void UndoJournalStart(EditTask* task) { UndoJournalOpen(task); }
inline void UndoJournalFree(EditTask* task) { UndoJournalClose(task); }

// Number of entries in the task's journal.
int32_t UndoEntryCount(const EditTask* task);
// Undoes the newest generation; false (after a message) when there was
// nothing to undo.
bool UndoStep(EditTask* task);
// The UNDO primary command: none, n, ALL, CLEAR, ON, OFF, TOGGLE.
int UndoCommand(Session* session, const char* operands);
