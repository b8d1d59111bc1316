// MATCH: the partner of the bracket, comment delimiter or begin/end keyword
// under the cursor, found across nesting, marked in the found colour.
#pragma once

struct EditTask;

// 0, or -1 when the cursor stands on nothing that has a partner or the
// partner is missing (a message was shown).
int CmdMatch(EditTask* task, const char* operands);
