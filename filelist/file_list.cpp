// The file-list record: creation, building, counting, texts and scrolling.
#include "filelist/file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_list_removals.h"

namespace {

// Builds the list of folders and files for one or more paths, works out its texts and pixel
// geometry, and scrolls through it. The records form a stack on the session, and nearly every call
// works on the top one. Data flows in one direction: build, sort, format, layout, columns, count,
// then redraw, which picks the entries for the rows. Later steps read widths, counts and offsets
// that earlier ones stored in the record, so the order matters. Window work goes through a
// replaceable table of callbacks, and the list logic also runs with none set.
const FileListWindowOps* g_ops = nullptr;

// Without a table set this yields one whose pointers are all null, so callers test the single
// callback and never the table itself.
const FileListWindowOps& Ops()
{
    static const FileListWindowOps none = {};
    return g_ops != nullptr ? *g_ops : none;
}

bool IsTrue(Session* session, const char* name)
{
    return VarIsTrue(session, name);
}

// Gives null both for a null session and for a session without a front end, so one test at the
// caller covers both.
FrontEnd* FrontOf(Session* session)
{
    return session != nullptr ? session->frontEnd : nullptr;
}

// An empty list gives null, which is what ends the entry loops below before their first pass.
DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// Empties both lists by popping until null. The nodes are freed but not the record, which
// FileListDestroy releases afterwards.
void FreePaths(FileListRec* rec)
{
    while (void* node = SListPop(&rec->paths))
        MemFree(node);
    while (void* node = SListPop(&rec->marks))
        MemFree(node);
}

// Appends at the end, so folders are loaded in the order they were added. If no memory is left,
// the folder is left out and the list of paths is shorter.
void AddPath(FileListRec* rec, const char* folder)
{
    auto* node = static_cast<FileListPath*>(MemAlloc(sizeof(FileListPath)));
    if (node == nullptr)
        return;
    node->folder.Set(folder);
    SListAppend(&rec->paths, node);
}

// The masks of a ';'-separated text: leading ';' and blanks skipped, an
// empty mask is "*.*".
template <typename Fn>
bool ForEachMask(const char* masks, Fn fn)
{
    const char* p = masks;
    // Tells a text without masks from one whose masks have all been handled: "" or " ; " calls fn
    // once with "*.*", while "*.C; *.H" calls it with "*.C" and then "*.H".
    bool any = false;
    for (;;) {
        while (*p == ';' || *p == ' ')
            p++;
        if (*p == '\0')
            break;
        const char* end = strchr(p, ';');
        std::string mask = end != nullptr ? std::string(p, end) : std::string(p);
        while (!mask.empty() && mask.back() == ' ')
            mask.pop_back();
        any = true;
        // The first false from fn ends the walk and is passed on, so a failed or aborted load is
        // not followed by loads for the remaining masks.
        if (!fn(mask.empty() ? std::string("*.*") : mask))
            return false;
        if (end == nullptr)
            break;
        // p stays on the ';' itself, and the skip at the head of the loop steps over it. A
        // trailing ';' therefore ends the walk without adding a mask.
        p = end;
    }
    if (!any)
        return fn(std::string("*.*"));
    return true;
}

// Loads one folder and mask on top of what *list already holds. False means either that nothing
// was returned or that the load was aborted.
bool LoadInto(Session* session, FileListRec* rec, DirList** list, const char* folder, const std::string& mask,
              uint8_t flags, bool storePaths, bool recurse)
{
    DirList* loaded = DirListLoad(session, *list, folder, mask.c_str(), flags, storePaths, recurse);
    if (loaded == nullptr)
        return false;
    *list = loaded;
    // Stored before the abort test, so the record owns even a partly filled list and
    // FileListDestroy can free it.
    rec->list = loaded;
    return !loaded->aborted;
}

// Loads the folders of each path for each mask in ZFLIST.DIRMASK, into one list. In a recursive
// list the loads descend as well, and LoadFilesRecursive later walks the folders found here.
bool LoadDirectories(Session* session, FileListRec* rec, DirList** list, bool storePaths)
{
    const char* dirMasks = VarGetValue(session, "ZFLIST.DIRMASK");
    for (auto* p = static_cast<FileListPath*>(SListNext(&rec->paths)); p != nullptr;
         p = static_cast<FileListPath*>(SListNext(p))) {
        bool ok = ForEachMask(dirMasks, [&](const std::string& mask) {
            return LoadInto(session, rec, list, p->folder.text, mask, DIRLOAD_DIRS, storePaths, rec->recursive != 0);
        });
        if (!ok)
            return false;
    }
    return true;
}

// Loads files for each combination of path and type mask: two paths with "*.C;*.H" make four loads
// into the same list. The loads do not descend into subfolders.
bool LoadFilesFlat(Session* session, FileListRec* rec, DirList** list, uint8_t flags, bool storePaths)
{
    for (auto* p = static_cast<FileListPath*>(SListNext(&rec->paths)); p != nullptr;
         p = static_cast<FileListPath*>(SListNext(p))) {
        bool ok = ForEachMask(rec->typeMasks.text, [&](const std::string& mask) {
            return LoadInto(session, rec, list, p->folder.text, mask, flags, storePaths, false);
        });
        if (!ok)
            return false;
    }
    return true;
}

// Loads files from the starting paths first and then from each folder LoadDirectories put in the
// list, so that call must come before this one. A compound type is refused with a message before
// anything is loaded.
bool LoadFilesRecursive(Session* session, FileListRec* rec, DirList** list, uint8_t flags)
{
    if (strchr(rec->typeMasks.text, ';') != nullptr) {
        MsgOut(session, "Not allowed to specify compound file type in recursive File List.", 1, 1);
        return false;
    }
    std::string mask = rec->typeMasks.text;
    if (mask.empty())
        mask = "*.*";
    for (auto* p = static_cast<FileListPath*>(SListNext(&rec->paths)); p != nullptr;
         p = static_cast<FileListPath*>(SListNext(p)))
        if (!LoadInto(session, rec, list, p->folder.text, mask, flags, true, false))
            return false;
    if (*list == nullptr)
        return true;
    // The walk holds d across further loads into the same list, so it depends on those loads
    // leaving the folder entries already there in place.
    for (DirEntry* d = FirstOf(&(*list)->dirs); d != nullptr; d = NextOf(d)) {
        if (d->hidden)
            continue;
        // A link was listed but not entered: its files lie outside the tree.
        if (!d->isLink) {
            // Folder texts end in a backslash, so the name can follow directly: "C:\SRC\" and
            // "LIB" give "C:\SRC\LIB\". An entry without its own path lies in the folder of the
            // list.
            std::string folder = std::string(d->folderPath != nullptr ? d->folderPath : (*list)->folder.text) +
                                 d->name + "\\";
            if (!LoadInto(session, rec, list, folder.c_str(), mask, flags, true, false))
                return false;
        }
        // The folders were needed only to find the files. They are hidden rather than removed, and
        // FileListShowAll can bring them back.
        if (!rec->showDirs)
            d->hidden = 1;
    }
    return true;
}

// Splits the hour for the USA style: 9 stays 9 AM, 12 stays 12 PM and 15 becomes 3 PM.
void DateParts(const DirEntry* e, int* hour12, const char** ampm)
{
    int h = e->hour;
    *hour12 = h <= 12 ? h : h - 12;
    *ampm = h < 12 ? "AM" : "PM";
}

int SizeWidthOfVisibleFiles(const FileListRec* rec)
{
    // Five characters is the length of "<DIR>", which stands in the size column of a folder, so
    // the column never gets narrower than that.
    int width = 5;
    if (rec->list == nullptr || !FileListShowsFiles(rec))
        return width;
    for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
        if (!e->hidden)
            width = std::max(width, e->sizeWidth);
    return width;
}

// Does nothing when no callback is set, which lets the list calls request the focus without asking
// whether there is a window.
void FocusCommand(Session* session, FileListRec* rec)
{
    if (Ops().focusCommand != nullptr)
        Ops().focusCommand(session, rec);
}

} // namespace

// Only the pointer is kept, so the table must stay alive while it is set. Null goes back to
// running without callbacks.
void FileListWindowOpsSet(const FileListWindowOps* ops)
{
    g_ops = ops;
}

const FileListWindowOps* FileListWindowOpsGet()
{
    return g_ops;
}

// --- The stack ----------------------------------------------------------------

void FileListStackPush(Session* session, FileListRec* rec)
{
    // Removals still to be shown on the list being covered show first.
    FileListRemovalsFlush(session);
    if (session != nullptr && rec != nullptr)
        ListPrepend(SessFlistViews(session), rec);
}

FileListRec* FileListStackPop(Session* session)
{
    // Flushed before the pop, because the pending removals are displayed through the top of the
    // stack and the record leaving it must still be there.
    FileListRemovalsFlush(session);
    return session != nullptr ? static_cast<FileListRec*>(ListPopHead(SessFlistViews(session))) : nullptr;
}

// Looks at the top without removing it. A null session gives null, so callers that get a record
// back know that the session is valid too.
FileListRec* FileListStackTop(Session* session)
{
    return session != nullptr ? static_cast<FileListRec*>(SListNext(SessFlistViews(session))) : nullptr;
}

// --- Visible entries ------------------------------------------------------------

bool FileListShowsFiles(const FileListRec* rec)
{
    return rec->showFiles || rec->showHidden || rec->showSystem;
}

// Folders come before files, and a group that is switched off is passed over whole. Null means
// that there is no list or nothing visible in it.
DirEntry* FileListFirstVisible(const FileListRec* rec)
{
    if (rec == nullptr || rec->list == nullptr)
        return nullptr;
    if (rec->showDirs)
        for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
            if (!e->hidden)
                return e;
    if (FileListShowsFiles(rec))
        for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
            if (!e->hidden)
                return e;
    return nullptr;
}

// Continues after entry within its own group and, once the folders run out, goes on with the first
// visible file. The entry must belong to rec's list; from the last visible entry the result is
// null.
DirEntry* FileListNextVisible(const FileListRec* rec, const DirEntry* entry)
{
    for (DirEntry* e = NextOf(entry); e != nullptr; e = NextOf(e))
        if (!e->hidden)
            return e;
    if (entry->isDirectory && FileListShowsFiles(rec))
        for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
            if (!e->hidden)
                return e;
    return nullptr;
}

// --- Creation and building --------------------------------------------------------

int FileListCreate(Session* session, int paths)
{
    // Returns 0 with the new list on top of the stack, or -1. A failure after the push is undone
    // through FileListEnd, so the caller has nothing to clean up.
    if (session == nullptr)
        return -1;
    auto* rec = static_cast<FileListRec*>(MemAlloc(sizeof(FileListRec)));
    if (rec == nullptr)
        return -1;
    rec->extSeparate = IsTrue(session, "ZFLIST.EXTSEPARATE");
    rec->maxNameWidth = VarGetInt(session, "ZFLIST.MAXWIDTHNAME");
    // A value that is too small is replaced by the default and not raised to the limit: 2 becomes
    // 30, while 4 is kept.
    if (rec->maxNameWidth < 4)
        rec->maxNameWidth = 30;
    rec->maxExtWidth = rec->extSeparate ? VarGetInt(session, "ZFLIST.MAXWIDTHEXT") : 0;
    // The same rule for extensions, with a least width of 3 and a default of 6. When extensions
    // are not separate the limit stays 0.
    if (rec->extSeparate && rec->maxExtWidth < 3)
        rec->maxExtWidth = 6;
    // One path or none comes from ZFLIST.PATH; from two on they come from ZMULT.PATH.1,
    // ZMULT.PATH.2 and so on up to the count.
    if (paths <= 1) {
        AddPath(rec, VarGetValue(session, "ZFLIST.PATH"));
    } else {
        char name[32];
        for (int i = 1; i <= paths; i++) {
            snprintf(name, sizeof name, "ZMULT.PATH.%d", i);
            AddPath(rec, VarGetValue(session, name));
        }
    }
    rec->typeMasks.Set(VarGetValue(session, "ZFLIST.TYPE"));
    rec->clickArmed = 1;
    if (FrontEnd* fe = FrontOf(session))
        fe->FramePush(session, "filelist", "FLIST");
    // Pushed before the build, since FileListBuild and the layout calls find their record at the
    // top of the stack and are not given it.
    FileListStackPush(session, rec);
    rec->showDirs = IsTrue(session, "ZFLIST.SHOW.DIRS");
    rec->showFiles = IsTrue(session, "ZFLIST.SHOW.FILES");
    rec->showHidden = IsTrue(session, "ZFLIST.SHOW.HIDDEN");
    rec->showSystem = IsTrue(session, "ZFLIST.SHOW.SYSTEM");
    // The window is created only after a successful build. The show switches above must already be
    // set, because the build decides by them what to load.
    if (FileListBuild(session) != 0 || (Ops().create != nullptr && !Ops().create(session, rec))) {
        FileListEnd(session);
        return -1;
    }
    DirListSort(session, rec->list, VarGetValue(session, "ZFLIST.SORT"));
    rec->frameRepaintPending = 0;
    rec->popupLineCmd = 0;
    // Formatting comes first because it sets the size, date, attribute and action widths. The
    // layout needs these, and the columns in turn need the panes the layout places.
    FileListFormatEntries(session, rec);
    FileListCalcLayout(session);
    FileListCalcColumns(session);
    FileListCount(session);
    FileListMoveRows(session);
    FileListMoveHeadings(session);
    FocusCommand(session, rec);
    // A locked list is not refreshed by FileListResumeShow, so a recursive list does not repeat
    // its load of the whole tree when it comes back to the front.
    if (rec->recursive)
        rec->locked = 1;
    FileListRedraw(session, false);
    FileListSetVScroll(session);
    return 0;
}

// Frees the record and everything it owns, and accepts null. It does not unlink the record, so
// take it off the stack first, as FileListsDestroyAll does.
void FileListDestroy(FileListRec* rec)
{
    if (rec == nullptr)
        return;
    // Removals still pending for this record are dropped first, so that no later flush works on
    // freed memory.
    FileListRemovalsForget(rec);
    if (Ops().destroy != nullptr)
        Ops().destroy(rec);
    DirListFree(rec->list);
    FreePaths(rec);
    MemFree(rec);
}

// Discards the old list of the top record and loads a new one. Returns 0, or -1 on a failed or
// aborted load; whatever was loaded by then stays with the record.
int FileListBuild(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return -1;
    // Marks are cleared while the entries still exist, since the list is freed just below.
    FileListMarksClear(rec);
    rec->buildCount++;
    DirListFree(rec->list);
    rec->list = nullptr;
    // The rows point into the freed list. They stay empty until FileListRedraw assigns them again.
    for (DirEntry*& row : rec->rowEntries)
        row = nullptr;
    // Only ever switched on here, so a list that was built recursively stays recursive when it is
    // rebuilt, whatever the variable says by then.
    if (IsTrue(session, "ZFLIST.RECURS"))
        rec->recursive = 1;
    // With several folders, or a whole tree, the folder of the list no longer tells where an entry
    // lies, so each entry has to carry its own path.
    bool storePaths = rec->recursive || SListCount(&rec->paths) > 1;
    DirListProgressReset();
    DirList* list = nullptr;
    // A recursive build loads the folders even when they are not to be shown, because the file
    // load finds its way through them.
    if ((rec->showDirs || rec->recursive) && !LoadDirectories(session, rec, &list, storePaths))
        return -1;
    if (!FileListShowsFiles(rec)) {
        // Neither folders nor files are wanted. A load with no flags still gives the record a list
        // for the first path, from which the status line and caption take their folder.
        if (list == nullptr)
            rec->list = DirListLoad(session, nullptr, SListNext(&rec->paths) != nullptr
                                                          ? static_cast<FileListPath*>(SListNext(&rec->paths))->folder.text
                                                          : "",
                                    "*.*", 0, false, false);
        return 0;
    }
    uint8_t flags = 0;
    if (rec->showFiles)
        flags |= DIRLOAD_FILES;
    if (rec->showHidden)
        flags |= DIRLOAD_HIDDEN;
    if (rec->showSystem)
        flags |= DIRLOAD_SYSTEM;
    bool ok = rec->recursive ? LoadFilesRecursive(session, rec, &list, flags)
                             : LoadFilesFlat(session, rec, &list, flags, storePaths);
    return ok ? 0 : -1;
}

void FileListDateText(const DirEntry* e, const char* style, char* out, size_t outSize)
{
    // The styles are compared exactly, upper case included. The USA form has no seconds and is 19
    // characters long; the other three are 20.
    if (strcmp(style, "USA") == 0) {
        int hour;
        const char* ampm;
        DateParts(e, &hour, &ampm);
        snprintf(out, outSize, "%2d/%02d/%04d  %2d:%02d%s", e->month, e->day, e->year, hour, e->minute, ampm);
    } else if (strcmp(style, "EUR") == 0) {
        snprintf(out, outSize, "%2d.%02d.%04d  %2d.%02d.%02d", e->day, e->month, e->year, e->hour, e->minute,
                 e->second);
    } else if (strcmp(style, "ISO") == 0) {
        snprintf(out, outSize, "%04d-%02d-%02d  %02d.%02d.%02d", e->year, e->month, e->day, e->hour, e->minute,
                 e->second);
    } else if (strcmp(style, "JIS") == 0) {
        snprintf(out, outSize, "%04d-%02d-%02d  %02d:%02d:%02d", e->year, e->month, e->day, e->hour, e->minute,
                 e->second);
    } else {
        // Any other style gives a fixed text of question marks, which FileListFormatEntry pads to
        // the column width.
        TextCopyBounded(out, outSize, "\\????  ??:??:??");
    }
}

// Makes the info text of all visible entries anew. Call it when the set of visible entries or the
// date style has changed, and before the layout, which uses the widths set here.
void FileListFormatEntries(Session* session, FileListRec* rec)
{
    if (rec == nullptr || rec->list == nullptr)
        return;
    rec->sizeWidth = SizeWidthOfVisibleFiles(rec);
    const char* style = VarGetValue(session, "ZFLIST.FORMAT.DATE");
    rec->dateWidth = strcmp(style, "USA") == 0 ? 19 : 20;
    rec->attrWidth = 4;
    rec->actionWidth = 7;
    // The 8 is the four gaps of two blanks in the info text. With a size width of 5 and a date
    // width of 20 the sum is 5 + 20 + 4 + 7 + 8 = 44, used if it exceeds FLIST_INFO_WIDTH.
    rec->infoWidth = std::max(FLIST_INFO_WIDTH, rec->sizeWidth + rec->dateWidth + rec->attrWidth +
                                                     rec->actionWidth + 8);
    DirList* list = rec->list;
    PoolDestroy(list->propertiesPool);
    list->propertiesCellSize = FLIST_INFO_CELL;
    list->propertiesPool = PoolCreate("Properties", FLIST_INFO_CELL);
    // Destroying the pool left every text pointer dangling, so all of them are cleared, on hidden
    // entries and groups not shown as well. FileListFormatEntry takes a new cell only where it
    // finds null.
    for (DirEntry* e = FirstOf(&list->dirs); e != nullptr; e = NextOf(e))
        e->propertiesText = nullptr;
    for (DirEntry* e = FirstOf(&list->files); e != nullptr; e = NextOf(e))
        e->propertiesText = nullptr;
    if (rec->showDirs)
        for (DirEntry* e = FirstOf(&list->dirs); e != nullptr; e = NextOf(e))
            FileListFormatEntry(rec, list, e, style);
    if (FileListShowsFiles(rec))
        for (DirEntry* e = FirstOf(&list->files); e != nullptr; e = NextOf(e))
            FileListFormatEntry(rec, list, e, style);
}

// Writes the size, date, attributes and a dotted action field into the entry's cell. A second call
// for the same entry reuses its cell; a hidden entry, or one for which no cell can be had, is left
// without text.
void FileListFormatEntry(FileListRec* rec, DirList* list, DirEntry* e, const char* style)
{
    if (e->hidden)
        return;
    if (e->propertiesText == nullptr)
        e->propertiesText = static_cast<char*>(PoolCellAlloc(list->propertiesPool));
    if (e->propertiesText == nullptr)
        return;
    char size[DIRLIST_SIZE_TEXT_MAX + 1];
    if (e->isDirectory)
        TextCopyBounded(size, sizeof size, "<DIR>");
    else
        NumFormatThousands(size, sizeof size, e->size);
    char date[40];
    FileListDateText(e, style, date, sizeof date);
    char attrs[5] = {e->archive ? 'A' : '.', e->readOnly ? 'R' : '.', e->system ? 'S' : '.',
                     e->hiddenAttr ? 'H' : '.', '\0'};
    // This format fixes the column positions: FileListFormatEntries, StartsOf and
    // FileListColumnsCompute count the same widths and two-blank gaps, so a change here has to be
    // made there too.
    int n = snprintf(e->propertiesText, FLIST_INFO_CELL, "%*s  %-*s  %s  .......  ", rec->sizeWidth, size,
                     rec->dateWidth, date, attrs);
    // snprintf returns the length the full text would have had, so it is limited to what fits in
    // the cell.
    e->propertiesLength = std::min(n, FLIST_INFO_CELL - 1);
}

// Measures the visible entries and sets the name and extension widths within their limits. A
// longest name of 45 with a limit of 30 gives 30, and MakeShortName then shortens the names that
// do not fit.
void FileListCalcWidths(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    rec->longestDir = rec->longestFile = rec->longestBase = rec->longestExt = 0;
    for (DirEntry* e = FileListFirstVisible(rec); e != nullptr; e = FileListNextVisible(rec, e)) {
        if (e->isDirectory) {
            rec->longestDir = std::max(rec->longestDir, e->nameLength);
            continue;
        }
        rec->longestFile = std::max(rec->longestFile, e->nameLength);
        // Takes off the extension and its dot: "FILE.TXT" has length 8 and extension length 3,
        // which leaves a base of 4.
        int base = e->extensionLength > 0 ? e->nameLength - e->extensionLength - 1 : e->nameLength;
        rec->longestBase = std::max(rec->longestBase, base);
        rec->longestExt = std::max(rec->longestExt, e->extensionLength);
    }
    rec->longestBase = std::max(rec->longestBase, 4);
    if (rec->extSeparate) {
        rec->nameWidth = std::min(std::max({rec->longestDir, rec->longestBase, 4}), rec->maxNameWidth);
        rec->extWidth = std::min(std::max(rec->longestExt, 3), rec->maxExtWidth);
    } else {
        rec->nameWidth = std::min(std::max({rec->longestDir, rec->longestFile, 4}), rec->maxNameWidth);
        rec->extWidth = 0;
    }
}

// Counts only what is visible, so it must run again after entries are removed or unhidden. The
// scrolling calls limit themselves by the lastIndex set here.
void FileListCount(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    rec->dirCount = rec->fileCount = 0;
    rec->byteTotal = 0;
    if (rec->list != nullptr) {
        if (rec->showDirs)
            for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
                rec->dirCount += e->hidden ? 0 : 1;
        if (FileListShowsFiles(rec))
            for (DirEntry* e = FirstOf(&rec->list->files); e != nullptr; e = NextOf(e))
                if (!e->hidden) {
                    rec->fileCount++;
                    rec->byteTotal += e->size;
                }
    }
    int total = static_cast<int>(rec->dirCount + rec->fileCount);
    // lastIndex is 0 both for an empty list and for a single entry. It is never negative, which
    // FileListTopRow needs for its clamp.
    rec->lastIndex = total > 0 ? total - 1 : 0;
}

namespace {

// Makes a shortened name for an entry that is too wide, once; an existing one is kept. With a
// width of 30, a name of 40 characters becomes its first 27 and "...".
void MakeShortName(FileListRec* rec, DirEntry* e)
{
    if (e->shortName != nullptr)
        return;
    int width = e->nameLength;
    // With separate extensions only the base has to fit the name column. An extension longer than
    // its limit is not split off, so there the whole name is measured.
    if (!e->isDirectory && rec->extSeparate && e->extensionLength > 0 && e->extensionLength <= rec->maxExtWidth)
        width = e->nameLength - e->extensionLength - 1;
    // Below a width of 4 there is no room for a letter in front of the three dots.
    if (width <= rec->nameWidth || rec->nameWidth < 4)
        return;
    std::string s(e->name, static_cast<size_t>(rec->nameWidth - 3));
    s += "...";
    e->shortName = static_cast<char*>(MemAlloc(static_cast<int64_t>(s.size()) + 1));
    if (e->shortName != nullptr)
        memcpy(e->shortName, s.c_str(), s.size() + 1);
}

// Builds the status line from the counts, such as "2 dirs,  15 files,  900 bytes,  sorted by ...",
// so FileListCount must have run before.
void BuildStatus(FileListRec* rec)
{
    std::string s;
    char num[DIRLIST_SIZE_TEXT_MAX + 1];
    // An empty list shows its folder and mask instead. Past this point at least one entry was
    // counted, which means that rec->list is not null.
    if (rec->dirCount == 0 && rec->fileCount == 0) {
        if (rec->list != nullptr)
            s = std::string(rec->list->folder.text) + rec->list->mask.text;
        rec->statusText.Set(s.c_str());
        return;
    }
    if (rec->dirCount > 0) {
        NumFormatThousands(num, sizeof num, rec->dirCount);
        s += std::string(num) + " dirs";
    }
    if (rec->fileCount > 0) {
        if (rec->dirCount > 0)
            s += ",  ";
        NumFormatThousands(num, sizeof num, rec->fileCount);
        s += std::string(num) + " files";
        if (rec->byteTotal != 0) {
            NumFormatThousands(num, sizeof num, rec->byteTotal);
            s += ",  " + std::string(num) + " bytes";
        }
    }
    if (rec->locked)
        s += ",  locked";
    s += ",  sorted by ";
    s += rec->list->sortField.text;
    s += " ";
    if (rec->list->sortField.text[0] != '\0')
        s += rec->list->sortOrder == 'D' ? "DESCENDING" : "ASCENDING";
    rec->statusText.Set(s.c_str());
}

} // namespace

// Assigns entries to the rows from topRow on and hands them to the window; repaint adds the
// drawing. Entries are found by walking from the first visible one, so the cost grows with topRow.
void FileListRedraw(Session* session, bool repaint)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    int rows = std::min(rec->visibleRows, FLIST_ROWS);
    DirEntry* e = FileListFirstVisible(rec);
    for (int i = 0; i < rec->topRow && e != nullptr; i++)
        e = FileListNextVisible(rec, e);
    for (int r = 0; r < FLIST_ROWS; r++) {
        // Rows beyond the visible ones or past the last entry get null, so none keeps pointing to
        // an entry that is no longer there.
        rec->rowEntries[r] = r < rows ? e : nullptr;
        if (r < rows && e != nullptr) {
            MakeShortName(rec, e);
            e = FileListNextVisible(rec, e);
        }
    }
    BuildStatus(rec);
    if (Ops().rowsChanged != nullptr)
        Ops().rowsChanged(session, rec);
    if (repaint)
        FileListRepaint(session);
}

void FileListRepaint(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr && Ops().repaint != nullptr)
        Ops().repaint(session, rec);
}

// Takes one entry out of the top list, its mark included, and updates the display at once unless a
// run of removals is under way.
void FileListRemoveEntry(Session* session, DirEntry* entry)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || entry == nullptr)
        return;
    FileListUnmarkEntry(session, entry);
    // Worked out before the removal, while the entry's fields can still be read. It tells whether
    // the entry was part of the counts.
    const bool counted = !entry->hidden && (entry->isDirectory ? rec->showDirs != 0 : FileListShowsFiles(rec));
    DirListRemoveEntry(rec->list, entry);
    rec->frameRepaintPending = 0;
    rec->popupLineCmd = 0;
    // Within a run of removals the rows are shown once, at its end.
    if (FileListRemovalsTake(rec, entry, counted))
        return;
    FileListShowRemovals(session);
}

void FileListShowRemovals(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    FileListCount(session);
    // Removing entries near the end can leave topRow past the last one: with topRow 9 and a new
    // lastIndex of 8 it moves to 8. The count above must come first.
    if (rec->topRow > rec->lastIndex)
        rec->topRow = rec->lastIndex;
    FileListMoveRows(session);
    FileListMoveHeadings(session);
    FocusCommand(session, rec);
    FileListRedraw(session, true);
}

// Position in percent. The first two rows count as the top and the last two positions as the
// bottom, so the ends are reached exactly; in between, topRow 50 with lastIndex 200 gives 25.
int FileListVScrollPos(const FileListRec* rec)
{
    if (rec->topRow < 2)
        return 0;
    if (rec->topRow >= rec->lastIndex - 1)
        return 100;
    return rec->lastIndex > 0 ? static_cast<int>(static_cast<int64_t>(rec->topRow) * 100 / rec->lastIndex) : 0;
}

// The same in percent of infoWidth. The right end is infoWidth - 1, the farthest offset
// FileListScrollRight allows.
int FileListHScrollPos(const FileListRec* rec)
{
    if (rec->hOffset == 0)
        return 0;
    if (rec->hOffset >= rec->infoWidth - 1)
        return 100;
    return rec->infoWidth > 0 ? rec->hOffset * 100 / rec->infoWidth : 0;
}

void FileListSetVScroll(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr && Ops().setScroll != nullptr)
        Ops().setScroll(session, rec);
}

void FileListSetHScroll(Session* session)
{
    // One callback sets both scroll bars, so the horizontal case goes the same way.
    FileListSetVScroll(session);
}

// --- Scrolling --------------------------------------------------------------------

namespace {

void AfterScroll(Session* session, FileListRec* rec)
{
    FileListRedraw(session, true);
    FileListRowTexts(rec);
    FileListSetVScroll(session);
}

// Keeps the focus on the same entry when the list scrolls by one row: scrolling up moves the
// entries one row down, hence delta 1. Larger steps leave the focus on its row.
void MoveFocusRow(Session* session, FileListRec* rec, int delta, int n)
{
    if (n != 1 || Ops().focusedRow == nullptr || Ops().focusRow == nullptr)
        return;
    int row = Ops().focusedRow(session, rec);
    if (row < 0)
        return;
    int target = row + delta;
    // An entry that leaves the visible rows cannot take the focus along, so the focus stays where
    // it is.
    if (target >= 0 && target < rec->visibleRows)
        Ops().focusRow(session, rec, target);
}

} // namespace

// Does nothing at the top of the list. A count of zero or less means one row, and a count larger
// than topRow stops at the first entry.
void FileListScrollUp(Session* session, int n)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->topRow == 0)
        return;
    if (n <= 0)
        n = 1;
    rec->topRow = std::max(0, rec->topRow - n);
    MoveFocusRow(session, rec, 1, n);
    AfterScroll(session, rec);
}

void FileListScrollDown(Session* session, int n)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->topRow >= rec->lastIndex)
        return;
    if (n <= 0)
        n = 1;
    // Added in 64 bits, so that a very large n cannot overflow before the limit is applied.
    rec->topRow = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rec->topRow) + n, rec->lastIndex));
    MoveFocusRow(session, rec, -1, n);
    AfterScroll(session, rec);
}

void FileListPageUp(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    // A topRow equal to or below the page size goes straight to 0: with 20 rows, 35 moves to 15
    // and 20 moves to 0.
    rec->topRow = rec->topRow > rec->visibleRows ? rec->topRow - rec->visibleRows : 0;
    FocusCommand(session, rec);
    AfterScroll(session, rec);
}

void FileListPageDown(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    // The last page may be partly empty, since topRow can go as far as the last entry itself.
    rec->topRow = std::min(rec->topRow + rec->visibleRows, rec->lastIndex);
    FocusCommand(session, rec);
    AfterScroll(session, rec);
}

void FileListTopRow(Session* session, int row)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    rec->topRow = std::clamp(row, 0, rec->lastIndex);
    AfterScroll(session, rec);
}

namespace {

// The headings depend on hOffset, so their columns are computed again before they are moved. The
// panes keep their places and need no new layout.
void AfterSideScroll(Session* session, FileListRec* rec)
{
    FileListRedraw(session, true);
    FileListCalcColumns(session);
    FileListMoveHeadings(session);
    FileListSetHScroll(session);
}

} // namespace

void FileListScrollLeft(Session* session, int n)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    rec->hOffset = std::max(0, rec->hOffset - std::max(n, 1));
    AfterSideScroll(session, rec);
}

void FileListScrollRight(Session* session, int n)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    int64_t offset = static_cast<int64_t>(rec->hOffset) + std::max(n, 1);
    // Stops one short of infoWidth, so at least one character position of the info text remains in
    // view.
    rec->hOffset = static_cast<int32_t>(std::min<int64_t>(offset, rec->infoWidth - 1));
    AfterSideScroll(session, rec);
}

namespace {

// Starting positions of the columns in the info text, counted from 1, while hOffset counts from 0.
// end is where the folder path begins.
struct ColumnStarts {
    int date, attr, action, end;
};

ColumnStarts StartsOf(const FileListRec* rec)
{
    ColumnStarts c;
    // With a size width of 5, a date width of 20, and 4 and 7 for attributes and actions, the
    // starts are 8, 30, 36 and 45.
    c.date = rec->sizeWidth + 3;
    c.attr = c.date + rec->dateWidth + 2;
    c.action = c.attr + rec->attrWidth + 2;
    c.end = c.action + rec->actionWidth + 2;
    return c;
}

} // namespace

// Goes to the nearest column start left of the current position. With the starts 1, 8, 30, 36 and
// 45, offset 10 is position 11, so the target is 8 and the new offset 7.
void FileListScrollLeftColumn(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    int p = rec->hOffset + 1;
    if (p < 2)
        return;
    ColumnStarts c = StartsOf(rec);
    int starts[] = {1, c.date, c.attr, c.action, c.end};
    // The starts rise from left to right, so the last one below p is the nearest.
    int target = 1;
    for (int s : starts)
        if (s < p)
            target = s;
    rec->hOffset = target - 1;
    AfterSideScroll(session, rec);
}

void FileListScrollRightColumn(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    int p = rec->hOffset + 1;
    ColumnStarts c = StartsOf(rec);
    // Used when p is already at or past the last start: inside the folder path the call moves by
    // one character.
    int target = p + 1;
    for (int s : {c.date, c.attr, c.action, c.end}) {
        if (p < s) {
            target = s;
            break;
        }
    }
    rec->hOffset = std::min(target - 1, rec->infoWidth - 1);
    AfterSideScroll(session, rec);
}

void FileListRowTexts(FileListRec* rec)
{
    // The rows show their entries' pending commands when the window
    // refreshes its fields (rowsChanged); nothing to keep here.
    (void)rec;
}

void FileListShowAll(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return;
    // Back to the top, since the folders that reappear stand before the files and shift all
    // positions.
    rec->topRow = 0;
    for (DirEntry* e = FirstOf(&rec->list->dirs); e != nullptr; e = NextOf(e))
        e->hidden = 0;
    // Hidden entries are skipped by the formatting, so the folders just unhidden have no info text
    // until this call.
    FileListFormatEntries(session, rec);
    FileListCount(session);
    FileListRedraw(session, true);
    FileListMoveRows(session);
    FocusCommand(session, rec);
    FileListSetVScroll(session);
}

void FileListResize(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    FileListCalcLayout(session);
    FileListCalcColumns(session);
    FileListRedraw(session, true);
    // session can be used without a test here, because FileListStackTop returned a record. Rows
    // and focus are touched only while a file list is the top frame, so that a dialog above it is
    // left alone.
    const char* top = session->frontEnd != nullptr ? session->frontEnd->TopFrameKind(session) : nullptr;
    if (top != nullptr && strcmp(top, "filelist") == 0) {
        FileListMoveRows(session);
        FileListMoveHeadings(session);
        FocusCommand(session, rec);
        FileListRepaint(session);
    }
}

void FileListResumeShow(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (rec->refreshOnResume && !rec->locked) {
        // Cleared before the command runs, so the refresh is requested once only. A locked list
        // does not get here and keeps the flag.
        rec->refreshOnResume = 0;
        FileListCommand(session, "REFRESH");
        return;
    }
    FileListActionTexts(session);
    FileListRefresh(session);
    FileListMoveRows(session);
    FocusCommand(session, rec);
    // The window comes back from size 0, where none of its controls could
    // be drawn: every one of them is drawn anew, not the frame alone.
    FileListRepaint(session);
}

void FileListHide(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr && Ops().hide != nullptr)
        Ops().hide(session, rec);
}

void FileListFocusCommand(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr)
        FocusCommand(session, rec);
}

// Pops each record before freeing it, so the stack never holds a freed one.
void FileListsDestroyAll(Session* session)
{
    while (FileListRec* rec = FileListStackPop(session))
        FileListDestroy(rec);
}

// Gives the folder of the loaded list, or the first path while there is no list. The text belongs
// to the record, so do not keep the pointer beyond a rebuild or the record's end.
const char* FileListDirectory(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return nullptr;
    if (rec->list != nullptr)
        return rec->list->folder.text;
    auto* path = static_cast<FileListPath*>(SListNext(&rec->paths));
    return path != nullptr ? path->folder.text : nullptr;
}

void FileListCaption(const FileListRec* rec, char* out, size_t outSize)
{
    std::string folder = rec->list != nullptr ? rec->list->folder.text : "";
    // The closing backslash is dropped from "C:\SRC\" but kept for "C:\", where it is part of the
    // root's name.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
        folder.pop_back();
    std::string text = "File List (" + (rec->list != nullptr && rec->list->hasPaths ? std::string("multi-path")
                                                                                     : folder) +
                       ")";
    TextCopyBounded(out, outSize, text.c_str());
}

void FileListNameText(const FileListRec* rec, const DirEntry* e, char* out, size_t outSize)
{
    if (e == nullptr) {
        // A row without an entry gets blanks in the full width, which overwrite the name shown
        // there before.
        std::string blanks(static_cast<size_t>(std::max(rec->nameWidth, 0)), ' ');
        TextCopyBounded(out, outSize, blanks.c_str());
        return;
    }
    if (e->shortName != nullptr) {
        TextCopyBounded(out, outSize, e->shortName);
        return;
    }
    // The same condition as in MakeShortName; the two must agree, or a name would be measured one
    // way and shown another.
    if (!e->isDirectory && rec->extSeparate && e->extensionLength > 0 && e->extensionLength <= rec->maxExtWidth) {
        std::string base(e->name, static_cast<size_t>(e->nameLength - e->extensionLength - 1));
        // Pads the base to the name width and one blank, so the extensions line up: with a width
        // of 8, "READ.TXT" becomes "READ", five blanks and "TXT". The dot is not shown.
        base.resize(static_cast<size_t>(std::max<int>(rec->nameWidth + 1, static_cast<int>(base.size()))), ' ');
        base += e->name + (e->nameLength - e->extensionLength);
        TextCopyBounded(out, outSize, base.c_str());
        return;
    }
    TextCopyBounded(out, outSize, e->name);
}

// Gives the part of the info text from hOffset on, followed by the folder path in a multi-path
// list. With chars of 0 or more the result is cut or padded to exactly that length; a negative
// value leaves its length alone.
void FileListInfoText(const FileListRec* rec, const DirEntry* e, int chars, char* out, size_t outSize)
{
    std::string text;
    if (e != nullptr) {
        std::string info = e->propertiesText != nullptr ? e->propertiesText : "";
        std::string path;
        if (rec->list != nullptr && rec->list->hasPaths)
            path = e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
        std::string whole = info + path;
        // An offset at or past the end leaves the text empty; substr would throw for one beyond
        // it.
        if (static_cast<size_t>(rec->hOffset) < whole.size())
            text = whole.substr(static_cast<size_t>(rec->hOffset));
    }
    if (chars >= 0) {
        text.resize(static_cast<size_t>(chars), ' ');
    }
    TextCopyBounded(out, outSize, text.c_str());
}

// --- Layout -------------------------------------------------------------------------

void FileListCalcLayout(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    // The name and extension widths go into the pane sizes, so they are measured first.
    FileListCalcWidths(session);
    FileListMetrics m = {};
    if (Ops().metrics == nullptr || !Ops().metrics(session, &m)) {
        // Without a window: a grid of 8 by 16 pixels in a window of 100
        // by 40 characters, so rows and paging still have a size.
        m = {8, 16, 800, 40 * 20, true, 0, 0, 0, 0};
    }
    FileListLayoutCompute(rec, m);
    // The window may report its own number of rows, which replaces the computed one within 0 and
    // FLIST_ROWS.
    if (Ops().listRows != nullptr)
        rec->visibleRows = std::clamp(Ops().listRows(session, rec), 0, FLIST_ROWS);
}

void FileListCalcColumns(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    FileListMetrics m = {};
    if (Ops().metrics == nullptr || !Ops().metrics(session, &m))
        m = {8, 16, 800, 40 * 20, true, 0, 0, 0, 0};
    FileListColumnsCompute(rec, m);
}

void FileListMoveRows(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr && Ops().moveRows != nullptr)
        Ops().moveRows(session, rec);
}

void FileListMoveHeadings(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec != nullptr && Ops().moveHeadings != nullptr)
        Ops().moveHeadings(session, rec);
}

// Places the controls in pixels from the text widths and window measures, and sets visibleRows. It
// makes no window calls; FileListMoveRows and FileListMoveHeadings pass the result on.
void FileListLayoutCompute(FileListRec* rec, const FileListMetrics& m)
{
    FileListGeometry& g = rec->geo;
    int cw = m.charWidth;
    int lh = m.lineHeight;
    bool paths = rec->list != nullptr && rec->list->hasPaths;
    g.width = m.mainWidth - 2 - (m.maximized ? 0 : 2 * m.frameWidth);
    g.height = m.mainHeight - m.captionHeight - 2 - (m.maximized ? 2 : 2 * m.frameHeight) - m.menuHeight;
    int cwidth;
    g.wide = false;
    // Folder paths can be of any length, so a multi-path list takes the full width and always has
    // a horizontal scroll bar.
    if (paths) {
        cwidth = g.width;
        g.wide = true;
    } else {
        int chars = rec->nameWidth + 4 + (rec->extSeparate ? rec->extWidth + 2 : 0) + rec->sizeWidth + rec->dateWidth +
                    rec->attrWidth + rec->actionWidth + 8;
        // With a name width of 12, a size width of 5, a date width of 20 and no separate extension
        // this is 60 characters. At 8 by 16 pixels that makes 480 + 16 + 5 = 501.
        cwidth = chars * cw + lh + 5;
        if (cwidth > g.width) {
            cwidth = g.width - cw;
            g.wide = true;
        }
    }
    int rowH = lh + 4;
    g.command = {3, 4, 0, rowH};
    // In a window narrower than 22 characters the command field keeps width 0, and the buttons
    // move to the left edge.
    if (g.width >= 22 * cw) {
        int w = cwidth - 13 * cw - 5;
        if (m.maximized)
            w += paths ? -cw / 2 : cw / 2;
        else if (paths)
            w -= cw;
        w += m.maximized ? -2 : 2;
        g.command.width = std::max(w, 0);
    }
    int backX = g.command.x + g.command.width + (g.command.width > 0 ? 1 : 0);
    g.back = {backX, 4, 2 * cw, rowH};
    g.open = {backX + 3 * cw, 4, 6 * cw, rowH};
    g.close = {backX + 10 * cw, 4, 2 * cw, rowH};
    g.rowTop = 2 * lh + 16;
    g.rowHeight = rowH;
    g.lcmd = {3, g.rowTop, 3 * cw, rowH};
    int nameW = rec->nameWidth * cw + (rec->extSeparate ? (rec->extWidth + 1) * cw : 0) + 2 * cw;
    g.namePane = {3 * cw + 5, g.rowTop, nameW, rowH};
    int infoW = cwidth - nameW - 3 * cw - lh - 7 - (paths ? 4 + 2 * m.frameWidth : 0);
    // Rounded down to whole characters and then reduced by one pixel: 342 at 8 pixels becomes 336
    // and then 335. FileListColumnsCompute adds the pixel back to get 42 characters.
    if (cw > 0)
        infoW = infoW / cw * cw;
    if (infoW > 0)
        infoW -= 1;
    infoW = std::max(infoW, 0);
    g.infoPane = {g.namePane.x + nameW, g.rowTop, infoW, rowH};
    // What is left for rows after the headings, the status line and, if wide, the scroll bar. A
    // height of 796 with lines of 16 leaves 725, or 36 rows of 20 pixels; a wide list has 704 and
    // 35 rows.
    int area = g.height - 3 * lh - 23 - (g.wide ? lh + 5 : 0);
    int fit = area > 0 && rowH > 0 ? area / rowH : 0;
    g.visibleRows = std::min(fit, FLIST_ROWS);
    rec->visibleRows = g.visibleRows;
    g.vscroll = {g.infoPane.x + infoW + 1, g.rowTop, lh + 4, fit * rowH + 1};
    int lastRowBottom = g.rowTop + g.visibleRows * rowH;
    if (g.wide) {
        // Without an info pane there is nothing to scroll sideways, so the bar and its corner get
        // no size.
        int hw = infoW > 0 ? nameW + infoW + 3 : 0;
        g.hscroll = {g.namePane.x - 2, lastRowBottom + 1, hw, hw > 0 ? rowH : 0};
        g.corner = hw > 0 ? FileListRect{g.infoPane.x + infoW, g.hscroll.y - 1, lh + 5, rowH + 1}
                          : FileListRect{0, 0, 0, 0};
        g.status = {3, g.hscroll.y + g.hscroll.height + 3, g.width - cw - 4, lh};
    } else {
        g.hscroll = {0, 0, 0, 0};
        g.corner = {0, 0, 0, 0};
        g.status = {3, lastRowBottom + 3, g.width - cw - 4, lh};
    }
}

// Places the headings over the panes, so FileListLayoutCompute must have set these first. Headings
// scrolled out or without room get width 0.
void FileListColumnsCompute(FileListRec* rec, const FileListMetrics& m)
{
    FileListGeometry& g = rec->geo;
    int cw = m.charWidth;
    int lh = m.lineHeight;
    bool paths = rec->list != nullptr && rec->list->hasPaths;
    for (FileListRect& r : g.headings)
        r = {0, 0, 0, 0};
    int y = lh + 12;
    int h = lh + 4;
    FileListRect& name = g.headings[FLIST_HEAD_NAME];
    name = {g.namePane.x - 2, y, rec->nameWidth * cw + 2 + (rec->extSeparate ? cw : 2 * cw), h};
    int x = name.x + name.width;
    if (rec->extSeparate && rec->extWidth > 0) {
        g.headings[FLIST_HEAD_EXT] = {x, y, (rec->extWidth + 2) * cw, h};
        x += g.headings[FLIST_HEAD_EXT].width;
    }
    int cols[4] = {rec->sizeWidth + 2, rec->dateWidth + 2, rec->attrWidth + 2, rec->actionWidth + (paths ? 2 : 1)};
    int off = rec->hOffset;
    // Uses up the scroll offset from left to right. With an offset of 10 and columns of 7, 22, 6
    // and 8, the first shrinks to 0 and the second to 19, and the other two stay whole.
    for (int& c : cols) {
        int cut = std::min(off, c);
        c -= cut;
        off -= cut;
    }
    int room = cw > 0 ? (g.infoPane.width + 1) / cw : 0;
    int used = 0;
    const int heads[4] = {FLIST_HEAD_SIZE, FLIST_HEAD_DATE, FLIST_HEAD_ATTR, FLIST_HEAD_ACTION};
    for (int i = 0; i < 4; i++) {
        // Each heading gets what the ones before it left of the pane, so the last ones are cut
        // short or vanish in a narrow window.
        int chars = std::max(0, std::min(cols[i], room - used));
        used += chars;
        g.headings[heads[i]] = {x, y, chars * cw, h};
        x += chars * cw;
    }
    if (paths) {
        // The path heading fills the remaining pixels up to the edge of the info pane, and gets
        // width 0 when nothing remains.
        int rest = g.infoPane.x + g.infoPane.width + 1 - x;
        g.headings[FLIST_HEAD_PATH] = {x, y, std::max(rest, 0), h};
    }
}
