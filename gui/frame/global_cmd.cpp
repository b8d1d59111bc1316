// The global command executor, its table, the dialog-name chain and the
// queue of posted command texts.
#include "global_cmd.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/find_dialogs.h"
#include "edit/locate.h"
#include "filelist/external_cmd.h"
#include "filelist/file_copy.h"
#include "filelist/file_list.h"
#include "filelist/file_list_cmd.h"
#include "filelist/file_list_lcmd.h"
#include "filelist/file_ops.h"
#include "gui/dialogs/colour_dialogs.h"
#include "gui/dialogs/common_open_dialog.h"
#include "gui/dialogs/compare_dialogs.h"
#include "gui/dialogs/convert_dialogs.h"
#include "gui/dialogs/drive_list_dialog.h"
#include "gui/dialogs/edit_dialogs.h"
#include "gui/dialogs/editor_options_dialogs.h"
#include "gui/dialogs/file_profile_dialogs.h"
#include "gui/dialogs/file_scan_dialog.h"
#include "gui/dialogs/flist_open_dialog.h"
#include "gui/dialogs/font_dialogs.h"
#include "gui/dialogs/help_dialogs.h"
#include "gui/dialogs/object_dialogs.h"
#include "gui/dialogs/print_style_dialogs.h"
#include "gui/dialogs/project_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "shell/editor_commands.h"
#include "shell/frame_stack.h"
#include "shell/frame_view.h"
#include "shell/legacy_options.h"
#include "shell/posted_cmds.h"
#include "shell/win_arrange.h"

// Runs one line of command text for a session: GlobalCmdRun checks and splits it, RunParsed finds
// its first word in this table, and Dispatch does the work through a registered handler, a
// built-in function or a dialog opened by name. A word the table lacks goes to the macro runner.
// Dialog names have a chain of their own, whose built-in shows can be replaced or filled in the
// same way. The registrations are globals shared by all sessions, so they must be in place before
// the first command that needs them. Commands may run further commands through GlobalCmdRun, which
// counts the depth.
constexpr CmdTableRow GlobalCmdTable[GLOBAL_CMD_ROWS + 1] = {
    {"ABOUT", GCMD_ABOUT, 1},
    {"ALIASCMD", GCMD_ALIASCMD, 1},
    {"ALIASPRF", GCMD_ALIASPRF, 1},
    {"BACKUP", GCMD_BACKUP, 1},
    {"BROWSE", GCMD_BROWSE, 1},
    {"CLOSEALL", GCMD_CLOSEALL, 1},
    {"COLORS", GCMD_COLORS, 1},
    {"COMPARE", GCMD_COMPARE, 1},
    {"COMPAREDIR", GCMD_COMPAREDIR, 1},
    {"CONVERT", GCMD_CONVERT, 1},
    {"DEFAULTS", GCMD_DEFAULTS, 0},
    {"DIALOG", GCMD_DIALOG, 0},
    {"DIALOGTEST", GCMD_DIALOGTEST, 1},
    {"DRIVELIST", GCMD_DRIVELIST, 1},
    {"EDIT", GCMD_EDIT, 1},
    {"END", GCMD_END, 1},
    {"EXIT", GCMD_EXIT, 1},
    {"FILELIST", GCMD_FILELIST, 0},
    {"FILESCAN", GCMD_FILESCAN, 1},
    {"FILTERS", GCMD_FILTERS, 1},
    {"FLISTOPEN", GCMD_FLISTOPEN, 0},
    {"FLISTOPTIONS", GCMD_FLISTOPTIONS, 1},
    {"FUNCTION", GCMD_FUNCTION, 0},
    {"GENOPTIONS", GCMD_GENOPTIONS, 1},
    {"HELP", GCMD_HELP, 1},
    {"KEYS", GCMD_KEYS, 1},
    {"MULTILIST", GCMD_MULTILIST, 1},
    {"NEW", GCMD_NEW, 1},
    {"OPEN", GCMD_OPEN, 1},
    {"PATHS", GCMD_PATHS, 1},
    {"PCMDEDIT", GCMD_PCMDEDIT, 0},
    {"PCMDFILELIST", GCMD_PCMDFILELIST, 0},
    {"PFSHOW", GCMD_PFSHOW, 1},
    {"PRINTSETUP", GCMD_PRINTSETUP, 1},
    {"PRINTSTYLE", GCMD_PRINTSTYLE, 1},
    {"PROFILES", GCMD_PROFILES, 1},
    {"PROJECTLIST", GCMD_PROJECTLIST, 1},
    {"REDIT", GCMD_REDIT, 1},
    {"RETRIEVE", GCMD_RETRIEVE, 1},
    {"RETURN", GCMD_RETURN, 1},
    {"SPLITF", GCMD_SPLITF, 1},
    {"SPLITH", GCMD_SPLITH, 1},
    {"SPLITV", GCMD_SPLITV, 1},
    {"SWAP", GCMD_SWAP, 1},
    {"SWAPBACK", GCMD_SWAPBACK, 1},
    {"SYSTEM", GCMD_SYSTEM, 1},
    {"USERCMD", GCMD_USERCMD, 1},
    {"WINOVERLAY", GCMD_WINOVERLAY, 1},
    {"WINOVERLAYFULL", GCMD_WINOVERLAYFULL, 1},
    {"WINSTEPH", GCMD_WINSTEPH, 1},
    {"WINSTEPV", GCMD_WINSTEPV, 1},
    {"WINTILEH", GCMD_WINTILEH, 1},
    {"WINTILEV", GCMD_WINTILEV, 1},
    {"", 0, 0},
};

// A null show marks a dialog whose function is registered later through DialogChainSetShow. Dialog
// names differ from command names in places: the command COMPAREDIR opens COMPDIR, and REDIT opens
// RECENT.
constexpr DialogChainRow DialogNameChain[] = {
    {"ABOUT", DlgAbout},    {"ADDPATH", DlgAddPath},  {"ALIASCMD", DlgAliasCmd}, {"AEDITCMD", DlgAEditCmd},
    {"ALIASPRF", DlgAliasPrf}, {"AEDITPRF", DlgAEditPrf}, {"BACKUP", DlgBackup},   {"CHANGE", DlgChange},
    {"CLRFIELD", DlgClrField}, {"CLRMODE", DlgClrMode},  {"CLRNEW", DlgClrNew},   {"CLRPALETTE", DlgClrPalette},
    {"CLRTYPE", DlgClrType},  {"CLRWORD", DlgClrWord},  {"COD", OpenWithCommonDialog},      {"COLORS", nullptr},
    {"COMPARE", DlgCompare}, {"COMPDIR", DlgCompDir}, {"CONVERT1", DlgConvert1}, {"CONVERT2", DlgConvert2},
    {"CONVERT3", DlgConvert3}, {"CONVV1", DlgConvv1}, {"CONVV2", DlgConvv2}, {"CONVF1", DlgConvf1},
    {"CONVF2", DlgConvf2}, {"CONVF3", DlgConvf3}, {"CONVF4", DlgConvf4}, {"CONVC1", DlgConvc1},
    {"COPY", DlgCopy},     {"COPYOBJ", DlgCopyObj},  {"DLGTEST", nullptr},  {"DRIVLIST", DlgDrivList},
    {"EDOPT", DlgEdOpt},    {"EDOPTGEN", DlgEdOptGen}, {"FILEOPEN", nullptr}, {"FILESCAN", DlgFileScan},
    {"FILTERS", nullptr},  {"FILTERS2", nullptr}, {"FIND", DlgFind},     {"FLISTOPT", nullptr},
    {"FLSTOPEN", DlgFlstOpen}, {"FONT", DlgFont},     {"FONTMENU", DlgFontMenu}, {"FPNEW", DlgFPNew},
    {"FPTYPE", DlgFPType},   {"FPRECFMF", DlgFPRecfmF}, {"FPRECFMV", DlgFPRecfmV}, {"GENOPT", nullptr},
    {"HELPIX", DlgHelpIx},   {"HELPTOC", DlgHelpToc},  {"IMPORT", DlgImport},   {"KEYS", nullptr},
    {"KEYSALT", nullptr},  {"KEYSATOZ", nullptr}, {"KEYSBASE", nullptr}, {"KEYSCTRL", nullptr},
    {"KEYSRCTL", nullptr}, {"KEYSSHFT", nullptr}, {"LOCATE", DlgLocate},   {"MULTOPEN", nullptr},
    {"PATHS", nullptr},    {"PRNSETUP", DlgPrnSetup}, {"PRNSTYLE", nullptr}, {"PROJECT", DlgProject},
    {"PROJNEW", DlgProjNew},  {"PROJOPEN", DlgProjOpen}, {"QRFELCMD", DlgQrfELcmd}, {"QRFEPCMD", DlgQrfEPcmd},
    {"QRFFLCMD", DlgQrfFLcmd}, {"QRFFPCMD", DlgQrfFPcmd}, {"QRFGPCMD", DlgQrfGPcmd}, {"RECENT", nullptr},
    {"RENAMEOBJ", DlgRenameObj}, {"TEMPLATE", DlgTemplate}, {"USERCMD", nullptr}, {"VARS", nullptr},
    {"VARS2", nullptr},    {"USERCMD2", nullptr}, {"WORDNEW", DlgWordNew},  {"WORDS", DlgWords},
    {"XCMD", nullptr},     {"XKEYBRD", nullptr},  {"", nullptr},
};

namespace {

// The count includes the closing empty row, so g_dialogShows has a slot for each row of the chain
// and one index serves both arrays.
constexpr int kDialogChainSize = static_cast<int>(sizeof DialogNameChain / sizeof DialogNameChain[0]);
// Commands call each other (EDIT of a folder runs OPEN, PCMDEDIT hands a
// word back, an alias may name a command that runs another): a line that
// keeps doing so is stopped instead of running the stack out.
constexpr int kMaxNesting = 32;

// Indexed by command id, not by table position, so the ids in GlobalCmdTable must stay within
// 0..GLOBAL_CMD_ROWS. A null slot leaves the command to its row in kActions.
GlobalCmdHandler g_handlers[GLOBAL_CMD_ROWS + 1];
DialogShowFn g_dialogShows[kDialogChainSize];
GlobalMacroRunner g_macroRunner = nullptr;

// A registered show wins over the one built into the chain. The result is null when the row has
// neither, so callers test it before calling.
DialogShowFn ShowOf(int chainIndex)
{
    return g_dialogShows[chainIndex] != nullptr ? g_dialogShows[chainIndex] : DialogNameChain[chainIndex].show;
}
// Null until PrimaryFileListTableSet is called; until then IsPrimaryCommand leaves the file-list
// commands out.
const CmdTableRow* g_fileListTable = nullptr;
// Number of GlobalCmdRun calls now in progress, for all sessions together. It returns to 0 when
// the outermost command ends.
int g_nesting = 0;

// The wake-up posts the command-string message to the main window.
void WakeMainWindow(Session* session, const char*)
{
    FrameViewGet()->PostCommandWake(session);
}

// --- Small text helpers -----------------------------------------------------

bool IsTrue(Session* session, const char* name)
{
    return VarIsTrue(session, name);
}

const char* TopKind(Session* session)
{
    return DlgStkTopKind(session);
}

bool TopIs(Session* session, const char* kind)
{
    return DlgStkTopIs(session, kind);
}

// Dispatch passes the table's spelling of the command as the name, not the word as it was typed.
void CooperationOff(Session* session, const char* name)
{
    MsgOutFmt(session, 1, 1,
              "Command '%s' is not operative when Session Cooperation is OFF.\n\nClick on menu OPTIONS, item GENERAL "
              "to set Session Cooperation.",
              name);
}

// The operand made a full path; false after the message when it is too long.
bool OperandPath(const GlobalCmdArgs& args, char* out, size_t outSize)
{
    // A relative operand is completed from the session's name base. On failure the user has
    // already been told, so callers just return.
    std::string operand = GlobalCmdOperand(args);
    char base[PLAT_PATH_MAX];
    GlobalCmdNameBase(args.session, base, sizeof base);
    if (PathMakeAbsolute(base, operand.c_str(), out, outSize) == PATH_OK)
        return true;
    MsgOutFmt(args.session, 1, 2, "Drive+Path+Filename too long '%s'", operand.c_str());
    return false;
}

bool HasWildCard(const char* path)
{
    return strpbrk(path, "*?") != nullptr;
}

// --- The commands -----------------------------------------------------------

void RunBackup(const GlobalCmdArgs& args)
{
    const char* mode = args.parsed->firstOperand;
    if (mode[0] == '\0') {
        MsgOut(args.session, "BACKUP command requires 1 parameter: P1=[ ALWAYS | NEVER | FILEPROF ]", 1, 2);
        return;
    }
    // The comparison is case-sensitive and takes the upper-case spellings alone. ZBACKUP is
    // written after both checks, so a missing or wrong mode leaves the old setting in force.
    if (strcmp(mode, "ALWAYS") != 0 && strcmp(mode, "NEVER") != 0 && strcmp(mode, "FILEPROF") != 0) {
        MsgOut(args.session, "BACKUP mode must be one of: ALWAYS, NEVER, FILEPROF", 1, 2);
        return;
    }
    VarSetValue(args.session, "ZBACKUP", mode);
}

// Without a name: the Windows open box or the file-list open dialog.
void RunOpenDialog(Session* session)
{
    // ZCOD picks the dialog here, and RunOpen reads the same variable, so EDIT without a name and
    // OPEN with a folder follow one setting.
    DialogShowByName(session, IsTrue(session, "ZCOD") ? "COD" : "FLSTOPEN");
}

// Serves both EDIT and BROWSE; the id tells them apart. ZBROWSE is set just on the two paths that
// lead to a choice of files, so that the choice between editing and browsing outlives this
// command. A single named file is opened directly and leaves ZBROWSE as it was.
void RunEditOrBrowse(const GlobalCmdArgs& args)
{
    Session* session = args.session;
    bool browse = args.id == GCMD_BROWSE;
    if (GlobalCmdOperand(args).empty()) {
        VarSetValue(session, "ZBROWSE", browse ? "TRUE" : "FALSE");
        RunOpenDialog(session);
        return;
    }
    char path[PATH_TEXT_MAX + 1];
    if (!OperandPath(args, path, sizeof path))
        return;
    // A mask or a folder is handed to OPEN as a new command line. With C:\src\*.c the text is
    // "open C:\src\*.c", which RunOpen splits into folder C:\src and mask *.c. The text passes
    // through GlobalCmdRun, so it is subject to the length limit and counts as one more nesting
    // level.
    if (HasWildCard(path) || PlatIsDirectory(path)) {
        VarSetValue(session, "ZBROWSE", browse ? "TRUE" : "FALSE");
        char command[PATH_TEXT_MAX + 8];
        snprintf(command, sizeof command, "open %s", path);
        GlobalCmdRun(session, command);
        return;
    }
    if (browse)
        FileBrowseOpen(session, path);
    else
        FileEditOpen(session, path);
}

// Splits a full path with a wild card into the folder of the list and the
// mask: the cut is the last backslash before the first wild card; a drive
// root keeps its backslash.
bool SplitListPath(const char* path, std::string* folder, std::string* mask)
{
    // The path must contain a wild card, which RunOpen checks first; the loop below uses its
    // position as the end.
    const char* wild = strpbrk(path, "*?");
    const char* cut = nullptr;
    for (const char* p = path; p < wild; p++)
        if (*p == '\\')
            cut = p;
    // Without a backslash before the wild card there is no folder to list, and both outputs keep
    // their values.
    if (cut == nullptr)
        return false;
    folder->assign(path, static_cast<size_t>(cut - path));
    if (folder->size() == 2 && (*folder)[1] == ':')
        *folder += '\\';
    // Everything after the cut belongs to the mask, even further backslashes: C:\src\a*\b.c gives
    // the mask a*\b.c.
    mask->assign(cut + 1);
    return true;
}

void RunOpen(const GlobalCmdArgs& args)
{
    Session* session = args.session;
    if (GlobalCmdOperand(args).empty()) {
        DialogShowByName(session, "FILEOPEN");
        return;
    }
    char path[PATH_TEXT_MAX + 1];
    if (!OperandPath(args, path, sizeof path))
        return;
    std::string folder = path;
    std::string mask = "*.*";
    // A plain folder keeps the defaults set above, the whole path and *.*, while a path with a
    // wild card has both replaced by SplitListPath. A path that is neither, such as an ordinary
    // file, is refused.
    bool listable = HasWildCard(path) ? SplitListPath(path, &folder, &mask) : PlatIsDirectory(path);
    if (!listable) {
        MsgOut(session, "OPEN parameter must specify directory, use EDIT or BROWSE for files.", 1, 1);
        return;
    }
    if (IsTrue(session, "ZCOD")) {
        VarSetValue(session, "ZLAST.COD.PATH", folder.c_str());
        VarSetValue(session, "ZLAST.COD.NAME", mask.c_str());
        DialogShowByName(session, "COD");
        return;
    }
    // Both variables must be stored before the command is posted, because FILELIST NEW carries
    // neither folder nor mask in its text.
    VarSetValue(session, "ZFLIST.PATH", folder.c_str());
    VarSetValue(session, "ZFLIST.TYPE", mask.c_str());
    CmdPost(session, "FILELIST NEW");
}

// What END closes depends on the top of the frame stack: with no frame the main window is asked to
// close, a task frame closes the current edit task, and a file-list frame ends the list. With
// another kind on top, such as a dialog, nothing happens.
void RunEnd(const GlobalCmdArgs& args)
{
    Session* session = args.session;
    const char* kind = TopKind(session);
    if (kind == nullptr) {
        FrameViewGet()->PostClose(session);
        return;
    }
    if (strcmp(kind, FRAME_TASK) == 0) {
        EditTask* task = SessCurrentTask(session);
        if (task != nullptr)
            TaskClose(task);
        else
            DlgStkResume(session); // a frame whose task is gone
        return;
    }
    if (strcmp(kind, FRAME_FILELIST) == 0)
        FrameViewGet()->FileListEnd(session);
}

void RunExit(const GlobalCmdArgs& args)
{
    FrameViewGet()->PostClose(args.session);
}

void RunCloseAll(const GlobalCmdArgs& args)
{
    FrameViewGet()->CloseAllSessions(args.session);
}

void RunRetrieve(const GlobalCmdArgs& args)
{
    Session* session = args.session;
    FrameView* view = FrameViewGet();
    bool task = TopIs(session, FRAME_TASK);
    bool fileList = TopIs(session, FRAME_FILELIST);
    // The context must be a task or a file list, and its command field must exist as well.
    // Checking first means the retrieve position is not moved when there is no field to show the
    // text in.
    if ((!task && !fileList) || !view->HasCommandField(session, fileList)) {
        MsgOut(session, "No primary command field in current context, can not RETRIEVE.", 1, 1);
        return;
    }
    std::string direction = GlobalCmdOperand(args);
    // The operand is folded to upper case here, so "back" works too. The cast to unsigned char is
    // needed because toupper is undefined for negative values other than EOF, which accented
    // characters can give where char is signed.
    for (char& c : direction)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // Only BACK steps to newer commands; an empty operand or any other word steps to older ones.
    // When the view returns null the field is emptied.
    const char* text = direction == "BACK" ? view->RetrieveNewer(session) : view->RetrieveOlder(session);
    view->SetCommandField(session, fileList, text != nullptr ? text : "");
}

void RunDefaults(const GlobalCmdArgs& args)
{
    RestoreDefaults(args.session);
}

void RunPfShow(const GlobalCmdArgs& args)
{
    PfShowCommand(args.session);
}

void RunReturn(const GlobalCmdArgs& args)
{
    ReturnCommand(args.session);
}

void RunSplitF(const GlobalCmdArgs& args)
{
    StartNewSession(args.session);
}

void RunSplitH(const GlobalCmdArgs& args)
{
    SplitHCommand(args.session);
}

void RunSplitV(const GlobalCmdArgs& args)
{
    SplitVCommand(args.session);
}

void RunSwap(const GlobalCmdArgs& args)
{
    // With fewer than two sessions there is none to change to, so the user gets a message instead
    // of a swap.
    if (FrameViewGet()->SessionCount(args.session) < 2) {
        MsgOut(args.session, "No other sessions.", 1, 1);
        return;
    }
    FrameViewGet()->SwapSession(args.session, true);
}

void RunSwapBack(const GlobalCmdArgs& args)
{
    FrameViewGet()->SwapSession(args.session, false);
}

void RunSystem(const GlobalCmdArgs& args)
{
    CmdXcmd(args.session, args.parsed->operandText);
}

void RunDialog(const GlobalCmdArgs& args)
{
    DialogShowByName(args.session, args.parsed->firstOperand);
}

void RunFlistOpen(const GlobalCmdArgs& args)
{
    RunOpenDialog(args.session);
}

void RunNew(const GlobalCmdArgs& args)
{
    FileNew(args.session);
}

// FILELIST NEW, OPEN, RESIZE and SHOW; any other word (a folder typed in
// the hope of a list of it) is answered, since nothing is done.
void RunFileList(const GlobalCmdArgs& args)
{
    Session* session = args.session;
    const char* word = args.parsed->firstOperand;
    // NEW is the form RunOpen posts after storing ZFLIST.PATH and ZFLIST.TYPE. The words are
    // compared in upper case, and the list is created only when FileListFolderMissing returns
    // false.
    if (strcmp(word, "NEW") == 0) {
        if (!FileListFolderMissing(session))
            FileListCreate(session, 1);
    } else if (strcmp(word, "OPEN") == 0) {
        FileListProcessLineCmds(session);
    } else if (strcmp(word, "RESIZE") == 0) {
        FileListResize(session);
    } else if (strcmp(word, "SHOW") == 0) {
        FileListShowAll(session);
    } else {
        FileListWordUnknown(session, args.parsed->operandText, "NEW, OPEN, RESIZE or SHOW");
    }
}

void RunPcmdFileList(const GlobalCmdArgs& args)
{
    // The whole operand text is passed on, not just its first word, so the file-list command keeps
    // its own operands. An empty operand does nothing.
    if (args.parsed->operandText[0] != '\0')
        FileListCommand(args.session, args.parsed->operandText);
}

void RunPcmdEdit(const GlobalCmdArgs& args)
{
    // Hands the rest of the line to the edit command processor. If that processor sends a word
    // back to GlobalCmdRun, the nesting limit is what ends an endless exchange.
    if (args.parsed->operandText[0] != '\0')
        FrameEditCommand(args.session, args.parsed->operandText);
}

void RunHelp(const GlobalCmdArgs& args)
{
    HelpCommand(args.session, args.parsed->operandText);
}

void RunFunction(const GlobalCmdArgs& args)
{
    LegacyFunctionCommand(args.session, args.parsed->firstOperand, {LegacyMoveCopyNoticeGui, 1});
}

int DialogCharStep(Session* session)
{
    // The step scales with the session's dialog character width: a width of 8 pixels gives 72.
    return 9 * SessDlgCharWidth(session);
}

constexpr ArrangeProgram kArrangeProgram = {
    {"WINOVERLAY only one session, command ignored.", "WINOVERLAYFULL only one session, command ignored.",
     "WINSTEPH only works with two sessions, command ignored.", "WINSTEPV only works with two sessions, command ignored",
     "WINTILEH only one session, command ignored.", "WINTILEV only one session, command ignored."},
    1,
    false,
    DialogCharStep,
    nullptr,
};

void RunArrange(const GlobalCmdArgs& args)
{
    // One function serves the six WIN commands and picks the arrangement from args.name. RunParsed
    // fills that from the table, so the names there must stay words that ArrangeCommandOfWord
    // knows.
    ArrangeCommand command;
    if (ArrangeCommandOfWord(args.name, &command))
        ArrangeWindowsRun(args.session, command, kArrangeProgram);
}

// CONVERT starts the dialog chain afresh; DIALOG CONVERT1 keeps the answers.
void RunConvert(const GlobalCmdArgs& args)
{
    ConvertOpen(args.session);
}

// What each command does: its own logic, or the dialog it opens by name;
// neither means its work belongs to a module that fills it in later.
struct GlobalCmdAction {
    // The key ActionOf searches by; should two rows share an id, the first would be used.
    int32_t id;
    // When set, the command is refused while Session Cooperation is off, even if a handler has
    // been registered for it.
    bool needsCooperation;
    // Takes precedence over the dialog field; null when the command just opens a dialog or relies
    // on a registered handler.
    void (*run)(const GlobalCmdArgs& args);
    // A name from DialogNameChain, not a command name; DialogShowByName reports a name it cannot
    // find there.
    const char* dialog;
};

// The order of the rows is free, since they are found by id. Each row of GlobalCmdTable needs one
// here, because Dispatch returns before it looks at the registered handlers when there is none.
// USERCMD has neither function nor dialog and depends wholly on GlobalCmdSetHandler.
constexpr GlobalCmdAction kActions[] = {
    {GCMD_ABOUT, false, nullptr, "ABOUT"},
    {GCMD_ALIASCMD, false, nullptr, "ALIASCMD"},
    {GCMD_ALIASPRF, false, nullptr, "ALIASPRF"},
    {GCMD_BACKUP, false, RunBackup, nullptr},
    {GCMD_BROWSE, false, RunEditOrBrowse, nullptr},
    {GCMD_CLOSEALL, true, RunCloseAll, nullptr},
    {GCMD_COLORS, false, nullptr, "COLORS"},
    {GCMD_COMPARE, false, nullptr, "COMPARE"},
    {GCMD_COMPAREDIR, false, nullptr, "COMPDIR"},
    {GCMD_CONVERT, false, RunConvert, nullptr},
    {GCMD_DEFAULTS, false, RunDefaults, nullptr},
    {GCMD_DIALOG, false, RunDialog, nullptr},
    {GCMD_DIALOGTEST, false, nullptr, "DLGTEST"},
    {GCMD_DRIVELIST, false, nullptr, "DRIVLIST"},
    {GCMD_EDIT, false, RunEditOrBrowse, nullptr},
    {GCMD_END, false, RunEnd, nullptr},
    {GCMD_EXIT, false, RunExit, nullptr},
    {GCMD_FILELIST, false, RunFileList, nullptr},
    {GCMD_OPEN, false, RunOpen, nullptr},
    {GCMD_FILESCAN, false, nullptr, "FILESCAN"},
    {GCMD_FILTERS, false, nullptr, "FILTERS"},
    {GCMD_FLISTOPEN, false, RunFlistOpen, nullptr},
    {GCMD_FLISTOPTIONS, false, nullptr, "FLISTOPT"},
    {GCMD_FUNCTION, false, RunFunction, nullptr},
    {GCMD_GENOPTIONS, false, nullptr, "GENOPT"},
    {GCMD_HELP, false, RunHelp, nullptr},
    {GCMD_KEYS, false, nullptr, "KEYS"},
    {GCMD_MULTILIST, false, nullptr, "MULTOPEN"},
    {GCMD_NEW, false, RunNew, nullptr},
    {GCMD_PATHS, false, nullptr, "PATHS"},
    {GCMD_PCMDEDIT, false, RunPcmdEdit, nullptr},
    {GCMD_PCMDFILELIST, false, RunPcmdFileList, nullptr},
    {GCMD_PFSHOW, false, RunPfShow, nullptr},
    {GCMD_PRINTSETUP, false, nullptr, "PRNSETUP"},
    {GCMD_PRINTSTYLE, false, nullptr, "PRNSTYLE"},
    {GCMD_PROFILES, false, nullptr, "FPTYPE"},
    {GCMD_PROJECTLIST, false, nullptr, "PROJOPEN"},
    {GCMD_REDIT, false, nullptr, "RECENT"},
    {GCMD_RETRIEVE, false, RunRetrieve, nullptr},
    {GCMD_RETURN, false, RunReturn, nullptr},
    {GCMD_SPLITF, true, RunSplitF, nullptr},
    {GCMD_SPLITH, true, RunSplitH, nullptr},
    {GCMD_SPLITV, true, RunSplitV, nullptr},
    {GCMD_SWAP, true, RunSwap, nullptr},
    {GCMD_SWAPBACK, true, RunSwapBack, nullptr},
    {GCMD_SYSTEM, false, RunSystem, nullptr},
    {GCMD_WINOVERLAY, true, RunArrange, nullptr},
    {GCMD_WINOVERLAYFULL, true, RunArrange, nullptr},
    {GCMD_WINSTEPH, true, RunArrange, nullptr},
    {GCMD_WINTILEH, true, RunArrange, nullptr},
    {GCMD_WINSTEPV, true, RunArrange, nullptr},
    {GCMD_WINTILEV, true, RunArrange, nullptr},
    {GCMD_USERCMD, false, nullptr, nullptr},
};

const GlobalCmdAction* ActionOf(int32_t id)
{
    for (const GlobalCmdAction& action : kActions)
        if (action.id == id)
            return &action;
    return nullptr;
}

void Dispatch(const GlobalCmdArgs& args)
{
    const GlobalCmdAction* action = ActionOf(args.id);
    if (action == nullptr)
        return; // ids outside the table do nothing
    // This test comes before the choice of handler, so replacing a command's work cannot bypass
    // it.
    if (action->needsCooperation && !SessCooperation(args.session)) {
        CooperationOff(args.session, args.name);
        return;
    }
    // First match wins: a registered handler replaces the built-in work completely, and it has to
    // do that work itself if it is still wanted.
    if (g_handlers[args.id] != nullptr)
        g_handlers[args.id](args);
    else if (action->run != nullptr)
        action->run(args);
    else if (action->dialog != nullptr)
        DialogShowByName(args.session, action->dialog);
    // The program registers the handlers of the rows without work of their
    // own before its first command (GlobalCmdHasWork tells, a test checks).
}

// A word no table knows: the macro of that name, then the view on top is
// shown anew (a dialog is posted again, the task is laid out again).
void RunUnknown(Session* session, const GlobalCmdParsed& parsed)
{
    // The runner gets the line from its first word on, operands included. The message appears only
    // when no runner is registered; with one, nothing is reported here.
    if (g_macroRunner != nullptr)
        g_macroRunner(session, parsed.start);
    else
        MsgOutFmt(session, 1, 2, "Command '%s' is not a known command.", parsed.typedWord);
    // With an empty stack there is no view to show again, so no dummy frame is pushed.
    if (DlgStkTop(session) != nullptr) {
        DlgStkPush(session, FRAME_DUMMY, FRAME_DUMMY);
        DlgStkResume(session);
    }
}

// Returns -1 when the table does not know the word, even if a macro was run for it. A known
// command gives 0 whatever came of it, including a refusal for Session Cooperation or a bad
// operand.
int RunParsed(Session* session, const GlobalCmdParsed& parsed)
{
    int row = CommandTableLookup(session, GlobalCmdTable, parsed.word);
    if (row < 0) {
        RunUnknown(session, parsed);
        return -1;
    }
    // The arguments point at the caller's parsed line, which lives only until the command returns.
    // A handler that needs the text later must copy it.
    GlobalCmdArgs args = {session, GlobalCmdTable[row].id, GlobalCmdTable[row].name, &parsed};
    Dispatch(args);
    return 0;
}

} // namespace

// A window that belongs to no session has its command dropped without a message.
void GlobalCmdExecute(WindowHandle window, const char* text)
{
    Session* session = FrameViewGet()->SessionOfWindow(window);
    if (session != nullptr)
        GlobalCmdRun(session, text);
}

int GlobalCmdRun(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return -1;
    // The scan stops one character past the limit, which is enough to tell a text that just fits
    // from one too long without reading all of it. A text of exactly GLOBAL_CMD_TEXT_MAX
    // characters is accepted.
    if (strnlen(text, GLOBAL_CMD_TEXT_MAX + 1) > GLOBAL_CMD_TEXT_MAX) {
        MsgOutFmt(session, 1, 3, "Command starting with '%.16s...' exceeds max command string length allowed.", text);
        return -1;
    }
    GlobalCmdParsed parsed;
    // A line that gives no command to run counts as success, so callers need not filter it out.
    if (!GlobalCmdSplit(text, &parsed))
        return 0;
    // The test precedes the increment, so 32 levels may be active and the next one is refused.
    // EDIT of a folder uses two: EDIT raises the count from 0 to 1, and the OPEN it runs raises it
    // to 2.
    if (g_nesting >= kMaxNesting) {
        MsgOutFmt(session, 1, 2, "Commands call each other too deeply; '%.40s' was not run.", parsed.start);
        return -1;
    }
    // The increment and decrement must stay paired around the call. A return between them would
    // use up a level for good, and after 32 such losses no command would run.
    g_nesting++;
    int result = RunParsed(session, parsed);
    g_nesting--;
    return result;
}

// The name must match the table's spelling exactly, in upper case. A null handler gives the
// command back to its built-in work. The result is false for a null or unknown name; the loop
// stops before the closing row, so an empty name is unknown too.
bool GlobalCmdSetHandler(const char* name, GlobalCmdHandler handler)
{
    if (name == nullptr)
        return false;
    for (int i = 0; i < GLOBAL_CMD_ROWS; i++) {
        if (strcmp(GlobalCmdTable[i].name, name) == 0) {
            g_handlers[GlobalCmdTable[i].id] = handler;
            return true;
        }
    }
    return false;
}

// Passing null brings back the "not a known command" message for words outside the table.
void GlobalCmdSetMacroRunner(GlobalMacroRunner runner)
{
    g_macroRunner = runner;
}

// --- Dialog-name chain ------------------------------------------------------

int DialogChainIndex(const char* name)
{
    return DialogChainFind(DialogNameChain, name);
}

bool DialogChainSetShow(const char* name, DialogShowFn show)
{
    int i = DialogChainIndex(name);
    if (i < 0)
        return false;
    // Null removes an earlier registration, and the show built into the chain, if it has one,
    // applies again.
    g_dialogShows[i] = show;
    return true;
}

bool DialogChainHasShow(const char* name)
{
    int i = DialogChainIndex(name);
    return i >= 0 && ShowOf(i) != nullptr;
}

// Follows the order of choices in Dispatch without running anything. A dialog name counts as work
// even if its show is not registered yet; DialogChainHasShow answers that part. The name must not
// be null.
bool GlobalCmdHasWork(const char* name)
{
    for (int i = 0; i < GLOBAL_CMD_ROWS; i++) {
        if (strcmp(GlobalCmdTable[i].name, name) != 0)
            continue;
        const GlobalCmdAction* action = ActionOf(GlobalCmdTable[i].id);
        return action != nullptr &&
               (g_handlers[GlobalCmdTable[i].id] != nullptr || action->run != nullptr || action->dialog != nullptr);
    }
    return false;
}

bool DialogIsSheetPart(const char* name)
{
    constexpr const char* kSheetDialogs[] = {"PROPSHEET", "PSBOOL", "PSCHOICE", "PSNUMBER", "PSSTRING"};
    // Case is ignored. The name must not be null, which DialogShowByName makes sure of before it
    // asks.
    for (const char* sheet : kSheetDialogs)
        if (_stricmp(name, sheet) == 0)
            return true;
    return false;
}

void DialogShowByName(Session* session, const char* name)
{
    int i = DialogChainIndex(name);
    if (session == nullptr)
        return;
    // A sheet's frame shown again by name (its help resumed the frames
    // below while the sheet was open): the sheet's own loop shows it.
    if (i < 0 && name != nullptr && DialogIsSheetPart(name))
        return;
    // Reached by names that are neither in the chain nor part of a property sheet; a null name
    // ends here as well.
    if (i < 0) {
        DialogNameUnknown(session, name);
        return;
    }
    // Every name of the chain has its show once the program has registered
    // the dialogs' shows (DialogChainHasShow tells, a test checks).
    if (DialogShowFn show = ShowOf(i))
        show(session);
}

int GuiRunCommand(Session* session, const char* command, int post)
{
    // A posted command returns 0 at once, which says nothing about how it will end. Only the
    // direct call passes on the result of GlobalCmdRun.
    if (post) {
        CmdPost(session, command);
        return 0;
    }
    return GlobalCmdRun(session, command);
}


bool IsPrimaryCommand(Session* session, const char* word)
{
    if (CommandTableLookup(session, GlobalCmdTable, word) >= 0)
        return true;
    // The edit table is chosen for the session, so without one just the global and file-list
    // tables are searched.
    if (session != nullptr && CommandTableLookup(session, EditCmdTableFor(session), word) >= 0)
        return true;
    return g_fileListTable != nullptr && CommandTableLookup(session, g_fileListTable, word) >= 0;
}

void PrimaryFileListTableSet(const CmdTableRow* fileListTable)
{
    // The pointer is kept, not the rows, so the table must stay in place as long as words are
    // tested. Null takes the file-list commands out of the test again.
    g_fileListTable = fileListTable;
}

void GuiCommandRouteInstall()
{
    // Connects the command route to this executor: GlobalCmdRun runs a text, and WakeMainWindow
    // lets the main window know that one is waiting.
    CommandRouteInstall({GlobalCmdRun, WakeMainWindow});
}
