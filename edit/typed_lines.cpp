// DATALINE and NOTELINE through InsertTypedLine.
#include "edit/typed_lines.h"

#include <cstring>

#include "core/colorize.h"
#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "edit/cursor.h"

namespace {

// Inserts one line of a given type, with text taken from the command operand, above the line at
// the cursor. CmdDataLine and CmdNoteLine differ only in the verb and type they pass to
// InsertTypedLine. That function checks the operand, the cursor and BROWSE first, then lets
// TargetLine move the cursor to a usable line and OperandText pick out the text. A data line
// counts as a change to the file, whereas a note leaves the modified state as it was.
bool IsHexKind(int kind)
{
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

// The cursor line after the moves off the top-of-file line and the hex
// lines.
LineRecord* TargetLine(EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    if (line != nullptr && LineGetType(line) == LINE_TOP) {
        CursorDown(task, 0);
        line = TaskCursorLine(task);
    }
    if (line != nullptr && IsHexKind(LineGetType(line))) {
        // Relies on the three hex types being numbered consecutively: LINE_HEX_HIGH moves up 1
        // row, LINE_HEX_LOW 2 and LINE_HEX_SEPARATOR 3, all to the line above the group.
        const int rows = LineGetType(line) - LINE_HEX_HIGH + 1;
        task->cursorRow -= rows;
        line = TaskCursorLine(task);
    }
    return line;
}

// The operand's text: a quoted operand up to its closing quote (or the end),
// else the whole operand.
void OperandText(const char* operands, const char** text, int32_t* length)
{
    const char quote = operands[0];
    if (quote != '\'' && quote != '"') {
        *text = operands;
        *length = static_cast<int32_t>(strlen(operands));
        return;
    }
    *text = operands + 1;
    // The result points into operands and is not terminated at length. For 'abc' def the length is
    // 3 and the rest is ignored; an unclosed quote takes everything up to the end.
    const char* end = strchr(*text, quote);
    *length = static_cast<int32_t>(end != nullptr ? end - *text : static_cast<ptrdiff_t>(strlen(*text)));
}

} // namespace

int InsertTypedLine(EditTask* task, const char* operands, const char* verb, int type)
{
    if (task == nullptr)
        return -1;
    // Leading blanks must go first, or a quote after them would be taken as ordinary text.
    // Trailing blanks of an unquoted operand are kept.
    while (operands != nullptr && *operands == ' ')
        operands++;
    if (operands == nullptr || *operands == '\0') {
        TaskMessageFmt(task, 1, BEEP_ASTERISK, "%sLINE reqires one parameter:  P1 = line text", verb);
        return -1;
    }
    if (task->cursorRow < 1 || TaskCursorLine(task) == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "%sLINE must be in data area, command ignored.", verb);
        return -1;
    }
    // Only data lines are refused in BROWSE; a note may be inserted there.
    if (type == LINE_DATA && TaskIsBrowse(task)) {
        TaskMessage(task, "In BROWSE, no modify allowed", 1, BEEP_ASTERISK);
        return -1;
    }
    LineRecord* at = TargetLine(task);
    if (at == nullptr) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "%sLINE must be in data area, command ignored.", verb);
        return -1;
    }
    const char* text = nullptr;
    int32_t length = 0;
    OperandText(operands, &text, &length);
    // No record is longer than the record length: the text is cut there.
    const int32_t max = TaskMaxRecLen(task);
    if (length > max) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                       "%sLINE text longer than the record length %d, cut to that length.", verb, max);
        length = max;
    }
    // Saved before the insertion, which changes it, so that it can be put back for a line that is
    // not data.
    const int32_t modified = task->modified;
    LineRecord* line = LineNew(task, text, length);
    if (line == nullptr)
        return -1;
    LineSetType(line, type);
    LineSetVisible(line, 1);
    TaskInsertLineBefore(task, at, line);
    if (type == LINE_DATA) {
        // TaskInsertLineBefore marked the task modified and journaled the
        // new data line for UNDO.
        TaskNextChangeGen(task);
        LineColorize(task, line);
    } else {
        task->modified = modified;
    }
    // In hex mode the new line needs its own hex lines, added once it is in place and before the
    // frame is filled.
    if (TaskHexMode(task))
        TaskInsertHexLines(task, line);
    TaskSetLeftColumn(task, 0);
    task->cursorCol = 1;
    TaskFrameFill(task);
    task->caretPending = 1;
    task->repaint = 1;
    return 0;
}

// The verb is completed by the message texts: "DATA" appears as DATALINE.
int CmdDataLine(EditTask* task, const char* operands)
{
    return InsertTypedLine(task, operands, "DATA", LINE_DATA);
}

int CmdNoteLine(EditTask* task, const char* operands)
{
    return InsertTypedLine(task, operands, "NOTE", LINE_NOTE);
}
