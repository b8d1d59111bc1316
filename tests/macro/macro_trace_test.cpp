/*
 * Runs macros that switch tracing on and compares the prompts they raise, which the front end
 * collects in fe.questions. The replies are queued in fe.askAnswers before the run and are used up
 * one per prompt, so their order decides how the trace goes on. Most tests pass a body to RunBody,
 * which puts it inside a main function with the variables n, t and a; a body may close main and
 * open a second function, whose last brace then comes from the wrapper.
 */
#include "macro/macro_trace.h"

#include <gtest/gtest.h>

#include "builtin_fixture.h"

namespace {

class TraceTest : public BuiltinTest {
protected:
    // The texts of the trace prompts the run showed, in order.
    std::vector<std::string> Prompts()
    {
        std::vector<std::string> texts;
        for (const std::string& q : fe.questions)
            texts.push_back(q);
        return texts;
    }
};

TEST_F(TraceTest, AnAssignmentShowsItsTextAndTheValuesBefore)
{
    fe.askAnswers = {ANSWER_YES, ANSWER_YES, ANSWER_YES, ANSWER_YES};
    std::string name = "TR" + std::to_string(++runs);
    Write(name + ".C", "int x;\nint y;\nvoid main(void)\n{\n x = 1;\n y = 41;\n trace(\"on\");\n"
                       "\n\n\n\n x = y + 1;\n}\n");
    MacroBuiltinsInstall();
    EXPECT_EQ(MacroRun(session, name.c_str()), 0);
    ASSERT_GE(fe.questions.size(), 2u);
    // The prompt appears before the statement runs, so x is still 1 here and not yet 42.
    EXPECT_EQ(fe.questions[0], "MAIN(12): x  =  y  +  1\n\nVars used in this statement and values prior to "
                               "execution:\n\nx = 1\ny = 41");
    EXPECT_EQ(fe.questions[1], "Exit function: MAIN");
}

TEST_F(TraceTest, ConditionsWithConnectorsAndBareOperands)
{
    // More replies than prompts are queued, so the test does not depend on the exact number of
    // prompts.
    fe.askAnswers = std::deque<int>(20, ANSWER_YES);
    BuiltinOutcome o = RunBody("trace(\"ON\");\nif (n >= 2 && t) n = 5;", "");
    ASSERT_EQ(o.status, 0) << o.error;
    ASSERT_GE(fe.questions.size(), 1u);
    // The bare operand t is shown as the test it stands for, t != "". With n at 0 the condition is
    // false, so n = 5 does not run.
    EXPECT_NE(fe.questions[0].find(" IF (  n  >=  2  &&   t != \"\" )"), std::string::npos) << fe.questions[0];
    EXPECT_NE(fe.questions[0].find("n = 0\nt = \"\""), std::string::npos) << fe.questions[0];
}

TEST_F(TraceTest, LoopsSwitchesAndReturns)
{
    fe.askAnswers = std::deque<int>(40, ANSWER_YES);
    // Tracing belongs to one function, so g switches it on for itself. Its argument shows up as v
    // = 7, and its return value 7 * 2 reaches t as "14".
    BuiltinOutcome o = RunBody("trace(\"on\");\n"
                               "while (n < 1) { n++; }\n"
                               "switch (t) {\n case \"x\": n = 1; break;\n default: n = 2; break;\n}\n"
                               "t = g(7);\n}\nint g(int v)\n{\n trace(\"on\");\n return v * 2;",
                               "abc");
    ASSERT_EQ(o.status, 0) << o.error;
    // Searches all prompts for a piece of text, since the line numbers and the prompts in between
    // do not matter here.
    auto has = [this](const std::string& text) {
        for (const std::string& q : fe.questions)
            if (q.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(" WHILE (  n  <  1 )")) << ::testing::PrintToString(fe.questions);
    EXPECT_TRUE(has(" SWITCH ( t )"));
    EXPECT_TRUE(has("default:"));
    EXPECT_TRUE(has("): return( v  *  2 )")) << ::testing::PrintToString(fe.questions);
    EXPECT_TRUE(has("t  =   G( 7 )"));
    EXPECT_TRUE(has("v = 7"));
    EXPECT_TRUE(has("Exit function: MAIN"));
    EXPECT_EQ(o.t, "14");
}

TEST_F(TraceTest, NoStopsTracingOfThatFunctionOnly)
{
    // The No is spent on n = 1 in main, after which n = 2, the call and the exit of main raise no
    // prompt. The next reply goes to the first statement of f.
    fe.askAnswers = {ANSWER_NO, ANSWER_YES, ANSWER_YES, ANSWER_YES, ANSWER_YES};
    BuiltinOutcome o = RunBody("trace(\"on\");\nn = 1;\nn = 2;\nf();\n}\nvoid f(void)\n{\n trace(\"on\");\n"
                               " t = \"f\";");
    ASSERT_EQ(o.status, 0) << o.error;
    // main: one prompt (answered No); f: its two statements.
    ASSERT_EQ(fe.questions.size(), 3u) << ::testing::PrintToString(fe.questions);
    EXPECT_NE(fe.questions[0].find("MAIN("), std::string::npos);
    EXPECT_NE(fe.questions[1].find("F("), std::string::npos);
    EXPECT_EQ(fe.questions[2], "Exit function: F");
}

TEST_F(TraceTest, CancelEndsTheMacroWithoutAnError)
{
    // The Yes lets n = 1 run and the Cancel stops the macro before n = 2, so n ends as "1". The
    // status stays 0 because this is an end the user chose.
    fe.askAnswers = {ANSWER_YES, ANSWER_CANCEL};
    BuiltinOutcome o = RunBody("trace(\"on\");\nn = 1;\nn = 2;\nn = 3;");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.error, "") << "no errmsg.txt";
    ASSERT_NE(o.ctx, nullptr);
    EXPECT_EQ(Global(o.ctx, "n"), "1") << "the statement cancelled at never ran";
    EXPECT_EQ(fe.questions.size(), 2u);
}

TEST_F(TraceTest, ACountedTraceStopsAfterItsCount)
{
    fe.askAnswers = std::deque<int>(10, ANSWER_YES);
    // The count is used up by n = 1 and n = 2. The last two assignments run without a prompt, and
    // so does the exit of the function.
    BuiltinOutcome o = RunBody("trace(2);\nn = 1;\nn = 2;\nn = 3;\nn = 4;");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(fe.questions.size(), 2u);
    for (const std::string& caption : {std::string(MACRO_TRACE_CAPTION)})
        EXPECT_EQ(caption, "Macro trace: YES=step, NO=trace-off, CANCEL=end-macro");
}

TEST_F(TraceTest, ArrayElementsAndLiteralsShowAsTheyAre)
{
    fe.askAnswers = std::deque<int>(10, ANSWER_YES);
    // The trace starts after the two set-up assignments, so its single prompt falls on the call.
    // The subscript is shown as written, a[ n ], while the value listed for it is that of a[2].
    BuiltinOutcome o = RunBody("a[2] = \"v\";\nn = 2;\ntrace(1);\nt = strcompose(a[n], \"lit\", 5, TRUE, \"\");");
    ASSERT_EQ(o.status, 0) << o.error;
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_NE(fe.questions[0].find("t  =   STRCOMPOSE( a[ n ] , \"lit\" , 5 , TRUE , \"\" )"), std::string::npos)
        << fe.questions[0];
    EXPECT_NE(fe.questions[0].find("a[ n ] = \"v\""), std::string::npos) << fe.questions[0];
}

} // namespace
