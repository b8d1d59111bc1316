// Copy and rename of profile objects.
#include "gui/dialogs/object_dialogs.h"

#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/object_copy_rename.h"
#include "shell/profile_object_list.h"

namespace {

// The copy and the rename dialog differ only in these.
struct ObjectDialog {
    // Passed to DialogRun, whereas the next field is the name used in a DIALOG command.
    const char* definition;
    const char* dialog;
    bool rename;
};
constexpr ObjectDialog kCopy = {"CopyObj", "COPYOBJ", false};
constexpr ObjectDialog kRename = {"RenameObj", "RENAMEOBJ", true};

// Handles the outcome of the copy or rename. A refused name opens the same dialog again for
// another try, and a finished one resumes the stack.
void Reply(Session* session, const ObjectDialog& d)
{
    switch (ObjectCopyRenameApply(session, d.rename)) {
    case OBJECT_NAME_REFUSED:
        // The refused dialog is popped before the command opens it anew, so that repeated tries do
        // not pile up on the stack.
        DlgStkPop(session);
        GuiRunCommand(session, (std::string("DIALOG ") + d.dialog).c_str(), 1);
        return;
    case OBJECT_KIND_UNKNOWN:
        return;
    default:
        DlgStkResume(session);
        return;
    }
}

void Show(Session* session, const ObjectDialog& d)
{
    int result = DialogRun(session, d.definition);
    if (result == 0)
        Reply(session, d);
    else
        DlgResultDefault(session, result);
}

} // namespace

void DlgCopyObj(Session* session)
{
    Show(session, kCopy);
}

void DlgCopyObjReply(Session* session)
{
    Reply(session, kCopy);
}

void DlgRenameObj(Session* session)
{
    Show(session, kRename);
}

void DlgRenameObjReply(Session* session)
{
    Reply(session, kRename);
}

// --- Lists of profile objects ----------------------------------------------------

namespace {

// The initials S, E, C, D and R are the action letters ObjectListAction tests for, so an item
// added here needs an initial of its own and a branch there.
constexpr const char* kListPopupItems[] = {"Select", "Edit", "Copy", "Delete", "Rename"};

// Prefix "PrnStyle" with suffix ".LIST" gives "PrnStyle.LIST".
std::string Var(const ObjectListKind& kind, const char* suffix)
{
    return std::string(kind.prefix) + suffix;
}

// The object a list action works on: "" after the refusal was shown.
std::string SelectedObject(Session* session, const ObjectListKind& kind)
{
    // Element 0 of the reply is the number of chosen rows; only the first of them is used.
    if (VarGetInt(session, Var(kind, ".List.Reply.0").c_str()) < 1) {
        MsgOut(session, (std::string("Must select a ") + kind.noun + " before applying operation.").c_str(), 1,
               BEEP_ASTERISK);
        return "";
    }
    const char* row = VarGetValue(session, Var(kind, ".List.Reply.1").c_str());
    // The rows also hold path headings, which name no object and so cannot be acted on.
    if (ProfileObjectRowIsHeading(row)) {
        MsgOut(session, "Not allowed to select path entry.", 1, BEEP_ASTERISK);
        return "";
    }
    return ProfileObjectRowName(row);
}

// COPYOBJ or RENAMEOBJ for the chosen object.
void CopyRenameOpen(Session* session, const char* dialog, const std::string& title, const std::string& name)
{
    // For "COPYOBJ" this sets ZCOPYOBJ.TITLE, COPYOBJ.FROM and COPYOBJ.TO. The target name is
    // emptied so that one from an earlier copy does not show up again.
    std::string k = dialog;
    VarSetValue(session, ("Z" + k + ".TITLE").c_str(), title.c_str());
    VarSetValue(session, (k + ".FROM").c_str(), name.c_str());
    VarSetValue(session, (k + ".TO").c_str(), "");
    DlgPost(session, ("DIALOG " + k).c_str());
}

} // namespace

void ObjectListRun(Session* session, const ObjectListKind& kind, const std::vector<std::string>& rows,
                   void (*reply)(Session*))
{
    DlgStemSet(session, Var(kind, ".LIST"), rows);
    DlgStemSet(session, Var(kind, ".Popup"),
               std::vector<std::string>(std::begin(kListPopupItems), std::end(kListPopupItems)));
    // Emptied before the run, since ObjectListAction reads it to find the action and would
    // otherwise see the previous choice.
    VarSetValue(session, Var(kind, ".Popup.Reply").c_str(), "");
    int result = DialogRun(session, kind.definition);
    if (result == 0)
        reply(session);
    else
        DlgResultDefault(session, result);
}

char ObjectListAction(Session* session, const ObjectListKind& kind, std::string* name)
{
    char letter = DlgActionLetter(session, Var(kind, ".Popup.Reply").c_str(), Var(kind, ".BtnPushed").c_str());
    // Tested before the selection is looked at, because a new object needs no chosen row; *name
    // stays as it was.
    if (letter == 'N')
        return 'N';
    // The zero letter needs its own test: strchr also finds the terminating null of "SECRD", so
    // without it '\0' would pass as an action.
    if (letter == '\0' || strchr("SECRD", letter) == nullptr) {
        DlgStkResume(session); // OK, Cancel, Close: the list is done
        return '\0';
    }
    *name = SelectedObject(session, kind);
    // The reason has already been shown by SelectedObject, so the list only has to come back.
    if (name->empty()) {
        DlgShowAgain(session, kind.dialog);
        return '\0';
    }
    if (letter == 'C' || letter == 'R') {
        // With the title "Print Style" and the letter 'C' the dialog is headed "Copy Print Style".
        // It is posted, so the caller gets '\0' and has nothing left to do.
        CopyRenameOpen(session, letter == 'C' ? "COPYOBJ" : "RENAMEOBJ",
                       std::string(letter == 'C' ? "Copy " : "Rename ") + kind.title, *name);
        return '\0';
    }
    return letter;
}
