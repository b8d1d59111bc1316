// LOCATE, the label lookup, DELETE with operands and the jump to the n-th
// visible line. All of them work on the whole file, so they read the rest
// of a partly loaded file first.
#include "edit/locate.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/find_engine.h"
#include "edit/command_processor.h"

namespace {

bool IsHexLine(const LineRecord* line)
{
    const int kind = LineGetType(line);
    return kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW || kind == LINE_HEX_SEPARATOR;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits into a number that stops growing at INT32_MAX (a
// line or column that large is past every file anyway).
int32_t ReadNumber(const char** text)
{
    int64_t n = 0;
    const char* p = *text;
    for (; IsDigit(*p); p++) {
        n = n * 10 + (*p - '0');
        if (n > INT32_MAX)
            n = INT32_MAX;
    }
    *text = p;
    return static_cast<int32_t>(n);
}

// The special labels; any other name beginning with ".Z" is reserved and
// names no line.
enum SpecialLabel { kNotSpecial, kFirstLine, kLastLine, kCursorLine, kReserved };

SpecialLabel SpecialOf(const char* name)
{
    if (name[1] != 'Z')
        return kNotSpecial;
    if (strcmp(name, ".ZF") == 0 || strcmp(name, ".ZFIRST") == 0)
        return kFirstLine;
    if (strcmp(name, ".ZL") == 0 || strcmp(name, ".ZLAST") == 0)
        return kLastLine;
    if (strcmp(name, ".ZC") == 0 || strcmp(name, ".ZCSR") == 0)
        return kCursorLine;
    return kReserved;
}

LineRecord* CursorOrTopLine(const EditTask* task)
{
    LineRecord* line = TaskCursorLine(task);
    return line != nullptr ? line : TaskTopLine(task);
}

// The first line after the cursor line (or the top line) that fits.
template <typename Fits>
LineRecord* NextLineWhere(const EditTask* task, Fits fits)
{
    LineRecord* start = CursorOrTopLine(task);
    for (LineRecord* l = start != nullptr ? LineBelow(start) : nullptr; l != nullptr; l = LineBelow(l))
        if (fits(l))
            return l;
    return nullptr;
}

// LOCATE's reading of a label: the special names stand for the end lines of
// the task, not for its first and last data lines.
LineRecord* LocateLabelLine(EditTask* task, const char* label)
{
    switch (SpecialOf(label)) {
    case kFirstLine:
        return TaskFirstLine(task);
    case kLastLine:
        return TaskLastLine(task);
    case kCursorLine:
        return CursorOrTopLine(task);
    case kReserved:
        return nullptr;
    case kNotSpecial:
        break;
    }
    return LabelFindLine(task, label);
}

// The column operand after a line number: 0 when none follows, -1 when it
// was refused (the message has been shown).
int32_t LocateColumn(EditTask* task, const char* rest)
{
    while (*rest == ' ' || *rest == ',')
        rest++;
    if (*rest == '\0')
        return 0;
    if (!IsDigit(*rest)) {
        TaskMessage(task, "LOCATE, invalid colume number.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    int32_t column = ReadNumber(&rest);
    // Columns count from 1; there is no column 0 to stand on.
    if (column == 0) {
        TaskMessage(task, "LOCATE, invalid colume number.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (column > TaskMaxRecLen(task)) {
        TaskMessage(task, "LOCATE, colume number greater than maximum record length.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    return column;
}

// Brings a located line to the top of the view; with a column the cursor
// goes onto that column of the line, otherwise to the command field.
void ShowLocatedLine(EditTask* task, LineRecord* line, int32_t column)
{
    if (!LineIsVisible(line)) {
        LineSetVisible(line, 1);
        ExcludeMarkersRebuild(task);
    }
    TaskSetTopLine(task, line);
    TaskSetRepaint(task, 1);
    if (column == 0) {
        EditViewFocusCommand(task, true);
        return;
    }
    TaskSetLeftColumn(task, TaskProfileOffset(task));
    // A column outside the shown columns (left of the Offset, or beyond the
    // right edge) becomes the first shown one, so the cursor stays on it.
    const int32_t prefix = TaskPrefixWidth(task);
    const int32_t shown = SessCols(TaskSession(task)) - prefix;
    const int32_t left = TaskLeftColumn(task);
    if (column <= left || (shown > 0 && column > left + shown))
        TaskSetLeftColumn(task, column - 1);
    TaskSetCursorCol(task, prefix + column - TaskLeftColumn(task));
    TaskSetCursorRow(task, 1);
    TaskSetCaretPending(task, 1);
    task->focusPane = FOCUS_EDIT;
}

// Deletes a data line together with the hex lines that display it.
void DeleteDataLine(EditTask* task, LineRecord* line)
{
    LineRecord* next = LineBelow(line);
    TaskDeleteLine(task, line, 1, 1, 1);
    while (next != nullptr && IsHexLine(next)) {
        LineRecord* after = LineBelow(next);
        TaskDeleteLine(task, next, 1, 1, 1);
        next = after;
    }
}

enum DeleteChoice { kDeleteAll, kDeleteExcluded, kDeleteShown };

bool DeleteFits(const LineRecord* line, DeleteChoice choice)
{
    if (!LineIsData(line))
        return false;
    switch (choice) {
    case kDeleteExcluded:
        return !LineIsVisible(line);
    case kDeleteShown:
        return LineIsVisible(line);
    case kDeleteAll:
        break;
    }
    return true;
}

} // namespace

LineRecord* LabelFindLine(EditTask* task, const char* name)
{
    if (task == nullptr || name == nullptr || name[0] != '.')
        return nullptr;
    switch (SpecialOf(name)) {
    case kNotSpecial:
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
            if (LineLabelEquals(l, name))
                return l;
        return nullptr;
    case kFirstLine:
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l))
            if (LineIsData(l))
                return l;
        return nullptr;
    case kLastLine:
        for (LineRecord* l = TaskLastLine(task); l != nullptr; l = LineAbove(l))
            if (LineIsData(l))
                return l;
        return nullptr;
    case kCursorLine:
        return CursorOrTopLine(task);
    case kReserved:
        break;
    }
    return nullptr;
}

int LocateExecute(EditTask* task, const char* text)
{
    if (task == nullptr)
        return -1;
    EditFileReadAll(task);
    if (text == nullptr)
        return -1;
    while (*text == ' ')
        text++;
    if (*text == '\0')
        return -1;

    LineRecord* target = nullptr;
    int32_t column = 0;
    const char first = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
    if (first == '.') {
        char label[LINE_LABEL_FIELD + 1];
        int n = 0;
        for (const char* p = text; *p != '\0' && *p != ' ' && *p != ',' && n < LINE_LABEL_FIELD; p++)
            label[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
        label[n] = '\0';
        target = LocateLabelLine(task, label);
        if (target == nullptr) {
            TaskMessageFmt(task, 0, BEEP_ASTERISK, "Label '%s' not found.", label);
            // A label the user named is missing, as for DELETE and RESET: a
            // batch run that asked for it did not do what it was told.
            MsgBatchRefused(TaskSession(task));
            return -1;
        }
    } else if (first == 'S') {
        // Hex lines belong to their record and are no special line.
        target = NextLineWhere(task, [](const LineRecord* l) { return !LineIsData(l) && !IsHexLine(l); });
        if (target == nullptr) {
            TaskMessage(task, "SPECIAL line not found.", 0, BEEP_ASTERISK);
            return -1;
        }
    } else if (first == 'L') {
        target = NextLineWhere(task, [](const LineRecord* l) { return LineHasLabel(l); });
        if (target == nullptr) {
            TaskMessage(task, "LABEL line not found.", 0, BEEP_ASTERISK);
            return -1;
        }
    } else if (first == 'C') {
        target = NextLineWhere(task, [](const LineRecord* l) { return LineIsChanged(l); });
        if (target == nullptr) {
            TaskMessage(task, "CHANGE line not found.", 0, BEEP_ASTERISK);
            return -1;
        }
    } else if (IsDigit(first)) {
        const char* rest = text;
        const int32_t n = ReadNumber(&rest);
        column = LocateColumn(task, rest);
        if (column < 0)
            return -1;
        if (n == 0)
            target = TaskFirstLine(task);
        else if ((target = TaskNthDataLine(task, n)) == nullptr)
            target = TaskLastLine(task);
    } else {
        TaskMessage(task, "LOCATE, invalid line number.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (target == nullptr)
        return -1;
    ShowLocatedLine(task, target, column);
    return 0;
}

int CmdLocate(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (operands == nullptr || operands[0] == '\0') {
        DlgLocate(TaskSession(task));
        return 0;
    }
    return LocateExecute(task, operands);
}

void DlgLocate(Session* session)
{
    if (session == nullptr || session->frontEnd == nullptr)
        return;
    FrontEnd* fe = session->frontEnd;
    const int result = fe->DialogRun(session, "locate");
    // ryx3270's panel answers later, when the user commits it.
    if (SessIs3270(session))
        return;
    switch (result) {
    case DIALOG_BUTTON:
        LocateReply(session);
        break;
    case DIALOG_HELP:
        fe->RunCommand(session, "HELP", 1);
        break;
    case DIALOG_CANCELLED:
    case DIALOG_FAILED:
        fe->FrameResume(session);
        break;
    default:
        break;
    }
}

void LocateReply(Session* session)
{
    if (session == nullptr)
        return;
    if (session->frontEnd != nullptr)
        session->frontEnd->FrameResume(session);
    char value[EDIT_CMD_LINE_MAX + 1];
    TextCopyBounded(value, sizeof value, VarGetValue(session, "Locate.LineNumber"));
    EditTask* task = SessCurrentTask(session);
    if (value[0] != '\0' && task != nullptr)
        LocateExecute(task, value);
}

int CmdDelete(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        TaskMessage(task, "In BROWSE, no modify allowed", 1, BEEP_EXCLAMATION);
        return -1;
    }
    // Without operands there is nothing to say what to delete; the whole
    // file is never taken by default.
    if (operands == nullptr)
        return -1;
    char text[EDIT_CMD_LINE_MAX + 1];
    TextCopyBounded(text, sizeof text, operands);
    for (char* p = text; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    // The label ".ZLAST" must name the last line of the whole file.
    EditFileReadAll(task);

    LineRecord* labelLines[2] = {nullptr, nullptr};
    int labels = 0;
    DeleteChoice choice = kDeleteAll;
    for (char* token = text; *token != '\0';) {
        while (*token == ' ')
            token++;
        if (*token == '\0')
            break;
        char* end = token;
        while (*end != '\0' && *end != ' ')
            end++;
        const bool more = *end != '\0';
        *end = '\0';
        if (token[0] == '.') {
            if (labels == 2) {
                TaskMessage(task, "Too many labels.", 1, BEEP_EXCLAMATION);
                return -1;
            }
            LineRecord* line = LabelFindLine(task, token);
            if (line == nullptr) {
                TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Label '%s' not found", token);
                return -1;
            }
            labelLines[labels++] = line;
        } else if (strcmp(token, "X") == 0) {
            choice = kDeleteExcluded;
        } else if (strcmp(token, "NX") == 0) {
            choice = kDeleteShown;
        } else if (strcmp(token, "ALL") == 0) {
            // ALL takes every line of the choice: "X ALL" is every hidden one.
        } else {
            TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "Invalid parameter, %s", token);
            return -1;
        }
        token = more ? end + 1 : end;
    }

    LineRecord* first = labelLines[0] != nullptr ? labelLines[0] : TaskFirstLine(task);
    LineRecord* last = labelLines[1] != nullptr ? labelLines[1] : TaskLastLine(task);
    if (!LineListContains(first, last)) {
        LineRecord* swap = first;
        first = last;
        last = swap;
    }
    for (LineRecord* line = first; line != nullptr;) {
        bool end = line == last;
        LineRecord* next = LineBelow(line);
        if (DeleteFits(line, choice)) {
            // The line's hex lines go with it, so the walk goes on behind them.
            while (next != nullptr && IsHexLine(next)) {
                end = end || next == last;
                next = LineBelow(next);
            }
            DeleteDataLine(task, line);
        }
        if (end)
            break;
        line = next;
    }
    ExcludeMarkersRebuild(task);
    TaskFrameFill(task);
    TaskSetCursorRow(task, 1);
    TaskSetCursorCol(task, 1);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
    return 0;
}

void GotoVisibleLine(EditTask* task, int32_t n)
{
    if (task == nullptr)
        return;
    EditFileReadAll(task);
    LineRecord* target = TaskFirstLine(task);
    if (n > 0) {
        // Hex lines count with the line they display.
        int32_t count = 0;
        for (LineRecord* l = TaskFirstLine(task); l != nullptr; l = LineBelow(l)) {
            if (!LineIsVisible(l) || IsHexLine(l))
                continue;
            target = l;
            if (++count == n)
                break;
        }
    }
    if (target == nullptr)
        return;
    TaskSetTopLine(task, target);
    TaskSetCursorRow(task, 1);
    TaskSetCaretPending(task, 1);
    TaskSetRepaint(task, 1);
}
