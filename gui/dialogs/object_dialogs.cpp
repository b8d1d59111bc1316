// Copy and rename of profile objects.
#include "gui/dialogs/object_dialogs.h"

#include <string>

#include "core/session.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/frame/global_cmd.h"
#include "shell/frame_stack.h"
#include "shell/object_copy_rename.h"

namespace {

// The copy and the rename dialog differ only in these.
struct ObjectDialog {
    const char* definition;
    const char* dialog;
    bool rename;
};
constexpr ObjectDialog kCopy = {"CopyObj", "COPYOBJ", false};
constexpr ObjectDialog kRename = {"RenameObj", "RENAMEOBJ", true};

void Reply(Session* session, const ObjectDialog& d)
{
    switch (ObjectCopyRenameApply(session, d.rename)) {
    case OBJECT_NAME_REFUSED:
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
