// The file-profile editor of ryxgui: FPTYPE lists the profiles along
// ZPATH.FILEPROFILES (new, edit, copy, delete, rename), FPNEW creates one,
// and FPRECFMF / FPRECFMV edit the profile being edited as a property sheet
// whose changes are checked before they are saved.
#pragma once

struct Session;
struct FileProfile;
struct PropSheet;

void DlgFPType(Session* session);
void DlgFPTypeReply(Session* session);
void DlgFPNew(Session* session);
void DlgFPNewReply(Session* session);
// Starts editing a profile: refused while another one is being edited.
void FpEditOpen(Session* session, const char* name);
void DlgFPRecfmF(Session* session);
void DlgFPRecfmV(Session* session);
// Runs the sheet, then FpSheetCommit.
void FpSheetCheck(Session* session, PropSheet* sheet, FileProfile* profile);
// After the run: applies the changed properties, checks, saves, and ends
// the editing (the profile is released, the frame below resumed).
void FpSheetCommit(Session* session, PropSheet* sheet, FileProfile* profile);
// The profile being edited; null when none.
FileProfile* FpEditedProfile();
