// The FIND, CHANGE and LOCATE panels of ryx3270.
#include "panel3270/panels/edit_panels_3270.h"

#include "core/edit_task.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/find_dialogs.h"
#include "edit/locate.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"

namespace r3270 {

namespace {

// The launchers refuse without a current task.
bool HasTask(Session* session, const char* dialog)
{
    if (SessCurrentTask(session) != nullptr)
        return true;
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "No task active, can not launch %s dialog", dialog);
    return false;
}

void LaunchFind(Session* session)
{
    if (HasTask(session, "FIND"))
        DlgFind(session);
}

void LaunchChange(Session* session)
{
    if (HasTask(session, "CHANGE"))
        DlgChange(session);
}

void LaunchLocate(Session* session)
{
    if (HasTask(session, "LOCATE"))
        DlgLocate(session);
}

} // namespace

void DlgLocateCommit(Session* session)
{
    // Runs "locate <n>" in the task when a number was given, then returns
    // to the task.
    LocateReply(session);
}

void EditPanels3270Install()
{
    DialogChain3270SetLaunch("FIND", LaunchFind);
    DialogChain3270SetLaunch("CHANGE", LaunchChange);
    DialogChain3270SetLaunch("LOCATE", LaunchLocate);
    DialogCommitSetHandler("FIND", DlgFindReply);
    DialogCommitSetHandler("CHANGE", DlgChangeReply);
    DialogCommitSetHandler("LOCATE", DlgLocateCommit);
}

} // namespace r3270
