// The key-mapping dialogs' replies: the chooser posts its group's dialog,
// a group copies its fields into the settings as typed, the right Ctrl
// option takes effect at once and warns only when turned on.
#include "gui/dialogs/key_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"

namespace {

using KeyDialogsTest = DialogReplyTest;

TEST_F(KeyDialogsTest, TheChooserPostsTheGroupDialog)
{
    struct Case {
        const char* button;
        const char* posted;
    };
    // The button arrives as its full label, including the & in "&Ctrl-F1..F12", so the expected
    // texts must match the labels character for character.
    const Case cases[] = {
        {"F1..F12", "DIALOG KEYSBASE"},   {"Shift-F1..F12", "DIALOG KEYSSHFT"}, {"&Ctrl-F1..F12", "DIALOG KEYSCTRL"},
        {"ALT-F1..F12", "DIALOG KEYSALT"}, {"Ctrl-A..Z", "DIALOG KEYSATOZ"},    {"RightCtrl", "DIALOG KEYSRCTL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DialogOnStack("KEYS");
        Set("Keys.BtnPushed", c.button);
        DlgKeysReply(session);
        EXPECT_EQ(Posted(), std::vector<std::string>{c.posted});
        EXPECT_EQ(StackKinds(), "dialog,task"); // the chooser comes back after the group
    }
    // Close takes the chooser off the stack and posts nothing, unlike the group buttons, which
    // leave it there.
    DialogOnStack("KEYS");
    Set("Keys.BtnPushed", "Close");
    DlgKeysReply(session);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(KeyDialogsTest, AGroupCopiesItsFieldsBack)
{
    // The field KeysShft.F05 belongs to the setting ZF05.SHIFT, and its label to ZF05.SHIFT.Label.
    // Old values are set first to show that an empty field overwrites the label and is not
    // skipped.
    Set("ZF05.SHIFT", "old");
    Set("ZF05.SHIFT.Label", "Old");
    Set("KeysShft.F05", "CHANGE ALL x y");
    Set("KeysShft.F05.Label", "");
    Set("KeysShft.F12", "");
    DialogOnStack("KEYSSHFT");
    DlgKeyGroupReply(session, "KEYSSHFT");
    EXPECT_EQ(Var("ZF05.SHIFT"), "CHANGE ALL x y");
    // The label was set as .Label and is read as .LABEL: the case of a variable name does not
    // matter.
    EXPECT_EQ(Var("ZF05.SHIFT.LABEL"), "");
    EXPECT_EQ(Var("ZF12.SHIFT"), "");
    // The copied setting must also be marked persistent, not just changed in the store.
    EXPECT_EQ(VarFindOrCreate(session, "ZF05.SHIFT")->persist, 1);
    EXPECT_EQ(StackKinds(), "task");

    // The letter group names its settings differently: the field CtrlQ goes to ZCTRL.Q.
    Set("KeysAtoZ.CtrlQ", "QUIT");
    DialogOnStack("KEYSATOZ");
    DlgKeyGroupReply(session, "KEYSATOZ");
    EXPECT_EQ(Var("ZCTRL.Q"), "QUIT");
}

TEST_F(KeyDialogsTest, RightCtrlOption)
{
    // The option lives in two places, the variable and the session's own flag. Both start switched
    // off, so replying FALSE changes nothing and must stay silent.
    Set("ZRIGHTCTRL", "FALSE");
    SessSetRightCtrl(session, 0);
    Set("KeysRCtl.RightCtrl", "FALSE");
    DialogOnStack("KEYSRCTL");
    DlgKeysRCtlReply(session);
    EXPECT_TRUE(fe.messages.empty());

    Set("KeysRCtl.RightCtrl", "TRUE");
    DialogOnStack("KEYSRCTL");
    DlgKeysRCtlReply(session);
    EXPECT_EQ(Var("ZRIGHTCTRL"), "TRUE");
    EXPECT_EQ(SessRightCtrl(session), 1);
    // Only the start of the message is compared, so the list of dialogs after the first entry can
    // change without breaking the test.
    EXPECT_EQ(fe.LastMessage().rfind("The following dialogs do not respond to Right-CTRL key:\n\n Common Open Dialog\n", 0),
              0u);
    EXPECT_EQ(StackKinds(), "task");

    // The warning from turning the option on is cleared, so that turning it off can be shown to
    // give none.
    fe.Clear();
    Set("KeysRCtl.RightCtrl", "FALSE");
    DialogOnStack("KEYSRCTL");
    DlgKeysRCtlReply(session);
    EXPECT_EQ(SessRightCtrl(session), 0);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
