// The file-list command processor and its handlers.
#include "filelist/file_list_cmd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_list_notes.h"
#include "filelist/file_ops.h"
#include "filelist/multi_file_search.h"

// Ids start at 1, so the 0 in the closing row of FileListCmdTable belongs to no command.
// FLCMD_SELECT has no case in Dispatch because FileListCommand handles it before it looks for an
// open list.
enum FileListCmdId : int32_t {
    FLCMD_ALLLOWER = 1,
    FLCMD_ALLUPPER,
    FLCMD_BOTTOM,
    FLCMD_CHANGE,
    FLCMD_CONFIRM,
    FLCMD_DOWN,
    FLCMD_FIND,
    FLCMD_IMACRO,
    FLCMD_LEFT,
    FLCMD_LISTTOFILE,
    FLCMD_LOCATE,
    FLCMD_MAXRECLEN,
    FLCMD_MAKEDIR,
    FLCMD_PARENT,
    FLCMD_PRINTLIST,
    FLCMD_PROFILE,
    FLCMD_REFRESH,
    FLCMD_RESET,
    FLCMD_RIGHT,
    FLCMD_SEARCH,
    FLCMD_SELECT,
    FLCMD_SORT,
    FLCMD_TOP,
    FLCMD_UP,
    FLCMD_XMACRO,
};

// FileListCommand uses the number that CommandTableLookup returns as an index into this table,
// once for the id and once for the full name handed to the override. A new command needs a row
// here, an id above and a case in Dispatch. The row with the empty name has to stay last.
const CmdTableRow FileListCmdTable[] = {
    {"ALLLOWER", FLCMD_ALLLOWER, 1},     {"ALLUPPER", FLCMD_ALLUPPER, 1}, {"BOTTOM", FLCMD_BOTTOM, 1},
    {"CHANGE", FLCMD_CHANGE, 1},         {"CONFIRM", FLCMD_CONFIRM, 1},   {"DOWN", FLCMD_DOWN, 1},
    {"FIND", FLCMD_FIND, 1},             {"IMACRO", FLCMD_IMACRO, 1},     {"LEFT", FLCMD_LEFT, 1},
    {"LISTTOFILE", FLCMD_LISTTOFILE, 1}, {"LOCATE", FLCMD_LOCATE, 1},     {"MAKEDIR", FLCMD_MAKEDIR, 1},
    {"MAXRECLEN", FLCMD_MAXRECLEN, 1},   {"PARENT", FLCMD_PARENT, 1},     {"PRINTLIST", FLCMD_PRINTLIST, 1},
    {"PROFILE", FLCMD_PROFILE, 1},       {"REFRESH", FLCMD_REFRESH, 1},   {"RESET", FLCMD_RESET, 1},
    {"RIGHT", FLCMD_RIGHT, 1},           {"SEARCH", FLCMD_SEARCH, 1},     {"SELECT", FLCMD_SELECT, 1},
    {"SORT", FLCMD_SORT, 1},             {"TOP", FLCMD_TOP, 1},           {"UP", FLCMD_UP, 1},
    {"XMACRO", FLCMD_XMACRO, 1},         {"", 0, 0},
};

namespace {

// Bytes of a command line that are read. FileListCommand drops whatever follows them without a
// message.
constexpr size_t kLineMax = 255;

// One handler for the whole process, shared by the sessions; null means that each command goes
// straight to Dispatch. FileListCmdOverrideSet replaces it.
FileListCmdOverride g_override = nullptr;

// Null for an empty list, which is what ends the loops over directories and files before their
// first step.
DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

// Null after the last entry. Hidden entries are returned too, so a caller that wants only visible
// ones has to test the hidden flag itself.
DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 127 can have.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

void Box(Session* session, const std::string& text, int beep)
{
    MsgOut(session, text.c_str(), 1, beep);
}

// Gives -1 when the session has no front end, so a command that is not the list's own then simply
// has no effect; the callers here do not look at the result.
int RunGlobal(Session* session, const char* text, int post)
{
    return session->frontEnd != nullptr ? session->frontEnd->RunCommand(session, text, post) : -1;
}

// Looks at the first character only: "5X" counts as a number and LeadingNumber then reads 5 from
// it, while "-5" does not and is reported as not valid.
bool BeginsWithDigit(const std::string& s)
{
    return !s.empty() && isdigit(static_cast<unsigned char>(s[0]));
}

// Reads the digits up to the first other character: "12AB" gives 12, and text without a leading
// digit gives 0.
int LeadingNumber(const std::string& s)
{
    long long n = 0;
    for (char c : s) {
        if (!isdigit(static_cast<unsigned char>(c)))
            break;
        // The cap is applied at each digit, so n never grows beyond ten times the cap plus 9,
        // which a long long holds, and the result fits an int however many digits are typed.
        n = std::min<long long>(n * 10 + (c - '0'), 1000000000);
    }
    return static_cast<int>(n);
}

// --- Scrolling ----------------------------------------------------------------

void Top(Session* session, FileListRec* rec)
{
    rec->topRow = 0;
    FileListRefresh(session);
    FileListFocusCommand(session);
}

// Scrolls so that the last entry stands in the last row: with lastIndex 99 and 30 visible rows
// there are 100 entries and the top row becomes 70. A list that fits the window keeps its top row.
void Bottom(Session* session, FileListRec* rec)
{
    int entries = rec->lastIndex + 1;
    if (entries > rec->visibleRows) {
        int row = entries - rec->visibleRows;
        // Moves forward only: a list already scrolled past this row, with blank rows under its
        // last entry, is not pulled back.
        if (rec->topRow < row)
            rec->topRow = row;
    }
    FileListRefresh(session);
    FileListFocusCommand(session);
}

// Without an operand it moves a page, with a number that many rows, with M or MAX to the end of
// the list. The operand is compared in upper case, but the message shows it as it was typed.
void UpDown(Session* session, FileListRec* rec, const std::string& operand, bool up)
{
    std::string u = Upper(operand);
    if (u.empty()) {
        up ? FileListPageUp(session) : FileListPageDown(session);
    } else if (BeginsWithDigit(u)) {
        up ? FileListScrollUp(session, LeadingNumber(u)) : FileListScrollDown(session, LeadingNumber(u));
    } else if (u == "M" || u == "MAX") {
        // Top and Bottom refresh the list and set the focus themselves, hence the return instead
        // of the shared focus call below.
        up ? Top(session, rec) : Bottom(session, rec);
        return;
    } else {
        MsgOutFmt(session, 1, 2, "%s: '%s' is not a valid parameter.", up ? "UP" : "DOWN", operand.c_str());
        return;
    }
    FileListFocusCommand(session);
}

// Without an operand it moves by a column, with a number by that amount. Unlike UP and DOWN it
// takes no M or MAX; these end in the message.
void LeftRight(Session* session, const std::string& operand, bool left)
{
    if (operand.empty()) {
        left ? FileListScrollLeftColumn(session) : FileListScrollRightColumn(session);
    } else if (BeginsWithDigit(operand)) {
        left ? FileListScrollLeft(session, LeadingNumber(operand))
             : FileListScrollRight(session, LeadingNumber(operand));
    } else {
        MsgOutFmt(session, 1, 2, "%s: '%s' is not a valid parameter.", left ? "LEFT" : "RIGHT", operand.c_str());
        return;
    }
    FileListFocusCommand(session);
}

// --- Settings -----------------------------------------------------------------

void Confirm(Session* session, const std::string& operand)
{
    std::string u = Upper(operand);
    if (u == "ON")
        VarSetValue(session, "ZFLIST.CONFIRMDELETE", "TRUE");
    else if (u == "OFF")
        VarSetValue(session, "ZFLIST.CONFIRMDELETE", "FALSE");
    else
        Box(session, "CONFIRM requires one parameter:  P1 = ON | OFF", 2);
}

// Zero, a negative number or text without a leading number (atoll gives 0 for it) clears the
// setting; 64000 is the largest value accepted. An empty operand is an error, not a way to clear.
void MaxRecLen(Session* session, const std::string& operand)
{
    if (operand.empty()) {
        Box(session, "MAXRECLEN requires one parameter:  P1 = max-record-length", 2);
        return;
    }
    long long n = atoll(operand.c_str());
    if (n <= 0) {
        VarSetValue(session, "ZMAXRECLEN", "");
        return;
    }
    if (n > 64000) {
        Box(session, "MAXRECLEN may not exceed 64000", 1);
        return;
    }
    VarSetValue(session, "ZMAXRECLEN", operand.c_str());
}

// --- Reading the list again ---------------------------------------------------

void Reload(Session* session, FileListRec* rec)
{
    // The order matters: the entries are read first, then sorted and formatted, and only then laid
    // out, counted and drawn. Drawing earlier would show rows that do not match the new list.
    FileListBuild(session);
    rec->topRow = 0;
    // ZFLIST.SORT holds what Sort stored after the last successful SORT, so a refresh keeps the
    // order the user chose.
    DirListSort(session, rec->list, VarGetValue(session, "ZFLIST.SORT"));
    FileListFormatEntries(session, rec);
    FileListCalcLayout(session);
    FileListCalcColumns(session);
    FileListCount(session);
    rec->frameRepaintPending = 1;
    FileListMoveRows(session);
    FileListMoveHeadings(session);
    FileListRedraw(session, true);
    FileListSetVScroll(session);
    FileListFocusCommand(session);
}

// Drops the marks, the selection and a pending popup line command, then draws again. The entries
// are not read again, and the top row, the filter levels and the lock stay as they are.
void Reset(Session* session, FileListRec* rec)
{
    FileListMarksClear(rec);
    FileListClearSelection(session);
    rec->popupLineCmd = 0;
    FileListRedraw(session, true);
}

// A non-zero result of DirListSort leaves the setting, the top row and the display as they were.
void Sort(Session* session, FileListRec* rec, const std::string& operand)
{
    if (DirListSort(session, rec->list, operand.c_str()) != 0)
        return;
    // The setting is built from what the list now records, not from the operand, so it names the
    // direction even when the user left it out: sortOrder 'D' adds " DESCENDING", anything else "
    // ASCENDING". Reload passes this text back to DirListSort.
    std::string spec = std::string(rec->list->sortField.text) + (rec->list->sortOrder == 'D' ? " DESCENDING"
                                                                                              : " ASCENDING");
    VarSetValue(session, "ZFLIST.SORT", spec.c_str());
    rec->topRow = 0;
    FileListRefresh(session);
    FileListFocusCommand(session);
}

// --- LOCATE -------------------------------------------------------------------

int FindPrefix(const ListHead* head, const std::string& prefix)
{
    // Counts visible entries only, so the result is a position among the entries shown, from 0, or
    // -1 without a match. The prefix has to be in upper case already, as only the name is
    // converted here. An empty prefix matches the first visible entry.
    int n = 0;
    for (DirEntry* e = FirstOf(head); e != nullptr; e = NextOf(e)) {
        if (e->hidden)
            continue;
        if (Upper(std::string(e->name).substr(0, prefix.size())) == prefix)
            return n;
        n++;
    }
    return -1;
}

// Puts the first entry whose name starts with the operand into the top row, ignoring case.
// Directories are tried first, so a prefix that fits both kinds finds the directory. "FILE abc"
// looks for ABC among the files only, "DIR abc" among the directories only.
void Locate(Session* session, FileListRec* rec, const std::string& operand)
{
    if (operand.empty()) {
        MsgOut(session, "LOCATE requires one parameter:  P1 = file-name(or prefix)", 0, 1);
        return;
    }
    std::string u = Upper(operand);
    size_t start = u.find_first_not_of(' ');
    u = start == std::string::npos ? "" : u.substr(start);
    bool dirs = true;
    bool files = true;
    const char* missing = "Entry name starting with '%s' not found.";
    // The blank belongs to the keyword. FileListCommand has cut trailing blanks, so "LOCATE FILE"
    // does not get here and looks for names that start with FILE.
    if (u.rfind("FILE ", 0) == 0) {
        dirs = false;
        u = u.substr(5);
        missing = "File name starting with '%s' not found.";
    } else if (u.rfind("DIR ", 0) == 0) {
        files = false;
        u = u.substr(4);
        missing = "Directory name starting with '%s' not found.";
    }
    size_t first = u.find_first_not_of(' ');
    u = first == std::string::npos ? "" : u.substr(first);
    int found = -1;
    int dirCount = 0;
    if (rec->showDirs) {
        for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
            dirCount++;
        if (dirs)
            found = FindPrefix(&rec->list->dirs, u);
    }
    if (found < 0 && files) {
        int f = FindPrefix(&rec->list->files, u);
        if (f >= 0)
            found = f + dirCount;
    }
    if (found < 0) {
        MsgOutFmt(session, 0, 1, missing, u.c_str());
        return;
    }
    rec->topRow = std::min(found, rec->lastIndex);
    FileListRefresh(session);
}

// --- MAKEDIR ------------------------------------------------------------------

void MakeDir(Session* session, FileListRec* rec, const std::string& operand)
{
    if (operand.empty()) {
        Box(session, "MAKEDIR requires one parameter:  P1=directory-name", 2);
        return;
    }
    std::string path = operand;
    if (!PathIsAbsolute(operand.c_str())) {
        // A recursive list shows entries of many folders, so a name without a path would not say
        // which of them is meant.
        if (VarIsTrue(session, "ZFLIST.RECURS")) {
            Box(session, "MAKEDIR must have fully qualified path when requested in recursive list", 1);
            return;
        }
        std::string folder = rec->list->folder.text;
        // The separator is added only when it is missing: both "C:\a" and "C:\a\" with the operand
        // "new" give "C:\a\new".
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        path = folder + operand;
    }
    if (PlatIsDirectory(path.c_str())) {
        MsgOutFmt(session, 1, 1, "Directory %s already exists.", path.c_str());
        return;
    }
    if (PlatFileExists(path.c_str())) {
        MsgOutFmt(session, 1, 1, "File %s already exists, can not create directory with same name.", path.c_str());
        return;
    }
    if (!PlatMakeDirectory(path.c_str())) {
        MsgOutFmt(session, 1, 2, "Unable to create directory '%s'", path.c_str());
        return;
    }
    // ryx3270 reads its list again itself and shows the new folder.
    if (FileListNoteMade(session, path.c_str(), 1))
        return;
    // A locked list is left as it is, because reading it again would replace the entries it was
    // locked to keep. Otherwise REFRESH goes through FileListCommand and not straight to Reload,
    // so that the override sees it like a typed command.
    if (rec->locked)
        Box(session, "File List is locked, new directory is not displayed.", 1);
    else
        FileListCommand(session, "REFRESH");
}

// --- PARENT -------------------------------------------------------------------

void Parent(Session* session, FileListRec* rec)
{
    if (rec->recursive) {
        Box(session, "Back up to parent not allowed in recursive list.", 1);
        return;
    }
    // The parent is worked out into a local buffer first because the record, and the folder text
    // in it, is destroyed below. An empty result means that FileListParentDir has already told the
    // user, and the list stays open.
    char parent[PLAT_PATH_MAX];
    FileListParentDir(session, rec->list->folder.text, parent, sizeof parent);
    if (parent[0] == '\0')
        return;
    FrontEnd* fe = session->frontEnd;
    if (fe != nullptr)
        fe->FramePop(session);
    // From here on rec is gone and must not be used. FileListCommand copes with this by asking for
    // the stack top again before each command.
    FileListDestroy(FileListStackPop(session));
    // Has to be set before FILELIST NEW runs, since a new view opens on the folder in ZFLIST.PATH.
    VarSetValue(session, "ZFLIST.PATH", parent);
    // Asked after the pop, so it names the frame that lay under the closed list.
    const char* top = fe != nullptr ? fe->TopFrameKind(session) : nullptr;
    // Under the list lay a task, a dialog or nothing at all: the parent's
    // list opens in its place. Under it another file list: that list shows
    // again as it was.
    if (top == nullptr || strcmp(top, "task") == 0 || strcmp(top, "dialog") == 0)
        RunGlobal(session, "FILELIST NEW", 1);
    else if (fe != nullptr) {
        // FileListEnd calls FrameResume without popping a frame first. Here the list's frame is
        // already popped, so a dummy takes its place and FrameResume starts from the same depth.
        fe->FramePush(session, "dummy", "dummy");
        fe->FrameResume(session);
    }
}

// --- LISTTOFILE and PRINTLIST -------------------------------------------------

std::string DirectoryOf(const std::string& path)
{
    // Keeps the trailing backslash, as ListToFile compares the result with a folder text that has
    // one: "C:\a\x.txt" gives "C:\a\". A path without a backslash gives an empty string.
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes the list to a file and then works out whether the new file should appear in the list on
// screen. It refreshes only when the file went into the list's own folder, the mask is one of the
// three tested below and the list is not locked; in the other cases the message is all that
// happens.
void ListToFile(Session* session, FileListRec* rec, const std::string& operand)
{
    char path[PLAT_PATH_MAX];
    FileListOutputPath(session, operand.c_str(), path, sizeof path);
    if (!FileListWriteToFile(session, path)) {
        MsgOutFmt(session, 1, 2, "Unable to create file %s", path);
        return;
    }
    std::string folder = rec->list->folder.text;
    // Compared without regard to case, since the user may type the folder in other letters than
    // the list holds.
    if (_stricmp(DirectoryOf(path).c_str(), folder.c_str()) != 0) {
        MsgOutFmt(session, 1, 1, "%s created.", path);
        return;
    }
    const char* mask = rec->list->mask.text;
    if (strcmp(mask, "*.*") == 0 || strcmp(mask, "*.txt") == 0 || strcmp(mask, "*.TXT") == 0) {
        if (rec->locked) {
            MsgOutFmt(session, 1, 1, "%s created.\n\nCurrent File List locked, will not display this file.", path);
            return;
        }
        MsgOutFmt(session, 1, 1, "%s created.", path);
        FileListCommand(session, "REFRESH");
        return;
    }
    MsgOutFmt(session, 1, 1, "%s created.\n\nCurrent File List is not displaying this file type.", path);
}

// The file exists only for the print: it is written to the path FileListOutputPath gives, handed
// to FilePrint and deleted as soon as that returns.
void PrintList(Session* session, const std::string& operand)
{
    char path[PLAT_PATH_MAX];
    FileListOutputPath(session, operand.c_str(), path, sizeof path);
    if (!FileListWriteToFile(session, path)) {
        MsgOutFmt(session, 1, 2, "Unable to create file %s", path);
        return;
    }
    FilePrint(session, path);
    PlatFileDelete(path);
}

// --- ALLLOWER / ALLUPPER --------------------------------------------------------

void RenameCase(Session* session, FileListRec* rec, const char* mode)
{
    // A count below 1 covers a refused question, a missing front end and names that already have
    // the wanted case. Nothing changed on disk then, so the list is not read again.
    int renamed = FileListRenameCase(session, mode);
    if (renamed < 1)
        return;
    if (rec->locked)
        Box(session, "File List is locked, new names are not displayed.", 1);
    else
        FileListCommand(session, "REFRESH");
}

// Hands the operand on as a global command: with ZBROWSE true "S abc" becomes "BROWSE abc",
// otherwise "EDIT abc". It uses no list record and so works without an open list.
void Select(Session* session, const std::string& operand)
{
    std::string command = std::string(VarIsTrue(session, "ZBROWSE") ? "BROWSE " : "EDIT ") + operand;
    RunGlobal(session, command.c_str(), 0);
}

// Expects a record with a list; FileListCommand checks both before the call. PARENT may destroy
// the record, so nothing after the switch may touch it.
void Dispatch(Session* session, FileListRec* rec, int32_t id, const std::string& operand)
{
    switch (id) {
    case FLCMD_ALLLOWER: RenameCase(session, rec, "LOWCASE"); break;
    case FLCMD_ALLUPPER: RenameCase(session, rec, "UPCASE"); break;
    case FLCMD_BOTTOM: Bottom(session, rec); break;
    case FLCMD_CHANGE: FileListChange(session, operand.c_str()); break;
    case FLCMD_CONFIRM: Confirm(session, operand); break;
    case FLCMD_DOWN: UpDown(session, rec, operand, false); break;
    case FLCMD_FIND: FileListFind(session, operand.c_str()); break;
    case FLCMD_IMACRO: VarSetValue(session, "ZIMACRO", operand.c_str()); break;
    case FLCMD_LEFT: LeftRight(session, operand, true); break;
    case FLCMD_LISTTOFILE: ListToFile(session, rec, operand); break;
    case FLCMD_LOCATE: Locate(session, rec, operand); break;
    case FLCMD_MAKEDIR: MakeDir(session, rec, operand); break;
    case FLCMD_MAXRECLEN: MaxRecLen(session, operand); break;
    case FLCMD_PARENT: Parent(session, rec); break;
    case FLCMD_PRINTLIST: PrintList(session, operand); break;
    case FLCMD_PROFILE: VarSetValue(session, "ZPROFILE", operand.c_str()); break;
    case FLCMD_REFRESH: Reload(session, rec); break;
    case FLCMD_RESET: Reset(session, rec); break;
    case FLCMD_RIGHT: LeftRight(session, operand, false); break;
    case FLCMD_SEARCH: FileListSearch(session, operand.c_str()); break;
    case FLCMD_SORT: Sort(session, rec, operand); break;
    case FLCMD_TOP: Top(session, rec); break;
    case FLCMD_UP: UpDown(session, rec, operand, true); break;
    case FLCMD_XMACRO: VarSetValue(session, "ZXMACRO", operand.c_str()); break;
    default: break;
    }
}

} // namespace

// Runs the commands of a line one after another, split at semicolons. "down 5; locate abc" first
// gives the word DOWN with the operand "5", then LOCATE with "abc". An operand ends at the next
// semicolon, so it can't contain one. The first word the table doesn't know ends the loop and
// sends the rest of the line to the front end.
void FileListCommand(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return;
    // A copy of its own, so the rest of the line survives if a command changes or frees the
    // caller's buffer. Commands may also call this function again for REFRESH.
    std::string line(text, strnlen(text, kLineMax));
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ')
            pos++;
        if (pos >= line.size())
            break;
        size_t commandStart = pos;
        size_t wordEnd = line.find_first_of(" ;", pos);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        std::string word = Upper(line.substr(pos, wordEnd - pos));
        // The short forms S and SEL are turned into the full name before the table is searched.
        if (word == "S" || word == "SEL")
            word = "SELECT";
        pos = wordEnd;
        while (pos < line.size() && line[pos] == ' ')
            pos++;
        size_t operandEnd = line.find(';', pos);
        if (operandEnd == std::string::npos)
            operandEnd = line.size();
        std::string operand = line.substr(pos, operandEnd - pos);
        while (!operand.empty() && operand.back() == ' ')
            operand.pop_back();
        pos = operandEnd;
        while (pos < line.size() && line[pos] == ';')
            pos++;
        // A piece that starts with a semicolon, as in ";TOP" at the start of a line, has an empty
        // word. It is treated like an unknown command and goes to the front end with all that
        // follows.
        int row = word.empty() ? -1 : CommandTableLookup(session, FileListCmdTable, word.c_str());
        if (row < 0) {
            // Only the rest of the line goes on: the commands before this
            // word have run already and must not run a second time.
            RunGlobal(session, line.substr(commandStart).c_str(), 0);
            return;
        }
        int32_t id = FileListCmdTable[row].id;
        // Handled ahead of the stack check and the override: SELECT needs no open list, and the
        // override is not asked about it.
        if (id == FLCMD_SELECT) {
            Select(session, operand);
            continue;
        }
        // Looked up afresh for each command, because the one before may have closed the list or
        // opened another. When no list is left, list commands are skipped without a message, while
        // the loop goes on to the rest of the line.
        FileListRec* rec = FileListStackTop(session);
        if (rec == nullptr || rec->list == nullptr)
            continue;
        // A true result means the override has done the command, so Dispatch must not run it a
        // second time. It gets the full name from the table, not the word as typed.
        if (g_override != nullptr && g_override(session, FileListCmdTable[row].name, operand.c_str()))
            continue;
        Dispatch(session, rec, id, operand);
    }
}

// Null removes the handler. The new one replaces the old, they are not chained.
void FileListCmdOverrideSet(FileListCmdOverride handler)
{
    g_override = handler;
}

// Goes back one step: it undoes the newest filter level or, at level 0, closes the list and
// resumes the frame below it.
void FileListEnd(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (rec->filterLevel == 0) {
        FileListDestroy(FileListStackPop(session));
        if (session->frontEnd != nullptr)
            session->frontEnd->FrameResume(session);
        return;
    }
    int level = rec->filterLevel;
    auto show = [&](ListHead* head) {
        for (DirEntry* e = FirstOf(head); e != nullptr; e = NextOf(e)) {
            // Only entries hidden by this very level come back. Those hidden by a lower level, or
            // hidden with no level of their own, stay hidden. With levels 1 and 2 open, the first
            // END shows again what level 2 hid and the second what level 1 hid.
            if (!e->hidden || e->filterLevel != level)
                continue;
            e->hidden = 0;
            e->filterLevel = 0;
        }
    };
    show(&rec->list->dirs);
    show(&rec->list->files);
    // The lock returns to its state from before the level was opened, so a list that the user had
    // locked stays locked.
    rec->locked = rec->savedLocked[level];
    rec->filterLevel = level - 1;
    FileListFormatEntries(session, rec);
    FileListCount(session);
    // Needs the new lastIndex, hence after the count.
    rec->topRow = std::min(rec->topRow, rec->lastIndex);
    FileListRedraw(session, true);
    FileListSetVScroll(session);
}

// Opens a new filter level in which only the visible files accepted by hit remain; directories are
// hidden altogether, and a null hit hides the files too. True means that the level was opened, not
// that a file matched: without a match the list is empty until FileListEnd goes back.
bool FileListFilterOpen(Session* session, bool (*hit)(const void* entry))
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return false;
    // Levels run from 1 to FLIST_FILTER_LEVELS and index savedLocked, which has one element more;
    // slot 0 is not used. Opening a level beyond this would write past the array.
    if (rec->filterLevel >= FLIST_FILTER_LEVELS) {
        MsgOutFmt(session, 1, 2, "File List, no more than %d filter levels, press END to go back one level.",
                  FLIST_FILTER_LEVELS);
        return false;
    }
    int level = rec->filterLevel + 1;
    rec->savedLocked[level] = rec->locked;
    rec->filterLevel = level;
    bool anyHit = false;
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e)) {
        if (!e->hidden) {
            e->hidden = 1;
            // Entries that were hidden before keep their old level. Overwriting it would make
            // FileListEnd show them one step too early.
            e->filterLevel = level;
        }
    }
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e)) {
        if (e->hidden)
            continue;
        if (hit != nullptr && hit(e)) {
            anyHit = true;
            continue;
        }
        e->hidden = 1;
        e->filterLevel = level;
    }
    // With hits the list is locked, so that coming back to the view does not read the folder again
    // and lose the filtered result.
    if (anyHit)
        rec->locked = 1;
    FileListCount(session);
    rec->topRow = 0;
    FileListRedraw(session, true);
    FileListSetVScroll(session);
    return true;
}

namespace {

// A rename that changes only the case of the letters. Wine over a file
// system that tells cases apart takes the direct move for done and leaves
// the old name, so the file passes through a name of its own in the same
// folder; when the second step fails the old name comes back.
bool MoveToOtherCase(const std::string& from, const std::string& to)
{
    const std::string passing = from + ".$ryxcase$";
    if (!PlatFileMove(from.c_str(), passing.c_str()))
        return false;
    if (PlatFileMove(passing.c_str(), to.c_str()))
        return true;
    PlatFileMove(passing.c_str(), from.c_str());
    return false;
}

} // namespace

// Asks first and returns the number of files renamed, 0 without a front end or without an OK.
// "LOWCASE" gives lower case, any other mode upper case. The entries in memory keep their old
// names, so the caller has to refresh the list afterwards.
int FileListRenameCase(Session* session, const char* mode)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return 0;
    bool lower = strcmp(mode, "LOWCASE") == 0;
    std::string question = std::string("Rename ALL files in current list to ") +
                           (lower ? "ALL lowercase?" : "ALL uppercase?");
    FrontEnd* fe = session->frontEnd;
    if (fe == nullptr || fe->Ask(session, question.c_str(), "RYX/QF", ASK_OK_CANCEL) != ANSWER_OK)
        return 0;
    int renamed = 0;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e)) {
        // In a list that covers several folders an entry can carry its own folder; the others use
        // that of the list. The name is appended directly, so the folder has to end with a
        // backslash.
        std::string folder = e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
        std::string name = e->name;
        std::string changed = name;
        for (char& c : changed)
            c = static_cast<char>(lower ? tolower(static_cast<unsigned char>(c))
                                        : toupper(static_cast<unsigned char>(c)));
        if (changed == name)
            continue;
        if (!MoveToOtherCase(folder + name, folder + changed)) {
            Box(session, "Rename failed.", 2);
            // A failed file is reported and the rest still get their turn, so the count may be
            // lower than the number of files tried.
            continue;
        }
        renamed++;
    }
    return renamed;
}

// Cuts the last folder off a path: for "C:\a\b\" end skips the trailing backslash, the search from
// the 'b' finds the one at index 4, and the result is "C:\a\". "C:\" stops at the colon and gets
// the message. An empty out tells the caller that there is no parent; outSize must be at least 1.
void FileListParentDir(Session* session, const char* path, char* out, size_t outSize)
{
    std::string p = path != nullptr ? path : "";
    out[0] = '\0';
    size_t end = p.size();
    if (end > 0 && p[end - 1] == '\\')
        end--;
    if (end == 0 || p[end - 1] == '\\' || p[end - 1] == ':') {
        Box(session, "At root directory, can not back up.", 1);
        return;
    }
    size_t slash = p.rfind('\\', end - 1);
    if (slash == std::string::npos) {
        Box(session, "At root directory, can not back up.", 1);
        return;
    }
    TextCopyBounded(out, outSize, p.substr(0, slash + 1).c_str());
}

// Finds where a list file goes. An absolute name is taken as it is. Any other goes to \temp on the
// drive of the install root if that folder exists, else to the folder of the current list, and
// with neither it stays relative. An empty name becomes $RYXLIST.TXT.
void FileListOutputPath(Session* session, const char* name, char* out, size_t outSize)
{
    std::string operand = name != nullptr ? name : "";
    if (!operand.empty() && PathIsAbsolute(operand.c_str())) {
        TextCopyBounded(out, outSize, operand.c_str());
        return;
    }
    std::string dir;
    const char* root = SessInstallRoot(session);
    if (root != nullptr && root[0] != '\0') {
        // Only the drive matters: "D:\tools" is cut to "D:\" and becomes "D:\temp". A root without
        // a drive letter fails the colon test and falls through to the list's folder.
        std::string temp = std::string(root, std::min<size_t>(strlen(root), 3));
        if (temp.size() >= 2 && temp[1] == ':') {
            temp = temp.substr(0, 2) + "\\temp";
            if (PlatIsDirectory(temp.c_str()))
                dir = temp;
        }
    }
    if (dir.empty()) {
        FileListRec* rec = FileListStackTop(session);
        if (rec != nullptr && rec->list != nullptr)
            dir = rec->list->folder.text;
    }
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    dir += operand.empty() ? "$RYXLIST.TXT" : operand;
    TextCopyBounded(out, outSize, dir.c_str());
}
