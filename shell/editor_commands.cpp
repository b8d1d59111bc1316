// DEFAULTS, PFSHOW, RETURN, SPLITF, SPLITH, SPLITV and closing every view.
#include "shell/editor_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

namespace {

constexpr const char* kCaption = "RYX/QF";

constexpr const char* kThinClientRefusal =
    "To restore defaults have network administrator re-install thin client per instructions in menu HELP, item "
    "README, sub-item NETWORK.";

constexpr const char* kDefaultsQuestion =
    "The following are not restored:\n\nfile profiles\ncolorization profiles\nprint styles\nprojects\nuser "
    "commands\n\nOK to shut down RYX to restore defaults?";

// The main profile's file: <install>\profiles\RYXGUI.PRF. False when the
// install directory is unknown or the path would be too long.
bool MainProfilePath(Session* session, std::string* path)
{
    const char* install = FrameViewGet()->InstallDirectory(session);
    if (install == nullptr || install[0] == '\0')
        return false;
    *path = install;
    if (path->back() != '\\')
        *path += '\\';
    *path += "profiles\\RYXGUI.PRF";
    return path->size() <= PATH_TEXT_MAX;
}

// Saves a modified task before it is closed without a question; false when
// the save failed (the save has said why).
bool SaveBeforeClose(EditTask* task)
{
    if (!task->modified || !task->saveAllowed)
        return true;
    return EditFileSave(task, 1) == 0;
}

// Closing stopped at a task: it and the tasks behind it get their frames
// back and the current one is shown again.
void KeepRemainingTasks(Session* session, EditTask* task)
{
    MsgOutFmt(session, 1, 2, "Closing stopped: '%s' could not be saved and stays open.", task->fileName);
    std::vector<EditTask*> kept;
    for (SListNode* n = SessTaskList(session)->first; n != nullptr; n = n->next)
        kept.push_back(reinterpret_cast<EditTask*>(n));
    // The list holds the current task first; its frame goes on top.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        DlgStkPush(session, FRAME_TASK, (*it)->name[0] != '\0' ? (*it)->name : FRAME_TASK);
    DlgStkShowTop(session);
}

void SplitCommand(Session* session, const char* refusal, const char* arrangement)
{
    if (FrameViewGet()->SessionCount(session) > 1) {
        MsgOut(session, refusal, 1, 1);
        StartNewSession(session);
        return;
    }
    if (StartNewSession(session) == 0)
        ProgramCmdRun(session, arrangement);
}

} // namespace

void RestoreDefaults(Session* session)
{
    if (session == nullptr)
        return;
    if (VarIsTrue(session, "ZCLIENT")) {
        MsgOut(session, kThinClientRefusal, 1, 1);
        return;
    }
    FrontEnd* fe = session->frontEnd;
    if (fe == nullptr || fe->Ask(session, kDefaultsQuestion, kCaption, ASK_OK_CANCEL) != ANSWER_OK)
        return;
    // A profile that is not there is as good as deleted.
    std::string path;
    if (!MainProfilePath(session, &path) || (PlatFileExists(path.c_str()) && !PlatFileDelete(path.c_str()))) {
        MsgOut(session, "Unable to delete main RYX profile.", 1, 3);
        return;
    }
    // The exit must not write the profile back.
    SessSetProfileLoaded(session, 0);
    CmdPost(session, "EXIT");
}

void PfShowCommand(Session* session)
{
    if (session == nullptr)
        return;
    bool on = !VarIsTrue(session, "ZPFSHOW");
    VarSetValue(session, "ZPFSHOW", on ? "TRUE" : "FALSE");
    FrameView* view = FrameViewGet();
    view->PfShowReadOptions(session);
    view->ClientBarsApply(session);
    if (EditTask* task = SessCurrentTask(session))
        TaskFrameFill(task);
    if (DlgStkTop(session) == nullptr)
        return; // nothing on top to show anew
    if (!DlgStkTopIs(session, FRAME_TASK))
        MsgOut(session,
               on ? "Graphical PF keys are now ON, they are only visible in Edit/Browse."
                  : "Graphical PF keys are now OFF.",
               1, 1);
    DlgStkPush(session, FRAME_DIALOG, "pfshow");
    DlgStkResume(session);
}

int SessCloseAll(Session* session)
{
    if (session == nullptr)
        return -1;
    FrameView* view = FrameViewGet();
    DlgStkPopAll(session);
    SessSetQuiet(session, 1);
    bool hadTasks = SessCurrentTask(session) != nullptr;
    while (EditTask* task = SessCurrentTask(session)) {
        // A task that cannot be saved or will not close would come back as
        // the current task for ever: stop there and keep it.
        if (!SaveBeforeClose(task) || TaskClose(task) == 0 || SessCurrentTask(session) == task) {
            SessSetQuiet(session, 0);
            KeepRemainingTasks(session, task);
            return -1;
        }
    }
    if (hadTasks)
        view->HideClient(session);
    view->FileListsDestroyAll(session);
    SessSetQuiet(session, 0);
    view->FocusMainWindow(session);
    return 0;
}

void ReturnCommand(Session* session)
{
    if (session == nullptr)
        return;
    SessCloseAll(session);
    FrameViewGet()->SeparatorLineDraw(session);
}

int StartNewSession(Session* session)
{
    if (session == nullptr)
        return -1;
    FrameView* view = FrameViewGet();
    // The new session reads the settings as they are now.
    view->ProfileWrite(session);
    char program[PLAT_PATH_MAX];
    char commandLine[PLAT_PATH_MAX + 3];
    int before = view->SessionCount(session);
    bool started = PlatProgramPath(program, sizeof program) &&
                   snprintf(commandLine, sizeof commandLine, "\"%s\"", program) < static_cast<int>(sizeof commandLine) &&
                   view->StartSessionProcess(session, commandLine) == 0;
    if (!started) {
        MsgOut(session, "Unable to start new RYX session.", 1, 3);
        return -1;
    }
    // The menus that need two sessions follow the shared block, which the
    // new process joins only once it runs.
    for (int waited = 0; waited < NEW_SESSION_WAIT_MS && view->SessionCount(session) <= before;
         waited += NEW_SESSION_POLL_MS)
        view->Sleep(session, NEW_SESSION_POLL_MS);
    view->MenuEnableByState(session);
    if (SessCurrentTask(session) == nullptr)
        view->SetBaseTitle(session);
    return 0;
}

void SplitHCommand(Session* session)
{
    if (session == nullptr)
        return;
    SplitCommand(session,
                 "SPLITH only works with first two sessions, passing to SPLITF.\n\nSee menu WINDOW for other "
                 "available window topology and access options.",
                 "WINSTEPH");
}

void SplitVCommand(Session* session)
{
    if (session == nullptr)
        return;
    SplitCommand(session,
                 "SPLITV only works with first two sessions, passing to SPLITF.\n\nSee menu WINDOW for window "
                 "topology and access options.",
                 "WINSTEPV");
}
