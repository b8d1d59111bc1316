// The display font of ryx3270, built from ZFONT.DISPLAY ("face,size,Bold,
// Italic"): every cell of the character screen is one character of it, so
// its measured metrics give the cell size. And the STATUS row of a task:
// the columns shown, the cursor's line and column, the task count and the
// BROWSE / SAVE DISABLED state.
#pragma once

#include <cstddef>

#include "panel3270/frame/screen_model.h"

struct Session;
struct EditTask;

// What the font request is made of, from a ZFONT.DISPLAY value and the
// display's vertical pixels per inch.
struct DisplayFontRequest {
    char face[64];
    int height;      // cell height in pixels: size * dpi / 72, rounded
    int weight;      // 700 for "Bold", else 400
    bool italic;     // "Italic"
    bool oem;        // "Terminal" and "WinPTFnt" use the OEM character set
    bool stockFixed; // "Fixedsys": the stock system fixed font
};
DisplayFontRequest DisplayFontRequestOf(const char* value, int pixelsPerInch);

// The facts of the STATUS row of the session's current task; false when
// there is none with a file profile and a file name.
bool StatusInfoOf(Session* session, DlmStatusInfo* info);

namespace r3270 {

// Builds the display font, stores it in the session (SessEditFont) with the
// character width (average width) and character height (height plus
// external leading), and builds the screen again when the session has one.
// A font that cannot be made is reported ("Unable to set edit font, ...,
// using default font.") and the stock fixed font is taken. Returns 0, or -1
// when the fallback was taken.
int EditFontCreate(Session* session);

// Refreshes the STATUS row for the session's current task: a message shown
// there survives exactly one refresh; nothing in quiet mode; blank without
// a task.
void StatusLineUpdate(Session* session);

} // namespace r3270
