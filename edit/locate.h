// LOCATE, labels and DELETE with operands: bringing a line to the top of the
// view (by number, by label, or the next special, labelled or changed line),
// resolving a label to its line, deleting data lines by their excluded state
// within a label range, and the scroll-bar jump to the n-th visible line.
#pragma once

#include <cstdint>

struct Session;
struct EditTask;
struct LineRecord;

// LOCATE: without operand text it opens the "locate" dialog; otherwise
// LocateExecute. 0, or -1 when the operand was refused.
int CmdLocate(EditTask* task, const char* operands);
// The work of LOCATE. 0, or -1 (no text, or a refused operand: the message
// has been shown and nothing changed).
int LocateExecute(EditTask* task, const char* text);
// The show and reply halves of the "locate" dialog (variable
// Locate.LineNumber).
void DlgLocate(Session* session);
void LocateReply(Session* session);

// The line a label names, or null. The special labels: ".ZF"/".ZFIRST" the
// first data line, ".ZL"/".ZLAST" the last data line, ".ZC"/".ZCSR" the line
// in the cursor row (the top line of the view when the cursor is in no row);
// any other name beginning with ".Z" names no line. Names compare exactly,
// so callers upper-case operands first.
LineRecord* LabelFindLine(EditTask* task, const char* name);

// DELETE with operands: labels of a range, X, NX or ALL. 0, or -1 when
// refused (nothing is deleted then).
int CmdDelete(EditTask* task, const char* operands);

// Makes the n-th visible line (the top-of-file line is number 1) the top
// line of the view; 0 gives the first line, a number past the end the last.
void GotoVisibleLine(EditTask* task, int32_t n);
