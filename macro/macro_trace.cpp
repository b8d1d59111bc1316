/*
 * Renders a statement's internal code back to text and asks the user how to go on. Two file-level
 * strings, the statement and its variables, are filled by a recursive walk over the nodes and
 * shared by all macros, so one statement is rendered at a time. MacroTraceStatement clears them,
 * starts the walk, restores RESULT and then prompts; the prompt takes both texts, clears them and
 * changes the function's trace fields or the context's abort flag.
 */
#include "macro/macro_trace.h"

#include <cstring>

#include "core/front_end.h"
#include "core/session.h"
#include "macro/interpreter.h"
#include "macro/macro_context.h"
#include "macro/macro_vars.h"
#include "macro/pcode.h"

namespace {

// Both texts are cut at their sizes when a long operand or many variables
// would make them longer.
constexpr size_t kStatementMax = 255;
// Each text is cut on its own, so the box gets at most 255 + 1791 = 2046 characters and a long
// statement cannot crowd out the variables.
constexpr size_t kVarsMax = 1791;

std::string g_statement;
std::string g_vars;

// Accepts an optional minus followed by at least one digit: -12 passes, while an empty text, a
// lone minus, +5 and 1.5 do not.
bool IsNumberText(const char* text)
{
    const char* p = text;
    if (*p == '-')
        p++;
    if (*p == '\0')
        return false;
    for (; *p != '\0'; p++) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

bool IsBare(const char* text)
{
    return strcmp(text, "TRUE") == 0 || strcmp(text, "FALSE") == 0 || IsNumberText(text);
}

// The content decides, not the variable's type: a text variable holding 12 is shown without quotes
// too.
std::string Shown(const char* text)
{
    return IsBare(text) ? std::string(text) : "\"" + std::string(text) + "\"";
}

void Append(const std::string& text)
{
    g_statement += text;
}

// The default stands for PK_MOD, so only the five arithmetic kinds may be passed; TestText treats
// PK_LE the same way.
const char* ArithText(int kind)
{
    switch (kind) {
    case PK_ADD: return "  +  ";
    case PK_SUB: return "  -  ";
    case PK_MUL: return "  *  ";
    case PK_DIV: return "  /  ";
    default: return "  %  ";
    }
}

const char* TestText(int kind)
{
    switch (kind) {
    case PK_EQ: return "  ==  ";
    case PK_NE: return "  !=  ";
    case PK_GT: return "  >  ";
    case PK_LT: return "  <  ";
    case PK_GE: return "  >=  ";
    default: return "  <=  ";
    }
}

// The type of a variable operand, -1 when the operand is no variable.
int OperandType(MacroCtx* ctx, MacroFunction* fn, PcodeNode* operand)
{
    if (operand == nullptr || operand->kind != PK_VAR)
        return -1;
    // RESULT is reported as no variable, so a bare test of it gets no comparison added.
    MacroVar* var = MacroResolveVar(ctx, fn, operand);
    return var != nullptr && var != ctx->result ? var->type : -1;
}

void TestTextOf(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    auto* left = static_cast<PcodeNode*>(node->a);
    PcodeNode* right = PcodeRight(node);
    Append(" ");
    MacroTraceText(ctx, fn, left);
    if (right != nullptr) {
        Append(TestText(node->kind));
        MacroTraceText(ctx, fn, right);
        return;
    }
    if (node->kind != PK_EQ && node->kind != PK_NE)
        return;
    // Without a right operand the node tests the operand itself: PK_EQ means it holds, PK_NE that
    // it does not. The comparison is spelled out by type, so an int n under PK_EQ reads "n != 0"
    // and under PK_NE "n == 0".
    bool eq = node->kind == PK_EQ;
    switch (OperandType(ctx, fn, left)) {
    case MVAR_BOOL: Append(eq ? " == TRUE" : " != TRUE"); break;
    case MVAR_INT: Append(eq ? " != 0" : " == 0"); break;
    case MVAR_TEXT: Append(eq ? " != \"\"" : " == \"\""); break;
    default: break;
    }
}

// Comparisons and the connectors between them are siblings on one list, so rendering them in order
// gives the whole condition.
void ChainText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* chain)
{
    for (PcodeNode* n = chain; n != nullptr; n = n->next)
        MacroTraceText(ctx, fn, n);
}

void VarRefText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    auto* ref = static_cast<MacroVarRef*>(node->a);
    if (ref == nullptr) {
        Append("?unresolved?");
        return;
    }
    MacroVar* var = MacroResolveVar(ctx, fn, node);
    // RESULT with a subscript is treated as unresolved, like a name that resolves to nothing;
    // neither gets a variables line.
    if (var == nullptr || (ref->hasSubscript && var == ctx->result)) {
        Append("?unresolved?");
        return;
    }
    Append(ref->name.c_str());
    if (ref->hasSubscript) {
        Append("[ ");
        MacroTraceText(ctx, fn, ref->subscript);
        Append(" ]");
    }
    // Comes after the subscript was rendered, so for a[i] the line of i stands before the line of
    // a[ i ].
    MacroTraceVarLine(ctx, node, var);
}

// The rendered index of an element reference, without its variable lines.
std::string IndexText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* subscript)
{
    // The walk appends to both shared texts. Saving and restoring them keeps the index from
    // appearing twice in the statement and its variables from being listed again.
    std::string statement = g_statement;
    std::string vars = g_vars;
    g_statement.clear();
    MacroTraceText(ctx, fn, subscript);
    std::string index = g_statement;
    g_statement = statement;
    g_vars = vars;
    return index;
}

// The function last passed to MacroTraceText. MacroTraceVarLine has no function parameter and
// needs it to resolve variables inside a subscript.
MacroFunction* g_lineFunction = nullptr;

void Stop(MacroFunction* fn)
{
    fn->traceOn = 0;
    fn->traceCount = 0;
    fn->countedTrace = 0;
}

} // namespace

void MacroTraceClear()
{
    g_statement.clear();
    g_vars.clear();
}

const std::string& MacroTraceStatementText()
{
    return g_statement;
}

const std::string& MacroTraceVarsText()
{
    return g_vars;
}

// The first line of a statement brings the heading with it, recognised by the still empty text. A
// value that is null or empty is shown as its type reads it: FALSE, 0 or an empty pair of quotes.
void MacroTraceVarLine(MacroCtx* ctx, PcodeNode* ref, MacroVar* var)
{
    if (var == nullptr || ref == nullptr)
        return;
    auto* r = static_cast<MacroVarRef*>(ref->a);
    g_vars += g_vars.empty() ? "\n\nVars used in this statement and values prior to execution:\n\n" : "\n";
    g_vars += r != nullptr ? r->name.c_str() : var->name.c_str();
    if (r != nullptr && r->hasSubscript)
        g_vars += "[ " + IndexText(ctx, g_lineFunction, r->subscript) + " ]";
    g_vars += " = ";
    if (var->value == nullptr || var->value[0] == '\0')
        g_vars += var->type == MVAR_BOOL ? "FALSE" : var->type == MVAR_INT ? "0" : "\"\"";
    else
        g_vars += Shown(var->value);
}

// Recurses through the operands and appends as it goes, so x = y + 1 comes out in source order. Of
// an IF, WHILE or SWITCH only the head is rendered, not the body. Unlisted kinds add nothing.
void MacroTraceText(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    if (node == nullptr)
        return;
    g_lineFunction = fn;
    switch (node->kind) {
    case PK_ASSIGN:
        // The target is rendered like any operand, so its value before the assignment is listed
        // among the variables as well.
        MacroTraceText(ctx, fn, static_cast<PcodeNode*>(node->a));
        Append("  =  ");
        MacroTraceText(ctx, fn, PcodeRight(node));
        break;
    case PK_CALL: {
        Append(" " + std::string(node->a != nullptr ? static_cast<const char*>(node->a) : "") + "( ");
        for (auto* arg = reinterpret_cast<PcodeNode*>(node->list1.first); arg != nullptr; arg = arg->next) {
            MacroTraceText(ctx, fn, arg);
            if (arg->next != nullptr)
                Append(" , ");
        }
        Append(" )");
        break;
    }
    case PK_ADD: case PK_SUB: case PK_MUL: case PK_DIV: case PK_MOD:
        MacroTraceText(ctx, fn, static_cast<PcodeNode*>(node->a));
        Append(ArithText(node->kind));
        MacroTraceText(ctx, fn, PcodeRight(node));
        break;
    case PK_IF: case PK_WHILE: case PK_SWITCH:
        Append(node->kind == PK_IF ? " IF ( " : node->kind == PK_WHILE ? " WHILE ( " : " SWITCH ( ");
        // A switch has a single operand here, whereas IF and WHILE hold a list of conditions and
        // connectors.
        if (node->kind == PK_SWITCH)
            MacroTraceText(ctx, fn, static_cast<PcodeNode*>(node->a));
        else
            ChainText(ctx, fn, static_cast<PcodeNode*>(node->a));
        Append(" )");
        break;
    case PK_RETURN:
        Append("return( ");
        MacroTraceText(ctx, fn, static_cast<PcodeNode*>(node->a));
        Append(" )");
        break;
    case PK_END:
        // Assigns instead of appending, which drops the name and line prefix set by
        // MacroTraceStatement.
        g_statement = "Exit function: " + std::string(fn != nullptr ? fn->name.c_str() : "");
        break;
    case PK_EQ: case PK_NE: case PK_GT: case PK_LT: case PK_GE: case PK_LE:
        TestTextOf(ctx, fn, node);
        break;
    case PK_AND: Append("  &&  "); break;
    case PK_OR: Append("  ||  "); break;
    case PK_VAR: VarRefText(ctx, fn, node); break;
    case PK_LITERAL: {
        const char* text = node->a != nullptr ? static_cast<const char*>(node->a) : "";
        Append(text[0] == '\0' ? "\"\"" : Shown(text));
        break;
    }
    default: break;
    }
}

void MacroTracePrompt(MacroCtx* ctx, MacroFunction* fn)
{
    std::string text = g_statement.substr(0, kStatementMax) + g_vars.substr(0, kVarsMax);
    MacroTraceClear();
    Session* session = MacroSession(ctx);
    FrontEnd* fe = session != nullptr ? SessFrontEnd(session) : nullptr;
    // Without a front end nobody can answer, so the run goes on as if Yes had been chosen.
    int answer = fe != nullptr ? fe->Ask(session, text.c_str(), MACRO_TRACE_CAPTION, ASK_YES_NO_CANCEL)
                               : ANSWER_YES;
    if (answer == ANSWER_NO) {
        Stop(fn);
        return;
    }
    // Anything but Yes or No, such as Cancel, ends the trace and asks for the end of the macro
    // through the abort flag.
    if (answer != ANSWER_YES) {
        Stop(fn);
        ctx->abort = 1;
        return;
    }
    // A count of 3 allows three prompts: the third Yes brings it to 0 and stops the trace. The
    // clause prompt of a switch uses up one as well.
    if (fn->countedTrace && --fn->traceCount < 1)
        Stop(fn);
}

void MacroTraceStatement(MacroCtx* ctx, MacroFunction* fn, PcodeNode* stmt)
{
    if (fn == nullptr || fn->traceOn == 0 || stmt == nullptr)
        return;
    // Rendering resolves variables, which works through RESULT: the value
    // the statement may read is put back afterwards.
    std::string result = VarText(ctx->result);
    MacroTraceClear();
    g_statement = std::string(fn->name.c_str()) + "(" + std::to_string(stmt->line) + "): ";
    MacroTraceText(ctx, fn, stmt);
    VarSetString(ctx, ctx->result, result.c_str());
    MacroTracePrompt(ctx, fn);
}

// The variables text stays empty, so the box shows the clause alone. If the switch's own prompt
// ended the trace, traceOn is already 0 and no second box appears.
void MacroTraceCase(MacroCtx* ctx, MacroFunction* fn, PcodeNode* stmt, const char* value)
{
    (void)stmt;
    if (fn == nullptr || fn->traceOn == 0)
        return;
    MacroTraceClear();
    // The empty value must be tested before the digit test, which it would pass with 0 equal to 0.
    // Only plain digits count as a number here: 12 is shown bare, -5 in quotes.
    if (value == nullptr)
        g_statement = "default:";
    else if (value[0] == '\0')
        g_statement = "case \"\":";
    else if (strcmp(value, "TRUE") == 0 || strcmp(value, "FALSE") == 0 || strspn(value, "0123456789") == strlen(value))
        g_statement = "case " + std::string(value) + ":";
    else
        g_statement = "case \"" + std::string(value) + "\":";
    MacroTracePrompt(ctx, fn);
}
