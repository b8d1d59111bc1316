// The line colouriser: column fields, or a walk over words, literals and
// comments whose state carries from one line to the next through the task.
#include "colorize.h"

#include <cstring>

#include "color_profile.h"
#include "edit_task.h"
#include "file_profile.h"
#include "line_record.h"
#include "session.h"

namespace {

constexpr int PAIR_EDIT = 0;
constexpr int PAIR_BROWSE = 1;

int32_t ClampIndex(int32_t value)
{
    if (value < 0)
        return 0;
    return value > COLOR_INDEX_MAX ? COLOR_INDEX_MAX : value;
}

uint8_t Attr(int32_t fg, int32_t bg)
{
    return static_cast<uint8_t>(ClampIndex(fg) * 16 + ClampIndex(bg));
}

char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What one colouring pass works on.
struct Walk {
    EditTask* task;
    LineRecord* line;
    const ColorProfile* profile;
    const char* text;
    uint8_t* attrs;
    int32_t n;
    uint8_t plain;
};

void Fill(uint8_t* attrs, int32_t from, int32_t to, uint8_t value)
{
    if (to > from)
        memset(attrs + from, value, static_cast<size_t>(to - from));
}

// A string length as the record can hold it, whatever a hand-made profile says.
int32_t Len(int32_t length)
{
    if (length < 0)
        return 0;
    return length > COLOR_STRING_MAX ? COLOR_STRING_MAX : length;
}

bool StringAt(const Walk& w, int32_t i, const char* string, int32_t length)
{
    length = Len(length);
    return length > 0 && i + length <= w.n && memcmp(w.text + i, string, static_cast<size_t>(length)) == 0;
}

bool ColToEndAt(const Walk& w, int32_t i)
{
    return i + 1 == w.profile->colToEndColumn && StringAt(w, i, w.profile->colToEnd, w.profile->colToEndLength);
}

bool ToEndAt(const Walk& w, int32_t i)
{
    return StringAt(w, i, w.profile->toEnd, w.profile->toEndLength);
}

bool CommentBeginAt(const Walk& w, int32_t i)
{
    return StringAt(w, i, w.profile->commentBegin, w.profile->commentBeginLength);
}

bool IsDelimiter(const ColorProfile* p, char c)
{
    return c != '\0' && memchr(p->delimiters, c, strnlen(p->delimiters, sizeof p->delimiters)) != nullptr;
}

bool LiteralsOn(const ColorProfile* p)
{
    return p->literalFg != p->literalBg;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The first set with a word of just this character, or -1. Letters count only
// when the profile has no single-letter word.
int OneCharSet(const ColorProfile* p, char c)
{
    if (IsLetter(c) && p->singleLetter)
        return -1;
    for (int s = 0; s < COLOR_SETS_MAX; s++) {
        auto* first = static_cast<const ColorWord*>(SListNext(&p->sets[s].chains[static_cast<unsigned char>(c)]));
        if (first != nullptr && first->length == 1)
            return s;
    }
    return -1;
}

// The set holding the word, or -1; each chain is ordered by length.
int WordSet(const ColorProfile* p, const char* word, int32_t length)
{
    if (length < 1 || length > COLOR_WORD_MAX)
        return -1;
    for (int s = 0; s < COLOR_SETS_MAX; s++) {
        const ListHead* chain = &p->sets[s].chains[static_cast<unsigned char>(word[0])];
        for (auto* w = static_cast<const ColorWord*>(SListNext(chain)); w != nullptr;
             w = static_cast<const ColorWord*>(ListNext(w))) {
            if (w->length > length)
                break;
            if (w->length == length && memcmp(w->word, word, static_cast<size_t>(length)) == 0)
                return s;
        }
    }
    return -1;
}

bool EndsWord(const Walk& w, int32_t i)
{
    char c = w.text[i];
    return c == ' ' || IsDelimiter(w.profile, c) || (IsQuote(c) && LiteralsOn(w.profile)) || CommentBeginAt(w, i) ||
           ToEndAt(w, i) || ColToEndAt(w, i) || OneCharSet(w.profile, c) >= 0;
}

// Colours comment text from i until the end string has been coloured (the
// comment ends) or the examined text ends; returns the next column.
int32_t InComment(Walk& w, int32_t i)
{
    EditTask* task = w.task;
    uint8_t colour = Attr(task->commentFg, task->commentBg);
    const ColorProfile* p = w.profile;
    while (i < w.n) {
        if (StringAt(w, i, p->commentEnd, p->commentEndLength)) {
            Fill(w.attrs, i, i + Len(p->commentEndLength), colour);
            task->inComment = 0;
            task->commentStartLine = nullptr;
            return i + Len(p->commentEndLength);
        }
        w.attrs[i++] = colour;
    }
    // Without an end string a comment cannot outlive its line.
    if (Len(p->commentEndLength) == 0) {
        task->inComment = 0;
        task->commentStartLine = nullptr;
    }
    return i;
}

// One step of the walk outside a comment; returns the next column.
int32_t Step(Walk& w, int32_t i)
{
    const ColorProfile* p = w.profile;
    char c = w.text[i];
    // The strings are looked for before a blank or delimiter is passed over,
    // so a string that begins with a delimiter character still counts.
    if (ColToEndAt(w, i)) {
        Fill(w.attrs, i, w.n, Attr(p->colToEndFg, p->colToEndBg));
        return w.n;
    }
    if (ToEndAt(w, i)) {
        Fill(w.attrs, i, w.n, Attr(p->toEndFg, p->toEndBg));
        return w.n;
    }
    if (CommentBeginAt(w, i)) {
        w.task->inComment = 1;
        w.task->commentStartLine = w.line;
        w.task->commentFg = p->commentFg;
        w.task->commentBg = p->commentBg;
        Fill(w.attrs, i, i + Len(p->commentBeginLength), Attr(p->commentFg, p->commentBg));
        return i + Len(p->commentBeginLength);
    }
    if (c == ' ' || IsDelimiter(p, c)) {
        w.attrs[i] = w.plain;
        return i + 1;
    }
    if (IsQuote(c) && LiteralsOn(p)) {
        const void* close = memchr(w.text + i + 1, c, static_cast<size_t>(w.n - i - 1));
        int32_t end = close != nullptr ? static_cast<int32_t>(static_cast<const char*>(close) - w.text) + 1 : w.n;
        Fill(w.attrs, i, end, Attr(p->literalFg, p->literalBg));
        return end;
    }
    int set = OneCharSet(p, c);
    if (set >= 0) {
        w.attrs[i] = Attr(p->sets[set].fg, p->sets[set].bg);
        return i + 1;
    }
    int32_t end = i + 1;
    while (end < w.n && !EndsWord(w, end))
        end++;
    set = WordSet(p, w.text + i, end - i);
    Fill(w.attrs, i, end, set >= 0 ? Attr(p->sets[set].fg, p->sets[set].bg) : w.plain);
    return end;
}

void ColorFields(const ColorProfile* p, uint8_t* attrs, int32_t capacity)
{
    int count = p->fieldCount < COLOR_FIELDS_MAX ? p->fieldCount : COLOR_FIELDS_MAX;
    for (int f = 0; f < count; f++) {
        const ColorField& field = p->fields[f];
        // A field that is not a range from column 1 up is passed over.
        if (field.from < 1 || field.from > field.to)
            continue;
        if (field.to > capacity)
            break;
        Fill(attrs, field.from - 1, field.to, Attr(field.fg, field.bg));
    }
}

// Colours one line with the comment state the task holds now and leaves
// the state at the line's end in the task and in the line.
void ColorizeOne(EditTask* task, LineRecord* line);

// The comment state a line leaves behind, kept with its colours: a line
// without colours (an empty one) has none of its own.
bool CommentOpenOf(const LineRecord* line)
{
    return line->extra != nullptr && line->extra->commentHeld != 0 && line->extra->commentOpen != 0;
}

// Whether the line held text the last time it was coloured, so that the
// lines below it were coloured with the state its text left behind.
bool StateHeld(const LineRecord* line)
{
    return line->extra != nullptr && line->extra->commentHeld != 0;
}

// A line that shows in the plain colours whatever the comment state: its
// colours do not depend on the lines above, and it passes their state on.
bool ShowsPlain(const EditTask* task, const LineRecord* line)
{
    return (task->session != nullptr && SessQuiet(task->session) != 0) || TaskProfileColours(task) == nullptr ||
           !LineIsData(line) || line->length <= 0 || line->text == nullptr;
}

// The comment state a line in the task's list starts with: the state the
// nearest line above that holds text left behind. Empty lines and lines of
// other kinds pass the state on.
bool CommentOpenAbove(const LineRecord* line)
{
    for (const LineRecord* l = LineAbove(line); l != nullptr; l = LineAbove(l))
        if (LineIsData(l) && LineGetLength(l) > 0)
            return CommentOpenOf(l);
    return false;
}

void CommentStateFromAbove(EditTask* task, const LineRecord* line)
{
    task->commentStartLine = nullptr;
    task->inComment = CommentOpenAbove(line) ? 1 : 0;
    const ColorProfile* profile = TaskProfileColours(task);
    if (task->inComment && profile != nullptr) {
        task->commentFg = profile->commentFg;
        task->commentBg = profile->commentBg;
    }
}

} // namespace

void LineColorize(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    // A line that is not in a list (no line above it, not even the top of
    // file) is coloured with the state the task holds.
    if (LineAbove(line) == nullptr) {
        ColorizeOne(task, line);
        return;
    }
    // A plain line (an empty one) that held no text before passes the state
    // of the lines above on as it did: nothing below it changes, and its own
    // colours need no state, so the lines above are not looked at. Colouring
    // a file line by line thus never walks up over a run of empty lines more
    // than once.
    if (ShowsPlain(task, line) && !StateHeld(line)) {
        ColorizeOne(task, line);
        return;
    }
    // A line of the file starts with the state of the lines above it, so a
    // line inserted into a comment, or copied out of one, is coloured as
    // where it stands. When the state it passes on changes (the state its
    // text left, or the state from above for a line that held none), the
    // lines below are coloured again as far as the change reaches: up to the
    // first line whose end state stays as it was.
    CommentStateFromAbove(task, line);
    const bool before = StateHeld(line) ? CommentOpenOf(line) : task->inComment != 0;
    ColorizeOne(task, line);
    if ((task->inComment != 0) == before)
        return;
    for (LineRecord* below = LineBelow(line); below != nullptr; below = LineBelow(below)) {
        if (!LineIsData(below) || LineGetLength(below) == 0)
            continue;
        const bool was = CommentOpenOf(below);
        task->commentStartLine = nullptr;
        ColorizeOne(task, below);
        if (CommentOpenOf(below) == was)
            break;
    }
}

namespace {

void ColorizeOne(EditTask* task, LineRecord* line)
{
    // Whatever way the colouring of a line with text ends, the line keeps
    // the state it leaves; a plain line keeps none.
    struct KeepState {
        EditTask* task;
        LineRecord* line;
        bool held = false;
        ~KeepState()
        {
            if (line->extra == nullptr)
                return;
            line->extra->commentHeld = held ? 1 : 0;
            line->extra->commentOpen = held && task->inComment ? 1 : 0;
        }
    } keep{task, line};
    int32_t fg = 0;
    int32_t bg = 0;
    if (task->session != nullptr)
        SessGetColourPair(task->session, TaskIsBrowse(task) ? PAIR_BROWSE : PAIR_EDIT, &fg, &bg);
    uint8_t plain = Attr(fg, bg);
    const ColorProfile* profile = TaskProfileColours(task);
    if (ShowsPlain(task, line)) {
        // The line shows in the plain colours. A buffer it already has is
        // set to them rather than released: code that marks found text
        // reads the bytes back after colouring.
        if (LineGetAttrs(line) != nullptr)
            Fill(LineGetAttrs(line), 0, LineGetCapacity(line), plain);
        return;
    }
    keep.held = true;
    if (line == task->commentStartLine) {
        task->inComment = 0;
        task->commentStartLine = nullptr;
    }
    LineAttrAlloc(task, line);
    if (LineGetAttrs(line) == nullptr)
        return;
    int32_t capacity = LineGetCapacity(line);
    // Every column starts plain: nothing of an earlier text stays behind.
    Fill(LineGetAttrs(line), 0, capacity, plain);
    if (ColorProfileHasFields(profile)) {
        ColorFields(profile, LineGetAttrs(line), capacity);
        return;
    }

    int32_t length = LineGetLength(line) < capacity ? LineGetLength(line) : capacity;
    char folded[COLORIZE_FOLD_MAX];
    Walk w{task, line, profile, line->text, LineGetAttrs(line), length, plain};
    if (profile->caseSense != 1) {
        w.n = length < COLORIZE_FOLD_MAX ? length : COLORIZE_FOLD_MAX;
        for (int32_t i = 0; i < w.n; i++)
            folded[i] = UpperChar(line->text[i]);
        w.text = folded;
    }
    if (memchr(w.text, '\0', static_cast<size_t>(w.n)) != nullptr) {
        if (!task->zeroByteWarned) {
            task->zeroByteWarned = 1;
            TaskMessageFmt(task, 0, 1, "File '%s', lines with X'00' character will not be colorized.", task->fileName);
        }
        return;
    }
    int32_t i = 0;
    while (i < w.n)
        i = task->inComment ? InComment(w, i) : Step(w, i);
}

} // namespace
