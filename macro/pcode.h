// The internal code of a macro: trees of PcodeNodes that the interpreter
// walks, and the construct parsers that build them from the token list
// (calls, assignments, if, while, switch, case, return, the increments and
// arithmetic assignments, which are compiled by rewriting the token list
// into assignments, operands and conditions). Each construct parser leaves
// *pos on the first token it did not consume.
#pragma once

#include "macro/macro_types.h"

PcodeNode* PcodeNodeNew(MacroCtx* ctx, int kind);
// Nodes are freed with their pool.
inline void PcodeNodeFree(MacroCtx*, PcodeNode*) {}

void MacroParseCall(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseAssign(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseIf(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseWhile(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseSwitch(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseCase(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseReturnValue(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseIncrement(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseDecrement(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
// Rewrites "v op= e" into "v = v op e"; *pos at the operator. The
// assignment is then parsed from the variable.
void MacroParseArithAssign(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
// One arithmetic node: *out the tree so far on entry, the new node on exit.
void MacroParseArithOp(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseCondition(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
void MacroParseOperand(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);
PcodeNode* MacroParseReturn(MacroCtx* ctx);
void MacroWrapCondition(MacroCtx* ctx, PcodeNode* node);
MacroVarRef* MacroVarRefNew(MacroCtx* ctx, MacroToken** pos, int pointer);

// The second operand of a node (kinds 2, 4-8 and 17-22).
inline PcodeNode* PcodeRight(const PcodeNode* n) { return reinterpret_cast<PcodeNode*>(n->list1.first); }
inline void PcodeSetRight(PcodeNode* n, PcodeNode* r) { n->list1.first = reinterpret_cast<SListNode*>(r); }

// The compile limits (macro_types.h): an expression level (parenthesis or
// call) and a statement body entered and left, and one more operator or
// connector of the statement. Each refusal reports its compile error at the
// token and gives false; the level is then not entered.
bool MacroExprEnter(MacroCtx* ctx, const MacroToken* at);
void MacroExprLeave(MacroCtx* ctx);
bool MacroBlockEnter(MacroCtx* ctx, const MacroToken* at);
void MacroBlockLeave(MacroCtx* ctx);
bool MacroTermCount(MacroCtx* ctx, const MacroToken* at);

// The number of switch bodies open in the parse under way (one counter of
// the process, set to 0 at the start of every parse).
int& MacroOpenSwitches();
