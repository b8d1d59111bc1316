// The line-command processor: the commands typed into the prefix areas of a
// task's lines wait in the task's pending list until the next pass
// (LineCommandsProcess, declared with the command processor), which parses
// each one, pairs the block commands across passes, sends copy and move
// blocks to their A and B destinations, refuses conflicting commands and
// hands the work to the line-command workers.
#pragma once

#include <cstdint>

#include "core/lists.h"

struct Session;
struct EditTask;
struct LineRecord;

constexpr int LINE_CMD_NAME_MAX = 11;
// Larger counts are cut to this one.
constexpr int32_t LINE_CMD_COUNT_MAX = 99999;
// Widest COLS ruler; ColsRulerText needs a buffer of COLS_RULER_MAX + 1 bytes.
constexpr int32_t COLS_RULER_MAX = 9999;

// One line whose prefix area was typed into since the last pass.
struct PendingLineCmd {
    ListNode links;
    LineRecord* line;  // null once the line left the task during a pass
    int32_t count;     // typed after the name; 0 when none
    int32_t handled;   // accepted (run, recorded, or refused in BROWSE): dropped after the pass
    int32_t noEffect;  // only recorded a block start or waits for a partner: not a change
    char name[LINE_CMD_NAME_MAX + 1];
};

// What a line command does.
enum LineCmdCode : int32_t {
    LCMD_LABEL = 0,
    LCMD_COL_LEFT = 1,
    LCMD_COL_LEFT_BLOCK = 2,
    LCMD_COL_RIGHT = 3,
    LCMD_COL_RIGHT_BLOCK = 4,
    LCMD_DATA_LEFT = 5,
    LCMD_DATA_LEFT_BLOCK = 6,
    LCMD_DATA_RIGHT = 7,
    LCMD_DATA_RIGHT_BLOCK = 8,
    LCMD_AFTER = 9,
    LCMD_BEFORE = 10,
    LCMD_BNDS = 11,
    LCMD_COPY = 12,
    LCMD_COPY_BLOCK = 13,
    LCMD_COLS = 14,
    LCMD_DELETE = 15,
    LCMD_DELETE_BLOCK = 16,
    LCMD_SHOW_FIRST = 17,
    LCMD_INSERT = 18,
    LCMD_SHOW_LAST = 19,
    LCMD_LOWER = 20,
    LCMD_LOWER_BLOCK = 21,
    LCMD_MOVE = 22,
    LCMD_MOVE_BLOCK = 23,
    LCMD_MASK = 24,
    LCMD_MAKE_DATA = 25,
    LCMD_MAKE_DATA_BLOCK = 26,
    LCMD_OVERLAY = 27,
    LCMD_OVERLAY_BLOCK = 28,
    LCMD_REPEAT = 29,
    LCMD_REPEAT_BLOCK = 30,
    LCMD_SHOW = 31,
    LCMD_TABS = 32,
    LCMD_TEXT_ENTRY = 33,
    LCMD_TEXT_FLOW = 34,
    LCMD_TEXT_JOIN = 35,
    LCMD_TEXT_SPLIT = 36,
    LCMD_UPPER = 37,
    LCMD_UPPER_BLOCK = 38,
    LCMD_EXCLUDE = 39,
    LCMD_EXCLUDE_BLOCK = 40,
    LCMD_SELECT = 41,
    LCMD_SELECT_BLOCK = 42,
};

// The block pairs of the task (EditTask::blockPairs), in this order.
enum LineCmdBlock : int {
    LBLOCK_COL_LEFT = 0, // ((
    LBLOCK_COL_RIGHT,    // ))
    LBLOCK_DATA_LEFT,    // <<
    LBLOCK_DATA_RIGHT,   // >>
    LBLOCK_COPY,         // CC
    LBLOCK_DELETE,       // DD
    LBLOCK_LOWER,        // LCC
    LBLOCK_MAKE_DATA,    // MDD
    LBLOCK_MOVE,         // MM
    LBLOCK_OVERLAY,      // OO
    LBLOCK_REPEAT,       // RR
    LBLOCK_UPPER,        // UCC
    LBLOCK_EXCLUDE,      // XX
    LBLOCK_SELECT,       // ZZ
};

struct LineCmdRow {
    const char* name;
    int32_t code;
    bool browse; // accepted in a BROWSE task
};

// The line-command names, searched in order; a row with an empty name ends
// it. The row "." takes every name that starts with a period (labels).
extern const LineCmdRow LineCmdTable[];
constexpr int LINE_CMD_TABLE_ROWS = 51;
// The row of an upper-case name; null when there is none.
const LineCmdRow* LineCmdFind(const char* name);

// The pending list (LineCommandNotePending adds to it).
bool TaskHasPendingLcmds(const EditTask* task);
// Unlinks and frees one entry; while a pass runs the entry is only marked
// (its line forgotten) and the pass frees it at its end.
void TaskDropPendingLcmd(EditTask* task, PendingLineCmd* entry);
// Drops the entry of a line that leaves the task (line deletion calls it).
void TaskDropPendingLcmdOf(EditTask* task, LineRecord* line);
// Empties the pending list (RESET, task destruction).
void TaskPendingLcmdsClear(EditTask* task);

// Runs one command of a pass: 0, or -1 when it was refused (the pass stops).
int LineCommandDispatch(EditTask* task, const LineCmdRow* row, PendingLineCmd* entry);

// A COLS ruler of the width (capped at COLS_RULER_MAX, with a notice the
// first time) into buffer, NUL-terminated; returns its length.
int32_t ColsRulerText(Session* session, char* buffer, int32_t width);
// Inserts count empty lines after the line and lays the profile's mask onto
// the first of them (the cursor line).
void LineApplyMask(EditTask* task, LineRecord* line, int32_t count);

// Forgets that the once-per-process COLS notice was shown.
void LineCommandsResetProcessStateForTests();
