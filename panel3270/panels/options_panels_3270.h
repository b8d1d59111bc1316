// Three panels of ryx3270's Options and File menus: GENOPT (four switches
// of the whole program), PATHS (the folder lists searched for each kind of
// file) and FILEOPEN (a folder and a name, opened for editing or viewing).
#pragma once

struct Session;

namespace r3270 {

void DlgGenOpt3270(Session* session);
void DlgGenOptCommit(Session* session);
void DlgPaths3270(Session* session);
void DlgPathsCommit(Session* session);
void DlgFileOpen3270(Session* session);
void DlgFileOpenCommit(Session* session);

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void OptionsPanels3270Install();

} // namespace r3270
