// The shared session block: one named memory mapping that every running
// session of the same program file maps. It holds the table of the sessions
// (their main windows, numbers, captions and size flags), the shared list of
// recent files, the command retrieve ring, the last FIND string of a
// multi-file search, the last window position, and the operating-system,
// version and install-directory texts that the first session found.
//
// The bytes are a format between processes: little-endian 32-bit words and
// NUL-terminated texts in fixed fields, at fixed offsets. The block holds no
// pointer of any process: a window handle is kept as its 32-bit value, and an
// entry names its owner by process id and session number. Nothing is locked;
// each process uses the block from its one thread.
//
// ryxgui and ryx3270 share the code and differ in the number of recent-file
// slots, which moves every field after the recent files (SharedProgram).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct Session;

// --- Layout -----------------------------------------------------------------

constexpr int32_t SHARED_SESSION_SLOTS = 32;
constexpr int32_t SHARED_CAPTION_SIZE = 248;       // 247 characters and the NUL
constexpr int32_t SHARED_RECENT_PATH_SIZE = 256;   // 255 characters and the NUL
constexpr int32_t SHARED_RECENT_SLOTS_GUI = 27;
constexpr int32_t SHARED_RECENT_SLOTS_3270 = 32;
constexpr int32_t SHARED_RECENT_MENU_ITEMS = 8;
constexpr int32_t SHARED_RETRIEVE_SLOTS = 16;
constexpr int32_t SHARED_RETRIEVE_TEXT_SIZE = 256; // 255 characters and the NUL
constexpr int32_t SHARED_SHORT_TEXT_SIZE = 32;
constexpr int32_t SHARED_LONG_TEXT_SIZE = 256;

// Direction of the last fetch from the retrieve ring.
enum SharedRetrieveDirection : int32_t {
    RETRIEVE_NONE = 0,
    RETRIEVE_OLDER = 1,
    RETRIEVE_NEWER = 2,
};

struct SharedSessionEntry {
    uint32_t latestSession; // entry 0 only: number of the session started last
    uint32_t unused;
    uint32_t window;        // main window handle as 32 bits; 0 = free entry
    uint32_t ownerProcess;  // id of the process that registered the entry
    int32_t number;         // session number, from 1; 0 = free entry
    int32_t minimized;      // from the last WM_SIZE
    int32_t maximized;
    char caption[SHARED_CAPTION_SIZE];
};

struct SharedRecentEntry {
    int32_t open; // nonzero while a task of some session edits the file
    char path[SHARED_RECENT_PATH_SIZE];
};

// The fields before the recent files.
struct SharedBlockHead {
    SharedSessionEntry sessions[SHARED_SESSION_SLOTS];
    uint8_t unused[8];
};

// The fields after the recent files.
struct SharedBlockTail {
    int32_t retrieveNewest;
    int32_t retrieveCursor;
    int32_t retrieveDirection;
    char retrieve[SHARED_RETRIEVE_SLOTS][SHARED_RETRIEVE_TEXT_SIZE];
    int32_t sessionCount;
    int32_t lastNumber;   // numbers count up from 1 and are never reused
    int32_t largestCount; // most sessions ever registered at once
    uint8_t reserved[8];
    int32_t posX;
    int32_t posY;
    int32_t posCx;
    int32_t posCy;
    int32_t posMaximized;
    int32_t posValid;
    char osName[SHARED_SHORT_TEXT_SIZE];
    char osVersion[SHARED_SHORT_TEXT_SIZE];
    char osBuild[SHARED_SHORT_TEXT_SIZE];
    char osCsd[SHARED_SHORT_TEXT_SIZE];
    char versionText[SHARED_SHORT_TEXT_SIZE];
    char buildText[SHARED_SHORT_TEXT_SIZE];
    char installDir[SHARED_LONG_TEXT_SIZE];
    char findString[SHARED_LONG_TEXT_SIZE];
};

template <int32_t RecentSlots>
struct SharedBlockLayout {
    SharedBlockHead head;
    SharedRecentEntry recent[RecentSlots];
    SharedBlockTail tail;
};

using SharedBlockLayoutGui = SharedBlockLayout<SHARED_RECENT_SLOTS_GUI>;
using SharedBlockLayout3270 = SharedBlockLayout<SHARED_RECENT_SLOTS_3270>;

// Size of the block for a number of recent-file slots.
constexpr int32_t SharedBlockBytes(int32_t recentSlots)
{
    return static_cast<int32_t>(sizeof(SharedBlockHead) + recentSlots * sizeof(SharedRecentEntry) +
                                sizeof(SharedBlockTail));
}

// The byte offsets are the format other processes read: they must not move.
static_assert(sizeof(SharedSessionEntry) == 276);
static_assert(offsetof(SharedSessionEntry, latestSession) == 0);
static_assert(offsetof(SharedSessionEntry, unused) == 4);
static_assert(offsetof(SharedSessionEntry, window) == 8);
static_assert(offsetof(SharedSessionEntry, ownerProcess) == 12);
static_assert(offsetof(SharedSessionEntry, number) == 16);
static_assert(offsetof(SharedSessionEntry, minimized) == 20);
static_assert(offsetof(SharedSessionEntry, maximized) == 24);
static_assert(offsetof(SharedSessionEntry, caption) == 28);
static_assert(sizeof(SharedRecentEntry) == 260);
static_assert(offsetof(SharedRecentEntry, open) == 0);
static_assert(offsetof(SharedRecentEntry, path) == 4);
static_assert(sizeof(SharedBlockHead) == 8840);
static_assert(sizeof(SharedBlockTail) == 4856);

static_assert(offsetof(SharedBlockLayoutGui, head.sessions) == 0);
static_assert(offsetof(SharedBlockLayoutGui, head.unused) == 8832);
static_assert(offsetof(SharedBlockLayoutGui, recent) == 8840);
static_assert(offsetof(SharedBlockLayoutGui, tail.retrieveNewest) == 15860);
static_assert(offsetof(SharedBlockLayoutGui, tail.retrieveCursor) == 15864);
static_assert(offsetof(SharedBlockLayoutGui, tail.retrieveDirection) == 15868);
static_assert(offsetof(SharedBlockLayoutGui, tail.retrieve) == 15872);
static_assert(offsetof(SharedBlockLayoutGui, tail.sessionCount) == 19968);
static_assert(offsetof(SharedBlockLayoutGui, tail.lastNumber) == 19972);
static_assert(offsetof(SharedBlockLayoutGui, tail.largestCount) == 19976);
static_assert(offsetof(SharedBlockLayoutGui, tail.reserved) == 19980);
static_assert(offsetof(SharedBlockLayoutGui, tail.posX) == 19988);
static_assert(offsetof(SharedBlockLayoutGui, tail.posY) == 19992);
static_assert(offsetof(SharedBlockLayoutGui, tail.posCx) == 19996);
static_assert(offsetof(SharedBlockLayoutGui, tail.posCy) == 20000);
static_assert(offsetof(SharedBlockLayoutGui, tail.posMaximized) == 20004);
static_assert(offsetof(SharedBlockLayoutGui, tail.posValid) == 20008);
static_assert(offsetof(SharedBlockLayoutGui, tail.osName) == 20012);
static_assert(offsetof(SharedBlockLayoutGui, tail.osVersion) == 20044);
static_assert(offsetof(SharedBlockLayoutGui, tail.osBuild) == 20076);
static_assert(offsetof(SharedBlockLayoutGui, tail.osCsd) == 20108);
static_assert(offsetof(SharedBlockLayoutGui, tail.versionText) == 20140);
static_assert(offsetof(SharedBlockLayoutGui, tail.buildText) == 20172);
static_assert(offsetof(SharedBlockLayoutGui, tail.installDir) == 20204);
static_assert(offsetof(SharedBlockLayoutGui, tail.findString) == 20460);
static_assert(sizeof(SharedBlockLayoutGui) == 20716);
static_assert(SharedBlockBytes(SHARED_RECENT_SLOTS_GUI) == 20716);

static_assert(offsetof(SharedBlockLayout3270, recent) == 8840);
static_assert(offsetof(SharedBlockLayout3270, tail.retrieveNewest) == 17160);
static_assert(offsetof(SharedBlockLayout3270, tail.sessionCount) == 21268);
static_assert(offsetof(SharedBlockLayout3270, tail.posX) == 21288);
static_assert(offsetof(SharedBlockLayout3270, tail.osName) == 21312);
static_assert(offsetof(SharedBlockLayout3270, tail.installDir) == 21504);
static_assert(offsetof(SharedBlockLayout3270, tail.findString) == 21760);
static_assert(sizeof(SharedBlockLayout3270) == 22016);
static_assert(SharedBlockBytes(SHARED_RECENT_SLOTS_3270) == 22016);

// --- The program a block belongs to -------------------------------------------

struct SharedProgram {
    int32_t recentSlots;
    const char* installEnvVar;     // names the install directory
    const char* defaultInstallDir; // when neither the variable nor the path gives one
    const char* posFileName;       // the window position file
};

extern const SharedProgram SHARED_PROGRAM_GUI;
extern const SharedProgram SHARED_PROGRAM_3270;

// The program description of a session (ryxgui's for a null session).
const SharedProgram* SharedProgramOf(const Session* session);

// --- The process's view of a block --------------------------------------------

// One open view of a block. The view lives in this process only; the session
// record it was registered for is kept here, never in the shared bytes.
struct SharedSessionBlock {
    const SharedProgram* program;
    void* mapping;           // the mapping's handle; null for a private block
    void* view;              // the mapped (or private) bytes; null once released
    SharedBlockHead* head;
    SharedRecentEntry* recent;
    SharedBlockTail* tail;
    Session* session;        // the session registered through this view
    int32_t ownNumber;       // its session number; 0 while it has no entry
    int32_t isPrivate;       // 1 when the mapping failed and the block is ours alone
    char name[MAX_PATH + 1];
};

// The mapping name of a program file: its full path with every ':', '\',
// '.' and blank turned into '_'. Returns false when it does not fit.
bool SharedMappingName(const char* programPath, char* out, size_t outSize);

// Opens (creating it when it does not exist) the block of a program. A null
// programPath takes the running program; a null mappingName takes the name
// made of the program path. When the mapping cannot be made the view is a
// private zeroed block, so the session runs alone. The first opener fills the
// operating-system, version and install-directory texts. Null only when
// memory is exhausted.
SharedSessionBlock* SharedBlockOpen(const SharedProgram* program, const char* programPath, const char* mappingName);
// Unmaps a view and frees it (no effect on the registration).
void SharedBlockRelease(SharedSessionBlock* shared);
// True while the view has bytes to work on.
bool SharedBlockMapped(const SharedSessionBlock* shared);
// The raw bytes and size of a view, for inspection.
const uint8_t* SharedBlockRaw(const SharedSessionBlock* shared);
int32_t SharedBlockSize(const SharedSessionBlock* shared);

// --- Registration and the session table ---------------------------------------

// Opens the block of the running program for this process (once), stores it
// in the session and registers the session: the session number, or 0 when
// the table is full (the session then runs without an entry) or no block
// could be had.
int32_t SharedRegisterSession(Session* session);
// Registers a session through a given view; same results.
int32_t SharedRegisterIn(SharedSessionBlock* shared, Session* session);
// The block of this process (null before SharedRegisterSession).
SharedSessionBlock* SharedBlock();

// Removes the entry holding the window, bringing another session to the
// front first; the last session unmaps the block.
void SharedUnregisterSession(SharedSessionBlock* shared, HWND window);
// Removes the entry holding a session number (a start that failed before its
// window existed); no other session is brought to the front.
void SharedUnregisterNumber(SharedSessionBlock* shared, int32_t number);

// Records the session started last (its number, in entry 0).
void SharedSetLatestSession(SharedSessionBlock* shared, const Session* session);
int32_t SharedLatestSession(const SharedSessionBlock* shared);
void SharedSetSessionWindow(SharedSessionBlock* shared, HWND window, int32_t number);
int32_t SharedIndexByWindow(const SharedSessionBlock* shared, HWND window);
int32_t SharedIndexBySession(const SharedSessionBlock* shared, int32_t number);
// The session record of the entry holding the window when that entry is
// this view's own session; null otherwise.
Session* SharedEntryByWindow(const SharedSessionBlock* shared, HWND window);
HWND SharedSessionWindow(const SharedSessionBlock* shared, int32_t index);
int32_t SharedSessionNumberAt(const SharedSessionBlock* shared, int32_t index);
const char* SharedSessionCaption(const SharedSessionBlock* shared, int32_t index);
int32_t SharedSessionMinimized(const SharedSessionBlock* shared, int32_t index);
int32_t SharedSessionMaximized(const SharedSessionBlock* shared, int32_t index);
int32_t SharedSessionCount(const SharedSessionBlock* shared);
int32_t SharedLastNumber(const SharedSessionBlock* shared);
int32_t SharedLargestCount(const SharedSessionBlock* shared);
void SharedCompact(SharedSessionBlock* shared);
// Frees the entries of sessions whose process has ended without leaving the
// table (a killed session), so that they neither keep a slot nor stay in
// the Window menus; a registration and every Window menu build do it.
// Returns how many went.
int32_t SharedFreeDeadEntries(SharedSessionBlock* shared);
// Stores a caption, cut to 247 characters.
void SharedSetCaption(SharedSessionBlock* shared, HWND window, const char* text);
void SharedSetSizeType(SharedSessionBlock* shared, HWND window, int32_t minimized);
void SharedSetSizeValue(SharedSessionBlock* shared, HWND window, int32_t maximized);

// --- Texts ----------------------------------------------------------------------

// Each gives the field's text ("" for a view without bytes).
const char* SharedOsName(const SharedSessionBlock* shared);
const char* SharedOsVersion(const SharedSessionBlock* shared);
const char* SharedBuildNumber(const SharedSessionBlock* shared);
const char* SharedCsdVersion(const SharedSessionBlock* shared);
const char* SharedVersionText(const SharedSessionBlock* shared);
const char* SharedBuildText(const SharedSessionBlock* shared);
const char* SharedInstallDir(const SharedSessionBlock* shared);
const char* SharedFindString(const SharedSessionBlock* shared);
// A non-empty text is stored (cut to 255 characters); empty or null empties.
void SharedSetFindString(SharedSessionBlock* shared, const char* text);

// --- Window position --------------------------------------------------------------

int32_t SharedPosX(const SharedSessionBlock* shared);
int32_t SharedPosY(const SharedSessionBlock* shared);
int32_t SharedPosCx(const SharedSessionBlock* shared);
int32_t SharedPosCy(const SharedSessionBlock* shared);
int32_t SharedPosMaximized(const SharedSessionBlock* shared);
int32_t SharedPosValid(const SharedSessionBlock* shared);
void SharedSetPosX(SharedSessionBlock* shared, int32_t v);
void SharedSetPosY(SharedSessionBlock* shared, int32_t v);
void SharedSetPosCx(SharedSessionBlock* shared, int32_t v);
void SharedSetPosCy(SharedSessionBlock* shared, int32_t v);
void SharedSetPosMaximized(SharedSessionBlock* shared, int32_t v);
void SharedSetPosValid(SharedSessionBlock* shared, int32_t v);

// --- Sessions: swapping, Window menu, messages to all -------------------------------

void SessSwap(SharedSessionBlock* shared, HWND window);
void SessSwapBack(SharedSessionBlock* shared, HWND window);
void SharedActivateSession(SharedSessionBlock* shared, int32_t index);
// Rebuilds the session items of the window's Window menu (its sixth popup).
void WindowMenuBuild(SharedSessionBlock* shared, HWND window);
// The same on a given Window menu popup.
void WindowMenuFill(SharedSessionBlock* shared, HMENU windowMenu, HWND ownWindow);
// WM_COMMAND 341 (refresh the caption) / 340 (rebuild the Window menu) sent
// to every registered main window, this one included.
void SharedBroadcastCaption(SharedSessionBlock* shared);
void SharedBroadcastWindowMenu(SharedSessionBlock* shared);
// CLOSEALL: WM_CLOSE posted to every registered main window, this one
// included; the number of windows it was posted to.
int32_t SharedPostCloseAll(SharedSessionBlock* shared);

// --- Recent files --------------------------------------------------------------------

int32_t SharedRecentCapacity(const SharedSessionBlock* shared);
// ryxgui's capacity, as a constant.
constexpr int32_t SharedRecentCapacity() { return SHARED_RECENT_SLOTS_GUI; }
constexpr int32_t SharedRetrieveCapacity() { return SHARED_RETRIEVE_SLOTS; }
// Path of slot i; "" for an empty slot or an i outside the slots.
const char* SharedRecentGet(const SharedSessionBlock* shared, int32_t i);
int32_t SharedRecentIsOpen(const SharedSessionBlock* shared, int32_t i);
// Stores a path into slot i; false (and nothing stored) for an i outside the
// slots or a path of more than 255 characters.
bool SharedRecentPut(SharedSessionBlock* shared, const char* path, int32_t i);
// Puts the path at the front (moving it there when it is listed already);
// the oldest drops off a full list. A path of more than 255 characters or an
// empty one is not listed: false.
bool SharedRecentAdd(SharedSessionBlock* shared, const char* path);
void SharedRecentSetOpen(SharedSessionBlock* shared, const char* path, int32_t flag);
// Rebuilds the recent-file items 290.. of the File menu (the first popup of
// the menu bar).
void RecentMenuBuild(SharedSessionBlock* shared, HMENU menuBar);
// The same on a given File menu popup.
void RecentMenuFill(SharedSessionBlock* shared, HMENU fileMenu);

// --- Retrieve ring ---------------------------------------------------------------------

void SharedRetrieveAdd(SharedSessionBlock* shared, const char* text);
// Next older / next newer text ("" when the ring is empty).
const char* SharedRetrieveBack(SharedSessionBlock* shared);
const char* SharedRetrieveForward(SharedSessionBlock* shared);
// Raw slot i of the ring ("" outside 0..15), and the ring's texts from the
// oldest to the newest without moving the cursor: the number put in out.
const char* SharedRetrieveSlot(const SharedSessionBlock* shared, int32_t i);
int32_t SharedRetrieveOldestFirst(const SharedSessionBlock* shared, const char* out[SHARED_RETRIEVE_SLOTS]);

// The session's view of the ring: its shared block's SharedRetrieveAdd,
// SharedRetrieveBack and SharedRetrieveForward.
void PcmdHistoryAdd(Session* session, const char* text);
const char* PcmdHistoryPrev(Session* session);
const char* PcmdHistoryNext(Session* session);

// --- Window services (replaceable for tests) -----------------------------------------

struct SharedWindowOps {
    // A message box; a null owner gives one without owner.
    void (*messageBox)(HWND owner, const char* text, const char* caption);
    // A synchronous message that is waited for.
    void (*send)(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    // A posted message.
    bool (*post)(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    // Restores the window when minimized is set, then brings it to the front.
    void (*activate)(HWND window, int32_t minimized);
};
// Null restores the system's services.
void SharedSetWindowOps(const SharedWindowOps* ops);

// The caption of the block's message boxes.
constexpr const char* SHARED_BOX_CAPTION = "RYX/QF";

// Converts a main window handle to and from its stored 32-bit value. Window
// handles carry 32 significant bits on 64-bit Windows; the way back extends
// the sign as the system's own handle conversions do.
inline uint32_t SharedWindowWord(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }
inline HWND SharedWindowFromWord(uint32_t word)
{
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(word)));
}
