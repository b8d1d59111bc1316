/*
 * Runs line commands, row selection, action texts and notes of written files against a real file
 * list over a scratch folder. The fixture stores the ZFLIST variables and makes the folder's
 * contents before it creates the list, because the list is built from both. A test then marks rows
 * by name, has the marks processed in one go, and compares the rows still visible, the counts kept
 * in the list record, and the messages, questions and commands recorded by the fake front end.
 * Entry pointers are looked up by name when needed, as a refresh can replace the entries behind
 * them.
 */
#include "filelist/file_list_lcmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/dir_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_notes.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// The list starts with six rows, d1, d2 and f1 to f4. With five bytes in each file the byte total
// starts at 20, and the counts expected below follow from that.
class LineCmdTest : public SessionTest {
protected:
    ScratchDir dir;
    // Belongs to the session's list stack; the fixture borrows it and leaves the destroying to
    // FileListsDestroyAll.
    FileListRec* rec = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        const char* settings[][2] = {
            {"ZFLIST.TYPE", "*.*"},        {"ZFLIST.DIRMASK", "*.*"},       {"ZFLIST.SHOW.DIRS", "TRUE"},
            {"ZFLIST.SHOW.FILES", "TRUE"}, {"ZFLIST.EXTSEPARATE", "TRUE"},  {"ZFLIST.SORT", "NAME"},
            {"ZFLIST.FORMAT.DATE", "ISO"}, {"ZFLIST.CONFIRMDELETE", "TRUE"}, {"ZFLIST.INCLUDE.ACTION", "TRUE"},
        };
        for (auto& s : settings)
            VarSetValue(session, s[0], s[1]);
        VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
        dir.MakeDir("d1");
        dir.MakeDir("d2");
        for (const char* n : {"f1", "f2", "f3", "f4"})
            dir.Write(n, "12345");
        // A fatal check, since the tests use rec without testing it for null.
        ASSERT_EQ(FileListCreate(session, 1), 0);
        rec = FileListStackTop(session);
    }

    void TearDown() override
    {
        // The lists go while the session they hang on still exists; the base class takes its turn
        // afterwards.
        FileListsDestroyAll(session);
        SessionTest::TearDown();
    }

    // Walks the visible rows, so an excluded or deleted entry gives null. The name must match in
    // case as well.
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

    // Types marks {row name, text} in order and runs FILELIST OPEN.
    void Run(const std::vector<std::pair<std::string, std::string>>& marks)
    {
        // Marking only stores the text on the row. Nothing runs until all marks are set, which is
        // what lets two marks form a block.
        for (auto& m : marks)
            FlistMarkEntry(session, Entry(m.first), m.second.c_str());
        FileListProcessLineCmds(session);
    }
};

TEST_F(LineCmdTest, MarkSequences)
{
    // A null message means that no message is checked for that case; the rows are compared either
    // way.
    struct Case {
        std::vector<std::pair<std::string, std::string>> marks;
        std::vector<std::string> rows;
        const char* message;
    };
    // The lower-case x shows that the case of a command does not matter. The block from d2 to f2
    // takes d2, f1 and f2 and leaves d1, f3 and f4. The three refused cases must leave the six
    // rows as they were.
    const Case cases[] = {
        {{{"f2", "x"}}, {"d1", "d2", "f1", "f3", "f4"}, nullptr},
        // A block runs over the directories into the files.
        {{{"d2", "XX"}, {"f2", "xx"}}, {"d1", "f3", "f4"}, nullptr},
        {{{"f1", "XX"}}, {"d1", "d2", "f1", "f2", "f3", "f4"},
         "End of block for line command 'XX' not found, can not continue."},
        {{{"f1", "DD"}, {"f3", "MM"}}, {"d1", "d2", "f1", "f2", "f3", "f4"},
         "Block line command 'DD' has conflict, can not continue."},
        {{{"f1", "q"}}, {"d1", "d2", "f1", "f2", "f3", "f4"}, "'Q' unknown line command."},
    };
    for (const Case& c : cases) {
        // Brings back the rows that the case before excluded, so each case begins with the full
        // list.
        FileListCommand(session, "REFRESH");
        fe.Clear();
        Run(c.marks);
        EXPECT_EQ(Rows(), c.rows);
        if (c.message != nullptr) {
            EXPECT_TRUE(fe.HasMessage(c.message)) << c.message;
        }
    }
}

TEST_F(LineCmdTest, ExcludeLowersTheCounts)
{
    // Two of four files and one of two directories go: 2 files and 1 directory remain, and 20 - 2
    // * 5 = 10 bytes.
    Run({{"f1", "X"}, {"f2", "X"}, {"d1", "X"}});
    EXPECT_EQ(rec->fileCount, 2u);
    EXPECT_EQ(rec->dirCount, 1u);
    EXPECT_EQ(rec->byteTotal, 10u);
    FileListShowAll(session);
    EXPECT_EQ(rec->dirCount, 2u);
    EXPECT_EQ(rec->fileCount, 2u);
}

TEST_F(LineCmdTest, DeleteAsksAndRemovesTheEntry)
{
    fe.askAnswers = {ANSWER_NO};
    Run({{"f2", "D"}});
    EXPECT_TRUE(PlatFileExists(dir.Join("f2").c_str()));
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(fe.questions.empty());
    EXPECT_EQ(fe.questions.back(), "OK to delete f2?");
    fe.askAnswers = {ANSWER_YES};
    // The refused delete left the row in place, so the same entry can be marked again, this time
    // in lower case.
    Run({{"f2", "d"}});
    EXPECT_FALSE(PlatFileExists(dir.Join("f2").c_str()));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"d1", "d2", "f1", "f3", "f4"}));
}

TEST_F(LineCmdTest, DeleteBlockTakesTheNextEntryFirst)
{
    VarSetValue(session, "ZFLIST.CONFIRMDELETE", "FALSE");
    Run({{"f1", "DD"}, {"f3", "DD"}});
    // Both ends belong to the block, so f1, f2 and f3 go. The walk has to fetch the following
    // entry before it removes the current one, and must stop at the closing mark, or f4 would be
    // lost too.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"d1", "d2", "f4"}));
    EXPECT_FALSE(PlatFileExists(dir.Join("f2").c_str()));
    EXPECT_TRUE(PlatFileExists(dir.Join("f4").c_str()));
}

TEST_F(LineCmdTest, DeleteBlockFromAFolderAsksFirst)
{
    fe.askAnswers = {ANSWER_NO};
    // The block begins on a directory, so one question covers the whole block and comes first.
    // Answering no must leave both the directory and the file on disk.
    Run({{"d2", "DD"}, {"f1", "DD"}});
    ASSERT_FALSE(fe.questions.empty());
    EXPECT_EQ(fe.questions.front(), "OK to delete all files in DD block?");
    EXPECT_TRUE(PlatFileExists(dir.Join("f1").c_str()));
    EXPECT_TRUE(PlatIsDirectory(dir.Join("d2").c_str()));
}

TEST_F(LineCmdTest, OpensOneDirectoryAtATime)
{
    // Drops what was recorded during set-up, so the count of one belongs to this run.
    fe.commands.clear();
    Run({{"d1", "E"}, {"d2", "E"}});
    ASSERT_EQ(fe.commands.size(), 1u);
    // The first marked directory wins: d1 becomes ZFLIST.PATH and one new list is asked for, while
    // d2 only causes the message.
    EXPECT_EQ(fe.commands[0].text, "FILELIST NEW");
    EXPECT_EQ(fe.LastMessage(), "Only allowed to open one sub-directory at a time.");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), dir.Join("d1").c_str());
    fe.Clear();
    Run({{"d1", "E"}, {"f1", "E"}});
    EXPECT_EQ(fe.LastMessage(), "You can open a sub-directory or file, but not both.");
}

TEST_F(LineCmdTest, PopupVerbWithoutSelectionAsksToSelect)
{
    // Sets a popup verb with no row selected, so there is nothing to apply it to.
    rec->popupLineCmd = 'D';
    FileListProcessLineCmds(session);
    EXPECT_EQ(fe.LastMessage(), "You need to select one or more files before applying a popup menu verb.");
    // The verb must be reset even when it is refused, or the next ENTER would apply it again.
    EXPECT_EQ(rec->popupLineCmd, 0);
}

TEST_F(LineCmdTest, SelectionRanges)
{
    FileListSelectRow(session, Entry("f4"));
    // The anchor f4 lies below the end f2, so this covers a range that runs upwards.
    FileListSelectRange(session, Entry("f2"));
    std::vector<std::string> selected;
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
        if (e->selected)
            selected.push_back(e->name);
    EXPECT_EQ(selected, (std::vector<std::string>{"f2", "f3", "f4"}));
    FileListClearSelection(session);
    FileListSelectRow(session, Entry("d1"));
    // The range d1 to f2 would take in d1 and d2. It is refused as a whole, so f2 stays unselected
    // too.
    FileListSelectRange(session, Entry("f2"));
    EXPECT_EQ(fe.LastMessage(), "Not allowed to select more than one directory.");
    EXPECT_FALSE(Entry("f2")->selected);
}

TEST_F(LineCmdTest, ActionTexts)
{
    struct Case {
        int action;
        int hits;
        const char* text;
    };
    // A change count of 3 gives 3Chg and a count of 0 gives no text. A find with one hit has a
    // word of its own, while 12 hits are shown as a number.
    const Case cases[] = {
        {ACTION_NONE, 0, ""},         {ACTION_BROWSED, 0, "Browsed"}, {ACTION_CHANGED, 3, "3Chg"},
        {ACTION_CHANGED, 0, ""},      {ACTION_FOUND, 1, "FindHit"},   {ACTION_FOUND, 12, "12Fnd"},
        {ACTION_EDITED, 0, "Edited"}, {ACTION_USERCMD, 0, "UserCmd"}, {ACTION_SEARCHED, 0, "SrchHit"},
    };
    for (const Case& c : cases) {
        DirEntry e = {};
        e.action = c.action;
        e.hitCount = c.hits;
        // Seven characters, such as Browsed, and the terminator fill this exactly.
        char text[8];
        FileListActionText(&e, text);
        EXPECT_STREQ(text, c.text);
    }
    DirEntry* f1 = Entry("f1");
    f1->action = ACTION_EDITED;
    // The action was written straight into the entry, so the list has to be told that its texts
    // are out of date.
    rec->actionTextsStale = 1;
    FileListActionTexts(session);
    std::string info = f1->propertiesText;
    // The action column follows size, date and attributes, with two blanks after each, hence the
    // 6. The six letters of Edited are padded to the column's seven.
    EXPECT_EQ(info.substr(rec->sizeWidth + rec->dateWidth + rec->attrWidth + 6, 7), "Edited ");
}

} // namespace

// A file the editor wrote: a listed entry takes its new size and date at
// once (locked list or not); a new file of the listed folder makes an
// unlocked list re-read itself when it shows again (in ryx3270 only while
// ZFLIST.AUTOREFRESH is TRUE); a file elsewhere changes nothing.
TEST_F(LineCmdTest, WrittenFileUpdatesItsEntryOrMarksTheListForRereading)
{
    struct Case {
        const char* name;
        const char* folder; // under the listed folder; "" the folder itself
        bool locked;
        bool ryx3270;
        const char* autoRefresh;
        bool reread;
    };
    const Case cases[] = {
        {"f2", "", false, false, "", false},
        {"f2", "", true, false, "", false},
        {"new.txt", "", false, false, "", true},
        {"new.txt", "", true, false, "", false},
        {"new.txt", "d1", false, false, "", false},
        {"new.txt", "", false, true, "TRUE", true},
        {"new.txt", "", false, true, "FALSE", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Names the failing case by its index, as several cases share the same file name.
        SCOPED_TRACE(n++);
        FileListCommand(session, "REFRESH");
        session->program = c.ryx3270 ? PROGRAM_3270 : PROGRAM_GUI;
        VarSetValue(session, "ZFLIST.AUTOREFRESH", c.autoRefresh);
        rec->locked = c.locked ? 1 : 0;
        // Cleared by hand, so a 1 found below can only come from FileListNoteWritten.
        rec->refreshOnResume = 0;
        // Taken before the write, while f2 still counts with its five bytes.
        const uint64_t totalBefore = rec->byteTotal;
        const std::string path = std::string(c.folder).empty() ? dir.Join(c.name) : dir.Join(std::string(c.folder) + "\\" + c.name);
        dir.Write(std::string(c.folder).empty() ? c.name : std::string(c.folder) + "\\" + c.name, "longer contents\r\n");
        PlatFileInfo info;
        ASSERT_TRUE(PlatFileStat(path.c_str(), &info));
        // Ticks are 100 ns, so 36000000000 of them are 3600 seconds. The shift makes the date text
        // differ from the old one even when both writes fall in the same second.
        PlatSetModified(path.c_str(), info.modified.ticks + 36000000000ull); // an hour later
        FileListNoteWritten(session, path.c_str());
        EXPECT_EQ(rec->refreshOnResume, c.reread ? 1 : 0);
        // A new file has no row yet, even when a re-read is due, because that waits until the list
        // shows again. So this branch runs for f2 alone.
        if (DirEntry* e = Entry(c.name); e != nullptr && std::string(c.folder).empty()) {
            // What the entry shows now is what a re-reading of the folder shows.
            EXPECT_EQ(e->size, 17u);
            // The old 5 bytes go out and the new 17 come in: 20 - 5 + 17 = 32.
            EXPECT_EQ(rec->byteTotal, totalBefore - 5 + 17);
            const std::string shown = e->propertiesText;
            // Unlocked for the comparison, so the refresh really reads the folder again. The text
            // was copied first because e may not outlive the refresh.
            rec->locked = 0;
            FileListCommand(session, "REFRESH");
            ASSERT_NE(Entry(c.name), nullptr);
            EXPECT_EQ(shown, Entry(c.name)->propertiesText);
            // Back to five bytes, so the next case starts from the same totals.
            dir.Write(c.name, "12345");
        }
        // At most one of the two exists after a case, so the results are ignored.
        PlatFileDelete(dir.Join("new.txt").c_str());
        PlatFileDelete(dir.Join("d1\\new.txt").c_str());
    }
    session->program = PROGRAM_GUI;
    rec->locked = 0;
}
