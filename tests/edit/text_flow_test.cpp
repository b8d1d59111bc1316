// TF: re-wrapping paragraphs to a width, with indentation, list items,
// two blanks after a sentence, and the lines that end a paragraph.
#include "edit/text_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "support/edit_scenario.h"

namespace {

class TextFlowTest : public EditScenario {
protected:
    // Each run starts with a newly opened file and no old messages, so a check on Messages() sees
    // this run alone. The record length is a parameter because it limits the flowed lines in
    // addition to the TF width.
    void Fresh(const std::vector<std::string>& lines, int32_t maxRecLen = 255)
    {
        CloseAll();
        fe.Clear();
        ScenarioFile file;
        file.maxRecLen = maxRecLen;
        Open(lines, file);
    }
};

TEST_F(TextFlowTest, ParagraphsFlowToTheWidth)
{
    const struct {
        std::vector<std::string> lines;
        // The number is the last column a line may use, with indentation and list mark counted.
        // With tf12, "aaa bbb ccc" takes 11 columns and "ddd" would make it 15, so it starts the
        // next line. With tf10, "1. aaa bbb" fills the width exactly and still fits.
        const char* tf;
        const char* layout;
    } cases[] = {
        {{"aaa bbb", "ccc", "ddd eee fff"}, "tf12", ">T|aaa bbb ccc|ddd eee fff|B"},
        {{"aaa", "bbb", "", "ccc"}, "tf20", ">T|aaa bbb||ccc|B"},
        // Indentation is kept.
        {{"  aaa bbb ccc", "  ddd"}, "tf10", ">T|  aaa bbb|  ccc ddd|B"},
        // A list item hangs its continuation lines under its text.
        {{"- aaa bbb ccc", "  ddd"}, "tf10", ">T|- aaa bbb|  ccc ddd|B"},
        {{"1. aaa bbb ccc"}, "tf10", ">T|1. aaa bbb|   ccc|B"},
        // Lines that begin with '.', ':' or '<' are not part of the paragraph.
        {{"aaa", ".dot", "bbb"}, "tf20", ">T|aaa|.dot|bbb|B"},
        {{"aaa", ":tag", "bbb"}, "tf20", ">T|aaa|:tag|bbb|B"},
        {{"aaa", "<p>", "bbb"}, "tf20", ">T|aaa|<p>|bbb|B"},
        // Another indentation ends it as well.
        {{"aaa", "  bbb"}, "tf20", ">T|aaa|  bbb|B"},
        // A word longer than the width stands alone.
        {{"a bbbbbbbbbbbb c"}, "tf5", ">T|a|bbbbbbbbbbbb|c|B"},
    };
    for (const auto& c : cases) {
        Fresh(c.lines);
        // TF is a line command: it is typed in the prefix of the first data line, and nothing
        // flows until Enter is pressed.
        Run({TypePrefix(1, c.tf), PressEnter()});
        EXPECT_EQ(Layout(), c.layout) << c.layout;
        EXPECT_EQ(Messages(), "") << c.layout;
    }
}

// The setting changes blanks inside a source line as well as those at a join. "It is. Yes?" gets a
// second blank in the middle, and "Done" from the next line follows the question mark after two.
// Both values are set explicitly so that neither half depends on a default.
TEST_F(TextFlowTest, TwoBlanksAfterASentenceWhenAsked)
{
    VarSetValue(session, "ZCHECKFULLSTOP", "TRUE");
    Fresh({"It is. Yes?", "Done"});
    Run({TypePrefix(1, "tf30"), PressEnter()});
    EXPECT_EQ(Layout(), ">T|It is.  Yes?  Done|B");
    // Without the setting one blank does.
    VarSetValue(session, "ZCHECKFULLSTOP", "FALSE");
    Fresh({"It is. Yes?", "Done"});
    Run({TypePrefix(1, "tf30"), PressEnter()});
    EXPECT_EQ(Layout(), ">T|It is. Yes? Done|B");
}

TEST_F(TextFlowTest, RefusalsAndLinesThatDoNotStart)
{
    // An empty line and a line of blanks get different messages. In the third case the text starts
    // in column 7, so columns 1 to 3 hold nothing that could flow. Each refusal leaves the file
    // unchanged.
    const struct {
        std::vector<std::string> lines;
        const char* tf;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{"", "aaa"}, "tf10", ">T||aaa|B", "[1,2] Can not start text flow on empty line.\n"},
        {{"   ", "aaa"}, "tf10", ">T|   |aaa|B", "[1,2] Can not start text flow on blank line.\n"},
        {{"      aaa"}, "tf3", ">T|      aaa|B", "[1,2] Line is blank up to text flow column, can not flow.\n"},
    };
    for (const auto& c : cases) {
        Fresh(c.lines);
        Run({TypePrefix(1, c.tf), PressEnter()});
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(TextFlowTest, ALineIndentedLessThanTheLeftBoundDoesNothing)
{
    Fresh({"aaa bbb", "ccc"});
    // The text begins in column 1, left of the bound at 3, so the two lines are not joined even
    // though "aaa bbb ccc" would fit in 20 columns. The bound is set after Fresh because it
    // belongs to the opened task's profile.
    task->profile->boundLeft = 3;
    Run({TypePrefix(1, "tf20"), PressEnter()});
    EXPECT_EQ(Layout(), ">T|aaa bbb|ccc|B");
}

TEST_F(TextFlowTest, APendingLineCommandEndsTheParagraph)
{
    Fresh({"aaa", "bbb", "ccc"});
    // The command is put straight into the record of the third line, so it is already pending when
    // TF runs. The flow stops above that line: "aaa" and "bbb" are joined and "ccc" is left out.
    LineSetPrefixCmd(Data(3), "i");
    Run({TypePrefix(1, "tf20"), PressEnter()});
    EXPECT_NE(Messages().find("TF ended by line with pending line command."), std::string::npos);
    EXPECT_EQ(LineText(Data(1)), "aaa bbb");
}

// A width of 40 exceeds the record length of 12, so the record length has to win. The word of 30
// letters cannot fit in one record and must be spread over at least three.
TEST_F(TextFlowTest, NoLineGrowsPastTheRecordLength)
{
    Fresh({"a " + std::string(30, 'w') + " b"}, 12);
    Run({TypePrefix(1, "tf40"), PressEnter()});
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l)) {
        if (LineIsData(l)) {
            EXPECT_LE(LineGetLength(l), 12) << LineText(l);
        }
    }
    // Collecting the non-blank characters from top to bottom shows that splitting the word neither
    // lost, doubled nor reordered a character, wherever the breaks fall.
    std::string words;
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        if (LineIsData(l))
            for (char ch : LineText(l))
                if (ch != ' ')
                    words += ch;
    EXPECT_EQ(words, "a" + std::string(30, 'w') + "b");
}

// Joining the lines alters one record and removes another. A single undo has to bring back both.
TEST_F(TextFlowTest, TextFlowIsUndoneAsOneChange)
{
    Fresh({"aaa", "bbb"});
    SessSetUndoEnabled(session, 1);
    UndoJournalStart(task);
    Run({TypePrefix(1, "tf20"), PressEnter()});
    EXPECT_EQ(Layout(), ">T|aaa bbb|B");
    Run("undo");
    EXPECT_EQ(Layout(), ">T|aaa|bbb|B");
}

} // namespace
