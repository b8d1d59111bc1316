// Removals in a run over the file list on top: entries found by path as a
// walk of the list finds them, counts kept right, and the list drawn once
// for a whole D block instead of once for each entry.
#include "filelist/file_list_removals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// A plain global, because the repaint callback receives the session and the list but no pointer to
// the test.
int g_repaints = 0;

void CountRepaint(Session*, FileListRec*)
{
    g_repaints++;
}

// Only the repaint is counted; every other operation is absent.
FileListWindowOps CountingOps()
{
    // Value-initialized, which leaves the other function pointers null.
    FileListWindowOps ops = {};
    ops.repaint = CountRepaint;
    return ops;
}

// The list code is handed a pointer to this, so it needs a lifetime longer than a single test.
const FileListWindowOps kCountingOps = CountingOps();

constexpr int kFiles = 30;

// The list holds one directory, d1, and the files f00 to f29 with three bytes each, so it starts
// with 31 rows and 90 bytes.
class FileListRemovalsTest : public SessionTest {
protected:
    ScratchDir dir;
    FileListRec* rec = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        const char* settings[][2] = {
            {"ZFLIST.TYPE", "*.*"},         {"ZFLIST.DIRMASK", "*.*"},        {"ZFLIST.SHOW.DIRS", "TRUE"},
            {"ZFLIST.SHOW.FILES", "TRUE"},  {"ZFLIST.SORT", "NAME"},          {"ZFLIST.FORMAT.DATE", "ISO"},
            {"ZFLIST.CONFIRMDELETE", "FALSE"},
        };
        for (auto& s : settings)
            VarSetValue(session, s[0], s[1]);
        VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
        dir.MakeDir("d1");
        for (int i = 0; i < kFiles; i++)
            dir.Write(Name(i), "123");
        ASSERT_EQ(FileListCreate(session, 1), 0);
        rec = FileListStackTop(session);
        g_repaints = 0;
        // Installed after the list is created, so the first drawing is not counted.
        FileListWindowOpsSet(&kCountingOps);
    }

    void TearDown() override
    {
        // Taken out before the lists are destroyed, so the teardown runs without the counting
        // callback.
        FileListWindowOpsSet(nullptr);
        FileListsDestroyAll(session);
        SessionTest::TearDown();
    }

    static std::string Name(int i)
    {
        char name[16];
        // Two digits keep the name order equal to the number order; without the padding f10 would
        // sort before f2.
        snprintf(name, sizeof name, "f%02d", i);
        return name;
    }

    // Finds an entry by walking the visible rows, which makes it an independent check on the
    // indexed look-up. Gives null for a hidden or removed entry.
    DirEntry* Entry(const std::string& name)
    {
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            if (name == e->name)
                return e;
        return nullptr;
    }

    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            out.push_back(e->name);
        return out;
    }
};

TEST_F(FileListRemovalsTest, ADeleteBlockDrawsTheListOnceNotForEachEntry)
{
    FlistMarkEntry(session, Entry(Name(2)), "DD");
    // The block runs from f02 to f27, both included: 26 of the 30 files.
    FlistMarkEntry(session, Entry(Name(kFiles - 3)), "DD");
    FileListProcessLineCmds(session);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"d1", Name(0), Name(1), Name(kFiles - 2), Name(kFiles - 1)}));
    for (int i = 2; i < kFiles - 2; i++)
        EXPECT_FALSE(PlatFileExists(dir.Join(Name(i)).c_str())) << Name(i);
    EXPECT_EQ(rec->fileCount, 4u);
    EXPECT_EQ(rec->dirCount, 1u);
    // Four files of three bytes are left. With the directory they make five rows, so the
    // zero-based last index is 4.
    EXPECT_EQ(rec->byteTotal, 12u);
    EXPECT_EQ(rec->lastIndex, 4);
    // Once when the block's removals show, once for the end of the ENTER.
    EXPECT_LE(g_repaints, 2);
}

TEST_F(FileListRemovalsTest, LookUpsInARunFindWhatAWalkFinds)
{
    // The separator is added only when the path does not already end in one.
    const std::string folder = dir.path().back() == '\\' ? dir.path() : dir.path() + "\\";
    Entry(Name(5))->hidden = 1; // excluded: a walk does not find it
    struct Case {
        std::string path;
        const char* found; // null: not found
    };
    const std::vector<Case> cases = {
        {folder + Name(3), "f03"},
        {folder + "F04", "f04"}, // names compare without regard to case
        {folder + "d1", "d1"},
        {folder + Name(5), nullptr},
        {folder + "nothing", nullptr},
        {"C:\\elsewhere\\" + Name(3), nullptr},
    };
    // These answers are collected before the run begins, so they come from the plain walk and
    // serve as the reference for the look-ups inside it.
    std::vector<DirEntry*> walked;
    for (const Case& c : cases)
        walked.push_back(FileListFindEntry(session, c.path.c_str()));
    FileListRemovals run(session);
    for (size_t i = 0; i < cases.size(); i++) {
        DirEntry* e = FileListFindEntry(session, cases[i].path.c_str());
        // Comparing pointers proves that both ways reach the same entry, not just one of the same
        // name.
        EXPECT_EQ(e, walked[i]) << cases[i].path;
        EXPECT_EQ(e != nullptr ? std::string(e->name) : "", cases[i].found != nullptr ? cases[i].found : "")
            << cases[i].path;
    }
    // A removed entry is found no more; the list read anew is indexed anew.
    FileListRemoveEntry(session, FileListFindEntry(session, (folder + Name(3)).c_str()));
    EXPECT_EQ(FileListFindEntry(session, (folder + Name(3)).c_str()), nullptr);
    // The removal is already in effect for look-ups, but drawing is held back while the run is
    // open.
    EXPECT_EQ(g_repaints, 0);
    FileListCommand(session, "REFRESH");
    DirEntry* again = FileListFindEntry(session, (folder + Name(3)).c_str());
    ASSERT_NE(again, nullptr);
    // The pointer is checked against a fresh walk; those in walked date from before the refresh
    // and are not used again.
    EXPECT_EQ(again, Entry(Name(3)));
}

TEST_F(FileListRemovalsTest, WithoutARunEachRemovalShowsAtOnce)
{
    FileListRemoveEntry(session, Entry(Name(1)));
    // No run is open, so this single removal draws at once.
    EXPECT_EQ(g_repaints, 1);
    EXPECT_EQ(rec->fileCount, static_cast<uint32_t>(kFiles - 1));
    {
        // The braces matter: the run ends when this object is destroyed, and that is when the
        // held-back drawing happens.
        FileListRemovals run(session);
        FileListRemoveEntry(session, Entry(Name(2)));
        FileListRemoveEntry(session, Entry(Name(3)));
        EXPECT_EQ(g_repaints, 1);
        // The counts do not wait for the end of the run: 30 - 3 = 27 while the repaint count is
        // still 1.
        EXPECT_EQ(rec->fileCount, static_cast<uint32_t>(kFiles - 3));
    }
    EXPECT_EQ(g_repaints, 2);
    EXPECT_EQ(rec->fileCount, static_cast<uint32_t>(kFiles - 3));
    // 27 files and d1 make 28 rows, so the last index is 27, which happens to equal kFiles - 3.
    EXPECT_EQ(rec->lastIndex, kFiles - 3);
}

} // namespace
