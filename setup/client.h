// client: sets up a thin client of a server installation. Run from the
// server installation's bin folder, it creates the client folder tree and
// writes a client main profile whose search paths name the client folders
// first and the server's second, then tells how to set the install-folder
// environment variable and make a shortcut.
#pragma once

#include <string>
#include <string_view>

#include "setup/console.h"

namespace ryx::setup {

// The whole dialogue; the process exit code (0 set up, -1 otherwise).
// programPath is the running program's full path.
int ClientInstallMain(Console& console, const std::string& programPath);

// The server home: the program path's part before a "\bin\" or "\BIN\"
// folder holding the program file; "" when the path has no such folder.
std::string ClientServerHome(std::string_view programPath);

// The text of the client main profile for client folder C and server
// home H; the 3270 option adds the menus path.
std::string ClientProfileText(const std::string& client, const std::string& server, bool withMenus);

// What the check of the client folder learns of a path that exists: it
// must open for listing, give its status, and be a folder.
enum class FolderState { Inaccessible, NoStatus, NotDirectory, Directory };
FolderState ProbeClientFolder(const std::string& path);

// The check's answer for that state: 0 for a folder, otherwise the bell and
// the message that names the path, and -1.
int ClientFolderVerdict(Console& console, const std::string& client, FolderState state);

}  // namespace ryx::setup
