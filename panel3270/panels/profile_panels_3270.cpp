// The file-profile panels and the editor-options panel of ryx3270.
#include "panel3270/panels/profile_panels_3270.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "shell/command_route.h"
#include "shell/editor_options.h"
#include "shell/file_profile_sheet.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"

namespace r3270 {

namespace {

// The folder-list variable and the extension are used as a pair, by ProfileObjectRows for the list
// and by ProfileObjectDelete for D, so that both look at the same set of profiles.
constexpr const char* kPathVar = "ZPATH.FILEPROFILES";
constexpr const char* kExtension = "fp";

// The profile being edited, program-wide.
FileProfile* g_edited = nullptr;

// Frees the record and clears the pointer, so a second call does nothing. A non-null g_edited is
// owned here, and every pointer handed out by FpEditedProfile3270 is dead after this call.
void EditEnd(Session* session)
{
    if (g_edited != nullptr)
        FileProfileFree(session, g_edited);
    g_edited = nullptr;
}

std::string Var(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

// The step through unsigned char matters: toupper is undefined for negative values, which
// characters above 127 are where char is signed.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// --- FPTYPE line commands ---

// What one commit of the list did: only the first command that leads to
// another panel (C, E, R) acts; later ones are emptied with it, since one
// profile at a time can be the one being edited.
struct TypeWalk {
    // Set as soon as a row holds text; false after the walk means that nothing was typed.
    bool any = false;
    // Set once another panel has been posted. The commit then does not bring the list back.
    bool followOn = false;
};

// The copy itself is left to the COPYOBJ panel. The fields are set before the command is posted,
// and TO is emptied so that no target name of an earlier copy is offered.
void CopyRow(Session* session, const std::string& row)
{
    VarSetValue(session, "ZCOPYOBJ.TITLE", "Copy File Profile");
    VarSetValue(session, "COPYOBJ.FROM", row.c_str());
    VarSetValue(session, "COPYOBJ.TO", "");
    CmdPost(session, "DIALOG COPYOBJ");
}

// True only when the rename panel was posted; a profile in use gives the message and false.
bool RenameRow(Session* session, const std::string& row)
{
    if (SessUsesProfile(session, row.c_str()) != 0) {
        MsgOutFmt(session, 0, BEEP_ASTERISK, "File Profile '%s' is in use, can not be renamed.", row.c_str());
        return false;
    }
    VarSetValue(session, "ZRENAMEOBJ.TITLE", "Rename File Profile");
    VarSetValue(session, "RENAMEOBJ.FROM", row.c_str());
    VarSetValue(session, "RENAMEOBJ.TO", "");
    CmdPost(session, "DIALOG RENAMEOBJ");
    return true;
}

// Leads to no other panel, so a refusal here does not stop the rows after it.
void DeleteRow(Session* session, const std::string& row)
{
    if (SessUsesProfile(session, row.c_str()) != 0) {
        MsgOutFmt(session, 0, BEEP_ASTERISK, "File Profile '%s' is in use, can not be deleted.", row.c_str());
        return;
    }
    ProfileObjectDelete(session, kPathVar, row.c_str(), kExtension);
}

// The message is no refusal: the sheet opens all the same, and FpSheetApply3270 then turns down
// each change while the profile is in use.
void EditRow(Session* session, const std::string& row)
{
    if (SessUsesProfile(session, row.c_str()) != 0)
        MsgOutFmt(session, 0, BEEP_ASTERISK, "File Profile '%s' is in use, you can view it but you can not modify it",
                  row.c_str());
    FpEditOpen(session, row.c_str());
}

void ActOn(Session* session, char letter, const std::string& row, TypeWalk* walk)
{
    // D is tested before followOn, so deletes still run after a panel was posted. With E on row 1,
    // D on row 2 and C on row 3, row 1 is opened, row 2 is deleted and row 3 is skipped.
    if (letter == 'D') {
        DeleteRow(session, row);
        return;
    }
    if (walk->followOn)
        return;
    if (letter == 'C') {
        CopyRow(session, row);
        walk->followOn = true;
    } else if (letter == 'E') {
        EditRow(session, row);
        walk->followOn = true;
    } else if (letter == 'R') {
        // A refused rename leaves followOn false, so a later C, E or R can still act.
        walk->followOn = RenameRow(session, row);
    }
}

// --- The property sheet of the profile being edited ---

int AddToActive(void* session, const char* name, const char* spec, const char* value)
{
    // The fill hands its context through untyped. Here it is the session; for RefreshValue it is
    // the sheet, so the two callbacks must not be swapped without their context.
    return PropertyAdd(static_cast<Session*>(session), name, spec, value);
}

// Sets the listed value of a property from the record, when the sheet has it.
int RefreshValue(void* sheet, const char* name, const char*, const char* value)
{
    if (Property* p = PropSheetFind(static_cast<PropSheet*>(sheet), name))
        p->value.Set(value);
    // A property the sheet lacks still counts as success.
    return 0;
}

// After an apply the checks may have changed other fields (the bounds,
// the record length, a cleared flag): the sheet lists what the record
// holds, so a row committed again never brings back an old value.
void RefreshSheet(Session* session)
{
    auto* sheet = static_cast<PropSheet*>(SessGetPropSheet(session));
    // The active sheet may be of another kind, such as EDITOPTIONS, or the reload after a refused
    // change may have failed; then there is nothing to refresh.
    if (sheet == nullptr || g_edited == nullptr || strcmp(sheet->kind.c_str(), "FILEPROF") != 0)
        return;
    FpSheetFill(session, sheet, RefreshValue, g_edited, g_edited->recfm == RECFM_FIXED ? 'F' : 'V',
                FpCharsetNames::Panel);
}

void SheetShow(Session* session, char recfm)
{
    // The profile must have been loaded by FpEditOpen first; launched by name with none loaded,
    // the panel does not come up.
    if (g_edited == nullptr)
        return;
    if (PropSheetCreate(session, "FILEPROF", "File Profile Options", "help_gpcmd.txt", "PROFILES") == nullptr)
        return;
    // A sheet that could not be filled is never run, and the editing ends with it.
    if (FpSheetFill(session, session, AddToActive, g_edited, recfm, FpCharsetNames::Panel) != 0) {
        EditEnd(session);
        return;
    }
    PropSheetRun(session);
}

void FpApplyHook(Session* session, const char* item)
{
    FpSheetApply3270(session, item);
}

// --- Editor options ---

int AddEdOpt(Session* session, void*, const char* name, const char* spec, const char* value)
{
    return PropertyAdd(session, name, spec, value);
}

void EdOptApplyHook(Session* session, const char* item)
{
    DlgEdOptGenReply(session, item);
}

} // namespace

// --- FPTYPE ---

void DlgFPType(Session* session)
{
    // Coming to the list ends any editing, so the profile shown last is no longer held.
    EditEnd(session);
    const std::vector<std::string> rows = ProfileObjectRows(session, kPathVar, kExtension);
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("FPType.List." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    // Rows start at 1 because slot 0 holds the count. After a list of 5 a list of 3 leaves rows 4
    // and 5 in their variables, but the count of 3 keeps the commit from reading them.
    VarSetValue(session, "FPType.List.0", std::to_string(rows.size()).c_str());
    VarSetValue(session, "FPType.List.Top", "0");
    DialogRun(session, "FPType");
}

// Walks the rows from the top and stops at the first wrong one; rows above it have already acted.
// With D on row 1 and Q on row 2, row 1 is handled before the message about Q.
void DlgFPTypeCommit(Session* session)
{
    const int n = VarGetInt(session, "FPType.List.0");
    TypeWalk walk;
    for (int i = 1; i <= n; i++) {
        const std::string slot = "ZLISTLCMD." + std::to_string(i);
        const std::string cmd = Upper(Var(session, slot));
        if (cmd.empty())
            continue;
        walk.any = true;
        const std::string row = Var(session, "FPType.List." + std::to_string(i));
        // Path headings stand among the profile names, and their text must not reach ActOn as a
        // name.
        if (ProfileObjectIsHeading(row.c_str())) {
            MsgOut(session, "Not allowed to select PATH marker.", 0, BEEP_EXCLAMATION);
            DialogShowAgain(session, "FPTYPE");
            return;
        }
        if (cmd.size() != 1 || strchr("CDER", cmd[0]) == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", cmd.c_str());
            DialogShowAgain(session, "FPTYPE");
            return;
        }
        // Emptied before acting, so the command is not carried out again when the list comes back.
        VarSetValue(session, slot.c_str(), "");
        ActOn(session, cmd[0], row, &walk);
    }
    if (!walk.any) {
        MsgOut(session, "Specify line command before commiting dialog.", 0, BEEP_EXCLAMATION);
        DialogShowAgain(session, "FPTYPE");
        return;
    }
    // Deletes and refusals leave the list, shown again as it now is.
    if (!walk.followOn)
        DialogShowAgain(session, "FPTYPE");
}

// --- FPNEW ---

void DlgFPNew(Session* session)
{
    VarSetValue(session, "FPNew.Type", "");
    VarSetValue(session, "FPNew.Recfm", "Variable");
    DialogRun(session, "fpnew");
}

void DlgFPNewCommit(Session* session)
{
    // Passed by address, so the name opened below is the one FpNewCreate leaves in it.
    std::string type = Var(session, "FPNew.Type");
    const std::string recfm = Upper(Var(session, "FPNew.Recfm"));
    // Only the first letter of the format counts: "Fixed" or "f" gives fixed, anything else, also
    // an empty field, gives variable.
    switch (FpNewCreate(session, &type, !recfm.empty() && recfm[0] == 'F',
                        "Invoke OPTIONS, item ALIAS PROFILES, alias to any other name.", 0)) {
    case FpNewResult::Refused:
        DialogShowAgain(session, "FPNEW");
        return;
    case FpNewResult::Failed:
        r3270::DlgStkResume(session);
        return;
    case FpNewResult::Made:
        ::DlgStkPop(session);
        FpEditOpen(session, type.c_str());
        return;
    }
}

// --- Editing ---

void FpEditOpen(Session* session, const char* name)
{
    // The old record is freed before the load, so name must not point into it; FpSheetApply3270
    // copies the name first for the same reason.
    EditEnd(session);
    g_edited = FileProfileLoad(session, name);
    // After a failed load no profile is being edited and no panel is posted.
    if (g_edited == nullptr)
        return;
    CmdPost(session, g_edited->recfm == RECFM_FIXED ? "DIALOG FPRECFMF" : "DIALOG FPRECFMV");
}

void DlgFPRecfmF(Session* session)
{
    SheetShow(session, 'F');
}

void DlgFPRecfmV(Session* session)
{
    SheetShow(session, 'V');
}

void FpEditRelease(Session* session)
{
    EditEnd(session);
}

// The pointer is only lent. It ends with the next open, the next FPTYPE launch or a refused
// change, which loads the record anew.
FileProfile* FpEditedProfile3270()
{
    return g_edited;
}

void FpSheetApply3270(Session* session, const char* item)
{
    if (g_edited == nullptr || item == nullptr)
        return;
    // Asked for every property, since the profile can come into use while the sheet is open. The
    // refresh puts the stored value back over the typed one.
    if (SessUsesProfile(session, g_edited->name) != 0) {
        MsgOut(session, "Can not modify File Profile while it is in use.", 0, BEEP_EXCLAMATION);
        RefreshSheet(session);
        return;
    }
    FpEditState state;
    // An item that could not be applied is neither checked nor saved.
    if (FpSheetApply(session, g_edited, item, &state) != 0)
        return;
    // FpSheetValidate returns true for a refusal, so the save is in the negated branch.
    if (!FpSheetValidate(session, g_edited, state, 0)) {
        FileProfileSave(session, g_edited, 0);
    } else {
        // A refused change is not kept: the record goes back to what the
        // file holds, so the next change saves nothing of it.
        const std::string name = g_edited->name;
        EditEnd(session);
        // If this load fails, g_edited stays null, the refresh does nothing and later applies
        // return at once.
        g_edited = FileProfileLoad(session, name.c_str());
    }
    RefreshSheet(session);
}

// --- Editor options ---

void DlgEdOptGen(Session* session)
{
    if (PropSheetCreate(session, "EDITOPTIONS", "Editor Options", "help_gpcmd.txt", "EDITOPTIONS") == nullptr)
        return;
    if (EdOptSheetFill(session, EdOptTablePanel(), nullptr, AddEdOpt) == 0)
        PropSheetRun(session);
}

// The current task's frame is filled again whatever the result, and the result is handed on
// afterwards; EdOptApplyHook drops it.
int DlgEdOptGenReply(Session* session, const char* item)
{
    EdOptHooks hooks;
    hooks.popup = 0;
    const int result = EdOptApply(session, EdOptTablePanel(), item, hooks);
    if (EditTask* task = SessCurrentTask(session))
        TaskFrameFill(task);
    return result;
}

// The two FPRECFM panels get no commit handler, because their changes come in one property at a
// time through the FILEPROF apply.
void ProfilePanels3270Install()
{
    // The edit command PROFILE opens the sheet of the task's profile.
    EditSetProfileEditor(FpEditOpen);
    DialogChain3270SetLaunch("FPTYPE", DlgFPType);
    DialogChain3270SetLaunch("FPNEW", DlgFPNew);
    DialogChain3270SetLaunch("FPRECFMF", DlgFPRecfmF);
    DialogChain3270SetLaunch("FPRECFMV", DlgFPRecfmV);
    DialogCommitSetHandler("FPTYPE", DlgFPTypeCommit);
    DialogCommitSetHandler("FPNEW", DlgFPNewCommit);
    PropSheetSetApply("FILEPROF", FpApplyHook);
    PropSheetSetApply("EDITOPTIONS", EdOptApplyHook);
}

} // namespace r3270
