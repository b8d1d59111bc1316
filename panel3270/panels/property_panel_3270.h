// The PROPERTY panel: the information of one file or folder (the I line
// command of the file list and of the project and recent-file panels) and
// the switches of its attributes.
#pragma once

struct Session;

namespace r3270 {

// Registers the PROPERTY commit.
void PropertyPanelInstall();
// Fills the panel's fields for a full path and shows the panel over the
// frame on top; it answers later, through its commit. 0, or -1 after the
// message (a path that does not exist or cannot be read).
int FileInfoLaunch(Session* session, const char* path);
// The 3270 ENTER on the panel: sets the attributes as marked; on a failure
// the panel is shown again, otherwise the frame below comes back.
void DlgPropertyCommit(Session* session);

} // namespace r3270
