/*
 * Checks how a file list is built from a real folder and the ZFLIST variables, and how it is
 * formatted, scrolled, sorted, filtered, written to a file and laid out. The fixture stores a full
 * set of settings but creates no list, so a test can add files and change settings before it calls
 * Open. After that, commands go in as text, and the results are read from the list record, the
 * session variables and what the fake front end recorded. Date texts are tested without a session,
 * and layouts from made-up window measures.
 */
#include "filelist/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform.h"
#include "core/variables.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Unlike a fixture that opens its list in SetUp, this one leaves the folder empty and the list
// unopened until the test asks for it.
class FileListTest : public SessionTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        SessionTest::SetUp();
        // Set for each test, so none depends on built-in defaults. A test overrides single values
        // before it calls Open.
        const char* defaults[][2] = {
            {"ZFLIST.TYPE", "*.*"},          {"ZFLIST.DIRMASK", "*.*"},       {"ZFLIST.RECURS", "FALSE"},
            {"ZFLIST.SHOW.DIRS", "TRUE"},    {"ZFLIST.SHOW.FILES", "TRUE"},   {"ZFLIST.SHOW.HIDDEN", "FALSE"},
            {"ZFLIST.SHOW.SYSTEM", "FALSE"}, {"ZFLIST.EXTSEPARATE", "TRUE"},  {"ZFLIST.MAXWIDTHNAME", "30"},
            {"ZFLIST.MAXWIDTHEXT", "6"},     {"ZFLIST.MAXENTRIES", "30000"},  {"ZFLIST.SORT", "NAME ASCENDING"},
            {"ZFLIST.FORMAT.DATE", "USA"},   {"ZFLIST.INCLUDE.ACTION", "TRUE"}, {"ZFLIST.CONFIRMDELETE", "TRUE"},
        };
        for (auto& d : defaults)
            VarSetValue(session, d[0], d[1]);
        VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
    }

    void TearDown() override
    {
        FileListsDestroyAll(session);
        SessionTest::TearDown();
    }

    FileListRec* Open()
    {
        // A fatal gtest check may only stand in a function returning void, so a failure is
        // recorded here and the caller receives whatever is on top, possibly null.
        EXPECT_EQ(FileListCreate(session, 1), 0);
        return FileListStackTop(session);
    }

    std::vector<std::string> Rows(FileListRec* rec)
    {
        std::vector<std::string> out;
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            out.push_back(e->name);
        return out;
    }

    // Looks at visible rows by full name, so a name that is displayed shortened is still found.
    DirEntry* Entry(FileListRec* rec, const std::string& name)
    {
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            if (name == e->name)
                return e;
        return nullptr;
    }
};

TEST_F(FileListTest, StatusLineCountsDirsFilesAndBytes)
{
    dir.MakeDir("d1");
    dir.MakeDir("d2");
    dir.MakeDir("d3");
    dir.Write("a.txt", std::string(1000, 'x'));
    dir.Write("b.txt", std::string(2500, 'x'));
    FileListRec* rec = Open();
    ASSERT_NE(rec, nullptr);
    // 1000 and 2500 bytes add up to the 3,500 shown with a thousands separator.
    EXPECT_STREQ(rec->statusText.text, "3 dirs,  2 files,  3,500 bytes,  sorted by NAME ASCENDING");
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"d1", "d2", "d3", "a.txt", "b.txt"}));
    // Zero-based: five rows end at index 4.
    EXPECT_EQ(rec->lastIndex, 4);
    ASSERT_FALSE(fe.frames.empty());
    EXPECT_EQ(fe.frames.front().kind, "filelist");
    EXPECT_EQ(fe.frames.front().name, "FLIST");
}

TEST_F(FileListTest, EmptyFolderShowsFolderAndMask)
{
    FileListRec* rec = Open();
    // With no rows there is nothing to count, so the status line shows the folder and the mask
    // instead.
    EXPECT_EQ(std::string(rec->statusText.text), dir.path() + "\\*.*");
}

TEST_F(FileListTest, RecursiveListWithoutDirsIsLocked)
{
    dir.MakeDir("sub");
    dir.Write("top.c", "1");
    dir.Write("sub\\inner.c", "22");
    VarSetValue(session, "ZFLIST.RECURS", "TRUE");
    VarSetValue(session, "ZFLIST.SHOW.DIRS", "FALSE");
    FileListRec* rec = Open();
    // Files of both folders are merged into one name order, so inner.c from the subfolder comes
    // before top.c.
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"inner.c", "top.c"}));
    EXPECT_STREQ(rec->statusText.text, "2 files,  3 bytes,  locked,  sorted by NAME ASCENDING");
}

TEST_F(FileListTest, CompoundMaskIsRefusedInRecursiveList)
{
    VarSetValue(session, "ZFLIST.RECURS", "TRUE");
    VarSetValue(session, "ZFLIST.TYPE", "*.c;*.h");
    EXPECT_EQ(FileListCreate(session, 1), -1);
    // A refused list must not stay behind on the stack.
    EXPECT_EQ(FileListStackTop(session), nullptr);
    EXPECT_TRUE(fe.HasMessage("Not allowed to specify compound file type in recursive File List."));
}

TEST_F(FileListTest, TwoMasksListAFileTwice)
{
    dir.Write("a.c", "1");
    dir.Write("b.h", "1");
    // a.c matches both masks and is listed once for each; b.h matches neither.
    VarSetValue(session, "ZFLIST.TYPE", "*.c;a.*");
    FileListRec* rec = Open();
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"a.c", "a.c"}));
}

TEST_F(FileListTest, LongNamesGetShortNames)
{
    std::string name40(40, 'n');
    dir.Write(name40, "1");
    FileListRec* rec = Open();
    ASSERT_EQ(rec->nameWidth, 30);
    DirEntry* e = Entry(rec, name40);
    ASSERT_NE(e->shortName, nullptr);
    // The width is 30, so 27 characters and three dots fill it. The entry keeps its full name,
    // which is how it was found above.
    EXPECT_EQ(std::string(e->shortName), std::string(27, 'n') + "...");
}

TEST(FileListDates, DateStyles)
{
    DirEntry e = {};
    e.year = 2024;
    e.month = 3;
    e.day = 7;
    e.minute = 5;
    e.second = 9;
    struct Case {
        const char* style;
        int hour;
        const char* text;
    };
    // USA uses a 12-hour clock: 13 becomes 1 PM, 12 stays 12 PM and 0 stays 0 AM, and the seconds
    // are left out. The other known styles use 24 hours and show the seconds of 9. A style that is
    // not known gives question marks.
    const Case cases[] = {
        {"USA", 0, " 3/07/2024   0:05AM"},  {"USA", 12, " 3/07/2024  12:05PM"},
        {"USA", 13, " 3/07/2024   1:05PM"}, {"EUR", 13, " 7.03.2024  13.05.09"},
        {"ISO", 8, "2024-03-07  08.05.09"}, {"JIS", 8, "2024-03-07  08:05:09"},
        {"XYZ", 8, "\\????  ??:??:??"},
    };
    for (const Case& c : cases) {
        e.hour = c.hour;
        char text[40];
        FileListDateText(&e, c.style, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.style << " " << c.hour;
    }
}

TEST_F(FileListTest, InformationTextHasItsColumns)
{
    dir.MakeDir("d");
    dir.Write("f.txt", std::string(1234, 'x'));
    FileListRec* rec = Open();
    DirEntry* f = Entry(rec, "f.txt");
    DirEntry* d = Entry(rec, "d");
    std::string info = f->propertiesText;
    // size width 5, date 19, attributes 4, action 7, blanks between.
    EXPECT_EQ(info.substr(0, 7), "1,234  ");
    // The offset is 5 + 2 + 19 + 2 + 4 = 32, just behind the attributes. An entry without an
    // action shows seven dots there, between two blanks on either side. Date and attributes are
    // skipped, since they depend on the machine.
    EXPECT_EQ(info.substr(5 + 2 + 19 + 2 + 4, 11), "  .......  ");
    EXPECT_EQ(std::string(d->propertiesText).substr(0, 5), "<DIR>");
}

TEST_F(FileListTest, ScrollingCommands)
{
    for (int i = 0; i < 100; i++) {
        char name[16];
        // Three digits make the row number equal to the number in the name, so f050 is row 50.
        snprintf(name, sizeof name, "f%03d", i);
        dir.Write(name, "x");
    }
    FileListRec* rec = Open();
    ASSERT_GT(rec->visibleRows, 0);
    struct Step {
        const char* command;
        int top;
    };
    // The page size comes from the window, so the expected positions are computed from it.
    int page = rec->visibleRows;
    // Every step starts where the one before ended: 5, then 5 - 3 = 2, a page down and a page up
    // back to 2. UP 3x counts as 3. BOTTOM puts the last row at the foot of the page, and locate
    // f05 stops at f050, the first name with that beginning.
    const Step steps[] = {
        {"DOWN 5", 5}, {"UP 3x", 2}, {"DOWN", 2 + page}, {"UP", 2}, {"top;down 5", 5}, {"UP MAX", 0},
        {"BOTTOM", 100 - page}, {"up m", 0}, {"locate f05", 50}, {"LOCATE FILE f07", 70},
    };
    for (const Step& s : steps) {
        FileListCommand(session, s.command);
        EXPECT_EQ(rec->topRow, s.top) << s.command;
    }
    FileListCommand(session, "UP abc");
    EXPECT_EQ(fe.LastMessage(), "UP: 'abc' is not a valid parameter.");
    FileListCommand(session, "LOCATE DIR f0");
    // The folder has no directories, so the search for one fails. The message shows the name in
    // upper case.
    EXPECT_EQ(fe.LastMessage(), "Directory name starting with 'F0' not found.");
}

TEST_F(FileListTest, SettingCommands)
{
    dir.Write("a", "1");
    Open();
    struct Case {
        const char* command;
        const char* var;
        const char* value;
        const char* message;
    };
    // The order matters: a refused command must leave the value set by the row before it. So YES
    // leaves TRUE, and 64001 leaves 64000. MAXRECLEN 0 stores an empty value, not a zero.
    const Case cases[] = {
        {"CONFIRM off", "ZFLIST.CONFIRMDELETE", "FALSE", nullptr},
        {"CONFIRM ON", "ZFLIST.CONFIRMDELETE", "TRUE", nullptr},
        {"CONFIRM YES", "ZFLIST.CONFIRMDELETE", "TRUE", "CONFIRM requires one parameter:  P1 = ON | OFF"},
        {"MAXRECLEN 64000", "ZMAXRECLEN", "64000", nullptr},
        {"MAXRECLEN 64001", "ZMAXRECLEN", "64000", "MAXRECLEN may not exceed 64000"},
        {"MAXRECLEN 0", "ZMAXRECLEN", "", nullptr},
        {"IMACRO mymac", "ZIMACRO", "mymac", nullptr},
        {"PROFILE cobol", "ZPROFILE", "cobol", nullptr},
    };
    for (const Case& c : cases) {
        fe.Clear();
        FileListCommand(session, c.command);
        EXPECT_STREQ(VarGetValue(session, c.var), c.value) << c.command;
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message) << c.command;
        } else {
            // An accepted setting must be silent.
            EXPECT_TRUE(fe.messages.empty()) << c.command;
        }
    }
}

TEST_F(FileListTest, UnknownWordHandsOnOnlyTheRest)
{
    dir.Write("a", "1");
    FileListRec* rec = Open();
    fe.commands.clear();
    FileListCommand(session, "down 1;edit c:\\x.txt;top");
    ASSERT_EQ(fe.commands.size(), 1u);
    // The list carries out down 1 itself, then meets a word it does not know and passes on that
    // word with all that follows. The final top is handed on too, although the list knows that
    // command.
    EXPECT_EQ(fe.commands[0].text, "edit c:\\x.txt;top");
    (void)rec;
}

TEST_F(FileListTest, SortCommandStoresTheSetting)
{
    dir.Write("b", "1");
    dir.Write("a", "22");
    FileListRec* rec = Open();
    FileListCommand(session, "SORT SIZE DESCENDING");
    // a has two bytes and b has one, so a leads when sizes descend.
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"a", "b"}));
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SORT"), "SIZE DESCENDING");
    EXPECT_STREQ(rec->statusText.text, "2 files,  3 bytes,  sorted by SIZE DESCENDING");
}

TEST_F(FileListTest, MakeDirAndParent)
{
    dir.Write("file", "1");
    FileListRec* rec = Open();
    FileListCommand(session, "MAKEDIR newdir");
    EXPECT_TRUE(PlatIsDirectory(dir.Join("newdir").c_str()));
    // The top of the stack is asked for again after the command instead of relying on the earlier
    // pointer.
    EXPECT_EQ(Rows(FileListStackTop(session)), (std::vector<std::string>{"newdir", "file"}));
    FileListCommand(session, "MAKEDIR file");
    EXPECT_EQ(fe.LastMessage(),
              "File " + dir.Join("file") + " already exists, can not create directory with same name.");
    fe.commands.clear();
    FileListCommand(session, "PARENT");
    // PARENT ends the current list, stores the new path and asks for a new list by command.
    EXPECT_EQ(FileListStackTop(session), nullptr);
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "FILELIST NEW");
    // Keeps the last backslash: a folder C:\\x\\y has the parent C:\\x\\.
    std::string parent = dir.path().substr(0, dir.path().rfind('\\') + 1);
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), parent.c_str());
    (void)rec;
    char out[8];
    FileListParentDir(session, "C:\\", out, sizeof out);
    // A root has no parent, so the output is empty and a message tells why.
    EXPECT_STREQ(out, "");
    EXPECT_EQ(fe.LastMessage(), "At root directory, can not back up.");
}

// A filter test receives the entry as an untyped pointer and answers true to keep it.
bool HitOnC(const void* entry)
{
    return static_cast<const DirEntry*>(entry)->name[0] == 'c';
}

// Keeps names that do not start with a, so b and c pass. The directory d would pass as well, yet
// the rows expected below do not contain it.
bool HitOnB(const void* entry)
{
    return static_cast<const DirEntry*>(entry)->name[0] != 'a';
}

TEST_F(FileListTest, FilterLevelsComeBackOneEndAtATime)
{
    dir.MakeDir("d");
    for (const char* n : {"a", "b", "c"})
        dir.Write(n, "1");
    FileListRec* rec = Open();
    ASSERT_TRUE(FileListFilterOpen(session, HitOnB));
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"b", "c"}));
    // A filtered list no longer shows the whole folder, so it is locked while a filter is open.
    EXPECT_TRUE(rec->locked);
    ASSERT_TRUE(FileListFilterOpen(session, HitOnC));
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"c"}));
    // Ends the inner filter only. The next end removes the outer one and the lock with it, and the
    // one after that closes the list itself.
    FileListEnd(session);
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"b", "c"}));
    FileListEnd(session);
    EXPECT_EQ(Rows(rec), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_FALSE(rec->locked);
    EXPECT_EQ(rec->fileCount, 3u);
    FileListEnd(session);
    EXPECT_EQ(FileListStackTop(session), nullptr);
}

TEST_F(FileListTest, FilterLevelBeyondTheLastIsRefused)
{
    dir.Write("c", "1");
    FileListRec* rec = Open();
    // Every level keeps c, so the list is not empty at any depth and the limit is the sole reason
    // for the refusal.
    for (int i = 0; i < FLIST_FILTER_LEVELS; i++)
        ASSERT_TRUE(FileListFilterOpen(session, HitOnC));
    fe.Clear();
    EXPECT_FALSE(FileListFilterOpen(session, HitOnC));
    // The refused filter must not change the level.
    EXPECT_EQ(rec->filterLevel, FLIST_FILTER_LEVELS);
    EXPECT_FALSE(fe.messages.empty());
}

TEST_F(FileListTest, ListFileHasHeadingRowsAndTotals)
{
    dir.Write("a.txt", "12");
    dir.Write("b.txt", "345");
    Open();
    std::string out = dir.Join("list.out");
    ASSERT_TRUE(FileListWriteToFile(session, out.c_str()));
    std::string text = ReadFileBytes(out);
    std::string head = "// File List for: " + dir.path() + "\\*.*";
    // The rule is as long as the heading: two slashes and a dash for each remaining character.
    std::string rule = "//" + std::string(head.size() - 2, '-');
    // A result of 0 means that the heading stands at the very start of the file, after one empty
    // line.
    EXPECT_EQ(text.find("\r\n" + rule + "\r\n" + head + "\r\n" + rule + "\r\n\r\n"), 0u) << text;
    EXPECT_NE(text.find("\r\na.txt         2  "), std::string::npos) << text;
    // 2 + 3 = 5 bytes. The output file lies in the same folder but is not counted, because the
    // list was read before it existed.
    std::string total = "// 0 directories, 2 files, 5 bytes";
    EXPECT_NE(text.find("\r\n\r\n//" + std::string(total.size() - 2, '-') + "\r\n" + total + "\r\n"),
              std::string::npos)
        << text;
}

TEST_F(FileListTest, FindEntryIgnoresCase)
{
    dir.Write("Mixed.Txt", "1");
    Open();
    std::string upper = dir.path();
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(FileListFindEntry(session, (upper + "\\MIXED.TXT").c_str()), nullptr);
    // Without a backslash there is no folder part to compare, so nothing is found.
    EXPECT_EQ(FileListFindEntry(session, "nobackslash"), nullptr);
}

TEST_F(FileListTest, LayoutOfANarrowAndALowWindow)
{
    dir.Write("a", "1");
    FileListRec* rec = Open();
    FileListMetrics m = {8, 16, 150, 600, true, 4, 4, 20, 20};
    FileListLayoutCompute(rec, m);
    // At a width of 150 no room is left for the command field; its width must become 0, not
    // negative.
    EXPECT_EQ(rec->geo.command.width, 0);
    EXPECT_EQ(rec->geo.back.x, 3);
    m = {8, 16, 800, 80, true, 4, 4, 20, 20};
    FileListLayoutCompute(rec, m);
    // A window too low for a single row gives 0 rows. The very high one further down is capped at
    // FLIST_ROWS.
    EXPECT_EQ(rec->geo.visibleRows, 0);
    m = {8, 16, 800, 3000, true, 4, 4, 20, 20};
    FileListLayoutCompute(rec, m);
    EXPECT_EQ(rec->geo.visibleRows, FLIST_ROWS);
}

} // namespace

namespace {

TEST_F(FileListTest, ByteTotalsOf4GiBAndMoreAreCounted)
{
    dir.Write("a", "1");
    dir.Write("b", "1");
    FileListRec* rec = Open();
    constexpr uint64_t kThreeGiB = 3ull << 30;
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
        DirEntrySetSize(e, kThreeGiB);
    // Counting comes first, because the redraw builds the status text from the totals.
    FileListCount(session);
    FileListRedraw(session, false);
    EXPECT_EQ(rec->byteTotal, 2 * kThreeGiB);
    EXPECT_STREQ(rec->statusText.text, "2 files,  6,442,450,944 bytes,  sorted by NAME ASCENDING");
    // The entry texts still show the one-byte sizes read from disk and have to be built again.
    FileListFormatEntries(session, rec);
    EXPECT_EQ(std::string(FileListFirstVisible(rec)->propertiesText).substr(0, 13), "3,221,225,472");
}

} // namespace
