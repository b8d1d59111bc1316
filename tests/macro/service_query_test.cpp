/*
 * Checks the answers of the QUERY selector. Query builds a one-line macro, runs it through RunBody
 * and returns the macro's r, while tests that need two answers from one run write the body
 * themselves and use t as well. State is prepared first, by opening a file and placing the cursor,
 * by setting fields of the task directly, or by setting session variables. ServiceDateText and
 * ServiceSelectionActive are also called directly, without a macro.
 */
#include <gtest/gtest.h>

#include "core/edit_file.h"
#include "macro/service_query.h"
#include "service_fixture.h"

namespace {

// An empty p3 means that Query leaves the third argument out of the call altogether; it does not
// pass an empty string.
struct QueryCase {
    const char* keyword;
    const char* p3;
    const char* value;
};

TEST_F(ServiceTest, TheQueryTableOnAFixtureFile)
{
    ScenarioFile file;
    file.fileName = "C:\\FIXTURE\\QUERY.TXT";
    Open({"abc   ", ".LAB|second line", "x|hidden", "fourth"}, file);
    Run({CursorAt(2, 9)}); // data line 1, data column 3
    // Keywords are taken in any case. Line numbers outside the four lines, such as 0, 9 and 99,
    // are not errors: they answer FALSE or an empty string.
    const QueryCase cases[] = {
        {"BOUNDS_LEFT", "", "1"},
        {"bounds_right", "", "255"},
        {"CAPS", "", "FALSE"},
        {"CHARSET", "", "ASCII-ISO8859"},
        {"CHARSET_FILE", "", "ASCII-ISO8859"},
        {"CHARSET_DISPLAY", "", "ASCII-ISO8859"},
        {"COL_NUMBER", "", "3"},
        {"cols", "", "1,74"},
        {"CURSOR_ROW", "", "2"},
        {"FILEMODIFIED", "", "FALSE"},
        {"FILESPEC", "", "C:\\FIXTURE\\QUERY.TXT"},
        {"FIND_STRING_COUNT", "", "0"},
        {"FIND_LINE_COUNT", "", "0"},
        {"LINE_DATA", "", "abc"},
        {"LINE_LENGTH", "", "6"},
        {"LINE_NUMBER", "", "1"},
        {"LINE_COUNT", "", "4"},
        {"LINE_LABEL", "2", ".LAB"},
        {"LINE_LABEL", "1", ""},
        {"LINE_LABEL", "9", ""},
        {"XSTATUS", "3", "TRUE"},
        {"XSTATUS", "2", "FALSE"},
        {"XSTATUS", "0", "FALSE"},
        {"XSTATUS", "99", "FALSE"},
        {"SELECT_MODE", "", "NONE"},
        {"SELECT_START_COL", "", "0"},
        {"SELECT_END_COL", "", "0"},
        {"SELECT_START_LINE", "", "0"},
        {"SELECT_END_LINE", "", "0"},
        {"TASK_COUNT", "", "1"},
        {"LAST_LINE_NUMBER", "", "0"},
        {"LAST_COL_NUMBER", "", "0"},
    };
    for (const QueryCase& c : cases) {
        EXPECT_EQ(Query(c.keyword, c.p3), c.value) << c.keyword << " " << c.p3;
        EXPECT_EQ(status, 0) << c.keyword << ": " << error;
    }
    // Checked once after the loop, so it covers every row of the table, including those with line
    // numbers out of range.
    EXPECT_EQ(fe.messages.size(), 0u) << Messages();
}

// No file is opened, so each query must fall back to a neutral answer without touching a task:
// zeros, FALSE, NONE or empty text, with the character set still named.
TEST_F(ServiceTest, QueriesWithoutACurrentTask)
{
    const QueryCase cases[] = {
        {"BOUNDS_LEFT", "", "0"}, {"CAPS", "", "FALSE"}, {"CHARSET", "", "ASCII-ISO8859"}, {"COLS", "", "0,0"},
        {"COL_NUMBER", "", "0"}, {"FILESPEC", "", ""}, {"LINE_COUNT", "", "0"}, {"LINE_DATA", "", ""},
        {"SELECT_MODE", "", "NONE"}, {"TASK_COUNT", "", "0"}, {"XSTATUS", "1", "FALSE"},
        {"FILEMODIFIED", "", "FALSE"},
    };
    for (const QueryCase& c : cases)
        EXPECT_EQ(Query(c.keyword, c.p3), c.value) << c.keyword;
}

TEST_F(ServiceTest, QueryMessages)
{
    Open({"abc"});
    EXPECT_EQ(Query("NOSUCH"), "");
    EXPECT_EQ(fe.LastMessage(), "RYXService: query 'NOSUCH' not supported.");
    // The line number is missing here, so the macro gets FALSE as its answer as well as the
    // message.
    EXPECT_EQ(Query("XSTATUS"), "FALSE");
    EXPECT_EQ(fe.LastMessage(), "RYXservice: query for XSTATUS requires line number.");
    EXPECT_EQ(fe.messages.back().popup, 1);
    EXPECT_EQ(fe.messages.back().beep, 2);
    EXPECT_EQ(Query("LINE_LABEL"), "");
    EXPECT_EQ(fe.LastMessage(), "RYXservice: query for LINE_LABEL requires line number.");
    EXPECT_EQ(status, 0) << "service messages never end the macro";
}

TEST_F(ServiceTest, LineDataLongerThanAResultIsCutWithAMessage)
{
    ScenarioFile file;
    // Raised so that the record length leaves room for the 1503 characters of the line.
    file.maxRecLen = 2000;
    Open({std::string(1500, 'z') + "   "}, file);
    Run({CursorAt(2, 8)});
    // The 1500 letters are cut to 1023 and the cut is reported. LINE_LENGTH still answers 1503,
    // because it counts the line itself and not the cut text.
    EXPECT_EQ(Query("LINE_DATA"), std::string(1023, 'z'));
    EXPECT_EQ(fe.LastMessage(), "RYXservice: max length allowed for QUERY result is 1023 characters");
    EXPECT_EQ(Query("LINE_LENGTH"), "1503");
}

TEST_F(ServiceTest, LastLineNumberIsReadOnce)
{
    Open({"abc", "def"});
    task->rememberedLine = 2;
    task->rememberedColumn = 5;
    RunBody("r = ryxservice(\"QUERY\", \"LAST_LINE_NUMBER\");\nt = ryxservice(\"QUERY\", \"LAST_LINE_NUMBER\");");
    EXPECT_EQ(r, "2");
    EXPECT_EQ(t, "0");
    // The column is still 5 after the line was read, so the two values are reset separately.
    RunBody("r = ryxservice(\"QUERY\", \"LAST_COL_NUMBER\");\nt = ryxservice(\"QUERY\", \"LAST_COL_NUMBER\");");
    EXPECT_EQ(r, "5");
    EXPECT_EQ(t, "0");
}

TEST_F(ServiceTest, TheCursorInThePrefixOrTheCommandFieldAndTheTopLine)
{
    Open({"first", "second"});
    // Column 4 lies in the prefix, left of the data. There is no data column then, but the line is
    // still the current one and its text can be read.
    Run({CursorAt(3, 4)});
    EXPECT_EQ(Query("COL_NUMBER"), "0");
    EXPECT_EQ(Query("LINE_DATA"), "second");
    Run({CursorAt(0, 1)});
    EXPECT_EQ(Query("CURSOR_ROW"), "0");
    EXPECT_EQ(Query("LINE_NUMBER"), "0") << "the top line shown is the Top of File line";
}

TEST_F(ServiceTest, LineCountReadsAPartlyLoadedFileToItsEnd)
{
    // EDIT with virtual loading reads the first records only.
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    std::string text;
    // The 5000 records come to 88890 bytes, enough that the first read leaves some of them on
    // disk.
    for (int i = 0; i < 5000; i++)
        text += "line number " + std::to_string(i) + "\r\n";
    std::string path = dir.Write("BIG.TXT", text);
    ASSERT_NE(OpenFile(path), nullptr);
    ASSERT_NE(task->reader, nullptr);
    EXPECT_EQ(task->reader->endOfFile, 0) << "the fixture must be only partly loaded";
    // The full count can only come out if the query makes the reader fetch the remaining records
    // first.
    EXPECT_EQ(Query("LINE_COUNT"), "5000");
}

TEST_F(ServiceTest, FindThenItsCounts)
{
    Open({"abc abc", "x", "abc"});
    RunBody("ryxservice(\"CMD\", \"FIND abc all\");\nr = ryxservice(\"QUERY\", \"FIND_STRING_COUNT\");\n"
            "t = ryxservice(\"QUERY\", \"FIND_LINE_COUNT\");");
    EXPECT_EQ(status, 0) << error;
    EXPECT_EQ(r, "3");
    EXPECT_EQ(t, "2");
}

TEST_F(ServiceTest, SelectionQueries)
{
    Open({"abcdef", "ghijkl", "mnopqr"});
    // The selection is written straight into the task, with no mouse or key input. Mode 1 is a
    // block, 2 a stream and 3 whole lines.
    task->selFirst = Data(1);
    task->selEnd = Data(2);
    task->selMode = 1;
    task->selStartCol = 2;
    task->selEndCol = 4;
    EXPECT_EQ(Query("SELECT_MODE"), "BLOCK");
    EXPECT_EQ(Query("SELECT_START_COL"), "2");
    EXPECT_EQ(Query("SELECT_END_COL"), "4");
    EXPECT_EQ(Query("SELECT_START_LINE"), "1");
    EXPECT_EQ(Query("SELECT_END_LINE"), "2");
    task->selMode = 2;
    task->selFirst = At(0);
    EXPECT_EQ(Query("SELECT_MODE"), "STREAM");
    EXPECT_EQ(Query("SELECT_START_COL"), "1") << "a stream from the Top of File line starts at column 1";
    task->selMode = 3;
    EXPECT_EQ(Query("SELECT_MODE"), "WHOLELINE");
    // Both ends now lie on the Top of File line, so the mode answers NONE although selMode is
    // still 3.
    task->selEnd = At(0);
    EXPECT_FALSE(ServiceSelectionActive(task)) << "a selection of no data line";
    EXPECT_EQ(Query("SELECT_MODE"), "NONE");
    task->selFirst = nullptr;
}

TEST_F(ServiceTest, DateTextsInEveryForm)
{
    // The arguments are the form, then year, month, day, hour, minute and second. Form 0 is month
    // first with a 12-hour clock and no seconds, so 14:03 becomes 2:03PM; a one-digit month, or
    // day in form 1, is padded with a blank.
    EXPECT_EQ(ServiceDateText(0, 2002, 5, 9, 14, 3, 7), " 5/09/2002 2:03PM");
    EXPECT_EQ(ServiceDateText(1, 2002, 5, 9, 14, 3, 7), " 9.05.2002 14.03.07");
    EXPECT_EQ(ServiceDateText(2, 2002, 5, 9, 14, 3, 7), "2002-05-09 14.03.07");
    EXPECT_EQ(ServiceDateText(3, 2002, 5, 9, 14, 3, 7), "2002-05-09 14:03:07");
    // Midnight keeps the hour 0 and is not written as 12, while noon stays 12 and turns to PM.
    EXPECT_EQ(ServiceDateText(0, 2002, 12, 25, 0, 5, 0), "12/25/2002 0:05AM");
    EXPECT_EQ(ServiceDateText(0, 2002, 12, 25, 12, 0, 0), "12/25/2002 12:00PM");
    // A date of all zeros gives one fixed text, with colons even though form 2 otherwise puts dots
    // in the time.
    EXPECT_EQ(ServiceDateText(2, 0, 0, 0, 0, 0, 0), "00/00/0000 00:00:00");
    std::string iso = Query("date_iso");
    // The date is not known beforehand, so only the length of 19 characters is compared.
    EXPECT_EQ(iso.size(), std::string("2002-05-09 14.03.07").size()) << iso;
}

TEST_F(ServiceTest, FontQueriesReadTheProgramsFontVariable)
{
    VarSetValue(session, "ZFONT.EDIT", "Courier New,12");
    VarSetValue(session, "ZFONT.DISPLAY", "Lucida Console,9");
    EXPECT_EQ(Query("FONT_FACE"), "Courier New");
    EXPECT_EQ(Query("FONT_SIZE"), "12");
    // From here on the same queries read ZFONT.DISPLAY instead of ZFONT.EDIT. The value is split
    // at the comma into face and size.
    Use3270();
    EXPECT_EQ(Query("FONT_FACE"), "Lucida Console");
    EXPECT_EQ(Query("FONT_SIZE"), "9");
    VarSetValue(session, "ZFONT.DISPLAY", "Plain");
    // Without a comma there is no size part, and the answer is empty.
    EXPECT_EQ(Query("FONT_SIZE"), "");
}

} // namespace
