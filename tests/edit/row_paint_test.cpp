/*
 * Checks how one screen row of an edit task becomes a paint plan: a prefix text with its colours,
 * then the data area as pieces with column, length, colours and text. The fixture tests open a
 * small file, change line, task or profile state, build the plan of a row and compare it as
 * readable text. Colours are compared by class name, which works only because SetUp gives the
 * colour classes distinct pairs first. Each Plan() call refills the one shared plan, and a piece
 * can point straight into its line's text, so a plan has to be read before the next call and
 * before its file is closed. The prefix functions are also tested on their own, with hand-made
 * lines and no session.
 */
#include "edit/row_paint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/session.h"
#include "support/edit_scenario.h"

namespace {

// Every class gets a pair of its own, so a piece's colours name its class:
// class c < 16 is (c, 15 - c); SELECT's neighbours 16 and 17 take pairs no
// other class has.
void DistinctPairs(Session* session)
{
    for (int c = 0; c < COLOUR_CLASS_COUNT; c++) {
        // From 16 on, 15 - c would be negative. Class 16 gets (0, 5) and class 17 gets (1, 7),
        // which stay apart from classes 0 and 1 with (0, 15) and (1, 14).
        if (c < 16)
            SessSetColourPair(session, c, c, 15 - c);
        else
            SessSetColourPair(session, c, c - 16, c == 16 ? 5 : 7);
    }
}

// The class names (the ryxgui frame keeps its own table; edit tests do not
// link it).
constexpr const char* kClassNames[COLOUR_CLASS_COUNT] = {
    "EDIT",    "BROWSE",   "SELECT", "FIND",   "NUMBERS", "LCMDS", "OTHER", "BNDS", "COLS",
    "EXCLUDE", "FIELDBAR", "HEX",    "INSERT", "MASK",    "NOTE",  "RULER", "TABS", "TOF",
};

// Looks a pair up backwards: the first class holding it gives the name. A pair that belongs to no
// class comes out as numbers, such as "9/2", which is how the attribute tests name their own
// colours.
std::string ColoursName(const Session* session, int32_t fg, int32_t bg)
{
    for (int c = 0; c < COLOUR_CLASS_COUNT; c++) {
        // Reset for each class, so a value from the class before can't take part in the
        // comparison.
        int32_t f = -1, b = -1;
        SessGetColourPair(session, c, &f, &b);
        if (f == fg && b == bg)
            return kClassNames[c];
    }
    return std::to_string(fg) + "/" + std::to_string(bg);
}

class RowPaintTest : public EditScenario {
protected:
    RowPlan plan{};

    void SetUp() override
    {
        EditScenario::SetUp();
        DistinctPairs(session);
        // Switched on here because the expected prefixes hold numbers; the one test that needs
        // them off sets it itself.
        SessSetShowLineNum(session, 1);
    }

    // The default record length of 255 is wider than the 80 visible columns, so no columns past
    // the record end turn up unless a test asks for a shorter record.
    ScenarioFile File(int32_t prefixWidth, int32_t maxRecLen = 255, bool browse = false)
    {
        ScenarioFile file;
        file.prefixWidth = prefixWidth;
        file.maxRecLen = maxRecLen;
        file.browse = browse;
        return file;
    }

    // The plan of a row with the task's own measures, V replaced when given.
    void Plan(int row, int32_t visible = 0)
    {
        // Zero keeps the task's own width. Only the local copy of the geometry is changed, so a
        // replaced width does not carry over to the next call.
        RowGeometry g = RowGeometryOf(task);
        if (visible > 0)
            g.visibleCols = visible;
        RowPlanBuild(task, row, g, &plan);
    }

    std::string Prefix() const
    {
        // The length comes from prefixColumns and not from a terminator, so trailing blanks count
        // and a prefix cut by a narrow view is seen as cut.
        return std::string(plan.prefix.text, static_cast<size_t>(plan.prefixColumns)) + "|" +
               ColoursName(session, plan.prefixFg, plan.prefixBg);
    }

    // The data pieces: "column+length CLASS 'text'" (or "_" for blanks).
    std::string Pieces() const
    {
        std::string out;
        // Columns are screen columns counted from 1 with the prefix included: behind a prefix of 7
        // the data starts at 8. A null text stands for a blank piece, shown as "_" to tell it from
        // text made of blanks.
        for (const PaintPiece& p : plan.pieces) {
            if (!out.empty())
                out += " ";
            out += std::to_string(p.column) + "+" + std::to_string(p.length) + " " + ColoursName(session, p.fg, p.bg);
            out += p.text == nullptr ? " _" : " '" + std::string(p.text, static_cast<size_t>(p.length)) + "'";
        }
        return out;
    }

    void MakeCobol(int32_t numberType = NUMTYPE_COBOL, int32_t numberAuto = NUMAUTO_FULL)
    {
        // Writes into the profile of the open task, so a file must be open first. The number field
        // is columns 73 to 80 for the standard type and 1 to 6 for the others.
        task->profile->numberType = numberType;
        task->profile->numberAuto = numberAuto;
        task->profile->numberColStart = numberType == NUMTYPE_STANDARD ? 73 : 1;
        task->profile->numberColEnd = numberType == NUMTYPE_STANDARD ? 80 : 6;
    }
};

TEST(RowPaintPrefix, LineNumberByPrefixWidth)
{
    // A width P gives P - 1 digits and a blank. Below 4 there are only blanks, above 9 the width
    // counts as 9, and zero or less gives an empty text. Digits that don't fit are lost on the
    // left: 123456789 with P = 9 shows "23456789 ". A negative number shows as zeros.
    const struct {
        int32_t number;
        int32_t width;
        const char* text;
    } cases[] = {
        {12, 7, "000012 "},     {12, 0, ""},           {12, 1, " "},         {12, 3, "   "},
        {12, 4, "012 "},        {12, 9, "00000012 "},  {12, 14, "00000012 "}, {12, -2, ""},
        {123456789, 9, "23456789 "}, {-5, 7, "000000 "}, {4711, 5, "4711 "},
    };
    LineRecord line{};
    for (const auto& c : cases) {
        LineSetNumber(&line, c.number);
        char out[PAINT_PREFIX_TEXT + 1];
        // The buffer starts full of x, so a column that was never written shows up in the
        // comparison.
        memset(out, 'x', sizeof out);
        PrefixLineNumber(&line, out, c.width);
        EXPECT_STREQ(out, c.text) << c.number << " P=" << c.width;
    }
}

TEST(RowPaintPrefix, SequenceNumberFromTheNumberField)
{
    // The digits of the field are aligned to the right and zero-filled: "000120" with P = 9
    // becomes "00000120 ", and with P = 4 only its last three digits remain, "120 ".
    const struct {
        const char* text;
        int32_t start, end;
        int32_t width;
        const char* prefix;
    } cases[] = {
        {"000120 MOVE A TO B", 1, 6, 9, "00000120 "},
        {"000120 MOVE A TO B", 1, 6, 7, "000120 "},
        {"000120 MOVE A TO B", 1, 6, 4, "120 "},
        {"000120 MOVE A TO B", 1, 6, 2, "  "},
        {"00012345", 1, 8, 9, "00012345 "},
        // Fields narrower than 4 digits are zero-filled like the others.
        {"12 X", 1, 2, 9, "00000012 "},
        // Wider than 8: the low-order 8 digits.
        {"1234567890 X", 1, 10, 9, "34567890 "},
        // A line shorter than its field shows what it holds.
        {"45", 1, 6, 9, "00000045 "},
        // A field ending before it starts holds nothing.
        {"000120", 6, 1, 9, "00000000 "},
    };
    FileProfile profile{};
    for (const auto& c : cases) {
        profile.numberColStart = c.start;
        profile.numberColEnd = c.end;
        LineRecord line{};
        // The text is a string literal behind a cast, so PrefixSeqNumber() may read it but must
        // not write to it. The record lives on the stack and has nothing to free.
        line.text = const_cast<char*>(c.text);
        line.length = static_cast<int32_t>(strlen(c.text));
        char out[PAINT_PREFIX_TEXT + 1];
        PrefixSeqNumber(&line, out, &profile, c.width);
        EXPECT_STREQ(out, c.prefix) << c.text << " " << c.start << "-" << c.end << " P=" << c.width;
    }
}

TEST(RowPaintPrefix, PrefixWidthSettingIsCutToNine)
{
    // Nine is the widest useful prefix: eight digits and the blank after them.
    EXPECT_EQ(PaintPrefixWidth(-3), 0);
    EXPECT_EQ(PaintPrefixWidth(0), 0);
    EXPECT_EQ(PaintPrefixWidth(7), 7);
    EXPECT_EQ(PaintPrefixWidth(9), 9);
    EXPECT_EQ(PaintPrefixWidth(40), 9);
}

TEST_F(RowPaintTest, LineNumberWithDefaultEditWidthAndNoneInBrowse)
{
    Open({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "twelve"}, File(7));
    TaskSetTopLine(task, Data(12));
    Plan(1);
    EXPECT_EQ(Prefix(), "000012 |NUMBERS");
    // The parts fill the 80 columns exactly: 7 for the prefix, 6 for the text and 67 blanks.
    EXPECT_EQ(Pieces(), "8+6 EDIT 'twelve' 14+67 EDIT _");

    CloseAll();
    Open({"one"}, File(0, 255, true));
    // With no prefix the data starts in column 1, and browsing takes its own class for both text
    // and fill.
    Plan(2);
    EXPECT_EQ(plan.prefixColumns, 0);
    EXPECT_EQ(Pieces(), "1+3 BROWSE 'one' 4+77 BROWSE _");
}

TEST_F(RowPaintTest, PrefixWidthsAndLineNumbers)
{
    // The marker must differ from every width under test, and -4 is one of them.
    constexpr int32_t kFromFile = -99; // the task keeps the file's prefix width
    const struct {
        const char* what;
        int32_t fileWidth;
        int32_t taskWidth;      // set on the task after it opened
        int showLineNum;
        int32_t prefixColumns;
        const char* prefix;     // null: not looked at (there is none)
        const char* pieces;
    } cases[] = {
        {"a narrow prefix shows blanks", 3, kFromFile, 1, 3, "   |NUMBERS", "4+1 EDIT 'x' 5+76 EDIT _"},
        {"line numbers off show blanks", 3, 7, 0, 7, "       |NUMBERS", "8+1 EDIT 'x' 9+72 EDIT _"},
        {"an over-wide prefix setting is clamped", 7, 25, 1, 9, "00000001 |NUMBERS", "10+1 EDIT 'x' 11+70 EDIT _"},
        {"a negative prefix setting is none", 7, -4, 1, 0, nullptr, "1+1 EDIT 'x' 2+79 EDIT _"},
    };
    for (const auto& c : cases) {
        Open({"x"}, File(c.fileWidth));
        // Set in each round, because the session outlives the file and would keep the "off" of an
        // earlier case.
        SessSetShowLineNum(session, c.showLineNum);
        if (c.taskWidth != kFromFile)
            task->prefixWidth = c.taskWidth;
        Plan(2);
        EXPECT_EQ(plan.prefixColumns, c.prefixColumns) << c.what;
        if (c.prefix != nullptr) {
            EXPECT_EQ(Prefix(), c.prefix) << c.what;
        }
        EXPECT_EQ(Pieces(), c.pieces) << c.what;
        CloseAll();
    }
}

// The first rule that applies gives the prefix.
TEST_F(RowPaintTest, PrefixRulesInOrder)
{
    Open({".LBL|typed and labelled", ".LBL2|labelled", "chg|changed and in error", "NOTE|a note",
          "BNDS|", "COLS|", "MASK|", "TABS|", "in error"},
         File(9));
    // Puts the first line of the file on row 1 in place of the top-of-file line, so row n shows
    // At(n) in the table below.
    task->frame[1] = At(1);
    TaskFrameFill(task);
    LineSetPrefixCmd(Data(1), "CC");
    LineSetError(At(3), 1);
    LineSetError(At(9), 1);
    const struct {
        int row;
        const char* prefix;
    } cases[] = {
        {1, "CC       |LCMDS"}, {2, ".LBL2    |OTHER"}, {3, "==CHG>   |OTHER"}, {4, "<NOTE>   |OTHER"},
        {5, "<BNDS>   |OTHER"}, {6, "<COLS>   |OTHER"}, {7, "<MASK>   |OTHER"}, {8, "<TABS>   |OTHER"},
        {9, "==ERR>   |OTHER"},
    };
    for (const auto& c : cases) {
        Plan(c.row);
        EXPECT_EQ(Prefix(), c.prefix) << "row " << c.row;
    }
    // After the command has run the label shows again.
    LineSetPrefixCmd(Data(1), "");
    Plan(1);
    EXPECT_EQ(Prefix(), ".LBL     |OTHER");
}

TEST_F(RowPaintTest, InsertPendingLineAndRowsBelowTheFile)
{
    Open({"new"}, File(7));
    LineSetInsertPending(Data(1), 1);
    Plan(2);
    // A line still waiting for its insert shows no number, yet the blank prefix keeps the number
    // colours.
    EXPECT_EQ(Prefix(), "       |NUMBERS");
    EXPECT_EQ(Pieces(), "8+3 INSERT 'new' 11+70 INSERT _");
    // Row 4 lies below the bottom-of-file line.
    Plan(4);
    EXPECT_EQ(plan.line, nullptr);
    EXPECT_EQ(Prefix(), "       |NUMBERS");
    EXPECT_EQ(Pieces(), "8+73 EDIT _");
    // SHOWEOL also recolours rows that have no line at all.
    task->showEol = 1;
    Plan(4);
    EXPECT_EQ(Pieces(), "8+73 NUMBERS _");
}

TEST_F(RowPaintTest, KindsTakeTheirClasses)
{
    // A pending insert counts only for data lines, where it goes before browse. A row without a
    // line ignores it and takes the browse or edit class.
    const struct {
        int kind;
        bool insertPending;
        bool browse;
        int colourClass;
    } cases[] = {
        {LINE_TOP, false, false, COLOUR_TOF},         {LINE_BOTTOM, false, false, COLOUR_TOF},
        {LINE_BNDS, false, false, COLOUR_BNDS},       {LINE_COLS, false, false, COLOUR_COLS},
        {LINE_EXCLUDED, false, false, COLOUR_EXCLUDE}, {LINE_HEX_HIGH, false, false, COLOUR_HEX},
        {LINE_HEX_LOW, false, false, COLOUR_HEX},     {LINE_HEX_SEPARATOR, false, false, COLOUR_HEX},
        {LINE_MASK, false, false, COLOUR_MASK},       {LINE_NOTE, false, false, COLOUR_NOTE},
        {LINE_TABS, false, false, COLOUR_TABS},       {LINE_DATA, false, false, COLOUR_EDIT},
        {LINE_DATA, false, true, COLOUR_BROWSE},      {LINE_DATA, true, false, COLOUR_INSERT},
        {LINE_DATA, true, true, COLOUR_INSERT},       {LINE_NONE, false, true, COLOUR_BROWSE},
        {LINE_NONE, true, false, COLOUR_EDIT},
    };
    // The file only provides a task; the kinds are passed in directly and not read from its lines.
    Open({"x"});
    for (const auto& c : cases) {
        task->browse = c.browse ? 1 : 0;
        int32_t fg = -1, bg = -1;
        EXPECT_EQ(PaintColorsByKind(task, c.kind, c.insertPending, &fg, &bg), c.colourClass) << c.kind;
        EXPECT_EQ(ColoursName(session, fg, bg), kClassNames[c.colourClass]) << c.kind;
    }
}

TEST_F(RowPaintTest, ChangedLineInErrorShowsChanged)
{
    Open({"chg|text"}, File(7));
    LineSetError(Data(1), 1);
    Plan(2);
    EXPECT_EQ(Prefix(), "==CHG> |OTHER");
}

TEST_F(RowPaintTest, CobolSequenceNumberOrLineNumber)
{
    Open({"000120 MOVE A TO B.", "00A100 BAD FIELD", "000140 ADD"}, File(9));
    MakeCobol();
    Plan(2);
    EXPECT_EQ(Prefix(), "00000120 |NUMBERS");
    EXPECT_TRUE(LineIsSeqValid(Data(1)));
    Plan(3);
    // "00A100" holds a letter, so it is no sequence number and the line number 2 takes its place.
    EXPECT_EQ(Prefix(), "00000002 |NUMBERS");
    EXPECT_FALSE(LineIsSeqValid(Data(2)));
    task->prefixWidth = 7;
    Plan(4);
    EXPECT_EQ(Prefix(), "000140 |NUMBERS");

    // Numbers kept in columns 73-80, or not kept automatically: line numbers.
    MakeCobol(NUMTYPE_STANDARD);
    Plan(4);
    EXPECT_EQ(Prefix(), "000003 |NUMBERS");
    MakeCobol(NUMTYPE_COBOL, NUMAUTO_NONE);
    Plan(2);
    EXPECT_EQ(Prefix(), "000001 |NUMBERS");
}

TEST_F(RowPaintTest, TopOfFileIsNotScrolledButDataIs)
{
    Open({"0123456789abcdefghij", "excluded follows", "x|hidden", "NOTE|note text here"}, File(7));
    // Ten columns scroll off, so the first data line starts at its "a": 10 characters and 63
    // blanks fill the 73 data columns.
    TaskSetLeftColumn(task, 10);
    Plan(1);
    EXPECT_EQ(Pieces(), "8+19 TOF '*** Top of File ***' 27+54 TOF _");
    Plan(2);
    EXPECT_EQ(Pieces(), "8+10 EDIT 'abcdefghij' 18+63 EDIT _");
    // The placeholder and the note show from their first character too.
    Plan(4);
    ASSERT_FALSE(plan.pieces.empty());
    EXPECT_EQ(ColoursName(session, plan.pieces[0].fg, plan.pieces[0].bg), "EXCLUDE");
    // Comparing the pointers shows that the placeholder starts at its first character, whatever
    // its wording is.
    EXPECT_EQ(plan.pieces[0].text, LineGetText(plan.line));
    Plan(5);
    EXPECT_EQ(Pieces(), "8+14 NOTE 'note text here' 22+59 NOTE _");
    // A data line no longer than the scrolled-off columns shows only blanks.
    TaskSetLeftColumn(task, 30);
    Plan(2);
    EXPECT_EQ(Pieces(), "8+73 EDIT _");
}

TEST_F(RowPaintTest, ShowEolFillsInNumbersColours)
{
    Open({"abc"}, File(7));
    task->showEol = 1;
    Plan(2);
    // Only the fill behind the text changes class; the text keeps its own.
    EXPECT_EQ(Pieces(), "8+3 EDIT 'abc' 11+70 NUMBERS _");
    Plan(1);
    EXPECT_EQ(Pieces(), "8+19 TOF '*** Top of File ***' 27+54 NUMBERS _");
}

TEST_F(RowPaintTest, ColumnsPastTheRecordLength)
{
    const struct {
        int32_t prefix;
        int32_t left;
        bool showEol;
        const char* pieces;
    } cases[] = {
        // 120 visible, record length 80: 40 columns past its end.
        {0, 0, false, "1+5 EDIT 'hello' 6+75 EDIT _ 81+40 NUMBERS _"},
        {7, 0, false, "8+5 EDIT 'hello' 13+75 EDIT _ 88+33 NUMBERS _"},
        {7, 2, false, "8+3 EDIT 'llo' 11+75 EDIT _ 86+35 NUMBERS _"},
        // With SHOWEOL the fill and those columns are one blank piece.
        {0, 0, true, "1+5 EDIT 'hello' 6+115 NUMBERS _"},
    };
    for (const auto& c : cases) {
        // Closing first lets each round open its file with another prefix width.
        CloseAll();
        Open({"hello"}, File(c.prefix, 80));
        task->leftColumn = c.left;
        task->showEol = c.showEol ? 1 : 0;
        Plan(2, 120);
        EXPECT_EQ(Pieces(), c.pieces) << "P=" << c.prefix << " L=" << c.left;
        // The three widths always add up to the view. With prefix 7 and left column 2 they are 78
        // columns up to the record end, 35 past it and 7 of prefix.
        EXPECT_EQ(plan.room + plan.pastEnd + plan.prefixColumns, 120);
    }
}

TEST_F(RowPaintTest, TextLongerThanTheRoomIsCut)
{
    Open({std::string(100, 'z')}, File(7));
    Plan(2);
    // The text fills all 73 data columns, so there is no blank piece behind it.
    ASSERT_EQ(plan.pieces.size(), 1u);
    EXPECT_EQ(plan.pieces[0].column, 8);
    EXPECT_EQ(plan.pieces[0].length, 73);
    // A view narrower than the prefix shows only the prefix columns it has.
    Plan(2, 5);
    EXPECT_EQ(plan.prefixColumns, 5);
    EXPECT_TRUE(plan.pieces.empty());
}

TEST_F(RowPaintTest, AttributeRunsAndMarkedRanges)
{
    Open({"abcdefgh"}, File(7));
    LineRecord* line = Data(1);

    // Marked columns 3 to 5 without attributes.
    LineSetMarks(line, 3, 5);
    Plan(2);
    EXPECT_EQ(Pieces(), "8+2 EDIT 'ab' 10+3 SELECT 'cde' 13+3 EDIT 'fgh' 16+65 EDIT _");
    task->leftColumn = 3;
    Plan(2);
    EXPECT_EQ(Pieces(), "8+2 SELECT 'de' 10+3 EDIT 'fgh' 13+68 EDIT _");
    task->leftColumn = 0;

    // Runs of equal attribute bytes, each a piece in its own colours.
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    // High four bits are the first colour, low four the second: 0x92 is 9/2. None of these pairs
    // belongs to a class, so they show as numbers. There is one byte for each of the eight
    // characters.
    const uint8_t attrs[] = {0x92, 0x92, 0x92, 0x45, 0x45, 0x92, 0x92, 0x18};
    memcpy(LineGetAttrs(line), attrs, sizeof attrs);
    LineSetMarks(line, 0, 0);
    Plan(2);
    EXPECT_EQ(Pieces(), "8+3 9/2 'abc' 11+2 4/5 'de' 13+2 9/2 'fg' 15+1 1/8 'h' 16+65 EDIT _");

    // Attributes with a marked range: one piece per character.
    LineSetMarks(line, 2, 3);
    Plan(2);
    EXPECT_EQ(Pieces(), "8+1 9/2 'a' 9+1 SELECT 'b' 10+1 SELECT 'c' 11+1 4/5 'd' 12+1 4/5 'e' 13+1 9/2 'f' "
                        "14+1 9/2 'g' 15+1 1/8 'h' 16+65 EDIT _");
}

TEST_F(RowPaintTest, HexLinesShowBothDigitsUnderTheirLine)
{
    Open({"AB"}, File(7));
    TaskHexOn(task);
    task->hexMode = 1;
    SessSetRows(session, 8);
    TaskSetTopLine(task, TaskFirstLine(task));
    Plan(5);
    EXPECT_EQ(Pieces(), "8+2 EDIT 'AB' 10+71 EDIT _");
    Plan(6);
    EXPECT_EQ(Prefix(), "       |LCMDS");
    // "A" is 0x41 and "B" is 0x42: the high digits give "44" and the low ones "12".
    EXPECT_EQ(Pieces(), "8+2 HEX '44' 10+71 HEX _");
    Plan(7);
    EXPECT_EQ(Pieces(), "8+2 HEX '12' 10+71 HEX _");
    Plan(8);
    EXPECT_EQ(Prefix(), "-------|LCMDS");
    EXPECT_EQ(Pieces(), "8+73 HEX '" + std::string(73, '-') + "'");
    // The hex lines of the top-of-file line stay empty.
    Plan(2);
    EXPECT_EQ(Pieces(), "8+73 HEX _");
}

TEST_F(RowPaintTest, HexLineBuildTranslatesEbcdicFiles)
{
    // The text is held in the display's character set, but the digits are those of the file's.
    // "AB1 " is C1 C2 F1 40 in EBCDIC, so the rows read "CCF4" and "1210".
    const struct {
        int32_t file;
        int32_t display;
        const char* text;
        const char* high;
        const char* low;
    } cases[] = {
        {CHARSET_ISO8859, CHARSET_ISO8859, "AB", "44", "12"},
        {CHARSET_EBCDIC, CHARSET_ISO8859, "AB1 ", "CCF4", "1210"},
        {CHARSET_EBCDIC, CHARSET_IBMPC, "a", "8", "1"},
    };
    Open({"x"});
    for (const auto& c : cases) {
        task->profile->charsetFile = c.file;
        task->profile->charsetDisplay = c.display;
        LineRecord* data = LineNew(task, c.text, static_cast<int32_t>(strlen(c.text)));
        LineSetType(data, LINE_DATA);
        LineRecord* high = LineNew(task, nullptr, 0);
        LineSetType(high, LINE_HEX_HIGH);
        LineRecord* low = LineNew(task, nullptr, 0);
        LineSetType(low, LINE_HEX_LOW);
        HexLineBuild(task, data, high);
        HexLineBuild(task, data, low);
        EXPECT_EQ(LineText(high), c.high) << c.text;
        EXPECT_EQ(LineText(low), c.low) << c.text;
        // An empty line or a line that is no data line leaves no text.
        LineRecord* empty = LineNew(task, nullptr, 0);
        LineSetType(empty, LINE_DATA);
        // The target still holds the digits from the call above, so length 0 shows that old text
        // is removed and not just left alone.
        HexLineBuild(task, empty, high);
        EXPECT_EQ(LineGetLength(high), 0);
        // The text stays in place and only the type changes, so it is the type that empties the
        // low row.
        LineSetType(data, LINE_NOTE);
        HexLineBuild(task, data, low);
        EXPECT_EQ(LineGetLength(low), 0);
        // The test made these four lines itself and has to free them in each round.
        for (LineRecord* l : {data, high, low, empty})
            LineFree(task, l);
    }
}

} // namespace
