// FIND, CHANGE and SEARCH of the file list over every shown file: FIND and
// CHANGE open each file in a hidden quiet task and run the editor's own
// engine on it, SEARCH reads the raw bytes for a plain string in either
// case. The list is then narrowed to the files with hits by a filter level,
// each hit marked in the Action column.
#pragma once

#include <cstdint>
#include <string>

struct Session;

// Each gives the number of files with hits.
int FileListFind(Session* session, const char* operand);
int FileListChange(Session* session, const char* operand);
int FileListSearch(Session* session, const char* operand);

// Occurrences FIND found in the file; 0 when none or no task could be made.
int FileFindAllQuiet(Session* session, const char* path, const char* text);
// Occurrences changed and saved; 0 when none. A file whose load folded,
// truncated or padded records is left alone and reported.
int FileChangeAllQuiet(Session* session, const char* path, const char* text);
// 1 when the file holds the text (either case), else 0; 0 without a file
// list.
int FileSearchText(Session* session, const char* path, const char* text);

// SEARCH keeps the profile of the last file's type for the next file of the
// same type; this lets it go (at the end of every multi-file command).
void FileSearchProfileRelease();

// The plain search over blocks: the string matches where each byte equals
// the byte of its upper-case or its lower-case copy. The last bytes of a
// block are kept, so that a match across two blocks is found.
class BlockSearcher {
public:
    BlockSearcher(std::string upper, std::string lower);
    // True when the string ends within the bytes given so far.
    bool Feed(const unsigned char* bytes, int64_t count);

private:
    std::string upper_;
    std::string lower_;
    std::string window_; // the tail of earlier blocks and the new block
};
