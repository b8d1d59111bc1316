// The replies of the file-list open dialog, the drive list and the
// open-file box: checks, the settings they store, and what they open.
#include "gui/dialogs/common_open_dialog.h"
#include "gui/dialogs/drive_list_dialog.h"
#include "gui/dialogs/flist_open_dialog.h"

#include <string>

#include <gtest/gtest.h>

#include "gui/dialogs/dialog_reply_fixture.h"
#include "shell/common_open.h"
#include "support/test_files.h"

namespace {

// Calls the reply functions directly, with the variables filled as a user would leave the fields,
// and then reads what came out: the last message, the first posted command, the frames left and
// the stored variables. FlstOpen does this for the file-list dialog; the drive list and the
// open-file box get their input inside their tests. A refused reply posts its own dialog again,
// while an accepted one stores its values and starts a file list or opens the files. Messages pile
// up in fe, so a test that replies more than once clears it in between.
class OpenDialogsTest : public DialogReplyTest {
protected:
    ScratchDir folder;

    void SetUp() override
    {
        // Set and session are inherited from the base fixture, so its set-up has to run before the
        // first Set.
        DialogReplyTest::SetUp();
        Set("ZPATH.FILEPROFILES", folder.path());
        folder.Write("COBOL.fp", "Recfm=Fixed\n");
        // All four switches go off and files alone comes back on, so a test that wants nothing to
        // show only has to turn files off.
        for (const char* show : {"ZOPEN.SHOW.DIRS", "ZOPEN.SHOW.FILES", "ZOPEN.SHOW.HIDDEN", "ZOPEN.SHOW.SYSTEM"})
            Set(show, "FALSE");
        Set("ZOPEN.SHOW.FILES", "TRUE");
        Set("ZOPEN.PROFILE", "");
    }
    void FlstOpen(const std::string& path, const std::string& name, const std::string& mask)
    {
        // A refused reply leaves just the task frame, so each call needs a dialog frame of its
        // own.
        DialogOnStack("FLSTOPEN");
        // SELECT names the row in use: with 1, the reply takes the path from ZOPEN.PATH.1, and the
        // type works the same way.
        Set("ZOPEN.PATH.SELECT", "1");
        Set("ZOPEN.PATH.1", path);
        Set("ZOPEN.TYPE.SELECT", "1");
        Set("ZOPEN.TYPE.1", name);
        Set("ZOPEN.DIRMASK", mask);
        DlgFlstOpenReply(session);
    }
};

TEST_F(OpenDialogsTest, TrimBlanks)
{
    EXPECT_EQ(StrTrimBlanks("  C:\\x  "), "C:\\x");
    // With blanks only, trimming from both ends must stop at an empty text.
    EXPECT_EQ(StrTrimBlanks("    "), "");
    EXPECT_EQ(StrTrimBlanks("a"), "a");
}

TEST_F(OpenDialogsTest, FileListOpenRefusesBadEntries)
{
    struct Case {
        std::string path;
        const char* name;
        const char* mask;
        std::string message;
    };
    // Each row breaks one field. A name of two blanks counts as missing, and a mask without a
    // wildcard is refused whether it holds text or is empty.
    const Case cases[] = {
        {"Q:\\none", "*.*", "*", "'Q:\\none' is not a valid path or does not exist."},
        {folder.path(), "  ", "*", "NAME field is required."},
        {folder.path(), "a.txt", "dirs", "Field 'DirMask' must have wildcard."},
        {folder.path(), "a.txt", "", "Field 'DirMask' must have wildcard."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fe.Clear();
        FlstOpen(c.path, c.name, c.mask);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), "DIALOG FLSTOPEN");
        // The refused dialog's frame is gone; the posted command brings the dialog back with a new
        // one.
        EXPECT_EQ(StackKinds(), "task");
    }
}

TEST_F(OpenDialogsTest, FileListOpenWithAMaskStartsAFileList)
{
    Set("ZOPEN.IMACRO", "START");
    Set("ZOPEN.RECURS", "TRUE");
    // The three trailing blanks must be cut before the path is checked and stored, as ZFLIST.PATH
    // is compared with the bare folder.
    FlstOpen(folder.path() + "   ", "*.cbl", "*");
    EXPECT_EQ(fe.LastMessage(), "");
    EXPECT_EQ(FirstPosted(), "FILELIST NEW");
    EXPECT_EQ(Var("ZFLIST.PATH"), folder.path());
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.cbl");
    EXPECT_EQ(Var("ZFLIST.DIRMASK"), "*");
    EXPECT_EQ(Var("ZIMACRO"), "START");
    EXPECT_EQ(Var("ZFLIST.RECURS"), "TRUE");
}

TEST_F(OpenDialogsTest, OptionsNeedAnExistingProfileAndSomethingToShow)
{
    // SetUp wrote only COBOL.fp into the profile folder, so NOSUCH finds no file and the reply is
    // refused.
    Set("ZOPEN.PROFILE", "NOSUCH");
    FlstOpen(folder.path(), "*.*", "*");
    EXPECT_EQ(fe.LastMessage(), "File profile override 'NOSUCH' does not exist.");
    EXPECT_EQ(FirstPosted(), "DIALOG FLSTOPEN");

    fe.Clear();
    Set("ZOPEN.PROFILE", "COBOL");
    // Now all four switches are off. This is no refusal: the reply gives a message, turns files on
    // both in the dialog's variable and in the list's, and still starts the list.
    Set("ZOPEN.SHOW.FILES", "FALSE");
    FlstOpen(folder.path(), "*.*", "*");
    EXPECT_EQ(fe.LastMessage(), "Field 'Show', no directories or files requested, set to default (files=ON).");
    EXPECT_EQ(Var("ZFLIST.SHOW.FILES"), "TRUE");
    EXPECT_EQ(Var("ZOPEN.SHOW.FILES"), "TRUE");
    EXPECT_EQ(Var("ZPROFILE"), "COBOL");
    EXPECT_EQ(FirstPosted(), "FILELIST NEW");
}

TEST_F(OpenDialogsTest, DriveListOpensTheRootOfTheSelectedDrive)
{
    DialogOnStack("DRIVLIST");
    // Reply.0 holds the number of selected rows, so 0 means that no drive was chosen.
    Set("DrivList.List.Reply.0", "0");
    DlgDrivListReply(session);
    EXPECT_EQ(fe.LastMessage(), "You must select a drive before clicking on OPEN or pressing ENTER.");
    EXPECT_EQ(FirstPosted(), "DIALOG DRIVLIST");

    fe.Clear();
    DialogOnStack("DRIVLIST");
    Set("ZOPEN.IMACRO", "IM");
    Set("DrivList.List.Reply.0", "1");
    // Only the drive at the start of the row counts: "D:" becomes the path "D:\", and the sizes
    // and the label are ignored.
    Set("DrivList.List.Reply.1", "D:   9999K   9000K    999K  NTFS  Data");
    DlgDrivListReply(session);
    EXPECT_EQ(FirstPosted(), "FILELIST NEW");
    EXPECT_EQ(Var("ZFLIST.PATH"), "D:\\");
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.*");
    EXPECT_EQ(Var("ZIMACRO"), "IM");
    EXPECT_EQ(StackKinds(), "dialog,task") << "the drive list stays below the file list";
}

TEST_F(OpenDialogsTest, CancelledBoxBringsBackTheViewAndChangesNothing)
{
    Set("ZLAST.COD.PATH", "C:\\keep\\");
    Set("ZLAST.COD.FILTERINDEX", "3");
    Set("ZBROWSE", "FALSE");
    // One dialog frame is left on the stack, so the FPTYPE command expected below can only be
    // named after that frame.
    DlgStkPopAll(session);
    DlgStkPush(session, FRAME_DIALOG, "FPTYPE");
    // Filter index 7 and the read-only mark arrive with the cancel and must be dropped: the stored
    // 3 and FALSE stay.
    OpenWithCommonDialogReply(session, "", COD_CANCELLED, 7, true);
    EXPECT_EQ(Var("ZLAST.COD.PATH"), "C:\\keep\\");
    EXPECT_EQ(Var("ZLAST.COD.FILTERINDEX"), "3");
    EXPECT_EQ(Var("ZBROWSE"), "FALSE");
    EXPECT_EQ(FirstPosted(), "DIALOG FPTYPE");
    EXPECT_EQ(StackKinds(), "dialog");
}

TEST_F(OpenDialogsTest, ABoxThatHadNoRoomChangesNothingAndIsNoCancel)
{
    Set("ZLAST.COD.PATH", "C:\\keep\\");
    DlgStkPopAll(session);
    DlgStkPush(session, FRAME_DIALOG, "FPTYPE");
    // Unlike a cancel, this result posts nothing, so the dialog below is not called back.
    OpenWithCommonDialogReply(session, "", COD_TOO_MANY, 1, false);
    EXPECT_EQ(Var("ZLAST.COD.PATH"), "C:\\keep\\");
    EXPECT_EQ(FirstPosted(), "");
    EXPECT_EQ(StackKinds(), "dialog");
}

TEST_F(OpenDialogsTest, ChosenFilesOpenForBrowseWhenReadOnlyIsChecked)
{
    folder.Write("a.txt", "one\n");
    folder.Write("b.txt", "two\n");
    folder.Write("c.txt", "three\n");
    // Several files come as the folder, then the bare names, each ended by a NUL, with one more
    // NUL to close the list. The NULs are added as characters because a string literal would be
    // cut at its first NUL.
    std::string buffer = folder.path() + '\0' + "a.txt" + '\0' + "b.txt" + '\0' + "c.txt" + '\0' + '\0';
    OpenWithCommonDialogReply(session, buffer.c_str(), COD_SEVERAL_FILES, 9, true);
    EXPECT_EQ(SessTaskCount(session), 3);
    EXPECT_EQ(Var("ZBROWSE"), "TRUE");
    EXPECT_EQ(Var("ZLAST.COD.FILTERINDEX"), "9");
    // The folder is stored with a backslash added at its end.
    EXPECT_EQ(Var("ZLAST.COD.PATH"), folder.path() + "\\");
    // The cast relies on the list link lying at the start of EditTask.
    for (SListNode* n = SessTaskList(session)->first; n != nullptr; n = n->next)
        EXPECT_TRUE(TaskIsBrowse(reinterpret_cast<EditTask*>(n)));
}

} // namespace
