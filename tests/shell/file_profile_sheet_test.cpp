// The file-profile editor's processing on profiles in a temporary folder:
// the properties each record format shows, applying edited values, and the
// ordered checks that decide whether a changed profile is saved.
#include "shell/file_profile_sheet.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file_profile.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Despite the name, the record length is 100. That leaves room for the number checks to cut it to
// 80.
constexpr const char* kFixed80 =
    "Recfm=Fixed\nEorType=None\nMaxRecLen=100\nBounds=1,100\nNumberType=None\nTabsIn=0\nTabsOut=0\nTabs=10,20\n";
// Has the line end, tab expansion and tab insertion that a fixed profile lacks, so converting it
// has something to drop.
constexpr const char* kVariable =
    "Recfm=Variable\nEorType=CRLF\nMaxRecLen=200\nBounds=1,200\nNumberType=None\nTabsIn=8\nTabsOut=4\n"
    "Tabs=9,17\n";

// One property as the sheet received it, held as copies so that it outlives the call that
// delivered it.
struct Added {
    std::string name;
    std::string spec;
    std::string value;
};

// Stands in for the real property sheet: FpSheetFill calls it once per property and passes the
// first argument through, which must therefore point to a vector of Added.
int Record(void* sheet, const char* name, const char* spec, const char* value)
{
    static_cast<std::vector<Added>*>(sheet)->push_back({name, spec, value});
    return 0;
}

// Keeps file and colour profiles in a scratch folder, so loading and saving go through real files
// without touching any installed profile.
class FileProfileSheetTest : public SessionTest {
protected:
    ScratchDir folder;

    void SetUp() override
    {
        // The base class comes first, because setting the paths needs a session.
        SessionTest::SetUp();
        VarSetValue(session, "ZPATH.FILEPROFILES", folder.path().c_str());
        VarSetValue(session, "ZPATH.COLORIZATION", folder.path().c_str());
    }
    // Writes the text as a .fp file and loads it by name through the profile path. The caller
    // frees the result; a second call with the same name overwrites the file.
    FileProfile* Load(const char* name, const char* text)
    {
        folder.Write(std::string(name) + ".fp", text);
        return FileProfileLoad(session, name);
    }
    std::string Saved(const char* name) const
    {
        // Binary mode keeps the line ends as they were saved, and HasLine accepts either kind.
        std::ifstream in(folder.Join(std::string(name) + ".fp"), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static bool HasLine(const std::string& text, const std::string& line)
    {
        // The newline put in front lets the first line match too. Both ends are anchored, so
        // MaxRecLen=80 is not found in MaxRecLen=800.
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos ||
               ("\n" + text).find("\n" + line + "\r\n") != std::string::npos;
    }
};

// The names are compared in order because the sheet shows them in the order they are added, and
// the numeric indexes below depend on it.
TEST_F(FileProfileSheetTest, EachRecordFormatShowsItsProperties)
{
    FileProfile* p = Load("JCL", kFixed80);
    ASSERT_NE(p, nullptr);
    std::vector<Added> fixed;
    ASSERT_EQ(FpSheetFill(session, &fixed, Record, p, 'F'), 0);
    std::vector<std::string> names;
    for (const Added& a : fixed)
        names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"FileType", "RecordFormat", "RecordLength", "Bounds", "CharacterSet",
                                               "Caps", "ColorType", "LanguageTemplate", "Imacro", "Xmacro",
                                               "NumberType", "NumberAuto", "NumberStart", "NumberIncrement",
                                               "NumberColumnStart", "NumberColumnEnd", "PromptAfterKeystrokes",
                                               "TabKeyStopsAt", "Backup", "BackupAlternatePath", "Lock"}));
    EXPECT_EQ(fixed[1].value, "Fixed");
    EXPECT_EQ(fixed[2].spec, "number,8,64000");
    EXPECT_EQ(fixed[2].value, "100");
    EXPECT_EQ(fixed[3].value, "1,100");
    EXPECT_EQ(fixed[4].value, "Disk(ASCII-ISO8859).Display(ASCII-ISO8859)");
    // The upper limit for a number column is this profile's record length, 100, whereas the record
    // length itself has the fixed range above.
    EXPECT_EQ(fixed[14].spec, "number,0,100");
    EXPECT_EQ(fixed[17].value, "10,20");
    FileProfileFree(session, p);

    p = Load("TXT", kVariable);
    std::vector<Added> variable;
    ASSERT_EQ(FpSheetFill(session, &variable, Record, p, 'V'), 0);
    // Ten more than the 21 properties of the fixed profile. The line end takes the third place,
    // where the fixed sheet has RecordLength.
    EXPECT_EQ(variable.size(), 31u);
    EXPECT_EQ(variable[2].name, "EndOfRecordSequence");
    EXPECT_EQ(variable[2].value, "CRLF");
    EXPECT_EQ(variable[3].name, "MaxRecordLength");
    EXPECT_EQ(variable.back().name, "TruncateLongLines");
    EXPECT_EQ(variable.back().value, "FALSE");
    // Looked up by name, so the test does not depend on where the tab property falls in the longer
    // list.
    bool tabsShown = false;
    for (const Added& a : variable)
        tabsShown = tabsShown || (a.name == "TabKeyStopsAt" && a.value == "9,17");
    EXPECT_TRUE(tabsShown);
    FileProfileFree(session, p);
}

// Choosing a number type reshapes the record. STANDARD puts numbers in columns 73 to 80, which
// cuts the length from 100 to 80 and the right bound to 72. COBOL uses 1 to 6, so the left bound
// becomes 7. COB+STD narrows both sides, to 7 and 72, though the stored columns are 1 to 6.
TEST_F(FileProfileSheetTest, ChangedPropertiesAreCheckedInOrder)
{
    struct Case {
        const char* title;
        const char* profile;
        std::vector<std::string> items;
        bool error;
        const char* lastMessage; // "" none
        int maxRecLen, colStart, colEnd, left, right;
    };
    const Case cases[] = {
        {"STANDARD numbers", kFixed80, {"NumberType=STANDARD"}, false, "", 80, 73, 80, 1, 72},
        {"COBOL numbers", kFixed80, {"RecordLength=80", "NumberType=COBOL"}, false, "", 80, 1, 6, 7, 80},
        {"COB+STD numbers", kFixed80, {"NumberType=COB+STD"}, false, "", 80, 1, 6, 7, 72},
        {"field too wide", kFixed80, {"NumberType=OTHER", "NumberColumnStart=5", "NumberColumnEnd=20"}, true,
         "Line number field width must be between 4 and 8.", 20, 5, 20, 1, 20},
        {"field too narrow", kFixed80, {"NumberType=OTHER", "NumberColumnStart=73", "NumberColumnEnd=75"}, true,
         "Line number field width must be between 4 and 8.", 75, 73, 75, 1, 75},
        {"numbers off", kFixed80, {"NumberType=NONE"}, false, "", 100, 0, 0, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fe.Clear();
        FileProfile* p = Load("NUM", c.profile);
        ASSERT_NE(p, nullptr);
        // FpSheetApply notes here what kind of property changed and FpSheetValidate reads it, so
        // one state belongs to one profile and one round of edits.
        FpEditState state;
        for (const std::string& item : c.items)
            ASSERT_EQ(FpSheetApply(session, p, item.c_str(), &state), 0) << item;
        EXPECT_TRUE(state.numbersChanged);
        // The result is true for an error, the reverse of the 0 for success that FpSheetApply
        // returns.
        EXPECT_EQ(FpSheetValidate(session, p, state), c.error);
        EXPECT_EQ(fe.LastMessage(), c.lastMessage);
        EXPECT_EQ(p->maxRecLen, c.maxRecLen);
        EXPECT_EQ(p->numberColStart, c.colStart);
        EXPECT_EQ(p->numberColEnd, c.colEnd);
        EXPECT_EQ(p->boundLeft, c.left);
        EXPECT_EQ(p->boundRight, c.right);
        // A refused field switches numbering off, but the changed length, columns and bounds stay
        // in the profile.
        if (c.error) {
            EXPECT_EQ(p->numberType, NUMTYPE_NONE);
        }
        FileProfileFree(session, p);
    }
}

// Follows the whole path of an edit: load, apply, validate, save, then read the file itself. A
// single item leads to four changed lines, so saving without the validation step is not what this
// covers.
TEST_F(FileProfileSheetTest, StandardNumbersAreSavedWithTheirColumnsAndBounds)
{
    FileProfile* p = Load("STD", kFixed80);
    FpEditState state;
    ASSERT_EQ(FpSheetApply(session, p, "NumberType=STANDARD", &state), 0);
    ASSERT_FALSE(FpSheetValidate(session, p, state));
    ASSERT_EQ(FileProfileSave(session, p, 0), 0);
    FileProfileFree(session, p);
    std::string saved = Saved("STD");
    EXPECT_TRUE(HasLine(saved, "MaxRecLen=80")) << saved;
    EXPECT_TRUE(HasLine(saved, "NumberColStart=73")) << saved;
    EXPECT_TRUE(HasLine(saved, "NumberColEnd=80")) << saved;
    EXPECT_TRUE(HasLine(saved, "Bounds=1,72")) << saved;
}

// Most cases are refused with a message, but not all: blanks in a tab list are accepted silently,
// and writing an end-of-file character is mended by switching reading on, which gives a message
// without an error.
TEST_F(FileProfileSheetTest, OtherChecksRefuseOrMend)
{
    struct Case {
        const char* title;
        std::vector<std::string> items;
        bool error;
        const char* message;
    };
    const Case cases[] = {
        {"tabs out of order", {"TabKeyStopsAt=10,20,15"}, true, "'TabKeyStopsAt' not in ascending order."},
        {"tabs beyond the record", {"TabKeyStopsAt=10,300"}, true, "'TabKeyStopsAt' exceeds max reclen."},
        {"tabs with blanks", {"TabKeyStopsAt= 10 , 20 ,30"}, false, ""},
        {"strip and pad", {"StripTrailingBlanks=TRUE", "PadShortRecsWithBlank=TRUE"}, true,
         "Set either 'StripTrailingBlanks' or 'PadShortRecsWithBlank' not both."},
        {"pad with long records", {"MaxRecordLength=300", "PadShortRecsWithBlank=TRUE"}, true,
         "'PadShortRecsWithBlank' not valid when record length exceeds 255."},
        {"missing backup folder", {"BackupAlternatePath=Q:\\no\\such\\folder"}, true,
         "'Q:\\no\\such\\folder' is not a valid path."},
        {"EOF write needs read", {"EndOfFileCharWrite=TRUE"}, false,
         "EOFCharWrite is TRUE, EOFCharRead automatically set to TRUE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fe.Clear();
        // The file is rewritten and loaded again for each case, so no edit carries over to the
        // next.
        FileProfile* p = Load("VAR", kVariable);
        FpEditState state;
        for (const std::string& item : c.items)
            ASSERT_EQ(FpSheetApply(session, p, item.c_str(), &state), 0);
        EXPECT_EQ(FpSheetValidate(session, p, state), c.error);
        EXPECT_EQ(fe.LastMessage(), c.message);
        if (std::string(c.title) == "tabs with blanks") {
            EXPECT_EQ(p->tabs[0], 10);
            EXPECT_EQ(p->tabs[1], 20);
            EXPECT_EQ(p->tabs[2], 30);
            // A zero marks the end of the tab list.
            EXPECT_EQ(p->tabs[3], 0);
        }
        if (std::string(c.title) == "strip and pad") {
            // Both options are cleared on the conflict, rather than one of them winning.
            EXPECT_FALSE(p->stripBlanks || p->padBlanks);
        }
        if (std::string(c.title) == "EOF write needs read") {
            EXPECT_TRUE(p->eofRead);
        }
        FileProfileFree(session, p);
    }
}

TEST_F(FileProfileSheetTest, ApplyMapsChoicesAndRefusesUnknownItems)
{
    FileProfile* p = Load("MAP", kVariable);
    FpEditState state;
    // One choice text sets two fields, the character set in the file and the one on the display.
    EXPECT_EQ(FpSheetApply(session, p, "CharacterSet=Disk(EBCDIC).Display(ASCII-IBMPC)", &state), 0);
    EXPECT_EQ(p->charsetFile, CHARSET_EBCDIC);
    EXPECT_EQ(p->charsetDisplay, CHARSET_IBMPC);
    EXPECT_EQ(FpSheetApply(session, p, "Caps=ON", &state), 0);
    EXPECT_EQ(p->capsMode, CAPS_ON);
    EXPECT_EQ(FpSheetApply(session, p, "EndOfRecordSequence=LF", &state), 0);
    EXPECT_EQ(p->eorType, EOR_LF);
    EXPECT_EQ(FpSheetApply(session, p, "LanguageTemplate=cobol", &state), 0);
    // Template names are stored in upper case, whatever was typed.
    EXPECT_STREQ(p->templ, "COBOL");
    // A known property with an unknown choice is not an error: the call returns 0 and the earlier
    // value stays. An unknown property, or an item without an equals sign, returns -1.
    EXPECT_EQ(FpSheetApply(session, p, "Caps=SOMETIMES", &state), 0);
    EXPECT_EQ(p->capsMode, CAPS_ON);
    // None of the edits so far concerns line numbers, so the flag that calls for the number checks
    // is still off.
    EXPECT_FALSE(state.numbersChanged);
    EXPECT_EQ(FpSheetApply(session, p, "NoSuchProperty=1", &state), -1);
    EXPECT_EQ(FpSheetApply(session, p, "Caps", &state), -1);
    FileProfileFree(session, p);
}

// FpFixedDrops describes what would be lost and FpMakeFixed then removes it, so the text has to be
// fetched first; afterwards it is empty.
TEST_F(FileProfileSheetTest, FixedOverVariableSaysWhatItDrops)
{
    FileProfile* p = Load("V2F", kVariable);
    std::string drops = FpFixedDrops(p);
    EXPECT_NE(drops.find("end-of-record sequence CRLF"), std::string::npos) << drops;
    EXPECT_NE(drops.find("tab expansion on read (8)"), std::string::npos) << drops;
    EXPECT_NE(drops.find("tab insertion on write (4)"), std::string::npos) << drops;
    EXPECT_NE(drops.find("the tab stops 9,17"), std::string::npos) << drops;
    FpMakeFixed(p);
    EXPECT_EQ(p->recfm, RECFM_FIXED);
    EXPECT_EQ(p->eorType, EOR_NONE);
    EXPECT_EQ(p->tabs[0], 0);
    EXPECT_EQ(FpFixedDrops(p), "");
    std::vector<Added> sheet;
    ASSERT_EQ(FpSheetFill(session, &sheet, Record, p, 'F'), 0);
    // The fixed layout has the tab stops at index 17, as in the first test.
    EXPECT_EQ(sheet[17].name, "TabKeyStopsAt");
    EXPECT_EQ(sheet[17].value, "0") << "no tab columns show as 0";
    FileProfileFree(session, p);
}

} // namespace
