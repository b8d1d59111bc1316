/*
 * Deletes an installation by working through the lines of uninstall.txt. UninstallMain reads the
 * list into memory, lets UninstallMayRemove judge each line, and hands folders to
 * UninstallRemoveTree and single files to RemoveOne. One TreeRemoval travels through these calls:
 * its spared paths are set before the first deletion, and its failed paths decide at the end
 * whether the list is deleted or kept for another run. Skipped lines are reported but do not
 * affect the exit code.
 */
#include "setup/uninstall.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "setup/interface_options.h"
#include "setup/setup_paths.h"
#include "setup/shell_folders.h"

namespace ryx::setup {

namespace {

constexpr int kListLineMax = 256;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The Start Menu folders and desktop shortcuts install can have made.
bool IsShortcutOfInstall(std::string_view path)
{
    // Both options and every candidate folder are compared, since the line does not say which were
    // used. startMenuFolder begins with a backslash, so it is joined by plain concatenation.
    for (const InterfaceOption& option : kInterfaceOptions) {
        for (const std::string& base : StartMenuBases())
            if (SamePath(path, base + std::string(option.startMenuFolder)))
                return true;
        for (const std::string& desktop : DesktopFolders())
            if (SamePath(path, JoinPath(desktop, option.shortcutFile)))
                return true;
    }
    return false;
}

}  // namespace

bool UninstallMayRemove(std::string_view path, std::string_view installDir)
{
    // The drive form is tested first because SamePath would resolve a relative line against the
    // current folder and might find a match. With an installDir that is a drive root, every line
    // is refused, even a shortcut's.
    if (path.empty() || !HasDrivePathForm(path) || IsDriveRoot(path) || IsDriveRoot(installDir))
        return false;
    return SamePath(path, installDir) || IsShortcutOfInstall(path);
}

namespace {

bool IsSpared(const std::string& path, const TreeRemoval* removal)
{
    if (removal == nullptr)
        return false;
    for (const std::string& spared : removal->spared)
        if (SamePath(path, spared))
            return true;
    return false;
}

// Deletes a file or folder link; one that is still there afterwards is
// noted as not removed.
void RemoveOne(const std::string& path, bool isFolderLink, TreeRemoval* removal)
{
    // RemoveDirectoryA on a folder link takes away the link alone. The PathExists test keeps a
    // path that was already gone, such as a shortcut the user deleted or a line listed twice, from
    // counting as failed.
    bool removed = isFolderLink ? RemoveDirectoryA(path.c_str()) != 0 : DeleteOneFile(path);
    if (!removed && PathExists(path) && removal != nullptr)
        removal->failed.push_back(path);
}

}  // namespace

void UninstallRemoveTree(Console& console, const std::string& folder, TreeRemoval* removal)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(JoinPath(folder, "*.*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // This also passes over "." and "..", without which the recursion would climb out of
            // the folder or never end.
            if (entry.cFileName[0] == '.')
                continue;
            std::string path = JoinPath(folder, entry.cFileName);
            bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (IsSpared(path, removal)) {
                continue;
            } else if (isFolder && isLink) {
                // A junction or folder link: the link goes, never what it
                // points at.
                RemoveOne(path, true, removal);
            } else if (isFolder) {
                UninstallRemoveTree(console, path, removal);
            } else if (IsKeptProfile(path)) {
                console.Print("\nPreserving file '%s'\n", path.c_str());
            } else {
                RemoveOne(path, false, removal);
            }
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    // The result is not looked at: the call fails while the folder still holds something, which is
    // expected for the install folder, where at least the running program stays.
    RemoveDirectoryA(folder.c_str());
}

int UninstallMain(Console& console, const std::string& ownFolder)
{
    std::string listPath = JoinPath(ownFolder, "uninstall.txt");
    std::unique_ptr<std::FILE, FileCloser> list(std::fopen(listPath.c_str(), "r"));
    if (!list) {
        console.Print("\nUnable to open list of file names to be uninstalled.\n");
        return -1;
    }
    // The whole list is read and closed first: it lies in the folder being
    // removed.
    std::vector<std::string> lines;
    char line[kListLineMax + 1];
    while (std::fgets(line, sizeof line, list.get()) != nullptr) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (line[0] != '\0')
            lines.emplace_back(line);
    }
    list.reset();
    // Out of the installation, which can then go as a whole.
    SetCurrentDirectoryA(FolderOf(ownFolder).c_str());
    console.Print("\n*** Uninstalling RYX/Quillframe 4.0 ***\n");
    // The list stays until everything else has gone, so a run that could
    // not remove everything can be repeated; the running program cannot
    // delete itself.
    TreeRemoval removal;
    // Both are compared with SamePath, so the case and spelling of the folder in the list do not
    // matter.
    removal.spared = {listPath, OwnProgramPath()};
    for (const std::string& path : lines) {
        if (!UninstallMayRemove(path, ownFolder)) {
            console.Print("\nSkipping '%s': not part of this installation\n", path.c_str());
            continue;
        }
        if (IsDirectory(path)) {
            console.Print("\nUninstalling directory '%s'\n", path.c_str());
            UninstallRemoveTree(console, path, &removal);
        } else {
            console.Print("\nUninstalling file '%s'\n", path.c_str());
            RemoveOne(path, false, &removal);
        }
    }
    int result = 0;
    if (removal.failed.empty()) {
        DeleteOneFile(listPath);
        console.Print("\nRYX/Quillframe 4.0 uninstall complete\n");
    } else {
        for (const std::string& path : removal.failed)
            console.Print("\nUnable to remove '%s'\n", path.c_str());
        console.Print("\nRYX/Quillframe 4.0 uninstall incomplete: end the programs that use these files,\n"
                      "then run uninstall again; its list '%s' is kept.\n",
                      listPath.c_str());
        result = -1;
    }
    console.Print("\nPress ENTER to exit\n");
    std::string ignored;
    console.ReadAnswer(ignored);
    return result;
}

}  // namespace ryx::setup
