// The variables of one compiled macro: global or local, scalar or array
// element, each a name, a type and a value text in the macro's own pools.
// Arrays grow in blocks of 50 elements. These are not the editor's Z
// variables, which a macro reaches through the editor's services.
#pragma once

#include "macro/macro_types.h"

// A zeroed variable with the name; a name over 31 characters is reported
// ("VarNew: name too long: %s") and gives null.
MacroVar* VarNew(MacroCtx* ctx, const char* name);
void VarFree(MacroCtx* ctx, MacroVar* var);
// Appends element number (element count) to an array; null when the heap is
// exhausted.
MacroVar* VarArrayAppend(MacroCtx* ctx, MacroVar* array);
// "RESULT" gives the context's RESULT whatever the list; otherwise the first
// variable of the list with exactly that name.
MacroVar* VarFind(MacroCtx* ctx, ListHead* list, const char* name);
MacroVar* VarArrayElement(MacroCtx* ctx, MacroVar* array, int32_t index);
// Copies a text into the variable's value block (a larger block when it does
// not fit); an empty or null text empties an existing value, a null value
// stays null.
void VarSetString(MacroCtx* ctx, MacroVar* var, const char* text);
// The value, "" when the variable has none.
const char* VarText(const MacroVar* var);
