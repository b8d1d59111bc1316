// DialogRun on the test display, driven by real keys: the controls a
// definition makes, how each key ends the dialog, the answers written back,
// the cache and the "dialog" frame.
#include "gui/dialogs/dialog_run.h"

#include <string>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "dialog_keys.h"
#include "gui/frame_fakes.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"
#include "support/test_files.h"

namespace {

// Form shared by most tests here. The key scripts count on its order: focus starts in the Text
// field, then Tab goes to the check box, OK, Cancel and Help. Adding or moving a control that
// takes the focus changes what those scripts press.
constexpr const char* kForm = "DIALOG TITLE='Form test' }\n"
                              "OBJ TYPE=STATIC ROW=1 COL=2 TEXT='Text:' }\n"
                              "OBJ TYPE=INPUT ROW=1 COL=10 WIDTH=30 VAR=Text HSCROLL=YES FOCUS=YES }\n"
                              "OBJ TYPE=CHECKBOX ROW=2 COL=10 TEXT=Flag VAR=Flag }\n"
                              "OBJ TYPE=OUTPUT ROW=3 COL=2 WIDTH=20 VAR=Shown }\n"
                              "OBJ TYPE=SEPARATOR ROW=4 }\n"
                              "OBJ TYPE=BUTTON ROW=5 COL=2 WIDTH=8 TEXT=OK DEFAULT=YES }\n"
                              "OBJ TYPE=BUTTON ROW=5 COL=12 WIDTH=8 TEXT=Cancel }\n"
                              "OBJ TYPE=BUTTON ROW=5 COL=22 WIDTH=8 TEXT=Help }\n";

// Fixture that gives each test a session, a scratch folder for definitions and one task frame on
// the stack, which stands for the caller of the dialog.
class DialogRunTest : public GuiFrameTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        // The variable store has to exist before the VarSetValue calls below, and one that the
        // base fixture made is kept.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        VarSetValue(session, "ZPATH.DIALOGS", dir.path().c_str());
        // Caching is on by default here, so a test can still look up the definition with
        // DlgCacheFind after its dialog has closed.
        VarSetValue(session, "ZCACHE.DIALOGS", "TRUE");
        VarSetValue(session, "ZFONT.DIALOG", "Courier,10");
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
        dir.Write("FORM.dlg", kForm);
        // With this frame in place, a shown dialog leaves "dialog,task" in StackKinds and a failed
        // one just "task".
        DlgStkPush(session, FRAME_TASK, "task");
    }
    void TearDown() override
    {
        // The cached dialogs go first, then the block that holds them, and all of it while the
        // session still exists. Clearing the current dialog keeps the session from pointing at a
        // freed definition.
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        GuiFrameTest::TearDown();
    }

    // Runs a dialog to its end with a key script and returns DialogRun's result. DialogRun does
    // not return while the dialog is open, so the driver must exist before the call. The checks
    // are EXPECTs because a fatal ASSERT cannot be used in a function that returns a value.
    int Run(const char* name, std::vector<KeyStep> keys)
    {
        DialogKeys driver(std::move(keys));
        int result = DialogRun(session, name);
        driver.Finish();
        EXPECT_TRUE(driver.Found());
        EXPECT_FALSE(driver.LeftOpen()) << "the keys did not end the dialog";
        return result;
    }

    // Returning a std::string makes EXPECT_EQ compare the text and not the pointers.
    std::string Var(const char* name) { return VarGetValue(session, name); }
};

TEST_F(DialogRunTest, ControlsHaveTheirClassStyleAndId)
{
    // One control of each kind, with both forms of the combo. The row order matters: the table
    // below is matched to the controls by position.
    dir.Write("ALL.dlg", "DIALOG TITLE=Everything }\n"
                         "OBJ TYPE=STATIC ROW=1 COL=1 TEXT=Label }\n"
                         "OBJ TYPE=OUTPUT ROW=1 COL=10 WIDTH=20 VAR=Out }\n"
                         "OBJ TYPE=INPUT ROW=2 COL=1 WIDTH=20 VAR=In PASSWORD=YES HALIGN=RIGHT }\n"
                         "OBJ TYPE=LIST ROW=3 COL=1 WIDTH=20 DEPTH=4 VAR=L MULTISELECT=YES VSCROLL=YES }\n"
                         "OBJ TYPE=COMBO ROW=8 COL=1 WIDTH=20 VAR=C MODIFIABLE=YES }\n"
                         "OBJ TYPE=COMBO ROW=9 COL=1 WIDTH=20 VAR=D }\n"
                         "OBJ TYPE=CHECKBOX ROW=10 COL=1 TEXT=Check VAR=B }\n"
                         "OBJ TYPE=SEPARATOR ROW=11 }\n"
                         "OBJ TYPE=BUTTON ROW=12 COL=1 TEXT=Go DEFAULT=YES }\n");
    VarSetValue(session, "ALL.OUT", "Salt & pepper");
    VarSetValue(session, "ALL.IN", "secret");
    // Element 0 holds the number of rows, and the rows themselves start at 1.
    VarSetValue(session, "ALL.L.0", "2");
    VarSetValue(session, "ALL.L.1", "first");
    VarSetValue(session, "ALL.L.2", "second");
    // The driver is used directly instead of through Run, because what it recorded of the title
    // and controls is needed after the dialog has closed.
    DialogKeys driver({Key(VK_ESCAPE)});
    EXPECT_EQ(DialogRun(session, "all"), DIALOG_CANCELLED);
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(driver.Title(), "Everything");
    struct Want {
        const char* cls;
        DWORD bits;
        const char* text;
    };
    // The bits are a mask that has to be present, not the whole style, and a null text is not
    // compared. SS_LEFT is zero, so for the statics it is the class, id and text that count. The
    // ampersand in the output's value comes out doubled, because a static control would otherwise
    // take it as a mnemonic prefix.
    const Want want[] = {
        {"Static", SS_LEFT, "Label"},
        {"Static", SS_LEFT, "Salt && pepper"},
        // The window system turns the border of a control with a client
        // edge into that edge, and shows a list's scroll bar only when the
        // rows need it: the template keeps both (tested with the layout).
        {"Edit", WS_TABSTOP | ES_PASSWORD | ES_RIGHT, nullptr},
        {"ListBox", WS_TABSTOP | LBS_NOTIFY | LBS_EXTENDEDSEL, nullptr},
        {"ComboBox", WS_TABSTOP | CBS_DROPDOWN, nullptr},
        {"ComboBox", WS_TABSTOP | CBS_DROPDOWNLIST, nullptr},
        {"Button", WS_TABSTOP | BS_AUTOCHECKBOX, "Check"},
        {"Static", 0, ""},
        {"Button", WS_TABSTOP | BS_DEFPUSHBUTTON, "&Go"},
    };
    const std::vector<SeenControl>& seen = driver.Controls();
    // Must be fatal: the loop indexes the table by the number of controls seen.
    ASSERT_EQ(seen.size(), 9u);
    for (size_t i = 0; i < seen.size(); i++) {
        SCOPED_TRACE(i);
        // Window class names do not depend on case, so the comparison ignores it.
        EXPECT_STRCASEEQ(seen[i].className.c_str(), want[i].cls);
        // Ids count up from 32 in definition order, and controls that never take the focus use one
        // too: the separator, eighth in the list, has 39.
        EXPECT_EQ(seen[i].id, 32 + static_cast<int>(i));
        EXPECT_EQ(seen[i].style & want[i].bits, want[i].bits);
        EXPECT_NE(seen[i].style & WS_VISIBLE, 0u);
        if (want[i].text != nullptr) {
            EXPECT_EQ(seen[i].text, want[i].text);
        }
    }
    EXPECT_NE(seen[2].exStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(seen[3].exStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(Var("ALL.IN"), "secret"); // ESC collects nothing
}

TEST_F(DialogRunTest, EnterPressesTheDefaultButtonAndCollects)
{
    // The check box is not touched by the keys, so this value has to come back unchanged.
    VarSetValue(session, "FORM.FLAG", "FALSE");
    EXPECT_EQ(Run("form", {Type("hello world"), Key(VK_RETURN)}), DIALOG_BUTTON);
    EXPECT_EQ(Var("Form.Text"), "hello world");
    // BtnPushed receives the button's text as the definition has it, without a mnemonic mark.
    EXPECT_EQ(Var("Form.BtnPushed"), "OK");
    EXPECT_EQ(Var("Form.Flag"), "FALSE");
    EXPECT_EQ(StackKinds(), "dialog,task");
}

TEST_F(DialogRunTest, TextLongerThan255CharactersIsKeptWhole)
{
    // 400 characters plus "end" make 403. Nothing is typed, so the text goes from the variable
    // into the field and back, and the distinct tail shows a cut at the end.
    std::string text(400, 'x');
    text += "end";
    VarSetValue(session, "FORM.TEXT", text.c_str());
    EXPECT_EQ(Run("form", {Key(VK_RETURN)}), DIALOG_BUTTON);
    EXPECT_EQ(Var("Form.Text"), text);
}

// A key script with the result it must give. The collected flag tells whether the typed text must
// reach the variable or the old value must stay.
struct EndingCase {
    const char* label;
    std::vector<KeyStep> keys;
    int result;
    bool collected;
};

TEST_F(DialogRunTest, KeysThatEndTheDialog)
{
    // Three Tabs from the field reach Cancel and four reach Help, where Space presses the button.
    // F1 and the Help button both return DIALOG_HELP, but only the button writes the fields back.
    const EndingCase cases[] = {
        {"F1", {Type("abc"), Key(VK_F1)}, DIALOG_HELP, false},
        {"F3", {Type("abc"), Key(VK_F3)}, DIALOG_CANCELLED, false},
        {"ESC", {Type("abc"), Key(VK_ESCAPE)}, DIALOG_CANCELLED, false},
        {"Cancel button", {Type("abc"), Key(VK_TAB), Key(VK_TAB), Key(VK_TAB), Key(VK_SPACE)}, DIALOG_CANCELLED, false},
        {"Help button", {Type("abc"), Key(VK_TAB), Key(VK_TAB), Key(VK_TAB), Key(VK_TAB), Key(VK_SPACE)}, DIALOG_HELP,
         true},
        {"space on the check box", {Type("abc"), Key(VK_TAB), Key(VK_SPACE), Key(VK_RETURN)}, DIALOG_BUTTON, true},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Both variables are set again for each case, so a value collected by one run cannot
        // satisfy the next.
        VarSetValue(session, "FORM.TEXT", "before");
        VarSetValue(session, "FORM.FLAG", "FALSE");
        EXPECT_EQ(Run("form", c.keys), c.result);
        // The field's text is selected when the dialog opens: typing
        // replaces it.
        EXPECT_EQ(Var("Form.Text"), c.collected ? "abc" : "before");
    }
    // This holds because the check box case is last in the table: one Tab and Space turn FALSE
    // into TRUE, and Enter collects it. A case added after it would reset the flag.
    EXPECT_EQ(Var("Form.Flag"), "TRUE");
    EXPECT_EQ(StackKinds(), "dialog,task"); // one frame for all the runs
}

TEST_F(DialogRunTest, F4AsksForReturn)
{
    EXPECT_EQ(Run("form", {Key(VK_F4)}), DIALOG_RETURN);
    EXPECT_EQ(RunPosted(), std::vector<std::string>{"RETURN"});
    // Emptied so that the message checked below can come only from the second run.
    fe.messages.clear();
    // The same form under this name behaves differently: F4 still returns DIALOG_RETURN, but no
    // RETURN is posted and a message asks the user to repeat it.
    dir.Write("PSSTRING.dlg", kForm);
    EXPECT_EQ(Run("psstring", {Key(VK_F4)}), DIALOG_RETURN);
    EXPECT_TRUE(RunPosted().empty());
    EXPECT_EQ(fe.LastMessage(), "Apply RETURN again after this dialog terminates.");
}

TEST_F(DialogRunTest, RightCtrlAloneActsAsEnter)
{
    // Turns on the setting under which Right Ctrl, pressed and released with no other key between,
    // ends the dialog like Enter.
    SessSetRightCtrl(session, 1);
    EXPECT_EQ(Run("form", {Type("q"), KeyDown(VK_RCONTROL, true), KeyUp(VK_RCONTROL, true)}), DIALOG_BUTTON);
    EXPECT_EQ(Var("Form.Text"), "q");
    // Right Ctrl with another key in between does not end it.
    EXPECT_EQ(Run("form", {KeyDown(VK_RCONTROL, true), Key('A'), KeyUp(VK_RCONTROL, true), Key(VK_ESCAPE)}),
              DIALOG_CANCELLED);
}

TEST_F(DialogRunTest, LetterOnAPopupListEndsWithTheLetterAndTheSelectedRows)
{
    // Neither button nor list row is chosen by mouse here: the letter alone ends the dialog, since
    // it matches the first letter of the popup's item "Delete".
    dir.Write("PICK.dlg", "DIALOG TITLE=Pick }\n"
                          "OBJ TYPE=LIST ROW=1 COL=1 WIDTH=20 DEPTH=5 VAR=List POPUP=Menu MULTISELECT=YES }\n"
                          "OBJ TYPE=BUTTON ROW=7 COL=1 TEXT=OK }\n");
    VarSetValue(session, "PICK.LIST.0", "3");
    VarSetValue(session, "PICK.LIST.1", "alpha");
    VarSetValue(session, "PICK.LIST.2", "beta");
    VarSetValue(session, "PICK.LIST.3", "gamma");
    VarSetValue(session, "PICK.LIST.TOP", "0");
    VarSetValue(session, "PICK.MENU.0", "1");
    VarSetValue(session, "PICK.MENU.1", "Delete");
    // The two Downs carry the selection from alpha through beta to gamma. An arrow without Shift
    // replaces the selection in a multiple-selection list, so one row is in the reply.
    EXPECT_EQ(Run("pick", {Key(VK_DOWN), Key(VK_DOWN), Key('D')}), DIALOG_BUTTON);
    // A letter key leaves the letter itself in Reply, whereas an item chosen from the open popup
    // leaves its whole text.
    EXPECT_EQ(Var("Pick.Menu.Reply"), "D");
    EXPECT_EQ(Var("Pick.List.Reply.0"), "1");
    EXPECT_EQ(Var("Pick.List.Reply.1"), "gamma");
    EXPECT_EQ(Var("Pick.BtnPushed"), ""); // no DEFAULT button
}

TEST_F(DialogRunTest, ComboHistoryTakesTypedAndChosenEntries)
{
    dir.Write("HIST.dlg", "DIALOG TITLE=History }\n"
                          "OBJ TYPE=COMBO ROW=1 COL=1 WIDTH=20 VAR=Past MODIFIABLE=YES }\n"
                          "OBJ TYPE=COMBO ROW=2 COL=1 WIDTH=20 VAR=Kind }\n"
                          "OBJ TYPE=BUTTON ROW=3 COL=1 TEXT=OK DEFAULT=YES }\n");
    VarSetValue(session, "HIST.PAST.SIZE", "8");
    VarSetValue(session, "HIST.PAST.0", "2");
    VarSetValue(session, "HIST.PAST.1", "one");
    VarSetValue(session, "HIST.PAST.2", "two");
    VarSetValue(session, "HIST.KIND.0", "3");
    VarSetValue(session, "HIST.KIND.1", "a");
    VarSetValue(session, "HIST.KIND.2", "b");
    VarSetValue(session, "HIST.KIND.3", "c");
    // Select counts from 1, so the combo starts on "a", and one Down makes it 2, "b".
    VarSetValue(session, "HIST.KIND.SELECT", "1");
    // The blanks typed before "three" are not kept. As a new entry it goes to the top and pushes
    // "one" and "two" down, which raises the count from 2 to 3.
    EXPECT_EQ(Run("hist", {Type("  three"), Key(VK_TAB), Key(VK_DOWN), Key(VK_RETURN)}), DIALOG_BUTTON);
    EXPECT_EQ(Var("Hist.Past.0"), "3");
    EXPECT_EQ(Var("Hist.Past.1"), "three");
    EXPECT_EQ(Var("Hist.Past.2"), "one");
    EXPECT_EQ(Var("Hist.Past.Select"), "1");
    EXPECT_EQ(Var("Hist.Kind.Select"), "2");

    // The newest entry is chosen when the dialog opens again; Down in the
    // combo's edit chooses the next one, which goes to the top.
    EXPECT_EQ(Run("hist", {Key(VK_DOWN), Key(VK_RETURN)}), DIALOG_BUTTON);
    // The list was three, one, two. Choosing "one" moves it to the top instead of adding it twice,
    // so the count stays 3.
    EXPECT_EQ(Var("Hist.Past.0"), "3");
    EXPECT_EQ(Var("Hist.Past.1"), "one");
    EXPECT_EQ(Var("Hist.Past.2"), "three");
    EXPECT_EQ(Var("Hist.Past.3"), "two");
}

TEST_F(DialogRunTest, HomeGoesToTheFirstControl)
{
    VarSetValue(session, "FORM.TEXT", "");
    // Two Tabs leave the focus on OK. Without the jump back to the field, "z" would go to a button
    // and Text would stay empty. The label is first in the definition but cannot take the focus.
    EXPECT_EQ(Run("form", {Key(VK_TAB), Key(VK_TAB), Key(VK_HOME), Type("z"), Key(VK_RETURN)}), DIALOG_BUTTON);
    EXPECT_EQ(Var("Form.Text"), "z");
}

TEST_F(DialogRunTest, CacheKeepsOneDialogPerName)
{
    EXPECT_EQ(Run("form", {Key(VK_ESCAPE)}), DIALOG_CANCELLED);
    DlgDef* first = DlgCacheFind(session, "FORM");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Run("FORM", {Key(VK_ESCAPE)}), DIALOG_CANCELLED);
    // The same pointer after a run under the other spelling shows that the definition was reused
    // and that the name is matched without regard to case.
    EXPECT_EQ(DlgCacheFind(session, "FORM"), first);
    EXPECT_EQ(ListCount(&DlgCacheOf(session)->dialogs), 1);

    // Without the cache an edited definition is read again.
    VarSetValue(session, "ZCACHE.DIALOGS", "FALSE");
    std::string edited = kForm;
    // The 9 is the length of "Form test". Only the title changes, so the title alone tells which
    // version of the file was shown.
    edited.replace(edited.find("Form test"), 9, "Edited");
    dir.Write("FORM.dlg", edited);
    DialogKeys driver({Key(VK_ESCAPE)});
    EXPECT_EQ(DialogRun(session, "form"), DIALOG_CANCELLED);
    driver.Finish();
    EXPECT_EQ(driver.Title(), "Edited");
    // Reading the file again must not leave a second entry for the same name.
    EXPECT_EQ(ListCount(&DlgCacheOf(session)->dialogs), 1);

    DlgCacheDrop(session, "form");
    EXPECT_EQ(DlgCacheFind(session, "FORM"), nullptr);
}

TEST_F(DialogRunTest, AFailedDialogNeverTakesTheCallersFrame)
{
    // Two ways to fail: a name with no definition file, and a definition whose INPUT has no VAR.
    // BROKEN has to stay last, because the checks after the loop look at its messages.
    const char* broken[] = {"MISSING", "BROKEN"};
    dir.Write("BROKEN.dlg", "DIALOG }\nOBJ TYPE=INPUT ROW=1 COL=1 WIDTH=5 }\n");
    for (const char* name : broken) {
        SCOPED_TRACE(name);
        fe.messages.clear();
        // No key driver is needed, since no dialog opens that would wait for keys.
        int result = DialogRun(session, name);
        EXPECT_EQ(result, DIALOG_FAILED);
        ASSERT_FALSE(fe.messages.empty());
        DlgResultDefault(session, result); // what every show function does
        // If the default handling removed a frame for a dialog that never got one, it would take
        // the caller's task frame.
        EXPECT_EQ(StackKinds(), "task");
    }
    EXPECT_EQ(fe.messages.front().text.substr(0, 33), "Dialog BROKEN: OBJECT 1 must have");
    EXPECT_NE(fe.messages.front().text.find("BROKEN.dlg, line 2."), std::string::npos);
}

TEST_F(DialogRunTest, TitleFromAVariable)
{
    dir.Write("TITLED.dlg", "DIALOG TITLE=&ZMYTITLE }\nOBJ TYPE=BUTTON ROW=1 COL=1 TEXT=OK }\n");
    // The title names the variable with an ampersand, and its value is filled in when the dialog
    // is run.
    VarSetValue(session, "ZMYTITLE", "From a variable");
    DialogKeys driver({Key(VK_ESCAPE)});
    DialogRun(session, "titled");
    driver.Finish();
    EXPECT_EQ(driver.Title(), "From a variable");
}

} // namespace

namespace {

// Page Down on a list moves its top row by the page: the list's height in
// dialog units over its row height; the caret goes to the new top row.
TEST_F(DialogRunTest, PageDownOnAListMovesItsTopRowByAPage)
{
    dir.Write("PAGE.dlg", "DIALOG TITLE=Pages }\n"
                          "OBJ TYPE=LIST ROW=1 COL=1 WIDTH=20 DEPTH=5 VAR=Rows VSCROLL=YES }\n"
                          "OBJ TYPE=BUTTON ROW=7 COL=1 TEXT=OK DEFAULT=YES }\n");
    // Enough rows that three pages down do not run into the end of the list; if they did, the page
    // up would land on a different row.
    const int count = 40;
    VarSetValue(session, "PAGE.ROWS.0", std::to_string(count).c_str());
    for (int i = 1; i <= count; i++)
        VarSetValue(session, ("PAGE.ROWS." + std::to_string(i)).c_str(), ("row " + std::to_string(i)).c_str());
    DialogKeys driver({Key(VK_NEXT), Key(VK_NEXT), Key(VK_NEXT), Key(VK_PRIOR), Key(VK_DOWN), Key(VK_RETURN)});
    EXPECT_EQ(DialogRun(session, "page"), DIALOG_BUTTON);
    driver.Finish();
    ASSERT_FALSE(driver.Controls().empty());
    // Taken from the live control, because the row height depends on the font. The check after it
    // also guards the division.
    const int itemHeight = driver.Controls()[0].itemHeight;
    ASSERT_GT(itemHeight, 0);
    DlgDef* d = DlgCacheFind(session, "PAGE");
    // The list is the first object of the definition, which is still in the cache. For example, a
    // height of 76 and rows of 16 give a page of 4, and the expected row is then 2 * 4 + 1 = 9.
    const int page = static_cast<DlgObj*>(SListNext(&d->objects))->cy / itemHeight;
    ASSERT_GT(page, 0);
    // Three pages down and one up; the first Down selects the caret's row,
    // the new top.
    EXPECT_EQ(Var("Page.Rows.Reply.1"), "row " + std::to_string(2 * page + 1));
}

TEST_F(DialogRunTest, RightClickShowsThePopupAndItsItemIsTheReply)
{
    dir.Write("MENU.dlg", "DIALOG TITLE=Menu }\n"
                          "OBJ TYPE=LIST ROW=1 COL=1 WIDTH=20 DEPTH=5 VAR=List POPUP=Pop }\n"
                          "OBJ TYPE=BUTTON ROW=7 COL=1 TEXT=OK }\n");
    VarSetValue(session, "MENU.LIST.0", "2");
    VarSetValue(session, "MENU.LIST.1", "first");
    VarSetValue(session, "MENU.LIST.2", "second");
    VarSetValue(session, "MENU.POP.0", "3");
    VarSetValue(session, "MENU.POP.1", "Open");
    VarSetValue(session, "MENU.POP.2", "---");
    VarSetValue(session, "MENU.POP.3", "Delete");
    // Emptied first so that the check below cannot pass on an old reply.
    VarSetValue(session, "MENU.POP.REPLY", "");
    // The separator is passed over by the menu's own keys.
    EXPECT_EQ(Run("menu", {Key(VK_DOWN), RightClick(32), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}),
              DIALOG_BUTTON);
    EXPECT_EQ(Var("Menu.Pop.Reply"), "Delete");
    EXPECT_EQ(Var("Menu.List.Reply.0"), "1");
    EXPECT_EQ(Var("Menu.List.Reply.1"), "first");
}

// The dialog keeps to the main window's client corner when that moves.
TEST_F(DialogRunTest, ARunningDialogFollowsTheMainWindow)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    session->window = reinterpret_cast<WindowHandle>(owner);
    // The timer callback is a plain function pointer, so its lambda cannot capture anything. It
    // reaches the test's data through these statics, which are set before the timer starts.
    static Session* s_session;
    static HWND s_owner;
    static POINT s_corner;
    static RECT s_box;
    s_session = session;
    s_owner = owner;
    // DialogRun blocks until the dialog ends, so the move has to come from inside its message
    // loop. The timer belongs to no window and fires there, 800 ms later.
    UINT_PTR timer = SetTimer(nullptr, 0, 800, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A timer repeats until it is killed, and this step must happen once.
        KillTimer(nullptr, id);
        MoveWindow(s_owner, 240, 180, 600, 400, TRUE);
        DlgFollowMainWindow(s_session);
        s_corner = POINT{0, 0};
        ClientToScreen(s_owner, &s_corner);
        // The box is measured here because its window no longer exists once DialogRun has
        // returned.
        HWND box = static_cast<HWND>(DlgCurrent(s_session)->window);
        GetWindowRect(box, &s_box);
        // Posted, not sent, so the callback finishes before the dialog handles the close, which
        // counts as a cancel.
        PostMessageA(box, WM_CLOSE, 0, 0);
    });
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(DialogRun(session, "form"), DIALOG_CANCELLED);
    // Cleared before the window is destroyed, so the session does not keep a dead handle.
    session->window = nullptr;
    DestroyWindow(owner);
    EXPECT_EQ(s_box.left, s_corner.x);
    EXPECT_EQ(s_box.top, s_corner.y);
}

} // namespace
