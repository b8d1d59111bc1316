// Key groups and the copies between their settings and dialog fields.
#include "shell/key_mapping.h"

#include <cstring>
#include <strings.h>

#include "core/variables.h"

namespace {

// Ctrl+H, I, J and M are the editor's own keys.
constexpr const char* kCtrlLetters = "ABCDEFGKLNOPQRSTUVWXYZ";
// ryx3270 maps every Alt letter and digit.
constexpr const char* kAltKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// ryxgui's Ctrl-letter dialog is KEYSATOZ, ryx3270's KEYSCTRLATOZ; the
// Alt keys are ryx3270's alone.
constexpr KeyGroup kGroups[] = {
    {"KEYSBASE", "KeysBase", "BASE", "LABEL"},
    {"KEYSSHFT", "KeysShft", "SHIFT", "Label"},
    {"KEYSCTRL", "KeysCtrl", "CTRL", "Label"},
    {"KEYSALT", "KeysAlt", "ALT", "Label"},
    {"KEYSATOZ", "KeysAtoZ", nullptr, nullptr, kCtrlLetters, "ZCTRL.", "Ctrl"},
    {"KEYSCTRLATOZ", "KeysCtrlAtoZ", nullptr, nullptr, kCtrlLetters, "ZCTRL.", "Ctrl"},
    {"KEYSALTATOZ", "KeysAltAtoZ", nullptr, nullptr, kAltKeys, "ZALT.", "Key"},
};

} // namespace

// The name is compared without regard to case, so "keysbase" finds the KEYSBASE row. A null or
// unknown name gives null. The result points into the constant table: it stays valid for the whole
// run and is not the caller's to free.
const KeyGroup* KeyGroupFind(const char* dialog)
{
    for (const KeyGroup& group : kGroups)
        if (dialog != nullptr && strcasecmp(group.dialog, dialog) == 0)
            return &group;
    return nullptr;
}

std::vector<std::string> KeyGroupKeys(const KeyGroup& group)
{
    std::vector<std::string> keys;
    // A null settingKind marks a letter group. It has to be handled before the strcmp below, which
    // cannot take null.
    if (group.settingKind == nullptr) {
        for (const char* c = group.letters; c != nullptr && *c != '\0'; c++)
            keys.push_back(std::string(1, *c));
        return keys;
    }
    bool alt = strcmp(group.settingKind, "ALT") == 0;
    for (int k = 1; k <= 12; k++) {
        if (alt && k == 6) // Alt+F6 switches windows
            continue;
        // Two digits with a leading zero: 7 gives "07" and 12 gives "12".
        char number[3] = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), '\0'};
        keys.push_back(number);
    }
    return keys;
}

// A letter key gives one pair, a function key two. KEYSCTRL with key "01" gives ZF01.CTRL with
// KeysCtrl.F01, then ZF01.CTRL.Label with KeysCtrl.F01.Label. KEYSALTATOZ with key "7" gives
// ZALT.7 with KeysAltAtoZ.Key7.
std::vector<KeyMapPair> KeyGroupPairs(const KeyGroup& group)
{
    std::vector<KeyMapPair> pairs;
    std::string prefix = group.fieldPrefix;
    for (const std::string& key : KeyGroupKeys(group)) {
        if (group.settingKind == nullptr) {
            pairs.push_back({group.letterSetting + key, prefix + "." + group.letterField + key});
            continue;
        }
        std::string setting = "ZF" + key + "." + group.settingKind;
        std::string field = prefix + ".F" + key;
        pairs.push_back({setting, field});
        pairs.push_back({setting + "." + group.labelWord, field + ".Label"});
    }
    return pairs;
}

void KeyGroupCopyIn(Session* session, const KeyGroup& group)
{
    for (const KeyMapPair& pair : KeyGroupPairs(group))
        VarSetValue(session, pair.field.c_str(), VarGetValue(session, pair.setting.c_str()));
}

void KeyGroupCopyOut(Session* session, const KeyGroup& group)
{
    for (const KeyMapPair& pair : KeyGroupPairs(group)) {
        std::string value = VarGetValue(session, pair.field.c_str());
        VarSetValue(session, pair.setting.c_str(), value.c_str());
        // The main profile writes only variables marked persistent, so without this mark an edited
        // key would be gone at the next start. It also skips empty values: a cleared field leaves
        // no line there.
        VarSetPersist(session, pair.setting.c_str(), 1);
    }
}
