/*
 * Checks how a file name is looked up along a ';'-separated list of folders held in a session
 * variable. A test puts files into scratch folders, stores the list under kVar, then asks
 * PathSearchFile for a composed path or FileOpenByPath for a stream and compares the answer with
 * the folder it expects. Calls that should stay quiet are checked through the messages collected
 * in fe. The last two tests, on folder listings and hidden names, need no session.
 */
#include "core/path_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

const char* const kVar = "ZPATH.TEST";
const char* const kInvalidMode = "FileOpenByPath: invalid open mode specified, must be 'r' or 'w'.";

// Takes over the stream: it is closed here, so the caller must not use it again and must rule out
// null beforehand.
std::string ReadAllAndClose(FILE* file)
{
    std::string text;
    char buf[256];
    size_t got;
    // Appending by count keeps zero bytes in the text. A file of 600 bytes comes in as 256, 256
    // and 88, and the next read gives 0 and ends the loop.
    while ((got = fread(buf, 1, sizeof buf, file)) > 0)
        text.append(buf, got);
    fclose(file);
    return text;
}

// Two folders "one" and "two" under a scratch folder, plus a path that is
// not there; each folder's copy of a file holds the folder's name so that a
// test can tell which one was opened.
class PathSearchTest : public SessionTest {
protected:
    ScratchDir dir;
    std::string one, two, missing;

    void SetUp() override
    {
        SessionTest::SetUp();
        one = dir.MakeDir("one");
        two = dir.MakeDir("two");
        // Only the name is composed; the tests for absent folders rely on nobody creating it.
        missing = dir.Join("absent");
    }

    // Replaces an earlier copy of the file, and "wb" keeps line ends as given. A failed ASSERT_NE
    // returns from this helper only, so the calling test would still run on.
    void WriteIn(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        FILE* f = fopen((folder + "\\" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    std::string Search(const std::string& name, size_t outSize = 256)
    {
        // The buffer starts full of 'x' with no terminator, so a result of "" proves that the
        // search itself wrote one. outSize must be at least 1, or there would be nothing to read
        // back.
        std::vector<char> out(outSize, 'x');
        PathSearchFile(session, kVar, name.c_str(), out.data(), out.size());
        return std::string(out.data());
    }

    // A spelling of folder padded with ".\" steps so that folder + '\' +
    // a file name makes exactly `total` characters; the file name to use
    // comes back in *name. The padding keeps naming the same folder.
    std::string PaddedFolder(const std::string& folder, size_t total, std::string* name)
    {
        std::string padded = folder;
        // Each step adds two characters and is taken only while a separator and an 8-character
        // name still fit. With a folder of 40 and a total of 255, padding stops at 246 and leaves
        // 255 - 246 - 1 = 8 characters, "ffff.txt"; a total of 256 leaves 9.
        while (padded.size() + 2 + 1 + 8 <= total)
            padded += "\\.";
        // Unsigned arithmetic: the folder must be at least five characters shorter than total, or
        // the lengths here and in the next line wrap around.
        size_t nameLength = total - padded.size() - 1;
        *name = std::string(nameLength - 4, 'f') + ".txt";
        return padded;
    }
};

// Runs every case through both functions, so the path reported by the search and the file opened
// for reading must come from the same folder.
TEST_F(PathSearchTest, ReadModeAndSearchTakeTheFirstFolderHoldingTheFile)
{
    WriteIn(two, "only2.txt", "two");
    WriteIn(one, "both.txt", "one");
    WriteIn(two, "both.txt", "two");

    struct Case {
        std::string list;
        const char* file;
        const char* mode;
        std::string expectedPath; // "" when no folder holds the file
    };
    const std::vector<Case> cases = {
        {one + ";" + two, "only2.txt", "r", two + "\\only2.txt"},
        {one + ";" + two, "only2.txt", "R", two + "\\only2.txt"},
        {one + ";" + two, "only2.txt", "rb", two + "\\only2.txt"},
        {one + ";" + two, "both.txt", "r", one + "\\both.txt"},
        {two + ";" + one, "both.txt", "r", two + "\\both.txt"},
        // A folder ending in '\' gets no second one.
        {one + "\\;" + two + "\\", "only2.txt", "r", two + "\\only2.txt"},
        // Empty entries name no folder.
        {";;" + one + ";;" + two + ";", "only2.txt", "r", two + "\\only2.txt"},
        {missing + ";" + two, "only2.txt", "r", two + "\\only2.txt"},
        {one + ";" + two, "nowhere.txt", "r", ""},
        {missing, "only2.txt", "r", ""},
        {";;", "only2.txt", "r", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " / " + c.file + " / " + c.mode);
        VarSetValue(session, kVar, c.list.c_str());
        EXPECT_EQ(Search(c.file), c.expectedPath);
        FILE* f = FileOpenByPath(session, kVar, c.file, c.mode);
        if (c.expectedPath.empty()) {
            EXPECT_EQ(f, nullptr);
        } else {
            ASSERT_NE(f, nullptr);
            // The copies of both.txt differ in content, so equal bytes show which folder the
            // stream came from.
            EXPECT_EQ(ReadAllAndClose(f), ReadFileBytes(c.expectedPath));
        }
    }
    // A file that is not found is no error here: null or "" is the whole answer.
    EXPECT_TRUE(fe.messages.empty());
}

// Writing does not look for an existing file: the first entry that names a folder wins, with empty
// entries passed over.
TEST_F(PathSearchTest, WriteModeUsesTheFirstFolderEvenWhenALaterOneHoldsTheFile)
{
    struct Case {
        std::string list;
        const char* mode;
        std::string expectedFolder;
    };
    const std::vector<Case> cases = {
        {one + ";" + two, "w", one},
        {one + ";" + two, "W", one},
        {one + ";" + two, "wb", one},
        {one + "\\;" + two, "w", one},
        {";" + one + ";" + two, "w", one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " / " + c.mode);
        // Clears the output of the previous case, so "written" can only come from the open below.
        remove((one + "\\target.txt").c_str());
        WriteIn(two, "target.txt", "kept");
        VarSetValue(session, kVar, c.list.c_str());

        FILE* f = FileOpenByPath(session, kVar, "target.txt", c.mode);
        ASSERT_NE(f, nullptr);
        fputs("written", f);
        fclose(f);
        EXPECT_EQ(ReadFileBytes(c.expectedFolder + "\\target.txt"), "written");
        EXPECT_EQ(ReadFileBytes(two + "\\target.txt"), "kept");
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(PathSearchTest, WriteModeGivesNoStreamWhenTheFirstFolderIsMissing)
{
    VarSetValue(session, kVar, (missing + ";" + two).c_str());
    EXPECT_EQ(FileOpenByPath(session, kVar, "new.txt", "w"), nullptr);
    // Opening for write must not create the folder, nor fall back to the second one, which exists.
    EXPECT_FALSE(IsDirectory(session, missing.c_str()));
    EXPECT_EQ(ReadFileBytes(two + "\\new.txt"), "");
    EXPECT_TRUE(fe.messages.empty()); // the caller reports
}

TEST_F(PathSearchTest, ModesOtherThanReadOrWriteAreRefusedWithAMessage)
{
    WriteIn(one, "a.txt", "one");
    VarSetValue(session, kVar, one.c_str());
    // Together with "rb" and "wb" in the tests above, "+r" shows that the first character decides:
    // 'r' later in the mode does not help.
    const char* modes[] = {"a", "a+", "x", "+r", "", nullptr};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode != nullptr ? mode : "(null)");
        // Emptied for each mode, so that the count of exactly one message belongs to this call.
        fe.Clear();
        EXPECT_EQ(FileOpenByPath(session, kVar, "a.txt", mode), nullptr);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, kInvalidMode);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
    // Nothing was appended to the file by the refused modes.
    EXPECT_EQ(ReadFileBytes(one + "\\a.txt"), "one");
}

// Even the mode "a", refused with a message elsewhere, is silent here, so the empty list has to be
// answered before the mode is judged.
TEST_F(PathSearchTest, AnEmptyListGivesNothingWithoutAMessage)
{
    WriteIn(one, "a.txt", "one");
    VarSetValue(session, kVar, "");
    EXPECT_EQ(Search("a.txt"), "");
    const char* modes[] = {"r", "w", "a"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(FileOpenByPath(session, kVar, "a.txt", mode), nullptr);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(PathSearchTest, AMissingOrEmptyFileNameFindsNothing)
{
    VarSetValue(session, kVar, one.c_str());
    EXPECT_EQ(Search(""), "");
    // Filled beforehand so that the check below fails if a null name returns without clearing the
    // buffer.
    char out[16] = "junk";
    PathSearchFile(session, kVar, nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(FileOpenByPath(session, kVar, nullptr, "r"), nullptr);
    EXPECT_EQ(FileOpenByPath(session, kVar, "", "w"), nullptr);
    // A null output buffer is ignored rather than written through.
    PathSearchFile(session, kVar, "a.txt", nullptr, 256);
}

// A composed path of 255 characters is used; one of 256 is passed over as
// though the file were not there, even though the folder holds it.
TEST_F(PathSearchTest, ComposedPathsLongerThan255CharactersAreSkipped)
{
    struct Case {
        size_t total;
        bool usable;
    };
    // The two totals sit on either side of the limit, which counts folder, separator and name but
    // not the terminator.
    const Case cases[] = {{PATH_SEARCH_MAX, true}, {PATH_SEARCH_MAX + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        std::string name;
        std::string folder = PaddedFolder(one, c.total, &name);
        ASSERT_EQ(folder.size() + 1 + name.size(), c.total);
        // Written through the short spelling of the folder, so the file is there even when the
        // padded path is too long to be used.
        WriteIn(one, name, "long");
        VarSetValue(session, kVar, folder.c_str());

        std::string found = Search(name, 1000); // a larger buffer does not lift the limit
        EXPECT_EQ(found, c.usable ? folder + "\\" + name : "");
        FILE* r = FileOpenByPath(session, kVar, name.c_str(), "r");
        EXPECT_EQ(r != nullptr, c.usable);
        if (r != nullptr) {
            EXPECT_EQ(ReadAllAndClose(r), "long");
        }
        // Without this the write half could find the file left by the read half and prove nothing.
        remove((one + "\\" + name).c_str());

        FILE* w = FileOpenByPath(session, kVar, name.c_str(), "w");
        EXPECT_EQ(w != nullptr, c.usable);
        if (w != nullptr) {
            fputs("new", w);
            fclose(w);
            EXPECT_EQ(ReadFileBytes(one + "\\" + name), "new");
        } else {
            FILE* check = fopen((one + "\\" + name).c_str(), "rb");
            EXPECT_EQ(check, nullptr) << "no file is made for a skipped path";
            if (check != nullptr)
                fclose(check);
        }
        remove((one + "\\" + name).c_str());
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(PathSearchTest, SearchNeverWritesPastTheCallersBuffer)
{
    WriteIn(two, "only2.txt", "two");
    VarSetValue(session, kVar, (one + ";" + two).c_str());
    std::string full = two + "\\only2.txt";

    struct Case {
        size_t outSize;
        std::string expected;
    };
    // The buffer needs one byte more than the path for the terminator. When that is lacking the
    // result is "", since a shortened path could name some other file.
    const Case cases[] = {
        {full.size() + 1, full}, // exactly fits
        {full.size(), ""},       // one short: no cut path is given
        {1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outSize);
        // Eight marked bytes lie beyond the size that is passed on; the loop below finds a write
        // that runs past it.
        std::vector<char> buf(c.outSize + 8, '#');
        PathSearchFile(session, kVar, "only2.txt", buf.data(), c.outSize);
        EXPECT_EQ(std::string(buf.data()), c.expected);
        for (size_t i = c.outSize; i < buf.size(); i++)
            EXPECT_EQ(buf[i], '#') << "byte " << i;
    }
    // A zero-sized buffer is left alone.
    char untouched = '#';
    PathSearchFile(session, kVar, "only2.txt", &untouched, 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(PathSearchTest, IsDirectoryIsTrueOnlyForExistingFolders)
{
    WriteIn(one, "file.txt", "x");
    struct Case {
        std::string path;
        bool expected;
    };
    // A trailing '\' is accepted, while a file, a missing parent and an empty path all count as no
    // folder.
    const std::vector<Case> cases = {
        {dir.path(), true},
        {one, true},
        {one + "\\", true},
        {one + "\\file.txt", false},
        {missing, false},
        {missing + "\\deeper", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsDirectory(session, c.path.c_str()), c.expected);
    }
    EXPECT_FALSE(IsDirectory(session, nullptr));
}

} // namespace

namespace {

TEST(FolderFileStems, ListsTheFilesOfTheExtensionSortedWithoutRegardToCase)
{
    ScratchDir dir;
    for (const char* name : {"beta.pstl", "Alpha.PSTL", "gamma.pstlx", "two.dots.pstl", "plain.txt"})
        dir.Write(name, "x");
    dir.MakeDir("folder.pstl");
    // Only the last extension is taken off, so "two.dots.pstl" gives "two.dots", and "Alpha.PSTL"
    // matches although its extension is in capitals.
    const std::vector<std::string> want = {"Alpha", "beta", "two.dots"};
    EXPECT_EQ(FolderFileStems(dir.path(), ".pstl"), want) << "longer extensions, other files and folders left out";
    EXPECT_EQ(FolderFileStems(dir.path() + "\\", ".pstl"), want) << "a folder given with its backslash";
    EXPECT_TRUE(FolderFileStems(dir.Join("missing"), ".pstl").empty());
}

TEST(PathListHides, OnlyTheFirstFourFoldersHideLaterNames)
{
    // Each inner list holds the names of one earlier folder. The empty third list still counts as
    // a folder, so {"D"} is the fourth and hides "d", while {"E"} is the fifth and hides nothing.
    const std::vector<std::vector<std::string>> earlier = {{"A"}, {"b"}, {}, {"D"}, {"E"}};
    const struct {
        const char* name;
        bool hidden;
    } cases[] = {{"a", true}, {"B", true}, {"d", true}, {"E", false}, {"F", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PathListHides(earlier, c.name), c.hidden) << c.name;
}

} // namespace
