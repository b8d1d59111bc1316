/*
 * Checks the reading, storing and writing of colour profiles, the .clr files found through a
 * session variable that names folders. Many tests pass a text to Read, which writes it as T.clr in
 * a scratch folder, reads it back as a profile and keeps the profile for freeing at the end. What
 * follows is checked on the record itself, on the word chains and on the messages caught by the
 * fake front end. Some faults end the reading with no profile; others cost just the line or the
 * word.
 */
#include "core/color_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_profile.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

const char* const kPathVar = "ZPATH.COLORIZATION";

// A scratch folder as the colourisation path; profiles are written into it
// and read by name.
class ColorProfileTest : public SessionTest {
protected:
    ScratchDir dir;
    // Profiles from Read and those the tests push themselves; TearDown frees them while the
    // session still exists.
    std::vector<ColorProfile*> loaded;

    void SetUp() override
    {
        SessionTest::SetUp();
        // Some messages appear once per run, whatever the profile. Without this reset an earlier
        // test could use one up, and a later test that expects it would fail.
        ColorProfileResetOnceMessages();
        VarSetValue(session, kPathVar, dir.path().c_str());
    }
    void TearDown() override
    {
        for (ColorProfile* p : loaded)
            ColorProfileFree(p);
        SessionTest::TearDown();
    }

    // Writes T.clr with the text and reads profile T.
    ColorProfile* Read(const std::string& text)
    {
        // Each call overwrites T.clr, but a profile read before stays valid until TearDown. A null
        // result is returned without being kept.
        dir.Write("T.clr", text);
        ColorProfile* p = ColorProfileRead(session, "T");
        if (p != nullptr)
            loaded.push_back(p);
        return p;
    }

    // Words hang in one chain per first character, so the result shows the order within that chain
    // alone. The index is unsigned, which keeps characters above 0x7F from becoming negative.
    static std::vector<std::string> Chain(const ColorWordSet& set, unsigned char first)
    {
        std::vector<std::string> words;
        for (auto* w = static_cast<const ColorWord*>(SListNext(&set.chains[first])); w != nullptr;
             w = static_cast<const ColorWord*>(ListNext(w)))
            words.emplace_back(w->word, static_cast<size_t>(w->length));
        return words;
    }
};

// A written file with its line ends as "\n": the writer opens in text mode,
// which gives the system's line ends.
std::string Written(const std::string& path)
{
    // A carriage return is dropped only directly before a line feed: "A\r\nB\rC" becomes
    // "A\nB\rC".
    std::string bytes = ReadFileBytes(path);
    std::string out;
    for (size_t i = 0; i < bytes.size(); i++)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
}


TEST_F(ColorProfileTest, ErrorsEndTheReadingWithTheirMessage)
{
    struct Case {
        const char* text;
        const char* message;
        int beep;
    };
    const Case cases[] = {
        {"COLOR_ALIAS X\n", "COLOR_ALIAS no longer supported.", 1},
        {"COLOR_DELIMITERS\n", "Colorization file T.clr, COLOR_DELIMITERS, no delimiter specified.", 2},
        {"COLOR_DELIMITERS    \n", "Colorization file T.clr, COLOR_DELIMITERS, no delimiter specified.", 2},
        {"COLOR_WORD_SET 1,2\nCOLOR_WORD IF\nCOLOR_CASE_SENSE YES\n",
         "Colorization file T.clr, COLOR_CASE_SENSE, must precede words.", 2},
        {"COLOR_CASE_SENSE MAYBE\n", "Colorization file T.clr, COLOR_CASE_SENSE, must be YES or NO.", 2},
        {"COLOR_CASE_SENSE\n", "Colorization file T.clr, COLOR_CASE_SENSE, must be YES or NO.", 2},
        // The record holds strings of at most 3 characters.
        {"COLOR_BEGEND 2,0,/***,*/\n",
         "Colorization file T.clr, COLOR_BEGEND, strings may have at most 3 characters.", 2},
        {"COLOR_BEGEND 2,0,/*,****/\n",
         "Colorization file T.clr, COLOR_BEGEND, strings may have at most 3 characters.", 2},
        {"COLOR_BEGEND 2,0,/*\n", "Colorization file T.clr, COLOR_BEGEND, needs a begin and an end string.", 2},
        {"COLOR_TO_END 2,0,REMS\n",
         "Colorization file T.clr, COLOR_TO_END, strings may have at most 3 characters.", 2},
        {"COLOR_COL_TO_END 2,0,****,7\n",
         "Colorization file T.clr, COLOR_COL_TO_END, strings may have at most 3 characters.", 2},
        {"COLOR_COL_TO_END 2,0,*,0\n", "Colorization file T.clr, COLOR_COL_TO_END, the column must be 1 or more.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages pile up across cases, so they are cleared for the count of exactly one below to
        // hold. That single message also shows the reading stopped at the fault.
        fe.Clear();
        EXPECT_EQ(Read(c.text), nullptr);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, c.beep);
    }
}

TEST_F(ColorProfileTest, MissingFileOrNameGivesNullWithoutMessage)
{
    EXPECT_EQ(ColorProfileRead(session, "NOPE"), nullptr);
    EXPECT_EQ(ColorProfileRead(session, ""), nullptr);
    EXPECT_EQ(ColorProfileRead(session, nullptr), nullptr);
    EXPECT_TRUE(fe.messages.empty());
    // A name the record cannot hold is refused rather than cut.
    dir.Write("LONGNAME.clr", "COLOR_LITERALS 1,2\n");
    EXPECT_EQ(ColorProfileRead(session, "LONGNAME"), nullptr);
    EXPECT_EQ(fe.LastMessage(), "Colorization type 'LONGNAME' is longer than 7 characters.");
}

TEST_F(ColorProfileTest, ReadsEveryKeywordInUpperOrLowerCase)
{
    // The escape \d44 is a comma in ASCII, and the blanks between delimiters are dropped, which
    // gives "(),;". The number pairs are foreground, then background; in COLOR_COL_TO_END the last
    // value is the column.
    ColorProfile* p = Read("// a comment line\n"
                           "\n"
                           "   color_delimiters ( ) \\d44 ;\n"
                           "COLOR_CASE_SENSE yes\n"
                           "COLOR_LITERALS 12,3\n"
                           "COLOR_BEGEND 2,0,/*,*/\n"
                           "COLOR_TO_END 4,1,//\n"
                           "COLOR_COL_TO_END 5,6,*,7\n"
                           "Color_Word_Set 9,9\n"
                           "COLOR_WORD_SET 10,3\n"
                           "color_word if else\n"
                           "COLOR_WORD While\n");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    EXPECT_STREQ(p->typeName, "T");
    EXPECT_STREQ(p->delimiters, "(),;");
    EXPECT_EQ(p->caseSense, 1);
    EXPECT_EQ(p->literalFg, 12);
    EXPECT_EQ(p->literalBg, 3);
    EXPECT_STREQ(p->commentBegin, "/*");
    EXPECT_STREQ(p->commentEnd, "*/");
    EXPECT_EQ(p->commentBeginLength, 2);
    EXPECT_EQ(p->commentEndLength, 2);
    EXPECT_EQ(p->commentFg, 2);
    EXPECT_STREQ(p->toEnd, "//");
    EXPECT_EQ(p->toEndLength, 2);
    EXPECT_EQ(p->toEndFg, 4);
    EXPECT_EQ(p->toEndBg, 1);
    EXPECT_STREQ(p->colToEnd, "*");
    EXPECT_EQ(p->colToEndColumn, 7);
    EXPECT_EQ(p->colToEndFg, 5);
    EXPECT_FALSE(ColorProfileHasFields(p));
    // The mixed-case set line is no keyword: the first set is 10,3.
    EXPECT_EQ(p->sets[0].fg, 10);
    EXPECT_EQ(p->sets[0].hasWords, 1);
    EXPECT_EQ(Chain(p->sets[0], 'i'), std::vector<std::string>{"if"});
    EXPECT_EQ(Chain(p->sets[0], 'W'), std::vector<std::string>{"While"});
    EXPECT_EQ(p->sets[1].hasWords, 0);
}

TEST_F(ColorProfileTest, WordsAreFoldedOrderedAndChecked)
{
    // The word 123 is refused as all digits, but \d65 passes because it is decoded to A first. In
    // x\d no digits follow, so the backslash stays and folding gives X\D.
    ColorProfile* p = Read("COLOR_WORD_SET 1,0\n"
                           "COLOR_WORD do double d dx 123 \\d65 x\\d\n"
                           "COLOR_WORD_SET 2,0\n"
                           "COLOR_WORD DO dy\n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caseSense, 0);
    // Shortest first; equal lengths in the order they came.
    EXPECT_EQ(Chain(p->sets[0], 'D'), (std::vector<std::string>{"D", "DO", "DX", "DOUBLE"}));
    EXPECT_EQ(Chain(p->sets[0], 'A'), std::vector<std::string>{"A"});
    EXPECT_EQ(Chain(p->sets[0], 'X'), std::vector<std::string>{"X\\D"});
    // DO is already in the first set, and a word may stand in one set only, so the second keeps
    // just DY.
    EXPECT_EQ(Chain(p->sets[1], 'D'), std::vector<std::string>{"DY"});
    EXPECT_EQ(p->singleLetter, 1);
    EXPECT_TRUE(fe.HasMessage("Colorization word consisting of all digits is not allowed."));
    EXPECT_TRUE(fe.HasMessage("Word 'DO' is a duplicate, please delete from colorization file T.CLR."));
    EXPECT_EQ(fe.messages.size(), 2u);
}

TEST_F(ColorProfileTest, WordsBeforeAnySetAreRefusedOncePerRun)
{
    // IF and THEN are both dropped, but one message covers them. The reading goes on, and ELSE is
    // taken once a set is open.
    ColorProfile* p = Read("COLOR_WORD IF\nCOLOR_WORD THEN\nCOLOR_WORD_SET 1,0\nCOLOR_WORD ELSE\n");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "COLOR_WORD_SET must be specified before COLOR_WORD.");
    EXPECT_EQ(fe.messages[0].beep, 2);
    EXPECT_TRUE(Chain(p->sets[0], 'I').empty());
    EXPECT_EQ(Chain(p->sets[0], 'E'), std::vector<std::string>{"ELSE"});
    fe.Clear();
    // The once-only state outlives the profile, so a second read with the same fault is silent and
    // still yields a profile.
    EXPECT_NE(Read("COLOR_WORD IF\n"), nullptr);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ColorProfileTest, EscapesDecodeOnlyNumbersFromOneTo255)
{
    struct Case {
        const char* source;
        const char* decoded;
        int consumed;
    };
    // A number outside 1 to 255, or none, makes the backslash an ordinary character: one byte is
    // consumed and d256 is left for the caller. Leading zeros are accepted and consumed, six
    // characters for \d0065.
    const Case cases[] = {
        {"\\d65x", "A", 4}, {"\\D9", "\t", 3},   {"\\d255", "\xff", 5}, {"\\d0", "\\", 1},
        {"\\d256", "\\", 1}, {"\\x", "\\", 1},  {"\\d", "\\", 1},      {"q", "q", 1},
        {"\\d0065", "A", 6}, {"\\d99999999999", "\\", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        char out[4] = {};
        char* dst = out;
        const char* src = c.source;
        ColorEscapeDecode(&dst, &src);
        EXPECT_EQ(dst - out, 1);
        EXPECT_STREQ(out, c.decoded);
        EXPECT_EQ(src - c.source, c.consumed);
    }
}

TEST_F(ColorProfileTest, ValuesTheRecordCannotHoldAreRefusedOrCut)
{
    std::string text = "COLOR_FIELD 3,0,0,4,Zero\nCOLOR_FIELD 3,0,5,4,Backwards\n";
    for (int i = 1; i <= 9; i++)
        text += "COLOR_FIELD 3,0," + std::to_string(i * 2) + "," + std::to_string(i * 2) + ",F" + std::to_string(i) +
                "\n";
    ColorProfile* p = Read(text);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fieldCount, COLOR_FIELDS_MAX);
    EXPECT_STREQ(p->fields[0].name, "F1");
    EXPECT_STREQ(p->fields[7].name, "F8");
    const std::vector<std::string> expected = {
        "Colorization file T.clr, COLOR_FIELD, line 1 ignored: columns 0 to 4 are not a range from 1 up.",
        "Colorization file T.clr, COLOR_FIELD, line 2 ignored: columns 5 to 4 are not a range from 1 up.",
        "Colorization file T.clr, COLOR_FIELD, line 11 ignored: at most 8 fields.",
    };
    ASSERT_EQ(fe.messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(fe.messages[i].text, expected[i]);

    fe.Clear();
    const std::string longName(100, 'n');
    const std::string delimiters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Here values are bent to fit instead of refused: colour 99 becomes 15, -4 becomes 0, and the
    // name is cut.
    p = Read("COLOR_FIELD 99,-4,1,2," + longName + "\n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p->fields[0].name), longName.substr(0, COLOR_FIELD_NAME_MAX));
    EXPECT_EQ(p->fields[0].fg, 15);
    EXPECT_EQ(p->fields[0].bg, 0);

    // A line over 255 characters is dropped whole. Its tail is not read as a further line, and
    // Next moves up to index 1.
    p = Read("COLOR_FIELD 1,2,3,4,Ok\nCOLOR_FIELD 3,0,1,3,X" + std::string(300, 'x') + "\nCOLOR_FIELD 5,6,7,8,Next\n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fieldCount, 2);
    EXPECT_STREQ(p->fields[1].name, "Next");
    EXPECT_TRUE(fe.HasMessage("Colorization file T.clr, line 2 ignored: longer than 255 characters."));

    fe.Clear();
    std::string sets;
    // Ten sets meet eight places. Sets 8 and 9 are not opened, so the eighth keeps colour 7 and
    // also collects W8 and W9, without a message. Background 20 becomes 15.
    for (int i = 0; i < 10; i++)
        sets += "COLOR_WORD_SET " + std::to_string(i) + ",20\nCOLOR_WORD W" + std::to_string(i) + "\n";
    p = Read("COLOR_DELIMITERS " + delimiters + "\n" + sets + "COLOR_WORD " + std::string(40, 'L') + "\n");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    EXPECT_EQ(std::string(p->delimiters), delimiters.substr(0, COLOR_DELIMITERS_MAX));
    EXPECT_EQ(p->sets[7].fg, 7);
    EXPECT_EQ(p->sets[7].bg, 15);
    EXPECT_EQ(Chain(p->sets[7], 'W'), (std::vector<std::string>{"W7", "W8", "W9"}));
    EXPECT_EQ(Chain(p->sets[7], 'L'), std::vector<std::string>{std::string(COLOR_WORD_MAX, 'L')});
}

TEST_F(ColorProfileTest, WritesWordProfilesInTheirFileForm)
{
    // The words are read in one order and written in another: the writer goes by first character,
    // so IF ELSE BEGIN comes out as BEGIN, ELSE, IF.
    ColorProfile* p = Read("COLOR_DELIMITERS ( )\n"
                           "COLOR_LITERALS 12,3\n"
                           "COLOR_BEGEND 2,0,/*,*/\n"
                           "COLOR_TO_END 4,1,--\n"
                           "COLOR_COL_TO_END 5,6,*,7\n"
                           "COLOR_WORD_SET 10,3\n"
                           "COLOR_WORD IF ELSE BEGIN\n"
                           "COLOR_WORD_SET 9,9\n"
                           "COLOR_WORD HIDDEN\n"
                           "COLOR_WORD_SET 13,3\n"
                           "COLOR_WORD AND\n");
    ASSERT_NE(p, nullptr);
    ScratchDir out;
    // The path may list several folders. The profile was read from dir, but the new file goes to
    // the first one listed, out, and the later read finds it there too.
    VarSetValue(session, kPathVar, (out.path() + ";" + dir.path()).c_str());
    ASSERT_EQ(ColorProfileWrite(session, p), 0);
    // The set whose colours are equal is left out.
    EXPECT_EQ(Written(out.Join("T.clr")), "COLOR_DELIMITERS ()\n"
                                                "COLOR_CASE_SENSE NO\n"
                                                "COLOR_LITERALS 12,3\n"
                                                "COLOR_BEGEND 2,0,/*,*/\n"
                                                "COLOR_TO_END 4,1,--\n"
                                                "COLOR_COL_TO_END 5,6,*,7\n"
                                                "\n//**** WORD SET ****\n"
                                                "COLOR_WORD_SET 10,3\n"
                                                "COLOR_WORD BEGIN\n"
                                                "COLOR_WORD ELSE\n"
                                                "COLOR_WORD IF\n"
                                                "\n//**** WORD SET ****\n"
                                                "COLOR_WORD_SET 13,3\n"
                                                "COLOR_WORD AND\n");
    // What was written reads back without a message.
    fe.Clear();
    ColorProfile* again = ColorProfileRead(session, "T");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    // The set with equal colours was not written, so the 13,3 set that stood at index 2 is now at
    // index 1.
    EXPECT_EQ(again->sets[1].fg, 13);
    ColorProfileFree(again);
}

TEST_F(ColorProfileTest, WritesFieldProfilesAsFieldsOnly)
{
    ColorProfile* p = ColorProfileNew(session, "rec");
    ASSERT_NE(p, nullptr);
    loaded.push_back(p);
    // The type name is folded to upper case, and the file name is made from it: REC.clr.
    EXPECT_STREQ(p->typeName, "REC");
    // The record holds first column, last column, foreground, background, name; the file puts the
    // colours first, so this one is written as 10,3,1,8,Key.
    p->fields[0] = {1, 8, 10, 3, "Key"};
    p->fields[1] = {9, 40, 4, 3, "Name"};
    p->fieldCount = 2;
    // The writer does not mix words and fields: once the profile has fields, this word set is left
    // out of the file.
    ColorWordsAdd(session, p, &p->sets[0], "IGNORED", 0);
    p->sets[0].fg = 1;
    EXPECT_TRUE(ColorProfileHasFields(p));
    ASSERT_EQ(ColorProfileWrite(session, p), 0);
    EXPECT_EQ(Written(dir.Join("REC.clr")), "COLOR_FIELD 10,3,1,8,Key\nCOLOR_FIELD 4,3,9,40,Name\n");
}

TEST_F(ColorProfileTest, WriteReportsAFolderThatCannotTakeTheFile)
{
    ColorProfile* p = ColorProfileNew(session, "T");
    ASSERT_NE(p, nullptr);
    loaded.push_back(p);
    VarSetValue(session, kPathVar, dir.Join("missing\\deeper").c_str());
    EXPECT_EQ(ColorProfileWrite(session, p), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open 'T.clr' for write.");
    EXPECT_EQ(fe.messages.back().popup, 1);
    EXPECT_EQ(fe.messages.back().beep, 2);
    EXPECT_EQ(ColorProfileWrite(session, nullptr), -1);
}

TEST_F(ColorProfileTest, FreeTakesNullAndWordAddTakesAForeignSet)
{
    ColorProfileFree(nullptr);
    ColorProfile* p = ColorProfileNew(session, "T");
    ASSERT_NE(p, nullptr);
    loaded.push_back(p);
    // This set lies outside the profile's own sets, so the call treats it as no set at all: it
    // adds no word and leaves nothing to free.
    ColorWordSet stray{};
    ColorWordsAdd(session, p, &stray, "IF", 0);
    EXPECT_EQ(fe.LastMessage(), "COLOR_WORD_SET must be specified before COLOR_WORD.");
    EXPECT_EQ(stray.hasWords, 0);
}

TEST_F(ColorProfileTest, EveryShippedColourProfileLoadsWithoutMessage)
{
    const std::string folder = ShippedProfilesFolder();
    VarSetValue(session, kPathVar, folder.c_str());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".clr")
            names.push_back(entry.path().stem().string());
    // These five names keep the loop below from passing on an empty or wrong folder.
    for (const char* expected : {"C", "COBOL", "JCL", "ASM", "FIELDS"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        fe.Clear();
        // A longer name would be refused by ColorProfileRead, so a shipped profile with one could
        // not be used.
        EXPECT_LE(name.size(), static_cast<size_t>(COLOR_TYPE_MAX));
        ColorProfile* p = ColorProfileRead(session, name.c_str());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        EXPECT_TRUE(ColorProfileHasFields(p) || p->sets[0].hasWords);
        ColorProfileFree(p);
    }
}

TEST_F(ColorProfileTest, ShippedFileProfilesLoadTheirColourProfile)
{
    const std::string folder = ShippedProfilesFolder();
    // Both variables are needed: loading a file profile also loads the colour profile it names,
    // and that is looked up through the colourisation path.
    VarSetValue(session, kPathVar, folder.c_str());
    VarSetValue(session, "ZPATH.FILEPROFILES", folder.c_str());
    FileProfileResetOnceMessages();
    struct Case {
        const char* profile;
        const char* color;
    };
    // Several file types share one colour profile: C, H and CPP use C, and COB and CBL use COBOL.
    // TXT names none and so has a null colorProfile.
    const Case cases[] = {{"C", "C"},         {"H", "C"},     {"CPP", "C"},   {"COB", "COBOL"},
                          {"CBL", "COBOL"},   {"JCL", "JCL"}, {"ASM", "ASM"}, {"TXT", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        fe.Clear();
        FileProfile* p = FileProfileLoad(session, c.profile);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        EXPECT_STREQ(p->color, c.color);
        if (c.color[0] != '\0') {
            ASSERT_NE(p->colorProfile, nullptr);
            EXPECT_STREQ(p->colorProfile->typeName, c.color);
        } else {
            EXPECT_EQ(p->colorProfile, nullptr);
        }
        FileProfileFree(session, p);
    }
}

// A colourisation profile with a fault on each of 3000 lines: three boxes
// and one count; the good lines behind them are still read.
TEST_F(ColorProfileTest, ThousandsOfBadLinesGiveAFewBoxesAndACount)
{
    std::string text = "COLOR_CASE_SENSE yes\nCOLOR_WORD_SET 10,3\n";
    for (int i = 0; i < 3000; i++)
        text += "COLOR_WORD " + std::string(300, 'w') + "\n";
    text += "COLOR_WORD while\n";
    ColorProfile* p = Read(text);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(fe.messages.size(), static_cast<size_t>(MSG_READER_SHOWN + 1));
    EXPECT_EQ(fe.messages[0].text, "Colorization file T.clr, line 3 ignored: longer than 255 characters.");
    EXPECT_EQ(fe.messages.back().text, "2997 more messages about 'T.clr' not shown.");
    EXPECT_EQ(Chain(p->sets[0], 'w'), std::vector<std::string>{"while"});
}

} // namespace
