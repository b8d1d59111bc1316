// SAVEAS: the new file, the task going on under the new name, and every
// refusal leaving the target as it was.
#include "edit/save_as.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/line_record.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

constexpr const char* kOld = "old contents\r\n";

class SaveAsTest : public EditScenario {
protected:
    ScratchDir dir;
    std::string original;

    void SetUp() override
    {
        EditScenario::SetUp();
        original = dir.Write("FIRST.TXT", "alpha\r\nbeta\r\n");
        // The shipped profiles tell a C file from a text file.
        VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
    }
    void Fresh(bool browse = false)
    {
        CloseAll();
        fe.Clear();
        ASSERT_NE(OpenFile(original, browse), nullptr);
    }
};

TEST_F(SaveAsTest, SavesUnderTheNewNameAndGoesOnThere)
{
    Fresh();
    Run({CursorAt(2, 7), Cmd("stoupper"), Cmd("saveas SECOND.TXT")});
    const std::string second = dir.Join("SECOND.TXT");
    EXPECT_EQ(ReadFileBytes(second), "ALPHA\r\nbeta\r\n");
    EXPECT_EQ(ReadFileBytes(original), "alpha\r\nbeta\r\n");
    EXPECT_EQ(std::string(task->fileName), second);
    EXPECT_EQ(std::string(VarGetValue(session, "ZDSN")), second);
    EXPECT_EQ(std::string(VarGetValue(session, "ZDSNNAME")), "SECOND.TXT");
    EXPECT_EQ(TaskLinesChanged(task), 0);
    // The next SAVE writes the new file, not the old one.
    fe.Clear();
    Run({CursorAt(3, 7), Cmd("stoupper"), Cmd("save")});
    EXPECT_EQ(ReadFileBytes(second), "ALPHA\r\nBETA\r\n");
    EXPECT_EQ(ReadFileBytes(original), "alpha\r\nbeta\r\n");
}

TEST_F(SaveAsTest, ABrowseTaskBecomesAnEditTask)
{
    Fresh(true);
    Run("saveas " + dir.Join("COPY.TXT"));
    EXPECT_EQ(ReadFileBytes(dir.Join("COPY.TXT")), "alpha\r\nbeta\r\n");
    EXPECT_FALSE(TaskIsBrowse(task));
}

TEST_F(SaveAsTest, RefusalsLeaveTheTargetAsItWas)
{
    const std::string otherType = dir.Write("OTHER.C", kOld);
    const std::string sameType = dir.Write("OTHER.TXT", kOld);
    dir.MakeDir("SUB.TXT");
    const struct {
        std::string line;
        int answer;
        std::string target;
        const char* messages;
    } cases[] = {
        {"saveas OTHER.C", ANSWER_OK, otherType, "[1,2] Not allowed to specify different file type, use rename.\n"},
        {"saveas OTHER.TXT", ANSWER_CANCEL, sameType, ""},
        {"saveas SUB.TXT", ANSWER_OK, sameType, "[1,2] Target file is a directory, please provide file name.\n"},
        {"saveas NEW.C", ANSWER_OK, dir.Join("NEW.C"), "[1,2] Not allowed to specify different file type, use rename.\n"},
    };
    for (const auto& c : cases) {
        Fresh();
        fe.askAnswers.clear();
        fe.askAnswers.push_back(c.answer);
        Run(c.line);
        EXPECT_EQ(Messages(), c.messages) << c.line;
        // Only a target that could be taken is offered for overwriting.
        EXPECT_EQ(fe.questions.size(), c.answer == ANSWER_CANCEL ? 1u : 0u) << c.line;
        if (c.target == dir.Join("NEW.C"))
            EXPECT_EQ(ReadFileBytes(c.target), "") << c.line;
        else
            EXPECT_EQ(ReadFileBytes(c.target), kOld) << c.line;
        EXPECT_EQ(std::string(task->fileName), original) << c.line;
    }
}

TEST_F(SaveAsTest, OverwritingAskedForAndGiven)
{
    const std::string target = dir.Write("OTHER.TXT", kOld);
    Fresh();
    fe.askAnswers.push_back(ANSWER_OK);
    Run("saveas OTHER.TXT");
    ASSERT_EQ(fe.questions.size(), 1u);
    EXPECT_EQ(fe.questions[0], "File already exists, OK to overwrite it?");
    EXPECT_EQ(ReadFileBytes(target), "alpha\r\nbeta\r\n");
}

TEST_F(SaveAsTest, TheTasksOwnNameIsASave)
{
    Fresh();
    Run({CursorAt(2, 7), Cmd("stoupper"), Cmd("saveas FIRST.TXT")});
    EXPECT_TRUE(fe.questions.empty());
    EXPECT_EQ(ReadFileBytes(original), "ALPHA\r\nbeta\r\n");
}

// The programs differ in where a relative name goes: ryxgui takes a name
// with a backslash as it stands, ryx3270 puts every name that is not
// absolute into the file's folder.
TEST_F(SaveAsTest, ARelativeNameWithAFolderGoesIntoTheFilesFolderInRyx3270)
{
    dir.MakeDir("SUB");
    Use3270();
    Fresh();
    Run("saveas SUB\\THIRD.TXT");
    EXPECT_EQ(ReadFileBytes(dir.Join("SUB\\THIRD.TXT")), "alpha\r\nbeta\r\n") << Messages();
    EXPECT_EQ(std::string(task->fileName), dir.Join("SUB\\THIRD.TXT"));
}

// Without a name the front end's own panel asks; the task stays as it is.
TEST_F(SaveAsTest, WithoutANameThePanelOfTheFrontEndAsks)
{
    Fresh();
    fe.missingNameRoute = NAME_PANEL_SHOWN;
    Run("saveas");
    EXPECT_EQ(fe.missingNames, std::vector<std::string>{"SAVEAS"});
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(std::string(task->fileName), original);
}

// A file opened for EDIT without write access (another program holds it)
// is whole: SAVEAS writes it under the new name and the task goes on there
// with saving allowed. A load cut short by ESC has nothing whole to write.
TEST_F(SaveAsTest, AHeldFileIsSavedUnderANewNameAnAbortedLoadIsNot)
{
    std::string big;
    for (int i = 1; i <= 5000; i++)
        big += "line " + std::to_string(i) + "\r\n";
    const std::string bigPath = dir.Write("BIG.TXT", big);
    struct Case {
        const char* file;
        bool abortLoad;
        bool written;
    };
    const Case cases[] = {{"FIRST.TXT", false, true}, {"BIG.TXT", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CloseAll();
        fe.Clear();
        const std::string path = dir.Join(c.file);
        PlatFile* other = nullptr;
        if (c.abortLoad) {
            fe.escapeAfterPolls = 1;
            EditFileSetEscPollIntervalForTests(0);
        } else {
            other = PlatFileOpen(path.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
            ASSERT_NE(other, nullptr);
        }
        ASSERT_NE(OpenFile(path), nullptr);
        EditFileSetEscPollIntervalForTests(-1);
        fe.escapeAfterPolls = -1;
        ASSERT_FALSE(TaskLoadState(task)) << Messages();
        Run({CursorAt(2, 7), Cmd("stoupper")});
        fe.Clear();
        Run("saveas RESCUED.TXT");
        if (other != nullptr)
            PlatFileClose(other);
        const std::string rescued = dir.Join("RESCUED.TXT");
        EXPECT_EQ(PlatFileExists(rescued.c_str()), c.written) << Messages();
        if (c.written) {
            EXPECT_EQ(ReadFileBytes(rescued), "ALPHA\r\nbeta\r\n");
            EXPECT_EQ(std::string(task->fileName), rescued);
            EXPECT_TRUE(TaskLoadState(task));
            EXPECT_EQ(fe.written, std::vector<std::string>{rescued});
        } else {
            EXPECT_EQ(Messages(), "[0,1] SAVE disabled, file not written: the file was not read to its end\n");
            EXPECT_EQ(std::string(task->fileName), path);
            EXPECT_TRUE(fe.written.empty());
        }
        EXPECT_EQ(ReadFileBytes(path), c.abortLoad ? big : "alpha\r\nbeta\r\n");
        PlatFileDelete(rescued.c_str());
    }
}

// Without a folder of its own the file dialog starts at the root of the
// installation drive.
// A SAVEAS of a held file that cannot write the new name leaves the task
// as it was: still under its name, still not to be saved there, for the
// same reason.
TEST_F(SaveAsTest, AFailedSaveAsOfAHeldFileLeavesSavingOff)
{
    CloseAll();
    fe.Clear();
    PlatFile* other = PlatFileOpen(original.c_str(), PLAT_ACCESS_READ, PLAT_SHARE_READ, PLAT_OPEN_EXISTING);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(OpenFile(original), nullptr);
    ASSERT_FALSE(TaskLoadState(task));
    Run({CursorAt(2, 7), Cmd("stoupper")});
    fe.Clear();
    Run("saveas " + dir.Join("NOSUCH\\RESCUED.TXT"));
    EXPECT_FALSE(PlatFileExists(dir.Join("NOSUCH\\RESCUED.TXT").c_str()));
    EXPECT_EQ(std::string(task->fileName), original);
    EXPECT_FALSE(TaskLoadState(task)) << Messages();
    fe.Clear();
    Run("save");
    PlatFileClose(other);
    EXPECT_EQ(Messages(), "[0,1] SAVE disabled, file not written: the file is held by another session or program\n");
    EXPECT_EQ(ReadFileBytes(original), "alpha\r\nbeta\r\n");
}

TEST_F(SaveAsTest, TheDialogOfAFileWithoutAFolderStartsAtTheInstallationRoot)
{
    TextCopyBounded(session->installRoot, sizeof session->installRoot, "D:\\");
    Open({"one"});
    task->directory[0] = '\0';
    Run("saveas");
    EXPECT_EQ(fe.openDirectories, std::vector<std::string>{"D:\\"});
}

} // namespace
