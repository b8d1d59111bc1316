// The multi-path open dialog's reply: Delete and MoveToTop on a folder row,
// the checks of an Open in their order, and the settings it stores.
#include "gui/dialogs/multi_open_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "shell/multi_path.h"
#include "support/test_files.h"

namespace {

// Fixture with two real folders that are both in the stored path list and in the dialog's own list
// variables, plus valid settings for an Open. A test changes just the fields it is about, then
// calls the reply or MultOpenApply directly.
class MultiOpenDialogTest : public DialogReplyTest {
protected:
    ScratchDir a;
    ScratchDir b;
    ScratchDir profiles;
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        strcpy(SessInstallRoot(session), "C:\\");
        // The stored list and the MULTOPEN.LIST variables are separate. The variables hold the
        // rows as the dialog shows them, with the count in .0, and must be kept in step with the
        // folders by hand.
        MultPathStore(session, {a.path(), b.path()});
        Set("MULTOPEN.LIST.0", "2");
        Set("MULTOPEN.LIST.1", a.path());
        Set("MULTOPEN.LIST.2", b.path());
        // The selected number picks the type field: with 1 the types are taken from ZMULT.TYPE.1,
        // the one the tests change.
        Set("ZMULT.TYPE.SELECT", "1");
        Set("ZMULT.TYPE.1", "*.c;*.h");
        Set("ZMULT.DIRMASK", "*");
        Set("ZOPEN.PROFILE", "");
        Set("ZOPEN.SHOW.FILES", "TRUE");
        // Profile overrides are looked up in this folder, which starts empty, so a name is unknown
        // until a test writes its file.
        Set("ZPATH.FILEPROFILES", profiles.path());
    }
};

TEST_F(MultiOpenDialogTest, DeleteAndMoveToTop)
{
    DialogOnStack("MULTOPEN");
    Set("Multopen.Popup.Reply", "MoveToTop");
    Set("Multopen.List.Reply.1", b.path());
    DlgMultOpenReply(session);
    EXPECT_EQ(MultPathList(session), (std::vector<std::string>{b.path(), a.path()}));
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG MULTOPEN"});

    DialogOnStack("MULTOPEN");
    // List.Reply.1 still names the second folder from the step above, so that is the one deleted,
    // although it is now the first in the list.
    Set("Multopen.Popup.Reply", "Delete");
    DlgMultOpenReply(session);
    EXPECT_EQ(MultPathList(session), std::vector<std::string>{a.path()});
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG MULTOPEN"});
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(MultiOpenDialogTest, OpenChecksInOrder)
{
    struct Case {
        const char* type;
        const char* dirMask;
        const char* profile;
        const char* message;
    };
    // Each row breaks one rule and satisfies the others, so the message can only come from the
    // check meant. "*.c *.h" has its wildcards and fails on the blank alone; the last row has a
    // good type and mask, so the profile lookup is reached.
    const Case cases[] = {
        {"   ", "*", "", "NAME field is required."},
        {"*.c *.h", "*", "", "NAME field has embedded blank, use semicolon(;) to separate types."},
        {"prog.c", "*", "", "NAME field requires '?' or '*' wildcard character."},
        {"*.c", "src", "", "Field 'DirMask' must have wildcard."},
        {"*.c", "*", "NOPROF", "File profile override 'NOPROF' does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fe.Clear();
        Set("ZMULT.TYPE.1", c.type);
        Set("ZMULT.DIRMASK", c.dirMask);
        Set("ZOPEN.PROFILE", c.profile);
        EXPECT_FALSE(MultOpenApply(session));
        EXPECT_EQ(fe.LastMessage(), c.message);
    }
}

TEST_F(MultiOpenDialogTest, OpenStoresTheSettings)
{
    // The override COBOL is accepted because COBOL.fp exists in the profile folder.
    profiles.Write("COBOL.fp", "Recfm=0\n");
    // Leading blanks are dropped before the types are stored, whereas a blank between types is an
    // error.
    Set("ZMULT.TYPE.1", "  *.cbl;*.cpy");
    Set("ZMULT.DIRMASK", "src*");
    Set("ZOPEN.PROFILE", "COBOL");
    Set("ZOPEN.IMACRO", "start");
    Set("ZOPEN.BROWSE", "TRUE");
    Set("ZOPEN.RECURS", "TRUE");
    // With neither folders nor files requested the list would be empty. The Open still succeeds,
    // but turns files on and says so.
    for (const char* s : {"ZOPEN.SHOW.DIRS", "ZOPEN.SHOW.FILES", "ZOPEN.SHOW.HIDDEN", "ZOPEN.SHOW.SYSTEM"})
        Set(s, "FALSE");
    // The missing folder sits between two good ones. The Open fails, and the stored list
    // afterwards holds both good folders, including the one after the gap, without the missing
    // one.
    std::string missing = a.path() + "\\gone";
    Set("MULTOPEN.LIST.0", "3");
    Set("MULTOPEN.LIST.2", missing);
    Set("MULTOPEN.LIST.3", b.path());
    EXPECT_FALSE(MultOpenApply(session)); // the missing folder fails the step
    EXPECT_EQ(fe.LastMessage(), "'" + missing + "' is not a valid path");
    EXPECT_EQ(MultPathList(session), (std::vector<std::string>{a.path(), b.path()}));

    // With the bad row gone and the other settings untouched, the same Open now goes through.
    Set("MULTOPEN.LIST.0", "2");
    Set("MULTOPEN.LIST.2", b.path());
    fe.Clear();
    EXPECT_TRUE(MultOpenApply(session));
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.cbl;*.cpy");
    EXPECT_EQ(Var("ZFLIST.DIRMASK"), "src*");
    EXPECT_EQ(Var("ZPROFILE"), "COBOL");
    EXPECT_EQ(Var("ZIMACRO"), "start");
    EXPECT_EQ(Var("ZBROWSE"), "TRUE");
    EXPECT_EQ(Var("ZFLIST.RECURS"), "TRUE");
    EXPECT_EQ(Var("ZFLIST.SHOW.FILES"), "TRUE");
    EXPECT_EQ(fe.LastMessage(), "Field 'Show', no directories or files requested, set to default (files=ON).");
}

} // namespace
