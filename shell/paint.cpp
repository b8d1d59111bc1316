// Painting helpers.
#include "shell/paint.h"

// Fills through a brush created and deleted within the call; a null context or non-positive size
// draws nothing.
void PaintFillBackground(HDC dc, int x, int y, int w, int h, COLORREF colour)
{
    if (dc == nullptr || w <= 0 || h <= 0)
        return;
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush == nullptr)
        return;
    RECT rect{x, y, x + w, y + h};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
