// The edit colours dialog: the fields split from the settings, OK applying
// pairs in class order up to the first refused one, and the dialog shown
// again with the colours in force.
#include "gui/dialogs/colors_dialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "shell/colour_pairs.h"

namespace {

using ColorsDialogTest = DialogReplyTest;

TEST_F(ColorsDialogTest, FieldsFromTheSetting)
{
    Set("ZCOLOR.FIND", "14,4");
    ColorsFieldsSet(session, "Find", "ZCOLOR.FIND");
    EXPECT_EQ(Var("Colors.Find.FG"), "14");
    EXPECT_EQ(Var("Colors.Find.BG"), "4");
    Set("ZCOLOR.FIND", "7");
    ColorsFieldsSet(session, "Find", "ZCOLOR.FIND");
    EXPECT_EQ(Var("Colors.Find.FG"), "7");
    EXPECT_EQ(Var("Colors.Find.BG"), "");
}

TEST_F(ColorsDialogTest, PairsApplyInOrderUntilOneIsRefused)
{
    const char* classes[] = {"Edit", "Browse", "Select", "Find", "Numbers", "Lcmds", "Other", "Bnds",
                             "Cols", "Exclude", "Hex", "Insert", "Mask", "Note", "Tabs", "Tof"};
    for (const char* c : classes) {
        Set(std::string("Colors.") + c + ".FG", "1");
        Set(std::string("Colors.") + c + ".BG", "2");
    }
    Set("ZCOLOR.NUMBERS", "9,10");
    Set("Colors.Edit.FG", "15");
    Set("Colors.Edit.BG", "0");
    Set("Colors.Find.FG", "4");
    Set("Colors.Find.BG", "4");
    DialogOnStack("COLORS");
    DlgColorsReply(session);
    EXPECT_EQ(Var("ZCOLOR.EDIT"), "15,0");
    EXPECT_EQ(Var("ZCOLOR.SELECT"), "1,2");
    EXPECT_EQ(Var("ZCOLOR.NUMBERS"), "9,10"); // after the refused Find pair
    int32_t fg = 0, bg = 0;
    SessGetColourPair(session, 0, &fg, &bg);
    EXPECT_EQ(fg, 15);
    EXPECT_EQ(bg, 0);
    EXPECT_FALSE(fe.messages.empty());
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COLORS"});
    EXPECT_EQ(StackKinds(), "task");
}

} // namespace
