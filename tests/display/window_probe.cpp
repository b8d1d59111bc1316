// A small window program that proves the display test path: it opens a
// window, collects the characters typed into it and, on Enter, writes them
// and the face names the system gives for the fonts the editors use into the
// file named on its command line, then closes.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Filled by WM_CHAR, drawn by WM_PAINT and written out by WriteReport.
std::string g_typed;
const char* g_outPath = nullptr;

// Windows answers a request for a missing face with a substitute, so the name read back from the
// device context tells which font really stands behind the one asked for.
std::string FaceOf(HDC dc, const char* face)
{
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_DONTCARE, face);
    HGDIOBJ old = SelectObject(dc, font);
    char got[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof got, got);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(font);
    return got;
}

void WriteReport(HWND window)
{
    FILE* out = fopen(g_outPath, "w");
    if (out == nullptr)
        return;
    fprintf(out, "typed=%s\n", g_typed.c_str());
    HDC dc = GetDC(window);
    for (const char* face : {"Courier", "Courier New", "Fixedsys", "System", "MS Sans Serif", "Terminal"})
        fprintf(out, "font %s=%s\n", face, FaceOf(dc, face).c_str());
    ReleaseDC(window, dc);
    fclose(out);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        if (wParam == '\r') {
            WriteReport(window);
            // Destroying the window brings WM_DESTROY, which posts the quit message that ends the
            // loop in WinMain. This happens even when the report file could not be opened.
            DestroyWindow(window);
        } else if (wParam >= ' ') {
            g_typed += static_cast<char>(wParam);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        TextOutA(dc, 10, 10, g_typed.c_str(), static_cast<int>(g_typed.size()));
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    // The whole command line, without the program name, is taken as the path; it is not split or
    // unquoted.
    g_outPath = commandLine;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "RYXDisplayProbe";
    RegisterClassA(&wc);
    HWND window = CreateWindowA("RYXDisplayProbe", "ryx display probe", WS_OVERLAPPEDWINDOW, 50, 50, 400, 200,
                                nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    SetForegroundWindow(window);
    MSG msg;
    // GetMessageA gives 0 for the quit message and -1 for an error, and both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Turns key presses into the WM_CHAR messages that ProbeProc collects.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
