// Scrolling the view of an edit task and MERGEMSG. The view is the frame of
// lines shown in the rows of the edit area (its top line decides the rest)
// and LeftColumn, the number of data columns scrolled off to the left.
// Every scroll ends with the focus rule: with the focus in the edit area the
// caret is placed again, otherwise the focus goes to the command field.
#include "edit/scrolling.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/locate.h"

namespace {

MouseScrollHooks g_mouseHooks{};

bool IsHexKind(int kind) { return kind >= LINE_HEX_HIGH && kind <= LINE_HEX_SEPARATOR; }
// The high and low hex lines never stand at the top alone: a one-line step
// that lands on them goes on.
bool StepGoesOn(const LineRecord* line) { return line != nullptr && (line->kind == LINE_HEX_HIGH || line->kind == LINE_HEX_LOW); }

int32_t Rows(const EditTask* task) { return task->session != nullptr ? std::clamp(SessRows(task->session), 1, TASK_FRAME_SLOTS) : 1; }
int32_t Cols(const EditTask* task) { return task->session != nullptr ? SessCols(task->session) : 80; }
int32_t FirstDataCol(const EditTask* task) { return TaskPrefixWidth(task) + 1; }

// Data columns the edit area shows.
int32_t ShownWidth(const EditTask* task)
{
    return std::max(std::min(Cols(task) - TaskPrefixWidth(task), TaskMaxRecLen(task)), 1);
}

void ClearFindWrap(EditTask* task) { task->rfindWrap = task->rchangeWrap = 0; }

void FocusRule(EditTask* task)
{
    if (task->focusPane == FOCUS_EDIT)
        TaskSetCaretPending(task, 1);
    else
        EditFocusCommandLine(task);
}

// A line takes a row of the edit area as the frame is filled: it is shown,
// and a hex line only with the record it belongs to.
bool TakesRow(const LineRecord* line)
{
    if (!LineIsVisible(line))
        return false;
    if (!IsHexKind(line->kind))
        return true;
    const LineRecord* owner = LineAbove(line);
    while (owner != nullptr && IsHexKind(owner->kind))
        owner = LineAbove(owner);
    return owner == nullptr || LineIsVisible(owner);
}

LineRecord* RowLineBelow(LineRecord* line)
{
    for (LineRecord* l = LineBelow(line); l != nullptr; l = LineBelow(l))
        if (TakesRow(l))
            return l;
    return nullptr;
}

LineRecord* RowLineAbove(LineRecord* line)
{
    for (LineRecord* l = LineAbove(line); l != nullptr; l = LineAbove(l))
        if (TakesRow(l))
            return l;
    return nullptr;
}

LineRecord* CursorOrTopLine(const EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    return line != nullptr ? line : TaskTopLine(task);
}

// --- Scroll amounts -----------------------------------------------------------

enum class AmountKind { kNumber, kCsr, kData, kHalf, kMax, kPage, kInvalid };

struct ScrollAmount {
    AmountKind kind;
    int32_t n;
};

constexpr int kAmountLooked = 15;
// A number beyond every file and every line; larger ones stop growing.
constexpr int32_t kAmountMax = 99999999;

struct AmountLetter {
    char letter;
    AmountKind kind;
};
constexpr AmountLetter kAmountLetters[] = {
    {'C', AmountKind::kCsr}, {'D', AmountKind::kData}, {'H', AmountKind::kHalf},
    {'M', AmountKind::kMax}, {'P', AmountKind::kPage},
};

// The first letter of a word decides; a number must be digits alone (blanks
// may follow), so "0X" is no amount.
ScrollAmount ParseAmount(const char* text)
{
    char s[kAmountLooked + 1];
    while (*text == ' ')
        text++;
    int len = 0;
    for (; text[len] != '\0' && len < kAmountLooked; len++)
        s[len] = static_cast<char>(toupper(static_cast<unsigned char>(text[len])));
    s[len] = '\0';
    if (isdigit(static_cast<unsigned char>(s[0]))) {
        int64_t n = 0;
        int i = 0;
        for (; isdigit(static_cast<unsigned char>(s[i])); i++)
            n = std::min<int64_t>(n * 10 + (s[i] - '0'), kAmountMax);
        while (s[i] == ' ')
            i++;
        if (s[i] != '\0')
            return {AmountKind::kInvalid, 0};
        return {AmountKind::kNumber, static_cast<int32_t>(n)};
    }
    for (const AmountLetter& a : kAmountLetters)
        if (s[0] == a.letter)
            return {a.kind, 0};
    return {AmountKind::kInvalid, 0};
}

// The amount text of a command: its operand, else the default of the
// variable; PAGE when the variable is empty too (the main profile sets it).
const char* AmountText(EditTask* task, const char* operand, const char* variable)
{
    if (operand != nullptr)
        return operand;
    const char* value = task->session != nullptr ? VarGetValue(task->session, variable) : nullptr;
    return value != nullptr && value[0] != '\0' ? value : "PAGE";
}

// Reads the amount; false (message shown) when it is none.
bool ReadAmount(EditTask* task, const char* operand, const char* variable, ScrollAmount* amount)
{
    const char* text = AmountText(task, operand, variable);
    *amount = ParseAmount(text);
    if (amount->kind != AmountKind::kInvalid)
        return true;
    TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Invalid scroll amount %s", text);
    return false;
}

// Lines to move for n > 1: whole records in hex mode; DATA keeps one line
// (one record) of the old page in view.
int32_t LinesToMove(const EditTask* task, int32_t n, bool data)
{
    if (TaskHexMode(task)) {
        const int32_t group = TaskHexLinesPerRecord(task) + 1;
        n -= n % group;
        if (data)
            n -= group;
    } else if (data) {
        n -= 1;
    }
    return std::max(n, 0);
}

enum class Vertical { kUp, kDown };

// The top line moves n rows up (fewer at the start of the file) or down (at
// most to the last line, reading on in a partly loaded file after every
// page; the caller read before the first). The cursor moves with its line:
// up from rows 1 to SessRows - 1, down from row 2 or below.
void ScrollRows(EditTask* task, int32_t n, Vertical dir)
{
    LineRecord* top = TaskTopLine(task);
    if (top == nullptr)
        return;
    const bool up = dir == Vertical::kUp;
    const int32_t rows = Rows(task);
    int32_t row = TaskCursorRow(task);
    for (int32_t i = 0; i < n; i++) {
        if (!up && i > 0 && i % rows == 0)
            EditFileReadMore(task);
        LineRecord* next = up ? RowLineAbove(top) : RowLineBelow(top);
        if (next == nullptr)
            break;
        top = next;
        if (up && row >= 1 && row <= rows - 1)
            row++;
        else if (!up && row >= 2)
            row--;
    }
    TaskSetCursorRow(task, row);
    TaskSetTopLine(task, top);
    TaskSetRepaint(task, 1);
}

// The cursor row moved up off hex lines onto the row of their record.
int32_t DataRowOfCursor(const EditTask* task)
{
    int32_t row = TaskCursorRow(task);
    while (row > 1 && TaskFrameLine(task, row) != nullptr && IsHexKind(TaskFrameLine(task, row)->kind))
        row--;
    return row;
}

void SetLeft(EditTask* task, int32_t left)
{
    TaskSetLeftColumn(task, std::max(left, 0));
    TaskSetRepaint(task, 1);
}

// The horizontal amount in columns for a number, DATA, HALF or PAGE.
int32_t Columns(const ScrollAmount& amount, int32_t w)
{
    switch (amount.kind) {
    case AmountKind::kNumber:
        return amount.n;
    case AmountKind::kData:
        return w - 1;
    case AmountKind::kHalf:
        return w / 2;
    default:
        return w;
    }
}

void AfterSideways(EditTask* task)
{
    TaskSetRepaint(task, 1);
    TaskInvalidateRuler(task);
    FocusRule(task);
}

} // namespace

// --- One-line and one-column steps ---------------------------------------------

void ViewScrollUpLine(EditTask* task)
{
    if (task == nullptr)
        return;
    ClearFindWrap(task);
    LineRecord* top = TaskTopLine(task);
    LineRecord* above = top != nullptr ? RowLineAbove(top) : nullptr;
    if (above == nullptr)
        return;
    do {
        if (TaskCursorRow(task) >= 1)
            TaskSetCursorRow(task, 1);
        TaskFrameShiftDown(task);
        TaskSetTopLine(task, above);
        top = above;
        above = RowLineAbove(top);
    } while (StepGoesOn(top) && above != nullptr);
    TaskSetRepaint(task, 1);
    FocusRule(task);
}

void ViewScrollDownLine(EditTask* task)
{
    if (task == nullptr)
        return;
    EditFileReadMore(task);
    ClearFindWrap(task);
    const int32_t rows = Rows(task);
    for (;;) {
        // The line in the last row, counted from the cursor line.
        LineRecord* line = TaskCursorLine(task);
        int32_t row = TaskCursorRow(task);
        if (line == nullptr) {
            line = TaskTopLine(task);
            row = 1;
        }
        if (line == nullptr)
            break;
        for (LineRecord* next; row < rows && (next = RowLineBelow(line)) != nullptr; row++)
            line = next;
        LineRecord* top = TaskTopLine(task);
        LineRecord* newTop = top != nullptr ? RowLineBelow(top) : nullptr;
        if (RowLineBelow(line) == nullptr || newTop == nullptr)
            break;
        if (TaskCursorRow(task) >= 1)
            TaskSetCursorRow(task, rows);
        TaskFrameShiftUp(task);
        TaskSetTopLine(task, newTop);
        if (!StepGoesOn(newTop))
            break;
    }
    TaskSetRepaint(task, 1);
    FocusRule(task);
}

void ViewScrollLeftColumn(EditTask* task)
{
    if (task == nullptr)
        return;
    TaskSetCursorCol(task, FirstDataCol(task));
    if (TaskLeftColumn(task) > 0)
        SetLeft(task, TaskLeftColumn(task) - 1);
    TaskInvalidateRuler(task);
    FocusRule(task);
}

void ViewScrollRightColumn(EditTask* task)
{
    if (task == nullptr)
        return;
    if (TaskLeftColumn(task) - TaskPrefixWidth(task) + Cols(task) < TaskMaxRecLen(task)) {
        TaskSetCursorCol(task, Cols(task));
        SetLeft(task, TaskLeftColumn(task) + 1);
    }
    TaskInvalidateRuler(task);
    FocusRule(task);
}

// --- UP, DOWN, LEFT, RIGHT -------------------------------------------------------

namespace {

// What a vertical scroll amount asks for: the rows to move, whether DATA
// keeps a line of the old page, and where the cursor goes after.
struct VerticalMove {
    int32_t n = 0;
    bool data = false;
    bool toCommand = false;
    bool toBottomRow = false;
};

// UP CSR: the cursor line goes to the last usable row: all rows, or whole
// records less one in hex mode. With the whole file shown the cursor just
// goes to row 1.
VerticalMove CsrUp(EditTask* task)
{
    const int32_t rows = Rows(task);
    const LineRecord* top = TaskTopLine(task);
    const LineRecord* cursorLine = TaskCursorLine(task);
    if (top != nullptr && top->kind == LINE_TOP && cursorLine != nullptr && cursorLine->kind == LINE_BOTTOM) {
        TaskSetCursorRow(task, 1);
        return {};
    }
    int32_t r = TaskCursorRow(task);
    int32_t lastRow = rows;
    if (TaskHexMode(task)) {
        r = DataRowOfCursor(task);
        TaskSetCursorRow(task, r);
        const int32_t group = TaskHexLinesPerRecord(task) + 1;
        lastRow = (rows / group - 1) * group + 1;
    }
    if (r >= 1 && r < lastRow)
        return {.n = lastRow - r, .toBottomRow = true};
    return {.n = rows, .toCommand = true};
}

// DOWN CSR: the cursor line (the record of a hex line) becomes the top line;
// from the command field or row 1 a page.
VerticalMove CsrDown(EditTask* task)
{
    const int32_t row = TaskCursorRow(task);
    const int32_t r = row >= 2 ? DataRowOfCursor(task) : row;
    LineRecord* line = r >= 1 ? TaskFrameLine(task, r) : nullptr;
    if (row >= 2 && line != nullptr) {
        TaskSetTopLine(task, line);
        TaskSetCursorRow(task, 1);
        TaskSetRepaint(task, 1);
        return {};
    }
    return {.n = Rows(task), .toCommand = true};
}

// A move of n rows that takes the cursor's line out of the edit area sends
// the focus to the command field.
VerticalMove RowsMove(int32_t n, Vertical dir, int32_t row, int32_t rows)
{
    return {.n = n, .toCommand = dir == Vertical::kUp ? row + n > rows : row <= n};
}

// UP and DOWN: the same amounts in either direction; CSR and the edge of
// the file (TOP or BOTTOM) are each direction's own.
int CmdVertical(EditTask* task, const char* operand, Vertical dir)
{
    if (task == nullptr)
        return -1;
    ScrollAmount amount;
    if (!ReadAmount(task, operand, "ZSCROLL.VERT", &amount))
        return -1;
    ClearFindWrap(task);
    const bool up = dir == Vertical::kUp;
    const LineRecord* from = CursorOrTopLine(task);
    if (from == nullptr || from->kind == (up ? LINE_TOP : LINE_BOTTOM))
        return 0;
    if (!up)
        EditFileReadMore(task);
    const int32_t rows = Rows(task);
    const int32_t row = TaskCursorRow(task);
    VerticalMove move;
    switch (amount.kind) {
    case AmountKind::kNumber:
        move = RowsMove(amount.n, dir, row, rows);
        break;
    case AmountKind::kCsr:
        move = up ? CsrUp(task) : CsrDown(task);
        break;
    case AmountKind::kHalf:
        move = RowsMove(rows / 2, dir, row, rows);
        break;
    case AmountKind::kPage:
        move = {.n = rows, .toCommand = true};
        break;
    case AmountKind::kData:
        move = {.n = rows, .data = true};
        break;
    case AmountKind::kMax:
        if (up)
            CmdTop(task);
        else
            CmdBottom(task);
        EditFocusCommandLine(task);
        return 0;
    case AmountKind::kInvalid:
        return -1;
    }
    if (move.n == 1 && up)
        ViewScrollUpLine(task);
    else if (move.n == 1)
        ViewScrollDownLine(task);
    else if (move.n > 1)
        ScrollRows(task, LinesToMove(task, move.n, move.data), dir);
    if (move.toBottomRow)
        CursorBottomRow(task);
    if (move.toCommand)
        EditFocusCommandLine(task);
    else
        FocusRule(task);
    return 0;
}

// What LEFT and RIGHT start from: the prefix width, the data columns shown,
// the cursor column and LeftColumn.
struct SidewaysView {
    int32_t pw, w, c, left;
};

SidewaysView SidewaysViewOf(const EditTask* task)
{
    return {TaskPrefixWidth(task), ShownWidth(task), TaskCursorCol(task), TaskLeftColumn(task)};
}

void ScrollLeftBy(EditTask* task, const ScrollAmount& amount, const SidewaysView& v)
{
    switch (amount.kind) {
    case AmountKind::kCsr: {
        // The cursor's data column goes to the right edge.
        const int32_t n = std::min(v.c > v.pw && v.c < v.pw + v.w ? v.w - v.c + v.pw : v.w, v.left);
        SetLeft(task, v.left - n);
        TaskSetCursorCol(task, v.pw + v.w);
        break;
    }
    case AmountKind::kMax:
        SetLeft(task, 0);
        TaskSetCursorCol(task, v.pw + 1);
        break;
    default: {
        const int32_t n = std::clamp(Columns(amount, v.w), 0, v.left);
        SetLeft(task, v.left - n);
        // A cursor in the data keeps its data column while that stays shown.
        if (v.c > v.pw)
            TaskSetCursorCol(task, std::min(v.c + n, v.pw + v.w));
        break;
    }
    }
}

void ScrollRightBy(EditTask* task, const ScrollAmount& amount, const SidewaysView& v)
{
    const int32_t lastLeft = std::max(TaskMaxRecLen(task) - 1, 0);
    if (amount.kind == AmountKind::kMax) {
        SetLeft(task, lastLeft);
        TaskSetCursorCol(task, v.pw + 1);
        return;
    }
    int32_t n = Columns(amount, v.w);
    if (amount.kind == AmountKind::kCsr) // the cursor's data column becomes the first one shown
        n = v.c > v.pw + 1 ? v.c - v.pw - 1 : v.w;
    // LeftColumn grows column by column up to MaxRecLen - 1; a cursor right
    // of the first data column moves left with its text.
    const int32_t steps = std::clamp(n, 0, std::max(lastLeft - v.left, 0));
    SetLeft(task, v.left + steps);
    if (v.c > v.pw + 1)
        TaskSetCursorCol(task, std::max(v.c - steps, v.pw + 1));
}

// LEFT and RIGHT: the amount is read, the view moves, the ruler follows.
int CmdSideways(EditTask* task, const char* operand,
                void (*scroll)(EditTask*, const ScrollAmount&, const SidewaysView&))
{
    if (task == nullptr)
        return -1;
    ScrollAmount amount;
    if (!ReadAmount(task, operand, "ZSCROLL.HORIZ", &amount))
        return -1;
    scroll(task, amount, SidewaysViewOf(task));
    AfterSideways(task);
    return 0;
}

} // namespace

int CmdUp(EditTask* task, const char* operand) { return CmdVertical(task, operand, Vertical::kUp); }
int CmdDown(EditTask* task, const char* operand) { return CmdVertical(task, operand, Vertical::kDown); }
int CmdLeft(EditTask* task, const char* operand) { return CmdSideways(task, operand, ScrollLeftBy); }
int CmdRight(EditTask* task, const char* operand) { return CmdSideways(task, operand, ScrollRightBy); }

// --- Drag scrolling (ryxgui) ------------------------------------------------------

void EditSetMouseScrollHooks(const MouseScrollHooks& hooks)
{
    g_mouseHooks = hooks;
}

int MouseAutoScrollDelayMs(EditTask* task)
{
    const char* value = task != nullptr && task->session != nullptr ? VarGetValue(task->session, "ZSCROLLSPEED") : nullptr;
    const int speed = std::clamp(value != nullptr ? atoi(value) : 0, 0, 9);
    return (9 - speed) * 10;
}

namespace {

struct ViewPlace {
    const LineRecord* top;
    int32_t left, row, col;
    bool operator==(const ViewPlace&) const = default;
};

ViewPlace PlaceOf(const EditTask* task)
{
    return {TaskTopLine(task), TaskLeftColumn(task), TaskCursorRow(task), TaskCursorCol(task)};
}

// The cursor's place along one axis and its steps either way along it.
struct CursorAxis {
    int32_t (*place)(const EditTask*);
    void (*forward)(EditTask*, int mode);
    void (*back)(EditTask*, int mode);
};
constexpr CursorAxis kColumnAxis{TaskCursorCol, CursorRight, CursorLeft};
constexpr CursorAxis kRowAxis{TaskCursorRow, CursorDown, CursorUp};

// Moves the cursor step by step towards a place on an axis, at most `guard`
// steps; stops early when a step does not move it.
void FollowAxis(EditTask* task, const CursorAxis& axis, int32_t target, int32_t guard, int mode)
{
    for (; guard > 0 && axis.place(task) != target; guard--) {
        const int32_t before = axis.place(task);
        if (before < target)
            axis.forward(task, mode);
        else
            axis.back(task, mode);
        if (axis.place(task) == before)
            break;
    }
}

// Moves the cursor column by column towards a screen column.
void FollowColumn(EditTask* task, int32_t target, int mode)
{
    FollowAxis(task, kColumnAxis, target, Cols(task), mode);
}

// Moves the cursor row by row towards a row that shows a line.
void FollowRow(EditTask* task, int32_t target, int mode)
{
    target = std::clamp(target, 1, Rows(task));
    while (target > 1 && TaskFrameLine(task, target) == nullptr)
        target--;
    FollowAxis(task, kRowAxis, target, Rows(task), mode);
}

// The scrolled view is painted before the pause, and unless the user has
// moved on the step comes again for the same point.
void RepeatDragStep(WindowHandle window, EditTask* task, int x, int y)
{
    if (TaskNeedsRepaint(task)) {
        TaskInvalidateRows(task, 1, Rows(task), 1);
        TaskSetRepaint(task, 0);
    }
    if (g_mouseHooks.repaintNow != nullptr)
        g_mouseHooks.repaintNow(window);
    PlatSleep(MouseAutoScrollDelayMs(task));
    if (g_mouseHooks.mouseInputWaiting != nullptr && g_mouseHooks.mouseInputWaiting(window))
        return;
    if (g_mouseHooks.sendMouseMove != nullptr)
        g_mouseHooks.sendMouseMove(window, x, y);
}

} // namespace

void MouseAutoScroll(WindowHandle window, EditTask* task, int x, int y)
{
    if (task == nullptr || task->session == nullptr)
        return;
    Session* session = task->session;
    const int cw = std::max(SessCharWidth(session), 1);
    const int lh = std::max(SessLineHeight(session), 1);
    const int32_t rows = Rows(task);
    const int32_t pw = TaskPrefixWidth(task);
    const int y0 = task->mouseY;
    task->mouseX = x;
    task->mouseY = y;

    const LineRecord* line = TaskCursorLine(task);
    if (line == nullptr || TaskCursorCol(task) < 1)
        return;
    if ((y < y0 && line->kind == LINE_TOP) || (y > y0 && line->kind == LINE_BOTTOM))
        return;
    // Left of the edit area, above it or below its rows the drag does not
    // follow; to the right it scrolls as far as MaxRecLen.
    if (x < 0 || y < 0 || y >= rows * lh)
        return;
    const int32_t col = std::max((x + cw - 1) / cw, 1);
    if (col > pw && TaskLeftColumn(task) + col - pw > TaskMaxRecLen(task) + 1)
        return;

    const bool ctrl = g_mouseHooks.ctrlKeyDown != nullptr && g_mouseHooks.ctrlKeyDown();
    const int mode = ctrl ? 1 : TaskCursorCol(task) <= pw ? 3 : 2;
    const ViewPlace before = PlaceOf(task);
    bool edge = false;

    // Sideways only while the cursor is in the data.
    if (TaskCursorCol(task) > pw) {
        if (x > Cols(task) * cw - cw / 2) {
            CursorRight(task, mode);
            edge = true;
        } else {
            FollowColumn(task, std::max(col, pw + 1), mode);
        }
    }
    if (y < lh / 2) {
        CursorUp(task, mode);
        edge = true;
    } else if (y > rows * lh - lh / 2) {
        CursorDown(task, mode);
        edge = true;
    } else {
        FollowRow(task, y / lh + 1, mode);
    }

    // At an edge that still moved something the step repeats while the
    // button is down; a step that moved nothing ends the repetition.
    if (!edge || PlaceOf(task) == before || !task->mouseSelecting || window == nullptr)
        return;
    RepeatDragStep(window, task, x, y);
}

// --- MERGEMSG ---------------------------------------------------------------------

namespace {

constexpr int kMsgLineMax = 255;
constexpr int kFormatOneMarkAt = 66; // zero bytes at 66, 67 and 68 mark format 1

struct MsgLine {
    char text[kMsgLineMax + 1];
    int length;
};

// One line of at most 255 bytes (the rest of a longer line is passed over);
// zero bytes are kept. False at the end of the file.
bool ReadMsgLine(FILE* file, MsgLine* line)
{
    int n = 0;
    bool any = false;
    for (int c; (c = fgetc(file)) != EOF;) {
        any = true;
        if (c == '\n')
            break;
        if (n < kMsgLineMax)
            line->text[n++] = static_cast<char>(c);
    }
    if (n > 0 && line->text[n - 1] == '\r')
        n--;
    line->text[n] = '\0';
    line->length = n;
    return any;
}

bool IsFormatOne(const MsgLine& first)
{
    return first.length > kFormatOneMarkAt + 2 && first.text[kFormatOneMarkAt] == '\0' &&
           first.text[kFormatOneMarkAt + 1] == '\0' && first.text[kFormatOneMarkAt + 2] == '\0';
}

// The name part of a path, after its last folder separator.
const char* NamePart(const char* path, size_t length)
{
    const char* name = path;
    for (size_t i = 0; i < length; i++)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            name = path + i + 1;
    return name;
}

// The base name of a path (no folder, no extension), upper-cased, into out;
// false when the name has no extension dot.
bool BaseNameUpper(const char* path, size_t length, char* out, size_t outSize)
{
    const char* name = NamePart(path, length);
    const char* end = path + length;
    const char* dot = nullptr;
    for (const char* p = name; p < end; p++)
        if (*p == '.')
            dot = p;
    const char* stop = dot != nullptr ? dot : end;
    size_t n = 0;
    for (const char* p = name; p < stop && n + 1 < outSize; p++)
        out[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    out[n] = '\0';
    return dot != nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t ReadNumber(const char*& p, const char* end)
{
    int64_t n = 0;
    for (; p < end && IsDigit(*p); p++)
        n = std::min<int64_t>(n * 10 + (*p - '0'), kAmountMax);
    return static_cast<int32_t>(n);
}

const char* SkipMsgSeparators(const char* p, const char* end)
{
    while (p < end && *p == ' ')
        p++;
    while (p < end && *p == ':')
        p++;
    while (p < end && *p == ' ')
        p++;
    return p;
}

// A message for a line of the edited file.
struct MsgEntry {
    int32_t line;
    char text[kMsgLineMax + 32];
};

enum class Parsed { kSkip, kEntry, kStop };

// Format 2: file-name(line[,column]) : text.
Parsed ParseFormatTwo(EditTask* task, const MsgLine& msg, const char* expected, MsgEntry* entry)
{
    const char* begin = msg.text;
    const char* end = msg.text + msg.length;
    const char* paren = static_cast<const char*>(memchr(begin, '(', static_cast<size_t>(msg.length)));
    if (paren == nullptr)
        return Parsed::kSkip;
    char base[kMsgLineMax + 1];
    if (!BaseNameUpper(begin, static_cast<size_t>(paren - begin), base, sizeof base) || strcmp(base, expected) != 0)
        return Parsed::kSkip;
    const char* p = paren + 1;
    const bool hasNumber = p < end && IsDigit(*p);
    entry->line = ReadNumber(p, end);
    char column[16] = "";
    if (p < end && *p == ',') {
        p++;
        size_t n = 0;
        for (; p < end && IsDigit(*p) && n + 1 < sizeof column; p++)
            column[n++] = *p;
        column[n] = '\0';
    }
    const char* close = static_cast<const char*>(memchr(p, ')', static_cast<size_t>(end - p)));
    if (close == nullptr || !hasNumber) {
        TaskMessage(task, "MERGEMSG: message file not in format: file-name(line-number) : ...msg...", 1,
                    BEEP_EXCLAMATION);
        return Parsed::kStop;
    }
    const char* text = SkipMsgSeparators(close + 1, end);
    const int textLength = static_cast<int>(strnlen(text, static_cast<size_t>(end - text)));
    if (column[0] != '\0')
        snprintf(entry->text, sizeof entry->text, "(Col %s) %.*s", column, textLength, text);
    else
        snprintf(entry->text, sizeof entry->text, "%.*s", textLength, text);
    return Parsed::kEntry;
}

// Format 1: a file name padded with zero bytes, then the line number,
// blanks, a number, ':' characters, blanks and the text.
Parsed ParseFormatOne(EditTask* task, const MsgLine& msg, const char* expected, MsgEntry* entry)
{
    const char* begin = msg.text;
    const char* end = msg.text + msg.length;
    if (memchr(begin, ' ', static_cast<size_t>(msg.length)) == nullptr)
        return Parsed::kSkip;
    const size_t nameLength = strnlen(begin, static_cast<size_t>(strcspn(begin, " ")));
    char base[kMsgLineMax + 1];
    if (!BaseNameUpper(begin, nameLength, base, sizeof base) || strcmp(base, expected) != 0)
        return Parsed::kSkip;
    const char* p = begin + nameLength;
    while (p < end && !IsDigit(*p))
        p++;
    if (p == end) {
        TaskMessage(task, "MERGEMSG: message file not in correct format", 1, BEEP_EXCLAMATION);
        return Parsed::kStop;
    }
    entry->line = ReadNumber(p, end);
    while (p < end && *p == ' ')
        p++;
    while (p < end && IsDigit(*p))
        p++;
    p = SkipMsgSeparators(p, end);
    const int textLength = static_cast<int>(strnlen(p, static_cast<size_t>(end - p)));
    snprintf(entry->text, sizeof entry->text, "%.*s", textLength, p);
    return Parsed::kEntry;
}

// Puts the message under its line: LOCATE brings the line to row 1 and the
// NOTE line follows the line (after its hex lines and the notes already
// there, so several notes keep the order of the file). False (message
// shown) when there is no such line.
bool InsertNote(EditTask* task, const MsgEntry& entry)
{
    if (entry.line < 1) {
        TaskMessage(task, "MERGEMSG: line number must be greater than 0.", 1, BEEP_EXCLAMATION);
        return false;
    }
    char number[16];
    snprintf(number, sizeof number, "%d", entry.line);
    LocateExecute(task, number);
    TaskSetCursorRow(task, 1);
    TaskSetCursorCol(task, 1);
    LineRecord* line = TaskCursorLine(task);
    if (!LineIsData(line)) {
        TaskMessage(task, "MERGEMSG: unable to locate error line.", 1, BEEP_EXCLAMATION);
        return false;
    }
    int32_t length = static_cast<int32_t>(strnlen(entry.text, sizeof entry.text));
    const char* feed = static_cast<const char*>(memchr(entry.text, '\n', static_cast<size_t>(length)));
    if (feed != nullptr)
        length = static_cast<int32_t>(feed - entry.text);
    length = std::min(length, TaskMaxRecLen(task));
    LineRecord* note = LineNew(task, entry.text, length);
    if (note == nullptr) {
        TaskMessage(task, "MERGEMSG: not enough memory for the NOTE lines.", 1, BEEP_EXCLAMATION);
        return false;
    }
    LineSetType(note, LINE_NOTE);
    LineRecord* below = LineBelow(line);
    while (below != nullptr && (IsHexKind(below->kind) || below->kind == LINE_NOTE))
        below = LineBelow(below);
    TaskInsertLineBefore(task, below, note);
    if (TaskHexMode(task) && below != nullptr)
        TaskInsertHexLines(task, below);
    LineColorize(task, note);
    TaskFrameFill(task);
    TaskSetRepaint(task, 1);
    return true;
}

// The message file's path: a name without a folder is looked for in the
// edited file's folder.
void MessageFilePath(EditTask* task, const char* name, char* out, size_t outSize)
{
    if (strpbrk(name, "\\/:") != nullptr) {
        TextCopyBounded(out, outSize, name);
        return;
    }
    const char* folder = task->session != nullptr ? VarGetValue(task->session, "ZDSNPATH") : nullptr;
    if (folder == nullptr || folder[0] == '\0')
        folder = task->directory;
    const size_t n = strlen(folder);
    const char* separator = n == 0 || folder[n - 1] == '\\' ? "" : "\\";
    snprintf(out, outSize, "%s%s%s", folder, separator, name);
}

// The operand without surrounding blanks and double quotes.
void TrimmedName(const char* operand, char* out, size_t outSize)
{
    while (*operand == ' ')
        operand++;
    TextCopyBounded(out, outSize, operand);
    size_t n = strlen(out);
    while (n > 0 && out[n - 1] == ' ')
        out[--n] = '\0';
    if (n >= 2 && out[0] == '"' && out[n - 1] == '"') {
        out[n - 1] = '\0';
        memmove(out, out + 1, n - 1);
    }
}

} // namespace

int CmdMergeMsg(EditTask* task, const char* operand)
{
    if (task == nullptr)
        return -1;
    EditFileReadAll(task);
    char name[PLAT_PATH_MAX];
    TrimmedName(operand != nullptr ? operand : "", name, sizeof name);
    if (name[0] == '\0') {
        TaskMessage(task, "MERGEMSG: command requires file name.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    const int32_t wasModified = task->modified;
    char path[PLAT_PATH_MAX];
    MessageFilePath(task, name, path, sizeof path);
    FILE* file = PlatFileOpenShared(path, "rb");
    if (file == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Unable to open error message file '%s'", path);
        return -1;
    }

    MsgLine msg;
    const bool hasFirst = ReadMsgLine(file, &msg);
    const bool formatOne = hasFirst && IsFormatOne(msg);
    char expected[kMsgLineMax + 1];
    if (formatOne)
        BaseNameUpper(path, strlen(path), expected, sizeof expected);
    else
        BaseNameUpper(msg.text, strnlen(msg.text, sizeof msg.text), expected, sizeof expected);
    // In format 1 the first line is a message too; in format 2 it names
    // the source file and the messages follow.
    bool haveLine = formatOne || ReadMsgLine(file, &msg);
    if (!haveLine) {
        fclose(file);
        TaskMessage(task, "MERGEMSG: no error messages.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    int inserted = 0;
    int rc = 0;
    for (; haveLine; haveLine = ReadMsgLine(file, &msg)) {
        MsgEntry entry{};
        const Parsed parsed =
            formatOne ? ParseFormatOne(task, msg, expected, &entry) : ParseFormatTwo(task, msg, expected, &entry);
        if (parsed == Parsed::kSkip)
            continue;
        if (parsed == Parsed::kStop || !InsertNote(task, entry)) {
            rc = -1;
            break;
        }
        inserted++;
    }
    fclose(file);
    if (inserted > 0) {
        CmdTop(task);
        EditFocusCommandLine(task);
        LocateExecute(task, "SPECIAL");
        // The notes are no change of the file.
        task->modified = wasModified;
    }
    return rc;
}
