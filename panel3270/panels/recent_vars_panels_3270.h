// The recent-file list (RECENT) and the variables panels (VARS, VAREDIT,
// VARFIND, VARNEW) of ryx3270: list panels with a line-command field per
// row, committed by the 3270 ENTER.
#pragma once

struct Session;

namespace r3270 {

void DlgRecent3270(Session* session);
void DlgRecentCommit(Session* session);

void DlgVars3270(Session* session);
void DlgVarsCommit(Session* session);
void DlgVarNew(Session* session);
void DlgVarEdit(Session* session);
void DlgVarEditCommit(Session* session);
void DlgVarFind(Session* session);
void DlgVarFindCommit(Session* session);

// Puts these panels into the chains (called by ListPanels3270Install).
void RecentVarsPanels3270Install();

} // namespace r3270
