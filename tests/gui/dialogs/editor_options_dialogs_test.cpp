// The editor-options sheet: its properties from the settings, each changed
// property stored with its side effects, and the popup command lists.
#include "gui/dialogs/editor_options_dialogs.h"

#include <string>

#include <gtest/gtest.h>

#include "gui/dialogs/dialog_reply_fixture.h"
#include "gui/dialogs/prop_sheet.h"

namespace {

// Feeds the sheet's replies to the session as "Name=value" text and reads the settings variables
// back to see what was stored. The chooser only posts the command that opens the sheet.
// DlgEdOptGenReply takes one changed property at a time and also calls the frame view for its
// effects. EdOptSheetFill goes the other way, from the variables to the properties, so the
// variables have to be set before it runs.
class EditorOptionsTest : public DialogReplyTest {
protected:
    // Settings as the main profile's defaults leave them.
    void Settings()
    {
        // These variables survive from one fill to the next within a test, so a test can spoil a
        // single one afterwards and know that it alone causes a refusal.
        for (const char* name : {"ZCURSOR.HSCROLL", "ZENTERSCROLL", "ZSHOWLINENUM", "ZTOOLBAR", "ZSCROLL.VERT.BAR",
                                 "ZSCROLL.HORIZ.BAR", "ZPFSHOW", "ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL",
                                 "ZPFSHOW.ALT", "ZDATASHIFTINCHANGE", "ZPROMPTONEXIT", "ZDBLCLICKMACRO", "ZUNDO",
                                 "ZCHECKFULLSTOP", "ZEDITWRITELOCK", "ZEDITVIRTUALLOAD"})
            Set(name, "FALSE");
        for (const char* name : {"ZSCROLLSPEED", "ZLCMDCOLS.EDIT", "ZLCMDCOLS.BROWSE", "ZSHIFT",
                                 "ZLINEPOSAFTERFIND", "ZLINELEADING"})
            Set(name, "1");
    }
};

TEST_F(EditorOptionsTest, ChooserLeadsToTheSheetOnGeneralInAnyCase)
{
    for (const char* button : {"GENERAL", "general"}) {
        Set("EdOpt.BtnPushed", button);
        DlgEdOptReply(session);
        EXPECT_EQ(FirstPosted(), "DIALOG EDOPTGEN");
    }
    // A button that is not known posts nothing. The empty result also requires that the command of
    // the rounds above has been taken off by then.
    Set("EdOpt.BtnPushed", "Other");
    DlgEdOptReply(session);
    EXPECT_EQ(FirstPosted(), "");
}

TEST_F(EditorOptionsTest, ChangedPropertiesAreStoredWithTheirEffects)
{
    struct Case {
        const char* item;
        int result;
        const char* variable;
        const char* value;
        bool pfRead;
    };
    // The starting values matter to the rows below: with ZPFSHOW already TRUE, "ShowPFKeys=TRUE"
    // is no change and must not read the key options again, while the FALSE after it must.
    Set("ZPFSHOW", "TRUE");
    Set("ZEDITWRITELOCK", "FALSE");
    Set("ZEDITVIRTUALLOAD", "FALSE");
    // The rows share one session and depend on their order. Virtual load asked for with the write
    // lock off stays FALSE, turning the lock on brings it to TRUE, and only then can it be turned
    // off by itself. The two refused rows expect HALF because the first row stored it.
    const Case cases[] = {
        {"ScrollModeVertical=HALF", 0, "ZSCROLL.VERT", "HALF", false},
        {"ShowPFKeys=TRUE", 0, "ZPFSHOW", "TRUE", false},
        {"ShowPFKeys=FALSE", 0, "ZPFSHOW", "FALSE", true},
        {"EditVirtualLoad=TRUE", 0, "ZEDITVIRTUALLOAD", "FALSE", false},
        {"EditWriteLock=TRUE", 0, "ZEDITVIRTUALLOAD", "TRUE", false},
        {"EditVirtualLoad=FALSE", 0, "ZEDITVIRTUALLOAD", "FALSE", false},
        {"NoSuchOption=1", -1, "ZSCROLL.VERT", "HALF", false},
        {"no equals sign", -1, "ZSCROLL.VERT", "HALF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared for each row, or a call made by an earlier row would count for this one.
        view.calls.clear();
        EXPECT_EQ(DlgEdOptGenReply(session, c.item), c.result);
        EXPECT_EQ(Var(c.variable), c.value);
        EXPECT_EQ(view.Called("PfShowReadOptions"), c.pfRead);
        EXPECT_TRUE(view.Called("ClientBarsApply")) << "the bars are laid out again in every case";
    }
    EXPECT_EQ(Var("ZEDITWRITELOCK"), "TRUE");
}

TEST_F(EditorOptionsTest, PopupListsSplitIntoTheirVariablesAndNeedARestart)
{
    // The quotes keep the blank inside "b c", and the empty item between the two commas takes no
    // number, so d becomes the third command and not the fourth.
    DlgEdOptGenReply(session, "PopupMenuLineCommands=a,\"b c\",,d");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.1"), "a");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.2"), "b c");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.3"), "d");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.4"), "");
    EXPECT_EQ(fe.LastMessage(), "Changes to Edit popup commands do not take effect until you exit RYX and re-start.");
    // With the messages cleared, the count of one below shows that an empty list tells of the
    // restart too.
    fe.Clear();
    EdOptPopupApply(session, "", 'P');
    EXPECT_EQ(Var("ZEDIT.POP.PCMD.1"), "");
    EXPECT_EQ(fe.messages.size(), 1u);
}

TEST_F(EditorOptionsTest, SheetHoldsEveryPropertyOrRefusesABadSetting)
{
    PropSheet* sheet = PropSheetCreate(session, "Editor Options", "help_gpcmd.txt", "EDOPTGEN");
    ASSERT_NE(sheet, nullptr);
    Settings();
    // The property is joined from the numbered variables; the empty second one adds neither a
    // command nor a comma, so the item reads just "Cut".
    Set("ZEDIT.POP.PCMD.1", "Cut");
    Set("ZEDIT.POP.PCMD.2", "");
    EXPECT_EQ(EdOptSheetFill(session, sheet), 0) << fe.LastMessage();
    EXPECT_EQ(SListCount(&sheet->properties), 32);
    char item[128];
    PropSheetGetItem(session, sheet, item, sizeof item, 2);
    EXPECT_STREQ(item, "PopupMenuPrimaryCommands=Cut");
    PropSheetFree(session, sheet);

    // The other settings still hold their good values here, so the negative line leading is what
    // the fill refuses. The sheet is freed after a refused fill as after a good one.
    sheet = PropSheetCreate(session, "Editor Options", "help_gpcmd.txt", "EDOPTGEN");
    Set("ZLINELEADING", "-3");
    EXPECT_NE(EdOptSheetFill(session, sheet), 0);
    EXPECT_FALSE(fe.LastMessage().empty());
    PropSheetFree(session, sheet);
}

} // namespace
