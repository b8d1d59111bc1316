// The processing halves of ryxgui's COMPARE dialog and CONVERT chain: the
// browse buttons, the checks that show a dialog again, the compare that
// browses the report it wrote, and each step of the chain posting the next.
#include "gui/dialogs/compare_dialogs.h"
#include "gui/dialogs/convert_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/variables.h"
#include "gui/frame_fakes.h"
#include "shell/command_route.h"
#include "support/test_files.h"

namespace {

class CompareDialogsTest : public GuiFrameTest {
protected:
    ScratchDir dir;
    std::string oldPath, newPath;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        // The variables need a store before the first Set, and one that the session already has is
        // kept.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        // The compare report is written to this folder, so the scratch directory keeps it apart
        // from real profiles.
        Set("ZPATH.FILEPROFILES", dir.path());
        oldPath = dir.Write("old.txt", "one\r\ntwo\r\n");
        newPath = dir.Write("new.txt", "one\r\nTWO\r\n");
        Set("Compare.SpecOld", oldPath);
        Set("Compare.SpecNew", newPath);
        Set("Compare.Terminators", "FALSE");
        Set("Compare.MaxReclen", "80");
        Set("Compare.ColStart", "1");
        Set("Compare.ColEnd", "10");
        for (const char* n : {"1", "2", "3"})
            Set((std::string("Compare.Mode.") + n).c_str(), n[0] == '1' ? "Quick" : n[0] == '2' ? "Summary" : "Full");
        // The selection is the entry's number counted from 1, as text, so 3 means Full.
        Set("Compare.Mode.Select", "3");
        Set("Compare.BtnPushed", "OK");
        // The frame under every dialog. When StackKinds() gives "task" alone, the dialog's own
        // frame has been popped.
        DlgStkPush(session, FRAME_TASK, "task");
    }
    void Set(const char* name, const std::string& value) { VarSetValue(session, name, value.c_str()); }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // The dialog as DialogRun leaves it: its frame on top.
    void Showing(const char* dialog) { DlgStkPush(session, FRAME_DIALOG, dialog); }
    // The posted commands, taken off the queue without running them (the
    // dialogs they name would open for real): the oldest, and a mark for
    // any more.
    std::vector<std::string> Posted()
    {
        std::vector<std::string> texts;
        if (PostedCmdCount(session) > 0)
            texts.push_back(PostedCmdPeek(session));
        if (PostedCmdCount(session) > 1)
            texts.push_back("and " + std::to_string(PostedCmdCount(session) - 1) + " more");
        PostedCmdClear(session);
        return texts;
    }
    // An empty stack gives an empty name instead of reading through a null pointer.
    std::string TopName()
    {
        const DlgStkFrame* top = DlgStkTop(session);
        return top != nullptr ? top->name.c_str() : "";
    }
};

TEST_F(CompareDialogsTest, OkComparesAndBrowsesTheReportItWrote)
{
    Set("Compare.IgnoreCase", "FALSE");
    Showing("COMPARE");
    DlgCompareProcess(session);
    EXPECT_EQ(Var("ZCOMP.MODE"), "Full");
    EXPECT_EQ(Var("ZCOMP.SPEC.OLD"), oldPath);
    const std::string report = dir.Join("compare.txt");
    EXPECT_NE(ReadFileBytes(report).find("I 000002 'TWO       '"), std::string::npos);
    // No file was opened before, so the current task can only be the browse of the report.
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr) << fe.LastMessage();
    EXPECT_TRUE(TaskIsBrowse(task));
    EXPECT_EQ(std::string(task->fileName), report);
    EXPECT_TRUE(Posted().empty()) << "the dialog is not shown again";
}

TEST_F(CompareDialogsTest, QuickIgnoresNothingAndGoesBackToWhatWasBelow)
{
    Set("Compare.Mode.Select", "1");
    Set("Compare.IgnoreCase", "TRUE");
    Showing("COMPARE");
    DlgCompareProcess(session);
    EXPECT_EQ(Var("ZCOMP.IGNORE.CASE"), "FALSE");
    EXPECT_EQ(fe.LastMessage(), "Quick file compare result: mismatch on old file line 2.");
    EXPECT_EQ(SessCurrentTask(session), nullptr) << "no report is browsed";
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(CompareDialogsTest, FailedChecksAndFailedComparesShowTheDialogAgain)
{
    const std::string empty = dir.Write("empty.txt", "");
    struct Case {
        const char* field;
        std::string value;
        const char* message;
    };
    // Each row spoils one field of the valid reply. In the last one the record length 5 is below
    // the end column 10.
    const Case cases[] = {
        {"Compare.SpecOld", "old.txt", "COMPARE: old file must be fully qualified name."},
        {"Compare.SpecOld", empty, "COMPARE: old file does not exist or has size 0."},
        {"Compare.SpecNew", "new.txt", "COMPARE: new file must be fully qualified name."},
        {"Compare.SpecNew", dir.Join("none.txt"), "COMPARE: new file does not exist or has size 0."},
        {"Compare.ColStart", "0", "COMPARE: 'From' column must be equal or grater than 1."},
        {"Compare.ColEnd", "0", "COMPARE: 'To' column must be equal or grater than 'From' column."},
        {"Compare.MaxReclen", "5", "Max record length must be equal or greater than end column."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The good value is put back at the end of the round, because a field left wrong could set
        // off its own message in a later row.
        const std::string saved = Var(c.field);
        Set(c.field, c.value);
        fe.Clear();
        Showing("COMPARE");
        DlgCompareProcess(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COMPARE"});
        EXPECT_EQ(StackKinds(), "task") << "the dialog's frame was popped";
        Set(c.field, saved);
    }
    // Not one of the refused replies may have opened a report.
    EXPECT_EQ(SessCurrentTask(session), nullptr);
}

TEST_F(CompareDialogsTest, AnUnwritableReportIsAFailureNotAnOlderReport)
{
    dir.Write("compare.txt", "an older report\n");
    // The list has a missing folder first and the folder with the older report second. The report
    // belongs in the first one, and failing there must not lead to browsing the file in the
    // second.
    Set("ZPATH.FILEPROFILES", dir.Join("missing") + ";" + dir.path());
    Showing("COMPARE");
    DlgCompareProcess(session);
    EXPECT_EQ(fe.LastMessage(), "Unable to open compare report file COMPARE.TXT");
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COMPARE"});
}

TEST_F(CompareDialogsTest, BrowseButtonsPickAFileForTheirField)
{
    // The fake file picker answers with this result and path: 1 for a chosen file, 0 for a
    // cancelled one.
    fe.openResult = 1;
    fe.openPath = "C:\\picked\\file.cob";
    // With no new file given, the picker starts from the old one: folder C:\src and pattern *.cbl,
    // taken from C:\src\prog.cbl.
    Set("Compare.SpecNew", "");
    Set("Compare.SpecOld", "C:\\src\\prog.cbl");
    Set("Compare.BtnPushed", "New ... New");
    Showing("COMPARE");
    DlgCompareProcess(session);
    ASSERT_EQ(fe.openCalls.size(), 1u);
    EXPECT_EQ(fe.openCalls[0], "Navigate to directory, select NEW file for compare (ESC to cancel)|C:\\src|*.cbl")
        << "an empty new file starts from the old one";
    EXPECT_EQ(Var("ZCOMP.SPEC.NEW"), "C:\\picked\\file.cob");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COMPARE"});
    fe.openResult = 0;
    Set("Compare.BtnPushed", "Old ... Old");
    Showing("COMPARE");
    DlgCompareProcess(session);
    // The first 46 characters reach just past the word OLD, enough to tell this button's prompt
    // from the other one. The number has to follow any change to the prompt.
    EXPECT_EQ(fe.openCalls.back().substr(0, 46), "Navigate to directory, select OLD file for com");
    // The field Compare.SpecOld still holds a path, but pushing a browse button does not copy it
    // to the setting.
    EXPECT_EQ(Var("ZCOMP.SPEC.OLD"), "") << "cancelled: nothing stored";
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG COMPARE"});
    EXPECT_EQ(SessCurrentTask(session), nullptr);
}

// --- CONVERT -----------------------------------------------------------------------

TEST_F(CompareDialogsTest, OpeningConvertKeepsOnlyTheOldFile)
{
    Set("ZCONVERT.OLDFILE", "C:\\keep.txt");
    // Answers from an earlier run, in both the settings and a dialog field, have to go so that
    // they cannot steer a new conversion.
    Set("ZCONVERT.MODE", "character set");
    Set("ZCONVERT.NEWLRECL", "80");
    Set("CONVF1.LRECL", "72");
    ConvertAnswersReset(session);
    EXPECT_EQ(Var("ZCONVERT.OLDFILE"), "C:\\keep.txt");
    EXPECT_EQ(Var("ZCONVERT.MODE"), "");
    EXPECT_EQ(Var("ZCONVERT.NEWLRECL"), "");
    EXPECT_EQ(Var("CONVF1.LRECL"), "");
    // The one answer here that gets a default instead of being emptied.
    EXPECT_EQ(Var("CONVF4.DeleteTrailing"), "TRUE");
}

TEST_F(CompareDialogsTest, EachStepOfTheChainStoresItsAnswerAndPostsTheNext)
{
    // One step of the chain: the reply function, the fields it reads, the setting that has to
    // receive the answer and the dialog that has to follow.
    struct Case {
        const char* dialog;
        void (*process)(Session*);
        std::vector<std::pair<const char*, const char*>> fields;
        const char* setting;
        const char* stored;
        const char* next;
    };
    // The answer also picks the route. From CONVV1, entry 3 goes to CONVV2 to ask for a record
    // length, while entry 2 goes straight to CONVERT3. An empty selection in CONVERT2 counts as
    // VARIABLE.
    const Case cases[] = {
        {"CONVERT1", DlgConvert1Process, {{"CONVERT1.MODE.Select", "2"}}, "ZCONVERT.MODE", "character set",
         "DIALOG CONVC1"},
        {"CONVERT1", DlgConvert1Process, {{"CONVERT1.MODE.Select", "1"}}, "ZCONVERT.MODE", "file format",
         "DIALOG CONVERT2"},
        {"CONVERT2", DlgConvert2Process, {{"CONVERT2.Recfm.Select", "2"}}, "ZCONVERT.RECFM", "FIXED",
         "DIALOG CONVF1"},
        {"CONVERT2", DlgConvert2Process, {{"CONVERT2.Recfm.Select", ""}}, "ZCONVERT.RECFM", "VARIABLE",
         "DIALOG CONVV1"},
        {"CONVV1", DlgConvv1Process, {{"CONVV1.VMODE.Select", "3"}}, "ZCONVERT.VMODE", "RECFM=V to RECFM=F",
         "DIALOG CONVV2"},
        {"CONVV1", DlgConvv1Process, {{"CONVV1.VMODE.Select", "2"}}, "ZCONVERT.VMODE",
         "LF record terminators to CR+LF", "DIALOG CONVERT3"},
        {"CONVV2", DlgConvv2Process, {{"CONVV2.NEWLRECL", "80"}}, "ZCONVERT.NEWLRECL", "80", "DIALOG CONVERT3"},
        {"CONVF1", DlgConvf1Process, {{"CONVF1.LRECL", "72"}}, "ZCONVERT.LRECL", "72", "DIALOG CONVF2"},
        {"CONVF2", DlgConvf2Process, {{"CONVF2.FMODE.Select", "1"}}, "ZCONVERT.FMODE", "Change fixed record length",
         "DIALOG CONVF3"},
        {"CONVF2", DlgConvf2Process, {{"CONVF2.FMODE.Select", "2"}}, "ZCONVERT.FMODE",
         "Convert from RECFM=F to RECFM=V", "DIALOG CONVF4"},
        {"CONVF3", DlgConvf3Process, {{"CONVF3.NEWLRECL", "133"}}, "ZCONVERT.NEWLRECL", "133", "DIALOG CONVERT3"},
        {"CONVF4", DlgConvf4Process, {{"CONVF4.DeleteTrailing", "FALSE"}}, "ZCONVERT.DELETETRAILING", "FALSE",
         "DIALOG CONVERT3"},
        {"CONVC1", DlgConvc1Process, {{"CONVC1.CMODE.Select", "4"}}, "ZCONVERT.CMODE", "ASCII(IBM-PC) to EBCDIC",
         "DIALOG CONVERT3"},
    };
    // The lists as the show steps fill them.
    const std::vector<std::pair<const char*, std::vector<const char*>>> lists = {
        {"CONVERT1.MODE", {"file format", "character set"}},
        {"CONVERT2.Recfm", {"VARIABLE", "FIXED"}},
        {"CONVV1.VMODE", {"CR+LF record terminators to LF", "LF record terminators to CR+LF", "RECFM=V to RECFM=F"}},
        {"CONVF2.FMODE", {"Change fixed record length", "Convert from RECFM=F to RECFM=V"}},
        {"CONVC1.CMODE",
         {"EBCDIC to ASCII(ISO-8859)", "EBCDIC to ASCII(IBM-PC)", "ASCII(ISO-8859) to EBCDIC",
          "ASCII(IBM-PC) to EBCDIC"}},
    };
    // A reply carries only the entry's number, and the stored setting is the text found under it.
    // Selection 2 of CONVERT1.MODE reads CONVERT1.MODE.2 and stores "character set". These texts
    // therefore have to match the expected values above.
    for (const auto& [stem, entries] : lists)
        for (size_t i = 0; i < entries.size(); i++)
            Set((std::string(stem) + "." + std::to_string(i + 1)).c_str(), entries[i]);
    // CONVERT1 checks its old file before it goes on, so a file that exists and has content is
    // needed even for the rows about the mode.
    Set("Convert1.OldFile", oldPath);
    Set("ZCONVERT.OLDFILE", oldPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " -> " + c.next);
        for (const auto& [name, value] : c.fields)
            Set(name, value);
        Showing(c.dialog);
        c.process(session);
        EXPECT_EQ(Var(c.setting), c.stored);
        EXPECT_EQ(Posted(), std::vector<std::string>{c.next});
        EXPECT_EQ(TopName(), c.dialog) << "the step's dialog stays under the next one";
        // An accepted step leaves its frame on the stack, so it is removed here before the next
        // row pushes its own.
        DlgStkPop(session);
    }
}

TEST_F(CompareDialogsTest, ChainChecksShowTheSameDialogAgain)
{
    struct Case {
        const char* dialog;
        void (*process)(Session*);
        const char* field;
        std::string value;
        const char* message;
    };
    const std::string empty = dir.Write("empty.txt", "");
    // The record lengths are refused when empty, zero or negative, with one row for each.
    const Case cases[] = {
        {"CONVERT1", DlgConvert1Process, "Convert1.OldFile", "", "Old file name must be specified."},
        {"CONVERT1", DlgConvert1Process, "Convert1.OldFile", "old.txt", "Old file name must include path."},
        {"CONVERT1", DlgConvert1Process, "Convert1.OldFile", empty, "Old file does not exist or has size 0."},
        {"CONVV2", DlgConvv2Process, "CONVV2.NEWLRECL", "", "Fixed record length must be specified"},
        {"CONVF1", DlgConvf1Process, "CONVF1.LRECL", "0", "Fixed record length for old file must be specified"},
        {"CONVF3", DlgConvf3Process, "CONVF3.NEWLRECL", "-2", "New fixed record length must be specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The values are not put back. A later row either overwrites the same field or calls a
        // step with a field of its own.
        Set(c.field, c.value);
        fe.Clear();
        Showing(c.dialog);
        c.process(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Posted(), std::vector<std::string>{std::string("DIALOG ") + c.dialog});
        // A refused step pops its own frame and posts its dialog again, whereas an accepted one
        // stays under the next dialog.
        EXPECT_EQ(StackKinds(), "task");
    }
}

TEST_F(CompareDialogsTest, TheOldFileBrowseButtonStartsAtTheInstallationRoot)
{
    fe.openResult = 1;
    fe.openPath = oldPath;
    // The browse button comes before the check of the old file: the picked path goes straight to
    // the setting, and the same dialog is posted to show it.
    Set("Convert1.BtnPushed", "...");
    Showing("CONVERT1");
    DlgConvert1Process(session);
    ASSERT_EQ(fe.openCalls.size(), 1u);
    EXPECT_EQ(fe.openCalls[0],
              std::string("Navigate to and select OLD file for CONVERT|") + SessInstallRoot(session) + "|*.*");
    EXPECT_EQ(Var("ZCONVERT.OLDFILE"), oldPath);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG CONVERT1"});
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(CompareDialogsTest, Convert3WritesTheNewFileAndLeavesItsDialog)
{
    // The settings an earlier walk through the chain would have stored, written directly so that
    // only the last step runs.
    Set("ZCONVERT.OLDFILE", oldPath);
    Set("ZCONVERT.MODE", "file format");
    Set("ZCONVERT.RECFM", "VARIABLE");
    Set("ZCONVERT.VMODE", "CR+LF record terminators to LF");
    // A name without a folder: the new file turns up in the scratch directory next to the old one.
    Set("Convert3.NewFile", "lf.txt");
    // Stacks the frames in the order the chain would leave them, so the question under CONVERT3 is
    // CONVV1.
    for (const char* d : {"CONVERT1", "CONVERT2", "CONVV1", "CONVERT3"})
        Showing(d);
    DlgConvert3Process(session);
    // Only the two CR bytes are gone, which turns the ten bytes of the old file into eight.
    EXPECT_EQ(ReadFileBytes(dir.Join("lf.txt")), "one\ntwo\n");
    EXPECT_EQ(fe.LastMessage(), "File conversion complete, new file in " + dir.Join("lf.txt"));
    EXPECT_EQ(TopName(), "CONVV1") << "convert3 is gone; the question under it comes back";
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG CONVV1"});

    // The same reply again. The file from the first run now exists, so it is refused, and CONVERT3
    // itself is posted this time instead of the question under it.
    fe.Clear();
    Showing("CONVERT3");
    DlgConvert3Process(session);
    EXPECT_EQ(fe.LastMessage(), "New file already exists.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG CONVERT3"});
    EXPECT_EQ(TopName(), "CONVV1");
}

} // namespace
