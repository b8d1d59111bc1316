// Lists of profile objects along a folder list.
#include "shell/profile_object_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/control_files.h"
#include "core/platform.h"
#include "core/variables.h"

namespace {

// Only the lists of the first folders hide the names of later ones.
constexpr size_t kHidingFolders = 4;

std::string Trimmed(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The file names of one folder with the extension, sorted by name.
std::vector<std::string> FolderObjects(const std::string& folder, const char* ext)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    std::string pattern = dir + "*" + ext;
    std::vector<std::string> names;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry)) {
        if (entry.attributes & 0x10)
            continue;
        std::string name = entry.name;
        size_t extLen = strlen(ext);
        // "*.pstl" also matches longer extensions on some systems
        if (name.size() <= extLen || strcasecmp(name.c_str() + name.size() - extLen, ext) != 0)
            continue;
        names.push_back(name.substr(0, name.size() - extLen));
    }
    if (scan != nullptr)
        PlatDirClose(scan);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

bool ListedEarlier(const std::vector<std::vector<std::string>>& lists, const std::string& name)
{
    for (size_t i = 0; i < lists.size() && i < kHidingFolders; i++)
        for (const std::string& other : lists[i])
            if (strcasecmp(other.c_str(), name.c_str()) == 0)
                return true;
    return false;
}

// The value of the first "keyword=" line of one file; "" when none.
std::string ControlFileValue(const char* path, const char* keyword)
{
    FILE* f = fopen(path, "r");
    if (f == nullptr)
        return "";
    std::string value;
    char line[POBJ_LINE_MAX + 2];
    size_t n = strlen(keyword);
    while (fgets(line, sizeof line, f) != nullptr) {
        if (strncmp(line, keyword, n) != 0 || line[n] != '=')
            continue;
        value = line + n + 1;
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.pop_back();
        break;
    }
    fclose(f);
    return value;
}

std::string Row(const std::string& name, const std::string& describe, const ProfileObjectKind& kind)
{
    std::string row = Upper(name);
    if (describe.empty())
        return row;
    int length = static_cast<int>(row.size());
    if (length >= kind.twoBlanksFrom)
        row += "  ";
    else if (length < kind.nameWidth)
        row.append(static_cast<size_t>(kind.nameWidth - length), ' ');
    return row + describe;
}

} // namespace

std::vector<std::string> PathListFolders(const char* list)
{
    std::vector<std::string> out;
    std::string all = list != nullptr ? list : "";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        std::string folder = Trimmed(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!folder.empty())
            out.push_back(folder);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> ProfileObjectRows(Session* session, const ProfileObjectKind& kind)
{
    std::vector<std::string> folders = PathListFolders(VarGetValue(session, kind.pathVar));
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> rows;
    for (const std::string& folder : folders) {
        std::vector<std::string> names = FolderObjects(folder, kind.ext);
        if (folders.size() >= 2)
            rows.push_back("<In: " + folder + ">");
        std::string dir = folder;
        if (dir.back() != '\\')
            dir += '\\';
        for (const std::string& name : names) {
            if (ListedEarlier(lists, name))
                continue;
            std::string file = dir + name + kind.ext;
            rows.push_back(Row(name, ControlFileValue(file.c_str(), kind.describeKey), kind));
        }
        lists.push_back(std::move(names));
    }
    return rows;
}

std::string ProfileObjectRowName(const char* row)
{
    if (row == nullptr || ProfileObjectRowIsHeading(row))
        return "";
    std::string s = row;
    return s.substr(0, s.find(' '));
}

bool ProfileObjectRowIsHeading(const char* row)
{
    return row != nullptr && strncmp(row, "<In:", 4) == 0;
}
