// The window procedure of ryx3270 and the glue between the character screen
// and its window: the screen is built for the client size in the cells of
// the display font, the caret and the invalidated rows reach the window
// through the screen's hooks, and the keyboard model reaches the frame
// stack, the edit commands and the command executor through the Win32
// KeyboardHost below.
#include "screen_window.h"

#include "panel3270/panels/dialog_panel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/selection.h"
#include "filelist/file_ops.h"
#include "macro/macro_run.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/display_font.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/panels/file_list_copy.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/mouse_select_3270.h"
#include "panel3270/frame/popup_menus_3270.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_paint.h"
#include "shell/captions.h"
#include "shell/caret.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/front_end_common.h"
#include "shell/function_keys.h"
#include "shell/kept_frames.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"
#include "shell/win_pos.h"

// --- Pure rules --------------------------------------------------------------------

namespace {

// Window messages enter at ScreenWndProc, which finds the session of the window and hands them to
// the handlers; these act on the session's character screen or on the view on top of the frame
// stack. The rules at the start work on plain numbers and setting letters, so they decide about
// keys, characters and rows without touching a window. A new client size replaces the screen, and
// ContextRedraw then fills it from the top frame. Where a handler may have changed the task on
// top, EditPanelAfterCommand follows it. The pending right Ctrl is kept between messages in one
// global, a mouse selection in the task itself.
bool StartsWith(const char* setting, char letter)
{
    return setting != nullptr && toupper(static_cast<unsigned char>(setting[0])) == letter;
}

constexpr int kWheelNotch = 120;

} // namespace

// Both limits are inclusive and counted in client pixels. With cells 20 high and 10 body rows, y
// from 21 to 220 counts as a data row; a fixed row raises the lower limit to 41 and leaves the
// upper one alone.
bool DataRowAtY(int y, int cellHeight, int bodyRows, bool fixedRow)
{
    const int k = fixedRow ? 2 : 1;
    return y >= k * cellHeight + 1 && y <= (bodyRows + 1) * cellHeight;
}

// Rows count from 1 and row 1 is the command row. With 10 body rows the data rows are 2 to 11; a
// fixed row takes row 2 away from them rather than adding one at the end, which leaves 3 to 11.
bool DataRowIs(int row, int bodyRows, bool fixedRow)
{
    return row >= (fixedRow ? 3 : 2) && row <= bodyRows + 1;
}

// The key only arms here; the action waits for RightCtrlUp, because until the release it is
// unknown whether Ctrl is pressed alone or as a modifier. The result tells the caller whether to
// swallow the key. When neither setting names it, an older pending state is cleared too.
bool RightCtrlDown(RightCtrlState* state, const char* key3270Enter, const char* keyCarriageReturn)
{
    state->pending = StartsWith(key3270Enter, 'R') || StartsWith(keyCarriageReturn, 'R');
    return state->pending;
}

// Another key pressed while the right Ctrl is down makes it a modifier, so its release must no
// longer act as an Enter.
void RightCtrlOtherKey(RightCtrlState* state) { state->pending = false; }

RightCtrlAction RightCtrlUp(RightCtrlState* state, const char* key3270Enter, const char* keyCarriageReturn)
{
    if (!state->pending)
        return RCTRL_NONE;
    // The pending state is used up before the settings are looked at, so one press gives at most
    // one action. With both settings on R the 3270 ENTER wins, the opposite of the order for the
    // Enter key in EnterKeyActionFor.
    state->pending = false;
    if (StartsWith(key3270Enter, 'R'))
        return RCTRL_ENTER3270;
    if (StartsWith(keyCarriageReturn, 'R'))
        return RCTRL_CARRIAGE_RETURN;
    return RCTRL_NONE;
}

EnterKeyAction EnterKeyActionFor(bool ctrlDown, const char* key3270Enter, const char* keyCarriageReturn)
{
    // Ctrl+Enter is the 3270 ENTER whatever the settings hold, so it stays reachable when neither
    // of them names the Enter key. Plain Enter does nothing in that case.
    if (ctrlDown)
        return ENTER_KEY_3270;
    // With both settings on the Enter key the carriage return wins.
    if (StartsWith(keyCarriageReturn, 'E'))
        return ENTER_KEY_CARRIAGE_RETURN;
    if (StartsWith(key3270Enter, 'E'))
        return ENTER_KEY_3270;
    return ENTER_KEY_NONE;
}

CharKind CharKindOf(unsigned code)
{
    // The Enter key also arrives as a character, 13 or with Ctrl 10, after OnKeyDown has dealt
    // with it; letting it through here would make it act twice. Escape is 27 and Ctrl+Z is 26.
    if (code == 10 || code == 13 || code == 26 || code == 27)
        return CHAR_IGNORED;
    if (code == 8 || code == 9 || code >= 32)
        return CHAR_TYPED;
    return CHAR_CONTROL;
}

// The division cuts toward zero: 240 gives 2, -120 gives -1, and 60 or -60 gives 0.
int WheelNotches(int delta) { return delta / kWheelNotch; }

void PaintRowRange(int top, int bottom, int cellHeight, int rows, int* first, int* count)
{
    *first = 0;
    *count = 0;
    // An empty range keeps the zeros set above, so the caller's row loop does not run; the test on
    // the cell height also guards the divisions below.
    if (cellHeight <= 0 || rows <= 0 || bottom <= top)
        return;
    const int start = top / cellHeight + 1;
    if (start > rows)
        return;
    // The height is rounded up to whole cells and one more is added, because a range may begin in
    // the middle of a row. With cells of 20, pixels 30 to 70 are two cells high but touch rows 2,
    // 3 and 4: (40 + 19) / 20 + 1 = 3. The clamp below then drops what lies past the last row.
    const int n = (bottom - top + cellHeight - 1) / cellHeight + 1;
    *first = start;
    *count = start + n - 1 > rows ? rows - start + 1 : n;
}

// --- Window glue -------------------------------------------------------------------

namespace {

constexpr int kCommandSize = 2 * DLM_MAX_WIDTH + 2;

// Armed by OnKeyDown and used up by OnKeyUp; it must outlive both messages, hence a global.
RightCtrlState g_rightCtrl;

// A null session gives a null window, so callers need to test only the window.
HWND WindowOf(const Session* session) { return session != nullptr ? GuiHwnd(SessWindow(session)) : nullptr; }

// GetKeyState has its high bit set while the key is down, which makes the SHORT negative. It tells
// the state as of the message being handled, not that of the hardware right now.
bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// The two key settings as one-letter texts (the session keeps the letter).
struct KeySettings {
    char enter[2];
    char carriageReturn[2];
};
KeySettings KeySettingsOf(const Session* session)
{
    // The added terminators turn the letters into texts that StartsWith can read. The texts live
    // inside the returned struct, so a caller must keep it while it uses them.
    KeySettings k = {{r3270::SessKey3270Enter(session), '\0'}, {r3270::SessGetKeyCarriageReturn(session), '\0'}};
    return k;
}

const char* TopKind(const Session* session) { return DlgStkTopKind(session); }

// An empty stack has no kind and matches nothing.
bool TopIs(const Session* session, const char* kind)
{
    const char* top = TopKind(session);
    return top != nullptr && strcmp(top, kind) == 0;
}

// Both halves are needed: a panel may lie over a task that is still current, and then the keys and
// clicks belong to the panel.
bool InTask(const Session* session) { return TopIs(session, FRAME_TASK) && SessCurrentTask(session) != nullptr; }

// The caret follows the insert mode; it exists only while the window has
// the keyboard focus.
void CaretRecreateAt(Session* session)
{
    HWND window = WindowOf(session);
    if (window == nullptr || GetFocus() != window)
        return;
    // The shape of a Win32 caret is fixed when it is made, so a change of insert mode means
    // removing it and making another.
    CaretRemove(window);
    CaretShapeSet(window, session);
    DlmScreen* screen = DlmScreenOf(session);
    // The new caret does not know its place yet; setting the cursor to the cell it already has
    // sends the position out again.
    if (DlmGetCursorRow(screen) >= 1)
        DlmSetCursor(screen, DlmGetCursorRow(screen), DlmGetCursorCol(screen));
}

// The 3270 ENTER of the view on top.
void TopFrameEnter(Session* session)
{
    // The kind picks the action, and a kind not listed here ignores the key. The branches leave
    // right after their call, so the text is not read again once the call may have changed the
    // stack.
    const char* kind = TopKind(session);
    if (kind == nullptr)
        return;
    if (strcmp(kind, FRAME_TASK) == 0) {
        if (SessCurrentTask(session) != nullptr)
            EditEnter3270(session);
        return;
    }
    if (strcmp(kind, r3270::FRAME_MENU) == 0) {
        MenuOptionEnter(session);
        return;
    }
    if (strcmp(kind, FRAME_DIALOG) == 0) {
        r3270::DialogCommit(session);
        return;
    }
    if (strcmp(kind, FRAME_FILELIST) == 0)
        r3270::FileListEnter(session);
}

// --- Screen hooks ---

void HookCaretCreate(Session* session)
{
    // Windows keeps one caret for each message queue, so a window without the focus must not make
    // one.
    HWND window = WindowOf(session);
    if (window != nullptr && GetFocus() == window)
        CaretShapeSet(window, session);
}

void HookCaretMove(Session*, int x, int y) { SetCaretPos(x, y); }

void HookInvalidate(Session* session, int left, int top, int right, int bottom)
{
    HWND window = WindowOf(session);
    if (window == nullptr)
        return;
    RECT r = {left, top, right, bottom};
    // The background is not erased, because painting a row fills its margins, strip and cells with
    // opaque colour; erasing first would only flicker.
    InvalidateRect(window, &r, FALSE);
}

void HookKeyCommand(Session* session, int key, char* out, size_t outSize) { PfKeyCommand(session, out, outSize, key); }

void HookWindowCaption(Session* session, char* out, size_t outSize)
{
    if (outSize == 0)
        return;
    // The text is emptied first, so the caller reads a valid, empty caption when there is no
    // window.
    out[0] = '\0';
    if (HWND window = WindowOf(session))
        GetWindowTextA(window, out, static_cast<int>(outSize));
}

void HookPrintFile(Session* session, const char* path) { FilePrint(session, path); }

// The entries are matched by position, so their order must follow the fields of DlmScreenHooks.
// The table is constant and lives as long as the program, which lets a screen be given its
// address.
const DlmScreenHooks kScreenHooks = {HookCaretCreate, HookCaretMove,     HookInvalidate,
                                     HookKeyCommand,  HookWindowCaption, HookPrintFile};

// --- The keyboard host of the window ---

class WindowKeyboardHost : public KeyboardHost {
public:
    // The leading colons reach the free function; without them the name would find this member
    // instead of the helper.
    const char* TopKind() override { return ::TopKind(Session_()); }
    bool InTask() override { return ::InTask(Session_()); }
    bool ShiftDown() override { return KeyHeld(VK_SHIFT); }
    bool CtrlDown() override { return KeyHeld(VK_CONTROL); }
    // A dialog's LIST and the file list scroll under the cursor keys.
    bool ListScrollUp(int row) override
    {
        // The dialog is asked first, and the file list only when the dialog did not scroll. True
        // means that one of them used the key.
        return r3270::DialogListKeyScrollUp(Session_(), row) || r3270::FileListKeyScrollUp(Session_(), row);
    }
    bool ListScrollDown(int row) override
    {
        return r3270::DialogListKeyScrollDown(Session_(), row) || r3270::FileListKeyScrollDown(Session_(), row);
    }
    void TaskKeyRun(TaskKey key, int value, bool shift) override { EditPanelTaskKey(Session_(), key, value, shift); }
    void RunCommand(const char* text) override
    {
        Session* session = Session_();
        r3270::GlobalCmdExecute(session, text);
        // Asked after the command and not before it, since the command itself may have opened or
        // ended a task.
        if (InTask())
            EditPanelAfterCommand(session);
    }
    void EditCommand(const char* text) override
    {
        Session* session = Session_();
        EditCommandRun(session, text);
        if (InTask())
            EditPanelAfterCommand(session);
    }
    void FrameEnter() override { TopFrameEnter(Session_()); }
    void KeyCommand(int key, char* out, size_t outSize) override { PfKeyCommand(Session_(), out, outSize, key); }
    void CaretRecreate() override { CaretRecreateAt(Session_()); }

private:
    // The session is looked up at every call, so the global host object can be made before there
    // is a session.
    static Session* Session_() { return GuiProcessSession(); }
};

WindowKeyboardHost g_keyboardHost;

// --- Message handlers ---

void ContextRedraw(Session* session)
{
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr) {
        r3270::ContextShowTop(session);
        return;
    }
    char command[64];
    const char* kind = top->kind.c_str();
    if (strcmp(kind, r3270::FRAME_MENU) == 0 || strcmp(kind, FRAME_DIALOG) == 0) {
        // Kind and name point into the top frame, which is popped below, so the command is put
        // together first. A menu gives its kind, a space and its name as the text to run. The
        // panel name kept in own is a copy for the same reason.
        snprintf(command, sizeof command, "%s %s", kind, top->name.c_str());
        // The file list's own panels are not started by DIALOG: they are
        // drawn again directly, with what their variables hold.
        std::string own = strcmp(kind, FRAME_DIALOG) == 0 && r3270::FileListOwnPanel(top->name.c_str())
                              ? top->name.c_str()
                              : "";
        // The old frame goes before its panel is started again; otherwise it would stay on the
        // stack under the new one.
        DlgStkPop(session);
        if (!own.empty())
            r3270::DialogRun(session, own.c_str());
        else
            r3270::GlobalCmdExecute(session, command);
    } else if (strcmp(kind, FRAME_FILELIST) == 0) {
        r3270::GlobalCmdExecute(session, "filelist resize");
    } else if (strcmp(kind, FRAME_TASK) == 0 && SessCurrentTask(session) != nullptr) {
        // The order matters: the lines in view are filled for the new size, the panel is rebuilt
        // from them, and only then can the screen cursor be placed on the task's line.
        TaskFrameFill(SessCurrentTask(session));
        EditPanelRebuild(session);
        ScreenCursorSync(SessCurrentTask(session));
    }
}

void OnMove(HWND, Session* session, LPARAM lParam)
{
    int x = LOWORD(lParam);
    int y = HIWORD(lParam);
    // The words are read unsigned, so a negative position turns into a large number: the -32000 of
    // a minimized window reads as 33536. Such a position is not stored, and the last usable one
    // stays.
    if (x >= 3000 || y >= 3000)
        return;
    // WM_MOVE gives the corner of the client area, while the stored position is that of the
    // window. With a frame of 8 and a caption of 23, a client corner at (108, 131) is stored as
    // (100, 100). A maximized window has only the caption taken off.
    if (!SessMaximized(session)) {
        x -= GetSystemMetrics(SM_CXFRAME);
        y -= GetSystemMetrics(SM_CYFRAME);
    }
    y -= GetSystemMetrics(SM_CYCAPTION);
    WinPosStore(session, x, y, SessWinWidth(session), SessWinHeight(session), SessMaximized(session));
}

void OnSize(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    const bool minimized = wParam == SIZE_MINIMIZED;
    const bool maximized = wParam == SIZE_MAXIMIZED;
    SessSetSizeState(session, minimized ? 1 : 0);
    SessSetMaximized(session, maximized ? 1 : 0);
    if (auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session))) {
        SharedSetSizeType(shared, window, minimized ? 1 : 0);
        SharedSetSizeValue(shared, window, maximized ? 1 : 0);
    }
    // A minimized window has no useful client size, so the screen and the stored sizes stay as
    // they were for its return.
    if (minimized)
        return;
    const int width = LOWORD(lParam);
    const int height = HIWORD(lParam);
    const bool changed = width != SessClientWidth(session) || height != SessClientHeight(session);
    SessSetClientWidth(session, width);
    SessSetClientHeight(session, height);
    // A size that arrives before the display font (while the window is being
    // made) builds nothing; the first size after it builds the screen even
    // when the client size stayed the same.
    if (changed || DlmScreenOf(session) == nullptr) {
        DlmScreenDestroy(DlmScreenOf(session));
        DlmScreenCreate(session);
    }
    // A rebuilt screen does not hold the panel that was shown, so the view on top is drawn into it
    // again. Without a font there is still no screen to draw on.
    if (DlmScreenOf(session) != nullptr)
        ContextRedraw(session);
    // The outer size is worked out from the client size: 800 by 600 with a frame of 8 and a
    // caption of 23 is stored as 816 by 639. The stored position is passed through unchanged.
    int winWidth = width;
    int winHeight = height + GetSystemMetrics(SM_CYCAPTION);
    if (!maximized) {
        winWidth += 2 * GetSystemMetrics(SM_CXFRAME);
        winHeight += 2 * GetSystemMetrics(SM_CYFRAME);
    }
    WinPosStore(session, SessWinX(session), SessWinY(session), winWidth, winHeight, maximized ? 1 : 0);
}

// When a task is kept the views come back (the file lists and the tasks
// still open) with the kept task on top, so that its panel takes keys and
// the 3270 ENTER again and its END shows the list under it.
LRESULT OnClose(Session* session)
{
    // The program ends only when closing the tasks succeeded. The message is answered here in both
    // cases, because the default handling of WM_CLOSE would destroy the window even though a task
    // was kept.
    if (KeptFramesCloseTasks(session, r3270::DlgStkPush, r3270::ContextShowTop))
        PostQuitMessage(0);
    return 0;
}

// A command from a Ctrl or Alt mapping; the screen cursor follows a task.
void SubmitMapped(Session* session, const char* command)
{
    KeySubmitMapped(session, command);
    if (InTask(session))
        EditPanelAfterCommand(session);
}

void OnChar(HWND, Session* session, WPARAM wParam)
{
    DlmScreen* screen = DlmScreenOf(session);
    const unsigned code = static_cast<unsigned>(wParam) & 0xFF;
    switch (CharKindOf(code)) {
    case CHAR_IGNORED:
        return;
    case CHAR_TYPED:
        DlmTypeChar(screen, static_cast<int>(code));
        return;
    case CHAR_CONTROL:
        break;
    }
    char field[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(screen, field, sizeof field);
    // The mapping gets the field's text in a buffer it may empty. Remembering whether there was
    // text beforehand tells a text that was taken from a field that was empty all along, and only
    // a taken text is cleared on the screen.
    const bool hadField = field[0] != '\0';
    char command[CTRL_MAPPING_MAX + 1];
    EditCtrlKeyMapping(session, command, sizeof command, field, sizeof field, static_cast<int>(code));
    // The mapping took the command field's text as its operand.
    if (hadField && field[0] == '\0')
        DlmSetCommandField(screen, "");
    if (command[0] != '\0')
        SubmitMapped(session, command);
}

LRESULT OnSysKeyDown(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    const UINT vk = static_cast<UINT>(wParam);
    // Bit 29 is set while Alt is held; the message can also arrive without Alt, and then no
    // mapping applies.
    const bool altDown = (lParam & (1L << 29)) != 0;
    if (altDown && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        char command[kCommandSize];
        EditAltKeyMapping(session, command, sizeof command, static_cast<int>(vk));
        if (command[0] != '\0') {
            SubmitMapped(session, command);
            return 0;
        }
    }
    // A result of 0 means the key has been dealt with. The others go to the default handling,
    // which keeps system keys such as Alt+F4 working.
    if (AltFKeyRepost(window, vk, lParam) == 0)
        return 0;
    return DefWindowProcA(window, WM_SYSKEYDOWN, wParam, lParam);
}

void PfKeyEntry3270(HWND, Session* session, UINT vk)
{
    KeyInsertPersistReset(session);
    PfKeyRun3270(session, PfKeyNumber(vk));
    if (InTask(session))
        EditPanelAfterCommand(session);
}

LRESULT OnKeyDown(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    const UINT vk = static_cast<UINT>(wParam);
    // The right Ctrl is tested before RightCtrlOtherKey is called, or its own key message would
    // cancel the state it has just set. An unused right Ctrl goes on to the default handling.
    if (KeyIsRightCtrl(window, vk, lParam)) {
        const KeySettings keys = KeySettingsOf(session);
        if (RightCtrlDown(&g_rightCtrl, keys.enter, keys.carriageReturn))
            return 0;
        return DefWindowProcA(window, WM_KEYDOWN, wParam, lParam);
    }
    RightCtrlOtherKey(&g_rightCtrl);
    DlmScreen* screen = DlmScreenOf(session);
    if (screen == nullptr)
        return 0;
    // VK_CONTROL covers both Ctrl keys, so the right one works as a modifier here even when a
    // setting gives it an action of its own.
    const bool ctrl = KeyHeld(VK_CONTROL);
    switch (vk) {
    case VK_RETURN: {
        const KeySettings keys = KeySettingsOf(session);
        const EnterKeyAction action = EnterKeyActionFor(ctrl, keys.enter, keys.carriageReturn);
        if (action == ENTER_KEY_3270)
            Key3270Enter(session);
        else if (action == ENTER_KEY_CARRIAGE_RETURN)
            KeyCarriageReturn(session);
        break;
    }
    case VK_PRIOR:
        ctrl ? DlmScrollTop(screen) : DlmScrollCommand(screen, "UP");
        break;
    case VK_NEXT:
        ctrl ? DlmScrollBottom(screen) : DlmScrollCommand(screen, "DOWN");
        break;
    case VK_END:
        DlmCursorEnd(screen);
        break;
    case VK_HOME:
        DlmCursorToCommand(screen);
        break;
    case VK_LEFT:
        DlmCursorLeft(screen);
        break;
    case VK_UP:
        DlmCursorUp(screen);
        break;
    case VK_RIGHT:
        DlmCursorRight(screen);
        break;
    case VK_DOWN:
        DlmCursorDown(screen);
        break;
    case VK_INSERT:
        KeyInsertToggle(session);
        break;
    case VK_DELETE:
        ctrl ? DlmDeleteToEnd(screen) : DlmDeleteChar(screen);
        break;
    default:
        if (vk >= VK_F1 && vk <= VK_F12)
            PfKeyEntry3270(window, session, vk);
        break;
    }
    return 0;
}

LRESULT OnKeyUp(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    const UINT vk = static_cast<UINT>(wParam);
    // Without a pending state the right Ctrl served as a modifier or has no setting, and its
    // release is an ordinary key message.
    if (!KeyIsRightCtrl(window, vk, lParam) || !g_rightCtrl.pending)
        return DefWindowProcA(window, WM_KEYUP, wParam, lParam);
    const KeySettings keys = KeySettingsOf(session);
    const RightCtrlAction action = RightCtrlUp(&g_rightCtrl, keys.enter, keys.carriageReturn);
    if (action == RCTRL_ENTER3270)
        Key3270Enter(session);
    else if (action == RCTRL_CARRIAGE_RETURN)
        KeyCarriageReturn(session);
    return 0;
}

bool ShiftHeld() { return KeyHeld(VK_SHIFT); }

// The task cursor follows a click on the edit panel's rows. A click on a
// line puts the focus in the edit area, so that what works on the line
// under the cursor (a macro's QUERY and SET LINE_DATA, DBLCLICK) finds it.
// A click on the command row puts it in the command area: the screen cursor
// stays where the click put it, and what is typed there is a command, not a
// line command of the line the cursor stood on before.
void TaskCursorFromCell(Session* session, EditTask* task, int row, int col)
{
    const DlmScreen* screen = DlmScreenOf(session);
    // Rows below the body, such as the function-key legend, leave the task cursor where it is.
    if (row < 1 || row > DlmGetBodyRows(screen) + 1)
        return;
    const bool fixed = EditPanelHasFixedRow(task);
    if (row == 1 || (row == 2 && fixed)) {
        TaskSetCursorRow(task, 0);
        TaskSetCursorCol(task, 0);
        task->focusPane = FOCUS_COMMAND;
    } else {
        TaskSetCursorCol(task, col);
        // Task rows count from 1 at the first data row: screen row 2 is task row 1, or screen row
        // 3 when the fixed row takes row 2. Row 0, set above, stands for no data row.
        TaskSetCursorRow(task, row - (fixed ? 2 : 1));
        task->focusPane = FOCUS_EDIT;
    }
    r3270::StatusLineUpdate(session);
}

void OnLButtonDown(HWND window, Session* session, LPARAM lParam)
{
    DlmScreen* screen = DlmScreenOf(session);
    const char* kind = TopKind(session);
    if (screen == nullptr || kind == nullptr)
        return;
    // Client coordinates are signed. Without the cast to short, -5 would read as 65531.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const int col = DlmPixelToCol(screen, x);
    const int row = DlmPixelToRow(screen, y);
    if (DlmIsButtonAt(screen, row, col)) {
        DlmObject* button = DlmObjectAt(screen, row, col);
        // In a dialog, a button whose text begins with this mark takes the cursor to its cell
        // before the click is carried out; other buttons leave this step out.
        if (strcmp(kind, FRAME_DIALOG) == 0 && button != nullptr && button->content != nullptr &&
            strncmp(button->content, " v ", 3) == 0)
            DlmSetCursor(screen, row, col);
        DlmObject* clicked = nullptr;
        const DlmClickAction action = DlmButtonClick(screen, row, col, kind, &clicked);
        if (action == DLM_CLICK_DELEOL_EDIT && clicked != nullptr && clicked->action != nullptr)
            g_keyboardHost.EditCommand(clicked->action);
        else if (action == DLM_CLICK_SUBMIT)
            TopFrameEnter(session);
        if (InTask(session))
            EditPanelAfterCommand(session);
        // A click on a button ends here, so it neither moves the task cursor nor starts a
        // selection.
        return;
    }
    DlmSetCursor(screen, row, col);
    EditTask* task = SessCurrentTask(session);
    if (strcmp(kind, FRAME_TASK) != 0 || task == nullptr)
        return;
    const bool onEditRows = EditDataRowAtY(task, y);
    // Shift on the edit rows extends the selection from where the cursor
    // stands: the drag step walks the cursor to the pointer, so it must not
    // jump there first.
    const bool extend = onEditRows && !TaskHexMode(task) && ShiftHeld() && TaskCursorRow(task) > 0 &&
                        TaskCursorCol(task) > TaskPrefixWidth(task) && TaskCursorLine(task) != nullptr &&
                        TaskCursorLine(task)->kind == LINE_DATA;
    if (extend) {
        SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
        r3270::MouseAutoScroll(GuiWindowHandle(window), task, x, y);
    } else {
        // The cursor is placed first, so the selection that starts here begins at the clicked
        // cell. From then on mouseSelecting makes OnMouseMove treat movement as a drag.
        TaskCursorFromCell(session, task, row, col);
        if (onEditRows && !TaskHexMode(task)) {
            SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
            SelectionReset(task);
            task->mouseSelecting = 1;
        }
    }
    if (onEditRows) {
        task->mouseX = x;
        task->mouseY = y;
    }
    r3270::StatusLineUpdate(session);
    EditPanelAfterCommand(session);
}

void OnLButtonUp(Session* session, LPARAM lParam)
{
    EditTask* task = SessCurrentTask(session);
    if (!InTask(session) || task == nullptr)
        return;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (task->mouseSelecting == 0)
        return;
    // The drag ends wherever the button is released, but the pointer position is taken over only
    // on the edit rows.
    task->mouseSelecting = 0;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    if (EditDataRowAtY(task, y)) {
        task->mouseX = x;
        task->mouseY = y;
    }
}

void OnLButtonDblClk(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    if (!InTask(session) || task == nullptr)
        return;
    // The macro DBLCLICK when it is there; without it the word is selected.
    if (VarIsTrue(session, "ZDBLCLICKMACRO") && MacroSourceExists(session, "DBLCLICK"))
        EditCommandRun(session, "DBLCLICK");
    else
        SelectWordAtCursor(task);
    EditPanelAfterCommand(session);
}

// A right click moves the cursor there and shows the popup of the view on
// top when the row holds what it acts on.
void OnRButtonDown(Session* session, LPARAM lParam)
{
    DlmScreen* screen = DlmScreenOf(session);
    if (screen == nullptr)
        return;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const int col = DlmPixelToCol(screen, x);
    const int row = DlmPixelToRow(screen, y);
    // The cursor moves before the popup opens, so that what is chosen there acts on the clicked
    // row and not on the one before.
    DlmSetCursor(screen, row, col);
    if (InTask(session)) {
        TaskCursorFromCell(session, SessCurrentTask(session), row, col);
        EditPanelAfterCommand(session);
    }
    r3270::PopupRightClick(session, row, x, y);
}

void OnMouseWheel(Session* session, WPARAM wParam)
{
    if (!InTask(session))
        return;
    const int notches = WheelNotches(GET_WHEEL_DELTA_WPARAM(wParam));
    const char* command = notches > 0 ? "UP 1" : "DOWN 1";
    // Every full notch runs its own command: a delta of 360 gives three times UP 1, -240 gives
    // twice DOWN 1, and less than a notch runs nothing.
    for (int i = notches > 0 ? notches : -notches; i > 0; i--)
        g_keyboardHost.RunCommand(command);
}

LRESULT OnMouseMove(HWND window, Session* session, WPARAM wParam, LPARAM lParam)
{
    EditTask* task = SessCurrentTask(session);
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    // Movement off the edit rows falls through to the default handling but leaves mouseSelecting
    // set, so the drag goes on when the pointer comes back.
    if (InTask(session) && task != nullptr && task->mouseSelecting != 0 && !TaskHexMode(task) &&
        EditDataRowAtY(task, y)) {
        SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
        r3270::MouseAutoScroll(GuiWindowHandle(window), task, x, y);
        EditPanelAfterCommand(session);
        return 1;
    }
    return DefWindowProcA(window, WM_MOUSEMOVE, wParam, lParam);
}

} // namespace

// --- Public operations ----------------------------------------------------------------

void ScreenKeyboardInstall() { KeyboardSetHost(&g_keyboardHost); }

DlmScreen* DlmScreenCreate(Session* session)
{
    HWND window = WindowOf(session);
    // The cells are measured in the display font, so until the window, the font and its sizes are
    // all there no screen can be laid out. The caller gets null, and an existing screen is left
    // alone.
    if (window == nullptr || SessEditFont(session) == nullptr || SessCharWidth(session) <= 0 ||
        SessCharHeight(session) <= 0)
        return nullptr;
    // A screen that still hangs on the session goes first: one per session.
    DlmScreenDestroy(DlmScreenOf(session));
    RECT client;
    GetClientRect(window, &client);
    // GetClientRect gives 0 for left and top, so right and bottom are the width and height. A cell
    // is higher than its character by the strip that DlmPaintRow fills above the text.
    DlmScreen* screen = DlmScreenBuild(session, client.right, client.bottom, SessCharWidth(session),
                                       SessCharHeight(session) + DLM_CELL_EXTRA_HEIGHT, &kScreenHooks);
    // Here the background is erased, unlike in HookInvalidate, because a new layout may leave old
    // pixels outside the area its rows cover.
    if (screen != nullptr)
        InvalidateRect(window, nullptr, TRUE);
    return screen;
}

void Key3270Enter(Session* session)
{
    if (session == nullptr)
        return;
    DlmScreen* screen = DlmScreenOf(session);
    if (r3270::SessGetMsgShown(session) != 0)
        r3270::MsgShownClear(session);
    KeyInsertPersistReset(session);
    if (TopKind(session) != nullptr) {
        TopFrameEnter(session);
        return;
    }
    // No frame: the empty panel that stands when the primary menu could not
    // be shown (its file missing or faulty). The command typed on it runs as
    // a global command, so that the user can still reach EXIT or MENU.
    char command[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(screen, command, sizeof command);
    if (command[0] == '\0')
        return;
    // The text has been copied and the field is emptied before the command runs, since the command
    // may put another panel on the screen.
    DlmSetCommandField(screen, "");
    r3270::PcmdHistoryAdd(session, command);
    r3270::GlobalCmdExecute(session, command);
    if (InTask(session))
        EditPanelAfterCommand(session);
}

void KeyCarriageReturn(Session* session)
{
    // OnChar drops code 13, so a carriage return reaches the screen only through here, when a key
    // setting asks for it.
    DlmTypeChar(DlmScreenOf(session), 13);
}

bool EditDataRowAtY(const EditTask* task, int y)
{
    if (task == nullptr)
        return false;
    // The screen is found through the task's own session, and without one no pixel counts as an
    // edit row.
    const DlmScreen* screen = DlmScreenOf(TaskSession(task));
    if (screen == nullptr)
        return false;
    return DataRowAtY(y, DlmGetCellHeight(screen), DlmGetBodyRows(screen), EditPanelHasFixedRow(task));
}

bool EditRowIsData(const EditTask* task, int row)
{
    if (task == nullptr)
        return false;
    const DlmScreen* screen = DlmScreenOf(TaskSession(task));
    if (screen == nullptr)
        return false;
    return DataRowIs(row, DlmGetBodyRows(screen), EditPanelHasFixedRow(task));
}

LRESULT CALLBACK ScreenWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    // A window that has no session yet still gets messages, for example while it is being made;
    // they need the default handling.
    if (session == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_MOVE:
        OnMove(window, session, lParam);
        break;
    case WM_SIZE:
        OnSize(window, session, wParam, lParam);
        break;
    case WM_SETFOCUS:
        CaretShapeSet(window, session);
        if (DlmScreen* screen = DlmScreenOf(session); DlmGetCursorRow(screen) >= 1)
            DlmSetCursor(screen, DlmGetCursorRow(screen), DlmGetCursorCol(screen));
        return 0;
    case WM_KILLFOCUS:
        CaretRemove(window);
        return 0;
    case WM_PAINT:
        // When nothing was painted, the default handling takes over and validates the window;
        // without that Windows would keep sending WM_PAINT.
        if (ScreenPaint(window, session))
            return 0;
        break;
    case WM_CLOSE:
        return OnClose(session);
    case WM_KEYDOWN:
        return OnKeyDown(window, session, wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(window, session, wParam, lParam);
    case WM_CHAR:
        OnChar(window, session, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        return OnSysKeyDown(window, session, wParam, lParam);
    case WM_COMMAND:
        if (wParam == 0)
            r3270::CommandMessage3270(session, lParam);
        else
            r3270::PopupCommandRun(session, LOWORD(wParam));
        return 0;
    case WM_MOUSEMOVE:
        return OnMouseMove(window, session, wParam, lParam);
    case WM_LBUTTONDOWN:
        OnLButtonDown(window, session, lParam);
        // Windows does not give a clicked window the focus by itself. The call comes after the
        // handler, so a caret made by WM_SETFOCUS appears at the cell the click has just set.
        SetFocus(window);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(session, lParam);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(session);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(session, lParam);
        SetFocus(window);
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(session, wParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
