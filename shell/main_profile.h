// The main profile of both programs: RYXGUI.PRF for ryxgui, RYX3270.PRF for
// ryx3270. It holds the persistent settings, the two alias lists, the
// shared recent-file list and the shared command retrieve ring, one
// "KEYWORD,value" line each. Read once at start-up (then every setting the
// file did not give takes its default), written at exit and whenever the
// settings must be on disk at once. One reader and one writer serve both
// programs; a MainProfileFormat says what sets a program's file apart. The
// shared lists are handed in and out as plain arrays; the start-up and exit
// forms move them to and from the shared session block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/fixed_text.h"

struct Session;

constexpr const char* MAIN_PROFILE_NAME = "RYXGUI.PRF";
// The reader takes a line in pieces of this many characters and joins them.
constexpr int MAIN_PROFILE_PIECE = 511;
// Shapes of the shared lists: ryxgui's recent-file slots 0..26, room for the
// most slots any program uses (ryx3270's 32), and the ring's 16 entries;
// each text at most 255 characters.
constexpr int MAIN_PROFILE_RECENT_SLOTS = 27;
constexpr int MAIN_PROFILE_RECENT_SLOTS_MAX = 32;
constexpr int MAIN_PROFILE_RETRIEVE_ENTRIES = 16;
constexpr int MAIN_PROFILE_SHARED_TEXT_MAX = 255;

// What sets one program's main profile apart from the other's.
struct MainProfileFormat {
    const char* fileName; // in the profile folder
    int32_t recentSlots;  // recent-file slots 0 .. recentSlots-1, at most MAIN_PROFILE_RECENT_SLOTS_MAX
    // Whether a line of the file (its line break still on) is a setting.
    bool (*lineAccepted)(const char* line);
    // Runs once the file has been read (or found missing): the program's
    // default sequence and whatever it builds from the variables read.
    void (*applyDefaults)(Session* session, const char* installDir);
    // Adds the program's own lists, written between the alias lists and
    // the variables, to the text of the file; null when it has none.
    void (*writeOwnLists)(std::string* text, Session* session);
};

// ryxgui's profile: every "Z" line and every "name,value" line whose name is
// letters, digits and dots; ryxgui's default sequence; no lists of its own.
const MainProfileFormat& MainProfileGui();

// What the reader found for the shared block. The recent files and the
// ring are loaded only by the first session (the only one registered).
struct MainProfileReadLists {
    int32_t onlySession; // in: 1 when this session is the only one registered
    // Slot n from the line ZFILEMRU.n; an empty slot was not given.
    FixedText<MAIN_PROFILE_SHARED_TEXT_MAX> recent[MAIN_PROFILE_RECENT_SLOTS_MAX];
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
// The format's profile file in a folder; false when it does not fit.
bool MainProfileFilePath(const MainProfileFormat& format, const char* folder, char* out, size_t outSize);
// ryxgui's profile file in a folder.
bool MainProfilePath(const char* folder, char* out, size_t outSize);

// Reads the format's profile of the folder, runs its defaults (the install
// directory gives the default paths) and sets the profile-loaded flag.
// Returns 0 when the file was read, -1 when it could not be opened (not
// reported: a first start has none). `lists` may be null.
int MainProfileReadFile(Session* session, const MainProfileFormat& format, const char* installDir,
                        const char* folder, MainProfileReadLists* lists);
// Writes the format's profile into the folder when the profile-loaded flag
// is set (with the flag clear the file is left empty): the alias lists, the
// program's own lists, the persistent variables, the ring and the recent
// files. Returns 0, or -1 after a message when the file cannot be written.
// `lists` may be null.
// The new text goes to a temporary file that then takes the profile's name
// in one step, so a full disk or a crash leaves the old profile whole.
// Sessions of one installation write one at a time (a lock of the file's
// name), and what the file held of the recent files and the retrieve ring
// that the session's lists lack is kept behind them, as far as the lists
// have room: a session that ends with fewer entries drops nobody's.
int MainProfileWriteFile(Session* session, const MainProfileFormat& format, const char* folder,
                         const MainProfileWriteLists* lists);

// Adds one line, formatted, to a profile's text.
void MainProfileAppend(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ryxgui's forms of the two.
int ProfileRead(Session* session, const char* installDir, const char* folder, MainProfileReadLists* lists);
int ProfileWrite(Session* session, const char* folder, const MainProfileWriteLists* lists);

// The start-up and exit forms: the folder PROFILES under the install
// directory of the session's shared block; the recent files and the ring
// are moved from the profile into the block (first session only) and from
// the block into the profile.
void MainProfileReadShared(Session* session, const MainProfileFormat& format);
void MainProfileWriteShared(Session* session, const MainProfileFormat& format);
