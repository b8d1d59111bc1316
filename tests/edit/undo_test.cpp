// The UNDO journal and the UNDO command: changes, deletions and insertions
// taken back one generation at a time, the switch commands, and the
// messages when there is nothing to undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/lists.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/enter.h"
#include "edit/typing.h"
#include "support/edit_scenario.h"

namespace {

constexpr const char* kEmptyMessage = "[1,2] UNDO journal empty or UNDO is disabled.\n";
constexpr const char* kInvalidMessage = "[1,2] UNDO: invalid parameter\n";

class UndoTest : public EditScenario {
protected:
    // A task with UNDO switched on and a journal, as an opened file has.
    EditTask* OpenJournaled(const std::vector<std::string>& lines)
    {
        EditTask* t = Open(lines);
        SessSetUndoEnabled(session, 1);
        UndoJournalStart(t);
        return t;
    }

    // A new generation: what one Enter or one command changes.
    void NextGeneration() { TaskNextChangeGen(task); }

    void Delete(int dataLine, int count)
    {
        for (int i = 0; i < count; i++)
            TaskDeleteLine(task, Data(dataLine), 1, 1, 0);
    }

    // Makes a task the session's current one (the head of its task list).
    void MakeCurrent(EditTask* t)
    {
        SListRemove(SessTaskList(session), t);
        SListPush(SessTaskList(session), t);
    }
};

TEST_F(UndoTest, ChangedLineGetsItsTextBack)
{
    OpenJournaled({"alpha", "beta", "gamma"});
    NextGeneration();
    LineToUpper(task, Data(2));
    LineToUpper(task, Data(3));
    ASSERT_EQ(Layout(), ">T|alpha|BETA|GAMMA|B");
    EXPECT_EQ(UndoEntryCount(task), 2);

    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|alpha|beta|gamma|B");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(UndoEntryCount(task), 0);
    EXPECT_FALSE(LineIsJournaled(Data(2)));
}

TEST_F(UndoTest, DeletedLinesComeBackInPlace)
{
    struct Case {
        int topDataLine; // 0: the view starts at the top of file
        const char* afterDelete;
        const char* afterUndo;
    };
    const Case cases[] = {
        {0, ">T|1|7|B", ">T|1|2|3|4|5|6|7|B"},
        {2, "T|1|>7|B", "T|1|>2|3|4|5|6|7|B"},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.messages.clear();
        OpenJournaled({"1", "2", "3", "4", "5", "6", "7"});
        if (c.topDataLine > 0)
            TaskSetTopLine(task, Data(c.topDataLine));
        NextGeneration();
        task->modified = 0;
        std::vector<LineRecord*> block;
        for (int i = 2; i <= 6; i++)
            block.push_back(Data(i));
        TaskDeleteLine(task, Data(2), 5, 1, 0);
        ASSERT_EQ(Layout(), c.afterDelete) << c.topDataLine;
        // The deleted lines are kept for UNDO, not freed: one entry holds the block.
        EXPECT_EQ(UndoEntryCount(task), 1);
        for (LineRecord* line : block)
            EXPECT_TRUE(UndoHoldsLine(task, line));
        task->modified = 0;

        Run("UNDO");
        EXPECT_EQ(Layout(), c.afterUndo) << c.topDataLine;
        EXPECT_EQ(Messages(), "") << c.topDataLine;
        EXPECT_EQ(task->modified, 1) << c.topDataLine;
        EXPECT_EQ(LineGetNumber(Data(6)), 6) << "renumbered after the command";
    }
}

TEST_F(UndoTest, DeletedLineComesBackPlain)
{
    OpenJournaled({".LAB|one", "two"});
    LineSetPrefixCmd(Data(1), "CC");
    LineSetError(Data(1), 1);
    NextGeneration();
    Delete(1, 1);
    Run("UNDO");
    ASSERT_EQ(Layout(), ">T|one|two|B");
    EXPECT_FALSE(LineHasLabel(Data(1)));
    EXPECT_FALSE(LineHasPrefixCmd(Data(1)));
    EXPECT_FALSE(LineIsError(Data(1)));
}

TEST_F(UndoTest, InsertedLineIsTakenOutAgain)
{
    OpenJournaled({"one", "two"});
    NextGeneration();
    LineRecord* added = LineNew(task, "new", 3);
    LineSetType(added, LINE_DATA);
    TaskInsertLineBefore(task, Data(2), added);
    LineToUpper(task, added);
    ASSERT_EQ(Layout(), ">T|one|NEW|two|B");
    task->cursorRow = 3;

    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|one|two|B");
    EXPECT_EQ(UndoEntryCount(task), 0);
    EXPECT_EQ(TaskCursorRow(task), 3) << "row 3 still shows a line";
}

TEST_F(UndoTest, InsertedTopLineGivesTheViewToTheNextLine)
{
    OpenJournaled({"one", "two"});
    TaskSetTopLine(task, Data(1));
    NextGeneration();
    LineRecord* added = LineNew(task, "new", 3);
    LineSetType(added, LINE_DATA);
    TaskInsertLineBefore(task, Data(1), added);
    ASSERT_EQ(Layout(), "T|>new|one|two|B");
    task->cursorRow = 4; // the row of the bottom line, one row lower afterwards

    Run("UNDO");
    EXPECT_EQ(Layout(), "T|>one|two|B");
    EXPECT_EQ(TaskCursorRow(task), 3) << "moved up to the last row with a line";
}

// UNDO while inserted lines wait for text: the insertion ends first, and the
// untyped line goes with the rest of its generation.
TEST_F(UndoTest, OpenInsertionEndsBeforeTheStep)
{
    OpenJournaled({"one", "two"});
    NextGeneration();
    LineToUpper(task, Data(1));
    LineRecord* added = LineNew(task, nullptr, 0);
    LineSetType(added, LINE_DATA);
    TaskInsertLineBefore(task, Data(2), added);
    LineSetInsertPending(added, 1);
    task->inserted = LinePair{added, added};
    ASSERT_EQ(Layout(), ">T|ONE||two|B");

    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|one|two|B");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(UndoEntryCount(task), 0);
}

TEST_F(UndoTest, DataLineMadeFromColsLineTurnsBack)
{
    struct Case {
        const char* description;
        int kind;
    };
    const Case cases[] = {{"COLS|", LINE_COLS}, {"NOTE|a note", LINE_NOTE}};
    for (const Case& c : cases) {
        CloseAll();
        OpenJournaled({"one", c.description});
        LineRecord* special = At(2);
        NextGeneration();
        LineSetType(special, LINE_DATA);
        if (c.kind == LINE_COLS)
            LineSetWasCols(special, 1);
        else
            LineSetWasNote(special, 1);
        UndoLogInsert(task, special);

        Run("UNDO");
        EXPECT_EQ(LineGetType(At(2)), c.kind) << c.description;
        EXPECT_EQ(At(2), special) << "the line stays in the list";
        EXPECT_FALSE(LineWasCols(special) || LineWasNote(special)) << c.description;
    }
}

TEST_F(UndoTest, StepsWalkBackOverGenerations)
{
    struct Case {
        const char* command;
        const char* layout;
        int entriesLeft;
    };
    const Case cases[] = {
        {"UNDO", ">T|one|TWO|three|B", 1},
        {"UNDO 1", ">T|one|TWO|three|B", 1},
        {"undo 2", ">T|one|two|three|B", 0},
        {"UNDO 3", ">T|one|two|three|B", 0},
        {"UNDO 3X", ">T|one|two|three|B", 0},
        {"UNDO ALL", ">T|one|two|three|B", 0},
        {"undo all ", ">T|one|two|three|B", 0},
        {"UNDO 0", ">T|one|TWO|B", 2},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.messages.clear();
        OpenJournaled({"one", "two", "three"});
        NextGeneration();
        LineToUpper(task, Data(2));
        NextGeneration();
        Delete(3, 1);
        ASSERT_EQ(Layout(), ">T|one|TWO|B");

        Run(c.command);
        EXPECT_EQ(Layout(), c.layout) << c.command;
        EXPECT_EQ(UndoEntryCount(task), c.entriesLeft) << c.command;
        EXPECT_EQ(Messages(), "") << c.command << ": running out of entries is no error";
    }
}

TEST_F(UndoTest, TwoChangesOfOneLineInTwoGenerations)
{
    OpenJournaled({"abc"});
    NextGeneration();
    LineToUpper(task, Data(1));
    NextGeneration();
    LineToLower(task, Data(1));
    LineToUpper(task, Data(1));
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|ABC|B");
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|abc|B");
}

TEST_F(UndoTest, ChangeMarksGoWithTheTextTheyCameWith)
{
    OpenJournaled({"one", "two aa", "three aa"});
    Run("CHANGE one ONE");
    ASSERT_EQ(Layout(), ">T|ONE|two aa|three aa|B");
    ASSERT_TRUE(LineIsChanged(Data(1)));
    Run("CHANGE aa bb ALL");
    ASSERT_EQ(Layout(), ">T|ONE|two bb|three bb|B");
    ASSERT_TRUE(LineIsChanged(Data(2)));
    ASSERT_TRUE(LineIsChanged(Data(3)));

    // The second CHANGE taken back: its lines lose their marks, the line
    // the first CHANGE made keeps its own.
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|ONE|two aa|three aa|B");
    EXPECT_TRUE(LineIsChanged(Data(1)));
    EXPECT_FALSE(LineIsChanged(Data(2)));
    EXPECT_FALSE(LineIsChanged(Data(3)));
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|one|two aa|three aa|B");
    for (int i = 1; i <= 3; i++)
        EXPECT_FALSE(LineIsChanged(Data(i))) << "line " << i;
}

TEST_F(UndoTest, NothingToUndoIsReported)
{
    struct Case {
        const char* name;
        bool journal;     // the task has a journal
        bool changeFirst; // a change is journaled before the commands
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"empty journal", true, false, {"UNDO"}},
        {"empty journal, UNDO 3", true, false, {"UNDO 3"}},
        {"empty journal, UNDO ALL", true, false, {"UNDO ALL"}},
        {"no journal", false, false, {"UNDO"}},
        {"after UNDO OFF", true, true, {"UNDO OFF", "UNDO"}},
        {"after UNDO CLEAR", true, true, {"UNDO CLEAR", "UNDO"}},
        {"after all was undone", true, true, {"UNDO", "UNDO"}},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.messages.clear();
        if (c.journal) {
            OpenJournaled({"one"});
        } else {
            Open({"one"});
        }
        if (c.changeFirst) {
            NextGeneration();
            LineToUpper(task, Data(1));
        }
        const std::string before = c.changeFirst && c.commands[0] == "UNDO" ? ">T|one|B" : Layout();
        std::vector<ScenarioStep> steps;
        for (const std::string& command : c.commands)
            steps.push_back(Cmd(command));
        Run(steps);
        EXPECT_EQ(Messages(), kEmptyMessage) << c.name;
        EXPECT_EQ(Layout(), before) << c.name;
    }
}

TEST_F(UndoTest, UnknownOperandIsRefused)
{
    const char* const operands[] = {"FOO", "-1", "ALLX", "ONN", "A LONG OPERAND THAT IS NO KEYWORD AT ALL, NOT EVEN CLOSE"};
    for (const char* operand : operands) {
        CloseAll();
        fe.messages.clear();
        OpenJournaled({"one"});
        NextGeneration();
        LineToUpper(task, Data(1));
        Run(std::string("UNDO ") + operand);
        EXPECT_EQ(Messages(), kInvalidMessage) << operand;
        EXPECT_EQ(Layout(), ">T|ONE|B") << operand;
        EXPECT_EQ(UndoEntryCount(task), 1) << operand;
    }
}

TEST_F(UndoTest, SwitchCommands)
{
    struct Case {
        bool startOn;
        std::vector<std::string> commands;
        int enabled;
        const char* zundo;
        bool journal;
    };
    const Case cases[] = {
        {false, {"UNDO ON"}, 1, "TRUE", true},
        {true, {"UNDO OFF"}, 0, "FALSE", false},
        {true, {"undo toggle"}, 0, "FALSE", false},
        {false, {"UNDO TOGGLE"}, 1, "TRUE", true},
        {true, {"UNDO TOGGLE", "UNDO TOGGLE"}, 1, "TRUE", true},
        {false, {"UNDO TOGGLE", "UNDO TOGGLE"}, 0, "FALSE", false},
        {true, {"UNDO ON"}, 1, "TRUE", true},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.messages.clear();
        if (c.startOn)
            OpenJournaled({"one"});
        else
            Open({"one"});
        std::vector<ScenarioStep> steps;
        for (const std::string& command : c.commands)
            steps.push_back(Cmd(command));
        Run(steps);
        const std::string name = c.commands[0] + (c.startOn ? " from on" : " from off");
        EXPECT_EQ(SessUndoEnabled(session), c.enabled) << name;
        EXPECT_STREQ(VarGetValue(session, "ZUNDO"), c.zundo) << name;
        EXPECT_EQ(task->undoPool != nullptr, c.journal) << name;
        EXPECT_EQ(UndoJournaling(task), c.journal) << name;
        EXPECT_EQ(Messages(), "") << name;
        SessSetUndoEnabled(session, 0);
    }
}

TEST_F(UndoTest, ClearEmptiesTheJournalAndKeepsJournaling)
{
    OpenJournaled({"one", "two"});
    NextGeneration();
    LineToUpper(task, Data(1));
    Delete(2, 1);
    Run("UNDO CLEAR");
    EXPECT_EQ(UndoEntryCount(task), 0);
    EXPECT_EQ(Layout(), ">T|ONE|B");
    ASSERT_TRUE(UndoJournaling(task));

    NextGeneration();
    LineToLower(task, Data(1));
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|ONE|B");
    EXPECT_EQ(Messages(), "");
}

// UNDO OFF closes the journal of every task of the session, so a line freed
// while the switch is off cannot be replayed after UNDO ON; UNDO ON gives
// every task a journal again, so that every open file journals once more.
TEST_F(UndoTest, OffClosesTheJournalOfEveryTask)
{
    EditTask* first = OpenJournaled({"a1", "a2", "a3"});
    TaskNextChangeGen(first);
    LineToUpper(first, LineBelow(TaskFirstLine(first)));
    EditTask* second = OpenJournaled({"b1"});
    ASSERT_EQ(SessCurrentTask(session), second);
    ASSERT_EQ(UndoEntryCount(first), 1);

    Run("UNDO OFF");
    EXPECT_EQ(first->undoPool, nullptr);
    EXPECT_EQ(UndoEntryCount(first), 0);
    EXPECT_EQ(second->undoPool, nullptr);

    // Unjournaled now: the changed line is freed for good.
    TaskDeleteLine(first, LineBelow(TaskFirstLine(first)), 1, 1, 0);

    Run("UNDO ON");
    EXPECT_NE(second->undoPool, nullptr);
    EXPECT_NE(first->undoPool, nullptr) << "ON opens the journal of the file that is not current too";
    MakeCurrent(first);
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|a2|a3|B");
    EXPECT_EQ(Messages(), kEmptyMessage);

    // The file that was not current journals again.
    fe.Clear();
    TaskNextChangeGen(first);
    LineToUpper(first, LineBelow(TaskFirstLine(first)));
    ASSERT_EQ(Layout(), ">T|A2|a3|B");
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|a2|a3|B");
    EXPECT_EQ(Messages(), "");
}

TEST_F(UndoTest, CursorGoesBackToTheChangedColumn)
{
    struct Case {
        int32_t leftAtChange, colAtChange; // cursor column within the row
        int32_t leftAtUndo;
        int32_t leftAfter, colAfter;
    };
    // The prefix area is 6 columns wide: column 7 is the first shown data column.
    const Case cases[] = {
        {50, 11, 100, 54, 7},  // scrolled far right: back so the cursor shows
        {50, 11, 0, 0, 61},    // the column still shows: the view stays
        {20, 3, 40, 20, 7},    // in the prefix area: the first shown column
    };
    for (const Case& c : cases) {
        CloseAll();
        OpenJournaled({std::string(200, 'x')});
        task->cursorRow = 2;
        task->leftColumn = c.leftAtChange;
        task->cursorCol = c.colAtChange;
        NextGeneration();
        LineToUpper(task, Data(1));
        task->leftColumn = c.leftAtUndo;
        task->cursorCol = 30;

        Run("UNDO");
        EXPECT_EQ(TaskLeftColumn(task), c.leftAfter) << c.leftAtChange << "," << c.colAtChange;
        EXPECT_EQ(TaskCursorCol(task), c.colAfter) << c.leftAtChange << "," << c.colAtChange;
        EXPECT_EQ(LineText(Data(1)), std::string(200, 'x'));
    }
}

// Lines deleted one after the other where each was the successor of the
// block before join that block; a line elsewhere starts an entry of its own.
// UNDO puts each back in its place.
TEST_F(UndoTest, DeletedBlocksJoinOnlyWhenTheyFollowEachOther)
{
    OpenJournaled({"1", "2", "3", "4", "5", "6", "7", "8"});
    NextGeneration();
    TaskDeleteLine(task, Data(2), 1, 1, 0); // 2
    TaskDeleteLine(task, Data(2), 1, 1, 0); // 3, the successor of 2
    TaskDeleteLine(task, Data(4), 1, 1, 0); // 6: elsewhere
    TaskDeleteLine(task, Data(1), 1, 1, 0); // 1: above, not a successor
    ASSERT_EQ(Layout(), ">T|4|5|7|8|B");
    EXPECT_EQ(UndoEntryCount(task), 3);
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|1|2|3|4|5|6|7|8|B");
    EXPECT_EQ(Messages(), "");

    // A new change step starts a new entry even where the lines follow on.
    NextGeneration();
    TaskDeleteLine(task, Data(2), 1, 1, 0);
    NextGeneration();
    TaskDeleteLine(task, Data(2), 1, 1, 0);
    EXPECT_EQ(UndoEntryCount(task), 2);
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|1|3|4|5|6|7|8|B");
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|1|2|3|4|5|6|7|8|B");
}

TEST_F(UndoTest, JournalHoldsOnlyWhatItNames)
{
    OpenJournaled({"one", "two"});
    NextGeneration();
    LineRecord* gone = Data(1);
    EXPECT_FALSE(UndoHoldsLine(task, gone));
    Delete(1, 1);
    EXPECT_TRUE(UndoHoldsLine(task, gone));
    EXPECT_FALSE(UndoHoldsLine(task, Data(1)));
    EXPECT_FALSE(UndoHoldsLine(task, nullptr));
}

TEST_F(UndoTest, LoggingWithoutJournalDoesNothing)
{
    Open({"one"});
    SessSetUndoEnabled(session, 1);
    EXPECT_FALSE(UndoJournaling(task));
    UndoLogChange(task, Data(1));
    UndoLogInsert(task, Data(1));
    UndoLogDelete(task, Data(1), At(2));
    EXPECT_EQ(UndoEntryCount(task), 0);
    EXPECT_EQ(Layout(), ">T|one|B");
}

TEST_F(UndoTest, WithoutTaskOnlyTheSwitchActs)
{
    struct Case {
        const char* operands;
        const char* messages;
        int enabled;
    };
    const Case cases[] = {
        {"ON", "", 1},
        {"OFF", "", 0},
        {"TOGGLE", "", 1},
        {nullptr, "[1,2] Not in file EDIT, command ignored.\n", 0},
        {"ALL", "[1,2] Not in file EDIT, command ignored.\n", 0},
        {"CLEAR", "[1,2] Not in file EDIT, command ignored.\n", 0},
        {"BAD", kInvalidMessage, 0},
    };
    for (const Case& c : cases) {
        fe.messages.clear();
        SessSetUndoEnabled(session, 0);
        UndoCommand(session, c.operands);
        const char* name = c.operands != nullptr ? c.operands : "(none)";
        EXPECT_EQ(Messages(), c.messages) << name;
        EXPECT_EQ(SessUndoEnabled(session), c.enabled) << name;
    }
}

TEST_F(UndoTest, PaddedLineOfStrippedFileIsSavedWithoutItsPadding)
{
    struct Case {
        int32_t stripBlanks;
        bool padded;
        const char* restored;
    };
    const Case cases[] = {
        {1, true, "ab"},
        {1, false, "ab   "},
        {0, true, "ab   "},
    };
    for (const Case& c : cases) {
        CloseAll();
        OpenJournaled({"ab   "});
        task->profile->stripBlanks = c.stripBlanks;
        LineSetPadded(Data(1), c.padded ? 1 : 0);
        NextGeneration();
        LineToUpper(task, Data(1));
        Run("UNDO");
        EXPECT_EQ(LineText(Data(1)), c.restored) << c.stripBlanks << c.padded;
    }
}

} // namespace

namespace {

// Typing into three lines and pressing Enter is one step: one UNDO takes all
// three back, and a later Enter's typing is a step of its own.
TEST_F(UndoTest, TypingOnThreeLinesThenEnterIsOneStep)
{
    OpenJournaled({"alpha", "beta", "gamma", "delta"});
    const int firstDataColumn = task->prefixWidth + 1;
    for (int row = 2; row <= 4; row++) {
        Run({CursorAt(row, firstDataColumn)});
        ASSERT_EQ(CharIn(task, 'X'), 0) << row;
    }
    ASSERT_EQ(Layout(), ">T|Xlpha|Xeta|Xamma|delta|B");
    EditEnterProcess(task);

    Run({CursorAt(5, firstDataColumn)});
    ASSERT_EQ(CharIn(task, 'Y'), 0);
    EditEnterProcess(task);
    ASSERT_EQ(Layout(), ">T|Xlpha|Xeta|Xamma|Yelta|B");

    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|Xlpha|Xeta|Xamma|delta|B");
    Run("UNDO");
    EXPECT_EQ(Layout(), ">T|alpha|beta|gamma|delta|B");
    EXPECT_EQ(Messages(), "");
}

} // namespace
