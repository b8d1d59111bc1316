// IMPORT's and TEMPLATE's dialogs: the IMPORT operand built from the
// dialog's fields, the dialog run with real keys (its reset, an empty file
// spec, the browse button), the template names listed along the template folders,
// and the checks of the template reply.
#include "gui/dialogs/edit_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "dialog_keys.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/frame_fakes.h"
#include "support/test_files.h"

namespace {

using KeyScripts = std::vector<std::vector<KeyStep>>;

class EditDialogsTest : public GuiFrameTest {
protected:
    void SetUp() override
    {
        GuiFrameTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
    }
    void Set(const char* name, const char* value) { VarSetValue(session, name, value); }
    // The commands posted so far, taken off the queue without running them.
    std::vector<std::string> RunPostedTexts()
    {
        std::vector<std::string> texts;
        if (PostedCmdCount(session) > 0)
            texts.push_back(PostedCmdPeek(session));
        PostedCmdClear(session);
        return texts;
    }
};

TEST_F(EditDialogsTest, ImportOperandFromTheFields)
{
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* notes;
        const char* parms;
    };
    const Case cases[] = {
        {"data.txt", "", "", "FALSE", "\"data.txt\""},
        {"C:\\src\\a.c", "5", "30", "FALSE", "\"C:\\src\\a.c\" 5 30"},
        {"  b.txt  ", " 7 ", "", "TRUE", "\"b.txt\" 7 ASNOTES"},
        // A last record without a first one is left out.
        {"C:\\My Files\\x.txt", "", "9", "TRUE", "\"C:\\My Files\\x.txt\" ASNOTES"},
        // Names the command would read as a number or as the keyword.
        {"123", "", "", "FALSE", "\"123\""},
        {"asnotes.txt", "2", "", "FALSE", "\"asnotes.txt\" 2"},
        // A name the user quoted goes as typed.
        {"'q.txt'", "1", "4", "FALSE", "'q.txt' 1 4"},
        {"\"C:\\a b\\c.txt\"", "", "", "TRUE", "\"C:\\a b\\c.txt\" ASNOTES"},
        {"", "1", "2", "TRUE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parms);
        Set("Import.Filespec", c.file);
        Set("Import.FromLineNumber", c.from);
        Set("Import.ToLineNumber", c.to);
        Set("Import.AsNotes", c.notes);
        EXPECT_EQ(ImportParmsBuild(session), c.parms);
    }
}

TEST_F(EditDialogsTest, ImportReplyFillsTheParametersAndResumes)
{
    DlgStkPush(session, FRAME_TASK, "task");
    DlgStkPush(session, FRAME_DIALOG, "IMPORT");
    Set("Import.BtnPushed", "OK");
    Set("Import.Filespec", "in.txt");
    Set("Import.FromLineNumber", "2");
    Set("Import.ToLineNumber", "");
    Set("Import.AsNotes", "FALSE");
    DlgImportReply(session);
    EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "\"in.txt\" 2");
    EXPECT_EQ(StackKinds(), "task");
}

// The IMPORT dialog itself, run on the test display with real keys.
class ImportDialogTest : public EditDialogsTest {
protected:
    void SetUp() override
    {
        EditDialogsTest::SetUp();
        Set("ZPATH.DIALOGS", ShippedDistFolder("ryxgui/dialogs").c_str());
        Set("ZCACHE.DIALOGS", "TRUE");
        Set("ZFONT.DIALOG", "Courier,10");
        SessSetDlgCharWidth(session, 8);
        SessSetDlgLineHeight(session, 16);
        TextCopyBounded(SessInstallRoot(session), sizeof session->installRoot, "R:\\");
        DlgStkPush(session, FRAME_TASK, "task");
    }
    void TearDown() override
    {
        DlgCacheFreeAll(session);
        MemFree(DlgCacheOf(session));
        SessSetCurDialog(session, nullptr);
        EditDialogsTest::TearDown();
    }
};

// Each showing starts without line numbers and with as-notes off.
TEST_F(ImportDialogTest, ShowingResetsTheLineNumbersAndAsNotes)
{
    Set("Import.Filespec", "kept.txt");
    Set("Import.FromLineNumber", "5");
    Set("Import.ToLineNumber", "9");
    Set("Import.AsNotes", "TRUE");
    DialogKeys keys(KeyScripts{{Key(VK_ESCAPE)}});
    DlgImport(session);
    keys.Finish();
    EXPECT_TRUE(keys.Found());
    EXPECT_EQ(VarGetValue(session, "Import.Filespec"), std::string("kept.txt"));
    EXPECT_EQ(VarGetValue(session, "Import.FromLineNumber"), std::string());
    EXPECT_EQ(VarGetValue(session, "Import.ToLineNumber"), std::string());
    EXPECT_EQ(VarGetValue(session, "Import.AsNotes"), std::string("FALSE"));
    EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "");
    EXPECT_EQ(StackKinds(), "task");
}

// OK without a file shows the dialog again at once, without a message;
// a file typed there is imported.
TEST_F(ImportDialogTest, AnEmptyFileSpecShowsTheDialogAgain)
{
    Set("Import.Filespec", "");
    DialogKeys keys(KeyScripts{{Key(VK_RETURN)}, {Type("x.txt"), Key(VK_RETURN)}});
    DlgImport(session);
    keys.Finish();
    EXPECT_FALSE(keys.LeftOpen());
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "\"x.txt\"");
    EXPECT_EQ(StackKinds(), "task");
    EXPECT_EQ(PostedCmdCount(session), 0);
}

// Help (F1 or the Help button) opens IMPORT's topic and shows the dialog
// again at once with what was typed, still inside the IMPORT that waits for
// it: OK then imports, and no DIALOG IMPORT is left posted to show a
// second dialog after the command.
TEST_F(ImportDialogTest, HelpShowsTheDialogAgainAndOkStillImports)
{
    Set("ZPATH.HELP", "C:\\ryx\\help");
    struct Case {
        const char* name;
        std::vector<KeyStep> help;  // the first showing
        std::vector<KeyStep> again; // the dialog shown again
        const char* parms;
    };
    // The fields in their order: file, "...", first record, last record,
    // as notes, OK, Cancel, Help.
    const Case cases[] = {
        {"F1", {Key(VK_F1)}, {Type("a.txt"), Key(VK_RETURN)}, "\"a.txt\""},
        // The Help button keeps what was typed.
        {"the Help button",
         {Type("b.txt"), Key(VK_TAB), Key(VK_TAB), Type("3"), Key(VK_TAB), Type("7"), Key(VK_TAB), Key(VK_TAB),
          Key(VK_TAB), Key(VK_TAB), Key(VK_SPACE)},
         {Key(VK_RETURN)},
         "\"b.txt\" 3 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("Import.Filespec", "");
        view.started.clear();
        DialogKeys keys(KeyScripts{c.help, c.again});
        DlgImport(session);
        keys.Finish();
        EXPECT_FALSE(keys.LeftOpen());
        ASSERT_EQ(view.started.size(), 1u);
        EXPECT_NE(view.started[0].find("help_epcmd.txt /s'FIND \"TOPIC: IMPORT\""), std::string::npos)
            << view.started[0];
        EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), c.parms);
        EXPECT_EQ(StackKinds(), "task");
        EXPECT_EQ(RunPostedTexts(), std::vector<std::string>{});
    }
}

// The browse button opens the file box where the file spec points, or
// without one where the edited file lies; the chosen file comes back in
// the dialog, shown again at once, and OK imports it.
TEST_F(ImportDialogTest, BrowseStartsAtTheFileSpecOrTheEditedFile)
{
    struct Case {
        const char* spec;
        const char* dsnPath;
        const char* dsnType;
        const char* box;  // folder|initial name
    };
    const Case cases[] = {
        {"", "C:\\src", "*.CBL", "C:\\src|*.CBL"},
        {"", "", "", "R:\\|*.*"},
        {"D:\\data\\old.txt", "C:\\src", "*.CBL", "D:\\data|*.txt"},
        {"\"D:\\my data\\x.lst\"", "", "", "D:\\my data|*.lst"},
    };
    const std::string title = "Navigate to directory, specify import file name (ESC to cancel)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Set("Import.Filespec", c.spec);
        Set("ZDSNPATH", c.dsnPath);
        Set("ZDSNTYPE", c.dsnType);
        fe.openCalls.clear();
        fe.openResult = 1;
        fe.openPath = "E:\\picked\\new.txt";
        // The browse button follows the file field.
        DialogKeys keys(KeyScripts{{Key(VK_TAB), Key(VK_SPACE)}, {Key(VK_RETURN)}});
        DlgImport(session);
        keys.Finish();
        EXPECT_FALSE(keys.LeftOpen());
        EXPECT_EQ(fe.openCalls, std::vector<std::string>{title + "|" + c.box});
        EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "\"E:\\picked\\new.txt\"");
        EXPECT_EQ(StackKinds(), "task");
    }
    // Cancelling the box keeps the file spec.
    Set("Import.Filespec", "D:\\data\\old.txt");
    fe.openResult = 0;
    DialogKeys keys(KeyScripts{{Key(VK_TAB), Key(VK_SPACE)}, {Key(VK_RETURN)}});
    DlgImport(session);
    keys.Finish();
    EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "\"D:\\data\\old.txt\"");
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(EditDialogsTest, TemplateNamesAlongTheFolders)
{
    ScratchDir first;
    ScratchDir second;
    first.MakeDir("C");
    second.MakeDir("C");
    first.Write("C\\loop.tpl", "for (;;) {}\n");
    first.Write("C\\Header.TPL", "/* */\n");
    first.Write("C\\notes.txt", "not a template\n");
    second.Write("C\\loop.tpl", "hidden by the first folder\n");
    second.Write("C\\main.tpl", "int main() {}\n");
    second.MakeDir("COBOL");
    second.Write("COBOL\\para.tpl", "\n");
    std::string folders = first.path() + ";" + second.path() + "\\";
    EXPECT_EQ(TemplateNames(folders.c_str(), "C"), (std::vector<std::string>{"HEADER", "LOOP", "MAIN"}));
    EXPECT_EQ(TemplateNames(folders.c_str(), "COBOL"), std::vector<std::string>{"PARA"});
    EXPECT_TRUE(TemplateNames(folders.c_str(), "JCL").empty());
}

TEST_F(EditDialogsTest, TemplateDialogNeedsATask)
{
    DlgTemplate(session);
    EXPECT_EQ(fe.LastMessage(), "No task active, command ignored.");
}

TEST_F(EditDialogsTest, TemplateReplyWantsExactlyOneTemplate)
{
    DlgStkPush(session, FRAME_TASK, "task");
    struct Case {
        const char* selected;
        const char* message;
    };
    const Case cases[] = {
        {"0", "Must select one template."},
        {"2", "Only allowed to select one template."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        DlgStkPush(session, FRAME_DIALOG, "TEMPLATE");
        Set("Template.List.Reply.0", c.selected);
        DlgTemplateReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(StackKinds(), "task");
        EXPECT_EQ(RunPostedTexts(), std::vector<std::string>{"DIALOG TEMPLATE"});
    }
    DlgStkPush(session, FRAME_DIALOG, "TEMPLATE");
    Set("Template.List.Reply.0", "1");
    Set("Template.List.Reply.1", "LOOP");
    DlgTemplateReply(session);
    EXPECT_EQ(StackKinds(), "task");
    // No task to insert into: nothing more is said.
    EXPECT_EQ(fe.LastMessage(), "Only allowed to select one template.");
}

} // namespace
