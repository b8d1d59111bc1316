/*
 * Checks that a file which could not be read is kept under another name before a write replaces
 * it. A path is noted as unreadable, either directly by the test or by a profile loader that
 * fails, and the next write to that path first moves the old content to a free .OLD name and
 * reports it. The first tests drive the note, forget and write calls by hand; the last two go
 * through the file profile and colourisation profile code to show that loading and saving are
 * joined by the same notes.
 */
#include "core/unreadable_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/color_profile.h"
#include "core/file_profile.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

class UnreadableFilesTest : public SessionTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        SessionTest::SetUp();
        // The three path variables name one scratch folder, so the profile loaders and WriteByPath
        // meet the same files.
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        VarSetValue(session, "ZPATH.COLORIZATION", dir.path().c_str());
        VarSetValue(session, "ZPATH.TEST", dir.path().c_str());
    }

    // Only opens, writes and closes: the keeping has to happen inside FileOpenByPath, before mode
    // "w" empties the old file. A refusal there shows up as false.
    bool WriteByPath(const char* name, const char* text)
    {
        FILE* f = FileOpenByPath(session, "ZPATH.TEST", name, "w");
        if (f == nullptr)
            return false;
        fputs(text, f);
        fclose(f);
        return true;
    }
};

TEST_F(UnreadableFilesTest, ANotedFileIsKeptAsideOnceWhenWritten)
{
    const std::string path = dir.Write("S.cs", "garbage");
    UnreadableFileNote(path.c_str());
    EXPECT_TRUE(UnreadableFileNoted(path.c_str()));
    ASSERT_TRUE(WriteByPath("S.cs", "new"));
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), "garbage");
    EXPECT_EQ(ReadFileBytes(path), "new");
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text,
              "'" + path + "' could not be read when it was loaded; it is kept as '" + path + ".OLD'.");
    // Kept once: the next write simply writes.
    EXPECT_FALSE(UnreadableFileNoted(path.c_str()));
    ASSERT_TRUE(WriteByPath("S.cs", "newer"));
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), "garbage");
    EXPECT_FALSE(PlatFileExists((path + ".OLD2").c_str()));

    // A second unreadable version takes the next free name.
    dir.Write("S.cs", "broken again");
    // The note has to be made again, because the first write used it up.
    UnreadableFileNote(path.c_str());
    ASSERT_TRUE(WriteByPath("S.cs", "newest"));
    EXPECT_EQ(ReadFileBytes(path + ".OLD2"), "broken again");
}

TEST_F(UnreadableFilesTest, AFileReadableAgainOrGoneIsNotKept)
{
    const std::string path = dir.Write("R.cs", "old");
    UnreadableFileNote(path.c_str());
    UnreadableFileForget(path.c_str());
    ASSERT_TRUE(WriteByPath("R.cs", "new"));
    EXPECT_FALSE(PlatFileExists((path + ".OLD").c_str()));

    const std::string gone = dir.Join("G.cs");
    // There is no G.cs on disk, so nothing can be kept, and the note must not stop the write.
    UnreadableFileNote(gone.c_str());
    ASSERT_TRUE(WriteByPath("G.cs", "new"));
    EXPECT_FALSE(PlatFileExists((gone + ".OLD").c_str()));
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(UnreadableFilesTest, AFileThatCannotBeKeptIsNotWritten)
{
    const std::string path = dir.Write("K.cs", "old");
    // Every kept name is taken by a folder.
    dir.MakeDir("K.cs.OLD");
    // With .OLD itself this takes 99 names, .OLD and .OLD2 to .OLD99, after which the write is
    // refused and the old content stays in place.
    for (int n = 2; n <= 99; n++)
        dir.MakeDir("K.cs.OLD" + std::to_string(n));
    UnreadableFileNote(path.c_str());
    EXPECT_FALSE(WriteByPath("K.cs", "new"));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(fe.LastMessage(), "Unable to keep the unreadable file '" + path + "', it is not written.");
    // The note is made by path alone, without a session, so it is dropped here rather than left
    // for later tests.
    UnreadableFileForget(path.c_str());
}

// A file profile whose reading stopped at a bad line holds only part of
// the user's settings: saving it keeps the whole file beside the new one.
TEST_F(UnreadableFilesTest, APartlyReadFileProfileIsKeptWhenSaved)
{
    const std::string text = "CapsMode=ON\nRecfm=fixed\nMaxRecLen=133\nTabs=8,16\n";
    const std::string path = dir.Write("PART.fp", text);
    FileProfile* p = FileProfileLoad(session, "PART");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fe.messages.size(), 1u); // the bad line's own message
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), text);
    EXPECT_NE(ReadFileBytes(path).find("CapsMode=ON"), std::string::npos);
    FileProfileFree(session, p);

    // A clean profile is saved over without a copy.
    fe.Clear();
    const std::string clean = dir.Write("CLEAN.fp", "CapsMode=ON\n");
    p = FileProfileLoad(session, "CLEAN");
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    EXPECT_FALSE(PlatFileExists((clean + ".OLD").c_str()));
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    FileProfileFree(session, p);
}

TEST_F(UnreadableFilesTest, ABrokenColourisationProfileIsKeptWhenWritten)
{
    const std::string text = "COLOR_ALIAS=X\nCOLOR_WORD=if\n";
    const std::string path = dir.Write("BRK.clr", text);
    // No explicit note is made in this test: the failed read has to make it, or the write below
    // would leave no .OLD copy.
    EXPECT_EQ(ColorProfileRead(session, "BRK"), nullptr);
    ColorProfile* fresh = ColorProfileNew(session, "BRK");
    ASSERT_EQ(ColorProfileWrite(session, fresh), 0);
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), text);
    ColorProfileFree(fresh);
}

} // namespace
