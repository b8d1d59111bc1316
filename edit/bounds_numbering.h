// BOUNDS and UNNUMBER: the edit bounds of a task's file profile and the
// clearing of its sequence-number columns. Both read the numbering fields
// that NUMBER leaves in the profile.
#pragma once

struct EditTask;

// BOUNDS [left|* right|*]; without operands the bounds follow the numbering.
// 0, or -1 after a refusal (nothing changes then).
int CmdBounds(EditTask* task, const char* operands);
// UNNUMBER [COB|COBOL|STD|STANDARD|COB+STD|OTHER]: blanks the number columns
// of every data line and turns numbering off. 0, or -1 after a refusal.
int CmdUnnumber(EditTask* task, const char* operands);
