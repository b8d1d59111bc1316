// The geometry of the client window of ryxgui, as pure functions: from the
// size of the main window's client area, the font metrics and the bar
// settings to the text grid of the edit area (columns and rows) and to the
// rectangle of every pane. No window is touched here; client_window.cpp
// reads the inputs from the session and moves the windows to the results.
#pragma once

#include <cstdint>

// Fixed metrics of the panes, in pixels.
constexpr int CLIENT_TOOLBAR_HEIGHT = 28;
constexpr int CLIENT_KEY_ROW_HEIGHT = 20;  // one PF-key row of the bar
constexpr int CLIENT_KEY_ROW_OVERLAP = 3;  // adjacent PF-key rows share 3 pixels
constexpr int CLIENT_KEY_BUTTON_HEIGHT = 16;
constexpr int CLIENT_KEY_ROW_STEP = 17;    // the next PF-key row starts this much lower
constexpr int CLIENT_KEY_ROWS = 4;         // BASE, SHIFT, CTRL, ALT
constexpr int CLIENT_KEYS_PER_ROW = 12;
constexpr int CLIENT_KEY_BUTTONS = CLIENT_KEY_ROWS * CLIENT_KEYS_PER_ROW;

// Bounds of the text grid of the edit area.
constexpr int CLIENT_COLS_MIN = 9;
constexpr int CLIENT_COLS_MAX = 200;
constexpr int CLIENT_ROWS_MIN = 3;
constexpr int CLIENT_ROWS_MAX = 100;

// The COLS field width the command bar is laid out for while no task is
// open: that of a new task.
constexpr int CLIENT_DEFAULT_COLS_FIELD_WIDTH = 12;

// A rectangle as MoveWindow takes it; all zero for a hidden pane.
struct LayoutRect {
    int x;
    int y;
    int width;
    int height;
};

inline bool operator==(const LayoutRect& a, const LayoutRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// What the text grid depends on.
struct ClientGridInput {
    int clientWidth;     // client area of the main window
    int clientHeight;
    int charWidth;       // edit font
    int charHeight;
    int lineHeight;
    int statusHeight;    // status row
    int scrollThickness; // width of the vertical and height of the horizontal scroll bar
    bool toolbar;        // ZTOOLBAR
    bool vertBar;        // ZSCROLL.VERT.BAR
    bool horizBar;       // ZSCROLL.HORIZ.BAR
    bool keyBar;         // ZPFSHOW
    int keyRows;         // PF-key rows counted from the ZPFSHOW settings
    bool rulerOn;        // a task exists and its RULER is on
};

struct ClientGrid {
    bool changed;   // false: the window is too small, the previous grid stays
    int cols;       // 9..200
    int rows;       // 3..100
    int toolbarHeight;
    int cmdBarHeight;
    int rulerHeight;
    int keyRowHeight;
};

// The columns and rows the edit area can show.
ClientGrid ClientGridCompute(const ClientGridInput& in);

// What the pane rectangles depend on.
struct ClientLayoutInput {
    int clientWidth; // client area of the main window
    int clientHeight;
    int charWidth;
    int charHeight;
    int lineHeight;
    int statusHeight;
    int scrollThickness;
    int cols; // the grid (ClientGridCompute)
    int rows;
    int toolbarHeight; // bar metrics kept in the session
    int cmdBarHeight;
    int rulerHeight;
    bool toolbar;
    bool vertBar;
    bool horizBar;
    bool keyBar;                        // ZPFSHOW
    int keyRows;                        // row count of the bar
    bool keyRowOn[CLIENT_KEY_ROWS];     // ZPFSHOW.BASE, .SHIFT, .CTRL, .ALT
    bool keyBarExists;                  // the bar window was created
    bool rulerOn;                       // a task exists and its RULER is on
    int colsFieldWidth;                 // the task's COLS field width in characters
    int maxRecLen;                      // of the task's file profile
    int taskCount;                      // tasks of the session
    bool browse;                        // the task is in BROWSE
    bool saveDisabled;                  // saving is disabled for the task
    bool overtype;                      // typing overtypes: the status pane says OVR
};

struct ClientLayout {
    LayoutRect client;
    LayoutRect toolbar;
    LayoutRect cmdBar; // the panel, in the client window
    LayoutRect cmdLabel; // these four in the panel
    LayoutRect cmdField;
    LayoutRect colsField;
    LayoutRect endButton;
    LayoutRect ruler;
    LayoutRect edit;
    LayoutRect vScroll; // these five in the edit area
    LayoutRect hScroll;
    LayoutRect corner;
    LayoutRect msgPane;
    LayoutRect statusPane;
    LayoutRect keyBar;
    bool keyRowShown[CLIENT_KEY_ROWS];
    int keyButtonWidth;   // B
    int keyMargin;        // M: x of the first row's origin in the bar
    LayoutRect keyButtons[CLIENT_KEY_BUTTONS]; // in the bar; zero for rows not shown
    int keyBarTop;        // the recorded top edge of the PF-key bar
    int msgWidth;         // message pane width in characters
    int statusChars;      // status pane width in characters (before the cap)
};

// Characters of the status pane: 13..16 by the digits of the maximum record
// length, + 2, + 8 for 2..9 tasks or + 9 for more, + 8 in BROWSE or else
// + 5 for OVR in overtype mode and + 15 when saving is disabled, and one
// more.
int StatusPaneChars(int maxRecLen, int taskCount, bool browse, bool saveDisabled, bool overtype = false);

// Every pane's rectangle.
ClientLayout ClientLayoutCompute(const ClientLayoutInput& in);
