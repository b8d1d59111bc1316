// Painting the character screen of ryx3270: the object row painter (the
// rows of the command line, the panels, the function-key legend and the
// STATUS row) and the row loop of WM_PAINT, which hands the edit rows of a
// task on top to the edit panel's painter.
#pragma once

#include <windows.h>

struct DlmScreen;
struct Session;

// Paints one screen row from its objects: the margins and the strip above
// the text in the row's background, then each object's shown cells in its
// colours (later objects over earlier ones). A row without objects paints
// nothing.
void DlmPaintRow(HDC dc, DlmScreen* screen, int row);

// The palette colour of a palette index of the session.
COLORREF ScreenPaletteColour(const Session* session, int index);

// WM_PAINT of the screen window: the rows the update rectangle covers.
// False when there was nothing to paint (no screen or an empty update
// rectangle); the caller passes the message on then.
bool ScreenPaint(HWND window, Session* session);
