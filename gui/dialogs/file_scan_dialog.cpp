// FILESCAN: the open-file box, the scan, and the dialog "filescan" that
// shows the counts the scan put in the FileScan variables.
#include "gui/dialogs/file_scan_dialog.h"

#include "core/front_end.h"
#include "core/platform.h"
#include "core/session.h"
#include "filelist/file_scan.h"
#include "gui/dialogs/dialog_run.h"
#include "shell/frame_stack.h"

void DlgFileScan(Session* session)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return;
    char chosen[PLAT_PATH_MAX + 1] = "";
    int picked = session->frontEnd->CommonOpenDialog(session, "Navigate to directory, select file to SCAN (ESC to cancel)",
                                                     SessInstallRoot(session), "", chosen, sizeof chosen, 0);
    if (picked != 1 || chosen[0] == '\0') {
        // Show again the view that was under the file box.
        DlgStkPush(session, FRAME_DIALOG, "cod");
        DlgStkResume(session);
        return;
    }
    if (FileScanRun(session, chosen) != 0)
        return;
    int result = DialogRun(session, "filescan");
    if (result == DIALOG_BUTTON)
        DlgFileScanReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgFileScanReply(Session* session)
{
    DlgStkResume(session);
}
