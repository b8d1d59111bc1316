// The dialog-test dialog.
#include "gui/dialogs/dialog_test_dialog.h"

#include <cctype>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/frame/global_cmd.h"
#include "shell/dialog_test_caches.h"
#include "shell/frame_stack.h"

namespace {

// The dialog's check boxes hold "TRUE" or "FALSE" as they are.
void BoxSet(Session* session, const char* box, const char* value)
{
    VarSetValue(session, box, value);
}

// Whatever VarIsTrue accepts comes back as exactly "TRUE" and everything else, an empty variable
// included, as "FALSE", so DlgTestCachesStore gets one of two spellings.
const char* BoxGet(Session* session, const char* box)
{
    return VarIsTrue(session, box) ? "TRUE" : "FALSE";
}

std::string Upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trimmed(const std::string& s)
{
    // Strips blanks only, not tabs: "  AB " has first 2 and last 3, which gives a length of 2 and
    // "AB". A text of blanks alone becomes empty.
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void RunOperation(Session* session, const std::string& name)
{
    // The selection is a 1-based row number that completes a variable name: "2" reads
    // DlgTest.Operation.2, which DlgDlgTest filled with "execute macro". Without a selection the
    // first operation applies.
    std::string select = VarGetValue(session, "DlgTest.Operation.Select");
    std::string operation =
        select.empty() ? "display dialog" : VarGetValue(session, ("DlgTest.Operation." + select).c_str());
    if (operation == "display dialog") {
        // The dialog shows with the variables it sets; it is closed by the
        // user, and this dialog comes back.
        DialogRun(session, name.c_str());
        DlgStkResume(session);
        return;
    }
    if (operation == "execute macro") {
        if (SessCurrentTask(session) != nullptr) {
            MsgOut(session, "Use Edit/Browse primary command field to execute test macro.", 1, BEEP_EXCLAMATION);
            DlgStkResume(session);
            return;
        }
        GlobalCmdRun(session, name.c_str());
    }
}

} // namespace

void DlgDlgTest(Session* session)
{
    if (session == nullptr)
        return;
    DlgStemSet(session, "DlgTest.Operation", {"display dialog", "execute macro"});
    // Only a missing selection gets the default, so the operation chosen last time stays selected.
    if (VarGetValue(session, "DlgTest.Operation.Select")[0] == '\0')
        VarSetValue(session, "DlgTest.Operation.Select", "1");
    DlgTestCachesShow(session, BoxSet);
    int result = DialogRun(session, "dlgtest");
    if (result == 0)
        DlgDlgTestReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgDlgTestReply(Session* session)
{
    // The button is compared by its upper-cased text without the leading mnemonic mark, so "&Ok"
    // and "OK" are the same button.
    std::string button = Upper(VarGetValue(session, "DlgTest.BtnPushed"));
    if (!button.empty() && button[0] == '&')
        button.erase(0, 1);
    if (button == "OK") {
        // The check boxes are stored before the name is looked at, so OK with an empty name still
        // switches the caches.
        DlgTestCachesStore(session, BoxGet);
        std::string name = Trimmed(VarGetValue(session, "DlgTest.Name"));
        if (name.empty()) {
            DlgStkResume(session);
            return;
        }
        RunOperation(session, name);
        return;
    }
    if (button == "VARIABLES...") {
        VarSetValue(session, "Vars.List.Top", "0");
        GlobalCmdRun(session, "DIALOG VARS");
        return;
    }
    DlgStkResume(session);
}
