// The frame stack: pushes hide the view on top, resume pops and shows what
// is below (a dialog posted again, a file list or a task shown again, the
// end of a session started with files), refocus, and the core's seam.
#include <string>
#include <vector>

#include "core/variables.h"
#include "frame_fakes.h"

namespace {

// The tests drive the DlgStk functions and read the result in two places: the frames left on the
// session and the calls the fake view recorded. The recorder keeps adding until it is cleared, so
// a test that compares the whole list first clears it of what its own set-up pushes caused.
class FrameStackTest : public GuiFrameTest {
protected:
    // A task of the session (current from now on), without a file.
    EditTask* AddTask(const char* fileName)
    {
        EditTask* task = TaskAllocate(session, fileName, 0);
        EXPECT_NE(task, nullptr);
        // Being on the session's list makes the task the one SessCurrentTask finds, and hands its
        // release to TearDown, which destroys tasks until that function returns null. Callers must
        // not destroy it themselves.
        SListPush(SessTaskList(session), task);
        return task;
    }
};

TEST_F(FrameStackTest, PushHidesTheViewOnTop)
{
    struct Case {
        const char* below;
        const char* hidden; // call expected, "" for none
    };
    const Case cases[] = {
        {FRAME_TASK, "HideClient"},
        {FRAME_FILELIST, "FileListHide"},
        {FRAME_DIALOG, ""},
        {FRAME_DUMMY, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        // The frames of the previous case are dropped first; otherwise StackKinds would list them
        // below the two pushed here.
        DlgStkPopAll(session);
        DlgStkPush(session, c.below, c.below);
        view.calls.clear();
        DlgStkPush(session, FRAME_DIALOG, "CHILD");
        EXPECT_EQ(StackKinds(), std::string("dialog,") + c.below);
        std::vector<std::string> expected;
        // An empty name leaves the expected list empty, so the comparison then demands that the
        // push called nothing at all on the view.
        if (c.hidden[0] != '\0')
            expected.push_back(c.hidden);
        EXPECT_EQ(view.calls, expected);
    }
}

TEST_F(FrameStackTest, PushOnEmptyStackHidesNothingAndKeepsNamesToFifteenCharacters)
{
    DlgStkPush(session, FRAME_DIALOG, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(view.calls.empty());
    ASSERT_NE(DlgStkTop(session), nullptr);
    // Twenty letters go in, A to T, and the first fifteen, A to O, are kept.
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "ABCDEFGHIJKLMNO");
    // With a null name the frame takes its kind as its name.
    DlgStkPush(session, FRAME_TASK, nullptr);
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "task");
}

TEST_F(FrameStackTest, ChildDialogEndedShowsParentAgainWithOneFrame)
{
    DlgStkPush(session, FRAME_TASK, "a.txt");
    DlgStkPush(session, FRAME_DIALOG, "PARENT");
    DlgStkPush(session, FRAME_DIALOG, "CHILD");
    DlgStkResume(session);
    EXPECT_EQ(StackKinds(), "dialog,task");
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "PARENT");
    // Three frames become two: CHILD is gone and PARENT keeps its frame while the command that
    // shows it again waits in the queue. The view is woken once for that one command.
    EXPECT_EQ(PostedCmdCount(session), 1);
    EXPECT_STREQ(PostedCmdPeek(session), "DIALOG PARENT");
    EXPECT_EQ(view.Count("PostCommandWake"), 1);
}

TEST_F(FrameStackTest, ResumeToAnEmptyStackDependsOnHowTheSessionStarted)
{
    struct Case {
        int startedWithFiles;
        int keepOpen;
        bool closes;
        bool flagsCleared;
    };
    // A session not started with files just gets its main window focused. One started with files
    // is closed by a posted request, unless keep-open is set; then it stays, and both flags drop
    // to 0 so that it goes on like an ordinary session.
    const Case cases[] = {
        {0, 0, false, false},
        {1, 0, true, false},
        {1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "files " << c.startedWithFiles << " keep " << c.keepOpen);
        view.calls.clear();
        SessSetStartedWithFiles(session, c.startedWithFiles);
        SessSetKeepOpen(session, c.keepOpen);
        DlgStkPush(session, FRAME_TASK, "a.txt");
        DlgStkResume(session);
        EXPECT_EQ(DlgStkDepth(session), 0);
        EXPECT_EQ(view.Called("PostClose"), c.closes);
        EXPECT_EQ(view.Called("FocusMainWindow"), !c.closes);
        if (c.flagsCleared) {
            EXPECT_EQ(SessStartedWithFiles(session), 0);
            EXPECT_EQ(SessKeepOpen(session), 0);
            // The separator is drawn here although the test never marks the session ready, unlike
            // on the plain resume in SeparatorLineIsRedrawnOnResumeOnlyAfterStartUp.
            EXPECT_TRUE(view.Called("SeparatorLineDraw"));
        } else {
            EXPECT_EQ(SessStartedWithFiles(session), c.startedWithFiles);
        }
    }
}

TEST_F(FrameStackTest, ResumeToATaskLaysItOutAndFocusesItsPane)
{
    struct Case {
        int32_t focusPane;
        const char* focus;
    };
    // A pane value of 0 also puts the focus in the command field.
    const Case cases[] = {{FOCUS_EDIT, "FocusEditArea"}, {FOCUS_COMMAND, "FocusCommandField"}, {0, "FocusCommandField"}};
    EditTask* task = AddTask("C:\\src\\prog.cbl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        view.calls.clear();
        task->focusPane = c.focusPane;
        // The caret flag and ZDSN are reset in each round, so the values checked below can only
        // come from this round's resume.
        task->caretPending = 0;
        VarSetValue(session, "ZDSN", "");
        DlgStkPush(session, FRAME_TASK, "prog.cbl");
        DlgStkPush(session, FRAME_DIALOG, "FIND");
        // Pushing the dialog over the task recorded HideClient, which must not count as part of
        // the resume.
        view.calls.clear();
        DlgStkResume(session);
        // The order is checked too: layout, then focus, then title. The list is complete only
        // because the session is not marked ready; a ready one would also redraw the separator
        // line.
        const std::vector<std::string> expected = {"Layout", c.focus, "TitleFromTask"};
        EXPECT_EQ(view.calls, expected);
        EXPECT_EQ(task->caretPending, 1);
        EXPECT_STREQ(VarGetValue(session, "ZDSN"), "C:\\src\\prog.cbl");
        DlgStkPopAll(session);
    }
}

TEST_F(FrameStackTest, QuietResumeToATaskLeavesTheFileNameVariables)
{
    AddTask("C:\\src\\prog.cbl");
    VarSetValue(session, "ZDSN", "C:\\other.txt");
    DlgStkPush(session, FRAME_TASK, "prog.cbl");
    DlgStkPush(session, FRAME_DIALOG, "FIND");
    // The same resume without quiet would write the task's path into ZDSN, as the test above
    // shows. Quiet holds back only that; the layout still takes place.
    SessSetQuiet(session, 1);
    DlgStkResume(session);
    SessSetQuiet(session, 0);
    EXPECT_STREQ(VarGetValue(session, "ZDSN"), "C:\\other.txt");
    EXPECT_TRUE(view.Called("Layout"));
}

TEST_F(FrameStackTest, ResumeToATaskFrameWithoutATaskFocusesTheMainWindow)
{
    // Frames and tasks are kept in separate lists, so a task frame can be on top while the session
    // has no task. Resume then falls back to the main window.
    DlgStkPush(session, FRAME_TASK, "gone.txt");
    DlgStkPush(session, FRAME_DIALOG, "FIND");
    DlgStkResume(session);
    EXPECT_FALSE(view.Called("Layout"));
    EXPECT_TRUE(view.Called("FocusMainWindow"));
}

TEST_F(FrameStackTest, ResumeToAFileListOrADummyFrame)
{
    DlgStkPush(session, FRAME_FILELIST, FRAME_FILELIST);
    DlgStkPush(session, FRAME_DIALOG, "COPY");
    DlgStkResume(session);
    EXPECT_TRUE(view.Called("FileListResume"));

    DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
    DlgStkPush(session, FRAME_DIALOG, "X");
    // This drops the earlier FileListResume and the FileListHide caused by pushing the dummy over
    // the file list.
    view.calls.clear();
    DlgStkResume(session);
    EXPECT_EQ(StackKinds(), "dummy,filelist");
    // A dummy frame has nothing to show: resume only pops the dialog, with no view call and no
    // posted command.
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(PostedCmdCount(session), 0);
}

TEST_F(FrameStackTest, SeparatorLineIsRedrawnOnResumeOnlyAfterStartUp)
{
    DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
    // Two frames are needed because each of the two resumes takes one.
    DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
    DlgStkResume(session);
    EXPECT_FALSE(view.Called("SeparatorLineDraw"));
    SessSetReady(session, 1);
    DlgStkResume(session);
    EXPECT_TRUE(view.Called("SeparatorLineDraw"));
}

TEST_F(FrameStackTest, PopsOnAnEmptyStackDoNothing)
{
    DlgStkPop(session);
    DlgStkPopAll(session);
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_EQ(DlgStkTopKind(session), nullptr);
    EXPECT_EQ(DlgStkPrevKind(session), nullptr);
    EXPECT_TRUE(view.calls.empty());
    // Frames given back are used again.
    DlgStkPush(session, FRAME_DIALOG, "A");
    // The pointer is kept only to compare addresses. After the pop the frame may be handed out
    // again, as the next push does, which overwrites its name with "B".
    const DlgStkFrame* first = DlgStkTop(session);
    DlgStkPop(session);
    DlgStkPush(session, FRAME_DIALOG, "B");
    EXPECT_EQ(DlgStkTop(session), first);
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "B");
}

TEST_F(FrameStackTest, RefocusGoesToWhatTheTopFrameShows)
{
    struct Case {
        const char* kind; // null: empty stack
        bool withTask;
        int32_t focusPane;
        const char* focus;
    };
    const Case cases[] = {
        {nullptr, false, 0, "FocusMainWindow"},
        {FRAME_TASK, false, 0, "FocusMainWindow"},
        {FRAME_TASK, true, FOCUS_EDIT, "FocusEditArea"},
        {FRAME_TASK, true, FOCUS_COMMAND, "FocusCommandField"},
        {FRAME_DIALOG, false, 0, "FocusDialog"},
        {FRAME_FILELIST, false, 0, "FileListFocus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        DlgStkPopAll(session);
        // The loop ends only because TaskDestroy also takes the task off the session's list.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        if (c.withTask)
            AddTask("C:\\a.txt")->focusPane = c.focusPane;
        if (c.kind != nullptr)
            DlgStkPush(session, c.kind, c.kind);
        view.calls.clear();
        DlgStkRefocus(session);
        EXPECT_EQ(view.calls, std::vector<std::string>{c.focus});
        // Refocus only moves the focus: the frame it looked at is still there, so the depth stays
        // 1, or 0 for the empty stack.
        EXPECT_EQ(DlgStkDepth(session), c.kind != nullptr ? 1 : 0);
    }
}

TEST_F(FrameStackTest, CoreSeamSeesTheFrameStack)
{
    EXPECT_EQ(GuiTopFrameKind(session), nullptr);
    GuiFramePush(session, FRAME_FILELIST, FRAME_FILELIST);
    GuiFramePush(session, FRAME_TASK, "a.txt");
    EXPECT_STREQ(GuiTopFrameKind(session), "task");
    EXPECT_STREQ(GuiPrevFrameKind(session), "filelist");
    // The fake answers null while its directory is empty, and the seam passes that on. The path
    // comes from the view even though a task frame, not the file list, is on top.
    EXPECT_EQ(GuiFileListFirstPath(session), nullptr);
    view.fileListDir = "C:\\lists";
    EXPECT_STREQ(GuiFileListFirstPath(session), "C:\\lists");
    GuiFramePop(session);
    EXPECT_STREQ(GuiTopFrameKind(session), "filelist");
    // Resuming from the last frame empties the stack, so the top kind is null again.
    GuiFrameResume(session);
    EXPECT_EQ(GuiTopFrameKind(session), nullptr);
}

TEST_F(FrameStackTest, BadArgumentsAreIgnored)
{
    DlgStkPush(nullptr, FRAME_TASK, "x");
    // The name is valid in these pushes, so it is the null session, the null kind and the empty
    // kind that get them refused.
    DlgStkPush(session, nullptr, "x");
    DlgStkPush(session, "", "x");
    DlgStkResume(nullptr);
    DlgStkRefocus(nullptr);
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_TRUE(view.calls.empty());
}

} // namespace
