// A Macro-mode user command over an open file runs its command line as edit
// commands, as if typed on the file's command line: edit commands act on the
// file instead of being taken for macro names.
#include <gtest/gtest.h>

#include <string>

#include "core/variables.h"
#include "shell/user_commands.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

class UserCommandOverFileTest : public EditScenario {
protected:
    ScratchDir commands;

    void SetUp() override
    {
        EditScenario::SetUp();
        VarSetValue(session, "ZPATH.USERCOMMANDS", commands.path().c_str());
    }
};

TEST_F(UserCommandOverFileTest, MacroModeRunsEditCommandsOnTheFile)
{
    Open({"one", "two", "three"});
    commands.Write("DROP2.ucmd", "Name=DROP2\nDescription=d\nCommand=LOCATE 2;:D1\nMode=Macro\n");
    UserCmdRun(session, "DROP2");
    EXPECT_EQ(LineText(Data(1)), "one");
    EXPECT_EQ(LineText(Data(2)), "three");
    EXPECT_EQ(MessageTexts().find("Unable to read macro"), std::string::npos) << MessageTexts();
}

} // namespace
