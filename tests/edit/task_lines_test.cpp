/*
 * Checks that the edit task's line list, its change flags, its view and the pointers held into the
 * list stay in step when lines are deleted, inserted, appended or renumbered. The tests mostly
 * build a list of a top-of-file line, numbered data lines and a bottom-of-file line, apply a Task
 * function and compare the resulting layout as a string of words. Positions passed to At count
 * from the top-of-file line as 0, so data line n is At(n) until the list changes. Table-driven
 * tests rebuild the list for each row, because the call under test leaves it altered.
 */
#include "core/edit_task.h"

#include <gtest/gtest.h>

#include <string>

#include "support/task_lines_fixture.h"

namespace {

// Block pairs of the line-command state, in their order: (( )) << >> CC DD
// LCC MDD MM OO RR UCC XX ZZ.
constexpr int kPairShiftLeft = 0;
// The first four pairs, 0 to 3, use the same index into shiftAmounts, so this is the last pair
// that has a shift amount.
constexpr int kPairDataRight = 3;
constexpr int kPairCC = 4;
constexpr int kPairDD = 5;
// Counted in the order above, LCC, MDD, MM and OO take 6 to 9. The count of an RR block is kept in
// repeatCount, not in shiftAmounts.
constexpr int kPairRR = 10;

class TaskLinesTest : public TaskLinesFixture {};

TEST_F(TaskLinesTest, DeleteSkipsTopAndStopsAtBottom)
{
    // Positions in the list T 1 2 3 B: 0 is the top-of-file line, 4 the bottom.
    struct {
        int start;
        int count;
        const char* layout;
        bool changed;
    } cases[] = {
        {0, 1, "T 1 2 3 B", false}, // the top-of-file line is never deleted
        {0, 2, "T 2 3 B", true},    // ... but counts as one of the lines
        {2, 1, "T 1 3 B", true},
        {1, 3, "T B", true},
        {3, 5, "T 1 2 B", true}, // reaches the bottom-of-file line and stops
        {4, 1, "T 1 2 3 B", false},
        {2, 0, "T 1 2 3 B", false},
    };
    for (const auto& c : cases) {
        Rebuild(3);
        TaskDeleteLine(task, At(c.start), c.count, 1, 0);
        EXPECT_EQ(Layout(), c.layout) << c.start << "+" << c.count;
        // Walking upwards tests the backward links, which a faulty unlink could break while the
        // downward layout still looks right.
        EXPECT_EQ(LayoutUpwards(), c.layout) << c.start << "+" << c.count;
        EXPECT_EQ(TaskLinesChanged(task), c.changed ? 1 : 0) << c.start << "+" << c.count;
        EXPECT_EQ(TaskRenumberPending(task), c.changed ? 1 : 0) << c.start << "+" << c.count;
        EXPECT_EQ(TaskNeedsRepaint(task), c.changed ? 1 : 0) << c.start << "+" << c.count;
        EXPECT_EQ(task->lines.count, ListCount(&task->lines));
    }
}

TEST_F(TaskLinesTest, SpecialLinesChangeNoFlagsWhenDeletedOrNoteInserted)
{
    Build(2);
    LineRecord* cols = NewLine(LINE_COLS, "COLS");
    // Inserting any line marks the task modified; only data lines ask for
    // new record numbers.
    TaskInsertLineBefore(task, At(2), cols);
    EXPECT_EQ(Layout(), "T 1 k4 2 B");
    EXPECT_EQ(TaskLinesChanged(task), 1);
    EXPECT_EQ(TaskRenumberPending(task), 0);

    // The insert has set this flag; clearing it shows that deleting the COLS line does not set it
    // again.
    TaskSetLinesChanged(task, 0);
    TaskDeleteLine(task, cols, 1, 1, 0);
    EXPECT_EQ(Layout(), "T 1 2 B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_EQ(TaskRenumberPending(task), 0);
    // Something was deleted, so the view is refilled and repainted.
    EXPECT_EQ(TaskNeedsRepaint(task), 1);
}

TEST_F(TaskLinesTest, DeletingTheTopLineOfTheViewMovesTheViewOn)
{
    struct {
        int top;       // position of the line shown first
        int deleted;   // position of the deleted line
        int noRepaint;
        const char* newTop;
        const char* secondRow; // null when the view refill is the caller's
    } cases[] = {
        {2, 2, 0, "3", "4"},
        {2, 2, 1, "3", nullptr},
        {4, 4, 0, "B", nullptr},
        {2, 1, 0, "2", "3"}, // a line above the view leaves the top line alone
    };
    for (const auto& c : cases) {
        Rebuild(4);
        TaskSetTopLine(task, At(c.top));
        TaskDeleteLine(task, At(c.deleted), 1, 1, c.noRepaint);
        ASSERT_NE(TaskTopLine(task), nullptr);
        EXPECT_EQ(Word(TaskTopLine(task)), c.newTop) << c.top << "/" << c.deleted;
        if (c.secondRow != nullptr) {
            ASSERT_NE(TaskFrameLine(task, 2), nullptr);
            EXPECT_EQ(Word(TaskFrameLine(task, 2)), c.secondRow);
        }
        EXPECT_EQ(TaskNeedsRepaint(task), c.noRepaint ? 0 : 1);
    }
}

TEST_F(TaskLinesTest, InsertingBeforeTheTopLineMakesTheNewLineTheTopLine)
{
    // The new line becomes the top line only when it is inserted directly before the current one;
    // further down, the top line stays. Without a position the line goes behind the bottom-of-file
    // line, unlike TaskAppendLine, which keeps that line last.
    struct {
        int top;
        int at; // -1: no line, the new line goes to the end
        const char* layout;
        const char* newTop;
    } cases[] = {
        {2, 2, "T 1 new 2 3 B", "new"},
        {2, 3, "T 1 2 new 3 B", "2"},
        {0, 1, "T new 1 2 3 B", "T"},
        {2, -1, "T 1 2 3 B new", "2"},
    };
    for (const auto& c : cases) {
        Rebuild(3);
        TaskSetTopLine(task, At(c.top));
        LineRecord* line = NewLine(LINE_DATA, "new");
        TaskInsertLineBefore(task, c.at >= 0 ? At(c.at) : nullptr, line);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(LayoutUpwards(), c.layout);
        EXPECT_EQ(Word(TaskTopLine(task)), c.newTop) << c.layout;
        EXPECT_EQ(TaskLinesChanged(task), 1);
        EXPECT_EQ(TaskRenumberPending(task), 1);
    }
}

TEST_F(TaskLinesTest, NewTopLineIsShownWithTheRestOfTheView)
{
    Build(3);
    TaskSetTopLine(task, At(2));
    LineRecord* line = NewLine(LINE_DATA, "new");
    TaskInsertLineBefore(task, At(2), line);
    // The frame was refilled from the new line.
    const char* rows[] = {"new", "2", "3", "B"};
    // Frame rows count from 1. The list is now T 1 new 2 3 B, so the view from the new line fills
    // four rows and row 5 has no line.
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(TaskFrameLine(task, i + 1), nullptr) << i;
        EXPECT_EQ(Word(TaskFrameLine(task, i + 1)), rows[i]);
    }
    EXPECT_EQ(TaskFrameLine(task, 5), nullptr);
}

TEST_F(TaskLinesTest, DeletedLineTakesItsBlockPairWithIt)
{
    struct {
        const char* what;
        int pair;
        int firstAt; // position of the pair's first line, -1 none
        int lastAt;
        int deleted;
        bool cleared;
    } cases[] = {
        {"CC start waiting for its end", kPairCC, 2, -1, 2, true},
        {"DD block whose end goes", kPairDD, 1, 3, 3, true},
        {"DD block whose start goes", kPairDD, 1, 3, 1, true},
        {"single-line form", kPairCC, 2, 2, 2, true},
        {"block on other lines", kPairCC, 1, 3, 2, false},
        {"(( start with its amount", kPairShiftLeft, 2, -1, 2, true},
        {">> start with its amount", kPairDataRight, 2, -1, 2, true},
        {"RR start with its count", kPairRR, 2, -1, 2, true},
    };
    for (const auto& c : cases) {
        Rebuild(4);
        LinePair& pair = task->blockPairs[c.pair];
        pair.first = c.firstAt >= 0 ? At(c.firstAt) : nullptr;
        pair.last = c.lastAt >= 0 ? At(c.lastAt) : nullptr;
        // All amounts and the repeat count start nonzero, so clearing one that belongs to another
        // pair would show. For the (( row, entry 0 drops to 0 and entries 1 to 3 stay 5.
        for (int i = 0; i < 4; i++)
            task->shiftAmounts[i] = 5;
        task->repeatCount = 3;
        LineRecord* first = pair.first;
        LineRecord* last = pair.last;

        TaskDeleteLine(task, At(c.deleted), 1, 1, 1);
        if (c.cleared) {
            EXPECT_EQ(pair.first, nullptr) << c.what;
            EXPECT_EQ(pair.last, nullptr) << c.what;
        } else {
            EXPECT_EQ(pair.first, first) << c.what;
            EXPECT_EQ(pair.last, last) << c.what;
        }
        // The amount or count of a cleared pair goes with it; the others stay.
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(task->shiftAmounts[i], c.cleared && i == c.pair ? 0 : 5) << c.what << " amount " << i;
        EXPECT_EQ(task->repeatCount, c.cleared && c.pair == kPairRR ? 0 : 3) << c.what;
    }
}

TEST_F(TaskLinesTest, DroppingRefsForgetsDestinationsButKeepsTheLine)
{
    Build(3);
    LineRecord* two = At(2);
    task->aLine = two;
    task->aCount = 2;
    task->bLine = At(3);
    task->bCount = 4;
    task->blockPairs[kPairCC].first = two;

    TaskDropLineRefs(task, two);
    EXPECT_EQ(task->aLine, nullptr);
    EXPECT_EQ(task->aCount, 0);
    EXPECT_EQ(task->bLine, At(3));
    EXPECT_EQ(task->bCount, 4);
    EXPECT_EQ(task->blockPairs[kPairCC].first, nullptr);
    EXPECT_EQ(Layout(), "T 1 2 3 B");
    EXPECT_EQ(TaskLinesChanged(task), 0);

    // A null line or a null task is accepted and changes nothing.
    TaskDropLineRefs(task, nullptr);
    TaskDropLineRefs(nullptr, two);
    EXPECT_EQ(task->bLine, At(3));
}

TEST_F(TaskLinesTest, DeletedLineLeavesNoPointerBehind)
{
    Build(4);
    LineRecord* two = At(2);
    LineRecord* three = At(3);
    task->lastFoundLine = two;
    task->bndsTyped = two;
    task->inserted = LinePair{two, two};
    task->showLine = two;
    task->selFirst = At(1);
    task->selEnd = two;
    task->selMode = 3;

    // The fourth argument is 1, so the caller does not keep the line; a pointer left on it would
    // refer to a record that is no longer in the list.
    TaskDeleteLine(task, two, 1, 1, 0);
    EXPECT_EQ(task->lastFoundLine, nullptr);
    EXPECT_EQ(task->bndsTyped, nullptr);
    EXPECT_EQ(task->inserted.first, nullptr);
    EXPECT_EQ(task->inserted.last, nullptr);
    EXPECT_EQ(task->showLine, nullptr);
    // The selection ends before the line after the deleted end line.
    EXPECT_EQ(task->selFirst, At(1));
    EXPECT_EQ(task->selEnd, three);
}

TEST_F(TaskLinesTest, SelectionOfDeletedLinesOnlyIsDropped)
{
    struct {
        int first, end, deleted;
        const char* selFirst; // null: no selection left
        const char* selEnd;
    } cases[] = {
        {2, 3, 2, nullptr, nullptr},
        {2, 4, 2, "3", "4"},
        {1, 3, 3, "1", "4"},
        {1, 3, 4, "1", "3"},
    };
    for (const auto& c : cases) {
        Rebuild(4);
        task->selFirst = At(c.first);
        task->selEnd = At(c.end);
        task->selMode = 3;
        TaskDeleteLine(task, At(c.deleted), 1, 1, 1);
        if (c.selFirst == nullptr) {
            EXPECT_FALSE(TaskHasSelection(task)) << c.first << ".." << c.end;
            EXPECT_EQ(task->selEnd, nullptr);
            continue;
        }
        ASSERT_TRUE(TaskHasSelection(task));
        EXPECT_EQ(Word(task->selFirst), c.selFirst);
        EXPECT_EQ(Word(task->selEnd), c.selEnd);
    }
}

TEST_F(TaskLinesTest, LineKeptByTheCallerCanBeLinkedAgain)
{
    Build(3);
    LineRecord* one = At(1);
    // A fourth argument of 0 unlinks the line but leaves the record to the caller, who can then
    // insert it elsewhere; this is how a line can be moved.
    TaskDeleteLine(task, one, 1, 0, 1);
    EXPECT_EQ(Layout(), "T 2 3 B");
    TaskInsertLineBefore(task, TaskLastLine(task), one);
    EXPECT_EQ(Layout(), "T 2 3 1 B");
    EXPECT_EQ(LayoutUpwards(), "T 2 3 1 B");
}

TEST_F(TaskLinesTest, RenumberGivesDataLinesConsecutiveNumbers)
{
    struct {
        int topNumber;
        const char* numbers;
    } cases[] = {
        {0, "T=0 1=1 2=2 x=3 y=4 k4=99 3=5 4=6 5=7 B=41"},
        {10, "T=10 1=11 2=12 x=13 y=14 k4=99 3=15 4=16 5=17 B=41"},
    };
    for (const auto& c : cases) {
        Rebuild(5);
        LineSetNumber(At(0), c.topNumber);
        LineSetNumber(TaskLastLine(task), 41);
        LineRecord* three = At(3);
        LineRecord* cols = NewLine(LINE_COLS, "COLS");
        LineSetNumber(cols, 99);
        TaskInsertLineBefore(task, three, NewLine(LINE_DATA, "x"));
        TaskInsertLineBefore(task, three, NewLine(LINE_DATA, "y"));
        TaskInsertLineBefore(task, three, cols);
        EXPECT_EQ(TaskRenumberPending(task), 1);

        TaskRenumberRecords(task);
        EXPECT_EQ(TaskRenumberPending(task), 0);
        std::string numbers;
        for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
            numbers += (numbers.empty() ? "" : " ") + Word(line) + "=" + std::to_string(LineGetNumber(line));
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(TaskLinesTest, RenumberOfAnEmptyListOnlyClearsTheFlag)
{
    TaskSetRenumberPending(task, 1);
    TaskRenumberRecords(task);
    EXPECT_EQ(TaskRenumberPending(task), 0);
    EXPECT_EQ(TaskFirstLine(task), nullptr);
}

TEST_F(TaskLinesTest, AppendGoesInFrontOfTheBottomLine)
{
    struct {
        bool withBottom;
        const char* layout;
    } cases[] = {
        {true, "T 1 2 new B"},
        {false, "T 1 2 new"},
    };
    for (const auto& c : cases) {
        Rebuild(2);
        if (!c.withBottom) {
            LineRecord* bottom = TaskLastLine(task);
            // The bottom line is unlinked before it is freed, so the list never holds a freed
            // record.
            ListRemove(&task->lines, bottom);
            LineFree(task, bottom);
        }
        TaskAppendLine(task, NewLine(LINE_DATA, "new"));
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(LayoutUpwards(), c.layout);
        // The reader builds the list this way: nothing counts as a change.
        EXPECT_EQ(TaskLinesChanged(task), 0);
        EXPECT_EQ(TaskRenumberPending(task), 0);
    }
}

TEST_F(TaskLinesTest, AppendBuildsAListFromNothing)
{
    TaskAppendLine(task, NewLine(LINE_TOP, "top"));
    TaskAppendLine(task, NewLine(LINE_DATA, "a"));
    TaskAppendLine(task, NewLine(LINE_BOTTOM, "bottom"));
    // A bottom-of-file line is already in the list, so b goes in front of it, behind a.
    TaskAppendLine(task, NewLine(LINE_DATA, "b"));
    EXPECT_EQ(Layout(), "T a b B");
}

// A missing task or line makes these calls return quietly: no change to the list, no change flag
// and no message to the user.
TEST_F(TaskLinesTest, MissingArgumentsChangeNothing)
{
    Build(2);
    TaskInsertLineBefore(task, At(1), nullptr);
    TaskInsertLineBefore(nullptr, At(1), NewLine(LINE_DATA, "x"));
    TaskDeleteLine(task, nullptr, 1, 1, 0);
    TaskDeleteLine(nullptr, At(1), 1, 1, 0);
    TaskAppendLine(task, nullptr);
    TaskRenumberRecords(nullptr);
    EXPECT_EQ(Layout(), "T 1 2 B");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_TRUE(fe.messages.empty());
}

} // namespace
