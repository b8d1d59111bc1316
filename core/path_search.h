// Finding and opening the editor's own files (profiles, macros, control
// files, dialogs ...) along the ';'-separated folder lists that the ZPATH
// variables hold.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

struct Session;

// Longest path that a folder of a list and a file name may make together.
constexpr int PATH_SEARCH_MAX = 255;

// Opens fileName along the folder list in the variable pathVarName. A mode
// beginning with 'r' or 'R' opens the first folder's file that exists; one
// beginning with 'w' or 'W' opens the file in the first folder, whether it
// exists or not; a file there that its reader could not read is first kept
// aside (core/unreadable_files.h). Any other mode is reported. Null when there is no stream;
// failures to open are left to the caller to report.
FILE* FileOpenByPath(Session* session, const char* pathVarName, const char* fileName, const char* mode);

// Stores the full path of the first folder's fileName that exists into out
// (outSize bytes, at most PATH_SEARCH_MAX characters used); "" when no folder
// of the list holds it.
void PathSearchFile(Session* session, const char* pathVarName, const char* fileName, char* out, size_t outSize);

// True when path exists and is a directory.
bool IsDirectory(Session* session, const char* path);

// The folders of a ';'-separated list, blanks around each trimmed, empty
// elements left out.
std::vector<std::string> PathListFolders(const char* list);

// The names, without the extension, of the files of one folder whose names
// end in ext (compared without regard to case), sorted without regard to
// case. Folders are left out.
std::vector<std::string> FolderFileStems(const std::string& folder, const char* ext);

// A name listed from an earlier folder hides the same name in a later one;
// only the lists of the first four folders hide. Compared without regard to
// case.
bool PathListHides(const std::vector<std::vector<std::string>>& earlier, const std::string& name);
