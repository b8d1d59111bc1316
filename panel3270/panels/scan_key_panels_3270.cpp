// The FILESCAN, HELPIX and XKEYBOARD panels of ryx3270.
#include "panel3270/panels/scan_key_panels_3270.h"

#include <cstdlib>
#include <string>

#include "core/edit_task.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "filelist/file_scan.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_panels_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/frame_stack.h"
#include "shell/help_index.h"

namespace r3270 {

namespace {

// Launches and commits three small dialog panels. A launcher sets up the session variables its
// fields need and runs the panel; the matching commit reads them back, does the work, and then
// resumes the panel below, shows the same panel again or hands on to another step. The two halves
// share nothing but session variables such as "FileScan.Name". ScanKeyPanels3270Install has to run
// first, since it ties the panel names to the launchers and commits.
std::string Var(Session* session, const char* name)
{
    const char* value = VarGetValue(session, name);
    return value != nullptr ? value : "";
}

} // namespace

void DlgFileScan(Session* session)
{
    if (session != nullptr)
        DialogRun(session, "filescan");
}

void DlgFileScanCommit(Session* session)
{
    if (session == nullptr)
        return;
    const std::string name = Var(session, "FileScan.Name");
    if (FileScanRun(session, name.c_str()) != 0) {
        r3270::DlgStkResume(session);
        return;
    }
    DialogRun(session, "fsresult");
}

void DlgFileScanBrowse(Session* session)
{
    if (session == nullptr)
        return;
    char path[PLAT_PATH_MAX + 1];
    BrowseForFile(session, "Select File to Scan", nullptr, path, sizeof path);
    // An empty path leaves the name already in the field.
    if (path[0] != '\0')
        VarSetValue(session, "FileScan.Name", path);
    // The panel below comes back with the field's new value.
    r3270::DlgStkPush(session, FRAME_DIALOG, "COD");
    r3270::DlgStkResume(session);
}

// The Exact switch is "TRUE" or "FALSE" outside the panel and the display
// texts on it: converted both ways, so the setting reads back as it was.
void DlgHelpIx(Session* session)
{
    if (session == nullptr)
        return;
    DialogSetBool(session, "HelpIx.Exact", Var(session, "HelpIx.Exact").c_str());
    DialogRun(session, "HelpIx");
}

void DlgHelpIxCommit(Session* session)
{
    if (session == nullptr)
        return;
    // Stored before the reply runs, so that the reply finds TRUE or FALSE and not the panel's
    // display text.
    VarSetValue(session, "HelpIx.Exact", DialogGetBool(session, "HelpIx.Exact"));
    DlgHelpIxReply(session);
}

void DlgXkeyboard(Session* session)
{
    if (session == nullptr)
        return;
    VarSetValue(session, "Xkeyboard.Code", "");
    DialogRun(session, "xkeyboard");
}

void DlgXkeyboardCommit(Session* session)
{
    if (session == nullptr)
        return;
    EditTask* task = SessCurrentTask(session);
    // The cursor goes back before the code is looked at, so a refused code restores it too.
    if (task != nullptr)
        EditPosRestore(task);
    const std::string code = Var(session, "Xkeyboard.Code");
    // True for an empty field and for one of blanks only; " 41" passes and is run with its blank.
    if (code.find_first_not_of(' ') == std::string::npos) {
        MsgOut(session, "Field 'Code' must be specified to enter a hex code", 0, BEEP_EXCLAMATION);
        DialogShowAgain(session, "XKEYBOARD");
        return;
    }
    // Without an edit task there is nowhere to enter the character: the code is dropped and the
    // panel still closes.
    if (task != nullptr)
        EditCommandRun(session, ("hexin " + code).c_str());
    r3270::DlgStkResume(session);
}

void ScanKeyPanels3270Install()
{
    DialogChain3270SetLaunch("FILESCAN", DlgFileScan);
    DialogChain3270SetLaunch("HELPIX", DlgHelpIx);
    DialogChain3270SetLaunch("XKEYBOARD", DlgXkeyboard);
    DialogCommitSetHandler("FILESCAN", DlgFileScanCommit);
    DialogCommitSetHandler("HELPIX", DlgHelpIxCommit);
    DialogCommitSetHandler("XKEYBOARD", DlgXkeyboardCommit);
}

} // namespace r3270
