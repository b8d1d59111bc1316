// Operations on one file or directory named by a full path: opening it for
// EDIT or BROWSE in this session or a new one, NEW, and the file operations
// chosen by a letter (browse, copy, delete, edit, information, move, print,
// rename, user command), with the recursive delete of directory trees.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;

constexpr int FILEOP_PATH_MAX = 255;

int FileEditOpen(Session* session, const char* fileName);
int FileBrowseOpen(Session* session, const char* fileName);
int FileOpenTaskOrSession(Session* session, const char* fileName, int browse);
int FileNew(Session* session);
int FileOpDispatch(Session* session, const char* path, char letter);
int FileOpDelete(Session* session, const char* path);
int FileOpRename(Session* session, const char* path);
int FileOpInfo(Session* session, const char* path);
int FileOpPrint(Session* session, const char* path);
int FileOpUserCmd(Session* session, const char* path);
// The checks and the Property variables of FileOpInfo without its dialog:
// for a front end whose panel answers later, through its commit
// (FileInfoApply). 0, or -1 after the message.
int FileInfoPrepare(Session* session, const char* path);
int FileInfoApply(Session* session);
int FileRenameApply(Session* session);
void FilePrint(Session* session, const char* path);
int DirDeleteTree(Session* session, const char* directory);
void FileOpErrorMsg(Session* session, const char* path, const char* operation);
// Formats a raw file time (100-ns ticks since 1601, UTC) as local time by
// ZFLIST.FORMAT.DATE into out (outSize bytes).
void FileTimeFormat(Session* session, char* out, size_t outSize, uint64_t ticks);

// True for a path that begins with a drive letter, ':' and '\', or with two
// backslashes.
bool PathIsAbsolute(const char* path);
// Builds the command line that starts another session on a file; the
// program path is quoted. False when it does not fit.
bool FileNewSessionCommandLine(Session* session, const char* programPath, const char* fullPath, int browse,
                               char* out, size_t outSize);
