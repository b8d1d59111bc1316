// A task's panes as real, hidden windows for the tests of the edit area and
// the command field: a tagged frame window holding the session, the command
// field (an EDIT control subclassed with PcmdFieldProc), the "x" button
// (subclassed with EndButtonProc) and the edit area (EditWndProc). The edit
// actions the panes hand on are recorded instead of run, and the session
// has a private shared block so that its retrieve ring can be read.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_fakes.h"
#include "gui/frame/command_field.h"
#include "gui/frame/edit_area.h"
#include "gui/frame/gui_front_end.h"
#include "shell/shared_block.h"
#include "support/edit_scenario.h"

// One edit action as the panes handed it on; text is lParam's text for the
// command-line action 342, else empty.
struct RecordedAction {
    int id;
    LPARAM lParam;
    std::string text;
};

inline std::vector<RecordedAction>& RecordedActions()
{
    static std::vector<RecordedAction> actions;
    return actions;
}

inline int RecordAction(Session*, int id, LPARAM lParam)
{
    std::string text = id == 342 && lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    RecordedActions().push_back({id, id == 342 ? 0 : lParam, text});
    return 0;
}

// Holds Ctrl and Shift as the thread's key state says while the object lives.
class HeldKeys {
public:
    HeldKeys(bool ctrl, bool shift)
    {
        GetKeyboardState(saved_);
        BYTE state[256];
        memcpy(state, saved_, sizeof state);
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        state[VK_LCONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        state[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256];
};

// Key data of the right Ctrl key (scan code 29, extended) going down or up.
constexpr LPARAM kRightCtrlDown = (29 << 16) | (1 << 24) | 1;
constexpr LPARAM kRightCtrlUp = (29 << 16) | (1 << 24) | (1u << 30) | (1u << 31) | 1;

class EditWindowTest : public EditScenario {
protected:
    FakeFrameView view;
    SharedSessionBlock* shared = nullptr;
    HWND frame = nullptr;
    HWND field = nullptr;
    HWND button = nullptr;
    HWND edit = nullptr;
    EditActionFn previousSink = nullptr;

    static constexpr const char* kFrameClass = "RyxPaneTestFrame";
    static constexpr const char* kEditClass = "RyxPaneTestEdit";

    void SetUp() override
    {
        EditScenario::SetUp();
        SessSetCharHeight(session, 10);
        view.session = session;
        FrameViewInstall(&view);
        GuiCommandRouteInstall();
        RecordedActions().clear();
        previousSink = EditActionSinkSet(RecordAction);

        static int counter = 0;
        std::string name = "RyxPaneTest_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        shared = SharedBlockOpen(&SHARED_PROGRAM_GUI, "C:\\RYX\\BIN\\ryxgui.exe", name.c_str());
        ASSERT_NE(shared, nullptr);
        SessSetSharedBlock(session, shared);

        RegisterClasses();
        HINSTANCE instance = GetModuleHandleA(nullptr);
        frame = CreateWindowExA(0, kFrameClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, instance,
                                nullptr);
        ASSERT_NE(frame, nullptr);
        WindowTagSession(frame, session);
        field = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 400, 20, frame, nullptr, instance,
                                nullptr);
        button = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | BS_PUSHBUTTON, 400, 0, 20, 20, frame, nullptr, instance,
                                 nullptr);
        edit = CreateWindowExA(0, kEditClass, "", WS_CHILD, 0, 20, 800, 500, frame, nullptr, instance, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(edit, nullptr);
        WindowTagSession(edit, session);
        LONG_PTR fieldProc = SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PcmdFieldProc));
        LONG_PTR buttonProc = SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EndButtonProc));
        SessSetCmdFieldProc(session, reinterpret_cast<void*>(fieldProc));
        SessSetCmdButtonProc(session, reinterpret_cast<void*>(buttonProc));
        SessSetCommandField(session, GuiWindowHandle(field));
        SessSetCmdButton(session, GuiWindowHandle(button));
        SessSetEditWindow(session, GuiWindowHandle(edit));
        Pump();
    }

    void TearDown() override
    {
        if (frame != nullptr)
            DestroyWindow(frame);
        Pump();
        SessSetCommandField(session, nullptr);
        SessSetCmdButton(session, nullptr);
        SessSetEditWindow(session, nullptr);
        SessSetSharedBlock(session, nullptr);
        if (shared != nullptr)
            SharedBlockRelease(shared);
        EditActionSinkSet(previousSink);
        PostedCmdClear(session);
        FrameViewInstall(nullptr);
        EditScenario::TearDown();
    }

    static void RegisterClasses()
    {
        static bool registered = false;
        if (registered)
            return;
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = WINDOW_EXTRA_BYTES;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kFrameClass;
        RegisterClassExA(&wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = EditWndProc;
        wc.lpszClassName = kEditClass;
        RegisterClassExA(&wc);
        registered = true;
    }

    // Dispatches what is queued for the thread (the posted actions).
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    // The actions handed on so far as "id/lParam" or "342:text", joined by ','.
    static std::string Actions()
    {
        std::string out;
        for (const RecordedAction& a : RecordedActions()) {
            if (!out.empty())
                out += ',';
            out += a.id == 342 ? "342:" + a.text : std::to_string(a.id) + "/" + std::to_string(a.lParam);
        }
        return out;
    }

    std::string FieldText() const
    {
        char text[300] = "";
        GetWindowTextA(field, text, sizeof text);
        return text;
    }
    void SetFieldText(const std::string& text) const { SetWindowTextA(field, text.c_str()); }

    // Sends a key down (and the character a key gives) to a pane, with
    // Ctrl and Shift held as given; then dispatches what it posted.
    void KeyDown(HWND window, UINT vk, bool ctrl = false, bool shift = false)
    {
        {
            HeldKeys keys(ctrl, shift);
            SendMessageA(window, WM_KEYDOWN, vk, 1);
        }
        Pump();
    }

    std::string NewestRetrieved() const
    {
        const char* texts[SHARED_RETRIEVE_SLOTS];
        int32_t n = SharedRetrieveOldestFirst(shared, texts);
        return n > 0 ? texts[n - 1] : "";
    }
};
