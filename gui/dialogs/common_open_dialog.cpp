// The pick-and-open step of the open-file box.
#include "gui/dialogs/common_open_dialog.h"

#include <string>

#include "core/front_end.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_ops.h"
#include "shell/common_open.h"
#include "shell/frame_stack.h"
#include "shell/front_end_common.h"

namespace {

// Lets the user pick files in the open-file box and opens them. OpenWithCommonDialog prepares the
// request and passes what the box returns to OpenWithCommonDialogReply, which stores the folder,
// filter and read-only choice for next time before it opens each file. The remembered folder is
// thus both the start of one run and the result of the previous one.
constexpr const char* kTitle = "Select file or files (press ENTER to commit, ESC to cancel)";

std::string StartFolder(Session* session)
{
    std::string folder = VarGetValue(session, "ZLAST.COD.PATH");
    if (!folder.empty())
        return folder;
    const char* root = SessInstallRoot(session);
    // An install root of "D:\Apps" gives "D:\"; a missing root or one without a drive letter gives
    // "C:\". The first character is tested before the second so that an empty root is not read
    // past its end.
    folder = root != nullptr && root[0] != '\0' && root[1] == ':' ? std::string(root, 2) + "\\" : "C:\\";
    VarSetValue(session, "ZLAST.COD.PATH", folder.c_str());
    return folder;
}

// The box of the session's front end; without a Windows front end nothing
// is chosen.
int ShowBox(Session* session, CodRequest* request)
{
    auto* front = dynamic_cast<ShellFrontEnd*>(SessFrontEnd(session));
    return front != nullptr ? front->CommonOpenDialogFull(session, request) : COD_CANCELLED;
}

} // namespace

void OpenWithCommonDialog(Session* session)
{
    // Must live until the box returns, because the request holds a pointer into this string.
    std::string folder = StartFolder(session);
    char buffer[COD_FILE_BUFFER] = "";
    CodRequest request;
    request.title = kTitle;
    request.directory = folder.c_str();
    request.file = buffer;
    request.fileSize = sizeof buffer;
    request.filterIndex = CodPreselectFilter(session);
    request.multiSelect = true;
    request.readOnlyBox = true;
    request.readOnly = VarIsTrue(session, "ZBROWSE");
    int result = ShowBox(session, &request);
    // The filter index and read-only flag are taken from the request after the box, so changes the
    // box makes there are kept.
    OpenWithCommonDialogReply(session, buffer, result, request.filterIndex, request.readOnly);
}

void OpenWithCommonDialogReply(Session* session, const char* buffer, int result, int filterIndex, bool readOnly)
{
    if (result == COD_TOO_MANY)
        return;
    if (result == COD_CANCELLED) {
        DlgStkPush(session, FRAME_DIALOG, "cod");
        DlgStkResume(session);
        return;
    }
    VarSetPersist(session, "ZLAST.COD.PATH", 1);
    VarSetPersist(session, "ZLAST.COD.FILTERINDEX", 1);
    VarSetInt(session, "ZLAST.COD.FILTERINDEX", filterIndex);
    // Stored before the files open, so it already matches the mode they are opened in.
    VarSetValue(session, "ZBROWSE", readOnly ? "TRUE" : "FALSE");
    VarSetValue(session, "ZLAST.COD.PATH", CodRememberedFolder(buffer, result).c_str());
    for (const std::string& file : CodChosenFiles(buffer, result)) {
        if (readOnly)
            FileBrowseOpen(session, file.c_str());
        else
            FileEditOpen(session, file.c_str());
    }
}
