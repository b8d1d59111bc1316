/*
 * Runs FIND, CHANGE and SEARCH over the file list of a scratch folder and checks the rows that
 * remain, the hit counts, the messages and the bytes on disk. The fixture builds a session on a
 * front end that records progress and can simulate ESC, fills the folder and opens the list on it.
 * Tests enter at three levels: whole commands through FileListCommand, list functions such as
 * FileListSearch, and functions that take a single path, such as FileSearchText. BlockSearcher is
 * also fed directly, without a session.
 */
#include "filelist/multi_file_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Records the progress texts; ESC is seen once this many files were shown.
class MultiFrontEnd : public FakeFrontEnd {
public:
    std::vector<std::string> progress;
    std::string sharedFind;
    int escapeAfterFiles = -1;
    void ProgressText(Session*, const char* text) override { progress.push_back(text); }
    bool EscapePressed(Session*) override
    {
        // Progress texts stand for files begun: with 2, ESC is seen from the second text on. The
        // negative default keeps ESC off.
        return escapeAfterFiles >= 0 && static_cast<int>(progress.size()) >= escapeAfterFiles;
    }
    void SetSharedFindString(Session*, const char* text) override { sharedFind = text; }
};

class MultiFileTest : public ::testing::Test {
protected:
    MultiFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;
    // Set once in SetUp and owned by the list stack; a test that creates another list has to fetch
    // it again.
    FileListRec* rec = nullptr;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        const char* settings[][2] = {
            {"ZFLIST.TYPE", "*.*"},        {"ZFLIST.DIRMASK", "*.*"}, {"ZFLIST.SHOW.DIRS", "TRUE"},
            {"ZFLIST.SHOW.FILES", "TRUE"}, {"ZFLIST.SORT", "NAME"},   {"ZFLIST.FORMAT.DATE", "ISO"},
            {"ZPROMPTONEXIT", "TRUE"},
        };
        for (auto& s : settings)
            VarSetValue(session, s[0], s[1]);
        // Lets a test supply its own file profile by writing a .fp file into the scratch folder.
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        // Undo on, like ZPROMPTONEXIT at TRUE, gives CHANGE a setting to switch off, so that a
        // failure to restore it shows.
        SessSetUndoEnabled(session, 1);
        dir.MakeDir("sub");
        // Just f2 and f4 hold abc: f2 twice on separate lines, f4 three times on one line, once in
        // capitals. This tells a count of hits from a count of lines and shows that case is
        // ignored.
        dir.Write("f1.txt", "one\r\n");
        dir.Write("f2.txt", "xx abc yy\r\nabc\r\n");
        dir.Write("f3.txt", "three\r\n");
        dir.Write("f4.txt", "ABC abc abc\r\n");
        dir.Write("f5.txt", "five\r\n");
        // FileListCreate takes its folder from this variable, so the path, the settings and the
        // files must be in place before it runs.
        VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
        ASSERT_EQ(FileListCreate(session, 1), 0);
        rec = FileListStackTop(session);
    }

    void TearDown() override
    {
        FileSearchProfileRelease();
        FileListsDestroyAll(session);
        // Ends when no current task is left, so it relies on TaskDestroy taking the task off the
        // session. The session itself goes last, because the calls before it still use it.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        MemFree(session);
    }

    // Visible rows in list order, folders included, so an unfiltered list starts with "sub".
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e))
            out.push_back(e->name);
        return out;
    }

    // Walks the whole list and not just the visible rows, so it also finds an entry that a search
    // has hidden. The name must match in case; null means there is no such entry.
    DirEntry* Entry(const std::string& name)
    {
        for (auto* e = static_cast<DirEntry*>(SListNext(&rec->list->files)); e != nullptr;
             e = static_cast<DirEntry*>(ListNext(e)))
            if (name == e->name)
                return e;
        return nullptr;
    }
};

using NameList = std::vector<std::string>;

TEST_F(MultiFileTest, FindNarrowsTheListToTheHitsAndEndShowsAllAgain)
{
    FileListCommand(session, "FIND abc");
    EXPECT_EQ(Rows(), (NameList{"f2.txt", "f4.txt"}));
    EXPECT_EQ(Entry("f2.txt")->action, ACTION_FOUND);
    EXPECT_EQ(Entry("f2.txt")->hitCount, 1);
    EXPECT_EQ(Entry("f4.txt")->action, ACTION_FOUND);
    EXPECT_EQ(rec->locked, 1);
    EXPECT_EQ(rec->filterLevel, 1);
    EXPECT_EQ(rec->fileCount, 2u);
    EXPECT_EQ(fe.sharedFind, "abc");
    // One text for each of the five files; the folder gets none.
    EXPECT_EQ(fe.progress.size(), 5u);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    // The hidden tasks are gone again.
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    // While the list is narrowed, FileListEnd brings the rows back and does not close the list, so
    // rec stays usable.
    FileListEnd(session);
    EXPECT_EQ(Rows(), (NameList{"sub", "f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}));
    EXPECT_EQ(rec->locked, 0);
}

TEST_F(MultiFileTest, FindCountsOccurrencesPerFile)
{
    // FIND stops at the first hit unless ALL is given.
    EXPECT_EQ(FileFindAllQuiet(session, dir.Join("f4.txt").c_str(), "abc"), 1);
    EXPECT_EQ(FileFindAllQuiet(session, dir.Join("f4.txt").c_str(), "abc all"), 3);
    EXPECT_EQ(FileFindAllQuiet(session, dir.Join("f2.txt").c_str(), "abc all"), 2);
    EXPECT_EQ(FileFindAllQuiet(session, dir.Join("f1.txt").c_str(), "abc"), 0);
    EXPECT_EQ(FileFindAllQuiet(session, dir.Join("none.txt").c_str(), "abc"), 0);
    // The quiet switches must be off again even though the last call had no file to open.
    EXPECT_EQ(SessQuiet(session), 0);
    EXPECT_EQ(SessAllQuiet(session), 0);
}

TEST_F(MultiFileTest, MissReportsAndLeavesTheList)
{
    struct Case {
        const char* command;
        const char* text1;
        const char* text2;
        std::string message;
    };
    // A plain text is reported in single quotes, while one that brings its own quotes is shown as
    // given: qqq becomes 'qqq' and "rrr" stays as it is.
    const Case cases[] = {
        {"FIND xyz", "", "", "String 'xyz' not found in any files in this list."},
        {"SEARCH xyz", "", "", "String 'xyz' not found in any files in this list."},
        {"FIND USE_ZMULT_VARS", "qqq", "\"rrr\"", "Strings 'qqq', \"rrr\" not found in any files in this list."},
        {"FIND", "", "", "FIND requires at least one parameter:  P1=...find-string..."},
        {"SEARCH", "", "", "SEARCH requires one parameter:  P1=...search-string..."},
        {"CHANGE", "", "", "CHANGE requires at least two parameters:  P1=...find-string...  P2=...change-to-string..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fe.Clear();
        // Set for every case, so that the texts of the USE_ZMULT_VARS case do not carry over into
        // the next ones.
        VarSetValue(session, "ZMULT.TEXT.1", c.text1);
        VarSetValue(session, "ZMULT.TEXT.2", c.text2);
        FileListCommand(session, c.command);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Rows(), (NameList{"sub", "f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}));
        EXPECT_EQ(rec->filterLevel, 0);
    }
}

TEST_F(MultiFileTest, MultVarsFindAnyTextAndTheNarrowedListIsTheList)
{
    VarSetValue(session, "ZMULT.TEXT.1", "three");
    VarSetValue(session, "ZMULT.TEXT.2", "five");
    // One of the texts is enough for a hit: f3 holds "three" and f5 holds "five", and the result
    // is the number of files.
    EXPECT_EQ(FileListFind(session, "USE_ZMULT_VARS"), 2);
    EXPECT_EQ(Rows(), (NameList{"f3.txt", "f5.txt"}));
    // The rows are narrowed without a filter level here, whereas FIND abc through FileListCommand
    // ends at level 1.
    EXPECT_EQ(rec->filterLevel, 0);
}

TEST_F(MultiFileTest, ChangeAsksFirstAndSavesEachChangedFile)
{
    fe.askAnswers = {ANSWER_NO};
    FileListCommand(session, "CHANGE abc zz");
    EXPECT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(ReadFileBytes(dir.Join("f2.txt")), "xx abc yy\r\nabc\r\n");
    EXPECT_EQ(Rows().size(), 6u);

    fe.askAnswers = {ANSWER_YES};
    FileListCommand(session, "CHANGE abc zz");
    EXPECT_EQ(Rows(), (NameList{"f2.txt", "f4.txt"}));
    EXPECT_EQ(ReadFileBytes(dir.Join("f2.txt")), "xx zz yy\r\nzz\r\n");
    // CHANGE needs no ALL to replace every occurrence, and ABC matches too, which gives f4 its 3
    // hits.
    EXPECT_EQ(ReadFileBytes(dir.Join("f4.txt")), "zz zz zz\r\n");
    EXPECT_EQ(ReadFileBytes(dir.Join("f1.txt")), "one\r\n");
    EXPECT_EQ(Entry("f2.txt")->action, ACTION_CHANGED);
    EXPECT_EQ(Entry("f2.txt")->hitCount, 2);
    EXPECT_EQ(Entry("f4.txt")->hitCount, 3);
    // The settings CHANGE switched off are back.
    EXPECT_STREQ(VarGetValue(session, "ZPROMPTONEXIT"), "TRUE");
    EXPECT_EQ(SessUndoEnabled(session), 1);
    // The front end is not cleared in between, so this is one question for each command and not
    // one for each file.
    EXPECT_TRUE(fe.questions.size() == 2u);
}

TEST_F(MultiFileTest, ChangeLeavesAFileWhoseLoadFoldedRecordsAndSaysSo)
{
    std::string longLine = std::string(40, 'a') + " abc\r\n";
    std::string path = dir.Write("f2.txt", longLine);
    // The record has 40 + 4 = 44 characters against a limit of 20. Saving it as loaded would alter
    // more than the searched text, so the file must keep its bytes and the result is 0.
    VarSetValue(session, "ZMAXRECLEN", "20");
    fe.askAnswers = {ANSWER_YES};
    EXPECT_EQ(FileChangeAllQuiet(session, path.c_str(), "abc zz"), 0);
    EXPECT_EQ(ReadFileBytes(path), longLine);
    EXPECT_EQ(fe.LastMessage(), "CHANGE: " + path +
                                    " not changed, its records do not fit its file profile (folded, truncated or "
                                    "padded when read).");
}

TEST_F(MultiFileTest, SearchIgnoresCaseAndQuotes)
{
    dir.Write("f1.txt", "say HELLO WORLD now\r\n");
    dir.Write("f3.txt", "hello world\r\n");
    // Two blanks between the words: case is ignored, but blanks have to match exactly.
    dir.Write("f5.txt", "hello  world\r\n");
    FileListCommand(session, "SEARCH \"Hello World\"");
    EXPECT_EQ(Rows(), (NameList{"f1.txt", "f3.txt"}));
    EXPECT_EQ(Entry("f1.txt")->action, ACTION_SEARCHED);
}

TEST_F(MultiFileTest, SearchFindsAMatchAcrossTheBoundaryOfItsReadBlocks)
{
    // Offsets around multiples of 4096: at 4090 the match ends exactly on the boundary, at 4093 it
    // splits 3 and 3, at 4095 1 and 5, and at 8190 2 and 4 over the second boundary.
    for (size_t before : {4090u, 4093u, 4095u, 8190u}) {
        SCOPED_TRACE(before);
        std::string path = dir.Write("edge.bin", std::string(before, 'x') + "NeedLe" + std::string(100, 'y'));
        EXPECT_EQ(FileSearchText(session, path.c_str(), "needle"), 1);
        EXPECT_EQ(FileSearchText(session, path.c_str(), "needles"), 0);
    }
}

TEST_F(MultiFileTest, SearchOfAnEbcdicFileLooksForTheEbcdicForm)
{
    dir.Write("HOSTE.fp", "CharsetFile=EBCDIC\nCharsetDisplay=ASCII-ISO8859\n");
    // "Hello" in EBCDIC (code page 037): H e l l o.
    std::string path = dir.Write("host.ebc", std::string("\x40\xc8\x85\x93\x93\x96\x40"));
    std::string ascii = dir.Write("plain.txt", "Hello");
    // With this profile the search text is turned into EBCDIC before comparing, so "hello" finds
    // the host file, capital H included, and no longer finds the plain ASCII one.
    VarSetValue(session, "ZPROFILE", "HOSTE");
    EXPECT_EQ(FileSearchText(session, path.c_str(), "hello"), 1);
    EXPECT_EQ(FileSearchText(session, ascii.c_str(), "hello"), 0);
    VarSetValue(session, "ZPROFILE", "");
    EXPECT_EQ(FileSearchText(session, path.c_str(), "hello"), 0);
    EXPECT_EQ(FileSearchText(session, ascii.c_str(), "hello"), 1);
}

TEST(BlockSearcherTest, MatchSplitOverSeveralFeeds)
{
    // Takes the text in both cases, and a byte may match either form. The partial match is kept
    // between feeds: "a", "B" and "c" arrive separately, and the feed that completes them returns
    // true.
    BlockSearcher searcher("ABC", "abc");
    const unsigned char a[] = {'x', 'a'};
    const unsigned char b[] = {'B'};
    const unsigned char c[] = {'c', 'x'};
    EXPECT_FALSE(searcher.Feed(a, 2));
    EXPECT_FALSE(searcher.Feed(b, 1));
    EXPECT_TRUE(searcher.Feed(c, 2));
}

TEST_F(MultiFileTest, SearchReportsAFileItCannotOpen)
{
    // The result is 0, the same as for a miss, so the message is what tells the two apart.
    EXPECT_EQ(FileSearchText(session, dir.Join("none.txt").c_str(), "x"), 0);
    EXPECT_EQ(fe.LastMessage(), "Unable to open '" + dir.Join("none.txt") + "' for SEARCH.");
    EXPECT_EQ(fe.messages.back().beep, 3);
}

TEST_F(MultiFileTest, EscapeStopsAfterTheCurrentFile)
{
    // The progress text of f2 is the second one and turns ESC on, yet f2 is still searched and
    // counted, hence the result of 1.
    fe.escapeAfterFiles = 2;
    EXPECT_EQ(FileListSearch(session, "abc"), 1);
    // f1 (no hit) is hidden, f2 is the hit, and the rest stay unmarked.
    EXPECT_EQ(Rows(), (NameList{"f2.txt", "f3.txt", "f4.txt", "f5.txt"}));
    EXPECT_EQ(Entry("f4.txt")->action, ACTION_NONE);
    EXPECT_EQ(fe.progress.size(), 2u);
}

} // namespace
