// The lines of a file as printing takes them: the file read through its file
// profile into data lines, held by a hidden task that no session lists and
// no view shows.
#pragma once

struct Session;
struct EditTask;

// Reads the file into data lines (first and last are the holder's first and
// last lines). Null after a message box when the file does not open, holds
// no records or the heap is exhausted.
EditTask* PrintSourceLoad(Session* session, const char* path);
// Frees the holder with its lines, texts and profile.
void PrintSourceFree(EditTask* holder);
