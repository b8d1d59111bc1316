// TEMPLATE: a prepared block of lines for the file's type, inserted at the
// cursor. Template files are "<binding>\<name>.tpl" along ZPATH.TEMPLATES
// (the binding is the file profile's Template value); an earlier folder's
// template hides a later folder's of the same name.
#pragma once

struct Session;
struct EditTask;

// TEMPLATE [name]: refused in BROWSE; with a name TemplateInsert, without
// one the front end's template dialog ("DIALOG TEMPLATE"), whose reply
// inserts the chosen template with TemplateInsert.
int CmdTemplate(EditTask* task, const char* operands);
// Inserts the template's lines above the cursor line, indented to the
// cursor's column; the cursor goes where the first "%cursor%" stood.
int TemplateInsert(EditTask* task, const char* name);
