// The display font of ryx3270 (the request made of ZFONT.DISPLAY, the font
// and its measured cell on a real device context, the screen rebuilt to the
// new cell) and the STATUS row of a task.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/display_font.h"
#include "panel3270/frame/screen_model.h"
#include "shell/captions.h"
#include "shell/font_specs.h"
#include "shell/front_end_common.h"
#include "shell/session_windows.h"
#include "support/edit_scenario.h"
#include "support/fake_front_end.h"

namespace {

TEST(DisplayFontRequest, FieldsOfTheSetting)
{
    // Height is points times dpi over 72, without the fraction: 10 at 96 dpi gives 13, 12 at 120
    // gives 20, 30 at 96 gives 40. A Fixedsys request still carries its size and style; the stock
    // flag makes the font code ignore them.
    struct {
        const char* value;
        int dpi;
        const char* face;
        int height;
        int weight;
        bool italic;
        bool oem;
        bool stock;
    } cases[] = {
        {"Courier New,10", 96, "Courier New", 13, 400, false, false, false},
        {"Courier,10,Bold,Italic", 96, "Courier", 13, 700, true, false, false},
        {"Courier,12,bold,italic", 120, "Courier", 20, 400, false, false, false}, // exact case only
        {"Terminal,9,Normal,Upright", 96, "Terminal", 12, 400, false, true, false},
        {"WinPTFnt,8", 72, "WinPTFnt", 8, 400, false, true, false},
        {"Fixedsys,30,Bold,Italic", 96, "Fixedsys", 40, 700, true, false, true},
        {"", 96, "", 0, 400, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        DisplayFontRequest r = DisplayFontRequestOf(c.value, c.dpi);
        EXPECT_STREQ(r.face, c.face);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.weight, c.weight);
        EXPECT_EQ(r.italic, c.italic);
        EXPECT_EQ(r.oem, c.oem);
        EXPECT_EQ(r.stockFixed, c.stock);
    }
}

// A hidden top-level window stands for the main window: the font is made for
// its display and the screen is built for its client area.
class DisplayFontTest : public SessionTest {
protected:
    // Stays null if SetUp fails before the window exists, which TearDown checks for.
    HWND window = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
        // STATIC is a class Windows already provides, so none has to be registered. Without
        // WS_VISIBLE the window is never shown.
        window = CreateWindowExA(0, "STATIC", "ryx3270 font test", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        SessSetWindow(session, GuiWindowHandle(window));
    }
    void TearDown() override
    {
        // The screen belongs to the session and is built for the window, so it goes before both.
        DlmScreenDestroy(DlmScreenOf(session));
        if (window != nullptr)
            DestroyWindow(window);
        SessionTest::TearDown();
    }
    // Stores the setting and makes the font from it, as the program reads it from ZFONT.DISPLAY.
    // The tests take 0 as success.
    int Create(const char* setting)
    {
        VarSetValue(session, "ZFONT.DISPLAY", setting);
        return r3270::EditFontCreate(session);
    }
    TEXTMETRICA MetricsOf(HFONT font)
    {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        // The old font goes back in before the device context is released, so the session's font
        // is not left selected in it.
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return tm;
    }
};

TEST_F(DisplayFontTest, CourierIsMadeFixedPitchAndMeasured)
{
    EXPECT_EQ(Create("Courier,10"), 0);
    HFONT font = GuiHfont(SessEditFont(session));
    ASSERT_NE(font, nullptr);
    // The setting must give a font made for it, not the stock font that Fixedsys selects.
    EXPECT_NE(font, GetStockObject(SYSTEM_FIXED_FONT));
    LOGFONTA lf = {};
    ASSERT_NE(GetObjectA(font, sizeof lf, &lf), 0);
    HDC dc = GetDC(window);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    // The expected height is worked out from the display's own dpi, so the test does not depend on
    // a 96 dpi screen.
    EXPECT_EQ(lf.lfHeight, DisplayFontRequestOf("Courier,10", dpi).height);
    EXPECT_EQ(lf.lfWeight, 400);
    // The two low bits hold the pitch; the bits above them hold the font family and are masked
    // off.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    // Wine may substitute the face: the cell is checked for sense, and it
    // must be the font's own measure.
    TEXTMETRICA tm = MetricsOf(font);
    EXPECT_EQ(SessCharWidth(session), tm.tmAveCharWidth);
    // A text row is the font height plus the external leading, the space the font asks for between
    // lines.
    EXPECT_EQ(SessCharHeight(session), tm.tmHeight + tm.tmExternalLeading);
    EXPECT_GE(SessCharWidth(session), 4);
    EXPECT_LE(SessCharWidth(session), 16);
    // The height asked for is positive, so it is a cell height the result can be held against: 13
    // allows 8 to 26.
    EXPECT_GE(SessCharHeight(session), lf.lfHeight * 2 / 3);
    EXPECT_LE(SessCharHeight(session), lf.lfHeight * 2);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(DisplayFontTest, ABiggerSizeGivesABiggerCell)
{
    Create("Courier,8");
    int smallHeight = SessCharHeight(session);
    int smallWidth = SessCharWidth(session);
    Create("Courier,20,Bold");
    EXPECT_GT(SessCharHeight(session), smallHeight);
    EXPECT_GE(SessCharWidth(session), smallWidth);
}

TEST_F(DisplayFontTest, FixedsysIsTheStockFontWhateverTheSize)
{
    // Size 40, bold and italic have no effect: the font handle is the stock one and the cell is
    // that font's own.
    EXPECT_EQ(Create("Fixedsys,40,Bold,Italic"), 0);
    HFONT stock = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    EXPECT_EQ(GuiHfont(SessEditFont(session)), stock);
    TEXTMETRICA tm = MetricsOf(stock);
    EXPECT_EQ(SessCharWidth(session), tm.tmAveCharWidth);
    EXPECT_EQ(SessCharHeight(session), tm.tmHeight + tm.tmExternalLeading);
}

TEST_F(DisplayFontTest, TheScreenIsBuiltAgainOnTheMeasuredCell)
{
    // A screen built on a made-up cell before the font exists.
    RECT client;
    GetClientRect(window, &client);
    // A cell of 3 by 5 is smaller than any the font gives, so the first screen has more columns
    // than the rebuilt one.
    ASSERT_NE(DlmScreenBuild(session, client.right, client.bottom, 3, 5, nullptr), nullptr);
    int oldCols = DlmGetCols(DlmScreenOf(session));

    Create("Courier,10");
    // Making the font may replace the screen, so it is fetched again after each Create instead of
    // keeping the earlier pointer.
    DlmScreen* screen = DlmScreenOf(session);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DlmGetCellWidth(screen), SessCharWidth(session));
    // A screen row is taller than the font's cell by a fixed amount, while the width is taken over
    // as it is.
    EXPECT_EQ(DlmGetCellHeight(screen), SessCharHeight(session) + DLM_CELL_EXTRA_HEIGHT);
    EXPECT_LT(DlmGetCols(screen), oldCols);
    int tenPointCols = DlmGetCols(screen);
    int tenPointRows = DlmGetRows(screen);

    Create("Courier,20");
    screen = DlmScreenOf(session);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DlmGetCellHeight(screen), SessCharHeight(session) + DLM_CELL_EXTRA_HEIGHT);
    EXPECT_LT(DlmGetRows(screen), tenPointRows);
    EXPECT_LE(DlmGetCols(screen), tenPointCols);
}

// The faces the settings offer must be installed in the Wine prefix (the
// set-up script copies the fonts of fonts-wine into it): the font made for
// each is that face, not a substitute. "Terminal" has no file in
// fonts-wine: it stands in for any OEM fixed-pitch font and gets one.
TEST_F(DisplayFontTest, OfferedFacesResolve)
{
    struct {
        const char* face;
        bool exact;
    } cases[] = {{"Courier", true}, {"Fixedsys", true}, {"Terminal", false}};
    HDC dc = GetDC(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        DisplayFontRequest r = DisplayFontRequestOf((std::string(c.face) + ",10").c_str(), 96);
        // The font is made here directly from the request, with the OEM character set where the
        // request asks for it, so this checks the installed fonts and not EditFontCreate.
        HFONT font = CreateFontA(r.height, 0, 0, 0, r.weight, FALSE, FALSE, FALSE, r.oem ? OEM_CHARSET : ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, c.face);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE] = "";
        // GetTextFace names the font really selected, which differs from the one asked for when
        // Windows substitutes another.
        GetTextFaceA(dc, sizeof face, face);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        // A font still selected in a device context must not be deleted, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(font);
        if (c.exact) {
            EXPECT_STREQ(face, c.face);
        }
        // TMPF_FIXED_PITCH set means a variable pitch font.
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << face;
    }
    ReleaseDC(window, dc);
}

// --- STATUS row --------------------------------------------------------------------

constexpr int kCell = 8;
// The STATUS tests use a made-up cell of 8 by 16, so they need neither a window nor a font.
constexpr int kCellHeight = 16;

class StatusRowTest : public EditScenario {
protected:
    DlmScreen* screen = nullptr;

    void SetUp() override
    {
        EditScenario::SetUp();
        Use3270();
    }
    void TearDown() override
    {
        DlmScreenDestroy(DlmScreenOf(session));
        EditScenario::TearDown();
    }
    void Screen(int cols)
    {
        // The width allows for one column more than wanted: 80 columns are built from 81 * 8 = 648
        // pixels. The assertion below catches a change in how the columns are counted.
        screen = DlmScreenBuild(session, (cols + 1) * kCell, 24 * kCellHeight + 1, kCell, kCellHeight, nullptr);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(DlmGetCols(screen), cols);
    }
    std::string Status()
    {
        DlmObject* status = DlmObjectFind(screen, DLM_NAME_STATUS);
        return status != nullptr ? std::string(status->content) : "<none>";
    }
    // The STATUS text without its blanks.
    std::string StatusTrimmed()
    {
        std::string s = Status();
        size_t a = s.find_first_not_of(' ');
        size_t b = s.find_last_not_of(' ');
        // A row of blanks only has no first character to cut from; without this case substr would
        // throw.
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }
};

TEST_F(StatusRowTest, ColumnsShownFollowTheRecordLength)
{
    Screen(80);
    ScenarioFile file;
    file.maxRecLen = 80;
    file.prefixWidth = 8;
    Open({"one", "two"}, file);
    r3270::StatusLineUpdate(session);
    // A record length of 80 less a prefix of 8 leaves 72 columns to show, starting at column 1.
    EXPECT_EQ(StatusTrimmed().substr(0, 10), "COLS 01 72");
    // Right-aligned with one blank left in the last cell.
    std::string s = Status();
    // The row has cells 0 to 79, so a last character at 78 leaves cell 79 blank.
    EXPECT_EQ(s.find_last_not_of(' '), 78u) << s;

    ScenarioFile wide = file;
    wide.maxRecLen = 1000;
    CloseAll();
    Open({"one"}, wide);
    // leftColumn counts from 0: 94 makes 95 the first column shown, and 94 + 72 = 166 the last.
    task->leftColumn = 94;
    r3270::StatusLineUpdate(session);
    EXPECT_EQ(StatusTrimmed().substr(0, 12), "COLS 095 166");
}

TEST_F(StatusRowTest, BrowseAndTaskCountAreShown)
{
    Screen(80);
    ScenarioFile file;
    file.browse = true;
    Open({"a"}, file);
    Open({"b"}, file);
    r3270::StatusLineUpdate(session);
    std::string s = StatusTrimmed();
    EXPECT_NE(s.find("  Task 2  BROWSE"), std::string::npos) << s;
    EXPECT_NE(s.find("Line -"), std::string::npos) << s;
}

TEST_F(StatusRowTest, AMessageSurvivesExactlyOneRefresh)
{
    Screen(80);
    Open({"a"});
    DlmSetStatusText(screen, "Saved.");
    // The flag tells the next refresh to leave the row alone. That refresh clears it, so the one
    // after writes the normal text over the message.
    r3270::SessSetMsgShown(session, 1);
    r3270::StatusLineUpdate(session);
    EXPECT_EQ(StatusTrimmed(), "Saved.");
    EXPECT_EQ(r3270::SessGetMsgShown(session), 0);
    r3270::StatusLineUpdate(session);
    EXPECT_EQ(StatusTrimmed().substr(0, 4), "COLS");
}

TEST_F(StatusRowTest, QuietModeLeavesTheRowAndNoTaskBlanksIt)
{
    Screen(80);
    Open({"a"});
    DlmSetStatusText(screen, "old");
    SessSetQuiet(session, 1);
    r3270::StatusLineUpdate(session);
    EXPECT_EQ(StatusTrimmed(), "old");
    // Quiet has to be off again, or the refresh without a task would leave "old" in the row.
    SessSetQuiet(session, 0);
    CloseAll();
    r3270::StatusLineUpdate(session);
    EXPECT_EQ(StatusTrimmed(), "");
}

} // namespace
