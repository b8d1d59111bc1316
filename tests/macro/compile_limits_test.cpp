// Sources nested or long past what the parser, the interpreter and the trace
// can follow on the stack end with a compile error in errmsg.txt instead of
// ending the process; sources at the limits compile and run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro/parser.h"
#include "macro_fixture.h"

namespace {

std::vector<std::string> g_marks;

const char* Mark(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    g_marks.emplace_back(MacroEvalOperand(ctx, fn, reinterpret_cast<PcodeNode*>(call->list1.first)));
    return "TRUE";
}

MacroBuiltinHandler MarkOnly(const char* name)
{
    return std::string(name) == "MARK" ? Mark : nullptr;
}

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
        out += text;
    return out;
}

// A macro whose one function holds the given statements.
std::string InMain(const std::string& statements)
{
    return "int x;\nint i;\nvoid main(void)\n{\n" + statements + "\n}\n";
}

std::string NestedParens(int depth)
{
    return InMain("x = " + Repeat("(", depth) + "1" + Repeat(")", depth) + ";\nMARK(x);");
}

// A source line longer than 254 characters is read in pieces of 254: a sum
// of one-character tokens on one line is never cut inside a token.
std::string Sum(int terms)
{
    return InMain("x = 1" + Repeat("+1", terms - 1) + ";\nMARK(x);");
}

std::string NestedIfs(int depth)
{
    return InMain(Repeat("if (x == 0) {\n", depth) + "MARK(\"in\");\n" + Repeat("}\n", depth));
}

// MARK around depth calls of a function that gives back its argument.
std::string NestedCalls(int depth)
{
    return InMain("MARK(" + Repeat("id(", depth) + "1" + Repeat(")", depth) + ");") +
           "int id(int v)\n{\nreturn(v);\n}\n";
}

std::string AndChain(int tests)
{
    return InMain("if (x == 0" + Repeat("\n&& x == 0", tests - 1) + ") MARK(\"all\");");
}

std::string NestedWhiles(int depth)
{
    return InMain(Repeat("while (i < 0)\n", depth) + "i++;");
}

class CompileLimitsTest : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        MacroSetBuiltinLookup(MarkOnly);
        g_marks.clear();
    }

    // The error line "(line,column) message" of a source, "" when it compiled.
    std::string CompileError(const std::string& source)
    {
        MacroCtx* ctx = Compile(source);
        std::string error = ctx->status == 0 ? "" : ErrorLineOf(ErrorFile());
        MacroCtxFree(owned.back());
        owned.pop_back();
        return error;
    }
};

struct LimitCase {
    const char* name;
    std::string source;
    std::string error; // the message after "(line,column) "
};

TEST_F(CompileLimitsTest, DeepOrLongSourcesGiveACompileError)
{
    const LimitCase cases[] = {
        {"20,000 nested parentheses", NestedParens(20000), "expression nested more than 100 levels deep"},
        {"a 50,000-term sum on one line", Sum(50000), "statement has more than 1000 operators"},
        {"20,000 nested if blocks", NestedIfs(20000), "blocks nested more than 100 levels deep"},
        {"20,000 nested calls", NestedCalls(20000), "expression nested more than 100 levels deep"},
        {"a condition of 50,000 tests", AndChain(50000), "statement has more than 1000 operators"},
        {"20,000 nested while bodies without braces", NestedWhiles(20000),
         "blocks nested more than 100 levels deep"},
    };
    for (const LimitCase& c : cases) {
        std::string error = CompileError(c.source);
        size_t close = error.find(") ");
        ASSERT_NE(close, std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.substr(close + 2), c.error) << c.name;
    }
}

// The error in a line read in many pieces names that line and the column
// in it, and an error in a later line names that line: the statement of the
// 50,000-term sum stands on line 5, its 1,001st operator in column 2006.
TEST_F(CompileLimitsTest, AnErrorInALongLineNamesItsLine)
{
    EXPECT_EQ(CompileError(Sum(50000)), "(5,2006) statement has more than 1000 operators");
    EXPECT_EQ(CompileError(InMain("x = 1" + Repeat("+1", 500) + ";\nx = `a`;")),
              "(6,5) APOSTROPHE not allowed outside literal.");
}

struct RunCase {
    const char* name;
    std::string source;
    std::string mark;
};

TEST_F(CompileLimitsTest, SourcesAtTheLimitsRun)
{
    VarSetValue(session, "ZCACHE.MACROS", "FALSE");
    const RunCase cases[] = {
        {"100 nested parentheses", NestedParens(100), "1"},
        {"a sum of 1,001 terms", Sum(1001), "1001"},
        {"100 nested calls", NestedCalls(99), "1"},
        {"a condition of 1,001 tests", AndChain(1001), "all"},
        {"50 nested if blocks", NestedIfs(50), "in"},
    };
    for (const RunCase& c : cases) {
        g_marks.clear();
        Write("LIMITS.C", c.source);
        EXPECT_EQ(MacroRun(session, "limits"), 0) << c.name << ": " << ErrorFile();
        EXPECT_EQ(g_marks, std::vector<std::string>{c.mark}) << c.name;
    }
}

} // namespace
