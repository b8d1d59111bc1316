// The dialogs of the edit commands that belong to ryxgui itself: IMPORT's
// dialog, which fills ZIMPORTPARMS for the command, and the list of
// templates of TEMPLATE without a name.
#pragma once

#include <string>
#include <vector>

struct Session;

void DlgImport(Session* session);
void DlgImportReply(Session* session);
// The IMPORT operand the reply builds from Import.Filespec,
// Import.FromLineNumber, Import.ToLineNumber and Import.AsNotes.
std::string ImportParmsBuild(Session* session);

void DlgTemplate(Session* session);
void DlgTemplateReply(Session* session);
// The template names for a binding along the ';'-separated folder list:
// each folder's "*.TPL" files of <folder>\<binding>\ by name, names up to
// their first period and upper-cased; a name of an earlier folder hides the
// same name in a later one.
std::vector<std::string> TemplateNames(const char* folders, const char* binding);
