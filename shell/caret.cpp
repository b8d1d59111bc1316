// Creating and removing the caret.
#include "shell/caret.h"

#include <cstring>

#include "core/session.h"
#include "core/variables.h"

// Sizes the caret from the session's mode, settings and character cell, then creates, removes or
// identifies it through the Win32 caret calls.
int CaretWidthFor(const char* setting, int charWidth)
{
    int width = charWidth;
    if (setting != nullptr && strcmp(setting, "Narrow") == 0)
        width = charWidth / 4;
    else if (setting != nullptr && strcmp(setting, "Medium") == 0)
        width = charWidth / 2;
    // Integer division can reach zero: "Narrow" with a charWidth of 3 gives 0, raised to 1 here.
    return width > 0 ? width : 1;
}

void CaretShapeSet(HWND window, Session* session)
{
    const char* setting =
        VarGetValue(session, SessInsertMode(session) ? "ZCURSORWIDTH.INSERT" : "ZCURSORWIDTH.OVERTYPE");
    const int width = CaretWidthFor(setting, SessCharWidth(session));
    const int height = SessCharHeight(session) - 2;
    CreateCaret(window, nullptr, width, height > 0 ? height : 1);
    // A caret from CreateCaret starts hidden.
    ShowCaret(window);
}

void CaretRemove(HWND window)
{
    HideCaret(window);
    DestroyCaret();
}

bool CaretOwnedBy(HWND window)
{
    if (window == nullptr)
        return false;
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless cbSize is set first.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && info.hwndCaret == window;
}
