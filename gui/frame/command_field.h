// The primary command field above the edit area and the "x" button beside
// it. Both controls are subclassed: PcmdFieldProc and EndButtonProc take the
// keys, characters and clicks they care about and pass everything else to
// the procedure the control had before (kept in the session). The field runs
// its text as a primary command on Enter, Ctrl+Enter or, with ZRIGHTCTRL,
// on the right Ctrl key; the button ends the task.
#pragma once

#include <windows.h>

#include "shell/function_keys.h"

struct Session;

// Longest text read from the command field.
constexpr int PCMD_FIELD_TEXT_MAX = 255;

// One "UP 1" (action 182 with lParam 1) per wheel notch of a positive
// delta, one "DOWN 1" (121) per notch of a negative one, posted to the
// window as WM_COMMAND; a part of a notch scrolls nothing.
void WheelScrollPost(HWND window, WPARAM wParam);

LRESULT CALLBACK PcmdFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EndButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a command-field text: "&text" runs text and leaves the field as it
// is; any other text empties the field first. Either way the text run goes
// to the retrieve ring and then to edit action 342.
void CommandFieldRun(Session* session, const char* text);
// The session's command field text (at most 255 characters) into out; empty
// when the session has no field.
void CommandFieldText(Session* session, char* out, int outSize);
void CommandFieldSetText(Session* session, const char* text);

// Ctrl with a letter (1-26) as the edit area and the field run it: the
// mapping ZCTRL.<letter>, which may take the command field's text (the
// field is emptied then).
void CommandFieldCtrlKey(Session* session, int n);

// Where the field and the edit area hand their edit actions: EditActionRun
// unless a test replaced it. Setting one returns the one it replaces; null
// restores EditActionRun.
using EditActionFn = int (*)(Session* session, int id, LPARAM lParam);
EditActionFn EditActionSinkSet(EditActionFn sink);
int EditActionDispatch(Session* session, int id, LPARAM lParam);
