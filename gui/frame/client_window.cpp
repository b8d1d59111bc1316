// The client window and its panes: creation, the text grid, the placement of
// every pane, the user items of the edit popup menu and the client window's
// own messages.
#include "client_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "command_field.h"
#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/cursor.h"
#include "edit_actions.h"
#include "gui/frame/function_key_run.h"
#include "gui_front_end.h"
#include "pf_bar.h"
#include "toolbar.h"
#include "shell/edit_popup_items.h"

namespace {

// --- Creation ----------------------------------------------------------------------

enum PaneParent : int {
    // Parents are named by role because the table is constant and no window handle exists yet;
    // ParentOf finds the handle when a row is reached.
    PARENT_CLIENT,
    PARENT_PANEL,
    PARENT_EDIT,
};

using PaneSetter = void (*)(Session*, WindowHandle);

// One child window of the client window. The table drives both creation and later font changes, so
// a new pane needs a row here and a rectangle in SessLayout.
struct PaneRow {
    const char* className;
    const char* text;
    PaneParent parent;
    // Also the key by which ClientEditFontApply finds the pane again, so it must be unique among
    // the children of one parent.
    int id;
    DWORD style;   // beside WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    bool editFont;
    // Stores the new handle in the session, where ParentOf looks for the parent of later rows.
    PaneSetter keep;
};

// In creation order: a parent comes before its children.
constexpr PaneRow kPanes[] = {
    {"static", "", PARENT_CLIENT, CLIENT_CMDBAR_ID, WS_BORDER, 0, false, SessSetCmdBarPanel},
    {"static", "Command", PARENT_PANEL, CLIENT_CMDLABEL_ID, 0, 0, true, SessSetCmdLabel},
    {"edit", "", PARENT_PANEL, CLIENT_CMDFIELD_ID, WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true,
     SessSetCommandField},
    {"static", "", PARENT_PANEL, CLIENT_COLS_ID, 0, 0, true, SessSetColsField},
    {"BUTTON", "x", PARENT_PANEL, CLIENT_END_BUTTON_ID, BS_PUSHBUTTON, 0, false, SessSetCmdButton},
    {"RYXFieldbar", "", PARENT_CLIENT, CLIENT_FIELDBAR_ID, WS_BORDER, 0, false, SessSetRulerWindow},
    {"RYXEdit", "", PARENT_CLIENT, CLIENT_EDIT_ID, WS_BORDER, 0, false, SessSetEditWindow},
    {"scrollbar", "", PARENT_EDIT, CLIENT_VSCROLL_ID, SBS_VERT, 0, false, SessSetVScrollBar},
    {"scrollbar", "", PARENT_EDIT, CLIENT_HSCROLL_ID, SBS_HORZ, 0, false, SessSetHScrollBar},
    {"static", "", PARENT_EDIT, CLIENT_CORNER_ID, WS_BORDER, 0, false, SessSetScrollCorner},
    {"static", "", PARENT_EDIT, CLIENT_MSGPANE_ID, WS_BORDER, WS_EX_CLIENTEDGE, true, SessSetMsgPane},
    {"static", "", PARENT_EDIT, CLIENT_STATUSPANE_ID, WS_BORDER, WS_EX_CLIENTEDGE, true, SessSetStatusPane},
    {"RYXPFShow", "", PARENT_CLIENT, CLIENT_KEY_BAR_ID, 0, 0, false, SessSetKeyBarWindow},
};

// Reads the session at each call, so the answer is right only once the parent's row has been
// created and kept.
HWND ParentOf(Session* session, PaneParent parent)
{
    switch (parent) {
    case PARENT_CLIENT:
        return GuiHwnd(SessClientWindow(session));
    case PARENT_PANEL:
        return GuiHwnd(SessCmdBarPanel(session));
    case PARENT_EDIT:
        return GuiHwnd(SessEditWindow(session));
    }
    return nullptr;
}

bool IsOurClass(const char* className)
{
    return strncmp(className, "RYX", 3) == 0;
}

// Windows are born with zero size at the origin; SessLayout gives them their real rectangles
// later.
HWND ChildCreate(Session* session, const char* className, const char* text, HWND parent, int id, DWORD style,
                 DWORD exStyle)
{
    // Children of a parent that could not be created fail here too, and the caller sees them as
    // missing in the same way.
    if (parent == nullptr)
        return nullptr;
    // For a child window the menu argument carries the control id, widened through INT_PTR to
    // pointer size.
    HWND window = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GuiHinstance(SessInstance(session)), nullptr);
    // Only the program's own window classes are tagged, and only after creation has returned, so
    // messages sent during creation come before the tag.
    if (window != nullptr && IsOurClass(className))
        WindowTagSession(window, session);
    return window;
}

// Installs a subclass procedure and keeps the control's own one.
void* Subclass(HWND window, WNDPROC procedure)
{
    // A control that failed to be created yields null, since the caller subclasses before it acts
    // on missing panes.
    if (window == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void FontSet(HWND window, HFONT font)
{
    // FALSE asks for no immediate repaint, so a caller changing the font of a visible pane must
    // invalidate it.
    if (window != nullptr)
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// "MS Sans Serif" with a cell height of 8 points, normal weight.
HFONT BarFontCreate(HWND client)
{
    HDC dc = GetDC(client);
    int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(client, dc);
    // A positive height asks for the cell height, not the character height. At 96 pixels per inch,
    // 8 points become 11 pixels.
    return CreateFontA(MulDiv(8, pixelsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// The scroll-bar thickness: the height and external leading of the font a
// fresh device context of the client window has selected.
void ScrollThicknessMeasure(Session* session, HWND client)
{
    HDC dc = GetDC(client);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(client, dc);
    // One measure serves both bars; the layout inputs later take only the stored width.
    int thickness = metrics.tmHeight + metrics.tmExternalLeading;
    SessSetScrollBarWidth(session, thickness);
    SessSetScrollBarHeight(session, thickness);
}

void KeyButtonsCreate(Session* session)
{
    HWND bar = GuiHwnd(SessKeyBarWindow(session));
    HFONT font = GuiHfont(SessBarFont(session));
    WindowHandle* buttons = SessKeyButtons(session);
    // The index is both the control id and the place in the session's array. KeyBarLayout relies
    // on it: row 2 owns buttons 24 to 35.
    for (int i = 0; i < SESS_KEY_BUTTONS; i++) {
        HWND button = ChildCreate(session, "button", "", bar, i, BS_PUSHBUTTON, 0);
        FontSet(button, font);
        buttons[i] = GuiWindowHandle(button);
    }
}

// --- Layout --------------------------------------------------------------------------

void Place(WindowHandle handle, const LayoutRect& r)
{
    // A handle without a window is skipped. A zero rectangle shrinks the pane to nothing, which
    // hides it without changing its visible style.
    if (HWND window = GuiHwnd(handle))
        MoveWindow(window, r.x, r.y, r.width, r.height, TRUE);
}

void ScrollBarPlace(WindowHandle handle, const LayoutRect& r)
{
    Place(handle, r);
    // The range is set only on a bar that is shown, and again at every layout, so positions on it
    // run from 0 to 100.
    if (HWND bar = GuiHwnd(handle); bar != nullptr && r.width > 0)
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
}

void KeyBarLayout(Session* session, const ClientLayout& layout)
{
    Place(SessKeyBarWindow(session), layout.keyBar);
    HWND bar = GuiHwnd(SessKeyBarWindow(session));
    // Buttons of a hidden bar need no placing, since they are clipped to their zero-sized parent.
    if (bar == nullptr || layout.keyBar.width == 0)
        return;
    WindowHandle* buttons = SessKeyButtons(session);
    int y = 1;
    for (int row = 0; row < CLIENT_KEY_ROWS; row++) {
        int first = row * CLIENT_KEYS_PER_ROW;
        if (layout.keyRowShown[row]) {
            // The call returns the y of the next row, so rows that are on close up over those that
            // are off. The computed button rectangles are used only for the rows not shown.
            y = PFShowLayout(bar, layout.keyMargin, y, layout.keyButtonWidth, CLIENT_KEY_BUTTON_HEIGHT, first);
            continue;
        }
        // A row switched off must not stay where it was under the rows
        // that now take its place.
        for (int i = first; i < first + CLIENT_KEYS_PER_ROW; i++)
            Place(buttons[i], layout.keyButtons[i]);
    }
}

// --- The client window's messages ---------------------------------------------------------

constexpr int kCmdFieldTextMax = 256;

bool IsCtrlLetter(WPARAM c)
{
    // Ctrl+A to Ctrl+Z arrive as 1 to 26. Left out are 8, 9 and 13, which Backspace, Tab and Enter
    // send as well.
    return (c >= 1 && c <= 7) || (c >= 10 && c <= 12) || (c >= 14 && c <= 26);
}

// The Ctrl-letter mapping with the command field's text, which the mapping
// may take (the field is then emptied).
void CtrlLetter(Session* session, int letter)
{
    HWND field = GuiHwnd(SessCommandField(session));
    char before[kCmdFieldTextMax + 1] = "";
    char text[kCmdFieldTextMax + 1] = "";
    if (field != nullptr) {
        // Two copies are kept: the mapping may change text, while before stays as the reference
        // for what the field showed.
        GetWindowTextA(field, before, sizeof before);
        memcpy(text, before, sizeof text);
    }
    // Without a command field the mapping gets a null buffer of size 0 and can still run the key.
    EditCtrlKey(session, letter, field != nullptr ? text : nullptr, field != nullptr ? sizeof text : 0);
    // The command may have closed the windows, or put text of its own into
    // the field (RETRIEVE): only a field still showing the taken text is
    // written.
    if (field == nullptr || !IsWindow(field) || strcmp(text, before) == 0)
        return;
    char now[kCmdFieldTextMax + 1] = "";
    GetWindowTextA(field, now, sizeof now);
    if (strcmp(now, before) == 0)
        SetWindowTextA(field, text);
}

// Key data of the first press of the right Ctrl key: repeat count 1, scan
// code 29, the extended bit alone in the top byte.
bool IsRightCtrlFirstPress(LPARAM keyData)
{
    auto data = static_cast<DWORD>(keyData);
    // The top byte must be exactly 1, so the previous-state bit has to be clear: key data
    // 0x011D0001 passes, and the repeats of a held key, with 0x41 on top, do not.
    return (data & 0xFF) == 1 && ((data >> 16) & 0xFF) == 29 && ((data >> 24) & 0xFF) == 1;
}

void OnSetFocus(Session* session)
{
    EditTask* task = SessCurrentTask(session);
    // With no task there is nothing to type into, so the caret is removed and focus is not passed
    // on.
    if (task == nullptr) {
        HideCaret(nullptr);
        DestroyCaret();
        return;
    }
    // Cursor row 0 stands for the command line. The pane is recorded before SetFocus, because that
    // call sends focus messages before it returns and their handlers may look at the task.
    if (TaskCursorRow(task) == 0) {
        task->focusPane = FOCUS_COMMAND;
        if (HWND field = GuiHwnd(SessCommandField(session)))
            SetFocus(field);
    } else {
        task->focusPane = FOCUS_EDIT;
        if (HWND area = GuiHwnd(SessEditWindow(session)))
            SetFocus(area);
    }
}

} // namespace

// --- Creation ----------------------------------------------------------------------------

void ClientEditFontApply(Session* session)
{
    HWND client = GuiHwnd(SessClientWindow(session));
    if (client == nullptr)
        return;
    HFONT editFont = GuiHfont(SessEditFont(session));
    for (const PaneRow& row : kPanes) {
        if (!row.editFont)
            continue;
        // Panes are found by parent and id, so those that were not created are simply skipped.
        HWND pane = GetDlgItem(ParentOf(session, row.parent), row.id);
        if (pane != nullptr) {
            FontSet(pane, editFont);
            // FontSet does not repaint, so the pane would go on showing the old font without this.
            InvalidateRect(pane, nullptr, TRUE);
        }
    }
}

// Returns 0 on success and -1 without a session, when the client window fails or when a pane of
// the table is missing. Key buttons that fail do not count.
int ClientWindowsCreate(Session* session)
{
    if (session == nullptr)
        return -1;
    HWND main = GuiHwnd(SessWindow(session));
    HWND client = ChildCreate(session, "RYXClient", "", main, CLIENT_WINDOW_ID, WS_BORDER, 0);
    if (client == nullptr)
        return -1;
    // Must be stored before the loop, since ParentOf reads it for the first rows.
    SessSetClientWindow(session, GuiWindowHandle(client));
    ToolbarCreate(session);

    HFONT editFont = GuiHfont(SessEditFont(session));
    bool missing = false;
    for (const PaneRow& row : kPanes) {
        HWND pane = ChildCreate(session, row.className, row.text, ParentOf(session, row.parent), row.id, row.style,
                                row.exStyle);
        row.keep(session, GuiWindowHandle(pane));
        if (pane == nullptr) {
            // One failure does not stop the loop: the remaining panes are still tried, and -1 is
            // returned only after the loop and the steps that tolerate missing windows.
            missing = true;
            continue;
        }
        if (row.editFont)
            FontSet(pane, editFont);
    }
    // The controls' own procedures are kept in the session, so that the replacements can pass on
    // what they do not handle.
    SessSetCmdFieldProc(session, Subclass(GuiHwnd(SessCommandField(session)), PcmdFieldProc));
    SessSetCmdButtonProc(session, Subclass(GuiHwnd(SessCmdButton(session)), EndButtonProc));

    // The font must exist before KeyButtonsCreate, which reads it from the session.
    SessSetBarFont(session, GuiFontHandle(BarFontCreate(client)));
    KeyButtonsCreate(session);
    if (missing)
        return -1;

    // The thickness has to be known before ClientBarsApply, which subtracts it from the room for
    // text.
    ScrollThicknessMeasure(session, client);
    ClientBarsApply(session);
    if (SessPopupMenu(session) == nullptr)
        SessSetPopupMenu(session, GuiMenuHandle(CreatePopupMenu()));
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddPcmd(session, n);
    // The flag is shared by all calls of the second loop, so a single separator is added before
    // the first line command that exists, and none when there are none.
    bool first = true;
    for (int n = 1; n <= EDIT_POPUP_ITEMS; n++)
        EditPopupAddLcmd(session, &first, n);
    return 0;
}

// --- Grid and layout -----------------------------------------------------------------------

namespace {

// The metrics and settings that the grid and the pane layout both depend
// on, under the same names in both inputs.
template <typename Input>
void FillSharedInput(Session* session, const EditTask* task, Input* in)
{
    // The two input structs have no common base; the template relies on their equal field names,
    // so a shared field must be renamed in both.
    in->clientWidth = SessClientWidth(session);
    in->clientHeight = SessClientHeight(session);
    in->charWidth = SessCharWidth(session);
    in->charHeight = SessCharHeight(session);
    in->lineHeight = SessLineHeight(session);
    in->statusHeight = SessStatusHeight(session);
    in->scrollThickness = SessScrollBarWidth(session);
    in->toolbar = VarIsTrue(session, "ZTOOLBAR");
    in->vertBar = VarIsTrue(session, "ZSCROLL.VERT.BAR");
    in->horizBar = VarIsTrue(session, "ZSCROLL.HORIZ.BAR");
    in->keyBar = VarIsTrue(session, "ZPFSHOW");
    in->keyRows = SessKeyRows(session);
    in->rulerOn = task != nullptr && TaskRulerOn(task);
}

} // namespace

ClientGridInput ClientGridInputOf(Session* session)
{
    ClientGridInput in = {};
    FillSharedInput(session, SessCurrentTask(session), &in);
    return in;
}

ClientLayoutInput ClientLayoutInputOf(Session* session)
{
    static constexpr const char* kRowSettings[CLIENT_KEY_ROWS] = {"ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL",
                                                                  "ZPFSHOW.ALT"};
    EditTask* task = SessCurrentTask(session);
    ClientLayoutInput in = {};
    FillSharedInput(session, task, &in);
    // Columns, rows and bar heights come from the last ClientBarsApply, so after a change of size
    // or settings that must run before SessLayout.
    in.cols = SessCols(session);
    in.rows = SessRows(session);
    in.toolbarHeight = SessToolbarHeight(session);
    in.cmdBarHeight = SessCmdBarHeight(session);
    in.rulerHeight = SessRulerHeight(session);
    for (int row = 0; row < CLIENT_KEY_ROWS; row++)
        in.keyRowOn[row] = VarIsTrue(session, kRowSettings[row]);
    in.keyBarExists = SessKeyBarWindow(session) != nullptr;
    // Without a task the command bar is laid out as for a new one, and a record length of 0 counts
    // as one digit.
    in.colsFieldWidth = task != nullptr ? task->colsFieldWidth : CLIENT_DEFAULT_COLS_FIELD_WIDTH;
    in.maxRecLen = task != nullptr ? TaskMaxRecLen(task) : 0;
    in.taskCount = SessTaskCount(session);
    in.browse = task != nullptr && TaskIsBrowse(task);
    // A task in BROWSE does not count as save-disabled; it has its own part in the status width.
    in.saveDisabled = task != nullptr && !TaskIsBrowse(task) && TaskLoadState(task) == 0;
    in.overtype = SessInsertMode(session) == 0;
    return in;
}

void ClientBarsApply(Session* session)
{
    if (session == nullptr)
        return;
    ClientGrid grid = ClientGridCompute(ClientGridInputOf(session));
    // A window too small for the grid leaves every stored value as it was, heights included.
    if (!grid.changed)
        return;
    SessSetCols(session, grid.cols);
    SessSetRows(session, grid.rows);
    SessSetRulerHeight(session, grid.rulerHeight);
    SessSetCmdBarHeight(session, grid.cmdBarHeight);
    SessSetKeyRowHeight(session, grid.keyRowHeight);
    SessSetToolbarHeight(session, grid.toolbarHeight);
}

void SessLayout(Session* session)
{
    HWND client = session != nullptr ? GuiHwnd(SessClientWindow(session)) : nullptr;
    if (client == nullptr)
        return;
    // The COLS indicator shows the columns of the current grid and task: a
    // new window size or another task on top changes them.
    if (EditTask* task = SessCurrentTask(session))
        TaskSetLeftColumn(task, TaskLeftColumn(task));
    // Computed only after the COLS indicator was refreshed above, since that may alter the field
    // width the layout reads from the task.
    ClientLayout layout = ClientLayoutCompute(ClientLayoutInputOf(session));
    Place(SessClientWindow(session), layout.client);
    // SW_SHOWNA shows the window without activating it, so a layout does not steal the activation.
    if (!IsWindowVisible(client))
        ShowWindow(client, SW_SHOWNA);
    Place(SessToolbar(session), layout.toolbar);

    // Every layout empties the command field, so text that must survive has to be put back
    // afterwards.
    if (HWND field = GuiHwnd(SessCommandField(session)))
        SetWindowTextA(field, "");
    Place(SessCmdBarPanel(session), layout.cmdBar);
    Place(SessCmdLabel(session), layout.cmdLabel);
    Place(SessCommandField(session), layout.cmdField);
    Place(SessColsField(session), layout.colsField);
    Place(SessCmdButton(session), layout.endButton);

    Place(SessRulerWindow(session), layout.ruler);
    // Stored even when the key bar is hidden; it then marks the bottom of the taller edit area.
    SessSetEditAreaBottom(session, layout.keyBarTop);
    Place(SessEditWindow(session), layout.edit);
    ScrollBarPlace(SessVScrollBar(session), layout.vScroll);
    ScrollBarPlace(SessHScrollBar(session), layout.hScroll);
    Place(SessScrollCorner(session), layout.corner);
    Place(SessMsgPane(session), layout.msgPane);
    MsgLineFollowTask(session);
    Place(SessStatusPane(session), layout.statusPane);
    SessSetMsgWidth(session, layout.msgWidth);

    KeyBarLayout(session, layout);
}

void SessHideClient(Session* session)
{
    // Shrinks the window instead of hiding it, so its visible style stays and the next SessLayout
    // brings it back by moving it.
    if (HWND client = session != nullptr ? GuiHwnd(SessClientWindow(session)) : nullptr)
        MoveWindow(client, 0, 0, 0, 0, TRUE);
}

// --- Popup menu --------------------------------------------------------------------------------

void EditPopupAddPcmd(Session* session, int n)
{
    HMENU menu = session != nullptr ? GuiHmenu(SessPopupMenu(session)) : nullptr;
    // Without a menu the text is not looked up, and an empty text means that item n is not added.
    const std::string text = menu != nullptr ? EditPopupItem(session, EDIT_POPUP_PRIMARY, n) : std::string();
    if (!text.empty())
        AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(EDIT_POPUP_PCMD_BASE + n), text.c_str());
}

void EditPopupAddLcmd(Session* session, bool* first, int n)
{
    HMENU menu = session != nullptr ? GuiHmenu(SessPopupMenu(session)) : nullptr;
    const std::string text = menu != nullptr ? EditPopupItem(session, EDIT_POPUP_LINE, n) : std::string();
    if (text.empty())
        return;
    // The separator waits for an item with text, so unused numbers in front of it do not produce
    // one.
    if (first != nullptr && *first) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        *first = false;
    }
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(EDIT_POPUP_LCMD_BASE + n), text.c_str());
}

// --- Pixels ----------------------------------------------------------------------------------

int32_t SessPixelToColumn(EditTask* task, int32_t x)
{
    return PixelToColumn(TaskSession(task), x);
}

int32_t SessPixelToRow(EditTask* task, int32_t y)
{
    return PixelToRow(TaskSession(task), y);
}

// --- Window procedure ------------------------------------------------------------------------

LRESULT CALLBACK ClientWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = SessFromWindow(window);
    // A window without a session gets default handling, as every branch below needs one.
    if (session == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    // Function keys arriving as system messages are taken first, before the switch can pass them
    // to the default procedure.
    if (FunctionKeySysMessage(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CHAR:
        if (IsCtrlLetter(wParam)) {
            CtrlLetter(session, static_cast<int>(wParam));
            return 0;
        }
        // The other control characters act through their key-downs.
        if (wParam < 32)
            return 0;
        break;
    case WM_KEYDOWN:
        // F1 to F12 run their assigned keys, and the first press of the right Ctrl key is posted
        // as a command, to run after this message is finished. Other key-downs end here without
        // default handling.
        if (wParam >= VK_F1 && wParam <= VK_F12)
            PfKeyPressed(window, static_cast<UINT>(wParam));
        else if (wParam == VK_CONTROL && IsRightCtrlFirstPress(lParam))
            PostMessageA(window, WM_COMMAND, 12, 0); // new line
        return 0;
    case WM_COMMAND:
        EditActionRun(session, static_cast<int>(wParam), lParam);
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(session);
        return 0;
    // Swallowed because the default procedure would destroy the client window and all its panes
    // with it.
    case WM_CLOSE:
        return 0;
    case WM_NOTIFY:
        // Only a notification the toolbar answered ends here; the others go on to the default
        // procedure.
        if (lParam != 0 && ToolbarTooltip(window, reinterpret_cast<NMHDR*>(lParam)) != 0)
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
