// The line-command processor: the pending list of typed prefix commands, the
// pass that runs them, the pairing of block commands across passes, the A
// and B destinations, the conflicts between pending commands, the special
// lines (COLS, BNDS, MASK, TABS), labels and the show requests of F, L, S, X
// and XX. The line work itself is done by the workers in line_workers.cpp.
#include "edit/line_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/ruler_text.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/find_engine.h"
#include "edit/file_export.h"
#include "edit/line_workers.h"
#include "edit/locate.h"
#include "edit/text_flow.h"
#include "edit/typing.h"

// LineCmdFind scans this table until it meets the empty name, so that row has to stay last. Names
// are compared in capitals, which ParseEntry produces. Several spellings may share one code, as
// CO, COL and COLS do. The third field says whether the command may run in browse; RunEntry turns
// down the rows that hold false.
const LineCmdRow LineCmdTable[] = {
    {".", LCMD_LABEL, true},
    {"(", LCMD_COL_LEFT, false},
    {"((", LCMD_COL_LEFT_BLOCK, false},
    {")", LCMD_COL_RIGHT, false},
    {"))", LCMD_COL_RIGHT_BLOCK, false},
    {"<", LCMD_DATA_LEFT, false},
    {"<<", LCMD_DATA_LEFT_BLOCK, false},
    {">", LCMD_DATA_RIGHT, false},
    {">>", LCMD_DATA_RIGHT_BLOCK, false},
    {"A", LCMD_AFTER, false},
    {"B", LCMD_BEFORE, false},
    {"BN", LCMD_BNDS, false},
    {"BND", LCMD_BNDS, false},
    {"BNDS", LCMD_BNDS, false},
    {"C", LCMD_COPY, true},
    {"CC", LCMD_COPY_BLOCK, true},
    {"CO", LCMD_COLS, true},
    {"COL", LCMD_COLS, true},
    {"COLS", LCMD_COLS, true},
    {"D", LCMD_DELETE, false},
    {"DD", LCMD_DELETE_BLOCK, false},
    {"F", LCMD_SHOW_FIRST, true},
    {"I", LCMD_INSERT, false},
    {"L", LCMD_SHOW_LAST, true},
    {"LC", LCMD_LOWER, false},
    {"LCC", LCMD_LOWER_BLOCK, false},
    {"M", LCMD_MOVE, false},
    {"MM", LCMD_MOVE_BLOCK, false},
    {"MA", LCMD_MASK, false},
    {"MAS", LCMD_MASK, false},
    {"MASK", LCMD_MASK, false},
    {"MD", LCMD_MAKE_DATA, false},
    {"MDD", LCMD_MAKE_DATA_BLOCK, false},
    {"O", LCMD_OVERLAY, false},
    {"OO", LCMD_OVERLAY_BLOCK, false},
    {"R", LCMD_REPEAT, false},
    {"RR", LCMD_REPEAT_BLOCK, false},
    {"S", LCMD_SHOW, true},
    {"TA", LCMD_TABS, false},
    {"TAB", LCMD_TABS, false},
    {"TABS", LCMD_TABS, false},
    {"TE", LCMD_TEXT_ENTRY, false},
    {"TF", LCMD_TEXT_FLOW, false},
    {"TJ", LCMD_TEXT_JOIN, false},
    {"TS", LCMD_TEXT_SPLIT, false},
    {"UC", LCMD_UPPER, false},
    {"UCC", LCMD_UPPER_BLOCK, false},
    {"X", LCMD_EXCLUDE, true},
    {"XX", LCMD_EXCLUDE_BLOCK, true},
    {"Z", LCMD_SELECT, true},
    {"ZZ", LCMD_SELECT_BLOCK, true},
    {"", 0, false},
};

namespace {

constexpr int kPopup = 1;
// Used by ShiftComplete when neither the command nor ZSHIFT gives an amount of at least 1.
constexpr int32_t kDefaultShift = 2;
constexpr int32_t kSelectionEndColumn = 64000;

// Indexed by the LBLOCK_ number of a block, so the order here must match those constants. A name
// out of place would make the conflict messages point the user at the wrong command.
constexpr const char* kBlockNames[TASK_BLOCK_PAIRS] = {"((", "))", "<<", ">>", "CC",  "DD", "LCC",
                                                       "MDD", "MM", "OO", "RR", "UCC", "XX", "ZZ"};

// ShowConflict fills this in the order name, line number, pending name, pending line number; a
// changed wording has to keep that order of %s and %d.
constexpr const char* kConflictText =
    "Line command '%s' on line %d conflicts with line command '%s' on line %d.\n\n"
    "Manually alter line command to clear conflict or use RESET to clear pending line commands.";
constexpr const char* kPendingText =
    "Can not process line command '%s' on line %d when line command '%s' is pending on line %d.\n\n"
    "Use RESET to clear pending line commands.";

// The task whose pass is running (passes of one task do not nest, but a
// pass may run while another task's pass waits, so the outer one is kept).
struct PassScope {
    EditTask* task;
    // The scope that was current when this pass began, or null for the outermost pass.
    PassScope* outer;
};
// Head of the chain of running passes. The scopes are locals of LineCommandsProcess, so each must
// be unlinked before that function returns.
PassScope* g_pass = nullptr;

// Set once the user has been told that the COLS ruler is cut. It belongs to the process and not to
// a task, so the notice comes up once for all tasks together.
bool g_colsNoticeShown = false;

// The whole chain is searched, not just its head: a task whose pass waits beneath another task's
// pass still has entries in use.
bool InPass(const EditTask* task)
{
    for (const PassScope* p = g_pass; p != nullptr; p = p->outer)
        if (p->task == task)
            return true;
    return false;
}

void Refuse(EditTask* task, const char* text) { TaskMessage(task, text, kPopup, BEEP_EXCLAMATION); }

// The link pointers are taken as entry addresses with no offset applied, so the links member has
// to stay at the start of PendingLineCmd.
PendingLineCmd* FirstEntry(const EditTask* task) { return reinterpret_cast<PendingLineCmd*>(task->pendingLcmds.first); }
PendingLineCmd* NextEntry(const PendingLineCmd* e) { return reinterpret_cast<PendingLineCmd*>(e->links.next); }

bool IsPlaceholder(const LineRecord* line) { return line != nullptr && LineGetType(line) == LINE_EXCLUDED; }
bool IsTop(const LineRecord* line) { return line != nullptr && LineGetType(line) == LINE_TOP; }
bool IsBottom(const LineRecord* line) { return line != nullptr && LineGetType(line) == LINE_BOTTOM; }
// Unlike the three tests above, this one does not check for null; the caller has to do so first.
bool IsHexLine(const LineRecord* line)
{
    const int kind = LineGetType(line);
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}
bool IsBlankChar(char c) { return c == ' ' || c == '\0'; }

int32_t RecordNumber(const LineRecord* line) { return line != nullptr ? LineGetNumber(line) : 0; }

// True when the line is first, last or lies between them (first before last).
bool LineInRange(const LineRecord* line, const LineRecord* first, const LineRecord* last)
{
    // With last null the walk goes on to the end of the file. LineBlockPending uses that to ask
    // whether one line lies below another.
    for (const LineRecord* l = first; l != nullptr; l = LineBelow(l)) {
        if (l == line)
            return true;
        if (l == last)
            break;
    }
    return false;
}

bool RangesMeet(const LineRecord* f1, const LineRecord* l1, const LineRecord* f2, const LineRecord* l2)
{
    return LineInRange(f1, f2, l2) || LineInRange(f2, f1, l1);
}

// A pair with just its first line set is a block start that waits for its other end.
bool PairComplete(const LinePair& pair) { return pair.first != nullptr && pair.last != nullptr; }

// The shift amount or the repeat count of a block; null for the others.
int32_t* BlockAmount(EditTask* task, int block)
{
    // The four shift blocks must have consecutive numbers for this test, and shiftAmounts is
    // indexed by the block number itself.
    if (block >= LBLOCK_COL_LEFT && block <= LBLOCK_DATA_RIGHT)
        return &task->shiftAmounts[block];
    if (block == LBLOCK_REPEAT)
        return &task->repeatCount;
    return nullptr;
}

// The amount goes back to 0 together with the pair, so a completion has to read its shift amount
// or repeat count before it calls this.
void ClearPair(EditTask* task, int block)
{
    task->blockPairs[block] = LinePair{nullptr, nullptr};
    if (int32_t* amount = BlockAmount(task, block))
        *amount = 0;
}

void BlankPrefix(LineRecord* line)
{
    if (line != nullptr)
        LineSetPrefixCmd(line, "");
}

void BlankPairPrefixes(const LinePair& pair)
{
    BlankPrefix(pair.first);
    BlankPrefix(pair.last);
}

// Answers 0 without a session, and atoi also gives 0 for text that is not a number. ShiftComplete
// takes anything below 1 as no setting.
int32_t ZShift(EditTask* task)
{
    if (task->session == nullptr)
        return 0;
    return static_cast<int32_t>(atoi(VarGetValue(task->session, "ZSHIFT")));
}

void CursorColumnOne(EditTask* task) { TaskSetCursorCol(task, 1); }

// Puts the cursor on a line that is shown; a line off the screen is left
// alone.
void CursorToLineIfShown(EditTask* task, LineRecord* line)
{
    if (TaskRowOfLine(task, line) > 0)
        TaskSetCursorToLine(task, line);
}

// The data lines are renumbered after a command that adds, removes or
// reorders lines when the profile keeps numbers in full.
void RenumberIfFull(EditTask* task)
{
    if (task->profile != nullptr && task->profile->numberAuto == NUMAUTO_FULL && TaskNumberType(task) != NUMTYPE_NONE)
        EditRenumber(task);
}

LineRecord* FirstVisibleAfter(LineRecord* line)
{
    LineRecord* next = LineBelow(line);
    while (next != nullptr && !LineIsVisible(next))
        next = LineBelow(next);
    return next;
}

LineRecord* NearestVisibleAbove(LineRecord* line)
{
    LineRecord* above = LineAbove(line);
    while (above != nullptr && !LineIsVisible(above))
        above = LineAbove(above);
    return above;
}

// --- Conflict checks ------------------------------------------------------

void ShowConflict(EditTask* task, const char* name, const LineRecord* line, const char* pendingName,
                  const LineRecord* pendingLine)
{
    TaskMessageFmt(task, kPopup, BEEP_ASTERISK, kConflictText, name, RecordNumber(line), pendingName,
                   RecordNumber(pendingLine));
}

// A single-line form while its block form has a start pending.
bool SingleConflict(EditTask* task, const PendingLineCmd* e, int block)
{
    const LinePair& pair = task->blockPairs[block];
    if (pair.first == nullptr)
        return false;
    ShowConflict(task, e->name, e->line, kBlockNames[block], pair.first);
    return true;
}

// A range that covers the pending A or B line or a line of a pending block.
// skipBlock names a block left out of the check (-1: none).
bool RangeConflict(EditTask* task, const char* name, LineRecord* first, LineRecord* last, int skipBlock = -1)
{
    // The checks go A, B, then the blocks by number, and the first hit is the one reported. The
    // message is already out when this answers true, so callers just return -1.
    if (task->aLine != nullptr && LineInRange(task->aLine, first, last)) {
        ShowConflict(task, name, first, "A", task->aLine);
        return true;
    }
    if (task->bLine != nullptr && LineInRange(task->bLine, first, last)) {
        ShowConflict(task, name, first, "B", task->bLine);
        return true;
    }
    for (int i = 0; i < TASK_BLOCK_PAIRS; i++) {
        const LinePair& pair = task->blockPairs[i];
        // LineBlockPending leaves out its own block when the second end arrives; the recorded
        // first end lies inside the new range and would otherwise conflict with itself.
        if (i == skipBlock || pair.first == nullptr)
            continue;
        // A block with one end known covers just that line for now.
        const LineRecord* pairLast = pair.last != nullptr ? pair.last : pair.first;
        if (RangesMeet(first, last, pair.first, pairLast)) {
            ShowConflict(task, name, first, kBlockNames[i], pair.first);
            return true;
        }
    }
    return false;
}

// TE and TF wait for nothing: any pending destination or block start stops
// them. The last one set in the fixed order is named.
bool AnyPendingConflict(EditTask* task, const PendingLineCmd* e)
{
    const char* pendingName = nullptr;
    const LineRecord* pendingLine = nullptr;
    if (task->aLine != nullptr) {
        pendingName = "A";
        pendingLine = task->aLine;
    }
    if (task->bLine != nullptr) {
        pendingName = "B";
        pendingLine = task->bLine;
    }
    for (int i = 0; i < TASK_BLOCK_PAIRS; i++) {
        if (task->blockPairs[i].first != nullptr) {
            pendingName = kBlockNames[i];
            pendingLine = task->blockPairs[i].first;
        }
    }
    if (pendingName == nullptr)
        return false;
    TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, kPendingText, e->name, RecordNumber(e->line), pendingName,
                   RecordNumber(pendingLine));
    return true;
}

// The last line of a single-line form's range: count visible lines from the
// line on, the hidden lines among and after them included, never the
// bottom-of-file line.
LineRecord* CountedRangeEnd(EditTask* task, LineRecord* line, int32_t count)
{
    EditFileReadAll(task);
    int32_t remaining = std::max(count, 1) - 1;
    LineRecord* last = line;
    for (LineRecord* next = LineBelow(last); next != nullptr && !IsBottom(next); next = LineBelow(last)) {
        if (LineIsVisible(next)) {
            if (remaining == 0)
                break;
            remaining--;
        }
        last = next;
    }
    return last;
}

// --- Show requests ----------------------------------------------------------

void RequestShow(EditTask* task, LineRecord* top, LineRecord* show)
{
    // Nothing moves on the screen yet. LineCmdShowFixup acts on the request at the end of the
    // pass, so a later request in the same pass replaces this one. A null top leaves the top line
    // as it is.
    task->showRequest = 1;
    task->showTopLine = top;
    task->showLine = show;
}

// After X and XX: the view keeps a top line that is still shown, looking
// upward from a top line that the block hid.
void RequestShowAfterExclude(EditTask* task, LineRecord* blockFirst)
{
    LineRecord* top = TaskTopLine(task);
    // When the block began at the top line, the search goes up to what stood before it; in the
    // other cases it goes down from the top line. A top line that is still shown and is no
    // placeholder is found at the first step.
    const bool upward = top == blockFirst;
    LineRecord* found = nullptr;
    for (LineRecord* l = top; l != nullptr; l = upward ? LineAbove(l) : LineBelow(l)) {
        if (LineIsVisible(l) && !IsPlaceholder(l)) {
            found = l;
            break;
        }
    }
    // With no shown line in that direction no request is made, and the view is left as it is.
    if (found == nullptr)
        return;
    // A placeholder may be replaced when the markers are rebuilt, so the record below it is
    // remembered instead. That record is hidden; the fixup climbs from it to whatever visible line
    // stands above.
    LineRecord* show = IsPlaceholder(blockFirst) && LineBelow(blockFirst) != nullptr ? LineBelow(blockFirst)
                                                                                       : blockFirst;
    RequestShow(task, found, show);
}

// Honours the show request once, at the end of a pass.
void LineCmdShowFixup(EditTask* task)
{
    if (task->showRequest == 0)
        return;
    // Cleared before the work, so the request is honoured once even if a later pass makes none.
    task->showRequest = 0;
    ExcludeMarkersRebuild(task);
    // Read after the rebuild: a placeholder it replaced is forgotten there.
    LineRecord* top = task->showTopLine;
    LineRecord* show = task->showLine;
    task->showTopLine = nullptr;
    task->showLine = nullptr;
    if (top != nullptr)
        TaskSetTopLine(task, top);
    // A line inside an excluded run cannot hold the cursor; the nearest visible line above takes
    // its place.
    if (show != nullptr && !LineIsVisible(show))
        show = NearestVisibleAbove(show);
    // The frame must be filled for the new top line before the row of a line is asked for, or the
    // answer would describe the old screen.
    TaskFrameFill(task);
    if (show != nullptr && TaskRowOfLine(task, show) > 0)
        TaskSetCursorToLine(task, show);
    else
        TaskSetCursorRow(task, 1);
    CursorColumnOne(task);
    task->repaint = 1;
    task->caretPending = 1;
}

// --- Completion of blocks ---------------------------------------------------

using BlockComplete = int (*)(EditTask* task);

// Declared early because a completed copy or move with no destination falls through to the
// overlay, which is defined further down.
int OverlayBlockComplete(EditTask* task);

// A waiting CREATE or REPLACE takes the block that has just completed.
int WaitingWriteComplete(EditTask* task, int)
{
    task->writeWaiting = 0;
    char name[TASK_TEXT_FIELD + 1];
    // The writer gets its own copy of the name, so changes to the task's field during the write do
    // not reach it. The block pair is left recorded on the task, since BlockWriteFile is handed no
    // range.
    memcpy(name, task->writeFileName, sizeof name);
    BlockWriteFile(task, name, task->writeKind);
    return 0;
}

using BlockWorker = void (*)(EditTask*, LineRecord*, LineRecord*, LineRecord*, int32_t);

// A complete copy or move block goes to the waiting CREATE or REPLACE, else
// to the A destination, else to the B destination, else it completes a
// waiting overlay block.
int CopyOrMoveComplete(EditTask* task, int block, BlockWorker worker)
{
    // Copied by value: ClearPair wipes the task's pair before the worker runs, and the worker
    // still needs both ends.
    const LinePair pair = task->blockPairs[block];
    // What a completion returns becomes the entry's noEffect. 1 means nothing was changed and
    // takes the command off the count of the pass; 0 lets it count.
    if (!PairComplete(pair))
        return 1;
    if (task->writeWaiting != 0)
        return WaitingWriteComplete(task, block);
    LineRecord* destination = nullptr;
    int32_t count = 1;
    if (task->aLine != nullptr) {
        BlankPrefix(task->aLine);
        // The workers put the block in front of the line they are given. B therefore passes its
        // own line, while A passes the next visible line below.
        destination = FirstVisibleAfter(task->aLine);
        count = task->aCount;
        task->aLine = nullptr;
        task->aCount = 0;
    } else if (task->bLine != nullptr) {
        BlankPrefix(task->bLine);
        destination = task->bLine;
        count = task->bCount;
        task->bLine = nullptr;
        task->bCount = 0;
    } else {
        // Without a complete overlay target this answers 1 and clears nothing, so the block and
        // its prefixes stay until a later A, B or O.
        return OverlayBlockComplete(task);
    }
    // Prefixes and pair go before the worker moves lines about, so the task no longer holds the
    // finished block while the line list changes.
    BlankPairPrefixes(pair);
    ClearPair(task, block);
    if (destination != nullptr)
        worker(task, pair.first, pair.last, destination, std::max(count, 1));
    RenumberIfFull(task);
    return 0;
}

int CopyBlockComplete(EditTask* task) { return CopyOrMoveComplete(task, LBLOCK_COPY, LinesCopy); }
int MoveBlockComplete(EditTask* task) { return CopyOrMoveComplete(task, LBLOCK_MOVE, LinesMove); }

int OverlayBlockComplete(EditTask* task)
{
    // Reached from both sides: when the O lines are complete and when a copy or move block is. The
    // work starts once target and source are both there, in whichever order they were typed, and a
    // complete copy block is preferred to a move block.
    const LinePair target = task->blockPairs[LBLOCK_OVERLAY];
    if (!PairComplete(target))
        return 1;
    const LinePair copy = task->blockPairs[LBLOCK_COPY];
    const LinePair move = task->blockPairs[LBLOCK_MOVE];
    if (PairComplete(copy)) {
        BlankPairPrefixes(target);
        BlankPairPrefixes(copy);
        ClearPair(task, LBLOCK_OVERLAY);
        ClearPair(task, LBLOCK_COPY);
        LinesOverlay(task, target.first, target.last, copy.first, copy.last);
    } else if (PairComplete(move)) {
        BlankPairPrefixes(target);
        BlankPairPrefixes(move);
        ClearPair(task, LBLOCK_OVERLAY);
        ClearPair(task, LBLOCK_MOVE);
        // The source lines of a move are deleted only after LinesOverlay has answered 0. With
        // another answer they stay in the file and the user is told, though the pairs and prefixes
        // are already cleared.
        if (LinesOverlay(task, target.first, target.last, move.first, move.last) == 0)
            LinesDelete(task, move.first, move.last);
        else
            TaskMessage(task, "O/OO incomplete, M/MM lines not deleted.", kPopup, BEEP_ASTERISK);
    } else {
        return 1;
    }
    CursorColumnOne(task);
    RenumberIfFull(task);
    return 0;
}

using RangeWorker = void (*)(EditTask*, LineRecord*, LineRecord*);
using AmountWorker = void (*)(EditTask*, LineRecord*, LineRecord*, int32_t);

// The common steps of the simple blocks: prefixes blanked, the pair cleared,
// the worker run on the range.
int SimpleComplete(EditTask* task, int block, RangeWorker worker, bool renumber)
{
    const LinePair pair = task->blockPairs[block];
    if (!PairComplete(pair))
        return 1;
    BlankPairPrefixes(pair);
    ClearPair(task, block);
    worker(task, pair.first, pair.last);
    CursorColumnOne(task);
    // Only MD asks for this among the users of this function; the two case changes leave the
    // number of lines and their order alone.
    if (renumber)
        RenumberIfFull(task);
    return 0;
}

int ShiftComplete(EditTask* task, int block, AmountWorker worker)
{
    const LinePair pair = task->blockPairs[block];
    if (!PairComplete(pair))
        return 1;
    // Read before ClearPair sets it to 0. An amount of 0 comes from a shift typed without a
    // number: with ZSHIFT at 4 it becomes 4, with ZSHIFT missing or below 1 it becomes
    // kDefaultShift, so a plain > moves by 2.
    int32_t amount = task->shiftAmounts[block];
    if (amount <= 0) {
        const int32_t zshift = ZShift(task);
        amount = zshift >= 1 ? zshift : kDefaultShift;
    }
    BlankPairPrefixes(pair);
    ClearPair(task, block);
    worker(task, pair.first, pair.last, amount);
    CursorColumnOne(task);
    return 0;
}

int ColLeftComplete(EditTask* task) { return ShiftComplete(task, LBLOCK_COL_LEFT, LinesColShiftLeft); }
int ColRightComplete(EditTask* task) { return ShiftComplete(task, LBLOCK_COL_RIGHT, LinesColShiftRight); }
int DataLeftComplete(EditTask* task) { return ShiftComplete(task, LBLOCK_DATA_LEFT, LinesDataShiftLeft); }
int DataRightComplete(EditTask* task) { return ShiftComplete(task, LBLOCK_DATA_RIGHT, LinesDataShiftRight); }
int LowerComplete(EditTask* task) { return SimpleComplete(task, LBLOCK_LOWER, LinesToLower, false); }
int UpperComplete(EditTask* task) { return SimpleComplete(task, LBLOCK_UPPER, LinesToUpper, false); }
int MakeDataComplete(EditTask* task) { return SimpleComplete(task, LBLOCK_MAKE_DATA, LinesMakeData, true); }

int DeleteBlockComplete(EditTask* task)
{
    const LinePair pair = task->blockPairs[LBLOCK_DELETE];
    if (!PairComplete(pair))
        return 1;
    // The prefixes are not blanked here as in the other completions, because the lines that carry
    // them are about to go.
    ClearPair(task, LBLOCK_DELETE);
    LinesDelete(task, pair.first, pair.last);
    RenumberIfFull(task);
    return 0;
}

int RepeatBlockComplete(EditTask* task)
{
    const LinePair pair = task->blockPairs[LBLOCK_REPEAT];
    if (!PairComplete(pair))
        return 1;
    // Taken before ClearPair, which resets the count of this block to 0.
    const int32_t count = std::max(task->repeatCount, 1);
    BlankPairPrefixes(pair);
    ClearPair(task, LBLOCK_REPEAT);
    LinesRepeat(task, pair.first, pair.last, count);
    RenumberIfFull(task);
    return 0;
}

// Excluding also asks for the view to be put right at the end of the pass.
int ExcludeBlockComplete(EditTask* task)
{
    const LinePair pair = task->blockPairs[LBLOCK_EXCLUDE];
    if (!PairComplete(pair))
        return 1;
    BlankPairPrefixes(pair);
    ClearPair(task, LBLOCK_EXCLUDE);
    // The lines must be hidden before RequestShowAfterExclude looks for a top line, as it goes by
    // what is visible at that moment.
    LinesExclude(task, pair.first, pair.last);
    CursorColumnOne(task);
    RequestShowAfterExclude(task, pair.first);
    return 0;
}

// Z and ZZ: the block becomes the whole-line selection. The pair stays: it is
// the selection's marked range until the selection is reset.
int LineBlockMark(EditTask* task)
{
    const LinePair pair = task->blockPairs[LBLOCK_SELECT];
    if (!PairComplete(pair))
        return 1;
    LineRecord* start = IsTop(pair.first) ? LineBelow(pair.first) : pair.first;
    LineRecord* end = IsBottom(pair.last) ? pair.last : LineBelow(pair.last);
    if (end == nullptr)
        end = TaskLastLine(task);
    task->selMode = 3;
    task->selFirst = start;
    task->selEnd = end;
    task->selStartCol = 1;
    task->selEndCol = kSelectionEndColumn;
    // Each line also carries its own selected columns, so the whole range has to be marked,
    // pair.last included.
    for (LineRecord* l = pair.first; l != nullptr; l = LineBelow(l)) {
        LineSetColStart(l, 1);
        LineSetColEnd(l, kSelectionEndColumn);
        if (l == pair.last)
            break;
    }
    // Prefixes go but the pair is kept, so a further Z or ZZ is refused as long as it is recorded.
    BlankPairPrefixes(pair);
    CursorColumnOne(task);
    task->repaint = 1;
    return 0;
}

// --- Block pairing ------------------------------------------------------------

// The pairing step of every doubled form: the first end is recorded, the
// second completes the block (in any order, in this pass or a later one).
int LineBlockPending(EditTask* task, PendingLineCmd* e, int block, int32_t defaultAmount, BlockComplete complete)
{
    LinePair& pair = task->blockPairs[block];
    int32_t* amount = BlockAmount(task, block);
    if (pair.first == nullptr) {
        if (RangeConflict(task, e->name, e->line, e->line))
            return -1;
        // The entry is finished once the pair records the line, and it leaves the list at the end
        // of the pass. The typed prefix is not blanked, so the user sees what is waiting. With
        // noEffect set, a lone CC leaves the count of the pass at 0.
        e->handled = 1;
        e->noEffect = 1;
        // The number typed at the first end is kept on the task, because this entry will be gone
        // when the other end comes.
        if (amount != nullptr)
            *amount = std::max(e->count, 0);
        pair = LinePair{e->line, nullptr};
        return 0;
    }
    // Both ends are already known and the block waits for something else, for example CC twice
    // with no A or B yet. A third end would belong to no block.
    if (pair.last != nullptr) {
        TaskMessageFmt(task, kPopup, BEEP_ASTERISK,
                       "%s line block already pending, do RESET or clear one of the %s line commands.",
                       kBlockNames[block], kBlockNames[block]);
        return -1;
    }
    // The start line met again is not a second end; the block goes on waiting.
    if (pair.first == e->line) {
        e->handled = 1;
        e->noEffect = 1;
        return 0;
    }
    LineRecord* first = pair.first;
    LineRecord* last = e->line;
    // The walk goes down from the recorded end. If it does not meet the new line, that line lies
    // above and the two are exchanged, so the pair is stored top line first, as LineInRange and
    // the workers need it.
    if (!LineInRange(last, first, nullptr))
        std::swap(first, last);
    // On a conflict the entry is not marked handled and the pair keeps its first end. The command
    // stays in the list and is tried again in the next pass.
    if (RangeConflict(task, e->name, first, last, block))
        return -1;
    e->handled = 1;
    if (amount != nullptr) {
        // The larger of the two typed numbers counts, whichever end has it: >>5 with a plain >>
        // gives 5, and >>3 with >>5 gives 5 as well. With no number at either end the default is
        // used.
        const int32_t typed = std::max(*amount, e->count);
        *amount = typed > 0 ? typed : defaultAmount;
    }
    // Stored before the call, since a completion is given just the task and reads its range from
    // there.
    pair = LinePair{first, last};
    e->noEffect = complete(task);
    return 0;
}

// A single-line form: the block of its range is made at once and completed.
// amount is stored as the block's amount where it has one.
int SingleForm(EditTask* task, PendingLineCmd* e, int block, LineRecord* last, int32_t amount,
               BlockComplete complete)
{
    // Goes first, because it makes sure the pair is free. That is also why the range check below
    // needs no block left out.
    if (SingleConflict(task, e, block))
        return -1;
    if (RangeConflict(task, e->name, e->line, last))
        return -1;
    e->handled = 1;
    // From here on the single form looks like a finished block, so both forms share one completion
    // and wait for a destination in the same way.
    task->blockPairs[block] = LinePair{e->line, last};
    if (int32_t* slot = BlockAmount(task, block))
        *slot = amount;
    e->noEffect = complete(task);
    return 0;
}

// The amount of 0 goes nowhere: the blocks marked as ranged have no amount slot, and the count has
// already been spent on the range.
int RangedForm(EditTask* task, PendingLineCmd* e, int block, BlockComplete complete)
{
    return SingleForm(task, e, block, CountedRangeEnd(task, e->line, e->count), 0, complete);
}

// --- Commands -----------------------------------------------------------------

bool IsLabelLetter(char c) { return isalpha(static_cast<unsigned char>(c)) != 0; }

int LabelCommand(EditTask* task, PendingLineCmd* e)
{
    LineRecord* line = e->line;
    if (RangeConflict(task, "LABEL", line, line))
        return -1;
    CursorColumnOne(task);
    const char first = e->name[1];
    // name[0] is the period. A period alone leaves the terminator here, which is no letter, and is
    // refused with the same message.
    if (!IsLabelLetter(first) || first == 'Z' || first == 'z') {
        Refuse(task, "Label name must be a-z/A-Z chars, Z not allowed as first character.");
        return -1;
    }
    e->handled = 1;
    BlankPrefix(line);
    LineSetLabel(line, "");
    // Letters are copied until the first other character or until the field is full; the extra
    // byte holds the terminator. ParseEntry ends a name at a digit, so .a1 arrives as .A with a
    // count of 1 and gives the label .A.
    char label[LINE_LABEL_FIELD + 1] = ".";
    int n = 1;
    for (const char* p = e->name + 1; IsLabelLetter(*p) && n < LINE_LABEL_FIELD; p++)
        label[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    label[n] = '\0';
    // A label names one line: it leaves the line that had it.
    for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
        if (LineLabelEquals(l, label))
            LineSetLabel(l, "");
    LineSetLabel(line, label);
    return 0;
}

// A and I typed on the bottom-of-file line stand for the last shown line.
LineRecord* MoveOffBottom(EditTask* task, PendingLineCmd* e, const char* refusal, const char* rewrite)
{
    // Returns the line that takes over the command, or null after a refusal. A line above that
    // already has something typed in its prefix is not used, since A would overwrite that text.
    LineRecord* above = NearestVisibleAbove(e->line);
    if (above == nullptr || LineHasPrefixCmd(above)) {
        Refuse(task, refusal);
        return nullptr;
    }
    BlankPrefix(e->line);
    if (rewrite != nullptr) {
        LineSetPrefixCmd(above, rewrite);
        CursorToLineIfShown(task, above);
    }
    return above;
}

int DestinationCommand(EditTask* task, PendingLineCmd* e, bool after)
{
    // One destination at a time may wait, whether it is A or B.
    if (task->aLine != nullptr || task->bLine != nullptr) {
        const bool a = task->aLine != nullptr;
        ShowConflict(task, e->name, e->line, a ? "A" : "B", a ? task->aLine : task->bLine);
        return -1;
    }
    LineRecord* line = e->line;
    if (RangeConflict(task, e->name, line, line))
        return -1;
    // B needs no such step: in front of the bottom-of-file line is a valid place for text.
    if (after && IsBottom(line)) {
        line = MoveOffBottom(task, e, "A not allowed on BOF line.", "A");
        if (line == nullptr)
            return -1;
    }
    e->handled = 1;
    const int32_t count = std::max(e->count, 1);
    // A complete copy block is used before a complete move block; the other one stays pending.
    const bool copy = PairComplete(task->blockPairs[LBLOCK_COPY]);
    const bool move = !copy && PairComplete(task->blockPairs[LBLOCK_MOVE]);
    if (!copy && !move) {
        // Only recorded: it waits for a block and changes nothing yet.
        e->noEffect = 1;
        if (after) {
            task->aLine = line;
            task->aCount = count;
        } else {
            task->bLine = line;
            task->bCount = count;
        }
        return 0;
    }
    const int block = copy ? LBLOCK_COPY : LBLOCK_MOVE;
    const LinePair pair = task->blockPairs[block];
    // Found before the worker changes the lines around it. As in CopyOrMoveComplete, A passes over
    // a hidden run and B uses its own line.
    LineRecord* destination = after ? FirstVisibleAfter(line) : line;
    BlankPrefix(line);
    BlankPairPrefixes(pair);
    ClearPair(task, block);
    if (destination != nullptr)
        (copy ? LinesCopy : LinesMove)(task, pair.first, pair.last, destination, count);
    RenumberIfFull(task);
    return 0;
}

// --- Special lines --------------------------------------------------------------

// The BNDS, MASK and TABS texts: trailing blanks go.
int32_t TrimmedLength(const char* text, int32_t n)
{
    // Text of nothing but blanks comes out with length 0.
    while (n > 0 && text[n - 1] == ' ')
        n--;
    return n;
}

// Bounds are columns counted from 1 and out is indexed from 0: bounds 5 and 72 put < at index 4
// and > at index 71, giving a length of 72. A bound outside the record is left out, and with equal
// bounds the > replaces the <. out must have room for maxRecLen characters, as all of it is
// blanked first.
int32_t BndsText(EditTask* task, char* out, int32_t maxRecLen)
{
    memset(out, ' ', static_cast<size_t>(maxRecLen));
    const int32_t left = TaskLeftBound(task);
    const int32_t right = TaskRightBound(task);
    if (left >= 1 && left <= maxRecLen)
        out[left - 1] = '<';
    if (right >= 1 && right <= maxRecLen)
        out[right - 1] = '>';
    return TrimmedLength(out, maxRecLen);
}

int32_t MaskText(EditTask* task, char* out, int32_t maxRecLen)
{
    // Without a profile the line comes out empty. A mask longer than the record is cut, and no
    // terminator is written; the returned length tells where the text ends.
    const char* mask = task->profile != nullptr ? task->profile->maskLine : "";
    const int32_t n = std::min(static_cast<int32_t>(strlen(mask)), maxRecLen);
    memcpy(out, mask, static_cast<size_t>(n));
    return TrimmedLength(out, n);
}

int32_t TabsText(EditTask* task, char* out, int32_t maxRecLen)
{
    memset(out, ' ', static_cast<size_t>(maxRecLen));
    const int32_t* tabs = TaskTabColumns(task);
    // The list of tab columns ends at the first 0 or after PROF_TAB_SLOTS entries. A column beyond
    // the record length is skipped without ending the loop, and a null list gives an empty line.
    for (int i = 0; tabs != nullptr && i < PROF_TAB_SLOTS && tabs[i] != 0; i++)
        if (tabs[i] >= 1 && tabs[i] <= maxRecLen)
            out[tabs[i] - 1] = '*';
    return TrimmedLength(out, maxRecLen);
}

// Builds a special line and puts it above the command's line; special lines
// do not modify the file.
int SpecialLineCommand(EditTask* task, PendingLineCmd* e, int kind, const char* rangeName)
{
    LineRecord* line = e->line;
    // rangeName is the full name of the command, so a conflict of BN is reported as BNDS.
    if (RangeConflict(task, rangeName, line, line))
        return -1;
    e->handled = 1;
    const int32_t maxRecLen = std::max(TaskMaxRecLen(task), 1);
    char* text = TaskGetRecordBuffer(task);
    if (text == nullptr)
        return 0;
    int32_t length = 0;
    switch (kind) {
    case LINE_COLS:
        // The ruler never needs more than its cap (the record buffer may be
        // shorter than the cap for short records).
        if (maxRecLen <= COLS_RULER_MAX) {
            length = ColsRulerText(task->session, text, maxRecLen);
        } else {
            static char ruler[COLS_RULER_MAX + 1];
            // The full record length is passed on purpose of the check in ColsRulerText: it cuts
            // the width itself and, seeing a value above the cap, posts its notice.
            length = ColsRulerText(task->session, ruler, maxRecLen);
            memcpy(text, ruler, static_cast<size_t>(length));
        }
        break;
    case LINE_BNDS: length = BndsText(task, text, maxRecLen); break;
    case LINE_MASK: length = MaskText(task, text, maxRecLen); break;
    default: length = TabsText(task, text, maxRecLen); break;
    }
    // Put back after the insertion, so a file that was unchanged stays unchanged and one that was
    // already modified stays modified.
    const int32_t modified = task->modified;
    BlankPrefix(line);
    CursorToLineIfShown(task, line);
    LineRecord* fresh = LineNew(task, text, length);
    TaskFreeRecordBuffer(task, text);
    if (fresh == nullptr)
        return 0;
    LineSetType(fresh, kind);
    LineSetVisible(fresh, 1);
    TaskInsertLineBefore(task, line, fresh);
    task->modified = modified;
    CursorColumnOne(task);
    TaskFrameFill(task);
    // The frame has just been filled, so row 0 means the new line did not fit on the screen.
    // Making it the top line brings it into view for the cursor step that follows.
    if (TaskRowOfLine(task, fresh) == 0)
        TaskSetTopLine(task, fresh);
    CursorToLineIfShown(task, fresh);
    task->repaint = 1;
    return 0;
}

// --- Show and insert ----------------------------------------------------------------

// F and L: the first or the last count lines of an excluded run are shown.
int ShowEndsCommand(EditTask* task, PendingLineCmd* e, bool first)
{
    LineRecord* line = e->line;
    if (RangeConflict(task, e->name, line, line))
        return -1;
    if (!IsPlaceholder(line)) {
        Refuse(task, first ? "FIRST only allowed on excluded line." : "LAST only allowed on excluded line.");
        return -1;
    }
    e->handled = 1;
    // Limited to the size of the run: F3 on ten excluded lines shows the first three, and L20
    // shows all ten.
    int32_t count = std::min(std::max(e->count, 1), LineGetExcludedCount(line));
    LineRecord* runFirst = LineBelow(line);
    LineRecord* runLast = LineRangeEnd(line);
    LineRecord* shown = nullptr;
    if (runFirst != nullptr && !LineIsVisible(runFirst)) {
        if (first) {
            // The step turns to null after runLast, so the last line of the run is still handled
            // but nothing below it is touched.
            for (LineRecord* l = runFirst; l != nullptr && count > 0; l = l == runLast ? nullptr : LineBelow(l)) {
                if (LineIsVisible(l))
                    continue;
                LineSetVisible(l, 1);
                // Going down, the first line shown is the topmost, so it is kept.
                shown = shown != nullptr ? shown : l;
                count--;
            }
        } else {
            for (LineRecord* l = runLast; l != nullptr && count > 0; l = l == runFirst ? nullptr : LineAbove(l)) {
                if (LineIsVisible(l))
                    continue;
                LineSetVisible(l, 1);
                // Going up, each line shown lies above the one before, so overwriting ends with
                // the topmost. F and L thus both send the cursor to the highest line they
                // revealed.
                shown = l;
                count--;
            }
        }
    }
    LineRecord* top = TaskTopLine(task);
    // A placeholder is not kept as the top line, because the rebuild in the fixup may replace it;
    // null leaves the choice of the top line alone.
    RequestShow(task, IsPlaceholder(top) ? nullptr : top, shown);
    return 0;
}

int ShowCommand(EditTask* task, PendingLineCmd* e)
{
    LineRecord* line = e->line;
    if (RangeConflict(task, e->name, line, line))
        return -1;
    if (!IsPlaceholder(line)) {
        Refuse(task, "S line command only allowed on exclude line.");
        return -1;
    }
    e->handled = 1;
    // Read before LinesShow changes what is visible, so the view can return to where it was.
    LineRecord* top = TaskTopLine(task);
    LineRecord* shown = LinesShow(task, line, std::max(e->count, 1));
    RequestShow(task, top, shown);
    return 0;
}

int InsertCommand(EditTask* task, PendingLineCmd* e)
{
    LineRecord* line = e->line;
    if (RangeConflict(task, e->name, line, line))
        return -1;
    if (IsBottom(line)) {
        line = MoveOffBottom(task, e, "I not allowed on BOF line.", nullptr);
        if (line == nullptr)
            return -1;
    }
    const int32_t count = std::max(e->count, 1);
    e->handled = 1;
    BlankPrefix(line);
    CursorToLineIfShown(task, line);
    // The new lines go in front of the next shown line (after a hidden run).
    LineRecord* at = FirstVisibleAfter(line);
    // The anchor was looked up before this call. New lines go in front of it, so afterwards the
    // line directly above the anchor is the last one inserted.
    LineApplyMask(task, line, count);
    LineRecord* last = at != nullptr ? LineAbove(at) : nullptr;
    // If the line above the anchor is not a fresh insert, nothing was added there and the recorded
    // insert range is left as it was.
    if (last == nullptr || last == line || !LineIsInsertPending(last))
        return 0;
    LineRecord* first = last;
    // Climbs at most count - 1 lines, so for I3 it takes two steps from the last new line to the
    // first. It also stops below the command's own line and at a line that is not a pending
    // insert.
    for (int32_t n = 1; n < count && LineAbove(first) != line && LineIsInsertPending(LineAbove(first)); n++)
        first = LineAbove(first);
    task->inserted.first = first;
    task->inserted.last = last;
    return 0;
}

// --- Text entry, flow, join and split -------------------------------------------------

int TextEntryCommand(EditTask* task, PendingLineCmd* e)
{
    // A refusal of TE itself marks the entry handled, so it is not tried again. A conflict with a
    // pending command does not, and TE then stays in the list until the conflict is cleared.
    if (TaskHexMode(task)) {
        e->handled = 1;
        Refuse(task, "TE not allowed in hex mode.");
        return -1;
    }
    if (AnyPendingConflict(task, e))
        return -1;
    if (TaskRecfm(task) == RECFM_FIXED) {
        e->handled = 1;
        Refuse(task, "TE only allowed with variable record format files, TE ignored.");
        return -1;
    }
    const int32_t numberType = TaskNumberType(task);
    const int32_t cols = task->session != nullptr ? SessCols(task->session) : 0;
    // A typed number is the width; otherwise it is the screen width less the prefix and one more
    // column: 80 columns with a prefix of 8 give 71. Without a session the columns are 0, the
    // width falls below 8, and a TE without a number is refused.
    int32_t width = e->count > 0 ? e->count : cols - TaskPrefixWidth(task) - 1;
    // The file then limits the width: TE100 comes down to 71 with standard or COBOL-standard
    // numbers, and to one less than the record length in other files.
    if (numberType == NUMTYPE_STANDARD || numberType == NUMTYPE_COBSTD)
        width = std::min(width, 71);
    else
        width = std::min(width, TaskMaxRecLen(task) - 1);
    if (width < 8) {
        e->handled = 1;
        Refuse(task, "TE width insufficient, TE ignored.");
        return -1;
    }
    if (numberType != NUMTYPE_COBOL && numberType != NUMTYPE_COBSTD)
        TaskSetLeftColumn(task, 0);
    LineRecord* line = e->line;
    BlankPrefix(line);
    // Looked up before the insertion, as in InsertCommand, so that the new line can be found
    // directly above it.
    LineRecord* at = FirstVisibleAfter(line);
    LinesInsertEmpty(task, line, 1);
    LineRecord* fresh = at != nullptr ? LineAbove(at) : nullptr;
    if (fresh != nullptr && fresh != line && LineIsInsertPending(fresh)) {
        task->inserted.first = fresh;
        task->inserted.last = fresh;
    }
    e->handled = 1;
    // The cursor is read after the insertion, and its column less the prefix width is the indent.
    // An indent beyond the width refuses the entry mode, but the empty line is already in the file
    // and stays there.
    if (TaskCursorCol(task) - TaskPrefixWidth(task) > width) {
        Refuse(task, "TE right bound less than current indent, TE ignored.");
        return -1;
    }
    // Set as the last step, so a refusal on the way leaves the earlier value in place.
    task->textEntryWidth = width;
    return 0;
}

int TextFlowCommand(EditTask* task, PendingLineCmd* e)
{
    if (TaskHexMode(task)) {
        e->handled = 1;
        Refuse(task, "TF not allowed in hex mode.");
        return -1;
    }
    if (AnyPendingConflict(task, e))
        return -1;
    LineRecord* line = e->line;
    BlankPrefix(line);
    e->handled = 1;
    // This refusal and the next one answer 0, not -1: the prefix is blanked, the command is
    // dropped and the pass goes on to the entries after it.
    if (TaskNumberType(task) != NUMTYPE_NONE) {
        CursorColumnOne(task);
        task->repaint = 1;
        Refuse(task, "TF not allowed in line numbered file.");
        return 0;
    }
    if (!LineIsData(line)) {
        CursorColumnOne(task);
        task->repaint = 1;
        Refuse(task, "TF not allowed on non-text line.");
        return 0;
    }
    TextFlow(task, line, e->count);
    return 0;
}

int TextJoinCommand(EditTask* task, PendingLineCmd* e)
{
    LineRecord* line = e->line;
    LineRecord* next = LineBelow(line);
    // The line below is part of the range because its text is taken into this one; a pending
    // command on it would be left pointing at a joined line.
    if (RangeConflict(task, e->name, line, next != nullptr ? next : line))
        return -1;
    BlankPrefix(line);
    e->handled = 1;
    if (!LineIsData(line) || !LineIsData(next)) {
        Refuse(task, "TJ not allowed on non-text line.");
        return -1;
    }
    LineJoinCmd(task, line);
    RenumberIfFull(task);
    return 0;
}

int TextSplitCommand(EditTask* task, PendingLineCmd* e)
{
    LineRecord* line = e->line;
    if (RangeConflict(task, e->name, line, line))
        return -1;
    BlankPrefix(line);
    // A typed number is the column. Otherwise the cursor's screen column is turned into a column
    // of the text: cursor at 18, a prefix of 8 and a left column of 40 give 18 - 8 + 40 = 50.
    const int32_t column =
        e->count > 0 ? e->count : TaskCursorCol(task) - TaskPrefixWidth(task) + TaskLeftColumn(task);
    e->handled = 1;
    if (!LineIsData(line)) {
        Refuse(task, "TS not allowed on non-text line.");
        return -1;
    }
    LineSplitAt(task, line, column);
    RenumberIfFull(task);
    return 0;
}

// --- The dispatcher ---------------------------------------------------------------------

bool AllowedOnTop(int32_t code)
{
    // These three put their text below the line, so the top-of-file line can carry them.
    return code == LCMD_AFTER || code == LCMD_INSERT || code == LCMD_TEXT_ENTRY;
}

bool AllowedOnBottom(int32_t code)
{
    switch (code) {
    case LCMD_AFTER:
    case LCMD_BEFORE:
    case LCMD_BNDS:
    case LCMD_COLS:
    case LCMD_INSERT:
    case LCMD_MASK:
    case LCMD_TABS:
        return true;
    default:
        return false;
    }
}

// The doubled forms and their blocks, defaults and completions.
struct BlockForm {
    int32_t code;
    int block;
    bool shiftDefault; // the default amount is ZSHIFT
    BlockComplete complete;
};

// A completion is given just the task and looks up its own block, so the block number in a row
// must be the one its completion reads.
constexpr BlockForm kBlockForms[] = {
    {LCMD_COL_LEFT_BLOCK, LBLOCK_COL_LEFT, true, ColLeftComplete},
    {LCMD_COL_RIGHT_BLOCK, LBLOCK_COL_RIGHT, true, ColRightComplete},
    {LCMD_DATA_LEFT_BLOCK, LBLOCK_DATA_LEFT, true, DataLeftComplete},
    {LCMD_DATA_RIGHT_BLOCK, LBLOCK_DATA_RIGHT, true, DataRightComplete},
    {LCMD_COPY_BLOCK, LBLOCK_COPY, false, CopyBlockComplete},
    {LCMD_DELETE_BLOCK, LBLOCK_DELETE, false, DeleteBlockComplete},
    {LCMD_LOWER_BLOCK, LBLOCK_LOWER, false, LowerComplete},
    {LCMD_MAKE_DATA_BLOCK, LBLOCK_MAKE_DATA, false, MakeDataComplete},
    {LCMD_MOVE_BLOCK, LBLOCK_MOVE, false, MoveBlockComplete},
    {LCMD_OVERLAY_BLOCK, LBLOCK_OVERLAY, false, OverlayBlockComplete},
    {LCMD_REPEAT_BLOCK, LBLOCK_REPEAT, false, RepeatBlockComplete},
    {LCMD_UPPER_BLOCK, LBLOCK_UPPER, false, UpperComplete},
    {LCMD_EXCLUDE_BLOCK, LBLOCK_EXCLUDE, false, ExcludeBlockComplete},
    {LCMD_SELECT_BLOCK, LBLOCK_SELECT, false, LineBlockMark},
};

// The single-line forms: the four shifts and R take the line alone (their
// count is an amount), the others the range of their count.
struct SingleFormRow {
    int32_t code;
    int block;
    bool ranged;
    BlockComplete complete;
};

constexpr SingleFormRow kSingleForms[] = {
    {LCMD_COL_LEFT, LBLOCK_COL_LEFT, false, ColLeftComplete},
    {LCMD_COL_RIGHT, LBLOCK_COL_RIGHT, false, ColRightComplete},
    {LCMD_DATA_LEFT, LBLOCK_DATA_LEFT, false, DataLeftComplete},
    {LCMD_DATA_RIGHT, LBLOCK_DATA_RIGHT, false, DataRightComplete},
    {LCMD_COPY, LBLOCK_COPY, true, CopyBlockComplete},
    {LCMD_DELETE, LBLOCK_DELETE, true, DeleteBlockComplete},
    {LCMD_LOWER, LBLOCK_LOWER, true, LowerComplete},
    {LCMD_MOVE, LBLOCK_MOVE, true, MoveBlockComplete},
    {LCMD_MAKE_DATA, LBLOCK_MAKE_DATA, true, MakeDataComplete},
    {LCMD_OVERLAY, LBLOCK_OVERLAY, true, OverlayBlockComplete},
    {LCMD_REPEAT, LBLOCK_REPEAT, false, RepeatBlockComplete},
    {LCMD_UPPER, LBLOCK_UPPER, true, UpperComplete},
    {LCMD_EXCLUDE, LBLOCK_EXCLUDE, true, ExcludeBlockComplete},
    {LCMD_SELECT, LBLOCK_SELECT, true, LineBlockMark},
};

int RunSingleForm(EditTask* task, PendingLineCmd* e, const SingleFormRow& form)
{
    if (form.ranged)
        return RangedForm(task, e, form.block, form.complete);
    // R counts copies (at least one); the shifts take their count as the
    // amount (0: the default at completion).
    const int32_t amount = form.code == LCMD_REPEAT ? std::max(e->count, 1) : e->count;
    return SingleForm(task, e, form.block, e->line, amount, form.complete);
}

// --- The pass ---------------------------------------------------------------------------

void ParseEntry(EditTask* task, PendingLineCmd* e)
{
    // The field is read when the pass runs, not when it was typed, so the latest text counts.
    // Every access is bounded by LINE_PREFIX_FIELD, and a NUL counts as a blank.
    const char* field = LineGetPrefixCmd(e->line);
    int i = 0;
    while (i < LINE_PREFIX_FIELD && IsBlankChar(field[i]))
        i++;
    if (i == LINE_PREFIX_FIELD) {
        // The command was erased: the entry goes without running.
        e->name[0] = '\0';
        e->count = 0;
        e->handled = 1;
        return;
    }
    int n = 0;
    // The name ends at a blank or a digit: cc12 gives CC and 12. Letters beyond LINE_CMD_NAME_MAX
    // are read but not stored, so the position still moves on to the number.
    while (i < LINE_PREFIX_FIELD && !IsBlankChar(field[i]) && !isdigit(static_cast<unsigned char>(field[i]))) {
        if (n < LINE_CMD_NAME_MAX)
            e->name[n++] = static_cast<char>(toupper(static_cast<unsigned char>(field[i])));
        i++;
    }
    e->name[n] = '\0';
    e->count = 0;
    // The number has to follow the name directly; after a blank, the rest of the field is ignored
    // and the count stays 0.
    if (i >= LINE_PREFIX_FIELD || !isdigit(static_cast<unsigned char>(field[i])))
        return;
    // The value is held at one above the limit while the digits are read. A long row of digits
    // therefore cannot overflow, and the test below still sees that it was too large.
    int64_t value = 0;
    for (; i < LINE_PREFIX_FIELD && isdigit(static_cast<unsigned char>(field[i])); i++)
        value = std::min<int64_t>(value * 10 + (field[i] - '0'), int64_t{LINE_CMD_COUNT_MAX} + 1);
    if (value > LINE_CMD_COUNT_MAX) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "Line command repeat count exceeds %d, set to %d.",
                       LINE_CMD_COUNT_MAX, LINE_CMD_COUNT_MAX);
        value = LINE_CMD_COUNT_MAX;
    }
    e->count = static_cast<int32_t>(value);
}

bool IsExcludeName(const char* name) { return strcmp(name, "X") == 0 || strcmp(name, "XX") == 0; }

// X and XX run after every other command of the pass, in their own order.
void MoveExcludesLast(EditTask* task)
{
    if (ListCount(&task->pendingLcmds) < 2)
        return;
    // Excludes are taken out into a list of their own and appended again, which keeps both groups
    // in order: X, D, XX, C becomes D, C, X, XX. Counts such as D3 go by visible lines, so they
    // are worked out before this pass hides any.
    ListHead excludes{};
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr;) {
        // Fetched before the entry changes lists, since its links are rewritten then.
        PendingLineCmd* next = NextEntry(e);
        if (e->line != nullptr && IsExcludeName(e->name)) {
            ListRemove(&task->pendingLcmds, e);
            ListAppend(&excludes, e);
        }
        e = next;
    }
    while (void* e = ListPopHead(&excludes))
        ListAppend(&task->pendingLcmds, e);
}

// Runs one entry: 1 when it counts as a command of the pass, 0 when not,
// -1 when the pass stops.
int RunEntry(EditTask* task, PendingLineCmd* e)
{
    // An unknown name stops the pass without marking the entry, so the text stays in the prefix
    // for the user to correct.
    const LineCmdRow* row = LineCmdFind(e->name);
    if (row == nullptr) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "'%s' is not a valid line command.", e->name);
        return -1;
    }
    // A command that browse does not allow is dropped and its prefix blanked, but the pass carries
    // on with the next entry.
    if (TaskIsBrowse(task) && !row->browse) {
        e->handled = 1;
        BlankPrefix(e->line);
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "In BROWSE, '%s' line command not allowed", e->name);
        return 0;
    }
    // A refusal becomes -1 and ends the pass. Whether the command then stays pending depends on
    // whether its handler had set handled.
    return LineCommandDispatch(task, row, e) < 0 ? -1 : 1;
}

// The cursor goes to the line of the command that stopped the pass.
void CursorToStoppedLine(EditTask* task, LineRecord* line)
{
    if (TaskRowOfLine(task, line) > 0) {
        TaskSetCursorToLine(task, line);
        CursorColumnOne(task);
        return;
    }
    char text[16];
    // A line off the screen is reached by passing its number as text to the locate command, which
    // brings it into view.
    snprintf(text, sizeof text, "%d", RecordNumber(line));
    LocateExecute(task, text);
}

// Handled entries (and those whose line went) leave the list; an entry that
// changed nothing takes itself off the count.
int32_t DropHandledEntries(EditTask* task, int32_t count)
{
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr;) {
        PendingLineCmd* next = NextEntry(e);
        if (e->handled != 0 || e->line == nullptr) {
            // RunEntry counted the command as soon as it was accepted. Here it is taken off again
            // if it merely waits: a lone A on a line counts 1 during the pass and 0 after it.
            if (e->noEffect != 0 && count > 0)
                count--;
            ListRemove(&task->pendingLcmds, e);
            MemFree(e);
        }
        e = next;
    }
    return count;
}

// Hex lines come back after the pass; the view scrolls until the cursor line
// is shown again. Hex lines do not modify the file.
void HexLinesBack(EditTask* task)
{
    // Taken before the hex lines are added, because they push lines down and may move the cursor
    // line off the screen.
    LineRecord* cursorLine = TaskCursorLine(task);
    const int32_t modified = task->modified;
    TaskHexOn(task);
    task->modified = modified;
    TaskFrameFill(task);
    if (cursorLine == nullptr)
        return;
    // One record at a time: a hex line never becomes the top line.
    for (int guard = 0; TaskRowOfLine(task, cursorLine) == 0 && guard < 100000; guard++) {
        LineRecord* top = TaskTopLine(task);
        // FirstVisibleAfter may land on a hex line, so the loop below passes over those until it
        // reaches a record or the end of the file.
        LineRecord* next = top != nullptr ? FirstVisibleAfter(top) : nullptr;
        while (next != nullptr && IsHexLine(next))
            next = FirstVisibleAfter(next);
        if (next == nullptr)
            break;
        TaskSetTopLine(task, next);
    }
    CursorToLineIfShown(task, cursorLine);
}

} // namespace

// --- Interfaces -------------------------------------------------------------------------

const LineCmdRow* LineCmdFind(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    for (const LineCmdRow* row = LineCmdTable; row->name[0] != '\0'; row++) {
        // The label row goes by the leading period alone, since the rest of the name is the user's
        // label. The other rows need an exact match.
        if (row->code == LCMD_LABEL ? name[0] == '.' : strcmp(row->name, name) == 0)
            return row;
    }
    return nullptr;
}

bool TaskHasPendingLcmds(const EditTask* task) { return task != nullptr && task->pendingLcmds.first != nullptr; }

void TaskDropPendingLcmd(EditTask* task, PendingLineCmd* entry)
{
    if (task == nullptr || entry == nullptr)
        return;
    if (InPass(task)) {
        // The pass holds on to its entries: it walks them and writes their
        // flags. It frees this one at its end.
        entry->line = nullptr;
        entry->handled = 1;
        return;
    }
    // No pass of this task holds the entry, so it can be unlinked and freed at once; the caller
    // must not use it afterwards.
    ListRemove(&task->pendingLcmds, entry);
    MemFree(entry);
}

void TaskDropPendingLcmdOf(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    // A line has at most one entry, as LineCommandNotePending does not add a second, so the search
    // ends at the first match. It has to: the entry may have been freed, and its link can no
    // longer be followed.
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr; e = NextEntry(e)) {
        if (e->line == line) {
            TaskDropPendingLcmd(task, e);
            return;
        }
    }
}

void TaskPendingLcmdsClear(EditTask* task)
{
    if (task == nullptr)
        return;
    // Inside a pass the entries are merely marked and stay linked, which is what lets this loop
    // step on from an entry it has just dropped.
    if (InPass(task)) {
        // A running pass frees its entries itself at its end.
        for (PendingLineCmd* e = FirstEntry(task); e != nullptr; e = NextEntry(e))
            TaskDropPendingLcmd(task, e);
        return;
    }
    while (void* e = ListPopHead(&task->pendingLcmds))
        MemFree(e);
}

void LineCommandNotePending(EditTask* task, LineRecord* line)
{
    if (task == nullptr || line == nullptr)
        return;
    // Typing into a prefix cancels whatever the line stood for.
    TaskClearLineRefs(task, line);
    // An entry already there serves for the new text too, because ParseEntry reads the prefix
    // afresh at each pass.
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr; e = NextEntry(e))
        if (e->line == line)
            return;
    auto* entry = static_cast<PendingLineCmd*>(MemAlloc(sizeof(PendingLineCmd)));
    if (entry == nullptr) {
        TaskMessage(task, "Unable to allocate memory for a line command.", kPopup, BEEP_HAND);
        return;
    }
    entry->line = line;
    ListAppend(&task->pendingLcmds, entry);
}

int LineCommandDispatch(EditTask* task, const LineCmdRow* row, PendingLineCmd* e)
{
    if (task == nullptr || row == nullptr || e == nullptr || e->line == nullptr)
        return 0;
    const int32_t code = row->code;
    // Tested before the handlers, so they meet the top or bottom line only for the commands listed
    // as allowed there. The entry is not marked handled and stays pending.
    if ((IsTop(e->line) && !AllowedOnTop(code)) || (IsBottom(e->line) && !AllowedOnBottom(code))) {
        TaskMessageFmt(task, kPopup, BEEP_EXCLAMATION, "'%s' not allowed on %s.", e->name,
                       IsTop(e->line) ? "TOF Line." : "BOF Line.");
        return -1;
    }
    // The two tables are searched first, and a code found there does not reach the switch. The
    // default amount of 1 matters for RR; blocks without an amount ignore it.
    for (const BlockForm& form : kBlockForms) {
        if (form.code == code)
            return LineBlockPending(task, e, form.block, form.shiftDefault ? ZShift(task) : 1, form.complete);
    }
    for (const SingleFormRow& form : kSingleForms) {
        if (form.code == code)
            return RunSingleForm(task, e, form);
    }
    switch (code) {
    case LCMD_LABEL: return LabelCommand(task, e);
    case LCMD_AFTER: return DestinationCommand(task, e, true);
    case LCMD_BEFORE: return DestinationCommand(task, e, false);
    case LCMD_BNDS: return SpecialLineCommand(task, e, LINE_BNDS, "BNDS");
    case LCMD_COLS: return SpecialLineCommand(task, e, LINE_COLS, "COLS");
    case LCMD_MASK: return SpecialLineCommand(task, e, LINE_MASK, "MASK");
    case LCMD_TABS: return SpecialLineCommand(task, e, LINE_TABS, "TABS");
    case LCMD_SHOW_FIRST: return ShowEndsCommand(task, e, true);
    case LCMD_SHOW_LAST: return ShowEndsCommand(task, e, false);
    case LCMD_SHOW: return ShowCommand(task, e);
    case LCMD_INSERT: return InsertCommand(task, e);
    case LCMD_TEXT_ENTRY: return TextEntryCommand(task, e);
    case LCMD_TEXT_FLOW: return TextFlowCommand(task, e);
    case LCMD_TEXT_JOIN: return TextJoinCommand(task, e);
    case LCMD_TEXT_SPLIT: return TextSplitCommand(task, e);
    default: return 0; // codes without work
    }
}

int LineCommandsProcess(EditTask* task)
{
    if (task == nullptr)
        return 0;
    // Hex lines are records in the line list, so they would get in the way of the walks and counts
    // of the commands. They are taken out for the whole pass and put back at its end.
    const bool hex = TaskHexMode(task);
    if (hex)
        TaskHexOff(task);
    // Registering the pass makes TaskDropPendingLcmd mark entries and not free them, so the loops
    // below can keep their pointers while commands delete lines.
    PassScope scope{task, g_pass};
    g_pass = &scope;

    // All entries are parsed before one is run, because MoveExcludesLast needs their names. Those
    // left over from an earlier pass are parsed again.
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr; e = NextEntry(e))
        if (e->line != nullptr)
            ParseEntry(task, e);
    MoveExcludesLast(task);

    int32_t count = 0;
    LineRecord* stoppedOn = nullptr;
    for (PendingLineCmd* e = FirstEntry(task); e != nullptr;) {
        // Entries stay allocated for the whole pass; one whose line an
        // earlier command deleted has lost its line and is passed over.
        PendingLineCmd* next = NextEntry(e);
        if (e->line != nullptr && e->name[0] != '\0') {
            const int rc = RunEntry(task, e);
            if (rc < 0) {
                // The entries after this one are not run. They keep their place in the list and
                // get their turn in the next pass.
                stoppedOn = e->line;
                break;
            }
            count += rc;
        }
        e = next;
    }
    if (stoppedOn != nullptr)
        CursorToStoppedLine(task, stoppedOn);
    // Runs after a stopped pass as well, since commands before the stop may have asked for a new
    // view. When there is a request, it has the last word on the cursor.
    LineCmdShowFixup(task);
    count = DropHandledEntries(task, count);

    // Done only after the handled entries are freed; from here on, dropping an entry frees it
    // directly.
    g_pass = scope.outer;
    if (hex)
        HexLinesBack(task);
    if (count > 0) {
        task->caretPending = 1;
        task->repaint = 1;
    }
    // Left until the commands are done, so that one renumbering covers all the changes of the
    // pass.
    if (task->renumberPending != 0)
        TaskRenumberRecords(task);
    // The number of commands that changed something; blocks and destinations that are just waiting
    // are not in it.
    return count;
}

int32_t ColsRulerText(Session* session, char* buffer, int32_t width)
{
    if (buffer == nullptr)
        return 0;
    if (width > COLS_RULER_MAX) {
        // Without a session there is nowhere to show the notice, so the flag is not used up and a
        // later call can still give it.
        if (!g_colsNoticeShown && session != nullptr) {
            g_colsNoticeShown = true;
            MsgOutFmt(session, kPopup, BEEP_ASTERISK, "COLS line length limited to %d.", COLS_RULER_MAX);
        }
        width = COLS_RULER_MAX;
    }
    return RulerTextBuild(buffer, width);
}

void LineApplyMask(EditTask* task, LineRecord* line, int32_t count)
{
    if (task == nullptr || line == nullptr)
        return;
    LinesInsertEmpty(task, line, count);
    const char* mask = task->profile != nullptr ? task->profile->maskLine : "";
    const int32_t length = static_cast<int32_t>(strlen(mask));
    // The mask goes on the line where the cursor stands after the insertion, so I3 masks that one
    // line and not all three. If the cursor is not on a fresh insert, existing text is left
    // untouched.
    LineRecord* target = TaskCursorLine(task);
    if (length == 0 || target == nullptr || target == line || !LineIsInsertPending(target))
        return;
    // Saved because overtyping may move the cursor; it is put back at the end.
    const int32_t column = TaskCursorCol(task);
    const int32_t numberType = TaskNumberType(task);
    const bool cobol = numberType == NUMTYPE_COBOL || numberType == NUMTYPE_COBSTD;
    // The profile can be used without a test here: with no profile the mask is empty, and the
    // function has already returned.
    if (cobol && task->profile->numberAuto != NUMAUTO_NONE) {
        // The sequence field stays the editor's: the mask goes on after it.
        const int32_t skip = task->profile->numberColEnd;
        if (length <= skip)
            return;
        // With a number field ending in column 6 and a mask of 20 characters, mask characters 7 to
        // 20 are written from column 7 on, 14 in all. A mask of 6 characters or fewer has nothing
        // left to write.
        LineOvertypeChars(task, target, mask + skip, skip + 1, length - skip);
    } else {
        LineOvertypeChars(task, target, mask, 1, length);
    }
    TaskSetCursorCol(task, column);
}

// Lets each test see the one-time COLS notice again.
void LineCommandsResetProcessStateForTests() { g_colsNoticeShown = false; }
