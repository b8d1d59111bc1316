// Directory compare: golden compdir.txt reports, the pairing by name, the
// byte compare, the checks that bring the dialog back, and a failed run that
// leaves an older report as it was.
#include "filelist/dir_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/file_ops_front_end.h"
#include "support/test_files.h"

namespace {

// Each test gets a session of its own with empty directories A and B, no report folder and the
// mask *.cbl. A test puts files into the directories, calls CompDirRun, and then looks at the
// report file, the recorded messages and commands, or the session's current task.
class DirCompareTest : public ::testing::Test {
protected:
    FileOpsFrontEnd fe;
    Session* session = nullptr;
    ScratchDir dir;
    std::string a, b;

    void SetUp() override
    {
        session = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(session, nullptr);
        VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
        a = dir.MakeDir("a");
        b = dir.MakeDir("b");
        Fields(a, b, "", "*.cbl");
    }
    void TearDown() override
    {
        // A good run leaves the report open in a browse task, so the tasks go before the session
        // that holds them is freed. After a failed run there is no current task and the loop does
        // nothing.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        MemFree(session);
    }

    // CompDirRun has no path arguments: these four variables are its input, so they must be set
    // before the run. An empty report folder makes it write into path A.
    void Fields(const std::string& pathA, const std::string& pathB, const std::string& report, const std::string& mask)
    {
        VarSetValue(session, "CompDir.PathA", pathA.c_str());
        VarSetValue(session, "CompDir.PathB", pathB.c_str());
        VarSetValue(session, "CompDir.PathReport", report.c_str());
        VarSetValue(session, "CompDir.FileType", mask.c_str());
    }
    void Put(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        ScratchWrite(folder + "\\" + name, bytes);
    }
    // ASSERT_NE returns from the function it stands in, so this must be void, and a failed open
    // ends only this helper, not the calling test. Mode "wb" keeps each \r\n as two bytes, so the
    // file has exactly the size the test asked for.
    static void ScratchWrite(const std::string& path, const std::string& bytes)
    {
        FILE* f = PlatFileOpenShared(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    std::string Report(const std::string& folder) { return ReadFileBytes(folder + "\\compdir.txt"); }
    // Only an exact command text that was also posted counts. The search covers what was recorded
    // since the last fe.Clear().
    bool ShownAgain() const
    {
        for (const RecordedCommand& c : fe.commands)
            if (c.text == "DIALOG COMPDIR" && c.post == 1)
                return true;
        return false;
    }
};

// The column titles are not part of the fixed head, because the width of the name column depends
// on the names listed.
const std::string kHead = "\n"
                          "  ------------------------\n"
                          "  Directory Compare Report\n"
                          "  ------------------------\n"
                          "\n";
const std::string kEnd = "  -------------\n"
                         "  End of Report\n"
                         "  -------------\n";

TEST_F(DirCompareTest, TwoIdenticalDirectoriesGiveTheFrameOfTheReportOnly)
{
    for (const std::string& folder : {a, b}) {
        Put(folder, "one.cbl", "same\r\n");
        Put(folder, "two.cbl", "also\r\n");
    }
    ASSERT_EQ(CompDirRun(session), 0) << fe.LastMessage();
    // Equal pairs leave no line, so the end follows directly on the blank lines below the rule.
    // With nothing to list, the name column is as wide as its title, 8 characters.
    EXPECT_EQ(Report(a), kHead + "  Status               FileName  Path\n  " + std::string(72, '-') + "\n\n\n" + kEnd);
    EXPECT_EQ(std::string(VarGetValue(session, "ZCOMPDIR.PATHREPORT")), a) << "an empty report folder is A";
    ASSERT_NE(SessCurrentTask(session), nullptr) << "the report is browsed";
    EXPECT_TRUE(TaskIsBrowse(SessCurrentTask(session)));
}

TEST_F(DirCompareTest, GoldenReportOfEveryGroup)
{
    Put(a, "onlya.cbl", "x");
    Put(b, "onlyb.cbl", "x");
    // The names differ in case only and still pair up; each line of the report then spells the
    // name as its own directory does. Both files have 3 bytes, so only reading them tells them
    // apart.
    Put(a, "Prog.cbl", "abc");
    Put(b, "PROG.CBL", "abd"); // same size, one byte differs
    // Here the sizes, 1 and 2, already differ. The pair is expected before Prog.cbl, although
    // plain byte order would put the capital P first.
    Put(a, "longer-name.cbl", "1");
    Put(b, "longer-name.cbl", "12");
    Put(a, "equal.cbl", "same");
    Put(b, "equal.cbl", "same");
    Put(a, "other.txt", "not of the mask");
    dir.MakeDir("a\\sub.cbl"); // a subdirectory is not compared
    const std::string report = dir.MakeDir("out");
    Fields(a, b, report, "*.cbl");
    ASSERT_EQ(CompDirRun(session), 0) << fe.LastMessage();
    const std::string w15 = "               "; // the name column is 15 wide: "longer-name.cbl"
    // Pads to the column width: "onlya.cbl" has 9 characters and gets 6 blanks. A name longer than
    // 15 would make substr throw, so a longer test file needs a wider w15.
    auto name = [&](const std::string& n) { return n + w15.substr(n.size()); };
    const std::string expected = kHead + "  Status               FileName" + std::string(7, ' ') + "  Path\n  " +
                                 std::string(72, '-') + "\n\n\n" +
                                 "  In path A, not in B  " + name("onlya.cbl") + "  " + a + "\n\n" +
                                 "  In path B, not in A  " + name("onlyb.cbl") + "  " + b + "\n\n" +
                                 "  In A & B, no match   " + name("longer-name.cbl") + "  " + a + "\n" +
                                 "                       " + name("longer-name.cbl") + "  " + b + "\n\n" +
                                 "  In A & B, no match   " + name("Prog.cbl") + "  " + a + "\n" +
                                 "                       " + name("PROG.CBL") + "  " + b + "\n\n" + kEnd;
    EXPECT_EQ(Report(report), expected);
    EXPECT_FALSE(PlatFileExists((a + "\\compdir.txt").c_str()));
}

TEST_F(DirCompareTest, ChecksShowTheDialogAgain)
{
    struct Case {
        std::string pathA, pathB, mask;
        const char* message;
    };
    // Each row spoils one field and keeps the others good, so the message shows which check
    // stopped the run. "nopath" is refused for its form, while the "gone" folder has a proper form
    // and fails only when it is accessed.
    const Case cases[] = {
        {"nopath", b, "*.cbl", "COMPDIR: Directory A is required and must be a path"},
        {a, "", "*.cbl", "COMPDIR: Directory B is required and must be a path"},
        {a, b, "*", "COMPDIR: File type must contain dot character"},
        {a, b, "a.cbl", "COMPDIR: File type must contain wild card character"},
        {a, dir.Join("missing"), "*.cbl", "COMPDIR unable to access PathB"},
        {a, dir.Write("file.cbl", "x"), "*.cbl", "COMPDIR PathB is not a directory"},
        {dir.Join("gone"), b, "*.cbl", "COMPDIR unable to access PathA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fields(c.pathA, c.pathB, "", c.mask);
        // What an earlier row recorded would satisfy HasMessage and ShownAgain for this one.
        fe.Clear();
        EXPECT_EQ(CompDirRun(session), -1);
        EXPECT_TRUE(fe.HasMessage(c.message)) << fe.LastMessage();
        EXPECT_TRUE(ShownAgain());
        EXPECT_EQ(SessCurrentTask(session), nullptr);
    }
}

TEST_F(DirCompareTest, AReportThatCannotBeWrittenLeavesNoReportBrowsed)
{
    // Directories and mask are good here, so the run gets as far as opening the report and fails
    // there.
    Put(a, "x.cbl", "1");
    Fields(a, b, dir.Join("no-such-folder"), "*.cbl");
    EXPECT_EQ(CompDirRun(session), -1);
    EXPECT_EQ(fe.LastMessage(), "COMPDIR unable to open report file " + dir.Join("no-such-folder") + "\\compdir.txt'");
    EXPECT_TRUE(ShownAgain());
    EXPECT_EQ(SessCurrentTask(session), nullptr);
}

TEST_F(DirCompareTest, CompareFilesTellsEqualDifferentAndErrors)
{
    const std::string big(5000, 'z');
    std::string changed = big;
    // The size stays 5000 and only the byte at offset 4500 changes; a compare that stopped after
    // the first 4096 bytes would call the files equal.
    changed[4500] = 'y';
    Put(a, "p", big);
    Put(b, "p", big);
    Put(b, "q", changed);
    // The result has three values, 0 for equal, 1 for different and -1 for a file that cannot be
    // opened, so it cannot be used as a plain yes or no.
    EXPECT_EQ(CompDirCompareFiles(session, (a + "\\p").c_str(), (b + "\\p").c_str()), 0);
    EXPECT_EQ(CompDirCompareFiles(session, (a + "\\p").c_str(), (b + "\\q").c_str()), 1);
    EXPECT_EQ(CompDirCompareFiles(session, (a + "\\p").c_str(), (b + "\\none").c_str()), -1);
    EXPECT_EQ(fe.LastMessage(), "COMPDIR unable to open for READ " + b + "\\none");
}

TEST_F(DirCompareTest, ReportTextWidensTheNameColumnToTheLongestName)
{
    // Lists built by hand test the layout without files. One width serves both lists: "a.c" is
    // padded to the 15 characters of the name in list B. An entry of B marked COMPDIR_UNPAIRED is
    // reported as not in A.
    std::vector<CompDirFile> listA{{"a.c", 1, COMPDIR_ONLY_IN_A, -1}};
    std::vector<CompDirFile> listB{{"quite-long.name", 1, COMPDIR_UNPAIRED, -1}};
    const std::string text = CompDirReportText("C:\\A", "D:\\B", listA, listB);
    EXPECT_NE(text.find("  Status               FileName         Path\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  In path A, not in B  a.c              C:\\A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  In path B, not in A  quite-long.name  D:\\B\n"), std::string::npos) << text;
}

} // namespace
