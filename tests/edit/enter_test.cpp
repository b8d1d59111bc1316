/*
 * Checks what Enter does with typed TABS, MASK and BNDS lines, with a running insertion and with
 * the undo journal. The tests either set the task's typed flag and line pointer by hand or type
 * through CharIn, then call EditEnterProcess and look at the profile, the bounds, the line list or
 * the journal counters. Its result is 1 when the insertion goes on with a new line and 0 in the
 * other cases tested. The typed flags are used up by the call, so the next Enter does not apply
 * the same line again.
 */
#include "edit/enter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "edit/command_processor.h"
#include "edit/typing.h"
#include "support/edit_scenario.h"

namespace {

constexpr int kPw = 6;

class EnterTest : public EditScenario {
protected:
    // Builds the string from the stored length and so does not rely on a terminator after the
    // text.
    static std::string Text(const LineRecord* line) { return std::string(line->text, static_cast<size_t>(line->length)); }

    // A pending inserted empty line after data line n, as the I line
    // command leaves it.
    LineRecord* InsertPendingAfter(int n)
    {
        LineRecord* line = LineNew(task, nullptr, 0);
        LineSetType(line, LINE_DATA);
        LineSetInsertPending(line, 1);
        // Inserting before the line below record n also works for the last record, as the
        // bottom-of-file line follows it. The flag and the inserted range are set together because
        // Enter looks for the insertion there, and the frame is filled again so that TaskRowOfLine
        // can find the new line.
        TaskInsertLineBefore(task, LineBelow(Data(n)), line);
        task->inserted.first = task->inserted.last = line;
        TaskFrameFill(task);
        return line;
    }

    std::vector<int32_t> Tabs()
    {
        std::vector<int32_t> tabs;
        // The stops end at the first 0 slot, or at the end of the array when all slots are in use.
        for (int i = 0; i < PROF_TAB_SLOTS && task->profile->tabs[i] != 0; i++)
            tabs.push_back(task->profile->tabs[i]);
        return tabs;
    }
};

TEST_F(EnterTest, TabsLineSetsTheProfileTabColumns)
{
    Open({"TABS|", "data"});
    // One star per column from 1 to 40, but only 30 stops are kept: the first 30, not the last.
    std::string stars(40, '*');
    LineSetText(task, At(1), stars.c_str(), 40);
    TaskSetTabsTyped(task, 1);
    TaskSetTabsLine(task, At(1));
    EXPECT_EQ(EditEnterProcess(task), 0);
    std::vector<int32_t> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 30u);
    EXPECT_EQ(tabs.front(), 1);
    EXPECT_EQ(tabs.back(), 30);
    EXPECT_EQ(TaskTabsTyped(task), 0);
    EXPECT_EQ(TaskTabsLine(task), nullptr);
}

TEST_F(EnterTest, TypedTabsLineThroughCharIn)
{
    Open({"TABS|", "data"});
    // Overtyping puts each star exactly in its column, without shifting what stands behind it. No
    // typed flag is set here, so CharIn itself has to note that the TABS line was changed.
    SessSetInsertMode(session, 0);
    Run({CursorAt(2, kPw + 10)});
    CharIn(task, '*');
    Run({CursorAt(2, kPw + 20)});
    CharIn(task, '*');
    Run({Cmd("enter")});
    EXPECT_EQ(Tabs(), (std::vector<int32_t>{10, 20}));
}

TEST_F(EnterTest, MaskLineIsCutTo127Characters)
{
    Open({"MASK|", "data"});
    std::string text(200, 'm');
    LineSetText(task, At(1), text.c_str(), 200);
    TaskSetMaskTyped(task, 1);
    TaskSetMaskLine(task, At(1));
    EditEnterProcess(task);
    EXPECT_EQ(std::string(task->profile->maskLine), std::string(127, 'm'));
    EXPECT_EQ(TaskMaskTyped(task), 0);
}

TEST_F(EnterTest, BndsLineMarksGiveTheBounds)
{
    // Column 1 is the first character of the line. In the first case the "<" in column 1 equals
    // the current left bound and is skipped as the old mark, so the one in column 10 counts. A
    // side without a mark keeps its bound: "<" in column 6 alone gives 6 and 255. In the last case
    // ">" in column 5 lies left of "<" in column 9, and the bounds stay.
    const struct {
        const char* line;
        int32_t left, right; // the current bounds
        const char* command; // "" when no BOUNDS runs
    } cases[] = {
        // The '<' moved to column 10 while the old one still stands in column 1.
        {"<        <         >", 1, 255, "BOUNDS 10 20"},
        {"     <", 1, 255, "BOUNDS 6 255"},
        {"        >", 1, 255, "BOUNDS 1 9"},
        // Right not beyond left: nothing happens.
        {"    >   <", 1, 255, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Open({"BNDS|", "data"});
        LineSetText(task, At(1), c.line, static_cast<int32_t>(strlen(c.line)));
        TaskSetLeftBound(task, c.left);
        TaskSetRightBound(task, c.right);
        TaskSetBndsTyped(task, 1);
        TaskSetBndsLine(task, At(1));
        fe.messages.clear();
        EditEnterProcess(task);
        EXPECT_EQ(TaskBndsTyped(task), 0);
        if (c.command[0] == '\0') {
            EXPECT_TRUE(fe.messages.empty()) << Messages();
            EXPECT_EQ(TaskLeftBound(task), c.left);
        } else {
            // BOUNDS took the values.
            int l = 0, r = 0;
            // The command text is only a compact way to write the expected bounds; the numbers are
            // read back out of it and compared with the task.
            sscanf(c.command, "BOUNDS %d %d", &l, &r);
            EXPECT_EQ(TaskLeftBound(task), l) << Messages();
            EXPECT_EQ(TaskRightBound(task), r) << Messages();
            EXPECT_TRUE(fe.messages.empty()) << Messages();
        }
        CloseAll();
    }
}

TEST_F(EnterTest, InsertionContinuesWhileTypedAndEndsOnAnEmptyLine)
{
    Open({"one", "two"});
    SessSetInsertMode(session, 1);
    LineRecord* inserted = InsertPendingAfter(1);
    Run({CursorAt(TaskRowOfLine(task, inserted), kPw + 1)});
    // Enter without typing drops the line.
    EXPECT_EQ(EditEnterProcess(task), 0);
    EXPECT_EQ(Layout(), ">T|one|two|B");
    EXPECT_EQ(task->inserted.first, nullptr);

    // The Enter above dropped the earlier line, so the pointer has to be set to a new one before
    // it is used again.
    inserted = InsertPendingAfter(1);
    Run({CursorAt(TaskRowOfLine(task, inserted), kPw + 1)});
    for (char c : std::string("abc"))
        CharIn(task, c);
    EXPECT_EQ(EditEnterProcess(task), 1);
    EXPECT_EQ(Layout(), ">T|one|abc||two|B");
    LineRecord* fresh = Data(3);
    EXPECT_EQ(TaskCursorLine(task), fresh);
    // The pending flag has moved on: the typed line is now an ordinary record and the empty line
    // below it is the insertion.
    EXPECT_TRUE(LineIsInsertPending(fresh));
    EXPECT_FALSE(LineIsInsertPending(Data(2)));
    // A second Enter on the empty new line drops it and ends the insertion.
    EXPECT_EQ(EditEnterProcess(task), 0);
    EXPECT_EQ(Layout(), ">T|one|abc|two|B");
    EXPECT_EQ(task->inserted.first, nullptr);
}

TEST_F(EnterTest, InsertionEndsWhenTheCursorIsElsewhere)
{
    Open({"one", "two"});
    LineRecord* inserted = InsertPendingAfter(1);
    LineSetText(task, inserted, "typed", 5);
    TaskSetCharInState(task, 30);
    // Row 2 is "one", not the inserted line in row 3. The typed text is kept as an ordinary
    // record, but no further empty line follows it.
    Run({CursorAt(2, kPw + 1)});
    EXPECT_EQ(EditEnterProcess(task), 0);
    EXPECT_EQ(Layout(), ">T|one|typed|two|B");
    EXPECT_EQ(TaskCharInState(task), 0);
    EXPECT_FALSE(LineIsInsertPending(Data(2)));
}

TEST_F(EnterTest, MaskEqualInsertedLinesAreDropped)
{
    Open({"one"});
    TextCopyBounded(task->profile->maskLine, sizeof task->profile->maskLine, "--");
    LineRecord* inserted = InsertPendingAfter(1);
    // The line is not empty, yet its text is just what the mask supplies, so it counts as untyped
    // and goes like an empty one.
    LineSetText(task, inserted, "--", 2);
    Run({CursorAt(TaskRowOfLine(task, inserted), kPw + 1)});
    EXPECT_EQ(EditEnterProcess(task), 0);
    EXPECT_EQ(Layout(), ">T|one|B");
}

TEST_F(EnterTest, EnterClosesTheUndoGeneration)
{
    Open({"one", "two"});
    SessSetUndoEnabled(session, 1);
    UndoJournalOpen(task);
    if (!UndoJournaling(task))
        GTEST_SKIP() << "no UNDO journal in this build";
    SessSetInsertMode(session, 0);
    // Read after the journal is open, so that the later comparison covers the Enter alone.
    const int32_t generation = TaskChangeGen(task);
    Run({CursorAt(2, kPw + 1)});
    CharIn(task, 'x');
    CharIn(task, 'y');
    Run({CursorAt(3, kPw + 1)});
    CharIn(task, 'z');
    // Three characters but two lines: a line is journaled at its first change within a generation,
    // and the "y" finds it already done.
    EXPECT_EQ(TaskJournaledCount(task), 2);
    EXPECT_TRUE(LineIsJournaled(Data(1)));
    EditEnterProcess(task);
    EXPECT_EQ(TaskJournaledCount(task), 0);
    EXPECT_EQ(TaskChangeGen(task), generation + 1);
    EXPECT_FALSE(LineIsJournaled(Data(1)));
    EXPECT_FALSE(LineIsJournaled(Data(2)));
    // Typing again after the Enter journals the line again.
    Run({CursorAt(2, kPw + 3)});
    CharIn(task, 'q');
    EXPECT_EQ(TaskJournaledCount(task), 1);
    // Overtyping turned "one" into "xye" before the Enter, and the "q" in position 3 replaces the
    // last letter.
    EXPECT_EQ(Text(Data(1)), "xyq");
}

} // namespace
