// The Windows platform layer against the real file system, processes,
// libraries, environment and clock.
#include "core/platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"

namespace {

// Ticks (100 ns since 1601-01-01 UTC) of a UTC calendar instant, counted
// with the civil-from-days method rather than any Windows call.
uint64_t UtcTicks(int year, int month, int day, int hour, int minute, int second)
{
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of its year.
    int y = month <= 2 ? year - 1 : year;
    // An era is 400 years, after which the Gregorian leap pattern repeats. Plain division is
    // enough because the tests pass years from 1980 to 2100; a negative year would need rounding
    // down.
    int era = y / 400;
    int yoe = y - era * 400;
    // Days since 1 March: months counted from March run in groups of five with 153 days, and the
    // division spreads the 30s and 31s. For 29 February the month index is 11, so (153 * 11 + 2) /
    // 5 = 337, plus 28 gives 365.
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    // Day within the era, with a leap day every 4 years except the centuries. For 29 February
    // 2000, yoe is 399: 145635 + 99 - 3 + 365 = 146096, the last day of an era.
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 1 March of year 0 to
    // 1970-01-01. 29 February 2000 gives 4 * 146097 + 146096 - 719468 = 11016.
    int64_t daysSince1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
    const int64_t kDays1601To1970 = 134774;
    // The day count is 64 bits wide, which carries the whole sum; the seconds since 1601 would
    // overflow an int.
    int64_t seconds = (daysSince1970 + kDays1601To1970) * 86400 + hour * 3600 + minute * 60 + second;
    // One second is ten million ticks of 100 ns.
    return static_cast<uint64_t>(seconds) * 10000000ull;
}

// The size test must come first: with a tail longer than s the subtraction would wrap around and
// compare would throw out_of_range.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Seeks before it reads, so the result does not depend on where the last call left the file
// position; afterwards the position is behind the bytes read. Failures come back as marker texts,
// which then show up in the failed comparison.
std::string ReadAt(PlatFile* f, int64_t offset, int64_t bytes)
{
    std::string buf(static_cast<size_t>(bytes), '\0');
    if (!PlatFileSeek(f, offset))
        return "<seek failed>";
    int64_t got = PlatFileRead(f, buf.data(), bytes);
    if (got < 0)
        return "<read failed>";
    // A read near the end gives fewer bytes than asked for. Without the cut the string would keep
    // its zero padding and never equal the expected text.
    buf.resize(static_cast<size_t>(got));
    return buf;
}

// Collects the names in a set, so the tests do not depend on the order in which the file system
// lists them. A pattern without a match gives a null scan and so an empty set.
std::set<std::string> ScanNames(const std::string& pattern)
{
    std::set<std::string> names;
    PlatDirEntry entry;
    PlatDirScan* scan = PlatDirFirst(pattern.c_str(), &entry);
    if (scan == nullptr)
        return names;
    // PlatDirFirst has already filled the entry with the first match, so it is stored before
    // PlatDirNext overwrites it.
    do
        names.insert(entry.name);
    while (PlatDirNext(scan, &entry));
    PlatDirClose(scan);
    return names;
}

// Runs a command line to its end and gives its exit code, or -1 when it
// could not be started or did not finish within 30 seconds.
int64_t RunToEnd(const char* commandLine, const char* directory, bool hidden)
{
    PlatProcess* p = PlatProcessStart(commandLine, directory, hidden);
    if (p == nullptr)
        return -1;
    // The result is wider than the 32-bit exit code, so -1 cannot be mistaken for a code the child
    // returned.
    int64_t result = -1;
    uint32_t code = 0;
    // The exit code is fetched after the wait has succeeded, because PlatProcessRunning leaves it
    // untouched while the child runs. A timeout therefore keeps the -1.
    if (PlatProcessWait(p, 30000) && !PlatProcessRunning(p, &code))
        result = code;
    PlatProcessClose(p);
    return result;
}

// Wine announces itself through an export of its ntdll.
bool UnderWine()
{
    PlatLibrary* ntdll = PlatLibraryLoad("ntdll.dll");
    // Should the load fail, the null library gives a null symbol and the answer is simply false.
    bool wine = PlatLibrarySymbol(ntdll, "wine_get_version") != nullptr;
    PlatLibraryFree(ntdll);
    return wine;
}

// Clears a read-only bit the test set, so the scratch folder can go.
struct WritableAgain {
    std::string path;
    // Declare this object after the ScratchDir: locals are destroyed in reverse order, so the
    // attributes are cleared before the folder's own destructor runs. It also works when an ASSERT
    // leaves the test early.
    ~WritableAgain() { PlatSetAttributes(path.c_str(), 0); }
};

} // namespace

// --- Files ----------------------------------------------------------------

TEST(PlatformFile, SecondOpenFollowsTheHoldersShareMode)
{
    ScratchDir dir;
    std::string path = dir.Write("held.txt", "data");
    struct Case {
        int heldShare;
        int secondAccess;
        int secondShare;
        bool opens;
    };
    // The holder reads and writes, so a second opener must itself allow writing.
    const Case cases[] = {
        {PLAT_SHARE_NONE, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, false},
        {PLAT_SHARE_NONE, PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, false},
        {PLAT_SHARE_READ, PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, true},
        {PLAT_SHARE_READ, PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, false},
        {PLAT_SHARE_READ_WRITE, PLAT_ACCESS_READ_WRITE, PLAT_SHARE_READ_WRITE, true},
        {PLAT_SHARE_READ_WRITE, PLAT_ACCESS_READ, PLAT_SHARE_READ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held share " << c.heldShare << ", second access " << c.secondAccess
                                        << " share " << c.secondShare);
        // The holder is opened anew for each case, since the share mode is fixed when a file is
        // opened.
        PlatFile* held = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ_WRITE, c.heldShare, PLAT_OPEN_EXISTING);
        ASSERT_NE(held, nullptr);
        PlatFile* second = PlatFileOpen(path.c_str(), c.secondAccess, c.secondShare, PLAT_OPEN_EXISTING);
        // Windows checks sharing in both directions: the holder's share mode must allow the second
        // access, and the second share mode must allow the access already held. In the last case
        // the holder shares everything, but the second opener shares reading alone while the
        // holder can write, so it is refused.
        EXPECT_EQ(second != nullptr, c.opens);
        if (second == nullptr) {
            EXPECT_STRNE(PlatLastErrorText(), "");
        }
        // For a refused case this is a null pointer, which PlatFileClose accepts. Both handles
        // must go before the next case opens the file.
        PlatFileClose(second);
        PlatFileClose(held);
    }
    // Once the holder has gone, an exclusive open succeeds again.
    PlatFile* again = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ_WRITE, PLAT_SHARE_NONE, PLAT_OPEN_EXISTING);
    // Success here also shows that the loop left no handle open, as one leftover handle would
    // block an open that shares nothing.
    EXPECT_NE(again, nullptr);
    PlatFileClose(again);
}

// Appending through a stdio stream must work next to a holder that reads and writes, so the stream
// itself has to share both. Only the share mode of the holder changes between the two rounds.
TEST(PlatformFile, SharedStreamIsRefusedOnlyByAnExclusiveHolder)
{
    ScratchDir dir;
    std::string path = dir.Write("log.txt", "line\n");
    for (int share : {PLAT_SHARE_NONE, PLAT_SHARE_READ_WRITE}) {
        SCOPED_TRACE(share);
        PlatFile* held = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ_WRITE, share, PLAT_OPEN_EXISTING);
        ASSERT_NE(held, nullptr);
        FILE* stream = PlatFileOpenShared(path.c_str(), "ab");
        // The mode "ab" asks for write access, which PLAT_SHARE_NONE denies and
        // PLAT_SHARE_READ_WRITE grants.
        EXPECT_EQ(stream != nullptr, share == PLAT_SHARE_READ_WRITE);
        if (stream != nullptr)
            fclose(stream);
        PlatFileClose(held);
    }
}

TEST(PlatformFile, CreationModesOnMissingAndExistingFiles)
{
    struct Case {
        bool exists;
        int create;
        bool opens;
        // The size right after the open; -1 stands for a refused open, because PlatFileSize gives
        // -1 for a null file.
        int64_t size;
    };
    const Case cases[] = {
        {false, PLAT_OPEN_EXISTING, false, -1}, {false, PLAT_CREATE_ALWAYS, true, 0}, {false, PLAT_OPEN_ALWAYS, true, 0},
        {true, PLAT_OPEN_EXISTING, true, 5},    {true, PLAT_CREATE_ALWAYS, true, 0},  {true, PLAT_OPEN_ALWAYS, true, 5},
        // Only a new name is created; an existing file is left whole.
        {false, PLAT_CREATE_NEW, true, 0},      {true, PLAT_CREATE_NEW, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exists " << c.exists << ", create " << c.create);
        // A new folder for each case keeps a file made by one creation mode from counting as
        // existing in the next.
        ScratchDir dir;
        std::string path = c.exists ? dir.Write("f.txt", "hello") : dir.Join("f.txt");
        PlatFile* f = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ_WRITE, PLAT_SHARE_NONE, c.create);
        EXPECT_EQ(f != nullptr, c.opens);
        EXPECT_EQ(PlatFileSize(f), c.size);
        // The file is held with PLAT_SHARE_NONE, so it has to be closed before ReadFileBytes can
        // open it below.
        PlatFileClose(f);
        // The name is there afterwards if the open made it or it was there before. PLAT_CREATE_NEW
        // on an existing file is refused, yet the file remains.
        EXPECT_EQ(PlatFileExists(path.c_str()), c.opens || c.exists);
        if (c.exists) {
            // PLAT_CREATE_ALWAYS empties an existing file at the open, without a write; the other
            // modes leave the five bytes alone, whether the open worked or not.
            EXPECT_EQ(ReadFileBytes(path), c.create == PLAT_CREATE_ALWAYS ? "" : "hello");
        }
    }
}

TEST(PlatformFile, ReadWriteSeekAndSizeRoundTrip)
{
    ScratchDir dir;
    std::string path = dir.Join("rw.bin");
    PlatFile* f = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ_WRITE, PLAT_SHARE_NONE, PLAT_CREATE_ALWAYS);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(PlatFileWrite(f, "0123456789", 10), 10);
    EXPECT_EQ(PlatFileSize(f), 10);
    // Reading three bytes from offset 4 leaves the position at 7, hence the seek back to 2 before
    // the next write.
    EXPECT_EQ(ReadAt(f, 4, 3), "456");
    ASSERT_TRUE(PlatFileSeek(f, 2));
    // Overwrites '2' and '3' in place; the file keeps its ten bytes.
    EXPECT_EQ(PlatFileWrite(f, "ab", 2), 2);
    EXPECT_EQ(ReadAt(f, 0, 100), "01ab456789"); // a short read stops at the end
    // Zero bytes need no buffer: a null pointer is fine here and the result is 0, not the -1 of a
    // failure.
    EXPECT_EQ(PlatFileRead(f, nullptr, 0), 0);
    char c;
    // The end of the file is reported as 0 bytes, which callers can tell from the -1 of an error.
    EXPECT_EQ(PlatFileRead(f, &c, 1), 0); // at the end
    // Writing past the end extends the file with zeros in the gap.
    ASSERT_TRUE(PlatFileSeek(f, 12));
    // The file had ten bytes, so offsets 10 and 11 become the gap and the 'x' at offset 12 makes
    // the size 13.
    EXPECT_EQ(PlatFileWrite(f, "x", 1), 1);
    EXPECT_EQ(PlatFileSize(f), 13);
    EXPECT_FALSE(PlatFileSeek(f, -1));
    PlatFileClose(f);
    // The length 13 is given explicitly because a string built from the bare literal would stop at
    // the first zero byte.
    EXPECT_EQ(ReadFileBytes(path), std::string("01ab456789\0\0x", 13));
}

// Both handles are open on the file at once, so each one has to share reading and writing. A
// forbidden operation gives -1 and must not disturb the other handle.
TEST(PlatformFile, AccessModeLimitsWhatTheHandleDoes)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "abc");
    char buf[4];
    PlatFile* reader = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(PlatFileWrite(reader, "z", 1), -1);
    EXPECT_EQ(PlatFileRead(reader, buf, 3), 3);
    PlatFile* writer = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(PlatFileRead(writer, buf, 3), -1);
    // The refused read did not move the writer's position, so this write lands on the first byte
    // and turns "abc" into "zbc".
    EXPECT_EQ(PlatFileWrite(writer, "z", 1), 1);
    PlatFileClose(writer);
    PlatFileClose(reader);
    EXPECT_EQ(ReadFileBytes(path), "zbc");
}

TEST(PlatformFile, StatOfFileFolderAndMissingPath)
{
    ScratchDir dir;
    std::string file = dir.Write("five.txt", "12345");
    std::string folder = dir.MakeDir("sub");
    // Taken after the file and the folder were made, so their stamps lie close to it.
    uint64_t now = PlatLocalTime().ticks;
    struct Case {
        std::string path;
        bool found;
        bool isDirectory;
    };
    const Case cases[] = {{file, true, false}, {folder, true, true}, {dir.Join("missing.txt"), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PlatFileInfo info;
        // Fills the structure with junk first. The zeros expected for a missing path can then come
        // only from PlatFileStat clearing it.
        memset(&info, 0x5A, sizeof info);
        ASSERT_EQ(PlatFileStat(c.path.c_str(), &info), c.found);
        EXPECT_EQ((info.attributes & PLAT_ATTR_DIRECTORY) != 0, c.isDirectory);
        if (!c.found) {
            EXPECT_EQ(info.size, 0u);
            EXPECT_EQ(info.modified.ticks, 0u);
            // The remaining checks need a path that exists.
            continue;
        }
        if (!c.isDirectory) {
            EXPECT_EQ(info.size, 5u);
        }
        // Just made: stamped within a minute of now.
        const uint64_t kMinute = 60ull * 10000000ull;
        // The minute is added on one side or the other instead of subtracting the two times. Ticks
        // are unsigned, so a difference would wrap when the stamp lies slightly after now.
        EXPECT_LT(info.modified.ticks, now + kMinute);
        EXPECT_GT(info.modified.ticks + kMinute, now);
        EXPECT_EQ(PlatIsDirectory(c.path.c_str()), c.isDirectory);
        EXPECT_TRUE(PlatFileExists(c.path.c_str()));
    }
    EXPECT_FALSE(PlatFileExists(dir.Join("missing.txt").c_str()));
}

TEST(PlatformFile, AttributesSetAndReadBack)
{
    ScratchDir dir;
    std::string path = dir.Write("attr.txt", "x");
    WritableAgain restore{path};
    // The sets run one after another on the same file, so each must replace the bits of the one
    // before. Going from all three to archive alone shows that read-only and hidden are taken away
    // again.
    const uint32_t sets[] = {PLAT_ATTR_READONLY, PLAT_ATTR_HIDDEN, PLAT_ATTR_READONLY | PLAT_ATTR_HIDDEN | PLAT_ATTR_ARCHIVE,
                             PLAT_ATTR_ARCHIVE, 0};
    for (uint32_t want : sets) {
        SCOPED_TRACE(want);
        ASSERT_TRUE(PlatSetAttributes(path.c_str(), want));
        PlatFileInfo info;
        ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
        // The left side is cut to read-only and hidden, so the archive bit has to be dropped from
        // the wanted set too. With all three wanted, both sides hold just the first two.
        EXPECT_EQ(info.attributes & (PLAT_ATTR_READONLY | PLAT_ATTR_HIDDEN), want & ~PLAT_ATTR_ARCHIVE);
        // Wine reports the archive bit on every file, so only its setting is checked.
        if (want & PLAT_ATTR_ARCHIVE) {
            EXPECT_NE(info.attributes & PLAT_ATTR_ARCHIVE, 0u);
        }
        EXPECT_EQ(info.attributes & PLAT_ATTR_DIRECTORY, 0u);
    }
    // Setting attributes must not create a missing file or report success for it.
    EXPECT_FALSE(PlatSetAttributes(dir.Join("missing.txt").c_str(), PLAT_ATTR_READONLY));
}

TEST(PlatformFile, ReadOnlyFileRefusesWritingAndDeleting)
{
    ScratchDir dir;
    std::string path = dir.Write("locked.txt", "keep");
    WritableAgain restore{path};
    ASSERT_TRUE(PlatSetAttributes(path.c_str(), PLAT_ATTR_READONLY));
    EXPECT_FALSE(PlatFileDelete(path.c_str()));
    PlatFile* writer = PlatFileOpen(path.c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_READ_WRITE, PLAT_OPEN_EXISTING);
    // Wine keeps the read-only bit as Unix permissions, which a process
    // running as root writes through; Windows itself refuses.
    if (!UnderWine()) {
        EXPECT_EQ(writer, nullptr);
    }
    // Under Wine the writer may have been opened. Nothing was written through it, so the contents
    // checked below still hold, and it must be closed in either case.
    PlatFileClose(writer);
    // The read-only bit stops writing, not reading.
    PlatFile* reader = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    EXPECT_NE(reader, nullptr);
    PlatFileClose(reader);
    EXPECT_EQ(ReadFileBytes(path), "keep");
}

TEST(PlatformFile, ModifiedTimeSetAndReadBack)
{
    ScratchDir dir;
    std::string file = dir.Write("stamp.txt", "x");
    std::string folder = dir.MakeDir("stamped");
    // A fraction of a second shows whether the full precision survives.
    const uint64_t ticks = UtcTicks(2021, 3, 15, 12, 0, 0) + 1234567;
    // Folders are stamped as well as files: on Windows a folder needs a special flag to be opened
    // for this, so it is a case of its own.
    for (const std::string& path : {file, folder}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(PlatSetModified(path.c_str(), ticks));
        PlatFileInfo info;
        ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
        EXPECT_EQ(info.modified.ticks, ticks);
        // The calendar fields depend on the time zone of the machine. They are compared with those
        // PlatTimeFromTicks gives for the same ticks, not with fixed numbers.
        PlatTime expected = PlatTimeFromTicks(ticks);
        EXPECT_EQ(info.modified.year, expected.year);
        EXPECT_EQ(info.modified.month, expected.month);
        EXPECT_EQ(info.modified.day, expected.day);
        EXPECT_EQ(info.modified.hour, expected.hour);
        EXPECT_EQ(info.modified.minute, expected.minute);
        EXPECT_EQ(info.modified.second, expected.second);
        EXPECT_EQ(info.modified.dayOfWeek, expected.dayOfWeek);
    }
    // A read-only file can still be stamped.
    WritableAgain restore{file};
    ASSERT_TRUE(PlatSetAttributes(file.c_str(), PLAT_ATTR_READONLY));
    // One second more than the stamp already there, so a call that reports success without doing
    // anything would be noticed below.
    EXPECT_TRUE(PlatSetModified(file.c_str(), ticks + 10000000));
    PlatFileInfo info;
    ASSERT_TRUE(PlatFileStat(file.c_str(), &info));
    EXPECT_EQ(info.modified.ticks, ticks + 10000000);
    EXPECT_FALSE(PlatSetModified(dir.Join("missing.txt").c_str(), ticks));
}

TEST(PlatformFile, CopyHonoursTheOverwriteFlag)
{
    struct Case {
        bool targetExists;
        bool overwrite;
        bool copies;
    };
    // The overwrite flag matters in just one pair: with an existing target it decides between
    // refusal and replacement, and without a target both values copy.
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target exists " << c.targetExists << ", overwrite " << c.overwrite);
        ScratchDir dir;
        std::string from = dir.Write("from.txt", "source");
        std::string to = c.targetExists ? dir.Write("to.txt", "old") : dir.Join("to.txt");
        EXPECT_EQ(PlatFileCopy(from.c_str(), to.c_str(), c.overwrite), c.copies);
        // A refused copy must leave the old target whole, not emptied or half written.
        EXPECT_EQ(ReadFileBytes(to), c.copies ? "source" : "old");
        EXPECT_EQ(ReadFileBytes(from), "source");
    }
    ScratchDir dir;
    // A missing source fails even with overwriting allowed.
    EXPECT_FALSE(PlatFileCopy(dir.Join("missing").c_str(), dir.Join("to").c_str(), true));
}

TEST(PlatformFile, CopyNeverReplacesAReadOnlyTarget)
{
    ScratchDir dir;
    std::string from = dir.Write("from.txt", "source");
    std::string to = dir.Write("to.txt", "old");
    ASSERT_TRUE(PlatSetAttributes(to.c_str(), PLAT_ATTR_READONLY));
    // The overwrite flag does not override the read-only bit of the target.
    EXPECT_FALSE(PlatFileCopy(from.c_str(), to.c_str(), true));
    EXPECT_EQ(ReadFileBytes(to), "old");
    // With the bit cleared the same call succeeds, which shows that the attribute was the reason
    // for the refusal.
    PlatSetAttributes(to.c_str(), 0);
    EXPECT_TRUE(PlatFileCopy(from.c_str(), to.c_str(), true));
    EXPECT_EQ(ReadFileBytes(to), "source");
}

TEST(PlatformFile, MoveRenamesButNeverReplaces)
{
    ScratchDir dir;
    std::string a = dir.Write("a.txt", "alpha");
    std::string b = dir.Write("b.txt", "beta");
    // The target name is taken, so the move is refused and both files keep their contents. A
    // caller who wants to replace a file uses PlatFileReplace.
    EXPECT_FALSE(PlatFileMove(a.c_str(), b.c_str()));
    EXPECT_EQ(ReadFileBytes(a), "alpha");
    EXPECT_EQ(ReadFileBytes(b), "beta");

    std::string c = dir.Join("c.txt");
    EXPECT_TRUE(PlatFileMove(a.c_str(), c.c_str()));
    EXPECT_FALSE(PlatFileExists(a.c_str()));
    EXPECT_EQ(ReadFileBytes(c), "alpha");

    std::string folder = dir.MakeDir("old");
    std::string renamed = dir.Join("new");
    // Folders are renamed by the same call.
    EXPECT_TRUE(PlatFileMove(folder.c_str(), renamed.c_str()));
    EXPECT_TRUE(PlatIsDirectory(renamed.c_str()));
    EXPECT_FALSE(PlatFileMove(dir.Join("missing").c_str(), dir.Join("x").c_str()));
}

// The replacement of a saved file: one step, the contents new, the
// attributes the replaced file had, and the time of the new contents.
TEST(PlatformFile, ReplaceTakesTheNameInOneStepAndKeepsTheAttributes)
{
    ScratchDir dir;
    std::string target = dir.Write("t.txt", "old contents");
    PlatFileInfo before;
    ASSERT_TRUE(PlatFileStat(target.c_str(), &before));
    // 36000000000 ticks are 3600 seconds. With the target an hour older than the new file, the
    // time check at the end can tell which of the two stamps survived.
    ASSERT_TRUE(PlatSetModified(target.c_str(), before.modified.ticks - 36000000000ull)); // an hour earlier
    ASSERT_TRUE(PlatSetAttributes(target.c_str(), PLAT_ATTR_HIDDEN | PLAT_ATTR_ARCHIVE));
    std::string temp = dir.Write("t.txt.$ryx$", "new contents");
    PlatFileInfo written;
    // Read before the replacement, since the temporary name is gone afterwards.
    ASSERT_TRUE(PlatFileStat(temp.c_str(), &written));

    ASSERT_TRUE(PlatFileReplace(temp.c_str(), target.c_str()));
    EXPECT_EQ(ReadFileBytes(target), "new contents");
    EXPECT_FALSE(PlatFileExists(temp.c_str()));
    PlatFileInfo after;
    ASSERT_TRUE(PlatFileStat(target.c_str(), &after));
    // The temporary file was never made hidden, so the bit must have come over from the replaced
    // file.
    EXPECT_NE(after.attributes & PLAT_ATTR_HIDDEN, 0u);
    // The time, unlike the attributes, comes from the new contents: it equals the stamp of the
    // temporary file and not the earlier one set on the target.
    EXPECT_EQ(after.modified.ticks, written.modified.ticks);

    // A missing target is simply named; a missing source changes nothing.
    std::string fresh = dir.Write("f.$ryx$", "fresh");
    EXPECT_TRUE(PlatFileReplace(fresh.c_str(), dir.Join("f.txt").c_str()));
    EXPECT_EQ(ReadFileBytes(dir.Join("f.txt")), "fresh");
    EXPECT_FALSE(PlatFileReplace(dir.Join("none").c_str(), target.c_str()));
    EXPECT_EQ(ReadFileBytes(target), "new contents");
}

// A link is a second name for the same stored file, not a copy. PlatFileReplace puts another file
// under the first name, so the second name still leads to the old contents, and the backup costs
// no copying.
TEST(PlatformFile, LinkGivesASecondNameThatOutlivesAReplace)
{
    ScratchDir dir;
    std::string target = dir.Write("t.txt", "old");
    std::string bak = dir.Join("t.txt.bak");
    ASSERT_TRUE(PlatFileLink(target.c_str(), bak.c_str()));
    EXPECT_FALSE(PlatFileLink(target.c_str(), bak.c_str())); // the name exists
    std::string temp = dir.Write("t.txt.$ryx$", "new");
    ASSERT_TRUE(PlatFileReplace(temp.c_str(), target.c_str()));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(ReadFileBytes(bak), "old");
}

// The fault counts bytes over successive writes. Of the ten allowed, the first write uses seven
// and leaves three for the second.
TEST(PlatformFault, DiskFullAfterSomeBytes)
{
    ScratchDir dir;
    PlatFile* f = PlatFileOpen(dir.Join("full.bin").c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_NONE, PLAT_CREATE_ALWAYS);
    ASSERT_NE(f, nullptr);
    PlatFaultDiskFullAfter(10);
    EXPECT_EQ(PlatFileWrite(f, "0123456", 7), 7);
    // Three of the six bytes still reach the file before the failure, so -1 does not mean that
    // nothing was written. A caller cannot go on as if the file were unchanged.
    EXPECT_EQ(PlatFileWrite(f, "789abc", 6), -1);
    EXPECT_TRUE(PlatLastErrorDiskFull());
    // The fault is set without naming a file, so it must be switched off again with -1 before
    // other writes are made.
    PlatFaultDiskFullAfter(-1);
    EXPECT_EQ(PlatFileWrite(f, "x", 1), 1);
    EXPECT_TRUE(PlatFileFlush(f));
    PlatFileClose(f);
    // Seven bytes, then the three that fitted, then the 'x' written after the fault was lifted:
    // eleven in all.
    EXPECT_EQ(ReadFileBytes(dir.Join("full.bin")), "0123456789x");
}

TEST(PlatformFault, StopAfterSomeChangesRefusesEveryLaterOne)
{
    ScratchDir dir;
    std::string a = dir.Write("a.txt", "a");
    // Two changes are allowed. The copy and the move use them up, and from then on deleting,
    // replacing and creating are refused, as if the program had stopped at that point.
    PlatFaultStopAfter(2);
    EXPECT_TRUE(PlatFileCopy(a.c_str(), dir.Join("b.txt").c_str(), false));
    EXPECT_TRUE(PlatFileMove(dir.Join("b.txt").c_str(), dir.Join("c.txt").c_str()));
    EXPECT_FALSE(PlatFileDelete(a.c_str()));
    EXPECT_FALSE(PlatFileReplace(dir.Join("c.txt").c_str(), a.c_str()));
    EXPECT_EQ(PlatFileOpen(dir.Join("d.txt").c_str(), PLAT_ACCESS_WRITE, PLAT_SHARE_NONE, PLAT_CREATE_ALWAYS), nullptr);
    // The checks above are EXPECTs, which do not end the test when they fail, so this reset is
    // reached and the fault does not leak into later tests.
    PlatFaultStopAfter(-1);
    // Neither the refused delete nor the refused replace may have touched the file.
    EXPECT_TRUE(PlatFileExists(a.c_str()));
    EXPECT_TRUE(PlatFileDelete(a.c_str()));
}

TEST(PlatformLock, ANamedLockIsHeldByOneAtATime)
{
    const char* name = "C:\\some\\folder\\RYXGUI.PRF";
    // A wait of 0 ms: the lock is free, so it has to be granted at once.
    PlatNamedLock* first = PlatNamedLockTake(name, 0);
    ASSERT_NE(first, nullptr);
    // Starts as true, so the first check passes only if the thread really stored a refusal.
    std::atomic<bool> secondHad{true};
    // The second attempt needs a thread of its own, because Windows lets the thread that owns a
    // mutex take it again. Joining at once guarantees that the result is stored before it is read.
    std::thread([&] {
        PlatNamedLock* second = PlatNamedLockTake(name, 50);
        secondHad = second != nullptr;
        // The lock was not obtained here, so this passes null; the call has to accept that.
        PlatNamedLockGive(second);
    }).join();
    EXPECT_FALSE(secondHad.load());
    PlatNamedLockGive(first);
    // The same attempt after the release now succeeds. The lock is taken and given back within one
    // thread, as a Windows mutex requires of its owner.
    std::thread([&] {
        PlatNamedLock* second = PlatNamedLockTake(name, 1000);
        secondHad = second != nullptr;
        PlatNamedLockGive(second);
    }).join();
    EXPECT_TRUE(secondHad.load());
}

TEST(PlatformFile, DeleteAndTheLastErrorText)
{
    ScratchDir dir;
    std::string path = dir.Write("gone.txt", "x");
    EXPECT_TRUE(PlatFileDelete(path.c_str()));
    EXPECT_FALSE(PlatFileExists(path.c_str()));
    EXPECT_FALSE(PlatFileDelete(path.c_str()));
    // Copied into a string at once, before a later call into the layer can change the text.
    std::string text = PlatLastErrorText();
    EXPECT_FALSE(text.empty());
    // Windows ends its own system messages with a line break; the layer must strip it so that the
    // text fits into a one-line message.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    // A folder is not a file.
    std::string folder = dir.MakeDir("folder");
    EXPECT_FALSE(PlatFileDelete(folder.c_str()));
    EXPECT_TRUE(PlatIsDirectory(folder.c_str()));
}

TEST(PlatformFile, MakeAndRemoveDirectories)
{
    ScratchDir dir;
    std::string folder = dir.Join("made");
    std::string inner = folder + "\\inner";
    // One call makes one level; missing parents are not created along the way.
    EXPECT_FALSE(PlatMakeDirectory(inner.c_str())); // parent missing
    EXPECT_TRUE(PlatMakeDirectory(folder.c_str()));
    EXPECT_TRUE(PlatIsDirectory(folder.c_str()));
    EXPECT_FALSE(PlatMakeDirectory(folder.c_str())); // already there
    EXPECT_TRUE(PlatMakeDirectory(inner.c_str()));
    // A folder with something in it is refused, so a tree has to be removed from the inside out.
    EXPECT_FALSE(PlatRemoveDirectory(folder.c_str())); // not empty
    EXPECT_TRUE(PlatRemoveDirectory(inner.c_str()));
    EXPECT_TRUE(PlatRemoveDirectory(folder.c_str()));
    EXPECT_FALSE(PlatFileExists(folder.c_str()));
    EXPECT_FALSE(PlatRemoveDirectory(folder.c_str()));
}

// --- Directories ----------------------------------------------------------

TEST(PlatformDir, PatternFindsExactlyTheMatchingNames)
{
    ScratchDir dir;
    dir.Write("a.txt", "abc");
    dir.Write("b.txt", "");
    dir.Write("c.log", "");
    dir.MakeDir("sub");
    using Names = std::set<std::string>;
    struct Case {
        std::string pattern;
        Names names;
    };
    // "." and ".." come back as Windows lists them.
    const Case cases[] = {
        {"*.txt", {"a.txt", "b.txt"}},
        {"*", {".", "..", "a.txt", "b.txt", "c.log", "sub"}},
        {"c.*", {"c.log"}},
        {"s?b", {"sub"}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(ScanNames(dir.Join(c.pattern)), c.names);
    }
    // A missing folder looks the same as one without matches: PlatDirFirst gives null in both
    // cases.
    EXPECT_EQ(ScanNames(dir.Join("missing\\*")), Names{});
}

TEST(PlatformDir, EntriesCarryAttributesSizeAndTime)
{
    ScratchDir dir;
    std::string file = dir.Write("a.txt", "abc");
    std::string folder = dir.MakeDir("sub");
    // A leap day in a century year, which exists because 2000 is divisible by 400. It is also far
    // from the present, so a stamp taken from the clock cannot pass for it.
    const uint64_t ticks = UtcTicks(2000, 2, 29, 12, 0, 0);
    ASSERT_TRUE(PlatSetModified(file.c_str(), ticks));
    for (const std::string& pattern : {std::string("a.txt"), std::string("sub")}) {
        SCOPED_TRACE(pattern);
        PlatDirEntry entry;
        PlatDirScan* scan = PlatDirFirst(dir.Join(pattern).c_str(), &entry);
        ASSERT_NE(scan, nullptr);
        EXPECT_STREQ(entry.name, pattern.c_str());
        // The entry is compared further down, so a PlatDirNext that finds nothing more must leave
        // the first match in it.
        EXPECT_FALSE(PlatDirNext(scan, &entry)); // a plain name matches once
        PlatDirClose(scan);
        PlatFileInfo info;
        ASSERT_TRUE(PlatFileStat(dir.Join(pattern).c_str(), &info));
        // A scan and PlatFileStat must describe the same file alike, so callers may use the scan's
        // values without a second look at the file.
        EXPECT_EQ(entry.attributes, info.attributes);
        EXPECT_EQ(entry.size, info.size);
        EXPECT_EQ(entry.modified.ticks, info.modified.ticks);
    }
    PlatDirEntry entry;
    // Agreement alone would also hold if both were wrong in the same way, so here the scan is
    // checked against known values.
    PlatDirScan* scan = PlatDirFirst(file.c_str(), &entry);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(entry.size, 3u);
    EXPECT_EQ(entry.modified.ticks, ticks);
    EXPECT_EQ(entry.attributes & PLAT_ATTR_DIRECTORY, 0u);
    PlatDirClose(scan);
    scan = PlatDirFirst(folder.c_str(), &entry);
    ASSERT_NE(scan, nullptr);
    EXPECT_NE(entry.attributes & PLAT_ATTR_DIRECTORY, 0u);
    PlatDirClose(scan);
}

TEST(PlatformDir, CurrentDirectoryFollowsSetAndNeedsRoom)
{
    ScratchDir dir;
    // The current directory belongs to the whole process, so the old one is kept and put back for
    // the tests that follow.
    char saved[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatCurrentDirectory(saved, sizeof saved));
    ASSERT_TRUE(PlatSetCurrentDirectory(dir.path().c_str()));
    char now[PLAT_PATH_MAX];
    bool got = PlatCurrentDirectory(now, sizeof now);
    // Relative paths now resolve in the new folder.
    dir.Write("here.txt", "x");
    // The results go into variables and are checked after the old directory is back. An ASSERT
    // failing in between would leave the process inside the scratch folder.
    bool relativeSeen = PlatFileExists("here.txt");
    size_t len = strlen(now);
    // The size given must count the terminator: a path of len characters fits into len + 1 bytes
    // but not into len.
    bool tightFits = PlatCurrentDirectory(now, len + 1);
    bool shortFits = PlatCurrentDirectory(now, len);
    EXPECT_FALSE(PlatSetCurrentDirectory(dir.Join("missing").c_str()));
    ASSERT_TRUE(PlatSetCurrentDirectory(saved)); // before the folder goes away
    EXPECT_TRUE(got);
    EXPECT_TRUE(relativeSeen);
    EXPECT_TRUE(tightFits);
    EXPECT_FALSE(shortFits);
    // After the failed call the buffer holds an empty string and not a cut path, which could name
    // some other folder.
    EXPECT_STREQ(now, "");
    // The buffer has been emptied by now, so the length noted earlier is what remains to compare
    // with the scratch folder's path.
    EXPECT_EQ(strlen(dir.path().c_str()), len);
}

TEST(PlatformDir, ProgramAndTempPaths)
{
    char path[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatProgramPath(path, sizeof path));
    // Ties the test to the name of its program: renaming the executable means changing this text.
    EXPECT_TRUE(EndsWith(path, "\\platform_tests.exe")) << path;
    EXPECT_TRUE(PlatFileExists(path));
    size_t len = strlen(path);
    EXPECT_TRUE(PlatProgramPath(path, len + 1));
    EXPECT_FALSE(PlatProgramPath(path, len));

    char temp[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatTempDirectory(temp, sizeof temp));
    // The temp path comes with its trailing backslash, so a file name can be appended directly.
    EXPECT_TRUE(EndsWith(temp, "\\")) << temp;
    EXPECT_TRUE(PlatIsDirectory(temp));
    len = strlen(temp);
    EXPECT_TRUE(PlatTempDirectory(temp, len + 1));
    EXPECT_FALSE(PlatTempDirectory(temp, len));
    // Three bytes hold two characters and a terminator, less than even the root of a drive needs.
    EXPECT_FALSE(PlatTempDirectory(temp, 3));
}

// --- Processes ------------------------------------------------------------

TEST(PlatformProcess, ExitCodesComeBack)
{
    ScratchDir dir;
    dir.Write("marker.txt", "");
    // Set before any child starts, because a process receives its environment once, when it is
    // created.
    ASSERT_TRUE(PlatSetEnv("RYX_PLATFORM_CHILD", "yes"));
    struct Case {
        const char* commandLine;
        const char* directory;
        bool hidden;
        int64_t exitCode;
    };
    // Keeps the path alive for as long as the table holds the pointer that c_str() gave.
    const std::string folder = dir.path();
    const Case cases[] = {
        {"cmd.exe /c exit 3", nullptr, true, 3},
        {"cmd.exe /c exit 0", nullptr, false, 0},
        // The child starts in the given folder...
        {"cmd.exe /c if exist marker.txt exit 7", folder.c_str(), true, 7},
        // ...and inherits variables set through the platform layer.
        {"cmd.exe /c if \"%RYX_PLATFORM_CHILD%\"==\"yes\" exit 5", nullptr, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // A child started in the wrong folder would not find marker.txt and would end with 0
        // instead of 7, so the exit code reveals where it ran. The inherited variable is checked
        // in the same way.
        EXPECT_EQ(RunToEnd(c.commandLine, c.directory, c.hidden), c.exitCode);
    }
    // A null value removes the variable, so programs started by later tests do not inherit it.
    PlatSetEnv("RYX_PLATFORM_CHILD", nullptr);
}

TEST(PlatformProcess, RunningUntilItEnds)
{
    // Two pings sit a second apart, so the child is still there when asked.
    PlatProcess* p = PlatProcessStart("cmd.exe /c ping -n 2 127.0.0.1 >nul & exit 4", nullptr, true);
    ASSERT_NE(p, nullptr);
    // An arbitrary start value that differs from the child's exit code 4, so it shows when the
    // code is written.
    uint32_t code = 12345;
    EXPECT_TRUE(PlatProcessRunning(p, &code));
    EXPECT_EQ(code, 12345u); // untouched while it runs
    // A wait of 0 ms merely asks and returns at once; -1 in the next call waits without limit.
    EXPECT_FALSE(PlatProcessWait(p, 0));
    EXPECT_TRUE(PlatProcessWait(p, -1));
    EXPECT_FALSE(PlatProcessRunning(p, &code));
    EXPECT_EQ(code, 4u);
    PlatProcessClose(p);
}

TEST(PlatformProcess, MissingProgramGivesNull)
{
    ScratchDir dir;
    EXPECT_EQ(PlatProcessStart("ryx_no_such_program_here.exe", nullptr, true), nullptr);
    EXPECT_STRNE(PlatLastErrorText(), "");
    EXPECT_EQ(PlatProcessStart(dir.Join("nothing.exe").c_str(), nullptr, true), nullptr);
    // The program exists here and the starting folder does not; that alone must make the start
    // fail.
    EXPECT_EQ(PlatProcessStart("cmd.exe /c exit 0", dir.Join("missing").c_str(), true), nullptr);
}

// --- Dynamic libraries ----------------------------------------------------

TEST(PlatformLibrary, LoadFindAndFree)
{
    PlatLibrary* lib = PlatLibraryLoad("kernel32.dll");
    ASSERT_NE(lib, nullptr);
    void* symbol = PlatLibrarySymbol(lib, "GetTickCount");
    ASSERT_NE(symbol, nullptr);
    // The symbol is the real function: it tells the same time as the layer.
    using TickFn = uint32_t (*)();
    // Asked before the layer. In the other order a tick between the two calls would make the
    // unsigned difference below huge.
    uint32_t viaSymbol = reinterpret_cast<TickFn>(symbol)();
    // GetTickCount is 32 bits wide and starts again from 0 after about 49.7 days, so the 64-bit
    // count of the layer is cut to the same width.
    uint32_t viaLayer = static_cast<uint32_t>(PlatTickCountMs());
    // Unsigned subtraction gives the right distance across that wrap as well: 5 - 0xFFFFFFFB is
    // 10.
    EXPECT_LT(viaLayer - viaSymbol, 1000u);
    EXPECT_EQ(PlatLibrarySymbol(lib, "RyxNoSuchFunction"), nullptr);
    PlatLibraryFree(lib);
    EXPECT_EQ(PlatLibraryLoad("ryx_no_such_library.dll"), nullptr);
}

// --- Environment and time -------------------------------------------------

TEST(PlatformEnv, SetGetRemoveAndRoom)
{
    const char* name = "RYX_PLATFORM_TEST_VAR";
    char buf[64];
    ASSERT_TRUE(PlatSetEnv(name, "value"));
    ASSERT_TRUE(PlatGetEnv(name, buf, sizeof buf));
    EXPECT_STREQ(buf, "value");
    // "value" has five characters, so six bytes are the smallest buffer that works.
    EXPECT_TRUE(PlatGetEnv(name, buf, 6));
    EXPECT_FALSE(PlatGetEnv(name, buf, 5)); // no room for the terminator
    EXPECT_STREQ(buf, "");
    // Set to nothing is still set.
    ASSERT_TRUE(PlatSetEnv(name, ""));
    // The return value tells the two cases apart: a variable set to an empty text gives true, a
    // missing one gives false.
    EXPECT_TRUE(PlatGetEnv(name, buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    ASSERT_TRUE(PlatSetEnv(name, nullptr));
    EXPECT_FALSE(PlatGetEnv(name, buf, sizeof buf));
    EXPECT_FALSE(PlatGetEnv("RYX_PLATFORM_NEVER_SET", buf, sizeof buf));
}

TEST(PlatformTime, TicksGiveTheCalendarDate)
{
    struct Case {
        // Days of the week count from Sunday as 0: 29 February 2000 was a Tuesday, hence 2.
        int year, month, day, dayOfWeek;
    };
    // Noon UTC stays on the same date in every zone from UTC-11 to UTC+11.
    const Case cases[] = {
        {1980, 1, 1, 2}, {2000, 2, 29, 2}, {2021, 3, 15, 1}, {2038, 1, 19, 2}, {2100, 12, 31, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        uint64_t ticks = UtcTicks(c.year, c.month, c.day, 12, 0, 0);
        PlatTime t = PlatTimeFromTicks(ticks);
        // The ticks are kept as given, in UTC; only the calendar fields are turned into local
        // time. The hour is not checked, as it differs from zone to zone.
        EXPECT_EQ(t.ticks, ticks);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(t.second, 0);
        EXPECT_EQ(t.minute % 15, 0); // zone offsets are whole quarter hours
        // One second and one day later move the fields along.
        PlatTime later = PlatTimeFromTicks(ticks + 10000000ull);
        EXPECT_EQ(later.second, 1);
        PlatTime nextDay = PlatTimeFromTicks(ticks + 86400ull * 10000000ull);
        // The remainder takes Saturday, 6, back to Sunday, 0.
        EXPECT_EQ(nextDay.dayOfWeek, (c.dayOfWeek + 1) % 7);
    }
    // Beyond what Windows can express: the ticks stay, the fields are zero.
    PlatTime bad = PlatTimeFromTicks(UINT64_MAX);
    // A caller can still compare or store the ticks of a time that cannot be shown; the year 0
    // marks the fields as unusable.
    EXPECT_EQ(bad.ticks, UINT64_MAX);
    EXPECT_EQ(bad.year, 0);
}

TEST(PlatformTime, LocalTimeAndTickCount)
{
    PlatTime now = PlatLocalTime();
    // Converting the ticks again must give the same fields, which shows that PlatLocalTime fills
    // both parts from one moment and in the same zone.
    PlatTime again = PlatTimeFromTicks(now.ticks);
    EXPECT_EQ(now.year, again.year);
    EXPECT_EQ(now.month, again.month);
    EXPECT_EQ(now.day, again.day);
    EXPECT_EQ(now.hour, again.hour);
    EXPECT_EQ(now.minute, again.minute);
    EXPECT_EQ(now.second, again.second);
    EXPECT_GE(now.year, 2024);

    // A file written now carries a stamp close to the clock.
    ScratchDir dir;
    PlatFileInfo info;
    ASSERT_TRUE(PlatFileStat(dir.Write("now.txt", "x").c_str(), &info));
    const uint64_t kMinute = 60ull * 10000000ull;
    EXPECT_LT(info.modified.ticks, now.ticks + kMinute);
    EXPECT_GT(info.modified.ticks + kMinute, now.ticks);

    // The tick count moves in steps of about 16 ms and, under Wine, can lag
    // behind on a busy machine; half the sleep is a safe floor.
    uint64_t before = PlatTickCountMs();
    PlatSleep(200);
    uint64_t after = PlatTickCountMs();
    EXPECT_GE(after - before, 100u);
    // The generous upper limit leaves room for a slow machine but catches a count in the wrong
    // unit: 200 ms counted in microseconds would be 200000.
    EXPECT_LT(after - before, 10000u);
}

// --- Bad input ------------------------------------------------------------

TEST(PlatformBadInput, NullAndInvalidArgumentsFailCleanly)
{
    char buf[16];
    PlatFileInfo info;
    PlatDirEntry entry;
    uint32_t code = 0;
    struct Case {
        const char* what;
        // Gives true when the call was refused in its own way, be it null, false or -1, so one
        // loop can check all of them.
        std::function<bool()> refused;
    };
    // The lambdas that need a buffer or a structure capture the locals above by reference. Apart
    // from the argument under test the others are meant to be acceptable, so the refusal can be
    // put down to that one.
    const Case cases[] = {
        {"open null path", [] { return PlatFileOpen(nullptr, PLAT_ACCESS_READ, PLAT_SHARE_NONE, PLAT_OPEN_EXISTING) == nullptr; }},
        {"open empty path", [] { return PlatFileOpen("", PLAT_ACCESS_READ, PLAT_SHARE_NONE, PLAT_OPEN_EXISTING) == nullptr; }},
        {"open bad access", [] { return PlatFileOpen("x", 0, PLAT_SHARE_NONE, PLAT_OPEN_ALWAYS) == nullptr; }},
        {"open bad share", [] { return PlatFileOpen("x", PLAT_ACCESS_READ, 4, PLAT_OPEN_ALWAYS) == nullptr; }},
        {"open bad create", [] { return PlatFileOpen("x", PLAT_ACCESS_READ, PLAT_SHARE_NONE, 7) == nullptr; }},
        {"read null file", [&] { return PlatFileRead(nullptr, buf, 1) == -1; }},
        {"write null file", [] { return PlatFileWrite(nullptr, "x", 1) == -1; }},
        {"seek null file", [] { return !PlatFileSeek(nullptr, 0); }},
        {"size null file", [] { return PlatFileSize(nullptr) == -1; }},
        {"stat null path", [&] { return !PlatFileStat(nullptr, &info); }},
        {"stat null info", [] { return !PlatFileStat("C:\\", nullptr); }},
        {"attributes null path", [] { return !PlatSetAttributes(nullptr, 0); }},
        {"modified null path", [] { return !PlatSetModified(nullptr, 0); }},
        {"delete null path", [] { return !PlatFileDelete(nullptr); }},
        {"copy null target", [] { return !PlatFileCopy("C:\\x", nullptr, true); }},
        {"move null source", [] { return !PlatFileMove(nullptr, "C:\\x"); }},
        {"make null folder", [] { return !PlatMakeDirectory(nullptr); }},
        {"remove empty folder name", [] { return !PlatRemoveDirectory(""); }},
        {"scan null pattern", [&] { return PlatDirFirst(nullptr, &entry) == nullptr; }},
        {"scan null entry", [] { return PlatDirFirst("C:\\*", nullptr) == nullptr; }},
        {"next null scan", [&] { return !PlatDirNext(nullptr, &entry); }},
        {"current dir no buffer", [] { return !PlatCurrentDirectory(nullptr, 10); }},
        {"current dir zero size", [&] { return !PlatCurrentDirectory(buf, 0); }},
        {"set current null", [] { return !PlatSetCurrentDirectory(nullptr); }},
        {"program path zero size", [&] { return !PlatProgramPath(buf, 0); }},
        {"temp dir no buffer", [] { return !PlatTempDirectory(nullptr, 10); }},
        {"start null command", [] { return PlatProcessStart(nullptr, nullptr, true) == nullptr; }},
        {"start empty command", [] { return PlatProcessStart("", nullptr, true) == nullptr; }},
        {"running null process", [&] { return !PlatProcessRunning(nullptr, &code); }},
        {"wait null process", [] { return !PlatProcessWait(nullptr, 0); }},
        {"load null library", [] { return PlatLibraryLoad(nullptr) == nullptr; }},
        {"symbol null library", [] { return PlatLibrarySymbol(nullptr, "GetTickCount") == nullptr; }},
        {"get env null name", [&] { return !PlatGetEnv(nullptr, buf, sizeof buf); }},
        {"get env no buffer", [] { return !PlatGetEnv("PATH", nullptr, 10); }},
        {"set env empty name", [] { return !PlatSetEnv("", "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.refused());
        // Refused arguments must leave an error text just as failed system calls do, so callers
        // can report both in the same way.
        EXPECT_STRNE(PlatLastErrorText(), "");
    }
    // Closing nothing is harmless.
    PlatFileClose(nullptr);
    // The tests above depend on this too: several of them close whatever an open gave, even when
    // it was null.
    PlatDirClose(nullptr);
    PlatProcessClose(nullptr);
    PlatLibraryFree(nullptr);
}

// --- Names the ANSI code page cannot hold -----------------------------------

namespace {

// A CJK character has no code in a Western code page: it stands as the
// marker, never as the '?' that a wild card would take.
TEST(PlatformNames, CharactersWithoutACodeAreMarked)
{
    // Under UTF-8 no character would be marked, so the expectations below could not hold.
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "every character has a code in UTF-8";
    char out[64];
    ASSERT_TRUE(PlatWideToAnsi(L"plain.txt", out, sizeof out));
    EXPECT_STREQ(out, "plain.txt");
    EXPECT_FALSE(PlatNameUnrepresentable(out));
    ASSERT_TRUE(PlatWideToAnsi(L"a\u4E2D\u6587b.txt", out, sizeof out));
    // The literal is split because 'b' is a hexadecimal digit: written together, \x01b would be
    // read as one character. Two characters without a code give two markers.
    EXPECT_STREQ(out, "a\x01\x01" "b.txt");
    EXPECT_TRUE(PlatNameUnrepresentable(out));
    EXPECT_EQ(strchr(out, '?'), nullptr);
    // A character outside the basic plane counts once.
    ASSERT_TRUE(PlatWideToAnsi(L"x\U0001F600y", out, sizeof out));
    // On Windows this character is stored as two UTF-16 units, yet it must give one marker and not
    // two.
    EXPECT_STREQ(out, "x\x01y");
    char shown[64];
    // For display the markers become '?'. The result is for reading only: as a file name each '?'
    // would act as a wild card.
    PlatNameShown("a\x01\x01" "b.txt", shown, sizeof shown);
    EXPECT_STREQ(shown, "a??b.txt");
    // Too long for the room given: cut, and said so.
    EXPECT_FALSE(PlatWideToAnsi(L"abcdef", out, 4));
    EXPECT_STREQ(out, "abc");
}

TEST(PlatformNames, AFolderEntryWithoutACodeIsMarked)
{
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "every character has a code in UTF-8";
    ScratchDir dir;
    // Widens the path byte by byte, which gives the right name as long as the scratch folder's
    // path is plain ASCII.
    std::wstring wide(dir.path().begin(), dir.path().end());
    // Made with the wide Windows call, as a char path has no way to express this name.
    HANDLE h = CreateFileW((wide + L"\\n\u4E2D.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with null.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    PlatDirEntry entry;
    // The wild card stands in for the character without a code, so the file is found even though
    // its name cannot be written in the pattern.
    PlatDirScan* scan = PlatDirFirst((dir.path() + "\\n*.txt").c_str(), &entry);
    ASSERT_NE(scan, nullptr);
    EXPECT_STREQ(entry.name, "n\x01.txt");
    PlatDirClose(scan);
    // Deleted by its wide name as well: the marked name that the scan gave does not lead back to
    // the file.
    DeleteFileW((wide + L"\\n\u4E2D.txt").c_str());
}

} // namespace
