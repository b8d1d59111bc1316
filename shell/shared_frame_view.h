// The part of the frame view (frame_view.h) that both programs answer the
// same way: the session of a window, the retrieve ring, the other sessions
// and the install directory, all kept in the shared session block, and the
// start of a new process through the session's front end. Each program's
// view derives from it and adds its own windows.
#pragma once

#include <windows.h>

#include "shell/frame_view.h"

#include "shell/session_windows.h"

struct SharedBlockFrameView : FrameView {
    Session* SessionOfWindow(WindowHandle window) override;
    const char* RetrieveOlder(Session* session) override;
    const char* RetrieveNewer(Session* session) override;
    // One when the session has no shared block.
    int SessionCount(Session* session) override;
    void CloseAllSessions(Session* session) override;
    // Nothing without a shared block or a main window.
    void SwapSession(Session* session, bool forward) override;
    // "" when the session has no shared block.
    const char* InstallDirectory(Session* session) override;
    // -1 without a session or a front end.
    int StartSessionProcess(Session* session, const char* commandLine) override;
};
