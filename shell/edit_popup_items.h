// The items of the edit popup menu both programs show on a right click in
// the edit area: the user's primary commands "ZEDIT.POP.PCMD.n" and line
// commands "ZEDIT.POP.LCMD.n", and the command text an item runs in the
// current task.
#pragma once

#include <string>

struct Session;

enum EditPopupKind : int {
    EDIT_POPUP_PRIMARY = 0, // ZEDIT.POP.PCMD.n
    EDIT_POPUP_LINE = 1,    // ZEDIT.POP.LCMD.n
};

// The item's text: the value of its variable; empty when it is unset.
std::string EditPopupItem(Session* session, EditPopupKind kind, int n);
// The edit command line the item runs: a primary command as it is, a line
// command behind ':' (the command processor then takes it as the line
// command of the cursor line). Empty when the item is.
std::string EditPopupCommandText(Session* session, EditPopupKind kind, int n);
