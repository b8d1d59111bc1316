/*
 * Turns the token list of a macro into global variables, functions and lists of pcode nodes by
 * recursive descent. MacroParseProgram sorts the token classes first, then repeats three phases:
 * global declarations, global assignments, one function. The position moves along as a token
 * pointer, returned or passed by address, and a non-zero ctx->status stops every loop. Because a
 * null result can also mean the end of the source or "not a declaration", callers look at the
 * status to tell these from an error. The phase, the current function and the brace and case
 * depths are shared through the context.
 */
#include "macro/parser.h"

#include <cctype>
#include <cstring>

#include "core/memory.h"
#include "macro/macro_context.h"
#include "macro/macro_vars.h"
#include "macro/pcode.h"

namespace {

bool IsType(const MacroToken* t)
{
    return TokIsClass(t, TOK_TYPE);
}

// RW_VOID would come out as text here, so both callers turn it away before they ask.
int VarTypeOf(int typeCode)
{
    if (typeCode == RW_BOOL)
        return MVAR_BOOL;
    if (typeCode == RW_INT)
        return MVAR_INT;
    return MVAR_TEXT;
}

// Identifiers followed by "(" name functions, every other one a variable;
// the first four reserved words name types.
void RemarkTokens(MacroCtx* ctx)
{
    for (auto* t = static_cast<MacroToken*>(SListNext(&ctx->tokens)); t != nullptr; t = TokAfter(t)) {
        // The range test needs the type words to stay consecutive, from RW_BOOL to RW_VOID. The
        // sorting has to precede all parsing, since the declaration and statement parsers choose
        // their path by these classes.
        if (t->cls == TOK_RESERVED && t->code >= RW_BOOL && t->code <= RW_VOID)
            t->cls = TOK_TYPE;
        else if (t->cls == TOK_IDENTIFIER)
            t->cls = TokIsOp(TokAfter(t), OP_LPAREN) ? TOK_FUNCTION : TOK_VARIABLE;
    }
}

// Runs once per round of global declarations and again at the end; setting the flag twice changes
// nothing. Elements carry a flag of their own, copied from the array when they were appended, so
// those added before the array was marked are caught up here.
void MarkGlobals(MacroCtx* ctx)
{
    for (auto* var = static_cast<MacroVar*>(SListNext(&ctx->globals)); var != nullptr;
         var = static_cast<MacroVar*>(ListNext(var))) {
        var->isGlobal = 1;
        for (int32_t i = 0; i < var->count; i++) {
            MacroVar* element = VarArrayElement(ctx, var, i);
            if (element != nullptr)
                element->isGlobal = 1;
        }
    }
}

// The comparison is exact, so the name must already be in upper case, as MacroParseFunction makes
// it before it asks and before it stores.
MacroFunction* FindFunction(MacroCtx* ctx, const char* upperName)
{
    for (auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions)); fn != nullptr; fn = fn->next) {
        if (strcmp(fn->name.c_str(), upperName) == 0)
            return fn;
    }
    return nullptr;
}

// The tokens from first up to (not including) end are taken out of the list.
void RemoveTokens(MacroCtx* ctx, MacroToken* first, MacroToken* end)
{
    while (first != nullptr && first != end) {
        // The following token is read first, because the link is no longer dependable once the
        // token has left the list.
        MacroToken* next = TokAfter(first);
        ListRemove(&ctx->tokens, first);
        first = next;
    }
}

// The initialiser of a declaration at its "=": a const takes a literal now,
// any other variable an assignment node run at every start or call.
void ParseInitialiser(MacroCtx* ctx, MacroVar* var, MacroToken* nameToken, MacroToken** pos)
{
    // On entry *pos is the "=". A const is given its value while parsing, so nothing but a single
    // literal will do, and *pos ends behind that literal.
    if (var->isConst) {
        MacroToken* value = TokAfter(*pos);
        if (!TokIsClass(value, TOK_LITERAL)) {
            MacroTokenError(ctx, value != nullptr ? value : *pos, "expected number, boolean, or string");
            return;
        }
        VarSetString(ctx, var, value->text);
        *pos = TokAfter(value);
        return;
    }
    // The assignment refuses const targets; the variable is not const here.
    MacroToken* at = nameToken;
    // The assignment is parsed from the name, not from the "=", so for "n = 5" the parser sees the
    // whole statement, target included.
    PcodeNode* node = nullptr;
    ctx->exprTerms = 0;
    MacroParseAssign(ctx, &node, &at);
    *pos = at;
    if (ctx->status != 0 || node == nullptr)
        return;
    // Outside phase 1 a current function must be set, as its own list receives the node.
    SList* inits = ctx->phase == 1 ? &ctx->globalInits : &ctx->curFunction->localInits;
    SListAppend(inits, node);
}

// Locals and parameters may not be named like a global ("argc" and "argv"
// excepted).
bool RefuseGlobalName(MacroCtx* ctx, const MacroToken* t, const char* format)
{
    if (!MacroIsGlobalName(ctx, t->text))
        return false;
    // The 80 extra bytes hold the fixed words of the message, fewer than 60 in both formats passed
    // in; snprintf cuts whatever would not fit.
    char text[MACRO_TEXT_MAX + 80];
    snprintf(text, sizeof text, format, t->text);
    MacroTokenError(ctx, t, text);
    return true;
}

// A statement standing between the global declarations and the first
// function only runs as an assignment at the start: any other is refused.
bool RefuseGlobalStatement(MacroCtx* ctx, const PcodeNode* node, const MacroToken* at)
{
    if (ctx->phase != 2 || node == nullptr || node->kind == PK_ASSIGN)
        return false;
    MacroTokenError(ctx, at, "only assignments may stand outside a function");
    return true;
}

// Parses the body of an if, else, while or switch and returns the token after it. With a brace,
// statements are read up to the closing "}", which lowers braceDepth again in MacroParseStatement;
// without one, exactly one statement is asked for. The block is left on the error path too, so
// each successful enter has its leave.
MacroToken* ParseBody(MacroCtx* ctx, MacroToken* t, SList* list)
{
    if (!MacroBlockEnter(ctx, t))
        return nullptr;
    MacroToken* after;
    if (TokIsOp(t, OP_LBRACE)) {
        ctx->braceDepth++;
        after = MacroParseStatement(ctx, TokAfter(t), list, 0);
    } else {
        after = MacroParseStatement(ctx, t, list, 1);
    }
    MacroBlockLeave(ctx);
    return after;
}

MacroToken* ExpectSemicolon(MacroCtx* ctx, MacroToken* t, const MacroToken* statement)
{
    // After an earlier error the position means nothing, and a second message about a semicolon
    // would only hide the first.
    if (ctx->status != 0)
        return t;
    if (!TokIsOp(t, OP_SEMICOLON)) {
        MacroTokenError(ctx, t != nullptr ? t : statement, t != nullptr ? "expected semicolon" : "unexpected end of file");
        return t;
    }
    return TokAfter(t);
}

// The token after a variable name and its subscript; null with a message
// when a subscript does not close.
MacroToken* AfterSubscript(MacroCtx* ctx, MacroToken* name)
{
    MacroToken* t = TokAfter(name);
    if (!TokIsOp(t, OP_LBRACKET))
        return t;
    // This is a look ahead that parses nothing. Counting depth lets subscripts nest: in "a[b[1]] =
    // 2" the depth goes 1, 2, 1, 0 and the "=" is returned. A semicolon ends the search, so an
    // unclosed bracket is reported within its own statement.
    int depth = 0;
    for (; t != nullptr; t = TokAfter(t)) {
        if (TokIsOp(t, OP_LBRACKET))
            depth++;
        else if (TokIsOp(t, OP_RBRACKET) && --depth == 0)
            return TokAfter(t);
        else if (TokIsOp(t, OP_SEMICOLON))
            break;
    }
    MacroTokenError(ctx, t != nullptr ? t : name, "expected array subscript end, ']'");
    return nullptr;
}

// Looks past the name and its subscript to the operator to choose a parser. A plain assignment is
// parsed from the name, while the other forms are handed the operator as their position, the same
// way MacroParseStatement hands over a leading "++" or "--".
PcodeNode* VariableStatement(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* name = *pos;
    MacroToken* op = AfterSubscript(ctx, name);
    if (ctx->status != 0)
        return nullptr;
    PcodeNode* node = nullptr;
    if (!TokIsClass(op, TOK_OPERATOR)) {
        MacroTokenError(ctx, op != nullptr ? op : name, "expected assign or unary operator after variable name");
        return nullptr;
    }
    switch (op->code) {
    case OP_ASSIGN:
        MacroParseAssign(ctx, &node, pos);
        break;
    case OP_INC:
        *pos = op;
        MacroParseIncrement(ctx, &node, pos);
        break;
    case OP_DEC:
        *pos = op;
        MacroParseDecrement(ctx, &node, pos);
        break;
    case OP_PLUS_ASSIGN:
    case OP_MINUS_ASSIGN:
    case OP_STAR_ASSIGN:
    case OP_SLASH_ASSIGN:
    case OP_PERCENT_ASSIGN:
        *pos = op;
        MacroParseArithAssign(ctx, &node, pos);
        break;
    default:
        MacroTokenError(ctx, op, "expected assign or arithmetic operator after variable name");
        break;
    }
    return node;
}

// The condition is parsed first, then the body goes into list1. An else is looked for directly
// after the body, so in "if (a) if (b) x; else y;" the inner if takes it. "else if" needs no case
// of its own: the second if is the single statement of the else body.
PcodeNode* IfOrWhile(MacroCtx* ctx, MacroToken** pos, bool isIf)
{
    PcodeNode* node = nullptr;
    if (isIf)
        MacroParseIf(ctx, &node, pos);
    else
        MacroParseWhile(ctx, &node, pos);
    if (ctx->status != 0 || node == nullptr)
        return node;
    if (*pos == nullptr) {
        MacroTokenError(ctx, nullptr, "unexpected end of file");
        return node;
    }
    *pos = ParseBody(ctx, *pos, &node->list1);
    if (!isIf || ctx->status != 0 || !TokIsReserved(*pos, RW_ELSE))
        return node;
    SList elseList = {nullptr, nullptr};
    MacroToken* afterElse = TokAfter(*pos);
    if (afterElse == nullptr) {
        MacroTokenError(ctx, *pos, "unexpected end of file");
        return node;
    }
    *pos = ParseBody(ctx, afterElse, &elseList);
    // The else list lives on the stack, so its two ends are copied into the node, which keeps the
    // chain reachable after the return.
    node->word3 = elseList.first;
    node->word4 = elseList.last;
    return node;
}

PcodeNode* SwitchStatement(MacroCtx* ctx, MacroToken** pos)
{
    PcodeNode* node = nullptr;
    MacroParseSwitch(ctx, &node, pos);
    if (ctx->status != 0 || node == nullptr)
        return node;
    // The count of open switches is raised for the body alone and lowered again even when the body
    // fails, so nested switches keep it balanced.
    MacroOpenSwitches()++;
    *pos = ParseBody(ctx, *pos, &node->list1);
    MacroOpenSwitches()--;
    return node;
}

PcodeNode* CaseStatement(MacroCtx* ctx, MacroToken** pos)
{
    PcodeNode* node = nullptr;
    MacroParseCase(ctx, &node, pos);
    if (ctx->status != 0 || node == nullptr)
        return node;
    if (!MacroBlockEnter(ctx, *pos))
        return node;
    // A case body has no brace of its own, yet the break that ends it lowers both depths in
    // MacroParseStatement, so both are raised here. In a function's switch braceDepth goes from 1
    // to 2 at the switch brace, to 3 at the case, back to 2 at its break and to 1 at the closing
    // "}".
    ctx->caseDepth++;
    ctx->braceDepth++;
    *pos = MacroParseStatement(ctx, *pos, &node->list1, 0);
    MacroBlockLeave(ctx);
    return node;
}

PcodeNode* ReturnStatement(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* keyword = *pos;
    PcodeNode* node = nullptr;
    MacroParseReturnValue(ctx, &node, pos);
    if (ctx->status != 0 || node == nullptr)
        return node;
    MacroFunction* fn = ctx->curFunction;
    if (fn != nullptr) {
        // A value is refused in a VOID function; the message points at the keyword because *pos
        // has already moved on. Any accepted return sets the flag that MacroParseFunction checks
        // at the end of the body.
        if (!fn->returnsValue && node->a != nullptr) {
            MacroTokenError(ctx, keyword, "function prototype specifies VOID return, but 'return(...)' found");
            return node;
        }
        fn->hasReturnValue = 1;
    }
    return node;
}

// Sets simple just for return, the one form here that must end in a semicolon; the others end with
// their bodies. "break" does not get this far, as MacroParseStatement handles it first.
PcodeNode* ReservedStatement(MacroCtx* ctx, MacroToken** pos, bool* simple)
{
    MacroToken* t = *pos;
    switch (t->code) {
    case RW_IF:
        return IfOrWhile(ctx, pos, true);
    case RW_WHILE:
        return IfOrWhile(ctx, pos, false);
    case RW_SWITCH:
        return SwitchStatement(ctx, pos);
    case RW_CASE:
    case RW_DEFAULT:
        return CaseStatement(ctx, pos);
    case RW_RETURN:
        *simple = true;
        return ReturnStatement(ctx, pos);
    // An else that belongs to an if is consumed by IfOrWhile, so one that arrives here follows no
    // if body.
    case RW_ELSE:
        MacroTokenError(ctx, t, "missing '}'");
        return nullptr;
    default:
        MacroTokenError(ctx, t, "small 'C' does not handle this construction");
        return nullptr;
    }
}

} // namespace

// This test and the two after it accept a null token, as does TokAfter, so callers may look beyond
// the last token without checking each step.
bool TokIsOp(const MacroToken* t, int code)
{
    return t != nullptr && t->cls == TOK_OPERATOR && t->code == code;
}

bool TokIsReserved(const MacroToken* t, int code)
{
    return t != nullptr && t->cls == TOK_RESERVED && t->code == code;
}

bool TokIsClass(const MacroToken* t, int cls)
{
    return t != nullptr && t->cls == cls;
}

MacroToken* TokAfter(const MacroToken* t)
{
    return t != nullptr ? static_cast<MacroToken*>(ListNext(t)) : nullptr;
}

void MacroTokenError(MacroCtx* ctx, const MacroToken* t, const char* text)
{
    // A null token stands for the end of the source: the message goes to the last token, or to the
    // start of the first source when there are no tokens.
    if (t == nullptr)
        t = static_cast<const MacroToken*>(ListNext(&ctx->tokens));
    auto* src = static_cast<const MacroSrcRec*>(SListNext(&ctx->sources));
    if (t != nullptr)
        MacroError(ctx, t->file.c_str(), t->line, t->column, text);
    else if (src != nullptr)
        MacroError(ctx, src->file.c_str(), 1, 1, text);
    else
        MacroError(ctx, "Unknown file", 1, 1, text);
}

// Globals are searched first. Other names cannot be taken by a local once they are global, but
// "argc" and "argv" can, and then the global one is found.
MacroVar* MacroLookupVar(MacroCtx* ctx, const char* name)
{
    MacroVar* var = VarFind(ctx, &ctx->globals, name);
    if (var == nullptr && ctx->curFunction != nullptr)
        var = VarFind(ctx, &ctx->curFunction->locals, name);
    return var;
}

// For places where the source may not end; TokAfter serves where the caller has its own message or
// accepts the end.
MacroToken* MacroNextToken(MacroCtx* ctx, MacroToken* token)
{
    MacroToken* next = TokAfter(token);
    if (next == nullptr)
        MacroTokenError(ctx, token, "unexpected end of file");
    return next;
}

int MacroIsGlobalName(MacroCtx* ctx, const char* name)
{
    if (strcmp(name, "argc") == 0 || strcmp(name, "argv") == 0)
        return 0;
    // The list is walked here instead of through VarFind, which would answer for RESULT whatever
    // the list holds.
    for (auto* var = static_cast<MacroVar*>(SListNext(&ctx->globals)); var != nullptr;
         var = static_cast<MacroVar*>(ListNext(var))) {
        if (strcmp(var->name.c_str(), name) == 0)
            return 1;
    }
    return 0;
}

// Reads one declaration, appends its variable to the globals in phase 1 or else to the current
// function's locals, and moves *pos behind the semicolon. Null with a zero status means the tokens
// are no declaration; a first name that is turned down this way leaves *pos alone, so the caller
// can try the same tokens as a statement or a function.
MacroVar* MacroParseDeclaration(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* typeToken = *pos;
    if (!IsType(typeToken) || typeToken->code == RW_VOID)
        return nullptr;
    MacroToken* t = TokAfter(typeToken);
    bool isConst = TokIsReserved(t, RW_CONST);
    if (isConst)
        t = TokAfter(t);
    bool pointer = TokIsOp(t, OP_STAR);
    // The global loop tries a declaration before a function, so a return type passes these star
    // checks as well: "char f(" is already refused here.
    if (typeToken->code == RW_CHAR && !pointer) {
        MacroTokenError(ctx, t != nullptr ? t : typeToken, "pointer to ('*') required with this var type");
        return nullptr;
    }
    if (typeToken->code != RW_CHAR && pointer) {
        MacroTokenError(ctx, t, "pointer to ('*') not allowed with this var type");
        return nullptr;
    }
    if (pointer)
        t = TokAfter(t);
    // In "int f(" the name is marked as a function, so this quiet return is how the global
    // declarations end where a function begins.
    if (!TokIsClass(t, TOK_VARIABLE))
        return nullptr;
    MacroToken* nameToken = t;
    if (ctx->phase != 1 && RefuseGlobalName(ctx, nameToken, "Local variable '%s' is duplicate of global variable."))
        return nullptr;
    MacroVar* var = VarNew(ctx, nameToken->text);
    if (var == nullptr)
        return nullptr;
    var->type = VarTypeOf(typeToken->code);
    var->isConst = isConst ? 1 : 0;
    var->isPointer = pointer ? 1 : 0;
    t = TokAfter(nameToken);
    if (TokIsOp(t, OP_LBRACKET)) {
        MacroToken* close = TokAfter(t);
        if (!TokIsOp(close, OP_RBRACKET)) {
            MacroTokenError(ctx, close != nullptr ? close : t, "expected ']'");
            return nullptr;
        }
        var->isArray = 1;
        t = TokAfter(close);
    }
    // The variable joins its list before the initialiser is parsed, so a lookup of its name during
    // that parse finds it.
    ListAppend(ctx->phase == 1 ? &ctx->globals : &ctx->curFunction->locals, var);
    if (TokIsOp(t, OP_COMMA)) {
        // The next name takes the type word again: the tokens of this name
        // and the comma go, and the declaration is read anew.
        RemoveTokens(ctx, TokAfter(typeToken), TokAfter(t));
        *pos = typeToken;
        // For "int a, b;" the tokens shrink to "int b;" and the nested call adds b, while the
        // result is the variable for a. A star goes with its name, so "char *a, *b;" needs both.
        // If the rest is no declaration but raised no error, as in "int a, f(", a still counts and
        // *pos is left at the type word.
        return MacroParseDeclaration(ctx, pos) != nullptr || ctx->status == 0 ? var : nullptr;
    }
    if (TokIsOp(t, OP_ASSIGN)) {
        *pos = t;
        ParseInitialiser(ctx, var, nameToken, pos);
        if (ctx->status != 0)
            return nullptr;
        t = *pos;
    }
    if (!TokIsOp(t, OP_SEMICOLON)) {
        MacroTokenError(ctx, t != nullptr ? t : nameToken, t != nullptr ? "expected ';'" : "unexpected end of file");
        return nullptr;
    }
    *pos = TokAfter(t);
    return var;
}

// A parameter is stored twice: as a local, so the body finds it like any other local, and as a
// reference in params, which keeps the order of the source. The local is appended first, so that
// the name can be looked up when the reference is made.
MacroVarRef* MacroParseParam(MacroCtx* ctx, MacroToken** pos)
{
    MacroToken* typeToken = *pos;
    if (!IsType(typeToken) || typeToken->code == RW_VOID) {
        MacroTokenError(ctx, typeToken, "expected VOID or TYPE and parameter");
        return nullptr;
    }
    MacroToken* t = TokAfter(typeToken);
    bool pointer = TokIsOp(t, OP_STAR);
    if (pointer)
        t = TokAfter(t);
    if (!TokIsClass(t, TOK_VARIABLE)) {
        MacroTokenError(ctx, t != nullptr ? t : typeToken, "expected VOID or TYPE and parameter");
        return nullptr;
    }
    if (RefuseGlobalName(ctx, t, "Parameter variable '%s' is duplicate of global variable."))
        return nullptr;
    MacroVar* var = VarNew(ctx, t->text);
    if (var == nullptr)
        return nullptr;
    var->type = VarTypeOf(typeToken->code);
    var->isPointer = pointer ? 1 : 0;
    ListAppend(&ctx->curFunction->locals, var);
    MacroToken* at = t;
    MacroVarRef* ref = MacroVarRefNew(ctx, &at, pointer ? 1 : 0);
    *pos = at;
    if (ref != nullptr)
        SListAppend(&ctx->curFunction->params, ref);
    return ref;
}

MacroToken* MacroParseParams(MacroCtx* ctx, MacroToken* token)
{
    // token is the "(" after the name.
    MacroToken* t = TokAfter(token);
    // A function without parameters has to say "(void)": for "()" the loop below would meet the
    // ")" and report a missing type.
    if (IsType(t) && t->code == RW_VOID) {
        MacroToken* close = TokAfter(t);
        if (!TokIsOp(close, OP_RPAREN)) {
            MacroTokenError(ctx, close != nullptr ? close : t, "missing right parenthesis ')'");
            return nullptr;
        }
        return TokAfter(close);
    }
    while (ctx->status == 0) {
        if (MacroParseParam(ctx, &t) == nullptr)
            return nullptr;
        if (TokIsOp(t, OP_COMMA)) {
            t = TokAfter(t);
            continue;
        }
        if (TokIsOp(t, OP_RPAREN))
            return TokAfter(t);
        MacroTokenError(ctx, t, t != nullptr ? "expected comma, or ')'" : "unexpected end of file");
        return nullptr;
    }
    return nullptr;
}

// Parses one function from its return type to its closing brace and returns the token after it,
// which is null when the source ends there. Every later step writes to ctx->curFunction, so it is
// set before the parameters and cleared after the body.
MacroToken* MacroParseFunction(MacroCtx* ctx, MacroToken* token)
{
    if (!IsType(token)) {
        MacroTokenError(ctx, token, "expected VOID or VAR return type");
        return nullptr;
    }
    MacroToken* typeToken = token;
    bool returnsValue = token->code != RW_VOID;
    MacroToken* t = MacroNextToken(ctx, token);
    if (t == nullptr)
        return nullptr;
    if (returnsValue && TokIsOp(t, OP_STAR) && (t = MacroNextToken(ctx, t)) == nullptr)
        return nullptr;
    // No message is given, but the type word has been passed, so MacroParseProgram starts its next
    // round from this token.
    if (!TokIsClass(t, TOK_FUNCTION))
        return t;
    if (strlen(t->text) > MACRO_NAME_MAX) {
        MacroTokenError(ctx, t, "function name too long");
        return nullptr;
    }
    // The token itself is changed, which makes function names independent of case: "Main" and
    // "MAIN" are duplicates.
    for (char* p = t->text; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    if (FindFunction(ctx, t->text) != nullptr) {
        MacroTokenError(ctx, t, "duplicate function name");
        return nullptr;
    }
    auto* fn = static_cast<MacroFunction*>(MemAlloc(sizeof(MacroFunction)));
    if (fn == nullptr)
        return nullptr;
    fn->name.Set(t->text);
    fn->returnsValue = returnsValue ? 1 : 0;
    SListAppend(&ctx->functions, fn);
    ctx->curFunction = fn;
    t = MacroParseParams(ctx, TokAfter(t));
    if (ctx->status != 0)
        return nullptr;
    if (!TokIsOp(t, OP_LBRACE)) {
        MacroTokenError(ctx, t, t != nullptr ? "missing left brace '{'" : "unexpected end of file");
        return nullptr;
    }
    ctx->braceDepth++;
    t = TokAfter(t);
    // Locals are declared at the top of the body; a type word after the first statement ends in
    // the error of MacroParseStatement's default case.
    while (ctx->status == 0 && t != nullptr && MacroParseDeclaration(ctx, &t) != nullptr) {
    }
    if (ctx->status != 0)
        return nullptr;
    t = MacroParseStatement(ctx, t, &fn->body, 0);
    if (ctx->status != 0)
        return nullptr;
    // This return is added whatever the body holds, so running off its end still meets one. The
    // check below asks whether a return was written anywhere, not whether each path reaches it:
    // "if (x) return(1);" is enough.
    SListAppend(&fn->body, MacroParseReturn(ctx));
    if (fn->returnsValue && !fn->hasReturnValue) {
        MacroTokenError(ctx, typeToken, "'return(...)' expected but not found");
        return nullptr;
    }
    ctx->curFunction = nullptr;
    return t;
}

// Appends statements to list until a "}" or a break closes the body, or until count statements are
// done when count is above 0. It returns the token after the part it read. Null means an error, or
// the end of the source, which is allowed in phase 2 outside braces and after a counted statement.
MacroToken* MacroParseStatement(MacroCtx* ctx, MacroToken* token, SList* list, int count)
{
    MacroToken* t = token;
    int done = 0;
    while (ctx->status == 0) {
        if (count > 0 && done >= count)
            return t;
        if (t == nullptr) {
            // Only the global statements may end with the source.
            if (ctx->phase != 2 || ctx->braceDepth > 0)
                MacroTokenError(ctx, nullptr, "unexpected end of file");
            return nullptr;
        }
        if (TokIsOp(t, OP_RBRACE) || TokIsReserved(t, RW_BREAK)) {
            bool isBreak = t->cls == TOK_RESERVED;
            if (isBreak && ctx->caseDepth == 0) {
                MacroTokenError(ctx, t, "'break' found without preceding 'case'");
                return nullptr;
            }
            if (!isBreak && ctx->braceDepth == 0) {
                MacroTokenError(ctx, t, "'}' found without preceding '{'");
                return nullptr;
            }
            if (isBreak)
                ctx->caseDepth--;
            ctx->braceDepth--;
            t = TokAfter(t);
            // This takes the semicolon of "break;" and also tolerates one after a brace, as in
            // "};".
            if (TokIsOp(t, OP_SEMICOLON))
                t = TokAfter(t);
            return t;
        }
        // An else where the single statement should stand means an empty body, so "if (x) else y;"
        // leaves list1 empty and IfOrWhile goes on with the else.
        if (count > 0 && TokIsReserved(t, RW_ELSE))
            return t;
        // A leading star is dropped and the statement is parsed from the name: "*p = 5;" is
        // handled as "p = 5;".
        if (TokIsOp(t, OP_STAR)) {
            MacroToken* name = TokAfter(t);
            if (!TokIsClass(name, TOK_VARIABLE)) {
                MacroTokenError(ctx, name != nullptr ? name : t, "expected var name after '*'");
                return nullptr;
            }
            t = name;
        }
        MacroToken* start = t;
        PcodeNode* node = nullptr;
        bool simple = false;
        ctx->exprTerms = 0;
        switch (t->cls) {
        case TOK_OPERATOR:
            // A lone semicolon makes no node but counts as a statement, so "while (x);" gets an
            // empty body instead of taking the next statement.
            if (t->code == OP_SEMICOLON) {
                t = TokAfter(t);
                done++;
                continue;
            }
            if (t->code != OP_INC && t->code != OP_DEC) {
                MacroTokenError(ctx, t, "expected reserved word, function call, variable, or unary operator");
                return nullptr;
            }
            if (t->code == OP_INC)
                MacroParseIncrement(ctx, &node, &t);
            else
                MacroParseDecrement(ctx, &node, &t);
            simple = true;
            break;
        case TOK_RESERVED:
            node = ReservedStatement(ctx, &t, &simple);
            break;
        case TOK_FUNCTION:
            MacroParseCall(ctx, &node, &t);
            simple = true;
            break;
        case TOK_VARIABLE:
            node = VariableStatement(ctx, &t);
            simple = true;
            break;
        default:
            // Between functions, a token that starts no statement, such as a type word, is handed
            // back for MacroParseFunction to accept or report.
            if (ctx->phase == 2)
                return t;
            MacroTokenError(ctx, t, "expected reserved word, function call, variable, or unary operator");
            return nullptr;
        }
        if (ctx->status != 0)
            return nullptr;
        if (simple)
            t = ExpectSemicolon(ctx, t, start);
        // The refusal comes before the append, so a refused statement never enters the start-up
        // list.
        if (ctx->status != 0 || RefuseGlobalStatement(ctx, node, start))
            return nullptr;
        if (node != nullptr)
            SListAppend(list, node);
        done++;
    }
    return nullptr;
}

// RESULT is made first and kept outside the globals, where VarFind still finds it. Each round then
// reads declarations, assignments and at most one function, so globals may also follow a function.
// For "int n; n = 3; void main(void) {}" the first round adds n, puts the assignment into
// globalInits and creates MAIN, after which the tokens are used up.
void MacroParseProgram(MacroCtx* ctx)
{
    MacroOpenSwitches() = 0;
    RemarkTokens(ctx);
    ctx->result = VarNew(ctx, "RESULT");
    if (ctx->result == nullptr)
        return;
    ctx->result->type = MVAR_BOOL;
    auto* t = static_cast<MacroToken*>(SListNext(&ctx->tokens));
    while (ctx->status == 0 && t != nullptr) {
        ctx->phase = 1;
        while (ctx->status == 0 && t != nullptr && MacroParseDeclaration(ctx, &t) != nullptr) {
        }
        if (ctx->status != 0)
            break;
        MarkGlobals(ctx);
        ctx->phase = 2;
        t = MacroParseStatement(ctx, t, &ctx->globalInits, 0);
        if (ctx->status != 0 || t == nullptr)
            break;
        ctx->phase = 3;
        t = MacroParseFunction(ctx, t);
        if (ctx->status == 0 && TokIsOp(t, OP_RBRACE)) {
            MacroTokenError(ctx, t, "'}' found without matching '{'");
            break;
        }
    }
    ctx->phase = 1;
    // An error among the declarations leaves the loop before the marking there, so the globals
    // read so far are marked here.
    MarkGlobals(ctx);
    if (ctx->status == 0 && SListNext(&ctx->functions) == nullptr)
        MacroTokenError(ctx, nullptr, "no function found: a macro needs at least one function to run");
}
