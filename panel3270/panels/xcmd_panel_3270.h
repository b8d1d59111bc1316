// ryx3270's XCMD panel: an external command line and its four run
// switches, run on the 3270 ENTER through the reply both programs share.
// SYSTEM without operands and the Command option of the menus open it.
#pragma once

struct Session;

namespace r3270 {

// The switches start over (as the panel's display texts), the command line
// is kept; the panel is shown.
void DlgXcmd(Session* session);
// Reads the switches back, runs the command and resumes the context below;
// an empty command line shows its message and the panel again.
void DlgXcmdCommit(Session* session);

// Puts the launcher and the commit into the chains.
void XcmdPanel3270Install();

} // namespace r3270
