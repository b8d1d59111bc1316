/*
 * Exercises the operations that change a line at the cursor: typed characters, the DATA and HEXIN
 * commands, deleting, and word wrap during text entry. A case opens a small file, sets profile and
 * session state, places the cursor through Run, performs the operation and compares the line's
 * text, the cursor and the messages. The profile belongs to the opened task, so its settings have
 * to follow the opening, while insert mode belongs to the session and is set by each test that
 * depends on it. The tables close each file before opening the next.
 */
#include "edit/typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "edit/command_processor.h"
#include "support/edit_scenario.h"

namespace {

// Row 1 shows the top-of-file line, row 2 the first data line; the prefix
// area is 6 columns wide, so data position p is screen column p + 6.
constexpr int kPw = 6;

// Adds to the scenario base a way to open files with line numbering and a way to type at a data
// position.
class TypingTest : public EditScenario {
protected:
    // Describes the number field of a line. The columns are data columns counted from 1 with both
    // ends included, so {1, 6} is the first six columns and {73, 80} the last eight of an
    // 80-column record. The defaults mean no numbering.
    struct Numbering {
        int32_t type = NUMTYPE_NONE;
        int32_t autoMode = NUMAUTO_NONE;
        int32_t colStart = 0;
        int32_t colEnd = 0;
    };

    // Opens a file and then writes the numbering into its profile, which exists only once the task
    // is open. Caps and the keystroke prompt are switched off so that they neither change the
    // typed text nor add messages; a test that needs one of them turns it on after this call.
    EditTask* OpenNumbered(const std::vector<std::string>& lines, int32_t recfm, int32_t maxRecLen, Numbering n)
    {
        ScenarioFile file;
        file.recfm = recfm;
        file.maxRecLen = maxRecLen;
        EditTask* t = Open(lines, file);
        t->profile->numberType = n.type;
        t->profile->numberAuto = n.autoMode;
        t->profile->numberColStart = n.colStart;
        t->profile->numberColEnd = n.colEnd;
        t->profile->caps = 0;
        t->profile->promptKeystrokeLimit = 0;
        return t;
    }

    // Types the characters one by one at data position p of the first data
    // line; the result of the last CharIn.
    int TypeAt(int32_t p, const std::string& chars, bool insert)
    {
        // Insert mode is set for either value, since the session would otherwise keep the mode of
        // an earlier call.
        SessSetInsertMode(session, insert ? 1 : 0);
        // The cursor is placed once; CharIn moves it on after each accepted character, so a longer
        // string fills consecutive columns.
        Run({CursorAt(2, kPw + p)});
        int rc = 0;
        for (char c : chars)
            rc = CharIn(task, c);
        // A refusal in the middle of the string is hidden if the last character is accepted, so
        // tests with several characters check the line's text too.
        return rc;
    }

    // Uses the stored length, so trailing blanks take part in the comparison, which matters for
    // records with numbers at the end.
    static std::string Text(const LineRecord* line) { return std::string(line->text, static_cast<size_t>(line->length)); }
};

// Builds an 80-column record with a number in columns 1 to 6 and the body from column 7. A body
// shorter than 74 characters is padded with blanks; a longer one would be cut.
std::string Seq80(const std::string& body)
{
    std::string s = "000100" + body;
    s.resize(80, ' ');
    return s;
}

// An insert needs a blank at the end of the field it shifts and must not push text into a
// neighbouring field. Overtyping shifts nothing, so it is limited only by a protected number field
// and the record length.
TEST_F(TypingTest, NumberFieldsDecideWhereInsertAndOvertypeMayGo)
{
    const Numbering cobolIncr{NUMTYPE_COBOL, NUMAUTO_INCR, 1, 6};
    const Numbering cobolNone{NUMTYPE_COBOL, NUMAUTO_NONE, 1, 6};
    const Numbering standard{NUMTYPE_STANDARD, NUMAUTO_NONE, 73, 80};
    const Numbering standardIncr{NUMTYPE_STANDARD, NUMAUTO_INCR, 73, 80};
    const Numbering cobStd{NUMTYPE_COBSTD, NUMAUTO_NONE, 73, 80};
    std::string full = Seq80("ABC");
    // Index 79 is column 80. With a letter there, no trailing blank is left for an insert to use
    // up.
    full[79] = 'Z';
    std::string std80 = "ab";
    // The data part is filled to column 72 so that the number appended next lies exactly in
    // columns 73 to 80.
    std80.resize(72, ' ');
    std80 += "00000100";
    // In the STANDARD insert, "ab" with 70 blanks becomes "Qab" with 69, still 72 columns, so the
    // number does not move. In the COBOL field "01    ", typing 9 gives "901   " and column 7
    // onward stays put. For the variable record, 17 letters and three blanks fill 20 columns: W, X
    // and Y use up the blanks, Z is refused, and the three already accepted remain.
    const struct {
        const char* name;
        std::string line;
        int32_t recfm, maxRecLen;
        Numbering numbering;
        bool insert;
        // The data position typed at, counted from 1; it may lie beyond the end of the text.
        // Position 6 on "ab" leaves three blanks before the new character.
        int32_t p;
        const char* typed;
        std::string expected;
        const char* message; // "" when none
    } cases[] = {
        {"COBOL INCR insert in the number columns", Seq80("ABC"), RECFM_FIXED, 80, cobolIncr, true, 3, "X", Seq80("ABC"),
         "Not allowed to insert chars in line number field, use overtype."},
        {"COBOL INCR insert shifts the data columns", Seq80("ABC"), RECFM_FIXED, 80, cobolIncr, true, 7, "X",
         Seq80("XABC"), ""},
        {"COBOL INCR insert with a non-blank last column", full, RECFM_FIXED, 80, cobolIncr, true, 10, "X", full,
         "Insert would exceed maximum record length or overrun line number field."},
        {"COBOL INCR overtype in the number columns", Seq80("ABC"), RECFM_FIXED, 80, cobolIncr, false, 2, "9",
         Seq80("ABC"), "Not allowed to overtype line number field when NUMAUTO is on."},
        {"COBOL without NUMAUTO inserts inside the number field", Seq80("ABC").replace(0, 6, "01    "), RECFM_FIXED,
         80, cobolNone, true, 1, "9", Seq80("ABC").replace(0, 6, "901   "), ""},
        {"COBOL without NUMAUTO: a full number field takes no insert", Seq80("ABC"), RECFM_FIXED, 80, cobolNone, true,
         1, "9", Seq80("ABC"), "Insert would exceed maximum record length or overrun line number field."},
        {"COBOL without NUMAUTO overtypes the number", Seq80("ABC"), RECFM_FIXED, 80, cobolNone, false, 6, "9",
         Seq80("ABC").replace(5, 1, "9"), ""},
        {"STANDARD keeps columns 73 to 80", std80, RECFM_FIXED, 80, standard, true, 1, "Q",
         std::string("Qab") + std::string(69, ' ') + "00000100", ""},
        {"STANDARD with NUMAUTO refuses inserting in the number columns", std80, RECFM_FIXED, 80, standardIncr, true,
         75, "Q", std80,
         "Not allowed to insert chars in line number field, use overtype."},
        {"COB+STD inserts in the sequence field", std80, RECFM_FIXED, 80, cobStd, true, 1, "Q",
         std::string("Qab   ") + std::string(66, ' ') + "00000100", ""},
        {"V without numbering: three trailing blanks take three chars", "abcdefghijklmnopq   ", RECFM_VARIABLE, 20,
         Numbering{}, true, 1, "XYZ", "XYZabcdefghijklmnopq", ""},
        {"V without numbering: the fourth char is refused", "abcdefghijklmnopq   ", RECFM_VARIABLE, 20, Numbering{},
         true, 1, "WXYZ", "WXYabcdefghijklmnopq", "Insert would exceed maximum record length."},
        {"overtype past the end pads with blanks", "ab", RECFM_VARIABLE, 20, Numbering{}, false, 6, "X", "ab   X", ""},
        {"insert past the end pads with blanks", "ab", RECFM_VARIABLE, 20, Numbering{}, true, 4, "X", "ab X", ""},
        {"overtype beyond the record length", "ab", RECFM_VARIABLE, 5, Numbering{}, false, 6, "X", "ab",
         "Overtype string would exceed maximum record length."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenNumbered({c.line}, c.recfm, c.maxRecLen, c.numbering);
        // Anything reported while the file was opened is dropped, so an empty list means the
        // typing itself gave no message.
        fe.messages.clear();
        TypeAt(c.p, c.typed, c.insert);
        EXPECT_EQ(Text(Data(1)), c.expected);
        if (c.message[0] == '\0')
            EXPECT_TRUE(fe.messages.empty()) << Messages();
        else
            EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        CloseAll();
    }
}

// Two characters inserted at data position 2 leave the cursor at position 4, just behind them and
// in front of the shifted "bc".
TEST_F(TypingTest, TypingMovesTheCursorAndMarksTheFileModified)
{
    OpenNumbered({"abc"}, RECFM_VARIABLE, 80, {});
    EXPECT_EQ(TypeAt(2, "XY", true), 0);
    EXPECT_EQ(Text(Data(1)), "aXYbc");
    EXPECT_EQ(TaskCursorCol(task), kPw + 4);
    EXPECT_EQ(task->modified, 1);
}

TEST_F(TypingTest, CapsOnUpperCasesTheWholeLine)
{
    OpenNumbered({"abc def"}, RECFM_VARIABLE, 80, {});
    task->profile->caps = 1;
    // Position 8 is the first one behind the seven letters. One keystroke there also turns the
    // text that was already in the line to upper case.
    TypeAt(8, "x", false);
    EXPECT_EQ(Text(Data(1)), "ABC DEFX");
}

TEST_F(TypingTest, RefusedOnLinesThatCannotChangeAndInBrowse)
{
    // A line given as a kind, a bar and its text opens as that kind of line, so row 2 is a note
    // here and not data.
    OpenNumbered({"NOTE|a note", "data"}, RECFM_VARIABLE, 80, {});
    EXPECT_EQ(TypeAt(1, "x", true), -1);
    EXPECT_TRUE(fe.HasMessage("This line is not modifiable.")) << Messages();
    CloseAll();
    ScenarioFile browse;
    browse.browse = true;
    Open({"data"}, browse);
    fe.messages.clear();
    Run({CursorAt(2, kPw + 1)});
    EXPECT_EQ(CharIn(task, 'x'), -1);
    EXPECT_TRUE(fe.HasMessage("In BROWSE, no modify allowed"));
    EXPECT_EQ(Text(Data(1)), "data");
    // The file is still open in BROWSE. Position 0,0 is on no line, and CharIn has a separate
    // message for that.
    Run({CursorAt(0, 0)});
    EXPECT_EQ(CharIn(task, 'x'), -1);
    EXPECT_TRUE(fe.HasMessage("CHARIN cursor must be on a line."));
}

// In the prefix area characters go into the line command and not into the text. They are kept in
// lower case, and the cursor advances from column 1 to 3 after the two keys.
TEST_F(TypingTest, PrefixAreaKeepsTheCharacterAsTyped)
{
    OpenNumbered({"data"}, RECFM_VARIABLE, 80, {});
    Run({CursorAt(2, 1)});
    EXPECT_EQ(CharIn(task, 'd'), 0);
    EXPECT_EQ(CharIn(task, '3'), 0);
    EXPECT_EQ(std::string(LineGetPrefixCmd(Data(1)), 2), "d3");
    EXPECT_EQ(TaskCursorCol(task), 3);
    // A blank clears the rest of the field.
    Run({CursorAt(2, 2)});
    // The blank typed in column 2 replaces the "3" and whatever follows it, leaving "d" alone.
    // This lets a shorter command be typed over a longer one.
    EXPECT_EQ(CharIn(task, ' '), 0);
    EXPECT_EQ(std::string(LineGetPrefixCmd(Data(1)), 3), "d  ");
}

// Typing on these lines sets a flag for its kind of line and does not mark the file as modified,
// since they hold settings and not file data.
TEST_F(TypingTest, SpecialLinesAreRememberedForEnter)
{
    const struct {
        const char* line;
        // A pointer to member lets one loop read a different flag of the task for each kind of
        // line.
        int32_t EditTask::*flag;
    } cases[] = {
        {"BNDS|<   >", &EditTask::bndsTypedFlag},
        {"MASK|", &EditTask::maskTypedFlag},
        {"TABS|", &EditTask::tabsTypedFlag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        OpenNumbered({c.line}, RECFM_VARIABLE, 80, {});
        TypeAt(2, "*", false);
        EXPECT_EQ(task->*c.flag, 1);
        EXPECT_EQ(task->modified, 0);
        CloseAll();
    }
}

// The operand goes in at data column 2 of "abc". Quotes are stripped and text after the closing
// quote is ignored, while without quotes trailing blanks count: "data xy  " inserts four
// characters. A missing operand leaves the line as it was.
TEST_F(TypingTest, DataTypesItsOperand)
{
    const struct {
        const char* command;
        const char* expected;
        const char* message;
    } cases[] = {
        {"data xy", "axybc", ""},
        {"data 'x y' z", "ax ybc", ""},
        {"data \"q\"", "aqbc", ""},
        {"data xy  ", "axy  bc", ""},
        {"data", "abc", "DATA command requires one parameter: P1=data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OpenNumbered({"abc"}, RECFM_VARIABLE, 80, {});
        SessSetInsertMode(session, 1);
        fe.messages.clear();
        Run({CursorAt(2, kPw + 2), Cmd(c.command)});
        EXPECT_EQ(Text(Data(1)), c.expected);
        if (c.message[0] != '\0')
            EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        else
            EXPECT_TRUE(fe.messages.empty()) << Messages();
        CloseAll();
    }
    OpenNumbered({"abc"}, RECFM_VARIABLE, 80, {});
    // Column 1 is in the prefix area. A typed character would be accepted there, but DATA is
    // refused.
    Run({CursorAt(2, 1), Cmd("data x")});
    EXPECT_TRUE(fe.HasMessage("DATA command only valid in data area, command ignored.")) << Messages();
}

// Pairs are handled from left to right, and what was stored before an error stays: "hexin 41 4"
// inserts the A and then reports the odd digit. For "4" or "4G" no complete valid pair comes
// first, so the line keeps its text.
TEST_F(TypingTest, HexInPutsBytesWithoutTypingThem)
{
    const struct {
        int32_t charset;
        const char* command;
        std::string expected;
        const char* message;
    } cases[] = {
        // EBCDIC C1 is the letter A, translated once.
        {CHARSET_EBCDIC, "hexin C1", "aAb", ""},
        {CHARSET_EBCDIC, "hexin c1 c2", "aABb", ""},
        {CHARSET_ISO8859, "hexin 41", "aAb", ""},
        // A carriage return goes in as a byte: no Enter, no new line.
        {CHARSET_ISO8859, "hexin 0D", std::string("a\rb"), ""},
        {CHARSET_ISO8859, "hexin 4", "ab", "HEXIN input must be in pairs."},
        {CHARSET_ISO8859, "hexin 41 4", "aAb", "HEXIN input must be in pairs."},
        {CHARSET_ISO8859, "hexin 4G", "ab", "HEXIN digit must be in range 0..9  A..F"},
        {CHARSET_ISO8859, "hexin", "ab", "HEXIN requires hex codes in parameter string."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OpenNumbered({"ab"}, RECFM_VARIABLE, 80, {});
        // The codes are given in the character set of the file, while the line is compared as
        // displayed. With EBCDIC in the file C1 therefore shows as A; with the same set on both
        // sides 41 does.
        task->profile->charsetFile = c.charset;
        task->profile->charsetDisplay = CHARSET_ISO8859;
        SessSetInsertMode(session, 1);
        fe.messages.clear();
        Run({CursorAt(2, kPw + 2), Cmd(c.command)});
        EXPECT_EQ(Text(Data(1)), c.expected);
        EXPECT_EQ(Layout().find("X"), std::string::npos);
        // The task's list of newly inserted lines is empty, so the carriage return byte did not
        // open a line as Enter could.
        EXPECT_EQ(task->inserted.first, nullptr);
        if (c.message[0] != '\0')
            EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        else
            EXPECT_TRUE(fe.messages.empty()) << Messages();
        CloseAll();
    }
}

// Screen column 80 is data position 74. The text "ab" is padded with 71 blanks to position 73, and
// the three bytes fill 74 to 76, past the edge of the screen. None of them may run over into the
// next line.
TEST_F(TypingTest, HexInAtTheLastColumnKeepsEveryByteOnTheLine)
{
    OpenNumbered({"ab", "cd"}, RECFM_VARIABLE, 255, {});
    // Without scrolling, a screen column is the data position plus the prefix width, which the
    // expected padding depends on.
    task->cursorScroll = 0;
    SessSetInsertMode(session, 0);
    Run({CursorAt(2, 80), Cmd("hexin 41 42 43")});
    EXPECT_EQ(Text(Data(1)), "ab" + std::string(71, ' ') + "ABC");
    EXPECT_EQ(Text(Data(2)), "cd");
}

// The first two positions are in the prefix area and off the lines altogether, and share a
// message. The third is in the text of a note, which is a line but not a data line, and gets a
// different one.
TEST_F(TypingTest, HexInNeedsADataLineUnderTheCursor)
{
    const struct {
        int row, col;
        const char* message;
    } cases[] = {
        {2, 1, "HEXIN cursor must in data portion of text line."},
        {0, 0, "HEXIN cursor must in data portion of text line."},
        {3, kPw + 1, "HEXIN cursor must on text line."},
    };
    for (const auto& c : cases) {
        OpenNumbered({"ab", "NOTE|note"}, RECFM_VARIABLE, 80, {});
        fe.messages.clear();
        Run({CursorAt(c.row, c.col), Cmd("hexin 41")});
        EXPECT_TRUE(fe.HasMessage(c.message)) << Messages();
        EXPECT_EQ(Text(Data(1)), "ab");
        CloseAll();
    }
}

// The two digits under a character mean that character: a digit typed on
// a hex row changes the character above it, in insert mode as in
// overtype, and never moves the rest of the record.
TEST_F(TypingTest, DigitsTypedOnHexLinesChangeTheByteAbove)
{
    // Ten characters with a gap in the middle: if typing a digit shifted the record, "XY" would
    // move. Its length is also the record length for all cases.
    const std::string fixed = "ab      XY";
    // In the last case X is 58, and a high digit of 4 makes it 48, the letter H. In the case past
    // the end, the low digit counts as 0, so a high 4 gives 40, the character @, after one blank
    // of padding.
    const struct {
        int32_t recfm;
        std::string line;
        int offset; // rows below the data line: 1 high digits, 2 low digits, 3 separator
        int32_t p;  // data position typed at
        char digit;
        std::string expected;
        const char* message;
    } cases[] = {
        // 'a' is 61: a high 4 makes 41, a low 2 makes 62.
        {RECFM_VARIABLE, "ab", 1, 1, '4', "Ab", ""},
        {RECFM_VARIABLE, "ab", 2, 1, '2', "bb", ""},
        {RECFM_VARIABLE, "ab", 2, 2, '1', "aa", ""},
        {RECFM_VARIABLE, "ab", 3, 1, '1', "ab", "Not allowed to enter data on hex separator line."},
        // Past the end of the text the other digit is 0: the line grows to
        // the column typed at.
        {RECFM_VARIABLE, "ab", 1, 4, '4', std::string("ab @"), ""},
        // A fixed record keeps its length and every field its place.
        {RECFM_FIXED, fixed, 2, 1, '2', "bb      XY", ""},
        {RECFM_FIXED, fixed, 1, 9, '4', "ab      HY", ""},
    };
    // Every case runs in both modes against the same expected text, because insert mode must make
    // no difference on a hex row.
    for (const bool insert : {false, true}) {
        for (const auto& c : cases) {
            const std::string name = std::string(insert ? "insert" : "overtype") + " row +" +
                                     std::to_string(c.offset) + " p " + std::to_string(c.p) + " " + c.line;
            OpenNumbered({c.line}, c.recfm, static_cast<int32_t>(fixed.size()), {});
            TaskHexOn(task);
            task->hexMode = 1;
            // The frame is filled again after hex mode is switched on, so that the digit rows have
            // their places on the screen before the row of the data line is looked up.
            TaskFrameFill(task);
            SessSetInsertMode(session, insert ? 1 : 0);
            const int row = TaskRowOfLine(task, Data(1));
            ASSERT_GT(row, 0);
            fe.messages.clear();
            Run({CursorAt(row + c.offset, kPw + c.p)});
            // CharIn is called directly because TypeAt always places the cursor on row 2, not on
            // one of the hex rows.
            CharIn(task, c.digit);
            EXPECT_EQ(Text(Data(1)), c.expected) << name;
            EXPECT_EQ(TaskCursorRow(task), row + c.offset) << name;
            if (c.message[0] != '\0') {
                EXPECT_TRUE(fe.HasMessage(c.message)) << name << Messages();
                // A refused digit leaves the cursor where it was, while an accepted one moves it a
                // single column along the same hex row.
                EXPECT_EQ(TaskCursorDataCol(task), c.p) << name;
            } else {
                EXPECT_TRUE(fe.messages.empty()) << name << Messages();
                EXPECT_EQ(TaskCursorDataCol(task), c.p + 1) << name << ": the cursor goes one column on";
            }
            CloseAll();
        }
    }
}

TEST_F(TypingTest, KeystrokePromptAfterTheLimit)
{
    OpenNumbered({""}, RECFM_VARIABLE, 80, {});
    task->profile->promptKeystrokeLimit = 10;
    const std::string prompt =
        "You requested to be prompted for a possible SAVE after 11 keystrokes were entered.\n"
        "The keystroke counter is reset to 0 at this time.\n"
        "The precise time you enter the SAVE command is left up to you.\n";
    // Ten keystrokes only reach the limit of 10. The prompt comes when the count goes past it,
    // which is why its text speaks of 11.
    TypeAt(1, "abcdefghij", true);
    EXPECT_FALSE(fe.HasMessage(prompt));
    TypeAt(11, "k", true);
    EXPECT_TRUE(fe.HasMessage(prompt)) << Messages();
    EXPECT_EQ(task->keystrokes, 0);
    fe.messages.clear();
    // Because the counter went back to 0, another eleven keystrokes are needed for the next
    // prompt. Exactly one message shows that it comes once and not on each key after the limit.
    TypeAt(12, "abcdefghijk", true);
    EXPECT_EQ(fe.messages.size(), 1u) << Messages();
}

// Deleting closes the gap within the data columns only. In the numbered record "bc" is followed by
// 70 blanks, one more than before, so the data still ends at column 72 and the number stays in 73
// to 80. Deleting past the end of the text changes nothing.
TEST_F(TypingTest, DeleteAndDeleteToEnd)
{
    const struct {
        const Numbering numbering;
        std::string line;
        int col;
        bool toEnd;
        std::string expected;
    } cases[] = {
        {{}, "abcdef", kPw + 2, false, "acdef"},
        {{}, "abcdef", kPw + 3, true, "ab"},
        {{}, "abc", kPw + 9, false, "abc"},
        {{NUMTYPE_STANDARD, NUMAUTO_NONE, 73, 80}, std::string("abc") + std::string(69, ' ') + "00000100", kPw + 1,
         false, std::string("bc") + std::string(70, ' ') + "00000100"},
    };
    for (const auto& c : cases) {
        // The numbered case uses fixed records, where a number field has fixed columns; the others
        // use variable ones, so their text may become shorter.
        OpenNumbered({c.line}, c.numbering.type == NUMTYPE_NONE ? RECFM_VARIABLE : RECFM_FIXED, 80, c.numbering);
        Run({CursorAt(2, c.col)});
        if (c.toEnd)
            EditDeleteToEnd(task);
        else
            EditDeleteChar(task);
        EXPECT_EQ(Text(Data(1)), c.expected);
        CloseAll();
    }
    OpenNumbered({"abc"}, RECFM_VARIABLE, 80, {});
    Run({CursorAt(0, 0), Cmd("deleol")});
    EXPECT_TRUE(fe.HasMessage("The cursor must be on a data line to do DELEOL.")) << Messages();
}

// The break is made at the last blank before the bound of 18. In "aaaa bbbb cccc dddd" that is
// column 15, so "dddd" and the typed "e" move down and the blank itself is dropped. In the longer
// line everything after column 15 moves, even though that part is far beyond the bound.
TEST_F(TypingTest, TextEntryWrapMovesTheLastWordToANewLine)
{
    const struct {
        const char* line;
        char typed;
        const char* first;
        const char* second;
    } cases[] = {
        {"aaaa bbbb cccc dddd", 'e', "aaaa bbbb cccc", "dddde"},
        // A line longer than the bound keeps all of its text.
        {"aaaa bbbb cccc dddd eeee ffff", 'g', "aaaa bbbb cccc", "dddd eeee ffffg"},
        // A blank past the bound only starts the new line.
        {"aaaa bbbb cccc dddd", ' ', "aaaa bbbb cccc dddd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        OpenNumbered({c.line}, RECFM_VARIABLE, 80, {});
        SessSetInsertMode(session, 1);
        // Text entry is set up by hand: the line is marked as a pending insert, it is both first
        // and last in the task's list of inserted lines, and the typing state is entered with a
        // bound of 18. This has to follow the opening, since all of it belongs to the new task and
        // its line.
        LineSetInsertPending(Data(1), 1);
        task->inserted.first = task->inserted.last = Data(1);
        TaskSetCharInState(task, 18);
        // One column behind the end of the text, so the typed character would lengthen the line.
        Run({CursorAt(2, kPw + Data(1)->length + 1)});
        CharIn(task, c.typed);
        EXPECT_EQ(Text(Data(1)), c.first);
        ASSERT_NE(Data(2), nullptr);
        EXPECT_EQ(Text(Data(2)), c.second);
        // The cursor follows the moved word to the new line, so further typing continues there.
        EXPECT_EQ(TaskCursorLine(task), Data(2));
        CloseAll();
    }
    // With 25 letters and no blank there is nowhere to break. The character is refused and the
    // line keeps its text, instead of a word being cut in two.
    OpenNumbered({"aaaaabbbbbcccccdddddeeeee"}, RECFM_VARIABLE, 80, {});
    task->inserted.first = task->inserted.last = Data(1);
    TaskSetCharInState(task, 18);
    Run({CursorAt(2, kPw + 26)});
    EXPECT_EQ(CharIn(task, 'x'), -1);
    EXPECT_TRUE(fe.HasMessage("Current line full, has no blanks, can not wrap word.")) << Messages();
    EXPECT_EQ(Text(Data(1)), "aaaaabbbbbcccccdddddeeeee");
}

} // namespace
