// The user-command list's reply for each action letter and the editor's
// reply: its checks bring it back with the typed values, a valid command is
// written with the chosen mode and switches; USERCMD runs a command.
#include "gui/dialogs/user_cmd_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "dialog_reply_fixture.h"
#include "shell/user_commands.h"
#include "support/test_files.h"

namespace {

// Tests the user-command list, its editor and the USERCMD command against real files in a scratch
// folder. The external command runner is replaced by a recorder that keeps the command text here,
// so nothing is started and a test can compare what would have run. ListReply and Editor set the
// variables and frames of their dialog and call its reply; the tests then look at messages, posted
// commands, frames and files. The recorder, the runner and the command handler are global, so the
// fixture resets them around each test.
std::vector<std::string> g_started;

// The switches are ignored and 0 is returned. The text has to go into a global because a plain
// function has no access to the fixture.
int RecordExternal(Session*, const char* command, bool, bool, bool, bool)
{
    g_started.push_back(command);
    return 0;
}

class UserCmdDialogsTest : public DialogReplyTest {
protected:
    ScratchDir user;
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        Set("ZPATH.USERCOMMANDS", user.path());
        // Mode and switches are the opposite of what New offers, for example Macro and Interpret
        // FALSE. An Edit that left the starting values in place would therefore be noticed.
        user.Write("CC.ucmd", "Name=CC\nDescription=Compile\nCommand=gcc -c x.c\nMode=Macro\nInterpret=FALSE\n"
                              "Stop=TRUE\nBatch=FALSE\nSuspend=TRUE\n");
        // The list outlives a single test, so entries of an earlier one must not count.
        g_started.clear();
        ExternalCommandRunnerSet(RecordExternal);
        GlobalCmdSetHandler("USERCMD", RunUserCmdCommand);
    }
    void TearDown() override
    {
        // Both hooks are global and are removed before the session goes, so that later tests do
        // not run into them.
        GlobalCmdSetHandler("USERCMD", nullptr);
        ExternalCommandRunnerSet(nullptr);
        DialogReplyTest::TearDown();
    }
    // A null selection becomes a count of 0 with an empty row. Messages are cleared just before
    // the reply, so what remains afterwards comes from the reply.
    void ListReply(const char* popup, const char* button, const char* selected)
    {
        DialogOnStack("USERCMD");
        Set("UserCmd.Popup.Reply", popup);
        Set("UserCmd.BtnPushed", button);
        Set("UserCmd.List.Reply.0", selected == nullptr ? "0" : "1");
        Set("UserCmd.List.Reply.1", selected == nullptr ? "" : selected);
        fe.Clear();
        DlgUserCmdReply(session);
    }
    // Builds the state of an open editor, with the list's frame below and the editor's on top. The
    // mode is given as a position counted from 1, as text: "1" is External and "2" is Macro. The
    // switches alternate, so that two swapped values show up in the written file.
    void Editor(const char* name, const char* description, const char* command, const char* mode)
    {
        DialogOnStack("USERCMD");
        DlgStkPush(session, FRAME_DIALOG, "USERCMD2");
        Set("UserCmd2.Name", name);
        Set("UserCmd2.Description", description);
        Set("UserCmd2.Command", command);
        Set("UserCmd2.Mode.0", "2");
        Set("UserCmd2.Mode.1", "External");
        Set("UserCmd2.Mode.2", "Macro");
        Set("UserCmd2.Mode.Select", mode);
        Set("UserCmd2.Interpret", "TRUE");
        Set("UserCmd2.Stop", "FALSE");
        Set("UserCmd2.Batch", "TRUE");
        Set("UserCmd2.Suspend", "FALSE");
        fe.Clear();
        DlgUserCmd2Reply(session);
    }
};

TEST_F(UserCmdDialogsTest, NewAndEditFillTheEditor)
{
    ListReply("", "New", nullptr);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD2"});
    EXPECT_EQ(StackKinds(), "dialog,task");
    EXPECT_EQ(Var("UserCmd2.Name"), "");
    EXPECT_EQ(Var("UserCmd2.Mode.Select"), "1");
    EXPECT_EQ(Var("UserCmd2.Interpret"), "TRUE");
    EXPECT_EQ(Var("UserCmd2.Suspend"), "FALSE");
    EXPECT_EQ(Var("UserCmd2.Mode.2"), "Macro");

    // This time the action comes from the popup and the button is empty. The name is the first
    // word of the row, and the other fields come from CC.ucmd.
    ListReply("Edit", "", "CC          Compile");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD2"});
    EXPECT_EQ(Var("UserCmd2.Name"), "CC");
    EXPECT_EQ(Var("UserCmd2.Command"), "gcc -c x.c");
    EXPECT_EQ(Var("UserCmd2.Mode.Select"), "2");
    EXPECT_EQ(Var("UserCmd2.Interpret"), "FALSE");
    EXPECT_EQ(Var("UserCmd2.Suspend"), "TRUE");
}

TEST_F(UserCmdDialogsTest, RefusedListActionsShowTheListAgain)
{
    struct Case {
        const char* button;
        const char* selected;
        const char* message;
    };
    // The second row is a folder heading of the list, not a command. The third looks like a
    // command but has no file, so the message comes from the attempt to read it.
    const Case cases[] = {
        {"Select", nullptr, "Must select a user command before applying operation."},
        {"Edit", "<In: C:\\x>", "Not allowed to select path entry."},
        {"Edit", "GONE", "PObjRead: unable to open control file 'GONE.ucmd' for read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ListReply("", c.button, c.selected);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD"});
        EXPECT_EQ(StackKinds(), "task");
    }
}

TEST_F(UserCmdDialogsTest, SelectRunsTheCommandAndCloses)
{
    // The mode is External so that the command reaches the recorder. The switches are left out of
    // the file, and it must still run.
    user.Write("LS.ucmd", "Name=LS\nDescription=list\nCommand=dir /w\nMode=External\n");
    ListReply("Select", "", "LS          list");
    EXPECT_EQ(g_started, std::vector<std::string>{"dir /w"});
    EXPECT_EQ(StackKinds(), "task");
    // Unlike the refusals, a command that ran does not bring the list back.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UserCmdDialogsTest, CopyRenameAndDelete)
{
    // Copy and Rename just open their own dialog with the name filled in. The file is still there
    // for the Delete below, which removes it at once and shows the list again.
    ListReply("Copy", "", "CC          Compile");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COPYOBJ"});
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy User Command");
    EXPECT_EQ(Var("CopyObj.From"), "CC");
    ListReply("", "Rename", "CC          Compile");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG RENAMEOBJ"});
    EXPECT_EQ(Var("ZRENAMEOBJ.TITLE"), "Rename User Command");
    ListReply("Delete", "", "CC          Compile");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD"});
    EXPECT_FALSE(PlatFileExists(user.Join("CC.ucmd").c_str()));
}

TEST_F(UserCmdDialogsTest, TheEditorChecksAndWrites)
{
    struct Case {
        const char* name;
        const char* description;
        const char* command;
        const char* message;
    };
    // One row per check; ELEVENCHARS is 11 characters long.
    const Case cases[] = {
        {"", "d", "c", "NAME, DESCRIPTION, and COMMAND must be specified."},
        {"a b", "d", "c", "No blanks or punctuation allowed in User Command name."},
        {"ELEVENCHARS", "d", "c", "NAME too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Editor(c.name, c.description, c.command, "1");
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD2"});
        EXPECT_EQ(StackKinds(), "dialog,task"); // the list stays below
        // The typed name must survive a refusal, so that the user can correct it instead of typing
        // it again.
        EXPECT_EQ(Var("UserCmd2.Name"), c.name);
    }
    // A hyphen is allowed in a name, although the message speaks of punctuation. The name is
    // turned to upper case both for the file and for its Name line.
    Editor("ed-it", "Edit the file", "EDIT &zdsn", "2");
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    // Compared byte for byte, so the order of the keys and the CR LF line ends are fixed too.
    // Position 2 has become the word Macro.
    EXPECT_EQ(ReadFileBytes(user.Join("ED-IT.ucmd")),
              "Name=ED-IT\r\nDescription=Edit the file\r\nCommand=EDIT &zdsn\r\nMode=Macro\r\nInterpret=TRUE\r\n"
              "Stop=FALSE\r\nBatch=TRUE\r\nSuspend=FALSE\r\n");
    EXPECT_EQ(StackKinds(), "dialog,task");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG USERCMD"}); // the list again
}

TEST_F(UserCmdDialogsTest, UserCmdOfAMissingFileShowsWhatWasOnTop)
{
    // Pushing the dialog and taking it off again leaves the task alone on the stack.
    DialogOnStack("USERCMD");
    DlgStkPop(session);
    fe.Clear();
    // Goes through the global command table, where SetUp registered the handler. A failed read
    // must give its message and leave the recorder empty.
    GlobalCmdRun(session, "USERCMD NOSUCH");
    EXPECT_EQ(fe.LastMessage(), "PObjRead: unable to open control file 'NOSUCH.ucmd' for read.");
    EXPECT_EQ(StackKinds(), "task");
    EXPECT_TRUE(g_started.empty());
}

} // namespace
