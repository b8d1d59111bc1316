/*
 * Finds a starting directory by trying sources in turn, where a later one is asked only while out
 * is still empty, so a source without an answer simply falls through. A null session ends the
 * search early with an empty text, before the process's directory is considered.
 */
#include "shell/context_directory.h"

#include "core/fixed_text.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

void ContextDirectory(Session* session, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    if (session == nullptr)
        return;
    FrameView* view = FrameViewGet();
    if (DlgStkTopIs(session, FRAME_FILELIST))
        TextCopyBounded(out, outSize, view->FileListDirectory(session));
    if (out[0] == '\0' && SessCurrentTask(session) != nullptr)
        TextCopyBounded(out, outSize, VarGetValue(session, "ZDSNPATH"));
    if (out[0] == '\0') {
        if (VarIsTrue(session, "ZCOD"))
            TextCopyBounded(out, outSize, VarGetValue(session, "ZLAST.COD.PATH"));
        else
            TextCopyBounded(out, outSize, view->FileListDirectory(session));
    }
    if (out[0] == '\0' && !PlatCurrentDirectory(out, outSize))
        out[0] = '\0';
}
