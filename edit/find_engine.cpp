// FIND, EXCLUDE, RFIND and FLIP, and the engine they share with CHANGE:
// the search loop, the line scanner, hit colours, cursor placement, the
// placeholders of excluded runs and DUPLINES.
#include "edit/find_engine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/byte_search.h"
#include "core/color_profile.h"
#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/find_dialogs.h"
#include "edit/find_parse.h"
#include "edit/locate.h"

namespace {

// Finds strings in a task's linked list of lines and moves the view, colours and visibility flags
// to match. A command parses its operands into task->findParms; SearchStartOf turns the direction
// and cursor into a starting line and column, and FindInLines walks from there, handing lines in
// scope to ScanLine. FindLoop and HideHits act on the hits. The steps share lastFoundLine and
// lastFoundColumn, the cursor fields and the direction in findParms, which the start computation
// rewrites. Code that changes visibility must call ExcludeMarkersRebuild before it places the
// cursor or looks for a placeholder.
constexpr int kColourPairEdit = 0;
constexpr int kColourPairBrowse = 1;
constexpr int kColourPairFound = 3;

// --- Small view helpers --------------------------------------------------

bool SessionQuiet(const EditTask* task)
{
    return task->session != nullptr && SessQuiet(task->session);
}

void RequestRepaint(EditTask* task)
{
    task->caretPending = 1;
    task->repaint = 1;
}

void FocusCommandField(EditTask* task)
{
    task->focusPane = FOCUS_COMMAND;
    Session* session = TaskSession(task);
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->FocusCommandLine(session);
}

// Takes null and answers false, so callers can pass the result of a line walk directly.
bool IsPlaceholder(const LineRecord* line)
{
    return line != nullptr && LineGetType(line) == LINE_EXCLUDED;
}

bool IsHexLine(const LineRecord* line)
{
    int kind = LineGetType(line);
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

bool IsHiddenData(const LineRecord* line)
{
    return LineIsData(line) && !LineIsVisible(line);
}

// Still null when the task has no cursor line, top line or first line, so callers check the
// result.
LineRecord* CursorOrTopLine(const EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr)
        line = TaskTopLine(task);
    return line != nullptr ? line : TaskFirstLine(task);
}

// A label that isn't found is treated like one that wasn't given: the range falls back to the line
// the caller names.
LineRecord* LabelLineOr(EditTask* task, const FixedText<FIND_LABEL_MAX>& label, LineRecord* fallback)
{
    if (label.empty())
        return fallback;
    LineRecord* line = LabelFindLine(task, label.c_str());
    return line != nullptr ? line : fallback;
}

// The placeholder standing for the run that holds a hidden line.
LineRecord* PlaceholderOfRun(LineRecord* line)
{
    // A placeholder stands above the first line of its run, so the walk goes up over hidden and
    // hex lines. Any other visible line on the way means that there is no placeholder, as happens
    // when the markers haven't been rebuilt yet.
    LineRecord* l = line;
    while (l != nullptr && !IsPlaceholder(l) && (!LineIsVisible(l) || IsHexLine(l)))
        l = LineAbove(l);
    return IsPlaceholder(l) ? l : nullptr;
}

// Compares pointers along the list without reading through the given one, so it can be asked about
// a line that may have been deleted since.
bool LineInTask(const EditTask* task, const LineRecord* line)
{
    return line != nullptr && LineListContains(TaskFirstLine(task), line);
}

// Changes the flags and nothing else; the caller has to rebuild the placeholders afterwards.
void HideLine(LineRecord* line)
{
    LineSetVisible(line, 0);
    LineSetHilite(line, 0);
    LineSetChanged(line, 0);
}

void ColourBytes(EditTask* task, uint8_t* bytes, int32_t n, int pair)
{
    int32_t fg = 0;
    int32_t bg = 0;
    if (task->session != nullptr)
        SessGetColourPair(task->session, pair, &fg, &bg);
    // One attribute byte holds both colours: foreground 2 and background 1 give 2 * 16 + 1 = 33.
    // Without a session both are 0.
    memset(bytes, static_cast<int>((fg * 16 + bg) & 0xFF), static_cast<size_t>(n));
}

int BaseColourPair(const EditTask* task)
{
    return TaskIsBrowse(task) ? kColourPairBrowse : kColourPairEdit;
}

// --- Matching ------------------------------------------------------------

bool IsWordChar(unsigned char c)
{
    // Punctuation separates words, so in the C locale an underscore does too: ABC_DEF counts as
    // two words for the constraints.
    return !isspace(c) && !ispunct(c);
}

// Reads string1Length bytes from t without checking the end of the line. The callers pass start
// columns up to the lastStart of ScanLine, where the whole string still fits.
bool MatchAt(const FindParms* p, const unsigned char* t)
{
    const int32_t n = p->string1Length;
    const auto* s = reinterpret_cast<const unsigned char*>(p->string1);
    if (p->picture1) {
        for (int32_t i = 0; i < n; i++)
            if (!PictureCharMatches(t[i], s[i]))
                return false;
        return true;
    }
    if (p->exact1)
        return memcmp(t, s, static_cast<size_t>(n)) == 0;
    // Each byte may match the lower or the upper form, so the line's own text needs no folding and
    // "aB" matches "Ab".
    const auto* lo = reinterpret_cast<const unsigned char*>(p->lower1);
    const auto* up = reinterpret_cast<const unsigned char*>(p->upper1);
    for (int32_t i = 0; i < n; i++)
        if (t[i] != lo[i] && t[i] != up[i])
            return false;
    return true;
}

bool ConstraintHolds(const FindParms* p, const LineRecord* line, int32_t col, bool backward)
{
    const auto* t = reinterpret_cast<const unsigned char*>(LineGetText(line));
    const int32_t length = LineGetLength(line);
    // Columns count from 1 and the text index from 0. For a string of 3 at column 5, after is 8;
    // t[3] is the neighbour in column 4 and t[7] the one in column 8. Both come from the whole
    // line, so the edge of a column range doesn't count as the end of a word.
    const int32_t after = col + p->string1Length; // the column behind the string
    const bool reachesEnd = after > length;
    const bool startsWord = col == 1 || !IsWordChar(t[col - 2]);
    // reachesEnd is tested first, which keeps t[after - 1] from being read behind the last column.
    const bool endsWord = reachesEnd || !IsWordChar(t[after - 1]);
    switch (p->constraint) {
    // A word character must follow, so a string that is a whole word is no prefix.
    case FIND_PREFIX:
        return startsWord && !reachesEnd && IsWordChar(t[after - 1]);
    case FIND_SUFFIX:
        if (backward && col == length)
            return false;
        return col > 1 && IsWordChar(t[col - 2]) && endsWord;
    case FIND_WORD:
        return (startsWord || (backward && col == length)) && endsWord;
    // FIND_EOL also ends up here: EolRange has already narrowed the columns, so there is nothing
    // left to test.
    default:
        return true;
    }
}

// Blanks past the end of a short line can be found only when the line holds
// them: a search for blanks pads the line to the end of the range first.
bool SearchesForBlanks(const FindParms* p)
{
    if (p->blank1 && !p->picture1)
        return true;
    if (!p->picture1 || p->string1Length == 0)
        return false;
    // A picture counts when it consists of the characters =, - and blank. strchr also finds the
    // terminating zero of its list, hence the separate test for '\0'.
    for (int32_t i = 0; i < p->string1Length; i++)
        if (strchr("=- ", p->string1[i]) == nullptr || p->string1[i] == '\0')
            return false;
    return true;
}

// The end-of-line constraint puts the range where the string would end at
// the last non-blank column of the line.
void EolRange(FindParms* p, const LineRecord* line)
{
    // With the last non-blank in column 10 and a string of 3, the range becomes 8 to 10. A blank
    // line is treated as ending in column 1. The result overwrites the range in p, so it has to be
    // worked out again for each line.
    const char* t = LineGetText(line);
    int32_t last = LineGetLength(line);
    while (last > 0 && t[last - 1] == ' ')
        last--;
    last = std::max(last, 1);
    const int32_t n = p->string1Length;
    p->colStart = n <= last ? last - n + 1 : last;
    p->colEnd = p->colStart + n - 1;
}

// The first column from..to (forward) where the string matches and the
// constraint holds; 0 when none.
int32_t ScanForward(const FindParms* p, const LineRecord* line, int32_t from, int32_t to)
{
    const auto* t = reinterpret_cast<const unsigned char*>(LineGetText(line));
    if (p->picture1) {
        for (int32_t c = from; c <= to; c++)
            if (MatchAt(p, t + c - 1) && ConstraintHolds(p, line, c, false))
                return c;
        return 0;
    }
    // An exact search puts the same byte in both, so one scan loop serves both cases. Reading the
    // first byte needs a string of at least one character, which FindInLines ensures.
    const unsigned char lo = static_cast<unsigned char>(p->exact1 ? p->string1[0] : p->lower1[0]);
    const unsigned char up = static_cast<unsigned char>(p->exact1 ? p->string1[0] : p->upper1[0]);
    const unsigned char* end = t + to; // one past the last candidate start
    const unsigned char* at = t + from - 1;
    while (at < end) {
        // The first byte of the string in either case, sixteen bytes at a time.
        at = reinterpret_cast<const unsigned char*>(ByteFindEither(reinterpret_cast<const char*>(at),
                                                                   reinterpret_cast<const char*>(end),
                                                                   static_cast<char>(lo), static_cast<char>(up)));
        if (at == nullptr)
            return 0;
        int32_t c = static_cast<int32_t>(at - t) + 1;
        if (MatchAt(p, at) && ConstraintHolds(p, line, c, false))
            return c;
        // Moves on by one byte, not by the string's length, so that overlapping candidates are
        // tried: AAB in AAAB fails at column 1 and matches at column 2.
        at++;
    }
    return 0;
}

// Tries the columns from right to left and so returns the rightmost hit; from is the higher
// column. When from lies below to, the loop doesn't run and the result is 0.
int32_t ScanBackward(const FindParms* p, const LineRecord* line, int32_t from, int32_t to)
{
    const auto* t = reinterpret_cast<const unsigned char*>(LineGetText(line));
    for (int32_t c = from; c >= to; c--)
        if (MatchAt(p, t + c - 1) && ConstraintHolds(p, line, c, true))
            return c;
    return 0;
}

// NX takes the visible data lines and X the hidden ones; any other scope takes both. Visibility is
// read at the time of the call, so showing or hiding a hit changes whether the rest of its line is
// still searched.
bool LineInScope(const FindParms* p, const LineRecord* line)
{
    if (!LineIsData(line))
        return false;
    if (p->scope == FIND_SCOPE_NX)
        return LineIsVisible(line);
    if (p->scope == FIND_SCOPE_X)
        return !LineIsVisible(line);
    return true;
}

// One line of the scan; the hit column or 0.
int32_t ScanLine(EditTask* task, FindParms* p, LineRecord* line, int32_t column, bool backward)
{
    // Has to come first, since the start column, the padding and the last start below are worked
    // out from the range it sets.
    if (p->constraint == FIND_EOL)
        EolRange(p, line);
    const int32_t n = p->string1Length;
    int32_t scan = std::max(column, p->colStart);
    // No record holds more than MaxRecLen columns, so padding stops there.
    const int32_t padTo = std::min(p->colEnd, TaskMaxRecLen(task));
    // With a range up to column 80 and a maximum record length of 72, a short line is padded to
    // 72. The length is read again below because the padding has changed it.
    if (LineGetLength(line) < padTo && SearchesForBlanks(p)) {
        LinePadToLength(task, line, padTo);
        LineColorize(task, line);
    }
    const int32_t usableEnd = std::min(LineGetLength(line), p->colEnd);
    if (LineGetText(line) == nullptr || usableEnd - n + 1 < p->colStart)
        return 0;
    // The last column where the whole string fits into both line and range: a line of 20 columns,
    // a range up to 40 and a string of 3 give 18.
    const int32_t lastStart = usableEnd - n + 1;
    if (backward)
        return ScanBackward(p, line, std::min(scan, lastStart), p->colStart);
    return scan > lastStart ? 0 : ScanForward(p, line, scan, lastStart);
}

// A label range ends the walk after the line of label 2 (forward) or of
// label 1 (backward).
bool WalkEndsAfter(EditTask* task, const FindParms* p, const LineRecord* line, bool backward)
{
    // Without label 1 the walk runs to the end of the list. With label 1 alone, a backward walk
    // stops at its line and a forward one doesn't stop early.
    if (p->label1.empty())
        return false;
    if (backward)
        return LineCarriesLabel(task, line, p->label1.c_str()) != 0;
    return !p->label2.empty() && LineCarriesLabel(task, line, p->label2.c_str()) != 0;
}

// --- Where a search starts -----------------------------------------------

void ForgetLastFound(EditTask* task)
{
    task->lastFoundLine = nullptr;
    task->lastFoundColumn = 0;
}

// Where a search starts. A search that restarts at the line of a label
// takes that whole line, whatever column the cursor stands in.
struct SearchStart {
    LineRecord* line;
    int32_t column;
    // Tells FindLoop to leave out StepOverRangeEdge, which might otherwise move off the label's
    // line before it is searched.
    bool atLabel;
};

int32_t CursorStartColumn(const EditTask* task, const FindParms* p)
{
    // Turns the screen column into a data column: cursor column 15, a prefix 8 wide and a view
    // scrolled by 20 give 15 + 20 - 8 = 27. In the prefix itself there is no data column, and a
    // forward search begins at 1.
    if (task->cursorCol > task->prefixWidth)
        return task->cursorCol + task->leftColumn - task->prefixWidth;
    return p->direction == FIND_PREV ? task->cursorCol : 1;
}

SearchStart RestartAtLabel(EditTask* task, const FindParms* p, const FixedText<FIND_LABEL_MAX>& label)
{
    // Without this FindLoop could take the restart position for the last hit and step past a match
    // standing exactly there.
    ForgetLastFound(task);
    LineRecord* line = LabelLineOr(task, label, CursorOrTopLine(task));
    int32_t column = 1;
    // A backward search starts at the last column where the string still ends inside the range:
    // with colEnd 72, a string of 5 and a longer line that is column 68.
    if (p->direction == FIND_PREV && line != nullptr)
        column = std::min(LineGetLength(line), p->colEnd - p->string1Length + 1);
    return {line, column, true};
}

// The start by direction; FIRST becomes NEXT and LAST becomes PREV.
SearchStart SearchStartOf(EditTask* task, FindParms* p)
{
    LineRecord* line = nullptr;
    switch (p->direction) {
    case FIND_FIRST:
        // Column 0 matches no real start, so FindLoop doesn't skip a hit in the first column that
        // was also the last one found.
        task->lastFoundColumn = 0;
        task->cursorCol = 1;
        p->direction = FIND_NEXT;
        line = LabelLineOr(task, p->label1, TaskFirstLine(task));
        break;
    case FIND_LAST:
        line = LabelLineOr(task, p->label2, TaskLastLine(task));
        // The inverse of CursorStartColumn, so that the search starts at the line's last column:
        // length 50 with a prefix of 8 and no scrolling gives cursor column 58, which turns back
        // into 50.
        if (line != nullptr)
            task->cursorCol = LineGetLength(line) - task->leftColumn + task->prefixWidth;
        p->direction = FIND_PREV;
        break;
    // The direction stays FIND_ALL because FindLoop and HideHits branch on it; FindInLines walks
    // forward for everything but FIND_PREV.
    case FIND_ALL:
        task->cursorCol = 1;
        line = LabelLineOr(task, p->label1, TaskFirstLine(task));
        break;
    case FIND_PREV:
        // A cursor outside the label range can't serve as a start, so a backward search enters the
        // range at its lower label; the default case enters at label 1.
        if (!p->label2.empty() && !CursorInLabelRange(task, p->label1.c_str(), p->label2.c_str()))
            return RestartAtLabel(task, p, p->label2);
        line = CursorOrTopLine(task);
        break;
    default:
        if (!p->label1.empty() && !CursorInLabelRange(task, p->label1.c_str(), p->label2.c_str()))
            return RestartAtLabel(task, p, p->label1);
        line = CursorOrTopLine(task);
        break;
    }
    return {line, CursorStartColumn(task, p), false};
}

// --- FIND -----------------------------------------------------------------

// A start at or past the edge of the column range in the search direction
// goes on in the next line.
void StepOverRangeEdge(const FindParms* p, LineRecord** line, int32_t* column)
{
    if (p->direction == FIND_PREV && *column <= p->colStart) {
        *line = LineAbove(*line);
        if (*line != nullptr)
            *column = std::min(LineGetLength(*line), p->colEnd);
    } else if (p->direction == FIND_NEXT && *column >= p->colEnd) {
        *line = LineBelow(*line);
        *column = 1;
    }
}

void ReportMiss(EditTask* task, const FindParms* p)
{
    if (p->quiet)
        return;
    // A missed repeat sets rfindWrap, which makes the next CmdRFind start over from the other end.
    // A quiet search returns before this and sets no wrap.
    if (task->rfindRunning) {
        task->rfindRunning = 0;
        task->rfindWrap = 1;
        TaskMessageFmt(task, 0, BEEP_ASTERISK,
                       p->direction == FIND_NEXT ? "RFIND at bottom of data, '%s' not found."
                                                 : "RFIND at top of data, '%s' not found.",
                       p->string1);
        return;
    }
    MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK, "'%s' not found between columns %d and %d", p->string1,
              p->colStart, p->colEnd);
}

void FindOne(EditTask* task, FindParms* p, LineRecord* line, int32_t column, int32_t* occurrences,
             int32_t* lines)
{
    LineRecord* hit = nullptr;
    int32_t hitColumn = 0;
    if (!FindInLines(task, p, line, column, &hit, &hitColumn))
        return;
    LineColorRange(task, hit, hitColumn, p->string1Length);
    *occurrences = *lines = 1;
    // A hit in an excluded run is shown, which shortens or splits the run. The markers are rebuilt
    // before the cursor is placed, because FindPlaceCursor depends on the rows as they will be
    // shown.
    if (!LineIsVisible(hit)) {
        LineSetVisible(hit, 1);
        ExcludeMarkersRebuild(task);
    }
    FindPlaceCursor(task, hit, hitColumn, p->string1Length);
}

void FindEvery(EditTask* task, FindParms* p, LineRecord* line, int32_t column, int32_t* occurrences,
               int32_t* lines)
{
    LineRecord* first = nullptr;
    int32_t firstColumn = 0;
    LineRecord* previous = nullptr;
    // A hidden hit line is shown only when the scan has left it, so that a
    // search of hidden lines still sees the rest of it.
    LineRecord* hiddenHit = nullptr;
    int32_t shown = 0;
    LineRecord* hit = nullptr;
    int32_t hitColumn = 0;
    // Hits of one FIND ALL don't overlap: AA in AAAA is found at columns 1 and 3, giving two
    // occurrences. The maximum with 1 keeps the scan moving.
    const int32_t step = std::max(p->string1Length, 1);
    while (FindInLines(task, p, line, column, &hit, &hitColumn)) {
        (*occurrences)++;
        // Comparing with the previous hit is enough to count lines, because a forward walk
        // delivers the hits of one line one after another.
        if (hit != previous)
            (*lines)++;
        previous = hit;
        if (first == nullptr) {
            first = hit;
            firstColumn = hitColumn;
        }
        LineColorRange(task, hit, hitColumn, p->string1Length);
        if (!LineIsVisible(hit)) {
            if (hiddenHit != nullptr && hiddenHit != hit) {
                LineSetVisible(hiddenHit, 1);
                shown++;
            }
            hiddenHit = hit;
        }
        line = hit;
        column = hitColumn + step;
    }
    if (hiddenHit != nullptr) {
        LineSetVisible(hiddenHit, 1);
        shown++;
    }
    // The final miss that ends the loop has cleared the last-found position. It is set to the
    // first hit, where the cursor goes, so that a repeat moves on from there.
    if (*lines > 0) {
        task->lastFoundLine = first;
        task->lastFoundColumn = firstColumn;
    }
    // One rebuild after the loop serves all the lines shown, since each rebuild walks the whole
    // list.
    if (shown > 0)
        ExcludeMarkersRebuild(task);
    if (first != nullptr)
        FindPlaceCursor(task, first, firstColumn, p->string1Length);
}

// --- EXCLUDE ----------------------------------------------------------------

// EXCLUDE ALL without a string: every data line of the range.
void HideRange(EditTask* task, const FindParms* p, int32_t* occurrences, int32_t* lines)
{
    LineRecord* first = nullptr;
    if (p->label1.empty()) {
        CmdTop(task);
        first = TaskFirstLine(task);
    } else {
        first = LabelLineOr(task, p->label1, TaskFirstLine(task));
    }
    LineRecord* last = LabelLineOr(task, p->label2, TaskLastLine(task));
    // The lines of both labels are included. Data lines that were already hidden are counted too,
    // so the count is that of the range and not of the lines newly hidden.
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line)) {
            HideLine(line);
            (*occurrences)++;
            (*lines)++;
        }
        if (line == last)
            break;
    }
}

// The first visible data line from a line on, forward or backward.
LineRecord* VisibleDataFrom(LineRecord* line, bool backward)
{
    while (line != nullptr && !(LineIsData(line) && LineIsVisible(line)))
        line = backward ? LineAbove(line) : LineBelow(line);
    return line;
}

LineRecord* HideHits(EditTask* task, FindParms* p, int32_t* occurrences, int32_t* lines)
{
    SearchStart start = SearchStartOf(task, p);
    LineRecord* line = start.line;
    // A single EXCLUDE starts at the nearest visible data line in its direction, so a cursor on a
    // placeholder doesn't make it start there. The start column isn't changed with the line.
    if (p->direction != FIND_ALL)
        line = VisibleDataFrom(line, p->direction == FIND_PREV);
    if (line == nullptr)
        return nullptr;
    int32_t column = start.column;
    LineRecord* hit = nullptr;
    int32_t hitColumn = 0;
    if (p->direction != FIND_ALL) {
        if (!FindInLines(task, p, line, column, &hit, &hitColumn))
            return nullptr;
        HideLine(hit);
        *occurrences = *lines = 1;
        return hit;
    }
    LineRecord* first = nullptr;
    LineRecord* previous = nullptr;
    const int32_t step = std::max(p->string1Length, 1);
    while (FindInLines(task, p, line, column, &hit, &hitColumn)) {
        // With scope NX the line drops out of scope as soon as it is hidden, so the next call goes
        // straight on to the following line and each line counts once. With other scopes the rest
        // of the line is still searched.
        HideLine(hit);
        (*occurrences)++;
        if (hit != previous)
            (*lines)++;
        previous = hit;
        if (first == nullptr)
            first = hit;
        line = hit;
        column = hitColumn + step;
    }
    return first;
}

// After EXCLUDE the view starts at the placeholder that stands for the first
// hit.
void ShowExcludedRun(EditTask* task, LineRecord* firstHit)
{
    // Finds something only after the markers have been rebuilt, so CmdExclude calls
    // ExcludeMarkersRebuild first.
    LineRecord* placeholder = PlaceholderOfRun(firstHit);
    if (placeholder == nullptr)
        return;
    TaskSetTopLine(task, placeholder);
    task->cursorRow = 1;
    task->cursorCol = 1;
    TaskSetLeftColumn(task, 0);
    RequestRepaint(task);
}

// --- DUPLINES -------------------------------------------------------------

std::string_view ComparedColumns(const LineRecord* line, int32_t colStart, int32_t colEnd)
{
    // A view into the line's own text, not a copy, so the text must not change while keys are in
    // use. Columns 3 to 5 become offset 2 and length 3; the line must reach colEnd, which
    // DupCandidate checks.
    return std::string_view(LineGetText(line) + colStart - 1, static_cast<size_t>(colEnd - colStart + 1));
}

bool DupCandidate(const LineRecord* line, int32_t colEnd)
{
    // Visible lines don't take part, so lines have to be excluded before DUPLINES can report them.
    // Lines that end before colEnd are left out and not compared as if padded.
    return IsHiddenData(line) && LineGetText(line) != nullptr && LineGetLength(line) >= colEnd;
}

} // namespace

// --- Line scanner -----------------------------------------------------------

int FindInLines(EditTask* task, FindParms* p, LineRecord* line, int32_t column, LineRecord** hitLine,
                int32_t* hitColumn)
{
    // Cleared first, so that after a miss no position is remembered. Callers that need the old
    // one, such as FindLoop, must read it before the call.
    ForgetLastFound(task);
    *hitLine = nullptr;
    *hitColumn = 0;
    if (p == nullptr || p->string1Length < 1)
        return 0;
    const bool backward = p->direction == FIND_PREV;
    while (line != nullptr) {
        if (LineInScope(p, line)) {
            int32_t c = ScanLine(task, p, line, column, backward);
            if (c > 0) {
                *hitLine = line;
                *hitColumn = c;
                task->lastFoundLine = line;
                task->lastFoundColumn = c;
                return 1;
            }
        }
        // Tested after the scan, so the label's own line is searched, and also for lines out of
        // scope, so a hidden line that carries the label still ends the range.
        if (WalkEndsAfter(task, p, line, backward))
            return 0;
        if (backward) {
            line = LineAbove(line);
            if (line != nullptr)
                column = std::min(LineGetLength(line), p->colEnd - p->string1Length + 1);
        } else {
            line = LineBelow(line);
            // The given column applies to the first line; later ones are searched from column 1,
            // or from their right end when going backward.
            column = 1;
        }
    }
    return 0;
}

LineRecord* FindStartLine(EditTask* task, FindParms* parms, bool* atLabel)
{
    // Has the side effects of SearchStartOf: FIRST and LAST are rewritten to NEXT and PREV and the
    // cursor column may move. A second call with the same parms therefore sees a different
    // direction.
    const SearchStart start = SearchStartOf(task, parms);
    if (atLabel != nullptr)
        *atLabel = start.atLabel;
    return start.line;
}

// --- Search loop --------------------------------------------------------------

int FindExecute(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (operands == nullptr || operands[0] == '\0') {
        SearchCountsSet(task, 0, 0);
        return 0;
    }
    int error = FindParseTask(task, operands, 1, FIND_KIND_FIND, 1);
    // Runs after a parse error too: FindLoop sees the error flag in the parms and sets both counts
    // to 0.
    FindLoop(task);
    return error ? -1 : 0;
}

void FindLoop(EditTask* task)
{
    if (task == nullptr)
        return;
    FindParms* p = task->findParms;
    if (p == nullptr || p->error) {
        SearchCountsSet(task, 0, 0);
        return;
    }
    // DUPLINES reports its number in a message of its own, so the search counts stay 0.
    if (p->constraint == FIND_DUPLINES) {
        FindDupLines(task, p);
        SearchCountsSet(task, 0, 0);
        return;
    }
    SearchStart start = SearchStartOf(task, p);
    LineRecord* line = start.line;
    int32_t column = start.column;
    if (!start.atLabel && line != nullptr)
        StepOverRangeEdge(p, &line, &column);
    // The cursor stands on the last hit, so a repeat would find it again. With the hit at column
    // 10 the search goes on from 11 forward or 9 backward, and hits that overlap the last one can
    // be found. Once the cursor has moved away the positions differ and nothing is skipped.
    if (line != nullptr && line == task->lastFoundLine && column == task->lastFoundColumn) {
        if (p->direction == FIND_PREV)
            column--;
        else if (p->direction == FIND_NEXT)
            column++;
    }
    int32_t occurrences = 0;
    int32_t lines = 0;
    if (line != nullptr) {
        if (p->direction == FIND_ALL)
            FindEvery(task, p, line, column, &occurrences, &lines);
        else
            FindOne(task, p, line, column, &occurrences, &lines);
    }
    if (occurrences > 0) {
        task->focusPane = FOCUS_EDIT;
        if (!p->quiet && p->direction == FIND_ALL)
            MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK, "Found %d occurrences of '%s' in %d lines.",
                      occurrences, p->string1, lines);
    } else {
        ReportMiss(task, p);
    }
    SearchCountsSet(task, occurrences, lines);
}

// --- Colours and the view -----------------------------------------------------

void LineColorRange(EditTask* task, LineRecord* line, int32_t column, int32_t length)
{
    if (task == nullptr || line == nullptr)
        return;
    // The colour array is made when first needed and filled with the plain colour over the full
    // capacity, so the columns around the hit have a defined colour. If it can't be allocated the
    // hit just stays uncoloured.
    if (LineGetAttrs(line) == nullptr) {
        LineAttrAlloc(task, line);
        if (LineGetAttrs(line) == nullptr)
            return;
        ColourBytes(task, LineGetAttrs(line), LineGetCapacity(line), BaseColourPair(task));
    }
    int32_t first = std::max(column, 1);
    // Clipped to the capacity: column 70 with length 20 and capacity 80 colours columns 70 to 80,
    // which is 11 bytes.
    int32_t end = std::min(column + length - 1, LineGetCapacity(line));
    if (end >= first)
        ColourBytes(task, LineGetAttrs(line) + first - 1, end - first + 1, kColourPairFound);
    // FindHilitesClear goes by this flag to decide which lines to repaint.
    LineSetHilite(line, 1);
}

void FindHilitesClear(EditTask* task)
{
    if (task == nullptr || SessionQuiet(task))
        return;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line) || !LineHasHilite(line))
            continue;
        LineSetHilite(line, 0);
        // Back to the plain colour before the colouriser paints its own.
        if (LineGetAttrs(line) != nullptr)
            ColourBytes(task, LineGetAttrs(line), LineGetCapacity(line), BaseColourPair(task));
        LineColorize(task, line);
    }
    TaskFrameFill(task);
    RequestRepaint(task);
}

void FindPlaceCursor(EditTask* task, LineRecord* line, int32_t column, int32_t length)
{
    if (task == nullptr || line == nullptr)
        return;
    TaskFrameFill(task);
    int row = TaskRowOfLine(task, line);
    // A hit already on the screen moves the cursor and doesn't scroll the lines.
    if (row > 0) {
        task->cursorRow = row;
    } else if (VarGetInt(task->session, "ZLINEPOSAFTERFIND") == 1) {
        TaskSetTopLine(task, line);
        task->cursorRow = 1;
    } else {
        // One line of context above the hit; hex rows between count as rows.
        LineRecord* above = LineAbove(line);
        while (above != nullptr && !LineIsVisible(above))
            above = LineAbove(above);
        int hexRows = 0;
        while (above != nullptr && IsHexLine(above)) {
            hexRows++;
            above = LineAbove(above);
        }
        if (above == nullptr) {
            TaskSetTopLine(task, line);
            task->cursorRow = 1;
        } else {
            TaskSetTopLine(task, above);
            // The context line takes row 1 and the hex rows follow it: with three hex rows the hit
            // is in row 5.
            task->cursorRow = 2 + hexRows;
        }
    }
    // Column 0 places the row alone and leaves the cursor column and sideways scrolling as they
    // are.
    if (column != 0) {
        const int32_t prefix = task->prefixWidth;
        const int32_t cols = task->session != nullptr ? SessCols(task->session) : 0;
        if (column < task->leftColumn + 1)
            TaskSetLeftColumn(task, column - 1);
        const int32_t lastShown = cols - prefix + task->leftColumn;
        const int32_t lastOfHit = column + length - 1;
        // Scrolls just far enough to show the end of the hit. With 80 columns, a prefix of 8 and
        // no scrolling, column 72 is the last shown; a hit of 5 at column 90 ends at 94, so the
        // view moves by 22 and the cursor goes to column 76.
        if (lastOfHit > lastShown)
            TaskSetLeftColumn(task, task->leftColumn + lastOfHit - lastShown);
        task->cursorCol = prefix - task->leftColumn + column;
    }
    RequestRepaint(task);
}

void PaddedLinesTrim(EditTask* task)
{
    if (task == nullptr)
        return;
    TaskSetPaddedFlag(task, 0);
    // Goes by each line's padded mark, so trailing blanks of lines that a search didn't pad are
    // kept.
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (LineIsPadded(line))
            LineTrimTrailing(task, line);
}

// --- Placeholders ---------------------------------------------------------------

void ExcludeMarkersRebuild(EditTask* task)
{
    if (task == nullptr)
        return;
    // Where the view is to stand afterwards: a line that stays, or a hidden
    // line whose run's new placeholder becomes the top line.
    LineRecord* top = TaskTopLine(task);
    LineRecord* keepTop = top;
    LineRecord* runLine = nullptr;
    // The placeholder at the top is about to be deleted, so its place is remembered by a
    // neighbouring hidden line, first below and then above. If neither is hidden the run is gone,
    // and the nearest visible ordinary line above becomes the top.
    if (IsPlaceholder(top)) {
        keepTop = nullptr;
        LineRecord* below = LineBelow(top);
        LineRecord* above = LineAbove(top);
        if (below != nullptr && !LineIsVisible(below)) {
            runLine = below;
        } else if (above != nullptr && !LineIsVisible(above)) {
            runLine = above;
        } else {
            keepTop = above;
            while (keepTop != nullptr && (!LineIsVisible(keepTop) || IsPlaceholder(keepTop)))
                keepTop = LineAbove(keepTop);
        }
    } else if (top != nullptr && !LineIsVisible(top)) {
        // A hidden top line takes no row: its run's placeholder is shown.
        keepTop = nullptr;
        runLine = top;
    }

    const int32_t cols = task->session != nullptr ? SessCols(task->session) : 0;
    // The text of a placeholder may be no wider than a record or the screen area beside the
    // prefix: 80 record columns without a profile offset, on 80 screen columns with a prefix of 8,
    // give 72.
    const int32_t width = std::min(TaskMaxRecLen(task) - TaskProfileOffset(task), cols - task->prefixWidth);
    // Restored at the end: placeholders are part of the display, so inserting and deleting them
    // must not count as an edit.
    const int32_t modified = task->modified;

    // One pass: the old placeholders go, each run of hidden lines (with the
    // hex lines that belong to them) gets a new one, and the visible lines
    // are counted on the way.
    int32_t visible = 0;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr;) {
        // Fetched before the line may be deleted, as its links can't be read afterwards.
        LineRecord* next = LineBelow(line);
        if (IsPlaceholder(line)) {
            TaskDeleteLine(task, line, 1, 1, 1);
            line = next;
            continue;
        }
        if (LineIsVisible(line)) {
            visible++;
            line = next;
            continue;
        }
        // A hidden line and not a placeholder, so the loop below doesn't delete it and it can
        // still mark where the new placeholder goes.
        LineRecord* runFirst = line;
        int32_t count = 0;
        while (line != nullptr && (IsPlaceholder(line) || !LineIsVisible(line) || IsHexLine(line))) {
            LineRecord* below = LineBelow(line);
            if (IsPlaceholder(line))
                TaskDeleteLine(task, line, 1, 1, 1); // an old one inside the run: the runs join
            else if (!LineIsVisible(line))
                count++;
            else
                visible++;
            line = below;
        }
        LineRecord* placeholder = LineNew(task, nullptr, 0);
        if (placeholder == nullptr) {
            // The heap is exhausted: no more placeholders; the count is taken anew.
            visible = 0;
            for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
                visible += LineIsVisible(l) ? 1 : 0;
            break;
        }
        LineSetType(placeholder, LINE_EXCLUDED);
        LineSetExcludedPlaceholder(task, placeholder, width, count);
        TaskInsertLineBefore(task, runFirst, placeholder);
        // The placeholder takes a row itself, so it belongs in the line count.
        visible++;
    }

    // Must wait until the new placeholders are in the list. If nothing suitable is found the view
    // goes to the first line.
    LineRecord* newTop = runLine != nullptr ? PlaceholderOfRun(runLine) : keepTop;
    TaskSetTopLine(task, newTop != nullptr ? newTop : TaskFirstLine(task));
    TaskSetLineCount(task, visible);
    RequestRepaint(task);
    task->modified = modified;
}

// --- DUPLINES -----------------------------------------------------------------

void FindDupLines(EditTask* task, FindParms* p)
{
    if (task == nullptr || p == nullptr)
        return;
    LineRecord* first = LabelLineOr(task, p->label1, TaskFirstLine(task));
    LineRecord* last = LabelLineOr(task, p->label2, TaskLastLine(task));
    const int32_t colStart = std::max(p->colStart, 1);
    const int32_t colEnd = p->colEnd;
    int32_t shown = 0;
    if (colEnd >= colStart) {
        // The candidates sorted by their compared columns: lines that hold
        // the same columns stand together, and every group of more than one
        // is shown.
        std::vector<LineRecord*> candidates;
        for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
            if (DupCandidate(line, colEnd))
                candidates.push_back(line);
            if (line == last)
                break;
        }
        auto key = [&](const LineRecord* line) { return ComparedColumns(line, colStart, colEnd); };
        // Sorts the pointers, so the lines keep their order in the file. Equal keys may come out
        // in any order, which doesn't matter because a group is shown as a whole.
        std::sort(candidates.begin(), candidates.end(),
                  [&](const LineRecord* a, const LineRecord* b) { return key(a) < key(b); });
        for (size_t i = 0; i < candidates.size();) {
            size_t end = i + 1;
            while (end < candidates.size() && key(candidates[end]) == key(candidates[i]))
                end++;
            // Keys A, A, B, C, C, C give groups of 2, 1 and 3; the first and last are shown and
            // the count is 5. It includes every member of a group, not just the repeats.
            if (end - i > 1) {
                for (size_t k = i; k < end; k++)
                    LineSetVisible(candidates[k], 1);
                shown += static_cast<int32_t>(end - i);
            }
            i = end;
        }
    }
    if (shown > 0) {
        ExcludeMarkersRebuild(task);
        CmdTop(task);
    }
    TaskMessageFmt(task, 0, BEEP_ASTERISK, "%d duplicate lines found", shown);
}

// --- Line walks ---------------------------------------------------------------

int LineListContains(const LineRecord* first, const LineRecord* line)
{
    if (line == nullptr)
        return 0;
    for (const LineRecord* l = first; l != nullptr; l = LineBelow(l))
        if (l == line)
            return 1;
    return 0;
}

int CursorInLabelRange(EditTask* task, const char* label1, const char* label2)
{
    if (task == nullptr)
        return 0;
    // True when the cursor line is reached from label 1 and the last line is reached from the
    // cursor, both ends included. An unknown label 1 gives 0; a missing or unknown label 2 is
    // replaced by .ZLAST.
    LineRecord* cursor = TaskCursorLine(task);
    LineRecord* first = label1 != nullptr ? LabelFindLine(task, label1) : nullptr;
    if (cursor == nullptr || first == nullptr)
        return 0;
    LineRecord* last = label2 != nullptr && label2[0] != '\0' ? LabelFindLine(task, label2) : nullptr;
    if (last == nullptr)
        last = LabelFindLine(task, ".ZLAST");
    return LineListContains(first, cursor) && LineListContains(cursor, last) ? 1 : 0;
}

// --- Commands -----------------------------------------------------------------

namespace {

// A newly entered search drops the wrap left by an earlier miss, so the next repeat goes on from
// the cursor instead of starting over.
void ClearRepeatFlags(EditTask* task)
{
    task->rfindWrap = task->rfindRunning = task->rchangeWrap = task->rchangeRunning = 0;
}

} // namespace

// The change count takes the occurrences, for searches as well, and the find count takes the
// lines. CmdRFind relies on this when it tests TaskChangeCount for a hit.
void SearchCountsSet(EditTask* task, int32_t occurrences, int32_t lines)
{
    TaskSetChangeCount(task, occurrences);
    TaskSetFindCount(task, lines);
}

void SearchViewChanged(EditTask* task)
{
    Session* session = TaskSession(task);
    if (session != nullptr && session->frontEnd != nullptr && !SessQuiet(session))
        session->frontEnd->EditViewChanged(task);
}

void SearchPaddingTrim(EditTask* task)
{
    // The task's flag saves walking the whole list when nothing was padded. Records of other
    // formats keep their padding.
    if (TaskRecfm(task) == RECFM_VARIABLE && TaskPaddedFlag(task))
        PaddedLinesTrim(task);
}

int SearchCommandRun(EditTask* task, const char* operands, int source, void (*dialog)(Session* session),
                     int (*execute)(EditTask* task, const char* operands))
{
    if (task == nullptr)
        return -1;
    FindSetCommandSource(source);
    // The search walks the lines in memory, so a partly loaded file must be read to its end first
    // or later hits would be missed.
    EditFileReadAll(task);
    ClearRepeatFlags(task);
    int result = 0;
    // Without operands the dialog takes over. Its reply may run the command with an operand text,
    // so this function can be entered again before the outer call ends; the inner one clears the
    // old highlights.
    if (OperandsBlank(operands)) {
        dialog(TaskSession(task));
    } else {
        FindHilitesClear(task);
        result = execute(task, operands);
    }
    FindSetCommandSource(FIND_SOURCE_NONE);
    SearchPaddingTrim(task);
    SearchViewChanged(task);
    return result;
}

int CmdFind(EditTask* task, const char* operands)
{
    return SearchCommandRun(task, operands, FIND_SOURCE_FIND, DlgFind, FindExecute);
}

int CmdExclude(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    FindSetCommandSource(FIND_SOURCE_EXCLUDE);
    EditFileReadAll(task);
    ClearRepeatFlags(task);
    const int32_t modified = task->modified;
    int32_t occurrences = 0;
    int32_t lines = 0;
    int result = 0;
    FindParms* p = nullptr;
    // Blank operands leave p null and the result 0: nothing is hidden and both counts become 0.
    if (!OperandsBlank(operands) && FindParseTask(task, operands, 0, FIND_KIND_FIND, 0) == 0)
        p = task->findParms;
    else if (!OperandsBlank(operands))
        result = -1;
    // Without a string EXCLUDE is accepted for ALL alone. The error flag set here makes FindLoop
    // refuse these parms later.
    if (p != nullptr && p->string1Length == 0 && p->direction != FIND_ALL) {
        MsgOut(TaskSession(task), "String1 required (or put string in quotes)", 1, BEEP_EXCLAMATION);
        p->error = 1;
        result = -1;
    } else if (p != nullptr) {
        LineRecord* firstHit = nullptr;
        if (p->string1Length == 0)
            HideRange(task, p, &occurrences, &lines);
        else
            firstHit = HideHits(task, p, &occurrences, &lines);
        if (occurrences > 0) {
            // The rebuild creates the placeholder that ShowExcludedRun looks for, so the order
            // matters. After a HideRange firstHit is null and no message appears.
            ExcludeMarkersRebuild(task);
            if (!p->quiet && p->string1Length > 0 && firstHit != nullptr) {
                ShowExcludedRun(task, firstHit);
                MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK, "Excluded %d lines containing '%s'", lines,
                          p->string1);
            }
        } else if (!p->quiet) {
            MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK,
                      "'%s' not found in visible lines between columns %d and %d.", p->string1, p->colStart,
                      p->colEnd);
        }
    }
    // EXCLUDE never makes a file modified, although padding for the search
    // may have.
    task->modified = modified;
    SearchCountsSet(task, occurrences, lines);
    FindSetCommandSource(FIND_SOURCE_NONE);
    SearchPaddingTrim(task);
    SearchViewChanged(task);
    return result;
}

namespace {

// The first seven characters of an RFIND operand tell a CHANGE or FIND
// command; the operands behind the verb are searched.
struct RFindVerbRow {
    // The blank keeps short verbs from matching longer ones: "CHG " doesn't begin with "C ". A
    // verb with nothing behind it isn't recognised.
    const char* verb; // with its blank
    int expected;
    int kind;
};

constexpr RFindVerbRow kRFindVerbs[] = {
    {"C ", 2, FIND_KIND_CHANGE},      {"CH ", 2, FIND_KIND_CHANGE}, {"CHG ", 2, FIND_KIND_CHANGE},
    {"CHANGE ", 2, FIND_KIND_CHANGE}, {"F ", 1, FIND_KIND_FIND},    {"FIND ", 1, FIND_KIND_FIND},
};

const RFindVerbRow* RFindVerb(const char* text)
{
    // Seven characters are enough for the longest verb, "CHANGE " with its blank. The eighth byte
    // stays zero and ends the string.
    char head[8] = {};
    for (int i = 0; i < 7 && text[i] != '\0'; i++)
        head[i] = static_cast<char>(toupper(static_cast<unsigned char>(text[i])));
    for (const RFindVerbRow& row : kRFindVerbs)
        if (strncmp(head, row.verb, strlen(row.verb)) == 0)
            return &row;
    return nullptr;
}

// After a miss at the end the next repeat starts over: from the top for a
// search forward, else from the bottom.
void RestartRepeat(EditTask* task)
{
    task->rfindWrap = task->rchangeWrap = 0;
    // Without earlier parms the repeat starts from the bottom as well.
    if (task->findParms != nullptr && task->findParms->direction == FIND_NEXT) {
        CmdTop(task);
    } else {
        EditFileReadAll(task);
        TaskSetTopLine(task, TaskLastLine(task));
        task->repaint = 1;
    }
    // The search starts on the first row, whatever row the cursor was in.
    task->cursorRow = 1;
}

struct SavedView {
    LineRecord* top;
    int32_t leftColumn;
    int32_t cursorCol;
    int32_t cursorRow;
};

void RestoreView(EditTask* task, const SavedView& view)
{
    // The saved top line may have been a placeholder that a rebuild has deleted, so it is used
    // only if it is still in the list. Otherwise the present top stays.
    if (LineInTask(task, view.top))
        TaskSetTopLine(task, view.top);
    if (task->leftColumn != view.leftColumn)
        TaskSetLeftColumn(task, view.leftColumn);
    task->cursorCol = view.cursorCol;
    task->cursorRow = view.cursorRow;
    // Row 0 stands for the command field, so the focus goes back there instead of into the text.
    if (view.cursorRow == 0)
        FocusCommandField(task);
    else
        task->focusPane = FOCUS_EDIT;
    task->caretPending = 1;
}

} // namespace

int CmdRFind(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    FindSetCommandSource(FIND_SOURCE_RFIND);
    // Taken before the restart and the search, since both may move the view; a search without a
    // hit then returns the user to where the command began.
    const SavedView view{TaskTopLine(task), task->leftColumn, task->cursorCol, task->cursorRow};
    EditFileReadAll(task);
    // Makes ReportMiss treat a miss as the end of a repeat: it sends the RFIND message and sets
    // rfindWrap for the next call.
    task->rfindRunning = 1;
    if (task->rchangeWrap || task->rfindWrap)
        RestartRepeat(task);
    int result = 0;
    if (OperandsBlank(operands)) {
        const char* remembered = TaskFindString(task);
        if (remembered == nullptr || remembered[0] == '\0') {
            TaskMessage(task, "No previous FIND.", 0, BEEP_ASTERISK);
            SearchCountsSet(task, 0, 0);
        } else {
            result = FindExecute(task, RepeatTextRewrite(remembered));
        }
    } else {
        while (*operands == ' ')
            operands++;
        const RFindVerbRow* verb = RFindVerb(operands);
        if (verb == nullptr) {
            MsgOut(TaskSession(task), "RFIND, invalid parameters.", 1, BEEP_ASTERISK);
            FindSetCommandSource(FIND_SOURCE_NONE);
            return -1;
        }
        // The verb's length includes its blank; further blanks are skipped before the rest is
        // parsed.
        const char* rest = operands + strlen(verb->verb);
        while (*rest == ' ')
            rest++;
        result = FindParseTask(task, rest, verb->expected, verb->kind, 1) != 0 ? -1 : 0;
        FindLoop(task);
    }
    // The change count holds the occurrences, so 0 means that nothing was found.
    if (TaskChangeCount(task) == 0)
        RestoreView(task, view);
    FindSetCommandSource(FIND_SOURCE_NONE);
    SearchPaddingTrim(task);
    SearchViewChanged(task);
    return result;
}

int CmdFlip(EditTask* task, const char* /*operands*/)
{
    if (task == nullptr)
        return -1;
    LineRecord* top = TaskTopLine(task);
    // A placeholder on top goes with the rebuild; it is not looked at again.
    const bool topIsPlaceholder = IsPlaceholder(top);
    LineRecord* shownAnchor = nullptr;  // a hidden line that the flip shows
    LineRecord* hiddenAnchor = nullptr; // a shown line that the flip hides
    if (topIsPlaceholder) {
        // The first hidden data line below the placeholder is visible after the flip and takes
        // over as the top line.
        for (LineRecord* line = LineBelow(top); line != nullptr && shownAnchor == nullptr; line = LineBelow(line))
            if (IsHiddenData(line))
                shownAnchor = line;
    } else if (LineIsData(top) && LineIsVisible(top)) {
        hiddenAnchor = top;
    }
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (LineIsData(line))
            LineSetVisible(line, LineIsVisible(line) ? 0 : 1);
    ExcludeMarkersRebuild(task);
    LineRecord* newTop = topIsPlaceholder ? nullptr : top;
    if (shownAnchor != nullptr)
        newTop = shownAnchor;
    else if (hiddenAnchor != nullptr)
        newTop = PlaceholderOfRun(hiddenAnchor);
    // If no anchor leads to a line of the task, the top line chosen by the rebuild stays.
    if (newTop == nullptr || !LineInTask(task, newTop))
        newTop = TaskTopLine(task);
    TaskSetTopLine(task, newTop);
    task->cursorCol = 1;
    task->cursorRow = 1;
    RequestRepaint(task);
    SearchViewChanged(task);
    return 0;
}
