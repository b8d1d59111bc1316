// IMPORT's and TEMPLATE's dialogs.
#include "gui/dialogs/edit_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/templates.h"
#include "gui/dialogs/dialog_run.h"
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

// A file name goes between double quotes when a blank would split it.
std::string FileOperand(const std::string& name)
{
    if (name.find(' ') == std::string::npos || name.find('"') != std::string::npos)
        return name;
    return "\"" + name + "\"";
}

} // namespace

// --- IMPORT ---------------------------------------------------------------------

std::string ImportParmsBuild(Session* s)
{
    std::string file = Trimmed(VarGetValue(s, "Import.Filespec"));
    if (file.empty())
        return "";
    std::string parms = FileOperand(file);
    for (const char* field : {"Import.FromLineNumber", "Import.ToLineNumber"}) {
        std::string number = Trimmed(VarGetValue(s, field));
        if (!number.empty())
            parms += " " + number;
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
    int result = DialogRun(session, "import");
    if (result == 0)
        DlgImportReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgImportReply(Session* session)
{
    VarSetValue(session, "ZIMPORTPARMS", ImportParmsBuild(session).c_str());
    DlgStkResume(session);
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
