// The search of the help files (HELPIX): a file list of the help folder's
// text files, narrowed by its FIND or SEARCH to the files that hold the
// text.
#include "shell/help_index.h"

#include <string>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/multi_file_search.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

void DlgHelpIxReply(Session* session)
{
    std::string text = VarGetValue(session, "HelpIx.Text");
    if (text.empty()) {
        MsgOut(session, "Specify text to look for.", 0, BEEP_ASTERISK);
        DlgStkPop(session);
        CmdPost(session, "DIALOG HELPIX");
        return;
    }
    std::string folder = FrameViewGet()->InstallDirectory(session);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    folder += "help";
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());
    VarSetValue(session, "ZFLIST.TYPE", "*.txt");
    VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
    VarSetValue(session, "ZFLIST.SHOW.DIRS", "FALSE");
    VarSetValue(session, "ZFLIST.RECURS", "FALSE");
    for (const char* name : {"ZMAXRECLEN", "ZIMACRO", "ZXMACRO", "ZPROFILE"})
        VarSetValue(session, name, "");
    if (FileListCreate(session, 1) != 0 || FileListStackTop(session) == nullptr)
        return;
    // The list's own FIND or SEARCH narrows it to the files that hold the
    // text and leaves the text as the last FIND string, which RFIND (F5) in
    // a browsed help file goes on with.
    const int found = VarIsTrue(session, "HelpIx.Exact") ? FileListFind(session, ("'" + text + "'").c_str())
                                                         : FileListSearch(session, text.c_str());
    if (FileListStackTop(session) == nullptr)
        return;
    if (found == 0) {
        FileListEnd(session);
        return;
    }
    MsgOut(session,
           "1) Use 'B' line command to browse HELP file.\n\n2) Use F5 to position to found text.\n\n3) Use F3 to "
           "exit HELP file or File List.\n",
           1, BEEP_ASTERISK);
}
