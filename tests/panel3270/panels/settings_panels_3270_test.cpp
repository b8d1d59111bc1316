// The settings panels of ryx3270 over the shipped definitions on a headless
// screen: what each launcher shows, what each commit stores, refuses and
// posts (a recording window takes the posts), and that a switch saved from a
// panel reads back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/panels/settings_panels_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/font_faces.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Takes the settings panels through one cycle: set the stored variables, show a panel, type into
// its fields, commit, then check the variables, the status text and the posted commands. Settings
// such as ZFLIST.PATH are kept apart from the variables bound to a panel's fields, such as
// FLSTOPEN.PATH; a launcher fills the second from the first and a commit stores them back. Show
// and Commit empty the recorded posts and the status text first, so what a test reads afterwards
// comes from that step alone. Both also fetch the screen again, because a panel can have it
// rebuilt. Commit does not run the posts: a test calls RunNext when it wants the next panel.
class SettingsPanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        SettingsPanels3270Install();
        // Gives the profile lookup a real folder, so that an unknown profile name is refused for
        // its name and not for want of a folder.
        VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
    }
    void TearDown() override
    {
        // A panel that built the screen again left the fixture's pointer
        // behind.
        screen = SessGetScreen(session);
        // Both lists belong to the session, so they are emptied before the base fixture takes its
        // turn.
        NoRecordClear(session);
        FontFaceListFree(session);
        Panel3270Scenario::TearDown();
    }
    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    std::string Get(const char* name) const { return VarGetValue(session, name); }
    DlmObject* FieldOf(const std::string& variable) { return FieldOfVar(variable); }
    // Hides the base fixture's Type, which takes a field number: here a field is found by its
    // bound variable, so the tests do not depend on the order of fields in a definition.
    void Type(const std::string& variable, const char* text) { TypeVar(variable, text); }
    // Reads the text in the field on the screen, while Get reads the variable. The two can differ,
    // as with a choice that is shown by its number.
    std::string Shown(const std::string& variable) { return ShownVar(variable); }
    void LineCmd(int entry, const char* letter) { ListLineCmd(entry, letter); }
    void Show(const char* panel)
    {
        posted.clear();
        // An old message left on the status row would otherwise pass for the result of this step.
        DlmSetStatusText(screen, "");
        GlobalCmdExecute(session, (std::string("DIALOG ") + panel).c_str());
        // The command may have built another screen, and the old pointer must not be used after
        // that.
        screen = SessGetScreen(session);
    }
    void Commit()
    {
        posted.clear();
        // Cleared before the commit and not after it, since the tests read the message the commit
        // leaves.
        DlmSetStatusText(screen, "");
        DialogCommit(session);
        screen = SessGetScreen(session);
    }
    std::vector<std::string> Aliases(SList* list) const
    {
        std::vector<std::string> out;
        // SListNext takes the list head as well as a node: the head gives the first node, and null
        // ends the walk.
        for (auto* n = static_cast<AliasNode*>(SListNext(list)); n != nullptr; n = static_cast<AliasNode*>(SListNext(n)))
            out.emplace_back(n->verb.c_str());
        return out;
    }
    std::vector<std::string> NoRecordNames()
    {
        std::vector<std::string> out;
        for (auto* n = static_cast<NoRecordName*>(SListNext(SessGetNoRecordList(session))); n != nullptr;
             n = static_cast<NoRecordName*>(SListNext(n)))
            out.emplace_back(n->name);
        return out;
    }
};

// --- Definitions and registration ---

TEST_F(SettingsPanelsTest, EveryPanelHasItsCommitAndBindsTheVariablesItsCodeUses)
{
    // Showing the font panel normally fills these offers. The definitions are read directly here,
    // so they are set by hand before FONT is read.
    Set("ZFONTSIZERANGE", "6,14");
    Set("ZFONTWEIGHTS", "Normal,Bold");
    Set("ZFONTSLANTS", "Normal");
    // The table names what the panels' code relies on, not everything a definition binds. For
    // BACKUP the pairs 1 and 14 are named.
    const struct {
        const char* panel;
        std::vector<std::string> variables; // upper case
    } cases[] = {
        {"ABOUT", {"ABOUT.VERSION", "ABOUT.OPSYS"}},
        {"ADDPATH", {"ADDPATH.NEWPATH"}},
        {"ALIASCMD", {"ALIASCMD.LIST"}},
        {"ALIASPRF", {"ALIASPRF.LIST"}},
        {"AEDITCMD", {"AEDITCMD.ALIAS", "AEDITCMD.ACTUAL"}},
        {"AEDITPRF", {"AEDITPRF.ALIAS", "AEDITPRF.ACTUAL"}},
        {"BACKUP", {"BACKUP.PATH.FROM.1", "BACKUP.PATH.TO.1", "BACKUP.PATH.FROM.14", "BACKUP.PATH.TO.14"}},
        {"COPYOBJ", {"COPYOBJ.FROM", "COPYOBJ.TO"}},
        {"RENAMEOBJ", {"RENAMEOBJ.FROM", "RENAMEOBJ.TO"}},
        {"DRIVLIST",
         {"DRIVLIST.HEADER", "DRIVLIST.LIST", "DRIVLIST.MAXRECLEN", "DRIVLIST.IMACRO", "DRIVLIST.XMACRO",
          "DRIVLIST.PROFILE", "DRIVLIST.SHOW.FILES", "DRIVLIST.SHOW.DIRS", "DRIVLIST.SHOW.HIDDEN",
          "DRIVLIST.SHOW.SYSTEM", "DRIVLIST.BROWSE", "DRIVLIST.RECURS", "DRIVLIST.STARTATA"}},
        {"FLSTOPEN",
         {"FLSTOPEN.PATH", "FLSTOPEN.TYPE", "FLSTOPEN.DIRMASK", "FLSTOPEN.MAXRECLEN", "FLSTOPEN.IMACRO",
          "FLSTOPEN.XMACRO", "FLSTOPEN.PROFILE", "FLSTOPEN.SHOW.FILES", "FLSTOPEN.SHOW.DIRS", "FLSTOPEN.SHOW.HIDDEN",
          "FLSTOPEN.SHOW.SYSTEM", "FLSTOPEN.BROWSE", "FLSTOPEN.RECURS"}},
        {"FONTLIST", {"FONTLIST.FACE", "FONTLIST.LIST"}},
        {"FONT", {"FONT.FACE", "FONT.SIZE", "FONT.WEIGHT", "FONT.SLANT"}},
        {"DISPLAYOPT",
         {"DISPLAYOPT.PFSHOW", "DISPLAYOPT.INCLUDEBASE", "DISPLAYOPT.INCLUDESHIFT", "DISPLAYOPT.INCLUDECTRL",
          "DISPLAYOPT.INCLUDEALT", "DISPLAYOPT.STYLE"}},
        {"ENTERKEY", {"ENTERKEY.KEY3270ENTER", "ENTERKEY.KEYCARRIAGERETURN"}},
        {"MENUSTYLE", {"MENUSTYLE.STYLE"}},
        {"NORECORD", {"NORECORD.LIST"}},
        {"NEWCMDNAME", {"NEWCMDNAME.NAME"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_TRUE(DialogCommitHasHandler(c.panel));
        TextDlgDef* d = DialogRead(session, c.panel);
        ASSERT_NE(d, nullptr) << StatusText();
        std::vector<std::string> bound;
        for (const TextDlgObj& o : d->objects) {
            std::string v = o.var;
            // Definitions may write a variable in mixed case, so the names are brought to upper
            // case to match the table.
            std::transform(v.begin(), v.end(), v.begin(), ::toupper);
            bound.push_back(v);
        }
        // Checked in one direction only: a definition may bind more variables, but a missing one
        // would leave the code reading a value no field can change.
        for (const std::string& v : c.variables)
            EXPECT_NE(std::find(bound.begin(), bound.end(), v), bound.end()) << v;
    }
}

TEST_F(SettingsPanelsTest, TheFileListOpenPanelsHistoryButtonsPostThePopupCommands)
{
    TextDlgDef* d = DialogRead(session, "FLSTOPEN");
    ASSERT_NE(d, nullptr) << StatusText();
    std::vector<std::string> commands;
    for (const TextDlgObj& o : d->objects)
        if (o.type == TDLG_BUTTON)
            commands.push_back(o.command);
    // The order counts too: the objects are read in the definition's order, the path button before
    // the mask button.
    EXPECT_EQ(commands, (std::vector<std::string>{"POPUP OPENPATH", "POPUP OPENMASK"}));
}

// --- ABOUT and ADDPATH ---

TEST_F(SettingsPanelsTest, AboutShowsAndEndsWithTheFrameBelow)
{
    // Puts a task frame below the panel, which must be on top again after the commit.
    OpenTask({"one"});
    Show("ABOUT");
    ASSERT_EQ(TopName(), "ABOUT") << StatusText();
    Commit();
    EXPECT_EQ(TopKind(), "task");
}

TEST_F(SettingsPanelsTest, AddPathAppendsAFolderOnceAndRefusesTheRest)
{
    const std::string folder = dir.MakeDir("extra");
    // Entry 0 holds the number of paths, so the list starts empty.
    Set("ZMULT.PATH.0", "0");
    struct Case {
        std::string typed;
        const char* message; // "" when taken
        int count;
    };
    // The rounds build on one another: the third adds the folder, with the blanks around it
    // removed, and the fourth is refused because the third has stored it. The count therefore goes
    // 0, 0, 1, 1.
    const Case cases[] = {
        {"", "New path required.", 0},
        {dir.Join("missing"), "is not a valid path", 0},
        {"  " + folder + " ", "", 1},
        {folder, "Path specified is already in Multilist.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenTask({"one"});
        Show("ADDPATH");
        ASSERT_EQ(TopName(), "ADDPATH");
        Type("ADDPATH.NEWPATH", c.typed.c_str());
        Commit();
        // An empty message is found in any text, so the accepted round is really judged by the
        // count below.
        EXPECT_NE(StatusText().find(c.message), std::string::npos) << StatusText();
        EXPECT_EQ(Get("ZMULT.PATH.0"), std::to_string(c.count));
        // Only a refusal brings the panel again through a post.
        if (c.message[0] != '\0') {
            EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG ADDPATH"}));
        }
        // The next round opens its own task, so both the task and the frames of this one must go
        // first.
        CloseAll();
        DlgStkPopAll(session);
    }
    // Stored without the blanks that were typed around it.
    EXPECT_EQ(Get("ZMULT.PATH.1"), folder);
}

// --- Alias lists ---

TEST_F(SettingsPanelsTest, AliasListLineCommandsDeleteInOneCommitOrStopAtAnUnknownLetter)
{
    struct Case {
        std::vector<const char*> commands; // per row
        std::vector<std::string> left;
        const char* message;
    };
    // In the first case rows 1 and 3 go in one commit and ED stays. In the second the unknown X in
    // row 1 ends the commit before the D in row 2 is reached, so nothing is deleted. The third has
    // no line command and only shows the list again.
    const Case cases[] = {
        {{"d", "", "D"}, {"ED"}, ""},
        {{"X", "D", ""}, {"BR", "ED", "XX"}, "'X' line command not supported in this list"},
        {{"", "", ""}, {"BR", "ED", "XX"}, ""},
    };
    for (const Case& c : cases) {
        SList* list = SessCmdAliasList(session);
        // Asks for the first node each time instead of stepping on from one that was just deleted;
        // the loop ends when the list is empty.
        while (AliasNode* n = static_cast<AliasNode*>(SListNext(list)))
            AliasDelete(session, list, n);
        AliasAdd(session, list, "BR BROWSE");
        AliasAdd(session, list, "ED EDIT");
        AliasAdd(session, list, "XX EXIT");
        Show("ALIASCMD");
        ASSERT_EQ(TopName(), "ALIASCMD") << StatusText();
        EXPECT_EQ(Get("AliasCmd.List.0"), "3");
        // The alias is padded to 16 places before its meaning: ED takes 2, so 14 blanks follow.
        EXPECT_EQ(Get("AliasCmd.List.2"), "ED" + std::string(14, ' ') + "EDIT");
        for (size_t i = 0; i < c.commands.size(); i++)
            LineCmd(static_cast<int>(i) + 1, c.commands[i]);
        Commit();
        EXPECT_EQ(Aliases(list), c.left);
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG ALIASCMD"})) << "the list comes again";
        // Runs the post to show that the new list is built from what is left and not from the old
        // rows.
        PostedCmds().RunNext(session);
        EXPECT_EQ(TopName(), "ALIASCMD");
        EXPECT_EQ(Get("AliasCmd.List.0"), std::to_string(c.left.size()));
        DlgStkPopAll(session);
    }
}

TEST_F(SettingsPanelsTest, AnAliasDeletedByAnEarlierRowOfTheSameCommitIsLeftAlone)
{
    SList* list = SessPrfAliasList(session);
    AliasAdd(session, list, "COB COBOL");
    AliasAdd(session, list, "TXT TEXT");
    Show("ALIASPRF");
    ASSERT_EQ(TopName(), "ALIASPRF");
    // Both rows name the same alias (as after an earlier delete).
    Set("AliasPrf.List.2", Get("AliasPrf.List.1"));
    LineCmd(1, "D");
    LineCmd(2, "D");
    Commit();
    // Rows are matched by alias name and not by position: the first D removes COB, the second
    // finds it gone and passes without a message, and TXT, which had been row 2, stays.
    EXPECT_EQ(Aliases(list), (std::vector<std::string>{"TXT"}));
    EXPECT_EQ(StatusText(), "");
}

TEST_F(SettingsPanelsTest, CommandAliasEditAddsASoundPairAndRefusesACommandName)
{
    Show("ALIASCMD");
    // NEW is given while the list is on top and opens the edit panel above it.
    GlobalCmdExecute(session, "NEW");
    ASSERT_EQ(TopName(), "AEDITCMD");
    // Typed in lower case and expected as QQ: the alias is stored in upper case.
    Type("AEDITCMD.ALIAS", "qq");
    Type("AEDITCMD.ACTUAL", "exit");
    Commit();
    // Reads the list afresh on each call, so it can be used after both commits.
    const auto has = [&](const char* alias) {
        const std::vector<std::string> all = Aliases(SessCmdAliasList(session));
        return std::find(all.begin(), all.end(), alias) != all.end();
    };
    EXPECT_TRUE(has("QQ")) << StatusText();
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG ALIASCMD"})) << "back to the list below";

    PostedCmds().RunNext(session);
    GlobalCmdExecute(session, "NEW");
    // Emptied so that the one box counted below belongs to the refused commit.
    boxes.clear();
    Type("AEDITCMD.ALIAS", "EXIT");
    Type("AEDITCMD.ACTUAL", "END");
    Commit();
    // The message has several lines: it comes in a box.
    ASSERT_EQ(boxes.size(), 1u) << StatusText();
    // rfind with position 0 tests for a prefix: only the first line of the message is compared.
    EXPECT_EQ(boxes[0].rfind("'EXIT' is already an RYX primary command or alias.", 0), 0u) << boxes[0];
    EXPECT_FALSE(has("EXIT"));
}

TEST_F(SettingsPanelsTest, ProfileAliasEditReplacesAndDeletes)
{
    SList* list = SessPrfAliasList(session);
    AliasAdd(session, list, "COB COBOL");
    // The first round gives the existing alias another meaning, the second commits an empty one,
    // which deletes it. The lower-case cob must find the stored COB both times, or an entry would
    // be left at the end.
    for (const char* actual : {"cobol2", ""}) {
        Show("AEDITPRF");
        ASSERT_EQ(TopName(), "AEDITPRF");
        Type("AEDITPRF.ALIAS", "cob");
        Type("AEDITPRF.ACTUAL", actual);
        Commit();
    }
    EXPECT_TRUE(Aliases(list).empty());
}

// --- BACKUP ---

TEST_F(SettingsPanelsTest, BackupStoresThePairsOrNamesTheFolderThatIsNone)
{
    const std::string from = dir.MakeDir("from");
    const std::string to = dir.MakeDir("to");
    // The setting has a Z in front; the variable without it belongs to the panel's field and is
    // filled from the setting when the panel is shown.
    Set("ZBACKUP.PATH.FROM.2", "old");
    Show("BACKUP");
    ASSERT_EQ(TopName(), "BACKUP");
    EXPECT_EQ(Shown("BACKUP.PATH.FROM.2"), "old");
    Type("BACKUP.PATH.FROM.1", from.c_str());
    // Inside the scratch folder but never created, so the check for a directory must fail on this
    // field.
    Type("BACKUP.PATH.TO.1", dir.Join("nowhere").c_str());
    Type("BACKUP.PATH.FROM.2", "");
    Commit();
    EXPECT_NE(StatusText().find("nowhere' is not a directory"), std::string::npos) << StatusText();
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG BACKUP"}));

    // The panel comes again as the settings stand.
    PostedCmds().RunNext(session);
    // The FROM path of the first pair was valid and survives the refusal of its TO path. Pair 2 is
    // emptied again below for the second commit.
    EXPECT_EQ(Shown("BACKUP.PATH.FROM.1"), from);
    Type("BACKUP.PATH.TO.1", to.c_str());
    Type("BACKUP.PATH.FROM.2", "");
    Commit();
    EXPECT_EQ(Get("ZBACKUP.PATH.FROM.1"), from);
    EXPECT_EQ(Get("ZBACKUP.PATH.TO.1"), to);
    EXPECT_EQ(Get("ZBACKUP.PATH.FROM.2"), "");
}

// --- Drive list ---

TEST_F(SettingsPanelsTest, DriveListOpensTheDriveOfTheLastSAndKeepsItsOptions)
{
    Show("DRIVLIST");
    ASSERT_EQ(TopName(), "DRIVLIST") << StatusText();
    // The drives depend on the machine running the test, so only the presence of at least one is
    // asked for.
    ASSERT_GE(atoi(Get("DrivList.List.0").c_str()), 1);
    // Two rows of our own, so that two S can be typed.
    Set("DrivList.List.0", "2");
    Set("DrivList.List.1", "C:  figures");
    Set("DrivList.List.2", "Q:  figures");
    // Run after the rows are replaced and before letters are typed, so that the line commands go
    // to the two new rows.
    GlobalCmdExecute(session, "RESET");
    LineCmd(1, "s");
    LineCmd(2, "S");
    Commit();
    // With an S on both rows the later one wins: row 2 begins with Q:, which becomes the root
    // folder Q:\. The lower-case s in row 1 is valid as well, but is overridden.
    EXPECT_EQ(Get("ZFLIST.PATH"), "Q:\\");
    EXPECT_EQ(Get("ZFLIST.TYPE"), "*.*");
    EXPECT_EQ(posted, (std::vector<std::string>{"FILELIST NEW"}));
}

TEST_F(SettingsPanelsTest, DriveListRefusesAnUnknownProfileAndAnotherLetter)
{
    Show("DRIVLIST");
    ASSERT_EQ(TopName(), "DRIVLIST");
    // The first commit fails on the profile alone. It is emptied before the second, so that the
    // line command is what gets refused there.
    Type("DRIVLIST.PROFILE", "NOSUCHPROFILE");
    Commit();
    EXPECT_EQ(StatusText(), "File profile override 'NOSUCHPROFILE' does not exist.");
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG DRIVLIST"}));

    PostedCmds().RunNext(session);
    Type("DRIVLIST.PROFILE", "");
    LineCmd(1, "O");
    Commit();
    EXPECT_EQ(StatusText(), "'O' line command not supported in this list");
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG DRIVLIST"}));
}

// The settings the drive list and the open panel share, through each panel
// and back, for several mixes of switches: what was saved reads back.
struct SwitchMix {
    const char* files;
    const char* dirs;
    const char* hidden;
    const char* system;
    const char* browse;
};
// The first two mixes are each other's opposite, so each switch is saved once on and once off. No
// mix turns all four show switches off, because the open panel then changes the files switch by
// itself.
constexpr SwitchMix kMixes[] = {
    {"TRUE", "FALSE", "TRUE", "FALSE", "TRUE"},
    {"FALSE", "TRUE", "FALSE", "TRUE", "FALSE"},
    {"TRUE", "TRUE", "TRUE", "TRUE", "TRUE"},
};

TEST_F(SettingsPanelsTest, FileListSwitchesReadBackAsTheyWereSaved)
{
    for (const char* panel : {"FLSTOPEN", "DRIVLIST"}) {
        for (const SwitchMix& m : kMixes) {
            SCOPED_TRACE(std::string(panel) + " " + m.files + m.dirs + m.hidden + m.system + m.browse);
            Set("ZFLIST.SHOW.FILES", m.files);
            Set("ZFLIST.SHOW.DIRS", m.dirs);
            Set("ZFLIST.SHOW.HIDDEN", m.hidden);
            Set("ZFLIST.SHOW.SYSTEM", m.system);
            Set("ZBROWSE", m.browse);
            // The open panel checks path and mask on commit; valid ones are needed for it to reach
            // the storing of the switches.
            Set("ZFLIST.PATH", dir.path());
            Set("ZFLIST.TYPE", "*.*");
            Show(panel);
            ASSERT_EQ(TopName(), panel) << StatusText();
            // The display text is compared as well: a switch that showed wrongly would be saved
            // wrongly by the commit that follows.
            EXPECT_EQ(Shown(std::string(panel) + ".SHOW.HIDDEN"), strcmp(m.hidden, "TRUE") == 0 ? "X" : "");
            Commit();
            const bool drive = strcmp(panel, "DRIVLIST") == 0;
            // The drive list always offers folders and files.
            EXPECT_EQ(Get("ZFLIST.SHOW.FILES"), drive ? "TRUE" : m.files);
            EXPECT_EQ(Get("ZFLIST.SHOW.DIRS"), drive ? "TRUE" : m.dirs);
            EXPECT_EQ(Get("ZFLIST.SHOW.HIDDEN"), m.hidden);
            EXPECT_EQ(Get("ZFLIST.SHOW.SYSTEM"), m.system);
            EXPECT_EQ(Get("ZBROWSE"), m.browse);
            // Nothing in the loop marks the recursion field, so an unmarked field must be stored
            // as FALSE and not left empty.
            EXPECT_EQ(Get("ZFLIST.RECURS"), "FALSE");
            DlgStkPopAll(session);
        }
    }
}

TEST_F(SettingsPanelsTest, NoShowSwitchTurnsFilesOnWithTheMessage)
{
    Set("ZFLIST.PATH", dir.path());
    Show("FLSTOPEN");
    ASSERT_EQ(TopName(), "FLSTOPEN");
    for (const char* field : {"FLSTOPEN.SHOW.FILES", "FLSTOPEN.SHOW.DIRS", "FLSTOPEN.SHOW.HIDDEN", "FLSTOPEN.SHOW.SYSTEM"})
        Type(field, " ");
    // A lower-case x counts as a mark, and this switch is kept even though the show switches are
    // corrected.
    Type("FLSTOPEN.RECURS", "x");
    Commit();
    EXPECT_EQ(StatusText(), "Field 'Show', no directories or files requested, set to default, Files=ON.");
    EXPECT_EQ(Get("ZFLIST.SHOW.FILES"), "TRUE");
    EXPECT_EQ(Get("ZFLIST.SHOW.DIRS"), "FALSE");
    EXPECT_EQ(Get("ZFLIST.RECURS"), "TRUE");
    // The message is a note and not a refusal: the file list is still posted, and not the panel
    // again.
    EXPECT_EQ(posted, (std::vector<std::string>{"FILELIST NEW"}));
}

TEST_F(SettingsPanelsTest, DriveListStartSwitchRoundTrips)
{
    for (const char* value : {"TRUE", "FALSE"}) {
        // No field is typed into: what is tested is that showing and committing the panel leaves
        // the setting as it was, for both values.
        Set("ZDRIVELISTSTARTATA", value);
        Show("DRIVLIST");
        ASSERT_EQ(TopName(), "DRIVLIST");
        Commit();
        EXPECT_EQ(Get("ZDRIVELISTSTARTATA"), value);
        DlgStkPopAll(session);
    }
}

// --- File-list open ---

TEST_F(SettingsPanelsTest, FileListOpenStartsFromTheHistoryThenTheSettings)
{
    // The history is still empty here, so the path comes from the setting, and the two empty masks
    // are shown as *.*.
    Set("ZFLIST.PATH", "C:\\FROMSETTING");
    Set("ZFLIST.TYPE", "");
    Set("ZFLIST.DIRMASK", "");
    Show("FLSTOPEN");
    EXPECT_EQ(Shown("FLSTOPEN.PATH"), "C:\\FROMSETTING");
    EXPECT_EQ(Shown("FLSTOPEN.TYPE"), "*.*");
    EXPECT_EQ(Shown("FLSTOPEN.DIRMASK"), "*.*");
    DlgStkPopAll(session);
    // Once the history has a first entry, it goes before the setting for both path and mask.
    Set("ZPOPUP.PATH.1", "C:\\RECENT");
    Set("ZPOPUP.MASK.1", "*.cob");
    Show("FLSTOPEN");
    EXPECT_EQ(Shown("FLSTOPEN.PATH"), "C:\\RECENT");
    EXPECT_EQ(Shown("FLSTOPEN.TYPE"), "*.cob");
}

TEST_F(SettingsPanelsTest, FileListOpenRefusesEachMissingOrFaultyField)
{
    struct Case {
        std::string path;
        const char* mask;
        const char* dirMask;
        std::string message;
    };
    const std::string missing = "C:\\NO_SUCH_RYX_DIR";
    // In each row only one field is wrong, so the message expected is the one for that field. The
    // last row has a directory mask that is present but has no wildcard.
    const Case cases[] = {
        {"", "*.*", "*.*", "PATH field must be specified."},
        {missing, "*.*", "*.*", "'C:\\NO_SUCH_RYX_DIR' is not a valid path or does not exist."},
        {dir.path(), "", "*.*", "FILEMASK field must be specified."},
        {dir.path(), "*.*", "", "DIRMASK field must be specified."},
        {dir.path(), "*.*", "src", "Field 'DirMask' must have wildcard."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Show("FLSTOPEN");
        ASSERT_EQ(TopName(), "FLSTOPEN");
        Type("FLSTOPEN.PATH", c.path.c_str());
        Type("FLSTOPEN.TYPE", c.mask);
        Type("FLSTOPEN.DIRMASK", c.dirMask);
        Commit();
        EXPECT_NE(StatusText().find(c.message), std::string::npos) << StatusText();
        EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG FLSTOPEN"}));
        EXPECT_EQ(Get("ZPOPUP.PATH.1"), "") << "a refused path is no history";
        // Removes the panel's frame, so that each round starts the panel anew.
        DlgStkPopAll(session);
    }
}

TEST_F(SettingsPanelsTest, FileListOpenPostsTheListAndKeepsPathAndMaskFirstInTheHistory)
{
    Set("ZPOPUP.PATH.1", "C:\\A");
    Set("ZPOPUP.PATH.2", "C:\\B");
    // The folder to be typed already stands third: it must move to the front and not be entered a
    // second time.
    Set("ZPOPUP.PATH.3", dir.path());
    Show("FLSTOPEN");
    Type("FLSTOPEN.PATH", ("  " + dir.path() + " ").c_str());
    Type("FLSTOPEN.TYPE", "*.txt");
    Commit();
    EXPECT_EQ(posted, (std::vector<std::string>{"FILELIST NEW"})) << StatusText();
    EXPECT_EQ(Get("ZFLIST.PATH"), dir.path());
    EXPECT_EQ(Get("ZFLIST.TYPE"), "*.txt");
    // The folder moves from place 3 to 1, and C:\\A and C:\\B each move down by one. Place 4 stays
    // empty, which shows that no duplicate was added. The blanks typed around the path are removed
    // before the comparison, or it would count as a new entry.
    EXPECT_EQ(Get("ZPOPUP.PATH.1"), dir.path());
    EXPECT_EQ(Get("ZPOPUP.PATH.2"), "C:\\A");
    EXPECT_EQ(Get("ZPOPUP.PATH.3"), "C:\\B");
    EXPECT_EQ(Get("ZPOPUP.PATH.4"), "");
    EXPECT_EQ(Get("ZPOPUP.MASK.1"), "*.txt");
}

TEST_F(SettingsPanelsTest, FileListOpenWithAPlainNameOpensThatFile)
{
    dir.Write("PLAIN.TXT", "first\r\nsecond\r\n");
    Show("FLSTOPEN");
    Type("FLSTOPEN.PATH", dir.path().c_str());
    Type("FLSTOPEN.TYPE", "PLAIN.TXT");
    Commit();
    // A file mask without a wildcard that names an existing file opens it during the commit
    // itself, so no file list is posted.
    EXPECT_TRUE(posted.empty());
    ASSERT_NE(SessCurrentTask(session), nullptr) << StatusText();
    EXPECT_EQ(TopKind(), "task");
}

// --- Fonts ---

TEST_F(SettingsPanelsTest, FontOffersFollowTheFaceAndTheContext)
{
    struct Case {
        const char* face;
        bool display;
        int minSize, maxSize, size;
        const char* weights;
        const char* slants;
    };
    // The face decides sizes, weights and slants; the empty name gives the defaults. Courier
    // stands in the table twice because the context matters too: Italic is offered for print but
    // not for display. Fixedsys has a single size, so its smallest, largest and starting size are
    // all 11.
    const Case cases[] = {
        {"", true, 6, 14, 10, "Normal", "Normal"},
        {"Courier New", true, 8, 14, 11, "Normal,Bold", "Normal,Italic"},
        {"Courier", true, 10, 15, 10, "Normal,Bold", "Normal"},
        {"Courier", false, 10, 15, 10, "Normal,Bold", "Normal,Italic"},
        {"Fixedsys", true, 11, 11, 11, "Normal", "Normal"},
        {"Terminal", true, 6, 14, 9, "Normal,Bold", "Normal"},
        {"Lucida Console", true, 8, 14, 10, "Normal,Bold", "Normal,Italic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.display ? " display" : " print"));
        const FontOffer offer = FontOfferFor(session, c.face, c.display);
        EXPECT_EQ(offer.minSize, c.minSize);
        EXPECT_EQ(offer.maxSize, c.maxSize);
        EXPECT_EQ(offer.size, c.size);
        // Weights and slants are plain C strings, so their contents are compared and not their
        // addresses.
        EXPECT_STREQ(offer.weights, c.weights);
        EXPECT_STREQ(offer.slants, c.slants);
    }
}

TEST_F(SettingsPanelsTest, FontWithoutAPickedFaceOffersTheDefaultSizes)
{
    Set("ZFONT.DISPLAY", "Courier,12,Bold,Normal");
    // With no face picked, the 12 and the Bold of the stored font are not taken over: the panel
    // starts from size 10 and Normal.
    Set("ZFONTFACE", "");
    // Sets the context the font panel works for, which shows below in its title, and opens the
    // list of faces.
    GlobalCmdExecute(session, "FONTSET DISPLAY");
    ASSERT_EQ(TopName(), "FONTLIST") << StatusText();
    GlobalCmdExecute(session, "DIALOG FONT");
    ASSERT_EQ(TopName(), "FONT") << StatusText();
    EXPECT_EQ(Get("ZFONTTITLE"), "Font for DISPLAY");
    EXPECT_EQ(Get("ZFONTSIZERANGE"), "6,14");
    EXPECT_EQ(Get("Font.Face"), "");
    EXPECT_EQ(Shown("FONT.SIZE"), "10");
    EXPECT_EQ(Get("Font.Weight"), "Normal");
}

TEST_F(SettingsPanelsTest, FontKeepsTheSizeOfTheSameFace)
{
    // The setting is one string of face, size, weight and slant. The face picked below is the
    // same, so all its parts are shown as they are and not replaced by the defaults, whose size
    // would be 11.
    Set("ZFONT.PRINT", "Courier New,9,Bold,Italic");
    Set("ZFONTCONTEXT", "PRINT");
    Set("ZFONTFACE", "Courier New");
    Show("FONT");
    ASSERT_EQ(TopName(), "FONT") << StatusText();
    EXPECT_EQ(Shown("FONT.SIZE"), "9");
    EXPECT_EQ(Get("Font.Weight"), "Bold");
    EXPECT_EQ(Get("Font.Slant"), "Italic");
    EXPECT_EQ(Get("ZFONTSLANTS"), "Normal,Italic");
    Type("FONT.SIZE", "12");
    Commit();
    // Only the size was typed; the other three parts must come back unchanged.
    EXPECT_EQ(Get("ZFONT.PRINT"), "Courier New,12,Bold,Italic");
    EXPECT_NE(TopName(), "FONT");
}

TEST_F(SettingsPanelsTest, ADisplayFontCommitMakesTheScreenAgainAndShowsThePanelInIt)
{
    Set("ZFONT.DISPLAY", "Courier,10,Normal,Normal");
    Set("ZFONT.DISPLAY.ORIGINAL", "Courier,10,Normal,Normal");
    Set("ZFONTCONTEXT", "DISPLAY");
    Set("ZFONTFACE", "Courier New");
    OpenTask({"one", "two"});
    Show("FONT");
    ASSERT_EQ(TopName(), "FONT") << StatusText();
    EXPECT_EQ(Shown("FONT.SIZE"), "11") << "a new face starts from its defaults";
    // The weight is typed as its number in the list Normal,Bold, so 2 stands for Bold.
    Type("FONT.WEIGHT", "2");
    Commit();
    EXPECT_EQ(Get("ZFONT.DISPLAY"), "Courier New,11,Bold,Normal");
    // The commit also empties this variable, which held the earlier font.
    EXPECT_EQ(Get("ZFONT.DISPLAY.ORIGINAL"), "");
    EXPECT_EQ(TextDlgCacheFind(session, "FONT"), nullptr) << "the panels read so far are laid out anew";
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG FONT"}));
    // Without a window the screen cannot be made for the new font: the test
    // builds it as the window would have.
    if (screen == nullptr)
        screen = DlmScreenBuild(session, kCols * kCellWidth, kRows * kCellHeight, kCellWidth, kCellHeight, nullptr);
    // Runs the posted DIALOG FONT, which needs a screen to draw on and therefore comes after the
    // build above.
    PostedCmds().RunNext(session);
    screen = SessGetScreen(session);
    EXPECT_EQ(TopName(), "FONT");
    EXPECT_EQ(Get("Font.Weight"), "Bold");
}

TEST_F(SettingsPanelsTest, FontListLeavesOcrbOutOfTheDisplayOnlyAndSPicksAFace)
{
    // Inserted out of order on purpose: the list shows them as Courier, Lucida Console, OCRB,
    // which is why OCRB is expected in row 3 below.
    for (const char* face : {"Courier", "OCRB", "Lucida Console"})
        FontFaceListInsert(session, face);
    Set("ZFONT.DISPLAY", "Courier,10");
    Set("ZFONT.PRINT", "OCRB,10");
    GlobalCmdExecute(session, "FONTSET DISPLAY");
    ASSERT_EQ(TopName(), "FONTLIST");
    EXPECT_EQ(Get("ZFONTLISTTITLE"), "Font Faces for DISPLAY");
    // Three faces are known but the display is offered two; the same list for print has all three.
    EXPECT_EQ(Get("FontList.List.0"), "2");
    EXPECT_EQ(Get("FontList.Face"), "Courier");
    DlgStkPopAll(session);
    GlobalCmdExecute(session, "FONTSET PRINT");
    EXPECT_EQ(Get("FontList.List.0"), "3");
    EXPECT_EQ(Get("FontList.List.3"), "OCRB");
    // S stores the picked face and goes straight on to the font panel, without a post to run.
    LineCmd(3, "S");
    Commit();
    EXPECT_EQ(Get("ZFONTFACE"), "OCRB");
    EXPECT_EQ(TopName(), "FONT");
    EXPECT_EQ(Get("Font.Face"), "OCRB");
    EXPECT_EQ(Shown("FONT.SIZE"), "10") << "the kept size of the same face";
}

// --- Copy and rename ---

TEST_F(SettingsPanelsTest, CopyAndRenameRefuseAnEmptyNameAndComeAgain)
{
    for (const char* panel : {"COPYOBJ", "RENAMEOBJ"}) {
        SCOPED_TRACE(panel);
        boxes.clear();
        // The same two panels serve several kinds of object, so the title is supplied through a
        // variable before the panel is shown.
        Set("ZCOPYOBJ.TITLE", "Copy File Profile");
        Set("ZRENAMEOBJ.TITLE", "Rename File Profile");
        Show(panel);
        ASSERT_EQ(TopName(), panel) << StatusText();
        Type(std::string(panel) + ".TO", "");
        Commit();
        EXPECT_EQ(posted, (std::vector<std::string>{std::string("DIALOG ") + panel}));
        EXPECT_TRUE(boxes.empty());
        // The one-line refusal goes to the status row, and the box list above must stay empty.
        EXPECT_NE(StatusText().find("must be specified."), std::string::npos) << StatusText();
        DlgStkPopAll(session);
    }
}

// --- Display options ---

TEST_F(SettingsPanelsTest, DisplayOptionSwitchesReadBackAsTheyWereSaved)
{
    const char* settings[] = {"ZPFSHOW", "ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"};
    // The second mix is the opposite of the first, so two bindings that had been exchanged or a
    // switch stuck at one value would show in one of the rounds.
    const std::vector<std::vector<const char*>> mixes = {
        {"TRUE", "TRUE", "FALSE", "TRUE", "FALSE"},
        {"FALSE", "FALSE", "TRUE", "FALSE", "TRUE"},
    };
    for (const auto& mix : mixes) {
        for (size_t i = 0; i < mix.size(); i++)
            Set(settings[i], mix[i]);
        Set("ZPFSHOW.STYLE", "Labels");
        Show("DISPLAYOPT");
        ASSERT_EQ(TopName(), "DISPLAYOPT");
        Commit();
        for (size_t i = 0; i < mix.size(); i++)
            EXPECT_EQ(Get(settings[i]), mix[i]) << settings[i];
        EXPECT_EQ(Get("ZPFSHOW.STYLE"), "Labels");
        DlgStkPopAll(session);
    }
}

TEST_F(SettingsPanelsTest, TurningTheLegendRowsOffGivesTheBodyTheirRowsAtOnce)
{
    Set("ZPFSHOW", "TRUE");
    Set("ZPFSHOW.BASE", "TRUE");
    Set("ZPFSHOW.SHIFT", "TRUE");
    // The settings alone do not change the layout: the screen is rebuilt so that the body starts
    // out smaller by the two legend rows, base and shift.
    ScreenRebuildForLegend(session);
    screen = SessGetScreen(session);
    // Taken from the rebuilt screen; the commit builds another one, so only the number is kept and
    // not the pointer.
    const int before = DlmGetBodyRows(screen);
    OpenTask({"one"});
    Show("DISPLAYOPT");
    ASSERT_EQ(TopName(), "DISPLAYOPT");
    Type("DISPLAYOPT.PFSHOW", " ");
    // The style is typed by its number in the list: the third is MapVal.
    Type("DISPLAYOPT.STYLE", "3");
    Commit();
    screen = SessGetScreen(session);
    EXPECT_EQ(Get("ZPFSHOW"), "FALSE");
    EXPECT_EQ(Get("ZPFSHOW.STYLE"), "MapVal");
    // Two legend rows were shown, one for the base keys and one for shift, and both go to the
    // body.
    EXPECT_EQ(DlmGetBodyRows(screen), before + 2);
    EXPECT_EQ(TopKind(), "task");
}

// --- Enter keys ---

TEST_F(SettingsPanelsTest, TheSameKeyForBothIsRefusedAndBothOldSettingsStay)
{
    Set("ZKEY3270ENTER", "Right-CTRL");
    Set("ZKEYCARRIAGERETURN", "Enter");
    // The session keeps its own decoded copy of each key beside the variable, so both are set to
    // the same start and both are checked later.
    SessSetKey3270Enter(session, "Right-CTRL");
    SessSetKeyCarriageReturn(session, "Enter");
    Show("ENTERKEY");
    ASSERT_EQ(TopName(), "ENTERKEY");
    EXPECT_EQ(Shown("ENTERKEY.KEY3270ENTER"), "2");
    // Choice 1 is Enter, which the carriage return already has, so the two would be the same.
    Type("ENTERKEY.KEY3270ENTER", "1");
    Commit();
    EXPECT_EQ(StatusText(), "Key for 3270ENTER must be different than key for CARRIAGE-RETURN");
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG ENTERKEY"}));
    // The comparison comes before anything is stored: neither the variable nor the session's copy
    // may have changed.
    EXPECT_EQ(SessKey3270Enter(session), KEY_SETTING_RIGHT_CTRL);
    EXPECT_EQ(Get("ZKEY3270ENTER"), "Right-CTRL");

    PostedCmds().RunNext(session);
    // The two keys are exchanged in one commit. This works only because the typed values are
    // compared with each other and not with the old settings, where each is still taken by the
    // other key.
    Type("ENTERKEY.KEY3270ENTER", "1");
    Type("ENTERKEY.KEYCARRIAGERETURN", "2");
    Set("ZMENUSTYLE", "Legacy");
    Commit();
    EXPECT_EQ(Get("ZKEY3270ENTER"), "Enter");
    EXPECT_EQ(Get("ZKEYCARRIAGERETURN"), "Right-CTRL");
    EXPECT_EQ(SessKey3270Enter(session), KEY_SETTING_ENTER);
    EXPECT_EQ(SessGetKeyCarriageReturn(session), KEY_SETTING_RIGHT_CTRL);
    // The title names the key for 3270-ENTER, so it must be made again when the keys change. The
    // Legacy style set above chooses this wording.
    EXPECT_EQ(Get("ZPRIMETITLE"), "Primary Option Panel (F1=HELP, F3=CANCEL, Enter=3270-ENTER)");
}

// --- Menu style ---

TEST_F(SettingsPanelsTest, MenuStyleIsRefusedWhileATaskOrAFileListIsOpen)
{
    // The refusal happens when the panel is asked for, not on its commit, so the task must still
    // be the top frame.
    OpenTask({"one"});
    Show("MENUSTYLE");
    EXPECT_EQ(StatusText(), "Not allowed to change menu style when edit is active.");
    EXPECT_EQ(TopKind(), "task");
    // Task and frames both go, so that the second refusal can come only from the file list pushed
    // below.
    CloseAll();
    DlgStkPopAll(session);
    ::DlgStkPush(session, FRAME_FILELIST, "C:\\");
    Show("MENUSTYLE");
    EXPECT_EQ(StatusText(), "Not allowed to change menu when File List is active.");
    EXPECT_EQ(TopKind(), "filelist");
    DlgStkPopAll(session);
}

TEST_F(SettingsPanelsTest, MenuStyleStoresTheStyleAndGoesBackToThePrimaryMenu)
{
    Set("ZMENUSTYLE", "Legacy");
    Show("MENUSTYLE");
    ASSERT_EQ(TopName(), "MENUSTYLE");
    EXPECT_EQ(Shown("MENUSTYLE.STYLE"), "1");
    // The commit shows the primary menu of the new style at once, so the folder of menu
    // definitions must be known before it.
    Set("ZPATH.MENUS", ShippedDistFolder("menus"));
    Type("MENUSTYLE.STYLE", "2");
    Commit();
    EXPECT_EQ(Get("ZMENUSTYLE"), "Modern");
    EXPECT_EQ(MenuStyleOf(session), MENU_STYLE_MODERN);
    EXPECT_EQ(TopKind(), "menu");
    EXPECT_EQ(TopName(), "modern");
    // The menu replaces the panel's frame instead of lying above it, so one frame is left.
    EXPECT_EQ(DlgStkDepth(session), 1);
    EXPECT_EQ(Get("ZPRIMETITLE").rfind("Primary Menu (", 0), 0u) << Get("ZPRIMETITLE");
}

TEST_F(SettingsPanelsTest, EveryReaderOfTheMenuStyleComparesItTheSameWay)
{
    struct Case {
        const char* value;
        MenuStyle3270 style;
    };
    // Case and blanks around the word do not count; an unknown or empty value gives the third
    // style, which has no menu of its own.
    const Case cases[] = {
        {"Legacy", MENU_STYLE_LEGACY}, {"LEGACY", MENU_STYLE_LEGACY}, {" legacy ", MENU_STYLE_LEGACY},
        {"Modern", MENU_STYLE_MODERN}, {"modern", MENU_STYLE_MODERN}, {"Other", MENU_STYLE_OTHER},
        {"", MENU_STYLE_OTHER},
    };
    Set("ZPATH.MENUS", ShippedDistFolder("menus"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Set("ZMENUSTYLE", c.value);
        EXPECT_EQ(MenuStyleOf(session), c.style);
        // The title and the menu below are made by other functions than MenuStyleOf; each must
        // come to the same answer for the same spelling.
        MenuPrimeTitleSet(session);
        const bool legacyTitle = Get("ZPRIMETITLE").rfind("Primary Option Panel", 0) == 0;
        EXPECT_EQ(legacyTitle, c.style == MENU_STYLE_LEGACY);
        DlgStkPopAll(session);
        MenuShowPrimary(session);
        // Indexed by the enum value, so the order must follow the enum: no menu for the other
        // style, then legacy, then modern. A new style needs an entry here.
        const char* menus[] = {"", "legacy", "modern"};
        EXPECT_EQ(TopName(), menus[c.style]) << StatusText();
        // Whatever showing the menu has queued must not run in the next round.
        PostedCmds().Clear(session);
        DlgStkPopAll(session);
    }
}

// --- No-record list ---

TEST_F(SettingsPanelsTest, NewCommandNamesAreStoredUpperCasedInOrderOnce)
{
    NoRecordAdd(session, "DOWN");
    NoRecordAdd(session, "UP");
    struct Case {
        const char* typed;
        const char* message; // "" when added
    };
    // The rounds share one list: the second is refused because the first has stored find as FIND.
    // A digit or a blank inside the name breaks the rule of letters only.
    const Case cases[] = {
        {"find", ""},
        {"FIND", "'FIND' is already in command name list"},
        {"", "Command name must be specified"},
        {"find2", "Command name must be all alpha"},
        {"rfind x", "Command name must be all alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Show("NORECORD");
        GlobalCmdExecute(session, "NEW");
        ASSERT_EQ(TopName(), "NEWCMDNAME");
        Type("NEWCMDNAME.NAME", c.typed);
        Commit();
        EXPECT_EQ(StatusText(), c.message);
        // An accepted name leads back to the list, a refused one to the panel where it was typed.
        EXPECT_EQ(posted, (std::vector<std::string>{c.message[0] == '\0' ? "DIALOG NORECORD" : "DIALOG NEWCMDNAME"}));
        DlgStkPopAll(session);
    }
    // FIND stands between the two names added first, so the list is kept in alphabetical order and
    // the new name is not put at the end.
    EXPECT_EQ(NoRecordNames(), (std::vector<std::string>{"DOWN", "FIND", "UP"}));
}

TEST_F(SettingsPanelsTest, ALongNameIsCutToFifteenLetters)
{
    Show("NEWCMDNAME");
    // Seventeen letters are typed; the name is cut after the fifteenth, o, without being refused.
    Type("NEWCMDNAME.NAME", "abcdefghijklmnopq");
    Commit();
    EXPECT_EQ(NoRecordNames(), (std::vector<std::string>{"ABCDEFGHIJKLMNO"}));
}

TEST_F(SettingsPanelsTest, NoRecordDeletesEveryDRowInOneEnterAndComesBack)
{
    for (const char* name : {"BOTTOM", "DOWN", "FIND", "TOP"})
        NoRecordAdd(session, name);
    Show("NORECORD");
    ASSERT_EQ(TopName(), "NORECORD");
    EXPECT_EQ(Get("NoRecord.List.0"), "4");
    // Two rows with one kept between them: after DOWN is deleted, row 4 must still mean TOP,
    // although the list itself has become shorter.
    LineCmd(2, "d");
    LineCmd(4, "D");
    Commit();
    EXPECT_EQ(NoRecordNames(), (std::vector<std::string>{"BOTTOM", "FIND"}));
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG NORECORD"}));
    PostedCmds().RunNext(session);
    // Counts the rows of the panel shown again, which must be filled anew from the shortened list.
    EXPECT_EQ(Get("NoRecord.List.0"), "2");

    Commit();
    EXPECT_EQ(posted, (std::vector<std::string>{"DIALOG NORECORD"})) << "no line command: the list again";
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(NoRecordNames(), (std::vector<std::string>{"BOTTOM", "FIND"}));
}

} // namespace
