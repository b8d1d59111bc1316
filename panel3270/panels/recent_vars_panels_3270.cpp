// Recent-file and variables panels of ryx3270.
#include "panel3270/panels/recent_vars_panels_3270.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/list_panels_3270.h"
#include "shell/command_route.h"
#include "shell/recent_files.h"
#include "shell/variable_list.h"

namespace r3270 {

namespace {

// The variable editor's own fields are not listed.
constexpr const char* kEditPrefix = "VarEdit.";

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Removes blanks only, not tabs. For "  AB " the first and last other characters are at 2 and 3,
// so two characters are kept. Text of blanks alone gives an empty string, which callers treat as
// nothing entered.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// One recent row's letter: false when the walk stops there.
bool RecentRow(Session* session, char letter, const std::string& path, bool* view)
{
    // A false result has two meanings that view tells apart. With view true the information panel
    // is on top and must be left there; with view false the command failed and the caller puts the
    // cursor on the row.
    switch (letter) {
    case 'E':
    case 'B':
        // Opened at once by its path: a path is never made into command text.
        if (FileLineCmdExec(session, path.c_str(), letter) != 0)
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Line command '%c' failed on file '%s'", letter, path.c_str());
        // Even a failed open returns true, so the walk goes on to the next marked row after the
        // message.
        return true;
    case 'I':
        // The information panel opens at once over the list: the walk
        // ends with it on top.
        *view = true;
        if (FileLineCmdExec(session, path.c_str(), 'I') != 0) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Line command '%c' failed on file '%s'", letter, path.c_str());
            *view = false;
        }
        return false;
    default: // 'P'
        if (FileOpDispatch(session, path.c_str(), 'P') == 0)
            return true;
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Line command '%c' failed on file '%s'", letter, path.c_str());
        return false;
    }
}

} // namespace

// --- RECENT ---

void DlgRecent3270(Session* session)
{
    if (session == nullptr)
        return;
    // The rows are built from the session's recent paths at each showing, so a file opened since
    // the last one appears in its new place.
    const std::vector<std::string> rows = RecentRows(RecentPaths(session));
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("ZMRULIST." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, "ZMRULIST.0", std::to_string(rows.size()).c_str());
    VarSetValue(session, "ZMRULIST.TOP", "0");
    DialogRun(session, "recent");
}

void DlgRecentCommit(Session* session)
{
    // The walk has two passes: the first copies rows and commands, the second checks and runs them
    // from top to bottom. It stops at the first bad row, but commands above that row have already
    // been carried out.
    const int n = ListPanelCount(session, "ZMRULIST");
    // Opening a file puts it first in the recent list and takes the panel
    // off the screen, so the rows and their line commands are taken as they
    // were shown before any of them is acted on.
    std::vector<std::string> rows(static_cast<size_t>(n) + 1);
    // One extra element lets the index equal the panel's row number, which starts at 1. Element 0
    // is unused.
    std::vector<std::string> cmds(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; i++) {
        rows[i] = ListPanelRow(session, "ZMRULIST", i);
        cmds[i] = ListPanelCmd(session, i);
    }
    char last = '\0';
    int lastRow = 0;
    for (int i = 1; i <= n; i++) {
        const std::string& cmd = cmds[i];
        if (cmd.empty())
            continue;
        const std::string& row = rows[i];
        const std::string path = RecentRowPath(row);
        // The command is not cleared on this path or the next one, so it stays on the row for the
        // user to correct.
        if (path.empty()) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "No file name on '%s'", row.c_str());
            ListPanelKeepPlace(session, i);
            return;
        }
        const char letter = cmd.size() == 1 ? cmd[0] : '\0';
        // The test for '\0' must come first: strchr also finds the end byte of "BEIP", so a
        // command such as "EE", turned into '\0' above, would otherwise pass as valid. Lower-case
        // letters are refused.
        if (letter == '\0' || strchr("BEIP", letter) == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", cmd.c_str());
            ListPanelKeepPlace(session, i);
            return;
        }
        // Cleared before the command runs, so a row already acted on is not run again at the next
        // ENTER, even if its command fails.
        ListPanelCmdClear(session, i);
        bool view = false;
        if (!RecentRow(session, letter, path, &view)) {
            if (!view)
                ListPanelKeepPlace(session, i);
            return;
        }
        // Only the last command decides about the cursor: E followed by P keeps the place at the P
        // row, while P followed by E does not.
        last = letter;
        lastRow = i;
    }
    // Printing opens no view: the list stays with the cursor on the last
    // printed row.
    if (last == 'P')
        ListPanelKeepPlace(session, lastRow);
}

// --- VARS ---

void DlgVars3270(Session* session)
{
    if (session == nullptr)
        return;
    // The prefix keeps the variables that this editor uses for its own fields out of the listing.
    const VarListing listing = VarListingBuild(session, kEditPrefix);
    VarSetValue(session, "Vars.Header", listing.header.c_str());
    for (size_t i = 0; i < listing.rows.size(); i++)
        VarSetValue(session, ("Vars.List." + std::to_string(i + 1)).c_str(), listing.rows[i].c_str());
    const int n = static_cast<int>(listing.rows.size());
    VarSetValue(session, "Vars.List.0", std::to_string(n).c_str());
    // A top that FIND set is kept; one past the end of a shorter list is not.
    const int top = VarGetInt(session, "Vars.List.Top");
    // The top counts from 0, so the limit is n - 1: with 5 rows a top of 9 becomes 4. The inner
    // max keeps the limit at 0 for an empty list, since std::clamp is undefined when the upper
    // bound is below the lower one.
    VarSetValue(session, "Vars.List.Top", std::to_string(std::clamp(top, 0, std::max(n - 1, 0))).c_str());
    DialogRun(session, "vars");
}

void DlgVarsCommit(Session* session)
{
    const int n = ListPanelCount(session, "Vars.List");
    int first = 0;
    char letter = '\0';
    int marked = 0;
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        // Each command is cleared, including unknown ones and marks after the first, so none is
        // left to act at a later ENTER. Unknown commands are dropped without a message and don't
        // count as marked.
        ListPanelCmdClear(session, i);
        if (cmd != "D" && cmd != "E")
            continue;
        marked++;
        if (first == 0) {
            first = i;
            letter = cmd[0];
        }
    }
    if (first == 0)
        return;
    // Each D shows the list anew and each E opens the editor: only one
    // row can be acted on in one ENTER.
    if (marked > 1)
        MsgOut(session, "Only the first marked row was acted on; mark one row at a time.", 0, BEEP_EXCLAMATION);
    // The name, value and persist flag come from the row's text and the session, so the row must
    // be read before the list is built again.
    const VarEditFields fields = VarEditFromRow(session, ListPanelRow(session, "Vars.List", first));
    if (letter == 'D') {
        VarDelete(session, fields.name.c_str());
        ListPanelAgain(session, "VARS");
        return;
    }
    // The fields are filled before the command is posted because DlgVarEdit only shows the panel
    // and sets nothing itself.
    VarSetValue(session, "VarEdit.Name", fields.name.c_str());
    VarSetValue(session, "VarEdit.Value", fields.value.c_str());
    DialogSetBool(session, "VarEdit.Persist", fields.persist ? "TRUE" : "FALSE");
    CmdPost(session, "DIALOG VAREDIT");
}

// Uses the same editor as the E command, with empty fields, so DlgVarEditCommit stores new and
// changed variables alike.
void DlgVarNew(Session* session)
{
    if (session == nullptr)
        return;
    VarSetValue(session, "VarEdit.Name", "");
    VarSetValue(session, "VarEdit.Value", "");
    DialogSetBool(session, "VarEdit.Persist", "FALSE");
    CmdPost(session, "DIALOG VAREDIT");
}

void DlgVarEdit(Session* session)
{
    if (session != nullptr)
        DialogRun(session, "VarEdit");
}

void DlgVarEditCommit(Session* session)
{
    VarEditFields fields;
    // Only the name is trimmed. Blanks around the value are part of it and are kept.
    fields.name = Trim(VarGetValue(session, "VarEdit.Name"));
    fields.value = VarGetValue(session, "VarEdit.Value");
    fields.persist = strcmp(DialogGetBool(session, "VarEdit.Persist"), "TRUE") == 0;
    // A refused store gives the message, and the frame below comes back in either case.
    if (!VarEditStore(session, fields))
        MsgOut(session, "VAR name must be specified.", 0, BEEP_EXCLAMATION);
    r3270::DlgStkResume(session);
}

void DlgVarFind(Session* session)
{
    if (session != nullptr)
        DialogRun(session, "varfind");
}

// Works on the rows of the list as last built, and hands its result over through Vars.List.Top,
// which DlgVars3270 keeps when it shows the list again.
void DlgVarFindCommit(Session* session)
{
    const std::string text = Upper(Trim(VarGetValue(session, "VarFind.Find")));
    if (text.empty()) {
        MsgOut(session, "FIND requires variable name.", 0, BEEP_ASTERISK);
    } else {
        const int n = ListPanelCount(session, "Vars.List");
        int found = 0;
        // Compares the start of each row without regard to case, so "pa" finds a row beginning
        // "Path". The search begins at row 1 each time and ends at the first match. A row shorter
        // than the text can't match.
        for (int i = 1; i <= n && found == 0; i++)
            if (Upper(ListPanelRow(session, "Vars.List", i).substr(0, text.size())) == text)
                found = i;
        if (found == 0)
            MsgOutFmt(session, 0, BEEP_ASTERISK, "Variable '%s' not found.", text.c_str());
        else
            VarSetValue(session, "Vars.List.Top", std::to_string(found - 1).c_str());
    }
    r3270::DlgStkResume(session);
}

void RecentVarsPanels3270Install()
{
    DialogChain3270SetLaunch("RECENT", DlgRecent3270);
    DialogChain3270SetLaunch("VARS", DlgVars3270);
    // VARNEW has a launcher but no commit, since it only prepares the fields and posts VAREDIT,
    // whose commit does the storing.
    DialogChain3270SetLaunch("VARNEW", DlgVarNew);
    DialogChain3270SetLaunch("VAREDIT", DlgVarEdit);
    DialogChain3270SetLaunch("VARFIND", DlgVarFind);
    DialogCommitSetHandler("RECENT", DlgRecentCommit);
    DialogCommitSetHandler("VARS", DlgVarsCommit);
    DialogCommitSetHandler("VAREDIT", DlgVarEditCommit);
    DialogCommitSetHandler("VARFIND", DlgVarFindCommit);
}

} // namespace r3270
