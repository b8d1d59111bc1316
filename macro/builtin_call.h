// What every built-in function shares: its arguments (operand nodes of the
// call, evaluated left to right into texts of their own, so that a nested
// call can never overwrite an argument already read), its run-time errors
// (reported at the call's position) and the one shared result text.
#pragma once

#include <string>
#include <vector>

#include "macro/macro_types.h"

constexpr int BUILTIN_RESULT_MAX = 1023;

class BuiltinCall {
public:
    BuiltinCall(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node);

    int Count() const { return static_cast<int>(args_.size()); }
    // The value of argument i (0-based) as a text of its own; "" when absent.
    std::string Text(int i);
    // The values of the first n arguments, in order.
    std::vector<std::string> Texts(int n);
    int32_t Number(int i);
    // The variable that argument i refers to; null when it is no variable
    // reference or does not resolve.
    MacroVar* Target(int i);
    bool IsVarRef(int i) const;
    // Reports a run-time error of the macro at the call.
    void Fail(const char* text);
    // False (and the message) unless the call has exactly / at least n
    // arguments.
    bool Exactly(int n, const char* message);
    bool AtLeast(int n, const char* message);
    // Sets a variable to a text (cut at 1023 characters).
    void Set(MacroVar* var, const std::string& text);

    MacroCtx* ctx() const { return ctx_; }
    MacroFunction* fn() const { return fn_; }
    PcodeNode* node() const { return node_; }
    Session* session() const;

private:
    MacroCtx* ctx_;
    MacroFunction* fn_;
    PcodeNode* node_;
    std::vector<PcodeNode*> args_;
};

// The shared result text: a copy of the text cut at 1023 characters, valid
// until the next built-in runs.
const char* BuiltinResult(const std::string& text);
const char* BuiltinEmpty();
