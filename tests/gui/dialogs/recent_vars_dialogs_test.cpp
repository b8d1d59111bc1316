// The recent-files and variables dialogs: the recent rows, the refusals of
// the replies, delete and edit of a variable from its row (the value kept
// whole), a new variable, and the edit's own check.
#include "gui/dialogs/recent_vars_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "shell/variable_list.h"

namespace {

using RecentVarsDialogsTest = DialogReplyTest;

// Exercises the reply halves of the recent-files and variables dialogs without showing a window. A
// test fills the variables a dialog would leave behind, puts the dialog's frame on the stack and
// calls the reply function directly. The outcome is read from the last message, the posted
// commands and the kinds of frames left. Reading the posted commands also empties them, so each
// check sees just what came since the one before.
TEST_F(RecentVarsDialogsTest, RecentRowsCutLongNames)
{
    std::string longName(40, 'n');
    std::vector<std::string> rows = RecentRows({"C:\\src\\a.c", "D:\\x\\" + longName + ".txt"});
    ASSERT_EQ(rows.size(), 2u);
    std::string shown = std::string(29, 'n') + "...";
    EXPECT_EQ(rows[0], "a.c" + std::string(29, ' ') + "  --> C:\\src\\a.c");
    EXPECT_EQ(rows[1], shown + "  --> D:\\x\\" + longName + ".txt");
}

TEST_F(RecentVarsDialogsTest, RecentWithoutASelectionShowsTheListAgain)
{
    DialogOnStack("RECENT");
    Set("ZMRULIST.POPUP.REPLY", "");
    Set("Recent.BtnPushed", "Browse");
    Set("ZMRULIST.REPLY.0", "0");
    DlgRecentReply(session);
    EXPECT_EQ(fe.LastMessage(), "Must select a file before applying operation.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG RECENT"});
}

TEST_F(RecentVarsDialogsTest, SelectionRules)
{
    struct Case {
        const char* action;
        const char* count;
        const char* message;
    };
    const Case cases[] = {
        {"Delete", "0", "No selection."},
        {"Edit", "2", "Only one selection allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fe.Clear();
        DialogOnStack("VARS");
        Set("Vars.Popup.Reply", c.action);
        // Element 0 holds the number of selected rows. No row text is set here, as both refusals
        // depend on the count alone.
        Set("Vars.List.Reply.0", c.count);
        DlgVarsReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS"});
        EXPECT_EQ(StackKinds(), "task");
    }
}

TEST_F(RecentVarsDialogsTest, EditTakesTheWholeValueAndStoresItBack)
{
    std::string paths;
    // Thirty folders make 470 characters, so a value cut short anywhere on the way through the
    // edit dialog fails the comparison at the end.
    for (int i = 0; i < 30; i++)
        paths += "C:\\macros\\set" + std::to_string(i) + ";";
    Set("ZPATH.MACROS", paths);
    VarSetPersist(session, "ZPATH.MACROS", 1);
    Set("ZPAD", "  two blanks first");
    for (const char* name : {"ZPATH.MACROS", "ZPAD"}) {
        std::string row;
        // The blank after the name keeps a longer name with the same beginning from matching.
        for (const std::string& r : VarListingBuild(session).rows)
            if (r.rfind(std::string(name) + " ", 0) == 0)
                row = r;
        ASSERT_FALSE(row.empty()) << name;
        DialogOnStack("VARS");
        Set("Vars.Popup.Reply", "Edit");
        Set("Vars.List.Reply.0", "1");
        Set("Vars.List.Reply.1", row);
        DlgVarsReply(session);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS2"});
        EXPECT_EQ(Var("Vars2.Name"), name);
        // The posted DIALOG command is not carried out here, so the frame is pushed by hand. The
        // Vars2 variables filled by the Edit reply then serve unchanged as the editor's input.
        DlgStkPush(session, FRAME_DIALOG, "VARS2");
        DlgVars2Reply(session);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS"});
    }
    // This is the state of the last pass, ZPAD, which was not made persistent; ZPATH.MACROS must
    // still have its flag.
    EXPECT_EQ(Var("Vars2.Persist"), "FALSE");
    EXPECT_EQ(Var("ZPATH.MACROS"), paths);
    EXPECT_EQ(VarFindOrCreate(session, "ZPATH.MACROS")->persist, 1);
    EXPECT_EQ(Var("ZPAD"), "  two blanks first");
}

TEST_F(RecentVarsDialogsTest, DeleteNewAndAnEmptyName)
{
    Set("ZGONE", "x");
    VarSetPersist(session, "ZGONE", 1);
    DialogOnStack("VARS");
    Set("Vars.Popup.Reply", "");
    Set("Vars.BtnPushed", "Delete");
    Set("Vars.List.Reply.0", "1");
    Set("Vars.List.Reply.1", "ZGONE    YES    x");
    DlgVarsReply(session);
    EXPECT_EQ(Var("ZGONE"), "");
    EXPECT_EQ(VarFindOrCreate(session, "ZGONE")->persist, 0);
    // Drops what the delete posted, so that the next check sees the command of New alone.
    Posted();

    DialogOnStack("VARS");
    // The popup reply is still empty, so the button decides. The selection still names ZGONE, yet
    // New must start with an empty name.
    Set("Vars.BtnPushed", "New");
    DlgVarsReply(session);
    EXPECT_EQ(Var("Vars2.Name"), "");
    EXPECT_EQ(Var("Vars2.Persist"), "FALSE");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS2"});

    DlgStkPush(session, FRAME_DIALOG, "VARS2");
    Set("Vars2.Value", "lost");
    DlgVars2Reply(session);
    EXPECT_EQ(fe.LastMessage(), "VAR name must be specified.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG VARS"});
    // The editor's frame is gone and one dialog frame remains above the task.
    EXPECT_EQ(StackKinds(), "dialog,task");
}

} // namespace
