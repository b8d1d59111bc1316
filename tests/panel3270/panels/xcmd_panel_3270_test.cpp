// ryx3270's XCMD panel over its shipped definition: SYSTEM without operands
// shows it with the switches at their starting values and the command line
// kept, an empty command line is refused, and a command runs with the
// switches as they were typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/variables.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/xcmd_panel_3270.h"
#include "shell/user_commands.h"
#include "support/panel_scenario_3270.h"

using namespace r3270;

namespace {

std::vector<std::string> g_started;

int RecordExternal(Session*, const char* command, bool interpret, bool stop, bool batch, bool suspend)
{
    g_started.push_back(std::string(command) + (interpret ? " I" : "") + (stop ? " S" : "") + (batch ? " B" : "") +
                        (suspend ? " W" : ""));
    return 0;
}

class XcmdPanelTest : public Panel3270Scenario {
protected:
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        g_started.clear();
        ExternalCommandRunnerSet(RecordExternal);
        OpenTask({"a line"});
    }
    void TearDown() override
    {
        ExternalCommandRunnerSet(nullptr);
        Panel3270Scenario::TearDown();
    }
    // SYSTEM alone: its posted DIALOG XCMD runs.
    void OpenPanel()
    {
        GlobalCmdExecute(session, "SYSTEM");
        RunPosts();
        ASSERT_EQ(TopName(), "XCMD") << Told();
    }
    // The four switches as the panel shows them (a blank reads back empty).
    std::string Switches()
    {
        std::string shown;
        for (const char* var : {"Xcmd.Interpret", "Xcmd.Stop", "Xcmd.Batch", "Xcmd.Suspend"})
            shown += "[" + ShownVar(var) + "]";
        return shown;
    }
};

TEST_F(XcmdPanelTest, SystemAloneShowsThePanelWithTheStartingSwitches)
{
    OpenPanel();
    EXPECT_EQ(Switches(), "[X][X][][]");
    EXPECT_EQ(ShownVar("Xcmd.Command"), "");
    EXPECT_EQ(Told().find("not available"), std::string::npos) << Told();
}

TEST_F(XcmdPanelTest, AnEmptyCommandLineIsRefusedAndThePanelComesBack)
{
    OpenPanel();
    TypeVar("Xcmd.Command", "   ");
    DialogCommit(session);
    EXPECT_EQ(Told(), "COMMAND must be specified.");
    RunPosts();
    EXPECT_EQ(TopName(), "XCMD");
    EXPECT_TRUE(g_started.empty());
}

TEST_F(XcmdPanelTest, TheCommandRunsWithTheTypedSwitchesAndTheTaskComesBack)
{
    OpenPanel();
    TypeVar("Xcmd.Command", "make all");
    TypeVar("Xcmd.Stop", " ");
    TypeVar("Xcmd.Batch", "x");
    DialogCommit(session);
    RunPosts();
    EXPECT_EQ(g_started, std::vector<std::string>{"make all I B"});
    EXPECT_EQ(TopKind(), "task");
    EXPECT_EQ(VarGetValue(session, "Xcmd.Batch"), std::string("TRUE"));

    // Opened again: the switches start over, the command line is kept.
    OpenPanel();
    EXPECT_EQ(Switches(), "[X][X][][]");
    EXPECT_EQ(ShownVar("Xcmd.Command"), "make all");
}

} // namespace
