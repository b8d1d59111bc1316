// The ids of the File menu's recent-file items, of the Window menu's session items and of the commands one session
// sends the main windows of the others (refresh the caption, rebuild the
// Window menu). Plain defines: the resource script of ryxgui reads them too.
#pragma once

#define IDM_RECENT_FIRST 290
#define IDM_RECENT_LAST 297
#define IDM_SESSION_FIRST 300
#define IDM_SESSION_LAST 331
#define IDM_REBUILD_WINDOW_MENU 340
#define IDM_REFRESH_CAPTION 341
