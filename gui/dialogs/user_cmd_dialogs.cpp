// The user-command dialogs.
#include "gui/dialogs/user_cmd_dialogs.h"

#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/dialogs/object_dialogs.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/profile_object_list.h"
#include "shell/user_commands.h"

namespace {

// Runs the list of user commands and the editor of one command, passing everything between dialog
// and code through session variables. The list's reply turns the pressed action into a run, a
// delete or a filled editor, which is posted as the next dialog and not called directly. The
// editor's reply gathers the same variables into a UserCmd, has it checked and written, and
// resumes only when both succeed; otherwise the editor comes up again.
constexpr ProfileObjectKind kCommands = {UCMD_PATH_VAR, UCMD_EXT, "Description", 12, 13};
constexpr ObjectListKind kCommandList = {"UserCmd", "usercmd", "USERCMD", "user command", "User Command"};

// The editor's fields and the keys of the file they hold.
struct EditorField {
    const char* var;
    int key;
};
constexpr EditorField kEditorFields[] = {
    {"UserCmd2.Name", UCK_NAME},         {"UserCmd2.Description", UCK_DESCRIPTION},
    {"UserCmd2.Command", UCK_COMMAND},   {"UserCmd2.Interpret", UCK_INTERPRET},
    {"UserCmd2.Stop", UCK_STOP},         {"UserCmd2.Batch", UCK_BATCH},
    {"UserCmd2.Suspend", UCK_SUSPEND},
};

void EditorNew(Session* session)
{
    // Overwriting every field with its key's fallback keeps values of an earlier edit out of the
    // new command.
    for (const EditorField& f : kEditorFields)
        VarSetValue(session, f.var, UserCmdKeys[f.key].fallback);
    VarSetValue(session, "UserCmd2.Mode.Select", "1");
    DlgPost(session, "DIALOG USERCMD2");
}

// Returns false before any variable is touched when the file cannot be read, so the caller can go
// back to the list.
bool EditorFromFile(Session* session, const std::string& name)
{
    UserCmd cmd;
    if (UserCmdRead(session, name.c_str(), &cmd) != 0)
        return false;
    for (const EditorField& f : kEditorFields)
        if (cmd.present[f.key])
            VarSetValue(session, f.var, cmd.value[f.key].c_str());
    // The file holds the mode as a word but the dialog as a button number, so it cannot go through
    // kEditorFields.
    if (cmd.present[UCK_MODE] && cmd.value[UCK_MODE] == "External")
        VarSetValue(session, "UserCmd2.Mode.Select", "1");
    else if (cmd.present[UCK_MODE] && cmd.value[UCK_MODE] == "Macro")
        VarSetValue(session, "UserCmd2.Mode.Select", "2");
    DlgPost(session, "DIALOG USERCMD2");
    return true;
}

} // namespace

std::vector<std::string> UserCmdListRows(Session* session)
{
    return ProfileObjectRows(session, kCommands);
}

void DlgUserCmd(Session* session)
{
    if (session == nullptr)
        return;
    ObjectListRun(session, kCommandList, UserCmdListRows(session), DlgUserCmdReply);
}

void DlgUserCmdReply(Session* session)
{
    DlgStemSet(session, "UserCmd2.Mode", {"External", "Macro"});
    std::string name;
    switch (ObjectListAction(session, kCommandList, &name)) {
    case 'N':
        EditorNew(session);
        return;
    case 'S':
        GuiRunCommand(session, ("USERCMD " + name).c_str(), 0);
        DlgStkResume(session);
        return;
    case 'E':
        // A successful read has already posted the editor; only a failed one needs the list again.
        if (!EditorFromFile(session, name))
            DlgShowAgain(session, kCommandList.dialog);
        return;
    case 'D':
        UserCmdDelete(session, name.c_str());
        DlgShowAgain(session, kCommandList.dialog);
        return;
    default:
        return;
    }
}

void DlgUserCmd2(Session* session)
{
    if (session == nullptr)
        return;
    DlgStemSet(session, "UserCmd2.Mode", {"External", "Macro"});
    // Only an empty selection gets the default, so a mode chosen by EditorNew or EditorFromFile
    // survives.
    if (VarGetValue(session, "UserCmd2.Mode.Select")[0] == '\0')
        VarSetValue(session, "UserCmd2.Mode.Select", "1");
    int result = DialogRun(session, "usercmd2");
    if (result == 0)
        DlgUserCmd2Reply(session);
    else
        DlgResultDefault(session, result);
}

void DlgUserCmd2Reply(Session* session)
{
    UserCmd cmd;
    for (const EditorField& f : kEditorFields)
        cmd.value[f.key] = VarGetValue(session, f.var);
    const char* select = VarGetValue(session, "UserCmd2.Mode.Select");
    // The selection is the tail of a variable name: "2" reads UserCmd2.Mode.2.
    cmd.value[UCK_MODE] =
        select[0] == '\0' ? "External" : VarGetValue(session, (std::string("UserCmd2.Mode.") + select).c_str());
    // The check runs first, and a refusal skips the write.
    if (UserCmdValidate(session, &cmd, UCMD_NAME_MAX_GUI) != 0 || UserCmdWrite(session, cmd) != 0) {
        DlgShowAgain(session, "USERCMD2");
        return;
    }
    DlgStkResume(session);
}

void RunUserCmdCommand(const GlobalCmdArgs& args)
{
    UserCmdRun(args.session, GlobalCmdOperand(args).c_str());
}
