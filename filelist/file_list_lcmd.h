// File-list line commands: the marks typed into the rows (single letters
// and doubled-letter blocks), the selection, FILELIST OPEN that runs them,
// the Action column, the lookup of an entry by its full name and the list
// file of LISTTOFILE and PRINTLIST.
#pragma once

#include <vector>

#include "filelist/file_list.h"

struct Session;

// FILELIST OPEN.
void FileListProcessLineCmds(Session* session);
int FileListRunLineCmd(Session* session, DirEntry* entry, char letter);
// One opened entry waiting for the open pass.
struct FileListOpen {
    DirEntry* entry;
    char letter;
};
int FileListLineCmdApply(Session* session, FileListRec* rec, DirEntry* entry, std::vector<FileListOpen>* opens,
                         bool confirmed, char letter);
void FileListMarksInListOrder(Session* session, FileListRec* rec);

// Stores a row's text as its entry's pending command and appends a mark;
// an empty text only removes the mark.
void FlistMarkEntry(Session* session, DirEntry* entry, const char* text);
void FileListUnmarkEntry(Session* session, DirEntry* entry);
void FileListMarksClear(FileListRec* rec);

void FileListSelectRow(Session* session, DirEntry* entry);
void FileListSelectRange(Session* session, DirEntry* entry);
void FileListClearSelection(Session* session);

int FileListEntryRow(Session* session, const DirEntry* entry);
DirEntry* FileListFindEntry(Session* session, const char* fullPath);
void FileListActionTexts(Session* session);
// The Action column text of an entry ("" for none), at most 7 characters.
void FileListActionText(const DirEntry* entry, char out[8]);
void FileListRefresh(Session* session);
// Writes the list file; false when the file cannot be created.
bool FileListWriteToFile(Session* session, const char* fileName);
