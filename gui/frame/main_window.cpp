// The main window of a session: its window procedure, the close sequence,
// the modal-loop guard, the menu enabling and the view layer of the frame
// stack.
#include "main_window.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "client_window.h"
#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/cursor.h"
#include "gui/dialogs/dialog_run.h"
#include "edit_actions.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "gui/frame/file_list_window.h"
#include "global_cmd.h"
#include "gui/frame/function_key_run.h"
#include "gui_front_end.h"
#include "resource.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/kept_frames.h"
#include "shell/main_profile.h"
#include "shell/settings.h"
#include "shell/shared_block.h"
#include "shell/shared_frame_view.h"
#include "shell/win_pos.h"

namespace {

// --- Modal loops and closing -----------------------------------------------------

int g_modalDepth = 0;
// Set by MainCloseRequest when it is called inside a modal loop; the ModalEnd that brings the
// depth back to 0 clears it and posts the close again.
bool g_closeDeferred = false;
// True just while KeptFramesCloseTasks runs. Its questions let messages through, so a second
// WM_CLOSE can arrive in the middle of the sequence.
bool g_closing = false;
// Stays set once the quit message is posted, so that neither a further close request nor
// WM_DESTROY posts another one. MainCloseStateReset clears it.
bool g_quitPosted = false;
// The session whose close was put off; ModalEnd falls back to it when its caller passes no
// session.
Session* g_deferredSession = nullptr;

// --- Menus -------------------------------------------------------------------------

constexpr UINT kTaskItems[] = {
    IDM_FILE_SAVE,      IDM_FILE_SAVEAS,    IDM_FILE_CLOSE,    IDM_FILE_PRINT,   IDM_FILE_CANCEL,
    IDM_EDIT_UNDO,      IDM_EDIT_CUT,       IDM_EDIT_COPY,     IDM_EDIT_PASTE,   IDM_EDIT_DELETE,
    IDM_EDIT_COLSPASTE, IDM_EDIT_SELECTALL, IDM_EDIT_IMPORT,   IDM_EDIT_EXPORT,  IDM_EDIT_RESET,
    IDM_SEARCH_FIND,    IDM_SEARCH_RFIND,   IDM_SEARCH_CHANGE, IDM_SEARCH_RCHANGE, IDM_SEARCH_LOCATE,
    IDM_SEARCH_MATCH,   IDM_SEARCH_TOP,     IDM_SEARCH_BOTTOM,
};

// Usable with two or more cooperating sessions.
constexpr UINT kSeveralSessionItems[] = {
    IDM_WIN_OVERLAY, IDM_WIN_OVERLAYFULL, IDM_WIN_TILEH, IDM_WIN_TILEV,
    IDM_WIN_NEXT,    IDM_WIN_PREV,        IDM_WIN_CLOSEALL,
};
// Usable with exactly two cooperating sessions.
constexpr UINT kTwoSessionItems[] = {IDM_WIN_STEPH, IDM_WIN_STEPV};

// The ids are looked up by command, so items inside popups are found from the menu bar. An id the
// menu does not hold is passed over by EnableMenuItem without harm to the rest.
void MenuItemsEnable(HMENU menu, const UINT* ids, size_t count, bool enable)
{
    for (size_t i = 0; i < count; i++)
        EnableMenuItem(menu, ids[i], MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// --- The menu commands ---------------------------------------------------------------

// What a menu item runs: a command text for the global command executor,
// after setting ZFONTCONTEXT for the three font items.
struct MenuCommandRow {
    UINT id;
    const char* command;
    const char* fontContext; // null: none
};

// MenuCommandOf takes the first row with a matching id, so a second row for the same id would
// never run. The three font rows share one command text and differ in fontContext alone. An id
// without a row falls through to the further tests of MenuCommand.
constexpr MenuCommandRow kMainMenuCommands[] = {
    // File
    {IDM_FILE_NEW, "NEW", nullptr},
    {IDM_FILE_OPEN, "FLISTOPEN", nullptr},
    {IDM_FILE_RECENTLIST, "REDIT", nullptr},
    {IDM_FILE_MULTILIST, "MULTILIST", nullptr},
    {IDM_FILE_PROJECTLIST, "PROJECTLIST", nullptr},
    {IDM_FILE_DRIVELIST, "DRIVELIST", nullptr},
    {IDM_FILE_INDIVIDUAL, "OPEN", nullptr},
    {IDM_FILE_PRINTSETUP, "PRINTSETUP", nullptr},
    {IDM_FILE_EXIT, "EXIT", nullptr},
    // Utility
    {IDM_UTIL_COMPARE, "COMPARE", nullptr},
    {IDM_UTIL_COMPAREDIR, "COMPAREDIR", nullptr},
    {IDM_UTIL_CONVERT, "CONVERT", nullptr},
    {IDM_UTIL_DIALOGTEST, "DIALOGTEST", nullptr},
    {IDM_UTIL_SCAN, "FILESCAN", nullptr},
    {IDM_UTIL_USERCMD, "USERCMD", nullptr},
    // Options
    {IDM_OPT_ALIASCMD, "ALIASCMD", nullptr},
    {IDM_OPT_ALIASPRF, "ALIASPRF", nullptr},
    {IDM_OPT_BACKUP, "DIALOG BACKUP", nullptr},
    {IDM_OPT_EDITCOLORS, "COLORS", nullptr},
    {IDM_OPT_SRCCOLORS, "DIALOG CLRTYPE", nullptr},
    {IDM_OPT_PALETTE, "DIALOG CLRPALETTE", nullptr},
    {IDM_OPT_EDITOR, "DIALOG EDOPTGEN", nullptr},
    {IDM_OPT_FILELIST, "FLISTOPTIONS", nullptr},
    {IDM_OPT_PROFILES, "PROFILES", nullptr},
    {IDM_OPT_FILTERS, "FILTERS", nullptr},
    {IDM_OPT_FONTDIALOG, "DIALOG FONT", "DIALOG"},
    {IDM_OPT_FONTEDIT, "DIALOG FONT", "EDIT"},
    {IDM_OPT_FONTPRINT, "DIALOG FONT", "PRINT"},
    {IDM_OPT_GENERAL, "GENOPTIONS", nullptr},
    {IDM_OPT_KEYSBASE, "DIALOG KEYSBASE", nullptr},
    {IDM_OPT_KEYSSHIFT, "DIALOG KEYSSHFT", nullptr},
    {IDM_OPT_KEYSCTRL, "DIALOG KEYSCTRL", nullptr},
    {IDM_OPT_KEYSALT, "DIALOG KEYSALT", nullptr},
    {IDM_OPT_KEYSATOZ, "DIALOG KEYSATOZ", nullptr},
    {IDM_OPT_KEYSRCTL, "DIALOG KEYSRCTL", nullptr},
    {IDM_OPT_PATHS, "PATHS", nullptr},
    {IDM_OPT_PRINTSTYLE, "PRINTSTYLE", nullptr},
    {IDM_OPT_DEFAULTS, "DEFAULTS", nullptr},
    // Window
    {IDM_WIN_OVERLAY, "WINOVERLAY", nullptr},
    {IDM_WIN_OVERLAYFULL, "WINOVERLAYFULL", nullptr},
    {IDM_WIN_STEPH, "WINSTEPH", nullptr},
    {IDM_WIN_STEPV, "WINSTEPV", nullptr},
    {IDM_WIN_TILEH, "WINTILEH", nullptr},
    {IDM_WIN_TILEV, "WINTILEV", nullptr},
    {IDM_WIN_NEXT, "SWAP", nullptr},
    {IDM_WIN_PREV, "SWAPBACK", nullptr},
    {IDM_WIN_CLOSEALL, "CLOSEALL", nullptr},
    // Help
    {IDM_HELP_QRFEPCMD, "DIALOG QRFEPCMD", nullptr},
    {IDM_HELP_QRFELCMD, "DIALOG QRFELCMD", nullptr},
    {IDM_HELP_QRFGPCMD, "DIALOG QRFGPCMD", nullptr},
    {IDM_HELP_QRFFPCMD, "DIALOG QRFFPCMD", nullptr},
    {IDM_HELP_QRFFLCMD, "DIALOG QRFFLCMD", nullptr},
    {IDM_HELP_CONTENTS, "DIALOG HELPTOC", nullptr},
    {IDM_HELP_SEARCH, "DIALOG HELPIX", nullptr},
    {IDM_HELP_FAQ, "HELP FAQ", nullptr},
    {IDM_HELP_README_CHANGES, "HELP README CHANGES", nullptr},
    {IDM_HELP_README_GENERAL, "HELP README GENERAL", nullptr},
    {IDM_HELP_README_NETWORK, "HELP README NETWORK", nullptr},
    {IDM_HELP_README_MICROFOCUS, "HELP README MICROFOCUS", nullptr},
    {IDM_HELP_LICENSE, "HELP LICENSE", nullptr},
    {IDM_HELP_CTAGS_README, "HELP CTAGS README", nullptr},
    {IDM_HELP_CTAGS_GNULICENSE, "HELP CTAGS GNULICENSE", nullptr},
    {IDM_HELP_CTAGS_CMDOPTIONS, "HELP CTAGS CMDOPTIONS", nullptr},
    {IDM_HELP_CTAGS_SOURCE, "HELP CTAGS SOURCE", nullptr},
    {IDM_HELP_ABOUT, "ABOUT", nullptr},
};

const MenuCommandRow* MenuCommandOf(UINT id)
{
    for (const MenuCommandRow& row : kMainMenuCommands)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The menu text itself is the source of the path: an item "2 C:\a&&b.txt" becomes the command
// "edit C:\a&b.txt". An item that is missing, has no text or gives no complete command runs
// nothing.
void RecentMenuPick(HWND window, UINT id)
{
    char item[257];
    if (GetMenuStringA(GetMenu(window), id, item, sizeof item, MF_BYCOMMAND) <= 0)
        return;
    char command[GLOBAL_CMD_TEXT_MAX + 1];
    if (RecentItemCommand(item, command, sizeof command))
        GlobalCmdExecute(GuiWindowHandle(window), command);
}

// An id of the menu's range that has an entry of its own; false for the
// others, which are edit actions.
bool MenuCommand(HWND window, Session* session, UINT id)
{
    // May be null when there is no shared block; the branches that use it test it themselves, the
    // table commands do not need it.
    SharedSessionBlock* shared = SharedOf(session);
    if (const MenuCommandRow* row = MenuCommandOf(id)) {
        // The variable has to be set before the command runs, since the text "DIALOG FONT" does
        // not tell which of the fonts is meant.
        if (row->fontContext != nullptr)
            VarSetValue(session, "ZFONTCONTEXT", row->fontContext);
        GlobalCmdExecute(GuiWindowHandle(window), row->command);
    } else if (id == IDM_REBUILD_WINDOW_MENU) {
        // Sent when a session starts, ends or changes its caption: the
        // list of sessions and the items that need several of them follow.
        if (shared != nullptr && SessCooperation(session))
            WindowMenuBuild(shared, window);
        // Enabling comes after the rebuild, so that it acts on the items the menu holds now.
        if (SessIsReady(session))
            MenuEnableByState(session);
    } else if (id == IDM_REFRESH_CAPTION) {
        // The task's caption is used while a task frame is on top; with any other frame on top the
        // null text gives the base caption, even if a task is still open.
        if (DlgStkTopIs(session, FRAME_TASK))
            SessTitleFromTask(session);
        else
            SessSetTitle(session, nullptr);
    } else if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST) {
        RecentMenuPick(window, id);
    } else if (id >= IDM_SESSION_FIRST && id <= IDM_SESSION_LAST) {
        // The item's distance from IDM_SESSION_FIRST is the number handed on: the first item gives
        // 0, the third gives 2.
        if (shared != nullptr)
            SharedActivateSession(shared, static_cast<int32_t>(id - IDM_SESSION_FIRST));
    } else {
        // Tells OnCommand that the id is still to be handled, and it then tries it as an edit
        // action.
        return false;
    }
    return true;
}

// --- Message handlers -----------------------------------------------------------------

void OnCommand(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0 is kept for command texts and is never looked up as a menu id. The text behind
    // lParam is read in place, so the sender's buffer has to live until the send returns; this is
    // why such a text is sent and not posted.
    if (wParam == 0) {
        // A text sent by its owner runs from lParam; a posted one waits in
        // the executor's queue and the message only wakes it.
        if (lParam != 0)
            GlobalCmdExecute(GuiWindowHandle(window), reinterpret_cast<const char*>(lParam));
        else
            PostedCmdRunNext(session);
        return;
    }
    // Notifications of controls are no commands.
    if (HIWORD(wParam) > 1)
        return;
    // The high word is 0 for a menu item and 1 for an accelerator, so both arrive here and are
    // treated alike.
    UINT id = LOWORD(wParam);
    // An id inside the menu range can still be an edit action: MenuCommand returns false for it
    // and control goes on below.
    if (id >= IDM_MENU_FIRST && id <= IDM_MENU_LAST && MenuCommand(window, session, id))
        return;
    // Every other id is an edit action of the current task.
    if (SessCurrentTask(session) != nullptr)
        EditActionRun(session, static_cast<int>(id), lParam);
}

// A control character typed while the main window has the focus runs the
// command its Ctrl-letter mapping gives; false when there is none.
bool OnControlChar(HWND window, Session* session, WPARAM ch)
{
    // Serves as input and output: EditCtrlKeyMapping receives the command field's text here and
    // may empty it, which is how it reports that the text went into the command.
    char field[EDIT_ACTION_FIELD_MAX + 1] = "";
    // The field counts just while a task frame is on top. Otherwise the handle is null, the
    // mapping gets a null field and no window text is touched.
    HWND fieldWindow = DlgStkTopIs(session, FRAME_TASK) ? GuiHwnd(SessCommandField(session)) : nullptr;
    if (fieldWindow != nullptr)
        GetWindowTextA(fieldWindow, field, sizeof field);
    char text[CTRL_MAPPING_MAX + 1];
    // Remembered before the call, because afterwards a field that was emptied looks the same as
    // one that was empty from the start.
    bool hadField = field[0] != '\0';
    EditCtrlKeyMapping(session, text, sizeof text, fieldWindow != nullptr ? field : nullptr, sizeof field,
                       static_cast<int>(ch));
    // The mapping took the field's text into the command.
    if (fieldWindow != nullptr && hadField && field[0] == '\0')
        SetWindowTextA(fieldWindow, "");
    // No mapping: the caller lets the character go on to DefWindowProcA.
    if (text[0] == '\0')
        return false;
    GlobalCmdExecute(GuiWindowHandle(window), text);
    return true;
}

// Stores the position and leaves the size as the session has it; OnSize does the reverse. A
// minimized window is left out because Windows parks it at coordinates off the screen, and storing
// those would lose the real position.
void OnMove(HWND window, Session* session)
{
    if (IsIconic(window))
        return;
    bool maximized = IsZoomed(window) != FALSE;
    RECT r;
    GetWindowRect(window, &r);
    int x = r.left;
    int y = r.top;
    if (maximized) {
        // A maximized window keeps the client corner less caption and menu,
        // so that the position is the screen's corner.
        POINT origin = {0, 0};
        // With the client corner at (0, 43), a caption of 23 and a menu of 20 pixels, y becomes 43
        // - 23 - 20 = 0. The window rectangle would not do, since a maximized window's borders
        // reach beyond the screen.
        ClientToScreen(window, &origin);
        x = origin.x;
        y = origin.y - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU);
    }
    WinPosStore(session, x, y, SessWinWidth(session), SessWinHeight(session), maximized ? 1 : 0);
    DlgFollowMainWindow(session);
}

// Goes through all tasks of the session and not just the current one, so that a task shown later
// does not bring back a cursor outside the smaller area. With 80 columns a cursor in column 100
// moves to 80, one in column 70 stays. A column or row count of 0 or less sets no limit.
void TasksCursorClamp(Session* session)
{
    int cols = SessCols(session);
    int rows = SessRows(session);
    for (SListNode* n = SessTaskList(session)->first; n != nullptr; n = n->next) {
        // The cast is valid only as long as the list node lies at the very start of EditTask.
        auto* task = reinterpret_cast<EditTask*>(n);
        if (cols > 0 && TaskCursorCol(task) > cols)
            TaskSetCursorCol(task, cols);
        if (rows > 0 && TaskCursorRow(task) > rows)
            TaskSetCursorRow(task, rows);
    }
}

void OnSize(HWND window, Session* session, WPARAM type, LPARAM lParam)
{
    bool minimized = type == SIZE_MINIMIZED;
    bool maximized = type == SIZE_MAXIMIZED;
    // The minimized and maximized states are recorded before the early return, in the session and
    // in the shared table, so that minimizing is noted too.
    SessSetSizeState(session, minimized ? 1 : 0);
    SessSetMaximized(session, maximized ? 1 : 0);
    if (SharedSessionBlock* shared = SharedOf(session)) {
        SharedSetSizeType(shared, window, minimized ? 1 : 0);
        SharedSetSizeValue(shared, window, maximized ? 1 : 0);
    }
    // A minimized window reports no useful client size; leaving here keeps the last real sizes and
    // the stored position.
    if (minimized)
        return;
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    // The new client size has to be in the session before the steps below: SeparatorLineDraw, for
    // one, takes its length from it.
    SessSetClientWidth(session, width);
    SessSetClientHeight(session, height);
    FrameView* view = FrameViewGet();
    view->ClientBarsApply(session);
    TasksCursorClamp(session);
    EditTask* task = SessCurrentTask(session);
    // The task is laid out and refilled just when its frame is on top. A task covered by another
    // frame has had its cursor clamped above and nothing more.
    if (task != nullptr && DlgStkTopIs(session, FRAME_TASK)) {
        view->Layout(session);
        TaskFrameFill(task);
        TaskSetRepaint(task, 1);
        TaskSetCaretPending(task, 1);
    }
    FileListsMainResized(session);
    if (DlgStkTopIs(session, FRAME_FILELIST)) {
        if (FileListRec* rec = FileListStackTop(session))
            rec->resizeOnFocus = 0;
        CmdPost(session, "FILELIST RESIZE");
    }
    SeparatorLineDraw(session);
    RECT r;
    GetWindowRect(window, &r);
    int windowWidth = r.right - r.left;
    int windowHeight = r.bottom - r.top;
    // As in OnMove, the borders of a maximized window are left out: a client area of 1920 by 1000
    // with a caption of 23 and a menu of 20 is stored as 1920 by 1043.
    if (maximized) {
        windowWidth = width;
        windowHeight = height + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    }
    // The position is passed back as the session has it, because this message tells about the size
    // alone.
    WinPosStore(session, SessWinX(session), SessWinY(session), windowWidth, windowHeight, maximized ? 1 : 0);
}

// Runs both when the window gains and when it loses activation. The caption is set in either case,
// the recent files are refreshed on gaining it and the file lists are told on losing it.
void OnActivate(HWND window, Session* session, WPARAM wParam)
{
    if (SessCurrentTask(session) == nullptr)
        SessSetTitle(session, nullptr);
    SharedSessionBlock* shared = SharedOf(session);
    // Another session may have changed the shared recent files meanwhile.
    if (LOWORD(wParam) != WA_INACTIVE && shared != nullptr)
        RecentMenuBuild(shared, GetMenu(window));
    if (LOWORD(wParam) == WA_INACTIVE)
        FileListMainDeactivated(session);
}

// The Window menu (the sixth popup) as it opens: a session killed since it
// was last filled leaves the table, and every session's list follows.
void OnInitMenuPopup(HWND window, Session* session, HMENU popup)
{
    // GetSubMenu counts from 0, so 5 is the sixth popup. A popup put in front of the Window menu
    // would shift it and this test would then match the wrong one.
    HMENU bar = GetMenu(window);
    SharedSessionBlock* shared = SharedOf(session);
    if (shared == nullptr || bar == nullptr || popup != GetSubMenu(bar, 5))
        return;
    // The broadcast goes out only when at least one entry was freed, so opening the menu normally
    // disturbs no other session.
    if (SharedFreeDeadEntries(shared) > 0)
        SharedBroadcastWindowMenu(shared);
}

// The client window and its panes paint themselves; the main window shows
// only the separator line above them.
void OnPaint(HWND window, Session* session)
{
    // The empty BeginPaint and EndPaint pair marks the window as painted; without it Windows would
    // keep sending WM_PAINT. The line is drawn after it on a DC of its own, which is not clipped
    // to the part that needed painting.
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    if (session != nullptr)
        SeparatorLineDraw(session);
}

// --- The view layer ----------------------------------------------------------------------

struct MainFrameView final : SharedBlockFrameView {
    // Both parameters are 0, which OnCommand reads as the order to run the next waiting command.
    // It is posted, so the command runs from the message loop and not inside the caller.
    void PostCommandWake(Session* session) override
    {
        if (HWND main = MainWindowOf(session))
            PostMessageA(main, WM_COMMAND, 0, 0);
    }

    // Posted so that the caller, which may be deep in frame handling, returns before
    // MainCloseRequest starts to close tasks.
    void PostClose(Session* session) override
    {
        if (HWND main = MainWindowOf(session))
            PostMessageA(main, WM_CLOSE, 0, 0);
    }

    void FocusMainWindow(Session* session) override
    {
        if (HWND main = MainWindowOf(session))
            SetFocus(main);
    }

    // The leading :: matters here and in the members below that share a name with a free function:
    // without it the member would call itself without end.
    void SeparatorLineDraw(Session* session) override { ::SeparatorLineDraw(session); }
    void MenuEnableByState(Session* session) override { ::MenuEnableByState(session); }
    void SetBaseTitle(Session* session) override { SessSetTitle(session, nullptr); }
    void TitleFromTask(Session* session) override { SessTitleFromTask(session); }

    void HideClient(Session* session) override { SessHideClient(session); }

    void Layout(Session* session) override { SessLayout(session); }

    // Without a command field the focus goes to the main window, where WM_KEYDOWN and WM_CHAR
    // still serve the function keys and the Ctrl mappings.
    void FocusCommandField(Session* session) override
    {
        HWND field = GuiHwnd(SessCommandField(session));
        if (field == nullptr)
            field = MainWindowOf(session);
        if (field != nullptr)
            SetFocus(field);
    }

    // Falls back to the main window in the same way when the session has no edit window.
    void FocusEditArea(Session* session) override
    {
        HWND area = GuiHwnd(SessEditWindow(session));
        if (area == nullptr)
            area = MainWindowOf(session);
        if (area != nullptr)
            SetFocus(area);
    }

    void PfShowReadOptions(Session* session) override { ::PFShowReadOptions(session); }
    void ClientBarsApply(Session* session) override { ::ClientBarsApply(session); }

    bool HasCommandField(Session* session, bool fileList) override
    {
        return fileList ? FileListCommandField(session) != nullptr : SessCommandField(session) != nullptr;
    }

    void FileListHide(Session* session) override { ::FileListHide(session); }
    void FileListResume(Session* session) override { FileListResumeShow(session); }
    void FileListFocus(Session* session) override { FileListFocusCommand(session); }
    // Reports true whatever the free function did, as that gives no result to pass on.
    bool FileListEnd(Session* session) override
    {
        ::FileListEnd(session);
        return true;
    }
    void FileListsDestroyAll(Session* session) override { ::FileListsDestroyAll(session); }
    const char* FileListDirectory(Session* session) override { return ::FileListDirectory(session); }

    // Setting the text also moves the focus into the field. A null text empties it; without a
    // field neither happens.
    void SetCommandField(Session* session, bool fileList, const char* text) override
    {
        HWND field = fileList ? FileListCommandField(session) : GuiHwnd(SessCommandField(session));
        if (field == nullptr)
            return;
        SetWindowTextA(field, text != nullptr ? text : "");
        SetFocus(field);
    }

    void ProfileWrite(Session* session) override { SessProfileWrite(session); }

    // The count must not be negative: the cast would turn -1 into INFINITE.
    void Sleep(Session* session, int milliseconds) override { ::Sleep(static_cast<DWORD>(milliseconds)); }
};

// One object serves all callers, as its members get the session with each call. It has static
// lifetime because FrameViewInstall is given its address.
MainFrameView g_mainView;

// A pushed and resumed dummy frame shows the view on top anew.
void ShowTopAnew(Session* session)
{
    DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
    DlgStkResume(session);
}

} // namespace

// --- Modal loops and closing -----------------------------------------------------------

void ModalBegin(Session* session)
{
    // Modal loops can nest, so this counts them. Each call needs its ModalEnd, or later close
    // requests would stay deferred.
    g_modalDepth++;
}

// With two nested loops and a close asked for inside, the first call takes the depth from 2 to 1
// and does nothing else; the second reaches 0 and posts WM_CLOSE. An extra call without a
// ModalBegin leaves the depth at 0.
void ModalEnd(Session* session)
{
    if (g_modalDepth > 0)
        g_modalDepth--;
    if (g_modalDepth > 0 || !g_closeDeferred)
        return;
    // Cleared before the message goes out, so one deferred close is posted once.
    g_closeDeferred = false;
    Session* target = session != nullptr ? session : g_deferredSession;
    g_deferredSession = nullptr;
    // Posted and not called directly, so that the code that ran the modal loop can finish before
    // its session's tasks are closed.
    if (HWND main = MainWindowOf(target))
        PostMessageA(main, WM_CLOSE, 0, 0);
}

bool ModalRunning()
{
    return g_modalDepth > 0;
}

bool MainClosing()
{
    return g_closing;
}

void MainCloseRequest(Session* session)
{
    // A close asked for while the sequence already runs (its question is
    // up) or after the loop was told to end is the same request.
    if (session == nullptr || g_closing || g_quitPosted)
        return;
    // This test comes after the one for g_closing on purpose. A close that arrives while the
    // sequence's own question is up is dropped, not deferred; otherwise it would start the
    // sequence again after the user had chosen to stay.
    if (ModalRunning()) {
        // Several requests during one modal loop become a single close, for the session that asked
        // last.
        g_closeDeferred = true;
        g_deferredSession = session;
        return;
    }
    g_closing = true;
    // False means that the sequence was not carried to its end; the session then goes on and a
    // later request starts afresh.
    const bool ended = KeptFramesCloseTasks(session, DlgStkPush, ShowTopAnew);
    g_closing = false;
    if (ended) {
        // The window is left standing: ending the message loop is all that happens here.
        g_quitPosted = true;
        PostQuitMessage(0);
    }
}

// These variables belong to the process and not to a session. Without the reset, a g_quitPosted
// left from an earlier loop would make MainCloseRequest ignore each later request.
void MainCloseStateReset()
{
    g_modalDepth = 0;
    g_closeDeferred = false;
    g_closing = false;
    g_quitPosted = false;
    g_deferredSession = nullptr;
}

// --- Menus ----------------------------------------------------------------------------------

void MenuEnableByState(Session* session)
{
    // A session without a window or without a menu is passed over quietly, so this can be called
    // early.
    HWND main = MainWindowOf(session);
    HMENU menu = main != nullptr ? GetMenu(main) : nullptr;
    if (menu == nullptr)
        return;
    MenuItemsEnable(menu, kTaskItems, std::size(kTaskItems), SessCurrentTask(session) != nullptr);
    SharedSessionBlock* shared = SharedOf(session);
    // Without a shared block the session counts as the only one, which greys the items for several
    // sessions.
    int count = shared != nullptr ? SharedSessionCount(shared) : 1;
    // Two cooperating sessions enable both groups; with three, the items for exactly two are
    // greyed; with cooperation off both groups are grey whatever the count.
    bool several = count >= 2 && SessCooperation(session) != 0;
    MenuItemsEnable(menu, kSeveralSessionItems, std::size(kSeveralSessionItems), several);
    MenuItemsEnable(menu, kTwoSessionItems, std::size(kTwoSessionItems), several && count == 2);
}

// Enables both groups without looking at the session count or the cooperation setting. The next
// MenuEnableByState puts them back to what the state allows.
void MenuEnableSeveralSessions(Session* session)
{
    HWND main = MainWindowOf(session);
    HMENU menu = main != nullptr ? GetMenu(main) : nullptr;
    if (menu == nullptr)
        return;
    MenuItemsEnable(menu, kSeveralSessionItems, std::size(kSeveralSessionItems), true);
    MenuItemsEnable(menu, kTwoSessionItems, std::size(kTwoSessionItems), true);
}

// Draws a grey row at y 0 and a white one at y 1 across the client width. LineTo leaves out its
// end point, so a width of 800 covers the pixels 0 to 799.
void SeparatorLineDraw(Session* session)
{
    HWND main = MainWindowOf(session);
    if (main == nullptr)
        return;
    HDC dc = GetDC(main);
    if (dc == nullptr)
        return;
    int width = SessClientWidth(session);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(100, 100, 100));
    HGDIOBJ old = SelectObject(dc, grey);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, width, 0);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, width, 1);
    // The DC gets its first pen back before it is released, and the grey pen must not be selected
    // in it when it is deleted. The white pen is a stock object and is not deleted.
    SelectObject(dc, old);
    DeleteObject(grey);
    ReleaseDC(main, dc);
}

bool RecentItemCommand(const char* itemText, char* out, size_t outSize)
{
    if (itemText == nullptr || out == nullptr || outSize == 0)
        return false;
    // Emptied at once, so that a false return from here on leaves an empty command and not old
    // text.
    out[0] = '\0';
    // The first word of the item is its label and is skipped together with the blanks after it.
    // Later blanks belong to the path and are kept, as in "1 C:\my files\a.txt".
    const char* p = strchr(itemText, ' ');
    if (p == nullptr)
        return false;
    while (*p == ' ')
        p++;
    if (*p == '\0')
        return false;
    // The menu shows a path's '&' doubled; the command takes it single.
    bool cut = TextCopyBounded(out, outSize, "edit ");
    size_t used = strlen(out);
    for (; *p != '\0' && !cut; p++) {
        // One character is held back for the closing zero: with outSize 10 and the 5 characters of
        // "edit ", a path of 4 characters still fits and one of 5 is cut.
        if (used + 1 >= outSize) {
            cut = true;
            break;
        }
        out[used++] = *p;
        // Skips the second '&' of a pair, so "a&&b" gives "a&b" and "a&&&&b" gives "a&&b". A
        // single '&' is copied as it is.
        if (p[0] == '&' && p[1] == '&')
            p++;
    }
    out[used] = '\0';
    // A shortened path could name a different file, so nothing is handed out at all.
    if (cut)
        out[0] = '\0';
    return !cut;
}

void SessProfileRead(Session* session)
{
    MainProfileReadShared(session, MainProfileGui());
}

void SessProfileWrite(Session* session)
{
    MainProfileWriteShared(session, MainProfileGui());
}

// Has to run before the main window gets its first WM_SIZE with a session attached, because OnSize
// uses the result of FrameViewGet without a null test.
void MainFrameViewInstall()
{
    FrameViewInstall(&g_mainView);
}

// --- The window procedure -----------------------------------------------------------------

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    // Messages of creation come before the window holds its session.
    if (session == nullptr || GuiHwnd(SessWindow(session)) != window)
        return DefWindowProcA(window, message, wParam, lParam);
    // Comes before the switch, so a message it takes reaches neither the handlers below nor
    // DefWindowProcA.
    if (FunctionKeySysMessage(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam >= VK_F1 && wParam <= VK_F12) {
            PfKeyPressed(window, static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_CHAR:
        // Codes below 32 are control characters: Ctrl+A arrives as 1 and Ctrl+Z as 26. Backspace
        // (8), Tab (9), Enter (13) and Esc (27) come the same way and are looked up too.
        if (wParam < 32 && OnControlChar(window, session, wParam))
            return 0;
        break;
    case WM_COMMAND:
        OnCommand(window, session, wParam, lParam);
        return 0;
    case WM_CLOSE:
        // Returning 0 keeps the message from DefWindowProcA, which would destroy the window at
        // once, even when the close is deferred or given up.
        MainCloseRequest(session);
        return 0;
    case WM_MOVE:
        OnMove(window, session);
        break;
    case WM_SIZE:
        OnSize(window, session, wParam, lParam);
        break;
    case WM_ACTIVATE:
        // The message must still reach DefWindowProcA: it gives the activated window the keyboard
        // focus, and that brings the WM_SETFOCUS handled next.
        OnActivate(window, session, wParam);
        break;
    case WM_SETFOCUS:
        DlgStkRefocus(session);
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(window, session, reinterpret_cast<HMENU>(wParam));
        break;
    case WM_PAINT:
        OnPaint(window, session);
        return 0;
    case WM_DESTROY:
        // The window is never destroyed on purpose; should the system take
        // it away, the loop must not run on without a window.
        if (!g_quitPosted) {
            g_quitPosted = true;
            PostQuitMessage(0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
