// The popup menus of ryx3270, its only Windows menus: the edit popup of a
// task, the file-list popup, the popup of a dialog's LIST rows and the
// path and mask history popups of the file-open and multi-open panels. A
// right click shows one; the chosen item comes back as WM_COMMAND with its
// id, and PopupCommandRun turns the id into the action.
#pragma once

#include "core/handles.h"

struct Session;

namespace r3270 {

// The ids of the items. Item n of a menu has the id base + n.
constexpr int POPUP_EDIT_PCMD_BASE = 200; // ZEDIT.POP.PCMD.n, 201 ..
constexpr int POPUP_EDIT_LCMD_BASE = 220; // ZEDIT.POP.LCMD.n, 221 ..
constexpr int POPUP_FILELIST_BASE = 240;  // ZFLIST.POPCMD.n, 241 ..
constexpr int POPUP_LIST_BASE = 260;      // ZLIST.POPCMD.n, 261 ..
constexpr int POPUP_PATH_BASE = 279;      // ZPOPUP.PATH.n, 280 .. 287
constexpr int POPUP_MASK_BASE = 289;      // ZPOPUP.MASK.n, 290 .. 297
// Items the start-up menus hold of each list; the history popups hold up
// to eight.
constexpr int POPUP_START_ITEMS = 10;
constexpr int POPUP_HISTORY_ITEMS = 8;

// What an id of a popup item does.
enum PopupAction : int {
    POPUP_NONE = 0,
    POPUP_EDIT_PCMD,
    POPUP_EDIT_LCMD,
    POPUP_FILELIST,
    POPUP_LIST,
    POPUP_PATH,
    POPUP_MASK,
};
struct PopupPick {
    PopupAction action;
    int n; // the item's number within its list
};
// The action and item number of an id (POPUP_NONE for an id no popup
// uses). The ranges reach past the items a start-up menu holds, so that
// ids 211-215 still run ZEDIT.POP.PCMD.11 to 15.
PopupPick PopupIdDecode(int id);

// The WM_COMMAND dispatcher for popup ids.
void PopupCommandRun(Session* session, int id);
// The item actions.
void FileListPopupRun(Session* session, int n);
void ListPopupRun(Session* session, int n);
void PathHistoryPick(Session* session, int n);
void MaskHistoryPick(Session* session, int n);
// POPUP OPENPATH / OPENMASK: the history popup at the " v " button that was
// clicked, on the file-open and multi-open panels only.
void HistoryPopupShow(Session* session, const char* operand);

// Start-up: the edit popup (its items read once now) and the file-list
// popup with the ten defaults of ZFLIST.POPCMD.n.
void PopupMenusCreate(Session* session);
// Exit: every popup menu destroyed.
void PopupMenusDestroy(Session* session);
// The dialog painter: the list popup made anew from ZLIST.POPCMD.1 .. count.
void ListPopupMenuSet(Session* session, int count);

// A right click at the client pixel x, y on screen row `row` (the screen
// and task cursors have moved there): the popup of the view on top when
// the row holds what it acts on. True when a popup was shown.
bool PopupRightClick(Session* session, int row, int x, int y);

// What the menus are made of. The program uses the system's popup menus;
// the tests record.
struct PopupMenuOps {
    MenuHandle (*create)();
    void (*append)(MenuHandle menu, int id, const char* text);
    void (*separator)(MenuHandle menu);
    void (*destroy)(MenuHandle menu);
    // Shows the menu at client pixel x, y of the main window; the chosen
    // id arrives later as WM_COMMAND.
    void (*track)(Session* session, MenuHandle menu, int x, int y);
};
// Null restores the system's.
void PopupMenuOpsSet(const PopupMenuOps* ops);

// The menus the session keeps (null when not made).
MenuHandle SessGetEditPopup(const Session* session);
MenuHandle SessGetFileListPopup();
MenuHandle SessGetListPopup();
MenuHandle SessGetPathPopup();
MenuHandle SessGetMaskPopup();

} // namespace r3270
