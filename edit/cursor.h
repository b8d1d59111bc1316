// Cursor movement and the editing keys that are not plain characters: up,
// down, left and right (mode 0 moves; 1, 2 and 3 extend the keyboard
// selection in block, stream or line mode), word moves, top and bottom row,
// TAB and BACK-TAB, BACKSPACE, END, the Enter and new-line keys, CURSORMOVE
// and Ctrl with a letter.
#pragma once

#include <cstdint>

struct Session;
struct EditTask;
struct LineRecord;

void CursorUp(EditTask* task, int mode);
void CursorDown(EditTask* task, int mode);
void CursorLeft(EditTask* task, int mode);
void CursorRight(EditTask* task, int mode);
void CursorTopRow(EditTask* task);
// The cursor to the data line of the last filled row.
void CursorBottomRow(EditTask* task);
void CursorWordLeft(EditTask* task, int mode);
void CursorWordRight(EditTask* task, int mode);

void EditTab(EditTask* task);
void EditBackTab(EditTask* task);
void EditBackspace(EditTask* task);
void EditEnd(EditTask* task);
void EditScrollHome(EditTask* task);
void EditEnterKey(EditTask* task);
void EditNewLine(EditTask* task);
void EditFocusCommandLine(EditTask* task);

// ZEDITPOS: the task cursor kept while a panel takes it away (ryx3270's
// TEMPLATE, XKEYBOARD and the file panels), as "col,row" (the column, a
// comma and the row), the order every writer and reader of the variable
// uses. The restore sets the cursor when both numbers are above 0 and says
// whether it did.
void EditPosStore(EditTask* task);
bool EditPosRestore(EditTask* task);

// CURSORMOVE [count] direction: 0, or -1 with a message.
int CmdCursorMove(EditTask* task, const char* operands);

// Longest text a Ctrl mapping gives: the value, a blank and the command field.
constexpr int CTRL_MAPPING_MAX = 1023;
// The command text of Ctrl with letter n (1 'A' ... 26 'Z') into out (size
// outSize, emptied first). With a command field, its text joins the mapping
// unless the mapping copies, cuts, pastes or deletes; the field is cleared.
void EditCtrlKeyMapping(Session* session, char* out, int outSize, char* field, int fieldSize, int n);
// Ctrl with a letter: the pending line commands, then the mapped command.
// The front end passes its command field (null when it has none).
void EditCtrlKey(Session* session, int n, char* field, int fieldSize);

// ryxgui: where the caret goes, in pixels of the edit area; shown is false
// when the cursor has no row and column.
struct CaretPlace {
    bool shown;
    int x, y;
};
// ryxgui: keeps the scroll-bar positions (percent) in the current task
// (vScrollPos, hScrollPos) for the front end to set, updates the status line
// and gives the caret position.
CaretPlace CaretUpdate(Session* session);
// ryxgui: the cursor from a pixel position of the edit area.
void CursorFromPoint(Session* session, EditTask* task, int x, int y);

// Extends the keyboard selection after a cursor step (dx, dy); 0, 0 starts it.
void SelectionExtend(EditTask* task, int dx, int dy, int mode);
// 1 when line a comes before line b in the task.
int LineIsBefore(const LineRecord* a, const LineRecord* b);
