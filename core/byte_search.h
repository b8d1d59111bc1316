// Searching bytes in a run of text: one byte, or a string of bytes. The file
// reader cuts records with these and the FIND engine looks for its string
// with them; both run over every line of a file, so they scan sixteen bytes
// at a time.
#pragma once

#include <cstddef>

// The first c in [p, end), or null.
const char* ByteFind(const char* p, const char* end, char c);

// The first byte in [p, end) that is a or b (a letter in either case), or null.
const char* ByteFindEither(const char* p, const char* end, char a, char b);

// The first place in [p, end) where the n bytes of needle begin, or null.
// An empty needle is found at p.
const char* BytesFind(const char* p, const char* end, const char* needle, size_t n);
