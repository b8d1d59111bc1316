// Copy and rename of profile objects.
#include "shell/object_copy_rename.h"

#include <cstring>
#include <string>

#include "core/color_profile.h"
#include "core/file_profile.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/colour_profile_edit.h"
#include "shell/profile_objects.h"

namespace {

// Object kinds: titles, extension, path list and the longest name a record
// of the kind holds.
struct ObjectKind {
    // The titles double as lookup keys, so they must match the text in the title variable exactly,
    // including case.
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

// Only the titles of the requested action are compared, so "Copy Project" with rename set finds
// nothing and gives null.
const ObjectKind* KindOf(const char* title, bool rename)
{
    for (const ObjectKind& kind : kKinds)
        if (strcmp(rename ? kind.renameTitle : kind.copyTitle, title) == 0)
            return &kind;
    return nullptr;
}

} // namespace

ObjectApplyResult ObjectCopyRenameApply(Session* session, bool rename)
{
    const std::string prefix = rename ? "RenameObj" : "CopyObj";
    const std::string from = VarGetValue(session, (prefix + ".From").c_str());
    const std::string to = VarGetValue(session, (prefix + ".To").c_str());
    const ObjectKind* kind = KindOf(VarGetValue(session, rename ? "ZRENAMEOBJ.TITLE" : "ZCOPYOBJ.TITLE"), rename);
    // An unknown title still needs some limit, because the name is checked before the kind is.
    const int nameMax = kind != nullptr ? kind->nameMax : PROF_NAME_MAX;
    // Comes first so that a bad name is refused, and the dialog can come again, even when the
    // title is unknown too.
    if (ProfileObjectNameCheck(session, rename ? "Rename name" : "Copy name", to.c_str(), nameMax) != 0)
        return OBJECT_NAME_REFUSED;
    if (kind == nullptr)
        return OBJECT_KIND_UNKNOWN;
    // The kind must be known by here, since it supplies both the extension and the path variable.
    // "Copy Project", for instance, passes prj and ZPATH.PROJECTS. The outcome is not passed on to
    // the caller.
    ProfileObjectCopyOrRename(session, from.c_str(), to.c_str(), kind->extension, kind->pathVar, rename);
    return OBJECT_DONE;
}
