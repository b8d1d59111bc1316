// The settings of ryxgui and their defaults. Every setting is a Z variable;
// after the main profile has been read, one fixed sequence of rows gives
// every setting the profile left empty its default, marks what must survive
// as persistent, copies a few settings into the session and builds the alias
// lists, the palette, the colour classes and the PF-key row count.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;

// What a row does with its variable.
enum SettingRule : uint8_t {
    SETTING_DEFAULT,     // empty: set the default and mark persistent
    SETTING_PERSIST,     // mark persistent whatever the value; no default
    SETTING_FORCED,      // set the value at every start; persistence untouched
    SETTING_FILL,        // empty: set the default without marking it
    SETTING_LIST,        // a remembered list (VarListInit), the value its first entry
    SETTING_FILTER,      // a file filter: set only when ZFILTERS.1 was empty
    SETTING_PALETTE,     // palette slot `arg` (PaletteColorInit)
    SETTING_COLOUR_PAIR, // default rule, then the pair goes to colour class `arg`
    SETTING_ALIASES,     // builds the command and profile alias lists (no key)
    SETTING_OWN_STEP,    // a step of the program's own (no key), given to SettingsRun
};

// A session field a row feeds once its value is settled.
enum SettingHook : uint8_t {
    HOOK_NONE,
    HOOK_COOPERATION,   // session cooperation: value is "TRUE"
    HOOK_XLATE_SUBCHAR, // substitution character: first character of the value
    HOOK_INSERT,        // insert mode
    HOOK_RIGHT_CTRL,    // right Ctrl key as Enter
    HOOK_SHOW_LINE_NUM, // line numbers shown
    HOOK_UNDO,          // UNDO journaling
    HOOK_PF_ROWS,       // PF-key bar row count from the ZPFSHOW settings
};

struct SettingRow {
    const char* key;   // variable name; a stem for SETTING_LIST; null for SETTING_ALIASES
    const char* value; // default text ("%I" the install directory, "%R" its root); null: none
    SettingRule rule;
    SettingHook hook;
    int8_t arg; // palette slot, colour class or filter number
};

// Builders of the rows, for the programs' sequences.
namespace setting_rows {
constexpr SettingRow D(const char* key, const char* value, SettingHook hook = HOOK_NONE)
{
    return {key, value, SETTING_DEFAULT, hook, 0};
}
constexpr SettingRow P(const char* key)
{
    return {key, nullptr, SETTING_PERSIST, HOOK_NONE, 0};
}
constexpr SettingRow Forced(const char* key, const char* value)
{
    return {key, value, SETTING_FORCED, HOOK_NONE, 0};
}
constexpr SettingRow Fill(const char* key, const char* value)
{
    return {key, value, SETTING_FILL, HOOK_NONE, 0};
}
constexpr SettingRow List(const char* stem, const char* first)
{
    return {stem, first, SETTING_LIST, HOOK_NONE, 0};
}
constexpr SettingRow Aliases()
{
    return {nullptr, nullptr, SETTING_ALIASES, HOOK_NONE, 0};
}
constexpr SettingRow OwnStep()
{
    return {nullptr, nullptr, SETTING_OWN_STEP, HOOK_NONE, 0};
}
} // namespace setting_rows

// ryxgui's sequence, in the order it runs. It is the full set of settings:
// ryx3270's own sequence keeps the same rows with its changes, and its tests
// hold the two side by side.
const SettingRow* SettingsTable();
int SettingsTableCount();

// The root "X:\" of an install directory: the session's install root when
// set, else the directory's drive (or the directory itself with a trailing
// backslash when it names no drive).
void SettingsInstallRoot(Session* session, const char* installDir, char* out, size_t outSize);
// A row's default with "%I" and "%R" replaced; false when it did not fit.
bool SettingDefaultText(Session* session, const SettingRow& row, const char* installDir, char* out,
                        size_t outSize);

// Runs the whole sequence.
void MainProfileDefaults(Session* session, const char* installDir);

// Runs a sequence of rows, in order: ryxgui's, or another program's that
// uses the same rules and hooks. A SETTING_OWN_STEP row calls ownStep (none:
// the row does nothing).
using SettingOwnStep = void (*)(Session* session);
void SettingsRun(Session* session, const SettingRow* rows, int count, const char* installDir,
                 SettingOwnStep ownStep);

// Sets a variable to the value when it is empty (a profile line without a
// value takes the default) and marks it persistent when asked.
void SettingSetWhenEmpty(Session* session, const char* key, const char* value, bool persist);

// Prepares the remembered list stem.1 .. stem.10 (stem.SIZE "10", stem.0 the
// count, "1" for a new list whose first entry is `first`).
void VarListInit(Session* session, const char* stem, const char* first);


// Sets the session's PF-key bar row count (0..4) from ZPFSHOW and the four
// row settings ZPFSHOW.BASE, .SHIFT, .CTRL and .ALT.
void PFShowReadOptions(Session* session);

// Builds the alias lists from ZALIAS.CMD.n / ZALIAS.PRF.n (emptying each
// variable taken), the command list from the default table when
// ZALIAS.CMD.1 is empty.
void AliasListsFromVariables(Session* session);
