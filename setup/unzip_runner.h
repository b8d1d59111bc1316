// Starts the unzip program of the distribution folder on one archive, in
// the folder the archive is to be unpacked into, and waits for it.
#pragma once

#include <string>

namespace ryx::setup {

inline constexpr const char* kUnzipProgram = "pkzip25.exe";

// Runs "<distribution>\pkzip25.exe" -extract -overwrite <archive> in the
// folder. True when the program ran and reported success.
bool RunUnzip(const std::string& distFolder, const std::string& archive, const std::string& folder);

}  // namespace ryx::setup
