// The list panels of ryx3270 that keep stored objects and keys: print
// styles (PSTLLIST, PSTLNEW and the style's property sheet), user commands
// (USERCMD, UCMDNEW, USERCMD2) and the key-mapping panels (KEYSBASE,
// KEYSSHFT, KEYSCTRL, KEYSALT, KEYSCTRLATOZ, KEYSALTATOZ). Beside them the
// small helpers every list panel of this family walks its rows with.
#pragma once

#include <string>

struct Session;

namespace r3270 {

// --- Walking a list panel's rows ---
// The number of rows of a list ("<stem>.0") and one row's text.
int ListPanelCount(Session* session, const char* stem);
std::string ListPanelRow(Session* session, const char* stem, int i);
// The line command typed on row i, upper-cased ("" for none).
std::string ListPanelCmd(Session* session, int i);
void ListPanelCmdClear(Session* session, int i);
// True when some row after row i still holds a line command.
bool ListPanelCmdsAfter(Session* session, const char* stem, int i);
// The panel again: its own frame is popped (only when it is the one on
// top, so a view a row opened is never taken away) and "DIALOG <name>"
// posted.
void ListPanelAgain(Session* session, const char* dialog);
// The panel stays: its list is scrolled so that row i is the first row
// shown, and the cursor is put on that row.
void ListPanelKeepPlace(Session* session, int i);

// --- Print styles ---
void DlgPstlList(Session* session);
void DlgPstlListCommit(Session* session);
void DlgPstlNew(Session* session);
// The print-style sheet's apply: "Property=value" into the style being
// edited; an accepted style is written at once and made the active one.
void PrnStyleApply3270(Session* session, const char* assignment);

// --- User commands ---
void DlgUserCmd3270(Session* session);
void DlgUserCmdCommit(Session* session);
void DlgUcmdNew(Session* session);
void DlgUserCmd2_3270(Session* session);
void DlgUserCmd2Commit(Session* session);
// The longest user-command name ryx3270's editor accepts.
constexpr int UCMD_NAME_MAX_3270 = 15;

// --- Keys ---
// The launchers copy the keys' settings into the panel's fields; the
// commits copy the fields back as typed and return to the panel below.
void DlgKeyGroup3270(Session* session, const char* dialog);
void DlgKeyGroupCommit3270(Session* session, const char* dialog);

// Puts the launchers of all list panels of this family (those of
// project_panels_3270 and recent_vars_panels_3270 too) into the panel-name
// chain and their commits into the commit chain.
void ListPanels3270Install();

} // namespace r3270
