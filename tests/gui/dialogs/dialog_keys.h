// Drives a running modal dialog with real keys for the tests of the dialog
// manager: a helper thread waits until the dialog box of this process is
// shown, records its controls, brings it to the front and types the keys of
// a script into it with SendInput, as a user at the keyboard would.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// One control of the running dialog as the helper found it.
struct SeenControl {
    std::string className;
    int id;
    DWORD style;
    DWORD exStyle;
    std::string text;
    int itemHeight; // a list box's row height in pixels, else 0
};

// One step of a key script: a virtual key (pressed and released, with Shift
// when shift is set), a text typed character by character, or a pause.
struct KeyStep {
    enum Kind { kKey, kText, kPause, kKeyDown, kKeyUp, kRightClick } kind;
    WORD vk = 0;
    std::string text;
    bool extended = false;
};
inline KeyStep Key(WORD vk, bool extended = false) { return {KeyStep::kKey, vk, "", extended}; }
inline KeyStep Type(const std::string& text) { return {KeyStep::kText, 0, text}; }
inline KeyStep Pause() { return {KeyStep::kPause, 0, "", false}; }
inline KeyStep KeyDown(WORD vk, bool extended = false) { return {KeyStep::kKeyDown, vk, "", extended}; }
inline KeyStep KeyUp(WORD vk, bool extended = false) { return {KeyStep::kKeyUp, vk, "", extended}; }
// A click of the right mouse button in the middle of the control with that id.
inline KeyStep RightClick(WORD id) { return {KeyStep::kRightClick, id, "", false}; }

class DialogKeys {
public:
    // Starts the helper; the keys go to the first dialog box the thread of
    // the caller shows.
    explicit DialogKeys(std::vector<KeyStep> steps) : scripts_{std::move(steps)}, owner_(GetCurrentThreadId())
    {
        thread_ = std::thread([this] { RunAll(); });
    }
    // One script for each dialog box shown one after the other.
    explicit DialogKeys(std::vector<std::vector<KeyStep>> scripts)
        : scripts_(std::move(scripts)), owner_(GetCurrentThreadId())
    {
        thread_ = std::thread([this] { RunAll(); });
    }
    ~DialogKeys()
    {
        if (thread_.joinable())
            thread_.join();
    }
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

    // Waits for the helper (call after the dialog returned).
    void Finish()
    {
        if (thread_.joinable())
            thread_.join();
    }
    bool Found() const { return found_; }
    // True when the dialog was still open after the script and was closed.
    bool LeftOpen() const { return leftOpen_; }
    const std::vector<SeenControl>& Controls() const { return controls_; }
    const std::string& Title() const { return title_; }

private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM param)
    {
        char cls[64];
        GetClassNameA(window, cls, sizeof cls);
        if (strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK Child(HWND window, LPARAM param)
    {
        auto* self = reinterpret_cast<DialogKeys*>(param);
        if (GetParent(window) != self->box_)
            return TRUE; // a combo's edit child
        SeenControl c;
        char cls[64];
        GetClassNameA(window, cls, sizeof cls);
        c.className = cls;
        c.id = GetDlgCtrlID(window);
        c.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        c.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
        char text[256] = "";
        GetWindowTextA(window, text, sizeof text);
        c.text = text;
        c.itemHeight = _stricmp(cls, "ListBox") == 0 ? static_cast<int>(SendMessageA(window, LB_GETITEMHEIGHT, 0, 0)) : 0;
        self->controls_.push_back(c);
        return TRUE;
    }

    bool HasFocus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(owner_, &info))
            return false;
        return GetForegroundWindow() == box_ && info.hwndFocus != nullptr &&
               (info.hwndFocus == box_ || IsChild(box_, info.hwndFocus));
    }

    static void Send(WORD vk, bool up, bool extended)
    {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        SendInput(1, &in, sizeof in);
        Sleep(15);
    }

    static void ClickRight(HWND control)
    {
        RECT r;
        GetWindowRect(control, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(50);
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        SendInput(2, in, sizeof in[0]);
        Sleep(200);
    }

    static void TypeChar(char ch)
    {
        SHORT scan = VkKeyScanA(ch);
        WORD vk = LOBYTE(scan);
        bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift)
            Send(VK_SHIFT, false, false);
        Send(vk, false, false);
        Send(vk, true, false);
        if (shift)
            Send(VK_SHIFT, true, false);
    }

    void RunAll()
    {
        for (const std::vector<KeyStep>& steps : scripts_) {
            HWND previous = box_;
            box_ = nullptr;
            // The previous box must be gone before the next one counts.
            for (int i = 0; i < 300 && previous != nullptr && IsWindow(previous) && IsWindowVisible(previous); i++)
                Sleep(20);
            controls_.clear();
            Run(steps);
            if (box_ == nullptr)
                return;
        }
    }

    void Run(const std::vector<KeyStep>& steps)
    {
        for (int i = 0; i < 300 && box_ == nullptr; i++) {
            EnumThreadWindows(owner_, FindBox, reinterpret_cast<LPARAM>(&box_));
            if (box_ == nullptr)
                Sleep(20);
        }
        if (box_ == nullptr)
            return;
        found_ = true;
        Sleep(150);
        char title[256] = "";
        GetWindowTextA(box_, title, sizeof title);
        title_ = title;
        EnumChildWindows(box_, Child, reinterpret_cast<LPARAM>(this));
        // Keys go to the focus of the foreground window: wait until that is
        // a control of this box.
        for (int i = 0; i < 100 && !HasFocus(); i++) {
            SetForegroundWindow(box_);
            Sleep(20);
        }
        Sleep(100);
        for (const KeyStep& step : steps) {
            switch (step.kind) {
            case KeyStep::kKey:
                Send(step.vk, false, step.extended);
                Send(step.vk, true, step.extended);
                break;
            case KeyStep::kKeyDown:
                Send(step.vk, false, step.extended);
                break;
            case KeyStep::kKeyUp:
                Send(step.vk, true, step.extended);
                break;
            case KeyStep::kText:
                for (char ch : step.text)
                    TypeChar(ch);
                break;
            case KeyStep::kPause:
                Sleep(200);
                break;
            case KeyStep::kRightClick:
                ClickRight(GetDlgItem(box_, step.vk));
                break;
            }
            Sleep(40);
        }
        // A dialog the keys did not end is closed, so that no test hangs.
        for (int i = 0; i < 150 && IsWindow(box_) && IsWindowVisible(box_); i++)
            Sleep(20);
        if (IsWindow(box_) && IsWindowVisible(box_)) {
            leftOpen_ = true;
            PostMessageA(box_, WM_CLOSE, 0, 0);
        }
    }

    std::vector<std::vector<KeyStep>> scripts_;
    DWORD owner_;
    std::thread thread_;
    HWND box_ = nullptr;
    std::atomic<bool> found_{false};
    std::atomic<bool> leftOpen_{false};
    std::vector<SeenControl> controls_;
    std::string title_;
};
