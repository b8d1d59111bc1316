// The frame stack and its resume rules.
#include "shell/frame_stack.h"

#include <cstdio>
#include <cstring>

#include "core/edit_task.h"
#include "core/file_vars.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "shell/command_route.h"
#include "shell/frame_view.h"

namespace {

// Keeps a session's views as a stack of frames and steers the view layer so that the window
// follows the top frame. A push hides the covered view before the new frame goes on; a resume pops
// the finished frame and lets DlgStkShowTop choose, by the kind text, how the one below comes
// back. Frames are cells of one pool per session and return to it when popped. The Gui functions
// at the end pass the core's calls on to the same logic.
bool KindIs(const DlgStkFrame* frame, const char* kind)
{
    return frame != nullptr && strcmp(frame->kind.c_str(), kind) == 0;
}

// A cell of the session's frame pool, made on the first push.
DlgStkFrame* NewFrame(Session* session)
{
    // A pool that could not be made leaves the field null, so the next push tries again.
    if (session->framePool == nullptr)
        session->framePool = PoolCreate("DlgStkFrame", static_cast<int32_t>(sizeof(DlgStkFrame)));
    if (session->framePool == nullptr)
        return nullptr;
    return static_cast<DlgStkFrame*>(PoolCellAlloc(session->framePool));
}

// Dialogs, other kinds and an empty stack match neither test, so nothing is hidden for them;
// KindIs accepts a null frame.
void HideTopView(Session* session)
{
    const DlgStkFrame* top = DlgStkTop(session);
    if (KindIs(top, FRAME_FILELIST))
        FrameViewGet()->FileListHide(session);
    else if (KindIs(top, FRAME_TASK))
        FrameViewGet()->HideClient(session);
}

// Nothing left on the stack: a session that was started with files ends
// with its last view, unless /H asked to keep it open.
void ShowEmptyStack(Session* session)
{
    FrameView* view = FrameViewGet();
    if (!SessStartedWithFiles(session)) {
        view->FocusMainWindow(session);
        return;
    }
    if (!SessKeepOpen(session)) {
        view->PostClose(session);
        return;
    }
    // The reprieve works once: with both flags cleared, the next time the stack runs empty the
    // first branch above is taken, which only moves the focus and never closes.
    SessSetStartedWithFiles(session, 0);
    SessSetKeepOpen(session, 0);
    view->SeparatorLineDraw(session);
    view->FocusMainWindow(session);
}

void ShowDialogAgain(Session* session, const DlgStkFrame* frame)
{
    // Room enough: "DIALOG " takes 7 characters, the name at most 15 and the NUL one, 23 of the 31
    // bytes.
    char command[FRAME_TEXT_MAX + 16];
    snprintf(command, sizeof command, "DIALOG %s", frame->name.c_str());
    // The dialog comes back when the queued command runs, not inside this call; the queue keeps
    // its own copy, so the local buffer may go.
    CmdPost(session, command);
}

void ShowTask(Session* session)
{
    FrameView* view = FrameViewGet();
    EditTask* task = SessCurrentTask(session);
    if (task == nullptr) {
        // A task frame whose task is gone: nothing to lay out.
        view->FocusMainWindow(session);
        return;
    }
    // Layout comes before the focus calls because it shows the panes that went away with the
    // client window when a view was pushed over the task.
    view->Layout(session);
    if (task->focusPane == FOCUS_EDIT)
        view->FocusEditArea(session);
    else
        view->FocusCommandField(session);
    TaskSetCaretPending(task, 1);
    view->TitleFromTask(session);
    if (!SessQuiet(session))
        SetFileNameVars(session, task->fileName);
}

} // namespace

void DlgStkShowTop(Session* session)
{
    if (session == nullptr)
        return;
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr)
        ShowEmptyStack(session);
    else if (KindIs(top, FRAME_DIALOG))
        ShowDialogAgain(session, top);
    else if (KindIs(top, FRAME_FILELIST))
        FrameViewGet()->FileListResume(session);
    else if (KindIs(top, FRAME_TASK))
        ShowTask(session);
}

void DlgStkPush(Session* session, const char* kind, const char* name)
{
    if (session == nullptr || kind == nullptr || kind[0] == '\0')
        return;
    // Must precede the push: HideTopView looks at the top frame, which would otherwise already be
    // the new one.
    HideTopView(session);
    DlgStkFrame* frame = NewFrame(session);
    if (frame == nullptr) {
        MsgOutFmt(session, 1, 3, "Unable to allocate memory for the view '%.15s'.", name != nullptr ? name : kind);
        return;
    }
    frame->kind.Set(kind);
    frame->name.Set(name != nullptr ? name : kind);
    SListPush(SessFrameStack(session), frame);
}

void DlgStkPop(Session* session)
{
    if (session == nullptr)
        return;
    void* frame = SListPop(SessFrameStack(session));
    // From here on, pointers obtained from DlgStkTop or DlgStkTopKind for this frame are no longer
    // valid.
    if (frame != nullptr && session->framePool != nullptr)
        PoolCellFree(session->framePool, frame);
}

void DlgStkPopAll(Session* session)
{
    if (session == nullptr)
        return;
    // Uses the bare pop, so no view is shown in between: no DIALOG command is queued and no close
    // is posted.
    while (DlgStkTop(session) != nullptr)
        DlgStkPop(session);
}

// With dialog B over dialog A, B's frame is popped and "DIALOG A" is posted. If B was the only
// frame, the empty-stack rules decide whether the session ends.
void DlgStkResume(Session* session)
{
    if (session == nullptr)
        return;
    if (SessIsReady(session))
        FrameViewGet()->SeparatorLineDraw(session);
    DlgStkPop(session);
    DlgStkShowTop(session);
}

void DlgStkRefocus(Session* session)
{
    if (session == nullptr)
        return;
    FrameView* view = FrameViewGet();
    const DlgStkFrame* top = DlgStkTop(session);
    EditTask* task = SessCurrentTask(session);
    // A task frame can outlive its task; catching that here is what allows the task branch below
    // to read focusPane without a null check.
    if (top == nullptr || (KindIs(top, FRAME_TASK) && task == nullptr)) {
        view->FocusMainWindow(session);
        return;
    }
    if (KindIs(top, FRAME_DIALOG)) {
        // The dialog is taken to be still running, so it just gets the focus; posting DIALOG as
        // ShowDialogAgain does would start it anew.
        view->FocusDialog(session);
    } else if (KindIs(top, FRAME_FILELIST)) {
        view->FileListFocus(session);
    } else if (KindIs(top, FRAME_TASK)) {
        // The edit area's keys arrive through the client window.
        if (task->focusPane == FOCUS_EDIT)
            view->FocusEditArea(session);
        else
            view->FocusCommandField(session);
    }
}

const DlgStkFrame* DlgStkTop(const Session* session)
{
    return session != nullptr ? static_cast<const DlgStkFrame*>(SessTopView(session)) : nullptr;
}

const DlgStkFrame* DlgStkBelowTop(const Session* session)
{
    return session != nullptr ? static_cast<const DlgStkFrame*>(SessPrevView(session)) : nullptr;
}

// The text lies inside the frame's cell, so it must be used or copied before that frame is popped.
const char* DlgStkTopKind(const Session* session)
{
    const DlgStkFrame* top = DlgStkTop(session);
    return top != nullptr ? top->kind.c_str() : nullptr;
}

const char* DlgStkPrevKind(const Session* session)
{
    const DlgStkFrame* below = DlgStkBelowTop(session);
    return below != nullptr ? below->kind.c_str() : nullptr;
}

bool DlgStkTopIs(const Session* session, const char* kind)
{
    // KindIs checks only the frame for null and hands kind to strcmp, hence the test here.
    return kind != nullptr && KindIs(DlgStkTop(session), kind);
}

int DlgStkDepth(const Session* session)
{
    return session != nullptr ? SListCount(&session->frames) : 0;
}

// --- The core's seam ------------------------------------------------------

void GuiFramePush(Session* session, const char* kind, const char* name)
{
    DlgStkPush(session, kind, name);
}

void GuiFramePop(Session* session)
{
    DlgStkPop(session);
}

void GuiFrameResume(Session* session)
{
    DlgStkResume(session);
}

const char* GuiTopFrameKind(Session* session)
{
    return DlgStkTopKind(session);
}

const char* GuiPrevFrameKind(Session* session)
{
    return DlgStkPrevKind(session);
}

const char* GuiFileListFirstPath(Session* session)
{
    // Asks the view layer, not the stack, so the answer does not depend on which frame is on top;
    // the silent view gives null.
    return session != nullptr ? FrameViewGet()->FileListDirectory(session) : nullptr;
}
