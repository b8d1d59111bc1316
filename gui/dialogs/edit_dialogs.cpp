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

// Template lists of the first folders that hide names of later ones.
constexpr int kHidingFolders = 4;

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

std::vector<std::string> FolderTemplates(const std::string& folder, const char* binding)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    std::string pattern = dir + binding + "\\*.TPL";
    std::vector<std::string> names;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry)) {
        if (entry.attributes & 0x10) // a folder named like a template
            continue;
        std::string name = entry.name;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (!name.empty())
            names.push_back(name);
    }
    if (scan != nullptr)
        PlatDirClose(scan);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SplitFolders(const char* folders)
{
    std::vector<std::string> out;
    std::string all = folders != nullptr ? folders : "";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        std::string folder = Trimmed(all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (!folder.empty())
            out.push_back(folder);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

bool Listed(const std::vector<std::vector<std::string>>& lists, const std::string& name)
{
    for (size_t i = 0; i < lists.size() && i < kHidingFolders; i++)
        if (std::find(lists[i].begin(), lists[i].end(), name) != lists[i].end())
            return true;
    return false;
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

std::vector<std::string> TemplateNames(const char* folders, const char* binding)
{
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> names;
    for (const std::string& folder : SplitFolders(folders)) {
        std::vector<std::string> list = FolderTemplates(folder, binding);
        for (const std::string& name : list)
            if (!Listed(lists, name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        lists.push_back(std::move(list));
    }
    return names;
}

void DlgTemplate(Session* session)
{
    if (session == nullptr)
        return;
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        MsgOut(session, "No task active, command ignored.", 1, BEEP_EXCLAMATION);
        return;
    }
    const char* folders = VarGetValue(session, "ZPATH.TEMPLATES");
    if (folders[0] == '\0') {
        MsgOut(session, "No path set for templates, check menu OPTIONS, item PATHS.", 1, BEEP_EXCLAMATION);
        return;
    }
    const FileProfile* profile = task->profile;
    if (profile == nullptr || profile->templ[0] == '\0') {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "No template binding specified for file type %s",
                  profile != nullptr ? profile->name : "");
        return;
    }
    std::vector<std::string> names = TemplateNames(folders, profile->templ);
    if (names.empty()) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "No '*.TPL' files found in path '%s'", folders);
        return;
    }
    for (size_t i = 0; i < names.size(); i++)
        VarSetValue(session, ("Template.List." + std::to_string(i + 1)).c_str(), names[i].c_str());
    VarSetValue(session, "Template.List.0", std::to_string(names.size()).c_str());
    VarSetValue(session, "Template.List.Top", "0");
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
