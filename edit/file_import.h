// Reading lines of another file into a task: IMPORT (above the cursor line)
// and COPYL (at an A or B line command), with a record range and the choice
// of NOTE lines.
#pragma once

struct EditTask;

// IMPORT [ASNOTES] [first [last]] name. Without an operand the IMPORT dialog
// fills ZIMPORTPARMS. 0, or -1 after a refusal.
int CmdImport(EditTask* task, const char* operands);
// COPYL: IMPORT at the destination of a pending A or B line command.
int CmdCopyL(EditTask* task, const char* operands);
