// FILESCAN: counts what one file is made of (records, the longest record,
// bytes, line ends, control characters) into variables the FILESCAN dialog
// shows.
#pragma once

#include <cstdint>

struct Session;

struct FileScanCounts {
    uint64_t maxRecLen = 0;
    uint64_t records = 0;
    uint64_t bytes = 0;
    uint64_t tabs = 0;
    uint64_t formFeeds = 0;
    uint64_t lineFeeds = 0;
    uint64_t crlf = 0;
    uint64_t nonData = 0;
    uint64_t zeros = 0;
    uint64_t eofBytes = 0;
};

// Classifies bytes one block after another; the pending CR and the current
// record length carry over from block to block.
class FileScanCounter {
public:
    void Add(const unsigned char* bytes, int64_t count);
    const FileScanCounts& Counts() const { return counts_; }

private:
    FileScanCounts counts_;
    uint64_t length_ = 0;
    bool pendingCr_ = false;
};

// 0, or -1 when the file cannot be opened or a read fails (reported); the
// result variables are set also after a read error.
int FileScanRun(Session* session, const char* path);
