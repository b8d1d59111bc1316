// Path search along the ZPATH folder lists.
#include "path_search.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "fixed_text.h"
#include "messages.h"
#include "platform.h"
#include "unreadable_files.h"
#include "variables.h"

namespace {

// Walks the entries of a ';'-separated list. Empty entries ("a;;b", a
// trailing ';') name no folder and are skipped.
struct ListCursor {
    const char* next;
};

bool NextEntry(ListCursor* cursor, const char** start, size_t* length)
{
    while (*cursor->next != '\0') {
        const char* begin = cursor->next;
        const char* end = strchr(begin, ';');
        if (end == nullptr)
            end = begin + strlen(begin);
        cursor->next = (*end == ';') ? end + 1 : end;
        if (end > begin) {
            *start = begin;
            *length = static_cast<size_t>(end - begin);
            return true;
        }
    }
    return false;
}

// Joins a folder, a '\' when the folder does not end with one, and the file
// name into out (outSize bytes). A path that does not fit is not composed:
// how an over-long path behaves is ours to choose, and we treat it as a
// file that is not there rather than cut it into a path naming something
// else.
bool ComposePath(const char* folder, size_t folderLength, const char* fileName, char* out, size_t outSize)
{
    bool needSeparator = folder[folderLength - 1] != '\\';
    size_t total = folderLength + (needSeparator ? 1 : 0) + strlen(fileName);
    if (total + 1 > outSize)
        return false;
    memcpy(out, folder, folderLength);
    size_t used = folderLength;
    if (needSeparator)
        out[used++] = '\\';
    TextCopyBounded(out + used, outSize - used, fileName);
    return true;
}

// The first composed path of the list that exists, in out; false when none.
bool FindExisting(const char* list, const char* fileName, char* out, size_t outSize)
{
    ListCursor cursor{list};
    const char* folder = nullptr;
    size_t length = 0;
    while (NextEntry(&cursor, &folder, &length)) {
        if (ComposePath(folder, length, fileName, out, outSize) && PlatFileExists(out))
            return true;
    }
    out[0] = '\0';
    return false;
}

bool FileNameIsUsable(const char* fileName)
{
    return fileName != nullptr && fileName[0] != '\0';
}

} // namespace

FILE* FileOpenByPath(Session* session, const char* pathVarName, const char* fileName, const char* mode)
{
    const char* list = VarGetValue(session, pathVarName);
    if (list[0] == '\0')
        return nullptr;
    char first = (mode != nullptr) ? mode[0] : '\0';
    bool reading = first == 'r' || first == 'R';
    bool writing = first == 'w' || first == 'W';
    if (!reading && !writing) {
        MsgOut(session, "FileOpenByPath: invalid open mode specified, must be 'r' or 'w'.", 1, 2);
        return nullptr;
    }
    if (!FileNameIsUsable(fileName))
        return nullptr;

    char path[PATH_SEARCH_MAX + 1];
    if (reading) {
        if (!FindExisting(list, fileName, path, sizeof path))
            return nullptr;
        return PlatFileOpenShared(path, mode);
    }
    // Writing goes to the first folder only, so a file of that name in a
    // later folder is shadowed, never overwritten.
    ListCursor cursor{list};
    const char* folder = nullptr;
    size_t length = 0;
    if (!NextEntry(&cursor, &folder, &length))
        return nullptr;
    if (!ComposePath(folder, length, fileName, path, sizeof path))
        return nullptr;
    // A settings file its reader could not read is kept, not overwritten.
    if (!UnreadableFileKeepAside(session, path))
        return nullptr;
    return PlatFileOpenShared(path, mode);
}

void PathSearchFile(Session* session, const char* pathVarName, const char* fileName, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    if (!FileNameIsUsable(fileName))
        return;
    // A path that would not fit the caller's buffer is passed over like an
    // over-long one: the caller gets a whole path or none.
    size_t limit = outSize < PATH_SEARCH_MAX + 1 ? outSize : PATH_SEARCH_MAX + 1;
    FindExisting(VarGetValue(session, pathVarName), fileName, out, limit);
}

bool IsDirectory(Session* session, const char* path)
{
    return PlatIsDirectory(path);
}

std::vector<std::string> PathListFolders(const char* list)
{
    std::vector<std::string> out;
    ListCursor cursor{list != nullptr ? list : ""};
    const char* start = nullptr;
    size_t length = 0;
    while (NextEntry(&cursor, &start, &length)) {
        std::string folder(start, length);
        const size_t first = folder.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        out.push_back(folder.substr(first, folder.find_last_not_of(' ') - first + 1));
    }
    return out;
}

std::vector<std::string> FolderFileStems(const std::string& folder, const char* ext)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    const size_t extLength = strlen(ext);
    std::vector<std::string> names;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst((dir + "*" + ext).c_str(), &entry);
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry)) {
        if (entry.attributes & PLAT_ATTR_DIRECTORY)
            continue;
        const std::string name = entry.name;
        // The system's "*.ext" also matches longer extensions.
        if (name.size() <= extLength || strcasecmp(name.c_str() + name.size() - extLength, ext) != 0)
            continue;
        names.push_back(name.substr(0, name.size() - extLength));
    }
    if (scan != nullptr)
        PlatDirClose(scan);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

bool PathListHides(const std::vector<std::vector<std::string>>& earlier, const std::string& name)
{
    constexpr size_t kHidingFolders = 4;
    for (size_t i = 0; i < earlier.size() && i < kHidingFolders; i++)
        for (const std::string& other : earlier[i])
            if (strcasecmp(other.c_str(), name.c_str()) == 0)
                return true;
    return false;
}
