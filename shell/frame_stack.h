// The frame stack of ryxgui: a session shows one view at a time in its main
// window (a modal dialog, a file list or an edit task) and keeps what lies
// under it as frames, so that ending a view brings back the one below: a
// child dialog's parent, the file list a dialog was opened from, the task
// under a file list. Frames are cells of the session's pool "DlgStkFrame";
// the session's frame list holds them, top first. Everything that touches a
// window goes through the view layer (frame_view.h).
#pragma once

#include "core/fixed_text.h"
#include "core/lists.h"

struct Session;

constexpr int FRAME_TEXT_MAX = 15;

// Kinds of frames.
inline constexpr const char* FRAME_DIALOG = "dialog";
inline constexpr const char* FRAME_FILELIST = "filelist";
inline constexpr const char* FRAME_TASK = "task";
inline constexpr const char* FRAME_DUMMY = "dummy";

struct DlgStkFrame {
    SListNode link;
    FixedText<FRAME_TEXT_MAX> kind;
    FixedText<FRAME_TEXT_MAX> name;
};

// Pushes a frame {kind, name} (each cut to 15 characters; a null name takes
// the kind) after hiding the view on top: a file list's window goes to zero
// size, a task's client window is hidden, a dialog has ended already.
void DlgStkPush(Session* session, const char* kind, const char* name);
// Takes the top frame off and gives its cell back; nothing else.
void DlgStkPop(Session* session);
void DlgStkPopAll(Session* session);
// Pops the top frame and shows what is on top now:
//  - nothing: the focus goes to the main window; a session started with
//    files ends (WM_CLOSE) unless /H asked to keep it, which is cleared here;
//  - "dialog": "DIALOG <name>" is posted, so the dialog is shown again;
//  - "filelist": the file list is shown again (refreshed when marked);
//  - "task": the panes are laid out, the focus goes to the task's pane, the
//    caption and (outside quiet mode) the file-name variables follow it;
//  - any other kind: nothing.
void DlgStkResume(Session* session);
// Shows the view of the top frame as DlgStkResume does after its pop.
void DlgStkShowTop(Session* session);
// Gives the focus back to what the top frame shows, without popping.
void DlgStkRefocus(Session* session);

// The top frame and the one under it; null when there is none.
const DlgStkFrame* DlgStkTop(const Session* session);
const DlgStkFrame* DlgStkBelowTop(const Session* session);
// Kind of the top frame / of the frame under it; null when none.
const char* DlgStkTopKind(const Session* session);
const char* DlgStkPrevKind(const Session* session);
// True when there is a top frame of that kind.
bool DlgStkTopIs(const Session* session, const char* kind);
int DlgStkDepth(const Session* session);

// The frame services of the core's front-end seam: the program's FrontEnd
// forwards FramePush, FramePop, FrameResume, TopFrameKind, PrevFrameKind and
// FileListFirstPath to these.
void GuiFramePush(Session* session, const char* kind, const char* name);
void GuiFramePop(Session* session);
void GuiFrameResume(Session* session);
const char* GuiTopFrameKind(Session* session);
const char* GuiPrevFrameKind(Session* session);
const char* GuiFileListFirstPath(Session* session);
