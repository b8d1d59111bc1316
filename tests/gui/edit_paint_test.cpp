#include "gui/frame/edit_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/palette.h"
#include "core/session.h"
#include "edit/cursor.h"
#include "gui/frame/gui_front_end.h"
#include "shell/colour_pairs.h"
#include "support/edit_scenario.h"

namespace {

// A colour no palette slot holds: pixels still showing it were not painted.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// A 32-bit top-down bitmap selected into a memory context.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        PaintFillBackground(dc_, 0, 0, width, height, kUnpainted);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return dc_ != nullptr && bitmap_ != nullptr; }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        const uint32_t p = static_cast<const uint32_t*>(bits_)[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // True when some pixel of the rectangle is dark (text drawn in black).
    bool HasDark(int x0, int y0, int x1, int y1) const
    {
        for (int y = std::max(y0, 0); y < std::min(y1, height_); y++)
            for (int x = std::max(x0, 0); x < std::min(x1, width_); x++) {
                const COLORREF c = At(x, y);
                if (GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64)
                    return true;
            }
        return false;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

class EditPaintTest : public EditScenario {
protected:
    int cw = 8, ch = 16, lh = 18;

    void SetUp() override
    {
        EditScenario::SetUp();
        for (int n = 0; n < PALETTE_SLOTS; n++)
            SessSetPaletteColour(session, n, kDefaultPalette[n]);
        // The default classes: EDIT black on white, NUMBERS white on light
        // grey, SELECT white on black, TOF black on light grey.
        SessSetColourPair(session, COLOUR_EDIT, 0, 3);
        SessSetColourPair(session, COLOUR_NUMBERS, 3, 2);
        SessSetColourPair(session, COLOUR_SELECT, 3, 0);
        SessSetColourPair(session, COLOUR_TOF, 0, 2);
        SessSetShowLineNum(session, 1);
        // The stock fixed font the painter falls back on gives the metrics.
        HDC screen = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(screen, GetStockObject(SYSTEM_FIXED_FONT));
        TEXTMETRICA tm{};
        GetTextMetricsA(screen, &tm);
        SelectObject(screen, old);
        DeleteDC(screen);
        cw = std::max(static_cast<int>(tm.tmAveCharWidth), 1);
        ch = std::max(static_cast<int>(tm.tmHeight + tm.tmExternalLeading), 1);
        lh = ch + 3; // a leading strip of 3 pixels above each row's text
        SessSetCharWidth(session, cw);
        SessSetCharHeight(session, ch);
        SessSetLineHeight(session, lh);
        SessSetCols(session, 40);
        SessSetRows(session, 4);
    }

    // The middle of screen column col of row r, below the leading strip.
    int X(int col) const { return (col - 1) * cw + 1 + cw / 2; }
    int Y(int row) const { return (row - 1) * lh + 1 + 3 + ch / 2; }
    int Width() const { return 40 * cw + 2; }
    int Height() const { return 4 * lh + 2; }
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kBlack = RGB(0, 0, 0);

TEST_F(EditPaintTest, PrefixInNumbersColoursDataInEditColours)
{
    ScenarioFile file;
    file.prefixWidth = 7;
    file.maxRecLen = 20;
    Open({"ab      cd"}, file);
    LineRecord* line = Data(1);
    LineSetMarks(line, 4, 6);
    Canvas canvas(Width(), Height());
    ASSERT_TRUE(canvas.ok());
    EditRowsDraw(canvas.dc(), session, task, 1, 4);

    // Row 2: "000001 " then the data from column 8; columns 11-13 hold marked
    // blanks; past column 27 (7 + record length 20) the NUMBERS colours.
    EXPECT_EQ(canvas.At(X(7), Y(2)), kLightGrey);      // the prefix's blank
    EXPECT_EQ(canvas.At(X(11), Y(2)), kBlack);         // SELECT background
    EXPECT_EQ(canvas.At(X(20), Y(2)), kWhite);         // EDIT fill after the text
    EXPECT_EQ(canvas.At(X(30), Y(2)), kLightGrey);     // past the record length
    // The leading strip above the data text is filled in its colours.
    EXPECT_EQ(canvas.At(X(8), (2 - 1) * lh + 2), kWhite);
    // Row 4 lies below the bottom-of-file line: blank prefix, blank data.
    EXPECT_EQ(canvas.At(X(3), Y(4)), kLightGrey);
    EXPECT_EQ(canvas.At(X(15), Y(4)), kWhite);
    // Every row was painted from its first pixel column to the last column.
    for (int row = 1; row <= 4; row++) {
        EXPECT_NE(canvas.At(1, Y(row)), kUnpainted) << row;
        EXPECT_NE(canvas.At(40 * cw, Y(row)), kUnpainted) << row;
    }
}

TEST_F(EditPaintTest, OnlyTheRowsAskedForArePainted)
{
    Open({"one", "two", "three"});
    Canvas canvas(Width(), Height());
    ASSERT_TRUE(canvas.ok());
    EditRowsDraw(canvas.dc(), session, task, 2, 3);
    EXPECT_EQ(canvas.At(X(20), Y(1)), kUnpainted);
    EXPECT_EQ(canvas.At(X(20), Y(2)), kWhite);
    EXPECT_EQ(canvas.At(X(20), Y(3)), kWhite);
    EXPECT_EQ(canvas.At(X(20), Y(4)), kUnpainted);
    // Rows past the visible ones are never painted.
    EditRowsDraw(canvas.dc(), session, task, 4, 60);
    EXPECT_EQ(canvas.At(X(20), Y(4)), kWhite);
    EXPECT_EQ(canvas.At(X(20), 4 * lh + 1), kUnpainted);
}

// With the italic offset the whole prefix cell is filled and one character
// fewer drawn: of a typed "  W" in a 3-column prefix the W is left out
// (glyphs of the stock font may spill into the next cell, hence the blanks).
TEST_F(EditPaintTest, ItalicOffsetDrawsOnePrefixCharacterFewer)
{
    SessSetColourPair(session, COLOUR_LCMDS, 0, 2);
    ScenarioFile file;
    file.prefixWidth = 3;
    Open({"x"}, file);
    LineSetPrefixCmd(Data(1), "  W");
    const int top = (2 - 1) * lh + 1;
    for (int italic : {0, 1}) {
        SessSetEditFontFlag(session, italic);
        Canvas canvas(Width(), Height());
        ASSERT_TRUE(canvas.ok());
        EditRowsDraw(canvas.dc(), session, task, 2, 2);
        EXPECT_EQ(canvas.HasDark(1 + 2 * cw, top, 1 + 3 * cw, top + lh), italic == 0) << italic;
        EXPECT_EQ(canvas.At(X(3), top + 1), kLightGrey) << italic;
    }
}

TEST_F(EditPaintTest, FieldBarNamesStayInsideTheBar)
{
    ScenarioFile file;
    file.prefixWidth = 6;
    Open({"data"}, file);
    ColorProfile* profile = ColorProfileNew(session, "TEST");
    ASSERT_NE(profile, nullptr);
    profile->fieldCount = 4;
    profile->fields[0] = {10, 20, 1, 2, "NAME"};
    profile->fields[1] = {INT_MAX, INT_MAX, 1, 2, "HUGE"};  // far right of the bar
    profile->fields[2] = {30, 20, 1, 2, "BACKWARD"};        // ends before it starts: no label
    profile->fields[3] = {25, 26, 1, 2, ""};                // no name: no label
    ColorProfile* kept = task->profile->colorProfile;
    task->profile->colorProfile = profile;
    task->ruler = 1;
    TaskSetCmdState(task, 0);

    const int width = Width(), height = lh + 4;
    Canvas canvas(width, height);
    ASSERT_TRUE(canvas.ok());
    FieldbarDraw(canvas.dc(), session, width, height);
    EXPECT_EQ(canvas.At(2, 2), FIELDBAR_BACKGROUND);
    // "NAME" starts at (10 - 0 + 6 - 1) * cw + 3; nothing is written before it.
    const int x = 15 * cw + 3;
    EXPECT_FALSE(canvas.HasDark(0, 0, x, height));
    EXPECT_TRUE(canvas.HasDark(x, 0, x + 4 * cw + 8, height));
    // The labelless fields leave the area after column 20 blank.
    EXPECT_FALSE(canvas.HasDark(x + 6 * cw + 8, 0, width, height));

    // Scrolled far right, the name lies left of the bar and is not drawn.
    task->leftColumn = 1000;
    Canvas scrolled(width, height);
    FieldbarDraw(scrolled.dc(), session, width, height);
    EXPECT_FALSE(scrolled.HasDark(0, 0, width, height));

    // Without the RULER flag the bar draws nothing.
    task->ruler = 0;
    Canvas off(width, height);
    FieldbarDraw(off.dc(), session, width, height);
    EXPECT_EQ(off.At(2, 2), kUnpainted);

    task->profile->colorProfile = kept;
    ColorProfileFree(profile);
}

TEST_F(EditPaintTest, FieldBarRulerFromTheFirstShownColumn)
{
    ScenarioFile file;
    file.prefixWidth = 6;
    file.maxRecLen = 80;
    Open({"data"}, file);
    task->ruler = 1;
    TaskSetCmdState(task, 1);
    const int width = Width(), height = lh + 4;
    Canvas canvas(width, height);
    ASSERT_TRUE(canvas.ok());
    FieldbarDraw(canvas.dc(), session, width, height);
    EXPECT_NE(canvas.At(2, 2), kUnpainted);
    // The ruler starts over the first data column, right of the prefix.
    EXPECT_FALSE(canvas.HasDark(0, 0, 6 * cw + 1, height));
    EXPECT_TRUE(canvas.HasDark(6 * cw + 1, 0, width, height));
    // Scrolled past the end of the ruler nothing but the background shows.
    task->leftColumn = 200;
    Canvas past(width, height);
    FieldbarDraw(past.dc(), session, width, height);
    EXPECT_FALSE(past.HasDark(0, 0, width, height));
}

// EditAreaPaint on a real window: the update region is painted and
// validated, the caret goes to the cursor, and quiet mode draws nothing.
LRESULT CALLBACK PaintProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        Session* session = SessFromWindow(window);
        EditAreaPaint(session, SessCurrentTask(session));
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakePaintWindow(Session* session, int width, int height)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PaintProbeProc;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RyxEditPaintProbe";
        registered = RegisterClassExA(&wc) != 0;
    }
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "RyxEditPaintProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window != nullptr)
        WindowTagSession(window, session);
    return window;
}

// A caret that belongs to another window (a dialog's edit field) is left
// where it is when the edit area repaints behind it.
TEST_F(EditPaintTest, WindowPaintLeavesACaretOfAnotherWindowAlone)
{
    Open({"hello"});
    HWND window = MakePaintWindow(session, Width(), Height());
    HWND other = MakePaintWindow(session, 50, 50);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(other, nullptr);
    SessSetEditWindow(session, GuiWindowHandle(window));
    CreateCaret(other, nullptr, 2, 10);
    SetCaretPos(5, 7);
    Run({CursorAt(2, 9)});

    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 5);
    EXPECT_EQ(caret.y, 7);

    DestroyCaret();
    DestroyWindow(other);
    DestroyWindow(window);
    SessSetEditWindow(session, nullptr);
}

TEST_F(EditPaintTest, WindowPaintValidatesAndPlacesTheCaret)
{
    Open({"hello"});
    HWND window = MakePaintWindow(session, Width(), Height());
    ASSERT_NE(window, nullptr);
    SessSetEditWindow(session, GuiWindowHandle(window));
    CreateCaret(window, nullptr, 2, ch - 2);
    Run({CursorAt(2, 9)});

    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 8 * cw + 1);
    EXPECT_EQ(caret.y, lh + 1);

    // Quiet mode: the region is let go and the caret stays where it was.
    SessSetQuiet(session, 1);
    Run({CursorAt(3, 2)});
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, lh + 1);
    SessSetQuiet(session, 0);

    DestroyCaret();
    DestroyWindow(window);
    SessSetEditWindow(session, nullptr);
}

} // namespace
