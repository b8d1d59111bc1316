// Running a macro: a command word that no command table knows names a macro
// source (the word in upper case and ".C"); the rest of the line is its
// parameter string. MacroRun finds the compiled macro in the session's
// cache or compiles it, runs it, closes the files it left open and keeps or
// drops it.
#pragma once

struct Session;

// 0 when the macro ran without error, otherwise the failed step's status.
int MacroRun(Session* session, const char* text);
