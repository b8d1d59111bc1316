/*
 * Checks that hex display puts three helper lines under records and takes them away again without
 * counting as a change of the file. The tests build a small list, run one task operation and
 * compare Layout and LayoutUpwards with one expected string, so that links in both directions are
 * covered. Later tests look at what else refers to a hex line, such as the view's top line and
 * line-command pointers, and at a missing task or an empty list.
 */
#include "core/edit_task.h"

#include <gtest/gtest.h>

#include <string>

#include "support/task_lines_fixture.h"

namespace {

class HexLinesTest : public TaskLinesFixture {
protected:
    int CountKind(int kind)
    {
        int n = 0;
        // Walks the links instead of using lines.count, which the tests compare separately.
        for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
            n += LineGetType(line) == kind ? 1 : 0;
        return n;
    }
    int CountHex() { return CountKind(LINE_HEX_HIGH) + CountKind(LINE_HEX_LOW) + CountKind(LINE_HEX_SEPARATOR); }
};

TEST_F(HexLinesTest, HexOnFollowsEveryLineButTheBottomWithThreeLines)
{
    struct {
        // The top line is followed by hex lines too: 10 data lines and the top line make 11 groups
        // of 3, so 33; with no data lines the top line alone gives 3.
        int dataLines;
        int hexLines;
        const char* layout; // null: not compared
    } cases[] = {
        {10, 33, nullptr},
        {2, 9, "T h l s 1 h l s 2 h l s B"},
        {0, 3, "T h l s B"},
    };
    for (const auto& c : cases) {
        Rebuild(c.dataLines);
        TaskHexOn(task);
        EXPECT_EQ(TaskHexLinesPerRecord(task), 3);
        EXPECT_EQ(CountHex(), c.hexLines) << c.dataLines;
        // The 2 stands for the top and bottom lines: 10 + 2 + 33 = 45.
        EXPECT_EQ(task->lines.count, c.dataLines + 2 + c.hexLines);
        if (c.layout != nullptr) {
            EXPECT_EQ(Layout(), c.layout);
            EXPECT_EQ(LayoutUpwards(), c.layout);
        }
        // The display lines are no change of the file.
        EXPECT_EQ(TaskLinesChanged(task), 0);
        EXPECT_EQ(TaskRenumberPending(task), 0);
    }
}

TEST_F(HexLinesTest, HexOnTenLinesPutsTheHexLinesAfterEachLine)
{
    Build(10);
    TaskHexOn(task);
    // Every line but the bottom one is followed by high, low, separator.
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        // The walk also meets the hex lines themselves and the bottom line, which have no group of
        // their own.
        if (LineGetType(line) != LINE_TOP && LineGetType(line) != LINE_DATA)
            continue;
        LineRecord* high = LineBelow(line);
        ASSERT_NE(high, nullptr);
        LineRecord* low = LineBelow(high);
        ASSERT_NE(low, nullptr);
        LineRecord* separator = LineBelow(low);
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(LineGetType(high), LINE_HEX_HIGH) << Word(line);
        EXPECT_EQ(LineGetType(low), LINE_HEX_LOW) << Word(line);
        EXPECT_EQ(LineGetType(separator), LINE_HEX_SEPARATOR) << Word(line);
        // Empty when inserted: the painter fills them from the line above.
        EXPECT_EQ(LineGetLength(high), 0);
        EXPECT_EQ(LineGetText(high), nullptr);
    }
    EXPECT_EQ(LineGetType(TaskLastLine(task)), LINE_BOTTOM);
    EXPECT_NE(LineGetType(LineAbove(TaskLastLine(task))), LINE_BOTTOM);
}

TEST_F(HexLinesTest, HexOffRemovesEveryHexLine)
{
    Build(10);
    TaskHexOn(task);
    ASSERT_EQ(CountHex(), 33);
    TaskHexOff(task);
    EXPECT_EQ(CountHex(), 0);
    EXPECT_EQ(Layout(), "T 1 2 3 4 5 6 7 8 9 10 B");
    EXPECT_EQ(LayoutUpwards(), "T 1 2 3 4 5 6 7 8 9 10 B");
    EXPECT_EQ(task->lines.count, 12);
    // The count stays; only the hex-mode flag decides whether it is used.
    EXPECT_EQ(TaskHexLinesPerRecord(task), 3);
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_EQ(TaskRenumberPending(task), 0);
}

TEST_F(HexLinesTest, HexOnAgainAfterHexOffGivesTheSameLines)
{
    Build(3);
    TaskHexOn(task);
    const std::string once = Layout();
    TaskHexOff(task);
    TaskHexOn(task);
    EXPECT_EQ(Layout(), once);
    EXPECT_EQ(CountHex(), 12);
}

TEST_F(HexLinesTest, InsertHexLinesGoesDirectlyInFrontOfTheLine)
{
    struct {
        int before; // position in T 1 2 B; -1: at the end
        const char* layout;
    } cases[] = {
        {2, "T 1 h l s 2 B"},
        {3, "T 1 2 h l s B"},
        {-1, "T 1 2 B h l s"},
    };
    for (const auto& c : cases) {
        Rebuild(2);
        TaskSetTopLine(task, At(2));
        TaskInsertHexLines(task, c.before >= 0 ? At(c.before) : nullptr);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(LayoutUpwards(), c.layout);
        // The hex lines belong to the line above: the view keeps its top line.
        EXPECT_EQ(Word(TaskTopLine(task)), "2");
        EXPECT_EQ(TaskLinesChanged(task), 0);
    }
}

TEST_F(HexLinesTest, HexOffMovesAViewTopOffAHexLine)
{
    Build(3);
    TaskHexOn(task);
    // The view starts at the low hex line of line 1.
    LineRecord* low = LineBelow(LineBelow(At(4)));
    ASSERT_EQ(LineGetType(low), LINE_HEX_LOW);
    TaskSetTopLine(task, low);
    TaskHexOff(task);
    ASSERT_NE(TaskTopLine(task), nullptr);
    EXPECT_EQ(Word(TaskTopLine(task)), "2");
    EXPECT_EQ(Layout(), "T 1 2 3 B");
}

TEST_F(HexLinesTest, HexOffDropsLineCommandStateOnHexLines)
{
    Build(2);
    TaskHexOn(task);
    LineRecord* separator = At(3);
    ASSERT_EQ(LineGetType(separator), LINE_HEX_SEPARATOR);
    // Both pointers refer to a line that TaskHexOff removes, so they must be cleared with it or
    // they would outlive it.
    task->aLine = separator;
    task->blockPairs[4].first = separator;
    TaskHexOff(task);
    EXPECT_EQ(task->aLine, nullptr);
    EXPECT_EQ(task->blockPairs[4].first, nullptr);
}

TEST_F(HexLinesTest, MissingTaskOrEmptyListIsHarmless)
{
    TaskHexOn(nullptr);
    TaskHexOff(nullptr);
    TaskInsertHexLines(nullptr, nullptr);
    // Build was not called, so the task exists but its list has no lines, not even top and bottom.
    TaskHexOn(task);
    TaskHexOff(task);
    EXPECT_EQ(TaskFirstLine(task), nullptr);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
