/*
 * Builds the node trees of calls, assignments, conditions and labels by recursive descent over the
 * token list. An operand is read as one element and then extended by OperandTail, strictly left to
 * right, while conditions become a flat chain of tests and connectors joined through next.
 * Increments and arithmetic assignments first edit the token list and then go through
 * MacroParseAssign. The parsers share ctx: parenDepth tells whose ")" is met, and the nesting and
 * term counters bound the recursion. After an error ctx->status is non-zero, and the node handed
 * back may be incomplete, so status must be looked at before the tree.
 */
#include "macro/pcode.h"

#include <cctype>
#include <cstring>

#include "core/memory.h"
#include "macro/macro_context.h"
#include "macro/parser.h"

namespace {

// Read here by MacroParseCase, which refuses a label while the count is not above 0; it is changed
// through the reference that MacroOpenSwitches gives.
int g_openSwitches = 0;

// Accepts a null node, so a caller may pass the result of PcodeNodeNew straight on without
// checking it first.
void SetPosition(PcodeNode* node, const MacroToken* t)
{
    if (node == nullptr || t == nullptr)
        return;
    node->line = t->line;
    node->column = t->column;
    node->file.Set(t->file.c_str());
}

// Depends on the arithmetic codes being numbered without gaps. MacroParseArithOp maps the same
// range onto the node kinds by offset, so a new operator has to be added to both enumerations in
// the same order.
bool IsArithCode(int code)
{
    return code >= OP_PLUS && code <= OP_PERCENT;
}

bool IsTestCode(int code)
{
    return code >= OP_EQ && code <= OP_NE;
}

// Called after IsTestCode has accepted the code, so the default covers what is left of that range
// and not an unknown code.
int TestKind(int code)
{
    switch (code) {
    case OP_EQ: return PK_EQ;
    case OP_NE: return PK_NE;
    case OP_GT: return PK_GT;
    case OP_LT: return PK_LT;
    case OP_GE: return PK_GE;
    default: return PK_LE;
    }
}

// An opening parenthesis is not counted as a start here; callers that accept one test for it
// separately.
bool IsElementStart(const MacroToken* t)
{
    return TokIsClass(t, TOK_LITERAL) || TokIsClass(t, TOK_VARIABLE) || TokIsClass(t, TOK_FUNCTION);
}

bool IsTest(const PcodeNode* n)
{
    return n != nullptr && n->kind >= PK_EQ && n->kind <= PK_LE;
}

bool IsConnector(const PcodeNode* n)
{
    return n != nullptr && (n->kind == PK_AND || n->kind == PK_OR);
}

// True for "12", false for null, an empty text, "-12" and "1.5": a sign or a decimal point is not
// a digit here.
bool AllDigits(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    for (; *text != '\0'; text++) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// A token made by a rewrite, at the position of the token it stands for.
MacroToken* TokenLike(MacroCtx* ctx, const MacroToken* at, int cls, int code, const char* text)
{
    auto* t = static_cast<MacroToken*>(PoolCellAlloc(ctx->tokenPool));
    // The null may be passed on, because InsertAfter skips a null token and gives back the place
    // it was handed.
    if (t == nullptr)
        return nullptr;
    t->cls = cls;
    t->code = code;
    t->line = at->line;
    t->column = at->column;
    t->file.Set(at->file.c_str());
    if (text != nullptr) {
        t->length = static_cast<int32_t>(strlen(text));
        t->text = MacroTextDup(ctx, text, t->length);
    }
    return t;
}

// Inserts a copy of each token of a list after a place; gives the last one
// inserted.
MacroToken* InsertAfter(MacroCtx* ctx, MacroToken* place, MacroToken* token)
{
    if (token == nullptr)
        return place;
    // Links in the given token itself. The list is edited by insert-before and append, so the
    // token goes in front of the successor of place, or at the end when there is none. Giving back
    // the new token lets callers chain insertions in source order.
    MacroToken* next = TokAfter(place);
    if (next != nullptr)
        ListInsertBefore(&ctx->tokens, next, token);
    else
        ListAppend(&ctx->tokens, token);
    return token;
}

// The node keeps the pointer and not a copy, so text must live as long as the node: pass a token's
// text or a MacroTextDup result, not a local buffer.
PcodeNode* Literal(MacroCtx* ctx, const MacroToken* t, const char* text)
{
    PcodeNode* node = PcodeNodeNew(ctx, PK_LITERAL);
    if (node != nullptr) {
        node->a = const_cast<char*>(text);
        SetPosition(node, t);
    }
    return node;
}

// The name is looked up before anything is allocated or consumed, so on an undeclared variable
// *pos still stands on the name. Otherwise MacroVarRefNew moves *pos past the name and its
// subscript.
PcodeNode* VarRefNode(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* t = *pos;
    if (MacroLookupVar(ctx, t->text) == nullptr) {
        char text[MACRO_TEXT_MAX + 32];
        snprintf(text, sizeof text, "'%s' variable not declared", t->text);
        MacroTokenError(ctx, t, text);
        return nullptr;
    }
    PcodeNode* node = PcodeNodeNew(ctx, PK_VAR);
    if (node == nullptr)
        return nullptr;
    SetPosition(node, t);
    node->a = MacroVarRefNew(ctx, pos, 0);
    return node;
}

// "(" operand ")" as an element: the depth goes up, the nested operand
// lowers it at its ")".
PcodeNode* ParenOperand(MacroCtx* ctx, MacroToken** pos);

// The rest of an operand after its first part.
void OperandTail(MacroCtx* ctx, PcodeNode** tree, MacroToken** pos, bool closesParen)
{
    // Each turn either hangs one more arithmetic operator on the tree or ends the operand. In "a +
    // b - c;" two turns consume "+ b" and "- c", and the third stops at the semicolon, which stays
    // for the caller.
    while (ctx->status == 0) {
        MacroToken* t = *pos;
        if (t == nullptr)
            return;
        if (t->cls != TOK_OPERATOR) {
            MacroTokenError(ctx, t, *tree != nullptr ? "expected semicolon" : "expected element of expression");
            return;
        }
        int code = t->code;
        // An arithmetic operator needs a left side. Without one, as in "(* 3)", the code falls
        // through to the "expected element" error at the end of the loop.
        if (IsArithCode(code) && *tree != nullptr) {
            MacroParseArithOp(ctx, tree, pos);
            continue;
        }
        // These tokens end an operand but belong to whoever asked for it: the condition loop, a
        // subscript, an argument list or a case label. They are left unconsumed.
        if (IsTestCode(code) || code == OP_AND || code == OP_OR || code == OP_NOT || code == OP_COLON ||
            code == OP_RBRACKET || code == OP_COMMA)
            return;
        if (code == OP_RPAREN) {
            // Only ParenContents passes true, having raised the depth for its own "(". In other
            // cases the ")" belongs to an enclosing construct, such as the end of a call, and must
            // stay in place for it.
            if (closesParen) {
                ctx->parenDepth--;
                *pos = TokAfter(t);
            }
            return;
        }
        if (code == OP_SEMICOLON) {
            if (ctx->parenDepth > 0)
                MacroTokenError(ctx, t, "open parenthesis without matching close parenthesis");
            return;
        }
        if (code == OP_LBRACKET) {
            MacroTokenError(ctx, t, "variable is not an array");
            return;
        }
        MacroTokenError(ctx, t, "expected element of expression");
        return;
    }
}

// An element: literal, variable, call or parenthesised operand; null with
// *pos unchanged when the token is none of them.
PcodeNode* Element(MacroCtx* ctx, MacroToken** pos, bool valueWanted)
{
    MacroToken* t = *pos;
    if (TokIsClass(t, TOK_LITERAL)) {
        *pos = TokAfter(t);
        return Literal(ctx, t, t->text);
    }
    if (TokIsClass(t, TOK_VARIABLE))
        return VarRefNode(ctx, pos);
    if (TokIsClass(t, TOK_FUNCTION)) {
        PcodeNode* call = nullptr;
        MacroParseCall(ctx, &call, pos);
        // A 1 in word4 marks a call whose value is used. A call parsed directly through
        // MacroParseCall does not get the mark there.
        if (call != nullptr && valueWanted)
            call->word4 = reinterpret_cast<void*>(1);
        return call;
    }
    if (TokIsOp(t, OP_LPAREN))
        return ParenOperand(ctx, pos);
    return nullptr;
}

// Works in two steps: MacroParseOperand reads up to the ")" without taking it, then OperandTail,
// told that it closes the parenthesis, takes it and lowers the depth. Empty parentheses skip the
// first step and give a null tree.
PcodeNode* ParenContents(MacroCtx* ctx, MacroToken** pos)
{
    ctx->parenDepth++;
    *pos = TokAfter(*pos);
    PcodeNode* tree = nullptr;
    if (*pos == nullptr) {
        MacroTokenError(ctx, nullptr, "unexpected end of file");
        return nullptr;
    }
    if (TokIsOp(*pos, OP_MINUS) || TokIsOp(*pos, OP_PLUS) || IsElementStart(*pos) || TokIsOp(*pos, OP_LPAREN)) {
        MacroParseOperand(ctx, &tree, pos);
        // MacroParseOperand does not close the parenthesis it did not open.
    }
    if (ctx->status == 0)
        OperandTail(ctx, &tree, pos, true);
    return tree;
}

PcodeNode* ParenOperand(MacroCtx* ctx, MacroToken** pos)
{
    // Every "(" inside another one recurses through here, so the level counter is what bounds the
    // stack. A refused level was not entered, hence the return without MacroExprLeave.
    if (!MacroExprEnter(ctx, *pos))
        return nullptr;
    PcodeNode* tree = ParenContents(ctx, pos);
    MacroExprLeave(ctx);
    return tree;
}

// A "-" or "+" at the start of an operand folds into the number after it.
PcodeNode* SignedNumber(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* sign = *pos;
    MacroToken* number = TokAfter(sign);
    // Only a literal made of digits can take a sign: "-5" becomes the single literal "-5" and "+5"
    // becomes "5", while "-x" is an error.
    if (TokIsClass(number, TOK_LITERAL) && AllDigits(number->text)) {
        *pos = TokAfter(number);
        if (sign->code == OP_PLUS)
            return Literal(ctx, number, number->text);
        char text[MACRO_TEXT_MAX + 2];
        snprintf(text, sizeof text, "-%s", number->text);
        // The signed text is built in a local buffer, so it has to be duplicated before a node may
        // point to it.
        return Literal(ctx, number, MacroTextDup(ctx, text, static_cast<int32_t>(strlen(text))));
    }
    MacroTokenError(ctx, sign,
                    sign->code == OP_MINUS ? "'-' arithmetic operator must be preceded by left hand side value"
                                           : "'+' arithmetic operator must be preceded by left hand side value");
    return nullptr;
}

// Replaces a node of a condition chain (after prev, or the first) by another.
void ChainReplace(PcodeNode** first, PcodeNode* prev, PcodeNode* old, PcodeNode* by)
{
    by->next = old->next;
    // The callers hang old under the new node as its operand. Its link is cut so that the operand
    // does not still lead on into the chain.
    old->next = nullptr;
    if (prev != nullptr)
        prev->next = by;
    else
        *first = by;
}

// A test with a left operand only. PK_EQ in this form stands for a plain value used as a
// condition, PK_NE for a negated one.
PcodeNode* BareTest(MacroCtx* ctx, int kind, PcodeNode* operand)
{
    PcodeNode* test = PcodeNodeNew(ctx, kind);
    if (test != nullptr)
        test->a = operand;
    return test;
}

// Finds the variable token of an increment and its one-token subscript.
struct IncTarget {
    MacroToken* name = nullptr;
    // The single token between the brackets, null when the variable has no subscript.
    MacroToken* subscript = nullptr;
    MacroToken* last = nullptr; // the name, or the "]" of its subscript
};

// The token after the operator decides the form: a semicolon means postfix ("i++;"), anything else
// prefix ("++i;"). SListNext steps back towards earlier tokens here, TokAfter forward. For
// "a[3]++;" the walk back meets "]", 3, "[" and a. In "a[i+1]++;" the token before 1 is "+" and
// not "[", so the target is refused.
bool FindIncTarget(MacroToken* op, IncTarget* target)
{
    MacroToken* after = TokAfter(op);
    if (TokIsOp(after, OP_SEMICOLON)) {
        auto* before = static_cast<MacroToken*>(SListNext(op));
        if (TokIsOp(before, OP_RBRACKET)) {
            auto* sub = static_cast<MacroToken*>(SListNext(before));
            auto* open = sub != nullptr ? static_cast<MacroToken*>(SListNext(sub)) : nullptr;
            auto* name = open != nullptr ? static_cast<MacroToken*>(SListNext(open)) : nullptr;
            if (!TokIsOp(open, OP_LBRACKET) || name == nullptr)
                return false;
            target->name = name;
            target->subscript = sub;
            target->last = before;
        } else {
            target->name = before;
            target->last = before;
        }
    } else {
        target->name = after;
        target->last = after;
        MacroToken* open = TokAfter(after);
        if (TokIsOp(open, OP_LBRACKET)) {
            MacroToken* sub = TokAfter(open);
            MacroToken* close = TokAfter(sub);
            if (sub == nullptr || !TokIsOp(close, OP_RBRACKET))
                return false;
            target->subscript = sub;
            target->last = close;
        }
    }
    return target->name != nullptr;
}

// Compiles a step by editing the tokens: "i++;" becomes "i = i + 1;" and is then parsed as an
// ordinary assignment, which also applies the CONST check to it.
void ParseStep(MacroCtx* ctx, PcodeNode** out, MacroToken** pos, int arithCode)
{
    MacroToken* op = *pos;
    IncTarget target;
    bool found = FindIncTarget(op, &target);
    // The neighbours of the operator are read by FindIncTarget, so removal comes after it. It must
    // come before the insertions and the parse, or the operator would stand in the middle of the
    // new assignment.
    ListRemove(&ctx->tokens, op);
    if (!found || !TokIsClass(target.name, TOK_VARIABLE)) {
        MacroTokenError(ctx, op, "variable expected before operation");
        return;
    }
    if (MacroLookupVar(ctx, target.name->text) == nullptr) {
        char text[MACRO_TEXT_MAX + 32];
        snprintf(text, sizeof text, "'%s' variable not declared", target.name->text);
        MacroTokenError(ctx, target.name, text);
        return;
    }
    MacroToken* at = target.name;
    MacroToken* place = target.last;
    place = InsertAfter(ctx, place, TokenLike(ctx, at, TOK_OPERATOR, OP_ASSIGN, nullptr));
    place = InsertAfter(ctx, place, TokenLike(ctx, at, TOK_VARIABLE, 0, at->text));
    // The subscript is repeated on the right side: "a[3]++" becomes "a[3] = a[3] + 1". The new
    // tokens carry the variable's position, so later errors point to it.
    if (target.subscript != nullptr) {
        place = InsertAfter(ctx, place, TokenLike(ctx, at, TOK_OPERATOR, OP_LBRACKET, nullptr));
        MacroToken* sub = target.subscript;
        place = InsertAfter(ctx, place, TokenLike(ctx, at, sub->cls, sub->code, sub->text));
        place = InsertAfter(ctx, place, TokenLike(ctx, at, TOK_OPERATOR, OP_RBRACKET, nullptr));
    }
    place = InsertAfter(ctx, place, TokenLike(ctx, at, TOK_OPERATOR, arithCode, nullptr));
    InsertAfter(ctx, place, TokenLike(ctx, at, TOK_LITERAL, 0, "1"));
    *pos = at;
    MacroParseAssign(ctx, out, pos);
}

} // namespace

// Exactly MACRO_NESTING_MAX levels are allowed. A refusal takes its own increment back, so callers
// pair MacroExprLeave with a true result only.
bool MacroExprEnter(MacroCtx* ctx, const MacroToken* at)
{
    if (++ctx->exprNesting <= MACRO_NESTING_MAX)
        return true;
    ctx->exprNesting--;
    char text[80];
    snprintf(text, sizeof text, "expression nested more than %d levels deep", MACRO_NESTING_MAX);
    MacroTokenError(ctx, at, text);
    return false;
}

void MacroExprLeave(MacroCtx* ctx)
{
    if (ctx->exprNesting > 0)
        ctx->exprNesting--;
}

// Unlike the level counters this one is not lowered again here, as it counts a whole statement. It
// also bounds recursion that MacroExprEnter does not see: each "and" or "or" calls
// MacroParseCondition once more for the rest of the condition.
bool MacroTermCount(MacroCtx* ctx, const MacroToken* at)
{
    if (++ctx->exprTerms <= MACRO_TERMS_MAX)
        return true;
    char text[80];
    snprintf(text, sizeof text, "statement has more than %d operators", MACRO_TERMS_MAX);
    MacroTokenError(ctx, at, text);
    return false;
}

// Uses the same limit as expressions but a counter of its own, so deep blocks leave the full
// expression depth available inside them.
bool MacroBlockEnter(MacroCtx* ctx, const MacroToken* at)
{
    if (++ctx->blockNesting <= MACRO_NESTING_MAX)
        return true;
    ctx->blockNesting--;
    char text[80];
    snprintf(text, sizeof text, "blocks nested more than %d levels deep", MACRO_NESTING_MAX);
    MacroTokenError(ctx, at, text);
    return false;
}

void MacroBlockLeave(MacroCtx* ctx)
{
    if (ctx->blockNesting > 0)
        ctx->blockNesting--;
}

int& MacroOpenSwitches()
{
    return g_openSwitches;
}

// Sets only the kind. The parsers count on the other fields being clear in a new cell, for
// instance when the first argument is appended to list1 of a call.
PcodeNode* PcodeNodeNew(MacroCtx* ctx, int kind)
{
    auto* node = static_cast<PcodeNode*>(PoolCellAlloc(ctx->pcodePool));
    if (node != nullptr)
        node->kind = kind;
    return node;
}

// Expects *pos on the name and moves it past the name and any subscript. On an error in the
// subscript the partly filled reference is still given back, so a non-null result alone does not
// mean success.
MacroVarRef* MacroVarRefNew(MacroCtx* ctx, MacroToken** pos, int pointer)
{
    MacroToken* t = *pos;
    auto* ref = static_cast<MacroVarRef*>(NamedPoolAlloc(ctx->textPool, sizeof(MacroVarRef)));
    if (ref == nullptr)
        return nullptr;
    memset(ref, 0, sizeof *ref);
    ref->name.Set(t->text);
    ref->isPointer = pointer;
    *pos = TokAfter(t);
    if (!TokIsOp(*pos, OP_LBRACKET))
        return ref;
    // Set even for empty brackets, where subscript stays null. This keeps "a[]" apart from plain
    // "a", a difference the array check of ParseCallArguments depends on.
    ref->hasSubscript = 1;
    MacroToken* open = *pos;
    *pos = TokAfter(open);
    if (!TokIsOp(*pos, OP_RBRACKET))
        MacroParseOperand(ctx, &ref->subscript, pos);
    if (ctx->status != 0)
        return ref;
    if (!TokIsOp(*pos, OP_RBRACKET)) {
        MacroTokenError(ctx, *pos != nullptr ? *pos : open, "expected array subscript end, ']'");
        return ref;
    }
    *pos = TokAfter(*pos);
    return ref;
}

// A null *out with status still 0 means that no operand starts here, for example at a ")".
// ParseCallArguments uses this to recognise an empty argument list.
void MacroParseOperand(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    *out = nullptr;
    MacroToken* t = *pos;
    PcodeNode* tree = nullptr;
    if (TokIsOp(t, OP_MINUS) || TokIsOp(t, OP_PLUS))
        tree = SignedNumber(ctx, pos);
    else
        tree = Element(ctx, pos, true);
    if (ctx->status != 0)
        return;
    OperandTail(ctx, &tree, pos, false);
    *out = tree;
}

// The old tree becomes the left operand and just one element is read as the right one, so
// operators group by position and not by precedence: "1 + 2 * 3" gives (1 + 2) * 3. A sign is not
// an element, so "a - -1" is refused while "a - (-1)" is accepted.
void MacroParseArithOp(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* op = *pos;
    if (!MacroTermCount(ctx, op))
        return;
    PcodeNode* node = PcodeNodeNew(ctx, PK_ADD + (op->code - OP_PLUS));
    if (node == nullptr)
        return;
    SetPosition(node, op);
    node->a = *out;
    *out = node;
    *pos = TokAfter(op);
    MacroToken* t = *pos;
    PcodeNode* right = nullptr;
    if (TokIsOp(t, OP_LPAREN) || IsElementStart(t))
        right = Element(ctx, pos, true);
    else
        MacroTokenError(ctx, t != nullptr ? t : op,
                        "RHS arithmetic operation must be string, variable, function call, or expression");
    PcodeSetRight(node, right);
}

static void ParseCallArguments(MacroCtx* ctx, PcodeNode** out, MacroToken** pos);

// Holds the expression level around the real work, so that the many exits of ParseCallArguments
// share one MacroExprLeave. Calls nested in arguments come back through here and count against the
// same limit as parentheses.
void MacroParseCall(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* name = *pos;
    *out = nullptr;
    if (!MacroExprEnter(ctx, name))
        return;
    ParseCallArguments(ctx, out, pos);
    MacroExprLeave(ctx);
}

static void ParseCallArguments(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* name = *pos;
    PcodeNode* call = PcodeNodeNew(ctx, PK_CALL);
    *out = call;
    if (call == nullptr)
        return;
    SetPosition(call, name);
    // Upper-cases the token's own text, which the node then shares. The comparisons with STRPARSE
    // and STRPARSEX below depend on it. The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    for (char* p = name->text; p != nullptr && *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    call->a = name->text;
    *pos = TokAfter(TokAfter(name)); // the name and its "("
    // Parentheses open around the call must not count inside its arguments, so the depth starts
    // again from 0. All exits of the loop below are breaks and not returns, so that the saved
    // depth is put back.
    int savedDepth = ctx->parenDepth;
    ctx->parenDepth = 0;
    bool arraysAllowed = strcmp(name->text, "STRPARSE") == 0 || strcmp(name->text, "STRPARSEX") == 0;
    while (ctx->status == 0) {
        PcodeNode* arg = nullptr;
        MacroToken* start = *pos;
        MacroParseOperand(ctx, &arg, pos);
        if (ctx->status != 0)
            break;
        // No operand was found: the list is empty, as in "f()", and its ")" is taken here.
        if (arg == nullptr) {
            if (TokIsOp(*pos, OP_RPAREN))
                *pos = TokAfter(*pos);
            break;
        }
        // Only a whole array is refused: "f(a)" fails when a is an array, while "f(a[1])" passes.
        // The two STRPARSE functions are exempt and may receive a whole array.
        if (arg->kind == PK_VAR && !arraysAllowed) {
            auto* ref = static_cast<MacroVarRef*>(arg->a);
            MacroVar* var = MacroLookupVar(ctx, ref->name.c_str());
            if (var != nullptr && var->isArray && !ref->hasSubscript) {
                MacroTokenError(ctx, start, "Not allowed to pass arrays to user written functions.");
                break;
            }
        }
        // For a call list1 is a real list of arguments in source order. PcodeSetRight stores the
        // right operand of other kinds in the same field, so it must not be used on a call.
        SListAppend(&call->list1, arg);
        if (TokIsOp(*pos, OP_COMMA)) {
            *pos = TokAfter(*pos);
            continue;
        }
        if (TokIsOp(*pos, OP_RPAREN))
            *pos = TokAfter(*pos);
        break;
    }
    ctx->parenDepth = savedDepth;
}

// Expects *pos on the variable name, with the "=" known to follow the name and its subscript: that
// token is stepped over unread. The rewritten increments and arithmetic assignments arrive here
// too, so the declaration and CONST checks cover them.
void MacroParseAssign(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* name = *pos;
    PcodeNode* node = PcodeNodeNew(ctx, PK_ASSIGN);
    PcodeNode* target = PcodeNodeNew(ctx, PK_VAR);
    *out = node;
    if (node == nullptr || target == nullptr)
        return;
    SetPosition(node, name);
    SetPosition(target, name);
    node->a = target;
    MacroVar* var = MacroLookupVar(ctx, name->text);
    if (var == nullptr) {
        char text[MACRO_TEXT_MAX + 32];
        snprintf(text, sizeof text, "'%s' variable not declared", name->text);
        MacroTokenError(ctx, name, text);
        return;
    }
    if (var->isConst) {
        MacroTokenError(ctx, name, "CONST variable can not be altered");
        return;
    }
    target->a = MacroVarRefNew(ctx, pos, 0);
    if (ctx->status != 0)
        return;
    *pos = TokAfter(*pos); // the "="
    PcodeNode* value = nullptr;
    MacroParseOperand(ctx, &value, pos);
    if (value != nullptr && value->kind == PK_CALL)
        value->word4 = reinterpret_cast<void*>(1);
    PcodeSetRight(node, value);
}

// Starts on the keyword and builds the condition only; *pos ends after the ")", where the body
// begins. The body is not parsed here.
void MacroParseIf(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    PcodeNode* node = PcodeNodeNew(ctx, PK_IF);
    *out = node;
    if (node == nullptr)
        return;
    SetPosition(node, *pos);
    *pos = TokAfter(TokAfter(*pos));
    PcodeNode* chain = nullptr;
    MacroParseCondition(ctx, &chain, pos);
    node->a = chain;
    // The opening "(" was skipped without raising parenDepth, so MacroParseCondition finds depth 0
    // at the matching ")" and leaves it to be taken here.
    if (TokIsOp(*pos, OP_RPAREN))
        *pos = TokAfter(*pos);
    MacroWrapCondition(ctx, node);
}

// The head of a loop has the same shape as that of an if, so it is parsed as one and only the kind
// is changed.
void MacroParseWhile(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroParseIf(ctx, out, pos);
    if (*out != nullptr)
        (*out)->kind = PK_WHILE;
}

// Reads the head only. The switched value is a plain operand, so comparisons are not parsed in it,
// and the switch counter is not touched here.
void MacroParseSwitch(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    PcodeNode* node = PcodeNodeNew(ctx, PK_SWITCH);
    *out = node;
    if (node == nullptr)
        return;
    SetPosition(node, *pos);
    *pos = TokAfter(TokAfter(*pos));
    PcodeNode* operand = nullptr;
    MacroParseOperand(ctx, &operand, pos);
    node->a = operand;
    if (TokIsOp(*pos, OP_RPAREN))
        *pos = TokAfter(*pos);
}

// Handles both label forms. A case holds its texts in a and their number in word3; a default holds
// 1 in word4 and has no values.
void MacroParseCase(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* keyword = *pos;
    *out = nullptr;
    if (g_openSwitches <= 0) {
        MacroTokenError(ctx, keyword, "CASE found but no SWITCH pending.");
        return;
    }
    PcodeNode* node = PcodeNodeNew(ctx, PK_CASE);
    *out = node;
    if (node == nullptr)
        return;
    SetPosition(node, keyword);
    *pos = TokAfter(keyword);
    if (keyword->code == RW_DEFAULT) {
        node->word4 = reinterpret_cast<void*>(1);
    } else {
        auto* values = static_cast<char**>(NamedPoolAlloc(ctx->textPool, sizeof(char*) * MACRO_CASE_VALUES_MAX));
        if (values == nullptr)
            return;
        memset(values, 0, sizeof(char*) * MACRO_CASE_VALUES_MAX);
        node->a = values;
        intptr_t count = 0;
        while (ctx->status == 0) {
            MacroToken* start = *pos;
            PcodeNode* value = nullptr;
            MacroParseOperand(ctx, &value, pos);
            if (ctx->status != 0)
                return;
            // The value must already be one literal. "case -5:" passes because the sign is folded
            // into the number, but "case 2+3:" gives an arithmetic node and is refused.
            if (value == nullptr || value->kind != PK_LITERAL) {
                MacroTokenError(ctx, start != nullptr ? start : keyword, "case value must be constant expression");
                return;
            }
            // Tested before the store, since the array has room for exactly MACRO_CASE_VALUES_MAX
            // pointers.
            if (count >= MACRO_CASE_VALUES_MAX) {
                MacroTokenError(ctx, start, "too many CASE values");
                return;
            }
            values[count++] = static_cast<char*>(value->a);
            // Updated with each value, so the count matches the filled entries even when a later
            // value fails.
            node->word3 = reinterpret_cast<void*>(count);
            if (!TokIsOp(*pos, OP_COMMA))
                break;
            *pos = TokAfter(*pos);
        }
    }
    if (ctx->status != 0)
        return;
    if (!TokIsOp(*pos, OP_COLON)) {
        MacroTokenError(ctx, *pos != nullptr ? *pos : keyword, "expected ':'");
        return;
    }
    *pos = TokAfter(*pos);
}

// For "return;" the node gets no value and *pos stays on the semicolon. An outer pair of
// parentheses, as in "return (x);", is stepped over here and not counted in parenDepth.
void MacroParseReturnValue(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    PcodeNode* node = PcodeNodeNew(ctx, PK_RETURN);
    *out = node;
    if (node == nullptr)
        return;
    SetPosition(node, *pos);
    *pos = TokAfter(*pos);
    if (TokIsOp(*pos, OP_SEMICOLON))
        return;
    if (TokIsOp(*pos, OP_LPAREN))
        *pos = TokAfter(*pos);
    PcodeNode* value = nullptr;
    MacroParseOperand(ctx, &value, pos);
    node->a = value;
    if (TokIsOp(*pos, OP_RPAREN))
        *pos = TokAfter(*pos);
}

void MacroParseIncrement(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    ParseStep(ctx, out, pos, OP_PLUS);
}

void MacroParseDecrement(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    ParseStep(ctx, out, pos, OP_MINUS);
}

// Works backwards from the operator to find the variable, with at most a one-token subscript.
// "a[2] += 5" becomes "a[2] = a[2] + 5": the operator token itself turns into the "=", and a, [,
// 2, ] and + are inserted after it.
void MacroParseArithAssign(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    MacroToken* op = *pos;
    *out = nullptr;
    auto* before = static_cast<MacroToken*>(SListNext(op));
    MacroToken* name = before;
    MacroToken* subscript = nullptr;
    if (TokIsOp(before, OP_RBRACKET)) {
        subscript = static_cast<MacroToken*>(SListNext(before));
        auto* open = subscript != nullptr ? static_cast<MacroToken*>(SListNext(subscript)) : nullptr;
        name = TokIsOp(open, OP_LBRACKET) ? static_cast<MacroToken*>(SListNext(open)) : nullptr;
    }
    if (!TokIsClass(name, TOK_VARIABLE)) {
        MacroTokenError(ctx, op, "variable expected before operation");
        return;
    }
    // Maps by offset, so the compound operators must be numbered in the same order as the plain
    // ones from OP_PLUS on.
    int arith = OP_PLUS + (op->code - OP_PLUS_ASSIGN);
    op->code = OP_ASSIGN;
    MacroToken* place = op;
    place = InsertAfter(ctx, place, TokenLike(ctx, op, TOK_VARIABLE, 0, name->text));
    if (subscript != nullptr) {
        place = InsertAfter(ctx, place, TokenLike(ctx, op, TOK_OPERATOR, OP_LBRACKET, nullptr));
        place = InsertAfter(ctx, place, TokenLike(ctx, op, subscript->cls, subscript->code, subscript->text));
        place = InsertAfter(ctx, place, TokenLike(ctx, op, TOK_OPERATOR, OP_RBRACKET, nullptr));
    }
    InsertAfter(ctx, place, TokenLike(ctx, op, TOK_OPERATOR, arith, nullptr));
    *pos = name;
    MacroParseAssign(ctx, out, pos);
}

// Builds a chain in source order. For "a == 1 && b" the element a is replaced by a test holding
// it, 1 becomes the right operand of that test, then the connector and b follow: test, PK_AND, b.
// The last bare b is left for MacroWrapCondition.
void MacroParseCondition(MacroCtx* ctx, PcodeNode** out, MacroToken** pos)
{
    PcodeNode* first = nullptr;
    PcodeNode* prev = nullptr; // the node before last
    PcodeNode* last = nullptr;
    PcodeNode* waiting = nullptr; // a test whose right operand is still to come
    bool negate = false;
    *out = nullptr;
    while (ctx->status == 0 && *pos != nullptr) {
        MacroToken* t = *pos;
        if (IsElementStart(t) || TokIsOp(t, OP_LPAREN)) {
            PcodeNode* element = nullptr;
            if (TokIsOp(t, OP_LPAREN)) {
                element = ParenOperand(ctx, pos);
                if (ctx->status == 0)
                    OperandTail(ctx, &element, pos, false);
            } else {
                // An element alone, or the whole operand when an arithmetic
                // operator follows it.
                element = Element(ctx, pos, true);
                if (ctx->status == 0 && *pos != nullptr && (*pos)->cls == TOK_OPERATOR && IsArithCode((*pos)->code))
                    OperandTail(ctx, &element, pos, false);
            }
            if (ctx->status != 0)
                break;
            // The negation applies to the whole arithmetic operand, since the tail has been read
            // by now: "!a + b" negates a + b.
            if (negate) {
                element = BareTest(ctx, PK_NE, element);
                negate = false;
            }
            if (waiting != nullptr) {
                PcodeSetRight(waiting, element);
                waiting = nullptr;
            } else if (element != nullptr) {
                if (last != nullptr)
                    last->next = element;
                else
                    first = element;
                prev = last;
                last = element;
            }
            continue;
        }
        if (t->cls != TOK_OPERATOR) {
            MacroTokenError(ctx, t, first != nullptr ? "expected semicolon" : "expected element of expression");
            break;
        }
        int code = t->code;
        if (IsTestCode(code)) {
            // A test needs a finished left side, so it is refused at the start, straight after a
            // connector, or while an earlier test still waits for its right operand, as in "a ==
            // == b".
            if (last == nullptr || IsConnector(last) || waiting != nullptr) {
                MacroTokenError(ctx, t, "expected left hand side of conditional expression");
                break;
            }
            PcodeNode* test = PcodeNodeNew(ctx, TestKind(code));
            SetPosition(test, t);
            // The test takes the place of its left operand in the chain, so prev stays valid and
            // only last changes.
            ChainReplace(&first, prev, last, test);
            test->a = last;
            last = test;
            waiting = test;
            *pos = TokAfter(t);
            continue;
        }
        if (code == OP_NOT) {
            negate = true;
            *pos = TokAfter(t);
            continue;
        }
        if (code == OP_AND || code == OP_OR) {
            if (last == nullptr) {
                MacroTokenError(ctx, t, "expected left hand side of relational operator");
                break;
            }
            // A bare value before a connector is turned into a test at once: in "a && b" the a
            // becomes a PK_EQ test with one operand.
            if (!IsTest(last) && !IsConnector(last)) {
                PcodeNode* test = BareTest(ctx, PK_EQ, nullptr);
                ChainReplace(&first, prev, last, test);
                test->a = last;
                last = test;
            }
            if (!MacroTermCount(ctx, t))
                break;
            PcodeNode* connector = PcodeNodeNew(ctx, code == OP_AND ? PK_AND : PK_OR);
            SetPosition(connector, t);
            last->next = connector;
            *pos = TokAfter(t);
            // The recursive call parses the whole rest of the condition and its chain is joined on
            // behind the connector. No grouping of "and" against "or" is recorded: "a && b || c"
            // stays a flat row of five entries.
            PcodeNode* rest = nullptr;
            MacroParseCondition(ctx, &rest, pos);
            connector->next = rest;
            prev = connector;
            last = connector;
            // Moves prev and last to the end of the joined chain, so that the loop goes on as if
            // it had read those entries itself.
            for (PcodeNode* n = rest; n != nullptr; n = n->next) {
                prev = last;
                last = n;
            }
            continue;
        }
        if (code == OP_RPAREN) {
            // A depth above 0 means that a "(" counted by ParenContents is still open, because its
            // operand stopped at a test operator. In "((a == 1))" the inner ")" is taken here and
            // the outer one is left for MacroParseIf.
            if (ctx->parenDepth > 0) {
                ctx->parenDepth--;
                *pos = TokAfter(t);
            }
            break;
        }
        if (code == OP_COLON || code == OP_RBRACKET || code == OP_COMMA)
            break;
        if (code == OP_SEMICOLON) {
            if (ctx->parenDepth > 0)
                MacroTokenError(ctx, t, "open parenthesis without matching close parenthesis");
            break;
        }
        if (code == OP_LBRACKET) {
            MacroTokenError(ctx, t, "variable is not an array");
            break;
        }
        MacroTokenError(ctx, t, "expected relational operator");
        break;
    }
    *out = first;
}

// Consumes no tokens and sets no position; a return statement in the source is handled by
// MacroParseReturnValue instead.
PcodeNode* MacroParseReturn(MacroCtx* ctx)
{
    return PcodeNodeNew(ctx, PK_END);
}

// Gives the finished chain one form, in which every entry is a test or a connector: "if (x)"
// becomes a PK_EQ test with x as its only operand. An empty chain stays null.
void MacroWrapCondition(MacroCtx* ctx, PcodeNode* node)
{
    if (node == nullptr)
        return;
    auto* first = static_cast<PcodeNode*>(node->a);
    PcodeNode* prev = nullptr;
    for (PcodeNode* n = first; n != nullptr; n = n->next) {
        // One range check covers tests and connectors, so the kinds from PK_EQ to PK_OR must stay
        // adjacent.
        if (n->kind < PK_EQ || n->kind > PK_OR) {
            PcodeNode* test = BareTest(ctx, PK_EQ, nullptr);
            if (test == nullptr)
                return;
            ChainReplace(&first, prev, n, test);
            test->a = n;
            // The walk has to go on from the new test, which took over the link to the next entry;
            // the link of the wrapped node is now null and would end the loop early.
            n = test;
        }
        prev = n;
    }
    node->a = first;
}
