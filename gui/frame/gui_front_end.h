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
#include "shell/captions.h"
#include "shell/font_specs.h"
#include "shell/front_end_common.h"
#include "shell/session_windows.h"

struct Session;
struct EditTask;
struct SharedSessionBlock;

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
// The message line belongs to the task that was current when it was
// written: shown with another task on top it is emptied.
void MsgLineFollowTask(Session* session);

// The session's message output (the core's MsgOut lands here).
void GuiMsgOut(Session* session, const char* text, int forcePopup, int beep);

// Pixel positions of the edit area to text rows and columns, 1-based and at
// most the visible columns or rows.
int32_t PixelToColumn(Session* session, int32_t x);
int32_t PixelToRow(Session* session, int32_t y);

// --- Caption ----------------------------------------------------------------------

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

// --- The front end ----------------------------------------------------------------------

class GuiFrontEnd : public ShellFrontEnd {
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
    const char* FileListFirstPath(Session* session) override;

protected:
    void ModalBegin(Session* session) override;
    void ModalEnd(Session* session) override;
};
