// ryx3270's front end: the services the core asks of the program around it,
// for a program whose only window is the character screen. Messages go to
// the STATUS row (a message box before start-up has finished, when every
// message is to pop up, and for a text wider than the screen);
// commands go to this program's global command executor; frames go through
// the context stack (context_3270.h); the edit view is the edit panel.
#pragma once

#include <cstddef>

#include "core/front_end.h"
#include "shell/front_end_common.h"

struct Session;
struct EditTask;

namespace r3270 {

// Caption of every box of this program.
inline constexpr const char* CAPTION_3270 = "RYX3270";

// Where a message goes.
enum MsgRoute : int {
    MSG_ROUTE_STATUS_ROW = 0,
    MSG_ROUTE_BOX = 1,
};
// The routing rule: the STATUS row only once start-up has finished, when not
// every message is to pop up, the text is one line, the screen has a width
// and the text is no wider than it.
MsgRoute MsgRouteOf(bool startupFinished, bool allPopup, bool severalLines, size_t textLength, int screenCols);

// The message output of this program. This program's messages have no
// popup flag: the core's popup flag and beep type are not used (a message
// the user must acknowledge goes to MsgOutPopup3270); with ZMSGSOUNDS
// "TRUE" every message gives the asterisk sound.
void MsgOut3270(Session* session, const char* text, int popup, int beep);
// A message box the user must acknowledge; the focus goes back to the main
// window afterwards.
void MsgOutPopup3270(Session* session, const char* text);

// What shows a message box and asks a question. The program uses the
// system's boxes; the tests put recording ones in their place (null
// restores the system's).
using MsgBoxFn = void (*)(Session* session, const char* text);
using AskBoxFn = int (*)(Session* session, const char* text, const char* caption, int buttons);
void MsgBoxHookSet(MsgBoxFn box);
void AskBoxHookSet(AskBoxFn ask);

class FrontEnd3270 : public ShellFrontEnd {
public:
    // Installs this program's frame view (context_3270.h) and command route
    // (global_cmd_3270.h) for the frame logic shared with ryxgui.
    FrontEnd3270();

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
    void WaitCursor(Session* session, bool on) override;
    int MissingFileName(Session* session, const char* command) override;
};

} // namespace r3270
