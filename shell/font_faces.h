// The font faces both programs offer: the installed fixed-pitch faces,
// enumerated once per session into a list in ascending byte order, the
// sizes (points) offered for each face, and the faces that have a bold and
// an italic form.
#pragma once

#include <string>
#include <vector>

struct Session;

constexpr int FONT_SIZE_SLOTS = 16;

// Enumerates the installed fixed-pitch faces into the session's face list.
void FontFacesEnum(Session* session);
// Inserts a face into the list in ascending byte order, once.
void FontFaceListInsert(Session* session, const char* face);
std::vector<std::string> FontFaceList(Session* session);
void FontFaceListFree(Session* session);
// Marks the sizes (points) offered for a face: flags[i] for size i, i < 16.
void FontSizesOffer(Session* session, const char* face, int flags[FONT_SIZE_SLOTS]);
// True for the faces that have a bold and an italic form.
bool FontHasStyles(const char* face);
