// The FIND and CHANGE dialogs: show halves that put the current task's
// FindParms into variables named after the dialog and its fields
// (Find.FindStr, Change.ChangeStr, ...) and run the dialog, and reply halves
// that build an operand text from those variables and run the search or
// the change.
#pragma once

#include <string>

struct Session;

void DlgFind(Session* session);
void DlgChange(Session* session);
void DlgFindReply(Session* session);
void DlgChangeReply(Session* session);

// The operand text the reply builds from the dialog's variables (prefix
// "Find" or "Change"; the change string only for "Change").
std::string FindDialogOperands(Session* session, const char* prefix);

// The operand text is handed to the parser, which takes 255 characters.
constexpr size_t FIND_DIALOG_OPERANDS_MAX = 255;
