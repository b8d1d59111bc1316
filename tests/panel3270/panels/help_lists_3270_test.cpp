// ryx3270's help over the shipped panels and the shared help tables: this
// program's table of contents, map and quick-reference rows; the table of
// contents with S, FIND and RFIND; the quick references; HELP and context
// help by the view on top. Help processes are recorded, not started.
#include <gtest/gtest.h>

// Before windows.h, whose WinHelp constants reuse a name of its operand kinds.
#include "shell/help_topics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/file_list_cmd.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/panels/help_lists_3270.h"
#include "panel3270/panels/prop_sheet_3270.h"
#include "panel3270/panels/text_dialog_def.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "support/help_headings.h"
#include "support/panel_scenario_3270.h"
#include "support/test_files.h"

using namespace r3270;

namespace {

// The argument text of each help process that would have been started, in order. Tests search it
// for the help file and the FIND text.
std::vector<std::string> g_started;
// What the recorder returns to the code starting the help process; -1 makes that code report a
// failed start.
int g_startResult = 0;

// Takes the place of starting a process. The arguments are copied into a string of their own, so
// they can be read after the caller's buffer is gone.
int RecordStart(Session*, const char* args)
{
    g_started.emplace_back(args);
    return g_startResult;
}

std::vector<std::string> Rows(const char* const* list)
{
    std::vector<std::string> rows;
    // The list ends with an empty string, not with a null pointer, so the test is on the first
    // character.
    for (int i = 0; list[i][0] != '\0'; i++)
        rows.emplace_back(list[i]);
    return rows;
}

// Counts rows that begin with the prefix. rfind with position 0 can match only at the start, which
// keeps "SUBTOPIC: " rows out of the "TOPIC: " count although they contain that text from their
// fourth character on.
int CountPrefix(const std::vector<std::string>& rows, const char* prefix)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

// --- Tables ---

TEST(HelpTables3270, TheTableOfContentsHasThisProgramsChaptersAndTopics)
{
    const std::vector<std::string> toc = Rows(HelpTocList3270());
    // The three counts below add up to this one, 14 + 154 + 8 = 176, so no row is without one of
    // the three prefixes.
    EXPECT_EQ(toc.size(), 176u);
    EXPECT_EQ(CountPrefix(toc, "CHAPTER: "), 14);
    EXPECT_EQ(CountPrefix(toc, "TOPIC: "), 154);
    EXPECT_EQ(CountPrefix(toc, "SUBTOPIC: "), 8);
    EXPECT_NE(std::find(toc.begin(), toc.end(), "TOPIC: Command Options for RYX3270.EXE"), toc.end());
    EXPECT_EQ(std::find(toc.begin(), toc.end(), "TOPIC: Command Options for RYXGUI.EXE"), toc.end());
    EXPECT_EQ(std::find(toc.begin(), toc.end(), "CHAPTER: Main Menu"), toc.end());
    EXPECT_EQ(std::find(toc.begin(), toc.end(), "TOPIC: Menu Bar"), toc.end());
    // Pins the order of three neighbouring rows. QUERY must be found before the iterator is moved
    // on to the two rows after it.
    auto query = std::find(toc.begin(), toc.end(), "TOPIC: QUERY");
    ASSERT_NE(query, toc.end());
    EXPECT_EQ(*(query + 1), "TOPIC: QUEUEMACRO");
    EXPECT_EQ(*(query + 2), "TOPIC: SET");
}

// The help window looks each row up in the manual by its heading.
TEST(HelpTables3270, EveryTableOfContentsRowHasItsHeadingInTheManual)
{
    // Read as raw bytes, so line ends stay as they are in the file and the search below has to
    // allow for both kinds.
    const std::string manual = ReadFileBytes(ShippedDistFolder("help") + "\\help_general.txt");
    // An unreadable manual stops the test here with one failure instead of one for each row of the
    // table.
    ASSERT_FALSE(manual.empty());
    for (const std::string& row : Rows(HelpTocList3270())) {
        // The newline on both sides makes the row match a whole line. Without the second one, a
        // longer heading that merely begins with the row's text would count as found.
        const bool found = manual.find("\n" + row + "\n") != std::string::npos ||
                           manual.find("\n" + row + "\r\n") != std::string::npos;
        EXPECT_TRUE(found) << row;
    }
}

// HELP of every word of this program's global command table opens the help
// file of the first command table that knows the word (edit, global, file
// list, as HELP looks), and the FIND there lands on the word's own topic.
TEST(HelpTables3270, EveryGlobalCommandHasItsTopic)
{
    // The order here decides which help file is searched. The index found in this array is used
    // again for HelpCommandFiles, so both must list edit, global and file list commands in the
    // same order.
    const CmdTableRow* const tables[3] = {EditCmdTable3270, GlobalCmdTable3270, FileListCmdTable};
    std::vector<std::vector<std::string>> files;
    for (const char* file : HelpCommandFiles)
        files.push_back(HelpHeadingLines(file));
    int words = 0;
    for (const CmdTableRow* row = GlobalCmdTable3270; row->name[0] != '\0'; row++) {
        // Gives the index of the first table that has the word, and a negative number when none
        // has. A word in both the edit and the global table is therefore looked for in the edit
        // commands' help file.
        const int table = HelpTableOfWord(nullptr, tables, row->name);
        ASSERT_GE(table, 0) << row->name;
        EXPECT_TRUE(HelpTopicFound(files[static_cast<size_t>(table)], row->name))
            << row->name << " in " << HelpCommandFiles[table];
        words++;
    }
    // The empty name that ends the table is not counted, so the constant has to match the number
    // of real rows.
    EXPECT_EQ(words, GLOBAL_CMD_3270_ROWS);
}

TEST(HelpTables3270, TheDialogMapHasThisProgramsPanels)
{
    int n = 0;
    // This table ends with a null dialog name, unlike the string lists above, which end with an
    // empty string.
    for (const DialogHelpRow* row = DialogHelpMap3270(); row->dialog != nullptr; row++)
        n++;
    EXPECT_EQ(n, 59);
    // Shows the three kinds of answer: a panel with a topic of its own name, such as COPYL; one
    // sent to a topic of another name, such as PSTLLIST to PRINTSTYLE; and panels without a row,
    // for which the search gives null.
    const struct {
        const char* panel;
        const char* topic; // null: not in the map
    } cases[] = {{"COPYL", "COPYL"}, {"PSTLLIST", "PRINTSTYLE"}, {"VARFIND", "DIALOGTEST"}, {"FIND", "FIND"},
                 {"WORDS", nullptr}, {"EDOPT", nullptr},          {"HELPTOC", nullptr}};
    for (const auto& c : cases) {
        const DialogHelpRow* row = DialogHelpFind(DialogHelpMap3270(), c.panel);
        if (c.topic == nullptr) {
            EXPECT_EQ(row, nullptr) << c.panel;
        } else {
            ASSERT_NE(row, nullptr) << c.panel;
            EXPECT_STREQ(row->topic, c.topic);
        }
    }
}

TEST(HelpTables3270, TheQuickReferencesListTheirCommands)
{
    const std::vector<std::string> gp = QrfRows("GPCMD");
    const std::vector<std::string> expected = {
        "Introduction", "BACKUP",     "BOTTOM", "BROWSE",   "CLOSEALL",       "DELEOL",   "DOWN",     "EDIT",
        "END",          "EXIT",       "KEYS",   "LEFT",     "PFSHOW",         "PRINT",    "PRINTSETUP", "REDIT",
        "RETRIEVE",     "RETURN",     "RIGHT",  "SPLITF",   "SPLITH",         "SPLITV",   "SWAP",     "SWAPBACK",
        "SYSTEM",       "TOP",        "UP",     "USERCMD",  "WINDOW",         "WINOVERLAY", "WINOVERLAYFULL",
        "WINSTEPH",     "WINSTEPV",   "WINTILEH", "WINTILEV"};
    // Sorted copies are compared, so the 35 names must agree but their order is not fixed. That
    // the introduction comes first is checked on the unsorted list, since sorting moves it.
    std::vector<std::string> sortedGp = gp;
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedGp.begin(), sortedGp.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedGp, sortedExpected);
    EXPECT_EQ(gp.front(), "Introduction");

    const std::vector<std::string> ep = QrfRows("EPCMD");
    // Has to hold before the first four rows are cut out below, because begin() + 4 on a shorter
    // list would run past its end.
    ASSERT_GE(ep.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(ep.begin(), ep.begin() + 4),
              (std::vector<std::string>{"Introduction", ".", ":", "&"}));
    // DELEOL is among the global commands above, so it must not be listed a second time with the
    // edit commands.
    EXPECT_EQ(std::find(ep.begin(), ep.end(), "DELEOL"), ep.end());
    EXPECT_EQ(std::find(ep.begin(), ep.end(), "TABS"), ep.end());
    EXPECT_NE(std::find(ep.begin(), ep.end(), "CHANGE"), ep.end());

    EXPECT_EQ(QrfRows("FPCMD").size(), 26u);
    EXPECT_EQ(QrfRows("FLCMD"), (std::vector<std::string>{"Introduction", "B", "C", "D", "E", "I", "M", "P", "R",
                                                          "S", "U", "X"}));
    EXPECT_EQ(QrfRows("ELCMD").size(), 44u);
    // An unknown list name gives an empty list, not a failure.
    EXPECT_TRUE(QrfRows("NOPE").empty());
}

// --- Panels ---

class HelpLists3270Test : public Panel3270Scenario {
protected:
    // Readies a session whose help folder is just a path text to look for in recorded commands;
    // nothing is read from it here. The menu style is Legacy, under which HELP also posts the help
    // menu.
    void SetUp() override
    {
        Panel3270Scenario::SetUp();
        VarSetValue(session, "ZPATH.HELP", "C:\\RYX\\HELP");
        VarSetValue(session, "ZMENUSTYLE", "Legacy");
        g_started.clear();
        g_startResult = 0;
        // The start hook and the search state reset on the next line are reached without a
        // session, so they would carry over between tests. A FIND left by an earlier test would
        // spoil the one that expects RFIND to be refused.
        HelpStartHookSet(RecordStart);
        *HelpTocSearchState() = HelpTocSearch{};
    }
    void TearDown() override
    {
        HelpStartHookSet(nullptr);
        Panel3270Scenario::TearDown();
    }
    // The kind and name of the top frame; "" when the stack is empty.
    std::string Top() const { return TopKind().empty() ? "" : TopKind() + " " + TopName(); }
    std::string Get(const char* name) { return VarGetValue(session, name); }
    void LineCmdOnEntry(int entry, const char* text) { ListLineCmd(entry, text); }
    void Enter() { DialogCommit(session); }
    // Runs the queued posts until none is left.
    void RunPosts()
    {
        // A command that is run may post another, so the loop goes on until RunNext finds nothing.
        // The limit of 20 ends the test run even if a panel kept posting itself.
        for (int guard = 0; guard < 20 && PostedCmds().RunNext(session); guard++) {
        }
    }
    // Gives the position of a row counted from 0, or -1 if it is missing. HelpTOC.List.Top counts
    // the same way, while the list's entries count from 1: entry 2 is index 1.
    int TocIndexOf(const char* row)
    {
        const char* const* toc = HelpTocList3270();
        for (int i = 0; toc[i][0] != '\0'; i++)
            if (std::string(toc[i]) == row)
                return i;
        return -1;
    }
};

TEST_F(HelpLists3270Test, SOnATitleOfTheTableOfContentsOpensItAndTheListStartsThere)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    ASSERT_EQ(Top(), "dialog HELPTOC") << StatusText();
    EXPECT_EQ(Get("HelpTOC.List.0"), "176");
    // Entry 2 is the first topic, "Feature Summary".
    LineCmdOnEntry(2, "s");
    Enter();
    ASSERT_EQ(g_started.size(), 1u) << StatusText();
    EXPECT_NE(g_started[0].find("help_general.txt"), std::string::npos);
    EXPECT_NE(g_started[0].find("FIND \"TOPIC: Feature Summary"), std::string::npos) << g_started[0];
    // The list starts again at the title just opened: entry 2 is row 1 counted from 0.
    EXPECT_EQ(Get("HelpTOC.List.Top"), "1");
    // The S is taken out of its variable once carried out, so showing the list again does not
    // present it as a new command.
    EXPECT_EQ(Get("ZLISTLCMD.2"), "");
}

TEST_F(HelpLists3270Test, SOnTwoTitlesStartsTwoProcessesAndTheListComesBackFromItsFirstRow)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    LineCmdOnEntry(3, "S");
    LineCmdOnEntry(5, "S");
    Enter();
    EXPECT_EQ(g_started.size(), 2u);
    // With two titles chosen there is no single row to return to, so the list goes back to row 0.
    EXPECT_EQ(Get("HelpTOC.List.Top"), "0");
}

TEST_F(HelpLists3270Test, AnotherLineCommandIsRefusedAndTheTableComesBack)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    // The wrong command stands above the good one. Nothing may be started for the S on entry 4,
    // and the table is shown again once the posts have run.
    LineCmdOnEntry(3, "X");
    LineCmdOnEntry(4, "S");
    Enter();
    EXPECT_TRUE(g_started.empty());
    EXPECT_NE(StatusText().find("'X' line command not supported in this list"), std::string::npos) << StatusText();
    RunPosts();
    EXPECT_EQ(Top(), "dialog HELPTOC");
}

TEST_F(HelpLists3270Test, FindAndRfindMoveTheTableOfContentsToTheMatchingTitles)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    GlobalCmdExecute(session, "DIALOG TOCFIND");
    ASSERT_EQ(Top(), "dialog TOCFIND") << StatusText();
    // The first input field of the FIND panel. Its text is typed in small letters on purpose: it
    // must still match "Selection Keys".
    DlmObject* f = DlmObjectFind(screen, "DLG_INFIELD_1");
    ASSERT_NE(f, nullptr);
    DlmObjectSetText(screen, f, "selection");
    Enter();
    RunPosts();
    EXPECT_EQ(Top(), "dialog HELPTOC");
    // The expected row is looked up in the table rather than written as a number, so adding topics
    // above it does not break the test.
    EXPECT_EQ(Get("HelpTOC.List.Top"), std::to_string(TocIndexOf("TOPIC: Selection Keys")));

    // RFIND takes the remembered text and goes on after the last match, so it must reach
    // "Selection Mode" and not stop at "Selection Keys" again.
    GlobalCmdExecute(session, "HELPTOCRFIND");
    RunPosts();
    EXPECT_EQ(Top(), "dialog HELPTOC");
    EXPECT_EQ(Get("HelpTOC.List.Top"), std::to_string(TocIndexOf("TOPIC: Selection Mode")));
}

TEST_F(HelpLists3270Test, RfindRunsOutAtTheEndAndThenStartsAtTheTop)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    // No FIND has been made yet, so there is no text to repeat and RFIND can do no more than say
    // so.
    GlobalCmdExecute(session, "HELPTOCRFIND");
    EXPECT_NE(StatusText().find("Table of Contents, RFIND requires previous FIND."), std::string::npos)
        << StatusText();
    RunPosts();
    GlobalCmdExecute(session, "DIALOG TOCFIND");
    // Matches a single title. The first RFIND after it therefore runs off the end and reports
    // that, and the second begins at the top and comes to the same row again.
    DlmObjectSetText(screen, DlmObjectFind(screen, "DLG_INFIELD_1"), "queuemacro");
    Enter();
    RunPosts();
    const std::string hit = std::to_string(TocIndexOf("TOPIC: QUEUEMACRO"));
    EXPECT_EQ(Get("HelpTOC.List.Top"), hit);
    GlobalCmdExecute(session, "HELPTOCRFIND");
    EXPECT_NE(StatusText().find("RFIND at end of Table of Contents"), std::string::npos) << StatusText();
    // Each search that ends in a message also needs its posts run before the next step, so that
    // the table of contents is back on top.
    RunPosts();
    GlobalCmdExecute(session, "HELPTOCRFIND");
    RunPosts();
    EXPECT_EQ(Get("HelpTOC.List.Top"), hit);
}

TEST_F(HelpLists3270Test, FindWithoutTextOrWithoutHitSaysSo)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    GlobalCmdExecute(session, "DIALOG TOCFIND");
    DlmObjectSetText(screen, DlmObjectFind(screen, "DLG_INFIELD_1"), "");
    Enter();
    EXPECT_NE(StatusText().find("Table of Contents, FIND command requires string."), std::string::npos);
    RunPosts();
    GlobalCmdExecute(session, "DIALOG TOCFIND");
    DlmObjectSetText(screen, DlmObjectFind(screen, "DLG_INFIELD_1"), "zzqq");
    Enter();
    // The text typed as zzqq is reported as ZZQQ: the search string is turned to capitals before
    // it is used.
    EXPECT_NE(StatusText().find("Table of Contents, string 'ZZQQ' not found."), std::string::npos) << StatusText();
}

TEST_F(HelpLists3270Test, SOnAQuickReferenceRowOpensTheCommandsTopic)
{
    GlobalCmdExecute(session, "DIALOG QRFEPCMD");
    ASSERT_EQ(Top(), "dialog QRFEPCMD") << StatusText();
    // Entry 1 is the introduction, so entry 2 is the first command, the single dot.
    EXPECT_EQ(Get("QrfEPcmd.List.2"), ".");
    LineCmdOnEntry(2, "S");
    Enter();
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find("help_epcmd.txt"), std::string::npos) << g_started[0];
    // The closing quote is part of the check. Without it, a topic that merely begins with a dot
    // would pass too.
    EXPECT_NE(g_started[0].find("FIND \"TOPIC: .\""), std::string::npos) << g_started[0];
}

TEST_F(HelpLists3270Test, AnotherLineCommandOnAQuickReferenceStopsBeforeTheRowsAfterIt)
{
    GlobalCmdExecute(session, "DIALOG QRFGPCMD");
    ASSERT_EQ(Top(), "dialog QRFGPCMD") << StatusText();
    // The bad command is on the row above the S, and processing must stop at it. The panel is
    // still the top frame straight after ENTER, with no posts run in between.
    LineCmdOnEntry(2, "X");
    LineCmdOnEntry(3, "S");
    Enter();
    EXPECT_TRUE(g_started.empty());
    EXPECT_NE(StatusText().find("'X' line command not supported in this list"), std::string::npos);
    EXPECT_EQ(Top(), "dialog QRFGPCMD");
}

TEST_F(HelpLists3270Test, HelpOnATaskOpensTheEditWindowTopicAndWithLegacyStylesTheHelpMenu)
{
    ASSERT_NE(OpenTask({"one"}), nullptr);
    GlobalCmdExecute(session, "HELP");
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find("TOPIC: Edit Window"), std::string::npos);
    // Under the Legacy style HELP does two things: it starts the help process for the edit window
    // and posts the help menu.
    EXPECT_EQ(posted, (std::vector<std::string>{"menu help"}));
    PostedCmds().Clear(session);
    posted.clear();

    VarSetValue(session, "ZMENUSTYLE", "Windows GUI");
    GlobalCmdExecute(session, "HELP");
    // Counted over both HELP commands, so the second one started its process as well; with the
    // other menu style just the menu is left out.
    EXPECT_EQ(g_started.size(), 2u);
    EXPECT_TRUE(posted.empty());
}

TEST_F(HelpLists3270Test, HelpOnAPanelWithoutTopicSaysSoAndShowsThePanelAgain)
{
    GlobalCmdExecute(session, "DIALOG HELPTOC");
    PostedCmds().Clear(session);
    posted.clear();
    GlobalCmdExecute(session, "HELP");
    EXPECT_TRUE(g_started.empty());
    EXPECT_NE(StatusText().find("There is no context specific help for dialog 'HELPTOC'."), std::string::npos)
        << StatusText();
    // The order matters: the panel is put back first and the help menu comes over it, so ending
    // the menu uncovers the panel.
    EXPECT_EQ(posted, (std::vector<std::string>{"dialog HELPTOC", "menu help"}));
}

// The panels the file list starts itself are no names DIALOG knows. HELP,
// a MENU or a DIALOG typed on the RENAME panel's command row: when what it
// showed ends, the RENAME panel is on the screen again, and its ENTER does
// what its fields say.
TEST_F(HelpLists3270Test, TheFileListsRenamePanelComesBackAfterHelpMenuOrDialog)
{
    // MENU and the help menu read their definitions from this folder, so the menu cases need the
    // shipped one.
    VarSetValue(session, "ZPATH.MENUS", ShippedDistFolder("menus").c_str());
    ScratchDir dir;
    struct Case {
        const char* typed; // on the RENAME panel's command row
        const char* over;  // the view it shows over the panel
    };
    // The frame takes its name as it was typed, hence "menu HELP" for the typed command but "menu
    // help" for the one that HELP posts.
    const Case cases[] = {
        {"HELP", "menu help"},
        {"MENU HELP", "menu HELP"},
        {"DIALOG ABOUT", "dialog ABOUT"},
    };
    ASSERT_NE(OpenTask({"one"}), nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The counter gives each case its own pair, old0.txt and new0.txt, then old1.txt and
        // new1.txt, so a file renamed by one case is not in the way of the next.
        const std::string from = dir.Write("old" + std::to_string(n) + ".txt", "kept bytes");
        const std::string to = dir.path() + "\\new" + std::to_string(n) + ".txt";
        n++;
        ASSERT_EQ(FileRenameLaunch(session, from.c_str()), 0) << Told();
        ASSERT_EQ(Top(), "dialog RENAME");
        DlmSetCommandField(screen, c.typed);
        Enter();
        RunPosts();
        EXPECT_EQ(Top(), c.over) << Told();
        // Forgets what was said so far, so the check for "There is no dialog named" looks at what
        // ending the upper view brings.
        Forget();
        GlobalCmdExecute(session, "END");
        RunPosts();
        EXPECT_EQ(Top(), "dialog RENAME") << Told();
        EXPECT_EQ(Told().find("There is no dialog named"), std::string::npos) << Told();
        // The frame's name alone does not prove that the panel was drawn, so its input field is
        // looked up before anything is typed into it.
        ASSERT_NE(FieldOfVar("Rename.File.New"), nullptr) << "the panel is not on the screen";
        TypeVar("Rename.File.New", to.c_str());
        Enter();
        RunPosts();
        EXPECT_EQ(ReadFileBytes(to), "kept bytes") << Told();
        // The file was written with text in it, so reading nothing back means that it is gone from
        // its old name.
        EXPECT_TRUE(ReadFileBytes(from).empty()) << Told();
        EXPECT_EQ(TopKind(), "task") << Told();
    }
}

TEST_F(HelpLists3270Test, HelpOnAMappedPanelOpensItsTopic)
{
    GlobalCmdExecute(session, "DIALOG QRFGPCMD");
    // Pushes just the frame, in small letters and without drawing a panel. HELP must go by the top
    // frame, not by the quick reference below it, and find COPYL in the map whatever the case of
    // the name.
    r3270::DlgStkPush(session, "dialog", "copyl");
    GlobalCmdExecute(session, "HELP");
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find("help_epcmd.txt"), std::string::npos);
    EXPECT_NE(g_started[0].find("TOPIC: COPYL"), std::string::npos);
}

TEST_F(HelpLists3270Test, HelpOnAPropertyPanelOpensTheSheetsTopicAtTheEditedProperty)
{
    // The topic comes from the sheet, not from the name of the property panel on top. The property
    // being edited, RecLen, is then searched for as well, so the help opens at its text.
    PropSheet* sheet = PropSheetCreate(session, "FILEPROF", "Profile", "help_gpcmd.txt", "PROFILES");
    ASSERT_NE(sheet, nullptr);
    sheet->editing.Set("RecLen");
    r3270::DlgStkPush(session, "dialog", "PSNUMBER");
    GlobalCmdExecute(session, "HELP");
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find("TOPIC: PROFILES"), std::string::npos) << g_started[0];
    EXPECT_NE(g_started[0].find("RecLen"), std::string::npos) << g_started[0];
    // The sheet is created for the session and not owned by the test's pointer, so it is given
    // back through the session.
    PropSheetRelease(session);
}

TEST_F(HelpLists3270Test, HelpWithAWordOpensTheCommandsTopicOrSaysItIsNoCommand)
{
    GlobalCmdExecute(session, "HELP change");
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find("help_epcmd.txt"), std::string::npos);
    EXPECT_NE(g_started[0].find("TOPIC: CHANGE"), std::string::npos);

    // A menu is on top this time, so the refusal has something to show again. Both the queue and
    // its record are emptied first, leaving the menu's command as the one post.
    r3270::DlgStkPush(session, "menu", "primary");
    PostedCmds().Clear(session);
    posted.clear();
    GlobalCmdExecute(session, "HELP foo");
    EXPECT_NE(StatusText().find("'foo' is not a primary command, no HELP available."), std::string::npos)
        << StatusText();
    // Still the one process from HELP change: an unknown word starts none.
    EXPECT_EQ(g_started.size(), 1u);
    // The menu is shown again under the message.
    EXPECT_EQ(posted, (std::vector<std::string>{"MENU primary"}));
}

TEST_F(HelpLists3270Test, HelpFilesAreBrowsedAndAFailedStartIsReported)
{
    GlobalCmdExecute(session, "HELP FAQ");
    // The FAQ is opened by a posted browse command and not by a help process, so the recorder is
    // not involved. This is where the folder from ZPATH.HELP appears in the text.
    EXPECT_EQ(posted, (std::vector<std::string>{"browse C:\\RYX\\HELP\\help_faq.txt"}));
    PostedCmds().Clear(session);
    posted.clear();
    // From here on the recorder reports failure, so HELP for a known command gets as far as
    // starting its process and must then say that it could not.
    g_startResult = -1;
    GlobalCmdExecute(session, "HELP up");
    EXPECT_NE(StatusText().find("Unable to create new process for HELP."), std::string::npos) << StatusText();
}

} // namespace
