// Cursor movement and the non-character editing keys of an edit task. The
// cursor is a row of the edit area (0: the command field) and a screen
// column counted from the left edge of the prefix area.
#include "edit/cursor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/edit_task.h"
#include "core/color_profile.h"
#include "core/colorize.h"
#include "core/color_profile.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/enter.h"
#include "edit/scrolling.h"
#include "edit/selection.h"
#include "edit/typing.h"

namespace {

// The range test depends on the hex line kinds standing next to each other in the enumeration,
// from LINE_HEX_HIGH to LINE_HEX_SEPARATOR.
bool IsHexKind(int kind) { return kind >= LINE_HEX_HIGH && kind <= LINE_HEX_SEPARATOR; }
// Clamped to at least 1 and at most the number of frame slots, so that a row up to this value can
// be looked up in the frame. Without a session there is one row.
int32_t Rows(const EditTask* task) { return task->session != nullptr ? std::clamp(SessRows(task->session), 1, TASK_FRAME_SLOTS) : 1; }
int32_t Cols(const EditTask* task) { return task->session != nullptr ? SessCols(task->session) : 80; }
// With a prefix area 7 columns wide, the data starts in column 8.
int32_t FirstDataCol(const EditTask* task) { return TaskPrefixWidth(task) + 1; }
bool InData(const EditTask* task) { return TaskCursorCol(task) > TaskPrefixWidth(task); }

// Takes row and column as given, with no range check, so the caller makes sure that the row holds
// a line. The pending caret is what EditCtrlKey later looks for before it updates the status line.
void SetCursor(EditTask* task, int32_t row, int32_t col)
{
    TaskSetCursorRow(task, row);
    TaskSetCursorCol(task, col);
    TaskSetCaretPending(task, 1);
}

// The line a cursor step starts from: the cursor line, or the top line when
// the cursor is in the command field.
LineRecord* StepLine(const EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    return line != nullptr ? line : TaskTopLine(task);
}

// The result can be any visible kind, LINE_BOTTOM included, so callers that need text still test
// it with LineIsData. Null means nothing is shown below.
LineRecord* ShownBelow(LineRecord* line)
{
    LineRecord* next = LineBelow(line);
    while (next != nullptr && (!LineIsVisible(next) || IsHexKind(next->kind)))
        next = LineBelow(next);
    return next;
}

LineRecord* ShownAbove(LineRecord* line)
{
    LineRecord* prev = LineAbove(line);
    while (prev != nullptr && (!LineIsVisible(prev) || IsHexKind(prev->kind)))
        prev = LineAbove(prev);
    return prev;
}

// Mode 0 forgets an existing selection.
void ClearSelection(EditTask* task)
{
    if (TaskHasSelection(task))
        SelectionReset(task);
}

// SelectionExtend refuses to start on these kinds. SideSelectAllowed makes an exception for the
// bottom line.
bool NoSelectKind(int kind)
{
    return kind == LINE_TOP || kind == LINE_BOTTOM || kind == LINE_BNDS || kind == LINE_COLS || kind == LINE_MASK ||
           kind == LINE_NOTE || kind == LINE_TABS;
}

// A cursor in the prefix area counts as data position 1.
int32_t DataPos(const EditTask* task)
{
    return InData(task) ? TaskCursorDataCol(task) : 1;
}

// Takes the first entry above p, so the tab columns must be in ascending order; a 0 ends the list.
// With tabs 10 and 20, p = 10 gives 20 and p = 20 gives 0, which means no further tab.
int32_t NextTab(EditTask* task, int32_t p)
{
    int32_t* tabs = TaskTabColumns(task);
    if (tabs == nullptr)
        return 0;
    for (int i = 0; i < PROF_TAB_SLOTS && tabs[i] != 0; i++)
        if (tabs[i] > p)
            return tabs[i];
    return 0;
}

// Keeps the last entry below p, again relying on ascending order: tabs 10 and 20 with p = 20 give
// 10, and p = 10 gives 0.
int32_t PrevTab(EditTask* task, int32_t p)
{
    int32_t* tabs = TaskTabColumns(task);
    int32_t found = 0;
    if (tabs == nullptr)
        return 0;
    for (int i = 0; i < PROF_TAB_SLOTS && tabs[i] != 0; i++)
        if (tabs[i] < p)
            found = tabs[i];
    return found;
}

// The start column of the nearest column field of the colourisation
// profile after (dir 1) or before (dir -1) data position p; 0 when none.
int32_t FieldStart(const EditTask* task, int32_t p, int dir)
{
    const ColorProfile* colors = TaskProfileColours(task);
    if (colors == nullptr || !ColorProfileHasFields(colors))
        return 0;
    int32_t found = 0;
    const int n = std::clamp(colors->fieldCount, 0, COLOR_FIELDS_MAX);
    // The fields may come in any order, so all of them are looked at and the nearest is kept. With
    // starts 20, 5 and 12 and p = 10, dir 1 ends with 12 and dir -1 with 5.
    for (int i = 0; i < n; i++) {
        const int32_t from = colors->fields[i].from;
        if (dir > 0 && from > p && (found == 0 || from < found))
            found = from;
        if (dir < 0 && from >= 1 && from < p && from > found)
            found = from;
    }
    return found;
}

bool HasFields(const EditTask* task)
{
    const ColorProfile* colors = TaskProfileColours(task);
    return colors != nullptr && ColorProfileHasFields(colors);
}

bool HasTabs(EditTask* task)
{
    int32_t* tabs = TaskTabColumns(task);
    return tabs != nullptr && tabs[0] != 0;
}

// The data position p brought into view: the cursor column shows it.
void CursorToDataPos(EditTask* task, int32_t p)
{
    // With prefix width 7 and 20 columns scrolled off, position 25 lands in column 12. Nothing is
    // scrolled here, so a caller first makes sure that p is in view.
    TaskSetCursorCol(task, TaskPrefixWidth(task) + p - TaskLeftColumn(task));
    TaskSetCaretPending(task, 1);
}

// ryx3270 names the key that found no line in the cursor row.
bool NoLineFor(EditTask* task, const LineRecord* line, const char* key)
{
    // True tells the key to stop. The message goes only to a 3270 session; elsewhere the key is
    // dropped silently.
    if (line != nullptr)
        return false;
    if (task->session != nullptr && SessIs3270(task->session))
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Cursor must be on data line for %s to work.", key);
    return true;
}

bool ValueIs(Session* session, const char* name, const char* value)
{
    const char* v = VarGetValue(session, name);
    return v != nullptr && strcmp(v, value) == 0;
}

} // namespace

int LineIsBefore(const LineRecord* a, const LineRecord* b)
{
    // A line is not before itself, and a null on either side also gives 0.
    if (a == nullptr || b == nullptr || a == b)
        return 0;
    // Both directions in step: the cost follows the distance between the
    // lines, not the length of the file.
    const LineRecord* down = LineBelow(a);
    const LineRecord* up = LineAbove(a);
    while (down != nullptr || up != nullptr) {
        if (down == b)
            return 1;
        if (up == b)
            return 0;
        if (down != nullptr)
            down = LineBelow(down);
        if (up != nullptr)
            up = LineAbove(up);
    }
    // Both walks ran off their ends without meeting b, so the two lines are not in the same chain.
    return 0;
}

void EditFocusCommandLine(EditTask* task) { EditViewFocusCommand(task, true); }

// A selecting step calls SelectionExtend twice: with 0, 0 before the move, to anchor a new
// selection at the old position, and with the direction after it, when the cursor already stands
// at the new one. CursorDown, CursorLeft and CursorRight follow the same order.
void CursorUp(EditTask* task, int mode)
{
    // Reset ahead of the early returns, so even a step that cannot move clears both flags.
    task->rfindWrap = task->rchangeWrap = 0;
    LineRecord* line = StepLine(task);
    if (line == nullptr)
        return;
    // In hex mode the cursor still moves but nothing is selected, and no selection can start on
    // the bottom line.
    const bool selecting = mode != 0 && !TaskHexMode(task) && !(line->kind == LINE_BOTTOM && !TaskHasSelection(task));
    if (line->kind == LINE_TOP) {
        if (mode == 0)
            EditFocusCommandLine(task);
        return;
    }
    if (mode != 0) {
        if (line->kind == LINE_DATA && LineGetNumber(line) == 1)
            return;
        if (selecting && !TaskHasSelection(task))
            SelectionExtend(task, 0, 0, mode);
    } else {
        ClearSelection(task);
    }
    int32_t row = TaskCursorRow(task);
    // In row 1 the cursor stays and the text moves under it instead. Row 0, the command field,
    // takes the scrolling branch too.
    if (row > 1)
        SetCursor(task, row - 1, TaskCursorCol(task));
    else
        ViewScrollUpLine(task);
    TaskSetCaretPending(task, 1);
    if (mode != 0 && selecting)
        SelectionExtend(task, 0, -1, mode);
}

// The mirror of CursorUp: on the bottom line a plain step goes on to the command field, while an
// extending step stops.
void CursorDown(EditTask* task, int mode)
{
    task->rfindWrap = task->rchangeWrap = 0;
    LineRecord* line = StepLine(task);
    if (line == nullptr)
        return;
    const bool selecting = mode != 0 && !TaskHexMode(task) && !(line->kind == LINE_TOP && !TaskHasSelection(task));
    if (line->kind == LINE_BOTTOM) {
        if (mode == 0)
            EditFocusCommandLine(task);
        return;
    }
    if (mode == 0)
        ClearSelection(task);
    else if (selecting && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    int32_t row = TaskCursorRow(task);
    // Three cases: the next row holds a line and the cursor goes there; the cursor is in the last
    // row and the view scrolls; or the next row is empty and the cursor stays. From the command
    // field, row 0, the first case leads into row 1.
    if (row < Rows(task) && TaskFrameLine(task, row + 1) != nullptr)
        SetCursor(task, row + 1, TaskCursorCol(task));
    else if (row >= Rows(task))
        ViewScrollDownLine(task);
    TaskSetCaretPending(task, 1);
    if (mode != 0 && selecting)
        SelectionExtend(task, 0, 1, mode);
}

namespace {

// Selecting sideways is allowed on data lines only, outside hex mode and
// line mode.
bool SideSelectAllowed(const EditTask* task, const LineRecord* line, int mode)
{
    if (mode == 0 || TaskHexMode(task) || mode == 3)
        return false;
    // Together with the last test of this function, the bottom line admits block mode but not
    // stream mode.
    if (NoSelectKind(line->kind) && line->kind != LINE_BOTTOM)
        return false;
    if (line->kind == LINE_EXCLUDED)
        return false;
    return !(mode == 2 && line->kind == LINE_BOTTOM);
}

} // namespace

void CursorLeft(EditTask* task, int mode)
{
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr)
        return;
    const bool selecting = SideSelectAllowed(task, line, mode);
    // Noted before the move: a step from the first data column into the prefix area began in the
    // data and still has to extend the selection.
    const bool wasInData = InData(task);
    if (mode == 0)
        ClearSelection(task);
    else if (selecting && !TaskHasSelection(task) && TaskCursorCol(task) > FirstDataCol(task))
        SelectionExtend(task, 0, 0, mode);
    // Read only after the selection was anchored, since the anchor needs the cursor where it was.
    const int32_t col = TaskCursorCol(task);
    // At the left edge of the data the view scrolls if columns are hidden there and
    // TaskCursorHScroll allows it. Otherwise the cursor leaves the data for the last prefix
    // column.
    if (col == FirstDataCol(task)) {
        if (TaskLeftColumn(task) > 0 && TaskCursorHScroll(task)) {
            ViewScrollLeftColumn(task);
        } else {
            TaskSetCursorCol(task, TaskPrefixWidth(task));
        }
    } else if (col <= 1) {
        // Only a plain step wraps to the end of the row above; an extending one stops in column 1.
        if (mode != 0)
            return;
        CursorUp(task, 0);
        // CursorUp may have gone to the command field, and then the column is left alone.
        if (TaskCursorRow(task) >= 1)
            TaskSetCursorCol(task, Cols(task));
        TaskInvalidateRuler(task);
    } else {
        TaskSetCursorCol(task, col - 1);
    }
    TaskSetCaretPending(task, 1);
    if (selecting && wasInData && TaskHasSelection(task))
        SelectionExtend(task, -1, 0, mode);
}

void CursorRight(EditTask* task, int mode)
{
    LineRecord* line = TaskCursorLine(task);
    if (line == nullptr)
        return;
    const bool selecting = SideSelectAllowed(task, line, mode);
    if (mode == 0)
        ClearSelection(task);
    else if (selecting && !TaskHasSelection(task))
        SelectionExtend(task, 0, 0, mode);
    const int32_t col = TaskCursorCol(task);
    if (InData(task) && col >= Cols(task)) {
        // The data position under the right edge. With 80 columns, a prefix of 7 and nothing
        // scrolled off it is 73, and the view can scroll as long as that is below the maximum
        // record length.
        const int32_t p = TaskLeftColumn(task) + Cols(task) - TaskPrefixWidth(task);
        if (p < TaskMaxRecLen(task) && TaskCursorHScroll(task)) {
            ViewScrollRightColumn(task);
        } else if (mode == 0) {
            CursorDown(task, 0);
            if (TaskCursorRow(task) >= 1)
                TaskSetCursorCol(task, 1);
            TaskInvalidateRuler(task);
        }
    } else {
        TaskSetCursorCol(task, col + 1);
    }
    TaskSetCaretPending(task, 1);
    if (selecting && TaskHasSelection(task))
        SelectionExtend(task, 1, 0, mode);
}

void CursorTopRow(EditTask* task)
{
    // Without a line in row 1 the cursor stays put. The column is raised to at least 1, which
    // gives a valid place when it was 0.
    if (TaskFrameLine(task, 1) == nullptr)
        return;
    SetCursor(task, 1, std::max(TaskCursorCol(task), 1));
}

void CursorBottomRow(EditTask* task)
{
    // The last filled row can be a hex row; walking up from it finds the line whose text it
    // belongs to.
    LineRecord* line = TaskBottomLine(task);
    while (line != nullptr && IsHexKind(line->kind))
        line = LineAbove(line);
    int row = TaskRowOfLine(task, line);
    if (row > 0)
        SetCursor(task, row, std::max(TaskCursorCol(task), 1));
}

// Goes to the start of the word at or before the cursor. In the prefix area the first stop is
// column 1, and from there or from data position 1 it goes on to the end of the data line shown
// above.
void CursorWordLeft(EditTask* task, int mode)
{
    LineRecord* line = StepLine(task);
    if (!LineIsData(line))
        return;
    const int32_t col = TaskCursorCol(task);
    bool previous = false;
    if (!InData(task)) {
        if (col >= 2) {
            TaskSetCursorCol(task, 1);
            TaskSetCaretPending(task, 1);
            return;
        }
        previous = true;
    } else {
        const int32_t p = TaskCursorDataCol(task);
        // Far right of the text the first stop is just behind it: with length 10 and p = 30 that
        // is 11, or 21 when 20 columns are scrolled off. It also keeps the indexes below within
        // the text, as p is then at most length + 1.
        if (p > line->length + 1) {
            CursorToDataPos(task, std::max(LineGetLength(line) + 1, TaskLeftColumn(task) + 1));
            return;
        }
        if (p >= 2) {
            int32_t i = p; // 1-based
            const char* t = line->text;
            // A cursor behind the text or on the first letter of a word steps back once, so that
            // the loops find the word before. In "AB CD", p = 4 becomes 3, the blank is skipped to
            // 2 and the word start is 1. From p = 5 the result is 4, the start of the same word.
            if (i > line->length || (t[i - 1] != ' ' && t[i - 2] == ' '))
                i--;
            while (i > 1 && t[i - 1] == ' ')
                i--;
            while (i > 1 && t[i - 2] != ' ')
                i--;
            // Single steps let CursorLeft do the scrolling and extend the selection as it would
            // for the arrow key.
            for (int32_t k = p - i; k > 0; k--)
                CursorLeft(task, mode);
            return;
        }
        previous = true;
    }
    LineRecord* above = ShownAbove(line);
    if (!previous || !LineIsData(above))
        return;
    // The walk below starts from data position 1, so the view must first be at its left edge.
    if (TaskLeftColumn(task) > 0) {
        TaskSetLeftColumn(task, 0);
        TaskSetRepaint(task, 1);
    }
    TaskSetCursorCol(task, FirstDataCol(task));
    CursorUp(task, mode);
    // One step for each character of the line above: with length 10, ten steps lead from position
    // 1 to 11, just behind the text.
    for (int32_t k = 0; k < above->length; k++)
        CursorRight(task, mode);
}

void CursorWordRight(EditTask* task, int mode)
{
    LineRecord* line = StepLine(task);
    if (!LineIsData(line))
        return;
    if (!InData(task)) {
        TaskSetCursorCol(task, FirstDataCol(task));
        TaskSetCaretPending(task, 1);
        return;
    }
    const int32_t p = TaskCursorDataCol(task);
    // On or behind the last character there is no next word, so the cursor goes to the first data
    // column of the next shown line. If that is not a data line, it stays.
    if (p >= line->length) {
        if (!LineIsData(ShownBelow(line)))
            return;
        if (TaskLeftColumn(task) > 0) {
            TaskSetLeftColumn(task, 0);
            TaskSetRepaint(task, 1);
        }
        TaskSetCursorCol(task, FirstDataCol(task));
        CursorDown(task, mode);
        return;
    }
    // First over the rest of the word, then over the blanks: in "AB CD", p = 1 goes to 3 and then
    // to 4. When only blanks or nothing follow, i ends at length + 1, behind the text.
    int32_t i = p; // 1-based
    while (i <= line->length && line->text[i - 1] != ' ')
        i++;
    while (i <= line->length && line->text[i - 1] == ' ')
        i++;
    int32_t target = std::min(i, LineGetLength(line) + 1);
    for (int32_t k = target - p; k > 0; k--)
        CursorRight(task, mode);
}

void EditTab(EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    if (NoLineFor(task, line, "TAB"))
        return;
    if (line->kind == LINE_TOP) {
        CursorDown(task, 0);
        TaskSetCursorCol(task, 1);
        return;
    }
    if (line->kind == LINE_BOTTOM) {
        EditFocusCommandLine(task);
        return;
    }
    // Tab stops come first, column fields of the colour profile count only where no tabs are set,
    // and the next row is the last resort.
    if (HasTabs(task) && InData(task)) {
        int32_t tab = NextTab(task, TaskCursorDataCol(task));
        if (tab > 0) {
            // A tab outside the view becomes the first visible position. With 80 columns, prefix 7
            // and tab 90, the last visible position is 73, so the left column becomes 89 and the
            // cursor lands in column 8.
            if (tab <= TaskLeftColumn(task) || tab > TaskLeftColumn(task) + Cols(task) - TaskPrefixWidth(task)) {
                TaskSetLeftColumn(task, std::max(0, tab - 1));
                TaskSetRepaint(task, 1);
            }
            CursorToDataPos(task, tab);
            return;
        }
    }
    if (!HasTabs(task) && InData(task)) {
        int32_t start = FieldStart(task, TaskCursorDataCol(task), 1);
        // Unlike a tab stop, a field start does not scroll the view. One that is out of sight is
        // passed over and the cursor goes to the next row.
        if (start > TaskLeftColumn(task) && start <= TaskLeftColumn(task) + Cols(task) - TaskPrefixWidth(task)) {
            CursorToDataPos(task, start);
            return;
        }
    }
    if (InData(task)) {
        CursorDown(task, 0);
        // The step down can end in the command field, which keeps its own column.
        if (TaskCursorRow(task) >= 1)
            TaskSetCursorCol(task, 1);
        return;
    }
    TaskSetCursorCol(task, FirstDataCol(task));
    TaskSetCaretPending(task, 1);
}

void EditBackTab(EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    if (NoLineFor(task, line, "BACK-TAB"))
        return;
    if (line->kind == LINE_TOP) {
        EditFocusCommandLine(task);
        return;
    }
    const int32_t col = TaskCursorCol(task);
    if (HasTabs(task)) {
        if (col <= 1) {
            int32_t row = TaskCursorRow(task);
            if (row <= 1 || TaskFrameLine(task, row - 1) == nullptr)
                return;
            // The search is repeated from the last column of the row above, so it finds the last
            // tab visible there. Because that column is beyond 1, the repeated call does not come
            // back to this branch.
            SetCursor(task, row - 1, Cols(task));
            EditBackTab(task);
            return;
        }
        if (!InData(task) || col == FirstDataCol(task)) {
            SetCursor(task, TaskCursorRow(task), 1);
            return;
        }
        int32_t tab = PrevTab(task, TaskCursorDataCol(task));
        // A tab that is scrolled off to the left, or none at all (0), sends the cursor to the
        // first data column instead.
        if (tab > TaskLeftColumn(task))
            CursorToDataPos(task, tab);
        else
            SetCursor(task, TaskCursorRow(task), FirstDataCol(task));
        return;
    }
    if (InData(task) && HasFields(task)) {
        int32_t start = FieldStart(task, TaskCursorDataCol(task), -1);
        if (start > TaskLeftColumn(task)) {
            CursorToDataPos(task, start);
            return;
        }
    }
    // Without a stop to go to, the key walks from the data to the first data column, then to
    // column 1, then to the first data column of the row above.
    if (InData(task) && col > FirstDataCol(task)) {
        SetCursor(task, TaskCursorRow(task), FirstDataCol(task));
    } else if (col >= 2) {
        SetCursor(task, TaskCursorRow(task), 1);
    } else {
        int32_t row = TaskCursorRow(task);
        if (row > 1)
            SetCursor(task, row - 1, FirstDataCol(task));
        else
            CursorUp(task, 0);
    }
}

void EditBackspace(EditTask* task)
{
    // With a selection no line is needed under the cursor, because the selection is what gets
    // deleted.
    if (!TaskHasSelection(task) && NoLineFor(task, TaskCursorLine(task), "BACKSPACE"))
        return;
    if (TaskHasSelection(task)) {
        EditDeleteChar(task);
        return;
    }
    if (TaskCursorCol(task) <= 1)
        return;
    // The cursor moves first and the character then under it is deleted. From the first data
    // column without scrolling, this step leads into the prefix area.
    CursorLeft(task, 0);
    EditDeleteChar(task);
}

void EditScrollHome(EditTask* task)
{
    if (TaskLeftColumn(task) > 0) {
        // A scrolled view returns to the profile's offset, which need not be 0.
        TaskSetLeftColumn(task, TaskProfileOffset(task));
        TaskSetRepaint(task, 1);
    }
    TaskSetCursorCol(task, FirstDataCol(task));
    TaskSetCaretPending(task, 1);
}

void EditEnd(EditTask* task)
{
    const int32_t pw = TaskPrefixWidth(task);
    LineRecord* line = TaskCursorLine(task);
    if (NoLineFor(task, line, "END"))
        return;
    // From inside the prefix area the first stop is its last column; the next press goes on to the
    // end of the text.
    if (TaskCursorCol(task) < pw) {
        TaskSetCursorCol(task, pw);
        TaskSetCaretPending(task, 1);
        return;
    }
    // The end is searched only in front of the number columns: up to 72 for the standard types,
    // and for NUMTYPE_OTHER up to the column before numberColStart, so a start of 81 gives 80.
    int32_t n = line->length;
    const int32_t type = TaskNumberType(task);
    if (type == NUMTYPE_STANDARD || type == NUMTYPE_COBSTD)
        n = std::min(n, 72);
    else if (type == NUMTYPE_OTHER && task->profile != nullptr && task->profile->numberColStart > 1)
        n = std::min(n, task->profile->numberColStart - 1);
    const int32_t left = TaskLeftColumn(task);
    if (n == 0) {
        if (left > 0) {
            TaskSetLeftColumn(task, TaskProfileOffset(task));
            TaskSetRepaint(task, 1);
        }
        TaskSetCursorCol(task, FirstDataCol(task));
        TaskSetCaretPending(task, 1);
        return;
    }
    if (n > left) {
        // Trailing blanks do not count, and the search stops at the left edge of the view. "AB"
        // followed by three blanks puts the cursor at position 3; if everything visible is blank,
        // it goes to the first data column.
        int32_t last = n;
        while (last > left && line->text[last - 1] == ' ')
            last--;
        if (last == left)
            TaskSetCursorCol(task, FirstDataCol(task));
        else
            CursorToDataPos(task, last + 1);
        TaskSetCaretPending(task, 1);
        return;
    }
    // The whole text lies left of the view. After scrolling home the search runs once more if text
    // is now visible; that call has n > left and ends in the branch above, so it goes no deeper.
    EditScrollHome(task);
    if (n > TaskLeftColumn(task))
        EditEnd(task);
}

void EditEnterKey(EditTask* task)
{
    Session* session = task->session;
    // SessRightCtrl decides which key does the Enter processing: at 0 it happens here, otherwise
    // in EditNewLine, and this key only moves the cursor. A nonzero result from the processing
    // ends the key without a cursor step.
    if (session == nullptr || SessRightCtrl(session) == 0) {
        if (EditEnterProcess(task) != 0)
            return;
    }
    // In the last row the next step would scroll. With ZENTERSCROLL set to FALSE the cursor goes
    // to the command field instead.
    if (session != nullptr && ValueIs(session, "ZENTERSCROLL", "FALSE") && TaskCursorRow(task) >= Rows(task)) {
        EditFocusCommandLine(task);
        return;
    }
    TaskSetCursorCol(task, 1);
    CursorDown(task, 0);
}

void EditNewLine(EditTask* task)
{
    if (task->session == nullptr || SessRightCtrl(task->session) == 0)
        return;
    if (EditEnterProcess(task) != 0)
        return;
    CursorDown(task, 0);
    // Fetched after the processing and the move, so the indentation is taken from the line the
    // cursor now stands on.
    LineRecord* line = TaskCursorLine(task);
    TaskSetCursorCol(task, FirstDataCol(task));
    if (!LineIsData(line))
        return;
    const int32_t left = TaskLeftColumn(task);
    // Counted from 1, so that 0 can stand for a blank or empty line. In that case the cursor stays
    // in the first data column.
    int32_t first = 0;
    for (int32_t i = 0; i < line->length && first == 0; i++)
        if (line->text[i] != ' ')
            first = i + 1;
    if (first == 0)
        return;
    if (first <= left) {
        // The text lies left of the view: the first non-blank visible position.
        for (int32_t i = left; i < line->length; i++)
            if (line->text[i] != ' ') {
                CursorToDataPos(task, i + 1);
                return;
            }
        return;
    }
    // Text that starts beyond the right edge does not scroll the view; the cursor then stays in
    // the first data column.
    if (first - left <= Cols(task) - TaskPrefixWidth(task))
        CursorToDataPos(task, first);
}

// Count and direction may come in either order and need no blank between them: "3DOWN", "DOWN 3"
// and "down3" all move three lines down. The moves use mode 0, so they drop an existing selection.
int CmdCursorMove(EditTask* task, const char* operands)
{
    if (operands == nullptr || *operands == '\0') {
        TaskMessage(task, "CURSORMOVE command requires parameter", 1, BEEP_EXCLAMATION);
        return -1;
    }
    char text[EDIT_CMD_LINE_MAX + 1];
    TextCopyBounded(text, sizeof text, operands);
    for (char* c = text; *c != '\0'; c++)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
    struct Direction {
        const char* word;
        void (*move)(EditTask*, int);
    };
    static constexpr Direction kDirections[] = {
        {"UP", CursorUp}, {"DOWN", CursorDown}, {"LEFT", CursorLeft}, {"RIGHT", CursorRight}};
    void (*move)(EditTask*, int) = nullptr;
    long count = 1;
    const char* bad = nullptr;
    const char* p = text;
    while (bad == nullptr) {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        if (isdigit(static_cast<unsigned char>(*p))) {
            count = 0;
            while (isdigit(static_cast<unsigned char>(*p))) {
                // Held at 1000 in each round, so a long row of digits cannot overflow: the largest
                // value in between is 10009.
                count = std::min(count * 10 + (*p - '0'), 1000L);
                p++;
            }
            // A count of 0 becomes 1 and 250 becomes 99. A later number replaces an earlier one.
            count = std::clamp(count, 1L, 99L);
            // The rest of the token is read as the next token.
            continue;
        }
        const Direction* found = nullptr;
        // Only the beginning of the token is compared, so "DOWNX" is taken as DOWN and the X is
        // then reported as unknown.
        for (const Direction& d : kDirections)
            if (strncmp(p, d.word, strlen(d.word)) == 0)
                found = &d;
        // A second direction is an error just like an unknown word.
        if (found == nullptr || move != nullptr) {
            bad = p;
            break;
        }
        move = found->move;
        p += strlen(found->word);
    }
    // The moves come before the error report: "DOWN 2 X" moves two lines and then gives the
    // message and -1.
    if (move != nullptr)
        for (long i = 0; i < count; i++)
            move(task, 0);
    if (bad != nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "CURSORMOVE unknown parameter: %s", bad);
        return -1;
    }
    return 0;
}

void EditCtrlKeyMapping(Session* session, char* out, int outSize, char* field, int fieldSize, int n)
{
    if (out == nullptr || outSize <= 0)
        return;
    // An empty result is how EditCtrlKey learns that there is nothing to run.
    out[0] = '\0';
    // Letter 1 gives 65, which is 'A', and 26 gives 'Z'; other numbers leave the result empty.
    const int letter = n + 64;
    if (letter < 'A' || letter > 'Z')
        return;
    char name[16];
    snprintf(name, sizeof name, "ZCTRL.%c", letter);
    const char* value = VarGetValue(session, name);
    if (value == nullptr || *value == '\0') {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, SessIs3270(session) ? "No mapping value for CTRL+%c" : "No mapping value for CTRL-%c",
                  letter);
        return;
    }
    TextCopyBounded(out, static_cast<size_t>(outSize), value);
    if (field == nullptr || fieldSize <= 0)
        return;
    char word[16];
    int w = 0;
    // w is still 0 here, so this skips leading blanks by moving value itself. The copy in out was
    // made before and keeps them.
    while (value[w] == ' ')
        value++;
    for (; value[w] != '\0' && value[w] != ' ' && w < 15; w++)
        word[w] = static_cast<char>(toupper(static_cast<unsigned char>(value[w])));
    word[w] = '\0';
    static constexpr const char* kKeepField[] = {"COPY", "CUT", "PASTE", "DELETE"};
    // For these words the command field is neither read nor cleared.
    for (const char* keep : kKeepField)
        if (strcmp(word, keep) == 0)
            return;
    // The command field's text (at most 256 characters) joins the mapping.
    char text[257];
    // Copied before the field is cleared, because the text is still needed for the join below.
    TextCopyBounded(text, sizeof text, field);
    if (text[0] == '\0')
        return;
    field[0] = '\0';
    size_t used = strlen(out);
    // There must be room for the blank and the terminator. "FIND" with "abc" in the field gives
    // "FIND abc"; a text too long for the rest is cut.
    if (used + 1 < static_cast<size_t>(outSize)) {
        out[used] = ' ';
        out[used + 1] = '\0';
        TextCopyBounded(out + used + 1, static_cast<size_t>(outSize) - used - 1, text);
    }
}

void EditCtrlKey(Session* session, int n, char* field, int fieldSize)
{
    char text[CTRL_MAPPING_MAX + 1];
    EditCtrlKeyMapping(session, text, sizeof text, field, fieldSize, n);
    if (text[0] == '\0')
        return;
    EditTask* task = SessCurrentTask(session);
    // Processed first, so that the mapped command works on the text as the line commands leave it.
    if (task != nullptr && task->pendingLcmds.first != nullptr)
        LineCommandsProcess(task);
    EditCommandRun(session, text);
    // Looked up again because the command may have ended the task or made another one current.
    task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    // The flags collected by the cursor and scroll functions are acted on here, once per key, and
    // then reset.
    if (TaskNeedsRepaint(task)) {
        TaskInvalidateRows(task, 1, SessRows(session), 1);
        TaskSetRepaint(task, 0);
    }
    if (TaskCaretPending(task)) {
        TaskSetCaretPending(task, 0);
        if (session->frontEnd != nullptr)
            session->frontEnd->StatusLineUpdate(session);
    }
}

namespace {

// The vertical scroll position of the top line, in percent.
int32_t VerticalPercent(const EditTask* task)
{
    const LineRecord* top = TaskTopLine(task);
    // The two marker lines have fixed values, so the calculation below is only for lines between
    // them.
    if (top == nullptr || top->kind == LINE_TOP)
        return 0;
    if (top->kind == LINE_BOTTOM)
        return 100;
    const int32_t count = TaskLineCount(task);
    if (count <= 0)
        return 0;
    // One walk: the lines above the top line are counted; below it only
    // whether any line of the file is hidden matters.
    bool hidden = false;
    int32_t shownAbove = 0;
    int32_t ordinal = 0;
    const LineRecord* line = TaskFirstLine(task);
    for (; line != nullptr && line != top; line = LineBelow(line)) {
        hidden = hidden || !LineIsVisible(line);
        if (LineIsVisible(line) && line->kind != LINE_TOP)
            shownAbove++;
        // Remembers the last data line passed, which stands in when the top line itself is not a
        // data line.
        if (LineIsData(line))
            ordinal = LineGetNumber(line);
    }
    // Goes on from the top line, where the first loop stopped, and ends at the first hidden line.
    for (; line != nullptr && !hidden; line = LineBelow(line))
        hidden = !LineIsVisible(line);
    if (LineIsData(top))
        ordinal = LineGetNumber(top);
    const int64_t part = hidden ? 1 + shownAbove : ordinal;
    return static_cast<int32_t>(std::clamp<int64_t>(100 * part / count, 0, 100));
}

} // namespace

CaretPlace CaretUpdate(Session* session)
{
    CaretPlace place{false, 0, 0};
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr)
        return place;
    task->vScrollPos = VerticalPercent(task);
    // At least 1, because it is the divisor below.
    const int32_t max = std::max(TaskMaxRecLen(task), 1);
    task->hScrollPos = static_cast<int32_t>(100LL * TaskLeftColumn(task) / max);
    if (session->frontEnd != nullptr)
        session->frontEnd->StatusLineUpdate(session);
    // In the command field no caret is placed, but the scroll positions and the status line are
    // already up to date by now.
    if (TaskCursorRow(task) < 1 || TaskCursorCol(task) < 1)
        return place;
    const int cw = SessCharWidth(session);
    place.shown = true;
    // Column 8 at a character width of 9 gives x = 64, and CursorFromPoint turns 64 back into
    // column 8.
    place.x = (TaskCursorCol(task) - 1) * cw + 1;
    if (SessEditFontFlag(session) != 0)
        place.x += cw / 3 + 1;
    place.y = (TaskCursorRow(task) - 1) * SessLineHeight(session) + 1;
    return place;
}

void CursorFromPoint(Session* session, EditTask* task, int x, int y)
{
    // Both sizes are raised to at least 1 because they are divisors.
    const int cw = std::max(SessCharWidth(session), 1);
    const int lh = std::max(SessLineHeight(session), 1);
    int32_t col = std::max(x, 0) / cw + 1;
    int32_t row = std::clamp(std::max(y, 0) / lh + 1, 1, Rows(task));
    const int32_t pw = TaskPrefixWidth(task);
    if (col > pw) {
        // The column that shows the last possible data position: with prefix 7, maximum length 80
        // and 70 columns scrolled off it is 17. The lower bound pw + 1 keeps a click in the data
        // from falling into the prefix area.
        const int32_t maxCol = pw + TaskMaxRecLen(task) - TaskLeftColumn(task);
        col = std::min(col, std::max(maxCol, pw + 1));
    }
    // A click below the last line goes to the nearest filled row above it; row 1 is taken even
    // when it is empty.
    while (row > 1 && TaskFrameLine(task, row) == nullptr)
        row--;
    SetCursor(task, row, col);
}

namespace {

constexpr int32_t kToLineEnd = 64000;

// The keyboard selection while it is extended: start line S, end line E
// (exclusive), mode and the columns C1 and C2. The task keeps S and the last
// selected line (the one before E).
struct SelState {
    LineRecord* s;
    LineRecord* e;
    // The larger column is exclusive, and in block mode either may be the larger: c1 = 5 and c2 =
    // 3 mark columns 3 to 4.
    int32_t mode, c1, c2;
};

// E is rebuilt as the line after the stored last one. Without a stored last line E equals S, which
// selects no line.
SelState SelLoad(const EditTask* task)
{
    return {task->selFirst, task->selEnd != nullptr ? LineBelow(task->selEnd) : task->selFirst, task->selMode,
            task->selStartCol, task->selEndCol};
}

LineRecord* LastSelected(const SelState& st) { return st.e != nullptr ? LineAbove(st.e) : nullptr; }

void SelMark(EditTask* task, const SelState& st)
{
    // All marks are rebuilt from the stored state at each step, so lines that left the selection
    // lose theirs without being tracked. The cost grows with the number of lines in the task.
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        LineSetMarks(line, 0, 0);
    LineRecord* last = LastSelected(st);
    for (LineRecord* line = st.s; line != nullptr && line != st.e; line = LineBelow(line)) {
        if (line->kind == LINE_TOP || line->kind == LINE_BOTTOM)
            continue;
        if (st.mode == 1) {
            if (st.c1 == st.c2)
                continue;
            const int32_t lo = std::min(st.c1, st.c2), hi = std::max(st.c1, st.c2) - 1;
            // Selecting a block changes the text of short data lines: a line of length 4 in a
            // block up to column 10 is padded to 10, so the block covers real characters, and is
            // then coloured again.
            if (line->kind == LINE_DATA && LineGetLength(line) < hi) {
                LinePadToLength(task, line, hi);
                LineColorize(task, line);
            }
            LineSetMarks(line, lo, hi);
        } else if (st.mode == 2) {
            if (line == st.s && line == last && st.c1 == st.c2)
                continue;
            LineSetMarks(line, line == st.s ? st.c1 : 1, line == last ? st.c2 - 1 : kToLineEnd);
        } else {
            LineSetMarks(line, 1, kToLineEnd);
        }
    }
}

void SelStore(EditTask* task, const SelState& st)
{
    task->selFirst = st.s;
    task->selEnd = LastSelected(st);
    task->selMode = st.mode;
    task->selStartCol = st.c1;
    task->selEndCol = st.c2;
    SelMark(task, st);
    TaskSetRepaint(task, 1);
}

void SelHorizontal(SelState& st, const LineRecord* line, int dx, int32_t p)
{
    // p is the position after the step and tells which edge the cursor holds. From c1 = c2 = 5, a
    // step right has p = 6 and makes c2 6; a step back has p = 5, not below c1, and makes c2 5
    // again.
    if (st.mode == 1) {
        if (dx < 0)
            (p < st.c1 ? st.c1 : st.c2) -= 1;
        else
            (p <= st.c2 ? st.c1 : st.c2) += 1;
        return;
    }
    if (st.mode != 2)
        return;
    // Over several lines, the line the cursor is in decides which end moves.
    if (st.s != LastSelected(st)) {
        if (dx < 0)
            (line != st.s ? st.c2 : st.c1) = p;
        else
            (line != LastSelected(st) ? st.c1 : st.c2) = p;
        return;
    }
    // On a single line the position decides: from c1 = c2 = 5 a step left has p = 4, below c1, so
    // c1 becomes 4.
    if (dx < 0)
        (p >= st.c1 ? st.c2 : st.c1) = p;
    else
        (p <= st.c2 ? st.c1 : st.c2) = p;
}

void SelUp(SelState& st, LineRecord* line, int32_t p)
{
    // The cursor went above the start, so the selection grows there. Otherwise it sits at the end
    // and the selection shrinks from below.
    if (LineIsBefore(line, st.s)) {
        st.s = line;
        if (st.mode == 2)
            st.c1 = p;
        return;
    }
    // In stream mode the cursor line stays selected, so E is the shown line after it. In the other
    // modes E is the cursor line itself, which is left out.
    if (st.mode == 2 && line->kind != LINE_BOTTOM) {
        LineRecord* next = ShownBelow(line);
        if (next != nullptr) {
            line = next;
            if (line->kind == LINE_BOTTOM)
                st.c2 = p;
        }
    }
    LineSetMarks(line, 0, 0);
    st.e = line;
}

// False when the selection is to be reset.
bool SelDown(SelState& st, LineRecord* line, int32_t p)
{
    if (st.mode != 2) {
        if (line != st.e && !LineIsBefore(line, st.e)) {
            st.e = line;
            return true;
        }
    } else {
        LineRecord* next = line->kind != LINE_BOTTOM ? ShownBelow(line) : nullptr;
        if (next != nullptr && next != st.e && !LineIsBefore(next, st.e)) {
            st.e = next;
            st.c2 = p;
            return true;
        }
    }
    // The selection shrinks at its start.
    LineSetMarks(st.s, 0, 0);
    // Reached only when nothing is shown below the cursor line, since any line found there would
    // have been taken as the new E above.
    if (st.mode == 2 && line == st.e) {
        st.c2 = LineGetColEnd(line);
        st.s = line;
        st.c1 = p;
    } else {
        LineRecord* next = ShownBelow(st.s);
        if (next != nullptr)
            st.s = next;
    }
    // S has caught up with E, so the columns decide: c1 = 6 with c2 = 5 ends the selection, while
    // 5 and 5 keeps it and makes c2 6.
    if (st.s == st.e) {
        if (st.c1 == st.c2 + 1)
            return false;
        if (st.c1 < st.c2 + 1)
            st.c2 += 1;
    }
    return true;
}

} // namespace

void SelectionExtend(EditTask* task, int dx, int dy, int mode)
{
    // For an extension the cursor has already moved, so line and p describe the new place; for a
    // start they are the anchor.
    LineRecord* line = StepLine(task);
    if (line == nullptr || line->kind == LINE_TOP)
        return;
    const int32_t p = DataPos(task);
    if (dx == 0 && dy == 0) {
        // An excluded line can start a selection only from the prefix area.
        if (NoSelectKind(line->kind) || (line->kind == LINE_EXCLUDED && InData(task)))
            return;
        ClearSelection(task);
        // Stream mode selects the cursor line from the start, with no columns yet. In block and
        // line mode S equals E, and the first vertical step brings in a line.
        SelStore(task, {line, mode == 2 ? LineBelow(line) : line, mode, p, p});
        return;
    }
    // When the start was refused, the extension that follows the move ends here.
    if (!TaskHasSelection(task))
        return;
    SelState st = SelLoad(task);
    if (dx != 0)
        SelHorizontal(st, line, dx, p);
    if (dy < 0)
        SelUp(st, line, p);
    if (dy > 0 && !SelDown(st, line, p)) {
        ClearSelection(task);
        return;
    }
    SelStore(task, st);
}

void EditPosStore(EditTask* task)
{
    Session* session = TaskSession(task);
    if (session == nullptr)
        return;
    char position[32];
    snprintf(position, sizeof position, "%d,%d", static_cast<int>(TaskCursorCol(task)),
             static_cast<int>(TaskCursorRow(task)));
    VarSetValue(session, "ZEDITPOS", position);
}

bool EditPosRestore(EditTask* task)
{
    Session* session = TaskSession(task);
    if (session == nullptr)
        return false;
    const char* position = VarGetValue(session, "ZEDITPOS");
    const char* comma = strchr(position, ',');
    const int col = atoi(position);
    // Without a comma the row is 0 and the restore fails, as it does for text that is not a
    // number. "12,3" gives column 12 and row 3.
    const int row = comma != nullptr ? atoi(comma + 1) : 0;
    if (row <= 0 || col <= 0)
        return false;
    TaskSetCursorRow(task, row);
    TaskSetCursorCol(task, col);
    return true;
}
