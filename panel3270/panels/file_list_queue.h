// The queues of pending file-list line commands, one per letter. An item
// keeps its own copy of the entry's full path and kind: a reading of the
// list frees every entry, so a remembered entry is trusted only while the
// list it came from has not been read again, and is looked up by its path
// otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Session;
struct FileListRec;
struct DirEntry;

namespace r3270 {

// The letters with a queue, in this order.
inline constexpr char FLIST_QUEUE_LETTERS[] = "BCDEIMPRSUX";
constexpr int FLIST_QUEUE_COUNT = 11;

struct FileListQueueItem {
    std::string path; // full path of the entry
    std::string name;
    bool isDirectory = false;
    uint64_t size = 0;
    DirEntry* entry = nullptr; // valid while owner and build still match
    FileListRec* owner = nullptr;
    uint32_t build = 0;
};
using FileListQueue = std::vector<FileListQueueItem>;

// The queue of a letter (a letter without a queue gets an empty scratch
// queue).
FileListQueue& FileListQueueOf(char letter);
// Empties every queue; with keepCopies the C and M queues stay (their
// panels still use them).
void FileListQueuesClear(bool keepCopies);
// An item of an entry of the list on top.
FileListQueueItem FileListQueueItemOf(Session* session, FileListRec* rec, DirEntry* entry);
// The entry of an item in the list on top, or null when it is gone.
DirEntry* FileListQueueEntry(Session* session, FileListQueueItem& item);
// The item's entry was removed from the list (deleted, moved away).
void FileListQueueEntryGone(FileListQueueItem& item);

} // namespace r3270
