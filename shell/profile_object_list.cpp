// Lists of profile objects along a folder list.
#include "shell/profile_object_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/control_files.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/variables.h"

namespace {

// Builds the display rows for one kind of profile object by walking its folders in path order. For
// each name not hidden by an earlier folder, ControlFileValue opens the file for its description
// and Row joins the two. A folder's names enter the list of seen names only after its own rows are
// made, so they cannot hide themselves. ProfileObjectRowName undoes Row by cutting at the first
// blank.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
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
        // Asking for '=' right after the keyword keeps a short keyword from matching a longer one:
        // "Desc" does not take the line "Description=x".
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
    // With nameWidth and twoBlanksFrom both 8, "ABC" gets five blanks and its description starts
    // at column 9, while "ABCDEFGH" gets two blanks so that the texts do not touch.
    if (length >= kind.twoBlanksFrom)
        row += "  ";
    else if (length < kind.nameWidth)
        row.append(static_cast<size_t>(kind.nameWidth - length), ' ');
    return row + describe;
}

} // namespace

std::vector<std::string> ProfileObjectRows(Session* session, const ProfileObjectKind& kind)
{
    std::vector<std::string> folders = PathListFolders(VarGetValue(session, kind.pathVar));
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> rows;
    for (const std::string& folder : folders) {
        std::vector<std::string> names = FolderFileStems(folder, kind.ext);
        if (folders.size() >= 2)
            rows.push_back("<In: " + folder + ">");
        std::string dir = folder;
        if (dir.back() != '\\')
            dir += '\\';
        for (const std::string& name : names) {
            if (PathListHides(lists, name))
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
