// The frame-view operations both programs take from the shared block.
#include "shell/shared_frame_view.h"

#include "core/front_end.h"
#include "core/session.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

// Answers the frame's session questions by passing them on to the window lookup, the retrieve
// ring, the shared block and the session's front end; it keeps no state of its own. The calls that
// need the block fetch it through SharedOf each time and test it for null, because a session can
// run without one.
Session* SharedBlockFrameView::SessionOfWindow(WindowHandle window)
{
    return SessFromWindow(GuiHwnd(window));
}

const char* SharedBlockFrameView::RetrieveOlder(Session* session)
{
    return PcmdHistoryPrev(session);
}

const char* SharedBlockFrameView::RetrieveNewer(Session* session)
{
    return PcmdHistoryNext(session);
}

int SharedBlockFrameView::SessionCount(Session* session)
{
    SharedSessionBlock* shared = SharedOf(session);
    return shared != nullptr ? SharedSessionCount(shared) : 1;
}

// The closes are posted, not sent, so this returns before the windows have necessarily handled
// them, this session's own window included.
void SharedBlockFrameView::CloseAllSessions(Session* session)
{
    if (SharedSessionBlock* shared = SharedOf(session))
        SharedPostCloseAll(shared);
}

void SharedBlockFrameView::SwapSession(Session* session, bool forward)
{
    SharedSessionBlock* shared = SharedOf(session);
    HWND main = MainWindowOf(session);
    if (shared == nullptr || main == nullptr)
        return;
    if (forward)
        SessSwap(shared, main);
    else
        SessSwapBack(shared, main);
}

const char* SharedBlockFrameView::InstallDirectory(Session* session)
{
    SharedSessionBlock* shared = SharedOf(session);
    return shared != nullptr ? SharedInstallDir(shared) : "";
}

int SharedBlockFrameView::StartSessionProcess(Session* session, const char* commandLine)
{
    FrontEnd* fe = session != nullptr ? SessFrontEnd(session) : nullptr;
    return fe != nullptr ? fe->StartProcess(session, commandLine) : -1;
}
