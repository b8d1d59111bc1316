// Reading and writing the main profile of either program, and moving its
// shared lists to and from the shared session block.
#include "shell/main_profile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/unreadable_files.h"
#include "core/variables.h"
#include "shell/settings.h"
#include "shell/shared_block.h"

namespace {

// Room for a folder of a full path and the file name; longer folders count
// as a file that cannot be opened.
constexpr size_t kPathMax = 2 * PLAT_PATH_MAX;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One whole line: the pieces a line is read in are joined, so a value of any
// length comes back as it was written. A line ends at LF, CR LF or a lone CR
// (a profile saved by an editor with old-style line ends). False at the end
// of the file.
bool ReadWholeLine(FILE* file, std::string* line, bool* ended = nullptr)
{
    line->clear();
    if (ended != nullptr)
        *ended = true;
    int c;
    while ((c = fgetc(file)) != EOF) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            int next = fgetc(file);
            if (next != '\n' && next != EOF)
                ungetc(next, file);
            return true;
        }
        line->push_back(static_cast<char>(c));
    }
    if (ended != nullptr)
        *ended = line->empty();
    return !line->empty();
}

// Keeps a profile that could not be read beside the one about to be
// written (see core/unreadable_files.h). False when it could not be kept:
// the write must not go ahead then.
bool KeepUnreadableProfile(Session* session, const char* path)
{
    if (!UnreadableFileNoted(path) || !PlatFileExists(path))
        return true;
    char kept[kPathMax + 8];
    if (UnreadableFileKeptName(path, kept, sizeof kept) && PlatFileMove(path, kept)) {
        UnreadableFileForget(path);
        return true;
    }
    MsgOutFmt(session, 1, 3, "Unable to keep the unreadable profile '%s', settings not written.", path);
    return false;
}

// "Z" lines are taken; any other only when the text before its first comma
// is a name of letters, digits and dots (comments and blank lines are not).
bool LineAccepted(const char* line)
{
    if (line[0] == 'Z')
        return true;
    const char* comma = strchr(line, ',');
    if (comma == nullptr || comma == line)
        return false;
    for (const char* p = line; p < comma; p++) {
        if (!IsAsciiLetterOrDigit(*p) && *p != '.')
            return false;
    }
    return true;
}

// Splits "KEYWORD  , ,value" in place: the keyword ends at the first blank
// or comma, every blank and comma after it is skipped, the rest is the value.
void SplitLine(char* line, const char** keyword, const char** value)
{
    char* p = line;
    while (*p != '\0' && *p != ' ' && *p != ',')
        p++;
    char* end = p;
    while (*p == ' ' || *p == ',')
        p++;
    *end = '\0';
    *keyword = line;
    *value = p;
}

// The format's recent-file slots, never more than the lists have room for.
int RecentSlots(const MainProfileFormat& format)
{
    return format.recentSlots < MAIN_PROFILE_RECENT_SLOTS_MAX ? format.recentSlots : MAIN_PROFILE_RECENT_SLOTS_MAX;
}

// The recent-file slot of a keyword "ZFILEMRU.n": digits only, below the
// format's slot count; -1 for anything else.
int RecentSlot(const char* keyword, int slots)
{
    if (strlen(keyword) < 10 || keyword[8] != '.')
        return -1;
    const char* digits = keyword + 9;
    int slot = 0;
    for (const char* p = digits; *p != '\0'; p++) {
        if (*p < '0' || *p > '9' || p - digits >= 3)
            return -1;
        slot = slot * 10 + (*p - '0');
    }
    return slot < slots ? slot : -1;
}

void TakeRecentFile(Session* session, const MainProfileFormat& format, const char* keyword, const char* value,
                    MainProfileReadLists* lists)
{
    if (lists == nullptr || !lists->onlySession)
        return;
    int slot = RecentSlot(keyword, RecentSlots(format));
    if (slot < 0) {
        MsgOutFmt(session, 1, 1, "Main profile line %.40s ignored: the recent-file number must be 0 to %d.", keyword,
                  RecentSlots(format) - 1);
        return;
    }
    // A cut path would name another file; the entry is left out instead.
    if (strlen(value) > MAIN_PROFILE_SHARED_TEXT_MAX) {
        MsgOutFmt(session, 1, 1, "Main profile line %.40s ignored: the file name is longer than %d characters.",
                  keyword, MAIN_PROFILE_SHARED_TEXT_MAX);
        return;
    }
    lists->recent[slot].Set(value);
}

// The file order is the ring order, oldest first; with more texts than the
// ring holds, the oldest drop off as they would in the ring.
void TakeRetrieveText(const char* value, MainProfileReadLists* lists)
{
    if (lists == nullptr || !lists->onlySession || value[0] == '\0')
        return;
    if (lists->retrieveCount >= MAIN_PROFILE_RETRIEVE_ENTRIES) {
        for (int i = 1; i < MAIN_PROFILE_RETRIEVE_ENTRIES; i++)
            lists->retrieve[i - 1] = lists->retrieve[i];
        lists->retrieveCount = MAIN_PROFILE_RETRIEVE_ENTRIES - 1;
    }
    lists->retrieve[lists->retrieveCount++].Set(value);
}

void TakeVariable(Session* session, const char* keyword, const char* value)
{
    // A keyword that cannot name a variable is reported by the store once
    // and the line is left out.
    if (VarFindOrCreate(session, keyword) == nullptr)
        return;
    VarSetValue(session, keyword, value);
    VarSetPersist(session, keyword, 1);
}

void TakeLine(Session* session, const MainProfileFormat& format, std::string* text, MainProfileReadLists* lists)
{
    char* line = text->data();
    if (!format.lineAccepted(line))
        return;
    line[strcspn(line, "\n")] = '\0';
    const char* keyword = nullptr;
    const char* value = nullptr;
    SplitLine(line, &keyword, &value);
    if (strncmp(keyword, "ZFILEMRU", 8) == 0) {
        TakeRecentFile(session, format, keyword, value, lists);
        return;
    }
    if (strncmp(keyword, "ZPCMDHISTORY", 12) == 0) {
        TakeRetrieveText(value, lists);
        return;
    }
    TakeVariable(session, keyword, value);
}

void WriteAliasList(std::string* text, SList* list, const char* format)
{
    int n = 1;
    for (SListNode* node = list->first; node != nullptr; node = node->next) {
        auto* alias = reinterpret_cast<AliasNode*>(node);
        MainProfileAppend(text, format, n++, alias->verb.c_str(), alias->replacement.c_str());
    }
}

// A value holding a line break cannot stand on one line of the file: the
// part before the break is written, the rest would read back as a line of
// its own.
void WriteVariables(std::string* text, Session* session)
{
    for (VarNode* node = VarIterFirst(session); node != nullptr; node = VarIterNext(session)) {
        if (!node->persist || node->value == nullptr || node->value[0] == '\0')
            continue;
        size_t n = strcspn(node->value, "\r\n");
        MainProfileAppend(text, "%s,%.*s\n", node->name, static_cast<int>(n), node->value);
    }
}

bool IsEmptyText(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// The shared lists as they go into the file: the session's own first, then
// what the file on disk held and they lack, as far as there is room.
struct MergedLists {
    std::vector<std::string> recent;   // slot 0 first
    std::vector<std::string> retrieve; // newest first
};

bool Holds(const std::vector<std::string>& list, const std::string& text)
{
    for (const std::string& entry : list) {
        if (entry == text)
            return true;
    }
    return false;
}

void AddAbsent(std::vector<std::string>* list, const std::string& text, size_t room)
{
    if (list->size() < room && !text.empty() && !Holds(*list, text))
        list->push_back(text);
}

// The session's lists, each up to its first empty entry.
MergedLists SessionLists(const MainProfileFormat& format, const MainProfileWriteLists* lists)
{
    MergedLists merged;
    if (lists == nullptr)
        return merged;
    for (int i = 0; lists->recent != nullptr && i < lists->recentCount && i < RecentSlots(format); i++) {
        if (IsEmptyText(lists->recent[i]))
            break;
        merged.recent.emplace_back(lists->recent[i]);
    }
    int limit = lists->retrieveCount < MAIN_PROFILE_RETRIEVE_ENTRIES ? lists->retrieveCount
                                                                     : MAIN_PROFILE_RETRIEVE_ENTRIES;
    for (int i = 0; lists->retrieve != nullptr && i < limit; i++) {
        if (IsEmptyText(lists->retrieve[i]))
            break;
        merged.retrieve.emplace_back(lists->retrieve[i]);
    }
    return merged;
}

// Adds what the profile on disk holds of the two lists behind the session's
// own. Another session of the installation may have written entries this
// one never had (it started before they were made, or its block came up
// empty): they stay.
void MergeFileLists(const MainProfileFormat& format, const char* path, MergedLists* merged)
{
    FILE* file = PlatFileOpenShared(path, "r");
    if (file == nullptr)
        return;
    std::vector<std::string> recent(static_cast<size_t>(RecentSlots(format)));
    std::vector<std::string> ringOldestFirst;
    std::string line;
    while (ReadWholeLine(file, &line)) {
        if (line.empty() || !format.lineAccepted(line.c_str()))
            continue;
        const char* keyword = nullptr;
        const char* value = nullptr;
        SplitLine(line.data(), &keyword, &value);
        if (strncmp(keyword, "ZFILEMRU", 8) == 0) {
            int slot = RecentSlot(keyword, RecentSlots(format));
            if (slot >= 0 && strlen(value) <= MAIN_PROFILE_SHARED_TEXT_MAX)
                recent[static_cast<size_t>(slot)] = value;
        } else if (strncmp(keyword, "ZPCMDHISTORY", 12) == 0 && value[0] != '\0') {
            ringOldestFirst.emplace_back(value);
        }
    }
    fclose(file);
    for (const std::string& slot : recent)
        AddAbsent(&merged->recent, slot, static_cast<size_t>(RecentSlots(format)));
    for (auto it = ringOldestFirst.rbegin(); it != ringOldestFirst.rend(); ++it)
        AddAbsent(&merged->retrieve, *it, MAIN_PROFILE_RETRIEVE_ENTRIES);
}

// The ring comes newest first and goes out oldest first, numbered from 0,
// so that reading the lines back in file order rebuilds the same ring.
void WriteRetrieveRing(std::string* text, const MergedLists& lists)
{
    const size_t count = lists.retrieve.size();
    for (size_t i = 0; i < count; i++)
        MainProfileAppend(text, "ZPCMDHISTORY.%d,%s\n", static_cast<int>(i), lists.retrieve[count - 1 - i].c_str());
}

void WriteRecentFiles(std::string* text, const MergedLists& lists)
{
    for (size_t i = 0; i < lists.recent.size(); i++)
        MainProfileAppend(text, "ZFILEMRU.%d,%s\n", static_cast<int>(i), lists.recent[i].c_str());
}

// The file is text: each line ends in CR LF on disk.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Writes the whole text to a temporary file beside the profile, to the
// disk, and puts it in the profile's place in one step.
int WriteWhole(Session* session, const char* path, const std::string& text)
{
    char temp[kPathMax + 8];
    snprintf(temp, sizeof temp, "%s.$ryx$", path);
    PlatFile* file = PlatFileOpen(temp, PLAT_ACCESS_WRITE, PLAT_SHARE_NONE, PLAT_CREATE_ALWAYS);
    if (file == nullptr) {
        MsgOutFmt(session, 1, 3, "Unable to open file profile '%s' for WRITE.", path);
        return -1;
    }
    const std::string bytes = WithCrLf(text);
    bool written = PlatFileWrite(file, bytes.data(), static_cast<int64_t>(bytes.size())) ==
                       static_cast<int64_t>(bytes.size()) &&
                   PlatFileFlush(file);
    bool diskFull = !written && PlatLastErrorDiskFull();
    PlatFileClose(file);
    if (written && PlatFileReplace(temp, path))
        return 0;
    PlatFileDelete(temp);
    if (diskFull)
        MsgOutFmt(session, 1, 3, "Unable to write file profile '%s'. The disk is full; the profile on disk was not "
                  "changed.", path);
    else
        MsgOutFmt(session, 1, 3, "Unable to write file profile '%s'.", path);
    return -1;
}

// One writer of a profile at a time among the sessions of the machine; a
// lock not had in time (a session hung while it held it) does not keep the
// settings from being written.
class ProfileWriteLock {
public:
    explicit ProfileWriteLock(const char* path) : lock_(PlatNamedLockTake(path, kWaitMs)) {}
    ~ProfileWriteLock() { PlatNamedLockGive(lock_); }
    ProfileWriteLock(const ProfileWriteLock&) = delete;
    ProfileWriteLock& operator=(const ProfileWriteLock&) = delete;

private:
    static constexpr int kWaitMs = 10000;
    PlatNamedLock* lock_;
};

// The folder of the session's profile: PROFILES under the install directory
// of its shared block (empty when that does not fit, so the file cannot be
// opened).
const char* SharedProfileFolder(SharedSessionBlock* shared, char* folder, size_t folderSize)
{
    const char* installDir = shared != nullptr ? SharedInstallDir(shared) : "";
    if (!MainProfileFolder(installDir, folder, folderSize))
        folder[0] = '\0';
    return installDir;
}

constexpr MainProfileFormat kGuiFormat = {
    MAIN_PROFILE_NAME, MAIN_PROFILE_RECENT_SLOTS, LineAccepted, MainProfileDefaults, nullptr,
};

} // namespace

bool MainProfileFolder(const char* installDir, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    const char* dir = installDir != nullptr ? installDir : "";
    size_t n = strlen(dir);
    const char* sep = (n > 0 && dir[n - 1] == '\\') ? "" : "\\";
    int written = snprintf(out, outSize, "%s%sPROFILES", dir, sep);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

const MainProfileFormat& MainProfileGui()
{
    return kGuiFormat;
}

bool MainProfileFilePath(const MainProfileFormat& format, const char* folder, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    const char* dir = folder != nullptr ? folder : "";
    size_t n = strlen(dir);
    const char* sep = (n > 0 && dir[n - 1] == '\\') ? "" : "\\";
    int written = snprintf(out, outSize, "%s%s%s", dir, sep, format.fileName);
    return written >= 0 && static_cast<size_t>(written) < outSize;
}

bool MainProfilePath(const char* folder, char* out, size_t outSize)
{
    return MainProfileFilePath(kGuiFormat, folder, out, outSize);
}

int MainProfileReadFile(Session* session, const MainProfileFormat& format, const char* installDir,
                        const char* folder, MainProfileReadLists* lists)
{
    if (session == nullptr)
        return -1;
    int result = -1;
    char path[kPathMax] = {};
    bool fits = MainProfileFilePath(format, folder, path, sizeof path);
    // Every message of the profile's lines and settings counts against one
    // budget: a broken profile gives a few boxes and a count.
    MsgReaderBudget budget(session, path);
    FILE* file = fits ? PlatFileOpenShared(path, "r") : nullptr;
    if (file != nullptr) {
        std::string line;
        int taken = 0;
        bool any = false;
        bool ended = true;
        while (ReadWholeLine(file, &line, &ended)) {
            any = any || !line.empty();
            // Every line the program writes ends with its line end: a last
            // line without one is where the file was cut short (a full disk,
            // a crash), and its value may be cut too. It is left out.
            if (!ended)
                break;
            if (format.lineAccepted(line.c_str()))
                taken++;
            TakeLine(session, format, &line, lists);
        }
        bool failed = ferror(file) != 0;
        fclose(file);
        result = 0;
        // Text without a single setting (another encoding, a damaged file)
        // is as unreadable as a read error.
        if (!failed && taken > 0 && !ended) {
            UnreadableFileNote(path);
            MsgOutFmt(session, 1, 3,
                      "Profile '%s' ends inside a line, as a file cut short does: the settings of its whole lines "
                      "are used, defaults for the rest. The file is kept as '%s.OLD' when the settings are "
                      "written.",
                      path, path);
        } else if (failed || (any && taken == 0)) {
            UnreadableFileNote(path);
            MsgOutFmt(session, 1, 3,
                      "Unable to read profile '%s', defaults are used. The file is kept as '%s.OLD' when the "
                      "settings are written.",
                      path, path);
        } else {
            UnreadableFileForget(path); // readable again
        }
    } else if (fits && PlatFileExists(path)) {
        UnreadableFileNote(path);
        MsgOutFmt(session, 1, 3,
                  "Unable to open profile '%s', defaults are used. The file is kept as '%s.OLD' when the settings "
                  "are written.",
                  path, path);
    }
    format.applyDefaults(session, installDir);
    SessSetProfileLoaded(session, 1);
    return result;
}

int MainProfileWriteFile(Session* session, const MainProfileFormat& format, const char* folder,
                         const MainProfileWriteLists* lists)
{
    if (session == nullptr)
        return -1;
    char path[kPathMax];
    if (!MainProfileFilePath(format, folder, path, sizeof path)) {
        MsgOutFmt(session, 1, 3, "Unable to open file profile '%s' for WRITE.", path);
        return -1;
    }
    ProfileWriteLock lock(path);
    if (!KeepUnreadableProfile(session, path))
        return -1;
    // With the flag clear (DEFAULTS deleted the profile) the file is left
    // empty, so the next start takes every default.
    std::string text;
    if (SessProfileLoaded(session)) {
        WriteAliasList(&text, SessCmdAliasList(session), "ZALIAS.CMD.%d,%s %s\n");
        WriteAliasList(&text, SessPrfAliasList(session), "ZALIAS.PRF.%d,%s %s\n");
        if (format.writeOwnLists != nullptr)
            format.writeOwnLists(&text, session);
        WriteVariables(&text, session);
        MergedLists merged = SessionLists(format, lists);
        MergeFileLists(format, path, &merged);
        WriteRetrieveRing(&text, merged);
        WriteRecentFiles(&text, merged);
    }
    return WriteWhole(session, path, text);
}

void MainProfileAppend(std::string* text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        size_t at = text->size();
        text->resize(at + static_cast<size_t>(n) + 1);
        vsnprintf(text->data() + at, static_cast<size_t>(n) + 1, format, again);
        text->resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

int ProfileRead(Session* session, const char* installDir, const char* folder, MainProfileReadLists* lists)
{
    return MainProfileReadFile(session, kGuiFormat, installDir, folder, lists);
}

int ProfileWrite(Session* session, const char* folder, const MainProfileWriteLists* lists)
{
    return MainProfileWriteFile(session, kGuiFormat, folder, lists);
}

void MainProfileReadShared(Session* session, const MainProfileFormat& format)
{
    if (session == nullptr)
        return;
    auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session));
    char folder[PLAT_PATH_MAX + 1];
    const char* installDir = SharedProfileFolder(shared, folder, sizeof folder);
    // The shared lists come from the profile only for the first session:
    // later ones find them in the block already. Too big for the stack.
    static MainProfileReadLists lists;
    lists = MainProfileReadLists{};
    lists.onlySession = shared == nullptr || SharedSessionCount(shared) <= 1 ? 1 : 0;
    MainProfileReadFile(session, format, installDir, folder, &lists);
    if (shared == nullptr || !lists.onlySession)
        return;
    for (int i = 0; i < RecentSlots(format); i++)
        if (!lists.recent[i].empty())
            SharedRecentPut(shared, lists.recent[i].c_str(), i);
    for (int i = 0; i < lists.retrieveCount && i < MAIN_PROFILE_RETRIEVE_ENTRIES; i++)
        SharedRetrieveAdd(shared, lists.retrieve[i].c_str());
}

void MainProfileWriteShared(Session* session, const MainProfileFormat& format)
{
    if (session == nullptr)
        return;
    auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session));
    char folder[PLAT_PATH_MAX + 1];
    SharedProfileFolder(shared, folder, sizeof folder);
    const char* recent[MAIN_PROFILE_RECENT_SLOTS_MAX] = {};
    const char* oldestFirst[SHARED_RETRIEVE_SLOTS] = {};
    const char* newestFirst[SHARED_RETRIEVE_SLOTS] = {};
    MainProfileWriteLists lists = {};
    if (shared != nullptr) {
        int recentCount = 0;
        while (recentCount < RecentSlots(format) && SharedRecentGet(shared, recentCount)[0] != '\0') {
            recent[recentCount] = SharedRecentGet(shared, recentCount);
            recentCount++;
        }
        int ringCount = SharedRetrieveOldestFirst(shared, oldestFirst);
        for (int i = 0; i < ringCount; i++)
            newestFirst[i] = oldestFirst[ringCount - 1 - i];
        lists = {recent, recentCount, newestFirst, ringCount};
    }
    MainProfileWriteFile(session, format, folder, &lists);
}
