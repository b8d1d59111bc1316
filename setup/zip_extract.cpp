/*
 * Unpacks a zip archive into a folder, taking its central directory as the source of what it
 * holds. ZipExtractAll opens the archive, ReadDirectory turns the directory into Entry records,
 * and ExtractEntry handles them in order: it maps the name through ZipEntryTargetName, makes the
 * folders and leaves the data to ExtractFile and CopyEntryData. They share one open file and its
 * position, so ExtractFile must seek to the data before CopyEntryData reads on. The first error
 * ends the run with a message; files extracted before it stay.
 */
#include "setup/zip_extract.h"

#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "setup/setup_paths.h"

namespace ryx::setup {

namespace {

constexpr uint32_t kLocalHeaderSig = 0x04034b50;
constexpr uint32_t kCentralHeaderSig = 0x02014b50;
constexpr uint32_t kEndRecordSig = 0x06054b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
// The comment after the end record has a 16-bit length, so the record starts at most 22 + 65535 =
// 65557 bytes before the end of the archive.
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr size_t kChunk = 64 * 1024;

uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const unsigned char* p)
{
    // Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 as an int
    // would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct Entry {
    std::string name;
    uint16_t flags;
    uint16_t method;
    uint32_t crc;
    uint32_t packedSize;
    uint32_t size;
    uint32_t localOffset;
};

bool ReadAt(std::FILE* file, int64_t offset, void* into, size_t size)
{
    return _fseeki64(file, offset, SEEK_SET) == 0 && std::fread(into, 1, size, file) == size;
}

// Finds the end record in the last bytes of the archive and returns the
// central directory it points at, entry by entry.
bool ReadDirectory(std::FILE* file, std::vector<Entry>& entries, std::string& message)
{
    if (_fseeki64(file, 0, SEEK_END) != 0) {
        message = "cannot read the archive";
        return false;
    }
    int64_t fileSize = _ftelli64(file);
    int64_t tailSize = std::min<int64_t>(fileSize, kEndRecordSize + kMaxCommentSize);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    if (tailSize < static_cast<int64_t>(kEndRecordSize) || !ReadAt(file, fileSize - tailSize, tail.data(), tail.size())) {
        message = "not a zip archive";
        return false;
    }
    // The search runs backwards from the last place a whole record fits: an archive of 1000 bytes
    // without a comment matches at once at 978. A comment moves the match further down.
    int64_t at = tailSize - static_cast<int64_t>(kEndRecordSize);
    while (at >= 0 && Le32(&tail[static_cast<size_t>(at)]) != kEndRecordSig)
        --at;
    if (at < 0) {
        message = "not a zip archive";
        return false;
    }
    const unsigned char* end = &tail[static_cast<size_t>(at)];
    uint16_t count = Le16(end + 10);
    uint32_t dirSize = Le32(end + 12);
    uint32_t dirOffset = Le32(end + 16);
    // Disk numbers other than 0 mean a split archive, and fields of all ones mean the real values
    // are in Zip64 records. The sum is taken in 64 bits so that it cannot wrap, and it also bounds
    // dirSize by the file's size before the buffer is allocated.
    if (Le16(end + 4) != 0 || Le16(end + 6) != 0 || count == 0xFFFF || dirOffset == 0xFFFFFFFF ||
        static_cast<int64_t>(dirOffset) + dirSize > fileSize) {
        message = "archive of several parts or of the large format: not supported";
        return false;
    }
    std::vector<unsigned char> dir(dirSize);
    if (dirSize != 0 && !ReadAt(file, dirOffset, dir.data(), dir.size())) {
        message = "cannot read the archive's directory";
        return false;
    }
    size_t pos = 0;
    for (uint16_t i = 0; i < count; ++i) {
        if (pos + kCentralHeaderSize > dir.size() || Le32(&dir[pos]) != kCentralHeaderSig) {
            message = "damaged archive directory";
            return false;
        }
        const unsigned char* h = &dir[pos];
        size_t nameSize = Le16(h + 28);
        size_t extraSize = Le16(h + 30);
        size_t commentSize = Le16(h + 32);
        if (pos + kCentralHeaderSize + nameSize > dir.size()) {
            message = "damaged archive directory";
            return false;
        }
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameSize);
        entry.flags = Le16(h + 8);
        entry.method = Le16(h + 10);
        // CRC and sizes come from the directory, since the local header may hold zeros when the
        // archive was written as a stream.
        entry.crc = Le32(h + 16);
        entry.packedSize = Le32(h + 20);
        entry.size = Le32(h + 24);
        entry.localOffset = Le32(h + 42);
        entries.push_back(std::move(entry));
        pos += kCentralHeaderSize + nameSize + extraSize + commentSize;
    }
    return true;
}

// Copies or inflates the entry's data from the archive into the side file,
// checking its size and CRC.
bool CopyEntryData(std::FILE* archive, const Entry& entry, std::FILE* out, std::string& message)
{
    std::vector<unsigned char> in(kChunk);
    std::vector<unsigned char> plain(kChunk);
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t written = 0;
    uint32_t left = entry.packedSize;

    z_stream stream = {};
    bool inflating = entry.method == kMethodDeflated;
    // Negative window bits select raw deflate data, as zip entries carry no zlib header or
    // trailer. The zeroed stream makes zlib use its own allocator.
    if (inflating && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        message = "out of memory";
        return false;
    }
    std::unique_ptr<z_stream, int (*)(z_stream*)> streamEnd(inflating ? &stream : nullptr, inflateEnd);
    int status = Z_OK;
    auto emit = [&](const unsigned char* data, size_t size) {
        crc = crc32(crc, data, static_cast<uInt>(size));
        written += size;
        return size == 0 || std::fwrite(data, 1, size, out) == size;
    };
    // A stored entry ends when its packed bytes are used up, a deflated one when zlib reports the
    // end of the stream. An empty stored entry skips the loop and is checked as size 0 and CRC 0.
    while (left > 0 || (inflating && status != Z_STREAM_END)) {
        size_t piece = std::min<size_t>(left, in.size());
        if (piece == 0 && inflating) {
            message = "compressed data ends early";
            return false;
        }
        if (std::fread(in.data(), 1, piece, archive) != piece) {
            message = "archive ends early";
            return false;
        }
        left -= static_cast<uint32_t>(piece);
        if (!inflating) {
            if (!emit(in.data(), piece)) {
                message = "cannot write";
                return false;
            }
            continue;
        }
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(piece);
        // A full output buffer may mean that more is waiting, so inflate is called again: a piece
        // that unpacks to 200000 bytes is written as three blocks of 65536 and one of 3392.
        // Z_BUF_ERROR only says that the call could make no progress, so the next piece is read.
        do {
            stream.next_out = plain.data();
            stream.avail_out = static_cast<uInt>(plain.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                message = "damaged compressed data";
                return false;
            }
            if (!emit(plain.data(), plain.size() - stream.avail_out)) {
                message = "cannot write";
                return false;
            }
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
        if (status == Z_STREAM_END)
            break;
    }
    if (written != entry.size) {
        message = "wrong size";
        return false;
    }
    if (crc != entry.crc) {
        message = "CRC error";
        return false;
    }
    return true;
}

bool ExtractFile(std::FILE* archive, const Entry& entry, const std::string& target, std::string& message)
{
    unsigned char local[kLocalHeaderSize];
    if (!ReadAt(archive, entry.localOffset, local, sizeof local) || Le32(local) != kLocalHeaderSig) {
        message = "damaged local header";
        return false;
    }
    // The name and extra field lengths are read from the local header, because its extra field may
    // differ from the directory's. With localOffset 100, a name of 8 bytes and no extra field, the
    // data starts at 100 + 30 + 8 = 138.
    int64_t dataAt = static_cast<int64_t>(entry.localOffset) + kLocalHeaderSize + Le16(local + 26) + Le16(local + 28);
    if (_fseeki64(archive, dataAt, SEEK_SET) != 0) {
        message = "archive ends early";
        return false;
    }
    // The data goes to a side file first, so an existing target keeps its old contents until the
    // new ones are complete and checked.
    std::string side = target + ".unzip-part";
    bool ok;
    {
        File out(std::fopen(side.c_str(), "wb"));
        if (!out) {
            message = "cannot create '" + target + "'";
            return false;
        }
        // The flush brings out write errors still held in the buffer. The end of the block closes
        // the file, which must happen before it can be renamed or deleted.
        ok = CopyEntryData(archive, entry, out.get(), message) && std::fflush(out.get()) == 0;
    }
    if (ok && !MoveFileExA(side.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        message = "cannot replace '" + target + "'";
        ok = false;
    }
    if (!ok)
        DeleteFileA(side.c_str());
    return ok;
}

bool MakeParentFolders(const std::string& folder, const std::string& relative)
{
    // Each backslash ends one parent: "a\b\c.txt" makes "a" and then "a\b", and the last part is
    // left to the caller.
    for (size_t at = relative.find('\\'); at != std::string::npos; at = relative.find('\\', at + 1))
        if (!MakeFolder(JoinPath(folder, relative.substr(0, at))))
            return false;
    return true;
}

bool ExtractEntry(std::FILE* archive, const Entry& entry, const std::string& folder, std::string& message)
{
    std::string relative = ZipEntryTargetName(entry.name);
    if (relative.empty()) {
        message = "refused entry name '" + entry.name + "': it would land outside the folder";
        return false;
    }
    if ((entry.flags & kFlagEncrypted) != 0) {
        message = "'" + entry.name + "' is encrypted: not supported";
        return false;
    }
    bool isFolder = entry.name.back() == '/' || entry.name.back() == '\\';
    if (isFolder) {
        // The added backslash turns the last part into a parent too, so "docs/" creates "docs".
        if (MakeParentFolders(folder, relative + "\\") )
            return true;
        message = "cannot create folder '" + relative + "'";
        return false;
    }
    if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
        message = "'" + entry.name + "' uses a compression method not supported";
        return false;
    }
    if (entry.method == kMethodStored && entry.packedSize != entry.size) {
        message = "'" + entry.name + "': wrong size";
        return false;
    }
    if (!MakeParentFolders(folder, relative)) {
        message = "cannot create the folder of '" + relative + "'";
        return false;
    }
    std::string why;
    if (ExtractFile(archive, entry, JoinPath(folder, relative), why))
        return true;
    message = "'" + entry.name + "': " + why;
    return false;
}

}  // namespace

// Returns the name with backslashes, or "" for one that is refused: "docs/a.txt" gives
// "docs\a.txt", while "/a", "C:a", "../a" and "a//b" give "". Every part is compared whole, so
// "a..b" is allowed.
std::string ZipEntryTargetName(std::string_view entryName)
{
    std::string name(entryName);
    for (char& c : name)
        if (c == '/')
            c = '\\';
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    if (name.empty() || name[0] == '\\' || name.find(':') != std::string::npos)
        return {};
    size_t start = 0;
    for (;;) {
        size_t end = name.find('\\', start);
        std::string_view part = std::string_view(name).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "..")
            return {};
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return name;
}

std::string ZipArchiveName(std::string_view given)
{
    std::string name(given);
    size_t slash = name.find_last_of("\\/");
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    // Only a dot in the last part counts as an extension: "v4.0\ryxgui" becomes "v4.0\ryxgui.zip".
    if (name.find('.', base) == std::string::npos)
        name += ".zip";
    return name;
}

ZipExtractReport ZipExtractAll(const std::string& archive, const std::string& folder)
{
    ZipExtractReport report;
    File file(std::fopen(archive.c_str(), "rb"));
    if (!file) {
        report.message = "cannot open '" + archive + "'";
        return report;
    }
    std::vector<Entry> entries;
    if (!ReadDirectory(file.get(), entries, report.message))
        return report;
    for (const Entry& entry : entries) {
        if (!ExtractEntry(file.get(), entry, folder, report.message))
            return report;
        ++report.entries;
    }
    // An archive without entries also gets here and counts as extracted.
    report.ok = true;
    return report;
}

}  // namespace ryx::setup
