// The XCMD dialog's reply.
#include "shell/xcmd_reply.h"

#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/variables.h"
#include "shell/user_commands.h"

// Resets the dialog's run switches from the kXcmdSwitches table, and turns the committed variables
// into one ExternalCommandRun call.
void XcmdSwitchesReset(Session* session)
{
    for (const XcmdSwitch& s : kXcmdSwitches)
        VarSetValue(session, s.var, s.start ? "TRUE" : "FALSE");
}

bool XcmdReplyRun(Session* session)
{
    const char* value = VarGetValue(session, "Xcmd.Command");
    const std::string command = value != nullptr ? value : "";
    // A command of blanks alone counts as empty; any other is passed on with its blanks intact.
    if (command.find_first_not_of(' ') == std::string::npos) {
        MsgOut(session, "COMMAND must be specified.", 1, BEEP_EXCLAMATION);
        return false;
    }
    ExternalCommandRun(session, command.c_str(), VarIsTrue(session, "Xcmd.Interpret"),
                       VarIsTrue(session, "Xcmd.Stop"), VarIsTrue(session, "Xcmd.Batch"),
                       VarIsTrue(session, "Xcmd.Suspend"));
    // True means the command was handed over; the runner's own result is not consulted.
    return true;
}
