// MATCH: which string the cursor stands on decides the partner and the
// direction; the walk counts further openings (or closings) as nesting.
#include "edit/match.h"

#include <cstring>
#include <string_view>

#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/find_engine.h"
#include "edit/reset.h"

namespace {

// CmdMatch turns the cursor into a line and data column, and RowAt picks the table row whose
// string starts exactly there. FindPartner then walks from that spot over data lines, hidden ones
// included, keeping a nesting count across line ends. MarkSpan finally shows and colours the lines
// between the two ends. Old find marks are cleared only once the cursor is known to stand on a
// matchable string, so that refusal leaves them alone.
constexpr const char* kNotMatchable =
    "MATCH: cursor not on text line or data at current cursor position is non-matchable.";

// A pair the cursor may stand on: the string at the cursor, its partner,
// the direction, and whether they count only as whole words.
struct MatchRow {
    std::string_view at;
    std::string_view partner;
    bool forward;
    bool word;
};

// Each pair appears twice, once per direction. No string here begins another, so row order does
// not matter. Case counts: "Begin" has no row.
constexpr MatchRow kMatchRows[] = {
    {"(", ")", true, false},      {")", "(", false, false},     {"[", "]", true, false},
    {"]", "[", false, false},     {"{", "}", true, false},      {"}", "{", false, false},
    {"<", ">", true, false},      {">", "<", false, false},     {"/*", "*/", true, false},
    {"*/", "/*", false, false},   {"begin", "end", true, true}, {"BEGIN", "END", true, true},
    {"end", "begin", false, true}, {"END", "BEGIN", false, true},
};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The caller must have checked that column lies within 1..length and that the line has text,
// because the character there is read at once.
const MatchRow* RowAt(const LineRecord* line, int32_t column)
{
    const char* text = LineGetText(line);
    const int32_t rest = LineGetLength(line) - column + 1;
    for (const MatchRow& row : kMatchRows) {
        const auto n = static_cast<int32_t>(row.at.size());
        if (row.word != IsLetter(text[column - 1]))
            continue;
        if (n <= rest && memcmp(text + column - 1, row.at.data(), static_cast<size_t>(n)) == 0)
            return &row;
    }
    return nullptr;
}

// The string s stands at the column of the line (as a whole word when asked).
bool StringAt(const LineRecord* line, int32_t column, std::string_view s, bool word)
{
    const int32_t length = LineGetLength(line);
    const auto n = static_cast<int32_t>(s.size());
    // Also turns away empty lines before their text pointer is used.
    if (column < 1 || column + n - 1 > length)
        return false;
    const char* text = LineGetText(line);
    if (memcmp(text + column - 1, s.data(), static_cast<size_t>(n)) != 0)
        return false;
    if (!word)
        return true;
    // A line edge or a blank bounds a word; the neighbour is read only when the column shows that
    // it exists.
    const bool before = column == 1 || text[column - 2] == ' ';
    const bool after = column + n - 1 == length || text[column + n - 1] == ' ';
    return before && after;
}

struct Position {
    LineRecord* line;
    int32_t column;
};

// Steps before testing, so the starting line is never returned; null means the end of the list.
LineRecord* NextDataLine(LineRecord* line, bool forward)
{
    do
        line = forward ? LineBelow(line) : LineAbove(line);
    while (line != nullptr && !LineIsData(line));
    return line;
}

// Walks from behind the string at start; the partner at nesting 0, or a
// null line.
Position FindPartner(const MatchRow& row, Position start)
{
    int nesting = 0;
    LineRecord* line = start.line;
    // Starting beside the string keeps it from counting itself. In "(a(b)c)" from column 1 the
    // walk starts at 2, nests at 3, unnests at 5 and returns column 7.
    int32_t column = row.forward ? start.column + static_cast<int32_t>(row.at.size()) : start.column - 1;
    while (line != nullptr) {
        const int32_t length = LineGetLength(line);
        if (!row.forward && column > length)
            column = length;
        for (; row.forward ? column <= length : column >= 1; column += row.forward ? 1 : -1) {
            if (StringAt(line, column, row.partner, row.word)) {
                if (nesting == 0)
                    return {line, column};
                nesting--;
            } else if (StringAt(line, column, row.at, row.word)) {
                nesting++;
            }
        }
        // Going backward, an empty line gives column 0, so the inner loop skips it.
        line = NextDataLine(line, row.forward);
        if (line != nullptr)
            column = row.forward ? 1 : LineGetLength(line);
    }
    return {nullptr, 0};
}

// Shows and marks the lines from the opening string to the end of the
// closing one; true when a hidden line was shown.
bool MarkSpan(EditTask* task, Position open, Position close, int32_t closeLength)
{
    bool shown = false;
    for (LineRecord* line = open.line; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line)) {
            if (!LineIsVisible(line)) {
                LineSetVisible(line, 1);
                shown = true;
            }
            const int32_t from = line == open.line ? open.column : 1;
            const int32_t to = line == close.line ? close.column + closeLength - 1 : LineGetLength(line);
            if (to >= from)
                LineColorRange(task, line, from, to - from + 1);
        }
        if (line == close.line)
            break;
    }
    return shown;
}

// The cursor back in the edit area at the task's last position there.
void CursorBackToEditArea(EditTask* task)
{
    if (task->rememberedLine <= 0)
        return;
    LineRecord* line = TaskNthDataLine(task, task->rememberedLine);
    // Row 0 stands for a line that is gone or not in the view; the cursor then stays put and
    // CmdMatch refuses.
    const int row = line != nullptr ? TaskRowOfLine(task, line) : 0;
    if (row <= 0)
        return;
    task->cursorRow = row;
    // Data column to screen column: with prefix width 9, left column 20 and remembered column 25
    // this gives 14, the fifth data position.
    task->cursorCol = task->prefixWidth - task->leftColumn + task->rememberedColumn;
    task->focusPane = FOCUS_EDIT;
    task->caretPending = 1;
}

void Refuse(EditTask* task)
{
    TaskMessage(task, kNotMatchable, 1, BEEP_EXCLAMATION);
}

} // namespace

int CmdMatch(EditTask* task, const char* /*operands*/)
{
    if (task == nullptr)
        return -1;
    if (task->cursorRow < 1)
        CursorBackToEditArea(task);
    LineRecord* line = task->cursorRow >= 1 ? TaskCursorLine(task) : nullptr;
    if (!LineIsData(line) || task->cursorCol <= task->prefixWidth) {
        Refuse(task);
        return -1;
    }
    const int32_t column = TaskCursorDataCol(task);
    if (column < 1 || column > LineGetLength(line) || LineGetText(line) == nullptr) {
        Refuse(task);
        return -1;
    }
    const MatchRow* row = RowAt(line, column);
    if (row == nullptr) {
        Refuse(task);
        return -1;
    }
    // Must precede MarkSpan, or old hits would mix with the new span. FIND deletes no data line,
    // so line and column still hold for the search.
    CmdReset(task, "FIND");
    const Position at{line, column};
    const Position partner = FindPartner(*row, at);
    if (partner.line == nullptr) {
        // The partner is a string_view, so its length is passed as the precision.
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Matching '%.*s' not found", static_cast<int>(row->partner.size()),
                       row->partner.data());
        return -1;
    }
    // MarkSpan walks downward only, so the ends are put in file order whichever one the cursor was
    // on.
    const Position open = row->forward ? at : partner;
    const Position close = row->forward ? partner : at;
    const auto closeLength = static_cast<int32_t>((row->forward ? row->partner : row->at).size());
    if (MarkSpan(task, open, close, closeLength))
        ExcludeMarkersRebuild(task);
    task->repaint = 1;
    return 0;
}
