// The file-profile editor's replies: the list's actions, the new-profile
// reply that asks before it replaces a profile, and the commit of an edited
// sheet that saves a good change and keeps a refused one out of the file.
#include "gui/dialogs/file_profile_dialogs.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/file_profile.h"
#include "core/platform.h"
#include "gui/dialogs/dialog_reply_fixture.h"
#include "gui/dialogs/prop_sheet.h"
#include "shell/file_profile_sheet.h"
#include "support/test_files.h"

namespace {

// Runs the profile editor's replies against .fp files in a scratch folder and checks both the
// command posted and the file left on disk. An edit passes through shared state: FpEditOpen, or a
// new profile that was saved, sets FpEditedProfile; a sheet is built from it; FpSheetCommit saves
// or refuses the changes and ends the edit. Until then another profile can not be opened, so each
// test that opens one also commits it. This text seeds the existing profiles, and its CRLF and
// tabs 9,17 are what the question about a FIXED replacement must name.
constexpr const char* kVariable =
    "Recfm=Variable\nEorType=CRLF\nMaxRecLen=200\nBounds=1,200\nNumberType=None\nTabsIn=8\nTabsOut=0\nTabs=9,17\n";

class FileProfileDialogsTest : public DialogReplyTest {
protected:
    ScratchDir folder;

    void SetUp() override
    {
        // The base comes first, because Set stores into the session that it prepares.
        DialogReplyTest::SetUp();
        Set("ZPATH.FILEPROFILES", folder.path());
        Set("ZPATH.COLORIZATION", folder.path());
    }
    std::string Saved(const std::string& name) const
    {
        // Read as binary so that comparing the text before and after is exact to the byte. A file
        // that does not exist gives an empty string, not an error.
        std::ifstream in(folder.Join(name + ".fp"), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The argument selected is the number of chosen rows as text, "0" or "1", and row is the text
    // of the chosen one. Either popup or button names the action and the other is passed empty.
    void ListReply(const char* popup, const char* button, const char* selected, const char* row)
    {
        DialogOnStack("FPTYPE");
        Set("FPType.Popup.Reply", popup);
        Set("FPType.BtnPushed", button);
        Set("FPType.Type.Reply.0", selected);
        Set("FPType.Type.Reply.1", row);
        DlgFPTypeReply(session);
    }
    // A sheet of the profile's properties with some of them changed.
    PropSheet* SheetWith(FileProfile* p, char recfm, const std::vector<std::pair<std::string, std::string>>& edits)
    {
        PropSheet* sheet = PropSheetCreate(session, "File Profile Options", "help_gpcmd.txt", "PROFILES");
        // The lambda below captures nothing, so that it can be passed as a plain function; the
        // session reaches it through this static. It is set on every call because each test has
        // its own session.
        static Session* s;
        s = session;
        FpSheetFill(session, sheet, [](void* sh, const char* n, const char* spec, const char* v) {
            return PropertyAdd(s, static_cast<PropSheet*>(sh), n, spec, v);
        }, p, recfm);
        // Asking for the node after the list head gives the first property. An edit whose name
        // matches no property is passed over silently, so a misspelt name leaves the sheet as it
        // was.
        for (auto* prop = static_cast<Property*>(SListNext(&sheet->properties)); prop != nullptr;
             prop = static_cast<Property*>(SListNext(prop)))
            for (const auto& edit : edits)
                if (edit.first == prop->name.c_str()) {
                    prop->value.Set(edit.second.c_str());
                    // Setting the value does not by itself mark the property as edited, so the
                    // flag is set here as well.
                    prop->changed = 1;
                }
        return sheet;
    }
};

TEST_F(FileProfileDialogsTest, ListActionsNeedARowThatIsNoHeading)
{
    struct Case {
        const char* popup;
        const char* button;
        const char* selected;
        const char* row;
        const char* message;
        const char* posted;
    };
    // New needs no selection, but the other actions do. A row such as "<In: C:\X\>" is a heading
    // for a folder and is refused even though it counts as selected. A refusal shows the list
    // again, while copy and rename go on to their own dialogs.
    const Case cases[] = {
        {"", "New", "0", "", "", "DIALOG FPNEW"},
        {"", "Edit", "0", "", "Must select file type before requesting operation.", "DIALOG FPTYPE"},
        {"Delete", "", "1", "<In: C:\\X\\>", "Not allowed to select PATH marker.", "DIALOG FPTYPE"},
        {"C", "", "1", "COBOL", "", "DIALOG COPYOBJ"},
        {"", "Rename", "1", "COBOL", "", "DIALOG RENAMEOBJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + c.button);
        fe.Clear();
        ListReply(c.popup, c.button, c.selected, c.row);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), c.posted);
    }
    // These were left by the last two rows: copying hands over the selected name as the source,
    // and renaming starts with an empty new name.
    EXPECT_EQ(Var("ZCOPYOBJ.TITLE"), "Copy File Profile");
    EXPECT_EQ(Var("CopyObj.From"), "COBOL");
    EXPECT_EQ(Var("ZRENAMEOBJ.TITLE"), "Rename File Profile");
    EXPECT_EQ(Var("RenameObj.To"), "");
}

TEST_F(FileProfileDialogsTest, DeleteRemovesTheProfileAndListsAgain)
{
    folder.Write("OLD.fp", kVariable);
    // The frame of the list is taken off before the list is posted again, so only the task remains
    // on the stack.
    ListReply("", "Delete", "1", "OLD");
    EXPECT_FALSE(PlatFileExists(folder.Join("OLD.fp").c_str()));
    EXPECT_EQ(FirstPosted(), "DIALOG FPTYPE");
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(FileProfileDialogsTest, NewProfileNamesAreChecked)
{
    struct Case {
        const char* type;
        const char* message;
    };
    // The lower case "prn" is reported as PRN, so the name is put in upper case before it is
    // checked, and it gets a message of its own, unlike the device name NUL. Dots and backslashes
    // are refused, so a name can not lead out of the profile folder.
    const Case cases[] = {
        {"", "Specify file type for new file profile."},
        {"prn",
         "Not allowed to create profile PRN.\n\nClick on menu OPTIONS, item ALIAS PROFILES, alias to any other name."},
        {"A.B", "File type must be all alphanumeric characters (A..Z,0..9)"},
        {"..\\..\\X", "File type must be all alphanumeric characters (A..Z,0..9)"},
        {"NUL", "File type 'NUL' is a name Windows reserves for a device, pick another name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        fe.Clear();
        DialogOnStack("FPNEW");
        Set("FPNew.Type", c.type);
        Set("FPNew.Recfm.Select", "1");
        Set("FPNew.Recfm.1", "VARIABLE");
        DlgFPNewReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), "DIALOG FPNEW");
    }
}

TEST_F(FileProfileDialogsTest, NewFixedProfileIsSavedWithoutTabsBeforeItsSheet)
{
    DialogOnStack("FPNEW");
    // The type is typed in lower case but saved as JCL.fp. Select "2" picks the second record
    // format, FIXED, whose profile gets no end-of-record sequence.
    Set("FPNew.Type", "jcl");
    Set("FPNew.Recfm.1", "VARIABLE");
    Set("FPNew.Recfm.2", "FIXED");
    Set("FPNew.Recfm.Select", "2");
    DlgFPNewReply(session);
    EXPECT_TRUE(fe.questions.empty()) << "a new name asks nothing";
    std::string saved = Saved("JCL");
    EXPECT_NE(saved.find("Recfm=Fixed"), std::string::npos) << saved;
    EXPECT_NE(saved.find("EorType=None"), std::string::npos) << saved;
    EXPECT_EQ(FirstPosted(), "DIALOG FPRECFMF");
    ASSERT_NE(FpEditedProfile(), nullptr);
    // A zero in the first place means that there are no tab stops at all.
    EXPECT_EQ(FpEditedProfile()->tabs[0], 0);
    // The new profile is already open for editing, so opening another must be refused with the
    // name of the one being edited.
    FpEditOpen(session, "OTHER");
    EXPECT_EQ(fe.LastMessage(), "File profile 'JCL' is currently being edited, can not continue.");
    // Committing a sheet with no edits ends the edit, which frees the editor for the next profile.
    PropSheet* sheet = SheetWith(FpEditedProfile(), 'F', {});
    FpSheetCommit(session, sheet, FpEditedProfile());
    EXPECT_EQ(FpEditedProfile(), nullptr);
}

TEST_F(FileProfileDialogsTest, NewOverAnExistingProfileAsksAndSaysWhatFixedDrops)
{
    folder.Write("TXT.fp", kVariable);
    const std::string before = Saved("TXT");
    struct Case {
        int answer;
        bool replaced;
    };
    // The refusal has to come first: it leaves the variable profile in place, so the second round
    // is asked about the same CRLF and tab stops. After a YES the file is fixed and would have
    // none of these to drop.
    for (Case c : {Case{ANSWER_NO, false}, Case{ANSWER_YES, true}}) {
        SCOPED_TRACE(c.answer);
        fe.Clear();
        // The answer is queued before the reply, since the question is asked while the reply runs.
        fe.askAnswers.push_back(c.answer);
        DialogOnStack("FPNEW");
        Set("FPNew.Type", "TXT");
        Set("FPNew.Recfm.1", "VARIABLE");
        Set("FPNew.Recfm.2", "FIXED");
        Set("FPNew.Recfm.Select", "2");
        DlgFPNewReply(session);
        ASSERT_EQ(fe.questions.size(), 1u);
        EXPECT_NE(fe.questions[0].find("exists already"), std::string::npos) << fe.questions[0];
        EXPECT_NE(fe.questions[0].find("end-of-record sequence CRLF"), std::string::npos) << fe.questions[0];
        EXPECT_NE(fe.questions[0].find("the tab stops 9,17"), std::string::npos) << fe.questions[0];
        if (c.replaced) {
            EXPECT_NE(Saved("TXT").find("Recfm=Fixed"), std::string::npos);
            EXPECT_EQ(FirstPosted(), "DIALOG FPRECFMF");
        } else {
            EXPECT_EQ(Saved("TXT"), before);
            EXPECT_EQ(FirstPosted(), "DIALOG FPNEW");
        }
    }
    // Only the YES round opened a profile, and it is still open here; the empty commit closes it.
    PropSheet* sheet = SheetWith(FpEditedProfile(), 'F', {});
    FpSheetCommit(session, sheet, FpEditedProfile());
}

TEST_F(FileProfileDialogsTest, CommitSavesAGoodChangeAndKeepsARefusedOneOut)
{
    folder.Write("DAT.fp", kVariable);
    // The list's frame lies below the sheet's frame pushed later, and that is how the commit knows
    // to show the list again.
    DialogOnStack("FPTYPE");
    FpEditOpen(session, "DAT");
    EXPECT_EQ(FirstPosted(), "DIALOG FPRECFMV");
    // The sheet and the file name the same property differently: MaxRecordLength here is stored as
    // MaxRecLen, going from 200 to 300.
    PropSheet* sheet = SheetWith(FpEditedProfile(), 'V', {{"MaxRecordLength", "300"}});
    DlgStkPush(session, FRAME_DIALOG, "PROPSHEET");
    FpSheetCommit(session, sheet, FpEditedProfile());
    EXPECT_NE(Saved("DAT").find("MaxRecLen=300"), std::string::npos) << Saved("DAT");
    EXPECT_EQ(FpEditedProfile(), nullptr);
    EXPECT_EQ(FirstPosted(), "DIALOG FPTYPE") << "the list below is shown again";

    const std::string before = Saved("DAT");
    FpEditOpen(session, "DAT");
    // Takes off the command that opening the profile posted, which was checked the first time.
    FirstPosted();
    // Columns 73 to 75 are 75 - 73 + 1 = 3 wide, one short of the least width of 4. Each value is
    // acceptable alone, so the fault shows only when they are checked together.
    sheet = SheetWith(FpEditedProfile(), 'V',
                      {{"NumberType", "OTHER"}, {"NumberColumnStart", "73"}, {"NumberColumnEnd", "75"}});
    DlgStkPush(session, FRAME_DIALOG, "PROPSHEET");
    fe.Clear();
    FpSheetCommit(session, sheet, FpEditedProfile());
    // The exact reason comes before the general message, so it is looked for among all messages
    // and not as the last one.
    EXPECT_TRUE(fe.HasMessage("Line number field width must be between 4 and 8."));
    EXPECT_EQ(fe.LastMessage(), "Changes to file profile ignored due to error in field value(s).");
    EXPECT_EQ(Saved("DAT"), before);
}

} // namespace
