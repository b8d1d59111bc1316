// The text selection of an edit task: forgetting it, and the one-line
// stream selection of the word under the cursor that a double-click makes.
// The selection lives in the task (selFirst, selEnd, selMode, selStartCol,
// selEndCol) and in the marked column range of each selected line; selEnd
// is the last selected line, as the keyboard selection keeps it.
#pragma once

#include <cstdint>

struct EditTask;

// Clears every line's marked range, the ZZ pair of whole-line marks and the
// selection fields, and asks for a repaint.
void SelectionReset(EditTask* task);

// Double-click in the edit area: the selection is reset; with the cursor in
// the data area of a data line that has text, the blank-delimited word at
// (or left of) the cursor and the blank after it become a one-line stream
// selection. The view scrolls so the word shows and the cursor goes just
// past it.
void SelectWordAtCursor(EditTask* task);

struct LineRecord;

// The value of an end column that reaches to the end of every line.
constexpr int32_t SELECTION_END_COLUMN = 64000;

// Nothing selected and the cursor on a data line: that line becomes a
// whole-line selection (the commands that act on the selection act on the
// cursor line by default).
void SelectCursorLineIfNone(EditTask* task);
// The last selected line seen from a line at the end of the selection: a
// placeholder of excluded lines takes its whole hidden run with it (the
// hidden lines are marked whole) and the last hidden line is returned; a line
// without a marked range gives the line above it; otherwise the line itself.
LineRecord* SelectionSpanExcluded(EditTask* task, LineRecord* line);
// The last selected line of the task's selection (null when none). The task
// keeps the end of a selection either as its last line or as the line after
// it (Z and ZZ); both are read here.
LineRecord* SelectionLastLine(EditTask* task);
// Makes first..last a whole-line selection (the ZZ pair, every line marked
// whole).
void SelectWholeLines(EditTask* task, LineRecord* first, LineRecord* last);

// SELECT ALL | EOL | mode first-line first-col last-line last-col.
int CmdSelect(EditTask* task, const char* operands);
// SELECT ALL: every data line, as ZZ on the first and last data line.
int SelectAll(EditTask* task);
// SELECT EOL: from the cursor to the last non-blank character of its line.
int SelectToEndOfLine(EditTask* task);
