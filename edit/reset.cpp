// RESET with its keywords and label range, and RECOLOR.
#include "edit/reset.h"

#include <cctype>
#include <utility>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/find_engine.h"
#include "edit/line_commands.h"
#include "edit/locate.h"
#include "edit/selection.h"

namespace {

// Takes marks, pending commands and helper lines off a range of lines, or recolours the data.
// CmdReset parses the operands into a bit set and up to two labels, resolves the range, then runs
// ResetLine once per line from top to bottom. Work that concerns the whole task, such as
// recolouring and rebuilding exclude markers, is noted in ResetResult during the walk and done
// once after it. Hex mode is switched off before the walk and restored on every way out after
// that.
enum ResetWhat : unsigned {
    kChange = 1u << 0,
    kCommand = 1u << 1,
    kError = 1u << 2,
    kExcluded = 1u << 3,
    kFind = 1u << 4,
    kLabel = 1u << 5,
    kSelection = 1u << 6,
    kSpecial = 1u << 7,
    kAllButLabel = kChange | kCommand | kError | kExcluded | kFind | kSelection | kSpecial,
};

struct ResetKeywordRow {
    const char* name;
    unsigned what;
};

// Tokens must equal a name in full; ParseReset has upper-cased them already.
constexpr ResetKeywordRow kResetKeywords[] = {
    {"CHANGE", kChange},      {"CHA", kChange},      {"CHG", kChange},     {"COMMAND", kCommand},
    {"COM", kCommand},        {"CMD", kCommand},     {"ERROR", kError},    {"ERR", kError},
    {"EXCLUDED", kExcluded},  {"EXC", kExcluded},    {"X", kExcluded},     {"FIND", kFind},
    {"FIN", kFind},           {"F", kFind},          {"LABEL", kLabel},    {"LAB", kLabel},
    {"SELECTION", kSelection}, {"SEL", kSelection},  {"SPECIAL", kSpecial}, {"SPE", kSpecial},
};

// Longer tokens are cut to this length; the buffers hold one more for the NUL.
constexpr int kTokenMax = 64;

unsigned KeywordBit(const char* token)
{
    for (const ResetKeywordRow& row : kResetKeywords)
        if (strcmp(row.name, token) == 0)
            return row.what;
    return 0;
}

void Refuse(EditTask* task, const char* format, const char* token)
{
    TaskMessageFmt(task, 1, BEEP_EXCLAMATION, format, token);
}

// An empty label means "not given"; a stored one has at least its dot.
struct ResetRequest {
    unsigned what = 0;
    char label1[kTokenMax + 1] = {};
    char label2[kTokenMax + 1] = {};
};

// Reads the operands; false after a refusal.
bool ParseReset(EditTask* task, const char* operands, ResetRequest* request)
{
    const char* p = operands != nullptr ? operands : "";
    for (;;) {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        char token[kTokenMax + 1];
        int n = 0;
        while (*p != '\0' && *p != ' ') {
            // The pointer moves on even when the buffer is full, so an overlong token is swallowed
            // whole and its tail is not read as another operand.
            if (n < kTokenMax)
                token[n++] = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
            p++;
        }
        token[n] = '\0';
        if (token[0] == '.') {
            if (request->label1[0] == '\0') {
                memcpy(request->label1, token, static_cast<size_t>(n) + 1);
            } else if (request->label2[0] == '\0') {
                memcpy(request->label2, token, static_cast<size_t>(n) + 1);
            } else {
                TaskMessage(task, "Too many labels specified.", 1, BEEP_EXCLAMATION);
                return false;
            }
            continue;
        }
        const unsigned bit = KeywordBit(token);
        if (bit == 0) {
            Refuse(task, "'%s' unknown parameter.", token);
            return false;
        }
        request->what |= bit;
    }
    // Labels alone name no action: ".A" resets everything except labels from .A to the last line.
    if (request->what == 0)
        request->what = kAllButLabel;
    return true;
}

// Excluded placeholders are handled apart, under their own bit. Top and bottom lines are in
// neither group, so a full-range reset leaves them in place.
bool IsSpecial(int kind)
{
    return kind == LINE_BNDS || kind == LINE_COLS || kind == LINE_MASK || kind == LINE_NOTE || kind == LINE_TABS;
}

struct ResetResult {
    bool recolour = false;
    bool shown = false;
};

// One line of the range; the line may be deleted.
void ResetLine(EditTask* task, LineRecord* line, unsigned what, ResetResult* result)
{
    if ((what & kLabel) != 0)
        LineSetLabel(line, "");
    if ((what & kCommand) != 0)
        LineSetPrefixCmd(line, "");
    const int kind = LineGetType(line);
    // A placeholder is not made visible here, because the same bit deletes it below.
    if ((what & kExcluded) != 0 && kind != LINE_EXCLUDED && !LineIsVisible(line)) {
        LineSetVisible(line, 1);
        result->shown = true;
    }
    if (kind == LINE_DATA) {
        if ((what & kChange) != 0 && LineIsChanged(line)) {
            LineSetChanged(line, 0);
            if (LineHasHilite(line)) {
                LineSetHilite(line, 0);
                result->recolour = true;
            }
        }
        // With FIND alone, a changed line keeps its highlight, which belongs to the change mark.
        // With CHANGE as well, the step above has already cleared both.
        if ((what & kFind) != 0 && !LineIsChanged(line) && LineHasHilite(line)) {
            LineSetHilite(line, 0);
            result->recolour = true;
        }
        if ((what & kError) != 0)
            LineSetError(line, 0);
        // Data lines leave here, so the delete below can never reach them.
        return;
    }
    if (((what & kSpecial) != 0 && IsSpecial(kind)) || ((what & kExcluded) != 0 && kind == LINE_EXCLUDED))
        TaskDeleteLine(task, line, 1, 1, 1);
}

void ClearEveryPendingCommand(EditTask* task)
{
    TaskPendingLcmdsClear(task);
    for (LinePair& pair : task->blockPairs)
        pair = LinePair{nullptr, nullptr};
}

// Resolves the range; false after a refusal.
bool ResetRange(EditTask* task, const ResetRequest& request, LineRecord** first, LineRecord** last)
{
    *first = TaskFirstLine(task);
    *last = TaskLastLine(task);
    if (request.label1[0] == '\0')
        return true;
    LineRecord* one = LabelFindLine(task, request.label1);
    if (one == nullptr) {
        Refuse(task, "Label '%s' not found.", request.label1);
        return false;
    }
    // With a single label the range runs down to the last line.
    LineRecord* two = TaskLastLine(task);
    if (request.label2[0] != '\0') {
        two = LabelFindLine(task, request.label2);
        if (two == nullptr) {
            Refuse(task, "Label '%s' not found.", request.label2);
            return false;
        }
    }
    // Labels may be given in either order. The walk in CmdReset only goes down, so with the end
    // above the start it would miss its stop and run to the end of the list.
    if (!LineListContains(one, two))
        std::swap(one, two);
    *first = one;
    *last = two;
    return true;
}

void ClearRepeatFlags(EditTask* task)
{
    task->rfindWrap = task->rfindRunning = task->rchangeWrap = task->rchangeRunning = 0;
}

} // namespace

int CmdReset(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    const bool hex = TaskHexMode(task);
    if (hex)
        TaskHexOff(task);
    ClearRepeatFlags(task);
    ResetRequest request;
    LineRecord* first = nullptr;
    LineRecord* last = nullptr;
    // Both checks come before the walk, so a refused operand leaves every line as it was.
    if (!ParseReset(task, operands, &request) || !ResetRange(task, request, &first, &last)) {
        if (hex)
            TaskHexOn(task);
        return -1;
    }
    const bool ranged = request.label1[0] != '\0';
    // Without labels all pending commands go at once; with labels only those of lines in the range
    // are dropped, one by one in the loop.
    if ((request.what & kCommand) != 0 && !ranged)
        ClearEveryPendingCommand(task);
    ResetResult result;
    const int32_t modified = task->modified;
    for (LineRecord* line = first; line != nullptr;) {
        // The successor and the end test are taken first, since ResetLine may delete the line.
        LineRecord* next = LineBelow(line);
        const bool end = line == last;
        if ((request.what & kCommand) != 0 && ranged)
            TaskDropLineRefs(task, line);
        ResetLine(task, line, request.what, &result);
        if (end)
            break;
        line = next;
    }
    // Special lines and placeholders never made the file modified.
    task->modified = modified;
    if ((request.what & kSelection) != 0)
        SelectionReset(task);
    // Runs after the walk because colouring carries comment state from line to line, so one
    // changed line can affect those below.
    if (result.recolour)
        CmdRecolor(task, nullptr);
    // Rebuilds for EXCLUDED even if no line was shown, since placeholders may have been deleted.
    if (result.shown || (request.what & kExcluded) != 0)
        ExcludeMarkersRebuild(task);
    if (hex)
        TaskHexOn(task);
    TaskFrameFill(task);
    task->caretPending = 1;
    task->repaint = 1;
    return 0;
}

int CmdRecolor(EditTask* task, const char* /*operands*/)
{
    if (task == nullptr)
        return -1;
    // Cleared before the first line, so a comment state left from an earlier pass cannot colour
    // the top of the file.
    task->inComment = 0;
    task->commentStartLine = nullptr;
    for (LineRecord* line = TaskFirstLine(task); line != nullptr; line = LineBelow(line)) {
        if (!LineIsData(line))
            continue;
        // Highlighted lines keep their attributes, so find and change marks are not thrown away
        // here.
        if (!LineHasHilite(line))
            LineAttrFree(task, line);
        LineColorize(task, line);
    }
    task->repaint = 1;
    return 0;
}
