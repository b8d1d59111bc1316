// The program entry of ryx3270: makes the session, joins the other running
// sessions through the shared block, registers the one window class,
// creates the main window, reads the main profile and the colour scheme,
// sets the primary menu's title, creates the display font, shows the window
// (which builds the character screen), opens the files of the command line
// or shows the primary menu and runs the message loop;
// afterwards writes the profile and the window position and leaves the
// shared block.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "macro/macro_run.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/display_font.h"
#include "panel3270/frame/front_end_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/main_profile_3270.h"
#include "panel3270/frame/macro_service_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/popup_menus_3270.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_window.h"
#include "shell/captions.h"
#include "shell/cmd_line.h"
#include "shell/font_specs.h"
#include "shell/front_end_common.h"
#include "shell/program_start.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"
#include "shell/win_pos.h"

namespace {

// A batch run (/S) whose load or save failed.
constexpr int kExitBatchFailed = 2;

void StopBox(const char* text) { MessageBoxA(nullptr, text, SCREEN_WINDOW_CAPTION, MB_ICONSTOP | MB_OK); }

bool WindowClassRegister(HINSTANCE instance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    // Double clicks: the window procedure selects the word (or runs the
    // macro DBLCLICK) on WM_LBUTTONDBLCLK, which only such a class gets.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ScreenWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = WINDOW_EXTRA_BYTES;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "RYX3270");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = SCREEN_WINDOW_CLASS;
    return RegisterClassExA(&wc) != 0;
}

// The screen normally comes from the first size message of the shown
// window; a window shown at the size it was made with gets none, so it is
// built here, and the view drawn (the empty panel until the primary menu or
// a file is shown).
void ScreenEnsure(Session* session)
{
    if (DlmScreenOf(session) != nullptr)
        return;
    if (DlmScreenCreate(session) != nullptr)
        r3270::ContextShowTop(session);
}

void SharedLeave(Session* session, SharedSessionBlock* shared, HWND main)
{
    if (main != nullptr)
        SharedUnregisterSession(shared, main);
    else
        SharedUnregisterNumber(shared, SessNumber(session));
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int showFlag)
{
    static r3270::FrontEnd3270 frontEnd;
    Session* session = SessionCreate(PROGRAM_3270, &frontEnd);
    if (session == nullptr)
        return 0;
    SessSetDirSep(session, "\\");
    GuiSetProcessSession(session);
    EditCommandsInstall();
    r3270::GlobalCmdSetMacroRunner3270([](Session* s, const char* text) { MacroRun(s, text); });
    r3270::MacroServiceInstall3270();
    ScreenKeyboardInstall();

    int32_t number = SharedRegisterSession(session);
    SharedSessionBlock* shared = SharedBlock();
    if (shared == nullptr)
        return 0;
    SessSetNumber(session, number);
    if (!StartSystemSupported(SharedOsName(shared))) {
        StopBox("Win-95 or Win-NT 4.0 or higher required, can not continue.");
        SharedLeave(session, shared, nullptr);
        return 0;
    }

    StartJoinShared(session, shared, instance, prevInstance);

    if (prevInstance == nullptr && !WindowClassRegister(instance)) {
        SharedLeave(session, shared, nullptr);
        return 0;
    }

    int32_t x = 0, y = 0, width = 0, height = 0, maximized = 0;
    WinPosLoad(session, &x, &y, &width, &height, &maximized);
    WinPosStore(session, x, y, width, height, maximized);

    HWND main = CreateWindowExA(0, SCREEN_WINDOW_CLASS, SCREEN_WINDOW_CAPTION, WS_OVERLAPPEDWINDOW, x, y, width,
                                height, nullptr, nullptr, instance, nullptr);
    if (main == nullptr) {
        SharedLeave(session, shared, nullptr);
        return 0;
    }
    SessSetWindow(session, GuiWindowHandle(main));
    SharedSetSessionWindow(shared, main, number);
    WindowTagSession(main, session);
    SessSetDriveListFlag(session, 1);

    SessSetBoolTexts(session, "X", " ");
    r3270::ProfileRead(session);
    MenuPrimeTitleSet(session);
    r3270::PopupMenusCreate(session);
    VarSetValue(session, "ZRYXVERSION", SharedVersionText(shared));
    VarSetValue(session, "ZRYXBUILD", SharedBuildText(shared));
    r3270::EditFontCreate(session);

    StartWindowShow(main, width, height, maximized != 0, showFlag);
    ScreenEnsure(session);

    // The arguments from the wide command line: a file name the ANSI code
    // page cannot hold is marked, never turned into a wild card's '?'.
    static char argumentText[32768];
    PlatCommandArguments(argumentText, sizeof argumentText);
    if (argumentText[0] == '\0' && commandLine != nullptr)
        snprintf(argumentText, sizeof argumentText, "%s", commandLine);
    const char* arguments = StartSkipBlanks(argumentText);
    if (arguments[0] != '\0') {
        SessSetStartedWithFiles(session, 1);
        CmdLineParse(session, arguments);
    }
    if (SessStartedWithFiles(session) == 0)
        MenuShowPrimary(session);
    r3270::SessSetStartupFinished(session, 1);

    int exitCode = StartMessageLoop(session);
    if (exitCode == 0 && SessBatchFailed(session))
        exitCode = kExitBatchFailed;

    r3270::ProfileWrite(session);
    r3270::PopupMenusDestroy(session);
    MenuCacheFree(session);
    if (SharedSessionCount(shared) == 1)
        WinPosSave(session);
    SharedLeave(session, shared, main);
    return exitCode;
}
