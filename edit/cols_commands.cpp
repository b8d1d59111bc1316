// COLSCOPY, COLSCUT, COLSDELETE, COLSINSERT and COLSPASTE.
#include "edit/cols_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "edit/clipboard.h"
#include "edit/command_processor.h"
#include "edit/enter.h"
#include "edit/locate.h"
#include "edit/selection.h"
#include "edit/typing.h"

namespace {

// Works on a range of columns over a range of lines: copy, cut, delete, insert blanks, or paste a
// rectangle from the clipboard. ColsOperandParse turns typed column numbers and labels, or a block
// selection, into a ColsRange, and the commands other than paste walk that range. Paste reads its
// own operands and takes the rectangle's lines one after another through ClipLines. Changing
// commands refuse in browse mode and read the file to its end before resolving the range. They
// finish in FinishColumns, so cursor and change generation must be settled before it.
constexpr int kPopup = 1;
constexpr int32_t kBlockMode = 1;
// Most blanks one COLSINSERT puts into a line; a larger count is cut to this after a message, not
// refused.
constexpr int32_t kColsInsertMax = 60;
constexpr int32_t kColsPasteWidthMax = 1023;

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, kPopup, BEEP_EXCLAMATION);
}

// Copies the next blank-separated word in upper case to out and returns the position behind it.
// Null means no word was left, so callers loop until null and may pass null operands.
const char* NextToken(const char* p, std::string& out)
{
    out.clear();
    if (p == nullptr)
        return nullptr;
    while (*p == ' ')
        p++;
    if (*p == '\0')
        return nullptr;
    while (*p != '\0' && *p != ' ')
        out += static_cast<char>(toupper(static_cast<unsigned char>(*p++)));
    return p;
}

// Digits only, without a sign. At most nine of them are accepted, so the largest value, 999999999,
// still fits an int32_t.
bool IsNumber(const std::string& s)
{
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)) != 0; });
}

// LOCATEs a label; the line then at the top, or null when it failed.
LineRecord* LocatedLabel(EditTask* task, const std::string& label)
{
    // LocateExecute brings the labelled line to the top of the display, where it is picked up.
    // Resolving a label therefore scrolls the display.
    if (LocateExecute(task, label.c_str()) != 0)
        return nullptr;
    return TaskTopLine(task);
}

void LocateRecord(EditTask* task, const LineRecord* line)
{
    if (line == nullptr || !LineIsData(line))
        return;
    char number[16];
    snprintf(number, sizeof number, "%d", LineGetNumber(line));
    LocateExecute(task, number);
}

// Focus to the edit area and Enter processing, as the column commands end.
void FinishColumns(EditTask* task)
{
    task->focusPane = FOCUS_EDIT;
    TaskSetRepaint(task, 1);
    TaskSetCaretPending(task, 1);
    // Comes last because Enter processing works on the task as it then stands.
    EditEnterProcess(task);
}

// Null means no line was changed and leaves display and cursor alone. Otherwise the line is
// scrolled to the top if asked for or if it is not on the display, and the cursor goes to the
// given data column.
void CursorOnChanged(EditTask* task, LineRecord* line, int32_t column, bool toTop)
{
    if (line == nullptr)
        return;
    if (toTop || TaskRowOfLine(task, line) == 0) {
        TaskSetTopLine(task, line);
        TaskFrameFill(task);
    }
    TaskSetCursorToLine(task, line);
    TaskSetCursorCol(task, TaskPrefixWidth(task) + column - TaskLeftColumn(task));
}

} // namespace

// Fills result from the operands, or from the block selection when there are none. After a refusal
// result is empty, with null lines and zero columns. With check false the column rules are left to
// the caller, as COLSINSERT needs because its second number is a count.
bool ColsOperandParse(EditTask* task, ColsRange* result, const char* operands, bool check)
{
    *result = ColsRange{nullptr, nullptr, 0, 0};
    std::string token;
    const char* p = NextToken(operands, token);
    if (p == nullptr) {
        if (!TaskHasSelection(task)) {
            Refuse(task, "No selection, and no parameters specified.");
            return false;
        }
        if (TaskSelKind(task) != kBlockMode) {
            Refuse(task, "Selection is stream, use CTRL + Mouse to select rectangle.");
            return false;
        }
        LineRecord* last = SelectionLastLine(task);
        // The selection's end column lies one past the marked part: start 5 and end 9 mean columns
        // 5..8. A mark of no width returns false without a message.
        if (last == nullptr || TaskSelStartCol(task) >= TaskSelEndCol(task))
            return false;
        *result = ColsRange{TaskSelection(task), last, TaskSelStartCol(task), TaskSelEndCol(task) - 1};
    } else {
        int numbers = 0, labels = 0;
        LineRecord* firstLabelled = nullptr;
        for (; p != nullptr; p = NextToken(p, token)) {
            // The first number sets both columns, so "12" alone means column 12 only, and "12 20"
            // means columns 12..20.
            if (IsNumber(token)) {
                const int32_t n = static_cast<int32_t>(atol(token.c_str()));
                if (numbers++ == 0)
                    result->c1 = result->c2 = n;
                else
                    result->c2 = n;
            } else if (token[0] == '.') {
                LineRecord* line = LocatedLabel(task, token);
                if (line == nullptr) {
                    *result = ColsRange{nullptr, nullptr, 0, 0};
                    return false;
                }
                // The first label sets the start of the range, a later one its end. They are taken
                // in the order typed.
                if (labels++ == 0)
                    result->first = firstLabelled = line;
                else
                    result->last = line;
            } else {
                Refuse(task, "Parameter must be column number or label.");
                *result = ColsRange{nullptr, nullptr, 0, 0};
                return false;
            }
        }
        // Without labels the range is the whole file; with one label it runs from there to the
        // last line.
        if (result->first == nullptr)
            result->first = TaskFirstLine(task);
        if (result->last == nullptr)
            result->last = TaskLastLine(task);
        // Looking up a second label has scrolled the display to it, so the first labelled line is
        // located again.
        if (labels > 0)
            LocateRecord(task, firstLabelled);
    }
    // Operands made of labels alone leave c1 at 0 and are refused here.
    if (check && result->c1 < 1) {
        Refuse(task, "Start column must be 1 or greater.");
        *result = ColsRange{nullptr, nullptr, 0, 0};
        return false;
    }
    if (check && result->c2 < result->c1) {
        Refuse(task, "End column must be equal or greater than start column.");
        *result = ColsRange{nullptr, nullptr, 0, 0};
        return false;
    }
    return true;
}

int CmdColsCopy(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    // The range may run to the end of the file or to a label further down, so all lines have to be
    // loaded before it is resolved.
    EditFileReadAll(task);
    ColsRange r;
    if (!ColsOperandParse(task, &r, operands, true) || r.first == nullptr || r.last == nullptr || r.c1 == 0 ||
        r.c2 == 0)
        return -1;
    return ClipboardWriteColumns(task, r.first, r.last, r.c1, r.c2);
}

namespace {

// Deletes the range's columns from its data lines, recolours them and puts
// the cursor on the first changed line; the selection is over.
void DeleteColumns(EditTask* task, const ColsRange& r)
{
    // The range was copied into r beforehand, so the selection can be given up before the lines
    // change.
    SelectionReset(task);
    // Both ends are included: columns 5..8 are 8 - 5 + 1 = 4 characters.
    const int32_t count = r.c2 - r.c1 + 1;
    LineRecord* firstChanged = nullptr;
    for (LineRecord* l = r.first; l != nullptr; l = l == r.last ? nullptr : LineBelow(l)) {
        if (!LineIsData(l))
            continue;
        LineDeleteChars(task, l, r.c1, count);
        LineColorize(task, l);
        if (firstChanged == nullptr)
            firstChanged = l;
    }
    CursorOnChanged(task, firstChanged, r.c1, false);
    TaskNextChangeGen(task);
    FinishColumns(task);
}

} // namespace

// Parses once and uses the same range for copy and delete, so the two cannot differ.
int CmdColsCut(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    // The delete needs the same range: the selection is read before the copy.
    ColsRange r;
    EditFileReadAll(task);
    if (!ColsOperandParse(task, &r, operands, true) || r.first == nullptr || r.c1 == 0)
        return -1;
    // If the clipboard did not take the text, no column is deleted.
    if (ClipboardWriteColumns(task, r.first, r.last, r.c1, r.c2) != 0)
        return -1;
    // The labels were resolved already: delete over the same lines.
    DeleteColumns(task, r);
    return 0;
}

int CmdColsDelete(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    EditFileReadAll(task);
    ColsRange r;
    if (!ColsOperandParse(task, &r, operands, true) || r.first == nullptr || r.c1 == 0)
        return -1;
    DeleteColumns(task, r);
    return 0;
}

int CmdColsInsert(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    EditFileReadAll(task);
    ColsRange r;
    // Skips leading blanks, so operands made of blanks alone count as none and the block selection
    // is used.
    const bool withOperands = operands != nullptr && operands[strspn(operands, " ")] != '\0';
    if (!ColsOperandParse(task, &r, operands, false) || r.first == nullptr || r.c1 < 1)
        return -1;
    // Typed operands give a start column and a count: "10 4" inserts four blanks at column 10. A
    // block over columns 10..13 gives the same count from its width.
    int32_t count = withOperands ? r.c2 : r.c2 - r.c1 + 1;
    if (count < 1)
        return -1;
    if (count > kColsInsertMax) {
        count = kColsInsertMax;
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Insert limited to %d columns, repeat command if more needed.",
                       kColsInsertMax);
    }
    const std::string blanks(static_cast<size_t>(count), ' ');
    LineRecord* firstChanged = nullptr;
    for (LineRecord* l = r.first; l != nullptr; l = l == r.last ? nullptr : LineBelow(l)) {
        // Blanks past the end of a line's text would only be trailing blanks.
        if (!LineIsData(l) || LineGetLength(l) < r.c1)
            continue;
        // The first refused insertion ends the loop. Lines already widened stay so, and the cursor
        // and change generation are still updated for them.
        if (LineInsertChars(task, l, blanks.c_str(), r.c1, count) != 0)
            break;
        LineColorize(task, l);
        if (firstChanged == nullptr)
            firstChanged = l;
    }
    SelectionReset(task);
    // With typed operands the first changed line is scrolled to the top; with a selection it is on
    // the display already in the usual case and stays in its row.
    CursorOnChanged(task, firstChanged, r.c1, withOperands);
    TaskNextChangeGen(task);
    FinishColumns(task);
    return 0;
}

namespace {

// The lines of the clipboard text, CR, LF or CR LF ended.
struct ClipLines {
    // Next unread character; end is the position one past the text. The reader owns neither, so
    // the buffer must outlive it.
    const char* p;
    const char* end;
    // Gives the next line without its line end; false when the text is used up. An empty line
    // inside the text gives an empty piece, but a line end closing the text adds none.
    bool Next(std::string& line)
    {
        if (p >= end)
            return false;
        const char* s = p;
        while (p < end && *p != '\r' && *p != '\n')
            p++;
        line.assign(s, static_cast<size_t>(p - s));
        if (p < end && *p == '\r')
            p++;
        if (p < end && *p == '\n')
            p++;
        return true;
    }
};

} // namespace

// Takes at most one column and one label, in either order. What is missing comes from the cursor,
// with the top line as last resort for the start line.
int CmdColsPaste(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (RefusedInBrowse(task))
        return -1;
    EditFileReadAll(task);
    int32_t column = 0;
    LineRecord* first = nullptr;
    std::string token;
    for (const char* p = NextToken(operands, token); p != nullptr; p = NextToken(p, token)) {
        if (IsNumber(token)) {
            if (column != 0) {
                Refuse(task, "COLSPASTE only allowed to specify one column.");
                return -1;
            }
            column = static_cast<int32_t>(atol(token.c_str()));
        } else if (token[0] == '.') {
            if (first != nullptr) {
                Refuse(task, "COLSPASTE only allowed to specify one label.");
                return -1;
            }
            first = LocatedLabel(task, token);
            if (first == nullptr)
                return -1;
        } else {
            Refuse(task, "COLSPASTE parameter must be column number or label.");
            return -1;
        }
    }
    if (first == nullptr)
        first = TaskCursorLine(task) != nullptr ? TaskCursorLine(task) : TaskTopLine(task);
    if (column == 0) {
        // A cursor in the prefix area names no data column, so the command is refused before the
        // clipboard is read.
        if (TaskCursorCol(task) <= TaskPrefixWidth(task)) {
            Refuse(task, "COLSPASTE paste column must be in data area.");
            return -1;
        }
        column = TaskCursorDataCol(task);
    }
    char* text = nullptr;
    int64_t length = 0;
    if (!ClipboardReadText(TaskSession(task), &text, &length)) {
        Refuse(task, "COLSPASTE clipboard is empty.");
        return -1;
    }
    // The first line's length sets the width the other lines must have. If no CR or LF is found,
    // firstEnd reaches length and the text is a stream, which has no rows to spread over lines.
    const size_t firstEnd = strcspn(text, "\r\n");
    int result = 0;
    if (static_cast<int64_t>(firstEnd) >= length) {
        Refuse(task, "COLSPASTE clipboard contains stream, can not do column paste.");
        result = -1;
    } else if (firstEnd > static_cast<size_t>(kColsPasteWidthMax)) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "COLSPASTE max width allowed for cols paste field is %d.",
                       kColsPasteWidthMax);
        result = -1;
    }
    if (result == 0) {
        ClipLines lines{text, text + length};
        std::string piece;
        LineRecord* line = first;
        bool have = lines.Next(piece);
        while (have && line != nullptr) {
            // At the end of the file the rectangle goes on in new empty data lines. Each is put in
            // before the bottom line, so the step below it reaches the bottom line again and the
            // next piece gets its own new line.
            if (LineGetType(line) == LINE_BOTTOM) {
                LineRecord* fresh = LineNew(task, "", 0);
                if (fresh == nullptr)
                    break;
                LineSetType(fresh, LINE_DATA);
                LineSetVisible(fresh, 1);
                TaskInsertLineBefore(task, line, fresh);
                line = fresh;
            }
            // Lines that are not data are passed over without using up a piece, so the rows of the
            // rectangle land on successive data lines.
            if (LineIsData(line)) {
                // Checked as each piece is due, so rows pasted before a differing one remain in
                // the file.
                if (piece.size() != firstEnd) {
                    Refuse(task, "COLSPASTE clipboard lines do not have uniform length, can not continue.");
                    break;
                }
                if (LineGetLength(line) < column - 1)
                    LinePadToLength(task, line, column - 1);
                if (LineInsertChars(task, line, piece.c_str(), column, static_cast<int32_t>(piece.size())) != 0)
                    break;
                LineColorize(task, line);
                // The next piece is fetched only after the present one was inserted; when none is
                // left the loop ends.
                have = lines.Next(piece);
            }
            line = LineBelow(line);
        }
    }
    // Reached after a refused clipboard text too, so the buffer is freed and the display refreshed
    // in either case.
    free(text);
    TaskFrameFill(task);
    TaskNextChangeGen(task);
    FinishColumns(task);
    return result;
}
