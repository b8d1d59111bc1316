// The default directory of the current context, as both programs find it
// (macros are looked for there first; relative names start from it).
#pragma once

#include <cstddef>

struct Session;

// Into out: the current file list's directory when one is on top; else,
// with a task, ZDSNPATH when set; else the current file list's directory
// (ZCOD not TRUE) or ZLAST.COD.PATH (ZCOD TRUE) when set; else the process's
// current directory.
void ContextDirectory(Session* session, char* out, size_t outSize);
