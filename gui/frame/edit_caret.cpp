// Placing the edit area's caret and scroll-bar thumbs.
#include "gui/frame/edit_caret.h"

#include <windows.h>

#include "core/edit_task.h"
#include "core/session.h"
#include "edit/cursor.h"
#include "shell/caret.h"
#include "shell/session_windows.h"

// Calls CaretUpdate first, because the thumb positions read from the task below are the ones it
// has just kept there.
void EditCaretPlace(Session* session)
{
    const CaretPlace place = CaretUpdate(session);
    // SetCaretPos moves whatever caret the thread owns, so one belonging to another window is left
    // alone.
    if (place.shown && CaretOwnedBy(GuiHwnd(SessEditWindow(session))))
        SetCaretPos(place.x, place.y);
    const EditTask* task = SessCurrentTask(session);
    if (task == nullptr)
        return;
    if (HWND bar = GuiHwnd(SessVScrollBar(session)))
        SetScrollPos(bar, SB_CTL, task->vScrollPos, TRUE);
    if (HWND bar = GuiHwnd(SessHScrollBar(session)))
        SetScrollPos(bar, SB_CTL, task->hScrollPos, TRUE);
}
