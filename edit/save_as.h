// SAVEAS: the whole task written under a new name, editing going on under
// that name.
#pragma once

struct EditTask;

// SAVEAS [name]: a name without a backslash is taken in the file's own
// folder; without a name a file dialog asks. 0 saved, -1 refused, cancelled
// or failed (the task keeps its old name then).
int CmdSaveAs(EditTask* task, const char* operands);
