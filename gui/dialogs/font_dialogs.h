// The font dialogs of ryxgui: FONT chooses face, size, weight and slant of
// one font context (ZFONTCONTEXT: EDIT, PRINT or DIALOG) and applies it at
// once; FONTMENU picks the context by button. The faces are the installed
// fixed-pitch faces, enumerated once per session.
#pragma once

#include <string>
#include <vector>

#include "shell/font_faces.h"

struct Session;

void DlgFont(Session* session);
void DlgFontReply(Session* session);
void DlgFontMenu(Session* session);
void DlgFontMenuReply(Session* session);
// Fills the Font.* list variables for the context and the current value.
void FontDialogFill(Session* session, const char* context);
