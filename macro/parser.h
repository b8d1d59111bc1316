// The third pass of a compilation: the token list becomes the macro's
// program (global variables, global initialisers, functions with their
// parameters, locals and statement lists). A hand-written recursive-descent
// parser that stops at its first error; the nodes of the constructs are
// built by the construct parsers of the internal code (pcode.h).
#pragma once

#include "macro/macro_types.h"

void MacroParseProgram(MacroCtx* ctx);
// One declaration at *pos; null (and *pos unchanged) when none starts there.
MacroVar* MacroParseDeclaration(MacroCtx* ctx, MacroToken** pos);
MacroToken* MacroParseFunction(MacroCtx* ctx, MacroToken* token);
MacroToken* MacroParseParams(MacroCtx* ctx, MacroToken* token);
MacroVarRef* MacroParseParam(MacroCtx* ctx, MacroToken** pos);
// Statements into a node list: count 0 up to the closing "}" (or a case's
// break), count n > 0 that many statements. Gives the next token.
MacroToken* MacroParseStatement(MacroCtx* ctx, MacroToken* token, SList* list, int count);
// The token after the given one; at the end of the list "unexpected end of
// file" is reported at the given token and the result is null.
MacroToken* MacroNextToken(MacroCtx* ctx, MacroToken* token);
int MacroIsGlobalName(MacroCtx* ctx, const char* name);

// Token tests; each is false for a null token.
bool TokIsOp(const MacroToken* t, int code);
bool TokIsReserved(const MacroToken* t, int code);
bool TokIsClass(const MacroToken* t, int cls);
// The token after t in the list, null at the end (no message).
MacroToken* TokAfter(const MacroToken* t);
// Reports a compile error at a token (or at the end of the source).
void MacroTokenError(MacroCtx* ctx, const MacroToken* t, const char* text);
// The variable of a name: globals first, then the current function's locals.
MacroVar* MacroLookupVar(MacroCtx* ctx, const char* name);
