// The client window of ryxgui: while a task is on top it covers the main
// window and holds every pane of the edit screen (toolbar, command bar,
// RULER pane, edit area with its scroll bars and status panes, PF-key bar).
// Here the panes are created once, the text grid is computed, the panes are
// placed, the user part of the edit popup menu is built, and the messages of
// the client window itself are handled.
#pragma once

#include <windows.h>

#include <cstdint>

#include "client_layout.h"

struct Session;
struct EditTask;

// Control ids of the panes.
constexpr int CLIENT_WINDOW_ID = 4095;
constexpr int CLIENT_KEY_BAR_ID = 4094;
constexpr int CLIENT_CORNER_ID = 1002;
constexpr int CLIENT_EDIT_ID = 1004;
constexpr int CLIENT_FIELDBAR_ID = 1005;
constexpr int CLIENT_HSCROLL_ID = 1006;
constexpr int CLIENT_CMDBAR_ID = 1007;
constexpr int CLIENT_CMDLABEL_ID = 1008;
constexpr int CLIENT_CMDFIELD_ID = 1009;
constexpr int CLIENT_COLS_ID = 1010;
constexpr int CLIENT_END_BUTTON_ID = 1011;
constexpr int CLIENT_MSGPANE_ID = 1015;
constexpr int CLIENT_STATUSPANE_ID = 1017;
constexpr int CLIENT_VSCROLL_ID = 1019;

// Ids of the user items of the edit popup menu: base + n, n from 1 to 12.
constexpr int EDIT_POPUP_PCMD_BASE = 240;
constexpr int EDIT_POPUP_LCMD_BASE = 260;
constexpr int EDIT_POPUP_ITEMS = 12;

// Creates the client window and every pane in it, the bar font and the 48
// PF-key buttons, measures the scroll-bar thickness, computes the grid and
// fills the user items of the popup menu. 0, or -1 when the client window or
// one of the panes could not be created.
int ClientWindowsCreate(Session* session);

// Recomputes the visible columns and rows and the bar metrics from the main
// window's client size; a window too small for one column or row leaves the
// previous grid.
void ClientBarsApply(Session* session);
// Gives the edit font, made anew, to the panes that show text in it (the
// command label and field, the COLS field, the message and status panes).
void ClientEditFontApply(Session* session);

// Moves the client window over the main window's client area and places
// every pane; empties the command field.
void SessLayout(Session* session);

// Moves the client window to 0,0 with size 0 (a file list or dialog is on top).
void SessHideClient(Session* session);

// Appends "ZEDIT.POP.PCMD.n" (id 240 + n) to the popup menu when set.
void EditPopupAddPcmd(Session* session, int n);
// Appends "ZEDIT.POP.LCMD.n" (id 260 + n) when set; while *first is true a
// separator goes in front of it and *first becomes false.
void EditPopupAddLcmd(Session* session, bool* first, int n);

// Pixel positions of the edit area to columns and rows of a task's session.
int32_t SessPixelToColumn(EditTask* task, int32_t x);
int32_t SessPixelToRow(EditTask* task, int32_t y);

// The inputs of the pure layout as the session holds them now.
ClientGridInput ClientGridInputOf(Session* session);
ClientLayoutInput ClientLayoutInputOf(Session* session);

// Window procedure of the class RYXClient.
LRESULT CALLBACK ClientWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
