// The multi-path open dialog.
#include "gui/dialogs/multi_open_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/multi_path.h"

namespace {

// Settings the dialog edits through a copy, and where each goes back.
struct CopyRow {
    const char* edit;
    const char* setting;
};
// DlgMultOpen walks this table to fill the fields, but MultOpenApply copies the values back one by
// one, since the profile check stands between them. A new row therefore needs its own Copy there.
constexpr CopyRow kOpenCopies[] = {
    {"ZOPEN.IMACRO", "ZIMACRO"},       {"ZOPEN.XMACRO", "ZXMACRO"},
    {"ZOPEN.MAXRECLEN", "ZMAXRECLEN"}, {"ZOPEN.BROWSE", "ZBROWSE"},
};
// Used in both directions by loops, so a new switch needs only a row here.
constexpr CopyRow kShowCopies[] = {
    {"ZOPEN.SHOW.DIRS", "ZFLIST.SHOW.DIRS"},
    {"ZOPEN.SHOW.FILES", "ZFLIST.SHOW.FILES"},
    {"ZOPEN.SHOW.HIDDEN", "ZFLIST.SHOW.HIDDEN"},
    {"ZOPEN.SHOW.SYSTEM", "ZFLIST.SHOW.SYSTEM"},
};

// The target comes first, then the source. The text is held in a string of its own while the
// target is set.
void Copy(Session* session, const char* to, const char* from)
{
    std::string value = VarGetValue(session, from);
    VarSetValue(session, to, value.c_str());
}

// Element 0 holds the count and the rows start at 1. A count of zero or less gives an empty list.
std::vector<std::string> DialogRows(Session* session)
{
    std::vector<std::string> rows;
    int count = VarGetInt(session, "MULTOPEN.LIST.0");
    for (int i = 1; i <= count; i++)
        rows.push_back(VarGetValue(session, ("MULTOPEN.LIST." + std::to_string(i)).c_str()));
    return rows;
}

// The result is false in every case, so a check can show its message and fail in one return
// statement.
bool Refuse(Session* session, const char* text, int beep)
{
    MsgOut(session, text, 1, beep);
    return false;
}

// Checks the mask in the row that ZMULT.TYPE.SELECT points to; with "1" that is ZMULT.TYPE.1.
// ZFLIST.TYPE is written only after the checks have passed, so a refused mask leaves the former
// one in place.
bool NameMaskApply(Session* session)
{
    std::string entry = VarGetValue(session, ("ZMULT.TYPE." + std::string(VarGetValue(session, "ZMULT.TYPE.SELECT"))).c_str());
    size_t first = entry.find_first_not_of(' ');
    if (first == std::string::npos)
        return Refuse(session, "NAME field is required.", BEEP_EXCLAMATION);
    entry = entry.substr(first);
    size_t blank = entry.find(' ');
    // Blanks at the end are accepted and cut off below, blanks between two masks are not: "*.cpp
    // " becomes "*.cpp", but "*.cpp *.h" is refused.
    if (blank != std::string::npos && entry.find_first_not_of(' ', blank) != std::string::npos)
        return Refuse(session, "NAME field has embedded blank, use semicolon(;) to separate types.", BEEP_EXCLAMATION);
    entry = entry.substr(0, blank);
    // The entry is tested as a whole, so one wildcard anywhere in it is enough.
    if (entry.find_first_of("?*") == std::string::npos)
        return Refuse(session, "NAME field requires '?' or '*' wildcard character.", BEEP_EXCLAMATION);
    VarSetValue(session, "ZFLIST.TYPE", entry.c_str());
    return true;
}

// An empty profile name skips the search and clears ZPROFILE, which takes the override away.
// Another name must be found first: "abc" is searched as "abc.fp" along ZPATH.FILEPROFILES, and an
// empty path means it was not found.
bool ProfileApply(Session* session)
{
    std::string profile = VarGetValue(session, "ZOPEN.PROFILE");
    if (!profile.empty()) {
        char path[PATH_SEARCH_MAX + 1];
        PathSearchFile(session, "ZPATH.FILEPROFILES", (profile + ".fp").c_str(), path, sizeof path);
        if (path[0] == '\0') {
            MsgOutFmt(session, 1, BEEP_ASTERISK, "File profile override '%s' does not exist.", profile.c_str());
            return false;
        }
    }
    VarSetValue(session, "ZPROFILE", profile.c_str());
    return true;
}

void ShowSwitchesApply(Session* session)
{
    bool any = false;
    for (const CopyRow& row : kShowCopies) {
        // The copy stands apart from the test below, so each switch is stored even when an earlier
        // one was already on.
        Copy(session, row.setting, row.edit);
        any = any || VarIsTrue(session, row.edit);
    }
    if (any)
        return;
    // Both the dialog's field and the list's setting are turned on, so that the two still agree if
    // the dialog is shown again.
    VarSetValue(session, "ZOPEN.SHOW.FILES", "TRUE");
    VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
    MsgOut(session, "Field 'Show', no directories or files requested, set to default (files=ON).", 1, BEEP_ASTERISK);
}

} // namespace

void DlgMultOpen(Session* session)
{
    if (session == nullptr)
        return;
    DlgStemSet(session, "MULTOPEN.LIST", MultPathList(session));
    VarSetValue(session, "ZMULT.TYPE.0", "10");
    VarSetValue(session, "ZMULT.TYPE.SELECT", "1");
    Copy(session, "ZMULT.DIRMASK", "ZFLIST.DIRMASK");
    DlgStemSet(session, "MultOpen.SearchMode", {"Search", "Find"});
    VarSetValue(session, "MultOpen.SearchMode.Select", "1");
    for (const CopyRow& row : kOpenCopies)
        Copy(session, row.edit, row.setting);
    Copy(session, "ZOPEN.PROFILE", "ZPROFILE");
    // Recursion starts switched off and is not taken from ZFLIST.RECURS, although an Open writes
    // the field back to that setting.
    VarSetValue(session, "ZOPEN.RECURS", "FALSE");
    for (const CopyRow& row : kShowCopies)
        Copy(session, row.edit, row.setting);
    DlgStemSet(session, "Multopen.Popup", {"Delete", "MoveToTop"});
    // Cleared so that a popup choice from an earlier run is not taken for an action of this one.
    VarSetValue(session, "Multopen.Popup.Reply", "");
    int result = DialogRun(session, "multopen");
    if (result == 0)
        DlgMultOpenReply(session);
    else
        DlgResultDefault(session, result);
}

// The steps store as they go and nothing is rolled back. When the profile is not found, for
// example, the name mask, the folder mask and both macros have already been set, while the record
// length, browse, recursion and show switches have not.
bool MultOpenApply(Session* session)
{
    // A result above zero stops the Open before a setting is touched here.
    if (MultPathFromRows(session, DialogRows(session)) > 0)
        return false;
    if (!NameMaskApply(session))
        return false;
    std::string dirMask = VarGetValue(session, "ZMULT.DIRMASK");
    if (dirMask.find_first_of("*?") == std::string::npos)
        return Refuse(session, "Field 'DirMask' must have wildcard.", BEEP_ASTERISK);
    VarSetValue(session, "ZFLIST.DIRMASK", dirMask.c_str());
    Copy(session, "ZIMACRO", "ZOPEN.IMACRO");
    Copy(session, "ZXMACRO", "ZOPEN.XMACRO");
    if (!ProfileApply(session))
        return false;
    Copy(session, "ZMAXRECLEN", "ZOPEN.MAXRECLEN");
    Copy(session, "ZBROWSE", "ZOPEN.BROWSE");
    Copy(session, "ZFLIST.RECURS", "ZOPEN.RECURS");
    ShowSwitchesApply(session);
    return true;
}

void DlgMultOpenReply(Session* session)
{
    // The letters 'D' and 'M' are the initials of the popup items Delete and MoveToTop. A letter
    // without a case of its own is treated as an Open.
    char letter = DlgActionLetter(session, "Multopen.Popup.Reply", "Multopen.BtnPushed");
    std::string selected = VarGetValue(session, "Multopen.List.Reply.1");
    switch (letter) {
    case 'D':
        MultPathRemove(session, selected.c_str());
        DlgShowAgain(session, "MULTOPEN");
        return;
    case 'M':
        MultPathMoveTop(session, selected.c_str());
        DlgShowAgain(session, "MULTOPEN");
        return;
    case 'N':
        GuiRunCommand(session, "DIALOG ADDPATH", 0);
        return;
    default:
        break;
    }
    if (!MultOpenApply(session)) {
        DlgShowAgain(session, "MULTOPEN");
        return;
    }
    // The settings applied above must be in place before the list is made. On a nonzero result the
    // dialog comes back and no search is started.
    if (FileListCreate(session, VarGetInt(session, "ZMULT.PATH.0")) != 0) {
        DlgShowAgain(session, "MULTOPEN");
        return;
    }
    // The search works on the new list and runs only when the first search text is filled in. Mode
    // row 1, "Search", gives SEARCH; another text gives FIND.
    if (VarGetValue(session, "ZMULT.TEXT.1")[0] != '\0') {
        const char* mode = VarGetValue(session, ("MultOpen.SearchMode." +
                                                 std::string(VarGetValue(session, "MultOpen.SearchMode.Select"))).c_str());
        FileListCommand(session, strcmp(mode, "Search") == 0 ? "SEARCH USE_ZMULT_VARS" : "FIND USE_ZMULT_VARS");
    }
}
