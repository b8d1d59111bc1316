// Dialog definitions of ryxgui: the records one definition file turns into
// (a DlgDef owning its DlgObj controls in file order), the reader that makes
// and checks them, the property parser shared with ryx3270's text-mode
// dialect, and the splitter of four comma-separated fields used for fonts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fixed_text.h"
#include "core/lists.h"
#include "shell/dialog_prop_parse.h"

struct Session;
struct KeywordRow;

enum DlgObjType : int32_t {
    DLG_TYPE_NONE = 0,
    DLG_STATIC = 1,
    DLG_OUTPUT = 2,
    DLG_INPUT = 3,
    DLG_LIST = 4,
    DLG_COMBO = 5,
    DLG_BUTTON = 6,
    DLG_CHECKBOX = 7,
    DLG_SEPARATOR = 8,
};

enum DlgHalign : int32_t { DLG_HALIGN_LEFT = 1, DLG_HALIGN_CENTER = 2, DLG_HALIGN_RIGHT = 3 };
enum DlgTextSide : int32_t { DLG_TEXT_LEFT = 1, DLG_TEXT_RIGHT = 2 };

constexpr int DLG_NAME_MAX = 31;
constexpr int DLG_TITLE_MAX = 95;
// OBJECTs of one dialog: far more than any dialog shows, and far fewer than
// the window system makes in a reasonable time.
constexpr int DLG_OBJECTS_MAX = 1000;

struct DlgObj {
    ListNode link;
    void* window;    // the control (HWND) while the dialog runs
    void* popupMenu; // HMENU of a LIST's popup, made on demand
    int32_t type;
    int32_t halign;
    int32_t textside;
    int32_t id;
    int32_t row, col, width, depth; // character cells
    int32_t x, y, cx, cy;           // dialog units
    int32_t foreground, background;
    int32_t modifiable, multiselect, password, vscroll, hscroll, upcase, lowcase, number, commit, focus, sort,
        colourGiven, isDefault, cancel;
    int32_t line; // the definition line that opened the object, for messages
    char* text;
    char* var;
    char* multicol;
    char* colwidth;
    char* popup;
};

struct DlgDef {
    ListNode link; // membership in the session's dialog cache
    ListHead objects;
    DlgObj* current;
    void* tmpl;   // the in-memory template (global memory)
    void* window; // HWND while the dialog runs
    int32_t width, height;
    int32_t cancelled, helpRequested, returnRequested;
    FixedText<DLG_NAME_MAX> name;
    FixedText<DLG_TITLE_MAX> title;
};

extern const KeywordRow DlgKeywords[];
extern const KeywordRow DlgObjKeywords[];

enum DlgKeywordId : int32_t { DLGKW_TITLE = 1 };
enum DlgObjKeywordId : int32_t {
    OBJKW_CANCEL = 1, OBJKW_COL, OBJKW_COLOR, OBJKW_COLWIDTH, OBJKW_COMMIT, OBJKW_DEFAULT, OBJKW_DEPTH,
    OBJKW_FOCUS, OBJKW_HALIGN, OBJKW_HSCROLL, OBJKW_LOWCASE, OBJKW_MODIFIABLE, OBJKW_MULTICOL, OBJKW_MULTISELECT,
    OBJKW_NUMBER, OBJKW_PASSWORD, OBJKW_POPUP, OBJKW_ROW, OBJKW_SORT, OBJKW_TEXT, OBJKW_TEXTSIDE, OBJKW_TYPE,
    OBJKW_UPCASE, OBJKW_VAR, OBJKW_VSCROLL, OBJKW_WIDTH,
};

// Zeroed records; an object starts left-aligned with its text on the right.
DlgDef* DlgDefNew();
DlgObj* DlgObjNew();
// Frees the template, every object, the window if it still exists and the
// record; clears the cache's current dialog when it was this one.
void DlgDefFree(Session* session, DlgDef* dialog);
// Destroys the control and its popup menu, frees the texts and the record.
void DlgObjFree(Session* session, DlgObj* object);

// Reads <NAME>.dlg along ZPATH.DIALOGS (name upper-cased by the caller) and
// checks it. The dialog is appended to the session's dialog cache and
// returned; null after the failure was shown (with the file and the line),
// or without a message for a file with no dialog in it.
DlgDef* DialogRead(Session* session, const char* name);

// Parses one KEY=value at pos against the table; returns the position after
// it. *idOut gets the row's id, or 0 after a failure (shown); left untouched
// at the end of the line. value gets the value (DLG_VALUE_SIZE bytes).
const char* DlgPropParse(Session* session, const char* dialogName, const char* pos, const KeywordRow* table,
                         int32_t* idOut, char* value);

// Splits "a,b,c,d" into four buffers of the given size each; missing fields
// are empty, a fifth is ignored.
void SplitFields4(const char* text, char* f1, char* f2, char* f3, char* f4, size_t size);

// The object's type as its keyword ("STATIC" ...), "" for none.
const char* DlgObjTypeName(int32_t type);
