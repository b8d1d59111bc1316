// Editing colourisation types: colour pairs typed as text, the word and
// field dialogs' values stored into a profile, the dialog a type opens in,
// and the word lists of a set.
#include "shell/colour_profile_edit.h"

#include <string>

#include <gtest/gtest.h>

#include "core/color_profile.h"
#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

// Gives each test a session and an empty profile. The dialog values live in session variables,
// which the tests set by name before calling the function that stores them in the profile.
class ColourProfileEditTest : public SessionTest {
protected:
    ColorProfile* profile = nullptr;

    void SetUp() override
    {
        // The session has to exist before a profile can be made in it.
        SessionTest::SetUp();
        profile = ColorProfileNew(session, "test");
        ASSERT_NE(profile, nullptr);
    }
    void TearDown() override
    {
        // Freed while the session is still there; the base class runs last.
        ColorProfileFree(profile);
        SessionTest::TearDown();
    }
    void Set(const std::string& name, const std::string& value) { VarSetValue(session, name.c_str(), value.c_str()); }
    // Blanks each word dialog field, so that a test fills in just the pairs it is about and the
    // rest count as not given.
    void ClearWordFields()
    {
        for (int n = 1; n <= 8; n++) {
            Set("ClrWord.FG" + std::to_string(n), "");
            Set("ClrWord.BG" + std::to_string(n), "");
        }
        for (const char* name : {"ClrWord.LiteralFG", "ClrWord.LiteralBG", "ClrWord.BegEndFG", "ClrWord.BegEndBG",
                                 "ClrWord.ToEndFG", "ClrWord.ToEndBG", "ClrWord.ColToEndFG", "ClrWord.ColToEndBG"})
            Set(name, "");
    }
};

// The two outputs start at -1 and keep that value when a check fails, so a caller's colours
// survive bad input. Blanks around the numbers are skipped.
TEST_F(ColourProfileEditTest, PairsAreCheckedBeforeTheyAreStored)
{
    struct Case {
        const char* text;
        bool ranges;
        int result;
        int fg, bg;
        const char* message;
    };
    // The flag switches the 0 to 15 limit on: 20,3 passes without it. Equal colours are refused
    // either way, as 4,4 and 7,7 show.
    const Case cases[] = {
        {"3,5", true, 0, 3, 5, ""},
        {"  12 , 0", true, 0, 12, 0, ""},
        {"16,0", true, -1, -1, -1, "'Literal' foreground color must be between 0 and 15."},
        {"1,-1", true, -1, -1, -1, "'Literal' background color must be between 0 and 15."},
        {"4,4", true, -1, -1, -1, "'Literal' foreground color must different than background color."},
        {"20,3", false, 0, 20, 3, ""},
        {"7,7", false, -1, -1, -1, "'Literal' foreground color must different than background color."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fe.Clear();
        int fg = -1;
        int bg = -1;
        EXPECT_EQ(ClrColorPairCheck(session, "Literal", &fg, &bg, c.text, c.ranges), c.result);
        EXPECT_EQ(fg, c.fg);
        EXPECT_EQ(bg, c.bg);
        EXPECT_EQ(fe.LastMessage(), c.message);
    }
}

// Pairs are handled in order and nothing is rolled back: set 1 is stored, set 3 with 5,5 stops the
// run, and the literal pair behind it stays at 0.
TEST_F(ColourProfileEditTest, WordColoursStopAtTheFirstBadPair)
{
    ClearWordFields();
    Set("ClrWord.FG1", "2");
    Set("ClrWord.BG1", "0");
    Set("ClrWord.FG3", "5");
    Set("ClrWord.BG3", "5");
    Set("ClrWord.LiteralFG", "4");
    Set("ClrWord.LiteralBG", "1");
    EXPECT_EQ(ClrWordColorsApply(session, profile), -1);
    EXPECT_EQ(fe.LastMessage(), "'Wordset 3' foreground color must different than background color.");
    EXPECT_EQ(profile->sets[0].fg, 2);
    EXPECT_EQ(profile->literalFg, 0) << "pairs after the bad one are not stored";
    // With the background blank, set 3 is half filled. That is no error; the pair comes out as 0,0
    // and the later pairs are reached.
    Set("ClrWord.BG3", "");
    EXPECT_EQ(ClrWordColorsApply(session, profile), 0);
    EXPECT_EQ(profile->sets[2].fg, 0);
    EXPECT_EQ(profile->sets[2].bg, 0);
    EXPECT_EQ(profile->literalFg, 4);
    EXPECT_EQ(profile->literalBg, 1);
}

// The count is the highest row in use, not the number of filled rows: rows 1 and 3 give 3, and row
// 2 stays in between as zeros. Code that walks the fields must expect such empty rows.
TEST_F(ColourProfileEditTest, FieldRowsWithAGapKeepTheHighestCount)
{
    for (int n = 1; n <= 8; n++)
        for (const char* f : {"From", "To", "FG", "BG", "Name"})
            Set(std::string("ClrField.") + f + std::to_string(n), "");
    Set("ClrField.From1", "1");
    Set("ClrField.To1", "6");
    Set("ClrField.FG1", "2");
    Set("ClrField.BG1", "0");
    Set("ClrField.Name1", "Sequence");
    Set("ClrField.From3", "73");
    Set("ClrField.To3", "80");
    Set("ClrField.FG3", "4");
    Set("ClrField.BG3", "0");
    EXPECT_EQ(ClrFieldsApply(session, profile), 0);
    EXPECT_EQ(profile->fieldCount, 3);
    EXPECT_EQ(profile->fields[1].from, 0);
    EXPECT_EQ(profile->fields[1].fg, 0);
    EXPECT_STREQ(profile->fields[0].name, "Sequence");
    EXPECT_EQ(profile->fields[2].to, 80);

    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // The columns are checked for being above 0 and then for their order. A range of a single
    // column would pass, since To may equal From.
    const Case bad[] = {
        {"0", "5", "Field 2, 'From' and 'To' columns must be greater than 0."},
        {"9", "5", "Field 2, 'To' column must be greater or equal to 'From' column."},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.message);
        Set("ClrField.From2", c.from);
        Set("ClrField.To2", c.to);
        // Two valid, different colours keep the colour check quiet, so the message can come from
        // the columns alone.
        Set("ClrField.FG2", "1");
        Set("ClrField.BG2", "2");
        EXPECT_EQ(ClrFieldsApply(session, profile), -1);
        EXPECT_EQ(fe.LastMessage(), c.message);
    }
}

// Builds the profile up step by step without resetting it. At the end both the literal colour and
// a field are present and CLRFIELD is chosen, so fields take precedence over words.
TEST_F(ColourProfileEditTest, ATypeOpensInTheDialogThatFitsIt)
{
    EXPECT_STREQ(ClrEditDialogFor(profile), "CLRMODE");
    ColorWordsAdd(session, profile, &profile->sets[2], "ONLY THREE", 0);
    EXPECT_STREQ(ClrEditDialogFor(profile), "CLRMODE") << "words of set 3 alone do not decide";
    profile->literalFg = 3;
    EXPECT_STREQ(ClrEditDialogFor(profile), "CLRWORD");
    profile->fieldCount = 1;
    EXPECT_STREQ(ClrEditDialogFor(profile), "CLRFIELD");
}

TEST_F(ColourProfileEditTest, WordsAreListedAndDeletedFromTheirChain)
{
    ColorWordSet* set = &profile->sets[0];
    // Words are separated by blanks and stored in upper case, and the list comes back sorted
    // whatever the order typed.
    ColorWordsAdd(session, profile, set, "move add MOVE-CORR compute", 0);
    EXPECT_EQ(ClrWordList(set), (std::vector<std::string>{"ADD", "COMPUTE", "MOVE", "MOVE-CORR"}));
    // Deletion takes the exact word: MOVE-CORR stays although it begins with MOVE, and a second
    // delete finds nothing and returns false.
    EXPECT_TRUE(ClrWordDelete(set, "MOVE"));
    EXPECT_FALSE(ClrWordDelete(set, "MOVE"));
    EXPECT_EQ(ClrWordList(set), (std::vector<std::string>{"ADD", "COMPUTE", "MOVE-CORR"}));
}

} // namespace
