/*
 * Runs a macro that is already parsed into PcodeNode lists. MacroStart sets the arguments, runs
 * the initialisers and enters MacroExecute, which steps through the blocks on the context's PSW
 * stack. Statements that open a block or call a macro function push a PSW and re-enter
 * MacroExecute, so macro nesting is also C++ recursion. Values pass through the shared variable
 * ctx->result, which the next evaluation may overwrite. A non-zero ctx->status stops the loops at
 * each level, so code that evaluates something tests it before going on.
 */
#include "macro/interpreter.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "macro/macro_context.h"
#include "macro/macro_trace.h"
#include "macro/macro_vars.h"
#include "macro/pcode.h"

namespace {

// One pool serves all contexts, so the nested blocks of every running macro together are limited
// to MACRO_PSW_COUNT. A slot is free while its inUse is 0.
PSW g_psws[MACRO_PSW_COUNT];
// While this is null, calls reach only the macro's own functions.
MacroBuiltinLookup g_builtinLookup = nullptr;

// ESC is asked for once this many milliseconds have passed since the last
// ask, as a load or a SORT does: a macro in an endless loop can be stopped
// without the statements paying for a look at the message queue each.
constexpr int64_t kEscPollMs = 50;
int64_t g_escPollMs = kEscPollMs;
uint64_t g_lastEscPoll = 0;

// True when the user pressed ESC: the macro is then ended with a message
// naming where it stood (its status -1, no error file).
bool EscapeStops(MacroCtx* ctx, const PcodeNode* stmt)
{
    const uint64_t now = PlatTickCountMs();
    // With the interval at 50 and the last ask at 100, a statement at 149 skips the check and one
    // at 150 makes it.
    if (static_cast<int64_t>(now - g_lastEscPoll) < g_escPollMs)
        return false;
    g_lastEscPoll = now;
    Session* session = MacroSession(ctx);
    FrontEnd* fe = session != nullptr ? session->frontEnd : nullptr;
    if (fe == nullptr || !fe->EscapePressed(session))
        return false;
    // This status is what ends the run: the loops in MacroExecute test it, and the outermost one
    // then frees the PSWs.
    ctx->status = -1;
    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Macro %s stopped by ESC at line %d of %s.", ctx->name.c_str(),
              stmt->line, stmt->line > 0 ? stmt->file.c_str() : ctx->sourcePath.c_str());
    return true;
}

void NodeError(MacroCtx* ctx, const PcodeNode* node, const char* text)
{
    // A test made by wrapping a bare operand has no position of its own.
    if (node != nullptr && node->line == 0 && node->a != nullptr && node->kind >= PK_EQ && node->kind <= PK_LE)
        node = static_cast<const PcodeNode*>(node->a);
    if (node != nullptr && node->line > 0)
        MacroError(ctx, node->file.c_str(), node->line, node->column, text);
    else
        MacroError(ctx, "Unknown file", 1, 1, text);
}

PSW* Top(MacroCtx* ctx)
{
    return static_cast<PSW*>(SListNext(&ctx->psws));
}

void PopAndFree(MacroCtx* ctx)
{
    // The PSW must leave the stack before it is destroyed, because PswDestroy clears its link to
    // the next one too.
    PSW* psw = static_cast<PSW*>(SListPop(&ctx->psws));
    if (psw != nullptr)
        PswDestroy(ctx, psw);
}

void PopAll(MacroCtx* ctx)
{
    while (Top(ctx) != nullptr)
        PopAndFree(ctx);
}

// Needs at least one digit: "-5" passes, while "", "-", "+5" and " 5" do not.
bool IsIntText(const char* text)
{
    if (*text == '-')
        text++;
    if (*text == '\0')
        return false;
    for (; *text != '\0'; text++) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// The INT assignment rule: an optional "-" and digits, the empty text and
// "-" alone included.
bool IntAssignable(const char* text)
{
    if (*text == '-')
        text++;
    for (; *text != '\0'; text++) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// Takes no sign, but accepts the empty text.
bool DigitsOnly(const char* text)
{
    for (; *text != '\0'; text++) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// Runs a block on a PSW of its own; the nested statement loop frees it.
void RunBlock(MacroCtx* ctx, MacroFunction* fn, PcodeNode* first, PcodeNode* at, PcodeNode* returnTo)
{
    // An empty block takes no PSW, and a missing else branch arrives here as null.
    if (first == nullptr)
        return;
    PSW* psw = PswAlloc(ctx, fn, first);
    if (psw == nullptr) {
        NodeError(ctx, first->line > 0 ? first : at, "RUNTIME: out of PSWs, look for infinite recursion or circularity");
        return;
    }
    // This is the statement at which the block below resumes. A while passes itself so that its
    // condition is tested again; the other callers pass null.
    psw->returnTo = returnTo;
    MacroExecute(ctx);
}

void RunStatement(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    switch (node->kind) {
    case PK_ASSIGN: MacroAssign(ctx, fn, node); break;
    case PK_CALL: MacroCall(ctx, fn, node); break;
    case PK_ADD: case PK_SUB: case PK_MUL: case PK_DIV: case PK_MOD: MacroArith(ctx, fn, node); break;
    case PK_IF: MacroIf(ctx, fn, node); break;
    case PK_WHILE: MacroWhile(ctx, fn, node); break;
    case PK_SWITCH: MacroSwitch(ctx, fn, node); break;
    case PK_RETURN:
        // The value is evaluated before the scope is popped, because the expression may read
        // locals that go away with the scope. It survives in ctx->result.
        MacroReturnValue(ctx, fn, node);
        MacroReturn(ctx, fn, node);
        break;
    // Reaching the end pops the scope but sets no value, so a caller that uses the call as an
    // operand reads whatever ctx->result held last.
    case PK_END: MacroReturn(ctx, fn, node); break;
    default: break;
    }
}

MacroFunction* FindFunction(MacroCtx* ctx, const char* upperName)
{
    for (auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions)); fn != nullptr; fn = fn->next) {
        if (strcmp(fn->name.c_str(), upperName) == 0)
            return fn;
    }
    return nullptr;
}

// The words of a parameter string: blanks separate them; a word that starts
// with a quote runs to the next same quote, both quotes included.
std::vector<std::string> SplitWords(const char* text)
{
    std::vector<std::string> words;
    const char* p = text;
    // Words beyond MACRO_ARGV_WORDS_MAX are dropped without a message.
    while (*p != '\0' && static_cast<int>(words.size()) < MACRO_ARGV_WORDS_MAX) {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        const char* start = p;
        if (*p == '"' || *p == '\'') {
            const char* close = strchr(p + 1, *p);
            // Without a closing quote the word takes the rest of the text.
            p = close != nullptr ? close + 1 : p + strlen(p);
        } else {
            // A quote inside a word has no effect: x"y z" gives the two words x"y and z".
            while (*p != '\0' && *p != ' ')
                p++;
        }
        words.emplace_back(start, static_cast<size_t>(p - start));
    }
    return words;
}

void SetArguments(MacroCtx* ctx)
{
    MacroVar* argc = VarFind(ctx, &ctx->globals, "argc");
    MacroVar* argv = VarFind(ctx, &ctx->globals, "argv");
    if (argc == nullptr || argv == nullptr)
        return;
    std::vector<std::string> words = SplitWords(ctx->params.c_str());
    // Element 0 is the source path and is counted, so the parameters "a b" give argc 3 with a and
    // b in elements 1 and 2.
    int32_t count = static_cast<int32_t>(words.size()) + 1;
    // The condition does the work: it appends until the array has `count` elements or an append
    // fails.
    while (argv->count < count && VarArrayAppend(ctx, argv) != nullptr) {
    }
    VarSetString(ctx, VarArrayElement(ctx, argv, 0), ctx->sourcePath.c_str());
    for (int32_t i = 1; i < count; i++)
        VarSetString(ctx, VarArrayElement(ctx, argv, i), words[static_cast<size_t>(i - 1)].c_str());
    char text[16];
    snprintf(text, sizeof text, "%d", count);
    VarSetString(ctx, argc, text);
}

// The type a comparison takes: a variable operand's type, left first, else
// what the texts look like.
int ComparisonType(MacroCtx* ctx, MacroFunction* fn, PcodeNode* left, PcodeNode* right, const char* l,
                   const char* r)
{
    PcodeNode* sides[2] = {left, right};
    for (PcodeNode* side : sides) {
        if (side != nullptr && side->kind == PK_VAR) {
            // Resolving a subscripted variable evaluates the subscript again and so overwrites
            // ctx->result; EvalTest therefore holds its operands in strings of its own.
            MacroVar* var = MacroResolveVar(ctx, fn, side);
            // The variable's type wins over the look of the other side: an INT variable holding 0
            // equals 'abc', because 'abc' converts to 0.
            if (var != nullptr)
                return var->type;
        }
    }
    if (strcmp(l, "TRUE") == 0 || strcmp(l, "FALSE") == 0)
        return MVAR_BOOL;
    // An empty right side does not prevent a number comparison and counts as 0. '10' against '9'
    // compares as numbers and is greater; against '9a' it compares as text and is less.
    if (IsIntText(l) && (*r == '\0' || IsIntText(r)))
        return MVAR_INT;
    return MVAR_TEXT;
}

int CompareTexts(const char* l, const char* r)
{
    return strcmp(l, r); // strcmp compares as unsigned bytes
}

int EvalTest(MacroCtx* ctx, MacroFunction* fn, PcodeNode* test)
{
    auto* left = static_cast<PcodeNode*>(test->a);
    PcodeNode* right = PcodeRight(test);
    // The operand is copied because the returned pointer may lead into ctx->result, which
    // evaluating the right side can overwrite. Both copies are cut at MACRO_LITERAL_MAX, so texts
    // that differ only beyond it compare as equal.
    std::string l = MacroEvalOperand(ctx, fn, left);
    if (l.size() > MACRO_LITERAL_MAX)
        l.resize(MACRO_LITERAL_MAX);
    std::string r = right != nullptr ? MacroEvalOperand(ctx, fn, right) : "";
    if (r.size() > MACRO_LITERAL_MAX)
        r.resize(MACRO_LITERAL_MAX);
    if (ctx->status != 0)
        return 0;
    int type = ComparisonType(ctx, fn, left, right, l.c_str(), r.c_str());
    if (ctx->status != 0)
        return 0;
    // A bare operand is a truth test, and PK_NE negates it. The type matters: the literal '0'
    // looks like a number and is false, but a text variable holding "0" is true because it is not
    // empty.
    if (right == nullptr && (test->kind == PK_EQ || test->kind == PK_NE)) {
        bool truth = type == MVAR_BOOL ? l == "TRUE" : type == MVAR_INT ? MacroTextToInt(l.c_str()) != 0 : !l.empty();
        return (test->kind == PK_EQ) == truth ? 1 : 0;
    }
    if (type == MVAR_BOOL) {
        // On either side any text other than "TRUE" counts as FALSE.
        bool lt = l == "TRUE";
        bool rt = r == "TRUE";
        switch (test->kind) {
        case PK_EQ: return lt == rt;
        case PK_NE: return lt != rt;
        case PK_GT: NodeError(ctx, test, "RUNTIME: can not use '>' to compare boolean values"); return 0;
        case PK_LT: NodeError(ctx, test, "RUNTIME: can not use '<' to compare boolean values"); return 0;
        case PK_GE: NodeError(ctx, test, "RUNTIME: can not use '>=' to compare boolean values"); return 0;
        default: NodeError(ctx, test, "RUNTIME: can not use '<=' to compare boolean values"); return 0;
        }
    }
    int order;
    if (type == MVAR_INT) {
        int32_t a = MacroTextToInt(l.c_str());
        int32_t b = MacroTextToInt(r.c_str());
        // The numbers are compared rather than subtracted, since a difference can overflow 32
        // bits.
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        order = CompareTexts(l.c_str(), r.c_str());
    }
    switch (test->kind) {
    case PK_EQ: return order == 0;
    case PK_NE: return order != 0;
    case PK_GT: return order > 0;
    case PK_LT: return order < 0;
    case PK_GE: return order >= 0;
    default: return order <= 0;
    }
}

bool CaseMatches(const char* value, const char* text)
{
    if (value == nullptr)
        value = "";
    // All-digit texts compare by value, so the case 007 matches "7". A minus sign makes it a text
    // comparison, so "-1" does not match "-01".
    if (DigitsOnly(value) && DigitsOnly(text))
        return MacroTextToInt(value) == MacroTextToInt(text);
    return strcmp(value, text) == 0;
}

// A traced switch asks a second time for the clause it runs; Cancel ends
// the macro before the clause.
void TraceClause(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node, const char* value)
{
    if (fn != nullptr && fn->traceOn != 0)
        MacroTraceCase(ctx, fn, node, value);
}

void RunClause(MacroCtx* ctx, MacroFunction* fn, PcodeNode* clause)
{
    // When the trace has set abort, the clause is skipped, and MacroExecute ends the run before
    // the next statement.
    if (ctx->abort)
        return;
    RunBlock(ctx, fn, reinterpret_cast<PcodeNode*>(clause->list1.first), clause, nullptr);
}

MacroVar* NewScopeCopy(MacroCtx* ctx, const MacroVar* decl)
{
    MacroVar* var = VarNew(ctx, decl->name.c_str());
    if (var == nullptr)
        return nullptr;
    var->type = decl->type;
    var->isArray = decl->isArray;
    var->isConst = decl->isConst;
    var->isPointer = decl->isPointer;
    // Only a constant takes its value along; other variables start without the value of the
    // activation they are modelled on, and array elements are not copied.
    if (decl->isConst)
        VarSetString(ctx, var, decl->value);
    return var;
}

bool IsSubscripted(const PcodeNode* ref)
{
    return ref != nullptr && ref->kind == PK_VAR && ref->a != nullptr &&
           static_cast<const MacroVarRef*>(ref->a)->hasSubscript;
}

void FreeList(MacroCtx* ctx, ListHead* list)
{
    // Each variable is unlinked before it is freed, so the list never leads to freed memory and
    // ends up empty.
    while (MacroVar* var = static_cast<MacroVar*>(ListPopHead(list)))
        VarFree(ctx, var);
}

} // namespace

void MacroSetEscPollForTests(int32_t millis)
{
    // A negative value restores the normal interval, and 0 makes each statement ask.
    g_escPollMs = millis < 0 ? kEscPollMs : millis;
}

void MacroSetBuiltinLookup(MacroBuiltinLookup lookup)
{
    g_builtinLookup = lookup;
}

// Converts without ever failing: leading blanks and tabs are skipped, one sign is taken and the
// first non-digit ends the number. " -12abc" gives -12, and "abc", "" and null give 0.
int32_t MacroTextToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    while (*text == ' ' || *text == '\t')
        text++;
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        text++;
    }
    // Unsigned arithmetic makes long numbers wrap instead of overflowing: "4294967297" gives 1.
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; text++)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

int PswInUseCount()
{
    int n = 0;
    for (const PSW& psw : g_psws)
        n += psw.inUse != 0 ? 1 : 0;
    return n;
}

// Takes the first free slot and puts it on top of the context's stack, where the next MacroExecute
// picks it up. Returns null when the pool is used up, which the caller has to report.
PSW* PswAlloc(MacroCtx* ctx, MacroFunction* fn, PcodeNode* first)
{
    for (PSW& psw : g_psws) {
        if (psw.inUse == 0) {
            psw = PSW{};
            psw.inUse = 1;
            psw.function = fn;
            psw.current = first;
            SListPush(&ctx->psws, &psw);
            return &psw;
        }
    }
    return nullptr;
}

void PswDestroy(MacroCtx* ctx, PSW* psw)
{
    if (psw == nullptr) {
        MacroError(ctx, "Unknown file", 1, 1, "RUNTIME: passed NULL to PswDestroy");
        return;
    }
    // An inUse of 0 means the slot is already back in the pool; clearing the PSW at the end is
    // what returns it.
    if (psw->inUse == 0) {
        MacroError(ctx, "Unknown file", 1, 1, "RUNTIME: PSW passed to PswDestroy is not allocated");
        return;
    }
    *psw = PSW{};
}

void MacroStart(MacroCtx* ctx)
{
    MacroTraceClear();
    // A macro that ends within one poll interval never looks at the keys:
    // keys typed ahead of a short macro stay for what comes after it.
    g_lastEscPoll = PlatTickCountMs();
    // The arguments come before the initialisers, so that these can already read argc and argv.
    SetArguments(ctx);
    // Calls in initialisers run their blocks as nested ones: the entry
    // function's PSW already waits below them.
    ctx->executeDepth++;
    for (auto* n = reinterpret_cast<PcodeNode*>(ctx->globalInits.first); n != nullptr && ctx->status == 0;
         n = n->next)
        MacroAssign(ctx, nullptr, n);
    // The first function in the list is the entry function. It runs on its declared locals
    // directly, without a scope push.
    auto* entry = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    if (entry != nullptr) {
        for (auto* n = reinterpret_cast<PcodeNode*>(entry->localInits.first); n != nullptr && ctx->status == 0;
             n = n->next)
            MacroAssign(ctx, entry, n);
    }
    ctx->executeDepth--;
    // After a failed initialiser MacroExecute is not entered, so the waiting PSW has to be freed
    // here or its slot would stay taken.
    if (ctx->status == 0)
        MacroExecute(ctx);
    else
        PopAll(ctx);
}

// Runs the block on top of the PSW stack. The outermost run continues with the PSWs below it until
// none is left, while a nested run returns after its own block.
void MacroExecute(MacroCtx* ctx)
{
    ctx->executeDepth++;
    PSW* psw = Top(ctx);
    while (psw != nullptr && ctx->status == 0) {
        PcodeNode* stmt = psw->current;
        while (stmt != nullptr && ctx->status == 0) {
            if (ctx->abort) {
                // Outer runs still hold pointers to these PSWs. The slots are static, so the
                // pointers stay valid, and the cleared `current` makes each of those runs stop.
                PopAll(ctx);
                ctx->executeDepth = 0;
                return;
            }
            if (EscapeStops(ctx, stmt))
                break;
            // The position moves on before the statement runs, because a while body resets it to
            // the while itself when it ends. Advancing afterwards would undo that and end the loop
            // after one round.
            psw->current = stmt->next;
            if (psw->function != nullptr && psw->function->traceOn != 0) {
                MacroTraceStatement(ctx, psw->function, stmt);
                // stmt is not null here, so `continue` leads straight to the abort test at the top
                // of the loop.
                if (ctx->abort)
                    continue;
            }
            RunStatement(ctx, psw->function, stmt);
            // A return drops the rest of this block and cancels a pending loop round. The flag
            // stays set, so each enclosing block of the function does the same until MacroCall
            // clears it.
            if (psw->function != nullptr && psw->function->returning) {
                psw->current = nullptr;
                psw->returnTo = nullptr;
            }
            stmt = psw->current;
        }
        if (ctx->status != 0)
            break;
        // The block has ended: a loop body hands its while back below.
        if (psw->returnTo != nullptr && psw->next != nullptr)
            psw->next->current = psw->returnTo;
        PopAndFree(ctx);
        // The PSWs below belong to runs further up the C++ stack, which continue them themselves.
        if (ctx->executeDepth > 1)
            break;
        psw = Top(ctx);
        // PSWs with nothing left to run are dropped. One that still has a returnTo stays, since
        // the next pass must hand its loop back.
        while (psw != nullptr && psw->current == nullptr && psw->returnTo == nullptr) {
            PopAndFree(ctx);
            psw = Top(ctx);
        }
    }
    ctx->executeDepth--;
    // However the run ends, every PSW of the context is free again.
    if (ctx->status != 0 && ctx->executeDepth <= 0) {
        ctx->executeDepth = 0;
        PopAll(ctx);
    }
}

void MacroCall(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    auto* name = static_cast<const char*>(node->a);
    auto handler = reinterpret_cast<MacroBuiltinHandler>(node->word3);
    if (handler == nullptr && g_builtinLookup != nullptr && name != nullptr) {
        handler = g_builtinLookup(name);
        // The handler is kept in the node, so later runs of the same call skip the lookup. Since
        // built-ins are looked up first, they win over a macro function of the same name.
        node->word3 = reinterpret_cast<void*>(handler);
    }
    if (handler != nullptr) {
        const char* value = handler(ctx, fn, node);
        // word4 marks a call used as an operand. A built-in called as a statement leaves
        // ctx->result as it was.
        if (node->word4 != nullptr && ctx->status == 0)
            VarSetString(ctx, ctx->result, value);
        if (fn != nullptr)
            fn->returning = 0;
        return;
    }
    MacroFunction* callee = FindFunction(ctx, name != nullptr ? name : "");
    if (callee == nullptr) {
        NodeError(ctx, node, "RUNTIME: unknown function");
        return;
    }
    // Arguments are evaluated and copied before the scope push: each evaluation may overwrite
    // ctx->result, and in a recursive call the push would replace the caller's locals with fresh
    // ones.
    std::vector<std::string> args;
    for (auto* arg = reinterpret_cast<PcodeNode*>(node->list1.first); arg != nullptr; arg = arg->next) {
        if (static_cast<int>(args.size()) >= MACRO_CALL_ARGS_MAX) {
            NodeError(ctx, node, "RUNTIME: a call passes at most 32 arguments");
            return;
        }
        args.emplace_back(MacroEvalOperand(ctx, fn, arg));
        if (ctx->status != 0)
            return;
    }
    int32_t depthBefore = callee->scopeDepth;
    if (MacroScopePush(ctx, callee, node) != 0)
        return;
    size_t bound = 0;
    for (auto* param = static_cast<MacroVarRef*>(SListNext(&callee->params)); param != nullptr;
         param = param->next) {
        if (bound >= args.size()) {
            NodeError(ctx, node, "RUNTIME: fewer parms passed than required");
            break;
        }
        // Parameters bind by position, straight into the callee's new locals, so the caller's
        // variables are not changed.
        VarSetString(ctx, VarFind(ctx, &callee->locals, param->name.c_str()), args[bound].c_str());
        bound++;
    }
    if (ctx->status == 0 && bound < args.size())
        NodeError(ctx, node, "RUNTIME: more parms passed than required");
    // Local initialisers run after the parameters are bound and can therefore use them.
    for (auto* n = reinterpret_cast<PcodeNode*>(callee->localInits.first); n != nullptr && ctx->status == 0;
         n = n->next)
        MacroAssign(ctx, callee, n);
    if (ctx->status == 0)
        RunBlock(ctx, callee, reinterpret_cast<PcodeNode*>(callee->body.first), node, nullptr);
    callee->returning = 0;
    // A RETURN or END has normally popped the scope already. After an error neither was reached,
    // and this loop restores the depth.
    while (callee->scopeDepth > depthBefore)
        MacroScopePop(ctx, callee);
}

void MacroAssign(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    // The target is resolved before the right side is evaluated, because a subscript passes
    // through ctx->result too and would overwrite the new value.
    MacroVar* target = MacroResolveVar(ctx, fn, static_cast<PcodeNode*>(node->a));
    if (ctx->status != 0)
        return;
    if (target == nullptr) {
        NodeError(ctx, node, "RUNTIME: unable to resolve left hand side var reference");
        return;
    }
    if (target == ctx->result && IsSubscripted(static_cast<PcodeNode*>(node->a))) {
        // The subscript is no number of 0 or more: the reference fell back on
        // RESULT, whose type would give a message about something else.
        std::string text = "RUNTIME: array subscript must be a number of 0 or more, not '";
        text += VarText(ctx->result);
        text += "'";
        NodeError(ctx, node, text.c_str());
        return;
    }
    MacroEvalToResult(ctx, fn, PcodeRight(node));
    if (ctx->status != 0)
        return;
    const char* value = ctx->result->value;
    if (target->type == MVAR_BOOL &&
        (value == nullptr || (strcmp(value, "TRUE") != 0 && strcmp(value, "FALSE") != 0))) {
        NodeError(ctx, node, "RUNTIME: type BOOL may only be set to TRUE or FALSE");
        return;
    }
    // Empty text and "-" pass this check and read as 0 in later arithmetic.
    if (target->type == MVAR_INT && (value == nullptr || !IntAssignable(value))) {
        NodeError(ctx, node, "RUNTIME: type INT may only be set to an integer number");
        return;
    }
    // When the target is RESULT itself, the value is already in place.
    if (target != ctx->result)
        VarSetString(ctx, target, value);
}

void MacroArith(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    int32_t sides[2] = {0, 0};
    PcodeNode* operands[2] = {static_cast<PcodeNode*>(node->a), PcodeRight(node)};
    for (int i = 0; i < 2; i++) {
        MacroEvalToResult(ctx, fn, operands[i]);
        if (ctx->status != 0)
            return;
        if (ctx->result->value == nullptr) {
            NodeError(ctx, node, "RUNTIME: can not do arithmetic on null value");
            VarSetString(ctx, ctx->result, "0");
            return;
        }
        // Each side becomes a number at once, because evaluating the next operand reuses
        // ctx->result.
        sides[i] = MacroTextToInt(ctx->result->value);
    }
    // In 64 bits no operation on two 32-bit numbers can overflow, not even -2147483648 / -1. The
    // cut to 32 bits comes at the end: 2147483647 + 1 gives -2147483648.
    int64_t a = sides[0];
    int64_t b = sides[1];
    int64_t r = 0;
    switch (node->kind) {
    case PK_ADD: r = a + b; break;
    case PK_SUB: r = a - b; break;
    case PK_MUL: r = a * b; break;
    default:
        if (b == 0) {
            NodeError(ctx, node, "RUNTIME: can not divide by zero");
            VarSetString(ctx, ctx->result, "0");
            return;
        }
        // Division cuts toward zero and the remainder takes the sign of the left side: -7 / 2 is
        // -3 and -7 % 2 is -1.
        r = node->kind == PK_DIV ? a / b : a % b;
        break;
    }
    char text[16];
    // Results wrap around as 32-bit numbers.
    snprintf(text, sizeof text, "%d", static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(r))));
    VarSetString(ctx, ctx->result, text);
}

void MacroIf(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    int truth = MacroCondition(ctx, fn, static_cast<PcodeNode*>(node->a));
    if (ctx->status != 0)
        return;
    // word3 holds the first statement of the else branch, or null when there is none.
    PcodeNode* first = truth ? reinterpret_cast<PcodeNode*>(node->list1.first) : static_cast<PcodeNode*>(node->word3);
    RunBlock(ctx, fn, first, first, nullptr);
}

void MacroWhile(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    int truth = MacroCondition(ctx, fn, static_cast<PcodeNode*>(node->a));
    if (ctx->status != 0 || !truth)
        return;
    auto* first = reinterpret_cast<PcodeNode*>(node->list1.first);
    // Runs one round only. Passing the node as returnTo makes the enclosing run execute the while
    // again, so the ESC check also comes round once per round.
    RunBlock(ctx, fn, first, first, node);
}

void MacroSwitch(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    MacroEvalToResult(ctx, fn, static_cast<PcodeNode*>(node->a));
    if (ctx->status != 0)
        return;
    std::string text = VarText(ctx->result);
    auto* first = reinterpret_cast<PcodeNode*>(node->list1.first);
    for (PcodeNode* clause = first; clause != nullptr; clause = clause->next) {
        // Clauses are tried in written order and at most one runs, with no fall-through to the
        // next.
        if (clause->kind != PK_CASE)
            continue;
        bool isDefault = clause->word4 != nullptr;
        // An empty value is not compared with any case value; it can only reach the default.
        if (text.empty()) {
            if (isDefault) {
                TraceClause(ctx, fn, node, nullptr);
                RunClause(ctx, fn, clause);
                return;
            }
            continue;
        }
        // A default ends the search where it stands, so cases written after it are not tried.
        if (isDefault) {
            TraceClause(ctx, fn, node, nullptr);
            RunClause(ctx, fn, clause);
            return;
        }
        auto* values = static_cast<char**>(clause->a);
        // word3 carries the number of case values as an integer in a pointer field, and `a` points
        // to their texts.
        auto count = reinterpret_cast<intptr_t>(clause->word3);
        for (intptr_t i = 0; i < count; i++) {
            if (CaseMatches(values[i], text.c_str())) {
                TraceClause(ctx, fn, node, text.c_str());
                RunClause(ctx, fn, clause);
                return;
            }
        }
    }
}

void MacroReturnValue(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    MacroEvalToResult(ctx, fn, static_cast<PcodeNode*>(node->a));
    // The flag makes MacroExecute leave all enclosing blocks of the function, not just the
    // innermost.
    if (fn != nullptr)
        fn->returning = 1;
}

void MacroReturn(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    // Only a scope that a call pushed is popped: the entry function's own
    // activation starts without one.
    if (fn != nullptr && fn->scopeDepth > 0)
        MacroScopePop(ctx, fn);
}

// The chain alternates tests and connectors and is read strictly from left to right, without
// precedence. False before AND ends it with 0 even if an OR follows, and true before OR ends it
// with 1: "true OR x AND false" is true.
int MacroCondition(MacroCtx* ctx, MacroFunction* fn, PcodeNode* chain)
{
    if (chain == nullptr)
        return 0;
    int result = EvalTest(ctx, fn, chain);
    PcodeNode* node = chain->next;
    while (node != nullptr && ctx->status == 0) {
        if (node->kind == PK_AND) {
            if (!result)
                return 0;
        } else if (node->kind == PK_OR) {
            if (result)
                return 1;
        } else {
            NodeError(ctx, node, "RUNTIME: invalid compound expression connector");
            return 0;
        }
        node = node->next;
        if (node == nullptr)
            break;
        // The new result may replace the old one: past an AND the old one was true and past an OR
        // false, so this test alone decides.
        result = EvalTest(ctx, fn, node);
        node = node->next;
    }
    return ctx->status == 0 ? result : 0;
}

// Returns a borrowed text that may lie in a variable or in ctx->result, so a caller must copy it
// before evaluating anything else.
const char* MacroEvalOperand(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    if (node == nullptr)
        return ctx->emptyText;
    switch (node->kind) {
    case PK_LITERAL:
        return node->a != nullptr ? static_cast<const char*>(node->a) : ctx->emptyText;
    case PK_VAR: {
        MacroVar* var = MacroResolveVar(ctx, fn, node);
        return var != nullptr && var->value != nullptr ? var->value : ctx->emptyText;
    }
    case PK_CALL:
        // Tells MacroCall that the value is wanted, so that a built-in's answer is stored in
        // ctx->result.
        node->word4 = reinterpret_cast<void*>(1);
        MacroCall(ctx, fn, node);
        return VarText(ctx->result);
    case PK_ADD: case PK_SUB: case PK_MUL: case PK_DIV: case PK_MOD:
        MacroArith(ctx, fn, node);
        return VarText(ctx->result);
    default:
        return ctx->emptyText;
    }
}

void MacroEvalToResult(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    const char* value = MacroEvalOperand(ctx, fn, node);
    // Calls and arithmetic leave their value in ctx->result already; this test avoids setting the
    // variable from its own text.
    if (value != ctx->result->value)
        VarSetString(ctx, ctx->result, value);
}

MacroVar* MacroResolveVar(MacroCtx* ctx, MacroFunction* fn, PcodeNode* ref)
{
    if (ref == nullptr || ref->kind != PK_VAR || ref->a == nullptr)
        return nullptr;
    auto* r = static_cast<MacroVarRef*>(ref->a);
    // Globals are searched first, so a global hides a local or parameter of the same name.
    MacroVar* var = VarFind(ctx, &ctx->globals, r->name.c_str());
    if (var == nullptr && fn != nullptr)
        var = VarFind(ctx, &fn->locals, r->name.c_str());
    // Without a function, as in global initialisers, a subscript is ignored and the variable
    // itself is returned.
    if (var == nullptr || !r->hasSubscript || fn == nullptr)
        return var;
    MacroEvalToResult(ctx, fn, r->subscript);
    if (ctx->status != 0)
        return nullptr;
    const char* text = VarText(ctx->result);
    // A subscript such as "-1" or "x" yields RESULT in place of an element; MacroAssign recognises
    // this and reports it.
    if (*text < '0' || *text > '9')
        return ctx->result;
    int64_t index = 0;
    // Only the leading digits count, so "3x" is 3. Stopping at the limit keeps a very long number
    // from overflowing the index.
    for (const char* p = text; *p >= '0' && *p <= '9' && index < MACRO_ARRAY_ELEMENTS_MAX; p++)
        index = index * 10 + (*p - '0');
    if (index >= MACRO_ARRAY_ELEMENTS_MAX) {
        NodeError(ctx, ref, "RUNTIME: array subscript over the limit of 100000 elements");
        return nullptr;
    }
    // Reading grows the array just as assigning does: element 5 of an array with 2 elements
    // appends 4.
    while (var->count <= index) {
        if (VarArrayAppend(ctx, var) == nullptr) {
            NodeError(ctx, ref, "RUNTIME: no memory left for the array's elements");
            return nullptr;
        }
    }
    return VarArrayElement(ctx, var, static_cast<int32_t>(index));
}

// Gives a call its own variables: the current locals move to saved[0], older scopes shift up by
// one, and a fresh set becomes fn->locals. Returns -1, with nothing changed, when all saved slots
// are taken.
int MacroScopePush(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    // A function without locals has no scopes; its depth still counts the
    // calls so that its returns pair with them.
    bool hasLocals = fn->locals.count > 0 || fn->saved[0].count > 0;
    if (hasLocals) {
        if (fn->saved[MACRO_SAVED_SCOPES - 1].count > 0) {
            NodeError(ctx, call, "RUNTIME: stack overflow, check for recursion or circularity.");
            return -1;
        }
        // Only the list heads move, from the top down as memmove allows for overlapping ranges;
        // the variables themselves stay where they are.
        memmove(&fn->saved[1], &fn->saved[0], sizeof(ListHead) * (MACRO_SAVED_SCOPES - 1));
        fn->saved[0] = fn->locals;
        fn->locals = ListHead{};
        const ListHead* decls = &fn->saved[0];
        // The highest filled slot is the oldest scope, the one the function was declared with.
        // After three nested calls that is saved[2], and saved[0] belongs to the latest caller.
        for (int i = MACRO_SAVED_SCOPES - 1; i >= 0; i--) {
            if (fn->saved[i].count > 0) {
                decls = &fn->saved[i];
                break;
            }
        }
        for (auto* d = static_cast<MacroVar*>(SListNext(decls)); d != nullptr; d = static_cast<MacroVar*>(ListNext(d))) {
            MacroVar* var = NewScopeCopy(ctx, d);
            if (var != nullptr)
                ListAppend(&fn->locals, var);
        }
    }
    fn->scopeDepth++;
    return 0;
}

void MacroScopePop(MacroCtx* ctx, MacroFunction* fn)
{
    if (fn->scopeDepth > 0)
        fn->scopeDepth--;
    // With no saved scope there is nothing to restore, as in a function without locals, and only
    // the depth changes.
    if (fn->saved[0].count == 0)
        return;
    // The ended call's variables are freed before the caller's list replaces the head, which is
    // the only way to reach them.
    FreeList(ctx, &fn->locals);
    fn->locals = fn->saved[0];
    memmove(&fn->saved[0], &fn->saved[1], sizeof(ListHead) * (MACRO_SAVED_SCOPES - 1));
    // The shift leaves the last slot's old content in place. Clearing it keeps two heads from
    // owning one list and makes the slot count as free for MacroScopePush.
    fn->saved[MACRO_SAVED_SCOPES - 1] = ListHead{};
}
