// The key groups whose command texts and labels the key-mapping dialogs
// edit: each key is a pair of a Z variable and a dialog variable (and, for
// the function keys, a pair for the label). Both programs copy through the
// same rows.
#pragma once

#include <string>
#include <vector>

struct Session;

struct KeyMapPair {
    std::string setting; // "ZF01.BASE"
    std::string field;   // "KeysBase.F01"
};

struct KeyGroup {
    const char* dialog;      // "KEYSBASE"
    const char* fieldPrefix; // "KeysBase"
    const char* settingKind; // "BASE", "SHIFT", "CTRL", "ALT"; null for letter keys
    const char* labelWord;   // the label suffix: "LABEL" or "Label"
    // Letter keys (settingKind null): the keys, the stem of their settings
    // and the word before the key in a field name ("ZCTRL." and "Ctrl" give
    // ZCTRL.A and KeysAtoZ.CtrlA).
    const char* letters = nullptr;
    const char* letterSetting = nullptr;
    const char* letterField = nullptr;
};

// The groups of function keys and of Ctrl and Alt letters, by dialog name.
const KeyGroup* KeyGroupFind(const char* dialog);
// Every pair of a group, labels included.
std::vector<KeyMapPair> KeyGroupPairs(const KeyGroup& group);
// The keys of a group: "01".."12" (Alt without "06") or its letter keys.
std::vector<std::string> KeyGroupKeys(const KeyGroup& group);
// Settings into the dialog's fields, and the fields back, as typed.
void KeyGroupCopyIn(Session* session, const KeyGroup& group);
void KeyGroupCopyOut(Session* session, const KeyGroup& group);
