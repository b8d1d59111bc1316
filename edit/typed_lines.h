// DATALINE and NOTELINE: a line with the given text, a data line or a NOTE
// line, put in front of the cursor line.
#pragma once

struct EditTask;

int CmdDataLine(EditTask* task, const char* operands);
int CmdNoteLine(EditTask* task, const char* operands);
// The common work: verb "DATA" or "NOTE", type the line kind. 0, or -1
// after a refusal.
int InsertTypedLine(EditTask* task, const char* text, const char* verb, int type);
