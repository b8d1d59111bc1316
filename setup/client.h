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

}  // namespace ryx::setup
