// The editor-options sheet of both programs: each property is bound to one
// Z variable of the main profile. ryxgui edits 32 of them, ryx3270 a subset
// of 21 with its own choices for new edits and the scroll modes; the rows,
// the fill and the apply are shared, the program picks its table.
#pragma once

#include <cstddef>

struct Session;

// What applying a row does beyond storing its variable.
enum class EdOptEffect { Store, PopupP, PopupL, Leading, PfShow, WriteLock, VirtualLoad };

struct EdOptRow {
    const char* property;
    const char* spec;
    const char* variable;
    EdOptEffect effect;
};

struct EdOptTable {
    const EdOptRow* rows;
    size_t count;
};

// The 32 rows of ryxgui's sheet and the 21 of ryx3270's, in sheet order.
EdOptTable EdOptTableGui();
EdOptTable EdOptTablePanel();

// Adds one property to the caller's sheet; 0, or non-zero when it could not
// be added (the adder showed why).
using EdOptAdder = int (*)(Session* session, void* sheet, const char* name, const char* typeSpec, const char* value);

// Adds the popup command list of letter 'P' or 'L' (joined, cut to the
// longest the sheet carries).
int EdOptPopupFill(Session* session, void* sheet, EdOptAdder add, char letter);
// Stores a joined list into the twelve variables of the letter and says a
// restart is needed (as a box when popup is set, else on the message row).
void EdOptPopupApply(Session* session, const char* value, char letter, int popup);
// Adds every row of the table in order with its variable's current value.
// Every add is made; 0, or the non-zero result of a failed one.
int EdOptSheetFill(Session* session, const EdOptTable& table, void* sheet, EdOptAdder add);

// What applying a row may need of the program beyond the variables.
struct EdOptHooks {
    void (*fontRebuild)(Session* session) = nullptr; // after the line leading changed
    int popup = 1;                                   // how the restart message is shown
};
// Applies "name=value" of one property of the table: 0, or -1 for an item
// without '=' or a name the table lacks (exact case).
int EdOptApply(Session* session, const EdOptTable& table, const char* item, const EdOptHooks& hooks);
