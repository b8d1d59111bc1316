// The first pass of a compilation: the macro file and every file it
// includes, read into one list of source line records. Each file is read at
// most once; an included file's lines stand where its #include line stood.
#pragma once

#include "macro/macro_types.h"

// Reads the file (work directory first, then ZPATH.MACROS) and, recursively,
// its includes. 0, or -1 after a message (name too long, file unreadable,
// malformed #include).
int MacroInclude(MacroCtx* ctx, const char* fileName);
