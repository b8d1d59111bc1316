// COMPARE of two text files: golden reports of every mode, the Quick
// answers, the matcher, the failures that stop a comparison (and leave no
// report to be taken for its result), and the helpers of the dialogs.
#include "filelist/file_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Settings live in session variables, while the paths and the columns are arguments of
// FileCompare. SetUp gives the starting values, a test changes the ones it is about, and Compare
// writes the two inputs and returns the report as text. The session is new for each test, but
// within a test a setting stays until it is set again.
class FileCompareTest : public ::testing::Test {
protected:
    FakeFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;
    std::string reportDir;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        reportDir = dir.MakeDir("reports");
        // The report goes into the first folder of this list. Keeping it apart from the inputs
        // lets a test check by a single file name that no report was written.
        Set("ZPATH.FILEPROFILES", reportDir + ";" + dir.path());
        Set("ZCOMP.MAXRECLEN", "80");
        Set("ZCOMP.TERMINATORS", "FALSE");
        Set("ZCOMP.MODE", "Full");
    }
    void TearDown() override { MemFree(session); }

    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }

    // Compares two files of these contents; the report's text, or "" when
    // none was written.
    std::string Compare(const std::string& oldText, const std::string& newText, int c1, int c2, int* result = nullptr)
    {
        oldPath = dir.Write("old.txt", oldText);
        newPath = dir.Write("new.txt", newText);
        std::string report;
        // The report's path stays empty when no report was made, so a Quick run or an early error
        // gives "" here, and the caller tells the two apart by result.
        const int r = FileCompare(session, oldPath.c_str(), newPath.c_str(), c1, c2, &report);
        if (result != nullptr)
            *result = r;
        return report.empty() ? "" : ReadFileBytes(report);
    }
    // The report's fixed head for these settings.
    std::string Head(const char* mode, const char* options, int c1, int c2) const
    {
        return "\n------------\nFile Compare\n------------\n\nReport:   " + std::string(mode) + "\nOptions:  " + options +
               "\nColumns:  " + std::to_string(c1) + " through " + std::to_string(c2) + "\n\nNew file: " + newPath +
               "\nOld file: " + oldPath + "\n\n";
    }

    std::string oldPath, newPath;
};

// Follows the body in each report, also when all lines matched.
constexpr const char* kEnd = "\n-------------\nEnd of Report\n-------------\n\n";
constexpr const char* kAllOff = "IgnoreWhitespace(OFF), IgnoreEmptyLines(OFF), IgnoreCase(OFF)";

TEST_F(FileCompareTest, AFullReportOfTwoEqualFilesIsExactlyThis)
{
    int result = -1;
    const std::string report = Compare("one\r\ntwo\r\n", "one\r\ntwo\r\n", 1, 8, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(report, Head("Full", kAllOff, 1, 8) + "\n\nSummary: all lines matched\n" + kEnd);
    // The inputs above end their lines with CR LF, so this shows that their line ends are not
    // carried over.
    EXPECT_EQ(report.find('\r'), std::string::npos) << "the report's lines end with LF";
    EXPECT_TRUE(PlatFileExists((reportDir + "\\compare.txt").c_str())) << "written into the first folder";
}

// One row holds all settings, both inputs and the expected body; the head and the end are the same
// for each row and are added by the test.
struct ReportCase {
    const char* title;
    const char* mode;
    const char* ignoreWhitespace;
    const char* ignoreEmptyLines;
    const char* ignoreCase;
    int c1, c2;
    std::string oldText, newText;
    const char* options;
    std::string body; // after the head
};

// A Full body has a block of deleted lines (D) and one of inserted lines (I), each closed by a
// blank line even when it is empty; that is why an insertion alone starts with a line feed and
// "all lines matched" follows two. Each line shows the record number in its own file and the
// compared columns, padded to full width: with columns 1 to 6, "c" gives I 000003 'c     '.
// Summary mode leaves out both blocks. The counts use "line" for 1 and "lines" for other numbers,
// 0 included.
const std::vector<ReportCase> kReports = {
    {"an extra last line", "Full", "FALSE", "FALSE", "FALSE", 1, 6, "a\nb\n", "a\nb\nc\n", kAllOff,
     "\nI 000003 'c     '\n\nSummary:  0 lines deleted,  1 line inserted,  2 lines matched\n"},
    {"a changed middle line", "Full", "FALSE", "FALSE", "FALSE", 1, 4, "one\ntwo\nsix\n", "one\nTWO\nsix\n", kAllOff,
     "D 000002 'two '\n\nI 000002 'TWO '\n\nSummary:  1 line deleted,  1 line inserted,  2 lines matched\n"},
    {"the same in Summary shows only the counts", "Summary", "TRUE", "TRUE", "FALSE", 1, 4, "one\ntwo\nsix\n",
     "one\nTWO\nsix\n", "IgnoreWhitespace(ON), IgnoreEmptyLines(ON), IgnoreCase(OFF)",
     "Summary:  1 line deleted,  1 line inserted,  2 lines matched\n"},
    {"columns 1 to 4 do not count from column 5 on", "Full", "FALSE", "FALSE", "FALSE", 5, 9, "0001abc\n0002def\n",
     "9991abc\n9992def\n", kAllOff, "\n\nSummary: all lines matched\n"},
    {"columns past the end column do not count", "Full", "FALSE", "FALSE", "FALSE", 1, 3, "abcX\n", "abcY\n", kAllOff,
     "\n\nSummary: all lines matched\n"},
    {"trailing blanks match without any option", "Full", "FALSE", "FALSE", "FALSE", 1, 8, "abc   \n", "abc\n",
     kAllOff, "\n\nSummary: all lines matched\n"},
    {"leading blanks differ without IgnoreWhitespace", "Full", "FALSE", "FALSE", "FALSE", 1, 5, "  abc\n", "abc\n",
     kAllOff, "D 000001 '  abc'\n\nI 000001 'abc  '\n\nSummary:  1 line deleted,  1 line inserted,  0 lines matched\n"},
    {"leading blanks and tabs match with IgnoreWhitespace", "Full", "TRUE", "FALSE", "FALSE", 1, 6, " \tabc\n",
     "abc\n", "IgnoreWhitespace(ON), IgnoreEmptyLines(OFF), IgnoreCase(OFF)", "\n\nSummary: all lines matched\n"},
    {"case matches with IgnoreCase", "Full", "FALSE", "FALSE", "TRUE", 1, 5, "Hello\n", "hELLO\n",
     "IgnoreWhitespace(OFF), IgnoreEmptyLines(OFF), IgnoreCase(ON)", "\n\nSummary: all lines matched\n"},
    {"an empty line counts without IgnoreEmptyLines", "Full", "FALSE", "FALSE", "FALSE", 1, 3, "a\n\nb\n", "a\nb\n",
     kAllOff, "D 000002 '   '\n\n\nSummary:  1 line deleted,  0 lines inserted,  2 lines matched\n"},
    {"empty and blank lines are neither reported nor counted with IgnoreEmptyLines", "Full", "FALSE", "TRUE",
     "FALSE", 1, 3, "a\n\nb\n   \n", "\na\nb\n",
     "IgnoreWhitespace(OFF), IgnoreEmptyLines(ON), IgnoreCase(OFF)", "\n\nSummary: all lines matched\n"},
    {"a last line without its line end is compared like the others", "Full", "FALSE", "FALSE", "FALSE", 1, 4,
     "a\r\nb", "a\r\nc", kAllOff,
     "D 000002 'b   '\n\nI 000002 'c   '\n\nSummary:  1 line deleted,  1 line inserted,  1 line matched\n"},
    {"a block moved to the front is matched where it is", "Full", "FALSE", "FALSE", "FALSE", 1, 1, "x\ny\nz\n",
     "z\nx\ny\n", kAllOff, "\n\nSummary: all lines matched\n"},
};

TEST_F(FileCompareTest, GoldenReports)
{
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.title);
        // All four settings are set in each round, since the values of the row before are still in
        // the session.
        Set("ZCOMP.MODE", c.mode);
        Set("ZCOMP.IGNORE.WHITESPACE", c.ignoreWhitespace);
        Set("ZCOMP.IGNORE.EMPTYLINES", c.ignoreEmptyLines);
        Set("ZCOMP.IGNORE.CASE", c.ignoreCase);
        fe.Clear();
        const std::string report = Compare(c.oldText, c.newText, c.c1, c.c2);
        // Compare has to run in a statement of its own: Head reads the paths that it sets, and the
        // order in which arguments are evaluated is not fixed.
        EXPECT_EQ(report, Head(c.mode, c.options, c.c1, c.c2) + c.body + kEnd);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    }
}

TEST_F(FileCompareTest, AFullReportShowsAtMost256CharactersOfARecord)
{
    // The limit of 80 from SetUp is below the end column 300 and would stop the comparison before
    // any report.
    Set("ZCOMP.MAXRECLEN", "400");
    const std::string longLine(300, 'q');
    const std::string report = Compare("a\n", "a\n" + longLine + "\n", 1, 300);
    // The closing quote right after 256 characters proves that the line is cut there, since all
    // 300 were within the compared columns.
    EXPECT_NE(report.find("I 000002 '" + std::string(256, 'q') + "'\n"), std::string::npos);
}

TEST_F(FileCompareTest, WithoutTerminatorsALongLineIsReadAsSeveralRecords)
{
    // With records of 4 characters, "abcdefgh" becomes "abcd" and "efgh". The first matches the
    // old line and the second is reported as number 2, so the numbers count records and not lines
    // of the file.
    Set("ZCOMP.MAXRECLEN", "4");
    const std::string report = Compare("abcd\n", "abcdefgh\n", 1, 4);
    EXPECT_NE(report.find("I 000002 'efgh'\n"), std::string::npos) << report;
    EXPECT_NE(report.find("1 line matched"), std::string::npos);
}

struct QuickCase {
    const char* title;
    std::string oldText, newText;
    const char* answer;
};

// The answer comes only as a message that pops up and beeps. The result is 0 for files that differ
// as well: it tells that the comparison ran, not that the files match.
TEST_F(FileCompareTest, QuickAnswersInAMessageAndWritesNoReport)
{
    Set("ZCOMP.MODE", "Quick");
    // Quick ignores nothing, whatever the settings say.
    Set("ZCOMP.IGNORE.CASE", "TRUE");
    const QuickCase cases[] = {
        {"equal", "a\nb\n", "a\nb\n", "Quick file compare result: files match."},
        {"one line more at the end", "a\nb\n", "a\nb\nc\n", "Quick file compare result: mismatch on last old file line + 1."},
        {"a changed line", "a\nb\nc\n", "a\nB\nc\n", "Quick file compare result: mismatch on old file line 2."},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.title);
        fe.Clear();
        int result = -1;
        EXPECT_EQ(Compare(c.oldText, c.newText, 1, 10, &result), "");
        EXPECT_EQ(result, 0);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, c.answer);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
    // Checked once after the loop, because a report written by any of the cases would still be
    // there.
    EXPECT_FALSE(PlatFileExists((reportDir + "\\compare.txt").c_str()));
}

TEST_F(FileCompareTest, ErrorsStopTheComparisonBeforeAnyReport)
{
    struct Case {
        const char* title;
        const char* maxReclen;
        const char* terminators;
        std::string newText;
        int c2;
        std::string message; // "%new" stands for the new file's path
    };
    // The first row fails on the settings alone, 11 being past 10. The second needs the file to be
    // read: with terminators required, the 6 characters of "123456" do not fit into 5, and the
    // message names the file and the record.
    const Case cases[] = {
        {"an end column past the max record length", "10", "FALSE", "a\n", 11,
         "Max record length must be equal or greater than end column."},
        {"a line of the new file longer than the max record length", "5", "TRUE", "ok\n123456\n", 5,
         "%new, record 2, newline character not found within expected maximum record length."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Set("ZCOMP.MAXRECLEN", c.maxReclen);
        Set("ZCOMP.TERMINATORS", c.terminators);
        fe.Clear();
        int result = 0;
        EXPECT_EQ(Compare("a\n", c.newText, 1, c.c2, &result), "");
        EXPECT_EQ(result, -1);
        // The path of the new file is known only once Compare has written it, so the table holds a
        // placeholder that is replaced here.
        std::string message = c.message;
        if (message.rfind("%new", 0) == 0)
            message = newPath + message.substr(4);
        EXPECT_EQ(fe.LastMessage(), message);
    }
    EXPECT_FALSE(PlatFileExists((reportDir + "\\compare.txt").c_str()));
}

TEST_F(FileCompareTest, WithTerminatorsALineOfExactlyTheMaxRecordLengthPasses)
{
    Set("ZCOMP.MAXRECLEN", "5");
    Set("ZCOMP.TERMINATORS", "TRUE");
    int result = -1;
    EXPECT_NE(Compare("12345\r\n", "12345\r\n", 1, 5, &result).find("all lines matched"), std::string::npos);
    EXPECT_EQ(result, 0);
}

TEST_F(FileCompareTest, AMissingInputFileIsReported)
{
    const std::string missing = dir.Join("none.txt");
    const std::string present = dir.Write("present.txt", "a\n");
    // FileCompare is called directly, because the Compare helper would create both files first.
    EXPECT_EQ(FileCompare(session, missing.c_str(), present.c_str(), 1, 5), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open '" + missing + "' for read.");
}

TEST_F(FileCompareTest, AReportThatCannotBeWrittenFailsAndNoOlderReportIsTheResult)
{
    // An older report in a later folder of the path would be found by a
    // search; the comparison must not hand it out as its result.
    dir.Write("compare.txt", "an older report\n");
    Set("ZPATH.FILEPROFILES", dir.Join("missing-folder") + ";" + dir.path());
    std::string report = "unset";
    const std::string a = dir.Write("a.txt", "x\n"), b = dir.Write("b.txt", "y\n");
    // The first folder of the path does not exist, so the report cannot be opened. There is no
    // fallback to the second folder, although it exists and holds a file of that name.
    EXPECT_EQ(FileCompare(session, a.c_str(), b.c_str(), 1, 5, &report), -1);
    // The caller's string is filled in only when a report was written, so its value from before
    // the call must survive.
    EXPECT_EQ(report, "unset");
    EXPECT_EQ(fe.LastMessage(), "Unable to open compare report file COMPARE.TXT");
    EXPECT_EQ(ReadFileBytes(dir.Join("compare.txt")), "an older report\n");
}

TEST_F(FileCompareTest, IgnoreOptionsRefuseComparedPartsLongerThan1023)
{
    // High enough for the end column 1024 to pass the check of the record length, so that the
    // limit of the ignore options is the one that is met.
    Set("ZCOMP.MAXRECLEN", "2000");
    Set("ZCOMP.IGNORE.CASE", "TRUE");
    const std::string report = Compare("a\n", "a\n", 1, 1024);
    EXPECT_TRUE(fe.HasMessage("Not allowed to compare > 1023 chars when IGNORE WHITESPACE or IGNORE CASE set."));
    // This error is met only after the report has been started, so a report does exist and says in
    // its text that the comparison was given up.
    EXPECT_NE(report.find("Compare aborted due to error\n"), std::string::npos);
    fe.Clear();
    // Columns 1 to 1023 are exactly the longest part allowed, so the limit itself still passes.
    EXPECT_NE(Compare("a\n", "a\n", 1, 1023).find("all lines matched"), std::string::npos);
    EXPECT_TRUE(fe.messages.empty());
}

// One call of CompareMatchBlock removes one run of equal lines from both lists and returns 0, or
// returns 1 when no unmatched old line can start a run any more. The report's deleted and inserted
// lines are what is left over in the two lists.
TEST_F(FileCompareTest, TheMatcherTakesTheLongestRunOfTheFirstOldLineThatMatches)
{
    CompareState state;
    // Each record is a single letter, so comparing column 1 alone is enough.
    state.c1 = 1;
    state.c2 = 1;
    CompareList oldList, newList;
    int n = 0;
    for (char c : std::string("abcd"))
        oldList.Append({std::string(1, c), ++n});
    n = 0;
    // "b" alone, then "bcd": the longer run wins over the earlier one.
    for (char c : std::string("bxbcd"))
        newList.Append({std::string(1, c), ++n});
    ASSERT_EQ(CompareMatchBlock(session, state, oldList, newList), 0);
    EXPECT_EQ(state.matched, 3);
    EXPECT_EQ(oldList.left, 1);
    // The index first leads to the first record still unmatched. Matched records stay in the
    // vector, so an index into records must go through the list and not be counted from left.
    EXPECT_EQ(oldList.records[static_cast<size_t>(oldList.first)].text, "a");
    EXPECT_TRUE(oldList.records[0].tried) << "a has no match and can no longer start one";
    EXPECT_EQ(newList.left, 2);
    // "b" and "x" are still there, but the only old line left was already tried, so the second
    // call finds no work and changes nothing.
    EXPECT_EQ(CompareMatchBlock(session, state, oldList, newList), 1);
}

TEST_F(FileCompareTest, LinesEqualTakesTheColumnsAndTheFlags)
{
    struct Case {
        int c1, c2;
        bool whitespace, upper;
        const char *a, *b;
        int equal;
    };
    // Columns count from 1 and include the end: 2 to 3 compares "bc" with "bc" and ignores the
    // rest. For 4 to 6, "ab" and "cd" both end before the part begins, so two empty parts are
    // equal, while "def" against an empty part is not.
    const Case cases[] = {
        {1, 5, false, false, "abcde", "abcde", 1}, {1, 5, false, false, "abcde", "abcdX", 0},
        {2, 3, false, false, "Xbcde", "Ybcdf", 1}, {1, 5, true, false, " ab  ", "ab   ", 1},
        {1, 5, false, true, "aBc  ", "AbC  ", 1},  {4, 6, false, false, "ab", "cd", 1},
        {4, 6, false, false, "abcdef", "ab", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        CompareState state;
        state.c1 = c.c1;
        state.c2 = c.c2;
        state.ignoreWhitespace = c.whitespace;
        state.ignoreCase = c.upper;
        CompareRecord a{c.a, 1}, b{c.b, 1};
        EXPECT_EQ(CompareLinesEqual(session, state, a, b), c.equal);
    }
}

TEST_F(FileCompareTest, StripBlanksTabsCutsBothEnds)
{
    struct Case {
        std::string in, out;
    };
    // Only the ends are cut, so the blank inside "a b" stays. A text of tabs alone and an empty
    // one both give length 0.
    const Case cases[] = {{"  a b\t ", "a b"}, {"\t\t", ""}, {"abc", "abc"}, {"", ""}, {" x", "x"}};
    for (const Case& c : cases) {
        std::string text = c.in;
        // The text is changed in place: what remains starts at the front of the buffer and the new
        // length is returned. Whatever lies behind that length must not be read, hence the substr
        // below.
        const int n = StripBlanksTabs(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(text.substr(0, static_cast<size_t>(n)), c.out) << "'" << c.in << "'";
    }
}

TEST_F(FileCompareTest, FileSpecSplitGivesTheOpenDialogsFolderAndMask)
{
    // The root is written into the session's own buffer, end mark included. It is the folder
    // expected when a name brings none of its own.
    SessInstallRoot(session)[0] = 'D';
    SessInstallRoot(session)[1] = ':';
    SessInstallRoot(session)[2] = '\\';
    SessInstallRoot(session)[3] = '\0';
    struct Case {
        const char* spec;
        const char* directory;
        const char* mask;
    };
    // The mask is built from the extension, or is *.* without one. A dot in a folder name is no
    // extension, as "C:\src.d\README" shows. The folder loses its closing backslash except at the
    // root of a drive, where "C:" alone would not mean the root.
    const Case cases[] = {
        {"", "D:\\", "*.*"},
        {"C:\\src\\prog.cbl", "C:\\src", "*.cbl"},
        {"C:\\prog.cbl", "C:\\", "*.cbl"},
        {"C:\\src.d\\README", "C:\\src.d", "*.*"},
        {"prog.c", "D:\\", "*.c"},
        {"\\\\server\\share\\a.txt", "\\\\server\\share", "*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string directory, mask;
        FileSpecSplit(session, directory, mask, c.spec);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(mask, c.mask);
    }
}

} // namespace
