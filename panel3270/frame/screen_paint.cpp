// Painting the character screen: a row of screen objects is drawn cell by
// cell in the display font (already selected by the caller), each object's
// shown characters with its own foreground and opaque background; the
// margins and the 3-pixel strip above the text take the row's background.
#include "screen_paint.h"

#include <algorithm>
#include <cstring>

#include "core/edit_task.h"
#include "core/session.h"
#include "panel3270/frame/edit_panel_paint.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_window.h"
#include "shell/captions.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/front_end_common.h"
#include "shell/session_windows.h"

namespace {

void FillRect(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    if (right <= left || bottom <= top)
        return;
    RECT r = {left, top, right, bottom};
    // ExtTextOut with an opaque rectangle fills without making a brush.
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// True when the task on top owns the row (its edit panel paints it).
bool RowOfEditPanel(Session* session, const DlmScreen* screen, int row)
{
    if (SessCurrentTask(session) == nullptr || !DlgStkTopIs(session, FRAME_TASK))
        return false;
    return row >= 2 && row <= DlmGetBodyRows(screen) + 1;
}

} // namespace

COLORREF ScreenPaletteColour(const Session* session, int index)
{
    return static_cast<COLORREF>(SessPaletteColour(session, index & 0x0F));
}

void DlmPaintRow(HDC dc, DlmScreen* screen, int row)
{
    if (dc == nullptr || screen == nullptr || row < 1 || row > DlmGetRows(screen))
        return;
    DlmObject* first = DlmRowFirst(screen, row);
    if (first == nullptr)
        return;
    Session* session = screen->session;
    const int cw = DlmGetCellWidth(screen);
    const int ch = DlmGetCellHeight(screen);
    const int left = DlmGetLeftMargin(screen);
    const int cols = DlmGetCols(screen);
    const int top = (row - 1) * ch + DlmGetTopMargin(screen);
    const COLORREF background = ScreenPaletteColour(session, DlmRowBackground(screen, row));

    FillRect(dc, 0, top, left, top + ch, background);
    const int rightStart = cols * cw + left;
    FillRect(dc, rightStart, top, rightStart + DlmGetRightMargin(screen), top + ch, background);
    // The strip above the text: the STATUS row's only under its own cells.
    if (strcmp(first->name, DLM_NAME_STATUS) == 0) {
        const int start = (first->col - 1) * cw + left;
        FillRect(dc, start, top, start + first->displayWidth * cw, top + DLM_CELL_EXTRA_HEIGHT, background);
    } else {
        FillRect(dc, 0, top, rightStart + DlmGetRightMargin(screen), top + DLM_CELL_EXTRA_HEIGHT, background);
    }

    char text[DLM_MAX_WIDTH + 1];
    for (DlmObject* o = first; o != nullptr; o = DlmObjectNext(o)) {
        if (o->col < 1 || o->col > cols)
            continue;
        const int count = std::min(o->displayWidth, cols - o->col + 1);
        for (int i = 0; i < count; i++)
            text[i] = DlmObjectShownChar(o, i);
        SetTextColor(dc, ScreenPaletteColour(session, o->foreground));
        SetBkColor(dc, ScreenPaletteColour(session, o->background));
        const int x = (o->col - 1) * cw + left;
        const int y = top + DLM_CELL_EXTRA_HEIGHT;
        RECT cells = {x, y, x + count * cw, top + ch};
        ExtTextOutA(dc, x, y, ETO_OPAQUE, &cells, text, static_cast<UINT>(count), nullptr);
    }
}

bool ScreenPaint(HWND window, Session* session)
{
    DlmScreen* screen = DlmScreenOf(session);
    RECT update;
    if (screen == nullptr || !GetUpdateRect(window, &update, FALSE))
        return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = GuiHfont(SessEditFont(session)))
        oldFont = SelectObject(dc, font);
    int first = 0;
    int count = 0;
    PaintRowRange(ps.rcPaint.top, ps.rcPaint.bottom, DlmGetCellHeight(screen), DlmGetRows(screen), &first, &count);
    for (int row = first; row < first + count; row++) {
        if (RowOfEditPanel(session, screen, row))
            EditPanelPaintRow(dc, session, row);
        else
            DlmPaintRow(dc, screen, row);
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    EndPaint(window, &ps);
    return true;
}
