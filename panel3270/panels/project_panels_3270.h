// The project panels of ryx3270 (PROJLIST, the list of projects; PROJECT,
// the files of the open project; PROJADD, files of a folder added by mask;
// PROJNEW, a new project) and the multi-path open panel MULTOPEN. A row
// that opens a file in a view posts the EDIT or BROWSE command, and the
// multi-path list is opened by the FILELIST command, so the views come up
// after the walk, each over the panel that asked for it.
#pragma once

struct Session;

namespace r3270 {

void DlgProjList(Session* session);
void DlgProjListCommit(Session* session);
void DlgProject3270(Session* session);
void DlgProjectCommit(Session* session);
void DlgProjAdd(Session* session);
void DlgProjAddCommit(Session* session);
void DlgProjNew3270(Session* session);
void DlgProjNewCommit(Session* session);

void DlgMultOpen3270(Session* session);
void DlgMultOpenCommit(Session* session);

// Puts these panels into the chains (called by ListPanels3270Install).
void ProjectPanels3270Install();

} // namespace r3270
