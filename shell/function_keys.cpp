// Function keys: the key number of a key press, its name and its mapped
// command, and the keys kept away from the system menu handling.
#include "shell/function_keys.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/frame_stack.h"
#include "shell/session_windows.h"

namespace {

// The four shift states of the keys, in the order of the key numbers.
struct PfKeyRow {
    const char* setting; // the middle part of the setting name, "ZF%02d.<setting>"
    const char* shown;   // the modifier as the messages name it; null for none
};
constexpr PfKeyRow kRows[] = {
    {"BASE", nullptr},
    {"SHIFT", "SHIFT"},
    {"CTRL", "CTRL"},
    {"ALT", "ALT"},
};

// Mapped commands whose first word is one of these change the frame (or
// its command line) and so run without the text of the command field.
constexpr const char* kFrameWords[] = {
    "CLOSEALL", "END", "HELP", "KEYS", "RETRIEVE", "RETURN", "SPLITF", "SPLITH", "SPLITV", "SWAP",
};

bool InRange(int n)
{
    return n >= 1 && n <= PF_KEY_COUNT;
}

const PfKeyRow& RowOf(int n)
{
    return kRows[(n - 1) / PF_KEYS_PER_ROW];
}

int KeyOf(int n)
{
    return (n - 1) % PF_KEYS_PER_ROW + 1;
}

// The modifier as it was when the key message being handled was typed, not
// the keyboard of this moment: on a busy machine Alt may be up again before
// the Alt+F4 reposted as WM_KEYDOWN is handled, and that key must still be
// Alt+F4, not F4.
bool KeyHeld(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

bool IsFKey(UINT vk)
{
    return vk >= VK_F1 && vk <= VK_F12;
}

} // namespace

void PfKeyName(int n, char* out, size_t outSize)
{
    const PfKeyRow& row = RowOf(n);
    if (row.shown == nullptr)
        snprintf(out, outSize, "F%d", KeyOf(n));
    else
        snprintf(out, outSize, "%s-F%d", row.shown, KeyOf(n));
}

bool PfKeyInRange(int n)
{
    return InRange(n);
}

int PfKeyNumberFor(UINT vk, bool shift, bool ctrl, bool alt)
{
    if (!IsFKey(vk))
        return 0;
    int key = static_cast<int>(vk - VK_F1) + 1;
    if (shift)
        return key + PF_KEYS_PER_ROW;
    if (ctrl)
        return key + 2 * PF_KEYS_PER_ROW;
    if (alt)
        return key + 3 * PF_KEYS_PER_ROW;
    return key;
}

int PfKeyNumber(UINT vk)
{
    return PfKeyNumberFor(vk, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL), KeyHeld(VK_MENU));
}

bool PfKeySettingName(int n, const char* suffix, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    if (!InRange(n))
        return false;
    int written = snprintf(out, outSize, "ZF%02d.%s%s", KeyOf(n), RowOf(n).setting, suffix != nullptr ? suffix : "");
    return written > 0 && static_cast<size_t>(written) < outSize;
}

void PfKeyCommand(Session* session, char* out, size_t outSize, int n)
{
    if (out != nullptr && outSize > 0)
        out[0] = '\0';
    if (!InRange(n)) {
        MsgOutFmt(session, 1, 2, "Invalid function key number: %d", n);
        return;
    }
    char name[32];
    PfKeySettingName(n, nullptr, name, sizeof name);
    const char* value = VarGetValue(session, name);
    if (value[0] == '\0') {
        const PfKeyRow& row = RowOf(n);
        if (row.shown == nullptr)
            MsgOutFmt(session, 1, 2, "Function key F%d has no mapping value", KeyOf(n));
        else
            MsgOutFmt(session, 1, 2, "Function key %s-F%d has no mapping value", row.shown, KeyOf(n));
        return;
    }
    TextCopyBounded(out, outSize, value);
}

bool PfKeyIsFrameWord(const char* mappedText)
{
    if (mappedText == nullptr)
        return false;
    char word[PF_FRAME_WORD_SPAN + 1];
    TextCopyBounded(word, sizeof word, mappedText);
    for (char* p = word; *p != '\0'; p++) {
        if (*p == ' ') {
            *p = '\0';
            break;
        }
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    }
    for (const char* frameWord : kFrameWords)
        if (strcmp(word, frameWord) == 0)
            return true;
    return false;
}

bool AltFKeyShouldRepost(UINT vk, LPARAM keyData, bool altDown)
{
    if (altDown && IsFKey(vk))
        return true;
    // Repeat count 1, scan code 68, no extended, context, previous-state or
    // transition bit: the first press of a plain F10. A held F10 repeats
    // with the previous-state bit set and keeps its system meaning.
    constexpr uint32_t kFirstPlainF10 = 0x00440001;
    return vk == VK_F10 && static_cast<uint32_t>(keyData & 0xFFFFFFFF) == kFirstPlainF10;
}

namespace {
// Set when an Alt+F-key was taken since Alt went down: the default window
// procedure never saw that key, so it would take the release of Alt for a
// lone Alt press and open the menu bar.
bool g_altKeyTaken = false;

// The system reports Alt as VK_MENU or as its left or right key.
bool IsAltKey(UINT vk)
{
    return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
}
} // namespace

int AltFKeyRepost(HWND window, UINT vk, LPARAM keyData)
{
    bool altDown = KeyHeld(VK_MENU);
    if (IsAltKey(vk))
        g_altKeyTaken = false;
    if (!AltFKeyShouldRepost(vk, keyData, altDown))
        return 1;
    if (altDown)
        g_altKeyTaken = true;
    PostMessageA(window, WM_KEYDOWN, vk, 0);
    return 0;
}

bool AltKeyUpSwallow(UINT vk)
{
    if (!IsAltKey(vk) || !g_altKeyTaken)
        return false;
    g_altKeyTaken = false;
    return true;
}

bool FunctionKeySysMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSKEYDOWN)
        return AltFKeyRepost(window, static_cast<UINT>(wParam), lParam) == 0;
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        return AltKeyUpSwallow(static_cast<UINT>(wParam));
    return false;
}

namespace {

constexpr int kScanCodeCtrl = 29;

} // namespace

bool KeyDataIsRightCtrl(UINT vk, LPARAM keyData)
{
    const auto data = static_cast<unsigned long long>(keyData);
    const int scan = static_cast<int>((data >> 16) & 0xFF);
    const bool extended = ((data >> 24) & 1) != 0;
    return vk == VK_CONTROL && scan == kScanCodeCtrl && extended;
}

bool KeyIsRightCtrl(HWND, UINT vk, LPARAM keyData) { return KeyDataIsRightCtrl(vk, keyData); }
