// File-list primary commands: the command table, the splitting of a line
// into commands, their handlers, END with the filter levels, and the
// helpers PARENT, LOCATE and the list file use.
#pragma once

#include <cstddef>

#include "core/command_tables.h"

struct Session;
struct FileListRec;

extern const CmdTableRow FileListCmdTable[];

// Runs every command of the text on the current file list. A word that is
// no file-list command hands the rest of the line, from that word on, to
// the global command executor.
void FileListCommand(Session* session, const char* text);
// A program that does some file-list commands its own way (its list has no
// window) registers this: it gets the table word and the operand of every
// command and answers true when it did the command. Null removes it.
using FileListCmdOverride = bool (*)(Session* session, const char* word, const char* operand);
void FileListCmdOverrideSet(FileListCmdOverride handler);
// END on the file list on top: drops a filter level, or closes the list.
void FileListEnd(Session* session);
// Opens a filter level: every entry without a hit that is not hidden yet is
// hidden at the new level; a level with hits locks the list. False (and a
// message) when all levels are in use.
bool FileListFilterOpen(Session* session, bool (*hit)(const void* entry));
int FileListRenameCase(Session* session, const char* mode);
// The parent of a directory path, ending with '\'; empty at a root.
void FileListParentDir(Session* session, const char* path, char* out, size_t outSize);
void FileListOutputPath(Session* session, const char* name, char* out, size_t outSize);
