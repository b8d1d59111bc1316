// The COPY, COPYMANY and RENAME panels of the file list: their launch from
// the C and M queues and their commits. The copying itself is the core's:
// the folder walk (DirCopyTree), the file copy, the delete of a move.
#include "panel3270/panels/file_list_copy.h"

#include <cstring>
#include <string>

#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_copy.h"
#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/panels/file_list_queue.h"
#include "shell/frame_stack.h"

namespace r3270 {

namespace {

// PROPERTY (the I line command's panel, property_panel_3270.cpp) is
// started by the file list in the same way.
constexpr const char* kOwnPanels[] = {"COPY", "COPYMANY", "RENAME", "PROPERTY"};

std::string Var(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

// Strips blanks at both ends, but not tabs; a text of blanks alone becomes empty, which the
// commits treat as a missing field. For "  ab " a is 2 and the last non-blank is at 3, so 3 - 2 +
// 1 = 2 characters are kept.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A path without a backslash is returned whole; one that ends in a backslash gives an empty name.
std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty folder stays empty, since a lone backslash would make a relative name start at the
// root.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The panel again after a failed commit, with the fields as they were read.
void PanelAgain(Session* session, const char* name)
{
    ::DlgStkPop(session);
    // The failed panel's frame has been popped by now, so the new run replaces it instead of
    // stacking a second one above it.
    r3270::DialogRun(session, name);
}

void Refuse(Session* session, const char* text)
{
    MsgOut(session, text, 0, BEEP_EXCLAMATION);
}

// Finds the source's row by path, because the list may have been read again since the line command
// was typed. A path that is no longer listed simply gets no mark. The stale flag makes the action
// texts due for rebuilding.
void MarkCopied(Session* session, const std::string& path)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (DirEntry* e = FileListFindEntry(session, path.c_str())) {
        e->action = ACTION_COPIED;
        rec->actionTextsStale = 1;
    }
}

// One copy or move as CopyRun works it out. The target is absolute and may name a folder; for a
// file source CopyFile then appends the file name.
struct CopyJob {
    std::string from;
    std::string target;
    bool move;
    bool overwrite;
};

// The delete half of a move; false after the MOVE message.
bool DeleteSource(Session* session, const CopyJob& job)
{
    // Reached only after the copy half succeeded. If the delete fails, both source and copy exist,
    // and the commit counts as failed.
    if (FileOpDelete(session, job.from.c_str()) == 0)
        return true;
    FileOpErrorMsg(session, job.from.c_str(), "MOVE");
    return false;
}

bool CopyFolder(Session* session, const CopyJob& job, bool targetIsFile)
{
    // CopyRun lets an existing file through as target when overwrite is on, so a folder aimed at a
    // file has to be stopped here.
    if (targetIsFile) {
        Refuse(session, "Not allowed to copy DIR to file.");
        return false;
    }
    // A failed tree copy returns before the delete below, so a move keeps its source.
    if (DirCopyTree(session, job.from.c_str(), job.target.c_str()) != 0)
        return false;
    if (job.move)
        return DeleteSource(session, job);
    MarkCopied(session, job.from);
    return true;
}

// Takes the job by value because the target may be extended here. A move ends in DeleteSource and
// gets neither the copied mark nor the automatic refresh.
bool CopyFile(Session* session, CopyJob job, bool intoFolder)
{
    if (intoFolder) {
        // With target D:\B and source C:\A\X.TXT the file goes to D:\B\X.TXT. CopyRun could only
        // test the folder itself, so the overwrite check is repeated for the final name.
        job.target = WithSlash(job.target) + NameOf(job.from);
        if (PlatFileExists(job.target.c_str()) && !job.overwrite) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Check OVERWRITE to overwrite existing file: %s",
                      job.target.c_str());
            return false;
        }
    }
    if (!PlatFileCopy(job.from.c_str(), job.target.c_str(), job.overwrite)) {
        FileOpErrorMsg(session, job.from.c_str(), job.move ? "MOVE" : "COPY");
        return false;
    }
    if (job.move)
        return DeleteSource(session, job);
    MarkCopied(session, job.from);
    FileListAutoRefresh(session, job.target.c_str(), 0);
    return true;
}

// The copy the COPY panel's variables describe; false after its message.
bool CopyRun(Session* session)
{
    CopyJob job;
    job.move = Var(session, "ZCOPY.VERB") == "MOVE";
    job.from = Var(session, "Copy.From");
    std::string to = Trim(Var(session, "Copy.To"));
    if (to.empty()) {
        Refuse(session, "'To' field must be specified.");
        return false;
    }
    bool sourceIsFolder = PlatIsDirectory(job.from.c_str());
    // A relative target is resolved against the folder the source belongs to: C:\A\X.TXT gives the
    // base C:\A\, while a source folder is its own base. Without a backslash rfind gives npos,
    // npos + 1 is 0, and the base is empty.
    std::string base = sourceIsFolder ? job.from : job.from.substr(0, job.from.rfind('\\') + 1);
    char target[PATH_TEXT_MAX + 1];
    if (PathMakeAbsolute(base.c_str(), to.c_str(), target, sizeof target) != PATH_OK) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Drive+Path+Filename too long '%s'", to.c_str());
        return false;
    }
    job.target = target;
    if (job.target == job.from) {
        Refuse(session, "'To' name must be different than 'From' name.");
        return false;
    }
    // The panel's switch is turned into the setting first and then read back as a truth value, so
    // the setting also keeps the last choice.
    VarSetValue(session, "ZCOPY.OVERWRITE", DialogGetBool(session, "Copy.Overwrite"));
    job.overwrite = VarIsTrue(session, "ZCOPY.OVERWRITE");
    if (job.target.find_first_of("*?") != std::string::npos) {
        Refuse(session, "Not allowed to specify wildcard in TO file, specify directory only.");
        return false;
    }
    // A folder copied into itself would copy its own copy without end.
    if (sourceIsFolder && PathInsideTree(job.from.c_str(), job.target.c_str())) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION,
                  "%s: not allowed to copy directory %s into itself or its own subdirectory %s.",
                  job.move ? "MOVE" : "COPY", job.from.c_str(), job.target.c_str());
        return false;
    }
    // The tests for a folder and for a file exclude each other; if both are false the target does
    // not exist yet. An existing folder needs no overwrite here, only a file does.
    bool targetIsFolder = PlatIsDirectory(job.target.c_str());
    bool targetIsFile = !targetIsFolder && PlatFileExists(job.target.c_str());
    if (targetIsFile && !job.overwrite) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Check OVERWRITE to overwrite existing file: %s", job.target.c_str());
        return false;
    }
    // Only a folder source gets its target created; for a file source a missing target is the name
    // of the new file. This has to follow the inside-itself test above, or a refused copy could
    // leave a new folder within its source.
    if (!targetIsFolder && !targetIsFile && sourceIsFolder) {
        if (!PlatMakeDirectory(job.target.c_str())) {
            FileOpErrorMsg(session, job.target.c_str(), "MAKEDIR");
            return false;
        }
        targetIsFolder = true;
    }
    if (sourceIsFolder)
        return CopyFolder(session, job, targetIsFile);
    return CopyFile(session, job, targetIsFolder);
}

// Makes the folder of the COPYMANY panel absolute; false when it is none.
bool ManyTarget(Session* session, std::string* out)
{
    const char* listed = FileListDirectory(session);
    char target[PATH_TEXT_MAX + 1];
    // The typed folder is resolved against the listed one and has to exist already; unlike
    // CopyRun, nothing is created. The output is written only on success.
    std::string to = Trim(Var(session, "CopyMany.To"));
    if (to.empty() ||
        PathMakeAbsolute(listed != nullptr ? listed : "", to.c_str(), target, sizeof target) != PATH_OK ||
        !PlatIsDirectory(target))
        return false;
    *out = target;
    return true;
}

} // namespace

bool FileListOwnPanel(const char* name)
{
    if (name == nullptr)
        return false;
    // The comparison ignores case, so "copy" and "COPY" both match.
    for (const char* own : kOwnPanels)
        if (_stricmp(own, name) == 0)
            return true;
    return false;
}

// Only starts a panel; the copying happens later in that panel's commit. A result of 0 therefore
// says that the panel was launched, not that anything was copied.
int FileListCopyLaunch(Session* session, FileListRec*, char letter)
{
    FileListQueue& q = FileListQueueOf(letter);
    const char* verb = letter == 'M' ? "MOVE" : "COPY";
    int dirs = 0;
    int files = 0;
    for (const FileListQueueItem& item : q)
        (item.isDirectory ? dirs : files)++;
    if (dirs > 1) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Not allowed to %s more than one directory at a time.", verb);
        return -1;
    }
    if (dirs > 0 && files > 0) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Not allowed to %s files and directories at the same time.", verb);
        return -1;
    }
    VarSetValue(session, "ZCOPY.VERB", verb);
    // A single entry may be a file or a directory. Beyond this branch the checks above leave only
    // files, so the files count is the whole queue.
    if (q.size() == 1) {
        FileListQueueItem& item = q.front();
        if (DirEntry* e = FileListQueueEntry(session, item))
            e->pendingCommand.Set("");
        const char* title = letter == 'M' ? (item.isDirectory ? "Move Directory" : "Move File")
                                          : (item.isDirectory ? "Copy Directory" : "Copy File");
        VarSetValue(session, "Copy.From", item.path.c_str());
        // A file's own name is offered as the target, to be edited or given another folder; a
        // directory starts with an empty field, which CopyRun refuses until it is filled.
        VarSetValue(session, "Copy.To", item.isDirectory ? "" : item.name.c_str());
        VarSetValue(session, "ZCOPY.TITLE", title);
        DialogSetBool(session, "Copy.Overwrite", "FALSE");
        r3270::DialogRun(session, "COPY");
        return 0;
    }
    char count[64];
    snprintf(count, sizeof count, "%s %d files to:", letter == 'M' ? "Move" : "Copy", files);
    VarSetValue(session, "ZCOPY.TITLE", letter == 'M' ? "Move Files" : "Copy Files");
    VarSetValue(session, "CopyMany.FileCountMsg", count);
    DialogSetBool(session, "CopyMany.Overwrite", "FALSE");
    r3270::DialogRun(session, "COPYMANY");
    return 0;
}

// Serves the COPY panel and, once per file, DlgCopyManyCommit. With ZCOPY.MANY set to TRUE it
// reports through ZCOPY.MANY.RC and leaves the panel stack alone, since the panel on display is
// COPYMANY and its own commit decides when to close it.
void DlgCopyCommit(Session* session)
{
    bool ok = CopyRun(session);
    if (Var(session, "ZCOPY.MANY") == "TRUE") {
        VarSetValue(session, "ZCOPY.MANY.RC", ok ? "0" : "-1");
        return;
    }
    if (!ok) {
        PanelAgain(session, "COPY");
        return;
    }
    r3270::DlgStkResume(session);
}

void DlgCopyManyCommit(Session* session)
{
    std::string target;
    if (!ManyTarget(session, &target)) {
        Refuse(session, "TO' field must specify directory.");
        PanelAgain(session, "COPYMANY");
        return;
    }
    // The queue is found again from the verb stored at launch; it still holds the entries because
    // the ENTER that filled it keeps C and M.
    char letter = Var(session, "ZCOPY.VERB").compare(0, 1, "M") == 0 ? 'M' : 'C';
    FileListQueue& q = FileListQueueOf(letter);
    const std::string overwrite = Var(session, "CopyMany.Overwrite");
    // The front entry is removed only after its copy succeeded. With three files queued and the
    // second failing, the first is gone from the queue and two remain for the retry.
    while (!q.empty()) {
        FileListQueueItem& item = q.front();
        VarSetValue(session, "Copy.From", item.path.c_str());
        VarSetValue(session, "Copy.To", target.c_str());
        // The raw panel value is passed on, because CopyRun reads Copy.Overwrite through
        // DialogGetBool just as if it had been typed on the COPY panel.
        VarSetValue(session, "Copy.Overwrite", overwrite.c_str());
        VarSetValue(session, "ZCOPY.OVERWRITE", DialogGetBool(session, "CopyMany.Overwrite"));
        VarSetValue(session, "ZCOPY.MANY", "TRUE");
        DlgCopyCommit(session);
        // Reset at once, so that a later commit of the COPY panel closes or reshows its panel
        // again.
        VarSetValue(session, "ZCOPY.MANY", "FALSE");
        if (Var(session, "ZCOPY.MANY.RC") != "0") {
            // The files not yet done stay queued for the panel's next try.
            PanelAgain(session, "COPYMANY");
            return;
        }
        if (letter == 'M')
            FileListQueueEntryGone(item);
        else if (DirEntry* e = FileListQueueEntry(session, item))
            e->pendingCommand.Set("");
        // The item is a reference into the queue, so erasing it has to be the last step of the
        // round.
        q.erase(q.begin());
    }
    r3270::DlgStkResume(session);
}

void DlgRenameCommit(Session* session)
{
    if (FileRenameApply(session) != 0) {
        PanelAgain(session, "RENAME");
        return;
    }
    r3270::DlgStkResume(session);
}

void FileListCopyInstall()
{
    DialogCommitSetHandler("COPY", DlgCopyCommit);
    DialogCommitSetHandler("COPYMANY", DlgCopyManyCommit);
    DialogCommitSetHandler("RENAME", DlgRenameCommit);
}

} // namespace r3270
