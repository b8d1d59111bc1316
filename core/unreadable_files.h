// Settings files that were there but could not be read (a read error, text
// of another encoding, a damaged file). Their settings were not taken, so a
// later write of defaults would lose the user's own: the first write of
// such a file keeps the old one beside it as <name>.OLD (.OLD2, .OLD3 ...
// when that is taken).
#pragma once

#include <cstddef>

struct Session;

// Remembers that the file at path could not be read.
void UnreadableFileNote(const char* path);
// The file at path was read cleanly again: nothing to keep.
void UnreadableFileForget(const char* path);
bool UnreadableFileNoted(const char* path);
// Before a write of path: a noted file is moved aside and the user told
// where it went. False, after a message, when it could not be kept (the
// write must not go ahead then); true otherwise.
bool UnreadableFileKeepAside(Session* session, const char* path);
// The name the file at path is kept under when written now ("<path>.OLD"
// or the next free ".OLDn"); false when none is free or it does not fit.
bool UnreadableFileKeptName(const char* path, char* out, size_t outSize);
