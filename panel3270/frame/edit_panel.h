// The edit panel of ryx3270: while a task frame is on top, the body rows of
// the character screen show the task's lines. The rows are not screen
// objects; they are built here from the line records each time a row is
// painted: the prefix area (typed line command, label, marker, line or
// sequence number), the data from the first shown column, and the colour
// runs in the colour elements of ryx3270. Screen row 2 may hold a fixed row
// above the data: the COLS ruler or the names of the column fields of the
// file's colourisation.
//
// This file is pure (no GDI): edit_panel_paint.h draws what it builds. It
// also holds the 3270 ENTER of a task and the hand-over of the keys on the
// edit rows to the edit commands, with the cursor mapping between the
// screen cells and the task cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/keyboard_model.h"

struct DlmScreen;
struct EditTask;
struct LineRecord;
struct Session;

// A run coloured by a line's colour-attribute bytes has no element (the
// elements are those of colour_pairs_3270.h).
constexpr int EDIT_ELEMENT_NONE = -1;

// The label of the command row while the panel is shown.
inline constexpr const char* EDIT_PANEL_COMMAND_LABEL = "COMMAND ===>";
// The ruler and field-bar texts are built in one work buffer of this size.
constexpr int EDIT_FIXED_ROW_BUFFER = 10000;
// At most this many characters of the ruler or field bar are shown.
constexpr int EDIT_FIXED_ROW_SHOWN = 255;

// --- Geometry ------------------------------------------------------------

enum EditFixedRow : int {
    EDIT_FIXED_NONE = 0,
    EDIT_FIXED_RULER = 1,    // the COLS ruler
    EDIT_FIXED_FIELDBAR = 2, // the names of the colourisation's column fields
};
// The fixed row the task shows on screen row 2. The task's ruler flag shows
// a bar; it is the COLS ruler when the RULER command asked for it or when
// the colourisation has no column fields, otherwise the field bar (the
// ruler wins when both apply).
EditFixedRow EditPanelFixedRowKind(const EditTask* task);
bool EditPanelHasFixedRow(const EditTask* task);
// Data rows of the panel: the body rows, one fewer with a fixed row.
int EditPanelDataRows(const EditTask* task, const DlmScreen* screen);
// Screen row of data row i (the task's frame slot i): i + 1, or i + 2 with
// a fixed row.
int EditPanelScreenRow(const EditTask* task, int slot);
// Data row (frame slot) shown on a screen row: 0 for the fixed row and for
// rows outside the edit rows.
int EditPanelSlotAt(const EditTask* task, const DlmScreen* screen, int screenRow);

// --- Rows ----------------------------------------------------------------

// The type colour of a line (null: a row without a line, which takes the
// data text colours): the element of the line-type table.
int EditLineColours3270(const EditTask* task, const LineRecord* line);
// The element of a prefix colour class of ryxgui's edit area.
int EditPrefixElement(int colourClass);

// One run of cells of a row in one colour. fg and bg are palette indexes
// (the element's pair, or the attribute byte's halves).
struct EditRowRun {
    int32_t column; // screen column, from 1
    int32_t length;
    int element;    // EDIT_ELEMENT_NONE for an attribute run
    int32_t fg, bg;
    bool operator==(const EditRowRun&) const = default;
};

// A built row: text holds exactly one character per screen column, and the
// runs cover columns 1 .. cols left to right without gaps.
struct EditPanelRow {
    std::string text;
    std::vector<EditRowRun> runs;
    // The background of the left margin (the prefix's, or the line colour's
    // without a prefix area) and of the right margin (the last run's).
    int32_t leftBg = 0;
    int32_t marginBg = 0;
    // The row is left blank (a fixed row while the session works quietly,
    // or one that could not be built): nothing is painted.
    bool blank = false;
};

// Builds data row i (frame slot i) of the task for a screen of cols
// columns. A hex line gets its text built from its data line first, a hex
// separator its dashes.
void EditPanelBuildDataRow(EditTask* task, int slot, int cols, EditPanelRow* row);
// Builds the fixed row (ruler or field bar) for a screen of cols columns.
void EditPanelBuildFixedRow(EditTask* task, int cols, EditPanelRow* row);
// Builds screen row r of the panel (the fixed row or a data row); false
// when r is not one of the panel's rows.
bool EditPanelBuildScreenRow(Session* session, int screenRow, EditPanelRow* row);
// The field-bar text of the task's colourisation (empty without fields),
// NUL-terminated in out of outSize bytes; returns its length. Field names
// are placed at their start columns; nothing is written past the buffer
// whatever column a colourisation gives.
int32_t EditFieldbarText(const EditTask* task, char* out, int32_t outSize);

// --- Rebuild, invalidation and the cursor -----------------------------------

// Shows the current task's panel again: caption from the task, body
// cleared, command label "COMMAND ===>", the fixed row and every edit row
// invalidated. Nothing without a screen or a current task.
void EditPanelRebuild(Session* session);
// Invalidates the screen row of data row i, or of the fixed row.
void EditRowInvalidate(EditTask* task, int slot);
void EditFixedRowInvalidate(EditTask* task);
// After a new window size: refills the frame slots and rebuilds.
void EditPanelResize(Session* session);

// The screen cursor follows the task cursor (when its row and column are
// both at least 1: row + 1, + 2 with a fixed row, same column); the STATUS
// row is refreshed in every case.
void ScreenCursorSync(EditTask* task);
// Down from the command row: without a fixed row the task cursor becomes
// row 1 at the column; with one the task cursor goes to the command area
// and the screen cursor to row 2 at the column.
void EditCursorFromCommandRow(EditTask* task, int column);
// Up from the STATUS row: the lowest edit row that shows a line, at the
// column.
void EditCursorToBottomRow(EditTask* task, int column);
// The task cursor goes to the command area (0, 0), the STATUS row follows.
void EditCursorToCommandArea(EditTask* task);

// The keyboard model's hand-over of a key on the edit rows: runs the edit
// command of the key on the session's current task, then rebuilds the
// panel when the command asked for it and places the screen cursor.
void EditPanelTaskKey(Session* session, TaskKey key, int value, bool shift);
// After an edit command changed the view: rebuild when the task asks for a
// repaint, then the screen cursor follows the task cursor.
void EditPanelAfterCommand(Session* session);

// --- The 3270 ENTER of a task --------------------------------------------------

// Reads and clears the command field (and adds it to the command history),
// runs the pending line commands and the command in their order (a command
// that is exactly RESET runs first), moves the cursor to the next line when
// nothing was typed, and rebuilds the panel.
void EditEnter3270(Session* session);
// True for the one command that runs before the pending line commands: the
// command field's text, upper-cased, is exactly "RESET" (so line commands
// typed with it are dropped; an abbreviation such as "res" runs after them).
bool EditEnterRunsFirst(const char* command);
