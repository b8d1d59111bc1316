// The toolbar of ryxgui: a common-controls toolbar at the top of the client
// window whose buttons send edit action ids (WM_COMMAND) to the client
// window, so they act on the current task: file, clipboard and search
// actions with the standard small images, and the program's own images for
// repeat find, repeat change, compile, run and the Enter of the command
// field.
#pragma once

#include <windows.h>

struct Session;

constexpr int TOOLBAR_CONTROL_ID = 112;
constexpr int TOOLBAR_BITMAP_ID = 111; // the program's 5 images, 16 by 15 pixels each
constexpr int TOOLBAR_PROGRAM_IMAGES = 5;
constexpr int TOOLBAR_INDENT = 20;

// The open action (the id of the menu's Individual item) and the
// buttons without a menu item of their own.
constexpr int TOOLBAR_CMD_OPEN = 132;
constexpr int TOOLBAR_CMD_COMPILE = 114; // "USERCMD COMPILE"
constexpr int TOOLBAR_CMD_RUN = 170;     // "USERCMD RUN"
constexpr int TOOLBAR_CMD_ENTER = 128;   // the Enter of the command field

// Creates the toolbar on the session's client window, fills it and keeps
// its handle in the session (null when it could not be created).
void ToolbarCreate(Session* session);

// The tooltip of a toolbar command id; null for ids that are not buttons.
const char* ToolbarTooltipText(int commandId);

// Answers a tooltip text request (TTN_NEEDTEXT, ANSI or wide) for a button
// of the toolbar: 1 when it supplied the text, 0 for other notifications
// and ids.
int ToolbarTooltip(HWND window, NMHDR* note);
