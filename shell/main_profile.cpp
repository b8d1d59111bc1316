// Reading and writing the main profile of either program, and moving its
// shared lists to and from the shared session block.
#include "shell/main_profile.h"

#include <cstdio>
#include <cstring>
#include <string>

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
bool ReadWholeLine(FILE* file, std::string* line)
{
    line->clear();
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

void WriteAliasList(FILE* file, SList* list, const char* format)
{
    int n = 1;
    for (SListNode* node = list->first; node != nullptr; node = node->next) {
        auto* alias = reinterpret_cast<AliasNode*>(node);
        fprintf(file, format, n++, alias->verb.c_str(), alias->replacement.c_str());
    }
}

// A value holding a line break cannot stand on one line of the file: the
// part before the break is written, the rest would read back as a line of
// its own.
void WriteVariables(FILE* file, Session* session)
{
    for (VarNode* node = VarIterFirst(session); node != nullptr; node = VarIterNext(session)) {
        if (!node->persist || node->value == nullptr || node->value[0] == '\0')
            continue;
        size_t n = strcspn(node->value, "\r\n");
        fprintf(file, "%s,%.*s\n", node->name, static_cast<int>(n), node->value);
    }
}

bool IsEmptyText(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// The ring comes newest first and goes out oldest first, numbered from 0,
// so that reading the lines back in file order rebuilds the same ring.
void WriteRetrieveRing(FILE* file, const MainProfileWriteLists* lists)
{
    if (lists == nullptr || lists->retrieve == nullptr)
        return;
    int count = 0;
    int limit = lists->retrieveCount < MAIN_PROFILE_RETRIEVE_ENTRIES ? lists->retrieveCount
                                                                     : MAIN_PROFILE_RETRIEVE_ENTRIES;
    while (count < limit && !IsEmptyText(lists->retrieve[count]))
        count++;
    for (int i = 0; i < count; i++)
        fprintf(file, "ZPCMDHISTORY.%d,%s\n", i, lists->retrieve[count - 1 - i]);
}

void WriteRecentFiles(FILE* file, const MainProfileFormat& format, const MainProfileWriteLists* lists)
{
    if (lists == nullptr || lists->recent == nullptr)
        return;
    for (int i = 0; i < lists->recentCount && i < RecentSlots(format); i++) {
        if (IsEmptyText(lists->recent[i]))
            return;
        fprintf(file, "ZFILEMRU.%d,%s\n", i, lists->recent[i]);
    }
}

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
        while (ReadWholeLine(file, &line)) {
            any = any || !line.empty();
            if (format.lineAccepted(line.c_str()))
                taken++;
            TakeLine(session, format, &line, lists);
        }
        bool failed = ferror(file) != 0;
        fclose(file);
        result = 0;
        // Text without a single setting (another encoding, a damaged file)
        // is as unreadable as a read error.
        if (failed || (any && taken == 0)) {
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
    bool fits = MainProfileFilePath(format, folder, path, sizeof path);
    if (fits && !KeepUnreadableProfile(session, path))
        return -1;
    FILE* file = fits ? PlatFileOpenShared(path, "w") : nullptr;
    if (file == nullptr) {
        MsgOutFmt(session, 1, 3, "Unable to open file profile '%s' for WRITE.", path);
        return -1;
    }
    // With the flag clear (DEFAULTS deleted the profile) the file is left
    // empty, so the next start takes every default.
    if (SessProfileLoaded(session)) {
        WriteAliasList(file, SessCmdAliasList(session), "ZALIAS.CMD.%d,%s %s\n");
        WriteAliasList(file, SessPrfAliasList(session), "ZALIAS.PRF.%d,%s %s\n");
        if (format.writeOwnLists != nullptr)
            format.writeOwnLists(file, session);
        WriteVariables(file, session);
        WriteRetrieveRing(file, lists);
        WriteRecentFiles(file, format, lists);
    }
    bool failed = ferror(file) != 0;
    failed = fclose(file) != 0 || failed;
    if (failed) {
        MsgOutFmt(session, 1, 3, "Unable to write file profile '%s'.", path);
        return -1;
    }
    return 0;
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
