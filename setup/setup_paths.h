// Paths as the installation programs see them: Windows paths with a drive
// letter, the program's own folder, folders that may or may not be there,
// and the checks that keep an install or an uninstall away from a drive
// root and from folders that hold the user's own files.
#pragma once

#include <string>
#include <string_view>

namespace ryx::setup {

// The full path of the running program.
std::string OwnProgramPath();
// The part of a path before its last backslash ("" when it has none).
std::string FolderOf(std::string_view path);
// The running program's own folder, whatever the program file is called.
std::string OwnFolder();

// "X:\..." with X a letter: the only form an install folder may take.
bool HasDrivePathForm(std::string_view path);
// A drive root ("C:", "C:\", "C:\.\..") or the root of a network share.
bool IsDriveRoot(std::string_view path);
// The absolute form of a path, without a trailing backslash (but "C:\").
std::string FullPath(std::string_view path);
// Whether two paths name the same folder or file, case ignored.
bool SamePath(std::string_view a, std::string_view b);
// Whether the path lies inside the folder (the folder itself counts).
bool IsInsideFolder(std::string_view path, std::string_view folder);

bool IsDirectory(std::string_view path);
bool PathExists(std::string_view path);
// Whether the upper-cased path ends with the name of a kept main profile.
bool IsKeptProfile(std::string_view path);
// Whether a folder tree holds any file other than the leftovers of an
// uninstall, which a new install takes up again: kept main profiles
// anywhere, and at the top an "uninstall.exe" with the same bytes as
// ownUninstaller (a running program cannot delete itself). An empty
// ownUninstaller accepts no uninstall.exe.
bool FolderHoldsFiles(std::string_view folder, std::string_view ownUninstaller = {});
// Whether two files exist and hold the same bytes.
bool SameFileContents(std::string_view a, std::string_view b);

// Creates a folder; true when it is there afterwards.
bool MakeFolder(std::string_view path);
// Creates every missing level of a drive path from the root down. Returns
// "" on success, else the level that could not be made.
std::string MakePathLevels(std::string_view path);
bool CopyOneFile(std::string_view from, std::string_view to);
bool DeleteOneFile(std::string_view path);

std::string Upper(std::string_view text);
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace ryx::setup
