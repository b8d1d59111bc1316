// The global command executor of ryx3270 and the queue of posted commands.
#include "global_cmd_3270.h"

#include "panel3270/panels/dialog_panel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "filelist/external_cmd.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_ops.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/file_list_panel.h"
#include "panel3270/panels/file_panels_3270.h"
#include "panel3270/panels/help_lists_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/main_profile_3270.h"
#include "panel3270/frame/menu_panels.h"
#include "panel3270/frame/popup_menus_3270.h"
#include "panel3270/panels/scan_key_panels_3270.h"
#include "panel3270/panels/profile_panels_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/captions.h"
#include "shell/command_route.h"
#include "shell/editor_commands.h"
#include "shell/font_specs.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/front_end_common.h"
#include "shell/global_cmd_parse.h"
#include "shell/legacy_options.h"
#include "shell/session_windows.h"
#include "shell/shared_block.h"
#include "shell/user_commands.h"
#include "shell/win_arrange.h"

namespace r3270 {

namespace {

// Commands call each other (EDIT of a folder runs OPEN, NEW and FONTSET run
// DIALOG, a jump runs its command): a line that keeps doing so is stopped
// instead of running the stack out.
constexpr int kMaxNesting = 32;
constexpr size_t kTextSize = GLOBAL_CMD_3270_TEXT_MAX + 1;

int g_nesting = 0;
MacroRunner3270 g_macroRunner = nullptr;
PanelLaunchFn g_launch[DIALOG_CHAIN_3270_NAMES];

// The wake-up goes through the context's window operations (the tests
// record it).
void WakeMainWindow(Session* session, const char* text)
{
    ContextWindowOpsGet()->postCommand(session, text);
}

// What a command's handler gets: ryxgui's shape.
using Cmd = GlobalCmdArgs;

// --- Small helpers ---------------------------------------------------------------

bool TopIs(Session* session, const char* kind)
{
    return DlgStkTopIs(session, kind);
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

void Refuse(Session* session, const char* text)
{
    MsgOut(session, text, 0, BEEP_ASTERISK);
}

// A command whose work belongs to a panel or service still to come.
void NotYet(const Cmd& cmd, const char* what)
{
    MsgOutFmt(cmd.session, 0, BEEP_EXCLAMATION, "%s: %s", cmd.name, what);
}

// Runs a command text built here (at most a path and a word).
void RunNested(Session* session, const std::string& text)
{
    GlobalCmdExecute(session, text.c_str());
}

int SessionCount(Session* session)
{
    return FrameViewGet()->SessionCount(session);
}

// --- Paths of EDIT, BROWSE and OPEN ------------------------------------------------

// The operand made a full path; false after the message when it is too long.
bool OperandPath(const Cmd& cmd, char* out, size_t outSize)
{
    std::string operand = GlobalCmdOperand(cmd);
    char base[PLAT_PATH_MAX];
    GlobalCmdNameBase(cmd.session, base, sizeof base);
    if (PathMakeAbsolute(base, operand.c_str(), out, outSize) == PATH_OK)
        return true;
    MsgOutFmt(cmd.session, 0, BEEP_EXCLAMATION, "Drive+Path+Filename too long '%s'", operand.c_str());
    return false;
}

bool HasWildCard(const char* path)
{
    return strpbrk(path, "*?") != nullptr;
}

// --- The commands --------------------------------------------------------------------

void RunNothing(const Cmd&) {}

void RunSystem(const Cmd& cmd)
{
    CmdXcmd(cmd.session, cmd.parsed->operandText);
}

void RunBackup(const Cmd& cmd)
{
    const char* mode = cmd.parsed->firstOperand;
    if (mode[0] == '\0') {
        Refuse(cmd.session, "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]");
        return;
    }
    if (strcmp(mode, "ALWAYS") != 0 && strcmp(mode, "NEVER") != 0 && strcmp(mode, "FILEPROF") != 0) {
        Refuse(cmd.session, "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF");
        return;
    }
    VarSetValue(cmd.session, "ZBACKUP", mode);
}

void RunEditOrBrowse(const Cmd& cmd)
{
    Session* session = cmd.session;
    const char* browse = cmd.id == G3CMD_BROWSE ? "TRUE" : "FALSE";
    if (GlobalCmdOperand(cmd).empty()) {
        VarSetValue(session, "ZBROWSE", browse);
        DialogRunByName3270(session, "FLSTOPEN");
        return;
    }
    char path[PATH_TEXT_MAX + 1];
    if (!OperandPath(cmd, path, sizeof path))
        return;
    if (HasWildCard(path) || PlatIsDirectory(path)) {
        VarSetValue(session, "ZBROWSE", browse);
        RunNested(session, std::string("open ") + path);
        return;
    }
    if (cmd.id == G3CMD_BROWSE)
        FileBrowseOpen(session, path);
    else
        FileEditOpen(session, path);
}

// A path with a wild card is cut at the last backslash before the first
// wild card: the folder keeps that backslash, the rest is the mask.
void SplitListPath(const char* path, std::string* folder, std::string* mask)
{
    const char* wild = strpbrk(path, "*?");
    const char* cut = nullptr;
    for (const char* p = path; p < wild; p++)
        if (*p == '\\')
            cut = p;
    if (cut == nullptr) {
        folder->clear();
        mask->assign(path);
        return;
    }
    folder->assign(path, static_cast<size_t>(cut - path) + 1);
    mask->assign(cut + 1);
}

void RunOpen(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (GlobalCmdOperand(cmd).empty()) {
        DialogRunByName3270(session, "FLSTOPEN");
        return;
    }
    char path[PATH_TEXT_MAX + 1];
    if (!OperandPath(cmd, path, sizeof path))
        return;
    std::string folder = path;
    std::string mask = "*.*";
    if (HasWildCard(path)) {
        SplitListPath(path, &folder, &mask);
    } else if (!PlatIsDirectory(path)) {
        Refuse(session, "OPEN parameter must specify directory, use EDIT or BROWSE for files.");
        return;
    }
    if (folder.empty() || mask.empty())
        return;
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());
    VarSetValue(session, "ZFLIST.TYPE", mask.c_str());
    CmdPost(session, "FILELIST NEW");
}

// FILELIST NEW [path]: a new file-list panel (the path, when given, becomes
// ZFLIST.PATH first: a posted open carries its own folder). RESIZE draws the
// panel again for the screen as it now is; SHOW shows every entry again.
// Any other word is answered, since nothing is done.
void RunFileList(const Cmd& cmd)
{
    Session* session = cmd.session;
    const char* word = cmd.parsed->firstOperand;
    if (strcmp(word, "NEW") == 0) {
        std::string rest = cmd.parsed->operandText;
        size_t start = rest.find_first_not_of(' ');
        rest = start == std::string::npos ? std::string() : rest.substr(start);
        size_t path = rest.find(' ');
        if (path != std::string::npos && rest.find_first_not_of(' ', path) != std::string::npos)
            VarSetValue(session, "ZFLIST.PATH", rest.substr(rest.find_first_not_of(' ', path)).c_str());
        if (!FileListFolderMissing(session))
            r3270::FileListCreate(session, 1);
    } else if (strcmp(word, "RESIZE") == 0) {
        FileListResize3270(session);
    } else if (strcmp(word, "SHOW") == 0) {
        ::FileListShowAll(session);
    } else {
        FileListWordUnknown(session, cmd.parsed->operandText, "NEW, RESIZE or SHOW");
    }
}

// PCMDFILELIST: the operand text as file-list commands.
void RunFileListCommand(const Cmd& cmd)
{
    if (cmd.parsed->operandText[0] != '\0')
        ::FileListCommand(cmd.session, cmd.parsed->operandText);
}

// END leaves the context on top: a panel goes back to what lies below it, a
// task is closed (its close resumes the frame below). With nothing on the
// stack (a start that failed, a primary menu that could not be shown) there
// is nothing left to end but the program, and END ends it: the user is
// never held in an empty panel.
void RunEnd(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (DlgStkTop(session) == nullptr) {
        ContextWindowOpsGet()->postClose(session);
        return;
    }
    if (TopIs(session, FRAME_MENU) || TopIs(session, FRAME_DIALOG)) {
        r3270::DlgStkResume(session);
        return;
    }
    if (TopIs(session, FRAME_TASK)) {
        EditTask* task = SessCurrentTask(session);
        if (task != nullptr)
            TaskClose(task);
        else
            r3270::DlgStkResume(session); // a frame whose task is gone
        return;
    }
    if (TopIs(session, FRAME_FILELIST))
        ::FileListEnd(session);
}

void RunExit(const Cmd& cmd)
{
    ContextWindowOpsGet()->postClose(cmd.session);
}

void RunCloseAll(const Cmd& cmd)
{
    if (auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(cmd.session))) {
        SharedPostCloseAll(shared);
        return;
    }
    // No shared block: this session is the only one.
    ContextWindowOpsGet()->postClose(cmd.session);
}

void RunFontSet(const Cmd& cmd)
{
    const char* context = cmd.parsed->firstOperand;
    if (strcmp(context, "DISPLAY") != 0 && strcmp(context, "PRINT") != 0) {
        MsgOutFmt(cmd.session, 0, BEEP_ASTERISK, "'%s' is not a valid font context", context);
        return;
    }
    VarSetValue(cmd.session, "ZFONTCONTEXT", context);
    RunNested(cmd.session, "DIALOG FONTLIST");
}

// --- FUNCTION: the options of the legacy primary menu ----------------------------------

void RunFunction(const Cmd& cmd)
{
    LegacyFunctionCommand(cmd.session, cmd.parsed->firstOperand, {LegacyMoveCopyNotice3270, 0});
}

// --- Window arrangement -------------------------------------------------------------

int CellStep(Session* session)
{
    return 9 * DlmGetCellWidth(SessGetScreen(session));
}

void CursorToCommand(Session* session)
{
    DlmCursorToCommand(SessGetScreen(session));
}

constexpr ArrangeProgram kArrangeProgram = {
    {"Only one session active, command ignored.", "Only one session active, command ignored.",
     "WINSTEPH works with two sessions only, command ignored.", "WINSTEPV works with two sessions only, command ignored",
     "Only one session active, command ignored.", "Only one session active, command ignored."},
    0,
    true,
    CellStep,
    CursorToCommand,
};

void RunArrange(const Cmd& cmd)
{
    ArrangeCommand command;
    if (ArrangeCommandOfWord(cmd.name, &command))
        ArrangeWindowsRun(cmd.session, command, kArrangeProgram);
}

// --- Menus -------------------------------------------------------------------------

void RunMenu(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (strcmp(cmd.parsed->firstOperand, "END") == 0) {
        if (TopIs(session, FRAME_MENU))
            r3270::DlgStkResume(session);
        return;
    }
    std::string name = GlobalCmdOperand(cmd);
    if (name.empty()) {
        Refuse(session, "MENU requires the name of a menu panel.");
        return;
    }
    MenuShow(session, name.c_str());
}

// USERCMD [name]: the shared runner; without a name the user-command panel.
void RunUserCmd(const Cmd& cmd)
{
    UserCmdRun(cmd.session, GlobalCmdOperand(cmd).c_str());
}

void RunKeys(const Cmd& cmd)
{
    MenuShow(cmd.session, "keys");
}

void RunWindow(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (!SessCooperation(session)) {
        MsgCoopOff(session, "WINDOW");
        return;
    }
    if (SessionCount(session) < 2) {
        Refuse(session, "Only one session active, command ignored.");
        return;
    }
    MenuShow(session, "window");
}

// --- NEW, context scrolling, PRINT, RETRIEVE ----------------------------------------

void RunNew(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (!TopIs(session, FRAME_DIALOG)) {
        Refuse(session, "NEW has no meaning in current context");
        return;
    }
    const char* mapped = NewDialogFor(Upper(DlgStkTop(session)->name.c_str()).c_str());
    // A list panel the map lacks has no new item: nothing.
    if (mapped != nullptr)
        RunNested(session, std::string("DIALOG ") + mapped);
}

// UP, DOWN, LEFT, RIGHT, TOP and BOTTOM act on the context on top, with the
// whole command as typed.
void RunScroll(const Cmd& cmd)
{
    Session* session = cmd.session;
    const char* kind = DlgStkTopKind(session);
    if (kind == nullptr)
        return;
    if (strcmp(kind, FRAME_TASK) == 0)
        EditCommandRun(session, cmd.parsed->start);
    else if (strcmp(kind, FRAME_MENU) == 0)
        MsgOutFmt(session, 0, BEEP_ASTERISK, "%s command has no meaning in current context.", cmd.name);
    else if (strcmp(kind, FRAME_DIALOG) == 0)
        DialogModeCommandRun(session, cmd.parsed->start);
    else if (strcmp(kind, FRAME_FILELIST) == 0)
        ::FileListCommand(session, cmd.parsed->start);
}

void RunPrint(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (TopIs(session, FRAME_MENU) || TopIs(session, FRAME_DIALOG))
        DlmScreenPrint(SessGetScreen(session));
    else if (TopIs(session, FRAME_TASK))
        EditCommandRun(session, cmd.parsed->start); // PRINT of the file
}

// The retrieve ring into the command field of whatever panel is shown.
void RunRetrieve(const Cmd& cmd)
{
    Session* session = cmd.session;
    const char* text = Upper(GlobalCmdOperand(cmd)) == "BACK" ? ::PcmdHistoryNext(session) : ::PcmdHistoryPrev(session);
    DlmSetCommandField(SessGetScreen(session), text != nullptr ? text : "");
    CursorToCommand(session);
}

// --- Whole-session commands --------------------------------------------------------

constexpr const char* kDefaultsThinClient =
    "To restore defaults have network administrator re-install thin client per instructions in option HELP, "
    "sub-option README, sub-option NETWORK.";
constexpr const char* kDefaultsQuestion =
    "The following are not restored:\n\n   File Profiles\n   Colorization Profiles\n   Print Styles\n   Projects\n"
    "   User Commands\n\nOK to shut down RYX to restore defaults?";

// DEFAULTS: this program's main profile goes, and the session ends without
// writing it again.
void RunDefaults(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (VarIsTrue(session, "ZCLIENT")) {
        Refuse(session, kDefaultsThinClient);
        return;
    }
    FrontEnd* fe = session->frontEnd;
    if (fe == nullptr || fe->Ask(session, kDefaultsQuestion, "RYX3270", ASK_OK_CANCEL) != ANSWER_OK)
        return;
    const char* install = FrameViewGet()->InstallDirectory(session);
    std::string folder = install != nullptr ? install : "";
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    folder += "profiles\\";
    char path[PLAT_PATH_MAX];
    bool known = install != nullptr && install[0] != '\0' && MainProfile3270Path(folder.c_str(), path, sizeof path);
    // A profile that is not there is as good as deleted.
    if (!known || (PlatFileExists(path) && !PlatFileDelete(path))) {
        MsgOut(session, "Unable to delete main RYX profile.", 0, BEEP_HAND);
        return;
    }
    SessSetProfileLoaded(session, 0);
    CmdPost(session, "EXIT");
}

// RETURN: every task closes (modified files are saved) and the session
// stays open on an empty stack, even when it was started with files.
void RunReturn(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (::SessCloseAll(session) != 0)
        return; // a file could not be saved: its task is shown again
    SessSetStartedWithFiles(session, 0);
    ContextShowTop(session);
}

void RunSplitF(const Cmd& cmd)
{
    if (StartNewSession(cmd.session) == 0)
        MenuReshow(cmd.session);
}

// SPLITH and SPLITV place a second session beside this one; with more
// sessions running they only start another.
void RunSplitHV(const Cmd& cmd)
{
    Session* session = cmd.session;
    bool horizontal = cmd.id == G3CMD_SPLITH;
    if (SessionCount(session) > 1) {
        Refuse(session, horizontal ? "SPLITH only works with first two sessions, passing to SPLITF.\n\nSee menu "
                                     "WINDOW for other available window topology and access options."
                                   : "SPLITV only works with first two sessions, passing to SPLITF.\n\nSee menu "
                                     "WINDOW for window topology and access options.");
        StartNewSession(session);
        return;
    }
    if (StartNewSession(session) == 0)
        RunNested(session, horizontal ? "WINSTEPH" : "WINSTEPV");
}

// The target session number of SWAP: digits only, 1 or more.
int SwapTarget(const char* word)
{
    if (word[0] == '\0' || strlen(word) > 4)
        return -1;
    int n = 0;
    for (const char* p = word; *p != '\0'; p++) {
        if (!isdigit(static_cast<unsigned char>(*p)))
            return -1;
        n = n * 10 + (*p - '0');
    }
    return n >= 1 ? n : -1;
}

void RunSwap(const Cmd& cmd)
{
    Session* session = cmd.session;
    if (!SessCooperation(session)) {
        MsgCoopOff(session, "SWAP");
        return;
    }
    if (SessionCount(session) < 2) {
        Refuse(session, "No other sessions.");
        return;
    }
    const char* operand = cmd.parsed->firstOperand;
    if (operand[0] == '\0') {
        FrameViewGet()->SwapSession(session, true);
    } else {
        int target = SwapTarget(operand);
        if (target < 1) {
            Refuse(session, "SWAP accepts one optional parameter, target session number.");
            return;
        }
        if (auto* shared = static_cast<SharedSessionBlock*>(SessSharedBlock(session)))
            SharedActivateSession(shared, target - 1);
    }
    MenuReshow(session);
}

void RunSwapBack(const Cmd& cmd)
{
    FrameViewGet()->SwapSession(cmd.session, false);
}

// --- Panels and edit commands ------------------------------------------------------

void RunDialog(const Cmd& cmd)
{
    DialogRunByName3270(cmd.session, cmd.parsed->firstOperand);
}

void RunEditClrWords(const Cmd& cmd)
{
    VarSetValue(cmd.session, "ZWORDSET", GlobalCmdOperand(cmd).c_str());
    DialogRunByName3270(cmd.session, "CLRWORDS");
}

void RunPfShow(const Cmd& cmd)
{
    PfShowCommand3270(cmd.session, cmd.parsed->operandText);
}

// EPCMD and PCMDEDIT: the operand text as an edit command line.
void RunEditCommand(const Cmd& cmd)
{
    if (cmd.parsed->operandText[0] != '\0')
        EditCommandRun(cmd.session, cmd.parsed->operandText);
}

// The COD... commands: the browse button of a panel.
void RunBrowseButton(const Cmd& cmd)
{
    BrowseButtonRun(cmd.session, cmd.name);
}

void RunHelp(const Cmd& cmd) { HelpCommand(cmd.session, cmd.parsed->operandText); }

void RunHelpTocRfind(const Cmd& cmd) { HelpTocRfind(cmd.session); }

void RunPopup(const Cmd& cmd) { HistoryPopupShow(cmd.session, cmd.parsed->firstOperand); }

void RunFileScanBrowse(const Cmd& cmd) { DlgFileScanBrowse(cmd.session); }
void RunEditOptions(const Cmd& cmd)
{
    DlgEdOptGen(cmd.session);
}

// What each command does: its own logic, the panel it starts by name, or,
// for work that belongs to a panel or service still to come, what to tell
// the user.
struct Action3270 {
    int32_t id;
    bool needsCooperation;
    void (*run)(const Cmd& cmd);
    const char* panel;
    const char* notYet;
};

constexpr Action3270 kActions[] = {
    {G3CMD_ABOUT, false, nullptr, "ABOUT", nullptr},
    {G3CMD_ALIASCMD, false, nullptr, "ALIASCMD", nullptr},
    {G3CMD_ALIASPRF, false, nullptr, "ALIASPRF", nullptr},
    {G3CMD_BACKUP, false, RunBackup, nullptr, nullptr},
    {G3CMD_BROWSE, false, RunEditOrBrowse, nullptr, nullptr},
    {G3CMD_CLOSEALL, true, RunCloseAll, nullptr, nullptr},
    {G3CMD_CODCMPFNEW, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCMPFOLD, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCNVCHAR, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCNVFTOF, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCNVFTOV, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCNVVTOF, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCNVVTOV, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCOPYL, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODCREATE, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_CODFILESCAN, false, RunFileScanBrowse, nullptr, nullptr},
    {G3CMD_CODREPLACE, false, RunBrowseButton, nullptr, nullptr},
    {G3CMD_COLORS, false, nullptr, "COLORLIST", nullptr},
    {G3CMD_COMPARE, false, nullptr, "COMPARE", nullptr},
    {G3CMD_COMPAREDIR, false, nullptr, "COMPDIR", nullptr},
    {G3CMD_CONVERT, false, RunNothing, nullptr, nullptr},
    {G3CMD_DEFAULTS, false, RunDefaults, nullptr, nullptr},
    {G3CMD_DELEOL, false, RunNothing, nullptr, nullptr},
    {G3CMD_DIALOG, false, RunDialog, nullptr, nullptr},
    {G3CMD_DIALOGTEST, false, nullptr, "DLGTEST", nullptr},
    {G3CMD_DRIVELIST, false, nullptr, "DRIVLIST", nullptr},
    {G3CMD_EDIT, false, RunEditOrBrowse, nullptr, nullptr},
    {G3CMD_EDITCLRWORDS, false, RunEditClrWords, nullptr, nullptr},
    {G3CMD_EDITOPTIONS, false, RunEditOptions, nullptr, nullptr},
    {G3CMD_END, false, RunEnd, nullptr, nullptr},
    {G3CMD_EPCMD, false, RunEditCommand, nullptr, nullptr},
    {G3CMD_EXIT, false, RunExit, nullptr, nullptr},
    {G3CMD_FILELIST, false, RunFileList, nullptr, nullptr},
    {G3CMD_FILESCAN, false, nullptr, "FILESCAN", nullptr},
    {G3CMD_FLISTOPEN, false, nullptr, "FLSTOPEN", nullptr},
    {G3CMD_FLISTOPTIONS, false, nullptr, "FLISTOPT", nullptr},
    {G3CMD_FONTSET, false, RunFontSet, nullptr, nullptr},
    {G3CMD_FUNCTION, false, RunFunction, nullptr, nullptr},
    {G3CMD_GENOPTIONS, false, nullptr, "GENOPT", nullptr},
    {G3CMD_HELP, false, RunHelp, nullptr, nullptr},
    {G3CMD_HELPTOCRFIND, false, RunHelpTocRfind, nullptr, nullptr},
    {G3CMD_KEYS, false, RunKeys, nullptr, nullptr},
    {G3CMD_MENU, false, RunMenu, nullptr, nullptr},
    {G3CMD_MULTILIST, false, nullptr, "MULTOPEN", nullptr},
    {G3CMD_NEW, false, RunNew, nullptr, nullptr},
    {G3CMD_OPEN, false, RunOpen, nullptr, nullptr},
    {G3CMD_PATHS, false, nullptr, "PATHS", nullptr},
    {G3CMD_PCMDEDIT, false, RunEditCommand, nullptr, nullptr},
    {G3CMD_PCMDFILELIST, false, RunFileListCommand, nullptr, nullptr},
    {G3CMD_PFSHOW, false, RunPfShow, nullptr, nullptr},
    {G3CMD_POPUP, false, RunPopup, nullptr, nullptr},
    {G3CMD_PRINT, false, RunPrint, nullptr, nullptr},
    {G3CMD_PRINTSETUP, false, nullptr, "PRNSETUP", nullptr},
    {G3CMD_PRINTSTYLE, false, nullptr, "PSTLLIST", nullptr},
    {G3CMD_PROFILES, false, nullptr, "FPTYPE", nullptr},
    {G3CMD_PROJECTLIST, false, nullptr, "PROJLIST", nullptr},
    {G3CMD_REDIT, false, nullptr, "RECENT", nullptr},
    {G3CMD_RETRIEVE, false, RunRetrieve, nullptr, nullptr},
    {G3CMD_RETURN, false, RunReturn, nullptr, nullptr},
    {G3CMD_SPLITF, true, RunSplitF, nullptr, nullptr},
    {G3CMD_SPLITH, true, RunSplitHV, nullptr, nullptr},
    {G3CMD_SPLITV, true, RunSplitHV, nullptr, nullptr},
    {G3CMD_SWAP, false, RunSwap, nullptr, nullptr}, // its own cooperation test
    {G3CMD_SWAPBACK, true, RunSwapBack, nullptr, nullptr},
    {G3CMD_SYSTEM, false, RunSystem, nullptr, nullptr},
    {G3CMD_WINDOW, false, RunWindow, nullptr, nullptr}, // its own cooperation test
    {G3CMD_WINOVERLAY, true, RunArrange, nullptr, nullptr},
    {G3CMD_WINOVERLAYFULL, true, RunArrange, nullptr, nullptr},
    {G3CMD_WINSTEPH, true, RunArrange, nullptr, nullptr},
    {G3CMD_WINTILEH, true, RunArrange, nullptr, nullptr},
    {G3CMD_WINSTEPV, true, RunArrange, nullptr, nullptr},
    {G3CMD_WINTILEV, true, RunArrange, nullptr, nullptr},
    {G3CMD_UP, false, RunScroll, nullptr, nullptr},
    {G3CMD_DOWN, false, RunScroll, nullptr, nullptr},
    {G3CMD_LEFT, false, RunScroll, nullptr, nullptr},
    {G3CMD_RIGHT, false, RunScroll, nullptr, nullptr},
    {G3CMD_TOP, false, RunScroll, nullptr, nullptr},
    {G3CMD_BOTTOM, false, RunScroll, nullptr, nullptr},
    {G3CMD_USERCMD, false, RunUserCmd, nullptr, nullptr},
};

const Action3270* ActionOf(int32_t id)
{
    for (const Action3270& action : kActions)
        if (action.id == id)
            return &action;
    return nullptr;
}

void Dispatch(const Cmd& cmd)
{
    const Action3270* action = ActionOf(cmd.id);
    if (action == nullptr)
        return; // ids outside the table do nothing
    if (action->needsCooperation && !SessCooperation(cmd.session)) {
        MsgCoopOff(cmd.session, cmd.name);
        return;
    }
    if (action->run != nullptr)
        action->run(cmd);
    else if (action->panel != nullptr)
        DialogRunByName3270(cmd.session, action->panel);
    else if (action->notYet != nullptr)
        NotYet(cmd, action->notYet);
}

// --- Jump options and macros ---------------------------------------------------------

// The re-show idiom: a dummy frame pushed and resumed at once shows the
// context on top anew.
void ShowTopAgain(Session* session)
{
    r3270::DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
    r3270::DlgStkResume(session);
}

void RunJump(Session* session, const char* word)
{
    if (!MenuJump(session, word + 1))
        ShowTopAgain(session);
}

// A word no table knows runs as the macro of that name, with the whole text.
// Afterwards: a panel the macro started keeps the screen; a command the
// macro queued is posted; otherwise the context on top is shown anew.
void RunMacro(Session* session, const GlobalCmdParsed& parsed)
{
    VarSetValue(session, "ZINMACRO", "TRUE");
    if (g_macroRunner != nullptr)
        g_macroRunner(session, parsed.start);
    else
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "%s: no such command or macro.", parsed.word);
    VarSetValue(session, "ZINMACRO", "FALSE");

    if (VarIsTrue(session, "ZMACDLGPENDING")) {
        VarSetValue(session, "ZMACDLGPENDING", "FALSE");
        FrameViewGet()->FocusMainWindow(session);
        DlmCursorToCommand(SessGetScreen(session));
        return;
    }
    if (SessGetQueuedMacro(session)[0] != '\0') {
        std::string queued = SessGetQueuedMacro(session);
        SessSetQueuedMacro(session, "");
        CmdPost(session, queued.c_str());
        return;
    }
    if (DlgStkTop(session) != nullptr)
        ShowTopAgain(session);
}

int RunParsed(Session* session, const GlobalCmdParsed& parsed)
{
    if (parsed.word[0] == '=') {
        RunJump(session, parsed.word);
        return 0;
    }
    int row = CommandTableLookup(session, GlobalCmdTable3270, parsed.word);
    if (row < 0) {
        RunMacro(session, parsed);
        return -1;
    }
    Cmd cmd = {session, GlobalCmdTable3270[row].id, GlobalCmdTable3270[row].name, &parsed};
    Dispatch(cmd);
    return 0;
}

} // namespace

// --- The executor ------------------------------------------------------------------------

int GlobalCmdExecute(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return -1;
    if (strnlen(text, kTextSize) >= kTextSize) {
        char message[128];
        snprintf(message, sizeof message,
                 "Command starting with '%.16s...' exceeds max command string length allowed.", text);
        MsgOutPopup(session, message);
        return -1;
    }
    // The text may lie in a buffer its sender fills again while the command
    // runs (the edit processor hands its words over from one): it runs from
    // a copy.
    char line[kTextSize];
    TextCopyBounded(line, sizeof line, text);
    GlobalCmdParsed parsed;
    if (!GlobalCmdSplit(line, &parsed))
        return -1;
    if (g_nesting >= kMaxNesting) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Commands call each other too deeply; '%.40s' was not run.",
                  parsed.start);
        return -1;
    }
    g_nesting++;
    int result = RunParsed(session, parsed);
    g_nesting--;
    return result;
}

void GlobalCmdSetMacroRunner3270(MacroRunner3270 runner)
{
    g_macroRunner = runner;
}

// --- Panels by name ----------------------------------------------------------------------

int DialogChain3270Index(const char* name)
{
    return DialogChainFind(DialogNameChain3270, name);
}

bool DialogChain3270SetLaunch(const char* name, PanelLaunchFn launch)
{
    int i = DialogChain3270Index(name);
    if (i < 0)
        return false;
    g_launch[i] = launch;
    return true;
}

bool DialogChain3270Launch(Session* session, const char* name)
{
    int i = DialogChain3270Index(name);
    if (session == nullptr || i < 0)
        return false;
    PanelLaunchFn launch = g_launch[i] != nullptr ? g_launch[i] : DialogNameChain3270[i].show;
    if (launch == nullptr)
        return false;
    launch(session);
    return true;
}

void DialogRunByName3270(Session* session, const char* name)
{
    const int i = DialogChain3270Index(name);
    if (session == nullptr)
        return;
    if (i < 0) {
        DialogNameUnknown(session, name);
        return;
    }
    if (DialogChain3270Launch(session, name))
        return;
    // A panel without a launcher of its own is run as its definition
    // stands.
    if (session->frontEnd != nullptr)
        session->frontEnd->DialogRun(session, DialogNameChain3270[i].name);
}

// --- Posted commands -----------------------------------------------------------------------

void CommandRoute3270Install()
{
    CommandRouteInstall({GlobalCmdExecute, WakeMainWindow});
}

void CommandMessage3270(Session* session, LPARAM lParam)
{
    if (session == nullptr)
        return;
    if (lParam == 0)
        PostedCmdRunNext(session);
}

} // namespace r3270
