/*
 * Gives a built-in macro function access to its call. The constructor collects the argument nodes;
 * Text and Number evaluate them on request, Target resolves one to a variable that can be written,
 * and Fail reports an error at the call's source position. Results go back through one static
 * buffer, so a pointer from BuiltinResult or BuiltinEmpty keeps its text only until either is
 * called again.
 */
#include "macro/builtin_call.h"

#include <cstring>

#include "macro/interpreter.h"
#include "macro/macro_context.h"
#include "macro/macro_vars.h"

namespace {

char g_result[BUILTIN_RESULT_MAX + 1];

} // namespace

BuiltinCall::BuiltinCall(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node) : ctx_(ctx), fn_(fn), node_(node)
{
    for (auto* arg = reinterpret_cast<PcodeNode*>(node->list1.first); arg != nullptr; arg = arg->next)
        args_.push_back(arg);
}

std::string BuiltinCall::Text(int i)
{
    if (i < 0 || i >= Count())
        return std::string();
    // Evaluated anew at each call and not cached, so asking twice runs the operand twice.
    return std::string(MacroEvalOperand(ctx_, fn_, args_[static_cast<size_t>(i)]));
}

// Evaluates from left to right. Positions past the last argument give empty strings, so the result
// has n entries even for a shorter call.
std::vector<std::string> BuiltinCall::Texts(int n)
{
    std::vector<std::string> values;
    for (int i = 0; i < n; i++)
        values.push_back(Text(i));
    return values;
}

int32_t BuiltinCall::Number(int i)
{
    return MacroTextToInt(Text(i).c_str());
}

bool BuiltinCall::IsVarRef(int i) const
{
    return i >= 0 && i < Count() && args_[static_cast<size_t>(i)]->kind == PK_VAR;
}

MacroVar* BuiltinCall::Target(int i)
{
    if (!IsVarRef(i))
        return nullptr;
    MacroVar* var = MacroResolveVar(ctx_, fn_, args_[static_cast<size_t>(i)]);
    // A subscript that is no number resolves to RESULT, which is no target.
    return var == ctx_->result ? nullptr : var;
}

void BuiltinCall::Fail(const char* text)
{
    MacroError(ctx_, node_->file.c_str(), node_->line, node_->column, text);
}

bool BuiltinCall::Exactly(int n, const char* message)
{
    if (Count() == n)
        return true;
    Fail(message);
    return false;
}

bool BuiltinCall::AtLeast(int n, const char* message)
{
    if (Count() >= n)
        return true;
    Fail(message);
    return false;
}

void BuiltinCall::Set(MacroVar* var, const std::string& text)
{
    if (var == nullptr)
        return;
    // Longer text is cut to the same limit as BuiltinResult, without an error.
    if (text.size() > BUILTIN_RESULT_MAX)
        VarSetString(ctx_, var, text.substr(0, BUILTIN_RESULT_MAX).c_str());
    else
        VarSetString(ctx_, var, text.c_str());
}

Session* BuiltinCall::session() const
{
    return MacroSession(ctx_);
}

const char* BuiltinResult(const std::string& text)
{
    size_t n = text.size() > BUILTIN_RESULT_MAX ? BUILTIN_RESULT_MAX : text.size();
    memcpy(g_result, text.data(), n);
    g_result[n] = '\0';
    return g_result;
}

const char* BuiltinEmpty()
{
    g_result[0] = '\0';
    return g_result;
}
