// Three small panels of ryx3270: FILESCAN (name a file, see what the file
// scanner counted on the panel FSRESULT), HELPIX (search the help files)
// and XKEYBOARD (enter a character by its hexadecimal code at the edit
// task's cursor).
#pragma once

struct Session;

namespace r3270 {

void DlgFileScan(Session* session);
// Scans "FileScan.Name"; the counts are shown on "fsresult". A file that
// cannot be scanned leaves its message and the panel below.
void DlgFileScanCommit(Session* session);
// CODFILESCAN, the panel's browse button: the open-file box fills
// "FileScan.Name" and the panel is shown again.
void DlgFileScanBrowse(Session* session);

void DlgHelpIx(Session* session);
// The shared help-index reply with the Exact switch read off the panel.
void DlgHelpIxCommit(Session* session);

// Clears "Xkeyboard.Code" and shows the panel.
void DlgXkeyboard(Session* session);
// Puts the task cursor back where XKEYBOARD was typed (ZEDITPOS) and runs
// HEXIN with the code there; an empty code is refused.
void DlgXkeyboardCommit(Session* session);

// Puts the launchers and commits into the chains.
void ScanKeyPanels3270Install();

} // namespace r3270
