// IMPORT's and TEMPLATE's dialogs: the IMPORT operand built from the
// dialog's fields, the template names listed along the template folders,
// and the checks of the template reply.
#include "gui/dialogs/edit_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "gui/frame_fakes.h"
#include "support/test_files.h"

namespace {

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
        {"data.txt", "", "", "FALSE", "data.txt"},
        {"C:\\src\\a.c", "5", "30", "FALSE", "C:\\src\\a.c 5 30"},
        {"  b.txt  ", " 7 ", "", "TRUE", "b.txt 7 ASNOTES"},
        {"C:\\My Files\\x.txt", "", "9", "TRUE", "\"C:\\My Files\\x.txt\" 9 ASNOTES"},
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
    Set("Import.Filespec", "in.txt");
    Set("Import.FromLineNumber", "2");
    Set("Import.ToLineNumber", "");
    Set("Import.AsNotes", "FALSE");
    DlgImportReply(session);
    EXPECT_STREQ(VarGetValue(session, "ZIMPORTPARMS"), "in.txt 2");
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
