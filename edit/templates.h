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
// one the front end's template dialog ("DIALOG TEMPLATE"), whose reply
// inserts the chosen template with TemplateInsert.
int CmdTemplate(EditTask* task, const char* operands);
// Inserts the template's lines above the cursor line, indented to the
// cursor's column; the cursor goes where the first "%cursor%" stood.
int TemplateInsert(EditTask* task, const char* name);
// The template names for a binding along the ';'-separated folder list:
// each folder's "*.TPL" files of <folder>\<binding>\ by name, names up to
// their first period and upper-cased; a name of an earlier folder hides the
// same name in a later one.
std::vector<std::string> TemplateNames(const char* folders, const char* binding);
// Fills Template.List.0, .1 .. and .Top with the names of the task's
// binding along ZPATH.TEMPLATES: the count, or -1 after the message that
// no path, no binding or no template file was found.
int TemplateListFill(Session* session, EditTask* task);
