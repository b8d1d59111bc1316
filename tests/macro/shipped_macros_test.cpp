// The macros shipped in the installation's macros folder run as their
// comments say.
#include <gtest/gtest.h>

#include <string>

#include "macro_fixture.h"

namespace {

// Runs the shipped macros from the macros folder that lies beside the profiles folder: the last
// path component is cut off and "\macros" put in its place.
class ShippedMacrosTest : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        std::string profiles = ShippedProfilesFolder();
        std::string macros = profiles.substr(0, profiles.find_last_of('\\')) + "\\macros";
        VarSetValue(session, "ZPATH.MACROS", macros.c_str());
        // RunAndRead depends on caching, since the finished macro's globals can only be read while
        // its context stays in the cache.
        VarSetValue(session, "ZCACHE.MACROS", "TRUE");
    }

    // Runs the command, copies one global out of the cached context, then unlinks and frees that
    // context so that the next run of the same macro starts afresh. The value must be copied
    // before the free, and a missing context shows up as "<not cached>".
    std::string RunAndRead(const std::string& command, const std::string& name, const std::string& var)
    {
        EXPECT_EQ(MacroRun(session, command.c_str()), 0) << command << ": " << ErrorFile();
        MacroCtx* ctx = Cached(name);
        std::string value = ctx != nullptr ? Global(ctx, var) : "<not cached>";
        if (ctx != nullptr) {
            SListRemove(&State()->cache, ctx);
            MacroCtxFree(ctx);
        }
        return value;
    }
};

// The name is kept apart from the command because the cache is searched by macro name, without the
// arguments.
struct ShippedCase {
    const char* command;
    const char* name;
    const char* var;
    const char* value;
};

TEST_F(ShippedMacrosTest, TheyComputeWhatTheySay)
{
    // 15! is 1307674368000; taking away 304 times 4294967296 leaves 2004310016.
    const ShippedCase cases[] = {
        {"fact 5", "fact", "answer", "120"},
        {"fact 12", "fact", "answer", "479001600"},
        {"fact 15", "fact", "answer", "2004310016"}, // 15! wraps around 32 bits
        {"monthday 2 2024", "monthday", "days", "29"},
        {"monthday 2 1900", "monthday", "days", "28"},
        {"monthday 2 2000", "monthday", "days", "29"},
        {"monthday 11", "monthday", "days", "30"},
        {"monthday 13", "monthday", "days", "0"},
        {"gcd 84 36", "gcd", "divisor", "12"},
        {"gcd 17 5", "gcd", "divisor", "1"},
        {"isnum 42", "isnum", "n", "42"},
        {"isnum -7", "isnum", "n", "-7"},
    };
    for (const ShippedCase& c : cases)
        EXPECT_EQ(RunAndRead(c.command, c.name, c.var), c.value) << c.command;
}

TEST_F(ShippedMacrosTest, TheirLimitsStopThemWithAMessage)
{
    EXPECT_EQ(MacroRun(session, "isnum forty"), -1);
    // The position 19,6 ties this test to the text of ISNUM.C, so moving that statement in the
    // macro changes the expected message.
    EXPECT_NE(ErrorFile().find("ISNUM.C(19,6) RUNTIME: type INT may only be set to an integer number"),
              std::string::npos)
        << ErrorFile();
    // One level deeper than fact 15, which still succeeds above, so the stack limit lies exactly
    // between the two.
    EXPECT_EQ(MacroRun(session, "fact 16"), -1);
    EXPECT_NE(ErrorFile().find("RUNTIME: stack overflow, check for recursion or circularity."), std::string::npos)
        << ErrorFile();
}

} // namespace
