// Drawing rows of ryx3270's edit panel into a bitmap: the margins, the strip
// above the text and the cells take the colours of the row's runs, and the
// strip of screen row 2 is left as the command row painted it.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "core/session.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/edit_panel_paint.h"
#include "panel3270/frame/screen_model.h"
#include "support/edit_scenario.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kClientWidth = 81 * kCellWidth;
constexpr int kClientHeight = 12 * kCellHeight + 1;
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// Palette entry i is a colour no other entry has and no text pixel is.
COLORREF PaletteColour(int i) { return RGB(16 * i + 8, 255 - 16 * i, 100); }

class EditPanelPaintTest : public EditScenario {
protected:
    DlmScreen* screen = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;

    void SetUp() override
    {
        EditScenario::SetUp();
        Use3270();
        ColourElementsDefaults(session);
        for (int i = 0; i < 16; i++)
            SessSetPaletteColour(session, i, PaletteColour(i));
        screen = DlmScreenBuild(session, kClientWidth, kClientHeight, kCellWidth, kCellHeight, nullptr);
        ASSERT_NE(screen, nullptr);
        dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        bitmap = CreateBitmap(kClientWidth, kClientHeight, 1, 32, nullptr);
        ASSERT_NE(bitmap, nullptr);
        oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, kClientWidth, kClientHeight};
        HBRUSH brush = CreateSolidBrush(kUntouched);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }

    void TearDown() override
    {
        if (dc != nullptr) {
            SelectObject(dc, oldBitmap);
            DeleteDC(dc);
        }
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        DlmScreenDestroy(screen);
        EditScenario::TearDown();
    }

    int Top(int row) const { return (row - 1) * kCellHeight + DlmGetTopMargin(screen); }
    // x of the middle of a screen column's cell.
    int CellX(int column) const { return (column - 1) * kCellWidth + DlmGetLeftMargin(screen) + kCellWidth / 2; }
    COLORREF Background(int element) const { return PaletteColour(ColourElementBg(session, element)); }
};

TEST_F(EditPanelPaintTest, DataRowTakesTheColoursOfItsRuns)
{
    ScenarioFile file;
    file.prefixWidth = 9;
    file.maxRecLen = 60;
    Open({"hello"}, file);
    EditPanelPaintRow(dc, session, 3); // slot 2: "hello"
    const int top = Top(3);
    // Left margin and strip above the prefix: the prefix background.
    EXPECT_EQ(GetPixel(dc, 1, top + 5), Background(ELEM_LINE_NUMBERS));
    EXPECT_EQ(GetPixel(dc, CellX(3), top + 1), Background(ELEM_LINE_NUMBERS));
    // Strip above a record cell, and a blank record cell after the text.
    EXPECT_EQ(GetPixel(dc, CellX(12), top + 1), Background(ELEM_EDIT_TEXT));
    EXPECT_EQ(GetPixel(dc, CellX(40), top + 8), Background(ELEM_EDIT_TEXT));
    // Cells beyond the record length and the right margin.
    EXPECT_EQ(GetPixel(dc, CellX(75), top + 8), Background(ELEM_LINE_NUMBERS));
    EXPECT_EQ(GetPixel(dc, kClientWidth - 2, top + 8), Background(ELEM_LINE_NUMBERS));
    // Nothing outside the row.
    EXPECT_EQ(GetPixel(dc, CellX(12), top - 1), kUntouched);
    EXPECT_EQ(GetPixel(dc, CellX(12), top + kCellHeight), kUntouched);
}

TEST_F(EditPanelPaintTest, RowTwoKeepsTheStripAboveIt)
{
    Open({"a", "b"});
    task->ruler = 1;
    EditPanelPaintRow(dc, session, 2); // the ruler row
    EditPanelPaintRow(dc, session, 3); // slot 1
    EXPECT_EQ(GetPixel(dc, CellX(20), Top(2) + 1), kUntouched);
    EXPECT_EQ(GetPixel(dc, 1, Top(2) + 1), kUntouched);
    EXPECT_EQ(GetPixel(dc, 1, Top(2) + 5), Background(ELEM_LINE_NUMBERS));
    EXPECT_EQ(GetPixel(dc, kClientWidth - 2, Top(2) + 5), Background(ELEM_RULER_LINE));
    EXPECT_EQ(GetPixel(dc, CellX(20), Top(3) + 1), Background(ELEM_TOFBOF_LINE));
}

TEST_F(EditPanelPaintTest, RowsOutsideThePanelAreNotPainted)
{
    Open({"a"});
    EditPanelPaintRow(dc, session, 1);
    EditPanelPaintRow(dc, session, 12);
    EditPanelPaintRow(dc, session, 0);
    EditPanelPaintRow(dc, session, 200);
    EditPanelPaintRow(nullptr, session, 3);
    EXPECT_EQ(GetPixel(dc, CellX(20), Top(1) + 5), kUntouched);
    EXPECT_EQ(GetPixel(dc, CellX(20), Top(12) + 5), kUntouched);
    // While the session works quietly the ruler row is left blank.
    task->ruler = 1;
    SessSetQuiet(session, 1);
    EditPanelPaintRow(dc, session, 2);
    EXPECT_EQ(GetPixel(dc, 1, Top(2) + 5), kUntouched);
}

} // namespace
