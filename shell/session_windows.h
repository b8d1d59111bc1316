// The windows of both programs and their session: conversions between the
// core's opaque handles and window-system handles, the tag and session
// pointer every window of our classes carries, and the process's session.
#pragma once

#include <windows.h>

#include "core/handles.h"

struct Session;
struct SharedSessionBlock;

// --- Handles ------------------------------------------------------------------
// The core keeps window-system handles as opaque pointers; these convert.

inline HWND GuiHwnd(WindowHandle h) { return reinterpret_cast<HWND>(h); }
inline WindowHandle GuiWindowHandle(HWND h) { return reinterpret_cast<WindowHandle>(h); }
inline HFONT GuiHfont(FontHandle h) { return reinterpret_cast<HFONT>(h); }
inline FontHandle GuiFontHandle(HFONT h) { return reinterpret_cast<FontHandle>(h); }
inline HMENU GuiHmenu(MenuHandle h) { return reinterpret_cast<HMENU>(h); }
inline MenuHandle GuiMenuHandle(HMENU h) { return reinterpret_cast<MenuHandle>(h); }
inline HINSTANCE GuiHinstance(InstanceHandle h) { return reinterpret_cast<HINSTANCE>(h); }
inline InstanceHandle GuiInstanceHandle(HINSTANCE h) { return reinterpret_cast<InstanceHandle>(h); }

// --- Windows tagged with their session ------------------------------------------
// Every window class reserves 16 bytes of window extra data: the tag in the
// 32-bit word at 0 and the session pointer, a full 64-bit pointer, at 8.
// Dialog windows never get them written: their extra bytes belong to the
// dialog manager.

constexpr LONG RYX_WINDOW_TAG = 0x5259582A;
constexpr int WINDOW_LONG_TAG = 0;
constexpr int WINDOW_LONG_SESSION = 8;
constexpr int WINDOW_EXTRA_BYTES = 16;

// Writes the tag and the session into a window of one of our classes.
void WindowTagSession(HWND window, Session* session);
// The session of a window: the first window of the chain of the window and
// its parents that holds the tag and a session gives it; a tagged window
// holding no session ends the walk. Without one (also for a null window)
// the process's own session.
Session* SessFromWindow(HWND window);
// The session's shared block; null without a session or a block.
SharedSessionBlock* SharedOf(const Session* session);
// The session's main window while it exists; null otherwise.
HWND MainWindowOf(const Session* session);
// The process's own session (there is one per process); set at start-up.
void GuiSetProcessSession(Session* session);
Session* GuiProcessSession();

// The standard refusal of a command that needs session cooperation.
void MsgCoopOff(Session* session, const char* command);
