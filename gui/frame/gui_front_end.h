// ryxgui's front end: the services the core asks of the program around it
// (messages, caption, progress window, commands, questions, clipboard,
// processes, the frame stack), the tagging of windows with their session,
// and the small text rules behind them, kept as plain functions so that they
// can be checked without a window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/front_end.h"
#include "core/handles.h"

struct Session;
struct EditTask;
struct SharedSessionBlock;

// --- Handles ------------------------------------------------------------------
// The core keeps window-system handles as opaque pointers; these convert.

inline HWND GuiHwnd(WindowHandle h) { return reinterpret_cast<HWND>(h); }
inline WindowHandle GuiWindowHandle(HWND h) { return reinterpret_cast<WindowHandle>(h); }
inline HFONT GuiHfont(FontHandle h) { return reinterpret_cast<HFONT>(h); }
inline FontHandle GuiFontHandle(HFONT h) { return reinterpret_cast<FontHandle>(h); }
inline HMENU GuiHmenu(MenuHandle h) { return reinterpret_cast<HMENU>(h); }
inline MenuHandle GuiMenuHandle(HMENU h) { return reinterpret_cast<MenuHandle>(h); }
inline HINSTANCE GuiHinstance(InstanceHandle h) { return reinterpret_cast<HINSTANCE>(h); }
inline InstanceHandle GuiInstanceHandle(HINSTANCE h) { return reinterpret_cast<InstanceHandle>(h); }

// --- Windows tagged with their session ------------------------------------------
// Every window class reserves 16 bytes of window extra data: the tag in the
// 32-bit word at 0 and the session pointer, a full 64-bit pointer, at 8.
// Dialog windows never get them written: their extra bytes belong to the
// dialog manager.

constexpr LONG RYX_WINDOW_TAG = 0x5259582A;
constexpr int WINDOW_LONG_TAG = 0;
constexpr int WINDOW_LONG_SESSION = 8;
constexpr int WINDOW_EXTRA_BYTES = 16;

// Writes the tag and the session into a window of one of our classes.
void WindowTagSession(HWND window, Session* session);
// The session of a window: the first window of the chain of the window and
// its parents that holds the tag and a session gives it; a tagged window
// holding no session ends the walk. Without one (also for a null window)
// the process's own session.
Session* SessFromWindow(HWND window);
// The session's shared block; null without a session or a block.
SharedSessionBlock* SharedOf(const Session* session);
// The session's main window while it exists; null otherwise.
HWND MainWindowOf(const Session* session);
// The process's own session (there is one per process); set at start-up.
void GuiSetProcessSession(Session* session);
Session* GuiProcessSession();

// --- Messages -------------------------------------------------------------------

// True when a message goes to the message line rather than into a box: not
// forced into a box, a task is open, not every message is to pop up, and the
// text with one more character fits the line's capacity.
bool MsgGoesToLine(int forcePopup, bool hasTask, bool allPopup, size_t textLength, int capacity);
// The text of the message line: one blank, then the message with every '&'
// doubled (the line is a static control that takes '&' for a mnemonic).
// Cut to outSize.
void MsgLineTextBuild(const char* text, char* out, size_t outSize);
// The system sound of a beep type (MessageBeep's argument); false for a type
// outside 0..4. *silent is set for type 0.
bool BeepSoundOf(int beep, UINT* sound, bool* silent);

// The message line of a session that has no message pane (no client
// windows were made): kept here, shown nowhere. The message pane of the
// edit area takes the line otherwise.
const char* MsgLineText();

// The session's message output (the core's MsgOut lands here).
void GuiMsgOut(Session* session, const char* text, int forcePopup, int beep);
// The standard refusal of a command that needs session cooperation.
void MsgCoopOff(Session* session, const char* command);

// Pixel positions of the edit area to text rows and columns, 1-based and at
// most the visible columns or rows.
int32_t PixelToColumn(Session* session, int32_t x);
int32_t PixelToRow(Session* session, int32_t y);

// --- Caption ----------------------------------------------------------------------

constexpr size_t CAPTION_MAX = 255;

// The base caption: the word alone, or followed by "[%d]" with the session's
// table position plus one when two or more sessions run.
void CaptionBaseBuild(const char* word, int sessionCount, int tableIndex, char* out, size_t outSize);

enum CaptionKind : int {
    CAPTION_BASE = 0,    // no text: the base alone
    CAPTION_TASK = 1,    // a text that begins with the task's file name: shown alone
    CAPTION_PASSING = 2, // any other text: after the base and two blanks
};
// Composes a caption from the base and a text; taskName is the current
// task's file name (null or empty when there is no task). Cut to outSize.
CaptionKind CaptionCompose(const char* base, const char* text, const char* taskName, char* out, size_t outSize);
// The caption of a task: "name (folder)", the folder without its closing
// backslash unless it is a drive root. A folder too long for the caption is
// shortened from its start behind "...", so the file name always shows.
void TaskCaptionBuild(const char* name, const char* directory, char* out, size_t outSize);

// True when a file lies in the help folder of the install directory (its
// upper-cased name begins with the upper-cased install directory and
// "\help"): such files are not listed among the recent files.
bool PathIsInHelpFolder(const char* path, const char* installDir);

// Sets the main window's caption (the base for a null or empty text) and,
// for the base and a task's caption, the session's entry in the shared table.
void SessSetTitle(Session* session, const char* text);
// The caption of the current task, or the base without one.
void SessTitleFromTask(Session* session);

// --- Progress window ----------------------------------------------------------------

void ProgressShow(Session* session, const char* text);
void ProgressText(Session* session, const char* text);
void ProgressHide(Session* session);
LRESULT CALLBACK ProgressWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- Fonts --------------------------------------------------------------------------

constexpr size_t FONT_FACE_MAX = 63;

struct DialogFontSpec {
    char face[FONT_FACE_MAX + 1];
    int size;
};
// Splits a "face,size" setting: the face is the text up to the first comma,
// the size the decimal number after the comma (a run of commas is skipped);
// 0 when there is none.
void DialogFontSpecParse(const char* value, DialogFontSpec* spec);
// A point size as a cell height in pixels, rounded to the nearest pixel.
int FontCellHeight(int points, int pixelsPerInch);
// True for the faces that are drawn with the OEM character set.
bool FontFaceIsOem(const char* face);

// --- The front end ----------------------------------------------------------------------

class GuiFrontEnd : public FrontEnd {
public:
    void MsgOut(Session* session, const char* text, int popup, int beep) override;
    void MsgOutPopup(Session* session, const char* text) override;
    void SetTitle(Session* session, const char* text) override;
    void TitleFromTask(Session* session) override;
    void StatusLineUpdate(Session* session) override;
    void ProgressShow(Session* session, const char* text) override;
    void ProgressText(Session* session, const char* text) override;
    void ProgressHide(Session* session) override;
    int RunCommand(Session* session, const char* command, int post) override;
    int DialogRun(Session* session, const char* name) override;
    void FramePush(Session* session, const char* kind, const char* name) override;
    void FramePop(Session* session) override;
    void FrameResume(Session* session) override;
    int Ask(Session* session, const char* text, const char* caption, int buttons) override;
    bool EscapePressed(Session* session) override;
    int ClipboardGet(Session* session, char* buf, size_t bufSize) override;
    bool ClipboardSet(Session* session, const char* text) override;
    int StartProcess(Session* session, const char* commandLine) override;
    void EditViewChanged(EditTask* task) override;
    void FocusCommandLine(Session* session) override;
    void MessageLineClear(Session* session) override;
    void TaskShown(EditTask* task) override;
    void TaskGone(Session* session, const char* fileName) override;
    void TaskViewClosed(Session* session) override;
    void InvalidateEditArea(Session* session, int left, int top, int right, int bottom, int erase) override;
    void InvalidateRuler(Session* session) override;
    void SetColsText(Session* session, const char* text) override;
    void ClientBarsApply(Session* session) override;
    void WaitCursor(Session* session, bool on) override;
    void SeveralSessionsMenus(Session* session) override;
    const char* SharedFindString(Session* session) override;
    void SetSharedFindString(Session* session, const char* text) override;
    int CommonOpenDialog(Session* session, const char* title, const char* directory, const char* initial,
                         char* result, size_t resultSize, int multiSelect) override;
    const char* TopFrameKind(Session* session) override;
    const char* PrevFrameKind(Session* session) override;
    const char* FileListFirstPath(Session* session) override;
};

// The creation flags of a started process: a new console, a new process
// group and the default error mode.
constexpr DWORD START_PROCESS_FLAGS = 0x04000210;
