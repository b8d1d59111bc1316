// The file-list side of the single-file operations.
#include "filelist/file_list_notes.h"

#include <cstring>
#include <string>

#include "filelist/file_list.h"
#include "filelist/file_list_lcmd.h"

namespace {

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

} // namespace

void FileListNoteOpened(Session* session, const char* fullPath, int browse)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || fullPath == nullptr)
        return;
    if (FileListFindEntry(session, fullPath) != nullptr) {
        MarkAction(session, fullPath, browse ? FLIST_ACTION_BROWSED : FLIST_ACTION_EDITED);
        return;
    }
    auto* first = static_cast<FileListPath*>(SListNext(&rec->paths));
    const char* slash = strrchr(fullPath, '\\');
    if (first == nullptr || slash == nullptr || rec->locked)
        return;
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
    (void)newPath;
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr)
        return;
    if (!rec->locked) {
        rec->refreshOnResume = 1;
        return;
    }
    if (DirEntry* e = FileListFindEntry(session, oldPath))
        FileListRemoveEntry(session, e);
}

void FileListNoteCopied(Session* session, const char* source, const char* target, bool made)
{
    FileListRec* rec = FileListStackTop(session);
    if (rec == nullptr || source == nullptr || target == nullptr)
        return;
    MarkAction(session, source, ACTION_COPIED);
    if (rec->locked || !made)
        return;
    auto holder = [](const char* path) {
        const char* slash = strrchr(path, '\\');
        return slash != nullptr ? std::string(path, static_cast<size_t>(slash - path)) : std::string();
    };
    if (_stricmp(holder(source).c_str(), holder(target).c_str()) == 0)
        rec->refreshOnResume = 1;
}
