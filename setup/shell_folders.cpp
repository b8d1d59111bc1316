/*
 * Builds ordered lists of candidate folders and picks the first that exists. StartMenuBases and
 * DesktopFolders both go through Candidates, which puts the fixed paths first and then asks the
 * shell for each folder number; the existence test is left to FirstExistingFolder.
 */
#include "setup/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "setup/interface_options.h"
#include "setup/setup_paths.h"

namespace ryx::setup {

namespace {

// The path of a shell folder, "" when the shell has none.
std::string ShellFolder(int csidl)
{
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

// Fixed paths are added untested, so the list has at least N entries; a folder the shell cannot
// name is left out.
template <size_t N>
std::vector<std::string> Candidates(const std::string_view (&fixed)[N], std::initializer_list<int> shell)
{
    std::vector<std::string> out(std::begin(fixed), std::end(fixed));
    for (int csidl : shell) {
        std::string folder = ShellFolder(csidl);
        if (!folder.empty())
            out.push_back(folder);
    }
    return out;
}

}  // namespace

std::vector<std::string> StartMenuBases()
{
    return Candidates(kStartMenuBases, {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS});
}

std::vector<std::string> DesktopFolders()
{
    return Candidates(kDesktopFolders, {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY});
}

std::string FirstExistingFolder(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
        if (IsDirectory(folder))
            return folder;
    return {};
}

}  // namespace ryx::setup
