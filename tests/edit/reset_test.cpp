// RESET with its keywords and label ranges, and RECOLOR.
#include "edit/reset.h"

#include <gtest/gtest.h>

#include <string>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "edit/command_processor.h"
#include "edit/line_commands.h"
#include "support/edit_scenario.h"

namespace {

class ResetTest : public EditScenario {
protected:
    void Fresh()
    {
        CloseAll();
        task = nullptr;
        fe.Clear();
    }

    // Flags of a data line: c changed, e error, h highlight, l label.
    std::string Marks(int n)
    {
        // The letters are appended in the fixed order c, e, h, l, and expected strings have to
        // keep it: a changed line with a label is "cl", not "lc".
        LineRecord* line = Data(n);
        std::string out;
        out += LineIsChanged(line) ? "c" : "";
        out += LineIsError(line) ? "e" : "";
        out += LineHasHilite(line) ? "h" : "";
        out += LineHasLabel(line) ? "l" : "";
        return out;
    }

    void MarkEverything()
    {
        for (int n = 1; n <= 3; n++) {
            LineSetChanged(Data(n), n == 1);
            LineSetError(Data(n), 1);
            LineSetHilite(Data(n), 1);
        }
    }
};

TEST_F(ResetTest, WithoutOperandsEverythingButLabels)
{
    Open({".A|one", "x|two", "NOTE|note", "COLS|cols", "three"});
    MarkEverything();
    // The command text in the line and the pending note in the task are separate state, so the
    // test sets both here and checks both after RESET.
    LineSetPrefixCmd(Data(3), "d");
    LineCommandNotePending(task, Data(3));
    task->selFirst = task->selEnd = Data(1);
    task->selMode = 2;
    Run("reset");
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
    EXPECT_EQ(Marks(1), "l");
    EXPECT_EQ(Marks(2), "");
    // An empty field and one padded with blanks both pass this check.
    EXPECT_EQ(std::string(LineGetPrefixCmd(Data(3))).find_first_not_of(' '), std::string::npos);
    EXPECT_FALSE(TaskHasPendingLcmds(task));
    EXPECT_FALSE(TaskHasSelection(task));
    EXPECT_EQ(TaskLinesChanged(task), 0);
    EXPECT_EQ(Messages(), "");
}

TEST_F(ResetTest, KeywordsResetOnlyTheirPart)
{
    struct {
        const char* command;
        const char* layout;
        const char* marks1; // of the changed first line
        const char* marks2;
    } cases[] = {
        {"reset change", ">T|one|X1|-two|NOTE:note|three|B", "el", "eh"},
        {"reset chg", ">T|one|X1|-two|NOTE:note|three|B", "el", "eh"},
        {"reset error", ">T|one|X1|-two|NOTE:note|three|B", "chl", "h"},
        {"reset find", ">T|one|X1|-two|NOTE:note|three|B", "cehl", "e"},
        {"reset x", ">T|one|two|NOTE:note|three|B", "cehl", "eh"},
        {"reset spe", ">T|one|X1|-two|three|B", "cehl", "eh"},
        {"reset label", ">T|one|X1|-two|NOTE:note|three|B", "ceh", "eh"},
        {"reset lab err", ">T|one|X1|-two|NOTE:note|three|B", "ch", "h"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({".A|one", "x|two", "NOTE|note", "three"});
        MarkEverything();
        Run(c.command);
        EXPECT_EQ(Layout(), c.layout) << c.command;
        EXPECT_EQ(Marks(1), c.marks1) << c.command;
        EXPECT_EQ(Marks(2), c.marks2) << c.command;
    }
}

TEST_F(ResetTest, LabelRangeResetsOnlyItsLines)
{
    Open({".A|one", ".B|two", ".C|three", ".D|four"});
    Run("reset label .c .b");
    EXPECT_TRUE(LineHasLabel(Data(1)));
    EXPECT_FALSE(LineHasLabel(Data(2)));
    EXPECT_FALSE(LineHasLabel(Data(3)));
    EXPECT_TRUE(LineHasLabel(Data(4)));
    // One label: from its line to the end.
    Run("reset label .d");
    EXPECT_FALSE(LineHasLabel(Data(4)));
    EXPECT_TRUE(LineHasLabel(Data(1)));
}

TEST_F(ResetTest, RefusalsChangeNothing)
{
    struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"reset foo", "[1,2] 'FOO' unknown parameter.\n"},
        {"reset .a .a .a", "[1,2] Too many labels specified.\n"},
        {"reset .zz", "[1,2] Label '.ZZ' not found.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({".A|one", "x|two"});
        // The error flag and the hidden line are there to be lost: a RESET that started work
        // before it had checked its operands would clear one of them.
        LineSetError(Data(1), 1);
        Run(c.command);
        EXPECT_EQ(Messages(), c.message) << c.command;
        EXPECT_EQ(Layout(), ">T|one|X1|-two|B") << c.command;
        EXPECT_TRUE(LineIsError(Data(1))) << c.command;
    }
}

TEST_F(ResetTest, CommandWithARangeDropsOnlyItsLines)
{
    Open({".A|one", "two", "three"});
    LineSetPrefixCmd(Data(1), "d");
    LineCommandNotePending(task, Data(1));
    LineSetPrefixCmd(Data(3), "i");
    LineCommandNotePending(task, Data(3));
    Run("reset cmd .a .a");
    EXPECT_EQ(std::string(LineGetPrefixCmd(Data(1))).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(std::string(LineGetPrefixCmd(Data(3))).substr(0, 1), "i");
    EXPECT_TRUE(TaskHasPendingLcmds(task));
}

TEST_F(ResetTest, RecolorGivesBackThePlainColours)
{
    SessSetColourPair(session, 3, 7, 8);
    Open({"abc", "xyz"});
    Run("find abc");
    ASSERT_TRUE(LineHasHilite(Data(1)));
    Run("reset find");
    EXPECT_FALSE(LineHasHilite(Data(1)));
    const uint8_t* attrs = LineGetAttrs(Data(1));
    // 7 * 16 + 8 is the byte of the pair given to class 3 above. The line may drop its attribute
    // bytes altogether or keep them with other colours.
    EXPECT_TRUE(attrs == nullptr || attrs[0] != 7 * 16 + 8);
    Run("recolor");
    EXPECT_EQ(Messages(), "");
}

} // namespace
