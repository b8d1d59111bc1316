// The dialog procedure and the control subclasses of definition-built
// dialogs.
#include "gui/dialogs/dialog_proc.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/code_pages.h"
#include "core/lists.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_def.h"
#include "shell/function_keys.h"
#include "gui/frame/global_cmd.h"
#include "shell/session_windows.h"

namespace {

// Session whose dialog is running, shared by the procedures below because Windows calls them with
// nothing but a window handle. From it ContextOf reaches the cache, the current dialog and the
// object. While it is null, SessionOf asks SessFromWindow instead.
Session* g_running = nullptr;
// Right Ctrl went down alone in a dialog control with ZRIGHTCTRL on.
bool g_rightCtrlPending = false;

// Bounds both the menu built by ListPopupShow and the command ids DlgListProc accepts, so the two
// must stay in step: ids 1 to 16 are the subscripts of the popup variable.
constexpr int kPopupItemsMax = 16;
// Size of the stack array in ListDeselectAll, and so the number of selected rows one space key can
// clear.
constexpr int kSpaceDeselectMax = 100;
constexpr int kVarNameSize = 320;

Session* SessionOf(HWND window)
{
    return g_running != nullptr ? g_running : SessFromWindow(window);
}

DlgObj* FirstObj(const DlgDef* dialog)
{
    return static_cast<DlgObj*>(SListNext(&dialog->objects));
}

DlgObj* NextObj(const DlgObj* obj)
{
    return static_cast<DlgObj*>(ListNext(obj));
}

// Finds a control by its exact handle. The dialog window itself and the edit inside a combo box
// match no object and give null; for that edit use ComboOfEdit.
DlgObj* ObjOfWindow(DlgDef* dialog, HWND window)
{
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o))
        if (o->window == window)
            return o;
    return nullptr;
}

HWND DialogWindow(DlgDef* dialog)
{
    return static_cast<HWND>(dialog->window);
}

std::string VarName(const char* stem, const char* suffix)
{
    return std::string(stem) + suffix;
}

std::string VarNameN(const char* stem, int n)
{
    return std::string(stem) + "." + std::to_string(n);
}

const char* Var(Session* s, const std::string& name)
{
    return VarGetValue(s, name.c_str());
}

void SetVar(Session* s, const std::string& name, const char* value)
{
    VarSetValue(s, name.c_str(), value);
}

std::string WindowText(HWND window)
{
    int n = GetWindowTextLengthA(window);
    // One byte more than the text length, since GetWindowTextA writes a terminator too. The string
    // is then cut to what was copied: for "abc" n is 3, the buffer 4, and the result 3 characters
    // long.
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    int got = GetWindowTextA(window, text.data(), n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::string ListRowText(HWND list, int row)
{
    LRESULT n = SendMessageA(list, LB_GETTEXTLEN, row, 0);
    // LB_ERR means there is no such row; without this test -1 would be turned into a buffer size.
    if (n == LB_ERR)
        return "";
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    // Drops the terminator, and any slack as well, because LB_GETTEXTLEN may report more than the
    // text really takes.
    text.resize(strlen(text.c_str()));
    return text;
}

// Undoes the mnemonic mark that DlgButtonLabel puts in front of a label: "&OK" gives "OK". One
// leading ampersand is skipped; any later one stays.
const char* WithoutAmpersand(const char* label)
{
    return label[0] == '&' ? label + 1 : label;
}

// Objects that the HOME key passes over when it looks for the first control to focus.
bool IsPassive(const DlgObj* o)
{
    return o->type == DLG_STATIC || o->type == DLG_OUTPUT || o->type == DLG_SEPARATOR;
}

// Where a procedure of this file finds its data.
struct DlgContext {
    Session* session = nullptr;
    DlgCache* cache = nullptr;
    DlgDef* dialog = nullptr;
    DlgObj* obj = nullptr;
};

// Rebuilds the context from the window handle on each message. Any of the pointers can be null:
// cache and dialog when nothing is current, obj when the handle is the dialog itself or a combo's
// inner edit. Callers test what they use.
DlgContext ContextOf(HWND control)
{
    DlgContext c;
    c.session = SessionOf(control);
    c.cache = DlgCacheOf(c.session);
    c.dialog = c.cache != nullptr ? c.cache->current : nullptr;
    if (c.dialog != nullptr)
        c.obj = ObjOfWindow(c.dialog, control);
    return c;
}

// Hands a message on to the procedure the control had before Subclass. CallWindowProcA is required
// here, as the value SetWindowLongPtrA returned may be a handle that cannot be called directly.
// With nothing saved, DefWindowProcA takes the message.
LRESULT CallSaved(const DlgContext& c, DlgSavedProc which, HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    void* saved = c.cache != nullptr ? c.cache->savedProcs[which] : nullptr;
    if (saved == nullptr)
        return DefWindowProcA(w, m, wp, lp);
    return CallWindowProcA(reinterpret_cast<WNDPROC>(saved), w, m, wp, lp);
}

// Replaces a control's window procedure and keeps the old one. There is one slot per kind, not per
// window, so the windows sharing a slot must have had the same procedure: statics and outputs
// share SAVED_STATIC, buttons and checkboxes SAVED_BUTTON.
void Subclass(DlgCache* cache, DlgSavedProc which, HWND window, WNDPROC proc)
{
    // If the window already had this procedure, saving it would make CallSaved call the same
    // procedure again without end, hence the comparison that follows.
    auto old = reinterpret_cast<void*>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    if (old != reinterpret_cast<void*>(proc))
        cache->savedProcs[which] = old;
}

// Ends the dialog the cancelling way: DlgProc answers WM_CLOSE by setting cancelled, and the
// controls are not collected. The message is posted, not sent, so the control procedure that asked
// for it returns first.
void PostClose(DlgDef* dialog)
{
    if (dialog != nullptr && dialog->window != nullptr)
        PostMessageA(DialogWindow(dialog), WM_CLOSE, 0, 0);
}

// A null object leaves the current one as it was, so a window that matches no object cannot clear
// it.
void MakeCurrent(DlgDef* dialog, DlgObj* obj)
{
    if (dialog != nullptr && obj != nullptr)
        dialog->current = obj;
}

// --- Opening -------------------------------------------------------------------

std::string DoubledAmpersands(const char* text)
{
    std::string out;
    for (const char* p = text; *p != '\0'; p++) {
        out += *p;
        if (*p == '&')
            out += '&';
    }
    return out;
}

// Loads a list from its stem variable: the row count in ".0", the rows in ".1" and up, and the
// zero-based first visible row in ".Top". Empty rows are left out, so a list position can be lower
// than the subscript the row came from.
void ListFill(Session* s, DlgObj* o)
{
    HWND list = static_cast<HWND>(o->window);
    // Redrawing is off while the rows are added, to avoid flicker and a repaint per row; it must
    // be turned on again at the end or the list stays unpainted.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int n = VarGetInt(s, VarName(o->var, ".0").c_str());
    for (int i = 1; i <= n; i++) {
        const char* row = Var(s, VarNameN(o->var, i));
        if (row[0] != '\0')
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    int top = VarGetInt(s, VarName(o->var, ".Top").c_str());
    SendMessageA(list, LB_SETTOPINDEX, top, 0);
    SendMessageA(list, LB_SETCARETINDEX, top, FALSE);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

// Ties an object to its control, subclasses it by type and shows its initial value from the
// variables. Inputs, lists, modifiable combos, buttons and checkboxes also claim the current place
// if it is still free, so the first of them in file order gets the focus when no object has the
// focus flag.
void OpenObject(HWND dlg, const DlgContext& c, DlgObj* o)
{
    Session* s = c.session;
    HWND w = GetDlgItem(dlg, o->id);
    o->window = w;
    // An object without a control keeps a null window, which DlgCollect later takes as the sign to
    // pass it over.
    if (w == nullptr)
        return;
    switch (o->type) {
    case DLG_STATIC:
        Subclass(c.cache, SAVED_STATIC, w, DlgStaticProc);
        break;
    case DLG_OUTPUT:
        Subclass(c.cache, SAVED_STATIC, w, DlgStaticProc);
        SetWindowTextA(w, DoubledAmpersands(VarGetValue(s, o->var)).c_str());
        break;
    case DLG_INPUT:
        Subclass(c.cache, SAVED_EDIT, w, DlgEditProc);
        SetWindowTextA(w, VarGetValue(s, o->var));
        if (c.dialog->current == nullptr)
            c.dialog->current = o;
        break;
    case DLG_LIST:
        Subclass(c.cache, SAVED_LIST, w, DlgListProc);
        if (c.dialog->current == nullptr)
            c.dialog->current = o;
        ListFill(s, o);
        break;
    case DLG_COMBO:
        if (o->modifiable) {
            // In a combo with an edit field the keys go to that child window, not to the combo, so
            // the child is what has to be subclassed.
            if (HWND edit = GetWindow(w, GW_CHILD))
                Subclass(c.cache, SAVED_COMBO_EDIT, edit, DlgComboEditProc);
            if (c.dialog->current == nullptr)
                c.dialog->current = o;
        } else {
            Subclass(c.cache, SAVED_COMBO, w, DlgComboProc);
        }
        DlgComboFill(s, o);
        break;
    case DLG_BUTTON: {
        Subclass(c.cache, SAVED_BUTTON, w, DlgButtonProc);
        char label[DLG_VALUE_SIZE + 2];
        DlgButtonLabel(s, o, label, sizeof label);
        SetWindowTextA(w, label);
        if (c.dialog->current == nullptr)
            c.dialog->current = o;
        // Clears the answer of an earlier run; a dialog closed by cancelling does not reach
        // DlgCollect and so leaves it empty.
        SetVar(s, VarName(c.dialog->name.c_str(), ".BtnPushed"), "");
        break;
    }
    case DLG_CHECKBOX:
        Subclass(c.cache, SAVED_BUTTON, w, DlgButtonProc);
        if (c.dialog->current == nullptr)
            c.dialog->current = o;
        SendMessageA(w, BM_SETCHECK, VarIsTrue(s, o->var) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case DLG_SEPARATOR:
        Subclass(c.cache, SAVED_SEPARATOR, w, DlgSeparatorPaint);
        break;
    default:
        break;
    }
}

// Runs on WM_INITDIALOG, when the controls exist but are not yet shown. The order matters: the
// window is recorded first, then the current object is settled from the focus flags, then
// OpenObject fills the gaps, and last the focus is moved to the result.
void OpenDialog(HWND dlg)
{
    DlgContext c = ContextOf(dlg);
    if (c.dialog == nullptr)
        return;
    c.dialog->window = dlg;
    const char* title = c.dialog->title.c_str();
    // A title such as "&ZTITLE" names a variable: the value of ZTITLE becomes the caption. If that
    // value is empty, the caption the window already has stays.
    if (title[0] == '&' && toupper(static_cast<unsigned char>(title[1])) == 'Z') {
        const char* caption = VarGetValue(c.session, title + 1);
        if (caption[0] != '\0')
            SetWindowTextA(dlg, caption);
    }
    // The definition lives in the session's cache, so current may still point at the object of an
    // earlier run.
    c.dialog->current = nullptr;
    for (DlgObj* o = FirstObj(c.dialog); o != nullptr; o = NextObj(o))
        if (o->focus)
            c.dialog->current = o;
    for (DlgObj* o = FirstObj(c.dialog); o != nullptr; o = NextObj(o))
        OpenObject(dlg, c, o);
    if (c.dialog->current == nullptr)
        for (DlgObj* o = FirstObj(c.dialog); o != nullptr && c.dialog->current == nullptr; o = NextObj(o))
            if (o->type != DLG_STATIC && o->type != DLG_OUTPUT)
                c.dialog->current = o;
    // As the dialog manager moves the focus: a field's text is selected,
    // so that typing replaces it.
    if (c.dialog->current != nullptr && c.dialog->current->window != nullptr)
        SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c.dialog->current->window), TRUE);
}

// --- Commands from the controls ---------------------------------------------------

bool IsCancelButton(const DlgObj* o)
{
    // A button cancels by its flag or by its text. The text comparison is exact in case, so
    // "CANCEL" needs the flag.
    return o->cancel || (o->text != nullptr && (strcmp(o->text, "Cancel") == 0 || strcmp(o->text, "&Cancel") == 0));
}

DlgObj* DefaultButton(DlgDef* dialog)
{
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o))
        if (o->type == DLG_BUTTON && o->isDefault)
            return o;
    return nullptr;
}

// The button has to be made current before DlgEnd, because DlgCollect takes the pushed button's
// label from the current object.
void ButtonPushed(DlgDef* dialog, DlgObj* o)
{
    MakeCurrent(dialog, o);
    if (IsCancelButton(o))
        PostClose(dialog);
    else
        DlgEnd(static_cast<HWND>(o->window));
}

// Handles WM_COMMAND sent to the dialog. When lParam holds a control's handle, the object's type
// decides which notifications count; for lists, combos and checkboxes they end the dialog just
// when the object has the commit flag.
void ControlCommand(HWND dlg, WPARAM wParam, LPARAM lParam)
{
    DlgContext c = ContextOf(dlg);
    if (c.dialog == nullptr)
        return;
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    DlgObj* o = lParam != 0 ? ObjOfWindow(c.dialog, reinterpret_cast<HWND>(lParam)) : nullptr;
    if (o == nullptr) {
        // Enter and ESC as the dialog manager turns them into commands.
        if (id == IDCANCEL) {
            PostClose(c.dialog);
        } else if (id == IDOK) {
            // Enter without a default button does nothing, and the dialog stays open.
            if (DlgObj* def = DefaultButton(c.dialog))
                ButtonPushed(c.dialog, def);
        }
        return;
    }
    switch (o->type) {
    case DLG_LIST:
        if (code == LBN_DBLCLK && o->commit)
            DlgEnd(dlg);
        break;
    case DLG_COMBO:
        if (code == CBN_SELCHANGE && o->commit)
            DlgEnd(dlg);
        break;
    case DLG_CHECKBOX:
        if (o->commit)
            DlgEnd(dlg);
        break;
    case DLG_BUTTON:
        if (code == BN_CLICKED)
            ButtonPushed(c.dialog, o);
        break;
    default:
        break;
    }
}

// --- Keys ---------------------------------------------------------------------------

void PostMainCommand(Session* session, const char* command)
{
    GuiRunCommand(session, command, 1);
}

void NoMeaning(HWND window, int key)
{
    char text[64];
    snprintf(text, sizeof text, "F%d has no meaning in dialog.", key);
    MessageBoxA(GetAncestor(window, GA_ROOT), text, "RYX/QF", MB_OK);
}

// Ends the dialog when right Ctrl is released with no other key pressed in between. DlgCtlKeyDown
// sets the pending flag on its key-down and clears it on other keys, so right Ctrl+C, for example,
// does not end the dialog.
bool RightCtrlKeyUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYUP || !KeyIsRightCtrl(window, static_cast<UINT>(wParam), lParam))
        return false;
    DlgContext c = ContextOf(window);
    if (c.session == nullptr || !SessRightCtrl(c.session) || !g_rightCtrlPending)
        return false;
    g_rightCtrlPending = false;
    DlgEnd(window);
    return true;
}

// Key-down, key-up of the right Ctrl key and ESC, as every focusable
// control treats them; true when the message was taken.
bool CommonKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    // F10 reaches a window as WM_SYSKEYDOWN, unlike the other plain function keys, so it is let in
    // by name. DlgCtlKeyDown answers 0 for a key it took, which is turned into true here.
    if (message == WM_KEYDOWN || (message == WM_SYSKEYDOWN && wParam == VK_F10))
        return DlgCtlKeyDown(window, message, wParam, lParam) == 0;
    if (message == WM_KEYUP)
        return RightCtrlKeyUp(window, message, wParam, lParam);
    if (message == WM_CHAR && wParam == VK_ESCAPE) {
        PostClose(ContextOf(window).dialog);
        return true;
    }
    return false;
}

// The edit of a combo is its direct child, so the parent's handle is the one recorded in the
// object.
DlgObj* ComboOfEdit(DlgDef* dialog, HWND edit)
{
    return dialog != nullptr ? ObjOfWindow(dialog, GetParent(edit)) : nullptr;
}

// --- Lists ----------------------------------------------------------------------------

void ListPage(DlgDef* dialog, int request)
{
    DlgObj* cur = dialog->current;
    if (cur == nullptr || cur->window == nullptr)
        return;
    HWND list = static_cast<HWND>(cur->window);
    int itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    int page = itemHeight > 0 ? cur->cy / itemHeight : 1;
    if (page < 1)
        page = 1;
    int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    int newTop;
    if (request == SB_PAGEUP) {
        newTop = top - page < 0 ? 0 : top - page;
    } else {
        // Paging down stops with the last page full. With 25 rows, a page of 10 and top 10, t is
        // 20 and r is 5, less than a page, so the new top is 15 and rows 15 to 24 show.
        int t = top + page;
        int r = count - t;
        newTop = r < page ? top + r : t;
    }
    // A list shorter than a page gives a negative top: 5 rows, page 10, top 0 makes r -5.
    if (newTop < 0)
        newTop = 0;
    SendMessageA(list, LB_SETTOPINDEX, newTop, 0);
    SendMessageA(list, LB_SETCARETINDEX, newTop, FALSE);
}

void ListDeselectAll(HWND list)
{
    int selected[kSpaceDeselectMax];
    LRESULT n = SendMessageA(list, LB_GETSELITEMS, kSpaceDeselectMax, reinterpret_cast<LPARAM>(selected));
    // LB_GETSELITEMS fails on a single-selection list, whose selection therefore stays.
    if (n == LB_ERR)
        return;
    for (int i = 0; i < static_cast<int>(n); i++)
        SendMessageA(list, LB_SETSEL, FALSE, selected[i]);
}

// Stores the choice in ".Reply" of the popup variable of the current object, so that object must
// have a popup; the callers see to it. Then it ends the dialog as a commit, which collects the
// other controls too.
void PopupReply(const DlgContext& c, const char* reply, HWND list)
{
    SetVar(c.session, VarName(c.dialog->current->popup, ".Reply"), reply);
    DlgEnd(list);
}

void ListPopupShow(const DlgContext& c, HWND list, LPARAM lParam)
{
    DlgObj* o = c.obj;
    // The menu is rebuilt from the variables each time it is opened; the previous one is destroyed
    // first, so an object holds one menu at most.
    if (o->popupMenu != nullptr)
        DestroyMenu(static_cast<HMENU>(o->popupMenu));
    HMENU menu = CreatePopupMenu();
    o->popupMenu = menu;
    int n = VarGetInt(c.session, VarName(o->popup, ".0").c_str());
    if (n > kPopupItemsMax)
        n = kPopupItemsMax;
    for (int i = 1; i <= n; i++) {
        const char* item = Var(c.session, VarNameN(o->popup, i));
        // A separator uses up its number. With "---" as item 2, the next entry still has id 3,
        // which lets DlgListProc use the command id as the subscript.
        if (strcmp(item, "---") == 0)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(i), item);
    }
    // The casts to short keep the sign of the coordinates. TrackPopupMenu wants screen coordinates
    // while the mouse message brings client ones, hence the conversion.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(list, &at);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, list, nullptr);
}

// Draws a text in the object's own colours. The caller must have checked that c.obj is set.
// BeginPaint and EndPaint have to stay paired, for without them the area remains invalid and
// WM_PAINT keeps coming.
void StaticPaint(const DlgContext& c, HWND window, const char* text)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    COLORREF bg = SessPaletteColour(c.session, c.obj->background);
    HBRUSH brush = CreateSolidBrush(bg);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    SetTextColor(dc, SessPaletteColour(c.session, c.obj->foreground));
    SetBkColor(dc, bg);
    TextOutA(dc, 0, 0, text, static_cast<int>(strlen(text)));
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
}

} // namespace

// --- Public --------------------------------------------------------------------------

void DlgSetRunningSession(Session* session)
{
    // A session set here takes precedence over the one found from the window, for messages of any
    // window handled in these procedures; null brings the search by window back.
    g_running = session;
}

Session* DlgRunningSession()
{
    return g_running;
}

// Puts an ampersand before the text, which makes its first letter the mnemonic: "OK" becomes
// "&OK". A text such as "&ZLABEL" is replaced by the value of ZLABEL first. A label too long for
// the buffer is cut and still terminated.
void DlgButtonLabel(Session* session, const DlgObj* o, char* out, size_t outSize)
{
    const char* text = o->text != nullptr ? o->text : "";
    if (text[0] == '&' && toupper(static_cast<unsigned char>(text[1])) == 'Z')
        snprintf(out, outSize, "&%s", VarGetValue(session, text + 1));
    else
        snprintf(out, outSize, "&%s", text);
}

// The dialog's end is told by the EndDialog result: 0 from DlgEnd after the values were collected,
// 1 for help by F1, and 3 for WM_CLOSE. The flags in the DlgDef carry the details.
INT_PTR CALLBACK DlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OpenDialog(dlg);
        return FALSE; // the focus was set here
    case WM_COMMAND:
        ControlCommand(dlg, wParam, lParam);
        return TRUE;
    case WM_CHAR:
        if (wParam == VK_ESCAPE)
            PostMessageA(dlg, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_CLOSE: {
        DlgContext c = ContextOf(dlg);
        if (c.dialog != nullptr)
            c.dialog->cancelled = 1;
        EndDialog(dlg, 3);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Key-down handling shared by the control procedures. Returns 0 when the key was taken and must
// not reach the control, 1 when it should go on to the saved procedure.
int DlgCtlKeyDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DlgContext c = ContextOf(window);
    if (c.dialog == nullptr)
        return 1;
    const UINT vk = static_cast<UINT>(wParam);
    if (vk == VK_CONTROL && KeyIsRightCtrl(window, vk, lParam)) {
        if (!SessRightCtrl(c.session))
            return 1;
        g_rightCtrlPending = true;
        return 0;
    }
    // Any other key makes the held right Ctrl part of a combination, so its release must no longer
    // end the dialog.
    g_rightCtrlPending = false;
    switch (vk) {
    case VK_HOME:
        // Gives the focus to the first object in file order that is not passive. As the key counts
        // as taken, HOME does not move the caret inside an input field.
        for (DlgObj* o = FirstObj(c.dialog); o != nullptr; o = NextObj(o)) {
            if (!IsPassive(o)) {
                c.dialog->current = o;
                SetFocus(static_cast<HWND>(o->window));
                break;
            }
        }
        return 0;
    case VK_F1:
        c.dialog->helpRequested = 1;
        // Help ends the dialog directly, without DlgCollect, so the typed values are not stored in
        // the variables.
        EndDialog(DialogWindow(c.dialog), 1);
        return 0;
    case VK_F2:
        PostMainCommand(c.session, "SPLITH");
        return 0;
    case VK_F3:
        PostClose(c.dialog);
        return 0;
    case VK_F4:
        // F4 goes the same way as F3, so cancelled gets set as well; this flag is what tells the
        // two apart.
        c.dialog->returnRequested = 1;
        PostClose(c.dialog);
        return 0;
    case VK_F9:
        PostMainCommand(c.session, "SWAP");
        return 0;
    case VK_F5: case VK_F6: case VK_F7: case VK_F8: case VK_F10: case VK_F11: case VK_F12:
        // The function key codes are consecutive: VK_F5 - VK_F1 is 4, plus 1 gives the 5 shown in
        // the message.
        NoMeaning(window, static_cast<int>(vk - VK_F1) + 1);
        return 0;
    default:
        return 1;
    }
}

// What the edit, combo and button controls differ in: which saved
// procedure they hand on to, which messages make them the current object,
// and whether typed characters are filtered (TAB and ENTER swallowed, high
// codes translated).
struct ControlKind {
    DlgSavedProc saved;
    bool currentOnFocus;
    bool currentOnClick;
    bool typesText;
    bool comboEdit; // the edit inside a combo box: the combo is the object
};

constexpr ControlKind kEditKind = {SAVED_EDIT, true, true, true, false};
// ContextOf finds no object for this edit, as its handle is not recorded; comboEdit makes
// ControlProc look up the parent.
constexpr ControlKind kComboEditKind = {SAVED_COMBO_EDIT, true, true, true, true};
constexpr ControlKind kComboKind = {SAVED_COMBO, false, true, false, false};
// A button becomes current through the focus a click gives it, so it needs no click rule of its
// own.
constexpr ControlKind kButtonKind = {SAVED_BUTTON, true, false, false, false};

// Common body of the edit, combo and button procedures. It first updates the current object, then
// filters typed characters, then offers the message to CommonKeys; what is left goes to the saved
// procedure, with a translated character in wp if there was one.
LRESULT ControlProc(const ControlKind& kind, HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    DlgContext c = ContextOf(w);
    if (c.session == nullptr)
        return DefWindowProcA(w, m, wp, lp);
    if ((m == WM_SETFOCUS && kind.currentOnFocus) || (m == WM_LBUTTONDOWN && kind.currentOnClick))
        MakeCurrent(c.dialog, kind.comboEdit ? ComboOfEdit(c.dialog, w) : c.obj);
    if (m == WM_CHAR && kind.typesText) {
        if (wp == VK_TAB || wp == VK_RETURN)
            return 0;
        // Codes from 128 up are exchanged through the table if the session asks for it; the mask
        // keeps the index between 0 and 255.
        if (wp >= 128 && SessXlateInput(c.session))
            wp = XlateIsoToPcTable[wp & 0xFF];
    }
    LRESULT result;
    if (CommonKeys(w, m, wp, lp, &result))
        return result;
    return CallSaved(c, kind.saved, w, m, wp, lp);
}

LRESULT CALLBACK DlgEditProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ControlProc(kEditKind, w, m, wp, lp);
}

LRESULT CALLBACK DlgComboEditProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ControlProc(kComboEditKind, w, m, wp, lp);
}

LRESULT CALLBACK DlgComboProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ControlProc(kComboKind, w, m, wp, lp);
}

LRESULT CALLBACK DlgButtonProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ControlProc(kButtonKind, w, m, wp, lp);
}

// Lists have a procedure of their own because paging, space, letters and the popup menu are
// treated differently from the other controls. Cases that return 0 keep the message from the list
// box; those that break let it act as usual.
LRESULT CALLBACK DlgListProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    DlgContext c = ContextOf(w);
    if (c.session == nullptr)
        return DefWindowProcA(w, m, wp, lp);
    if (c.dialog == nullptr || c.obj == nullptr)
        return CallSaved(c, SAVED_LIST, w, m, wp, lp);
    switch (m) {
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
        MakeCurrent(c.dialog, c.obj);
        break;
    case WM_KEYDOWN:
        if (wp == VK_PRIOR || wp == VK_NEXT) {
            // Page keys are turned into scroll messages for the current object's window, so
            // keyboard and scroll bar paging both end up in ListPage.
            if (c.dialog->current != nullptr && c.dialog->current->window != nullptr)
                PostMessageA(static_cast<HWND>(c.dialog->current->window), WM_VSCROLL,
                             wp == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
            return 0;
        }
        if (DlgCtlKeyDown(w, m, wp, lp) == 0)
            return 0;
        break;
    case WM_KEYUP:
        if (RightCtrlKeyUp(w, m, wp, lp))
            return 0;
        break;
    case WM_VSCROLL:
        if (c.dialog->current == nullptr || c.dialog->current->type != DLG_LIST)
            DlgScrollKeepFocus(c.session);
        if (LOWORD(wp) == SB_PAGEUP || LOWORD(wp) == SB_PAGEDOWN) {
            ListPage(c.dialog, LOWORD(wp));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wp == VK_ESCAPE) {
            PostClose(c.dialog);
            return 0;
        }
        // Space clears the selection instead of toggling the row under the caret, as the list box
        // would do by itself.
        if (wp == ' ') {
            ListDeselectAll(w);
            return 0;
        }
        // For a list with a popup, a letter answers without opening the menu: "d" stores "D" in
        // ".Reply" and ends the dialog.
        if (isalpha(static_cast<int>(wp)) && wp < 128 && c.dialog->current != nullptr &&
            c.dialog->current->popup != nullptr) {
            char letter[2] = {static_cast<char>(toupper(static_cast<int>(wp))), '\0'};
            PopupReply(c, letter, w);
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
        if (c.obj->popup != nullptr) {
            MakeCurrent(c.dialog, c.obj);
            ListPopupShow(c, w, lp);
            return 0;
        }
        break;
    case WM_COMMAND:
        // A choice from the popup arrives here because the list was given to TrackPopupMenu as the
        // owner. Menu commands have lp 0, and the id is the subscript of the chosen item.
        if (lp == 0 && LOWORD(wp) >= 1 && LOWORD(wp) <= kPopupItemsMax && c.obj->popup != nullptr) {
            // Copied into a string so that the text does not depend on the variable's storage
            // while the reply is being set.
            std::string item = Var(c.session, VarNameN(c.obj->popup, LOWORD(wp)));
            MakeCurrent(c.dialog, c.obj);
            PopupReply(c, item.c_str(), w);
            return 0;
        }
        break;
    default:
        break;
    }
    return CallSaved(c, SAVED_LIST, w, m, wp, lp);
}

// Paints the text itself when the definition gave colours and there is something to show; an empty
// text, or an object without colours, is painted by the saved procedure.
LRESULT CALLBACK DlgStaticProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    DlgContext c = ContextOf(w);
    if (c.session == nullptr)
        return DefWindowProcA(w, m, wp, lp);
    if (m == WM_PAINT && c.obj != nullptr && c.obj->colourGiven) {
        std::string text = c.obj->type == DLG_OUTPUT ? VarGetValue(c.session, c.obj->var)
                                                     : (c.obj->text != nullptr ? c.obj->text : "");
        if (!text.empty()) {
            StaticPaint(c, w, text.c_str());
            return 0;
        }
    }
    if (m == WM_CHAR && wp == VK_ESCAPE) {
        PostClose(c.dialog);
        return 0;
    }
    return CallSaved(c, SAVED_STATIC, w, m, wp, lp);
}

LRESULT CALLBACK DlgSeparatorPaint(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    DlgContext c = ContextOf(w);
    if (c.session == nullptr)
        return DefWindowProcA(w, m, wp, lp);
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT r;
        GetClientRect(w, &r);
        // Sets the pair of lines around the middle: at a height of 16 the grey one is at y 7 and
        // the white one at y 8.
        DlgSeparatorDraw(w, dc, 0, r.bottom / 2 - 1, r.right);
        EndPaint(w, &ps);
        return 0;
    }
    if (m == WM_CHAR && wp == VK_ESCAPE) {
        PostClose(c.dialog);
        return 0;
    }
    return CallSaved(c, SAVED_SEPARATOR, w, m, wp, lp);
}

// A grey line with a white one just below it looks engraved.
void DlgSeparatorDraw(HWND, HDC dc, int x, int y, int length)
{
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(100, 100, 100));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, grey);
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + length, y);
    SelectObject(dc, white);
    MoveToEx(dc, x, y + 1, nullptr);
    LineTo(dc, x + length, y + 1);
    // The pens must be out of the device context before they are deleted; GDI does not delete an
    // object that is still selected.
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(white);
}

// Reloads the combo from its stem variable. It is used when the dialog opens and again by
// CollectCombo. An empty ".0" leaves the combo without rows.
void DlgComboFill(Session* s, DlgObj* o)
{
    if (o == nullptr || o->window == nullptr || o->var == nullptr)
        return;
    HWND combo = static_cast<HWND>(o->window);
    SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    if (Var(s, VarName(o->var, ".0"))[0] != '\0') {
        int n = VarGetInt(s, VarName(o->var, ".0").c_str());
        for (int i = 1; i <= n; i++) {
            const char* row = Var(s, VarNameN(o->var, i));
            if (row[0] != '\0')
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        }
        const char* select = Var(s, VarName(o->var, ".Select"));
        int n1 = VarGetInt(s, VarName(o->var, ".Select").c_str());
        // ".Select" counts from 1 and the combo from 0: a value of 3 is sent as 2. An empty value
        // or 0 selects nothing.
        if (select[0] != '\0' && n1 != 0)
            SendMessageA(combo, CB_SETCURSEL, n1 - 1, 0);
    }
    SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
}

// Moves the current place and the focus to the next list after the current object in file order,
// or to the first list when nothing is current. If no list follows, nothing changes.
void DlgScrollKeepFocus(Session* session)
{
    DlgDef* dialog = DlgCurrent(session);
    if (dialog == nullptr)
        return;
    bool after = dialog->current == nullptr;
    for (DlgObj* o = FirstObj(dialog); o != nullptr; o = NextObj(o)) {
        if (after && o->type == DLG_LIST) {
            dialog->current = o;
            HWND list = static_cast<HWND>(o->window);
            SetFocus(list);
            SendMessageA(list, LB_SETCARETINDEX, SendMessageA(list, LB_GETTOPINDEX, 0, 0), FALSE);
            return;
        }
        // Tested after the list check, so the current object itself is not chosen, even if it is a
        // list.
        if (o == dialog->current)
            after = true;
    }
}

namespace {

// Stores the selected rows as ".Reply.1" and up, and their number in ".Reply.0". With two rows
// selected, ".Reply.0" is 2. The count is what bounds the valid entries, since higher ones are not
// cleared here; with no selection it is 0.
void CollectList(Session* s, DlgObj* o)
{
    HWND list = static_cast<HWND>(o->window);
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    int k = 0;
    if (o->multiselect) {
        // LB_GETSEL gives -1 on an error, so the test is for a value above 0 and not just for
        // non-zero.
        for (int row = 0; row < count; row++)
            if (SendMessageA(list, LB_GETSEL, row, 0) > 0)
                SetVar(s, VarName(o->var, ".Reply.") + std::to_string(++k), ListRowText(list, row).c_str());
    } else {
        LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (sel != LB_ERR && sel < count) {
            SetVar(s, VarName(o->var, ".Reply.1"), ListRowText(list, static_cast<int>(sel)).c_str());
            k = 1;
        }
    }
    SetVar(s, VarName(o->var, ".Reply.0"), std::to_string(k).c_str());
}

void CollectCombo(Session* s, DlgObj* o)
{
    HWND combo = static_cast<HWND>(o->window);
    LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (!o->modifiable) {
        // The stored position counts from 1, as DlgComboFill expects it. Without a selection the
        // variable keeps its value.
        if (sel != CB_ERR)
            SetVar(s, VarName(o->var, ".Select"), std::to_string(sel + 1).c_str());
        return;
    }
    if (sel != CB_ERR) {
        std::string row = Var(s, VarNameN(o->var, static_cast<int>(sel) + 1));
        VarPushValue(s, o->var, row.c_str());
    } else {
        // Nothing is selected, so the text was typed. Leading spaces are dropped, and a text of
        // nothing but spaces is not pushed.
        std::string typed = WindowText(combo);
        size_t start = typed.find_first_not_of(' ');
        if (start != std::string::npos)
            VarPushValue(s, o->var, typed.c_str() + start);
    }
    SetVar(s, VarName(o->var, ".SELECT"), "1");
    DlgComboFill(s, o);
}

} // namespace

// Writes the controls' state back to the variables, and works out which button counts as pushed.
// The controls must still exist. Without a current object nothing is stored.
void DlgCollect(HWND window)
{
    DlgContext c = ContextOf(window);
    if (c.dialog == nullptr || c.dialog->current == nullptr)
        return;
    Session* s = c.session;
    const std::string pushedVar = VarName(c.dialog->name.c_str(), ".BtnPushed");
    bool counted = false;
    // Stores the label as shown, without its leading ampersand. The counted flag it sets keeps the
    // default button from replacing the button really pushed.
    auto countButton = [&](DlgObj* button) {
        std::string label = WindowText(static_cast<HWND>(button->window));
        SetVar(s, pushedVar, WithoutAmpersand(label.c_str()));
        counted = true;
        return label;
    };
    // This comes before the loop so that the current button has precedence over the default one.
    if (c.dialog->current->type == DLG_BUTTON) {
        std::string label = countButton(c.dialog->current);
        if (strcmp(WithoutAmpersand(label.c_str()), "Help") == 0)
            c.dialog->helpRequested = 1;
    }
    for (DlgObj* o = FirstObj(c.dialog); o != nullptr; o = NextObj(o)) {
        if (o->window == nullptr)
            continue;
        switch (o->type) {
        case DLG_INPUT:
            SetVar(s, o->var, WindowText(static_cast<HWND>(o->window)).c_str());
            break;
        case DLG_LIST:
            CollectList(s, o);
            break;
        case DLG_COMBO:
            CollectCombo(s, o);
            break;
        case DLG_BUTTON:
            // When the dialog ends from another control, such as an input by right Ctrl, the
            // default button is reported as if it had been pushed.
            if (!counted && o->isDefault)
                countButton(o);
            break;
        case DLG_CHECKBOX:
            SetVar(s, o->var,
                   SendMessageA(static_cast<HWND>(o->window), BM_GETCHECK, 0, 0) == BST_CHECKED ? "TRUE" : "FALSE");
            break;
        default:
            break;
        }
    }
    // Neither a current nor a default button: the variable is emptied rather than left with an old
    // label.
    if (!counted)
        SetVar(s, pushedVar, "");
}

// The committing way to end a dialog, with result 0. The values are collected first, while the
// controls can still be read.
void DlgEnd(HWND window)
{
    DlgContext c = ContextOf(window);
    DlgCollect(window);
    if (c.dialog != nullptr && c.dialog->window != nullptr)
        EndDialog(DialogWindow(c.dialog), 0);
}
