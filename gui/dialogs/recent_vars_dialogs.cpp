// The recent-files and variables dialogs.
#include "gui/dialogs/recent_vars_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_ops.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "shell/frame_stack.h"
#include "shell/recent_files.h"
#include "shell/variable_list.h"

namespace {

// Fills session variables for each dialog, runs it and handles its button in the same call.
// Selected rows come back as text and are parsed again into a file path or a variable's fields, so
// the row text is the only link between a list and what it stands for. VARS hands over to VARS2 by
// writing the Vars2 fields first and then posting the dialog, which shows them as they are.
// Replies then resume the stack, show a list again or start file operations.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The one selected row of the variables list, or "" after the message.
std::string OneSelection(Session* session)
{
    int selected = VarGetInt(session, "Vars.List.Reply.0");
    if (selected == 1)
        return VarGetValue(session, "Vars.List.Reply.1");
    MsgOut(session, selected < 1 ? "No selection." : "Only one selection allowed.", 1, BEEP_EXCLAMATION);
    return "";
}

void VarFind(Session* session)
{
    int result = DialogRun(session, "varfind");
    if (result == 0) {
        std::string text = Upper(VarGetValue(session, "VarFind.Find"));
        if (text.empty()) {
            MsgOut(session, "FIND requires variable name.", 1, BEEP_ASTERISK);
        } else {
            // The listing is built afresh and searched for the upper-cased name. A row found
            // becomes the top line of the variables list; a negative result means no match.
            int row = VarListingFind(VarListingBuild(session), text);
            if (row < 0)
                MsgOutFmt(session, 1, BEEP_ASTERISK, "Variable '%s' not found.", text.c_str());
            else
                VarSetInt(session, "Vars.List.Top", row);
        }
    } else if (result == 1) {
        MsgOut(session, "No HELP available for this dialog.", 1, BEEP_ASTERISK);
    }
    // Reached after a find, a failed find, help and cancel alike, so every way out resumes the
    // stack in the same manner.
    DlgStkResume(session);
}

// Must run before VARS2 is posted, because DlgVars2 does not fill its own fields. The persist flag
// travels as "TRUE" or "FALSE" and is read back with VarIsTrue.
void Vars2Fields(Session* session, const VarEditFields& fields)
{
    VarSetValue(session, "Vars2.Name", fields.name.c_str());
    VarSetValue(session, "Vars2.Value", fields.value.c_str());
    VarSetValue(session, "Vars2.Persist", fields.persist ? "TRUE" : "FALSE");
}

} // namespace

// --- RECENT -----------------------------------------------------------------------

void DlgRecent(Session* session)
{
    if (session == nullptr)
        return;
    DlgStemSet(session, "ZMRULIST", RecentRows(RecentPaths(session)));
    DlgStemSet(session, "ZMRULIST.POPUP", {"Edit", "Browse", "Info", "Print"});
    // A popup reply from an earlier run would otherwise be taken for the present choice.
    VarSetValue(session, "ZMRULIST.POPUP.REPLY", "");
    int result = DialogRun(session, "recent");
    if (result == 0)
        DlgRecentReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgRecentReply(Session* session)
{
    char letter = DlgActionLetter(session, "ZMRULIST.POPUP.REPLY", "Recent.BtnPushed");
    if (letter != 'E' && letter != 'B' && letter != 'I' && letter != 'P') {
        DlgStkResume(session); // Close
        return;
    }
    int selected = VarGetInt(session, "ZMRULIST.REPLY.0");
    if (selected < 1) {
        MsgOut(session, "Must select a file before applying operation.", 1, BEEP_ASTERISK);
        DlgShowAgain(session, "RECENT");
        return;
    }
    // All paths are read from the variables before the first operation starts, so an operation
    // that changes the recent list cannot shift the rows still to come. Rows that give no path are
    // skipped.
    std::vector<std::string> paths;
    for (int i = 1; i <= selected; i++) {
        std::string path = RecentRowPath(VarGetValue(session, ("ZMRULIST.REPLY." + std::to_string(i)).c_str()));
        if (!path.empty())
            paths.push_back(path);
    }
    // The dialog's frame is taken off before any file is opened, but only when there is a current
    // task and ZNEWEDITS is exactly "CreateNewSession".
    if (SessCurrentTask(session) != nullptr && strcmp(VarGetValue(session, "ZNEWEDITS"), "CreateNewSession") == 0)
        DlgStkPop(session);
    // A result of -1 stops the run: if the second of three files returns it, the third is not
    // touched. Other results let the loop go on.
    for (const std::string& path : paths)
        if (FileOpDispatch(session, path.c_str(), letter) == -1)
            break;
}

// --- VARS -------------------------------------------------------------------------

void DlgVars(Session* session)
{
    if (session == nullptr)
        return;
    // Header and rows come from one build, so they describe the same listing.
    VarListing listing = VarListingBuild(session);
    VarSetValue(session, "Vars.Header", listing.header.c_str());
    DlgStemSet(session, "Vars.List", listing.rows);
    DlgStemSet(session, "Vars.Popup", {"Edit", "Delete"});
    VarSetValue(session, "Vars.Popup.Reply", "");
    int result = DialogRun(session, "vars");
    if (result == 0)
        DlgVarsReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgVarsReply(Session* session)
{
    char letter = DlgActionLetter(session, "Vars.Popup.Reply", "Vars.BtnPushed");
    switch (letter) {
    case 'D': {
        // An empty row means OneSelection has already given its message. Either way the list is
        // shown again, which also makes a deleted variable disappear from it.
        std::string row = OneSelection(session);
        if (!row.empty())
            VarDelete(session, VarEditFromRow(session, row).name.c_str());
        DlgShowAgain(session, "VARS");
        return;
    }
    case 'E': {
        std::string row = OneSelection(session);
        if (row.empty()) {
            DlgShowAgain(session, "VARS");
            return;
        }
        // The row is split back into name, value and persist flag to preset the edit form.
        Vars2Fields(session, VarEditFromRow(session, row));
        DlgPost(session, "DIALOG VARS2");
        return;
    }
    case 'F': VarFind(session); return;
    case 'N':
        // Default fields give New a blank form, clearing what an earlier edit left in the Vars2
        // variables.
        Vars2Fields(session, VarEditFields{});
        DlgPost(session, "DIALOG VARS2");
        return;
    default: DlgStkResume(session); return;
    }
}

void DlgVars2(Session* session)
{
    if (session == nullptr)
        return;
    int result = DialogRun(session, "vars2");
    if (result == 0)
        DlgVars2Reply(session);
    else
        DlgResultDefault(session, result);
}

void DlgVars2Reply(Session* session)
{
    VarEditFields fields;
    fields.name = VarGetValue(session, "Vars2.Name");
    // "  ABC " gives first 2, last 4 and length 3, hence "ABC". A name of spaces alone becomes
    // empty. The value is not trimmed, since its spaces may be meant.
    size_t first = fields.name.find_first_not_of(' ');
    fields.name = first == std::string::npos ? "" : fields.name.substr(first, fields.name.find_last_not_of(' ') - first + 1);
    fields.value = VarGetValue(session, "Vars2.Value");
    fields.persist = VarIsTrue(session, "Vars2.Persist");
    // A false result is reported as a missing name and leads back to the variables list, not to
    // the edit form.
    if (!VarEditStore(session, fields)) {
        MsgOut(session, "VAR name must be specified.", 1, BEEP_EXCLAMATION);
        DlgShowAgain(session, "VARS");
        return;
    }
    DlgStkResume(session);
}
