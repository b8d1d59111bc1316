// The global command executor: splitting a line, the table and its aliases,
// DIALOG and the dialog-name chain, unknown words, the commands with their
// own logic, the posted-command queue and the context directory.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/platform.h"
#include "core/variables.h"
#include "filelist/file_list.h"
#include "frame_fakes.h"
#include "gui/dialogs/settings_dialog_shows.h"
#include "support/test_files.h"

namespace {

class GlobalCmdTest : public GuiFrameTest {
protected:
    std::string cwd;

    void SetUp() override
    {
        GuiFrameTest::SetUp();
        char buffer[PLAT_PATH_MAX];
        // A failed ASSERT in SetUp keeps the test body from running, so tests can index cwd[0]
        // without checking for an empty string.
        ASSERT_TRUE(PlatCurrentDirectory(buffer, sizeof buffer));
        cwd = buffer;
    }

    // Drops the executor's result; tests that check 0 or -1 call GlobalCmdRun themselves.
    void Run(const std::string& text) { GlobalCmdRun(session, text.c_str()); }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // Null when nothing was reported, so a caller asserts on the pointer before it reads a field.
    const RecordedMessage* Last() const { return fe.messages.empty() ? nullptr : &fe.messages.back(); }

    // A drive letter that is not the one of the current directory.
    char OtherDrive() const { return toupper(static_cast<unsigned char>(cwd[0])) == 'C' ? 'Z' : 'C'; }
};

// --- Splitting -----------------------------------------------------------------

TEST(GlobalCmdSplit, SplitsWordAndOperand)
{
    struct Case {
        const char* text;
        const char* word;
        const char* firstOperand;
        const char* operandText;
    };
    // Word and first operand come back in upper case and cut to 31 characters (26 letters plus
    // "01234"), while the operand text keeps its case, length and trailing blanks. Leading blanks
    // and semicolons are skipped. A semicolon directly after the word ends the command, so
    // "EDIT;x" has no operand; one after the operand's start ends the first operand but stays in
    // the text, so "about;x" gives ABOUT and "about;x".
    const Case cases[] = {
        {"edit Foo.txt", "EDIT", "FOO.TXT", "Foo.txt"},
        {"  ;; ;Edit   c:\\My Dir\\a.txt  ", "EDIT", "C:\\MY", "c:\\My Dir\\a.txt  "},
        {"EDIT;x", "EDIT", "", ""},
        {"retrieve back", "RETRIEVE", "BACK", "back"},
        {"dialog about;x", "DIALOG", "ABOUT", "about;x"},
        {"abcdefghijklmnopqrstuvwxyz0123456789 op", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "OP", "op"},
        {"help abcdefghijklmnopqrstuvwxyz0123456789", "HELP", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
         "abcdefghijklmnopqrstuvwxyz0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GlobalCmdParsed parsed;
        ASSERT_TRUE(GlobalCmdSplit(c.text, &parsed));
        EXPECT_STREQ(parsed.word, c.word);
        EXPECT_STREQ(parsed.firstOperand, c.firstOperand);
        EXPECT_STREQ(parsed.operandText, c.operandText);
    }
}

TEST(GlobalCmdSplit, EmptyLinesHoldNoCommand)
{
    // A line of nothing but separators counts as empty, the same as "" and a null pointer: the
    // split returns false.
    for (const char* text : {"", "   ", " ; ;; "}) {
        GlobalCmdParsed parsed;
        EXPECT_FALSE(GlobalCmdSplit(text, &parsed)) << "'" << text << "'";
    }
    GlobalCmdParsed parsed;
    EXPECT_FALSE(GlobalCmdSplit(nullptr, &parsed));
}

TEST(GlobalCmdTable, HoldsEachIdOnceAndEndsWithAnEmptyRow)
{
    // One slot more than there are rows, because ids run from 1 to GLOBAL_CMD_ROWS and index the
    // vector directly; slot 0 stays unused.
    std::vector<int> seen(GLOBAL_CMD_ROWS + 1, 0);
    int rows = 0;
    for (; GlobalCmdTable[rows].name[0] != '\0'; rows++) {
        int32_t id = GlobalCmdTable[rows].id;
        // The range checks are fatal on purpose: a bad id would index outside the vector on the
        // increment below.
        ASSERT_GE(id, 1);
        ASSERT_LE(id, GLOBAL_CMD_ROWS);
        seen[id]++;
        // Looking up a row's own name must lead back to that row, which also rules out two rows
        // with the same name, since one lookup cannot answer with both.
        EXPECT_EQ(CommandTableLookup(nullptr, GlobalCmdTable, GlobalCmdTable[rows].name), rows);
    }
    // The loop stops at the first empty name, so an empty row in the middle of the table would
    // show up here as too few rows.
    EXPECT_EQ(rows, GLOBAL_CMD_ROWS);
    for (int id = 1; id <= GLOBAL_CMD_ROWS; id++)
        EXPECT_EQ(seen[id], 1) << "id " << id;
}

// --- The line as a whole ---------------------------------------------------------

TEST_F(GlobalCmdTest, LineLengthLimit)
{
    // "BACKUP NEVER" is 12 characters, so the padding brings the line to exactly the limit of
    // 1023, the longest text still accepted.
    std::string ok = "BACKUP NEVER" + std::string(GLOBAL_CMD_TEXT_MAX - 12, ' ');
    ASSERT_EQ(ok.size(), 1023u);
    EXPECT_EQ(GlobalCmdRun(session, ok.c_str()), 0);
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
    EXPECT_TRUE(fe.messages.empty());

    // "BACKUP ALWAYS" is one character longer with the same padding, which makes 1024, one over
    // the limit.
    std::string tooLong = "BACKUP ALWAYS" + std::string(GLOBAL_CMD_TEXT_MAX - 12, ' ');
    ASSERT_EQ(tooLong.size(), 1024u);
    EXPECT_EQ(GlobalCmdRun(session, tooLong.c_str()), -1);
    // Still the value of the first line: a line that is too long is refused whole, not cut and
    // run.
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
    ASSERT_NE(Last(), nullptr);
    // The message quotes the first 16 characters of the line: the 13 of "BACKUP ALWAYS" and three
    // of the padding blanks.
    EXPECT_EQ(Last()->text, "Command starting with 'BACKUP ALWAYS   ...' exceeds max command string length allowed.");
    EXPECT_EQ(Last()->popup, 1);
    EXPECT_EQ(Last()->beep, 3);
}

TEST_F(GlobalCmdTest, WordsAreFoundInAnyCaseAndThroughAliases)
{
    // An alias line holds the short name, blanks, then the command it stands for; "bk fileprof"
    // must then act as "BACKUP fileprof".
    AliasAdd(session, SessCmdAliasList(session), "BK     BACKUP");
    struct Case {
        const char* text;
        const char* backup;
    };
    // Neighbouring cases set different values, so a line that did nothing would leave the previous
    // value and fail.
    const Case cases[] = {
        {"backup never", "NEVER"},
        {"  ;Backup Always", "ALWAYS"},
        {"bk fileprof", "FILEPROF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GlobalCmdRun(session, c.text), 0);
        EXPECT_EQ(Var("ZBACKUP"), c.backup);
    }
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_TRUE(IsPrimaryCommand(session, "BK"));
    EXPECT_TRUE(IsPrimaryCommand(session, "EDIT"));
    EXPECT_FALSE(IsPrimaryCommand(session, "FROB"));
}

TEST_F(GlobalCmdTest, PrimaryCommandTestAlsoKnowsTheEditAndFileListTables)
{
    // The row with the empty name ends the table, as in the global one.
    static constexpr CmdTableRow kList[] = {{"ALLLOWER", 1, 1}, {"", 0, 0}};
    EXPECT_TRUE(IsPrimaryCommand(session, "FIND"));
    EXPECT_FALSE(IsPrimaryCommand(session, "ALLLOWER"));
    // The file-list words are known just while a table is set: ALLLOWER is refused before this
    // call and again after the null below, whereas FIND is found without it.
    PrimaryFileListTableSet(kList);
    EXPECT_TRUE(IsPrimaryCommand(session, "ALLLOWER"));
    PrimaryFileListTableSet(nullptr);
    EXPECT_FALSE(IsPrimaryCommand(session, "ALLLOWER"));
}

TEST_F(GlobalCmdTest, UnknownWordIsNamedAndTheViewOnTopShownAgain)
{
    // The word is reported as typed, in lower case, although the lookup ignores case. With an
    // empty stack there is no view to bring back, so the view gets no call.
    EXPECT_EQ(GlobalCmdRun(session, "frob this"), -1);
    EXPECT_EQ(fe.LastMessage(), "Command 'frob' is not a known command.");
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_TRUE(view.calls.empty());

    // From a dialog: the dialog comes back.
    DlgStkPush(session, FRAME_DIALOG, "ALIASCMD");
    GlobalCmdRun(session, "frob");
    EXPECT_EQ(StackKinds(), "dialog");
    // The dialog is not shown again at once: the executor posts "DIALOG ALIASCMD", and the stack
    // entry stays in place meanwhile.
    EXPECT_EQ(RunPosted(), std::vector<std::string>{"DIALOG ALIASCMD"});
}

// Kept at file level because RecordMacro is a plain function and has no other place to leave what
// it receives.
std::vector<std::string> g_macroTexts;
void RecordMacro(Session*, const char* text)
{
    g_macroTexts.push_back(text);
}

TEST_F(GlobalCmdTest, UnknownWordGoesToTheMacroRunnerWithTheWholeText)
{
    g_macroTexts.clear();
    // With a runner set, an unknown word is handed on instead of being reported, so the runner has
    // to be removed again before other tests expect the message.
    GlobalCmdSetMacroRunner(RecordMacro);
    GlobalCmdRun(session, " ; mymacro Arg1 arg2");
    GlobalCmdSetMacroRunner(nullptr);
    // The leading separators are gone, but the rest arrives as typed, with the macro's name in
    // front and the case of the arguments kept.
    EXPECT_EQ(g_macroTexts, std::vector<std::string>{"mymacro Arg1 arg2"});
    EXPECT_TRUE(fe.messages.empty());
}

// --- DIALOG and the dialog-name chain ------------------------------------------------

int g_aboutShown = 0;
void ShowAbout(Session*)
{
    g_aboutShown++;
}

TEST_F(GlobalCmdTest, DialogByName)
{
    // The session has no dialog folder: the About box's show runs and its
    // definition is not found.
    GlobalCmdRun(session, "dialog about");
    EXPECT_EQ(fe.LastMessage(), "Dialog definition 'ABOUT.dlg' not found.");
    EXPECT_EQ(fe.messages.back().popup, 1);

    fe.Clear();
    GlobalCmdRun(session, "DIALOG NOSUCH");
    // DIALOG without an operand has its own message, distinct from the one for a name that is not
    // in the chain.
    GlobalCmdRun(session, "DIALOG");
    ASSERT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(fe.messages[0].text, "There is no dialog named NOSUCH.");
    EXPECT_EQ(fe.messages[1].text, "DIALOG needs the name of a dialog.");
    fe.Clear();

    g_aboutShown = 0;
    ASSERT_TRUE(DialogChainSetShow("ABOUT", ShowAbout));
    GlobalCmdRun(session, "DIALOG ABOUT");
    // The dialog's name alone works as a command too, so the two lines together bring the count to
    // 2.
    GlobalCmdRun(session, "ABOUT");
    DialogChainSetShow("ABOUT", nullptr);
    EXPECT_EQ(g_aboutShown, 2);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_FALSE(DialogChainSetShow("NOSUCH", ShowAbout));
    // The setter compares names exactly. "dialog about" still works when typed, because the
    // executor passes on the first operand in upper case.
    EXPECT_FALSE(DialogChainSetShow("about", ShowAbout));
}

std::vector<std::string> g_shownByName;
void RecordPaths(Session*) { g_shownByName.push_back("PATHS"); }
void RecordRecent(Session*) { g_shownByName.push_back("RECENT"); }
void RecordPrnStyle(Session*) { g_shownByName.push_back("PRNSTYLE"); }
void RecordMultOpen(Session*) { g_shownByName.push_back("MULTOPEN"); }

TEST_F(GlobalCmdTest, DialogCommandsOpenTheirDialog)
{
    struct Case {
        const char* command;
        const char* dialog;
        DialogShowFn show; // the stand-in for a show the program sets
    };
    // Several commands open a dialog with a different name, such as REDIT for RECENT and PROFILES
    // for FPTYPE, so the command and the chain name are listed separately. A null show means the
    // dialog's own show runs and is recognised by its message.
    const Case cases[] = {
        {"PATHS", "PATHS", RecordPaths},   {"DRIVELIST", "DRIVLIST", nullptr},
        {"PROFILES", "FPTYPE", nullptr},   {"REDIT", "RECENT", RecordRecent},
        {"PRINTSTYLE", "PRNSTYLE", RecordPrnStyle}, {"MULTILIST", "MULTOPEN", RecordMultOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_GE(DialogChainIndex(c.dialog), 0);
        fe.Clear();
        g_shownByName.clear();
        if (c.show != nullptr)
            DialogChainSetShow(c.dialog, c.show);
        GlobalCmdRun(session, c.command);
        if (c.show != nullptr) {
            DialogChainSetShow(c.dialog, nullptr);
            // Comparing the whole list shows both that the right show ran and that it ran exactly
            // once.
            EXPECT_EQ(g_shownByName, std::vector<std::string>{c.dialog});
            continue;
        }
        // Dialogs built from definitions miss theirs in this session: the
        // message names the dialog.
        EXPECT_NE(fe.LastMessage().find(std::string(c.dialog)), std::string::npos) << fe.LastMessage();
    }
    // The file utilities' dialogs look for their definitions (none along an
    // empty dialog path here).
    const Case landed[] = {{"COMPARE", "COMPARE", nullptr}, {"COMPAREDIR", "COMPDIR", nullptr},
                           {"CONVERT", "CONVERT1", nullptr}};
    // Messages are not cleared between these cases; the names differ, so a message left by the
    // case before cannot match.
    for (const Case& c : landed) {
        SCOPED_TRACE(c.command);
        GlobalCmdRun(session, c.command);
        EXPECT_EQ(fe.LastMessage(), std::string("Dialog definition '") + c.dialog + ".dlg' not found.");
    }
}

// What the program registers at its start gives every global command its
// work and every dialog name its show: none can answer with nothing.
TEST_F(GlobalCmdTest, EveryCommandAndDialogHasItsWorkOnceTheProgramRegistered)
{
    SettingsDialogShowsRegister();
    for (int i = 0; GlobalCmdTable[i].name[0] != '\0'; i++)
        EXPECT_TRUE(GlobalCmdHasWork(GlobalCmdTable[i].name)) << GlobalCmdTable[i].name;
    for (int i = 0; DialogNameChain[i].name[0] != '\0'; i++)
        EXPECT_TRUE(DialogChainHasShow(DialogNameChain[i].name)) << DialogNameChain[i].name;
    for (int i = 0; DialogNameChain[i].name[0] != '\0'; i++)
        DialogChainSetShow(DialogNameChain[i].name, nullptr);
    GlobalCmdSetHandler("USERCMD", nullptr);
    // Shows that the two queries can also answer no, so the loops above are not passing on a
    // constant true.
    EXPECT_FALSE(GlobalCmdHasWork("USERCMD"));
    EXPECT_FALSE(DialogChainHasShow("PATHS"));
}

TEST_F(GlobalCmdTest, PrintSetupShowsThePrinterSetup)
{
    // The chain's own show runs the system's print box; a stand-in keeps
    // this test free of a modal box.
    const int i = DialogChainIndex("PRNSETUP");
    ASSERT_GE(i, 0);
    EXPECT_NE(DialogNameChain[i].show, nullptr);
    // Static so that the lambda can reach it without a capture, which it needs to convert to a
    // plain function pointer. It is set to 0 separately because the initial value applies only
    // once if the test is repeated in one process.
    static int shown;
    shown = 0;
    ASSERT_TRUE(DialogChainSetShow("PRNSETUP", [](Session*) { shown++; }));
    GlobalCmdRun(session, "PRINTSETUP");
    GlobalCmdRun(session, "DIALOG PRNSETUP");
    EXPECT_EQ(shown, 2);
    DialogChainSetShow("PRNSETUP", nullptr);
}

TEST_F(GlobalCmdTest, CommandsNotYetFilledInSaySoOrRunTheirHandler)
{
    // SYSTEM without a command asks for its dialog.
    fe.commands.clear();
    GlobalCmdRun(session, "SYSTEM");
    ASSERT_FALSE(fe.commands.empty());
    // The request goes through the front end's command hook with the post flag set, so the dialog
    // is opened after SYSTEM has returned.
    EXPECT_EQ(fe.commands.back().text, "DIALOG XCMD");
    EXPECT_EQ(fe.commands.back().post, 1);

    static std::string seen;
    seen.clear();
    // The handler sees the table's name "HELP" even though "help" was typed, the first operand in
    // upper case, and the operand text untouched; the three are joined with bars to check them in
    // one comparison.
    ASSERT_TRUE(GlobalCmdSetHandler("HELP", [](const GlobalCmdArgs& args) {
        seen = std::string(args.name) + "|" + args.parsed->firstOperand + "|" + args.parsed->operandText;
    }));
    fe.Clear();
    GlobalCmdRun(session, "help readme Changes");
    GlobalCmdSetHandler("HELP", nullptr);
    EXPECT_EQ(seen, "HELP|README|readme Changes");
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_FALSE(GlobalCmdSetHandler("NOSUCH", nullptr));
}

TEST_F(GlobalCmdTest, CommandsThatCallThemselvesAreStopped)
{
    // The handler runs its own command again, so the calls nest until the executor's depth limit
    // refuses one and the chain unwinds.
    GlobalCmdSetHandler("HELP", [](const GlobalCmdArgs& args) { GlobalCmdRun(args.session, "HELP"); });
    GlobalCmdRun(session, "HELP");
    GlobalCmdSetHandler("HELP", nullptr);
    EXPECT_EQ(fe.LastMessage(), "Commands call each other too deeply; 'HELP' was not run.");
    // The executor works normally afterwards.
    GlobalCmdRun(session, "BACKUP NEVER");
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
}

// --- Commands with their own logic ------------------------------------------------

TEST_F(GlobalCmdTest, Backup)
{
    struct Case {
        const char* text;
        const char* message; // "" when accepted
        const char* value;
    };
    // The order matters: the value starts as FILEPROF, the three refused lines must leave it so,
    // and the last one changes it. "BACKUP;ALWAYS" counts as having no parameter, because the
    // semicolon ends the command before ALWAYS.
    const Case cases[] = {
        {"BACKUP", "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]", "FILEPROF"},
        {"BACKUP sometimes", "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF", "FILEPROF"},
        {"BACKUP;ALWAYS", "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]", "FILEPROF"},
        {"backup never", "", "NEVER"},
    };
    VarSetValue(session, "ZBACKUP", "FILEPROF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fe.Clear();
        Run(c.text);
        if (c.message[0] != '\0') {
            EXPECT_EQ(fe.LastMessage(), c.message);
            EXPECT_EQ(fe.messages.back().beep, 2);
        } else {
            EXPECT_TRUE(fe.messages.empty());
        }
        EXPECT_EQ(Var("ZBACKUP"), c.value);
    }
}

TEST_F(GlobalCmdTest, CooperationAndSessions)
{
    const std::string coopOff = "is not operative when Session Cooperation is OFF.";
    for (const char* command : {"SPLITF", "SPLITH", "SPLITV", "SWAP", "SWAPBACK", "WINTILEH", "CLOSEALL"}) {
        SCOPED_TRACE(command);
        fe.Clear();
        Run(command);
        ASSERT_EQ(fe.messages.size(), 1u);
        // rfind with position 0 matches only at the start of the text, so this checks the
        // beginning of the message and leaves its ending open.
        EXPECT_EQ(fe.messages[0].text.rfind(std::string("Command '") + command + "' " + coopOff, 0), 0u);
    }
    EXPECT_TRUE(view.started.empty());

    SessSetCooperation(session, 1);
    fe.Clear();
    Run("SWAP");
    EXPECT_EQ(fe.LastMessage(), "No other sessions.");
    // The view now reports a second session, so SWAP reaches it. The SWAP before this made no
    // call, as the list of exactly three calls below confirms.
    view.sessionCount = 2;
    Run("SWAP");
    Run("SWAPBACK");
    Run("CLOSEALL");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"SwapForward", "SwapBack", "CloseAllSessions"}));
    // Without a shared block this session is the only one to arrange.
    Run("WINTILEV");
    // The fake view still reports two sessions here, so the arranging commands take their count
    // from elsewhere than SWAP does.
    EXPECT_EQ(fe.LastMessage(), "WINTILEV only one session, command ignored.");
    Run("WINSTEPV");
    EXPECT_EQ(fe.LastMessage(), "WINSTEPV only works with two sessions, command ignored");
}

TEST_F(GlobalCmdTest, ExitAndEnd)
{
    Run("EXIT");
    EXPECT_EQ(view.Count("PostClose"), 1);
    Run("END"); // nothing on the stack
    // The count is cumulative: one close from EXIT and one from END, which closes the window when
    // no frame is left to end.
    EXPECT_EQ(view.Count("PostClose"), 2);

    DlgStkPush(session, FRAME_DIALOG, "ABOUT");
    Run("END");
    // END leaves a dialog on the stack alone, so the test clears the stack itself before it pushes
    // a file list.
    EXPECT_EQ(StackKinds(), "dialog");
    DlgStkPopAll(session);

    DlgStkPush(session, FRAME_FILELIST, FRAME_FILELIST);
    Run("END");
    EXPECT_TRUE(view.Called("FileListEnd"));
}

TEST_F(GlobalCmdTest, EndClosesTheTaskOnTop)
{
    ScratchDir dir;
    std::string path = dir.Write("a.txt", "one\r\n");
    Run("EDIT " + path);
    ASSERT_NE(SessCurrentTask(session), nullptr);
    EXPECT_EQ(StackKinds(), "task");
    Run("END");
    // END both destroys the task and removes its stack entry; one without the other would leave a
    // frame with nothing behind it.
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    EXPECT_EQ(DlgStkDepth(session), 0);
}

TEST_F(GlobalCmdTest, EditAndBrowseOpenFilesAgainstTheContext)
{
    ScratchDir dir;
    std::string path = dir.Write("My File.txt", "data\r\n");
    // Under a task, a relative name is taken in the task's folder.
    DlgStkPush(session, FRAME_TASK, "other");
    // ZDSNPATH holds the task's folder, the base for the relative name while a task frame is on
    // top.
    VarSetValue(session, "ZDSNPATH", dir.path().c_str());
    AliasAdd(session, SessCmdAliasList(session), "E      EDIT");
    // The name needs no quotes despite its blank: EDIT takes the whole operand text, not just the
    // first operand. Typing it through the alias also shows that the operand survives the
    // replacement.
    Run("e My File.txt");
    EditTask* task = SessCurrentTask(session);
    ASSERT_NE(task, nullptr);
    EXPECT_STREQ(task->fileName, path.c_str());
    EXPECT_FALSE(TaskIsBrowse(task));

    std::string other = dir.Write("b c.txt", "data\r\n");
    Run("browse \"" + other + "\"");
    // BROWSE opens a second task that becomes the current one and leaves the edit task in being;
    // the quotes are not part of its file name.
    ASSERT_NE(SessCurrentTask(session), task);
    EXPECT_TRUE(TaskIsBrowse(SessCurrentTask(session)));
    EXPECT_STREQ(SessCurrentTask(session)->fileName, other.c_str());
}

TEST_F(GlobalCmdTest, EditOrBrowseOfAFolderOrWildCardOpensAList)
{
    ScratchDir dir;
    struct Case {
        std::string text;
        const char* browse;
        std::string path;
        const char* type;
    };
    // The path ends before the first part with a wild card. In "\src?\*.c" that part is "src?", so
    // the type becomes "src?\*.c" and the path stays at the scratch folder; a plain folder gets
    // the type "*.*".
    const Case cases[] = {
        {"EDIT " + dir.path(), "FALSE", dir.path(), "*.*"},
        {"BROWSE " + dir.path() + "\\*.cbl", "TRUE", dir.path(), "*.cbl"},
        {"browse " + dir.path() + "\\src?\\*.c", "TRUE", dir.path(), "src?\\*.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the "FILELIST NEW" the case before left behind; peeking does not remove it, and a
        // stale one would satisfy the check.
        PostedCmdClear(session);
        Run(c.text);
        EXPECT_EQ(Var("ZBROWSE"), c.browse);
        EXPECT_EQ(Var("ZFLIST.PATH"), c.path);
        EXPECT_EQ(Var("ZFLIST.TYPE"), c.type);
        EXPECT_STREQ(PostedCmdPeek(session), "FILELIST NEW");
        EXPECT_EQ(SessCurrentTask(session), nullptr);
    }
}

TEST_F(GlobalCmdTest, DriveRelativeNamesUseThatDrive)
{
    // The base is the task's folder on the current drive; "X:*.c" names the
    // current directory of drive X, not the base.
    VarSetValue(session, "ZDSNPATH", cwd.c_str());
    DlgStkPush(session, FRAME_TASK, "t");
    // With a current directory on C: this gives "Z", and the command reads "OPEN Z:*.c"; on
    // another drive it gives "C".
    std::string other(1, OtherDrive());
    Run("OPEN " + other + ":*.c");
    std::string listed = Var("ZFLIST.PATH");
    // The letter's case may differ from what was typed, so it is raised before comparing. The rest
    // of the path depends on the machine; just the drive and the ":\" are checked.
    EXPECT_EQ(toupper(static_cast<unsigned char>(listed[0])), other[0]) << listed;
    EXPECT_EQ(listed.substr(1, 2), ":\\");
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.c");

    // The base's own drive keeps the base.
    Run(std::string("OPEN ") + cwd[0] + ":*.h");
    EXPECT_EQ(Var("ZFLIST.PATH"), cwd);
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.h");
}

TEST_F(GlobalCmdTest, OpenChecksItsOperand)
{
    ScratchDir dir;
    std::string file = dir.Write("a.txt", "x\r\n");
    Run("OPEN " + file);
    EXPECT_EQ(fe.LastMessage(), "OPEN parameter must specify directory, use EDIT or BROWSE for files.");
    // A refused OPEN must not have queued a list as well.
    EXPECT_EQ(PostedCmdCount(session), 0);

    // With ZCOD set to TRUE, OPEN goes to the system's open-file box, so the folder lands in
    // ZLAST.COD.PATH instead of ZFLIST.PATH.
    VarSetValue(session, "ZCOD", "TRUE");
    Run("OPEN " + dir.path() + "\\*.txt");
    // The open-file box took the folder and used the name once to choose a
    // filter; this session has none.
    EXPECT_EQ(Var("ZLAST.COD.PATH"), dir.path());
    EXPECT_EQ(Var("ZLAST.COD.NAME"), "");
    EXPECT_EQ(fe.LastMessage(), "Common Open Dialog does not have filter for type '*.txt', substituting '*.*'\n\nTo "
                                "set up a filter, click on menu OPTIONS, item FILTERS.");

}

std::string g_openShown;
void ShowCod(Session*)
{
    g_openShown = "COD";
}
void ShowFlstOpen(Session*)
{
    g_openShown = "FLSTOPEN";
}

TEST_F(GlobalCmdTest, EditWithoutANameShowsTheOpenDialog)
{
    ASSERT_TRUE(DialogChainSetShow("COD", ShowCod));
    ASSERT_TRUE(DialogChainSetShow("FLSTOPEN", ShowFlstOpen));
    struct Case {
        const char* text;
        const char* cod;
        const char* browse;
        const char* dialog;
    };
    // ZCOD picks the box: FALSE leads to FLSTOPEN, TRUE to COD, for EDIT as well as FLISTOPEN. The
    // blanks after BROWSE check that they do not count as a name.
    const Case cases[] = {
        {"EDIT", "FALSE", "FALSE", "FLSTOPEN"},
        {"BROWSE   ", "FALSE", "TRUE", "FLSTOPEN"},
        {"EDIT", "TRUE", "FALSE", "COD"},
        {"FLISTOPEN", "TRUE", "FALSE", "COD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VarSetValue(session, "ZCOD", c.cod);
        // Starting from FALSE shows that the TRUE expected for BROWSE was set by the command
        // itself.
        VarSetValue(session, "ZBROWSE", "FALSE");
        g_openShown.clear();
        Run(c.text);
        EXPECT_EQ(Var("ZBROWSE"), c.browse);
        EXPECT_EQ(g_openShown, c.dialog);
    }
    DialogChainSetShow("COD", nullptr);
    DialogChainSetShow("FLSTOPEN", nullptr);
}

TEST_F(GlobalCmdTest, TooLongPathsAreRefused)
{
    std::string name(300, 'n');
    Run("EDIT C:\\" + name);
    // The message repeats the path in full and as typed; for OPEN the relative name is not joined
    // to a folder first.
    EXPECT_EQ(fe.LastMessage(), "Drive+Path+Filename too long 'C:\\" + name + "'");
    Run("OPEN " + name);
    EXPECT_EQ(fe.LastMessage(), "Drive+Path+Filename too long '" + name + "'");
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    EXPECT_EQ(PostedCmdCount(session), 0);
}

TEST_F(GlobalCmdTest, Retrieve)
{
    // With an empty stack there is no command field to fill, whatever the fake view could offer.
    Run("RETRIEVE");
    EXPECT_EQ(fe.LastMessage(), "No primary command field in current context, can not RETRIEVE.");

    DlgStkPush(session, FRAME_TASK, "t");
    Run("retrieve back");
    // BACK steps towards newer commands and a plain RETRIEVE towards older ones; the two texts are
    // the fake view's answers for the two directions.
    EXPECT_EQ(view.commandFieldText, "NEWER CMD");
    EXPECT_FALSE(view.commandFieldIsFileList);
    Run("RETRIEVE");
    EXPECT_EQ(view.commandFieldText, "OLDER CMD");

    DlgStkPush(session, FRAME_FILELIST, FRAME_FILELIST);
    // The frame on top decides which field is filled, here the file list's; mixed case and
    // trailing blanks do not hide the BACK operand.
    Run("RETRIEVE Back  ");
    EXPECT_EQ(view.commandFieldText, "NEWER CMD");
    EXPECT_TRUE(view.commandFieldIsFileList);

    view.commandField = false;
    fe.Clear();
    Run("RETRIEVE");
    EXPECT_EQ(fe.LastMessage(), "No primary command field in current context, can not RETRIEVE.");
}

TEST_F(GlobalCmdTest, PcmdEditHandsTheRestToTheEditCommands)
{
    Run("PCMDEDIT find Abc;reset");
    Run("PCMDEDIT");
    // The semicolon stays in the text, leaving it to the edit commands to separate "find Abc" and
    // "reset". PCMDEDIT without an operand adds no entry.
    EXPECT_EQ(EditCommandsRun(), std::vector<std::string>{"find Abc;reset"});
}

// --- Posted commands ------------------------------------------------------------

TEST_F(GlobalCmdTest, TwoPostsInOneHandlerKeepBothTexts)
{
    char text[32];
    strcpy(text, "BACKUP NEVER");
    CmdPost(session, text);
    strcpy(text, "BACKUP ALWAYS"); // the poster's buffer changes at once
    CmdPost(session, text);
    // There is one wake per post, even though the first command is still waiting when the second
    // arrives.
    EXPECT_EQ(view.Count("PostCommandWake"), 2);
    EXPECT_EQ(PostedCmdCount(session), 2);
    // Runs one command per call, oldest first, and returns false once the queue is empty.
    EXPECT_TRUE(PostedCmdRunNext(session));
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
    EXPECT_TRUE(PostedCmdRunNext(session));
    EXPECT_EQ(Var("ZBACKUP"), "ALWAYS");
    EXPECT_FALSE(PostedCmdRunNext(session));
    CmdPost(session, "");
    CmdPost(session, nullptr);
    // Empty and null texts are dropped at posting, so they never reach the executor.
    EXPECT_EQ(PostedCmdCount(session), 0);
}

TEST_F(GlobalCmdTest, RunCommandOfTheSeamPostsOrRuns)
{
    EXPECT_EQ(GuiRunCommand(session, "BACKUP NEVER", 1), 0);
    // The posted command has been accepted with 0 but not run, so the variable is still empty.
    EXPECT_EQ(Var("ZBACKUP"), "");
    EXPECT_EQ(GuiRunCommand(session, "BACKUP ALWAYS", 0), 0);
    EXPECT_EQ(Var("ZBACKUP"), "ALWAYS");
    EXPECT_EQ(RunPosted(), std::vector<std::string>{"BACKUP NEVER"});
    // The direct command ran first although it was given second; the posted one then overwrites
    // its value.
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
}

TEST_F(GlobalCmdTest, ExecuteFindsTheSessionOfTheWindow)
{
    GlobalCmdExecute(nullptr, "BACKUP NEVER");
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
    // Without a window handle the session comes from the view; once the view has none, the command
    // is dropped without touching the old session.
    view.session = nullptr;
    GlobalCmdExecute(nullptr, "BACKUP ALWAYS");
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
}

// --- Context directory ------------------------------------------------------------

TEST_F(GlobalCmdTest, ContextDirectory)
{
    struct Case {
        const char* top;
        bool task;
        const char* dsnPath;
        const char* cod;
        const char* codPath;
        const char* listDir;
        const char* expected; // null: the current directory
    };
    // The frame on top decides. A file list gives its own folder even with a task open; a task
    // gives ZDSNPATH, or the list's folder when that is empty. Under a dialog with no task, ZCOD
    // set to TRUE selects the last open-file folder, and if that is empty the result is the
    // current directory, not "C:\list".
    const Case cases[] = {
        {FRAME_FILELIST, true, "C:\\task", "FALSE", "", "C:\\list", "C:\\list"},
        {FRAME_TASK, true, "C:\\task", "FALSE", "", "C:\\list", "C:\\task"},
        {FRAME_TASK, true, "", "FALSE", "", "C:\\list", "C:\\list"},
        {FRAME_DIALOG, false, "C:\\task", "TRUE", "C:\\cod", "C:\\list", "C:\\cod"},
        {FRAME_DIALOG, false, "", "TRUE", "", "C:\\list", nullptr},
        {nullptr, false, "", "FALSE", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected != nullptr ? c.expected : "cwd");
        DlgStkPopAll(session);
        // Ends when the session has no current task; a task kept from an earlier case would change
        // what the next one finds.
        while (EditTask* task = SessCurrentTask(session))
            TaskDestroy(task);
        if (c.task)
            SListPush(SessTaskList(session), TaskAllocate(session, "C:\\task\\a.txt", 0));
        if (c.top != nullptr)
            DlgStkPush(session, c.top, c.top);
        VarSetValue(session, "ZDSNPATH", c.dsnPath);
        VarSetValue(session, "ZCOD", c.cod);
        VarSetValue(session, "ZLAST.COD.PATH", c.codPath);
        view.fileListDir = c.listDir;
        char out[256];
        ContextDirectory(session, out, sizeof out);
        EXPECT_EQ(std::string(out), c.expected != nullptr ? c.expected : cwd);
    }
}

} // namespace

TEST_F(GlobalCmdTest, FileListCommandsOpenAndRunAList)
{
    ScratchDir dir;
    dir.Write("one.txt", "1");
    dir.Write("two.txt", "22");
    // FILELIST NEW takes no folder of its own: it reads folder, type, filter and sort from these
    // variables, so they must be set before it runs.
    VarSetValue(session, "ZFLIST.PATH", dir.path().c_str());
    VarSetValue(session, "ZFLIST.TYPE", "*.*");
    VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
    VarSetValue(session, "ZFLIST.SORT", "NAME");
    Run("FILELIST NEW");
    FileListRec* rec = FileListStackTop(session);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->fileCount, 2u);
    Run("PCMDFILELIST SORT SIZE DESCENDING");
    // PCMDFILELIST passes its operand to the list on top, as PCMDEDIT does for edit commands.
    EXPECT_STREQ(rec->list->sortField.text, "SIZE");
    fe.Clear();
    Run("FILELIST BOGUS");
    // The refused word neither opens another list nor closes this one.
    EXPECT_EQ(FileListStackTop(session), rec);
    EXPECT_EQ(fe.LastMessage(),
              "FILELIST takes NEW, OPEN, RESIZE or SHOW, not 'BOGUS'; nothing was done. OPEN lists a folder.");
    FileListsDestroyAll(session);
}

// FILELIST of a word it does not take (a folder, say) and FILELIST NEW of a
// folder that is not there do nothing, and say so; a batch run ends as a
// failure.
TEST_F(GlobalCmdTest, FileListOfAMissingFolderOrAnUnknownWordSaysNothingWasDone)
{
    ScratchDir dir;
    const std::string missing = dir.Join("gone");
    const struct {
        std::string path; // ZFLIST.PATH
        std::string command;
        std::string message;
    } cases[] = {
        {dir.path(), "FILELIST " + missing,
         "FILELIST takes NEW, OPEN, RESIZE or SHOW, not '" + missing + "'; nothing was done. OPEN lists a folder."},
        {dir.path(), "FILELIST", "FILELIST needs one of NEW, OPEN, RESIZE or SHOW; nothing was done. OPEN lists a folder."},
        {missing, "FILELIST NEW", "Folder '" + missing + "' does not exist; no file list was opened."},
    };
    for (const auto& c : cases) {
        fe.Clear();
        SessSetBatchRun(session, 1);
        // Cleared for each case, since the flag set by one failure would otherwise satisfy the
        // check in the next.
        SessSetBatchFailed(session, 0);
        VarSetValue(session, "ZFLIST.PATH", c.path.c_str());
        Run(c.command);
        EXPECT_EQ(FileListStackTop(session), nullptr) << c.command;
        EXPECT_EQ(fe.LastMessage(), c.message) << c.command;
        EXPECT_EQ(SessBatchFailed(session), 1) << c.command;
    }
    SessSetBatchRun(session, 0);
    SessSetBatchFailed(session, 0);
}
