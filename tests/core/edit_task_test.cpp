/*
 * Tests the life of an edit task, from allocation through frame layout, cursor and record buffers
 * to the close decision, against a fake front end that records messages and questions and plays
 * back queued answers. The layout tests build a task by hand from in-memory lines. The create and
 * close tests go through TaskCreate with real files in a scratch directory, then compare the bytes
 * on disk. Both kinds share one session, whose variables and flags steer the task, so a test sets
 * these before the call that should see them. What a close did is read from three places: its
 * return value, the front end's records and the file.
 */
#include "core/edit_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_file.h"
#include "core/file_profile.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

class TaskTest : public SessionTest {
protected:
    ScratchDir dir;
    // Tasks the session's list does not hold, so TearDown must destroy them one by one. A test
    // that destroys a task itself must not add it here, or it would be destroyed twice.
    std::vector<EditTask*> loose;

    void SetUp() override
    {
        SessionTest::SetUp();
        // No profile files: every task gets the built-in defaults.
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.MakeDir("profiles").c_str());
        // The expected numbers below rest on this geometry: 23 rows of height 10 give a frame
        // height of 230, and 79 columns less a prefix of 8 leave 71 for data.
        SessSetRows(session, 23);
        SessSetLineHeight(session, 10);
        SessSetCols(session, 79);
    }
    void TearDown() override
    {
        // Tasks go before the base class teardown, while the session they were allocated from is
        // still there.
        for (EditTask* t : loose)
            TaskDestroy(t);
        // Ends only because TaskDestroy also takes the task off the session's list, which makes
        // the next one current.
        while (EditTask* t = SessCurrentTask(session))
            TaskDestroy(t);
        SessionTest::TearDown();
    }
    // A task with a profile and the given data lines between top and bottom.
    EditTask* TaskWithLines(int count)
    {
        // Allocation alone gives neither a profile nor lines, so both are added here in place of a
        // file load. The task is not pushed on the session's list.
        EditTask* task = TaskAllocate(session, "C:\\T\\X.TXT", 0);
        task->profile = FileProfileLoad(session, "TXT");
        // The length is passed apart from the text and must match it: 19 characters here, 22 for
        // the bottom marker. The list ends up with count + 2 lines.
        LineRecord* top = LineNew(task, "*** Top of File ***", 19);
        LineSetType(top, LINE_TOP);
        ListAppend(&task->lines, top);
        for (int i = 1; i <= count; i++) {
            std::string text = "line " + std::to_string(i);
            LineRecord* line = LineNew(task, text.c_str(), static_cast<int32_t>(text.size()));
            LineSetType(line, LINE_DATA);
            LineSetNumber(line, i);
            ListAppend(&task->lines, line);
        }
        LineRecord* bottom = LineNew(task, "*** Bottom of File ***", 22);
        LineSetType(bottom, LINE_BOTTOM);
        ListAppend(&task->lines, bottom);
        // Hands the task to TearDown, so callers must not destroy it.
        loose.push_back(task);
        return task;
    }
    std::string FilePath(const std::string& name) { return dir.Join(name); }
};

TEST_F(TaskTest, FileNameSplitsIntoDirectoryNameAndExtension)
{
    struct {
        const char* file;
        const char* directory;
        const char* name;
        const char* extension;
    } cases[] = {
        {"C:\\DIR\\A.B.C", "C:\\DIR\\", "A.B.C", "B.C"},
        {"PLAIN.TXT", "", "", ""},
        {"\\rest.x", "\\", "rest.x", "x"},
        {"C:\\DIR\\NAME.", "C:\\DIR\\", "NAME.", ""},
        {"C:\\DIR\\NOEXT", "C:\\DIR\\", "NOEXT", ""},
    };
    for (auto c : cases) {
        EditTask* task = TaskAllocate(session, c.file, 0);
        ASSERT_NE(task, nullptr);
        EXPECT_STREQ(task->fileName, c.file);
        EXPECT_STREQ(task->directory, c.directory) << c.file;
        EXPECT_STREQ(task->name, c.name) << c.file;
        EXPECT_STREQ(task->extension, c.extension) << c.file;
        TaskDestroy(task);
    }
    // 407 characters, more than the field takes: the name is cut to TASK_TEXT_FIELD characters and
    // still ends in a null.
    std::string longName = "C:\\" + std::string(400, 'a') + ".txt";
    EditTask* task = TaskAllocate(session, longName.c_str(), 0);
    EXPECT_EQ(strlen(task->fileName), static_cast<size_t>(TASK_TEXT_FIELD));
    TaskDestroy(task);
}

// The prefix area is 0 to 9 columns whatever the setting says: the cursor
// and the painters agree on where the data starts.
TEST_F(TaskTest, PrefixWidthSettingIsKeptWithinTheNineColumnsOfAPrefix)
{
    struct Case {
        const char* edit;
        const char* browse;
        int32_t editWidth, browseWidth;
    } cases[] = {
        {"7", "0", 7, 0},
        {"15", "12", 9, 9},
        {"-3", "-1", 0, 0},
        {"9", "1", 9, 1},
    };
    for (const Case& c : cases) {
        VarSetValue(session, "ZLCMDCOLS.EDIT", c.edit);
        VarSetValue(session, "ZLCMDCOLS.BROWSE", c.browse);
        // Both tasks are allocated after the variables are set, so that they start out with this
        // row's values.
        EditTask* edit = TaskAllocate(session, "C:\\T\\E.TXT", 0);
        EditTask* browse = TaskAllocate(session, "C:\\T\\B.TXT", 1);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(browse, nullptr);
        loose.push_back(edit);
        loose.push_back(browse);
        EXPECT_EQ(TaskPrefixWidth(edit), c.editWidth) << c.edit;
        EXPECT_EQ(TaskPrefixWidth(browse), c.browseWidth) << c.browse;
    }
}

TEST_F(TaskTest, FrameFillsVisibleRowsAndHexGroupsOfFour)
{
    EditTask* task = TaskWithLines(40);
    // Setting the top line also fills the frame; the top marker takes row 1, and row 24 lies past
    // the 23 rows.
    TaskSetTopLine(task, TaskFirstLine(task));
    EXPECT_EQ(TaskRowOfLine(task, TaskFirstLine(task)), 1);
    EXPECT_NE(TaskFrameLine(task, 23), nullptr);
    EXPECT_EQ(TaskFrameLine(task, 24), nullptr);
    EXPECT_EQ(task->frameHeight, 230);

    // The field is set directly, so the frame has to be refilled by hand. In hex mode a line takes
    // four rows, and only whole groups are placed: 23 / 4 = 5 groups, which fill rows 1 to 20 and
    // leave the last three empty.
    task->hexMode = 1;
    TaskFrameFill(task);
    EXPECT_NE(TaskFrameLine(task, 20), nullptr);
    EXPECT_EQ(TaskFrameLine(task, 21), nullptr);
}

TEST_F(TaskTest, ExcludedLinesTakeNoRowAndShortFilesLeaveEmptySlots)
{
    EditTask* task = TaskWithLines(5);
    LineRecord* second = TaskNthDataLine(task, 2);
    LineRecord* third = TaskNthDataLine(task, 3);
    LineSetVisible(second, 0);
    LineSetVisible(third, 0);
    TaskSetTopLine(task, TaskFirstLine(task));
    EXPECT_EQ(TaskRowOfLine(task, second), 0);
    EXPECT_EQ(TaskRowOfLine(task, TaskNthDataLine(task, 4)), 3);
    EXPECT_EQ(TaskFrameLine(task, 5), TaskLastLine(task));
    EXPECT_EQ(TaskFrameLine(task, 6), nullptr);
    EXPECT_EQ(TaskBottomLine(task), TaskLastLine(task));
}

TEST_F(TaskTest, CursorToALineOutsideTheFrameIsReported)
{
    EditTask* task = TaskWithLines(50);
    TaskSetTopLine(task, TaskFirstLine(task));
    EXPECT_EQ(TaskSetCursorToLine(task, TaskNthDataLine(task, 3)), 4);
    EXPECT_EQ(task->caretPending, 1);
    EXPECT_EQ(TaskSetCursorToLine(task, TaskNthDataLine(task, 45)), 0);
    EXPECT_EQ(fe.LastMessage(), "Severe error, cursor line not in frame buffer.");
}

TEST_F(TaskTest, ColsTextFollowsTheRecordLength)
{
    EditTask* task = TaskWithLines(1);
    task->profile->maxRecLen = 80;
    task->prefixWidth = 8;
    struct {
        int32_t maxRecLen;
        int32_t left;
        const char* text;
    } cases[] = {
        {80, 0, "COLS 01 71"}, {80, 20, "COLS 21 80"}, {255, 0, "COLS 001 071"},
        {8000, 100, "COLS 0101 0171"}, {64000, 0, "COLS 00001 00071"},
    };
    for (auto c : cases) {
        task->profile->maxRecLen = c.maxRecLen;
        char text[40];
        TaskColsText(task, c.left, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(TaskTest, RecordBuffersAreReusedAndRenewedWhenTooSmall)
{
    EditTask* task = TaskWithLines(1);
    task->profile->maxRecLen = 80;
    char* a = TaskGetRecordBuffer(task);
    char* b = TaskGetRecordBuffer(task);
    EXPECT_NE(a, b);
    TaskFreeRecordBuffer(task, a);
    // A freed buffer is handed out again while it is large enough, hence the same address.
    EXPECT_EQ(TaskGetRecordBuffer(task), a);
    TaskFreeRecordBuffer(task, a);
    TaskFreeRecordBuffer(task, b);
    // Both buffers are back and were made for records of 80, so the next request cannot use them
    // as they are.
    task->profile->maxRecLen = 200;
    char* c = TaskGetRecordBuffer(task);
    // Writes 8 bytes more than the record length of 200, so a buffer sized to the record alone
    // would be overrun here.
    memset(c, 'x', 208); // the whole buffer is ours
    EXPECT_EQ(task->recordBuffers.count, 1);
    TaskFreeRecordBuffer(task, c);

    // The pointer lies in the middle of a zeroed array, so that a check of the bytes around it
    // stays within memory the test owns. The pointer must be refused with a message, not freed.
    char fake[64] = {};
    TaskFreeRecordBuffer(task, fake + 32);
    EXPECT_EQ(fe.LastMessage(), "Tried to free corrupted record buffer, can't continue");
}

TEST_F(TaskTest, DestroyRemovesTheTaskItIsGiven)
{
    EditTask* first = TaskAllocate(session, "C:\\A.TXT", 0);
    EditTask* second = TaskAllocate(session, "C:\\B.TXT", 0);
    SListPush(SessTaskList(session), first);
    SListPush(SessTaskList(session), second); // second is current
    // Destroys the task that is not current. Code that simply popped the head of the list would
    // remove second instead and leave a dangling entry for first.
    TaskDestroy(first);
    EXPECT_EQ(SessCurrentTask(session), second);
    EXPECT_EQ(SessTaskCount(session), 1);
    TaskDestroy(second);
    EXPECT_EQ(SessTaskCount(session), 0);
}

TEST_F(TaskTest, CreateLoadsTheFileAndRunsTheInitialMacro)
{
    std::string path = dir.Write("hello.txt", "one\r\ntwo\r\n");
    // Must be set before TaskCreate, which hands the macro to the front end as a command while it
    // opens the file.
    VarSetValue(session, "ZIMACRO", "STARTUP");
    EditTask* task = TaskCreate(session, path.c_str(), 0);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(SessCurrentTask(session), task);
    EXPECT_EQ(TaskFirstLine(task)->kind, LINE_TOP);
    EXPECT_EQ(TaskLastLine(task)->kind, LINE_BOTTOM);
    ASSERT_NE(TaskNthDataLine(task, 2), nullptr);
    // The text is compared through its length, which excludes the CR LF of the file.
    EXPECT_EQ(std::string(TaskNthDataLine(task, 2)->text, TaskNthDataLine(task, 2)->length), "two");
    EXPECT_EQ(TaskTopLine(task), TaskFirstLine(task));
    // Two data lines plus the top and bottom markers.
    EXPECT_EQ(task->lineCount, 4);
    EXPECT_EQ(task->focusPane, FOCUS_COMMAND);
    EXPECT_STREQ(VarGetValue(session, "ZDSNNAME"), "hello.txt");
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "STARTUP");
    EXPECT_EQ(fe.commands[0].post, 0);
}

TEST_F(TaskTest, CreateOfAnInvalidNameFailsAndLeavesNoTask)
{
    EXPECT_EQ(TaskCreate(session, "relative.txt", 0), nullptr);
    EXPECT_EQ(SessTaskCount(session), 0);
    // The caller gets null, the user gets the message, and no half-built task stays on the list.
    EXPECT_TRUE(fe.HasMessage("Invalid file specification: 'relative.txt'"));
}

// Closing a modified task under each prompt setting and answer.
TEST_F(TaskTest, CloseAsksSavesOrKeeps)
{
    struct Case {
        const char* prompt;
        int answer; // -1: no question expected
        int closed;
        bool saved;
    } cases[] = {
        {"FALSE", -1, 1, true},
        {"TRUE", ANSWER_YES, 1, true},
        {"TRUE", ANSWER_NO, 1, false},
        {"TRUE", ANSWER_CANCEL, 0, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        std::string path = dir.Write("close" + std::to_string(n++) + ".txt", "old\r\n");
        VarSetValue(session, "ZPROMPTONEXIT", c.prompt);
        EditTask* task = TaskCreate(session, path.c_str(), 0);
        ASSERT_NE(task, nullptr);
        LineRecord* line = TaskNthDataLine(task, 1);
        // Overwrites three characters with three, so the line length stays valid. Writing to the
        // text directly does not mark the task as changed, which is why modified is set by hand.
        line->text[0] = 'n';
        line->text[1] = 'e';
        line->text[2] = 'w';
        task->modified = 1;
        // Drops what TaskCreate reported, so that the counts below belong to the close alone.
        fe.Clear();
        if (c.answer >= 0)
            fe.askAnswers.push_back(c.answer);
        EXPECT_EQ(TaskClose(task), c.closed);
        EXPECT_EQ(fe.questions.size(), c.answer >= 0 ? 1u : 0u);
        if (c.answer >= 0) {
            EXPECT_EQ(fe.questions[0], path + " modified, save changes?");
        }
        EXPECT_EQ(ReadFileBytes(path), c.saved ? "new\r\n" : "old\r\n");
        // A saved file is reported written, so that the file lists follow it.
        EXPECT_EQ(fe.written, c.saved ? std::vector<std::string>{path} : std::vector<std::string>{});
        // The task may be used only when the close was refused, since a successful close destroys
        // it. The refused one is destroyed here so that the next case starts with an empty list.
        if (!c.closed) {
            EXPECT_EQ(SessCurrentTask(session), task);
            EXPECT_EQ(task->modified, 1);
            EXPECT_EQ(task->focusPane, FOCUS_COMMAND);
            TaskDestroy(task);
        }
    }
}

// A task shown to the user marked its file open in the recent files; a
// quiet close (RETURN, CLOSEALL) takes the mark away too. A task opened
// quietly never marked it and leaves the list alone.
TEST_F(TaskTest, QuietCloseOfAShownTaskClearsItsOpenMark)
{
    const struct {
        bool quietOpen;
        bool markCleared;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        std::string path = dir.Write(c.quietOpen ? "quiet.txt" : "shown.txt", "text\r\n");
        SessSetQuiet(session, c.quietOpen ? 1 : 0);
        EditTask* task = TaskCreate(session, path.c_str(), 0);
        ASSERT_NE(task, nullptr);
        fe.Clear();
        // Both cases close quietly, so the way the task was opened is the only difference between
        // them.
        SessSetQuiet(session, 1);
        EXPECT_EQ(TaskClose(task), 1);
        SessSetQuiet(session, 0);
        EXPECT_EQ(fe.gone, c.markCleared ? std::vector<std::string>{path} : std::vector<std::string>{}) << path;
    }
}

TEST_F(TaskTest, ClosingAnUntouchedNewFileDeletesIt)
{
    std::string path = FilePath("brand_new.txt");
    EditTask* task = TaskCreate(session, path.c_str(), 0);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->newFile, 1);
    // TaskCreate already puts the missing file on disk, so a close without changes has to remove
    // it again.
    EXPECT_TRUE(PlatFileExists(path.c_str()));
    EXPECT_EQ(TaskClose(task), 1);
    EXPECT_FALSE(PlatFileExists(path.c_str()));
    EXPECT_EQ(SessTaskCount(session), 0);
}

TEST_F(TaskTest, FontCharsetMismatchIsReported)
{
    EditTask* task = TaskWithLines(1);
    VarSetValue(session, "ZFONT.EDIT", "Courier,10,400,0");
    TaskCheckFontCharset(task);
    // The default charset goes with Courier, so nothing is reported until charsetDisplay changes.
    // The font name is the part of ZFONT.EDIT before the first comma.
    EXPECT_TRUE(fe.messages.empty());
    task->profile->charsetDisplay = CHARSET_IBMPC;
    TaskCheckFontCharset(task);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_NE(fe.messages[0].text.find("Edit font 'Courier' and display charset ASCII-IBMPC are not compatible."),
              std::string::npos);
    EXPECT_NE(fe.messages[0].text.find("Recommend change to Edit font 'Terminal'"), std::string::npos);
}

TEST_F(TaskTest, CountsAndPercentages)
{
    EditTask* task = TaskWithLines(10);
    task->profile->maxRecLen = 80;
    // The markers do not count, although at 19 and 22 characters they are longer.
    EXPECT_EQ(TaskLongestDataLine(task), 7); // "line 10"
    // Data lines are numbered from 1; a number outside 1 to 10 gives null.
    EXPECT_EQ(TaskNthDataLine(task, 11), nullptr);
    EXPECT_EQ(TaskNthDataLine(task, 0), nullptr);
    // Here the markers do count: 10 + 2 lines, of which half is 6. At 0 percent the line result is
    // 0, but the column result is 1, as columns start at 1.
    EXPECT_EQ(TaskLineAtPercent(task, 50), 6); // 12 visible lines
    EXPECT_EQ(TaskLineAtPercent(task, 0), 0);
    EXPECT_EQ(TaskColumnAtPercent(task, 50), 40);
    EXPECT_EQ(TaskColumnAtPercent(task, 0), 1);
}

} // namespace

namespace {

TEST_F(TaskTest, CloseKeepsTheTaskWhenItsSaveFails)
{
    std::string path = dir.Write("failing.txt", "keep me\r\n");
    VarSetValue(session, "ZPROMPTONEXIT", "FALSE");
    EditTask* task = TaskCreate(session, path.c_str(), 0);
    ASSERT_NE(task, nullptr);
    TaskNthDataLine(task, 1)->text[0] = 'K';
    task->modified = 1;
    // Makes the save inside the close fail. The switch takes no session, so the fixture's own code
    // does not reset it; the call with -1 turns it off before the second close.
    EditFileFailWritesAfterForTests(3);
    EXPECT_EQ(TaskClose(task), 0);
    EditFileFailWritesAfterForTests(-1);
    EXPECT_EQ(SessCurrentTask(session), task);
    EXPECT_EQ(task->modified, 1);
    // A failed save must leave no go-ahead behind, and the task stays current and modified so that
    // the close can be repeated. The old file content survives the failed write.
    EXPECT_EQ(task->closeGoAhead, 0);
    EXPECT_EQ(ReadFileBytes(path), "keep me\r\n");
    // The next close, with the disk writable again, saves and closes.
    EXPECT_EQ(TaskClose(task), 1);
    EXPECT_EQ(ReadFileBytes(path), "Keep me\r\n");
}

// A file another program holds opens with SAVE disabled. Closing it after
// a change asks before the change is dropped: NO keeps the task, YES closes
// it, and the file is never written.
TEST_F(TaskTest, CloseOfAChangedTaskWhoseSaveIsDisabledAsks)
{
    struct Case {
        const char* prompt;
        int answer;
        int closed;
    } cases[] = {
        {"FALSE", ANSWER_NO, 0},
        {"TRUE", ANSWER_NO, 0},
        {"FALSE", ANSWER_YES, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        std::string path = dir.Write("held" + std::to_string(n++) + ".txt", "old\r\n");
        VarSetValue(session, "ZPROMPTONEXIT", c.prompt);
        // The handle shares reading only, so TaskCreate can read the file but cannot get write
        // access, and it clears saveAllowed.
        PlatFile* other = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
        ASSERT_NE(other, nullptr);
        EditTask* task = TaskCreate(session, path.c_str(), 0);
        // The other handle is released before the change, so the refusals below come from the
        // state the task kept from its opening, not from a file that is still held.
        PlatFileClose(other);
        ASSERT_NE(task, nullptr);
        ASSERT_EQ(task->saveAllowed, 0);
        TaskNthDataLine(task, 1)->text[0] = 'n';
        task->modified = 1;
        EXPECT_EQ(EditFileSave(task, 1), -1); // the batch run's SAVE
        EXPECT_EQ(task->modified, 1);
        fe.Clear();
        fe.askAnswers.push_back(c.answer);
        EXPECT_EQ(TaskClose(task), c.closed);
        ASSERT_EQ(fe.questions.size(), 1u);
        EXPECT_EQ(fe.questions[0], path + " modified but SAVE is disabled, discard changes?");
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
        if (!c.closed) {
            EXPECT_EQ(SessCurrentTask(session), task);
            EXPECT_EQ(task->modified, 1);
            TaskDestroy(task);
        }
    }
}

// The close of a changed task in a batch run (/S) whose start command
// reported a failure (here a save refused on a read-only file): no question,
// whatever it would have been answered, the task goes and the file on disk
// stays as it was. Once the batch run is over (the session goes on for the
// user), the close asks again.
TEST_F(TaskTest, CloseInAFailedBatchRunEndsWithoutAskingOrWriting)
{
    struct Case {
        int batchRun;
        int closed;
        size_t questions;
    } cases[] = {
        {1, 1, 0},
        {0, 0, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const std::string path = dir.Write("ro" + std::to_string(n++) + ".txt", "old\r\n");
        ASSERT_TRUE(PlatSetAttributes(path.c_str(), PLAT_ATTR_READONLY));
        VarSetValue(session, "ZPROMPTONEXIT", "TRUE");
        SessSetBatchRun(session, 1);
        SessSetBatchFailed(session, 0);
        EditTask* task = TaskCreate(session, path.c_str(), 0);
        ASSERT_NE(task, nullptr);
        TaskNthDataLine(task, 1)->text[0] = 'n';
        task->modified = 1;
        // This failed save is what sets the batch failure flag, so the batch flag must be on at
        // this point and may be switched to the case's value only afterwards.
        EXPECT_EQ(EditFileSave(task, 0), -1);
        EXPECT_EQ(SessBatchFailed(session), 1);
        SessSetBatchRun(session, c.batchRun);
        fe.Clear();
        // YES is queued in both cases. In the first it is not used; in the second the save it asks
        // for is refused by the read-only file, so the task stays open.
        fe.askAnswers.push_back(ANSWER_YES);
        EXPECT_EQ(TaskClose(task), c.closed);
        EXPECT_EQ(fe.questions.size(), c.questions);
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
        if (!c.closed)
            TaskDestroy(task);
        // Takes the read-only attribute off again, since Windows does not delete a file that has
        // it.
        PlatSetAttributes(path.c_str(), PLAT_ATTR_ARCHIVE);
    }
    SessSetBatchRun(session, 0);
    SessSetBatchFailed(session, 0);
}

TEST_F(TaskTest, BrowseTasksNeverAskAndNeverSave)
{
    std::string path = dir.Write("browsed.txt", "look\r\n");
    VarSetValue(session, "ZPROMPTONEXIT", "TRUE");
    EditTask* task = TaskCreate(session, path.c_str(), 1);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(TaskIsBrowse(task));
    // Prompting is on and the task is marked modified, which for an edit task would bring up the
    // question; browse mode alone prevents it.
    task->modified = 1;
    EXPECT_EQ(TaskClose(task), 1);
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_EQ(ReadFileBytes(path), "look\r\n");
}

} // namespace
