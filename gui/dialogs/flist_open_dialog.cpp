// The file-list open dialog.
#include "gui/dialogs/flist_open_dialog.h"

#include <cstring>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_ops.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"

namespace {

// Option field and the setting it goes to.
struct OptionPair {
    const char* option;
    const char* setting;
};
// Read in both directions: DlgFlstOpen copies setting to option before the dialog runs,
// OpenOptionsTake copies option back to setting.
constexpr OptionPair kShowPairs[] = {
    {"ZOPEN.SHOW.DIRS", "ZFLIST.SHOW.DIRS"},
    {"ZOPEN.SHOW.FILES", "ZFLIST.SHOW.FILES"},
    {"ZOPEN.SHOW.HIDDEN", "ZFLIST.SHOW.HIDDEN"},
    {"ZOPEN.SHOW.SYSTEM", "ZFLIST.SHOW.SYSTEM"},
};
// Used only to fill the dialog. The way back is written out field by field, because checks stand
// between those copies.
constexpr OptionPair kShowPairsFromSettings[] = {
    {"ZOPEN.IMACRO", "ZIMACRO"},   {"ZOPEN.XMACRO", "ZXMACRO"},       {"ZOPEN.PROFILE", "ZPROFILE"},
    {"ZOPEN.MAXRECLEN", "ZMAXRECLEN"}, {"ZOPEN.BROWSE", "ZBROWSE"},   {"ZOPEN.DIRMASK", "ZFLIST.DIRMASK"},
};

// The destination comes first, as in an assignment. The value is held in a string of its own while
// the other variable is set.
void Copy(Session* session, const char* to, const char* from)
{
    std::string value = VarGetValue(session, from);
    VarSetValue(session, to, value.c_str());
}

void Reshow(Session* session)
{
    DlgStkPop(session);
    GuiRunCommand(session, "DIALOG FLSTOPEN", 1);
}

// The entry of a history stem the ".SELECT" variable numbers.
std::string SelectedEntry(Session* session, const char* stem)
{
    // With ZOPEN.PATH.SELECT at 3 this reads ZOPEN.PATH.3.
    std::string select = std::string(stem) + ".SELECT";
    std::string entry = std::string(stem) + "." + std::to_string(VarGetInt(session, select.c_str()));
    return VarGetValue(session, entry.c_str());
}

} // namespace

// The profile is checked before the first copy, so a refusal leaves these settings as they were.
bool OpenOptionsTake(Session* session)
{
    if (!ProfileOverrideExists(session, VarGetValue(session, "ZOPEN.PROFILE"), 1))
        return false;
    Copy(session, "ZPROFILE", "ZOPEN.PROFILE");
    Copy(session, "ZMAXRECLEN", "ZOPEN.MAXRECLEN");
    Copy(session, "ZBROWSE", "ZOPEN.BROWSE");
    Copy(session, "ZFLIST.RECURS", "ZOPEN.RECURS");
    bool any = false;
    for (const OptionPair& pair : kShowPairs) {
        Copy(session, pair.setting, pair.option);
        any = any || VarIsTrue(session, pair.option);
    }
    // The loop has already copied the "off" values into the settings, so option and setting must
    // both be switched on here to stay equal.
    if (!any) {
        VarSetValue(session, "ZOPEN.SHOW.FILES", "TRUE");
        VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
        MsgOut(session, "Field 'Show', no directories or files requested, set to default (files=ON).", 1,
               BEEP_ASTERISK);
    }
    return true;
}

void DlgFlstOpen(Session* session)
{
    VarSetValue(session, "ZOPEN.PATH.0", "10");
    VarSetValue(session, "ZOPEN.PATH.SELECT", "1");
    VarSetValue(session, "ZOPEN.TYPE.0", "10");
    VarSetValue(session, "ZOPEN.TYPE.SELECT", "1");
    for (const OptionPair& pair : kShowPairsFromSettings)
        Copy(session, pair.option, pair.setting);
    // Recursion starts off at each opening instead of following ZFLIST.RECURS, which is why it is
    // in neither table.
    VarSetValue(session, "ZOPEN.RECURS", "FALSE");
    for (const OptionPair& pair : kShowPairs)
        Copy(session, pair.option, pair.setting);
    int result = DialogRun(session, "flstopen");
    if (result == 0)
        DlgFlstOpenReply(session);
    else
        DlgResultDefault(session, result);
}

// Folder, name and folder mask are checked before any setting is written. The profile is checked
// later, inside OpenOptionsTake, so when that fails the path, type, mask and macros are already
// stored.
void DlgFlstOpenReply(Session* session)
{
    std::string folder = StrTrimBlanks(SelectedEntry(session, "ZOPEN.PATH"));
    if (!IsDirectory(session, folder.c_str())) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' is not a valid path or does not exist.", folder.c_str());
        Reshow(session);
        return;
    }
    std::string name = SelectedEntry(session, "ZOPEN.TYPE");
    // Strips leading blanks only: "  a.txt" becomes "a.txt". A name of nothing but blanks is
    // erased whole and caught by the next test.
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    if (name.empty()) {
        MsgOut(session, "NAME field is required.", 1, BEEP_EXCLAMATION);
        Reshow(session);
        return;
    }
    std::string mask = VarGetValue(session, "ZOPEN.DIRMASK");
    if (mask.find_first_of("*?") == std::string::npos) {
        MsgOut(session, "Field 'DirMask' must have wildcard.", 1, BEEP_ASTERISK);
        Reshow(session);
        return;
    }
    VarSetValue(session, "ZFLIST.DIRMASK", mask.c_str());
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());
    VarSetValue(session, "ZFLIST.TYPE", name.c_str());
    Copy(session, "ZIMACRO", "ZOPEN.IMACRO");
    Copy(session, "ZXMACRO", "ZOPEN.XMACRO");
    if (!OpenOptionsTake(session)) {
        Reshow(session);
        return;
    }
    // The command carries neither folder nor mask, so the ZFLIST settings have to be stored before
    // it is run.
    if (name.find_first_of("*?") != std::string::npos) {
        GuiRunCommand(session, "FILELIST NEW", 1);
        return;
    }
    // A name typed with its drive or as a network path is the whole path.
    std::string path = name;
    // "C:\a.txt" and "\\srv\dir\a.txt" count as whole, and the folder field is then not put in
    // front. For other names a backslash is added only if the folder lacks one: "C:\" gives
    // "C:\a.txt", "C:\src" gives "C:\src\a.txt".
    bool whole = name.find(':') != std::string::npos || name.compare(0, 2, "\\\\") == 0;
    if (!whole)
        path = folder + (folder.back() == '\\' ? "" : "\\") + name;
    if (FileEditOpen(session, path.c_str()) != 0)
        Reshow(session);
}
