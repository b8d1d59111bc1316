// Turning a typed file name into a full path: the name as the user wrote it
// on a command line or as a command operand ("..\x.c", "D:foo", ".\a b.txt",
// a quoted name) is completed against a base directory. The completion
// itself is pure; only the lookup of a drive's current directory asks the
// platform, and callers may pass their own.
#pragma once

#include <cstddef>

// Longest full path the editor accepts (the fields that hold paths have 255
// characters and a terminator).
constexpr int PATH_TEXT_MAX = 255;

enum PathResult : int {
    PATH_OK = 0,
    PATH_TOO_LONG = -1, // the result would be longer than PATH_TEXT_MAX
    PATH_BAD_ARGS = -2, // a null argument or no room for the result
};

// Writes the current directory of a drive (letter 'A'..'Z') without a
// trailing backslash (except for a root); false when it is not known.
using PathDriveDirLookup = bool (*)(char drive, char* out, size_t outSize);

// The current directory of a drive as the process knows it: the process's
// own current directory when it lies on that drive, else the one the
// command shell left in the "=D:" environment entry; false when neither.
bool PathDriveCurrentDirectory(char drive, char* out, size_t outSize);

// True for a name that begins with a drive letter, ':' and '\', or with two
// backslashes (a UNC path).
bool PathHasDriveOrShare(const char* name);

// Makes name absolute against the base directory and writes it into out
// (at most PATH_TEXT_MAX characters; outSize must leave room for them):
//  - a leading '"' and then a leading '\'' are skipped, a trailing one is
//    dropped at the end, as is a trailing '\' (a drive root keeps it);
//  - "\x" takes the drive (or the \\server\share) of the base;
//  - "." and ".\x", ".." and "..\x" (one level) are resolved;
//  - "D:x" is taken in the current directory of drive D: the base itself
//    when the base lies on D, else driveDir's answer, else "D:\";
//  - an absolute name stays, any other name is appended to the base.
// A null driveDir uses PathDriveCurrentDirectory. On failure out is empty.
int PathMakeAbsolute(const char* base, const char* name, char* out, size_t outSize,
                     PathDriveDirLookup driveDir = nullptr);
