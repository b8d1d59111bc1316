// Property sheets as list panels of ryx3270: the rows of "pslist", the E
// line command to the editor of each type, the editors' checks and the
// apply function of the sheet's kind, over the shipped definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/variables.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Drives a property sheet through its list panel and its editor panels, and checks what the apply
// function receives. MakeSheet fills the sheet, PropSheetRun or the DIALOG command shows the list,
// and Edit opens the editor of one row. A commit in an editor checks the typed text first; an
// accepted value reaches the apply function as "name=value", and the posted command brings the
// list back. Commits queue the next panel rather than show it, so the tests run the posts before
// they look at the top frame. The recorded assignments are shared by the tests here and emptied
// before each one.
std::vector<std::string> g_applied;

// The callback gets no pointer of the test's own, so the assignments go to a vector at file level.
// emplace_back copies the text, so the caller's buffer need not outlive the call.
void RecordApply(Session*, const char* assignment)
{
    g_applied.emplace_back(assignment);
}

class PropSheetPanelTest : public Panel3270Scenario {
protected:
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        PropSheet3270Install();
        g_applied.clear();
        PropSheetSetApply("FILEPROF", RecordApply);
    }
    void TearDown() override
    {
        // The apply function is registered for a sheet kind and not for a session, so it would
        // stay behind for later tests if it were not taken away here.
        PropSheetSetApply("FILEPROF", nullptr);
        // Released while the base fixture still holds the session that owns the sheet.
        PropSheetRelease(session);
        Panel3270Scenario::TearDown();
    }
    // A file-profile sheet of one property of each type.
    void MakeSheet()
    {
        ASSERT_NE(PropSheetCreate(session, "FILEPROF", "Profile TXT", "help.txt", "topic"), nullptr);
        // The type word carries its limits after commas: here the smallest and the largest number
        // allowed. CHOICE below lists its words in the same way.
        ASSERT_EQ(PropertyAdd(session, "MaxRecLen", "NUMBER,1,64000", "255"), 0);
        ASSERT_EQ(PropertyAdd(session, "Title", "STRING", ""), 0);
        ASSERT_EQ(PropertyAdd(session, "Recfm", "CHOICE,Fixed,Variable", "Variable"), 0);
        ASSERT_EQ(PropertyAdd(session, "Caps", "BOOL", "TRUE"), 0);
        ASSERT_EQ(PropertyAdd(session, "Name", "OUTPUT", "TXT"), 0);
    }
    // E on a row of the list, then the editor it posts.
    void Edit(int entry)
    {
        // Typed in lower case on purpose: the line command must be taken in either case.
        ListLineCmd(entry, "e");
        DialogCommit(session);
        RunPosts();
    }
    // Rows count from 1; entry 0 of the list variable holds the number of rows.
    std::string Row(int i) { return VarGetValue(session, ("PsList.List." + std::to_string(i)).c_str()); }
};

TEST_F(PropSheetPanelTest, TheListShowsARowPerPropertyWithPaddedNames)
{
    MakeSheet();
    GlobalCmdExecute(session, "DIALOG PSLIST");
    ASSERT_EQ(TopName(), "PSLIST") << StatusText();
    EXPECT_EQ(VarGetValue(session, "PsList.List.0"), std::string("5"));
    // Values start three blanks after the longest name: MaxRecLen has 9 characters, so each value
    // begins at offset 12, and Title is followed by 7 blanks.
    EXPECT_EQ(Row(1), "MaxRecLen   255");
    EXPECT_EQ(Row(2), "Title       NONE") << "an empty STRING is listed as NONE";
    EXPECT_EQ(Row(4), "Caps        TRUE");
    EXPECT_EQ(VarGetValue(session, "PsList.Header"), std::string("  Property    Value"));
    EXPECT_EQ(VarGetValue(session, "ZPROPSHEETTITLE"), std::string("Profile TXT"));
    // The variable alone does not prove that the row is displayed, so the screen text is read as
    // well.
    EXPECT_NE(RowText(6).find("MaxRecLen   255"), std::string::npos) << RowText(6);
}

TEST_F(PropSheetPanelTest, ShortNamesArePaddedToEight)
{
    ASSERT_NE(PropSheetCreate(session, "FILEPROF", "T", "", ""), nullptr);
    ASSERT_EQ(PropertyAdd(session, "A", "STRING", "x"), 0);
    PropSheetRun(session);
    // The name column is never narrower than 8: the one-letter name takes 8 places plus the three
    // blanks, so x stands at offset 11.
    EXPECT_EQ(Row(1), "A          x");
}

TEST_F(PropSheetPanelTest, AddingWithoutASheetIsRefused)
{
    EXPECT_EQ(PropertyAdd(session, "A", "STRING", "x"), -1);
    EXPECT_EQ(StatusText(), "No property sheet active, can not add property.");
}

TEST_F(PropSheetPanelTest, ANumberIsCheckedAndAppliedAtOnce)
{
    MakeSheet();
    PropSheetRun(session);
    Edit(1);
    ASSERT_EQ(TopName(), "PSNUMBER") << StatusText();
    EXPECT_EQ(VarGetValue(session, "ZPROPRANGE"), std::string("1,64000"));
    EXPECT_EQ(Field(1), "255");
    struct Case {
        const char* typed;
        const char* message;
    };
    // The values lie just outside the range 1 to 64000, are no whole number or are empty. The
    // 20-digit number is larger than a 64-bit integer holds and must still be reported as too
    // large, not wrap round to an allowed value.
    const Case refusals[] = {
        {"0", "Property 'MaxRecLen' less than minimum allowed."},
        {"12a", "Property 'MaxRecLen' must be an integer number."},
        {"", "Property 'MaxRecLen' may not be null."},
        {"64001", "Property 'MaxRecLen' greater than maximum allowed."},
        {"99999999999999999999", "Property 'MaxRecLen' greater than maximum allowed."},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.typed);
        Type(1, c.typed);
        DialogCommit(session);
        // Read before the posts run, so the check does not depend on what showing the editor again
        // does to the status text.
        EXPECT_EQ(StatusText(), c.message);
        RunPosts();
        EXPECT_EQ(TopName(), "PSNUMBER") << "the editor again";
        EXPECT_EQ(Field(1), "255") << "the property unchanged";
    }
    // Checked after the whole loop: a refused value must not reach the apply function even once.
    EXPECT_TRUE(g_applied.empty());
    Type(1, "1024");
    DialogCommit(session);
    RunPosts();
    EXPECT_EQ(g_applied, std::vector<std::string>{"MaxRecLen=1024"});
    EXPECT_EQ(TopName(), "PSLIST");
    EXPECT_EQ(Row(1), "MaxRecLen   1024");
}

TEST_F(PropSheetPanelTest, AClearedBoolIsStoredAsFalse)
{
    MakeSheet();
    PropSheetRun(session);
    Edit(4);
    ASSERT_EQ(TopName(), "PSBOOL") << StatusText();
    // The stored word and the field text differ: TRUE is shown as X, and an empty field is turned
    // back into FALSE on commit.
    EXPECT_EQ(Field(1), "X") << "TRUE shows the true display text";
    Type(1, "");
    DialogCommit(session);
    RunPosts();
    EXPECT_EQ(g_applied, std::vector<std::string>{"Caps=FALSE"});
    EXPECT_EQ(Row(4), "Caps        FALSE");
}

TEST_F(PropSheetPanelTest, AChoiceAndAStringAreTaken)
{
    MakeSheet();
    PropSheetRun(session);
    Edit(3);
    ASSERT_EQ(TopName(), "PSCHOICE") << StatusText();
    EXPECT_EQ(VarGetValue(session, "ZPROPCHOICES"), std::string("Fixed,Variable"));
    // A choice is shown and typed as its number in the list, counted from 1: Variable is 2. Typing
    // 1 stores the word Fixed, and the apply function gets the word.
    EXPECT_EQ(Field(1), "2");
    Type(1, "1");
    DialogCommit(session);
    RunPosts();
    Edit(2);
    ASSERT_EQ(TopName(), "PSSTRING") << StatusText();
    // NONE belongs to the list row only; it must not get into the editor, where a commit would
    // store it as the value.
    EXPECT_EQ(Field(1), "") << "an empty STRING shows an empty field";
    Type(1, "My files");
    DialogCommit(session);
    RunPosts();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(g_applied, (std::vector<std::string>{"Recfm=Fixed", "Title=My files"}));
    EXPECT_EQ(Row(2), "Title       My files");
}

TEST_F(PropSheetPanelTest, OutputRowsAndOtherLettersAreRefused)
{
    MakeSheet();
    PropSheetRun(session);
    const struct {
        int entry;
        const char* letter;
        const char* message;
    } cases[] = {
        {5, "E", "Property 'Name' is read-only, it can not be edited."},
        {1, "S", "'S' line command not supported in this list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        // Emptied in each round, so that the one post counted below comes from this commit.
        posted.clear();
        ListLineCmd(c.entry, c.letter);
        DialogCommit(session);
        EXPECT_EQ(StatusText(), c.message);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], "DIALOG PSLIST");
        RunPosts();
        EXPECT_EQ(TopName(), "PSLIST");
    }
    // Enter without any line command is answered with a message too and starts no editor.
    DialogCommit(session);
    EXPECT_EQ(StatusText(), "Specify line command before commiting dialog.");
    EXPECT_TRUE(g_applied.empty());
}

TEST_F(PropSheetPanelTest, OnlyTheFirstEStartsAnEditor)
{
    MakeSheet();
    PropSheetRun(session);
    posted.clear();
    ListLineCmd(1, "E");
    ListLineCmd(2, "E");
    DialogCommit(session);
    // The posts are left in the queue and not run, so a second editor command would show up here.
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG PSNUMBER"});
    EXPECT_EQ(VarGetValue(session, "ZLISTLCMD.2"), std::string("")) << "the other E is emptied with it";
}

TEST_F(PropSheetPanelTest, ANewSheetReplacesTheOldOneAndItsEditor)
{
    MakeSheet();
    PropSheetRun(session);
    Edit(1);
    ASSERT_EQ(TopName(), "PSNUMBER");
    // Another sheet made meanwhile: the old property is gone, nothing dangles.
    ASSERT_NE(PropSheetCreate(session, "PRINTSTYLE", "Style", "", ""), nullptr);
    // 100 lies within the old property's range, so it is the missing property, not a failed check,
    // that keeps the apply function from being called.
    Type(1, "100");
    DialogCommit(session);
    EXPECT_TRUE(g_applied.empty());
}

} // namespace
