// The editor-wide commands: RETURN and the closing of every view (a save
// that fails stops it), DEFAULTS, PFSHOW and the commands that start
// another session.
#include <cstring>
#include <string>
#include <vector>

#include "core/edit_file.h"
#include "core/line_record.h"
#include "core/platform.h"
#include "core/variables.h"
#include "frame_fakes.h"
#include "shell/editor_commands.h"
#include "support/test_files.h"

namespace {

// Commands are mostly run by name through GlobalCmdRun. The tests then compare the files on disk,
// the session state, and the calls and messages recorded by the fake view and front end.
class EditorCommandsTest : public GuiFrameTest {
protected:
    ScratchDir dir;

    void TearDown() override
    {
        // The write failure is not tied to a session, so a test that stops early would pass it on
        // to the next one. -1 switches it off.
        EditFileFailWritesAfterForTests(-1);
        GuiFrameTest::TearDown();
    }

    // Opens a file of the scratch folder and changes its first data line.
    EditTask* OpenChanged(const std::string& name, const std::string& newText)
    {
        std::string path = dir.Write(name, "old text\r\n");
        std::string command = "EDIT " + path;
        GlobalCmdRun(session, command.c_str());
        EditTask* task = SessCurrentTask(session);
        // The fatal ASSERT macros work only in functions returning void, so a null task is
        // reported here and then handled by hand.
        EXPECT_NE(task, nullptr);
        if (task == nullptr)
            return nullptr;
        EditFileReadAll(task);
        LineRecord* line = TaskNthDataLine(task, 1);
        EXPECT_NE(line, nullptr);
        if (line != nullptr)
            LineSetText(task, line, newText.c_str(), static_cast<int32_t>(newText.size()));
        // The task is marked as changed explicitly, so that closing it has something to save.
        TaskSetLinesChanged(task, 1);
        return task;
    }
};

TEST_F(EditorCommandsTest, ReturnSavesModifiedTasksWithoutAskingAndKeepsTheSession)
{
    OpenChanged("a.txt", "new a");
    OpenChanged("b.txt", "new b");
    // With the exit prompt switched on and the session marked as started with files, RETURN must
    // still ask nothing and leave the session open.
    VarSetValue(session, "ZPROMPTONEXIT", "TRUE");
    SessSetStartedWithFiles(session, 1);
    GlobalCmdRun(session, "RETURN");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_EQ(ReadFileBytes(dir.Join("a.txt")), "new a\r\n");
    EXPECT_EQ(ReadFileBytes(dir.Join("b.txt")), "new b\r\n");
    // Quiet mode left on would keep the status line and the edit area from being drawn afterwards.
    EXPECT_EQ(SessQuiet(session), 0);
    EXPECT_FALSE(view.Called("PostClose")); // the session stays open
    EXPECT_TRUE(view.Called("HideClient"));
    EXPECT_TRUE(view.Called("FileListsDestroyAll"));
    EXPECT_TRUE(view.Called("FocusMainWindow"));
    EXPECT_TRUE(view.Called("SeparatorLineDraw"));
}

TEST_F(EditorCommandsTest, ReturnStopsAtAFileThatCannotBeSaved)
{
    OpenChanged("a.txt", "new a");
    EditTask* failing = OpenChanged("b.txt", "new b");
    ASSERT_NE(failing, nullptr);
    // With 0 the very first write fails. The message names b.txt, the file opened last, which also
    // stays the current task.
    EditFileFailWritesAfterForTests(0);
    GlobalCmdRun(session, "RETURN");
    EditFileFailWritesAfterForTests(-1);

    // Both files stay open, unchanged on disk, and the failing one is shown.
    ASSERT_EQ(SessTaskCount(session), 2);
    EXPECT_EQ(SessCurrentTask(session), failing);
    EXPECT_TRUE(failing->modified);
    EXPECT_EQ(ReadFileBytes(dir.Join("a.txt")), "old text\r\n");
    EXPECT_EQ(ReadFileBytes(dir.Join("b.txt")), "old text\r\n");
    EXPECT_TRUE(fe.HasMessage("Closing stopped: '" + dir.Join("b.txt") + "' could not be saved and stays open."));
    EXPECT_EQ(SessQuiet(session), 0);
    EXPECT_EQ(StackKinds(), "task,task");
    EXPECT_TRUE(view.Called("Layout"));

    // Once the disk takes the writes again, RETURN closes both.
    GlobalCmdRun(session, "RETURN");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(ReadFileBytes(dir.Join("a.txt")), "new a\r\n");
    EXPECT_EQ(ReadFileBytes(dir.Join("b.txt")), "new b\r\n");
}

TEST_F(EditorCommandsTest, ReturnWithoutTasksLeavesTheClientAlone)
{
    // Without a task there is no client to hide, but the file lists are destroyed all the same.
    EXPECT_EQ(SessCloseAll(session), 0);
    EXPECT_FALSE(view.Called("HideClient"));
    EXPECT_TRUE(view.Called("FileListsDestroyAll"));
}

TEST_F(EditorCommandsTest, DefaultsDeletesTheProfileAfterTheQuestion)
{
    std::string profile = dir.MakeDir("profiles") + "\\RYXGUI.PRF";
    dir.Write("profiles\\RYXGUI.PRF", "ZPFSHOW=TRUE\r\n");
    // DEFAULTS looks for the profile below the install folder, so the view is pointed at the
    // scratch folder.
    view.installDir = dir.path();
    SessSetProfileLoaded(session, 1);

    // The answer is queued before the command runs, because the question is put and answered
    // inside it. Cancel must leave the file in place and post nothing.
    fe.askAnswers.push_back(ANSWER_CANCEL);
    GlobalCmdRun(session, "DEFAULTS");
    ASSERT_EQ(fe.questions.size(), 1u);
    // A search limited to position 0 returns 0 only when the question begins with this text.
    EXPECT_EQ(fe.questions[0].rfind("The following are not restored:", 0), 0u);
    EXPECT_TRUE(PlatFileExists(profile.c_str()));
    EXPECT_EQ(PostedCmdCount(session), 0);

    fe.askAnswers.push_back(ANSWER_OK);
    GlobalCmdRun(session, "DEFAULTS");
    EXPECT_FALSE(PlatFileExists(profile.c_str()));
    EXPECT_EQ(SessProfileLoaded(session), 0);
    // EXIT goes through the posted commands instead of running inside DEFAULTS, so PostClose is
    // looked for only after RunPosted.
    EXPECT_EQ(RunPosted(), std::vector<std::string>{"EXIT"});
    EXPECT_TRUE(view.Called("PostClose"));
}

TEST_F(EditorCommandsTest, DefaultsRefusals)
{
    view.installDir = dir.path();
    dir.MakeDir("profiles");
    std::string profile = dir.Write("profiles\\RYXGUI.PRF", "x\r\n");

    // A thin client is refused before the question is put, so no answer is queued for this run.
    VarSetValue(session, "ZCLIENT", "TRUE");
    GlobalCmdRun(session, "DEFAULTS");
    EXPECT_EQ(fe.LastMessage(),
              "To restore defaults have network administrator re-install thin client per instructions in menu HELP, "
              "item README, sub-item NETWORK.");
    EXPECT_TRUE(fe.questions.empty());
    VarSetValue(session, "ZCLIENT", "FALSE");

    // A profile that cannot be deleted keeps the session running.
    ASSERT_TRUE(PlatSetAttributes(profile.c_str(), PLAT_ATTR_READONLY));
    SessSetProfileLoaded(session, 1);
    fe.askAnswers.push_back(ANSWER_OK);
    GlobalCmdRun(session, "DEFAULTS");
    // The attribute is taken off again so that the file can be removed with the scratch folder.
    PlatSetAttributes(profile.c_str(), 0);
    EXPECT_EQ(fe.LastMessage(), "Unable to delete main RYX profile.");
    EXPECT_EQ(fe.messages.back().beep, 3);
    EXPECT_TRUE(PlatFileExists(profile.c_str()));
    EXPECT_EQ(SessProfileLoaded(session), 1);
    EXPECT_EQ(PostedCmdCount(session), 0);
}

TEST_F(EditorCommandsTest, PfShowTogglesAndShowsTheViewAgain)
{
    // Each PFSHOW inverts the value, so a known start makes the sequence TRUE, FALSE, TRUE.
    VarSetValue(session, "ZPFSHOW", "TRUE");
    GlobalCmdRun(session, "PFSHOW");
    EXPECT_STREQ(VarGetValue(session, "ZPFSHOW"), "FALSE");
    EXPECT_TRUE(view.Called("PfShowReadOptions"));
    EXPECT_TRUE(view.Called("ClientBarsApply"));
    EXPECT_EQ(DlgStkDepth(session), 0); // nothing on top: nothing pushed
    EXPECT_TRUE(fe.messages.empty());
    GlobalCmdRun(session, "PFSHOW");
    EXPECT_STREQ(VarGetValue(session, "ZPFSHOW"), "TRUE");

    // With a file list on top the user is told, and the list comes back.
    DlgStkPush(session, FRAME_FILELIST, FRAME_FILELIST);
    view.calls.clear();
    GlobalCmdRun(session, "PFSHOW");
    EXPECT_EQ(fe.LastMessage(), "Graphical PF keys are now OFF.");
    GlobalCmdRun(session, "PFSHOW");
    EXPECT_EQ(fe.LastMessage(), "Graphical PF keys are now ON, they are only visible in Edit/Browse.");
    // Each toggle hides the list once and resumes it once, so two commands count 2 and 2. The
    // stack must still hold a single entry, not one more for each toggle.
    EXPECT_EQ(view.Count("FileListHide"), 2);
    EXPECT_EQ(view.Count("FileListResume"), 2);
    EXPECT_EQ(StackKinds(), "filelist");
}

TEST_F(EditorCommandsTest, PfShowUnderATaskSaysNothing)
{
    std::string path = dir.Write("a.txt", "1\r\n");
    std::string command = "EDIT " + path;
    GlobalCmdRun(session, command.c_str());
    ASSERT_NE(SessCurrentTask(session), nullptr);
    // Opening the file may leave messages and calls behind; clearing both makes what follows the
    // work of PFSHOW alone.
    fe.Clear();
    view.calls.clear();
    GlobalCmdRun(session, "PFSHOW");
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_TRUE(view.Called("Layout"));
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(EditorCommandsTest, SplitStartsTheProgramWithItsPathQuoted)
{
    SessSetCooperation(session, 1);
    // The fake reports two sessions as soon as the program is started, so the wait for the new one
    // ends without sleeping.
    view.countAfterStart = 2;
    GlobalCmdRun(session, "SPLITF");
    char program[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatProgramPath(program, sizeof program));
    // The quotes keep a program path with blanks together as one argument.
    EXPECT_EQ(view.started, std::vector<std::string>{std::string("\"") + program + "\""});
    EXPECT_TRUE(view.Called("ProfileWrite"));
    EXPECT_TRUE(view.Called("MenuEnableByState"));
    EXPECT_TRUE(view.Called("SetBaseTitle"));
    EXPECT_EQ(view.sleptMs, 0); // the new session had joined already
}

TEST_F(EditorCommandsTest, SplitWaitsABoundedTimeForTheNewSession)
{
    view.countAfterStart = -1; // it never joins
    // The program did start, so the result is 0 even though the wait ran to its full limit.
    EXPECT_EQ(StartNewSession(session), 0);
    EXPECT_EQ(view.sleptMs, NEW_SESSION_WAIT_MS);
    EXPECT_TRUE(view.Called("MenuEnableByState"));
}

TEST_F(EditorCommandsTest, SplitThatCannotStart)
{
    view.startResult = -1;
    EXPECT_EQ(StartNewSession(session), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to start new RYX session.");
    EXPECT_EQ(fe.messages.back().beep, 3);
    EXPECT_FALSE(view.Called("MenuEnableByState"));
}

TEST_F(EditorCommandsTest, SplitHArrangesOnlyTwoSessions)
{
    // A static can be used by the lambda without a capture. It is reset because it keeps its value
    // if the test runs again in the same process.
    static int arranged = 0;
    arranged = 0;
    GlobalCmdSetHandler("WINSTEPH", [](const GlobalCmdArgs&) { arranged++; });
    SessSetCooperation(session, 1);

    // Two sessions are already running, so the new one would be the third: it is started, but
    // WINSTEPH is not run.
    view.sessionCount = 2;
    view.countAfterStart = 3;
    GlobalCmdRun(session, "SPLITH");
    EXPECT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.LastMessage().rfind("SPLITH only works with first two sessions, passing to SPLITF.", 0), 0u);
    EXPECT_EQ(view.started.size(), 1u);
    EXPECT_EQ(arranged, 0);

    view.sessionCount = 1;
    view.countAfterStart = 2;
    fe.Clear();
    GlobalCmdRun(session, "SPLITH");
    EXPECT_TRUE(fe.messages.empty());
    // Clearing the front end does not clear the view, so the count includes the start from the
    // first part.
    EXPECT_EQ(view.started.size(), 2u);
    EXPECT_EQ(arranged, 1);

    // A start that fails arranges nothing.
    view.sessionCount = 1;
    view.startResult = -1;
    GlobalCmdRun(session, "SPLITH");
    EXPECT_EQ(arranged, 1);
    // The handler is set without a session, so it is taken out here to keep it from later tests.
    GlobalCmdSetHandler("WINSTEPH", nullptr);

    fe.Clear();
    // startResult is still -1, so SPLITV fails to start as well and reports it.
    GlobalCmdRun(session, "SPLITV");
    EXPECT_EQ(fe.LastMessage(), "Unable to start new RYX session.");
}

} // namespace
