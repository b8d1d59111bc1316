// ryx3270's answers to RYXSERVICE: dialog booleans shown as "X" and a
// blank, QUEUEMACRO, and a DIALOG that returns at once.
#include "panel3270/frame/macro_service_3270.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/session.h"
#include "core/variables.h"
#include "macro/ryx_service.h"
#include "panel3270/frame/context_3270.h"
#include "support/fake_front_end.h"

namespace {

// Calls the 3270 service directly on a test session and judges it by the result area, the
// variables it stores and what the fake front end recorded. SetUp runs the base class first,
// because Use3270 works on the session made there. Call fills the result with stale text before
// the service runs, so an expected "" proves that the service cleared the area itself.
class Service3270Test : public SessionTest {
protected:
    char result[SERVICE_RESULT_SIZE] = {};

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
    }

    std::string Call(const char* selector, const char* p2 = nullptr, const char* p3 = nullptr)
    {
        strcpy(result, "left over");
        r3270::RYXService(session, selector, result, p2, p3);
        return result;
    }
};

TEST_F(Service3270Test, VgetMapsTheDisplayTextsOfBooleans)
{
    struct VgetCase {
        const char* stored;
        const char* answer;
    };
    const VgetCase cases[] = {{"X", "TRUE"}, {" ", "FALSE"}, {"TRUE", "TRUE"}, {"FALSE", "FALSE"}, {"abc", "abc"},
                              {"", ""}};
    // The last two rows show that a text which is no display boolean, the empty one included,
    // comes back unchanged.
    for (const VgetCase& c : cases) {
        VarSetValue(session, "DLG.FIELD", c.stored);
        EXPECT_EQ(Call("VGET", "DLG.FIELD"), c.answer) << "'" << c.stored << "'";
    }
}

TEST_F(Service3270Test, VputStoresTheDisplayTextsOfBooleans)
{
    struct VputCase {
        const char* value;
        const char* stored;
    };
    // Lower-case "true" is stored as it stands: the value is compared by case, although the
    // selector "vput" is not.
    const VputCase cases[] = {{"TRUE", "X"}, {"FALSE", " "}, {"true", "true"}, {"other", "other"}};
    for (const VputCase& c : cases) {
        Call("vput", "DLG.FIELD", c.value);
        EXPECT_STREQ(VarGetValue(session, "DLG.FIELD"), c.stored) << c.value;
    }
}

TEST_F(Service3270Test, QueuemacroTakesNamesUpTo31Characters)
{
    std::string name31(31, 'M');
    EXPECT_EQ(Call("QUEUEMACRO", name31.c_str()), "");
    EXPECT_EQ(std::string(r3270::SessGetQueuedMacro(session)), name31);
    EXPECT_TRUE(fe.messages.empty());
    // One character over the limit. The refusal must leave the name queued before it in place,
    // hence the second look at name31.
    std::string name32(32, 'N');
    Call("queuemacro", name32.c_str());
    EXPECT_EQ(fe.LastMessage(), "Macro name length may not exceed 31 characters.");
    EXPECT_EQ(std::string(r3270::SessGetQueuedMacro(session)), name31);
}

TEST_F(Service3270Test, DialogStartsThePanelAndReturnsAtOnce)
{
    // The scripted button result does not reach the caller: the answer stays "".
    fe.dialogResults = {DIALOG_BUTTON};
    EXPECT_EQ(Call("DIALOG", "SomePanel"), "");
    ASSERT_EQ(fe.dialogs.size(), 1u);
    EXPECT_EQ(fe.dialogs[0], "SomePanel");
    EXPECT_TRUE(fe.frames.empty()) << "no frame is popped";
}

TEST_F(Service3270Test, SelectorLengthsAndSleep)
{
    // 31 characters still pass the length check and fail as unknown; 32 fail on the length.
    std::string unknown31(31, 'Q');
    Call(unknown31.c_str());
    EXPECT_EQ(fe.LastMessage(), "RYXService: '" + unknown31 + "' not supported.");
    std::string long32(32, 'Q');
    Call(long32.c_str());
    EXPECT_EQ(fe.LastMessage(), "RYXService: selector too long '" + long32 + "'");
    // One above the upper limit. The "x" below gets the same message as a duration that is not
    // above 0.
    Call("SLEEP", "15001");
    EXPECT_EQ(fe.LastMessage(), "Sleep duration greater than 15000 milliseconds not allowed.");
    Call("SLEEP", "x");
    EXPECT_EQ(fe.LastMessage(), "Sleep duration must be greater than 0 milliseconds.");
    Call("cmd", "SOMECOMMAND");
    ASSERT_EQ(fe.commands.size(), 1u);
    EXPECT_EQ(fe.commands[0].text, "SOMECOMMAND");
}

TEST_F(Service3270Test, ANullResultAreaDoesNothing)
{
    // With no place for an answer, not even the unknown name NOSUCH may raise a message.
    r3270::RYXService(session, "QUERY", nullptr, "NOSUCH", nullptr);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
