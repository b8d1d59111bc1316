// BOUNDS and UNNUMBER.
#include "edit/bounds_numbering.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/command_processor.h"
#include "edit/inline_commands.h"

namespace {

void Refuse(EditTask* task, const char* text)
{
    TaskMessage(task, text, 1, BEEP_EXCLAMATION);
}

// The bounds that follow the numbering.
void NumberingBounds(const FileProfile* p, int32_t* left, int32_t* right)
{
    *left = 1;
    *right = p->maxRecLen;
    if (p->numberType == NUMTYPE_NONE)
        return;
    if (p->numberType == NUMTYPE_COBSTD) {
        *left = 7;
        *right = 72;
    } else if (p->numberColStart == 1) {
        *left = p->numberColEnd + 1;
    } else {
        *right = p->numberColStart - 1;
    }
}

// One operand: a number, or '*' for the current value. Returns the rest of
// the text, or null when the operand is neither.
const char* BoundOperand(const char* p, int32_t current, int32_t* value)
{
    while (*p == ' ')
        p++;
    if (*p == '*' && (p[1] == ' ' || p[1] == '\0')) {
        *value = current;
        return p + 1;
    }
    if (!isdigit(static_cast<unsigned char>(*p)))
        return nullptr;
    long n = 0;
    while (isdigit(static_cast<unsigned char>(*p))) {
        n = std::min(n * 10 + (*p - '0'), 1000000L);
        p++;
    }
    if (*p != ' ' && *p != '\0')
        return nullptr;
    *value = static_cast<int32_t>(n);
    return p;
}

// Every BNDS line shows the bounds: '<' at the left, '>' at the right.
void RedrawBndsLines(EditTask* task, int32_t left, int32_t right)
{
    char* text = TaskGetRecordBuffer(task);
    if (text == nullptr)
        return;
    memset(text, ' ', static_cast<size_t>(right));
    text[left - 1] = '<';
    text[right - 1] = '>';
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line))
        if (LineGetType(line) == LINE_BNDS)
            LineSetText(task, line, text, right);
    TaskFreeRecordBuffer(task, text);
}

} // namespace

int CmdBounds(EditTask* task, const char* operands)
{
    if (task == nullptr || task->profile == nullptr)
        return -1;
    FileProfile* profile = task->profile;
    int32_t left = 0;
    int32_t right = 0;
    if (OperandsBlank(operands)) {
        NumberingBounds(profile, &left, &right);
    } else {
        const char* rest = BoundOperand(operands, TaskLeftBound(task), &left);
        if (rest == nullptr) {
            Refuse(task, "BOUNDS: parm one must be number or asterisk.");
            return -1;
        }
        if (left == 0) {
            Refuse(task, "BOUNDS: left bound may not be 0");
            return -1;
        }
        if (OperandsBlank(rest) || (rest = BoundOperand(rest, TaskRightBound(task), &right)) == nullptr) {
            Refuse(task, "BOUNDS: parm two must be number or asterisk.");
            return -1;
        }
        if (right < left) {
            Refuse(task, "BOUNDS: right bound must greater or equal to left bound");
            return -1;
        }
    }
    // No record holds more than the record length: bounds stay within it.
    if (right > profile->maxRecLen || left > profile->maxRecLen) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, "BOUNDS: bounds may not exceed the record length %d.",
                       profile->maxRecLen);
        return -1;
    }
    profile->boundLeft = left;
    profile->boundRight = right;
    FileProfileSave(TaskSession(task), profile, 1);
    RedrawBndsLines(task, left, right);
    task->repaint = 1;
    return 0;
}

namespace {

constexpr const char* kUnnumberTypes[] = {"COB", "COBOL", "STD", "STANDARD", "COB+STD", "OTHER"};

bool KnownType(const char* operands)
{
    char word[16] = {};
    int n = 0;
    while (*operands == ' ')
        operands++;
    while (*operands != '\0' && *operands != ' ' && n < 15)
        word[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*operands++)));
    while (*operands == ' ')
        operands++;
    if (*operands != '\0')
        return false;
    for (const char* type : kUnnumberTypes)
        if (strcmp(word, type) == 0)
            return true;
    return false;
}

} // namespace

int CmdUnnumber(EditTask* task, const char* operands)
{
    if (task == nullptr || task->profile == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        TaskMessage(task, "In BROWSE, no modify allowed", 1, BEEP_ASTERISK);
        return -1;
    }
    EditFileReadAll(task);
    FileProfile* profile = task->profile;
    const bool is3270 = task->session != nullptr && SessIs3270(task->session);
    if (!OperandsBlank(operands) && !KnownType(operands)) {
        Refuse(task, "Unknown line number type, unnumber command ignored.");
        return -1;
    }
    if (OperandsBlank(operands) && profile->numberType == NUMTYPE_NONE) {
        Refuse(task, is3270 ? "Line numbering currently off, specify line number type or set line numbering on in "
                              "File Profile."
                            : "Line numbering is currently off, specify line number type or set line numbering "
                              "on in File Profile.");
        return -1;
    }
    const int32_t first = profile->numberColStart;
    const int32_t last = profile->numberColEnd;
    if (first < 1 || last < first)
        return 0;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line) || LineGetLength(line) < last || LineGetText(line) == nullptr)
            continue;
        memset(LineGetText(line) + first - 1, ' ', static_cast<size_t>(last - first + 1));
        LineColorize(task, line);
        TaskSetLinesChanged(task, 1);
    }
    TaskMessageFmt(task, 1, BEEP_EXCLAMATION,
                   is3270 ? "Cols %d to %d cleared, line numbers now OFF for file type %s."
                          : "Columns %d to %d cleared, line numbers now OFF for file type %s.",
                   first, last, profile->name);
    CmdNumber(task, "OFF");
    task->repaint = 1;
    return 0;
}
