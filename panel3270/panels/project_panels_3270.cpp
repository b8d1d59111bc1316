// Project and multi-path open panels of ryx3270.
#include "panel3270/panels/project_panels_3270.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_ops.h"
#include "filelist/projects.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/list_panels_3270.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/multi_path.h"

namespace r3270 {

namespace {

// Strips blanks only, tabs stay. For "  a b " the first other character is at 2 and the last at 4,
// so substr(2, 3) gives "a b". An all-blank text must return early, as substr would throw for
// npos.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

// Writes rows from 1 and the count into ".0". An empty vector writes only the count 0; older rows
// stay in their variables but are no longer counted.
void StemSet(Session* session, const std::string& stem, const std::vector<std::string>& rows)
{
    for (size_t i = 0; i < rows.size(); i++)
        Set(session, stem + "." + std::to_string(i + 1), rows[i]);
    Set(session, stem + ".0", std::to_string(rows.size()));
}

void ObjectPanel(Session* session, const char* kind, const char* title, const std::string& name)
{
    const std::string k = kind;
    Set(session, "Z" + k + ".TITLE", title);
    Set(session, k + ".FROM", name);
    Set(session, k + ".TO", "");
    CmdPost(session, ("DIALOG " + k).c_str());
}

// --- PROJECT: what a row's letter did ---
enum class FileRowEnd { Next, View, Again };

// Gives the message itself, so callers only have to choose how to go on.
bool FileThere(Session* session, const std::string& path)
{
    if (PlatFileExists(path.c_str()))
        return true;
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "File %s does not currently exist", path.c_str());
    return false;
}

// The result steers the walk in DlgProjectCommit: Next goes on to the following row, View ends it
// with the panel left below, Again ends it and shows the panel anew.
FileRowEnd ProjectFileRow(Session* session, char letter, const std::string& path)
{
    switch (letter) {
    case 'E':
    case 'B':
        // Only B needs the file to exist here; E goes on to FileLineCmdExec for a missing file
        // too.
        if (letter == 'B' && !FileThere(session, path))
            return FileRowEnd::Again;
        // Opened at once by its path: a path is never made into command text.
        if (FileLineCmdExec(session, path.c_str(), letter) != 0)
            return FileRowEnd::Again;
        return FileRowEnd::View;
    case 'I':
        // The order of the test matters: a missing file ends it before the command is run.
        if (!FileThere(session, path) || FileLineCmdExec(session, path.c_str(), 'I') != 0)
            return FileRowEnd::Again;
        return FileRowEnd::View;
    case 'P':
        if (!FileThere(session, path))
            return FileRowEnd::Again;
        FileOpDispatch(session, path.c_str(), 'P');
        return FileRowEnd::Next;
    // The caller lets only B, E, I, P and X through, so this is X. A letter added to the caller's
    // list without a case of its own would land here and take the file out of the project.
    default: // 'X'
        ProjRemoveFile(session, path.c_str());
        return FileRowEnd::Next;
    }
}

// --- MULTOPEN ---

struct FieldCopy {
    // The panel's own variable; the launcher fills it from the setting.
    const char* field;
    // The lasting variable, written from the field by MultFieldsApply.
    const char* setting;
};
// Texts that are copied both ways as they stand, with no trimming or check.
constexpr FieldCopy kMultTexts[] = {
    {"MULTOPEN.MAXRECLEN", "ZMAXRECLEN"},
    {"MULTOPEN.IMACRO", "ZIMACRO"},
    {"MULTOPEN.XMACRO", "ZXMACRO"},
};
// Switches, which must go through DialogSetBool and DialogGetBool because the field holds the
// shown text and the setting "TRUE" or "FALSE".
constexpr FieldCopy kMultShow[] = {
    {"MULTOPEN.SHOW.FILES", "ZFLIST.SHOW.FILES"},
    {"MULTOPEN.SHOW.DIRS", "ZFLIST.SHOW.DIRS"},
    {"MULTOPEN.SHOW.HIDDEN", "ZFLIST.SHOW.HIDDEN"},
    {"MULTOPEN.SHOW.SYSTEM", "ZFLIST.SHOW.SYSTEM"},
};
// Copied only from field to setting. The launcher does not touch these fields, so it shows
// whatever they still hold.
constexpr FieldCopy kMultSearch[] = {
    {"MULTOPEN.TEXT.1", "ZMULT.TEXT.1"},
    {"MULTOPEN.TEXT.2", "ZMULT.TEXT.2"},
    {"MULTOPEN.TEXT.3", "ZMULT.TEXT.3"},
    {"MULTOPEN.TEXT.4", "ZMULT.TEXT.4"},
};

// Keeps the launcher from showing an empty mask, which MultFieldsApply would refuse.
std::string OrAll(const std::string& value)
{
    return value.empty() ? "*.*" : value;
}

// D and M on folder rows; -1 after a refused letter, else how many acted.
int MultLineCmds(Session* session)
{
    const int n = ListPanelCount(session, "MULTOPEN.LIST");
    int done = 0;
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        // Rows above a refused letter have already acted, yet the result is -1 and not their
        // count.
        if (cmd != "D" && cmd != "M") {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", cmd.c_str());
            return -1;
        }
        ListPanelCmdClear(session, i);
        const std::string folder = ListPanelRow(session, "MULTOPEN.LIST", i);
        // The folder is named by its row's text and not by a number, so a folder removed or moved
        // by an earlier row does not change which one is meant.
        cmd == "D" ? MultPathRemove(session, folder.c_str()) : MultPathMoveTop(session, folder.c_str());
        done++;
    }
    return done;
}

// The masks and the file profile checked and every field written back;
// false after the message.
bool MultFieldsApply(Session* session)
{
    // Settings are written as the checks go along. A mask refused here leaves all of them alone,
    // while an unknown profile further down is refused after the masks and texts are stored, with
    // ZPROFILE unchanged.
    const std::string type = Trim(Get(session, "MULTOPEN.TYPE"));
    const std::string dirMask = Trim(Get(session, "MULTOPEN.DIRMASK"));
    if (type.empty()) {
        MsgOut(session, "FILEMASK field must be specified.", 0, BEEP_EXCLAMATION);
        return false;
    }
    if (dirMask.empty()) {
        MsgOut(session, "DIRMASK field must be specified.", 0, BEEP_EXCLAMATION);
        return false;
    }
    // The folder mask must hold a wild card: "SRC" is refused, "SRC*" passes. The file mask may do
    // without one, which MultOpenView takes as a single name.
    if (dirMask.find_first_of("*?") == std::string::npos) {
        MsgOut(session, "Field 'DirMask' must have wildcard.", 0, BEEP_EXCLAMATION);
        return false;
    }
    Set(session, "ZFLIST.TYPE", type);
    Set(session, "ZFLIST.DIRMASK", dirMask);
    for (const FieldCopy& c : kMultTexts)
        Set(session, c.setting, Get(session, c.field));
    for (const FieldCopy& c : kMultSearch)
        Set(session, c.setting, Get(session, c.field));
    const std::string profile = Trim(Get(session, "MULTOPEN.PROFILE"));
    if (!profile.empty()) {
        char found[PATH_SEARCH_MAX + 1];
        // The field holds the bare name: "C" is looked for as "C.fp". An empty field skips the
        // search and clears ZPROFILE below.
        PathSearchFile(session, "ZPATH.FILEPROFILES", (profile + ".fp").c_str(), found, sizeof found);
        if (found[0] == '\0') {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "File profile override '%s' does not exist.", profile.c_str());
            return false;
        }
    }
    Set(session, "ZPROFILE", profile);
    bool any = false;
    for (const FieldCopy& c : kMultShow) {
        const std::string on = DialogGetBool(session, c.field);
        Set(session, c.setting, on);
        any = any || on == "TRUE";
    }
    Set(session, "ZBROWSE", DialogGetBool(session, "MULTOPEN.BROWSE"));
    Set(session, "ZFLIST.RECURS", DialogGetBool(session, "MULTOPEN.RECURS"));
    // With all four switches off the loop has just stored FALSE four times, so Files is turned on
    // again after it; before the loop it would be overwritten.
    if (!any) {
        Set(session, "ZFLIST.SHOW.FILES", "TRUE");
        MsgOut(session, "Field 'Show', no directories or files requested, set to default, Files=ON.", 0,
               BEEP_ASTERISK);
    }
    return true;
}

// The file list over the valid folders, then its search when a text was
// given; a mask without a wild card names one file of the first folder.
void MultOpenView(Session* session)
{
    // Reads the settings and not the fields, so MultPathFromRows and MultFieldsApply must have run
    // before.
    const std::string type = Get(session, "ZFLIST.TYPE");
    if (type.find_first_of("*?") == std::string::npos) {
        // "C:\SRC" and "a.c" give "C:\SRC\a.c"; a folder that already ends in a backslash gets no
        // second one. The empty test comes first because back() needs a character.
        std::string folder = Get(session, "ZMULT.PATH.1");
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        if (FileEditOpen(session, (folder + type).c_str()) != 0)
            DialogShowAgain(session, "MULTOPEN");
        return;
    }
    if (FileListCreate(session, VarGetInt(session, "ZMULT.PATH.0")) != 0) {
        DialogShowAgain(session, "MULTOPEN");
        return;
    }
    // The first text alone decides whether a search follows; the other three without it start
    // none.
    if (Get(session, "ZMULT.TEXT.1").empty())
        return;
    // Any mode other than the exact text "Search" runs FIND.
    const bool search = Get(session, "MultOpen.SearchMode") == "Search";
    FileListCommand(session, search ? "SEARCH USE_ZMULT_VARS" : "FIND USE_ZMULT_VARS");
}

} // namespace

// --- PROJLIST ---

void DlgProjList(Session* session)
{
    if (session == nullptr)
        return;
    const std::vector<std::string> rows = ProjectRows(session, VarGetValue(session, "ZPATH.PROJECTS"));
    StemSet(session, "ProjList.List", rows);
    Set(session, "ProjList.List.Top", "0");
    // The panel still comes up when the list is empty, so that NEW can be reached from it.
    if (rows.empty())
        MsgOut(session, "No projects, click on NEW to create new project.", 0, BEEP_ASTERISK);
    DialogRun(session, "ProjList");
}

// Carries out S, C, R and D from the top row down. A wrong command ends the walk with the list
// shown again, but rows above it have already acted.
void DlgProjListCommit(Session* session)
{
    const int n = ListPanelCount(session, "ProjList.List");
    bool any = false;
    bool again = false;
    bool gone = false;
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        any = true;
        // Anything but a single character becomes '\0', which needs its own test below, since
        // strchr also finds the string's end.
        const char letter = cmd.size() == 1 ? cmd[0] : '\0';
        if (letter == '\0' || strchr("SCRD", letter) == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in this list", cmd.c_str());
            ListPanelAgain(session, "PROJLIST");
            return;
        }
        ListPanelCmdClear(session, i);
        const std::string name = Trim(ListPanelRow(session, "ProjList.List", i));
        if (letter == 'S') {
            // Opening posts the project panel, which comes up over the list.
            if (ProjOpen(session, name.c_str()) != 0)
                MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Project %s could not be opened.", name.c_str());
        } else if (letter == 'C') {
            ObjectPanel(session, "COPYOBJ", "Copy Project", name);
        } else if (letter == 'R') {
            ObjectPanel(session, "RENAMEOBJ", "Rename Project", name);
        } else {
            // The project file is looked up along the path list, and an empty result means there
            // is nothing to delete. The count n was taken before the walk: deleting the only row
            // closes the list, while with 3 rows it is shown again even if all 3 are deleted.
            char path[PATH_SEARCH_MAX + 1];
            PathSearchFile(session, "ZPATH.PROJECTS", (name + ".prj").c_str(), path, sizeof path);
            if (path[0] != '\0')
                PlatFileDelete(path);
            (n > 1 ? again : gone) = true;
        }
    }
    // With no command typed only the message is given; the panel is not posted anew.
    if (!any) {
        MsgOut(session, "Specify line command before commiting dialog.", 0, BEEP_EXCLAMATION);
        return;
    }
    // The list's own frame goes once, whatever the rows did.
    if (gone) {
        // The frame is taken off only when the list itself is on top, so another panel above it is
        // left alone.
        const DlgStkFrame* top = DlgStkTop(session);
        if (top != nullptr && strcmp(top->kind.c_str(), FRAME_DIALOG) == 0 && strcmp(top->name.c_str(), "PROJLIST") == 0)
            r3270::DlgStkResume(session);
        return;
    }
    // Posting the panel runs DlgProjList, which reads the projects afresh, so deleted rows are
    // gone.
    if (again)
        ListPanelAgain(session, "PROJLIST");
}

// --- PROJECT ---

void DlgProject3270(Session* session)
{
    if (session == nullptr)
        return;
    const std::string profile = VarGetValue(session, "ZPROFILE");
    Set(session, "Project.FileProf", profile.empty() ? "NONE" : profile);
    // With no project open the count goes to 0, so rows of an earlier project are not counted.
    if (ProjCurrent(session) == nullptr) {
        Set(session, "Project.List.0", "0");
        Set(session, "Project.List.Top", "0");
    }
    ProjListFill(session);
    DialogRun(session, "project");
}

void DlgProjectCommit(Session* session)
{
    const int n = ListPanelCount(session, "Project.List");
    // The letter of the last row that acted; it stays '\0' when none did.
    char last = '\0';
    for (int i = 1; i <= n; i++) {
        const std::string cmd = ListPanelCmd(session, i);
        if (cmd.empty())
            continue;
        const char letter = cmd.size() == 1 ? cmd[0] : '\0';
        if (letter == '\0' || strchr("BEIPX", letter) == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%s' line command not supported in Project.", cmd.c_str());
            ListPanelAgain(session, "PROJECT");
            return;
        }
        ListPanelCmdClear(session, i);
        // The row's text is turned into a path by the project. A row it cannot place is skipped,
        // with its command already emptied.
        const char* found = ProjFileById(session, ListPanelRow(session, "Project.List", i).c_str());
        if (found == nullptr)
            continue;
        // Copied because X takes the file out of the project the pointer came from.
        const std::string path = found;
        last = letter;
        // Asked before the row acts, while the line commands below it are still as typed.
        const bool more = ListPanelCmdsAfter(session, "Project.List", i);
        const FileRowEnd end = ProjectFileRow(session, letter, path);
        if (end == FileRowEnd::Again) {
            ListPanelAgain(session, "PROJECT");
            return;
        }
        if (end == FileRowEnd::View) {
            // The view takes over, the project panel stays below it; rows
            // after this one are not acted on under the view.
            if (more)
                MsgOut(session, "Line commands after the opened file were not done.", 0, BEEP_EXCLAMATION);
            return;
        }
    }
    if (last == 'P' || last == 'X' || (last == '\0' && n > 0))
        ListPanelAgain(session, "PROJECT");
}

// --- PROJADD ---

void DlgProjAdd(Session* session)
{
    if (session != nullptr)
        DialogRun(session, "projadd");
}

// Each way through ends in the resume at the bottom, so a refusal gives its message and leaves the
// panel too.
void DlgProjAddCommit(Session* session)
{
    const std::string folder = Trim(Get(session, "ProjAdd.Path"));
    const std::string mask = Trim(Get(session, "ProjAdd.FileMask"));
    if (ProjCurrent(session) == nullptr) {
        MsgOut(session, "No project active, can not add files.", 0, BEEP_EXCLAMATION);
    } else if (folder.empty()) {
        MsgOut(session, "Must specify PATH for files to be added to project.", 0, BEEP_EXCLAMATION);
    } else if (mask.empty()) {
        MsgOut(session, "Must specify MASK or NAME for files to be added to project.", 0, BEEP_EXCLAMATION);
    } else {
        DirList* list = DirListLoad(session, nullptr, folder.c_str(), mask.c_str(), DIRLOAD_FILES, false, false);
        // A list that could not be loaded and one without files both give null here and share one
        // message.
        auto* first = list != nullptr ? static_cast<DirEntry*>(SListNext(&list->files)) : nullptr;
        if (first == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "No files available for '%s\\%s'", folder.c_str(), mask.c_str());
        } else {
            // The folder was checked not to be empty, so back() is valid. "C:\SRC" and "C:\SRC\"
            // both lead to "C:\SRC\a.c".
            const std::string base = folder.back() == '\\' ? folder : folder + "\\";
            for (auto* e = first; e != nullptr; e = static_cast<DirEntry*>(ListNext(e)))
                ProjAddFile(session, (base + e->name).c_str(), false);
            // Marked once after the whole loop, and only when at least one file was found.
            ProjCurrent(session)->changed = 1;
        }
        // Freed after the loop because the entries belong to the list; an empty list has to be
        // freed as well.
        if (list != nullptr)
            DirListFree(list);
    }
    r3270::DlgStkResume(session);
}

// --- PROJNEW ---

void DlgProjNew3270(Session* session)
{
    if (session == nullptr)
        return;
    // The open project is closed as soon as the panel is launched, so leaving it without a commit
    // does not bring that project back.
    ProjClose(session);
    Set(session, "ProjNew.Name", "");
    Set(session, "ProjNew.FileProf", "");
    DialogRun(session, "ProjNew");
}

void DlgProjNewCommit(Session* session)
{
    // A refused create posts the panel anew. That runs the launcher again, which empties both
    // fields.
    if (ProjCreate(session, VarGetValue(session, "ProjNew.Name"), VarGetValue(session, "ProjNew.FileProf"),
                   "RYX3270", true) != 0) {
        ListPanelAgain(session, "PROJNEW");
        return;
    }
    r3270::DlgStkResume(session);
}

// --- MULTOPEN ---

void DlgMultOpen3270(Session* session)
{
    if (session == nullptr)
        return;
    StemSet(session, "MULTOPEN.LIST", MultPathList(session));
    Set(session, "MULTOPEN.LIST.Top", "0");
    Set(session, "MULTOPEN.TYPE", OrAll(Get(session, "ZFLIST.TYPE")));
    Set(session, "MULTOPEN.DIRMASK", OrAll(Get(session, "ZFLIST.DIRMASK")));
    for (const FieldCopy& c : kMultTexts)
        Set(session, c.field, Get(session, c.setting));
    Set(session, "MULTOPEN.PROFILE", Get(session, "ZPROFILE"));
    for (const FieldCopy& c : kMultShow)
        DialogSetBool(session, c.field, VarGetValue(session, c.setting));
    DialogSetBool(session, "MULTOPEN.BROWSE", VarGetValue(session, "ZBROWSE"));
    // Starts switched off at each launch; the stored ZFLIST.RECURS is not read, although the
    // commit writes it.
    DialogSetBool(session, "MULTOPEN.RECURS", "FALSE");
    // The mode is kept from one launch to the next; only an empty one gets the default.
    if (Get(session, "MultOpen.SearchMode").empty())
        Set(session, "MultOpen.SearchMode", "Search");
    DialogRun(session, "multopen");
}

void DlgMultOpenCommit(Session* session)
{
    // Line commands and opening exclude each other: 0 means none was typed. Both -1 and a count of
    // acted rows bring the panel back, so the files are opened only by a commit without line
    // commands.
    const int acted = MultLineCmds(session);
    if (acted != 0) {
        ListPanelAgain(session, "MULTOPEN");
        return;
    }
    std::vector<std::string> rows;
    const int n = ListPanelCount(session, "MULTOPEN.LIST");
    for (int i = 1; i <= n; i++)
        rows.push_back(Trim(ListPanelRow(session, "MULTOPEN.LIST", i)));
    // The folders come first: a result above 0 shows the panel again before any field is checked
    // or stored.
    if (MultPathFromRows(session, rows) > 0 || !MultFieldsApply(session)) {
        ListPanelAgain(session, "MULTOPEN");
        return;
    }
    MultOpenView(session);
}

// The names are those that "DIALOG <name>" is posted with in this file, so a launcher and its
// commit must be entered under the same one.
void ProjectPanels3270Install()
{
    DialogChain3270SetLaunch("PROJLIST", DlgProjList);
    DialogChain3270SetLaunch("PROJECT", DlgProject3270);
    DialogChain3270SetLaunch("PROJADD", DlgProjAdd);
    DialogChain3270SetLaunch("PROJNEW", DlgProjNew3270);
    DialogChain3270SetLaunch("MULTOPEN", DlgMultOpen3270);
    DialogCommitSetHandler("PROJLIST", DlgProjListCommit);
    DialogCommitSetHandler("PROJECT", DlgProjectCommit);
    DialogCommitSetHandler("PROJADD", DlgProjAddCommit);
    DialogCommitSetHandler("PROJNEW", DlgProjNewCommit);
    DialogCommitSetHandler("MULTOPEN", DlgMultOpenCommit);
}

} // namespace r3270
