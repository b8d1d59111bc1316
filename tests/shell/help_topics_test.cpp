// The help's tables and argument texts: what a new help process is handed,
// how the HELP operand is read, the table of contents as the list shows it,
// and its FIND and RFIND.
#include <gtest/gtest.h>

#include <string>

#include "shell/help_topics.h"

namespace {

TEST(HelpTopicsTest, TableSizes)
{
    EXPECT_EQ(HelpTocCount(), 193);
    EXPECT_EQ(HelpListCount(QrfEditLineCmdList), 44);
    EXPECT_EQ(HelpListCount(QrfFileListLineCmdList), 11);
    int mapRows = 0;
    // The map has no count of its own: it ends at a row whose dialog is null. That end row is not
    // counted, so 67 is the number of usable rows.
    for (const DialogHelpRow* row = DialogHelpMap; row->dialog != nullptr; row++)
        mapRows++;
    EXPECT_EQ(mapRows, 67);
    // Each row must come out exactly HELP_TOC_WIDTH wide, which the padding sums in the later
    // tests rely on. The table entry is printed on failure, because a bare size would not tell
    // which row is off.
    for (int i = 0; i < HelpTocCount(); i++)
        EXPECT_EQ(HelpTocRow(i).size(), static_cast<size_t>(HELP_TOC_WIDTH)) << HelpTocList[i];
}

TEST(HelpTopicsTest, TopicArguments)
{
    struct Case {
        const char* folder;
        const char* file;
        const char* topic;
        const char* subtopic;
        const char* args;
    };
    // Without a subtopic the FIND is followed by .help, a locate of it and up 1. With one, a
    // second FIND C" Hex Strings" stands in their place. Both forms end in reset and cursor.
    const Case cases[] = {
        {"C:\\RYX\\help\\", "help_epcmd.txt", "CHANGE", nullptr,
         "/BC:\\RYX\\help\\help_epcmd.txt /s'FIND \"TOPIC: CHANGE\";.help;locate .help;up 1;reset;cursor'"},
        {"C:\\RYX\\help\\", "help_general.txt", "Specifying Strings", "Hex Strings",
         "/BC:\\RYX\\help\\help_general.txt /s'FIND \"TOPIC: Specifying Strings\";FIND C\" Hex Strings\";reset;cursor'"},
        // A folder with a blank in its name is one quoted name behind /B.
        {"C:\\Program Files\\RYX\\help\\", "help_gpcmd.txt", "File List", nullptr,
         "/B\"C:\\Program Files\\RYX\\help\\help_gpcmd.txt\" /s'FIND \"TOPIC: File List\";.help;locate .help;up "
         "1;reset;cursor'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTopicArgs(c.folder, c.file, c.topic, c.subtopic), c.args);
}

TEST(HelpTopicsTest, ArgumentsAreCutAtTheLimit)
{
    // The 400 letters and the fixed text around them overrun the limit. The result must then be
    // exactly HELP_ARGS_MAX long: cut, neither refused nor left empty.
    std::string topic(400, 'X');
    EXPECT_EQ(HelpTopicArgs("C:\\h\\", "help_epcmd.txt", topic.c_str(), nullptr).size(),
              static_cast<size_t>(HELP_ARGS_MAX));
}

TEST(HelpTopicsTest, TableOfContentsBrowseArguments)
{
    struct Case {
        int row;
        const char* args;
    };
    // A title is looked up with its padding. "TOPIC: " takes 7 characters of the row and "Edit
    // Window" 11, so HELP_TOC_WIDTH - 7 - 11 blanks rebuild the title as the table holds it. The
    // chapter row takes its title from HelpTocTitle instead.
    const Case cases[] = {
        {HelpTocIndexOfTitle(HelpTocTitle(0)),
         "/BC:\\h\\help_general.txt /s'FIND \"CHAPTER: Introduction\";.help;locate .help;up 1;reset'"},
        {HelpTocIndexOfTitle(std::string("Edit Window") + std::string(HELP_TOC_WIDTH - 7 - 11, ' ')),
         "/BC:\\h\\help_general.txt /s'FIND \"TOPIC: Edit Window\";.help;locate .help;up 1;reset'"},
    };
    for (const Case& c : cases) {
        // Stops here when a title was not found, before the negative row is used as an index.
        ASSERT_GE(c.row, 0);
        EXPECT_EQ(HelpTocBrowseArgs("C:\\h\\", HelpTocDisplayText(c.row)), c.args);
    }
    // The subtopic Hex Strings shows behind six blanks and is found by its
    // SUBTOPIC heading.
    int hex = -1;
    // rfind with position 0 is a prefix test, so the six blanks must open the text. The loop does
    // not stop at a hit; the last matching row would be kept.
    for (int i = 0; i < HelpTocCount(); i++)
        if (HelpTocDisplayText(i).rfind("      Hex Strings", 0) == 0)
            hex = i;
    ASSERT_GE(hex, 0);
    EXPECT_EQ(HelpTocBrowseArgs("C:\\h\\", HelpTocDisplayText(hex)),
              "/BC:\\h\\help_general.txt /s'FIND \"SUBTOPIC: Hex Strings\";.help;locate .help;up 1;reset'");
    // Dropping the six blanks of the indent gives the title again, and looking that up must lead
    // back to the same row.
    EXPECT_EQ(HelpTocIndexOfTitle(HelpTocDisplayText(hex).substr(6)), hex);
    // Any other indent: no keyword.
    EXPECT_EQ(HelpTocBrowseArgs("C:\\h\\", " Odd"),
              "/BC:\\h\\help_general.txt /s'FIND \"Odd\";.help;locate .help;up 1;reset'");
}

TEST(HelpTopicsTest, DisplayTextsKeepThePadding)
{
    // A chapter shows without indent. "CHAPTER: " is 9 characters and "Introduction" 12, so the
    // rest of the row's width is blanks.
    EXPECT_EQ(HelpTocDisplayText(0), std::string("Introduction") + std::string(HELP_TOC_WIDTH - 9 - 12, ' '));
    EXPECT_EQ(HelpTocDisplayText(1).substr(0, 18), "   Feature Summary");
    // A topic loses the 7 characters of "TOPIC: " and gains an indent of 3, so its text is 4
    // shorter than the table row.
    EXPECT_EQ(HelpTocDisplayText(1).size(), static_cast<size_t>(3 + HELP_TOC_WIDTH - 7));
}

TEST(HelpTopicsTest, ProcessCommandLineQuotesTheProgram)
{
    EXPECT_EQ(HelpProcessCommandLine("C:\\Program Files\\RYX\\bin\\ryxgui.exe", "/Bx.txt"),
              "\"C:\\Program Files\\RYX\\bin\\ryxgui.exe\" /Bx.txt");
}

TEST(HelpTopicsTest, HelpFolderAndFileNames)
{
    // The folder comes back with one closing backslash whether or not it was given with one, so a
    // file name can be put straight behind it.
    EXPECT_EQ(HelpFolderOf("C:\\RYX\\help"), "C:\\RYX\\help\\");
    EXPECT_EQ(HelpFolderOf("C:\\RYX\\help\\"), "C:\\RYX\\help\\");
    EXPECT_EQ(HelpFileOfKey("GPCMD"), "help_gpcmd.txt");
    EXPECT_EQ(HelpFileOfKey("GENERAL"), "help_general.txt");
}

TEST(HelpTopicsTest, OperandKinds)
{
    struct Case {
        const char* operand;
        HelpOperandKind kind;
        const char* text;
    };
    // The first word decides the kind in either case of letters, and blanks before it do not
    // count. README and CTAGS hand on the word behind them in upper case. An operand that is no
    // keyword becomes the text itself, and a blank one asks for context help.
    const Case cases[] = {
        {"", HELP_CONTEXT, ""},
        {"   ", HELP_CONTEXT, ""},
        {"faq", HELP_FAQ, ""},
        {"FAQS", HELP_FAQ, ""},
        {"license", HELP_LICENSE, ""},
        {"readme changes", HELP_README, "CHANGES"},
        {"README", HELP_README, ""},
        {"  ctags   source", HELP_CTAGS, "SOURCE"},
        {"change", HELP_WORD, "CHANGE"},
        {"  c", HELP_WORD, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        HelpOperand parsed = HelpOperandParse(c.operand);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.text, c.text);
    }
    EXPECT_EQ(HelpOperandParse(std::string(300, 'A').c_str()).text.size(), static_cast<size_t>(HELP_OPERAND_MAX));
}

TEST(HelpTopicsTest, DialogHelpMapLookup)
{
    const DialogHelpRow* change = DialogHelpFind(DialogHelpMap, "CHANGE");
    ASSERT_NE(change, nullptr);
    EXPECT_STREQ(change->topic, "CHANGE");
    EXPECT_STREQ(change->key, "EPCMD");
    const DialogHelpRow* font = DialogHelpFind(DialogHelpMap, "FONTMENU");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->topic, "Dialog Font");
    EXPECT_STREQ(font->key, "GENERAL");
    EXPECT_EQ(DialogHelpFind(DialogHelpMap, "change"), nullptr); // exact, upper case
    // These names have no row, so the lookup gives null and a caller must test for that before it
    // reads topic or key.
    for (const char* none : {"HELPTOC", "TOCFIND", "QRFGPCMD", "ABOUT"})
        EXPECT_EQ(DialogHelpFind(DialogHelpMap, none), nullptr) << none;
}

// --- FIND and RFIND of the table of contents ------------------------------------------

int TitleRow(const char* keywordAndTitle)
{
    for (int i = 0; i < HelpTocCount(); i++)
        if (std::string(HelpTocList[i]) == keywordAndTitle)
            return i;
    // Differs from the -1 and -7 that the tests start their row with, so a title missing from the
    // table cannot pass as a match with an untouched row.
    return -2;
}

TEST(HelpTocSearchTest, FindThenRfindToTheEndAndAgainFromTheTop)
{
    HelpTocSearch state;
    int row = -1;
    ASSERT_EQ(HelpTocFind(&state, "introduction", &row), TOC_HIT);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(state.lastFind, "INTRODUCTION");
    // RFIND goes on behind the last hit, so it passes the chapter row and finds the topic of the
    // same name.
    ASSERT_EQ(HelpTocRfind(&state, &row), TOC_HIT);
    EXPECT_EQ(row, TitleRow("TOPIC: Introduction"));
    // Running off the end resets lastHit to -1. That is why the next RFIND starts at the top and
    // finds row 0 again.
    EXPECT_EQ(HelpTocRfind(&state, &row), TOC_NOT_FOUND);
    EXPECT_EQ(state.lastHit, -1);
    ASSERT_EQ(HelpTocRfind(&state, &row), TOC_HIT);
    EXPECT_EQ(row, 0);
}

TEST(HelpTocSearchTest, RefusalsAndMisses)
{
    HelpTocSearch state;
    int row = -7;
    EXPECT_EQ(HelpTocRfind(&state, &row), TOC_EMPTY);
    EXPECT_EQ(HelpTocFind(&state, "", &row), TOC_EMPTY);
    EXPECT_EQ(HelpTocFind(&state, "no such title", &row), TOC_NOT_FOUND);
    // A miss still keeps the text in upper case as the last one searched for, while the caller's
    // row stays as it was in all three refusals.
    EXPECT_EQ(state.lastFind, "NO SUCH TITLE");
    EXPECT_EQ(row, -7);
    // A new FIND starts at the top again.
    ASSERT_EQ(HelpTocFind(&state, "strparse", &row), TOC_HIT);
    // The text matches as part of a title and the rows come in table order: STRPARSE first, then
    // the two longer names that begin with it.
    EXPECT_EQ(row, TitleRow("TOPIC: STRPARSE"));
    ASSERT_EQ(HelpTocRfind(&state, &row), TOC_HIT);
    EXPECT_EQ(row, TitleRow("TOPIC: STRPARSEX"));
    ASSERT_EQ(HelpTocRfind(&state, &row), TOC_HIT);
    EXPECT_EQ(row, TitleRow("TOPIC: STRPARSEWORD"));
}

TEST(HelpTocSearchTest, RfindAfterAHitOnTheLastRowStartsAtTheTop)
{
    HelpTocSearch state;
    int row = -1;
    ASSERT_EQ(HelpTocFind(&state, "calling external", &row), TOC_HIT);
    // The first match from the top is the last row, so it is the sole match. With no row left
    // behind it, RFIND wraps at once and hits it again instead of reporting a miss first.
    EXPECT_EQ(row, HelpTocCount() - 1);
    ASSERT_EQ(HelpTocRfind(&state, &row), TOC_HIT);
    EXPECT_EQ(row, HelpTocCount() - 1);
}

} // namespace
