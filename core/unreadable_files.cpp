// The settings files that could not be read, and keeping them aside.
#include "unreadable_files.h"

#include <cstdio>
#include <string>
#include <vector>

#include "front_end.h"
#include "messages.h"
#include "platform.h"

namespace {

constexpr int kKeptNamesMax = 99;

// Few files are ever noted (a profile or a scheme per session): a short
// list looked through in order is enough.
std::vector<std::string>& Noted()
{
    static std::vector<std::string> noted;
    return noted;
}

// Windows file names do not tell case apart.
bool SameName(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; i++) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

} // namespace

void UnreadableFileNote(const char* path)
{
    if (path == nullptr || path[0] == '\0' || UnreadableFileNoted(path))
        return;
    Noted().emplace_back(path);
}

void UnreadableFileForget(const char* path)
{
    if (path == nullptr)
        return;
    auto& noted = Noted();
    for (size_t i = 0; i < noted.size(); i++) {
        if (SameName(noted[i], path)) {
            noted.erase(noted.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool UnreadableFileNoted(const char* path)
{
    if (path == nullptr)
        return false;
    for (const std::string& name : Noted())
        if (SameName(name, path))
            return true;
    return false;
}

bool UnreadableFileKeptName(const char* path, char* out, size_t outSize)
{
    for (int n = 1; n <= kKeptNamesMax; n++) {
        int written = n == 1 ? snprintf(out, outSize, "%s.OLD", path) : snprintf(out, outSize, "%s.OLD%d", path, n);
        if (written < 0 || static_cast<size_t>(written) >= outSize)
            return false;
        if (!PlatFileExists(out))
            return true;
    }
    return false;
}

bool UnreadableFileKeepAside(Session* session, const char* path)
{
    if (path == nullptr || !UnreadableFileNoted(path))
        return true;
    if (!PlatFileExists(path)) {
        UnreadableFileForget(path);
        return true;
    }
    char kept[PLAT_PATH_MAX + 16];
    if (UnreadableFileKeptName(path, kept, sizeof kept) && PlatFileMove(path, kept)) {
        UnreadableFileForget(path);
        MsgOutFmt(session, 0, BEEP_ASTERISK, "'%s' could not be read when it was loaded; it is kept as '%s'.", path,
                  kept);
        return true;
    }
    MsgOutFmt(session, 1, BEEP_HAND, "Unable to keep the unreadable file '%s', it is not written.", path);
    return false;
}
