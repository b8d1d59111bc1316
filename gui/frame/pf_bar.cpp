// The PF-key bar: button captions by the caption style, the placing of one
// row of buttons, and the clicks.
#include "pf_bar.h"

#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/frame/function_key_run.h"
#include "gui_front_end.h"

namespace {

enum PfCaptionStyle { STYLE_NONE, STYLE_NUMBERS, STYLE_LABELS, STYLE_MAPVAL };

struct StyleRow {
    const char* name;
    PfCaptionStyle style;
};
// Compared in exact case: "labels" is not a style and gives empty captions.
constexpr StyleRow kStyles[] = {
    {"Numbers", STYLE_NUMBERS},
    {"Labels", STYLE_LABELS},
    {"MapVal", STYLE_MAPVAL},
};

// The caption prefix of each row of the bar in the "Numbers" form.
constexpr const char* kRowPrefixes[] = {"", "Shift ", "Ctrl ", "Alt "};

constexpr const char* kReserved = "Reserved";

PfCaptionStyle StyleOf(const char* text)
{
    for (const StyleRow& row : kStyles)
        if (strcmp(text, row.name) == 0)
            return row.style;
    return STYLE_NONE;
}

// "F3", "Shift F3", ...: the key's own name, also the caption of a key
// without a label.
void NumberCaption(int n, char* out, size_t outSize)
{
    snprintf(out, outSize, "%sF%d", kRowPrefixes[(n - 1) / PF_KEYS_PER_ROW], (n - 1) % PF_KEYS_PER_ROW + 1);
}

void SettingCaption(Session* session, int n, const char* suffix, char* out, size_t outSize)
{
    char name[32];
    if (PfKeySettingName(n, suffix, name, sizeof name))
        TextCopyBounded(out, outSize, VarGetValue(session, name));
}

HWND KeyButton(Session* session, HWND bar, int index)
{
    HWND button = session != nullptr ? GuiHwnd(SessKeyButtons(session)[index]) : nullptr;
    return button != nullptr ? button : GetDlgItem(bar, index);
}

void FocusClient(Session* session)
{
    HWND client = GuiHwnd(SessClientWindow(session));
    if (client != nullptr && IsWindow(client))
        SetFocus(client);
}

} // namespace

void PFShowLabel(Session* session, char* out, size_t outSize, int n)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    if (session == nullptr || n < 1 || n > PF_KEY_COUNT)
        return;
    // Alt F6 belongs to the system and never runs a mapping.
    if (n == PF_KEY_RESERVED) {
        TextCopyBounded(out, outSize, kReserved);
        return;
    }
    switch (StyleOf(VarGetValue(session, "ZPFSHOW.STYLE"))) {
    case STYLE_NUMBERS:
        NumberCaption(n, out, outSize);
        break;
    case STYLE_LABELS:
        SettingCaption(session, n, ".LABEL", out, outSize);
        if (out[0] == '\0')
            NumberCaption(n, out, outSize);
        break;
    case STYLE_MAPVAL:
        SettingCaption(session, n, nullptr, out, outSize);
        break;
    case STYLE_NONE:
        break;
    }
}

int PFShowLayout(HWND bar, int x, int y, int buttonWidth, int buttonHeight, int firstIndex)
{
    if (firstIndex < 0 || firstIndex > PF_KEY_COUNT - PF_KEYS_PER_ROW)
        return y + PF_ROW_STEP;
    Session* session = SessFromWindow(bar);
    char caption[PF_LABEL_MAX + 1];
    for (int i = 1; i <= PF_KEYS_PER_ROW; i++) {
        int index = firstIndex + i - 1;
        HWND button = KeyButton(session, bar, index);
        if (button == nullptr)
            continue;
        MoveWindow(button, x + 1 + (i - 1) * (buttonWidth + 1), y + 1, buttonWidth, buttonHeight, TRUE);
        PFShowLabel(session, caption, sizeof caption, index + 1);
        SetWindowTextA(button, caption);
    }
    return y + PF_ROW_STEP;
}

LRESULT CALLBACK PFShowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || HIWORD(wParam) != 0 || LOWORD(wParam) >= PF_KEY_COUNT)
        return DefWindowProcA(window, message, wParam, lParam);
    Session* session = SessFromWindow(window);
    int id = LOWORD(wParam);
    // The Alt F6 button runs nothing; like every other button it hands the
    // focus back, so the user can type on.
    if (id + 1 != PF_KEY_RESERVED)
        PfKeyExecute(session, id + 1);
    if (session != nullptr)
        FocusClient(session);
    return 0;
}
