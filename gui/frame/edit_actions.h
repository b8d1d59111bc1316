// The edit actions of ryxgui: the cursor and editing keys of the edit area,
// the menu and toolbar items that act on the current task, the items of the
// edit area's popup menu and the Enter of the primary-command field, each
// known by a small number. Most actions become a primary-command text for
// the task's command processor; the keys call the edit operations directly.
// After every action the rows the task flagged are repainted and the caret
// is placed.
#pragma once

#include <windows.h>

struct Session;
struct EditTask;

enum EditActionId : int {
    // Keys of the edit area.
    EA_CURSOR_UP = 1,
    EA_CURSOR_DOWN = 2,
    EA_CURSOR_LEFT = 3,
    EA_CURSOR_RIGHT = 4,
    EA_CURSOR_TOP_ROW = 5,
    EA_CURSOR_FIRST_DATA_LINE = 6, // the data line of the lowest filled row
    EA_CURSOR_LAST_DATA_ROW = EA_CURSOR_FIRST_DATA_LINE,
    EA_WORD_LEFT = 7,
    EA_WORD_RIGHT = 8,
    EA_BACKSPACE = 9,
    EA_BACK_TAB = 10,
    EA_DELETE_TO_END = 11,
    EA_NEW_LINE = 12,
    EA_DELETE_CHAR = 13,
    EA_END_OF_TEXT = 14,
    EA_ENTER = 16,
    EA_TAB = 17,
    // Items that run a primary command.
    EA_BOTTOM = 104,
    EA_CANCEL = 105,
    EA_CHANGE = 106,
    EA_COLSPASTE = 111,
    EA_USERCMD_COMPILE = 114,
    EA_COPY = 116,
    EA_CUT = 117,
    EA_DBLCLICK = 118,
    EA_DELETE = 119,
    EA_DOWN = 121,
    EA_END = 127,
    EA_COMMAND_ENTER = 128,
    EA_EXCLUDE = 129,
    EA_EXPORT = 131,
    EA_OPEN = 132,
    EA_FIND = 135,
    EA_HELP = 142,
    EA_IMPORT = 143,
    EA_LEFT = 150,
    EA_LOCATE = 151,
    EA_MATCH = 152,
    EA_NEW = 154,
    EA_PASTE = 155,
    EA_PRIMOPT = 157,
    EA_PRINT = 158,
    EA_RCHANGE = 163,
    EA_REPEAT = 165,
    EA_RESET = 166,
    EA_RFIND = 168,
    EA_RIGHT = 169,
    EA_USERCMD_RUN = 170,
    EA_SAVE = 171,
    EA_SAVEAS = 172,
    EA_SELECT_ALL = 173,
    EA_SELECT_EOL = 174,
    EA_SLOPTIONS = 175,
    EA_SPLIT = 176,
    EA_TOP = 180,
    EA_UNDO = 181,
    EA_UP = 182,
    EA_VARS = 184,
    // The user items of the edit area's popup menu.
    EA_POPUP_PCMD_BASE = 240, // item n of ZEDIT.POP.PCMD.n is 240 + n
    EA_POPUP_PCMD_FIRST = 241,
    EA_POPUP_PCMD_LAST = 252,
    EA_POPUP_LCMD_BASE = 260, // item n of ZEDIT.POP.LCMD.n is 260 + n
    EA_POPUP_LCMD_FIRST = 261,
    EA_POPUP_LCMD_LAST = 272,
    // A primary-command line handed over in lParam.
    EA_COMMAND_LINE = 342,
};

// Longest text read from the primary-command field.
constexpr int EDIT_ACTION_FIELD_MAX = 256;

// Runs action id on the current task; nothing without one, and nothing for
// an id the table does not hold. lParam: 1 for a scroll-bar step (UP, DOWN,
// LEFT, RIGHT by one), the command text for EA_COMMAND_LINE. Always 0.
int EditActionRun(Session* session, int id, LPARAM lParam);

// The user popup items: ZEDIT.POP.PCMD.n runs as a primary command,
// ZEDIT.POP.LCMD.n as the line command ":<value>" of the cursor line. An
// empty setting (emptied after the menu was built) does nothing.
void EditPopupPcmdRun(Session* session, int n);
void EditPopupLcmdRun(Session* session, int n);

// The selection mode a cursor movement takes: 0 without Shift; with Shift 2
// (stream) right of the prefix area and 3 (whole lines) inside it.
int EditActionSelectMode(bool shiftDown, const EditTask* task);

// Repaints the rows of the current task when it asks for it and places the
// caret (and the scroll-bar thumbs) when it asks for that.
void EditActionAfter(Session* session);

// --- Test seam ----------------------------------------------------------------
// What the actions reach beyond the task: the task's command processor, the
// Enter processing of the prefix areas, the Shift key and the cursor
// operations. A null member keeps the built-in one; the previous set is
// returned so a test can put it back.
struct EditActionHooks {
    void (*runCommand)(Session* session, const char* text);
    int (*enterProcess)(EditTask* task);
    bool (*shiftDown)();
    void (*cursorMove)(EditTask* task, int id, int mode);
};
EditActionHooks EditActionSetHooks(const EditActionHooks& hooks);
