// The program entry of ryxgui: makes the session, joins the other running
// sessions through the shared block, registers the window classes, creates
// the main window, reads the main profile, makes the fonts, opens the files
// of the command line and runs the message loop; afterwards writes the
// profile and the window position and leaves the shared block.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "macro/macro_run.h"
#include "gui/dialogs/file_profile_dialogs.h"
#include "gui/dialogs/settings_dialog_shows.h"
#include "gui/frame/client_window.h"
#include "gui/frame/edit_area.h"
#include "gui/frame/edit_font.h"
#include "gui/frame/edit_paint.h"
#include "gui/frame/file_list_window.h"
#include "gui/frame/global_cmd.h"
#include "gui/frame/gui_front_end.h"
#include "gui/frame/macro_service.h"
#include "gui/frame/main_window.h"
#include "gui/frame/pf_bar.h"
#include "gui/frame/resource.h"
#include "shell/cmd_line.h"
#include "shell/program_start.h"
#include "shell/shared_block.h"
#include "shell/win_pos.h"

namespace {

// Returned for each start that ends before the message loop runs.
constexpr int kExitStartFailed = 1;
// A batch run (/S) whose load or save failed.
constexpr int kExitBatchFailed = 2;

// One window class to register. A null icon or menu name means none, and brush is a stock object
// number for GetStockObject.
struct WindowClassRow {
    const char* name;
    WNDPROC procedure;
    UINT style;
    const char* largeIcon;
    const char* smallIcon;
    int brush;
    const char* menu;
};

// CS_DBLCLKS stands only where double clicks must arrive as messages of their own; without it
// Windows sends a second plain button-down. The redraw styles repaint the whole window when its
// width or height changes.
const WindowClassRow kWindowClasses[] = {
    {MAIN_WINDOW_CLASS, MainWndProc, CS_HREDRAW | CS_VREDRAW, "RYX", nullptr, LTGRAY_BRUSH, RYX_MAIN_MENU},
    {"RYXFileList", FileListWndProc, CS_HREDRAW | CS_VREDRAW, nullptr, "ICONRYXS", LTGRAY_BRUSH, nullptr},
    {"RYXProgress", ProgressWndProc, CS_HREDRAW | CS_VREDRAW, nullptr, "ICONRYXS", LTGRAY_BRUSH, nullptr},
    {"RYXClient", ClientWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, nullptr, LTGRAY_BRUSH, nullptr},
    {"RYXPFShow", PFShowWndProc, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, GRAY_BRUSH, nullptr},
    {"RYXEdit", EditWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, nullptr, WHITE_BRUSH, nullptr},
    {"RYXFieldbar", FieldbarWndProc, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, LTGRAY_BRUSH, nullptr},
};

// The box has no owner, because it is used only before the main window exists.
void StopBox(const char* text)
{
    MessageBoxA(nullptr, text, PRODUCT_CAPTION, MB_ICONSTOP | MB_OK);
}

// Stops at the first class that fails. The caller then ends the start, since the windows could not
// all be made.
bool WindowClassesRegister(HINSTANCE instance)
{
    for (const WindowClassRow& row : kWindowClasses) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = row.style;
        wc.lpfnWndProc = row.procedure;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = instance;
        // An icon the resources do not hold is simply none.
        wc.hIcon = row.largeIcon != nullptr ? LoadIconA(instance, row.largeIcon) : nullptr;
        wc.hIconSm = row.smallIcon != nullptr ? LoadIconA(instance, row.smallIcon) : nullptr;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(row.brush));
        // The class menu goes to a window created with a null menu handle. That is how the main
        // window gets its menu, which WinMain later fetches with GetMenu.
        wc.lpszMenuName = row.menu;
        wc.lpszClassName = row.name;
        if (RegisterClassExA(&wc) == 0)
            return false;
    }
    return true;
}

// Measures through a borrowed device context: the previous font is selected back, so the context
// is returned as it was and the measured font is not left selected in it.
void TextMetricsOf(HDC dc, HFONT font, TEXTMETRICA* metrics)
{
    HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsA(dc, metrics);
    SelectObject(dc, old);
}

// The bold 8-point font and the dialog font of ZFONT.DIALOG with its
// character width and line height.
void FontsCreate(Session* session, HWND main)
{
    HDC dc = GetDC(main);
    int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT bold = CreateFontA(FontCellHeight(8, pixelsPerInch), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "MS Sans Serif");
    SessSetBoldFont(session, GuiFontHandle(bold));

    DialogFontSpec spec;
    DialogFontSpecParse(VarGetValue(session, "ZFONT.DIALOG"), &spec);
    HFONT dialog = nullptr;
    // Fixedsys is not created by name: it goes straight to the stock font below, without a
    // message. Another face reaches that font only when its creation fails, and then the user is
    // told.
    if (strcmp(spec.face, "Fixedsys") != 0) {
        dialog = CreateFontA(FontCellHeight(spec.size, pixelsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             FontFaceIsOem(spec.face) ? OEM_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, spec.face);
        if (dialog == nullptr)
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Unable to set dialog font, '%s, %d', using default font.",
                      spec.face, spec.size);
    }
    if (dialog == nullptr)
        dialog = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    SessSetDialogFont(session, GuiFontHandle(dialog));

    TEXTMETRICA metrics;
    TextMetricsOf(dc, dialog, &metrics);
    SessSetDlgCharWidth(session, metrics.tmAveCharWidth);
    // Line height is the cell height plus the gap the font asks for between lines: a height of 15
    // with an external leading of 1 gives 16.
    SessSetDlgLineHeight(session, metrics.tmHeight + metrics.tmExternalLeading);
    ReleaseDC(main, dc);
}

void ClientSizeRecord(Session* session, HWND main)
{
    RECT client;
    GetClientRect(main, &client);
    // A client rectangle starts at 0,0, so right and bottom are the width and height themselves.
    SessSetClientWidth(session, client.right);
    SessSetClientHeight(session, client.bottom);
}

// Leaves the shared block: a session with a window brings another to the
// front, one without removes its own entry only. The other sessions are
// told to refresh their captions and Window menus.
void SharedLeave(Session* session, SharedSessionBlock* shared, HWND main)
{
    // Counted before this session's entry is removed. A count of 2 means one other session remains
    // to be told; a count of 1 means nobody is left and no broadcast is sent.
    int32_t countBefore = SharedSessionCount(shared);
    if (main != nullptr)
        SharedUnregisterSession(shared, main);
    else
        SharedUnregisterNumber(shared, SessNumber(session));
    if (countBefore > 1) {
        SharedBroadcastCaption(shared);
        SharedBroadcastWindowMenu(shared);
    }
}

// Shutdown from the position file on: the path of a start whose windows
// could not be made.
void ShutdownWithoutProfile(Session* session, SharedSessionBlock* shared, HWND main)
{
    // Only the last running session writes the position. The test must come before SharedLeave,
    // which takes this session out of the count.
    if (SharedSessionCount(shared) == 1)
        WinPosSave(session);
    SharedLeave(session, shared, main);
}

} // namespace

// Runs the whole life of one session. Returns 1 when the start fails, otherwise the message loop's
// exit code, with 2 in place of 0 after a failed batch run. How a failed start leaves depends on
// how far it came: nothing to undo before the shared block exists, SharedLeave alone on an
// unsupported system, and ShutdownWithoutProfile after that.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int showFlag)
{
    // Static, so the pointer handed to SessionCreate stays valid until the process ends.
    static GuiFrontEnd frontEnd;
    Session* session = SessionCreate(PROGRAM_GUI, &frontEnd);
    if (session == nullptr) {
        StopBox("Unable to allocate memory for the session, can not continue.");
        return kExitStartFailed;
    }
    SessSetDirSep(session, "\\");
    GuiSetProcessSession(session);
    // The hooks from here to FileListWindowInstall go in before the first window is created and
    // before the command line is parsed, as both may reach code that depends on them.
    MainFrameViewInstall();
    GuiCommandRouteInstall();
    SettingsDialogShowsRegister();
    EditCommandsInstall();
    EditSetProfileEditor(FpEditOpen);
    GlobalCmdSetMacroRunner([](Session* s, const char* text) { MacroRun(s, text); });
    GuiMacroServiceInstall();
    FileListWindowInstall();

    int32_t number = SharedRegisterSession(session);
    SharedSessionBlock* shared = SharedBlock();
    // Registration comes first and the block is fetched after it. Without a block there is no
    // entry to remove, so this exit skips SharedLeave.
    if (shared == nullptr) {
        StopBox("Unable to allocate memory for the shared session block, can not continue.");
        return kExitStartFailed;
    }
    // Must be set before the first SharedLeave: until a main window exists, the session's entry is
    // removed by this number.
    SessSetNumber(session, number);
    if (!StartSystemSupported(SharedOsName(shared))) {
        StopBox("Win-95 or Win-NT 4.0 or higher required, can not continue.");
        SharedLeave(session, shared, nullptr);
        return kExitStartFailed;
    }

    StartJoinShared(session, shared, instance, prevInstance);

    // On Win32 prevInstance is always null, so each process registers its own classes.
    if (prevInstance == nullptr && !WindowClassesRegister(instance)) {
        ShutdownWithoutProfile(session, shared, nullptr);
        return kExitStartFailed;
    }

    int32_t x = 0, y = 0, width = 0, height = 0, maximized = 0;
    WinPosLoad(session, &x, &y, &width, &height, &maximized);
    WinPosStore(session, x, y, width, height, maximized);

    // The style has no WS_VISIBLE, so the window stays hidden until StartWindowShow. MainWndProc
    // already receives messages such as WM_CREATE during this call, before the window is tagged
    // with its session below.
    HWND main = CreateWindowExA(0, MAIN_WINDOW_CLASS, PRODUCT_CAPTION, WS_OVERLAPPEDWINDOW, x, y, width, height,
                                nullptr, nullptr, instance, nullptr);
    if (main == nullptr) {
        ShutdownWithoutProfile(session, shared, nullptr);
        return kExitStartFailed;
    }
    SessSetWindow(session, GuiWindowHandle(main));
    // Links the window to the entry registered under this number. From here on the entry is
    // removed by window, which is why later exits pass main to the shutdown.
    SharedSetSessionWindow(shared, main, number);
    WindowTagSession(main, session);

    SessSetDriveListFlag(session, 1);
    SessSetPopupMenu(session, GuiMenuHandle(CreatePopupMenu()));

    // Must precede FontsCreate, which reads ZFONT.DIALOG.
    SessProfileRead(session);
    // Set after the profile is read, so the values of the shared block replace whatever the
    // variables held.
    VarSetValue(session, "ZRYXVERSION", SharedVersionText(shared));
    VarSetValue(session, "ZRYXBUILD", SharedBuildText(shared));

    FontsCreate(session, main);
    ClientSizeRecord(session, main);
    EditFontCreate(session);
    // Nonzero means failure. The main window exists by now, so it is passed on, but the profile is
    // not written.
    if (ClientWindowsCreate(session) != 0) {
        ShutdownWithoutProfile(session, shared, main);
        return kExitStartFailed;
    }

    StartWindowShow(main, width, height, maximized != 0, showFlag);

    // The arguments from the wide command line: a file name the ANSI code
    // page cannot hold is marked, never turned into a wild card's '?'.
    static char argumentText[32768];
    PlatCommandArguments(argumentText, sizeof argumentText);
    // Falls back to the ANSI command line when the wide one gave nothing. A text longer than the
    // buffer is cut, with its terminator kept.
    if (argumentText[0] == '\0' && commandLine != nullptr)
        snprintf(argumentText, sizeof argumentText, "%s", commandLine);
    const char* arguments = StartSkipBlanks(argumentText);
    // A command line of blanks only counts as empty: no files are opened and the flag stays unset.
    if (arguments[0] != '\0') {
        SessSetStartedWithFiles(session, 1);
        CmdLineParse(session, arguments);
    }

    // Done after the command line, so that the menu reflects the tasks it opened.
    MenuEnableByState(session);
    SessSetReady(session, 1);
    // With no task open, nothing has given the window a task's title, so it gets the one for no
    // task.
    if (SessCurrentTask(session) == nullptr)
        SessSetTitle(session, nullptr);
    RecentMenuBuild(shared, GetMenu(main));
    SharedBroadcastCaption(shared);
    SharedBroadcastWindowMenu(shared);
    SeparatorLineDraw(session);

    int exitCode = StartMessageLoop(session);
    // A batch failure replaces only an exit code of 0; a nonzero code from the loop is kept.
    if (exitCode == 0 && SessBatchFailed(session))
        exitCode = kExitBatchFailed;

    // Profile and position are written while the session is still registered; after SharedLeave
    // the count would no longer include it.
    SessProfileWrite(session);
    if (SharedSessionCount(shared) == 1)
        WinPosSave(session);
    SharedLeave(session, shared, main);
    return exitCode;
}
