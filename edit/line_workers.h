// The workers behind the line commands: they walk a range of lines, keep the
// excluded runs and the frame consistent, journal for UNDO and report what
// cannot be done. Each ends a change generation, so one line command is
// undone as a unit. The line-command processor calls them.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;

// The range rule: a range ending on a placeholder ends on the last hidden
// line of its run instead, so the hidden lines go with it.
LineRecord* LineRangeEnd(LineRecord* last);

// Simple range workers: data lines only, the range rule applied.
void LinesToLower(EditTask* task, LineRecord* first, LineRecord* last);
void LinesToUpper(EditTask* task, LineRecord* first, LineRecord* last);
void LinesColShiftLeft(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount);
void LinesColShiftRight(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount);
void LinesDataShiftLeft(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount);
void LinesDataShiftRight(EditTask* task, LineRecord* first, LineRecord* last, int32_t amount);
// NOTE and COLS lines become data lines.
void LinesMakeData(EditTask* task, LineRecord* first, LineRecord* last);
// Hides the data lines (and their hex lines); the file stays unmodified.
void LinesExclude(EditTask* task, LineRecord* first, LineRecord* last);

// count copies of the range directly after it.
void LinesRepeat(EditTask* task, LineRecord* first, LineRecord* last, int32_t count);
void LinesDelete(EditTask* task, LineRecord* first, LineRecord* last);
// count copies of the range before the destination.
void LinesCopy(EditTask* task, LineRecord* first, LineRecord* last, LineRecord* destination, int32_t count);
void LinesMove(EditTask* task, LineRecord* first, LineRecord* last, LineRecord* destination, int32_t count);
// Overlays the target data lines with the source data lines, starting the
// source again when it runs out; nonzero when some overlay was incomplete.
int LinesOverlay(EditTask* task, LineRecord* targetFirst, LineRecord* targetLast, LineRecord* sourceFirst,
                 LineRecord* sourceLast);

// count empty data lines after the line (after its whole run when hidden
// lines follow).
void LinesInsertEmpty(EditTask* task, LineRecord* line, int32_t count);
// Joins the next line to the line.
void LineJoinCmd(EditTask* task, LineRecord* line);
// Splits the cursor line at a data column: the text from the column on goes
// to a new line below, indented as the line is; the cursor goes to its first
// character.
void LineSplitAt(EditTask* task, LineRecord* line, int32_t column);
// True when the line is empty or all blanks.
bool LineIsBlank(const LineRecord* line);
// Puts the cursor under the first non-blank of the line above the cursor line.
void CursorFirstNonBlank(EditTask* task);
// Shows count lines of the excluded run after a placeholder, the least
// indented first; the first line made visible, or null.
LineRecord* LinesShow(EditTask* task, LineRecord* placeholder, int32_t count);
