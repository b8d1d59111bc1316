// GENOPT, PATHS and FILEOPEN of ryx3270.
#include "panel3270/panels/options_panels_3270.h"

#include <iterator>
#include <string>

#include "core/variables.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/option_replies.h"

namespace r3270 {

namespace {

// The switches this program offers; insert mode staying after the 3270
// ENTER takes the place of the Windows open dialog of ryxgui.
constexpr OptionCopyRow kGenOptRows[] = {
    {"GenOpt.MsgSounds", "ZMSGSOUNDS"},
    {"GenOpt.AllMsgPopup", "ZALLMSGPOPUP"},
    {"GenOpt.SessionCooperation", "ZSESSIONCOOPERATION"},
    {"GenOpt.InsertPersist", "ZINSERT.PERSIST"},
};

// The search paths in the order they are checked; the menu files' list is
// this program's own.
constexpr OptionCopyRow kPathRows[] = {
    {"Paths.Colorization", "ZPATH.COLORIZATION"}, {"Paths.Dialogs", "ZPATH.DIALOGS"},
    {"Paths.FileProfiles", "ZPATH.FILEPROFILES"}, {"Paths.Macros", "ZPATH.MACROS"},
    {"Paths.PrintStyles", "ZPATH.PRINTSTYLES"},   {"Paths.Projects", "ZPATH.PROJECTS"},
    {"Paths.Templates", "ZPATH.TEMPLATES"},       {"Paths.UserCommands", "ZPATH.USERCOMMANDS"},
    {"Paths.Menus", "ZPATH.MENUS"},
};

// FILEOPEN's refusals go to the STATUS row; each list PATHS refuses is
// named in a box of its own, so that two wrong lists give two messages.
constexpr int kOnStatusRow = 0;
constexpr int kInABox = 1;

// A panel a refusal shows again keeps what was typed: its launcher leaves
// the fields alone once for the session marked here.
Session* g_pathsAgain = nullptr;
Session* g_fileOpenAgain = nullptr;

bool TakeAgain(Session*& mark, Session* session)
{
    const bool again = mark == session;
    mark = nullptr;
    return again;
}

void ShowAgainAsTyped(Session*& mark, Session* session, const char* name)
{
    mark = session;
    DialogShowAgain(session, name);
}

} // namespace

// --- GENOPT ---

void DlgGenOpt3270(Session* session)
{
    if (session == nullptr)
        return;
    GenOptShow(session, kGenOptRows, std::size(kGenOptRows), DialogSetBool);
    DialogRun(session, "genopt");
}

void DlgGenOptCommit(Session* session)
{
    GenOptStore(session, kGenOptRows, std::size(kGenOptRows), DialogGetBool);
    r3270::DlgStkResume(session);
}

// --- PATHS ---

void DlgPaths3270(Session* session)
{
    if (session == nullptr)
        return;
    if (!TakeAgain(g_pathsAgain, session))
        PathsShow(session, kPathRows, std::size(kPathRows));
    DialogRun(session, "paths");
}

void DlgPathsCommit(Session* session)
{
    if (PathsStore(session, kPathRows, std::size(kPathRows), kInABox))
        r3270::DlgStkResume(session);
    else
        ShowAgainAsTyped(g_pathsAgain, session, "PATHS");
}

// --- FILEOPEN ---

void DlgFileOpen3270(Session* session)
{
    if (session == nullptr)
        return;
    if (!TakeAgain(g_fileOpenAgain, session))
        FileOpenShow(session);
    // The choice is kept as "TRUE"/"FALSE"; a panel left with END still
    // holds the shown text.
    const bool browse = VarIsTrue(session, "FileOpen.Browse") ||
                        std::string(DialogGetBool(session, "FileOpen.Browse")) == "TRUE";
    DialogSetBool(session, "FileOpen.Browse", browse ? "TRUE" : "FALSE");
    DialogRun(session, "fileopen");
}

void DlgFileOpenCommit(Session* session)
{
    const bool browse = std::string(DialogGetBool(session, "FileOpen.Browse")) == "TRUE";
    // Kept as "TRUE"/"FALSE" so the next launch shows the same choice.
    VarSetValue(session, "FileOpen.Browse", browse ? "TRUE" : "FALSE");
    const std::string target =
        FileOpenTarget(session, "NAME may not have wildcard characters, use option FILE LIST", kOnStatusRow);
    if (target.empty()) {
        ShowAgainAsTyped(g_fileOpenAgain, session, "FILEOPEN");
        return;
    }
    // The file is opened by name, never through command text; the editor or
    // viewer goes above this panel. A file that cannot be opened says so and
    // the panel comes back.
    const int rc = browse ? FileBrowseOpen(session, target.c_str()) : FileEditOpen(session, target.c_str());
    if (rc != 0)
        ShowAgainAsTyped(g_fileOpenAgain, session, "FILEOPEN");
}

void OptionsPanels3270Install()
{
    DialogChain3270SetLaunch("GENOPT", DlgGenOpt3270);
    DialogChain3270SetLaunch("PATHS", DlgPaths3270);
    DialogChain3270SetLaunch("FILEOPEN", DlgFileOpen3270);
    DialogCommitSetHandler("GENOPT", DlgGenOptCommit);
    DialogCommitSetHandler("PATHS", DlgPathsCommit);
    DialogCommitSetHandler("FILEOPEN", DlgFileOpenCommit);
}

} // namespace r3270
