// ryx3270's context stack: the frame stack shared with ryxgui with a fourth
// kind of frame, "menu", and its own resume, which shows the view below on
// the character screen; the session fields only this program has, with
// their accessors; the pending-command buffer; and the recording of typed
// commands in the shared retrieve ring, which skips short commands and the
// names of the NORECORD list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/lists.h"
#include "core/session.h"

struct FrameView;
struct DlmScreen;

namespace r3270 {

// The kind of a menu panel's frame (the other kinds are those of
// gui/frame/frame_stack.h: "dialog", "filelist", "task", "dummy").
inline constexpr const char* FRAME_MENU = "menu";

// Longest command name of the NORECORD list.
constexpr int NORECORD_NAME_MAX = 31;
// The carriage-return and 3270 ENTER key settings: only the first letter
// counts.
constexpr char KEY_SETTING_ENTER = 'E';
constexpr char KEY_SETTING_RIGHT_CTRL = 'R';

// --- Session fields of this program -------------------------------------------

// A message stands on the STATUS row: MsgOut sets it; the 3270 ENTER and the
// function keys clear it (with the row) before they act; the STATUS-row
// refresh of a task leaves the message in place while it is set.
inline int32_t SessGetMsgShown(const Session* s) { return s->msgOnStatusRow; }
inline void SessSetMsgShown(Session* s, int32_t v) { s->msgOnStatusRow = v; }
// Clears the flag and blanks the STATUS row (nothing to blank without a
// screen). Called before the 3270 ENTER and the function keys act.
void MsgShownClear(Session* session);

// Start-up has finished: from then on messages go to the STATUS row.
inline int32_t SessStartupFinished(const Session* s) { return SessIsReady(s); }
inline void SessSetStartupFinished(Session* s, int32_t v) { SessSetReady(s, v); }

// The character screen.
DlmScreen* SessGetScreen(const Session* session);

// The NORECORD list (NoRecordName nodes in ascending order) and the menu
// cache.
inline SList* SessGetNoRecordList(Session* s) { return &s->noRecordNames; }
inline SList* SessGetMenuCache(Session* s) { return &s->menuCache; }

// The property sheet shown as a list panel; null when none.
inline void* SessGetPropSheet(const Session* s) { return s->activePropSheet; }
inline void SessSetPropSheet(Session* s, void* sheet) { s->activePropSheet = sheet; }

// The macro queued by the QUEUEMACRO service (at most 31 characters kept).
void SessSetQueuedMacro(Session* session, const char* name);
inline const char* SessGetQueuedMacro(const Session* s) { return s->queuedMacro; }

// The IBM-PC input flag: typed characters above 127 are converted first.
inline int32_t SessXlateTyped(const Session* s) { return s->xlateTyped; }
inline void SessSetXlateTyped(Session* s, int32_t v) { s->xlateTyped = v; }

// The key settings ZKEY3270ENTER and ZKEYCARRIAGERETURN: the first letter
// of the value, upper-cased ('E' Enter, 'R' right Ctrl; 0 for an empty
// value).
void SessSetKey3270Enter(Session* session, const char* value);
void SessSetKeyCarriageReturn(Session* session, const char* value);
inline char SessKey3270Enter(const Session* s) { return static_cast<char>(s->enterKeySetting); }
inline char SessGetKeyCarriageReturn(const Session* s) { return static_cast<char>(s->returnKeySetting); }

// The pending-command buffer: one command text of at most 512 characters
// (a longer text is cut). Posted commands no longer travel in it: CmdPost
// (global_cmd_3270.h) queues owned copies, so a second post in one handler
// cannot overwrite the first.
void PendingCmdSet(Session* session, const char* text);

// --- NORECORD list -------------------------------------------------------------

struct NoRecordName {
    SListNode link;
    char name[NORECORD_NAME_MAX + 1];
};
// Adds a name (upper-cased, cut to 31 characters) in ascending order; a
// name already listed is not added twice. False when memory runs out or the
// name is empty.
bool NoRecordAdd(Session* session, const char* name);
// Takes a name off the list; false when it was not listed.
bool NoRecordRemove(Session* session, const char* name);
// True when the first word of the text is listed. The word is taken as the
// list keeps its names (leading blanks skipped, upper-cased); the walk
// compares names whose first character equals the word's and stops at the
// first name whose first character is greater.
bool NoRecordHas(Session* session, const char* text);
// Frees every node of the list.
void NoRecordClear(Session* session);

// --- Retrieve ring ---------------------------------------------------------------

// Records a typed primary command in the shared retrieve ring: not when it
// is shorter than two characters or its first word (upper-cased) is in the
// NORECORD list; otherwise the whole text as typed.
void PcmdHistoryAdd(Session* session, const char* text);
// True when PcmdHistoryAdd would record the text (the rule alone).
bool PcmdHistoryWouldRecord(Session* session, const char* text);

// --- Context stack ---------------------------------------------------------------

// Pushes a frame {kind, name} (name cut to 15 characters; a null name takes
// the kind). Nothing needs hiding: the next view paints over the screen.
void DlgStkPush(Session* session, const char* kind, const char* name);
// Ends the top frame and shows the one below (ContextShowTop). An emptied
// stack closes the program (WM_CLOSE), except in a session started with
// files and /H, which shows the primary menu once (both flags cleared; the
// empty panel when the menu cannot be shown).
void DlgStkResume(Session* session);
// Shows the view on top of the frame stack on the screen:
//  - "task": the file-name variables (outside quiet mode), the edit panel
//    rebuilt, the screen cursor on the task cursor or the command field;
//  - "menu" / "dialog": the panel shown again (PanelShowAgain);
//  - "filelist": the file-list panel drawn again (read again first when
//    an operation marked it), the cursor on the command field;
//  - none (start-up before the primary menu or the first file, or a
//    primary menu that could not be shown): the empty panel with the
//    command row.
void ContextShowTop(Session* session);
// Shows a menu or dialog panel again by its frame's name: "<word> <name>"
// posted (CmdPost), so the panel's handler runs anew, and the cursor on the
// command field. The panels the file list starts itself (COPY, COPYMANY,
// RENAME, PROPERTY) are no names DIALOG knows: they are drawn again at once
// from what their variables hold, with their frame on top.
void PanelShowAgain(Session* session, const char* word, const char* name);
// The empty panel: body rows cleared, "COMMAND ===>" and the cursor on the
// command field.
void EmptyPanelShow(Session* session);
// The screen cursor to the command field and the task's cursor (if any) to
// the command area.
void CursorToCommand(Session* session);

// The close sequence of the main window runs: while it closes the tasks one
// by one, ending a task only pops its frame (nothing is shown again and an
// emptied stack posts no further WM_CLOSE). The window procedure sets it
// around its WM_CLOSE work.
void ContextClosingSet(bool closing);
bool ContextClosing();

// The frame view of this program for the frame logic shared with ryxgui
// (frame_view.h): one per process.
FrameView* FrameView3270();

// What the context stack does through the main window. The program posts
// window messages; the tests record.
struct ContextWindowOps {
    // Posts WM_CLOSE to the main window.
    void (*postClose)(Session* session);
    // Posts the wake-up of a queued command text (WM_COMMAND, wParam 0,
    // lParam 0); the text is the queued copy, for the tests to record.
    void (*postCommand)(Session* session, const char* text);
};
// Null restores the window-message ones.
void ContextWindowOpsSet(const ContextWindowOps* ops);
const ContextWindowOps* ContextWindowOpsGet();

} // namespace r3270
