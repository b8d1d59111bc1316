// ABOUT, ADDPATH, the alias lists and BACKUP.
#include "gui/dialogs/settings_dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/aliases.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/flist_open_dialog.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/popup_cmd_lists.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

constexpr int kBackupPairs = 14;

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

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

void UpperInPlace(Session* session, const char* name)
{
    std::string value = Get(session, name);
    for (char& c : value)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Set(session, name, value);
}

// The action letter of a list dialog: the popup reply, else the button.
char ActionLetter(Session* session, const char* prefix)
{
    std::string popup = Get(session, std::string(prefix) + ".Popup.Reply");
    std::string button = Get(session, std::string(prefix) + ".BtnPushed");
    const std::string& word = popup.empty() ? button : popup;
    return word.empty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(word[0])));
}

// Which alias list a dialog family edits.
struct AliasFamily {
    const char* prefix;     // "AliasCmd"
    const char* definition; // "AliasCmd"
    const char* dialog;     // "ALIASCMD"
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

const AliasFamily kCmdFamily = {"AliasCmd", "AliasCmd", "ALIASCMD", DlgAEditCmd, CmdList};
const AliasFamily kPrfFamily = {"AliasPrf", "AliasPrf", "ALIASPRF", DlgAEditPrf, PrfList};

void AliasListShow(Session* session, const AliasFamily& family)
{
    AliasListFill(session, &family == &kPrfFamily);
    std::string prefix = family.prefix;
    Set(session, prefix + ".Popup.Reply", "");
    Set(session, prefix + ".Popup.0", "1");
    Set(session, prefix + ".Popup.1", "Delete");
    int result = DialogRun(session, family.definition);
    if (result == 0) {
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
    if (letter == 'N') {
        family.editShow(session);
        return;
    }
    if (letter == 'D') {
        if (VarGetInt(session, (prefix + ".List.Reply.0").c_str()) < 1) {
            MsgOut(session, "Must select entry to delete.", 1, BEEP_ASTERISK);
        } else {
            std::string alias = AliasListRowAlias(Get(session, prefix + ".List.Reply.1").c_str());
            SList* list = family.list(session);
            if (AliasNode* node = AliasFind(session, list, alias.c_str()))
                AliasDelete(session, list, node);
        }
    }
    Reshow(session, family.dialog);
}

bool AllLettersOrDigits(const std::string& text)
{
    for (char c : text)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The alias and actual fit the list's fields; false after the message.
bool AliasFits(Session* session, const std::string& alias, const std::string& actual)
{
    if (alias.size() > ALIAS_VERB_MAX) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "Alias may have at most %d characters.", ALIAS_VERB_MAX);
        return false;
    }
    if (actual.size() > ALIAS_REPLACEMENT_MAX) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'Actual' may have at most %d characters.", ALIAS_REPLACEMENT_MAX);
        return false;
    }
    return true;
}

void AEditCmdCheckAndAdd(Session* session)
{
    std::string alias = Get(session, "AEditCmd.Alias");
    std::string actual = Get(session, "AEditCmd.Actual");
    if (alias.empty()) {
        MsgOut(session, "Alias field not specified, CHANGE ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (!AllLettersOrDigits(alias)) {
        MsgOut(session, "Alias must be verb using A..Z, 0..9 characters only.", 1, BEEP_ASTERISK);
        return;
    }
    if (IsPrimaryCommand(session, alias.c_str())) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "'%s' is already an RYX primary command or alias.\n\nIf alias, delete current entry then "
                  "re-assign.\n\nIf RYX primary command, pick a different name.",
                  alias.c_str());
        return;
    }
    if (actual.empty()) {
        MsgOut(session, "Actual field not specified, CHANGE ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (actual.find(' ') != std::string::npos) {
        MsgOut(session, "'Actual' field may contain only primary command name, no parms allowed", 1, BEEP_ASTERISK);
        return;
    }
    if (!IsPrimaryCommand(session, actual.c_str())) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' is not an RYX primary command.", actual.c_str());
        return;
    }
    if (!AliasFits(session, alias, actual))
        return;
    AliasAdd(session, SessCmdAliasList(session), (alias + " " + actual).c_str());
}

void AEditPrfApply(Session* session)
{
    std::string alias = Get(session, "AEditPrf.Alias");
    std::string actual = Get(session, "AEditPrf.Actual");
    if (alias.empty()) {
        MsgOut(session, "Alias field not specified, CHANGE ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    SList* list = SessPrfAliasList(session);
    if (AliasNode* node = AliasFind(session, list, alias.c_str())) {
        if (actual.empty())
            AliasDelete(session, list, node);
        else if (AliasFits(session, alias, actual))
            node->replacement.Set(actual.c_str());
        return;
    }
    if (actual.empty()) {
        MsgOut(session, "Actual field not specified, CHANGE ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (AliasFits(session, alias, actual))
        AliasAdd(session, list, (alias + " " + actual).c_str());
}

// One backup folder: empty or an existing folder is stored (persistent).
bool BackupFolderStored(Session* session, const std::string& value, const std::string& target)
{
    if (!value.empty() && !IsDirectory(session, value.c_str())) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' is not a directory", value.c_str());
        return false;
    }
    Set(session, target, value);
    VarSetPersist(session, target.c_str(), 1);
    return true;
}

std::string Numbered(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof name, format, n);
    return name;
}

} // namespace

// --- ABOUT ------------------------------------------------------------------------

std::string AboutVersionText(const char* version, const char* build)
{
    return std::string("Version ") + version + ", Build " + build;
}

std::string AboutSystemText(const char* name, const char* version, const char* build, const char* servicePack)
{
    std::string text = std::string(name) + " " + version + ", Build " + build;
    if (servicePack != nullptr && servicePack[0] != '\0' && servicePack[0] != ' ')
        text += std::string(", ") + servicePack;
    return text;
}

void DlgAbout(Session* session)
{
    const SharedSessionBlock* shared = SharedOf(session);
    if (shared != nullptr) {
        Set(session, "About.Version", AboutVersionText(SharedVersionText(shared), SharedBuildText(shared)));
        Set(session, "About.OpSys", AboutSystemText(SharedOsName(shared), SharedOsVersion(shared),
                                                    SharedBuildNumber(shared), SharedCsdVersion(shared)));
    }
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
    std::string typed = Get(session, "AddPath.NewPath");
    if (typed.empty()) {
        MsgOut(session, "New path required.", 1, BEEP_ASTERISK);
        Reshow(session, "ADDPATH");
        return;
    }
    std::string folder = StrTrimBlanks(typed);
    if (!IsDirectory(session, folder.c_str())) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'%s' is not a valid path", folder.c_str());
        Reshow(session, "ADDPATH");
        return;
    }
    int count = VarGetInt(session, "ZMULT.PATH.0");
    for (int i = 1; i <= count; i++) {
        if (strcasecmp(Get(session, Numbered("ZMULT.PATH.%d", i)).c_str(), folder.c_str()) == 0) {
            MsgOut(session, "Path specified is already in Multilist.", 1, BEEP_ASTERISK);
            Reshow(session, "ADDPATH");
            return;
        }
    }
    std::string entry = Numbered("ZMULT.PATH.%d", count + 1);
    Set(session, entry, folder);
    VarSetPersist(session, entry.c_str(), 1);
    VarSetInt(session, "ZMULT.PATH.0", count + 1);
    DlgStkResume(session);
}

// --- Alias lists ------------------------------------------------------------------

void AliasListFill(Session* session, bool profiles)
{
    const AliasFamily& family = profiles ? kPrfFamily : kCmdFamily;
    std::string prefix = family.prefix;
    int n = 0;
    for (auto* node = static_cast<AliasNode*>(SListNext(family.list(session))); node != nullptr;
         node = static_cast<AliasNode*>(SListNext(node)))
        Set(session, prefix + ".List." + std::to_string(++n),
            AliasListRow(node->verb.c_str(), node->replacement.c_str()));
    Set(session, prefix + ".List.0", std::to_string(n));
}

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
    UpperInPlace(session, "AEditCmd.Alias");
    UpperInPlace(session, "AEditCmd.Actual");
    AEditCmdCheckAndAdd(session);
    DlgStkResume(session);
}

void DlgAEditPrf(Session* session)
{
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
    UpperInPlace(session, "AEditPrf.Alias");
    UpperInPlace(session, "AEditPrf.Actual");
    AEditPrfApply(session);
    DlgStkResume(session);
}

// --- BACKUP ---------------------------------------------------------------------------

void DlgBackup(Session* session)
{
    for (int i = 1; i <= kBackupPairs; i++) {
        Set(session, Numbered("Backup.Path.From.%d", i), Get(session, Numbered("ZBACKUP.PATH.FROM.%d", i)));
        Set(session, Numbered("Backup.Path.To.%d", i), Get(session, Numbered("ZBACKUP.PATH.TO.%d", i)));
    }
    int result = DialogRun(session, "backup");
    if (result == 0) {
        DlgBackupReply(session);
        return;
    }
    if (result == 1) {
        MsgOut(session, "There is no context specific HELP for this dialog.", 0, BEEP_ASTERISK);
        DlgStkResume(session);
        return;
    }
    DlgResultDefault(session, result);
}

void DlgBackupReply(Session* session)
{
    for (int i = 1; i <= kBackupPairs; i++) {
        bool stored = BackupFolderStored(session, Get(session, Numbered("Backup.Path.From.%d", i)),
                                         Numbered("ZBACKUP.PATH.FROM.%d", i)) &&
                      BackupFolderStored(session, Get(session, Numbered("Backup.Path.To.%d", i)),
                                         Numbered("ZBACKUP.PATH.TO.%d", i));
        if (!stored) {
            Reshow(session, "BACKUP");
            return;
        }
    }
    FrameViewGet()->ProfileWrite(session);
    DlgStkResume(session);
}
