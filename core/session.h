// The session record: one per running program. It holds the session's lists
// (tasks, frame stack, file-list views, aliases), its links to other records
// (shared block, variable store, running dialog and macro), the handles and
// metrics of its windows and fonts, its colours and a row of option and state
// flags, each behind an accessor. The front end decides the window fields.
#pragma once

#include <cstdint>

#include "front_end.h"
#include "handles.h"
#include "lists.h"

// Pointers are enough here, so the full types stay out of this header. That is also why
// SessCurrentTask, which casts a list node to EditTask, is defined in the source file.
struct EditTask;
struct VarStore;
struct MemPool;

// Which program the session belongs to, where the core behaves differently.
enum SessionProgram : int32_t {
    PROGRAM_GUI = 0,  // ryxgui
    PROGRAM_3270 = 1, // ryx3270
};

// SessKeyButtons hands out the bare array without a count, so loops over the buttons take their
// limit from here.
constexpr int SESS_KEY_BUTTONS = 48;
constexpr int SESS_PALETTE_SIZE = 16;
constexpr int SESS_GUI_COLOUR_PAIRS = 18;
// This count sizes the colourPairs array for both programs, so it must stay the larger of the two.
constexpr int SESS_3270_COLOUR_PAIRS = 24;
constexpr int SESS_POST_BUFFER_SIZE = 513;
constexpr int SESS_BOOL_TEXT_SIZE = 8;
constexpr int SESS_MACRO_NAME_SIZE = 32;

// SessGetColourPair and SessSetColourPair move both halves as plain 32-bit numbers, unlike the
// palette, whose entries are of type ColourValue.
struct ColourPair {
    int32_t foreground;
    int32_t background;
};

// SessionCreate casts raw memory to this type and runs no constructor. Each member must therefore
// be valid as all zero bytes; one that needs construction or a default initialiser would not get
// it.
struct Session {
    // Lists.
    ListHead flistViews;     // open file-list views
    // SessTopView and SessPrevView read the first and second node, so the order of this list
    // decides which view is on top.
    SList frames;            // frame stack, top first
    // No separate pointer marks the current task: it is whichever node comes first. Making another
    // task current means moving its node to the front, and an empty list means there is no current
    // task.
    SList tasks;             // edit tasks, the current one first
    SList cmdAliases;        // AliasNode list
    SList prfAliases;        // AliasNode list
    SList fontDlgState;
    SList driveList;

    // Links to other records.
    void* project;
    void* cmdFieldProc;
    void* cmdButtonProc;
    // The untyped links hold whatever pointer was stored last. A reader must cast back to the type
    // the writer stored, as the compiler cannot check it.
    void* sharedBlock;
    VarStore* varStore;
    void* curDialog;
    void* curMacro;
    // Has no accessor in this header, unlike the links above it.
    void* msgBudget;       // the MsgReaderBudget of the reader now running

    // The program around the core.
    FrontEnd* frontEnd;
    // Given once to SessionCreate and without a setter. SessColourPairCount depends on it, so
    // changing it later would change which colour pairs can be reached.
    SessionProgram program;

    InstanceHandle instance;
    InstanceHandle prevInstance;
    FontHandle dialogFont;
    FontHandle boldFont;
    FontHandle editFont;
    FontHandle barFont;
    FontHandle printFont;
    WindowHandle window;
    MenuHandle popupMenu;
    void* printSetup;

    // Panes of the main window.
    WindowHandle clientWindow;
    WindowHandle toolbar;
    WindowHandle cmdBarPanel;
    WindowHandle cmdLabel;
    WindowHandle commandField;
    WindowHandle colsField;
    WindowHandle cmdButton;
    WindowHandle rulerWindow;
    WindowHandle editWindow;
    WindowHandle hScrollBar;
    WindowHandle vScrollBar;
    WindowHandle scrollCorner;
    WindowHandle msgPane;
    WindowHandle statusPane;
    WindowHandle keyBarWindow;
    // The handles lie inside the record, so the pointer from SessKeyButtons is valid only as long
    // as the session.
    WindowHandle keyButtons[SESS_KEY_BUTTONS];

    // Numbers and metrics.
    int32_t number;
    int32_t cols;
    int32_t rows;
    int32_t dlgCharWidth;
    int32_t dlgLineHeight;
    int32_t sizeWidth;
    int32_t sizeHeight;
    int32_t clientWidth;
    int32_t clientHeight;
    int32_t winX;
    int32_t winY;
    int32_t winWidth;
    int32_t winHeight;
    int32_t toolbarHeight;
    int32_t cmdBarHeight;
    int32_t rulerHeight;
    int32_t scrollBarWidth;
    int32_t scrollBarHeight;
    int32_t statusHeight;
    int32_t charWidth;
    int32_t charHeight;
    int32_t lineHeight;
    int32_t msgWidth;
    int32_t keyRowHeight;
    int32_t keyRows;
    int32_t editAreaBottom;

    // Colours.
    ColourValue palette[SESS_PALETTE_SIZE];
    // The bounds come from SessColourPairCount and not from the array size: element 18 is refused
    // for PROGRAM_GUI although its slot exists, and accepted for PROGRAM_3270.
    ColourPair colourPairs[SESS_3270_COLOUR_PAIRS]; // ryxgui uses the first 18

    // Flags.
    int32_t cooperation;
    // The accessors go by another name: SessEditFontFlag and SessSetEditFontFlag.
    int32_t editFontItalic;
    int32_t insertMode;
    int32_t rightCtrl;
    int32_t showLineNum;
    int32_t quiet;
    int32_t allQuiet;
    int32_t undoEnabled;
    int32_t maximized;
    // Read and set as SessSizeState and SessSetSizeState, so a search for the field name does not
    // find its users.
    int32_t minimised;
    int32_t progressShown;
    int32_t xlateInput;
    // Its accessors are SessDriveListFlag and SessSetDriveListFlag.
    int32_t driveListStale;
    // Whoever puts up a message must set this, because SessClearStatusMsg does nothing while it is
    // 0. Clearing resets it and then tells the front end.
    int32_t statusMessage;
    int32_t startedWithFiles;
    int32_t batchRun;    // started with a start command (/S)
    int32_t batchFailed; // a load or save of that run failed: the exit code says so
    int32_t keepOpen;
    // Two setters store here: SessSetIsReady, made by the macro, and SessSetReady, written out
    // after it. They do the same.
    int32_t ready;
    int32_t profileLoaded;

    // Small texts.
    char installRoot[4];
    // Four bytes leave room for three characters and the terminator, enough for a drive root such
    // as "C:\" but not for a longer path.
    char dirSep[2];
    // SessionCreate sets this to '?', since the zeroed record would otherwise leave a null
    // character.
    char xlateSubChar;
    char postBuffer[SESS_POST_BUFFER_SIZE];

    // Fields of ryx3270's front end.
    char boolTrueText[SESS_BOOL_TEXT_SIZE];
    char boolFalseText[SESS_BOOL_TEXT_SIZE];
    // From here to the end of the record the fields have no accessors in this header; the two
    // texts above do.
    SList noRecordNames;
    void* screen;          // its DlmScreen
    void* activePropSheet;
    MemPool* framePool;
    int32_t xlateTyped;
    int32_t msgOnStatusRow;
    int32_t emptyStackCloses;
    int32_t emptyStackShowsMenu;
    int32_t enterKeySetting;
    int32_t returnKeySetting;
    SList menuCache;
    void* currentMenu;     // the MenuDef of the menu cache shown last
    char queuedMacro[SESS_MACRO_NAME_SIZE];
};

// Size of the record for its allocation.
constexpr int32_t SessRecordSize() { return static_cast<int32_t>(sizeof(Session)); }

// Makes a zeroed session for a program with its front end (MemAlloc); null
// when the heap is exhausted. Sets the directory separator and the
// substitution character to their defaults.
Session* SessionCreate(SessionProgram program, FrontEnd* frontEnd);

// Lists.
inline ListHead* SessFlistViews(Session* s) { return &s->flistViews; }
// Returns the stack's first node untyped, or null for an empty stack; the caller casts it to its
// own view type.
void* SessTopView(const Session* s);
void* SessPrevView(const Session* s);
// The list accessors return the head inside the record, not a copy, so linking or unlinking
// through it changes the session at once.
inline SList* SessFrameStack(Session* s) { return &s->frames; }
inline SList* SessTaskList(Session* s) { return &s->tasks; }
EditTask* SessCurrentTask(const Session* s);
// Counted from the list at each call, so there is no stored number to keep in step when tasks come
// and go.
int32_t SessTaskCount(const Session* s);
int SessHasTask(const Session* s, const EditTask* task);
inline SList* SessCmdAliasList(Session* s) { return &s->cmdAliases; }
inline SList* SessPrfAliasList(Session* s) { return &s->prfAliases; }
inline SList* SessFontDlgState(Session* s) { return &s->fontDlgState; }
inline SList* SessDriveList(Session* s) { return &s->driveList; }

// Links.
inline void* SessProject(const Session* s) { return s->project; }
// This setter and the other link setters only overwrite the pointer. Nothing is released, so the
// caller must deal with the old record first if it owns it.
inline void SessSetProject(Session* s, void* p) { s->project = p; }
inline void* SessCmdFieldProc(const Session* s) { return s->cmdFieldProc; }
inline void SessSetCmdFieldProc(Session* s, void* p) { s->cmdFieldProc = p; }
inline void* SessCmdButtonProc(const Session* s) { return s->cmdButtonProc; }
inline void SessSetCmdButtonProc(Session* s, void* p) { s->cmdButtonProc = p; }
inline void* SessSharedBlock(const Session* s) { return s->sharedBlock; }
inline void SessSetSharedBlock(Session* s, void* p) { s->sharedBlock = p; }
inline VarStore* SessVarStore(const Session* s) { return s->varStore; }
inline void SessSetVarStore(Session* s, VarStore* v) { s->varStore = v; }
inline void* SessCurDialog(const Session* s) { return s->curDialog; }
inline void SessSetCurDialog(Session* s, void* p) { s->curDialog = p; }
inline void* SessCurMacro(const Session* s) { return s->curMacro; }
inline void SessSetCurMacro(Session* s, void* p) { s->curMacro = p; }
inline FrontEnd* SessFrontEnd(const Session* s) { return s->frontEnd; }
inline void SessSetFrontEnd(Session* s, FrontEnd* f) { s->frontEnd = f; }
inline SessionProgram SessProgram(const Session* s) { return s->program; }
// For branches on the program. Limits that differ between the two, such as the number of colour
// pairs, are better taken from their own function.
inline bool SessIs3270(const Session* s) { return s->program == PROGRAM_3270; }

// Handles.
inline InstanceHandle SessInstance(const Session* s) { return s->instance; }
inline void SessSetInstance(Session* s, InstanceHandle h) { s->instance = h; }
inline void SessSetPrevInstance(Session* s, InstanceHandle h) { s->prevInstance = h; }
inline FontHandle SessDialogFont(const Session* s) { return s->dialogFont; }
// As with the other handle setters, the previous handle is simply overwritten. Code that replaces
// a font must fetch the old one first if it has to delete it.
inline void SessSetDialogFont(Session* s, FontHandle h) { s->dialogFont = h; }
inline FontHandle SessBoldFont(const Session* s) { return s->boldFont; }
inline void SessSetBoldFont(Session* s, FontHandle h) { s->boldFont = h; }
inline FontHandle SessEditFont(const Session* s) { return s->editFont; }
inline void SessSetEditFont(Session* s, FontHandle h) { s->editFont = h; }
inline FontHandle SessBarFont(const Session* s) { return s->barFont; }
inline void SessSetBarFont(Session* s, FontHandle h) { s->barFont = h; }
inline FontHandle SessPrintFont(const Session* s) { return s->printFont; }
inline void SessSetPrintFont(Session* s, FontHandle h) { s->printFont = h; }
inline WindowHandle SessWindow(const Session* s) { return s->window; }
inline void SessSetWindow(Session* s, WindowHandle h) { s->window = h; }
inline MenuHandle SessPopupMenu(const Session* s) { return s->popupMenu; }
inline void SessSetPopupMenu(Session* s, MenuHandle h) { s->popupMenu = h; }
inline void* SessPrintSetup(const Session* s) { return s->printSetup; }
inline void SessSetPrintSetup(Session* s, void* p) { s->printSetup = p; }

// Panes.
#define RYX_SESS_PANE(Name, field)                                        \
    inline WindowHandle Sess##Name(const Session* s) { return s->field; } \
    inline void SessSet##Name(Session* s, WindowHandle h) { s->field = h; }
// Each row makes a getter and a setter: this one gives SessClientWindow(s) and
// SessSetClientWindow(s, h). The first argument forms the function names and the second names the
// field. The functions appear nowhere in full, so search for the row when looking for a
// definition.
RYX_SESS_PANE(ClientWindow, clientWindow)
RYX_SESS_PANE(Toolbar, toolbar)
RYX_SESS_PANE(CmdBarPanel, cmdBarPanel)
RYX_SESS_PANE(CmdLabel, cmdLabel)
RYX_SESS_PANE(CommandField, commandField)
RYX_SESS_PANE(ColsField, colsField)
RYX_SESS_PANE(CmdButton, cmdButton)
RYX_SESS_PANE(RulerWindow, rulerWindow)
RYX_SESS_PANE(EditWindow, editWindow)
RYX_SESS_PANE(HScrollBar, hScrollBar)
RYX_SESS_PANE(VScrollBar, vScrollBar)
RYX_SESS_PANE(ScrollCorner, scrollCorner)
RYX_SESS_PANE(MsgPane, msgPane)
RYX_SESS_PANE(StatusPane, statusPane)
RYX_SESS_PANE(KeyBarWindow, keyBarWindow)
#undef RYX_SESS_PANE
inline WindowHandle* SessKeyButtons(Session* s) { return s->keyButtons; }

// Numbers and metrics.
#define RYX_SESS_INT(Name, field)                                    \
    inline int32_t Sess##Name(const Session* s) { return s->field; } \
    inline void SessSet##Name(Session* s, int32_t v) { s->field = v; }
// Works like the pane rows, for int32_t fields: this one gives SessNumber and SessSetNumber. The
// macro stays defined past the metrics because the flags below use it too. The setters store any
// value as it is, with no range check, and flags are not reduced to 0 or 1.
RYX_SESS_INT(Number, number)
RYX_SESS_INT(Cols, cols)
RYX_SESS_INT(Rows, rows)
RYX_SESS_INT(DlgCharWidth, dlgCharWidth)
RYX_SESS_INT(DlgLineHeight, dlgLineHeight)
RYX_SESS_INT(SizeWidth, sizeWidth)
RYX_SESS_INT(SizeHeight, sizeHeight)
RYX_SESS_INT(ClientWidth, clientWidth)
RYX_SESS_INT(ClientHeight, clientHeight)
RYX_SESS_INT(WinX, winX)
RYX_SESS_INT(WinY, winY)
RYX_SESS_INT(WinWidth, winWidth)
RYX_SESS_INT(WinHeight, winHeight)
RYX_SESS_INT(ToolbarHeight, toolbarHeight)
RYX_SESS_INT(CmdBarHeight, cmdBarHeight)
RYX_SESS_INT(RulerHeight, rulerHeight)
RYX_SESS_INT(ScrollBarWidth, scrollBarWidth)
RYX_SESS_INT(ScrollBarHeight, scrollBarHeight)
RYX_SESS_INT(StatusHeight, statusHeight)
RYX_SESS_INT(CharWidth, charWidth)
RYX_SESS_INT(CharHeight, charHeight)
RYX_SESS_INT(LineHeight, lineHeight)
RYX_SESS_INT(MsgWidth, msgWidth)
RYX_SESS_INT(KeyRowHeight, keyRowHeight)
RYX_SESS_INT(KeyRows, keyRows)
RYX_SESS_INT(EditAreaBottom, editAreaBottom)

// Flags.
RYX_SESS_INT(Cooperation, cooperation)
RYX_SESS_INT(EditFontFlag, editFontItalic)
RYX_SESS_INT(InsertMode, insertMode)
RYX_SESS_INT(RightCtrl, rightCtrl)
RYX_SESS_INT(ShowLineNum, showLineNum)
RYX_SESS_INT(Quiet, quiet)
RYX_SESS_INT(AllQuiet, allQuiet)
RYX_SESS_INT(UndoEnabled, undoEnabled)
RYX_SESS_INT(Maximized, maximized)
RYX_SESS_INT(SizeState, minimised)
RYX_SESS_INT(ProgressShown, progressShown)
RYX_SESS_INT(XlateInput, xlateInput)
RYX_SESS_INT(DriveListFlag, driveListStale)
RYX_SESS_INT(StatusMessage, statusMessage)
RYX_SESS_INT(StartedWithFiles, startedWithFiles)
RYX_SESS_INT(BatchRun, batchRun)
RYX_SESS_INT(BatchFailed, batchFailed)
RYX_SESS_INT(KeepOpen, keepOpen)
RYX_SESS_INT(IsReady, ready)
RYX_SESS_INT(ProfileLoaded, profileLoaded)
#undef RYX_SESS_INT
inline void SessSetReady(Session* s, int32_t v) { s->ready = v; }

// Colours. Palette indexes 0..15; colour pairs 0..17 (ryxgui) or 0..23 (ryx3270).
ColourValue SessPaletteColour(const Session* s, int index);
// An index outside the palette is ignored without a report.
void SessSetPaletteColour(Session* s, int index, ColourValue colour);
int SessColourPairCount(const Session* s);
void SessGetColourPair(const Session* s, int element, int32_t* foreground, int32_t* background);
// Stores both halves together. To change just one, read the pair first and pass the other half
// back.
void SessSetColourPair(Session* s, int element, int32_t foreground, int32_t background);

// Small texts.
inline char* SessInstallRoot(Session* s) { return s->installRoot; }
// The copy is bounded by the four bytes of the field, so pass a root and not a full directory
// path.
void SessSetInstallRoot(Session* s, const char* root);
// The field has two bytes, room for a single character and its terminator. SessionCreate sets a
// backslash through this function.
void SessSetDirSep(Session* s, const char* text);
inline const char* SessDirSep(const Session* s) { return s->dirSep; }
inline char SessXlateSubChar(const Session* s) { return s->xlateSubChar; }
inline void SessSetXlateSubChar(Session* s, char c) { s->xlateSubChar = c; }
// Gives the writable buffer itself with no length, so writers must keep within
// SESS_POST_BUFFER_SIZE. There is one per session, and a new text replaces the last.
inline char* SessPostBuffer(Session* s) { return s->postBuffer; }
inline const char* SessBoolTrueText(const Session* s) { return s->boolTrueText; }
inline const char* SessBoolFalseText(const Session* s) { return s->boolFalseText; }
// Sets both texts in one call, each bounded by SESS_BOOL_TEXT_SIZE: "FALSE" takes six of the eight
// bytes. Until it is called both are empty, because the record starts zeroed.
void SessSetBoolTexts(Session* s, const char* trueText, const char* falseText);

// Clears a message standing in the message pane.
void SessClearStatusMsg(Session* s);
