// SAVEAS: the whole task written under a new name, editing going on under
// that name.
#pragma once

struct EditTask;

// SAVEAS [name]: a relative name is taken in the file's own folder (in
// ryxgui a name without a backslash); without a name a file dialog asks, or
// the front end's own panel, whose commit runs SAVEAS with the name. Every
// check comes before the target is touched. 0 saved, -1 refused, cancelled
// or failed (the task keeps its old name then).
int CmdSaveAs(EditTask* task, const char* operands);
