// The line-command workers: range walks for delete, copy, move, repeat,
// insert, case change, shifts, exclude, make-data, overlay and join, on small
// files built by the scenario runner. Positions are list positions (0 is the
// top-of-file line).
#include "edit/line_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "support/edit_scenario.h"

namespace {

// A block (first..last) sent to a destination with a count, and what the
// file and the messages look like afterwards.
struct BlockCase {
    std::vector<std::string> lines;
    int first, last, destination, count;
    const char* layout;
    const char* messages;
};

using BlockWorker = void (*)(EditTask*, LineRecord*, LineRecord*, LineRecord*, int32_t);

class LineWorkersTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        LineResetProcessStateForTests();
    }

    template <size_t N>
    void RunBlockCases(const BlockCase (&cases)[N], BlockWorker worker)
    {
        for (const BlockCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last) + " to " +
                         std::to_string(c.destination));
            Open(c.lines);
            worker(task, At(c.first), At(c.last), At(c.destination), c.count);
            EXPECT_EQ(Layout(), c.layout);
            EXPECT_EQ(Messages(), c.messages);
            CloseAll();
            fe.messages.clear();
        }
    }
};

// --- The range rule -------------------------------------------------------

TEST_F(LineWorkersTest, RangeEndingOnPlaceholderCarriesItsRun)
{
    Open({"a", "x|b", "x|c", "d"});
    ASSERT_EQ(Layout(), ">T|a|X2|-b|-c|d|B");
    struct {
        int last;
        const char* endText;
    } cases[] = {
        {1, "a"}, // a data line ends the range itself
        {2, "c"}, // the placeholder: the last hidden line of its run
        {3, "b"}, // a hidden line is not a placeholder
        {5, "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineText(LineRangeEnd(At(c.last))), c.endText) << c.last;
}

// --- Delete ---------------------------------------------------------------

TEST_F(LineWorkersTest, DeleteRanges)
{
    struct {
        std::vector<std::string> lines;
        int first, last;
        const char* layout;
    } cases[] = {
        {{"a", "b", "c"}, 2, 2, ">T|a|c|B"},
        {{"a", "b", "c"}, 1, 3, ">T|B"},
        // the range ends on a placeholder: its hidden lines go too
        {{"a", "x|b", "x|c", "d"}, 1, 2, ">T|d|B"},
        // special lines in the range are deleted as well
        {{"a", "NOTE|n", "b"}, 1, 2, ">T|b|B"},
    };
    for (const auto& c : cases) {
        Open(c.lines);
        LinesDelete(task, At(c.first), At(c.last));
        EXPECT_EQ(Layout(), c.layout) << c.first << "-" << c.last;
        EXPECT_EQ(TaskLinesChanged(task), 1);
        CloseAll();
        fe.messages.clear();
    }
}

TEST_F(LineWorkersTest, DeleteBetweenExcludedRunsMergesThem)
{
    Open({"a", "x|b", "x|c", "mid", "x|d", "e"});
    ASSERT_EQ(Layout(), ">T|a|X2|-b|-c|mid|X1|-d|e|B");
    LinesDelete(task, At(5), At(5));
    EXPECT_EQ(Layout(), ">T|a|X3|-b|-c|-d|e|B");
}

TEST_F(LineWorkersTest, DeleteNextToPlaceholderWithPrefixCommandKeepsRuns)
{
    Open({"a", "x|b", "mid", "x|d", "e"});
    LineSetPrefixCmd(At(5), "S");
    LinesDelete(task, At(4), At(4));
    // The placeholder below waits for its own command: it is not rebuilt.
    EXPECT_EQ(Layout(), ">T|a|X1|-b|X1|-d|e|B");
}

// --- Repeat ---------------------------------------------------------------

TEST_F(LineWorkersTest, RepeatPutsCopiesAfterTheRange)
{
    struct {
        std::vector<std::string> lines;
        int first, last, count;
        const char* layout;
    } cases[] = {
        {{"a", "b"}, 1, 1, 1, ">T|a|a|b|B"},
        {{"a", "b"}, 1, 2, 2, ">T|a|b|a|b|a|b|B"},
        // special lines of the range stay where they are and are not copied
        {{"a", "NOTE|n", "b"}, 1, 3, 1, ">T|a|NOTE:n|b|a|b|B"},
        // a placeholder brings its hidden lines, which stay hidden
        {{"a", "x|b", "x|c"}, 2, 2, 1, ">T|a|X2|-b|-c|X2|-b|-c|B"},
    };
    for (const auto& c : cases) {
        Open(c.lines);
        LinesRepeat(task, At(c.first), At(c.last), c.count);
        EXPECT_EQ(Layout(), c.layout) << c.first << "-" << c.last << " x" << c.count;
        CloseAll();
        fe.messages.clear();
    }
}

TEST_F(LineWorkersTest, RepeatOfBottomLineIsRefused)
{
    Open({"a"});
    LinesRepeat(task, At(2), At(2), 1);
    EXPECT_EQ(Layout(), ">T|a|B");
    EXPECT_EQ(Messages(), "[1,2] Can't replicate Bottom of File line.\n");
}

// --- Copy -----------------------------------------------------------------

TEST_F(LineWorkersTest, CopyBeforeDestination)
{
    const BlockCase cases[] = {
        {{"a", "b", "c"}, 1, 1, 4, 1, ">T|a|b|c|a|B", ""},
        {{"a", "b", "c"}, 3, 3, 1, 2, ">T|c|c|a|b|c|B", ""},
        // the line right after the block as destination: copied once only
        {{"a", "b", "c"}, 1, 2, 3, 2, ">T|a|b|a|b|a|b|c|B", ""},
        // the destination may be the block's first line: copies go above it
        {{"a", "b", "c"}, 1, 2, 1, 1, ">T|a|b|a|b|c|B", ""},
        // any other line of the block is refused
        {{"a", "b", "c"}, 1, 3, 2, 1, ">T|a|b|c|B", "[1,2] C/CC invalid destination.\n"},
        // a block ending on a placeholder carries the hidden lines, still hidden
        {{"a", "x|b", "x|c", "d"}, 1, 2, 6, 1, ">T|a|X2|-b|-c|d|a|X2|-b|-c|B", ""},
    };
    RunBlockCases(cases, LinesCopy);
}

// --- Move -----------------------------------------------------------------

TEST_F(LineWorkersTest, MoveBeforeDestination)
{
    const BlockCase cases[] = {
        {{"a", "b", "c"}, 1, 1, 4, 1, ">T|b|c|a|B", ""},
        {{"a", "b", "c"}, 3, 3, 1, 1, ">T|c|a|b|B", ""},
        {{"a", "b", "c"}, 1, 1, 4, 3, ">T|b|c|a|a|a|B", ""},
        // the destination inside the block, its first line included, is refused
        {{"a", "b", "c"}, 1, 2, 1, 1, ">T|a|b|c|B", "[1,2] M/MM invalid destination.\n"},
        {{"a", "b", "c"}, 1, 3, 3, 1, ">T|a|b|c|B", "[1,2] M/MM invalid destination.\n"},
        // special lines stay behind
        {{"a", "NOTE|n", "b", "c"}, 1, 3, 5, 1, ">T|NOTE:n|c|a|b|B", ""},
        // a placeholder moves with its run
        {{"a", "x|b", "x|c", "d"}, 2, 2, 1, 1, ">T|X2|-b|-c|a|d|B", ""},
    };
    RunBlockCases(cases, LinesMove);
}

TEST_F(LineWorkersTest, MoveThenUndoRestoresOldPlace)
{
    struct {
        int first, last, destination;
        const char* moved;
    } cases[] = {
        {1, 2, 5, ">T|c|d|a|b|B"},
        {4, 4, 1, ">T|d|a|b|c|B"},
    };
    for (const auto& c : cases) {
        Open({"a", "b", "c", "d"});
        SessSetUndoEnabled(session, 1);
        UndoJournalStart(task);
        LinesMove(task, At(c.first), At(c.last), At(c.destination), 1);
        EXPECT_EQ(Layout(), c.moved) << c.first;
        ASSERT_TRUE(UndoStep(task)) << c.first;
        std::string layout = Layout();
        layout.erase(std::remove(layout.begin(), layout.end(), '>'), layout.end());
        EXPECT_EQ(layout, "T|a|b|c|d|B") << c.first;
        CloseAll();
        fe.messages.clear();
    }
}

// --- Insert ---------------------------------------------------------------

TEST_F(LineWorkersTest, InsertEmptyLines)
{
    struct {
        std::vector<std::string> lines;
        int after, count;
        const char* layout;
        int32_t cursorCol; // prefix width 6: data column n is cursor column n + 6
        const char* messages;
    } cases[] = {
        {{"a", "b"}, 1, 2, ">T|a|||b|B", 7, ""},
        {{"a"}, 0, 1, ">T||a|B", 7, ""},
        // on a placeholder the new lines go after the whole run; the cursor
        // stands under the indentation of the visible line above
        {{"   a", "x|b", "x|c", "d"}, 2, 1, ">T|   a|X2|-b|-c||d|B", 7, ""},
        {{"   a", "d"}, 1, 1, ">T|   a||d|B", 10, ""},
        {{"a"}, 2, 1, ">T|a|B", 0, "[1,2] Can't insert below this line.\n"},
    };
    for (const auto& c : cases) {
        Open(c.lines);
        LinesInsertEmpty(task, At(c.after), c.count);
        EXPECT_EQ(Layout(), c.layout) << c.after;
        EXPECT_EQ(Messages(), c.messages) << c.after;
        if (c.count > 0 && c.cursorCol > 0) {
            EXPECT_EQ(TaskCursorLine(task), At(c.after + 1 + (c.after == 2 && c.lines.size() > 2 ? 2 : 0)))
                << c.after;
            EXPECT_EQ(TaskCursorCol(task), c.cursorCol) << c.after;
            EXPECT_TRUE(LineIsInsertPending(TaskCursorLine(task))) << c.after;
        }
        CloseAll();
        fe.messages.clear();
    }
}

// --- Case and shifts ------------------------------------------------------

using RangeStep = void (*)(EditTask*, LineRecord*, LineRecord*);

TEST_F(LineWorkersTest, CaseAndShiftsTouchDataLinesOnly)
{
    struct {
        const char* name;
        RangeStep step;
        const char* layout;
    } cases[] = {
        {"upper", LinesToUpper, ">T|AB C|NOTE:note|  X Y|B"},
        {"lower", [](EditTask* t, LineRecord* f, LineRecord* l) { LinesToLower(t, f, l); },
         ">T|ab c|NOTE:note|  x y|B"},
        {"col right", [](EditTask* t, LineRecord* f, LineRecord* l) { LinesColShiftRight(t, f, l, 2); },
         ">T|  aB c|NOTE:note|    x Y|B"},
        {"col left", [](EditTask* t, LineRecord* f, LineRecord* l) { LinesColShiftLeft(t, f, l, 2); },
         ">T| c|NOTE:note|x Y|B"},
    };
    for (const auto& c : cases) {
        Open({"aB c", "NOTE|note", "  x Y"});
        c.step(task, At(1), At(3));
        EXPECT_EQ(Layout(), c.layout) << c.name;
        EXPECT_EQ(TaskLinesChanged(task), 1) << c.name;
        CloseAll();
        fe.messages.clear();
    }
}

TEST_F(LineWorkersTest, CaseChangeCarriesHiddenRunOfPlaceholder)
{
    Open({"a", "x|b", "x|c", "d"});
    LinesToUpper(task, At(1), At(2));
    EXPECT_EQ(Layout(), ">T|A|X2|-B|-C|d|B");
}

TEST_F(LineWorkersTest, DataShiftsChangeDataLinesAndClearTheIncompleteFlag)
{
    struct {
        bool right;
        const char* layout;
    } cases[] = {
        {true, ">T|  ab cd|NOTE: n|B"},
        {false, ">T| ab cd|NOTE: n|B"},
    };
    for (const auto& c : cases) {
        Open({" ab  cd", "NOTE| n"});
        TaskSetDataShifted(task, 1); // left over from an earlier command
        if (c.right)
            LinesDataShiftRight(task, At(1), At(2), 1);
        else
            LinesDataShiftLeft(task, At(1), At(2), 1);
        EXPECT_EQ(Layout(), c.layout) << c.right;
        EXPECT_EQ(TaskDataShifted(task), 0) << c.right;
        CloseAll();
    }
}

// --- Exclude and make-data ------------------------------------------------

TEST_F(LineWorkersTest, ExcludeHidesDataLinesWithoutModifying)
{
    Open({"a", "NOTE|n", "b", "c"});
    LinesExclude(task, At(1), At(3));
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_FALSE(LineIsVisible(Data(1)));
    EXPECT_TRUE(LineIsVisible(At(2)));
    EXPECT_FALSE(LineIsVisible(Data(2)));
    EXPECT_TRUE(LineIsVisible(Data(3)));
}

TEST_F(LineWorkersTest, MakeDataConvertsNoteAndColsAndReportsOthers)
{
    Open({"NOTE|n", "a", "COLS|", "NOTE|m"});
    LinesMakeData(task, At(1), At(4));
    EXPECT_EQ(LineGetType(At(1)), LINE_DATA);
    EXPECT_TRUE(LineWasNote(At(1)));
    EXPECT_EQ(LineGetType(At(3)), LINE_DATA);
    EXPECT_TRUE(LineWasCols(At(3)));
    EXPECT_EQ(LineGetType(At(4)), LINE_DATA);
    EXPECT_EQ(TaskLinesChanged(task), 1);
    // One message for the data line in the range, and the walk went on.
    EXPECT_EQ(Messages(), "[1,2] Only NOTE and COLS lines can be converted to data.\n");
}

// --- Overlay --------------------------------------------------------------

TEST_F(LineWorkersTest, OverlayCyclesTheSource)
{
    Open({"1", " 2", "   a", "   b", "NOTE|n", "   c", "   d", "   e"});
    const int incomplete = LinesOverlay(task, At(3), At(8), At(1), At(2));
    EXPECT_EQ(incomplete, 0);
    // Source lines 1, 2, 1, 2, 1; the NOTE line is passed over.
    EXPECT_EQ(Layout(), ">T|1| 2|1  a| 2 b|NOTE:n|1  c| 2 d|1  e|B");
}

TEST_F(LineWorkersTest, OverlayKeepsDifferingTargetCharactersAndReportsIt)
{
    struct {
        const char* source;
        const char* target;
        const char* result;
        bool incomplete;
    } cases[] = {
        {"  xy", "a   ", "a xy", false},
        {"zzz", "a b", "azb", true},
        {"   ", "abc", "abc", false},
    };
    for (const auto& c : cases) {
        Open({c.source, c.target});
        const int rc = LinesOverlay(task, At(2), At(2), At(1), At(1));
        EXPECT_EQ(LineText(At(2)), c.result) << c.source << "/" << c.target;
        EXPECT_EQ(rc != 0, c.incomplete) << c.source << "/" << c.target;
        CloseAll();
        fe.messages.clear();
    }
}

// --- Join -----------------------------------------------------------------

TEST_F(LineWorkersTest, JoinTakesTheNextLine)
{
    struct {
        std::vector<std::string> lines;
        int line;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{"ab", "cd", "e"}, 1, ">T|ab cd|e|B", ""},
        {{"ab", "NOTE|n"}, 1, ">T|ab|NOTE:n|B", "[1,2] Can't join non-text line.\n"},
    };
    for (const auto& c : cases) {
        Open(c.lines);
        LineJoinCmd(task, At(c.line));
        EXPECT_EQ(Layout(), c.layout) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
        CloseAll();
        fe.messages.clear();
    }
}

TEST_F(LineWorkersTest, JoinRefusedForFixedRecords)
{
    ScenarioFile file;
    file.recfm = RECFM_FIXED;
    file.maxRecLen = 10;
    Open({"ab", "cd"}, file);
    LineJoinCmd(task, At(1));
    EXPECT_EQ(Messages(), "[1,2] Can't join this record type.\n");
}

// --- Split ----------------------------------------------------------------

TEST_F(LineWorkersTest, SplitMovesTheRestUnderTheIndent)
{
    // The line is at position 1 and shown in row 2; prefix width 6.
    struct {
        const char* name;
        std::vector<std::string> lines;
        int32_t recfm, boundLeft, boundRight;
        int cursorRow;
        int32_t column;
        const char* layout;
        const char* messages;
        int32_t cursorCol; // 0: not checked
    } cases[] = {
        {"indented", {"    abc def", "x"}, RECFM_VARIABLE, 1, 255, 2, 9, ">T|    abc|    def|x|B", "", 11},
        // text right of the right bound stays on the line
        {"right bound", {"ab cd efghijkl"}, RECFM_VARIABLE, 1, 10, 2, 4, ">T|ab        ijkl|cd efgh|B", "", 7},
        // the continuation starts at the left bound, nothing in front of it
        {"left bound", {"xxab cd"}, RECFM_VARIABLE, 3, 255, 2, 6, ">T|xxab|  cd|B", "", 9},
        {"note", {"NOTE|n"}, RECFM_VARIABLE, 1, 255, 2, 1, ">T|NOTE:n|B", "[1,2] Can't split non-text line.\n", 0},
        {"fixed", {"ab cd"}, RECFM_FIXED, 1, 255, 2, 3, ">T|ab cd|B", "[1,2] Can't split this record type.\n", 0},
        {"cursor", {"ab cd", "x"}, RECFM_VARIABLE, 1, 255, 3, 3, ">T|ab cd|x|B",
         "[1,2] Cursor must be on SPLIT line, SPLIT ignored.\n", 0},
        {"left of bounds", {"ab cd"}, RECFM_VARIABLE, 2, 255, 2, 1, ">T|ab cd|B",
         "[1,2] SPLIT point outside BOUNDS, SPLIT ignored.\n", 0},
        {"right of bounds", {"ab cd"}, RECFM_VARIABLE, 1, 4, 2, 5, ">T|ab cd|B",
         "[1,2] SPLIT point outside BOUNDS, SPLIT ignored.\n", 0},
        {"past the text", {"ab cd"}, RECFM_VARIABLE, 1, 255, 2, 6, ">T|ab cd|B",
         "[1,2] No text right of SPLIT point, SPLIT ignored.\n", 0},
    };
    for (const auto& c : cases) {
        ScenarioFile file;
        file.recfm = c.recfm;
        Open(c.lines, file);
        task->profile->boundLeft = c.boundLeft;
        task->profile->boundRight = c.boundRight;
        TaskSetCursorRow(task, c.cursorRow);
        TaskSetCursorCol(task, 1);
        LineSplitAt(task, At(1), c.column);
        EXPECT_EQ(Layout(), c.layout) << c.name;
        EXPECT_EQ(Messages(), c.messages) << c.name;
        if (c.cursorCol > 0) {
            EXPECT_EQ(TaskCursorLine(task), At(2)) << c.name;
            EXPECT_EQ(TaskCursorCol(task), c.cursorCol) << c.name;
            EXPECT_EQ(TaskLinesChanged(task), 1) << c.name;
        }
        CloseAll();
        fe.messages.clear();
    }
}

TEST_F(LineWorkersTest, SplitIsUndoneInOneStep)
{
    Open({"  one two", "x"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    TaskSetCursorRow(task, 2);
    LineSplitAt(task, At(1), 7);
    ASSERT_EQ(Layout(), ">T|  one|  two|x|B");
    ASSERT_TRUE(UndoStep(task));
    EXPECT_EQ(Layout(), ">T|  one two|x|B");
}

// --- Show ---------------------------------------------------------------

TEST_F(LineWorkersTest, ShowByIndentLevel)
{
    struct {
        std::vector<std::string> lines;
        int count;
        const char* layout; // placeholders are not rebuilt by the worker
        const char* first;
    } cases[] = {
        // the least indented line comes first, with the blank line above it
        {{"x|    deep", "x|", "x|  mid", "x|top", "end"}, 1, ">T|X4|-    deep|-|-  mid|top|end|B", "top"},
        {{"x|    deep", "x|", "x|  mid", "x|top", "end"}, 2, ">T|X4|-    deep||  mid|top|end|B", ""},
        // a run without text shows its first lines in order
        {{"x|", "x| ", "x|", "end"}, 2, ">T|X3|| |-|end|B", ""},
    };
    for (const auto& c : cases) {
        Open(c.lines);
        LineRecord* shown = LinesShow(task, At(1), c.count);
        EXPECT_EQ(Layout(), c.layout) << c.count;
        ASSERT_NE(shown, nullptr) << c.count;
        if (*c.first != 0) {
            EXPECT_EQ(LineText(shown), c.first) << c.count;
        }
        CloseAll();
    }
}

// --- Blank test -----------------------------------------------------------

TEST_F(LineWorkersTest, BlankLines)
{
    struct {
        const char* text;
        bool blank;
    } cases[] = {{"", true}, {"   ", true}, {"  a", false}};
    Open({"", "   ", "  a"});
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(LineIsBlank(Data(i + 1)), cases[i].blank) << cases[i].text;
}

} // namespace
