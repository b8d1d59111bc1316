// Removing many entries of the file list on top at once (a D block, a
// selection to delete): while a FileListRemovals run is open on it, an
// entry is found by its path through an index instead of a walk of the
// list, and each removal only unlinks its entry and corrects the counts.
// The rows are laid out and drawn once, when the run ends (or earlier,
// when another list comes on top of it). Without a run every removal shows
// at once, as a single one should.
#pragma once

#include <string>

struct Session;
struct FileListRec;
struct DirEntry;

class FileListRemovals {
public:
    explicit FileListRemovals(Session* session);
    ~FileListRemovals();
    FileListRemovals(const FileListRemovals&) = delete;
    FileListRemovals& operator=(const FileListRemovals&) = delete;

private:
    bool joined_ = false;
};

// For the file list's own code. The visible entry of a folder (ending in
// the separator) and name on rec through the open run's index; *used is
// false when no run is open on rec (the caller walks the list itself).
DirEntry* FileListRemovalsFind(FileListRec* rec, const std::string& folder, const char* name, bool* used);
// A removal from rec while a run is open on it: the entry leaves the index
// and, when it was counted (visible), the counts; true when the run took
// it (the caller neither counts again nor draws).
bool FileListRemovalsTake(FileListRec* rec, DirEntry* entry, bool counted);
// The list on top of the session is about to be covered or to leave the
// stack: what the run removed from it so far is shown now.
void FileListRemovalsFlush(Session* session);
// rec is destroyed: the run forgets it.
void FileListRemovalsForget(const FileListRec* rec);
