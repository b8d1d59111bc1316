// CHANGE and RCHANGE through the edit command processor: single changes and
// CHANGE ALL, batches of one line, data shift, the right-bound question, the
// refusals, the single-character forms, RCHANGE's wrap and UNDO.
#include "edit/change_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/find_parse.h"
#include "support/edit_scenario.h"

namespace {

// Screen columns in front of the data. Data column c sits at screen column kPrefix + c, so data
// column 5 is cursor column 11.
constexpr int kPrefix = 6;
// The attribute byte of the found colour pair (7 on 8) set in SetUp.
constexpr uint8_t kFound = 7 * 16 + 8;

// Each test opens lines, runs commands as a user would type them, and compares texts, cursor,
// counts, paint and messages. One session serves the whole test: Fresh drops tasks and recorded
// output, but session variables keep what was set.
class ChangeEngineTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        // This setting takes neither session nor task, so it is put back before each test instead
        // of relying on what the test before left.
        FindSetCommandSource(FIND_SOURCE_NONE);
        // Both variables are fixed so that the expectations do not hang on defaults.
        // DataShiftMovesTextOnlyToTheNextGap switches the second one to TRUE for itself.
        VarSetValue(session, "ZLINEPOSAFTERFIND", "2");
        VarSetValue(session, "ZDATASHIFTINCHANGE", "FALSE");
        // Pair 0 gives the attribute 1 * 16 + 2 = 18 and pair 3 gives 7 * 16 + 8 = 120, which is
        // kFound. The two must differ, or painted hits could not be told from ordinary text.
        SessSetColourPair(session, 0, 1, 2);
        SessSetColourPair(session, 3, 7, 8);
    }

    void TearDown() override
    {
        // Tasks go while the session is still there; the base tears down last.
        Fresh();
        EditScenario::TearDown();
    }

    // Lets one test run several cases, each on a newly opened file.
    void Fresh()
    {
        // The current task is asked for again in every round, because a destroyed task can not be
        // asked for its successor. The loop ends when the session has no task left.
        for (EditTask* t = SessCurrentTask(session); t != nullptr; t = SessCurrentTask(session))
            TaskDestroy(t);
        // Would otherwise keep pointing at a destroyed task until the next Open.
        task = nullptr;
        fe.Clear();
    }

    // The data lines' texts, separated by '|'.
    std::string Texts(int first, int last)
    {
        // The bar goes before every line but the first, so an emptied line shows as nothing
        // between two bars, as in "abc||ab".
        std::string out;
        for (int n = first; n <= last; n++)
            out += (n == first ? "" : "|") + LineText(Data(n));
        return out;
    }


    // To be called after Open, since the journal is started on the task that is open then. Undo is
    // enabled first.
    void Journaled()
    {
        SessSetUndoEnabled(session, 1);
        UndoJournalStart(task);
    }
};

// --- Single changes -------------------------------------------------------------

TEST_F(ChangeEngineTest, ChangeFromTheCursorAndAgain)
{
    // The same command three times walks through the hits at 1:1, 1:5 and 2:3, each run going on
    // from where the one before left the cursor.
    Open({"abc abc", "x abc"});
    Run("change abc xyz");
    EXPECT_EQ(Texts(1, 2), "xyz abc|x abc");
    EXPECT_EQ(CursorPlace(), "1:4"); // behind the new text
    // Occurrences before the slash, lines with a hit after it.
    EXPECT_EQ(SearchCounts(), "1/1");
    EXPECT_EQ(MessageTexts(), ""); // no message for a single change
    Run("change abc xyz");
    EXPECT_EQ(Texts(1, 2), "xyz xyz|x abc");
    EXPECT_EQ(CursorPlace(), "1:8");
    Run("change abc xyz");
    EXPECT_EQ(Texts(1, 2), "xyz xyz|x xyz");
    EXPECT_EQ(ColumnsPainted(Data(2), kFound), "3-5");
    EXPECT_TRUE(LineIsChanged(Data(2)));
    // Three commands changed two lines in all, yet this is 1: the count belongs to the last
    // command and is no running total.
    EXPECT_EQ(TaskLinesChanged(task), 1);
}

TEST_F(ChangeEngineTest, DirectionsAndPlacement)
{
    const std::vector<std::string> lines = {"abc one abc", "two", "abc three"};
    struct {
        // Screen position before the command: row 0 is the command line, row 1 the top line and
        // row 2 the first data line. The column is a data column.
        int row, column;
        const char* command;
        const char* texts;
        // Data line and column afterwards. A forward change leaves the cursor behind the new text:
        // XY at columns 9 and 10 gives 1:11. PREV and LAST leave it on the first changed
        // character. The exact c'ABC' finds nothing, so the cursor stays on the command line.
        const char* cursor;
    } cases[] = {
        {2, 5, "change abc XY", "abc one XY|two|abc three", "1:11"},
        {3, 1, "change abc XY prev", "abc one XY|two|abc three", "1:9"}, // on the changed text
        {3, 1, "change abc XY first", "XY one abc|two|abc three", "1:3"},
        {0, 0, "change abc XY last", "abc one abc|two|XY three", "3:1"},
        {0, 0, "change c'ABC' XY", "abc one abc|two|abc three", "cmd"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(lines);
        TaskSetCursorRow(task, c.row);
        // The prefix is added only for a place in the data; on the command line the column is
        // plain 0.
        TaskSetCursorCol(task, c.row == 0 ? 0 : kPrefix + c.column);
        Run(c.command);
        EXPECT_EQ(Texts(1, 3), c.texts) << c.command;
        EXPECT_EQ(CursorPlace(), c.cursor) << c.command;
    }
}

// --- CHANGE ALL -------------------------------------------------------------------

TEST_F(ChangeEngineTest, AllCountsMarksAndReports)
{
    Open({"abc abc", "none", "abc"});
    Run("change abc xyz all");
    EXPECT_EQ(Texts(1, 3), "xyz xyz|none|xyz");
    EXPECT_EQ(SearchCounts(), "3/2");
    EXPECT_EQ(MessageTexts(), "Changed 3 occurrences of 'abc' to 'xyz' in 2 lines.\n");
    // A report has popup 0 and beep 1, unlike the refusal in NumberFieldIsRefused with popup 1 and
    // beep 2.
    EXPECT_EQ(fe.messages[0].popup, 0);
    EXPECT_EQ(fe.messages[0].beep, 1);
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "1-3,5-7");
    EXPECT_EQ(ColumnsPainted(Data(3), kFound), "1-3");
    EXPECT_FALSE(LineIsChanged(Data(2)));
    // After ALL the cursor stands behind the first changed hit, not the last.
    EXPECT_EQ(CursorPlace(), "1:4");

    Fresh();
    Open({"abc", "abc"});
    // QUIET drops the message only; the counts are still kept.
    Run("change abc xyz all quiet");
    EXPECT_EQ(SearchCounts(), "2/2");
    EXPECT_EQ(MessageTexts(), "");
}

TEST_F(ChangeEngineTest, HitsOfALineAreFoundOnTheUnchangedText)
{
    // Both ab are found before either changes; the second moves right by 2.
    Open({"ab ab", "xab"});
    // The hits are at columns 1 and 4. The first grows by 2, so the second lands at 6 and is
    // painted 6-9. Searching the changed text again would find the ab inside each new abcd without
    // end.
    Run("change ab abcd all");
    EXPECT_EQ(Texts(1, 2), "abcd abcd|xabcd");
    EXPECT_EQ(SearchCounts(), "3/2");
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "1-4,6-9");
    // Shrinking moves the later hits left.
    Fresh();
    Open({"abcd-abcd-abcd"});
    Run("change abcd 'x' all"); // a bare x would be the scope keyword
    EXPECT_EQ(Texts(1, 1), "x-x-x");
    // The hits were at 1, 6 and 11. Each replacement is 3 shorter, so the second moves to 6 - 3 =
    // 3 and the third to 11 - 6 = 5.
    EXPECT_EQ(ColumnsPainted(Data(1), kFound), "1-1,3-3,5-5");
}

TEST_F(ChangeEngineTest, GrowingIntoTheRightBoundAsksOnce)
{
    ScenarioFile file;
    file.maxRecLen = 20;
    // The first two lines fill all 20 columns with non-blanks at the end, so growing by 3 must
    // push text out. The third has room and would need no question.
    const std::vector<std::string> lines = {"abc 45678901234567xy", "abc 45678901234567zz", "abc"};
    // Cancel: the first line stays as it was with an error mark; the command
    // ends there.
    Open(lines, file);
    TaskSetRightBound(task, 20);
    // The answer comes before the command in the steps because the question is asked while the
    // command runs.
    Run({Answer(ANSWER_CANCEL), Cmd("change abc abcdef all")});
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(fe.questions[0], "OK to shift non-blank characters past right bound?");
    EXPECT_EQ(Texts(1, 3), "abc 45678901234567xy|abc 45678901234567zz|abc");
    EXPECT_TRUE(LineIsError(Data(1)));
    EXPECT_FALSE(LineIsChanged(Data(1)));
    EXPECT_EQ(SearchCounts(), "0/0");

    // OK: asked once for the whole command; what passes the bound goes.
    Fresh();
    Open(lines, file);
    TaskSetRightBound(task, 20);
    Run({Answer(ANSWER_OK), Cmd("change abc abcdef all")});
    EXPECT_EQ(fe.questions.size(), 1u);
    // Of the first line "7xy" falls off, of the second "7zz"; both stay at 20 columns.
    EXPECT_EQ(Texts(1, 3), "abcdef 4567890123456|abcdef 4567890123456|abcdef");
    EXPECT_EQ(SearchCounts(), "3/3");
}

TEST_F(ChangeEngineTest, TextBeyondTheRightBoundKeepsItsColumns)
{
    Open({"abc def  #tail"});
    TaskSetRightBound(task, 9);
    // The change shrinks the text by 2, and two blanks come in at the bound, column 9. That keeps
    // # at column 10.
    Run("change abc 'x' all");
    EXPECT_EQ(Texts(1, 1), "x def    #tail");
    // Growing by 2 pushes only blanks against the bound, so nothing is lost and no question is
    // asked.
    Run("change 'x' abc all");
    EXPECT_EQ(Texts(1, 1), "abc def  #tail");
    EXPECT_TRUE(fe.questions.empty());
}

TEST_F(ChangeEngineTest, DataShiftMovesTextOnlyToTheNextGap)
{
    ScenarioFile file;
    file.maxRecLen = 30;
    VarSetValue(session, "ZDATASHIFTINCHANGE", "TRUE");
    Open({"abc def  ghi", "x def ghi"}, file);
    // The single blank before def is no gap, so def moves left along with the change. The two
    // blanks after it are one: they widen to four and ghi stays at column 10.
    Run("change abc 'x' all");
    EXPECT_EQ(Texts(1, 1), "x def    ghi");
    // In the first line the wide gap gives back two blanks. The second line has no gap, so all of
    // its text moves right.
    Run("change 'x' abc 1 all");
    EXPECT_EQ(Texts(1, 2), "abc def  ghi|abc def ghi");
    // With records of 256 columns or more the setting does not apply.
    Fresh();
    // ZDATASHIFTINCHANGE is still TRUE here, as Fresh leaves session variables alone. Only the
    // record length differs, and now ghi moves from column 10 to column 8.
    file.maxRecLen = 256;
    Open({"abc def  ghi"}, file);
    Run("change abc 'x' all");
    EXPECT_EQ(Texts(1, 1), "x def  ghi");
}

TEST_F(ChangeEngineTest, BlankForms)
{
    struct {
        const char* command;
        std::vector<std::string> lines;
        const char* texts;
        // Every single hit counts: two blanks in "a b c" and three in the blank line make 5/2.
        // With p'=' on columns 1 to 3 the line x is filled up to three columns first, so 3 + 3
        // hits make 6/2.
        const char* counts;
    } cases[] = {
        {"change ' ' '' all", {"a b c", "   ", "ab"}, "abc||ab", "5/2"},
        {"change '  ' ' ' 1 4 all", {"a  b", "    ", "ab"}, "a b|    |ab", "2/2"}, // ab is padded to 4 first
        {"change a '' all", {"banana", "xyz"}, "bnn|xyz", "3/1"},
        {"change a Y all", {"banana", "A"}, "bYnYnY|Y", "4/2"},
        {"change p'=' '-' all 1 3", {"abcdef", "x"}, "---def|---", "6/2"},
        {"change p'=' p'>' all 1 3", {"abcdef"}, "ABCdef", "3/1"},
        {"change p'#' '' all", {"a1b22c"}, "abc", "3/1"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(c.lines);
        Run(c.command);
        EXPECT_EQ(Texts(1, static_cast<int>(c.lines.size())), c.texts) << c.command;
        EXPECT_EQ(SearchCounts(), c.counts) << c.command;
    }
}

TEST_F(ChangeEngineTest, DeletingCharactersKeepsFieldsAndFixedLengths)
{
    // A fixed record keeps its length: blanks come in at its end.
    ScenarioFile fixed;
    fixed.recfm = RECFM_FIXED;
    fixed.maxRecLen = 10;
    Open({"a b c     "}, fixed);
    Run("change ' ' '' all");
    EXPECT_EQ(Texts(1, 1), "abc       ");
    // Two blanks between the letters and five at the end make 7. The blanks that refill the record
    // are not taken as new hits.
    EXPECT_EQ(SearchCounts(), "7/1");
    // Sequence numbers in columns 73 to 80 stay where they are.
    Fresh();
    ScenarioFile numbered;
    numbered.maxRecLen = 80;
    // 3 + 69 columns of data end at column 72, so the eight digits start at 73.
    const std::string data = "a b" + std::string(69, ' ') + "00000100";
    Open({data}, numbered);
    task->profile->numberType = NUMTYPE_STANDARD;
    task->profile->numberColStart = 73;
    task->profile->numberColEnd = 80;
    // The bound ends the data right before the number field, so the refilling blanks go in at
    // column 72 and the digits do not move.
    TaskSetRightBound(task, 72);
    Run("change ' ' '' all");
    EXPECT_EQ(Texts(1, 1), "ab" + std::string(70, ' ') + "00000100");
}

TEST_F(ChangeEngineTest, GrowingPastTheRecordLengthLosesNothing)
{
    ScenarioFile file;
    file.maxRecLen = 10;
    Open({"abcdefghij"}, file);
    TaskSetRightBound(task, 5);
    Run("change fgh fghij 6 8");
    // The hit lies right of the bound, reached by the command's own columns 6 to 8. Two more
    // columns would make 12 in a record of 10, so the line is refused whole and marked instead of
    // being cut.
    EXPECT_EQ(Texts(1, 1), "abcdefghij");
    EXPECT_TRUE(fe.HasMessage("Insert would exceed maximum record length.")) << MessageTexts();
    EXPECT_TRUE(LineIsError(Data(1)));
    EXPECT_EQ(SearchCounts(), "0/0");
}

TEST_F(ChangeEngineTest, OperandForms)
{
    // Without regard to case abc occurs 2, 2, 1, 1 and 1 times, 7 hits in 5 lines. The counts
    // below follow from what each operand leaves out.
    const std::vector<std::string> lines = {"abc Abc", ".A|abc xabc", "abc", ".B|abcd", "abc"};
    struct {
        const char* command;
        // A whole word satisfies WORD but neither PREFIX nor SUFFIX: PREFIX takes just abcd and
        // SUFFIX just xabc. The picture p'>=<' raises the first character, keeps the second and
        // lowers the third.
        const char* texts;
        const char* counts;
    } cases[] = {
        {"change abc q .a .b all", "abc Abc|q xq|q|qd|abc", "4/3"},
        {"change abc q .b .a all", "abc Abc|q xq|q|qd|abc", "4/3"},
        {"change c'Abc' q all", "abc q|abc xabc|abc|abcd|abc", "1/1"},
        {"change x'616263' q all", "q Abc|q xq|q|qd|q", "6/5"}, // hex is exact
        {"change abc q word all", "q q|q xabc|q|abcd|q", "5/4"},
        {"change abc q prefix all", "abc Abc|abc xabc|abc|qd|abc", "1/1"},
        {"change abc q suffix all", "abc Abc|abc xq|abc|abcd|abc", "1/1"},
        {"change abc p'>=<' all", "Abc Abc|Abc xAbc|Abc|Abcd|Abc", "7/5"},
        {"change abc q 5 all", "abc q|abc xabc|abc|abcd|abc", "1/1"},
        {"change abc q first", "q Abc|abc xabc|abc|abcd|abc", "1/1"},
        {"change abc q last", "abc Abc|abc xabc|abc|abcd|q", "1/1"},
        {"change abc q all nx", "q q|q xq|q|qd|q", "7/5"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open(lines);
        Run(c.command);
        EXPECT_EQ(Texts(1, 5), c.texts) << c.command << "\n" << MessageTexts();
        EXPECT_EQ(SearchCounts(), c.counts) << c.command;
    }
}

// --- Refusals ----------------------------------------------------------------------

TEST_F(ChangeEngineTest, Refusals)
{
    struct {
        const char* command;
        const char* message;
        bool browse;
    } cases[] = {
        {"change abc x'' all", "String2 null, use QUOTE/QUOTE to indicate null string, CHANGE ignored.", false},
        {"change abc q", "In BROWSE, no modify allowed", true},
        {"change abc", "Expected 2 string parameters, got 1 string parameters.\n\nIf you specified a string "
                       "starting with a period, put it in quotes.",
         false},
    };
    for (const auto& c : cases) {
        Fresh();
        ScenarioFile file;
        file.browse = c.browse;
        Open({"abc"}, file);
        Run(c.command);
        EXPECT_EQ(Texts(1, 1), "abc") << c.command;
        EXPECT_TRUE(fe.HasMessage(c.message)) << c.command << "\n" << MessageTexts();
        EXPECT_EQ(SearchCounts(), "0/0") << c.command;
    }
    // An empty quoted STRING2 deletes.
    Fresh();
    // Counterpart to the refused x'' above: the same empty string in plain quotes is accepted.
    Open({"xabcx"});
    Run("change abc ''");
    EXPECT_EQ(Texts(1, 1), "xx");
}

TEST_F(ChangeEngineTest, NumberFieldIsRefused)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"000100 abc"}, file);
    task->profile->numberType = NUMTYPE_COBOL;
    task->profile->numberAuto = NUMAUTO_FULL;
    task->profile->numberColStart = 1;
    task->profile->numberColEnd = 6;
    // The operands are string 0, string 9 and columns 1 to 6, exactly the number field set up
    // above. No zero in it may change.
    Run("change 0 9 1 6 all");
    EXPECT_EQ(MessageTexts(), "Not allowed to change line number field, columns 1 to 6.\n");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 2);
    EXPECT_EQ(Texts(1, 1), "000100 abc");
}

TEST_F(ChangeEngineTest, MissMessage)
{
    Open({"abc"});
    Run("change zzz q");
    // With no columns in the command the message names 1 to 255 as searched, however short the
    // line is.
    EXPECT_EQ(MessageTexts(), "'zzz' not found between columns 1 and 255\n");
    EXPECT_EQ(SearchCounts(), "0/0");
    EXPECT_EQ(TaskLinesChanged(task), 0);
}

// --- RCHANGE ---------------------------------------------------------------------------

TEST_F(ChangeEngineTest, RChangeRepeatsAndWrapsAfterOneMessage)
{
    Open({"abc", "x", "abc"});
    Run("change abc Q");
    EXPECT_EQ(Texts(1, 3), "Q|x|abc");
    Run("rchange");
    EXPECT_EQ(Texts(1, 3), "Q|x|Q");
    fe.Clear();
    // No abc is left below the cursor. This run only reports the bottom, and that lets the next
    // one start at the top.
    Run("rchange");
    EXPECT_EQ(MessageTexts(), "RCHANGE at bottom of data, 'abc' not found.\n");
    // The first line gets abc back; the next RCHANGE starts from the top.
    LineSetText(task, Data(1), "abc", 3);
    fe.Clear();
    Run("rchange");
    EXPECT_EQ(MessageTexts(), "");
    EXPECT_EQ(Texts(1, 3), "Q|x|Q");
}

TEST_F(ChangeEngineTest, RChangeWithoutAChange)
{
    Open({"abc"});
    Run("rchange");
    EXPECT_EQ(MessageTexts(), "No previous CHANGE.\n");
    fe.Clear();
    Run("find abc");
    Run("rchange"); // the remembered FIND text has one string
    EXPECT_EQ(Texts(1, 1), "abc");
    // FIND and CHANGE share the remembered operands, so RCHANGE after a FIND lacks its second
    // string and changes nothing.
    EXPECT_NE(MessageTexts().find("Expected 2 string parameters"), std::string::npos);
}

TEST_F(ChangeEngineTest, RFindRepeatsTheSearchOfAChange)
{
    Open({"abc", "abc", "abc"});
    Run("change abc q");
    EXPECT_EQ(CursorPlace(), "1:2");
    Run("rfind");
    // RFIND stops on the start of the next hit and replaces nothing, though the operands came from
    // a CHANGE.
    EXPECT_EQ(CursorPlace(), "2:1");
    EXPECT_EQ(Texts(1, 3), "q|abc|abc");
}

// --- UNDO and the file ------------------------------------------------------------------

TEST_F(ChangeEngineTest, OneUndoTakesBackAChangeAll)
{
    Open({"abc abc", "keep", "abc"});
    Journaled();
    Run("change abc longer all");
    ASSERT_EQ(Texts(1, 3), "longer longer|keep|longer");
    // A second command gives the journal a second step, so the first undo has to stop short of the
    // CHANGE ALL.
    Run("change keep k");
    Run("undo");
    EXPECT_EQ(Texts(1, 3), "longer longer|keep|longer");
    Run("undo");
    EXPECT_EQ(Texts(1, 3), "abc abc|keep|abc");
}

TEST_F(ChangeEngineTest, HiddenHitLinesAreShown)
{
    Open({"x|abc", "keep", "x|abc"});
    Run("change abc z all");
    // Both lines were opened hidden. After the change they show as text and no placeholder
    // remains.
    EXPECT_EQ(Layout(), ">T|z|keep|z|B");
    Fresh();
    Open({"x|abc", "abc"});
    // X limits the search to hidden lines, so the visible abc stays.
    Run("change abc z all x");
    EXPECT_EQ(Layout(), ">T|z|abc|B");
}

TEST_F(ChangeEngineTest, VariableFilePaddingIsTrimmed)
{
    Open({"ab", "abc"});
    // Columns 1 to 4 reach past both line ends, so the lines are filled to 4 first: two blanks
    // become underscores in ab, one in abc.
    Run("change ' ' '_' 1 4 all");
    EXPECT_EQ(Texts(1, 2), "ab__|abc_");
    Run("change '_' ' ' all");
    // These blanks are replacement text, so both lines stay four columns long.
    EXPECT_EQ(Texts(1, 2), "ab  |abc ");
}

TEST_F(ChangeEngineTest, ProgramsOfBothKindsKnowTheCommands)
{
    Use3270();
    Open({"abc"});
    Run("c abc q");
    EXPECT_EQ(Texts(1, 1), "q");
    Run("rchange");
    // Checks only that the command is known; whatever it reports about finding no further abc is
    // left open.
    EXPECT_EQ(MessageTexts().find("not available"), std::string::npos);
}

} // namespace
