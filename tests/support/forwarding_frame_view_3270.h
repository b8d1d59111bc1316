// ryx3270's own frame view with every operation passed on to it, except
// those a headless test must not run: one session, no swaps, no main-profile
// writes, no new processes and no waiting. A test derives from it and
// overrides what it watches.
// Header only: just the ryx3270 tests include it.
#pragma once

#include "panel3270/frame/context_3270.h"
#include "shell/frame_view.h"

class ForwardingFrameView3270 : public FrameView {
public:
    FrameView* inner = r3270::FrameView3270();

    Session* SessionOfWindow(WindowHandle w) override { return inner->SessionOfWindow(w); }
    void PostCommandWake(Session* s) override { inner->PostCommandWake(s); }
    void PostClose(Session* s) override { inner->PostClose(s); }
    void FocusMainWindow(Session* s) override { inner->FocusMainWindow(s); }
    void SeparatorLineDraw(Session* s) override { inner->SeparatorLineDraw(s); }
    void MenuEnableByState(Session* s) override { inner->MenuEnableByState(s); }
    void SetBaseTitle(Session* s) override { inner->SetBaseTitle(s); }
    void TitleFromTask(Session* s) override { inner->TitleFromTask(s); }
    void HideClient(Session* s) override { inner->HideClient(s); }
    void Layout(Session* s) override { inner->Layout(s); }
    void FocusCommandField(Session* s) override { inner->FocusCommandField(s); }
    void FocusEditArea(Session* s) override { inner->FocusEditArea(s); }
    void PfShowReadOptions(Session* s) override { inner->PfShowReadOptions(s); }
    void ClientBarsApply(Session* s) override { inner->ClientBarsApply(s); }
    bool HasCommandField(Session* s, bool f) override { return inner->HasCommandField(s, f); }
    void SetCommandField(Session* s, bool f, const char* t) override { inner->SetCommandField(s, f, t); }
    const char* RetrieveOlder(Session* s) override { return inner->RetrieveOlder(s); }
    const char* RetrieveNewer(Session* s) override { return inner->RetrieveNewer(s); }
    void CloseAllSessions(Session* s) override { inner->CloseAllSessions(s); }
    const char* InstallDirectory(Session* s) override { return inner->InstallDirectory(s); }
    int SessionCount(Session*) override { return 1; }
    void SwapSession(Session*, bool) override {}
    void ProfileWrite(Session*) override {}
    int StartSessionProcess(Session*, const char*) override { return -1; }
    void Sleep(Session*, int) override {}
};
