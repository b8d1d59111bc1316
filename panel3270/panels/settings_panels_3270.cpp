// The settings panels of ryx3270 and their commits.
#include "panel3270/panels/settings_panels_3270.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_tables.h"
#include "core/edit_task.h"
#include "core/lists.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/display_font.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/drive_scan.h"
#include "shell/font_faces.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/object_copy_rename.h"
#include "shell/settings_replies.h"

namespace r3270 {

namespace {

// Messages of these panels go to the STATUS row.
constexpr int kStatusRow = 0;
// The longest name the NEWCMDNAME panel adds.
constexpr size_t kNewCmdNameMax = 15;

constexpr const char* kShowNone = "Field 'Show', no directories or files requested, set to default, Files=ON.";
// Only a notice: DlgDrivList3270 puts it out when the free space cannot be told, and still shows
// the panel.
constexpr const char* kNoFigures = "You are on a level of Win-95 before OEM Service Release 2 (OSR2), use Windows "
                                   "Explorer to obtain drive allocation information.";

std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gives the text of one list row. Rows are variables numbered from 1, so stem "FontList.List" and
// entry 3 read "FontList.List.3"; number 0 holds the row count.
std::string Row(Session* session, const char* stem, int entry)
{
    return Get(session, std::string(stem) + "." + std::to_string(entry));
}

// A switch of a panel as its setting keeps it: "TRUE" or "FALSE".
std::string Bool(Session* session, const std::string& field)
{
    return DialogGetBool(session, field.c_str());
}

// A setting shown in a switch of a panel.
void ShowBool(Session* session, const std::string& field, const char* setting)
{
    DialogSetBool(session, field.c_str(), VarGetValue(session, setting));
}

// --- The file-list options the drive list and the open panel share ---

// The text fields and the settings they come from and go to.
struct OptionField {
    const char* field; // after the panel's prefix
    const char* setting;
};
// OptionsShow walks this table, but OptionsTake does not: it builds the setting names by putting
// "Z" before the field and handles PROFILE apart, because that one is checked first. A field added
// here must be added there too, or it is shown and never saved.
constexpr OptionField kTextOptions[] = {
    {"MAXRECLEN", "ZMAXRECLEN"}, {"IMACRO", "ZIMACRO"}, {"XMACRO", "ZXMACRO"}, {"PROFILE", "ZPROFILE"},
};
// The four show switches, in the order of kFlistShowSettings.
constexpr const char* kShowFields[4] = {"SHOW.FILES", "SHOW.DIRS", "SHOW.HIDDEN", "SHOW.SYSTEM"};

// Prefix "FLSTOPEN" and name "SHOW.DIRS" give "FLSTOPEN.SHOW.DIRS".
std::string Field(const char* prefix, const char* name)
{
    return std::string(prefix) + "." + name;
}

// Fills the option fields under the given prefix, so two panels work on one set of settings
// through fields of their own. A caller may overwrite fields afterwards, as the drive list does
// with two show switches.
void OptionsShow(Session* session, const char* prefix)
{
    for (const OptionField& o : kTextOptions)
        Set(session, Field(prefix, o.field), Get(session, o.setting));
    for (int i = 0; i < 4; i++)
        ShowBool(session, Field(prefix, kShowFields[i]), kFlistShowSettings[i]);
    ShowBool(session, Field(prefix, "BROWSE"), "ZBROWSE");
    // Recursion starts switched off at each showing, whatever the last commit left in
    // ZFLIST.RECURS, so it has to be asked for anew.
    DialogSetBool(session, Field(prefix, "RECURS").c_str(), "FALSE");
}

// The options into the settings; false after the profile message, when
// nothing past the macros was taken.
bool OptionsTake(Session* session, const char* prefix)
{
    for (const char* name : {"MAXRECLEN", "IMACRO", "XMACRO"})
        Set(session, std::string("Z") + name, Get(session, Field(prefix, name)));
    const std::string profile = Get(session, Field(prefix, "PROFILE"));
    if (!ProfileOverrideExists(session, profile, kStatusRow))
        return false;
    Set(session, "ZPROFILE", profile);
    std::string show[4];
    for (int i = 0; i < 4; i++)
        show[i] = Bool(session, Field(prefix, kShowFields[i]));
    // The four switches go over together, in the order of kShowFields, along with the text for a
    // panel on which neither files nor directories are asked for.
    FlistShowTake(session, show, kShowNone, kStatusRow);
    Set(session, "ZBROWSE", Bool(session, Field(prefix, "BROWSE")));
    Set(session, "ZFLIST.RECURS", Bool(session, Field(prefix, "RECURS")));
    return true;
}

// --- List line commands ---

bool DeleteCmdAlias(Session* session, int entry, char)
{
    // The flag picks the kind of alias: false for commands here, true for profiles in
    // DeletePrfAlias. AliasListFill takes the same flag.
    AliasRowDelete(session, false, Row(session, "AliasCmd.List", entry).c_str());
    return true;
}

bool DeletePrfAlias(Session* session, int entry, char)
{
    AliasRowDelete(session, true, Row(session, "AliasPrf.List", entry).c_str());
    return true;
}

// Carries the picked row from PickDrive to DlgDrivListCommit, as the line-command callback can
// only return a bool. Rows count from 1, so 0 means that nothing was picked; the commit resets it
// before each run.
int g_drivePicked = 0;

bool PickDrive(Session*, int entry, char)
{
    g_drivePicked = entry; // the last S wins
    return true;
}

// Hands the face over in ZFONTFACE, which DlgFont3270 reads, so it has to be set before the FONT
// dialog is started.
bool PickFace(Session* session, int entry, char)
{
    Set(session, "ZFONTFACE", Row(session, "FontList.List", entry));
    GlobalCmdExecute(session, "DIALOG FONT");
    return true;
}

// The row holds only the text of a name, so the list is searched for the node that carries it. A
// name that is no longer listed is passed over and still counts as handled.
bool DeleteNoRecordName(Session* session, int entry, char)
{
    const std::string name = Row(session, "NoRecord.List", entry);
    SList* list = SessGetNoRecordList(session);
    for (auto* node = static_cast<NoRecordName*>(SListNext(list)); node != nullptr;
         node = static_cast<NoRecordName*>(SListNext(node))) {
        if (name == node->name) {
            NoRecordRemove(session, node->name);
            // The walk must stop here: its next step would start from a node that has just been
            // taken out of the list.
            break;
        }
    }
    return true;
}

// --- Fonts ---

std::string FontContext(Session* session)
{
    // Upper case matters because callers compare the result with "DISPLAY" and "PRINT" and build
    // variable names from it, such as "ZFONT.PRINT".
    return Upper(Get(session, "ZFONTCONTEXT"));
}

// The match is exact and minds the case: "Fixedsys" does not match "FixedSys".
bool OneOf(const char* face, std::initializer_list<const char*> faces)
{
    for (const char* f : faces)
        if (strcmp(f, face) == 0)
            return true;
    return false;
}

// Whether any frame of the stack shows a file list.
bool FileListOpen(Session* session)
{
    for (auto* frame = static_cast<DlgStkFrame*>(SListNext(&session->frames)); frame != nullptr;
         frame = static_cast<DlgStkFrame*>(SListNext(frame)))
        if (strcmp(frame->kind.c_str(), FRAME_FILELIST) == 0)
            return true;
    return false;
}

} // namespace

// Tells whether a word is a command of the global, edit or file-list table, tried in that order.
// DlgAEditCmdCommit passes this function to AEditCmdApply as its test. A lookup yields an index,
// so 0 is a hit and only a negative value is a miss. Null and empty words are no commands.
bool IsPrimaryCommand3270(Session* session, const char* word)
{
    if (word == nullptr || word[0] == '\0')
        return false;
    if (CommandTableLookup(session, GlobalCmdTable3270, word) >= 0)
        return true;
    // The edit table is chosen by session, so without a session this step is skipped and the
    // file-list table is still searched.
    if (session != nullptr && CommandTableLookup(session, EditCmdTableFor(session), word) >= 0)
        return true;
    return CommandTableLookup(session, FileListCmdTable, word) >= 0;
}

// --- ABOUT, ADDPATH, aliases, BACKUP ----------------------------------------------------

void DlgAbout3270(Session* session)
{
    AboutFill(session);
    DialogRun(session, "about");
}

void DlgAboutCommit(Session* session)
{
    r3270::DlgStkResume(session);
}

void DlgAddPath3270(Session* session)
{
    // The folder typed last stays in the field.
    DialogRun(session, "AddPath");
}

void DlgAddPathCommit(Session* session)
{
    // A refusal keeps the panel up for correction; the panel below resumes only once the folder
    // has been taken.
    if (!AddPathApply(session, kStatusRow)) {
        DialogShowAgain(session, "ADDPATH");
        return;
    }
    r3270::DlgStkResume(session);
}

void DlgAliasCmd3270(Session* session)
{
    AliasListFill(session, false);
    DialogRun(session, "AliasCmd");
}

void DlgAliasCmdCommit(Session* session)
{
    // Calls DeleteCmdAlias for rows marked D, the one letter offered here. The panel is shown
    // again only on true; on false this commit does nothing further.
    if (ListPanelLineCmds(session, "AliasCmd.List", "ALIASCMD", "D", false, DeleteCmdAlias))
        DialogShowAgain(session, "ALIASCMD");
}

void DlgAliasPrf3270(Session* session)
{
    AliasListFill(session, true);
    DialogRun(session, "AliasPrf");
}

void DlgAliasPrfCommit(Session* session)
{
    if (ListPanelLineCmds(session, "AliasPrf.List", "ALIASPRF", "D", false, DeletePrfAlias))
        DialogShowAgain(session, "ALIASPRF");
}

void DlgAEditCmd3270(Session* session)
{
    // Both fields are blanked at each launch, so the last alias does not reappear, unlike the
    // folder of ADDPATH.
    Set(session, "AEditCmd.Alias", "");
    Set(session, "AEditCmd.Actual", "");
    DialogRun(session, "AEditCmd");
}

void DlgAEditCmdCommit(Session* session)
{
    // The command test goes along as a callback. Whatever comes of the call, the panel closes
    // afterwards, and messages go to the status row.
    AEditCmdApply(session, IsPrimaryCommand3270, kStatusRow);
    r3270::DlgStkResume(session);
}

void DlgAEditPrf3270(Session* session)
{
    Set(session, "AEditPrf.Alias", "");
    Set(session, "AEditPrf.Actual", "");
    DialogRun(session, "AEditPrf");
}

void DlgAEditPrfCommit(Session* session)
{
    AEditPrfApply(session, kStatusRow);
    r3270::DlgStkResume(session);
}

void DlgBackup3270(Session* session)
{
    BackupFill(session);
    DialogRun(session, "backup");
}

void DlgBackupCommit(Session* session)
{
    if (!BackupApply(session)) {
        DialogShowAgain(session, "BACKUP");
        return;
    }
    // Written only after BackupApply has accepted the fields, so a refused panel never reaches the
    // profile.
    FrameViewGet()->ProfileWrite(session);
    r3270::DlgStkResume(session);
}

// --- Drive list ------------------------------------------------------------------------

void DlgDrivList3270(Session* session)
{
    // Must come first: it fills the two show switches from the settings, and the lines below then
    // force them on.
    OptionsShow(session, "DrivList");
    // The drive list always offers folders and files.
    DialogSetBool(session, "DrivList.SHOW.FILES", "TRUE");
    DialogSetBool(session, "DrivList.SHOW.DIRS", "TRUE");
    ShowBool(session, "DrivList.StartAtA", "ZDRIVELISTSTARTATA");
    if (!DriveFreeSpaceKnown())
        MsgOut(session, kNoFigures, kStatusRow, BEEP_ASTERISK);
    // Scanned at the first showing of the session, reused afterwards.
    if (SessDriveListFlag(session) != 0 || SListNext(SessDriveList(session)) == nullptr) {
        // Cleared together with the scan, so a set flag forces one new scan and not one at every
        // later showing.
        SessSetDriveListFlag(session, 0);
        DriveListScan(session, VarIsTrue(session, "ZDRIVELISTSTARTATA"));
    }
    DriveListFillRows(session);
    DialogRun(session, "DrivList");
}

// Saves the options first and looks at the line commands after that, so the file list opened for a
// picked drive already works with the new options. When no drive is picked, the options stay saved
// and no list is opened.
void DlgDrivListCommit(Session* session)
{
    if (!OptionsTake(session, "DrivList")) {
        DialogShowAgain(session, "DRIVLIST");
        return;
    }
    Set(session, "ZDRIVELISTSTARTATA", Bool(session, "DrivList.StartAtA"));
    // Without this reset, a drive picked in an earlier commit would be opened again when no row is
    // marked now.
    g_drivePicked = 0;
    if (!ListPanelLineCmds(session, "DrivList.List", "DRIVLIST", "S", false, PickDrive) || g_drivePicked == 0)
        return;
    const std::string row = Row(session, "DrivList.List", g_drivePicked);
    // The row's first character is taken as the drive letter: a row that begins with "D" gives the
    // path "D:\".
    Set(session, "ZFLIST.PATH", row.substr(0, 1) + ":\\");
    Set(session, "ZFLIST.TYPE", "*.*");
    // The command carries no path of its own, so ZFLIST.PATH and ZFLIST.TYPE have to be set before
    // it is posted.
    CmdPost(session, "FILELIST NEW");
}

// --- File-list open ------------------------------------------------------------------------

void DlgFlstOpen3270(Session* session)
{
    // The path offered is the first one that is not empty: the newest popup entry, the last
    // file-list path, the last path of the open-file box, and at the end the install root.
    std::string path = Get(session, "ZPOPUP.PATH.1");
    if (path.empty())
        path = Get(session, "ZFLIST.PATH");
    if (path.empty())
        path = Get(session, "ZLAST.COD.PATH");
    if (path.empty())
        path = SessInstallRoot(session);
    Set(session, "FLSTOPEN.PATH", path);
    std::string mask = Get(session, "ZPOPUP.MASK.1");
    if (mask.empty())
        mask = Get(session, "ZFLIST.TYPE");
    Set(session, "FLSTOPEN.TYPE", mask.empty() ? "*.*" : mask);
    const std::string dirMask = Get(session, "ZFLIST.DIRMASK");
    Set(session, "FLSTOPEN.DIRMASK", dirMask.empty() ? "*.*" : dirMask);
    OptionsShow(session, "FLSTOPEN");
    DialogRun(session, "flstopen");
}

// Checks the fields, saves them and then goes one of two ways: a file mask with a wildcard opens a
// file list, and one without is taken as the name of a single file to edit. A refused field brings
// the panel back before any setting is touched.
void DlgFlstOpenCommit(Session* session)
{
    const std::string typedPath = Get(session, "FLSTOPEN.PATH");
    const std::string path = StrTrimBlanks(typedPath);
    const std::string mask = Get(session, "FLSTOPEN.TYPE");
    const std::string dirMask = Get(session, "FLSTOPEN.DIRMASK");
    // The checks form one chain, so a single message appears, for the first field that fails. A
    // path of blanks only is reported as missing, because it was trimmed before.
    const char* refusal = nullptr;
    char message[300];
    if (path.empty()) {
        refusal = "PATH field must be specified.";
    } else if (!IsDirectory(session, path.c_str())) {
        // The name is cut at 255 characters. With the 41 characters of fixed text and the closing
        // null this makes 297, which fits the 300 of the buffer.
        snprintf(message, sizeof message, "'%.255s' is not a valid path or does not exist.", path.c_str());
        refusal = message;
    } else if (mask.empty()) {
        refusal = "FILEMASK field must be specified.";
    } else if (dirMask.empty()) {
        refusal = "DIRMASK field must be specified.";
    } else if (dirMask.find_first_of("*?") == std::string::npos) {
        refusal = "Field 'DirMask' must have wildcard.";
    }
    if (refusal != nullptr) {
        MsgOut(session, refusal, kStatusRow, BEEP_EXCLAMATION);
        DialogShowAgain(session, "FLSTOPEN");
        return;
    }
    Set(session, "ZFLIST.DIRMASK", dirMask);
    Set(session, "ZFLIST.PATH", path);
    Set(session, "ZFLIST.TYPE", mask);
    // Feeds the popup history, whose first entries DlgFlstOpen3270 prefers over the plain
    // settings.
    PopupHistoryPut(session, "ZPOPUP.PATH", path.c_str());
    PopupHistoryPut(session, "ZPOPUP.MASK", mask.c_str());
    if (!OptionsTake(session, "FLSTOPEN")) {
        DialogShowAgain(session, "FLSTOPEN");
        return;
    }
    // "*.txt" or "a?.c" ends here with a file list; "notes.txt" goes on to be opened for editing.
    if (mask.find_first_of("*?") != std::string::npos) {
        CmdPost(session, "FILELIST NEW");
        return;
    }
    // A backslash is added only where the path lacks one: "C:\src" gives "C:\src\notes.txt", while
    // "C:\" gives "C:\notes.txt". The path cannot be empty here, so back() is allowed.
    const std::string file = path + (path.back() == '\\' ? "" : "\\") + mask;
    if (FileEditOpen(session, file.c_str()) != 0)
        DialogShowAgain(session, "FLSTOPEN");
}

// --- Fonts ------------------------------------------------------------------------------

FontOffer FontOfferFor(Session* session, const char* face, bool display)
{
    FontOffer offer;
    int flags[FONT_SIZE_SLOTS];
    // The index into the flags is the size itself, so a nonzero flags[9] means that size 9 is
    // offered.
    FontSizesOffer(session, face, flags);
    int offered = 0;
    int only = 0;
    for (int i = 0; i < FONT_SIZE_SLOTS; i++) {
        if (!flags[i])
            continue;
        if (offer.minSize == 0)
            offer.minSize = i;
        offer.maxSize = i;
        only = i;
        offered++;
    }
    // This comes before the other rules, so Courier New defaults to 11 whatever its flags say.
    if (strcmp(face, "Courier New") == 0) {
        offer.size = 11;
    } else if (offered == 1) {
        offer.size = only;
    } else {
        // Takes the first offered size in this order, from the middle outwards. With sizes 9 and
        // 12 offered, 10 and 11 fail and 9 wins. If none of the five is offered, the size stays as
        // FontOffer sets it up.
        for (int preferred : {10, 11, 9, 12, 8})
            if (preferred < FONT_SIZE_SLOTS && flags[preferred]) {
                offer.size = preferred;
                break;
            }
    }
    offer.weights = FontHasStyles(face) ? "Normal,Bold" : "Normal";
    // Only the display is limited to three faces for italics; any other context offers them for
    // every face.
    const bool slanted = !display || OneOf(face, {"Courier New", "FixedSys", "Lucida Console"});
    offer.slants = slanted ? "Normal,Italic" : "Normal";
    return offer;
}

void DlgFontList3270(Session* session)
{
    TextDlgCacheDrop(session, "FONTLIST");
    const std::string context = FontContext(session);
    Set(session, "ZFONTLISTTITLE", "Font Faces for " + context);
    const std::string current = Get(session, "ZFONT." + context);
    // The setting starts with the face, up to the first comma: "Courier New,11,Bold,Normal" gives
    // "Courier New". Without a comma, find returns npos and the whole text is taken.
    Set(session, "FontList.Face", current.substr(0, current.find(',')));
    // The faces are enumerated only while the list is still empty; later showings use what was
    // found then.
    if (SListNext(SessFontDlgState(session)) == nullptr)
        FontFacesEnum(session);
    int n = 0;
    for (const std::string& face : FontFaceList(session)) {
        // Skipped before the counter moves on, so the row numbers stay without gaps and match the
        // count stored in row 0.
        if (context == "DISPLAY" && face == "OCRB")
            continue;
        Set(session, "FontList.List." + std::to_string(++n), face);
    }
    Set(session, "FontList.List.0", std::to_string(n));
    Set(session, "FontList.List.Top", "0");
    DialogRun(session, "FontList");
}

void DlgFontListCommit(Session* session)
{
    ListPanelLineCmds(session, "FontList.List", "FONTLIST", "S", false, PickFace);
}

// Prepares the panel from two sources: the saved setting of the context and the face in ZFONTFACE,
// which PickFace sets. Size, weight and slant are carried over only when both name the same face.
void DlgFont3270(Session* session)
{
    TextDlgCacheDrop(session, "FONT");
    const std::string context = FontContext(session);
    Set(session, "ZFONTTITLE", "Font for " + context);
    FontFields kept;
    FontFieldsSplit(VarGetValue(session, ("ZFONT." + context).c_str()), &kept);
    const std::string face = Get(session, "ZFONTFACE");
    if (face != kept.face) {
        // A new face starts from its defaults.
        kept.size[0] = kept.bold[0] = kept.italic[0] = '\0';
    }
    Set(session, "Font.Face", face);
    // The offer is made for the face about to be shown, not for the saved one, so range and
    // choices fit the new face.
    const FontOffer offer = FontOfferFor(session, face.c_str(), context == "DISPLAY");
    Set(session, "ZFONTSIZERANGE", std::to_string(offer.minSize) + "," + std::to_string(offer.maxSize));
    // An empty kept field stands for "no value yet": the size then comes from the offer, and
    // weight and slant fall back to Normal below.
    Set(session, "Font.Size", kept.size[0] != '\0' ? std::string(kept.size) : std::to_string(offer.size));
    Set(session, "ZFONTWEIGHTS", offer.weights);
    Set(session, "Font.Weight", kept.bold[0] != '\0' ? kept.bold : "Normal");
    Set(session, "ZFONTSLANTS", offer.slants);
    Set(session, "Font.Slant", kept.italic[0] != '\0' ? kept.italic : "Normal");
    DialogRun(session, "font");
}

// Saves the four fields as one setting of the current context, such as "Courier
// New,11,Bold,Italic", in the order that DlgFont3270 splits again. What follows depends on the
// context: PRINT only drops the font in use and closes, while any other rebuilds the screen and
// keeps the panel up.
void DlgFontCommit(Session* session)
{
    const std::string context = FontContext(session);
    const std::string value = Get(session, "Font.Face") + "," + Get(session, "Font.Size") + "," +
                              Get(session, "Font.Weight") + "," + Get(session, "Font.Slant");
    Set(session, "ZFONT." + context, value);
    Set(session, "ZFONT." + context + ".ORIGINAL", "");
    if (context == "PRINT") {
        // Drops the print font the session holds. Nothing on the screen depends on it, so the
        // rebuilding below is left out.
        SessSetPrintFont(session, nullptr);
        r3270::DlgStkResume(session);
        return;
    }
    EditTask* task = SessCurrentTask(session);
    if (task != nullptr)
        TaskCheckFontCharset(task);
    // The font and, with it, the screen are made again; every panel and
    // menu read so far was laid out for the old cells.
    EditFontCreate(session);
    // Rows count from 1 here, and all of them are marked because the new font touches the whole
    // screen. The pointer is fetched after EditFontCreate, so it is not one from before the
    // change.
    if (DlmScreen* screen = SessGetScreen(session))
        DlmInvalidateRows(screen, 1, DlmGetRows(screen));
    if (task != nullptr)
        TaskFrameFill(task);
    TextDlgCacheFree(session);
    MenuCacheFree(session);
    DialogShowAgain(session, "FONT");
}

// --- Copy and rename of profile objects ---------------------------------------------------

void DlgCopyObj3270(Session* session)
{
    DialogRun(session, "copyobj");
}

void DlgRenameObj3270(Session* session)
{
    DialogRun(session, "renameobj");
}

namespace {

// Shared by both commits; the flag chooses the operation and the panel to come back to. Only a
// refused name shows the panel again, and every other outcome closes it.
void ObjectCommit(Session* session, bool rename)
{
    switch (ObjectCopyRenameApply(session, rename)) {
    case OBJECT_NAME_REFUSED:
        DialogShowAgain(session, rename ? "RENAMEOBJ" : "COPYOBJ");
        return;
    default:
        r3270::DlgStkResume(session);
        return;
    }
}

} // namespace

void DlgCopyObjCommit(Session* session)
{
    ObjectCommit(session, false);
}

void DlgRenameObjCommit(Session* session)
{
    ObjectCommit(session, true);
}

// --- Display options, Enter keys, menu style ---------------------------------------------

namespace {

// The switches of the display options and their settings.
struct DisplaySwitch {
    const char* field;
    const char* setting;
};
// The launcher and the commit both walk this table, so a row added here is shown and saved without
// further code.
constexpr DisplaySwitch kDisplaySwitches[] = {
    {"DisplayOpt.PFShow", "ZPFSHOW"},
    {"DisplayOpt.IncludeBase", "ZPFSHOW.BASE"},
    {"DisplayOpt.IncludeShift", "ZPFSHOW.SHIFT"},
    {"DisplayOpt.IncludeCtrl", "ZPFSHOW.CTRL"},
    {"DisplayOpt.IncludeAlt", "ZPFSHOW.ALT"},
};

// A key setting as the panel offers it, from the session's key letter.
const char* KeyText(char letter)
{
    // Any letter other than the one for the right Ctrl key reads as "Enter".
    return letter == KEY_SETTING_RIGHT_CTRL ? "Right-CTRL" : "Enter";
}

} // namespace

void DlgDisplayOpt(Session* session)
{
    for (const DisplaySwitch& s : kDisplaySwitches)
        ShowBool(session, s.field, s.setting);
    Set(session, "DisplayOpt.Style", Get(session, "ZPFSHOW.STYLE"));
    DialogRun(session, "displayopt");
}

void DlgDisplayOptCommit(Session* session)
{
    // The settings have to be stored before the screen is rebuilt below, so that the legend is
    // laid out from the new values.
    for (const DisplaySwitch& s : kDisplaySwitches)
        Set(session, s.setting, Bool(session, s.field));
    Set(session, "ZPFSHOW.STYLE", Get(session, "DisplayOpt.Style"));
    // The legend rows follow at once: the body gets the rows they free.
    ScreenRebuildForLegend(session);
    r3270::DlgStkResume(session);
}

void DlgEnterKey(Session* session)
{
    // The fields are filled from the keys the session works with, not from the ZKEY settings that
    // the commit writes.
    Set(session, "EnterKey.Key3270ENTER", KeyText(SessKey3270Enter(session)));
    Set(session, "EnterKey.KeyCarriageReturn", KeyText(SessGetKeyCarriageReturn(session)));
    DialogRun(session, "enterkey");
}

void DlgEnterKeyCommit(Session* session)
{
    const std::string enter = Get(session, "EnterKey.Key3270ENTER");
    const std::string carriage = Get(session, "EnterKey.KeyCarriageReturn");
    // Each key can do just one of the two jobs. Equal choices are refused before anything is
    // stored, so the old pair stays in force.
    if (enter == carriage) {
        MsgOut(session, "Key for 3270ENTER must be different than key for CARRIAGE-RETURN", kStatusRow,
               BEEP_EXCLAMATION);
        DialogShowAgain(session, "ENTERKEY");
        return;
    }
    // Each choice is stored twice: as a setting, and in the session, where DlgEnterKey reads it
    // back.
    Set(session, "ZKEY3270ENTER", enter);
    SessSetKey3270Enter(session, enter.c_str());
    Set(session, "ZKEYCARRIAGERETURN", carriage);
    SessSetKeyCarriageReturn(session, carriage.c_str());
    // The primary menu's title names the 3270 ENTER key.
    MenuPrimeTitleSet(session);
    r3270::DlgStkResume(session);
}

// Refuses to open while an edit task exists or a file list is anywhere in the frame stack, because
// the commit runs RETURN to leave all open panels.
void DlgMenuStyle(Session* session)
{
    if (SessCurrentTask(session) != nullptr) {
        MsgOut(session, "Not allowed to change menu style when edit is active.", kStatusRow, BEEP_EXCLAMATION);
        return;
    }
    if (FileListOpen(session)) {
        MsgOut(session, "Not allowed to change menu when File List is active.", kStatusRow, BEEP_EXCLAMATION);
        return;
    }
    Set(session, "MenuStyle.Style", Get(session, "ZMENUSTYLE"));
    DialogRun(session, "MenuStyle");
}

void DlgMenuStyleCommit(Session* session)
{
    // Stored before RETURN is run, so that the menu shown afterwards is built in the new style.
    Set(session, "ZMENUSTYLE", Get(session, "MenuStyle.Style"));
    GlobalCmdExecute(session, "RETURN");
    // RETURN leaves the stack empty: the primary menu comes in the new
    // style, under its own title.
    if (DlgStkTop(session) != nullptr)
        return;
    MenuPrimeTitleSet(session);
    MenuShowPrimary(session);
}

// --- No-record list --------------------------------------------------------------------

void DlgNoRecord(Session* session)
{
    int n = 0;
    for (auto* node = static_cast<NoRecordName*>(SListNext(SessGetNoRecordList(session))); node != nullptr;
         node = static_cast<NoRecordName*>(SListNext(node)))
        Set(session, "NoRecord.List." + std::to_string(++n), node->name);
    // The count tells how many rows are valid. Rows left over from a longer list keep their old
    // text but lie beyond it.
    Set(session, "NoRecord.List.0", std::to_string(n));
    DialogRun(session, "NoRecord");
}

void DlgNoRecordCommit(Session* session)
{
    if (ListPanelLineCmds(session, "NoRecord.List", "NORECORD", "D", false, DeleteNoRecordName))
        DialogShowAgain(session, "NORECORD");
}

void DlgNewCmdName(Session* session)
{
    DialogRun(session, "NewCmdName");
}

// Adds a command name to the no-record list. The name is put in upper case, checked, cut to 15
// letters and compared with the list before it is added; any refusal shows its message and brings
// the panel back.
void DlgNewCmdNameCommit(Session* session)
{
    const std::string typed = Get(session, "NewCmdName.Name");
    const std::string name = Upper(typed);
    const char* refusal = nullptr;
    // Declared at function level because refusal may point into it until the message has been put
    // out.
    char message[128];
    bool letters = !name.empty();
    // Compared with A to Z directly, so digits, blanks and accented letters are refused. The check
    // covers the whole name, including the part cut off later.
    for (char c : name)
        letters = letters && c >= 'A' && c <= 'Z';
    if (name.empty()) {
        refusal = "Command name must be specified";
    } else if (!letters) {
        refusal = "Command name must be all alpha";
    } else {
        // Cut before the search, so that the form to be stored is the one compared: two names of
        // 18 letters that share their first 15 count as duplicates.
        const std::string cut = name.substr(0, kNewCmdNameMax);
        for (auto* node = static_cast<NoRecordName*>(SListNext(SessGetNoRecordList(session))); node != nullptr;
             node = static_cast<NoRecordName*>(SListNext(node)))
            if (cut == node->name) {
                snprintf(message, sizeof message, "'%s' is already in command name list", cut.c_str());
                refusal = message;
                break;
            }
        // Tried only when no duplicate was found; a failed add is reported like any other refusal.
        if (refusal == nullptr && !NoRecordAdd(session, cut.c_str()))
            refusal = "Command name could not be added: memory is exhausted.";
    }
    if (refusal != nullptr) {
        MsgOut(session, refusal, kStatusRow, BEEP_EXCLAMATION);
        DialogShowAgain(session, "NEWCMDNAME");
        return;
    }
    r3270::DlgStkResume(session);
}

// --- Installation ------------------------------------------------------------------------

namespace {

struct PanelRow {
    const char* name;
    PanelLaunchFn launch;
    DialogCommitFn commit;
};

// Ties each panel name to its launcher and its commit. The names are in upper case here, though
// the launchers pass other spellings to DialogRun, such as "DrivList".
constexpr PanelRow kPanels[] = {
    {"ABOUT", DlgAbout3270, DlgAboutCommit},
    {"ADDPATH", DlgAddPath3270, DlgAddPathCommit},
    {"ALIASCMD", DlgAliasCmd3270, DlgAliasCmdCommit},
    {"AEDITCMD", DlgAEditCmd3270, DlgAEditCmdCommit},
    {"ALIASPRF", DlgAliasPrf3270, DlgAliasPrfCommit},
    {"AEDITPRF", DlgAEditPrf3270, DlgAEditPrfCommit},
    {"BACKUP", DlgBackup3270, DlgBackupCommit},
    {"COPYOBJ", DlgCopyObj3270, DlgCopyObjCommit},
    {"RENAMEOBJ", DlgRenameObj3270, DlgRenameObjCommit},
    {"DRIVLIST", DlgDrivList3270, DlgDrivListCommit},
    {"FLSTOPEN", DlgFlstOpen3270, DlgFlstOpenCommit},
    {"FONTLIST", DlgFontList3270, DlgFontListCommit},
    {"FONT", DlgFont3270, DlgFontCommit},
    {"DISPLAYOPT", DlgDisplayOpt, DlgDisplayOptCommit},
    {"ENTERKEY", DlgEnterKey, DlgEnterKeyCommit},
    {"MENUSTYLE", DlgMenuStyle, DlgMenuStyleCommit},
    {"NORECORD", DlgNoRecord, DlgNoRecordCommit},
    {"NEWCMDNAME", DlgNewCmdName, DlgNewCmdNameCommit},
};

} // namespace

void SettingsPanels3270Install()
{
    // Both halves are registered from the same row, so a panel in the table cannot end up with a
    // launcher but no commit.
    for (const PanelRow& row : kPanels) {
        DialogChain3270SetLaunch(row.name, row.launch);
        DialogCommitSetHandler(row.name, row.commit);
    }
}

} // namespace r3270
