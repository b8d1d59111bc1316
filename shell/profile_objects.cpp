// Listing, naming, copying, renaming and deleting profile objects.
#include "shell/profile_objects.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/variables.h"

namespace {

// A name already listed from one of these first folders hides the same name
// further down the path.
constexpr size_t kHidingFolders = 4;
constexpr uint32_t kAttrDirectory = 0x10;

constexpr const char* kReservedNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                          "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                          "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Strips blanks only, not tabs; a string of nothing but blanks becomes empty.
std::string Trim(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> FolderNames(const std::string& folder, const char* extension)
{
    std::vector<std::string> names;
    // The folder must already end in '\' and the extension comes without its dot: "C:\P\" and "fp"
    // give "C:\P\*.fp".
    std::string pattern = folder + "*." + extension;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
    // PlatDirFirst has already filled the first entry, so the body runs before PlatDirNext is
    // called. A null scan skips both the loop and the close.
    for (bool more = scan != nullptr; more; more = PlatDirNext(scan, &entry)) {
        if (entry.attributes & kAttrDirectory)
            continue;
        std::string name = entry.name;
        // The cut is at the first dot, so "my.old.fp" is listed as "MY". A file called ".fp"
        // leaves an empty name and is dropped.
        name = Upper(name.substr(0, name.find('.')));
        if (!name.empty())
            names.push_back(name);
    }
    if (scan != nullptr)
        PlatDirClose(scan);
    std::sort(names.begin(), names.end());
    return names;
}

// The names were upper-cased by FolderNames, so a plain comparison ignores case. Folders without
// files still have an entry in the lists, so the index is the folder's place in the path: a name
// in the fifth folder does not hide the same name in the sixth.
bool HiddenByEarlier(const std::vector<std::vector<std::string>>& lists, const std::string& name)
{
    for (size_t i = 0; i < lists.size() && i < kHidingFolders; i++)
        if (std::find(lists[i].begin(), lists[i].end(), name) != lists[i].end())
            return true;
    return false;
}

// Keeps the closing '\' so that a file name can be appended directly; a path without one gives an
// empty string.
std::string FolderOf(const std::string& path)
{
    size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

std::vector<std::string> ProfileObjectFolders(const char* folders)
{
    std::vector<std::string> out;
    std::string all = folders != nullptr ? folders : "";
    size_t start = 0;
    // Start may equal the size after a closing ';', and substr then yields an empty piece. "A;
    // B\;" splits into "A", " B\" and an empty piece, which gives "A\" and "B\".
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        std::string folder = Trim(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!folder.empty()) {
            if (folder.back() != '\\')
                folder += '\\';
            out.push_back(folder);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> ProfileObjectRows(Session* session, const char* pathVar, const char* extension)
{
    std::vector<std::string> folders = ProfileObjectFolders(VarGetValue(session, pathVar));
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> rows;
    for (const std::string& folder : folders) {
        // The count is of folders named in the path, whether they exist or not. An existing folder
        // gets its heading even when no rows follow, while a missing one adds nothing to the list.
        if (folders.size() > 1 && PlatIsDirectory(folder.c_str()))
            rows.push_back("<In: " + Upper(folder) + ">");
        std::vector<std::string> names = FolderNames(folder, extension);
        for (const std::string& name : names)
            if (!HiddenByEarlier(lists, name))
                rows.push_back(name);
        // Added after the folder's own rows; any earlier and each name would be found in its own
        // list and hidden.
        lists.push_back(std::move(names));
    }
    return rows;
}

// The first character is enough, because Windows does not allow '<' in a file name.
bool ProfileObjectIsHeading(const char* row)
{
    return row != nullptr && row[0] == '<';
}

bool IsReservedDeviceName(const char* name)
{
    if (name == nullptr)
        return false;
    for (const char* reserved : kReservedNames)
        if (strcasecmp(name, reserved) == 0)
            return true;
    return false;
}

// The name must not be null, since strlen reads it at once. The checks stop at the first failure,
// so one message is shown at most.
int ProfileObjectNameCheck(Session* session, const char* label, const char* name, int maxLength)
{
    size_t length = strlen(name);
    // Tested first because an empty name would pass the character loop below.
    if (length == 0) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "%s must be specified.", label);
        return -1;
    }
    for (const char* p = name; *p != '\0'; p++) {
        if (!isalnum(static_cast<unsigned char>(*p))) {
            MsgOutFmt(session, 1, BEEP_ASTERISK, "%s must be all alphanumeric characters (A..Z,0..9)", label);
            return -1;
        }
    }
    if (length > static_cast<size_t>(maxLength)) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "%s may have at most %d characters.", label, maxLength);
        return -1;
    }
    if (IsReservedDeviceName(name)) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "%s '%s' is a name Windows reserves for a device, pick another name.",
                  label, name);
        return -1;
    }
    return 0;
}

bool ProfileObjectFind(Session* session, const char* pathVar, const char* name, const char* extension,
                       std::string* fullPath)
{
    // The dot is added here, so the extension is passed without one.
    std::string file = std::string(name) + "." + extension;
    char found[PLAT_PATH_MAX] = "";
    PathSearchFile(session, pathVar, file.c_str(), found, sizeof found);
    // An empty buffer means no folder had the file; fullPath is then left as the caller set it.
    if (found[0] == '\0')
        return false;
    *fullPath = found;
    return true;
}

int ProfileObjectCopyOrRename(Session* session, const char* oldName, const char* newName, const char* extension,
                              const char* pathVar, bool rename)
{
    std::string source;
    if (!ProfileObjectFind(session, pathVar, oldName, extension, &source)) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'%s' not found.", oldName);
        return -1;
    }
    // The target lies beside the source, not in the first folder of the path: an object found in
    // the second folder is copied or renamed there. The new name is used as given, so
    // ProfileObjectNameCheck belongs before this call.
    std::string target = FolderOf(source) + newName + "." + extension;
    // Looks in the source's folder only, so the same name in another folder of the path does not
    // stop the request.
    if (PlatFileExists(target.c_str())) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "'%s' already exists, request ignored.", newName);
        return -1;
    }
    bool done = rename ? PlatFileMove(source.c_str(), target.c_str())
                       : PlatFileCopy(source.c_str(), target.c_str(), false);
    if (!done) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, rename ? "Unable to rename '%s'" : "Unable to copy '%s'", oldName);
        return -1;
    }
    return 0;
}

// Removes one file per call. If a later folder holds the same name, that file remains, and
// ProfileObjectRows can list it once the earlier one no longer hides it.
int ProfileObjectDelete(Session* session, const char* pathVar, const char* name, const char* extension)
{
    std::string path;
    if (!ProfileObjectFind(session, pathVar, name, extension, &path))
        return -1;
    return PlatFileDelete(path.c_str()) ? 0 : -1;
}
