// The PF-key bar of ryxgui (window class RYXPFShow): up to four rows of
// twelve buttons under the edit area, one row per shift state (plain,
// Shift, Ctrl, Alt). Button id k stands for function key k + 1; a click runs
// that key as pressing it would. The client window creates the bar and its
// 48 buttons and decides which rows show; this module captions and places a
// row and answers the clicks.
#pragma once

#include <windows.h>

#include <cstddef>

struct Session;

// The longest caption a button takes: a "MapVal" caption is the whole
// mapped command, at most as long as a command a key builds.
constexpr int PF_LABEL_MAX = 511;
// Vertical distance from one row of the bar to the next.
constexpr int PF_ROW_STEP = 17;

// Window procedure of the bar.
LRESULT CALLBACK PFShowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Places and captions the twelve buttons of the row that starts at button
// firstIndex (0, 12, 24 or 36); returns the y of the next row.
int PFShowLayout(HWND bar, int x, int y, int buttonWidth, int buttonHeight, int firstIndex);

// The caption of the button of function key n (1..48) by ZPFSHOW.STYLE:
// "Numbers", "Labels" or "MapVal" in exact case; any other style gives empty
// captions. Alt F6 always reads "Reserved". Cut to outSize.
void PFShowLabel(Session* session, char* out, size_t outSize, int n);
