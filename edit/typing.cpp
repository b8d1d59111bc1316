// Typing into an edit task: the prefix area, the text of a line in insert or
// overtype mode, hex lines, DATA, HEXIN, DELETE, DELEOL, the text-entry word
// wrap and the keystroke SAVE prompt.
#include "edit/typing.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/code_pages.h"
#include "core/color_profile.h"
#include "core/colorize.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/enter.h"

namespace {

constexpr const char* kBrowse = "In BROWSE, no modify allowed";
constexpr const char* kNotModifiable = "This line is not modifiable.";
constexpr const char* kKeystrokePrompt =
    "You requested to be prompted for a possible SAVE after %d keystrokes were entered.\n"
    "The keystroke counter is reset to 0 at this time.\n"
    "The precise time you enter the SAVE command is left up to you.\n";

// Longest word a text-entry wrap moves; a line is never longer than this.
constexpr int32_t kWrapMax = PROF_MAXRECLEN_MAX;

void Refuse(EditTask* task, const char* text) { TaskMessage(task, text, 1, BEEP_EXCLAMATION); }

const FileProfile* Prof(const EditTask* task) { return task->profile; }
int32_t NumberAuto(const EditTask* task) { return Prof(task) != nullptr ? Prof(task)->numberAuto : NUMAUTO_NONE; }
bool CapsOn(const EditTask* task) { return Prof(task) != nullptr && Prof(task)->caps != 0; }
bool IsHexKind(int kind) { return kind >= LINE_HEX_HIGH && kind <= LINE_HEX_SEPARATOR; }
bool IsSpecialTyped(int kind) { return kind == LINE_BNDS || kind == LINE_MASK || kind == LINE_TABS; }
bool IsModifiable(int kind) { return IsSpecialTyped(kind) || kind == LINE_DATA; }

// A typed special line is remembered for the next Enter.
void NoteSpecialTyped(EditTask* task, LineRecord* line)
{
    switch (line->kind) {
    case LINE_BNDS: TaskSetBndsTyped(task, 1); TaskSetBndsLine(task, line); break;
    case LINE_MASK: TaskSetMaskTyped(task, 1); TaskSetMaskLine(task, line); break;
    case LINE_TABS: TaskSetTabsTyped(task, 1); TaskSetTabsLine(task, line); break;
    default: break;
    }
}

// The old text of a data line goes into the UNDO journal before its first
// change since the last Enter.
void Journal(EditTask* task, LineRecord* line)
{
    if (line->kind != LINE_DATA || LineIsJournaled(line))
        return;
    if (!UndoJournaling(task))
        return;
    LineSetJournaled(line, 1);
    UndoLogChange(task, line);
    TaskCountJournaled(task);
}

void PadFixed(EditTask* task, LineRecord* line)
{
    if (line->kind == LINE_DATA && TaskRecfm(task) == RECFM_FIXED && line->length < TaskMaxRecLen(task))
        LinePadToLength(task, line, TaskMaxRecLen(task));
}

void UpperWhole(LineRecord* line)
{
    for (int32_t i = 0; i < line->length; i++)
        line->text[i] = static_cast<char>(toupper(static_cast<unsigned char>(line->text[i])));
}

void AfterDataChange(EditTask* task, LineRecord* line)
{
    if (line->kind != LINE_DATA)
        return;
    TaskSetLinesChanged(task, 1);
    if (!LineIsInsertPending(line))
        LineColorize(task, line);
}

void InvalidateCursorRow(EditTask* task)
{
    int row = TaskCursorRow(task);
    if (row < 1)
        return;
    int last = TaskHexMode(task) ? row + 2 : row;
    TaskInvalidateRows(task, row, last, 1);
}

// The insert into a number field: text from p shifts right inside the field,
// the field's last blank dropping out.
int InsertInField(EditTask* task, LineRecord* line, const char* s, int32_t p, int32_t count, int32_t last)
{
    Journal(task, line);
    LinePadToLength(task, line, last);
    if (line->length < last)
        return Refuse(task, "Insert would exceed maximum record length or overrun line number field."), -1;
    int32_t done = 0;
    for (; done < count; done++) {
        int32_t at = p + done;
        if (at > last || line->text[last - 1] != ' ')
            break;
        memmove(line->text + at, line->text + at - 1, static_cast<size_t>(last - at));
        line->text[at - 1] = s[done];
    }
    if (done > 0) {
        if (CapsOn(task))
            UpperWhole(line);
        AfterDataChange(task, line);
    }
    if (done < count) {
        Refuse(task, "Insert would exceed maximum record length or overrun line number field.");
        return -1;
    }
    return 0;
}

int32_t TrailingBlanks(const LineRecord* line)
{
    int32_t n = 0;
    while (n < line->length && line->text[line->length - 1 - n] == ' ')
        n++;
    return n;
}

bool KeystrokeCounting(const EditTask* task) { return Prof(task) != nullptr && Prof(task)->promptKeystrokeLimit != 0; }

void CountKeystroke(EditTask* task)
{
    if (!KeystrokeCounting(task))
        return;
    task->keystrokes++;
    if (task->keystrokes <= Prof(task)->promptKeystrokeLimit)
        return;
    TaskMessageFmt(task, 1, BEEP_EXCLAMATION, kKeystrokePrompt, task->keystrokes);
    task->keystrokes = 0;
}

// How a byte goes into a line: as the session's insert mode says, or over
// the byte that stands there whatever the mode (a digit typed on a hex row
// changes the character above it).
enum class PutMode { kAsTyped, kOvertype };

// Puts one byte at data position p of a line with the line primitives
// (insert or overtype by the mode) and moves the cursor right. Callers that
// put several bytes count p on themselves, so that a cursor that wrapped to
// the next row cannot lose a byte.
int PutAt(EditTask* task, LineRecord* line, char ch, int32_t p, PutMode mode = PutMode::kAsTyped)
{
    const bool insert =
        mode == PutMode::kAsTyped && task->session != nullptr && SessInsertMode(task->session) != 0;
    int rc = insert ? LineInsertChars(task, line, &ch, p, 1) : LineOvertypeChars(task, line, &ch, p, 1);
    if (rc != 0)
        return rc;
    InvalidateCursorRow(task);
    CursorRight(task, 0);
    return 0;
}

// Word wrap past the text-entry bound b. The text after the last blank at
// or before the bound moves to a new inserted line (all of it, also what
// lies beyond the bound, so nothing of a long line is lost).
int WrapWord(EditTask* task, LineRecord* line, char ch, int32_t bound)
{
    int32_t moved = 0;
    static char word[kWrapMax];
    if (ch != ' ') {
        int32_t n = std::min(LineGetLength(line), bound);
        int32_t blank = 0; // 1-based position of the blank the line is cut before
        for (int32_t i = n; i >= 1 && blank == 0; i--)
            if (line->text[i - 1] == ' ')
                blank = i;
        if (blank == 0) {
            Refuse(task, "Current line full, has no blanks, can not wrap word.");
            return -1;
        }
        moved = std::min(LineGetLength(line) - blank, kWrapMax);
        memcpy(word, line->text + blank, static_cast<size_t>(moved));
    }
    // Only an insertion that continues on this very line gives the word a
    // new line to go to; otherwise the character is typed in place.
    if (task->inserted.last != line)
        return PutAt(task, line, ch, TaskCursorDataCol(task));
    if (moved > 0) {
        Journal(task, line);
        int32_t blank = line->length - moved;
        line->length = blank - 1;
        AfterDataChange(task, line);
    }
    int32_t num = TaskNumberType(task);
    if (num != NUMTYPE_COBOL && num != NUMTYPE_COBSTD && TaskLeftColumn(task) != 0)
        TaskSetLeftColumn(task, 0);
    if (EditEnterProcess(task) != 1) {
        // The insertion did not continue: the word goes back where it was.
        if (moved > 0) {
            int32_t at = line->length + 2;
            LineOvertypeChars(task, line, word, at, moved);
        }
        return -1;
    }
    LineRecord* fresh = TaskCursorLine(task);
    if (fresh == nullptr)
        return -1;
    int32_t p = TaskCursorDataCol(task);
    for (int32_t i = 0; i < moved; i++)
        if (PutAt(task, fresh, word[i], p++) != 0)
            return -1;
    if (ch != ' ')
        return PutAt(task, fresh, ch, p);
    return 0;
}

// A character typed into the prefix area: kept as typed, the line noted as
// holding a pending line command.
int PrefixCharIn(EditTask* task, LineRecord* line, char ch)
{
    if (IsHexKind(line->kind)) {
        TaskMessage(task, "Line command or label not allowed on hex line", 0, BEEP_EXCLAMATION);
        return -1;
    }
    if (ch == ' ') {
        EditDeleteToEnd(task);
        return 0;
    }
    int32_t index = std::clamp(TaskCursorCol(task), 1, LINE_PREFIX_FIELD) - 1;
    char* field = LinePrefixField(line);
    if (field == nullptr)
        return -1;
    field[index] = ch;
    LineCommandNotePending(task, line);
    InvalidateCursorRow(task);
    TaskSetCursorCol(task, TaskCursorCol(task) + 1);
    TaskSetCaretPending(task, 1);
    return 0;
}

// The digit of column p on a hex line: its own text when it holds one that
// far, else the nibble of the data line's byte ('0' beyond the data).
char HexDigitAt(const LineRecord* hexLine, const LineRecord* data, int32_t p, bool high)
{
    if (hexLine != nullptr && p >= 1 && p <= hexLine->length && hexLine->text != nullptr)
        return hexLine->text[p - 1];
    if (data == nullptr || p < 1 || p > data->length)
        return '0';
    const unsigned char byte = static_cast<unsigned char>(data->text[p - 1]);
    return "0123456789ABCDEF"[high ? byte >> 4 : byte & 15];
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte of a hex pair as the display shows it: EBCDIC files take the
// code as EBCDIC and translate it.
char HexByteForDisplay(EditTask* task, char hi, char lo, int value)
{
    char byte = static_cast<char>(value);
    if (TaskCharsetFile(task) != CHARSET_EBCDIC)
        return byte;
    char out = byte;
    bool pc = TaskCharsetDisplay(task) == CHARSET_IBMPC;
    int rc = pc ? XlateEbcdicToPc(task->session, &byte, &out, 1) : XlateEbcdicToIso(task->session, &byte, &out, 1);
    bool untranslatable = rc != 0 || (!pc && XlateEbcdicToIsoUntranslatable[static_cast<unsigned char>(byte)]);
    if (untranslatable)
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                       "EBCDIC character code x'%c%c' can not be translated to %s, '%c' character substituted.",
                       toupper(static_cast<unsigned char>(hi)), toupper(static_cast<unsigned char>(lo)),
                       pc ? "ASCII-IBMPC" : "ASCII-ISO8859", out);
    return out;
}

// HEXIN's work: the bytes of the hex pairs go in at the cursor, inserted or
// overtyped by the mode.
int HexPairsIn(EditTask* task, const char* operands, PutMode mode)
{
    if (operands == nullptr || *operands == '\0') {
        const bool is3270 = task->session != nullptr && SessIs3270(task->session);
        Refuse(task, is3270 ? "HEXIN requires parameter string (hex code pairs)." : "HEXIN requires hex codes in parameter string.");
        return -1;
    }
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr || TaskCursorCol(task) <= TaskPrefixWidth(task)) {
        Refuse(task, "HEXIN cursor must in data portion of text line.");
        return -1;
    }
    if (line->kind != LINE_DATA) {
        Refuse(task, "HEXIN cursor must on text line.");
        return -1;
    }
    if (TaskIsBrowse(task)) {
        Refuse(task, kBrowse);
        return -1;
    }
    int32_t at = TaskCursorDataCol(task);
    const char* p = operands;
    while (*p == ' ')
        p++;
    while (*p != '\0') {
        int hi = HexValue(p[0]);
        if (hi < 0) {
            Refuse(task, "HEXIN digit must be in range 0..9  A..F");
            return -1;
        }
        if (p[1] == '\0' || p[1] == ' ') {
            Refuse(task, "HEXIN input must be in pairs.");
            return -1;
        }
        int lo = HexValue(p[1]);
        if (lo < 0) {
            Refuse(task, "HEXIN digit must be in range 0..9  A..F");
            return -1;
        }
        // The byte goes in as it is: no control-key meaning, no second
        // translation.
        if (PutAt(task, line, HexByteForDisplay(task, p[0], p[1], hi * 16 + lo), at++, mode) != 0)
            return -1;
        p += 2;
        while (*p == ' ')
            p++;
    }
    return 0;
}

// A digit typed on a hex line: with the other digit of its column it makes
// one byte that takes the place of the character above, in insert mode
// too; the two digits of a column mean that one character, so a digit
// typed there changes it and never adds a byte.
int HexLineCharIn(EditTask* task, LineRecord* line, char ch)
{
    int32_t p = TaskCursorDataCol(task);
    char pair[3] = {0, 0, 0};
    int up = 0;
    if (line->kind == LINE_HEX_HIGH) {
        pair[0] = ch;
        pair[1] = HexDigitAt(LineBelow(line), LineAbove(line), p, false);
        up = 1;
    } else if (line->kind == LINE_HEX_LOW) {
        LineRecord* high = LineAbove(line);
        pair[0] = HexDigitAt(high, high != nullptr ? LineAbove(high) : nullptr, p, true);
        pair[1] = ch;
        up = 2;
    } else {
        Refuse(task, "Not allowed to enter data on hex separator line.");
        return -1;
    }
    int row = TaskCursorRow(task);
    int col = TaskCursorCol(task);
    TaskSetCursorRow(task, row - up);
    int rc = HexPairsIn(task, pair, PutMode::kOvertype);
    // The cursor returns to the hex line, one column on when the byte went in.
    TaskSetCursorRow(task, row);
    if (rc != 0)
        TaskSetCursorCol(task, col);
    TaskSetCaretPending(task, 1);
    return rc;
}

// ryx3270 hands control characters to CharIn: backspace, TAB, line feed
// (ignored) and Enter. True when ch was one of them.
bool ControlCharIn(EditTask* task, char ch)
{
    switch (ch) {
    case 8: EditBackspace(task); return true;
    case 9: EditTab(task); return true;
    case 10: return true;
    case 13: EditEnterKey(task); return true;
    default: return false;
    }
}

} // namespace

bool TypingNumberField(const EditTask* task, int32_t p, int32_t* first, int32_t* last)
{
    const int32_t max = TaskMaxRecLen(task);
    const int32_t type = TaskNumberType(task);
    const bool autoNone = NumberAuto(task) == NUMAUTO_NONE;
    if (type == NUMTYPE_NONE) {
        if (TaskRecfm(task) != RECFM_FIXED)
            return false;
        *first = 1, *last = max;
        return true;
    }
    if (type == NUMTYPE_COBSTD) {
        if (p < 7 && autoNone)
            *first = 1, *last = 6;
        else if (p < 73)
            *first = 7, *last = 72;
        else
            *first = 73, *last = 80;
        return true;
    }
    const int32_t start = Prof(task) != nullptr ? Prof(task)->numberColStart : 1;
    const int32_t end = Prof(task) != nullptr ? Prof(task)->numberColEnd : 0;
    if (p >= start && p <= end && autoNone)
        *first = start, *last = end;
    else if (start != 1)
        *first = 1, *last = start - 1;
    else
        *first = end + 1, *last = max;
    return true;
}

int LineInsertChars(EditTask* task, LineRecord* line, const char* s, int32_t p, int32_t count)
{
    if (!IsModifiable(line->kind)) {
        Refuse(task, kNotModifiable);
        return -1;
    }
    if (count <= 0 || p < 1)
        return 0;
    NoteSpecialTyped(task, line);
    PadFixed(task, line);
    int32_t first = 0, last = 0;
    if (line->kind == LINE_DATA && TypingNumberField(task, p, &first, &last)) {
        if (p < first || p > last) {
            Refuse(task, "Not allowed to insert chars in line number field, use overtype.");
            return -1;
        }
        return InsertInField(task, line, s, p, count, last);
    }
    if (p > line->length)
        return LineOvertypeChars(task, line, s, p, count);
    const int32_t max = TaskMaxRecLen(task);
    int32_t excess = line->length + count - max;
    if (excess > 0) {
        if (TrailingBlanks(line) < excess) {
            Refuse(task, "Insert would exceed maximum record length.");
            return -1;
        }
        line->length -= excess;
        if (p > line->length)
            return LineOvertypeChars(task, line, s, p, count);
    }
    if (!LineReserve(task, line, line->length + count)) {
        Refuse(task, "Insert would exceed maximum record length.");
        return -1;
    }
    Journal(task, line);
    memmove(line->text + p - 1 + count, line->text + p - 1, static_cast<size_t>(line->length - (p - 1)));
    memcpy(line->text + p - 1, s, static_cast<size_t>(count));
    line->length += count;
    if (line->kind == LINE_DATA && CapsOn(task))
        UpperWhole(line);
    AfterDataChange(task, line);
    return 0;
}

int LineOvertypeChars(EditTask* task, LineRecord* line, const char* s, int32_t p, int32_t count)
{
    if (!IsModifiable(line->kind)) {
        Refuse(task, kNotModifiable);
        return -1;
    }
    if (count <= 0 || p < 1)
        return 0;
    NoteSpecialTyped(task, line);
    PadFixed(task, line);
    const int32_t type = TaskNumberType(task);
    if (line->kind == LINE_DATA && type != NUMTYPE_NONE && NumberAuto(task) != NUMAUTO_NONE &&
        Prof(task) != nullptr && p >= Prof(task)->numberColStart && p <= Prof(task)->numberColEnd) {
        Refuse(task, "Not allowed to overtype line number field when NUMAUTO is on.");
        return -1;
    }
    const int32_t end = p + count - 1;
    if (end > TaskMaxRecLen(task)) {
        Refuse(task, "Overtype string would exceed maximum record length.");
        return -1;
    }
    if (end > line->length) {
        LinePadToLength(task, line, end);
        if (line->length < end) {
            Refuse(task, "Overtype string would exceed maximum record length.");
            return -1;
        }
    }
    if (line->kind == LINE_DATA)
        Journal(task, line);
    memcpy(line->text + p - 1, s, static_cast<size_t>(count));
    if (CapsOn(task))
        UpperWhole(line);
    AfterDataChange(task, line);
    return 0;
}

void LineDeleteChars(EditTask* task, LineRecord* line, int32_t p, int32_t count)
{
    if (!IsModifiable(line->kind)) {
        Refuse(task, kNotModifiable);
        return;
    }
    if (count <= 0 || p < 1)
        return;
    NoteSpecialTyped(task, line);
    int32_t first = 0, last = 0;
    if (line->kind == LINE_DATA && TypingNumberField(task, p, &first, &last)) {
        if (p < first || p > last) {
            Refuse(task, "Not allowed to delete chars in the line number field, use overtype.");
            return;
        }
        int32_t n = std::min(count, last - p + 1);
        Journal(task, line);
        LinePadToLength(task, line, last);
        if (line->length < last)
            return;
        memmove(line->text + p - 1, line->text + p - 1 + n, static_cast<size_t>(last - (p - 1) - n));
        memset(line->text + last - n, ' ', static_cast<size_t>(n));
        AfterDataChange(task, line);
        return;
    }
    if (p > line->length)
        return;
    Journal(task, line);
    if (p + count - 1 < line->length) {
        memmove(line->text + p - 1, line->text + p - 1 + count, static_cast<size_t>(line->length - (p - 1) - count));
        line->length -= count;
    } else {
        line->length = p - 1;
    }
    AfterDataChange(task, line);
}

int CharIn(EditTask* task, char ch)
{
    const bool is3270 = task->session != nullptr && SessIs3270(task->session);
    if (is3270 && ControlCharIn(task, ch))
        return 0;
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr) {
        Refuse(task, is3270 ? "Cursor must be on a data line." : "CHARIN cursor must be on a line.");
        return -1;
    }
    if (TaskCursorCol(task) <= TaskPrefixWidth(task))
        return PrefixCharIn(task, line, ch);
    if (TaskIsBrowse(task)) {
        Refuse(task, kBrowse);
        return -1;
    }
    if (IsHexKind(line->kind))
        return HexLineCharIn(task, line, ch);
    if (TaskHasSelection(task)) {
        // Typing replaces the selection.
        EditCommandRun(task->session, "DELETE");
        if (TaskCursorCol(task) <= TaskPrefixWidth(task))
            TaskSetCursorCol(task, TaskPrefixWidth(task) + 1);
        line = TaskCursorLine(task);
        if (line == nullptr)
            return -1;
    }
    const int32_t bound = TaskCharInState(task);
    if (bound >= 1 && TaskCursorDataCol(task) > bound)
        return WrapWord(task, line, ch, bound);
    int rc = PutAt(task, line, ch, TaskCursorDataCol(task));
    CountKeystroke(task);
    return rc;
}

int CmdData(EditTask* task, const char* operands)
{
    if (TaskCursorRow(task) < 1 || TaskCursorCol(task) <= TaskPrefixWidth(task)) {
        Refuse(task, "DATA command only valid in data area, command ignored.");
        return -1;
    }
    if (operands == nullptr || *operands == '\0') {
        Refuse(task, "DATA command requires one parameter: P1=data");
        return -1;
    }
    while (*operands == ' ')
        operands++;
    char delimiter = 0;
    if (*operands == '"' || *operands == '\'')
        delimiter = *operands++;
    int rc = 0;
    for (; *operands != '\0' && *operands != delimiter; operands++) {
        rc = CharIn(task, *operands);
        if (rc != 0)
            break;
    }
    return rc;
}

int CmdHexIn(EditTask* task, const char* operands)
{
    return HexPairsIn(task, operands, PutMode::kAsTyped);
}

void EditDeleteChar(EditTask* task)
{
    if (TaskHasSelection(task)) {
        if (TaskIsBrowse(task))
            Refuse(task, kBrowse);
        else
            EditCommandRun(task->session, "DELETE");
        return;
    }
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr) {
        if (task->session != nullptr && SessIs3270(task->session))
            Refuse(task, "Cursor must be on data line for DELETE to work.");
        return;
    }
    const int32_t pw = TaskPrefixWidth(task);
    const int32_t col = TaskCursorCol(task);
    if (col <= pw) {
        LineSetLabel(line, "");
        TaskClearLineRefs(task, line);
        int32_t width = std::min(pw, LINE_PREFIX_FIELD);
        int32_t at = std::max(col, 1) - 1;
        char* field = LinePrefixField(line);
        if (at < width && field != nullptr) {
            memmove(field + at, field + at + 1, static_cast<size_t>(width - at - 1));
            field[width - 1] = ' ';
        }
        LineCommandNotePending(task, line);
    } else {
        if (TaskIsBrowse(task)) {
            Refuse(task, kBrowse);
            return;
        }
        LineDeleteChars(task, line, TaskCursorDataCol(task), 1);
    }
    InvalidateCursorRow(task);
}

void EditDeleteToEnd(EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    if (TaskCursorRow(task) < 1 || line == nullptr) {
        const bool is3270 = task->session != nullptr && SessIs3270(task->session);
        Refuse(task, is3270 ? "Cursor must be on data line for DELEOL to work."
                            : "The cursor must be on a data line to do DELEOL.");
        return;
    }
    const int32_t pw = TaskPrefixWidth(task);
    const int32_t col = TaskCursorCol(task);
    if (col <= pw) {
        LineSetLabel(line, "");
        int32_t width = std::min(pw, LINE_PREFIX_FIELD);
        char* field = LinePrefixField(line);
        for (int32_t i = std::max(col, 1) - 1; field != nullptr && i < width; i++)
            field[i] = ' ';
        const char* shown = LineGetPrefixCmd(line);
        bool blank = true;
        for (int32_t i = 0; i < width; i++)
            blank = blank && shown[i] == ' ';
        if (blank)
            TaskClearLineRefs(task, line);
    } else {
        if (TaskIsBrowse(task)) {
            Refuse(task, kBrowse);
            return;
        }
        int32_t p = TaskCursorDataCol(task);
        if (p <= line->length)
            LineDeleteChars(task, line, p, line->length - p + 1);
    }
    InvalidateCursorRow(task);
}

int CmdDelEol(EditTask* task, const char*)
{
    EditDeleteToEnd(task);
    return 0;
}
