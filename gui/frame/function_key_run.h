// Running a function key in ryxgui: the mapped text of the key, with the
// text of the task's command field where the key takes it, goes to the
// processor of the current context.
#pragma once

#include <windows.h>

#include "shell/function_keys.h"

struct Session;

// Runs function key n in the current context; nothing for n outside 1..48.
void PfKeyExecute(Session* session, int n);
// WM_KEYDOWN of VK_F1..VK_F12 in any window of the session.
void PfKeyPressed(HWND window, UINT vk);
