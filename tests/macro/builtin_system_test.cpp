/*
 * Runs macros whose built-ins reach outside the interpreter: the clock, the process environment,
 * the front end, the trace state and the service hook. Besides the macro's own result, the tests
 * look at the effect outside, such as the messages and questions the front end recorded. Answers
 * and the service must be in place before RunBody, because the macro uses them while it runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "builtin_fixture.h"
#include "macro/ryx_service.h"

namespace {

TEST_F(BuiltinTest, DateAndTimeReadTheClock)
{
    // The clock is read on both sides of the run, so the macro's time must lie between the two
    // however slow the run is. The arguments of time(1, 2) are accepted and do not alter the
    // result.
    time_t before = time(nullptr);
    BuiltinOutcome o = RunBody("r = date();\nt = time(1, 2);");
    time_t after = time(nullptr);
    ASSERT_EQ(o.status, 0) << o.error;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ASSERT_EQ(sscanf(o.r.c_str(), "%d %d %d %d %d %d", &y, &mo, &d, &h, &mi, &s), 6) << o.r;
    EXPECT_GE(y, 2024);
    EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23);
    // sscanf would also take "2002 5 9", so the length of a 19-character sample is what proves the
    // zero padding.
    EXPECT_EQ(o.r.size(), std::string("2002 05 09 14 03 07").size()) << o.r;
    long long t = atoll(o.t.c_str());
    EXPECT_GE(t, static_cast<long long>(before));
    EXPECT_LE(t, static_cast<long long>(after));
}

// The order of the rows matters: the second reads what the first has set, although each is a
// separate macro. A name that is empty or holds "=" is answered with ERROR in r and does not stop
// the macro.
TEST_F(BuiltinTest, PutenvAndGetenv)
{
    const BuiltinCase cases[] = {
        {"r = putenv(\"RYX_MACRO_TEST\", \"value 1\");", "", "OK", "", ""},
        {"r = getenv(\"RYX_MACRO_TEST\");", "", "value 1", "", ""},
        {"r = getenv(\"RYX_NEVER_SET_VARIABLE\");", "", "", "", ""},
        {"r = getenv(\"\");", "", "", "", ""},
        {"r = putenv(\"\", \"x\");", "", "ERROR", "", ""},
        {"r = putenv(\"A=B\", \"x\");", "", "ERROR", "", ""},
        {"r = getenv();", "", "", "", "RUNTIME: one parameter required, P1=environment-variable-name"},
        {"r = putenv(\"X\");", "", "", "", "RUNTIME: two parameters required,  P1=environment-variable-name  P2=value"},
    };
    CheckAll(cases, std::size(cases));
    EXPECT_STREQ(getenv("RYX_MACRO_TEST"), "value 1") << "the process environment took it";
}

TEST_F(BuiltinTest, MsgShowsANonEmptyText)
{
    // The empty text shows nothing, so two calls leave one message.
    BuiltinOutcome o = RunBody("msg(\"\");\nmsg(\"hello there\");");
    ASSERT_EQ(o.status, 0) << o.error;
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "hello there");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 1);
    o = RunBody("msg();");
    EXPECT_NE(o.error.find("RUNTIME: one parameter required, P1=message-text"), std::string::npos);
}

TEST_F(BuiltinTest, MsgInRyx3270IsABoxWithAnOkButton)
{
    Use3270();
    fe.askAnswers = {ANSWER_OK};
    BuiltinOutcome o = RunBody("msg(\"from the macro\");");
    ASSERT_EQ(o.status, 0) << o.error;
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(fe.questions[0], "from the macro");
    EXPECT_TRUE(fe.messages.empty()) << "not on the STATUS row";
}

// Zero and a negative count have different messages. The words are not matched in any letter case:
// "off" and "OFF" pass, "On" is refused.
TEST_F(BuiltinTest, TraceSetsTheWordsOfTheCallingFunction)
{
    const BuiltinCase cases[] = {
        {"trace(0);", "", "", "", "RUNTIME: zero not a valid trace count"},
        {"trace(-1);", "", "", "", "RUNTIME: parm1 must be NUMBER, 'on', or 'off'."},
        {"trace(\"\");", "", "", "", "RUNTIME: parm1 must be NUMBER, 'on', or 'off'."},
        {"trace(\"On\");", "", "", "", "RUNTIME: parm1 must be NUMBER, 'on', or 'off'."},
        {"trace();", "", "", "", "RUNTIME: one parameter required, P1=number, 'on' or 'off'"},
        {"trace(\"off\");", "", "", "", ""},
    };
    CheckAll(cases, std::size(cases));
    // f's trace("off") is traced (the first Yes), and so is its end after
    // trace(3) (the second).
    fe.askAnswers = {ANSWER_YES, ANSWER_YES};
    // RunBody's closing brace ends f. Its trace words must differ from main's, which stay off
    // although f traces.
    BuiltinOutcome o = RunBody("trace(\"OFF\");\nf();\n}\nvoid f(void)\n{\n trace(5);\n trace(\"off\");\n trace(3);");
    ASSERT_NE(o.ctx, nullptr) << o.error;
    auto* main = static_cast<MacroFunction*>(SListNext(&o.ctx->functions));
    ASSERT_NE(main->next, nullptr);
    EXPECT_EQ(main->traceOn, 0);
    EXPECT_EQ(main->next->traceOn, 1);
    EXPECT_EQ(main->next->countedTrace, 1);
    EXPECT_EQ(main->next->traceCount, 3 - 1) << "the implicit end of f was traced once";
}

// A service that records its calls and answers from a table.
std::vector<std::string> g_serviceCalls;

void RecordingService(Session*, const char* selector, char* result, const char* p2, const char* p3)
{
    g_serviceCalls.push_back(std::string(selector) + "|" + (p2 != nullptr ? p2 : "<none>") + "|" +
                             (p3 != nullptr ? p3 : "<none>"));
    snprintf(result, SERVICE_RESULT_SIZE, "answer of %s", selector);
}

TEST_F(BuiltinTest, RyxserviceUpperCasesTheSelectorAndPassesAbsentOperands)
{
    g_serviceCalls.clear();
    MacroSetService(RecordingService);
    // Three calls leave two records: the empty selector never reaches the service, yet the run
    // stays clean. The fourth operand "c" is dropped.
    BuiltinOutcome o = RunBody("t = \"cmd\";\nr = ryxservice(t, \"x\");\nryxservice(\"Query\", \"a\", \"b\", \"c\");\n"
                               "ryxservice(\"\");");
    // The recorder is taken out before the first ASSERT, which could leave the test early and keep
    // it installed for later tests.
    MacroSetService(nullptr);
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.t, "CMD") << "the variable holds the upper-case selector";
    EXPECT_EQ(o.r, "answer of CMD");
    EXPECT_EQ(g_serviceCalls, (std::vector<std::string>{"CMD|x|<none>", "QUERY|a|b"}));
    o = RunBody("r = ryxservice();");
    EXPECT_NE(o.error.find("RUNTIME: one parm required: P1=service-selector, P2=optional, P3=optional"),
              std::string::npos);
}

} // namespace
