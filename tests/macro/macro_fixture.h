// A session with a fake front end whose context directory is a scratch
// folder: macro sources are written there (or into its "lib" folder, the
// ZPATH.MACROS of the tests), compiled or run, and their variables, tokens
// and code read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "macro/interpreter.h"
#include "macro/lexer.h"
#include "macro/macro_context.h"
#include "macro/macro_run.h"
#include "macro/macro_vars.h"
#include "macro/pcode.h"
#include "macro/source_reader.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

// Contexts reach a test in two ways: Read, Lex and Compile add theirs to owned, while those kept
// by a run sit in the session's cache. TearDown frees both groups, so a context must never be in
// both.
class MacroTest : public SessionTest {
protected:
    ScratchDir dir;
    std::string lib;
    // Contexts to be freed in TearDown. A test that frees one earlier has to remove its pointer
    // here.
    std::vector<MacroCtx*> owned;

    void SetUp() override
    {
        // Creates the session that the settings below are stored in, so it has to come first.
        SessionTest::SetUp();
        fe.contextDirectory = dir.path();
        lib = dir.MakeDir("lib");
        VarSetValue(session, "ZPATH.MACROS", lib.c_str());
        VarSetValue(session, "ZNEWEDITS", "StackInCurrentSession");
        // The lookup is set without naming a session and so outlasts one test; clearing it here
        // and in TearDown keeps handlers from leaking into the next.
        MacroSetBuiltinLookup(nullptr);
    }

    void TearDown() override
    {
        for (MacroCtx* ctx : owned)
            MacroCtxFree(ctx);
        // The state is absent when a test neither ran a macro nor called State. It is read
        // directly here, because State would create one just for the clean-up.
        if (auto* state = static_cast<MacroState*>(SessCurMacro(session))) {
            // Each context is popped before it is freed, so the list never points to released
            // memory.
            while (auto* ctx = static_cast<MacroCtx*>(SListPop(&state->cache)))
                MacroCtxFree(ctx);
        }
        MacroSetBuiltinLookup(nullptr);
        // Checked for every test built on this fixture, after all contexts are gone and while the
        // session still exists.
        EXPECT_EQ(PswInUseCount(), 0) << "every PSW is free after a run";
        SessionTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& text) { return dir.Write(name, text); }

    MacroState* State()
    {
        // Created on first use, so a source can be lexed or compiled, or the cache searched,
        // before any macro has run in the session.
        if (SessCurMacro(session) == nullptr)
            SessSetCurMacro(session, MacroStateNew(session));
        return static_cast<MacroState*>(SessCurMacro(session));
    }

    // A fresh context over the scratch folder with its sources read.
    MacroCtx* Read(const std::string& fileName)
    {
        MacroCtx* ctx = MacroCtxNew();
        ctx->state = State();
        ctx->workDir.Set(dir.path().c_str());
        // Registered before the source is read, so the context is freed even when reading or
        // lexing fails.
        owned.push_back(ctx);
        MacroInclude(ctx, fileName.c_str());
        return ctx;
    }

    // Reuses one file name, so each call overwrites the source of the one before. Errors are not
    // reported here: callers look at the status of the returned context.
    MacroCtx* Lex(const std::string& source)
    {
        Write("LEXED.C", source);
        MacroCtx* ctx = Read("LEXED.C");
        MacroLex(ctx);
        return ctx;
    }

    MacroCtx* Compile(const std::string& source, const std::string& name = "compiled")
    {
        Write(name + ".C", source);
        // Compiles directly, without a run: the caller can inspect functions and variables, and a
        // failed compilation is returned for inspection too.
        MacroCtx* ctx = MacroCompile(session, State(), name.c_str(), dir.path().c_str());
        owned.push_back(ctx);
        return ctx;
    }

    MacroCtx* Cached(const std::string& name)
    {
        for (auto* ctx = static_cast<MacroCtx*>(SListNext(&State()->cache)); ctx != nullptr; ctx = ctx->next) {
            // The comparison respects case, so a macro run as prog is found under "prog" and not
            // under "PROG".
            if (name == ctx->name.c_str())
                return ctx;
        }
        return nullptr;
    }

    static std::string Global(MacroCtx* ctx, const std::string& name)
    {
        MacroVar* var = VarFind(ctx, &ctx->globals, name.c_str());
        // The marker tells a variable that does not exist from one that is empty.
        return var != nullptr ? VarText(var) : "<none>";
    }

    static std::string Element(MacroCtx* ctx, const std::string& name, int index)
    {
        MacroVar* var = VarFind(ctx, &ctx->globals, name.c_str());
        MacroVar* element = var != nullptr ? VarArrayElement(ctx, var, index) : nullptr;
        return element != nullptr ? VarText(element) : "<none>";
    }

    std::string ErrorFile() { return ReadFileBytes(dir.Join("errmsg.txt")); }
};

// Token list as "class code 'text' line:column", one token per entry.
inline std::vector<std::string> TokenRows(MacroCtx* ctx)
{
    std::vector<std::string> rows;
    for (auto* t = static_cast<MacroToken*>(SListNext(&ctx->tokens)); t != nullptr;
         t = static_cast<MacroToken*>(ListNext(t))) {
        // A token without text and one with empty text both print as '', so the two cannot be told
        // apart in a row; the class shows whether it is a literal.
        rows.push_back(std::to_string(t->cls) + " " + std::to_string(t->code) + " '" +
                       (t->text != nullptr ? t->text : "") + "' " + std::to_string(t->line) + ":" +
                       std::to_string(t->column));
    }
    return rows;
}

// A readable form of a node tree: operands in prefix form, statements in
// braces, each node with its line:column when it has one.
inline std::string Dump(const PcodeNode* n);

// Follows next from the given node, so passing the first node prints the whole list; an empty list
// gives "{}".
inline std::string DumpList(const PcodeNode* n)
{
    std::string out = "{";
    for (; n != nullptr; n = n->next) {
        out += Dump(n);
        if (n->next != nullptr)
            out += "; ";
    }
    return out + "}";
}

// Prints a condition, whose tests and connectives are siblings in one chain and not a tree: a == 1
// && b == 2 comes out as two parenthesised tests with a bare && between them.
inline std::string DumpChain(const PcodeNode* n)
{
    std::string out;
    for (; n != nullptr; n = n->next)
        out += (out.empty() ? "" : " ") + Dump(n);
    return out;
}

inline std::string Dump(const PcodeNode* n)
{
    if (n == nullptr)
        return "null";
    auto at = [n]() { return n->line > 0 ? "@" + std::to_string(n->line) + ":" + std::to_string(n->column) : ""; };
    auto right = [n]() { return Dump(PcodeRight(n)); };
    // Indexed by the kind's distance from PK_ADD, so this order must match the order of the kinds,
    // and those must be consecutive. The same holds for kTests from PK_EQ on.
    static const char* const kArith[] = {"+", "-", "*", "/", "%"};
    static const char* const kTests[] = {"==", "!=", ">", "<", ">=", "<="};
    switch (n->kind) {
    case PK_LITERAL:
        // A literal with a null pointer prints like one with empty text.
        return n->a != nullptr ? "'" + std::string(static_cast<const char*>(n->a)) + "'" : "''";
    case PK_VAR: {
        auto* ref = static_cast<const MacroVarRef*>(n->a);
        std::string s = ref->name.c_str();
        // The subscript is itself an expression and is printed by recursion: a[i + 1] gives the
        // addition in prefix form inside the brackets.
        if (ref->hasSubscript)
            s += "[" + Dump(ref->subscript) + "]";
        return s;
    }
    case PK_ASSIGN:
        // An assignment of 5 to x placed at 4:3 reads (=@4:3 x '5').
        return "(=" + at() + " " + Dump(static_cast<const PcodeNode*>(n->a)) + " " + right() + ")";
    case PK_CALL: {
        std::string s = std::string(static_cast<const char*>(n->a)) + at() + "(";
        for (auto* a = reinterpret_cast<const PcodeNode*>(n->list1.first); a != nullptr; a = a->next)
            s += Dump(a) + (a->next != nullptr ? ", " : "");
        return s + ")";
    }
    case PK_ADD: case PK_SUB: case PK_MUL: case PK_DIV: case PK_MOD:
        return "(" + std::string(kArith[n->kind - PK_ADD]) + at() + " " + Dump(static_cast<const PcodeNode*>(n->a)) +
               " " + right() + ")";
    case PK_EQ: case PK_NE: case PK_GT: case PK_LT: case PK_GE: case PK_LE: {
        std::string s = "(" + std::string(kTests[n->kind - PK_EQ]) + at() + " " +
                        Dump(static_cast<const PcodeNode*>(n->a));
        // The right side is optional: a node without one prints only its left operand, as in
        // (!=@3:5 x), where right() would add a misleading "null".
        if (PcodeRight(n) != nullptr)
            s += " " + right();
        return s + ")";
    }
    case PK_AND: return "&&" + at();
    case PK_OR: return "||" + at();
    // The statements of the first branch hang in list1, those of the second in word3. The else
    // part is printed even when there is none, as "else {}".
    case PK_IF:
        return "if" + at() + " " + DumpChain(static_cast<const PcodeNode*>(n->a)) + " " +
               DumpList(reinterpret_cast<const PcodeNode*>(n->list1.first)) + " else " +
               DumpList(static_cast<const PcodeNode*>(n->word3));
    case PK_WHILE:
        return "while" + at() + " " + DumpChain(static_cast<const PcodeNode*>(n->a)) + " " +
               DumpList(reinterpret_cast<const PcodeNode*>(n->list1.first));
    case PK_SWITCH:
        return "switch" + at() + " " + Dump(static_cast<const PcodeNode*>(n->a)) + " " +
               DumpList(reinterpret_cast<const PcodeNode*>(n->list1.first));
    case PK_CASE: {
        // A set word4 marks the default branch, which has no values; this must be tested before a
        // and word3 are read as a value list.
        if (n->word4 != nullptr)
            return "default" + at() + ": " + DumpList(reinterpret_cast<const PcodeNode*>(n->list1.first));
        std::string s = "case" + at();
        auto* values = static_cast<char* const*>(n->a);
        // word3 holds a number stored in a pointer field here, not an address as it does for
        // PK_IF; it gives the length of the array in a. A branch for 7 and 8 prints its values as
        // '7','8'.
        auto count = reinterpret_cast<intptr_t>(n->word3);
        for (intptr_t i = 0; i < count; i++)
            s += std::string(i == 0 ? " " : ",") + "'" + (values[i] != nullptr ? values[i] : "") + "'";
        return s + ": " + DumpList(reinterpret_cast<const PcodeNode*>(n->list1.first));
    }
    case PK_RETURN: return "return" + at() + " " + Dump(static_cast<const PcodeNode*>(n->a));
    case PK_END: return "end";
    // A kind not handled above prints as its number, so a new node type shows up in a failed
    // comparison.
    default: return "?" + std::to_string(n->kind);
    }
}

// The body of the first function of a compiled macro.
inline std::string DumpEntry(MacroCtx* ctx)
{
    // Functions are listed in order and only the first is printed, so a test source has to put the
    // function it wants to see first.
    auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    return fn != nullptr ? DumpList(reinterpret_cast<const PcodeNode*>(fn->body.first)) : "<no function>";
}

// The error line of a macro's errmsg.txt (its second line) from the "(" on.
inline std::string ErrorLineOf(const std::string& file)
{
    // Only the second line counts: from a path followed by (4,8) RUNTIME: can not divide by zero,
    // the part from the parenthesis on is returned. Text without a line end, such as an empty
    // file, gives "".
    size_t first = file.find("\r\n");
    if (first == std::string::npos)
        return "";
    std::string line = file.substr(first + 2);
    line = line.substr(0, line.find("\r\n"));
    size_t paren = line.find('(');
    return paren == std::string::npos ? line : line.substr(paren);
}
