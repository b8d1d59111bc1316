// Line records: the lines of a task, from the top-of-file line to the
// bottom-of-file line, with the special lines (BNDS, COLS, MASK, NOTE, TABS,
// hex lines, the placeholder of excluded lines) among the data lines. Texts
// and colour bytes live in the task's text-buffer slabs; bounds, record
// format and numbering come from the task's file profile.
#pragma once

#include <cstdint>

#include "lists.h"
#include "text_buffers.h"

struct EditTask;

enum LineKind : uint8_t {
    LINE_NONE = 0,
    LINE_TOP = 1,
    LINE_BOTTOM = 2, // also the "*** File Load Aborted ***" line
    LINE_BNDS = 3,
    LINE_COLS = 4,
    LINE_EXCLUDED = 5, // placeholder of a run of excluded lines
    LINE_HEX_HIGH = 6,
    LINE_HEX_LOW = 7,
    LINE_HEX_SEPARATOR = 8,
    LINE_MASK = 9,
    LINE_NOTE = 10,
    LINE_TABS = 11,
    LINE_DATA = 12,
};

constexpr int LINE_PREFIX_FIELD = 9;
constexpr int LINE_LABEL_FIELD = 9;

// The parts of a line that few lines ever use: colour bytes, the selected
// columns, the count of an excluded-lines placeholder, the prefix command and
// the label. A line gets one the first time one of them is set, so the lines
// of a large file read from disk carry none.
struct LineExtra {
    TextBufSlab* attrSlab;
    uint8_t* attrs;          // fg * 16 + bg per column; null when none
    int32_t excludedCount;   // lines a placeholder stands for
    int32_t markStart;       // marked columns of the selection; 0 = none
    int32_t markEnd : 30;
    uint32_t commentHeld : 1; // the line held text when last coloured: commentOpen is its end state
    uint32_t commentOpen : 1; // the colouriser left a comment open at the end of the line
    char prefixCmd[LINE_PREFIX_FIELD + 1]; // blank-padded
    char label[LINE_LABEL_FIELD + 1];      // blank-padded; all blanks = none
};

// A line is kept small: a file of a million lines holds a million of them.
// The capacity of the text is the slot size of its slab; the length fits in
// 17 bits because no buffer is longer than TEXTBUF_MAX_SIZE.
struct LineRecord {
    ListNode links;          // SListNext(line) is the line above, ListNext(line) the line below
    TextBufSlab* textSlab;
    char* text;              // not NUL-terminated; null without a buffer
    LineExtra* extra;        // null until a rare field is set
    int32_t number;          // record number given when read
    uint32_t length : 17;
    uint32_t kind : 4;
    uint32_t insertPending : 1;
    uint32_t journaled : 1;
    uint32_t seqValid : 1;
    uint32_t error : 1;
    uint32_t padded : 1;
    uint32_t wasCols : 1;
    uint32_t wasNote : 1;
    uint32_t visible : 1;
    uint32_t hilite : 1;
    uint32_t changed : 1;
    uint32_t extraPooled : 1; // the extra record is a cell of the task's line pool
};
static_assert(TEXTBUF_MAX_SIZE < (1 << 17), "a line's length field holds the largest buffer");
static_assert(sizeof(LineRecord) == 48, "a line record stays at 48 bytes");
static_assert(sizeof(LineExtra) <= sizeof(LineRecord), "an extra record fits a cell of the line pool");

// Creation and buffers.
LineRecord* LineNew(EditTask* task, const char* text, int32_t length);
void LineFree(EditTask* task, LineRecord* line);
void LineSetText(EditTask* task, LineRecord* line, const char* text, int32_t length);
void LineFreeText(EditTask* task, LineRecord* line);
void LineAttrAlloc(EditTask* task, LineRecord* line);
void LineAttrFree(EditTask* task, LineRecord* line);
// Grows the text buffer (and the attribute buffer) to hold n bytes; false
// when n is above the largest buffer or the heap is exhausted (the line is
// then unchanged).
bool LineReserve(EditTask* task, LineRecord* line, int32_t n);
LineRecord* LineCopy(EditTask* task, const LineRecord* line);

// Field access.
inline int LineGetType(const LineRecord* l) { return l->kind; }
// A placeholder of excluded lines is no record: the record-number field
// holds the count of lines it stands for, so that the many placeholders of
// a large file need no extra record. The count moves with the kind.
void LineKindChange(LineRecord* l, int kind);
inline void LineSetType(LineRecord* l, int kind)
{
    if (l->kind != kind && (kind == LINE_EXCLUDED || l->kind == LINE_EXCLUDED))
        LineKindChange(l, kind);
    else
        l->kind = static_cast<uint8_t>(kind);
}
inline int32_t LineGetLength(const LineRecord* l) { return static_cast<int32_t>(l->length); }
inline void LineSetLength(LineRecord* l, int32_t n) { l->length = static_cast<uint32_t>(n); }
inline int32_t LineGetNumber(const LineRecord* l) { return l->kind == LINE_EXCLUDED ? 0 : l->number; }
inline void LineSetNumber(LineRecord* l, int32_t n)
{
    if (l->kind != LINE_EXCLUDED)
        l->number = n;
}
inline int32_t LineGetExcludedCount(const LineRecord* l)
{
    if (l->kind == LINE_EXCLUDED)
        return l->number;
    return l->extra != nullptr ? l->extra->excludedCount : 0;
}
inline int32_t LineGetCapacity(const LineRecord* l) { return l->text != nullptr ? TextBufCapacity(l->textSlab) : 0; }
inline char* LineGetText(const LineRecord* l) { return l->text; }
inline uint8_t* LineGetAttrs(const LineRecord* l) { return l->extra != nullptr ? l->extra->attrs : nullptr; }
inline TextBufSlab* LineGetAttrSlab(const LineRecord* l) { return l->extra != nullptr ? l->extra->attrSlab : nullptr; }
// Blank-padded fields of LINE_PREFIX_FIELD and LINE_LABEL_FIELD characters;
// a line without them gives blanks.
const char* LineGetPrefixCmd(const LineRecord* l);
const char* LineGetLabel(const LineRecord* l);
// The prefix field to type into; null when the heap cannot supply it.
char* LinePrefixField(LineRecord* l);
inline int32_t LineGetColStart(const LineRecord* l) { return l->extra != nullptr ? l->extra->markStart : 0; }
inline int32_t LineGetColEnd(const LineRecord* l) { return l->extra != nullptr ? l->extra->markEnd : 0; }
// Sets both marked columns at once (0, 0 = none).
void LineSetMarks(LineRecord* line, int32_t start, int32_t end);
void LineSetExcludedCount(LineRecord* line, int32_t count);
// Gives back the rare fields of a line (LineFree does this; a task being
// destroyed does it for the lines whose record is not a cell of its pool).
void LineExtraFree(EditTask* task, LineRecord* line);
inline bool LineIsData(const LineRecord* l) { return l != nullptr && l->kind == LINE_DATA; }
inline LineRecord* LineBelow(const LineRecord* l) { return static_cast<LineRecord*>(ListNext(l)); }
inline LineRecord* LineAbove(const LineRecord* l) { return static_cast<LineRecord*>(SListNext(l)); }

#define RYX_LINE_FLAG(Get, Set, field)                               \
    inline bool Get(const LineRecord* l) { return l->field != 0; }   \
    inline void Set(LineRecord* l, int on) { l->field = on ? 1 : 0; }
RYX_LINE_FLAG(LineIsInsertPending, LineSetInsertPending, insertPending)
RYX_LINE_FLAG(LineIsJournaled, LineSetJournaled, journaled)
RYX_LINE_FLAG(LineIsSeqValid, LineSetSeqValid, seqValid)
RYX_LINE_FLAG(LineIsError, LineSetError, error)
RYX_LINE_FLAG(LineIsPadded, LineSetPadded, padded)
RYX_LINE_FLAG(LineWasCols, LineSetWasCols, wasCols)
RYX_LINE_FLAG(LineWasNote, LineSetWasNote, wasNote)
RYX_LINE_FLAG(LineIsVisible, LineSetVisible, visible)
RYX_LINE_FLAG(LineHasHilite, LineSetHilite, hilite)
RYX_LINE_FLAG(LineIsChanged, LineSetChanged, changed)
#undef RYX_LINE_FLAG

void LineSetColStart(LineRecord* line, int32_t column);
void LineSetColEnd(LineRecord* line, int32_t column);
void LineSetPrefixCmd(LineRecord* line, const char* text);
// Replaces the whole label; an empty text clears it.
void LineSetLabel(LineRecord* line, const char* text);
bool LineHasPrefixCmd(const LineRecord* line);
bool LineHasLabel(const LineRecord* line);
bool LineLabelEquals(const LineRecord* line, const char* name);

// Text operations. Columns are 1-based; bounds come from the task's profile.
void LinePadToLength(EditTask* task, LineRecord* line, int32_t n);
void LineTrimTrailing(EditTask* task, LineRecord* line);
int LineOverlay(EditTask* task, LineRecord* line, const LineRecord* source);
int LineJoin(EditTask* task, LineRecord* line1, LineRecord* line2);
void LineColShiftLeft(EditTask* task, LineRecord* line, int32_t n);
void LineColShiftRight(EditTask* task, LineRecord* line, int32_t n);
void LineDataShiftLeft(EditTask* task, LineRecord* line, int32_t n);
void LineDataShiftRight(EditTask* task, LineRecord* line, int32_t n);
void LineCaseConvert(EditTask* task, LineRecord* line, int mode); // 1 upper, 2 lower
inline void LineToUpper(EditTask* task, LineRecord* line) { LineCaseConvert(task, line, 1); }
inline void LineToLower(EditTask* task, LineRecord* line) { LineCaseConvert(task, line, 2); }
void LineRenumber(EditTask* task, LineRecord* line);
// The number between the numbered lines above and below; its text, in the
// given width, into out (at least 16 bytes). Empty text for widths outside 4..8.
int32_t LineSeqNumberBetween(EditTask* task, LineRecord* above, LineRecord* below, char* out, int32_t offset,
                             int32_t width);
void LineSetExcludedPlaceholder(EditTask* task, LineRecord* line, int32_t width, int32_t count);

// The overlay refusal is shown once per process; tests start each case afresh.
void LineResetProcessStateForTests();
