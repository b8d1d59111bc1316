// Forgetting the selection and selecting the word under the cursor.
#include "edit/selection.h"

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/session.h"
#include "edit/locate.h"
#include "edit/reset.h"

namespace {

// The block pairs run (( )) << >> CC DD LCC MDD MM OO RR UCC XX ZZ; the ZZ
// pair doubles as the marked first and last line of a whole-line selection,
// so it goes with the selection.
constexpr int kPairZZ = TASK_BLOCK_PAIRS - 1;
// selMode holds one of these three values, or 0 when nothing is selected; CmdSelect also uses 0
// for a mode word it does not know.
constexpr int32_t kBlockMode = 1;
constexpr int32_t kStreamMode = 2;
constexpr int32_t kWholeMode = 3;

// Data columns the edit area shows.
int32_t ShownWidth(const EditTask* task)
{
    // Without a session the width falls back to 80 columns. The result is at least 1, so
    // ShowDataColumns has a column to work with even when the prefix fills the screen.
    const int32_t cols = task->session != nullptr ? SessCols(task->session) : 80;
    return std::max(std::min(cols - TaskPrefixWidth(task), TaskMaxRecLen(task)), 1);
}

// Scrolls the view sideways, when needed, so that data positions first to
// last show; when they do not fit, last wins (the cursor stands there).
void ShowDataColumns(EditTask* task, int32_t first, int32_t last)
{
    const int32_t w = ShownWidth(task);
    int32_t left = TaskLeftColumn(task);
    // With left columns scrolled off, data columns left + 1 to left + w show. For w = 72 and left
    // = 0, columns 70 to 80 give left = 8, which shows 9 to 80.
    if (last > left + w)
        left = last - w;
    if (first <= left)
        left = first - 1;
    // Tested again because showing first may have pushed last out: with w = 72, columns 1 to 100
    // move left to 28, back to 0 and finally to 28.
    if (last > left + w)
        left = last - w;
    left = std::max(left, 0);
    if (left != TaskLeftColumn(task))
        TaskSetLeftColumn(task, left);
}

} // namespace

// Marks are kept in the line records as well as in the task, so both must be cleared together. The
// walk covers every line, not just selFirst to selEnd, so marks outside that range go too.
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

// Drops the old selection first, so it is gone even when the cursor is in the prefix, on a line
// without data or has only blanks to its left. With "MOVE  A" and the cursor in column 3, start is
// 1 and end is 5, the first blank after the word; the cursor then goes to column 6.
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
    // Only the space character separates words here; a tab counts as part of a word.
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

    // The marks of a line include their last column, while selEndCol is the column after it. Code
    // that sets one from the other has to add or subtract 1.
    LineSetMarks(line, start, end);
    task->selFirst = line;
    task->selEnd = line;
    task->selMode = kStreamMode;
    task->selStartCol = start;
    task->selEndCol = end + 1;

    // Column end + 1 is shown too, because the cursor is put there. This comes before the cursor
    // is set, since the screen column is worked out from the left column after any scrolling.
    ShowDataColumns(task, start, end + 1);
    TaskSetCursorCol(task, pw + end + 1 - TaskLeftColumn(task));
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
}

// last must be first or a line below it; otherwise the loop finds no end and marks everything down
// to the bottom. Marks outside the range stay as they are, so an earlier selection has to be
// dropped beforehand.
void SelectWholeLines(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return;
    task->blockPairs[kPairZZ] = LinePair{first, last};
    task->selMode = kWholeMode;
    task->selFirst = first;
    task->selEnd = last;
    task->selStartCol = 1;
    task->selEndCol = SELECTION_END_COLUMN;
    for (LineRecord* l = first; l != nullptr; l = LineBelow(l)) {
        LineSetMarks(l, 1, SELECTION_END_COLUMN);
        if (l == last)
            break;
    }
    TaskSetRepaint(task, 1);
}

// An existing selection is kept unchanged, and a cursor line that is not a data line selects
// nothing.
void SelectCursorLineIfNone(EditTask* task)
{
    if (task == nullptr || TaskHasSelection(task))
        return;
    LineRecord* line = TaskCursorLine(task);
    if (LineIsData(line))
        SelectWholeLines(task, line, line);
}

// Stretches the end of a selection over excluded lines. From a placeholder it marks the hidden
// lines below as whole lines and returns the last of them, or the placeholder itself when none
// follow. From an unmarked line it climbs until it meets a placeholder, a marked line, selFirst or
// the topmost line.
LineRecord* SelectionSpanExcluded(EditTask* task, LineRecord* line)
{
    if (line == nullptr)
        return nullptr;
    if (LineGetType(line) == LINE_EXCLUDED) {
        LineRecord* end = line;
        for (LineRecord* next = LineBelow(end); next != nullptr && !LineIsVisible(next); next = LineBelow(end)) {
            LineSetMarks(next, 1, SELECTION_END_COLUMN);
            end = next;
        }
        return end;
    }
    if (LineGetColStart(line) == 0 && line != task->selFirst && LineAbove(line) != nullptr)
        return SelectionSpanExcluded(task, LineAbove(line));
    return line;
}

// More than a query: through SelectionSpanExcluded it may also mark hidden lines. selEnd itself is
// not changed, so callers must use the returned line. Null means no selection.
LineRecord* SelectionLastLine(EditTask* task)
{
    if (task == nullptr || !TaskHasSelection(task))
        return nullptr;
    // A selection without an end line is taken as the single line selFirst.
    LineRecord* end = task->selEnd != nullptr ? task->selEnd : task->selFirst;
    // An unmarked, hidden line after a placeholder: the range rule of the
    // placeholder decides.
    while (end != task->selFirst && LineGetColStart(end) == 0 && LineGetType(end) != LINE_EXCLUDED) {
        LineRecord* above = LineAbove(end);
        if (above == nullptr)
            break;
        end = above;
    }
    return SelectionSpanExcluded(task, end);
}

namespace {

// Only shows the message with a beep; the callers return -1 themselves.
void SelectRefuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, 1, BEEP_EXCLAMATION);
}

// One blank-separated token of the operands into out (upper-cased); the
// position after it. Null when there is no token left.
const char* NextToken(const char* p, char* out, size_t outSize)
{
    while (*p == ' ')
        p++;
    // out keeps its earlier content when no token is left, so callers must test the returned
    // pointer before they read it.
    if (*p == '\0')
        return nullptr;
    size_t n = 0;
    while (*p != '\0' && *p != ' ') {
        // A token too long for out is cut, but its remaining characters are still skipped, so they
        // are not taken for the next operand. The cast keeps characters above 127 from reaching
        // toupper as negative values.
        if (n + 1 < outSize)
            out[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
        p++;
    }
    out[n] = '\0';
    return p;
}

// Signs are not digits, so "-1" and "+5" are refused, as is an empty string.
bool AllDigits(const char* s)
{
    if (*s == '\0')
        return false;
    for (; *s != '\0'; s++)
        if (!isdigit(static_cast<unsigned char>(*s)))
            return false;
    return true;
}

// A line operand of SELECT: a label (its line's record number; the end
// lines count as record 1 and the record above the bottom) or a number.
// 1 number, 0 not a number, -1 label naming no line.
int SelectLineOperand(EditTask* task, const char* token, int32_t* number)
{
    if (token[0] == '.') {
        LineRecord* line = LabelFindLine(task, token);
        if (line == nullptr)
            return -1;
        if (LineGetType(line) == LINE_TOP) {
            *number = 1;
        } else if (LineGetType(line) == LINE_BOTTOM) {
            // The bottom line stands for the nearest data line above it, passing over other kinds
            // of line; with no data line at all the number is 1.
            LineRecord* above = LineAbove(line);
            while (above != nullptr && !LineIsData(above) && LineGetType(above) != LINE_TOP)
                above = LineAbove(above);
            *number = LineIsData(above) ? LineGetNumber(above) : 1;
        } else {
            *number = LineGetNumber(line);
        }
        return 1;
    }
    // Nine digits at most, leading zeros included, keep the value within 32 bits: 999999999 fits
    // and still leaves room to add 1. Zero passes here and is refused later by CmdSelect.
    if (!AllDigits(token) || strlen(token) > 9)
        return 0;
    *number = static_cast<int32_t>(atol(token));
    return 1;
}

// Needs an exact match on a data line and searches downwards from the given line only, so a number
// that lies above it is not found.
LineRecord* FirstDataNumbered(EditTask* task, LineRecord* from, int32_t number)
{
    for (LineRecord* l = from; l != nullptr; l = LineBelow(l))
        if (LineIsData(l) && LineGetNumber(l) == number)
            return l;
    return nullptr;
}

LineRecord* LastDataLine(EditTask* task)
{
    for (LineRecord* l = TaskLastLine(task); l != nullptr; l = LineAbove(l))
        if (LineIsData(l))
            return l;
    return nullptr;
}

// The lines of a selection made by SELECT get their marked columns.
void MarkSelection(EditTask* task, LineRecord* first, LineRecord* last, int32_t mode, int32_t c1, int32_t c2)
{
    const int32_t maxRec = TaskMaxRecLen(task);
    for (LineRecord* l = first; l != nullptr; l = LineBelow(l)) {
        // Whole-line mode ignores c1 and c2, so the columns typed with WHOLELINE have no effect on
        // the marks.
        if (mode == kWholeMode) {
            LineSetMarks(l, 1, SELECTION_END_COLUMN);
        } else if (mode == kBlockMode || first == last) {
            // A block has the same columns on each line. A stream within one line is treated
            // alike, because that line is both first and last.
            LineSetMarks(l, c1, c2 - 1);
        } else if (l == first) {
            LineSetMarks(l, c1, maxRec);
        } else if (l == last) {
            LineSetMarks(l, 1, c2 - 1);
        } else {
            LineSetMarks(l, 1, maxRec);
        }
        if (l == last)
            break;
    }
}

} // namespace

int SelectAll(EditTask* task)
{
    if (task == nullptr)
        return -1;
    // Has to come before the first and last data lines are looked up, since both searches walk the
    // line records the task holds at that moment.
    EditFileReadAll(task);
    CmdReset(task, nullptr);
    LineRecord* first = nullptr;
    for (LineRecord* l = TaskFirstLine(task); l != nullptr && first == nullptr; l = LineBelow(l))
        if (LineIsData(l))
            first = l;
    if (first == nullptr) {
        SelectRefuse(task, "No text lines to select, SELECT ALL ignored.");
        return -1;
    }
    // LastDataLine cannot return null here, because at least one data line was just found.
    SelectWholeLines(task, first, LastDataLine(task));
    return 0;
}

// Drops the old selection even when the request is then refused.
int SelectToEndOfLine(EditTask* task)
{
    if (task == nullptr)
        return -1;
    SelectionReset(task);
    LineRecord* line = TaskCursorLine(task);
    const int32_t pw = TaskPrefixWidth(task);
    if (!LineIsData(line) || TaskCursorCol(task) <= pw) {
        SelectRefuse(task, "To select to end of line, you must be in the data area of a data line.");
        return -1;
    }
    // Trailing blanks are left out. With "ABC  " and the cursor in column 2, last is 3, columns 2
    // to 3 are marked and the cursor goes to column 4.
    int32_t last = LineGetLength(line);
    while (last >= 1 && line->text[last - 1] == ' ')
        last--;
    const int32_t start = TaskCursorDataCol(task);
    // A blank line or a cursor past the last non-blank leaves nothing selected, which counts as
    // success and gives no message.
    if (start > last)
        return 0;
    LineSetMarks(line, start, last);
    task->selFirst = task->selEnd = line;
    task->selMode = kStreamMode;
    task->selStartCol = start;
    task->selEndCol = last + 1;
    ShowDataColumns(task, start, last + 1);
    TaskSetCursorCol(task, pw + last + 1 - TaskLeftColumn(task));
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    return 0;
}

// ALL and EOL return at once and ignore further operands. The other modes need five, as in "STREAM
// 3 5 5 10". Operands are first read in order, then checked for range, then matched to lines; the
// new selection is stored only after all of this succeeds.
int CmdSelect(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    char token[64];
    const char* p = operands != nullptr ? NextToken(operands, token, sizeof token) : nullptr;
    if (p == nullptr) {
        SelectRefuse(task, "SELECT requires at least one parameter.");
        return -1;
    }
    if (strcmp(token, "ALL") == 0)
        return SelectAll(task);
    if (strcmp(token, "EOL") == 0)
        return SelectToEndOfLine(task);
    // Runs before the mode word is checked, so even a refused SELECT has already read the file and
    // done the reset.
    EditFileReadAll(task);
    CmdReset(task, nullptr);
    int32_t mode = 0;
    if (strcmp(token, "STREAM") == 0)
        mode = kStreamMode;
    else if (strcmp(token, "WHOLELINE") == 0)
        mode = kWholeMode;
    else if (strcmp(token, "BLOCK") == 0)
        mode = kBlockMode;
    if (mode == 0) {
        SelectRefuse(task, "Parameter 1, select mode, must be STREAM, WHOLELINE, or BLOCK.");
        return -1;
    }
    int32_t firstLine = 0, firstCol = 0, lastLine = 0, lastCol = 0;
    p = NextToken(p, token, sizeof token);
    // The null test comes first because token still holds the previous operand when none is left;
    // a missing operand is reported like one that is not a number.
    const int lineKind = p != nullptr ? SelectLineOperand(task, token, &firstLine) : 0;
    if (lineKind == 0) {
        SelectRefuse(task, "Parameter 2 must be first line number in selection.");
        return -1;
    }
    if (lineKind < 0) {
        SelectRefuse(task, "Parameter 2, label not found.");
        return -1;
    }
    p = NextToken(p, token, sizeof token);
    if (p == nullptr || !AllDigits(token) || strlen(token) > 9) {
        SelectRefuse(task, "Parameter 3 must be first column number in selection.");
        return -1;
    }
    firstCol = static_cast<int32_t>(atol(token));
    p = NextToken(p, token, sizeof token);
    const int lastKind = p != nullptr ? SelectLineOperand(task, token, &lastLine) : 0;
    if (lastKind == 0) {
        SelectRefuse(task, "Parameter 4 must be last line number in selection.");
        return -1;
    }
    if (lastKind < 0) {
        SelectRefuse(task, "Parameter 4, label not found.");
        return -1;
    }
    p = NextToken(p, token, sizeof token);
    if (p == nullptr || !AllDigits(token) || strlen(token) > 9) {
        SelectRefuse(task, "Parameter 5 must be last column number in selection.");
        return -1;
    }
    lastCol = static_cast<int32_t>(atol(token));
    if (NextToken(p, token, sizeof token) != nullptr) {
        SelectRefuse(task, "SELECT command requires exactly 5 parameters to specify a selection.");
        return -1;
    }
    if (firstLine < 1) {
        SelectRefuse(task, "Parameter 2, start line number, must be equal or greater than 1");
        return -1;
    }
    if (lastLine < firstLine) {
        SelectRefuse(task, "Parameter 4, end line number, must be equal or greater than start line number");
        return -1;
    }
    if (firstCol < 1) {
        SelectRefuse(task, "Parameter 3, start column number, must be equal or greater than 1");
        return -1;
    }
    if ((mode != kStreamMode || firstLine == lastLine) && lastCol < firstCol) {
        SelectRefuse(task, "Parameter 5, end col number must be equal or greater than start col number");
        return -1;
    }
    LineRecord* first = FirstDataNumbered(task, TaskFirstLine(task), firstLine);
    if (first == nullptr) {
        SelectRefuse(task, "Could not find line matching start line number");
        return -1;
    }
    LineRecord* last = FirstDataNumbered(task, first, lastLine);
    if (last == nullptr)
        last = LastDataLine(task);
    task->selMode = mode;
    task->selFirst = first;
    task->selEnd = last;
    task->selStartCol = firstCol;
    task->selEndCol = lastCol + 1;
    // Gives the same task fields as SelectWholeLines, replacing the typed columns and setting the
    // ZZ pair, so both ways of selecting whole lines look alike to later code.
    if (mode == kWholeMode) {
        task->selStartCol = 1;
        task->selEndCol = SELECTION_END_COLUMN;
        task->blockPairs[kPairZZ] = LinePair{first, last};
    }
    MarkSelection(task, first, last, mode, firstCol, lastCol + 1);
    TaskSetRepaint(task, 1);
    return 0;
}
