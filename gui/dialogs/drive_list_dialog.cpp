// The drive list dialog.
#include "gui/dialogs/drive_list_dialog.h"

#include <string>

#include "core/front_end.h"
#include "core/lists.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/flist_open_dialog.h"
#include "gui/frame/global_cmd.h"
#include "shell/drive_scan.h"
#include "shell/frame_stack.h"

namespace {

// The old frame is popped before the command is posted, so the new showing does not stack on top
// of the one it replaces.
void Reshow(Session* session)
{
    DlgStkPop(session);
    GuiRunCommand(session, "DIALOG DRIVLIST", 1);
}

} // namespace

void DlgDrivList(Session* session)
{
    // The dialog works on ZOPEN.* copies of these settings. They are overwritten at every showing,
    // so values typed into a dialog that was then cancelled do not come back.
    static constexpr struct {
        const char* option;
        const char* setting;
    } kFromSettings[] = {
        {"ZOPEN.IMACRO", "ZIMACRO"},     {"ZOPEN.XMACRO", "ZXMACRO"},
        {"ZOPEN.PROFILE", "ZPROFILE"},   {"ZOPEN.MAXRECLEN", "ZMAXRECLEN"},
        {"ZOPEN.BROWSE", "ZBROWSE"},     {"ZOPEN.SHOW.FILES", "ZFLIST.SHOW.FILES"},
        {"ZOPEN.SHOW.HIDDEN", "ZFLIST.SHOW.HIDDEN"}, {"ZOPEN.SHOW.SYSTEM", "ZFLIST.SHOW.SYSTEM"},
    };
    for (const auto& pair : kFromSettings) {
        std::string value = VarGetValue(session, pair.setting);
        VarSetValue(session, pair.option, value.c_str());
    }
    VarSetValue(session, "ZOPEN.SHOW.DIRS", "TRUE");
    // Missing free-space figures only bring up a message; the list is still filled and shown.
    const bool figures = DriveFreeSpaceKnown();
    if (!figures)
        MsgOut(session,
               "You are on a level of Win-95 before OEM Service Release 2 (OSR2), use Windows Explorer to obtain "
               "drive allocation information.",
               1, BEEP_ASTERISK);
    // Scans when the session's flag asks for it or when the list has nothing after its head. The
    // flag is cleared first, so later showings reuse the result until something sets it again.
    if (SessDriveListFlag(session) != 0 || SListNext(SessDriveList(session)) == nullptr) {
        SessSetDriveListFlag(session, 0);
        DriveListScan(session, VarIsTrue(session, "ZOPEN.STARTDRIVELISTATA"));
    }
    DriveListFillRows(session);
    VarSetValue(session, "DrivList.Popup.Reply", "");
    VarSetValue(session, "DrivList.Popup.0", "1");
    VarSetValue(session, "DrivList.Popup.1", "Open");
    int result = DialogRun(session, "DrivList");
    if (result == 0) {
        DlgDrivListReply(session);
        return;
    }
    // Marks the kept scan as outdated, so the next opening reads the drives afresh. A showing
    // again after a refused reply does not pass here and keeps the scan.
    if (result == 3 || result == 4)
        SessSetDriveListFlag(session, 1);
    DlgResultDefault(session, result);
}

void DlgDrivListReply(Session* session)
{
    if (VarGetInt(session, "DrivList.List.Reply.0") < 1) {
        MsgOut(session, "You must select a drive before clicking on OPEN or pressing ENTER.", 1, BEEP_ASTERISK);
        Reshow(session);
        return;
    }
    std::string imacro = VarGetValue(session, "ZOPEN.IMACRO");
    std::string xmacro = VarGetValue(session, "ZOPEN.XMACRO");
    VarSetValue(session, "ZIMACRO", imacro.c_str());
    VarSetValue(session, "ZXMACRO", xmacro.c_str());
    // The two macro names are already stored at this point, so a refusal here does not take them
    // back.
    if (!OpenOptionsTake(session)) {
        Reshow(session);
        return;
    }
    std::string row = VarGetValue(session, "DrivList.List.Reply.1");
    // The first character of the list row is taken as the drive letter: a row beginning with "C"
    // gives "C:\".
    std::string root = row.substr(0, 1) + ":\\";
    VarSetValue(session, "ZFLIST.PATH", root.c_str());
    VarSetValue(session, "ZFLIST.TYPE", "*.*");
    GuiRunCommand(session, "FILELIST NEW", 1);
}
