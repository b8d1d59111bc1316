// The keyboard of ryx3270 on the character screen: cursor movement across
// rows and fields, typing into INPUT objects with insert and overtype, the
// horizontal scrolling of long fields and their scroll marks, tab, back-tab
// and carriage return, deleting, the scroll keys and the composition of the
// Alt-letter and function-key commands.
//
// Everything the keys need of the program around the screen (the top frame,
// the Shift and Ctrl state, the edit commands that own a task's edit rows,
// the list panels that scroll under the cursor, running a command) goes
// through one KeyboardHost, so the rules run without a window.
#pragma once

#include <cstddef>

struct DlmScreen;
struct Session;

// What a key on a task's edit rows asks of the edit commands. The host maps
// each to the edit command of the same purpose; shift tells it to extend the
// selection (the host knows whether the task cursor lies in the prefix area).
enum TaskKey : int {
    TASK_KEY_UP = 0,             // CursorUp
    TASK_KEY_TOP_ROW,            // Ctrl+Up: CursorTopRow
    TASK_KEY_DOWN,               // CursorDown
    TASK_KEY_FIRST_DATA_LINE,    // Ctrl+Down: CursorFirstDataLine
    TASK_KEY_LEFT,               // CursorLeft
    TASK_KEY_WORD_LEFT,          // Ctrl+Left
    TASK_KEY_RIGHT,              // CursorRight
    TASK_KEY_WORD_RIGHT,         // Ctrl+Right
    TASK_KEY_END,                // EditEnd; with Shift the edit command "SELECT EOL"
    TASK_KEY_DELETE_CHAR,        // EditDeleteChar
    TASK_KEY_DELETE_TO_END,      // EditDeleteToEnd
    TASK_KEY_CHAR_IN,            // CharIn with the character in value
    TASK_KEY_FROM_COMMAND_ROW,   // EditCursorFromCommandRow at column value
    TASK_KEY_TO_BOTTOM_ROW,      // EditCursorToBottomRow at column value
    TASK_KEY_COMMAND_AREA,       // task cursor (0, 0) and the STATUS row refreshed
};

class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    // Kind of the top frame: "menu", "dialog", "filelist", "task"; null when
    // the stack is empty.
    virtual const char* TopKind() { return nullptr; }
    // The top frame is a task and the session has a current task.
    virtual bool InTask() { return false; }
    virtual bool ShiftDown() { return false; }
    virtual bool CtrlDown() { return false; }
    // Up on the first row of a dialog's LIST or of the file list's entries,
    // Down on the last: the host scrolls the list by one and repaints it when
    // it can, and reports whether it did (the cursor then stays).
    virtual bool ListScrollUp(int row) { return false; }
    virtual bool ListScrollDown(int row) { return false; }
    // A key handed to the edit commands of the current task.
    virtual void TaskKeyRun(TaskKey key, int value, bool shift) {}
    // Runs a command line through the global command executor.
    virtual void RunCommand(const char* text) {}
    // Runs a command line through the edit command processor.
    virtual void EditCommand(const char* text) {}
    // The 3270 ENTER of the top frame's view (the command field is filled).
    virtual void FrameEnter() {}
    // The mapped command of function key 1..48 into out ("" when none; the
    // host's lookup reports a key without mapping).
    virtual void KeyCommand(int key, char* out, size_t outSize)
    {
        if (outSize > 0)
            out[0] = '\0';
    }
    // The caret follows the insert mode.
    virtual void CaretRecreate() {}
};

// The host the keys use; null restores one that has no frame and does
// nothing. The host must outlive its use.
void KeyboardSetHost(KeyboardHost* host);
KeyboardHost* KeyboardGetHost();

// Arrow keys, End and Home.
void DlmCursorUp(DlmScreen* screen);
void DlmCursorDown(DlmScreen* screen);
void DlmCursorLeft(DlmScreen* screen);
void DlmCursorRight(DlmScreen* screen);
void DlmCursorEnd(DlmScreen* screen);
void DlmCursorToCommand(DlmScreen* screen);

// Page Up ("UP") and Page Down ("DOWN") with the command field's text as the
// amount; Ctrl+Page Up and Ctrl+Page Down.
void DlmScrollCommand(DlmScreen* screen, const char* word);
void DlmScrollTop(DlmScreen* screen);
void DlmScrollBottom(DlmScreen* screen);

void DlmDeleteChar(DlmScreen* screen);
void DlmDeleteToEnd(DlmScreen* screen);
void DlmBackspace(DlmScreen* screen);

// A typed character (backspace, tab and carriage return included).
void DlmTypeChar(DlmScreen* screen, int c);
void DlmInsertChar(DlmScreen* screen, int c);
void DlmOvertypeChar(DlmScreen* screen, int c);

// The command of Alt+letter ("ZALT.<letter>") into out, with the command
// field's text appended for every command but COPY, CUT, PASTE and DELETE;
// empty after a message when the letter has no mapping.
void EditAltKeyMapping(Session* session, char* out, size_t outSize, int letter);

// Submits a mapped command (Ctrl, Alt or function key) to the top frame: a
// task runs PASTE at once, everything else is written into the command field
// and the frame's ENTER runs. Nothing without a top frame.
void KeySubmitMapped(Session* session, const char* command);

// A function key 1..48: its mapping, DELEOL, the command field's text as
// operand, the STATUS message cleared, then submitted.
void PfKeyRun3270(Session* session, int key);

// Insert mode: the Insert key, and the reset of ZINSERT.PERSIST "FALSE"
// before every 3270 ENTER and function key.
void KeyInsertToggle(Session* session);
void KeyInsertPersistReset(Session* session);
