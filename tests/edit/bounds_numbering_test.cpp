// BOUNDS, UNNUMBER, and RENUMBER and NUMBER refusing numbers that do not fit.
#include "edit/bounds_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "edit/enter.h"
#include "support/edit_scenario.h"

namespace {

class BoundsNumberingTest : public EditScenario {
protected:
    // Lets one test run a table of cases: it closes what the previous case opened, drops the
    // pointer to its task and clears the messages, so that each case sees only its own.
    void Fresh()
    {
        CloseAll();
        task = nullptr;
        fe.Clear();
    }

    std::string Bounds() { return std::to_string(TaskLeftBound(task)) + "-" + std::to_string(TaskRightBound(task)); }

    // Sets the profile fields directly instead of running a NUMBER command, so the lines keep the
    // text the test gave them. The numbers belong in columns 1 to 6 and run 100, 200, 300.
    void NumberCobol()
    {
        FileProfile* p = task->profile;
        p->numberType = NUMTYPE_COBOL;
        p->numberAuto = NUMAUTO_NONE;
        p->numberColStart = 1;
        p->numberColEnd = 6;
        p->numberStart = 100;
        p->numberIncrement = 100;
    }
};

TEST_F(BoundsNumberingTest, BoundsOperands)
{
    // The cases start from bounds 5-60 in records of 80. An asterisk keeps the bound on its side,
    // so "10 *" gives 10-60 and "* 30" gives 5-30, and no operands at all open the bounds to the
    // whole record. A refused command must leave 5-60 as it was, which is why those rows repeat
    // it.
    struct {
        const char* command;
        const char* bounds;
        const char* messages;
    } cases[] = {
        {"bounds 10 *", "10-60", ""},
        {"bounds * 30", "5-30", ""},
        {"bnds 2 40", "2-40", ""},
        {"bounds", "1-80", ""},
        {"bounds 10", "5-60", "[1,2] BOUNDS: parm two must be number or asterisk.\n"},
        {"bounds 20 10", "5-60", "[1,2] BOUNDS: right bound must greater or equal to left bound\n"},
        {"bounds 0 10", "5-60", "[1,2] BOUNDS: left bound may not be 0\n"},
        {"bounds x 10", "5-60", "[1,2] BOUNDS: parm one must be number or asterisk.\n"},
        {"bounds 5 x", "5-60", "[1,2] BOUNDS: parm two must be number or asterisk.\n"},
        {"bounds 5 81", "5-60", "[1,2] BOUNDS: bounds may not exceed the record length 80.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        ScenarioFile file;
        file.maxRecLen = 80;
        Open({"BNDS|", "data"}, file);
        TaskSetLeftBound(task, 5);
        TaskSetRightBound(task, 60);
        Run(c.command);
        EXPECT_EQ(Bounds(), c.bounds) << c.command;
        EXPECT_EQ(Messages(), c.messages) << c.command;
    }
}

TEST_F(BoundsNumberingTest, BoundsRedrawTheBndsLines)
{
    Open({"BNDS|", "data"});
    Run("bounds 3 *");
    Run("bounds * 7");
    // The second command keeps the left bound 3 set by the first, so the line shows < in column 3
    // and > in column 7.
    EXPECT_EQ(LineText(At(1)), "  <   >");
}

TEST_F(BoundsNumberingTest, BoundsWithoutOperandsFollowTheNumbering)
{
    // Without operands the bounds leave out the number columns: numbers in 1 to 6 move the left
    // bound to 7, and numbers in 73 to 80 move the right bound to 72. COBSTD also stops at 72
    // although its own number columns are at the front, which is where it differs from COBOL.
    struct {
        int32_t type, colStart, colEnd;
        const char* bounds;
    } cases[] = {
        {NUMTYPE_NONE, 0, 0, "1-80"},
        {NUMTYPE_COBSTD, 1, 6, "7-72"},
        {NUMTYPE_COBOL, 1, 6, "7-80"},
        {NUMTYPE_STANDARD, 73, 80, "1-72"},
    };
    for (const auto& c : cases) {
        Fresh();
        ScenarioFile file;
        file.maxRecLen = 80;
        Open({"data"}, file);
        task->profile->numberType = c.type;
        task->profile->numberColStart = c.colStart;
        task->profile->numberColEnd = c.colEnd;
        Run("bounds");
        EXPECT_EQ(Bounds(), c.bounds);
    }
}

TEST_F(BoundsNumberingTest, TypedBndsLineSetsTheBounds)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"BNDS|", "data"}, file);
    LineRecord* bnds = At(1);
    ASSERT_EQ(LineGetType(bnds), LINE_BNDS);
    // What the user typed into the BNDS line takes effect at Enter.
    LineSetText(task, bnds, "   <     >", 10);
    // These two calls stand in for the user's typing: one says that a BNDS line was changed, the
    // other says which. EditBndsLineApply then reads the bounds from the marks, < in column 4 and
    // > in column 10.
    TaskSetBndsTyped(task, 1);
    TaskSetBndsLine(task, bnds);
    EditBndsLineApply(task);
    EXPECT_EQ(Bounds(), "4-10");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(LineText(At(1)), "   <     >");
}

TEST_F(BoundsNumberingTest, UnnumberClearsTheNumberColumns)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"000100 one", "000200 two", "0003"}, file);
    NumberCobol();
    Run("unnumber");
    // The six digits are overwritten with blanks and not cut out, so the text stays in its column:
    // six blanks and the one that was already in column 7.
    EXPECT_EQ(LineText(Data(1)), "       one");
    EXPECT_EQ(LineText(Data(2)), "       two");
    EXPECT_EQ(LineText(Data(3)), "0003"); // shorter than the field's end
    EXPECT_EQ(task->profile->numberType, NUMTYPE_NONE);
    EXPECT_EQ(Messages(), "[1,2] Columns 1 to 6 cleared, line numbers now OFF for file type TEST.\n");
    EXPECT_EQ(TaskLinesChanged(task), 1);
}

TEST_F(BoundsNumberingTest, UnnumberRefusals)
{
    // The first case has numbering on, so only the unknown type word can be the reason for the
    // refusal. The other two differ only in the front end, whose 3270 form has the shorter
    // wording. The line must keep its digits in all three.
    struct {
        const char* command;
        bool numbered;
        bool is3270;
        const char* messages;
    } cases[] = {
        {"unnumber foo", true, false, "[1,2] Unknown line number type, unnumber command ignored.\n"},
        {"unnumber", false, false,
         "[1,2] Line numbering is currently off, specify line number type or set line numbering on in File "
         "Profile.\n"},
        {"unnumber", false, true,
         "[1,2] Line numbering currently off, specify line number type or set line numbering on in File "
         "Profile.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        if (c.is3270)
            Use3270();
        ScenarioFile file;
        file.maxRecLen = 80;
        Open({"000100 one"}, file);
        if (c.numbered)
            NumberCobol();
        Run(c.command);
        EXPECT_EQ(Messages(), c.messages) << c.command;
        EXPECT_EQ(LineText(Data(1)), "000100 one") << c.command;
    }
}

TEST_F(BoundsNumberingTest, Unnumber3270Message)
{
    Use3270();
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"000100 one"}, file);
    NumberCobol();
    Run("unnumber cobol");
    // Same outcome as in the test above for the other front end, with "Cols" in place of
    // "Columns".
    EXPECT_EQ(Messages(), "[1,2] Cols 1 to 6 cleared, line numbers now OFF for file type TEST.\n");
}

TEST_F(BoundsNumberingTest, RenumberAfterNumberCobol)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    Open({"       one", "       two"}, file);
    NumberCobol();
    Run("renumber");
    // The number fills the blank columns 1 to 6, and the blank in column 7 still separates it from
    // the text.
    EXPECT_EQ(LineText(Data(1)), "000100 one");
    EXPECT_EQ(LineText(Data(2)), "000200 two");
}

TEST_F(BoundsNumberingTest, NumbersThatOutgrowTheirFieldAreRefused)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    std::vector<std::string> lines(3, "       x");
    Open(lines, file);
    NumberCobol();
    task->profile->numberStart = 999000;
    task->profile->numberIncrement = 1000;
    Run("renumber");
    EXPECT_EQ(Messages(), "[1,2] Line number 1001000 does not fit in 6 columns, line numbers not changed.\n");
    EXPECT_EQ(LineText(Data(1)), "       x");
    EXPECT_EQ(LineText(Data(3)), "       x");
    // An increment of 0 would repeat the number.
    fe.Clear();
    task->profile->numberStart = 100;
    task->profile->numberIncrement = 0;
    Run("renumber");
    EXPECT_EQ(Messages(), "[1,2] Line number increment must be greater than 0, line numbers not changed.\n");
    EXPECT_EQ(LineText(Data(1)), "       x");
}

TEST_F(BoundsNumberingTest, NumberKeepsTheOldNumberingWhenNumbersWouldNotFit)
{
    ScenarioFile file;
    file.maxRecLen = 80;
    // NUMBER COBOL numbers from 100 by 100: 10000 lines need 7 digits.
    std::vector<std::string> lines(10000, "       x");
    Open(lines, file);
    Run("number cobol");
    EXPECT_EQ(Messages(), "[1,2] Line number 1000000 does not fit in 6 columns, line numbers not changed.\n");
    // The refused command must not leave the profile switched to COBOL numbering while the lines
    // carry no numbers.
    EXPECT_EQ(task->profile->numberType, NUMTYPE_NONE);
    EXPECT_EQ(LineText(Data(10000)), "       x");
}

} // namespace
