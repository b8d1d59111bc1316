// The COPYL, CREATE, REPLACE, SAVEAS and TEMPLATE panels of ryx3270, the
// open-file box and the browse buttons.
#include "panel3270/panels/file_panels_3270.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/save_as.h"
#include "edit/templates.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/front_end_common.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

constexpr size_t kPathSize = 256;

// The file types the open-file box offers, in this order; the last entry
// shows every file.
constexpr char kBrowseFilter[] = "COBOL Source(1)\0*.cob\0"
                                 "COBOL Source(2)\0*.cbl\0"
                                 "COBOL Copybook\0*.cpy\0"
                                 "C++ Source\0*.cpp\0"
                                 "C++ Data Structure\0*.hpp\0"
                                 "C Source\0*.c\0"
                                 "C Data Structure\0*.h\0"
                                 "Web Source(1)\0*.htm\0"
                                 "Web Source(2)\0*.html\0"
                                 "Text\0*.txt\0"
                                 "All Files\0*.*\0";

void SystemBrowse(Session* session, const char* title, const char* folder, char* result, size_t size)
{
    result[0] = '\0';
    auto* shell = dynamic_cast<ShellFrontEnd*>(session->frontEnd);
    if (shell != nullptr)
        shell->OpenFileBox(session, title, folder, "", kBrowseFilter, result, size, 0);
}

BrowseFn g_browse = SystemBrowse;

std::string Get(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The launchers refuse without a current task.
bool HasTask(Session* session, const char* dialog, const char* end = "")
{
    if (SessCurrentTask(session) != nullptr)
        return true;
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "No task active, can not launch %s dialog%s", dialog, end);
    return false;
}

// Back to the task, then the command runs there: its messages stand over
// the task, not over the panel that is gone.
void RunInTask(Session* session, const std::string& command)
{
    r3270::DlgStkResume(session);
    EditCommandRun(session, command.c_str());
}

// CREATE and REPLACE: the name in double quotes, or the panel again.
void NameCommit(Session* session, const char* variable, const char* word, const char* dialog)
{
    const std::string name = Trim(Get(session, variable));
    if (name.empty()) {
        DialogShowAgain(session, dialog);
        return;
    }
    RunInTask(session, std::string(word) + " \"" + name + "\"");
}

// The panels an edit command opens when its file name is missing.
struct NamePanelRow {
    const char* command;
    const char* panel; // null: no panel, the command goes on without a name
};

constexpr NamePanelRow kNamePanels[] = {
    {"COPYL", "COPYL"}, {"CREATE", "CREATE"}, {"REPLACE", "REPLACE"}, {"SAVEAS", "SAVEAS"}, {"EXPORT", nullptr},
};

// The browse buttons: the global command, the box's title and the field's
// variable; the panel the button stands on is shown again afterwards.
struct BrowseButtonRow {
    const char* word;
    const char* title;
    const char* variable;
};

constexpr BrowseButtonRow kBrowseButtons[] = {
    {"CODCOPYL", "Select File to Import", "CopyL.Filespec"},
    {"CODCREATE", "Specify file to create", "Create.Filespec"},
    {"CODREPLACE", "Select file to replace", "Replace.Filespec"},
    {"CODCMPFOLD", "Select File to Compare", "Compare.SpecOld"},
    {"CODCMPFNEW", "Select File to Compare", "Compare.SpecNew"},
    {"CODCNVVTOV", "Select File to Convert", "Convert1.OldFile"},
    {"CODCNVVTOF", "Select File to Convert", "Convert2.OldFile"},
    {"CODCNVFTOV", "Select File to Convert", "Convert3.OldFile"},
    {"CODCNVFTOF", "Select File to Convert", "Convert4.OldFile"},
    {"CODCNVCHAR", "Select File to Convert", "Convert5.OldFile"},
};

// The one template the commit inserts: the first S of the list.
int g_templatePicked = 0;

bool PickTemplate(Session*, int entry, char)
{
    if (g_templatePicked == 0)
        g_templatePicked = entry;
    return true;
}

} // namespace

// --- The core's question ---

void EditPosSave(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    EditPosStore(task);
}

int MissingFileName3270(Session* session, const char* command)
{
    if (session == nullptr || command == nullptr)
        return NAME_NO_DIALOG;
    for (const NamePanelRow& row : kNamePanels) {
        if (strcmp(row.command, command) != 0)
            continue;
        if (row.panel == nullptr)
            return NAME_NO_DIALOG;
        EditPosSave(session);
        DialogRunByName3270(session, row.panel);
        return NAME_PANEL_SHOWN;
    }
    return NAME_NO_DIALOG;
}

// --- Launchers ---

void DlgCopyL(Session* session)
{
    if (!HasTask(session, "COPYL"))
        return;
    // The file name stays from the last use; the rest starts afresh.
    VarSetValue(session, "CopyL.FromLineNumber", "");
    VarSetValue(session, "CopyL.ToLineNumber", "");
    DialogSetBool(session, "CopyL.AsNotes", "FALSE");
    DialogRun(session, "copyl");
}

void DlgCreate(Session* session)
{
    if (HasTask(session, "CREATE"))
        DialogRun(session, "Create");
}

void DlgReplace(Session* session)
{
    if (HasTask(session, "REPLACE"))
        DialogRun(session, "Replace");
}

void DlgSaveAs(Session* session)
{
    DialogRun(session, "SaveAs");
}

void DlgTemplate3270(Session* session)
{
    if (!HasTask(session, "TEMPLATE", "."))
        return;
    if (TemplateListFill(session, SessCurrentTask(session)) < 1)
        return;
    DialogRun(session, "template");
}

// --- Commits ---

void CopyLCommandBuild(Session* session, char* out, size_t outSize)
{
    std::string command = "copyl \"" + Trim(Get(session, "CopyL.Filespec")) + "\"";
    for (const char* field : {"CopyL.FromLineNumber", "CopyL.ToLineNumber"}) {
        const std::string number = Trim(Get(session, field));
        if (!number.empty())
            command += " " + number;
    }
    if (strcmp(DialogGetBool(session, "CopyL.AsNotes"), "TRUE") == 0)
        command += " ASNOTES";
    TextCopyBounded(out, outSize, command.c_str());
}

void DlgCopyLCommit(Session* session)
{
    if (Trim(Get(session, "CopyL.Filespec")).empty()) {
        DialogShowAgain(session, "COPYL");
        return;
    }
    char command[EDIT_CMD_LINE_MAX + 1];
    CopyLCommandBuild(session, command, sizeof command);
    RunInTask(session, command);
}

void DlgCreateCommit(Session* session)
{
    NameCommit(session, "Create.Filespec", "create", "CREATE");
}

void DlgReplaceCommit(Session* session)
{
    NameCommit(session, "Replace.Filespec", "replace", "REPLACE");
}

void DlgSaveAsCommit(Session* session)
{
    const std::string name = Trim(Get(session, "SaveAs.Filename"));
    r3270::DlgStkResume(session);
    if (name.empty()) {
        MsgOut(session, "SAVEAS: file name required", 0, BEEP_EXCLAMATION);
        return;
    }
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        MsgOut(session, "SAVEAS: no edit/browse active, command ignored", 0, BEEP_EXCLAMATION);
        return;
    }
    // The core's SAVEAS checks everything before it touches the target and
    // writes the new contents before they take the old file's place.
    CmdSaveAs(task, name.c_str());
}

void DlgTemplateCommit(Session* session)
{
    g_templatePicked = 0;
    if (!ListPanelLineCmds(session, "Template.List", "TEMPLATE", "S", true, PickTemplate) || g_templatePicked == 0)
        return;
    const std::string name = Get(session, ("Template.List." + std::to_string(g_templatePicked)).c_str());
    r3270::DlgStkResume(session);
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    // The template goes where the cursor stood when TEMPLATE was typed.
    EditPosRestore(task);
    EditCommandRun(session, ("template " + name).c_str());
}

// --- Browse ---

void BrowseForFile(Session* session, const char* title, const char* folder, char* result, size_t size)
{
    if (result == nullptr || size == 0)
        return;
    result[0] = '\0';
    if (session == nullptr)
        return;
    const char* start = folder != nullptr && folder[0] != '\0' ? folder : SessInstallRoot(session);
    g_browse(session, title, start, result, size);
}

void BrowseHookSet(BrowseFn browse)
{
    g_browse = browse != nullptr ? browse : SystemBrowse;
}

bool BrowseButtonRun(Session* session, const char* word)
{
    if (session == nullptr || word == nullptr)
        return false;
    for (const BrowseButtonRow& row : kBrowseButtons) {
        if (_stricmp(row.word, word) != 0)
            continue;
        char path[kPathSize];
        BrowseForFile(session, row.title, nullptr, path, sizeof path);
        if (path[0] != '\0')
            VarSetValue(session, row.variable, path);
        // The panel below comes back with the field's new value.
        r3270::DlgStkPush(session, FRAME_DIALOG, "COD");
        r3270::DlgStkResume(session);
        return true;
    }
    return false;
}

void FilePanels3270Install()
{
    DialogChain3270SetLaunch("COPYL", DlgCopyL);
    DialogChain3270SetLaunch("CREATE", DlgCreate);
    DialogChain3270SetLaunch("REPLACE", DlgReplace);
    DialogChain3270SetLaunch("SAVEAS", DlgSaveAs);
    DialogChain3270SetLaunch("TEMPLATE", DlgTemplate3270);
    DialogCommitSetHandler("COPYL", DlgCopyLCommit);
    DialogCommitSetHandler("CREATE", DlgCreateCommit);
    DialogCommitSetHandler("REPLACE", DlgReplaceCommit);
    DialogCommitSetHandler("SAVEAS", DlgSaveAsCommit);
    DialogCommitSetHandler("TEMPLATE", DlgTemplateCommit);
}

} // namespace r3270
