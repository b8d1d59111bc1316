/*
 * Wraps the Windows file calls and builds the path rules of the installation programs on them.
 * FullPath is the common ground: IsDriveRoot, SamePath and IsInsideFolder first bring their
 * arguments into its absolute form, so a relative path is judged against the current folder of the
 * moment. FolderHoldsFiles walks a tree and uses IsKeptProfile and SameFileContents to tell
 * leftovers from other files. Nothing is kept between calls, and a failed Windows call shows in
 * the return value.
 */
#include "setup/setup_paths.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "setup/interface_options.h"

namespace ryx::setup {

namespace {

std::string TrimTrailingBackslashes(std::string path)
{
    // A backslash after a drive letter stays, because "C:" alone means the current folder of that
    // drive: "C:\App\\" becomes "C:\App", but "C:\" is left whole.
    while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string OwnProgramPath()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // A result as long as the buffer means the path was cut off, so the buffer doubles from
        // MAX_PATH until the path and its terminator fit.
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string FolderOf(std::string_view path)
{
    size_t cut = path.rfind('\\');
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string OwnFolder()
{
    return FolderOf(OwnProgramPath());
}

bool HasDrivePathForm(std::string_view path)
{
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           path[2] == '\\';
}

std::string FullPath(std::string_view path)
{
    std::string in(path);
    if (in.size() == 2 && in[1] == ':')
        in += '\\';
    DWORD n = GetFullPathNameA(in.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return TrimTrailingBackslashes(in);
    // The first call counted the terminating null and the second does not, so the resize cuts the
    // string to the path itself.
    std::string out(n, '\0');
    n = GetFullPathNameA(in.c_str(), n, out.data(), nullptr);
    out.resize(n);
    return TrimTrailingBackslashes(out);
}

bool IsDriveRoot(std::string_view path)
{
    std::string full = FullPath(path);
    if (full.size() <= 3 && full.size() >= 2 && full[1] == ':')
        return true;
    if (full.rfind("\\\\", 0) == 0) {
        // \\server\share is the root of a share; anything below it is not.
        size_t server = full.find('\\', 2);
        // In "\\srv\data" no backslash follows the one after the server name, so it is a root;
        // "\\srv\data\x" has one and is not.
        return server == std::string::npos || full.find('\\', server + 1) == std::string::npos;
    }
    return full.empty();
}

bool SamePath(std::string_view a, std::string_view b)
{
    return Upper(FullPath(a)) == Upper(FullPath(b));
}

bool IsInsideFolder(std::string_view path, std::string_view folder)
{
    std::string p = Upper(FullPath(path));
    std::string f = Upper(FullPath(folder));
    if (p == f)
        return true;
    // The added backslash makes the match end at a whole folder name: "C:\APPS2\X" is not inside
    // "C:\APPS".
    if (f.empty() || f.back() != '\\')
        f += '\\';
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

bool IsDirectory(std::string_view path)
{
    DWORD attributes = GetFileAttributesA(std::string(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PathExists(std::string_view path)
{
    return GetFileAttributesA(std::string(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsKeptProfile(std::string_view path)
{
    std::string upper = Upper(path);
    for (std::string_view name : kKeptProfiles)
        if (EndsWith(upper, name))
            return true;
    return false;
}

bool SameFileContents(std::string_view a, std::string_view b)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fa(std::fopen(std::string(a).c_str(), "rb"), &std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fb(std::fopen(std::string(b).c_str(), "rb"), &std::fclose);
    if (!fa || !fb)
        return false;
    char bufferA[4096];
    char bufferB[4096];
    for (;;) {
        size_t na = std::fread(bufferA, 1, sizeof bufferA, fa.get());
        size_t nb = std::fread(bufferB, 1, sizeof bufferB, fb.get());
        if (na != nb || std::memcmp(bufferA, bufferB, na) != 0)
            return false;
        // A short block is the end of both files, as the counts are equal here. Files of exactly
        // 4096 bytes need a second round, which reads 0 bytes from each and returns true; two
        // empty files do so in the first.
        if (na < sizeof bufferA)
            return true;
    }
}

namespace {

// Walks the tree until the first file that counts. top is true only for the outermost folder, so
// an uninstall.exe deeper down counts like any other file. A link counts without being followed,
// which keeps the walk inside the tree; empty subfolders do not count.
bool TreeHoldsFiles(const std::string& folder, std::string_view ownUninstaller, bool top)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(JoinPath(folder, "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool holds = false;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        std::string path = JoinPath(folder, name);
        bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && !isLink)
            holds = TreeHoldsFiles(path, ownUninstaller, false);
        else if (isLink || isFolder)
            holds = true;
        else if (top && Upper(name) == "UNINSTALL.EXE")
            holds = ownUninstaller.empty() || !SameFileContents(path, ownUninstaller);
        else
            holds = !IsKeptProfile(path);
    } while (!holds && FindNextFileA(find, &entry));
    FindClose(find);
    return holds;
}

}  // namespace

bool FolderHoldsFiles(std::string_view folder, std::string_view ownUninstaller)
{
    return TreeHoldsFiles(std::string(folder), ownUninstaller, true);
}

bool MakeFolder(std::string_view path)
{
    std::string p(path);
    return CreateDirectoryA(p.c_str(), nullptr) || IsDirectory(p);
}

std::string MakePathLevels(std::string_view path)
{
    std::string full(path);
    // Index 3 is just past "C:\". For "C:\A\B" the loop tests "C:\A" at 4 and "C:\A\B" at 6; a
    // level that ends in a backslash, from a doubled separator or a bare root, is passed over.
    for (size_t at = 3; at <= full.size(); ++at) {
        if (at != full.size() && full[at] != '\\')
            continue;
        std::string level = full.substr(0, at);
        if (level.back() == '\\' || IsDirectory(level))
            continue;
        if (!CreateDirectoryA(level.c_str(), nullptr))
            return level;
    }
    return {};
}

bool CopyOneFile(std::string_view from, std::string_view to)
{
    return CopyFileA(std::string(from).c_str(), std::string(to).c_str(), FALSE) != 0;
}

bool DeleteOneFile(std::string_view path)
{
    return DeleteFileA(std::string(path).c_str()) != 0;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '\\')
        out += '\\';
    out += name;
    return out;
}

}  // namespace ryx::setup
