// COLSCOPY, COLSCUT, COLSDELETE, COLSINSERT and COLSPASTE through the edit
// command processor.
#include "edit/cols_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "support/edit_scenario.h"

namespace {

// Each test types a COLS command and compares three results: the layout of the lines, the
// clipboard text and the messages. A refused command must leave the lines as they were.
class ColsCommandsTest : public EditScenario {
protected:
    // The clipboard is emptied too, because every case of the first table compares it and a text
    // left by COLSCOPY would fail the next COLSDELETE.
    void Fresh()
    {
        CloseAll();
        fe.Clear();
        fe.clipboard.clear();
        fe.clipboardHasText = false;
    }
    void Clip(const std::string& text)
    {
        fe.clipboard = text;
        fe.clipboardHasText = true;
    }
};

TEST_F(ColsCommandsTest, ColumnCommandsWithOperands)
{
    const struct {
        const char* line;
        // A string and not a pointer, since the case with 60 inserted blanks is put together at
        // run time. That case asks for 70 columns and still inserts the 60 allowed.
        std::string layout;
        // The short line ab has only column 2 of columns 2 and 3, so its row is "b" and one blank.
        // Deleting and inserting leave the clipboard empty.
        const char* clipboard;
        const char* messages;
    } cases[] = {
                // Copying pads the lines themselves to the last column.
        {"colscopy 2 3", ">T|abcdef|ab |B", "bc\r\nb \r\n", ""},
        {"colscut 2 3", ">T|adef|a|B", "bc\r\nb \r\n", ""},
        {"colsdelete 2 3", ">T|adef|a|B", "", ""},
        {"colsdelete 2", ">T|acdef|a|B", "", ""},
                // With operands the first changed line goes to the top; lines that
        // end before the column get nothing.
        {"colsinsert 5", "T|>abcd     ef|ab|B", "", ""},
        {"colsinsert 3 2", "T|>ab  cdef|ab|B", "", ""},
        {"colsinsert 2 70", "T|>a" + std::string(60, ' ') + "bcdef|a" + std::string(60, ' ') + "b|B", "",
         "[1,2] Insert limited to 60 columns, repeat command if more needed.\n"},
        {"colscopy 0 3", ">T|abcdef|ab|B", "", "[1,2] Start column must be 1 or greater.\n"},
        {"colscopy 4 3", ">T|abcdef|ab|B", "", "[1,2] End column must be equal or greater than start column.\n"},
        {"colscopy 2 x", ">T|abcdef|ab|B", "", "[1,2] Parameter must be column number or label.\n"},
        {"colscopy", ">T|abcdef|ab|B", "", "[1,2] No selection, and no parameters specified.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"abcdef", "ab"});
        Run(c.line);
        EXPECT_EQ(Layout(), c.layout) << c.line;
        EXPECT_EQ(fe.clipboard, c.clipboard) << c.line;
        EXPECT_EQ(Messages(), c.messages) << c.line;
    }
}

TEST_F(ColsCommandsTest, LabelsLimitTheLines)
{
    Open({"abc", ".A|abc", ".B|abc", "abc"});
    // Only the two labelled lines and those between them lose column 1; the lines around them keep
    // abc.
    Run("colsdelete 1 .a .b");
    // The first line of the range is brought to the top.
    EXPECT_EQ(Layout(), "T|abc|>bc|bc|abc|B");
}

TEST_F(ColsCommandsTest, AStreamSelectionIsNoRectangle)
{
    Open({"abcdef"});
    // A stream has no fixed columns, so the command refuses it rather than deleting the three
    // characters.
    Run({Cmd("select stream 1 1 1 3"), Cmd("colsdelete")});
    EXPECT_EQ(Messages(), "[1,2] Selection is stream, use CTRL + Mouse to select rectangle.\n");
    EXPECT_EQ(Layout(), ">T|abcdef|B");
}

TEST_F(ColsCommandsTest, ColsPasteInsertsAtTheColumnAndAddsLinesAtTheEnd)
{
    Open({"abc", "def"});
    Clip("12\r\n34\r\n56\r\n");
    // Screen column 8 is data column 2. From the top line the paste begins at the first data line.
    // The third row, 56, finds no line left, so a new one is added with a blank in column 1.
    Run({CursorAt(1, 8), Cmd("colspaste")});
    EXPECT_EQ(Layout(), ">T|a12bc|d34ef| 56|B");
    EXPECT_EQ(Messages(), "");
}

TEST_F(ColsCommandsTest, ColsPasteStopsAtALineOfAnotherLength)
{
    Open({"abc", "def", "ghi"});
    Clip("12\r\n345\r\n67\r\n");
    // The operand 2 wins over the cursor, which is on data column 1. The first row sets the width
    // to 2; the second has 3 characters and ends the command, but the line already pasted stays
    // changed.
    Run({CursorAt(1, 7), Cmd("colspaste 2")});
    EXPECT_EQ(Layout(), ">T|a12bc|def|ghi|B");
    EXPECT_EQ(Messages(), "[1,2] COLSPASTE clipboard lines do not have uniform length, can not continue.\n");
}

TEST_F(ColsCommandsTest, ColsPasteRefusals)
{
    const struct {
        const char* clip;
        // Column 3 is in the prefix, since data starts at screen column 7. An operand that is no
        // column is refused even with the cursor well placed.
        std::vector<ScenarioStep> steps;
        const char* messages;
    } cases[] = {
        {"ab", {CursorAt(1, 7), Cmd("colspaste")},
         "[1,2] COLSPASTE clipboard contains stream, can not do column paste.\n"},
        {nullptr, {CursorAt(1, 7), Cmd("colspaste")}, "[1,2] COLSPASTE clipboard is empty.\n"},
        {"ab\r\n", {CursorAt(1, 3), Cmd("colspaste")}, "[1,2] COLSPASTE paste column must be in data area.\n"},
        {"ab\r\n", {CursorAt(1, 7), Cmd("colspaste 1 2")}, "[1,2] COLSPASTE only allowed to specify one column.\n"},
        {"ab\r\n", {CursorAt(1, 7), Cmd("colspaste x")},
         "[1,2] COLSPASTE parameter must be column number or label.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"abc"});
        if (c.clip != nullptr)
            Clip(c.clip);
        Run(c.steps);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Layout(), ">T|abc|B");
    }
}

TEST_F(ColsCommandsTest, ColsPasteRefusesAFieldWiderThanItsLimit)
{
    Open({"abc"});
    // One character more than the limit of 1023.
    Clip(std::string(1024, 'x') + "\r\n");
    Run({CursorAt(1, 7), Cmd("colspaste")});
    EXPECT_EQ(Messages(), "[1,2] COLSPASTE max width allowed for cols paste field is 1023.\n");
}

} // namespace
