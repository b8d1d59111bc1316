// The search of the help files (HELPIX): a file list of the help folder's
// text files, narrowed to the files that hold the text.
#include "shell/help_index.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"

namespace {

struct HelpIxSearch {
    std::string folder;
    std::string text;
    bool exact = false;
};

HelpIxSearch g_ix;

std::string Lowered(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string FileText(const std::string& path)
{
    std::string text;
    FILE* f = PlatFileOpenShared(path.c_str(), "rb");
    if (f == nullptr)
        return text;
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

bool HelpFileHolds(const void* entryPtr)
{
    const DirEntry* entry = static_cast<const DirEntry*>(entryPtr);
    std::string text = FileText(g_ix.folder + entry->name);
    if (g_ix.exact)
        return text.find(g_ix.text) != std::string::npos;
    return Lowered(text).find(Lowered(g_ix.text)) != std::string::npos;
}

int VisibleFiles(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    int n = 0;
    for (DirEntry* e = rec != nullptr ? FileListFirstVisible(rec) : nullptr; e != nullptr;
         e = FileListNextVisible(rec, e))
        n++;
    return n;
}

} // namespace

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
    g_ix = {folder + "\\", text, VarIsTrue(session, "HelpIx.Exact")};
    // The files that do not hold the text are filtered out of the list.
    FileListFilterOpen(session, HelpFileHolds);
    if (VisibleFiles(session) == 0) {
        FileListEnd(session);
        FileListEnd(session);
        return;
    }
    MsgOut(session,
           "1) Use 'B' line command to browse HELP file.\n\n2) Use F5 to position to found text.\n\n3) Use F3 to "
           "exit HELP file or File List.\n",
           1, BEEP_ASTERISK);
}
