// The PF-key bar: button captions by style, the placing of one row, and the
// clicks on its buttons.
#include "gui/frame/pf_bar.h"

#include <string>
#include <vector>

#include "core/variables.h"
#include "frame_fakes.h"
#include "gui/frame/gui_front_end.h"
#include "shell/function_keys.h"
#include "shell/settings.h"

namespace {

constexpr const char* kBarClass = "RyxPFShowTestBar";
constexpr const char* kClientClass = "RyxPFShowTestClient";

// A window class stays registered for the whole process, while SetUp runs before each window test.
// The lookup lets later calls return early instead of registering the same name twice.
void RegisterClassOnce(const char* name, WNDPROC procedure)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc))
        return;
    // The lookup above was given this same structure, so the size is set again before the
    // registration relies on it.
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    // Extra window bytes are fixed per class at registration; a window cannot gain them after it
    // has been created.
    wc.cbWndExtra = WINDOW_EXTRA_BYTES;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

class PfBarTest : public GuiFrameTest {
protected:
    // Takes the key number counted from 1. The buffer starts as "stale", so a call that writes
    // nothing for an empty caption is caught: the result would be "stale" instead of "".
    std::string Label(int n)
    {
        char out[PF_LABEL_MAX + 1] = "stale";
        PFShowLabel(session, out, sizeof out, n);
        return out;
    }
    void Set(const char* key, const char* value) { VarSetValue(session, key, value); }
};

// A client window with a PF-key bar and its 48 buttons, as the client
// window module builds them.
class PfBarWindowTest : public PfBarTest {
protected:
    HWND client = nullptr;
    HWND bar = nullptr;

    // The order matters: the base fixture supplies the session, and the client is tagged with it
    // before the bar exists, because CreateWindowExA already sends messages to PFShowWndProc. The
    // ASSERTs stop the setup at the first window that cannot be made.
    void SetUp() override
    {
        PfBarTest::SetUp();
        RegisterClassOnce(kClientClass, DefWindowProcA);
        RegisterClassOnce(kBarClass, PFShowWndProc);
        client = CreateWindowExA(0, kClientClass, "client", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(client, nullptr);
        WindowTagSession(client, session);
        SessSetClientWindow(session, GuiWindowHandle(client));
        bar = CreateWindowExA(0, kBarClass, "", WS_CHILD | WS_VISIBLE, 0, 100, 600, 80, client, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(bar, nullptr);
        // Button ids count from 0 and key numbers from 1, so key 5 is button 4. For a child window
        // the menu argument carries the control id. Buttons start with no size and no caption,
        // which lets the layout tests tell a placed button from an untouched one.
        for (int id = 0; id < PF_KEY_COUNT; id++) {
            HWND button = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, bar,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                          GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(button, nullptr);
            SessKeyButtons(session)[id] = GuiWindowHandle(button);
        }
    }

    // The session's handles are cleared before the windows go, so it never holds a dead one.
    // Destroying the client also destroys the bar and its buttons, which are its descendants.
    void TearDown() override
    {
        for (int id = 0; id < PF_KEY_COUNT; id++)
            SessKeyButtons(session)[id] = nullptr;
        SessSetClientWindow(session, nullptr);
        DestroyWindow(client);
        PfBarTest::TearDown();
    }

    HWND Button(int id) { return GuiHwnd(SessKeyButtons(session)[id]); }
    // Gives the button's rectangle in the bar's client coordinates. GetWindowRect answers in
    // screen coordinates, and the null source window means the screen; the count is 2 because a
    // RECT is converted as two points.
    RECT PlaceOf(int id)
    {
        RECT r;
        GetWindowRect(Button(id), &r);
        MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    std::string Caption(int id)
    {
        char text[PF_LABEL_MAX + 1] = "";
        GetWindowTextA(Button(id), text, sizeof text);
        return text;
    }
    // Sends what a real button sends its parent: the id in the low word, the notification code in
    // the high word and the button's handle in lParam. SendMessageA returns after the bar has
    // handled it, so a test can check the effects at once.
    void Click(int id, int code = BN_CLICKED)
    {
        SendMessageA(bar, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Button(id)));
    }
};

// --- Captions ----------------------------------------------------------------------

struct LabelCase {
    int n;
    const char* caption;
};

TEST_F(PfBarTest, NumbersNameTheKeyAndItsModifier)
{
    Set("ZPFSHOW.STYLE", "Numbers");
    Set("ZF03.BASE.LABEL", "Quit"); // labels do not matter in this style
    // Keys come in groups of twelve: 1 to 12 plain, 13 to 24 Shift, 25 to 36 Ctrl, 37 to 48 Alt.
    // Key 41 is 36 + 5, so "Alt F5". Key 42 would be Alt F6 but is reserved, and 0 and 49 lie just
    // outside the range and give an empty caption.
    const LabelCase cases[] = {
        {1, "F1"},        {3, "F3"},        {12, "F12"},     {13, "Shift F1"}, {24, "Shift F12"},
        {25, "Ctrl F1"},  {36, "Ctrl F12"}, {37, "Alt F1"},  {41, "Alt F5"},   {42, "Reserved"},
        {43, "Alt F7"},   {48, "Alt F12"},  {0, ""},         {49, ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(Label(c.n), c.caption) << c.n;
}

TEST_F(PfBarTest, LabelsComeFromTheLabelSettingsElseTheKeyName)
{
    Set("ZPFSHOW.STYLE", "Labels");
    Set("ZF03.BASE.LABEL", "Quit");
    Set("ZF02.SHIFT.LABEL", "Copy it");
    Set("ZF12.CTRL.LABEL", "Last");
    Set("ZF01.ALT.LABEL", "First alt");
    Set("ZF06.ALT.LABEL", "Mine");
    // Key 14 is 12 + 2 and reads ZF02.SHIFT.LABEL; key 36 is 24 + 12 and reads ZF12.CTRL.LABEL.
    // Key 42 stays "Reserved" although a label was set for it.
    const LabelCase cases[] = {
        {3, "Quit"},       {4, "F4"},          {14, "Copy it"},   {15, "Shift F3"}, {36, "Last"},
        {30, "Ctrl F6"},   {37, "First alt"},  {42, "Reserved"},  {48, "Alt F12"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(Label(c.n), c.caption) << c.n;

    // An empty label counts as no label, so the key name comes back.
    Set("ZF03.BASE.LABEL", "");
    EXPECT_EQ(Label(3), "F3");
}

TEST_F(PfBarTest, MapValShowsTheMappedCommandsOfTheDefaults)
{
    MainProfileDefaults(session, "D:\\EDIT");
    Set("ZPFSHOW.STYLE", "MapVal");
    const char* const base[] = {"Help", "SplitH", "End",  "Return", "Rfind", "Rchange",
                                "Up",   "Down",   "Swap", "Left",   "Right", "Retrieve"};
    for (int k = 1; k <= 12; k++)
        EXPECT_EQ(Label(k), base[k - 1]) << k;
    // Unlike the Labels style, this one does not fall back to the key name: keys 25 and 41 have no
    // mapped command here and stay empty.
    const LabelCase cases[] = {
        {13, "CUT"}, {24, "RETRIEVE BACK"}, {25, ""}, {40, "Exit"}, {42, "Reserved"}, {41, ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(Label(c.n), c.caption) << c.n;

    // A long mapped command is the whole caption, cut only to the caller's buffer.
    const std::string longCommand(300, 'c');
    Set("ZF07.BASE", longCommand.c_str());
    EXPECT_EQ(Label(7), longCommand);
    // Eight bytes hold seven characters and the terminator.
    char small[8];
    PFShowLabel(session, small, sizeof small, 7);
    EXPECT_STREQ(small, "ccccccc");
}

TEST_F(PfBarTest, StyleNamesAreComparedInExactCase)
{
    Set("ZF03.BASE.LABEL", "Quit");
    Set("ZF03.BASE", "End");
    // Wrong case, a name cut short, an empty style and a trailing blank all count as unknown. Key
    // 3 has both a label and a command, so a style accepted by mistake would show "Quit", "F3" or
    // "End".
    for (const char* style : {"labels", "NUMBERS", "mapval", "Label", "", "Numbers "}) {
        Set("ZPFSHOW.STYLE", style);
        for (int n : {1, 3, 13, 48})
            EXPECT_EQ(Label(n), "") << "style '" << style << "' key " << n;
        // Alt F6 reads "Reserved" whatever the style.
        EXPECT_EQ(Label(PF_KEY_RESERVED), "Reserved") << "style '" << style << "'";
    }
}

// --- Layout ------------------------------------------------------------------------

TEST_F(PfBarWindowTest, LayoutPlacesAndCaptionsOneRow)
{
    Set("ZPFSHOW.STYLE", "Numbers");
    // The row starts at x 5 and y 18 with buttons 30 wide and 16 high, beginning at id 12. The
    // result is the y for whatever follows: 18 + 1 + 16 = 35.
    EXPECT_EQ(PFShowLayout(bar, 5, 18, 30, 16, 12), 35);
    for (int i = 1; i <= 12; i++) {
        int id = 11 + i;
        RECT r = PlaceOf(id);
        // One pixel lies before each button, so the step is 30 + 1 = 31; the third button starts
        // at 5 + 1 + 62 = 68.
        EXPECT_EQ(r.left, 5 + 1 + (i - 1) * 31) << id;
        EXPECT_EQ(r.top, 19) << id;
        EXPECT_EQ(r.right - r.left, 30) << id;
        EXPECT_EQ(r.bottom - r.top, 16) << id;
        EXPECT_EQ(Caption(id), "Shift F" + std::to_string(i));
    }
    // The other rows are left alone.
    EXPECT_EQ(Caption(0), "");
    // Id 24 is the first button after the row of ids 12 to 23, so it would show a loop running one
    // too far.
    EXPECT_EQ(Caption(24), "");
    EXPECT_EQ(PlaceOf(24).right - PlaceOf(24).left, 0);

    // Ids 36 to 47 are the Alt row; id 41 is key 42, the reserved one. The result is again 1 + 1 +
    // 16 = 18.
    EXPECT_EQ(PFShowLayout(bar, 0, 1, 20, 16, 36), 18);
    EXPECT_EQ(Caption(41), "Reserved");
    EXPECT_EQ(Caption(47), "Alt F12");
}

TEST_F(PfBarWindowTest, LayoutCaptionsFollowTheStyleWhenLaidOutAgain)
{
    Set("ZPFSHOW.STYLE", "Labels");
    Set("ZF03.BASE.LABEL", "Quit");
    PFShowLayout(bar, 0, 1, 20, 16, 0);
    EXPECT_EQ(Caption(2), "Quit");
    EXPECT_EQ(Caption(3), "F4");
    Set("ZPFSHOW.STYLE", "labels");
    // The style is now unknown, so the layout has to write an empty caption over the old "Quit",
    // not just skip the button.
    PFShowLayout(bar, 0, 1, 20, 16, 0);
    EXPECT_EQ(Caption(2), "");
}

// --- Clicks ------------------------------------------------------------------------

TEST_F(PfBarWindowTest, ClickRunsTheKeyAndGivesTheFocusToTheClient)
{
    VarSetValue(session, "ZF05.BASE", "Rfind");
    DlgStkPush(session, FRAME_TASK, "a.txt");
    // The focus is put on the button first and asserted, otherwise the final check could pass
    // without the click having moved anything.
    SetFocus(Button(4));
    ASSERT_EQ(GetFocus(), Button(4));
    Click(4);
    EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{"Rfind"});
    EXPECT_EQ(GetFocus(), client);
}

TEST_F(PfBarWindowTest, TheAltF6ButtonOnlyMovesTheFocus)
{
    // The key gets a real command, so an empty command list shows that the button refuses it
    // rather than having nothing to run.
    VarSetValue(session, "ZF06.ALT", "Rfind");
    DlgStkPush(session, FRAME_TASK, "a.txt");
    SetFocus(Button(41));
    ASSERT_EQ(GetFocus(), Button(41));
    Click(41);
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_EQ(GetFocus(), client);
}

TEST_F(PfBarWindowTest, OtherNotificationsRunNothing)
{
    VarSetValue(session, "ZF05.BASE", "Rfind");
    DlgStkPush(session, FRAME_TASK, "a.txt");
    // The first two messages use the button that works in the click test and differ only in the
    // code. The third has the right code but id 48, one past the last button.
    Click(4, BN_DOUBLECLICKED);
    Click(4, BN_SETFOCUS);
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(PF_KEY_COUNT, BN_CLICKED), 0);
    EXPECT_TRUE(EditCommandsRun().empty());
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
