// uninstall: removes what the list uninstall.txt beside it names, the way
// install wrote it: the install folder with its whole tree, the Start Menu
// folder and the desktop shortcut. The two main profiles stay, so a later
// installation finds the user's settings again.
//
// Only what belongs to this installation goes: the install folder must be
// the folder uninstall.exe itself runs from (and never a drive root), and
// the other lines must name one of the Start Menu folders or desktop
// shortcuts install makes. Any other line is reported and left alone, so an
// edited or damaged list cannot delete anything else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/console.h"

namespace ryx::setup {

// The whole run; the process exit code: 0 when everything went, -1 when
// the list is missing or something could not be removed. Until everything
// is gone, the list and the program stay, so the uninstall can be run
// again. ownFolder is where the running program (and so the list and the
// installation) is.
int UninstallMain(Console& console, const std::string& ownFolder);

// What a tree removal spares and what it could not remove.
struct TreeRemoval {
    std::vector<std::string> spared;  // full paths left alone on purpose
    std::vector<std::string> failed;  // files (or folder links) that stayed
};

// Deletes a folder tree depth first, keeping the main profiles, every
// entry whose name begins with '.' and the paths removal->spared names;
// folders that are not empty afterwards stay. A file that cannot be
// deleted (a program that runs, a file another program holds open) goes
// into removal->failed.
void UninstallRemoveTree(Console& console, const std::string& folder, TreeRemoval* removal = nullptr);

// Whether a list line names something of the installation in installDir.
bool UninstallMayRemove(std::string_view path, std::string_view installDir);

}  // namespace ryx::setup
