// Windows implementation of the platform layer.
#include <windows.h>

#include <share.h>

#include <cstdio>
#include <cstring>

#include "core/platform.h"

FILE* PlatFileOpenShared(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || *path == '\0')
        return nullptr;
    return _fsopen(path, mode, _SH_DENYNO);
}

bool PlatFileExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool PlatIsDirectory(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
