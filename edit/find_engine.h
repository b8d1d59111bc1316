// The search half of the FIND family: the commands FIND, EXCLUDE, RFIND and
// FLIP, the engine entry FindExecute, the search loop, the line scanner that
// CHANGE shares, the marking of hits in the found colour, the placement of
// the view on a hit, the placeholders of excluded runs and FIND DUPLINES.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;
struct FindParms;
struct Session;

// The edit commands; operands may be null. 0, or -1 when the operands were
// refused.
int CmdFind(EditTask* task, const char* operands);
int CmdExclude(EditTask* task, const char* operands);
int CmdRFind(EditTask* task, const char* operands);
// FLIP takes no operands; they are ignored.
int CmdFlip(EditTask* task, const char* operands);

// Parses FIND operands into the task's FindParms and searches. An empty text
// only sets both counts to 0. -1 when the parse failed.
int FindExecute(EditTask* task, const char* operands);
// Runs the search the task's FindParms describe and sets the occurrence and
// line counts.
void FindLoop(EditTask* task);
// The next hit from a line and column in the direction of the parameters:
// 1 with the hit line and its column, or 0 (hit line null).
int FindInLines(EditTask* task, FindParms* parms, LineRecord* line, int32_t column, LineRecord** hitLine,
                int32_t* hitColumn);

// The line a search by the parameters' direction starts from, as FIND
// takes it (FIRST becomes NEXT, LAST becomes PREV; a cursor outside the
// label range restarts at the label's line, and atLabel says so).
LineRecord* FindStartLine(EditTask* task, FindParms* parms, bool* atLabel);

// Marks columns of a line in the found colour.
void LineColorRange(EditTask* task, LineRecord* line, int32_t column, int32_t length);
// Brings a hit into view and puts the cursor on its first character.
void FindPlaceCursor(EditTask* task, LineRecord* line, int32_t column, int32_t length);
// Removes every placeholder and puts one in front of each run of hidden
// lines; the modified flag of the task is kept as it was.
void ExcludeMarkersRebuild(EditTask* task);
// Shows the hidden lines whose compared columns occur more than once.
void FindDupLines(EditTask* task, FindParms* parms);
// Takes away the hit colours of the previous search.
void FindHilitesClear(EditTask* task);
// Takes away the blanks that padding for a search added.
void PaddedLinesTrim(EditTask* task);

// What FIND and CHANGE share around their engines.
// Sets the occurrence and the line count of the last search.
void SearchCountsSet(EditTask* task, int32_t occurrences, int32_t lines);
// The end of a command: ryxgui paints from the flags, ryx3270 rebuilds its
// panel now.
void SearchViewChanged(EditTask* task);
// A variable-record file loses the blanks a search padded its lines with.
void SearchPaddingTrim(EditTask* task);
// The frame of FIND and CHANGE: the whole file read, the repeat flags
// cleared, the command's dialog shown when there are no operands, otherwise
// the old hits cleared and the engine run; then the padding trimmed and the
// view told. source is the command's FIND_SOURCE_ value. The engine's result.
int SearchCommandRun(EditTask* task, const char* operands, int source, void (*dialog)(Session* session),
                     int (*execute)(EditTask* task, const char* operands));

// 1 when walking forward from first comes to line (first itself counts).
int LineListContains(const LineRecord* first, const LineRecord* line);
// 1 when the cursor line lies from label 1's line to label 2's line (the
// last line when label 2 names none).
int CursorInLabelRange(EditTask* task, const char* label1, const char* label2);
