// RESET and RECOLOR: taking back what commands and line commands left on
// the lines of a task (change, error and hit marks, hidden lines, special
// lines, pending line commands, labels, the selection), and colouring every
// data line afresh.
#pragma once

struct EditTask;

// RESET [keywords] [.label [.label]]. 0, or -1 when an operand was refused
// (nothing changes then).
int CmdReset(EditTask* task, const char* operands);
// RECOLOR: forgets the colouriser's carried state and recolours every data
// line in order.
int CmdRecolor(EditTask* task, const char* operands);
