// The UNDO journal: entries of the task's "TASK_UNDO" pool in a list, newest
// first. A changed line's old text is kept in a separate line record; a
// deleted line's record is kept itself together with the line that followed
// it, so that it can be linked back in its place; an inserted line is simply
// unlinked again.
#include "undo_journal.h"

#include <cctype>
#include <cstring>

#include "edit_task.h"
#include "file_profile.h"
#include "front_end.h"
#include "line_record.h"
#include "memory.h"
#include "messages.h"
#include "session.h"
#include "variables.h"
#include "color_profile.h"
#include "colorize.h"

namespace {

constexpr const char* kJournalEmpty = "UNDO journal empty or UNDO is disabled.";
constexpr const char* kInvalidParameter = "UNDO: invalid parameter";
constexpr const char* kNotInEdit = "Not in file EDIT, command ignored.";
constexpr int kOperandMax = 31;

// True while a generation is being undone: the line operations UNDO uses to
// put lines back must not journal what they do.
bool g_replaying = false;

UndoEntry* FirstEntry(const EditTask* task)
{
    return reinterpret_cast<UndoEntry*>(task->undoJournal.first);
}

UndoEntry* NextEntry(const UndoEntry* entry)
{
    return reinterpret_cast<UndoEntry*>(entry->link.next);
}

// A new entry at the front of the journal; null without a journal or when
// the pool cannot grow.
UndoEntry* PushEntry(EditTask* task, LineRecord* line, int32_t kind)
{
    if (task == nullptr || task->undoPool == nullptr || line == nullptr)
        return nullptr;
    auto* entry = static_cast<UndoEntry*>(PoolCellAlloc(task->undoPool));
    if (entry == nullptr)
        return nullptr;
    memset(entry, 0, sizeof *entry);
    entry->line = line;
    entry->kind = static_cast<int16_t>(kind);
    entry->generation = task->changeGen;
    SListPush(&task->undoJournal, entry);
    return entry;
}

// A variable-format file whose profile strips blanks does not keep the
// blanks a padded line was given.
bool StripsPadding(const EditTask* task, const LineRecord* line)
{
    return TaskRecfm(task) == RECFM_VARIABLE && task->profile != nullptr && task->profile->stripBlanks != 0 &&
           LineIsPadded(line);
}

int32_t LengthWithoutTrailingBlanks(const LineRecord* line)
{
    int32_t n = line->text != nullptr ? line->length : 0;
    while (n > 0 && line->text[n - 1] == ' ')
        n--;
    return n;
}

// The data position of the cursor: its column in the text, or the first
// shown column when it stands in the prefix area.
int32_t CursorDataPosition(const EditTask* task)
{
    if (task->cursorCol <= task->prefixWidth)
        return task->leftColumn + 1;
    return task->leftColumn + task->cursorCol - task->prefixWidth;
}

// Takes the old text back into the line.
void UndoChanged(EditTask* task, UndoEntry* entry)
{
    LineRecord* line = entry->line;
    LineFreeText(task, line);
    line->textSlab = entry->textSlab;
    line->text = entry->text;
    line->length = entry->text != nullptr ? entry->length : 0;
    entry->textSlab = nullptr;
    entry->text = nullptr;
    entry->length = 0;
    if (TaskProfileColours(task) != nullptr)
        LineColorize(task, line);
    LineSetSeqValid(line, 0);
    LineSetJournaled(line, 0);
    LineSetVisible(line, 1);
    // The ==CHG> mark goes with the text: the line shows what it showed
    // before the change.
    LineSetChanged(line, entry->wasChanged);
    if (TaskCursorLine(task) != line)
        return;
    // The cursor goes back where the change was made, the view scrolled so
    // that it can be seen.
    const int32_t p = entry->cursorPos;
    if (task->leftColumn >= p)
        TaskSetLeftColumn(task, p - 1 > 0 ? p - 1 : 0);
    task->cursorCol = p + task->prefixWidth - task->leftColumn;
    task->caretPending = 1;
}

// The deleted line chained before a line of a DELETED entry (null at the
// first line of the block).
LineRecord* ChainedBefore(const LineRecord* line)
{
    return reinterpret_cast<LineRecord*>(line->links.prev);
}

// Links the deleted lines of an entry back in front of the line that
// followed them: the newest first, each earlier one in front of it.
void UndoDeleted(EditTask* task, UndoEntry* entry)
{
    LineRecord* successor = entry->saved;
    task->modified = 1;
    task->renumberPending = 1;
    const bool wasTop = successor != nullptr && TaskTopLine(task) == successor;
    LineRecord* line = entry->line;
    LineRecord* inserted = nullptr;
    while (line != nullptr) {
        LineRecord* earlier = ChainedBefore(line);
        line->links.prev = nullptr;
        if (successor != nullptr)
            ListInsertBefore(&task->lines, successor, line);
        else
            TaskAppendLine(task, line);
        LineSetSeqValid(line, 0);
        inserted = line;
        successor = line;
        line = earlier;
    }
    if (wasTop && inserted != nullptr)
        TaskSetFrameLine(task, 1, inserted);
    TaskFrameFill(task);
}

// Takes an inserted line out again, or turns a line that MD made from a
// COLS or NOTE line back into that line.
void UndoInserted(EditTask* task, UndoEntry* entry)
{
    LineRecord* line = entry->line;
    task->modified = 1;
    task->renumberPending = 1;
    if (LineWasCols(line)) {
        LineSetWasCols(line, 0);
        LineSetType(line, LINE_COLS);
        LineAttrFree(task, line);
        return;
    }
    if (LineWasNote(line)) {
        LineSetWasNote(line, 0);
        LineSetType(line, LINE_NOTE);
        return;
    }
    // The record stays in the line pool: the deletion does not free it, so
    // older entries that name it stay valid.
    TaskDeleteLine(task, line, 1, 0, 1);
    TaskFrameFill(task);
    int32_t row = task->cursorRow >= 1 ? task->cursorRow : 1;
    if (row > TASK_FRAME_SLOTS)
        row = TASK_FRAME_SLOTS;
    while (row > 1 && task->frame[row] == nullptr)
        row--;
    task->cursorRow = row;
}

void UndoEntryApply(EditTask* task, UndoEntry* entry)
{
    switch (entry->kind) {
    case UNDO_CHANGED:
        UndoChanged(task, entry);
        break;
    case UNDO_DELETED:
        UndoDeleted(task, entry);
        break;
    case UNDO_INSERTED:
        UndoInserted(task, entry);
        break;
    default:
        break;
    }
}

// The operand upper-cased, without blanks around it; false when it does
// not fit (no keyword is that long).
bool OperandWord(const char* operands, char* out, int outSize)
{
    out[0] = '\0';
    if (operands == nullptr)
        return true;
    while (*operands == ' ')
        operands++;
    int n = 0;
    for (; operands[n] != '\0'; n++) {
        if (n >= outSize - 1)
            return false;
        out[n] = static_cast<char>(toupper(static_cast<unsigned char>(operands[n])));
    }
    while (n > 0 && out[n - 1] == ' ')
        n--;
    out[n] = '\0';
    return true;
}

// Every open file gets a journal again, not only the current one: the
// switch is the session's, and OFF closed them all; a file left without
// one would take no change back while UNDO says it is on.
void SwitchOn(Session* session)
{
    SessSetUndoEnabled(session, 1);
    VarSetValue(session, "ZUNDO", "TRUE");
    for (auto* t = static_cast<EditTask*>(SListNext(SessTaskList(session))); t != nullptr;
         t = static_cast<EditTask*>(SListNext(t)))
        UndoJournalOpen(t);
}

// Every task's journal closes, not only the current one's: a journal left
// open while the switch is off would hold entries of lines that are changed
// or freed unjournaled, and a later UNDO would replay them.
void SwitchOff(Session* session)
{
    SessSetUndoEnabled(session, 0);
    VarSetValue(session, "ZUNDO", "FALSE");
    for (auto* t = static_cast<EditTask*>(SListNext(SessTaskList(session))); t != nullptr;
         t = static_cast<EditTask*>(SListNext(t)))
        UndoJournalClose(t);
}

// UNDO n: the first step reports an empty journal, later ones stop quietly.
void StepTimes(EditTask* task, int64_t n)
{
    for (int64_t i = 0; i < n; i++) {
        if (i > 0 && FirstEntry(task) == nullptr)
            return;
        if (!UndoStep(task))
            return;
    }
}

int64_t LeadingNumber(const char* text)
{
    int64_t n = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        n = n * 10 + (*text - '0');
        if (n > INT32_MAX)
            return INT32_MAX;
    }
    return n;
}

} // namespace

bool UndoJournaling(EditTask* task)
{
    if (g_replaying || task == nullptr || task->undoPool == nullptr || task->session == nullptr)
        return false;
    return SessUndoEnabled(task->session) != 0;
}

void UndoLogChange(EditTask* task, LineRecord* line)
{
    if (task == nullptr || task->undoPool == nullptr || line == nullptr)
        return;
    const int32_t length = line->text == nullptr ? 0
                           : StripsPadding(task, line) ? LengthWithoutTrailingBlanks(line)
                                                       : line->length;
    TextBufSlab* slab = nullptr;
    char* text = nullptr;
    if (length > 0) {
        if (TextBufAlloc(task, length, &slab, &text) == nullptr)
            return;
        memcpy(text, line->text, static_cast<size_t>(length));
    }
    UndoEntry* entry = PushEntry(task, line, UNDO_CHANGED);
    if (entry == nullptr) {
        TextBufFree(task, slab, text);
        return;
    }
    entry->textSlab = slab;
    entry->text = text;
    entry->length = length;
    entry->wasChanged = LineIsChanged(line) ? 1 : 0;
    entry->cursorPos = CursorDataPosition(task);
}

void UndoLogInsert(EditTask* task, LineRecord* line)
{
    PushEntry(task, line, UNDO_INSERTED);
}

namespace {

// Frees the lines of a DELETED entry (the journal goes, they never come back).
void FreeDeletedLines(EditTask* task, LineRecord* line)
{
    while (line != nullptr) {
        LineRecord* earlier = ChainedBefore(line);
        line->links.prev = nullptr;
        LineFree(task, line);
        line = earlier;
    }
}

// A deleted line comes back as a plain line.
void PlainForJournal(EditTask* task, LineRecord* line)
{
    if (StripsPadding(task, line))
        line->length = LengthWithoutTrailingBlanks(line);
    // The line comes back as a plain line: nothing pending, marked or flagged.
    LineSetPrefixCmd(line, "");
    LineSetLabel(line, "");
    LineSetColStart(line, 0);
    LineSetColEnd(line, 0);
    LineSetError(line, 0);
    LineSetHilite(line, 0);
    LineSetInsertPending(line, 0);
    LineSetJournaled(line, 0);
    LineSetVisible(line, 1);
}

} // namespace

void UndoLogDelete(EditTask* task, LineRecord* line, LineRecord* next)
{
    if (task == nullptr || task->undoPool == nullptr || line == nullptr)
        return;
    PlainForJournal(task, line);
    UndoEntry* entry = PushEntry(task, line, UNDO_DELETED);
    if (entry != nullptr)
        entry->saved = next;
}

void UndoLogDeleteUnlinked(EditTask* task, LineRecord* line, LineRecord* next)
{
    if (task == nullptr || task->undoPool == nullptr || line == nullptr)
        return;
    UndoEntry* head = FirstEntry(task);
    const bool unlinked = line->links.prev == nullptr && line->links.next == nullptr;
    if (!unlinked || head == nullptr || head->kind != UNDO_DELETED || head->generation != task->changeGen ||
        head->saved != line) {
        UndoLogDelete(task, line, next);
        return;
    }
    PlainForJournal(task, line);
    line->links.prev = reinterpret_cast<ListNode*>(head->line);
    head->line = line;
    head->saved = next;
}

bool UndoHoldsLine(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return false;
    for (UndoEntry* e = FirstEntry(task); e != nullptr; e = NextEntry(e)) {
        if (e->line == line)
            return true;
        if (e->kind != UNDO_DELETED)
            continue;
        for (LineRecord* l = ChainedBefore(e->line); l != nullptr; l = ChainedBefore(l))
            if (l == line)
                return true;
    }
    return false;
}

void UndoJournalOpen(EditTask* task)
{
    if (task == nullptr || task->undoPool != nullptr)
        return;
    task->undoPool = PoolCreate("TASK_UNDO", static_cast<int32_t>(sizeof(UndoEntry)));
    task->undoJournal = SList{nullptr, nullptr};
}

void UndoJournalClose(EditTask* task)
{
    if (task == nullptr)
        return;
    for (UndoEntry* e = FirstEntry(task); e != nullptr; e = NextEntry(e)) {
        if (e->kind == UNDO_CHANGED)
            TextBufFree(task, e->textSlab, e->text);
        else if (e->kind == UNDO_DELETED)
            FreeDeletedLines(task, e->line);
    }
    task->undoJournal = SList{nullptr, nullptr};
    PoolDestroy(task->undoPool);
    task->undoPool = nullptr;
    // No line is saved for the current generation any more.
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        LineSetJournaled(l, 0);
}

void UndoJournalClear(EditTask* task)
{
    UndoJournalClose(task);
    UndoJournalOpen(task);
}

int32_t UndoEntryCount(const EditTask* task)
{
    return task != nullptr ? SListCount(&task->undoJournal) : 0;
}

bool UndoStep(EditTask* task)
{
    if (task == nullptr)
        return false;
    if (task->session != nullptr && !SessUndoEnabled(task->session) && task->undoPool != nullptr)
        UndoJournalClose(task);
    // An insertion still open ends first; the lines it drops are journaled
    // like any deletion, so the journal stays in step with the line list.
    TaskEndInsertion(task);
    UndoEntry* entry = FirstEntry(task);
    if (task->undoPool == nullptr || entry == nullptr) {
        TaskMessage(task, kJournalEmpty, 1, BEEP_EXCLAMATION);
        return false;
    }
    const int32_t generation = entry->generation;
    g_replaying = true;
    while (entry != nullptr && entry->generation == generation) {
        SListPop(&task->undoJournal);
        UndoEntryApply(task, entry);
        PoolCellFree(task->undoPool, entry);
        entry = FirstEntry(task);
    }
    g_replaying = false;
    task->repaint = 1;
    return true;
}

int UndoCommand(Session* session, const char* operands)
{
    if (session == nullptr)
        return -1;
    char word[kOperandMax + 1];
    if (!OperandWord(operands, word, sizeof word)) {
        MsgOut(session, kInvalidParameter, 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (strcmp(word, "ON") == 0 || (strcmp(word, "TOGGLE") == 0 && !SessUndoEnabled(session))) {
        SwitchOn(session);
        return 0;
    }
    if (strcmp(word, "OFF") == 0 || strcmp(word, "TOGGLE") == 0) {
        SwitchOff(session);
        return 0;
    }
    const bool steps = word[0] == '\0' || isdigit(static_cast<unsigned char>(word[0])) || strcmp(word, "ALL") == 0;
    if (!steps && strcmp(word, "CLEAR") != 0) {
        MsgOut(session, kInvalidParameter, 1, BEEP_EXCLAMATION);
        return -1;
    }
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        MsgOut(session, kNotInEdit, 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (strcmp(word, "CLEAR") == 0) {
        UndoJournalClear(task);
        return 0;
    }
    if (word[0] == '\0')
        StepTimes(task, 1);
    else if (strcmp(word, "ALL") == 0)
        StepTimes(task, INT32_MAX);
    else
        StepTimes(task, LeadingNumber(word));
    return 0;
}
