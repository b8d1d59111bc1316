// The edit font of ryxgui, built from ZFONT.EDIT, whose metrics size the
// edit area, and the status pane under the edit area that shows the cursor
// line and column, the task count and the mode of the task.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/font_specs.h"
#include "shell/status_line.h"

struct Session;

// Whether the caret and the prefix cells of an italic font are shifted: only
// an italic "Courier" or "Terminal" leans far enough to need it.
bool EditFontItalicOffset(const char* face, bool italic);

// Builds the edit font from ZFONT.EDIT and stores it with its metrics in the
// session: character width, character height (height plus external
// leading), line height (plus ZLINELEADING, negative taken as 0), status row
// height (character height plus 6) and the italic-offset flag. "Fixedsys"
// is the stock system fixed font; a font that cannot be made is reported
// and the stock font is used.
void EditFontCreate(Session* session);

// Rewrites the status pane of the session; nothing without a current task
// with a file profile and a file name, and nothing in quiet mode.
void StatusLineUpdate(Session* session);
