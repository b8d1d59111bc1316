// A run of removals over the file list on top.
#include "filelist/file_list_removals.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "filelist/file_list.h"

namespace {

// One run at a time: the program has one thread, and a run covers one
// ENTER's deletions on one list.
struct Run {
    Session* session = nullptr;
    FileListRec* rec = nullptr;
    int depth = 0;
    bool pending = false; // removals not yet shown
    // Every entry of the list by its full path in lower case, directories
    // first, each folder's entries in list order; built at the first look-up
    // and again when the list was read anew.
    bool indexed = false;
    const DirList* indexedList = nullptr;
    uint32_t indexedBuild = 0;
    std::unordered_map<std::string, std::vector<DirEntry*>> index;
};

Run g_run;

DirEntry* FirstOf(const ListHead* head)
{
    return static_cast<DirEntry*>(SListNext(head));
}

DirEntry* NextOf(const DirEntry* e)
{
    return static_cast<DirEntry*>(ListNext(e));
}

// File names compare without regard to case, as the system does.
std::string Key(const std::string& folder, const char* name)
{
    std::string key = folder + name;
    for (char& c : key)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string KeyOf(const FileListRec* rec, const DirEntry* e)
{
    return Key(e->folderPath != nullptr ? e->folderPath : rec->list->folder.text, e->name);
}

bool Visible(const FileListRec* rec, const DirEntry* e)
{
    return !e->hidden && (e->isDirectory ? rec->showDirs != 0 : FileListShowsFiles(rec));
}

bool IndexCurrent(const FileListRec* rec)
{
    return g_run.indexed && g_run.indexedList == rec->list && g_run.indexedBuild == rec->buildCount;
}

void IndexBuild(FileListRec* rec)
{
    g_run.index.clear();
    g_run.index.reserve(static_cast<size_t>(rec->list->total) + 1);
    for (const ListHead* head : {&rec->list->dirs, &rec->list->files})
        for (DirEntry* e = FirstOf(head); e != nullptr; e = NextOf(e))
            g_run.index[KeyOf(rec, e)].push_back(e);
    g_run.indexed = true;
    g_run.indexedList = rec->list;
    g_run.indexedBuild = rec->buildCount;
}

void IndexErase(FileListRec* rec, DirEntry* e)
{
    if (!IndexCurrent(rec))
        return;
    auto at = g_run.index.find(KeyOf(rec, e));
    if (at == g_run.index.end())
        return;
    std::vector<DirEntry*>& entries = at->second;
    entries.erase(std::remove(entries.begin(), entries.end(), e), entries.end());
    if (entries.empty())
        g_run.index.erase(at);
}

bool RunOn(const FileListRec* rec)
{
    return rec != nullptr && g_run.depth > 0 && g_run.rec == rec;
}

void RunEnd()
{
    g_run = Run();
}

} // namespace

FileListRemovals::FileListRemovals(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || rec->list == nullptr)
        return;
    if (g_run.depth > 0 && (g_run.rec != rec || g_run.session != session))
        return; // another list's run is open: this one shows its removals at once
    if (g_run.depth == 0) {
        g_run.session = session;
        g_run.rec = rec;
    }
    g_run.depth++;
    joined_ = true;
}

FileListRemovals::~FileListRemovals()
{
    if (!joined_ || g_run.depth == 0)
        return;
    if (g_run.depth > 1) {
        g_run.depth--;
        return;
    }
    FileListRemovalsFlush(g_run.session);
    RunEnd();
}

DirEntry* FileListRemovalsFind(FileListRec* rec, const std::string& folder, const char* name, bool* used)
{
    *used = false;
    if (!RunOn(rec) || rec->list == nullptr)
        return nullptr;
    *used = true;
    if (!IndexCurrent(rec))
        IndexBuild(rec);
    auto at = g_run.index.find(Key(folder, name));
    if (at == g_run.index.end())
        return nullptr;
    for (DirEntry* e : at->second)
        if (Visible(rec, e))
            return e;
    return nullptr;
}

bool FileListRemovalsTake(FileListRec* rec, DirEntry* entry, bool counted)
{
    if (!RunOn(rec))
        return false;
    IndexErase(rec, entry);
    if (counted) {
        if (entry->isDirectory) {
            if (rec->dirCount > 0)
                rec->dirCount--;
        } else {
            if (rec->fileCount > 0)
                rec->fileCount--;
            rec->byteTotal -= std::min(rec->byteTotal, entry->size);
        }
        const int total = static_cast<int>(rec->dirCount + rec->fileCount);
        rec->lastIndex = total > 0 ? total - 1 : 0;
    }
    g_run.pending = true;
    return true;
}

void FileListRemovalsFlush(Session* session)
{
    FileListRec* rec = FileListStackTop(session);
    if (!RunOn(rec) || session != g_run.session || !g_run.pending)
        return;
    g_run.pending = false;
    FileListShowRemovals(session);
}

void FileListRemovalsForget(const FileListRec* rec)
{
    if (rec != nullptr && g_run.rec == rec) {
        // The run stays open to its end, over no list.
        g_run.rec = nullptr;
        g_run.pending = false;
        g_run.indexed = false;
        g_run.index.clear();
    }
}
