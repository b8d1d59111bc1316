// Completing typed file names to full paths.
#include "paths.h"

#include <cctype>
#include <cstring>
#include <string>

#include "fixed_text.h"
#include "platform.h"

namespace {

// Completes a typed name by text alone; nothing here checks that the result exists.
// PathMakeAbsolute refuses unusable arguments, skips leading quotes and hands the rest to
// Complete, which tries the forms of a name in a fixed order. A drive-relative name goes on to
// CompleteOnDrive, which picks a directory on that drive and calls Complete again without the
// drive. The result is trimmed and measured before it is copied out.
bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char UpperDrive(char c)
{
    return static_cast<char>(toupper(static_cast<unsigned char>(c)));
}

bool StartsWithDrive(const std::string& text)
{
    return text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
}

// Length of the part of a directory that ".." never climbs above: "C:\"
// of a drive path, "\\server\share\" of a UNC path, 0 for anything else.
size_t RootLength(const std::string& dir)
{
    // "C:\src\" gives 3 and a bare "C:" gives 2; "\\srv\pub\x\" gives 10, the share with its
    // backslash.
    if (StartsWithDrive(dir))
        return dir.size() >= 3 && dir[2] == '\\' ? 3 : 2;
    if (dir.rfind("\\\\", 0) != 0)
        return 0;
    size_t server = dir.find('\\', 2);
    if (server == std::string::npos)
        return dir.size();
    size_t share = dir.find('\\', server + 1);
    return share == std::string::npos ? dir.size() : share + 1;
}

// The drive ("C:") or the "\\server\share" a root-relative name "\x" goes on.
std::string RootOf(const std::string& base)
{
    // The root comes back without a trailing backslash because the name joined to it brings its
    // own: "C:\src\" and "\x" make "C:\x".
    if (StartsWithDrive(base))
        return base.substr(0, 2);
    size_t root = RootLength(base);
    if (root == 0)
        return std::string();
    std::string share = base.substr(0, root);
    if (!share.empty() && share.back() == '\\')
        share.pop_back();
    return share;
}

// The directory one level up, with its trailing backslash; a root stays.
std::string ParentOf(const std::string& dir)
{
    size_t root = RootLength(dir);
    if (dir.size() <= root)
        return dir;
    std::string up = dir;
    // The trailing backslash must go first, or the search below would find it and return the same
    // directory: "C:\src\lib\" becomes "C:\src\". A relative "src\" has no backslash left and
    // gives "".
    if (up.back() == '\\')
        up.pop_back();
    size_t slash = up.find_last_of('\\');
    if (slash == std::string::npos || slash + 1 < root)
        return dir.substr(0, root);
    return up.substr(0, slash + 1);
}

std::string WithBackslash(const char* base)
{
    std::string dir = base != nullptr ? base : "";
    // An empty base stays empty; a backslash added to it would turn a relative name into a
    // root-relative one.
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    return dir;
}

std::string Complete(const char* base, std::string rest, PathDriveDirLookup driveDir);

// "D:x": the current directory of drive D, unless the base already lies on D.
std::string CompleteOnDrive(const char* base, const std::string& rest, PathDriveDirLookup driveDir)
{
    // The recursion ends because each round takes the two characters of a drive off the name.
    char drive = UpperDrive(rest[0]);
    std::string tail = rest.substr(2);
    if (base != nullptr && IsDriveLetter(base[0]) && base[1] == ':' && UpperDrive(base[0]) == drive)
        return Complete(base, tail, driveDir);
    char current[PLAT_PATH_MAX] = "";
    // The lookup's answer counts only when it is a rooted path on the drive asked for; otherwise
    // the drive's root stands in.
    bool known = driveDir(drive, current, sizeof current) && UpperDrive(current[0]) == drive && current[1] == ':' &&
                 current[2] == '\\';
    if (!known) {
        current[0] = drive;
        current[1] = ':';
        current[2] = '\\';
        current[3] = '\0';
    }
    return Complete(current, tail, driveDir);
}

std::string Complete(const char* base, std::string rest, PathDriveDirLookup driveDir)
{
    std::string dir = WithBackslash(base);
    // Two leading backslashes are left for the share test further down, while a lone "\" is taken
    // here.
    if (!rest.empty() && rest[0] == '\\' && (rest.size() < 2 || rest[1] != '\\'))
        return RootOf(dir) + rest;
    if (rest == ".")
        return dir;
    if (rest.rfind(".\\", 0) == 0)
        return dir + rest.substr(2);
    if (rest == "..")
        return ParentOf(dir);
    // Only the first step up is resolved: "..\..\x" on "C:\a\b" gives "C:\a\..\x".
    if (rest.rfind("..\\", 0) == 0)
        return ParentOf(dir) + rest.substr(3);
    if (StartsWithDrive(rest) && (rest.size() < 3 || rest[2] != '\\'))
        return CompleteOnDrive(base, rest, driveDir);
    if (PathHasDriveOrShare(rest.c_str()))
        return rest;
    return dir + rest;
}

void DropTrailing(std::string& path)
{
    // The quote goes before the backslash, so a name ending in \" loses both. The ':' test keeps
    // the backslash of "C:\".
    if (!path.empty() && (path.back() == '"' || path.back() == '\''))
        path.pop_back();
    if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':')
        path.pop_back();
}

} // namespace

bool PathHasDriveOrShare(const char* name)
{
    if (name == nullptr)
        return false;
    if (name[0] == '\\' && name[1] == '\\')
        return true;
    // The tests run left to right and stop at the first mismatch, so a short name is not read past
    // its terminator.
    return IsDriveLetter(name[0]) && name[1] == ':' && name[2] == '\\';
}

bool PathDriveCurrentDirectory(char drive, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    drive = UpperDrive(drive);
    char current[PLAT_PATH_MAX];
    if (PlatCurrentDirectory(current, sizeof current) && UpperDrive(current[0]) == drive && current[1] == ':')
        return !TextCopyBounded(out, outSize, current);
    // The command shell keeps the directory of every drive it visited in a
    // hidden environment entry named after the drive.
    char name[4] = {'=', drive, ':', '\0'};
    if (PlatGetEnv(name, current, sizeof current) && UpperDrive(current[0]) == drive && current[1] == ':')
        return !TextCopyBounded(out, outSize, current);
    return false;
}

int PathMakeAbsolute(const char* base, const char* name, char* out, size_t outSize, PathDriveDirLookup driveDir)
{
    if (out == nullptr || outSize == 0)
        return PATH_BAD_ARGS;
    // Emptied before the other checks, so that each later failure leaves an empty string.
    out[0] = '\0';
    if (base == nullptr || name == nullptr)
        return PATH_BAD_ARGS;
    if (driveDir == nullptr)
        driveDir = PathDriveCurrentDirectory;
    // Inputs far beyond any path are refused before the work.
    if (strnlen(base, 4 * PATH_TEXT_MAX) > PATH_TEXT_MAX || strnlen(name, 4 * PATH_TEXT_MAX) > 2 * PATH_TEXT_MAX)
        return PATH_TOO_LONG;
    if (*name == '"')
        name++;
    if (*name == '\'')
        name++;
    std::string full = Complete(base, name, driveDir);
    DropTrailing(full);
    // Both limits hold: the editor's own, and the caller's buffer with room for the terminator.
    if (full.size() > PATH_TEXT_MAX || full.size() >= outSize)
        return PATH_TOO_LONG;
    TextCopyBounded(out, outSize, full.c_str());
    return PATH_OK;
}
