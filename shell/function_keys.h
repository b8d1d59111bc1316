// The function keys of both programs: F1 to F12, alone or with Shift, Ctrl or Alt,
// give 48 function-key numbers, each mapped by a ZFnn setting to a command
// text. A key press (or a click on a PF-key bar button) runs that text in
// the processor of the current context: the task's, the file list's or the
// global command executor. The Alt+F-key combinations and a plain F10 are
// kept away from the system menu handling.
#pragma once

#include <windows.h>

#include <cstddef>

struct Session;

constexpr int PF_KEY_COUNT = 48;
constexpr int PF_KEYS_PER_ROW = 12;
// The function-key number of Alt F6: reserved, it runs nothing.
constexpr int PF_KEY_RESERVED = 42;
// The command field text a key takes, and the command it builds.
constexpr int PF_FIELD_TEXT_MAX = 255;
constexpr int PF_COMMAND_MAX = 511;
// The characters of a mapped text in which the first word is looked for.
constexpr int PF_FRAME_WORD_SPAN = 15;

// "F7", "SHIFT-F7": key n as the messages name it.
void PfKeyName(int n, char* out, size_t outSize);
// True for the key numbers 1..48.
bool PfKeyInRange(int n);

// The function-key number of a virtual key under the modifiers given:
// VK_F1..VK_F12 give 1-12, with Shift 13-24, else with Ctrl 25-36, else with
// Alt 37-48 (Shift wins over Ctrl, Ctrl over Alt). Any other key gives 0.
int PfKeyNumberFor(UINT vk, bool shift, bool ctrl, bool alt);
// The same under the modifier keys held at this moment.
int PfKeyNumber(UINT vk);

// The name of the mapping setting of key n ("ZF05.BASE", "ZF01.SHIFT" ...);
// false (and an empty text) for n outside 1..48.
bool PfKeySettingName(int n, const char* suffix, char* out, size_t outSize);

// Copies the mapped command of key n into out (cut to outSize; empty when
// none). An empty mapping and a number outside 1..48 are reported as popups.
void PfKeyCommand(Session* session, char* out, size_t outSize, int n);

// True when the first word of a mapped text (its first 15 characters,
// upper-cased, cut at the first blank) is one of the frame words, whose
// commands run without the text of the command field.
bool PfKeyIsFrameWord(const char* mappedText);



// Whether a WM_SYSKEYDOWN is to be posted back as WM_KEYDOWN: an F-key with
// Alt held, or the first press of a plain F10 (key data bytes 1, 0, 68, 0).
bool AltFKeyShouldRepost(UINT vk, LPARAM keyData, bool altDown);
// WM_SYSKEYDOWN: 0 when the key was taken (re-posted as WM_KEYDOWN with key
// data 0), 1 when the caller passes the message to the default procedure.
int AltFKeyRepost(HWND window, UINT vk, LPARAM keyData);
// WM_KEYUP and WM_SYSKEYUP: true when the release of Alt ends an Alt+F-key that
// AltFKeyRepost took; the caller swallows it, so the release does not open
// the menu bar as a lone Alt press would.
bool AltKeyUpSwallow(UINT vk);
// The key messages every window of the program answers alike: a system
// key-down goes to AltFKeyRepost, a key-up to AltKeyUpSwallow. True when
// the message was taken (the window procedure returns 0).
bool FunctionKeySysMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The right Ctrl key: VK_CONTROL with scan code 29 (bits 16-23 of the key
// data) and the extended-key bit (bit 24) set. The left Ctrl key has the
// same scan code without the extended bit.
bool KeyDataIsRightCtrl(UINT vk, LPARAM keyData);
bool KeyIsRightCtrl(HWND window, UINT vk, LPARAM keyData);
