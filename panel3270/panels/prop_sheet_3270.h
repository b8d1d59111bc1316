// Property sheets in ryx3270: a sheet is shown as the list panel "pslist",
// one row per property with its value; the line command E edits one
// property in the small panel of its type ("psbool", "pschoice",
// "psnumber", "psstring"), and each edit is applied at once through the
// apply function of the sheet's kind. The session keeps one active sheet.
#pragma once

#include "shell/property_sheet.h"

struct Session;

namespace r3270 {

// Frees the active sheet, if any, and makes a new one of that kind
// ("EDITOPTIONS", "FILEPROF", "PRINTSTYLE") active. Null when out of memory.
PropSheet* PropSheetCreate(Session* session, const char* kind, const char* title, const char* helpFile,
                           const char* helpTopic);
// Adds to the active sheet: 0, or -1 after the message (no sheet active,
// or a rule of PropertyAdd broken).
int PropertyAdd(Session* session, const char* name, const char* typeSpec, const char* value);
// Shows the active sheet as "pslist".
void PropSheetRun(Session* session);
// Frees the active sheet (the session ends).
void PropSheetRelease(Session* session);

// What an edit of a sheet of a kind applies: called with "name=value".
using PropSheetApplyFn = void (*)(Session* session, const char* assignment);
// Sets the apply function of a kind; false for a kind no sheet has. Until
// a kind's function is set its sheets apply nothing.
bool PropSheetSetApply(const char* kind, PropSheetApplyFn apply);

void DlgPsListCommit(Session* session);
void DlgPsBool(Session* session);
void DlgPsBoolCommit(Session* session);
void DlgPsChoice(Session* session);
void DlgPsChoiceCommit(Session* session);
void DlgPsNumber(Session* session);
void DlgPsNumberCommit(Session* session);
void DlgPsString(Session* session);
void DlgPsStringCommit(Session* session);

// Puts the launchers and commits of the sheet's panels into the chains.
void PropSheet3270Install();

} // namespace r3270
