// The list panels of ryx3270 for print styles, user commands, keys,
// multi-path open, projects, recent files and variables: each commit over
// the shipped definitions on a headless screen, with recording posts, the
// files they write and the walks that must stop or show their panel once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/variables.h"
#include "filelist/projects.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/panels/list_panels_3270.h"
#include "panel3270/panels/project_panels_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/recent_vars_panels_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/user_commands.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// What the external-program runner was asked to run.
std::vector<std::string> g_ran;

// Stands in for the real runner, so nothing external is started: it notes the command text and one
// letter for each switch that is on, in the fixed order I, S, B, W (W is suspend). A command
// "one.exe" with interpret and suspend on is noted as "one.exe I W". It returns 0 and ignores the
// session.
int RecordRun(Session*, const char* command, bool interpret, bool stop, bool batch, bool suspend)
{
    g_ran.push_back(std::string(command) + (interpret ? " I" : "") + (stop ? " S" : "") + (batch ? " B" : "") +
                    (suspend ? " W" : ""));
    return 0;
}

// Gives each test its own scratch folders and points the session's path variables at them, so the
// panels list and write files there and not in a user's folders. The file profiles are the
// exception: they come from the shipped folder, which the project and multi-path tests check names
// against.
class ListPanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;
    std::string styles, commands, projects, files;

    void SetUp() override
    {
        // The base set-up has to come first, because the lines below work on its session.
        Panel3270Scenario::SetUp();
        ListPanels3270Install();
        VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
        styles = dir.MakeDir("styles");
        commands = dir.MakeDir("commands");
        projects = dir.MakeDir("projects");
        files = dir.MakeDir("files");
        VarSetValue(session, "ZPATH.PRINTSTYLES", styles.c_str());
        VarSetValue(session, "ZPATH.USERCOMMANDS", commands.c_str());
        VarSetValue(session, "ZPATH.PROJECTS", projects.c_str());
        // The record is a global that outlives a test, so it is emptied before the recorder goes
        // in. Otherwise a test could see the runs of the one before it.
        g_ran.clear();
        ExternalCommandRunnerSet(RecordRun);
    }
    void TearDown() override
    {
        // The runner is set without a session, so it would stay in force for later tests if it
        // were not taken out here. The project and the property sheet are released while their
        // session still exists, which is why the base tear-down comes last.
        ExternalCommandRunnerSet(nullptr);
        ProjClose(session);
        PropSheetRelease(session);
        Panel3270Scenario::TearDown();
    }
    // Opens a panel through the command "DIALOG name" and checks that a frame of that same name is
    // on top. Earlier posts are dropped first, so a later comparison sees just what follows. A
    // failed ASSERT in here leaves this helper but not the test that called it.
    void Show(const char* panel)
    {
        posted.clear();
        PostedCmds().Clear(session);
        GlobalCmdExecute(session, (std::string("DIALOG ") + panel).c_str());
        ASSERT_EQ(TopName(), panel) << StatusText();
    }
    // The commit as the 3270 ENTER gives it, without its posts run.
    void Enter()
    {
        // Old posts and the old status text go first, so what a test finds afterwards comes from
        // this commit. What the commit posts stays queued: a test that wants it carried out calls
        // RunPosts, and one that doesn't sees the stack as the commit left it.
        posted.clear();
        PostedCmds().Clear(session);
        DlmSetStatusText(screen, "");
        DialogCommit(session);
    }
    std::string BelowName() const
    {
        const DlgStkFrame* below = DlgStkBelowTop(session);
        return below != nullptr ? below->name.c_str() : "";
    }
    int Depth() const { return DlgStkDepth(session); }
    // Entries count from 1, as the list variables do: entry 1 is the row held in List.1.
    void LineCmd(int entry, const char* letter) { ListLineCmd(entry, letter); }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // A message on the status row, or in a box when it is too long for it.
    bool Said(const std::string& text) const
    {
        if (StatusText().find(text) != std::string::npos)
            return true;
        for (const std::string& box : boxes)
            if (box.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The name goes both into the file name and into the Name= line, so the two agree, as in
    // ALPHA.pstl with "Name=ALPHA".
    void Style(const char* folder, const char* name, const char* describe)
    {
        ScratchDirWrite(folder, std::string(name) + ".pstl", std::string("Name=") + name + "\r\nDescribe=" +
                                                                   describe + "\r\n");
    }
    // Interpret and Suspend are on, Stop and Batch are off. The tests build on this mix: a run is
    // recorded as "one.exe I W", and the editor shows marks for Interpret and Suspend but a blank
    // for Stop.
    void Command(const char* name, const char* command, const char* mode = "External")
    {
        ScratchDirWrite(commands.c_str(), std::string(name) + ".ucmd",
                        std::string("Name=") + name + "\r\nDescription=d " + name + "\r\nCommand=" + command +
                            "\r\nMode=" + mode + "\r\nInterpret=TRUE\r\nStop=FALSE\r\nBatch=FALSE\r\nSuspend=TRUE\r\n");
    }
    static void ScratchDirWrite(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        // Binary mode writes the "\r\n" of the callers as it stands; text mode on Windows would
        // turn it into "\r\r\n". The check on the next line returns before a null file could reach
        // fwrite.
        FILE* f = fopen((folder + "\\" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << folder << name;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    bool Exists(const std::string& path) { return PlatFileExists(path.c_str()); }
};

// --- Print styles ---

TEST_F(ListPanelsTest, TheStyleListShowsEveryStyleAndEachLetterActsInOneEnter)
{
    // The styles are written out of name order on purpose. The list sorts them, so DELTA, written
    // last, is row 3 and GAMMA is row 4.
    Style(styles.c_str(), "ALPHA", "first");
    Style(styles.c_str(), "BETA", "second");
    Style(styles.c_str(), "GAMMA", "third");
    Style(styles.c_str(), "DELTA", "fourth");
    Show("PSTLLIST");
    ASSERT_EQ(Var("PstlList.List.0"), "4");
    // The name is padded with blanks, here ALPHA to 17 characters, and the description comes after
    // it.
    EXPECT_EQ(Var("PstlList.List.1").substr(0, 17), "ALPHA            ");
    EXPECT_NE(Var("PstlList.List.1").find("first"), std::string::npos);
    // The four letters differ in when they act. Copy and rename need more input, so they fill
    // their panel's variables and post it; delete and select are finished within the commit, so
    // their results can be checked without RunPosts. Lower case works as upper case does.
    LineCmd(1, "c"); // ALPHA
    LineCmd(2, "r"); // BETA
    LineCmd(3, "d"); // DELTA
    LineCmd(4, "s"); // GAMMA
    Enter();
    // The two dialogs are posted in row order and the list after them. Four rows were acted on,
    // yet the list is posted once, not once per row.
    const std::vector<std::string> want = {"DIALOG COPYOBJ", "DIALOG RENAMEOBJ", "DIALOG PSTLLIST"};
    EXPECT_EQ(posted, want) << "the list comes back once";
    EXPECT_EQ(Var("COPYOBJ.FROM"), "ALPHA");
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy Print Style");
    EXPECT_EQ(Var("RENAMEOBJ.FROM"), "BETA");
    EXPECT_FALSE(Exists(styles + "\\DELTA.pstl"));
    EXPECT_EQ(Var("ZPRNSTYLE"), "GAMMA");
    EXPECT_EQ(Depth(), 0) << "the list's own frame went, nothing below it";
}

TEST_F(ListPanelsTest, TheStyleListRefusesWithItsMessagesAndComesBack)
{
    struct Case {
        const char* letter;
        int row;
        const char* message;
    };
    // With two folders the list is: row 1 the heading of the first folder, row 2 DEFAULT, row 3
    // the second heading, row 4 OTHER. So D on row 2 meets the protected style and E on row 1
    // meets a heading. Row 0 means that no letter is typed.
    const Case cases[] = {
        {"", 0, "Specify line command before commiting dialog."},
        {"Q", 2, "'Q' line command not supported in this list"},
        {"D", 2, "Not allowed to delete print style DEFAULT"},
        {"E", 1, "Not allowed to select path entry."},
    };
    // Two folders joined by ';' make the list put a heading above each folder's styles; with a
    // single folder, as in the test above, there are none.
    const std::string second = dir.MakeDir("styles2");
    VarSetValue(session, "ZPATH.PRINTSTYLES", (styles + ";" + second).c_str());
    Style(styles.c_str(), "DEFAULT", "the default");
    Style(second.c_str(), "OTHER", "other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Show("PSTLLIST");
        ASSERT_EQ(Var("PstlList.List.0"), "4") << "two headings and two styles";
        if (c.row > 0)
            LineCmd(c.row, c.letter);
        if (std::string(c.letter) == "E")
            LineCmd(2, "D"); // after the refused heading: not done
        Enter();
        // On the status row the message may be part of a longer text, but a box has to hold
        // exactly this message.
        const bool said = StatusText().find(c.message) != std::string::npos ||
                          std::find(boxes.begin(), boxes.end(), c.message) != boxes.end();
        EXPECT_TRUE(said) << StatusText();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), "DIALOG PSTLLIST");
        EXPECT_TRUE(Exists(styles + "\\DEFAULT.pstl"));
        boxes.clear();
    }
}

TEST_F(ListPanelsTest, EditingAStyleStopsTheWalkAndLeavesTheSheetOnTop)
{
    Style(styles.c_str(), "ALPHA", "first");
    Style(styles.c_str(), "BETA", "second");
    Show("PSTLLIST");
    // E opens the sheet within the commit, on top of the list, so the walk has to end there. S on
    // row 2 is then left undone, and the status row says so. A posted DIALOG PSTLLIST would lay
    // the list over the sheet just opened, so nothing may be posted.
    LineCmd(1, "E");
    LineCmd(2, "S");
    Enter();
    EXPECT_EQ(TopName(), "PSLIST") << StatusText();
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(BelowName(), "PSTLLIST");
    EXPECT_TRUE(posted.empty()) << "nothing pops the sheet or shows the list over it";
    EXPECT_NE(StatusText().find("were not done"), std::string::npos) << StatusText() << "|" << boxes.size();
    EXPECT_NE(Var("ZPRNSTYLE"), "BETA");
    EXPECT_EQ(Var("ZPROPSHEETTITLE"), "Print Style Options");
}

TEST_F(ListPanelsTest, ANewStyleIsWrittenOnceItHasANameAndNotBefore)
{
    // Show can't be used here: it expects the frame to bear the name that was asked for, but
    // PSTLNEW opens the sheet named PSLIST.
    GlobalCmdExecute(session, "DIALOG PSTLNEW");
    ASSERT_EQ(TopName(), "PSLIST");
    // The description first: the name is still "?", nothing is written.
    PrnStyleApply3270(session, "Description=my style");
    EXPECT_EQ(StatusText(), "Print style, name required.");
    // The name is what allows the first write. It is put in upper case, so "mine" gives MINE.pstl,
    // and the description applied before it must have been kept to appear in the same file. The
    // new style also becomes the current one in ZPRNSTYLE.
    PrnStyleApply3270(session, "Name=mine");
    const std::string written = ReadFileBytes(styles + "\\MINE.pstl");
    EXPECT_NE(written.find("Name=MINE"), std::string::npos) << written;
    EXPECT_NE(written.find("my style"), std::string::npos) << written;
    EXPECT_EQ(Var("ZPRNSTYLE"), "MINE");
    // A refused name writes nothing.
    PrnStyleApply3270(session, "Name=two words");
    EXPECT_FALSE(Exists(styles + "\\TWO WORDS.pstl"));
}

// --- User commands ---

TEST_F(ListPanelsTest, TwoSRowsBothRunAndTheListComesBackOnce)
{
    Command("ONE", "one.exe");
    Command("TWO", "two.exe");
    Show("USERCMD");
    ASSERT_EQ(Var("UserCmd.List.0"), "2");
    // Upper and lower case both count as select. The commit itself runs nothing: it posts "USERCMD
    // ONE" and "USERCMD TWO" ahead of the list, and the recorder sees the two commands when
    // RunPosts carries the posts out.
    LineCmd(1, "S");
    LineCmd(2, "s");
    Enter();
    const std::vector<std::string> want = {"USERCMD ONE", "USERCMD TWO", "DIALOG USERCMD"};
    EXPECT_EQ(posted, want);
    RunPosts();
    const std::vector<std::string> ran = {"one.exe I W", "two.exe I W"};
    EXPECT_EQ(g_ran, ran);
    EXPECT_EQ(TopName(), "USERCMD");
}

// Rows are worked from the top: C on AONE and R on BTWO have posted their dialogs by the time Z on
// CTHREE is refused. The list stays on top, so no post brings it back.
TEST_F(ListPanelsTest, AnUnknownLetterLeavesTheRowsAboveDoneAndTheListAtItsRow)
{
    Command("AONE", "a.exe");
    Command("BTWO", "b.exe");
    Command("CTHREE", "c.exe");
    Show("USERCMD");
    LineCmd(1, "C");
    LineCmd(2, "R");
    LineCmd(3, "Z");
    Enter();
    const std::vector<std::string> want = {"DIALOG COPYOBJ", "DIALOG RENAMEOBJ"};
    EXPECT_EQ(posted, want);
    EXPECT_NE(StatusText().find("'Z' line command not supported in this list"), std::string::npos);
    EXPECT_EQ(TopName(), "USERCMD");
    // Top is the number of entries scrolled past, so 2 makes entry 3, the refused row, the first
    // one shown. The cursor is therefore expected on the first screen row of the list.
    EXPECT_EQ(Var("UserCmd.List.Top"), "2");
    EXPECT_EQ(DlmGetCursorRow(screen), DialogListObject(session)->row);
}

TEST_F(ListPanelsTest, TheEditorShowsTheSwitchesAsMarksAndWritesThemBackAsWords)
{
    Command("EDITME", "old.exe");
    Show("USERCMD");
    LineCmd(1, "E");
    Enter();
    ASSERT_EQ(posted, std::vector<std::string>{"DIALOG USERCMD2"});
    // The fields are loaded while the list commits, before the posted editor is shown, so they can
    // be read ahead of RunPosts. TRUE in the file becomes "X" and FALSE becomes a blank.
    EXPECT_EQ(Var("UserCmd2.Interpret"), "X");
    EXPECT_EQ(Var("UserCmd2.Stop"), " ");
    EXPECT_EQ(Var("UserCmd2.Suspend"), "X");
    RunPosts();
    ASSERT_EQ(TopName(), "USERCMD2");
    // Each kind of change is tried once: a mark blanked (TRUE to FALSE), a mark set in lower case
    // (FALSE to TRUE), and a mode given by number, where 2 is written as Macro. Suspend isn't
    // touched and has to keep its TRUE.
    TypeVar("UserCmd2.Command", "new.exe");
    TypeVar("UserCmd2.Interpret", " ");
    TypeVar("UserCmd2.Batch", "x");
    TypeVar("UserCmd2.Mode", "2");
    Enter();
    const std::string written = ReadFileBytes(commands + "\\EDITME.ucmd");
    EXPECT_NE(written.find("Command=new.exe"), std::string::npos) << written;
    EXPECT_NE(written.find("Mode=Macro"), std::string::npos) << written;
    EXPECT_NE(written.find("Interpret=FALSE"), std::string::npos) << written;
    EXPECT_NE(written.find("Batch=TRUE"), std::string::npos) << written;
    EXPECT_NE(written.find("Suspend=TRUE"), std::string::npos) << written;
    // No posts were run, so the list seen here is the frame that lay below the editor all along.
    EXPECT_EQ(TopName(), "USERCMD");
}

// A new command starts with Stop and Interpret marked and Batch blank. The name has exactly 15
// letters, so a field or file name that held fewer would cut it, and the file looked for below
// would not be there.
TEST_F(ListPanelsTest, ANewCommandStartsWithStopSetAndAFifteenLetterName)
{
    Show("USERCMD");
    GlobalCmdExecute(session, "NEW");
    RunPosts();
    ASSERT_EQ(TopName(), "USERCMD2") << StatusText();
    EXPECT_EQ(Var("UserCmd2.Stop"), "X");
    EXPECT_EQ(Var("UserCmd2.Interpret"), "X");
    EXPECT_EQ(Var("UserCmd2.Batch"), " ");
    TypeVar("UserCmd2.Name", "FIFTEENLETTERSX");
    TypeVar("UserCmd2.Description", "long name");
    TypeVar("UserCmd2.Command", "x.exe");
    Enter();
    EXPECT_TRUE(Exists(commands + "\\FIFTEENLETTERSX.ucmd")) << StatusText();
    const std::string written = ReadFileBytes(commands + "\\FIFTEENLETTERSX.ucmd");
    EXPECT_NE(written.find("Stop=TRUE"), std::string::npos) << written;
}

// --- Keys ---

TEST_F(ListPanelsTest, TheAltKeysPanelCopiesEveryKeyInAndOut)
{
    // Opening the panel copies the ZALT settings into its fields, and ENTER copies the fields
    // back. An emptied field has to clear its mapping (A), a newly filled one has to set it (Z),
    // and one left alone has to keep it (9).
    VarSetValue(session, "ZALT.A", "SAVE");
    VarSetValue(session, "ZALT.9", "TOP");
    Show("KEYSALTATOZ");
    EXPECT_EQ(Var("KeysAltAtoZ.KeyA"), "SAVE");
    EXPECT_EQ(Var("KeysAltAtoZ.Key9"), "TOP");
    TypeVar("KeysAltAtoZ.KeyA", "");
    TypeVar("KeysAltAtoZ.KeyZ", "BOTTOM");
    Enter();
    EXPECT_EQ(Var("ZALT.A"), "");
    EXPECT_EQ(Var("ZALT.Z"), "BOTTOM");
    EXPECT_EQ(Var("ZALT.9"), "TOP");
    EXPECT_EQ(Depth(), 0);
    // The cleared key has no command any more, and says so.
    char command[64];
    // The key is passed as a lower-case 'a', yet it is the mapping of ZALT.A that is looked up and
    // ALT+A that the message names.
    EditAltKeyMapping(session, command, sizeof command, 'a');
    EXPECT_STREQ(command, "");
    EXPECT_EQ(StatusText(), "No mapping value for ALT+A");
}

// On a window of 16 rows the panel's lower rows (Alt+Z, the digits) are
// shown nowhere: ENTER keeps their mappings, and a key that is shown still
// takes what was typed.
TEST_F(ListPanelsTest, TheAltKeysPanelOnASmallWindowKeepsTheKeysItCannotShow)
{
    // The screen is rebuilt with 16 rows. The driver was made for the old screen, so it has to be
    // replaced as well before Show or TypeVar is used.
    DlmScreenDestroy(screen);
    screen = DlmScreenBuild(session, kCols * kCellWidth, 16 * kCellHeight, kCellWidth, kCellHeight, nullptr);
    ASSERT_NE(screen, nullptr);
    panel = std::make_unique<Panel3270Driver>(session, screen);
    VarSetValue(session, "ZALT.A", "SAVE");
    VarSetValue(session, "ZALT.Z", "BOTTOM");
    VarSetValue(session, "ZALT.9", "TOP");
    Show("KEYSALTATOZ");
    // There are 36 fields, 26 letters and 10 digits. That the last one has no screen object proves
    // the window is small enough for this test to mean anything.
    ASSERT_EQ(DlmObjectFind(screen, "DLG_INFIELD_36"), nullptr) << "the last key lies below the window";
    TypeVar("KeysAltAtoZ.KeyA", "FILE");
    Enter();
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(Var("ZALT.A"), "FILE");
    // If the commit took a field that isn't on the screen as blank, these two mappings would be
    // lost.
    EXPECT_EQ(Var("ZALT.Z"), "BOTTOM");
    EXPECT_EQ(Var("ZALT.9"), "TOP");
}

TEST_F(ListPanelsTest, EveryKeyPanelShowsItsSettingsAndLeavingItChangesNothing)
{
    struct Case {
        const char* panel;
        const char* setting;
        const char* field;
    };
    // One key stands for each panel. The picks include both ends of the function keys (F01 and
    // F12), a label instead of a command, and the two letter panels, whose fields are named
    // differently: CtrlQ in one, KeyM in the other.
    const Case cases[] = {
        {"KEYSBASE", "ZF01.BASE", "KeysBase.F01"},         {"KEYSSHFT", "ZF12.SHIFT", "KeysShft.F12"},
        {"KEYSCTRL", "ZF03.CTRL", "KeysCtrl.F03"},         {"KEYSALT", "ZF07.ALT.Label", "KeysAlt.F07.Label"},
        {"KEYSCTRLATOZ", "ZCTRL.Q", "KeysCtrlAtoZ.CtrlQ"}, {"KEYSALTATOZ", "ZALT.M", "KeysAltAtoZ.KeyM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        VarSetValue(session, c.setting, "KEPT");
        Show(c.panel);
        EXPECT_EQ(Var(c.field), "KEPT");
        TypeVar(c.field, "CHANGED");
        // The same change is typed twice. Left with END it must not reach the setting; after a
        // fresh Show, ENTER must store it.
        GlobalCmdExecute(session, "END");
        EXPECT_EQ(Var(c.setting), "KEPT");
        Show(c.panel);
        TypeVar(c.field, "CHANGED");
        Enter();
        EXPECT_EQ(Var(c.setting), "CHANGED");
    }
}

// --- Multi-path open ---

class MultOpenTest : public ListPanelsTest {
protected:
    std::string a, b;
    void SetUp() override
    {
        ListPanelsTest::SetUp();
        a = dir.MakeDir("a");
        b = dir.MakeDir("b");
        // Entry 0 holds the number of paths and the entries from 1 on hold the folders. The two
        // switches below get known values, so that a test can tell when the commit has changed
        // them.
        VarSetValue(session, "ZMULT.PATH.0", "2");
        VarSetValue(session, "ZMULT.PATH.1", a.c_str());
        VarSetValue(session, "ZMULT.PATH.2", b.c_str());
        VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
        VarSetValue(session, "ZBROWSE", "FALSE");
    }
};

TEST_F(MultOpenTest, DOnTwoRowsRemovesBothAndShowsThePanelAgain)
{
    VarSetValue(session, "ZMULT.PATH.0", "3");
    VarSetValue(session, "ZMULT.PATH.3", files.c_str());
    Show("MULTOPEN");
    ASSERT_EQ(Var("MULTOPEN.LIST.0"), "3");
    // Rows 1 and 3 of three paths are marked. Taking out the first moves the others up, but the
    // second letter must still hit what was shown as row 3. What remains is folder b, moved from
    // entry 2 to entry 1, with a count of 1.
    LineCmd(1, "D");
    LineCmd(3, "d");
    Enter();
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG MULTOPEN"});
    EXPECT_EQ(Var("ZMULT.PATH.0"), "1");
    EXPECT_EQ(Var("ZMULT.PATH.1"), b);
}

TEST_F(MultOpenTest, TheChecksRefuseWithTheirMessagesAndKeepThePanel)
{
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each case spoils one field of a freshly shown panel. The messages call the TYPE field
    // FILEMASK. "abc" is refused as a directory mask for want of a wildcard; in the TYPE field a
    // plain name is allowed and means a single file, as a later test shows.
    const Case cases[] = {
        {"MULTOPEN.DIRMASK", "abc", "Field 'DirMask' must have wildcard."},
        {"MULTOPEN.DIRMASK", "", "DIRMASK field must be specified."},
        {"MULTOPEN.TYPE", "", "FILEMASK field must be specified."},
        {"MULTOPEN.PROFILE", "NOSUCH", "File profile override 'NOSUCH' does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Show("MULTOPEN");
        TypeVar(c.field, c.value);
        Enter();
        EXPECT_NE(StatusText().find(c.message), std::string::npos) << StatusText();
        EXPECT_EQ(posted, std::vector<std::string>{"DIALOG MULTOPEN"});
    }
}

TEST_F(MultOpenTest, AMaskWithWildCardsOpensTheListOverTheFoldersAndSearches)
{
    // Both folders hold a file that fits the mask, but only the one in folder a contains the
    // search text.
    ScratchDirWrite(a, "one.cbl", "       PERFORM X.\r\n");
    ScratchDirWrite(b, "two.cbl", "       MOVE A TO B.\r\n");
    Show("MULTOPEN");
    TypeVar("MULTOPEN.TYPE", "*.cbl");
    TypeVar("MULTOPEN.BROWSE", "x");
    TypeVar("MULTOPEN.TEXT.1", "PERFORM");
    TypeVar("MultOpen.SearchMode", "2");
    Enter();
    // The file list is opened by the commit itself and not by a post, so it is on top at once,
    // with the panel still below it.
    EXPECT_EQ(TopKind(), "filelist") << StatusText();
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.cbl");
    EXPECT_EQ(Var("ZBROWSE"), "TRUE");
    EXPECT_EQ(Var("ZMULT.TEXT.1"), "PERFORM");
    EXPECT_EQ(StatusText().find("not available yet"), std::string::npos) << StatusText();
    const DlgStkFrame* below = DlgStkBelowTop(session);
    ASSERT_NE(below, nullptr);
    EXPECT_STREQ(below->name.c_str(), "MULTOPEN") << "ending the list returns to the panel";
}

TEST_F(MultOpenTest, AMaskNamingOneFileEditsItFromTheFirstFolderWithoutSearching)
{
    Show("MULTOPEN");
    // Without a wildcard the mask is taken as a file name and joined to the first path, giving
    // prog.cbl in folder a. The test never creates that file, so the name can't come from a search
    // of the folders.
    TypeVar("MULTOPEN.TYPE", "prog.cbl");
    TypeVar("MULTOPEN.SHOW.FILES", " ");
    Enter();
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_EQ(std::string(task->fileName), a + "\\prog.cbl");
    EXPECT_EQ(Var("ZFLIST.SHOW.FILES"), "TRUE") << "no show switch: files";
    EXPECT_NE(StatusText().find("Files=ON"), std::string::npos) << StatusText();
}

// --- Projects ---

class ProjectPanelsTest : public ListPanelsTest {
protected:
    std::string one, two;
    void SetUp() override
    {
        ListPanelsTest::SetUp();
        // These files go into the folder "files" that the base set-up makes, so that has to run
        // first. WORK lists three files, of which gone.txt is never written; OTHER is an empty
        // project.
        one = dir.Write("files\\one.txt", "1\r\n");
        two = dir.Write("files\\two.txt", "2\r\n");
        ScratchDirWrite(projects, "WORK.prj", one + "\r\n" + two + "\r\n" + files + "\\gone.txt\r\n");
        ScratchDirWrite(projects, "OTHER.prj", "");
    }
    void OpenWork()
    {
        // ProjOpen posts the panel and doesn't show it, so the posts must run before the panel can
        // be on top. The count of 3 includes gone.txt: a file missing from disk is still listed.
        ASSERT_EQ(ProjOpen(session, "WORK"), 0);
        RunPosts();
        ASSERT_EQ(TopName(), "PROJECT") << StatusText();
        ASSERT_EQ(Var("Project.List.0"), "3");
    }
};

TEST_F(ProjectPanelsTest, TheProjectListOpensCopiesAndDeletes)
{
    Show("PROJLIST");
    ASSERT_EQ(Var("ProjList.List.0"), "2");
    ASSERT_EQ(Var("ProjList.List.1"), "OTHER");
    // The list is sorted by name, so OTHER is row 1 although WORK was written first. The delete is
    // done within the commit. S makes WORK the current project at once but leaves its panel to a
    // post, ahead of the one for the list.
    LineCmd(1, "D");
    LineCmd(2, "S");
    Enter();
    EXPECT_FALSE(Exists(projects + "\\OTHER.prj"));
    const std::vector<std::string> want = {"DIALOG PROJECT", "DIALOG PROJLIST"};
    EXPECT_EQ(posted, want);
    ASSERT_NE(ProjCurrent(session), nullptr);
    EXPECT_STREQ(ProjCurrent(session)->name.c_str(), "WORK");
}

TEST_F(ProjectPanelsTest, DeletingTheOnlyProjectEndsTheList)
{
    // With OTHER gone, WORK is the single row, and deleting it leaves the list with nothing to
    // show.
    PlatFileDelete((projects + "\\OTHER.prj").c_str());
    Show("PROJLIST");
    ASSERT_EQ(Var("ProjList.List.0"), "1");
    LineCmd(1, "D");
    Enter();
    EXPECT_EQ(Depth(), 0);
    EXPECT_FALSE(Exists(projects + "\\WORK.prj"));
}

TEST_F(ProjectPanelsTest, EditingAFileStopsTheWalkWithThePanelBelowTheView)
{
    OpenWork();
    LineCmd(1, "E");
    LineCmd(2, "X");
    Enter();
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_EQ(std::string(task->fileName), one);
    const DlgStkFrame* below = DlgStkBelowTop(session);
    ASSERT_NE(below, nullptr);
    EXPECT_STREQ(below->name.c_str(), "PROJECT") << "the panel stays below the view";
    EXPECT_NE(StatusText().find("were not done"), std::string::npos) << StatusText();
    // The text of the row is the key that finds a file in the project. Finding row 2 by it proves
    // that the file was not taken off.
    EXPECT_NE(ProjFileById(session, Var("Project.List.2").c_str()), nullptr) << "X after the view was not done";
}

TEST_F(ProjectPanelsTest, ExcludeTakesTheFileOffTheProjectAndLeavesItOnDisk)
{
    OpenWork();
    LineCmd(2, "X");
    // The commit takes the file off the project, and the posted panel then builds its rows again,
    // so the count falls from 3 to 2 once RunPosts has run.
    Enter();
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG PROJECT"});
    RunPosts();
    EXPECT_EQ(Var("Project.List.0"), "2");
    EXPECT_TRUE(Exists(two));
}

TEST_F(ProjectPanelsTest, BrowseOrPrintOfAMissingFileSaysSoAndStops)
{
    for (const char* letter : {"P", "B"}) {
        SCOPED_TRACE(letter);
        OpenWork();
        // Row 3 is gone.txt, which the project lists but the disk doesn't have.
        LineCmd(3, letter);
        Enter();
        EXPECT_TRUE(Said("File " + files + "\\gone.txt does not currently exist")) << StatusText();
        EXPECT_EQ(posted, std::vector<std::string>{"DIALOG PROJECT"});
        // The project and the frames are cleared away so that the second letter starts from the
        // same state as the first.
        ProjClose(session);
        DlgStkPopAll(session);
    }
}

TEST_F(ProjectPanelsTest, AddingFilesByMaskJoinsThemAndAnEmptyMatchNamesFolderAndMask)
{
    OpenWork();
    Show("PROJADD");
    TypeVar("ProjAdd.Path", files.c_str());
    TypeVar("ProjAdd.FileMask", "*.none");
    Enter();
    EXPECT_TRUE(Said("No files available for '" + files + "\\*.none'")) << StatusText();
    // The add panel goes away even when nothing matched, which leaves the project panel below it
    // on top.
    EXPECT_EQ(TopName(), "PROJECT");
    Show("PROJADD");
    TypeVar("ProjAdd.Path", dir.MakeDir("more").c_str());
    // The files appear after the path was typed but before ENTER, so the mask has to be matched at
    // the commit. Two files join the three already in the project, which gives 5.
    dir.Write("more\\m1.cbl", "x");
    dir.Write("more\\m2.cbl", "y");
    TypeVar("ProjAdd.FileMask", "*.cbl");
    Enter();
    RunPosts();
    EXPECT_EQ(Var("Project.List.0"), "5");
}

TEST_F(ProjectPanelsTest, ANewProjectUpperCasesItsProfileAndChecksIt)
{
    Show("PROJNEW");
    TypeVar("ProjNew.Name", "fresh");
    TypeVar("ProjNew.FileProf", "cbl");
    Enter();
    const std::string written = ReadFileBytes(projects + "\\FRESH.prj");
    EXPECT_NE(written.find("FileProf=CBL"), std::string::npos) << written << StatusText();
    Show("PROJNEW");
    // Names are put in upper case, so "work" meets the existing WORK.prj. One question in total
    // also shows that creating FRESH, which overwrote nothing, asked none.
    TypeVar("ProjNew.Name", "work");
    Enter();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "RYX3270: OK for new project to overwrite existing project?");
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG PROJNEW"});
}

// --- Recent files ---

class RecentPanelTest : public ListPanelsTest {
protected:
    // Fills the recent list by hand and opens the panel on it. Vector index 0 goes to ZMRULIST.1,
    // because entry 0 holds the count, and TOP 0 starts the list at its first entry. A row is a
    // short name, an arrow and the full path, and the path is what gets opened.
    void ShowRows(const std::vector<std::string>& rows)
    {
        for (size_t i = 0; i < rows.size(); i++)
            VarSetValue(session, ("ZMRULIST." + std::to_string(i + 1)).c_str(), rows[i].c_str());
        VarSetValue(session, "ZMRULIST.0", std::to_string(rows.size()).c_str());
        VarSetValue(session, "ZMRULIST.TOP", "0");
        posted.clear();
        ASSERT_EQ(DialogRun(session, "recent"), 0);
    }
};

TEST_F(RecentPanelTest, EditAndBrowseOpenTheirFilesInRowOrder)
{
    // A path with a blank and a ';' opens as it stands: it never becomes command text.
    const std::string first = dir.Write("a.txt", "a\r\n");
    dir.MakeDir("y z;");
    const std::string second = dir.Write("y z;\\b.txt", "b\r\n");
    ShowRows({"a.txt  --> " + first, "b.txt  --> " + second});
    // Unlike the project panel, this walk goes on after a view has opened. The browse of row 1
    // comes first and the edit of row 2 lands on top of it.
    LineCmd(1, "b");
    LineCmd(2, "E");
    Enter();
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_EQ(std::string(task->fileName), second) << StatusText() << " / " << (boxes.empty() ? "" : boxes.back());
    EXPECT_FALSE(TaskIsBrowse(task));
    const DlgStkFrame* below = DlgStkBelowTop(session);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(std::string(below->kind.c_str()), "task") << "the browsed file lies below the edited one";
}

TEST_F(RecentPanelTest, AnUnknownLetterNamesItselfAndTheCursorStandsOnItsRow)
{
    ShowRows({"a.txt  --> C:\\x\\a.txt", "b.txt  --> C:\\x\\b.txt", "c.txt  --> C:\\x\\c.txt"});
    LineCmd(2, "X");
    Enter();
    EXPECT_NE(StatusText().find("'X' line command not supported in this list"), std::string::npos);
    // One entry is scrolled past, so the refused entry 2 is the first row shown, and the cursor
    // goes to that row.
    EXPECT_EQ(Var("ZMRULIST.TOP"), "1");
    EXPECT_EQ(DlmGetCursorRow(screen), DialogListObject(session)->row);
    EXPECT_EQ(TopName(), "RECENT");
}

TEST_F(RecentPanelTest, PrintingAFileThatIsGoneFailsWithItsLetterAndPath)
{
    const std::string gone = files + "\\gone.txt";
    ShowRows({"gone.txt  --> " + gone});
    // The file was never written, so printing must fail; the panel stays, and the message carries
    // the letter and the full path.
    LineCmd(1, "P");
    Enter();
    EXPECT_TRUE(Said("Line command 'P' failed on file '" + gone + "'")) << StatusText();
    EXPECT_EQ(TopName(), "RECENT");
}

// --- Variables ---

TEST_F(ListPanelsTest, EditingAPersistentVariableShowsItsMarkAndStoresItBack)
{
    VarSetValue(session, "MYVAR", "hello world");
    VarSetPersist(session, "MYVAR", 1);
    // A leftover in an editor field serves two checks: the list must not show VarEdit names, and
    // the editor must load the new value over the old one.
    VarSetValue(session, "VarEdit.Value", "left from before");
    Show("VARS");
    int row = 0;
    // The session holds other variables too, so the row is searched for. rfind with position 0
    // tests how the text starts, and the blank in "MYVAR " keeps a longer name such as MYVAR2 from
    // matching.
    for (int i = 1; i <= atoi(Var("Vars.List.0").c_str()); i++) {
        const std::string text = Var(("Vars.List." + std::to_string(i)).c_str());
        EXPECT_NE(text.rfind("VarEdit.", 0), 0u) << "the editor's own fields are not listed";
        if (text.rfind("MYVAR ", 0) == 0)
            row = i;
    }
    ASSERT_GT(row, 0);
    // The letter is typed into a field on the screen, so the row is scrolled into view first. For
    // row 40, DOWN 39 makes it the first one shown.
    GlobalCmdExecute(session, ("DOWN " + std::to_string(row - 1)).c_str());
    LineCmd(row, "E");
    Enter();
    ASSERT_EQ(posted, std::vector<std::string>{"DIALOG VAREDIT"});
    EXPECT_EQ(Var("VarEdit.Name"), "MYVAR");
    EXPECT_EQ(Var("VarEdit.Value"), "hello world");
    EXPECT_EQ(Var("VarEdit.Persist"), "X");
    RunPosts();
    ASSERT_EQ(TopName(), "VAREDIT");
    TypeVar("VarEdit.Persist", " ");
    TypeVar("VarEdit.Value", "changed");
    Enter();
    EXPECT_EQ(Var("MYVAR"), "changed");
    const VarNode* node = VarFindOrCreate(session, "MYVAR");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->persist, 0) << "the cleared mark reads back as FALSE";
    EXPECT_EQ(TopName(), "VARS");
}

TEST_F(ListPanelsTest, SeveralMarkedVariableRowsActOnTheFirstOnlyAndSaySo)
{
    VarSetValue(session, "AAA1", "one");
    VarSetValue(session, "AAA2", "two");
    VarSetValue(session, "Vars.List.Top", "0");
    Show("VARS");
    int first = 0, second = 0;
    for (int i = 1; i <= atoi(Var("Vars.List.0").c_str()); i++) {
        const std::string text = Var(("Vars.List." + std::to_string(i)).c_str());
        if (text.rfind("AAA1 ", 0) == 0)
            first = i;
        if (text.rfind("AAA2 ", 0) == 0)
            second = i;
    }
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // The order of the two variables in the list isn't assumed: D goes to whichever row is higher
    // up and E to the lower one. The row acted on is then known, and the checks below choose the
    // names in the same way.
    VarSetValue(session, ("ZLISTLCMD." + std::to_string(std::min(first, second))).c_str(), "D");
    VarSetValue(session, ("ZLISTLCMD." + std::to_string(std::max(first, second))).c_str(), "E");
    // The fields of rows beyond the screen were gathered into ZLISTLCMD by
    // scrolling; the commit reads them from there.
    DlmSetStatusText(screen, "");
    posted.clear();
    PostedCmds().Clear(session);
    // The commit is called directly, so the clearing that Enter does is repeated above it.
    DlgVarsCommit(session);
    EXPECT_NE(StatusText().find("Only the first marked row was acted on"), std::string::npos) << StatusText();
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG VARS"});
    // The deleted variable reads as empty and the other keeps its value. E was not done either,
    // since no DIALOG VAREDIT was posted.
    EXPECT_EQ(Var(first < second ? "AAA1" : "AAA2"), "");
    EXPECT_NE(Var(first < second ? "AAA2" : "AAA1"), "");
    EXPECT_EQ(Depth(), 0) << "one frame popped, not two";
}

TEST_F(ListPanelsTest, FindingAVariableMovesTheListAndAMissingOneIsNamed)
{
    VarSetValue(session, "ZZLAST", "z");
    Show("VARS");
    GlobalCmdExecute(session, "DIALOG VARFIND");
    ASSERT_EQ(TopName(), "VARFIND");
    TypeVar("VarFind.Find", "nosuchname");
    Enter();
    EXPECT_NE(StatusText().find("Variable 'NOSUCHNAME' not found."), std::string::npos) << StatusText();
    RunPosts();
    ASSERT_EQ(TopName(), "VARS");
    GlobalCmdExecute(session, "DIALOG VARFIND");
    // Three lower-case letters are enough: the search ignores case and accepts the start of a
    // name, so "zzl" finds ZZLAST.
    TypeVar("VarFind.Find", "zzl");
    Enter();
    RunPosts();
    // Top counts the entries above the first one shown, so the variable found should be entry top
    // + 1.
    const int top = atoi(Var("Vars.List.Top").c_str());
    EXPECT_EQ(Var(("Vars.List." + std::to_string(top + 1)).c_str()).rfind("ZZLAST", 0), 0u);
}

TEST_F(ListPanelsTest, ANewVariableWithoutANameIsRefused)
{
    Show("VARS");
    // NEW is given while the variable list is on top and opens the editor with the persist mark
    // blank. A value is typed but no name, so the commit has nothing to store it under and asks
    // for the name.
    GlobalCmdExecute(session, "NEW");
    RunPosts();
    ASSERT_EQ(TopName(), "VAREDIT");
    EXPECT_EQ(Var("VarEdit.Persist"), " ");
    TypeVar("VarEdit.Value", "orphan");
    Enter();
    EXPECT_NE(StatusText().find("VAR name must be specified."), std::string::npos) << StatusText();
}

} // namespace
