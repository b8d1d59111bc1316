// SORT through the edit command processor: operands and their refusals,
// stable ascending and descending order, later fields within groups, scope,
// label ranges, bounds, record formats, EBCDIC collation and ESC.
#include "edit/sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/undo_journal.h"
#include "support/edit_scenario.h"

namespace {

class SortTest : public EditScenario {
protected:
    void Fresh()
    {
        CloseAll();
        task = nullptr;
        fe.Clear();
    }

    // The data lines' texts, separated by '/' (texts here hold no '/').
    std::string Texts()
    {
        std::string out;
        for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
            if (LineIsData(line))
                out += (out.empty() ? "" : "/") + LineText(line);
        return out;
    }
};

TEST_F(SortTest, StableAscendingAndExactReverseDescending)
{
    // The two b lines are told apart by column 3, outside the key.
    struct {
        const char* command;
        const char* texts;
    } cases[] = {
        {"sort", "a  3/b  1/b  2"},
        {"sort 1 1", "a  3/b  1/b  2"},
        {"sort 1 1 d", "b  2/b  1/a  3"},
        {"sort d 1 1", "b  2/b  1/a  3"},
        {"sort 1 1 descending", "b  2/b  1/a  3"},
        {"sort 3", "b  1/b  2/a  3"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"b  1", "a  3", "b  2"});
        Run(c.command);
        EXPECT_EQ(Texts(), c.texts) << c.command;
        EXPECT_EQ(MessageTexts(), "Sort complete.\n") << c.command;
    }
}

TEST_F(SortTest, LaterFieldsSortWithinEqualEarlierFields)
{
    Open({"bbb x1", "aaa x9", "bbb x7", "aaa x2", "aaa x5"});
    Run("sort 1 3 a 5 6 d");
    EXPECT_EQ(Texts(), "aaa x9/aaa x5/aaa x2/bbb x7/bbb x1");
}

TEST_F(SortTest, FieldRefusalsChangeNothing)
{
    struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"sort 1 10 5 12", "SORT: fields overlap"},
        {"sort 10 5", "SORT: start column greater than end column"},
        {"sort 300", "SORT: column outside bounds"},
        {"sort 1 300", "SORT: column outside bounds"},
        {"sort 40", "SORT: no text between 40 and 255"},
        {"sort 1 foo", "SORT: 'FOO' is not a valid parameter"},
        {"sort .a .b .c", "Too many labels."},
        {"sort .nope", "Label '.NOPE' not found"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"zzzzzzzzzzzz", "yyyyyyyyyyyyyyyy", "x"});
        Run(c.command);
        EXPECT_EQ(Texts(), "zzzzzzzzzzzz/yyyyyyyyyyyyyyyy/x") << c.command;
        EXPECT_EQ(MessageTexts(), std::string(c.message) + "\nSort complete.\n") << c.command;
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
}

TEST_F(SortTest, ScopeSortsOnlyTheChosenLines)
{
    Open({"d", "x|c", "b", "x|a", "e"});
    Run("sort nx");
    EXPECT_EQ(Layout(), ">T|b|X1|-c|d|X1|-a|e|B");
    Fresh();
    Open({"d", "x|c", "b", "x|a", "e"});
    Run("sort x");
    EXPECT_EQ(Layout(), ">T|d|X1|-a|b|X1|-c|e|B");
}

TEST_F(SortTest, LabelRangeAndLabelsStayInPlace)
{
    Open({"z", ".B|c", "b", ".A|a", "0"});
    Run("sort .a .b d");
    EXPECT_EQ(Texts(), "z/c/b/a/0");
    Run("sort .b .a");
    EXPECT_EQ(Texts(), "z/a/b/c/0");
    EXPECT_TRUE(LineLabelEquals(Data(2), ".B"));
    EXPECT_TRUE(LineLabelEquals(Data(4), ".A"));
}

TEST_F(SortTest, BoundsLimitTheColumnsThatMove)
{
    // Columns 10 to 20 move; the rest of each line stays.
    Open({"line1....ccc........tail1", "line2....aaa........tail2", "line3....bbb"});
    TaskSetLeftBound(task, 10);
    TaskSetRightBound(task, 20);
    Run("sort");
    // Line 3 had no text behind bbb: line 2 receives blanks there.
    EXPECT_EQ(Texts(), "line1....aaa........tail1/line2....bbb        tail2/line3....ccc........");
}

TEST_F(SortTest, VariableLinesKeepTheirOwnLengthsAndBlanks)
{
    // The user's trailing blank stays; the padding goes.
    Open({"ccc", "a ", "bbbbb"});
    Run("sort");
    EXPECT_EQ(Texts(), "a /bbbbb/ccc");
    EXPECT_EQ(LineGetLength(Data(1)), 2);
    // Lines outside the scope are not touched.
    Fresh();
    Open({"b", "x|zzzzzzzz  ", "a"});
    Run("sort nx");
    EXPECT_EQ(LineText(Data(2)), "zzzzzzzz  ");
    EXPECT_EQ(Texts(), "a/zzzzzzzz  /b");
}

TEST_F(SortTest, FixedLinesEndAsLongAsTheLongest)
{
    ScenarioFile file;
    file.recfm = RECFM_FIXED;
    file.maxRecLen = 8;
    Open({"cc", "a", "bbbb"}, file);
    Run("sort");
    EXPECT_EQ(Texts(), "a   /bbbb/cc  ");
}

TEST_F(SortTest, EbcdicCollatingOrder)
{
    // In EBCDIC letters sort before digits; in ASCII after them.
    Open({"1", "a", "B"});
    Run("sort");
    EXPECT_EQ(Texts(), "1/B/a");
    Fresh();
    Open({"1", "a", "B"});
    task->profile->charsetFile = CHARSET_EBCDIC;
    Run("sort");
    EXPECT_EQ(Texts(), "a/B/1");
}

TEST_F(SortTest, EscapeStopsWithTheAbortMessage)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 500; i++)
        lines.push_back(std::to_string(1000 - i));
    Open(lines);
    fe.escapeAfterPolls = 2;
    Run("sort");
    EXPECT_EQ(MessageTexts(), "Sort aborted, cancel out of file to restore original order.\nSort complete.\n");
    EXPECT_EQ(LineText(Data(1)), "1000"); // the group kept its order
    ASSERT_GE(fe.titles.size(), 2u);
    EXPECT_EQ(fe.titles[0], "Sorting .");
    EXPECT_EQ(fe.titles[1], "Sorting ..");
}

TEST_F(SortTest, UndoIsOffDuringTheSortAndTheJournalIsCleared)
{
    Open({"b", "a"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    Run("change b c");
    ASSERT_GT(UndoEntryCount(task), 0);
    Run("sort");
    EXPECT_EQ(Texts(), "a/c");
    EXPECT_EQ(SessUndoEnabled(session), 1);
    EXPECT_EQ(UndoEntryCount(task), 0);
}

// Two files in one session: SORT in one empties only that file's journal.
// The other file keeps what it had journaled and goes on journaling, and
// the sorted file journals again after the sort.
TEST_F(SortTest, SortInOneFileLeavesTheOtherFilesUndoAlone)
{
    SessSetUndoEnabled(session, 1);
    EditTask* first = Open({"AUTHOR one", "two"});
    UndoJournalStart(first);
    Run("change one uno");
    ASSERT_EQ(Texts(), "AUTHOR uno/two");
    EditTask* second = Open({"bbbbb", "aaaaa"});
    UndoJournalStart(second);
    Run("change bbbbb ccccc");
    Run("sort 1 5 a");
    EXPECT_EQ(Texts(), "aaaaa/ccccc");
    EXPECT_EQ(UndoEntryCount(second), 0) << "the sorted file's journal is emptied";
    EXPECT_TRUE(UndoJournaling(second));
    EXPECT_EQ(SessUndoEnabled(session), 1);
    EXPECT_GT(UndoEntryCount(first), 0) << "the other file keeps its journal";
    ASSERT_TRUE(UndoJournaling(first));

    // The second file is cancelled; the user goes on in the first.
    TaskDestroy(second);
    task = first;
    ASSERT_EQ(SessCurrentTask(session), first);
    fe.Clear();
    Run("change author writer all");
    ASSERT_NE(Texts(), "AUTHOR uno/two");
    Run("undo");
    EXPECT_EQ(Texts(), "AUTHOR uno/two");
    Run("undo");
    EXPECT_EQ(Texts(), "AUTHOR one/two") << "what was journaled before the sort is still there";
    EXPECT_EQ(MessageTexts().find("UNDO journal empty"), std::string::npos) << Messages();
}

TEST_F(SortTest, ManyLinesInOrderAndReversed)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; i++)
        lines.push_back(std::to_string(10000 + i));
    Open(lines);
    Run("sort d");
    EXPECT_EQ(LineText(Data(1)), "11999");
    EXPECT_EQ(LineText(Data(2000)), "10000");
    Run("sort");
    EXPECT_EQ(LineText(Data(1)), "10000");
    EXPECT_EQ(LineText(Data(2000)), "11999");
    EXPECT_EQ(LineGetNumber(Data(2000)), 2000);
}

TEST_F(SortTest, BothProgramsKnowSort)
{
    Use3270();
    Open({"b", "a"});
    Run("sort");
    EXPECT_EQ(Texts(), "a/b");
}

TEST_F(SortTest, HexLinesComeBackAfterTheSort)
{
    Open({"b", "a"});
    Run("hex on");
    ASSERT_EQ(Layout(), ">T|h|l|s|b|h|l|s|a|h|l|s|B");
    Run("sort");
    EXPECT_EQ(Layout(), ">T|h|l|s|a|h|l|s|b|h|l|s|B");
    EXPECT_EQ(Texts(), "a/b");
}

} // namespace
