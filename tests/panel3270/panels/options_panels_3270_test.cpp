// GENOPT, PATHS and FILEOPEN of ryx3270 over the shipped definitions: the
// settings shown and stored, the main profile written, the refusals that
// bring a panel back with what was typed, and files opened by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/options_panels_3270.h"
#include "shell/frame_view.h"
#include "support/forwarding_frame_view_3270.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// This program's frame view, with the main-profile writes counted and the
// switches they saw kept.
class ProfileView : public ForwardingFrameView3270 {
public:
    // Runs on through a whole test and is not reset, so a test takes the count before a commit and
    // expects exactly one more after it.
    int writes = 0;
    std::string soundsWritten;
    void ProfileWrite(Session* s) override
    {
        // The call is not passed on to the base class; it is only recorded. The variable is read
        // during the call, so its value tells whether the settings had already been stored when
        // the profile write came.
        writes++;
        soundsWritten = VarGetValue(s, "ZMSGSOUNDS");
    }
};

// Gives each test a fresh counting view and a scratch folder with real files in it, because
// whether a path is accepted depends on what is on disk. The view is a member since
// FrameViewInstall gets its address, which must stay good while the test runs.
class OptionsPanelsTest : public Panel3270Scenario {
protected:
    ProfileView view;
    ScratchDir dir;

    void SetUp() override
    {
        // The view goes in last, so that nothing the base set-up installs can take its place.
        Panel3270Scenario::SetUp();
        OptionsPanels3270Install();
        FrameViewInstall(&view);
    }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    void Show(const char* panelName)
    {
        // A failed ASSERT leaves only this function and the calling test goes on, so one missing
        // panel can bring further failures after it. The first one carries the STATUS row text.
        DialogRunByName3270(session, panelName);
        ASSERT_EQ(panel->TopName(), panelName) << StatusText();
    }
};

// --- GENOPT ---

struct GenOptSwitch {
    const char* field;
    const char* setting;
};
// The panel field and the variable behind it, for each switch. The test below walks this table
// twice, once for the switch typed into and once for its neighbours, so a switch added here is
// checked in both roles.
constexpr GenOptSwitch kGenOptSwitches[] = {
    {"GENOPT.MsgSounds", "ZMSGSOUNDS"},
    {"GENOPT.AllMsgPopup", "ZALLMSGPOPUP"},
    {"GENOPT.SessionCooperation", "ZSESSIONCOOPERATION"},
    {"GENOPT.InsertPersist", "ZINSERT.PERSIST"},
};

TEST_F(OptionsPanelsTest, EachGeneralSwitchIsShownAndStoredBothWaysAndTheProfileIsWritten)
{
    for (const SwitchCase& c : kSwitchCases) {
        for (const GenOptSwitch& s : kGenOptSwitches) {
            SCOPED_TRACE(std::string(s.setting) + " " + c.before + " typed '" + c.typed + "'");
            // With the others at FALSE, a commit that stores a value under the wrong variable
            // shows up as a TRUE where none was typed. The switch under test is set afterwards, or
            // this loop would overwrite its starting value.
            for (const GenOptSwitch& other : kGenOptSwitches)
                Set(other.setting, "FALSE");
            Set(s.setting, c.before);
            const int writes = view.writes;
            Show("GENOPT");
            EXPECT_EQ(panel->Shown(s.field), c.shown);
            ASSERT_TRUE(panel->Type(s.field, c.typed));
            panel->Commit();
            EXPECT_EQ(Var(s.setting), c.after);
            EXPECT_EQ(view.writes, writes + 1) << "the main profile is written at once";
            // The names are compared as strings, since comparing the two pointers would compare
            // addresses. The switch under test is left out because its value was checked above.
            for (const GenOptSwitch& other : kGenOptSwitches) {
                if (std::string(other.setting) != s.setting) {
                    EXPECT_EQ(Var(other.setting), "FALSE") << other.setting;
                }
            }
            // The session's own flag has to agree with the variable after each commit. When
            // another switch was typed into, ZSESSIONCOOPERATION is FALSE and the flag must be 0.
            EXPECT_EQ(SessCooperation(session), Var("ZSESSIONCOOPERATION") == "TRUE" ? 1 : 0);
            EXPECT_NE(panel->TopName(), "GENOPT");
            DlgStkPopAll(session);
        }
    }
}

TEST_F(OptionsPanelsTest, TheGeneralPanelHasInsertModeInPlaceOfTheWindowsOpenDialog)
{
    // TRUE is chosen so that a commit which treats the absent COD field as an empty switch, and
    // stores FALSE for it, would be noticed.
    Set("ZCOD", "TRUE");
    Show("GENOPT");
    EXPECT_EQ(panel->FieldOf("GENOPT.COD"), nullptr);
    ASSERT_NE(panel->FieldOf("GENOPT.InsertPersist"), nullptr);
    ASSERT_TRUE(panel->Type("GENOPT.MsgSounds", "X"));
    panel->Commit();
    EXPECT_EQ(Var("ZCOD"), "TRUE") << "a setting the panel does not show is left alone";
    EXPECT_EQ(view.soundsWritten, "TRUE") << "the profile is written after the settings are stored";
}

TEST_F(OptionsPanelsTest, CooperationTurnedOffTakesEffectAtOnce)
{
    // Both the variable and the session's flag start as on, so the 0 found after the commit can
    // only come from the commit itself.
    Set("ZSESSIONCOOPERATION", "TRUE");
    SessSetCooperation(session, 1);
    Show("GENOPT");
    ASSERT_TRUE(panel->Type("GENOPT.SessionCooperation", ""));
    panel->Commit();
    EXPECT_EQ(SessCooperation(session), 0);
    // Emptied first, because the exact count of one box must cover the SWAP command alone.
    boxes.clear();
    GlobalCmdExecute(session, "SWAP");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Command 'SWAP' is not operative when Session Cooperation is OFF.", 0), 0u) << boxes[0];
}

// --- PATHS ---

constexpr const char* kPathSettings[] = {
    "ZPATH.COLORIZATION", "ZPATH.DIALOGS",  "ZPATH.FILEPROFILES", "ZPATH.MACROS", "ZPATH.PRINTSTYLES",
    "ZPATH.PROJECTS",     "ZPATH.TEMPLATES", "ZPATH.USERCOMMANDS", "ZPATH.MENUS",
};
constexpr const char* kPathFields[] = {
    "PATHS.Colorization", "PATHS.Dialogs",   "PATHS.FileProfiles", "PATHS.Macros", "PATHS.PrintStyles",
    "PATHS.Projects",     "PATHS.Templates", "PATHS.UserCommands", "PATHS.Menus",
};
// Both arrays above are walked with this one count and share their index, so a new list needs the
// same place in each and a higher count. The tests rely on the order too: index 1 is DIALOGS, 3 is
// MACROS and 8 is MENUS.
constexpr int kPathLists = 9;

TEST_F(OptionsPanelsTest, TheNineListsAreShownAndValidOnesStored)
{
    const std::string a = dir.MakeDir("a");
    const std::string b = dir.MakeDir("b");
    const std::string file = dir.Write("list.txt", "x\r\n");
    // The dialogs' list must keep naming the shipped panels for the panel
    // to show; the others start from names of their own.
    const std::string dialogs = Var("ZPATH.DIALOGS");
    for (int i = 0; i < kPathLists; i++) {
        if (i != 1)
            Set(kPathSettings[i], "old" + std::to_string(i));
    }
    Show("PATHS");
    for (int i = 0; i < kPathLists; i++) {
        SCOPED_TRACE(kPathFields[i]);
        EXPECT_EQ(panel->Shown(kPathFields[i]), i == 1 ? dialogs : "old" + std::to_string(i));
    }
    // Each list with what is typed: a folder, two, a trailing ';', a file,
    // and nothing at all.
    const std::vector<std::string> typed = {a, dialogs, a + ";" + b, a + ";", file, "", b + ";" + file, a, b};
    for (int i = 0; i < kPathLists; i++) {
        if (i != 1) {
            ASSERT_TRUE(panel->Type(kPathFields[i], typed[i])) << kPathFields[i];
        }
    }
    panel->Commit();
    // Index 1 was not typed into, but typed[1] holds its old value, so the loop also shows that an
    // untouched list is kept. Values must come back character for character: list 3 keeps its
    // trailing ';' and list 5 becomes empty.
    for (int i = 0; i < kPathLists; i++)
        EXPECT_EQ(Var(kPathSettings[i]), typed[i]) << kPathSettings[i];
    EXPECT_NE(panel->TopName(), "PATHS");
    EXPECT_EQ(PostedCmds().Count(session), 0) << "nothing shows the panel again";
}

TEST_F(OptionsPanelsTest, WrongListsKeepTheirOldValuesAndThePanelComesBackWithWhatWasTyped)
{
    const std::string a = dir.MakeDir("a");
    const std::string missing = dir.Join("missing");
    for (int i = 0; i < kPathLists; i++) {
        if (i != 1)
            Set(kPathSettings[i], "old" + std::to_string(i));
    }
    Show("PATHS");
    // Each list but DIALOGS gets a valid folder first. The two wrong values are then typed over
    // MACROS and MENUS, which leaves six good lists beside them in the same commit.
    for (int i = 0; i < kPathLists; i++) {
        if (i != 1) {
            ASSERT_TRUE(panel->Type(kPathFields[i], a));
        }
    }
    ASSERT_TRUE(panel->Type("PATHS.Macros", missing));
    ASSERT_TRUE(panel->Type("PATHS.Menus", a + ";" + missing));
    boxes.clear();
    // Every message in a box, so that each one can be counted.
    Set("ZALLMSGPOPUP", "TRUE");
    panel->Commit();
    // Set back before the posts run, so that only the commit's own messages are forced into boxes.
    Set("ZALLMSGPOPUP", "FALSE");
    // One message for each wrong list, in the order of the lists.
    EXPECT_EQ(boxes, (std::vector<std::string>{"'" + missing + "' is not a valid path.",
                                               "'" + missing + "' is not a valid path."}));
    EXPECT_EQ(Var("ZPATH.MACROS"), "old3");
    EXPECT_EQ(Var("ZPATH.MENUS"), "old8");
    // A wrong list does not hold back the others: these six are stored by the same commit that
    // refuses 3 and 8. Index 1 is missing because nothing was typed there.
    for (int i : {0, 2, 4, 5, 6, 7})
        EXPECT_EQ(Var(kPathSettings[i]), a) << kPathSettings[i];
    // The panel returns through a posted command, so TopName can be checked only after the posts
    // have run.
    panel->RunPosts();
    ASSERT_EQ(panel->TopName(), "PATHS");
    EXPECT_EQ(panel->Shown("PATHS.Macros"), missing);
    EXPECT_EQ(panel->Shown("PATHS.Menus"), a + ";" + missing);
}

TEST_F(OptionsPanelsTest, AnEmptyElementOrAnOverlongOneIsRefused)
{
    const std::string a = dir.MakeDir("a");
    const std::string suffix = "' is not a valid path.";
    const struct {
        std::string typed;
        std::string starts;
    } cases[] = {
        {a + ";;" + a, "''"},
        {";" + a, "''"},
        {a + ";" + std::string(300, 'x'), "'xxxxxxxxxxxxxxxxxxxx"},
    };
    // The text is cut to 60 characters to keep the 300-character name out of the trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 60));
        boxes.clear();
        Set("ZPATH.TEMPLATES", "old");
        Show("PATHS");
        ASSERT_TRUE(panel->Type("PATHS.Templates", c.typed));
        panel->Commit();
        ASSERT_LE(boxes.size(), 1u); // a box only when wider than the screen
        // Told is used because the message may stand on the STATUS row or in a box, depending on
        // its length. Its start and end are checked separately, so the middle of a long element
        // does not matter.
        const std::string told = Told();
        EXPECT_EQ(told.rfind(c.starts, 0), 0u) << told;
        ASSERT_GE(told.size(), suffix.size());
        EXPECT_EQ(told.substr(told.size() - suffix.size()), suffix);
        EXPECT_EQ(Var("ZPATH.TEMPLATES"), "old");
        panel->RunPosts();
        EXPECT_EQ(panel->TopName(), "PATHS");
        DlgStkPopAll(session);
    }
}

// --- FILEOPEN ---

TEST_F(OptionsPanelsTest, TheOpenPanelStartsFromTheDataFolderAndViewOff)
{
    Set("ZDSNPATH", dir.path());
    Set("FileOpen.Browse", "");
    Show("FILEOPEN");
    EXPECT_EQ(panel->Shown("FILEOPEN.Path"), dir.path());
    EXPECT_EQ(panel->Shown("FILEOPEN.Browse"), "");
    DlgStkPopAll(session);

    // With no data folder the working folder is offered.
    Set("ZDSNPATH", "");
    Show("FILEOPEN");
    // Only tested for some text, since the working folder depends on where the test is started.
    EXPECT_FALSE(panel->Shown("FILEOPEN.Path").empty());
}

TEST_F(OptionsPanelsTest, AFileIsOpenedByNameForEditOrBrowse)
{
    // A name with a blank and a ';' in it would be split as command text.
    const std::string name = "two words;e x.txt";
    const std::string file = dir.Write(name, "first line\r\n");
    const struct {
        std::string path;
        const char* browse;
        bool browsing;
    } cases[] = {
        {dir.path(), "", false},
        {dir.path() + "\\", "X", true},
        {dir.path(), "x", true},
    };
    // The same full file name is expected with and without a backslash at the end of the path, so
    // the two parts must be joined with exactly one. A small 'x' counts as a choice just as 'X'
    // does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " browse '" + c.browse + "'");
        Show("FILEOPEN");
        ASSERT_TRUE(panel->Type("FILEOPEN.Path", c.path));
        ASSERT_TRUE(panel->Type("FILEOPEN.Name", "  " + name));
        ASSERT_TRUE(panel->Type("FILEOPEN.Browse", c.browse));
        panel->Commit();
        EXPECT_EQ(TopKind(), "task") << StatusText();
        EditTask* task = SessCurrentTask(session);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(std::string(task->fileName), file);
        EXPECT_EQ(TaskIsBrowse(task), c.browsing);
        EXPECT_EQ(Var("FileOpen.Name"), name) << "leading blanks are removed";
        EXPECT_EQ(Var("FileOpen.Browse"), c.browsing ? "TRUE" : "FALSE");
        EXPECT_EQ(PostedCmds().Count(session), 0) << "no command text is posted";
        // The task is closed before the next pass, so that the task checked there is the one its
        // own commit opened.
        CloseAll();
        DlgStkPopAll(session);
    }
    // The choice made last is offered next time.
    Show("FILEOPEN");
    EXPECT_EQ(panel->Shown("FILEOPEN.Browse"), "X");
}

TEST_F(OptionsPanelsTest, AMissingPathOrNameOrAWildcardBringsThePanelBack)
{
    const struct {
        std::string path;
        std::string name;
        const char* message;
    } cases[] = {
        {"", "a.txt", "PATH must be specified."},
        {dir.path(), "   ", "NAME must be specified."},
        {dir.path(), " *.txt", "NAME may not have wildcard characters, use option FILE LIST"},
        {dir.path(), "a?.txt", "NAME may not have wildcard characters, use option FILE LIST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Show("FILEOPEN");
        ASSERT_TRUE(panel->Type("FILEOPEN.Path", c.path));
        ASSERT_TRUE(panel->Type("FILEOPEN.Name", c.name));
        panel->Commit();
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_TRUE(boxes.empty()) << "the message is on the STATUS row";
        EXPECT_EQ(SessCurrentTask(session), nullptr);
        panel->RunPosts();
        ASSERT_EQ(panel->TopName(), "FILEOPEN");
        // What was typed is kept, the name without its leading blanks.
        EXPECT_EQ(panel->Shown("FILEOPEN.Path"), c.path);
        // The expected name is worked out from the typed one: " *.txt" has its first non-blank at
        // 1 and comes back as "*.txt", while three blanks have none and come back as an empty
        // field.
        const size_t first = c.name.find_first_not_of(' ');
        EXPECT_EQ(panel->Shown("FILEOPEN.Name"), first == std::string::npos ? "" : c.name.substr(first));
        DlgStkPopAll(session);
    }
}

} // namespace
