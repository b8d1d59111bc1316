// The one window of ryx3270: its procedure turns keyboard, mouse, size,
// paint and command messages into actions on the character screen and on
// the context on top of the session's frame stack. Beside it: the two Enter
// actions of this front end (the 3270 ENTER, which submits the screen to
// the top context, and the carriage return, which only moves the cursor),
// the screen's window glue (DlmScreenCreate) and the Win32 KeyboardHost.
#pragma once

#include <windows.h>

struct DlmScreen;
struct EditTask;
struct Session;

// The window class of the main window and its caption.
inline constexpr const char* SCREEN_WINDOW_CLASS = "RYX";
inline constexpr const char* SCREEN_WINDOW_CAPTION = "RYX3270";

// Builds the character screen for the window's client size and the
// session's display-font metrics, attaches it to the session and creates
// the caret. Null when the session has no window or no font metrics yet
// (then no screen is built) or memory runs out.
DlmScreen* DlmScreenCreate(Session* session);

LRESULT CALLBACK ScreenWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the window's keyboard host (frame stack, edit commands, command
// executor of the process's session) the one the keys use.
void ScreenKeyboardInstall();

// The 3270 ENTER: clears a shown STATUS message, switches insert mode off
// unless it persists, and hands the screen to the top frame's view.
void Key3270Enter(Session* session);
// The carriage return: the typing routine's character 13 (moves the cursor
// to the next input field, never submits).
void KeyCarriageReturn(Session* session);

// True when the client y coordinate lies on the task's edit rows (the rows
// below a fixed ruler or field row). Needs the session's screen.
bool EditDataRowAtY(const EditTask* task, int y);
// The same test for a screen row.
bool EditRowIsData(const EditTask* task, int row);

// --- Pure rules behind the procedure (tested without a window) -----------

// The geometry tests above on plain numbers.
bool DataRowAtY(int y, int cellHeight, int bodyRows, bool fixedRow);
bool DataRowIs(int row, int bodyRows, bool fixedRow);

// The right-Ctrl state machine: the key settings' first letters decide.
// KeyDown of the right Ctrl arms it when either setting starts with 'R';
// every other key-down disarms it; KeyUp of the right Ctrl when armed says
// which action runs.
enum RightCtrlAction : int {
    RCTRL_NONE = 0,
    RCTRL_ENTER3270 = 1,
    RCTRL_CARRIAGE_RETURN = 2,
};
struct RightCtrlState {
    bool pending = false;
};
// A right-Ctrl key-down: true when it was taken (armed).
bool RightCtrlDown(RightCtrlState* state, const char* key3270Enter, const char* keyCarriageReturn);
// Any other key-down.
void RightCtrlOtherKey(RightCtrlState* state);
// A right-Ctrl key-up.
RightCtrlAction RightCtrlUp(RightCtrlState* state, const char* key3270Enter, const char* keyCarriageReturn);

// What the Enter key does under the two settings and the Ctrl state.
enum EnterKeyAction : int {
    ENTER_KEY_NONE = 0,
    ENTER_KEY_3270 = 1,
    ENTER_KEY_CARRIAGE_RETURN = 2,
};
EnterKeyAction EnterKeyActionFor(bool ctrlDown, const char* key3270Enter, const char* keyCarriageReturn);

// How WM_CHAR treats a character code.
enum CharKind : int {
    CHAR_IGNORED = 0, // 10, 13, 26, 27
    CHAR_TYPED = 1,   // backspace, tab, 32 and above
    CHAR_CONTROL = 2, // Ctrl with a letter: mapped to a command
};
CharKind CharKindOf(unsigned code);

// The number of whole wheel notches in a wheel delta and the direction:
// positive runs "UP 1" per notch, negative "DOWN 1".
int WheelNotches(int delta);

// The cell range of the rows a paint rectangle covers: first row and the
// count, never beyond the last row. Count 0 when nothing is to be painted.
void PaintRowRange(int top, int bottom, int cellHeight, int rows, int* first, int* count);
