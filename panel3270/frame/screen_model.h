// The character screen of ryx3270: one grid of equal cells that fills the
// main window, holding per row a list of named screen objects (static texts,
// input fields, buttons, horizontal scroll marks). The screen owns the
// command row (row 1), the function-key legend rows and the STATUS row (the
// last row); every panel adds its own objects to the body rows between them.
//
// This file is the model only: geometry, objects, contents, the cursor, the
// rows that need painting and the screen print. It never touches a window;
// what the window side must do (move the caret, invalidate pixels, look up a
// function key's mapping, print a file) reaches it through DlmScreenHooks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/lists.h"

struct Session;

// Row table: entry 0 holds no row, so rows 1..99 exist at most.
constexpr int DLM_ROW_TABLE = 100;
constexpr int DLM_MAX_ROW = DLM_ROW_TABLE - 1;
constexpr int DLM_MAX_COL = 200;
constexpr int DLM_MAX_WIDTH = 255;
constexpr int DLM_NAME_MAX = 31;
// The screen-print line and the widest row text.
constexpr int DLM_LINE_SIZE = 256;
// Cell height = the display font's character height + this.
constexpr int DLM_CELL_EXTRA_HEIGHT = 3;
constexpr int DLM_TOP_MARGIN = 1;

enum DlmObjectType : int32_t {
    DLM_STATIC = 0,
    DLM_HSCROLLINDICATOR = 1,
    DLM_INPUT = 2,
    DLM_BUTTON = 3,
};

// Colour elements of the screen (the first six colour pairs of ryx3270).
enum DlmColourElement : int {
    DLM_COLOUR_DIALOG_LABEL = 0,
    DLM_COLOUR_DIALOG_INPUT = 1,
    DLM_COLOUR_DIALOG_BUTTON = 2,
    DLM_COLOUR_STATUS_LINE = 5,
};

inline constexpr const char* DLM_COMMAND_LABEL = "COMMAND ===>";
inline constexpr const char* DLM_NAME_CMD_LABEL = "PCMDLABEL";
inline constexpr const char* DLM_NAME_CMD_LEFT = "PCMDLEFTSCROLL";
inline constexpr const char* DLM_NAME_CMD_FIELD = "PCMDINFIELD";
inline constexpr const char* DLM_NAME_CMD_RIGHT = "PCMDRIGHTSCROLL";
inline constexpr const char* DLM_NAME_STATUS = "STATUS";
inline constexpr const char* DLM_NAME_PF_LEFT = "PFSHOWLEFTMARG";
inline constexpr const char* DLM_NAME_PF_GUTTER = "PFSHOWGUTTER";
inline constexpr const char* DLM_NAME_PF_RIGHT = "PFSHOWRIGHTMARG";

struct DlmObject {
    ListNode links;       // in its row's list, in the order added
    char* content;        // contentWidth + 1 bytes, blank-filled, NUL at the end
    char* action;         // a BUTTON's command, null when none
    DlmObjectType type;
    int32_t row;          // 1..99
    int32_t col;          // 1..200
    int32_t displayWidth; // cells shown, 1..255
    int32_t contentWidth; // characters held, displayWidth..255
    int32_t hOffset;      // first content character shown
    uint8_t foreground;   // palette indexes 0..15
    uint8_t background;
    uint8_t masked;       // a password field: its text is drawn as '*'
    char name[DLM_NAME_MAX + 1];
};

struct DlmScreen;

// What the window side lends the model. Every member may be null (the tests
// leave them so); the hooks must outlive the screens built with them.
struct DlmScreenHooks {
    // The caret of a newly built screen: the window part creates it for the
    // insert mode here (the caret-creation step of building the screen).
    void (*caretCreate)(Session* session);
    // Moves the caret to a client pixel position.
    void (*caretMove)(Session* session, int x, int y);
    // A client rectangle to paint again, without erasing.
    void (*invalidate)(Session* session, int left, int top, int right, int bottom);
    // The mapped command of function key 1..48 into out ("" when none; the
    // lookup itself reports a key without mapping).
    void (*keyCommand)(Session* session, int key, char* out, size_t outSize);
    // The main window's caption for the screen print.
    void (*windowCaption)(Session* session, char* out, size_t outSize);
    // Prints a finished text file.
    void (*printFile)(Session* session, const char* path);
};

struct DlmScreen {
    ListHead rowTable[DLM_ROW_TABLE]; // entry 0 unused
    int32_t topMargin;
    int32_t leftMargin;
    int32_t rightMargin;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t cols;
    int32_t rows;
    int32_t bodyRows;
    int32_t pfRows;
    int32_t cursorCol;
    int32_t cursorRow;
    Session* session;
    // For the window side: the client width the screen was built for, the
    // hooks it was built with, and the rows changed since the painter last
    // took them.
    int32_t clientWidth;
    const DlmScreenHooks* hooks;
    uint8_t dirty[DLM_ROW_TABLE];
};

// --- Screen ----------------------------------------------------------------

// DlmScreenCreate (session), on the window side, reads the client size and
// the display font's metrics and calls DlmScreenBuild with its hooks; the
// hooks' caretCreate is where the caret of the new screen is made.

// Builds the screen for a client area of the given pixels and a cell of the
// given pixels (cellHeight already includes DLM_CELL_EXTRA_HEIGHT), attaches
// it to the session (which must have none) and sets the session's visible
// columns and rows. Null, and nothing attached, when a cell size is not
// positive (no font yet) or memory runs out. The rows stop at row 99 and the
// columns at column 200 whatever the client size; a client area too small
// for the fixed objects gets a screen without them (no "STATUS" below two
// rows, no command row when the field would have no cell).
DlmScreen* DlmScreenBuild(Session* session, int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                          const DlmScreenHooks* hooks);
// Detaches the screen from its session and frees it with every object.
void DlmScreenDestroy(DlmScreen* screen);
// The screen the session holds, or null.
DlmScreen* DlmScreenOf(const Session* session);

// Frees every object of a row (rows beyond the screen are ignored).
void DlmClearRow(DlmScreen* screen, int row);
// Clears the body rows; the command row, legend rows and STATUS row stay.
void DlmClearBody(DlmScreen* screen);
// Removes the objects whose name starts with the prefix (exact case).
void DlmRemoveByPrefix(DlmScreen* screen, const char* prefix);

int DlmGetCols(const DlmScreen* screen);
int DlmGetRows(const DlmScreen* screen);
int DlmGetBodyRows(const DlmScreen* screen);
int DlmGetPfRows(const DlmScreen* screen);
int DlmGetCellWidth(const DlmScreen* screen);
int DlmGetCellHeight(const DlmScreen* screen);
int DlmGetTopMargin(const DlmScreen* screen);
int DlmGetLeftMargin(const DlmScreen* screen);
int DlmGetRightMargin(const DlmScreen* screen);
int DlmGetCursorRow(const DlmScreen* screen);
int DlmGetCursorCol(const DlmScreen* screen);
int DlmPixelToCol(const DlmScreen* screen, int x);
int DlmPixelToRow(const DlmScreen* screen, int y);

// --- Objects ---------------------------------------------------------------

// Adds an object to its row; 0, or -1 after a message naming the fault.
int DLMAddObj(DlmScreen* screen, const char* name, const char* content, const char* action, int type, int row,
              int col, int displayWidth, int contentWidth, int foreground, int background);
// Blank-fills the content and copies the text up to the content width.
void DlmObjectSetText(DlmScreen* screen, DlmObject* object, const char* text);
// The content without leading and trailing blanks, cut to bufSize.
void DlmFieldGetText(const DlmScreen* screen, const DlmObject* object, char* buffer, size_t bufSize);
DlmObject* DlmObjectFind(const DlmScreen* screen, const char* name);
// The first non-STATIC object of the row covering the column, or null.
DlmObject* DlmObjectAt(const DlmScreen* screen, int row, int col);
bool DlmIsButtonAt(const DlmScreen* screen, int row, int col);
const char* DlmObjectName(const DlmScreen* screen, const DlmObject* object);
// The first object of a row in list order, and the one after an object.
DlmObject* DlmRowFirst(const DlmScreen* screen, int row);
DlmObject* DlmObjectNext(const DlmObject* object);
// The character an object shows in its display cell i (0-based); a blank
// where the horizontal offset has moved past the content.
char DlmObjectCellChar(const DlmObject* object, int i);
// The character drawn in display cell i: a masked field shows '*' for each
// character up to its last non-blank one.
char DlmObjectShownChar(const DlmObject* object, int i);
// Length of the content without trailing blanks.
int DlmObjectTrimmedLength(const DlmObject* object);

// Command row. Each copes with a screen that has no command row.
void DlmGetCommandField(const DlmScreen* screen, char* buffer, size_t bufSize);
void DlmSetCommandField(DlmScreen* screen, const char* text);
void DlmSetCommandLabel(DlmScreen* screen, const char* text);
// STATUS row; nothing when the screen has none.
void DlmSetStatusText(DlmScreen* screen, const char* text);
// Adds the command row (label, scroll marks, field) and the STATUS row to
// their cleared rows in the session's present colours: a new colour scheme
// reaches them this way.
void DlmAddCommandRow(DlmScreen* screen, const char* label);
void DlmAddStatusRow(DlmScreen* screen);

// Scroll marks: a changed mark is written and its colours swapped.
void DlmScrollMarkSet(DlmScreen* screen, DlmObject* object, char c);
void DlmScrollMarkLeft(DlmScreen* screen, DlmObject* field, char c);
void DlmScrollMarkRight(DlmScreen* screen, DlmObject* field, char c);
void DlmMsgProtected(DlmScreen* screen);

// --- Painting, cursor, clicks, print ---------------------------------------

// Marks rows first .. first + count - 1 for painting and invalidates their
// pixels; nothing unless the whole range lies on the screen.
void DlmInvalidateRows(DlmScreen* screen, int first, int count);
bool DlmRowIsDirty(const DlmScreen* screen, int row);
void DlmDirtyClear(DlmScreen* screen);
// Colours of painting a row: the background of its margins and top strip.
int DlmRowBackground(const DlmScreen* screen, int row);

void DlmSetCursor(DlmScreen* screen, int row, int col);

// What a BUTTON click asks of the frame (the window side carries it out).
enum DlmClickAction : int {
    DLM_CLICK_NONE = 0,        // no BUTTON with an action at the cell
    DLM_CLICK_DELEOL_EDIT = 1, // run the action as an edit command
    DLM_CLICK_DELEOL_FIELD = 2, // delete to the end of the field (done)
    DLM_CLICK_SUBMIT = 3,      // the action stands in the command field: run the top frame's ENTER
};
// The click on a cell. topKind is the top frame's kind (null: none). For a
// dialog's " v " drop-down button the button's column and row go to
// ZVBUTTONCOL and ZVBUTTONROW first. Sets *button to the clicked button.
DlmClickAction DlmButtonClick(DlmScreen* screen, int row, int col, const char* topKind, DlmObject** button);

// The text of one row as the screen shows it (objects from their offsets,
// clipped at the screen width), cut to bufSize.
void DlmRowText(const DlmScreen* screen, char* buffer, size_t bufSize, int row);
// Writes the screen as text: " RYX" and the caption, then one line per row.
// False after the message when the file cannot be opened.
bool DlmScreenPrintTo(DlmScreen* screen, const char* path, const char* caption);
// The screen print: the file TEMP\$RYXDLMPR.TXT under the install root,
// then printed.
void DlmScreenPrint(DlmScreen* screen);

// --- STATUS row text of a task ---------------------------------------------

struct DlmStatusInfo {
    int firstShownColumn; // 0-based first data column shown
    int screenCols;
    int prefixWidth;
    int maxRecordLength;
    int cursorLine;       // line number, <= 0 when not on a data line
    int cursorColumn;     // data column, <= 0 when in the prefix area
    int taskCount;
    bool browse;
    bool saveDisabled;
    bool overtype;        // typing overtypes (else it inserts); not shown in BROWSE
};
// "COLS 01 72  Line 5  Col 3  OVR ..." right-aligned on a row of cols cells so
// that it ends in the last cell but one; a longer text is cut at cols.
void DlmStatusTaskText(const DlmStatusInfo& info, int cols, char* out, size_t outSize);
