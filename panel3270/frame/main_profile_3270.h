// ryx3270's main profile RYX3270.PRF. The reader and the writer are
// ryxgui's (gui/frame/main_profile.h), run with this program's format: its
// file name, 32 recent-file slots, "Z" lines only, the list of commands
// kept out of the retrieve ring (ZNORECORD.n) written after the alias
// lists, and after reading the two Enter-key settings and its own default
// sequence, whose colour scheme step replaces the ZCOLOR settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/main_profile.h"
#include "shell/settings.h"

struct Session;

constexpr const char* MAIN_PROFILE_3270_NAME = "RYX3270.PRF";
constexpr int MAIN_PROFILE_3270_RECENT_SLOTS = 32;
static_assert(MAIN_PROFILE_3270_RECENT_SLOTS <= MAIN_PROFILE_RECENT_SLOTS_MAX);
// The no-record words of the profile hold this many characters.
constexpr int NO_RECORD_WORD_MAX = 15;

// The no-record list from ZNORECORD.1, .2 ... up to the first gap (the 15
// default words when ZNORECORD.1 is empty), appended in the order read; the
// variables taken stop being persistent, so only the list is written.
void NoRecordListFromVariables(Session* session);

// The shared lists as the reader and the writer hand them (ryxgui's shapes,
// which have room for the 32 recent-file slots).
using MainProfile3270Lists = MainProfileReadLists;
using MainProfile3270WriteLists = MainProfileWriteLists;

// ryx3270's profile format for the shared reader and writer.
const MainProfileFormat& MainProfile3270();

// ryx3270's default sequence runs through ryxgui's runner (SettingsRun,
// gui/frame/settings.h) with its own rows; its one step of its own
// (SETTING_OWN_STEP) is the colour scheme step. The sequence, in the order
// it runs:
const SettingRow* Settings3270Table();
int Settings3270TableCount();
// Runs the sequence; the colour scheme step reads ZCOLORSCHEME.
void MainProfileDefaults3270(Session* session, const char* installDir);
// The colour scheme step alone.
void ColourSchemeStartup(Session* session);

// The profile file in a folder; false when it does not fit.
bool MainProfile3270Path(const char* folder, char* out, size_t outSize);

// Reads RYX3270.PRF of the folder ("Z" lines only), builds the no-record
// list and the key settings, runs the default sequence with the colour
// scheme step and sets the profile-loaded flag. 0, or -1 when the file
// could not be opened (not reported). `lists` may be null.
int ProfileRead3270(Session* session, const char* installDir, const char* folder, MainProfile3270Lists* lists);
// Writes the profile into the folder (alias lists, the no-record list, the
// persistent variables, the ring and the recent files) while the
// profile-loaded flag is set. 0, or -1 after a message.
int ProfileWrite3270(Session* session, const char* folder, const MainProfile3270WriteLists* lists);

namespace r3270 {

// The start-up and exit forms: the folder PROFILES under the install
// directory of the session's shared block, the shared lists moved in and out.
void ProfileRead(Session* session);
void ProfileWrite(Session* session);

} // namespace r3270
