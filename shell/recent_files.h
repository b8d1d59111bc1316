// The recent-file list as both programs' RECENT lists show it: the paths of
// the shared recent list, newest first, and one row per path.
#pragma once

#include <string>
#include <vector>

struct Session;

// The paths of the shared recent list up to its first empty slot; none
// without a mapped shared block.
std::vector<std::string> RecentPaths(Session* session);
// The rows of a list of recent paths: the file name (longer than 32 cut to
// 29 and "..."), padded to the longest shown name, two blanks, "--> " and
// the path.
std::vector<std::string> RecentRows(const std::vector<std::string>& paths);
// The path of a row: the text after its "--> ", or "" when it has none.
std::string RecentRowPath(const std::string& row);
