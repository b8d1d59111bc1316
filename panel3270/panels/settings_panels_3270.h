// The settings panels of ryx3270: ABOUT, ADDPATH, the command and profile
// alias lists (line command D) with their edit panels, BACKUP, the drive
// list (line command S opens a file list on a drive), the file-list open
// panel, the font face list (S picks a face) and the font panel, the copy
// and rename panels of profile objects, the display options of the
// function-key legend rows, the 3270 ENTER and carriage-return keys, the
// menu style, and the list of commands the retrieve ring does not record
// with the panel that adds a name to it. Each launcher fills its panel's
// variables and runs it; each commit reads them back (switches through
// DialogGetBool, so "TRUE" or "FALSE" reaches the settings), tells the user
// what it refused on the STATUS row and shows the panel again, or stores
// the settings and goes on.
#pragma once

struct Session;

namespace r3270 {

void DlgAbout3270(Session* session);
void DlgAboutCommit(Session* session);
void DlgAddPath3270(Session* session);
void DlgAddPathCommit(Session* session);
void DlgAliasCmd3270(Session* session);
void DlgAliasCmdCommit(Session* session);
void DlgAliasPrf3270(Session* session);
void DlgAliasPrfCommit(Session* session);
void DlgAEditCmd3270(Session* session);
void DlgAEditCmdCommit(Session* session);
void DlgAEditPrf3270(Session* session);
void DlgAEditPrfCommit(Session* session);
void DlgBackup3270(Session* session);
void DlgBackupCommit(Session* session);

void DlgDrivList3270(Session* session);
void DlgDrivListCommit(Session* session);
void DlgFlstOpen3270(Session* session);
void DlgFlstOpenCommit(Session* session);
void DlgFontList3270(Session* session);
void DlgFontListCommit(Session* session);
void DlgFont3270(Session* session);
void DlgFontCommit(Session* session);
void DlgCopyObj3270(Session* session);
void DlgCopyObjCommit(Session* session);
void DlgRenameObj3270(Session* session);
void DlgRenameObjCommit(Session* session);

void DlgDisplayOpt(Session* session);
void DlgDisplayOptCommit(Session* session);
void DlgEnterKey(Session* session);
void DlgEnterKeyCommit(Session* session);
void DlgMenuStyle(Session* session);
void DlgMenuStyleCommit(Session* session);

void DlgNoRecord(Session* session);
void DlgNoRecordCommit(Session* session);
void DlgNewCmdName(Session* session);
void DlgNewCmdNameCommit(Session* session);

// Whether a word is a primary command of this program: a global command,
// an edit command of the session or a file-list command.
bool IsPrimaryCommand3270(Session* session, const char* word);

// The font panel's defaults for a face in a context: the sizes offered
// ("min,max"), the preselected size, and the weights and slants offered.
struct FontOffer {
    int minSize = 0;
    int maxSize = 0;
    int size = 0;
    const char* weights = "Normal";
    const char* slants = "Normal";
};
FontOffer FontOfferFor(Session* session, const char* face, bool display);

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void SettingsPanels3270Install();

} // namespace r3270
