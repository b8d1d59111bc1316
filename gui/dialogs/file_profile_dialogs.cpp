// The file-profile list, the new-profile dialog and the profile sheets.
#include "gui/dialogs/file_profile_dialogs.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/prop_sheet.h"
#include "gui/frame/global_cmd.h"
#include "shell/file_profile_sheet.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"

namespace {

constexpr const char* kPathVar = "ZPATH.FILEPROFILES";
constexpr const char* kExtension = "fp";

// The profile being edited, program-wide: one editor at a time.
FileProfile* g_edited = nullptr;

// Replaces a showing by a new one: the current frame is popped and the dialog's command is posted,
// so its show function sets the variables up again.
void Reshow(Session* session, const char* dialog)
{
    DlgStkPop(session);
    GuiRunCommand(session, (std::string("DIALOG ") + dialog).c_str(), 1);
}

// Frees the edited profile and clears the pointer, so a second call does nothing. Pointers taken
// earlier from FpEditedProfile are invalid afterwards.
void EditEnd(Session* session)
{
    if (g_edited != nullptr)
        FileProfileFree(session, g_edited);
    g_edited = nullptr;
}

// The popup choice wins over the button, which is read only when the popup reply is empty. The
// zero character stands for neither.
char ActionLetter(Session* session)
{
    std::string word = VarGetValue(session, "FPType.Popup.Reply");
    if (word.empty())
        word = VarGetValue(session, "FPType.BtnPushed");
    return word.empty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(word[0])));
}

int AddToSheet(void* sheet, const char* name, const char* spec, const char* value);
// The callback that FpSheetFill takes has no session parameter, so SheetRun leaves the session
// here. It is set only for the duration of that one call and is null otherwise.
Session* g_fillSession = nullptr;

int AddToSheet(void* sheet, const char* name, const char* spec, const char* value)
{
    return PropertyAdd(g_fillSession, static_cast<PropSheet*>(sheet), name, spec, value);
}

// Builds and runs the sheet for the profile that FpEditOpen loaded; the posted DIALOG command
// names no profile, so it is taken from g_edited. Each early exit ends the edit and resumes the
// frame, since a profile left loaded would make FpEditOpen refuse the next one.
void SheetRun(Session* session, char recfm)
{
    if (g_edited == nullptr) {
        DlgStkResume(session);
        return;
    }
    PropSheet* sheet = PropSheetCreate(session, "File Profile Options", "help_gpcmd.txt", "PROFILES");
    if (sheet == nullptr) {
        EditEnd(session);
        DlgStkResume(session);
        return;
    }
    g_fillSession = session;
    int filled = FpSheetFill(session, sheet, AddToSheet, g_edited, recfm);
    g_fillSession = nullptr;
    if (filled != 0) {
        PropSheetFree(session, sheet);
        EditEnd(session);
        DlgStkResume(session);
        return;
    }
    // From here on FpSheetCheck owns both the sheet and the profile; neither may be used after the
    // call.
    FpSheetCheck(session, sheet, g_edited);
}

// Step 2 of the commit: the changed properties go into the record; false
// when they may not (in use, or an item the record does not know).
bool ApplyChanged(Session* session, PropSheet* sheet, FileProfile* profile, FpEditState* state, bool* changed)
{
    char list[512];
    PropSheetChangedList(session, sheet, list, sizeof list);
    // Asked once before the loop, and by the profile's name, so any session use of that name
    // blocks the changes.
    const bool inUse = SessUsesProfile(session, profile->name) != 0;
    const char* p = list;
    while (*p != '\0') {
        char* end = nullptr;
        long number = strtol(p, &end, 10);
        // No number could be read, and since p would not move, going on would loop for ever.
        if (end == p)
            break;
        p = end;
        while (*p == ' ')
            p++;
        // Tested inside the loop on purpose of effect: a profile in use that was only viewed has
        // an empty list and brings no message, while the first changed item does.
        if (inUse) {
            MsgOutFmt(session, 1, BEEP_ASTERISK, "File Profile '%s' can not be modified while in use.", profile->name);
            return false;
        }
        char item[256];
        PropSheetGetItem(session, sheet, item, sizeof item, static_cast<int>(number));
        // Items before the failing one are already in the record, but the false result keeps
        // FpSheetCommit from saving it, and the record is then freed.
        if (FpSheetApply(session, profile, item, state) != 0)
            return false;
        *changed = true;
    }
    return true;
}

} // namespace

// Null when no profile is being edited. The caller borrows the pointer and must not free it or
// keep it beyond the edit.
FileProfile* FpEditedProfile()
{
    return g_edited;
}

// --- FPTYPE -----------------------------------------------------------------------

void DlgFPType(Session* session)
{
    // A profile still loaded from an earlier edit is dropped first; otherwise Edit in this list
    // would be refused by FpEditOpen.
    EditEnd(session);
    std::vector<std::string> rows = ProfileObjectRows(session, kPathVar, kExtension);
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("FPType.Type." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, "FPType.Type.0", std::to_string(rows.size()).c_str());
    VarSetValue(session, "FPType.Type.Select", "1");
    VarSetValue(session, "FPType.Type.Top", "0");
    VarSetValue(session, "FPType.Type.Reply.0", "0");
    // Has to be emptied before each showing: a reply left from last time would win over the button
    // pushed now.
    VarSetValue(session, "FPType.Popup.Reply", "");
    VarSetValue(session, "FPType.Popup.0", "4");
    VarSetValue(session, "FPType.Popup.1", "Edit");
    VarSetValue(session, "FPType.Popup.2", "Copy");
    VarSetValue(session, "FPType.Popup.3", "Delete");
    VarSetValue(session, "FPType.Popup.4", "Rename");
    int result = DialogRun(session, "FPType");
    if (result == 0)
        DlgFPTypeReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFPTypeReply(Session* session)
{
    char letter = ActionLetter(session);
    // New is handled before the selection is checked, because it needs no selected row.
    if (letter == 'N') {
        GuiRunCommand(session, "DIALOG FPNEW", 1);
        return;
    }
    std::string type = VarGetValue(session, "FPType.Type.Reply.1");
    if (VarGetInt(session, "FPType.Type.Reply.0") < 1) {
        MsgOut(session, "Must select file type before requesting operation.", 1, BEEP_ASTERISK);
        Reshow(session, "FPTYPE");
        return;
    }
    // The list mixes profiles with heading rows that mark a path; a heading is no profile name and
    // must not reach the operations below.
    if (ProfileObjectIsHeading(type.c_str())) {
        MsgOut(session, "Not allowed to select PATH marker.", 1, BEEP_ASTERISK);
        Reshow(session, "FPTYPE");
        return;
    }
    // Being in use stops Delete and Rename and only draws a remark for Edit. Copy does not look at
    // it.
    const bool inUse = SessUsesProfile(session, type.c_str()) != 0;
    switch (letter) {
    case 'C':
        VarSetValue(session, "ZCOPYOBJ.TITLE", "Copy File Profile");
        VarSetValue(session, "COPYOBJ.FROM", type.c_str());
        VarSetValue(session, "COPYOBJ.TO", "");
        GuiRunCommand(session, "DIALOG COPYOBJ", 1);
        return;
    case 'D':
        if (inUse) {
            MsgOutFmt(session, 1, BEEP_ASTERISK, "File Profile '%s' is in use, can not be deleted.", type.c_str());
            DlgStkResume(session);
            return;
        }
        ProfileObjectDelete(session, kPathVar, type.c_str(), kExtension);
        Reshow(session, "FPTYPE");
        return;
    case 'E':
        // The profile is opened all the same; it is ApplyChanged that later refuses changes to it.
        if (inUse)
            MsgOutFmt(session, 1, BEEP_ASTERISK,
                      "File Profile '%s' is in use, you can view it but you can not modify it", type.c_str());
        FpEditOpen(session, type.c_str());
        return;
    case 'R':
        if (inUse) {
            MsgOutFmt(session, 1, BEEP_ASTERISK, "File Profile '%s' is in use, can not be renamed.", type.c_str());
            DlgStkResume(session);
            return;
        }
        VarSetValue(session, "ZRENAMEOBJ.TITLE", "Rename File Profile");
        VarSetValue(session, "RENAMEOBJ.FROM", type.c_str());
        VarSetValue(session, "RENAMEOBJ.TO", "");
        GuiRunCommand(session, "DIALOG RENAMEOBJ", 1);
        return;
    default:
        return;
    }
}

// --- FPNEW ------------------------------------------------------------------------

void DlgFPNew(Session* session)
{
    VarSetValue(session, "FPNew.Type", "");
    VarSetValue(session, "FPNew.Recfm.0", "2");
    VarSetValue(session, "FPNew.Recfm.1", "VARIABLE");
    VarSetValue(session, "FPNew.Recfm.2", "FIXED");
    VarSetValue(session, "FPNew.Recfm.Select", "1");
    int result = DialogRun(session, "fpnew");
    if (result == 0)
        DlgFPNewReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFPNewReply(Session* session)
{
    std::string type = VarGetValue(session, "FPNew.Type");
    int select = VarGetInt(session, "FPNew.Recfm.Select");
    // The selection is a row number: 1 reads FPNew.Recfm.1, "VARIABLE", and 2 reads "FIXED". With
    // nothing selected the text is empty and VARIABLE is used; only the first letter is passed on,
    // as a yes or no for fixed.
    std::string recfm = select > 0 ? VarGetValue(session, ("FPNew.Recfm." + std::to_string(select)).c_str()) : "";
    if (recfm.empty())
        recfm = "VARIABLE";
    // The name is passed by address, and the Made case opens whatever it holds after the call.
    // Refused lets the user try again, while Failed gives up and resumes.
    switch (FpNewCreate(session, &type, recfm[0] == 'F',
                        "Click on menu OPTIONS, item ALIAS PROFILES, alias to any other name.", 1)) {
    case FpNewResult::Refused:
        Reshow(session, "FPNEW");
        return;
    case FpNewResult::Failed:
        DlgStkResume(session);
        return;
    case FpNewResult::Made:
        // The frame of the new-profile dialog goes before editing starts, so the user does not
        // return to it when the sheet ends.
        DlgStkPop(session);
        FpEditOpen(session, type.c_str());
        return;
    }
}

// --- Editing ----------------------------------------------------------------------

void FpEditOpen(Session* session, const char* name)
{
    // There is a single slot for the edited profile; loading over it would lose the record being
    // edited, so a second edit is refused.
    if (g_edited != nullptr) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "File profile '%s' is currently being edited, can not continue.",
                  g_edited->name);
        DlgStkResume(session);
        return;
    }
    // The loaded record belongs to g_edited until EditEnd. It has to be set before the command is
    // posted, since SheetRun takes the profile from there.
    g_edited = FileProfileLoad(session, name);
    if (g_edited == nullptr) {
        DlgStkResume(session);
        return;
    }
    // The record format chooses the sheet: fixed leads to FPRECFMF, which runs SheetRun with 'F',
    // and any other format to FPRECFMV with 'V'.
    GuiRunCommand(session, g_edited->recfm == RECFM_FIXED ? "DIALOG FPRECFMF" : "DIALOG FPRECFMV", 1);
}

void DlgFPRecfmF(Session* session)
{
    SheetRun(session, 'F');
}

void DlgFPRecfmV(Session* session)
{
    SheetRun(session, 'V');
}

void FpSheetCheck(Session* session, PropSheet* sheet, FileProfile* profile)
{
    PropSheetRun(session, sheet);
    FpSheetCommit(session, sheet, profile);
}

// Ends an edit in every outcome: it saves or discards the changes, then frees the profile and the
// sheet and resumes the frame. The caller must not touch either afterwards.
void FpSheetCommit(Session* session, PropSheet* sheet, FileProfile* profile)
{
    FpEditState state;
    bool changed = false;
    // Saving needs both that every changed item was applied and that there was one; a sheet left
    // without changes writes nothing.
    if (ApplyChanged(session, sheet, profile, &state, &changed) && changed) {
        // A true result means an error was found, so the file keeps its old contents and only the
        // record in memory, freed below, holds the bad values.
        if (FpSheetValidate(session, profile, state))
            MsgOut(session, "Changes to file profile ignored due to error in field value(s).", 1, BEEP_ASTERISK);
        else
            FileProfileSave(session, profile, 0);
    }
    // The edited profile must go through EditEnd, which also clears g_edited; freeing it directly
    // would leave that pointer dangling. A profile passed in from elsewhere is freed here itself.
    if (profile == g_edited)
        EditEnd(session);
    else
        FileProfileFree(session, profile);
    PropSheetFree(session, sheet);
    DlgStkResume(session);
}
