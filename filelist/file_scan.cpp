// FILESCAN: one pass over the file's bytes in blocks of 1024.
#include "filelist/file_scan.h"

#include <string>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"

namespace {

// Reads a file from start to end, sorts its bytes into counts and publishes them as session
// variables. FileScanRun feeds one block after another to a FileScanCounter, which holds the state
// that must outlive a block, and SetResultVars then walks kResultVars to turn the finished counts
// into text. A file that cannot be opened leaves the variables as they were.
constexpr int64_t kBlock = 1024;

struct ResultVar {
    const char* suffix;
    uint64_t FileScanCounts::*field; // null: the path
};

constexpr ResultVar kResultVars[] = {
    {"Filespec", nullptr},
    {"MaxRecLen", &FileScanCounts::maxRecLen},
    {"Records", &FileScanCounts::records},
    {"Bytes", &FileScanCounts::bytes},
    {"TAB", &FileScanCounts::tabs},
    {"FF", &FileScanCounts::formFeeds},
    {"LF", &FileScanCounts::lineFeeds},
    {"CRLF", &FileScanCounts::crlf},
    {"NonData", &FileScanCounts::nonData},
    {"XZero", &FileScanCounts::zeros},
    {"EOF", &FileScanCounts::eofBytes},
};

void SetResultVars(Session* session, const char* path, const FileScanCounts& counts)
{
    // ryx3270's panel reads its own stem.
    const std::string stem = SessIs3270(session) ? "FsResult." : "FileScan.";
    for (const ResultVar& row : kResultVars) {
        std::string name = stem + row.suffix;
        if (row.field == nullptr) {
            VarSetValue(session, name.c_str(), path);
            continue;
        }
        char text[DIRLIST_SIZE_TEXT_MAX + 1];
        NumFormatThousands(text, sizeof text, counts.*row.field);
        VarSetValue(session, name.c_str(), text);
    }
}

} // namespace

// A CR is only remembered; the next byte decides. CR LF adds one to crlf, a bare LF one to
// lineFeeds, and both end a record.
void FileScanCounter::Add(const unsigned char* bytes, int64_t count)
{
    for (int64_t i = 0; i < count; i++) {
        unsigned char b = bytes[i];
        counts_.bytes++;
        switch (b) {
        case 0x09: counts_.tabs++; pendingCr_ = false; break;
        case 0x0A:
            (pendingCr_ ? counts_.crlf : counts_.lineFeeds)++;
            counts_.records++;
            length_ = 0;
            pendingCr_ = false;
            break;
        case 0x0C: counts_.formFeeds++; pendingCr_ = false; break;
        case 0x0D: length_++; pendingCr_ = true; break;
        case 0x1A: counts_.eofBytes++; pendingCr_ = false; break;
        default:
            length_++;
            pendingCr_ = false;
            if (b == 0x00)
                counts_.zeros++;
            else if (b < 0x20)
                counts_.nonData++;
            break;
        }
        // Compared after each byte, so a last record without LF still counts for the maximum,
        // though not in records.
        if (length_ > counts_.maxRecLen)
            counts_.maxRecLen = length_;
    }
}

int FileScanRun(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return -1;
    PlatFile* file = PlatFileOpen(path, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    if (file == nullptr) {
        MsgOutFmt(session, 1, 2, "Could not open file '%s' for scan.", path);
        return -1;
    }
    FileScanCounter counter;
    unsigned char block[kBlock];
    int result = 0;
    for (;;) {
        int64_t n = PlatFileRead(file, block, kBlock);
        if (n < 0) {
            result = -1;
            MsgOutFmt(session, 1, 2, "Read error on file %s", path);
            break;
        }
        counter.Add(block, n);
        // A short block marks the end. A file of exactly 2048 bytes needs a third read, which
        // returns 0 and adds nothing.
        if (n < kBlock)
            break;
    }
    PlatFileClose(file);
    // After a read error these are the counts of the blocks read before it.
    SetResultVars(session, path, counter.Counts());
    return result;
}
