// COPYOBJ and RENAMEOBJ: the new name is checked, the kind comes from the
// title, and the file is copied or renamed where the object was found.
#include "gui/dialogs/object_dialogs.h"

#include <string>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "gui/dialogs/dialog_reply_fixture.h"
#include "support/test_files.h"

namespace {

// Fixture with two folders on the profile path and only the second on the colorization path, so a
// test can tell whether the code worked in the folder where the object was found or just took the
// first one.
class ObjectDialogsTest : public DialogReplyTest {
protected:
    ScratchDir first;
    ScratchDir second;

    void SetUp() override
    {
        DialogReplyTest::SetUp();
        Set("ZPATH.FILEPROFILES", first.path() + ";" + second.path());
        Set("ZPATH.COLORIZATION", second.path());
    }
};

TEST_F(ObjectDialogsTest, CopyOfAProfileInTheSecondFolderStaysThere)
{
    // The profile exists in the second folder only. The copy must land beside its source, so the
    // first folder is checked as well and has to stay without a JCL2.fp.
    second.Write("JCL.fp", "Recfm=Fixed\n");
    DialogOnStack("COPYOBJ");
    // The title carries the kind of object: "File Profile" works on .fp files along the profile
    // path, "Program Source Colorization" on .clr files along its own.
    Set("ZCOPYOBJ.TITLE", "Copy File Profile");
    Set("CopyObj.From", "JCL");
    Set("CopyObj.To", "JCL2");
    DlgCopyObjReply(session);
    EXPECT_EQ(fe.LastMessage(), "");
    EXPECT_TRUE(PlatFileExists(second.Join("JCL2.fp").c_str()));
    EXPECT_FALSE(PlatFileExists(first.Join("JCL2.fp").c_str()));
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(ObjectDialogsTest, BadNamesAreRefusedAndTheDialogShownAgain)
{
    struct Case {
        const char* title;
        const char* to;
        const char* message;
    };
    // The new name must be given, be alphanumeric without dots or blanks, and have at most 7
    // characters; TOOLONGNAME has 11.
    const Case cases[] = {
        {"Rename File Profile", "A.B", "Rename name must be all alphanumeric characters (A..Z,0..9)"},
        {"Rename File Profile", "A B", "Rename name must be all alphanumeric characters (A..Z,0..9)"},
        {"Rename File Profile", "", "Rename name must be specified."},
        {"Rename Program Source Colorization", "TOOLONGNAME", "Rename name may have at most 7 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        fe.Clear();
        DialogOnStack("RENAMEOBJ");
        Set("ZRENAMEOBJ.TITLE", c.title);
        // No object named X is created, yet the message is about the new name, so the name is
        // judged before a missing source is reported.
        Set("RenameObj.From", "X");
        Set("RenameObj.To", c.to);
        DlgRenameObjReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), "DIALOG RENAMEOBJ");
    }
}

TEST_F(ObjectDialogsTest, ColourisationTypesAreRenamedAlongTheColourisationFolders)
{
    second.Write("OLD.clr", "COLOR_LITERALS 2,0\n");
    DialogOnStack("RENAMEOBJ");
    Set("ZRENAMEOBJ.TITLE", "Rename Program Source Colorization");
    Set("RenameObj.From", "OLD");
    Set("RenameObj.To", "NEW");
    DlgRenameObjReply(session);
    EXPECT_TRUE(PlatFileExists(second.Join("NEW.clr").c_str()));
    // A rename must not leave the old file behind, which is what sets it apart from a copy.
    EXPECT_FALSE(PlatFileExists(second.Join("OLD.clr").c_str()));

    DialogOnStack("COPYOBJ");
    Set("ZCOPYOBJ.TITLE", "Copy Program Source Colorization");
    // The new name is fine here but the source does not exist. The message names the source, and
    // the dialog is gone from the stack.
    Set("CopyObj.From", "MISSING");
    Set("CopyObj.To", "ANY");
    DlgCopyObjReply(session);
    EXPECT_EQ(fe.LastMessage(), "'MISSING' not found.");
    EXPECT_EQ(StackKinds(), "task");
}

} // namespace
