// The shipped macros that work on the edited file through the service
// selectors: COUNTWORD, TOLOWER and FILEINFO.
#include <gtest/gtest.h>

#include "core/undo_journal.h"
#include "service_fixture.h"

namespace {

// Runs the shipped macros with the service installed by the base fixture. The base SetUp has to
// come first, because it points ZPATH.MACROS at the scratch directory and this class then replaces
// that path; logs and error files still go to the scratch directory.
class ShippedServiceMacrosTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        std::string profiles = ShippedProfilesFolder();
        std::string macros = profiles.substr(0, profiles.find_last_of('\\')) + "\\macros";
        VarSetValue(session, "ZPATH.MACROS", macros.c_str());
    }
};

TEST_F(ShippedServiceMacrosTest, CountwordNotesTheCountInTheFirstLineAndItsLog)
{
    Open({"alpha beta", "beta gamma", "delta"});
    EXPECT_EQ(MacroRun(session, "countword beta"), 0) << ReadFileBytes(dir.Join("errmsg.txt"));
    // The note is appended to the old text "alpha beta" after a blank. The counts were taken
    // before that, otherwise the added "beta" would be a hit too.
    EXPECT_EQ(LineText(Data(1)), "alpha beta beta: 2 hits on 2 lines");
    EXPECT_EQ(LineText(Data(2)), "beta gamma");
    EXPECT_EQ(task->modified, 1);
    EXPECT_EQ(ReadFileBytes(dir.Join("COUNTWORD.LOG")), "beta: 2 hits on 2 lines\r\n");
    EXPECT_EQ(MacroRun(session, "countword delta"), 0);
    // The second run adds its line to the log and keeps the first.
    EXPECT_EQ(ReadFileBytes(dir.Join("COUNTWORD.LOG")), "beta: 2 hits on 2 lines\r\ndelta: 1 hits on 1 lines\r\n");
}

TEST_F(ShippedServiceMacrosTest, CountwordWithoutAWordSaysHowToCallIt)
{
    Open({"alpha"});
    // A missing word is answered with a message, and the macro itself still ends normally with 0.
    EXPECT_EQ(MacroRun(session, "countword"), 0);
    EXPECT_EQ(fe.LastMessage(), "COUNTWORD: name the word to count, as in COUNTWORD abc.");
    EXPECT_EQ(LineText(Data(1)), "alpha");
}

TEST_F(ShippedServiceMacrosTest, TolowerChangesTheLineUnderTheCursorAndUndoTakesItBack)
{
    Open({"Mixed Case", "Other"});
    SessSetUndoEnabled(session, 1);
    UndoJournalOpen(task);
    Run({CursorAt(3, 9)});
    EXPECT_EQ(MacroRun(session, "tolower"), 0);
    EXPECT_EQ(LineText(Data(2)), "other");
    EXPECT_EQ(MacroRun(session, "tolower up"), 0);
    EXPECT_EQ(LineText(Data(2)), "OTHER");
    EXPECT_EQ(LineText(Data(1)), "Mixed Case");
    // One UNDO takes back only the second run and leaves "other", so each macro run is an undo
    // step of its own.
    Run("UNDO");
    EXPECT_EQ(LineText(Data(2)), "other");
}

TEST_F(ShippedServiceMacrosTest, FileinfoShowsTheFileInOneMessage)
{
    // Runs before any file is opened, to reach the macro's branch for no task.
    EXPECT_EQ(MacroRun(session, "fileinfo"), 0);
    EXPECT_EQ(fe.LastMessage(), "FILEINFO: no file is being edited.");
    ScenarioFile file;
    file.fileName = "C:\\DATA\\INFO.TXT";
    Open({"a", "b", "c"}, file);
    EXPECT_EQ(MacroRun(session, "fileinfo"), 0);
    std::string text = fe.LastMessage();
    // rfind with position 0 tests only how the text begins; what follows the columns is left open.
    EXPECT_EQ(text.rfind("C:\\DATA\\INFO.TXT: 3 lines, columns 1,74 in view, ", 0), 0u) << text;
}

} // namespace
