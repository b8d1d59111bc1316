// COPY, CUT, PASTE, deleting the selection, PRINT of a selection and the
// whole-line commands STOLOWER, STOUPPER and SXCLUDE.
#include "edit/clipboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/print_file.h"
#include "core/session.h"
#include "edit/cols_commands.h"
#include "edit/command_processor.h"
#include "edit/find_engine.h"
#include "edit/line_workers.h"
#include "edit/locate.h"
#include "edit/selection.h"
#include "edit/typing.h"

namespace {

// Turns the selection into clipboard text, puts clipboard text back as lines or as part of a line,
// and deletes, prints or changes the selected lines. A copy collects its text in one string that
// HandOver gives to the session's front end; a cut is a copy followed by SelectionDelete. Text
// holding a CR or LF is pasted as lines, other text is inserted into a line. Block selections are
// passed to the column commands. First and last line of the selection have to be fetched before
// SelectionReset, since the work that follows needs them.
constexpr int kPopup = 1;
// Kinds reported by TaskSelKind. Block goes to the column commands, whole-line selections are
// deleted without regard to marked columns, and what remains is handled as a stream with a cut
// first and last line.
constexpr int32_t kBlockMode = 1;
constexpr int32_t kStreamMode = 2;
constexpr int32_t kWholeMode = 3;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

// Accepts null, which counts as no hex line, so a loop can pass LineBelow's result directly and
// ends by itself when the chain ends.
bool IsHexLine(const LineRecord* line)
{
    const int kind = line != nullptr ? LineGetType(line) : LINE_NONE;
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

// Runs once after a whole batch of insertions or deletions. It acts under NUMAUTO_FULL; the
// NUMAUTO_INCR setting is served line by line in NewPastedLine instead.
void RenumberIfFull(EditTask* task)
{
    if (task->profile != nullptr && task->profile->numberAuto == NUMAUTO_FULL && TaskNumberType(task) != NUMTYPE_NONE)
        EditRenumber(task);
}

// Counterpart of RenumberIfFull: under NUMAUTO_INCR a new line gets its own number and the
// whole-file renumbering is not called.
bool NumbersOnInsert(const EditTask* task)
{
    return task->profile != nullptr && task->profile->numberAuto == NUMAUTO_INCR &&
           TaskNumberType(task) != NUMTYPE_NONE;
}

// The size check every copy makes before it builds its text.
bool ClipboardRoom(EditTask* task, int64_t size)
{
    // The limit itself still passes. Callers give an estimate made of 64 spare bytes plus text and
    // line ends, so a copy can be refused slightly below the limit.
    if (size <= CLIPBOARD_TEXT_MAX)
        return true;
    Refuse(task, "Selection size exceeds available clipboard memory, can not copy.");
    return false;
}

// Last step of both copy routines. Returns 0 when the front end took the text and -1 when there is
// no front end or it refused, which is what keeps CUT from deleting.
int HandOver(EditTask* task, const std::string& text)
{
    // A warning, not a refusal: the copy goes on. ClipboardSet receives a plain C string without a
    // length, so a reader of it stops at the first NUL.
    if (text.find('\0') != std::string::npos)
        Refuse(task, "CUT/COPY of data with x'00' will result in premature end at paste time, use MM or CC.");
    Session* session = TaskSession(task);
    if (session == nullptr || session->frontEnd == nullptr)
        return -1;
    return session->frontEnd->ClipboardSet(session, text.c_str()) ? 0 : -1;
}

// Appends columns from..to, 1-based and both inclusive, clipped to the text that exists. For a
// line of length 10, columns 8..20 give the three characters 8 to 10; a range wholly past the end
// adds nothing.
void AppendPart(std::string& out, const LineRecord* line, int32_t from, int32_t to)
{
    const int32_t n = LineGetLength(line);
    to = std::min(to, n);
    if (from < 1)
        from = 1;
    if (to >= from && line->text != nullptr)
        out.append(line->text + from - 1, static_cast<size_t>(to - from + 1));
}

// The filler in front of the first line's part of a selection over several
// lines in a numbered file: it keeps the part in its columns.
void AppendFiller(std::string& out, const EditTask* task, int32_t startCol)
{
    const FileProfile* p = task->profile;
    int32_t blanks = startCol - 1;
    // Applies when the number field begins in column 1 and the part starts behind it. With numbers
    // in columns 1..6 and a part starting in column 8 the filler is six zeros and one blank, so
    // the part lands in column 8 again.
    if (p != nullptr && p->numberColStart == 1 && startCol > p->numberColEnd) {
        const int32_t width = p->numberColEnd - p->numberColStart + 1;
        // Other field widths keep the plain filler of startCol - 1 blanks.
        if (width >= 4 && width <= 8) {
            out.append(static_cast<size_t>(p->numberColEnd), '0');
            blanks = startCol - 1 - p->numberColEnd;
        }
    }
    if (blanks > 0)
        out.append(static_cast<size_t>(blanks), ' ');
}

} // namespace

// Works in two passes: the first adds up full line lengths for the size check, the second builds
// the text. Lines that are not data, such as hex or excluded markers, are left out of both.
int ClipboardWriteLines(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return -1;
    int64_t size = 64;
    // The step turns to null after last, so last itself is included and nothing below it is
    // visited. If first and last are the same line, the body runs once.
    for (LineRecord* l = first; l != nullptr; l = l == last ? nullptr : LineBelow(l))
        if (LineIsData(l))
            size += LineGetLength(l) + 2;
    if (!ClipboardRoom(task, size))
        return -1;
    std::string out;
    out.reserve(static_cast<size_t>(size));
    const bool single = first == last;
    for (LineRecord* l = first; l != nullptr; l = l == last ? nullptr : LineBelow(l)) {
        if (!LineIsData(l))
            continue;
        const int32_t n = LineGetLength(l);
        const int32_t ms = LineGetColStart(l);
        const int32_t me = std::min(LineGetColEnd(l), n);
        if (l == first) {
            // A start column of 0 or 1 together with an end at or past the text means the whole
            // line is marked. The unclipped end column is tested, so a mark reaching beyond the
            // text counts too.
            const bool whole = ms <= 1 && LineGetColEnd(l) >= n;
            if (whole) {
                AppendPart(out, l, 1, n);
            } else {
                // Wanted just for several lines: the first one becomes a line of its own when
                // pasted and must keep its columns, while a single part is inserted into an
                // existing line.
                if (!single && TaskNumberType(task) != NUMTYPE_NONE)
                    AppendFiller(out, task, ms);
                AppendPart(out, l, ms, me);
            }
            // A part of one line gets no line end, and that is how CmdPaste recognises a stream. A
            // single line marked completely does get CR LF and therefore comes back as a line.
            if (!single || whole)
                out += "\r\n";
        } else if (l == last) {
            // Start column 0 on the last line means nothing of it is marked. It adds neither text
            // nor a line end, so the copy finishes with the line before.
            if (ms == 0)
                continue;
            if (ms > 1)
                AppendPart(out, l, ms, me);
            else if (LineGetColEnd(l) < n)
                AppendPart(out, l, 1, me);
            else
                AppendPart(out, l, 1, n);
            // Added even when the last line was cut, so each piece of a selection over several
            // lines is a complete line at paste time.
            out += "\r\n";
        } else {
            AppendPart(out, l, 1, n);
            out += "\r\n";
        }
    }
    return HandOver(task, out);
}

// Builds a rectangle: each data line contributes exactly c2 - c1 + 1 characters and CR LF.
// COLSPASTE depends on that equal width and refuses lines that differ from the first.
int ClipboardWriteColumns(EditTask* task, LineRecord* first, LineRecord* last, int32_t c1, int32_t c2)
{
    if (task == nullptr || first == nullptr || last == nullptr)
        return -1;
    if (c1 < 1 || c2 < c1) {
        Refuse(task, "No selection.");
        return -1;
    }
    int64_t size = 64;
    // Each data line is counted as its width plus two for CR LF. Columns 5..8 give 4 + 2 = 6,
    // which is 8 - 5 + 3.
    for (LineRecord* l = first; l != nullptr; l = l == last ? nullptr : LineBelow(l))
        if (LineIsData(l))
            size += c2 - c1 + 3;
    if (!ClipboardRoom(task, size))
        return -1;
    std::string out;
    out.reserve(static_cast<size_t>(size));
    for (LineRecord* l = first; l != nullptr; l = l == last ? nullptr : LineBelow(l)) {
        if (!LineIsData(l))
            continue;
        // Padding changes the record in the file, not just the copied text.
        if (LineGetLength(l) < c2)
            LinePadToLength(task, l, c2);
        AppendPart(out, l, c1, c2);
        // A line that could not be padded (past MaxRecLen) keeps the width.
        const int32_t got = std::max(0, std::min(LineGetLength(l), c2) - c1 + 1);
        // For columns 5..8 and a line still 6 long, got is 2 and two blanks are added. A line
        // ending before c1 gives got 0 and the full width in blanks.
        if (got < c2 - c1 + 1)
            out.append(static_cast<size_t>(c2 - c1 + 1 - got), ' ');
        out += "\r\n";
    }
    return HandOver(task, out);
}

// On false, out is null and length 0, so the caller has nothing to free. On true the buffer
// belongs to the caller.
bool ClipboardReadText(Session* session, char** out, int64_t* length)
{
    *out = nullptr;
    *length = 0;
    if (session == nullptr || session->frontEnd == nullptr)
        return false;
    // A negative size is treated as no text, and a text above the limit is turned down before
    // memory is taken for it.
    const int size = session->frontEnd->ClipboardSize(session);
    if (size < 0 || size > CLIPBOARD_TEXT_MAX)
        return false;
    // One byte more than the text needs, for the NUL set below; even a size of 0 gives a usable
    // empty string.
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    if (buffer == nullptr)
        return false;
    const int got = session->frontEnd->ClipboardGet(session, buffer, static_cast<size_t>(size) + 1);
    if (got < 0) {
        free(buffer);
        return false;
    }
    // The count delivered by ClipboardGet decides where the text ends, not the size asked for
    // earlier.
    buffer[got] = '\0';
    *out = buffer;
    *length = got;
    return true;
}

// Copies the selection, or the cursor line when nothing is marked. A copy with still nothing
// selected returns 0. The selection is left in place, which CmdCut needs for its delete.
int CmdCopy(EditTask* task)
{
    if (task == nullptr)
        return -1;
    SelectCursorLineIfNone(task);
    if (!TaskHasSelection(task))
        return 0;
    // Null operands make the column command take its range from the selection.
    if (TaskSelKind(task) == kBlockMode)
        return CmdColsCopy(task, nullptr);
    LineRecord* first = TaskSelection(task);
    LineRecord* last = SelectionLastLine(task);
    // Clears command text standing in the prefix of the first and last line, the places where a
    // line command that marked the range would have been typed.
    LineSetPrefixCmd(first, "");
    LineSetPrefixCmd(last, "");
    const int result = ClipboardWriteLines(task, first, last);
    TaskSetRepaint(task, 1);
    return result;
}

// Browse mode is checked before the copy, so a refused cut leaves the clipboard as it was. The
// delete comes last because CmdCopy reads the same selection.
int CmdCut(EditTask* task)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    SelectCursorLineIfNone(task);
    if (!TaskHasSelection(task))
        return 0;
    // Only text the clipboard took is deleted.
    if (CmdCopy(task) != 0) {
        Refuse(task, "Clipboard did not take the text, nothing was cut.");
        return -1;
    }
    return SelectionDelete(task);
}

namespace {

// Where PASTE puts lines: before this line. Null after a refusal.
LineRecord* PasteDestination(EditTask* task, bool stream, bool* afterA)
{
    *afterA = false;
    // A is looked at before B. If both are pending, A is used up here and B stays pending.
    if (task->aLine != nullptr) {
        if (stream) {
            TaskMessage(task, "Not allowed to paste stream after 'A' line.", 0, BEEP_EXCLAMATION);
            return nullptr;
        }
        // The command is consumed before the lines are pasted: its prefix text, line pointer and
        // count are all cleared, so a second PASTE does not reuse the target.
        LineRecord* a = task->aLine;
        LineSetPrefixCmd(a, "");
        task->aLine = nullptr;
        task->aCount = 0;
        LineRecord* next = LineBelow(a);
        // Insertion is before the returned line, so hidden lines and the hex lines belonging to
        // the A line are passed over. The bottom line stops the walk even if it is not visible, as
        // nothing may go below it.
        while (next != nullptr && (!LineIsVisible(next) || IsHexLine(next)) && LineGetType(next) != LINE_BOTTOM)
            next = LineBelow(next);
        *afterA = true;
        return next;
    }
    if (task->bLine != nullptr) {
        if (stream) {
            TaskMessage(task, "Not allowed to paste stream before 'B' line.", 0, BEEP_EXCLAMATION);
            return nullptr;
        }
        LineRecord* b = task->bLine;
        LineSetPrefixCmd(b, "");
        task->bLine = nullptr;
        task->bCount = 0;
        return b;
    }
    LineRecord* line = TaskCursorLine(task);
    if (line != nullptr)
        return line;
    // Without a cursor line there is one clear place left: when the first line is directly
    // followed by the bottom line, new lines go between them. A stream cannot use it because it
    // needs a data line to go into.
    LineRecord* firstLine = TaskFirstLine(task);
    LineRecord* second = firstLine != nullptr ? LineBelow(firstLine) : nullptr;
    if (second != nullptr && LineGetType(second) == LINE_BOTTOM && !stream)
        return second;
    Refuse(task, "You must identify the PASTE destination by one of the following actions:\n\n"
                 "1) Place the cursor on a line, or\n\n2) Specify an A or B line command.");
    return nullptr;
}

// Creates one data line and links it in before the given line. Null means LineNew failed and
// nothing was inserted. The hex lines are added last, when the data line already has its place.
LineRecord* NewPastedLine(EditTask* task, const char* text, int32_t length, LineRecord* before)
{
    LineRecord* line = LineNew(task, text, length);
    if (line == nullptr)
        return nullptr;
    LineSetType(line, LINE_DATA);
    LineSetVisible(line, 1);
    TaskInsertLineBefore(task, before, line);
    LineColorize(task, line);
    if (NumbersOnInsert(task))
        LineRenumber(task, line);
    if (TaskHexMode(task))
        TaskInsertHexLines(task, line);
    return line;
}

// Splits the text at CR, LF or CR LF and inserts each line before the same destination. As the
// destination stays below all of them, the lines keep the order of the text.
void PasteLines(EditTask* task, const char* text, int64_t length, LineRecord* destination, bool cursorDest)
{
    if (cursorDest) {
        // For a cursor on the top line the paste goes below it, and for one on a hex line above
        // the data line it belongs to, so data and hex lines are not torn apart. A or B
        // destinations need no such correction.
        if (LineGetType(destination) == LINE_TOP && LineBelow(destination) != nullptr)
            destination = LineBelow(destination);
        while (IsHexLine(destination) && LineAbove(destination) != nullptr)
            destination = LineAbove(destination);
    }
    const int32_t left = TaskLeftColumn(task);
    TaskSetLeftColumn(task, 0);
    const int32_t maxRec = TaskMaxRecLen(task);
    bool folded = false;
    int64_t i = 0;
    while (i < length) {
        int64_t end = i;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            end++;
        int64_t from = i;
        // The body runs at least once, so an empty line in the text still gives an empty record.
        // Longer lines are folded: 200 characters with a maximum of 80 become records of 80, 80
        // and 40.
        do {
            const int64_t piece = std::min<int64_t>(end - from, maxRec);
            if (NewPastedLine(task, text + from, static_cast<int32_t>(piece), destination) == nullptr)
                return;
            from += piece;
            // The folded flag keeps the message to one per paste, however many lines are too long.
            if (from < end && !folded) {
                folded = true;
                Refuse(task, "Clipboard contains lines longer than max rec length for receiving file, they will be "
                             "folded.");
            }
        } while (from < end);
        // CR LF counts as one line end, two CRs as two. Text finishing with a line end gives no
        // extra empty line, because the outer loop then stops at length.
        if (end < length && text[end] == '\r')
            end++;
        if (end < length && text[end] == '\n')
            end++;
        i = end;
    }
    RenumberIfFull(task);
    TaskSetLeftColumn(task, left);
    TaskFrameFill(task);
    // Row 0 means the destination is not on the display; it is then made the top line and the
    // frame is filled again before the cursor can be set to it.
    if (TaskRowOfLine(task, destination) == 0) {
        TaskSetTopLine(task, destination);
        TaskFrameFill(task);
    }
    TaskSetCursorToLine(task, destination);
}

// Inserts text without line ends into the destination line. Nothing is pasted when the line is not
// data or the insertion is refused; the cursor then stays where it was.
int PasteStream(EditTask* task, const char* text, int64_t length, LineRecord* destination)
{
    if (!LineIsData(destination)) {
        Refuse(task, "Not allowed to paste stream into non-text line.");
        return -1;
    }
    // A cursor in the prefix area has no data column, so the text goes in front of the line's
    // first character.
    const int32_t column = TaskCursorCol(task) <= TaskPrefixWidth(task) ? 1 : TaskCursorDataCol(task);
    if (LineInsertChars(task, destination, text, column, static_cast<int32_t>(length)) != 0)
        return -1;
    LineColorize(task, destination);
    TaskSetCursorCol(task, TaskCursorCol(task) + static_cast<int32_t>(length));
    return 0;
}

} // namespace

// Any selection is deleted first, so pasted text replaces it. The clipboard text then decides
// between stream and lines, and PasteDestination between A, B and cursor.
int CmdPaste(EditTask* task)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    if (TaskHasSelection(task))
        SelectionDelete(task);
    char* text = nullptr;
    int64_t length = 0;
    if (!ClipboardReadText(TaskSession(task), &text, &length)) {
        Refuse(task, "Clipboard is empty.");
        return -1;
    }
    // Each tab becomes exactly one blank, not a jump to a tab stop, so the length of the text
    // stays the same.
    if (task->profile != nullptr && task->profile->tabsIn >= 1)
        std::replace(text, text + length, '\t', ' ');
    const bool stream = memchr(text, '\r', static_cast<size_t>(length)) == nullptr &&
                        memchr(text, '\n', static_cast<size_t>(length)) == nullptr;
    bool afterA = false;
    // Has to be worked out before PasteDestination, which clears the A or B line it uses.
    const bool cursorDest = task->aLine == nullptr && task->bLine == nullptr;
    LineRecord* destination = PasteDestination(task, stream, &afterA);
    int result = -1;
    if (destination != nullptr) {
        if (stream) {
            result = PasteStream(task, text, length, destination);
        } else {
            PasteLines(task, text, length, destination, cursorDest);
            result = 0;
        }
    }
    free(text);
    task->focusPane = FOCUS_EDIT;
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    TaskNextChangeGen(task);
    return result;
}

namespace {

// Callers pair this with column 7: in these two number types columns 1 to 6 hold the sequence
// number.
bool CobolNumbered(const EditTask* task)
{
    const int32_t t = TaskNumberType(task);
    return t == NUMTYPE_COBOL || t == NUMTYPE_COBSTD;
}

void CobolRefuse(EditTask* task)
{
    Refuse(task, "Not allowed to delete part of COBOL line number field.");
}

void DeleteRange(EditTask* task, LineRecord* first, LineRecord* last)
{
    if (first == nullptr || last == nullptr)
        return;
    LinesDelete(task, first, last);
    RenumberIfFull(task);
}

// Deletes a whole-line selection.
void DeleteWholeLines(EditTask* task, LineRecord* first, LineRecord* last)
{
    // Hex lines below the last data line go with it; otherwise they would stay behind without
    // their line.
    while (IsHexLine(LineBelow(last)))
        last = LineBelow(last);
    // The selection refers to lines that are about to be deleted, so it is given up first.
    SelectionReset(task);
    DeleteRange(task, first, last);
    TaskSetCursorCol(task, TaskCursorRow(task) > 0 ? 1 : 0);
}

// Removes the marked part of the last line of a stream selection; a
// numbered file keeps its columns: the part is blanked instead.
void TrimLastLine(EditTask* task, LineRecord* last, int32_t endCol)
{
    const int32_t n = LineGetLength(last);
    // Without line numbers the marked part is really removed and the rest of the line moves left
    // to column 1.
    if (TaskNumberType(task) == NUMTYPE_NONE) {
        LineDeleteChars(task, last, 1, std::min(endCol, n));
        return;
    }
    const FileProfile* p = task->profile;
    int32_t from = 1;
    // The number field itself is left alone. With numbers in columns 1..6 and a mark ending in
    // column 10, columns 7..10 are overwritten with four blanks and the text from column 11 stays
    // put. A mark ending inside the field changes nothing.
    if (p != nullptr && p->numberColStart == 1)
        from = p->numberColEnd + 1;
    const int32_t to = std::min(endCol, n);
    if (to < from)
        return;
    std::string blanks(static_cast<size_t>(to - from + 1), ' ');
    LineOvertypeChars(task, last, blanks.c_str(), from, to - from + 1);
}

// Deletes a stream selection; the first changed line and column.
LineRecord* DeleteStream(EditTask* task, LineRecord* first, LineRecord* last, int32_t* column)
{
    // Handles three zones: the marked end of the first line, the complete lines between, and the
    // marked beginning of the last line. What remains of the first and last line stays as two
    // lines; they are not joined.
    const bool single = first == last;
    const int32_t n = LineGetLength(first);
    const bool firstWhole = LineGetColStart(first) <= 1 && LineGetColEnd(first) >= n;
    const int32_t startCol = std::max(LineGetColStart(first), 1);
    *column = startCol;
    LineRecord* rangeFirst = nullptr;
    // One completely marked line under the cursor is emptied but kept, so the cursor still has a
    // line to stand on.
    if (firstWhole && single && first == TaskCursorLine(task)) {
        LineDeleteChars(task, first, 1, n);
        *column = 1;
        return first;
    }
    if (firstWhole) {
        rangeFirst = first;
        *column = 1;
    } else {
        // A start column of 1 to 6 would cut into the sequence number and shift the text behind
        // it, so this line's part is refused.
        if (CobolNumbered(task) && startCol < 7) {
            CobolRefuse(task);
        } else {
            const int32_t to = std::min(LineGetColEnd(first), n);
            if (to >= startCol)
                LineDeleteChars(task, first, startCol, to - startCol + 1);
        }
        if (single)
            return first;
        // The first line keeps its unmarked beginning, so the lines to delete start below it.
        rangeFirst = LineBelow(first);
    }
    LineRecord* rangeLast = last;
    const int32_t ln = LineGetLength(last);
    const bool lastWhole = LineGetColStart(last) <= 1 && LineGetColEnd(last) >= ln;
    // A completely marked last line is not trimmed but stays in the range to be deleted.
    if (!lastWhole && LineIsData(last)) {
        if (CobolNumbered(task) && LineGetColEnd(last) < 7)
            CobolRefuse(task);
        else
            TrimLastLine(task, last, LineGetColEnd(last));
        // Two neighbouring lines, both marked in part: with their parts dealt with, no complete
        // line lies between them.
        if (rangeFirst == last)
            return first;
        rangeLast = LineAbove(last);
    }
    // An empty range shows itself by its first line standing directly below its last one, and must
    // not reach LinesDelete.
    if (rangeFirst != nullptr && rangeLast != nullptr && rangeFirst != LineBelow(rangeLast)) {
        SelectionReset(task);
        DeleteRange(task, rangeFirst, rangeLast);
    }
    // Null tells the caller that the first line itself is gone, so its pointer must not be used to
    // place the cursor.
    return firstWhole ? nullptr : first;
}

} // namespace

// Common delete behind CUT and PASTE. A block goes to CmdColsDelete with the selection as its
// range; other kinds finish here with one new change generation for the whole deletion.
int SelectionDelete(EditTask* task)
{
    if (task == nullptr)
        return -1;
    SelectCursorLineIfNone(task);
    if (RefusedInBrowse(task))
        return -1;
    if (!TaskHasSelection(task))
        return 0;
    if (TaskSelKind(task) == kBlockMode)
        return CmdColsDelete(task, nullptr);
    LineRecord* first = TaskSelection(task);
    LineRecord* last = SelectionLastLine(task);
    if (TaskSelKind(task) == kWholeMode) {
        DeleteWholeLines(task, first, last);
    } else {
        // Noted before the deletion, which may move the cursor; the cursor is placed on the
        // changed line just when it was in a row before.
        const bool onRow = TaskCursorRow(task) > 0;
        int32_t column = 1;
        LineRecord* changed = DeleteStream(task, first, last, &column);
        SelectionReset(task);
        if (onRow && changed != nullptr) {
            if (TaskRowOfLine(task, changed) == 0) {
                TaskSetTopLine(task, changed);
                TaskFrameFill(task);
            }
            TaskSetCursorToLine(task, changed);
            // Screen column of a data column: prefix width plus column minus the columns scrolled
            // off. With a prefix of 8, column 5 and no scrolling this gives 13.
            TaskSetCursorCol(task, TaskPrefixWidth(task) + column - TaskLeftColumn(task));
        }
        TaskFrameFill(task);
    }
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    TaskNextChangeGen(task);
    return 0;
}

// Upper-cases the operand and strips outer blanks, so " nx " is taken as NX. Operands other than
// PART, X and NX print all lines of the range.
int CmdPrint(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    std::string op(operands != nullptr ? operands : "");
    for (char& c : op)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    while (!op.empty() && op.back() == ' ')
        op.pop_back();
    while (!op.empty() && op.front() == ' ')
        op.erase(op.begin());
    if (op == "PART") {
        // The selection is reset in every case, also when nothing is printed.
        SelectionReset(task);
        TaskSetRepaint(task, 1);
        Refuse(task, "To print part of file, use mouse or ZZ line command to select lines to be printed, then "
                     "invoke PRINT command.");
        return -1;
    }
    const int mode = op == "X" ? PRINT_EXCLUDED : op == "NX" ? PRINT_NOT_EXCLUDED : PRINT_ALL;
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    if (TaskHasSelection(task)) {
        first = TaskSelection(task);
        last = SelectionLastLine(task);
    } else {
        // The whole file: a partly loaded one is read to its end first.
        EditFileReadAll(task);
        first = TaskFirstLine(task);
        last = TaskLastLine(task);
    }
    // First and last are already held in locals, so the selection can end before printing and is
    // gone whatever PrintFile returns.
    SelectionReset(task);
    TaskSetRepaint(task, 1);
    return PrintFile(task->session, first, last, task->fileName, mode);
}

namespace {

using RangeWorker = void (*)(EditTask*, LineRecord*, LineRecord*);

// Shared frame of the three whole-line commands: it fetches the range, ends the selection, then
// lets the worker change the lines. Nothing selected gives 0, a block or stream selection -1.
int WholeLineOp(EditTask* task, const char* name, RangeWorker worker, bool exclude)
{
    if (task == nullptr)
        return -1;
    SelectCursorLineIfNone(task);
    if (!TaskHasSelection(task))
        return 0;
    if (TaskSelKind(task) != kWholeMode) {
        TaskMessageFmt(task, kPopup, BEEP_ASTERISK, "%s command can only be applied to whole line selection.", name);
        return -1;
    }
    LineRecord* first = TaskSelection(task);
    LineRecord* last = SelectionLastLine(task);
    LineSetPrefixCmd(first, "");
    LineSetPrefixCmd(last, "");
    SelectionReset(task);
    TaskSetCursorCol(task, TaskCursorRow(task) > 0 ? TaskPrefixWidth(task) + 1 : 0);
    worker(task, first, last);
    if (exclude) {
        // Newly excluded lines need their marker lines before the frame is filled. The cursor then
        // goes to the first marker on the display, since the line it was on may be hidden now.
        ExcludeMarkersRebuild(task);
        TaskFrameFill(task);
        for (int row = 1; row <= TASK_FRAME_SLOTS && TaskFrameLine(task, row) != nullptr; row++) {
            if (LineGetType(TaskFrameLine(task, row)) == LINE_EXCLUDED) {
                TaskSetCursorRow(task, row);
                break;
            }
        }
    }
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    return 0;
}

} // namespace

// The name passed along is used just in the message for a wrong kind of selection.
int CmdStoLower(EditTask* task) { return WholeLineOp(task, "STOLOWER", LinesToLower, false); }
int CmdStoUpper(EditTask* task) { return WholeLineOp(task, "STOUPPER", LinesToUpper, false); }
int CmdSxclude(EditTask* task) { return WholeLineOp(task, "SXCLUDE", LinesExclude, true); }
