// The toolbar: its buttons in order with their command ids and separators,
// its window, and the tooltip texts it answers.
#include "gui/frame/toolbar.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "gui/frame/gui_front_end.h"
#include "support/fake_front_end.h"

namespace {

constexpr const char* kClientClass = "RyxToolbarTestClient";

// Registers the class on the first call and reuses it afterwards, since it outlives the windows of
// a single test. The result is null if the window cannot be created, so the caller has to check
// it.
HWND MakeClient()
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(GetModuleHandleA(nullptr), kClientClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClientClass;
        RegisterClassExA(&wc);
    }
    return CreateWindowExA(0, kClientClass, "client", WS_OVERLAPPEDWINDOW, 0, 0, 640, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

class ToolbarTest : public SessionTest {
protected:
    HWND client = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        client = MakeClient();
        ASSERT_NE(client, nullptr);
        // ToolbarCreate takes the parent window from the session, so the client has to be stored
        // before any test calls it.
        SessSetClientWindow(session, GuiWindowHandle(client));
    }
    // The toolbar is a child of the client and is destroyed with it, so both handles in the
    // session are dead after that call and are cleared before the base fixture ends.
    void TearDown() override
    {
        DestroyWindow(client);
        SessSetClientWindow(session, nullptr);
        SessSetToolbar(session, nullptr);
        SessionTest::TearDown();
    }
};

TEST_F(ToolbarTest, ButtonsInOrderWithTheirCommandIds)
{
    ToolbarCreate(session);
    HWND toolbar = GuiHwnd(SessToolbar(session));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(GetParent(toolbar), client);
    EXPECT_EQ(GetDlgCtrlID(toolbar), TOOLBAR_CONTROL_ID);
    LONG style = GetWindowLongA(toolbar, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & TBSTYLE_TOOLTIPS);
    EXPECT_TRUE(style & CCS_NORESIZE);
    // The message answers with the handle of the tooltip control; zero would mean that the style
    // bit is set but no control exists.
    EXPECT_EQ(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0) != 0, true);

    // 0 stands for a separator.
    const std::vector<int> expected = {154, 132, 171, 158, 0,   117, 116, 155, 119, 0,
                                       135, 168, 106, 163, 0,   114, 170, 0,   128};
    int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    // This has to be an ASSERT: the loop runs to count and would read past the end of expected if
    // the toolbar held more buttons.
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    for (int i = 0; i < count; i++) {
        TBBUTTON button = {};
        ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        // Separators are recognised by their style bit, and their command id is not compared.
        bool separator = (button.fsStyle & BTNS_SEP) != 0;
        EXPECT_EQ(separator, expected[i] == 0) << "position " << i + 1;
        if (!separator) {
            EXPECT_EQ(button.idCommand, expected[i]) << "position " << i + 1;
            EXPECT_TRUE(button.fsState & TBSTATE_ENABLED) << "position " << i + 1;
            // Every push button has a tooltip.
            EXPECT_NE(ToolbarTooltipText(button.idCommand), nullptr) << button.idCommand;
        }
    }
}

TEST_F(ToolbarTest, WithoutAClientWindowThereIsNoToolbar)
{
    SessSetClientWindow(session, nullptr);
    // Any non-null handle serves here; the client's is simply at hand.
    SessSetToolbar(session, GuiWindowHandle(client)); // a stale handle is dropped
    ToolbarCreate(session);
    EXPECT_EQ(SessToolbar(session), nullptr);
}

TEST(ToolbarTooltip, AnswersTheButtonsOfTheTable)
{
    struct Case {
        UINT_PTR id;
        const char* text;
    };
    const Case cases[] = {
        {168, "RFind"}, {154, "New"},   {132, "Open"},    {163, "RChange"},
        {114, "Compile"}, {170, "Run"}, {128, "Enter"},   {106, "Change"},
    };
    // A result of 1 means the request was answered. The text must be reachable through lpszText
    // and also stand in the structure's own szText buffer. The window argument can be null for
    // these requests.
    for (const Case& c : cases) {
        NMTTDISPINFOA info = {};
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.idFrom = c.id;
        EXPECT_EQ(ToolbarTooltip(nullptr, &info.hdr), 1) << c.id;
        EXPECT_STREQ(info.lpszText, c.text);
        EXPECT_STREQ(info.szText, c.text);
    }
}

TEST(ToolbarTooltip, AnswersTheWideRequestToo)
{
    // A Unicode tooltip control asks with TTN_NEEDTEXTW and passes the wide structure, so the same
    // text must arrive as wide characters.
    NMTTDISPINFOW info = {};
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.idFrom = 168;
    EXPECT_EQ(ToolbarTooltip(nullptr, &info.hdr), 1);
    EXPECT_EQ(std::wstring(info.szText), L"RFind");
}

TEST(ToolbarTooltip, OtherIdsAndNotificationsGetNothing)
{
    // None of these ids has a tooltip. The buffer starts zeroed and must still be empty after the
    // call.
    for (UINT_PTR id : {0u, 112u, 999u, 136u}) {
        NMTTDISPINFOA info = {};
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.idFrom = id;
        EXPECT_EQ(ToolbarTooltip(nullptr, &info.hdr), 0) << id;
        EXPECT_STREQ(info.szText, "");
    }
    // Id 168 does get a text above, so here the notification code alone causes the refusal. A null
    // header is accepted and also gives 0.
    NMTTDISPINFOA info = {};
    info.hdr.code = TTN_SHOW;
    info.hdr.idFrom = 168;
    EXPECT_EQ(ToolbarTooltip(nullptr, &info.hdr), 0);
    EXPECT_EQ(ToolbarTooltip(nullptr, nullptr), 0);
}

} // namespace
