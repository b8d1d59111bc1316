// The global command executor of ryx3270: runs a command line that is valid
// in every context of the character-cell front end (the command-string
// message, commands typed on a menu, dialog or file-list panel that the
// panel does not handle, every word the edit and file-list command
// processors do not know, function, Ctrl and Alt keys, BUTTON objects, popup
// menus, user commands and the CMD service of macros). It splits the command
// word and its operand off, runs jump options (=3.4) through the menu
// panels, looks the word up in GlobalCmdTable3270 after alias substitution
// and runs the command on the context on top of the frame stack ("menu",
// "dialog", "filelist" or "task"); DIALOG starts a panel by its name through
// DialogNameChain3270, and a word no table knows runs as a macro. Beside it:
// the queue of posted command texts of this program.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/command_tables.h"
#include "shell/command_route.h"
#include "shell/editor_commands.h"
#include "shell/global_cmd_parse.h"
#include "shell/posted_cmds.h"

struct Session;

namespace r3270 {

// Longest command line the executor takes; a longer one is refused whole.
constexpr int GLOBAL_CMD_3270_TEXT_MAX = 1023;
constexpr int GLOBAL_CMD_3270_ROWS = 79;
constexpr int DIALOG_CHAIN_3270_NAMES = 89;

// Ids of the rows of GlobalCmdTable3270 (the id, not the row position,
// selects the action).
enum GlobalCmd3270Id : int32_t {
    G3CMD_ABOUT = 1,
    G3CMD_ALIASCMD = 2,
    G3CMD_ALIASPRF = 3,
    G3CMD_BACKUP = 4,
    G3CMD_BROWSE = 5,
    G3CMD_CLOSEALL = 6,
    G3CMD_CODCMPFNEW = 7,
    G3CMD_CODCMPFOLD = 8,
    G3CMD_CODCNVCHAR = 9,
    G3CMD_CODCNVFTOF = 10,
    G3CMD_CODCNVFTOV = 11,
    G3CMD_CODCNVVTOF = 12,
    G3CMD_CODCNVVTOV = 13,
    G3CMD_CODCOPYL = 14,
    G3CMD_CODCREATE = 15,
    G3CMD_CODFILESCAN = 16,
    G3CMD_CODREPLACE = 17,
    G3CMD_COLORS = 18,
    G3CMD_COMPARE = 19,
    G3CMD_COMPAREDIR = 20,
    G3CMD_CONVERT = 21,
    G3CMD_DEFAULTS = 22,
    G3CMD_DELEOL = 23,
    G3CMD_DIALOG = 24,
    G3CMD_DIALOGTEST = 25,
    G3CMD_DRIVELIST = 26,
    G3CMD_EDIT = 27,
    G3CMD_EDITCLRWORDS = 28,
    G3CMD_EDITOPTIONS = 29,
    G3CMD_END = 30,
    G3CMD_EPCMD = 31,
    G3CMD_EXIT = 32,
    G3CMD_FILELIST = 33,
    G3CMD_FILESCAN = 34,
    G3CMD_FLISTOPEN = 35,
    G3CMD_FLISTOPTIONS = 36,
    G3CMD_FONTSET = 37,
    G3CMD_FUNCTION = 38,
    G3CMD_GENOPTIONS = 39,
    G3CMD_HELP = 40,
    G3CMD_HELPTOCRFIND = 41,
    G3CMD_KEYS = 42,
    G3CMD_MENU = 43,
    G3CMD_MULTILIST = 44,
    G3CMD_NEW = 45,
    G3CMD_OPEN = 46,
    G3CMD_PATHS = 47,
    G3CMD_PCMDEDIT = 48,
    G3CMD_PCMDFILELIST = 49,
    G3CMD_PFSHOW = 50,
    G3CMD_POPUP = 51,
    G3CMD_PRINT = 52,
    G3CMD_PRINTSETUP = 53,
    G3CMD_PRINTSTYLE = 54,
    G3CMD_PROFILES = 55,
    G3CMD_PROJECTLIST = 56,
    G3CMD_REDIT = 57,
    G3CMD_RETRIEVE = 58,
    G3CMD_RETURN = 59,
    G3CMD_SPLITF = 60,
    G3CMD_SPLITH = 61,
    G3CMD_SPLITV = 62,
    G3CMD_SWAP = 63,
    G3CMD_SWAPBACK = 64,
    G3CMD_SYSTEM = 65,
    G3CMD_WINDOW = 66,
    G3CMD_WINOVERLAY = 67,
    G3CMD_WINOVERLAYFULL = 68,
    G3CMD_WINSTEPH = 69,
    G3CMD_WINTILEH = 70,
    G3CMD_WINSTEPV = 71,
    G3CMD_WINTILEV = 72,
    G3CMD_UP = 73,
    G3CMD_DOWN = 74,
    G3CMD_LEFT = 75,
    G3CMD_RIGHT = 76,
    G3CMD_TOP = 77,
    G3CMD_BOTTOM = 78,
    G3CMD_USERCMD = 79,
};

// The 79 global commands of this program sorted by name, and the empty row
// that ends them; the flag marks the commands the quick reference lists.
extern const CmdTableRow GlobalCmdTable3270[GLOBAL_CMD_3270_ROWS + 1];

// Runs a command line of the session. 0 when a command ran (its own
// refusals included), -1 when the line was empty or refused as a whole, or
// no command knows its word.
int GlobalCmdExecute(Session* session, const char* text);

// Closes every task (a modified file is saved without a question) and every
// file list and empties the frame stack: ryxgui's operation, which reaches
// the screen through this program's frame view. 0 when all closed.
inline int SessCloseAll(Session* session)
{
    return ::SessCloseAll(session);
}

// --- Panels by name --------------------------------------------------------------

// The launcher of a dialog panel: sets the panel's variables and shows it.
// The rows are ryxgui's (global_cmd.h): a name and its launcher, null for a
// panel whose launcher is set when the program starts (or that runs from its
// definition as it stands).
using PanelLaunchFn = DialogShowFn;
using DialogChain3270Row = DialogChainRow;
// The 89 panel names DIALOG knows, in the order they are compared, ended by
// a row with an empty name.
extern const DialogChain3270Row DialogNameChain3270[DIALOG_CHAIN_3270_NAMES + 1];
// Index of a panel name in the chain (exact, upper case), or -1.
int DialogChain3270Index(const char* name);
// Sets the launcher of a panel of the chain; false for other names. Null
// takes it back.
bool DialogChain3270SetLaunch(const char* name, PanelLaunchFn launch);
// Runs the launcher of a panel of the chain. A name not in the chain (the
// empty name included) gets the unknown-dialog message; a panel without a
// launcher runs from its definition.
void DialogRunByName3270(Session* session, const char* name);
// Runs the launcher of a panel of the chain when it has one; false (nothing
// done) for a name without a launcher or outside the chain.
bool DialogChain3270Launch(Session* session, const char* name);

// The panel that NEW opens from the list panel of that name (ALIASCMD ->
// AEDITCMD ...); null for a panel NEW does not know.
const char* NewDialogFor(const char* listPanel);

// --- Macros ------------------------------------------------------------------------

// The macro language runs a word that no command table knows (the whole
// text from the word on). Without one the word is refused with a message.
using MacroRunner3270 = void (*)(Session* session, const char* text);
void GlobalCmdSetMacroRunner3270(MacroRunner3270 runner);

// --- Posted commands ------------------------------------------------------------
// A posted command runs after the current window message (command_route.h).
// This program's route runs texts through GlobalCmdExecute; its wake-up
// (WM_COMMAND, wParam 0, lParam 0 to the main window) goes through the
// context's window operations. The front end installs it.
void CommandRoute3270Install();

// The command-string message (WM_COMMAND with wParam 0): lParam 0 is the
// wake-up of a posted text (the oldest queued one runs). Any other lParam
// is ignored: the program never sends a text's address, and one from
// another process (or a stray number) must not be read as a pointer.
void CommandMessage3270(Session* session, LPARAM lParam);

} // namespace r3270
