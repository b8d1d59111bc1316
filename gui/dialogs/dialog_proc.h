// The window procedure of every definition-built dialog and the procedures
// its controls are subclassed with: filling the controls from variables when
// the dialog opens, the function keys and the few other keys that mean
// something in a dialog, how the dialog ends (the flags of its DlgDef), and
// DlgCollect, which writes the answers back to variables.
#pragma once

#include <windows.h>

struct Session;
struct DlgDef;
struct DlgObj;

INT_PTR CALLBACK DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK DlgStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgComboEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DlgSeparatorPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The common key-down handling of the controls: 0 when the key was taken,
// 1 when the control is to handle it.
int DlgCtlKeyDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Writes the answers of the running dialog to its variables.
void DlgCollect(HWND window);
// DlgCollect, then ends the dialog normally (result 0).
void DlgEnd(HWND window);
// Fills a combo box from VAR.0, VAR.1 .. and selects VAR.Select.
void DlgComboFill(Session* session, DlgObj* object);
void DlgSeparatorDraw(HWND window, HDC dc, int x, int y, int length);
// Makes the first LIST after the current object current, with the focus
// and its caret on its top row.
void DlgScrollKeepFocus(Session* session);

// The session whose dialog runs now: set by the runner around the modal
// loop so that every procedure here finds its dialog.
void DlgSetRunningSession(Session* session);
Session* DlgRunningSession();

// The label a BUTTON shows: "&" and TEXT, or "&" and the value of the
// Z variable that TEXT names after a leading "&".
void DlgButtonLabel(Session* session, const DlgObj* object, char* out, size_t outSize);
