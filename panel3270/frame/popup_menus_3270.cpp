// The popup menus of ryx3270 and the dispatcher of their item ids.
#include "panel3270/frame/popup_menus_3270.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/edit_panel.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_window.h"
#include "shell/edit_popup_items.h"
#include "shell/frame_stack.h"
#include "shell/session_windows.h"

namespace r3270 {

namespace {

// --- The system's menus ---

MenuHandle SystemCreate() { return GuiMenuHandle(CreatePopupMenu()); }

void SystemAppend(MenuHandle menu, int id, const char* text)
{
    AppendMenuA(GuiHmenu(menu), MF_STRING, static_cast<UINT_PTR>(id), text);
}

void SystemSeparator(MenuHandle menu) { AppendMenuA(GuiHmenu(menu), MF_SEPARATOR, 0, nullptr); }

void SystemDestroy(MenuHandle menu) { DestroyMenu(GuiHmenu(menu)); }

void SystemTrack(Session* session, MenuHandle menu, int x, int y)
{
    HWND window = GuiHwnd(SessWindow(session));
    if (window == nullptr)
        return;
    // TrackPopupMenu expects screen coordinates, while callers pass client ones.
    POINT at = {x, y};
    ClientToScreen(window, &at);
    TrackPopupMenu(GuiHmenu(menu), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

constexpr PopupMenuOps kSystemOps = {SystemCreate, SystemAppend, SystemSeparator, SystemDestroy, SystemTrack};
const PopupMenuOps* g_ops = &kSystemOps;

// The menus besides the edit popup, which the session record keeps. One
// session per process.
struct PopupMenus {
    MenuHandle fileList = nullptr;
    MenuHandle list = nullptr;
    MenuHandle path = nullptr;
    MenuHandle mask = nullptr;
};
PopupMenus g_menus;

// Clearing the slot makes a second Drop of it do nothing. The destroy call goes to whichever
// operations table is installed at that moment.
void Drop(MenuHandle* menu)
{
    if (*menu != nullptr)
        g_ops->destroy(*menu);
    *menu = nullptr;
}

// --- Ids ---

struct PopupIdRow {
    int first, last, base;
    PopupAction action;
};
// Each base is one less than its first id, so item numbers start at 1. The ranges must not
// overlap, because the decoder takes the first row that matches.
constexpr PopupIdRow kPopupIds[] = {
    {201, 215, POPUP_EDIT_PCMD_BASE, POPUP_EDIT_PCMD}, {221, 235, POPUP_EDIT_LCMD_BASE, POPUP_EDIT_LCMD},
    {241, 255, POPUP_FILELIST_BASE, POPUP_FILELIST},   {261, 275, POPUP_LIST_BASE, POPUP_LIST},
    {280, 287, POPUP_PATH_BASE, POPUP_PATH},           {290, 297, POPUP_MASK_BASE, POPUP_MASK},
};

// The start-up items of the file-list popup.
constexpr const char* kFileListDefaults[POPUP_START_ITEMS] = {
    "E-edit", "B-browse", "C-copy", "D-delete", "I-info", "M-move", "P-print", "R-rename", "U-usercmd", "X-exclude",
};

// Stem "ZLIST.POPCMD" with n = 3 reads ZLIST.POPCMD.3. A null value comes back as an empty string,
// which the callers treat as "no such item". The result is a copy, so it stays valid while a
// command changes variables.
std::string Numbered(Session* session, const char* stem, int n)
{
    char name[40];
    snprintf(name, sizeof name, "%s.%d", stem, n);
    const char* value = VarGetValue(session, name);
    return value != nullptr ? value : "";
}

bool TopDialogIs(Session* session, const char* a, const char* b)
{
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr || strcmp(top->kind.c_str(), FRAME_DIALOG) != 0)
        return false;
    return _stricmp(top->name.c_str(), a) == 0 || _stricmp(top->name.c_str(), b) == 0;
}

bool HistoryPanelOnTop(Session* session) { return TopDialogIs(session, "FLSTOPEN", "MULTOPEN"); }

// The field just left of the " v " button under the cursor gets the picked
// history item; the cursor row is repainted.
void HistoryPick(Session* session, const char* stem, int n)
{
    // Checked again here although HistoryPopupShow checked it too: the choice arrives as a later
    // message, and another panel may be on top by then.
    if (!HistoryPanelOnTop(session))
        return;
    DlmScreen* screen = SessGetScreen(session);
    const std::string value = Numbered(session, stem, n);
    if (screen == nullptr || value.empty())
        return;
    const int row = DlmGetCursorRow(screen);
    const int cursorCol = DlmGetCursorCol(screen);
    // The button is three cells wide, so three columns left of any of its cells lies outside it:
    // for a button on 39 to 41, cursor columns 39 to 41 look at 36 to 38. Near the left border
    // column 1 is used.
    const int col = cursorCol > 3 ? cursorCol - 3 : 1;
    DlmObject* field = DlmObjectAt(screen, row, col);
    // DlmObjectAt also returns buttons and scroll marks, which must not receive the text.
    if (field == nullptr || field->type != DLM_INPUT)
        return;
    DlmObjectSetText(screen, field, value.c_str());
    DlmInvalidateRows(screen, row, 1);
}

// The command text is fetched before the run, and nothing runs without a current task. The panel's
// follow-up comes after the command so that it sees the command's result.
void EditPopupRun(Session* session, EditPopupKind kind, int n)
{
    const std::string text = EditPopupCommandText(session, kind, n);
    if (text.empty() || SessCurrentTask(session) == nullptr)
        return;
    EditCommandRun(session, text.c_str());
    EditPanelAfterCommand(session);
}

// Empty items are skipped but the numbers do not close up: with item 2 empty, the menu holds ids
// base + 1 and base + 3, so a picked id still leads to its own variable. longest grows to the
// longest item's length; a caller that starts it at 0 and finds 0 afterwards knows that nothing
// was added.
void AppendStem(MenuHandle menu, Session* session, const char* stem, int first, int last, int base, int* longest)
{
    for (int n = first; n <= last; n++) {
        const std::string item = Numbered(session, stem, n);
        if (item.empty())
            continue;
        g_ops->append(menu, base + n, item.c_str());
        if (longest != nullptr && static_cast<int>(item.size()) > *longest)
            *longest = static_cast<int>(item.size());
    }
}

void Track(Session* session, MenuHandle menu, int x, int y)
{
    if (menu != nullptr)
        g_ops->track(session, menu, x, y);
}

} // namespace

// Id 213 gives POPUP_EDIT_PCMD with n = 13; an id in a gap between ranges, such as 218, gives
// POPUP_NONE.
PopupPick PopupIdDecode(int id)
{
    for (const PopupIdRow& row : kPopupIds)
        if (id >= row.first && id <= row.last)
            return {row.action, id - row.base};
    return {POPUP_NONE, 0};
}

void PopupCommandRun(Session* session, int id)
{
    if (session == nullptr)
        return;
    const PopupPick pick = PopupIdDecode(id);
    switch (pick.action) {
    case POPUP_EDIT_PCMD:
        EditPopupRun(session, EDIT_POPUP_PRIMARY, pick.n);
        return;
    case POPUP_EDIT_LCMD:
        EditPopupRun(session, EDIT_POPUP_LINE, pick.n);
        return;
    case POPUP_FILELIST:
        FileListPopupRun(session, pick.n);
        return;
    case POPUP_LIST:
        ListPopupRun(session, pick.n);
        return;
    case POPUP_PATH:
        PathHistoryPick(session, pick.n);
        return;
    case POPUP_MASK:
        MaskHistoryPick(session, pick.n);
        return;
    case POPUP_NONE:
        return;
    }
}

// The variable is read when the item is picked, not taken from the menu's text, so a value changed
// since the menu was built is the one that runs.
void FileListPopupRun(Session* session, int n)
{
    const std::string item = Numbered(session, "ZFLIST.POPCMD", n);
    if (!item.empty())
        FileListPopupCommand(session, item.c_str());
}

void ListPopupRun(Session* session, int n)
{
    const std::string item = Numbered(session, "ZLIST.POPCMD", n);
    if (!item.empty())
        DialogListLineCmdTyped(session, item.c_str());
}

void PathHistoryPick(Session* session, int n) { HistoryPick(session, "ZPOPUP.PATH", n); }

void MaskHistoryPick(Session* session, int n) { HistoryPick(session, "ZPOPUP.MASK", n); }

void HistoryPopupShow(Session* session, const char* operand)
{
    if (session == nullptr || operand == nullptr || !HistoryPanelOnTop(session))
        return;
    const bool path = _stricmp(operand, "OPENPATH") == 0;
    if (!path && _stricmp(operand, "OPENMASK") != 0)
        return;
    MenuHandle* kept = path ? &g_menus.path : &g_menus.mask;
    // The history may have changed since the last time, so the menu is rebuilt for each showing
    // and kept until the next one or until PopupMenusDestroy.
    Drop(kept);
    *kept = g_ops->create();
    if (*kept == nullptr)
        return;
    int longest = 0;
    AppendStem(*kept, session, path ? "ZPOPUP.PATH" : "ZPOPUP.MASK", 1, POPUP_HISTORY_ITEMS,
               path ? POPUP_PATH_BASE : POPUP_MASK_BASE, &longest);
    // No stored history: the empty menu stays in its slot but is not shown.
    if (longest == 0)
        return;
    DlmScreen* screen = SessGetScreen(session);
    const int w = DlmGetCellWidth(screen);
    const int h = DlmGetCellHeight(screen);
    // Places the menu left of the button by an estimated width of 5 pixels a character plus six
    // cells. With 8-pixel cells, button column 60 and a longest item of 20 characters, x is 480 -
    // (100 + 48) = 332. DlmButtonClick stored the button's column and row when it was clicked.
    int x = VarGetInt(session, "ZVBUTTONCOL") * w - (longest * 5 + 6 * w);
    if (x <= 0)
        x = 1;
    // Row times cell height is the lower edge of the button's row, before any top margin, so the
    // menu opens below the button.
    Track(session, *kept, x, VarGetInt(session, "ZVBUTTONROW") * h);
}

void PopupMenusCreate(Session* session)
{
    if (session == nullptr)
        return;
    // Without this a second call would overwrite the handles of the first set and leak them.
    PopupMenusDestroy(session);
    MenuHandle edit = g_ops->create();
    SessSetPopupMenu(session, edit);
    g_menus.fileList = g_ops->create();
    // The defaults replace whatever the ten variables held, and they must be set before AppendStem
    // reads them back for the menu.
    for (int n = 1; n <= POPUP_START_ITEMS; n++) {
        char name[32];
        snprintf(name, sizeof name, "ZFLIST.POPCMD.%d", n);
        VarSetValue(session, name, kFileListDefaults[n - 1]);
    }
    if (g_menus.fileList != nullptr)
        AppendStem(g_menus.fileList, session, "ZFLIST.POPCMD", 1, POPUP_START_ITEMS, POPUP_FILELIST_BASE, nullptr);
    if (edit == nullptr)
        return;
    for (int n = 1; n <= POPUP_START_ITEMS; n++) {
        const std::string item = EditPopupItem(session, EDIT_POPUP_PRIMARY, n);
        if (!item.empty())
            g_ops->append(edit, POPUP_EDIT_PCMD_BASE + n, item.c_str());
    }
    bool first = true;
    for (int n = 1; n <= POPUP_START_ITEMS; n++) {
        const std::string item = EditPopupItem(session, EDIT_POPUP_LINE, n);
        if (item.empty())
            continue;
        // The separator waits for the first line command that is not empty, so a menu without line
        // commands does not end in a bare line.
        if (first)
            g_ops->separator(edit);
        first = false;
        g_ops->append(edit, POPUP_EDIT_LCMD_BASE + n, item.c_str());
    }
}

void PopupMenusDestroy(Session* session)
{
    // Without a session the edit popup cannot be reached, but the other four menus are still
    // destroyed.
    if (session != nullptr) {
        MenuHandle edit = SessPopupMenu(session);
        Drop(&edit);
        // Drop cleared only the local copy of the handle, so the session's own slot is cleared
        // here.
        SessSetPopupMenu(session, nullptr);
    }
    Drop(&g_menus.fileList);
    Drop(&g_menus.list);
    Drop(&g_menus.path);
    Drop(&g_menus.mask);
}

// A count of 0 leaves an empty menu rather than none. Items 1 to 15 have ids that decode back to
// this list; its range ends at 275.
void ListPopupMenuSet(Session* session, int count)
{
    Drop(&g_menus.list);
    g_menus.list = g_ops->create();
    if (g_menus.list != nullptr)
        AppendStem(g_menus.list, session, "ZLIST.POPCMD", 1, count, POPUP_LIST_BASE, nullptr);
}

// The frame kind on top decides which menu can apply, and each kind then has its own test of the
// clicked row. False covers an unsuitable row, another kind of frame and a menu that was never
// created.
bool PopupRightClick(Session* session, int row, int x, int y)
{
    const char* kind = session != nullptr ? DlgStkTopKind(session) : nullptr;
    if (kind == nullptr)
        return false;
    MenuHandle menu = nullptr;
    if (strcmp(kind, FRAME_DIALOG) == 0) {
        // Only a LIST that has a popup of its own offers one: the menu of
        // an earlier panel's list must not act on this one.
        const TextDlgObj* list = DialogListObject(session);
        if (list != nullptr && list->hasPopup && DialogListRowHit(session, row))
            menu = g_menus.list;
    } else if (strcmp(kind, FRAME_FILELIST) == 0) {
        // Only a row that holds an entry has its line-command field.
        DlmScreen* screen = SessGetScreen(session);
        const DlmObject* field = screen != nullptr ? DlmObjectAt(screen, row, 1) : nullptr;
        if (FileListRowHit(session, row) != 0 && field != nullptr && field->type == DLM_INPUT)
            menu = g_menus.fileList;
    } else if (strcmp(kind, FRAME_TASK) == 0) {
        if (EditRowIsData(SessCurrentTask(session), row))
            menu = SessPopupMenu(session);
    }
    if (menu == nullptr)
        return false;
    Track(session, menu, x, y);
    return true;
}

// Menus made through one table are destroyed through the one set later, so call PopupMenusDestroy
// before changing tables.
void PopupMenuOpsSet(const PopupMenuOps* ops) { g_ops = ops != nullptr ? ops : &kSystemOps; }

MenuHandle SessGetEditPopup(const Session* session) { return session != nullptr ? SessPopupMenu(session) : nullptr; }
MenuHandle SessGetFileListPopup() { return g_menus.fileList; }
MenuHandle SessGetListPopup() { return g_menus.list; }
MenuHandle SessGetPathPopup() { return g_menus.path; }
MenuHandle SessGetMaskPopup() { return g_menus.mask; }

} // namespace r3270
