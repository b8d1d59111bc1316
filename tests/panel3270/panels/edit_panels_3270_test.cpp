// The FIND, CHANGE and LOCATE panels of ryx3270 from their commands to
// their commits, over the shipped definitions.
#include <gtest/gtest.h>

#include <string>

#include "core/edit_task.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/find_parse.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/edit_panels_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Takes the FIND, CHANGE and LOCATE panels from launch to commit over a task held in the
// scenario's session. An edit command without operands, or a DIALOG command, puts a dialog frame
// on top; the test fills its numbered fields and DialogCommit carries them out on the task below.
// Success shows in the task being on top again and in its cursor, text or scroll position. The
// task must be open before a panel is launched, as the panels refuse to start without one.
class EditPanelsTest : public Panel3270Scenario {
protected:
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        EditPanels3270Install();
    }
};

TEST_F(EditPanelsTest, FindWithoutOperandsShowsItsPanelAndTheTypedWordIsFound)
{
    EditTask* task = OpenTask({"alpha", "beta", "gamma", "delta"});
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "FIND");
    ASSERT_EQ(TopKind(), "dialog") << StatusText();
    EXPECT_NE(RowText(3).find("Find string"), std::string::npos);
    EXPECT_EQ(Field(3), "1") << "ColStart from the task's left bound";
    Type(1, "gamma");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task");
    LineRecord* line = TaskCursorLine(task);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LineText(line), "gamma");
    EXPECT_NE(DlmGetCursorRow(screen), 1) << "the screen cursor follows the task cursor to the found line";
}

TEST_F(EditPanelsTest, TheFindPanelShowsTheLastSearchAndItsChoices)
{
    EditTask* task = OpenTask({"one", "x|two"});
    ASSERT_NE(task, nullptr);
    // The search runs first so that its choices are stored with the task; the panel opened next
    // has to show them.
    EditCommandRun(session, "FIND two LAST WORD X");
    GlobalCmdExecute(session, "DIALOG FIND");
    ASSERT_EQ(TopKind(), "dialog");
    // Indexed by the task's stored direction, so the order of the words must follow the numbering
    // of the directions. The check is that panel and task agree.
    const char* directions[] = {"First", "Last", "Prev", "Next", "All"};
    EXPECT_EQ(VarGetValue(session, "Find.Scope"), std::string(directions[TaskFindParms(task)->direction]));
    EXPECT_EQ(VarGetValue(session, "Find.Constrain"), std::string("Word"));
    EXPECT_EQ(VarGetValue(session, "Find.Mask"), std::string("ExcludedLines"));
    EXPECT_EQ(VarGetValue(session, "Find.Exact"), std::string(" ")) << "the false display text";
    EXPECT_EQ(Field(1), "two");
}

TEST_F(EditPanelsTest, ChangeThroughItsPanelChangesTheText)
{
    EditTask* task = OpenTask({"red apple", "red car"});
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "CHANGE");
    ASSERT_EQ(TopKind(), "dialog") << StatusText();
    Type(1, "red");
    Type(2, "blue");
    Type(8, "5"); // Direction: All
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task");
    // Both lines change in one commit because the direction is All; a single change would leave
    // the second line red.
    EXPECT_EQ(LineText(Data(1)), "blue apple");
    EXPECT_EQ(LineText(Data(2)), "blue car");
}

TEST_F(EditPanelsTest, LocateThroughItsPanelShowsTheLine)
{
    std::vector<std::string> lines;
    // The wanted line is the twentieth, so it can stand on top only if the commit scrolled the
    // text.
    for (int i = 1; i <= 30; i++)
        lines.push_back("line " + std::to_string(i));
    EditTask* task = OpenTask(lines);
    ASSERT_NE(task, nullptr);
    EditCommandRun(session, "LOCATE");
    ASSERT_EQ(TopKind(), "dialog") << StatusText();
    Type(1, "20");
    DialogCommit(session);
    EXPECT_EQ(TopKind(), "task");
    EXPECT_EQ(TopWord(), "line 20");
}

TEST_F(EditPanelsTest, ThePanelsRefuseWithoutATask)
{
    // No task is opened here. The name goes into both the command and the expected text, so DIALOG
    // FIND must answer "No task active, can not launch FIND dialog".
    for (const char* name : {"FIND", "CHANGE", "LOCATE"}) {
        SCOPED_TRACE(name);
        GlobalCmdExecute(session, (std::string("DIALOG ") + name).c_str());
        EXPECT_EQ(StatusText(), std::string("No task active, can not launch ") + name + " dialog");
        EXPECT_NE(TopKind(), "dialog");
    }
}

} // namespace
