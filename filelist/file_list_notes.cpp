// The file-list side of the single-file operations.
#include "filelist/file_list_notes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/dir_list.h"
#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"

namespace {

// Null until FileListMadeHookSet stores a step. One pointer serves all sessions, so the session is
// handed over on each call.
FileListMadeFn g_made = nullptr;

// Touches only the list on top of the stack; a path it does not list changes nothing. The action
// is a plain int because ACTION_COPIED is passed here too and is not a FileListAction value. The
// texts are only flagged stale, not rebuilt here.
void MarkAction(Session* session, const char* fullPath, int action)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (DirEntry* e = FileListFindEntry(session, fullPath)) {
        e->action = action;
        rec->actionTextsStale = 1;
    }
}

// The entry of the folder and name in one list, hidden ones too; null when
// the list does not hold it.
DirEntry* EntryIn(FileListRec* rec, const std::string& folder, const char* name)
{
    if (rec->list == nullptr)
        return nullptr;
    for (ListHead* head : {&rec->list->files, &rec->list->dirs}) {
        for (auto* e = static_cast<DirEntry*>(SListNext(head)); e != nullptr; e = static_cast<DirEntry*>(ListNext(e))) {
            // An entry without a folder of its own lies in the list's folder. This comparison
            // keeps the trailing backslash, so the caller must pass the folder with one.
            const char* f = e->folderPath != nullptr ? e->folderPath : rec->list->folder.text;
            if (_stricmp(e->name, name) == 0 && _stricmp(f, folder.c_str()) == 0)
                return e;
        }
    }
    return nullptr;
}

// True when one of the list's paths is the folder (compared without its
// trailing backslash).
bool ListsFolder(const FileListRec* rec, std::string folder)
{
    // Both sides lose their trailing backslashes, so "C:\work\" matches a listed "C:\work", and a
    // root compares as "C:" on both sides.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    for (auto* p = static_cast<FileListPath*>(SListNext(&rec->paths)); p != nullptr;
         p = static_cast<FileListPath*>(SListNext(p))) {
        std::string listed = p->folder.text;
        while (!listed.empty() && listed.back() == '\\')
            listed.pop_back();
        if (_stricmp(folder.c_str(), listed.c_str()) == 0)
            return true;
    }
    return false;
}

} // namespace

void FileListNoteWritten(Session* session, const char* fullPath)
{
    const char* slash = fullPath != nullptr ? strrchr(fullPath, '\\') : nullptr;
    if (session == nullptr || slash == nullptr)
        return;
    PlatFileInfo info;
    // The new size and date come from the file itself. If it cannot be read, no list changes and
    // the made step at the end does not run either.
    if (!PlatFileStat(fullPath, &info))
        return;
    // The + 1 keeps the backslash that EntryIn needs: "C:\work\a.txt" splits into "C:\work\" and
    // "a.txt".
    const std::string folder(fullPath, static_cast<size_t>(slash - fullPath + 1));
    const bool reread = !SessIs3270(session) || VarIsTrue(session, "ZFLIST.AUTOREFRESH");
    const char* dateStyle = VarGetValue(session, "ZFLIST.FORMAT.DATE");
    for (auto* rec = static_cast<FileListRec*>(SListNext(SessFlistViews(session))); rec != nullptr;
         rec = static_cast<FileListRec*>(ListNext(rec))) {
        // Hidden entries are matched too; otherwise a hidden file would look unlisted and cause a
        // needless re-read.
        if (DirEntry* e = EntryIn(rec, folder, slash + 1)) {
            // Hidden entries and directories are left out of the total. The old size must come off
            // before DirEntrySetSize gets the new one: total 1000, old 300, new 500 gives 1200.
            // The min stops the subtraction at zero if the total is smaller than the old size.
            if (!e->hidden && !e->isDirectory)
                rec->byteTotal = rec->byteTotal - std::min(rec->byteTotal, e->size) + info.size;
            DirEntrySetSize(e, info.size);
            DirEntrySetDate(e, info.modified.ticks);
            // Formatted only after size and date are set, so the row's texts show the new values.
            FileListFormatEntry(rec, rec->list, e, dateStyle);
            rec->frameRepaintPending = 1;
            // A size wider than the size column: a re-reading lays the
            // columns out anew.
            if (reread && !rec->locked && e->sizeWidth > rec->sizeWidth)
                rec->refreshOnResume = 1;
        } else if (reread && !rec->locked && ListsFolder(rec, folder)) {
            rec->refreshOnResume = 1;
        }
    }
    FileListNoteMade(session, fullPath, 0);
}

void FileListMadeHookSet(FileListMadeFn fn)
{
    g_made = fn;
}

bool FileListNoteMade(Session* session, const char* fullPath, int isDirectory)
{
    return g_made != nullptr && session != nullptr && fullPath != nullptr && g_made(session, fullPath, isDirectory);
}

void FileListNoteOpened(Session* session, const char* fullPath, int browse)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || fullPath == nullptr)
        return;
    // Looked up here first because MarkAction does not tell whether it found the entry.
    if (FileListFindEntry(session, fullPath) != nullptr) {
        MarkAction(session, fullPath, browse ? FLIST_ACTION_BROWSED : FLIST_ACTION_EDITED);
        return;
    }
    auto* first = static_cast<FileListPath*>(SListNext(&rec->paths));
    const char* slash = strrchr(fullPath, '\\');
    if (first == nullptr || slash == nullptr || rec->locked)
        return;
    // Cut without the backslash, to match the trimmed list path below. Unlike ListsFolder, only
    // the first path counts.
    std::string folder(fullPath, static_cast<size_t>(slash - fullPath));
    std::string listed = first->folder.text;
    while (!listed.empty() && listed.back() == '\\')
        listed.pop_back();
    if (_stricmp(folder.c_str(), listed.c_str()) == 0)
        rec->refreshOnResume = 1;
}

void FileListNoteAction(Session* session, const char* fullPath, FileListAction action)
{
    MarkAction(session, fullPath, action);
}

void FileListNoteInfoApplied(Session* session, const char* fullPath)
{
    MarkAction(session, fullPath, FLIST_ACTION_INFO);
    FileListRec* rec = FileListStackTop(session);
    // Applies even when the path was not listed and MarkAction did nothing.
    if (rec != nullptr && !rec->locked)
        rec->refreshOnResume = 1;
}

void FileListNoteDeleted(Session* session, const char* fullPath)
{
    if (DirEntry* e = FileListFindEntry(session, fullPath))
        FileListRemoveEntry(session, e);
}

void FileListNoteRenamed(Session* session, const char* oldPath, const char* newPath)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (!rec->locked) {
        rec->refreshOnResume = 1;
        // The folder test asks about the new path, since FileRenameApply has already moved the
        // file by now.
        if (newPath != nullptr)
            FileListNoteMade(session, newPath, PlatIsDirectory(newPath) ? 1 : 0);
        return;
    }
    // A locked list gets no re-read, so the old name has to be dropped here; the new name is not
    // added.
    if (DirEntry* e = FileListFindEntry(session, oldPath))
        FileListRemoveEntry(session, e);
}

void FileListNoteCopied(Session* session, const char* source, const char* target, bool made)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || source == nullptr || target == nullptr)
        return;
    // Marked before the lock check, so a locked list shows the copy as well.
    MarkAction(session, source, ACTION_COPIED);
    if (rec->locked || !made)
        return;
    auto holder = [](const char* path) {
        const char* slash = strrchr(path, '\\');
        return slash != nullptr ? std::string(path, static_cast<size_t>(slash - path)) : std::string();
    };
    // Copying "C:\a\x.txt" to "C:\a\y.txt" gives "C:\a" twice and asks for a re-read; a target in
    // "C:\a\sub" does not.
    if (_stricmp(holder(source).c_str(), holder(target).c_str()) == 0)
        rec->refreshOnResume = 1;
}
