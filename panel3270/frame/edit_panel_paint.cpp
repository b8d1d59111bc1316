// Drawing one row of ryx3270's edit panel with GDI: the runs that
// edit_panel.cpp builds, each cell range in one text call with an opaque
// background, and the margins around them.
#include "panel3270/frame/edit_panel_paint.h"

#include <algorithm>

#include "core/session.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/frame/screen_model.h"
#include "shell/paint.h"

namespace {

// The 3-pixel strip above the text of every cell row.
constexpr int kStripHeight = DLM_CELL_EXTRA_HEIGHT;

COLORREF Colour(const Session* session, int32_t index)
{
    return static_cast<COLORREF>(SessPaletteColour(session, index));
}

} // namespace

void EditPanelPaintRow(HDC dc, Session* session, int row)
{
    if (dc == nullptr || session == nullptr)
        return;
    DlmScreen* screen = DlmScreenOf(session);
    EditPanelRow built;
    if (screen == nullptr || !EditPanelBuildScreenRow(session, row, &built) || built.blank)
        return;
    const int cw = DlmGetCellWidth(screen);
    const int ch = DlmGetCellHeight(screen);
    const int cols = DlmGetCols(screen);
    const int left = DlmGetLeftMargin(screen);
    const int top = (row - 1) * ch + DlmGetTopMargin(screen);
    const int textY = top + kStripHeight;
    // Row 2 keeps the strip the command row left above it.
    const bool strip = row != 2;
    const int marginTop = strip ? top : textY;
    const int marginHeight = ch - (marginTop - top);

    PaintFillBackground(dc, 0, marginTop, left, marginHeight, Colour(session, built.leftBg));
    SetBkMode(dc, OPAQUE);
    for (const EditRowRun& run : built.runs) {
        const int first = std::max(run.column, 1);
        const int count = std::min(run.column + run.length - 1, cols) - first + 1;
        if (count <= 0)
            continue;
        const int x = (first - 1) * cw + left;
        if (strip)
            PaintFillBackground(dc, x, top, count * cw, kStripHeight, Colour(session, run.bg));
        SetTextColor(dc, Colour(session, run.fg));
        SetBkColor(dc, Colour(session, run.bg));
        // Clipped to the cells, so a glyph taller than the cell never marks
        // the row below.
        RECT cell{x, textY, x + count * cw, top + ch};
        ExtTextOutA(dc, x, textY, ETO_OPAQUE | ETO_CLIPPED, &cell, built.text.data() + first - 1, static_cast<UINT>(count),
                    nullptr);
    }
    PaintFillBackground(dc, cols * cw + left, marginTop, DlmGetRightMargin(screen), marginHeight,
                        Colour(session, built.marginBg));
}
