// Path search along the ZPATH folder lists.
#include "path_search.h"

#include <cstring>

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
