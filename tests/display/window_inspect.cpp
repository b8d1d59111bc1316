// A console tool for the tests that drive the real programs: it finds a
// top-level window whose caption contains a given text and prints the
// window and every window below it, one line each:
//
//   depth id class x y width height visible "text"
//
// x and y are relative to the client area of the top-level window, so they
// compare directly with the layout the program computes. The text of a
// child comes through WM_GETTEXT, which works across processes for the
// standard controls (edit fields, static panes, buttons).
//
//   window_inspect.exe "caption part"            the tree
//   window_inspect.exe "caption part" --scroll   also the scroll-bar positions
//   window_inspect.exe --release-modifiers       lets go of Alt, Ctrl and Shift
//
// The last form is for the end of a test: a window that closed while Alt
// was down never saw Alt come up, and the key would count as held for
// every program started later on the same display.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

struct Search {
    const char* part;
    HWND found;
};

BOOL CALLBACK FindTop(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    char caption[512] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (IsWindowVisible(window) && strstr(caption, search->part) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

struct Walk {
    HWND top;
    bool scroll;
};

void PrintWindow(HWND window, HWND top, int depth, bool scroll)
{
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    char text[1024] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    for (char* p = text; *p != '\0'; p++)
        if (*p == '\r' || *p == '\n' || *p == '"')
            *p = ' ';
    printf("%d %d %s %ld %ld %ld %ld %d \"%s\"", depth, GetDlgCtrlID(window), className, r.left, r.top,
           r.right - r.left, r.bottom - r.top, IsWindowVisible(window) ? 1 : 0, text);
    if (scroll && _stricmp(className, "ScrollBar") == 0) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        if (GetScrollInfo(window, SB_CTL, &info))
            printf(" pos=%d range=%d..%d", info.nPos, info.nMin, info.nMax);
    }
    printf("\n");
}

void PrintTree(HWND parent, HWND top, int depth, bool scroll)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        PrintWindow(child, top, depth, scroll);
        PrintTree(child, top, depth + 1, scroll);
    }
}

} // namespace

// Key-ups of the modifier keys as the keyboard would send them.
void ReleaseModifiers()
{
    const WORD keys[] = {VK_MENU, VK_LMENU, VK_RMENU, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_SHIFT, VK_LSHIFT, VK_RSHIFT};
    INPUT inputs[std::size(keys)] = {};
    for (size_t i = 0; i < std::size(keys); i++) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
}

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--release-modifiers") == 0) {
        ReleaseModifiers();
        return 0;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: window_inspect \"caption part\" [--scroll]\n");
        return 2;
    }
    Search search = {argv[1], nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        fprintf(stderr, "no visible window whose caption holds '%s'\n", argv[1]);
        return 1;
    }
    bool scroll = argc > 2 && strcmp(argv[2], "--scroll") == 0;
    RECT client;
    GetClientRect(search.found, &client);
    char caption[512] = "";
    GetWindowTextA(search.found, caption, sizeof caption);
    printf("0 0 top 0 0 %ld %ld 1 \"%s\"\n", client.right, client.bottom, caption);
    PrintTree(search.found, search.found, 1, scroll);
    return 0;
}
