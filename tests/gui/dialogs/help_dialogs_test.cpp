// ryxgui's help: HELP and its operands, context help by the view on top,
// the process a topic opens in, and the replies of the table of contents
// and the quick references.
#include "gui/dialogs/help_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "core/variables.h"
#include "gui/frame_fakes.h"
#include "shell/help_topics.h"
#include "shell/legacy_options.h"

namespace {

constexpr const char* kHelpFolder = "C:\\Program Files\\RYX\\help";

class HelpDialogsTest : public GuiFrameTest {
protected:
    std::string program;

    // The search state of the table of contents is reached without a session, so it is not tied to
    // the fixture's session and could carry a FIND from one test into the next. It is put back to
    // its initial value here because the RFIND test depends on there being no previous FIND.
    void SetUp() override
    {
        GuiFrameTest::SetUp();
        // ZPATH.HELP is stored in the session's variable store just below, so a store has to exist
        // first; one that the base fixture already made is kept.
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        VarSetValue(session, "ZPATH.HELP", kHelpFolder);
        char path[PLAT_PATH_MAX];
        ASSERT_TRUE(PlatProgramPath(path, sizeof path));
        program = path;
        *HelpTocSearchState() = HelpTocSearch();
    }
    void Set(const char* name, const char* value) { VarSetValue(session, name, value); }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // The command posted so far (one at most is expected; more show as a
    // count), taken off the queue without running it.
    std::vector<std::string> Posted()
    {
        std::vector<std::string> texts;
        int n = PostedCmdCount(session);
        // Only one text is copied out, but the whole queue is emptied at the end, so a second call
        // returns an empty vector. With three commands queued the result is the peeked text and
        // "+2 more", which no comparison with a single expected command accepts.
        if (n > 0)
            texts.push_back(PostedCmdPeek(session));
        if (n > 1)
            texts.push_back("+" + std::to_string(n - 1) + " more");
        PostedCmdClear(session);
        return texts;
    }
    // The command line a help topic starts with.
    std::string TopicLine(const char* file, const char* topic)
    {
        // For help_epcmd.txt and CHANGE this gives the quoted program, /B with the quoted file,
        // and /s'FIND "TOPIC: CHANGE";.help;locate .help;up 1;reset;cursor'. The program and file
        // are quoted because the folder holds a blank.
        return "\"" + program + "\" /B\"" + kHelpFolder + "\\" + file + "\" /s'FIND \"TOPIC: " + topic +
               "\";.help;locate .help;up 1;reset;cursor'";
    }
};

TEST_F(HelpDialogsTest, HelpWordOpensTheTopicOfItsTable)
{
    struct Case {
        const char* command;
        const char* file;
        const char* topic;
    };
    // The typed word may be in any case and follow several blanks, but the topic is expected in
    // upper case. The file shows which command table supplied the word.
    const Case cases[] = {
        {"HELP change", "help_epcmd.txt", "CHANGE"},
        {"help   Wintilev", "help_gpcmd.txt", "WINTILEV"},
        {"help makedir", "help_fpcmd.txt", "MAKEDIR"},
        {"help BROWSE", "help_gpcmd.txt", "BROWSE"},
        // In both the edit and the file-list table: the edit table comes first.
        {"help profile", "help_epcmd.txt", "PROFILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts pile up in the fake, so they are cleared for each case to make entry 0 belong to
        // the command just run.
        view.started.clear();
        GlobalCmdRun(session, c.command);
        // This has to be an ASSERT, since the next line indexes the vector and an empty one must
        // end the test first.
        ASSERT_EQ(view.started.size(), 1u);
        EXPECT_EQ(view.started[0], TopicLine(c.file, c.topic));
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(HelpDialogsTest, HelpWordThatIsNoCommand)
{
    // The message repeats the word as typed, not in the upper case used for a topic that is found.
    GlobalCmdRun(session, "help NoSuchWord");
    EXPECT_TRUE(view.started.empty());
    EXPECT_EQ(fe.LastMessage(), "'NoSuchWord' is not a primary command, no HELP available.");
    // A word of 32 characters must come back whole in the message, neither cut off nor mistaken
    // for a command.
    std::string longWord(32, 'C');
    GlobalCmdRun(session, ("help " + longWord).c_str());
    EXPECT_EQ(fe.LastMessage(), "'" + longWord + "' is not a primary command, no HELP available.");
}

TEST_F(HelpDialogsTest, WholeFilesAreBrowsedInThisSession)
{
    struct Case {
        const char* command;
        const char* posted;
    };
    // For readme and ctags the second word becomes part of the file name in upper case: "readme
    // changes" gives rdme_ + CHANGES + .txt. Without a second word that part stays empty, hence
    // rdme_.txt.
    const Case cases[] = {
        {"HELP FAQ", "browse C:\\Program Files\\RYX\\help\\help_faq.txt"},
        {"help license", "browse C:\\Program Files\\RYX\\help\\help_license.txt"},
        {"help readme changes", "browse C:\\Program Files\\RYX\\help\\rdme_CHANGES.txt"},
        {"help readme", "browse C:\\Program Files\\RYX\\help\\rdme_.txt"},
        {"help ctags  source", "browse C:\\Program Files\\RYX\\help\\ctags_SOURCE.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        GlobalCmdRun(session, c.command);
        // Posted() also empties the queue, so the command of one case cannot show up in the next.
        EXPECT_EQ(Posted(), std::vector<std::string>{c.posted});
    }
    EXPECT_TRUE(view.started.empty());
}

TEST_F(HelpDialogsTest, ContextHelpByTheViewOnTop)
{
    // The starts are not cleared in this test: each HELP adds one, so the expected size grows from
    // 1 to 4 and the newest line is at size minus 1.
    DlgStkPush(session, FRAME_TASK, "a.txt");
    GlobalCmdRun(session, "HELP");
    ASSERT_EQ(view.started.size(), 1u);
    EXPECT_EQ(view.started[0], TopicLine("help_general.txt", "Edit Window"));
    EXPECT_EQ(StackKinds(), "task"); // the task is shown again

    DlgStkPush(session, FRAME_FILELIST, "list");
    GlobalCmdRun(session, "HELP");
    ASSERT_EQ(view.started.size(), 2u);
    EXPECT_EQ(view.started[1], TopicLine("help_gpcmd.txt", "File List"));
    // The stack is emptied and the queue drained, the returned texts being ignored, so that the
    // dialog checks below see only what their own HELP posts.
    DlgStkPopAll(session);
    Posted();

    // A dialog with a row in the help map: its topic; the dialog comes back.
    DlgStkPush(session, FRAME_DIALOG, "change");
    // The dialog was pushed as "change" in lower case and still finds the topic CHANGE, while the
    // command that brings it back keeps the spelling it was pushed with.
    GlobalCmdRun(session, "HELP");
    ASSERT_EQ(view.started.size(), 3u);
    EXPECT_EQ(view.started[2], TopicLine("help_epcmd.txt", "CHANGE"));
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG change"});

    // A topic need not be named after its dialog: FontMenu leads to "Dialog Font" in the general
    // manual.
    DlgStkPush(session, FRAME_DIALOG, "FontMenu");
    GlobalCmdRun(session, "HELP");
    ASSERT_EQ(view.started.size(), 4u);
    EXPECT_EQ(view.started[3], TopicLine("help_general.txt", "Dialog Font"));
    DlgStkPopAll(session);
    Posted();
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(HelpDialogsTest, ContextHelpWithoutATopic)
{
    // The help map gives this dialog no topic. HELP then starts nothing, takes the dialog off the
    // stack and posts the command that shows it again, here with "dialog" in lower case.
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    GlobalCmdRun(session, "HELP");
    EXPECT_TRUE(view.started.empty());
    EXPECT_EQ(fe.LastMessage(), "There is no context specific help for dialog 'HELPTOC'.\n");
    EXPECT_EQ(StackKinds(), "");
    EXPECT_EQ(Posted(), std::vector<std::string>{"dialog HELPTOC"});

    // The stack is now empty and the posted command was taken off without being run, so this HELP
    // has no view to go by and gives the general message.
    GlobalCmdRun(session, "HELP");
    EXPECT_EQ(fe.LastMessage(), "There is no context specific help available for the current context, click on main "
                                "menu HELP for access to online help and other documentation.");
    EXPECT_TRUE(view.started.empty());
}

TEST_F(HelpDialogsTest, FailedStartSaysSoAndShowsTheViewAgain)
{
    // The fake reports a failed start from here on. The dialog must be posted again all the same,
    // or the user would lose it together with the help.
    view.startResult = -1;
    DlgStkPush(session, FRAME_DIALOG, "FIND");
    GlobalCmdRun(session, "HELP");
    EXPECT_EQ(fe.LastMessage(), "Unable to create new process for HELP.");
    EXPECT_EQ(fe.messages.back().beep, 3);
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG FIND"});
}

TEST_F(HelpDialogsTest, TableOfContentsBrowse)
{
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    // The action can come from the popup menu or from a button. The popup reply is empty here, so
    // the button decides; further down the popup names the action. List.Reply.0 holds the number
    // of selected rows and List.Reply.1 the text of the selected one.
    Set("HelpTOC.Popup.Reply", "");
    Set("HelpTOC.BtnPushed", "Browse");
    Set("HelpTOC.List.Reply.0", "0");
    DlgHelpTocReply(session);
    EXPECT_EQ(fe.LastMessage(), "Must select one item before applying operation.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});
    EXPECT_TRUE(view.started.empty());

    int hex = -1;
    // The row is looked up by the start of its display text, indentation included, so the test
    // does not depend on its position in the table.
    for (int i = 0; i < HelpTocCount(); i++)
        if (HelpTocDisplayText(i).rfind("      Hex Strings", 0) == 0)
            hex = i;
    // Being above 0 rules out both the -1 of a failed lookup and the very first row.
    ASSERT_GT(hex, 0);
    // The posted DIALOG command is never run here, so the test itself puts the dialog back before
    // the next reply.
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    Set("HelpTOC.List.Reply.0", "1");
    Set("HelpTOC.List.Reply.1", HelpTocDisplayText(hex).c_str());
    Set("HelpTOC.Popup.Reply", "Browse");
    DlgHelpTocReply(session);
    ASSERT_EQ(view.started.size(), 1u);
    // The search uses the row's own heading kind, SUBTOPIC here, and the command list ends at
    // reset without the cursor command of a topic line, so TopicLine does not fit.
    EXPECT_EQ(view.started[0], "\"" + program + "\" /B\"" + kHelpFolder +
                                   "\\help_general.txt\" /s'FIND \"SUBTOPIC: Hex Strings\";.help;locate .help;up "
                                   "1;reset'");
    // The chosen row becomes the top of the list, so the dialog comes back where the user left it.
    EXPECT_EQ(Var("HelpTOC.List.Top"), std::to_string(hex));
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});
}

TEST_F(HelpDialogsTest, TableOfContentsRfind)
{
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    Set("HelpTOC.Popup.Reply", "");
    Set("HelpTOC.BtnPushed", "RFind");
    // SetUp cleared the search state, so there is no text to repeat yet.
    DlgHelpTocReply(session);
    EXPECT_EQ(fe.LastMessage(), "Table of Contents, RFIND requires previous FIND.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPTOC"});

    int row = -1;
    // This FIND fills the same state the reply reads and records the row it hit. The first RFIND
    // after it finds no further hit and reports the end; the second resumes at the top and must
    // arrive at the same row.
    ASSERT_EQ(HelpTocFind(HelpTocSearchState(), "Dialog Definition", &row), TOC_HIT);
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    DlgHelpTocReply(session);
    EXPECT_EQ(fe.LastMessage(), "RFIND at end of Table of Contents, press RFIND again to resume search at top.");
    DlgStkPush(session, FRAME_DIALOG, "HELPTOC");
    // The end-of-table message is dropped first, so the emptiness check below speaks for the
    // second RFIND alone.
    fe.Clear();
    DlgHelpTocReply(session);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_EQ(Var("HelpTOC.List.Top"), std::to_string(row));
}

TEST_F(HelpDialogsTest, QuickReferenceReplies)
{
    DlgStkPush(session, FRAME_DIALOG, "QRFEPCMD");
    Set("QrfEPcmd.List.Reply.0", "0");
    DlgQrfEPcmdReply(session);
    EXPECT_EQ(fe.LastMessage(), "Must select one item before applying operation.");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG QRFEPCMD"});

    // The stem is the prefix of the dialog's reply variables and the dialog its name on the stack;
    // they differ in case, and the posted command uses the latter.
    struct Case {
        void (*reply)(Session*);
        const char* stem;
        const char* dialog;
        const char* row;
        const char* file;
    };
    // The selected row goes into the FIND unchanged, with its blanks and parentheses, so "C or CC
    // (copy)" is searched as "TOPIC: C or CC (copy)".
    const Case cases[] = {
        {DlgQrfEPcmdReply, "QrfEPcmd", "QRFEPCMD", "CHANGE", "help_epcmd.txt"},
        {DlgQrfGPcmdReply, "QrfGPcmd", "QRFGPCMD", "WINTILEV", "help_gpcmd.txt"},
        {DlgQrfFPcmdReply, "QrfFPcmd", "QRFFPCMD", "SORT", "help_fpcmd.txt"},
        {DlgQrfELcmdReply, "QrfELcmd", "QRFELCMD", "((", "help_elcmd.txt"},
        {DlgQrfFLcmdReply, "QrfFLcmd", "QRFFLCMD", "C or CC (copy)", "help_flcmd.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        view.started.clear();
        DlgStkPush(session, FRAME_DIALOG, c.dialog);
        Set((std::string(c.stem) + ".List.Reply.0").c_str(), "1");
        Set((std::string(c.stem) + ".List.Reply.1").c_str(), c.row);
        c.reply(session);
        ASSERT_EQ(view.started.size(), 1u);
        EXPECT_EQ(view.started[0], TopicLine(c.file, c.row));
        EXPECT_EQ(Posted(), std::vector<std::string>{std::string("DIALOG ") + c.dialog});
    }
}

TEST_F(HelpDialogsTest, HelpSearchWithoutTextAsksAgain)
{
    DlgStkPush(session, FRAME_DIALOG, "HELPIX");
    // An empty search text is refused with a plain message, not a popup, and the dialog is taken
    // off the stack and posted again.
    Set("HelpIx.Text", "");
    DlgHelpIxReply(session);
    EXPECT_EQ(fe.LastMessage(), "Specify text to look for.");
    EXPECT_EQ(fe.messages.back().popup, 0);
    EXPECT_EQ(StackKinds(), "");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG HELPIX"});
}

TEST_F(HelpDialogsTest, LegacyOptionsSetTheListAndPostTheView)
{
    struct Case {
        const char* word;
        const char* browse;
        const char* dirs;
        const char* files;
        const char* posted;
    };
    // The words differ in the three settings they leave: LEGACY_OPT_3A lists folders only,
    // LEGACY_OPT_3B files only, and only LEGACY_OPT_1 turns browsing on.
    const Case cases[] = {
        {"LEGACY_OPT_1", "TRUE", "TRUE", "TRUE", "OPEN"},     {"LEGACY_OPT_2", "FALSE", "TRUE", "TRUE", "OPEN"},
        {"LEGACY_OPT_34", "FALSE", "TRUE", "TRUE", "OPEN"},   {"LEGACY_OPT_3A", "FALSE", "TRUE", "FALSE", "OPEN"},
        {"LEGACY_OPT_3B", "FALSE", "FALSE", "TRUE", "OPEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // "x" is neither TRUE nor FALSE, so a setting the function fails to write shows up in the
        // comparison.
        Set("ZBROWSE", "x");
        Set("ZFLIST.SHOW.DIRS", "x");
        Set("ZFLIST.SHOW.FILES", "x");
        GlobalCmdRun(session, (std::string("FUNCTION ") + c.word).c_str());
        EXPECT_EQ(Var("ZBROWSE"), c.browse);
        EXPECT_EQ(Var("ZFLIST.SHOW.DIRS"), c.dirs);
        EXPECT_EQ(Var("ZFLIST.SHOW.FILES"), c.files);
        EXPECT_EQ(Posted(), std::vector<std::string>{c.posted});
    }
    EXPECT_TRUE(fe.messages.empty());

    // The remaining functions open a menu or a dialog and must leave the browse setting alone;
    // this marker is checked after both.
    Set("ZBROWSE", "kept");
    GlobalCmdRun(session, "function legacy_opt_33");
    EXPECT_EQ(fe.LastMessage(), LegacyMoveCopyNoticeGui);
    EXPECT_EQ(fe.messages.back().popup, 1);
    EXPECT_EQ(Posted(), std::vector<std::string>{"MENU PAN3"});
    GlobalCmdRun(session, "FUNCTION LEGACY_OPT_3C");
    EXPECT_EQ(fe.LastMessage(), "When Option 3.D is presented, fill in only one path and one search string.\n");
    EXPECT_EQ(Posted(), std::vector<std::string>{"DIALOG MULTOPEN"});
    EXPECT_EQ(Var("ZBROWSE"), "kept");

    fe.Clear();
    // An unknown function name gives a message and posts nothing.
    GlobalCmdRun(session, "FUNCTION LEGACY_OPT_99");
    EXPECT_EQ(fe.LastMessage(), "There is no function named LEGACY_OPT_99.");
    EXPECT_TRUE(Posted().empty());
}

} // namespace
