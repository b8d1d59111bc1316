// Painting of the edit area and the field bar. The row plans say what each
// row shows; this file only turns them into GDI calls: one text call per
// piece of one colour, each character on the grid of the edit font's
// character width.
#include "gui/frame/edit_paint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/session.h"
#include "edit/cursor.h"
#include "edit/line_commands.h"
#include "edit/row_paint.h"
#include "gui/frame/edit_area.h"
#include "gui/frame/gui_front_end.h"


namespace {

// The COLS ruler buffer: allocated on first use and kept for the process.
constexpr int kRulerBufferSize = COLS_RULER_MAX + 1;
// Longest column-field name the bar writes (the profile's field size).
constexpr int kFieldNameMax = COLOR_FIELD_NAME_MAX;

COLORREF PaletteColour(const Session* session, int32_t index)
{
    return static_cast<COLORREF>(SessPaletteColour(session, index));
}

HGDIOBJ EditFontOf(const Session* session)
{
    HFONT font = GuiHfont(SessEditFont(session));
    return font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FIXED_FONT);
}

HGDIOBJ BarFontOf(const Session* session)
{
    HFONT font = GuiHfont(SessBarFont(session));
    return font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT);
}

// The pixel measures of the rows of the edit area.
struct RowMetrics {
    int cw;      // character width
    int lh;      // line height
    int leading; // strip above the text of each row
};

RowMetrics RowMetricsOf(const Session* session)
{
    RowMetrics m{};
    m.cw = std::max(SessCharWidth(session), 1);
    m.lh = std::max(SessLineHeight(session), 1);
    m.leading = std::clamp(m.lh - SessCharHeight(session), 0, m.lh);
    return m;
}

class RowPainter {
public:
    RowPainter(HDC dc, Session* session) : dc_(dc), session_(session), m_(RowMetricsOf(session)) {}

    void Row(int row, const RowPlan& plan)
    {
        const int y = (row - 1) * m_.lh + 1;
        Prefix(y, plan);
        for (const PaintPiece& piece : plan.pieces)
            Piece(y, piece);
    }

private:
    int X(int32_t column) const { return (column - 1) * m_.cw + 1; }

    // With the italic offset the whole prefix cell is filled and one
    // character fewer drawn, so the slanted last character cannot spill
    // into the data; otherwise only the leading strip needs filling.
    void Prefix(int y, const RowPlan& plan)
    {
        const int32_t p = plan.prefixColumns;
        if (p <= 0)
            return;
        const COLORREF bg = PaletteColour(session_, plan.prefixBg);
        int32_t shown = p;
        if (SessEditFontFlag(session_) != 0) {
            PaintFillBackground(dc_, X(1), y, p * m_.cw, m_.lh, bg);
            shown = p - 1;
        } else if (m_.leading >= 1) {
            PaintFillBackground(dc_, X(1), y, p * m_.cw, m_.leading, bg);
        }
        Text(X(1), y, shown, plan.prefix.text, plan.prefixFg, plan.prefixBg);
    }

    void Piece(int y, const PaintPiece& piece)
    {
        const int x = X(piece.column);
        if (piece.text == nullptr) {
            PaintFillBackground(dc_, x, y, piece.length * m_.cw, m_.lh, PaletteColour(session_, piece.bg));
            return;
        }
        if (m_.leading >= 1)
            PaintFillBackground(dc_, x, y, piece.length * m_.cw, m_.leading, PaletteColour(session_, piece.bg));
        Text(x, y, piece.length, piece.text, piece.fg, piece.bg);
    }

    // n characters below the leading strip, opaque, one character width apart.
    void Text(int x, int y, int32_t n, const char* text, int32_t fg, int32_t bg)
    {
        if (n <= 0)
            return;
        if (static_cast<int32_t>(dx_.size()) < n)
            dx_.assign(static_cast<size_t>(n), m_.cw);
        SetTextColor(dc_, PaletteColour(session_, fg));
        SetBkColor(dc_, PaletteColour(session_, bg));
        const int top = y + m_.leading;
        RECT cell{x, top, x + n * m_.cw, y + m_.lh};
        ExtTextOutA(dc_, x, top, ETO_OPAQUE, &cell, text, static_cast<UINT>(n), dx_.data());
    }

    HDC dc_;
    Session* session_;
    RowMetrics m_;
    std::vector<INT> dx_;
};

int VisibleRows(const Session* session)
{
    return std::clamp(SessRows(session), 0, TASK_FRAME_SLOTS);
}

char* RulerBuffer()
{
    static std::unique_ptr<char[]> buffer;
    if (!buffer)
        buffer.reset(new (std::nothrow) char[kRulerBufferSize]);
    return buffer.get();
}

void SetBarColours(HDC dc)
{
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, FIELDBAR_BACKGROUND);
    SetTextColor(dc, RGB(0, 0, 0));
}

// COLS mode: the ruler from the first shown column, over the data area.
void FieldbarRuler(HDC dc, Session* session, EditTask* task)
{
    char* buffer = RulerBuffer();
    if (buffer == nullptr)
        return;
    buffer[0] = '\0';
    // The ruler cuts an over-long width itself (and says so once).
    const int32_t width = std::max(TaskMaxRecLen(task), 0);
    const int32_t length = std::clamp(ColsRulerText(session, buffer, width), 0, kRulerBufferSize - 1);
    HGDIOBJ old = SelectObject(dc, EditFontOf(session));
    SetBarColours(dc);
    const int32_t left = std::max(TaskLeftColumn(task), 0);
    const int32_t p = PaintPrefixWidth(TaskPrefixWidth(task));
    const int32_t n = std::min(length - left, SessCols(session) - p);
    if (left < length && n > 0)
        TextOutA(dc, std::max(SessCharWidth(session), 1) * p + 1, 1, buffer + left, n);
    SelectObject(dc, old);
}

// Column-field mode: each named field's name above its first column. The
// position is worked out in 64 bits and a name that would start outside
// the bar is skipped, so no column a .clr file gives can overflow it.
void FieldbarNames(HDC dc, Session* session, EditTask* task, int width)
{
    const ColorProfile* profile = TaskProfileColours(task);
    if (profile == nullptr)
        return;
    const int count = std::clamp(static_cast<int>(profile->fieldCount), 0, COLOR_FIELDS_MAX);
    if (count == 0)
        return;
    HGDIOBJ old = SelectObject(dc, BarFontOf(session));
    SetBarColours(dc);
    const int64_t cw = std::max(SessCharWidth(session), 1);
    const int64_t left = std::max(TaskLeftColumn(task), 0);
    const int64_t p = PaintPrefixWidth(TaskPrefixWidth(task));
    for (int i = 0; i < count; i++) {
        const ColorField& field = profile->fields[i];
        const size_t nameLength = strnlen(field.name, kFieldNameMax);
        if (field.from <= 0 || field.to < field.from || nameLength == 0)
            continue;
        const int64_t x = (field.from - left + p - 1) * cw + 3;
        if (x >= width || x < -static_cast<int64_t>(kFieldNameMax) * cw * 4)
            continue;
        TextOutA(dc, static_cast<int>(x), 1, field.name, static_cast<int>(nameLength));
    }
    SelectObject(dc, old);
}

} // namespace

void EditRowsDraw(HDC dc, Session* session, EditTask* task, int first, int last)
{
    if (dc == nullptr || session == nullptr || task == nullptr)
        return;
    first = std::max(first, 1);
    last = std::min(last, VisibleRows(session));
    const RowGeometry geometry = RowGeometryOf(task);
    SetBkMode(dc, OPAQUE);
    RowPainter painter(dc, session);
    RowPlan plan{};
    for (int row = first; row <= last; row++) {
        RowPlanBuild(task, row, geometry, &plan);
        painter.Row(row, plan);
    }
}

void EditAreaPaint(Session* session, EditTask* task)
{
    if (session == nullptr || task == nullptr)
        return;
    HWND window = GuiHwnd(SessEditWindow(session));
    if (window == nullptr)
        return;
    // Nothing is drawn in quiet mode, but the region is validated so the
    // window is not sent WM_PAINT over and over.
    if (SessQuiet(session) != 0) {
        ValidateRect(window, nullptr);
        return;
    }
    RECT update;
    if (!GetUpdateRect(window, &update, FALSE))
        return;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, EditFontOf(session));
    const int lh = std::max(SessLineHeight(session), 1);
    EditRowsDraw(dc, session, task, ps.rcPaint.top / lh + 1, ps.rcPaint.bottom / lh + 1);
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);

    const CaretPlace place = CaretUpdate(session);
    if (place.shown && CaretOwnedBy(window))
        SetCaretPos(place.x, place.y);
}

void FieldbarDraw(HDC dc, Session* session, int width, int height)
{
    if (dc == nullptr || session == nullptr)
        return;
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr || !TaskRulerOn(task))
        return;
    if (TaskCmdState(task) != 0) {
        PaintFillBackground(dc, 0, 0, width, height, FIELDBAR_BACKGROUND);
        FieldbarRuler(dc, session, task);
        return;
    }
    const ColorProfile* profile = TaskProfileColours(task);
    if (profile != nullptr && profile->fieldCount > 0)
        PaintFillBackground(dc, 0, 0, width, height, FIELDBAR_BACKGROUND);
    FieldbarNames(dc, session, task, width);
}

LRESULT CALLBACK FieldbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    Session* session = SessFromWindow(window);
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr || !TaskRulerOn(task))
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc == nullptr)
        return 0;
    RECT client;
    GetClientRect(window, &client);
    FieldbarDraw(dc, session, client.right, client.bottom);
    EndPaint(window, &ps);
    return 0;
}
