// The text selection of an edit task: forgetting it, and the one-line
// stream selection of the word under the cursor that a double-click makes.
// The selection lives in the task (selFirst, selEnd, selMode, selStartCol,
// selEndCol) and in the marked column range of each selected line; selEnd
// is the last selected line, as the keyboard selection keeps it.
#pragma once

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
