// The platform layer: the operating-system services the core needs, behind
// plain functions. The core includes only this header; platform/win32 holds
// the Windows implementation. Paths are Windows paths in the ANSI code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int PLAT_PATH_MAX = 260;

// File attribute bits, as the file system reports them.
enum PlatAttr : uint32_t {
    PLAT_ATTR_READONLY = 0x01,
    PLAT_ATTR_HIDDEN = 0x02,
    PLAT_ATTR_SYSTEM = 0x04,
    PLAT_ATTR_DIRECTORY = 0x10,
    PLAT_ATTR_ARCHIVE = 0x20,
    // A junction or symbolic link: reported, never set.
    PLAT_ATTR_REPARSE_POINT = 0x400,
};

// A point in time as local calendar fields, plus the raw 100-ns count since
// 1601 (UTC) that compares and stores exactly.
struct PlatTime {
    uint64_t ticks;
    int year, month, day;      // 1-based month and day
    int hour, minute, second;
    int dayOfWeek;             // 0 Sunday
};

struct PlatFileInfo {
    uint32_t attributes;
    uint64_t size;
    PlatTime modified;
};

// --- Files ----------------------------------------------------------------

// Opens a C stream that other processes may read and write at the same time
// (no lock); mode as fopen. Null on failure.
FILE* PlatFileOpenShared(const char* path, const char* mode);

// How a raw file handle shares its file with other openers.
enum PlatShare : int {
    PLAT_SHARE_NONE = 0,       // exclusive: nobody else may open it
    PLAT_SHARE_READ = 1,       // others may read
    PLAT_SHARE_READ_WRITE = 3, // others may read and write
};
enum PlatAccess : int {
    PLAT_ACCESS_READ = 1,
    PLAT_ACCESS_WRITE = 2,
    PLAT_ACCESS_READ_WRITE = 3,
};
enum PlatCreate : int {
    PLAT_OPEN_EXISTING = 0, // fails when missing
    PLAT_CREATE_ALWAYS = 1, // creates or truncates
    PLAT_OPEN_ALWAYS = 2,   // opens or creates
    PLAT_CREATE_NEW = 3,    // creates; fails when the name exists
};

struct PlatFile; // opaque
PlatFile* PlatFileOpen(const char* path, int access, int share, int create);
// Bytes read or written, -1 on failure.
int64_t PlatFileRead(PlatFile* file, void* buf, int64_t bytes);
int64_t PlatFileWrite(PlatFile* file, const void* buf, int64_t bytes);
// Moves to an absolute offset; false on failure.
bool PlatFileSeek(PlatFile* file, int64_t offset);
int64_t PlatFileSize(PlatFile* file);
void PlatFileClose(PlatFile* file);

// Status of a path; false when it does not exist.
bool PlatFileStat(const char* path, PlatFileInfo* info);
bool PlatFileExists(const char* path);
bool PlatIsDirectory(const char* path);
bool PlatSetAttributes(const char* path, uint32_t attributes);
bool PlatSetModified(const char* path, uint64_t ticks);
bool PlatFileDelete(const char* path);
// Copies; fails when the target exists and overwrite is false.
bool PlatFileCopy(const char* from, const char* to, bool overwrite);
// Moves or renames; fails when the target exists.
bool PlatFileMove(const char* from, const char* to);
// Moves from onto to within one folder, replacing an existing target in one
// step (one rename), so that the name holds the old or the new contents at
// every moment; the target's attributes and creation time pass to the new
// file. False (the target untouched) on failure.
bool PlatFileReplace(const char* from, const char* to);
// Renames from onto to in one step, replacing an existing target as it is
// (nothing of the target passes to the file); false on failure.
bool PlatFileRenameOver(const char* from, const char* to);
// True when nothing holds the file so that it could not be replaced (or
// deleted) now.
bool PlatFileCanReplace(const char* path);
// A second name (a hard link) for an existing file; false where the file
// system has none, or the name exists.
bool PlatFileLink(const char* existing, const char* link);
// Writes what the system still holds of a file out to the disk.
bool PlatFileFlush(PlatFile* file);
// True when the last failure of a platform call was a full disk.
bool PlatLastErrorDiskFull();
// True when the last failure was a file that another opener holds in a way
// that excludes the access asked for.
bool PlatLastErrorSharing();
bool PlatMakeDirectory(const char* path);
bool PlatRemoveDirectory(const char* path);
// The path of the file a path finally names, with every symbolic link and
// junction on the way followed; false when the file cannot be opened or the
// path does not fit (out then holds the path as given).
bool PlatFinalPath(const char* path, char* out, size_t outSize);
// Text of the last failure of a platform call, for messages.
const char* PlatLastErrorText();
// Creation, last-access and last-write times of a file or directory as raw
// ticks; false when they cannot be read.
bool PlatFileTimes(const char* path, uint64_t* created, uint64_t* accessed, uint64_t* written);

// --- Fault hooks for tests -------------------------------------------------

// Writes fail as on a full disk once this many more bytes were written (the
// write that crosses the mark puts what fits); negative: normal writes.
void PlatFaultDiskFullAfter(int64_t bytes);
// The process stops dead after this many more changes of names on disk
// (move, replace, delete, copy, link): from then on every such change,
// every write and every open for writing is refused, as nothing of a killed
// program runs on. Negative: normal.
void PlatFaultStopAfter(int changes);

// --- Locks between processes ----------------------------------------------

struct PlatNamedLock; // opaque
// Takes the lock of a name (any text; one lock per name on the machine),
// waiting up to timeoutMs; null when it was not had in time. A process that
// ends gives its locks back.
PlatNamedLock* PlatNamedLockTake(const char* name, int timeoutMs);
void PlatNamedLockGive(PlatNamedLock* lock);

// --- Directories ----------------------------------------------------------

struct PlatDirEntry {
    char name[PLAT_PATH_MAX];
    uint32_t attributes;
    uint64_t size;
    PlatTime modified;
};
struct PlatDirScan; // opaque
// Starts a scan of a pattern such as "C:\\src\\*.c"; null when nothing
// matches or the folder is missing. The first entry is in *entry. Entries
// come as Windows lists them: "*" includes "." and ".." outside a drive root.
PlatDirScan* PlatDirFirst(const char* pattern, PlatDirEntry* entry);
bool PlatDirNext(PlatDirScan* scan, PlatDirEntry* entry);
void PlatDirClose(PlatDirScan* scan);

// --- Names the ANSI code page cannot hold ---------------------------------

// A character of a name (a file on the command line, an entry of a folder)
// that the ANSI code page has no code for stands as this byte, never as the
// '?' Windows would put there, which a wild card would take for itself. No
// Windows file name holds a control character, so the byte names no file.
constexpr char PLAT_UNREPRESENTABLE = '\x01';
// True when a name holds such a character.
bool PlatNameUnrepresentable(const char* name);
// The name with each such character shown as '?', for a message.
void PlatNameShown(const char* name, char* out, size_t outSize);
// Converts a UTF-16 text into the ANSI code page with every character the
// code page cannot hold as PLAT_UNREPRESENTABLE (no best-fit guesses); cut
// to outSize. False when it did not fit.
bool PlatWideToAnsi(const wchar_t* text, char* out, size_t outSize);
// The arguments of the program's command line (after the program's own
// name) in the ANSI code page, marked as above; "" when there are none.
void PlatCommandArguments(char* out, size_t outSize);

// Current directory; false when it does not fit in bufSize.
bool PlatCurrentDirectory(char* buf, size_t bufSize);
bool PlatSetCurrentDirectory(const char* path);
// Full path of the running program.
bool PlatProgramPath(char* buf, size_t bufSize);
// Folder for temporary files, with a trailing backslash.
bool PlatTempDirectory(char* buf, size_t bufSize);

// --- Processes ------------------------------------------------------------

struct PlatProcess; // opaque
// Starts a command line; the directory may be null. Null on failure.
PlatProcess* PlatProcessStart(const char* commandLine, const char* directory, bool hidden);
// Starts a command line in a console of its own, in a new process group,
// with the default error mode, inheriting nothing. Null on failure.
PlatProcess* PlatProcessStartConsole(const char* commandLine);
// True while the process runs (exitCode untouched); otherwise stores its
// exit code. False for a null process.
bool PlatProcessRunning(PlatProcess* process, uint32_t* exitCode);
// Waits up to timeoutMs (negative: for ever); true when it has ended.
bool PlatProcessWait(PlatProcess* process, int timeoutMs);
void PlatProcessClose(PlatProcess* process);
void PlatSleep(int milliseconds);

// --- Dynamic libraries ----------------------------------------------------

struct PlatLibrary; // opaque
PlatLibrary* PlatLibraryLoad(const char* path);
void* PlatLibrarySymbol(PlatLibrary* library, const char* name);
void PlatLibraryFree(PlatLibrary* library);

// --- Pages ----------------------------------------------------------------

// Zeroed, committed pages for a block of at least bytes bytes; null when
// the system refuses. Given back whole with PlatPagesFree.
void* PlatPagesAlloc(size_t bytes);
// Brings the pages of a range of such a block in at once, ahead of their
// first use, where the system allows it (a hint: nothing changes for the
// caller when it does not).
void PlatPagesPrefault(void* at, size_t bytes);
void PlatPagesFree(void* pages);

// --- Environment and time -------------------------------------------------

// Value of an environment variable; false when it is not set or does not fit.
bool PlatGetEnv(const char* name, char* buf, size_t bufSize);
// A null value removes the variable.
bool PlatSetEnv(const char* name, const char* value);
PlatTime PlatLocalTime();
// Converts a raw tick count to local calendar fields.
PlatTime PlatTimeFromTicks(uint64_t ticks);
// Milliseconds since some fixed point, for measuring intervals.
uint64_t PlatTickCountMs();
