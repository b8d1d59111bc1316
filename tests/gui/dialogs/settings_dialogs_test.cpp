// The replies of ADDPATH, the alias lists and their edit dialogs, and
// BACKUP, and the texts of ABOUT.
#include "gui/dialogs/settings_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/aliases.h"
#include "gui/dialogs/dialog_reply_fixture.h"
#include "support/test_files.h"

namespace {

// Drives the reply functions of the settings dialogs through tables of typed input, and checks the
// ABOUT texts as plain string results. A reply reads its dialog's variables, then either refuses
// with a message or changes the session's path list, alias lists or backup variables. Several
// tables are sequences: a row works on what earlier rows left, so their order matters. Refused and
// accepted input alike must take the dialog's own frame off the stack; showing it again is done by
// a posted command.
class SettingsDialogsTest : public DialogReplyTest {
protected:
    std::vector<std::string> Aliases(SList* list)
    {
        std::vector<std::string> out;
        for (auto* n = static_cast<AliasNode*>(SListNext(list)); n != nullptr; n = static_cast<AliasNode*>(SListNext(n)))
            out.push_back(std::string(n->verb.c_str()) + "=" + n->replacement.c_str());
        return out;
    }
};

TEST_F(SettingsDialogsTest, AboutTexts)
{
    EXPECT_EQ(AboutVersionText("2.1", "340"), "Version 2.1, Build 340");
    EXPECT_EQ(AboutSystemText("Windows-NT", "6.1", "7601", "Service Pack 1"), "Windows-NT 6.1, Build 7601, Service Pack 1");
    // An empty service pack must not leave a comma at the end.
    EXPECT_EQ(AboutSystemText("Windows-NT", "10.0", "19045", ""), "Windows-NT 10.0, Build 19045");
    // For Windows-95 the extra text is left out even though it is not empty.
    EXPECT_EQ(AboutSystemText("Windows-95", "4.0", "950", " A"), "Windows-95 4.0, Build 950");
}

TEST_F(SettingsDialogsTest, AddPathChecksAndAppends)
{
    // A real folder is needed, since the reply refuses a path that does not exist.
    ScratchDir folder;
    Set("ZMULT.PATH.0", "1");
    Set("ZMULT.PATH.1", "C:\\windows");
    struct Case {
        std::string typed;
        const char* message; // "" accepted
        const char* posted;
    };
    // The lower-case spelling of the same folder shows that duplicates are found without regard to
    // case.
    std::string lower = folder.path();
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // The third row adds the folder, and only because of that can the fourth be refused as a
    // duplicate.
    const Case cases[] = {
        {"", "New path required.", "DIALOG ADDPATH"},
        {"Q:\\no\\such", "'Q:\\no\\such' is not a valid path", "DIALOG ADDPATH"},
        {"  " + folder.path() + "  ", "", ""},
        {lower, "Path specified is already in Multilist.", "DIALOG ADDPATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fe.Clear();
        DialogOnStack("ADDPATH");
        Set("AddPath.NewPath", c.typed);
        DlgAddPathReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), c.posted);
        EXPECT_EQ(StackKinds(), "task");
    }
    // Element 0 is the count: one path at the start and one accepted row make 2. The stored path
    // has lost the blanks typed around it but keeps its case.
    EXPECT_EQ(Var("ZMULT.PATH.0"), "2");
    EXPECT_EQ(Var("ZMULT.PATH.2"), folder.path());
}

TEST_F(SettingsDialogsTest, CommandAliasEditChecksInOrder)
{
    struct Case {
        const char* alias;
        const char* actual;
        const char* message;
    };
    // Each refused row has a single fault, so the message names the check that caught it. The name
    // of 15 letters is one over the limit. The row "ed" is accepted, and the last row is then
    // refused because ED now exists.
    const Case cases[] = {
        {"", "EDIT", "Alias field not specified, CHANGE ignored."},
        {"E-D", "EDIT", "Alias must be verb using A..Z, 0..9 characters only."},
        {"FIND", "EDIT",
         "'FIND' is already an RYX primary command or alias.\n\nIf alias, delete current entry then re-assign.\n\nIf RYX "
         "primary command, pick a different name."},
        {"ED", "", "Actual field not specified, CHANGE ignored."},
        {"ED", "edit x", "'Actual' field may contain only primary command name, no parms allowed"},
        {"ED", "NOSUCHCMD", "'NOSUCHCMD' is not an RYX primary command."},
        {"ABCDEFGHIJKLMNO", "EDIT", "Alias may have at most 14 characters."},
        {"ed", "edit", ""},
        {"ED", "EDIT",
         "'ED' is already an RYX primary command or alias.\n\nIf alias, delete current entry then re-assign.\n\nIf RYX "
         "primary command, pick a different name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alias) + "/" + c.actual);
        fe.Clear();
        DialogOnStack("AEDITCMD");
        Set("AEditCmd.Alias", c.alias);
        Set("AEditCmd.Actual", c.actual);
        DlgAEditCmdReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(StackKinds(), "task") << "every outcome resumes the list below";
    }
    // Just one row got through, and both of its words were stored in upper case although typed in
    // lower case.
    EXPECT_EQ(Aliases(SessCmdAliasList(session)), std::vector<std::string>{"ED=EDIT"});
    AliasListFill(session, false);
    EXPECT_EQ(Var("AliasCmd.List.0"), "1");
    // The alias is padded to 16 columns: 2 letters and 14 blanks, then the command.
    EXPECT_EQ(Var("AliasCmd.List.1"), "ED" + std::string(14, ' ') + "EDIT");
}

TEST_F(SettingsDialogsTest, AliasListDeletesTheSelectedAliasAndShowsItselfAgain)
{
    AliasAdd(session, SessCmdAliasList(session), "ED EDIT");
    AliasAdd(session, SessCmdAliasList(session), "BR BROWSE");
    AliasListFill(session, false);
    struct Case {
        const char* popup;
        const char* button;
        const char* selected;
        const char* message;
        std::vector<std::string> left;
    };
    // The rows share one list. The first has no selection and leaves both aliases, the second
    // deletes ED by the popup letter alone, and the third shows that a label with no action
    // changes nothing.
    const Case cases[] = {
        {"", "Delete", "0", "Must select entry to delete.", {"ED=EDIT", "BR=BROWSE"}},
        {"D", "", "1", "", {"BR=BROWSE"}},
        {"", "Help me", "1", "", {"BR=BROWSE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fe.Clear();
        DialogOnStack("ALIASCMD");
        Set("AliasCmd.Popup.Reply", c.popup);
        Set("AliasCmd.BtnPushed", c.button);
        Set("AliasCmd.List.Reply.0", c.selected);
        // The row text is present even when the count is 0, so a reply that ignored the count
        // would delete ED in the first case.
        Set("AliasCmd.List.Reply.1", "ED" + std::string(14, ' ') + "EDIT");
        DlgAliasCmdReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(FirstPosted(), "DIALOG ALIASCMD");
        EXPECT_EQ(Aliases(SessCmdAliasList(session)), c.left);
    }
}

TEST_F(SettingsDialogsTest, ProfileAliasesAddReplaceAndDelete)
{
    struct Case {
        const char* alias;
        const char* actual;
        const char* message;
        std::vector<std::string> list;
    };
    // An empty replacement means two things: for an alias not in the list it is an error, for one
    // already there it deletes the entry. Thus "log" with no actual is refused in the second row,
    // while LOG is removed in the last. Typing LOG again with JCL replaces TXT, unlike a command
    // alias, where a second entry is refused.
    const Case cases[] = {
        {"", "TXT", "Alias field not specified, CHANGE ignored.", {}},
        {"log", "", "Actual field not specified, CHANGE ignored.", {}},
        {"log", "txt", "", {"LOG=TXT"}},
        {"LOG", "JCL", "", {"LOG=JCL"}},
        {"LOG", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alias) + "/" + c.actual);
        fe.Clear();
        DialogOnStack("AEDITPRF");
        Set("AEditPrf.Alias", c.alias);
        Set("AEditPrf.Actual", c.actual);
        DlgAEditPrfReply(session);
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_EQ(Aliases(SessPrfAliasList(session)), c.list);
        EXPECT_EQ(StackKinds(), "task");
    }
}

TEST_F(SettingsDialogsTest, BackupStoresPairsUpToTheFirstBadFolder)
{
    ScratchDir a;
    ScratchDir b;
    // Sets all 14 pairs, so that the reply finds known text beyond the three used below.
    for (int i = 1; i <= 14; i++) {
        Set("Backup.Path.From." + std::to_string(i), "");
        Set("Backup.Path.To." + std::to_string(i), "");
    }
    Set("Backup.Path.From.1", a.path());
    Set("Backup.Path.To.1", b.path());
    Set("Backup.Path.From.2", b.path());
    Set("Backup.Path.To.2", a.path());
    // The third pair is half good: its source exists and its target does not.
    Set("Backup.Path.From.3", a.path());
    Set("Backup.Path.To.3", "Q:\\missing");
    DialogOnStack("BACKUP");
    DlgBackupReply(session);
    EXPECT_EQ(fe.LastMessage(), "'Q:\\missing' is not a directory");
    EXPECT_EQ(fe.messages.back().popup, 0);
    EXPECT_EQ(FirstPosted(), "DIALOG BACKUP");
    // Storing goes field by field and stops at the bad one. Pair 2 and the source of pair 3 are
    // already kept, the bad target is not, and the profile stays unwritten.
    EXPECT_EQ(Var("ZBACKUP.PATH.TO.2"), a.path());
    EXPECT_EQ(Var("ZBACKUP.PATH.FROM.3"), a.path());
    EXPECT_EQ(Var("ZBACKUP.PATH.TO.3"), "");
    EXPECT_FALSE(view.Called("ProfileWrite"));

    // A source with an empty target is accepted, so this time the reply runs to its end and writes
    // the profile.
    Set("Backup.Path.To.3", "");
    DialogOnStack("BACKUP");
    DlgBackupReply(session);
    EXPECT_TRUE(view.Called("ProfileWrite"));
    EXPECT_EQ(StackKinds(), "task");
    EXPECT_EQ(FirstPosted(), "");
}

} // namespace
