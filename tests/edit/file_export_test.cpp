// EXPORT, CREATE and REPLACE: what lands in the target, and that a refused
// or failed write leaves an existing target byte for byte as it was.
#include "edit/file_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/platform.h"
#include "edit/line_commands.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

constexpr const char* kOld = "old contents\r\nstay here\r\n";

// A prefix field without its trailing blanks.
std::string Trimmed(const char* field)
{
    std::string s(field != nullptr ? field : "");
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

class FileExportTest : public EditScenario {
protected:
    ScratchDir dir;
    std::string fileName;

    void SetUp() override
    {
        EditScenario::SetUp();
        fileName = dir.Join("EDITED.TXT");
    }
    void Fresh(const std::vector<std::string>& lines = {"one", "two", "three"})
    {
        CloseAll();
        fe.Clear();
        ScenarioFile file;
        file.fileName = fileName.c_str();
        Open(lines, file);
    }
};

TEST_F(FileExportTest, ExportWritesTheSelectedLinesWhole)
{
    Fresh();
    Run({Cmd("select stream 1 2 2 1"), Cmd("export OUT.TXT")});
    EXPECT_EQ(ReadFileBytes(dir.Join("OUT.TXT")), "one\r\ntwo\r\n");
    EXPECT_EQ(Messages(), "[0,0] File created\n");
    EXPECT_FALSE(TaskHasSelection(task));
    // Only the target was written: no temporary is left behind.
    EXPECT_FALSE(PlatFileExists((dir.Join("OUT.TXT") + ".$ryxexp$").c_str()));
}

TEST_F(FileExportTest, ExportOntoAnExistingFileAsksFirst)
{
    const std::string target = dir.Write("OUT.TXT", kOld);
    for (int answer : {ANSWER_CANCEL, ANSWER_OK}) {
        Fresh();
        fe.askAnswers.push_back(answer);
        Run({Cmd("select all"), Cmd("export " + target)});
        ASSERT_EQ(fe.questions.size(), 1u);
        EXPECT_EQ(fe.questions[0], target + " already exists, replace it?");
        EXPECT_EQ(ReadFileBytes(target), answer == ANSWER_OK ? "one\r\ntwo\r\nthree\r\n" : kOld);
        EXPECT_FALSE(TaskHasSelection(task));
    }
    EXPECT_EQ(Messages(), "[0,0] File replaced\n");
}

TEST_F(FileExportTest, RefusalsLeaveTheTargetAsItWas)
{
    const std::string target = dir.Write("OUT.TXT", kOld);
    const std::string folder = dir.MakeDir("SUB");
    const struct {
        std::string line;
        const char* messages;
    } cases[] = {
        {"replace " + folder, "[1,2] Can not export to directory.\n"},
        {"create " + target, "[1,2] File exists, can not CREATE.\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        Fresh();
        Run({TypePrefix(1, "cc"), TypePrefix(2, "cc"), PressEnter(), Cmd(c.line)});
        EXPECT_EQ(Messages(), c.messages) << c.line;
        EXPECT_EQ(ReadFileBytes(target), kOld) << c.line;
        EXPECT_EQ(Layout(), ">T|one|two|three|B") << c.line;
        // The refusal leaves the block as it was: its marks show and the
        // next command that names a good file writes it.
        EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, Data(1)) << c.line;
        EXPECT_EQ(task->blockPairs[LBLOCK_COPY].last, Data(2)) << c.line;
        EXPECT_EQ(Trimmed(LineGetPrefixCmd(Data(1))), "cc") << c.line;
        EXPECT_EQ(Trimmed(LineGetPrefixCmd(Data(2))), "cc") << c.line;
        const std::string fresh = dir.Join("AFTER" + std::to_string(++n) + ".TXT");
        fe.Clear();
        Run("create " + fresh);
        EXPECT_EQ(Messages(), "[0,0] File created\n") << c.line;
        EXPECT_EQ(ReadFileBytes(fresh), "one\r\ntwo\r\n") << c.line;
        // Written, the block is used up.
        EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, nullptr) << c.line;
        EXPECT_EQ(Trimmed(LineGetPrefixCmd(Data(1))), "") << c.line;
    }
    // No selection: even after the overwrite was allowed the target stays.
    Fresh();
    fe.askAnswers.push_back(ANSWER_OK);
    Run({Cmd("export " + target)});
    EXPECT_EQ(Messages(), "[1,2] Use mouse or ZZ line command to make a selection before invoking EXPORT\n");
    EXPECT_EQ(ReadFileBytes(target), kOld);
}

TEST_F(FileExportTest, ReplaceWritesTheBlockOverTheOldFile)
{
    const std::string target = dir.Write("OUT.TXT", kOld);
    Fresh();
    Run({TypePrefix(2, "cc"), TypePrefix(3, "cc"), PressEnter(), Cmd("replace " + target)});
    EXPECT_EQ(ReadFileBytes(target), "two\r\nthree\r\n");
    EXPECT_EQ(Messages(), "[0,0] File replaced\n");
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
}

TEST_F(FileExportTest, CreateWaitsForItsBlockThenWrites)
{
    const std::string target = dir.Join("NEW.TXT");
    Fresh();
    Run("create " + target);
    EXPECT_EQ(Messages(), "[0,1] CREATE waiting for CC or MM block.\n");
    EXPECT_EQ(task->writeWaiting, 1);
    EXPECT_FALSE(PlatFileExists(target.c_str()));
    fe.Clear();
    Run({TypePrefix(1, "cc"), PressEnter()});
    EXPECT_FALSE(PlatFileExists(target.c_str()));
    Run({TypePrefix(2, "cc"), PressEnter()});
    EXPECT_EQ(ReadFileBytes(target), "one\r\ntwo\r\n");
    EXPECT_EQ(task->writeWaiting, 0);
    EXPECT_EQ(Messages(), "[0,0] File created\n");
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
}

TEST_F(FileExportTest, ReplaceOfAMoveBlockDeletesTheBlock)
{
    const std::string target = dir.Write("OUT.TXT", kOld);
    Fresh();
    Run("replace " + target);
    EXPECT_EQ(Messages(), "[0,1] REPLACE waiting for CC or MM block.\n");
    Run({TypePrefix(1, "mm"), TypePrefix(2, "mm"), PressEnter()});
    EXPECT_EQ(ReadFileBytes(target), "one\r\ntwo\r\n");
    EXPECT_EQ(Layout(), ">T|three|B");
}

TEST_F(FileExportTest, AFailedWriteLeavesTheMoveBlock)
{
    Fresh();
    // The folder of the target does not exist: nothing can be written.
    Run({TypePrefix(1, "mm"), TypePrefix(2, "mm"), PressEnter(), Cmd("create " + dir.Join("NOSUCH\\OUT.TXT"))});
    EXPECT_EQ(Messages(), "[1,2] EXPORT: unable to open file for write.\n");
    EXPECT_EQ(Layout(), ">T|one|two|three|B");
    // The block is still there for a REPLACE that can write.
    const std::string target = dir.Write("OUT.TXT", kOld);
    fe.Clear();
    Run("replace " + target);
    EXPECT_EQ(Messages(), "[0,0] File replaced\n");
    EXPECT_EQ(ReadFileBytes(target), "one\r\ntwo\r\n");
    EXPECT_EQ(Layout(), ">T|three|B");
}

// A name asked for with the file dialog and cancelled leaves the block too.
TEST_F(FileExportTest, ACancelledNameLeavesTheBlock)
{
    Fresh();
    Run({TypePrefix(2, "cc"), TypePrefix(3, "cc"), PressEnter(), Cmd("create")});
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(task->blockPairs[LBLOCK_COPY].first, Data(2));
    EXPECT_EQ(task->blockPairs[LBLOCK_COPY].last, Data(3));
    Run("create " + dir.Join("LATER.TXT"));
    EXPECT_EQ(ReadFileBytes(dir.Join("LATER.TXT")), "two\r\nthree\r\n");
}

TEST_F(FileExportTest, FixedRecordsAreWrittenWhole)
{
    CloseAll();
    ScenarioFile file;
    file.fileName = fileName.c_str();
    file.recfm = RECFM_FIXED;
    file.maxRecLen = 8;
    Open({"ab", "abcdefgh"}, file);
    Run({Cmd("select all"), Cmd("export FIXED.DAT")});
    EXPECT_EQ(ReadFileBytes(dir.Join("FIXED.DAT")), "ab      abcdefgh");
}

TEST_F(FileExportTest, PadBlanksPadsToTheRecordLength)
{
    CloseAll();
    ScenarioFile file;
    file.fileName = fileName.c_str();
    file.maxRecLen = 6;
    Open({"ab"}, file);
    task->profile->padBlanks = 1;
    Run({Cmd("select all"), Cmd("export PAD.TXT")});
    EXPECT_EQ(ReadFileBytes(dir.Join("PAD.TXT")), "ab    \r\n");
}

TEST_F(FileExportTest, WithoutANameTheDialogIsCancelled)
{
    Fresh();
    Run({Cmd("select all"), Cmd("export")});
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(TaskHasSelection(task));
}

// A front end with panels of its own: CREATE and REPLACE without a name
// show the panel and nothing else happens; the block stays for the
// panel's command.
TEST_F(FileExportTest, WithoutANameAPanelOfTheFrontEndTakesOver)
{
    Fresh();
    fe.missingNameRoute = NAME_PANEL_SHOWN;
    Run({TypePrefix(1, "cc"), TypePrefix(2, "cc"), PressEnter()});
    fe.Clear();
    for (const char* word : {"create", "replace"}) {
        SCOPED_TRACE(word);
        Run(word);
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(task->writeWaiting, 0) << "no waiting for a block";
    }
    EXPECT_EQ(fe.missingNames, (std::vector<std::string>{"CREATE", "REPLACE"}));
    const std::string target = dir.Join("FROM PANEL.TXT");
    Run("create \"" + target + "\"");
    EXPECT_EQ(ReadFileBytes(target), "one\r\ntwo\r\n") << Messages();
}

// A front end without a panel and without a file dialog: EXPORT goes on
// with the file's folder, which it refuses.
TEST_F(FileExportTest, WithoutANameOrADialogExportRefusesTheFolder)
{
    Fresh();
    fe.missingNameRoute = NAME_NO_DIALOG;
    Run({Cmd("select all"), Cmd("export")});
    EXPECT_EQ(Messages(), "[1,2] Can not export to directory.\n");
    EXPECT_EQ(fe.missingNames, std::vector<std::string>{"EXPORT"});
    EXPECT_FALSE(TaskHasSelection(task));
}

} // namespace
