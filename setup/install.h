// install: installs one interface option from the distribution folder it
// runs from. It asks for the option (when the folder holds both master
// archives) and the install folder, creates the folder tree the programs'
// search paths expect, unpacks the master archive and its part archives
// with the distribution's unzip program, copies the shortcuts and
// uninstall.exe, and writes uninstall.txt, the list uninstall works from.
#pragma once

#include <string>

#include "setup/console.h"

namespace ryx::setup {

// The whole dialogue; the process exit code (0 installed, -1 otherwise).
// distFolder is the folder holding the archives (the program's own folder).
int InstallMain(Console& console, const std::string& distFolder);

// Unpacks the part archive <part>.zip of the work folder into
// installDir\folder; 0 or -1.
int InstallUnpackPart(Console& console, const std::string& distFolder, const std::string& workFolder,
                      const std::string& installDir, const std::string& folder, const std::string& part);

}  // namespace ryx::setup
