// The external-command dialog's reply and the extended keyboard: the DATA
// command of a character and its repeat count.
#include "gui/dialogs/xcmd_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "shell/user_commands.h"

namespace {

// One entry per external command started. SetUp empties it, so nothing carries over from an
// earlier test.
std::vector<std::string> g_started;

// Runs nothing and reports 0. It keeps the command text and adds a letter for each switch that is
// on, in the fixed order I, S, B, W, so "make all" with interpret and batch reads "make all I B".
int RecordExternal(Session*, const char* command, bool interpret, bool stop, bool batch, bool suspend)
{
    g_started.push_back(std::string(command) + (interpret ? " I" : "") + (stop ? " S" : "") + (batch ? " B" : "") +
                        (suspend ? " W" : ""));
    return 0;
}

class XcmdDialogsTest : public DialogReplyTest {
protected:
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        g_started.clear();
        ExternalCommandRunnerSet(RecordExternal);
    }
    void TearDown() override
    {
        // The runner is set process-wide, so the recorder must not stay in place for later tests.
        ExternalCommandRunnerSet(nullptr);
        DialogReplyTest::TearDown();
    }
};

TEST_F(XcmdDialogsTest, TheCommandRunsWithItsSwitches)
{
    // A command of blanks counts as missing: the dialog is posted again and nothing starts.
    Set("Xcmd.Command", "  ");
    DialogOnStack("XCMD");
    DlgXcmdReply(session);
    EXPECT_EQ(fe.LastMessage(), "COMMAND must be specified.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG XCMD"});
    EXPECT_TRUE(g_started.empty());

    Set("Xcmd.Command", "make all");
    Set("Xcmd.Interpret", "TRUE");
    Set("Xcmd.Stop", "FALSE");
    Set("Xcmd.Batch", "TRUE");
    Set("Xcmd.Suspend", "FALSE");
    DialogOnStack("XCMD");
    DlgXcmdReply(session);
    EXPECT_EQ(g_started, std::vector<std::string>{"make all I B"});
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(XcmdDialogsTest, RepeatCounts)
{
    struct Case {
        const char* times;
        size_t repeats; // 0: refused
    };
    // Blanks around the count are accepted, but a letter after the digits, as in "2x", refuses it.
    const Case cases[] = {{"1", 1}, {"99", 99}, {" 3 ", 3}, {"0", 0}, {"100", 0}, {"ab", 0}, {"", 0}, {"2x", 0}};
    // The cast is needed because 0xE9 does not fit a signed char in a braced initializer.
    const char e9[] = {static_cast<char>(0xE9), '\0'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        std::string command = XKeybrdDataCommand(e9, c.times);
        if (c.repeats == 0) {
            EXPECT_EQ(command, "");
        } else {
            EXPECT_EQ(command, "data " + std::string(c.repeats, e9[0]));
        }
    }
}

TEST_F(XcmdDialogsTest, KeyboardReply)
{
    Set("XKeybrd.BtnPushed", "Close");
    DialogOnStack("XKEYBRD");
    DlgXKeybrdReply(session);
    EXPECT_EQ(StackKinds(), "task");
    EXPECT_TRUE(EditCommandsRun().empty());

    const char e9[] = {static_cast<char>(0xE9), '\0'};
    Set("XKeybrd.BtnPushed", e9);
    // One above the highest accepted count, so the reply asks again.
    Set("XKeybrd.Times", "100");
    DialogOnStack("XKEYBRD");
    DlgXKeybrdReply(session);
    EXPECT_EQ(fe.LastMessage(), "Repeat count must be in range 1 to 99.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG XKEYBRD"});

    Set("ZFONT.EDIT", "Terminal,9");
    fe.Clear();
    DlgXKeybrd(session);
    // rfind from position 0 can match at the start alone, so the rest of the message is left open.
    EXPECT_EQ(fe.LastMessage().rfind("XKEYBOARD is not available for edit font 'Terminal'.", 0), 0u);
}

} // namespace
