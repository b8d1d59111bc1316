// The COPYL, CREATE, REPLACE, SAVEAS and TEMPLATE panels of ryx3270 from
// their commands to their commits over the shipped definitions, the files
// they write, the browse buttons with a recording open-file box, and the
// queue of posted commands behind a commit that posts twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/platform.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/panels/convert_panels.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_panels_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// What the recording open-file box was asked and answers.
std::vector<std::string> g_browseTitles;
// Set before a browse button runs, because the hook answers inside that call. An empty string
// plays the part of a box closed without a choice.
std::string g_browseAnswer;

// Stands in for the open-file box. It notes the title and start folder as one string joined by " @
// ", then copies the preset answer into the caller's buffer; snprintf cuts at size and ends the
// text with a null, so an empty answer comes back as an empty string.
void RecordBrowse(Session*, const char* title, const char* folder, char* result, size_t size)
{
    g_browseTitles.push_back(std::string(title) + " @ " + folder);
    snprintf(result, size, "%s", g_browseAnswer.c_str());
}

// Adds to the panel scenario a scratch folder for real files and the recording browse box. The two
// recording variables live outside the fixture, so they outlast a test object and SetUp has to
// empty them.
class FilePanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        // The base fixture is set up first here and torn down last in TearDown, so the panels are
        // installed and the hook is removed while the scenario still stands.
        Panel3270Scenario::SetUp();
        FilePanels3270Install();
        ConvertPanelsInstall();
        VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
        g_browseTitles.clear();
        g_browseAnswer.clear();
        BrowseHookSet(RecordBrowse);
    }
    void TearDown() override
    {
        // The hook is set without naming a session, so it is taken out here rather than left
        // pointing at the recorder for tests outside this fixture.
        BrowseHookSet(nullptr);
        Panel3270Scenario::TearDown();
    }
    // A line command typed in a line's prefix area and run.
    void LineCmd(EditTask* task, LineRecord* line, const char* command)
    {
        // The command acts on the line under the cursor, so the cursor moves there first. The
        // leading colon marks the text as a line command: "A" runs as ":A", "CC" as ":CC".
        TaskSetCursorRow(task, TaskRowOfLine(task, line));
        TaskSetCursorCol(task, 1);
        EditCommandRun(session, (std::string(":") + command).c_str());
    }
    // A real file opened in a task on a "task" frame, as opening it does.
    EditTask* OpenReal(const std::string& name, const std::string& bytes)
    {
        // The frame is pushed before the file is opened and bears its full path. Tests that type a
        // bare name on a panel rely on this task having a real folder, since the new file is
        // expected there.
        const std::string path = dir.Write(name, bytes);
        r3270::DlgStkPush(session, "task", path.c_str());
        return OpenFile(path);
    }
};

// --- COPYL ---

TEST_F(FilePanelsTest, CopyLWithoutOperandsShowsItsPanelAndTheCommitCopiesAtTheALine)
{
    // The source has four lines and the range 2 to 3 is typed in fields 2 and 3, so s1 and s4 must
    // stay out. The A on "one" places s2 and s3 between "one" and "two".
    const std::string source = dir.Write("SOURCE.TXT", "s1\r\ns2\r\ns3\r\ns4\r\n");
    EditTask* task = OpenTask({"one", "two"});
    ASSERT_NE(task, nullptr);
    LineCmd(task, Data(1), "A");
    EditCommandRun(session, "COPYL");
    ASSERT_EQ(TopKind(), "dialog") << StatusText();
    EXPECT_EQ(TopName(), "COPYL");
    EXPECT_NE(RowText(3).find("File"), std::string::npos);
    Type(1, source.c_str());
    Type(2, "2");
    Type(3, "3");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task") << StatusText();
    EXPECT_EQ(Layout(), ">T|one|s2|s3|two|B") << StatusText();
}

TEST_F(FilePanelsTest, TheCopyLCommandHoldsTheQuotedNameTheNumbersAndAsNotes)
{
    struct Case {
        const char* from;
        const char* to;
        const char* notes;
        const char* command;
    };
    // The name is set with a blank at both ends and comes out trimmed, and quoted because of the
    // blank inside it. An empty number is left out, so from "5" with no end gives just 5. AsNotes
    // counts as set for "X" and "x", while a single blank adds nothing.
    const Case cases[] = {
        {"10", "20", "X", "copyl \"C:\\my files\\in.txt\" 10 20 ASNOTES"},
        {"", "", " ", "copyl \"C:\\my files\\in.txt\""},
        {"5", "", "x", "copyl \"C:\\my files\\in.txt\" 5 ASNOTES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        VarSetValue(session, "CopyL.Filespec", " C:\\my files\\in.txt ");
        VarSetValue(session, "CopyL.FromLineNumber", c.from);
        VarSetValue(session, "CopyL.ToLineNumber", c.to);
        VarSetValue(session, "CopyL.AsNotes", c.notes);
        char command[300];
        CopyLCommandBuild(session, command, sizeof command);
        EXPECT_EQ(std::string(command), c.command);
    }
}

TEST_F(FilePanelsTest, TheCopyLPanelStartsWithEmptyLinesAndTheLastFileName)
{
    EditTask* task = OpenTask({"one"});
    ASSERT_NE(task, nullptr);
    // All three values are left over as if from an earlier use of the panel. Opening it keeps the
    // file name but empties the from line, so 7 becomes "", and turns TRUE back into the blank
    // that means off.
    VarSetValue(session, "CopyL.Filespec", "C:\\KEPT.TXT");
    VarSetValue(session, "CopyL.FromLineNumber", "7");
    VarSetValue(session, "CopyL.AsNotes", "TRUE");
    GlobalCmdExecute(session, "DIALOG COPYL");
    ASSERT_EQ(TopKind(), "dialog");
    EXPECT_EQ(Field(1), "C:\\KEPT.TXT");
    EXPECT_EQ(Field(2), "");
    EXPECT_EQ(VarGetValue(session, "CopyL.AsNotes"), std::string(" ")) << "FALSE as the boolean field's text";
}

TEST_F(FilePanelsTest, AnEmptyFileNameShowsThePanelAgainWithoutAMessage)
{
    struct Case {
        const char* panel;
        const char* command;
    };
    for (const Case& c : {Case{"COPYL", "DIALOG COPYL"}, Case{"CREATE", "DIALOG CREATE"},
                          Case{"REPLACE", "DIALOG REPLACE"}}) {
        SCOPED_TRACE(c.panel);
        // The cases share one session, so each starts by closing what the last one opened. The
        // record of posted texts and the queue that runs them are separate and are emptied
        // separately; otherwise the count of one post below would include older ones.
        CloseAll();
        posted.clear();
        PostedCmds().Clear(session);
        ASSERT_NE(OpenTask({"one"}), nullptr);
        GlobalCmdExecute(session, c.command);
        ASSERT_EQ(TopKind(), "dialog");
        // Three blanks must be treated like no name at all.
        Type(1, "   ");
        // Cleared after the panel is up, so that the empty status checked below shows that the
        // commit itself said nothing.
        DlmSetStatusText(screen, "");
        DialogCommit(session);
        // The commit does not redraw the panel itself. It drops the panel's frame, which uncovers
        // the task, and posts the DIALOG command; the panel is back only once that post has run.
        EXPECT_EQ(TopKind(), "task") << "the panel's frame went";
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], c.command);
        EXPECT_EQ(StatusText(), "");
        RunPosts();
        EXPECT_EQ(TopName(), c.panel);
    }
}

TEST_F(FilePanelsTest, ThePanelsRefuseWithoutATask)
{
    struct Case {
        const char* command;
        const char* message;
    };
    // No task is opened in this test, so each command must stop before a panel frame is pushed.
    // The texts are compared whole, including the full stop that ends the TEMPLATE message and not
    // the other three.
    const Case cases[] = {
        {"DIALOG COPYL", "No task active, can not launch COPYL dialog"},
        {"DIALOG CREATE", "No task active, can not launch CREATE dialog"},
        {"DIALOG REPLACE", "No task active, can not launch REPLACE dialog"},
        {"DIALOG TEMPLATE", "No task active, can not launch TEMPLATE dialog."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        GlobalCmdExecute(session, c.command);
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_NE(TopKind(), "dialog");
    }
}

// --- CREATE and REPLACE ---

TEST_F(FilePanelsTest, CreateThroughItsPanelWritesTheCcBlock)
{
    EditTask* task = OpenReal("EDIT.TXT", "a\r\nb\r\nc\r\nd\r\n");
    ASSERT_NE(task, nullptr);
    LineCmd(task, Data(2), "CC");
    LineCmd(task, Data(3), "CC");
    EditCommandRun(session, "CREATE");
    ASSERT_EQ(TopName(), "CREATE") << StatusText();
    // A name without a folder is completed with the folder of the file being edited, which is why
    // the result is looked for in the scratch folder.
    Type(1, "NEW PART.TXT");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task");
    EXPECT_EQ(ReadFileBytes(dir.Join("NEW PART.TXT")), "b\r\nc\r\n") << StatusText();
    // Compares just the first 12 characters, the length of "File created", so what follows in the
    // message is free to vary.
    EXPECT_EQ(StatusText().substr(0, 12), "File created");
}

TEST_F(FilePanelsTest, CreateRefusesAnExistingFileAndReplaceWritesOverIt)
{
    const std::string target = dir.Write("THERE.TXT", "old\r\n");
    EditTask* task = OpenReal("EDIT.TXT", "a\r\nb\r\n");
    ASSERT_NE(task, nullptr);
    // CREATE goes first, while the target still holds "old", and has to refuse it; REPLACE then
    // gets the same name and block. The block is marked again in each pass, so the second word
    // does not depend on what the first left of the marks.
    for (const char* word : {"CREATE", "REPLACE"}) {
        SCOPED_TRACE(word);
        LineCmd(task, Data(1), "CC");
        LineCmd(task, Data(2), "CC");
        EditCommandRun(session, word);
        ASSERT_EQ(TopName(), word) << StatusText();
        Type(1, target.c_str());
        DialogCommit(session);
        EXPECT_EQ(TopKind(), "task");
        if (std::string(word) == "CREATE") {
            EXPECT_EQ(StatusText(), "File exists, can not CREATE.");
        }
    }
    EXPECT_TRUE(boxes.empty());
    // Read after both passes, so these bytes are the work of REPLACE: the two marked lines in
    // place of "old".
    EXPECT_EQ(ReadFileBytes(target), "a\r\nb\r\n");
}

TEST_F(FilePanelsTest, ExportWithoutANameRefusesTheFolderAndNoBoxAsks)
{
    EditTask* task = OpenReal("EDIT.TXT", "a\r\nb\r\n");
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "EXPORT");
    // Neither a browse box nor a message box may open here; the refusal is given in the status
    // text alone and the task stays on top.
    EXPECT_TRUE(g_browseTitles.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StatusText(), "Can not export to directory.");
    EXPECT_EQ(TopKind(), "task");
}

TEST_F(FilePanelsTest, ExportOverAnExistingFileAnsweredWithCancelLeavesIt)
{
    const std::string target = dir.Write("THERE.TXT", "old\r\n");
    EditTask* task = OpenReal("EDIT.TXT", "a\r\nb\r\n");
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "SELECT WHOLELINE 1 1 2 1");
    // The answer has to be in place before EXPORT runs, because the question is asked and answered
    // inside that call.
    askAnswer = ANSWER_CANCEL;
    EditCommandRun(session, ("EXPORT " + target).c_str());
    ASSERT_EQ(questions.size(), 1u);
    // The question carries the full path of the target, so the user can see which file would be
    // lost. Cancel must leave its old bytes alone.
    EXPECT_EQ(questions[0], "RYX3270: " + target + " already exists, replace it?");
    EXPECT_EQ(ReadFileBytes(target), "old\r\n");
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
}

// --- SAVEAS ---

TEST_F(FilePanelsTest, SaveAsThroughItsPanelWritesANewFileBesideTheOld)
{
    EditTask* task = OpenReal("FIRST.TXT", "alpha\r\nbeta\r\n");
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "SAVEAS");
    ASSERT_EQ(TopName(), "SAVEAS") << StatusText();
    // A bare name again, so the copy lands beside FIRST.TXT. After the save the task goes on under
    // the new name, while the first file keeps its bytes: this is a copy, not a rename.
    Type(1, "SECOND.TXT");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task");
    EXPECT_EQ(ReadFileBytes(dir.Join("SECOND.TXT")), "alpha\r\nbeta\r\n") << StatusText();
    EXPECT_EQ(std::string(task->fileName), dir.Join("SECOND.TXT"));
    EXPECT_EQ(ReadFileBytes(dir.Join("FIRST.TXT")), "alpha\r\nbeta\r\n");
}

TEST_F(FilePanelsTest, SaveAsRefusalsLeaveEveryFileAsItWas)
{
    const std::string otherType = dir.Write("OTHER.C", "old\r\n");
    const std::string sameType = dir.Write("OTHER.TXT", "old\r\n");
    // The folder's name ends in .TXT like the open file, so the rule against changing the file
    // type cannot be what turns it down.
    dir.MakeDir("SUB.TXT");
    struct Case {
        std::string name;
        int answer;
        const char* message; // the box, or "" for none
        size_t questions;
    };
    // Four ways to be refused: no name, another file type, a folder, and an existing file of the
    // same type whose question is answered with Cancel. Just the last one gets as far as a
    // question, hence the single 1 in the last column.
    const Case cases[] = {
        {"", ANSWER_OK, "", 0},
        {otherType, ANSWER_OK, "SAVEAS: not allowed to change file type, use rename", 0},
        {"SUB.TXT", ANSWER_OK, "", 0},
        {sameType, ANSWER_CANCEL, "", 1},
    };
    // One task serves all the cases. The name check at the end would therefore catch any of the
    // refusals that had moved the task to another file.
    EditTask* task = OpenReal("FIRST.TXT", "alpha\r\n");
    ASSERT_NE(task, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes and questions pile up over a test, so they are emptied for each case and the
        // counts below belong to it alone.
        boxes.clear();
        questions.clear();
        DlmSetStatusText(screen, "");
        askAnswer = c.answer;
        GlobalCmdExecute(session, "DIALOG SAVEAS");
        ASSERT_EQ(TopName(), "SAVEAS");
        Type(1, c.name.c_str());
        DialogCommit(session);
        EXPECT_EQ(TopKind(), "task");
        EXPECT_EQ(questions.size(), c.questions);
        // Only a case with a text looks at the boxes. The messages for an empty name and for a
        // folder are pinned in the next test.
        if (c.message[0] != '\0') {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], c.message);
        }
    }
    EXPECT_EQ(ReadFileBytes(otherType), "old\r\n");
    EXPECT_EQ(ReadFileBytes(sameType), "old\r\n");
    EXPECT_TRUE(PlatIsDirectory(dir.Join("SUB.TXT").c_str()));
    EXPECT_EQ(std::string(task->fileName), dir.Join("FIRST.TXT"));
}

TEST_F(FilePanelsTest, SaveAsMessagesOfAnEmptyNameAndADirectory)
{
    dir.MakeDir("SUB.TXT");
    EditTask* task = OpenReal("FIRST.TXT", "alpha\r\n");
    ASSERT_NE(task, nullptr);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "SAVEAS: file name required"},
        {"SUB.TXT", "SAVEAS: target file is directory, provide file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        GlobalCmdExecute(session, "DIALOG SAVEAS");
        Type(1, c.name);
        DialogCommit(session);
        // Takes the first box if one was shown and the status text otherwise, so the test fixes
        // the wording but not the place where it appears.
        const std::string shown = boxes.empty() ? StatusText() : boxes[0];
        EXPECT_EQ(shown, c.message);
    }
}

TEST_F(FilePanelsTest, SaveAsOverAnExistingFileWithOkReplacesIt)
{
    const std::string target = dir.Write("THERE.TXT", "old\r\n");
    EditTask* task = OpenReal("FIRST.TXT", "alpha\r\n");
    ASSERT_NE(task, nullptr);
    askAnswer = ANSWER_OK;
    // With the name given as an operand no panel comes up, and the save is done when the command
    // returns, without a DialogCommit. The question about the existing file is still asked once,
    // and OK lets the old bytes be replaced.
    EditCommandRun(session, ("SAVEAS " + target).c_str());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "RYX3270: File already exists, OK to overwrite it?");
    EXPECT_EQ(ReadFileBytes(target), "alpha\r\n");
}

// --- TEMPLATE ---

TEST_F(FilePanelsTest, TheTemplatePanelInsertsTheChosenTemplateWhereTheCursorWas)
{
    const std::string folder = dir.MakeDir("TPL");
    dir.MakeDir("TPL\\TXT");
    dir.Write("TPL\\TXT\\HEAD.TPL", "header line\r\n");
    dir.Write("TPL\\TXT\\TAIL.TPL", "tail line\r\n");
    VarSetValue(session, "ZPATH.TEMPLATES", folder.c_str());
    EditTask* task = OpenTask({"one", "two", "three"});
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->profile, nullptr);
    // The profile's template value names the subfolder to list: TPL from ZPATH.TEMPLATES plus TXT
    // gives the folder with HEAD.TPL and TAIL.TPL. It has to be set before the command, which
    // builds the list.
    TextCopyBounded(task->profile->templ, sizeof task->profile->templ, "TXT");
    // Row 3 and column 7 are stored by the command as "7,3". Row 3 is what later puts the template
    // between "one" and "two"; going by the cursor at commit time would put it elsewhere, as it
    // has moved to row 1 by then.
    TaskSetCursorRow(task, 3);
    TaskSetCursorCol(task, 7);
    EditCommandRun(session, "TEMPLATE");
    EXPECT_EQ(VarGetValue(session, "ZEDITPOS"), std::string("7,3")) << "the column, a comma and the row";
    ASSERT_EQ(TopName(), "TEMPLATE") << StatusText();
    // Element 0 of the list variable holds the number of rows, here the two template files.
    EXPECT_EQ(VarGetValue(session, "Template.List.0"), std::string("2"));
    // The cursor moves on the panel; the insertion goes where it was.
    TaskSetCursorRow(task, 1);
    // The line command field of the second row, which is TAIL. The small s typed there must work
    // as a select.
    DlmObject* second = DlmObjectFind(screen, "LISTLCMD.2");
    ASSERT_NE(second, nullptr);
    DlmObjectSetText(screen, second, "s");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task") << StatusText();
    EXPECT_EQ(Layout(), ">T|one|tail line|two|three|B") << StatusText();
}

TEST_F(FilePanelsTest, TheTemplatePanelRefusesAnotherLineCommand)
{
    const std::string folder = dir.MakeDir("TPL");
    dir.MakeDir("TPL\\TXT");
    dir.Write("TPL\\TXT\\HEAD.TPL", "header line\r\n");
    VarSetValue(session, "ZPATH.TEMPLATES", folder.c_str());
    EditTask* task = OpenTask({"one"});
    ASSERT_NE(task, nullptr);
    TextCopyBounded(task->profile->templ, sizeof task->profile->templ, "TXT");
    GlobalCmdExecute(session, "DIALOG TEMPLATE");
    ASSERT_EQ(TopName(), "TEMPLATE");
    DlmObjectSetText(screen, DlmObjectFind(screen, "LISTLCMD.1"), "D");
    DialogCommit(session);
    // The refusal names the command as typed, posts the panel again and inserts nothing, so the
    // layout still shows the one line.
    EXPECT_EQ(StatusText(), "'D' line command not supported in this list");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], "DIALOG TEMPLATE");
    EXPECT_EQ(Layout(), ">T|one|B");
}

// --- Browse buttons ---

TEST_F(FilePanelsTest, EachBrowseButtonFillsItsFieldAndShowsItsPanelAgain)
{
    struct Case {
        const char* panel;
        const char* button;
        const char* title;
        const char* variable;
    };
    // Each row pairs a button's command with the panel it sits on, the title its box must show and
    // the variable it must fill. COMPARE appears twice because its two buttons share a title but
    // fill different variables, so a mix-up would show.
    const Case cases[] = {
        {"COPYL", "CODCOPYL", "Select File to Import", "CopyL.Filespec"},
        {"CREATE", "CODCREATE", "Specify file to create", "Create.Filespec"},
        {"REPLACE", "CODREPLACE", "Select file to replace", "Replace.Filespec"},
        {"COMPARE", "CODCMPFOLD", "Select File to Compare", "Compare.SpecOld"},
        {"COMPARE", "CODCMPFNEW", "Select File to Compare", "Compare.SpecNew"},
        {"CONVERT1", "CODCNVVTOV", "Select File to Convert", "Convert1.OldFile"},
        {"CONVERT2", "CODCNVVTOF", "Select File to Convert", "Convert2.OldFile"},
        {"CONVERT3", "CODCNVFTOV", "Select File to Convert", "Convert3.OldFile"},
        {"CONVERT4", "CODCNVFTOF", "Select File to Convert", "Convert4.OldFile"},
        {"CONVERT5", "CODCNVCHAR", "Select File to Convert", "Convert5.OldFile"},
    };
    // The install root is the folder the box is told to start in, which is why each recorded title
    // ends in " @ D:\".
    SessSetInstallRoot(session, "D:\\");
    ASSERT_NE(OpenTask({"one"}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        g_browseTitles.clear();
        posted.clear();
        GlobalCmdExecute(session, (std::string("DIALOG ") + c.panel).c_str());
        ASSERT_EQ(TopName(), c.panel);
        // The answer contains the button's name and so differs in each case. A value left from the
        // case before, such as the first COMPARE button's, could not pass for this one's.
        g_browseAnswer = std::string("C:\\PICKED\\") + c.button + ".TXT";
        GlobalCmdExecute(session, c.button);
        ASSERT_EQ(g_browseTitles.size(), 1u);
        EXPECT_EQ(g_browseTitles[0], std::string(c.title) + " @ D:\\");
        EXPECT_EQ(VarGetValue(session, c.variable), g_browseAnswer);
        ASSERT_EQ(posted.size(), 1u);
        // The button fills the variable and posts the panel's own command. The field gets its new
        // text when the panel is built again from the variable.
        EXPECT_EQ(posted[0], std::string("DIALOG ") + c.panel);
        RunPosts();
        EXPECT_EQ(TopName(), c.panel);
        r3270::DlgStkResume(session);
    }
}

TEST_F(FilePanelsTest, ACancelledBrowseLeavesTheFieldAndShowsThePanelAgain)
{
    ASSERT_NE(OpenTask({"one"}), nullptr);
    VarSetValue(session, "Create.Filespec", "C:\\TYPED.TXT");
    GlobalCmdExecute(session, "DIALOG CREATE");
    // An empty answer means cancel, so it must not be copied over the typed name. The variable is
    // checked at once, and the field after the panel has come back.
    g_browseAnswer = "";
    GlobalCmdExecute(session, "CODCREATE");
    EXPECT_EQ(VarGetValue(session, "Create.Filespec"), std::string("C:\\TYPED.TXT"));
    RunPosts();
    EXPECT_EQ(TopName(), "CREATE");
    EXPECT_EQ(Field(1), "C:\\TYPED.TXT");
}

// --- Posted commands ---

// A commit that posts twice: both texts are owned copies in the queue and
// both run, in their order.
void PostTwice(Session* session)
{
    std::string first = "DIALOG LOCATE";
    CmdPost(session, first.c_str());
    // Changes the caller's string while the first post is still waiting. A queue that kept the
    // pointer would run this text, or read memory gone once the function returns.
    first = "overwritten before it runs";
    CmdPost(session, "DIALOG COPYL");
}

TEST_F(FilePanelsTest, TwoPostsFromOneCommitBothRun)
{
    ASSERT_NE(OpenTask({"one"}), nullptr);
    GlobalCmdExecute(session, "DIALOG CREATE");
    // Puts PostTwice in place of the CREATE commit, so ENTER on a real panel does the posting.
    ASSERT_TRUE(DialogCommitSetHandler("CREATE", PostTwice));
    Type(1, "X.TXT");
    DialogCommit(session);
    // Restored directly after the commit and before the assertions below, since a failed ASSERT
    // leaves the test at once and would leave PostTwice installed.
    DialogCommitSetHandler("CREATE", DlgCreateCommit);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], "DIALOG LOCATE");
    EXPECT_EQ(posted[1], "DIALOG COPYL");
    EXPECT_EQ(PostedCmds().Count(session), 2);
    // RunNext takes one command, the oldest. LOCATE must be on top before COPYL is run, and the
    // third call finds the queue empty and returns false.
    ASSERT_TRUE(PostedCmds().RunNext(session));
    EXPECT_EQ(TopName(), "LOCATE");
    ASSERT_TRUE(PostedCmds().RunNext(session));
    EXPECT_EQ(TopName(), "COPYL");
    EXPECT_FALSE(PostedCmds().RunNext(session));
}

} // namespace
