// DLGTEST and FLISTOPT of ryx3270 over the shipped definitions: the
// switches cross between "TRUE"/"FALSE" settings and "X"/blank fields both
// ways, the named dialog of DLGTEST, and FLISTOPT's values written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/variables.h"
#include "panel3270/panels/dlgtest_flistopt_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Runs the DLGTEST and FLISTOPT panels of a scenario session from setting to setting. A test puts
// values into session variables, shows a panel by its name, types into fields and commits, then
// compares the variables, the status text and the top of the panel stack. The variables have to be
// set before the panel is shown, because that is when its fields take their texts. The session
// lasts through a test, so a test that shows a panel several times empties the stack in between.
class DlgTestFlistOptTest : public Panel3270Scenario {
protected:
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        DlgTestFlistOpt3270Install();
    }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // The ASSERT needs a void function, and when it fails it leaves this helper but not the
    // calling test, which runs on with whatever panel is on top.
    void Show(const char* panelName)
    {
        DialogRunByName3270(session, panelName);
        ASSERT_EQ(panel->TopName(), panelName) << StatusText();
    }
};

TEST_F(DlgTestFlistOptTest, TheCacheSwitchesReadBackAsTheyWereSetAndAsTyped)
{
    for (const SwitchCase& c : kSwitchCases) {
        for (const char* setting : {"ZCACHE.DIALOGS", "ZCACHE.MACROS", "ZCACHE.MENUS"}) {
            SCOPED_TRACE(std::string(setting) + " " + c.before + " typed '" + c.typed + "'");
            // The three switches start each round at FALSE; otherwise a TRUE stored by the round
            // before would still be in the session. The setting under test is then overwritten
            // with its own start value.
            VarSetValue(session, "ZCACHE.DIALOGS", "FALSE");
            VarSetValue(session, "ZCACHE.MACROS", "FALSE");
            VarSetValue(session, "ZCACHE.MENUS", "FALSE");
            VarSetValue(session, setting, c.before);
            Show("DLGTEST");
            // The field name is built from the setting, so ZCACHE.MACROS is typed and read through
            // DLGTEST.CacheMacros.
            const std::string field = std::string("DLGTEST.Cache") +
                                      (std::string(setting) == "ZCACHE.DIALOGS" ? "Dialogs"
                                       : std::string(setting) == "ZCACHE.MACROS" ? "Macros"
                                                                                  : "Menus");
            EXPECT_EQ(panel->Shown(field), c.shown);
            ASSERT_TRUE(panel->Type(field, c.typed));
            // With no dialog named, the commit has nothing to launch, so what remains to be seen
            // is the switch being stored.
            ASSERT_TRUE(panel->Type("DLGTEST.Name", ""));
            panel->Commit();
            EXPECT_EQ(Var(setting), c.after);
            EXPECT_NE(panel->TopName(), "DLGTEST") << "an empty name leaves the panel";
            DlgStkPopAll(session);
        }
    }
}

TEST_F(DlgTestFlistOptTest, ANamedDialogIsShownAboveTheTestPanelAndAMissingOneBringsItBack)
{
    Show("DLGTEST");
    // Taken before the commit, so the check is that one frame was added, whatever lies below the
    // panel.
    const int depth = panel->Depth();
    // Typed in lower case; the dialog still comes up under the name LOCATE.
    ASSERT_TRUE(panel->Type("DLGTEST.Name", "locate"));
    panel->Commit();
    EXPECT_EQ(panel->TopName(), "LOCATE");
    EXPECT_EQ(panel->Depth(), depth + 1);
    DlgStkPopAll(session);
    Show("DLGTEST");
    ASSERT_TRUE(panel->Type("DLGTEST.Name", "NOSUCH"));
    panel->Commit();
    EXPECT_EQ(StatusText(), "Dialog definition 'NOSUCH.dlg' not found.");
    // The return to DLGTEST is looked for after the posted commands have run, and the typed name
    // must still be in its field.
    panel->RunPosts();
    EXPECT_EQ(panel->TopName(), "DLGTEST");
    EXPECT_EQ(panel->Shown("DLGTEST.Name"), "NOSUCH");
}

TEST_F(DlgTestFlistOptTest, TheFileListSettingsAreShownAndWrittenBack)
{
    VarSetValue(session, "ZFLIST.MAXWIDTHNAME", "20");
    VarSetValue(session, "ZFLIST.MAXENTRIES", "5000");
    VarSetValue(session, "ZFLIST.FORMAT.DATE", "ISO");
    VarSetValue(session, "ZFLIST.VSCROLL", "PAGE");
    VarSetValue(session, "ZFLIST.DISMISS", "TRUE");
    VarSetValue(session, "ZFLIST.CONFIRMDELETE", "FALSE");
    VarSetValue(session, "ZFLIST.AUTOREFRESH", "TRUE");
    Show("FLISTOPT");
    EXPECT_EQ(panel->Shown("FLISTOPT.MaxWidthName"), "20");
    EXPECT_EQ(panel->Shown("FLISTOPT.DateFormat"), "ISO");
    EXPECT_EQ(panel->Shown("FLISTOPT.Dismiss"), "X");
    EXPECT_EQ(panel->Shown("FLISTOPT.ConfirmDelete"), "");
    ASSERT_TRUE(panel->Type("FLISTOPT.MaxWidthName", "30"));
    ASSERT_TRUE(panel->Type("FLISTOPT.VScroll", "HALF"));
    ASSERT_TRUE(panel->Type("FLISTOPT.Dismiss", ""));
    ASSERT_TRUE(panel->Type("FLISTOPT.ConfirmDelete", "x"));
    panel->Commit();
    EXPECT_EQ(Var("ZFLIST.MAXWIDTHNAME"), "30");
    // Neither this field nor the date format was typed into, so the commit has to hand back the
    // values that were loaded.
    EXPECT_EQ(Var("ZFLIST.MAXENTRIES"), "5000");
    EXPECT_EQ(Var("ZFLIST.FORMAT.DATE"), "ISO");
    EXPECT_EQ(Var("ZFLIST.VSCROLL"), "HALF");
    EXPECT_EQ(Var("ZFLIST.DISMISS"), "FALSE");
    EXPECT_EQ(Var("ZFLIST.CONFIRMDELETE"), "TRUE") << "x typed in a switch stores TRUE";
    EXPECT_EQ(Var("ZFLIST.AUTOREFRESH"), "TRUE") << "an untouched switch reads back as it was";
    EXPECT_NE(panel->TopName(), "FLISTOPT");
}

TEST_F(DlgTestFlistOptTest, ANumberOutsideItsRangeKeepsThePanelAndTheSetting)
{
    VarSetValue(session, "ZFLIST.MAXENTRIES", "5000");
    Show("FLISTOPT");
    ASSERT_TRUE(panel->Type("FLISTOPT.MaxEntries", "10"));
    panel->Commit();
    // A search with rfind from position 0 that yields 0 is a test for a prefix, so the rest of the
    // message is left open.
    EXPECT_EQ(StatusText().rfind("Invalid value '10'", 0), 0u) << StatusText();
    EXPECT_EQ(Var("ZFLIST.MAXENTRIES"), "5000");
    EXPECT_EQ(panel->TopName(), "FLISTOPT");
}

} // namespace
