// The edit font of ryxgui, built from ZFONT.EDIT, whose metrics size the
// edit area, and the status pane under the edit area that shows the cursor
// line and column, the task count and the mode of the task.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;

// The four comma-separated fields of a font setting "face,size,bold,italic";
// each is cut to its buffer, a missing field is empty.
constexpr size_t FONT_FIELD_MAX = 63;
struct FontFields {
    char face[FONT_FIELD_MAX + 1];
    char size[FONT_FIELD_MAX + 1];
    char bold[FONT_FIELD_MAX + 1];
    char italic[FONT_FIELD_MAX + 1];
};
void FontFieldsSplit(const char* value, FontFields* fields);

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

// What the status pane shows of the current task.
struct StatusFacts {
    int32_t line;   // number of the cursor's data line; 0 shows "L -"
    int32_t column; // data column of the cursor; 0 shows "C -"
    int32_t tasks;  // tasks of the session; shown when above 1
    bool browse;
    bool saveDisabled;
};
// The status pane text: a blank, then the fields separated by two blanks,
// as " L 12  C 5  Task 2  BROWSE". Cut to outSize.
void StatusLineText(const StatusFacts& facts, char* out, size_t outSize);
// The facts of a task as the status pane reads them.
StatusFacts StatusFactsOf(const Session* session);

// Rewrites the status pane of the session; nothing without a current task
// with a file profile and a file name, and nothing in quiet mode.
void StatusLineUpdate(Session* session);
