// ryxgui's main profile RYXGUI.PRF: the persistent settings, the two alias
// lists, the shared recent-file list and the shared command retrieve ring,
// one "KEYWORD,value" line each. Read once at start-up (then every setting
// the file did not give takes its default), written at exit and whenever the
// settings must be on disk at once. The shared lists are handed in and out
// as plain arrays: the start-up and exit code move them to and from the
// shared session block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/fixed_text.h"

struct Session;

constexpr const char* MAIN_PROFILE_NAME = "RYXGUI.PRF";
// The reader takes a line in pieces of this many characters and joins them.
constexpr int MAIN_PROFILE_PIECE = 511;
// Shapes of the shared lists: recent-file slots 0..26 and the ring's 16
// entries, each text at most 255 characters.
constexpr int MAIN_PROFILE_RECENT_SLOTS = 27;
constexpr int MAIN_PROFILE_RETRIEVE_ENTRIES = 16;
constexpr int MAIN_PROFILE_SHARED_TEXT_MAX = 255;

// What the reader found for the shared block. The recent files and the
// ring are loaded only by the first session (the only one registered).
struct MainProfileReadLists {
    int32_t onlySession; // in: 1 when this session is the only one registered
    // Slot n from the line ZFILEMRU.n; an empty slot was not given.
    FixedText<MAIN_PROFILE_SHARED_TEXT_MAX> recent[MAIN_PROFILE_RECENT_SLOTS];
    // The ring texts oldest first, as the file holds them (the last 16 when
    // it holds more); adding them in this order rebuilds the ring.
    FixedText<MAIN_PROFILE_SHARED_TEXT_MAX> retrieve[MAIN_PROFILE_RETRIEVE_ENTRIES];
    int32_t retrieveCount;
};

// What the writer saves of the shared block.
struct MainProfileWriteLists {
    const char* const* recent; // slot 0 first; an empty or null slot ends the list
    int32_t recentCount;
    const char* const* retrieve; // the ring newest first; an empty entry ends it
    int32_t retrieveCount;
};

// The profile folder under an install directory: "<dir>\PROFILES" (names are
// case-blind). False when it does not fit.
bool MainProfileFolder(const char* installDir, char* out, size_t outSize);
// The profile file in a folder; false when it does not fit.
bool MainProfilePath(const char* folder, char* out, size_t outSize);

// Reads the profile of the folder, applies every default (the install
// directory gives the default paths) and sets the profile-loaded flag.
// Returns 0 when the file was read, -1 when it could not be opened (not
// reported: a first start has none). `lists` may be null.
int ProfileRead(Session* session, const char* installDir, const char* folder, MainProfileReadLists* lists);

// Writes the profile into the folder when the profile-loaded flag is set
// (with the flag clear the file is left empty). Returns 0, or -1 after a
// message when the file cannot be written. `lists` may be null.
int ProfileWrite(Session* session, const char* folder, const MainProfileWriteLists* lists);
