// The RYXFileList window and its controls.
#include "gui/frame/file_list_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "gui/frame/function_key_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/function_keys.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"

namespace {

// The command field, the scroll bars and the row fields have ids of their own, and the field of
// row i gets kFirstRowId + i. All buttons and headings share kButtonId, so an id cannot tell them
// apart; WM_COMMAND and RunField compare window handles instead.
constexpr int kCommandId = 3;
constexpr int kButtonId = 4;
constexpr int kVScrollId = 5;
constexpr int kHScrollId = 6;
constexpr int kFirstRowId = 7;
constexpr const char* kCaption = "RYX/QF";
constexpr COLORREF kSelectedFill = RGB(0, 0, 150);
constexpr COLORREF kGrey = RGB(193, 193, 193);
constexpr COLORREF kDirText = RGB(0, 0, 150);

// Both tables are indexed by the FLIST_HEAD_ values and must keep the same order: the first holds
// the text on the button, the second the field word that goes into the SORT command and is
// compared with the list's sortField.
constexpr const char* kHeadingTexts[FLIST_HEAD_COUNT] = {"Name", "Ext", "Size", "Date", "Attr", "Action", "Path"};
constexpr const char* kHeadingFields[FLIST_HEAD_COUNT] = {"NAME", "EXT", "SIZE", "DATE", "ATTR", "ACTION", "PATH"};

// A row popup entry: the menu text and the line command letter it stands for. The menu id is the
// table index plus 1.
struct RowVerb {
    const char* text;
    char letter;
};
constexpr RowVerb kRowVerbs[] = {
    {"Edit", 'E'}, {"Browse", 'B'}, {"Copy", 'C'},    {"Delete", 'D'},  {"Info", 'I'},
    {"Move", 'M'}, {"Print", 'P'},  {"Rename", 'R'}, {"UserCmd", 'U'}, {"Xclude", 'X'},
};

// The window handles of one file list. OpCreate allocates the struct zeroed and hangs it on the
// record's window pointer, OpDestroy frees it, and WinOf gets it back. The control procedures turn
// keys and clicks into commands, and the Op functions at the end carry texts, positions and focus
// from the record to the controls. A heading that is not wanted keeps a null handle, so code that
// walks the headings must allow for null.
struct FlistWindow {
    HWND list;
    HWND command, back, open, close;
    HWND headings[FLIST_HEAD_COUNT];
    HWND lcmd[FLIST_ROWS];
    HWND name[FLIST_ROWS];
    HWND info[FLIST_ROWS];
    HWND vscroll, hscroll, corner, status;
    HWND focused;
    // Both menus are built the first time they are opened and then kept until OpDestroy.
    HMENU rowPopup;
    HMENU commandPopup;
    bool settingTexts;
};

// The class procedures of the EDIT and STATIC controls, taken in CreateControls before the
// controls are subclassed. CommandProc, RowFieldProc and PaneProc pass on to them what they do not
// handle.
WNDPROC g_editProc = nullptr;
WNDPROC g_staticProc = nullptr;

FlistWindow* WinOf(const FileListRec* rec)
{
    return rec != nullptr ? static_cast<FlistWindow*>(rec->window) : nullptr;
}

// Finds the record through the session: the result is the list on top of the session's stack, not
// a list looked up by the control's handle. That is why FileListWndProc also compares its own
// window with the record's. The session is handed out even when the result is null, which happens
// when there is no list or the list has no window.
FileListRec* RecOf(HWND control, Session** sessionOut = nullptr)
{
    Session* session = SessFromWindow(control);
    if (sessionOut != nullptr)
        *sessionOut = session;
    FileListRec* rec = FileListStackTop(session);
    return WinOf(rec) != nullptr ? rec : nullptr;
}

// The array must have FLIST_ROWS elements. A control that is not in it gives -1, which callers
// also use to tell one kind of control from another.
int RowOf(const HWND* array, HWND control)
{
    for (int i = 0; i < FLIST_ROWS; i++)
        if (array[i] == control)
            return i;
    return -1;
}

// Callers pass strings that die when they return, so the text goes into the record first and
// CmdPost gets that storage, which outlives the call. There is one such buffer per list, and the
// next Post sets it again.
void Post(Session* session, FileListRec* rec, const char* text)
{
    rec->postedCommand.Set(text);
    CmdPost(session, rec->postedCommand.text);
}

void Box(HWND owner, const char* text)
{
    MessageBoxA(MainWindowOf(SessFromWindow(owner)), text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// A null handle or a window that is already gone is ignored, so callers need not check.
void FocusTo(HWND control)
{
    if (control != nullptr && IsWindow(control))
        SetFocus(control);
}

// The index of the last screen row that holds an entry. With 20 visible rows, topRow 25 and
// lastIndex 30, six entries are left (30 - 25 + 1), so the result is 5. An empty list gives 0, not
// -1, so the result can index the row fields.
int LastRow(const FileListRec* rec)
{
    int rows = std::min(rec->visibleRows, rec->lastIndex - rec->topRow + 1);
    return std::max(rows - 1, 0);
}

// --- Running the fields ------------------------------------------------------

void RunField(Session* session, FileListRec* rec, HWND focused)
{
    // The order of the tests decides what runs: the close button, then text in the command field,
    // then a heading, then opening. The close button comes before the field is read, so typed text
    // neither runs nor is cleared when the list is closed.
    FlistWindow* w = WinOf(rec);
    if (focused == w->close) {
        Post(session, rec, "END");
        return;
    }
    char text[256] = "";
    GetWindowTextA(w->command, text, sizeof text);
    std::string typed = text;
    while (!typed.empty() && typed.back() == ' ')
        typed.pop_back();
    size_t start = typed.find_first_not_of(' ');
    typed = start == std::string::npos ? "" : typed.substr(start);
    // Compared after the blanks at both ends are cut, so " .. " works as well.
    if (typed == "..")
        typed = "PARENT";
    // The field is emptied before anything is posted, even if it held only blanks. Text found in
    // it wins over the control that was used: a click on a heading with a command typed runs the
    // command and does not sort.
    SetWindowTextA(w->command, "");
    if (!typed.empty()) {
        PcmdHistoryAdd(session, typed.c_str());
        Post(session, rec, ("PCMDFILELIST " + typed).c_str());
        return;
    }
    for (int h = 0; h < FLIST_HEAD_COUNT; h++) {
        // Headings that were not made are null, so a null focused handle would match one of them
        // without the second test.
        if (focused != w->headings[h] || focused == nullptr)
            continue;
        // A heading that already sorts ascending turns the order round; any other case starts
        // ascending. With the list sorted by NAME in order 'A', the Name heading posts
        // "PCMDFILELIST SORT NAME DESCENDING", while Size posts "PCMDFILELIST SORT SIZE
        // ASCENDING".
        bool ascending = strcmp(rec->list->sortField.text, kHeadingFields[h]) == 0 && rec->list->sortOrder == 'A';
        std::string command = std::string("PCMDFILELIST SORT ") + kHeadingFields[h] + " " +
                              (ascending ? "DESCENDING" : "ASCENDING");
        Post(session, rec, command.c_str());
        return;
    }
    // Reached from the Open button, from Enter in a field, from a double click on a pane and from
    // the row popup, when the command field is empty.
    Post(session, rec, "FILELIST OPEN");
}

// Tab runs in a ring of the command field and the rows 0 to LastRow; the buttons are not part of
// it. RowKey steps between rows itself and calls this only at the last row, where the ring closes
// at the command field. From the command field it goes to row 0.
void FocusNext(FileListRec* rec, HWND from)
{
    FlistWindow* w = WinOf(rec);
    if (from == w->lcmd[LastRow(rec)])
        FocusTo(w->command);
    else
        FocusTo(w->lcmd[0]);
}

// The same ring backwards: from the command field to the last filled row, from row 0 to the
// command field.
void FocusPrev(FileListRec* rec, HWND from)
{
    FlistWindow* w = WinOf(rec);
    if (from == w->command)
        FocusTo(w->lcmd[LastRow(rec)]);
    else
        FocusTo(w->command);
}

// A Ctrl+letter: the command text mapped to it, with the field's text.
bool RunCtrlLetter(Session* session, HWND field, WPARAM code)
{
    // WM_CHAR delivers Ctrl+A to Ctrl+Z as 1 to 26. Codes 3, 22 and 24 are copy, paste and cut,
    // and 8 is Backspace; they are refused here so that the edit control still gets them.
    if (code < 1 || code > 26 || code == 3 || code == 8 || code == 22 || code == 24)
        return false;
    char name[16];
    // Code 4 gives 'A' + 4 - 1 = 'D', so the variable read is ZCTRL.D.
    snprintf(name, sizeof name, "ZCTRL.%c", static_cast<char>('A' + code - 1));
    std::string command = VarGetValue(session, name);
    // A letter with no command still counts as handled, so the control character does not reach
    // the edit control.
    if (command.empty())
        return true;
    char text[256] = "";
    GetWindowTextA(field, text, sizeof text);
    if (text[0] != '\0')
        command += std::string(" ") + text;
    FileListCommand(session, command.c_str());
    return true;
}

// Characters that are dropped before the edit control sees them. Enter and Tab have already been
// acted on at WM_KEYDOWN, and a single-line edit control would beep at their WM_CHAR. Both callers
// test this before RunCtrlLetter, so Ctrl+I, Ctrl+J and Ctrl+M, which arrive as Tab, line feed and
// Enter, cannot be mapped.
bool Swallowed(WPARAM code)
{
    return code == '\r' || code == '\t' || code == 27 || code == '\n' || code == 0 || (code >= 28 && code <= 31);
}

void Wheel(Session* session, WPARAM wParam)
{
    // The delta is positive when the wheel turns away from the user. A delta of -240 is two
    // notches of 120 and gives "DOWN 2"; less than one notch gives 0 steps and no command.
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    int steps = std::abs(delta) / WHEEL_DELTA;
    if (steps == 0)
        return;
    char command[32];
    snprintf(command, sizeof command, "%s %d", delta > 0 ? "UP" : "DOWN", steps);
    FileListCommand(session, command);
}

// True means the key was used up and must not go on to the edit control.
bool FunctionKey(HWND control, UINT vk)
{
    if (vk < VK_F1 || vk > VK_F12)
        return false;
    PfKeyPressed(control, vk);
    return true;
}

// --- Selection and popups ------------------------------------------------------

void RepaintPanes(FlistWindow* w)
{
    for (int i = 0; i < FLIST_ROWS; i++) {
        InvalidateRect(w->name[i], nullptr, TRUE);
        InvalidateRect(w->info[i], nullptr, TRUE);
    }
}

// Shift is tested before Ctrl, so Shift+Ctrl selects a range. A plain click on an unselected row
// makes it the only selected one, and on a selected row it clears the whole selection. Rows
// without an entry and a row of -1 are ignored.
void ClickSelect(Session* session, FileListRec* rec, int row)
{
    if (row < 0 || row >= FLIST_ROWS || rec->rowEntries[row] == nullptr)
        return;
    DirEntry* e = rec->rowEntries[row];
    if (GetKeyState(VK_SHIFT) < 0) {
        if (e->isDirectory)
            Box(WinOf(rec)->list, "Not allowed to select more than one directory.");
        else
            FileListSelectRange(session, e);
    } else if (GetKeyState(VK_CONTROL) < 0) {
        FileListSelectRow(session, e);
    } else if (!e->selected) {
        // Clearing has to come first, or it would also drop the row just selected.
        FileListClearSelection(session);
        FileListSelectRow(session, e);
    } else {
        FileListClearSelection(session);
    }
    RepaintPanes(WinOf(rec));
}

void RowPopup(Session* session, FileListRec* rec, HWND control, LPARAM lParam)
{
    FlistWindow* w = WinOf(rec);
    if (w->rowPopup == nullptr) {
        // Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
        // closed without a choice. Copy, the third entry, returns 3 and is read back as
        // kRowVerbs[2].
        w->rowPopup = CreatePopupMenu();
        for (size_t i = 0; i < std::size(kRowVerbs); i++)
            AppendMenuA(w->rowPopup, MF_STRING, i + 1, kRowVerbs[i].text);
    }
    // The mouse message gives client coordinates of the control that was clicked, while
    // TrackPopupMenu wants screen coordinates.
    POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(control, &p);
    int id = TrackPopupMenu(w->rowPopup, TPM_RETURNCMD | TPM_LEFTALIGN, p.x, p.y, 0, w->list, nullptr);
    if (id < 1 || id > static_cast<int>(std::size(kRowVerbs)))
        return;
    // The letter is left in the record before RunField posts the open command. Text waiting in the
    // command field still goes first, as for any other control.
    rec->popupLineCmd = kRowVerbs[id - 1].letter;
    RunField(session, rec, control);
}

void CommandPopup(FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w->commandPopup == nullptr) {
        w->commandPopup = CreatePopupMenu();
        // The command table ends at an entry with an empty name. As in RowPopup, the id is the
        // index plus 1.
        for (int i = 0; FileListCmdTable[i].name[0] != '\0'; i++)
            AppendMenuA(w->commandPopup, MF_STRING, static_cast<UINT_PTR>(i + 1), FileListCmdTable[i].name);
    }
    RECT r;
    GetWindowRect(w->command, &r);
    int id = TrackPopupMenu(w->commandPopup, TPM_RETURNCMD | TPM_LEFTALIGN, r.left, r.bottom, 0, w->list, nullptr);
    if (id < 1)
        return;
    // The chosen name is only put into the command field; it runs when the field is run, so
    // operands can be added first.
    char text[64];
    TextCopyBounded(text, sizeof text, FileListCmdTable[id - 1].name);
    SetWindowTextA(w->command, text);
    FocusTo(w->command);
    // The End key passes through CommandProc to the edit control and sets the caret behind the
    // name. It is posted, so it is handled after the text and the focus are in place.
    PostMessageA(w->command, WM_KEYDOWN, VK_END, 0);
}

// --- Control procedures ------------------------------------------------------------

// Enter runs the field; with Ctrl held it always does. When the right Ctrl
// key is the Enter key (ZRIGHTCTRL), Enter moves down a row instead.
void EnterKey(Session* session, FileListRec* rec, HWND field)
{
    if (SessRightCtrl(session) && GetKeyState(VK_CONTROL) >= 0) {
        // The Down key is posted to the same field, so its own key handler decides where to go:
        // from the command field to row 0, from a row to the next one.
        PostMessageA(field, WM_KEYDOWN, VK_DOWN, 0);
        return;
    }
    RunField(session, rec, field);
}

// The key-up of the right Ctrl key runs the field when it is the Enter key.
bool RightCtrlUp(Session* session, FileListRec* rec, HWND field, WPARAM wParam, LPARAM lParam)
{
    if (!SessRightCtrl(session) || !KeyIsRightCtrl(field, static_cast<UINT>(wParam), lParam))
        return false;
    RunField(session, rec, field);
    return true;
}

// Returns 0 when the key is used up and -1 when CommandProc should pass it on to the edit control.
LRESULT CommandKey(Session* session, FileListRec* rec, HWND field, UINT vk)
{
    FlistWindow* w = WinOf(rec);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    char text[256] = "";
    switch (vk) {
    case VK_RETURN: EnterKey(session, rec, field); return 0;
    case VK_TAB: GetKeyState(VK_SHIFT) < 0 ? FocusPrev(rec, field) : FocusNext(rec, field); return 0;
    case VK_PRIOR:
    case VK_NEXT: {
        bool up = vk == VK_PRIOR;
        GetWindowTextA(field, text, sizeof text);
        // Without Ctrl, the text in the field is the scroll amount: "5" and Page Down run "DOWN
        // 5", and the field is emptied. With Ctrl the text is neither used nor cleared.
        std::string command = ctrl ? (up ? "TOP" : "BOTTOM") : (up ? "UP" : "DOWN");
        if (!ctrl && text[0] != '\0') {
            command += std::string(" ") + text;
            SetWindowTextA(field, "");
        }
        FileListCommand(session, command.c_str());
        return 0;
    }
    case VK_UP: FocusTo(w->lcmd[LastRow(rec)]); return 0;
    case VK_DOWN: FocusTo(w->lcmd[0]); return 0;
    case VK_INSERT: MsgOut(session, "Overtype mode not supported in Primary Command Field.", 1, 2); return 0;
    default: return FunctionKey(field, vk) ? 0 : -1;
    }
}

LRESULT CALLBACK CommandProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = nullptr;
    FileListRec* rec = RecOf(field, &session);
    if (rec == nullptr)
        return CallWindowProcA(g_editProc, field, message, wParam, lParam);
    // This comes before the switch because F10 and keys pressed with Alt arrive as WM_SYSKEYDOWN,
    // which the WM_KEYDOWN case never sees.
    if (FunctionKeySysMessage(field, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_SETFOCUS:
        WinOf(rec)->focused = field;
        // FileListsMainResized sets this flag, so a list is laid out again only when its command
        // field next gets the focus. It is cleared before the command is posted, so a further
        // focus change does not post it twice.
        if (rec->resizeOnFocus) {
            rec->resizeOnFocus = 0;
            CmdPost(session, "FILELIST RESIZE");
        }
        break;
    case WM_KEYDOWN:
        if (CommandKey(session, rec, field, static_cast<UINT>(wParam)) == 0)
            return 0;
        break;
    case WM_KEYUP:
        if (RightCtrlUp(session, rec, field, wParam, lParam))
            return 0;
        break;
    case WM_CHAR:
        if (Swallowed(wParam))
            return 0;
        if (RunCtrlLetter(session, field, wParam))
            return 0;
        break;
    case WM_MOUSEWHEEL: Wheel(session, wParam); return 0;
    default: break;
    }
    return CallWindowProcA(g_editProc, field, message, wParam, lParam);
}

// After a character: the field's text becomes the row's mark.
void RowTextChanged(Session* session, FileListRec* rec, HWND field, int row)
{
    char text[8] = "";
    GetWindowTextA(field, text, sizeof text);
    // The row must be a valid index. A row with no entry below the end of the list cannot hold a
    // mark, so whatever was typed there is wiped.
    DirEntry* e = rec->rowEntries[row];
    if (e == nullptr) {
        SetWindowTextA(field, "");
        return;
    }
    // The old mark goes before the new text is checked. A blank field therefore just unmarks the
    // row, and a text such as "c1" leaves the row unmarked, with the text still in the field to be
    // corrected. Leading blanks are skipped, so " d" marks the entry with "d".
    FileListUnmarkEntry(session, e);
    const char* p = text;
    while (*p == ' ')
        p++;
    for (const char* q = p; *q != '\0'; q++) {
        if (!isalpha(static_cast<unsigned char>(*q))) {
            Box(field, "Line command must be alpha character (a..z).");
            FocusTo(field);
            return;
        }
    }
    if (*p != '\0')
        FlistMarkEntry(session, e, p);
}

// As in CommandKey, 0 means used up and -1 means pass it on.
LRESULT RowKey(Session* session, FileListRec* rec, HWND field, int row, UINT vk)
{
    FlistWindow* w = WinOf(rec);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    int last = LastRow(rec);
    switch (vk) {
    case VK_RETURN: EnterKey(session, rec, field); return 0;
    case VK_TAB:
        if (GetKeyState(VK_SHIFT) < 0)
            row == 0 ? FocusPrev(rec, field) : FocusTo(w->lcmd[row - 1]);
        else
            row >= last ? FocusNext(rec, field) : FocusTo(w->lcmd[row + 1]);
        return 0;
    case VK_UP:
        // At row 0 the list scrolls under the cursor while there are entries above; the focus
        // moves to the command field only when the first entry is on screen.
        if (row > 0) {
            FocusTo(w->lcmd[row - 1]);
        } else if (rec->topRow == 0) {
            FocusTo(w->command);
        } else {
            FileListCommand(session, "UP 1");
            FocusTo(w->lcmd[0]);
        }
        return 0;
    case VK_DOWN:
        if (row < last) {
            // With topRow 10 and lastIndex 29, row 19 shows the last entry (10 + 19 = 29), so Down
            // leaves for the command field. Otherwise the list scrolls by one.
            FocusTo(w->lcmd[row + 1]);
        } else if (rec->topRow >= rec->lastIndex || rec->topRow + row >= rec->lastIndex) {
            FocusTo(w->command);
        } else {
            FileListCommand(session, "DOWN 1");
            // LastRow is worked out again here because the scroll has changed topRow, so the value
            // taken at the start may be out of date.
            FocusTo(w->lcmd[LastRow(rec)]);
        }
        return 0;
    case VK_PRIOR: FileListCommand(session, ctrl ? "TOP" : "UP"); return 0;
    case VK_NEXT: FileListCommand(session, ctrl ? "BOTTOM" : "DOWN"); return 0;
    case VK_INSERT: MsgOut(session, "Overtype mode not supported in Line Command Field.", 1, 2); return 0;
    case VK_DELETE:
        // Delete removes the mark and the whole text, not one character, so that entry and field
        // stay in step.
        if (rec->rowEntries[row] != nullptr)
            FileListUnmarkEntry(session, rec->rowEntries[row]);
        SetWindowTextA(field, "");
        return 0;
    case VK_HOME: FocusTo(w->command); return 0;
    default: return FunctionKey(field, vk) ? 0 : -1;
    }
}

LRESULT CALLBACK RowFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = nullptr;
    FileListRec* rec = RecOf(field, &session);
    if (rec == nullptr)
        return CallWindowProcA(g_editProc, field, message, wParam, lParam);
    FlistWindow* w = WinOf(rec);
    int row = RowOf(w->lcmd, field);
    if (FunctionKeySysMessage(field, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_SETFOCUS: w->focused = field; break;
    case WM_KEYDOWN:
        if (RowKey(session, rec, field, row, static_cast<UINT>(wParam)) == 0)
            return 0;
        break;
    case WM_KEYUP:
        if (RightCtrlUp(session, rec, field, wParam, lParam))
            return 0;
        break;
    case WM_CHAR: {
        if (Swallowed(wParam))
            return 0;
        // Backspace is kept out here because it must edit the field and then update the mark like
        // any typed character.
        if (wParam < 32 && wParam != 8 && RunCtrlLetter(session, field, wParam))
            return 0;
        // The edit control has to take the character first, because RowTextChanged reads the new
        // text back from the field. Paste and cut by key come this way too.
        LRESULT result = CallWindowProcA(g_editProc, field, message, wParam, lParam);
        RowTextChanged(session, rec, field, row);
        return result;
    }
    case WM_LBUTTONDOWN:
        // FileListMainDeactivated clears this flag. The first click after that only sets it again
        // and goes to the edit control, so returning to the program with a click on a row does not
        // change the selection.
        if (!rec->clickArmed) {
            rec->clickArmed = 1;
            break;
        }
        ClickSelect(session, rec, row);
        FocusTo(field);
        break;
    case WM_RBUTTONDOWN: RowPopup(session, rec, field, lParam); return 0;
    case WM_MOUSEWHEEL: Wheel(session, wParam); return 0;
    default: break;
    }
    return CallWindowProcA(g_editProc, field, message, wParam, lParam);
}

// The main window's caption names the list on top. It is set when the rows
// change and again after a name pane is painted, so that a base caption set
// meanwhile (at the end of the start-up, on activation) gives way to it.
void ShowListCaption(Session* session, const FileListRec* rec)
{
    if (session == nullptr || session->frontEnd == nullptr || !DlgStkTopIs(session, FRAME_FILELIST) ||
        FileListStackTop(session) != rec)
        return;
    char caption[300];
    FileListCaption(rec, caption, sizeof caption);
    char shown[300] = "";
    if (HWND main = MainWindowOf(session))
        GetWindowTextA(main, shown, sizeof shown);
    const size_t length = strlen(caption);
    // Only the end of the window text is compared, so a prefix before the caption does no harm: "A
    // - B" already shows the caption "B". Without this test, each paint of a name pane would set
    // the title again.
    const size_t shownLength = strlen(shown);
    if (shownLength >= length && strcmp(shown + shownLength - length, caption) == 0)
        return; // it says so already
    session->frontEnd->SetTitle(session, caption);
}

void PaintPane(FileListRec* rec, HWND pane, int row, bool namePane)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(pane, &ps);
    // Null for a row below the end of the list. Such a row is painted grey, and the text functions
    // are still called, with a null entry.
    DirEntry* e = rec->rowEntries[row];
    bool selected = e != nullptr && e->selected;
    RECT r;
    GetClientRect(pane, &r);
    HBRUSH brush = CreateSolidBrush(selected ? kSelectedFill : kGrey);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    HFONT font = GuiHfont(SessDialogFont(SessFromWindow(pane)));
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkColor(dc, selected ? kSelectedFill : kGrey);
    SetTextColor(dc, selected ? RGB(255, 255, 255) : (e != nullptr && e->isDirectory ? kDirText : RGB(0, 0, 0)));
    char text[512];
    if (namePane) {
        FileListNameText(rec, e, text, sizeof text);
    } else {
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        // The number of average characters that fit the pane: a right edge of 399 and a width of 8
        // give 400 / 8 = 50. The limit of 500 below keeps the text within the 512-byte buffer.
        int chars = tm.tmAveCharWidth > 0 ? (r.right + 1) / tm.tmAveCharWidth : 0;
        FileListInfoText(rec, e, std::min(chars, 500), text, sizeof text);
    }
    TextOutA(dc, 2, 2, text, static_cast<int>(strlen(text)));
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(pane, &ps);
    // The caption is set after EndPaint, so the title change is not made in the middle of painting
    // the pane.
    if (namePane)
        ShowListCaption(SessFromWindow(pane), rec);
}

// Serves both kinds of pane. The name array is searched first, and a hit there also tells
// PaintPane which text to draw.
LRESULT CALLBACK PaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = nullptr;
    FileListRec* rec = RecOf(pane, &session);
    if (rec == nullptr)
        return CallWindowProcA(g_staticProc, pane, message, wParam, lParam);
    FlistWindow* w = WinOf(rec);
    int nameRow = RowOf(w->name, pane);
    int row = nameRow >= 0 ? nameRow : RowOf(w->info, pane);
    switch (message) {
    case WM_PAINT: PaintPane(rec, pane, row, nameRow >= 0); return 0;
    case WM_LBUTTONDOWN:
        if (!rec->clickArmed) {
            rec->clickArmed = 1;
            break;
        }
        FocusTo(w->lcmd[row]);
        ClickSelect(session, rec, row);
        return 0;
    case WM_LBUTTONDBLCLK: RunField(session, rec, pane); return 0;
    case WM_RBUTTONDOWN: RowPopup(session, rec, pane, lParam); return 0;
    case WM_MOUSEWHEEL: Wheel(session, wParam); return 0;
    default: break;
    }
    return CallWindowProcA(g_staticProc, pane, message, wParam, lParam);
}

// Only notes the focus and passes everything on. The previous procedure is read from the button's
// own property, and it is needed even when no record is found.
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    FileListRec* rec = RecOf(button);
    if (rec != nullptr && message == WM_SETFOCUS)
        WinOf(rec)->focused = button;
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(button, "RYXPrev"));
    return CallWindowProcA(previous, button, message, wParam, lParam);
}

// --- Making the window ------------------------------------------------------------

HWND Control(HWND parent, DWORD exStyle, const char* cls, const char* text, DWORD style, int id, HFONT font)
{
    // Controls are made with no size; OpMoveRows and OpMoveHeadings place them later. For a child
    // window the menu argument carries the control id.
    HWND h = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    if (h != nullptr && font != nullptr)
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return h;
}

void SubclassButton(HWND button)
{
    // The property must be stored before the procedure is replaced, because ButtonProc reads it
    // for every message it gets.
    SetPropA(button, "RYXPrev", reinterpret_cast<HANDLE>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
    SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc));
}

bool CreateControls(Session* session, FileListRec* rec, FlistWindow* w)
{
    HFONT font = GuiHfont(SessDialogFont(session));
    HWND p = w->list;
    w->command = Control(p, WS_EX_CLIENTEDGE, "EDIT", "", ES_AUTOHSCROLL, kCommandId, font);
    w->back = Control(p, 0, "BUTTON", "<", BS_DEFPUSHBUTTON, kButtonId, font);
    w->open = Control(p, 0, "BUTTON", "Open", BS_DEFPUSHBUTTON, kButtonId, font);
    w->close = Control(p, 0, "BUTTON", "x", BS_PUSHBUTTON, kButtonId, font);
    bool ok = w->command && w->back && w->open && w->close;
    bool paths = rec->list != nullptr && rec->list->hasPaths;
    for (int h = 0; h < FLIST_HEAD_COUNT; h++) {
        // The Ext heading exists only when extensions have their own column, and the Path heading
        // only when the list has paths. Their slots stay null otherwise, and that is not a
        // failure.
        if ((h == FLIST_HEAD_EXT && !rec->extSeparate) || (h == FLIST_HEAD_PATH && !paths))
            continue;
        w->headings[h] = Control(p, 0, "BUTTON", kHeadingTexts[h], BS_PUSHBUTTON, kButtonId, font);
        ok = ok && w->headings[h];
    }
    for (int i = 0; i < FLIST_ROWS && ok; i++) {
        w->lcmd[i] = Control(p, WS_EX_CLIENTEDGE, "EDIT", "", 0, kFirstRowId + i, font);
        // Without SS_NOTIFY a static control lets mouse messages through to its parent, and
        // PaneProc would get no clicks.
        w->name[i] = Control(p, 0, "STATIC", "", SS_NOTIFY, 0, font);
        w->info[i] = Control(p, 0, "STATIC", "", SS_NOTIFY, 0, font);
        ok = w->lcmd[i] && w->name[i] && w->info[i];
        if (ok)
            SendMessageA(w->lcmd[i], EM_LIMITTEXT, 2, 0);
    }
    w->vscroll = Control(p, 0, "SCROLLBAR", "", SBS_VERT, kVScrollId, nullptr);
    w->hscroll = Control(p, 0, "SCROLLBAR", "", SBS_HORZ, kHScrollId, nullptr);
    w->corner = Control(p, 0, "STATIC", "", WS_BORDER, 0, nullptr);
    w->status = Control(p, 0, "STATIC", "", SS_LEFTNOWORDWRAP, 0, font);
    ok = ok && w->vscroll && w->hscroll && w->corner && w->status;
    // Controls already made are left alone on failure. They are children of the list window and go
    // when it is destroyed.
    if (!ok)
        return false;
    // Must be read before the subclassing below. Taken afterwards, the pointers would lead back to
    // CommandProc and PaneProc, which would then call themselves without end.
    g_editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w->command, GWLP_WNDPROC));
    g_staticProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w->name[0], GWLP_WNDPROC));
    SetWindowLongPtrA(w->command, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CommandProc));
    for (int i = 0; i < FLIST_ROWS; i++) {
        SetWindowLongPtrA(w->lcmd[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RowFieldProc));
        SetWindowLongPtrA(w->name[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaneProc));
        SetWindowLongPtrA(w->info[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaneProc));
    }
    for (HWND b : {w->back, w->open, w->close})
        SubclassButton(b);
    for (HWND h : w->headings)
        if (h != nullptr)
            SubclassButton(h);
    // Positions run from 0 to 100 whatever the size of the list; VScroll and HScroll scale them
    // back by dividing by 100.
    SetScrollRange(w->vscroll, SB_CTL, 0, 100, FALSE);
    SetScrollRange(w->hscroll, SB_CTL, 0, 100, FALSE);
    return true;
}

bool OpCreate(Session* session, FileListRec* rec)
{
    HWND main = MainWindowOf(session);
    auto* w = new FlistWindow{};
    // The struct is attached before any window exists, so after a failure the record still leads
    // to whatever was made and OpDestroy can release it. While the list window is being created
    // its handle is still null here, so FileListWndProc leaves those messages to the default
    // procedure.
    rec->window = w;
    w->list = CreateWindowExA(0, "RYXFileList", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 0, 0, 0,
                              0, main, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE)),
                              nullptr);
    if (w->list == nullptr) {
        MessageBoxA(main, "Unable to create window for file list.", kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    WindowTagSession(w->list, session);
    if (!CreateControls(session, rec, w)) {
        MessageBoxA(main, "Unable to create windows for file list.", kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

// Can be called for a half-made window or for none. The popup menus belong to no window and must
// be destroyed by hand, while the controls go with the list window. The struct is deleted only
// after DestroyWindow, because that call still sends messages to procedures that read it. The null
// pointer then makes WinOf report no window.
void OpDestroy(FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w == nullptr)
        return;
    if (w->rowPopup != nullptr)
        DestroyMenu(w->rowPopup);
    if (w->commandPopup != nullptr)
        DestroyMenu(w->commandPopup);
    if (w->list != nullptr)
        DestroyWindow(w->list);
    delete w;
    rec->window = nullptr;
}

void OpRowsChanged(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w == nullptr)
        return;
    SetWindowTextA(w->status, rec->statusText.text);
    for (int i = 0; i < FLIST_ROWS; i++) {
        DirEntry* e = rec->rowEntries[i];
        const char* want = e != nullptr ? e->pendingCommand.text : "";
        char have[8] = "";
        GetWindowTextA(w->lcmd[i], have, sizeof have);
        // Setting the text of an edit control moves its caret to the start, so a field that
        // already shows the pending command, as it does while the user types, is left alone.
        if (strcmp(have, want) != 0)
            SetWindowTextA(w->lcmd[i], want);
        // The pane paints itself; its window text names the row for tools
        // that read windows (screen readers, the tests).
        char name[300];
        FileListNameText(rec, e, name, sizeof name);
        SetWindowTextA(w->name[i], e != nullptr ? name : "");
        InvalidateRect(w->name[i], nullptr, FALSE);
        InvalidateRect(w->info[i], nullptr, FALSE);
    }
    ShowListCaption(session, rec);
}

void OpRepaint(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w != nullptr)
        RedrawWindow(w->list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A null handle stands for a heading that was not made and is skipped.
void Move(HWND h, const FileListRect& r)
{
    if (h != nullptr)
        MoveWindow(h, r.x, r.y, r.width, r.height, TRUE);
}

// The geometry describes row 0, and row i lies i times rowHeight lower: with a height of 20, row 3
// is moved down by 60. Rows past visibleRows are not hidden but shrunk to no size, so a later
// layout brings them back just by moving them.
void OpMoveRows(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w == nullptr)
        return;
    const FileListGeometry& g = rec->geo;
    MoveWindow(w->list, 0, 0, g.width, g.height, FALSE);
    Move(w->command, g.command);
    Move(w->back, g.back);
    Move(w->open, g.open);
    Move(w->close, g.close);
    for (int i = 0; i < FLIST_ROWS; i++) {
        bool shown = i < g.visibleRows;
        int dy = i * g.rowHeight;
        auto at = [&](FileListRect r) {
            r.y += dy;
            if (!shown)
                r.width = r.height = 0;
            return r;
        };
        Move(w->lcmd[i], at(g.lcmd));
        Move(w->name[i], at(g.namePane));
        Move(w->info[i], at(g.infoPane));
    }
    Move(w->vscroll, g.vscroll);
    Move(w->hscroll, g.hscroll);
    Move(w->corner, g.corner);
    Move(w->status, g.status);
    InvalidateRect(w->list, nullptr, TRUE);
}

void OpMoveHeadings(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w == nullptr)
        return;
    for (int h = 0; h < FLIST_HEAD_COUNT; h++)
        Move(w->headings[h], rec->geo.headings[h]);
    InvalidateRect(w->list, nullptr, TRUE);
}

// Hides by size, not by visibility; the next OpMoveRows shows the list again.
void OpHide(Session* session, FileListRec* rec)
{
    if (FlistWindow* w = WinOf(rec))
        MoveWindow(w->list, 0, 0, 0, 0, FALSE);
}

void OpFocusCommand(Session* session, FileListRec* rec)
{
    if (FlistWindow* w = WinOf(rec))
        FocusTo(w->command);
}

void OpFocusRow(Session* session, FileListRec* rec, int row)
{
    FlistWindow* w = WinOf(rec);
    if (w != nullptr && row >= 0 && row < FLIST_ROWS)
        FocusTo(w->lcmd[row]);
}

// Asks Windows for the focus instead of using the remembered control, and gives -1 when the focus
// is not in a row field.
int OpFocusedRow(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    return w != nullptr ? RowOf(w->lcmd, GetFocus()) : -1;
}

void OpSetScroll(Session* session, FileListRec* rec)
{
    FlistWindow* w = WinOf(rec);
    if (w == nullptr)
        return;
    SetScrollPos(w->vscroll, SB_CTL, FileListVScrollPos(rec), TRUE);
    SetScrollPos(w->hscroll, SB_CTL, FileListHScrollPos(rec), TRUE);
}

bool OpMetrics(Session* session, FileListMetrics* m)
{
    HWND main = MainWindowOf(session);
    if (main == nullptr)
        return false;
    // The dialog font is selected only to be measured and is put back before the context is
    // released.
    HDC dc = GetDC(main);
    HFONT font = GuiHfont(SessDialogFont(session));
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(main, dc);
    RECT r;
    GetWindowRect(main, &r);
    // Neither measure can be 0, so it can be used as a divisor.
    m->charWidth = std::max<int>(tm.tmAveCharWidth, 1);
    m->lineHeight = std::max<int>(tm.tmHeight, 1);
    // This is the outer size of the main window. The frame, caption and menu measures below are
    // what a layout needs to get from it to the inner area.
    m->mainWidth = r.right - r.left;
    m->mainHeight = r.bottom - r.top;
    m->maximized = IsZoomed(main) != 0;
    m->frameWidth = GetSystemMetrics(SM_CXSIZEFRAME);
    m->frameHeight = GetSystemMetrics(SM_CYSIZEFRAME);
    m->captionHeight = GetSystemMetrics(SM_CYCAPTION);
    m->menuHeight = GetSystemMetrics(SM_CYMENU);
    return true;
}

// The entries are matched by position, so their order must follow the members of
// FileListWindowOps.
constexpr FileListWindowOps kOps = {
    OpCreate,       OpDestroy,  OpRowsChanged, OpRepaint,    OpMoveRows,   OpMoveHeadings,
    OpHide,         OpFocusCommand, OpFocusRow, OpFocusedRow, OpSetScroll, OpMetrics,
    nullptr, // the rows are those that fit the computed layout
};

// --- Global commands -------------------------------------------------------------

void VScroll(Session* session, FileListRec* rec, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP: FileListCommand(session, "UP 1"); break;
    case SB_LINEDOWN: FileListCommand(session, "DOWN 1"); break;
    case SB_PAGEUP: FileListCommand(session, "UP"); break;
    case SB_PAGEDOWN: FileListCommand(session, "DOWN"); break;
    case SB_THUMBTRACK: {
        // The thumb position is a percentage of lastIndex: at 40 with lastIndex 250 the top row
        // becomes 100. The product is taken in 64 bits so a long list cannot overflow it. Dragging
        // sends many messages, and those that give the same row are skipped.
        int row = static_cast<int>(static_cast<int64_t>(HIWORD(wParam)) * rec->lastIndex / 100);
        if (row != rec->topRow)
            FileListTopRow(session, row);
        break;
    }
    default: break;
    }
}

void HScroll(Session* session, FileListRec* rec, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: FileListCommand(session, "LEFT 1"); break;
    case SB_LINERIGHT: FileListCommand(session, "RIGHT 1"); break;
    case SB_PAGELEFT: FileListCommand(session, "LEFT"); break;
    case SB_PAGERIGHT: FileListCommand(session, "RIGHT"); break;
    case SB_THUMBTRACK:
        // At 50 with an infoWidth of 80 the offset is 40. At 100 it would be 80, so it is limited
        // to 79 and one column stays in view; a width of 0 gives 0. The offset is set directly,
        // without a command, so rows, columns, headings and scroll bar are refreshed here.
        rec->hOffset = std::min<int>(HIWORD(wParam) * rec->infoWidth / 100, std::max(rec->infoWidth - 1, 0));
        FileListRedraw(session, true);
        FileListCalcColumns(session);
        FileListMoveHeadings(session);
        FileListSetHScroll(session);
        break;
    default: break;
    }
}

} // namespace

LRESULT CALLBACK FileListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Session* session = nullptr;
    FileListRec* rec = RecOf(window, &session);
    // The record is that of the top list, so messages for any other list window, or for one still
    // being made, go to the default procedure.
    if (rec == nullptr || WinOf(rec)->list != window)
        return DefWindowProcA(window, message, wParam, lParam);
    FlistWindow* w = WinOf(rec);
    switch (message) {
    case WM_VSCROLL: VScroll(session, rec, wParam); return 0;
    case WM_HSCROLL: HScroll(session, rec, wParam); return 0;
    case WM_COMMAND: {
        auto control = reinterpret_cast<HWND>(lParam);
        // The edit controls send notifications of their own here, such as a change of text, and
        // only clicks may run anything.
        if (HIWORD(wParam) != BN_CLICKED || control == nullptr)
            break;
        // The "<" button opens the command menu; the other buttons and the headings are told apart
        // in RunField by their handles.
        if (control == w->back)
            CommandPopup(rec);
        else if (control != w->command)
            RunField(session, rec, control);
        return 0;
    }
    case WM_EXITSIZEMOVE:
        rec->frameRepaintPending = 1;
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_CLOSE: PfKeyExecute(session, 3); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_HOME) {
            FocusTo(w->command);
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Connects this window code to the list logic. The table of operations is static, so the pointer
// stays valid for the whole run.
void FileListWindowInstall()
{
    FileListWindowOpsSet(&kOps);
    PrimaryFileListTableSet(FileListCmdTable);
}

// Null when the session has no file list or the list on top has no window.
HWND FileListCommandField(Session* session)
{
    FlistWindow* w = WinOf(FileListStackTop(session));
    return w != nullptr ? w->command : nullptr;
}

// Marks every list of the session, not just the top one. Each is laid out when its command field
// next gets the focus, and its next click selects at once.
void FileListsMainResized(Session* session)
{
    for (auto* rec = static_cast<FileListRec*>(SListNext(SessFlistViews(session))); rec != nullptr;
         rec = static_cast<FileListRec*>(ListNext(rec))) {
        rec->resizeOnFocus = 1;
        rec->clickArmed = 1;
    }
}

// Does nothing unless a file list is the top frame. The click that brings the program back then
// only arms the list again, as RowFieldProc and PaneProc show.
void FileListMainDeactivated(Session* session)
{
    if (!DlgStkTopIs(session, FRAME_FILELIST))
        return;
    if (FileListRec* rec = FileListStackTop(session))
        rec->clickArmed = 0;
}
