// ryxgui's answers to RYXSERVICE: a dialog runs modally and tells how it
// ended, booleans are kept as they are, and QUEUEMACRO is no selector of
// this program.
#include "gui/frame/macro_service.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/variables.h"
#include "macro/builtins.h"
#include "macro/ryx_service.h"
#include "support/fake_front_end.h"

namespace {

class GuiServiceTest : public SessionTest {
protected:
    char result[SERVICE_RESULT_SIZE] = {};

    void TearDown() override
    {
        // The installed service is process-wide and would otherwise stay in place for later tests.
        MacroSetService(nullptr);
        SessionTest::TearDown();
    }

    // Runs one selector and returns what it left in the result buffer.
    std::string Call(const char* selector, const char* p2 = nullptr, const char* p3 = nullptr)
    {
        // Filled beforehand, so a selector that never writes its result is noticed instead of
        // passing as empty.
        strcpy(result, "left over");
        RYXService(session, selector, result, p2, p3);
        return result;
    }
};

TEST_F(GuiServiceTest, InstallMakesThisServiceTheMacros)
{
    GuiMacroServiceInstall();
    EXPECT_EQ(MacroService(), &RYXService);
    EXPECT_NE(BuiltinFind("RYXSERVICE"), nullptr);
}

TEST_F(GuiServiceTest, DialogWaitsAndPopsItsFrame)
{
    // The fake front end takes the outcome of the dialog from this list, so no user is needed.
    fe.dialogResults = {DIALOG_CANCELLED};
    EXPECT_EQ(Call("dialog", "Options"), "CANCEL");
    ASSERT_EQ(fe.frames.size(), 1u);
    EXPECT_EQ(fe.frames[0].op, "pop");
}

TEST_F(GuiServiceTest, BooleansAreKeptAndQueuemacroIsUnknown)
{
    Call("VPUT", "DLG.FLAG", "TRUE");
    EXPECT_STREQ(VarGetValue(session, "DLG.FLAG"), "TRUE");
    // "X" is no boolean, so reading it back unchanged shows that VGET does not convert values.
    VarSetValue(session, "DLG.FLAG", "X");
    EXPECT_EQ(Call("VGET", "DLG.FLAG"), "X");
    Call("QUEUEMACRO", "M");
    EXPECT_EQ(fe.LastMessage(), "RYXService: 'QUEUEMACRO' not supported.");
}

} // namespace
