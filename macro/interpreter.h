// Runs a compiled macro by walking its node trees. Every value is a text;
// RESULT receives the value of every expression, call and return. Blocks
// (function bodies, if and else lists, loop bodies, case clauses) run on
// activation records (PSWs), 64 of them for the whole process; a call of a
// function with locals gets a fresh scope of them.
#pragma once

#include "macro/macro_types.h"

void MacroStart(MacroCtx* ctx);
void MacroExecute(MacroCtx* ctx);
PSW* PswAlloc(MacroCtx* ctx, MacroFunction* fn, PcodeNode* first);
void PswDestroy(MacroCtx* ctx, PSW* psw);
// PSWs of the process now in use (for tests and the checks after a run).
int PswInUseCount();

void MacroCall(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroAssign(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroArith(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroIf(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroWhile(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroSwitch(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroReturnValue(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroReturn(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
int MacroCondition(MacroCtx* ctx, MacroFunction* fn, PcodeNode* chain);
// The value of an operand; never null (the context's empty text stands for
// no value).
const char* MacroEvalOperand(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
void MacroEvalToResult(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);
MacroVar* MacroResolveVar(MacroCtx* ctx, MacroFunction* fn, PcodeNode* ref);
// 0, or -1 after "stack overflow" was reported at the call node.
int MacroScopePush(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call);
void MacroScopePop(MacroCtx* ctx, MacroFunction* fn);

// Built-in functions are found before the macro's own: the table of
// built-ins registers its lookup here. A handler reads its arguments with
// MacroEvalOperand and returns its result text.
using MacroBuiltinHandler = const char* (*)(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call);
using MacroBuiltinLookup = MacroBuiltinHandler (*)(const char* upperName);
void MacroSetBuiltinLookup(MacroBuiltinLookup lookup);
// Test seam: milliseconds between two asks for ESC in the statement loop
// (0 asks before every statement; negative restores the default).
void MacroSetEscPollForTests(int32_t millis);

// A text read as a 32-bit number the way the language reads numbers:
// leading blanks, an optional sign, digits up to the first other character.
int32_t MacroTextToInt(const char* text);
