// The project dialogs' reply halves and the list of projects: the checks of
// a new project's name and profile, the selection checks, Delete and
// Exclude, and the rows built along the project folders.
#include "gui/dialogs/project_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/variables.h"
#include "filelist/projects.h"
#include "gui/frame_fakes.h"
#include "support/test_files.h"

namespace {

// Covers a project's life through its dialogs: listing, creating, opening, deleting, and working
// on the files inside it. Two scratch folders form the project path and a third holds file
// profiles. Each test pushes the dialog's frame, sets the variables the dialog would have filled
// and calls the reply, which uses up the frame or leaves it under the next dialog. Posted reads
// and empties the command queue between steps. An open project belongs to the session, so TearDown
// closes it before the base fixture goes.
class ProjectDialogsTest : public GuiFrameTest {
protected:
    ScratchDir first;
    ScratchDir second;
    ScratchDir profiles;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        // A store is made only when the session has none, so one already there keeps its
        // variables. Set needs it, so this comes before the first Set.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        Set("ZPATH.PROJECTS", first.path() + ";" + second.path());
        Set("ZPATH.FILEPROFILES", profiles.path());
    }
    void TearDown() override
    {
        // The project must be closed while the session still exists, so this comes before the base
        // clean-up.
        ProjClose(session);
        GuiFrameTest::TearDown();
    }
    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    // The first command posted since the last call, taken off the queue.
    std::string Posted()
    {
        std::string text = PostedCmdCount(session) > 0 ? PostedCmdPeek(session) : "";
        // This drops every waiting command, not just the one returned, so a later call reports
        // only what was posted after this one. An empty queue gives an empty text.
        PostedCmdClear(session);
        return text;
    }
};

TEST_F(ProjectDialogsTest, RowsAlongTheFoldersWithHeadingsAndHiddenRepeats)
{
    // Case is ignored in names and extensions: Beta.PRJ is listed as BETA, and beta.prj in the
    // second folder is hidden as a repeat. notes.txt is no project. That leaves two headings and
    // three names, five rows in all.
    first.Write("alpha.prj", "");
    first.Write("Beta.PRJ", "");
    second.Write("beta.prj", "");
    second.Write("gamma.prj", "");
    second.Write("notes.txt", "");
    std::vector<std::string> rows = ProjectRows(session, (first.path() + ";" + second.path()).c_str());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "<In: " + first.path() + ">");
    EXPECT_EQ(rows[3], "<In: " + second.path() + ">");
    EXPECT_EQ(rows[4], "GAMMA");
    // The order of names inside a folder is not promised, so the two are sorted before they are
    // compared.
    std::vector<std::string> firstRows = {rows[1], rows[2]};
    std::sort(firstRows.begin(), firstRows.end());
    EXPECT_EQ(firstRows, (std::vector<std::string>{"ALPHA", "BETA"}));
    // One folder: no heading.
    EXPECT_EQ(ProjectRows(session, second.path().c_str()).size(), 2u);
}

TEST_F(ProjectDialogsTest, NewProjectChecksItsNameAndProfile)
{
    profiles.Write("COBOL.fp", "");
    struct Case {
        const char* name;
        const char* profile;
        const char* message; // null: made
        const char* file;
        const char* content;
    };
    // The name of 30 characters is cut to 23 and ends at W. A profile is written as a FileProf
    // line, and without one the file is empty. A file name with null content means that the file
    // must not exist, as for NOFP, where the unknown profile stops the project from being made.
    const Case cases[] = {
        {"", "", "Project name required.", nullptr, nullptr},
        {"my-proj", "", "Project name must be all alphanumeric (A..Z, 0..9).", nullptr, nullptr},
        {"mine", "", nullptr, "MINE.prj", ""},
        {"abcdefghijklmnopqrstuvwxyz1234", "", nullptr, "ABCDEFGHIJKLMNOPQRSTUVW.prj", ""},
        {"cob", "COBOL", nullptr, "COB.prj", "FileProf=COBOL\r\n"},
        {"nofp", "NONE1", "File profile override 'NONE1' does not exist.", "NOFP.prj", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fe.Clear();
        // The reply takes its frame off whether it accepts or refuses, so each case pushes a new
        // one and must end with an empty stack.
        DlgStkPush(session, FRAME_DIALOG, "ProjNew");
        Set("ProjNew.Name", c.name);
        Set("ProjNew.FileProf", c.profile);
        DlgProjNewReply(session);
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
            // A refusal calls the dialog back, while a project that was made posts nothing.
            EXPECT_EQ(Posted(), "DIALOG PROJNEW");
        } else {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
            EXPECT_EQ(Posted(), "");
        }
        EXPECT_EQ(StackKinds(), "");
        if (c.file != nullptr && c.content != nullptr) {
            EXPECT_EQ(ReadFileBytes(first.Join(c.file)), c.content);
        }
        if (c.file != nullptr && c.content == nullptr) {
            EXPECT_FALSE(PlatFileExists(first.Join(c.file).c_str()));
        }
    }
}

TEST_F(ProjectDialogsTest, NewProjectOverAnOldOneAsksAndCancelKeepsIt)
{
    // The old project lies in the second folder although new ones are made in the first, so the
    // reply has to search the whole path before it writes.
    second.Write("OLD.prj", "File=C:\\keep.txt\n");
    // The answer must be in place beforehand, because the question is asked inside the reply.
    fe.askAnswers = {ANSWER_CANCEL};
    DlgStkPush(session, FRAME_DIALOG, "ProjNew");
    Set("ProjNew.Name", "old");
    Set("ProjNew.FileProf", "");
    DlgProjNewReply(session);
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(Posted(), "DIALOG PROJNEW");
    // After Cancel neither folder has changed: no new file in the first, and the old one in the
    // second is the same byte for byte.
    EXPECT_FALSE(PlatFileExists(first.Join("OLD.prj").c_str()));
    EXPECT_EQ(ReadFileBytes(second.Join("OLD.prj")), "File=C:\\keep.txt\n");
}

TEST_F(ProjectDialogsTest, ProjectListRepliesNeedASelection)
{
    DlgStkPush(session, FRAME_DIALOG, "ProjOpen");
    Set("ProjOpen.Popup.Reply", "");
    Set("ProjOpen.BtnPushed", "Open");
    // No row is selected, so the Open button has nothing to work on.
    Set("ProjOpen.List.Reply.0", "0");
    DlgProjOpenReply(session);
    EXPECT_EQ(fe.LastMessage(), "You must select a project before applying an operation.");
    EXPECT_EQ(Posted(), "DIALOG PROJOPEN");
    EXPECT_EQ(StackKinds(), "");
}

TEST_F(ProjectDialogsTest, SelectOpensTheProjectAndDeleteRemovesItsFile)
{
    first.Write("ONE.prj", "File=C:\\a.txt\n");
    first.Write("TWO.prj", "");
    DlgStkPush(session, FRAME_DIALOG, "ProjOpen");
    Set("ProjOpen.Popup.Reply", "Select");
    Set("ProjOpen.List.Reply.0", "1");
    Set("ProjOpen.List.Reply.1", "ONE");
    DlgProjOpenReply(session);
    ASSERT_NE(ProjCurrent(session), nullptr);
    ASSERT_FALSE(fe.commands.empty());
    // The project dialog is started through the front end and is not put in the posted queue. The
    // list's frame stays on the stack below it.
    EXPECT_EQ(fe.commands.back().text, "DIALOG PROJECT");
    EXPECT_EQ(StackKinds(), "dialog");

    // A heading row names no project: said, and the list comes back.
    fe.Clear();
    // The frame from the first reply is still there. This one goes on top and is the only one the
    // failed open takes off, so one dialog remains. The popup still says Select from before.
    DlgStkPush(session, FRAME_DIALOG, "ProjOpen");
    Set("ProjOpen.List.Reply.1", "<In: " + first.path() + ">");
    DlgProjOpenReply(session);
    EXPECT_EQ(fe.LastMessage(), "Project <In: " + first.path() + "> could not be opened.");
    EXPECT_EQ(Posted(), "DIALOG PROJOPEN");
    EXPECT_EQ(StackKinds(), "dialog");

    Set("ProjOpen.Popup.Reply", "Delete");
    Set("ProjOpen.List.0", "2");
    Set("ProjOpen.List.Reply.1", "TWO");
    DlgProjOpenReply(session);
    EXPECT_FALSE(PlatFileExists(first.Join("TWO.prj").c_str()));
    EXPECT_EQ(Posted(), "DIALOG PROJOPEN");
}

TEST_F(ProjectDialogsTest, ProjectFileOperationsOnTheSelection)
{
    // Neither file exists, which lets Copy be tested up to its check of each file.
    first.Write("P.prj", "File=C:\\gone\\a.txt\nFile=C:\\gone\\b.txt\n");
    ASSERT_EQ(ProjOpen(session, "P"), 0);
    // Fills the Project.List variables, from which the selection below is taken.
    ProjListFill(session);
    // Drops anything opening the project may have posted, so the next check sees only the reply's
    // command.
    Posted();
    DlgStkPush(session, FRAME_DIALOG, "project");
    Set("Project.Popup.Reply", "Copy");
    Set("Project.List.Reply.0", "0");
    DlgProjectReply(session);
    EXPECT_EQ(fe.LastMessage(), "Select file before requesting operation.");
    EXPECT_EQ(Posted(), "DIALOG PROJECT");

    DlgStkPush(session, FRAME_DIALOG, "project");
    Set("Project.List.Reply.0", "2");
    // The selected rows are copied from the list itself, because the reply must receive them
    // exactly as they were shown.
    Set("Project.List.Reply.1", VarGetValue(session, "Project.List.1"));
    Set("Project.List.Reply.2", VarGetValue(session, "Project.List.2"));
    fe.Clear();
    DlgProjectReply(session);
    // Neither file exists: each is reported and nothing is copied.
    ASSERT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(fe.messages[0].text, "File C:\\gone\\a.txt does not currently exist");
    EXPECT_TRUE(fe.dialogs.empty());
    EXPECT_EQ(Posted(), "DIALOG PROJECT");

    DlgStkPush(session, FRAME_DIALOG, "project");
    Set("Project.Popup.Reply", "Exclude");
    // Reply.1 still holds the first row from the copy step. With the count at 1, the second row is
    // left out and only a.txt is excluded.
    Set("Project.List.Reply.0", "1");
    DlgProjectReply(session);
    // The list variables still show the old rows until they are filled again.
    ProjListFill(session);
    EXPECT_STREQ(VarGetValue(session, "Project.List.0"), "1");
    // A row starts with the file name, so five characters are enough to tell that b.txt is the one
    // left.
    EXPECT_EQ(std::string(VarGetValue(session, "Project.List.1")).substr(0, 5), "b.txt");
}

} // namespace
