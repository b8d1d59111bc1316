// ryx3270's FILESCAN, HELPIX and XKEYBOARD panels over the shipped
// definitions: the scan and its result panel, the browse button with a
// recording open-file box, the help-index refusal and its switch, and a
// character entered by its code where the cursor stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_panels_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/scan_key_panels_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Drives the file scan, the help index and the hex-code panel through global and edit commands,
// and checks the top frame, the bound variables and the edited text. The open-file box is replaced
// by a recorder that notes the title and returns a prepared answer, so no real box appears. Panels
// may come through posted commands, so a test runs the posts before it looks at the frame a commit
// leads to. The recorder's data is shared by the tests and reset before each one.
std::vector<std::string> g_titles;
// The name the recorder returns; left empty, it plays the part of a cancelled box.
std::string g_answer;

void RecordBrowse(Session*, const char* title, const char*, char* result, size_t size)
{
    g_titles.emplace_back(title);
    // snprintf cuts the answer to the caller's buffer and terminates it, also when the answer is
    // empty.
    snprintf(result, size, "%s", g_answer.c_str());
}

class ScanKeyPanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        g_titles.clear();
        g_answer.clear();
        BrowseHookSet(RecordBrowse);
    }
    void TearDown() override
    {
        // The hook is set without a session, so it would outlive this test if it were left in
        // place.
        BrowseHookSet(nullptr);
        Panel3270Scenario::TearDown();
    }
    // The kind and name of the top frame; "" when the stack is empty.
    std::string Top() const { return TopKind().empty() ? "" : TopKind() + " " + TopName(); }
    std::string Get(const char* name) { return VarGetValue(session, name); }
    void RunPosts()
    {
        // Stops when the queue is empty, and after 20 commands at the latest, so a panel that
        // keeps posting itself cannot hang the test.
        for (int guard = 0; guard < 20 && PostedCmds().RunNext(session); guard++) {
        }
    }
    bool ScreenHas(const std::string& text)
    {
        for (int row = 1; row <= kRows; row++)
            if (RowText(row).find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ScanKeyPanelsTest, AScannedFileShowsItsCountsOnTheResultPanel)
{
    const std::string path = dir.Write("SCAN.TXT", "ab\r\ncdef\r\n\tx\r\n");
    GlobalCmdExecute(session, "FILESCAN");
    ASSERT_EQ(Top(), "dialog FILESCAN") << StatusText();
    Type(1, path.c_str());
    DialogCommit(session);
    ASSERT_EQ(Top(), "dialog FSRESULT") << StatusText();
    // Three lines ended by CR LF: 4 + 6 + 4 = 14 bytes with the line ends counted, and one tab in
    // the last line.
    EXPECT_EQ(Get("FsResult.Records"), "3");
    EXPECT_EQ(Get("FsResult.Bytes"), "14");
    EXPECT_EQ(Get("FsResult.TAB"), "1");
    EXPECT_TRUE(ScreenHas("CR LF pairs")) << RowText(11);
}

TEST_F(ScanKeyPanelsTest, AFileThatCannotBeScannedLeavesNoResultPanel)
{
    // Gives the stack a frame below the panel, so that there is one to return to after the failed
    // scan.
    r3270::DlgStkPush(session, "menu", "primary");
    GlobalCmdExecute(session, "FILESCAN");
    Type(1, dir.Join("MISSING.TXT").c_str());
    DialogCommit(session);
    EXPECT_NE(Top(), "dialog FSRESULT");
    EXPECT_NE(Top(), "dialog FILESCAN");
    // The scanner said why, on the STATUS row or in a box.
    EXPECT_FALSE(boxes.empty() && StatusText().empty());
}

TEST_F(ScanKeyPanelsTest, TheBrowseButtonFillsTheNameAndCancellingKeepsIt)
{
    VarSetValue(session, "FileScan.Name", "C:\\OLD.TXT");
    GlobalCmdExecute(session, "FILESCAN");
    g_answer = "C:\\PICKED.TXT";
    GlobalCmdExecute(session, "CODFILESCAN");
    ASSERT_EQ(g_titles, (std::vector<std::string>{"Select File to Scan"}));
    EXPECT_EQ(Get("FileScan.Name"), "C:\\PICKED.TXT");
    // The chosen name is in the variable before the posts run; running them must leave the scan
    // panel on top.
    RunPosts();
    EXPECT_EQ(Top(), "dialog FILESCAN");

    // An empty answer must leave the earlier choice alone, not clear it.
    g_answer.clear();
    GlobalCmdExecute(session, "CODFILESCAN");
    EXPECT_EQ(Get("FileScan.Name"), "C:\\PICKED.TXT");
}

TEST_F(ScanKeyPanelsTest, TheHelpIndexRefusesAnEmptyTextAndItsSwitchReadsBackAsItWas)
{
    VarSetValue(session, "HelpIx.Exact", "TRUE");
    GlobalCmdExecute(session, "DIALOG HELPIX");
    ASSERT_EQ(Top(), "dialog HELPIX") << StatusText();
    // While the panel is up the variable holds the display text X. A refused commit must turn it
    // back to TRUE, or other readers of the setting would find an X.
    EXPECT_EQ(Get("HelpIx.Exact"), "X");
    Type(1, "");
    DialogCommit(session);
    EXPECT_NE(StatusText().find("Specify text to look for."), std::string::npos) << StatusText();
    EXPECT_EQ(Get("HelpIx.Exact"), "TRUE");
    ASSERT_EQ(posted, (std::vector<std::string>{"DIALOG HELPIX"}));
    RunPosts();
    EXPECT_EQ(Top(), "dialog HELPIX");
    // Shown again, the panel converts the restored TRUE to X once more, so repeated refusals do
    // not lose the switch.
    EXPECT_EQ(Get("HelpIx.Exact"), "X");
}

TEST_F(ScanKeyPanelsTest, XkeyboardInsertsTheCodeWhereTheCursorStoodAndRefusesAnEmptyCode)
{
    EditTask* task = OpenTask({"abcdef"});
    ASSERT_NE(task, nullptr);
    const int prefix = TaskPrefixWidth(task);
    TaskSetCursorRow(task, 2);
    // Screen columns include the prefix area, so its width is added to reach the third character
    // of the text, the c of abcdef.
    TaskSetCursorCol(task, prefix + 3);
    EditCommandRun(session, "XKEYBOARD");
    RunPosts();
    ASSERT_EQ(Top(), "dialog XKEYBOARD") << StatusText();
    EXPECT_EQ(Get("Xkeyboard.Code"), "");

    // Committed with the code still empty: the panel must refuse it and come again without losing
    // the remembered cursor place.
    DialogCommit(session);
    EXPECT_NE(StatusText().find("Field 'Code' must be specified to enter a hex code"), std::string::npos)
        << StatusText();
    RunPosts();
    ASSERT_EQ(Top(), "dialog XKEYBOARD");

    // The panel moved the task cursor; the code still goes where it stood.
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
    // The code is hexadecimal: 5A is the character Z.
    Type(1, "5A");
    DialogCommit(session);
    RunPosts();
    // Typed or inserted by the insert mode, the character is the third.
    EXPECT_EQ(std::string(LineGetText(Data(1)), LineGetLength(Data(1))).substr(0, 3), "abZ");
    EXPECT_EQ(Top().substr(0, 5), "task ");
}

} // namespace
