// ryx3270's file-profile panels and its editor-options panel. FPTYPE lists
// the profiles along ZPATH.FILEPROFILES with the line commands C, D, E and
// R, FPNEW makes a new one, FPRECFMF / FPRECFMV show the profile being
// edited as a property sheet whose every committed property is applied,
// checked and saved at once. EDITOPTIONS shows 21 editor settings as a
// property sheet that stores each committed property into its variable.
#pragma once

struct Session;
struct FileProfile;

namespace r3270 {

void DlgFPType(Session* session);
void DlgFPTypeCommit(Session* session);
void DlgFPNew(Session* session);
void DlgFPNewCommit(Session* session);
// Loads the profile and makes it the one being edited in place of any
// earlier one, then posts the panel of its record format.
void FpEditOpen(Session* session, const char* name);
void DlgFPRecfmF(Session* session);
void DlgFPRecfmV(Session* session);
// Ends the editing: the profile being edited is released.
void FpEditRelease(Session* session);
// The profile being edited; null when none.
FileProfile* FpEditedProfile3270();
// The apply of the file-profile sheet: "name=value" of one property.
void FpSheetApply3270(Session* session, const char* item);

// Builds the editor-options sheet and shows it.
void DlgEdOptGen(Session* session);
// The apply of the editor-options sheet: 0, or -1 for an item without '='
// or a name the sheet lacks.
int DlgEdOptGenReply(Session* session, const char* item);

// Puts the launchers, the commits and the two apply functions in place,
// and hands FpEditOpen to the edit command PROFILE.
void ProfilePanels3270Install();

} // namespace r3270
