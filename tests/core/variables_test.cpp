/*
 * Checks the session's variable store: names, value buffers, persistence, stem stacks, iteration
 * and the integer and boolean helpers. Values are set and read by name, while several tests also
 * hold the VarNode behind a name to watch its buffer, capacity and persist flag. Looking a name up
 * creates it, so a test that must know whether a variable exists walks the store with VarIterFirst
 * and VarIterNext instead. Refusals are observed through the messages collected by the fake front
 * end.
 */
#include "core/variables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/fake_front_end.h"

namespace {

class VarTest : public SessionTest {
protected:
    // Lays out a stem stack as VarPushValue expects it: stem.SIZE is the limit, stem.1 onwards are
    // the entries with the newest first, and stem.0 is their count, written last from the loop's
    // counter.
    void SetStack(const char* stem, int size, std::initializer_list<const char*> entries)
    {
        VarSetInt(session, (std::string(stem) + ".SIZE").c_str(), size);
        int i = 0;
        for (const char* e : entries)
            VarSetValue(session, (std::string(stem) + "." + std::to_string(++i)).c_str(), e);
        VarSetInt(session, (std::string(stem) + ".0").c_str(), i);
    }
    std::vector<std::string> Stack(const char* stem)
    {
        std::vector<std::string> out;
        int n = VarGetInt(session, (std::string(stem) + ".0").c_str());
        for (int i = 1; i <= n; i++)
            out.push_back(VarGetValue(session, (std::string(stem) + "." + std::to_string(i)).c_str()));
        return out;
    }
};

TEST_F(VarTest, NamesIgnoreCaseAndAreCutTo63)
{
    VarSetValue(session, "zpath.macros", "C:\\RYX\\MACROS");
    EXPECT_STREQ(VarGetValue(session, "ZPATH.MACROS"), "C:\\RYX\\MACROS");

    std::string base(63, 'A');
    // Both names are longer than 63 characters and differ only after the cut, so the second one
    // reads what the first one stored.
    VarSetValue(session, (base + "XYZ").c_str(), "one");
    EXPECT_STREQ(VarGetValue(session, (base + "QQ").c_str()), "one");
    VarNode* node = VarFindOrCreate(session, base.c_str());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::string(node->name), base);
}

TEST_F(VarTest, InvalidNamesAreRefusedWithTheMessage)
{
    struct {
        const char* name;
        const char* shown;
    } cases[] = {{"AB", "AB"}, {"1ABC", "1ABC"}, {"", ""}, {".ABC", ".ABC"}};
    for (auto c : cases) {
        fe.Clear();
        EXPECT_EQ(VarFindOrCreate(session, c.name), nullptr) << c.name;
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, std::string("Varname must start with a..z and have length >= 3, got '") + c.shown + "'");
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
    fe.Clear();
    // Reading under a refused name gives an empty string and not null, so callers can use the
    // result without a check; setting gives 0.
    EXPECT_STREQ(VarGetValue(session, "X1"), "");
    EXPECT_EQ(VarSetValue(session, "X1", "v"), 0);
    EXPECT_TRUE(fe.HasMessage("VarSetValue: unable to access variable X1"));
    EXPECT_EQ(VarSetPersist(session, "9zz", 1), nullptr);
    EXPECT_TRUE(fe.HasMessage("VarSetPersist: unable to access variable 9zz"));
    EXPECT_EQ(VarFindOrCreate(session, nullptr), nullptr);
}

TEST_F(VarTest, PunctuationAfterTheFirstLetterIsAccepted)
{
    for (const char* name : {"A.B", "a b", "Z-9", "Q$$"}) {
        EXPECT_NE(VarFindOrCreate(session, name), nullptr) << name;
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(VarTest, ReadingCreatesTheVariableEmpty)
{
    EXPECT_STREQ(VarGetValue(session, "ZNEVERSET"), "");
    bool listed = false;
    // The store is walked because another VarGetValue would create the variable itself and prove
    // nothing.
    for (VarNode* n = VarIterFirst(session); n != nullptr; n = VarIterNext(session))
        listed |= std::string(n->name) == "ZNEVERSET";
    EXPECT_TRUE(listed);
}

TEST_F(VarTest, ValueBuffersGrowInStepsOf16AndAreReused)
{
    VarNode* node = VarFindOrCreate(session, "ZVAL");
    // An empty value for a variable that never had one allocates no buffer.
    EXPECT_EQ(VarSetValue(session, "ZVAL", ""), 0);
    EXPECT_EQ(node->value, nullptr);

    // The result is the length with its terminating null, and the capacity is that number rounded
    // up to a multiple of 16: 15 + 1 fits in 16, 16 + 1 = 17 needs 32, 40 + 1 = 41 needs 48. The
    // value of length 3 keeps the 32 bytes it finds, since a buffer does not shrink.
    struct {
        int length;
        int32_t capacity;
        int32_t result;
    } cases[] = {{15, 16, 16}, {16, 32, 17}, {3, 32, 4}, {40, 48, 41}};
    for (auto c : cases) {
        std::string value(c.length, 'v');
        EXPECT_EQ(VarSetValue(session, "ZVAL", value.c_str()), c.result) << c.length;
        EXPECT_EQ(node->capacity, c.capacity) << c.length;
        EXPECT_EQ(VarGetValue(session, "ZVAL"), value);
    }
    char* buffer = node->value;
    EXPECT_EQ(VarSetValue(session, "ZVAL", ""), 0);
    // Emptying the variable keeps the buffer for the next value.
    EXPECT_EQ(node->value, buffer);
    EXPECT_STREQ(VarGetValue(session, "ZVAL"), "");
}

TEST_F(VarTest, DeleteEmptiesAndUnpersistsButKeepsTheVariable)
{
    VarSetValue(session, "ZMSGSOUNDS", "TRUE");
    VarSetPersist(session, "ZMSGSOUNDS", 1);
    VarNode* node = VarFindOrCreate(session, "ZMSGSOUNDS");
    EXPECT_EQ(node->persist, 1);
    VarDelete(session, "ZMSGSOUNDS");
    // The same node comes back, so a pointer held across VarDelete still belongs to the variable.
    EXPECT_EQ(VarFindOrCreate(session, "ZMSGSOUNDS"), node);
    EXPECT_EQ(node->persist, 0);
    EXPECT_STREQ(VarGetValue(session, "ZMSGSOUNDS"), "");
}

TEST_F(VarTest, StemStackPushes)
{
    // Pushing a value that is already in the stack moves it to the front, so B onto A, B, C gives
    // B, A, C and the count stays 3. A new value shifts the others down, and a full stack loses
    // its last entry: E onto A, B, C, D with size 4 drops D.
    struct Case {
        int size;
        std::initializer_list<const char*> before;
        const char* pushed;
        std::vector<std::string> after;
    } cases[] = {
        {4, {"A", "B", "C"}, "B", {"B", "A", "C"}},
        {4, {"A", "B", "C"}, "A", {"A", "B", "C"}},
        {4, {"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}},
        {4, {}, "X", {"X"}},
        {5, {"A", "B", "C", "D", "E"}, "E", {"E", "A", "B", "C", "D"}},
        {4, {"a", "B"}, "A", {"A", "a", "B"}}, // exact, case-sensitive
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string stem = "HIST" + std::to_string(n++);
        SetStack(stem.c_str(), c.size, c.before);
        VarPushValue(session, stem.c_str(), c.pushed);
        EXPECT_EQ(Stack(stem.c_str()), c.after) << stem;
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(VarTest, StemStackSizeOutOfRangeRefusesThePush)
{
    // 3 and 33 lie just outside the range, and the other two hold no number at all.
    for (const char* size : {"3", "33", "", "x"}) {
        fe.Clear();
        VarSetValue(session, "FIND.FINDSTR.SIZE", size);
        VarSetValue(session, "FIND.FINDSTR.0", "1");
        VarSetValue(session, "FIND.FINDSTR.1", "old");
        // The stem is given in mixed case on purpose: it finds the variables set in capitals
        // above, while the message repeats it as the caller wrote it.
        VarPushValue(session, "Find.FindStr", "new");
        EXPECT_STREQ(VarGetValue(session, "FIND.FINDSTR.1"), "old") << size;
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, "Var Find.FindStr.SIZE must be set within range 4..32, VarPushValue ignored");
        EXPECT_EQ(fe.messages[0].beep, 2);
    }
}

TEST_F(VarTest, FourHundredPrefixesFillTheStore)
{
    // Builds three-letter prefixes that count in base 26, so 0 is PAA, 27 is PBB and 399 is PPJ.
    // They do not repeat below 676, and none of them equals the QQQ used for the refusal.
    auto prefix = [](int i) {
        std::string p = "P";
        p += static_cast<char>('A' + i / 26 % 26);
        p += static_cast<char>('A' + i % 26);
        return p;
    };
    // The fixture's session starts empty; make 400 prefixes.
    for (int i = 0; i < 400; i++)
        ASSERT_NE(VarFindOrCreate(session, (prefix(i) + ".X").c_str()), nullptr) << i;
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_EQ(VarFindOrCreate(session, "QQQ.NEW"), nullptr);
    EXPECT_TRUE(fe.HasMessage("Out of var lists"));
    EXPECT_EQ(fe.messages.back().beep, 3);
    // The limit counts prefixes and not variables: a prefix that already has a list still takes
    // new names.
    EXPECT_NE(VarFindOrCreate(session, (prefix(7) + ".OTHER").c_str()), nullptr);

    std::set<std::string> seen;
    int count = 0;
    for (VarNode* n = VarIterFirst(session); n != nullptr; n = VarIterNext(session)) {
        seen.insert(n->name);
        count++;
    }
    // 400 names ending in .X and the one .OTHER; the refused QQQ.NEW left nothing behind.
    EXPECT_EQ(count, 401);
    EXPECT_EQ(seen.size(), 401u);
    // Asking again after the end still gives null and does not start over.
    EXPECT_EQ(VarIterNext(session), nullptr);
}

TEST_F(VarTest, IterationGroupsByPrefixInOrderOfFirstUse)
{
    for (const char* name : {"ZPATH.B", "ABC.1", "ZPATH.A", "ABC.2", "ZCOLOR.1"})
        VarFindOrCreate(session, name);
    std::vector<std::string> order;
    for (VarNode* n = VarIterFirst(session); n != nullptr; n = VarIterNext(session))
        order.push_back(n->name);
    EXPECT_EQ(order, (std::vector<std::string>{"ZPATH.B", "ZPATH.A", "ABC.1", "ABC.2", "ZCOLOR.1"}));
    // ZCOLOR.1 has 8 characters, one more than ZPATH.B.
    EXPECT_EQ(session->varStore->longestName, 8);
}

TEST_F(VarTest, IterationOfAMissingStoreIsEmpty)
{
    // Nothing has touched a variable in this session yet, and both calls must cope with that.
    EXPECT_EQ(VarIterFirst(session), nullptr);
    EXPECT_EQ(VarIterNext(session), nullptr);
}

TEST_F(VarTest, IntAndBooleanHelpers)
{
    VarSetValue(session, "ZNUM", "42abc");
    EXPECT_EQ(VarGetInt(session, "ZNUM"), 42);
    VarSetValue(session, "ZFLAG", "TRUE");
    EXPECT_TRUE(VarIsTrue(session, "ZFLAG"));
    VarSetValue(session, "ZFLAG", "true");
    EXPECT_FALSE(VarIsTrue(session, "ZFLAG"));
}

// Boolean panel fields and settings cross only through these: the display
// texts one way, TRUE and FALSE the other, whatever the case typed.
TEST_F(VarTest, BooleanFieldsCrossWithTheDisplayTexts)
{
    SessSetBoolTexts(session, "X", " ");
    // Towards the field only the exact TRUE gives the on text; lower case counts as off, as in
    // VarIsTrue.
    const struct {
        const char* setting;
        const char* shown;
    } toField[] = {{"TRUE", "X"}, {"FALSE", " "}, {"true", " "}, {"", " "}};
    for (const auto& c : toField) {
        VarSetBoolField(session, "Panel.Flag", c.setting);
        EXPECT_EQ(std::string(VarGetValue(session, "Panel.Flag")), c.shown) << c.setting;
    }
    // Coming back, the typed text is compared with the on text without regard to case. A match
    // also rewrites the field in its proper form, x becoming X, while any other text reads as
    // FALSE and stays as typed.
    const struct {
        const char* typed;
        const char* setting;
        const char* kept;
    } fromField[] = {{"X", "TRUE", "X"}, {"x", "TRUE", "X"}, {" ", "FALSE", " "}, {"", "FALSE", ""}, {"Y", "FALSE", "Y"}};
    for (const auto& c : fromField) {
        VarSetValue(session, "Panel.Flag", c.typed);
        EXPECT_STREQ(VarGetBoolField(session, "Panel.Flag"), c.setting) << c.typed;
        EXPECT_EQ(std::string(VarGetValue(session, "Panel.Flag")), c.kept) << c.typed;
    }
}

} // namespace
