// Printing onto a recording device: the page layout of a style (margins,
// header and footer codes, ruler, line numbers, folding, form feeds, colour
// runs, copies) and the refusals.
#include "core/print_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/print_style.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/recording_printer.h"
#include "support/test_files.h"

namespace {

// Prints onto a recorded page of 20 rows and 40 columns. A test writes style T, opens its lines
// and prints, in that order, then reads either the finished pages or the log of device calls.
class PrintFileTest : public EditScenario {
protected:
    ScratchDir dir;
    // The front end keeps a pointer to this member, so tests that print repeatedly reset it by
    // assignment, which leaves its address unchanged.
    RecordedPrint record;

    void SetUp() override
    {
        EditScenario::SetUp();
        // Style names are looked up in the scratch folder, so the T.pstl written by Style is the
        // one that gets loaded.
        VarSetValue(session, "ZPATH.PRINTSTYLES", dir.path().c_str());
        VarSetValue(session, "ZPRNSTYLE", "T");
        // An unknown date form gives fixed date and time texts.
        VarSetValue(session, "ZFLIST.FORMAT.DATE", "NONE");
        fe.printRecord = &record;
        fe.printerReady = true;
        fe.printerRows = 20;
        fe.printerColumns = 40;
    }

    // Writes the style T from "key=value" lines.
    void Style(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        dir.Write("T.pstl", text);
    }

    // Drops the result of PrintFile; tests that care about success call PrintFile themselves.
    void PrintAll(int mode = PRINT_ALL)
    {
        PrintFile(session, TaskFirstLine(task), TaskLastLine(task), task->fileName, mode);
    }

    // The rows of a page joined by '|'.
    std::string Page(size_t n)
    {
        // A page that was not printed shows up as a failed comparison instead of an access outside
        // the vector.
        if (n >= record.pages.size())
            return "<no page>";
        std::string out;
        for (size_t i = 0; i < record.pages[n].size(); i++)
            out += (i > 0 ? "|" : "") + record.pages[n][i];
        return out;
    }

    // Counts from 1, so the number in the text equals the line number: Numbered(3, "L") gives L1,
    // L2, L3.
    static std::vector<std::string> Numbered(int count, const std::string& stem)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; i++)
            lines.push_back(stem + std::to_string(i));
        return lines;
    }
};

constexpr const char* kNoMargins[] = {"TopMarg=0", "BotMarg=0", "LeftMarg=0", "RightMarg=0"};
// A style that leaves margins out gets the defaults, such as a left margin of 1. Setting all four
// to 0 frees the whole page, so expected rows start at row 0 and column 0.
std::vector<std::string> NoMargins(std::vector<std::string> more)
{
    std::vector<std::string> lines(std::begin(kNoMargins), std::end(kNoMargins));
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// --- Header and footer codes ----------------------------------------------------------

TEST_F(PrintFileTest, HeaderCodesExpand)
{
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Codes work in either case. "&p" is only turned into "&P", since the page number is filled in
    // later, when the line is drawn. An '&' that starts no known code stays: in "&&d" the first is
    // kept and "&d" becomes DATE.
    const Case cases[] = {
        {"&n", "A.TXT"},
        {"&N &F", "A.TXT C:\\DIR\\A.TXT"},
        {"&d|&T", "DATE|TIME"},
        {"Page &p of &P", "Page &P of &P"},
        {"&x", "&x"},
        {"&&d", "&DATE"},
        {"tail &", "tail &"},
    };
    for (const Case& c : cases) {
        char out[PRINT_HEADER_MAX + 1];
        PrintHeaderExpand(session, c.text, out, sizeof out, "DATE", "TIME", "C:\\DIR\\A.TXT");
        EXPECT_EQ(std::string(out), c.expanded) << c.text;
    }
    char out[PRINT_HEADER_MAX + 1];
    // Without a backslash in the path there is no folder to take off, so "&n" gives the whole
    // text.
    PrintHeaderExpand(session, "&n", out, sizeof out, "", "", "NOPATH.TXT");
    EXPECT_STREQ(out, "NOPATH.TXT");
}

TEST_F(PrintFileTest, HeaderLineAlignments)
{
    struct Case {
        const char* align;
        const char* text;
        const char* row; // the printed row, 20 columns from column 0
    };
    // With 20 columns, a centred "abcd" starts at (20 - 4) / 2 = 8 and a right-aligned one at 16.
    // SPREAD puts its parts at the left, the centre and the right, so "cc" starts at 9 and "R" at
    // 19; a fourth part is dropped. Alignment words must match exactly, so "center" prints
    // nothing. Text wider than the line starts at column 0 and is not cut.
    const Case cases[] = {
        {"LEFT", "ab", "ab"},
        {"CENTER", "abcd", "        abcd"},
        {"RIGHT", "abcd", "                abcd"},
        {"SPREAD", "L|cc|R", "L        cc        R"},
        {"SPREAD", "L||R|dropped", "L                  R"},
        {"center", "abcd", ""},
        {"XYZ", "abcd", ""},
        {"RIGHT", "a text longer than twenty", "a text longer than twenty"},
        {"LEFT", "page &P", "page 7"},
    };
    for (const Case& c : cases) {
        // A record and device of its own for each case, so that page 0 always belongs to the case
        // at hand.
        RecordedPrint one;
        RecordingPrintDevice device(&one, 5, 40, 1);
        device.StartPage();
        PrintHeaderLine(session, &device, c.align, c.text, 0, 0, 20, RecordingPrintDevice::kCharWidth, 7, false);
        device.EndPage();
        ASSERT_EQ(one.pages.size(), 1u);
        // An alignment that prints nothing leaves a page without rows, which is taken as "" here.
        const std::string row = one.pages[0].empty() ? "" : one.pages[0][0];
        EXPECT_EQ(row, c.row) << c.align << " " << c.text;
    }
}

TEST_F(PrintFileTest, DefaultHeaderAndFooterTexts)
{
    Style({"TopMarg=1", "BotMarg=1", "LeftMarg=1", "RightMarg=1", "HdrShow=TRUE", "FtrShow=TRUE"});
    fe.printerColumns = 60;
    Open({"one", "two"});
    PrintAll();
    ASSERT_EQ(record.pages.size(), 1u);
    // 60 columns less both margins: 58 printable columns from column 1; the
    // spread header has the file at the left and date and time at the right.
    const std::vector<std::string> expected = {
        "",
        " C:\\SCENARIO\\TEST.TXT" + std::string(19, ' ') + "?\?/?\?/???? ??:??:??",
        "",
        " one",
        " two",
    };
    const auto& page = record.pages[0];
    // Rows are recorded only down to the last one drawn: the footer is at index 18, and the bottom
    // margin below it adds no row.
    ASSERT_EQ(page.size(), 19u) << Page(0);
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 5), expected);
    // The body ends at row 20 - 2 - 1 = 17; the footer follows FtrSpace 1,
    // centred in the 58 columns.
    EXPECT_EQ(page[18], std::string(27, ' ') + "Page 1");
    EXPECT_TRUE(fe.HasMessage("Unknown date form."));
}

TEST_F(PrintFileTest, HeaderWithoutExactTrueIsNotShownAndRulerRows)
{
    // Switches are on only for "TRUE" in capitals, so the header stays off and the body starts on
    // the first row. An empty FtrText leaves the ruler as the only footer row.
    Style(NoMargins({"HdrShow=true", "HdrText=HEAD", "FtrShow=TRUE", "FtrText=", "RulerInFtr=TRUE",
                     "FtrSpace=0", "FtrAlign=LEFT"}));
    Open({"body"});
    PrintAll();
    ASSERT_EQ(record.pages.size(), 1u);
    const auto& page = record.pages[0];
    EXPECT_EQ(page[0], "body");
    // The footer is the ruler alone, on the last row.
    ASSERT_EQ(page.size(), 20u);
    // The ruler is cut at the 40 printable columns, so the 4 of "40" is in the last column and its
    // 0 is gone.
    EXPECT_EQ(page[19], "----+----10---+----20---+----30---+----4");
    EXPECT_EQ(record.Count("page"), 1);
    EXPECT_FALSE(fe.HasMessage("Unknown date form.")); // no text needs the clock
}

TEST_F(PrintFileTest, PageNumbersRunOnAndTitleShowsThem)
{
    Style(NoMargins({"FtrShow=TRUE", "FtrAlign=LEFT", "FtrSpace=0"}));
    Open(Numbered(45, "L"));
    PrintAll();
    // 19 body rows a page: 45 lines take 3 pages.
    ASSERT_EQ(record.pages.size(), 3u);
    EXPECT_EQ(record.pages[0][19], "Page 1");
    EXPECT_EQ(record.pages[2][19], "Page 3");
    // The first two pages take 38 lines, so 7 remain and L45 is at index 6. The footer still
    // stands on the last row of that short page.
    EXPECT_EQ(record.pages[2][6], "L45");
    // The closing empty title takes the progress text away once printing is over.
    const std::vector<std::string> titles = {"Printing page 1", "Printing page 2", "Printing page 3", ""};
    EXPECT_EQ(fe.titles, titles);
}

// --- Line numbers -----------------------------------------------------------------------

TEST_F(PrintFileTest, LineNumberFormatWidths)
{
    struct Case {
        int digits;
        int number;
        const char* text;
    };
    // Numbers are padded with zeros to the given count of digits: 42 in 6 digits gives "000042".
    const Case cases[] = {{3, 1, "001"}, {3, 999, "999"}, {4, 1000, "1000"}, {4, 7, "0007"},
                          {5, 12345, "12345"}, {6, 42, "000042"}};
    for (const Case& c : cases) {
        char out[16];
        PrintLineNumberFormat(out, sizeof out, c.digits, c.number);
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(PrintFileTest, LineNumberDigitsFollowTheCountOfPrintedLines)
{
    struct Case {
        int lines;
        const char* first;
        const char* last;
    };
    // The width is settled once from the total, not line by line: with 1000 lines even the first
    // one is numbered with four digits.
    const Case cases[] = {{999, "001 L1", "999 L999"}, {1000, "0001 L1", "1000 L1000"}};
    for (const Case& c : cases) {
        CloseAll();
        record = RecordedPrint{};
        // High enough for all 1000 lines to share one page, so front and back are the first and
        // last line.
        fe.printerRows = 1100;
        Style(NoMargins({"LineNumbers=TRUE"}));
        Open(Numbered(c.lines, "L"));
        PrintAll();
        ASSERT_EQ(record.pages.size(), 1u) << c.lines;
        EXPECT_EQ(record.pages[0].front(), c.first);
        EXPECT_EQ(record.pages[0].back(), c.last);
    }
}

// --- Long lines and form feeds ---------------------------------------------------------

TEST_F(PrintFileTest, LongLinesAreCutOrFolded)
{
    const std::string longLine = std::string(40, 'a') + std::string(10, 'b');
    struct Case {
        std::vector<std::string> style;
        std::vector<std::string> rows;
    };
    // The line has 50 characters. Without Fold it is cut at 40; with it the other 10 go to a
    // second row. FoldAtColumn=25 gives rows of 25 and 25. Line numbers take 4 columns, so 36
    // characters fit, and the remaining 14 are indented by 4 blanks without a number of their own.
    const Case cases[] = {
        {NoMargins({}), {std::string(40, 'a'), "next"}},
        {NoMargins({"Fold=TRUE"}), {std::string(40, 'a'), std::string(10, 'b'), "next"}},
        {NoMargins({"Fold=TRUE", "FoldAtColumn=25"}),
         {std::string(25, 'a'), std::string(15, 'a') + std::string(10, 'b'), "next"}},
        {NoMargins({"Fold=TRUE", "LineNumbers=TRUE"}),
         {"001 " + std::string(36, 'a'), "    " + std::string(4, 'a') + std::string(10, 'b'), "002 next"}},
    };
    for (const Case& c : cases) {
        CloseAll();
        record = RecordedPrint{};
        Style(c.style);
        Open({longLine, "next"});
        PrintAll();
        ASSERT_EQ(record.pages.size(), 1u);
        EXPECT_EQ(record.pages[0], c.rows) << c.style.back();
    }
}

// A fold column beyond the 40 available is reported but does not stop the print: folding goes on
// at the page width, giving 40 and 10.
TEST_F(PrintFileTest, FoldAtColumnWiderThanThePageIsIgnored)
{
    Style(NoMargins({"Fold=TRUE", "FoldAtColumn=60"}));
    Open({std::string(50, 'x')});
    PrintAll();
    EXPECT_TRUE(fe.HasMessage("Print Style field 'FoldAtColumn' exceeds available print columns, ignored."));
    ASSERT_EQ(record.pages.size(), 1u);
    EXPECT_EQ(record.pages[0], (std::vector<std::string>{std::string(40, 'x'), std::string(10, 'x')}));
}

TEST_F(PrintFileTest, FormFeedsEndPages)
{
    Style(NoMargins({"FormFeed=TRUE"}));
    // A line holding only "\f" ends the page and takes up no row, while the text after the "\f" in
    // "\fABC" becomes the first row of the next page.
    Open({"one", "\f", "two", "\fABC", "three"});
    PrintAll();
    ASSERT_EQ(record.pages.size(), 3u);
    EXPECT_EQ(Page(0), "one");
    EXPECT_EQ(Page(1), "two");
    EXPECT_EQ(Page(2), "ABC|three");
}

TEST_F(PrintFileTest, FormFeedIsTextWithoutTheSwitch)
{
    Style(NoMargins({}));
    Open({"one", "\fABC"});
    PrintAll();
    ASSERT_EQ(record.pages.size(), 1u);
    EXPECT_EQ(Page(0), "one|\fABC");
}

// --- Runs, colours, copies, modes ----------------------------------------------------

TEST_F(PrintFileTest, UnderscoresAreDrawnAsLines)
{
    Style(NoMargins({}));
    Open({"a_b", "plain"});
    PrintAll();
    // The underscore in column 1 splits the row into three runs: the text before it, two strokes
    // one column wide, and the text from column 2. Comparing the whole log also fixes their order.
    const std::vector<std::string> expected = {"doc", "page", "text 0,0:a", "line 18,1+1", "line 19,1+1",
                                               "text 0,2:b", "text 1,0:plain", "endpage", "enddoc"};
    EXPECT_EQ(record.log, expected);
}

TEST_F(PrintFileTest, ColourRunsFollowTheAttributes)
{
    Style(NoMargins({"Color=TRUE"}));
    Open({"abcd", "none"});
    LineRecord* line = Data(1);
    // The attributes have to be allocated before LineGetAttrs can hand out an array to fill.
    LineAttrAlloc(task, line);
    uint8_t* attrs = LineGetAttrs(line);
    ASSERT_NE(attrs, nullptr);
    // One byte holds two palette indexes, the first in the high half: 0x03 gives colours 0 and 3,
    // and 0xE0 gives 14 and 0. Neighbours with equal bytes are printed as one run, hence "ab" and
    // "cd".
    attrs[0] = attrs[1] = 0x03;
    attrs[2] = attrs[3] = 0xE0;
    // Makes sure the second line has no attributes, so it must fall back to 000000 on FFFFFF and
    // not carry on with the colours of the line above.
    LineAttrFree(task, Data(2));
    PrintAll();
    char first[40], second[40];
    snprintf(first, sizeof first, "colour %06X/%06X", SessPaletteColour(session, 0), SessPaletteColour(session, 3));
    snprintf(second, sizeof second, "colour %06X/%06X", SessPaletteColour(session, 14),
             SessPaletteColour(session, 0));
    const std::vector<std::string> expected = {"doc",          "page", first, "text 0,0:ab", second, "text 0,2:cd",
                                               "colour 000000/FFFFFF", "text 1,0:none", "endpage", "enddoc"};
    EXPECT_EQ(record.log, expected);
}

// Both copies belong to one document, but each begins on a new page with page number and line
// number back at 1. The second copy therefore starts at page index 2 even though the page before
// it is only half full.
TEST_F(PrintFileTest, CopiesStartAfreshOnNewPages)
{
    Style(NoMargins({"FtrShow=TRUE", "FtrAlign=LEFT", "FtrSpace=0", "LineNumbers=TRUE"}));
    fe.printerCopies = 2;
    Open(Numbered(28, "L")); // one and a half pages of 19 body rows
    PrintAll();
    ASSERT_EQ(record.pages.size(), 4u);
    EXPECT_EQ(record.Count("doc"), 1);
    EXPECT_EQ(record.pages[0][0], "001 L1");
    // The footer starts behind the four columns kept for line numbers, just as the body text does.
    EXPECT_EQ(record.pages[1][19], "    Page 2");
    EXPECT_EQ(record.pages[2][0], "001 L1");
    EXPECT_EQ(record.pages[2][19], "    Page 1");
    // 28 lines less the 19 of the first page leave 9, so the last one is at index 8.
    EXPECT_EQ(record.pages[3][8], "028 L28");
    EXPECT_EQ(record.pages[3][19], "    Page 2");
}

TEST_F(PrintFileTest, EmptyRangeSendsOneEmptyPage)
{
    Style(NoMargins({"HdrShow=TRUE", "FtrShow=TRUE"}));
    fe.printerCopies = 2;
    Open({"shown", "NOTE|a note"});
    // No line here is excluded, so the selection is empty. One blank page is sent all the same,
    // without header or footer and without the second copy.
    PrintAll(PRINT_EXCLUDED);
    EXPECT_EQ(record.log, (std::vector<std::string>{"doc", "page", "endpage", "enddoc"}));
    ASSERT_EQ(record.pages.size(), 1u);
    EXPECT_TRUE(record.pages[0].empty());
}

TEST_F(PrintFileTest, ModesTakeExcludedOrShownDataLinesOnly)
{
    Style(NoMargins({}));
    // "x|" marks an excluded line. The NOTE and COLS lines are not data and are left out in all
    // three modes, PRINT_ALL included.
    Open({"shown", "x|hidden", "NOTE|a note", "COLS|"});
    PrintAll(PRINT_EXCLUDED);
    PrintAll(PRINT_NOT_EXCLUDED);
    PrintAll(PRINT_ALL);
    // The three prints add to the same record, so page indexes follow the order of the calls.
    ASSERT_EQ(record.pages.size(), 3u);
    EXPECT_EQ(Page(0), "hidden");
    EXPECT_EQ(Page(1), "shown");
    EXPECT_EQ(Page(2), "shown|hidden");
}

// --- Refusals --------------------------------------------------------------------------

TEST_F(PrintFileTest, RefusedPagesEndTheDocument)
{
    struct Case {
        std::vector<std::string> style;
        const char* message;
    };
    // The margins of the first case use up all 20 rows. In the second, 30 + 10 fill the 40
    // columns; in the third, the left margin of 36 and 4 columns of line numbers do.
    const Case cases[] = {
        {{"TopMarg=10", "BotMarg=10"}, "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print."},
        {{"LeftMarg=30", "RightMarg=10", "Fold=TRUE"},
         "Margins and line numbers leave no printable column, can not print."},
        {{"LeftMarg=36", "LineNumbers=TRUE", "Fold=TRUE"},
         "Margins and line numbers leave no printable column, can not print."},
    };
    for (const Case& c : cases) {
        CloseAll();
        record = RecordedPrint{};
        fe.Clear();
        Style(c.style);
        Open({"some text"});
        PrintAll();
        EXPECT_EQ(fe.LastMessage(), c.message);
        // The sizes are refused only after a page has been started, so both page and document must
        // still be closed, with nothing drawn in between.
        EXPECT_EQ(record.log, (std::vector<std::string>{"doc", "page", "endpage", "enddoc"}));
    }
}

TEST_F(PrintFileTest, MissingStyleOrPrinterPrintsNothing)
{
    Open({"text"});
    VarSetValue(session, "ZPRNSTYLE", "NOPE");
    PrintAll();
    // A style that cannot be loaded ends the print before the device is touched, so the log stays
    // empty.
    EXPECT_EQ(fe.LastMessage(), "Unable to load print style 'NOPE'");
    EXPECT_TRUE(record.log.empty());

    Style(NoMargins({}));
    VarSetValue(session, "ZPRNSTYLE", "T");
    fe.Clear();
    fe.printerReady = false;
    PrintAll();
    // With no printer at hand the set-up dialog is requested once, and printing goes on only if a
    // printer is there afterwards.
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "DIALOG PRNSETUP");
    EXPECT_EQ(fe.commands[0].post, 0);
    EXPECT_TRUE(record.log.empty());
    // The set-up box was cancelled or the system has no printer: the user
    // is told that nothing went out.
    EXPECT_EQ(fe.LastMessage(), "No printer was chosen: nothing was printed.");
    EXPECT_EQ(fe.messages.size(), 1u);

    fe.Clear();
    // Stands for a user who picks a printer in the dialog: the same call then carries on and
    // prints, with no message.
    fe.printerAfterSetup = true;
    PrintAll();
    EXPECT_EQ(Page(0), "text");
    EXPECT_TRUE(fe.messages.empty());
}

// PRINT answers whether the lines went to the printer: a print that found
// no printer is a refused command, so a batch run ends as a failure.
TEST_F(PrintFileTest, PrintWithoutAPrinterFailsTheCommand)
{
    Style(NoMargins({}));
    Open({"text"});
    // Marks the session as a batch run, so that the refused print can be seen in SessBatchFailed.
    SessSetBatchRun(session, 1);
    fe.printerReady = false;
    EXPECT_EQ(PrintFile(session, TaskFirstLine(task), TaskLastLine(task), task->fileName, PRINT_ALL), -1);
    EXPECT_EQ(fe.LastMessage(), "No printer was chosen: nothing was printed.");
    EXPECT_EQ(SessBatchFailed(session), 1);
    fe.Clear();
    // Reset by hand, so that the 0 checked after the second print says something about that print
    // and not about the first.
    SessSetBatchFailed(session, 0);
    fe.printerReady = true;
    EXPECT_EQ(PrintFile(session, TaskFirstLine(task), TaskLastLine(task), task->fileName, PRINT_ALL), 0);
    EXPECT_EQ(SessBatchFailed(session), 0);
    EXPECT_EQ(Page(0), "text");
}

TEST_F(PrintFileTest, RefusingPrinterStopsWithAMessage)
{
    Style(NoMargins({}));
    Open({"text"});
    record.refuseStartDoc = true;
    PrintAll();
    EXPECT_EQ(fe.LastMessage(), "Error on StartDoc, can not print.");
    record.refuseStartDoc = false;
    record.refuseStartPage = true;
    PrintAll();
    EXPECT_EQ(fe.LastMessage(), "Error on StartPage, can not print.");
    // The first refusal logs nothing, since no document was opened. The second comes after "doc",
    // so "enddoc" must follow to close it.
    EXPECT_EQ(record.log, (std::vector<std::string>{"doc", "enddoc"}));
}

// --- Styles -------------------------------------------------------------------------------

TEST_F(PrintFileTest, StyleValuesAreTakenByKeyword)
{
    PrintStyle style;
    // Paired with the values by position, so both arrays need the 7 entries passed below. Unknown
    // keywords are skipped.
    const char* keywords[] = {"Fold", "Unknown", "TopMarg", "HdrShow", "HdrText", "Color", "BotMarg"};
    const char* values[] = {"TRUE", "9", "7", "true", "", "FALSE", ""};
    PrintStyleTake(&style, 7, keywords, values);
    EXPECT_TRUE(style.fold);
    EXPECT_EQ(style.topMarg, 7);
    EXPECT_FALSE(style.hdrShow);
    // A keyword given with an empty value is not the same as a missing one: the text becomes empty
    // and the number 0, while ftrText and leftMarg, which are not given, keep their defaults.
    EXPECT_STREQ(style.hdrText.text, "");
    EXPECT_EQ(style.botMarg, 0);
    EXPECT_EQ(style.leftMarg, 1); // missing: the default
    EXPECT_STREQ(style.ftrText.text, "Page &p");
    EXPECT_STREQ(style.hdrAlign.text, "SPREAD");
    EXPECT_STREQ(style.ftrAlign.text, "CENTER");
}

TEST_F(PrintFileTest, ShippedStylesLoad)
{
    // Replaces the scratch folder set in SetUp, so the styles delivered with the program are read.
    VarSetValue(session, "ZPATH.PRINTSTYLES", ShippedProfilesFolder().c_str());
    struct Case {
        const char* name;
        bool header;
        bool numbers;
    };
    const Case cases[] = {{"DEFAULT", true, false}, {"PLAIN", false, false}};
    for (const Case& c : cases) {
        PrintStyle style;
        ASSERT_TRUE(PrintStyleLoad(session, c.name, &style)) << fe.LastMessage();
        EXPECT_EQ(style.hdrShow, c.header) << c.name;
        EXPECT_EQ(style.lineNumbers, c.numbers) << c.name;
    }
}

} // namespace
