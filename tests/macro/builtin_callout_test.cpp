/*
 * Runs short macro bodies that register an entry point of a DLL and call it through the handle
 * they get back. Registration has to come first, because dllepcall takes that handle as its first
 * argument, followed by the arguments for the library. RunBody returns the status, the error text
 * and the macro's variables, which the tests compare with the text the library builds from its
 * arguments; CheckAll does the same for a table of cases. Registered entries share one table with
 * room for 32.
 */
#include <gtest/gtest.h>

#include "builtin_fixture.h"

namespace {

// The copy of the sample library "test" without message boxes lies beside
// the test program, where the library search finds it by name.
TEST_F(BuiltinTest, RegisterAndCallTheTestLibrary)
{
    // Handles count from 1. The third statement repeats the first registration and must find the
    // existing entry instead of taking a second one.
    BuiltinOutcome o = RunBody("n = dllepregister(\"testquiet.dll\", \"test10\", \"TRUE\", 1);\n"
                               "r = dllepcall(n, \"abc\");\n"
                               "t = dllepregister(\"testquiet.dll\", \"test10\", \"TRUE\", 1);");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "TEST10: p1=abc");
    EXPECT_EQ(o.t, "1") << "the same library and entry point keep their handle";
}

TEST_F(BuiltinTest, EveryArgumentCountReachesItsEntryPoint)
{
    std::string body;
    std::string expected[9];
    // Entry point test(9 + k) takes k arguments. For k = 2 the macro line is a[2] =
    // dllepcall(dllepregister("testquiet", "test11", "TRUE", 2), "v1", "v2"); and the expected
    // text is "TEST11: p1=v1 p2=v2". The library name is given without its extension here and is
    // still found.
    for (int k = 0; k <= 8; k++) {
        std::string call = "a[" + std::to_string(k) + "] = dllepcall(dllepregister(\"testquiet\", \"test" +
                           std::to_string(9 + k) + "\", \"TRUE\", " + std::to_string(k) + ")";
        std::string text = "TEST" + std::to_string(9 + k) + ":";
        for (int p = 1; p <= k; p++) {
            call += ", \"v" + std::to_string(p) + "\"";
            text += " p" + std::to_string(p) + "=v" + std::to_string(p);
        }
        body += call + ");\n";
        expected[k] = k == 0 ? "TEST9: no parms in" : text;
    }
    body += "n = dllepregister(\"testquiet\", \"test3\", \"FALSE\", 3);\nr = dllepcall(n, \"x\", \"y\", \"z\");";
    BuiltinOutcome o = RunBody(body);
    ASSERT_EQ(o.status, 0) << o.error;
    for (int k = 0; k <= 8; k++)
        EXPECT_EQ(Elem(o, k), expected[k]) << k;
    EXPECT_EQ(o.r, "") << "an entry registered without a text result gives the empty text";
}

TEST_F(BuiltinTest, LongArgumentsAreCutByTheLibraryNotOverflowed)
{
    // Eight arguments of 1000 characters each go in, but the text that comes back is 127 long. The
    // macro reuses r for the length, so only that number is compared.
    BuiltinOutcome o = RunBody("n = dllepregister(\"testquiet\", \"test17\", \"TRUE\", 8);\n"
                               "t = strgenstr(\"x\", 1000);\n"
                               "r = dllepcall(n, t, t, t, t, t, t, t, t);\nr = strlen(r);");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "127");
}

TEST_F(BuiltinTest, ASecondCallOverwritesTheFirstText)
{
    // t is read only after the second call, so it would show "two" if it still referred to the
    // library's text.
    BuiltinOutcome o = RunBody("n = dllepregister(\"testquiet\", \"test10\", \"TRUE\", 1);\n"
                               "t = dllepcall(n, \"one\");\nr = dllepcall(n, \"two\");");
    EXPECT_EQ(o.t, "TEST10: p1=one") << "the macro keeps its own copy";
    EXPECT_EQ(o.r, "TEST10: p1=two");
}

TEST_F(BuiltinTest, CalloutMessages)
{
    // Handles 0 and 40 are outside the table, while 5 is inside but unregistered, hence the
    // different messages. The last two rows give the same message for different reasons: two
    // arguments for an entry registered with three, and nine for nine, which is more than the
    // eight a call can pass. An empty DLL name gives no error.
    const BuiltinCase cases[] = {
        {"r = dllepregister(\"nosuchlib.dll\", \"x\", \"TRUE\", 0);", "", "", "", "RUNTIME: DLL not found"},
        {"r = dllepregister(\"testquiet\", \"nosuch\", \"TRUE\", 0);", "", "", "",
         "RUNTIME: DLL found but entrypoint not found"},
        {"r = dllepregister(\"testquiet\", \"test9\", \"yes\", 0);", "", "", "",
         "RUNTIME: 'returns' parm must be 'TRUE' or 'FALSE'"},
        {"r = dllepregister(\"testquiet\", \"test9\", \"TRUE\");", "", "", "",
         "RUNTIME: four parameters required, P1=DLL-name, P2=EP-name, P3=return-bool, P4=parm-count"},
        {"r = dllepregister(\"\", \"test9\", \"TRUE\", 0);", "", "", "", ""},
        {"r = dllepcall();", "", "", "",
         "RUNTIME: one parameter required, P1=DLL-entrypoint-handle (see DllEpRegister)"},
        {"r = dllepcall(40);", "", "", "", "RUNTIME: invalid DLL entrypoint handle value"},
        {"r = dllepcall(0);", "", "", "", "RUNTIME: invalid DLL entrypoint handle value"},
        {"r = dllepcall(5);", "", "", "", "RUNTIME: DLL entrypoint handle refers to NULL entrypoint"},
        {"n = dllepregister(\"testquiet\", \"test12\", \"TRUE\", 3);\nr = dllepcall(n, \"a\", \"b\");", "", "", "",
         "RUNTIME: number of parms passed does not match DLL entrypoint registry entry"},
        {"n = dllepregister(\"testquiet\", \"test12\", \"TRUE\", 9);\nr = dllepcall(n, 1, 2, 3, 4, 5, 6, 7, 8, 9);",
         "", "", "", "RUNTIME: number of parms passed does not match DLL entrypoint registry entry"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, TheRegistryHoldsThirtyTwoEntries)
{
    // The first loop adds test0 to test17 as "testquiet", the second test0 to test13 as
    // "testquiet.dll": 18 + 14 = 32 entries. The two spellings count as different libraries; if
    // they were merged, the second loop would add nothing and the table would not fill. test15
    // with the extension is new, so it needs a 33rd entry and fails.
    std::string body = "n = 0;\nwhile (n < 18) {\n a[n] = dllepregister(\"testquiet\", strcompose(\"test\", n), "
                       "\"TRUE\", 0);\n n++;\n}\n"
                       "n = 0;\nwhile (n < 14) {\n a[n + 18] = dllepregister(\"testquiet.dll\", strcompose(\"test\", n), "
                       "\"TRUE\", 0);\n n++;\n}\n"
                       "r = a[31];\n"
                       "t = dllepregister(\"testquiet.dll\", \"test15\", \"TRUE\", 0);";
    BuiltinOutcome o = RunBody(body);
    EXPECT_NE(o.error.find("RUNTIME: DLL entrypoint registry full"), std::string::npos) << o.error;
}

} // namespace
