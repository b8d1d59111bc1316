// Loading, sorting and freeing directory lists.
#include "filelist/dir_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// Builds, sorts and frees directory lists, each holding a chain of directories and a chain of
// files whose entries and names live in pools. DirListLoad checks the folder and sets the limit,
// then ScanDir walks the folder through g_scan and hands wanted items to AddEntry; a list passed
// in again is added to, not emptied. DirListSort moves the entries into vectors, orders them and
// links the same entries back. The scan functions, the progress text and the flag of the limit
// notice are globals shared by all lists. A list must end in DirListFree, which releases strings
// and pools together.
constexpr int kNameCellSizes[4] = {32, 64, 128, 256};
// Indexed like kNameCellSizes, with the same pool number that NameCell chooses.
constexpr const char* kNamePoolNames[4] = {"DirList32", "DirList64", "DirList128", "DirList256"};

// Stays set across loads and lists until DirListLimitMessageReset clears it, so the notice does
// not come up again with every load.
bool g_limitShown = false;
const DirListScanOps kPlatformScan = {PlatDirFirst, PlatDirNext, PlatDirClose};
const DirListScanOps* g_scan = &kPlatformScan;
std::string g_progressText;
int g_progressCounter = 0;

FrontEnd* FrontOf(Session* session)
{
    return session != nullptr ? session->frontEnd : nullptr;
}

void WaitCursor(Session* session, bool on)
{
    if (FrontEnd* fe = FrontOf(session))
        fe->WaitCursor(session, on);
}

void RestoreCaption(Session* session)
{
    if (FrontEnd* fe = FrontOf(session))
        fe->SetTitle(session, nullptr);
}

bool FolderWellFormed(const char* folder)
{
    // Accepts "\\server..." or a letter followed by ":\". Each test runs only if the one before it
    // matched, so a short text such as "C" is not read past its terminator.
    if (folder[0] == '\\' && folder[1] == '\\')
        return true;
    return isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' && folder[2] == '\\';
}

bool IsRecycleName(const char* name)
{
    return strcmp(name, "RECYCLED") == 0 || strcmp(name, "RECYCLER") == 0;
}

char* CopyOwned(const char* text, size_t length)
{
    // The extra byte holds the terminator. The copy belongs to the entry, and FreeEntries releases
    // it.
    char* copy = static_cast<char*>(MemAlloc(static_cast<int64_t>(length) + 1));
    if (copy != nullptr) {
        memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

char* NameCell(DirList* list, const char* name, size_t length)
{
    // The bounds are one below the cell sizes to leave room for the terminator: a name of 31
    // characters fits the 32-byte cell, one of 40 takes the 64-byte cell. Each pool is created
    // when the first name of its size arrives.
    int pool = length <= 31 ? 0 : length <= 63 ? 1 : length <= 127 ? 2 : 3;
    if (list->namePools[pool] == nullptr)
        list->namePools[pool] = PoolCreate(kNamePoolNames[pool], kNameCellSizes[pool]);
    char* cell = static_cast<char*>(PoolCellAlloc(list->namePools[pool]));
    if (cell != nullptr)
        TextCopyBounded(cell, static_cast<size_t>(kNameCellSizes[pool]), name);
    return cell;
}

void AddEntry(Session* session, DirList* list, const char* folder, const PlatDirEntry& item, bool storePaths,
              bool directory)
{
    DirEntry* entry = static_cast<DirEntry*>(PoolCellAlloc(list->entryPool));
    if (entry == nullptr)
        return;
    // Counts directories and files together; this is the number LimitReached holds against
    // maxEntries.
    list->total++;
    DirListProgressDot(session, "Load", list->total, 100);
    // Later code relies on the cleared fields: a null folderPath means that paths were not stored,
    // and a zero hidden or action is the starting state.
    memset(entry, 0, sizeof *entry);
    entry->isDirectory = directory ? 1 : 0;
    ListAppend(directory ? &list->dirs : &list->files, entry);
    if (storePaths) {
        size_t length = strlen(folder);
        entry->folderPath = CopyOwned(folder, length);
        entry->folderLength = static_cast<int32_t>(length);
    }
    size_t nameLength = strlen(item.name);
    entry->name = NameCell(list, item.name, nameLength);
    // Measured on the stored cell and not on the scanned name, so the length fits the text that is
    // really there, even when the cell could not be allocated.
    entry->nameLength = static_cast<int32_t>(strlen(entry->name != nullptr ? entry->name : ""));
    char ext[DIRLIST_EXT_MAX + 1];
    DirEntryExtension(item.name, ext, sizeof ext);
    entry->extension.Set(ext);
    entry->extensionLength = static_cast<int32_t>(strlen(ext));
    entry->archive = (item.attributes & PLAT_ATTR_ARCHIVE) != 0;
    entry->readOnly = (item.attributes & PLAT_ATTR_READONLY) != 0;
    entry->system = (item.attributes & PLAT_ATTR_SYSTEM) != 0;
    entry->hiddenAttr = (item.attributes & PLAT_ATTR_HIDDEN) != 0;
    entry->isLink = (item.attributes & PLAT_ATTR_REPARSE_POINT) != 0;
    DirEntrySetSize(entry, directory ? 0 : item.size);
    DirEntrySetDate(entry, item.modified.ticks);
}

bool WantFile(const PlatDirEntry& item, uint8_t flags)
{
    bool hidden = (item.attributes & PLAT_ATTR_HIDDEN) != 0;
    bool system = (item.attributes & PLAT_ATTR_SYSTEM) != 0;
    // One matching flag is enough: a file both hidden and system is taken with DIRLOAD_HIDDEN
    // alone. DIRLOAD_FILES stands for ordinary files only, so a hidden file does not pass with
    // that flag by itself.
    if (((flags & DIRLOAD_HIDDEN) != 0 && hidden) || ((flags & DIRLOAD_SYSTEM) != 0 && system))
        return true;
    return (flags & DIRLOAD_FILES) != 0 && !hidden && !system;
}

bool LimitReached(const DirList* list)
{
    return list->total >= list->maxEntries;
}

// Records a folder whose directories were listed; true when it was listed
// before (a second directory mask scans each folder once).
bool AlreadyScanned(DirList* list, const char* folder)
{
    // The slots fill from the front, so the first empty one ends the search and takes the folder.
    // They belong to the list, which is why a second DirListLoad on the same list still knows the
    // folders of the first.
    for (auto& slot : list->scanned) {
        if (slot.text[0] == '\0') {
            slot.Set(folder);
            return false;
        }
        if (strcmp(slot.text, folder) == 0)
            return true;
    }
    return false;
}

bool EscapeWanted(Session* session)
{
    FrontEnd* fe = FrontOf(session);
    return fe != nullptr && fe->EscapePressed(session);
}

// The folder must end in a backslash, because the mask and the names of subfolders are appended to
// it directly. Only a directory load descends: with dirsMode false the directories are skipped
// before the recursive call is reached.
void ScanDir(Session* session, DirList* list, const std::string& folder, const char* mask, bool storePaths,
             bool recurse, bool dirsMode)
{
    std::string pattern;
    const char* dirName = session != nullptr ? VarGetValue(session, "ZFLIST.DIRNAME") : "";
    bool allDirs = true;
    // The mask goes into a directory scan only here. When recursing, all directories must be read,
    // as one that does not fit the mask may hold others that do; DirListLoad hides the unwanted
    // ones afterwards. A file scan takes the other branch and uses its mask there.
    if (dirsMode && !recurse && strcmp(dirName, "*.*") != 0) {
        pattern = folder + mask;
        allDirs = false;
    } else {
        pattern = folder + (dirsMode ? "*.*" : mask);
    }
    // Only scans that read every directory are recorded. A scan by mask may find other entries
    // next time and has to run again.
    if (dirsMode && allDirs && AlreadyScanned(list, folder.c_str()))
        return;
    PlatDirEntry item;
    PlatDirScan* scan = g_scan->first(pattern.c_str(), &item);
    if (scan == nullptr)
        return;
    do {
        // Tested before each item, so a limit or an abort reached in a subfolder also stops the
        // loops of the folders above it. Leaving by break still reaches the close call below.
        if (list->aborted || LimitReached(list))
            break;
        bool isDir = (item.attributes & PLAT_ATTR_DIRECTORY) != 0;
        // In a do-while loop, continue goes on to the condition, so the next item is fetched and
        // the scan does not stall.
        if (isDir != dirsMode)
            continue;
        if (!isDir) {
            if (WantFile(item, list->loadFlags)) {
                list->fileCount++;
                AddEntry(session, list, folder.c_str(), item, storePaths, false);
            }
            continue;
        }
        // The entries "." and ".." would lead the recursion round in circles. The test drops every
        // directory whose name starts with a dot along with them.
        if (item.name[0] == '.' || IsRecycleName(item.name))
            continue;
        list->dirCount++;
        AddEntry(session, list, folder.c_str(), item, storePaths, true);
        // A junction or symbolic link may lead out of the tree, or in a
        // circle back into it: it is listed, never entered.
        if (!recurse || list->aborted || (item.attributes & PLAT_ATTR_REPARSE_POINT) != 0)
            continue;
        // Asked once per directory, before going into it. The flag ends the loops at all levels
        // and later makes DirListSort leave the list alone.
        if (EscapeWanted(session)) {
            list->aborted = 1;
            break;
        }
        // The parent was added before this call, so the list is in depth-first order with each
        // directory ahead of its contents. The scan of this folder stays open while the deeper
        // ones run.
        ScanDir(session, list, folder + item.name + "\\", mask, storePaths, recurse, dirsMode);
    } while (g_scan->next(scan, &item));
    g_scan->close(scan);
}

bool PrefixMatches(const std::string& prefix, const char* name)
{
    // The prefix must already be in upper case, as HideDirsNotMatching makes it. A '?' fits any
    // character and even a missing one: "AB?" matches "ABC" and also "AB".
    size_t n = strlen(name);
    for (size_t i = 0; i < prefix.size(); i++) {
        char c = prefix[i];
        if (c == '?')
            continue;
        if (i >= n || toupper(static_cast<unsigned char>(name[i])) != c)
            return false;
    }
    return true;
}

void HideDirsNotMatching(DirList* list, const char* mask)
{
    // Only the text before the first '*' counts: "ab*x" becomes the prefix "AB", and a mask "ab"
    // without a star also keeps "ABC". Directories that do not fit stay in the list and its counts
    // and are just marked hidden.
    std::string prefix;
    for (const char* p = mask; *p != '\0' && *p != '*'; p++)
        prefix += static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    for (auto* e = static_cast<DirEntry*>(SListNext(&list->dirs)); e != nullptr;
         e = static_cast<DirEntry*>(ListNext(e)))
        if (!PrefixMatches(prefix, e->name))
            e->hidden = 1;
}

void ShowLimitOnce(Session* session, const DirList* list)
{
    if (g_limitShown)
        return;
    g_limitShown = true;
    MsgOutFmt(session, 1, 1,
              "File List limited to %d files, click on menu OPTIONS, item FILE LIST to change limit.",
              list->maxEntries);
}

void FreeEntries(ListHead* head)
{
    // Frees only the strings allocated one by one; entries and names go with their pools. It has
    // to run before the entry pool is destroyed, since it walks the entries themselves.
    for (auto* e = static_cast<DirEntry*>(SListNext(head)); e != nullptr; e = static_cast<DirEntry*>(ListNext(e))) {
        MemFree(e->folderPath);
        MemFree(e->shortName);
    }
}

// --- Sorting ------------------------------------------------------------------

using Entries = std::vector<DirEntry*>;

Entries TakeAll(ListHead* head)
{
    Entries out;
    out.reserve(static_cast<size_t>(ListCount(head)));
    // Empties the chain, so until PutBack runs the vector alone holds the entries.
    while (void* node = ListPopHead(head))
        out.push_back(static_cast<DirEntry*>(node));
    return out;
}

void PutBack(Session* session, ListHead* head, const Entries& entries, int* filed)
{
    // The counter is shared by the directories and the files, so the progress dots run on from one
    // chain to the next.
    for (DirEntry* e : entries) {
        ListAppend(head, e);
        DirListProgressDot(session, "Sort", ++*filed, 400);
    }
}

// The first-letter bucket: 0 for every first character that is not a
// letter, then 1 to 26 for A to Z in either case.
int NameBucket(const DirEntry* e)
{
    unsigned char c = static_cast<unsigned char>(e->name[0]);
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 1;
    return 0;
}

int CompareLower(const char* a, const char* b)
{
    // Bytes are compared as unsigned, so characters above 127 do not turn negative and sort before
    // the letters. The terminator is the smallest value, which puts "ab" before "abc".
    for (;; a++, b++) {
        unsigned char x = static_cast<unsigned char>(tolower(static_cast<unsigned char>(*a)));
        unsigned char y = static_cast<unsigned char>(tolower(static_cast<unsigned char>(*b)));
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

bool NameLess(const DirEntry* a, const DirEntry* b)
{
    int ba = NameBucket(a);
    int bb = NameBucket(b);
    // The bucket outranks the text: '{' has a higher code than any letter, yet "{a}" comes before
    // "abc" because its bucket is 0 and the other's is 1.
    if (ba != bb)
        return ba < bb;
    return CompareLower(a->name, b->name) < 0;
}

void SortByName(Entries* v, bool descending)
{
    std::stable_sort(v->begin(), v->end(), NameLess);
    // Reversing the finished order also turns round names that differ only in case, unlike a sort
    // with the comparison reversed.
    if (descending)
        std::reverse(v->begin(), v->end());
}

// Ordered by a number; entries of equal keys end up in the reverse of their
// previous order (each goes before the first entry whose key is not
// smaller); descending reverses the whole result.
template <typename Key>
void SortByNumber(Entries* v, bool descending, Key key)
{
    // With a=5, b=5, c=1 the reversal gives c, b, a and the stable sort then c, b, a: the equal
    // keys have changed places. Descending turns this into a, b, c.
    std::reverse(v->begin(), v->end());
    std::stable_sort(v->begin(), v->end(), [&](const DirEntry* a, const DirEntry* b) { return key(a) < key(b); });
    if (descending)
        std::reverse(v->begin(), v->end());
}

// Groups of equal keys in byte order; inside a group the previous order
// stays; descending reverses the order of the groups only.
template <typename Key>
void SortByGroup(Entries* v, bool descending, Key key)
{
    std::stable_sort(v->begin(), v->end(), [&](const DirEntry* a, const DirEntry* b) {
        // Equal keys answer false in both directions, which the sort needs for a consistent order
        // and which keeps the previous order inside a group.
        int c = strcmp(key(a).c_str(), key(b).c_str());
        return descending ? c > 0 : c < 0;
    });
}

std::string AttrKey(const DirEntry* e)
{
    char key[5];
    DirEntryAttrKey(e, key);
    return key;
}

void SortByExt(Entries* v, bool descending)
{
    // Sorting by name first gives the order inside each extension, as the stable sort below keeps
    // it. That inner order is ascending even when the extensions descend.
    SortByName(v, false);
    // No extension first when ascending, last when descending.
    std::stable_sort(v->begin(), v->end(), [&](const DirEntry* a, const DirEntry* b) {
        bool ea = a->extension.text[0] == '\0';
        bool eb = b->extension.text[0] == '\0';
        if (ea != eb)
            return descending ? eb : ea;
        int c = strcmp(a->extension.text, b->extension.text);
        return descending ? c > 0 : c < 0;
    });
}

bool SortPath(Entries* v, bool descending)
{
    SortByName(v, false);
    // Builds a string from folderPath, which must not be null here; SortList looks for a stored
    // path before it calls this.
    SortByGroup(v, descending, [](const DirEntry* e) { return std::string(e->folderPath); });
    return true;
}

enum class Field { Name, Ext, Size, Date, Attr, Action, Path };

struct FieldRow {
    const char* word;
    Field field;
};

// The words are in upper case because SplitWords delivers them so. The first row is the default
// field of DirListSort and has to stay NAME.
constexpr FieldRow kFields[] = {
    {"NAME", Field::Name}, {"EXT", Field::Ext},       {"SIZE", Field::Size}, {"DATE", Field::Date},
    {"ATTR", Field::Attr}, {"ACTION", Field::Action}, {"PATH", Field::Path},
};

const FieldRow* FieldOf(const std::string& word)
{
    for (const FieldRow& row : kFields)
        if (word == row.word)
            return &row;
    return nullptr;
}

void SortList(Session* session, DirList* list, Field field, bool descending)
{
    int filed = 0;
    Entries dirs = TakeAll(&list->dirs);
    Entries files = TakeAll(&list->files);
    bool pathsKnown = true;
    if (field == Field::Path) {
        // The first entry, a directory if there is one, tells whether paths were stored. Without
        // them a PATH sort leaves the order as it was.
        DirEntry* first = !dirs.empty() ? dirs.front() : !files.empty() ? files.front() : nullptr;
        pathsKnown = first != nullptr && first->folderPath != nullptr;
    }
    auto size = [](const DirEntry* e) { return e->size; };
    auto date = [](const DirEntry* e) { return DirEntryTimeKey(e); };
    auto action = [](const DirEntry* e) { return std::string(DirEntryActionKey(e)); };
    // Extension, size, attributes and action order the files only; the directories are then sorted
    // by ascending name whatever the order word says. Name, date and path apply to both chains.
    switch (field) {
    case Field::Name: SortByName(&dirs, descending); SortByName(&files, descending); break;
    case Field::Ext: SortByName(&dirs, false); SortByExt(&files, descending); break;
    case Field::Size: SortByName(&dirs, false); SortByNumber(&files, descending, size); break;
    case Field::Date: SortByNumber(&dirs, descending, date); SortByNumber(&files, descending, date); break;
    case Field::Attr: SortByName(&dirs, false); SortByGroup(&files, descending, AttrKey); break;
    case Field::Action: SortByName(&dirs, false); SortByGroup(&files, descending, action); break;
    case Field::Path:
        if (pathsKnown) {
            SortPath(&dirs, descending);
            SortPath(&files, descending);
        }
        break;
    }
    // Has to be reached for every field, even when nothing was sorted, because TakeAll left both
    // chains empty.
    PutBack(session, &list->dirs, dirs, &filed);
    PutBack(session, &list->files, files, &filed);
}

std::vector<std::string> SplitWords(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; p++) {
        // The terminator is handled like a blank, so the last word is stored too. " name  d" gives
        // "NAME" and "D"; runs of blanks add no empty words.
        if (*p == '\0' || *p == ' ') {
            if (!word.empty())
                words.push_back(word.substr(0, 15));
            word.clear();
            if (*p == '\0')
                break;
            continue;
        }
        word += static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    }
    return words;
}

bool IsOrderWord(const std::string& w)
{
    return w == "A" || w == "ASCENDING" || w == "D" || w == "DESCENDING";
}

} // namespace

// --- Loading ------------------------------------------------------------------

DirList* DirListLoad(Session* session, DirList* list, const char* folder, const char* mask, uint8_t flags,
                     bool storePaths, bool recurse)
{
    if (folder == nullptr || mask == nullptr)
        return nullptr;
    WaitCursor(session, true);
    // Remembers who owns the list: after a refused folder, one created here is freed, while the
    // caller's own list stays with the caller.
    bool made = list == nullptr;
    if (made) {
        list = static_cast<DirList*>(MemAlloc(sizeof(DirList)));
        if (list == nullptr) {
            WaitCursor(session, false);
            return nullptr;
        }
        // Only the entry pool is set here. The counters, chains, name pools and scanned slots are
        // read without being set first, so the memory from MemAlloc has to start as zeros.
        list->entryPool = PoolCreate("DirList", static_cast<int32_t>(sizeof(DirEntry)));
    }
    // Cleared for each load, so an Escape during an earlier load of the same list does not stop
    // this one at its first item.
    list->aborted = 0;
    int32_t limit = session != nullptr ? VarGetInt(session, "ZFLIST.MAXENTRIES") : 0;
    list->maxEntries = limit < 1 ? DIRLIST_DEFAULT_MAX_ENTRIES : limit;
    // A list already filled by earlier loads is not scanned again, but it still reaches the limit
    // notice and the hasPaths update below.
    if (!LimitReached(list)) {
        std::string path = folder;
        if (path.empty() || path.back() != '\\')
            path += '\\';
        list->folder.Set(path.c_str());
        list->mask.Set(mask);
        list->loadFlags = flags;
        // The folder as given must be whole: "C:" alone is refused, though
        // the '\' added above would make it a root.
        if (!FolderWellFormed(folder)) {
            MsgOut(session, "Path must be in form 'drive:\\...' or '\\\\server\\...", 1, 1);
            if (made)
                DirListFree(list);
            WaitCursor(session, false);
            return nullptr;
        }
        // One call lists either directories or files: with DIRLOAD_DIRS set, files are skipped
        // whatever the other flags say. A list of both takes two calls with the same list.
        ScanDir(session, list, path, mask, storePaths, recurse, (flags & DIRLOAD_DIRS) != 0);
        if (recurse && (flags & DIRLOAD_DIRS) != 0 && mask[0] != '*')
            HideDirsNotMatching(list, mask);
        RestoreCaption(session);
    }
    if (LimitReached(list))
        ShowLimitOnce(session, list);
    WaitCursor(session, false);
    auto* firstDir = static_cast<DirEntry*>(SListNext(&list->dirs));
    auto* firstFile = static_cast<DirEntry*>(SListNext(&list->files));
    list->hasPaths = (firstDir != nullptr && firstDir->folderPath != nullptr) ||
                     (firstFile != nullptr && firstFile->folderPath != nullptr);
    return list;
}

void DirListFree(DirList* list)
{
    if (list == nullptr)
        return;
    FreeEntries(&list->dirs);
    FreeEntries(&list->files);
    PoolDestroy(list->entryPool);
    PoolDestroy(list->propertiesPool);
    for (MemPool* pool : list->namePools)
        PoolDestroy(pool);
    MemFree(list);
}

int DirListSort(Session* session, DirList* list, const char* sortText)
{
    // A list whose load was broken off keeps its order, and the call still counts as a success.
    if (list == nullptr || list->aborted)
        return 0;
    std::vector<std::string> words = SplitWords(sortText != nullptr ? sortText : "");
    const FieldRow* field = nullptr;
    char order = 0;
    // Field and order may come in either order. A second field is refused, while of several order
    // words the last one holds.
    for (const std::string& w : words) {
        if (const FieldRow* row = FieldOf(w)) {
            if (field != nullptr) {
                MsgOut(session, "File List, SORT, only allowed to sort one field.", 1, 2);
                return -1;
            }
            field = row;
        } else if (IsOrderWord(w)) {
            order = w[0];
        } else {
            MsgOutFmt(session, 1, 2, "File List, SORT, invalid parameter '%s'", w.c_str());
            return -1;
        }
    }
    if (field == nullptr)
        field = &kFields[0];
    // Without an order word the sort is ascending, except that a 3270 session repeating the list's
    // last field flips it: NAME, NAME, NAME gives A, D, A. An order given explicitly is used as it
    // is.
    if (order == 0) {
        order = 'A';
        if (session != nullptr && SessIs3270(session) && strcmp(list->sortField.text, field->word) == 0)
            order = list->sortOrder == 'A' ? 'D' : 'A';
    }
    WaitCursor(session, true);
    list->sortField.Set(field->word);
    list->sortOrder = order;
    SortList(session, list, field->field, order == 'D');
    RestoreCaption(session);
    WaitCursor(session, false);
    return 0;
}

void DirListRemoveEntry(DirList* list, DirEntry* entry)
{
    if (list == nullptr || entry == nullptr)
        return;
    // The flag must still tell which chain holds the entry, as it selects both the chain and the
    // counter. The lower total also makes room for one more entry under the limit in a later load.
    if (entry->isDirectory) {
        ListRemove(&list->dirs, entry);
        list->dirCount--;
    } else {
        ListRemove(&list->files, entry);
        list->fileCount--;
    }
    list->total--;
}

// --- Entry helpers ------------------------------------------------------------

void DirEntrySetSize(DirEntry* entry, uint64_t size)
{
    // The size is to be set through here, so that sizeWidth always fits the number.
    entry->size = size;
    entry->sizeWidth = SizeTextWidth(size);
}

void DirEntrySetDate(DirEntry* entry, uint64_t ticks)
{
    // Zero ticks mean no date. With all fields zero, DirEntryTimeKey yields a negative key, so
    // such entries sort before dated ones.
    if (ticks == 0) {
        entry->year = entry->month = entry->day = entry->hour = entry->minute = entry->second = 0;
        return;
    }
    PlatTime t = PlatTimeFromTicks(ticks);
    if (t.month < 1 || t.month > 12) {
        entry->year = entry->month = entry->day = entry->hour = entry->minute = entry->second = 0;
        return;
    }
    entry->year = t.year;
    entry->month = t.month;
    entry->day = t.day;
    entry->hour = t.hour;
    entry->minute = t.minute;
    entry->second = t.second;
}

void DirEntryExtension(const char* name, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    // Set first, so that each early return leaves an empty extension.
    out[0] = '\0';
    // Only the part after the last dot counts: "a.tar.gz" gives "GZ" and ".profile" gives
    // "PROFILE", if that length is allowed. One longer than DIRLIST_EXT_MAX counts as no extension
    // and is not cut.
    const char* dot = name != nullptr ? strrchr(name, '.') : nullptr;
    if (dot == nullptr || strlen(dot + 1) > DIRLIST_EXT_MAX)
        return;
    size_t i = 0;
    for (const char* p = dot + 1; *p != '\0' && i + 1 < outSize; p++)
        out[i++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    out[i] = '\0';
}

void DirEntryAttrKey(const DirEntry* entry, char out[5])
{
    out[0] = entry->archive ? 'A' : '.';
    out[1] = entry->readOnly ? 'R' : '.';
    out[2] = entry->system ? 'S' : '.';
    out[3] = entry->hiddenAttr ? 'H' : '.';
    out[4] = '\0';
    // A dot sorts before the letters, so "...." would put files without attributes first; "ZZZZ"
    // moves them to the end of an ascending sort. The five bytes include the terminator.
    if (strcmp(out, "....") == 0)
        memcpy(out, "ZZZZ", 5);
}

const char* DirEntryActionKey(const DirEntry* entry)
{
    // Indexed by the action's value, so the rows must follow the order of the action constants.
    // The Z keys sort after all the named actions, and a value outside the table gets the same
    // key.
    static constexpr const char* kKeys[] = {"ZZZZZZZ", "BROWSE", "CHANGE", "COPY",  "ZZZZZZZ", "DELETE", "EDIT",
                                            "FIND",    "INFO",   "MOVE",   "PRINT", "RENAME",  "SEARCH", "USERCMD"};
    int a = entry->action;
    return a >= 0 && a <= ACTION_USERCMD ? kKeys[a] : "ZZZZZZZ";
}

int64_t DirEntryTimeKey(const DirEntry* entry)
{
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t year = entry->year;
    // An entry without a date has month 0; counting it as January keeps the index into kDaysBefore
    // within the table.
    int month = entry->month >= 1 && entry->month <= 12 ? entry->month : 1;
    // 29 February 2024 gives 738395 + 505 + 31 + 28 = 738959 days. 1 March gives 738395 + 505 + 59
    // = 738959 and one more from the leap-day step below, so the two days stay apart and in order.
    int64_t days = 365 * (year - 1) + (year - 1) / 4 + kDaysBefore[month - 1] + entry->day - 1;
    if (month > 2 && year % 4 == 0)
        days++;
    return ((days * 24 + entry->hour) * 60 + entry->minute) * 60 + entry->second;
}

int SizeTextWidth(uint64_t number)
{
    int digits = 1;
    for (uint64_t n = number; n >= 10; n /= 10)
        digits++;
    // One comma for each full group of three digits behind the first digit: 1234567 has 7 digits
    // and 2 commas, so 9 characters. This must agree with what NumFormatThousands writes.
    return digits + (digits - 1) / 3;
}

void NumFormatThousands(char* out, size_t outSize, uint64_t number)
{
    char digits[24];
    snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(number));
    char text[DIRLIST_SIZE_TEXT_MAX + 2];
    size_t n = strlen(digits);
    size_t j = 0;
    for (size_t i = 0; i < n; i++) {
        // A comma goes in where the digits still to come are a multiple of three: in 12345 that is
        // at i = 2, giving "12,345". The test on i keeps 123 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0)
            text[j++] = ',';
        text[j++] = digits[i];
    }
    text[j] = '\0';
    TextCopyBounded(out, outSize, text);
}

void ListMoveAll(ListHead* target, ListHead* source)
{
    // The nodes keep their order and follow those already in the target; the source ends up empty.
    // The two must be different lists, or the loop would never run out of nodes.
    while (void* node = ListPopHead(source))
        ListAppend(target, node);
}

void ListReverse(ListHead* list)
{
    ListHead reversed = {};
    // Taking from the front and putting in front turns the order round: 1, 2, 3 becomes 3, 2, 1.
    while (void* node = ListPopHead(list))
        ListPrepend(&reversed, node);
    *list = reversed;
}

void DirListProgressDot(Session* session, const char* label, int count, int every)
{
    // The first test also protects the remainder from a division by zero.
    if (every <= 0 || count % every != 0)
        return;
    // The text starts afresh after a reset and after 99 dots, which for a load with one dot per
    // 100 entries is every 9900 entries. The label is taken only at that moment, so a new one does
    // not show before.
    if (g_progressCounter == 0 || g_progressCounter >= 100) {
        g_progressText = std::string("DirList") + label + ": ";
        g_progressCounter = 1;
    }
    g_progressText += '.';
    g_progressCounter++;
    if (FrontEnd* fe = FrontOf(session))
        fe->SetTitle(session, g_progressText.c_str());
}

void DirListSetScanOps(const DirListScanOps* ops)
{
    // Only the pointer is kept, so the table must outlive its use. It must not change while a scan
    // is open, because next and close are looked up through g_scan again.
    g_scan = ops != nullptr ? ops : &kPlatformScan;
}

bool DirListFolderExists(const char* folder)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    // When this direct test says no, a scan of the folder's contents is tried as a second way; any
    // entry it finds proves that the folder is there.
    if (PlatIsDirectory(folder))
        return true;
    std::string pattern = folder;
    if (pattern.back() != '\\')
        pattern += '\\';
    pattern += '*';
    PlatDirEntry item;
    PlatDirScan* scan = g_scan->first(pattern.c_str(), &item);
    if (scan == nullptr)
        return false;
    g_scan->close(scan);
    return true;
}

void DirListProgressReset()
{
    // The old text can stay, because a zero counter makes the next dot build a new one.
    g_progressCounter = 0;
}

void DirListLimitMessageReset()
{
    g_limitShown = false;
}
