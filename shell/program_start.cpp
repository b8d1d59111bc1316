// The start-up pieces both programs share.
#include "shell/program_start.h"

#include <cctype>
#include <cstring>

#include "core/session.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

// The systems the programs run on, as the shared block names them.
constexpr const char* kSupportedSystems[] = {"Windows-95", "Windows-98", "Windows-NT"};

// "C:\RYX" gives the root "C:\"; a network path such as "\\srv\ryx" or an empty directory gives
// "".
void InstallRootSet(Session* session, const char* installDir)
{
    char root[4] = "";
    // The cast keeps a negative char out of isalpha, and the second character is read only after a
    // letter, so "" is not read past its end.
    if (isalpha(static_cast<unsigned char>(installDir[0])) && installDir[1] == ':') {
        root[0] = installDir[0];
        root[1] = ':';
        root[2] = '\\';
        root[3] = '\0';
    }
    SessSetInstallRoot(session, root);
}

} // namespace

// The match is exact and case-sensitive: "Windows-NT" passes, "windows-nt" does not.
bool StartSystemSupported(const char* osName)
{
    for (const char* name : kSupportedSystems)
        if (strcmp(osName, name) == 0)
            return true;
    return false;
}

// The root stored here is the one SettingsInstallRoot prefers over working it out from the
// directory again.
void StartJoinShared(Session* session, SharedSessionBlock* shared, HINSTANCE instance, HINSTANCE prevInstance)
{
    SessSetSharedBlock(session, shared);
    InstallRootSet(session, SharedInstallDir(shared));
    SharedSetLatestSession(shared, session);
    SessSetInstance(session, GuiInstanceHandle(instance));
    SessSetPrevInstance(session, GuiInstanceHandle(prevInstance));
}

void StartWindowShow(HWND main, int width, int height, bool maximized, int showFlag)
{
    if (maximized) {
        WINDOWPLACEMENT placement = {};
        // SetWindowPlacement fails unless length holds the structure's size.
        placement.length = sizeof placement;
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.rcNormalPosition.left = 20;
        placement.rcNormalPosition.top = 20;
        // This is an edge, not a width: a saved width of 800 and a frame of 4 give 768, so the
        // restored window is 748 wide.
        placement.rcNormalPosition.right = width - 40 + 2 * GetSystemMetrics(SM_CXFRAME);
        placement.rcNormalPosition.bottom = height - 40 + 2 * GetSystemMetrics(SM_CYFRAME);
        SetWindowPlacement(main, &placement);
    } else {
        ShowWindow(main, showFlag);
    }
    UpdateWindow(main);
}

// The result points into the caller's text, so it lives only as long as that text does.
const char* StartSkipBlanks(const char* text)
{
    while (text != nullptr && (*text == ' ' || *text == '\t'))
        text++;
    return text != nullptr ? text : "";
}

namespace {

void Dispatch(MSG* msg)
{
    TranslateMessage(msg);
    DispatchMessageA(msg);
}

} // namespace

int StartMessageLoop(Session* session)
{
    MSG msg = {};
    // The filter leaves input and paint messages queued for the second loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
        if (msg.message == WM_QUIT)
            return static_cast<int>(msg.wParam);
        Dispatch(&msg);
    }
    if (session != nullptr)
        SessSetBatchRun(session, 0);
    int got;
    // GetMessageA gives -1 on an error, so the test must be "> 0" for the loop to end then.
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0)
        Dispatch(&msg);
    return got == 0 ? static_cast<int>(msg.wParam) : 0;
}
