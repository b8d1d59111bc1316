// ryx3270's dialog panels on a headless screen: the runner's painting and
// frame, the commit's reading of each field kind and its chain, the
// boolean conversions, COMMIT_MACRO posts, lists with their scrolling and
// line commands, and the FIND, CHANGE and LOCATE panels end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/variables.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/screen_session_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

class DialogPanelTest : public Screen3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        // The display texts of boolean fields, as the program sets them.
        SessSetBoolTexts(session, "X", " ");
        VarSetValue(session, "ZPATH.DIALOGS", dir.path().c_str());
        VarSetValue(session, "ZCACHE.DIALOGS", "TRUE");
        r3270::DlgStkPush(session, "task", "base");
    }
    void TearDown() override
    {
        TextDlgCacheFree(session);
        Screen3270Scenario::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { dir.Write(name + ".dlg", text); }

    // Input fields are numbered from 1 in the order of the definition, and texts, outputs and
    // buttons are not counted: in kForm, Name is 1, Notes 2, Count 3, Kind 4 and Secret 5. The
    // result is null for a field that was not painted.
    DlmObject* Field(int n) { return DlmObjectFind(screen, ("DLG_INFIELD_" + std::to_string(n)).c_str()); }
    void Type(int n, const char* text)
    {
        DlmObject* f = Field(n);
        ASSERT_NE(f, nullptr) << n;
        DlmObjectSetText(screen, f, text);
    }
    std::string Top() const
    {
        const DlgStkFrame* top = DlgStkTop(session);
        return top == nullptr ? "" : std::string(top->kind.c_str()) + ":" + top->name.c_str();
    }
    std::string Get(const char* name) { return VarGetValue(session, name); }
};

// Holds the object kinds these tests use, apart from LIST. The definition spells a variable as
// Name while the tests use XFORM.NAME, so the case of the name makes no difference here.
const char* kForm = "DIALOG { TITLE='Form test' }\n"
                    "OBJ { TYPE=STATIC ROW=3 COL=2 TEXT='Name' }\n"
                    "OBJ { TYPE=INPUT_TEXT ROW=3 COL=10 WIDTH=10 VAR=Name }\n"
                    "OBJ { TYPE=INPUT_BOOL ROW=4 COL=10 TEXT=Notes VAR=Notes }\n"
                    "OBJ { TYPE=INPUT_NUMBER ROW=5 COL=10 WIDTH=5 VAR=Count RANGE=1,64000 }\n"
                    "OBJ { TYPE=INPUT_CHOICE ROW=6 COL=10 VAR=Kind CHOICES='Fixed,Variable' }\n"
                    "OBJ { TYPE=INPUT_TEXT ROW=7 COL=10 WIDTH=10 VAR=Secret PASSWORD=YES }\n"
                    "OBJ { TYPE=OUTPUT ROW=8 COL=10 WIDTH=20 VAR=Shown }\n"
                    "OBJ { TYPE=BUTTON ROW=9 COL=10 WIDTH=10 TEXT=Go COMMAND=GOCMD }\n"
                    "OBJ { TYPE=SEPARATOR ROW=10 }\n";

TEST_F(DialogPanelTest, TheRunnerPaintsEveryKindOfObjectAndPushesOneFrame)
{
    Write("XFORM", kForm);
    VarSetValue(session, "XFORM.NAME", "abcdefghijklmn");
    DialogSetBool(session, "XFORM.NOTES", "TRUE");
    VarSetValue(session, "XFORM.KIND", "Variable");
    VarSetValue(session, "XFORM.SECRET", "hush42");
    VarSetValue(session, "XFORM.SHOWN", "out");
    ASSERT_EQ(DialogRun(session, "xform"), 0) << StatusText() << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(Top(), "dialog:XFORM");
    EXPECT_EQ(RowText(1).substr(0, 12), "COMMAND ===>");
    // The row text starts at column 1, so COL=10 follows nine characters. The value has 14 letters
    // and the field shows the first 10.
    EXPECT_EQ(RowText(3), " Name    abcdefghij");
    EXPECT_EQ(RowText(4), "         Notes X (X=True)");
    EXPECT_EQ(RowText(5), "               (1 to 64000)") << "one blank column after the field";
    // The variable holds the text Variable, but a choice field shows its position in CHOICES, here
    // 2.
    EXPECT_EQ(RowText(6), "         2 (1=Fixed, 2=Variable)");
    EXPECT_EQ(RowText(7), "         ******") << "a password field is masked";
    EXPECT_EQ(RowText(8), "         out");
    // Go is centred in the width of 10: (10 - 2) / 2 = 4 blanks ahead of it, which puts it in
    // column 14.
    EXPECT_EQ(RowText(9), "             Go");
    EXPECT_EQ(RowText(10), std::string(static_cast<size_t>(DlmGetCols(screen) - 1), '-'))
        << "a separator ends in the last column but one";
    char secret[64];
    DlmFieldGetText(screen, Field(5), secret, sizeof secret);
    EXPECT_STREQ(secret, "hush42") << "the field keeps the typed text";
    DlmObject* button = DlmObjectFind(screen, "DLGBUTTON");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->action, "GOCMD");
    // Shown again (after a failed commit): no second frame.
    ASSERT_EQ(DialogRun(session, "XFORM"), 0);
    EXPECT_EQ(DlgStkDepth(session), 2);
}

TEST_F(DialogPanelTest, AnObjectOnTheLastBodyRowIsNotPaintedWhileAListReachesIt)
{
    // The last body row is the count of body rows plus 1, for example row 23 with 22 body rows. A
    // static there stays unpainted, yet a list that starts in row 3 uses it and shows entry 23 - 2
    // = 21.
    const int last = DlmGetBodyRows(screen) + 1;
    Write("XLAST", "DIALOG { }\nOBJ { TYPE=STATIC ROW=" + std::to_string(last) + " COL=2 TEXT=hidden }\n");
    ASSERT_EQ(DialogRun(session, "XLAST"), 0);
    EXPECT_EQ(RowText(last), "");
    VarSetValue(session, "XLIST2.L.0", "40");
    for (int i = 1; i <= 40; i++)
        VarSetValue(session, ("XLIST2.L." + std::to_string(i)).c_str(), ("e" + std::to_string(i)).c_str());
    Write("XLIST2", "DIALOG { }\nOBJ { TYPE=LIST ROW=3 VAR=L }\n");
    ASSERT_EQ(DialogRun(session, "XLIST2"), 0);
    EXPECT_EQ(RowText(last), "  e" + std::to_string(last - 2));
}

TEST_F(DialogPanelTest, AMissingDefinitionShowsTheFrameBelowAgain)
{
    EXPECT_EQ(DialogRun(session, "NOSUCH"), -1);
    EXPECT_EQ(Top(), "task:base");
    EXPECT_EQ(StatusText().find("Dialog definition 'NOSUCH.dlg' not found."), 0u);
}

TEST_F(DialogPanelTest, TheCachedDefinitionIsUsedUntilCachingIsOff)
{
    Write("XCACHE", "DIALOG { TITLE=a }\nOBJ { TYPE=STATIC ROW=3 COL=2 TEXT=old }\n");
    ASSERT_EQ(DialogRun(session, "XCACHE"), 0);
    // The file now says new, but the cached definition is used and row 3 still shows old. With
    // caching off the file is read again, and the number of cached definitions stays at 1.
    Write("XCACHE", "DIALOG { TITLE=a }\nOBJ { TYPE=STATIC ROW=3 COL=2 TEXT=new }\n");
    ASSERT_EQ(DialogRun(session, "XCACHE"), 0);
    EXPECT_EQ(RowText(3), " old");
    VarSetValue(session, "ZCACHE.DIALOGS", "FALSE");
    ASSERT_EQ(DialogRun(session, "XCACHE"), 0);
    EXPECT_EQ(RowText(3), " new");
    EXPECT_EQ(TextDlgCacheOf(session).definitions.size(), 1u) << "one copy kept";
}

TEST_F(DialogPanelTest, TheCommitReadsEveryFieldBack)
{
    Write("XFORM", kForm);
    VarSetValue(session, "XFORM.NAME", "abcdefghijklmn");
    ASSERT_EQ(DialogRun(session, "XFORM"), 0);
    // The boolean accepts its display text in lower case, and the choice takes a position: 1 is
    // stored as Fixed. Name is not typed, yet its variable shrinks, because the commit writes the
    // ten characters of the field over the 14 stored before.
    Type(2, "x");
    Type(3, "12");
    Type(4, "1");
    DialogCommit(session);
    EXPECT_EQ(Get("XFORM.NAME"), "abcdefghij") << "a value longer than its field is cut";
    EXPECT_EQ(Get("XFORM.NOTES"), "X") << "x typed sets the boolean";
    EXPECT_EQ(Get("XFORM.COUNT"), "12");
    EXPECT_EQ(Get("XFORM.KIND"), "Fixed");
    EXPECT_EQ(StatusText(), "") << "XFORM begins with X: a name of that letter without a handler, no message";
}

// A panel taller than the window: the fields below the last body row are
// shown nowhere, so the commit keeps what their variables hold (a choice
// among them does not stop the commit); the fields shown are read back.
TEST_F(DialogPanelTest, FieldsBelowTheLastShownRowKeepTheirValues)
{
    // This is the first row past the last body row, and at(k) gives the row k further down, so the
    // layout works for whatever height the screen has.
    const int below = DlmGetBodyRows(screen) + 2;
    auto at = [&](int k) { return std::to_string(below + k); };
    Write("XTALL", "DIALOG { TITLE=Tall }\n"
                   "OBJ { TYPE=INPUT_TEXT ROW=3 COL=10 WIDTH=10 VAR=Near }\n"
                   "OBJ { TYPE=INPUT_TEXT ROW=" + at(0) + " COL=10 WIDTH=10 VAR=Far }\n"
                   "OBJ { TYPE=INPUT_BOOL ROW=" + at(1) + " COL=10 TEXT=Flag VAR=Flag }\n"
                   "OBJ { TYPE=INPUT_NUMBER ROW=" + at(2) + " COL=10 WIDTH=5 VAR=Num RANGE=1,64000 }\n"
                   "OBJ { TYPE=INPUT_CHOICE ROW=" + at(3) + " COL=10 VAR=Kind CHOICES='Fixed,Variable' }\n");
    VarSetValue(session, "XTALL.FAR", "keep me");
    VarSetValue(session, "XTALL.FLAG", "X");
    VarSetValue(session, "XTALL.NUM", "42");
    VarSetValue(session, "XTALL.KIND", "Variable");
    ASSERT_EQ(DialogRun(session, "XTALL"), 0);
    EXPECT_EQ(Field(2), nullptr) << "the second field lies below the window";
    Type(1, "typed");
    DialogCommit(session);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(Get("XTALL.NEAR"), "typed");
    EXPECT_EQ(Get("XTALL.FAR"), "keep me");
    EXPECT_EQ(Get("XTALL.FLAG"), "X");
    EXPECT_EQ(Get("XTALL.NUM"), "42");
    EXPECT_EQ(Get("XTALL.KIND"), "Variable");
}

struct FieldRefusal {
    int field;
    const char* typed;
    const char* message;
};

TEST_F(DialogPanelTest, AFieldThatFailsKeepsThePanelWithItsMessage)
{
    // 0 and 64001 lie just outside the range 1 to 64000 and get the range message. A sign or a
    // letter fails as not being a number and gets the other one. 3 is one past the two choices.
    const FieldRefusal cases[] = {
        {3, "0", "Invalid value '0', must be integer between 1 and 64000."},
        {3, "64001", "Invalid value '64001', must be integer between 1 and 64000."},
        {3, "-5", "Invalid value '-5', must be integer number."},
        {3, "12a", "Invalid value '12a', must be integer number."},
        {4, "3", "'3' is not a valid choice."},
    };
    Write("XFORM", kForm);
    for (const FieldRefusal& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(DialogRun(session, "XFORM"), 0);
        // The fields get valid values first, so only the one overwritten by c.typed can fail. Name
        // comes earlier in the definition and is stored by the time the commit stops; nothing is
        // rolled back.
        Type(1, "kept");
        Type(3, "7");
        Type(4, "1");
        Type(c.field, c.typed);
        DialogCommit(session);
        EXPECT_EQ(StatusText().find(c.message), 0u) << StatusText();
        EXPECT_EQ(Get("XFORM.NAME"), "kept") << "earlier objects keep their new values";
        EXPECT_EQ(Top(), "dialog:XFORM");
        EXPECT_EQ(DlmGetCursorRow(screen), c.field == 3 ? 5 : 6);
    }
}

TEST_F(DialogPanelTest, ANumberWithAnOpenRangeTakesAnyDigits)
{
    // With -1 for both bounds no range is applied, and the eight digits just fill WIDTH=8.
    Write("XNUM", "DIALOG { }\nOBJ { TYPE=INPUT_NUMBER ROW=3 COL=2 WIDTH=8 VAR=N RANGE=-1,-1 }\n");
    ASSERT_EQ(DialogRun(session, "XNUM"), 0);
    Type(1, "99999999");
    DialogCommit(session);
    EXPECT_EQ(Get("XNUM.N"), "99999999");
}

TEST_F(DialogPanelTest, BooleansConvertBetweenTheSettingAndTheField)
{
    // DialogSetBool turns TRUE and FALSE into the display texts given in SetUp, X and a blank, and
    // DialogGetBool turns them back. Reading can change the variable: x becomes X. The word TRUE
    // stored in a variable is not the display text, so it reads as FALSE.
    DialogSetBool(session, "B.ONE", "TRUE");
    DialogSetBool(session, "B.TWO", "FALSE");
    EXPECT_EQ(Get("B.ONE"), "X");
    EXPECT_EQ(Get("B.TWO"), " ");
    EXPECT_STREQ(DialogGetBool(session, "B.ONE"), "TRUE");
    EXPECT_STREQ(DialogGetBool(session, "B.TWO"), "FALSE");
    VarSetValue(session, "B.THREE", "x");
    EXPECT_STREQ(DialogGetBool(session, "B.THREE"), "TRUE");
    EXPECT_EQ(Get("B.THREE"), "X") << "upper-cased in place";
    VarSetValue(session, "B.FOUR", "TRUE");
    EXPECT_STREQ(DialogGetBool(session, "B.FOUR"), "FALSE") << "only the display text counts";
}

TEST_F(DialogPanelTest, ACommitMacroPopsThePanelAndIsPosted)
{
    Write("MYDLG", "DIALOG { COMMIT_MACRO=MYMAC }\nOBJ { TYPE=INPUT_TEXT ROW=3 COL=2 WIDTH=5 VAR=A }\n");
    ASSERT_EQ(DialogRun(session, "MYDLG"), 0);
    Type(1, "v");
    DialogCommit(session);
    // The commit stores the fields, pops the panel and posts the macro's name, so the macro can
    // find its input in MYDLG.A although the panel is gone.
    EXPECT_EQ(Top(), "task:base");
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "MYMAC");
    EXPECT_EQ(Get("MYDLG.A"), "v");
}

TEST_F(DialogPanelTest, TheChainNamesUnknownDialogsByTheirFirstLetter)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"ZZTEST", "DialogCommit: can not end unknown dialog 'ZZTEST'"},
        {"MYDLG", ""},
        {"IMPDLG", ""},
        {"WHATEVER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, "DIALOG { }\nOBJ { TYPE=STATIC ROW=3 COL=2 TEXT=a }\n");
        ASSERT_EQ(DialogRun(session, c.name), 0);
        DlmSetStatusText(screen, "");
        DialogCommit(session);
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_EQ(Top(), std::string("dialog:") + c.name) << "the panel stays";
    }
}

TEST_F(DialogPanelTest, ATypedCommandRunsAndCommitsNothing)
{
    Write("XFORM", kForm);
    ASSERT_EQ(DialogRun(session, "XFORM"), 0);
    // Set after the panel was painted, so variable and field differ and a commit would show. The
    // typed text outlasts the UP command and is stored by the later ENTER.
    VarSetValue(session, "XFORM.NAME", "before");
    Type(1, "after");
    DlmSetCommandField(screen, "UP 5");
    DialogCommit(session);
    EXPECT_EQ(Get("XFORM.NAME"), "before");
    EXPECT_EQ(StatusText(), "UP only valid with LIST dialog object.");
    // ENTER in the command field commits like an empty one.
    DlmSetCommandField(screen, "ENTER");
    DialogCommit(session);
    EXPECT_EQ(Get("XFORM.NAME"), "after");
}

// --- Lists ---

class DialogListTest : public DialogPanelTest {
protected:
    void SetUp() override
    {
        DialogPanelTest::SetUp();
        Write("XLIST", "DIALOG { TITLE=List }\n"
                       "OBJ { TYPE=STATIC ROW=3 COL=2 TEXT=Entries }\n"
                       "OBJ { TYPE=LIST ROW=4 VAR=L POPUP='E-edit,D-delete' }\n");
    }
    // The list L is a group of variables: L.0 holds the entry count, L.1 to L.n the entries, and
    // L.Top the number of entries scrolled off above, so 0 puts entry 1 on the first row.
    void Fill(int n)
    {
        VarSetValue(session, "XLIST.L.0", std::to_string(n).c_str());
        for (int i = 1; i <= n; i++)
            VarSetValue(session, ("XLIST.L." + std::to_string(i)).c_str(), ("entry " + std::to_string(i)).c_str());
        VarSetValue(session, "XLIST.L.Top", "0");
    }
    // The list fills rows 4 to body rows + 1, both included: with 22 body rows that is 22 + 2 - 4
    // = 20.
    int Rows() const { return DlmGetBodyRows(screen) + 2 - 4; }
    void Command(const char* text)
    {
        DlmSetCommandField(screen, text);
        DialogCommit(session);
    }
};

TEST_F(DialogListTest, RowsShowEntriesThenEmptyRows)
{
    Fill(3);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    EXPECT_EQ(RowText(4), "  entry 1");
    EXPECT_EQ(RowText(6), "  entry 3");
    EXPECT_EQ(RowText(7), "");
    EXPECT_NE(DlmObjectFind(screen, "LISTLCMD.3"), nullptr);
    EXPECT_NE(DlmObjectFind(screen, "LISTNULLROW"), nullptr);
    EXPECT_EQ(Get("ZLIST.POPCMD.1"), "E-edit");
    EXPECT_EQ(Get("ZLIST.POPCMD.2"), "D-delete");
    EXPECT_TRUE(DialogListRowHit(session, 4));
    EXPECT_FALSE(DialogListRowHit(session, 3));
}

TEST_F(DialogListTest, AnEmptyListSaysSo)
{
    Fill(0);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    EXPECT_EQ(StatusText(), "List is empty.");
    EXPECT_EQ(DlmObjectFind(screen, "LISTENTRY"), nullptr);
}

TEST_F(DialogListTest, ScrollingCommandsMoveTheList)
{
    Fill(40);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    struct Step {
        const char* command;
        const char* top;
    };
    const int rows = Rows();
    const std::string bottom = std::to_string(40 - rows);
    // The steps build on each other. A number moves by that many entries and is held between 0 and
    // 39. With 20 list rows, DOWN H goes from 3 to 13, BOTTOM and DOWN M stop at 20, where the
    // last page is full, and the plain DOWN adds a page, 20 + 20, held to 39. A null top marks a
    // result worked out below from the window height or from the step before.
    const Step steps[] = {
        {"DOWN 1000", "39"}, {"UP 1000", "0"},   {"DOWN 5", "5"},   {"UP 2", "3"},
        {"DOWN H", nullptr}, {"TOP", "0"},       {"BOTTOM", nullptr}, {"UP M", "0"},
        {"DOWN M", nullptr}, {"UP X", nullptr},  {"DOWN", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        std::string before = Get("XLIST.L.Top");
        Command(s.command);
        std::string top = Get("XLIST.L.Top");
        if (s.top != nullptr)
            EXPECT_EQ(top, s.top);
        else if (std::string(s.command) == "DOWN H")
            EXPECT_EQ(top, std::to_string(3 + rows / 2));
        else if (std::string(s.command) == "BOTTOM" || std::string(s.command) == "DOWN M")
            EXPECT_EQ(top, bottom);
        else if (std::string(s.command) == "UP X") {
            EXPECT_EQ(top, before);
            EXPECT_EQ(StatusText(), "UP, invalid parameter 'X'.");
        } else
            EXPECT_EQ(top, std::to_string(std::min(std::stoi(before) + rows, 39)));
    }
    Command("DOWN 1000");
    EXPECT_EQ(RowText(4), "  entry 40") << "the last entry alone on the first row";
    Command("LEFT");
    EXPECT_EQ(StatusText(), "LEFT not supported in LIST dialog object.");
}

// Up on the list's first row and Down on the last body row scroll the list
// by one entry while there is somewhere to go; elsewhere the keys are not
// the list's and the cursor moves as on any panel.
TEST_F(DialogListTest, TheCursorKeysScrollTheListAtItsFirstAndLastRows)
{
    Fill(40);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    const int last = DlmGetBodyRows(screen) + 1;
    struct Step {
        bool up;
        int row;
        bool scrolls;
        const char* topAfter;
    };
    // The top carries over from step to step: 0, 0, 1, 2, 2, 1, 1. The functions return true just
    // in the steps where the list moved.
    const Step steps[] = {
        {true, 4, false, "0"},      // already at the top
        {false, last - 1, false, "0"}, // not the last row
        {false, last, true, "1"},
        {false, last, true, "2"},
        {true, 5, false, "2"},      // not the first row
        {true, 4, true, "1"},
        {true, 3, false, "1"},      // above the list
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.up ? "Up" : "Down") + " on row " + std::to_string(s.row));
        const bool taken = s.up ? DialogListKeyScrollUp(session, s.row) : DialogListKeyScrollDown(session, s.row);
        EXPECT_EQ(taken, s.scrolls);
        EXPECT_EQ(Get("XLIST.L.Top"), s.topAfter);
    }
    EXPECT_EQ(RowText(4), "  entry 2");
    // Down stops once the last entry stands alone on the first row.
    Command("DOWN 1000");
    EXPECT_EQ(Get("XLIST.L.Top"), "39");
    EXPECT_FALSE(DialogListKeyScrollDown(session, last));
    EXPECT_EQ(Get("XLIST.L.Top"), "39");
    // A line command typed on a row survives the scroll by key.
    Command("TOP");
    DlmObject* field = DlmObjectFind(screen, "LISTLCMD.1");
    ASSERT_NE(field, nullptr);
    DlmObjectSetText(screen, field, "e");
    ASSERT_TRUE(DialogListKeyScrollDown(session, last));
    ASSERT_TRUE(DialogListKeyScrollUp(session, 4));
    // The first scroll takes entry 1 off the screen and the second brings it back, so the object
    // is looked up again rather than reached through the pointer from before the repaints.
    field = DlmObjectFind(screen, "LISTLCMD.1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->content[0], 'e');
}

TEST_F(DialogListTest, TheCursorKeysLeaveADialogWithoutAList)
{
    Write("XPLAIN", "DIALOG { TITLE=Plain }\n"
                    "OBJ { TYPE=STATIC ROW=3 COL=2 TEXT=Nothing }\n");
    ASSERT_EQ(DialogRun(session, "XPLAIN"), 0);
    EXPECT_FALSE(DialogListKeyScrollUp(session, 3));
    EXPECT_FALSE(DialogListKeyScrollDown(session, DlmGetBodyRows(screen) + 1));
}

// An unknown verb among the dialog-mode commands is named; the others run.
TEST_F(DialogListTest, AnUnknownDialogModeVerbIsNamedAndTheNextCommandRuns)
{
    Fill(40);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    // A null told leaves the message unchecked. The top carries over: 0 + 3 = 3, then 3 + 2 = 5,
    // then 5 - 1 = 4. Verbs work in lower case too, and the blank command after the last semicolon
    // moves nothing.
    struct Case {
        const char* line;
        const char* told;
        const char* top;
    };
    const Case cases[] = {
        {"DOWN 3;FOO", "'FOO' is not a recognized dialog primary command.", "3"},
        {"foo bar; down 2", nullptr, "5"},
        {"UP 1 ; ", nullptr, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DlmSetStatusText(screen, "");
        DialogModeCommandRun(session, c.line);
        if (c.told != nullptr) {
            EXPECT_EQ(StatusText(), c.told);
        }
        EXPECT_EQ(Get("XLIST.L.Top"), c.top);
    }
}

TEST_F(DialogListTest, BottomOfAShortListShowsItFromTheFirstEntry)
{
    Fill(3);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    // Entries minus rows, the usual bottom position, would be negative for 3 entries, so the top
    // is held at 0.
    Command("BOTTOM");
    EXPECT_EQ(Get("XLIST.L.Top"), "0");
}

TEST_F(DialogListTest, ALineCommandSurvivesScrollingAndReset)
{
    Fill(40);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    DlmObject* field = DlmObjectFind(screen, "LISTLCMD.3");
    ASSERT_NE(field, nullptr);
    DlmObjectSetText(screen, field, "d");
    // Ten down takes entry 3 out of the window, so its letter has to be kept outside the field and
    // put back when the entry is painted again.
    Command("DOWN 10");
    Command("UP 10");
    field = DlmObjectFind(screen, "LISTLCMD.3");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->content[0], 'd');
    DialogCommit(session);
    EXPECT_EQ(Get("ZLISTLCMD.3"), "d");
    DlmObjectSetText(screen, DlmObjectFind(screen, "LISTLCMD.3"), "d");
    // RESET has to clear both places, the stored variable and the field on the screen; otherwise a
    // letter left in one of them would come back with the next paint or commit.
    Command("RESET");
    EXPECT_EQ(Get("ZLISTLCMD.3"), "");
    EXPECT_EQ(DlmObjectFind(screen, "LISTLCMD.3")->content[0], ' ');
}

TEST_F(DialogListTest, ThePopupItemActsAsTheLineCommandOfTheCursorRow)
{
    Fill(5);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    // Row 5 is the second list row and nothing is scrolled, so the cursor stands on entry 2. Of
    // the item E-edit only the letter before the dash becomes the line command.
    DlmSetCursor(screen, 5, 3);
    DialogListLineCmdTyped(session, "E-edit");
    EXPECT_EQ(Get("ZLISTLCMD.2"), "E");
}

// The line-command protocol of a list panel.
std::vector<std::string> g_acted;
// Stands in for a panel's own action and records letter and entry, such as S2. It is a plain
// function without access to the fixture, hence the global list, which a test has to clear before
// use.
bool Act(Session*, int entry, char letter)
{
    g_acted.push_back(std::string(1, letter) + std::to_string(entry));
    return true;
}

TEST_F(DialogListTest, ListPanelsActOnTheirLettersAndRefuseOthers)
{
    Fill(5);
    ASSERT_EQ(DialogRun(session, "XLIST"), 0);
    g_acted.clear();
    // Letters match in either case and reach the action in upper case, lower entries first. A
    // handled command is cleared, so the next commit does not run it again.
    VarSetValue(session, "ZLISTLCMD.2", "s");
    VarSetValue(session, "ZLISTLCMD.4", "S");
    EXPECT_TRUE(ListPanelLineCmds(session, "XLIST.L", "XLIST", "S", true, Act));
    EXPECT_EQ(g_acted, (std::vector<std::string>{"S2", "S4"}));
    EXPECT_EQ(Get("ZLISTLCMD.2"), "");
    // S is the only letter accepted here, so q is refused and the panel's own DIALOG command is
    // posted to show it again. The test then empties the entry to reach the case where no line
    // command was given, which is refused as well.
    VarSetValue(session, "ZLISTLCMD.1", "q");
    posted.clear();
    EXPECT_FALSE(ListPanelLineCmds(session, "XLIST.L", "XLIST", "S", true, Act));
    EXPECT_EQ(StatusText(), "'Q' line command not supported in this list");
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "DIALOG XLIST");
    VarSetValue(session, "ZLISTLCMD.1", "");
    EXPECT_FALSE(ListPanelLineCmds(session, "XLIST.L", "XLIST", "S", true, Act));
    EXPECT_EQ(StatusText(), "Specify line command before commiting dialog.");
}

} // namespace
