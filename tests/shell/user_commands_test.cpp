// User commands: the .ucmd files written and read back, the checks of the
// editor, and the runner: Macro mode runs the command line with the file
// variables replaced, any other mode starts an external program with the
// file's four switches.
#include "shell/user_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_vars.h"
#include "core/platform.h"
#include "core/variables.h"
#include "shell/command_route.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Runs user commands against two scratch folders on the search path and replaces both ways a
// command can leave the runner with recorders. A command in Macro mode ends up in one global list
// and an external start in the other, so a test sees which branch was taken by which list grew.
// The fixture empties both lists and installs the recorders before each test, then removes them,
// because they are registered outside the session. The tests write .ucmd text or fill a UserCmd,
// call the reader, checker, runner or delete, and compare files, lists and the last message of the
// front end.
std::vector<std::string> g_ran;
// The field order matters: RecordExternal fills this by position, in the order of the runner's own
// parameters.
struct External {
    std::string command;
    bool interpret, stop, batch, suspend;
};
std::vector<External> g_started;

int RecordCommand(Session*, const char* text)
{
    // The text is copied into a std::string, so a test can still read it after the caller's buffer
    // is gone.
    g_ran.push_back(text);
    return 0;
}

int RecordExternal(Session*, const char* command, bool interpret, bool stop, bool batch, bool suspend)
{
    g_started.push_back({command, interpret, stop, batch, suspend});
    return 0;
}

class UserCommandsTest : public SessionTest {
protected:
    // The user folder stands first in the search path and the shipped one second. New files are
    // expected in the first, while reading also finds commands that exist only in the second.
    ScratchDir user;
    ScratchDir shipped;

    void SetUp() override
    {
        SessionTest::SetUp();
        // The search path is itself a variable, so a store has to exist before VarSetValue; one is
        // created only if the base fixture left none.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        VarSetValue(session, "ZPATH.USERCOMMANDS", (user.path() + ";" + shipped.path()).c_str());
        g_ran.clear();
        g_started.clear();
        CommandRouteInstall({RecordCommand, nullptr});
        ExternalCommandRunnerSet(RecordExternal);
    }
    void TearDown() override
    {
        CommandRouteInstall({nullptr, nullptr});
        ExternalCommandRunnerSet(nullptr);
        SessionTest::TearDown();
    }
};

TEST_F(UserCommandsTest, AWrittenCommandReadsBack)
{
    UserCmd cmd;
    // The values stand in key order, the same order as the lines of the written file: name,
    // description, command, mode, then the four switches.
    const char* values[UCMD_KEYS] = {"CC", "Compile the file", "gcc -c &zdsn", "External",
                                     "TRUE", "TRUE", "FALSE", "TRUE"};
    for (int i = 0; i < UCMD_KEYS; i++)
        cmd.value[i] = values[i];
    ASSERT_EQ(UserCmdWrite(session, cmd), 0);
    // The exact bytes are compared, so the CR LF line ends and the key order are part of the
    // check, as is the choice of the first folder.
    EXPECT_EQ(ReadFileBytes(user.Join("CC.ucmd")),
              "Name=CC\r\nDescription=Compile the file\r\nCommand=gcc -c &zdsn\r\nMode=External\r\n"
              "Interpret=TRUE\r\nStop=TRUE\r\nBatch=FALSE\r\nSuspend=TRUE\r\n");
    UserCmd back;
    // The lower-case name has to find CC.ucmd as well.
    ASSERT_EQ(UserCmdRead(session, "cc", &back), 0);
    for (int i = 0; i < UCMD_KEYS; i++) {
        EXPECT_EQ(back.value[i], cmd.value[i]) << UserCmdKeys[i].keyword;
        EXPECT_TRUE(back.present[i]);
    }
}

TEST_F(UserCommandsTest, KeysInAnyOrderAndMissingOnesTakeTheNewCommandValues)
{
    // This file has plain LF line ends and Command before Name, and the reader has to accept both.
    shipped.Write("SHORT.ucmd", "Command=dir\nName=SHORT\n");
    UserCmd cmd;
    ASSERT_EQ(UserCmdRead(session, "SHORT", &cmd), 0);
    EXPECT_EQ(cmd.value[UCK_COMMAND], "dir");
    // The present flag tells a value read from the file from one filled in: Mode is not in the
    // file, yet its value reads External.
    EXPECT_FALSE(cmd.present[UCK_MODE]);
    EXPECT_EQ(cmd.value[UCK_MODE], "External");
    EXPECT_EQ(cmd.value[UCK_INTERPRET], "TRUE");
    EXPECT_EQ(cmd.value[UCK_STOP], "FALSE");
}

TEST_F(UserCommandsTest, TheEditorsChecks)
{
    // A null message marks a row that must be accepted; stored is then the name expected in the
    // command after the check, which rewrites it in place.
    struct Case {
        const char* name;
        const char* description;
        const char* command;
        int rc;
        const char* message;
        const char* stored;
    };
    // The hyphen is allowed and the name is turned to upper case, so make-all becomes MAKE-ALL,
    // while a blank or a dot is refused. The two length rows sit on either side of the limit: 10
    // characters pass and 11 do not.
    const Case cases[] = {
        {"", "d", "c", -1, "NAME, DESCRIPTION, and COMMAND must be specified.", nullptr},
        {"N", "", "c", -1, "NAME, DESCRIPTION, and COMMAND must be specified.", nullptr},
        {"N", "d", "", -1, "NAME, DESCRIPTION, and COMMAND must be specified.", nullptr},
        {"make-all", "d", "c", 0, nullptr, "MAKE-ALL"},
        {"MY CMD", "d", "c", -1, "No blanks or punctuation allowed in User Command name.", nullptr},
        {"MY.CMD", "d", "c", -1, "No blanks or punctuation allowed in User Command name.", nullptr},
        {"ELEVENCHARS", "d", "c", -1, "NAME too long.", nullptr},
        {"TENCHARSXX", "d", "c", 0, nullptr, "TENCHARSXX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a row could pass on the message left by the row before it.
        fe.Clear();
        UserCmd cmd;
        cmd.value[UCK_NAME] = c.name;
        cmd.value[UCK_DESCRIPTION] = c.description;
        cmd.value[UCK_COMMAND] = c.command;
        EXPECT_EQ(UserCmdValidate(session, &cmd, UCMD_NAME_MAX_GUI), c.rc);
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        } else {
            EXPECT_EQ(cmd.value[UCK_NAME], c.stored);
        }
    }
    // ryx3270 takes names of up to 15 characters.
    UserCmd longer;
    // The limit is an argument of the check, so this 15-character name passes here although the
    // limit used above refuses 11.
    longer.value[UCK_NAME] = "FIFTEENCHARSXXX";
    longer.value[UCK_DESCRIPTION] = longer.value[UCK_COMMAND] = "x";
    EXPECT_EQ(UserCmdValidate(session, &longer, 15), 0);
}

TEST_F(UserCommandsTest, MacroModeRunsTheLineWithTheFileVariablesReplaced)
{
    // Sets the variables that the command line refers to: for this path &zdsnname is replaced by
    // prog.cbl, the name without its folder.
    SetFileNameVars(session, "C:\\src\\prog.cbl");
    shipped.Write("SHOW.ucmd", "Name=SHOW\nDescription=d\nCommand=DIALOG FIND &zdsnname\nMode=Macro\n"
                               "Interpret=TRUE\nStop=FALSE\nBatch=FALSE\nSuspend=FALSE\n");
    // Blanks around the name and its lower case must not keep SHOW.ucmd from being found.
    UserCmdRun(session, " show ");
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0], "DIALOG FIND prog.cbl");
    EXPECT_TRUE(g_started.empty());
}

TEST_F(UserCommandsTest, AnyOtherModeStartsAnExternalProgramWithTheSwitches)
{
    struct Case {
        const char* file;
        const char* command;
        bool interpret, stop, batch, suspend;
    };
    // The second row shows the defaults at work: no Mode means External, and Interpret is on. In
    // the third, Interpret=true is present, so the default does not apply, and since it is not
    // exactly TRUE it counts as off; macro likewise is not Macro and starts a program.
    const Case cases[] = {
        {"Name=A\nCommand=make\nMode=External\nInterpret=FALSE\nStop=TRUE\nBatch=TRUE\nSuspend=TRUE\n", "make",
         false, true, true, true},
        {"Name=A\nCommand=notepad\n", "notepad", true, false, false, false},         // no Mode line
        {"Name=A\nCommand=x\nMode=macro\nInterpret=true\n", "x", false, false, false, false}, // exact case only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_started.clear();
        // Each row replaces the same file, so the runner has to read it again on every run.
        user.Write("A.ucmd", c.file);
        UserCmdRun(session, "A");
        ASSERT_EQ(g_started.size(), 1u);
        EXPECT_EQ(g_started[0].command, c.command);
        EXPECT_EQ(g_started[0].interpret, c.interpret);
        EXPECT_EQ(g_started[0].stop, c.stop);
        EXPECT_EQ(g_started[0].batch, c.batch);
        EXPECT_EQ(g_started[0].suspend, c.suspend);
    }
    // The list is not cleared in the loop, so this one check covers all the rows.
    EXPECT_TRUE(g_ran.empty());
}

TEST_F(UserCommandsTest, NoNameShowsTheListAndExternalCommandsGoToTheSystemRunner)
{
    UserCmdRun(session, "");
    // The list is opened by sending a dialog command down the same route as a Macro-mode line, so
    // it is recorded here.
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(g_ran[0], "DIALOG USERCMD");

    // Without a stand-in the system's runner starts the program: one that
    // does not exist is refused with its message.
    ExternalCommandRunnerSet(nullptr);
    EXPECT_EQ(ExternalCommandRun(session, "Z:\\no\\such\\program.exe", false, false, false, false), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to create process for external command.");
}

// A name without its file runs nothing and shows only the control-file
// message; a batch run (/S) that asked for it ends as a failure, one that
// ran a command that exists does not.
TEST_F(UserCommandsTest, ANameWithoutItsFileFailsABatchRun)
{
    user.Write("THERE.ucmd", "Name=THERE\nCommand=TOP\nMode=Macro\n");
    // The failed value also decides how many commands must have run: none for a failure, one
    // otherwise.
    const struct {
        const char* name;
        int failed;
        const char* message;
    } cases[] = {
        {"NOSUCH", 1, "PObjRead: unable to open control file 'NOSUCH.ucmd' for read."},
        {"there", 0, ""},
    };
    for (const auto& c : cases) {
        fe.Clear();
        g_ran.clear();
        SessSetBatchRun(session, 1);
        // Cleared for each row, or the failure of NOSUCH would still be set when the existing
        // command is checked.
        SessSetBatchFailed(session, 0);
        UserCmdRun(session, c.name);
        EXPECT_EQ(SessBatchFailed(session), c.failed) << c.name;
        EXPECT_EQ(fe.LastMessage(), c.message) << c.name;
        EXPECT_EQ(g_ran.size(), c.failed ? 0u : 1u) << c.name;
    }
    SessSetBatchRun(session, 0);
    SessSetBatchFailed(session, 0);
}

TEST_F(UserCommandsTest, DeleteRemovesTheFirstFoldersFile)
{
    // The same name in both folders shows that a delete stops at the first match: the user's copy
    // goes and the shipped one stays.
    user.Write("TWICE.ucmd", "Name=TWICE\n");
    shipped.Write("TWICE.ucmd", "Name=TWICE\n");
    UserCmdDelete(session, "twice");
    EXPECT_FALSE(PlatFileExists(user.Join("TWICE.ucmd").c_str()));
    EXPECT_TRUE(PlatFileExists(shipped.Join("TWICE.ucmd").c_str()));
}

} // namespace
