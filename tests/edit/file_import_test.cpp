// IMPORT and COPYL: record ranges, NOTE lines, destinations and refusals.
#include "edit/file_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// Each case opens a small document named EDITED.TXT in a scratch directory, runs one import
// command against a file in that directory and compares the resulting layout and messages. Source
// files are given by bare name, yet the message expected for a missing one shows its full path in
// the scratch directory.
class FileImportTest : public EditScenario {
protected:
    ScratchDir dir;
    std::string fileName;
    std::string source;

    void SetUp() override
    {
        EditScenario::SetUp();
        fileName = dir.Join("EDITED.TXT");
        // The fourth record ends in a bare LF and the others in CR LF, so the expected five
        // records also show that both line ends are accepted in one file.
        source = dir.Write("FIVE.TXT", "r1\r\nr2\r\nr3\r\nr4\nr5\r\n");
    }
    void Fresh(const std::vector<std::string>& lines = {"one", "two"}, int32_t maxRecLen = 255)
    {
        // The former document and the front end's recorded messages go first, otherwise a table
        // row would see results of the row before it.
        CloseAll();
        fe.Clear();
        ScenarioFile file;
        // The pointer is taken from the fixture's member, which lives through the whole test, and
        // not from a local string.
        file.fileName = fileName.c_str();
        file.maxRecLen = maxRecLen;
        Open(lines, file);
    }
};

TEST_F(FileImportTest, RecordRangesAndTheirRefusals)
{
    // A range includes both ends, so "3 3" gives the single record r3, and the numbers may stand
    // before or after the name. With five records, 200 is past the end, and a refused range leaves
    // the document as it was.
    const struct {
        const char* operands;
        const char* layout;
        const char* messages;
    } cases[] = {
        {"FIVE.TXT", ">T|one|r1|r2|r3|r4|r5|two|B", ""},
        {"2 3 FIVE.TXT", ">T|one|r2|r3|two|B", ""},
        // Without a last record the file is read to its end.
        {"4 FIVE.TXT", ">T|one|r4|r5|two|B", ""},
        {"FIVE.TXT 3 3", ">T|one|r3|two|B", ""},
        {"5 3 FIVE.TXT", ">T|one|two|B", "[1,2] End line number must be >= start line number.\n"},
        {"0 FIVE.TXT", ">T|one|two|B", "[1,2] Start/end line number must be >= 1.\n"},
        {"200 FIVE.TXT", ">T|one|two|B", "[1,2] Start line number is not in file.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        // Row 1 is the top-of-file line, so row 3 is "two" and the records go in above it.
        Run({CursorAt(3, 7), Cmd(std::string("import ") + c.operands)});
        EXPECT_EQ(Layout(), c.layout) << c.operands;
        EXPECT_EQ(Messages(), c.messages) << c.operands;
    }
}

TEST_F(FileImportTest, FileRefusals)
{
    dir.MakeDir("SUB");
    const struct {
        std::string operands;
        std::string messages;
    } cases[] = {
        {"NONE.TXT", "[1,2] '" + dir.Join("NONE.TXT") + "' does not exist or is not accessible.\n"},
        {"SUB", "[1,2] Not allowed to specify directory only.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Run({CursorAt(1, 7), Cmd("import " + c.operands)});
        EXPECT_EQ(Messages(), c.messages) << c.operands;
        EXPECT_EQ(Layout(), ">T|one|two|B");
    }
}

TEST_F(FileImportTest, QuotedNamesAndNotes)
{
    dir.Write("WITH BLANK.TXT", "n1\r\nn2\r\n");
    Fresh();
    // The quotes keep the blank inside the name; ASNOTES stands before it as a keyword.
    Run({CursorAt(1, 7), Cmd("import asnotes \"WITH BLANK.TXT\"")});
    EXPECT_EQ(Layout(), ">T|NOTE:n1|NOTE:n2|one|two|B");
    // NOTE lines are no data: the data lines keep their count.
    int data = 0;
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        data += LineIsData(l) ? 1 : 0;
    EXPECT_EQ(data, 2);
}

TEST_F(FileImportTest, DestinationRules)
{
    Fresh();
    // Row 0 is the command field, which names no destination in a file that has lines.
    Run({CursorAt(0, 0), Cmd("import FIVE.TXT")});
    EXPECT_EQ(Messages(), "[1,2] Put cursor on data line where lines are to be inserted.\n");
    // An empty file takes the lines before its bottom line.
    Fresh({});
    Run({CursorAt(0, 0), Cmd("import 1 2 FIVE.TXT")});
    EXPECT_EQ(Layout(), ">T|r1|r2|B");
    // In BROWSE nothing is imported.
    CloseAll();
    fe.Clear();
    ScenarioFile browse;
    browse.fileName = fileName.c_str();
    browse.browse = true;
    Open({"one"}, browse);
    Run({CursorAt(1, 7), Cmd("import FIVE.TXT")});
    EXPECT_EQ(Messages(), "[1,2] In BROWSE, no modify allowed\n");
}

TEST_F(FileImportTest, ARecordTooLongEndsTheImportUnlessTheLengthMayGrow)
{
    // With a limit of 10 the 20-character second record stops the reading. "ok", already inserted,
    // stays, and "after" is not reached.
    dir.Write("LONG.TXT", "ok\r\n" + std::string(20, 'x') + "\r\nafter\r\n");
    Fresh({"one"}, 10);
    task->profile->autoIncreaseRecLen = 0;
    Run({CursorAt(1, 7), Cmd("import LONG.TXT")});
    EXPECT_EQ(Layout(), ">T|ok|one|B");
    EXPECT_EQ(Messages(),
              "[1,2] Import file contains a record which exceeds maxiumum record length, import terminated.\n");

    ScratchDir profiles;
    VarSetValue(session, "ZPATH.FILEPROFILES", profiles.path().c_str());
    Fresh({"one"}, 10);
    task->profile->autoIncreaseRecLen = 1;
    task->profile->autoIncreaseNotify = 0;
    Run({CursorAt(1, 7), Cmd("import LONG.TXT")});
    EXPECT_EQ(Layout(), ">T|ok|" + std::string(20, 'x') + "|after|one|B");
    // The limit goes from 10 to 266, not just to the 20 characters the record needs.
    EXPECT_EQ(task->profile->maxRecLen, 266);
}

TEST_F(FileImportTest, CopyLUsesTheAOrBLine)
{
    // A puts the records after its line and B before it. Enter is pressed first so that the line
    // command is already pending when COPYL looks for a destination; without one the command is
    // refused.
    const struct {
        std::vector<ScenarioStep> steps;
        const char* layout;
        const char* messages;
    } cases[] = {
        {{TypePrefix(2, "a"), PressEnter(), Cmd("copyl 1 2 FIVE.TXT")}, ">T|one|two|r1|r2|B", ""},
        {{TypePrefix(1, "b"), PressEnter(), Cmd("copyl 5 FIVE.TXT")}, ">T|r5|one|two|B", ""},
        {{Cmd("copyl FIVE.TXT")}, ">T|one|two|B", "[1,2] Use A or B line command to set destination for COPYL.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        Run(c.steps);
        EXPECT_EQ(Layout(), c.layout);
        EXPECT_EQ(Messages(), c.messages);
    }
}

// A front end with a COPYL panel: COPYL without operands shows it before
// anything else, and the A line stays for the panel's command.
TEST_F(FileImportTest, CopyLWithoutOperandsLeavesTheDestinationToThePanel)
{
    Fresh();
    fe.missingNameRoute = NAME_PANEL_SHOWN;
    Run({TypePrefix(1, "a"), PressEnter(), Cmd("copyl")});
    EXPECT_EQ(fe.missingNames, std::vector<std::string>{"COPYL"});
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Layout(), ">T|one|two|B");
    // The A typed before the first COPYL is still pending, so r4 and r5 land below "one" without a
    // new line command.
    Run("copyl \"" + source + "\" 4");
    EXPECT_EQ(Layout(), ">T|one|r4|r5|two|B");
}

TEST_F(FileImportTest, TabsBecomeBlanksToTheNextStop)
{
    dir.Write("TABS.TXT", "a\tb\r\n");
    Fresh();
    // The tab setting belongs to the profile of the task just opened, so it must follow Fresh.
    // With stops every 4 columns the tab after "a" in column 1 leads to column 5, which leaves
    // three blanks before "b".
    task->profile->tabsIn = 4;
    Run({CursorAt(1, 7), Cmd("import TABS.TXT")});
    EXPECT_EQ(Layout(), ">T|a   b|one|two|B");
}

} // namespace
