// The convert panels of ryx3270 through their commits: byte-exact tables of
// each converter, the checks before any file is written, and the compare
// panel's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/platform.h"
#include "core/variables.h"
#include "panel3270/panels/convert_panels.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/frame_stack.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// Drives each panel as a user would: a DIALOG command opens it, values go into the numbered
// fields, and a commit runs it. The tests then read the outcome from the files in the scratch
// folder, the STATUS row or a message box, the posted commands, the session variables and the
// current edit task. Tests that commit in a loop pop the whole frame stack after each round, so
// that the next panel opens afresh.
class ConvertPanelsTest : public Panel3270Scenario {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        ConvertPanelsInstall();
    }
    // Opens the panel, types the fields in order and commits.
    void Commit(const char* panel, const std::vector<std::string>& fields)
    {
        GlobalCmdExecute(session, (std::string("DIALOG ") + panel).c_str());
        ASSERT_TRUE(DlgStkTopIs(session, "dialog")) << StatusText();
        // Fields are numbered from 1 on the panel but from 0 in the vector. Fields past the end of
        // the vector are not typed and keep what the panel put there, which the shorter COMPARE
        // and COMPDIR cases rely on.
        for (size_t i = 0; i < fields.size(); i++)
            Type(static_cast<int>(i) + 1, fields[i].c_str());
        DialogCommit(session);
    }
};

struct ConvertCase {
    const char* title;
    const char* panel;
    std::string input;
    std::vector<std::string> fields; // after the old and new file names
    std::string output;
    const char* message; // the STATUS row begins with it
};

// With record length 10, abc gains 7 blanks and z gains 9, so three lines become 30 bytes without
// terminators. With length 4 the F to V input splits into 'ab  ', four blanks and the short last
// record 'cd', each written trimmed and with CR/LF. From 8 to 6 the bytes 78 and gh are dropped.
// In CONVERT1 a 1 selects CR/LF and a 2 selects LF, the old terminator first. An empty output
// belongs to a refused conversion.
const std::vector<ConvertCase> kCases = {
    {"CR/LF to LF keeps a lone CR and a last line without its end", "CONVERT1", "ab\r\nc\rd\r\nlast", {"1", "2"},
     "ab\nc\rd\nlast", "Converted CR/LF to LF, new file '"},
    {"CR/LF to LF: a CR as the last byte ends the record", "CONVERT1", "x\r\ny\r", {"1", "2"}, "x\ny\n",
     "Converted CR/LF to LF"},
    {"LF to CR/LF", "CONVERT1", "a\nb\n\nc", {"2", "1"}, "a\r\nb\r\n\r\nc", "Converted LF to CR/LF, new file '"},
    {"equal terminators", "CONVERT1", "a\n", {"2", "2"}, "", "New terminator must be different than old terminator"},
    {"V to F pads each line", "CONVERT2", "abc\r\n1234567890\nz", {"10"},
     "abc       1234567890z         ", "Converted RECFM=V to RECFM=F, new file '"},
    {"V to F stops at a line longer than the record", "CONVERT2", "abc\n12345678901\n", {"10"}, "",
     "RECFM=V record longer than specified output record length, can not continue."},
    {"F to V trims blanks; a record of blanks is an empty line", "CONVERT3", "ab  " "    " "cd", {"4"},
     "ab\r\n\r\ncd\r\n", "Converted RECFM=F to RECFM=V, new file '"},
    {"F 8 to F 6 cuts", "CONVERT4", "12345678abcdefgh", {"8", "6"}, "123456abcdef",
     "Converted fixed reclen 8 to 6, new file '"},
    {"F 4 to F 6 pads", "CONVERT4", "1234abcd", {"4", "6"}, "1234  abcd  ", "Converted fixed reclen 4 to 6"},
    {"equal lengths", "CONVERT4", "1234", {"4", "4"}, "", "New reclen must be different than old reclen"},
    {"EBCDIC to ISO-8859", "CONVERT5", "\xC1\xC2\x40\xF1", {"1", "3"}, "AB 1",
     "Converted EBCDIC to ASCII(ISO8859), new file '"},
    {"ISO-8859 to EBCDIC", "CONVERT5", "AB 1", {"3", "1"}, "\xC1\xC2\x40\xF1", "Converted ASCII(ISO8859) to EBCDIC"},
    {"equal sets", "CONVERT5", "AB", {"2", "2"}, "", "New charset must be different than old charset"},
};

TEST_F(ConvertPanelsTest, EachConverterWritesTheExactBytes)
{
    for (const ConvertCase& c : kCases) {
        SCOPED_TRACE(c.title);
        std::string oldPath = dir.Write("old.dat", c.input);
        std::string newPath = dir.Join("new.dat");
        // Drops the new file of the round before. Otherwise a refused case such as equal
        // terminators would read the bytes that LF to CR/LF left behind and fail against its empty
        // output.
        remove(newPath.c_str());
        // A box takes precedence over the STATUS row when the message is picked below, so one left
        // from an earlier case would hide this case's status.
        boxes.clear();
        DlmSetStatusText(screen, "");
        std::vector<std::string> fields = {oldPath, "new.dat"};
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        Commit(c.panel, fields);
        // A message longer than the STATUS row stands in a box.
        const std::string told = boxes.empty() ? StatusText() : boxes.back();
        EXPECT_EQ(told.find(c.message), 0u) << told;
        EXPECT_EQ(ReadFileBytes(newPath), c.output) << "a name without a drive is written beside the old file";
        EXPECT_EQ(ReadFileBytes(oldPath), c.input) << "the old file is untouched";
        EXPECT_TRUE(DlgStkTopIs(session, "dialog")) << "the panel stays for the next conversion";
        DlgStkPopAll(session);
    }
}

// The line has 11 characters against a record length of 10. The table test compares bytes only;
// this one asks whether the file exists at all, so an empty one left behind would be noticed too.
TEST_F(ConvertPanelsTest, ALongLineStopsTheConversionWithoutANewFile)
{
    std::string oldPath = dir.Write("v.txt", "12345678901\n");
    std::string newPath = dir.Join("f.dat");
    Commit("CONVERT2", {oldPath, newPath, "10"});
    EXPECT_FALSE(PlatFileExists(newPath.c_str())) << "no new file remains";
}

TEST_F(ConvertPanelsTest, TheOutputMayNotBeTheInput)
{
    const std::string input = "a\r\nb\r\n";
    std::string oldPath = dir.Write("same.txt", input);
    // Three spellings of one file: a bare name, which is taken beside the old file, the identical
    // full path, and a path with a '.' step and the name in upper case. A plain comparison of the
    // texts would miss the first and the last.
    for (const std::string& target : {std::string("same.txt"), oldPath, dir.path() + "\\.\\SAME.TXT"}) {
        SCOPED_TRACE(target);
        Commit("CONVERT1", {oldPath, target, "1", "2"});
        EXPECT_EQ(StatusText(), "New file must be different than old file");
        EXPECT_EQ(ReadFileBytes(oldPath), input);
        DlgStkPopAll(session);
    }
}

TEST_F(ConvertPanelsTest, TheChecksComeBeforeAnyFile)
{
    struct Case {
        const char* panel;
        std::vector<std::string> fields;
        const char* message;
    };
    // The first three rows give a bare old name, and each panel reports it under its own field
    // label. In the fourth the old path is complete, so the refusal is for the empty length. In
    // the last one the fields pass and the open fails.
    const Case cases[] = {
        {"CONVERT1", {"old.txt", "new.txt", "1", "2"}, "'Old file' must be fully qualified file name"},
        {"CONVERT2", {"old.txt", "new.txt", "10"}, "'RECFM=V file' must be fully qualified file name"},
        {"CONVERT3", {"old.txt", "new.txt", "10"}, "'RECFM=F file' must be fully qualified file name"},
        {"CONVERT3", {"C:\\x\\old.txt", "new.txt", ""}, "Record length must be greater than 0"},
        {"CONVERT4", {"C:\\no\\such\\old.txt", "new.txt", "8", "6"}, "Unable to open C:\\no\\such\\old.txt for READ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Commit(c.panel, c.fields);
        EXPECT_EQ(StatusText(), c.message);
        DlgStkPopAll(session);
    }
}

TEST_F(ConvertPanelsTest, LaunchersFillTheirDefaults)
{
    // Nothing is typed or committed, so the values read here come from opening the panel. They are
    // the display texts, not the numbers that a user types into these fields.
    GlobalCmdExecute(session, "DIALOG CONVERT1");
    EXPECT_EQ(std::string(VarGetValue(session, "Convert1.OldTerminator")), "CR/LF");
    EXPECT_EQ(std::string(VarGetValue(session, "Convert1.NewTerminator")), "LF");
    DlgStkPopAll(session);
    GlobalCmdExecute(session, "DIALOG CONVERT5");
    EXPECT_EQ(std::string(VarGetValue(session, "Convert5.OldCharset")), "EBCDIC");
    EXPECT_EQ(std::string(VarGetValue(session, "Convert5.NewCharset")), "ASCII(ISO8859)");
}

TEST_F(ConvertPanelsTest, TheComparePanelChecksItsFieldsAndStoresTheSettings)
{
    VarSetValue(session, "ZCOMP.IGNORE.CASE", "TRUE");
    VarSetValue(session, "ZCOMP.COL.START", "1");
    VarSetValue(session, "ZCOMP.COL.END", "72");
    GlobalCmdExecute(session, "DIALOG COMPARE");
    EXPECT_EQ(std::string(VarGetValue(session, "Compare.IgnoreCase")), "X");
    EXPECT_EQ(std::string(VarGetValue(session, "Compare.Mode")), "Full");
    DlgStkPopAll(session);
    // Both files hold a line because COMPARE refuses a file of size 0 with the same message as a
    // missing one.
    std::string a = dir.Write("a.txt", "one\r\n");
    std::string b = dir.Write("b.txt", "two\r\n");
    struct Case {
        std::vector<std::string> fields;
        const char* message;
    };
    // Each row gets one check further than the row above: the old name must be complete, the old
    // file must exist, the new name must be complete, and the end column 5 may not lie before the
    // start column 10.
    const Case cases[] = {
        {{"a.txt", b}, "COMPARE: old file must be fully qualified name."},
        {{dir.Join("none.txt"), b}, "COMPARE: old file does not exist or has size 0."},
        {{a, "b.txt"}, "COMPARE: new file must be fully qualified name."},
        {{a, b, "80", "10", "5"}, "COMPARE: 'To' column must be equal or grater than 'From' column."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        posted.clear();
        Commit("COMPARE", c.fields);
        EXPECT_EQ(StatusText(), c.message);
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), "DIALOG COMPARE") << "the panel is shown again";
        DlgStkPopAll(session);
    }
    // The setting is still the word TRUE after the commits; the X that the field shows must not
    // end up in it.
    EXPECT_EQ(std::string(VarGetValue(session, "ZCOMP.IGNORE.CASE")), "TRUE");
}

TEST_F(ConvertPanelsTest, TheComparePanelBrowsesTheReportOfTheFileCompare)
{
    VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
    VarSetValue(session, "ZCOMP.MODE", "Full");
    std::string a = dir.Write("a.txt", "one\r\ntwo\r\n");
    std::string b = dir.Write("b.txt", "one\r\ntwo\r\nthree\r\n");
    Commit("COMPARE", {a, b, "80", "1", "8"});
    const std::string report = ReadFileBytes(dir.Join("compare.txt"));
    EXPECT_NE(report.find("I 000003 'three   '\n"), std::string::npos) << report;
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_TRUE(TaskIsBrowse(task));
    EXPECT_EQ(std::string(task->fileName), dir.Join("compare.txt"));
}

TEST_F(ConvertPanelsTest, AComparePanelWhoseReportCannotBeWrittenBrowsesNothing)
{
    dir.Write("compare.txt", "an older report\n");
    // The first folder of the list does not exist and the second holds an older report. The write
    // fails, and the panel must not browse the stale file that a search along the list would find.
    VarSetValue(session, "ZPATH.FILEPROFILES", (dir.Join("missing") + ";" + dir.path()).c_str());
    VarSetValue(session, "ZCOMP.MODE", "Summary");
    std::string a = dir.Write("a.txt", "one\r\n");
    std::string b = dir.Write("b.txt", "two\r\n");
    posted.clear();
    Commit("COMPARE", {a, b, "80", "1", "8"});
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    EXPECT_EQ(Told(), "Unable to open compare report file COMPARE.TXT");
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "DIALOG COMPARE") << "the panel is shown again";
}

TEST_F(ConvertPanelsTest, TheFolderComparePanelBrowsesItsReport)
{
    VarSetValue(session, "ZPATH.FILEPROFILES", dir.path().c_str());
    VarSetValue(session, "ZCOMPDIR.FILETYPE", "");
    const std::string a = dir.MakeDir("A");
    const std::string b = dir.MakeDir("B");
    dir.Write("A\\same.txt", "one\r\n");
    dir.Write("B\\same.txt", "one\r\n");
    dir.Write("A\\changed.txt", "old\r\n");
    dir.Write("B\\changed.txt", "new\r\n");
    dir.Write("A\\only.txt", "a\r\n");
    GlobalCmdExecute(session, "DIALOG COMPDIR");
    ASSERT_EQ(TopName(), "COMPDIR") << StatusText();
    EXPECT_EQ(Field(3), "*.*") << "an empty mask is shown as all files";
    Commit("COMPDIR", {a, b, "*.txt", ""});
    // Unlike the file compare, the folder compare leaves its report in folder A, not in the
    // profiles folder.
    const std::string report = ReadFileBytes(a + "\\compdir.txt");
    EXPECT_NE(report.find("only.txt"), std::string::npos) << report;
    EXPECT_NE(report.find("changed.txt"), std::string::npos) << report;
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << StatusText();
    EXPECT_TRUE(TaskIsBrowse(task));
    EXPECT_EQ(std::string(task->fileName), a + "\\compdir.txt");
    EXPECT_EQ(std::string(VarGetValue(session, "ZCOMPDIR.PATHB")), b) << "the settings are kept";
}

TEST_F(ConvertPanelsTest, TheFolderComparePanelIsShownAgainAfterARefusal)
{
    const std::string a = dir.MakeDir("A");
    struct Case {
        std::vector<std::string> fields;
        const char* message;
    };
    // The rows fail one check after another: PathA must be a path, the mask needs a dot and then a
    // wild card, and PathB must be reachable. The same folder on both sides does not stop the
    // panel before it looks at the mask.
    const Case cases[] = {
        {{"A", a, "*.txt"}, "COMPDIR: Directory A is required and must be a path"},
        {{a, a, "txt"}, "COMPDIR: File type must contain dot character"},
        {{a, a, "a.txt"}, "COMPDIR: File type must contain wild card character"},
        {{a, dir.Join("missing"), "*.txt"}, "COMPDIR unable to access PathB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        posted.clear();
        boxes.clear();
        Commit("COMPDIR", c.fields);
        const bool shown = StatusText() == c.message || (!boxes.empty() && boxes.back() == c.message);
        EXPECT_TRUE(shown) << StatusText();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), "DIALOG COMPDIR") << "the panel is shown again";
        EXPECT_EQ(SessCurrentTask(session), nullptr);
        DlgStkPopAll(session);
    }
}

} // namespace
