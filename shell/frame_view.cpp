// The installed view layer and the silent one used when none is installed.
#include "shell/frame_view.h"

namespace {

// Does nothing and knows no window: the frame logic stays safe to call
// before the program's windows exist and after they are gone.
struct SilentFrameView final : FrameView {
    Session* SessionOfWindow(WindowHandle) override { return nullptr; }
    void PostCommandWake(Session*) override {}
    void PostClose(Session*) override {}
    void FocusMainWindow(Session*) override {}
    void SeparatorLineDraw(Session*) override {}
    void MenuEnableByState(Session*) override {}
    void SetBaseTitle(Session*) override {}
    void TitleFromTask(Session*) override {}
    void HideClient(Session*) override {}
    void Layout(Session*) override {}
    void FocusCommandField(Session*) override {}
    void FocusEditArea(Session*) override {}
    void PfShowReadOptions(Session*) override {}
    void ClientBarsApply(Session*) override {}
    bool HasCommandField(Session*, bool) override { return false; }
    void SetCommandField(Session*, bool, const char*) override {}
    const char* RetrieveOlder(Session*) override { return ""; }
    const char* RetrieveNewer(Session*) override { return ""; }
    int SessionCount(Session*) override { return 1; }
    void CloseAllSessions(Session*) override {}
    void SwapSession(Session*, bool) override {}
    const char* InstallDirectory(Session*) override { return ""; }
    void ProfileWrite(Session*) override {}
    int StartSessionProcess(Session*, const char*) override { return -1; }
    void Sleep(Session*, int) override {}
};

SilentFrameView g_silentView;
FrameView* g_view = nullptr;

} // namespace

void FrameViewInstall(FrameView* view)
{
    g_view = view;
}

FrameView* FrameViewGet()
{
    return g_view != nullptr ? g_view : &g_silentView;
}
