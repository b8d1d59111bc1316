/*
 * Compiles short sources and checks how the parser answers: the message and position for a refused
 * source, status 0 for an accepted one, and the variables and functions it leaves in the context.
 * CompileError joins the two outcomes by reading the error line back from the error file. Nothing
 * is run here, so an accepted source shows only that the language allows it. The table tests free
 * each context as they go.
 */
#include "macro/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_fixture.h"

namespace {

class ParserTest : public MacroTest {
protected:
    // Compiles a source and gives "(line,column) message" of its error, ""
    // when it compiled.
    std::string CompileError(const std::string& source)
    {
        // Compile hands back a context for a failed source too; the status tells the two apart. A
        // compiled source returns early, so that no error file is looked for.
        MacroCtx* ctx = Compile(source);
        if (ctx->status == 0)
            return "";
        return ErrorLineOf(ErrorFile());
    }
};

// One refused source with the exact error line it has to give. The source is also the text shown
// when a check fails.
struct MessageCase {
    std::string source;
    std::string error; // "(line,column) message"
};

// Opens a function without closing it, so each case that uses it brings its own closing brace. It
// also declares x, the one variable those cases may use.
const std::string kFn = "int x;\nvoid f(void)\n{\n"; // statements below start on line 4

// Lines and columns count from 1. A word is often reported one place past its end: " break;" fills
// columns 2 to 6 and the error names 7. A sign is reported where it stands, so " = 1;" gives
// column 2. When the source ends too early, the place is that of the last sign read: the '{' at
// (2,1), or the ';' at (2,6).
TEST_F(ParserTest, EveryCompileMessageWithItsLineAndColumn)
{
    // Some cases pin down less obvious rules. Function names ignore case, so F repeats f. A local
    // or a parameter may not repeat a global name. A constant takes no signed number, so -5 is
    // refused at its minus sign. With eleven case values the error names column 41, where the
    // eleventh begins. The message of VarNew carries (1,1), although the name itself starts in
    // column 5.
    const MessageCase cases[] = {
        {"void main(void)\n{\n", "(2,1) unexpected end of file"},
        {"void main(void)\n{\n}\n}\n", "(4,1) '}' found without matching '{'"},
        {"}\n", "(1,1) '}' found without preceding '{'"},
        {"void main(void)\n{\n break;\n}\n", "(3,7) 'break' found without preceding 'case'"},
        {"int *x;\n", "(1,5) pointer to ('*') not allowed with this var type"},
        {"char x;\n", "(1,7) pointer to ('*') required with this var type"},
        {"int a[10];\n", "(1,7) expected ']'"},
        {"int const x = y;\n", "(1,16) expected number, boolean, or string"},
        {"int const x = -5;\n", "(1,15) expected number, boolean, or string"},
        {"int a = 1, b;\n", "(1,10) expected ';'"},
        {"5;\n", "(1,1) expected VOID or VAR return type"},
        {"void " + std::string(32, 'f') + "(void)\n{\n}\n", "(1,38) function name too long"},
        {"void f(void)\n{\n}\nvoid F(void)\n{\n}\n", "(4,7) duplicate function name"},
        {"int g;\nvoid main(void)\n{\n int g;\n}\n", "(4,7) Local variable 'g' is duplicate of global variable."},
        {"int g;\nvoid f(int g)\n{\n}\n", "(2,13) Parameter variable 'g' is duplicate of global variable."},
        {"void f(int a b)\n{\n}\n", "(1,15) expected comma, or ')'"},
        {"void f(void x)\n{\n}\n", "(1,14) missing right parenthesis ')'"},
        {"void main()\n{\n}\n", "(1,11) expected VOID or TYPE and parameter"},
        {"void f(void)\nx;\n", "(2,2) missing left brace '{'"},
        {"int f(void)\n{\n}\n", "(1,4) 'return(...)' expected but not found"},
        {"void f(void)\n{\n return 1;\n}\n", "(3,8) function prototype specifies VOID return, but 'return(...)' found"},
        {kFn + " *1;\n}\n", "(4,3) expected var name after '*'"},
        {kFn + " = 1;\n}\n", "(4,2) expected reserved word, function call, variable, or unary operator"},
        {kFn + " for;\n}\n", "(4,5) small 'C' does not handle this construction"},
        {"const int x = 5;\n", "(1,6) small 'C' does not handle this construction"},
        {kFn + " else;\n}\n", "(4,6) missing '}'"},
        {kFn + " x = 1 y;\n}\n", "(4,9) expected semicolon"},
        {kFn + " f() x;\n}\n", "(4,7) expected semicolon"},
        {kFn + " x 1;\n}\n", "(4,4) expected assign or unary operator after variable name"},
        {kFn + " x < 1;\n}\n", "(4,4) expected assign or arithmetic operator after variable name"},
        {"int a[];\nvoid f(void)\n{\n a[1 = 2;\n}\n", "(4,9) expected array subscript end, ']'"},
        {kFn + " y = 1;\n}\n", "(4,3) 'y' variable not declared"},
        {kFn + " x = y;\n}\n", "(4,7) 'y' variable not declared"},
        {"int const c = 1;\nvoid f(void)\n{\n c = 2;\n}\n", "(4,3) CONST variable can not be altered"},
        {"int a[];\nint i;\nvoid f(void)\n{\n a[i+1]++;\n}\n", "(5,8) variable expected before operation"},
        {kFn + " x = 1 * -5;\n}\n",
         "(4,10) RHS arithmetic operation must be string, variable, function call, or expression"},
        {kFn + " x = - x;\n}\n", "(4,6) '-' arithmetic operator must be preceded by left hand side value"},
        {kFn + " x = + x;\n}\n", "(4,6) '+' arithmetic operator must be preceded by left hand side value"},
        {kFn + " x = * 2;\n}\n", "(4,6) expected element of expression"},
        {kFn + " x = 1[2];\n}\n", "(4,7) variable is not an array"},
        {kFn + " x = (1 + 2;\n}\n", "(4,12) open parenthesis without matching close parenthesis"},
        {kFn + " if (x = 1) x = 2;\n}\n", "(4,8) expected relational operator"},
        {kFn + " if (&& x) x = 2;\n}\n", "(4,6) expected left hand side of relational operator"},
        {kFn + " if (== x) x = 2;\n}\n", "(4,6) expected left hand side of conditional expression"},
        {"int a[];\nvoid g(int p)\n{\n}\nvoid f(void)\n{\n g(a);\n}\n",
         "(7,5) Not allowed to pass arrays to user written functions."},
        {kFn + " switch (x) { case x: break; }\n}\n", "(4,21) case value must be constant expression"},
        {kFn + " switch (x) { case 1,2,3,4,5,6,7,8,9,10,11: break; }\n}\n", "(4,41) too many CASE values"},
        {kFn + " switch (x) { case 1; break; }\n}\n", "(4,21) expected ':'"},
        {kFn + " case 1: break;\n}\n", "(4,6) CASE found but no SWITCH pending."},
        {"int " + std::string(32, 'v') + ";\n", "(1,1) VarNew: name too long: " + std::string(32, 'v')},
        // Refused here, where a run would not know what to do with them.
        {"int x;\nf(1);\nvoid f(int a)\n{\n}\n", "(2,2) only assignments may stand outside a function"},
        {"int x;\nif (x == 1) x = 2;\nvoid f(void)\n{\n}\n", "(2,3) only assignments may stand outside a function"},
        {"int x;\nx = 1;\n", "(2,6) no function found: a macro needs at least one function to run"},
        {"", "(1,1) no function found: a macro needs at least one function to run"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(CompileError(c.source), c.error) << c.source;
        // Compile has put the new context at the end of owned. It is freed and taken off the list
        // together, as an entry left behind would point to freed memory.
        MacroCtxFree(owned.back());
        owned.pop_back();
    }
}

TEST_F(ParserTest, ErrorFileNamesTheSourceFirst)
{
    MacroCtx* ctx = Compile("}\n");
    ASSERT_EQ(ctx->status, -1);
    std::string path = dir.Join("COMPILED.C");
    // The first line of the file is the path of the source alone, the second repeats it with the
    // position and the message. The context keeps the bare message without path or position.
    EXPECT_EQ(ErrorFile(), path + "\r\n" + path + "(1,1) '}' found without preceding '{'\r\n");
    EXPECT_STREQ(ctx->lastError.c_str(), "'}' found without preceding '{'");
}

// One source that has to compile. The name states the rule under test and is printed when the case
// fails.
struct AcceptCase {
    const char* name;
    std::string source;
};

TEST_F(ParserTest, TheLanguageAsWritten)
{
    // Several cases are the counterpart of a refusal above. A global may be declared twice, while
    // a local may not repeat a global of the source; argc is the exception, as a local may take
    // that name. STRPARSE accepts a whole array, which a user-written function does not. A
    // function may be called before it is defined and in another letter case.
    const AcceptCase cases[] = {
        {"void main(void) is right", "void main(void)\n{\n}\n"},
        {"int const x is a constant", "int const x = 5;\nvoid main(void)\n{\n}\n"},
        {"int a[] declares a growing array", "int a[];\nvoid main(void)\n{\n a[3] = 1;\n}\n"},
        {"a char variable with the star", "char *s;\nBYTE *t;\nvoid main(void)\n{\n s = \"x\";\n}\n"},
        {"several names after one type word", "int a, b, c;\nchar *p, *q;\nvoid main(void)\n{\n a = b;\n q = p;\n}\n"},
        {"=> is >=", "int x;\nvoid main(void)\n{\n if (x => 1) x = 2;\n}\n"},
        {"function names ignore case", "void main(void)\n{\n myfunc(1);\n}\nvoid MyFunc(int a)\n{\n}\n"},
        {"case values shared by commas",
         "int x;\nvoid main(void)\n{\n switch (x) { case 1, 2, 3: x = 0; break; default: break; }\n}\n"},
        {"two global declarations of one name", "int a;\nint a;\nvoid main(void)\n{\n a = 1;\n}\n"},
        {"declarations between functions", "void main(void)\n{\n}\nint later;\nvoid g(void)\n{\n later = 1;\n}\n"},
        {"a global assignment between declarations and functions", "int a;\na = 5;\nvoid main(void)\n{\n}\n"},
        {"value functions with their return", "int f(int a)\n{\n return (a + 1);\n}\nchar *g(void)\n{\n return \"x\";\n}\n"},
        {"an else belongs to the nearest if",
         "int x;\nvoid main(void)\n{\n if (x == 1) if (x == 2) x = 3; else x = 4;\n}\n"},
        {"local declarations, the star statement and while",
         "void main(void)\n{\n int i;\n char *s;\n i = 0;\n while (i < 3) { *s = \"a\"; i++; }\n}\n"},
        {"STRPARSE may take a whole array", "char *w[];\nvoid main(void)\n{\n strparse(w, \"a b\", \" \");\n}\n"},
        {"argc and argv may be named by locals", "void main(void)\n{\n int argc;\n}\n"},
    };
    for (const AcceptCase& c : cases) {
        MacroCtx* ctx = Compile(c.source);
        // The message kept in the context is printed with the rule, so a failure shows why the
        // parser refused the source.
        EXPECT_EQ(ctx->status, 0) << c.name << ": " << ctx->lastError.c_str();
        MacroCtxFree(owned.back());
        owned.pop_back();
    }
}

// The globals are listed in the order they were declared, after argc and argv, which the source
// does not declare itself. Each name in a shared declaration such as "char *p, *q" becomes a
// variable of its own with the same type.
TEST_F(ParserTest, DeclarationsMakeTheirVariables)
{
    MacroCtx* ctx = Compile("int a, b;\nchar *p, *q;\nBOOL f;\nint const k = 7;\nint arr[];\n"
                            "void main(void)\n{\n int counter;\n int Counter;\n}\n");
    ASSERT_EQ(ctx->status, 0) << ctx->lastError.c_str();
    const char* names[] = {"argc", "argv", "a", "b", "p", "q", "f", "k", "arr"};
    const int types[] = {MVAR_INT, MVAR_TEXT, MVAR_INT, MVAR_INT, MVAR_TEXT, MVAR_TEXT, MVAR_BOOL, MVAR_INT, MVAR_INT};
    // Asking the list head for its next entry gives the first variable; the loop then walks on in
    // step with the two tables.
    auto* var = static_cast<MacroVar*>(SListNext(&ctx->globals));
    for (int i = 0; i < 9; i++, var = static_cast<MacroVar*>(ListNext(var))) {
        ASSERT_NE(var, nullptr) << names[i];
        EXPECT_STREQ(var->name.c_str(), names[i]);
        EXPECT_EQ(var->type, types[i]) << names[i];
        EXPECT_EQ(var->isGlobal, 1) << names[i];
    }
    // The list ends after the nine names, so RESULT is not on it. VarFind still answers for RESULT
    // below, from the context.
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(VarFind(ctx, &ctx->globals, "k")->isConst, 1);
    // The value of a constant is there as soon as the source is compiled, before a run.
    EXPECT_STREQ(VarText(VarFind(ctx, &ctx->globals, "k")), "7");
    EXPECT_EQ(VarFind(ctx, &ctx->globals, "arr")->isArray, 1);
    EXPECT_EQ(VarFind(ctx, &ctx->globals, "p")->isPointer, 1);
    EXPECT_EQ(VarFind(ctx, &ctx->globals, "RESULT"), ctx->result);
    EXPECT_EQ(ctx->result->type, MVAR_BOOL);
    auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    // Function names are stored in upper case, while variable names keep their letters. That is
    // why counter and Counter count as two locals.
    EXPECT_STREQ(fn->name.c_str(), "MAIN");
    EXPECT_EQ(fn->locals.count, 2) << "counter and Counter are two variables";
}

TEST_F(ParserTest, TheFirstFunctionReadIsTheEntryEvenInAnInclude)
{
    Write("FIRST.C", "void helper(void)\n{\n}\n");
    // The include is read at the place where it stands, so helper comes before main on the list.
    // The entry is the first function on that list, whatever its name, and an include above main
    // can therefore change which function a run starts with.
    MacroCtx* ctx = Compile("#include \"first.c\"\nvoid main(void)\n{\n}\n");
    ASSERT_EQ(ctx->status, 0);
    EXPECT_STREQ(static_cast<MacroFunction*>(SListNext(&ctx->functions))->name.c_str(), "HELPER");
}

} // namespace
