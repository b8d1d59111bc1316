// Running a macro: a command word that no command table knows names a macro
// source (the word in upper case and ".C"); the rest of the line is its
// parameter string. MacroRun finds the compiled macro in the session's
// cache or compiles it, runs it, closes the files it left open and keeps or
// drops it.
#pragma once

struct Session;

struct MacroCtx;
struct MacroState;

// Reads, lexes and parses the macro of a name into a new context whose work
// directory derives from the context directory; the context carries the
// status (the caller drops a failed one). Null when the heap is exhausted.
MacroCtx* MacroCompile(Session* session, MacroState* state, const char* name, const char* contextDir);

// 0 when the macro ran without error, otherwise the failed step's status.
int MacroRun(Session* session, const char* text);

// True when MacroRun would find the macro of a name: it is compiled in the
// session's cache, or its source NAME.C is in the context directory or
// along ZPATH.MACROS.
bool MacroSourceExists(Session* session, const char* name);
