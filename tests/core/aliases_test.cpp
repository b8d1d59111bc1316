/*
 * Checks how alias text becomes list nodes and how those nodes steer command lookup. AliasAdd
 * splits a text and links a node into an SList, AliasFind reads the list by verb, and
 * CommandTableLookup goes through the session's own list before it searches a table. Tests of
 * parsing and linking use a local list, so the session's list stays out of them. The keyword table
 * at the end needs no session.
 */
#include "core/aliases.h"

#include <gtest/gtest.h>

#include <string>

#include "core/command_tables.h"
#include "core/session.h"
#include "support/fake_front_end.h"

namespace {

using AliasTest = SessionTest;

TEST_F(AliasTest, TextSplitsIntoVerbAndReplacement)
{
    // Blanks between verb and replacement are skipped, blanks inside the replacement are kept: "F
    // FIND  ALL" gives "FIND  ALL".
    struct {
        const char* text;
        const char* verb;
        const char* replacement;
    } cases[] = {
        {"F FIND", "F", "FIND"},
        {"F   FIND  ALL", "F", "FIND  ALL"},
        {"LONELY", "LONELY", ""},
        {"ABCDEFGHIJKLMNOPQ X", "ABCDEFGHIJKLMN", "X"},          // verb cut to 14
        {"V 12345678901234567890", "V", "1234567890123456"},      // replacement cut to 16
    };
    for (auto c : cases) {
        SList list{};
        AliasNode* node = AliasAdd(session, &list, c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_STREQ(node->verb.c_str(), c.verb);
        EXPECT_STREQ(node->replacement.c_str(), c.replacement);
        AliasDelete(session, &list, node);
    }
    SList list{};
    EXPECT_EQ(AliasAdd(session, &list, ""), nullptr);
    EXPECT_EQ(AliasAdd(session, &list, nullptr), nullptr);
    EXPECT_EQ(list.first, nullptr);
}

TEST_F(AliasTest, FindIsCaseSensitiveAndTakesTheFirst)
{
    SList* list = SessCmdAliasList(session);
    AliasAdd(session, list, "F FIND");
    // A second F is accepted, not refused or merged; the lookup returns the older node, so FIND
    // hides FLIP.
    AliasAdd(session, list, "F FLIP");
    EXPECT_EQ(AliasFind(session, list, "f"), nullptr);
    AliasNode* node = AliasFind(session, list, "F");
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->replacement.c_str(), "FIND");
}

TEST_F(AliasTest, DeletingTheLastLetsTheNextAddBeTheOnlyNode)
{
    SList list{};
    AliasNode* a = AliasAdd(session, &list, "A ONE");
    AliasNode* b = AliasAdd(session, &list, "B TWO");
    // Emptying from the tail makes AliasDelete reset both ends; a stale last would hang C behind a
    // deleted node and leave first wrong.
    AliasDelete(session, &list, b);
    AliasDelete(session, &list, a);
    AliasDelete(session, &list, nullptr);
    AliasNode* c = AliasAdd(session, &list, "C THREE");
    EXPECT_EQ(list.first, &c->link);
    EXPECT_EQ(list.last, &c->link);
    EXPECT_EQ(SListCount(&list), 1);
}

TEST_F(AliasTest, DefaultsAre42AndResolveToTheirCommands)
{
    AliasAddDefaults(session);
    SList* list = SessCmdAliasList(session);
    EXPECT_EQ(SListCount(list), 42);
    EXPECT_EQ(kDefaultCommandAliasCount, 42);
    // PR and PRI are separate verbs, so a match takes the whole word.
    struct {
        const char* verb;
        const char* replacement;
    } cases[] = {{"B", "BROWSE"},  {"COLOUR", "COLORS"}, {"TSO", "SYSTEM"}, {"X", "EXCLUDE"},
                 {"SPLIT", "SPLITH"}, {"PR", "PROFILE"},  {"PRI", "PRINT"},   {"USER", "USERCMD"}};
    for (auto c : cases) {
        AliasNode* node = AliasFind(session, list, c.verb);
        ASSERT_NE(node, nullptr) << c.verb;
        EXPECT_STREQ(node->replacement.c_str(), c.replacement);
    }
}

constexpr CmdTableRow kTable[] = {
    {"FIND", 1, 0},
    {"CHANGE", 2, 0},
    {"EXCLUDE", 3, 1},
    {"", 0, 0},
};

TEST_F(AliasTest, CommandLookupAppliesAliasesThenSearchesInOrder)
{
    AliasAdd(session, SessCmdAliasList(session), "F      FIND");
    AliasAdd(session, SessCmdAliasList(session), "FA     FIND ALL");
    // FA becomes FIND ALL and still gives row 0, since only the first word of the replacement is
    // looked up. FI fails because verbs are not abbreviated, and "" must not match the empty
    // closing row at index 3.
    struct {
        const char* word;
        int row;
    } cases[] = {
        {"FIND", 0}, {"F", 0}, {"FA", 0}, {"EXCLUDE", 2}, {"find", -1}, {"FI", -1},
        {"", -1}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", -1},
    };
    for (auto c : cases)
        EXPECT_EQ(CommandTableLookup(session, kTable, c.word), c.row) << c.word;
    EXPECT_EQ(CommandTableLookup(session, kTable, nullptr), -1);
}

constexpr KeywordRow kKeywords[] = {
    {"RECFM", 1},
    {"LRECL", 2},
    {"RECLEN", 2},
    {"", 0},
    {"HIDDEN", 9},
};

TEST(KeywordTableTest, LookupStopsAtTheEmptyRow)
{
    EXPECT_EQ(KeywordLookup(kKeywords, "RECFM"), 1);
    EXPECT_EQ(KeywordLookup(kKeywords, "RECLEN"), 2);
    EXPECT_EQ(KeywordLookup(kKeywords, "HIDDEN"), -1);
    EXPECT_EQ(KeywordLookup(kKeywords, "recfm"), -1);
    // Two keywords share 2; the name comes from the earlier row.
    EXPECT_STREQ(KeywordName(kKeywords, 2), "LRECL");
    EXPECT_EQ(KeywordName(kKeywords, 9), nullptr);
}

} // namespace
