// Windows implementation of the platform layer. Every entry point accepts
// null pointers and null handles and answers them with its failure result;
// such refusals set ERROR_INVALID_PARAMETER so PlatLastErrorText explains them.
#include <windows.h>

#include <share.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/platform.h"

struct PlatFile {
    HANDLE handle;
};

struct PlatDirScan {
    HANDLE handle;
};

struct PlatProcess {
    HANDLE handle;
};

struct PlatLibrary {
    HMODULE module;
};

struct PlatNamedLock {
    HANDLE mutex;
};

namespace {

// ReadFile and WriteFile take 32-bit counts; larger requests go in pieces.
constexpr DWORD kMaxChunk = 1u << 30;

bool Refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

int64_t RefuseCount()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
}

bool PathGiven(const char* path)
{
    return path != nullptr && *path != '\0';
}

// Win32 size parameters are DWORDs; a larger buffer is simply not used in full.
DWORD DwordSize(size_t size)
{
    return size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
}

uint64_t TicksOf(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FileTimeOf(uint64_t ticks)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// Only the attribute bits the platform layer names pass through, so callers
// never see or set bits they do not know about.
constexpr uint32_t kKnownAttributes = PLAT_ATTR_READONLY | PLAT_ATTR_HIDDEN | PLAT_ATTR_SYSTEM | PLAT_ATTR_DIRECTORY |
                                       PLAT_ATTR_ARCHIVE | PLAT_ATTR_REPARSE_POINT;

void CopyBounded(char* dest, size_t destSize, const char* src)
{
    size_t n = strlen(src);
    if (n >= destSize)
        n = destSize - 1;
    memcpy(dest, src, n);
    dest[n] = '\0';
}

void FillEntry(const WIN32_FIND_DATAW& data, PlatDirEntry* entry)
{
    PlatWideToAnsi(data.cFileName, entry->name, sizeof entry->name);
    entry->attributes = data.dwFileAttributes & kKnownAttributes;
    entry->size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry->modified = PlatTimeFromTicks(TicksOf(data.ftLastWriteTime));
}

// Shared tail of the Get*Directory-style calls: n is the length written, or
// the size needed when the buffer was too small, or 0 on failure.
bool FitsResult(DWORD n, char* buf, size_t bufSize)
{
    if (n == 0 || n >= bufSize) {
        buf[0] = '\0';
        if (n != 0)
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    return true;
}

// The fault hooks of the tests: bytes a write may still put before the
// disk counts as full, and changes of names still allowed before the
// process counts as killed (negative: no limit).
int64_t g_diskFullAfter = -1;
int g_stopAfter = -1;
bool g_stopped = false;

bool Stopped()
{
    if (g_stopped)
        SetLastError(ERROR_PROCESS_ABORTED);
    return g_stopped;
}

// A change of names on disk: false once the process counts as killed.
bool ChangeAllowed()
{
    if (Stopped())
        return false;
    if (g_stopAfter < 0)
        return true;
    if (g_stopAfter == 0) {
        g_stopped = true;
        return !Stopped();
    }
    g_stopAfter--;
    return true;
}

// The bytes of a write that still fit on a disk the tests filled.
DWORD WritableOf(DWORD want)
{
    if (g_diskFullAfter < 0)
        return want;
    return g_diskFullAfter < static_cast<int64_t>(want) ? static_cast<DWORD>(g_diskFullAfter) : want;
}

} // namespace

// --- Fault hooks for tests -------------------------------------------------

void PlatFaultDiskFullAfter(int64_t bytes)
{
    g_diskFullAfter = bytes < 0 ? -1 : bytes;
}

void PlatFaultStopAfter(int changes)
{
    g_stopAfter = changes < 0 ? -1 : changes;
    g_stopped = false;
}

// --- Files ----------------------------------------------------------------

FILE* PlatFileOpenShared(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || *path == '\0')
        return nullptr;
    return _fsopen(path, mode, _SH_DENYNO);
}

PlatFile* PlatFileOpen(const char* path, int access, int share, int create)
{
    if (!PathGiven(path) || access < PLAT_ACCESS_READ || access > PLAT_ACCESS_READ_WRITE ||
        (share & ~PLAT_SHARE_READ_WRITE) != 0 || create < PLAT_OPEN_EXISTING || create > PLAT_CREATE_NEW) {
        Refuse();
        return nullptr;
    }
    DWORD desired = 0;
    if (access & PLAT_ACCESS_READ)
        desired |= GENERIC_READ;
    if (access & PLAT_ACCESS_WRITE)
        desired |= GENERIC_WRITE;
    DWORD shareMode = 0;
    if (share & PLAT_SHARE_READ)
        shareMode |= FILE_SHARE_READ;
    if (share & (PLAT_SHARE_READ_WRITE & ~PLAT_SHARE_READ)) // the write bit
        shareMode |= FILE_SHARE_WRITE;
    if ((access & PLAT_ACCESS_WRITE) != 0 && Stopped())
        return nullptr;
    static const DWORD kDisposition[] = {OPEN_EXISTING, CREATE_ALWAYS, OPEN_ALWAYS, CREATE_NEW};
    HANDLE h = CreateFileA(path, desired, shareMode, nullptr, kDisposition[create], FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    auto* file = new (std::nothrow) PlatFile{h};
    if (file == nullptr) {
        CloseHandle(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return file;
}

int64_t PlatFileRead(PlatFile* file, void* buf, int64_t bytes)
{
    if (file == nullptr || bytes < 0 || (buf == nullptr && bytes > 0))
        return RefuseCount();
    auto* p = static_cast<char*>(buf);
    int64_t total = 0;
    while (total < bytes) {
        DWORD want = bytes - total > kMaxChunk ? kMaxChunk : static_cast<DWORD>(bytes - total);
        DWORD got = 0;
        if (!ReadFile(file->handle, p + total, want, &got, nullptr))
            return -1;
        if (got == 0) // end of file
            break;
        total += got;
    }
    return total;
}

int64_t PlatFileWrite(PlatFile* file, const void* buf, int64_t bytes)
{
    if (file == nullptr || bytes < 0 || (buf == nullptr && bytes > 0))
        return RefuseCount();
    if (Stopped())
        return -1;
    auto* p = static_cast<const char*>(buf);
    int64_t total = 0;
    while (total < bytes) {
        DWORD want = bytes - total > kMaxChunk ? kMaxChunk : static_cast<DWORD>(bytes - total);
        DWORD allowed = WritableOf(want);
        DWORD put = 0;
        if (allowed > 0 && !WriteFile(file->handle, p + total, allowed, &put, nullptr))
            return -1;
        if (g_diskFullAfter >= 0)
            g_diskFullAfter -= put;
        if (put == 0) {
            if (allowed < want)
                SetLastError(ERROR_DISK_FULL);
            return -1;
        }
        total += put;
    }
    return total;
}

bool PlatFileSeek(PlatFile* file, int64_t offset)
{
    if (file == nullptr || offset < 0)
        return Refuse();
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(file->handle, to, nullptr, FILE_BEGIN) != 0;
}

int64_t PlatFileSize(PlatFile* file)
{
    if (file == nullptr)
        return RefuseCount();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file->handle, &size))
        return -1;
    return size.QuadPart;
}

void PlatFileClose(PlatFile* file)
{
    if (file == nullptr)
        return;
    CloseHandle(file->handle);
    delete file;
}

bool PlatFileStat(const char* path, PlatFileInfo* info)
{
    if (info != nullptr)
        memset(info, 0, sizeof *info);
    if (!PathGiven(path) || info == nullptr)
        return Refuse();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    info->attributes = data.dwFileAttributes & kKnownAttributes;
    info->size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info->modified = PlatTimeFromTicks(TicksOf(data.ftLastWriteTime));
    return true;
}

bool PlatFileExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool PlatIsDirectory(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PlatSetAttributes(const char* path, uint32_t attributes)
{
    if (!PathGiven(path))
        return Refuse();
    // The directory and reparse-point bits describe the object and cannot be
    // set; Windows wants NORMAL rather than zero for "no attributes".
    DWORD bits = attributes & kKnownAttributes & ~static_cast<DWORD>(PLAT_ATTR_DIRECTORY | PLAT_ATTR_REPARSE_POINT);
    return SetFileAttributesA(path, bits != 0 ? bits : FILE_ATTRIBUTE_NORMAL) != 0;
}

bool PlatSetModified(const char* path, uint64_t ticks)
{
    if (!PathGiven(path))
        return Refuse();
    // Attribute-only access works on read-only files too; backup semantics
    // lets the same call stamp a directory.
    HANDLE h = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FILETIME ft = FileTimeOf(ticks);
    bool ok = SetFileTime(h, nullptr, nullptr, &ft) != 0;
    DWORD error = GetLastError();
    CloseHandle(h);
    SetLastError(error);
    return ok;
}

bool PlatFileFlush(PlatFile* file)
{
    if (file == nullptr)
        return Refuse();
    return !Stopped() && FlushFileBuffers(file->handle) != 0;
}

bool PlatFileDelete(const char* path)
{
    if (!PathGiven(path))
        return Refuse();
    if (!ChangeAllowed())
        return false;
    return DeleteFileA(path) != 0;
}

bool PlatFileCopy(const char* from, const char* to, bool overwrite)
{
    if (!PathGiven(from) || !PathGiven(to))
        return Refuse();
    // A read-only target is never replaced, as Windows itself refuses it
    // (not every system the program runs on does).
    DWORD existing = GetFileAttributesA(to);
    if (overwrite && existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (!ChangeAllowed())
        return false;
    return CopyFileA(from, to, overwrite ? FALSE : TRUE) != 0;
}

bool PlatFileMove(const char* from, const char* to)
{
    if (!PathGiven(from) || !PathGiven(to))
        return Refuse();
    if (!ChangeAllowed())
        return false;
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes it fail;
    // COPY_ALLOWED lets a file move to another volume.
    return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED) != 0;
}

namespace {

// Gives the file "to" the creation time of "from", as the file it stands
// in for; nothing when either cannot be opened.
void KeepCreationTime(const char* from, const char* to)
{
    HANDLE source = CreateFileA(from, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return;
    FILETIME created;
    bool known = GetFileTime(source, &created, nullptr, nullptr) != 0;
    CloseHandle(source);
    if (!known)
        return;
    HANDLE target = CreateFileA(to, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return;
    SetFileTime(target, &created, nullptr, nullptr);
    CloseHandle(target);
}

} // namespace

bool PlatFileReplace(const char* from, const char* to)
{
    if (!PathGiven(from) || !PathGiven(to))
        return Refuse();
    if (!ChangeAllowed())
        return false;
    // The new file has the target's attributes and creation time from its
    // first moment under the name. Read-only stays off: it would refuse the
    // replacement.
    DWORD attributes = GetFileAttributesA(to);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                   FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        SetFileAttributesA(from, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
        KeepCreationTime(to, from);
    }
    // One rename that replaces the target: the name holds the old contents
    // until the new file takes it. ReplaceFile is not used: some systems
    // (Wine among them) do it as a rename of the target aside, its delete
    // and a rename of the new file in, and a process killed between them
    // leaves no file under the name.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PlatFileRenameOver(const char* from, const char* to)
{
    if (!PathGiven(from) || !PathGiven(to))
        return Refuse();
    if (!ChangeAllowed())
        return false;
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PlatFileCanReplace(const char* path)
{
    if (!PathGiven(path))
        return Refuse();
    // A replacement needs delete access; a holder that does not share it
    // refuses this open as it would refuse the replacement.
    HANDLE h = CreateFileA(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

bool PlatFileLink(const char* existing, const char* link)
{
    if (!PathGiven(existing) || !PathGiven(link))
        return Refuse();
    if (!ChangeAllowed())
        return false;
    return CreateHardLinkA(link, existing, nullptr) != 0;
}

bool PlatLastErrorDiskFull()
{
    DWORD error = GetLastError();
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

bool PlatLastErrorSharing()
{
    DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool PlatFinalPath(const char* path, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    if (!PathGiven(path))
        return Refuse();
    snprintf(out, outSize, "%s", path);
    // No access is asked for: the name is all that is wanted, and a file
    // held by another program still answers. BACKUP_SEMANTICS lets a folder
    // open too.
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    char final[MAX_PATH * 4];
    DWORD n = GetFinalPathNameByHandleA(handle, final, sizeof final, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(handle);
    if (n == 0 || n >= sizeof final)
        return false;
    // The answer carries the long-path prefix: \\?\C:\... or \\?\UNC\server\...
    const char* plain = final;
    char unc[MAX_PATH * 4];
    if (strncmp(final, "\\\\?\\UNC\\", 8) == 0) {
        snprintf(unc, sizeof unc, "\\\\%s", final + 8);
        plain = unc;
    } else if (strncmp(final, "\\\\?\\", 4) == 0) {
        plain = final + 4;
    }
    if (strlen(plain) >= outSize)
        return false;
    snprintf(out, outSize, "%s", plain);
    return true;
}

bool PlatMakeDirectory(const char* path)
{
    if (!PathGiven(path))
        return Refuse();
    return CreateDirectoryA(path, nullptr) != 0;
}

bool PlatRemoveDirectory(const char* path)
{
    if (!PathGiven(path))
        return Refuse();
    return RemoveDirectoryA(path) != 0;
}

bool PlatFileTimes(const char* path, uint64_t* created, uint64_t* accessed, uint64_t* written)
{
    if (!PathGiven(path) || created == nullptr || accessed == nullptr || written == nullptr)
        return Refuse();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    *created = TicksOf(data.ftCreationTime);
    *accessed = TicksOf(data.ftLastAccessTime);
    *written = TicksOf(data.ftLastWriteTime);
    return true;
}

const char* PlatLastErrorText()
{
    static char text[512];
    DWORD error = GetLastError();
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    if (n == 0) {
        snprintf(text, sizeof text, "Error %lu", static_cast<unsigned long>(error));
        return text;
    }
    // System messages end in CR/LF, which would break a one-line message.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' '))
        --n;
    text[n] = '\0';
    return text;
}

// --- Directories ----------------------------------------------------------

// Entries are reported exactly as Windows lists them: a pattern such as "*"
// includes "." and ".." (except at a drive root), and callers that do not
// want them skip them by name.
PlatDirScan* PlatDirFirst(const char* pattern, PlatDirEntry* entry)
{
    if (entry != nullptr)
        memset(entry, 0, sizeof *entry);
    if (!PathGiven(pattern) || entry == nullptr) {
        Refuse();
        return nullptr;
    }
    // The wide form, so that a name the code page cannot hold is marked
    // rather than turned into '?' (see PLAT_UNREPRESENTABLE).
    wchar_t widePattern[PLAT_PATH_MAX * 2];
    if (MultiByteToWideChar(CP_ACP, 0, pattern, -1, widePattern, PLAT_PATH_MAX * 2) == 0)
        return nullptr;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(widePattern, &data);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    auto* scan = new (std::nothrow) PlatDirScan{h};
    if (scan == nullptr) {
        FindClose(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    FillEntry(data, entry);
    return scan;
}

bool PlatDirNext(PlatDirScan* scan, PlatDirEntry* entry)
{
    if (scan == nullptr || entry == nullptr)
        return Refuse();
    WIN32_FIND_DATAW data;
    if (!FindNextFileW(scan->handle, &data))
        return false;
    FillEntry(data, entry);
    return true;
}

void PlatDirClose(PlatDirScan* scan)
{
    if (scan == nullptr)
        return;
    FindClose(scan->handle);
    delete scan;
}

bool PlatCurrentDirectory(char* buf, size_t bufSize)
{
    if (buf == nullptr || bufSize == 0)
        return Refuse();
    return FitsResult(GetCurrentDirectoryA(DwordSize(bufSize), buf), buf, bufSize);
}

bool PlatSetCurrentDirectory(const char* path)
{
    if (!PathGiven(path))
        return Refuse();
    return SetCurrentDirectoryA(path) != 0;
}

bool PlatProgramPath(char* buf, size_t bufSize)
{
    if (buf == nullptr || bufSize == 0)
        return Refuse();
    // A truncated result fills the whole buffer, so a full buffer means
    // the path did not fit.
    return FitsResult(GetModuleFileNameA(nullptr, buf, DwordSize(bufSize)), buf, bufSize);
}

bool PlatTempDirectory(char* buf, size_t bufSize)
{
    if (buf == nullptr || bufSize == 0)
        return Refuse();
    DWORD n = GetTempPathA(DwordSize(bufSize), buf);
    if (!FitsResult(n, buf, bufSize))
        return false;
    if (buf[n - 1] == '\\')
        return true;
    if (n + 1 >= bufSize) {
        buf[0] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    buf[n] = '\\';
    buf[n + 1] = '\0';
    return true;
}

// --- Processes ------------------------------------------------------------

PlatProcess* PlatProcessStart(const char* commandLine, const char* directory, bool hidden)
{
    if (!PathGiven(commandLine)) {
        Refuse();
        return nullptr;
    }
    // CreateProcessA may write into the command line, so it gets a copy.
    std::vector<char> line(commandLine, commandLine + strlen(commandLine) + 1);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    DWORD flags = 0;
    if (hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        flags |= CREATE_NO_WINDOW;
    }
    PROCESS_INFORMATION info;
    memset(&info, 0, sizeof info);
    const char* dir = PathGiven(directory) ? directory : nullptr;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, dir, &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    auto* process = new (std::nothrow) PlatProcess{info.hProcess};
    if (process == nullptr) {
        // The program runs on; only our hold on it is lost.
        CloseHandle(info.hProcess);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return process;
}

PlatProcess* PlatProcessStartConsole(const char* commandLine)
{
    if (!PathGiven(commandLine)) {
        Refuse();
        return nullptr;
    }
    std::vector<char> line(commandLine, commandLine + strlen(commandLine) + 1);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info;
    memset(&info, 0, sizeof info);
    const DWORD flags = CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    auto* process = new (std::nothrow) PlatProcess{info.hProcess};
    if (process == nullptr) {
        CloseHandle(info.hProcess);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return process;
}

bool PlatProcessRunning(PlatProcess* process, uint32_t* exitCode)
{
    if (process == nullptr)
        return Refuse();
    // Asking the handle rather than comparing with STILL_ACTIVE alone keeps a
    // program that exits with 259 from looking alive.
    if (WaitForSingleObject(process->handle, 0) == WAIT_TIMEOUT)
        return true;
    DWORD code = 0;
    if (!GetExitCodeProcess(process->handle, &code))
        return false;
    if (exitCode != nullptr)
        *exitCode = code;
    return false;
}

bool PlatProcessWait(PlatProcess* process, int timeoutMs)
{
    if (process == nullptr)
        return Refuse();
    DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    return WaitForSingleObject(process->handle, timeout) == WAIT_OBJECT_0;
}

void PlatProcessClose(PlatProcess* process)
{
    if (process == nullptr)
        return;
    CloseHandle(process->handle);
    delete process;
}

void PlatSleep(int milliseconds)
{
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

// --- Locks between processes ----------------------------------------------

PlatNamedLock* PlatNamedLockTake(const char* name, int timeoutMs)
{
    if (!PathGiven(name)) {
        Refuse();
        return nullptr;
    }
    // A mutex name may hold no backslash after its namespace: a path names
    // its lock with slashes instead.
    char mutexName[MAX_PATH + 16];
    int n = snprintf(mutexName, sizeof mutexName, "Local\\ryx:%s", name);
    if (n < 0 || static_cast<size_t>(n) >= sizeof mutexName) {
        Refuse();
        return nullptr;
    }
    for (char* p = mutexName + 6; *p != '\0'; p++) {
        if (*p == '\\')
            *p = '/';
    }
    HANDLE mutex = CreateMutexA(nullptr, FALSE, mutexName);
    if (mutex == nullptr)
        return nullptr;
    // An owner that died gives the lock up (WAIT_ABANDONED): it is had.
    DWORD waited = WaitForSingleObject(mutex, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        SetLastError(ERROR_TIMEOUT);
        return nullptr;
    }
    auto* lock = new (std::nothrow) PlatNamedLock{mutex};
    if (lock == nullptr) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return lock;
}

void PlatNamedLockGive(PlatNamedLock* lock)
{
    if (lock == nullptr)
        return;
    ReleaseMutex(lock->mutex);
    CloseHandle(lock->mutex);
    delete lock;
}

// --- Dynamic libraries ----------------------------------------------------

PlatLibrary* PlatLibraryLoad(const char* path)
{
    if (!PathGiven(path)) {
        Refuse();
        return nullptr;
    }
    // A missing library must come back as a failure, not as a message box.
    DWORD oldMode = 0;
    bool modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode) != 0;
    HMODULE module = LoadLibraryA(path);
    DWORD error = GetLastError();
    if (modeSet)
        SetThreadErrorMode(oldMode, nullptr);
    if (module == nullptr) {
        SetLastError(error);
        return nullptr;
    }
    auto* library = new (std::nothrow) PlatLibrary{module};
    if (library == nullptr) {
        FreeLibrary(module);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return library;
}

void* PlatLibrarySymbol(PlatLibrary* library, const char* name)
{
    if (library == nullptr || !PathGiven(name)) {
        Refuse();
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(library->module, name));
}

void PlatLibraryFree(PlatLibrary* library)
{
    if (library == nullptr)
        return;
    FreeLibrary(library->module);
    delete library;
}

// --- Environment and time -------------------------------------------------

bool PlatGetEnv(const char* name, char* buf, size_t bufSize)
{
    if (!PathGiven(name) || buf == nullptr || bufSize == 0)
        return Refuse();
    // Zero is both "missing" and "set to nothing"; only the error tells them apart.
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetEnvironmentVariableA(name, buf, DwordSize(bufSize));
    if (n == 0 && GetLastError() == ERROR_SUCCESS) {
        buf[0] = '\0';
        return true;
    }
    return FitsResult(n, buf, bufSize);
}

// A null value removes the variable.
bool PlatSetEnv(const char* name, const char* value)
{
    if (!PathGiven(name))
        return Refuse();
    return SetEnvironmentVariableA(name, value) != 0;
}

// One clock reading serves both the ticks and the calendar fields, so the
// two always describe the same instant.
PlatTime PlatLocalTime()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return PlatTimeFromTicks(TicksOf(now));
}

// The local fields use the time-zone rules in force at that instant (summer
// time included), as a file listing shows them. A tick count Windows cannot
// convert keeps its ticks and leaves the fields zero.
PlatTime PlatTimeFromTicks(uint64_t ticks)
{
    PlatTime t;
    memset(&t, 0, sizeof t);
    t.ticks = ticks;
    FILETIME utc = FileTimeOf(ticks);
    SYSTEMTIME utcFields, local;
    if (!FileTimeToSystemTime(&utc, &utcFields))
        return t;
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utcFields, &local)) {
        FILETIME localTicks;
        if (!FileTimeToLocalFileTime(&utc, &localTicks) || !FileTimeToSystemTime(&localTicks, &local))
            return t;
    }
    t.year = local.wYear;
    t.month = local.wMonth;
    t.day = local.wDay;
    t.hour = local.wHour;
    t.minute = local.wMinute;
    t.second = local.wSecond;
    t.dayOfWeek = local.wDayOfWeek;
    return t;
}

uint64_t PlatTickCountMs()
{
    return GetTickCount64();
}

// --- Pages ----------------------------------------------------------------

void* PlatPagesAlloc(size_t bytes)
{
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void PlatPagesPrefault(void* at, size_t bytes)
{
    // Pages met one by one on first use cost a fault each, and a fault is
    // dear on a virtualised machine; locking a range brings all of its
    // pages in with one call, and they stay when it is unlocked again.
    // Where the working-set quota refuses the lock the pages simply come
    // in on first use.
    if (bytes > 0 && VirtualLock(at, bytes))
        VirtualUnlock(at, bytes);
}

void PlatPagesFree(void* pages)
{
    if (pages != nullptr)
        VirtualFree(pages, 0, MEM_RELEASE);
}

// --- Names the ANSI code page cannot hold ---------------------------------

bool PlatNameUnrepresentable(const char* name)
{
    return name != nullptr && strchr(name, PLAT_UNREPRESENTABLE) != nullptr;
}

void PlatNameShown(const char* name, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    CopyBounded(out, outSize, name != nullptr ? name : "");
    for (char* p = out; *p != '\0'; p++)
        if (*p == PLAT_UNREPRESENTABLE)
            *p = '?';
}

bool PlatWideToAnsi(const wchar_t* text, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    if (text == nullptr)
        return true;
    size_t used = 0;
    // One character at a time (a surrogate pair as one), so that each that
    // the code page lacks is known and marked.
    for (const wchar_t* p = text; *p != L'\0';) {
        if (*p < 0x80) { // plain ASCII is the same in every ANSI code page
            if (used + 2 > outSize) {
                out[used] = '\0';
                return false;
            }
            out[used++] = static_cast<char>(*p++);
            continue;
        }
        int units = (*p >= 0xD800 && *p <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) ? 2 : 1;
        char bytes[8];
        BOOL defaulted = FALSE;
        int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, p, units, bytes, sizeof bytes, nullptr, &defaulted);
        if (n <= 0 || defaulted) {
            bytes[0] = PLAT_UNREPRESENTABLE;
            n = 1;
        }
        if (used + static_cast<size_t>(n) + 1 > outSize) {
            out[used] = '\0';
            return false;
        }
        memcpy(out + used, bytes, static_cast<size_t>(n));
        used += static_cast<size_t>(n);
        p += units;
    }
    out[used] = '\0';
    return true;
}

void PlatCommandArguments(char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    const wchar_t* p = GetCommandLineW();
    if (p == nullptr)
        return;
    // The program's own name: quoted, or up to the first blank.
    if (*p == L'"') {
        p++;
        while (*p != L'\0' && *p != L'"')
            p++;
        if (*p == L'"')
            p++;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            p++;
    }
    while (*p == L' ' || *p == L'\t')
        p++;
    PlatWideToAnsi(p, out, outSize);
}
