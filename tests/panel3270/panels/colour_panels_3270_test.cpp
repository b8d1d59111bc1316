// The colour-scheme panels of ryx3270 over the shipped definitions: COLORS
// from the session's pairs to the scheme file and the rebuilt command and
// STATUS rows, the COLORLIST line commands, NEWSCHEME and CLRPALETTE with a
// recording colour chooser.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/panels/colour_panels_3270.h"
#include "panel3270/frame/colour_scheme.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// What the recording colour chooser answers.
bool g_chooserConfirms = false;
// Holds one colour per palette index. RecordChooser reads entries 0 to 15 without looking at the
// size, so a test that sets g_chooserConfirms must put sixteen values here first.
std::vector<unsigned long> g_chooserAnswer;
// Counts calls that end in a cancel as well, since it is raised before the answer is decided.
int g_chooserCalls = 0;

// Stands in for the colour dialog. The answer travels through the globals above because the hook
// takes a plain function. The array is written only on a confirm, so after a cancel the caller
// still has the colours it passed in.
bool RecordChooser(Session*, unsigned long custom[16])
{
    g_chooserCalls++;
    if (!g_chooserConfirms)
        return false;
    for (int i = 0; i < 16; i++)
        custom[i] = g_chooserAnswer[static_cast<size_t>(i)];
    return true;
}

// Gives each test a session whose active scheme is TESTBLUE, with the built-in colours and a
// scheme file already on disk. The expected pairs in the tests, such as 0,3 for the edit text or
// 7,10 for the status line, are those built-in ones.
class ColourPanelsTest : public Panel3270Scenario {
protected:
    // The folder on the scheme path. Scheme() and WriteScheme() look here and nowhere else.
    ScratchDir dir;
    // Not on the path until a test joins it to the first folder with a semicolon.
    ScratchDir second;

    void SetUp() override
    {
        // The base runs first here and last in TearDown, so what this fixture installs lies inside
        // the base's own set-up.
        Panel3270Scenario::SetUp();
        ColourPanels3270Install();
        // The path and the active name must be set before ColorSchemeWrite below, because they
        // decide which file it writes: TESTBLUE.cs in dir.
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        VarSetValue(session, "ZCOLORSCHEME", "TESTBLUE");
        ColourSchemeInstallBuiltIn(session);
        ASSERT_EQ(ColorSchemeWrite(session, nullptr), 0);
        // The chooser globals outlive a test, so they are reset here. Starting with a cancel also
        // keeps RecordChooser away from the empty answer vector.
        g_chooserConfirms = false;
        g_chooserAnswer.clear();
        g_chooserCalls = 0;
        PaletteChooserSet(RecordChooser);
    }
    void TearDown() override
    {
        // The recorder is taken out again so that it does not stay set for tests of other fixtures
        // in the same program.
        PaletteChooserSet(nullptr);
        Panel3270Scenario::TearDown();
    }
    // A scheme file that does not exist reads as an empty string, which is how the tests tell a
    // deleted scheme from a kept one.
    std::string Scheme(const std::string& name) { return ReadFileBytes(dir.Join(name + ".cs")); }
    // Formats a pair as foreground, comma, background in decimal, the same form as in the scheme
    // file: 1 on 2 gives "1,2", as in EditText=1,2.
    std::string Pair(int element)
    {
        return std::to_string(ColourElementFg(session, element)) + "," +
               std::to_string(ColourElementBg(session, element));
    }
    // The list entry of a row text; 0 when the list has none.
    int EntryOf(const std::string& text)
    {
        // Element 0 of the list holds the count and the rows start at 1, which leaves 0 free to
        // mean not found. The whole row text must match.
        const int n = VarGetInt(session, "ColorList.List.0");
        for (int i = 1; i <= n; i++)
            if (VarGetValue(session, ("ColorList.List." + std::to_string(i)).c_str()) == text)
                return i;
        return 0;
    }
    // A scheme file of another palette colour 0 in the first folder.
    void WriteScheme(const std::string& name, unsigned colour0)
    {
        // The file has just a name and one palette colour. WriteScheme("BLUE2", 255) writes
        // Scheme=BLUE2 and Color0=255, and a test that selects BLUE2 can recognise its palette by
        // that 255.
        dir.Write(name + ".cs", "Scheme=" + name + "\r\nColor0=" + std::to_string(colour0) + "\r\n");
    }
    void ShowList()
    {
        // A failed ASSERT in this helper returns from the helper alone; the calling test still
        // goes on with its next line.
        DialogRunByName3270(session, "COLORLIST");
        ASSERT_EQ(panel->TopName(), "COLORLIST") << StatusText();
    }
};

// --- COLORS ---

TEST_F(ColourPanelsTest, ColorsShowsEveryPairAndItsCommitWritesTheSchemeAndRebuildsTheFixedRows)
{
    DialogRunByName3270(session, "COLORS");
    ASSERT_EQ(panel->TopName(), "COLORS") << StatusText();
    // Taken while the panel is up, so that the comparison after the commit tells a panel shown
    // again in its place from a second one stacked on top.
    const int depth = panel->Depth();
    EXPECT_EQ(VarGetValue(session, "Colors.Scheme"), std::string("TESTBLUE"));
    // The variable holds the pair as one text, while the panel has separate FG and BG fields for
    // it.
    EXPECT_EQ(VarGetValue(session, "Color.Edit"), std::string("0,3"));
    EXPECT_EQ(panel->Shown("COLORS.Other.FG"), "7") << "Other is the line labels' pair";
    EXPECT_EQ(panel->Shown("COLORS.Status.BG"), "10");
    // Three pairs are changed, each for its own check: Edit for the session and the file, DlgLabel
    // for the command row, Status for the STATUS row and the file.
    ASSERT_TRUE(panel->Type("COLORS.Edit.FG", "1"));
    ASSERT_TRUE(panel->Type("COLORS.Edit.BG", "2"));
    ASSERT_TRUE(panel->Type("COLORS.DlgLabel.FG", "4"));
    ASSERT_TRUE(panel->Type("COLORS.DlgLabel.BG", "5"));
    ASSERT_TRUE(panel->Type("COLORS.Status.FG", "6"));
    ASSERT_TRUE(panel->Type("COLORS.Status.BG", "1"));
    panel->Commit();
    EXPECT_EQ(Pair(ELEM_EDIT_TEXT), "1,2");
    EXPECT_EQ(Pair(ELEM_DIALOG_LABEL), "4,5");
    // Read before the posted command runs, so the new pairs found in it were written by the commit
    // itself.
    const std::string file = Scheme("TESTBLUE");
    EXPECT_NE(file.find("EditText=1,2"), std::string::npos) << file;
    EXPECT_NE(file.find("StatusLine=6,1"), std::string::npos) << file;
    // The command row and the STATUS row take the new colours at once.
    const DlmObject* label = DlmObjectFind(screen, DLM_NAME_CMD_LABEL);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->foreground, 4);
    EXPECT_EQ(label->background, 5);
    // rfind with position 0 compared to 0 asks whether the row starts with the label; what follows
    // the label on the row does not matter.
    EXPECT_EQ(RowText(1).rfind(DLM_COMMAND_LABEL, 0), 0u) << RowText(1);
    const DlmObject* status = DlmObjectFind(screen, DLM_NAME_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->foreground, 6);
    EXPECT_EQ(status->background, 1);
    // The checks after this one look at the panel that the posted command has shown again, so they
    // must stay below it.
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG COLORS"});
    EXPECT_EQ(panel->TopName(), "COLORS");
    EXPECT_EQ(panel->Depth(), depth) << "the panel shows itself again in its own place";
    EXPECT_EQ(panel->Shown("COLORS.Edit.FG"), "1");
}

TEST_F(ColourPanelsTest, ARefusedStatusPairStopsTheWalkAndTheEarlierElementsAreWrittenAnyway)
{
    DialogRunByName3270(session, "COLORS");
    ASSERT_TRUE(panel->Type("COLORS.Edit.FG", "1"));
    // This element is walked before the status line, so its new pair shows that the walk stores as
    // it goes and does not undo on a later refusal.
    ASSERT_TRUE(panel->Type("COLORS.FlistFile.FG", "9"));
    // Foreground and background are both 7, which would make the row unreadable; this equal pair
    // is the one refused.
    ASSERT_TRUE(panel->Type("COLORS.Status.FG", "7"));
    ASSERT_TRUE(panel->Type("COLORS.Status.BG", "7"));
    Forget();
    panel->Commit();
    EXPECT_NE(Told().find("STATUS"), std::string::npos) << Told();
    // Just the foreground was typed, so the background is still the built-in 3.
    EXPECT_EQ(Pair(ELEM_EDIT_TEXT), "1,3");
    EXPECT_EQ(Pair(ELEM_FILELIST_FILE), "9,0") << "the element before the refused one has its new pair";
    EXPECT_EQ(Pair(ELEM_STATUS_LINE), "7,10") << "the refused element keeps its pair";
    const std::string file = Scheme("TESTBLUE");
    // The file agrees with the session after the refusal: the new 9,0 for the element already
    // walked and the old 7,10 for the refused one.
    EXPECT_NE(file.find("FileListFile=9,0"), std::string::npos) << file;
    EXPECT_NE(file.find("StatusLine=7,10"), std::string::npos) << file;
}

// --- COLORLIST ---

TEST_F(ColourPanelsTest, TheListShowsTheSchemesOfEachFolderUnderItsMarker)
{
    WriteScheme("BLUE2", 255);
    second.Write("OTHER.cs", "Scheme=OTHER\r\n");
    VarSetValue(session, "ZPATH.FILEPROFILES", (dir.path() + ";" + second.path()).c_str());
    ShowList();
    EXPECT_EQ(VarGetValue(session, "ColorList.Scheme"), std::string("TESTBLUE"));
    // Two folder markers plus BLUE2, TESTBLUE and OTHER make five rows. TESTBLUE is there because
    // SetUp wrote it.
    EXPECT_EQ(VarGetInt(session, "ColorList.List.0"), 5);
    EXPECT_EQ(std::string(VarGetValue(session, "ColorList.List.1")).rfind("<In: ", 0), 0u);
    // BLUE2 comes first although TESTBLUE was written earlier, so the order within a folder is by
    // name. OTHER would sort before TESTBLUE, yet it follows because its folder is second on the
    // path.
    EXPECT_LT(EntryOf("BLUE2"), EntryOf("TESTBLUE"));
    EXPECT_GT(EntryOf("OTHER"), EntryOf("TESTBLUE"));
}

// One line-command commit of the list: the rows' commands, what the user
// is told, the posts and what became of the schemes.
struct ListCase {
    const char* title;
    std::vector<std::pair<const char*, const char*>> rows; // row text, command
    const char* told;                                     // start of the message, "" for none
    // Compared as a whole and in order, so a command posted twice or one too many fails the case.
    std::vector<std::string> posts;
    // The value of ZCOLORSCHEME once the commit and its posted commands have run.
    const char* activeAfter;
    std::vector<const char*> gone;                        // scheme files deleted
    std::vector<const char*> kept;
};

// Commands are accepted in either case, as the small s shows. Two D rows expect one post because
// the list is shown again once for the whole commit, while two C rows expect two, one copy panel
// per row.
const ListCase kListCases[] = {
    {"S makes a scheme active and shows the list again", {{"BLUE2", "s"}}, "", {"DIALOG COLORLIST"}, "BLUE2", {}, {"BLUE2"}},
    {"E makes it active and edits its colours", {{"BLUE2", "E"}}, "", {"DIALOG COLORS"}, "BLUE2", {}, {"BLUE2"}},
    {"D deletes another scheme", {{"BLUE2", "D"}}, "", {"DIALOG COLORLIST"}, "TESTBLUE", {"BLUE2"}, {"TESTBLUE"}},
    {"two D rows delete both and pop the list once",
     {{"BLUE2", "D"}, {"GREEN", "D"}}, "", {"DIALOG COLORLIST"}, "TESTBLUE", {"BLUE2", "GREEN"}, {"TESTBLUE"}},
    {"D of the active scheme is refused",
     {{"TESTBLUE", "D"}}, "Not allowed to delete active color scheme.", {"DIALOG COLORLIST"}, "TESTBLUE", {}, {"TESTBLUE"}},
    {"R of the active scheme is refused",
     {{"TESTBLUE", "R"}}, "Not allowed to rename active color scheme.", {"DIALOG COLORLIST"}, "TESTBLUE", {}, {"TESTBLUE"}},
    {"R of another opens the rename panel", {{"BLUE2", "R"}}, "", {"DIALOG RENAMEOBJ"}, "TESTBLUE", {}, {"BLUE2"}},
    {"C copies even the active scheme, two rows two panels",
     {{"TESTBLUE", "C"}, {"BLUE2", "C"}}, "", {"DIALOG COPYOBJ", "DIALOG COPYOBJ"}, "TESTBLUE", {}, {"TESTBLUE"}},
    {"another letter stops the walk",
     {{"BLUE2", "Q"}}, "'Q' line command not supported in this list", {"DIALOG COLORLIST"}, "TESTBLUE", {}, {"BLUE2"}},
    {"a commit without a command says so",
     {}, "Specify line command before commiting dialog.", {"DIALOG COLORLIST"}, "TESTBLUE", {}, {"BLUE2"}},
};

TEST_F(ColourPanelsTest, EachLineCommandOfTheList)
{
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.title);
        // A case before may have made BLUE2 active or deleted files, so the name and all three
        // scheme files are put back. The active name goes first because ColorSchemeWrite writes
        // under it.
        VarSetValue(session, "ZCOLORSCHEME", "TESTBLUE");
        ASSERT_EQ(ColorSchemeWrite(session, nullptr), 0);
        WriteScheme("BLUE2", 255);
        WriteScheme("GREEN", 65280);
        ShowList();
        const int depth = panel->Depth();
        // All commands are typed before the one commit, so the rows of a case are handled in a
        // single walk of the list.
        for (const auto& [row, command] : c.rows)
            ASSERT_TRUE(panel->LineCmd(EntryOf(row), command)) << row;
        // Drops the messages gathered so far, so that Told() below holds what the commit said.
        Forget();
        panel->Commit();
        if (c.told[0] != '\0') {
            EXPECT_EQ(Told().rfind(c.told, 0), 0u) << Told();
        }
        EXPECT_EQ(panel->RunPosts(), c.posts);
        EXPECT_EQ(VarGetValue(session, "ZCOLORSCHEME"), std::string(c.activeAfter));
        for (const char* name : c.gone)
            EXPECT_EQ(Scheme(name), "") << name;
        for (const char* name : c.kept)
            EXPECT_NE(Scheme(name), "") << name;
        // The depth can be compared only when the list itself was posted again; the other cases
        // end on a different panel.
        if (c.posts == std::vector<std::string>{"DIALOG COLORLIST"}) {
            EXPECT_EQ(panel->Depth(), depth) << "the list comes back in its own place";
        }
        // Empties the stack so that frames of this case do not count in the depth of the next.
        DlgStkPopAll(session);
    }
}

// A row that shows the list again (D, S) and a later row of an unknown
// letter in one commit: the list's frame is popped once, and the frame
// under the list (here a menu) stays.
TEST_F(ColourPanelsTest, AnUnknownLetterAfterARowThatShowsTheListAgainKeepsTheFrameBelow)
{
    for (const char* first : {"D", "S"}) {
        SCOPED_TRACE(first);
        VarSetValue(session, "ZCOLORSCHEME", "TESTBLUE");
        ASSERT_EQ(ColorSchemeWrite(session, nullptr), 0);
        WriteScheme("BLUE2", 255);
        WriteScheme("GREEN", 65280);
        // With the menu below, the depth is 2 while the list is up. If the commit popped twice,
        // the menu would go as well and the list shown again would stand at depth 1.
        r3270::DlgStkPush(session, FRAME_MENU, "COLOR");
        ShowList();
        ASSERT_EQ(panel->Depth(), 2);
        // The row that asks for the list must be walked before the row with the unknown letter, or
        // this would be a different case.
        ASSERT_LT(EntryOf("BLUE2"), EntryOf("GREEN"));
        ASSERT_TRUE(panel->LineCmd(EntryOf("BLUE2"), first));
        ASSERT_TRUE(panel->LineCmd(EntryOf("GREEN"), "Q"));
        Forget();
        panel->Commit();
        EXPECT_EQ(Told().rfind("'Q' line command not supported in this list", 0), 0u) << Told();
        EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG COLORLIST"});
        EXPECT_EQ(panel->Depth(), 2) << "the menu under the list is kept";
        EXPECT_EQ(panel->TopName(), "COLORLIST");
        EXPECT_NE(Scheme("GREEN"), "");
        DlgStkPopAll(session);
    }
}

TEST_F(ColourPanelsTest, SelectingASchemeTakesItsPaletteAndCopyAndRenameNameTheRow)
{
    WriteScheme("BLUE2", 255);
    ShowList();
    ASSERT_TRUE(panel->LineCmd(EntryOf("BLUE2"), "S"));
    panel->Commit();
    // 255 is the Color0 line of BLUE2.cs, so selecting the scheme has loaded its file and not just
    // changed the active name.
    EXPECT_EQ(SessPaletteColour(session, 0), 255u);
    // Shows the list again, which the next line command needs. BLUE2 is active from here on, so
    // TESTBLUE may be renamed further down without being refused.
    panel->RunPosts();
    ASSERT_TRUE(panel->LineCmd(EntryOf("TESTBLUE"), "C"));
    panel->Commit();
    EXPECT_EQ(VarGetValue(session, "ZCOPYOBJ.TITLE"), std::string("Copy Color Scheme"));
    EXPECT_EQ(VarGetValue(session, "COPYOBJ.FROM"), std::string("TESTBLUE"));
    EXPECT_EQ(VarGetValue(session, "COPYOBJ.TO"), std::string(""));
    // The copy panel is dropped instead of run, which leaves the list on top for the rename that
    // follows.
    PostedCmds().Clear(session);
    ASSERT_TRUE(panel->LineCmd(EntryOf("TESTBLUE"), "R"));
    panel->Commit();
    EXPECT_EQ(VarGetValue(session, "ZRENAMEOBJ.TITLE"), std::string("Rename Color Scheme"));
    EXPECT_EQ(VarGetValue(session, "RENAMEOBJ.FROM"), std::string("TESTBLUE"));
}

TEST_F(ColourPanelsTest, AMarkerRowIsRefused)
{
    second.Write("OTHER.cs", "Scheme=OTHER\r\n");
    VarSetValue(session, "ZPATH.FILEPROFILES", (dir.path() + ";" + second.path()).c_str());
    ShowList();
    // Row 1 is the marker of the first folder, not a scheme.
    ASSERT_TRUE(panel->LineCmd(1, "S"));
    Forget();
    panel->Commit();
    EXPECT_EQ(Told(), "Not allowed to select PATH marker.");
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG COLORLIST"});
    EXPECT_EQ(VarGetValue(session, "ZCOLORSCHEME"), std::string("TESTBLUE"));
}

// --- NEWSCHEME ---

TEST_F(ColourPanelsTest, NewSchemeChecksTheNameAndSavesThePresentColoursUnderIt)
{
    // Names are typed in small letters and come out in capitals: nul is reported as 'NUL' and my1
    // becomes MY1. The accepted name has to stay last, since the refused ones expect TESTBLUE to
    // be active still.
    const struct {
        const char* typed;
        const char* told;   // "" when accepted
        const char* posted;
    } cases[] = {
        {"", "Scheme name required", "DIALOG NEWSCHEME"},
        {"my-1", "Scheme name must be all alphanumeric (A-Z, 0-9)", "DIALOG NEWSCHEME"},
        {"..\\x", "Scheme name must be all alphanumeric (A-Z, 0-9)", "DIALOG NEWSCHEME"},
        {"nul", "Scheme name 'NUL' is a name Windows reserves for a device.", "DIALOG NEWSCHEME"},
        {"my1", "", "DIALOG COLORS"},
    };
    // This pair is set in the session and not saved to TESTBLUE.cs. Finding it in MY1.cs at the
    // end shows that the new scheme is made from the colours in use.
    ASSERT_EQ(ColorPairSet(session, ELEM_EDIT_TEXT, 5, 6), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRunByName3270(session, "NEWSCHEME");
        ASSERT_EQ(panel->TopName(), "NEWSCHEME");
        ASSERT_TRUE(panel->Type("NEWSCHEME.Name", c.typed));
        Forget();
        panel->Commit();
        if (c.told[0] != '\0') {
            EXPECT_EQ(Told().rfind(c.told, 0), 0u) << Told();
        }
        // A refused name brings the same panel back; an accepted one leads on to COLORS, where the
        // new scheme can be edited.
        EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{c.posted});
        if (c.told[0] != '\0') {
            EXPECT_EQ(VarGetValue(session, "ZCOLORSCHEME"), std::string("TESTBLUE")) << "a refused name changes nothing";
        }
        DlgStkPopAll(session);
    }
    EXPECT_EQ(VarGetValue(session, "ZCOLORSCHEME"), std::string("MY1"));
    const std::string file = Scheme("MY1");
    EXPECT_EQ(file.rfind("Scheme=MY1", 0), 0u) << file;
    EXPECT_NE(file.find("EditText=5,6"), std::string::npos) << file;
}

TEST_F(ColourPanelsTest, ANewSchemeThatCannotBeWrittenDoesNotBecomeActive)
{
    // The folder is never created, so opening the file for writing fails although the name itself
    // passes the checks.
    VarSetValue(session, "ZPATH.FILEPROFILES", dir.Join("missing").c_str());
    DialogRunByName3270(session, "NEWSCHEME");
    ASSERT_TRUE(panel->Type("NEWSCHEME.Name", "blue9"));
    Forget();
    panel->Commit();
    EXPECT_EQ(Told(), "Unable to open color scheme 'BLUE9' for write");
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG NEWSCHEME"});
    // The old scheme stays active, so a failed write does not leave the session naming a scheme
    // that has no file.
    EXPECT_EQ(VarGetValue(session, "ZCOLORSCHEME"), std::string("TESTBLUE"));
}

// --- CLRPALETTE ---

TEST_F(ColourPanelsTest, ThePaletteTakesTheChosenColoursOnlyWhenAllDiffer)
{
    const struct {
        const char* title;
        bool confirms;
        bool duplicate;
        // What palette entry 5 holds afterwards: 0x008000 if the old palette stays, 0x123456 if
        // the chosen one is taken.
        unsigned long colour5After;
        const char* told;
    } cases[] = {
        {"two equal colours change nothing", true, true, 0x008000u, "Duplicate color in palette."},
        {"distinct colours are taken", true, false, 0x123456u, ""},
        {"a cancelled chooser changes nothing", false, false, 0x008000u, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ColourSchemeInstallBuiltIn(session);
        ASSERT_EQ(SessPaletteColour(session, 5), 0x008080u);
        // Moves entry 5 away from its built-in 0x008080, so that an unchanged palette can be told
        // from one reset to the built-in colours.
        SessSetPaletteColour(session, 5, 0x008000u);
        g_chooserConfirms = c.confirms;
        g_chooserAnswer.clear();
        for (unsigned long i = 0; i < 16; i++)
            g_chooserAnswer.push_back(0x010101u * i);
        // The answers are 0x010101 times the index, all different. Entry 5 then becomes either a
        // copy of entry 4, 0x040404, for the duplicate case or 0x123456, which none of the others
        // has.
        g_chooserAnswer[5] = c.duplicate ? g_chooserAnswer[4] : 0x123456u;
        // With the old file gone, the one read below must have been written during this case.
        remove(dir.Join("TESTBLUE.cs").c_str());
        ShowList();
        Forget();
        // There is no commit here: the chooser is called, and its answer handled, while the dialog
        // is being run.
        DialogRunByName3270(session, "CLRPALETTE");
        if (c.told[0] != '\0') {
            EXPECT_EQ(Told(), c.told);
        }
        EXPECT_EQ(SessPaletteColour(session, 5), c.colour5After);
        EXPECT_EQ(VarGetValue(session, "ZCOLOR.5"), std::string("")) << "no palette settings in this program";
        const std::string file = Scheme("TESTBLUE");
        // The carriage return ends the number, so Color5=32768, which is 0x008000, cannot match
        // the start of a longer value.
        EXPECT_NE(file.find("Color5=" + std::to_string(c.colour5After) + "\r"), std::string::npos)
            << "written whatever the outcome: " << file;
        EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG COLORLIST"}) << "the panel below comes back";
        DlgStkPopAll(session);
    }
    // One call per case, the duplicate and the cancelled one included.
    EXPECT_EQ(g_chooserCalls, 3);
}

} // namespace
