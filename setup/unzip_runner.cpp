#include "setup/unzip_runner.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "setup/setup_paths.h"

namespace ryx::setup {

bool RunUnzip(const std::string& distFolder, const std::string& archive, const std::string& folder)
{
    // The program is named on its own, not through the command interpreter,
    // so no character of a folder or archive name can change the command.
    std::string program = JoinPath(distFolder, kUnzipProgram);
    std::string line = "\"" + program + "\" -extract -overwrite \"" + archive + "\"";
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');

    std::fflush(stdout);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    bool got = GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return got && exitCode == 0;
}

}  // namespace ryx::setup
