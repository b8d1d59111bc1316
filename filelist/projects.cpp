// Projects and their ".prj" files.
#include "filelist/projects.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"

namespace {

// ReadProjectLines knows three kinds of line: "FileProf=" sets the profile of the project, "File="
// names a file, and a line with neither prefix is taken whole as a path. ProjClose and ProjCreate
// write the same prefixes, so a change here also changes which existing project files can be read.
const char* const kFileProfPrefix = "FileProf=";
const char* const kFilePrefix = "File=";
// Blanks between the file name and "ID=" in a row made by ProjListFill; ProjFileById looks for
// "ID=" itself and doesn't depend on this width.
constexpr int kListGap = 50;
constexpr size_t kMultiChoiceRoom = 2048;

// IDs are unique in the process; a project read again gets new ones.
int32_t g_nextId = 1;

void SetPersistent(Session* session, const char* name, const char* value)
{
    VarSetValue(session, name, value);
    VarSetPersist(session, name, 1);
}

// Stepping from the list head gives the first node, or null for an empty list.
ProjectFile* FirstFile(const Project* project)
{
    return static_cast<ProjectFile*>(SListNext(&project->files));
}

ProjectFile* NextFile(const ProjectFile* node)
{
    return static_cast<ProjectFile*>(SListNext(node));
}

// The node owns its path, so both go together. It must be off the list before this call.
void FreeNode(ProjectFile* node)
{
    MemFree(node->path);
    MemFree(node);
}

std::string ProjectFileName(const char* name)
{
    return std::string(name) + ".prj";
}

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// A line without its line end (LF, and a CR before it).
void CutLineEnd(char* line)
{
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

// Reads the project's lines; false when an addition failed.
bool ReadProjectLines(Session* session, Project* project, FILE* file, int* fileLines)
{
    // Room for PROJ_LINE_MAX characters, the LF and the terminating zero.
    char line[PROJ_LINE_MAX + 2];
    while (fgets(line, sizeof line, file) != nullptr) {
        // Must be tested before CutLineEnd removes the LF. A last line that ends at the end of the
        // file without an LF also counts as whole.
        bool whole = strchr(line, '\n') != nullptr || feof(file);
        CutLineEnd(line);
        if (!whole) {
            // A line longer than the room: the rest is skipped, not read as
            // a line of its own.
            int c;
            while ((c = fgetc(file)) != EOF && c != '\n') {
            }
        }
        if (line[0] == '\0')
            continue;
        if (StartsWith(line, kFileProfPrefix)) {
            project->fileProfile.Set(line + strlen(kFileProfPrefix));
            continue;
        }
        // A path without the prefix is added as well, but stays out of the count by which ProjOpen
        // decides whether to announce an empty project.
        bool counted = StartsWith(line, kFilePrefix);
        const char* path = counted ? line + strlen(kFilePrefix) : line;
        // No duplicate check while loading: a path that stands twice in the file gives two nodes
        // with different IDs.
        if (ProjAddFile(session, path, false) != 0)
            return false;
        if (counted)
            ++*fileLines;
    }
    return true;
}

void AnnounceEmpty(Session* session)
{
    MsgOut(session,
           SessIs3270(session) ? "No files in project, click on ADD to add files."
                               : "Click on ADD to populate empty project.",
           1, 1);
}

// The directory to remember of a path: up to and including its last '\'.
std::string FolderWithSlash(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Adds every file of one folder that fits a mask, both taken from variables after the dialog.
// Gives the number added; files refused by ProjAddFile, such as duplicates, don't count, and a
// closed dialog or an empty field gives 0.
int AddBulk(Session* session, bool check)
{
    if (session->frontEnd == nullptr)
        return 0;
    int reply = session->frontEnd->DialogRun(session, "ProjAdd");
    session->frontEnd->FramePop(session);
    if (reply == DIALOG_HELP) {
        MsgOut(session, "No HELP available for this dialog, use parent's HELP.", 1, 1);
        return 0;
    }
    std::string folder = VarGetValue(session, "ProjAdd.Path");
    std::string mask = VarGetValue(session, "ProjAdd.FileMask");
    if (reply != DIALOG_BUTTON || folder.empty() || mask.empty())
        return 0;
    DirList* list = DirListLoad(session, nullptr, folder.c_str(), mask.c_str(), DIRLOAD_FILES, false, false);
    if (list == nullptr)
        return 0;
    int added = 0;
    if (!list->aborted) {
        // Paths are built on the folder as the listing reports it, with one '\' ensured: "C:\SRC"
        // and "A.C" give "C:\SRC\A.C". The folder remembered below is the text as entered.
        std::string base = list->folder.text;
        if (!base.empty() && base.back() != '\\')
            base += '\\';
        for (auto* e = static_cast<DirEntry*>(SListNext(&list->files)); e != nullptr;
             e = static_cast<DirEntry*>(ListNext(e)))
            added += ProjAddFile(session, (base + e->name).c_str(), check) == 0 ? 1 : 0;
    }
    DirListFree(list);
    if (added > 0)
        SetPersistent(session, "ZLAST.PROJ.PATH", folder.c_str());
    return added;
}

int AddPicked(Session* session, bool check)
{
    if (session->frontEnd == nullptr)
        return 0;
    std::string start = VarGetValue(session, "ZLAST.PROJ.PATH");
    if (start.empty())
        start = SessInstallRoot(session);
    // Zero-filled and two bytes larger than the room told to the dialog, so the walk over the
    // names below meets an empty name at the end.
    std::vector<char> chosen(kMultiChoiceRoom + 2, '\0');
    int picked = session->frontEnd->CommonOpenDialog(
        session, "Navigate to directory, select files to add (ESC to cancel)", start.c_str(), "", chosen.data(),
        kMultiChoiceRoom, 1);
    int added = 0;
    std::string folder;
    if (picked == 1) {
        if (ProjAddFile(session, chosen.data(), check) == 0) {
            added = 1;
            folder = FolderWithSlash(chosen.data());
        }
    } else if (picked == 2) {
        folder = chosen.data();
        std::string base = folder;
        if (!base.empty() && base.back() != '\\')
            base += '\\';
        // With several files the buffer holds the folder, then each name, all zero-terminated, and
        // an empty name last. "C:\SRC", "A.C", "B.C" adds C:\SRC\A.C and C:\SRC\B.C; the start
        // value skips the folder and its zero.
        for (const char* name = chosen.data() + strlen(chosen.data()) + 1;
             *name != '\0' && name < chosen.data() + kMultiChoiceRoom; name += strlen(name) + 1)
            added += ProjAddFile(session, (base + name).c_str(), check) == 0 ? 1 : 0;
    }
    if (added > 0) {
        SetPersistent(session, "ZLAST.PROJ.PATH", folder.c_str());
        char index[16];
        // Stores the filter index back as a plain decimal number; an empty or non-numeric value
        // becomes "0".
        snprintf(index, sizeof index, "%d", atoi(VarGetValue(session, "ZLAST.PROJ.FILTER")));
        SetPersistent(session, "ZLAST.PROJ.FILTER", index);
    }
    return added;
}

} // namespace

Project* ProjCurrent(Session* session)
{
    return session != nullptr ? static_cast<Project*>(SessProject(session)) : nullptr;
}

// Closes the current project first, so that one is gone even when the new one can't be opened.
// Gives 0 when the project is open, -1 otherwise.
int ProjOpen(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return -1;
    ProjClose(session);
    FILE* file = FileOpenByPath(session, "ZPATH.PROJECTS", ProjectFileName(name).c_str(), "r");
    if (file == nullptr)
        return -1;
    auto* project = static_cast<Project*>(MemAlloc(sizeof(Project)));
    if (project == nullptr) {
        fclose(file);
        return -1;
    }
    // ProjAddFile appends to the file list and ProjClose tests the changed flag, so both must
    // start as zero.
    memset(project, 0, sizeof *project);
    // The project has to be in the session before its lines are read, because ProjAddFile finds it
    // through ProjCurrent.
    SessSetProject(session, project);
    char title[64 + PROJ_NAME_MAX];
    snprintf(title, sizeof title, SessIs3270(session) ? "File List for Project %s" : "File List for %s", name);
    VarSetValue(session, "ZPROJ.TITLE", title);
    project->name.Set(name);
    int fileLines = 0;
    bool read = ReadProjectLines(session, project, file, &fileLines);
    fclose(file);
    if (!read) {
        ProjClose(session);
        VarSetValue(session, "ZPROJ.NAME", "");
        VarSetValue(session, "ZPROFILE", "");
        return -1;
    }
    VarSetValue(session, "ZPROFILE", project->fileProfile.c_str());
    if (fileLines == 0)
        AnnounceEmpty(session);
    // Comes last, when the file list, the title and ZPROFILE are already set.
    if (session->frontEnd != nullptr)
        session->frontEnd->RunCommand(session, "DIALOG PROJECT", 1);
    return 0;
}

// Saves and frees in one pass: each node is popped, written if the file is open, then freed. The
// file is opened only for a changed project; if that fails, the nodes are freed all the same.
// Without an open project nothing happens.
void ProjClose(Session* session)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr)
        return;
    FILE* file = nullptr;
    if (project->changed) {
        file = FileOpenByPath(session, "ZPATH.PROJECTS", ProjectFileName(project->name.c_str()).c_str(), "w");
        if (file != nullptr && !project->fileProfile.empty())
            fprintf(file, "%s%s\n", kFileProfPrefix, project->fileProfile.c_str());
    }
    while (auto* node = static_cast<ProjectFile*>(SListPop(&project->files))) {
        if (file != nullptr && node->path != nullptr && node->path[0] != '\0')
            fprintf(file, "%s%s\n", kFilePrefix, node->path);
        FreeNode(node);
    }
    MemFree(project);
    if (file != nullptr)
        fclose(file);
    VarSetValue(session, "ZPROJ.NAME", "");
    VarSetValue(session, "ZPROFILE", "");
    SessSetProject(session, nullptr);
}

// Appends a copy of the path to the current project, so the caller keeps its own string. Gives 0
// when added; without a project, for a duplicate or when memory runs out it gives -1 and leaves
// the list as it was.
int ProjAddFile(Session* session, const char* path, bool checkDuplicates)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr || path == nullptr)
        return -1;
    if (checkDuplicates) {
        for (ProjectFile* node = FirstFile(project); node != nullptr; node = NextFile(node)) {
            // The comparison is exact, case included: "C:\A.TXT" and "c:\a.txt" count as two
            // files.
            if (node->path != nullptr && strcmp(node->path, path) == 0) {
                MsgOutFmt(session, 1, 2, "'%s' already in project.", path);
                return -1;
            }
        }
    }
    auto* node = static_cast<ProjectFile*>(MemAlloc(sizeof(ProjectFile)));
    size_t length = strlen(path);
    char* copy = static_cast<char*>(MemAlloc(static_cast<int64_t>(length) + 1));
    if (node == nullptr || copy == nullptr) {
        MemFree(node);
        MemFree(copy);
        return -1;
    }
    memset(node, 0, sizeof *node);
    memcpy(copy, path, length + 1);
    // Counting starts at 1, which leaves 0 free for ProjFileById to mean that no number was found.
    node->id = g_nextId++;
    node->pathLength = static_cast<int32_t>(length);
    node->path = copy;
    SListAppend(&project->files, node);
    // Set for paths read by ProjOpen too, so a project that loaded a path is written again by
    // ProjClose, with "File=" before every path.
    project->changed = 1;
    return 0;
}

void ProjAddFiles(Session* session, int mode)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr) {
        MsgOut(session, "Must open project before adding files.", 1, 1);
        return;
    }
    // Decided once, before anything is added: files put into an empty project are not compared
    // with each other during this call.
    bool check = FirstFile(project) != nullptr;
    int added = mode == 0 ? AddBulk(session, check) : AddPicked(session, check);
    if (added > 0)
        project->changed = 1;
}

// Turns a row made by ProjListFill back into its path: "A.C", the gap and "ID=7" give the path of
// node 7. The pointer belongs to the node and is valid only until that file is removed or the
// project is closed.
const char* ProjFileById(Session* session, const char* text)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr || text == nullptr)
        return nullptr;
    for (const char* at = strstr(text, "ID="); at != nullptr; at = strstr(at + 3, "ID=")) {
        long id = strtol(at + 3, nullptr, 10);
        // "ID=" may also be part of a file name. In "GRID=X.C" no number follows, strtol gives 0
        // and the search goes on to the next "ID=".
        if (id == 0)
            continue;
        for (ProjectFile* node = FirstFile(project); node != nullptr; node = NextFile(node))
            if (node->id == id)
                return node->path;
        // The first nonzero number decides; if no node has it, later "ID=" texts are not tried.
        return nullptr;
    }
    return nullptr;
}

// Removes the first node with exactly this path; a second node with the same path stays. The path
// isn't read after FreeNode, so a pointer from ProjFileById may be passed, but the caller must not
// use it afterwards.
int ProjRemoveFile(Session* session, const char* path)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr || path == nullptr)
        return -1;
    for (ProjectFile* node = FirstFile(project); node != nullptr; node = NextFile(node)) {
        if (node->path != nullptr && strcmp(node->path, path) == 0) {
            SListRemove(&project->files, node);
            FreeNode(node);
            project->changed = 1;
            return 0;
        }
    }
    return -1;
}

void ProjListFill(Session* session)
{
    Project* project = ProjCurrent(session);
    if (project == nullptr)
        return;
    VarSetValue(session, "ZPROJ.NAME", project->name.c_str());
    // An empty variable means no choice was made yet, so extensions are shown by default and that
    // choice is made persistent.
    if (VarGetValue(session, "ZPROJ.SHOWTYPES")[0] == '\0')
        SetPersistent(session, "ZPROJ.SHOWTYPES", "TRUE");
    bool extensions = VarIsTrue(session, "ZPROJ.SHOWTYPES");
    int n = 0;
    for (ProjectFile* node = FirstFile(project); node != nullptr; node = NextFile(node)) {
        if (node->path == nullptr || node->path[0] == '\0')
            continue;
        const char* slash = strrchr(node->path, '\\');
        std::string shown = slash != nullptr ? slash + 1 : node->path;
        if (!extensions) {
            // Cuts from the last dot: "A.B.C" is shown as "A.B". A name such as ".cfg" becomes
            // empty and gets no row below.
            size_t dot = shown.rfind('.');
            if (dot != std::string::npos)
                shown.erase(dot);
        }
        if (shown.empty())
            continue;
        std::string line = shown + std::string(kListGap, ' ') + "ID=" + std::to_string(node->id);
        // The counter grows only for rows really stored, so rows run from 1 without gaps and entry
        // 0 can hold their number.
        VarSetValue(session, ("Project.List." + std::to_string(++n)).c_str(), line.c_str());
    }
    VarSetValue(session, "Project.List.0", std::to_string(n).c_str());
    VarSetValue(session, "Project.List.Top", "0");
    VarSetValue(session, "Project.List.Reply.0", "0");
}

// --- The list of projects ---

namespace {

// Removes blanks only, not tabs. For "  ABC " the first kept position is 2 and the last is 4, so 3
// characters are taken.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Project lists of the first folders hide the same names in later ones.
constexpr size_t kHidingFolders = 4;

// Names without extension and in upper case; empty when the folder can't be listed.
std::vector<std::string> FolderProjects(Session* session, const std::string& folder)
{
    std::vector<std::string> names;
    DirList* list = DirListLoad(session, nullptr, folder.c_str(), "*.prj", DIRLOAD_FILES, false, false);
    if (list == nullptr)
        return names;
    for (auto* e = static_cast<DirEntry*>(SListNext(&list->files)); e != nullptr;
         e = static_cast<DirEntry*>(ListNext(e))) {
        std::string name = e->name;
        size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (!name.empty())
            names.push_back(name);
    }
    DirListFree(list);
    return names;
}

bool HiddenByEarlier(const std::vector<std::vector<std::string>>& earlier, const std::string& name)
{
    // Only folders 1 to 4 hide names: one first seen in folder 5 is listed again in folder 6.
    for (size_t i = 0; i < earlier.size() && i < kHidingFolders; i++)
        for (const std::string& seen : earlier[i])
            if (strcasecmp(seen.c_str(), name.c_str()) == 0)
                return true;
    return false;
}

} // namespace

// With two or more folders each gets a heading row, even if none of its names is shown; a single
// folder gives bare names. Callers must tell headings from names by the "<In: " form.
std::vector<std::string> ProjectRows(Session* session, const char* folders)
{
    std::vector<std::string> rows;
    std::vector<std::string> list = PathListFolders(folders);
    std::vector<std::vector<std::string>> earlier;
    for (const std::string& folder : list) {
        if (list.size() >= 2)
            rows.push_back("<In: " + folder + ">");
        std::vector<std::string> names = FolderProjects(session, folder);
        for (const std::string& name : names)
            if (!HiddenByEarlier(earlier, name))
                rows.push_back(name);
        // Stored after the folder's own names were tested, so a folder never hides its own
        // entries. The full list is kept, hidden names included.
        earlier.push_back(std::move(names));
    }
    return rows;
}

// --- A new project ---

namespace {

// True for an empty string too; ProjCreate rejects that case beforehand.
bool AllAlphanumeric(const std::string& name)
{
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string UpperText(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Without a front end nobody can answer, so the reply is NO and ProjCreate leaves an existing
// project alone.
int AskProgram(Session* session, const char* text, const char* caption, int buttons)
{
    return session->frontEnd != nullptr ? session->frontEnd->Ask(session, text, caption, buttons) : ANSWER_NO;
}

} // namespace

// Writes a project file without any files in it and doesn't open it. Every check and question
// comes before the file is opened for writing, since that open empties an existing project. Gives
// 0 when written, -1 when refused, cancelled or failed.
int ProjCreate(Session* session, const char* nameText, const char* profileText, const char* caption,
               bool upperProfile)
{
    if (session == nullptr)
        return -1;
    std::string name = Trimmed(nameText != nullptr ? nameText : "");
    if (name.empty()) {
        MsgOut(session, "Project name required.", 1, 2);
        return -1;
    }
    name = UpperText(name);
    if (!AllAlphanumeric(name)) {
        MsgOut(session, "Project name must be all alphanumeric (A..Z, 0..9).", 1, 2);
        return -1;
    }
    // Shortened before the search for an existing project, so the question concerns the same file
    // that is written later.
    if (name.size() > PROJ_NAME_MAX)
        name.resize(PROJ_NAME_MAX);
    std::string file = name + ".prj";
    char existing[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, "ZPATH.PROJECTS", file.c_str(), existing, sizeof existing);
    if (existing[0] != '\0' &&
        AskProgram(session, "OK for new project to overwrite existing project?", caption, ASK_OK_CANCEL) != ANSWER_OK)
        return -1;
    std::string profile = Trimmed(profileText != nullptr ? profileText : "");
    if (upperProfile)
        profile = UpperText(profile);
    // An empty profile is allowed and means no override; a named one must be found as a ".fp" file
    // on the profile path.
    if (!profile.empty()) {
        char found[PATH_SEARCH_MAX + 1];
        PathSearchFile(session, "ZPATH.FILEPROFILES", (profile + ".fp").c_str(), found, sizeof found);
        if (found[0] == '\0') {
            MsgOutFmt(session, 1, 1, "File profile override '%s' does not exist.", profile.c_str());
            return -1;
        }
    }
    FILE* out = FileOpenByPath(session, "ZPATH.PROJECTS", file.c_str(), "w");
    if (out == nullptr) {
        MsgOutFmt(session, 1, 2, "Unable to create file %s", file.c_str());
        return -1;
    }
    if (!profile.empty())
        fprintf(out, "FileProf=%s\n", profile.c_str());
    fclose(out);
    return 0;
}
