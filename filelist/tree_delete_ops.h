// The directory and removal calls that the directory-tree delete makes,
// gathered in one table so that tests can stand in for the file system:
// links (junctions, symbolic links) cannot be made on every system the tests
// run on, and the walk must be seen to leave them alone.
#pragma once

#include "core/platform.h"

// Reparse-point attribute bit of a directory entry: the entry is a junction
// or a symbolic link, not a real file or folder of the tree.
constexpr uint32_t TREE_ATTR_LINK = PLAT_ATTR_REPARSE_POINT;

struct TreeDeleteOps {
    bool (*stat)(const char* path, PlatFileInfo* info);
    PlatDirScan* (*first)(const char* pattern, PlatDirEntry* entry);
    bool (*next)(PlatDirScan* scan, PlatDirEntry* entry);
    void (*close)(PlatDirScan* scan);
    bool (*removeDirectory)(const char* path);
    bool (*deleteFile)(const char* path);
};

// Replaces the calls of DirDeleteTree; null restores the platform's.
void TreeDeleteSetOps(const TreeDeleteOps* ops);
