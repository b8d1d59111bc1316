/*
 * Compiles small sources and compares the code tree with a written form of it, which shows how the
 * parser groups operands and rewrites short forms. DumpEntry prints the body of the entry function
 * and DumpList a chain of nodes such as the initialisers. The numbers after @ are the line and
 * column a node keeps from the source, so a change in positions breaks these tests as well as a
 * change in structure.
 */
#include "macro/pcode.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_fixture.h"

namespace {

class PcodeTest : public MacroTest {};

// In the expected code an operation is written as (sign@line:column left right), constants stand
// in single quotes, and the body closes with end.
struct GoldenCase {
    const char* name;
    std::string source;
    std::string code; // the entry function's body
};

TEST_F(PcodeTest, GoldenCodeOfTheConstructs)
{
    // Operators are grouped in the order they are read. With v = 2, a = 3 and b = 4, "v *= a + b"
    // gives 2 * 3 + 4 = 10 and not 14; parentheses are the way to group otherwise. Connectors go
    // the other way: "a && b > 1 || !c" is a && (b > 1 || !c), so a false a ends the loop whatever
    // c holds.
    const GoldenCase cases[] = {
        {"v *= a + b is v = (v * a) + b", "int v;\nint a;\nint b;\nvoid main(void)\n{\n v *= a + b;\n}\n",
         "{(=@6:3 v (+@6:9 (*@6:4 v a) b)); end}"},
        {"a[i]++ is a[i] = a[i] + 1", "int a[];\nint i;\nvoid main(void)\n{\n a[i]++;\n}\n",
         "{(=@5:3 a[i] (+@5:3 a[i] '1')); end}"},
        {"++x and x-- are assignments", "int x;\nvoid main(void)\n{\n ++x;\n x--;\n}\n",
         "{(=@4:5 x (+@4:5 x '1')); (=@5:3 x (-@5:3 x '1')); end}"},
        {"if(!f) is a != test without right operand",
         "BOOL f;\nvoid main(void)\n{\n if(!f) f = TRUE;\n}\n",
         "{if@4:4 (!= f) {(=@4:10 f 'TRUE')} else {}; end}"},
        {"if (flag) is an == test without right operand",
         "BOOL flag;\nvoid main(void)\n{\n if (flag) flag = FALSE; else flag = TRUE;\n}\n",
         "{if@4:4 (== flag) {(=@4:16 flag 'FALSE')} else {(=@4:35 flag 'TRUE')}; end}"},
        {"case -1: holds the signed number",
         "int x;\nvoid main(void)\n{\n switch (x) {\n case -1: x = 1; break;\n default: break;\n }\n}\n",
         "{switch@4:8 x {case@5:6 '-1': {(=@5:12 x '1')}; default@6:9: {}}; end}"},
        {"no precedence: a + b * c is (a + b) * c",
         "int x;\nint a;\nint b;\nint c;\nvoid main(void)\n{\n x = a + b * c - (a + b);\n}\n",
         "{(=@7:3 x (-@7:16 (*@7:12 (+@7:8 a b) c) (+@7:21 a b))); end}"},
        {"if (x == (a + b)) compares with the sum",
         "int x;\nint a;\nint b;\nvoid main(void)\n{\n if (x == (a + b)) x = 1;\n}\n",
         "{if@6:4 (==@6:8 x (+@6:14 a b)) {(=@6:21 x '1')} else {}; end}"},
        {"connectors group from the right",
         "int a;\nint b;\nint c;\nvoid main(void)\n{\n while (a && b > 1 || !c) a = 1;\n}\n",
         "{while@6:7 (== a) &&@6:11 (>@6:16 b '1') ||@6:20 (!= c) {(=@6:28 a '1')}; end}"},
        {"calls with arguments and return values",
         "int x;\nvoid main(void)\n{\n x = f(1 + 2, x);\n f(x, 3);\n}\nint f(int a, int b)\n{\n return a;\n}\n",
         "{(=@4:3 x F@4:7((+@4:10 '1' '2'), x)); F@5:3(x, '3'); end}"},
    };
    for (const GoldenCase& c : cases) {
        MacroCtx* ctx = Compile(c.source);
        // Stops at the first source that does not compile, as there would be no code to compare.
        ASSERT_EQ(ctx->status, 0) << c.name << ": " << ctx->lastError.c_str();
        EXPECT_EQ(DumpEntry(ctx), c.code) << c.name;
        MacroCtxFree(owned.back());
        owned.pop_back();
    }
}

TEST_F(PcodeTest, InitialisersAndParameters)
{
    MacroCtx* ctx = Compile("int g = 4;\nint h;\nh = g * 2;\nvoid main(int a, char *b[])\n{\n int l = a;\n}\n");
    ASSERT_EQ(ctx->status, 0) << ctx->lastError.c_str();
    // The start value of g and the assignment to h share one list in source order. The order
    // matters: h = g * 2 gives 8 only after g has become 4.
    EXPECT_EQ(DumpList(reinterpret_cast<PcodeNode*>(ctx->globalInits.first)), "{(=@1:6 g '4'); (=@3:2 h (*@3:7 g '2'))}");
    auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    // The start value of a local is kept on the function's own list and not in its body. Here it
    // reads the parameter a.
    EXPECT_EQ(DumpList(reinterpret_cast<PcodeNode*>(fn->localInits.first)), "{(=@6:7 l a)}");
    auto* p = static_cast<MacroVarRef*>(SListNext(&fn->params));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->name.c_str(), "a");
    ASSERT_NE(p->next, nullptr);
    EXPECT_STREQ(p->next->name.c_str(), "b");
    EXPECT_EQ(p->next->isPointer, 1);
    EXPECT_EQ(p->next->hasSubscript, 1);
    // Parameters count as locals: a and b together with l make three.
    EXPECT_EQ(fn->locals.count, 3);
}

} // namespace
