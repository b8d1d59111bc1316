// IMPORT's and TEMPLATE's dialogs.
#include "gui/dialogs/edit_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/templates.h"
#include "filelist/file_compare.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/help_dialogs.h"
#include "shell/frame_stack.h"
#include "gui/frame/global_cmd.h"

namespace {

std::string Trimmed(const char* text)
{
    std::string s = text;
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// The file name always goes between double quotes unless the user quoted
// it: a name of digits would be read as a line number, a name beginning
// "asnotes" as the keyword.
std::string FileOperand(const std::string& name)
{
    if (name[0] == '"' || name[0] == '\'')
        return name;
    return "\"" + name + "\"";
}

// The typed file spec without the quotes the user may have put around it.
std::string Unquoted(const std::string& spec)
{
    if (spec.empty() || (spec[0] != '"' && spec[0] != '\''))
        return spec;
    const size_t end = spec.find(spec[0], 1);
    return spec.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The open-file box of the browse button: it starts at the typed file, or
// without one in the folder of the file being edited with its type as the
// mask. A chosen file becomes the file spec.
void BrowseImportFile(Session* session)
{
    std::string spec = Unquoted(Trimmed(VarGetValue(session, "Import.Filespec")));
    std::string folder;
    std::string name;
    if (!spec.empty()) {
        FileSpecSplit(session, folder, name, spec.c_str());
    } else {
        folder = VarGetValue(session, "ZDSNPATH");
        if (folder.empty())
            folder = SessInstallRoot(session);
        name = VarGetValue(session, "ZDSNTYPE");
        if (name.empty())
            name = "*.*";
    }
    char chosen[PLAT_PATH_MAX + 1] = "";
    if (session->frontEnd != nullptr &&
        session->frontEnd->CommonOpenDialog(session, "Navigate to directory, specify import file name (ESC to cancel)",
                                            folder.c_str(), name.c_str(), chosen, sizeof chosen, 0) == 1)
        VarSetValue(session, "Import.Filespec", chosen);
}

// IMPORT waits inside DIALOG IMPORT for ZIMPORTPARMS, so every showing of
// the dialog again (after its browse box, its help, an empty file field)
// happens here at once, keeping what was typed: a posted DIALOG IMPORT
// would come after IMPORT has ended, and its OK would import nothing.
void ImportDialogShow(Session* session);

void ImportDialogAgain(Session* session)
{
    DlgStkPop(session);
    ImportDialogShow(session);
}

// The dialog's frame goes before its help starts: the help's own resume
// would otherwise post DIALOG IMPORT.
void ImportHelp(Session* session)
{
    DlgStkPop(session);
    HelpForDialog(session, "IMPORT");
    ImportDialogShow(session);
}

void ImportDialogShow(Session* session)
{
    const int result = DialogRun(session, "import");
    if (result == DIALOG_BUTTON)
        DlgImportReply(session);
    else if (result == DIALOG_HELP)
        ImportHelp(session);
    else
        DlgResultDefault(session, result);
}

} // namespace

// --- IMPORT ---------------------------------------------------------------------

std::string ImportParmsBuild(Session* s)
{
    std::string file = Trimmed(VarGetValue(s, "Import.Filespec"));
    if (file.empty())
        return "";
    std::string parms = FileOperand(file);
    // A last record means nothing without a first one.
    std::string from = Trimmed(VarGetValue(s, "Import.FromLineNumber"));
    if (!from.empty()) {
        parms += " " + from;
        std::string to = Trimmed(VarGetValue(s, "Import.ToLineNumber"));
        if (!to.empty())
            parms += " " + to;
    }
    if (VarIsTrue(s, "Import.AsNotes"))
        parms += " ASNOTES";
    return parms;
}

void DlgImport(Session* session)
{
    if (session == nullptr)
        return;
    VarSetValue(session, "ZIMPORTPARMS", "");
    VarSetValue(session, "Import.FromLineNumber", "");
    VarSetValue(session, "Import.ToLineNumber", "");
    VarSetValue(session, "Import.AsNotes", "FALSE");
    ImportDialogShow(session);
}

void DlgImportReply(Session* session)
{
    if (strcmp(VarGetValue(session, "Import.BtnPushed"), "...") == 0) {
        BrowseImportFile(session);
        ImportDialogAgain(session);
        return;
    }
    std::string parms = ImportParmsBuild(session);
    if (parms.empty()) {
        ImportDialogAgain(session);
        return;
    }
    DlgStkResume(session);
    VarSetValue(session, "ZIMPORTPARMS", parms.c_str());
}

// --- TEMPLATE ---------------------------------------------------------------------

void DlgTemplate(Session* session)
{
    if (session == nullptr)
        return;
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        MsgOut(session, "No task active, command ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    if (TemplateListFill(session, task) < 1)
        return;
    VarSetValue(session, "Template.List.Reply.0", "0");
    VarSetValue(session, "Template.Popup.0", "1");
    VarSetValue(session, "Template.Popup.1", "Insert");
    VarSetValue(session, "Template.Popup.Reply", "");
    int result = DialogRun(session, "template");
    if (result == 0)
        DlgTemplateReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgTemplateReply(Session* session)
{
    const int selected = VarGetInt(session, "Template.List.Reply.0");
    if (selected != 1) {
        MsgOut(session, selected < 1 ? "Must select one template." : "Only allowed to select one template.", 1,
               BEEP_ASTERISK);
        DlgStkPop(session);
        GuiRunCommand(session, "DIALOG TEMPLATE", 1);
        return;
    }
    DlgStkResume(session);
    if (EditTask* task = SessCurrentTask(session))
        TemplateInsert(task, VarGetValue(session, "Template.List.Reply.1"));
}
