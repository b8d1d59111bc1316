/*
 * Runs operand texts of the editor's FIND, CHANGE and EXCLUDE commands through FindParse and
 * checks the parameter block it fills, the messages it raises and the text it leaves behind for
 * repeats. Many tests flatten the block with Describe, so a table row can pair an operand text
 * with its whole result in one string. The fixture opens a four-line file for each test, and its
 * Find and Change helpers parse into the block kept by the task. That block and the remembered
 * strings outlive a call, so tests of '*' need an earlier parse first, and results must be read
 * before the next one. The last tests call the hex, picture, repeat-text and label helpers
 * directly.
 */
#include "edit/find_parse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "support/edit_scenario.h"

namespace {

// An unknown value prints as "?", so a bad direction shows up as a readable mismatch in the
// compared text.
const char* DirectionWord(int32_t d)
{
    switch (d) {
    case FIND_FIRST: return "FIRST";
    case FIND_LAST: return "LAST";
    case FIND_PREV: return "PREV";
    case FIND_NEXT: return "NEXT";
    case FIND_ALL: return "ALL";
    default: return "?";
    }
}

const char* ScopeWord(int32_t s)
{
    // A value other than the two scopes prints as "any", the word the tables use when neither x
    // nor nx was given.
    return s == FIND_SCOPE_X ? "X" : s == FIND_SCOPE_NX ? "NX" : "any";
}

const char* ConstraintWord(int32_t c)
{
    switch (c) {
    case FIND_DUPLINES: return "DUPLINES";
    case FIND_EOL: return "EOL";
    case FIND_PREFIX: return "PREFIX";
    case FIND_SUFFIX: return "SUFFIX";
    case FIND_WORD: return "WORD";
    default: return "plain";
    }
}

// Bytes of a string operand, with the non-printable ones as \xNN.
std::string Shown(const char* bytes, int32_t n)
{
    std::string out;
    // Runs by length and not to a zero byte, because hex operands may hold one: X'00ff' has to
    // come out as \x00\xFF.
    for (int32_t i = 0; i < n; i++) {
        // Without the cast, a byte such as 0xC1 would be negative where char is signed; it would
        // fail the range test and then print with leading FFs.
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// A parse result in one line: direction, scope, constraint, columns, the
// strings that were given, labels and the flags that are set.
std::string Describe(const FindParms* p)
{
    std::string out = std::string(DirectionWord(p->direction)) + " " + ScopeWord(p->scope) + " " +
                      ConstraintWord(p->constraint) + " " + std::to_string(p->colStart) + "-" +
                      std::to_string(p->colEnd);
    // The set flag decides, not the length, so a string given as '' still appears: CHANGE "abc ''"
    // prints s2[].
    if (p->string1Set)
        out += " s1[" + Shown(p->string1, p->string1Length) + "]";
    if (p->string2Set)
        out += " s2[" + Shown(p->string2, p->string2Length) + "]";
    if (!p->label1.empty())
        out += std::string(" ") + p->label1.c_str();
    if (!p->label2.empty())
        out += std::string(" ") + p->label2.c_str();
    // An absent STRING2 counts as blank (CHANGE to nothing); the flag is
    // shown where a STRING2 was given.
    const struct {
        int32_t flag;
        const char* name;
    } flags[] = {{p->quiet, "quiet"},     {p->exact1, "exact1"},   {p->picture1, "picture1"},
                 {p->picture2, "picture2"}, {p->quoted2, "quoted2"}, {p->blank1, "blank1"},
                 {p->string2Set ? p->blank2 : 0, "blank2"},       {p->hex1, "hex1"},
                 {p->hex2, "hex2"}};
    // Flags print in table order, whatever the order of the operands, so expected texts must
    // follow it: a hex string reads "exact1 hex1". Reordering the table would break the
    // expectations.
    for (const auto& f : flags)
        if (f.flag)
            out += std::string(" ") + f.name;
    return out;
}

// Fixture with four data lines between a top and a bottom line, so list positions run from 0 to 5.
// Label .A sits on the first data line and .B on the third, which the label cases rely on for
// their order.
class FindParseTest : public EditScenario {
protected:
    void SetUp() override
    {
        EditScenario::SetUp();
        // The command source is set without a session or task, so it isn't tied to the objects of
        // one test. It is reset before and after each test; a leftover FIND source would make a
        // two-string parse with one string required fail.
        FindSetCommandSource(FIND_SOURCE_NONE);
        // The part before the bar becomes the line's label, the rest its text: the first line
        // reads "alpha one", with "one" in columns 7 to 9.
        Open({".A|alpha one", "beta two", ".B|gamma three", "delta four"});
    }

    void TearDown() override
    {
        FindSetCommandSource(FIND_SOURCE_NONE);
        // Asks the session for its current task again after each TaskDestroy, so a destroyed task
        // isn't touched and tasks opened by a test go too. This runs before the base TearDown,
        // while the session is still usable.
        for (EditTask* t = SessCurrentTask(session); t != nullptr; t = SessCurrentTask(session)) {
            TaskDestroy(t);
        }
        // The pointer referred to one of the tasks just destroyed, so it is cleared before the
        // base class can see it.
        task = nullptr;
        EditScenario::TearDown();
    }

    // Gives the task's own block, which the next parse overwrites; take what is needed before
    // parsing again.
    FindParms* Parms() { return TaskFindParms(task); }

    // Parses as FIND (one string, required) and describes the result.
    std::string Find(const std::string& operands)
    {
        int error = FindParse(session, operands.c_str(), 1, FIND_KIND_FIND, 1);
        // A refusal collapses to "error" here, so a test that cares about the reason must also
        // look at Messages().
        return error ? "error" : Describe(Parms());
    }

    // Parses as CHANGE with two strings required. The required count alters how numbers are read:
    // "abc 5" gives STRING2 "5" here, but a start column of 5 in Find.
    std::string Change(const std::string& operands)
    {
        int error = FindParse(session, operands.c_str(), 2, FIND_KIND_CHANGE, 1);
        return error ? "error" : Describe(Parms());
    }
};

// Covers the FIND grammar: keywords in either case and in any position after the string, quoting,
// the c, x and p prefixes, columns and labels. A hex string counts as exact, so it sets exact1 as
// well as hex1.
TEST_F(FindParseTest, OperandForms)
{
    // A single column n stands for a range as long as the string: "abc 5" gives 5 to 5 + 3 - 1 =
    // 7. A number serves as the string only when no other operand does, so "123" is searched for,
    // while "123 4" looks for it in columns 4 to 6.
    struct {
        const char* operands;
        const char* result;
    } cases[] = {
        {"abc", "NEXT any plain 1-255 s1[abc]"},
        {"ABC", "NEXT any plain 1-255 s1[ABC]"},
        {"abc ALL", "ALL any plain 1-255 s1[abc]"},
        {"abc all", "ALL any plain 1-255 s1[abc]"},
        {"abc first", "FIRST any plain 1-255 s1[abc]"},
        {"abc LAST", "LAST any plain 1-255 s1[abc]"},
        {"abc prev", "PREV any plain 1-255 s1[abc]"},
        {"abc all next", "NEXT any plain 1-255 s1[abc]"}, // the later keyword of a group wins
        {"abc x", "NEXT X plain 1-255 s1[abc]"},
        {"abc nx", "NEXT NX plain 1-255 s1[abc]"},
        {"abc x nx", "NEXT NX plain 1-255 s1[abc]"},
        {"abc word", "NEXT any WORD 1-255 s1[abc]"},
        {"abc prefix", "NEXT any PREFIX 1-255 s1[abc]"},
        {"abc suffix", "NEXT any SUFFIX 1-255 s1[abc]"},
        {"abc eol", "NEXT any EOL 1-255 s1[abc]"},
        {"abc duplines", "NEXT any DUPLINES 1-255 s1[abc]"},
        {"abc word prefix", "NEXT any PREFIX 1-255 s1[abc]"},
        {"abc quiet", "NEXT any plain 1-255 s1[abc] quiet"},
        {"'x'", "NEXT any plain 1-255 s1[x]"},
        {"'all'", "NEXT any plain 1-255 s1[all]"},
        {"\"a b\"", "NEXT any plain 1-255 s1[a b]"},
        {"'it''s", "NEXT any plain 1-255 s1[it] s2[s] quoted2"}, // a quote ends the string
        {"'open", "NEXT any plain 1-255 s1[open]"},      // an unclosed quote runs to the end
        {"c'Abc'", "NEXT any plain 1-255 s1[Abc] exact1"},
        {"C\"A'b\"", "NEXT any plain 1-255 s1[A'b] exact1"},
        {"x'C1C2'", "NEXT any plain 1-255 s1[\\xC1\\xC2] exact1 hex1"},
        {"X'00ff'", "NEXT any plain 1-255 s1[\\x00\\xFF] exact1 hex1"},
        {"p'###'", "NEXT any plain 1-255 s1[###] picture1"},
        {"' '", "NEXT any plain 1-255 s1[ ] blank1"},
        {"abc 5", "NEXT any plain 5-7 s1[abc]"},
        {"5 abc", "NEXT any plain 5-7 s1[abc]"},
        {"abc 5 40", "NEXT any plain 5-40 s1[abc]"},
        {"123", "NEXT any plain 1-255 s1[123]"},
        {"123 4", "NEXT any plain 4-6 s1[123]"},
        {"'.5'", "NEXT any plain 1-255 s1[.5]"},
        {". 3", "NEXT any plain 3-3 s1[.]"}, // a lone period is a word
        {"abc .A .B", "NEXT any plain 1-255 s1[abc] .A .B"},
        {"abc .b .a", "NEXT any plain 1-255 s1[abc] .A .B"}, // upper case, earlier line first
        {"abc .zf .zl", "NEXT any plain 1-255 s1[abc] .ZF .ZL"},
        {"  abc   ALL  ", "ALL any plain 1-255 s1[abc]"},
        {"5abc", "NEXT any plain 1-255 s1[5abc]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.operands), c.result) << c.operands << "\n" << Messages();
    // Messages pile up over the whole loop, so one check at the end proves that no accepted form
    // raised any.
    EXPECT_EQ(Messages(), "");
}

TEST_F(FindParseTest, ChangeOperandForms)
{
    // Numbers fill missing strings before they count as columns. In "5 7 abc" only abc is a plain
    // string, so 5 becomes STRING2 and 7 the start column, with the end at 7 + 3 - 1 = 9. In "abc
    // def 3 9" both strings are present, so 3 and 9 are the range.
    struct {
        const char* operands;
        const char* result;
    } cases[] = {
        {"abc xyz", "NEXT any plain 1-255 s1[abc] s2[xyz]"},
        {"1 2", "NEXT any plain 1-255 s1[1] s2[2]"},
        {"abc 5", "NEXT any plain 1-255 s1[abc] s2[5]"},
        {"5 7 abc", "NEXT any plain 7-9 s1[abc] s2[5]"},
        {"abc 'a b' all", "ALL any plain 1-255 s1[abc] s2[a b] quoted2"},
        {"abc ''", "NEXT any plain 1-255 s1[abc] s2[] quoted2 blank2"},
        {"abc ' '", "NEXT any plain 1-255 s1[abc] s2[ ] quoted2 blank2"},
        {"abc c'X'", "NEXT any plain 1-255 s1[abc] s2[X] quoted2"},
        {"abc x'41'", "NEXT any plain 1-255 s1[abc] s2[A] hex2"},
        {"p'###' p'=<='", "NEXT any plain 1-255 s1[###] s2[=<=] picture1 picture2"},
        {"abc def 3 9", "NEXT any plain 3-9 s1[abc] s2[def]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Change(c.operands), c.result) << c.operands << "\n" << Messages();
    EXPECT_EQ(Messages(), "");
}

// Each row must fail with exactly one message. The cases "x" and "all" count as no string at all,
// since both words are keywords unless quoted.
TEST_F(FindParseTest, RefusedOperandsShowTheirMessage)
{
    // Rows carry the required string count and the command kind, because the same text can be
    // valid for one command and not another: "abc" satisfies FIND but leaves CHANGE one string
    // short. The beep value differs by message, 1 for the length complaints and 2 for the others
    // here.
    struct {
        const char* operands;
        int expected;
        int kind;
        const char* message;
        int beep;
    } cases[] = {
        {"x", 1, FIND_KIND_FIND,
         "Expected 1 string parameters, got 0 string parameters.\n\nIf you specified a string starting with a "
         "period, put it in quotes.",
         2},
        {"all", 1, FIND_KIND_FIND,
         "Expected 1 string parameters, got 0 string parameters.\n\nIf you specified a string starting with a "
         "period, put it in quotes.",
         2},
        {"abc", 2, FIND_KIND_CHANGE,
         "Expected 2 string parameters, got 1 string parameters.\n\nIf you specified a string starting with a "
         "period, put it in quotes.",
         2},
        {".5", 1, FIND_KIND_FIND, "Label '.5' not found.", 2},
        // A label that names a line leaves the string missing.
        {".a", 1, FIND_KIND_FIND,
         "Expected 1 string parameters, got 0 string parameters.\n\nIf you specified a string starting with a "
         "period, put it in quotes.",
         2},
        {"abc .A .B .C", 1, FIND_KIND_FIND, "FIND/CHANGE too many labels.", 2},
        {"a b c", 2, FIND_KIND_CHANGE, "FIND/CHANGE too many strings.", 2},
        {"a b 'c'", 2, FIND_KIND_CHANGE, "FIND/CHANGE too many strings.", 2},
        {"x'C'", 1, FIND_KIND_FIND, "FIND/CHANGE bad or unpaired hex digit, valid range 0..F.", 2},
        {"x'G1'", 1, FIND_KIND_FIND, "FIND/CHANGE bad or unpaired hex digit, valid range 0..F.", 2},
        {"p'###' p'#'", 2, FIND_KIND_CHANGE, "'#' not allowed in picture STRING2", 2},
        {"p'###' p'=^='", 2, FIND_KIND_CHANGE, "'^' not allowed in picture STRING2", 2},
        {"p'##' p'==='", 2, FIND_KIND_CHANGE, "FIND/CHANGE picture STRING2 must be same length as picture STRING1",
         1},
        {"abc 0", 1, FIND_KIND_FIND, "FIND/CHANGE can't specify column 0.", 2},
        {"abc 1 2 3", 1, FIND_KIND_FIND, "FIND/CHANGE too many columns specified.", 2},
        {"''", 1, FIND_KIND_FIND, "FIND/CHANGE string length 0, may need to be enclosed in quotes", 1},
        {"x''", 1, FIND_KIND_FIND, "FIND/CHANGE string length 0, may need to be enclosed in quotes", 1},
        {"abc .NOSUCH", 1, FIND_KIND_FIND, "Label '.NOSUCH' not found.", 2},
        {"abc .ZZ", 1, FIND_KIND_FIND, "Label '.ZZ' not found.", 2},
    };
    for (const auto& c : cases) {
        // Cleared for each row, otherwise the count of one below would include messages of earlier
        // rows.
        fe.Clear();
        EXPECT_EQ(FindParse(session, c.operands, c.expected, c.kind, 1), 1) << c.operands;
        // The failure is reported twice, by the return value and in the block, and callers may
        // look at either.
        EXPECT_EQ(Parms()->error, 1) << c.operands;
        // Stops the test on a wrong count, because the checks below index the first message.
        ASSERT_EQ(fe.messages.size(), 1u) << c.operands << "\n" << Messages();
        EXPECT_EQ(fe.messages[0].text, c.message) << c.operands;
        EXPECT_EQ(fe.messages[0].popup, 1) << c.operands;
        EXPECT_EQ(fe.messages[0].beep, c.beep) << c.operands;
    }
}

TEST_F(FindParseTest, FindAndExcludeTakeOneStringOnly)
{
    // The text and the required count stay the same, so the command source alone decides. Only
    // FIND and EXCLUDE refuse the second string; the other sources accept it although one string
    // was required.
    struct {
        int source;
        int error;
    } cases[] = {
        {FIND_SOURCE_FIND, 1},
        {FIND_SOURCE_EXCLUDE, 1},
        {FIND_SOURCE_RFIND, 0},
        {FIND_SOURCE_CHANGE, 0},
        {FIND_SOURCE_NONE, 0},
    };
    for (const auto& c : cases) {
        fe.Clear();
        FindSetCommandSource(c.source);
        EXPECT_EQ(FindParse(session, "abc xyz", 1, FIND_KIND_FIND, 1), c.error) << c.source;
        // Ties the message to the error in both directions: it must appear when the parse is
        // refused and must be absent when it succeeds.
        EXPECT_EQ(fe.HasMessage("FIND, too many strings."), c.error == 1) << c.source;
    }
}

TEST_F(FindParseTest, EmptyTextGivesAClearedBlockWithoutError)
{
    // Fills the direction, string and label first, so that the checks below can tell a cleared
    // block from one that was left alone.
    ASSERT_EQ(FindParse(session, "abc ALL .A", 1, FIND_KIND_FIND, 1), 0);
    // The cast gives both list elements the same type, which the braced list needs. Neither text
    // gets the usual defaults: the direction is FIND_FIRST and not NEXT, and the start column is 0
    // and not the left bound.
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(FindParse(session, text, 1, FIND_KIND_FIND, 1), 0);
        const FindParms* p = Parms();
        EXPECT_EQ(p->direction, FIND_FIRST);
        EXPECT_EQ(p->string1Set, 0);
        EXPECT_TRUE(p->label1.empty());
        EXPECT_EQ(p->colStart, 0);
    }
    EXPECT_EQ(Messages(), "");
}

TEST_F(FindParseTest, OperandTextIsBoundedAt255Characters)
{
    // The quotes count towards the bound: 253 letters and two quotes make 255, the longest text
    // accepted, of which 253 are string.
    std::string exact = "'" + std::string(253, 'a') + "'";
    ASSERT_EQ(exact.size(), 255u);
    EXPECT_EQ(FindParse(session, exact.c_str(), 1, FIND_KIND_FIND, 1), 0);
    EXPECT_EQ(Parms()->string1Length, 253);

    // One character more is refused before anything is looked at: even the
    // bad hex digits are not reported.
    std::string tooLong = "x'ZZ' " + std::string(250, 'b');
    // Five characters of hex operand, one blank and 250 letters make 256, one past the bound.
    ASSERT_EQ(tooLong.size(), 256u);
    fe.Clear();
    EXPECT_EQ(FindParse(session, tooLong.c_str(), 1, FIND_KIND_FIND, 1), 1);
    EXPECT_EQ(Messages(), "[1,1] FIND/CHANGE/EXCLUDE parameter string too long, must be <= 255 characters.\n");
}

TEST_F(FindParseTest, StarExpansionThatWouldPassTheBoundIsRefused)
{
    // The remembered FIND string has 200 characters; '*' in front of 100
    // more would give a working text of over 255.
    std::string longString = "'" + std::string(200, 'q') + "'";
    // Leaves the long string behind for '*' to pick up; without it the star would be dropped and
    // the text would stay short.
    ASSERT_EQ(FindParse(session, longString.c_str(), 1, FIND_KIND_FIND, 1), 0);
    std::string operands = "* " + std::string(100, '1');
    fe.Clear();
    // The operand text has only 102 characters, so a length check on the input alone would pass
    // it. With the quoted string of 202 in place of the star it grows to 303.
    EXPECT_EQ(FindParse(session, operands.c_str(), 1, FIND_KIND_FIND, 1), 1);
    EXPECT_EQ(Messages(), "[1,1] FIND/CHANGE/EXCLUDE parameter string too long, must be <= 255 characters.\n");

    // Within the bound the same expansion parses.
    fe.Clear();
    // The refusal above didn't disturb the remembered string, so the star still finds its 200
    // characters.
    EXPECT_EQ(FindParse(session, "* 5", 1, FIND_KIND_FIND, 1), 0);
    EXPECT_EQ(Parms()->string1Length, 200);
    EXPECT_EQ(Parms()->colStart, 5);
}

TEST_F(FindParseTest, StarSearchesTheRememberedStringAgain)
{
    // The middle column is the form kept for '*'. It carries the prefix, so exact and picture
    // strings repeat as such, and it keeps double quotes around text with an apostrophe. The hex
    // string is kept as c'A': bytes 41 00 42 43 end at the zero, and a repeat is exact but no
    // longer flagged as hex.
    struct {
        const char* first;
        const char* quoted;
        const char* again;
    } cases[] = {
        {"abc", "'abc'", "NEXT any plain 1-255 s1[abc]"},
        {"\"it's\"", "\"it's\"", "NEXT any plain 1-255 s1[it's]"},
        {"c'Abc'", "c'Abc'", "NEXT any plain 1-255 s1[Abc] exact1"},
        {"p'#@#'", "p'#@#'", "NEXT any plain 1-255 s1[#@#] picture1"},
        {"x'41004243'", "c'A'", "NEXT any plain 1-255 s1[A] exact1"}, // cut at the zero byte
    };
    for (const auto& c : cases) {
        ASSERT_EQ(FindParse(session, c.first, 1, FIND_KIND_FIND, 1), 0) << c.first;
        EXPECT_STREQ(TaskQuotedString(task, 1), c.quoted) << c.first;
        EXPECT_EQ(Find("*"), c.again) << c.first;
    }
    EXPECT_EQ(Messages(), "");
}

// Stars fill the strings in order, the first with 'abc' and the second with 'xyz'. STRING2 now
// reports quoted2 although it was typed bare, because the kept form has quotes. The surplus star
// costs a message but doesn't fail the parse.
TEST_F(FindParseTest, StarAfterTwoStringsIsIgnoredWithAMessage)
{
    ASSERT_EQ(Change("abc xyz"), "NEXT any plain 1-255 s1[abc] s2[xyz]");
    fe.Clear();
    // The second '*' takes the quoted CHANGE string; the third finds both
    // strings set.
    EXPECT_EQ(Change("* * * ALL"), "ALL any plain 1-255 s1[abc] s2[xyz] quoted2");
    EXPECT_EQ(Messages(), "[1,2] FIND/CHANGE/EXCLUDE too many '*' specified.\n");
}

TEST_F(FindParseTest, StarWithNothingRememberedIsDropped)
{
    // Relies on the new task having no earlier parse. With a string remembered, the star would
    // become STRING1 and abc would come second.
    EXPECT_EQ(Find("* abc"), "NEXT any plain 1-255 s1[abc]");
    EXPECT_EQ(Messages(), "");
}

TEST_F(FindParseTest, SelectionBecomesTheNextOperand)
{
    // A stream selection of columns 7 to 9 ("one") of the first data line.
    LineRecord* line = Data(1);
    // The selection end is exclusive for both lines and columns: selEnd is the line below, and
    // selEndCol is 10 for a last column of 9. The column marks on the line itself are inclusive,
    // hence the 9 there.
    task->selFirst = line;
    task->selEnd = LineBelow(line);
    task->selMode = 2;
    task->selStartCol = 7;
    task->selEndCol = 10;
    LineSetColStart(line, 7);
    LineSetColEnd(line, 9);
    // A whole-line selection made with ZZ goes with the selection too (the
    // ZZ pair is the last block pair).
    task->blockPairs[TASK_BLOCK_PAIRS - 1] = LinePair{line, line};

    EXPECT_EQ(Find("selection ALL"), "ALL any plain 1-255 s1[one]");
    // The word "selection" is replaced in place by a star padded to the same length: 8 blanks for
    // its other letters plus the one already there make 9. The text can thus be repeated after the
    // selection is gone.
    EXPECT_EQ(std::string(TaskFindString(task)), "*" + std::string(9, ' ') + "ALL");
    // Using the selection consumes it: the task's pointer, the marks on the line and the ZZ pair
    // are reset together.
    EXPECT_EQ(task->selFirst, nullptr);
    EXPECT_EQ(LineGetColStart(line), 0);
    EXPECT_EQ(task->blockPairs[TASK_BLOCK_PAIRS - 1].first, nullptr);
    // The remembered text searches the same string again.
    EXPECT_EQ(Find(TaskFindString(task)), "ALL any plain 1-255 s1[one]");
    EXPECT_EQ(Messages(), "");
}

TEST_F(FindParseTest, SelectionRefusals)
{
    // Only mode 2 on a single line is accepted, and only while STRING1 is still free. The first
    // row has a valid selection and fails because abc came before it; the others fail on the
    // selection itself.
    struct {
        int mode;
        int lines; // 1 one line, 2 two lines
        const char* operands;
        const char* message;
    } cases[] = {
        {2, 1, "abc selection", "FIND/CHANGE/EXCLUDE string one already set, can not set to current text selection."},
        {2, 2, "selection", "FIND/CHANGE/EXCLUDE text selection must be single line (or subset), command ignored."},
        {1, 1, "selection", "FIND/CHANGE/EXCLUDE text selection must be single line (or subset), command ignored."},
        {0, 0, "selection", "FIND/CHANGE/EXCLUDE text selection must be single line (or subset), command ignored."},
    };
    for (const auto& c : cases) {
        fe.Clear();
        LineRecord* line = Data(1);
        // Sets every selection field for each row, so that no row leans on what the parse before
        // it left. As the end is exclusive, two selected lines put selEnd two lines below the
        // first.
        task->selFirst = c.lines > 0 ? line : nullptr;
        task->selEnd = c.lines == 1 ? LineBelow(line) : c.lines == 2 ? LineBelow(LineBelow(line)) : nullptr;
        task->selMode = c.mode;
        task->selStartCol = 1;
        task->selEndCol = 4;
        EXPECT_EQ(FindParse(session, c.operands, 1, FIND_KIND_FIND, 1), 1) << c.operands;
        EXPECT_EQ(Messages(), std::string("[1,2] ") + c.message + "\n") << c.operands;
    }
}

TEST_F(FindParseTest, LabelsHoldAFullNineCharacterName)
{
    // A period and eight characters is the longest label a line carries.
    LineSetLabel(Data(4), ".ABCDEFGH");
    // The lower-case operand matches because labels are folded to upper case. The fourth line
    // comes after the one with .A, so the pair is returned in line order and not as typed.
    EXPECT_EQ(Find("abc .abcdefgh .A"), "NEXT any plain 1-255 s1[abc] .A .ABCDEFGH");
    EXPECT_EQ(Messages(), "");

    // A longer operand names no line and is reported, not cut to fit.
    fe.Clear();
    EXPECT_EQ(Find("abc .ABCDEFGHI"), "error");
    // The bracketed pair agrees with the popup 1 and beep 2 that the refusal table expects for an
    // unknown label.
    EXPECT_EQ(Messages(), "[1,2] Label '.ABCDEFGHI' not found.\n");
}

TEST_F(FindParseTest, HexStringsOfAnEbcdicFileAreTranslated)
{
    // The file's character set decides: C1 is 'A' in EBCDIC and becomes a displayable A under
    // either display set, while in an ISO 8859 file the byte stays as given. The hex1 flag stays
    // set even after translation.
    struct {
        int32_t charset;
        int32_t display;
        const char* result;
    } cases[] = {
        {CHARSET_ISO8859, CHARSET_ISO8859, "NEXT any plain 1-255 s1[\\xC1] exact1 hex1"},
        {CHARSET_EBCDIC, CHARSET_ISO8859, "NEXT any plain 1-255 s1[A] exact1 hex1"},
        {CHARSET_EBCDIC, CHARSET_IBMPC, "NEXT any plain 1-255 s1[A] exact1 hex1"},
    };
    for (const auto& c : cases) {
        task->profile->charsetFile = c.charset;
        task->profile->charsetDisplay = c.display;
        EXPECT_EQ(Find("X'C1'"), c.result) << c.charset << "/" << c.display;
    }
}

TEST_F(FindParseTest, CapsTurnsString2IntoUpperCase)
{
    // Folding touches the replacement only; STRING1 stays "abc", and quotes don't protect STRING2.
    // Setting caps back to 0 takes effect on the very next parse.
    task->profile->caps = 1;
    EXPECT_EQ(Change("abc 'x y'"), "NEXT any plain 1-255 s1[abc] s2[X Y] quoted2");
    EXPECT_EQ(Change("abc xyz"), "NEXT any plain 1-255 s1[abc] s2[XYZ]");
    task->profile->caps = 0;
    EXPECT_EQ(Change("abc 'x y'"), "NEXT any plain 1-255 s1[abc] s2[x y] quoted2");
}

TEST_F(FindParseTest, ColumnsDefaultToTheBounds)
{
    // Bounds apply only when no column is given. "abc 10" takes neither 3 nor 60 but runs from 10
    // to 10 + 3 - 1 = 12.
    task->profile->boundLeft = 3;
    task->profile->boundRight = 60;
    EXPECT_EQ(Find("abc"), "NEXT any plain 3-60 s1[abc]");
    EXPECT_EQ(Find("abc 10"), "NEXT any plain 10-12 s1[abc]");

    // Without a file profile the range is 1 to 128.
    FileProfile* profile = task->profile;
    task->profile = nullptr;
    EXPECT_EQ(Find("abc"), "NEXT any plain 1-128 s1[abc]");
    // Put back so that TearDown destroys the task with its profile attached.
    task->profile = profile;
}

TEST_F(FindParseTest, CaseFormsAreMadeForPlainStrings)
{
    // Search forms in both cases are built for a string that ignores case. The c'aBc' parse
    // afterwards leaves lower1 empty, which also shows that the "abc" of the first parse doesn't
    // linger.
    ASSERT_EQ(Find("aBc"), "NEXT any plain 1-255 s1[aBc]");
    EXPECT_EQ(Parms()->blank2, 1); // no STRING2 counts as a blank one
    EXPECT_STREQ(Parms()->lower1, "abc");
    EXPECT_STREQ(Parms()->upper1, "ABC");
    ASSERT_EQ(Find("c'aBc'"), "NEXT any plain 1-255 s1[aBc] exact1");
    EXPECT_STREQ(Parms()->lower1, "");
}

TEST_F(FindParseTest, SuccessfulParseRemembersTheOperands)
{
    // A good parse stores two things: the operand text as typed, and each string in quoted form
    // for '*' to insert. The bare abc gains quotes on the way.
    ASSERT_EQ(Change("abc 'x y' ALL"), "ALL any plain 1-255 s1[abc] s2[x y] quoted2");
    EXPECT_STREQ(TaskFindString(task), "abc 'x y' ALL");
    EXPECT_STREQ(TaskQuotedString(task, 1), "'abc'");
    EXPECT_STREQ(TaskQuotedString(task, 2), "'x y'");
    // A failed parse keeps what the last good one remembered.
    EXPECT_EQ(Find("abc 0"), "error");
    EXPECT_STREQ(TaskFindString(task), "abc 'x y' ALL");
}

TEST(FindParseServices, HexToBytes)
{
    // On failure the count tells how many whole bytes were converted before the bad spot: "414"
    // yields one byte and then an unpaired digit, and "4G" yields none. Blanks between pairs are
    // refused too.
    struct {
        const char* digits;
        int result;
        const char* bytes;
        int32_t count;
    } cases[] = {
        {"", 0, "", 0},
        {"41", 0, "A", 1},
        {"4142", 0, "AB", 2},
        {"6a6B", 0, "jk", 2},
        {"414", -1, "A", 1},
        {"4G", -1, "", 0},
        {"41 42", -1, "A", 1},
    };
    for (const auto& c : cases) {
        char out[16] = {};
        // Starts at -1, a value no conversion gives, so a count left unwritten would be noticed,
        // even for the empty text.
        int32_t count = -1;
        EXPECT_EQ(HexToBytes(c.digits, out, sizeof out, &count), c.result) << c.digits;
        EXPECT_EQ(count, c.count) << c.digits;
        EXPECT_EQ(std::string(out, static_cast<size_t>(count)), c.bytes) << c.digits;
    }
    // No room for the bytes: refused, and nothing written past the room.
    char small[2] = {'x', 'y'};
    int32_t count = 0;
    EXPECT_EQ(HexToBytes("414243", small, 1, &count), -1);
    EXPECT_EQ(count, 1);
    // The array is one byte larger than the room passed in, so this second byte acts as a guard
    // against writing too far.
    EXPECT_EQ(small[1], 'y');
}

TEST(FindParseServices, PictureCharMatches)
{
    // Each picture character is tried against bytes it must accept and bytes it must refuse. A
    // letter matches itself in either case, and a character without special meaning, such as '+',
    // matches only itself. The '=' row has nothing to refuse, so its second loop runs no checks.
    struct {
        unsigned char picture;
        const char* matches;
        const char* misses;
    } cases[] = {
        {'=', "aZ5 #\x01", ""},
        {'@', "aZq", "5 #\x01"},
        {'#', "059", "a #"},
        {'$', "#+.", "a5 "},
        {'-', "a #", "09"},
        {'.', "\x01\x1f\x7f", "a #"},
        {'<', "az", "AZ5 "},
        {'>', "AZ", "az5 "},
        {'^', "a#5", " "},
        {'k', "kK", "j "},
        {'K', "kK", "j "},
        {'+', "+", "-a"},
    };
    for (const auto& c : cases) {
        for (const char* m = c.matches; *m != '\0'; m++)
            EXPECT_EQ(PictureCharMatches(static_cast<unsigned char>(*m), c.picture), 1) << c.picture << " " << *m;
        for (const char* m = c.misses; *m != '\0'; m++)
            EXPECT_EQ(PictureCharMatches(static_cast<unsigned char>(*m), c.picture), 0) << c.picture << " " << *m;
    }
    // A byte above 0x7F counts as non-printable for '.', just like the control characters in its
    // row.
    EXPECT_EQ(PictureCharMatches(0xC1, '.'), 1);
}

TEST(FindParseServices, RepeatTextRewrite)
{
    // Turns a remembered text into one that continues the search: all and first become next, last
    // becomes prev, and quiet is removed while the blank before it stays. Keywords are recognised
    // only as whole words in pure upper or lower case, so "All" and "ALLY" pass unchanged. Quoted
    // parts are left alone, and an open quote shields the rest of the text.
    struct {
        const char* remembered;
        const char* repeat;
    } cases[] = {
        {"abc ALL QUIET", "abc next "},
        {"abc all quiet", "abc next "},
        {"abc All", "abc All"},
        {"abc FIRST", "abc next"},
        {"abc last", "abc prev"},
        {"'all' all", "'all' next"},
        {"c'LAST' x\"quiet\" p'all'", "c'LAST' x\"quiet\" p'all'"},
        {"allx ALLY", "allx ALLY"},
        {"'open all", "'open all"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(RepeatTextRewrite(c.remembered), c.repeat) << c.remembered;
    EXPECT_STREQ(RepeatTextRewrite(nullptr), "");
}

TEST_F(FindParseTest, LineCarriesLabel)
{
    TaskSetCursorRow(task, 3); // row 3 shows the second data line
    // The short and long names are synonyms. The first and last labels belong to the top and
    // bottom lines, at positions 0 and 5, and not to the first and last data lines.
    struct {
        const char* label;
        int position; // list position of the line that carries it
    } cases[] = {
        {".ZF", 0}, {".ZFIRST", 0}, {".ZL", 5}, {".ZLAST", 5}, {".ZC", 2}, {".ZCSR", 2}, {".A", 1}, {".B", 3},
    };
    for (const auto& c : cases) {
        // Tries all six lines for each label, so a label that matched a second line would fail as
        // well.
        for (int position = 0; position <= 5; position++)
            EXPECT_EQ(LineCarriesLabel(task, At(position), c.label), position == c.position ? 1 : 0)
                << c.label << " at " << position;
    }
    TaskSetCursorRow(task, 0); // in the command field: the top line
    EXPECT_EQ(LineCarriesLabel(task, At(0), ".ZC"), 1);
    EXPECT_EQ(LineCarriesLabel(task, At(1), ".a"), 0); // exact in case
}

} // namespace
