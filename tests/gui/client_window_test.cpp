// The client window with its real panes: created on a real top-level
// window, laid out at two window sizes, each pane compared with the
// geometry the layout computes.
#include "gui/frame/client_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/command_field.h"
#include "gui/frame/gui_front_end.h"
#include "shell/settings.h"
#include "support/edit_scenario.h"

// Rectangles in failure messages (found by argument-dependent lookup).
static void PrintTo(const LayoutRect& r, std::ostream* os)
{
    *os << "{" << r.x << "," << r.y << "," << r.width << "," << r.height << "}";
}

namespace {

// Windows of this class run on DefWindowProcA, so nothing reacts to a size change by itself;
// ResizeTo has to record the client size for the session.
constexpr const char* kMainClass = "RyxClientTestMain";

// The classes of the program, registered as the program does when no other
// test has done so already (then the first registration stands).
void ClassesRegister()
{
    // Only the client gets its real procedure here. The edit area, field bar and PF-key bar run on
    // DefWindowProcA, so the tests can check their class, place and tag but not their own
    // behaviour.
    struct Row {
        const char* name;
        WNDPROC procedure;
    };
    const Row rows[] = {{kMainClass, DefWindowProcA},     {"RYXClient", ClientWndProc},
                        {"RYXEdit", DefWindowProcA},      {"RYXFieldbar", DefWindowProcA},
                        {"RYXPFShow", DefWindowProcA}};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (const Row& row : rows) {
        WNDCLASSEXA existing = {};
        existing.cbSize = sizeof existing;
        // A class name can be registered once per module; a second RegisterClassExA under the same
        // name would fail, so a known class is skipped.
        if (GetClassInfoExA(instance, row.name, &existing))
            continue;
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = row.procedure;
        // The per-window longs, such as the one at WINDOW_LONG_TAG, live in these extra bytes.
        // Without them GetWindowLongA at that offset fails and returns 0.
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = row.name;
        RegisterClassExA(&wc);
    }
}

// A window's rectangle in its parent's client coordinates.
LayoutRect RectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    // GetWindowRect answers in screen coordinates. Passing the RECT as two points converts both
    // corners in one call, so width and height can be taken from the result.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The fixture prepares the main window and the session but leaves ClientWindowsCreate to each
// test, so that a test can set variables, open a file or supply a menu before the panes exist.
class ClientWindowTest : public EditScenario {
protected:
    HWND main = nullptr;

    void SetUp() override
    {
        EditScenario::SetUp();
        ClassesRegister();
        SessSetInstance(session, GuiInstanceHandle(GetModuleHandleA(nullptr)));
        // Created without WS_VISIBLE and never shown, so the child windows can carry the visible
        // style without appearing on screen.
        main = CreateWindowExA(0, kMainClass, "client test", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        // A fatal failure here skips the test body but TearDown still runs, which is why it checks
        // main for null.
        ASSERT_NE(main, nullptr);
        WindowTagSession(main, session);
        SessSetWindow(session, GuiWindowHandle(main));
        // An edit font of 8 by 16 with a 16-pixel line and status row.
        SessSetCharWidth(session, 8);
        // Fixed cell sizes keep the expected pixels independent of any installed font: 26 columns
        // are 26 * 8 = 208 pixels, and pixel 17 lies in the second row.
        SessSetCharHeight(session, 16);
        SessSetLineHeight(session, 16);
        SessSetStatusHeight(session, 16);
        // The bars are switched on so that the layout has something to place. The SHIFT row of PF
        // keys is not among them; the test that needs it sets ZPFSHOW.SHIFT itself.
        for (const char* key : {"ZTOOLBAR", "ZSCROLL.VERT.BAR", "ZSCROLL.HORIZ.BAR", "ZPFSHOW", "ZPFSHOW.BASE",
                                "ZPFSHOW.ALT"})
            VarSetValue(session, key, "TRUE");
        VarSetValue(session, "ZPFSHOW.STYLE", "Numbers");
        // The ZPFSHOW variables take effect through this call, so a test that changes one of them
        // has to call it again.
        PFShowReadOptions(session);
        ResizeTo(900, 700);
    }

    // The order matters: the windows go first, then the menu and font they used, then the messages
    // still queued. The base class comes last because the lines before it still read the session.
    void TearDown() override
    {
        if (main != nullptr)
            DestroyWindow(main);
        // A popup menu that is not attached to a window is not freed with the window, so it is
        // destroyed here, including one that a test created and handed to the session.
        if (HMENU menu = GuiHmenu(SessPopupMenu(session)))
            DestroyMenu(menu);
        // A control does not own the font it is given. It can be deleted only now, when the PF-key
        // buttons that used it are gone.
        if (HFONT font = GuiHfont(SessBarFont(session)))
            DeleteObject(font);
        Drain();
        EditScenario::TearDown();
    }

    void Drain()
    {
        MSG msg;
        // The null window takes the messages of all windows of this thread. There is no
        // TranslateMessage, so queued key presses do not turn into new WM_CHAR messages.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    // Resizes the main window and records its client size, as WM_SIZE does.
    void ResizeTo(int width, int height)
    {
        // The size given includes the frame and caption, so the client area is smaller than 900 by
        // 700. The panes do not move here; that takes a later ClientBarsApply or SessLayout.
        SetWindowPos(main, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client;
        GetClientRect(main, &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        SessSetClientWidth(session, client.right);
        SessSetClientHeight(session, client.bottom);
    }

    // Computes the layout afresh from the session and compares the real windows with it. This
    // proves that the panes were moved where the layout says, not that the layout itself is right,
    // so tests with known pixel values check those separately. Call it after SessLayout with no
    // change to the session in between.
    void ExpectPanesMatchLayout()
    {
        ClientLayout layout = ClientLayoutCompute(ClientLayoutInputOf(session));
        struct Pane {
            const char* name;
            WindowHandle handle;
            // Refers into the local layout, which outlives the table.
            const LayoutRect& expected;
        };
        const Pane panes[] = {
            {"client", SessClientWindow(session), layout.client},
            {"toolbar", SessToolbar(session), layout.toolbar},
            {"command bar", SessCmdBarPanel(session), layout.cmdBar},
            {"label", SessCmdLabel(session), layout.cmdLabel},
            {"command field", SessCommandField(session), layout.cmdField},
            {"COLS", SessColsField(session), layout.colsField},
            {"END", SessCmdButton(session), layout.endButton},
            {"ruler", SessRulerWindow(session), layout.ruler},
            {"edit", SessEditWindow(session), layout.edit},
            {"vertical bar", SessVScrollBar(session), layout.vScroll},
            {"horizontal bar", SessHScrollBar(session), layout.hScroll},
            {"corner", SessScrollCorner(session), layout.corner},
            {"message pane", SessMsgPane(session), layout.msgPane},
            {"status pane", SessStatusPane(session), layout.statusPane},
            {"PF-key bar", SessKeyBarWindow(session), layout.keyBar},
        };
        for (const Pane& pane : panes) {
            SCOPED_TRACE(pane.name);
            // In a helper, ASSERT leaves only the helper: the calling test goes on after a missing
            // pane, with the failure recorded.
            ASSERT_NE(pane.handle, nullptr);
            LayoutRect actual = RectInParent(GuiHwnd(pane.handle));
            // A pane of size 0 only needs to be empty.
            if (pane.expected.width == 0 || pane.expected.height == 0) {
                EXPECT_TRUE(actual.width == 0 || actual.height == 0) << ::testing::PrintToString(actual);
                continue;
            }
            EXPECT_EQ(actual, pane.expected);
        }
        for (int i = 0; i < CLIENT_KEY_BUTTONS; i++) {
            SCOPED_TRACE(testing::Message() << "PF button " << i);
            LayoutRect actual = RectInParent(GuiHwnd(SessKeyButtons(session)[i]));
            // Dividing by the keys per row gives the row of a button, so the first
            // CLIENT_KEYS_PER_ROW buttons belong to entry 0. Buttons of a row that is not shown
            // have no place to compare and are passed over.
            if (layout.keyRowShown[i / CLIENT_KEYS_PER_ROW]) {
                EXPECT_EQ(actual, layout.keyButtons[i]);
            }
        }
        // Besides moving windows, a layout leaves two numbers in the session: the edit area ends
        // where the PF-key bar begins, and the message width is kept.
        EXPECT_EQ(SessEditAreaBottom(session), layout.keyBarTop);
        EXPECT_EQ(SessMsgWidth(session), layout.msgWidth);
    }
};

TEST_F(ClientWindowTest, CreatesEveryPaneWithItsClassIdAndSession)
{
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    struct Expected {
        const char* name;
        WindowHandle handle;
        const char* className;
        int id;
        // The panes are nested: the command controls lie in the panel, the scroll bars, corner,
        // message and status panes in the edit window, the rest in the client. RectInParent
        // measures against these parents, so moving a pane to another parent changes its expected
        // coordinates.
        HWND parent;
    };
    HWND client = GuiHwnd(SessClientWindow(session));
    HWND panel = GuiHwnd(SessCmdBarPanel(session));
    HWND edit = GuiHwnd(SessEditWindow(session));
    const Expected panes[] = {
        {"client", SessClientWindow(session), "RYXClient", 4095, main},
        {"panel", SessCmdBarPanel(session), "Static", 1007, client},
        {"label", SessCmdLabel(session), "Static", 1008, panel},
        {"field", SessCommandField(session), "Edit", 1009, panel},
        {"COLS", SessColsField(session), "Static", 1010, panel},
        {"END", SessCmdButton(session), "Button", 1011, panel},
        {"field bar", SessRulerWindow(session), "RYXFieldbar", 1005, client},
        {"edit", SessEditWindow(session), "RYXEdit", 1004, client},
        {"vertical", SessVScrollBar(session), "ScrollBar", 1019, edit},
        {"horizontal", SessHScrollBar(session), "ScrollBar", 1006, edit},
        {"corner", SessScrollCorner(session), "Static", 1002, edit},
        {"message", SessMsgPane(session), "Static", 1015, edit},
        {"status", SessStatusPane(session), "Static", 1017, edit},
        {"PF-key bar", SessKeyBarWindow(session), "RYXPFShow", 4094, client},
    };
    for (const Expected& e : panes) {
        SCOPED_TRACE(e.name);
        HWND window = GuiHwnd(e.handle);
        ASSERT_NE(window, nullptr);
        char className[64] = "";
        GetClassNameA(window, className, sizeof className);
        // Window class names are not case-sensitive, so both sides are raised to upper case.
        // CharUpperA works in place; the temporary string lives until the comparison is done.
        EXPECT_STREQ(CharUpperA(className), CharUpperA(std::string(e.className).data()));
        EXPECT_EQ(GetDlgCtrlID(window), e.id);
        EXPECT_EQ(GetParent(window), e.parent);
        EXPECT_EQ(SessFromWindow(window), session);
        // The style bit is read instead of asking IsWindowVisible, which would also require every
        // parent to be visible, and the main window is hidden.
        EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
    }
    // Our own classes carry the tag themselves.
    for (WindowHandle h : {SessClientWindow(session), SessRulerWindow(session), SessEditWindow(session),
                           SessKeyBarWindow(session)})
        EXPECT_EQ(GetWindowLongA(GuiHwnd(h), WINDOW_LONG_TAG), RYX_WINDOW_TAG);
    EXPECT_NE(SessToolbar(session), nullptr);

    char label[32] = "";
    GetWindowTextA(GuiHwnd(SessCmdLabel(session)), label, sizeof label);
    EXPECT_STREQ(label, "Command");
    char end[8] = "";
    GetWindowTextA(GuiHwnd(SessCmdButton(session)), end, sizeof end);
    EXPECT_STREQ(end, "x");

    // The two subclassed controls, with their own procedures kept.
    HWND field = GuiHwnd(SessCommandField(session));
    HWND button = GuiHwnd(SessCmdButton(session));
    // The ANSI call fits these ANSI windows. Where the character sets differ, Windows may return a
    // handle instead of the procedure's address, and the comparison would fail.
    EXPECT_EQ(GetWindowLongPtrA(field, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(PcmdFieldProc));
    EXPECT_EQ(GetWindowLongPtrA(button, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(EndButtonProc));
    EXPECT_NE(SessCmdFieldProc(session), nullptr);
    EXPECT_NE(SessCmdButtonProc(session), nullptr);

    // The 48 PF-key buttons, ids 0 to 47, with the bar font.
    ASSERT_NE(SessBarFont(session), nullptr);
    for (int i = 0; i < SESS_KEY_BUTTONS; i++) {
        HWND key = GuiHwnd(SessKeyButtons(session)[i]);
        ASSERT_NE(key, nullptr) << i;
        EXPECT_EQ(GetDlgCtrlID(key), i);
        EXPECT_EQ(GetParent(key), GuiHwnd(SessKeyBarWindow(session)));
        // WM_GETFONT returns null for a control on the system font. The check above that the bar
        // font exists keeps null from matching null here.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(key, WM_GETFONT, 0, 0)), GuiHfont(SessBarFont(session)));
    }

    // The scroll-bar thickness is measured, the grid computed and the popup
    // menu filled from the settings (none set here but the defaults below).
    EXPECT_GT(SessScrollBarWidth(session), 0);
    EXPECT_EQ(SessScrollBarHeight(session), SessScrollBarWidth(session));
    EXPECT_GE(SessCols(session), CLIENT_COLS_MIN);
    EXPECT_GE(SessRows(session), CLIENT_ROWS_MIN);
    EXPECT_EQ(SessCmdBarHeight(session), 28);
    ASSERT_NE(SessPopupMenu(session), nullptr);
}

TEST_F(ClientWindowTest, PopupMenuGetsTheUserItemsAtCreation)
{
    VarSetValue(session, "ZEDIT.POP.PCMD.1", "Cut");
    VarSetValue(session, "ZEDIT.POP.LCMD.2", "TS");
    // The menu is in the session before the windows are created, so creation has to fill this one.
    // TearDown frees it through the session.
    HMENU menu = CreatePopupMenu();
    SessSetPopupMenu(session, GuiMenuHandle(menu));
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    // The number in the variable name carries into the command id: PCMD.1 gives 241 and LCMD.2
    // gives 262. LCMD.2 is added although there is no LCMD.1, and the separator stands between the
    // two groups.
    EXPECT_EQ(GetMenuItemID(menu, 0), 241u);
    // GetMenuState returns all bits set for a missing item, which would pass this test; the item
    // count asserted before rules that out.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(menu, 2), 262u);
}

TEST_F(ClientWindowTest, PanesFollowTheLayoutAtTwoSizes)
{
    Open({"alpha", "beta"});
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    const SIZE sizes[] = {{900, 700}, {640, 480}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        ResizeTo(size.cx, size.cy);
        ClientBarsApply(session);
        // Typed in after ClientBarsApply, so that the emptying seen below is the work of
        // SessLayout.
        SetWindowTextA(GuiHwnd(SessCommandField(session)), "typed but not run");
        SessLayout(session);
        ExpectPanesMatchLayout();
        // The grid is computed again from the session's present state and must agree with the
        // columns and rows stored there.
        ClientGrid grid = ClientGridCompute(ClientGridInputOf(session));
        EXPECT_EQ(SessCols(session), grid.cols);
        EXPECT_EQ(SessRows(session), grid.rows);
        // Every layout empties the command field.
        char text[32] = "?";
        // The buffer starts as "?" so that an empty result shows the text was really read.
        GetWindowTextA(GuiHwnd(SessCommandField(session)), text, sizeof text);
        EXPECT_STREQ(text, "");
    }
    // The smaller window shows fewer columns and rows than the larger.
    ResizeTo(900, 700);
    // ClientBarsApply alone brings the columns and rows up to date with the recorded size; no
    // SessLayout is needed for these numbers.
    ClientBarsApply(session);
    int bigCols = SessCols(session);
    int bigRows = SessRows(session);
    ResizeTo(640, 480);
    ClientBarsApply(session);
    EXPECT_LT(SessCols(session), bigCols);
    EXPECT_LT(SessRows(session), bigRows);
}

TEST_F(ClientWindowTest, RulerBrowseAndBarSettingsFollowTheSession)
{
    ScenarioFile file;
    file.browse = true;
    // The status pane width depends on how many digits the record length has: 4096 has four.
    file.maxRecLen = 4096;
    EditTask* t = Open({"one"}, file);
    t->ruler = 1;
    VarSetValue(session, "ZTOOLBAR", "FALSE");
    VarSetValue(session, "ZSCROLL.VERT.BAR", "FALSE");
    VarSetValue(session, "ZPFSHOW.BASE", "FALSE");
    VarSetValue(session, "ZPFSHOW.SHIFT", "TRUE");
    // Read again after the ZPFSHOW changes and before creation, so the first layout already works
    // with the SHIFT and ALT rows and without BASE.
    PFShowReadOptions(session);
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    SessLayout(session);
    ExpectPanesMatchLayout();

    // Record length of 4 digits in BROWSE: 15 + 2 + 8, and one.
    EXPECT_EQ(RectInParent(GuiHwnd(SessStatusPane(session))).width, 26 * 8);
    EXPECT_GT(RectInParent(GuiHwnd(SessRulerWindow(session))).height, 0);
    // With the toolbar off, no height is kept free for it and the command bar starts at the top of
    // the client.
    EXPECT_EQ(RectInParent(GuiHwnd(SessCmdBarPanel(session))).y, 1);
    // The BASE row was switched off: its buttons are out of the way.
    for (int i = 0; i < CLIENT_KEYS_PER_ROW; i++) {
        LayoutRect r = RectInParent(GuiHwnd(SessKeyButtons(session)[i]));
        EXPECT_TRUE(r.width == 0 || r.height == 0) << i;
    }
    // Button 12 is the first of the SHIFT row. With BASE hidden, that row moves up to the top of
    // the bar instead of leaving a gap.
    LayoutRect shift = RectInParent(GuiHwnd(SessKeyButtons(session)[12]));
    EXPECT_EQ(shift.y, 2);
    EXPECT_EQ(RectInParent(GuiHwnd(SessKeyBarWindow(session))).height, 37);
}

TEST_F(ClientWindowTest, HideClientLeavesItWithoutSize)
{
    Open({"alpha"});
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    SessLayout(session);
    HWND client = GuiHwnd(SessClientWindow(session));
    // Checked first, so that the zero size below is known to come from SessHideClient.
    EXPECT_GT(RectInParent(client).width, 0);
    SessHideClient(session);
    // The parentheses keep the commas of the braced value from splitting the macro's arguments.
    EXPECT_EQ(RectInParent(client), (LayoutRect{0, 0, 0, 0}));
    // Hiding only takes the size away; the window lives on and the next layout gives it the whole
    // client area again.
    SessLayout(session);
    EXPECT_EQ(RectInParent(client), (LayoutRect{0, 0, SessClientWidth(session), SessClientHeight(session)}));
}

TEST_F(ClientWindowTest, TooSmallWindowKeepsTheGrid)
{
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    int cols = SessCols(session);
    int rows = SessRows(session);
    // Only the recorded size changes; the real window keeps its own. At 8 by 16 pixels a cell, 10
    // by 10 has room for at most one column and no full row, so the last usable grid stays in
    // force.
    SessSetClientWidth(session, 10);
    SessSetClientHeight(session, 10);
    ClientBarsApply(session);
    EXPECT_EQ(SessCols(session), cols);
    EXPECT_EQ(SessRows(session), rows);
}

TEST_F(ClientWindowTest, WindowProcedureSwallowsControlCharactersAndClose)
{
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    HWND client = GuiHwnd(SessClientWindow(session));
    for (WPARAM c : {0u, 8u, 9u, 13u, 27u, 28u, 31u})
        EXPECT_EQ(SendMessageA(client, WM_CHAR, c, 0), 0) << c;
    EXPECT_TRUE(fe.messages.empty());
    // Ctrl+letters go to their ZCTRL mapping; an empty one is told.
    VarSetValue(session, "ZCTRL.A", "");
    // Ctrl with a letter arrives as the letter's code less 64, so Ctrl+A is 65 - 64 = 1.
    EXPECT_EQ(SendMessageA(client, WM_CHAR, 1, 0), 0);
    EXPECT_TRUE(fe.HasMessage("No mapping value for CTRL-A"));
    // DefWindowProc would destroy the window on WM_CLOSE, so the client must answer it itself.
    EXPECT_EQ(SendMessageA(client, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(client));
    // The right Ctrl key's first press posts the new-line action to itself.
    Drain();
    // The low word of lParam is the repeat count, here 1; 0x1D is the scan code of Ctrl, and the
    // bit above it marks the extended key, which is the right one. The queue was drained first so
    // that the WM_COMMAND found can only come from this press.
    SendMessageA(client, WM_KEYDOWN, VK_CONTROL, 0x011D0001);
    MSG msg;
    // The action is posted, not sent, so it is looked for in the queue. Both ends of the filter
    // are WM_COMMAND, which leaves other messages where they are.
    ASSERT_TRUE(PeekMessageA(&msg, client, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 12u);
    // A repeated press (repeat count 2) posts nothing.
    SendMessageA(client, WM_KEYDOWN, VK_CONTROL, 0x011D0002);
    EXPECT_FALSE(PeekMessageA(&msg, client, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

// A Ctrl-letter mapping whose command fills the command field itself
// (RETRIEVE, run by the front end) keeps that text: the taken field text is
// not written back over it.
TEST_F(ClientWindowTest, CtrlLetterKeepsWhatItsCommandPutInTheField)
{
    Open({"alpha"});
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    HWND client = GuiHwnd(SessClientWindow(session));
    HWND field = GuiHwnd(SessCommandField(session));
    // Records the command as the plain fake does and then writes to the field, so one call shows
    // both what was run and what happens to the text afterwards.
    struct FieldFillingFrontEnd : FakeFrontEnd {
        HWND target = nullptr;
        int RunCommand(Session* s, const char* command, int post) override
        {
            FakeFrontEnd::RunCommand(s, command, post);
            SetWindowTextA(target, "FIND beta");
            return 0;
        }
    } filler;
    filler.target = field;
    FrontEnd* previous = session->frontEnd;
    session->frontEnd = &filler;
    VarSetValue(session, "ZCTRL.R", "RETRIEVE");
    SetWindowTextA(field, "xyz");
    // Ctrl+R is 82 - 64 = 18 and leads to ZCTRL.R.
    SendMessageA(client, WM_CHAR, 18, 0);
    // Put back before the first ASSERT, which could leave the test early: filler is a local, and
    // the session must not keep pointing to it in TearDown.
    session->frontEnd = previous;
    ASSERT_EQ(filler.commands.size(), 1u);
    // What was typed in the field is added to the mapped command as its operand, with a blank
    // between.
    EXPECT_EQ(filler.commands[0].text, "RETRIEVE xyz");
    char text[64] = "";
    GetWindowTextA(field, text, sizeof text);
    EXPECT_STREQ(text, "FIND beta");
}

TEST_F(ClientWindowTest, FocusGoesToTheCommandFieldOrTheEditAreaByTheCursorRow)
{
    EditTask* t = Open({"alpha"});
    ASSERT_EQ(ClientWindowsCreate(session), 0);
    SessLayout(session);
    HWND client = GuiHwnd(SessClientWindow(session));
    struct Case {
        int row;
        int32_t pane;
        WindowHandle focus;
    };
    const Case cases[] = {{0, FOCUS_COMMAND, SessCommandField(session)}, {1, FOCUS_EDIT, SessEditWindow(session)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TaskSetCursorRow(t, c.row);
        // Reset so that the value left by the previous case cannot pass for this one.
        t->focusPane = 0;
        SendMessageA(client, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(t->focusPane, c.pane);
        EXPECT_EQ(GetFocus(), GuiHwnd(c.focus));
    }
}

TEST_F(ClientWindowTest, PixelsToCellsOfTheTasksSession)
{
    EditTask* t = Open({"alpha"});
    // Set by hand since no panes are created here: the conversion needs only the grid and the cell
    // sizes in the session.
    SessSetCols(session, 80);
    SessSetRows(session, 20);
    // Columns and rows count from 1: pixel 9 is 9 / 8 = 1 full cell in, so column 2, and pixel 17
    // is 17 / 16 = 1, so row 2. Positions past the grid give its last column or row.
    EXPECT_EQ(SessPixelToColumn(t, 1), 1);
    EXPECT_EQ(SessPixelToColumn(t, 9), 1 + 1);
    EXPECT_EQ(SessPixelToColumn(t, 100000), 80);
    EXPECT_EQ(SessPixelToRow(t, 17), 1 + 1);
    EXPECT_EQ(SessPixelToRow(t, 100000), 20);
}

} // namespace
