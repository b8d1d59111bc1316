// Directory lists: the in-memory listing of one or more folders, the data
// behind the file list and the dialogs that list profile files. A DirList
// keeps two lists of DirEntry records, one of directories and one of files,
// filled from the platform's directory scan and ordered by DirListSort.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fixed_text.h"
#include "core/lists.h"

struct Session;
struct MemPool;

constexpr int DIRLIST_FOLDER_MAX = 255;
constexpr int DIRLIST_EXT_MAX = 15;
constexpr int DIRLIST_DEFAULT_MAX_ENTRIES = 10000;
// The largest size text: 20 digits of a 64-bit size with 6 separators.
constexpr int DIRLIST_SIZE_TEXT_MAX = 26;

// Flags of a load.
enum DirListLoadFlags : uint8_t {
    DIRLOAD_DIRS = 1,
    DIRLOAD_FILES = 2,
    DIRLOAD_HIDDEN = 4,
    DIRLOAD_SYSTEM = 8,
};

// The last file-list operation on an entry (the Action column).
enum DirEntryAction : int32_t {
    ACTION_NONE = 0,
    ACTION_BROWSED = 1,
    ACTION_CHANGED = 2,
    ACTION_COPIED = 3,
    ACTION_CREATED = 4,
    ACTION_DELETED = 5,
    ACTION_EDITED = 6,
    ACTION_FOUND = 7,
    ACTION_INFO = 8,
    ACTION_MOVED = 9,
    ACTION_PRINTED = 10,
    ACTION_RENAMED = 11,
    ACTION_SEARCHED = 12,
    ACTION_USERCMD = 13,
};

struct DirEntry {
    ListNode link;
    char* folderPath;     // owned; null unless the load stored paths
    char* name;           // a cell of the name pool that fits it
    char* shortName;      // owned; the name cut to the name column
    char* propertiesText; // a cell of the properties pool
    int32_t action;
    // Sizes are kept in 64 bits: files of 4 GiB and more are counted and
    // shown with their real size.
    uint64_t size;
    int32_t nameLength;
    int32_t extensionLength;
    int32_t folderLength;
    int32_t sizeWidth;
    int32_t propertiesLength;
    int32_t hitCount;
    int32_t filterLevel;
    int32_t year, month, day, hour, minute, second;
    int32_t hidden;
    int32_t selected;
    int32_t archive, readOnly, system, hiddenAttr;
    int32_t isDirectory;
    // A junction or symbolic link: listed, never entered by a recursive load.
    int32_t isLink;
    FixedText<DIRLIST_EXT_MAX> extension;
    FixedText<3> pendingCommand;
};

struct DirList {
    ListHead dirs;
    ListHead files;
    MemPool* entryPool;
    MemPool* propertiesPool;
    MemPool* namePools[4];
    int32_t maxEntries;
    int32_t dirCount;
    int32_t fileCount;
    int32_t total;
    int32_t propertiesCellSize;
    int32_t hasPaths;
    int32_t aborted;
    int32_t selectionPresent;
    FixedText<8> sortField;
    char sortOrder;
    uint8_t loadFlags;
    FixedText<DIRLIST_FOLDER_MAX> folder;
    FixedText<DIRLIST_FOLDER_MAX> mask;
    FixedText<DIRLIST_FOLDER_MAX> scanned[4];
};

// Loads the matching items of a folder into the list (made when null is
// given); null when the folder is malformed (a list made here is freed, a
// list passed in stays as it was).
DirList* DirListLoad(Session* session, DirList* list, const char* folder, const char* mask, uint8_t flags,
                     bool storePaths, bool recurse);
void DirListFree(DirList* list);
// 0, or -1 after a reported error in the sort text.
int DirListSort(Session* session, DirList* list, const char* sortText);
void DirListRemoveEntry(DirList* list, DirEntry* entry);

void DirEntrySetSize(DirEntry* entry, uint64_t size);
void DirEntrySetDate(DirEntry* entry, uint64_t ticks);
// The upper-cased text after the last '.', or "" (none, or longer than 15).
void DirEntryExtension(const char* name, char* out, size_t outSize);
// Four characters: A, R, S, H or '.' each; "...." becomes "ZZZZ".
void DirEntryAttrKey(const DirEntry* entry, char out[5]);
// The key of the ACTION sort.
const char* DirEntryActionKey(const DirEntry* entry);
// Seconds since the year 1 of the entry's date.
int64_t DirEntryTimeKey(const DirEntry* entry);

// Characters of the decimal form with ',' every three digits.
int SizeTextWidth(uint64_t number);
// The decimal form with ',' before every group of three digits.
void NumFormatThousands(char* out, size_t outSize, uint64_t number);

void ListMoveAll(ListHead* target, ListHead* source);
void ListReverse(ListHead* list);

// The directory scan a load makes, in one table so that tests can stand in
// for the file system (links cannot be made on every system the tests run
// on, and a recursive load must be seen to leave them alone).
struct PlatDirEntry;
struct PlatDirScan;
struct DirListScanOps {
    PlatDirScan* (*first)(const char* pattern, PlatDirEntry* entry);
    bool (*next)(PlatDirScan* scan, PlatDirEntry* entry);
    void (*close)(PlatDirScan* scan);
};
// Replaces the scan calls; null restores the platform's.
void DirListSetScanOps(const DirListScanOps* ops);
// True when the folder is there to be listed: a folder of the system, or
// one the scan finds entries in (a stand-in scan knows folders of its own).
bool DirListFolderExists(const char* folder);

// One progress text for the program: "DirList<label>: " and a dot for every
// `every` counted items, shown as the main window caption.
void DirListProgressDot(Session* session, const char* label, int count, int every);
void DirListProgressReset();
// The limit message is shown once per run of the program; tests reset it.
void DirListLimitMessageReset();
