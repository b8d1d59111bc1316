// Windows tagged with their session, and the session's main window.
#include "shell/session_windows.h"

#include "core/messages.h"
#include "core/session.h"

namespace {

// Null until GuiSetProcessSession runs. SessFromWindow falls back on it.
Session* g_processSession = nullptr;

} // namespace

SharedSessionBlock* SharedOf(const Session* session)
{
    return session != nullptr ? static_cast<SharedSessionBlock*>(SessSharedBlock(session)) : nullptr;
}

// IsWindow filters out a stored handle whose window has already been destroyed.
HWND MainWindowOf(const Session* session)
{
    HWND window = session != nullptr ? GuiHwnd(SessWindow(session)) : nullptr;
    return window != nullptr && IsWindow(window) ? window : nullptr;
}

// The window's class must reserve WINDOW_EXTRA_BYTES, or these writes fail and SessFromWindow
// passes over the window.
void WindowTagSession(HWND window, Session* session)
{
    if (window == nullptr)
        return;
    SetWindowLongA(window, WINDOW_LONG_TAG, RYX_WINDOW_TAG);
    // The pointer needs the LongPtr call, since SetWindowLongA stores only 32 bits.
    SetWindowLongPtrA(window, WINDOW_LONG_SESSION, reinterpret_cast<LONG_PTR>(session));
}

Session* SessFromWindow(HWND window)
{
    // Each continue still steps to the parent. For an owned popup GetParent gives the owner, so a
    // dialog can reach the session of the window that owns it.
    for (HWND w = window; w != nullptr && IsWindow(w); w = GetParent(w)) {
        // Only our own classes reserve the extra bytes; reading a window
        // without them fails and gives 0, which is no tag.
        if (static_cast<ULONG_PTR>(GetClassLongPtrA(w, GCL_CBWNDEXTRA)) < static_cast<ULONG_PTR>(WINDOW_EXTRA_BYTES))
            continue;
        // The tag is checked before the pointer is read, so extra bytes with another meaning are
        // not taken for a session.
        if (GetWindowLongA(w, WINDOW_LONG_TAG) != RYX_WINDOW_TAG)
            continue;
        auto* session = reinterpret_cast<Session*>(GetWindowLongPtrA(w, WINDOW_LONG_SESSION));
        if (session == nullptr)
            break;
        return session;
    }
    return g_processSession;
}

void GuiSetProcessSession(Session* session)
{
    g_processSession = session;
}

Session* GuiProcessSession()
{
    return g_processSession;
}

void MsgCoopOff(Session* session, const char* command)
{
    MsgOutFmt(session, 1, BEEP_ASTERISK,
              "Command '%s' is not operative when Session Cooperation is OFF.\n\nClick on menu OPTIONS, item "
              "GENERAL to set Session Cooperation.",
              command != nullptr ? command : "");
}
