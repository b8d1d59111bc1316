// Rows of the recent-file lists.
#include "shell/recent_files.h"

#include <algorithm>

#include "core/session.h"
#include "shell/shared_block.h"

namespace {

// Must equal the 29 kept characters plus the three dots in ShownName, or cut names would not line
// up with the longest uncut ones.
constexpr size_t kNameWidthMax = 32;
constexpr const char* kArrow = "--> ";

// "C:\SRC\MAIN.C" gives "MAIN.C"; a path without a backslash is shown whole.
std::string ShownName(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > kNameWidthMax)
        name = name.substr(0, 29) + "...";
    return name;
}

} // namespace

std::vector<std::string> RecentPaths(Session* session)
{
    std::vector<std::string> paths;
    auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session));
    if (shared == nullptr || !SharedBlockMapped(shared))
        return paths;
    int32_t capacity = SharedRecentCapacity(shared);
    for (int32_t i = 0; i < capacity; i++) {
        const char* path = SharedRecentGet(shared, i);
        // The first empty slot ends the list; slots behind it are not looked at.
        if (path == nullptr || path[0] == '\0')
            break;
        paths.push_back(path);
    }
    return paths;
}

// The width is found in a first pass, because every row needs it before it can be padded.
std::vector<std::string> RecentRows(const std::vector<std::string>& paths)
{
    size_t width = 0;
    for (const std::string& path : paths)
        width = std::max(width, ShownName(path).size());
    std::vector<std::string> rows;
    for (const std::string& path : paths) {
        std::string name = ShownName(path);
        // Cannot go below zero, as width is the maximum over these same names.
        name.append(width - name.size(), ' ');
        rows.push_back(name + "  " + kArrow + path);
    }
    return rows;
}

std::string RecentRowPath(const std::string& row)
{
    size_t arrow = row.find(kArrow);
    // The 4 is the length of kArrow and must change with it.
    return arrow == std::string::npos ? std::string() : row.substr(arrow + 4);
}
