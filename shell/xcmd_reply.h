// The XCMD dialog's reply, one copy for both programs: the four run
// switches start over each time the dialog opens (the command line is
// kept), and the committed command runs as an external program.
#pragma once

struct Session;

// The switch variables and the value each starts with.
struct XcmdSwitch {
    const char* var;
    bool start;
};
inline constexpr XcmdSwitch kXcmdSwitches[] = {
    {"Xcmd.Interpret", true},
    {"Xcmd.Stop", true},
    {"Xcmd.Batch", false},
    {"Xcmd.Suspend", false},
};

// Sets the four switches to their starting values as "TRUE" / "FALSE".
void XcmdSwitchesReset(Session* session);
// Runs "Xcmd.Command" with the switches as they stand ("TRUE" is on); false
// when the command is empty, after "COMMAND must be specified." (the
// caller shows the dialog again).
bool XcmdReplyRun(Session* session);
