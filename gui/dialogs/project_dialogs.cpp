// The project dialogs: each show step fills its dialog's variables and runs
// it; each reply step acts on the button or popup entry the user chose and,
// where the list must be built again, posts the dialog anew.
#include "gui/dialogs/project_dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_ops.h"
#include "filelist/projects.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"

namespace {

// Drives the project dialogs through session variables: a show function hands the button result
// straight to its reply function in the same call, and the reply reads back the selection, the
// button and the popup entry by name. A popup entry outranks a button, and its first letter picks
// the operation. A reply can hand over to another dialog, start file operations, resume through
// DlgStkResume, or use Again when its list is out of date. The popup replies must be blank before
// each run, because the letter choice trusts whatever they hold.
const char* const kCaption = "RYX/QF";

constexpr const char* kProjOpenPopup[] = {"Select", "Copy", "Delete", "Rename"};
constexpr const char* kProjectPopup[] = {"Edit", "Browse", "Copy", "Move", "Rename",
                                         "Delete", "Exclude", "Print", "Info", "UserCmd"};

// Entries are numbered from 1 and the count goes in ".0": for kProjOpenPopup, ProjOpen.Popup.0 is
// "4", .1 is "Select" and .4 is "Rename". Only a pointer arrives here, so the count passed must
// match the array.
void PopupFill(Session* session, const char* stem, const char* const* items, int count)
{
    std::string base = stem;
    VarSetValue(session, (base + ".0").c_str(), std::to_string(count).c_str());
    for (int i = 0; i < count; i++)
        VarSetValue(session, (base + "." + std::to_string(i + 1)).c_str(), items[i]);
    // ChosenLetter prefers this variable to the button, so an entry left from an earlier run would
    // override the button pushed now.
    VarSetValue(session, (base + ".Reply").c_str(), "");
}

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    // A non-blank character exists here, so the last one is found too: "  ab " gives first 2, last
    // 3 and length 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The letter of the chosen action: the popup entry's first letter, else the
// pushed button's.
char ChosenLetter(Session* session, const char* popupVar, const char* buttonVar)
{
    std::string popup = VarGetValue(session, popupVar);
    // Exclude would otherwise yield 'E', the letter of Edit, so it gets 'X' of its own.
    if (strcasecmp(popup.c_str(), "Exclude") == 0)
        return 'X';
    std::string chosen = !popup.empty() ? popup : std::string(VarGetValue(session, buttonVar));
    // toupper is undefined for negative values, hence the cast. With neither a popup entry nor a
    // button the result is '\0'.
    return chosen.empty() ? '\0' : static_cast<char>(toupper(static_cast<unsigned char>(chosen[0])));
}

// The old frame goes before the command is posted, so that repeated showings do not pile up frames
// of the same dialog.
void Again(Session* session, const char* dialog)
{
    DlgStkPop(session);
    GuiRunCommand(session, (std::string("DIALOG ") + dialog).c_str(), 1);
}

// Without a front end the answer is ANSWER_NO. The delete questions go ahead only on ANSWER_YES,
// so nothing is deleted when nobody can be asked.
int Ask(Session* session, const char* text, int buttons)
{
    return session->frontEnd != nullptr ? session->frontEnd->Ask(session, text, kCaption, buttons) : ANSWER_NO;
}

// --- PROJECT: the file operations on the selected rows ------------------------------

bool EndsTheHandler(char letter)
{
    // Edit, Browse, Info and UserCmd leave the project list after they have run. The other letters
    // make DlgProjectReply post it again.
    return letter == 'E' || letter == 'B' || letter == 'I' || letter == 'U';
}

std::vector<std::string> SelectedRows(Session* session)
{
    std::vector<std::string> rows;
    int count = VarGetInt(session, "Project.List.Reply.0");
    for (int i = 1; i <= count; i++)
        rows.push_back(VarGetValue(session, ("Project.List.Reply." + std::to_string(i)).c_str()));
    return rows;
}

// Runs the operation on each selected file; false when a file was missing.
bool RunOnSelection(Session* session, char letter, const std::vector<std::string>& rows)
{
    bool confirm = VarIsTrue(session, "ZFLIST.CONFIRMDELETE");
    // One file is asked about by name inside the loop; several files share the single question
    // below. With ZFLIST.CONFIRMDELETE off, neither question appears.
    bool askEach = letter == 'D' && confirm && rows.size() == 1;
    // A refusal returns true because no file was missing. 'D' does not end the handler, so the
    // list still comes back.
    if (letter == 'D' && confirm && rows.size() > 1 && Ask(session, "OK to delete all files in selection?", ASK_YES_NO) != ANSWER_YES)
        return true;
    bool missing = false;
    for (const std::string& row : rows) {
        // A row that matches no project file is passed over and does not count as missing.
        const char* found = ProjFileById(session, row.c_str());
        if (found == nullptr)
            continue;
        std::string path = found;
        // Exclude comes before the existence check, so that a file already gone from disk can
        // still be taken out of the project.
        if (letter == 'X') {
            ProjRemoveFile(session, path.c_str());
            continue;
        }
        // Edit and Browse go on to FileOpDispatch even when the file is not on disk.
        if (letter != 'E' && letter != 'B') {
            if (!PlatFileExists(path.c_str())) {
                MsgOutFmt(session, 1, 1, "File %s does not currently exist", path.c_str());
                missing = true;
                continue;
            }
            // Once a file is missing, later files are only checked and reported. With A present, B
            // missing, C present and D missing, A is processed, B and D are reported, and C is
            // left alone.
            if (missing)
                continue;
        }
        if (askEach) {
            char question[PLAT_PATH_MAX + 32];
            snprintf(question, sizeof question, "OK to delete %s?", path.c_str());
            if (Ask(session, question, ASK_YES_NO) != ANSWER_YES)
                continue;
        }
        FileOpDispatch(session, path.c_str(), letter);
    }
    // False makes the caller show the list again even for Info and UserCmd, which would otherwise
    // leave it.
    return !missing;
}

} // namespace

// --- PROJOPEN -------------------------------------------------------------------------

void DlgProjOpen(Session* session)
{
    if (session == nullptr)
        return;
    std::vector<std::string> rows = ProjectRows(session, VarGetValue(session, "ZPATH.PROJECTS"));
    for (size_t i = 0; i < rows.size(); i++)
        VarSetValue(session, ("ProjOpen.List." + std::to_string(i + 1)).c_str(), rows[i].c_str());
    VarSetValue(session, "ProjOpen.List.0", std::to_string(rows.size()).c_str());
    VarSetValue(session, "ProjOpen.List.Top", "0");
    // Zeroing the reply count drops the selection of an earlier run, which the reply step would
    // otherwise take for a current one.
    VarSetValue(session, "ProjOpen.List.Reply.0", "0");
    PopupFill(session, "ProjOpen.Popup", kProjOpenPopup, 4);
    // The dialog still runs with an empty list, since New is reached through it.
    if (rows.empty())
        MsgOut(session, "No projects found, click on NEW to create a project.", 1, 1);
    int result = DialogRun(session, "ProjOpen");
    if (result == DIALOG_BUTTON)
        DlgProjOpenReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgProjOpenReply(Session* session)
{
    char letter = ChosenLetter(session, "ProjOpen.Popup.Reply", "ProjOpen.BtnPushed");
    // New is handled before the selection check because it needs no project, and there may be none
    // to select.
    if (letter == 'N') {
        DlgProjNew(session);
        return;
    }
    if (VarGetInt(session, "ProjOpen.List.Reply.0") == 0) {
        MsgOut(session, "You must select a project before applying an operation.", 1, 1);
        Again(session, "PROJOPEN");
        return;
    }
    // Only the first selected row is used. Spaces around it are dropped because the name is later
    // joined to ".prj" to make a file name.
    std::string name = Trimmed(VarGetValue(session, "ProjOpen.List.Reply.1"));
    switch (letter) {
    case 'O':
    case 'S':
        // A heading row or a file gone since the list was made: say so and
        // show the list again, rather than leave no view at all.
        if (ProjOpen(session, name.c_str()) != 0) {
            MsgOutFmt(session, 1, 1, "Project %s could not be opened.", name.c_str());
            Again(session, "PROJOPEN");
        }
        return;
    case 'C':
        // Copy and Rename do no work here: they preset the title and the old name, blank the new
        // name, and post the dialog that takes over. The variables must be set before the post.
        VarSetValue(session, "ZCOPYOBJ.TITLE", "Copy Project");
        VarSetValue(session, "COPYOBJ.FROM", name.c_str());
        VarSetValue(session, "COPYOBJ.TO", "");
        GuiRunCommand(session, "DIALOG COPYOBJ", 1);
        return;
    case 'R':
        VarSetValue(session, "ZRENAMEOBJ.TITLE", "Rename Project");
        VarSetValue(session, "RENAMEOBJ.FROM", name.c_str());
        VarSetValue(session, "RENAMEOBJ.TO", "");
        GuiRunCommand(session, "DIALOG RENAMEOBJ", 1);
        return;
    case 'D': {
        char path[PATH_SEARCH_MAX + 1];
        // The project "alpha" is looked up as "alpha.prj" along ZPATH.PROJECTS. An empty path
        // means it was not found, and nothing is deleted.
        PathSearchFile(session, "ZPATH.PROJECTS", (name + ".prj").c_str(), path, sizeof path);
        if (path[0] != '\0')
            PlatFileDelete(path);
        // This count dates from when the list was filled, before the delete. A value of 1
        // therefore means that the only project was chosen, and an empty list is not shown again.
        if (VarGetInt(session, "ProjOpen.List.0") == 1)
            DlgStkResume(session);
        else
            Again(session, "PROJOPEN");
        return;
    }
    default: return;
    }
}

// --- PROJECT ----------------------------------------------------------------------------

void DlgProject(Session* session)
{
    if (session == nullptr)
        return;
    const char* profile = VarGetValue(session, "ZPROFILE");
    VarSetValue(session, "Project.FileProf", profile[0] != '\0' ? profile : "NONE");
    ProjListFill(session);
    PopupFill(session, "Project.Popup", kProjectPopup, 10);
    int result = DialogRun(session, "project");
    switch (result) {
    case DIALOG_BUTTON: DlgProjectReply(session); return;
    case DIALOG_HELP: GuiRunCommand(session, "HELP", 1); return;
    case DIALOG_CANCELLED:
    case DIALOG_FAILED:
        // Cancelling, or failing to run the dialog, closes the project before the stack resumes.
        // The help case leaves it open.
        ProjClose(session);
        DlgStkResume(session);
        return;
    default: return;
    }
}

void DlgProjectReply(Session* session)
{
    std::string button = VarGetValue(session, "Project.BtnPushed");
    // Both words begin with 'A', so they are compared in full before the letter is taken. They
    // also need no selection, and so must come before the check below.
    if (VarGetValue(session, "Project.Popup.Reply")[0] == '\0' &&
        (strcasecmp(button.c_str(), "Add") == 0 || strcasecmp(button.c_str(), "AddBulk") == 0)) {
        ProjAddFiles(session, strcasecmp(button.c_str(), "Add") == 0 ? 1 : 0);
        Again(session, "PROJECT");
        return;
    }
    char letter = ChosenLetter(session, "Project.Popup.Reply", "Project.BtnPushed");
    if (letter == '\0')
        return;
    if (VarGetInt(session, "Project.List.Reply.0") < 1) {
        MsgOut(session, "Select file before requesting operation.", 1, 1);
        Again(session, "PROJECT");
        return;
    }
    bool allThere = RunOnSelection(session, letter, SelectedRows(session));
    // The list goes away only when the letter ends the handler and no file was missing.
    if (allThere && EndsTheHandler(letter))
        return;
    Again(session, "PROJECT");
}

// --- PROJNEW ------------------------------------------------------------------------------

void DlgProjNew(Session* session)
{
    if (session == nullptr)
        return;
    // The open project is closed before the dialog runs, so it is already closed if the user then
    // cancels.
    ProjClose(session);
    VarSetValue(session, "ProjNew.Name", "");
    VarSetValue(session, "ProjNew.FileProf", "");
    int result = DialogRun(session, "ProjNew");
    if (result == DIALOG_BUTTON)
        DlgProjNewReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgProjNewReply(Session* session)
{
    // Any result but 0 counts as failure and posts PROJNEW again; only 0 goes on to DlgStkResume.
    if (ProjCreate(session, VarGetValue(session, "ProjNew.Name"), VarGetValue(session, "ProjNew.FileProf"), kCaption,
                   false) != 0) {
        Again(session, "PROJNEW");
        return;
    }
    DlgStkResume(session);
}
