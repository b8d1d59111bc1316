// The edit panel of ryx3270: the prefix texts and their precedence, the
// colour elements of the line types, the colour runs of a row, the fixed
// ruler and field-bar row, the rows of a small file on a screen, the cursor
// hand-over between the screen and the task, and the 3270 ENTER of a task.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/line_commands.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/screen_model.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// 80 columns and 12 rows of 8 x 16 pixels: the command row, 10 body rows
// and the STATUS row (no function-key legend).
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The extra cell width and the extra pixel of height are what the margins are taken from. SetUp
// asserts that these sizes give 80 columns and 10 body rows, and the row and column numbers in the
// tests depend on that.
constexpr int kClientWidth = 81 * kCellWidth;
constexpr int kClientHeight = 12 * kCellHeight + 1;

// Strips blanks only, so an entirely blank row compares equal to "", while any other trailing
// character stays and makes a comparison fail.
std::string TrimRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Opens files through EditScenario and shows them on a screen of fixed size. The tests use two row
// numberings: a slot counts the lines shown in the task's window from 1, while a screen row also
// counts the command row and, when there is one, the fixed row.
class EditPanelTest : public EditScenario {
protected:
    DlmScreen* screen = nullptr;
    // Owned by the fixture: the task's file profile only borrows this pointer. One pointer is
    // kept, so FieldsProfile may be called once in a test.
    ColorProfile* colours = nullptr;

    void SetUp() override
    {
        EditScenario::SetUp();
        Use3270();
        ColourElementsDefaults(session);
        screen = DlmScreenBuild(session, kClientWidth, kClientHeight, kCellWidth, kCellHeight, nullptr);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(DlmGetCols(screen), 80);
        ASSERT_EQ(DlmGetBodyRows(screen), 10);
    }

    void TearDown() override
    {
        // The file profile must let go of the colourisation before it is freed, or the base class
        // would tear down a task whose profile points at released memory.
        if (colours != nullptr && task != nullptr && task->profile != nullptr)
            task->profile->colorProfile = nullptr;
        ColorProfileFree(colours);
        DlmScreenDestroy(screen);
        EditScenario::TearDown();
    }

    // The default record length of 255 is wider than the 80 columns, so such a row has no cells
    // beyond the record length. Tests that need those cells pass a shorter length such as 60.
    EditTask* OpenWith(const std::vector<std::string>& lines, int32_t prefixWidth, int32_t maxRecLen = 255)
    {
        ScenarioFile file;
        file.prefixWidth = prefixWidth;
        file.maxRecLen = maxRecLen;
        return Open(lines, file);
    }

    // Gives the task's file profile a colourisation with column fields.
    void FieldsProfile(const std::vector<ColorField>& fields)
    {
        colours = ColorProfileNew(session, "FLD");
        ASSERT_NE(colours, nullptr);
        // Fields past COLOR_FIELDS_MAX are dropped, and the count below is cut to the same limit,
        // so fieldCount matches the entries filled in.
        for (size_t i = 0; i < fields.size() && i < COLOR_FIELDS_MAX; i++)
            colours->fields[i] = fields[i];
        colours->fieldCount = static_cast<int32_t>(std::min<size_t>(fields.size(), COLOR_FIELDS_MAX));
        task->profile->colorProfile = colours;
    }

    // Builds the row afresh from the task's present state, so a test can change a setting and call
    // it again. The slot ignores the fixed row: slot 1 is the first line shown, which is the
    // top-of-file line until the file is scrolled.
    EditPanelRow Row(int slot)
    {
        EditPanelRow row;
        EditPanelBuildDataRow(task, slot, DlmGetCols(screen), &row);
        return row;
    }

    // Cuts at the prefix width the task has now, so the length of the result follows a change of
    // prefixWidth within a test.
    std::string Prefix(const EditPanelRow& row) { return row.text.substr(0, TaskPrefixWidth(task)); }

    // Fills the command field only. The command runs when the test calls EditEnter3270.
    void TypeCommand(const char* text) { DlmSetCommandField(screen, text); }
};

// The columns are data columns counted from 1, without the prefix area. The bar tests also pass a
// from of 0 or a to below from on purpose, so nothing is checked here.
ColorField Field(int32_t from, int32_t to, const char* name)
{
    ColorField field{};
    field.from = from;
    field.to = to;
    strncpy(field.name, name, COLOR_FIELD_NAME_MAX);
    return field;
}

// --- Prefix texts ---------------------------------------------------------------

struct PrefixCase {
    const char* what;
    // Applied to the second data line after the file is opened and before its row is built.
    std::function<void(LineRecord*)> setUp;
    const char* text; // 9 characters
    // The colour element expected for the first run of the row, the one that covers the prefix
    // area.
    int element;
};

// Each precedence case sets two marks on one line, so only the order of the checks decides the
// text: typed command, label, changed mark, error mark. The NOTE case shows a marker winning over
// the error mark, and the hex cases show that a typed command does not appear on a hex line.
TEST_F(EditPanelTest, PrefixTextsFollowTheirPrecedence)
{
    const PrefixCase cases[] = {
        {"plain data line shows its number", [](LineRecord*) {}, "00000002 ", ELEM_LINE_NUMBERS},
        {"typed command before label", [](LineRecord* l) { LineSetPrefixCmd(l, "D"); LineSetLabel(l, ".A"); },
         "D        ", ELEM_LINE_COMMANDS},
        {"label before changed mark", [](LineRecord* l) { LineSetLabel(l, ".LAB"); LineSetChanged(l, 1); },
         ".LAB     ", ELEM_LINE_LABELS},
        {"changed before error", [](LineRecord* l) { LineSetChanged(l, 1); LineSetError(l, 1); }, "==CHG>   ",
         ELEM_LINE_LABELS},
        {"BNDS marker", [](LineRecord* l) { LineSetType(l, LINE_BNDS); }, "<BNDS>   ", ELEM_LINE_LABELS},
        {"COLS marker", [](LineRecord* l) { LineSetType(l, LINE_COLS); }, "<COLS>   ", ELEM_LINE_LABELS},
        {"MASK marker", [](LineRecord* l) { LineSetType(l, LINE_MASK); }, "<MASK>   ", ELEM_LINE_LABELS},
        {"NOTE marker", [](LineRecord* l) { LineSetType(l, LINE_NOTE); }, "<NOTE>   ", ELEM_LINE_LABELS},
        {"TABS marker", [](LineRecord* l) { LineSetType(l, LINE_TABS); }, "<TABS>   ", ELEM_LINE_LABELS},
        {"NOTE with error keeps its marker", [](LineRecord* l) { LineSetType(l, LINE_NOTE); LineSetError(l, 1); },
         "<NOTE>   ", ELEM_LINE_LABELS},
        {"error mark", [](LineRecord* l) { LineSetError(l, 1); }, "==ERR>   ", ELEM_LINE_LABELS},
        {"insert pending shows no number", [](LineRecord* l) { LineSetInsertPending(l, 1); }, "         ",
         ELEM_LINE_NUMBERS},
        {"hex line", [](LineRecord* l) { LineSetType(l, LINE_HEX_HIGH); }, "         ", ELEM_LINE_COMMANDS},
        {"hex line with a typed command", [](LineRecord* l) { LineSetType(l, LINE_HEX_LOW); LineSetPrefixCmd(l, "D"); },
         "         ", ELEM_LINE_COMMANDS},
        {"hex separator", [](LineRecord* l) { LineSetType(l, LINE_HEX_SEPARATOR); }, "---------",
         ELEM_LINE_COMMANDS},
    };
    // Without this setting the plain data line would have a blank prefix. With it, a prefix of 9
    // holds 8 digits and one blank.
    SessSetShowLineNum(session, 1);
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file for each case, closed again at the end of the loop, keeps the marks of one
        // case out of the next.
        OpenWith({"first", "second"}, 9);
        c.setUp(Data(2));
        const EditPanelRow row = Row(3); // TOF, first, second
        EXPECT_EQ(Prefix(row), c.text);
        ASSERT_FALSE(row.runs.empty());
        EXPECT_EQ(row.runs[0].column, 1);
        EXPECT_EQ(row.runs[0].length, 9);
        EXPECT_EQ(row.runs[0].element, c.element);
        CloseAll();
    }
}

TEST_F(EditPanelTest, NumbersFollowThePrefixWidthAndTheSetting)
{
    OpenWith({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 6);
    SessSetShowLineNum(session, 1);
    TaskSetTopLine(task, Data(8));
    EXPECT_EQ(Prefix(Row(5)), "00012 ");
    // Three cells are too narrow for a number here: the prefix stays blank instead of showing some
    // of the digits.
    task->prefixWidth = 3;
    EXPECT_EQ(Prefix(Row(5)), "   ");
    task->prefixWidth = 6;
    SessSetShowLineNum(session, 0);
    EXPECT_EQ(Prefix(Row(5)), "      ");
}

TEST_F(EditPanelTest, SequenceNumbersShowWhenTheFieldHoldsDigits)
{
    OpenWith({"000120 MOVE A", "00A100 MOVE B"}, 9);
    SessSetShowLineNum(session, 1);
    // Together these four settings say that columns 1 to 6 hold a sequence number. "000120" is all
    // digits, so the prefix shows 120 padded to 8 digits in place of line number 1.
    task->profile->numberType = NUMTYPE_COBOL;
    task->profile->numberAuto = NUMAUTO_FULL;
    task->profile->numberColStart = 1;
    task->profile->numberColEnd = 6;
    EXPECT_EQ(Prefix(Row(2)), "00000120 ");
    EXPECT_TRUE(LineIsSeqValid(Data(1)));
    // Letters in the number columns: the line number instead.
    EXPECT_EQ(Prefix(Row(3)), "00000002 ");
}

TEST_F(EditPanelTest, NoPrefixAreaWithWidthZero)
{
    OpenWith({"alpha"}, 0);
    const EditPanelRow row = Row(2);
    EXPECT_EQ(row.text.substr(0, 5), "alpha");
    // One run covers the whole row: there is no prefix run, and the record length of 255 reaches
    // past column 80, so there is no run beyond the record either.
    ASSERT_EQ(row.runs.size(), 1u);
    // The left margin takes the line colour's background without a prefix.
    EXPECT_EQ(row.leftBg, ColourElementBg(session, ELEM_EDIT_TEXT));
}

// --- Line-type colours ----------------------------------------------------------------

TEST_F(EditPanelTest, LineTypeColours)
{
    struct Case {
        int kind;
        // Takes precedence over browse: a data line with an insert pending has the insert colours
        // in both modes, as the two cases with it show.
        bool insertPending;
        bool browse;
        int element;
    };
    const Case cases[] = {
        {LINE_TOP, false, false, ELEM_TOFBOF_LINE},        {LINE_BOTTOM, false, false, ELEM_TOFBOF_LINE},
        {LINE_BNDS, false, false, ELEM_BOUNDS_LINE},       {LINE_COLS, false, false, ELEM_COLS_LINE},
        {LINE_EXCLUDED, false, false, ELEM_EXCLUDE_LINE},  {LINE_HEX_HIGH, false, false, ELEM_HEX_LINE},
        {LINE_HEX_LOW, false, false, ELEM_HEX_LINE},       {LINE_HEX_SEPARATOR, false, false, ELEM_HEX_LINE},
        {LINE_MASK, false, false, ELEM_MASK_LINE},         {LINE_NOTE, false, false, ELEM_NOTE_LINE},
        {LINE_TABS, false, false, ELEM_TABS_LINE},         {LINE_DATA, true, false, ELEM_INSERT_LINE},
        {LINE_DATA, true, true, ELEM_INSERT_LINE},         {LINE_DATA, false, false, ELEM_EDIT_TEXT},
        {LINE_DATA, false, true, ELEM_BROWSE_TEXT},        {LINE_NONE, false, false, ELEM_LINE_LABELS},
        {LINE_TOP, false, true, ELEM_TOFBOF_LINE},
    };
    OpenWith({"x"}, 6);
    // One line record serves all cases. Each case sets the type, the insert mark and the browse
    // flag, so nothing is left over from the case before.
    LineRecord* line = Data(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " insert " << c.insertPending << " browse " << c.browse);
        LineSetType(line, c.kind);
        LineSetInsertPending(line, c.insertPending);
        task->browse = c.browse;
        EXPECT_EQ(EditLineColours3270(task, line), c.element);
    }
    // A row without a line takes the data text colours.
    task->browse = 0;
    EXPECT_EQ(EditLineColours3270(task, nullptr), ELEM_EDIT_TEXT);
    task->browse = 1;
    EXPECT_EQ(EditLineColours3270(task, nullptr), ELEM_BROWSE_TEXT);
}

// --- Colour runs ------------------------------------------------------------------------

TEST_F(EditPanelTest, RecordCellsAndCellsBeyondTheRecordLength)
{
    // 80 columns, P = 9, record length 60, L = 0: 71 data cells, 60 of them
    // record cells and 11 blank cells in LineNumbers colours.
    OpenWith({"hello"}, 9, 60);
    const EditPanelRow row = Row(2);
    // Columns count from 1 and the runs join without a gap: 1 + 9 = 10, 10 + 60 = 70, and 70 + 11
    // = 81, one past the last column. Comparing the whole vector also proves that there is no
    // further run.
    const std::vector<EditRowRun> expected = {
        {1, 9, ELEM_LINE_NUMBERS, ColourElementFg(session, ELEM_LINE_NUMBERS), ColourElementBg(session, ELEM_LINE_NUMBERS)},
        {10, 60, ELEM_EDIT_TEXT, ColourElementFg(session, ELEM_EDIT_TEXT), ColourElementBg(session, ELEM_EDIT_TEXT)},
        {70, 11, ELEM_LINE_NUMBERS, ColourElementFg(session, ELEM_LINE_NUMBERS), ColourElementBg(session, ELEM_LINE_NUMBERS)},
    };
    EXPECT_EQ(row.runs, expected);
    EXPECT_EQ(row.text.size(), 80u);
    EXPECT_EQ(TrimRight(row.text), "         hello");
    EXPECT_EQ(row.marginBg, ColourElementBg(session, ELEM_LINE_NUMBERS));
    EXPECT_EQ(row.leftBg, ColourElementBg(session, ELEM_LINE_NUMBERS));
}

TEST_F(EditPanelTest, ShowEolFillsTheRestOfTheRecordInLineNumbers)
{
    OpenWith({"hello"}, 9, 60);
    // With showEol on, the text colours stop at the end of the text. The 55 unused record cells
    // and the 11 cells beyond the record then share one element and form a single run of 66 from
    // column 15.
    task->showEol = 1;
    const EditPanelRow row = Row(2);
    ASSERT_EQ(row.runs.size(), 3u);
    EXPECT_EQ(row.runs[1].column, 10);
    EXPECT_EQ(row.runs[1].length, 5);
    EXPECT_EQ(row.runs[1].element, ELEM_EDIT_TEXT);
    EXPECT_EQ(row.runs[2].column, 15);
    EXPECT_EQ(row.runs[2].length, 66);
    EXPECT_EQ(row.runs[2].element, ELEM_LINE_NUMBERS);
}

TEST_F(EditPanelTest, MarkedRangeAlternatesWithSelectedText)
{
    OpenWith({"abcdefghij"}, 9, 60);
    // The marked columns are data columns, counted from 1 with both ends included. Columns 3 to 5
    // lie behind a prefix of 9, so the selected run starts at screen column 12 and is 3 cells
    // long.
    LineSetColStart(Data(1), 3);
    LineSetColEnd(Data(1), 5);
    const EditPanelRow row = Row(2);
    ASSERT_GE(row.runs.size(), 4u);
    EXPECT_EQ(row.runs[1].column, 10);
    EXPECT_EQ(row.runs[1].length, 2);
    EXPECT_EQ(row.runs[1].element, ELEM_EDIT_TEXT);
    EXPECT_EQ(row.runs[2].column, 12);
    EXPECT_EQ(row.runs[2].length, 3);
    EXPECT_EQ(row.runs[2].element, ELEM_SELECTED_TEXT);
    EXPECT_EQ(row.runs[3].column, 15);
    EXPECT_EQ(row.runs[3].element, ELEM_EDIT_TEXT);
}

TEST_F(EditPanelTest, AttributeBytesGiveRunsOfTheirOwnColoursAndSelectionCutsIn)
{
    OpenWith({"abcdef"}, 9, 60);
    LineRecord* line = Data(1);
    // The line needs its attribute array before LineGetAttrs has anything to return. The array
    // then takes one byte for each of the six characters.
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    // The high half of a byte is the foreground and the low half the background, so 0x12 gives
    // colours 1 and 2. Neighbouring cells with equal bytes join into one run, here of 3, 2 and 1
    // cells.
    const uint8_t attrs[] = {0x12, 0x12, 0x12, 0x34, 0x34, 0x12};
    memcpy(LineGetAttrs(line), attrs, sizeof attrs);
    EditPanelRow row = Row(2);
    ASSERT_GE(row.runs.size(), 5u);
    EXPECT_EQ(row.runs[1], (EditRowRun{10, 3, EDIT_ELEMENT_NONE, 1, 2}));
    EXPECT_EQ(row.runs[2], (EditRowRun{13, 2, EDIT_ELEMENT_NONE, 3, 4}));
    EXPECT_EQ(row.runs[3], (EditRowRun{15, 1, EDIT_ELEMENT_NONE, 1, 2}));
    EXPECT_EQ(row.runs[4].element, ELEM_EDIT_TEXT); // the rest of the record

    // Data columns 2 to 4 are screen columns 11 to 13. The selection cuts the first run down to
    // one cell at column 10 and takes the first cell of the 0x34 run, whose other cell stays at
    // column 14.
    LineSetColStart(line, 2);
    LineSetColEnd(line, 4);
    row = Row(2);
    EXPECT_EQ(row.runs[1], (EditRowRun{10, 1, EDIT_ELEMENT_NONE, 1, 2}));
    EXPECT_EQ(row.runs[2].column, 11);
    EXPECT_EQ(row.runs[2].length, 3);
    EXPECT_EQ(row.runs[2].element, ELEM_SELECTED_TEXT);
    EXPECT_EQ(row.runs[3], (EditRowRun{14, 1, EDIT_ELEMENT_NONE, 3, 4}));
}

TEST_F(EditPanelTest, HorizontalScrollingMovesDataLinesOnly)
{
    SessSetShowLineNum(session, 1);
    OpenWith({"0123456789abcdef", "NOTE|a note text", "x|hidden"}, 6);
    // TOF, data, NOTE, placeholder, BOF.
    std::vector<std::string> unscrolled;
    // The rows are saved before scrolling, so the lines that must not move can be compared with
    // their whole former text.
    for (int slot = 1; slot <= 5; slot++)
        unscrolled.push_back(Row(slot).text);
    EXPECT_EQ(LineGetType(TaskFrameLine(task, 4)), LINE_EXCLUDED);
    // leftColumn is the number of characters skipped, not a column counted from 1: with 10, the
    // first character shown is the eleventh, "a".
    task->leftColumn = 10;
    EXPECT_EQ(TrimRight(Row(1).text), "      *** Top of File ***");
    EXPECT_EQ(TrimRight(Row(2).text), "00001 abcdef");
    EXPECT_EQ(TrimRight(Row(3).text), "<NOTE>a note text");
    EXPECT_EQ(Row(3).text, unscrolled[2]);
    EXPECT_EQ(Row(4).text, unscrolled[3]);
    EXPECT_EQ(Row(5).text, unscrolled[4]);
    // A line no longer than the first shown column shows nothing.
    task->leftColumn = 16;
    EXPECT_EQ(TrimRight(Row(2).text), "00001");
}

TEST_F(EditPanelTest, RowWithoutALineIsBlankInNumbersAndDataColours)
{
    OpenWith({"only"}, 6);
    const EditPanelRow row = Row(9); // below the bottom of file
    EXPECT_EQ(TrimRight(row.text), "");
    // Only two runs, 6 prefix cells and 74 data cells: the row has no line, yet it is coloured
    // like a data row whose record fills the width.
    ASSERT_EQ(row.runs.size(), 2u);
    EXPECT_EQ(row.runs[0].element, ELEM_LINE_NUMBERS);
    EXPECT_EQ(row.runs[1].element, ELEM_EDIT_TEXT);
    EXPECT_EQ(row.runs[1].length, 74);
}

TEST_F(EditPanelTest, HexLinesAreBuiltAndTheSeparatorIsPaintedFromAConstant)
{
    OpenWith({"AB", "HEXH|", "HEXL|", "HEXS|xyz"}, 6);
    // The two hex lines show the upper and lower digit of each byte of the line above: "A" is 41
    // and "B" is 42, so the rows read 44 and 12.
    EXPECT_EQ(TrimRight(Row(3).text), "      44");
    EXPECT_EQ(TrimRight(Row(4).text), "      12");
    const EditPanelRow separator = Row(5);
    EXPECT_EQ(separator.text.substr(0, 6), "------");
    // The dashes fill all 74 data cells although the record holds just "xyz", so the row cannot
    // have been built from the record's text.
    EXPECT_EQ(separator.text.substr(6), std::string(74, '-'));
    EXPECT_EQ(separator.runs[1].element, ELEM_HEX_LINE);
    // The record itself is left as it was.
    EXPECT_EQ(std::string(LineGetText(At(4)), LineGetLength(At(4))), "xyz");
}

// --- The fixed row -----------------------------------------------------------------------

TEST_F(EditPanelTest, RulerRowShowsTheColsRulerFromTheFirstShownColumn)
{
    OpenWith({"a", "b"}, 6, 100);
    EXPECT_FALSE(EditPanelHasFixedRow(task));
    task->ruler = 1;
    EXPECT_EQ(EditPanelFixedRowKind(task), EDIT_FIXED_RULER);
    char ruler[COLS_RULER_MAX + 1];
    const int32_t length = ColsRulerText(session, ruler, 100);
    ASSERT_GT(length, 20);

    EditPanelRow row;
    EditPanelBuildFixedRow(task, 80, &row);
    // The ruler starts behind the prefix area, which stays blank, and is cut to the 80 - 6 = 74
    // cells that remain.
    EXPECT_EQ(row.text, "      " + std::string(ruler, 74));
    ASSERT_EQ(row.runs.size(), 2u);
    EXPECT_EQ(row.runs[0], (EditRowRun{1, 6, ELEM_LINE_NUMBERS, ColourElementFg(session, ELEM_LINE_NUMBERS),
                                       ColourElementBg(session, ELEM_LINE_NUMBERS)}));
    EXPECT_EQ(row.runs[1].column, 7);
    EXPECT_EQ(row.runs[1].length, 74);
    EXPECT_EQ(row.runs[1].element, ELEM_RULER_LINE);

    // The ruler scrolls with the data: its first shown character is the one at offset 90, and what
    // is left of its 100 columns is too short to fill the row.
    task->leftColumn = 90;
    EditPanelBuildFixedRow(task, 80, &row);
    EXPECT_EQ(TrimRight(row.text), "      " + std::string(ruler + 90, length - 90));
    EXPECT_EQ(row.runs[1].length, 74); // padded to the data width
}

TEST_F(EditPanelTest, FieldBarRowShowsTheFieldNamesAtTheirColumns)
{
    OpenWith({"a"}, 6);
    // X should start at column 3, but the bar has already reached column 16 with ADDRESS, so it
    // follows directly at 17. The last three fields are passed over: one has no start column, one
    // ends before it starts and one has no name.
    FieldsProfile({Field(1, 5, "NAME"), Field(10, 20, "ADDRESS"), Field(3, 4, "X"), Field(0, 5, "NOSTART"),
                   Field(30, 29, "BACKWARDS"), Field(40, 45, "")});
    // The same ruler flag turns on both kinds of fixed row. With fields in the colourisation it
    // shows the field bar, without them the ruler.
    task->ruler = 1;
    EXPECT_EQ(EditPanelFixedRowKind(task), EDIT_FIXED_FIELDBAR);
    EditPanelRow row;
    EditPanelBuildFixedRow(task, 80, &row);
    EXPECT_EQ(TrimRight(row.text), "      NAME     ADDRESSX");
    ASSERT_EQ(row.runs.size(), 2u);
    EXPECT_EQ(row.runs[1].element, ELEM_FIELDBAR_LINE);
    // The ruler wins when the RULER command asked for it as well.
    TaskSetCmdState(task, 1);
    EXPECT_EQ(EditPanelFixedRowKind(task), EDIT_FIXED_RULER);
}

TEST_F(EditPanelTest, FieldBarTextNeverRunsPastItsBuffer)
{
    OpenWith({"a"}, 6);
    // The first start column is so near INT_MAX that adding to it could overflow, and padding up
    // to it would run far past any buffer. The other two overlap, so MORE has to follow LONGNAME.
    FieldsProfile({Field(INT_MAX - 1, INT_MAX, "FAR"), Field(12, 20, "LONGNAME"), Field(14, 20, "MORE")});
    // One byte more than the size passed on. The last byte keeps its '#' only if nothing is
    // written past the 16 allowed.
    char buffer[17];
    memset(buffer, '#', sizeof buffer);
    const int32_t length = EditFieldbarText(task, buffer, 16);
    // Of the 16 bytes one is kept for the terminator. 11 blanks lead up to column 12, which leaves
    // room for 4 characters of LONGNAME.
    EXPECT_EQ(length, 15);
    EXPECT_EQ(std::string(buffer), "           LONG");
    EXPECT_EQ(buffer[16], '#');
    // A start column past the whole work buffer is passed over on the row.
    task->ruler = 1;
    EditPanelRow row;
    EditPanelBuildFixedRow(task, 80, &row);
    EXPECT_EQ(TrimRight(row.text), "                 LONGNAMEMORE");
}

TEST_F(EditPanelTest, FixedRowMovesTheDataDownOneRow)
{
    OpenWith({"a", "b"}, 6);
    EXPECT_EQ(EditPanelDataRows(task, screen), 10);
    EXPECT_EQ(EditPanelScreenRow(task, 1), 2);
    EXPECT_EQ(EditPanelSlotAt(task, screen, 2), 1);
    EXPECT_EQ(EditPanelSlotAt(task, screen, 11), 10);
    // Slot 0 means that the screen row shows no line of the file. Row 12 is the STATUS row, and
    // row 2 gives 0 as well once it holds the fixed row.
    EXPECT_EQ(EditPanelSlotAt(task, screen, 12), 0);
    // Ruler and field bar both on: only the ruler row, data from row 3.
    FieldsProfile({Field(1, 5, "NAME")});
    task->ruler = 1;
    TaskSetCmdState(task, 1);
    EXPECT_EQ(EditPanelDataRows(task, screen), 9);
    EXPECT_EQ(EditPanelScreenRow(task, 1), 3);
    EXPECT_EQ(EditPanelSlotAt(task, screen, 2), 0);
    EXPECT_EQ(EditPanelSlotAt(task, screen, 3), 1);
    EXPECT_EQ(EditPanelSlotAt(task, screen, 11), 9);
    EditPanelRow row;
    ASSERT_TRUE(EditPanelBuildScreenRow(session, 2, &row));
    EXPECT_EQ(row.runs.back().element, ELEM_RULER_LINE);
    ASSERT_TRUE(EditPanelBuildScreenRow(session, 3, &row));
    EXPECT_EQ(TrimRight(row.text), "      *** Top of File ***");
    // The command row and the STATUS row do not belong to the panel, so no row is built for them
    // and the caller gets false.
    EXPECT_FALSE(EditPanelBuildScreenRow(session, 12, &row));
    EXPECT_FALSE(EditPanelBuildScreenRow(session, 1, &row));
}

TEST_F(EditPanelTest, FixedRowIsLeftBlankWhileTheSessionWorksQuietly)
{
    OpenWith({"a"}, 6);
    task->ruler = 1;
    SessSetQuiet(session, 1);
    EditPanelRow row;
    EditPanelBuildFixedRow(task, 80, &row);
    // The flag tells the painter to leave the row alone. It has to be set afresh by every build,
    // because the same EditPanelRow is used again below and must come back unblanked.
    EXPECT_TRUE(row.blank);
    SessSetQuiet(session, 0);
    EditPanelBuildFixedRow(task, 80, &row);
    EXPECT_FALSE(row.blank);
}

// --- A screen of rows ------------------------------------------------------------------------

TEST_F(EditPanelTest, ScreenOfASmallFile)
{
    SessSetShowLineNum(session, 1);
    OpenWith({"first line", "   indented", ".LAB|labelled", "chg|changed", "NOTE|a note"}, 6);
    std::vector<std::string> shown;
    // All ten body rows: the five lines with the top and bottom lines fill seven, and the three
    // below the bottom of file must still build, as blank rows.
    for (int r = 2; r <= 11; r++) {
        EditPanelRow row;
        ASSERT_TRUE(EditPanelBuildScreenRow(session, r, &row)) << r;
        shown.push_back(TrimRight(row.text));
    }
    const std::vector<std::string> expected = {
        "      *** Top of File ***",
        "00001 first line",
        "00002    indented",
        ".LAB  labelled",
        "==CHG>changed",
        "<NOTE>a note",
        "      *** Bottom of File ***",
        "",
        "",
        "",
    };
    EXPECT_EQ(shown, expected);
}

// A tab-indented C source and a makefile opened with the shipped profiles
// show their TABs as the indentation they are: blanks up to the next stop
// of 8, never a cell of a character of their own.
TEST_F(EditPanelTest, TabsShowAsTheIndentationTheyAre)
{
    ScratchDir dir;
    // The scratch folder comes first in the search path and the shipped profiles second, so the
    // profiles found for these files are the shipped ones.
    VarSetValue(session, "ZPATH.FILEPROFILES", (dir.MakeDir("profiles") + ";" + ShippedProfilesFolder()).c_str());
    struct Case {
        const char* name;
        // A TAB moves to the next stop and is not a fixed number of blanks. Two blanks and a TAB
        // still end at 8 blanks, and the TAB after "x = 1;", which ends at column 14, adds only
        // two.
        std::string bytes;
        std::vector<std::string> shown;
    } cases[] = {
        {"x.c", "int f(void)\n{\n\treturn 0;\n  \tx = 1;\t/* note */\n}\n",
         {"int f(void)", "{", "        return 0;", "        x = 1;  /* note */", "}"}},
        {"Makefile", "all: x\r\nx: x.c\r\n\t\tcc -o x x.c\r\n", {"all: x", "x: x.c", "                cc -o x x.c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAll();
        ASSERT_NE(OpenFile(dir.Write(c.name, c.bytes)), nullptr);
        ASSERT_EQ(TaskPrefixWidth(task), 0);
        std::vector<std::string> shown;
        // Screen row 2 holds the top-of-file line, so the first line of the file is on row 3.
        for (int r = 3; r < 3 + static_cast<int>(c.shown.size()); r++) {
            EditPanelRow row;
            ASSERT_TRUE(EditPanelBuildScreenRow(session, r, &row)) << r;
            shown.push_back(TrimRight(row.text));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(EditPanelTest, RebuildClearsTheBodyAndInvalidatesTheEditRows)
{
    OpenWith({"a"}, 6);
    // Another panel's label and an object in the body stand in for what an earlier panel left
    // behind. The rebuild has to replace the one and remove the other.
    DlmSetCommandLabel(screen, " OPTION ===>");
    ASSERT_EQ(DLMAddObj(screen, "MENUITEM", "1 Settings", nullptr, DLM_STATIC, 4, 1, 10, 10, 1, 0), 0);
    // Clears the marks made by the setup, so a dirty row found below was marked by the rebuild.
    DlmDirtyClear(screen);
    EditPanelRebuild(session);
    char text[DLM_LINE_SIZE];
    DlmRowText(screen, text, sizeof text, 1);
    EXPECT_EQ(std::string(text).substr(0, 12), "COMMAND ===>");
    EXPECT_EQ(DlmObjectFind(screen, "MENUITEM"), nullptr);
    for (int r = 2; r <= 11; r++)
        EXPECT_TRUE(DlmRowIsDirty(screen, r)) << r;
    EXPECT_FALSE(DlmRowIsDirty(screen, 12));
}

// --- Cursor hand-over ------------------------------------------------------------------------

TEST_F(EditPanelTest, ScreenCursorFollowsTheTaskCursor)
{
    OpenWith({"a", "b", "c"}, 6);
    // The task cursor counts slots in its rows but screen columns, prefix included, in its
    // columns. Slot 3 is therefore screen row 4, or 5 with a fixed row, while column 9 is the same
    // on both sides.
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 9);
    const int updates = fe.statusUpdates;
    ScreenCursorSync(task);
    EXPECT_EQ(DlmGetCursorRow(screen), 4);
    EXPECT_EQ(DlmGetCursorCol(screen), 9);
    EXPECT_EQ(fe.statusUpdates, updates + 1);
    task->ruler = 1;
    ScreenCursorSync(task);
    EXPECT_EQ(DlmGetCursorRow(screen), 5);
    // The command area leaves the screen cursor where it is.
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
    ScreenCursorSync(task);
    EXPECT_EQ(DlmGetCursorRow(screen), 5);
    // The status is updated once for each of the three syncs, including the one that leaves the
    // screen cursor alone.
    EXPECT_EQ(fe.statusUpdates, updates + 3);
}

TEST_F(EditPanelTest, CursorFromTheCommandRowAndToTheBottomRow)
{
    // The steps run in turn on one task of three lines.
    const struct {
        const char* what;
        int ruler;
        void (*move)(EditTask*, int);
        int col;                 // the screen column given
        int taskRow, taskCol;    // the task cursor after
        int screenRow, screenCol;
    } steps[] = {
        {"down from the command row: the first row", 0, EditCursorFromCommandRow, 12, 1, 12, 2, 12},
        {"with a fixed row the cursor stops on it, the task cursor in the command area", 1, EditCursorFromCommandRow,
         12, 0, 0, 2, 12},
        {"up from the STATUS row: the lowest row showing a line (the bottom of file)", 0, EditCursorToBottomRow, 3, 5,
         3, 6, 3},
    };
    OpenWith({"a", "b", "c"}, 6);
    for (const auto& step : steps) {
        // Set before the move, because the fixed row decides where it ends. Without it row 2 is
        // slot 1; with it row 2 is the ruler, which has no slot, so the task cursor goes to 0, 0.
        // In the last step the bottom-of-file line is slot 5, on screen row 6.
        task->ruler = step.ruler;
        step.move(task, step.col);
        EXPECT_EQ(TaskCursorRow(task), step.taskRow) << step.what;
        EXPECT_EQ(TaskCursorCol(task), step.taskCol) << step.what;
        EXPECT_EQ(DlmGetCursorRow(screen), step.screenRow) << step.what;
        EXPECT_EQ(DlmGetCursorCol(screen), step.screenCol) << step.what;
    }
}

// --- Typing and the 3270 ENTER ---------------------------------------------------------------

TEST_F(EditPanelTest, TypingIntoADataRowChangesTheLine)
{
    OpenWith({"hello", "world"}, 6);
    TaskSetCursorRow(task, 2);
    // Column 7 is the first data column behind a prefix of 6. The typed character replaces the
    // "h", and the cursor moves on to column 8.
    TaskSetCursorCol(task, 7);
    DlmDirtyClear(screen);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'J', false);
    EXPECT_EQ(LineText(Data(1)), "Jello");
    EXPECT_EQ(TaskCursorCol(task), 8);
    EXPECT_TRUE(DlmRowIsDirty(screen, 3));
    EXPECT_EQ(DlmGetCursorRow(screen), 3);
    EXPECT_EQ(DlmGetCursorCol(screen), 8);
}

TEST_F(EditPanelTest, EnterRunsATypedPrefixCommand)
{
    OpenWith({"one", "two", "three"}, 6);
    // D typed into the prefix area of "two" (row 3), then ENTER.
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 1);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'd', false);
    // The command is kept as typed, in lower case, and takes over the prefix area and its colours
    // before ENTER has run it.
    EXPECT_EQ(Prefix(Row(3)), "d     ");
    EXPECT_EQ(Row(3).runs[0].element, ELEM_LINE_COMMANDS);
    DlmSetCursor(screen, 3, 2);
    EditEnter3270(session);
    // In a layout T and B are the top and bottom lines, and the mark ">" stands before the first
    // line shown on the screen.
    EXPECT_EQ(Layout(), ">T|one|three|B");
    EXPECT_EQ(TrimRight(Row(3).text), "      three");
}

// Twelve lines with the top and bottom lines make 14, more than the 10 body rows, so the file does
// not fit on one screen.
const std::vector<std::string> kTwelve = {"one", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};

TEST_F(EditPanelTest, EnterWithTypedDataALineCommandAndACommand)
{
    OpenWith(kTwelve, 6);
    TaskSetCursorRow(task, 2);
    TaskSetCursorCol(task, 7);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'O', false);
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 1);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'd', false);
    TypeCommand("down 1");
    EditEnter3270(session);
    // One ENTER carries out all three inputs: the overtyped "One" is kept, the line command
    // deletes "b", and DOWN 1 then scrolls the top-of-file line off the screen.
    EXPECT_EQ(Layout(), "T|>One|c|d|e|f|g|h|i|j|k|l|B");
    char field[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(screen, field, sizeof field);
    EXPECT_STREQ(field, "");
    EXPECT_EQ(TrimRight(Row(1).text), "      One");
}

TEST_F(EditPanelTest, OnlyResetRunsBeforeTheLineCommands)
{
    struct Case {
        const char* command;
        bool first;
    };
    const Case cases[] = {
        {"reset", true}, {"RESET", true}, {"Reset", true}, {"res", false},
        {"reset x", false}, {"resetx", false}, {"", false}, {"down", false},
    };
    // Only the whole word counts, in any case: an abbreviation, an operand or a longer word makes
    // the command wait until the line commands have run.
    for (const Case& c : cases)
        EXPECT_EQ(EditEnterRunsFirst(c.command), c.first) << c.command;
    EXPECT_FALSE(EditEnterRunsFirst(nullptr));
}

TEST_F(EditPanelTest, ResAbbreviationRunsAfterTheLineCommands)
{
    OpenWith({"one", "two"}, 6);
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 1);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'd', false);
    TypeCommand("res");
    EditEnter3270(session);
    // The D has already deleted "two" when RES runs, so there is no pending line command left for
    // it to drop.
    EXPECT_EQ(Layout(), ">T|one|B");
}

TEST_F(EditPanelTest, ResetTypedDropsTheLineCommands)
{
    OpenWith({"one", "two"}, 6);
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 1);
    EditPanelTaskKey(session, TASK_KEY_CHAR_IN, 'd', false);
    TypeCommand("reset");
    EditEnter3270(session);
    EXPECT_FALSE(fe.HasMessage("RESET: this command is not available yet."));
    EXPECT_EQ(Layout(), ">T|one|two|B");
    // RESET ran first and removed the pending D itself, so "two" survives this ENTER and would
    // survive the next one too.
    EXPECT_FALSE(TaskHasPendingLcmds(task));
}

TEST_F(EditPanelTest, EnterWithoutACommandMovesToTheNextLinesFirstNonBlank)
{
    OpenWith({"alpha", "   beta", "", "gamma"}, 6);
    TaskSetCursorRow(task, 2);
    TaskSetCursorCol(task, 9);
    DlmSetCursor(screen, 3, 9);
    EditEnter3270(session);
    EXPECT_EQ(TaskCursorRow(task), 3);
    // "   beta" has its first non-blank in data column 4, which is screen column 6 + 4 = 10.
    EXPECT_EQ(TaskCursorCol(task), 10);
    EXPECT_EQ(DlmGetCursorRow(screen), 4);
    EXPECT_EQ(DlmGetCursorCol(screen), 10);
    // Onto an empty line: the first non-blank of the line above.
    EditEnter3270(session);
    EXPECT_EQ(TaskCursorRow(task), 4);
    EXPECT_EQ(TaskCursorCol(task), 10);
    // Onto the bottom-of-file line: the first data column.
    EditEnter3270(session);
    EditEnter3270(session);
    EXPECT_EQ(TaskCursorRow(task), 6);
    EXPECT_EQ(TaskCursorCol(task), 7);
}

TEST_F(EditPanelTest, EnterFromTheCommandRowLeavesTheCursorThere)
{
    std::vector<std::string> lines = kTwelve;
    lines[0] = "alpha";
    OpenWith(lines, 6);
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
    DlmCursorToCommand(screen);
    const int row = DlmGetCursorRow(screen);
    ASSERT_EQ(row, 1);
    EditEnter3270(session);
    EXPECT_EQ(TaskCursorRow(task), 0);
    EXPECT_EQ(DlmGetCursorRow(screen), 1);
    // A command typed while the task cursor is in the command area leaves
    // the screen cursor on the command field.
    TypeCommand("down 1");
    // Moves the screen cursor into the body, so that finding it on row 1 afterwards shows that
    // ENTER put it back.
    DlmSetCursor(screen, 5, 5);
    EditEnter3270(session);
    EXPECT_EQ(DlmGetCursorRow(screen), 1);
    EXPECT_EQ(TopWord(), "alpha");
}

} // namespace
