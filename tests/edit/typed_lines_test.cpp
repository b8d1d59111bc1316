// DATALINE and NOTELINE.
#include "edit/typed_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "support/edit_scenario.h"

namespace {

// Added to a data column, this gives the screen column: kPrefix + 4 is data column 4, and kPrefix
// + 1 is the first.
constexpr int kPrefix = 6;

class TypedLinesTest : public EditScenario {
protected:
    // Closes without opening, so each case supplies its own file. The pointer is reset because the
    // task it referred to has been closed.
    void Fresh()
    {
        CloseAll();
        task = nullptr;
        fe.Clear();
    }
};

// Matching quotes are removed and whatever follows the closing quote is dropped; the other kind of
// quote inside them is kept. An unclosed quote loses just its opening mark, and unquoted text is
// taken whole. From the top-of-file line, which has nothing above it, the new line goes directly
// below.
TEST_F(TypedLinesTest, InsertsAboveTheCursorLine)
{
    struct {
        int row;
        const char* command;
        const char* layout;
        // A data line counts as one changed line; a note is not part of the file's data and leaves
        // the count at 0.
        int modified;
    } cases[] = {
        {3, "dataline 'a b'", ">T|one|a b|two|B", 1},
        {3, "dataline \"x 'y'\" rest", ">T|one|x 'y'|two|B", 1},
        {3, "dataline plain words", ">T|one|plain words|two|B", 1},
        {3, "dataline 'open", ">T|one|open|two|B", 1},
        {2, "noteline remember", ">T|NOTE:remember|one|two|B", 0},
        {1, "noteline first", ">T|NOTE:first|one|two|B", 0}, // from the top-of-file line
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one", "two"});
        Run({CursorAt(c.row, kPrefix + 4), Cmd(c.command)});
        EXPECT_EQ(Layout(), c.layout) << c.command;
        EXPECT_EQ(TaskLinesChanged(task), c.modified) << c.command;
        EXPECT_EQ(Messages(), "") << c.command;
        // The cursor began in column 10, so this shows that the command moves it to the start of
        // the row.
        EXPECT_EQ(TaskCursorCol(task), 1) << c.command;
    }
}

// An operand made only of blanks counts as missing. Row 0 is above the top-of-file line, so there
// is no line to insert at, and the command is refused although its text is valid.
TEST_F(TypedLinesTest, Refusals)
{
    struct {
        int row;
        const char* command;
        const char* messages;
    } cases[] = {
        {2, "dataline", "[1,1] DATALINE reqires one parameter:  P1 = line text\n"},
        {2, "noteline   ", "[1,1] NOTELINE reqires one parameter:  P1 = line text\n"},
        {0, "dataline x", "[1,2] DATALINE must be in data area, command ignored.\n"},
        {0, "noteline x", "[1,2] NOTELINE must be in data area, command ignored.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Open({"one"});
        Run({CursorAt(c.row, kPrefix + 1), Cmd(c.command)});
        EXPECT_EQ(Messages(), c.messages) << c.command;
        EXPECT_EQ(Layout(), ">T|one|B") << c.command;
    }
}

TEST_F(TypedLinesTest, DatalineNeverPassesTheRecordLength)
{
    ScenarioFile file;
    file.maxRecLen = 10;
    Open({"one"}, file);
    // The operand has 13 characters and the limit is 10, so the last three are cut and a message
    // says so.
    Run({CursorAt(2, kPrefix + 1), Cmd("dataline 0123456789ABC")});
    EXPECT_EQ(Layout(), ">T|0123456789|one|B");
    EXPECT_EQ(Messages(), "[1,2] DATALINE text longer than the record length 10, cut to that length.\n");
    fe.Clear();
    // Exactly ten characters fit, so there is no message. The earlier one was cleared first, or it
    // would still be found here.
    Run({CursorAt(2, kPrefix + 1), Cmd("dataline 0123456789")});
    EXPECT_EQ(Messages(), "");
}

// The layout and the list count are both checked. The count of 3 covers the top line, "one" and
// the bottom line, so a record left behind in the list would show up.
TEST_F(TypedLinesTest, UndoTakesADatalineAway)
{
    Open({"one"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    Run({CursorAt(2, kPrefix + 1), Cmd("dataline new")});
    ASSERT_EQ(Layout(), ">T|new|one|B");
    Run("undo");
    EXPECT_EQ(Layout(), ">T|one|B");
    // The new line was journaled once: one UNDO takes it away and the
    // line count is what it was before.
    EXPECT_EQ(ListCount(&task->lines), 3);
}

} // namespace
