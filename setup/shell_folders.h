// Where install puts its Start Menu folder and desktop shortcut, and where
// uninstall may remove them: the fixed folders of older Windows first, then
// the folders the Windows shell itself shows (all users' before the
// user's own). The first candidate that exists is the one used.
#pragma once

#include <string>
#include <vector>

namespace ryx::setup {

// The Start Menu "Programs" folders, in the order they are tried.
std::vector<std::string> StartMenuBases();
// The desktop folders, in the order they are tried.
std::vector<std::string> DesktopFolders();

// The first of the folders that exists, or "".
std::string FirstExistingFolder(const std::vector<std::string>& folders);

}  // namespace ryx::setup
