// The shared session block: the mapping, the session table, the shared
// recent files and retrieve ring, and the messages between sessions.
#include "shell/shared_block.h"

#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "shell/session_menu_ids.h"

// The recent-file slot count also fixes the layout of the block, because the tail begins right
// after that many entries. Programs that map the same name must therefore use the same count.
const SharedProgram SHARED_PROGRAM_GUI = {
    SHARED_RECENT_SLOTS_GUI, "RUZIZ40I", "C:\\Program Files\\VURED40-GUI", "RYXGUIPOS.TMP"};
const SharedProgram SHARED_PROGRAM_3270 = {
    SHARED_RECENT_SLOTS_3270, "VURED40", "C:\\Program Files\\VURED40-3270", "RYX3270POS.TMP"};

namespace {

constexpr const char* PROGRAM_VERSION_TEXT = "4.0";
constexpr const char* PROGRAM_BUILD_TEXT = "767";
// A session that hangs must not hang every other one: a broadcast gives
// each window this long to answer.
constexpr UINT BROADCAST_TIMEOUT_MS = 5000;

// Text getters return this instead of null when there is nothing to read, so callers can use the
// result at once. It must stay empty.
char g_emptyText[1] = {'\0'};
// The block used by the sessions of this process. SharedRegisterSession opens it when needed and
// SharedBlockRelease sets the pointer back to null.
SharedSessionBlock* g_processBlock = nullptr;

// --- The system's window services --------------------------------------------------

void SystemMessageBox(HWND owner, const char* text, const char* caption)
{
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void SystemSend(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // An entry left behind by a session that ended without leaving the
    // table names a window that no longer exists.
    if (!IsWindow(window))
        return;
    DWORD_PTR result = 0;
    // The result is not looked at: a window that gives no answer is simply passed over. The limit
    // applies per window, so several slow ones can add up, as the broadcast goes to one after the
    // other.
    SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, BROADCAST_TIMEOUT_MS, &result);
}

// A true result means the message was queued, not that the window has handled it.
bool SystemPost(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(window, msg, wParam, lParam) != 0;
}

void SystemActivate(HWND window, int32_t minimized)
{
    // Bringing a window to the foreground does not restore it from its icon, so a minimized one
    // has to be restored first.
    if (minimized)
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
}

constexpr SharedWindowOps SYSTEM_OPS = {SystemMessageBox, SystemSend, SystemPost, SystemActivate};
// Message boxes, sends, posts and activations go through this table, so SharedSetWindowOps can
// exchange all four together.
const SharedWindowOps* g_ops = &SYSTEM_OPS;

// --- Reading the block safely ------------------------------------------------------

bool Mapped(const SharedSessionBlock* shared)
{
    // The head, recent and tail pointers are usable only while this holds. After DetachView the
    // structure still exists but this turns false, which is why the functions below ask here
    // before they read.
    return shared != nullptr && shared->view != nullptr;
}

// Every writer keeps a text within its field, so the field's last byte is
// always a NUL; setting it again guards the reader against a block that
// another process spoiled.
const char* FieldText(char* field, size_t size)
{
    // This writes to the field even when the caller only reads. The returned pointer leads into
    // the block itself, so it ends with the view and its text can change when another session
    // writes.
    field[size - 1] = '\0';
    return field;
}

// The stored count, kept within the table whatever another process wrote.
int32_t Count(const SharedSessionBlock* shared)
{
    if (!Mapped(shared))
        return 0;
    // The value is read once into a local, so the range checks and the result use the same number
    // even if another process changes it meanwhile.
    int32_t n = shared->tail->sessionCount;
    if (n < 0)
        return 0;
    return n > SHARED_SESSION_SLOTS ? SHARED_SESSION_SLOTS : n;
}

int32_t RecentSlots(const SharedSessionBlock* shared)
{
    // Yields 0 without a view, so a loop or range check built on it does not touch the recent
    // array.
    return Mapped(shared) ? shared->program->recentSlots : 0;
}

bool EntryUsed(const SharedSessionEntry& e)
{
    // A session that has registered but has no window yet has a number and counts as used. Only an
    // entry with both words zero is free, and SharedCompact moves later entries into such gaps.
    return e.number != 0 || e.window != 0;
}

// Empties an entry but keeps the word that only entry 0 uses.
void EntryClear(SharedSessionEntry& e)
{
    uint32_t latest = e.latestSession;
    memset(&e, 0, sizeof e);
    e.latestSession = latest;
}

SharedSessionEntry* EntryByWindowWord(SharedSessionBlock* shared, uint32_t word)
{
    // The word 0 stands for no window. Without this test it would match the first free entry, and
    // a caption or size flag would be written there.
    if (!Mapped(shared) || word == 0)
        return nullptr;
    for (auto& e : shared->head->sessions) {
        if (e.window == word)
            return &e;
    }
    return nullptr;
}

void Box(HWND owner, const char* text)
{
    g_ops->messageBox(owner, text, SHARED_BOX_CAPTION);
}

// --- Opening -----------------------------------------------------------------------

void AttachView(SharedSessionBlock* shared, void* view)
{
    // The block is laid out as head, then recentSlots recent entries, then tail. The program must
    // be set before this call, since its slot count decides where the tail starts: with 10 slots,
    // it is ten entries past the head.
    auto* bytes = static_cast<uint8_t*>(view);
    shared->view = view;
    shared->head = reinterpret_cast<SharedBlockHead*>(bytes);
    shared->recent = reinterpret_cast<SharedRecentEntry*>(bytes + sizeof(SharedBlockHead));
    shared->tail = reinterpret_cast<SharedBlockTail*>(bytes + sizeof(SharedBlockHead) +
                                                      shared->program->recentSlots * sizeof(SharedRecentEntry));
}

void DetachView(SharedSessionBlock* shared)
{
    if (shared->view != nullptr) {
        // A private block came from MemAlloc and a shared one from MapViewOfFile, so each must go
        // back the way it came. The pointers are cleared afterwards, which makes a second call
        // harmless and turns Mapped false.
        if (shared->isPrivate)
            MemFree(shared->view);
        else
            UnmapViewOfFile(shared->view);
    }
    if (shared->mapping != nullptr)
        CloseHandle(static_cast<HANDLE>(shared->mapping));
    shared->mapping = nullptr;
    shared->view = nullptr;
    shared->head = nullptr;
    shared->recent = nullptr;
    shared->tail = nullptr;
}

bool MapNamed(SharedSessionBlock* shared, int32_t size)
{
    // With INVALID_HANDLE_VALUE the memory is backed by the paging file rather than a file of its
    // own. The first process to use the name gets it filled with zeros; later ones get the
    // existing memory with its contents.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                        shared->name);
    if (mapping == nullptr)
        return false;
    // An existing mapping smaller than this program's block cannot be mapped
    // at full size, and the view then fails here.
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, static_cast<SIZE_T>(size));
    if (view == nullptr) {
        // The handle is closed at once and not stored, so the caller can attach a private block to
        // the same structure.
        CloseHandle(mapping);
        return false;
    }
    shared->mapping = mapping;
    AttachView(shared, view);
    return true;
}

const char* OsNameOf(const OSVERSIONINFOA& vi)
{
    switch (vi.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return "Windows-32S";
    case VER_PLATFORM_WIN32_WINDOWS:
        return vi.dwMinorVersion == 0 ? "Windows-95" : "Windows-98";
    case VER_PLATFORM_WIN32_NT:
        return "Windows-NT";
    default:
        return "";
    }
}

// Runs when the build text is still empty. Both branches put something into that field, so a later
// session finds it filled and leaves these texts alone.
void FillOsTexts(SharedBlockTail* tail)
{
    OSVERSIONINFOA vi;
    memset(&vi, 0, sizeof vi);
    // GetVersionExA checks this size to learn which structure it was given, and fails when it is
    // not set.
    vi.dwOSVersionInfoSize = sizeof vi;
    if (GetVersionExA(&vi)) {
        TextCopyBounded(tail->osName, sizeof tail->osName, OsNameOf(vi));
        snprintf(tail->osVersion, sizeof tail->osVersion, "%d.%d", static_cast<int>(vi.dwMajorVersion),
                 static_cast<int>(vi.dwMinorVersion));
        // On the Windows 95 line the upper half of this number repeats the version, so just the
        // lower 16 bits are kept: 0x040A08AE gives 0x08AE, which is 2222.
        snprintf(tail->osBuild, sizeof tail->osBuild, "%d", static_cast<int>(vi.dwBuildNumber & 0xFFFF));
        TextCopyBounded(tail->osCsd, sizeof tail->osCsd, vi.szCSDVersion);
    } else {
        // Unknown system: the name stays empty (start-up refuses it), the
        // build text marks the block as filled.
        TextCopyBounded(tail->osBuild, sizeof tail->osBuild, "0");
    }
    TextCopyBounded(tail->versionText, sizeof tail->versionText, PROGRAM_VERSION_TEXT);
    TextCopyBounded(tail->buildText, sizeof tail->buildText, PROGRAM_BUILD_TEXT);
}

// The program path without its file name and the folder that holds it
// (<install>\BIN\<program> gives <install>); false when nothing is left.
bool InstallDirFromProgram(const char* programPath, char* out, size_t outSize)
{
    // TextCopyBounded reports true when the text had to be cut. A cut path would lead to the wrong
    // folder, so it is refused.
    if (programPath == nullptr || TextCopyBounded(out, outSize, programPath))
        return false;
    // Each pass cuts at the last backslash: "C:\VURED\BIN\RYX.EXE" becomes "C:\VURED\BIN" and then
    // "C:\VURED". For "C:\RYX.EXE" the second pass finds no backslash and the call fails.
    for (int cut = 0; cut < 2; cut++) {
        char* slash = strrchr(out, '\\');
        if (slash == nullptr) {
            out[0] = '\0';
            return false;
        }
        *slash = '\0';
    }
    return out[0] != '\0';
}

void FillInstallDir(SharedSessionBlock* shared, const char* programPath)
{
    SharedBlockTail* tail = shared->tail;
    char dir[SHARED_LONG_TEXT_SIZE];
    // A value too long for the field does not fit the buffer and is passed over.
    if (PlatGetEnv(shared->program->installEnvVar, dir, sizeof dir) && dir[0] != '\0') {
        TextCopyBounded(tail->installDir, sizeof tail->installDir, dir);
        return;
    }
    // The environment variable comes first, then the folder worked out from the program path, and
    // the program's fixed default last. The first one that gives a text wins.
    if (InstallDirFromProgram(programPath, dir, sizeof dir)) {
        TextCopyBounded(tail->installDir, sizeof tail->installDir, dir);
        return;
    }
    TextCopyBounded(tail->installDir, sizeof tail->installDir, shared->program->defaultInstallDir);
}

// Whether the process that registered an entry has ended (killed, or
// stopped without leaving the table). A process the system will not let us
// look at is taken as running: only a gone one frees its slot.
bool OwnerGone(const SharedSessionEntry& e)
{
    // An entry without an owner cannot be checked and is kept. The own process is plainly running,
    // so it needs no look.
    if (e.ownerProcess == 0 || e.ownerProcess == GetCurrentProcessId())
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, e.ownerProcess);
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    // Opening the process is not proof that it runs, because its object outlives it while someone
    // holds a handle. A wait of zero milliseconds asks whether it has ended without pausing.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

} // namespace

// Clears the entries of ended processes, lowers the count and closes the gaps. With four sessions
// of which 1 and 2 are dead, the count goes from 4 to 2 and entry 3 moves to index 1. The view
// stays attached even when no session is left, because SharedRegisterIn goes on to use it.
int32_t SharedFreeDeadEntries(SharedSessionBlock* shared)
{
    if (!Mapped(shared))
        return 0;
    int32_t freed = 0;
    for (int32_t i = 0; i < Count(shared); i++) {
        SharedSessionEntry& e = shared->head->sessions[i];
        if (EntryUsed(e) && OwnerGone(e)) {
            EntryClear(e);
            freed++;
        }
    }
    if (freed == 0)
        return 0;
    // The stored count is lowered only after the loop; lowering it inside would end the loop
    // before the last entries were looked at.
    shared->tail->sessionCount = Count(shared) - freed;
    SharedCompact(shared);
    return freed;
}

namespace {

// Takes one session out and keeps the table without gaps. When the last one goes, this process
// detaches its view, so callers must not use the head or tail afterwards without asking Mapped
// again.
void RemoveEntry(SharedSessionBlock* shared, int32_t index)
{
    SharedSessionEntry& e = shared->head->sessions[index];
    // Session numbers are compared together with the process, so removing another session's entry
    // does not make this process forget its own number.
    if (e.number != 0 && e.number == shared->ownNumber && e.ownerProcess == GetCurrentProcessId())
        shared->ownNumber = 0;
    EntryClear(e);
    int32_t n = Count(shared);
    shared->tail->sessionCount = n > 0 ? n - 1 : 0;
    if (shared->tail->sessionCount > 0)
        SharedCompact(shared);
    else
        DetachView(shared);
}

// Copies a text into a menu item text with every '&' doubled.
void DoubleAmpersands(const char* text, char* out, size_t outSize)
{
    // A single '&' in a menu text underlines the next character instead of being shown, so "A&B"
    // must become "A&&B". The output size must be at least 1 for the closing NUL.
    size_t o = 0;
    for (const char* p = text; *p != '\0' && o + 1 < outSize; p++) {
        if (*p == '&') {
            // Both characters and the NUL must fit. Stopping here avoids leaving half a pair,
            // which would act as an underline mark.
            if (o + 2 >= outSize)
                break;
            out[o++] = '&';
        }
        out[o++] = *p;
    }
    out[o] = '\0';
}

// Appends the separator before the first item of a build, unless an earlier
// build left it: the separator stays, and after the old items are removed it
// is the menu's last item.
void EnsureSeparator(HMENU menu)
{
    int n = GetMenuItemCount(menu);
    if (n > 0 && (GetMenuState(menu, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0)
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
}

void DeleteItems(HMENU menu, int first, int last)
{
    // The whole id range is tried; DeleteMenu simply fails for an id that the menu does not have,
    // so no one has to remember how many items the last build added.
    for (int id = first; id <= last; id++)
        DeleteMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND);
}

void Broadcast(SharedSessionBlock* shared, WPARAM id)
{
    // The count and the window are read anew on each pass, because a window may change the table
    // while it handles the message. The caller's own window gets the message too, and entries
    // without a window are skipped.
    for (int32_t i = 0; i < Count(shared); i++) {
        HWND w = SharedSessionWindow(shared, i);
        if (w != nullptr)
            g_ops->send(w, WM_COMMAND, id, 0);
    }
}

// --- Retrieve ring helpers -------------------------------------------------------

int32_t RingIndex(int32_t i)
{
    // An index outside the ring, as another process might have left it, is read as 0 so that it
    // cannot reach beyond the array.
    return (i < 0 || i >= SHARED_RETRIEVE_SLOTS) ? 0 : i;
}

char* RingText(SharedBlockTail* tail, int32_t i)
{
    return const_cast<char*>(FieldText(tail->retrieve[RingIndex(i)], SHARED_RETRIEVE_TEXT_SIZE));
}

bool RingEmptyAt(SharedBlockTail* tail, int32_t i)
{
    return RingText(tail, i)[0] == '\0';
}

} // namespace

// --- Program and naming ------------------------------------------------------------

const SharedProgram* SharedProgramOf(const Session* session)
{
    // A null session gets the GUI program's values.
    return session != nullptr && SessIs3270(session) ? &SHARED_PROGRAM_3270 : &SHARED_PROGRAM_GUI;
}

bool SharedMappingName(const char* programPath, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    // A cut path is refused because two long paths with the same beginning would otherwise end up
    // with the same name and share one block.
    if (programPath == nullptr || programPath[0] == '\0' || TextCopyBounded(out, outSize, programPath)) {
        out[0] = '\0';
        return false;
    }
    // A backslash has a special meaning in the name of a system object, so it must not stay.
    // "C:\VURED\BIN\RYX.EXE" becomes "C__VURED_BIN_RYX_EXE", and sessions started from the same
    // path thus meet in one block.
    for (char* p = out; *p != '\0'; p++) {
        if (*p == ':' || *p == '\\' || *p == '.' || *p == ' ')
            *p = '_';
    }
    return true;
}

// --- Views -------------------------------------------------------------------------

SharedSessionBlock* SharedBlockOpen(const SharedProgram* program, const char* programPath, const char* mappingName)
{
    // This function relies on zeroed memory from MemAlloc: isPrivate, mapping and, in a private
    // block, the texts tested at the end are read without having been set here.
    auto* shared = static_cast<SharedSessionBlock*>(MemAlloc(sizeof(SharedSessionBlock)));
    if (shared == nullptr)
        return nullptr;
    shared->program = program != nullptr ? program : &SHARED_PROGRAM_GUI;

    // Declared at function level because programPath may point to it until FillInstallDir has run.
    char ownPath[MAX_PATH + 1] = "";
    if (programPath == nullptr && PlatProgramPath(ownPath, sizeof ownPath))
        programPath = ownPath;

    // A given name must fit whole and must not be empty; otherwise it is treated like a failed
    // mapping. With no name given, one is made from the program path.
    bool named = mappingName != nullptr ? !TextCopyBounded(shared->name, sizeof shared->name, mappingName) &&
                                              shared->name[0] != '\0'
                                        : SharedMappingName(programPath, shared->name, sizeof shared->name);
    int32_t size = SharedBlockBytes(shared->program->recentSlots);
    // When no shared view can be had, the session goes on with memory of its own in the same
    // layout, so the rest of the code needs no special case. It then sees no session but those of
    // this process.
    if (!named || !MapNamed(shared, size)) {
        void* own = MemAlloc(size);
        if (own == nullptr) {
            MemFree(shared);
            return nullptr;
        }
        shared->isPrivate = 1;
        AttachView(shared, own);
        char text[MAX_PATH + 160];
        snprintf(text, sizeof text,
                 "Unable to open the shared session block '%s'; this session runs without the other RYX sessions.",
                 shared->name);
        Box(nullptr, text);
    }

    // Both texts are filled by the first session that finds them empty, and the later ones use
    // what it stored. The install directory of that first session therefore serves all that share
    // the block.
    if (FieldText(shared->tail->osBuild, sizeof shared->tail->osBuild)[0] == '\0')
        FillOsTexts(shared->tail);
    if (FieldText(shared->tail->installDir, sizeof shared->tail->installDir)[0] == '\0')
        FillInstallDir(shared, programPath);
    return shared;
}

void SharedBlockRelease(SharedSessionBlock* shared)
{
    if (shared == nullptr)
        return;
    DetachView(shared);
    // The process pointer is cleared before the memory is freed, so SharedRegisterSession does not
    // find a block that no longer exists.
    if (shared == g_processBlock)
        g_processBlock = nullptr;
    MemFree(shared);
}

bool SharedBlockMapped(const SharedSessionBlock* shared)
{
    return Mapped(shared);
}

const uint8_t* SharedBlockRaw(const SharedSessionBlock* shared)
{
    return Mapped(shared) ? static_cast<const uint8_t*>(shared->view) : nullptr;
}

int32_t SharedBlockSize(const SharedSessionBlock* shared)
{
    return Mapped(shared) ? SharedBlockBytes(shared->program->recentSlots) : 0;
}

// --- Registration ------------------------------------------------------------------

int32_t SharedRegisterIn(SharedSessionBlock* shared, Session* session)
{
    if (!Mapped(shared))
        return 0;
    // The structure remembers one session and its number. A further session registered on the same
    // block replaces both, and SharedEntryByWindow then answers for the newer one.
    shared->session = session;
    shared->ownNumber = 0;
    if (session != nullptr) {
        // The session is tied to the block before a slot is sought. If the table is full it keeps
        // the number 0 but can still use the recent files and the retrieve ring.
        SessSetSharedBlock(session, shared);
        SessSetNumber(session, 0);
    }
    SharedBlockTail* tail = shared->tail;
    // Dead entries go before the count is read, so a slot held by a killed session can be used
    // again instead of making the table look full.
    SharedFreeDeadEntries(shared);
    int32_t n = Count(shared);
    if (n >= SHARED_SESSION_SLOTS) {
        char text[80];
        snprintf(text, sizeof text, "Can not register any more RYX sessions, max = %d", SHARED_SESSION_SLOTS);
        Box(nullptr, text);
        return 0;
    }
    // Raising INT32_MAX by one would overflow, and a negative number would not be found by
    // SharedIndexBySession. In both cases the numbering starts again at 1.
    if (tail->lastNumber < 0 || tail->lastNumber == INT32_MAX)
        tail->lastNumber = 0;
    // Numbers go on from the last one given out rather than filling holes: when session 2 of 3
    // ends, the next one is number 4.
    int32_t number = ++tail->lastNumber;

    // The table has no gaps, so the entry at the current count is the first free one.
    SharedSessionEntry& e = shared->head->sessions[n];
    EntryClear(e);
    e.ownerProcess = GetCurrentProcessId();
    e.number = number;
    // The count is raised once the entry has its owner and number. The window is still 0 at this
    // point and is filled in later by SharedSetSessionWindow; until then broadcasts pass this
    // session over.
    tail->sessionCount = n + 1;
    if (tail->sessionCount > tail->largestCount)
        tail->largestCount = tail->sessionCount;

    shared->ownNumber = number;
    if (session != nullptr)
        SessSetNumber(session, number);
    return number;
}

int32_t SharedRegisterSession(Session* session)
{
    if (g_processBlock != nullptr && !Mapped(g_processBlock)) {
        // The last session of this process left the block; a new one
        // starts on a fresh mapping.
        SharedBlockRelease(g_processBlock);
    }
    if (g_processBlock == nullptr)
        g_processBlock = SharedBlockOpen(SharedProgramOf(session), nullptr, nullptr);
    if (g_processBlock == nullptr)
        return 0;
    return SharedRegisterIn(g_processBlock, session);
}

SharedSessionBlock* SharedBlock()
{
    return g_processBlock;
}

void SharedUnregisterSession(SharedSessionBlock* shared, HWND window)
{
    // Hands the front to a neighbour while the entry still exists, because the swap needs the
    // caller's own index. The first session passes to the next one and any other to the one before
    // it: of three, closing index 0 brings up 1, and closing 2 also brings up 1.
    int32_t i = SharedIndexByWindow(shared, window);
    if (i < 0)
        return;
    if (Count(shared) > 1) {
        if (i == 0)
            SessSwap(shared, window);
        else
            SessSwapBack(shared, window);
    }
    // Bringing another session to the front may have run its messages; the
    // entry is looked up again before it goes.
    i = SharedIndexByWindow(shared, window);
    if (i >= 0)
        RemoveEntry(shared, i);
}

void SharedUnregisterNumber(SharedSessionBlock* shared, int32_t number)
{
    // Removes by number, which also works for a session that never got a window. No other session
    // is brought to the front.
    int32_t i = SharedIndexBySession(shared, number);
    if (i >= 0)
        RemoveEntry(shared, i);
}

// --- The session table --------------------------------------------------------------

void SharedSetLatestSession(SharedSessionBlock* shared, const Session* session)
{
    // The word is kept in entry 0 but belongs to the table as a whole, not to the session in that
    // slot. EntryClear and SharedCompact both take care to preserve it.
    if (Mapped(shared) && session != nullptr)
        shared->head->sessions[0].latestSession = static_cast<uint32_t>(SessNumber(session));
}

int32_t SharedLatestSession(const SharedSessionBlock* shared)
{
    return Mapped(shared) ? static_cast<int32_t>(shared->head->sessions[0].latestSession) : 0;
}

void SharedSetSessionWindow(SharedSessionBlock* shared, HWND window, int32_t number)
{
    // The entry is found by number because its window word is what is being set. An unknown number
    // changes nothing.
    int32_t i = SharedIndexBySession(shared, number);
    if (i >= 0)
        shared->head->sessions[i].window = SharedWindowWord(window);
}

int32_t SharedIndexByWindow(const SharedSessionBlock* shared, HWND window)
{
    uint32_t word = SharedWindowWord(window);
    if (!Mapped(shared) || word == 0)
        return -1;
    for (int32_t i = 0; i < SHARED_SESSION_SLOTS; i++) {
        uint32_t w = shared->head->sessions[i].window;
        if (w == 0)
            return -1;
        if (w == word)
            return i;
    }
    return -1;
}

int32_t SharedIndexBySession(const SharedSessionBlock* shared, int32_t number)
{
    // Free entries hold the number 0, which no session has.
    if (!Mapped(shared) || number <= 0)
        return -1;
    for (int32_t i = 0; i < SHARED_SESSION_SLOTS; i++) {
        if (shared->head->sessions[i].number == number)
            return i;
    }
    return -1;
}

// Returns a session only when the window belongs to the one this structure remembers. The pointer
// comes from the process's own structure, not from the shared table, since an address of one
// process means nothing in another. Both number and process must match, so windows of other
// processes give null.
Session* SharedEntryByWindow(const SharedSessionBlock* shared, HWND window)
{
    if (!Mapped(shared) || shared->ownNumber == 0)
        return nullptr;
    const SharedSessionEntry* e = EntryByWindowWord(const_cast<SharedSessionBlock*>(shared), SharedWindowWord(window));
    if (e == nullptr || e->number != shared->ownNumber || e->ownerProcess != GetCurrentProcessId())
        return nullptr;
    return shared->session;
}

HWND SharedSessionWindow(const SharedSessionBlock* shared, int32_t index)
{
    // Null can mean an index outside the table or a session that has no window yet, so callers
    // test the result before they send anything.
    if (index < 0 || index >= Count(shared))
        return nullptr;
    return SharedWindowFromWord(shared->head->sessions[index].window);
}

int32_t SharedSessionNumberAt(const SharedSessionBlock* shared, int32_t index)
{
    if (index < 0 || index >= Count(shared))
        return 0;
    return shared->head->sessions[index].number;
}

const char* SharedSessionCaption(const SharedSessionBlock* shared, int32_t index)
{
    if (index < 0 || index >= Count(shared))
        return g_emptyText;
    return FieldText(shared->head->sessions[index].caption, SHARED_CAPTION_SIZE);
}

int32_t SharedSessionMinimized(const SharedSessionBlock* shared, int32_t index)
{
    return index >= 0 && index < Count(shared) ? shared->head->sessions[index].minimized : 0;
}

int32_t SharedSessionMaximized(const SharedSessionBlock* shared, int32_t index)
{
    return index >= 0 && index < Count(shared) ? shared->head->sessions[index].maximized : 0;
}

int32_t SharedSessionCount(const SharedSessionBlock* shared)
{
    return Count(shared);
}

int32_t SharedLastNumber(const SharedSessionBlock* shared)
{
    return Mapped(shared) ? shared->tail->lastNumber : 0;
}

int32_t SharedLargestCount(const SharedSessionBlock* shared)
{
    return Mapped(shared) ? shared->tail->largestCount : 0;
}

// Moves the used entries to the front in their order, which swapping and the Window menu follow.
// With entries 1 and 3 in use, 1 goes to 0 and 3 goes to 1. The stored count is not touched; the
// callers in this code set it before they come here.
void SharedCompact(SharedSessionBlock* shared)
{
    if (!Mapped(shared))
        return;
    SharedSessionEntry* sessions = shared->head->sessions;
    // Moving an entry into slot 0 overwrites the whole slot, including the latest-session word. It
    // is saved here and put back at the end.
    uint32_t latest = sessions[0].latestSession;
    int32_t to = 0;
    for (int32_t from = 0; from < SHARED_SESSION_SLOTS; from++) {
        if (!EntryUsed(sessions[from]))
            continue;
        // An entry already in its place is left alone; copying it onto itself and then clearing
        // the source would erase it.
        if (from != to) {
            sessions[to] = sessions[from];
            memset(&sessions[from], 0, sizeof sessions[from]);
        }
        to++;
    }
    sessions[0].latestSession = latest;
}

void SharedSetCaption(SharedSessionBlock* shared, HWND window, const char* text)
{
    // A window that is not in the table is ignored, so this may be called before the session has
    // its window entered.
    SharedSessionEntry* e = EntryByWindowWord(shared, SharedWindowWord(window));
    if (e != nullptr)
        TextCopyBounded(e->caption, sizeof e->caption, text);
}

void SharedSetSizeType(SharedSessionBlock* shared, HWND window, int32_t minimized)
{
    SharedSessionEntry* e = EntryByWindowWord(shared, SharedWindowWord(window));
    // Kept in the shared table so that SharedActivateSession can tell whether a window needs
    // restoring, also when it belongs to another process.
    if (e != nullptr)
        e->minimized = minimized != 0;
}

void SharedSetSizeValue(SharedSessionBlock* shared, HWND window, int32_t maximized)
{
    SharedSessionEntry* e = EntryByWindowWord(shared, SharedWindowWord(window));
    if (e != nullptr)
        e->maximized = maximized != 0;
}

// --- Texts ---------------------------------------------------------------------------

#define RYX_SHARED_TEXT(Name, field)                                         \
    const char* Name(const SharedSessionBlock* shared)                       \
    {                                                                        \
        if (!Mapped(shared))                                                 \
            return g_emptyText;                                              \
        return FieldText(shared->tail->field, sizeof shared->tail->field);   \
    }
// Each of these lines expands to a complete getter. The field must be a char array in the tail,
// because sizeof tells FieldText where its last byte is; a pointer would give the wrong size.
RYX_SHARED_TEXT(SharedOsName, osName)
RYX_SHARED_TEXT(SharedOsVersion, osVersion)
RYX_SHARED_TEXT(SharedBuildNumber, osBuild)
RYX_SHARED_TEXT(SharedCsdVersion, osCsd)
RYX_SHARED_TEXT(SharedVersionText, versionText)
RYX_SHARED_TEXT(SharedBuildText, buildText)
RYX_SHARED_TEXT(SharedInstallDir, installDir)
RYX_SHARED_TEXT(SharedFindString, findString)
#undef RYX_SHARED_TEXT

void SharedSetFindString(SharedSessionBlock* shared, const char* text)
{
    if (!Mapped(shared))
        return;
    TextCopyBounded(shared->tail->findString, sizeof shared->tail->findString, text);
}

// --- Window position ---------------------------------------------------------------------

#define RYX_SHARED_POS(Name, field)                                             \
    int32_t Shared##Name(const SharedSessionBlock* shared)                      \
    {                                                                           \
        return Mapped(shared) ? shared->tail->field : 0;                        \
    }                                                                           \
    void SharedSet##Name(SharedSessionBlock* shared, int32_t v)                 \
    {                                                                           \
        if (Mapped(shared))                                                     \
            shared->tail->field = v;                                            \
    }
// Each line expands to a getter and a setter, here SharedPosX and SharedSetPosX. Without a view
// the getters give 0 and the setters do nothing, so PosValid then reads as not set.
RYX_SHARED_POS(PosX, posX)
RYX_SHARED_POS(PosY, posY)
RYX_SHARED_POS(PosCx, posCx)
RYX_SHARED_POS(PosCy, posCy)
RYX_SHARED_POS(PosMaximized, posMaximized)
RYX_SHARED_POS(PosValid, posValid)
#undef RYX_SHARED_POS

// --- Swapping and the Window menu -------------------------------------------------------

namespace {

// The index of the caller's own entry for a swap, or -1 when nothing is to
// happen (fewer than two sessions, not the caller's window, cooperation off).
int32_t SwapStart(SharedSessionBlock* shared, HWND window)
{
    if (Count(shared) < 2)
        return -1;
    // Cooperation is a setting of the session itself, so the session must be found first. A window
    // that is not this process's own ends the swap here without a message.
    Session* own = SharedEntryByWindow(shared, window);
    if (own == nullptr || !SessCooperation(own))
        return -1;
    int32_t i = SharedIndexByWindow(shared, window);
    if (i < 0)
        Box(window, "Unable to get window index for session swap.");
    return i;
}

} // namespace

void SessSwap(SharedSessionBlock* shared, HWND window)
{
    int32_t i = SwapStart(shared, window);
    if (i < 0)
        return;
    // After the last session comes the first: with three sessions, index 2 goes on to 0.
    SharedActivateSession(shared, i + 1 < Count(shared) ? i + 1 : 0);
}

void SessSwapBack(SharedSessionBlock* shared, HWND window)
{
    int32_t i = SwapStart(shared, window);
    if (i < 0)
        return;
    // Before the first session comes the last: with three sessions, index 0 goes to 2.
    SharedActivateSession(shared, i > 0 ? i - 1 : Count(shared) - 1);
}

void SharedActivateSession(SharedSessionBlock* shared, int32_t index)
{
    if (index < 0 || index >= Count(shared)) {
        Box(nullptr, "Session swap index out of range.");
        return;
    }
    // The window is kept in a local because activating it may run messages that move entries,
    // after which the index could stand for another session.
    HWND w = SharedSessionWindow(shared, index);
    if (w == nullptr)
        return;
    g_ops->activate(w, shared->head->sessions[index].minimized);
    // The menu rebuilt is that of the window just brought up, not the caller's.
    WindowMenuBuild(shared, w);
}

void WindowMenuBuild(SharedSessionBlock* shared, HWND window)
{
    if (!Mapped(shared) || shared->session == nullptr || !SessCooperation(shared->session))
        return;
    if (!IsWindow(window))
        return;
    HMENU bar = GetMenu(window);
    // The Window menu is found by its position, the sixth on the bar counted from 0. Adding or
    // removing a menu before it means changing this number.
    HMENU windowMenu = bar != nullptr ? GetSubMenu(bar, 5) : nullptr;
    if (windowMenu != nullptr)
        WindowMenuFill(shared, windowMenu, window);
}

void WindowMenuFill(SharedSessionBlock* shared, HMENU windowMenu, HWND ownWindow)
{
    if (!Mapped(shared) || windowMenu == nullptr)
        return;
    // Dead sessions are cleared first so that the menu does not offer a window that is gone.
    SharedFreeDeadEntries(shared);
    DeleteItems(windowMenu, IDM_SESSION_FIRST, IDM_SESSION_LAST);
    uint32_t own = SharedWindowWord(ownWindow);
    for (int32_t i = 0; i < Count(shared); i++) {
        const char* caption = SharedSessionCaption(shared, i);
        if (caption[0] == '\0')
            break;
        // The separator is asked for only once a first item is certain, so a menu without sessions
        // does not gain a line.
        if (i == 0)
            EnsureSeparator(windowMenu);
        // In the worst case each character is an '&' and is doubled, so twice the caption size
        // holds the text and its NUL.
        char text[2 * SHARED_CAPTION_SIZE];
        DoubleAmpersands(caption, text, sizeof text);
        // The caller's own session is greyed, as switching to it would do nothing. A null window
        // gives the word 0, and then no item is greyed.
        bool isOwn = own != 0 && shared->head->sessions[i].window == own;
        // The id carries the table index at the time of the build. When entries move, an older
        // menu stands for the wrong sessions until it is built again.
        AppendMenuA(windowMenu, MF_STRING | (isOwn ? MF_GRAYED : MF_ENABLED), static_cast<UINT_PTR>(IDM_SESSION_FIRST + i),
                    text);
    }
}

void SharedBroadcastCaption(SharedSessionBlock* shared)
{
    Broadcast(shared, IDM_REFRESH_CAPTION);
}

void SharedBroadcastWindowMenu(SharedSessionBlock* shared)
{
    Broadcast(shared, IDM_REBUILD_WINDOW_MENU);
}

int32_t SharedPostCloseAll(SharedSessionBlock* shared)
{
    // The messages are posted rather than sent, so the windows handle them later and do not
    // shorten the table during this loop. The result counts the messages queued, not the windows
    // closed.
    int32_t posted = 0;
    for (int32_t i = 0; i < Count(shared); i++) {
        HWND w = SharedSessionWindow(shared, i);
        if (w != nullptr && g_ops->post(w, WM_CLOSE, 0, 0))
            posted++;
    }
    return posted;
}

// --- Recent files ----------------------------------------------------------------------------

int32_t SharedRecentCapacity(const SharedSessionBlock* shared)
{
    // Unlike RecentSlots, this answers from the program's values even when no view is attached.
    return shared != nullptr && shared->program != nullptr ? shared->program->recentSlots : SharedRecentCapacity();
}

const char* SharedRecentGet(const SharedSessionBlock* shared, int32_t i)
{
    if (i < 0 || i >= RecentSlots(shared))
        return g_emptyText;
    return FieldText(shared->recent[i].path, SHARED_RECENT_PATH_SIZE);
}

int32_t SharedRecentIsOpen(const SharedSessionBlock* shared, int32_t i)
{
    if (i < 0 || i >= RecentSlots(shared))
        return 0;
    return shared->recent[i].open != 0;
}

bool SharedRecentPut(SharedSessionBlock* shared, const char* path, int32_t i)
{
    if (i < 0 || i >= RecentSlots(shared) || path == nullptr || strnlen(path, SHARED_RECENT_PATH_SIZE) >= SHARED_RECENT_PATH_SIZE)
        return false;
    // Writes straight into one slot: other entries are not moved or compared, and the slot's open
    // mark stays as it was.
    TextCopyBounded(shared->recent[i].path, SHARED_RECENT_PATH_SIZE, path);
    return true;
}

bool SharedRecentAdd(SharedSessionBlock* shared, const char* path)
{
    // Keeps the list newest first and without gaps. The path is moved or added to the front and
    // its open mark starts cleared; when the list is full, the last entry drops out.
    int32_t slots = RecentSlots(shared);
    // A path cut to the field would name another file, so it is not listed.
    if (slots == 0 || path == nullptr || path[0] == '\0' ||
        strnlen(path, SHARED_RECENT_PATH_SIZE) >= SHARED_RECENT_PATH_SIZE)
        return false;
    SharedRecentEntry* r = shared->recent;
    int32_t found = -1;
    for (int32_t i = 0; i < slots; i++) {
        const char* p = FieldText(r[i].path, SHARED_RECENT_PATH_SIZE);
        if (p[0] == '\0')
            break;
        // The comparison is exact, so the same file written in different case takes two entries.
        if (strcmp(p, path) == 0) {
            found = i;
            break;
        }
    }
    // Already in front: nothing has to move, but the open mark is cleared just as it is for a path
    // that is moved there.
    if (found == 0) {
        r[0].open = 0;
        return true;
    }
    if (found > 0) {
        // Closes the gap of the old entry before everything shifts down. With A B C D and C added
        // again, this gives A B D and an empty slot, and the next move leaves the front free for
        // C: C A B D. Without it C would be listed twice.
        memmove(&r[found], &r[found + 1], (slots - 1 - found) * sizeof(SharedRecentEntry));
        memset(&r[slots - 1], 0, sizeof(SharedRecentEntry));
    }
    // The ranges overlap, so this has to be memmove; memcpy could overwrite entries before they
    // are copied.
    memmove(&r[1], &r[0], (slots - 1) * sizeof(SharedRecentEntry));
    memset(&r[0], 0, sizeof(SharedRecentEntry));
    TextCopyBounded(r[0].path, SHARED_RECENT_PATH_SIZE, path);
    return true;
}

void SharedRecentSetOpen(SharedSessionBlock* shared, const char* path, int32_t flag)
{
    if (path == nullptr || path[0] == '\0')
        return;
    for (int32_t i = 0; i < RecentSlots(shared); i++) {
        if (strcmp(FieldText(shared->recent[i].path, SHARED_RECENT_PATH_SIZE), path) == 0) {
            shared->recent[i].open = flag != 0;
            return;
        }
    }
}

void RecentMenuBuild(SharedSessionBlock* shared, HMENU menuBar)
{
    // The File menu is found by its position, the first on the bar.
    HMENU fileMenu = menuBar != nullptr ? GetSubMenu(menuBar, 0) : nullptr;
    if (fileMenu != nullptr)
        RecentMenuFill(shared, fileMenu);
}

void RecentMenuFill(SharedSessionBlock* shared, HMENU fileMenu)
{
    if (!Mapped(shared) || fileMenu == nullptr)
        return;
    DeleteItems(fileMenu, IDM_RECENT_FIRST, IDM_RECENT_LAST);
    int32_t shown = RecentSlots(shared) < SHARED_RECENT_MENU_ITEMS ? RecentSlots(shared) : SHARED_RECENT_MENU_ITEMS;
    for (int32_t i = 0; i < shown; i++) {
        const char* path = SharedRecentGet(shared, i);
        if (path[0] == '\0')
            break;
        if (i == 0)
            EnsureSeparator(fileMenu);
        char doubled[2 * SHARED_RECENT_PATH_SIZE];
        // The path is doubled before the number is put in front, because the '&' in "&1  C:\A.TXT"
        // must stay single to make 1 the access key.
        DoubleAmpersands(path, doubled, sizeof doubled);
        char text[2 * SHARED_RECENT_PATH_SIZE + 8];
        snprintf(text, sizeof text, "&%d  %s", static_cast<int>(i + 1), doubled);
        // A file marked open is shown greyed, so it cannot be picked from this menu while the mark
        // is set.
        UINT grey = shared->recent[i].open ? MF_GRAYED : MF_ENABLED;
        AppendMenuA(fileMenu, MF_STRING | grey, static_cast<UINT_PTR>(IDM_RECENT_FIRST + i), text);
    }
}

// --- Retrieve ring ------------------------------------------------------------------------------

void SharedRetrieveAdd(SharedSessionBlock* shared, const char* text)
{
    // Stores a command as the newest text and keeps it in the ring once. The slots up to the
    // newest one run from older to newer, with any texts after it being older still, and the two
    // fetch functions walk that order from the cursor.
    if (!Mapped(shared))
        return;
    SharedBlockTail* t = shared->tail;
    int32_t newest = RingIndex(t->retrieveNewest);
    // Every add starts a fresh walk: the next fetch either way begins at the
    // newest text, whatever the previous walk did.
    t->retrieveDirection = RETRIEVE_NONE;
    char copy[SHARED_RETRIEVE_TEXT_SIZE];
    TextCopyBounded(copy, sizeof copy, text); // a longer command is kept cut
    // The text is compared after cutting, since the ring holds cut texts too. An empty text or a
    // repeat of the newest one stores nothing and just puts the cursor back on the newest.
    if (copy[0] == '\0' || strcmp(RingText(t, newest), copy) == 0) {
        t->retrieveNewest = newest;
        t->retrieveCursor = newest;
        return;
    }
    int32_t duplicate = -1;
    for (int32_t i = 0; i < SHARED_RETRIEVE_SLOTS; i++) {
        if (strcmp(RingText(t, i), copy) == 0) {
            duplicate = i;
            break;
        }
    }
    // Slot 0 is empty only while the ring holds nothing, and the first text goes there. Otherwise
    // the next slot is taken, wrapping to 0 after the last, where a full ring loses its oldest
    // text.
    if (RingEmptyAt(t, 0))
        newest = 0;
    else
        newest = (newest + 1) % SHARED_RETRIEVE_SLOTS;
    TextCopyBounded(t->retrieve[newest], SHARED_RETRIEVE_TEXT_SIZE, copy);
    // If the duplicate sat in the slot just written, it has been overwritten and no gap needs
    // closing.
    if (duplicate >= 0 && duplicate != newest) {
        // With A B C in slots 0 to 2 and A added again, slot 3 receives A and the duplicate is 0.
        // The later slots move down one, giving B C A, and the newest index goes from 3 to 2. A
        // duplicate beyond the newest slot moves only texts behind it, so the index stays.
        char* at = reinterpret_cast<char*>(t->retrieve) + duplicate * SHARED_RETRIEVE_TEXT_SIZE;
        memmove(at, at + SHARED_RETRIEVE_TEXT_SIZE, (SHARED_RETRIEVE_SLOTS - 1 - duplicate) * SHARED_RETRIEVE_TEXT_SIZE);
        memset(t->retrieve[SHARED_RETRIEVE_SLOTS - 1], 0, SHARED_RETRIEVE_TEXT_SIZE);
        if (duplicate < newest)
            newest--;
    }
    t->retrieveNewest = newest;
    t->retrieveCursor = newest;
}

// Returns the text at the cursor and leaves the cursor one slot below it, ready for the next step.
// With A B C stored, repeated calls give C, B, A and then C again, as empty slots at the end are
// passed over.
const char* SharedRetrieveBack(SharedSessionBlock* shared)
{
    if (!Mapped(shared))
        return g_emptyText;
    SharedBlockTail* t = shared->tail;
    int32_t c = RingIndex(t->retrieveCursor);
    // SharedRetrieveForward leaves the cursor on the text it returned. One step down is needed
    // first, or the user would see the same text again.
    if (t->retrieveDirection == RETRIEVE_NEWER)
        c = c > 0 ? c - 1 : SHARED_RETRIEVE_SLOTS - 1;
    t->retrieveDirection = RETRIEVE_OLDER;
    // The loop stops at slot 0 even if that is empty, so an empty ring ends here and returns an
    // empty text.
    while (c > 0 && RingEmptyAt(t, c))
        c--;
    const char* result = RingText(t, c);
    t->retrieveCursor = c > 0 ? c - 1 : SHARED_RETRIEVE_SLOTS - 1;
    return result;
}

const char* SharedRetrieveForward(SharedSessionBlock* shared)
{
    if (!Mapped(shared))
        return g_emptyText;
    SharedBlockTail* t = shared->tail;
    int32_t c = RingIndex(t->retrieveCursor);
    int32_t direction = t->retrieveDirection;
    // After a step back the cursor lies one below the text last shown, so this first step only
    // returns to that text. With A B C and B shown last, the cursor is at 0 and goes to 1 here;
    // the step after it reaches 2, and C is returned.
    if (direction == RETRIEVE_OLDER) {
        if (!RingEmptyAt(t, c))
            c++;
        if (c == SHARED_RETRIEVE_SLOTS || RingEmptyAt(t, c))
            c = 0;
    }
    // Moves on from the text last shown to the next newer one. With no walk begun neither step is
    // taken, and the call returns the newest text, where SharedRetrieveAdd left the cursor.
    if (direction == RETRIEVE_OLDER || direction == RETRIEVE_NEWER) {
        if (!RingEmptyAt(t, c))
            c++;
        if (c == SHARED_RETRIEVE_SLOTS)
            c = 0;
    }
    t->retrieveDirection = RETRIEVE_NEWER;
    // Empty slots lie at the end of the array, so running off it leads back to slot 0. In an empty
    // ring this too ends at 0 and gives an empty text.
    while (c < SHARED_RETRIEVE_SLOTS && RingEmptyAt(t, c))
        c++;
    if (c == SHARED_RETRIEVE_SLOTS)
        c = 0;
    t->retrieveCursor = c;
    return RingText(t, c);
}

const char* SharedRetrieveSlot(const SharedSessionBlock* shared, int32_t i)
{
    if (!Mapped(shared) || i < 0 || i >= SHARED_RETRIEVE_SLOTS)
        return g_emptyText;
    return RingText(shared->tail, i);
}

// The array must have room for SHARED_RETRIEVE_SLOTS pointers. They lead into the ring itself, so
// a later add can change the texts behind them.
int32_t SharedRetrieveOldestFirst(const SharedSessionBlock* shared, const char* out[SHARED_RETRIEVE_SLOTS])
{
    if (!Mapped(shared) || out == nullptr)
        return 0;
    int32_t newest = RingIndex(shared->tail->retrieveNewest);
    int32_t n = 0;
    // Starts just after the newest slot, where the oldest text of a full ring lies, and ends on
    // the newest. With the newest at 2, it visits 3 up to the last slot and then 0, 1 and 2,
    // leaving out empty ones.
    for (int32_t step = 1; step <= SHARED_RETRIEVE_SLOTS; step++) {
        const char* text = RingText(shared->tail, (newest + step) % SHARED_RETRIEVE_SLOTS);
        if (text[0] != '\0')
            out[n++] = text;
    }
    return n;
}

// A session without a block needs no check of its own, as SharedRetrieveAdd ignores a null or
// unmapped one.
void PcmdHistoryAdd(Session* session, const char* text)
{
    if (session != nullptr)
        SharedRetrieveAdd(static_cast<SharedSessionBlock*>(SessSharedBlock(session)), text);
}

const char* PcmdHistoryPrev(Session* session)
{
    return session != nullptr ? SharedRetrieveBack(static_cast<SharedSessionBlock*>(SessSharedBlock(session)))
                              : g_emptyText;
}

const char* PcmdHistoryNext(Session* session)
{
    return session != nullptr ? SharedRetrieveForward(static_cast<SharedSessionBlock*>(SessSharedBlock(session)))
                              : g_emptyText;
}

// Only the pointer is kept, so the table must exist as long as it is in use. Null brings back the
// system's own functions.
void SharedSetWindowOps(const SharedWindowOps* ops)
{
    g_ops = ops != nullptr ? ops : &SYSTEM_OPS;
}
