// ryx3270's global command executor: the parser and its limits, the command
// table and the panel-name chain, the commands with their own logic in each
// context, jump options, the macro fallback and the queue of posted
// commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/aliases.h"
#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/file_list.h"
#include "macro/interpreter.h"
#include "macro/macro_context.h"
#include "macro/macro_run.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/panels/text_dialog_def.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/global_cmd_parse.h"
#include "shell/shared_block.h"
#include "support/screen_session_3270.h"
#include "support/forwarding_frame_view_3270.h"
#include "support/test_files.h"

namespace {

// This program's frame view, with the number of registered sessions and the
// swaps under the test's control.
class SessionsView : public ForwardingFrameView3270 {
public:
    // One session is the default, which makes commands that need a partner refuse. A test raises
    // the number to let SWAP go through.
    int sessions = 1;
    std::vector<std::string> swaps;
    int SessionCount(Session*) override { return sessions; }
    // Records the direction and switches nothing, so a test can tell a swap that was carried out
    // from one that was refused.
    void SwapSession(Session*, bool forward) override { swaps.push_back(forward ? "forward" : "back"); }
};

// Drives GlobalCmdExecute and watches what comes out of it: panels launched, macros run, texts
// posted and messages told. Launchers and the macro runner are plain functions, so what they
// record lies in static members that SetUp empties before each test.
class GlobalCmd3270Test : public Screen3270Scenario {
protected:
    inline static std::vector<std::string> launched; // panels whose launcher ran
    inline static std::vector<std::string> macros;   // texts the macro runner got
    inline static std::string inMacroSeen;           // ZINMACRO while the macro ran
    inline static Session* current = nullptr;
    inline static const char* macroQueues = nullptr; // QUEUEMACRO of the next macro
    inline static bool macroStartsPanel = false;

    // Takes effect only in a test that passes it to FrameViewInstall.
    SessionsView sessionsView;

    void SetUp() override
    {
        Screen3270Scenario::SetUp();
        current = session;
        launched.clear();
        macros.clear();
        inMacroSeen.clear();
        macroQueues = nullptr;
        macroStartsPanel = false;
        // Texts a test before this one left in the queue are not ours.
        PostedCmds().Clear(session);
    }
    // Launchers and the macro runner are set without naming a session and would carry over into
    // the next test, so all of them are put back to null before the base class takes the session
    // down.
    void TearDown() override
    {
        PostedCmds().Clear(session);
        for (int i = 0; r3270::DialogNameChain3270[i].name[0] != '\0'; i++)
            r3270::DialogChain3270SetLaunch(r3270::DialogNameChain3270[i].name, nullptr);
        r3270::GlobalCmdSetMacroRunner3270(nullptr);
        current = nullptr;
        Screen3270Scenario::TearDown();
    }

    // Every panel of the chain records its launch.
    void RecordLaunches()
    {
        for (int i = 0; r3270::DialogNameChain3270[i].name[0] != '\0'; i++)
            r3270::DialogChain3270SetLaunch(r3270::DialogNameChain3270[i].name, RecordAnyLaunch);
    }
    static void RecordAnyLaunch(Session* s)
    {
        // The launcher is told nothing but the session: the name comes from
        // the command that ran it.
        launched.push_back(lastDialog);
        (void)s;
    }
    // A launcher receives only the session, so a test sets this name before it runs the command.
    // An entry in "launched" shows that a launcher ran and how often, under the name set here.
    inline static std::string lastDialog;

    static void RecordMacro(Session* s, const char* text)
    {
        macros.emplace_back(text);
        inMacroSeen = VarGetValue(s, "ZINMACRO");
        if (macroQueues != nullptr)
            r3270::SessSetQueuedMacro(s, macroQueues);
        if (macroStartsPanel)
            VarSetValue(s, "ZMACDLGPENDING", "TRUE");
    }

    int Run(const char* text) { return r3270::GlobalCmdExecute(session, text); }
    // Runs the wake-ups of every posted text, as the window would.
    int RunPosted()
    {
        // Each wake-up takes one text from the queue. The limit of 20 ends the loop if a command
        // keeps posting itself again, and the count returned tells how many wake-ups were used.
        int n = 0;
        while (PostedCmds().Count(session) > 0 && n < 20) {
            r3270::CommandMessage3270(session, 0);
            n++;
        }
        return n;
    }
    // What the user was told: message boxes and the STATUS row.
    bool Told(const std::string& text) const
    {
        // The comparison is of the whole text, punctuation included. Both places are searched
        // because the length of a message decides where it lands, which lets a test ask for the
        // text alone.
        for (const std::string& box : boxes)
            if (box == text)
                return true;
        return StatusText() == text;
    }
    bool ToldNothing() const { return boxes.empty() && StatusText().empty(); }
    // Empties the records of what was told and posted, but not the command queue itself. A text
    // still waiting there will run at the next wake-up unless PostedCmds().Clear is called as
    // well.
    void Forget()
    {
        boxes.clear();
        r3270::MsgShownClear(session);
        posted.clear();
    }
    std::string Var(const char* name) { return VarGetValue(session, name); }
    // No task, no frame, nothing told or posted.
    void Reset()
    {
        // The closing flag is up only while the tasks are closed. Frames and posted texts are
        // cleared after that, so anything the closing leaves behind is removed too.
        r3270::ContextClosingSet(true);
        CloseAll();
        r3270::ContextClosingSet(false);
        DlgStkPopAll(session);
        PostedCmds().Clear(session);
        Forget();
        closes = 0;
    }
};

// --- The parser and its limits ----------------------------------------------------------

TEST_F(GlobalCmd3270Test, LineOf1023CharactersRunsAnd1024IsRefused)
{
    r3270::GlobalCmdSetMacroRunner3270(RecordMacro);
    // "backup " has 7 characters, so 1016 more make 1023, the longest line accepted. It gets as
    // far as BACKUP, which then refuses the operand; the return value is still 0.
    const std::string fits = "backup " + std::string(1016, 'N');
    ASSERT_EQ(fits.size(), 1023u);
    EXPECT_EQ(Run(fits.c_str()), 0);
    EXPECT_TRUE(Told("BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF"));

    Forget();
    // One more character makes 1024. The line is refused before any command sees it, with a box
    // that quotes only its beginning, and it is not handed to the macro runner either.
    const std::string tooLong = "backup " + std::string(1017, 'N');
    EXPECT_EQ(Run(tooLong.c_str()), -1);
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Command starting with 'backup NNNNNNNNN...' exceeds max command string length allowed."});
    EXPECT_TRUE(macros.empty());

    Forget();
    // Once blanks and semicolons are skipped nothing remains. That gives -1 like a failure, but
    // without a message.
    EXPECT_EQ(Run("  ;; ;"), -1);
    EXPECT_EQ(Run(""), -1);
    EXPECT_TRUE(ToldNothing());
}

// Since ZBACKUP is emptied before each case, an empty "backup" here means that the command left
// the variable alone.
struct ParseCase {
    const char* text;
    const char* backup;  // ZBACKUP afterwards ("" unchanged)
    const char* message; // "" none
};

TEST_F(GlobalCmd3270Test, WordAndFirstOperandAreSplitAndUpperCased)
{
    // A semicolon ends a word but does not introduce an operand, which is why "BACKUP;ALWAYS" is
    // told that its parameter is missing. In "always;never" the operand is complete at the
    // semicolon and the rest is ignored. The last row shows that an operand which merely begins
    // with ALWAYS is not accepted.
    const ParseCase cases[] = {
        {";; backup  never", "NEVER", ""},     // blanks and semicolons before the word, blanks before the operand
        {"Backup Fileprof trailing", "FILEPROF", ""}, // only the first operand counts
        {"BACKUP;ALWAYS", "", "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]"},
        {"backup always;never", "ALWAYS", ""}, // the operand word ends at ';'
        {"BACKUP ALWAYSALWAYSALWAYSALWAYSALWAYSALWAYS", "", "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF"},
    };
    for (const ParseCase& c : cases) {
        VarSetValue(session, "ZBACKUP", "");
        Forget();
        // The return value is 0 even for a refused operand: it says that the word was a known
        // command, not that the command succeeded.
        EXPECT_EQ(Run(c.text), 0) << c.text;
        EXPECT_EQ(Var("ZBACKUP"), c.backup) << c.text;
        if (c.message[0] != '\0') {
            EXPECT_TRUE(Told(c.message)) << c.text;
        } else {
            EXPECT_TRUE(ToldNothing()) << c.text;
        }
    }
}

TEST_F(GlobalCmd3270Test, WordAndOperandAreCutTo31Characters)
{
    // A word of 36 characters is looked for with its first 31: no command
    // has that name, so it is a macro.
    r3270::GlobalCmdSetMacroRunner3270(nullptr);
    // The 26 letters and the digits 0 to 4 make 31 characters, so the name in the message ends in
    // 01234.
    Run("abcdefghijklmnopqrstuvwxyz0123456789 x");
    EXPECT_TRUE(Told("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234: no such command or macro."));

    Forget();
    // Five times "display" is 35 characters. The cut at 31 leaves four whole words, 28 characters,
    // and "DIS".
    Run("fontset displaydisplaydisplaydisplaydisplay");
    EXPECT_TRUE(Told("'DISPLAYDISPLAYDISPLAYDISPLAYDIS' is not a valid font context"));
}

TEST_F(GlobalCmd3270Test, OperandTextKeepsItsCase)
{
    RecordLaunches();
    lastDialog = "CLRWORDS";
    // The command word is matched in any case, while the text after it reaches the variable as
    // typed. The blank inside is kept and the two at the end are dropped.
    Run("editclrwords MyWords Set2  ");
    EXPECT_EQ(Var("ZWORDSET"), "MyWords Set2");
    EXPECT_EQ(launched, std::vector<std::string>{"CLRWORDS"});
}

TEST_F(GlobalCmd3270Test, CommandAliasReachesItsCommand)
{
    // The alias is entered in capitals and typed in small letters. It is replaced before the
    // command is looked up, and the operand goes along to BACKUP.
    AliasAdd(session, SessCmdAliasList(session), "BK BACKUP");
    Run("bk never");
    EXPECT_EQ(Var("ZBACKUP"), "NEVER");
}

// --- Tables -------------------------------------------------------------------------------------

TEST_F(GlobalCmd3270Test, CommandTableIsSortedWithDistinctIds)
{
    // Ids start at 1, so the vector has one more place than there are rows and place 0 stays
    // unused.
    std::vector<bool> seen(r3270::GLOBAL_CMD_3270_ROWS + 1, false);
    int rows = 0;
    for (; r3270::GlobalCmdTable3270[rows].name[0] != '\0'; rows++) {
        const CmdTableRow& row = r3270::GlobalCmdTable3270[rows];
        // The two range checks must stop the test, as the id is used as an index into "seen" right
        // after them.
        ASSERT_GE(row.id, 1) << row.name;
        ASSERT_LE(row.id, r3270::GLOBAL_CMD_3270_ROWS) << row.name;
        EXPECT_FALSE(seen[row.id]) << row.name;
        seen[row.id] = true;
        if (rows > 0) {
            // Strictly less, so the check rules out two rows of the same name as well as a wrong
            // order.
            EXPECT_LT(strcmp(r3270::GlobalCmdTable3270[rows - 1].name, row.name), 0) << row.name;
        }
    }
    EXPECT_EQ(rows, r3270::GLOBAL_CMD_3270_ROWS);
    // Where the id is not the position, the id selects the action.
    EXPECT_EQ(r3270::GlobalCmdTable3270[CommandTableLookup(session, r3270::GlobalCmdTable3270, "BOTTOM")].id,
              r3270::G3CMD_BOTTOM);
    EXPECT_EQ(CommandTableLookup(session, r3270::GlobalCmdTable3270, "FILTERS"), -1); // ryxgui only
}

// The chain ends at the row with an empty name, and the number of rows before it must agree with
// the constant. An empty name must not match that closing row, and the lookup is exact: "helptoc"
// gives -1, so a caller has to convert the name to capitals first.
TEST_F(GlobalCmd3270Test, PanelChainHoldsThisProgramsNames)
{
    int names = 0;
    while (r3270::DialogNameChain3270[names].name[0] != '\0')
        names++;
    EXPECT_EQ(names, r3270::DIALOG_CHAIN_3270_NAMES);
    for (const char* name : {"ABOUT", "CLRWORDNEW", "FONTLIST", "HELPTOC", "PSTLNEW", "XKEYBOARD"})
        EXPECT_GE(r3270::DialogChain3270Index(name), 0) << name;
    // Names of ryxgui's chain that this program lacks, and the file-list
    // panels the file list starts itself.
    for (const char* name : {"CLRMODE", "COD", "KEYS", "XKEYBRD", "COPY", "RENAME", "", "helptoc"})
        EXPECT_EQ(r3270::DialogChain3270Index(name), -1) << name;
}

TEST_F(GlobalCmd3270Test, DialogRunsThePanelByItsUpperCasedName)
{
    // Without a launcher the panel runs from its definition as it stands.
    VarSetValue(session, "ZPATH.DIALOGS", ShippedDistFolder("ryx3270/dialogs").c_str());
    // With a null launcher DIALOG takes the other path, which reads the panel's definition from
    // the folder set in ZPATH.DIALOGS and pushes a dialog frame of that name.
    r3270::DialogChain3270SetLaunch("HELPTOC", nullptr);
    Run("DIALOG helptoc");
    ASSERT_NE(DlgStkTop(session), nullptr);
    EXPECT_STREQ(DlgStkTop(session)->kind.c_str(), "dialog");
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "HELPTOC");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StatusText().find("not available"), std::string::npos) << StatusText();

    Forget();
    // From here on a launcher is set for each name of the chain, and the same command calls it
    // instead.
    RecordLaunches();
    lastDialog = "HELPTOC";
    Run("dialog helptoc");
    EXPECT_EQ(launched, std::vector<std::string>{"HELPTOC"});

    // A name the chain lacks, and no name, run nothing and say so.
    launched.clear();
    Run("DIALOG NOSUCHPANEL");
    EXPECT_TRUE(Told("There is no dialog named NOSUCHPANEL."));
    Forget();
    Run("DIALOG");
    EXPECT_TRUE(Told("DIALOG needs the name of a dialog."));
    EXPECT_TRUE(launched.empty());
    // The definitions kept for this session are released once no more dialogs are run.
    r3270::TextDlgCacheFree(session);
}

struct PanelCommandCase {
    const char* command;
    const char* panel;
};

// Only the expected panel has the recording launcher during its case, and it is removed
// afterwards. A command that started a different panel would therefore leave "launched" empty.
// EDIT and OPEN are in the table without an operand, where both lead to FLSTOPEN.
TEST_F(GlobalCmd3270Test, PanelCommandsStartTheirPanels)
{
    const PanelCommandCase cases[] = {
        {"COLORS", "COLORLIST"},      {"PRINTSTYLE", "PSTLLIST"}, {"PROFILES", "FPTYPE"},
        {"PROJECTLIST", "PROJLIST"},  {"REDIT", "RECENT"},        {"FLISTOPEN", "FLSTOPEN"},
        {"COMPAREDIR", "COMPDIR"},    {"MULTILIST", "MULTOPEN"},  {"FONTSET print", "FONTLIST"},
        {"edit", "FLSTOPEN"},         {"OPEN", "FLSTOPEN"},
    };
    for (const PanelCommandCase& c : cases) {
        launched.clear();
        r3270::DialogChain3270SetLaunch(c.panel, RecordAnyLaunch);
        lastDialog = c.panel;
        Run(c.command);
        EXPECT_EQ(launched, std::vector<std::string>{c.panel}) << c.command;
        r3270::DialogChain3270SetLaunch(c.panel, nullptr);
    }
}

// --- Commands with their own logic ----------------------------------------------------------

TEST_F(GlobalCmd3270Test, FontSetTakesDisplayOrPrint)
{
    r3270::DialogChain3270SetLaunch("FONTLIST", RecordAnyLaunch);
    lastDialog = "FONTLIST";
    // The operand is compared as a whole word: PRINTER begins with PRINT and is refused all the
    // same. A missing operand is reported as an empty name, and neither case starts the panel.
    Run("FONTSET printer");
    EXPECT_TRUE(Told("'PRINTER' is not a valid font context"));
    Forget();
    Run("FONTSET");
    EXPECT_TRUE(Told("'' is not a valid font context"));
    EXPECT_TRUE(launched.empty());

    Run("fontset display");
    EXPECT_EQ(Var("ZFONTCONTEXT"), "DISPLAY");
    EXPECT_EQ(launched, std::vector<std::string>{"FONTLIST"});
}

TEST_F(GlobalCmd3270Test, OpenOfAPatternSetsTheListAndPostsFileListNew)
{
    ScratchDir dir;
    // The operand is divided after its last backslash: the path keeps that backslash and the mask
    // becomes the type. OPEN only sets these variables and posts the command that makes the list.
    Run(("OPEN " + dir.path() + "\\*.cbl").c_str());
    EXPECT_EQ(Var("ZFLIST.PATH"), dir.path() + "\\");
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.cbl");
    EXPECT_EQ(posted, std::vector<std::string>{"FILELIST NEW"});
    EXPECT_TRUE(ToldNothing());

    // The posted command runs later and opens the file-list panel.
    RunPosted();
    EXPECT_FALSE(Told("FILELIST NEW: file-list panels are not available yet."));
    ASSERT_NE(FileListStackTop(session), nullptr);
    EXPECT_STREQ(FileListStackTop(session)->typeMasks.text, "*.cbl");
    // The list is destroyed while its folder still exists; the ScratchDir object lives until the
    // end of the test.
    FileListsDestroyAll(session);
}

// The folder of a pattern is not looked at until the list is made: a
// folder that is not there gives no list and says so, and FILELIST of a
// word it does not take says that nothing was done.
TEST_F(GlobalCmd3270Test, FileListOfAMissingFolderOrAnUnknownWordSaysNothingWasDone)
{
    ScratchDir dir;
    // A name below the scratch folder that is not created, so the folder is certain to be missing.
    const std::string missing = dir.Join("gone") + "\\";
    Run(("OPEN " + missing + "*.cbl").c_str());
    EXPECT_EQ(posted, std::vector<std::string>{"FILELIST NEW"});
    RunPosted();
    EXPECT_TRUE(Told("Folder '" + missing + "' does not exist; no file list was opened."));
    EXPECT_EQ(FileListStackTop(session), nullptr);

    Forget();
    // The same folder given directly to FILELIST NEW, without OPEN and the queue, must lead to the
    // same message.
    Run(("FILELIST NEW " + missing).c_str());
    EXPECT_TRUE(Told("Folder '" + missing + "' does not exist; no file list was opened."));
    EXPECT_EQ(FileListStackTop(session), nullptr);

    Forget();
    Run("FILELIST C:\\SRC");
    EXPECT_TRUE(Told("FILELIST takes NEW, RESIZE or SHOW, not 'C:\\SRC'; nothing was done. OPEN lists a folder."));
    EXPECT_EQ(FileListStackTop(session), nullptr);
}

TEST_F(GlobalCmd3270Test, OpenOfAFileIsRefusedAndOfAFolderListsAll)
{
    ScratchDir dir;
    const std::string file = dir.Write("prog.cbl", "x\r\n");
    const std::string folder = dir.MakeDir("sub");

    // OPEN looks at what the operand is on disk. An existing file is refused and nothing is
    // posted; an existing folder is stored exactly as given, with *.* as its type.
    Run(("OPEN " + file).c_str());
    EXPECT_TRUE(Told("OPEN parameter must specify directory, use EDIT or BROWSE for files."));
    EXPECT_TRUE(posted.empty());

    Forget();
    Run(("open " + folder).c_str());
    EXPECT_EQ(Var("ZFLIST.PATH"), folder);
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.*");
    EXPECT_EQ(posted, std::vector<std::string>{"FILELIST NEW"});
}

TEST_F(GlobalCmd3270Test, BrowseOfAPatternGoesThroughOpen)
{
    // Set to FALSE first, so the TRUE found below must come from BROWSE. The folder need not
    // exist, as only the variables are checked and the posted command is not run.
    VarSetValue(session, "ZBROWSE", "FALSE");
    Run("browse c:\\src\\*.cbl");
    EXPECT_EQ(Var("ZBROWSE"), "TRUE");
    EXPECT_EQ(Var("ZFLIST.PATH"), "c:\\src\\");
    EXPECT_EQ(Var("ZFLIST.TYPE"), "*.cbl");
}

TEST_F(GlobalCmd3270Test, EditOfAFileOpensATask)
{
    ScratchDir dir;
    const std::string file = dir.Write("one.txt", "first line\r\n");
    Run(("EDIT " + file).c_str());
    ASSERT_NE(SessCurrentTask(session), nullptr);
    EXPECT_STREQ(DlgStkTopKind(session), "task");
}

// SWAP checks in a fixed order: cooperation first, then the number of sessions, and the operand
// last. The operand cases therefore need cooperation on and two sessions, or an earlier refusal
// would hide their message.
TEST_F(GlobalCmd3270Test, SwapNeedsCooperationAndAnotherSession)
{
    FrameViewInstall(&sessionsView);
    SessSetCooperation(session, 0);
    Run("SWAP");
    ASSERT_EQ(boxes.size(), 1u);
    // An rfind that starts at position 0 can match only there, so a result of 0 means that the box
    // begins with this text.
    EXPECT_EQ(boxes[0].rfind("Command 'SWAP' is not operative when Session Cooperation is OFF.", 0), 0u);

    Forget();
    SessSetCooperation(session, 1);
    Run("SWAP");
    EXPECT_TRUE(Told("No other sessions."));

    sessionsView.sessions = 2;
    for (const char* text : {"SWAP 0", "SWAP -1", "SWAP two"}) {
        Forget();
        Run(text);
        EXPECT_TRUE(Told("SWAP accepts one optional parameter, target session number.")) << text;
    }
    // The refusals above must all have come before any swap was made.
    EXPECT_TRUE(sessionsView.swaps.empty());

    // A swap posts the menu panel on top again.
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "pan3");
    Forget();
    Run("swap");
    EXPECT_EQ(sessionsView.swaps, std::vector<std::string>{"forward"});
    EXPECT_EQ(posted, std::vector<std::string>{"MENU pan3"});
}

TEST_F(GlobalCmd3270Test, WindowAndCooperationCommands)
{
    FrameViewInstall(&sessionsView);
    SessSetCooperation(session, 1);
    // The view reports one session by default, so WINDOW finds no partner even with cooperation
    // on.
    Run("WINDOW");
    EXPECT_TRUE(Told("Only one session active, command ignored."));

    Forget();
    SessSetCooperation(session, 0);
    // With cooperation off the refusal names the command and is shown as a box, once for each
    // word. The boxes are emptied on every pass so that the count of 1 holds.
    for (const char* word : {"WINDOW", "SPLITF", "WINTILEH", "SWAPBACK"}) {
        boxes.clear();
        Run(word);
        ASSERT_EQ(boxes.size(), 1u) << word;
        EXPECT_EQ(boxes[0].rfind(std::string("Command '") + word + "' is not operative", 0), 0u) << word;
    }
}

struct EndCase {
    const char* what;
    const char* kind; // the frame pushed over a task; null: none
    int tasksAfter;
    const char* topAfter; // null: empty stack
    const char* postedAfter;
};

TEST_F(GlobalCmd3270Test, EndEndsTheContextOnTop)
{
    const EndCase cases[] = {
        {"menu over a task", "menu", 1, "task", ""},
        {"dialog over a dialog", "dialog", 1, "dialog", "DIALOG UNDER"},
        {"task", nullptr, 0, "menu", "MENU Legacy"},
    };
    for (const EndCase& c : cases) {
        Reset();
        // Each case starts from the menu "Legacy" with one task above it, which gives END
        // something to fall back to.
        r3270::DlgStkPush(session, r3270::FRAME_MENU, "Legacy");
        OpenTask({"line"});
        // Only the dialog case gets a second dialog underneath. Its stack is menu, task, UNDER,
        // TOPPANEL; END removes TOPPANEL, UNDER is then on top, and "DIALOG UNDER" is posted to
        // show it again.
        if (c.kind != nullptr && strcmp(c.kind, "dialog") == 0)
            r3270::DlgStkPush(session, "dialog", "UNDER");
        if (c.kind != nullptr)
            r3270::DlgStkPush(session, c.kind, "TOPPANEL");
        Run("END");
        EXPECT_EQ(SessTaskCount(session), c.tasksAfter) << c.what;
        EXPECT_STREQ(DlgStkTopKind(session), c.topAfter) << c.what;
        // Only the last post is compared. It is empty when a task comes back on top, as a task is
        // shown without a posted command.
        std::string last = posted.empty() ? "" : posted.back();
        EXPECT_EQ(last, c.postedAfter) << c.what;
        PostedCmds().Clear(session);
    }
    // With no frame (a start that failed, a primary menu that could not be
    // shown) END ends the program, as EXIT does: the user is never held.
    Reset();
    Run("END");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(ToldNothing());
}

TEST_F(GlobalCmd3270Test, EndOnAFileListClosesItAndShowsTheViewBelow)
{
    ScratchDir dir;
    dir.Write("one.txt", "1");
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "primary");
    VarSetValue(session, "ZFLIST.PATH", (dir.path() + "\\").c_str());
    Run("FILELIST NEW");
    ASSERT_STREQ(DlgStkTopKind(session), "filelist");
    ASSERT_NE(FileListStackTop(session), nullptr);
    // END must take away both the file list and its frame; the menu pushed before it is then on
    // top.
    Run("END");
    EXPECT_EQ(FileListStackTop(session), nullptr);
    EXPECT_STREQ(DlgStkTopKind(session), "menu");
}

TEST_F(GlobalCmd3270Test, PcmdFileListRunsFileListCommands)
{
    ScratchDir dir;
    for (const char* name : {"c.txt", "a.txt", "b.txt"})
        dir.Write(name, name);
    VarSetValue(session, "ZFLIST.PATH", (dir.path() + "\\").c_str());
    VarSetValue(session, "ZFLIST.SHOW.FILES", "TRUE");
    Run("FILELIST NEW");
    ASSERT_NE(FileListStackTop(session), nullptr);
    // The first word is taken off and the rest is passed to the list on top as a file-list
    // command. The effect is read from the list's own sort order.
    Run("PCMDFILELIST sort name descending");
    EXPECT_EQ(FileListStackTop(session)->list->sortOrder, 'D');
    FileListsDestroyAll(session);
}

TEST_F(GlobalCmd3270Test, NewOpensTheNewItemPanelOfTheListOnTop)
{
    RecordLaunches();
    // NEW chooses its panel by the name of the dialog on top: PSTLLIST leads to PSTLNEW.
    r3270::DlgStkPush(session, "dialog", "PSTLLIST");
    lastDialog = "PSTLNEW";
    Run("NEW");
    EXPECT_EQ(launched, std::vector<std::string>{"PSTLNEW"});

    // A dialog the map lacks: DIALOG without a name, nothing.
    launched.clear();
    // ABOUT has no partner in the map, which is passed over in silence. On a menu, by contrast,
    // NEW is refused with a message.
    r3270::DlgStkPush(session, "dialog", "ABOUT");
    Run("new");
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(ToldNothing());

    r3270::DlgStkPush(session, r3270::FRAME_MENU, "pan0");
    Run("NEW");
    EXPECT_TRUE(Told("NEW has no meaning in current context"));
    // The map is also asked directly. A panel for a new item has no such partner itself, so
    // PSTLNEW gives null.
    EXPECT_STREQ(r3270::NewDialogFor("VARS"), "VARNEW");
    EXPECT_EQ(r3270::NewDialogFor("PSTLNEW"), nullptr);
}

TEST_F(GlobalCmd3270Test, ScrollingActsOnTheContextOnTop)
{
    Run("DOWN"); // no frame: nothing
    EXPECT_TRUE(ToldNothing());

    OpenTask({"one", "two", "three", "four"});
    // With a task on top DOWN reaches the edit view. The word expected on top after DOWN 2 is the
    // second line, "two", not the third.
    EXPECT_EQ(Run("down 2"), 0);
    EXPECT_EQ(TopWord(), "two");

    r3270::DlgStkPush(session, r3270::FRAME_MENU, "pan0");
    for (const char* word : {"DOWN", "up", "Left", "RIGHT", "top", "BOTTOM"}) {
        Forget();
        Run(word);
        std::string upper = word;
        // toupper is defined only for values of unsigned char and EOF, so a plain char, which may
        // be negative, is converted first.
        for (char& ch : upper)
            ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(Told(upper + " command has no meaning in current context.")) << word;
    }
}

TEST_F(GlobalCmd3270Test, LegacyOptionsSetTheListAndPostTheirCommand)
{
    struct Case {
        const char* word;
        const char* browse;
        const char* dirs;
        const char* files;
        const char* posted;
    };
    // Option 1 differs from the others by switching browsing on. 3A lists folders only and 3B
    // files only, while the rest show both; all of them post OPEN.
    const Case cases[] = {
        {"LEGACY_OPT_1", "TRUE", "TRUE", "TRUE", "OPEN"},
        {"legacy_opt_2", "FALSE", "TRUE", "TRUE", "OPEN"},
        {"LEGACY_OPT_34", "FALSE", "TRUE", "TRUE", "OPEN"},
        {"LEGACY_OPT_3A", "FALSE", "TRUE", "FALSE", "OPEN"},
        {"LEGACY_OPT_3B", "FALSE", "FALSE", "TRUE", "OPEN"},
    };
    for (const Case& c : cases) {
        // A value that no option writes. A variable the command did not set would keep "unset" and
        // fail the comparison.
        for (const char* name : {"ZBROWSE", "ZFLIST.SHOW.DIRS", "ZFLIST.SHOW.FILES"})
            VarSetValue(session, name, "unset");
        Forget();
        Run((std::string("FUNCTION ") + c.word).c_str());
        EXPECT_EQ(Var("ZBROWSE"), c.browse) << c.word;
        EXPECT_EQ(Var("ZFLIST.SHOW.DIRS"), c.dirs) << c.word;
        EXPECT_EQ(Var("ZFLIST.SHOW.FILES"), c.files) << c.word;
        EXPECT_EQ(posted, std::vector<std::string>{c.posted}) << c.word;
        // The posted OPEN is thrown away and not run, so it cannot be picked up in the next case.
        PostedCmds().Clear(session);
    }
    Forget();
    // This option only explains itself and posts its menu panel again. Its text contains a line
    // break, and that alone is enough to send a message to a box.
    Run("FUNCTION LEGACY_OPT_33");
    EXPECT_EQ(posted, std::vector<std::string>{"MENU PAN3"});
    ASSERT_EQ(boxes.size(), 1u); // wider than the screen: a box
    EXPECT_EQ(boxes[0].rfind("The MOVE and COPY functions provided in Option 3.3 of legacy\n", 0), 0u);
    Forget();
    PostedCmds().Clear(session);
    Run("FUNCTION LEGACY_OPT_99");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(Told("There is no function named LEGACY_OPT_99."));
}

TEST_F(GlobalCmd3270Test, ArrangementsWithOneSessionAreRefusedOnTheStatusRow)
{
    // Without a shared session block this session is the only one.
    SessSetCooperation(session, 1);
    struct Case {
        const char* word;
        const char* message;
    };
    // Told compares the whole text, so each row must match its message to the last character; the
    // WINSTEPV text has no full stop at its end.
    const Case cases[] = {
        {"WINOVERLAY", "Only one session active, command ignored."},
        {"WINOVERLAYFULL", "Only one session active, command ignored."},
        {"WINTILEH", "Only one session active, command ignored."},
        {"WINTILEV", "Only one session active, command ignored."},
        {"WINSTEPH", "WINSTEPH works with two sessions only, command ignored."},
        {"WINSTEPV", "WINSTEPV works with two sessions only, command ignored"},
    };
    for (const Case& c : cases) {
        Forget();
        Run(c.word);
        EXPECT_TRUE(Told(c.message)) << c.word;
        // All these messages fit the width of the screen, so they stand on the STATUS row and no
        // box may appear.
        EXPECT_TRUE(boxes.empty()) << c.word;
    }
}

// --- Jump options ------------------------------------------------------------------------------

TEST_F(GlobalCmd3270Test, JumpClosesTheTasksAndRunsTheOptionsCommand)
{
    VarSetValue(session, "ZMENUSTYLE", "Legacy");
    RecordLaunches();
    lastDialog = "FLSTOPEN";
    // A modified task that may not be saved makes the jump ask before it discards the changes. The
    // answer YES lets the jump go on; the single question shows that the task was not dropped
    // silently.
    EditTask* t = OpenTask({"modified"});
    t->modified = 1;
    t->saveAllowed = 0; // nothing to write in the scenario
    askAnswer = ANSWER_YES; // the changes that cannot be saved may go

    EXPECT_EQ(Run("=3.4"), 0);
    EXPECT_EQ(SessTaskCount(session), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("modified but SAVE is disabled, discard changes?"), std::string::npos);
    // The primary menu lies under the panel the option's command started.
    ASSERT_NE(DlgStkTop(session), nullptr);
    // The launcher only records its call and pushes no frame. That leaves the primary menu, named
    // by ZMENUSTYLE, visible on top of the stack.
    EXPECT_STREQ(DlgStkTopKind(session), "menu");
    EXPECT_STREQ(DlgStkTop(session)->name.c_str(), "Legacy");
    EXPECT_EQ(launched, std::vector<std::string>{"FLSTOPEN"});
}

TEST_F(GlobalCmd3270Test, UnknownJumpShowsItsMessageAndTheContextAgain)
{
    VarSetValue(session, "ZMENUSTYLE", "Legacy");
    OpenTask({"kept"});
    r3270::DlgStkPush(session, "dialog", "FIND");
    // The option is checked before anything is closed. The task and the dialog stay, and "DIALOG
    // FIND" is posted to show the dialog again.
    Run("=9.9");
    EXPECT_TRUE(Told("Invalid jump option '9.9'"));
    EXPECT_EQ(SessTaskCount(session), 1);
    EXPECT_STREQ(DlgStkTopKind(session), "dialog");
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG FIND"});
}

// --- Macros ----------------------------------------------------------------------------------

TEST_F(GlobalCmd3270Test, UnknownWordWithoutMacrosGetsOneMessage)
{
    // With no macro runner set, an unknown word ends here with -1. ZINMACRO must read FALSE
    // afterwards, so that later commands do not run as if inside a macro.
    EXPECT_EQ(Run("frobnicate now"), -1);
    EXPECT_TRUE(Told("FROBNICATE: no such command or macro."));
    EXPECT_EQ(Var("ZINMACRO"), "FALSE");

    // From a task the word comes through the edit command processor: still
    // one message, and the task is shown again.
    Forget();
    OpenTask({"alpha"});
    EditCommandRun(session, "FROBNICATE");
    EXPECT_TRUE(Told("FROBNICATE: no such command or macro."));
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(DlgStkTopKind(session), "task");
}

TEST_F(GlobalCmd3270Test, MacroRunsWithTheWholeTextInsideZInMacro)
{
    r3270::GlobalCmdSetMacroRunner3270(RecordMacro);
    r3270::DlgStkPush(session, "dialog", "FIND");
    // The blank and semicolon in front are removed, but the macro gets the rest with its case and
    // operands unchanged, unlike the word used for the table lookup.
    Run(" ; mymacro Arg1 arg2");
    EXPECT_EQ(macros, std::vector<std::string>{"mymacro Arg1 arg2"});
    EXPECT_EQ(inMacroSeen, "TRUE");
    EXPECT_EQ(Var("ZINMACRO"), "FALSE");
    // Nothing queued, no panel started: the context on top is shown again.
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG FIND"});
}

TEST_F(GlobalCmd3270Test, MacroThatQueuedACommandLeavesItPosted)
{
    r3270::GlobalCmdSetMacroRunner3270(RecordMacro);
    r3270::DlgStkPush(session, "dialog", "FIND");
    macroQueues = "NEXTMAC";
    Run("firstmac");
    EXPECT_EQ(posted, std::vector<std::string>{"NEXTMAC"});
    EXPECT_STREQ(r3270::SessGetQueuedMacro(session), "");

    // Without this the second macro would queue NEXTMAC again at every run, and RunPosted would
    // end only at its limit. Clearing "posted" empties just the record; the text itself still
    // waits in the queue.
    macroQueues = nullptr;
    posted.clear();
    RunPosted();
    EXPECT_EQ(macros, (std::vector<std::string>{"firstmac", "NEXTMAC"}));
}

TEST_F(GlobalCmd3270Test, MacroThatStartedAPanelKeepsIt)
{
    r3270::GlobalCmdSetMacroRunner3270(RecordMacro);
    r3270::DlgStkPush(session, "dialog", "FIND");
    // The flag tells the executor that the macro has put up a panel of its own. It is set back to
    // FALSE, and the dialog below is not posted, since that would cover the new panel.
    macroStartsPanel = true;
    // A place away from the command field, so the row checked below shows that the cursor was
    // moved there.
    DlmSetCursor(screen, 9, 9);
    Run("panelmac");
    EXPECT_EQ(Var("ZMACDLGPENDING"), "FALSE");
    EXPECT_TRUE(posted.empty());
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(DlmGetCursorRow(screen), field->row);
}

// --- Posted commands ----------------------------------------------------------------------

// A panel launcher that posts two commands in one go.
void PostTwo(Session* session)
{
    // The second post must not overwrite the first, although both are made before any wake-up can
    // run.
    CmdPost(session, "firstmac 1");
    CmdPost(session, "secondmac 2");
}

TEST_F(GlobalCmd3270Test, TwoPostsInOneHandlerBothRunInOrder)
{
    r3270::GlobalCmdSetMacroRunner3270(RecordMacro);
    r3270::DialogChain3270SetLaunch("ABOUT", PostTwo);
    Run("ABOUT");
    EXPECT_EQ(posted, (std::vector<std::string>{"firstmac 1", "secondmac 2"}));
    EXPECT_EQ(PostedCmds().Count(session), 2);
    EXPECT_STREQ(PostedCmds().Peek(session), "firstmac 1");
    EXPECT_TRUE(macros.empty()); // nothing runs before the wake-ups

    // Two wake-ups for two texts: each one runs a single text, in the order of posting. The queue
    // is then empty, which RunNext reports as false.
    EXPECT_EQ(RunPosted(), 2);
    EXPECT_EQ(macros, (std::vector<std::string>{"firstmac 1", "secondmac 2"}));
    EXPECT_FALSE(PostedCmds().RunNext(session));

    // Empty and null texts are dropped when they are posted, so they do not take a place in the
    // queue.
    CmdPost(session, "");
    CmdPost(session, nullptr);
    EXPECT_EQ(PostedCmds().Count(session), 0);
}

TEST_F(GlobalCmd3270Test, FrameLogicPostsGoThroughThisProgramsRoute)
{
    // The shared frame stack's resume posts through the one queue of the
    // process; the wake-up goes through this program's window operations.
    r3270::DlgStkPush(session, "dialog", "FIND");
    // The resume is made with ABOUT on top and is expected to post the dialog below it, FIND.
    // Count and Peek show the text in the shared queue; "posted" shows that the wake-up went
    // through the scenario's window operations.
    r3270::DlgStkPush(session, "dialog", "ABOUT");
    ::DlgStkResume(session);
    EXPECT_EQ(PostedCmds().Count(session), 1);
    EXPECT_STREQ(PostedCmds().Peek(session), "DIALOG FIND");
    EXPECT_EQ(posted, std::vector<std::string>{"DIALOG FIND"});
}

TEST_F(GlobalCmd3270Test, CommandMessageRunsQueuedTextsOnly)
{
    OpenTask({"alpha"});
    fe3270.RunCommand(session, "END", 1);
    ASSERT_EQ(posted, std::vector<std::string>{"END"});
    // Posting END must not close the task at once. It closes only when the wake-up below takes the
    // text from the queue.
    EXPECT_EQ(SessTaskCount(session), 1);
    r3270::CommandMessage3270(session, 0);
    EXPECT_EQ(SessTaskCount(session), 0);
    r3270::CommandMessage3270(session, 0); // an empty queue: nothing

    // Any other lParam (a message of another program, or a stray one) is
    // never read as a text: nothing runs, and the queue stays as it is.
    Forget();
    // Kept for comparison, so the test does not depend on the value ZBACKUP starts with.
    const std::string before = Var("ZBACKUP");
    const char* sent = "BACKUP NEVER";
    fe3270.RunCommand(session, "BACKUP ALWAYS", 1);
    ASSERT_EQ(PostedCmds().Count(session), 1);
    // The first value is the address of a real command text, the case in which reading lParam as a
    // pointer would appear to work. If it were run, ZBACKUP would become NEVER. The other values
    // are not addresses of a text at all.
    for (LPARAM lParam : {reinterpret_cast<LPARAM>(sent), LPARAM{1}, LPARAM{0x1234}, LPARAM{-1}}) {
        r3270::CommandMessage3270(session, lParam);
        EXPECT_EQ(Var("ZBACKUP"), before) << lParam;
        EXPECT_EQ(PostedCmds().Count(session), 1) << lParam;
    }
    // Only the value 0 is a wake-up. The waiting command now runs, which also shows that the stray
    // messages left it whole.
    r3270::CommandMessage3270(session, 0);
    EXPECT_EQ(Var("ZBACKUP"), "ALWAYS");
}

// --- Whole-session commands -------------------------------------------------------------------

TEST_F(GlobalCmd3270Test, ExitAndCloseAllPostClose)
{
    Run("exit");
    EXPECT_EQ(closes, 1);

    SessSetCooperation(session, 0);
    Run("CLOSEALL");
    // Still 1 from EXIT: with cooperation off CLOSEALL shows its box and closes nothing. The count
    // goes to 2 only when cooperation is on.
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Command 'CLOSEALL' is not operative when Session Cooperation is OFF.", 0), 0u);

    SessSetCooperation(session, 1);
    Run("CLOSEALL");
    EXPECT_EQ(closes, 2);
}

TEST_F(GlobalCmd3270Test, EndOfTheLastTaskClosesAProgramStartedWithFiles)
{
    OpenTask({"first"}, "C:\\SCENARIO\\ONE.TXT");
    OpenTask({"second"}, "C:\\SCENARIO\\TWO.TXT");
    // In a program started with files the end of the last task is the end of the program. The
    // first END closes TWO.TXT, which was opened last, and goes back to ONE.TXT; the second finds
    // no task left and posts the close.
    SessSetStartedWithFiles(session, 1);

    EXPECT_EQ(Run("end"), 0);
    ASSERT_EQ(SessTaskCount(session), 1);
    EXPECT_STREQ(SessCurrentTask(session)->fileName, "C:\\SCENARIO\\ONE.TXT");
    EXPECT_EQ(closes, 0);

    EXPECT_EQ(Run("END"), 0);
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GlobalCmd3270Test, EndTypedOnTheTaskCommandLineReachesTheExecutor)
{
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "Legacy");
    OpenTask({"only"});
    // Here END enters through the edit command processor and not through Run. It must be passed on
    // to the global executor, which closes the task and shows the menu below.
    EditCommandRun(session, "end");
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_STREQ(DlgStkTopKind(session), "menu");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GlobalCmd3270Test, EndOfAModifiedTaskCancelledKeepsIt)
{
    EditTask* t = OpenTask({"changed"});
    // The flag is set by hand and prompting is switched on, so END has to ask. CANCEL stops it
    // before anything is closed: the task and its frame are both still there.
    t->modified = 1;
    VarSetValue(session, "ZPROMPTONEXIT", "TRUE");
    askAnswer = ANSWER_CANCEL;
    Run("END");
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(SessTaskCount(session), 1);
    EXPECT_STREQ(DlgStkTopKind(session), "task");
}

TEST_F(GlobalCmd3270Test, RetrieveFillsTheCommandField)
{
    // The command history is kept in the shared block, so the session needs one for this test. It
    // is opened under a name of its own.
    SharedSessionBlock* shared =
        SharedBlockOpen(&SHARED_PROGRAM_3270, "C:\\RYX\\BIN\\ryx3270.exe", "RYX3270_GLOBALCMD_TEST_RING");
    ASSERT_NE(shared, nullptr);
    SessSetSharedBlock(session, shared);
    r3270::PcmdHistoryAdd(session, "find older");
    r3270::PcmdHistoryAdd(session, "find newer");

    // Runs the command and reads back what it put into the command field. Each call moves the
    // place in the history, so the order of the calls matters: first "find newer", then "find
    // older", then back to "find newer".
    auto fetch = [&](const char* command) {
        Run(command);
        char field[128];
        DlmGetCommandField(screen, field, sizeof field);
        return std::string(field);
    };
    const std::string first = fetch("RETRIEVE");
    const std::string second = fetch("retrieve");
    EXPECT_EQ(first, "find newer");
    EXPECT_EQ(second, "find older");
    // BACK, in any case, goes the other way.
    EXPECT_EQ(fetch("RETRIEVE back"), first);
    DlmObject* cmdField = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    ASSERT_NE(cmdField, nullptr);
    EXPECT_EQ(DlmGetCursorRow(screen), cmdField->row);

    // The session lets go of the block before it is released, so it is not left with a pointer to
    // memory that is gone.
    SessSetSharedBlock(session, nullptr);
    SharedBlockRelease(shared);
}

// USERCMD runs the shared user-command runner: a command in Macro mode runs
// its text as a command line; a name without a file says so and runs
// nothing.
TEST_F(GlobalCmd3270Test, UserCommandsRunThroughTheSharedRunner)
{
    ScratchDir dir;
    VarSetValue(session, "ZPATH.USERCOMMANDS", dir.path().c_str());
    dir.Write("SETVAR.ucmd", "Name=SETVAR\nDescription=sets the word\nCommand=FROB\nMode=Macro\n"
                             "Interpret=TRUE\nStop=FALSE\nBatch=FALSE\nSuspend=FALSE\n");
    std::vector<std::string> macros;
    // A lambda used as a plain function pointer cannot capture, but it can use a static local.
    // This pointer gives it access to the vector of this test, which hides the fixture's member of
    // the same name.
    static std::vector<std::string>* seen = nullptr;
    seen = &macros;
    r3270::GlobalCmdSetMacroRunner3270([](Session*, const char* text) { seen->push_back(text); });
    Forget();
    EXPECT_EQ(Run("USERCMD SETVAR"), 0);
    ASSERT_EQ(macros.size(), 1u);
    EXPECT_EQ(macros[0], "FROB");

    Forget();
    // A user command without a file still returns 0, because USERCMD itself was recognised. The
    // unchanged count of macros shows that nothing was run.
    EXPECT_EQ(Run("USERCMD NOSUCH"), 0);
    EXPECT_EQ(macros.size(), 1u);
    // The row and the boxes are joined into one text, so the search works wherever the message was
    // sent.
    std::string told = StatusText();
    for (const std::string& box : boxes)
        told += "|" + box;
    EXPECT_NE(told.find("unable to open control file 'NOSUCH.ucmd'"), std::string::npos) << told;
    // The runner writes into a vector that ends with this test, so it is taken out before the
    // vector goes.
    r3270::GlobalCmdSetMacroRunner3270(nullptr);
}

TEST_F(GlobalCmd3270Test, SystemRunsTheExternalCommand)
{
    // A command that cannot start is refused with the runner's message.
    Forget();
    Run("SYSTEM nointerp nostop Z:\\no\\such\\program.exe");
    EXPECT_TRUE(Told("Unable to create process for external command.")) << StatusText();
}

TEST_F(GlobalCmd3270Test, ConvertAndDeleolAreAcceptedAndDoNothing)
{
    // Both words must count as known commands, with a return of 0 and no message. Otherwise they
    // would fall through to the macro runner and be reported as unknown.
    for (const char* word : {"CONVERT", "DELEOL"}) {
        Forget();
        EXPECT_EQ(Run(word), 0);
        EXPECT_TRUE(ToldNothing()) << word;
    }
}

// --- The macro language as the runner --------------------------------------------------

std::string g_inMacroDuringRun;

const char* SeeInMacro(MacroCtx* ctx, MacroFunction*, PcodeNode*)
{
    // Copies the value while the macro is running; by the time Run returns the variable is FALSE
    // again.
    g_inMacroDuringRun = VarGetValue(MacroSession(ctx), "ZINMACRO");
    return "TRUE";
}

MacroBuiltinHandler SeeBuiltins(const char* name)
{
    // The macro below writes the name in small letters, but the comparison is with capitals, so
    // the lookup is given the name already converted. Any other name gets null, meaning there is
    // no such function here.
    return std::string(name) == "SEEINMACRO" ? SeeInMacro : nullptr;
}

TEST_F(GlobalCmd3270Test, TheMacroLanguageRunsAnUnknownWord)
{
    ScratchDir dir;
    r3270::GlobalCmdSetMacroRunner3270([](Session* s, const char* text) { MacroRun(s, text); });
    VarSetValue(session, "ZPATH.MACROS", dir.path().c_str());
    // The runner looks for the word in capitals with .C added, in the folder of ZPATH.MACROS. A
    // macro that cannot be read makes the whole command return -1.
    EXPECT_EQ(Run("nosuchmac one"), -1);
    EXPECT_TRUE(Told("Unable to read macro NOSUCHMAC.C"));

    Forget();
    dir.Write("SEEN.C", "void main(void)\n{\n seeinmacro();\n}\n");
    // The extra function is known only during this one run. Setting the lookup back to null
    // straight afterwards keeps it out of other tests.
    MacroSetBuiltinLookup(SeeBuiltins);
    Run("seen");
    MacroSetBuiltinLookup(nullptr);
    EXPECT_EQ(g_inMacroDuringRun, "TRUE");
    EXPECT_EQ(Var("ZINMACRO"), "FALSE");
    EXPECT_TRUE(ToldNothing());
}

} // namespace
