// Typing into an edit task: characters typed into the prefix area or into a
// line's text (insert or overtype), the DATA and HEXIN commands, the DELETE
// key and DELEOL, word wrap in text-entry mode, and the three line
// primitives every typing path ends in. The primitives keep sequence-number
// columns, the record length and the special lines (BNDS, MASK, TABS) in
// order and journal a line for UNDO before its first change since Enter.
#pragma once

#include <cstdint>

struct EditTask;
struct LineRecord;

// One typed character at the cursor: 0 typed, -1 refused (a message was shown).
int CharIn(EditTask* task, char ch);
// DATA: types the operand at the cursor; the result of the last CharIn, -1 on
// a usage error.
int CmdData(EditTask* task, const char* operands);
// HEXIN: puts the bytes given as hex pairs at the cursor; 0 or -1.
int CmdHexIn(EditTask* task, const char* operands);

// The line primitives; position p is a 1-based data position.
int LineInsertChars(EditTask* task, LineRecord* line, const char* s, int32_t p, int32_t count);
int LineOvertypeChars(EditTask* task, LineRecord* line, const char* s, int32_t p, int32_t count);
void LineDeleteChars(EditTask* task, LineRecord* line, int32_t p, int32_t count);

// The DELETE key and the DELEOL command and key.
void EditDeleteChar(EditTask* task);
void EditDeleteToEnd(EditTask* task);

// The field of data position p inside which inserting and deleting shift
// text (sequence-number columns stay where they are). False when the line
// has no field: the rest of the line shifts, up to MaxRecLen.
bool TypingNumberField(const EditTask* task, int32_t p, int32_t* first, int32_t* last);

// DELEOL as the edit command processor calls it (no operands); always 0.
int CmdDelEol(EditTask* task, const char* operands);
