// The seam between the core and a front end. Every service the core needs of
// the program around it goes through the FrontEnd that its Session holds:
// ryxgui and ryx3270 each provide one, the tests a recording fake. The core
// never reaches a window itself.
#pragma once

#include <cstddef>

struct Session;
struct EditTask;
class PrintDevice;

// Beep kinds of a message: 0 none, 1 asterisk, 2 exclamation, 3 hand, 4 question.
enum MsgBeep : int {
    BEEP_NONE = 0,
    BEEP_ASTERISK = 1,
    BEEP_EXCLAMATION = 2,
    BEEP_HAND = 3,
    BEEP_QUESTION = 4,
};

// Buttons of a question box and the answer the user gave.
enum AskButtons : int {
    ASK_OK = 0,
    ASK_OK_CANCEL = 1,
    ASK_YES_NO = 2,
    ASK_YES_NO_CANCEL = 3,
};
enum AskAnswer : int {
    ANSWER_OK = 1,
    ANSWER_CANCEL = 2,
    ANSWER_YES = 6,
    ANSWER_NO = 7,
};

// How a front end takes an edit command that needs a file name and was
// given none (COPYL, CREATE, REPLACE, SAVEAS, EXPORT).
enum NameRoute : int {
    NAME_ASK_HERE = 0,    // the core asks with the system's file dialog
    NAME_PANEL_SHOWN = 1, // the front end showed a panel of its own, whose
                          // commit runs the command again with its operands
    NAME_NO_DIALOG = 2,   // there is nothing to ask with: the command goes
                          // on without a name
};

// Results of running a dialog by name.
enum DialogResult : int {
    DIALOG_BUTTON = 0,
    DIALOG_HELP = 1,
    DIALOG_RETURN = 2,
    DIALOG_CANCELLED = 3,
    DIALOG_FAILED = 4,
};

struct FrontEnd {
    virtual ~FrontEnd() = default;

    // Message output: the message line, or a box for popups and long texts.
    virtual void MsgOut(Session* session, const char* text, int popup, int beep) = 0;
    // A message the user must acknowledge (ryx3270's separate box).
    virtual void MsgOutPopup(Session* session, const char* text) { MsgOut(session, text, 1, BEEP_ASTERISK); }

    // Caption, status line and progress window.
    virtual void SetTitle(Session* session, const char* text) {}
    virtual void TitleFromTask(Session* session) {}
    virtual void StatusLineUpdate(Session* session) {}
    virtual void ProgressShow(Session* session, const char* text) {}
    virtual void ProgressText(Session* session, const char* text) {}
    virtual void ProgressHide(Session* session) {}

    // Runs a command line through the global command executor: at once when
    // post is 0 (the command has run on return), after the current message
    // when post is 1. Returns the executor's result for a synchronous run.
    virtual int RunCommand(Session* session, const char* command, int post) = 0;

    // Runs a dialog by name.
    virtual int DialogRun(Session* session, const char* name) = 0;

    // The frame stack of views: push hides what was on top, resume pops and
    // shows what is below.
    virtual void FramePush(Session* session, const char* kind, const char* name) {}
    virtual void FramePop(Session* session) {}
    virtual void FrameResume(Session* session) {}

    // A question box; returns an AskAnswer.
    virtual int Ask(Session* session, const char* text, const char* caption, int buttons) = 0;

    // True when ESC was pressed since the last poll (long operations stop).
    virtual bool EscapePressed(Session* session) { return false; }

    // Clipboard as text with CR LF between lines. Get returns the number of
    // bytes copied into buf (NUL-terminated, cut to bufSize), -1 when the
    // clipboard holds no text.
    virtual int ClipboardGet(Session* session, char* buf, size_t bufSize) { return -1; }
    virtual bool ClipboardSet(Session* session, const char* text) { return false; }
    // The length of the clipboard's text, -1 when it holds none (so that a
    // reader can make room for all of it).
    virtual int ClipboardSize(Session* session) { return -1; }

    // A device for the printer of the session's printer setup, owned by the
    // caller; null when the session has no printer setup.
    virtual PrintDevice* PrinterOpen(Session* session) { return nullptr; }

    // Starts another program (a new session of this one, an outside
    // command); does not wait. Returns 0 on success.
    virtual int StartProcess(Session* session, const char* commandLine) = 0;

    // The edit view of a task must be shown again: ryxgui sets the task's
    // repaint flags, ryx3270 rebuilds its panel at once.
    virtual void EditViewChanged(EditTask* task) {}
    // Puts the keyboard focus on the command line.
    virtual void FocusCommandLine(Session* session) {}
    // Empties the message line.
    virtual void MessageLineClear(Session* session) {}

    // A task was opened and is now current: lay the panes out, repaint,
    // caption from the task, put its file at the front of the recent files
    // and mark it open there, update the menus.
    virtual void TaskShown(EditTask* task) {}
    // A task is being destroyed: its file is no longer open in the recent
    // files; the menus follow.
    virtual void TaskGone(Session* session, const char* fileName) {}
    // A file was written by the editor (a save, SAVEAS, CREATE, REPLACE,
    // EXPORT): the open file lists that show its folder follow.
    virtual void FileWritten(Session* session, const char* fullPath) {}
    // The last view of a closed task went away: hide the edit panes and
    // update the menus.
    virtual void TaskViewClosed(Session* session) {}
    // Invalidates a rectangle of the edit area, in pixels.
    virtual void InvalidateEditArea(Session* session, int left, int top, int right, int bottom, int erase) {}
    virtual void InvalidateRuler(Session* session) {}
    // The text of the COLS field.
    virtual void SetColsText(Session* session, const char* text) {}
    // Shows or hides the bars by the settings and the task's ruler flag.
    virtual void ClientBarsApply(Session* session) {}
    virtual void WaitCursor(Session* session, bool on) {}
    // After another session was started: enable the menu items that need
    // several sessions.
    virtual void SeveralSessionsMenus(Session* session) {}
    // The last FIND string shared by all sessions ("" when none).
    virtual const char* SharedFindString(Session* session) { return ""; }
    // The system's open-file box: 0 cancelled, 1 one file (its full path in
    // result), 2 several files.
    virtual int CommonOpenDialog(Session* session, const char* title, const char* directory, const char* initial,
                                 char* result, size_t resultSize, int multiSelect)
    {
        return 0;
    }
    // An edit command (its word in capitals) given without the file name it
    // needs: a NameRoute.
    virtual int MissingFileName(Session* session, const char* command) { return NAME_ASK_HERE; }
    // The kind of the frame on top of the frame stack ("task", "filelist",
    // "dialog", ...) and of the frame under it; null when there is none.
    virtual const char* TopFrameKind(Session* session) { return nullptr; }
    virtual const char* PrevFrameKind(Session* session) { return nullptr; }
    // The name of the frame under the top one (a dialog's name); null when
    // there is none.
    virtual const char* PrevFrameName(Session* session) { return nullptr; }
    // The first path of the current file list; null when no list is open.
    virtual const char* FileListFirstPath(Session* session) { return nullptr; }
    // The default directory of the current context (the current file list's,
    // the current file's, ...); macros are looked for there first. Without a
    // front end's answer: the process's current directory.
    virtual void ContextDirectory(Session* session, char* out, size_t outSize);
    // Stores the last FIND string shared by all sessions (an empty text
    // empties it).
    virtual void SetSharedFindString(Session*, const char*) {}
};
