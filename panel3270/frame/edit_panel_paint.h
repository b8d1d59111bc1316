// Drawing the edit panel of ryx3270: one screen row of the current task
// (its fixed ruler or field-bar row, or a data row) in the display font and
// the colours of its runs, as edit_panel.h builds it.
#pragma once

#include <windows.h>

struct Session;

// Paints screen row `row` of the edit panel of the session's current task:
// the left margin, the strip above the text (not on row 2, whose strip the
// command row leaves), the cells of each run with opaque background, and
// the right margin in the background of the last run. The display font must
// already be selected into the device context. Nothing for a row outside
// the panel or without a screen or task.
void EditPanelPaintRow(HDC dc, Session* session, int row);
