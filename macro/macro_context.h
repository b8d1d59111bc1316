// One compiled macro (MacroCtx) with its pools, the session's macro state
// (cache, running list, open files of the file built-ins), and the error
// path every stage of the language reports through: MacroError writes
// "errmsg.txt", MacroCompileErrorShow puts it in front of the user.
#pragma once

#include "macro/macro_types.h"

MacroState* MacroStateNew(Session* session);
Session* MacroSession(const MacroCtx* ctx);

// A zeroed context with its six pools; null when the heap is exhausted.
MacroCtx* MacroCtxNew();
// Frees the functions one by one, the pools and the context; closes an open
// error file. A null context is ignored.
void MacroCtxFree(MacroCtx* ctx);

// The list of running macros, newest first.
void MacroStackPush(MacroState* state, MacroCtx* ctx);
void MacroStackPop(MacroState* state);

// Records one error of a macro: status -1, the text kept as the last error,
// a line "file(line,column) text" in the macro's errmsg.txt (or a pop-up
// when no error file can be opened).
void MacroError(MacroCtx* ctx, const char* file, int line, int column, const char* text);
// MacroError with a printf-style text.
void MacroErrorFmt(MacroCtx* ctx, const char* file, int line, int column, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Shows the collected errors (the source opened with the messages merged in,
// or the raw message file), then frees the context.
void MacroCompileErrorShow(MacroCtx* ctx);

// File slots of the file built-ins: a slot taken by a run (null when all 32
// are taken), and the closing of the slots one run opened.
int MacroFileSlotTake(MacroState* state, MacroCtx* owner, FILE* file);
void MacroFileSlotsClose(MacroState* state, MacroCtx* owner);

// A copy of a text in the context's text pool (length + 1 rounded up to 8);
// null for a null text or an exhausted heap.
char* MacroTextDup(MacroCtx* ctx, const char* text, int32_t length);
