// Copy and move: the Copy dialog names the target (a folder or a file,
// absolute, relative to the source's folder, or beginning with ".."), the
// processing step decides by the kinds of source and target what to do, and
// the tree copy walks a folder. Every error the user can mend brings the
// dialog back with its fields as they were.
#include "filelist/file_copy.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_notes.h"
#include "filelist/file_ops.h"

namespace {

// Copies or moves a file or folder to a target taken from session variables. FileOpCopy stores the
// source in them and runs CopyStep, either at once through FileCopyRun or behind the dialog in
// DlgCopy; CopyStep reads the variables back and hands over to the file or the folder copy.
// Folders are walked by DirCopyMatching and CopyTreeEntry, which call each other through
// DirCopyTree for each level. Two process-wide flags carry the outcome: FileOpCopy clears them
// first, and FileOpMove reads the result and deletes the source only after a complete copy.
constexpr size_t kFromSplit = 76;
constexpr size_t kChosenRoom = 256;
const char* const kCopyDialog = "Copy";

// One copy-done flag for the process: FileOpCopy's result and so whether a
// move deletes its source.
bool g_copyDone = false;
// Set when a copy ran to its end but left something out (a link inside the
// tree, a failure in a subfolder): the copy stands, a move keeps its source.
bool g_copyIncomplete = false;

bool MakeDirectoryPlat(const char* path)
{
    return PlatMakeDirectory(path);
}

bool CopyFilePlat(const char* from, const char* to, bool overwrite)
{
    return PlatFileCopy(from, to, overwrite);
}

constexpr CopyTreeOps kPlatformCopyOps = {PlatDirFirst, PlatDirNext, PlatDirClose, MakeDirectoryPlat, CopyFilePlat};
// Never null: CopyTreeSetOps puts the platform's table back when given null. The tree walk and the
// making of a target folder go through it, while a single file is copied by PlatFileCopy directly.
const CopyTreeOps* g_copyOps = &kPlatformCopyOps;

// --- Front-end calls (a session without a front end still copies) -----------

void FramePush(Session* session, const char* kind, const char* name)
{
    if (session->frontEnd != nullptr)
        session->frontEnd->FramePush(session, kind, name);
}

void FramePop(Session* session)
{
    if (session->frontEnd != nullptr)
        session->frontEnd->FramePop(session);
}

void FrameResume(Session* session)
{
    if (session->frontEnd != nullptr)
        session->frontEnd->FrameResume(session);
}

// --- Paths -------------------------------------------------------------------

std::string Upper(std::string text)
{
    // Without the cast, characters above 127 could reach toupper as negative values, for which it
    // is not defined.
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

// The folder of a path with its last '\' ("" without one).
std::string FolderWithSlash(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + "\\" + name;
}

// Upper case, "." and ".." steps resolved, no trailing '\'.
std::string NormalisedPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // start may equal the size, so a path ending in a backslash yields one last empty part, which
    // the loop after this one takes off.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            if (parts.size() > 1)
                parts.pop_back();
        } else if (part != "." && !(part.empty() && !parts.empty() && end != std::string::npos)) {
            parts.push_back(part);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    while (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    std::string out;
    for (size_t i = 0; i < parts.size(); i++)
        out += (i > 0 ? "\\" : "") + parts[i];
    return Upper(out);
}

bool SamePath(const std::string& a, const std::string& b)
{
    return NormalisedPath(a) == NormalisedPath(b);
}

// --- The tree walk -----------------------------------------------------------

void ReportRefusedOverwrite(Session* session, const std::string& target)
{
    MsgOutFmt(session, 1, 1, "Check OVERWRITE to overwrite existing file: %s", target.c_str());
}

void ReportCopyIntoItself(Session* session, const std::string& source, const std::string& target)
{
    MsgOutFmt(session, 1, 2, "COPY/MOVE: not allowed to copy directory %s into itself or its own subdirectory %s.",
              source.c_str(), target.c_str());
}

// The two fields are separate because a failure inside a subfolder sets result without stop: the
// tree then counts as failed, but the remaining entries of this level are still copied.
struct TreeWalkResult {
    int result = 0;
    bool stop = false;
};

// One entry of a folder level; stop ends the walk of this level.
TreeWalkResult CopyTreeEntry(Session* session, const std::string& source, const std::string& target,
                             const PlatDirEntry& entry, bool overwrite)
{
    TreeWalkResult r;
    std::string from = Joined(source, entry.name);
    std::string to = Joined(target, entry.name);
    if ((entry.attributes & PLAT_ATTR_REPARSE_POINT) != 0) {
        // What a link points to lies outside the tree: it is not copied, and
        // the copy does not count as complete.
        g_copyIncomplete = true;
        MsgOutFmt(session, 0, 1, "%s is a link, not copied.", from.c_str());
        return r;
    }
    // Both names are checked, as the target may be the longer one even when the source fits.
    if (from.size() > FILEOP_PATH_MAX || to.size() > FILEOP_PATH_MAX) {
        FileOpErrorMsg(session, from.c_str(), "COPY");
        r.result = -1;
        r.stop = true;
        return r;
    }
    if ((entry.attributes & PLAT_ATTR_DIRECTORY) != 0) {
        // A folder whose copy would land inside itself would nest copies
        // until the path limit.
        if (PathInsideTree(from.c_str(), to.c_str())) {
            ReportCopyIntoItself(session, from, to);
            r.result = -1;
            r.stop = true;
            return r;
        }
        // A folder that is already there is used as it is, so copying into it merges the two
        // trees.
        if (!PlatIsDirectory(to.c_str()) && !g_copyOps->makeDirectory(to.c_str())) {
            FileOpErrorMsg(session, from.c_str(), "COPY");
            r.result = -1;
            r.stop = true;
            return r;
        }
        // A failure inside has been reported there; this level goes on,
        // but the tree is not complete.
        if (DirCopyTree(session, from.c_str(), to.c_str()) != 0)
            r.result = -1;
        return r;
    }
    // Tested before the copy so that the user reads which option is missing. Files copied earlier
    // in the walk stay where they are.
    if (!overwrite && PlatFileExists(to.c_str())) {
        ReportRefusedOverwrite(session, to);
        FileOpErrorMsg(session, from.c_str(), "COPY");
        r.result = -1;
        r.stop = true;
        return r;
    }
    if (!g_copyOps->copyFile(from.c_str(), to.c_str(), overwrite)) {
        FileOpErrorMsg(session, from.c_str(), "COPY");
        r.result = -1;
        r.stop = true;
    }
    return r;
}

// --- The processing step ----------------------------------------------------

enum class CopyEnd { Done, Again };

// Puts the two halves stored by FromVarsFill together again.
std::string SourceFromVars(Session* session)
{
    return std::string(VarGetValue(session, "Copy.From1")) + VarGetValue(session, "Copy.From2");
}

// The browse button: the target picked in the open-file box. False when the
// user named nothing.
bool BrowseForTarget(Session* session, const std::string& source)
{
    if (session->frontEnd == nullptr)
        return false;
    char chosen[kChosenRoom + 1] = "";
    std::string folder = FolderOf(source);
    std::string name = NameOf(source);
    int picked = session->frontEnd->CommonOpenDialog(
        session, "Navigate to directory, specify TO file name (ESC to cancel)", folder.c_str(), name.c_str(), chosen,
        sizeof chosen, 0);
    if (picked != 1 || chosen[0] == '\0')
        return false;
    // The choice goes into the same variable as a typed target, so CopyStep treats both alike and
    // a dialog shown again can offer it.
    VarSetValue(session, "ZCOPY.TO", chosen);
    return true;
}

// The To field with a leading ".." made the parent of the source's folder;
// false when the source's folder is a root (reported).
bool ResolveParent(Session* session, const std::string& source, std::string* to)
{
    // An empty field or one that does not begin with ".." passes unchanged.
    if (to->compare(0, 2, "..") != 0)
        return true;
    char parent[PLAT_PATH_MAX];
    FileListParentDir(session, FolderOf(source).c_str(), parent, sizeof parent);
    if (parent[0] == '\0')
        return false;
    std::string resolved = parent;
    // Skips the two dots and the separator: for ..\new the text "new" is appended straight to the
    // parent, with nothing put between them. Both ".." and "..\" give the parent alone.
    if (to->size() >= 4)
        resolved += to->substr(3);
    *to = resolved;
    return true;
}

// target starts as the name the user gave and is replaced by the real file name when the copy
// lands inside a folder. FileListNoteCopied is told target and made after success.
struct CopyPlan {
    std::string source;
    std::string target;
    bool overwrite;
    bool made = false; // a new file or folder appeared
};

CopyEnd CopyFileTo(Session* session, CopyPlan& plan, const std::string& target)
{
    // Has to be asked before the copy, because afterwards the target exists in any case and made
    // could not be worked out.
    bool existed = PlatFileExists(target.c_str());
    if (existed && !plan.overwrite) {
        ReportRefusedOverwrite(session, target);
        return CopyEnd::Again;
    }
    // Reached for an existing target only when overwriting is allowed. Without this test a file
    // would be copied over itself, and a different spelling such as C:\a\..\b.txt for C:\b.txt
    // would hide it.
    if (SamePath(plan.source, target)) {
        MsgOutFmt(session, 1, 2, "COPY/MOVE: %s can not be copied onto itself.", plan.source.c_str());
        return CopyEnd::Again;
    }
    if (!PlatFileCopy(plan.source.c_str(), target.c_str(), plan.overwrite)) {
        FileOpErrorMsg(session, plan.source.c_str(), "COPY/MOVE");
        return CopyEnd::Again;
    }
    plan.target = target;
    plan.made = !existed;
    return CopyEnd::Done;
}

CopyEnd CopyFolderTo(Session* session, CopyPlan& plan)
{
    // Must come before any folder is made: a target below the source would itself become part of
    // the tree being walked.
    if (PathInsideTree(plan.source.c_str(), plan.target.c_str())) {
        ReportCopyIntoItself(session, plan.source, plan.target);
        return CopyEnd::Again;
    }
    // The contents go straight into an existing target: C:\a copied to D:\b puts its files into
    // D:\b, not into D:\b\a. This test stands before PlatFileExists, which CopyStep also uses to
    // find folder sources.
    if (PlatIsDirectory(plan.target.c_str()))
        return DirCopyTree(session, plan.source.c_str(), plan.target.c_str()) == 0 ? CopyEnd::Done : CopyEnd::Again;
    if (PlatFileExists(plan.target.c_str())) {
        if (!plan.overwrite)
            ReportRefusedOverwrite(session, plan.target);
        else
            MsgOut(session, "Not allowed to copy DIR to file.", 1, 2);
        return CopyEnd::Again;
    }
    if (!g_copyOps->makeDirectory(plan.target.c_str())) {
        FileOpErrorMsg(session, plan.target.c_str(), "MAKEDIR");
        return CopyEnd::Again;
    }
    plan.made = true;
    return DirCopyTree(session, plan.source.c_str(), plan.target.c_str()) == 0 ? CopyEnd::Done : CopyEnd::Again;
}

CopyEnd CopyStep(Session* session)
{
    // Cleared for each attempt, since the dialog may come back after a failed one. Otherwise a
    // folder that failed the first time would keep a move from deleting its source after a
    // complete second copy.
    g_copyIncomplete = false;
    std::string source = SourceFromVars(session);
    // Leaving the box without a choice ends the operation instead of showing the dialog again.
    // g_copyDone stays false, so FileOpCopy returns -1 and a move deletes nothing.
    if (strcmp(VarGetValue(session, "Copy.BtnPushed"), "...") == 0 && !BrowseForTarget(session, source))
        return CopyEnd::Done;
    std::string to = VarGetValue(session, "ZCOPY.TO");
    if (!ResolveParent(session, source, &to))
        return CopyEnd::Again;
    if (to.empty()) {
        MsgOut(session, "COPY/MOVE: 'To' field must be specified.", 1, 1);
        return CopyEnd::Again;
    }
    if (to.find_first_of("*?") != std::string::npos) {
        MsgOut(session, "Not allowed to specify wildcard in TO file, specify directory only.", 1, 2);
        return CopyEnd::Again;
    }
    // Ends with Done, not Again, because no field of the dialog could bring a vanished source
    // back.
    if (!PlatFileExists(source.c_str())) {
        MsgOutFmt(session, 1, 2, "%s does not exist.", source.c_str());
        return CopyEnd::Done;
    }
    // A relative target counts from the source's folder, not from the current one: for C:\a\b.txt
    // the entry c.txt means C:\a\c.txt.
    CopyPlan plan{source, PathIsAbsolute(to.c_str()) ? to : FolderWithSlash(source) + to,
                  VarIsTrue(session, "ZCOPY.OVERWRITE")};
    if (plan.target.size() > FILEOP_PATH_MAX) {
        MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s'", plan.target.c_str());
        return CopyEnd::Again;
    }
    bool folderSource = PlatIsDirectory(source.c_str());
    CopyEnd end;
    if (folderSource) {
        end = CopyFolderTo(session, plan);
    } else if (PlatIsDirectory(plan.target.c_str())) {
        // A file sent to a folder keeps its name: C:\a\b.txt to D:\x becomes D:\x\b.txt. The
        // length is checked again because the name has made the path longer.
        std::string inside = Joined(plan.target, NameOf(source));
        if (inside.size() > FILEOP_PATH_MAX) {
            MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s'", inside.c_str());
            return CopyEnd::Again;
        }
        end = CopyFileTo(session, plan, inside);
    } else {
        end = CopyFileTo(session, plan, plan.target);
    }
    if (end == CopyEnd::Again)
        return end;
    // The only place that sets the flag, so each earlier return leaves the operation counted as
    // not done.
    g_copyDone = true;
    FileListNoteCopied(session, plan.source.c_str(), plan.target.c_str(), plan.made);
    return CopyEnd::Done;
}

// A path of 100 characters is stored as 76 and 24. A path of up to 76 clears the second variable,
// or the tail of an earlier path would be joined to this one.
void FromVarsFill(Session* session, const char* path)
{
    std::string whole = path;
    VarSetValue(session, "Copy.From1", whole.substr(0, kFromSplit).c_str());
    VarSetValue(session, "Copy.From2", whole.size() > kFromSplit ? whole.substr(kFromSplit).c_str() : "");
}

} // namespace

bool PathInsideTree(const char* folder, const char* target)
{
    if (folder == nullptr || target == nullptr || folder[0] == '\0')
        return false;
    std::string f = NormalisedPath(folder);
    std::string t = NormalisedPath(target);
    // A folder counts as inside itself, so copying it onto itself is refused as well.
    if (t == f)
        return true;
    // The added backslash makes the comparison end at a whole folder name; without it C:\AB would
    // pass for a part of C:\A.
    if (!f.empty() && f.back() != '\\')
        f += '\\';
    return t.compare(0, f.size(), f) == 0;
}

int DirCopyTree(Session* session, const char* source, const char* target)
{
    return DirCopyMatching(session, source, "*.*", target);
}

int DirCopyMatching(Session* session, const char* source, const char* pattern, const char* target)
{
    if (session == nullptr || source == nullptr || pattern == nullptr || target == nullptr)
        return -1;
    std::string names = Joined(source, pattern);
    if (names.size() > FILEOP_PATH_MAX) {
        FileOpErrorMsg(session, source, "COPY");
        return -1;
    }
    // Read anew for each folder, as each level of the walk comes through here.
    bool overwrite = VarIsTrue(session, "ZCOPY.OVERWRITE");
    PlatDirEntry entry;
    PlatDirScan* scan = g_copyOps->first(names.c_str(), &entry);
    // A scan that yields no first entry counts as success, so an empty folder is copied as an
    // empty folder.
    if (scan == nullptr)
        return 0;
    int result = 0;
    do {
        if (entry.name[0] == '.')
            continue;
        TreeWalkResult r = CopyTreeEntry(session, source, target, entry, overwrite);
        // Once set, the failure stays, even when later entries of the level succeed.
        if (r.result != 0)
            result = -1;
        if (r.stop)
            break;
    } while (g_copyOps->next(scan, &entry));
    // Reached after a break as well, so a scan that was opened is closed on both ways out of the
    // loop.
    g_copyOps->close(scan);
    if (result != 0)
        g_copyIncomplete = true;
    return result;
}

void CopyTreeSetOps(const CopyTreeOps* ops)
{
    g_copyOps = ops != nullptr ? ops : &kPlatformCopyOps;
}

// Expects a pushed frame, as FileOpCopy provides, and pops it before the dialog may open. An error
// the user can mend thus brings up the dialog even when the copy was started without one.
void FileCopyRun(Session* session)
{
    if (session == nullptr)
        return;
    CopyEnd end = CopyStep(session);
    FramePop(session);
    if (end == CopyEnd::Again)
        DlgCopy(session);
}

void DlgCopy(Session* session)
{
    if (session == nullptr)
        return;
    for (;;) {
        // Without a front end the reply is DIALOG_FAILED, so the loop ends at once and nothing is
        // copied.
        int reply = session->frontEnd != nullptr ? session->frontEnd->DialogRun(session, kCopyDialog) : DIALOG_FAILED;
        switch (reply) {
        case DIALOG_BUTTON: {
            CopyEnd end = CopyStep(session);
            FramePop(session);
            // This continue belongs to the for loop, not to the switch, and shows the dialog
            // again.
            if (end == CopyEnd::Again)
                continue;
            return;
        }
        case DIALOG_HELP:
            if (session->frontEnd != nullptr)
                session->frontEnd->RunCommand(session, "HELP", 1);
            return;
        case DIALOG_CANCELLED:
        case DIALOG_FAILED:
            FrameResume(session);
            return;
        default:
            return;
        }
    }
}

int FileOpCopy(Session* session, const char* path)
{
    // Cleared before the arguments are checked, so that an early return cannot leave the result of
    // a previous copy behind.
    g_copyDone = false;
    g_copyIncomplete = false;
    if (session == nullptr || path == nullptr)
        return -1;
    if (!PlatFileExists(path)) {
        MsgOutFmt(session, 1, 2, "%s does not exist.", path);
        return -1;
    }
    if (!PathIsAbsolute(path)) {
        MsgOut(session, "Operation requires fully qualified file name.", 1, 2);
        return -1;
    }
    FromVarsFill(session, path);
    if (VarIsTrue(session, "ZCOPY.YESTOALL")) {
        FramePush(session, "dialog", "copy");
        FileCopyRun(session);
    } else {
        DlgCopy(session);
    }
    // Cancelling, asking for help and a failed dialog all end here with the flag still false and
    // give -1.
    return g_copyDone ? 0 : -1;
}

int FileOpMove(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return -1;
    if (!PlatFileExists(path)) {
        MsgOutFmt(session, 1, 2, "%s does not exist.", path);
        return -1;
    }
    int copied = FileOpCopy(session, path);
    if (copied != 0)
        return copied;
    // A copy that left out a link inside the tree still returns 0, so the result alone is not
    // enough to allow the deletion.
    if (g_copyIncomplete) {
        MsgOutFmt(session, 1, 2, "MOVE: %s was not deleted, not every file of it was copied.", path);
        return -1;
    }
    // A move is a copy followed by a deletion, in that order, so the source is still there
    // whenever the copy fails. The result is then that of the deletion.
    return FileOpDelete(session, path);
}
