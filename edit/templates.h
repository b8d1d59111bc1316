// TEMPLATE: a prepared block of lines for the file's type, inserted at the
// cursor. Template files are "<binding>\<name>.tpl" along ZPATH.TEMPLATES
// (the binding is the file profile's Template value); an earlier folder's
// template hides a later folder's of the same name.
#pragma once

#include <string>
#include <vector>

struct Session;
struct EditTask;

// TEMPLATE [name]: refused in BROWSE; with a name TemplateInsert, without
// one the template dialog.
int CmdTemplate(EditTask* task, const char* operands);
// Inserts the template's lines above the cursor line, indented to the
// cursor's column; the cursor goes where the first "%cursor%" stood.
int TemplateInsert(EditTask* task, const char* name);
// The names of the templates of a binding, as the dialog lists them
// (upper-cased file names up to their first period), earlier folders first
// and hiding later ones of the same name.
std::vector<std::string> TemplateNames(Session* session, const char* binding);
// The show half of the template dialog: fills its variables and runs it.
void DlgTemplate(Session* session);
// The reply half: exactly one template must have been chosen; it is then
// inserted into the current task.
void DlgTemplateReply(Session* session);
