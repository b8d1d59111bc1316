// Painting helpers both programs draw with.
#pragma once

#include <windows.h>

// Fills a rectangle of a device context with a solid colour.
void PaintFillBackground(HDC dc, int x, int y, int w, int h, COLORREF colour);
