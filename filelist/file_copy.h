// Copy and move of one file or a whole directory tree: the C and M file
// operations, the Copy dialog's show and processing steps, and the tree copy.
// A move is a copy followed by the delete of the source, and the delete runs
// only when every file of the source reached the target.
#pragma once

#include <cstdint>

#include "core/platform.h"

struct Session;

int FileOpCopy(Session* session, const char* path);
int FileOpMove(Session* session, const char* path);
// Runs the dialog "Copy" until the copy is made or given up.
void DlgCopy(Session* session);
// Carries out the copy the Copy variables describe; on an error that the
// user can correct the dialog comes back.
void FileCopyRun(Session* session);
// Copies every entry of source (names beginning with '.' excepted) into
// target, which exists. 0, or -1 after an error (reported); a junction or
// symbolic link inside the tree is neither entered nor copied.
int DirCopyTree(Session* session, const char* source, const char* target);
// The same for the entries of source that a wild-card pattern ("*.C")
// names, folders among them copied whole.
int DirCopyMatching(Session* session, const char* source, const char* pattern, const char* target);

// True when target is the folder itself or lies inside it; names compare
// without regard to case, and "." and ".." steps are resolved first.
bool PathInsideTree(const char* folder, const char* target);

// The directory calls of the tree copy, in one table so that tests can stand
// in for the file system (links cannot be made everywhere the tests run).
struct CopyTreeOps {
    PlatDirScan* (*first)(const char* pattern, PlatDirEntry* entry);
    bool (*next)(PlatDirScan* scan, PlatDirEntry* entry);
    void (*close)(PlatDirScan* scan);
    bool (*makeDirectory)(const char* path);
    bool (*copyFile)(const char* from, const char* to, bool overwrite);
};
// Replaces the calls of the tree copy; null restores the platform's.
void CopyTreeSetOps(const CopyTreeOps* ops);
