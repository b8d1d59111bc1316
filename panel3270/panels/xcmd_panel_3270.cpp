// The XCMD panel of ryx3270.
#include "panel3270/panels/xcmd_panel_3270.h"

#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/xcmd_reply.h"

namespace r3270 {

// Opens the XCMD panel with its switches at their starting values and, on commit, runs the command
// through XcmdReplyRun, showing the panel again when that returns false.
void DlgXcmd(Session* session)
{
    if (session == nullptr)
        return;
    // The shared starting values, shown as the panel's boolean texts.
    for (const XcmdSwitch& s : kXcmdSwitches)
        DialogSetBool(session, s.var, s.start ? "TRUE" : "FALSE");
    DialogRun(session, "xcmd");
}

void DlgXcmdCommit(Session* session)
{
    if (session == nullptr)
        return;
    // XcmdReplyRun is given only the session, so the switch variables must hold their final texts
    // before it is called.
    for (const XcmdSwitch& s : kXcmdSwitches)
        VarSetValue(session, s.var, DialogGetBool(session, s.var));
    if (!XcmdReplyRun(session)) {
        DialogShowAgain(session, "XCMD");
        return;
    }
    r3270::DlgStkResume(session);
}

void XcmdPanel3270Install()
{
    DialogChain3270SetLaunch("XCMD", DlgXcmd);
    DialogCommitSetHandler("XCMD", DlgXcmdCommit);
}

} // namespace r3270
