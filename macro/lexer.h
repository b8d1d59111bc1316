// The second pass of a compilation: the source line records become one list
// of tokens with their file, line and column. One table gives each byte its
// character class, one handler per class reads it.
#pragma once

#include "macro/macro_types.h"

struct MacroReservedWord {
    const char* word;
    int32_t code;
};
// 20 rows sorted by byte value, compared with exact case.
extern const MacroReservedWord MacroReservedWords[];
constexpr int MACRO_RESERVED_WORD_COUNT = 20;

// The character class (0-32) of a byte.
int MacroCharClass(unsigned char c);

// Fills the handler table on first use, then scans the whole source.
void MacroLex(MacroCtx* ctx);
void MacroLexScan(MacroCtx* ctx);
// Moves the read position on by one character, into the next source record
// at the end of one; null after the last.
void BufPtrIncrement(MacroCtx* ctx);
// A token at the current position with a text block of the given length
// (none for 0), appended to the token list; the caller copies the text in.
MacroToken* MacroTokenAdd(MacroCtx* ctx, int cls, int code, int length);
