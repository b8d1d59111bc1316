/*
 * Loads real scratch folders into a DirList and checks which entries arrive, in what order, and
 * what stops a load early. The fixture keeps one list that each Load call passes back in, so a
 * test that wants a fresh one must free it and set it to null first. Sort tests load, call
 * DirListSort and read the order back by walking the linked entries. The helpers for sizes,
 * extensions and sort keys are tested without a session. The last test swaps the folder scan for
 * one held in memory, because it needs a link that leads back to its parent.
 */
#include "filelist/dir_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Walks from the head with SListNext and from entry to entry with ListNext, so the result shows
// the list's present order, which is what the sort tests compare.
std::vector<std::string> Names(const ListHead* head)
{
    std::vector<std::string> out;
    for (auto* e = static_cast<DirEntry*>(SListNext(head)); e != nullptr; e = static_cast<DirEntry*>(ListNext(e)))
        out.push_back(e->name);
    return out;
}

class DirListTest : public SessionTest {
protected:
    ScratchDir dir;
    DirList* list = nullptr;

    void TearDown() override
    {
        // Tests that load nothing into the fixture leave the pointer null, so DirListFree has to
        // accept that. The limit message is told once until it is reset, and without the reset a
        // later test could wait for it in vain. The base class comes last because the list was
        // loaded with its session.
        DirListFree(list);
        DirListLimitMessageReset();
        SessionTest::TearDown();
    }

    DirList* Load(const char* mask, uint8_t flags, bool paths = false, bool recurse = false)
    {
        list = DirListLoad(session, list, dir.path().c_str(), mask, flags, paths, recurse);
        return list;
    }

    // A file whose size is given; contents are blanks.
    void File(const std::string& name, size_t size) { dir.Write(name, std::string(size, ' ')); }
};

TEST_F(DirListTest, MasksAndFlagsSplitDirectoriesFromFiles)
{
    File("a.c", 3);
    File("b.h", 4);
    File("c.c", 5);
    dir.MakeDir("sub");
    dir.MakeDir("RECYCLER");
    dir.MakeDir("Recycler2");
    ASSERT_NE(Load("*.c", DIRLOAD_FILES), nullptr);
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"a.c", "c.c"}));
    EXPECT_TRUE(Names(&list->dirs).empty());
    // Loading into the same list with another flag adds to it: the two files of the first load are
    // still counted below, next to the two directories.
    ASSERT_NE(Load("*.*", DIRLOAD_DIRS), nullptr);
    std::vector<std::string> dirs = Names(&list->dirs);
    EXPECT_EQ(dirs.size(), 2u); // sub and Recycler2; never RECYCLER, "." or ".."
    EXPECT_EQ(list->fileCount, 2);
    EXPECT_EQ(list->dirCount, 2);
    // The folder is stored with a closing backslash although it was given without one.
    EXPECT_EQ(std::string(list->folder.text), dir.path() + "\\");
    EXPECT_FALSE(list->hasPaths);
}

TEST_F(DirListTest, MalformedFolderIsRefused)
{
    // A drive without a backslash and a relative path are both refused with null. No list is
    // passed in, so there is nothing to free afterwards.
    EXPECT_EQ(DirListLoad(session, nullptr, "C:", "*.*", DIRLOAD_FILES, false, false), nullptr);
    EXPECT_EQ(fe.LastMessage(), "Path must be in form 'drive:\\...' or '\\\\server\\...");
    EXPECT_EQ(DirListLoad(session, nullptr, "relative\\x", "*.*", DIRLOAD_FILES, false, false), nullptr);
}

TEST_F(DirListTest, RecursionStoresPathsAndStopsOnEscape)
{
    dir.MakeDir("one");
    dir.MakeDir("one\\two");
    File("one\\two\\deep.txt", 1);
    ASSERT_NE(Load("*.*", DIRLOAD_DIRS, true, true), nullptr);
    // A folder comes before what is found inside it. deep.txt is missing because only directories
    // were asked for.
    EXPECT_EQ(Names(&list->dirs), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(list->hasPaths);
    auto* two = static_cast<DirEntry*>(ListNext(SListNext(&list->dirs)));
    // folderPath is the folder that holds the entry, with a closing backslash, and not the path of
    // the entry itself.
    EXPECT_EQ(std::string(two->folderPath), dir.path() + "\\one\\");
    DirListFree(list);
    list = nullptr;
    // With 0 the escape is seen at the first poll. The load still returns a list: it is marked
    // aborted and keeps what was read until then, here "one" but not the deeper "two".
    fe.escapeAfterPolls = 0;
    ASSERT_NE(Load("*.*", DIRLOAD_DIRS, true, true), nullptr);
    EXPECT_TRUE(list->aborted);
    EXPECT_EQ(Names(&list->dirs), (std::vector<std::string>{"one"}));
}

TEST_F(DirListTest, EntryLimitStopsTheLoadAndTellsOnce)
{
    for (int i = 0; i < 5; i++)
        File("f" + std::to_string(i), 1);
    VarSetValue(session, "ZFLIST.MAXENTRIES", "3");
    ASSERT_NE(Load("*.*", DIRLOAD_FILES), nullptr);
    EXPECT_EQ(list->total, 3);
    EXPECT_EQ(fe.LastMessage(),
              "File List limited to 3 files, click on menu OPTIONS, item FILE LIST to change limit.");
    // The second load hits the limit of 3 again but must stay silent, so the first message is
    // cleared away to make a repeated one visible.
    fe.Clear();
    Load("*.*", DIRLOAD_FILES);
    EXPECT_EQ(list->total, 3);
    EXPECT_TRUE(fe.messages.empty());
    // A limit of 0 does not mean an empty or an endless list; the default takes its place.
    VarSetValue(session, "ZFLIST.MAXENTRIES", "0");
    DirListFree(list);
    list = nullptr;
    Load("*.*", DIRLOAD_FILES);
    EXPECT_EQ(list->maxEntries, DIRLIST_DEFAULT_MAX_ENTRIES);
}

TEST_F(DirListTest, NameOrderPutsNonLettersFirst)
{
    for (const char* n : {"b", "_x", "A2", "a1", "1z", "~t"})
        File(n, 1);
    Load("*", DIRLOAD_FILES);
    ASSERT_EQ(DirListSort(session, list, "name ascending"), 0);
    // Names that begin with a digit or a sign come first, in the order of their character codes,
    // so "~t" stands before "a1" although its code is higher than that of the letters. Letters are
    // then compared without regard to case, which puts "A2" between "a1" and "b".
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"1z", "_x", "~t", "a1", "A2", "b"}));
    // The order may be shortened to D, and the field is accepted in either case. Descending is the
    // exact reverse, signs included.
    ASSERT_EQ(DirListSort(session, list, "NAME D"), 0);
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"b", "A2", "a1", "~t", "_x", "1z"}));
    EXPECT_STREQ(list->sortField.text, "NAME");
    EXPECT_EQ(list->sortOrder, 'D');
}

TEST_F(DirListTest, SizeOrderReversesEqualSizes)
{
    File("x", 100);
    File("y", 100);
    File("z", 100);
    File("big", 5000);
    Load("*", DIRLOAD_FILES);
    // The result for equal sizes depends on the order before the sort, so each SIZE sort starts
    // from a NAME sort. Ascending turns x, y, z into z, y, x, while descending leaves them as they
    // were.
    DirListSort(session, list, "NAME");
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"big", "x", "y", "z"}));
    DirListSort(session, list, "SIZE");
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"z", "y", "x", "big"}));
    DirListSort(session, list, "NAME");
    DirListSort(session, list, "SIZE DESCENDING");
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"big", "x", "y", "z"}));
}

TEST_F(DirListTest, ExtensionGroupsKeepNameOrderInside)
{
    for (const char* n : {"b.c", "a.c", "z.h", "noext", "m.asm"})
        File(n, 1);
    Load("*", DIRLOAD_FILES);
    DirListSort(session, list, "EXT");
    // No extension counts as the lowest one, so "noext" leads, followed by asm, c and h.
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"noext", "m.asm", "a.c", "b.c", "z.h"}));
    DirListSort(session, list, "EXT D");
    // Only the groups change places. Inside the group c, "a.c" still comes before "b.c", so this
    // is not the reverse of the list above.
    EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"z.h", "a.c", "b.c", "m.asm", "noext"}));
}

TEST_F(DirListTest, BadSortTextsAreRefusedAndKeepTheOrder)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"NAME SIZE", "File List, SORT, only allowed to sort one field."},
        {"NAME bogus", "File List, SORT, invalid parameter 'BOGUS'"},
    };
    // The sizes run against the names: were SIZE applied in spite of the refusal, "b" with 1 byte
    // would come first and the check of the order would fail.
    File("b", 1);
    File("a", 2);
    Load("*", DIRLOAD_FILES);
    // An empty sort text sorts by NAME, which gives the known order that each refused text must
    // leave alone.
    DirListSort(session, list, "");
    for (const Case& c : cases) {
        EXPECT_EQ(DirListSort(session, list, c.text), -1) << c.text;
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Names(&list->files), (std::vector<std::string>{"a", "b"}));
        EXPECT_STREQ(list->sortField.text, "NAME");
    }
}

TEST_F(DirListTest, PathSortWithoutPathsKeepsOrder)
{
    File("b", 1);
    File("a", 1);
    Load("*", DIRLOAD_FILES);
    std::vector<std::string> before = Names(&list->files);
    // Entries loaded without paths have nothing to sort by, but this is not an error: the result
    // is 0 and the order stays.
    EXPECT_EQ(DirListSort(session, list, "PATH"), 0);
    EXPECT_EQ(Names(&list->files), before);
}

TEST(DirListHelpers, SizeWidthsAndThousands)
{
    struct Case {
        uint64_t n;
        int width;
        const char* text;
    };
    // The width counts the commas too: 12345678901234 has 14 digits and 4 commas, which makes 18.
    const Case cases[] = {
        {0, 1, "0"},
        {999, 3, "999"},
        {1000, 5, "1,000"},
        {4294967295ull, 13, "4,294,967,295"},
        // Sizes of 4 GiB and more keep their value.
        {4294967296ull, 13, "4,294,967,296"},
        {12345678901234ull, 18, "12,345,678,901,234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeTextWidth(c.n), c.width) << c.n;
        char text[32];
        NumFormatThousands(text, sizeof text, c.n);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(DirListHelpers, ExtensionsAndAttributeKeys)
{
    char ext[16];
    DirEntryExtension("prog.cbl", ext, sizeof ext);
    EXPECT_STREQ(ext, "CBL");
    DirEntryExtension("noext", ext, sizeof ext);
    EXPECT_STREQ(ext, "");
    // The extension has 16 letters and would need 17 bytes with its end mark, one more than the
    // buffer has. The result is then empty, not cut short.
    DirEntryExtension("x.abcdefghijklmnop", ext, sizeof ext);
    EXPECT_STREQ(ext, "");
    DirEntry e = {};
    char key[5];
    DirEntryAttrKey(&e, key);
    // An entry without attributes gets a key of Z's, which sorts behind any key with a letter A or
    // H in front. Otherwise each attribute has a fixed place and a dot marks one that is not set.
    EXPECT_STREQ(key, "ZZZZ");
    e.archive = 1;
    e.hiddenAttr = 1;
    DirEntryAttrKey(&e, key);
    EXPECT_STREQ(key, "A..H");
    e.action = ACTION_NONE;
    EXPECT_STREQ(DirEntryActionKey(&e), "ZZZZZZZ");
    e.action = ACTION_EDITED;
    EXPECT_STREQ(DirEntryActionKey(&e), "EDIT");
}

} // namespace

namespace {

// A folder tree held in memory: "C:\t\" holds the folder "real" and the
// link "loop" (a junction back to "C:\t\"); "real" holds the file "in.c".
struct FakeScan {
    // The position in items is kept in next, so the first entry and those that follow are handed
    // out by the same step.
    std::vector<PlatDirEntry> items;
    size_t next = 0;
};
// Holds each pattern that was asked for, even one for which the fake tree has no folder; this is
// how the test sees an attempt to enter the link.
std::vector<std::string> g_scanned;

PlatDirEntry Item(const char* name, uint32_t attributes)
{
    PlatDirEntry e = {};
    snprintf(e.name, sizeof e.name, "%s", name);
    e.attributes = attributes;
    return e;
}

PlatDirScan* FakeFirst(const char* pattern, PlatDirEntry* entry)
{
    g_scanned.push_back(pattern);
    auto* scan = new FakeScan;
    std::string p = pattern;
    if (p == "C:\\t\\*.*") {
        scan->items = {Item("real", PLAT_ATTR_DIRECTORY),
                       Item("loop", PLAT_ATTR_DIRECTORY | PLAT_ATTR_REPARSE_POINT)};
    } else if (p == "C:\\t\\real\\*.*") {
        scan->items = {Item("in.c", PLAT_ATTR_ARCHIVE)};
    }
    // A folder without entries gives null and no scan to close, so the object is deleted here. In
    // the other case the caller owns the scan until FakeClose deletes it.
    if (scan->items.empty()) {
        delete scan;
        return nullptr;
    }
    *entry = scan->items[scan->next++];
    return reinterpret_cast<PlatDirScan*>(scan);
}

bool FakeNext(PlatDirScan* s, PlatDirEntry* entry)
{
    auto* scan = reinterpret_cast<FakeScan*>(s);
    if (scan->next >= scan->items.size())
        return false;
    *entry = scan->items[scan->next++];
    return true;
}

void FakeClose(PlatDirScan* s)
{
    delete reinterpret_cast<FakeScan*>(s);
}

const DirListScanOps kFakeScan = {FakeFirst, FakeNext, FakeClose};

TEST_F(DirListTest, RecursionNeverEntersALink)
{
    g_scanned.clear();
    DirListSetScanOps(&kFakeScan);
    list = DirListLoad(session, nullptr, "C:\\t", "*.*", DIRLOAD_DIRS, true, true);
    // The fake is taken out right after the load and before the ASSERT, which may leave the test
    // early and would otherwise leave it in place for later tests.
    DirListSetScanOps(nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(&list->dirs), (std::vector<std::string>{"real", "loop"}));
    // The link is listed like other directories but never scanned. Had the load entered it, the
    // pattern "C:\t\loop\*.*" would stand here as a third one.
    EXPECT_EQ(g_scanned, (std::vector<std::string>{"C:\\t\\*.*", "C:\\t\\real\\*.*"}));
    auto* loop = static_cast<DirEntry*>(ListNext(SListNext(&list->dirs)));
    EXPECT_TRUE(loop->isLink);
}

} // namespace
