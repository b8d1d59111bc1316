// The dialogs of the edit commands that belong to ryxgui itself: IMPORT's
// dialog, which fills ZIMPORTPARMS for the command, and the list of
// templates of TEMPLATE without a name.
#pragma once

#include <string>
#include <vector>

#include "edit/templates.h"

struct Session;

void DlgImport(Session* session);
void DlgImportReply(Session* session);
// The IMPORT operand the reply builds from Import.Filespec,
// Import.FromLineNumber, Import.ToLineNumber and Import.AsNotes.
std::string ImportParmsBuild(Session* session);

void DlgTemplate(Session* session);
void DlgTemplateReply(Session* session);
