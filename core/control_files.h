// Control files: the "keyword=value" text files that hold print styles
// (.pstl along ZPATH.PRINTSTYLES) and user commands (.ucmd along
// ZPATH.USERCOMMANDS). Line i of a file belongs to keyword and value i; the
// caller owns the vocabulary and checks the keywords it gets back.
#pragma once

#include <cstddef>

struct Session;

// Longest keyword and value of a line, and the caller's buffer sizes that
// hold them with their NUL.
constexpr int POBJ_KEYWORD_MAX = 15;
constexpr int POBJ_VALUE_MAX = 199;
constexpr size_t POBJ_KEYWORD_SIZE = POBJ_KEYWORD_MAX + 1;
constexpr size_t POBJ_VALUE_SIZE = POBJ_VALUE_MAX + 1;
// Longest line read from a control file.
constexpr int POBJ_LINE_MAX = 254;

// Reads the first n lines of fileName + ext, found along the folder list in
// the variable pathVar, into keywords[i] (POBJ_KEYWORD_SIZE bytes each) and
// values[i] (POBJ_VALUE_SIZE bytes each). Buffers of missing lines stay
// empty. 0, or -1 after a reported failure.
int PObjRead(Session* session, const char* pathVar, const char* fileName, const char* ext, int n, char** keywords,
             char** values);

// The value of the first line that begins with keyword and '=' (exact case)
// in fileName + ext, copied into value (valueSize bytes); "" when the file or
// the line is not there. Returns value.
const char* PObjReadValue(Session* session, const char* pathVar, const char* fileName, const char* ext,
                          const char* keyword, char* value, size_t valueSize);

// Writes n "keyword=value" lines to fileName + ext in the first folder of the
// list in pathVar. 0, or -1 after a reported failure (lines written before a
// failure stay in the file).
int PObjWrite(Session* session, const char* pathVar, const char* fileName, const char* ext, int n,
              const char* const* keywords, const char* const* values);
