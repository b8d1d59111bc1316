/*
 * Checks the variable store of macros directly, without compiling or running a source: creating
 * variables, setting their text, growing arrays and finding names. SetUp builds the context by
 * hand and ties it to the session's state and to a work directory, so that a refused name can
 * still leave its message in the error file.
 */
#include "macro/macro_vars.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_fixture.h"

namespace {

class MacroVarsTest : public MacroTest {
protected:
    MacroCtx* ctx = nullptr;

    void SetUp() override
    {
        MacroTest::SetUp();
        ctx = MacroCtxNew();
        ctx->state = State();
        ctx->workDir.Set(dir.path().c_str());
        // From here on the fixture's list holds the context, as it does for compiled ones.
        owned.push_back(ctx);
    }
};

TEST_F(MacroVarsTest, ANameOver31CharactersIsRefused)
{
    EXPECT_NE(VarNew(ctx, std::string(31, 'v').c_str()), nullptr);
    EXPECT_EQ(VarNew(ctx, std::string(32, 'v').c_str()), nullptr);
    EXPECT_EQ(ctx->status, -1);
    EXPECT_EQ(ErrorLineOf(ErrorFile()), "(1,1) VarNew: name too long: " + std::string(32, 'v'));
    // No source was read into this context, so the file has no path to name. The 14 characters are
    // the 12 of the words and the line end.
    EXPECT_EQ(ErrorFile().substr(0, 14), "Unknown file\r\n");
}

TEST_F(MacroVarsTest, ValuesStayNullUntilTheyFirstHoldText)
{
    MacroVar* v = VarNew(ctx, "v");
    VarSetString(ctx, v, "");
    EXPECT_EQ(v->value, nullptr);
    VarSetString(ctx, v, "abc");
    EXPECT_STREQ(v->value, "abc");
    // The text needs 4 bytes with its ending zero and gets 8; the 13 characters of the next one
    // need 14 and get 16.
    EXPECT_EQ(v->capacity, 8);
    VarSetString(ctx, v, "a longer text");
    EXPECT_STREQ(v->value, "a longer text");
    EXPECT_EQ(v->capacity, 16);
    // Null empties the text but keeps the buffer, unlike the first call, which had no buffer to
    // keep.
    VarSetString(ctx, v, nullptr);
    ASSERT_NE(v->value, nullptr);
    EXPECT_STREQ(VarText(v), "");
    VarSetString(ctx, v, v->value); // its own text
    EXPECT_STREQ(VarText(v), "");
}

TEST_F(MacroVarsTest, ArraysGrowInBlocksOfFifty)
{
    MacroVar* a = VarNew(ctx, "a");
    // Set before the first append, because the new elements take their type and global mark from
    // the array.
    a->type = MVAR_INT;
    a->isGlobal = 1;
    for (int i = 0; i < 120; i++)
        ASSERT_NE(VarArrayAppend(ctx, a), nullptr);
    EXPECT_EQ(a->count, 120);
    // 120 elements fill two blocks of 50 and start a third. Valid indexes run from 0 to 119, and
    // those outside give null.
    EXPECT_EQ(SListCount(&a->blocks), 3);
    MacroVar* e = VarArrayElement(ctx, a, 119);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name.c_str(), "a");
    EXPECT_EQ(e->isElement, 1);
    EXPECT_EQ(e->isGlobal, 1);
    EXPECT_EQ(e->type, MVAR_INT);
    EXPECT_EQ(VarArrayElement(ctx, a, 120), nullptr);
    EXPECT_EQ(VarArrayElement(ctx, a, -1), nullptr);
    VarFree(ctx, a);
}

TEST_F(MacroVarsTest, FindTakesTheFirstOfANameAndResultFromAnyList)
{
    ListHead list{};
    MacroVar* first = VarNew(ctx, "x");
    MacroVar* second = VarNew(ctx, "x");
    ListAppend(&list, first);
    ListAppend(&list, second);
    ListAppend(&list, VarNew(ctx, "X"));
    EXPECT_EQ(VarFind(ctx, &list, "x"), first);
    // Variable names are told apart by letter case, so "X" does not find the earlier "x".
    EXPECT_NE(VarFind(ctx, &list, "X"), first);
    EXPECT_EQ(VarFind(ctx, &list, "y"), nullptr);
    ctx->result = VarNew(ctx, "RESULT");
    EXPECT_EQ(VarFind(ctx, &list, "RESULT"), ctx->result);
    // RESULT is kept in the context and not in a list, so it is found even when no list is given.
    EXPECT_EQ(VarFind(ctx, nullptr, "RESULT"), ctx->result);
}

} // namespace
