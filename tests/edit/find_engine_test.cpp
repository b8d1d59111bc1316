/*
 * Runs FIND, RFIND, EXCLUDE and FLIP as typed commands on small documents and checks where the
 * cursor lands, what is counted, which columns are painted and which lines stay visible. Most
 * tests walk a table: a row closes the former tasks, opens the lines afresh, runs one command and
 * compares the results. State matters between commands within a test, because a search leaves its
 * hit, its parameters and its wrap flag in the task for the next one. Near the end a few engine
 * functions are called directly, without a command.
 */
#include "edit/find_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "edit/find_parse.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// The rows of the scenario's view show 10 lines; the prefix area is 6
// columns wide, so data column c stands in cursor column 6 + c.
constexpr int kPrefix = 6;
// The attribute byte of the found colour pair (7 on 8) set in SetUp.
constexpr uint8_t kFound = 7 * 16 + 8;

// Counts are written as occurrences/lines, so "4/3" is four hits in three lines, and cursor places
// as data line:data column.
class FindEngineTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        FindSetCommandSource(FIND_SOURCE_NONE);
        VarSetValue(session, "ZLINEPOSAFTERFIND", "2");
        // The pairs use different numbers so that a painted byte tells which one was applied: pair
        // 0 gives 1 * 16 + 2 = 18 for normal text and pair 3 gives 7 * 16 + 8 = 120 for a hit.
        SessSetColourPair(session, 0, 1, 2);
        SessSetColourPair(session, 1, 4, 5);
        SessSetColourPair(session, 3, 7, 8);
    }

    void TearDown() override
    {
        // The tasks are destroyed while the session they belong to still exists, so this comes
        // before the base class's part.
        Fresh();
        EditScenario::TearDown();
    }

    // Closes every task with its search parameters, for the next row of a
    // table.
    void Fresh()
    {
        // The current task is asked for again after each destroy, because the old pointer is dead
        // by then; the loop ends once the session has no task left.
        for (EditTask* t = SessCurrentTask(session); t != nullptr; t = SessCurrentTask(session)) {
            TaskDestroy(t);
        }
        // Clearing the fixture's pointer keeps later code from reaching the destroyed task.
        task = nullptr;
    }
};

// --- FIND directions ----------------------------------------------------------

TEST_F(FindEngineTest, DirectionsFromTheCursor)
{
    const std::vector<std::string> lines = {"abc one abc", "two", "abc three", "four abc"};
    struct {
        int row;    // cursor row before the command (0: the command field)
        int column; // cursor data column
        const char* command;
        const char* cursor; // data line and column of the hit
        const char* counts;
    } cases[] = {
        {0, 0, "find abc", "1:1", "1/1"},
        {2, 1, "find abc", "1:1", "1/1"},          // from the cursor position itself
        {2, 2, "find abc", "1:9", "1/1"},
        {2, 9, "find abc next", "1:9", "1/1"},
        {2, 10, "find abc", "3:1", "1/1"},
        {4, 5, "find abc prev", "3:1", "1/1"},
        {4, 1, "find abc prev", "1:9", "1/1"}, // the start column is not a hit for PREV
        {5, 3, "find abc first", "1:1", "1/1"},
        {0, 0, "find abc last", "4:6", "1/1"},
        {0, 0, "find ABC", "1:1", "1/1"}, // any case matches a plain string
        {0, 0, "find c'ABC'", "?", "0/0"},
        {0, 0, "find zzz", "?", "0/0"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.Clear();
        Open(lines);
        TaskSetCursorRow(task, c.row);
        TaskSetCursorCol(task, c.row == 0 ? 0 : kPrefix + c.column);
        Run(c.command);
        // On a miss the cursor place is not compared, and the "?" in those rows is just a filler.
        if (std::string(c.counts) != "0/0") {
            EXPECT_EQ(CursorPlace(), c.cursor) << c.command << " from " << c.row << "," << c.column;
        }
        EXPECT_EQ(SearchCounts(), c.counts) << c.command << " from " << c.row << "," << c.column;
    }
}

TEST_F(FindEngineTest, RepeatedFindStepsOverTheLastHit)
{
    Open({"abc abc", "x abc"});
    std::vector<std::string> seen;
    // The same command three times must move on. A cursor set by hand on a hit finds that hit, but
    // a cursor left there by the last search steps over it, otherwise 1:1 would come back each
    // time.
    for (int i = 0; i < 3; i++) {
        Run("find abc");
        seen.push_back(CursorPlace());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "1:5", "2:3"}));
    Run("find abc prev");
    EXPECT_EQ(CursorPlace(), "1:5");
    Run("find abc prev");
    EXPECT_EQ(CursorPlace(), "1:1");
    EXPECT_EQ(MessageTexts(), "");
}

TEST_F(FindEngineTest, AllCountsOccurrencesAndLines)
{
    Open({"abc abc", "none", "xabc", "ABC"});
    Run("find abc all");
    EXPECT_EQ(SearchCounts(), "4/3");
    EXPECT_EQ(MessageTexts(), "Found 4 occurrences of 'abc' in 3 lines.\n");
    EXPECT_EQ(fe.messages[0].popup, 0);
    EXPECT_EQ(fe.messages[0].beep, 1);
    EXPECT_EQ(CursorPlace(), "1:1"); // on the first hit
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "1-3,5-7");
    EXPECT_EQ(ColumnsPainted(Data(3), kFound), "2-4");
    EXPECT_TRUE(LineHasHilite(Data(4)));
    EXPECT_FALSE(LineHasHilite(Data(2)));

    // QUIET: the same counts, no message.
    fe.Clear();
    Run("find abc all quiet");
    EXPECT_EQ(SearchCounts(), "4/3");
    EXPECT_EQ(MessageTexts(), "");
}

TEST_F(FindEngineTest, ColumnsAndLabelsLimitTheSearch)
{
    // A leading ".A|" or ".B|" puts a label on the line and is not part of its text. The hits
    // begin in columns 1 and 6, 3, 1 and 4, 1, and 1, which makes 7 in 5 lines.
    const std::vector<std::string> lines = {"abc  abc", ".A|  abc", "abcabc", ".B|abc", "abc"};
    struct {
        const char* command;
        const char* counts;
    } cases[] = {
        {"find abc all", "7/5"},
        {"find abc 1 all", "4/4"},        // must begin in column 1
        {"find abc 3 all", "1/1"},        // ... in column 3
        {"find abc 2 6 all", "2/2"},      // wholly within columns 2 to 6
        {"find abc 4 8 all", "2/2"},
        {"find abc .a .b all", "4/3"},
        {"find abc .B .A all", "4/3"},
        {"find abc .zf .zl all", "7/5"},
        {"find abc .A .B 1 all", "2/2"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.Clear();
        Open(lines);
        Run(c.command);
        EXPECT_EQ(SearchCounts(), c.counts) << c.command << "\n" << MessageTexts();
    }
}

TEST_F(FindEngineTest, LabelRangeStartsAtItsFirstLineWhenTheCursorIsOutside)
{
    Open({"abc", ".A|xx", "abc", ".B|abc", "abc"});
    Run("find abc .A .B");
    EXPECT_EQ(CursorPlace(), "3:1");
    Run("find abc .A .B");
    EXPECT_EQ(CursorPlace(), "4:1");
    fe.Clear();
    // The cursor is now on the last hit inside the range, so the search neither starts over nor
    // runs on to the "abc" below .B; it reports a miss.
    Run("find abc .A .B");
    EXPECT_EQ(SearchCounts(), "0/0");
    EXPECT_EQ(MessageTexts(), "'abc' not found between columns 1 and 255\n");
}

TEST_F(FindEngineTest, LabelRestartSearchesTheWholeLineOfTheLabel)
{
    // The cursor stands right of the hits, outside the label range: the
    // search begins again at the labelled line, all of it.
    const std::vector<std::string> lines = {"abc", ".A|abc x", "abc", ".B|x abc", "abc"};
    // If the cursor's column were carried over to the labelled line, column 3 would miss the hit
    // at 2:1, and PREV from column 1 would miss the one at 4:3; both would end at 3:1.
    struct {
        const char* command;
        int column; // of the cursor, in the last data line
        const char* cursor;
    } cases[] = {
        {"find abc .A .B", 3, "2:1"},
        {"find abc .A .B prev", 1, "4:3"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(lines);
        TaskSetCursorRow(task, 6); // row 1 is the top-of-file line
        TaskSetCursorCol(task, kPrefix + c.column);
        Run(c.command);
        EXPECT_EQ(CursorPlace(), c.cursor) << c.command;
    }
}

TEST_F(FindEngineTest, WordPrefixSuffix)
{
    // In the first line the blank and the comma bound a whole word. "xabc" has the string at a
    // word's end, "abcd" at its start and "xabcd" inside, which matches without a constraint only.
    // A whole word is neither PREFIX nor SUFFIX.
    const std::vector<std::string> lines = {"x abc, y", "xabc", "abcd", "xabcd"};
    struct {
        const char* command;
        const char* hitLines; // the data lines with a hit
    } cases[] = {
        {"find abc all", "1 2 3 4"},
        {"find abc word all", "1"},
        {"find abc prefix all", "3"},
        {"find abc suffix all", "2"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(lines);
        Run(c.command);
        std::string hits;
        // ALL marks the hits in one run, so the highlighted lines are the full result and their
        // numbers can be read off.
        for (int n = 1; n <= 4; n++)
            if (LineHasHilite(Data(n)))
                hits += (hits.empty() ? "" : " ") + std::to_string(n);
        EXPECT_EQ(hits, c.hitLines) << c.command;
    }
}

TEST_F(FindEngineTest, EolFindsTheStringAtTheLastNonBlank)
{
    Open({"abc abc   ", "abc x", "  abc"});
    Run("find abc eol all");
    EXPECT_EQ(SearchCounts(), "2/2");
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "5-7");
    EXPECT_EQ(ColumnsPainted(Data(3), kFound), "3-5");
}

TEST_F(FindEngineTest, ScopeOfExcludedLines)
{
    Open({"abc", "x|abc", "x|abc", "x|zzz", "abc"});
    ASSERT_EQ(Layout(), ">T|abc|X3|-abc|-abc|-zzz|abc|B");

    // NX passes over the two hidden hits and leaves them hidden.
    Run("find abc nx all");
    EXPECT_EQ(SearchCounts(), "2/2");
    EXPECT_EQ(Layout(), ">T|abc|X3|-abc|-abc|-zzz|abc|B");

    // A hit in a hidden line shows it; the placeholder of the rest is made
    // again with the smaller count.
    Run("find abc x first");
    EXPECT_EQ(SearchCounts(), "1/1");
    EXPECT_EQ(Layout(), ">T|abc|abc|X2|-abc|-zzz|abc|B");
    EXPECT_EQ(CursorPlace(), "2:1");
    EXPECT_EQ(TaskLinesChanged(task), 0);

    Run("find abc x all");
    EXPECT_EQ(SearchCounts(), "1/1");
    EXPECT_EQ(Layout(), ">T|abc|abc|abc|X1|-zzz|abc|B");
}

TEST_F(FindEngineTest, BlanksPastTheEndOfAShortLineAreFound)
{
    ScenarioFile file;
    file.recfm = RECFM_VARIABLE;
    // The text is 20 characters long. Column 80 holds a blank only because lines are padded for
    // the search, and the search must reach that far.
    Open({"twenty characters ok"}, file);
    Run("find ' ' 80");
    EXPECT_EQ(SearchCounts(), "1/1");
    EXPECT_EQ(TaskCursorDataCol(task), 80);
    // A RECFM V file gets its padding taken away again after the command.
    EXPECT_EQ(LineGetLength(Data(1)), 20);
    EXPECT_FALSE(LineIsPadded(Data(1)));

    Fresh();
    file.recfm = RECFM_FIXED;
    Open({"twenty characters ok"}, file);
    Run("find ' ' 80");
    EXPECT_EQ(SearchCounts(), "1/1");
    // With RECFM F the padding stays after the command, yet the line does not count as changed.
    EXPECT_EQ(LineGetLength(Data(1)), 80);
    EXPECT_EQ(TaskLinesChanged(task), 0);

    // No record is longer than MaxRecLen: padding stops there, and a column
    // beyond it holds no blank to find.
    Fresh();
    // The format is still fixed from the case before. The line is padded to 100, short of column
    // 150, so there is no hit.
    file.maxRecLen = 100;
    Open({"short"}, file);
    Run("find ' ' 150");
    EXPECT_EQ(SearchCounts(), "0/0");
    EXPECT_EQ(LineGetLength(Data(1)), 100);
}

TEST_F(FindEngineTest, CommandsReadTheRestOfAPartlyLoadedFile)
{
    std::string bytes;
    for (int i = 1; i <= 30000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    ScratchDir dir;
    const std::string path = dir.Write("big.txt", bytes);
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    // The string stands in the last record, which a search of the loaded part alone would miss.
    // RFIND brings its own text here because the new task has no previous FIND.
    struct {
        const char* command;
        const char* counts;
    } cases[] = {
        {"find 'line 30000'", "1/1"},
        {"exclude 'line 30000' all", "1/1"},
        {"rfind f 'line 30000'", "1/1"},
    };
    for (const auto& c : cases) {
        Fresh();
        ASSERT_NE(OpenFile(path), nullptr);
        // The last record must not be there yet, or the row would pass without the rest being
        // read.
        ASSERT_EQ(TaskNthDataLine(task, 30000), nullptr) << "the file is read in parts";
        Run(c.command);
        EXPECT_EQ(SearchCounts(), c.counts) << c.command;
        // The bottom line directly below record 30000 shows that the file was read to its end.
        EXPECT_EQ(LineGetType(LineBelow(TaskNthDataLine(task, 30000))), LINE_BOTTOM) << c.command;
    }
}

TEST_F(FindEngineTest, MissMessages)
{
    // A lone x is taken as the keyword for excluded lines, so no string is left to search for; in
    // quotes it would be one. The miss message names the columns in force, 1 to 255 when none were
    // given.
    struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"find zzz", "'zzz' not found between columns 1 and 255\n"},
        {"find zzz 5 40 all", "'zzz' not found between columns 5 and 40\n"},
        {"find zzz quiet", ""},
        {"find x", "Expected 1 string parameters, got 0 string parameters.\n\nIf you specified a string starting "
                   "with a period, put it in quotes.\n"},
        {"find abc def", "FIND, too many strings.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.Clear();
        Open({"abc"});
        Run(c.command);
        EXPECT_EQ(MessageTexts(), c.message) << c.command;
        EXPECT_EQ(SearchCounts(), "0/0") << c.command;
    }
}

TEST_F(FindEngineTest, FindWithoutOperandsAsksForTheDialog)
{
    Open({"abc"});
    // The queued cancel ends the dialog, after which the command source must be back at none.
    fe.dialogResults.push_back(DIALOG_CANCELLED);
    Run("find");
    EXPECT_EQ(fe.dialogs, std::vector<std::string>{"find"});
    EXPECT_EQ(MessageTexts(), "");
    EXPECT_EQ(FindCommandSource(), FIND_SOURCE_NONE);
}

TEST_F(FindEngineTest, NextFindClearsTheHitColours)
{
    Open({"abc", "xyz"});
    Run("find abc");
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "1-3");
    Run("find xyz");
    // Both the line's highlight mark and its painted attributes have to go, so each is checked.
    EXPECT_FALSE(LineHasHilite(Data(1)));
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "");
    EXPECT_EQ(LineGetAttrs(Data(1))[0], 1 * 16 + 2); // back to the edit colours
    EXPECT_EQ(ColumnsPainted(Data(2), kFound), "1-3");
}

// --- Placing the view -----------------------------------------------------------

TEST_F(FindEngineTest, HitOutsideTheViewIsPlacedByTheSetting)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; i++)
        lines.push_back(i == 25 ? "target" : "line");
    struct {
        const char* setting;
        int topData; // the data line on top (0: the top-of-file line)
        int row;
    } cases[] = {
        {"1", 25, 1},
        {"2", 24, 2},
        {"7", 24, 2},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(lines);
        VarSetValue(session, "ZLINEPOSAFTERFIND", c.setting);
        Run("find target");
        EXPECT_EQ(LineGetNumber(TaskTopLine(task)), c.topData) << c.setting;
        EXPECT_EQ(TaskCursorRow(task), c.row) << c.setting;
        EXPECT_EQ(CursorPlace(), "25:1") << c.setting;
    }
    // A hit inside the view does not move it.
    Fresh();
    Open(lines);
    Run("find line");
    EXPECT_EQ(LineGetType(TaskTopLine(task)), LINE_TOP);
}

TEST_F(FindEngineTest, HitRightOfTheViewScrollsIt)
{
    Open({std::string(100, '.') + "far"});
    // The view moves just far enough for the end of the hit: a left column of 29 shows data
    // columns 30 to 103, with "far" in 101 to 103.
    Run("find far");
    // 80 columns less the prefix show 74 data columns; the hit ends in 103.
    EXPECT_EQ(task->leftColumn, 103 - 74);
    EXPECT_EQ(TaskCursorDataCol(task), 101);
    // A hit left of the view brings it back to its start.
    Run("find '.' first");
    EXPECT_EQ(task->leftColumn, 0);
    EXPECT_EQ(TaskCursorDataCol(task), 1);
}

// --- RFIND ------------------------------------------------------------------------

TEST_F(FindEngineTest, RFindWrapsAfterOneBottomMessage)
{
    Open({"abc", "x", "abc"});
    Run("find abc");
    EXPECT_EQ(CursorPlace(), "1:1");
    Run("rfind");
    EXPECT_EQ(CursorPlace(), "3:1");
    fe.Clear();
    // No hit is left below 3:1. The first miss reports the bottom and sets the wrap flag, so that
    // the next RFIND starts again from the top without a message.
    Run("rfind");
    EXPECT_EQ(MessageTexts(), "RFIND at bottom of data, 'abc' not found.\n");
    EXPECT_EQ(CursorPlace(), "3:1"); // a failing RFIND leaves the view
    EXPECT_EQ(task->rfindWrap, 1);
    fe.Clear();
    Run("rfind");
    EXPECT_EQ(MessageTexts(), "");
    EXPECT_EQ(CursorPlace(), "1:1");
    EXPECT_EQ(SearchCounts(), "1/1");
}

TEST_F(FindEngineTest, RFindUpwardsWrapsFromTheBottom)
{
    Open({"abc", "x", "abc"});
    Run("find abc last");
    EXPECT_EQ(CursorPlace(), "3:1");
    Run("rfind");
    EXPECT_EQ(CursorPlace(), "1:1");
    fe.Clear();
    Run("rfind");
    EXPECT_EQ(MessageTexts(), "RFIND at top of data, 'abc' not found.\n");
    Run("rfind");
    EXPECT_EQ(CursorPlace(), "3:1");
}

TEST_F(FindEngineTest, RFindRepeatsWithoutAllAndQuiet)
{
    Open({"abc", "abc", "abc"});
    Run("find abc all quiet");
    EXPECT_EQ(SearchCounts(), "3/3");
    // FIND ALL left the cursor on its first hit, 1:1. The repeat searches for one occurrence, so
    // it stops at 2:1 with a count of 1/1.
    Run("rfind");
    EXPECT_EQ(SearchCounts(), "1/1");
    EXPECT_EQ(CursorPlace(), "2:1");
}

TEST_F(FindEngineTest, RFindOperands)
{
    struct {
        const char* command;
        const char* messages;
        const char* cursor;
    } cases[] = {
        {"rfind", "No previous FIND.\n", "cmd"},
        {"rfind c xyz abc", "", "2:1"},      // the search part of a CHANGE text
        {"rfind change xyz abc", "", "2:1"},
        {"rfind F xyz", "", "2:1"},
        {"rfind find xyz 2", "", "3:2"},
        {"rfind xyz", "RFIND, invalid parameters.\n", "cmd"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.Clear();
        Open({"abc", "xyz", "axyz"});
        Run(c.command);
        EXPECT_EQ(MessageTexts(), c.messages) << c.command;
        EXPECT_EQ(CursorPlace(), c.cursor) << c.command;
    }
}

TEST_F(FindEngineTest, RFindOfARememberedChangeTextSearchesItsFirstString)
{
    Open({"abc", "xyz"});
    // The remembered text of a CHANGE: two strings, which FIND alone refuses.
    TaskSetFindText(task, "xyz abc");
    Run("rfind");
    EXPECT_EQ(MessageTexts(), "");
    EXPECT_EQ(CursorPlace(), "2:1");
}

// --- EXCLUDE and FLIP -------------------------------------------------------------

TEST_F(FindEngineTest, ExcludeAllHidesTheLinesWithTheString)
{
    Open({"keep", "abc 1", "abc 2", "keep", "xabc abc"});
    Run("exclude abc all");
    EXPECT_EQ(Layout(), "T|keep|>X2|-abc 1|-abc 2|keep|X1|-xabc abc|B");
    // The last line holds the string twice, so there are four hits, while the message counts the
    // three lines.
    EXPECT_EQ(SearchCounts(), "4/3");
    EXPECT_EQ(MessageTexts(), "Excluded 3 lines containing 'abc'\n");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_EQ(TaskCursorRow(task), 1);
    // The count is that of the lines in view: top, two "keep", two placeholders and bottom make 6.
    // The three hidden lines are left out.
    EXPECT_EQ(TaskLineCount(task), 6);
}

TEST_F(FindEngineTest, ExcludeForms)
{
    const std::vector<std::string> lines = {"abc", "xyz", ".A|abc", ".B|xyz", "abc"};
    // ALL without a string excludes by line and reports nothing. A string without ALL excludes
    // just the first hit's line. With a message the view moves to the placeholder, with QUIET it
    // stays at the top. NX alone is a keyword, so the string is missing, and a refused command
    // leaves the layout as it was.
    struct {
        const char* command;
        const char* layout;
        const char* messages;
        const char* counts;
    } cases[] = {
        {"exclude all", ">T|X5|-abc|-xyz|-abc|-xyz|-abc|B", "", "5/5"},
        {"exclude all .A .B", ">T|abc|xyz|X2|-abc|-xyz|abc|B", "", "2/2"},
        {"exclude abc", "T|>X1|-abc|xyz|abc|xyz|abc|B", "Excluded 1 lines containing 'abc'\n", "1/1"},
        {"exclude abc all quiet", ">T|X1|-abc|xyz|X1|-abc|xyz|X1|-abc|B", "", "3/3"},
        {"exclude nx", ">T|abc|xyz|abc|xyz|abc|B", "String1 required (or put string in quotes)\n", "0/0"},
        {"exclude zzz all", ">T|abc|xyz|abc|xyz|abc|B",
         "'zzz' not found in visible lines between columns 1 and 255.\n", "0/0"},
        {"exclude abc xyz", ">T|abc|xyz|abc|xyz|abc|B", "FIND, too many strings.\n", "0/0"},
        {"exclude", ">T|abc|xyz|abc|xyz|abc|B", "", "0/0"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.Clear();
        Open(lines);
        Run(c.command);
        EXPECT_EQ(Layout(), c.layout) << c.command;
        EXPECT_EQ(MessageTexts(), c.messages) << c.command;
        EXPECT_EQ(SearchCounts(), c.counts) << c.command;
        EXPECT_EQ(TaskLinesChanged(task), 0) << c.command;
    }
}

TEST_F(FindEngineTest, ExcludeAllThenFlipTwice)
{
    Open({"abc", "one", "abc", "two", "three"});
    Run("exclude abc all");
    const std::string excluded = "T|>X1|-abc|one|X1|-abc|two|three|B";
    EXPECT_EQ(Layout(), excluded);
    // FLIP hides what was shown and the reverse, then forms the placeholders anew: "two" and
    // "three", now neighbours in hiding, share one X2. A second FLIP gives back the first layout,
    // its top line included.
    Run("flip");
    EXPECT_EQ(Layout(), "T|>abc|X1|-one|abc|X2|-two|-three|B");
    Run("flip");
    EXPECT_EQ(Layout(), excluded);
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_EQ(TaskCursorRow(task), 1);
}

TEST_F(FindEngineTest, FlipKeepsTheViewNearItsLine)
{
    Open({"one", "x|two", "x|three", "four"});
    // The top line is the placeholder: afterwards the first line it stood
    // for is on top.
    TaskSetTopLine(task, At(2));
    // The placeholder on top disappears with this FLIP, so the view needs another line to hold on
    // to.
    Run("flip");
    EXPECT_EQ(Layout(), "T|X1|-one|>two|three|X1|-four|B");
    // A data line on top is hidden: the placeholder of its run comes on top.
    Run("flip");
    EXPECT_EQ(Layout(), "T|one|>X2|-two|-three|four|B");
}

// --- DUPLINES -------------------------------------------------------------------

TEST_F(FindEngineTest, DuplinesShowsLinesWhoseColumnsOccurMoreThanOnce)
{
    Open({"aaa 1", "bbb 2", "aaa 3", "ccc 4", "bbb 5", "aaa 6", "dd"});
    // DUPLINES shows lines, so they are hidden first to make its effect visible.
    Run("exclude all");
    fe.Clear();
    // The string is required but not searched for: no line contains "x" and the counts stay 0/0.
    // Columns 1 to 3 hold "aaa" three times and "bbb" twice, which makes 5 lines shown; "ccc" and
    // the short "dd" occur once and stay hidden.
    Run("find 'x' duplines 1 3");
    EXPECT_EQ(Layout(), ">T|aaa 1|bbb 2|aaa 3|X1|-ccc 4|bbb 5|aaa 6|X1|-dd|B");
    EXPECT_EQ(MessageTexts(), "5 duplicate lines found\n");
    EXPECT_EQ(SearchCounts(), "0/0");

    // Columns 1 to 5 are unique in every line: nothing is shown, the count
    // is reported all the same, also with QUIET.
    Fresh();
    fe.Clear();
    Open({"aaa 1", "aaa 2"});
    Run("exclude all");
    fe.Clear();
    Run("find 'x' duplines 1 5 quiet");
    EXPECT_EQ(MessageTexts(), "0 duplicate lines found\n");
    EXPECT_EQ(Layout(), ">T|X2|-aaa 1|-aaa 2|B");
}

// --- Engine pieces --------------------------------------------------------------

TEST_F(FindEngineTest, LineListContainsAndCursorInLabelRange)
{
    Open({"one", ".A|two", "three", ".B|four", "five"});
    // At(0) is the top-of-file line, so At(2) is the line labelled .A. The search runs downward
    // from the first argument, which counts as contained itself; a line above it is not found, nor
    // is a null line.
    EXPECT_EQ(LineListContains(At(2), At(2)), 1);
    EXPECT_EQ(LineListContains(At(2), At(4)), 1);
    EXPECT_EQ(LineListContains(At(4), At(2)), 0);
    EXPECT_EQ(LineListContains(At(2), nullptr), 0);

    struct {
        int row; // row 1 is the top-of-file line
        int inside;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 0}};
    for (const auto& c : cases) {
        TaskSetCursorRow(task, c.row);
        EXPECT_EQ(CursorInLabelRange(task, ".A", ".B"), c.inside) << c.row;
    }
    TaskSetCursorRow(task, 6);
    // An empty end label leaves the range open downward, so row 6 below .B is now inside. A label
    // that stands on no line gives no range.
    EXPECT_EQ(CursorInLabelRange(task, ".A", ""), 1); // to the last line
    EXPECT_EQ(CursorInLabelRange(task, ".NONE", ".B"), 0);
}

TEST_F(FindEngineTest, PlaceholdersNeverMarkTheFileModified)
{
    Open({"one", "two", "three"});
    // Visibility alone makes no placeholder; the rebuild that follows has to put it in, and to
    // take it out again once the line is shown.
    LineSetVisible(Data(2), 0);
    ExcludeMarkersRebuild(task);
    EXPECT_EQ(Layout(), ">T|one|X1|-two|three|B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    LineSetVisible(Data(2), 1);
    ExcludeMarkersRebuild(task);
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    // Three data lines plus top and bottom: no placeholder is left behind in the count.
    EXPECT_EQ(TaskLineCount(task), 5);
}

} // namespace
