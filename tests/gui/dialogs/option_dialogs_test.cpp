// The option dialogs' replies: the file-list checks against the list's
// width, the general switches stored and the profile written, and the
// folder lists checked one by one.
#include "gui/dialogs/option_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_reply_fixture.h"
#include "support/test_files.h"

namespace {

// Checks how edited options move from a dialog's own variables into the stored Z variables. The
// two check functions are called directly with tables of good and bad input, and the replies are
// then run on a pushed dialog frame. A file-list reply with a wrong value stores nothing new and
// posts its dialog again, while the folder reply judges each list by itself and stores the good
// ones. The file-list checks depend on the session's character and client widths, which the
// fixture sets before each test.
class OptionDialogsTest : public DialogReplyTest {
protected:
    void SetUp() override
    {
        DialogReplyTest::SetUp();
        SessSetDlgCharWidth(session, 8);
        // The client area is 408 pixels, or 51 characters, of which the list gets 45. The width
        // cases below depend on that 45, so changing either number here moves their limits.
        SessSetClientWidth(session, 8 * 51); // a list 45 characters wide
    }
};

TEST_F(OptionDialogsTest, FileListChecks)
{
    struct Case {
        const char* name;
        const char* ext;
        const char* entries;
        const char* separate;
        const char* message; // null: accepted
    };
    // The limits are tried on both sides: 999 and 200001 entries fail, 1000 and 200000 pass.
    // Widths 40 and 10 add up to 50, more than the 45 available, but that is refused only when the
    // extension has a column of its own. A name width of 46 is too wide even without one.
    const Case cases[] = {
        {"0", "3", "5000", "FALSE", "Max NAME width must be greater than 0."},
        {"8", "16", "5000", "FALSE", "Max EXT width must be between 1 and 15."},
        {"8", "0", "5000", "FALSE", "Max EXT width must be between 1 and 15."},
        {"8", "3", "999", "FALSE", "Max list entries must be between 1000 and 200000."},
        {"8", "3", "200001", "FALSE", "Max list entries must be between 1000 and 200000."},
        {"8", "3", "1000", "FALSE", nullptr},
        {"8", "3", "200000", "FALSE", nullptr},
        {"40", "10", "5000", "FALSE", nullptr},
        {"40", "10", "5000", "TRUE", "Max NAME width plus max EXT width may not exceed File List width."},
        {"46", "3", "5000", "FALSE", "Max NAME width may not exceed File List width."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.ext + "/" + c.entries + "/" + c.separate);
        fe.Clear();
        Set("FlistOpt.MaxWidthName", c.name);
        Set("FlistOpt.MaxWidthExt", c.ext);
        Set("FlistOpt.MaxEntries", c.entries);
        Set("FlistOpt.ExtSeparate", c.separate);
        // A case without a message must be accepted and a case with one refused, so a single
        // comparison covers both.
        EXPECT_EQ(FlistOptCheck(session), c.message == nullptr);
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        }
    }
}

TEST_F(OptionDialogsTest, FileListReplyWritesTheSettings)
{
    Set("FlistOpt.MaxWidthName", "20");
    Set("FlistOpt.MaxWidthExt", "4");
    Set("FlistOpt.MaxEntries", "3000");
    Set("FlistOpt.ExtSeparate", "TRUE");
    // An empty switch counts as off and is stored as FALSE, not as an empty text.
    Set("FlistOpt.Dismiss", "");
    Set("FlistOpt.ConfirmDelete", "TRUE");
    // The dialog gives the position of the chosen format, but the setting stores its name: 3
    // becomes ISO.
    Set("FlistOpt.DateFormat.Select", "3");
    DialogOnStack("FLISTOPT");
    DlgFlistOptReply(session);
    EXPECT_EQ(Var("ZFLIST.MAXWIDTHNAME"), "20");
    EXPECT_EQ(Var("ZFLIST.MAXENTRIES"), "3000");
    EXPECT_EQ(Var("ZFLIST.DISMISS"), "FALSE");
    EXPECT_EQ(Var("ZFLIST.CONFIRMDELETE"), "TRUE");
    EXPECT_EQ(Var("ZFLIST.FORMAT.DATE"), "ISO");
    EXPECT_EQ(StackKinds(), "task");

    // The other fields keep their good values from the first reply, so the zero width alone causes
    // the refusal, and the 20 stored before must survive.
    Set("FlistOpt.MaxWidthName", "0");
    DialogOnStack("FLISTOPT");
    DlgFlistOptReply(session);
    EXPECT_EQ(Var("ZFLIST.MAXWIDTHNAME"), "20");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FLISTOPT"});
}

TEST_F(OptionDialogsTest, GeneralOptionsTakeEffectAndAreWritten)
{
    // Cooperation starts at 1, so the 0 read afterwards shows that the reply changes the running
    // session as well as the stored variable.
    SessSetCooperation(session, 1);
    Set("GenOpt.MsgSounds", "FALSE");
    Set("GenOpt.AllMsgPopup", "TRUE");
    Set("GenOpt.SessionCooperation", "FALSE");
    Set("GenOpt.COD", "TRUE");
    DialogOnStack("GENOPT");
    DlgGenOptReply(session);
    EXPECT_EQ(Var("ZMSGSOUNDS"), "FALSE");
    EXPECT_EQ(Var("ZALLMSGPOPUP"), "TRUE");
    EXPECT_EQ(Var("ZSESSIONCOOPERATION"), "FALSE");
    EXPECT_EQ(Var("ZCOD"), "TRUE");
    EXPECT_EQ(SessCooperation(session), 0);
    EXPECT_TRUE(view.Called("ProfileWrite"));
    EXPECT_EQ(StackKinds(), "task");
}

TEST_F(OptionDialogsTest, PathListsAreCheckedElementByElement)
{
    ScratchDir a;
    ScratchDir b;
    // A path to a plain file also passes as a list element, not just a folder.
    std::string file = a.Write("x.txt", "x");
    struct Case {
        std::string list;
        int valid;
        std::string message;
    };
    // One semicolon at the end is allowed, but an empty element between two others is refused and
    // reported as ''. The message names the failing element, not the whole list.
    const Case cases[] = {
        {"", 1, ""},
        {a.path() + ";" + b.path(), 1, ""},
        {a.path() + ";", 1, ""},
        {file, 1, ""},
        {a.path() + ";;" + b.path(), 0, "'' is not a valid path."},
        {a.path() + ";" + a.path() + "\\nope", 0, "'" + a.path() + "\\nope' is not a valid path."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        fe.Clear();
        EXPECT_EQ(PathListCheck(session, c.list.c_str()), c.valid);
        if (!c.message.empty()) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        }
    }
}

TEST_F(OptionDialogsTest, TwoWrongListsKeepTheirOldValues)
{
    ScratchDir good;
    const char* fields[] = {"Colorization", "Dialogs", "FileProfiles", "Macros",
                            "PrintStyles",  "Projects", "Templates",   "UserCommands"};
    for (const char* f : fields) {
        // Names are set here in mixed case and read below in capitals, so the test relies on
        // variable lookup ignoring case. The value "old" shows later which settings were left
        // alone.
        Set(std::string("ZPATH.") + f, "old");
        Set(std::string("Paths.") + f, good.path());
    }
    // Two of the eight lists are made wrong, and they are not neighbours, so a check that stopped
    // at the first error would miss Templates.
    Set("Paths.Dialogs", good.path() + "\\missing");
    Set("Paths.Templates", "Q:\\nowhere");
    DialogOnStack("PATHS");
    DlgPathsReply(session);
    // One message for each wrong list: the reply goes on after the first.
    EXPECT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(Var("ZPATH.DIALOGS"), "old");
    EXPECT_EQ(Var("ZPATH.TEMPLATES"), "old");
    // Good lists are stored even though others in the same reply were refused.
    EXPECT_EQ(Var("ZPATH.MACROS"), good.path());
    EXPECT_EQ(Var("ZPATH.USERCOMMANDS"), good.path());
    // Two errors still bring the dialog back only once.
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG PATHS"});
    EXPECT_EQ(StackKinds(), "task");
}

} // namespace
