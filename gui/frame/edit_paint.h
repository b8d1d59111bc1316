// Painting of ryxgui's edit area and of the field bar above it. The edit
// area draws the row plans of edit/row_paint.h with GDI text calls; the
// field bar shows the COLS ruler or the names of the column fields of the
// file's colourisation.
#pragma once

#include "shell/paint.h"

#include <windows.h>

struct Session;
struct EditTask;

// Paints the rows of the edit area inside its update region (nothing in
// quiet mode), then places the caret at the task's cursor.
void EditAreaPaint(Session* session, EditTask* task);
// The field bar's window procedure: it paints while the current task's
// RULER flag is on; every other message goes to the default procedure.
LRESULT CALLBACK FieldbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The colour of the field bar's background: light grey.
constexpr COLORREF FIELDBAR_BACKGROUND = RGB(192, 192, 192);

// Draws rows first..last of the task into a device context whose origin is
// the top left of the edit area, with the session's font already selected
// (EditAreaPaint's work once it has the context; tests paint into a bitmap).
void EditRowsDraw(HDC dc, Session* session, EditTask* task, int first, int last);
// Draws the field bar's text into a device context the size of the bar
// (FieldbarWndProc's work on WM_PAINT); nothing without a current task whose
// RULER flag is on.
void FieldbarDraw(HDC dc, Session* session, int width, int height);
