// The line-command processor: commands typed into prefix areas and run by
// Enter (the same path as the keyboard's Enter), on small files built by the
// scenario runner. Positions are list positions (0 is the top-of-file line;
// a placeholder of excluded lines takes a position of its own).
#include "edit/line_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/enter.h"
#include "edit/line_workers.h"
#include "support/edit_scenario.h"

namespace {

// Text typed into the prefix field of the line at a list position.
using Typed = std::vector<std::pair<int, std::string>>;

constexpr const char* kConflictTail =
    ".\n\nManually alter line command to clear conflict or use RESET to clear pending line commands.\n";

class LineCommandsTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        LineResetProcessStateForTests();
        LineCommandsResetProcessStateForTests();
    }

    // Types the prefixes in order, then presses Enter; the pass's result.
    int Enter(const Typed& typed = {})
    {
        for (const auto& [position, text] : typed)
            Run({TypePrefix(position, text)});
        return EditEnterProcess(task);
    }

    std::string Prefix(int position)
    {
        if (At(position) == nullptr)
            return "(no line)";
        std::string field = LineGetPrefixCmd(At(position));
        return field.substr(0, field.find_last_not_of(' ') + 1);
    }

    void Reset()
    {
        CloseAll();
        fe.Clear();
    }
};

// --- The table and parsing ----------------------------------------------------

TEST_F(LineCommandsTest, TableHoldsFiftyOneNamesAndLabelsMatchAnyPeriodName)
{
    int rows = 0;
    while (LineCmdTable[rows].name[0] != '\0')
        rows++;
    EXPECT_EQ(rows, LINE_CMD_TABLE_ROWS);
    const struct {
        const char* name;
        int code; // -1: not a line command
        bool browse;
    } cases[] = {
        {".ANYTHING", LCMD_LABEL, true}, {"COL", LCMD_COLS, true},   {"TAB", LCMD_TABS, false},
        {"MAS", LCMD_MASK, false},       {"BN", LCMD_BNDS, false},   {"XX", LCMD_EXCLUDE_BLOCK, true},
        {"((", LCMD_COL_LEFT_BLOCK, false}, {"ZZ", LCMD_SELECT_BLOCK, true}, {"CCC", -1, false},
        {"cc", -1, false}, // names are compared after upper-casing, which the pass does
        {"", -1, false},
    };
    for (const auto& c : cases) {
        const LineCmdRow* row = LineCmdFind(c.name);
        if (c.code < 0) {
            EXPECT_EQ(row, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->code, c.code) << c.name;
        EXPECT_EQ(row->browse, c.browse) << c.name;
    }
}

TEST_F(LineCommandsTest, NamesAndCountsAreParsedFromThePrefixField)
{
    const struct {
        Typed typed;
        const char* layout;
        const char* messages;
        bool stillPending;
    } cases[] = {
        {{{1, "r2"}}, ">T|a|a|a|b|B", "", false},
        {{{1, "  R 2"}}, ">T|a|a|b|B", "", false}, // a blank ends the name: no count
        // digits before the name: an empty name, skipped and left pending
        {{{1, "2r"}}, ">T|a|b|B", "", true},
        // a count over 99999 is cut (F shows at most its run anyway)
        {{{2, "f123456"}}, ">T|a|b|B", "[1,2] Line command repeat count exceeds 99999, set to 99999.\n", false},
        {{{1, "q"}}, ">T|a|b|B", "[1,2] 'Q' is not a valid line command.\n", true},
    };
    for (const auto& c : cases) {
        Reset();
        Open(c.typed[0].second[0] == 'f' ? std::vector<std::string>{"a", "x|b"}
                                          : std::vector<std::string>{"a", "b"});
        Enter(c.typed);
        EXPECT_EQ(Layout(), c.layout) << c.typed[0].second;
        EXPECT_EQ(Messages(), c.messages) << c.typed[0].second;
        EXPECT_EQ(TaskHasPendingLcmds(task), c.stillPending) << c.typed[0].second;
    }
}

TEST_F(LineCommandsTest, ABlankedFieldDropsItsWaitingEntry)
{
    Open({"a", "b"});
    Enter({{1, "q"}});
    ASSERT_TRUE(TaskHasPendingLcmds(task));
    fe.Clear();
    Enter({{1, ""}});
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(TaskHasPendingLcmds(task));
}

// --- Blocks and destinations ----------------------------------------------------

TEST_F(LineCommandsTest, CopyBlocksPairAcrossEnters)
{
    const struct {
        std::vector<Typed> enters;
        std::vector<int> results; // what each Enter's pass returned
        const char* layout;
    } cases[] = {
        // CC, Enter; the other CC and the destination on a later Enter
        {{{{1, "cc"}}, {{2, "cc"}, {5, "a"}}}, {0, 1}, ">T|a|b|c|d|e|a|b|B"},
        // the destination first, the block end after it in the same pass
        {{{{1, "cc"}}, {{5, "a"}, {2, "cc"}}}, {0, 1}, ">T|a|b|c|d|e|a|b|B"},
        // a complete block waits for its destination over a third Enter
        {{{{1, "cc"}}, {{2, "cc"}}, {{3, "b"}}}, {0, 0, 1}, ">T|a|b|a|b|c|d|e|B"},
        // A with a count inserts the block that many times
        {{{{4, "c"}, {1, "a2"}}}, {1}, ">T|a|d|d|b|c|d|e|B"},
        // a move block goes to its destination
        {{{{1, "mm"}, {2, "mm"}}, {{4, "a"}}}, {0, 1}, ">T|c|d|a|b|e|B"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b", "c", "d", "e"});
        for (size_t i = 0; i < c.enters.size(); i++)
            EXPECT_EQ(Enter(c.enters[i]), c.results[i]) << c.layout << " enter " << i;
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Messages(), "") << c.layout;
        for (int p = 0; At(p) != nullptr; p++)
            EXPECT_EQ(Prefix(p), "") << c.layout << " at " << p;
        EXPECT_FALSE(TaskHasPendingLcmds(task)) << c.layout;
    }
}

TEST_F(LineCommandsTest, FirstBlockEndStaysOnScreenUntilTheBlockCompletes)
{
    Open({"a", "b", "c"});
    Enter({{1, "cc"}});
    EXPECT_EQ(Prefix(1), "cc");
    EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, At(1));
    // Retyping the prefix cancels what the line stood for.
    Enter({{1, "r"}});
    EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, nullptr);
    EXPECT_EQ(Layout(), ">T|a|a|b|c|B");
}

TEST_F(LineCommandsTest, CountedCopyCarriesHiddenLinesAlong)
{
    Open({"a", "b", "x|c", "x|d", "e", "f", "g"});
    ASSERT_EQ(Layout(), ">T|a|b|X2|-c|-d|e|f|g|B");
    // C5 counts five shown lines: a, b, the placeholder, e and f.
    Enter({{1, "c5"}, {8, "a"}});
    EXPECT_EQ(Layout(), ">T|a|b|X2|-c|-d|e|f|g|a|b|X2|-c|-d|e|f|B");
    EXPECT_EQ(Messages(), "");
}

TEST_F(LineCommandsTest, ConflictsBetweenPendingCommands)
{
    const struct {
        std::vector<Typed> enters;
        const char* messages;
        int refusedAt; // its prefix stays and the cursor goes there
    } cases[] = {
        // a line inside a pending copy block
        {{{{1, "cc"}, {3, "cc"}}, {{2, "d"}}},
         "[1,1] Line command 'D' on line 2 conflicts with line command 'CC' on line 1", 2},
        // the single form while its block has a start
        {{{{1, "cc"}}, {{3, "c"}}}, "[1,1] Line command 'C' on line 3 conflicts with line command 'CC' on line 1", 3},
        // a destination while another one waits
        {{{{4, "a"}}, {{2, "b"}}}, "[1,1] Line command 'B' on line 2 conflicts with line command 'A' on line 4", 2},
        // a block covering the pending destination
        {{{{2, "a"}}, {{1, "dd"}, {3, "dd"}}},
         "[1,1] Line command 'DD' on line 1 conflicts with line command 'A' on line 2", 3},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b", "c", "d"});
        for (const Typed& typed : c.enters) {
            fe.Clear();
            Enter(typed);
        }
        EXPECT_EQ(Messages(), std::string(c.messages) + kConflictTail);
        EXPECT_EQ(Layout(), ">T|a|b|c|d|B") << c.messages;
        EXPECT_NE(Prefix(c.refusedAt), "") << c.messages;
        EXPECT_EQ(TaskCursorLine(task), At(c.refusedAt)) << c.messages;
        EXPECT_EQ(TaskCursorCol(task), 1) << c.messages;
        // The refused command is still pending: it is refused again.
        fe.Clear();
        Enter();
        EXPECT_EQ(Messages(), std::string(c.messages) + kConflictTail);
    }
}

TEST_F(LineCommandsTest, AThirdEndOfACompleteBlockIsRefused)
{
    Open({"a", "b", "c", "d"});
    Enter({{1, "cc"}, {2, "cc"}});
    Enter({{4, "cc"}});
    EXPECT_EQ(Messages(), "[1,1] CC line block already pending, do RESET or clear one of the CC line commands.\n");
}

TEST_F(LineCommandsTest, TextEntryAndFlowWaitForNothing)
{
    Open({"a", "b", "c"});
    Enter({{1, "cc"}, {3, "mm"}});
    Enter({{2, "te"}});
    // Of several pending commands the last in the fixed order is named.
    EXPECT_EQ(Messages(),
              "[1,2] Can not process line command 'TE' on line 2 when line command 'MM' is pending on line 3.\n\n"
              "Use RESET to clear pending line commands.\n");
}

TEST_F(LineCommandsTest, ShiftBlocksTakeTheLargerCountOrZShift)
{
    const struct {
        const char* zshift;
        const char* firstEnd;
        const char* lastEnd;
        const char* layout;
    } cases[] = {
        {"", "))", "))", ">T|  ab|  cd|  ef|B"}, // no ZSHIFT: 2
        {"2", "))", "))", ">T|  ab|  cd|  ef|B"},
        {"4", "))", "))", ">T|    ab|    cd|    ef|B"},
        {"2", "))5", "))3", ">T|     ab|     cd|     ef|B"},
        {"2", "))1", "))", ">T| ab| cd| ef|B"},
    };
    for (const auto& c : cases) {
        Reset();
        VarSetValue(session, "ZSHIFT", c.zshift);
        Open({"ab", "cd", "ef"});
        Enter({{1, c.firstEnd}});
        Enter({{3, c.lastEnd}});
        EXPECT_EQ(Layout(), c.layout) << c.zshift << " " << c.firstEnd << " " << c.lastEnd;
        EXPECT_EQ(Messages(), "") << c.layout;
    }
}

// --- Overlay ----------------------------------------------------------------------

TEST_F(LineCommandsTest, OverlaySourceCyclesOverTheTargets)
{
    const struct {
        const char* sourceCmd;
        const char* layout;
        const char* messages;
    } cases[] = {
        // a copy block stays
        {"cc", ">T|xa|xb|xa|xb|xa| a| b|B", ""},
        // a move block goes once every overlay was complete
        {"mm", ">T|xa|xb|xa|xb|xa|B", ""},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"x", "x", "x", "x", "x", " a", " b"});
        Enter({{1, "oo"}, {5, "oo"}, {6, c.sourceCmd}, {7, c.sourceCmd}});
        EXPECT_EQ(Layout(), c.layout) << c.sourceCmd;
        EXPECT_EQ(Messages(), c.messages) << c.sourceCmd;
        for (int p = 1; p <= 5; p++)
            EXPECT_EQ(Prefix(p), "") << c.sourceCmd << " at " << p;
    }
}

TEST_F(LineCommandsTest, IncompleteOverlayKeepsTheMoveLines)
{
    Open({"xy", " a"});
    Enter({{1, "o"}, {2, "m"}});
    EXPECT_EQ(Layout(), ">T|xy| a|B");
    EXPECT_EQ(Messages(), "[1,1] O/OO incomplete, M/MM lines not deleted.\n");
    EXPECT_EQ(task->blockPairs[LBLOCK_MOVE].first, nullptr);
    EXPECT_EQ(task->blockPairs[LBLOCK_OVERLAY].first, nullptr);
}

// --- Special lines ----------------------------------------------------------------

TEST_F(LineCommandsTest, ColsRulerNumbersEveryTenthColumnWithRoomAfterIt)
{
    char ruler[COLS_RULER_MAX + 1];
    const struct {
        int32_t width;
        const char* text;
    } cases[] = {
        {34, "----+----10---+----20---+----30---"},
        {30, "----+----10---+----20---+----+"},
        {13, "----+----+---"}, // three columns after 10: no number
        {14, "----+----10---"},
        {5, "----+"},
        {0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColsRulerText(session, ruler, c.width), static_cast<int32_t>(strlen(c.text))) << c.width;
        EXPECT_STREQ(ruler, c.text);
    }
    EXPECT_EQ(Messages(), "");
}

TEST_F(LineCommandsTest, WideColsRulerIsCappedWithOneNotice)
{
    char ruler[COLS_RULER_MAX + 1];
    EXPECT_EQ(ColsRulerText(session, ruler, 12000), COLS_RULER_MAX);
    EXPECT_EQ(ColsRulerText(session, ruler, 64000), COLS_RULER_MAX);
    EXPECT_EQ(Messages(), "[1,1] COLS line length limited to 9999.\n");
    EXPECT_EQ(std::string(ruler + 9979, 20), "9980-+----9990-+----");
}

TEST_F(LineCommandsTest, SpecialLinesGoAboveTheirLineWithoutModifying)
{
    ScenarioFile file;
    file.maxRecLen = 34;
    const struct {
        int position;
        const char* cmd;
        std::string layout;
    } cases[] = {
        // on the bottom line: after the last data line
        {3, "cols", ">T|a|b|COLS:----+----10---+----20---+----30---|B"},
        {1, "COL", ">T|COLS:----+----10---+----20---+----30---|a|b|B"},
        {2, "bnds", ">T|a|BNDS:<" + std::string(32, ' ') + ">|b|B"},
        {2, "mask", ">T|a|MASK:  //|b|B"},
        {2, "tabs", ">T|a|TABS:    *    *|b|B"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b"}, file);
        task->profile->boundRight = 34;
        TextCopyBounded(task->profile->maskLine, sizeof task->profile->maskLine, "  //  ");
        FileProfileAddTab(task->profile, 0);
        FileProfileAddTab(task->profile, 5);
        FileProfileAddTab(task->profile, 10);
        Enter({{c.position, c.cmd}});
        EXPECT_EQ(Layout(), c.layout) << c.cmd;
        EXPECT_EQ(Messages(), "") << c.cmd;
        EXPECT_EQ(TaskLinesChanged(task), 0) << c.cmd;
        EXPECT_EQ(TaskCursorLine(task), At(c.position)) << c.cmd; // the new line took the position
        EXPECT_EQ(Prefix(c.position + 1), "") << c.cmd;
    }
}

TEST_F(LineCommandsTest, BrowseAllowsOnlyLookingCommands)
{
    ScenarioFile file;
    file.browse = true;
    Open({"a", "b"}, file);
    Enter({{1, "cols"}, {2, "bnds"}});
    EXPECT_EQ(Layout().substr(0, 10), ">T|COLS:--");
    EXPECT_EQ(Messages(), "[1,2] In BROWSE, 'BNDS' line command not allowed\n");
    EXPECT_EQ(Prefix(3), "");
    EXPECT_FALSE(TaskHasPendingLcmds(task));
}

TEST_F(LineCommandsTest, EndLinesTakeOnlyTheirCommands)
{
    const struct {
        Typed typed;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{{0, "d"}}, ">T|a|b|B", "[1,2] 'D' not allowed on TOF Line..\n"},
        {{{3, "r"}}, ">T|a|b|B", "[1,2] 'R' not allowed on BOF Line..\n"},
        {{{0, "a"}, {1, "c"}}, ">T|a|a|b|B", ""},
        // A on the bottom line stands for the line above it
        {{{1, "c"}, {3, "a"}}, ">T|a|b|a|B", ""},
        {{{2, "x"}, {1, "c"}, {3, "a"}}, ">T|a|b|B", "[1,2] A not allowed on BOF line.\n"},
        {{{3, "i"}}, ">T|a|b||B", ""},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b"});
        // A prefix that is not run yet stands in the way of A on the bottom line.
        for (const auto& [position, text] : c.typed)
            LineSetPrefixCmd(At(position), text.c_str());
        for (const auto& [position, text] : c.typed)
            if (text != "x")
                LineCommandNotePending(task, At(position));
        EditEnterProcess(task);
        EXPECT_EQ(Layout(), c.layout) << c.typed.back().second;
        EXPECT_EQ(Messages(), c.messages) << c.typed.back().second;
    }
}

// --- Labels -----------------------------------------------------------------------

TEST_F(LineCommandsTest, LabelsAreSetMovedAndUsed)
{
    Open({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    Enter({{2, ".ab1"}});
    EXPECT_EQ(std::string(LineGetLabel(At(2))).substr(0, 3), ".AB");
    EXPECT_EQ(Prefix(2), "");
    EXPECT_EQ(Messages(), "");
    // The same label typed on another line moves there.
    Enter({{11, ".Ab"}});
    EXPECT_FALSE(LineHasLabel(At(2)));
    EXPECT_TRUE(LineLabelEquals(At(11), ".AB"));
    Run("locate .ab");
    EXPECT_EQ(TopWord(), "k");
    EXPECT_EQ(Messages(), "");
}

TEST_F(LineCommandsTest, LabelsMustStartWithALetterOtherThanZ)
{
    for (const char* typed : {".z", ".Zq", ".1", "."}) {
        Reset();
        Open({"a"});
        Enter({{1, typed}});
        EXPECT_EQ(Messages(), "[1,2] Label name must be a-z/A-Z chars, Z not allowed as first character.\n")
            << typed;
        EXPECT_FALSE(LineHasLabel(At(1))) << typed;
        EXPECT_EQ(Prefix(1), typed) << typed;
    }
}

// --- Text entry and split --------------------------------------------------------

TEST_F(LineCommandsTest, TextEntryChecksRecordFormatAndWidth)
{
    const struct {
        int32_t recfm;
        const char* cmd;
        const char* layout;
        const char* messages;
        int32_t width; // the text-entry width afterwards
    } cases[] = {
        {RECFM_VARIABLE, "te", ">T|a||b|B", "", 73}, // 80 columns less the prefix and one
        {RECFM_VARIABLE, "te20", ">T|a||b|B", "", 20},
        {RECFM_VARIABLE, "te5", ">T|a|b|B", "[1,2] TE width insufficient, TE ignored.\n", 0},
        {RECFM_FIXED, "te", ">T|a|b|B",
         "[1,2] TE only allowed with variable record format files, TE ignored.\n", 0},
    };
    for (const auto& c : cases) {
        Reset();
        ScenarioFile file;
        file.recfm = c.recfm;
        Open({"a", "b"}, file);
        Enter({{1, c.cmd}});
        EXPECT_EQ(Layout(), c.layout) << c.cmd;
        EXPECT_EQ(Messages(), c.messages) << c.cmd;
        EXPECT_EQ(task->textEntryWidth, c.width) << c.cmd;
        if (c.width > 0) {
            EXPECT_EQ(task->inserted.first, At(2)) << c.cmd;
            EXPECT_EQ(TaskCursorLine(task), At(2)) << c.cmd;
        }
    }
}

TEST_F(LineCommandsTest, SplitKeepsTheIndent)
{
    const struct {
        const char* cmd;
        int cursorCol; // on the line's row; prefix width 6
        const char* layout;
        const char* messages;
    } cases[] = {
        {"ts9", 1, ">T|    abc|    def|x|B", ""},
        {"ts", 15, ">T|    abc|    def|x|B", ""}, // no count: the column under the cursor
        // split at the first text column: the line keeps its (trimmed) blanks
        {"ts5", 1, ">T||    abc def|x|B", ""},
        {"ts40", 1, ">T|    abc def|x|B", "[1,2] No text right of SPLIT point, SPLIT ignored.\n"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"    abc def", "x"});
        Run({CursorAt(2, c.cursorCol)});
        Enter({{1, c.cmd}});
        EXPECT_EQ(Layout(), c.layout) << c.cmd;
        EXPECT_EQ(Messages(), c.messages) << c.cmd;
        EXPECT_EQ(Prefix(1), "") << c.cmd;
        if (c.messages[0] == '\0') {
            // The cursor stands on the continuation's first character.
            EXPECT_EQ(TaskCursorLine(task), At(2)) << c.cmd;
            EXPECT_EQ(TaskCursorCol(task), 11) << c.cmd;
        }
    }
}

TEST_F(LineCommandsTest, SplitAndJoinRefuseSpecialLines)
{
    Open({"NOTE|n", "a"});
    Enter({{1, "ts"}});
    EXPECT_EQ(Messages(), "[1,2] TS not allowed on non-text line.\n");
    fe.Clear();
    Enter({{1, "tj"}});
    EXPECT_EQ(Messages(), "[1,2] TJ not allowed on non-text line.\n");
}

// --- Moves and UNDO ----------------------------------------------------------------

TEST_F(LineCommandsTest, MoveThenUndoRestoresTheLines)
{
    Open({"a", "b", "c", "d"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    Enter({{1, "mm"}, {2, "mm"}, {4, "a"}});
    EXPECT_EQ(Layout(), ">T|c|d|a|b|B");
    Run("undo");
    std::string layout = Layout();
    layout.erase(std::remove(layout.begin(), layout.end(), '>'), layout.end());
    EXPECT_EQ(layout, "T|a|b|c|d|B");
}

// --- Commands whose lines go in the same pass ---------------------------------------

TEST_F(LineCommandsTest, CommandsOnLinesDeletedEarlierInThePassAreNotRun)
{
    const struct {
        Typed typed;
        const char* layout;
    } cases[] = {
        // D5 above a pending R: R's line is gone, UC below still runs
        {{{1, "d5"}, {3, "r"}, {7, "uc"}}, ">T|f|G|h|B"},
        // the same typed the other way round: R runs first, then D5 takes
        // five lines from the top (the copy among them)
        {{{3, "r"}, {1, "d5"}, {7, "uc"}}, ">T|e|f|G|h|B"},
        // a DD block over a pending command
        {{{1, "dd"}, {3, "dd"}, {2, "uc"}, {5, "uc"}}, ">T|d|E|f|g|h|B"},
        // a moved line loses its pending command
        {{{1, "mm"}, {3, "mm"}, {8, "a"}, {2, "r"}}, ">T|d|e|f|g|h|a|b|c|B"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b", "c", "d", "e", "f", "g", "h"});
        Enter(c.typed);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Messages(), "") << c.layout;
        EXPECT_FALSE(TaskHasPendingLcmds(task)) << c.layout;
        // Lines made afterwards reuse the freed records: nothing refers to them.
        Enter({{1, "r3"}});
        EXPECT_EQ(Messages(), "") << c.layout;
    }
}

TEST_F(LineCommandsTest, ExcludesRunAfterTheOtherCommands)
{
    const struct {
        Typed typed;
        const char* layout;
    } cases[] = {
        // I runs first although typed after X5: its line is part of the five
        {{{1, "x5"}, {3, "i"}}, ">T|X5|-a|-b|-c|-|-d|e|f|B"},
        {{{1, "xx"}, {3, "r"}, {2, "xx"}}, ">T|X2|-a|-b|c|c|d|e|f|B"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "b", "c", "d", "e", "f"});
        Enter(c.typed);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Messages(), "") << c.layout;
        EXPECT_EQ(TaskLinesChanged(task), 1) << c.layout;
        // The cursor goes to the placeholder that stands for the block.
        EXPECT_EQ(TaskCursorLine(task), At(1)) << c.layout;
    }
}

// --- Show and select ------------------------------------------------------------------

TEST_F(LineCommandsTest, ShowCommandsWorkOnPlaceholdersOnly)
{
    const struct {
        Typed typed;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{{2, "f"}}, ">T|a|b|X2|-c|-d|e|B", ""},
        {{{2, "l2"}}, ">T|a|X1|-b|c|d|e|B", ""},
        {{{2, "f9"}}, ">T|a|b|c|d|e|B", ""},
        {{{2, "s"}}, ">T|a|b|X2|-c|-d|e|B", ""},
        {{{1, "s"}}, ">T|a|X3|-b|-c|-d|e|B", "[1,2] S line command only allowed on exclude line.\n"},
        {{{1, "f"}}, ">T|a|X3|-b|-c|-d|e|B", "[1,2] FIRST only allowed on excluded line.\n"},
        {{{6, "l"}}, ">T|a|X3|-b|-c|-d|e|B", "[1,2] LAST only allowed on excluded line.\n"},
    };
    for (const auto& c : cases) {
        Reset();
        Open({"a", "x|b", "x|c", "x|d", "e"});
        Enter(c.typed);
        EXPECT_EQ(Layout(), c.layout) << c.typed[0].second;
        EXPECT_EQ(Messages(), c.messages) << c.typed[0].second;
        EXPECT_EQ(TaskLinesChanged(task), 0) << c.typed[0].second;
    }
}

TEST_F(LineCommandsTest, SelectBlockMarksWholeLinesAndStaysPending)
{
    Open({"a", "b", "c", "d"});
    Enter({{1, "zz"}, {3, "zz"}});
    EXPECT_EQ(task->selMode, 3);
    EXPECT_EQ(task->selFirst, At(1));
    EXPECT_EQ(task->selEnd, At(4));
    EXPECT_EQ(LineGetColEnd(At(2)), 64000);
    EXPECT_EQ(Prefix(1), "");
    Enter({{4, "z"}});
    EXPECT_EQ(Messages(), std::string("[1,1] Line command 'Z' on line 4 conflicts with line command 'ZZ' on line 1") +
                              kConflictTail);
}

// --- Insertion and waiting writes -----------------------------------------------------

TEST_F(LineCommandsTest, InsertLaysTheMaskOnTheFirstNewLine)
{
    Open({"a", "b"});
    TextCopyBounded(task->profile->maskLine, sizeof task->profile->maskLine, "  //");
    Enter({{1, "i2"}});
    EXPECT_EQ(Layout(), ">T|a|  //||b|B");
    EXPECT_EQ(task->inserted.first, At(2));
    EXPECT_EQ(task->inserted.last, At(3));
    EXPECT_EQ(TaskCursorLine(task), At(2));
    EXPECT_EQ(Messages(), "");
}

TEST_F(LineCommandsTest, AWaitingCreateTakesTheBlockFirst)
{
    for (int kind : {1, 2}) {
        Reset();
        Open({"a", "b", "c"});
        task->writeWaiting = 1;
        task->writeKind = kind;
        Enter({{3, "a"}, {1, "cc"}, {2, "cc"}});
        // Without a name the file dialog asks; the fake one is cancelled.
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(Layout(), ">T|a|b|c|B");
        EXPECT_EQ(task->writeWaiting, 0);
        // The cancelled write leaves the block for the next CREATE or
        // REPLACE, and the destination still waits.
        EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, At(1));
        EXPECT_EQ(task->blockPairs[LBLOCK_COPY].last, At(2));
        EXPECT_EQ(task->aLine, At(3));
    }
}

TEST_F(LineCommandsTest, HexLinesAreAwayWhileCommandsRun)
{
    Open({"a", "b"});
    task->hexMode = 1;
    TaskHexOn(task);
    TaskFrameFill(task);
    ASSERT_EQ(Layout(), ">T|h|l|s|a|h|l|s|b|h|l|s|B");
    // Position 4 is "a": R copies it, not one of its hex lines.
    Enter({{4, "r"}});
    // Eight rows show two records: the view scrolls one record down so that
    // the copy with the cursor is shown.
    EXPECT_EQ(Layout(), "T|h|l|s|>a|h|l|s|a|h|l|s|b|h|l|s|B");
    EXPECT_EQ(TaskCursorLine(task), At(8));
    EXPECT_EQ(Messages(), "");
}

} // namespace
