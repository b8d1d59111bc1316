// The line-command workers: range walks over the task's lines for case
// change, shifts, make-data, exclude, repeat, delete, copy, move, overlay,
// insert, join and split.
#include "edit/line_workers.h"

#include <algorithm>

#include "core/colorize.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/undo_journal.h"
#include "edit/find_engine.h"
#include "edit/typing.h"

namespace {

constexpr int kPopup = 1;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

bool IsPlaceholder(const LineRecord* line)
{
    return line != nullptr && LineGetType(line) == LINE_EXCLUDED;
}

// Data lines and placeholders travel with copy, move and repeat; the other
// special lines stay where they are.
bool IsCopyable(const LineRecord* line)
{
    return LineIsData(line) || IsPlaceholder(line);
}

bool NumbersOnInsert(const EditTask* task)
{
    return task->profile != nullptr && task->profile->numberAuto == NUMAUTO_INCR &&
           TaskNumberType(task) != NUMTYPE_NONE;
}

// Puts the cursor on a line at column 1, bringing the line to the top of the
// view when it is not shown.
void CursorOnLine(EditTask* task, LineRecord* line)
{
    if (line == nullptr)
        return;
    if (TaskRowOfLine(task, line) == 0) {
        TaskSetTopLine(task, line);
        TaskFrameFill(task);
    }
    TaskSetCursorToLine(task, line);
    TaskSetCursorCol(task, 1);
}

// True when the line is shown in a screen row below the first.
bool ShownBelowFirstRow(const EditTask* task, const LineRecord* line)
{
    return TaskRowOfLine(task, line) > 1;
}

// A copy of a line for copy, move and repeat: the copy keeps the visible
// flag; a data line is numbered when numbering follows insertions.
LineRecord* CopyForInsert(EditTask* task, const LineRecord* line)
{
    LineRecord* copy = LineCopy(task, line);
    if (copy == nullptr)
        return nullptr;
    LineSetVisible(copy, LineIsVisible(line));
    return copy;
}

// A copied or moved line is coloured where it now stands: inside a comment
// or outside one, whatever it showed where it came from.
void InsertAndNumber(EditTask* task, LineRecord* at, LineRecord* line)
{
    TaskInsertLineBefore(task, at, line);
    if (LineIsData(line) && NumbersOnInsert(task))
        LineRenumber(task, line);
    if (LineIsData(line) && TaskProfileColours(task) != nullptr)
        LineColorize(task, line);
}

// Merge test: two excluded runs meet when the range goes.
bool RunsWillMerge(const LineRecord* first, const LineRecord* last, bool needNoPrefix)
{
    const LineRecord* before = LineAbove(first);
    const LineRecord* after = LineBelow(last);
    if (before == nullptr || after == nullptr || LineIsVisible(before) || !IsPlaceholder(after))
        return false;
    return !needNoPrefix || !LineHasPrefixCmd(after);
}

using LineStep = void (*)(EditTask*, LineRecord*, int32_t);

// The walk the simple workers share: the step runs on every data line of the
// range.
void ForDataLines(EditTask* task, LineRecord* first, LineRecord* last, LineStep step, int32_t amount)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    last = LineRangeEnd(last);
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line)) {
            step(task, line, amount);
            task->modified = 1;
        }
        if (line == last)
            break;
    }
    task->repaint = 1;
    TaskNextChangeGen(task);
}

// count copies of the copyable lines of first..last, each before the line
// `before`; the first copy made, or null. The walk stops at the range's own
// last line: copies placed right after the range must not be copied again.
LineRecord* InsertCopies(EditTask* task, LineRecord* first, LineRecord* last, LineRecord* before, int32_t count)
{
    LineRecord* firstCopy = nullptr;
    for (int32_t n = 0; n < count; n++) {
        for (LineRecord* line = first; line != nullptr; line = line == last ? nullptr : LineBelow(line)) {
            if (!IsCopyable(line))
                continue;
            LineRecord* copy = CopyForInsert(task, line);
            if (copy == nullptr)
                break;
            InsertAndNumber(task, before, copy);
            if (firstCopy == nullptr)
                firstCopy = copy;
        }
    }
    return firstCopy;
}

} // namespace

LineRecord* LineRangeEnd(LineRecord* last)
{
    if (!IsPlaceholder(last))
        return last;
    LineRecord* end = last;
    for (LineRecord* next = LineBelow(end); next != nullptr && !LineIsVisible(next); next = LineBelow(end))
        end = next;
    return end;
}

bool LineIsBlank(const LineRecord* line)
{
    if (line == nullptr || LineGetLength(line) < 1)
        return true;
    for (int32_t i = 0; i < LineGetLength(line); i++) {
        if (line->text[i] != ' ')
            return false;
    }
    return true;
}

void LinesToLower(EditTask* task, LineRecord* first, LineRecord* last)
{
    ForDataLines(task, first, last, [](EditTask* t, LineRecord* l, int32_t) { LineToLower(t, l); }, 0);
}

void LinesToUpper(EditTask* task, LineRecord* first, LineRecord* last)
{
    ForDataLines(task, first, last, [](EditTask* t, LineRecord* l, int32_t) { LineToUpper(t, l); }, 0);
}

void LinesColShiftLeft(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount)
{
    ForDataLines(task, first, last, LineColShiftLeft, amount);
}

void LinesColShiftRight(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount)
{
    ForDataLines(task, first, last, LineColShiftRight, amount);
}

// The incomplete-shift flag is cleared first, so its message comes at most
// once per command.
void LinesDataShiftLeft(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount)
{
    if (task != nullptr)
        TaskSetDataShifted(task, 0);
    ForDataLines(task, first, last, LineDataShiftLeft, amount);
}

void LinesDataShiftRight(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount)
{
    if (task != nullptr)
        TaskSetDataShifted(task, 0);
    ForDataLines(task, first, last, LineDataShiftRight, amount);
}

void LinesMakeData(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    last = LineRangeEnd(last);
    bool refused = false;
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        const int kind = LineGetType(line);
        if (kind == LINE_NOTE || kind == LINE_COLS) {
            if (kind == LINE_NOTE)
                LineSetWasNote(line, 1);
            else
                LineSetWasCols(line, 1);
            LineSetType(line, LINE_DATA);
            LineColorize(task, line);
            task->modified = 1;
            if (NumbersOnInsert(task))
                LineRenumber(task, line);
            task->renumberPending = 1;
            // Journaled as inserted: UNDO takes the data line away again.
            if (UndoJournaling(task))
                UndoLogInsert(task, line);
        } else if (!refused) {
            refused = true;
            Refuse(task, "Only NOTE and COLS lines can be converted to data.");
        }
        if (line == last)
            break;
    }
    task->repaint = 1;
    TaskNextChangeGen(task);
}

void LinesExclude(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    const int32_t modified = task->modified;
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line)) {
            LineSetVisible(line, 0);
            for (LineRecord* hex = LineBelow(line); hex != nullptr; hex = LineBelow(hex)) {
                const int kind = LineGetType(hex);
                if (kind != LINE_HEX_HIGH && kind != LINE_HEX_LOW && kind != LINE_HEX_SEPARATOR)
                    break;
                LineSetVisible(hex, 0);
                if (hex == last)
                    break;
            }
        }
        if (line == last)
            break;
    }
    task->modified = modified;
    TaskNextChangeGen(task);
}

void LinesRepeat(EditTask* task, LineRecord* first, LineRecord* last, int32_t count)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    last = LineRangeEnd(last);
    LineRecord* after = LineBelow(last);
    if (after == nullptr || LineGetType(last) == LINE_BOTTOM) {
        Refuse(task, "Can't replicate Bottom of File line.");
        task->repaint = 1;
        return;
    }
    LineRecord* firstCopy = InsertCopies(task, first, last, after, count);
    TaskFrameFill(task);
    CursorOnLine(task, firstCopy);
    task->repaint = 1;
    TaskNextChangeGen(task);
}

void LinesDelete(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    const bool merge = RunsWillMerge(first, last, true);
    last = LineRangeEnd(last);
    const bool cursorOnRow = TaskCursorRow(task) > 0;
    LineRecord* after = LineBelow(last);
    LineRecord* line = first;
    while (line != nullptr) {
        LineRecord* next = LineBelow(line);
        const bool end = line == last;
        TaskDeleteLine(task, line, 1, 1, 1);
        if (end)
            break;
        line = next;
    }
    TaskFrameFill(task);
    task->repaint = 1;
    if (after == nullptr)
        after = TaskLastLine(task);
    if (merge)
        ExcludeMarkersRebuild(task);
    if (cursorOnRow && after != nullptr && TaskRowOfLine(task, after) > 0) {
        TaskSetCursorToLine(task, after);
        TaskSetCursorCol(task, 1);
    }
    TaskNextChangeGen(task);
}

void LinesCopy(EditTask* task, LineRecord* first, LineRecord* last, LineRecord* destination, int32_t count)
{
    if (task == nullptr || first == nullptr || last == nullptr || destination == nullptr)
        return;
    last = LineRangeEnd(last);
    LineRecord* after = LineBelow(last);
    for (LineRecord* line = LineBelow(first); line != after && line != nullptr; line = LineBelow(line)) {
        if (line == destination) {
            Refuse(task, "C/CC invalid destination.");
            return;
        }
    }
    const bool shownBelow = ShownBelowFirstRow(task, destination);
    LineRecord* firstCopy = InsertCopies(task, first, last, destination, count);
    if (firstCopy != nullptr && !shownBelow)
        TaskSetTopLine(task, firstCopy);
    TaskFrameFill(task);
    CursorOnLine(task, firstCopy);
    task->repaint = 1;
    task->caretPending = 1;
    TaskNextChangeGen(task);
}

void LinesMove(EditTask* task, LineRecord* first, LineRecord* last, LineRecord* destination, int32_t count)
{
    if (task == nullptr || first == nullptr || last == nullptr || destination == nullptr)
        return;
    const bool merge = RunsWillMerge(first, last, false);
    last = LineRangeEnd(last);
    LineRecord* after = LineBelow(last);
    for (LineRecord* line = first; line != after && line != nullptr; line = LineBelow(line)) {
        if (line == destination) {
            Refuse(task, "M/MM invalid destination.");
            return;
        }
    }
    const bool shownBelow = ShownBelowFirstRow(task, destination);
    // The taken-out lines, kept in a list of their own until they go back in.
    ListHead kept{};
    LineRecord* line = first;
    while (line != nullptr && line != after) {
        LineRecord* next = LineBelow(line);
        if (IsCopyable(line)) {
            const uint8_t visible = line->visible;
            TaskDeleteLine(task, line, 1, 0, 1);
            // A record the journal holds stays there for UNDO; a copy moves.
            LineRecord* keep = UndoHoldsLine(task, line) ? LineCopy(task, line) : line;
            if (keep != nullptr) {
                keep->visible = visible;
                ListAppend(&kept, keep);
            }
        }
        line = next;
    }
    TaskFrameFill(task);
    task->repaint = 1;
    if (kept.first == nullptr) {
        TaskNextChangeGen(task);
        return;
    }
    LineRecord* firstInserted = nullptr;
    for (int32_t n = 0; n < count; n++) {
        const bool lastRound = n == count - 1;
        LineRecord* k = reinterpret_cast<LineRecord*>(kept.first);
        while (k != nullptr) {
            LineRecord* nextKept = LineBelow(k);
            LineRecord* put = k;
            if (lastRound) {
                ListRemove(&kept, k);
            } else {
                put = CopyForInsert(task, k);
            }
            if (put != nullptr) {
                InsertAndNumber(task, destination, put);
                if (firstInserted == nullptr)
                    firstInserted = put;
            }
            k = nextKept;
        }
    }
    if (merge)
        ExcludeMarkersRebuild(task);
    if (firstInserted != nullptr && !shownBelow)
        TaskSetTopLine(task, firstInserted);
    TaskFrameFill(task);
    CursorOnLine(task, firstInserted);
    task->repaint = 1;
    TaskNextChangeGen(task);
}

namespace {

// Overlay ranges start past a placeholder and end after its whole run.
void NormaliseOverlayRange(LineRecord*& first, LineRecord*& last)
{
    const bool single = first == last;
    if (IsPlaceholder(first) && LineBelow(first) != nullptr)
        first = LineBelow(first);
    last = LineRangeEnd(last);
    if (single && IsPlaceholder(last))
        last = first;
}

// The next data line from a line up to the range end; null past the end.
LineRecord* NextDataIn(LineRecord* line, LineRecord* end)
{
    for (; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line))
            return line;
        if (line == end)
            return nullptr;
    }
    return nullptr;
}

LineRecord* StepIn(LineRecord* line, LineRecord* end)
{
    return line == end ? nullptr : LineBelow(line);
}

} // namespace

int LinesOverlay(EditTask* task, LineRecord* targetFirst, LineRecord* targetLast, LineRecord* sourceFirst,
                 LineRecord* sourceLast)
{
    if (task == nullptr || targetFirst == nullptr || targetLast == nullptr || sourceFirst == nullptr ||
        sourceLast == nullptr)
        return 0;
    NormaliseOverlayRange(targetFirst, targetLast);
    NormaliseOverlayRange(sourceFirst, sourceLast);
    int incomplete = 0;
    LineRecord* target = NextDataIn(targetFirst, targetLast);
    LineRecord* source = NextDataIn(sourceFirst, sourceLast);
    while (target != nullptr && source != nullptr) {
        const int rc = LineOverlay(task, target, source);
        if (rc != 0 && incomplete == 0)
            incomplete = rc;
        LineColorize(task, target);
        task->modified = 1;
        LineRecord* nextTarget = StepIn(target, targetLast);
        target = nextTarget != nullptr ? NextDataIn(nextTarget, targetLast) : nullptr;
        LineRecord* nextSource = StepIn(source, sourceLast);
        source = nextSource != nullptr ? NextDataIn(nextSource, sourceLast) : nullptr;
        if (source == nullptr)
            source = NextDataIn(sourceFirst, sourceLast);
    }
    task->repaint = 1;
    TaskNextChangeGen(task);
    return incomplete;
}

namespace {

// The number of rows the frame holds.
int FrameRows(const EditTask* task)
{
    int rows = 0;
    while (rows < TASK_FRAME_SLOTS && task->frame[rows + 1] != nullptr)
        rows++;
    return rows;
}

} // namespace

void LinesInsertEmpty(EditTask* task, LineRecord* line, int32_t count)
{
    if (task == nullptr || line == nullptr)
        return;
    if (LineGetType(line) == LINE_BOTTOM) {
        Refuse(task, "Can't insert below this line.");
        return;
    }
    // A line in the last row scrolls up one row so the new line can show.
    const int row = TaskRowOfLine(task, line);
    if (row > 0 && row == FrameRows(task) && TaskFrameLine(task, 2) != nullptr)
        TaskSetTopLine(task, TaskFrameLine(task, 2));
    // Lines typed on a placeholder go after its whole hidden run.
    LineRecord* at = LineBelow(line);
    while (at != nullptr && !LineIsVisible(at))
        at = LineBelow(at);
    if (at == nullptr)
        return;
    LineRecord* firstNew = nullptr;
    for (int32_t n = 0; n < count; n++) {
        LineRecord* fresh = LineNew(task, "", 0);
        if (fresh == nullptr)
            break;
        LineSetType(fresh, LINE_DATA);
        LineSetVisible(fresh, 1);
        LineSetInsertPending(fresh, 1);
        TaskInsertLineBefore(task, at, fresh);
        if (firstNew == nullptr)
            firstNew = fresh;
    }
    TaskFrameFill(task);
    CursorOnLine(task, firstNew);
    task->repaint = 1;
    if (firstNew != nullptr)
        CursorFirstNonBlank(task);
    TaskNextChangeGen(task);
}

void CursorFirstNonBlank(EditTask* task)
{
    if (task == nullptr)
        return;
    const int32_t firstShown = TaskLeftColumn(task); // the first shown data position, from 0
    const int32_t numberType = TaskNumberType(task);
    int32_t p = firstShown;
    // COBOL numbers take columns 1 to 6.
    if ((numberType == NUMTYPE_COBOL || numberType == NUMTYPE_COBSTD) && p < 6)
        p = 6;
    LineRecord* cursorLine = TaskCursorLine(task);
    LineRecord* above = cursorLine != nullptr ? LineAbove(cursorLine) : nullptr;
    while (above != nullptr && !LineIsVisible(above))
        above = LineAbove(above);
    if (LineIsData(above)) {
        int32_t length = LineGetLength(above);
        if ((numberType == NUMTYPE_STANDARD || numberType == NUMTYPE_COBSTD) && length > 72)
            length = 72;
        if (length > p) {
            while (p < length && above->text[p] == ' ')
                p++;
            if (p >= length)
                p = firstShown;
        }
    }
    TaskSetCursorCol(task, p + TaskPrefixWidth(task) - firstShown + 1);
    task->caretPending = 1;
}

void LineJoinCmd(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    if (TaskRecfm(task) == RECFM_FIXED) {
        Refuse(task, "Can't join this record type.");
        return;
    }
    LineRecord* next = LineBelow(line);
    if (next == nullptr)
        return;
    if (!LineIsData(line) || !LineIsData(next)) {
        Refuse(task, "Can't join non-text line.");
        return;
    }
    LineJoin(task, line, next);
    TaskFrameFill(task);
    if (TaskRowOfLine(task, line) > 0)
        TaskSetCursorToLine(task, line);
    task->repaint = 1;
    TaskNextChangeGen(task);
}

namespace {

int32_t Indentation(const LineRecord* line)
{
    int32_t n = 0;
    while (n < LineGetLength(line) && line->text[n] == ' ')
        n++;
    return n;
}

} // namespace

LineRecord* LinesShow(EditTask* task, LineRecord* placeholder, int32_t count)
{
    if (task == nullptr || placeholder == nullptr)
        return nullptr;
    LineRecord* runFirst = LineBelow(placeholder);
    LineRecord* runLast = LineRangeEnd(placeholder);
    if (runFirst == nullptr || LineIsVisible(runFirst))
        return nullptr;
    auto next = [runLast](LineRecord* l) { return l == runLast ? nullptr : LineBelow(l); };
    bool hasText = false;
    for (LineRecord* l = runFirst; l != nullptr; l = next(l))
        hasText = hasText || (LineIsData(l) && !LineIsBlank(l));
    LineRecord* firstShown = nullptr;
    if (!hasText) {
        for (LineRecord* l = runFirst; l != nullptr && count > 0; l = next(l), count--) {
            LineSetVisible(l, 1);
            if (firstShown == nullptr)
                firstShown = l;
        }
    }
    // Level by level: the least indented hidden lines first, each with the
    // hidden blank lines directly above it.
    bool shownSome = true;
    while (hasText && count > 0 && shownSome) {
        shownSome = false;
        int32_t level = -1;
        for (LineRecord* l = runFirst; l != nullptr; l = next(l)) {
            if (LineIsData(l) && !LineIsVisible(l) && LineGetLength(l) > 0 && (level < 0 || Indentation(l) < level))
                level = Indentation(l);
        }
        if (level < 0)
            level = 0;
        for (LineRecord* l = runFirst; l != nullptr && count > 0; l = next(l)) {
            if (!LineIsData(l) || LineIsVisible(l) || LineGetLength(l) == 0 || Indentation(l) != level)
                continue;
            LineSetVisible(l, 1);
            LineRecord* top = l;
            for (LineRecord* up = LineAbove(l); up != nullptr && up != placeholder && !LineIsVisible(up) &&
                                                 LineIsData(up) && LineIsBlank(up);
                 up = LineAbove(up)) {
                LineSetVisible(up, 1);
                top = up;
            }
            if (firstShown == nullptr || LineListContains(top, firstShown))
                firstShown = top;
            shownSome = true;
            count--;
        }
    }
    TaskFrameFill(task);
    return firstShown;
}

namespace {

// The split's UNDO entries all belong to the generation of the repeat that
// makes the continuation line: the line's old text is journaled before the
// repeat, and the new line is marked as journaled (undoing its insertion
// takes it away whatever it holds), so one UNDO takes back the whole split.
void JournalBeforeSplit(EditTask* task, LineRecord* line, bool logOldText)
{
    if (!UndoJournaling(task) || LineIsJournaled(line))
        return;
    LineSetJournaled(line, 1);
    if (logOldText)
        UndoLogChange(task, line);
    TaskCountJournaled(task);
}

// Blanks the columns from..to (1-based, inclusive) that the line holds.
void BlankColumns(LineRecord* line, int32_t from, int32_t to)
{
    from = std::max(from, 1);
    to = std::min(to, LineGetLength(line));
    for (int32_t c = from; c <= to; c++)
        line->text[c - 1] = ' ';
}

// Blanks from the left bound up to the first non-blank, looking no further
// than the right bound.
int32_t IndentFromBound(const LineRecord* line, int32_t left, int32_t right)
{
    int32_t n = 0;
    for (int32_t c = left; c <= right && c <= LineGetLength(line) && line->text[c - 1] == ' '; c++)
        n++;
    return n;
}

bool HasTextWithin(const LineRecord* line, int32_t left, int32_t right)
{
    for (int32_t c = left; c <= right && c <= LineGetLength(line); c++) {
        if (line->text[c - 1] != ' ')
            return true;
    }
    return false;
}

} // namespace

void LineSplitAt(EditTask* task, LineRecord* line, int32_t column)
{
    if (task == nullptr || line == nullptr)
        return;
    const int32_t left = TaskLeftBound(task);
    const int32_t right = TaskRightBound(task);
    const int32_t numberType = TaskNumberType(task);
    if (!LineIsData(line)) {
        Refuse(task, "Can't split non-text line.");
        return;
    }
    if (TaskRecfm(task) == RECFM_FIXED) {
        Refuse(task, "Can't split this record type.");
        return;
    }
    if (TaskCursorLine(task) != line) {
        Refuse(task, "Cursor must be on SPLIT line, SPLIT ignored.");
        return;
    }
    if (column < left || column > right) {
        Refuse(task, "SPLIT point outside BOUNDS, SPLIT ignored.");
        return;
    }
    if (column > LineGetLength(line)) {
        Refuse(task, "No text right of SPLIT point, SPLIT ignored.");
        return;
    }
    JournalBeforeSplit(task, line, true);
    LinePadToLength(task, line, right);
    const int32_t indent = IndentFromBound(line, left, right);

    LinesRepeat(task, line, line, 1);
    LineRecord* copy = LineBelow(line);
    if (!LineIsData(copy) || TaskCursorLine(task) != copy)
        return; // the copy could not be made; the line is as it was
    JournalBeforeSplit(task, copy, false);
    const bool cobol = numberType == NUMTYPE_COBOL || numberType == NUMTYPE_COBSTD;

    // The continuation keeps no text before the left bound (COBOL sequence
    // columns stay).
    if (left > 1 && !cobol)
        BlankColumns(copy, 1, left - 1);
    // The line itself ends before the split column.
    if (right != TaskMaxRecLen(task))
        BlankColumns(line, column, right);
    else
        LineSetLength(line, column - 1);
    // The continuation keeps nothing beyond the right bound but its numbers.
    const int32_t numberColStart = task->profile != nullptr ? task->profile->numberColStart : 0;
    if (numberType != NUMTYPE_NONE && numberColStart >= 2)
        BlankColumns(copy, right + 1, numberColStart - 1);
    else if (LineGetLength(copy) > right)
        LineSetLength(copy, right);
    // The text from the split column moves to the left bound, its own leading
    // blanks go, and the line's indentation is put in front.
    LineDeleteChars(task, copy, left, column - left);
    for (int32_t guard = right - left + 1; guard > 0 && HasTextWithin(copy, left, right) &&
                                           left <= LineGetLength(copy) && copy->text[left - 1] == ' ';
         guard--)
        LineDeleteChars(task, copy, left, 1);
    if (indent > 0) {
        char* blanks = TaskGetRecordBuffer(task);
        if (blanks != nullptr) {
            for (int32_t i = 0; i < indent; i++)
                blanks[i] = ' ';
            LineInsertChars(task, copy, blanks, left, indent);
            TaskFreeRecordBuffer(task, blanks);
        }
    }

    for (LineRecord* l : {line, copy}) {
        if (TaskRecfm(task) == RECFM_VARIABLE)
            LineTrimTrailing(task, l);
        LineColorize(task, l);
    }
    task->modified = 1;
    TaskSetCursorCol(task, left + TaskPrefixWidth(task) + indent - TaskLeftColumn(task));
    task->repaint = 1;
}
