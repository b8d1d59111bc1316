// Operations on one file or directory: opening it for EDIT or BROWSE (here
// or in a new session of the program), NEW, and the operations the file
// list, the project list and the recent-file list run on a path by letter.
// Every failure is reported in a message box; every operation leaves the
// frame stack so that the view under it shows again.
#include "file_ops.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/edit_task.h"
#include "core/file_vars.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/print_file.h"
#include "core/session.h"
#include "core/variables.h"
#include "file_copy.h"
#include "file_list_notes.h"
#include "print_source.h"
#include "tree_delete_ops.h"

namespace {

constexpr size_t kPathBuffer = FILEOP_PATH_MAX + 1;
// Program path, file path and four option values, each possibly quoted.
constexpr size_t kCommandLineBuffer = 2048;
constexpr size_t kFrameNameMax = 15;
constexpr size_t kRenameSplit = 76;
constexpr size_t kTimeText = 64;

// --- Front-end calls --------------------------------------------------------
// A session without a front end (a batch run) still does the file work.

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

int DialogRun(Session* session, const char* name)
{
    return session->frontEnd != nullptr ? session->frontEnd->DialogRun(session, name) : DIALOG_FAILED;
}

bool FrameKindIs(const char* kind, const char* wanted)
{
    return kind != nullptr && strcmp(kind, wanted) == 0;
}

// Dialog replies: OK runs the apply step, HELP posts HELP, and help and a
// failed dialog both count as failures. Returns true for a failure.
bool DialogReplyFails(Session* session, int reply, int (*apply)(Session*))
{
    switch (reply) {
    case DIALOG_BUTTON:
        return apply(session) == 1;
    case DIALOG_HELP:
        if (session->frontEnd != nullptr)
            session->frontEnd->RunCommand(session, "HELP", 1);
        return true;
    case DIALOG_FAILED:
        return true;
    default:
        return false;
    }
}

// --- Paths ------------------------------------------------------------------

const char* AfterLastBackslash(const char* path)
{
    const char* slash = strrchr(path, '\\');
    return slash != nullptr ? slash + 1 : path;
}

// The text before the last '\' (empty without one).
void DirectoryOf(const char* path, char* out, size_t outSize)
{
    const char* slash = strrchr(path, '\\');
    size_t n = slash != nullptr ? static_cast<size_t>(slash - path) : 0;
    if (n >= outSize)
        n = outSize - 1;
    memcpy(out, path, n);
    out[n] = '\0';
}

bool EndsWithBackslash(const char* text)
{
    size_t n = strlen(text);
    return n > 0 && text[n - 1] == '\\';
}

// Joins a directory and a name with one '\' between them. False, with out
// left empty, when the result would be longer than a path may be.
bool JoinPath(const char* directory, const char* name, char* out, size_t outSize)
{
    out[0] = '\0';
    const char* separator = directory[0] == '\0' || EndsWithBackslash(directory) ? "" : "\\";
    if (strlen(directory) + strlen(separator) + strlen(name) > FILEOP_PATH_MAX)
        return false;
    snprintf(out, outSize, "%s%s%s", directory, separator, name);
    return true;
}

// The directory a relative name is taken in: the current task's file folder
// under a task, the list's first path under a file list, else the process's
// current directory.
void RelativeBase(Session* session, char* out, size_t outSize)
{
    out[0] = '\0';
    FrontEnd* fe = session->frontEnd;
    const char* kind = fe != nullptr ? fe->TopFrameKind(session) : nullptr;
    if (FrameKindIs(kind, "task"))
        TextCopyBounded(out, outSize, VarGetValue(session, "ZDSNPATH"));
    else if (FrameKindIs(kind, "filelist"))
        TextCopyBounded(out, outSize, fe->FileListFirstPath(session));
    if (out[0] == '\0' && !PlatCurrentDirectory(out, outSize))
        out[0] = '\0';
}

void ReportNotExisting(Session* session, const char* path)
{
    MsgOutFmt(session, 1, 2, "%s does not exist.", path);
}

// An operation on a path needs an existing, fully qualified one; the refusal
// names the operation.
bool ExistingAbsolutePath(Session* session, const char* path, const char* notAbsoluteText)
{
    if (session == nullptr || path == nullptr)
        return false;
    if (!PlatFileExists(path)) {
        ReportNotExisting(session, path);
        return false;
    }
    if (!PathIsAbsolute(path)) {
        MsgOut(session, notAbsoluteText, 1, 2);
        return false;
    }
    return true;
}

// --- Opening ----------------------------------------------------------------

bool WantsNewSession(Session* session)
{
    if (SessCurrentTask(session) == nullptr)
        return false;
    const char* wanted = SessIs3270(session) ? "NewSession" : "CreateNewSession";
    return strcmp(VarGetValue(session, "ZNEWEDITS"), wanted) == 0;
}

// Starts another process of the program on the file. False after the
// message when it could not be started.
bool StartNewSession(Session* session, const char* fullPath, int browse)
{
    char program[PLAT_PATH_MAX];
    char commandLine[kCommandLineBuffer];
    bool started = PlatProgramPath(program, sizeof program) &&
                   FileNewSessionCommandLine(session, program, fullPath, browse, commandLine, sizeof commandLine) &&
                   session->frontEnd != nullptr && session->frontEnd->StartProcess(session, commandLine) == 0;
    if (!started)
        MsgOut(session, "Unable to create process to execute RYX.", 1, 3);
    return started;
}

// A value goes into the command line as one argument: quoted when it holds
// a blank (a value that itself holds a quote cannot be quoted and goes as it
// is).
bool AppendArgument(char* out, size_t outSize, const char* value)
{
    bool quote = strpbrk(value, " \t") != nullptr && strchr(value, '"') == nullptr;
    bool cut = quote && TextAppendBounded(out, outSize, "\"");
    cut = TextAppendBounded(out, outSize, value) || cut;
    if (quote)
        cut = TextAppendBounded(out, outSize, "\"") || cut;
    return !cut;
}

struct SessionOption {
    const char* option;
    const char* variable;
};

constexpr SessionOption kSessionOptions[] = {
    {" /P", "ZPROFILE"},
    {" /I", "ZIMACRO"},
    {" /X", "ZXMACRO"},
    {" /M", "ZMAXRECLEN"},
};

// --- Tree delete ------------------------------------------------------------

constexpr TreeDeleteOps kPlatformTreeOps = {
    PlatFileStat, PlatDirFirst, PlatDirNext, PlatDirClose, PlatRemoveDirectory, PlatFileDelete,
};

const TreeDeleteOps* g_treeOps = &kPlatformTreeOps;

// Removes one entry of the walk. A link is removed as a link, never entered:
// following it would delete what it points to, outside the tree.
int DeleteTreeEntry(Session* session, const char* path, uint32_t attributes)
{
    bool directory = (attributes & PLAT_ATTR_DIRECTORY) != 0;
    if ((attributes & TREE_ATTR_LINK) == 0 && directory)
        return DirDeleteTree(session, path);
    bool removed = directory ? g_treeOps->removeDirectory(path) : g_treeOps->deleteFile(path);
    if (removed)
        return 0;
    FileOpErrorMsg(session, path, "DELETE");
    return -1;
}

// Deletes every entry of the directory whose name does not begin with '.';
// -1 after the first failure (already reported).
int DeleteTreeEntries(Session* session, const char* directory)
{
    char pattern[kPathBuffer];
    if (!JoinPath(directory, "*.*", pattern, sizeof pattern)) {
        FileOpErrorMsg(session, directory, "DELETE");
        return -1;
    }
    PlatDirEntry entry;
    PlatDirScan* scan = g_treeOps->first(pattern, &entry);
    if (scan == nullptr)
        return 0; // nothing listed: removing the directory tells what is wrong
    int result = 0;
    do {
        if (entry.name[0] == '.')
            continue;
        char path[kPathBuffer];
        if (!JoinPath(directory, entry.name, path, sizeof path)) {
            // The entry cannot be named within the path limit; name it in
            // the message as far as it goes.
            char shown[2 * kPathBuffer];
            snprintf(shown, sizeof shown, "%s\\%s", directory, entry.name);
            FileOpErrorMsg(session, shown, "DELETE");
            result = -1;
            break;
        }
        result = DeleteTreeEntry(session, path, entry.attributes);
    } while (result == 0 && g_treeOps->next(scan, &entry));
    g_treeOps->close(scan);
    return result;
}

// --- Rename -----------------------------------------------------------------

// The dialog variables of the rename: ryxgui splits the old path over two
// display fields, ryx3270 shows it whole.
struct RenameVars {
    const char* old1;
    const char* old2; // null: the old path is in one variable
    const char* newName;
};

constexpr RenameVars kRenameVarsGui = {"Rename.Old1", "Rename.Old2", "Rename.New"};
constexpr RenameVars kRenameVars3270 = {"Rename.File.Current", nullptr, "Rename.File.New"};

const RenameVars& RenameVarsOf(const Session* session)
{
    return SessIs3270(session) ? kRenameVars3270 : kRenameVarsGui;
}

void RenameVarsFill(Session* session, const char* path)
{
    const RenameVars& vars = RenameVarsOf(session);
    if (vars.old2 == nullptr) {
        VarSetValue(session, vars.old1, path);
    } else {
        char first[kRenameSplit + 1];
        TextCopyBounded(first, sizeof first, path);
        VarSetValue(session, vars.old1, first);
        VarSetValue(session, vars.old2, strlen(path) > kRenameSplit ? path + kRenameSplit : "");
    }
    VarSetValue(session, vars.newName, AfterLastBackslash(path));
}

// The old path from the dialog variables; false when it does not fit.
bool RenameOldPath(Session* session, char* out, size_t outSize)
{
    const RenameVars& vars = RenameVarsOf(session);
    bool cut = TextCopyBounded(out, outSize, VarGetValue(session, vars.old1));
    if (vars.old2 != nullptr)
        cut = TextAppendBounded(out, outSize, VarGetValue(session, vars.old2)) || cut;
    return !cut;
}

// --- Properties -------------------------------------------------------------

struct AttributeVar {
    const char* variable;
    uint32_t bit;
};

constexpr AttributeVar kAttributeVars[] = {
    {"Property.ReadOnly", PLAT_ATTR_READONLY},
    {"Property.Hidden", PLAT_ATTR_HIDDEN},
    {"Property.System", PLAT_ATTR_SYSTEM},
    {"Property.Archive", PLAT_ATTR_ARCHIVE},
};

// A byte count with ',' between groups of three digits.
void FormatThousands(uint64_t value, char* out, size_t outSize)
{
    char digits[32];
    int n = snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
    char grouped[48];
    int j = 0;
    for (int i = 0; i < n; i++) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped[j++] = ',';
        grouped[j++] = digits[i];
    }
    grouped[j] = '\0';
    TextCopyBounded(out, outSize, grouped);
}

// The date part of a formatted time: the text before the two blanks that
// separate date and time.
void DatePart(const char* formatted, char* out, size_t outSize)
{
    TextCopyBounded(out, outSize, formatted);
    if (char* gap = strstr(out, "  "))
        *gap = '\0';
}

void SetTimeVar(Session* session, const char* variable, uint64_t ticks, bool dateOnly)
{
    char text[kTimeText];
    FileTimeFormat(session, text, sizeof text, ticks);
    if (dateOnly) {
        char date[kTimeText];
        DatePart(text, date, sizeof date);
        VarSetValue(session, variable, date);
    } else {
        VarSetValue(session, variable, text);
    }
}

// Fills the Property dialog's variables; false after the message when the
// path cannot be read.
bool PropertyVarsFill(Session* session, const char* path)
{
    PlatFileInfo info;
    if (!PlatFileStat(path, &info)) {
        MsgOutFmt(session, 1, 2, "Unable to get properties for '%s'.", path);
        return false;
    }
    uint64_t created = 0, accessed = 0, written = 0;
    if (!PlatFileTimes(path, &created, &accessed, &written)) {
        MsgOutFmt(session, 1, 2, "Unable to get status for '%s'.", path);
        return false;
    }
    for (const AttributeVar& row : kAttributeVars)
        VarSetValue(session, row.variable, (info.attributes & row.bit) != 0 ? "TRUE" : "FALSE");
    if ((info.attributes & PLAT_ATTR_DIRECTORY) != 0) {
        VarSetValue(session, "Property.Type", "Directory");
        VarSetValue(session, "Property.Size", "0");
        SetTimeVar(session, "Property.DateCreated", created, false);
        SetTimeVar(session, "Property.DateModified", created, false);
        SetTimeVar(session, "Property.DateAccessed", created, true);
    } else {
        char size[48];
        FormatThousands(info.size, size, sizeof size);
        VarSetValue(session, "Property.Type", "File");
        VarSetValue(session, "Property.Size", size);
        SetTimeVar(session, "Property.DateCreated", created, false);
        SetTimeVar(session, "Property.DateModified", written, false);
        SetTimeVar(session, "Property.DateAccessed", accessed, true);
    }
    VarSetValue(session, "Property.FileSpec", path);
    VarSetValue(session, "ZFILEPROPSPEC", path);
    return true;
}

// --- Time formats -----------------------------------------------------------

void FormatUsa(char* out, size_t outSize, const PlatTime& t)
{
    // 12-hour clock: 0..11 keep their number and are AM (midnight 00),
    // 12 stays 12 and is PM, 13..23 lose 12 and are PM.
    int hour = t.hour > 12 ? t.hour - 12 : t.hour;
    const char* half = t.hour >= 12 ? "PM" : "AM";
    snprintf(out, outSize, "%02d/%02d/%d  %02d:%02d%s ", t.month, t.day, t.year, hour, t.minute, half);
}

void FormatEur(char* out, size_t outSize, const PlatTime& t)
{
    snprintf(out, outSize, "%2d.%02d.%04d  %2d.%02d.%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
}

void FormatIso(char* out, size_t outSize, const PlatTime& t)
{
    snprintf(out, outSize, "%04d-%02d-%02d  %02d.%02d.%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void FormatJis(char* out, size_t outSize, const PlatTime& t)
{
    snprintf(out, outSize, "%04d-%02d-%02d  %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

struct DateForm {
    const char* name;
    void (*format)(char* out, size_t outSize, const PlatTime& t);
};

constexpr DateForm kDateForms[] = {
    {"USA", FormatUsa},
    {"EUR", FormatEur},
    {"ISO", FormatIso},
    {"JIS", FormatJis},
};

bool SameWordIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; a++, b++)
        if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// --- Dispatch ---------------------------------------------------------------

struct FileOpRow {
    char letter;
    const char* copyTitle; // ZCOPY.TITLE set before the operation, or null
    int (*run)(Session* session, const char* path);
};

constexpr FileOpRow kFileOps[] = {
    {'B', nullptr, FileBrowseOpen},
    {'C', "Copy File or Directory", FileOpCopy},
    {'D', nullptr, FileOpDelete},
    {'E', nullptr, FileEditOpen},
    {'I', nullptr, FileOpInfo},
    {'M', "Move File or Directory", FileOpMove},
    {'P', nullptr, FileOpPrint},
    {'R', nullptr, FileOpRename},
    {'U', nullptr, FileOpUserCmd},
};

} // namespace

// --- Paths and command lines ----------------------------------------------

bool PathIsAbsolute(const char* path)
{
    if (path == nullptr)
        return false;
    if (path[0] == '\\' && path[1] == '\\')
        return true;
    bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    return letter && path[1] == ':' && path[2] == '\\';
}

// The program path is always quoted, so a folder with blanks (such as
// "Program Files") stays one word. The file path is quoted only when it
// holds a blank; "/B" stays directly in front of it, quote included
// (/B"C:\my files\a.txt"), so the receiving parser sees the option and takes
// the quoted name that follows as the file. Option values are quoted by the
// same rule.
bool FileNewSessionCommandLine(Session* session, const char* programPath, const char* fullPath, int browse,
                               char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    if (session == nullptr || programPath == nullptr || programPath[0] == '\0' || fullPath == nullptr)
        return false;
    bool fits = !TextAppendBounded(out, outSize, "\"");
    fits = !TextAppendBounded(out, outSize, programPath) && fits;
    fits = !TextAppendBounded(out, outSize, browse ? "\" /B" : "\" ") && fits;
    fits = AppendArgument(out, outSize, fullPath) && fits;
    for (const SessionOption& row : kSessionOptions) {
        const char* value = VarGetValue(session, row.variable);
        if (value[0] == '\0')
            continue;
        fits = !TextAppendBounded(out, outSize, row.option) && fits;
        fits = AppendArgument(out, outSize, value) && fits;
    }
    if (!fits)
        out[0] = '\0';
    return fits;
}

// --- Opening files --------------------------------------------------------

int FileEditOpen(Session* session, const char* fileName)
{
    return FileOpenTaskOrSession(session, fileName, 0);
}

int FileBrowseOpen(Session* session, const char* fileName)
{
    return FileOpenTaskOrSession(session, fileName, 1);
}

int FileOpenTaskOrSession(Session* session, const char* fileName, int browse)
{
    if (session == nullptr)
        return -1;
    if (fileName == nullptr || fileName[0] == '\0') {
        MsgOutFmt(session, 1, 2, "%s requires a file name.", browse ? "BROWSE" : "EDIT");
        return -1;
    }
    // A name from a folder listing that the code page cannot hold names no
    // file this program can reach (see PLAT_UNREPRESENTABLE).
    if (PlatNameUnrepresentable(fileName)) {
        char shown[kPathBuffer];
        PlatNameShown(fileName, shown, sizeof shown);
        MsgOutFmt(session, 1, 2, "File name '%s' cannot be represented in this system's character set.", shown);
        return -1;
    }
    char fullPath[kPathBuffer];
    const char* shortName = fileName;
    if (PathIsAbsolute(fileName)) {
        if (strlen(fileName) > FILEOP_PATH_MAX) {
            MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s'", fileName);
            return -1;
        }
        TextCopyBounded(fullPath, sizeof fullPath, fileName);
        shortName = AfterLastBackslash(fullPath);
    } else {
        char base[PLAT_PATH_MAX];
        RelativeBase(session, base, sizeof base);
        if (!JoinPath(base, fileName, fullPath, sizeof fullPath)) {
            const char* separator = base[0] == '\0' || EndsWithBackslash(base) ? "" : "\\";
            MsgOutFmt(session, 1, 2, "Drive+Path+Filename too long '%s%s%s'", base, separator, fileName);
            return -1;
        }
    }

    char frameName[kFrameNameMax + 1];
    TextCopyBounded(frameName, sizeof frameName, shortName);
    bool newSession = WantsNewSession(session);
    FramePush(session, "task", frameName);
    if (newSession) {
        bool started = StartNewSession(session, fullPath, browse);
        FrameResume(session);
        if (session->frontEnd != nullptr && !SessIs3270(session))
            session->frontEnd->SeveralSessionsMenus(session);
        if (!started)
            return -1;
    } else if (TaskCreate(session, fullPath, browse) == nullptr) {
        FrameResume(session);
        return -1;
    }
    FileListNoteOpened(session, fullPath, browse);
    return 0;
}

int FileNew(Session* session)
{
    if (session == nullptr)
        return -1;
    char directory[PLAT_PATH_MAX];
    TextCopyBounded(directory, sizeof directory, VarGetValue(session, "ZDSNPATH"));
    if (directory[0] == '\0')
        TextCopyBounded(directory, sizeof directory, SessInstallRoot(session));
    if (directory[0] == '\0' && !PlatCurrentDirectory(directory, sizeof directory))
        directory[0] = '\0';
    char initial[PLAT_PATH_MAX];
    const char* extension = VarGetValue(session, "ZDSNEXT");
    snprintf(initial, sizeof initial, "*.%s", extension[0] != '\0' ? extension : "*");

    char chosen[kPathBuffer] = "";
    int picked = session->frontEnd != nullptr
                     ? session->frontEnd->CommonOpenDialog(
                           session, "Navigate to directory, specify new file name (ESC to cancel)", directory,
                           initial, chosen, sizeof chosen, 0)
                     : 0;
    if (picked == 1 && chosen[0] != '\0') {
        if (PlatFileExists(chosen))
            MsgOutFmt(session, 1, 1, "%s already exists, use OPEN.", chosen);
        else if (FileEditOpen(session, chosen) == 0)
            return 0;
    }
    // Show again the view that was under the file dialog.
    FramePush(session, "dialog", "cod");
    FrameResume(session);
    return -1;
}

// --- File operations by letter --------------------------------------------

int FileOpDispatch(Session* session, const char* path, char letter)
{
    if (session == nullptr || path == nullptr)
        return -1;
    char wanted = static_cast<char>(toupper(static_cast<unsigned char>(letter)));
    for (const FileOpRow& row : kFileOps) {
        if (row.letter != wanted)
            continue;
        if (row.copyTitle != nullptr)
            VarSetValue(session, "ZCOPY.TITLE", row.copyTitle);
        return row.run(session, path);
    }
    return -1;
}

int FileOpDelete(Session* session, const char* path)
{
    if (!ExistingAbsolutePath(session, path, "DELETE requires fully qualified file name."))
        return -1;
    if (PlatIsDirectory(path)) {
        // ryx3270 deletes a directory without asking.
        if (!SessIs3270(session)) {
            char question[MSG_TEXT_MAX + 1];
            snprintf(question, sizeof question, "OK to delete DIRECTORY and ALL its files\n\n%s", path);
            int answer = session->frontEnd != nullptr
                             ? session->frontEnd->Ask(session, question, "RYX/QF", ASK_YES_NO)
                             : ANSWER_NO;
            if (answer != ANSWER_YES)
                return 0;
        }
        if (DirDeleteTree(session, path) != 0)
            return -1;
    } else if (!PlatFileDelete(path)) {
        FileOpErrorMsg(session, path, "DELETE");
        return -1;
    }
    FileListNoteDeleted(session, path);
    return 0;
}

int DirDeleteTree(Session* session, const char* directory)
{
    if (session == nullptr || directory == nullptr)
        return -1;
    // A folder that is itself a link goes as a link; what it points to stays.
    PlatFileInfo info;
    if (g_treeOps->stat(directory, &info) && (info.attributes & TREE_ATTR_LINK) != 0)
        return DeleteTreeEntry(session, directory, info.attributes);
    if (DeleteTreeEntries(session, directory) != 0)
        return -1;
    if (!g_treeOps->removeDirectory(directory)) {
        FileOpErrorMsg(session, directory, "DELETE");
        return -1;
    }
    return 0;
}

void TreeDeleteSetOps(const TreeDeleteOps* ops)
{
    g_treeOps = ops != nullptr ? ops : &kPlatformTreeOps;
}

int FileOpRename(Session* session, const char* path)
{
    if (!ExistingAbsolutePath(session, path, "RENAME requires fully qualified file name."))
        return -1;
    RenameVarsFill(session, path);
    bool failed = DialogReplyFails(session, DialogRun(session, "Rename"), FileRenameApply);
    FramePop(session);
    return failed ? -1 : 0;
}

int FileRenameApply(Session* session)
{
    if (session == nullptr)
        return 1;
    char oldPath[kPathBuffer];
    char newName[kPathBuffer];
    bool oldFits = RenameOldPath(session, oldPath, sizeof oldPath);
    bool newFits = !TextCopyBounded(newName, sizeof newName, VarGetValue(session, RenameVarsOf(session).newName));
    if (newName[0] == '\0')
        return 0;
    if (strpbrk(newName, "*?") != nullptr) {
        MsgOut(session, "RENAME: not allowed to specify wildcard characters in new name.", 1, 1);
        return 1;
    }
    char newPath[kPathBuffer];
    bool composed = newFits;
    if (composed && PathIsAbsolute(newName)) {
        TextCopyBounded(newPath, sizeof newPath, newName);
    } else if (composed) {
        char directory[kPathBuffer];
        DirectoryOf(oldPath, directory, sizeof directory);
        composed = JoinPath(directory, newName, newPath, sizeof newPath);
    }
    if (!oldFits || !composed || oldPath[0] == '\0' || !PlatFileMove(oldPath, newPath)) {
        FileOpErrorMsg(session, oldPath, "RENAME");
        return 1;
    }
    FileListNoteRenamed(session, oldPath, newPath);
    return 0;
}

int FileInfoPrepare(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return -1;
    if (!PlatFileExists(path)) {
        ReportNotExisting(session, path);
        return -1;
    }
    return PropertyVarsFill(session, path) ? 0 : -1;
}

int FileOpInfo(Session* session, const char* path)
{
    if (FileInfoPrepare(session, path) != 0)
        return -1;
    bool failed = DialogReplyFails(session, DialogRun(session, "Property"), FileInfoApply);
    // Over a file list only the dialog's frame goes: the list's line-command
    // pass shows the list again itself.
    FrontEnd* fe = session->frontEnd;
    if (fe != nullptr && FrameKindIs(fe->PrevFrameKind(session), "filelist"))
        FramePop(session);
    else
        FrameResume(session);
    return failed ? -1 : 0;
}

int FileInfoApply(Session* session)
{
    if (session == nullptr)
        return 1;
    char path[kPathBuffer];
    TextCopyBounded(path, sizeof path, VarGetValue(session, "ZFILEPROPSPEC"));
    if (strcmp(VarGetValue(session, "Property.FileSpec"), path) != 0)
        MsgOut(session,
               "'Name' field is presented non-static to provide horizontal scroll and name copy capability only, "
               "use RENAME to rename file.",
               1, 1);
    uint32_t bits = 0;
    for (const AttributeVar& row : kAttributeVars)
        if (strcmp(VarGetValue(session, row.variable), "TRUE") == 0)
            bits |= row.bit;
    if (!PlatSetAttributes(path, bits)) {
        MsgOut(session, "Error setting file attributes.", 1, 2);
        return 1;
    }
    FileListNoteInfoApplied(session, path);
    return 0;
}

void FileTimeFormat(Session* session, char* out, size_t outSize, uint64_t ticks)
{
    if (out == nullptr || outSize == 0)
        return;
    const char* form = session != nullptr ? VarGetValue(session, "ZFLIST.FORMAT.DATE") : "";
    for (const DateForm& row : kDateForms) {
        if (SameWordIgnoringCase(form, row.name)) {
            row.format(out, outSize, PlatTimeFromTicks(ticks));
            return;
        }
    }
    TextCopyBounded(out, outSize, "????  ??:??:??");
    MsgOut(session, "Unknown date form.", 1, 2);
}

int FileOpUserCmd(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return 0;
    SetFileNameVars(session, path);
    if (session->frontEnd != nullptr)
        session->frontEnd->RunCommand(session, "USERCMD", 0);
    FileListNoteAction(session, path, FLIST_ACTION_USERCMD);
    return 0;
}

int FileOpPrint(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return -1;
    if (!PlatFileExists(path)) {
        ReportNotExisting(session, path);
        return -1;
    }
    FilePrint(session, path);
    if (SessIs3270(session))
        FileListNoteAction(session, path, FLIST_ACTION_PRINTED);
    return 0;
}

// The file is read into lines of its own, through its profile, and printed
// whole under its full path.
void FilePrint(Session* session, const char* path)
{
    if (session == nullptr || path == nullptr)
        return;
    EditTask* holder = PrintSourceLoad(session, path);
    if (holder == nullptr)
        return;
    PrintFile(session, TaskFirstLine(holder), TaskLastLine(holder), path, PRINT_ALL);
    PrintSourceFree(holder);
}

void FileOpErrorMsg(Session* session, const char* path, const char* operation)
{
    MsgOutFmt(session, 1, 2, "%s, %s error.", path != nullptr ? path : "", operation != nullptr ? operation : "");
}
