// The edit command processor: runs a primary-command line for the current
// edit task of a session. A line holds commands separated by ';'; each
// command's first word is looked up in the edit-command table and run on the
// task, a leading ':' or '.' makes the rest a line command for the cursor
// line, and a word the table does not know goes on to the global command
// executor of the front end (which runs it as a macro when nothing else
// knows it).
#pragma once

#include <cstdint>

#include "core/command_tables.h"

struct Session;
struct EditTask;
struct LineRecord;

// Longest command line that runs; a longer one is refused whole.
constexpr int EDIT_CMD_LINE_MAX = 1023;

// True when a command's operands are missing or hold only blanks.
bool OperandsBlank(const char* operands);
// True, after the message that BROWSE allows no change, when the task is
// in BROWSE.
bool RefusedInBrowse(EditTask* task);

// Ids of the edit commands: the rows of EditCmdTable. The table of ryx3270
// lacks IMPORT, so its ids from LEFT on are one lower; the processor maps
// them back to these before it dispatches.
enum EditCmdId : int32_t {
    ECMD_BOTTOM = 0,
    ECMD_BOUNDS,
    ECMD_CANCEL,
    ECMD_CAPS,
    ECMD_CHANGE,
    ECMD_COLORMAP,
    ECMD_COLSCOPY,
    ECMD_COLSCUT,
    ECMD_COLSDELETE,
    ECMD_COLSINSERT,
    ECMD_COLSPASTE,
    ECMD_COPY,
    ECMD_COPYL,
    ECMD_CREATE,
    ECMD_CURSOR,
    ECMD_CURSORMOVE,
    ECMD_CUT,
    ECMD_DATA,
    ECMD_DATALINE,
    ECMD_DELEOL,
    ECMD_DELETE,
    ECMD_DOWN,
    ECMD_ENTER,
    ECMD_EXCLUDE,
    ECMD_EXPORT,
    ECMD_FIND,
    ECMD_FLIP,
    ECMD_HEX,
    ECMD_HEXIN,
    ECMD_IMPORT,
    ECMD_LEFT,
    ECMD_LOCATE,
    ECMD_MATCH,
    ECMD_MERGEMSG,
    ECMD_NOTELINE,
    ECMD_NUMBER,
    ECMD_PASTE,
    ECMD_PRINT,
    ECMD_PROFILE,
    ECMD_RCHANGE,
    ECMD_RECOLOR,
    ECMD_RENUMBER,
    ECMD_REPLACE,
    ECMD_RESET,
    ECMD_RFIND,
    ECMD_RIGHT,
    ECMD_RULER,
    ECMD_SAVE,
    ECMD_SAVEAS,
    ECMD_SELECT,
    ECMD_SHOWEOL,
    ECMD_SORT,
    ECMD_STOLOWER,
    ECMD_STOUPPER,
    ECMD_SXCLUDE,
    ECMD_TAGFIND,
    ECMD_TEMPLATE,
    ECMD_TABS,
    ECMD_TOP,
    ECMD_UNDO,
    ECMD_UNNUMBER,
    ECMD_UP,
    ECMD_XKEYBOARD,
    ECMD_COUNT // 63
};

// The edit-command tables, each ended by a row with an empty name: ryxgui's
// (63 rows; flag 0 hides TABS from the quick reference) and ryx3270's (62
// rows, no IMPORT; DELEOL hidden as well).
extern const CmdTableRow EditCmdTable[];
extern const CmdTableRow EditCmdTable3270[];
constexpr int EDIT_CMD_TABLE_ROWS = ECMD_COUNT;
constexpr int EDIT_CMD_TABLE_3270_ROWS = ECMD_COUNT - 1;

// The table of the session's program.
const CmdTableRow* EditCmdTableFor(const Session* session);

// Runs a command line for the session's current task (there may be none:
// words that the table does not hold still reach the global executor).
void EditCommandRun(Session* session, const char* line);
// The same in the form of the task command runner (initial and exit
// macros); always 0.
int EditCommandRunForTasks(Session* session, const char* line);
// Makes the edit command processor the runner of task command lines. The
// front ends call it at start, and so do the tests.
void EditCommandsInstall();

// TOP and BOTTOM.
int CmdTop(EditTask* task);
int CmdBottom(EditTask* task);

// Puts the keyboard focus into the command field. With clearCursor the
// cursor leaves the edit area (row and column 0), as the CURSOR command does;
// without it the cursor keeps its place (TOP).
void EditViewFocusCommand(EditTask* task, bool clearCursor);

// The line-command pass. A ':' command puts its text into the prefix field
// of the cursor line, notes the line as holding a pending line command and
// runs the pass. Both live in edit/line_commands.cpp (the line-command
// processor); the pass returns the number of commands that changed something.
void LineCommandNotePending(EditTask* task, LineRecord* line);
int LineCommandsProcess(EditTask* task);

// PROFILE opens the property editor of the task's file profile through this
// hook, which the front end that has one sets at start (null: none yet).
using ProfileEditorOpen = void (*)(Session* session, const char* profileName);
void EditSetProfileEditor(ProfileEditorOpen open);
ProfileEditorOpen EditProfileEditor();
