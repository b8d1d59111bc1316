// The column commands: COLSCOPY, COLSCUT, COLSDELETE, COLSINSERT and
// COLSPASTE work on a rectangle of columns given by a block selection or by
// column numbers and labels.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;

struct ColsRange {
    LineRecord* first;
    LineRecord* last;
    int32_t c1;
    int32_t c2;
};

// Reads the column operands (or the block selection when there are none)
// into result; with check the columns must make a range. False, with result
// cleared, after a refusal or when there is nothing to work on.
bool ColsOperandParse(EditTask* task, ColsRange* result, const char* operands, bool check);

int CmdColsCopy(EditTask* task, const char* operands);
int CmdColsCut(EditTask* task, const char* operands);
int CmdColsDelete(EditTask* task, const char* operands);
int CmdColsInsert(EditTask* task, const char* operands);
int CmdColsPaste(EditTask* task, const char* operands);
