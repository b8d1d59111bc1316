// ryx3270's file-profile panels (FPTYPE, FPNEW, the profile's property
// sheet) and its editor-options panel over the shipped definitions: the
// list rows along two profile folders, the line commands of the list, a new
// profile, and every kind of property committed through its editor panel
// coming back from the saved file or the variable as it was committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_profile.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/main_profile_3270.h"
#include "panel3270/panels/profile_panels_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// The starting text of each profile file. Tests count on its values: Backup is FALSE before it is
// switched on, and the tab stops 10,20 must survive a refused change.
const char kVariable[] = "Recfm=Variable\r\nEorType=CRLF\r\nMaxRecLen=255\r\nBounds=1,255\r\nTabs=10,20\r\n"
                         "BOOLbackup=FALSE\r\nBOOLstripblanks=FALSE\r\nBOOLpadblanks=FALSE\r\n";

class ProfilePanelsTest : public Panel3270Scenario {
protected:
    // The folders' order in ZPATH.FILEPROFILES decides which profile is found: a type present in
    // both is taken from the first. Saved reads from the first folder only.
    ScratchDir first;
    ScratchDir second;

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        PropSheet3270Install();
        ProfilePanels3270Install();
        // COBOL stands in both folders, TXT only in the first and C only in the second, so a test
        // can tell a hidden profile from an absent one.
        VarSetValue(session, "ZPATH.FILEPROFILES", (first.path() + ";" + second.path()).c_str());
        first.Write("COBOL.fp", kVariable);
        first.Write("TXT.fp", kVariable);
        second.Write("COBOL.fp", kVariable);
        second.Write("C.fp", kVariable);
    }
    void TearDown() override
    {
        // Both releases need the session, so they come before the base class tears it down.
        FpEditRelease(session);
        PropSheetRelease(session);
        Panel3270Scenario::TearDown();
    }
    std::string Var(const std::string& name) { return VarGetValue(session, name.c_str()); }
    // A line command before entry i: typed into its field when the entry is
    // on the screen, else kept for the entry as the list keeps it.
    void LineCmd(int entry, const char* letter)
    {
        // An entry has a LISTLCMD object only while its row is on the screen. For an entry
        // scrolled out of view the letter goes into the variable ZLISTLCMD.i, so a test need not
        // scroll to reach it.
        if (DlmObjectFind(screen, ("LISTLCMD." + std::to_string(entry)).c_str()) != nullptr)
            ListLineCmd(entry, letter);
        else
            VarSetValue(session, ("ZLISTLCMD." + std::to_string(entry)).c_str(), letter);
    }
    std::vector<std::string> Rows(const char* stem)
    {
        // A list is kept as stem variables: the element 0 holds the count and the entries run from
        // 1. The returned vector starts at 0, so entry i is found at i - 1.
        std::vector<std::string> rows;
        const int n = VarGetInt(session, (std::string(stem) + ".0").c_str());
        for (int i = 1; i <= n; i++)
            rows.push_back(Var(std::string(stem) + "." + std::to_string(i)));
        return rows;
    }
    // The first entry starting with the text (a row of "pslist" starts
    // with the property's name and a blank).
    int EntryOf(const char* stem, const std::string& start)
    {
        // Returns the entry number as the list counts it, from 1, which leaves 0 free to mean that
        // no row matched.
        const std::vector<std::string> rows = Rows(stem);
        for (size_t i = 0; i < rows.size(); i++)
            if (rows[i].rfind(start, 0) == 0)
                return static_cast<int>(i) + 1;
        return 0;
    }
    // The entry of a profile type in the list.
    int TypeEntry(const std::string& type)
    {
        // The whole row must match here. A comparison of starts, as in EntryOf, would take "C" for
        // the COBOL row that stands before it.
        const std::vector<std::string> rows = Rows("FPType.List");
        for (size_t i = 0; i < rows.size(); i++)
            if (rows[i] == type)
                return static_cast<int>(i) + 1;
        return 0;
    }
    // The value column of a property's row of "pslist".
    std::string ListedValue(const std::string& property)
    {
        // The blank after the name keeps a property from matching a longer one that starts with
        // the same text. A missing row gives "<no row>", which differs from the empty text of a
        // row that has no value.
        const int i = EntryOf("PsList.List", property + " ");
        if (i == 0)
            return "<no row>";
        const std::string row = Var("PsList.List." + std::to_string(i));
        // The search starts right behind the name and skips the padding: for "Backup" it begins at
        // position 6 and returns the text from the first non-blank on. A row with only blanks left
        // gives an empty string.
        const size_t at = row.find_first_not_of(' ', property.size());
        return at == std::string::npos ? "" : row.substr(at);
    }
    // E before the property's row, its editor panel, the typed value and
    // ENTER: back on the list with the value applied.
    void Commit(const std::string& property, const char* typed)
    {
        // Looked up anew on each call, as the sheet is rebuilt between commits and a row may have
        // moved.
        const int entry = EntryOf("PsList.List", property + " ");
        ASSERT_GT(entry, 0) << property;
        LineCmd(entry, "e");
        DialogCommit(session);
        RunPosts();
        // Shows that an editor panel did open. Without this check the value would be typed into a
        // field of the list itself.
        ASSERT_NE(TopName(), "PSLIST") << property << ": " << StatusText();
        Type(1, typed);
        DialogCommit(session);
        RunPosts();
        // The list comes back after a refused value too, so passing here does not mean that the
        // value was accepted; tests look at the status text, the listed value or the file for
        // that.
        ASSERT_EQ(TopName(), "PSLIST") << property << ": " << StatusText();
    }
    // The profile list, then E on the row of the type: its property sheet.
    void EditProfile(const char* type)
    {
        // Starts from the profile list each time, so it can be called with other panels still on
        // the stack. Its ASSERTs leave only this helper, not the test that called it.
        GlobalCmdExecute(session, "PROFILES");
        ASSERT_EQ(TopName(), "FPTYPE") << StatusText();
        const int entry = TypeEntry(type);
        ASSERT_GT(entry, 0) << type;
        LineCmd(entry, "E");
        DialogCommit(session);
        RunPosts();
        ASSERT_EQ(TopName(), "PSLIST") << StatusText();
        ASSERT_EQ(Var("ZPROPSHEETTITLE"), "File Profile Options");
    }
    // The profile as its file holds it now.
    std::string Saved(const char* type) { return ReadFileBytes(first.Join(std::string(type) + ".fp")); }
};

TEST_F(ProfilePanelsTest, TheListShowsEachFolderUnderItsMarkerAndATypeOnce)
{
    GlobalCmdExecute(session, "PROFILES");
    ASSERT_EQ(TopName(), "FPTYPE") << StatusText();
    const std::vector<std::string> rows = Rows("FPType.List");
    // Asserted before the rows are indexed. The five are a marker, COBOL and TXT for the first
    // folder, then a marker and C for the second.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("<In: ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "COBOL");
    EXPECT_EQ(rows[2], "TXT");
    EXPECT_EQ(rows[3].rfind("<In: ", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4], "C") << "COBOL of the second folder is hidden by the first";
    EXPECT_EQ(Var("FPType.List.Top"), "0");
    EXPECT_NE(RowText(7).find("COBOL"), std::string::npos) << RowText(7);
}

// Commits of the list that end on the list again, with what the status row
// says and which files are left.
struct ListCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> commands; // row start, letter
    // Looked for anywhere in the status text. An empty string is found in any text, so the cases
    // with "" check only the panel and the files.
    const char* status;
    bool firstTxtLeft;
    bool firstCobolLeft;
};

TEST_F(ProfilePanelsTest, LineCommandsThatShowTheListAgain)
{
    const ListCase cases[] = {
        {"no line command", {}, "Specify line command before commiting dialog.", true, true},
        {"a marker row", {{"<In: ", "E"}}, "Not allowed to select PATH marker.", true, true},
        {"an unknown letter", {{"TXT", "x"}}, "'X' line command not supported in this list", true, true},
        {"D deletes without asking", {{"TXT", "d"}}, "", false, true},
        {"D on a type of two folders", {{"COBOL", "D"}}, "", true, false},
        {"D before an unknown letter has acted", {{"COBOL", "D"}, {"TXT", "Z"}}, "'Z' line command", true, false},
    };
    for (const ListCase& c : cases) {
        // Both files are written again for each case, because an earlier one may have deleted
        // them. The second folder's COBOL is not renewed, since no case may touch it.
        first.Write("COBOL.fp", kVariable);
        first.Write("TXT.fp", kVariable);
        GlobalCmdExecute(session, "PROFILES");
        ASSERT_EQ(TopName(), "FPTYPE") << c.what;
        // Cleared so that the message of the case before can not pass for this one's.
        DlmSetStatusText(screen, "");
        // Marker rows hold a folder path that changes from run to run, so they are found by their
        // start. Types need the exact match of TypeEntry.
        for (const auto& [start, letter] : c.commands)
            LineCmd(start[0] == '<' ? EntryOf("FPType.List", start) : TypeEntry(start), letter);
        DialogCommit(session);
        RunPosts();
        EXPECT_NE(StatusText().find(c.status), std::string::npos) << c.what << ": " << StatusText();
        EXPECT_EQ(TopName(), "FPTYPE") << c.what;
        // An empty result is taken as a deleted file, which works because the text written above
        // is not empty.
        EXPECT_EQ(!ReadFileBytes(first.Join("TXT.fp")).empty(), c.firstTxtLeft) << c.what;
        EXPECT_EQ(!ReadFileBytes(first.Join("COBOL.fp")).empty(), c.firstCobolLeft) << c.what;
        EXPECT_FALSE(ReadFileBytes(second.Join("COBOL.fp")).empty()) << c.what;
        ::DlgStkPop(session);
    }
    // The list after deleting the first COBOL shows the second folder's.
    GlobalCmdExecute(session, "PROFILES");
    // The last case deleted COBOL and left TXT, so the list has a marker, TXT and a second marker
    // before the second folder's types. An entry above 3 therefore lies under the second marker.
    const std::vector<std::string> rows = Rows("FPType.List");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "COBOL"), 1) << "under the second folder now";
    EXPECT_GT(TypeEntry("COBOL"), 3);
}

TEST_F(ProfilePanelsTest, CopyAndRenameLeadOnToTheirPanels)
{
    GlobalCmdExecute(session, "PROFILES");
    // TXT stands before C in the list, so the copy is reached first and the rename on C is dropped
    // in that commit. The count of one posted command shows it.
    LineCmd(TypeEntry("TXT"), "c");
    LineCmd(TypeEntry("C"), "r");
    DialogCommit(session);
    EXPECT_EQ(PostedCmds().Peek(session), std::string("DIALOG COPYOBJ"));
    EXPECT_EQ(PostedCmds().Count(session), 1) << "only the first command leading on acts";
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy File Profile");
    EXPECT_EQ(Var("COPYOBJ.FROM"), "TXT");
    EXPECT_EQ(Var("COPYOBJ.TO"), "");
    // The copy panel is not run here. Its posted command is removed so that the Peek further down
    // sees the one from the rename.
    PostedCmds().Clear(session);

    GlobalCmdExecute(session, "PROFILES");
    LineCmd(TypeEntry("C"), "R");
    DialogCommit(session);
    EXPECT_EQ(PostedCmds().Peek(session), std::string("DIALOG RENAMEOBJ"));
    EXPECT_EQ(Var("ZRENAMEOBJ.TITLE"), "Rename File Profile");
    EXPECT_EQ(Var("RENAMEOBJ.FROM"), "C");
}

TEST_F(ProfilePanelsTest, AProfileInUseIsNeitherDeletedNorRenamedNorChanged)
{
    OpenTask({"line"}, "C:\\SCENARIO\\A.TXT");
    // The name is written straight into the open task's profile, which is what makes TXT count as
    // in use; the task was not opened through the profile file.
    snprintf(SessCurrentTask(session)->profile->name, sizeof SessCurrentTask(session)->profile->name, "TXT");

    GlobalCmdExecute(session, "PROFILES");
    LineCmd(TypeEntry("TXT"), "D");
    DialogCommit(session);
    EXPECT_NE(StatusText().find("File Profile 'TXT' is in use, can not be deleted."), std::string::npos)
        << StatusText();
    // The refused delete also posts a command; it is run here, before the next list is opened and
    // the queue is looked at again.
    RunPosts();
    EXPECT_FALSE(Saved("TXT").empty());

    GlobalCmdExecute(session, "PROFILES");
    LineCmd(TypeEntry("TXT"), "R");
    DialogCommit(session);
    EXPECT_NE(StatusText().find("File Profile 'TXT' is in use, can not be renamed."), std::string::npos)
        << StatusText();
    // A refused rename leads back to the list, where an accepted one would have posted the rename
    // panel.
    EXPECT_EQ(PostedCmds().Peek(session), std::string("DIALOG FPTYPE"));
    RunPosts();

    // Taken before the sheet is opened, so the comparison after the commit covers all of the file
    // and not just the Backup line.
    const std::string before = Saved("TXT");
    EditProfile("TXT");
    EXPECT_EQ(ListedValue("Backup"), "FALSE");
    Commit("Backup", "X");
    EXPECT_NE(StatusText().find("Can not modify File Profile while it is in use."), std::string::npos)
        << StatusText();
    EXPECT_EQ(Saved("TXT"), before);
    EXPECT_EQ(ListedValue("Backup"), "FALSE") << "the list shows what the profile holds";
}

TEST_F(ProfilePanelsTest, TheSheetHasTheNamesAndRangesOfThisProgram)
{
    EditProfile("TXT");
    EXPECT_EQ(ListedValue("FileType"), "TXT");
    EXPECT_EQ(ListedValue("RecordFormat"), "Variable");
    EXPECT_EQ(ListedValue("Charset(Disk/Display)"), "ISO8859/ISO8859");
    EXPECT_EQ(ListedValue("CharacterSet"), "<no row>");
    EXPECT_EQ(ListedValue("RecordLength"), "<no row>") << "a Variable profile has MaxRecordLength";
    // The session hands out an untyped sheet, so the cast is right only while a property sheet is
    // open, as EditProfile has made sure.
    auto* sheet = static_cast<PropSheet*>(SessGetPropSheet(session));
    Property* length = PropSheetFind(sheet, "MaxRecordLength");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->minimum, 1);
    EXPECT_EQ(length->maximum, 64000);
}

// Each kind of property committed through its editor panel is saved and
// read back as it was committed.
struct RoundTrip {
    const char* property;
    const char* typed;   // into the editor's field
    const char* listed;  // the value the list then shows
    const char* keyword; // the line the saved file holds
};

TEST_F(ProfilePanelsTest, CommittedPropertiesAreSavedAndReadBack)
{
    // The cases run one after the other on the same open sheet, so each starts from what the last
    // one left; Backup goes on and then off again. For properties with choices the typed digit is
    // the number of the choice: 2 gives ON for Caps and 3 gives LF for the record end.
    const RoundTrip cases[] = {
        {"Backup", "x", "TRUE", "BOOLbackup=TRUE"},
        {"Backup", "", "FALSE", "BOOLbackup=FALSE"},
        {"TruncateLongLines", "X", "TRUE", "BOOLtruncate=TRUE"},
        {"Caps", "2", "ON", "CapsMode=ON"},
        {"EndOfRecordSequence", "3", "LF", "EorType=LF"},
        {"Charset(Disk/Display)", "4", "EBCDIC/IBMPC", "CharsetFile=EBCDIC"},
        {"MaxRecordLength", "120", "120", "MaxRecLen=120"},
        {"TabKeyStopsAt", "10, 20 ,30", "10,20,30", "Tabs=10,20,30"},
        {"ColorType", "cobol", "COBOL", "Color=COBOL"},
        {"Imacro", "start", "start", "Imacro=start"},
    };
    EditProfile("TXT");
    for (const RoundTrip& c : cases) {
        Commit(c.property, c.typed);
        EXPECT_EQ(ListedValue(c.property), c.listed) << c.property;
        EXPECT_NE(Saved("TXT").find(c.keyword), std::string::npos) << c.property << ":\n" << Saved("TXT");
    }
    // Read from the file again, independent of the open sheet. This also covers what the keywords
    // above do not: the single Charset choice sets two fields, and the display half is checked
    // only here. tabs counts from 0, so tabs[2] is the third stop, 30.
    FileProfile* loaded = FileProfileLoad(session, "TXT");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->maxRecLen, 120);
    EXPECT_EQ(loaded->charsetFile, CHARSET_EBCDIC);
    EXPECT_EQ(loaded->charsetDisplay, CHARSET_IBMPC);
    EXPECT_EQ(loaded->tabs[2], 30);
    EXPECT_EQ(loaded->truncate, 1);
    // The loaded profile is separate from the one on the sheet and belongs to the test, which has
    // to free it.
    FileProfileFree(session, loaded);
}

TEST_F(ProfilePanelsTest, ARefusedChangeIsNotSavedAndTheListShowsTheFile)
{
    EditProfile("TXT");
    const std::string before = Saved("TXT");
    // 15 after 20 breaks the ascending order. Neither the file nor the list may keep any part of
    // the typed value, so the stops 10 and 20 must be seen in both.
    Commit("TabKeyStopsAt", "10,20,15");
    EXPECT_NE(StatusText().find("'TabKeyStopsAt' not in ascending order."), std::string::npos) << StatusText();
    EXPECT_EQ(Saved("TXT"), before);
    EXPECT_EQ(ListedValue("TabKeyStopsAt"), "10,20");

    // A later good change saves only itself.
    Commit("Backup", "X");
    // Both checks are needed: "Tabs=10,20" is also found inside "Tabs=10,20,15", so only the
    // second one shows that the refused stop did not slip into the file with the later change.
    EXPECT_NE(Saved("TXT").find("Tabs=10,20"), std::string::npos) << Saved("TXT");
    EXPECT_EQ(Saved("TXT").find("Tabs=10,20,15"), std::string::npos) << Saved("TXT");

    // A check that changes other fields shows them changed in the list.
    Commit("EndOfFileCharWrite", "X");
    EXPECT_NE(StatusText().find("EOFCharWrite is TRUE, EOFCharRead automatically set to TRUE."), std::string::npos)
        << StatusText();
    EXPECT_EQ(ListedValue("EndOfFileCharRead"), "TRUE");
    EXPECT_NE(Saved("TXT").find("BOOLeofread=TRUE"), std::string::npos);
}

TEST_F(ProfilePanelsTest, NewProfileChecksItsTypeAndOpensItsSheet)
{
    GlobalCmdExecute(session, "DIALOG FPNEW");
    ASSERT_EQ(TopName(), "FPNEW") << StatusText();
    EXPECT_EQ(Var("FPNew.Recfm"), "Variable");
    EXPECT_EQ(Field(2), "1") << "Variable is the first choice";

    // Committed with the type still empty. The refusal posts the panel again, so the test can go
    // on typing into it after the posts have run.
    DialogCommit(session);
    EXPECT_NE(StatusText().find("Specify file type for new file profile."), std::string::npos) << StatusText();
    RunPosts();
    ASSERT_EQ(TopName(), "FPNEW");

    Type(1, "prn");
    DialogCommit(session);
    // The name was typed in small letters, but the message has it in capitals, so the type is
    // folded before it is checked.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "Not allowed to create profile PRN.\n\nInvoke OPTIONS, item ALIAS PROFILES, alias to any other name.");
    RunPosts();
    ASSERT_EQ(TopName(), "FPNEW");

    // The second field takes the number of a record format. 2 is Fixed, which also changes the
    // sheet: it has RecordLength, and the saved profile has no record end sequence.
    Type(1, "dat");
    Type(2, "2");
    DialogCommit(session);
    RunPosts();
    ASSERT_EQ(TopName(), "PSLIST") << StatusText();
    EXPECT_EQ(ListedValue("FileType"), "DAT");
    EXPECT_EQ(ListedValue("RecordFormat"), "Fixed");
    EXPECT_NE(ListedValue("RecordLength"), "<no row>");
    const std::string saved = Saved("DAT");
    EXPECT_NE(saved.find("Recfm=Fixed"), std::string::npos) << saved;
    EXPECT_NE(saved.find("EorType=None"), std::string::npos) << saved;
}

TEST_F(ProfilePanelsTest, NewOverAnExistingProfileAsksFirst)
{
    const std::string before = Saved("TXT");
    GlobalCmdExecute(session, "DIALOG FPNEW");
    // The small letters must still meet the existing TXT, and Fixed is chosen so that an overwrite
    // would change the file, whose format is Variable.
    Type(1, "txt");
    Type(2, "2");
    // Set before the commit, because the question is asked and answered while the commit runs.
    askAnswer = ANSWER_NO;
    DialogCommit(session);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("File profile 'TXT' exists already"), std::string::npos) << questions[0];
    EXPECT_EQ(Saved("TXT"), before);
    RunPosts();
    EXPECT_EQ(TopName(), "FPNEW");
}

// The edit command PROFILE tells that the profile is in use and shows its
// sheet: the panel of its record format over the profile of the task.
TEST_F(ProfilePanelsTest, TheEditCommandProfileShowsTheSheetOfTheTasksProfile)
{
    ScenarioFile file;
    file.profileName = "TXT";
    r3270::DlgStkPush(session, "task", file.fileName);
    // The task is opened with TXT as its profile name, so here the profile comes in use through
    // the task itself and not by a name written into it afterwards.
    ASSERT_NE(Open({"one line"}, file), nullptr);
    ASSERT_NE(task->profile, nullptr);

    EditCommandRun(session, "profile");
    EXPECT_NE(Told().find("File Profile 'TXT' is in use, you can view it but you can not modify it."),
              std::string::npos)
        << Told();
    RunPosts();
    ASSERT_EQ(TopName(), "PSLIST") << Told();
    EXPECT_EQ(Var("ZPROPSHEETTITLE"), "File Profile Options");
    EXPECT_EQ(ListedValue("FileType"), "TXT");
    EXPECT_EQ(ListedValue("RecordFormat"), "Variable");
    // The sheet could be on top although a message had come up on the way, so each box and the
    // status text are searched as well.
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("is not available yet"), std::string::npos) << box;
    EXPECT_EQ(StatusText().find("is not available yet"), std::string::npos) << StatusText();
}

TEST_F(ProfilePanelsTest, RecfmPanelsDoNothingWithoutAProfileBeingEdited)
{
    GlobalCmdExecute(session, "PROFILES");
    // The record-format panel needs a profile that is being edited. With only the list open the
    // request must leave the list on top and must not create a sheet.
    GlobalCmdExecute(session, "DIALOG FPRECFMV");
    EXPECT_EQ(TopName(), "FPTYPE");
    EXPECT_EQ(SessGetPropSheet(session), nullptr);
}

// --- Editor options ---

class EditorOptionsPanelTest : public ProfilePanelsTest {
protected:
    // The settings as a new installation has them.
    void SetUp() override
    {
        ProfilePanelsTest::SetUp();
        // The defaults go in first and the dialogs' folder after them, so that the panels come
        // from the shipped definitions whatever the defaults put into that path.
        MainProfileDefaults3270(session, first.path().c_str());
        VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryx3270/dialogs").c_str());
    }
    // Inside this fixture the name hides the Open that takes lines and a file, so a test here can
    // not call that one without qualifying it.
    void Open()
    {
        GlobalCmdExecute(session, "EDITOPTIONS");
        ASSERT_EQ(TopName(), "PSLIST") << StatusText();
        ASSERT_EQ(Var("ZPROPSHEETTITLE"), "Editor Options");
    }
};

TEST_F(EditorOptionsPanelTest, TheSheetListsItsTwentyOneSettingsInOrder)
{
    Open();
    const char* const names[] = {"NewEdits",
                                 "PopupMenuPrimaryCommands",
                                 "PopupMenuLineCommands",
                                 "ScrollModeVertical",
                                 "ScrollModeHorizontal",
                                 "ScrollHWhenCursorAtEdge",
                                 "ScrollVWhenEnterAtBottom",
                                 "ScrollSpeedExtendedSelect",
                                 "LineCmdFieldWidthEdit",
                                 "LineCmdFieldWidthBrowse",
                                 "DefaultColShiftAmount",
                                 "LinePosAfterFind",
                                 "CursorWidthInsert",
                                 "CursorWidthOvertype",
                                 "ShowLineNumbers",
                                 "LegacyDataShiftInChange",
                                 "PromptForSaveOnExit",
                                 "UndoEnable",
                                 "CheckFullStop",
                                 "EditWriteLock",
                                 "EditVirtualLoad"};
    const std::vector<std::string> rows = Rows("PsList.List");
    // Asserted before the loop, which indexes names by row number and would run past its end if
    // the sheet had more rows.
    ASSERT_EQ(rows.size(), std::size(names));
    // The name is the part of a row before the first blank; the value behind it is left out, so
    // the test does not depend on the defaults.
    for (size_t i = 0; i < rows.size(); i++)
        EXPECT_EQ(rows[i].substr(0, rows[i].find(' ')), names[i]) << i;
    auto* sheet = static_cast<PropSheet*>(SessGetPropSheet(session));
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->kind.c_str(), "EDITOPTIONS");
    EXPECT_STREQ(sheet->helpTopic.c_str(), "EDITOPTIONS");
    Property* scroll = PropSheetFind(sheet, "ScrollModeVertical");
    ASSERT_NE(scroll, nullptr);
    // Asserted so that choices[4], the last of the five, can be read.
    ASSERT_EQ(scroll->choiceCount, 5);
    EXPECT_STREQ(scroll->choices[0].c_str(), "CSR");
    EXPECT_STREQ(scroll->choices[4].c_str(), "DATA");
    Property* edits = PropSheetFind(sheet, "NewEdits");
    ASSERT_NE(edits, nullptr);
    EXPECT_STREQ(edits->choices[1].c_str(), "NewSession");
}

TEST_F(EditorOptionsPanelTest, AValueNoneOfTheChoicesIsListedAndStoredAsTheFirst)
{
    // "CURSOR" is not among the choices, which have "CSR". The list falls back to the first one,
    // and committing choice 1 replaces the odd value in the variable.
    VarSetValue(session, "ZSCROLL.VERT", "CURSOR");
    Open();
    EXPECT_EQ(ListedValue("ScrollModeVertical"), "CSR");
    Commit("ScrollModeVertical", "1");
    EXPECT_EQ(Var("ZSCROLL.VERT"), "CSR");
}

// Each setting committed through its editor panel reads back as it was:
// the variable holds it and the sheet built again lists it.
struct OptionTrip {
    const char* property;
    const char* variable;
    const char* typed;
    const char* stored;
};

TEST_F(EditorOptionsPanelTest, CommittedSettingsReadBackAsTheyWere)
{
    // Settings that appear twice are moved away and back, as ScrollModeVertical is to PAGE and
    // then to CSR, so the second commit has something to change. For a switch a single blank
    // counts as off, like an empty field.
    const OptionTrip cases[] = {
        {"ScrollModeVertical", "ZSCROLL.VERT", "3", "PAGE"},
        {"ScrollModeVertical", "ZSCROLL.VERT", "1", "CSR"},
        {"ScrollModeHorizontal", "ZSCROLL.HORIZ", "5", "DATA"},
        {"NewEdits", "ZNEWEDITS", "2", "NewSession"},
        {"CursorWidthInsert", "ZCURSORWIDTH.INSERT", "3", "Wide"},
        {"LineCmdFieldWidthEdit", "ZLCMDCOLS.EDIT", "5", "5"},
        {"ShowLineNumbers", "ZSHOWLINENUM", "", "FALSE"},
        {"ShowLineNumbers", "ZSHOWLINENUM", "x", "TRUE"},
        {"UndoEnable", "ZUNDO", "X", "TRUE"},
        {"UndoEnable", "ZUNDO", " ", "FALSE"},
        {"CheckFullStop", "ZCHECKFULLSTOP", "X", "TRUE"},
        {"PromptForSaveOnExit", "ZPROMPTONEXIT", "", "FALSE"},
    };
    // Set before the sheet is built, which reads the variables then, so that the X typed later is
    // a real change.
    VarSetValue(session, "ZUNDO", "FALSE");
    Open();
    for (const OptionTrip& c : cases) {
        Commit(c.property, c.typed);
        EXPECT_EQ(Var(c.variable), c.stored) << c.property << " typed '" << c.typed << "'";
        EXPECT_EQ(ListedValue(c.property), c.stored) << c.property;
    }
    // Built again from the variables, the sheet lists what was stored.
    ::DlgStkPop(session);
    Open();
    EXPECT_EQ(ListedValue("ScrollModeVertical"), "CSR");
    EXPECT_EQ(ListedValue("NewEdits"), "NewSession");
    EXPECT_EQ(ListedValue("ShowLineNumbers"), "TRUE");
    EXPECT_EQ(ListedValue("PromptForSaveOnExit"), "FALSE");
    // The boolean editor shows the stored value as its display text.
    LineCmd(EntryOf("PsList.List", "ShowLineNumbers "), "E");
    DialogCommit(session);
    RunPosts();
    ASSERT_EQ(TopName(), "PSBOOL");
    // The stored TRUE must appear as the X that a user would type, not as the word held in the
    // variable.
    EXPECT_EQ(Field(1), "X");
}

TEST_F(EditorOptionsPanelTest, WriteLockAndVirtualLoadGoTogether)
{
    VarSetValue(session, "ZEDITWRITELOCK", "FALSE");
    VarSetValue(session, "ZEDITVIRTUALLOAD", "FALSE");
    Open();
    // The switch is asked for while the lock is off. The commit ends on the list as usual, but the
    // variable stays FALSE.
    Commit("EditVirtualLoad", "X");
    EXPECT_EQ(Var("ZEDITVIRTUALLOAD"), "FALSE") << "no virtual load without the write lock";
    // Turning on the lock brings the virtual load with it, although only the lock was typed.
    Commit("EditWriteLock", "X");
    EXPECT_EQ(Var("ZEDITWRITELOCK"), "TRUE");
    EXPECT_EQ(Var("ZEDITVIRTUALLOAD"), "TRUE");
    // The tie works one way here: the load can be turned off alone and the lock stays on. The load
    // is then already off when the lock follows, and must stay so.
    Commit("EditVirtualLoad", "");
    EXPECT_EQ(Var("ZEDITVIRTUALLOAD"), "FALSE");
    EXPECT_EQ(Var("ZEDITWRITELOCK"), "TRUE");
    Commit("EditWriteLock", "");
    EXPECT_EQ(Var("ZEDITWRITELOCK"), "FALSE");
    EXPECT_EQ(Var("ZEDITVIRTUALLOAD"), "FALSE");
}

TEST_F(EditorOptionsPanelTest, PopupCommandsAreSplitAndNeedARestart)
{
    Open();
    // Commas separate the commands and the blanks around them are dropped. Quotes hold a command
    // with a blank together, so the third entry is CC x without its quotes.
    Commit("PopupMenuLineCommands", "I, D, \"CC x\"");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.1"), "I");
    EXPECT_EQ(Var("ZEDIT.POP.LCMD.3"), "CC x");
    // Longer than the screen is wide, the message stands in a box.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Changes to Edit popup commands do not take effect until you exit RYX and re-start.");
}

TEST_F(EditorOptionsPanelTest, ABadCurrentValueKeepsThePanelAway)
{
    // A switch takes TRUE or FALSE, so "yes" makes the building of the sheet fail and the panel is
    // not shown.
    VarSetValue(session, "ZUNDO", "yes");
    GlobalCmdExecute(session, "EDITOPTIONS");
    EXPECT_NE(TopName(), "PSLIST");
    // The message may come in a box or on the status row, so the last box is used when there is
    // one.
    const std::string said = boxes.empty() ? StatusText() : boxes.back();
    EXPECT_NE(said.find("PropertyAdd: invalid BOOL value"), std::string::npos) << said;
}

TEST_F(EditorOptionsPanelTest, TheApplyRefusesWhatTheSheetDoesNotHave)
{
    // Given a known value so that the refused ShowToolbar reply can be shown to have changed
    // nothing.
    VarSetValue(session, "ZTOOLBAR", "TRUE");
    // A reply has the form name=value. This one has a known name but no '=', and is refused with
    // -1 like an unknown name or one in the wrong case.
    EXPECT_EQ(DlgEdOptGenReply(session, "UndoEnable"), -1);
    EXPECT_EQ(DlgEdOptGenReply(session, "ShowToolbar=FALSE"), -1) << "ryxgui's setting, not this program's";
    EXPECT_EQ(DlgEdOptGenReply(session, "undoenable=TRUE"), -1) << "names are exact";
    EXPECT_EQ(Var("ZTOOLBAR"), "TRUE");
    // The same call with an exact name and a value returns 0 and stores it, which shows that the
    // refusals above come from the replies themselves.
    EXPECT_EQ(DlgEdOptGenReply(session, "ShowLineNumbers=FALSE"), 0);
    EXPECT_EQ(Var("ZSHOWLINENUM"), "FALSE");
}

} // namespace
