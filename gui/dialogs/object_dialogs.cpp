// Copy and rename of profile objects.
#include "gui/dialogs/object_dialogs.h"

#include <cstring>
#include <string>

#include "core/color_profile.h"
#include "core/file_profile.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/colour_profile_edit.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"

namespace {

// Object kinds: titles, extension, path list and the longest name a record
// of the kind holds.
struct ObjectKind {
    const char* copyTitle;
    const char* renameTitle;
    const char* extension;
    const char* pathVar;
    int nameMax;
};

constexpr ObjectKind kKinds[] = {
    {"Copy File Profile", "Rename File Profile", "fp", "ZPATH.FILEPROFILES", PROF_NAME_MAX},
    {"Copy Print Style", "Rename Print Style", "pstl", "ZPATH.PRINTSTYLES", 63},
    {"Copy User Command", "Rename User Command", "ucmd", "ZPATH.USERCOMMANDS", 63},
    {"Copy Project", "Rename Project", "prj", "ZPATH.PROJECTS", 63},
    {"Copy Program Source Colorization", "Rename Program Source Colorization", CLR_EXTENSION, CLR_PATH_VAR,
     COLOR_TYPE_MAX},
};

const ObjectKind* KindOf(const char* title, bool rename)
{
    for (const ObjectKind& kind : kKinds)
        if (strcmp(rename ? kind.renameTitle : kind.copyTitle, title) == 0)
            return &kind;
    return nullptr;
}

// The copy and the rename dialog differ only in these.
struct ObjectDialog {
    const char* prefix;
    const char* titleVar;
    const char* definition;
    const char* dialog;
    const char* label;
    bool rename;
};
constexpr ObjectDialog kCopy = {"CopyObj", "ZCOPYOBJ.TITLE", "CopyObj", "COPYOBJ", "Copy name", false};
constexpr ObjectDialog kRename = {"RenameObj", "ZRENAMEOBJ.TITLE", "RenameObj", "RENAMEOBJ", "Rename name", true};

void Reply(Session* session, const ObjectDialog& d)
{
    std::string prefix = d.prefix;
    std::string from = VarGetValue(session, (prefix + ".From").c_str());
    std::string to = VarGetValue(session, (prefix + ".To").c_str());
    const ObjectKind* kind = KindOf(VarGetValue(session, d.titleVar), d.rename);
    int nameMax = kind != nullptr ? kind->nameMax : PROF_NAME_MAX;
    if (ProfileObjectNameCheck(session, d.label, to.c_str(), nameMax) != 0) {
        DlgStkPop(session);
        GuiRunCommand(session, (std::string("DIALOG ") + d.dialog).c_str(), 1);
        return;
    }
    if (kind == nullptr)
        return;
    ProfileObjectCopyOrRename(session, from.c_str(), to.c_str(), kind->extension, kind->pathVar, d.rename);
    DlgStkResume(session);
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
