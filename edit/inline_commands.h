// The small edit commands that the command processor carries out itself:
// CANCEL, CAPS, COLORMAP, HEX, NUMBER, PROFILE, RULER, SHOWEOL, TABS and
// XKEYBOARD. Each takes the task and its operand text (null when there is
// none) and answers 0, or -1 when it refused the operands.
#pragma once

struct EditTask;

int CmdCancel(EditTask* task, const char* operands);
int CmdCaps(EditTask* task, const char* operands);
int CmdColorMap(EditTask* task, const char* operands);
int CmdHex(EditTask* task, const char* operands);
int CmdNumber(EditTask* task, const char* operands);
int CmdProfile(EditTask* task, const char* operands);
int CmdRuler(EditTask* task, const char* operands);
int CmdShowEol(EditTask* task, const char* operands);
int CmdTabs(EditTask* task, const char* operands);
int CmdXKeyboard(EditTask* task, const char* operands);
