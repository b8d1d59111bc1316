// The font dialogs of ryxgui: FONT chooses face, size, weight and slant of
// one font context (ZFONTCONTEXT: EDIT, PRINT or DIALOG) and applies it at
// once; FONTMENU picks the context by button. The faces are the installed
// fixed-pitch faces, enumerated once per session.
#pragma once

#include <string>
#include <vector>

struct Session;

void DlgFont(Session* session);
void DlgFontReply(Session* session);
void DlgFontMenu(Session* session);
void DlgFontMenuReply(Session* session);
// Enumerates the installed fixed-pitch faces into the session's face list.
void FontFacesEnum(Session* session);
// Inserts a face into the list in ascending byte order, once.
void FontFaceListInsert(Session* session, const char* face);
std::vector<std::string> FontFaceList(Session* session);
void FontFaceListFree(Session* session);
// Marks the sizes (points) offered for a face: flags[i] for size i, i < 16.
void FontSizesOffer(Session* session, const char* face, int flags[16]);
// True for the faces that have a bold and an italic form.
bool FontHasStyles(const char* face);
// Fills the Font.* list variables for the context and the current value.
void FontDialogFill(Session* session, const char* context);
