// The geometry of the client window: the text grid of the edit area and the
// rectangle of every pane, from metrics alone.
#include "client_layout.h"

#include <algorithm>

namespace {

// Height the PF-key bar takes for r rows: 20 each, adjacent rows sharing 3.
int KeyBarHeight(int rows)
{
    if (rows < 1)
        return 0;
    // Three rows take 60 - 6 = 54 pixels, a single row the full 20.
    int height = CLIENT_KEY_ROW_HEIGHT * rows;
    if (rows > 1)
        height -= CLIENT_KEY_ROW_OVERLAP * rows - CLIENT_KEY_ROW_OVERLAP;
    return height;
}

int DigitCount(int value)
{
    // Starts at one so that 0 counts as one digit; a minus sign is not counted.
    int digits = 1;
    for (int v = value < 0 ? -value : value; v >= 10; v /= 10)
        digits++;
    return digits;
}

constexpr LayoutRect kHidden = {0, 0, 0, 0};

void CommandBarPlace(const ClientLayoutInput& in, int width, ClientLayout* out)
{
    // The panel is filled from its right edge and the command field takes what is left. With cw 8,
    // ch 16, a COLS width of 12 and a panel 800 wide, the button starts at 779, COLS at 675 with
    // width 104, and the field runs from 68 to 667, one character short of COLS.
    const int cw = in.charWidth;
    const int ch = in.charHeight;
    const int colsWidth = (in.colsFieldWidth + 1) * cw;
    const int gap = cw / 2 + 1;
    const int fieldX = 8 * cw + 4;
    out->cmdBar = {1, in.toolbar ? in.toolbarHeight : 1, width, in.cmdBarHeight};
    out->cmdLabel = {4, 5, 8 * cw, ch};
    out->cmdField = {fieldX, 2, width - fieldX - 2 * cw - colsWidth - gap - cw, ch / 4 + ch + 4};
    out->colsField = {width - 2 * cw - colsWidth - gap, 5, colsWidth, ch};
    out->endButton = {width - 2 * cw - gap, 4, 2 * cw, ch + 2};
}

// The scroll bars, their corner and the two status panes inside the edit area.
void EditAreaChildrenPlace(const ClientLayoutInput& in, ClientLayout* out)
{
    const int textWidth = in.cols * in.charWidth;
    const int textHeight = in.rows * in.lineHeight;
    const int vt = in.scrollThickness;
    out->vScroll = in.vertBar ? LayoutRect{textWidth + 1, 0, vt, textHeight + 1 + (in.horizBar ? 1 : 0)} : kHidden;
    out->hScroll = in.horizBar ? LayoutRect{1, textHeight + 2, textWidth, vt} : kHidden;
    out->corner = in.vertBar && in.horizBar ? LayoutRect{textWidth + 1, textHeight + 2, vt, vt} : kHidden;

    // The status row moves down by the horizontal bar and one pixel. With text 480 high and bars
    // 16 thick, y is 481 without the bar and 498 with it, just where the bar ends.
    const int y = textHeight + 1 + (in.horizBar ? vt + 1 : 0);
    const int height = in.statusHeight + 1;
    const int full = textWidth + (in.vertBar ? vt : 0);
    out->statusChars = StatusPaneChars(in.maxRecLen, in.taskCount, in.browse, in.saveDisabled, in.overtype);
    // The cap at the full width keeps msgPixels from going negative in a narrow window.
    const int statusWidth = std::min(out->statusChars * in.charWidth, full);
    const int msgPixels = full - statusWidth;
    out->msgWidth = in.charWidth > 0 ? msgPixels / in.charWidth : 0;
    // With less than one character left for messages, the message pane is hidden and the status
    // pane moves to the left edge.
    if (out->msgWidth <= 0) {
        out->msgWidth = 0;
        out->msgPane = kHidden;
        out->statusPane = {1, y, statusWidth, height};
    } else {
        out->msgPane = {1, y, msgPixels, height};
        out->statusPane = {msgPixels, y, statusWidth, height};
    }
}

// The PF-key bar below the edit area and the buttons of the rows shown.
void KeyBarPlace(const ClientLayoutInput& in, ClientLayout* out)
{
    // All is hidden first, so the early return and the rows skipped below leave zero rectangles.
    for (LayoutRect& r : out->keyButtons)
        r = kHidden;
    for (bool& shown : out->keyRowShown)
        shown = false;
    out->keyBar = kHidden;
    out->keyButtonWidth = 0;
    out->keyMargin = 0;
    if (!in.keyBar || in.keyRows < 1 || !in.keyBarExists)
        return;
    const int width = in.clientWidth - 2;
    out->keyBar = {1, out->keyBarTop + 1, width, KeyBarHeight(in.keyRows)};
    // A client width of 800 gives width 798, b = 785 / 12 = 65 and m = (798 - 780 - 15) / 2 = 1.
    // The buttons then start at x 2 and repeat every 66 pixels.
    const int b = (width - 13) / CLIENT_KEYS_PER_ROW;
    const int m = (width - CLIENT_KEYS_PER_ROW * b - 15) / 2;
    out->keyButtonWidth = b;
    out->keyMargin = m;
    int rowY = 1;
    for (int row = 0; row < CLIENT_KEY_ROWS; row++) {
        // A row switched off takes no height but keeps its indexes. With only rows 0 and 2 on,
        // buttons 24 to 35 sit at y 19, directly below the first row.
        if (!in.keyRowOn[row])
            continue;
        out->keyRowShown[row] = true;
        for (int i = 0; i < CLIENT_KEYS_PER_ROW; i++)
            out->keyButtons[row * CLIENT_KEYS_PER_ROW + i] = {m + 1 + i * (b + 1), rowY + 1, b,
                                                              CLIENT_KEY_BUTTON_HEIGHT};
        rowY += CLIENT_KEY_ROW_STEP;
    }
}

} // namespace

ClientGrid ClientGridCompute(const ClientGridInput& in)
{
    ClientGrid grid = {};
    int w = in.clientWidth - 4;
    int h = in.clientHeight - 4;
    if (in.toolbar)
        h -= CLIENT_TOOLBAR_HEIGHT;
    int d = h - (in.charHeight + 12);
    if (in.rulerOn)
        d -= in.charHeight + 4;
    if (in.vertBar)
        w -= in.scrollThickness;
    if (in.horizBar)
        d -= in.scrollThickness;
    d -= in.statusHeight;
    if (in.keyBar)
        d -= KeyBarHeight(in.keyRows);
    // A window too small for one column or row keeps the grid it had; so
    // does a font without metrics.
    if (w - 3 < 1 || d - 4 < 1 || in.charWidth <= 0 || in.lineHeight <= 0)
        return grid;
    grid.changed = true;
    // The clamp can give more than fits: room for 5 columns still yields 9. Without clamping, a
    // client width of 800 with no vertical bar and characters 8 wide gives 793 / 8 = 99.
    grid.cols = std::clamp((w - 3) / in.charWidth, CLIENT_COLS_MIN, CLIENT_COLS_MAX);
    grid.rows = std::clamp((d - 4) / in.lineHeight, CLIENT_ROWS_MIN, CLIENT_ROWS_MAX);
    grid.rulerHeight = in.charHeight + 4;
    grid.cmdBarHeight = in.charHeight + 12;
    grid.keyRowHeight = CLIENT_KEY_ROW_HEIGHT;
    grid.toolbarHeight = CLIENT_TOOLBAR_HEIGHT;
    return grid;
}

int StatusPaneChars(int maxRecLen, int taskCount, bool browse, bool saveDisabled, bool overtype)
{
    // 13 for up to 2 digits, one more per digit up to 5.
    int n = 13 + std::max(0, std::min(DigitCount(maxRecLen), 5) - 2);
    n += 2;
    if (taskCount >= 10)
        n += 9;
    else if (taskCount >= 2)
        n += 8;
    // BROWSE returns here, so the overtype and save parts do not count. With a record length of 80
    // and one task the result is 13 + 2 + 8 + 1 = 24.
    if (browse)
        return n + 8 + 1;
    if (overtype)
        n += 5; // "  OVR"
    if (saveDisabled)
        n += 15;
    return n + 1;
}

ClientLayout ClientLayoutCompute(const ClientLayoutInput& in)
{
    ClientLayout out = {};
    const int width = in.clientWidth - 4;
    const int toolbarShift = in.toolbar ? in.toolbarHeight - 1 : 0;
    out.client = {0, 0, in.clientWidth, in.clientHeight};
    out.toolbar = in.toolbar ? LayoutRect{0, 0, in.clientWidth, CLIENT_TOOLBAR_HEIGHT} : kHidden;

    CommandBarPlace(in, width, &out);

    out.ruler = in.rulerOn ? LayoutRect{1, in.cmdBarHeight + toolbarShift, width, in.rulerHeight} : kHidden;

    int y = toolbarShift + in.cmdBarHeight;
    int height = in.clientHeight - (in.toolbar ? in.toolbarHeight : 0) - 3 - in.cmdBarHeight;
    if (in.rulerOn) {
        y += in.rulerHeight - 1;
        height -= in.rulerHeight - 1;
    }
    if (in.keyBar)
        height -= KeyBarHeight(in.keyRows);
    // This is the last pixel line of the edit area, and KeyBarPlace reads it, so it must be set
    // before that call. With client height 600, toolbar and command bar 28 each, no ruler and one
    // key row, y is 55, height 521 and the top edge 575; the bar itself starts at 576.
    out.keyBarTop = y + height - 1;
    out.edit = {1, y, width, height};

    EditAreaChildrenPlace(in, &out);
    KeyBarPlace(in, &out);
    return out;
}
