// Line records: creation, text and attribute buffers, the prefix and label
// fields, and the text operations the line commands build on.
#include "line_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "color_profile.h"
#include "colorize.h"
#include "edit_task.h"
#include "file_profile.h"
#include "memory.h"
#include "undo_journal.h"

namespace {

constexpr int32_t kPlaceholderCapacity = 256;
constexpr int32_t kSeqWidthMin = 4;
constexpr int32_t kSeqWidthMax = 8;

constexpr const char* kOverlayOutOfBounds = "Overlay text is not within current bounds, command ignored.";
constexpr const char* kDataShiftIncomplete = "Data shift incomplete.";

// Refusals of a join, in the order they are checked.
constexpr const char* kJoinPendingCmd = "Second line has pending line command, can't join.";
constexpr const char* kJoinNoTextEither = "First or second line has no text within bounds, can't join.";
constexpr const char* kJoinNoTextFirst = "First line has no text within bounds, can't join.";
constexpr const char* kJoinNoTextSecond = "Second line has no text within bounds, can't join.";
constexpr const char* kJoinBeyondBound = "Joined text would be beyond right bound, can't join.";

// The overlay refusal is shown once per process: a block overlay would
// otherwise raise it for every line of the block.
bool g_overlayBoundsShown = false;

void Journal(EditTask* task, LineRecord* line)
{
    if (UndoJournaling(task))
        UndoLogChange(task, line);
}

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, 1, 2);
}

// Copies text into a blank-padded field of width characters and its NUL.
void SetPaddedField(char* field, int width, const char* text)
{
    int i = 0;
    if (text != nullptr)
        for (; i < width && text[i] != '\0'; i++)
            field[i] = text[i];
    for (; i < width; i++)
        field[i] = ' ';
    field[width] = '\0';
}

// What a prefix or label field shows on a line that has none.
constexpr char kBlankField[] = "         ";
static_assert(sizeof kBlankField == LINE_PREFIX_FIELD + 1 && sizeof kBlankField == LINE_LABEL_FIELD + 1);

bool FieldTextBlank(const char* text)
{
    if (text != nullptr)
        for (; *text != '\0'; text++)
            if (*text != ' ')
                return false;
    return true;
}

// The rare fields of a line, made blank on first use; null when the heap
// refuses (the field is then left as it was).
LineExtra* ExtraOf(LineRecord* line)
{
    if (line->extra != nullptr)
        return line->extra;
    auto* extra = static_cast<LineExtra*>(MemAlloc(sizeof(LineExtra)));
    if (extra == nullptr)
        return nullptr;
    SetPaddedField(extra->prefixCmd, LINE_PREFIX_FIELD, "");
    SetPaddedField(extra->label, LINE_LABEL_FIELD, "");
    line->extra = extra;
    return extra;
}

// The same where the task is known (colour bytes, placeholders, copies): the
// record is a cell of the task's line pool, which FIND ALL and EXCLUDE ALL
// take a hundred thousand times faster than heap blocks.
LineExtra* ExtraOf(EditTask* task, LineRecord* line)
{
    if (line->extra != nullptr)
        return line->extra;
    auto* extra = static_cast<LineExtra*>(PoolCellAlloc(task->linePool));
    if (extra == nullptr)
        return ExtraOf(line);
    memset(extra, 0, sizeof *extra);
    SetPaddedField(extra->prefixCmd, LINE_PREFIX_FIELD, "");
    SetPaddedField(extra->label, LINE_LABEL_FIELD, "");
    line->extra = extra;
    line->extraPooled = 1;
    return extra;
}

// A NUL left in a field (a zeroed record) shows as a blank, so it counts as one.
bool IsBlankOrNul(char c)
{
    return c == ' ' || c == '\0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the width characters at offset (0-based) are all digits.
bool HasDigitsAt(const LineRecord* line, int32_t offset, int32_t width)
{
    if (line->text == nullptr || offset < 0 || width < 1 || line->length - offset < width)
        return false;
    for (int32_t i = 0; i < width; i++)
        if (!IsDigit(line->text[offset + i]))
            return false;
    return true;
}

// The number held in the number columns: its leading digits there.
int32_t ReadNumberAt(const LineRecord* line, int32_t offset, int32_t width)
{
    int32_t value = 0;
    if (line->text == nullptr || offset < 0)
        return 0;
    int32_t end = std::min(offset + width, LineGetLength(line));
    for (int32_t i = offset; i < end && IsDigit(line->text[i]); i++)
        value = value * 10 + (line->text[i] - '0');
    return value;
}

LineRecord* DataLineAbove(LineRecord* line)
{
    for (LineRecord* l = LineAbove(line); l != nullptr; l = LineAbove(l))
        if (LineIsData(l))
            return l;
    return nullptr;
}

LineRecord* DataLineBelow(LineRecord* line)
{
    for (LineRecord* l = LineBelow(line); l != nullptr; l = LineBelow(l))
        if (LineIsData(l))
            return l;
    return nullptr;
}

// 0-based index of the last non-blank in [from, to), or -1.
int32_t LastNonBlank(const char* text, int32_t from, int32_t to)
{
    for (int32_t i = to - 1; i >= from; i--)
        if (text[i] != ' ')
            return i;
    return -1;
}

// 0-based index of the first non-blank in [from, to), or -1.
int32_t FirstNonBlank(const char* text, int32_t from, int32_t to)
{
    for (int32_t i = from; i < to; i++)
        if (text[i] != ' ')
            return i;
    return -1;
}

// 0-based start of the first run of two or more blanks in [from, to), or -1.
// A single blank is passed over together with the character after it.
int32_t FindGap(const char* text, int32_t from, int32_t to)
{
    int32_t i = from;
    while (i < to) {
        if (text[i] != ' ') {
            i++;
            continue;
        }
        if (i + 1 < to && text[i + 1] == ' ')
            return i;
        i += 2;
    }
    return -1;
}

// 0-based index of the first non-blank behind the blank run starting at i.
int32_t SkipBlanks(const char* text, int32_t i, int32_t to)
{
    while (i < to && text[i] == ' ')
        i++;
    return i;
}

// One pass of a left data shift over [left, right); returns the steps made.
int32_t DataShiftLeftPass(char* text, int32_t left, int32_t right, int32_t shifts)
{
    int32_t gap1 = FindGap(text, left, right);
    if (gap1 < 0)
        return 0;
    int32_t gap2 = FindGap(text, SkipBlanks(text, gap1, right), right);
    if (gap2 < 0)
        return 0;
    int32_t steps = 0;
    while (steps < shifts && text[gap1] == ' ' && text[gap1 + 1] == ' ') {
        memmove(text + gap1, text + gap1 + 1, static_cast<size_t>(gap2 - gap1 - 1));
        text[gap2 - 1] = ' ';
        steps++;
    }
    return steps;
}

// One pass of a right data shift over [left, right); returns the steps made.
// The run of characters at the left bound before the first blank stays.
int32_t DataShiftRightPass(char* text, int32_t left, int32_t right, int32_t shifts)
{
    int32_t blank = -1;
    for (int32_t i = left; i < right; i++) {
        if (text[i] == ' ') {
            blank = i;
            break;
        }
    }
    if (blank < 0)
        return 0;
    int32_t start = FirstNonBlank(text, blank, right);
    if (start < 0)
        return 0;
    int32_t gap = FindGap(text, start, right);
    if (gap < 0)
        return 0;
    int32_t steps = 0;
    // The gap gives up its first blank with every step, so it moves right.
    while (steps < shifts && gap + 1 < right && text[gap] == ' ' && text[gap + 1] == ' ') {
        memmove(text + start + 1, text + start, static_cast<size_t>(gap - start));
        text[start] = ' ';
        start++;
        gap++;
        steps++;
    }
    return steps;
}

// The shared frame of both data shifts: passes until the shifts are used up
// or a pass finds nothing to move; an incomplete shift marks the line and is
// reported once per Enter.
void DataShift(EditTask* task, LineRecord* line, int32_t n, bool toLeft)
{
    if (task == nullptr || line == nullptr || n < 1)
        return;
    int32_t left = TaskLeftBound(task);
    int32_t right = TaskRightBound(task);
    if (line->text == nullptr || line->length < left || right < left)
        return; // nothing to shift: complete
    Journal(task, line);
    bool padded = line->length < right;
    LinePadToLength(task, line, right);
    int32_t end = std::min(right, LineGetLength(line));
    int32_t remaining = n;
    while (remaining > 0) {
        int32_t steps = toLeft ? DataShiftLeftPass(line->text, left - 1, end, remaining)
                               : DataShiftRightPass(line->text, left - 1, end, remaining);
        if (steps == 0)
            break;
        remaining -= steps;
    }
    if (padded)
        LineTrimTrailing(task, line);
    LineColorize(task, line);
    if (remaining == 0)
        return;
    LineSetError(line, 1);
    if (TaskDataShifted(task) == 0) {
        TaskSetDataShifted(task, 1);
        Refuse(task, kDataShiftIncomplete);
    }
}

// Pads a line to n and blanks its columns left..right (1-based, clamped to
// the length). Used for a joined line2 that stays.
void BlankBounds(EditTask* task, LineRecord* line, int32_t padTo, int32_t left, int32_t right)
{
    LinePadToLength(task, line, padTo);
    int32_t end = std::min(right, LineGetLength(line));
    if (line->text != nullptr && end >= left)
        memset(line->text + left - 1, ' ', static_cast<size_t>(end - left + 1));
    LineTrimTrailing(task, line);
    LineColorize(task, line);
}

char ConvertCase(char c, int mode)
{
    if (mode == 1 && c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (mode == 2 && c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// " N lines excluded " into out (room for 48), " 1 line excluded " for one;
// its length. Written by hand: EXCLUDE ALL may make a hundred thousand of
// these at once.
int PlaceholderText(char* out, int32_t count)
{
    char digits[16];
    int n = 0;
    int64_t value = count;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    int t = 0;
    out[t++] = ' ';
    if (negative)
        out[t++] = '-';
    while (n > 0)
        out[t++] = digits[--n];
    static constexpr char kTail[] = " lines excluded ";
    static constexpr char kTailOne[] = " line excluded ";
    if (count == 1) {
        memcpy(out + t, kTailOne, sizeof kTailOne - 1);
        return t + static_cast<int>(sizeof kTailOne - 1);
    }
    memcpy(out + t, kTail, sizeof kTail - 1);
    return t + static_cast<int>(sizeof kTail - 1);
}

// The placeholder text of t bytes centred in dashes over length bytes
// (length is t where fewer than two dashes would fit).
void PlaceholderFill(char* out, const char* text, int t, int32_t length)
{
    if (length == t) {
        memcpy(out, text, static_cast<size_t>(t));
        return;
    }
    int32_t dashes = (length - t) / 2;
    memset(out, '-', static_cast<size_t>(dashes));
    memcpy(out + dashes, text, static_cast<size_t>(t));
    memset(out + dashes + t, '-', static_cast<size_t>(length - t - dashes));
}

} // namespace

void LineResetProcessStateForTests()
{
    g_overlayBoundsShown = false;
}

// ---------------------------------------------------------------------------
// Creation and buffers

LineRecord* LineNew(EditTask* task, const char* text, int32_t length)
{
    if (task == nullptr)
        return nullptr;
    auto* line = static_cast<LineRecord*>(PoolCellAlloc(task->linePool));
    if (line == nullptr)
        return nullptr;
    memset(line, 0, sizeof *line);
    line->visible = 1;
    if (length > 0) {
        LineSetText(task, line, text, length);
        // A text that no buffer can hold gives no line rather than a cut one.
        if (line->text == nullptr) {
            PoolCellFree(task->linePool, line);
            return nullptr;
        }
    }
    return line;
}

void LineFree(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    LineAttrFree(task, line);
    LineFreeText(task, line);
    LineExtraFree(task, line);
    PoolCellFree(task->linePool, line);
}

void LineSetText(EditTask* task, LineRecord* line, const char* text, int32_t length)
{
    if (task == nullptr || line == nullptr)
        return;
    // A line is given a text only once; a buffer still there is given back
    // first instead of being lost.
    if (line->text != nullptr)
        LineFreeText(task, line);
    if (length < 0)
        length = 0;
    TextBufSlab* slab = nullptr;
    char* buffer = nullptr;
    if (TextBufAlloc(task, std::max(length, 1), &slab, &buffer) == nullptr)
        return;
    line->textSlab = slab;
    line->text = buffer;
    if (text != nullptr) {
        memcpy(buffer, text, static_cast<size_t>(length));
        LineSetLength(line, length);
    } else {
        line->length = 0;
    }
}

void LineFreeText(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    // Attributes have the text's capacity; without the text they must go too.
    LineAttrFree(task, line);
    if (line->text != nullptr)
        TextBufFree(task, line->textSlab, line->text);
    line->text = nullptr;
    line->textSlab = nullptr;
    line->length = 0;
}

void LineAttrAlloc(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr || line->text == nullptr || LineGetCapacity(line) < 1)
        return;
    const int32_t capacity = LineGetCapacity(line);
    if (LineGetAttrs(line) != nullptr) {
        if (TextBufCapacity(LineGetAttrSlab(line)) == capacity)
            return;
        LineAttrFree(task, line);
    }
    LineExtra* extra = ExtraOf(task, line);
    if (extra == nullptr)
        return;
    TextBufSlab* slab = nullptr;
    char* buffer = nullptr;
    if (TextBufAlloc(task, capacity, &slab, &buffer) == nullptr)
        return;
    memset(buffer, 0, static_cast<size_t>(TextBufCapacity(slab)));
    extra->attrSlab = slab;
    extra->attrs = reinterpret_cast<uint8_t*>(buffer);
}

void LineAttrFree(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr || line->extra == nullptr)
        return;
    LineExtra* extra = line->extra;
    if (extra->attrs != nullptr)
        TextBufFree(task, extra->attrSlab, reinterpret_cast<char*>(extra->attrs));
    extra->attrs = nullptr;
    extra->attrSlab = nullptr;
}

bool LineReserve(EditTask* task, LineRecord* line, int32_t n)
{
    if (task == nullptr || line == nullptr)
        return false;
    if (n <= LineGetCapacity(line))
        return true;
    if (n > TEXTBUF_MAX_SIZE)
        return false;
    int32_t size = MemRoundUp8(n);
    // Both new buffers are taken before anything is given back, so a refusal
    // leaves the line as it was; the old bytes are copied straight across.
    TextBufSlab* textSlab = nullptr;
    char* text = nullptr;
    if (TextBufAlloc(task, size, &textSlab, &text) == nullptr)
        return false;
    TextBufSlab* attrSlab = nullptr;
    char* attrs = nullptr;
    if (LineGetAttrs(line) != nullptr && TextBufAlloc(task, size, &attrSlab, &attrs) == nullptr) {
        TextBufFree(task, textSlab, text);
        return false;
    }
    int32_t newCapacity = TextBufCapacity(textSlab);
    // A shared text has no capacity of its own: its length is what it holds.
    const int32_t held = line->textSlab == TextBufSharedSlab() ? LineGetLength(line)
                                                               : std::min(LineGetLength(line), LineGetCapacity(line));
    if (line->text != nullptr)
        memcpy(text, line->text, static_cast<size_t>(held));
    if (attrs != nullptr) {
        LineExtra* extra = line->extra;
        int32_t kept = std::min(TextBufCapacity(extra->attrSlab), newCapacity);
        memcpy(attrs, extra->attrs, static_cast<size_t>(kept));
        memset(attrs + kept, 0, static_cast<size_t>(newCapacity - kept));
        TextBufFree(task, extra->attrSlab, reinterpret_cast<char*>(extra->attrs));
        extra->attrSlab = attrSlab;
        extra->attrs = reinterpret_cast<uint8_t*>(attrs);
    }
    if (line->text != nullptr)
        TextBufFree(task, line->textSlab, line->text);
    line->textSlab = textSlab;
    line->text = text;
    return true;
}

LineRecord* LineCopy(EditTask* task, const LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return nullptr;
    LineRecord* copy = LineNew(task, nullptr, 0);
    if (copy == nullptr)
        return nullptr;
    if (line->text != nullptr) {
        LineSetText(task, copy, line->text, LineGetLength(line));
        if (copy->text == nullptr) {
            LineFree(task, copy);
            return nullptr;
        }
    }
    if (LineGetAttrs(line) != nullptr) {
        LineAttrAlloc(task, copy);
        if (LineGetAttrs(copy) != nullptr)
            memcpy(LineGetAttrs(copy), LineGetAttrs(line),
                   static_cast<size_t>(
                       std::min(TextBufCapacity(LineGetAttrSlab(copy)), TextBufCapacity(LineGetAttrSlab(line)))));
    }
    copy->kind = line->kind;
    if (line->kind == LINE_EXCLUDED) {
        copy->number = line->number; // the count
    } else if (LineGetExcludedCount(line) != 0) {
        LineExtra* extra = ExtraOf(task, copy);
        if (extra == nullptr) {
            LineFree(task, copy);
            return nullptr;
        }
        extra->excludedCount = LineGetExcludedCount(line);
    }
    copy->hilite = line->hilite;
    return copy;
}

void LineExtraFree(EditTask* task, LineRecord* line)
{
    if (line == nullptr || line->extra == nullptr)
        return;
    if (!line->extraPooled)
        MemFree(line->extra);
    else if (task != nullptr)
        PoolCellFree(task->linePool, line->extra);
    line->extra = nullptr;
    line->extraPooled = 0;
}

// ---------------------------------------------------------------------------
// Fields with rules

void LineSetMarks(LineRecord* line, int32_t start, int32_t end)
{
    if (line == nullptr)
        return;
    if (start == 0 && end == 0 && line->extra == nullptr)
        return; // nothing marked, nothing to make
    LineExtra* extra = ExtraOf(line);
    if (extra == nullptr)
        return;
    extra->markStart = start;
    extra->markEnd = end;
}

void LineSetExcludedCount(LineRecord* line, int32_t count)
{
    if (line != nullptr && line->kind == LINE_EXCLUDED) {
        line->number = count;
        return;
    }
    if (line == nullptr || (count == 0 && line->extra == nullptr))
        return;
    if (LineExtra* extra = ExtraOf(line))
        extra->excludedCount = count;
}

void LineKindChange(LineRecord* l, int kind)
{
    const int32_t count = LineGetExcludedCount(l);
    const bool wasPlaceholder = l->kind == LINE_EXCLUDED;
    l->kind = static_cast<uint8_t>(kind);
    if (kind == LINE_EXCLUDED) {
        l->number = count; // the record number goes: a placeholder has none
        if (l->extra != nullptr)
            l->extra->excludedCount = 0;
    } else if (wasPlaceholder) {
        l->number = 0;
        LineSetExcludedCount(l, count);
    }
}

void LineSetColStart(LineRecord* line, int32_t column)
{
    LineSetMarks(line, column, 0);
}

void LineSetColEnd(LineRecord* line, int32_t column)
{
    if (line == nullptr)
        return;
    const int32_t start = LineGetColStart(line);
    if (start != 0 && column >= start) {
        LineSetMarks(line, start, column);
        return;
    }
    LineSetMarks(line, 0, 0);
}

const char* LineGetPrefixCmd(const LineRecord* line)
{
    return line != nullptr && line->extra != nullptr ? line->extra->prefixCmd : kBlankField;
}

const char* LineGetLabel(const LineRecord* line)
{
    return line != nullptr && line->extra != nullptr ? line->extra->label : kBlankField;
}

char* LinePrefixField(LineRecord* line)
{
    LineExtra* extra = line != nullptr ? ExtraOf(line) : nullptr;
    return extra != nullptr ? extra->prefixCmd : nullptr;
}

void LineSetPrefixCmd(LineRecord* line, const char* text)
{
    if (line == nullptr || (line->extra == nullptr && FieldTextBlank(text)))
        return;
    LineExtra* extra = ExtraOf(line);
    if (extra != nullptr)
        SetPaddedField(extra->prefixCmd, LINE_PREFIX_FIELD, text);
}

void LineSetLabel(LineRecord* line, const char* text)
{
    if (line == nullptr || (line->extra == nullptr && FieldTextBlank(text)))
        return;
    LineExtra* extra = ExtraOf(line);
    // The whole field is rewritten: a shorter label must not keep the tail
    // of a longer one ('.LONG' relabelled '.X' is '.X', not '.XONG').
    if (extra != nullptr)
        SetPaddedField(extra->label, LINE_LABEL_FIELD, text);
}

bool LineHasPrefixCmd(const LineRecord* line)
{
    if (line == nullptr)
        return false;
    const char* field = LineGetPrefixCmd(line);
    for (int i = 0; i < LINE_PREFIX_FIELD; i++)
        if (!IsBlankOrNul(field[i]))
            return true;
    return false;
}

bool LineHasLabel(const LineRecord* line)
{
    return line != nullptr && !IsBlankOrNul(LineGetLabel(line)[0]);
}

bool LineLabelEquals(const LineRecord* line, const char* name)
{
    if (line == nullptr || name == nullptr)
        return false;
    const char* label = LineGetLabel(line);
    if (label[0] == '\0')
        return false;
    size_t n = strnlen(name, LINE_LABEL_FIELD + 1);
    if (n == 0 || n > LINE_LABEL_FIELD)
        return false;
    if (memcmp(label, name, n) != 0)
        return false;
    return IsBlankOrNul(label[n]);
}

// ---------------------------------------------------------------------------
// Text operations

void LinePadToLength(EditTask* task, LineRecord* line, int32_t n)
{
    if (task == nullptr || line == nullptr || line->length >= n)
        return;
    if (LineGetCapacity(line) < n && !LineReserve(task, line, n))
        return;
    TaskSetPaddedFlag(task, 1);
    LineSetPadded(line, 1);
    memset(line->text + line->length, ' ', static_cast<size_t>(n - line->length));
    line->length = n;
}

void LineTrimTrailing(EditTask* task, LineRecord* line)
{
    if (task == nullptr || !LineIsData(line) || TaskRecfm(task) != RECFM_VARIABLE)
        return;
    LineSetPadded(line, 0);
    if (line->text == nullptr)
        return;
    while (line->length > 0 && line->text[line->length - 1] == ' ')
        line->length--;
}

int LineOverlay(EditTask* task, LineRecord* line, const LineRecord* source)
{
    if (task == nullptr || line == nullptr || source == nullptr)
        return -1;
    Journal(task, line);
    if (line->length < source->length)
        LinePadToLength(task, line, source->length);
    int32_t left = TaskLeftBound(task);
    if (left > source->length || source->text == nullptr) {
        if (!g_overlayBoundsShown) {
            g_overlayBoundsShown = true;
            Refuse(task, kOverlayOutOfBounds);
        }
        return -1;
    }
    int result = 0;
    int32_t end = std::min({TaskRightBound(task), LineGetLength(source), LineGetLength(line)});
    for (int32_t i = left - 1; i < end; i++) {
        char s = source->text[i];
        char& t = line->text[i];
        if (s == ' ' || s == t)
            continue;
        if (t == ' ')
            t = s;
        else
            result = -1;
    }
    LineColorize(task, line);
    return result;
}

int LineJoin(EditTask* task, LineRecord* line1, LineRecord* line2)
{
    if (task == nullptr || line1 == nullptr || line2 == nullptr || line1 == line2)
        return 0;
    int32_t left = TaskLeftBound(task);
    int32_t right = TaskRightBound(task);
    if (LineHasPrefixCmd(line2)) {
        Refuse(task, kJoinPendingCmd);
        return 0;
    }
    if (line1->text == nullptr || line2->text == nullptr || line1->length < left || line2->length < left) {
        Refuse(task, kJoinNoTextEither);
        return 0;
    }
    int32_t end1 = LastNonBlank(line1->text, left - 1, std::min(right, LineGetLength(line1)));
    if (end1 < 0) {
        Refuse(task, kJoinNoTextFirst);
        return 0;
    }
    int32_t to2 = std::min(right, LineGetLength(line2));
    int32_t start2 = FirstNonBlank(line2->text, left - 1, to2);
    if (start2 < 0) {
        Refuse(task, kJoinNoTextSecond);
        return 0;
    }
    int32_t part1 = end1 - (left - 1) + 1;
    int32_t part2 = LastNonBlank(line2->text, start2, to2) - start2 + 1;
    if (left + part1 + part2 > right) {
        Refuse(task, kJoinBeyondBound);
        return 0;
    }

    // The joined text ends at column left + part1 + part2 (within the right
    // bound); line1 is padded at least that far even when the maximum record
    // length says less, so the copy stays inside its buffer.
    int32_t need = std::max(TaskMaxRecLen(task), left + part1 + part2);
    if (!LineReserve(task, line1, need))
        return 0;
    Journal(task, line1);
    LinePadToLength(task, line1, need);
    // Columns before the left bound and line1's part stay where they are;
    // behind them come one blank, line2's part and blanks up to the right
    // bound. Columns beyond the right bound are kept.
    char* out = line1->text + (left - 1) + part1;
    *out++ = ' ';
    memcpy(out, line2->text + start2, static_cast<size_t>(part2));
    out += part2;
    char* boundEnd = line1->text + std::min(right, LineGetLength(line1));
    if (out < boundEnd)
        memset(out, ' ', static_cast<size_t>(boundEnd - out));
    LineTrimTrailing(task, line1);
    LineColorize(task, line1);

    bool numberedFromColumn1 = TaskNumberType(task) != NUMTYPE_NONE && task->profile != nullptr &&
                               task->profile->numberColStart == 1;
    if ((left == 1 && line2->length <= right) || (left != 1 && numberedFromColumn1)) {
        TaskDeleteLine(task, line2, 1, 1, 0);
        return 1;
    }
    Journal(task, line2);
    BlankBounds(task, line2, TaskMaxRecLen(task), left, right);
    return 1;
}

void LineColShiftLeft(EditTask* task, LineRecord* line, int32_t n)
{
    if (task == nullptr || line == nullptr || line->text == nullptr || n < 1)
        return;
    int32_t left = TaskLeftBound(task);
    int32_t end = std::min(TaskRightBound(task), LineGetLength(line));
    if (line->length == 0 || line->length < left || end < left)
        return;
    Journal(task, line);
    int32_t width = end - left + 1;
    int32_t k = std::min(n, width);
    char* area = line->text + left - 1;
    memmove(area, area + k, static_cast<size_t>(width - k));
    memset(area + width - k, ' ', static_cast<size_t>(k));
    LineTrimTrailing(task, line);
    LineColorize(task, line);
}

void LineColShiftRight(EditTask* task, LineRecord* line, int32_t n)
{
    if (task == nullptr || line == nullptr || line->text == nullptr || n < 1)
        return;
    int32_t left = TaskLeftBound(task);
    int32_t right = TaskRightBound(task);
    if (line->length == 0 || line->length < left || right < left)
        return;
    Journal(task, line);
    LinePadToLength(task, line, right);
    int32_t end = std::min(right, LineGetLength(line));
    int32_t width = end - left + 1;
    int32_t k = std::min(n, width);
    char* area = line->text + left - 1;
    memmove(area + k, area, static_cast<size_t>(width - k));
    memset(area, ' ', static_cast<size_t>(k));
    LineTrimTrailing(task, line);
    LineColorize(task, line);
}

void LineDataShiftLeft(EditTask* task, LineRecord* line, int32_t n)
{
    DataShift(task, line, n, true);
}

void LineDataShiftRight(EditTask* task, LineRecord* line, int32_t n)
{
    DataShift(task, line, n, false);
}

void LineCaseConvert(EditTask* task, LineRecord* line, int mode)
{
    if (task == nullptr || line == nullptr || line->text == nullptr || line->length == 0)
        return;
    if (mode != 1 && mode != 2)
        return;
    Journal(task, line);
    int32_t left = TaskLeftBound(task);
    if (left > line->length)
        return;
    int32_t end = std::min(TaskRightBound(task), LineGetLength(line));
    for (int32_t i = left - 1; i < end; i++)
        line->text[i] = ConvertCase(line->text[i], mode);
    LineColorize(task, line);
}

void LineRenumber(EditTask* task, LineRecord* line)
{
    if (task == nullptr || task->profile == nullptr || TaskNumberType(task) == NUMTYPE_NONE)
        return;
    const FileProfile* prof = task->profile;
    int32_t offset = prof->numberColStart - 1;
    int32_t width = prof->numberColEnd - prof->numberColStart + 1;
    // Iterative ripple: each renumbered line may push the one below.
    while (LineIsData(line)) {
        char digits[16];
        LineRecord* below = DataLineBelow(line);
        int32_t number = LineSeqNumberBetween(task, DataLineAbove(line), below, digits, offset, width);
        if (digits[0] == '\0')
            return;
        LinePadToLength(task, line, offset + width);
        if (line->text == nullptr || line->length < offset + width)
            return;
        // A number wider than the columns keeps only its first characters.
        int32_t copied = std::min(width, static_cast<int32_t>(strnlen(digits, sizeof digits)));
        memcpy(line->text + offset, digits, static_cast<size_t>(copied));
        LineSetSeqValid(line, 1);
        if (prof->colorProfile != nullptr)
            LineColorize(task, line);
        if (below == nullptr)
            return;
        if (HasDigitsAt(below, offset, width) && ReadNumberAt(below, offset, width) > number)
            return;
        line = below;
    }
}

int32_t LineSeqNumberBetween(EditTask* task, LineRecord* above, LineRecord* below, char* out, int32_t offset,
                             int32_t width)
{
    if (out != nullptr)
        out[0] = '\0';
    // Only widths of 4 to 8 digits are kept; others give no number at all.
    if (task == nullptr || task->profile == nullptr || out == nullptr || offset < 0 || width < kSeqWidthMin ||
        width > kSeqWidthMax)
        return 0;
    const FileProfile* prof = task->profile;

    bool haveAbove = false;
    if (above != nullptr && (LineIsSeqValid(above) || HasDigitsAt(above, offset, width))) {
        LineSetSeqValid(above, 1);
        haveAbove = true;
    }
    // The number below comes from the first data line that holds one; other
    // kinds (hex lines of digits among them) are passed over.
    LineRecord* numberedBelow = nullptr;
    for (LineRecord* l = below; l != nullptr; l = LineBelow(l)) {
        if (!LineIsData(l))
            continue;
        if (LineIsSeqValid(l) || HasDigitsAt(l, offset, width)) {
            LineSetSeqValid(l, 1);
            numberedBelow = l;
            break;
        }
    }

    int32_t number = prof->numberStart;
    if (haveAbove) {
        int32_t a = ReadNumberAt(above, offset, width);
        int32_t b = numberedBelow != nullptr ? ReadNumberAt(numberedBelow, offset, width) : 0;
        int32_t gap = b - a;
        if (numberedBelow == nullptr || gap < 1)
            number = a + prof->numberIncrement;
        else if (gap > 100)
            number = a + 100;
        else if (gap > 10)
            number = a + 10;
        else if (gap > 1)
            number = a + 1;
        else
            number = b;
    }
    snprintf(out, 16, "%0*d", static_cast<int>(width), static_cast<int>(number));
    return number;
}

void LineSetExcludedPlaceholder(EditTask* task, LineRecord* line, int32_t width, int32_t count)
{
    if (task == nullptr || line == nullptr)
        return;
    if (line->kind == LINE_EXCLUDED) {
        line->number = count;
    } else {
        LineExtra* extra = ExtraOf(task, line);
        if (extra == nullptr)
            return;
        extra->excludedCount = count;
    }
    char text[48];
    int t = PlaceholderText(text, count);
    int32_t w = std::min(width, kPlaceholderCapacity);
    const int32_t length = w - t < 2 ? t : w;
    // A file of a million lines may have a hundred thousand placeholders,
    // mostly for runs of a few lengths: placeholders of one count and width
    // share one read-only text. Past the task's share of those, or where the
    // heap refuses one, a placeholder gets a buffer of its own that holds
    // what is shown and no more.
    bool fresh = false;
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(count)) << 32) | static_cast<uint32_t>(length);
    char* out = TextBufShared(task, key, length, &fresh);
    if (out != nullptr) {
        if (fresh)
            PlaceholderFill(out, text, t, length);
        LineFreeText(task, line);
        line->textSlab = TextBufSharedSlab();
        line->text = out;
        line->length = length;
        return;
    }
    if (!LineReserve(task, line, length) || line->text == nullptr)
        return;
    PlaceholderFill(line->text, text, t, length);
    line->length = length;
}
