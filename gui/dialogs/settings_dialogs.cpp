// ABOUT, ADDPATH, the alias lists and BACKUP.
#include "gui/dialogs/settings_dialogs.h"

#include <cctype>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/flist_open_dialog.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/settings_replies.h"

namespace {

// Runs the about, path, alias and backup dialogs, leaving the work on their data to fill and apply
// functions called before and after DialogRun. What the user enters travels through session
// variables, and each show function calls its reply directly on result 0. The two alias lists
// share one show and one reply routine, steered by an AliasFamily record. Replies either resume
// the stack or put the dialog up again.
void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

// Returns a string of its own, so the text stays good when the variable is written later.
std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

// Shows the dialog again: its own frame off, DIALOG <name> posted.
void Reshow(Session* session, const char* name)
{
    DlgStkPop(session);
    GuiRunCommand(session, (std::string("DIALOG ") + name).c_str(), 1);
}

// The action letter of a list dialog: the popup reply, else the button.
char ActionLetter(Session* session, const char* prefix)
{
    std::string popup = Get(session, std::string(prefix) + ".Popup.Reply");
    std::string button = Get(session, std::string(prefix) + ".BtnPushed");
    // The reference picks one of the two local strings without copying it. If both are empty the
    // result is '\0', which AliasListReply answers by showing the list again.
    const std::string& word = popup.empty() ? button : popup;
    return word.empty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(word[0])));
}

// Which alias list a dialog family edits.
struct AliasFamily {
    const char* prefix;     // "AliasCmd"
    const char* definition; // "AliasCmd"
    const char* dialog;     // "ALIASCMD"
    // Called directly for New; no dialog command is posted for it.
    void (*editShow)(Session*);
    SList* (*list)(Session*);
};

SList* CmdList(Session* s)
{
    return SessCmdAliasList(s);
}
SList* PrfList(Session* s)
{
    return SessPrfAliasList(s);
}

// The shared routines recognise a family by the address of these objects, so they must be passed
// by reference. A copy of kPrfFamily would be handled as the command family.
const AliasFamily kCmdFamily = {"AliasCmd", "AliasCmd", "ALIASCMD", DlgAEditCmd, CmdList};
const AliasFamily kPrfFamily = {"AliasPrf", "AliasPrf", "ALIASPRF", DlgAEditPrf, PrfList};

void AliasListShow(Session* session, const AliasFamily& family)
{
    // The list is filled at every showing, so an entry just deleted is gone when the dialog comes
    // back.
    AliasListFill(session, &family == &kPrfFamily);
    std::string prefix = family.prefix;
    Set(session, prefix + ".Popup.Reply", "");
    Set(session, prefix + ".Popup.0", "1");
    Set(session, prefix + ".Popup.1", "Delete");
    int result = DialogRun(session, family.definition);
    if (result == 0) {
        // The reply goes through the public function of the family, which passes the same record
        // on to AliasListReply.
        if (&family == &kPrfFamily)
            DlgAliasPrfReply(session);
        else
            DlgAliasCmdReply(session);
    } else {
        DlgResultDefault(session, result);
    }
}

void AliasListReply(Session* session, const AliasFamily& family)
{
    std::string prefix = family.prefix;
    char letter = ActionLetter(session, family.prefix);
    // New returns at once, because the edit dialog takes over and the list must not be posted on
    // top of it.
    if (letter == 'N') {
        family.editShow(session);
        return;
    }
    if (letter == 'D') {
        // Without a selection there is only a message. Otherwise the first selected row is
        // deleted, even if more are marked.
        if (VarGetInt(session, (prefix + ".List.Reply.0").c_str()) < 1) {
            MsgOut(session, "Must select entry to delete.", 1, BEEP_ASTERISK);
        } else {
            AliasRowDelete(session, &family == &kPrfFamily, Get(session, prefix + ".List.Reply.1").c_str());
        }
    }
    // Reached after a delete, after the message and for letters that are not handled above.
    Reshow(session, family.dialog);
}

} // namespace

void DlgAbout(Session* session)
{
    AboutFill(session);
    int result = DialogRun(session, "about");
    if (result == 0)
        DlgStkResume(session);
    else
        DlgResultDefault(session, result);
}

// --- ADDPATH ------------------------------------------------------------------------

void DlgAddPath(Session* session)
{
    int result = DialogRun(session, "AddPath");
    if (result == 0)
        DlgAddPathReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgAddPathReply(Session* session)
{
    // A refused entry brings the dialog back; only an accepted one resumes the stack.
    if (!AddPathApply(session, 1)) {
        Reshow(session, "ADDPATH");
        return;
    }
    DlgStkResume(session);
}

// --- Alias lists ------------------------------------------------------------------

void DlgAliasCmd(Session* session)
{
    AliasListShow(session, kCmdFamily);
}

void DlgAliasCmdReply(Session* session)
{
    AliasListReply(session, kCmdFamily);
}

void DlgAliasPrf(Session* session)
{
    AliasListShow(session, kPrfFamily);
}

void DlgAliasPrfReply(Session* session)
{
    AliasListReply(session, kPrfFamily);
}

void DlgAEditCmd(Session* session)
{
    // Both fields are blanked at each showing, so an alias entered earlier is not offered again.
    Set(session, "AEditCmd.Alias", "");
    Set(session, "AEditCmd.Actual", "");
    int result = DialogRun(session, "AEditCmd");
    if (result == 0)
        DlgAEditCmdReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgAEditCmdReply(Session* session)
{
    // IsPrimaryCommand is handed over as a function for the apply step to call; the profile
    // counterpart below takes no such check.
    AEditCmdApply(session, IsPrimaryCommand, 1);
    DlgStkResume(session);
}

void DlgAEditPrf(Session* session)
{
    // The profile form uses its own AEditPrf variables, so the two edit dialogs do not disturb
    // each other's fields.
    Set(session, "AEditPrf.Alias", "");
    Set(session, "AEditPrf.Actual", "");
    int result = DialogRun(session, "AEditPrf");
    if (result == 0)
        DlgAEditPrfReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgAEditPrfReply(Session* session)
{
    AEditPrfApply(session, 1);
    DlgStkResume(session);
}

// --- BACKUP ---------------------------------------------------------------------------

void DlgBackup(Session* session)
{
    // The dialog's variables must be filled before it runs, since DialogRun is given only its
    // name.
    BackupFill(session);
    int result = DialogRun(session, "backup");
    if (result == 0) {
        DlgBackupReply(session);
        return;
    }
    // Help is answered here because the dialog has no topic, so the general handling of results is
    // not used. The message ends the dialog.
    if (result == 1) {
        MsgOut(session, "There is no context specific HELP for this dialog.", 0, BEEP_ASTERISK);
        DlgStkResume(session);
        return;
    }
    DlgResultDefault(session, result);
}

void DlgBackupReply(Session* session)
{
    // A refusal returns before the profile is written, so only settings that were applied reach
    // it.
    if (!BackupApply(session)) {
        Reshow(session, "BACKUP");
        return;
    }
    // The write follows BackupApply so that it includes the new settings, and comes before the
    // stack resumes.
    FrameViewGet()->ProfileWrite(session);
    DlgStkResume(session);
}
