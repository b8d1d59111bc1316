/*
 * Drives the loading, normalising, naming and saving of file profiles through real .fp files in
 * scratch folders, with the front end replaced by a fake that records messages. The profile path
 * is a session variable, so a test writes a file, points the variable at its folder and lets the
 * load or save find it there. Loaded records belong to the test and go back through the profile
 * free call. Messages pile up in the fake, so looping tests clear it before a case whose messages
 * they check. The last two tests read the shipped profiles instead of scratch files.
 */
#include "core/file_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/command_tables.h"
#include "core/memory.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Session variable holding the folders to search, separated by semicolons. Loading goes through
// them in order, while saving uses the first one.
const char* const kPathVar = "ZPATH.FILEPROFILES";
// Compared in full with the recorded message, so a change of wording or spacing in the program has
// to be made here too.
const char* const kPrnMessage =
    "File profile PRN automatically aliased to TXT to avoid collision with reserved system name. To set a "
    "different alias, click menu OPTIONS, item ALIAS PROFILES.";
const char* const kQuoteMessage = "Can not write mask line with embedded quote.";

// Builds the expected text from the two halves of the line as the reader splits them. For the line
// "=5" the keyword is empty, so the text ends in "=5".
std::string InvalidMessage(const std::string& keyword, const std::string& value)
{
    return "Invalid file profile keyword or value:   " + keyword + "=" + value;
}

// Turns the fixed tab array into a vector that can be compared. A zero ends the list, and the slot
// limit ends it when the array is full and has no zero.
std::vector<int32_t> TabList(const FileProfile* p)
{
    std::vector<int32_t> tabs;
    for (int i = 0; i < PROF_TAB_SLOTS && p->tabs[i] != 0; i++)
        tabs.push_back(p->tabs[i]);
    return tabs;
}

// Makes an evenly spaced column list. Columns(2, 2, 10) gives 2, 4, up to 20, which is the tab
// list of a profile without a Tabs line.
std::vector<int32_t> Columns(int32_t first, int32_t step, int count)
{
    std::vector<int32_t> columns;
    for (int i = 0; i < count; i++)
        columns.push_back(first + i * step);
    return columns;
}

// A scratch folder as the profile path; profiles are written into it and
// loaded by name.
class FileProfileTest : public SessionTest {
protected:
    // GoogleTest makes a new fixture for each test, so files written by one test are not found by
    // the next.
    ScratchDir dir;

    void SetUp() override
    {
        // The base class goes first because the lines below already use the session.
        SessionTest::SetUp();
        // The PRN message is given once per process, and tests share the process. Without this
        // reset its appearance would depend on which tests ran before.
        FileProfileResetOnceMessages();
        VarSetValue(session, kPathVar, dir.path().c_str());
    }

    // Writes T.fp with the text and loads profile T.
    FileProfile* LoadText(const std::string& text)
    {
        // Each call replaces the same T.fp, so the cases of a loop do not see each other's lines.
        // The caller must free the returned record.
        dir.Write("T.fp", text);
        return FileProfileLoad(session, "T");
    }

    // A zeroed tagged profile as a task would own one.
    FileProfile* NewProfile(const char* name)
    {
        // Fields that a test does not set are expected to be zero. The saved PLAIN profile below
        // depends on this for its FALSE flags and its "Tabs=0".
        auto* p = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
        // FileProfileFree leaves a record without this tag alone, so a profile made here would
        // leak without it. The literal has nine bytes with its end mark, so the tag field must not
        // be larger than that.
        memcpy(p->tag, "FILEPROF", sizeof p->tag);
        TextCopyBounded(p->name, sizeof p->name, name);
        return p;
    }

    // Runs the name choice with a caller's buffer of the largest name plus its end mark, and
    // copies the result into a string before the buffer goes out of scope.
    std::string NameFor(const char* fileName)
    {
        char out[PROF_NAME_MAX + 1];
        // Filled with x beforehand so that a name left without its end mark shows up as extra
        // characters instead of passing by chance on zeroed memory.
        memset(out, 'x', sizeof out);
        return FileProfileNameForFile(session, fileName, out);
    }
};

TEST_F(FileProfileTest, KeywordTableHasItsRowsAndEndsWithAnEmptyOne)
{
    int rows = 0;
    // The row with the empty name is the end mark, so the count leaves it out.
    while (FileProfileKeywordTable[rows].name[0] != '\0')
        rows++;
    EXPECT_EQ(rows, 35);
    EXPECT_EQ(FileProfileKeywordTable[rows].id, 0);
    // Charset is another name of CharsetFile; every other keyword has its
    // own id, rising down the table.
    EXPECT_EQ(KeywordLookup(FileProfileKeywordTable, "Charset"), KeywordLookup(FileProfileKeywordTable, "CharsetFile"));
    // Starts at the second row because each row is compared with the one before it.
    for (int i = 1; i < rows; i++) {
        SCOPED_TRACE(FileProfileKeywordTable[i].name);
        // CharsetFile must come directly after Charset, as this is the one place where the id may
        // repeat instead of rising by one.
        bool sameAsPrevious = strcmp(FileProfileKeywordTable[i].name, "CharsetFile") == 0;
        EXPECT_EQ(FileProfileKeywordTable[i].id, FileProfileKeywordTable[i - 1].id + (sameAsPrevious ? 0 : 1));
    }
    // Keywords are matched with their case: "Recfm" is a keyword and "recfm" is not found.
    EXPECT_EQ(KeywordLookup(FileProfileKeywordTable, "recfm"), -1);
}

// Covers how a line is cut into keyword and value. An equals sign, blanks or a TAB may separate
// them, and a comma or a blank may stand between two numbers. A comment taken for a keyword would
// stop the reading with a message and leave the bounds at 1 and 255, so both the fields and the
// empty message list are checked.
TEST_F(FileProfileTest, CommentsBlankLinesAndTheKeywordValueSplit)
{
    struct Case {
        const char* text;
        int32_t left, right;
    };
    // In the CR LF case the Recfm line matters as well: a carriage return left on "Fixed" would
    // make the value invalid and produce a message.
    const Case cases[] = {
        {"//Bounds=1,72\n   \n\nBounds=3,9\n", 3, 9},
        {"   // Bounds=1,72\n\t\nBounds=3,9\n", 3, 9},
        {"Bounds = 1,72\n", 1, 72},
        {"Bounds=1 72\n", 1, 72},
        {"  Bounds==  1 , 72  \n", 1, 72},
        {"Bounds\t1,72\n", 1, 72},
        {"Bounds=2,30\r\nRecfm=Fixed\r\n", 2, 30},
        {"Bounds=4,40", 4, 40}, // no line end after the last line
        {"\xEF\xBB\xBF" "Bounds=5,50\n", 5, 50}, // UTF-8 byte order mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages stay in the fake until cleared, so without this a message of one case would
        // fail the next.
        fe.Clear();
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->boundLeft, c.left);
        EXPECT_EQ(p->boundRight, c.right);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        FileProfileFree(session, p);
    }
}

// Each text is loaded by itself and one field is read back, with no message allowed. A repeated
// keyword takes its last value, which the rows with two values for one field show.
TEST_F(FileProfileTest, AcceptedValuesSetTheirFields)
{
    struct Case {
        const char* text;
        // A pointer to member lets one loop check different fields. It works here because the
        // fields tested are all int32_t.
        int32_t FileProfile::*field;
        int32_t expected;
    };
    // The numbering rows begin with a NumberType line because without one the normalisation sets
    // the numbers and the offset back to zero. The limits count as accepted: 8 and 64000 for
    // MaxRecLen, 10000 for NumberIncrement, 0 and 9 for TabsIn. BOOLautosave is followed by Recfm
    // to show that the keyword is taken and the reading goes on.
    const Case cases[] = {
        {"Recfm=Fixed\n", &FileProfile::recfm, RECFM_FIXED},
        {"CapsMode=ON\n", &FileProfile::capsMode, CAPS_ON},
        {"CapsMode=AUTO\n", &FileProfile::capsMode, CAPS_AUTO},
        {"Charset=EBCDIC\n", &FileProfile::charsetFile, CHARSET_EBCDIC},
        {"CharsetFile=ASCII-IBMPC\n", &FileProfile::charsetFile, CHARSET_IBMPC},
        {"CharsetFile=EBCDIC\nCharset=ASCII\n", &FileProfile::charsetFile, CHARSET_ISO8859},
        {"CharsetDisplay=ASCII-IBMPC\n", &FileProfile::charsetDisplay, CHARSET_IBMPC},
        {"EorType=CRLF\n", &FileProfile::eorType, EOR_CRLF},
        {"EorType=LF\n", &FileProfile::eorType, EOR_LF},
        {"EorType=ANY\n", &FileProfile::eorType, EOR_ANY},
        {"EorType=None\n", &FileProfile::eorType, EOR_NONE},
        {"NumberType=cobol\n", &FileProfile::numberType, NUMTYPE_COBOL},
        {"NumberType=Cob\n", &FileProfile::numberType, NUMTYPE_COBOL},
        {"NumberType=std\n", &FileProfile::numberType, NUMTYPE_STANDARD},
        {"NumberType=Standard\n", &FileProfile::numberType, NUMTYPE_STANDARD},
        {"NumberType=cob+std\n", &FileProfile::numberType, NUMTYPE_COBSTD},
        {"NumberType=other\n", &FileProfile::numberType, NUMTYPE_OTHER},
        {"NumberType=OTHER\nNumberType=none\n", &FileProfile::numberType, NUMTYPE_NONE},
        {"NumberType=OTHER\nNumberAuto=Full\n", &FileProfile::numberAuto, NUMAUTO_FULL},
        {"NumberType=OTHER\nNumberAuto=Incr\n", &FileProfile::numberAuto, NUMAUTO_INCR},
        {"NumberType=OTHER\nNumberStart=7\n", &FileProfile::numberStart, 7},
        {"NumberType=OTHER\nNumberIncrement=10000\n", &FileProfile::numberIncrement, 10000},
        {"NumberType=OTHER\nNumberColStart=3\n", &FileProfile::numberColStart, 3},
        {"NumberType=OTHER\nNumberColEnd=9\n", &FileProfile::numberColEnd, 9},
        {"MaxRecLen=8\n", &FileProfile::maxRecLen, 8},
        {"MaxRecLen=64000\n", &FileProfile::maxRecLen, 64000},
        {"NumberType=OTHER\nOffset=12\n", &FileProfile::offset, 12},
        {"PromptKeystrokeLimit=500\n", &FileProfile::promptKeystrokeLimit, 500},
        {"TabsIn=9\n", &FileProfile::tabsIn, 9},
        {"TabsIn=0\n", &FileProfile::tabsIn, 0},
        {"TabsOut=4\n", &FileProfile::tabsOut, 4},
        {"BOOLautosave=TRUE\nRecfm=Fixed\n", &FileProfile::recfm, RECFM_FIXED},
        {"BOOLautoincreasereclen=TRUE\n", &FileProfile::autoIncreaseRecLen, 1},
        {"BOOLautoincreasenotify=TRUE\n", &FileProfile::autoIncreaseNotify, 1},
        {"BOOLbackup=FALSE\n", &FileProfile::backup, 0},
        {"BOOLeofread=TRUE\n", &FileProfile::eofRead, 1},
        {"BOOLeofwrite=TRUE\n", &FileProfile::eofWrite, 1},
        {"BOOLlock=TRUE\n", &FileProfile::lock, 1},
        {"BOOLpadblanks=TRUE\n", &FileProfile::padBlanks, 1},
        {"BOOLstripblanks=TRUE\n", &FileProfile::stripBlanks, 1},
        {"BOOLtruncate=TRUE\n", &FileProfile::truncate, 1},
        {"BOOLtruncate=TRUE\nBOOLtruncate=FALSE\n", &FileProfile::truncate, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fe.Clear();
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        // The member pointer is applied to the loaded record to pick the field of this case.
        EXPECT_EQ(p->*c.field, c.expected);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        FileProfileFree(session, p);
    }
}

// Text too long for its field is cut without a message. The lengths kept are 7 for Color and
// Template, 15 for the two macros, 127 for the mask and 255 for the backup path.
TEST_F(FileProfileTest, TextValuesAreCutToTheirFields)
{
    // Long enough to pass both the macro field and the line limit of the reader, so the same text
    // tests the two cuts.
    const std::string longText(600, 'M');
    struct Case {
        std::string text;
        // A function is used instead of a pointer to member because text fields of different sizes
        // are different array types. Each lambda returns them as a plain character pointer.
        std::function<const char*(const FileProfile*)> field;
        std::string expected;
    };
    auto color = [](const FileProfile* p) { return p->color; };
    auto templ = [](const FileProfile* p) { return p->templ; };
    auto imacro = [](const FileProfile* p) { return p->imacro; };
    auto xmacro = [](const FileProfile* p) { return p->xmacro; };
    auto mask = [](const FileProfile* p) { return p->maskLine; };
    auto backup = [](const FileProfile* p) { return p->backupPath; };
    // Trailing blanks are dropped from unquoted text but kept inside a mask. A mask runs from its
    // opening quote to the next quote, so 'ab'cd gives ab, and without a closing quote it runs to
    // the end of the line.
    const std::vector<Case> cases = {
        {"Color=CLR\n", color, "CLR"},
        {"Color=CLR   \n", color, "CLR"},
        {"Color=ABCDEFGHIJ\n", color, "ABCDEFG"},
        {"Template=TPLNAMELONG\n", templ, "TPLNAME"},
        {"Imacro=startup\n", imacro, "startup"},
        {"Imacro=" + longText + "\n", imacro, std::string(15, 'M')},
        {"Xmacro=" + longText + "\n", xmacro, std::string(15, 'M')},
        {"BackupPath=C:\\backup dir\\\n", backup, "C:\\backup dir\\"},
        {"BackupPath=" + std::string(300, 'B') + "\n", backup, std::string(255, 'B')},
        {"MaskLine='  *  '\n", mask, "  *  "},
        {"MaskLine='ab'cd\n", mask, "ab"},
        {"MaskLine='open to the end  \n", mask, "open to the end  "},
        {"MaskLine=''\n", mask, ""},
        {"MaskLine='" + std::string(200, '*') + "'\n", mask, std::string(127, '*')},
        // A line over the limit is cut and its tail is not read as a line.
        {"Imacro=" + longText + "\nColor=AFTER\n", color, "AFTER"},
    };
    for (const auto& c : cases) {
        // Shortened because some of these texts are hundreds of characters long and would bury the
        // failure output.
        SCOPED_TRACE(c.text.substr(0, 40));
        fe.Clear();
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string(c.field(p)), c.expected);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        FileProfileFree(session, p);
    }
}

// A zero in the list ends it, so 4,8,0,12 keeps 4 and 8. The order of the MaxRecLen and Tabs lines
// is the same in all rows that have both.
TEST_F(FileProfileTest, TabListsKeepRisingColumnsWithinTheRecord)
{
    // Builds the columns 10 to 400 in steps of ten, which is more than a profile holds. The
    // expected list stops at 310, so the first 31 are kept and the rest are dropped without a
    // message.
    std::string many = "Tabs=";
    for (int i = 1; i <= 40; i++)
        many += std::to_string(i * 10) + (i < 40 ? "," : "");
    struct Case {
        std::string text;
        std::vector<int32_t> expected;
    };
    // The highest column allowed is one below the record length. With length 15 the 20 becomes 14.
    // With length 8 both 9 and 20 become 7, which is already in the list and is not stored again.
    const std::vector<Case> cases = {
        {"Tabs=4,8,0,12\n", {4, 8}},
        {"Tabs=0\n", {}},
        {"Tabs=3 7,  11\n", {3, 7, 11}},
        {"MaxRecLen=2000\nTabs=5,1000\n", {5, 1000}},
        {"MaxRecLen=1000\n" + many + "\n", Columns(10, 10, 31)},
        // Columns past the record come to its last column once.
        {"MaxRecLen=15\nTabs=10,20\n", {10, 14}},
        {"MaxRecLen=8\nTabs=5,7,9,20\n", {5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        fe.Clear();
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(TabList(p), c.expected);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        FileProfileFree(session, p);
    }
}

// One bad line ends the reading, but the load still returns a usable record. The bad line is
// placed between two good ones, so that the first shows what is kept and the second shows what is
// no longer read.
TEST_F(FileProfileTest, InvalidLineStopsTheReadingWithItsMessage)
{
    struct Case {
        std::string line;
        std::string keyword;
        std::string value;
    };
    // The value in the message is the text of the line, not a number made from it. Words are
    // matched with their case here, unlike those of NumberType, which are accepted in lower case
    // too. A list is taken whole or not at all: "Tabs=8,4" does not leave the 8 behind, and
    // "Bounds=5" does not set the left bound.
    const std::vector<Case> cases = {
        {"recfm=Fixed", "recfm", "Fixed"},
        {"Unknown=1", "Unknown", "1"},
        {"=5", "", "5"},
        {"Recfm=fixed", "Recfm", "fixed"},
        {"CapsMode=on", "CapsMode", "on"},
        {"CharsetDisplay=EBCDIC", "CharsetDisplay", "EBCDIC"},
        {"EorType=none", "EorType", "none"},
        {"NumberAuto=FULL", "NumberAuto", "FULL"},
        {"NumberType=COBOLX", "NumberType", "COBOLX"},
        {"BOOLbackup=true", "BOOLbackup", "true"},
        {"Bounds=10,5", "Bounds", "10,5"},
        {"Bounds=0,5", "Bounds", "0,5"},
        {"Bounds=1,64001", "Bounds", "1,64001"},
        {"Bounds=5", "Bounds", "5"},
        {"Bounds=1,,5", "Bounds", "1,,5"},
        {"Bounds=1,5x", "Bounds", "1,5x"},
        {"MaxRecLen=7", "MaxRecLen", "7"},
        {"MaxRecLen=64001", "MaxRecLen", "64001"},
        {"MaxRecLen=80x", "MaxRecLen", "80x"},
        {"MaxRecLen=", "MaxRecLen", ""},
        {"MaxRecLen=99999999999", "MaxRecLen", "99999999999"},
        {"Offset=64000", "Offset", "64000"},
        {"Offset=-1", "Offset", "-1"},
        {"TabsIn=10", "TabsIn", "10"},
        {"TabsOut=10", "TabsOut", "10"},
        {"Tabs=8,4", "Tabs", "8,4"},
        {"Tabs=4,4", "Tabs", "4,4"},
        {"Tabs=1001", "Tabs", "1001"},
        {"Tabs=4,x", "Tabs", "4,x"},
        {"Tabs=,4", "Tabs", ",4"},
        {"Tabs=", "Tabs", ""},
        {"NumberIncrement=10001", "NumberIncrement", "10001"},
        {"NumberStart=0", "NumberStart", "0"},
        {"NumberColStart=0", "NumberColStart", "0"},
        {"NumberColEnd=64001", "NumberColEnd", "64001"},
        {"PromptKeystrokeLimit=x", "PromptKeystrokeLimit", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fe.Clear();
        // What came before the invalid line stays; nothing after it is read.
        FileProfile* p = LoadText("CapsMode=ON\n" + c.line + "\nEorType=LF\n");
        ASSERT_NE(p, nullptr);
        // Exactly one, since the reading stops at the first bad line. The test ends here on
        // failure because the lines below use the first message.
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, InvalidMessage(c.keyword, c.value));
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 3);
        EXPECT_EQ(p->capsMode, CAPS_ON);
        // EorType=LF stands after the bad line, so the field must still have its built-in value.
        EXPECT_EQ(p->eorType, EOR_AUTO);
        // The invalid value itself left its field at the built-in value.
        EXPECT_EQ(p->maxRecLen, 255);
        // The bounds, the record length and the tabs are checked in each case, whichever keyword
        // was bad, to show that a rejected value is not stored in part.
        EXPECT_EQ(p->boundLeft, 1);
        EXPECT_EQ(p->boundRight, 255);
        EXPECT_EQ(TabList(p), Columns(2, 2, 10));
        FileProfileFree(session, p);
    }
}

// A missing file, a file without keywords and a file that fails on its first line lead to the same
// record. The load does not return null in these cases, so a caller gets a profile to work with.
TEST_F(FileProfileTest, MissingKeywordsGetTheBuiltInValues)
{
    struct Case {
        const char* what;
        const char* text; // null: no profile file at all
    };
    const Case cases[] = {
        {"no profile file", nullptr},
        {"empty file", ""},
        {"only comments", "// nothing here\n"},
        {"invalid first line", "Bogus=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe.Clear();
        // The scratch folder has neither NOFILE.fp nor DEFAULT.fp, so the search ends at the
        // built-in values.
        FileProfile* p = c.text != nullptr ? LoadText(c.text) : FileProfileLoad(session, "NOFILE");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->recfm, RECFM_VARIABLE);
        EXPECT_EQ(p->charsetFile, CHARSET_ISO8859);
        EXPECT_EQ(p->charsetDisplay, CHARSET_ISO8859);
        EXPECT_EQ(p->eorType, EOR_AUTO);
        // Kept apart from eorType: a freshly loaded profile has not yet seen the line ends of a
        // file.
        EXPECT_EQ(p->eorInUse, EOR_NOT_SENSED);
        EXPECT_EQ(p->maxRecLen, 255);
        EXPECT_EQ(p->offset, 0);
        EXPECT_EQ(p->boundLeft, 1);
        EXPECT_EQ(p->boundRight, 255);
        EXPECT_EQ(p->tabsIn, 2);
        EXPECT_EQ(p->tabsOut, 0);
        EXPECT_EQ(TabList(p), Columns(2, 2, 10));
        EXPECT_EQ(p->backup, 1);
        EXPECT_EQ(p->numberType, NUMTYPE_NONE);
        EXPECT_EQ(p->capsMode, CAPS_OFF);
        EXPECT_EQ(p->autoIncreaseRecLen, 0);
        EXPECT_EQ(p->lock, 0);
        EXPECT_STREQ(p->color, "");
        EXPECT_EQ(p->colorProfile, nullptr);
        FileProfileFree(session, p);
    }
}

// Checks the values after the load has made them fit together. The numbering values depend on
// NumberType, while offset, bounds and tab widths are held within the record length.
TEST_F(FileProfileTest, NormalisationOfNumbersBoundsAndColumns)
{
    struct Case {
        const char* text;
        // The values that must fit the record, in the order in which they are checked below.
        int32_t maxRecLen, offset, left, right, tabsIn, tabsOut;
        // The numbering values. They are zero when NumberType is absent, even if the text sets
        // them.
        int32_t numberStart, numberIncrement, colStart, colEnd, numberAuto;
    };
    // An increment of zero or none becomes 100 for the named number types, and a missing start
    // takes the increment: an increment of 10 gives a start of 10. COBOL columns are 1 to 6 even
    // when NumberColStart=20 was read. The left bound is at least offset plus one, so offset 6
    // gives 7. Offset 100 in a record of 80 becomes 79, leaving only column 80 for both bounds.
    // Bounds 90,100 lie outside that record and become 1,80.
    const Case cases[] = {
        // Sequence-number defaults by NumberType.
        {"NumberType=STANDARD\n", 255, 0, 1, 255, 2, 0, 100, 100, 73, 80, 0},
        {"NumberType=COBOL\nNumberAuto=Full\n", 255, 0, 1, 255, 2, 0, 100, 100, 1, 6, 1},
        {"NumberType=COB+STD\nNumberIncrement=10\nNumberColStart=20\n", 255, 0, 1, 255, 2, 0, 10, 10, 1, 6, 0},
        {"NumberType=STD\nNumberStart=5\nNumberIncrement=0\n", 255, 0, 1, 255, 2, 0, 5, 100, 73, 80, 0},
        {"NumberType=OTHER\nNumberColStart=3\nNumberColEnd=9\n", 255, 0, 1, 255, 2, 0, 0, 0, 3, 9, 0},
        {"NumberAuto=Full\nNumberStart=7\nNumberIncrement=5\nNumberColStart=1\nNumberColEnd=8\nOffset=4\n", 255, 0, 1,
         255, 2, 0, 0, 0, 0, 0, 0},
        // Bounds within the record and right of the first shown column.
        {"MaxRecLen=80\nBounds=1,100\n", 80, 0, 1, 80, 2, 0, 0, 0, 0, 0, 0},
        {"MaxRecLen=80\nBounds=90,100\n", 80, 0, 1, 80, 2, 0, 0, 0, 0, 0, 0},
        {"NumberType=COBOL\nOffset=6\nMaxRecLen=80\nBounds=1,80\n", 80, 6, 7, 80, 2, 0, 100, 100, 1, 6, 0},
        {"NumberType=OTHER\nOffset=100\nMaxRecLen=80\nBounds=1,80\n", 80, 79, 80, 80, 2, 0, 0, 0, 0, 0, 0},
        {"NumberType=OTHER\nOffset=20\nBounds=1,10\n", 255, 20, 21, 255, 2, 0, 0, 0, 0, 0, 0},
        {"MaxRecLen=8\nTabsIn=9\nTabsOut=9\n", 8, 0, 1, 8, 7, 7, 0, 0, 0, 0, 0},
        // Without a Bounds line the bounds span the record.
        {"MaxRecLen=1000\n", 1000, 0, 1, 1000, 2, 0, 0, 0, 0, 0, 0},
        {"Bounds=3,40\nMaxRecLen=1000\n", 1000, 0, 3, 40, 2, 0, 0, 0, 0, 0, 0},
        // After an invalid line the numbers are left as read, but the
        // columns still fit the record.
        {"NumberType=STANDARD\nMaxRecLen=80\nBounds=1,200\nTabsIn=9\nBogus=1\n", 80, 0, 1, 80, 9, 0, 0, 0, 0, 0, 0},
        {"NumberType=OTHER\nOffset=100\nMaxRecLen=80\nBogus=1\n", 80, 79, 80, 80, 2, 0, 0, 0, 0, 0, 0},
    };
    // Messages are not checked here, because the two cases with a Bogus line are meant to produce
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->maxRecLen, c.maxRecLen);
        EXPECT_EQ(p->offset, c.offset);
        EXPECT_EQ(p->boundLeft, c.left);
        EXPECT_EQ(p->boundRight, c.right);
        EXPECT_EQ(p->tabsIn, c.tabsIn);
        EXPECT_EQ(p->tabsOut, c.tabsOut);
        EXPECT_EQ(p->numberStart, c.numberStart);
        EXPECT_EQ(p->numberIncrement, c.numberIncrement);
        EXPECT_EQ(p->numberColStart, c.colStart);
        EXPECT_EQ(p->numberColEnd, c.colEnd);
        EXPECT_EQ(p->numberAuto, c.numberAuto);
        FileProfileFree(session, p);
    }
}

// The variable takes the place of a MaxRecLen line that has been read and accepted. It adds
// nothing to a profile without such a line, and a value it cannot use is passed over without a
// message.
TEST_F(FileProfileTest, ZMaxRecLenReplacesTheLineOnlyWhenUsable)
{
    struct Case {
        const char* zmaxreclen;
        const char* text;
        int32_t expected;
        bool invalid;
    };
    // Blanks around the number are allowed, and 8 and 64000 are the limits. In the last row the
    // line has the invalid 7, so the result is the built-in 255 and not the 200 of the variable.
    const Case cases[] = {
        {"200", "MaxRecLen=80\n", 200, false},
        {" 200 ", "MaxRecLen=80\n", 200, false},
        {"64000", "MaxRecLen=80\n", 64000, false},
        {"8", "MaxRecLen=80\n", 8, false},
        {"200", "Recfm=Fixed\n", 255, false}, // no MaxRecLen line
        {"", "MaxRecLen=80\n", 80, false},
        {"7", "MaxRecLen=80\n", 80, false},
        {"0", "MaxRecLen=80\n", 80, false},
        {"64001", "MaxRecLen=80\n", 80, false},
        {"-5", "MaxRecLen=80\n", 80, false},
        {"abc", "MaxRecLen=80\n", 80, false},
        {"200x", "MaxRecLen=80\n", 80, false},
        {"99999999999999", "MaxRecLen=80\n", 80, false},
        // The line itself is still checked.
        {"200", "MaxRecLen=7\n", 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ZMAXRECLEN '") + c.zmaxreclen + "' " + c.text);
        fe.Clear();
        // Set in each case, also to the empty text, because the session keeps the value of the
        // case before.
        VarSetValue(session, "ZMAXRECLEN", c.zmaxreclen);
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->maxRecLen, c.expected);
        // The bounds must be worked out from the length finally in use, whichever source it came
        // from.
        EXPECT_LE(p->boundRight, p->maxRecLen);
        // The only text with a 7 in its MaxRecLen line is the last one. A 7 in the variable must
        // not lead to this message.
        EXPECT_EQ(fe.HasMessage(InvalidMessage("MaxRecLen", "7")), c.invalid);
        FileProfileFree(session, p);
    }
}

// The search order is the type's own file in the path, then DEFAULT.fp, then the built-in values.
// The sources are not merged: the first one found gives the whole profile.
TEST_F(FileProfileTest, LoadFindsTheTypeThenDefaultThenBuiltIns)
{
    ScratchDir second;
    // Both files are first written to the second folder, so finding them shows that the search
    // goes on past a folder without a match.
    VarSetValue(session, kPathVar, (dir.path() + ";" + second.path()).c_str());
    second.Write("COB.fp", "Recfm=Fixed\n");
    second.Write("DEFAULT.fp", "CapsMode=ON\n");

    FileProfile* typed = FileProfileLoad(session, "cob");
    ASSERT_NE(typed, nullptr);
    // The name is stored in capitals although it was asked for in small letters.
    EXPECT_STREQ(typed->name, "COB");
    EXPECT_STREQ(typed->tag, "FILEPROF");
    EXPECT_EQ(typed->recfm, RECFM_FIXED);
    // DEFAULT.fp would have set this to on. It stays off because the type has a file of its own.
    EXPECT_EQ(typed->capsMode, CAPS_OFF);

    FileProfile* fallback = FileProfileLoad(session, "xyz");
    ASSERT_NE(fallback, nullptr);
    // The record keeps the name that was asked for, not DEFAULT, so a later save would write
    // XYZ.fp.
    EXPECT_STREQ(fallback->name, "XYZ");
    EXPECT_EQ(fallback->capsMode, CAPS_ON);
    EXPECT_EQ(fallback->recfm, RECFM_VARIABLE);

    // A file of the first folder hides the later one.
    dir.Write("COB.fp", "EorType=LF\n");
    // The earlier COB record is still held at this point. The new values show that the load reads
    // the file again instead of handing out what it read before.
    FileProfile* shadowed = FileProfileLoad(session, "COB");
    ASSERT_NE(shadowed, nullptr);
    EXPECT_EQ(shadowed->eorType, EOR_LF);
    EXPECT_EQ(shadowed->recfm, RECFM_VARIABLE);

    // With an empty path there is no folder to search, so neither COB.fp nor DEFAULT.fp can be
    // found, although both still exist.
    VarSetValue(session, kPathVar, "");
    FileProfile* builtIn = FileProfileLoad(session, "COB");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->capsMode, CAPS_OFF);
    EXPECT_EQ(builtIn->maxRecLen, 255);

    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    for (FileProfile* p : {typed, fallback, shadowed, builtIn})
        FileProfileFree(session, p);
}

// Loading has a side effect on the session: it sets the input translation switch from CharsetFile.
// The last case shows that this also happens when a later line stopped the reading.
TEST_F(FileProfileTest, LoadTellsTheSessionWhetherInputIsIbmPc)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"CharsetFile=ASCII-IBMPC\n", 1},
        {"CharsetFile=EBCDIC\n", 0},
        {"Recfm=Fixed\n", 0},
        {"CharsetFile=ASCII-IBMPC\nBogus=1\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from the opposite value, so a load that leaves the switch alone fails both the
        // cases expecting 1 and those expecting 0.
        SessSetXlateInput(session, 1 - c.expected);
        FileProfile* p = LoadText(c.text);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(SessXlateInput(session), c.expected);
        FileProfileFree(session, p);
    }
}

// The type comes from ZPROFILE when that is set, otherwise from the text after the last dot of the
// file name. It is put in capitals, passed through the aliases and kept if a profile file exists
// for it. Otherwise digits give NUMBER, other text gives TXT, and no type gives NOTYPE.
TEST_F(FileProfileTest, NameChoiceForFiles)
{
    // TXT, NUMBER and NOTYPE are left out on purpose of this list: the fallback names are returned
    // without needing a file. COM is included because only COM with a digit is a device name.
    for (const char* name : {"COB", "123", "COM", "LONGERTYPENAME"})
        dir.Write(std::string(name) + ".fp", "Recfm=Variable\n");
    // The first word is the type to replace and the second its profile. The four aliases lead to a
    // profile that exists, one that does not, a device name and a numeric name.
    AliasAdd(session, SessPrfAliasList(session), "CBL COB");
    AliasAdd(session, SessPrfAliasList(session), "ZZZ NOPE");
    AliasAdd(session, SessPrfAliasList(session), "DEV CON");
    AliasAdd(session, SessPrfAliasList(session), "Q 123");

    struct Case {
        const char* zprofile;
        const char* fileName;
        const char* expected;
    };
    // A dot in a folder name does not count, so C:\dir.d\readme has no type, and neither has a
    // name ending in a dot. ZPROFILE also applies to a file without a type. Type q becomes 123,
    // which exists here, while 001 has no file and gives NUMBER. Type dev becomes CON through its
    // alias and must still end at TXT.
    const Case cases[] = {
        {"", "C:\\src\\prog.cob", "COB"},
        {"", "C:\\src\\prog.Cob", "COB"},
        {"", "C:\\src\\archive.tar.cob", "COB"},
        {"", "C:\\src/prog.LongerTypeName", "LONGERTYPENAME"},
        {"", "C:\\src\\prog.xyz", "TXT"},
        {"", "C:\\data\\data.001", "NUMBER"},
        {"", "C:\\data\\data.123", "123"},
        {"", "C:\\data\\readme", "NOTYPE"},
        {"", "C:\\dir.d\\readme", "NOTYPE"},
        {"", "C:\\dir\\name.", "NOTYPE"},
        {"", "", "NOTYPE"},
        {"", "C:\\src\\prog.cbl", "COB"},
        {"", "C:\\src\\prog.zzz", "TXT"},
        {"", "C:\\src\\prog.q", "123"},
        {"", "C:\\src\\prog.com", "COM"},
        {"cob", "C:\\src\\prog.txt", "COB"},
        {"  cob ", "C:\\src\\prog.txt", "COB"},
        {"cob", "C:\\data\\readme", "COB"},
        {"nope", "C:\\src\\prog.cob", "TXT"},
        {"456", "C:\\src\\prog.cob", "NUMBER"},
        // Windows device names never become a file name to look up.
        {"", "C:\\x\\name.con", "TXT"},
        {"", "C:\\x\\name.AUX", "TXT"},
        {"", "C:\\x\\name.nul", "TXT"},
        {"", "C:\\x\\name.com1", "TXT"},
        {"", "C:\\x\\name.Lpt9", "TXT"},
        {"", "C:\\x\\name.dev", "TXT"},
        {"con", "C:\\src\\prog.cob", "TXT"},
        {"CON.X", "C:\\src\\prog.cob", "TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zprofile) + " / " + c.fileName);
        VarSetValue(session, "ZPROFILE", c.zprofile);
        EXPECT_EQ(NameFor(c.fileName), c.expected);
    }
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// PRN gives TXT like the other device names, but it is the one that tells the user about it. The
// message comes whether the type is from the file name or from ZPROFILE.
TEST_F(FileProfileTest, PrnTakesTheTextProfileWithItsMessageOncePerProcess)
{
    struct Case {
        const char* zprofile;
        const char* fileName;
    };
    const Case cases[] = {{"", "C:\\out\\report.prn"}, {"", "C:\\out\\report.PRN"}, {"prn", "C:\\out\\report.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // SetUp resets the message only once for the whole test, so each case needs its own reset
        // to see it again.
        FileProfileResetOnceMessages();
        fe.Clear();
        VarSetValue(session, "ZPROFILE", c.zprofile);
        EXPECT_EQ(NameFor(c.fileName), "TXT");
        // The same call again must give the same name but no second message, which the count below
        // confirms.
        EXPECT_EQ(NameFor(c.fileName), "TXT");
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, kPrnMessage);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 1);
    }
}

// Windows treats these names as devices in any letter case, even with an extension such as CON.X,
// so CON.fp would not be an ordinary file. Loading goes to the built-in values and saving returns
// -1, both without a message.
TEST_F(FileProfileTest, DeviceNamesAreNeverOpenedOrWritten)
{
    for (const char* name : {"CON", "nul", "AUX", "COM3", "LPT1", "PRN", "CON.X"}) {
        SCOPED_TRACE(name);
        fe.Clear();
        FileProfile* p = FileProfileLoad(session, name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->maxRecLen, 255);
        EXPECT_EQ(FileProfileSave(session, p, 0), -1);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        FileProfileFree(session, p);
    }
}

// Every field the writer writes, with values other than the defaults.
void FillEveryField(FileProfile* p)
{
    // The values are chosen to pass through the normalisation unchanged, as the round trip
    // compares them afterwards. Offset 3 is below left bound 5, right bound 100 and tab 30 lie
    // within the record of 120, and the texts are shorter than their fields.
    p->recfm = RECFM_FIXED;
    p->capsMode = CAPS_AUTO;
    p->charsetFile = CHARSET_EBCDIC;
    p->charsetDisplay = CHARSET_IBMPC;
    TextCopyBounded(p->color, sizeof p->color, "CLR");
    p->eorType = EOR_LF;
    // This type keeps the number columns it is given. COBOL would move the 2 and 8 below to 1 and
    // 6.
    p->numberType = NUMTYPE_OTHER;
    p->numberAuto = NUMAUTO_INCR;
    p->numberStart = 10;
    p->numberIncrement = 5;
    p->numberColStart = 2;
    p->numberColEnd = 8;
    p->maxRecLen = 120;
    p->offset = 3;
    p->promptKeystrokeLimit = 250;
    p->boundLeft = 5;
    p->boundRight = 100;
    TextCopyBounded(p->imacro, sizeof p->imacro, "INITMAC");
    TextCopyBounded(p->xmacro, sizeof p->xmacro, "EXITMAC");
    p->tabsIn = 4;
    p->tabsOut = 8;
    TextCopyBounded(p->templ, sizeof p->templ, "TPL");
    // Only three slots are set. The list ends after them because the rest of the record was zero.
    p->tabs[0] = 10;
    p->tabs[1] = 20;
    p->tabs[2] = 30;
    // The blanks on both sides show whether the quotes of the written mask do their work.
    TextCopyBounded(p->maskLine, sizeof p->maskLine, "   *   ");
    TextCopyBounded(p->backupPath, sizeof p->backupPath, "C:\\bak");
    p->autoIncreaseRecLen = 1;
    p->autoIncreaseNotify = 1;
    p->backup = 1;
    p->eofRead = 1;
    p->eofWrite = 1;
    p->lock = 1;
    p->padBlanks = 1;
    p->stripBlanks = 1;
    p->truncate = 1;
}

// Covers the fields that have a line in the file. The name, the tag, eorInUse and colorProfile are
// left out because they are not written, so a new written field must be added both here and in
// FillEveryField.
void ExpectSameWrittenFields(const FileProfile* a, const FileProfile* b)
{
    EXPECT_EQ(a->recfm, b->recfm);
    EXPECT_EQ(a->capsMode, b->capsMode);
    EXPECT_EQ(a->charsetFile, b->charsetFile);
    EXPECT_EQ(a->charsetDisplay, b->charsetDisplay);
    EXPECT_STREQ(a->color, b->color);
    EXPECT_EQ(a->eorType, b->eorType);
    EXPECT_EQ(a->numberType, b->numberType);
    EXPECT_EQ(a->numberAuto, b->numberAuto);
    EXPECT_EQ(a->numberStart, b->numberStart);
    EXPECT_EQ(a->numberIncrement, b->numberIncrement);
    EXPECT_EQ(a->numberColStart, b->numberColStart);
    EXPECT_EQ(a->numberColEnd, b->numberColEnd);
    EXPECT_EQ(a->maxRecLen, b->maxRecLen);
    EXPECT_EQ(a->offset, b->offset);
    EXPECT_EQ(a->promptKeystrokeLimit, b->promptKeystrokeLimit);
    EXPECT_EQ(a->boundLeft, b->boundLeft);
    EXPECT_EQ(a->boundRight, b->boundRight);
    EXPECT_STREQ(a->imacro, b->imacro);
    EXPECT_STREQ(a->xmacro, b->xmacro);
    EXPECT_EQ(a->tabsIn, b->tabsIn);
    EXPECT_EQ(a->tabsOut, b->tabsOut);
    EXPECT_STREQ(a->templ, b->templ);
    // Compared as lists, so slots after the first zero do not matter.
    EXPECT_EQ(TabList(a), TabList(b));
    EXPECT_STREQ(a->maskLine, b->maskLine);
    EXPECT_STREQ(a->backupPath, b->backupPath);
    EXPECT_EQ(a->autoIncreaseRecLen, b->autoIncreaseRecLen);
    EXPECT_EQ(a->autoIncreaseNotify, b->autoIncreaseNotify);
    EXPECT_EQ(a->backup, b->backup);
    EXPECT_EQ(a->eofRead, b->eofRead);
    EXPECT_EQ(a->eofWrite, b->eofWrite);
    EXPECT_EQ(a->lock, b->lock);
    EXPECT_EQ(a->padBlanks, b->padBlanks);
    EXPECT_EQ(a->stripBlanks, b->stripBlanks);
    EXPECT_EQ(a->truncate, b->truncate);
}

// Compares the files byte by byte, which fixes the order of the lines, their words and the single
// line feed at the end of each.
TEST_F(FileProfileTest, SaveWritesTheWrittenForm)
{
    FileProfile* p = NewProfile("RT");
    FillEveryField(p);
    // The record is locked, so the last argument must be 0. With 1 the save would leave the file
    // alone and still return 0.
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    EXPECT_EQ(ReadFileBytes(dir.Join("RT.fp")),
              "Recfm=Fixed\n"
              "CapsMode=AUTO\n"
              "CharsetFile=EBCDIC\n"
              "CharsetDisplay=ASCII-IBMPC\n"
              "Color=CLR\n"
              "EorType=LF\n"
              "NumberType=OTHER\n"
              "NumberAuto=Incr\n"
              "NumberStart=10\n"
              "NumberIncrement=5\n"
              "NumberColStart=2\n"
              "NumberColEnd=8\n"
              "MaxRecLen=120\n"
              "Offset=3\n"
              "PromptKeystrokeLimit=250\n"
              "Bounds=5,100\n"
              "Imacro=INITMAC\n"
              "Xmacro=EXITMAC\n"
              "TabsIn=4\n"
              "TabsOut=8\n"
              "Template=TPL\n"
              "Tabs=10,20,30\n"
              "MaskLine='   *   '\n"
              "BackupPath=C:\\bak\n"
              "BOOLautoincreasereclen=TRUE\n"
              "BOOLautoincreasenotify=TRUE\n"
              "BOOLbackup=TRUE\n"
              "BOOLeofread=TRUE\n"
              "BOOLeofwrite=TRUE\n"
              "BOOLlock=TRUE\n"
              "BOOLpadblanks=TRUE\n"
              "BOOLstripblanks=TRUE\n"
              "BOOLtruncate=TRUE\n");

    // Without numbering and optional texts the optional lines are left out.
    FileProfile* plain = NewProfile("PLAIN");
    // The automatic mode and the start number set below must not reach the file, since the lines
    // that depend on numbering are left out for this type.
    plain->numberType = NUMTYPE_NONE;
    plain->numberAuto = NUMAUTO_FULL;
    plain->numberStart = 5;
    plain->maxRecLen = 80;
    plain->boundLeft = 1;
    plain->boundRight = 80;
    ASSERT_EQ(FileProfileSave(session, plain, 0), 0);
    // Zero is written out for TabsIn and Tabs instead of leaving the lines away. Without them a
    // later load would use the built-in 2 and the tabs 2 to 20.
    EXPECT_EQ(ReadFileBytes(dir.Join("PLAIN.fp")),
              "Recfm=Variable\n"
              "CapsMode=OFF\n"
              "CharsetFile=ASCII-ISO8859\n"
              "CharsetDisplay=ASCII-ISO8859\n"
              "EorType=AUTO\n"
              "NumberType=None\n"
              "MaxRecLen=80\n"
              "Offset=0\n"
              "Bounds=1,80\n"
              "TabsIn=0\n"
              "TabsOut=0\n"
              "Tabs=0\n"
              "BOOLautoincreasereclen=FALSE\n"
              "BOOLautoincreasenotify=FALSE\n"
              "BOOLbackup=FALSE\n"
              "BOOLeofread=FALSE\n"
              "BOOLeofwrite=FALSE\n"
              "BOOLlock=FALSE\n"
              "BOOLpadblanks=FALSE\n"
              "BOOLstripblanks=FALSE\n"
              "BOOLtruncate=FALSE\n");
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    FileProfileFree(session, p);
    FileProfileFree(session, plain);
}

// Saves a record, loads it by name and compares the two. The first pass uses one full set of
// values, and the loop then changes one field or group at a time.
TEST_F(FileProfileTest, SaveAndLoadRoundTripEveryWrittenField)
{
    FileProfile* p = NewProfile("RT");
    FillEveryField(p);
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    FileProfile* back = FileProfileLoad(session, "RT");
    ASSERT_NE(back, nullptr);
    ExpectSameWrittenFields(p, back);
    EXPECT_STREQ(back->maskLine, "   *   ");
    FileProfileFree(session, back);

    // Every word of every enumerated field and both values of every flag.
    struct Variant {
        // One field to vary: a label for failures, a function that stores a value, and how many
        // values there are. The values are tried from 0 upward, so the constants of a field must
        // start at 0 without gaps.
        const char* what;
        std::function<void(FileProfile*, int)> set;
        int values;
    };
    // CharsetDisplay has one value fewer than CharsetFile because EBCDIC is not accepted for the
    // display.
    const std::vector<Variant> variants = {
        {"Recfm", [](FileProfile* q, int v) { q->recfm = v; }, 2},
        {"CapsMode", [](FileProfile* q, int v) { q->capsMode = v; }, 3},
        {"CharsetFile", [](FileProfile* q, int v) { q->charsetFile = v; }, 3},
        {"CharsetDisplay", [](FileProfile* q, int v) { q->charsetDisplay = v; }, 2},
        {"EorType", [](FileProfile* q, int v) { q->eorType = v; }, 5},
        {"NumberType", [](FileProfile* q, int v) {
             q->numberType = v;
             if (v == NUMTYPE_NONE) {
                 // Without numbering the load sets these to zero. The record to compare with must
                 // be zero too, or the comparison would fail on fields that were never written.
                 q->numberAuto = NUMAUTO_NONE;
                 q->numberStart = q->numberIncrement = q->numberColStart = q->numberColEnd = q->offset = 0;
             }
         }, 5},
        {"NumberAuto", [](FileProfile* q, int v) { q->numberAuto = v; }, 3},
        {"flags", [](FileProfile* q, int v) {
             // The flags are switched together. When lock is among them the next save still works,
             // because it is told not to respect the lock.
             for (int32_t* flag : {&q->autoIncreaseRecLen, &q->autoIncreaseNotify, &q->backup, &q->eofRead,
                                   &q->eofWrite, &q->lock, &q->padBlanks, &q->stripBlanks, &q->truncate})
                 *flag = v;
         }, 2},
    };
    for (const auto& variant : variants) {
        for (int v = 0; v < variant.values; v++) {
            SCOPED_TRACE(std::string(variant.what) + " " + std::to_string(v));
            // The fields the normalisation fills are set as it would.
            FillEveryField(p);
            // COBOL and COB+STD force these columns, so the full set's 2 and 8 would not come
            // back. OTHER keeps what it is given, so 1 and 6 suit it as well.
            p->numberColStart = 1;
            p->numberColEnd = 6;
            variant.set(p, v);
            // Checked after the variant has been applied, since only then is the number type of
            // this round known. STANDARD has its numbers in columns 73 to 80.
            if (p->numberType == NUMTYPE_STANDARD) {
                p->numberColStart = 73;
                p->numberColEnd = 80;
            }
            ASSERT_EQ(FileProfileSave(session, p, 0), 0);
            FileProfile* q = FileProfileLoad(session, "RT");
            ASSERT_NE(q, nullptr);
            ExpectSameWrittenFields(p, q);
            FileProfileFree(session, q);
        }
    }
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    FileProfileFree(session, p);
}

// The mask is written between single quotes and read up to the next one, so "it's" would come back
// as "it". The save leaves the line out and tells the user instead.
TEST_F(FileProfileTest, MaskWithAQuoteIsNotWrittenButTheRestIs)
{
    FileProfile* p = NewProfile("QM");
    FillEveryField(p);
    TextCopyBounded(p->maskLine, sizeof p->maskLine, "it's");
    // Leaving out the mask does not count as a failed save, so the result is still 0.
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, kQuoteMessage);
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 2);
    std::string written = ReadFileBytes(dir.Join("QM.fp"));
    EXPECT_EQ(written.find("MaskLine"), std::string::npos);
    // These two lines normally stand right after the mask line. Finding them together shows that
    // the writing went on where the mask was skipped.
    EXPECT_NE(written.find("BackupPath=C:\\bak\nBOOLautoincreasereclen=TRUE\n"), std::string::npos);

    fe.Clear();
    FileProfile* back = FileProfileLoad(session, "QM");
    ASSERT_NE(back, nullptr);
    // With no line in the file the mask comes back empty, not as a part of the old text.
    EXPECT_STREQ(back->maskLine, "");
    EXPECT_EQ(back->truncate, 1);
    EXPECT_STREQ(back->backupPath, "C:\\bak");
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    FileProfileFree(session, back);
    FileProfileFree(session, p);
}

// A save is held back only when the record is locked and the caller asks for the lock to be
// respected. The other three combinations write the file.
TEST_F(FileProfileTest, LockKeepsTheProgramFromRewritingAProfile)
{
    // The file on disk is locked in each case. The case with lock 0 is written all the same, so
    // the record in memory decides and not the file.
    const std::string before = "Recfm=Variable\nBOOLlock=TRUE\n";
    struct Case {
        int32_t lock;
        int respectLock;
        bool written;
    };
    const Case cases[] = {
        {1, 1, false}, // the reader's own change of a locked profile
        {1, 0, true},  // the profile dialog
        {0, 1, true},
        {0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lock) + "/" + std::to_string(c.respectLock));
        // Put back before each case, as an earlier case may have rewritten it.
        dir.Write("LK.fp", before);
        FileProfile* p = FileProfileLoad(session, "LK");
        ASSERT_NE(p, nullptr);
        p->lock = c.lock;
        p->maxRecLen = 300; // as the automatic record-length increase does
        // A save held back by the lock also returns 0, so only the contents of the file show
        // whether it was written.
        EXPECT_EQ(FileProfileSave(session, p, c.respectLock), 0);
        std::string after = ReadFileBytes(dir.Join("LK.fp"));
        if (c.written)
            EXPECT_NE(after.find("MaxRecLen=300\n"), std::string::npos);
        else
            EXPECT_EQ(after, before);
        FileProfileFree(session, p);
    }
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// A save does not search the path for an existing file as a load does. A folder that cannot be
// written gives -1 without a message, so telling the user is left to the caller.
TEST_F(FileProfileTest, SaveGoesToTheFirstFolderAndFailsQuietly)
{
    ScratchDir second;
    FileProfile* p = NewProfile("WR");
    p->maxRecLen = 80;
    p->boundLeft = 1;
    p->boundRight = 80;

    VarSetValue(session, kPathVar, (dir.path() + ";" + second.path()).c_str());
    EXPECT_EQ(FileProfileSave(session, p, 1), 0);
    EXPECT_NE(ReadFileBytes(dir.Join("WR.fp")), "");
    // An empty result stands for a file that was not written, here and at the check of the unnamed
    // profile.
    EXPECT_EQ(ReadFileBytes(second.Join("WR.fp")), "");

    // The folder does not exist and is not made by the save.
    VarSetValue(session, kPathVar, dir.Join("missing").c_str());
    EXPECT_EQ(FileProfileSave(session, p, 1), -1);
    VarSetValue(session, kPathVar, "");
    EXPECT_EQ(FileProfileSave(session, p, 1), -1);

    // Nothing to write for a profile without a name or without a record.
    VarSetValue(session, kPathVar, dir.path().c_str());
    FileProfile* unnamed = NewProfile("");
    // Having nothing to write is not an error: both calls return 0, unlike the -1 for a missing
    // folder.
    EXPECT_EQ(FileProfileSave(session, unnamed, 0), 0);
    EXPECT_EQ(FileProfileSave(session, nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes(dir.Join(".fp")), "");

    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    FileProfileFree(session, p);
    FileProfileFree(session, unnamed);
}

// The result is the index at which the column was stored, 30 when there is no place left, and -1
// for a null record or a negative column.
TEST_F(FileProfileTest, AddTabFillsTheFirstThirtyPlaces)
{
    FileProfile* p = NewProfile("TB");
    p->tabs[0] = 4;
    p->tabs[1] = 8;
    EXPECT_EQ(FileProfileAddTab(p, 12), 2);
    EXPECT_EQ(TabList(p), (std::vector<int32_t>{4, 8, 12}));
    // Column 0 empties the list. The old values behind the first slot must go as well, otherwise
    // the loop below would not get the indexes 0, 1, 2 and so on.
    EXPECT_EQ(FileProfileAddTab(p, 0), 0);
    EXPECT_EQ(TabList(p), std::vector<int32_t>{});
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(FileProfileAddTab(p, (i + 1) * 3), i);
    // The thirty places hold 3 to 90, so 200 is turned away and the list stays as it was. A Tabs
    // line in a file can hold one column more than this.
    EXPECT_EQ(FileProfileAddTab(p, 200), 30);
    EXPECT_EQ(TabList(p), Columns(3, 3, 30));
    EXPECT_EQ(FileProfileAddTab(nullptr, 5), -1);
    EXPECT_EQ(FileProfileAddTab(p, -5), -1);
    EXPECT_EQ(TabList(p).size(), 30u);
    FileProfileFree(session, p);
}

// Callers may ask without a profile. The defaults match the built-in values: length 255, bounds 1
// and 255, and zero for the enumerated fields and the offset.
TEST_F(FileProfileTest, AccessorsAndTheirNoProfileDefaults)
{
    EXPECT_EQ(FileProfileGetColorProfile(nullptr), nullptr);
    EXPECT_EQ(FileProfileGetTabs(nullptr), nullptr);
    EXPECT_EQ(FileProfileGetOffset(nullptr), 0);
    EXPECT_EQ(FileProfileGetRecfm(nullptr), 0);
    EXPECT_EQ(FileProfileGetNumberType(nullptr), 0);
    EXPECT_EQ(FileProfileGetCharsetFile(nullptr), 0);
    EXPECT_EQ(FileProfileGetCharsetDisplay(nullptr), 0);
    EXPECT_EQ(FileProfileGetMaxRecLen(nullptr), 255);
    EXPECT_EQ(FileProfileGetBoundLeft(nullptr), 1);
    EXPECT_EQ(FileProfileGetBoundRight(nullptr), 255);
    // Must return without storing anything, as there is no record to write to.
    FileProfileSetBoundLeft(nullptr, 5);
    FileProfileSetBoundRight(nullptr, 5);

    // Offset 6 makes 7 the lowest left bound and 72 lies within the record, so the values are
    // expected back exactly as written.
    FileProfile* p = LoadText("Recfm=Fixed\nNumberType=COBOL\nOffset=6\nCharsetFile=EBCDIC\n"
                              "CharsetDisplay=ASCII-IBMPC\nMaxRecLen=80\nBounds=7,72\nTabs=8,12\n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FileProfileGetRecfm(p), RECFM_FIXED);
    EXPECT_EQ(FileProfileGetNumberType(p), NUMTYPE_COBOL);
    EXPECT_EQ(FileProfileGetOffset(p), 6);
    EXPECT_EQ(FileProfileGetCharsetFile(p), CHARSET_EBCDIC);
    EXPECT_EQ(FileProfileGetCharsetDisplay(p), CHARSET_IBMPC);
    EXPECT_EQ(FileProfileGetMaxRecLen(p), 80);
    // Compares addresses: the caller gets the record's own array and not a copy, so it must not be
    // used after the profile is freed.
    EXPECT_EQ(FileProfileGetTabs(p), p->tabs);
    EXPECT_EQ(FileProfileGetTabs(p)[1], 12);
    EXPECT_EQ(FileProfileGetBoundLeft(p), 7);
    EXPECT_EQ(FileProfileGetBoundRight(p), 72);
    // The new bounds are stored as given, and the getters see them at once.
    FileProfileSetBoundLeft(p, 10);
    FileProfileSetBoundRight(p, 20);
    EXPECT_EQ(FileProfileGetBoundLeft(p), 10);
    EXPECT_EQ(FileProfileGetBoundRight(p), 20);
    EXPECT_EQ(FileProfileGetColorProfile(p), nullptr);
    FileProfileFree(session, p);
}

// Values outside a list fall back to its first word. The charsets end at 2, so 3 and 4 give
// ASCII-ISO8859, and -1 does the same for both functions.
TEST_F(FileProfileTest, ValueWordsForMessages)
{
    struct Case {
        int32_t value;
        const char* numberType;
        const char* charset;
    };
    const Case cases[] = {
        {0, "None", "ASCII-ISO8859"},
        {1, "COBOL", "ASCII-IBMPC"},
        {2, "STANDARD", "EBCDIC"},
        {3, "COB+STD", "ASCII-ISO8859"},
        {4, "OTHER", "ASCII-ISO8859"},
        {-1, "None", "ASCII-ISO8859"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(FileProfileNumberTypeWord(c.value), c.numberType);
        EXPECT_STREQ(FileProfileCharsetWord(c.value), c.charset);
    }
}

// A null pointer is accepted. A record without the tag is not freed, so the block must still be
// usable after the call.
TEST_F(FileProfileTest, FreeOnlyFreesATaggedRecord)
{
    FileProfileFree(session, nullptr);
    auto* untagged = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
    ASSERT_NE(untagged, nullptr);
    FileProfileFree(session, untagged);
    // Still a live block: its guards are intact.
    EXPECT_GE(MemBlockSize(untagged), static_cast<int32_t>(sizeof(FileProfile)));
    // The block was refused above, so it is released directly to keep the test from leaking it.
    MemFree(untagged);
}


// Reads each .fp file in the shipped folder, checks the rules that a loaded profile must keep, and
// saves it elsewhere to compare the text.
TEST_F(FileProfileTest, EveryShippedProfileLoadsCleanlyWithSaneValues)
{
    const std::string folder = ShippedProfilesFolder();
    VarSetValue(session, kPathVar, folder.c_str());

    std::vector<std::string> names;
    // The names come from the folder, so a newly shipped profile is tested without changing this
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".fp")
            names.push_back(entry.path().stem().string());
    // The loop over the folder would not notice a missing file, so the profiles that must be there
    // are named.
    for (const char* expected :
         {"DEFAULT", "TXT", "NUMBER", "NOTYPE", "COB", "CBL", "C", "H", "CPP", "JCL", "ASM", "BAT"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }

    // Receives the saved copies, so the shipped files are not overwritten.
    ScratchDir rewritten;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        fe.Clear();
        // The end of the loop body points the path at the copies, so it has to be set back for
        // each name.
        VarSetValue(session, kPathVar, folder.c_str());
        const std::string shipped = ReadFileBytes(folder + "\\" + name + ".fp");
        // A search from position 0 only matches at the start, so this tests whether the text
        // begins with a comment.
        ASSERT_EQ(shipped.rfind("//", 0), 0u) << "first line is a comment";

        FileProfile* p = FileProfileLoad(session, name.c_str());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        // A colourisation type, when named, is shipped beside the profile.
        if (p->color[0] != '\0') {
            EXPECT_TRUE(std::filesystem::exists(folder + "\\" + p->color + ".clr")) << p->color;
        }
        EXPECT_GE(p->maxRecLen, PROF_MAXRECLEN_MIN);
        EXPECT_LE(p->maxRecLen, PROF_MAXRECLEN_MAX);
        EXPECT_GE(p->boundLeft, 1);
        EXPECT_LE(p->boundLeft, p->boundRight);
        EXPECT_LE(p->boundRight, p->maxRecLen);
        // The offset columns are not shown, so the left bound must be to the right of them. Offset
        // 6 needs a bound of at least 7.
        EXPECT_LT(p->offset, p->boundLeft);
        EXPECT_LE(p->tabsIn, 9);
        EXPECT_LE(p->tabsOut, 9);
        // Starting from 0 means the first column must be at least 1. After that each must be
        // greater than the one before and below the record length.
        int32_t previous = 0;
        for (int32_t column : TabList(p)) {
            EXPECT_GT(column, previous);
            EXPECT_LT(column, p->maxRecLen);
            previous = column;
        }
        if (p->numberType != NUMTYPE_NONE) {
            EXPECT_GE(p->numberColStart, 1);
            EXPECT_LE(p->numberColStart, p->numberColEnd);
            EXPECT_LE(p->numberColEnd, p->maxRecLen);
            EXPECT_GT(p->numberIncrement, 0);
        }
        EXPECT_EQ(p->backup, 1);

        // The file is in the written form: writing it again gives the same
        // lines, without the leading comment.
        VarSetValue(session, kPathVar, rewritten.path().c_str());
        ASSERT_EQ(FileProfileSave(session, p, 0), 0);
        std::string body = shipped;
        // Several comment lines may lead the file. Each pass removes one with its line feed, so a
        // comment line must be ended by one.
        while (body.rfind("//", 0) == 0)
            body.erase(0, body.find('\n') + 1);
        // Holds only if a shipped profile has its keywords in the order of the writer, one line
        // feed after each line, and no comments further down.
        EXPECT_EQ(ReadFileBytes(rewritten.Join(name + ".fp")), body);
        FileProfileFree(session, p);
    }
}

// Fixes the settings of single file types, where the test above only asks for values that are
// consistent.
TEST_F(FileProfileTest, ShippedProfilesFitTheirFileTypes)
{
    VarSetValue(session, kPathVar, ShippedProfilesFolder().c_str());
    struct Case {
        const char* name;
        int32_t recfm, maxRecLen, numberType, offset, colStart, colEnd, eorType;
        // Whether TabsIn is above zero. The width itself is left open, so it can be changed
        // without touching this table.
        bool expandsTabs;
    };
    // The offset of 6 for COB and CBL hides just the number columns 1 to 6. JCL and ASM have their
    // numbers at the end of the record, in 73 to 80, so they need no offset. BAT is the one with a
    // fixed line end, CR LF.
    const Case cases[] = {
        {"COB", RECFM_VARIABLE, 80, NUMTYPE_COBOL, 6, 1, 6, EOR_AUTO, false},
        {"CBL", RECFM_VARIABLE, 80, NUMTYPE_COBOL, 6, 1, 6, EOR_AUTO, false},
        {"JCL", RECFM_FIXED, 80, NUMTYPE_STANDARD, 0, 73, 80, EOR_AUTO, false},
        {"ASM", RECFM_FIXED, 80, NUMTYPE_STANDARD, 0, 73, 80, EOR_AUTO, false},
        // Sources, the text fallback and files without a type show their
        // TABs as the indentation they are; a line nobody changed is
        // written back with its TABs all the same.
        {"C", RECFM_VARIABLE, 4096, NUMTYPE_NONE, 0, 0, 0, EOR_AUTO, true},
        {"H", RECFM_VARIABLE, 4096, NUMTYPE_NONE, 0, 0, 0, EOR_AUTO, true},
        {"CPP", RECFM_VARIABLE, 4096, NUMTYPE_NONE, 0, 0, 0, EOR_AUTO, true},
        {"TXT", RECFM_VARIABLE, 1024, NUMTYPE_NONE, 0, 0, 0, EOR_AUTO, true},
        {"BAT", RECFM_VARIABLE, 1024, NUMTYPE_NONE, 0, 0, 0, EOR_CRLF, false},
        {"NOTYPE", RECFM_VARIABLE, 1024, NUMTYPE_NONE, 0, 0, 0, EOR_AUTO, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileProfile* p = FileProfileLoad(session, c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->recfm, c.recfm);
        EXPECT_EQ(p->maxRecLen, c.maxRecLen);
        EXPECT_EQ(p->numberType, c.numberType);
        EXPECT_EQ(p->offset, c.offset);
        EXPECT_EQ(p->numberColStart, c.colStart);
        EXPECT_EQ(p->numberColEnd, c.colEnd);
        EXPECT_EQ(p->eorType, c.eorType);
        EXPECT_EQ(p->tabsIn > 0, c.expandsTabs);
        FileProfileFree(session, p);
    }
}

} // namespace
