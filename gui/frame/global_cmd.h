// The global command executor of ryxgui: runs a command line that is valid
// in every context (menus, function and Ctrl keys, the command-string
// message, the program's command line, dialog replies, and every word the
// edit and file-list command processors do not know). It splits the first
// word and its operand off, looks the word up in GlobalCmdTable after alias
// substitution, and runs the command; DIALOG opens a dialog by its name
// through the dialog-name chain, and a word no table knows goes to the macro
// runner. Beside it: the default directory of the current context and the
// primary-command test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/command_tables.h"
#include "core/handles.h"
#include "shell/command_route.h"
#include "shell/context_directory.h"
#include "shell/global_cmd_parse.h"

struct Session;

constexpr int GLOBAL_CMD_TEXT_MAX = 1023;
constexpr int GLOBAL_CMD_ROWS = 53;

// Ids of the rows of GlobalCmdTable (the id, not the row position, selects
// the action).
enum GlobalCmdId : int32_t {
    GCMD_ABOUT = 1,
    GCMD_ALIASCMD = 2,
    GCMD_ALIASPRF = 3,
    GCMD_BACKUP = 4,
    GCMD_BROWSE = 5,
    GCMD_CLOSEALL = 6,
    GCMD_COLORS = 7,
    GCMD_COMPARE = 8,
    GCMD_COMPAREDIR = 9,
    GCMD_CONVERT = 10,
    GCMD_DEFAULTS = 11,
    GCMD_DIALOG = 12,
    GCMD_DIALOGTEST = 13,
    GCMD_DRIVELIST = 14,
    GCMD_EDIT = 15,
    GCMD_END = 16,
    GCMD_EXIT = 17,
    GCMD_FILELIST = 18,
    GCMD_OPEN = 19,
    GCMD_FILESCAN = 20,
    GCMD_FILTERS = 21,
    GCMD_FLISTOPEN = 22,
    GCMD_FLISTOPTIONS = 23,
    GCMD_FUNCTION = 24,
    GCMD_GENOPTIONS = 25,
    GCMD_HELP = 26,
    GCMD_KEYS = 27,
    GCMD_MULTILIST = 28,
    GCMD_NEW = 29,
    GCMD_PATHS = 30,
    GCMD_PCMDEDIT = 31,
    GCMD_PCMDFILELIST = 32,
    GCMD_PFSHOW = 33,
    GCMD_PRINTSETUP = 34,
    GCMD_PRINTSTYLE = 35,
    GCMD_PROFILES = 36,
    GCMD_PROJECTLIST = 37,
    GCMD_REDIT = 38,
    GCMD_RETRIEVE = 39,
    GCMD_RETURN = 40,
    GCMD_SPLITF = 41,
    GCMD_SPLITH = 42,
    GCMD_SPLITV = 43,
    GCMD_SWAP = 44,
    GCMD_SWAPBACK = 45,
    GCMD_SYSTEM = 46,
    GCMD_WINOVERLAY = 47,
    GCMD_WINOVERLAYFULL = 48,
    GCMD_WINSTEPH = 49,
    GCMD_WINTILEH = 50,
    GCMD_WINSTEPV = 51,
    GCMD_WINTILEV = 52,
    GCMD_USERCMD = 53,
};

// The 53 global commands and the empty row that ends them; the flag marks
// the commands the quick-reference lists show.
extern const CmdTableRow GlobalCmdTable[GLOBAL_CMD_ROWS + 1];

// Runs a command line of the session of any of its windows; nothing when
// no session owns the window.
void GlobalCmdExecute(WindowHandle window, const char* text);
// Runs a command line of a session. 0 when a command ran (its own refusals
// included), -1 when the line was refused as a whole or no command knows
// its word.
int GlobalCmdRun(Session* session, const char* text);

// The modules that own a command's work fill it in (HELP, FILELIST,
// FUNCTION, SYSTEM, USERCMD, PCMDFILELIST, the window arrangements) or
// replace a built-in one; until then such a command answers that it is not
// available yet. False for a name the table does not hold.
using GlobalCmdHandler = void (*)(const GlobalCmdArgs& args);
bool GlobalCmdSetHandler(const char* name, GlobalCmdHandler handler);
// True when the command of the global table has its work (its own, a dialog
// or a handler set): the program sets them all before its first command.
bool GlobalCmdHasWork(const char* name);

// The macro language runs a word that no command table knows (the whole
// text from the word on). Without one the word is refused with a message.
using GlobalMacroRunner = void (*)(Session* session, const char* text);
void GlobalCmdSetMacroRunner(GlobalMacroRunner runner);

// --- The dialog-name chain -------------------------------------------------
// The names DIALOG knows, in the order they are compared, ended by a row
// with an empty name.
extern const DialogChainRow DialogNameChain[];
// Index of a dialog name in the chain (exact, upper case), or -1.
int DialogChainIndex(const char* name);
// Sets the show operation of a dialog of the chain; false for other names.
bool DialogChainSetShow(const char* name, DialogShowFn show);
// True when the dialog of the chain has its show operation (its own or the
// one set): the program sets them all before its first command.
bool DialogChainHasShow(const char* name);
// Runs the show operation of a dialog of the chain. A name not in the chain
// is answered with a message that names it (none given: that DIALOG needs
// one), except a part of a property sheet, which its sheet shows again.
void DialogShowByName(Session* session, const char* name);
// True for the dialogs of a property sheet (the sheet and its property
// editors, the name in any case): their sheet runs them, never DIALOG by
// name.
bool DialogIsSheetPart(const char* name);

// The command service of the core's front-end seam: post 1 queues the text,
// post 0 runs it at once.
int GuiRunCommand(Session* session, const char* command, int post);

// --- Context ---------------------------------------------------------------
// ContextDirectory lives in shell/context_directory.h: both programs use it.

// True when the word (after alias substitution) is a command of the global
// table, of the session's edit-command table or of the file-list command
// table registered here (the file list registers its own).
bool IsPrimaryCommand(Session* session, const char* word);
void PrimaryFileListTableSet(const CmdTableRow* fileListTable);

// Makes this program's executor the one the shared frame code runs and
// posts command texts through (the wake-up goes to the main window).
void GuiCommandRouteInstall();
