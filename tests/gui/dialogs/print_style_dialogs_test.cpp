// The print-style list's reply for each action letter, the style sheet's
// rows, the checks and write of an edited style, the style list rows, and
// the printer set-up record.
#include "gui/dialogs/print_style_dialogs.h"
#include "shell/printer_setup.h"

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/platform.h"
#include "dialog_reply_fixture.h"
#include "gui/dialogs/prop_sheet.h"
#include "support/test_files.h"

namespace {

// Tests print styles from the list down to the file: choosing an action in the list, showing a
// style as a property sheet, and writing it back. Two scratch folders form the style path, with
// DRAFT in the user's folder and DEFAULT in the shipped one, and DEFAULT starts as the active
// style. Reply stages one action on a fresh dialog frame and runs the list's reply, after which
// the tests look at the message, the posted command, the stack and the files. The last test stands
// apart and checks only the printer record.
class PrintStyleDialogsTest : public DialogReplyTest {
protected:
    ScratchDir user;
    ScratchDir shipped;
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        // The order matters: the list shows the user's folder first, and a committed style is
        // written there.
        Set("ZPATH.PRINTSTYLES", user.path() + ";" + shipped.path());
        shipped.Write("DEFAULT.pstl", "Name=DEFAULT\nDescribe=Portrait\n");
        user.Write("DRAFT.pstl", "Name=DRAFT\nDescribe=My draft\n");
        Set("ZPRNSTYLE", "DEFAULT");
    }
    void Reply(const char* popup, const char* button, const char* selected)
    {
        DialogOnStack("PRNSTYLE");
        // An action can arrive from the popup menu or from a button. Callers name one and leave
        // the other empty.
        Set("PrnStyle.Popup.Reply", popup);
        Set("PrnStyle.BtnPushed", button);
        // A null selection becomes a count of 0, meaning no row was chosen.
        Set("PrnStyle.List.Reply.0", selected == nullptr ? "0" : "1");
        Set("PrnStyle.List.Reply.1", selected == nullptr ? "" : selected);
        // Clearing just before the reply leaves only the reply's own messages to check.
        fe.Clear();
        DlgPrnStyleReply(session);
    }
};

TEST_F(PrintStyleDialogsTest, ListActionsByLetter)
{
    struct Case {
        const char* popup;
        const char* button;
        const char* selected;
        const char* message; // null: none
        const char* posted;
        const char* stack;
    };
    // The cases keep a pointer into this string, so it has to outlive the table.
    const std::string heading = "<In: " + user.path() + ">";
    // Copy and Rename open a further dialog and keep the list's frame under it, hence
    // "dialog,task". A refusal takes the frame off and posts the list again, and OK takes it off
    // and posts nothing.
    const Case cases[] = {
        {"", "Select", nullptr, "Must select a print style before applying operation.", "DIALOG PRNSTYLE", "task"},
        {"Delete", "", heading.c_str(), "Not allowed to select path entry.", "DIALOG PRNSTYLE", "task"},
        {"", "Copy", "DRAFT            My draft", nullptr, "DIALOG COPYOBJ", "dialog,task"},
        {"Rename", "", "DRAFT            My draft", nullptr, "DIALOG RENAMEOBJ", "dialog,task"},
        {"", "Edit", "NOSUCH", "PObjRead: unable to open control file 'NOSUCH.pstl' for read.", "DIALOG PRNSTYLE",
         "task"},
        {"", "OK", nullptr, nullptr, nullptr, "task"}, // a button that is no action leaves the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + c.button);
        Reply(c.popup, c.button, c.selected);
        std::vector<std::string> posted = Posted();
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        } else {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        }
        if (c.posted != nullptr) {
            // This has to stop the test on a wrong count, since posted[0] is read next.
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0], c.posted);
        } else {
            EXPECT_TRUE(posted.empty());
        }
        EXPECT_EQ(StackKinds(), c.stack);
    }
    // These values are left over from the Copy and Rename cases above. From holds DRAFT alone, so
    // the name was cut from the row before its description.
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy Print Style");
    EXPECT_EQ(Var("ZRENAMEOBJ.TITLE"), "Rename Print Style");
    EXPECT_EQ(Var("RenameObj.From"), "DRAFT");
    EXPECT_EQ(Var("RenameObj.To"), "");
}

TEST_F(PrintStyleDialogsTest, SelectAndDeleteTheActiveStyle)
{
    Reply("Select", "", "DRAFT            My draft");
    EXPECT_EQ(Var("ZPRNSTYLE"), "DRAFT");
    // Empties the queue of whatever Select posted, so the last check sees only the command from
    // Delete.
    Posted();
    Reply("", "Delete", "DRAFT            My draft");
    // DRAFT was made active above. Deleting it must not leave the setting naming a missing file,
    // so the style falls back to DEFAULT.
    EXPECT_EQ(fe.LastMessage(), "Deleting active style, style set to DEFAULT");
    EXPECT_EQ(Var("ZPRNSTYLE"), "DEFAULT");
    EXPECT_FALSE(PlatFileExists(user.Join("DRAFT.pstl").c_str()));
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG PRNSTYLE"});
}

TEST_F(PrintStyleDialogsTest, TheListShowsEachFolderOnce)
{
    // Rows follow the folder order, each heading before its styles, with names padded so that the
    // descriptions line up.
    std::vector<std::string> want = {"<In: " + user.path() + ">", "DRAFT            My draft",
                                     "<In: " + shipped.path() + ">", "DEFAULT          Portrait"};
    EXPECT_EQ(PrnStyleListRows(session), want);
}

TEST_F(PrintStyleDialogsTest, TheSheetHasTheTwentyFiveRows)
{
    PrintStyleText style;
    PrintStyleDefaults(&style);
    PropSheet* sheet = PropSheetCreate(session, "Print Style Options", "help_gpcmd.txt", "PRINTSTYLE");
    ASSERT_EQ(PrnStyleSheetFill(session, sheet, &style), 0);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    int n = 0;
    // Each property is compared with the table row at the same index, so the sheet must keep the
    // table's order as well as its names.
    for (SListNode* node = sheet->properties.first; node != nullptr; node = node->next, n++) {
        auto* p = reinterpret_cast<Property*>(node);
        EXPECT_STREQ(p->name.c_str(), PrintStyleRows[n].property);
    }
    EXPECT_EQ(n, PSTL_KEYS);
    char item[160];
    // Items count from 1 while the table counts from 0, so item 14 is PrintStyleRows[13].
    PropSheetGetItem(session, sheet, item, sizeof item, 14);
    EXPECT_STREQ(item, "HeaderAlign=SPREAD");
    PropSheetGetItem(session, sheet, item, sizeof item, 21);
    EXPECT_STREQ(item, "FoldAtColumn=0");
    PropSheetFree(session, sheet);
}

TEST_F(PrintStyleDialogsTest, CommitChecksWritesAndActivates)
{
    PrintStyleText style;
    PrintStyleDefaults(&style);
    // The defaults carry no name, so the first commit is refused before anything is written.
    EXPECT_EQ(PrnStyleCommit(session, &style), -1);
    EXPECT_EQ(fe.LastMessage(), "Print style, name required.");
    // An edit arrives as "property=value". The name is given in small letters and comes out in
    // capitals, both in the setting and in the file name.
    PrnStyleApply(session, &style, "Name=landscape");
    PrnStyleApply(session, &style, "Description=Wide pages");
    EXPECT_EQ(PrnStyleCommit(session, &style), 0);
    EXPECT_EQ(Var("ZPRNSTYLE"), "LANDSCAPE");
    // A result of 0 from rfind means that the file starts with this text; the lines after it are
    // not checked. The property Description is written under the key Describe.
    EXPECT_EQ(ReadFileBytes(user.Join("LANDSCAPE.pstl")).rfind("Name=LANDSCAPE\r\nDescribe=Wide pages\r\n", 0), 0u);
}

TEST_F(PrintStyleDialogsTest, ThePrinterSetUpRecordHasThisPlatformsSize)
{
    auto* pd = static_cast<PRINTDLGA*>(PrinterSetupRecordNew(nullptr));
    ASSERT_NE(pd, nullptr);
    // The structure's size differs between 32-bit and 64-bit builds, and the print dialog rejects
    // a wrong one, so it is compared with sizeof and not with a fixed number.
    EXPECT_EQ(pd->lStructSize, sizeof(PRINTDLGA));
    EXPECT_EQ(pd->Flags, static_cast<DWORD>(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE));
    EXPECT_EQ(pd->nCopies, 1);
    EXPECT_EQ(pd->hDevMode, nullptr);
    PrinterSetupRecordFree(pd);
}

} // namespace
