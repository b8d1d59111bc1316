// The global command executor of ryxgui: runs a command line that is valid
// in every context (menus, function and Ctrl keys, the command-string
// message, the program's command line, dialog replies, and every word the
// edit and file-list command processors do not know). It splits the first
// word and its operand off, looks the word up in GlobalCmdTable after alias
// substitution, and runs the command; DIALOG opens a dialog by its name
// through the dialog-name chain, and a word no table knows goes to the macro
// runner. Beside it: the queue of posted command texts, the default
// directory of the current context and the primary-command test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/command_tables.h"
#include "core/handles.h"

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

// A command line split the way the executor reads it.
struct GlobalCmdParsed {
    const char* start;          // the text from the command word on
    char typedWord[CMD_WORD_MAX + 1];
    char word[CMD_WORD_MAX + 1];         // upper-cased, at most 31 characters
    char firstOperand[CMD_WORD_MAX + 1]; // upper-cased, at most 31 characters
    const char* operandText;             // the rest of the line, case kept; "" when none
};

// Skips blanks and semicolons and splits the command word and its operand
// off (the operand only when a blank follows the word). False when nothing
// but blanks and semicolons is left.
bool GlobalCmdSplit(const char* text, GlobalCmdParsed* out);

// What a command's handler gets.
struct GlobalCmdArgs {
    Session* session;
    int32_t id;
    const char* name; // the row's name (after alias substitution)
    const GlobalCmdParsed* parsed;
};

// The operand text without the blanks that end the line.
std::string GlobalCmdOperand(const GlobalCmdArgs& args);
// The directory a typed name is taken in for EDIT, BROWSE and OPEN: the
// file list's folder under a file list, the task's folder (ZDSNPATH) under
// a task, else the process's current directory.
void GlobalCmdNameBase(Session* session, char* out, size_t outSize);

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

// The macro language runs a word that no command table knows (the whole
// text from the word on). Without one the word is refused with a message.
using GlobalMacroRunner = void (*)(Session* session, const char* text);
void GlobalCmdSetMacroRunner(GlobalMacroRunner runner);

// The edit command processor as the frame reaches it (PCMDEDIT, the /R,
// /L and /S options): EditCommandRun by default. Setting one returns the one
// it replaces; null restores the default.
using EditCommandRunner = int (*)(Session* session, const char* text);
EditCommandRunner GlobalCmdSetEditRunner(EditCommandRunner runner);
int FrameEditCommand(Session* session, const char* text);

// --- The dialog-name chain -------------------------------------------------
using DialogShowFn = void (*)(Session* session);
struct DialogChainRow {
    const char* name;
    DialogShowFn show; // null: the dialog has not landed yet
};
// The names DIALOG knows, in the order they are compared, ended by a row
// with an empty name.
extern const DialogChainRow DialogNameChain[];
// Index of a dialog name in the chain (exact, upper case), or -1.
int DialogChainIndex(const char* name);
// The same in any chain of rows ended by a row with an empty name (each
// program has its own chain).
int DialogChainFind(const DialogChainRow* chain, const char* name);
// Sets the show operation of a dialog of the chain; false for other names.
bool DialogChainSetShow(const char* name, DialogShowFn show);
// Runs the show operation of a dialog of the chain. A name not in the chain
// does nothing; a dialog that has not landed yet says so.
void DialogShowByName(Session* session, const char* name);

// --- Posted commands ------------------------------------------------------
// Queues an owned copy of a command text and posts the wake-up message to
// the main window (frame_view.h); the texts run in the order they were
// posted, after the current message.
void CmdPost(Session* session, const char* text);
// Takes the session's oldest posted text off the queue and runs it; false
// when the queue holds none.
bool PostedCmdRunNext(Session* session);
int PostedCmdCount(const Session* session);
// The oldest posted text of the session, "" when none (tests and traces).
const char* PostedCmdPeek(const Session* session);
void PostedCmdClear(Session* session);

// The command service of the core's front-end seam: post 1 queues the text,
// post 0 runs it at once.
int GuiRunCommand(Session* session, const char* command, int post);

// --- Context ---------------------------------------------------------------
// The default directory of the current context into out: the current file
// list's directory when one is on top; else, with a task, ZDSNPATH when set;
// else the current file list's directory (ZCOD not TRUE) or ZLAST.COD.PATH
// (ZCOD TRUE) when set; else the process's current directory.
void ContextDirectory(Session* session, char* out, size_t outSize);

// True when the word (after alias substitution) is a command of the global
// table, of the session's edit-command table or of the file-list command
// table registered here (the file list registers its own).
bool IsPrimaryCommand(Session* session, const char* word);
void PrimaryFileListTableSet(const CmdTableRow* fileListTable);
