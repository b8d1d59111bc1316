// The colourisation panels of ryx3270 over the shipped definitions: the
// CLRLIST line commands, CLRWORD and CLRFIELD for a new and an existing
// type with their checks, the word list of one set (CLRWORDS) and adding
// words (CLRWORDNEW), each read back from the type's file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/variables.h"
#include "panel3270/panels/colourise_panels_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/colour_profile_edit.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Gives each test an empty type folder, no type being edited and an empty panel stack. The type
// under edit is kept outside the fixture, so it has to be ended on both sides of a test.
class ColourisePanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;
    // Put on the path by the test that needs folder markers in the list.
    ScratchDir second;

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        ColourisePanels3270Install();
        // Set before DlgClrList below, so that the list is built from the scratch folder.
        VarSetValue(session, CLR_PATH_VAR, dir.path().c_str());
        ColorProfileResetOnceMessages();
        // Showing the list ends any editing a test before left.
        DlgClrList(session);
        // DlgClrList leaves its own list frame behind; popping it lets a test count depths from an
        // empty stack.
        DlgStkPopAll(session);
    }
    void TearDown() override
    {
        // Ends the editing while the session can still be used, hence before the base's TearDown.
        DlgClrList(session);
        DlgStkPopAll(session);
        Panel3270Scenario::TearDown();
    }
    // A word type with two words in set 1 and one in set 2 (the file keeps
    // the sets that have words, in their order), or a field type.
    void MakeWordType(const char* name)
    {
        // The profile belongs to this helper: it is filled in memory, reaches the disk with
        // ColorProfileWrite and is freed at the end. The tests see the type through its file
        // alone.
        ColorProfile* p = ColorProfileNew(session, name);
        ASSERT_NE(p, nullptr);
        p->literalFg = 4;
        p->literalBg = 1;
        p->sets[0].fg = 10;
        p->sets[0].bg = 3;
        // One string carries two words parted by a blank, which is why the word list of set 1
        // later counts 2.
        ColorWordsAdd(session, p, &p->sets[0], "MOVE ADD", 0);
        p->sets[1].fg = 12;
        p->sets[1].bg = 3;
        ColorWordsAdd(session, p, &p->sets[1], "STOP", 0);
        ASSERT_EQ(ColorProfileWrite(session, p), 0);
        ColorProfileFree(p);
    }
    void MakeFieldType(const char* name)
    {
        ColorProfile* p = ColorProfileNew(session, name);
        ASSERT_NE(p, nullptr);
        // A type with a field and no words. This is what makes E on its row open CLRFIELD, where
        // the word type opens CLRWORD.
        p->fieldCount = 1;
        p->fields[0] = {1, 6, 4, 1, "SEQ"};
        ASSERT_EQ(ColorProfileWrite(session, p), 0);
        ColorProfileFree(p);
    }
    // Goes by content, so an empty file counts as no type, just like a missing one.
    bool TypeExists(const char* name) { return !ReadFileBytes(dir.Join(std::string(name) + ".clr")).empty(); }
    // The stem picks the list to search, ClrList.List for types or ClrWords.List for words. Rows
    // start at 1, so 0 means the text is not listed.
    int EntryOf(const char* stem, const std::string& text)
    {
        const int n = VarGetInt(session, (std::string(stem) + ".0").c_str());
        for (int i = 1; i <= n; i++)
            if (VarGetValue(session, (std::string(stem) + "." + std::to_string(i)).c_str()) == text)
                return i;
        return 0;
    }
    void Show(const char* panelName)
    {
        DialogRunByName3270(session, panelName);
        ASSERT_EQ(panel->TopName(), panelName) << StatusText();
    }
};

// --- CLRLIST ---

struct TypeListCase {
    const char* title;
    std::vector<std::pair<const char*, const char*>> rows; // row text, command
    // The full message, compared for equality; when it is empty the message is not looked at.
    const char* told;
    // What the rows ask for. The test works out the expected depth from it, since a case that
    // returns to the list has popped the list's frame.
    std::vector<std::string> posts;
    // Types whose files must have disappeared after the commit.
    std::vector<const char*> gone;
};

// The walk goes on after D and C, so two such rows in one commit both take effect. The small e
// shows that commands are accepted in either case.
const TypeListCase kTypeListCases[] = {
    {"E of a word type edits its words", {{"WRD", "e"}}, "", {"DIALOG CLRWORD"}, {}},
    {"E of a field type edits its fields", {{"FLD", "E"}}, "", {"DIALOG CLRFIELD"}, {}},
    {"two C rows open two copy panels", {{"WRD", "C"}, {"FLD", "C"}}, "", {"DIALOG COPYOBJ", "DIALOG COPYOBJ"}, {}},
    {"R opens the rename panel", {{"FLD", "R"}}, "", {"DIALOG RENAMEOBJ"}, {}},
    {"two D rows delete both and pop the list once", {{"WRD", "D"}, {"FLD", "D"}}, "", {"DIALOG CLRLIST"},
     {"WRD", "FLD"}},
    {"another letter stops the walk", {{"WRD", "X"}}, "'X' line command not supported in this list",
     {"DIALOG CLRLIST"}, {}},
    {"no command at all", {}, "Specify line command before commiting dialog.", {"DIALOG CLRLIST"}, {}},
};

TEST_F(ColourisePanelsTest, EachLineCommandOfTheTypeList)
{
    for (const TypeListCase& c : kTypeListCases) {
        SCOPED_TRACE(c.title);
        // Both types are written anew for each case, because the D case deletes them.
        MakeWordType("WRD");
        MakeFieldType("FLD");
        Show("CLRLIST");
        const int depth = panel->Depth();
        for (const auto& [row, command] : c.rows)
            ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", row), command)) << row;
        Forget();
        panel->Commit();
        if (c.told[0] != '\0') {
            EXPECT_EQ(Told(), c.told);
        }
        // The posted commands are thrown away, not run, so the depth is the one the commit itself
        // left. Going back to the list gives one less, because its frame is popped before the list
        // is posted; copy, rename and edit keep the list below them.
        PostedCmds().Clear(session);
        EXPECT_EQ(panel->Depth(), depth - (c.posts == std::vector<std::string>{"DIALOG CLRLIST"} ? 1 : 0))
            << "only the list's own frame is popped";
        for (const char* name : c.gone)
            EXPECT_FALSE(TypeExists(name)) << name;
        DlgStkPopAll(session);
        // An E case leaves its type under edit. Showing the list ends that, and the pop after it
        // removes the frame this adds.
        DlgClrList(session);
        DlgStkPopAll(session);
    }
}

// A D row and a later row of an unknown letter in one commit: the list's
// frame is popped once, and the menu under the list stays.
TEST_F(ColourisePanelsTest, AnUnknownLetterAfterADRowKeepsTheFrameBelowTheTypeList)
{
    MakeWordType("WRD");
    MakeFieldType("FLD");
    // Menu and list make a depth of 2. A second pop for the unknown letter would remove the menu,
    // and the list shown again would end at depth 1.
    r3270::DlgStkPush(session, FRAME_MENU, "COLOR");
    Show("CLRLIST");
    ASSERT_EQ(panel->Depth(), 2);
    const int d = EntryOf("ClrList.List", "FLD");
    const int x = EntryOf("ClrList.List", "WRD");
    // The list is sorted by name, FLD before WRD, so the D row is handled first as the case
    // requires.
    ASSERT_LT(d, x);
    ASSERT_TRUE(panel->LineCmd(d, "D"));
    ASSERT_TRUE(panel->LineCmd(x, "X"));
    Forget();
    panel->Commit();
    EXPECT_EQ(Told(), "'X' line command not supported in this list");
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRLIST"});
    EXPECT_EQ(panel->Depth(), 2) << "the menu under the list is kept";
    EXPECT_EQ(panel->TopName(), "CLRLIST");
    EXPECT_FALSE(TypeExists("FLD"));
    // The row with the unknown letter is left alone, while the deletion done before it stands.
    EXPECT_TRUE(TypeExists("WRD"));
}

TEST_F(ColourisePanelsTest, TheListPostsWhatItsRowsAskAndNamesTheRowForCopyAndRename)
{
    MakeWordType("WRD");
    Show("CLRLIST");
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "C"));
    panel->Commit();
    EXPECT_EQ(VarGetValue(session, "ZCOPYOBJ.TITLE"), std::string("Copy Program Source Colorization"));
    EXPECT_EQ(VarGetValue(session, "COPYOBJ.FROM"), std::string("WRD"));
    // Peek leaves the command in the queue, so the Clear that follows is what removes it. The copy
    // panel never opens, and the list is still on top for the R row.
    EXPECT_EQ(PostedCmds().Peek(session), std::string("DIALOG COPYOBJ"));
    PostedCmds().Clear(session);
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "R"));
    panel->Commit();
    EXPECT_EQ(VarGetValue(session, "ZRENAMEOBJ.TITLE"), std::string("Rename Program Source Colorization"));
    EXPECT_EQ(VarGetValue(session, "RENAMEOBJ.FROM"), std::string("WRD"));
    PostedCmds().Clear(session);
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "E"));
    panel->Commit();
    // This time the command is run, since the checks below read the fields of the panel it opens.
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORD"});
    EXPECT_EQ(panel->TopName(), "CLRWORD");
    EXPECT_EQ(panel->Shown("CLRWORD.Name"), "WRD");
    EXPECT_EQ(panel->Shown("CLRWORD.LiteralFG"), "4");
    // 10 and 12 are the foregrounds MakeWordType gave to sets 1 and 2; the panel numbers the sets
    // from 1 and the array from 0.
    EXPECT_EQ(panel->Shown("CLRWORD.FG1"), "10");
    EXPECT_EQ(panel->Shown("CLRWORD.FG2"), "12");
    EXPECT_EQ(panel->Shown("CLRWORD.FG3"), "0") << "a set without colours shows 0 and 2";
    EXPECT_EQ(panel->Shown("CLRWORD.BG3"), "2");
}

TEST_F(ColourisePanelsTest, EOnAMarkerRowFailsAndShowsTheListAgain)
{
    MakeWordType("WRD");
    // An empty file is enough here, as the test needs a second folder on the path and never opens
    // this type.
    second.Write("OTHER.clr", "");
    VarSetValue(session, CLR_PATH_VAR, (dir.path() + ";" + second.path()).c_str());
    Show("CLRLIST");
    ASSERT_EQ(std::string(VarGetValue(session, "ClrList.List.1")).rfind("<In: ", 0), 0u);
    ASSERT_TRUE(panel->LineCmd(1, "E"));
    panel->Commit();
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRLIST"});
    // A marker names no type, so nothing may be left under edit after the failed E.
    EXPECT_EQ(ClrEdited3270(), nullptr);
}

// --- CLRWORD ---

TEST_F(ColourisePanelsTest, ANewTypeGetsItsNameInThePanelAndAnUnsetLiteralPairIsStoredAsShown)
{
    // Opened directly, with no type chosen from a list, the panel starts a new type under a
    // placeholder name.
    Show("CLRWORD");
    EXPECT_EQ(panel->Shown("CLRWORD.Name"), "?NAME?");
    EXPECT_EQ(panel->Shown("CLRWORD.LiteralFG"), "0");
    EXPECT_EQ(panel->Shown("CLRWORD.LiteralBG"), "2");
    // The pair is one text in the variable and two fields on the panel, both starting at 0 on 2.
    EXPECT_EQ(VarGetValue(session, "ColorLiteral"), std::string("0,2"));
    EXPECT_EQ(panel->Shown("CLRWORD.FG8"), "0") << "a set without words is shown too";
    EXPECT_EQ(panel->Shown("CLRWORD.CaseSense"), "");
    ASSERT_TRUE(panel->Type("CLRWORD.Name", "ASM"));
    // A small x goes in, 1 is stored in the profile and a capital X is shown afterwards.
    ASSERT_TRUE(panel->Type("CLRWORD.CaseSense", "x"));
    ASSERT_TRUE(panel->Type("CLRWORD.Delimiters", " ,()"));
    panel->Commit();
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORD"}) << "the panel stays";
    // Reads the type back from its file, so the checks do not depend on the copy still under edit.
    // The caller has to free it.
    ColorProfile* saved = ColorProfileRead(session, "ASM");
    ASSERT_NE(saved, nullptr) << Told();
    // These two colours were never typed. The pair the panel displayed, 0,2, is stored as it
    // stood.
    EXPECT_EQ(saved->literalFg, 0);
    EXPECT_EQ(saved->literalBg, 2);
    EXPECT_EQ(saved->caseSense, 1) << "a switch typed as x reads back as on";
    ColorProfileFree(saved);
    EXPECT_EQ(panel->Shown("CLRWORD.CaseSense"), "X");
    EXPECT_EQ(panel->Shown("CLRWORD.Name"), "ASM");
}

TEST_F(ColourisePanelsTest, TheWordPanelsChecksKeepTheFileAsItWas)
{
    const struct {
        const char* title;
        // Variables and texts typed over a freshly opened WRD. Each case breaks one rule, for
        // example 16 as the first colour above the range of 0 to 15.
        std::vector<std::pair<const char*, const char*>> typed;
        const char* told;
    } cases[] = {
        {"a name that is no file name", {{"CLRWORD.Name", "..\\X"}}, "Colorization type must be all alphanumeric"},
        {"a word-set colour out of range", {{"CLRWORD.FG1", "16"}},
         "'Wordset 1' foreground color must be between 0 and 15."},
        {"a col-to-end comment in column 0",
         {{"CLRWORD.CommentColToEnd", "*"}, {"CLRWORD.ColToEndFG", "4"}, {"CLRWORD.CommentColToEndCol", "0"}},
         "Comment column must be greater than 0."},
        {"a begin comment without its end", {{"CLRWORD.CommentBegin", "/*"}, {"CLRWORD.BegEndFG", "4"}},
         "Comment 'to chars' missing."},
    };
    MakeWordType("WRD");
    // The whole file is kept for a byte comparison, so even a partly written type would be
    // noticed.
    const std::string before = ReadFileBytes(dir.Join("WRD.clr"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Ends the editing of the case before, so that E loads the file again and refused input
        // does not carry over into this case.
        DlgClrList(session);
        DlgStkPopAll(session);
        ColorProfile* p = ColorProfileRead(session, "WRD");
        // Makes sure the file can still be read. This copy is separate from the one the panel
        // edits and is freed before anything is typed.
        ASSERT_NE(p, nullptr);
        // Opened as the list's E does it.
        Show("CLRLIST");
        ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "E"));
        panel->Commit();
        panel->RunPosts();
        ColorProfileFree(p);
        ASSERT_EQ(panel->TopName(), "CLRWORD");
        for (const auto& [variable, text] : c.typed)
            ASSERT_TRUE(panel->Type(variable, text)) << variable;
        Forget();
        panel->Commit();
        // Compares the start of the message, because the table gives some messages without their
        // endings.
        EXPECT_EQ(Told().rfind(c.told, 0), 0u) << Told();
        EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORD"});
        EXPECT_EQ(ReadFileBytes(dir.Join("WRD.clr")), before);
        DlgStkPopAll(session);
    }
}

TEST_F(ColourisePanelsTest, AnEmptyBeginCommentKeepsItsColoursOnThePanel)
{
    Show("CLRWORD");
    ASSERT_TRUE(panel->Type("CLRWORD.Name", "KEEP"));
    // The colours are typed while the begin comment stays empty, so they belong to a comment the
    // type does not have.
    ASSERT_TRUE(panel->Type("CLRWORD.BegEndFG", "4"));
    ASSERT_TRUE(panel->Type("CLRWORD.BegEndBG", "5"));
    panel->Commit();
    EXPECT_TRUE(TypeExists("KEEP")) << Told();
    // After the save the type is still under edit; the pointer is checked first because the next
    // line reads through it.
    ASSERT_NE(ClrEdited3270(), nullptr);
    EXPECT_EQ(ClrEdited3270()->commentBegin, std::string(""));
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORD"});
    // The panel has been filled again by the posted command, so 4 and 5 come from the type and are
    // not what was left in the fields.
    EXPECT_EQ(panel->Shown("CLRWORD.BegEndFG"), "4");
    EXPECT_EQ(panel->Shown("CLRWORD.BegEndBG"), "5");
}

// --- CLRWORDS, CLRWORDNEW ---

TEST_F(ColourisePanelsTest, TheWordListOfASetRemovesAndAddsWords)
{
    MakeWordType("WRD");
    Show("CLRLIST");
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "E"));
    panel->Commit();
    panel->RunPosts();
    // The operand counts from 1, so this opens the set stored at index 0, the one with MOVE and
    // ADD.
    GlobalCmdExecute(session, "EDITCLRWORDS 1");
    ASSERT_EQ(panel->TopName(), "CLRWORDS") << StatusText();
    EXPECT_EQ(VarGetInt(session, "ClrWords.List.0"), 2);
    const int depth = panel->Depth();
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrWords.List", "MOVE"), "D"));
    panel->Commit();
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORDS"});
    // The list pops its frame and is then shown again, which leaves the depth as it was before the
    // commit.
    EXPECT_EQ(panel->Depth(), depth);
    EXPECT_EQ(VarGetInt(session, "ClrWords.List.0"), 1);
    EXPECT_EQ(EntryOf("ClrWords.List", "MOVE"), 0);
    // NEW on the list opens CLRWORDNEW; its words join the set.
    Show("CLRWORDNEW");
    // Two blanks between the words do not make an empty word: the set goes from 1 word to 3. The
    // type is not case sensitive, so perform is listed as PERFORM.
    ASSERT_TRUE(panel->Type("CLRWORDNEW.Words", "perform  exit"));
    panel->Commit();
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORDS"});
    EXPECT_EQ(panel->TopName(), "CLRWORDS");
    EXPECT_EQ(VarGetInt(session, "ClrWords.List.0"), 3);
    EXPECT_NE(EntryOf("ClrWords.List", "PERFORM"), 0);
    // Read from the file without any save on the word-type panel, so removing and adding words
    // write the type at once.
    ColorProfile* saved = ColorProfileRead(session, "WRD");
    ASSERT_NE(saved, nullptr);
    const std::vector<std::string> words = ClrWordList(&saved->sets[0]);
    EXPECT_EQ(words.size(), 3u);
    ColorProfileFree(saved);
    // A commit without a line command leaves the list as it is.
    Forget();
    panel->Commit();
    // Nothing is posted, unlike on the type list, which asks for a line command and shows itself
    // again.
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{});
    EXPECT_EQ(panel->TopName(), "CLRWORDS");
}

// The same on the word list: a D row and a later unknown letter keep the
// word-type panel under the list.
TEST_F(ColourisePanelsTest, AnUnknownLetterAfterADRowKeepsThePanelBelowTheWordList)
{
    MakeWordType("WRD");
    Show("CLRLIST");
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "E"));
    panel->Commit();
    panel->RunPosts();
    GlobalCmdExecute(session, "EDITCLRWORDS 1");
    ASSERT_EQ(panel->TopName(), "CLRWORDS") << StatusText();
    // Counts the panels below as well, CLRWORD among them, so losing one to a second pop would
    // show as a smaller depth.
    const int depth = panel->Depth();
    const int d = EntryOf("ClrWords.List", "ADD");
    const int x = EntryOf("ClrWords.List", "MOVE");
    // ADD sorts before MOVE although MakeWordType added them the other way round, so the D row is
    // walked first.
    ASSERT_LT(d, x);
    ASSERT_TRUE(panel->LineCmd(d, "D"));
    ASSERT_TRUE(panel->LineCmd(x, "X"));
    Forget();
    panel->Commit();
    EXPECT_EQ(Told(), "'X' line command not supported in this list");
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRWORDS"});
    EXPECT_EQ(panel->Depth(), depth) << "the word-type panel under the list is kept";
    EXPECT_EQ(panel->TopName(), "CLRWORDS");
    EXPECT_EQ(EntryOf("ClrWords.List", "ADD"), 0);
    // The word with the unknown letter stays in the set.
    EXPECT_NE(EntryOf("ClrWords.List", "MOVE"), 0);
}

TEST_F(ColourisePanelsTest, TheWordSetNumberOfTheList)
{
    MakeWordType("WRD");
    Show("CLRLIST");
    ASSERT_TRUE(panel->LineCmd(EntryOf("ClrList.List", "WRD"), "E"));
    panel->Commit();
    panel->RunPosts();
    const struct {
        const char* operand;
        bool shown;
        // The rows the list should have. Set 2 has the single word STOP, set 5 is valid but empty,
        // and 0 is taken as set 1 with its two words. 9 lies beyond the sets and "two" is no
        // number, so no list opens for them.
        int count;
    } cases[] = {{"2", true, 1}, {"5", true, 0}, {"0", true, 2}, {"9", false, 0}, {"two", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand);
        Forget();
        GlobalCmdExecute(session, (std::string("EDITCLRWORDS ") + c.operand).c_str());
        // Compares two truth values, so a list that opens for a bad operand fails just as one that
        // stays closed for a good one.
        EXPECT_EQ(panel->TopName() == "CLRWORDS", c.shown) << Told();
        if (c.shown) {
            EXPECT_EQ(VarGetInt(session, "ClrWords.List.0"), c.count);
        } else {
            EXPECT_NE(Told().find("Word set"), std::string::npos) << Told();
        }
        // Takes off the list alone, so that the next operand starts from the word-type panel
        // again.
        if (panel->TopName() == "CLRWORDS")
            ::DlgStkPop(session);
    }
}

// --- CLRFIELD ---

TEST_F(ColourisePanelsTest, ANewFieldTypeIsCheckedRowByRowAndSavedWhenEveryRowPasses)
{
    Show("CLRFIELD");
    EXPECT_EQ(panel->Shown("CLRFIELD.Name"), "?NAME?");
    EXPECT_EQ(VarGetValue(session, "Color1"), std::string("0,2"));
    // Typing the placeholder itself stands for a user who commits without giving the type a name.
    ASSERT_TRUE(panel->Type("CLRFIELD.Name", "?NAME?"));
    Forget();
    panel->Commit();
    EXPECT_NE(Told().find("Colorization type"), std::string::npos) << "the placeholder is no file name: " << Told();
    // Runs the repeated panel, so the fields typed next go into a freshly shown CLRFIELD.
    panel->RunPosts();
    // Row 1 is valid, columns 1 to 8. Row 2 runs from 9 to 5, so the check fails there after row 1
    // has already passed.
    ASSERT_TRUE(panel->Type("CLRFIELD.Name", "REC"));
    ASSERT_TRUE(panel->Type("CLRFIELD.Name1", "KEY"));
    ASSERT_TRUE(panel->Type("CLRFIELD.From1", "1"));
    ASSERT_TRUE(panel->Type("CLRFIELD.To1", "8"));
    ASSERT_TRUE(panel->Type("CLRFIELD.FG1", "4"));
    ASSERT_TRUE(panel->Type("CLRFIELD.BG1", "1"));
    ASSERT_TRUE(panel->Type("CLRFIELD.Name2", "DATA"));
    ASSERT_TRUE(panel->Type("CLRFIELD.From2", "9"));
    ASSERT_TRUE(panel->Type("CLRFIELD.To2", "5"));
    ASSERT_TRUE(panel->Type("CLRFIELD.FG2", "3"));
    ASSERT_TRUE(panel->Type("CLRFIELD.BG2", "0"));
    Forget();
    panel->Commit();
    EXPECT_EQ(Told(), "Field 2, 'To' column must be greater or equal to 'From' column.");
    // One bad row stops the whole save; the valid first row is not written on its own.
    EXPECT_FALSE(TypeExists("REC"));
    EXPECT_EQ(panel->RunPosts(), std::vector<std::string>{"DIALOG CLRFIELD"});
    EXPECT_EQ(panel->Shown("CLRFIELD.Name1"), "KEY") << "the rows before the refused one are kept";
    // The second row is typed again in full, now from 9 to 72, while the first is not, so the
    // saved KEY below comes from what the panel kept.
    ASSERT_TRUE(panel->Type("CLRFIELD.Name2", "DATA"));
    ASSERT_TRUE(panel->Type("CLRFIELD.From2", "9"));
    ASSERT_TRUE(panel->Type("CLRFIELD.To2", "72"));
    ASSERT_TRUE(panel->Type("CLRFIELD.FG2", "3"));
    ASSERT_TRUE(panel->Type("CLRFIELD.BG2", "0"));
    panel->Commit();
    ColorProfile* saved = ColorProfileRead(session, "REC");
    ASSERT_NE(saved, nullptr) << Told();
    // Rows 1 and 2 of the panel are stored at indexes 0 and 1; the rows left empty add no fields.
    EXPECT_EQ(saved->fieldCount, 2);
    EXPECT_EQ(saved->fields[0].name, std::string("KEY"));
    EXPECT_EQ(saved->fields[1].to, 72);
    EXPECT_EQ(saved->fields[1].fg, 3);
    ColorProfileFree(saved);
}

} // namespace
