/*
 * Command lines are fed to an edit session, and what the recording front end, the task and the
 * file profile show afterwards is compared with expected values. Two tests compare the GUI and
 * 3270 command tables row by row, and a third ties the command ids to their rows; the rest run
 * through the fixture. There a case usually closes open files, clears the front end's records,
 * picks the program if it matters, opens a small file and runs a line. The outcome is then read
 * from the top line, the layout, the messages and the commands handed to the global executor. The
 * fixture's session, task and front end are shared by all steps of a test, so the order of
 * closing, clearing and opening matters.
 */
#include "edit/command_processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/edit_file.h"
#include "core/file_profile.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// Each line's text is its own 1-based number, so a test can read the position of the view straight
// from the top line: after "l 5" the top word is "5". A count of 0 gives an empty list.
std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; i++)
        lines.push_back(std::to_string(i));
    return lines;
}

// The text of a file of count lines "line 1" .. "line n".
std::string FileOfLines(int count)
{
    std::string bytes;
    // Every line, the last one included, ends in CR LF, so the file holds exactly count terminated
    // lines and the record count can be compared with count directly.
    for (int i = 1; i <= count; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    return bytes;
}

// Walks the task's line list from its first line and counts the records, passing over lines that
// hold no file data. It sees what has been loaded so far: for a file read in parts the result
// stays below the file's own line count until the rest is in.
int DataLineCount(EditTask* task)
{
    int n = 0;
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        n += LineIsData(l) ? 1 : 0;
    return n;
}

// --- The tables -------------------------------------------------------------

TEST(EditCmdTableTest, IdsAreRowIndexesAndOnlyTabsIsHidden)
{
    // A row with an empty name ends the table, so the loop leaves rows at the number of real rows.
    // The id of a row must equal its index because the table is indexed by command id, as
    // TheIdNamesMatchTheRows does.
    int rows = 0;
    for (; EditCmdTable[rows].name[0] != '\0'; rows++) {
        EXPECT_EQ(EditCmdTable[rows].id, rows) << EditCmdTable[rows].name;
        // TABS has flag 0 and every other row has flag 1. The name is streamed into the failure
        // text because an index alone would not tell which row is off.
        EXPECT_EQ(EditCmdTable[rows].flag, strcmp(EditCmdTable[rows].name, "TABS") == 0 ? 0 : 1)
            << EditCmdTable[rows].name;
    }
    // The count is held against the constant and against a literal. A new row therefore needs the
    // constant and this number changed together, and a row lost along with its count is still
    // noticed.
    EXPECT_EQ(rows, EDIT_CMD_TABLE_ROWS);
    EXPECT_EQ(rows, 63);

    // Alphabetical, except that TABS stands right after TEMPLATE.
    std::vector<std::string> names;
    // Both start at -1 so that a missing name fails the last check: without TABS the comparison is
    // -1 against a value of 0 or more, and with both names gone it is -1 against 0.
    int tabs = -1, templ = -1;
    for (int i = 0; i < rows; i++) {
        if (strcmp(EditCmdTable[i].name, "TABS") == 0)
            tabs = i;
        else
            names.push_back(EditCmdTable[i].name);
        if (strcmp(EditCmdTable[i].name, "TEMPLATE") == 0)
            templ = i;
    }
    // The comparison is by character code. TABS was kept out of the list because it sorts before
    // TEMPLATE but stands behind it, which would make the check fail.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(tabs, templ + 1);
}

// The 3270 table is checked by walking both tables at once. The index i follows the GUI table and
// j the 3270 one; skipping IMPORT moves i alone, so from there on each command's id is one lower
// in the 3270 table. 63 GUI rows less that one give the 62 expected.
TEST(EditCmdTableTest, The3270TableIsTheGuiTableWithoutImportAndDeleolHidden)
{
    int rows = 0;
    for (; EditCmdTable3270[rows].name[0] != '\0'; rows++) {
        EXPECT_EQ(EditCmdTable3270[rows].id, rows) << EditCmdTable3270[rows].name;
    }
    EXPECT_EQ(rows, EDIT_CMD_TABLE_3270_ROWS);
    EXPECT_EQ(rows, 62);

    int j = 0;
    for (int i = 0; EditCmdTable[i].name[0] != '\0'; i++) {
        const char* name = EditCmdTable[i].name;
        if (strcmp(name, "IMPORT") == 0)
            continue;
        // This has to stop the test rather than just record a failure: if the GUI table had more
        // rows than expected, j would run past the end row of the 3270 table and the next lines
        // would read outside the array.
        ASSERT_LT(j, rows);
        EXPECT_STREQ(EditCmdTable3270[j].name, name);
        // The flag is taken from the GUI row, so TABS stays at 0 here as well; DELEOL is the one
        // row whose flag is forced to 0 for the 3270 table.
        EXPECT_EQ(EditCmdTable3270[j].flag, strcmp(name, "DELEOL") == 0 ? 0 : EditCmdTable[i].flag) << name;
        j++;
    }
    EXPECT_EQ(j, rows);
}

TEST(EditCmdTableTest, TheIdNamesMatchTheRows)
{
    // That ids equal row indexes does not prove that the named constants point at the right
    // commands. A row inserted without moving the constants would shift every later name, and
    // these samples from the start, middle and end of the table would show it.
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {ECMD_BOTTOM, "BOTTOM"}, {ECMD_DELETE, "DELETE"}, {ECMD_FIND, "FIND"},   {ECMD_IMPORT, "IMPORT"},
        {ECMD_LEFT, "LEFT"},     {ECMD_LOCATE, "LOCATE"}, {ECMD_TABS, "TABS"},   {ECMD_TOP, "TOP"},
        {ECMD_XKEYBOARD, "XKEYBOARD"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(EditCmdTable[c.id].name, c.name);
    }
}

// --- Splitting a line ---------------------------------------------------------

class CommandProcessorTest : public EditScenario {};

// A quote of one kind makes the other kind and semicolons plain text until it is closed, and an
// unclosed quote takes in the rest of the line: "foo 'open;bar" is one command. Empty or blank
// pieces are dropped without a message. Blanks between word and operands shrink to one, while
// trailing blanks of the operands stay, as in "FOO bar  ".
TEST_F(CommandProcessorTest, SplitsAtSemicolonsOutsideQuotes)
{
    // Words outside the table show how the line was cut: each command goes
    // to the global executor as the upper-cased word and the operands as typed.
    const struct {
        const char* line;
        const char* commands;
    } cases[] = {
        {"foo a;bar b", "FOO a\nBAR b\n"},
        {"foo 'a;b'; bar", "FOO 'a;b'\nBAR\n"},
        {"foo \"x;y\";bar", "FOO \"x;y\"\nBAR\n"},
        {"foo 'it\"s;one'", "FOO 'it\"s;one'\n"},
        {"foo \"it's;one\";bar", "FOO \"it's;one\"\nBAR\n"},
        {"foo 'open;bar", "FOO 'open;bar\n"},
        {" ; ;; foo ;; ", "FOO\n"},
        {"foo a;;;bar", "FOO a\nBAR\n"},
        {"foo    bar  ", "FOO bar  \n"},
        {"Foo Bar;baz", "FOO Bar\nBAZ\n"},
        {"", ""},
        {";; ; ", ""},
    };
    for (const auto& c : cases) {
        // Closing comes before clearing, so whatever closing the previous case's file may record
        // is thrown away too and each case starts from empty records.
        CloseAll();
        fe.Clear();
        Open({"one", "two"});
        Run(c.line);
        EXPECT_EQ(Commands(), c.commands) << c.line;
        EXPECT_EQ(Messages(), "") << c.line;
    }
}

TEST_F(CommandProcessorTest, BlanksAndSemicolonsAroundOneTopRunItOnce)
{
    Open(Numbered(20));
    // The view is moved away from the top first; otherwise it would show "T" whether or not TOP
    // ran.
    Run("l 5");
    ASSERT_EQ(TopWord(), "5");
    // Zeroed after the locate, so the value of 1 below comes from the second line alone and shows
    // that the blank pieces around TOP did not run it again.
    fe.focusCommandLine = 0;
    Run(" ; ;top ; ; ");
    EXPECT_EQ(TopWord(), "T");
    EXPECT_EQ(fe.focusCommandLine, 1);
    EXPECT_EQ(Commands(), "");
}

// The limit applies to the line as a whole, before it is cut into commands: 1023 characters run
// and 1024 do not, in both programs. The message quotes the first 16 characters, here "foo " and
// twelve letters.
TEST_F(CommandProcessorTest, LinesOfMoreThan1023CharactersAreRefusedWhole)
{
    const struct {
        size_t length;
        bool gui;
        bool runs;
        const char* message;
    } cases[] = {
        {1023, true, true, ""},
        {1024, true, false,
         "[1,3] Command starting with 'foo aaaaaaaaaaaa...' exceeds max command string length allowed.\n"},
        {5000, true, false,
         "[1,3] Command starting with 'foo aaaaaaaaaaaa...' exceeds max command string length allowed.\n"},
        {1023, false, true, ""},
        // ryx3270 shows it in a box of its own (the fake records beep -1).
        {1024, false, false,
         "[1,-1] Command starting with 'foo aaaaaaaaaaaa...' exceeds max command string length allowed.\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        Open({"one"});
        // "foo " takes four characters, so the filler is the wanted length less 4: for 1023 that
        // is 1019 letters.
        std::string line = "foo " + std::string(c.length - 4, 'a');
        Run(line);
        EXPECT_EQ(Messages(), c.message) << c.length;
        // The count must hold before the first entry is read below, so a mismatch ends the test
        // instead of indexing an empty list.
        ASSERT_EQ(fe.commands.size(), c.runs ? 1u : 0u) << c.length;
        if (c.runs) {
            EXPECT_EQ(fe.commands[0].text, "FOO " + std::string(c.length - 4, 'a'));
        }
    }
}

TEST_F(CommandProcessorTest, NothingOfARefusedLineRuns)
{
    Open(Numbered(20));
    Run("l 5");
    // "top;" and 1020 blanks make 1024 characters, one more than allowed. Trailing blanks count,
    // and the valid TOP at the front must not run either, so the view has to stay at 5.
    std::string line = "top;" + std::string(1020, ' ');
    Run(line);
    EXPECT_EQ(TopWord(), "5");
    EXPECT_TRUE(fe.HasMessage("Command starting with 'top;            ...' exceeds max command string length "
                              "allowed."));
}

// --- Prefix-area commands -------------------------------------------------

TEST_F(CommandProcessorTest, ColonCommandsGoIntoThePrefixFieldOfTheCursorLine)
{
    // Block starts and refused commands keep their text in the field, so the
    // field shows where the text went.
    const struct {
        const char* line;
        int topLine;   // LOCATE operand that sets the view first (0: top of file)
        int cursorRow; // 0: the command field
        int position;  // list position of the line that gets the text
        const char* prefix;
        const char* messages;
    } cases[] = {
        {":cc", 0, 3, 2, "cc", ""},     // row 3 shows "two"
        {"::cc", 0, 3, 2, "cc", ""},    // every leading ':' goes
        {"  :rr3", 0, 2, 1, "rr3", ""}, // blanks before the command are skipped
        // a label, into the top line, where labels are refused
        {".lab", 0, 0, 0, ".lab", "[1,2] '.LAB' not allowed on TOF Line..\n"},
        {":cc", 2, 0, 2, "cc", ""},     // the top line of a scrolled view
        // the field holds 9 characters
        {":abcdefghijkl", 0, 2, 1, "abcdefghi", "[1,2] 'ABCDEFGHI' is not a valid line command.\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open({"one", "two", "three"});
        // The locate runs before the cursor is placed because a row is counted from the top of the
        // view. Row r shows list position topLine + r - 1: with the view at the top of file, row 3
        // is position 2, the record "two". With the cursor in the command field the text goes to
        // the top line itself.
        Run({Cmd("locate " + std::to_string(c.topLine)), CursorAt(c.cursorRow, 1)});
        fe.Clear();
        Run(c.line);
        // Positions 0 to 4 are the top line, the three records and the bottom line. All five are
        // read, so text that also landed in a second field would be noticed.
        for (int p = 0; p <= 4; p++) {
            const std::string field = LineGetPrefixCmd(At(p));
            const std::string expected = p == c.position ? c.prefix : "";
            // Strips the blanks that pad the field. A field of blanks makes the search return
            // npos, and npos + 1 wraps round to 0, which leaves an empty string; "cc" followed by
            // blanks gives index 1 and keeps 2 characters.
            EXPECT_EQ(field.substr(0, field.find_last_not_of(' ') + 1), expected) << c.line << " at " << p;
        }
        EXPECT_EQ(Messages(), c.messages) << c.line;
        EXPECT_EQ(Commands(), "") << c.line;
    }
}

// "::r2" with the cursor on row 2 adds two copies of "one", so two records become four. The whole
// dump is compared to pin the side effects as well: the view stays at the top of file, the cursor
// goes from row 2, column 3 to row 3, column 1, and the file counts as modified.
TEST_F(CommandProcessorTest, APrefixCommandRunsOnTheCursorLine)
{
    Open({"one", "two"});
    Run({CursorAt(2, 3), Cmd("::r2")});
    EXPECT_EQ(Dump(),
              ">TOF *** Top of File ***\n"
              " DATA one\n"
              " DATA one\n"
              " DATA one\n"
              " DATA two\n"
              " BOF *** Bottom of File ***\n"
              "cursor 3,1\n"
              "counts 0/0\n"
              "modified 1\n");
}

TEST_F(CommandProcessorTest, CommandsAfterAPrefixCommandStillRun)
{
    Open(Numbered(20));
    // The cursor row is resolved against the view at the time of the command. With record 5 on the
    // first row, row 2 is record 6; without the locate it would be record 1.
    Run({Cmd("l 5"), CursorAt(2, 1)});
    Run(":d;top");
    EXPECT_EQ(TopWord(), "T");
    // Row 2 showed line 6: it is gone.
    EXPECT_EQ(LineText(Data(6)), "7");
    EXPECT_EQ(DataLineCount(task), 19);
}

// --- Words, aliases and the global executor ---------------------------------

TEST_F(CommandProcessorTest, AliasesAndLetterCaseReachTheCommand)
{
    // The two result columns tell the routes apart. A table command moves the view and leaves
    // nothing with the global executor, while a global word leaves the view at "T" and shows up in
    // the executor's record. An alias is swapped for its full name on the table route only: "e"
    // reaches the executor as "E".
    const struct {
        const char* line;
        const char* top;
        const char* commands;
    } cases[] = {
        {"bottom", "12", ""},
        {"BOT", "12", ""},
        {"bOtToM", "12", ""},
        {"l 7", "7", ""},
        {"LOC 7", "7", ""},
        {"locate 7", "7", ""},
        // Aliases of global commands go on with the word as typed.
        {"e other.txt", "T", "E other.txt\n"},
        {"b x", "T", "B x\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open(Numbered(20));
        Run(c.line);
        EXPECT_EQ(TopWord(), c.top) << c.line;
        EXPECT_EQ(Commands(), c.commands) << c.line;
    }
}

TEST_F(CommandProcessorTest, AnAddedAliasIsUsed)
{
    // An alias is given as its name, a blank and the word it stands for, so "go 9" must act as
    // "locate 9". The assertion stops the test if the alias was not added, since the later checks
    // would then mislead.
    ASSERT_NE(AliasAdd(session, SessCmdAliasList(session), "GO LOCATE"), nullptr);
    Open(Numbered(20));
    Run("go 9");
    EXPECT_EQ(TopWord(), "9");
    EXPECT_EQ(Commands(), "");
}

TEST_F(CommandProcessorTest, FindAndItsAliasRunTheSearch)
{
    for (const char* line : {"find beta", "f beta", "FIND beta"}) {
        CloseAll();
        fe.Clear();
        Open({"alpha", "beta", "gamma"});
        Run(line);
        // Each round opens the file anew, so the counters belong to this one search. Both read 1
        // after it, and the empty executor record shows that the word was taken from the table in
        // each spelling.
        EXPECT_EQ(TaskFindCount(task), 1) << line;
        EXPECT_EQ(TaskChangeCount(task), 1) << line;
        EXPECT_EQ(Commands(), "") << line;
    }
}

TEST_F(CommandProcessorTest, ACutWordIsNeverATableCommand)
{
    // "TOP" followed by 30 more characters: the first 31 are no table word.
    Open(Numbered(20));
    Run("l 5");
    Run("top" + std::string(30, 'p'));
    EXPECT_EQ(TopWord(), "5");
    // The word has 33 characters. The first 31, "TOP" and 28 more, form the upper-cased command
    // word; the two left over become operands and keep their lower case.
    EXPECT_EQ(Commands(), "TOP" + std::string(28, 'P') + " pp\n");
}

TEST_F(CommandProcessorTest, WordsOutsideTheTableReachTheGlobalExecutor)
{
    // Without a file, table commands and prefix commands are refused with a message, but global
    // words still run. A refusal does not end the line: in "foo;top;bar x" both outer commands
    // reach the executor. The last case has a word of 40 characters, so 31 form the command and 9
    // begin the operands.
    const struct {
        bool withTask;
        const char* line;
        const char* commands;
        const char* messages;
    } cases[] = {
        {true, "foo bar", "FOO bar\n", ""},
        {false, "foo bar", "FOO bar\n", ""},
        {false, "top", "", "[1,2] Not in file EDIT, command ignored.\n"},
        {false, ":d", "", "[1,2] Not in file EDIT, command ignored.\n"},
        {false, "foo;top;bar x", "FOO\nBAR x\n", "[1,2] Not in file EDIT, command ignored.\n"},
        // A word longer than 31 characters is cut; its rest starts the operands.
        {true, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn x", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE fghijklmn x\n", ""},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        if (c.withTask)
            Open({"one"});
        Run(c.line);
        EXPECT_EQ(Commands(), c.commands) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
        // Cases that were refused leave no record, so the list is tested before its first entry is
        // read.
        if (!fe.commands.empty()) {
            EXPECT_EQ(fe.commands[0].post, 0) << c.line; // synchronous
        }
    }
}

// --- Commands whose work is not there yet ---------------------------------

TEST_F(CommandProcessorTest, CommandsNotYetAvailableSaySo)
{
    // Every case must leave the file and the view as they were. What differs is how the command
    // ends: with a message about what it lacks, at the global executor because the 3270 table has
    // no such row, or silently when a dialog is cancelled.
    const struct {
        bool gui;
        const char* line;
        int cursorRow;
        const char* messages;
        const char* commands;
    } cases[] = {
        {true, "tagfind x", 0, "[1,1] TAGFIND: variable ZCTAGSACTION must be set to 'browse' or 'edit' before using TAGFIND.\n", ""},
        // COPY, CUT and DELETE without operands need a selection or the cursor.
        {true, "copy", 0, "[1,2] No selection\n", ""},
        {true, "cut", 0, "[1,2] No selection\n", ""},
        {true, "del", 0, "[1,2] No selection\n", ""},
        // ryx3270 has no IMPORT; its later rows keep their own commands.
        {false, "import x.txt", 0, "", "IMPORT x.txt\n"},
        {false, "tagfind x", 0, "[1,1] TAGFIND: variable ZCTAGSACTION must be set to 'browse' or 'edit' before using TAGFIND.\n", ""},
        {false, "hexin 41", 0, "[1,2] HEXIN cursor must in data portion of text line.\n", ""},
        // Without a file name the front end decides; this one has no panels
        // of its own, so the core goes on: COPYL wants its destination and
        // EXPORT's file dialog is cancelled.
        {false, "copyl", 0, "[1,2] Use A or B line command to set destination for COPYL.\n", ""},
        {false, "export", 0, "", ""},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        Open({"one", "two"});
        // The cursor is placed before the command because some of these look at it. Row 0 stands
        // for the command field, so no record is under the cursor, which is what the selection and
        // HEXIN cases depend on.
        Run({CursorAt(c.cursorRow, 7), Cmd(c.line)});
        EXPECT_EQ(Messages(), c.messages) << c.line;
        EXPECT_EQ(Commands(), c.commands) << c.line;
        EXPECT_EQ(Layout(), ">T|one|two|B") << c.line;
    }
}

TEST_F(CommandProcessorTest, The3270TableReachesTheSameCommands)
{
    Use3270();
    Open(Numbered(20));
    // TABS, XKEYBOARD and LOCATE all sort after IMPORT, so their ids are one lower in the 3270
    // table than in the GUI one. Dispatching by the GUI numbers would run a neighbouring command,
    // and each of the three leaves a trace of its own to tell.
    Run({CursorAt(4, 12), Cmd("tabs"), Cmd("xkeyboard"), Cmd("l 6")});
    EXPECT_EQ(TopWord(), "6");
    EXPECT_EQ(std::string(VarGetValue(session, "ZEDITPOS")), "12,4") << "the column, a comma and the row";
    EXPECT_EQ(Commands(), "DIALOG XKEYBOARD (posted)\n");
    EXPECT_TRUE(fe.HasMessage("Edit does not support the TABS primary command.\n\nUse PROFILE command to view "
                              "current file profile (see field 'TabKeyStopsAt')."));
}

// --- Inline commands -----------------------------------------------------------

TEST_F(CommandProcessorTest, CapsSetsTheProfile)
{
    const struct {
        const char* line;
        int capsMode;
        int caps;
        const char* messages;
    } cases[] = {
        {"caps", CAPS_AUTO, 1, "[1,2] CAPS requires one parameter, ON or OFF.\n"},
        {"caps on", CAPS_ON, 1, ""},
        {"CAPS On", CAPS_ON, 1, ""},
        {"caps off", CAPS_OFF, 0, ""},
        {"caps off ;", CAPS_OFF, 0, ""},
        {"caps yes", CAPS_AUTO, 1, "[1,2] CAPS parameter must be ON or OFF\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open({"one"});
        // Starting from CAPS_AUTO with caps at 1 gives each outcome its own pair: a refusal keeps
        // AUTO and 1, "on" gives ON and 1, "off" gives OFF and 0.
        task->profile->capsMode = CAPS_AUTO;
        task->profile->caps = 1;
        Run(c.line);
        EXPECT_EQ(task->profile->capsMode, c.capsMode) << c.line;
        EXPECT_EQ(task->profile->caps, c.caps) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
    }
}

TEST_F(CommandProcessorTest, CapsWritesTheProfileUnlessItIsLocked)
{
    for (int locked = 0; locked <= 1; locked++) {
        // Each round gets a fresh folder, so the profile written in the unlocked round cannot be
        // read back in the locked one.
        ScratchDir dir;
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        CloseAll();
        Open({"one"});
        // The lock is set on the open file's own profile, after opening and before the command. In
        // the locked round the profile loaded below must still read CAPS_OFF, which shows that
        // CAPS ON did not reach the disk.
        task->profile->lock = locked;
        Run("caps on");
        FileProfile* written = FileProfileLoad(session, "TEST");
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->capsMode, locked ? CAPS_OFF : CAPS_ON) << locked;
        // The loaded profile is a separate object from the one the task uses and has to be
        // released by the test.
        FileProfileFree(session, written);
    }
}

TEST_F(CommandProcessorTest, ColormapRecoloursEveryLine)
{
    const struct {
        const char* line;
        bool coloursKept;
        const char* messages;
    } cases[] = {
        {"colormap", true, "[1,2] COLORMAP requires one parameter:  P1 = colorization-type\n"},
        {"colormap none", false, ""},
        {"colormap abcdefgh", false, "[1,2] COLORMAP name too long.\n"},
        // No colourisation profile can be read: the file shows plain.
        {"colormap cpp", false, ""},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        Open({"one", "two"});
        TextCopyBounded(task->profile->color, sizeof task->profile->color, "C");
        // Both records get colour attributes by hand, so a null pointer after the command means
        // that the command dropped them. The assertion below makes sure there was something to
        // drop. Without an operand the colours stay, while a name that is too long is reported and
        // still clears them.
        LineAttrAlloc(task, Data(1));
        LineAttrAlloc(task, Data(2));
        ASSERT_NE(LineGetAttrs(Data(1)), nullptr);
        Run(c.line);
        EXPECT_EQ(LineGetAttrs(Data(1)) != nullptr, c.coloursKept) << c.line;
        EXPECT_EQ(LineGetAttrs(Data(2)) != nullptr, c.coloursKept) << c.line;
        // The profile keeps naming its colours, so a later load colours again.
        EXPECT_STREQ(task->profile->color, "C") << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
    }
}

TEST_F(CommandProcessorTest, HexTogglesTheHexLines)
{
    // In hex mode three display lines, h, l and s, stand before each record. Repeating "hex on"
    // must not add a second set, and an operand other than ON or OFF switches the display off, so
    // "hex on;hex yes" ends with the plain layout.
    const struct {
        const char* line;
        int hexMode;
        const char* layout;
    } cases[] = {
        {"hex", 1, ">T|h|l|s|a|h|l|s|b|h|l|s|B"},
        {"hex;hex", 0, ">T|a|b|B"},
        {"hex on", 1, ">T|h|l|s|a|h|l|s|b|h|l|s|B"},
        {"hex on;hex on", 1, ">T|h|l|s|a|h|l|s|b|h|l|s|B"},
        {"hex on;hex yes", 0, ">T|a|b|B"},
        {"hex off", 0, ">T|a|b|B"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        fe.barsApplied = 0;
        Open({"a", "b"});
        Run(c.line);
        EXPECT_EQ(TaskHexMode(task) ? 1 : 0, c.hexMode) << c.line;
        EXPECT_EQ(Layout(), c.layout) << c.line;
        // A line may hold two HEX commands, so the number of times the bars are applied varies; at
        // least once is what all cases share.
        EXPECT_GE(fe.barsApplied, 1) << c.line;
        EXPECT_EQ(TaskLinesChanged(task), 0) << c.line; // display lines change no file
    }
}

// A command that does nothing of what it was asked says so, and a batch
// run (/S) in which it stood ends as a failure; the same commands done as
// asked leave the run a success.
TEST_F(CommandProcessorTest, RefusedCommandsSayWhatWasNotDoneAndFailABatchRun)
{
    const struct {
        const char* line;
        const char* message; // "" when the command did what it was asked
        const char* layout;
    } cases[] = {
        {"locate .nolabel", "Label '.NOLABEL' not found.", ">T|a|b|B"},
        {"locate .zother", "Label '.ZOTHER' not found.", ">T|a|b|B"},
        {"hex on;hex badword", "HEX parameter 'BADWORD' is not ON or OFF: the hex display is off.", ">T|a|b|B"},
        {"hex yes", "HEX parameter 'YES' is not ON or OFF: the hex display is off.", ">T|a|b|B"},
        {"flip x y", "FLIP takes no operands: 'FLIP x y' was not run.", ">T|a|b|B"},
        {"recolor nothing", "RECOLOR takes no operands: 'RECOLOR nothing' was not run.", ">T|a|b|B"},
        {"bottom 3", "BOTTOM takes no operands: 'BOTTOM 3' was not run.", ">T|a|b|B"},
        {"hex on;hex off", "", ">T|a|b|B"},
        {"recolor", "", ">T|a|b|B"},
        {"flip ", "", ">T|X2|-a|-b|B"},
        {"locate 2", "", "T|a|>b|B"},
    };
    for (const auto& c : cases) {
        // Every case runs as an interactive and as a batch run. Message and layout must be the
        // same in both, and the failure mark may appear only when the run is a batch and the
        // command was refused.
        for (int batch = 0; batch <= 1; batch++) {
            CloseAll();
            fe.Clear();
            SessSetBatchRun(session, batch);
            // Lowered before each run, because a mark left by a refused command would make the
            // next successful case look failed.
            SessSetBatchFailed(session, 0);
            Open({"a", "b"});
            Run(c.line);
            EXPECT_EQ(MessageTexts(), c.message[0] != '\0' ? std::string(c.message) + "\n" : "") << c.line;
            EXPECT_EQ(Layout(), c.layout) << c.line;
            const bool refused = c.message[0] != '\0';
            EXPECT_EQ(SessBatchFailed(session), batch == 1 && refused ? 1 : 0) << c.line << " batch " << batch;
        }
    }
    // The session outlives the loop, so both batch settings are put back to 0 once the cases are
    // done.
    SessSetBatchRun(session, 0);
    SessSetBatchFailed(session, 0);
}

TEST_F(CommandProcessorTest, NumberSetsTheSequenceFields)
{
    // The record is padded to the number columns: 6 blanks, 5 letters and 61 blanks fill columns 1
    // to 72, and the eight digits take 73 to 80. "beta" is one letter shorter and gets 62 blanks.
    const std::string stdA = std::string("      alpha") + std::string(61, ' ') + "00000100";
    const std::string stdB = std::string("      beta") + std::string(62, ' ') + "00000200";
    const struct {
        // The records open with six blanks, so COBOL numbers in columns 1 to 6 replace no text: "
        // alpha" becomes "000100alpha" and the next record gets 000200. The left bound then starts
        // at 7 and the offset is 6. STANDARD and COB+STD need a record length of 80; with 255 they
        // are refused and every profile field keeps its value.
        int32_t maxRecLen;
        bool startCobol;
        const char* line;
        int32_t type, autoMode, start;
        int32_t colStart, colEnd, boundLeft, boundRight, offset;
        std::string texts;
        const char* messages;
    } cases[] = {
        {255, false, "number cobol", NUMTYPE_COBOL, NUMAUTO_INCR, 100, 1, 6, 7, 255, 6, "000100alpha|000200beta", ""},
        {255, false, "number on cobol", NUMTYPE_COBOL, NUMAUTO_INCR, 100, 1, 6, 7, 255, 6, "000100alpha|000200beta",
         ""},
        {255, false, "num cob", NUMTYPE_COBOL, NUMAUTO_INCR, 100, 1, 6, 7, 255, 6, "000100alpha|000200beta", ""},
        {80, false, "number std", NUMTYPE_STANDARD, NUMAUTO_INCR, 100, 73, 80, 1, 72, 0, stdA + "|" + stdB, ""},
        {80, false, "number standard", NUMTYPE_STANDARD, NUMAUTO_INCR, 100, 73, 80, 1, 72, 0, stdA + "|" + stdB, ""},
        {80, false, "number cob+std", NUMTYPE_COBSTD, NUMAUTO_INCR, 100, 1, 6, 7, 72, 6, "000100alpha|000200beta", ""},
        {255, true, "number off", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta", ""},
        // Refusals change nothing.
        {255, false, "number std", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] File profile record length must be 80 before setting number type to STANDARD.\n"},
        {255, false, "number cob+std", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] File profile record length must be 80 before setting number type to COB+STD.\n"},
        {255, false, "number other", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] Use menu OPTIONS, item FILE PROFILES to set line number type OTHER.\n"},
        {255, false, "number cobolx", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] NUMBER parameter must be one of COBOL | STANDARD | COB+STD | OFF\n"},
        {255, false, "number on", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] NUMBER parameter must be one of COBOL | STANDARD | COB+STD | OFF\n"},
        {255, false, "number", NUMTYPE_NONE, NUMAUTO_NONE, 0, 0, 0, 1, 255, 0, "      alpha|      beta",
         "[1,2] NUMBER requires one parameter: P1 = COBOL | STANDARD | COB+STD | OFF\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        ScenarioFile file;
        file.maxRecLen = c.maxRecLen;
        Open({"      alpha", "      beta"}, file);
        FileProfile* p = task->profile;
        // "number off" needs numbering to remove, so the profile is put into the COBOL state by
        // hand. The records were never numbered and are expected to keep their blanks.
        if (c.startCobol) {
            p->numberType = NUMTYPE_COBOL;
            p->numberAuto = NUMAUTO_INCR;
            p->numberStart = p->numberIncrement = 100;
            p->numberColStart = 1;
            p->numberColEnd = 6;
            p->boundLeft = 7;
            p->offset = 6;
        }
        Run(c.line);
        EXPECT_EQ(p->numberType, c.type) << c.line;
        EXPECT_EQ(p->numberAuto, c.autoMode) << c.line;
        EXPECT_EQ(p->numberStart, c.start) << c.line;
        // Start and increment share one expected value because they are equal in every case: 100
        // and 100 with numbering, 0 and 0 without.
        EXPECT_EQ(p->numberIncrement, c.start) << c.line;
        EXPECT_EQ(p->numberColStart, c.colStart) << c.line;
        EXPECT_EQ(p->numberColEnd, c.colEnd) << c.line;
        EXPECT_EQ(p->boundLeft, c.boundLeft) << c.line;
        EXPECT_EQ(p->boundRight, c.boundRight) << c.line;
        EXPECT_EQ(p->offset, c.offset) << c.line;
        EXPECT_EQ(LineText(Data(1)) + "|" + LineText(Data(2)), c.texts) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
        // After an accepted command the view's left column equals the offset, 6 for COBOL, so the
        // number columns lie to the left of it. Refused cases are not checked for this.
        if (c.messages[0] == '\0') {
            EXPECT_EQ(TaskLeftColumn(task), c.offset) << c.line;
        }
    }
}

TEST_F(CommandProcessorTest, NumberAndRenumberAreRefusedInBrowse)
{
    for (const char* line : {"number cobol", "renumber", "ren"}) {
        CloseAll();
        fe.Clear();
        ScenarioFile file;
        file.browse = true;
        Open({"      alpha"}, file);
        // Tells RENUMBER and its alias from "number cobol" by the first letter. These two get a
        // numbering scheme first, so the profile gives them columns to write and browse mode is
        // what they are refused for.
        if (line[0] != 'n') {
            task->profile->numberType = NUMTYPE_COBOL;
            task->profile->numberStart = task->profile->numberIncrement = 100;
            task->profile->numberColStart = 1;
            task->profile->numberColEnd = 6;
        }
        Run(line);
        EXPECT_EQ(LineText(Data(1)), "      alpha") << line;
        EXPECT_EQ(Messages(), "[1,2] In BROWSE, no modify allowed\n") << line;
    }
}

TEST_F(CommandProcessorTest, RenumberWritesTheSequenceNumbers)
{
    Open({"      alpha", "      beta"});
    Run("number cobol");
    // Puts a number out of sequence into the second record; 10 is the length of the new text.
    // RENUMBER then has to rebuild it from the profile's start and increment, 100 + 100 = 200,
    // while the first record comes out as 000100 again.
    LineSetText(task, Data(2), "999999beta", 10);
    Run("renumber");
    EXPECT_EQ(LineText(Data(1)) + "|" + LineText(Data(2)), "000100alpha|000200beta");
}

std::string g_profileOpened;
// Stands in for the profile editor and keeps the name it was called with. A plain function has no
// state of its own, hence the string outside it; each case clears that string first, so an empty
// value means that no editor was opened.
void RecordProfileOpen(Session*, const char* name) { g_profileOpened = name; }

TEST_F(CommandProcessorTest, ProfileShowsItsNoticeAndOpensTheEditor)
{
    const struct {
        int32_t recfm;
        bool editor;
        const char* messages;
    } cases[] = {
        {RECFM_VARIABLE, true, "[1,1] File Profile 'TEST' is in use, you can view it but you can not modify it.\n"},
        {RECFM_FIXED, true, "[1,1] File Profile 'TEST' is in use, you can view it but you can not modify it.\n"},
        // Without an opener (each program sets its own) the notice alone.
        {RECFM_VARIABLE, false, "[1,1] File Profile 'TEST' is in use, you can view it but you can not modify it.\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        g_profileOpened.clear();
        ScenarioFile file;
        file.recfm = c.recfm;
        Open({"one"}, file);
        EditSetProfileEditor(c.editor ? RecordProfileOpen : nullptr);
        Run("prof");
        // The opener is not tied to the session, since the setter takes none. It is taken out
        // right after the run so that it does not stay in place for later cases or tests.
        EditSetProfileEditor(nullptr);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(g_profileOpened, c.editor ? "TEST" : "");
    }
}

// PROFILE shows the file's own profile; the name of another one is refused
// with a word that says so (a fault sound: a batch run ends as a failure),
// and no editor opens.
TEST_F(CommandProcessorTest, ProfileRefusesAnOperand)
{
    // Blanks after PROFILE do not count as an operand, so "profile   " still opens the editor. A
    // real operand is quoted in the message as typed but without its trailing blanks: "cobol  "
    // appears as 'cobol'.
    const struct {
        const char* line;
        const char* messages;
        const char* opened;
    } cases[] = {
        {"profile NOSUCHPROFILE",
         "[1,2] PROFILE shows the profile of the file being edited ('TEST') and takes no operand: 'NOSUCHPROFILE' "
         "was not shown. Use menu OPTIONS, item FILE PROFILES for the other profiles.\n",
         ""},
        {"prof cobol  ",
         "[1,2] PROFILE shows the profile of the file being edited ('TEST') and takes no operand: 'cobol' was not "
         "shown. Use menu OPTIONS, item FILE PROFILES for the other profiles.\n",
         ""},
        {"profile   ", "[1,1] File Profile 'TEST' is in use, you can view it but you can not modify it.\n", "TEST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CloseAll();
        fe.Clear();
        g_profileOpened.clear();
        Open({"one"});
        EditSetProfileEditor(RecordProfileOpen);
        Run(c.line);
        EditSetProfileEditor(nullptr);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(g_profileOpened, c.opened);
    }
}

TEST_F(CommandProcessorTest, RulerAndShowEolSetTheirFlags)
{
    // Without an operand both commands flip the flag, so each is run from 0 and from 1. A wrong
    // operand is reported and leaves the flag where it started, which "showeol x" shows with a
    // flag of 1.
    const struct {
        bool gui;
        int startOn;
        const char* line;
        int on;
        const char* messages;
    } cases[] = {
        {true, 0, "ruler", 1, ""},
        {true, 1, "ruler", 0, ""},
        {true, 0, "ruler on", 1, ""},
        {true, 1, "ruler off", 0, ""},
        {true, 0, "ruler maybe", 0, "[1,1] RULER has one optional parameter:  P1 = ON | OFF\n"},
        {false, 0, "ruler on", 1, ""},
        {true, 0, "showeol", 1, ""},
        {true, 1, "showeol", 0, ""},
        {true, 0, "showeol on", 1, ""},
        {true, 1, "showeol off", 0, ""},
        {true, 1, "showeol x", 1, "[1,1] SHOWEOL parameter must be ON or OFF\n"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        fe.barsApplied = fe.rulerPaints = fe.invalidations = fe.viewChanges = 0;
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        Open({"one"});
        const bool ruler = strncmp(c.line, "ruler", 5) == 0;
        // RULER has its state in two places, the task's flag and the command state, and both get
        // the same start value so that a toggle begins from a consistent pair. The command state
        // is compared for the GUI program alone.
        if (ruler) {
            task->ruler = c.startOn;
            TaskSetCmdState(task, c.startOn);
        } else {
            task->showEol = c.startOn;
        }
        Run(c.line);
        EXPECT_EQ(ruler ? task->ruler : task->showEol, c.on) << c.line;
        if (ruler && c.gui) {
            EXPECT_EQ(TaskCmdState(task), c.on) << c.line;
        }
        EXPECT_EQ(Messages(), c.messages) << c.line;
        // The bars follow a changed ruler; ryx3270 rebuilds its panel instead.
        if (ruler && c.messages[0] == '\0') {
            EXPECT_EQ(c.gui ? fe.barsApplied : fe.viewChanges, 1) << c.line;
        }
        // SHOWEOL repaints in every case.
        if (!ruler) {
            EXPECT_GE(fe.invalidations, 1) << c.line;
        }
    }
}

TEST_F(CommandProcessorTest, TabsExplainsItself)
{
    Open({"one"});
    // Uses the alias "tab", which shows that a row with flag 0 in the table is still found and
    // run. The blank line belongs to the one message; it does not separate two.
    Run("tab");
    EXPECT_EQ(Messages(), "[1,1] Edit does not support the TABS primary command.\n\nUse PROFILE command to view "
                          "current file profile (see field 'TabKeyStopsAt').\n");
}

TEST_F(CommandProcessorTest, CancelDropsTheChangesAndEnds)
{
    for (const char* line : {"cancel", "can"}) {
        CloseAll();
        fe.Clear();
        Open({"one"});
        // Marks the file as changed, so that the count of 0 below is the work of CANCEL. The
        // closing itself is not done here: the command ends by handing END to the global executor.
        task->modified = 1;
        Run(line);
        EXPECT_EQ(TaskLinesChanged(task), 0) << line;
        EXPECT_EQ(Commands(), "END\n") << line;
    }
}

TEST_F(CommandProcessorTest, XKeyboardOpensItsDialog)
{
    Open({"one"});
    Run({CursorAt(2, 9), Cmd("xkeyboard")});
    EXPECT_EQ(Commands(), "DIALOG XKEYBRD (posted)\n");
    // In the GUI program the cursor position is not put into ZEDITPOS and the dialog is XKEYBRD,
    // whereas the 3270 program stores "column,row" and asks for XKEYBOARD.
    EXPECT_EQ(std::string(VarGetValue(session, "ZEDITPOS")), "");
}

TEST_F(CommandProcessorTest, SaveWritesTheFile)
{
    ScratchDir dir;
    const std::string path = dir.Write("save.txt", "one\r\ntwo\r\n");
    for (const char* line : {"save", "s"}) {
        CloseAll();
        ASSERT_NE(OpenFile(path), nullptr);
        // The new text depends on the command, "save!" or "s!". The second round opens the file
        // the first one wrote, so an alias that saved nothing would leave "save!" on disk and
        // fail.
        std::string text = std::string(line) + "!";
        LineSetText(task, Data(1), text.c_str(), static_cast<int32_t>(text.size()));
        task->modified = 1;
        Run(line);
        EXPECT_EQ(ReadFileBytes(path), text + "\r\ntwo\r\n") << line;
        EXPECT_EQ(TaskLinesChanged(task), 0) << line;
    }
    CloseAll(); // the file is let go before its folder goes
}

// --- TOP and BOTTOM -----------------------------------------------------------

TEST_F(CommandProcessorTest, BottomShowsTheEndOfTheFileInTheLastRow)
{
    // The bottom line takes the last row and records fill the rest. With 10 rows, 9 records fit,
    // so 20 records start at 20 - 9 + 1 = 12, and 3 records leave the top of file in view. The
    // four hidden records share one row, which brings the start up to 9. In hex mode two records
    // use 8 of 12 rows with one for the bottom line; a third would need 13.
    const struct {
        bool gui;
        int rows;
        std::vector<std::string> lines;
        const char* before;
        const char* top;
    } cases[] = {
        {true, 10, Numbered(20), "", "12"},
        {true, 10, Numbered(3), "", "T"},
        {true, 10, Numbered(9), "", "1"},
        {true, 10, Numbered(10), "", "2"},
        // Hidden lines take no row; their placeholder takes one.
        {true, 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "x|15", "x|16",
                    "x|17", "x|18", "19", "20"},
         "", "9"},
        // In hex mode a record and its hex lines take four rows.
        {true, 12, Numbered(20), "hex on", "19"},
        // ryx3270's ruler row takes one row of the body.
        {false, 10, Numbered(20), "ruler on", "13"},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        SessSetRows(session, c.rows);
        Open(c.lines);
        // The cursor is placed between the two commands, so BOTTOM itself must bring it back to
        // row 0, column 0 and the command field.
        Run({Cmd(c.before), CursorAt(3, 5), Cmd("bottom")});
        EXPECT_EQ(TopWord(), c.top) << c.top;
        EXPECT_EQ(TaskCursorRow(task), 0) << c.top;
        EXPECT_EQ(TaskCursorCol(task), 0) << c.top;
        EXPECT_EQ(task->focusPane, FOCUS_COMMAND) << c.top;
    }
}

TEST_F(CommandProcessorTest, TopShowsTheTopOfFileAndKeepsTheCursorRow)
{
    Open(Numbered(20));
    // BOTTOM resets the cursor, so row 3 is set after it. TOP, unlike BOTTOM, must then leave the
    // row alone while still moving the focus to the command line.
    Run({Cmd("bottom"), CursorAt(3, 8)});
    fe.focusCommandLine = 0;
    Run("top");
    EXPECT_EQ(TopWord(), "T");
    EXPECT_EQ(TaskCursorRow(task), 3);
    EXPECT_EQ(task->focusPane, FOCUS_COMMAND);
    EXPECT_EQ(fe.focusCommandLine, 1);
}

TEST_F(CommandProcessorTest, BottomReadsTheWholeFileAndTopDoesNot)
{
    ScratchDir dir;
    // Opening reads only the first part of a large file.
    VarSetValue(session, "ZEDITVIRTUALLOAD", "TRUE");
    const std::string path = dir.Write("big.txt", FileOfLines(30000));
    ASSERT_NE(OpenFile(path), nullptr);
    // Confirms the starting point: if opening had already read all 30000 lines, the checks on TOP
    // and BOTTOM would prove nothing about loading.
    ASSERT_LT(DataLineCount(task), 30000);
    Run("top");
    EXPECT_LT(DataLineCount(task), 30000);
    Run("bottom");
    EXPECT_EQ(DataLineCount(task), 30000);
    // With nine records above the bottom line, 30000 - 9 + 1 = 29992 is the first one shown. That
    // needs the true end of the file, not the end of the part loaded first.
    EXPECT_EQ(TopWord(), "line 29992");
    CloseAll();
}

// --- After the commands -------------------------------------------------------

TEST_F(CommandProcessorTest, TheFlaggedViewIsShownOnceTheLineIsDone)
{
    // "foo" changes nothing in the view and must cause no repaint. "top;bottom" changes it twice
    // yet rebuilds the panel once, because the view is shown after the whole line and not after
    // each command.
    const struct {
        bool gui;
        const char* line;
        bool shown;
    } cases[] = {
        {true, "top", true},
        {true, "foo", false},
        {false, "top;bottom", true},
        {false, "foo", false},
    };
    for (const auto& c : cases) {
        CloseAll();
        fe.Clear();
        fe.invalidations = fe.viewChanges = 0;
        session->program = c.gui ? PROGRAM_GUI : PROGRAM_3270;
        Open(Numbered(20));
        Run(c.line);
        EXPECT_EQ(TaskNeedsRepaint(task), 0) << c.line;
        // ryxgui invalidates the rows; ryx3270 rebuilds its panel once.
        EXPECT_EQ(fe.invalidations, c.gui && c.shown ? 1 : 0) << c.line;
        EXPECT_EQ(fe.viewChanges, !c.gui && c.shown ? 1 : 0) << c.line;
        if (!c.gui) {
            EXPECT_EQ(TaskCaretPending(task), 0) << c.line;
        }
    }
}

TEST_F(CommandProcessorTest, RecordNumbersAreCountedAgainAfterACommand)
{
    Open({"a", "b", "c"});
    // Gives the second record a wrong number and marks the count as due. "foo" does not touch the
    // file, so the repaired 1, 2, 3 and the cleared mark come from the work done after a command
    // line.
    LineSetNumber(Data(2), 7);
    task->renumberPending = 1;
    Run("foo");
    EXPECT_EQ(LineGetNumber(Data(1)), 1);
    EXPECT_EQ(LineGetNumber(Data(2)), 2);
    EXPECT_EQ(LineGetNumber(Data(3)), 3);
    EXPECT_EQ(TaskRenumberPending(task), 0);
}

TEST_F(CommandProcessorTest, AStandingStatusMessageIsCleared)
{
    Open({"a"});
    // Pretends a status message is on show. The line must clear it once and lower the flag,
    // although the command has nothing to do with messages.
    session->statusMessage = 1;
    Run("foo");
    EXPECT_EQ(fe.messageLineClears, 1);
    EXPECT_EQ(session->statusMessage, 0);
}

TEST_F(CommandProcessorTest, TaskCommandLinesRunThroughTheProcessor)
{
    Open(Numbered(20));
    // Enters through the task's own call instead of the fixture's Run. The line is cut in the same
    // way, its LOCATE moves the view and "foo" goes on to the global executor; the expected result
    // is 0.
    EXPECT_EQ(TaskRunCommand(session, "l 5;foo"), 0);
    EXPECT_EQ(TopWord(), "5");
    EXPECT_EQ(Commands(), "FOO\n");
}

} // namespace
