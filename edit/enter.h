// Enter processing of an edit task: what was typed into BNDS, MASK and TABS
// lines takes effect, the UNDO change generation closes, an insertion of new
// lines (I and TE line commands) continues or ends, and the pending
// prefix-area line commands run. The primary command typed with the Enter
// runs after it.
#pragma once

struct EditTask;

// 0 when nothing needs the caller's attention; 1 when an insertion continued
// with a new line (the cursor stands on it); otherwise the result of the
// line-command pass.
int EditEnterProcess(EditTask* task);

void EditBndsLineApply(EditTask* task);
void EditMaskLineApply(EditTask* task);
void EditTabsLineApply(EditTask* task);
// Drops inserted lines that were never typed into and pads, colours and
// numbers the kept ones.
void EditInsertedLinesCleanup(EditTask* task);

// ENTER as the edit command processor calls it (no operands).
int CmdEnter(EditTask* task, const char* operands);
