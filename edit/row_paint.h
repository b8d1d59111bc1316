// What one row of the edit area shows, worked out without a window: the
// prefix area (typed line command, label, marker, line or sequence number)
// and the data as pieces of equal colour, each a run of screen columns with
// its text (or blanks) and a foreground and background palette index. Both
// front ends draw from these plans: ryxgui with GDI text calls, ryx3270 into
// its character screen. The builders of the hex display lines and of the
// number prefixes live here too.
#pragma once

#include <cstdint>
#include <vector>

#include "core/line_record.h"
// The colour-class numbers (EDIT 0 .. TOF 17); that header is plain C++.
#include "core/colour_classes.h"

struct Session;
struct EditTask;
struct FileProfile;

// Every prefix text is this wide; P of its characters are shown.
constexpr int PAINT_PREFIX_TEXT = 9;
constexpr int PAINT_PREFIX_MAX = 9;
// The separator under a pair of hex lines.
constexpr int PAINT_SEPARATOR_LENGTH = 255;
// Digits a number prefix shows at most ("%08d").
constexpr int PAINT_NUMBER_DIGITS = 8;

// The prefix width of a setting cut to what a prefix text can fill: 0..9.
int32_t PaintPrefixWidth(int32_t setting);

// The colour class of a line kind's data (EDIT, or BROWSE in a BROWSE task,
// for kinds without one of their own; INSERT for an insert-pending data line).
int PaintColorsByKind(const EditTask* task, int kind, bool insertPending);
// The same with the class's palette indexes from the task's session (0, 0
// without a session). Returns the class.
int PaintColorsByKind(const EditTask* task, int kind, bool insertPending, int32_t* foreground, int32_t* background);
// The palette indexes of a class of a session.
void PaintClassColours(const Session* session, int colourClass, int32_t* foreground, int32_t* background);

// The prefix of a row: 9 characters (the shown P of them first) and a class.
struct PrefixChoice {
    char text[PAINT_PREFIX_TEXT + 1];
    int colourClass;
};
// Chooses the prefix of a line (null: a row without a line) by the first
// rule that applies: hex line, hex separator, typed line command, label,
// changed mark, special-line marker, error mark, line or sequence number,
// blanks. A data line's sequence field is checked here (and its valid flag
// set once it holds digits).
PrefixChoice PrefixChoose(EditTask* task, LineRecord* line, int32_t prefixWidth);

// The line-number prefix into out (at least P + 1 bytes, P cut to 0..9):
// for P of 4 or more the last P - 1 digits of the number as 8 digits with
// leading zeros, then a blank; for P of 1 to 3, P blanks; NUL-ended. A
// number outside 0..99999999 shows its last 8 digits (a negative one as 0).
void PrefixLineNumber(const LineRecord* line, char* out, int32_t prefixWidth);
// The sequence-number prefix into out (at least P + 1 bytes, P cut to
// 0..9): the characters of the profile's number field, right-aligned in 8
// positions with leading zeros, then a blank, and of those 9 the last P. A
// field of 1 to 3 digits is zero-filled the same way; a field of more than
// 8 digits shows its last 8; a field ending before it starts, or a line
// shorter than the field, shows the characters it has (none: zeros).
// P of 1 to 3 gives P blanks.
void PrefixSeqNumber(const LineRecord* line, char* out, const FileProfile* profile, int32_t prefixWidth);
// True when a data line's number field may be shown as its sequence number:
// the profile numbers the file (a number type and automatic numbering), the
// field starts in column 1, and the line holds only digits there. The check
// is remembered in the line's sequence-valid flag.
bool PrefixSeqUsable(LineRecord* line, const FileProfile* profile);

// Rebuilds the text of a hex line (kind 6: high half-bytes, kind 7: low)
// from its data line: one digit "0".."F" per character, the character taken
// back to EBCDIC first in an EBCDIC file. Nothing but the old text is freed
// when the data line is not a data line or is empty.
void HexLineBuild(EditTask* task, const LineRecord* dataLine, LineRecord* hexLine);

// The measures a row plan is made for.
struct RowGeometry {
    int32_t visibleCols; // V
    int32_t prefixWidth; // P, 0..9
    int32_t leftColumn;  // L, data columns scrolled off to the left
    int32_t maxRecLen;   // M
    bool showEol;        // the SHOWEOL flag of the task
};
// The measures of the task's rows in its session.
RowGeometry RowGeometryOf(const EditTask* task);

// A run of screen columns drawn in one colour. text points at length
// characters (into the line or the plan), or is null for blanks.
struct PaintPiece {
    int32_t column; // screen column, from 1
    int32_t length;
    const char* text;
    int32_t fg, bg; // palette indexes
};

struct RowPlan {
    LineRecord* line;  // null for a row below the last line
    PrefixChoice prefix;
    int32_t prefixColumns; // screen columns of the prefix area (P, at most V)
    int32_t prefixFg, prefixBg;
    int dataClass;
    int32_t dataFg, dataBg;
    // Screen columns left for the data (R) and past the record length (E).
    int32_t room;
    int32_t pastEnd;
    // The data area left to right, from column P + 1 to V.
    std::vector<PaintPiece> pieces;
};

// The plan of row r (1-based) of the task's frame. Hex lines get their text
// built first and a separator its dashes, as painting them needs.
void RowPlanBuild(EditTask* task, int row, const RowGeometry& geometry, RowPlan* plan);
