// The dialog-test dialog's reply: OK stores the three cache switches, an
// empty name only that; execute macro with a task open refuses; the
// Variables... button opens the variables list from its top.
#include "gui/dialogs/dialog_test_dialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "gui/frame/global_cmd.h"
#include "support/test_files.h"

namespace {

using DialogTestDialogTest = DialogReplyTest;

TEST_F(DialogTestDialogTest, OkWithAnEmptyNameStoresTheCacheSwitches)
{
    // Dialogs and menus start out opposite to the dialog's fields and macros start equal, so both
    // a change and an unchanged switch are covered.
    Set("ZCACHE.DIALOGS", "TRUE");
    Set("ZCACHE.MACROS", "TRUE");
    Set("ZCACHE.MENUS", "FALSE");
    Set("DlgTest.CacheDialogs", "FALSE");
    Set("DlgTest.CacheMacros", "TRUE");
    Set("DlgTest.CacheMenus", "TRUE");
    // Blanks alone count as an empty name.
    Set("DlgTest.Name", "  ");
    Set("DlgTest.BtnPushed", "OK");
    // Puts the dialog's frame above the task's; the reply has to take it off again.
    DialogOnStack("DLGTEST");
    DlgDlgTestReply(session);
    EXPECT_EQ(Var("ZCACHE.DIALOGS"), "FALSE");
    EXPECT_EQ(Var("ZCACHE.MACROS"), "TRUE");
    EXPECT_EQ(Var("ZCACHE.MENUS"), "TRUE");
    EXPECT_EQ(StackKinds(), "task");
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(DialogTestDialogTest, ExecuteMacroWithATaskOpenRefuses)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "text\r\n");
    // The open task is what makes the reply refuse to run the macro.
    EditTask* task = TaskCreate(session, path.c_str(), 0);
    ASSERT_NE(task, nullptr);
    Set("DlgTest.Operation.0", "2");
    Set("DlgTest.Operation.1", "display dialog");
    Set("DlgTest.Operation.2", "execute macro");
    // Select counts from 1, so 2 means "execute macro".
    Set("DlgTest.Operation.Select", "2");
    Set("DlgTest.Name", "mymacro");
    Set("DlgTest.BtnPushed", "OK");
    DialogOnStack("DLGTEST");
    DlgDlgTestReply(session);
    EXPECT_EQ(fe.LastMessage(), "Use Edit/Browse primary command field to execute test macro.");
    EXPECT_EQ(StackKinds(), "task");
}

// The show function is a plain function pointer and cannot carry state, so the count is kept
// outside the test.
int g_varsShown = 0;
void RecordVarsShown(Session*) { g_varsShown++; }

TEST_F(DialogTestDialogTest, VariablesOpensTheListFromItsTop)
{
    g_varsShown = 0;
    DialogChainSetShow("VARS", RecordVarsShown); // the program's show is the real list
    // A position left from an earlier showing, which the button has to set back to 0.
    Set("Vars.List.Top", "12");
    Set("DlgTest.BtnPushed", "Variables...");
    DialogOnStack("DLGTEST");
    DlgDlgTestReply(session);
    EXPECT_EQ(Var("Vars.List.Top"), "0");
    // Taken out again so that the recorder does not stay in place for later tests.
    DialogChainSetShow("VARS", nullptr);
    EXPECT_EQ(g_varsShown, 1);
}

} // namespace
