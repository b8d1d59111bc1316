// The view layer under the frame logic both programs share: everything the
// frame stack, the global command executors and the editor-wide commands
// need of windows, of the shared session block and of processes. Each
// program's window code implements it once (ryxgui's main window, ryx3270's
// context); the tests put a recording fake in its place. Keeping these calls behind one interface lets the command and frame
// logic run without a window.
//
// Posting commands: the frame logic never hands a window a pointer to a
// command text. CmdPost (command_route.h) keeps its own copy of every posted
// text in a queue and calls the program's wake-up (ryxgui's is
// PostCommandWake), which posts WM_COMMAND with
// wParam 0 and lParam 0 to the main window; the main window answers such a
// message with PostedCmdRunNext, which takes the oldest copy off the queue
// and runs it. A WM_COMMAND with wParam 0 and a non-null lParam is a text
// sent synchronously by its owner and goes to GlobalCmdExecute as before.
#pragma once

#include "core/handles.h"

struct Session;

struct FrameView {
    virtual ~FrameView() = default;

    // The session a window belongs to (any window of the program); null
    // when none.
    virtual Session* SessionOfWindow(WindowHandle window) = 0;

    // --- Main window ---------------------------------------------------------
    // Posts the wake-up message for one queued command (see above).
    virtual void PostCommandWake(Session* session) = 0;
    // Posts WM_CLOSE to the main window: the close sequence runs later.
    virtual void PostClose(Session* session) = 0;
    virtual void FocusMainWindow(Session* session) = 0;
    virtual void SeparatorLineDraw(Session* session) = 0;
    // Enables or greys the menu items by the task count and the sessions.
    virtual void MenuEnableByState(Session* session) = 0;
    // The caption without a task ("GUI", "GUI[2]") or from the current task.
    virtual void SetBaseTitle(Session* session) = 0;
    virtual void TitleFromTask(Session* session) = 0;

    // --- The task view (client window and its panes) -----------------------
    virtual void HideClient(Session* session) = 0;
    // Lays the panes of the current task out again and shows them.
    virtual void Layout(Session* session) = 0;
    virtual void FocusCommandField(Session* session) = 0;
    virtual void FocusEditArea(Session* session) = 0;
    // Reads the PF-key bar settings into the session and shows or hides the
    // bars by them.
    virtual void PfShowReadOptions(Session* session) = 0;
    virtual void ClientBarsApply(Session* session) = 0;

    // --- Dialogs and file lists (their own modules fill these in) -----------
    // Focus to the control of the running dialog; nothing when none runs.
    virtual void FocusDialog(Session* session) {}
    // The current file list's window to zero size (a view is pushed over it).
    virtual void FileListHide(Session* session) {}
    // Shows the current file list again: REFRESH when it is marked and not
    // locked, else its action texts, view, full size and command field.
    virtual void FileListResume(Session* session) {}
    virtual void FileListFocus(Session* session) {}
    // END on the file list on top; false when there is no file-list code.
    virtual bool FileListEnd(Session* session) { return false; }
    // Takes every file list off the session's stack and destroys it.
    virtual void FileListsDestroyAll(Session* session) {}
    // The directory of the current file list; null when none is open.
    virtual const char* FileListDirectory(Session* session) { return nullptr; }

    // --- Command fields and the shared retrieve ring -----------------------
    // Whether the task's (fileList false) or the current file list's command
    // field exists, and replacing its text and focusing it.
    virtual bool HasCommandField(Session* session, bool fileList) = 0;
    virtual void SetCommandField(Session* session, bool fileList, const char* text) = 0;
    virtual const char* RetrieveOlder(Session* session) = 0;
    virtual const char* RetrieveNewer(Session* session) = 0;

    // --- Other sessions (the shared session block) -------------------------
    virtual int SessionCount(Session* session) = 0;
    // Posts WM_CLOSE to the main window of every registered session.
    virtual void CloseAllSessions(Session* session) = 0;
    // Brings the next (forward) or previous session to the front.
    virtual void SwapSession(Session* session, bool forward) = 0;
    // The install directory kept in the shared block.
    virtual const char* InstallDirectory(Session* session) = 0;

    // --- Profile and processes ---------------------------------------------
    virtual void ProfileWrite(Session* session) = 0;
    // Starts a new process of the program (a new process group with a new
    // console); 0 when it started.
    virtual int StartSessionProcess(Session* session, const char* commandLine) = 0;
    virtual void Sleep(Session* session, int milliseconds) = 0;
};

// The view the frame logic talks to; null restores the silent default
// (every operation does nothing, no session, no other sessions).
void FrameViewInstall(FrameView* view);
FrameView* FrameViewGet();
