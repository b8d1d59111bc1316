/*
 * Writes small macro sources to a scratch folder, runs them through MacroRun and compares what
 * they did with expected text. The probe is a built-in that the sources call as mark: it evaluates
 * its arguments and appends them to g_marks, so the entries show which statements ran, in what
 * order and with which values. Failed runs are judged by status -1, by the position and message in
 * the error file, and by no context staying cached and no PSW staying in use. Because g_marks is
 * global, it has to be emptied between runs whose marks are compared separately.
 */
#include "macro/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro_fixture.h"

namespace {

// What the test built-in MARK was called with, in order.
std::vector<std::string> g_marks;

// One call gives one entry, however many arguments it has: mark(a, b) with 3 and 7 records "3,7".
const char* Mark(MacroCtx* ctx, MacroFunction* fn, PcodeNode* call)
{
    std::string text;
    // The first argument is recognised by its node and not by text still being empty, because an
    // empty first value needs its comma too: two empty elements followed by x must give ",,x".
    for (auto* arg = reinterpret_cast<PcodeNode*>(call->list1.first); arg != nullptr; arg = arg->next)
        text += std::string(arg == reinterpret_cast<PcodeNode*>(call->list1.first) ? "" : ",") +
                MacroEvalOperand(ctx, fn, arg);
    g_marks.push_back(text);
    // A true result lets mark stand as a condition, as in 1 == 1 || mark("never"), where a
    // recorded "never" would show that the right side was evaluated.
    return "TRUE";
}

// The comparison is exact and in capitals while the sources write mark, so the tests rely on the
// name arriving here in upper case. Any other name gets nullptr, which is how nowhere(1) ends as
// an unknown function.
MacroBuiltinHandler TestBuiltins(const char* name)
{
    return std::string(name) == "MARK" ? Mark : nullptr;
}

class InterpreterTest : public MacroTest {
protected:
    // The base SetUp must run first: it prepares the session and sets the lookup to nullptr, which
    // would undo the handler installed here.
    void SetUp() override
    {
        MacroTest::SetUp();
        // With caching on, a successful macro stays in the session's list after its run, and the
        // tests can look for it with Cached.
        VarSetValue(session, "ZCACHE.MACROS", "TRUE");
        MacroSetBuiltinLookup(TestBuiltins);
        g_marks.clear();
    }

    // Runs a macro source under a name; the status of the run.
    int RunSource(const std::string& source, const std::string& name = "prog", const std::string& params = "")
    {
        Write(name + ".C", source);
        MacroSetBuiltinLookup(TestBuiltins);
        // The blank is added only when there are parameters, so a plain run passes the bare macro
        // name.
        return MacroRun(session, (name + (params.empty() ? "" : " " + params)).c_str());
    }

    // Reads the error file from the "(" of its second line on, so expected texts need no scratch
    // path. It gives an empty string when no error file was written.
    std::string RunError() { return ErrorLineOf(ErrorFile()); }
};

struct ValueCase {
    const char* name;
    std::string source;
    // One entry per call of mark, not per argument: {"0", "1", "2"} means three calls, {"42,4"} a
    // single call with two arguments.
    std::vector<std::string> marks;
};

TEST_F(InterpreterTest, ValuesOfExpressionsConditionsAndCalls)
{
    // Binary operators apply strictly from left to right without precedence: 2 + 3 * 4 is (2 + 3)
    // * 4 = 20, and only parentheses give 14. Conditions group the other way: 1 == 2 && 1 == 1 ||
    // 1 == 1 is read as 1 == 2 && (1 == 1 || 1 == 1), which is false, so "right" must not appear.
    // In the switch case "007" matches 7 as a number, while the empty text and "abc" fall to the
    // default.
    const ValueCase cases[] = {
        {"-7 / 2 truncates toward 0, % keeps the left sign",
         "void main(void)\n{\n mark(-7 / 2, 7 % 3, -7 % 2, 2 + 3 * 4, 2 + (3 * 4), 7 - 10);\n}\n",
         {"-3,1,-1,20,14,-3"}},
        {"text \"9\" is greater than \"10\", INT 9 is less than 10",
         "char *t;\nint i;\nvoid main(void)\n{\n t = \"9\";\n i = 9;\n if (t > 10) mark(\"text\");\n"
         " if (i < 10) mark(\"int\");\n if (9 < 10) mark(\"literals\");\n}\n",
         {"text", "int", "literals"}},
        {"truth of single operands",
         "int x;\nint one;\nchar *e;\nvoid main(void)\n{\n x = 0;\n one = 1;\n if (\"TRUE\") mark(\"lit\");\n"
         " if (f()) mark(\"call\");\n if (x) mark(\"zero\");\n if (!x) mark(\"not zero\");\n"
         " if (one) mark(\"one\");\n if (e) mark(\"empty\");\n if (!e) mark(\"not empty\");\n}\n"
         "BOOL f(void)\n{\n return TRUE;\n}\n",
         {"lit", "call", "not zero", "one", "not empty"}},
        {"&& and || stop early and group from the right",
         "void main(void)\n{\n if (1 == 2 && mark(\"never\")) mark(\"no\");\n"
         " if (1 == 1 || mark(\"never\")) mark(\"or\");\n if (1 == 2 && 1 == 1 || 1 == 1) mark(\"right\");\n}\n",
         {"or"}},
        {"f(1 + 2, 3 + 4) passes 3 and 7",
         "void main(void)\n{\n f(1 + 2, 3 + 4);\n}\nvoid f(int a, int b)\n{\n mark(a, b);\n}\n", {"3,7"}},
        {"a return value reaches the operand",
         "void main(void)\n{\n mark(twice(21), twice(twice(1)));\n}\nint twice(int n)\n{\n return n * 2;\n}\n",
         {"42,4"}},
        {"while loops until the condition fails",
         "int i;\nvoid main(void)\n{\n i = 0;\n while (i < 3) { mark(i); i++; }\n}\n", {"0", "1", "2"}},
        {"a return inside a loop leaves the function",
         "void main(void)\n{\n mark(find());\n}\nint find(void)\n{\n int i;\n i = 0;\n"
         " while (i < 10) { if (i == 4) return i; i += 1; }\n return 99;\n}\n",
         {"4"}},
        {"switch: 007 runs case 7, empty text the default, -1 by text",
         "char *v[];\nint i;\nvoid main(void)\n{\n v[0] = \"007\";\n v[1] = \"\";\n v[2] = \"-1\";\n v[3] = \"abc\";\n"
         " i = 0;\n while (i < 4) {\n  switch (v[i]) {\n  case 1: mark(\"one\"); break;\n"
         "  case 7, 8: mark(\"seven\"); break;\n  case -1: mark(\"minus\"); break;\n"
         "  default: mark(\"other\"); break;\n  }\n  i++;\n }\n}\n",
         {"seven", "other", "minus", "other"}},
        {"no match and no default runs nothing",
         "void main(void)\n{\n switch (5) { case 1: mark(\"one\"); break; }\n mark(\"after\");\n}\n", {"after"}},
        {"arrays grow on use; new elements are empty",
         "char *a[];\nvoid main(void)\n{\n a[5] = \"x\";\n mark(a[0], a[4], a[5]);\n}\n", {",,x"}},
        {"names of variables keep their case, functions do not",
         "int counter;\nint Counter;\nvoid main(void)\n{\n counter = 1;\n Counter = 2;\n mark(counter, Counter);\n"
         " myfunc(3);\n}\nvoid MyFunc(int n)\n{\n mark(n);\n}\n",
         {"1,2", "3"}},
        {"RESULT takes TRUE", "void main(void)\n{\n RESULT = TRUE;\n mark(RESULT);\n}\n", {"TRUE"}},
        {"initialisers run before the entry function",
         "int g = 5;\nint h;\nh = g * 2;\nvoid main(void)\n{\n int l = 3;\n mark(g, h, l);\n}\n", {"5,10,3"}},
        {"a call in a global initialiser runs before the entry function",
         "int g = twice(4);\nvoid main(void)\n{\n mark(g);\n}\nint twice(int n)\n{\n return n * 2;\n}\n",
         {"8"}},
    };
    for (const ValueCase& c : cases) {
        g_marks.clear();
        // EXPECT and not ASSERT, so one failing row does not hide the rows after it; the row's
        // name and the error line identify it.
        EXPECT_EQ(RunSource(c.source), 0) << c.name << ": " << RunError();
        EXPECT_EQ(g_marks, c.marks) << c.name;
        // Every row runs under the name prog, so the context cached by this row is taken out
        // before the next source is compiled under that name. It must be unlinked before it is
        // freed, because TearDown frees whatever the cache still holds.
        if (MacroCtx* ctx = Cached("prog")) {
            SListRemove(&State()->cache, ctx);
            MacroCtxFree(ctx);
        }
    }
}

struct FailureCase {
    const char* name;
    std::string source;
    // The column follows the lexer's counting: for a name it is the one just past its last
    // character, for an operator its own. In " x = 7 / 0;" the slash stands in column 8, hence
    // (4,8); in " f(1);" the call is placed at column 3.
    std::string error;                // "(line,column) message"
    std::vector<std::string> marks;   // what ran before the error
};

TEST_F(InterpreterTest, RuntimeErrorsStopTheMacroAtTheirNode)
{
    // Recursion with one local per activation. LIMIT is a placeholder for the depth at which r
    // stops calling itself.
    const std::string deep = "void main(void)\n{\n r(1);\n}\nvoid r(int n)\n{\n int local;\n mark(n);\n"
                             " if (n < LIMIT) {\n  r(n + 1);\n }\n}\n";
    std::string sixteen = deep;
    sixteen.replace(sixteen.find("LIMIT"), 5, "16");
    std::vector<std::string> fifteen;
    for (int i = 1; i <= 15; i++)
        fifteen.push_back(std::to_string(i));
    // Each row holds one error and, where it matters, a mark that must not run: "after" behind the
    // failing statement or "body" inside a function whose arguments were refused. An assignment
    // that breaks its type is reported at the target's name, so b = "true" gives column 3 and not
    // the column of the equals sign.
    const FailureCase cases[] = {
        {"the 16th nested call of a function with locals", sixteen,
         "(10,4) RUNTIME: stack overflow, check for recursion or circularity.", fifteen},
        {"divide by zero", "int x;\nvoid main(void)\n{\n x = 7 / 0;\n mark(\"after\");\n}\n",
         "(4,8) RUNTIME: can not divide by zero", {}},
        {"BOOL set to true in lower case", "BOOL b;\nvoid main(void)\n{\n b = \"true\";\n}\n",
         "(4,3) RUNTIME: type BOOL may only be set to TRUE or FALSE", {}},
        {"RESULT is BOOL", "void main(void)\n{\n RESULT = 5;\n}\n",
         "(3,8) RUNTIME: type BOOL may only be set to TRUE or FALSE", {}},
        {"INT set to a word", "int i;\nvoid main(void)\n{\n i = \"abc\";\n}\n",
         "(4,3) RUNTIME: type INT may only be set to an integer number", {}},
        {"too few arguments stop before the body",
         "void main(void)\n{\n mark(\"before\");\n f(1);\n}\nvoid f(int a, int b)\n{\n mark(\"body\");\n}\n",
         "(4,3) RUNTIME: fewer parms passed than required", {"before"}},
        {"too many arguments", "void main(void)\n{\n f(1, 2);\n}\nvoid f(int a)\n{\n mark(\"body\");\n}\n",
         "(3,3) RUNTIME: more parms passed than required", {}},
        {"more than 32 arguments in one call",
         "void main(void)\n{\n f(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33);\n}\n"
         "void f(int a)\n{\n}\n",
         "(3,3) RUNTIME: a call passes at most 32 arguments", {}},
        {"an unknown function", "void main(void)\n{\n nowhere(1);\n}\n", "(3,9) RUNTIME: unknown function", {}},
        {"comparing booleans by size", "BOOL b;\nvoid main(void)\n{\n b = TRUE;\n if (b > FALSE) b = FALSE;\n}\n",
         "(5,8) RUNTIME: can not use '>' to compare boolean values", {}},
        {"arithmetic before RESULT ever held a text", "int x;\nvoid main(void)\n{\n x = x + 1;\n}\n",
         "(4,8) RUNTIME: can not do arithmetic on null value", {}},
        {"a negative subscript names the subscript, not RESULT's type",
         "int a[];\nvoid main(void)\n{\n a[-1] = 5;\n mark(\"after\");\n}\n",
         "(4,3) RUNTIME: array subscript must be a number of 0 or more, not '-1'", {}},
        {"a word as subscript", "int a[];\nvoid main(void)\n{\n a[\"x\"] = 5;\n}\n",
         "(4,3) RUNTIME: array subscript must be a number of 0 or more, not 'x'", {}},
        {"a huge subscript", "char *a[];\nvoid main(void)\n{\n a[99999999] = \"x\";\n mark(\"after\");\n}\n",
         "(4,3) RUNTIME: array subscript over the limit of 100000 elements", {}},
    };
    for (const FailureCase& c : cases) {
        g_marks.clear();
        fe.Clear();
        EXPECT_EQ(RunSource(c.source), -1) << c.name;
        EXPECT_EQ(RunError(), c.error) << c.name;
        EXPECT_EQ(g_marks, c.marks) << c.name;
        // Nothing has to be removed by hand between these rows, unlike after successful runs: a
        // failed context must already be out of the cache.
        EXPECT_EQ(Cached("prog"), nullptr) << c.name << ": a failed macro is dropped";
        // An error can strike several calls deep, as in the recursion row, and still every record
        // on the way out has to be released.
        EXPECT_EQ(PswInUseCount(), 0) << c.name;
    }
}

TEST_F(InterpreterTest, EscStopsAnEndlessLoopWithAMessage)
{
    MacroSetEscPollForTests(0);
    fe.escapeAfterPolls = 1001; // the 1002nd statement run is the i++ of line 5
    // The condition is constant, so the loop can end only through the simulated key; "after" must
    // never be marked.
    const std::string source = "int i = 0;\nvoid main(void)\n{\n while (1) {\n  i++;\n }\n mark(\"after\");\n}\n";
    EXPECT_EQ(RunSource(source), -1);
    // Put back before the first ASSERT, which could leave the test early and let later tests run
    // with the changed poll setting.
    MacroSetEscPollForTests(-1);
    std::string all;
    for (const auto& m : fe.messages)
        all += m.text + "|";
    // Exactly one message is required before element 0 is read; the joined texts show what else
    // was sent if the count is wrong.
    ASSERT_EQ(fe.messages.size(), 1u) << all;
    EXPECT_EQ(fe.messages[0].text, "Macro prog stopped by ESC at line 5 of PROG.C.");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_TRUE(g_marks.empty());
    EXPECT_EQ(Cached("prog"), nullptr);
    EXPECT_EQ(PswInUseCount(), 0);
    EXPECT_EQ(ErrorFile(), "") << "a stopped macro leaves no error file";
}

TEST_F(InterpreterTest, FifteenNestedCallsWorkAndCanBeRepeated)
{
    // The mark stands behind the recursive call, so values are recorded while the calls return: 15
    // down to 1. Calling r twice from main gives 2 * 15 = 30 marks and shows that the first
    // descent gave its storage back.
    const std::string source = "void main(void)\n{\n r(1);\n r(1);\n}\nvoid r(int n)\n{\n int local;\n"
                               " local = n;\n if (n < 15) {\n  r(n + 1);\n }\n mark(local);\n}\n";
    ASSERT_EQ(RunSource(source), 0) << RunError();
    ASSERT_EQ(g_marks.size(), 30u);
    // Each activation keeps its own local: the innermost returns first.
    EXPECT_EQ(g_marks[0], "15");
    // Had the activations shared one local, this would be 15, the value stored last, and not 1.
    EXPECT_EQ(g_marks[14], "1");
    EXPECT_EQ(g_marks[15], "15");
    EXPECT_EQ(g_marks[29], "1");
}

TEST_F(InterpreterTest, ThePswPoolRunsOutAndIsFreeAgainAfterTheFailedRun)
{
    // down has no locals, so it goes deeper than the 15 nested calls allowed to a function with
    // locals and meets the limit on PSWs instead.
    const std::string source = "int count = 0;\nvoid main(void)\n{\n down();\n}\nvoid down(void)\n{\n"
                               " count = count + 1;\n mark(count);\n down();\n}\n";
    EXPECT_EQ(RunSource(source), -1);
    EXPECT_EQ(RunError(), "(8,7) RUNTIME: out of PSWs, look for infinite recursion or circularity");
    // The entry body holds one record; every active call of down another.
    EXPECT_EQ(g_marks.size(), 63u);
    EXPECT_EQ(PswInUseCount(), 0);
    g_marks.clear();
    // A second macro must run normally straight away, which it could not if the failed run had
    // kept its records.
    EXPECT_EQ(RunSource("void main(void)\n{\n mark(\"again\");\n}\n", "other"), 0);
    EXPECT_EQ(g_marks, (std::vector<std::string>{"again"}));
}

TEST_F(InterpreterTest, ArgumentsAreTheSourcePathAndTheParameterWords)
{
    const std::string source = "void main(void)\n{\n mark(argc, argv[1], argv[2], argv[3]);\n mark(argv[0]);\n}\n";
    // Quotes group words and stay part of the value, and the two blanks before 'x y' separate only
    // once. That makes three words, so argc is 4 with the source path in argv[0].
    ASSERT_EQ(RunSource(source, "args", "one \"two words\"  'x y'"), 0) << RunError();
    ASSERT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(g_marks[0], "4,one,\"two words\",'x y'");
    EXPECT_EQ(g_marks[1], dir.Join("ARGS.C"));
    g_marks.clear();
    // Calls MacroRun directly, so the source file is not written again and the context cached by
    // the first run is used. argc drops to 1, but the elements filled by that run are still
    // readable.
    ASSERT_EQ(MacroRun(session, "args"), 0);
    EXPECT_EQ(g_marks[0], "1,one,\"two words\",'x y'") << "a cached macro's elements beyond argc keep their values";
}

TEST_F(InterpreterTest, NumbersAreReadTheWayTheBuiltInsReadThem)
{
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit; text without leading digits gives 0 and not an error. The last row is the largest
    // 32-bit signed value.
    EXPECT_EQ(MacroTextToInt("  -42abc"), -42);
    EXPECT_EQ(MacroTextToInt("+7"), 7);
    EXPECT_EQ(MacroTextToInt("abc"), 0);
    EXPECT_EQ(MacroTextToInt(""), 0);
    EXPECT_EQ(MacroTextToInt("2147483647"), 2147483647);
}

} // namespace
