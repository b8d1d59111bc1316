/*
 * Answers QUERY keywords and carries out SET keywords for a macro, mostly against the session's
 * current edit task. A query keyword is looked up in a table for its id; dates, fonts and the task
 * count are answered at once, and the rest depend on whether a task is current, with fixed values
 * standing in when none is. SET changes the task's line text, cursor or view directly, then marks
 * the task so that the display follows. Two queries also change state: the remembered line and
 * column are cleared when they are read. Refused requests put a message on the session and leave
 * the task as it was.
 */
#include "macro/service_query.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/front_end.h"
#include "core/line_record.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "macro/interpreter.h"

namespace {

// One less than SERVICE_RESULT_SIZE, so an answer cut to this length fits the caller's buffer with
// its terminator.
constexpr int kQueryMax = 1023;

enum QueryId : int {
    Q_BOUNDS_LEFT = 1, Q_BOUNDS_RIGHT, Q_CAPS, Q_UNUSED, Q_CHARSET, Q_CHARSET_DISPLAY, Q_COL_NUMBER, Q_COLS,
    Q_CURSOR_ROW, Q_DATE, Q_DATE_EUR, Q_DATE_ISO, Q_DATE_JIS, Q_DATE_USA, Q_FILEMODIFIED, Q_FILESPEC,
    Q_FIND_STRING_COUNT, Q_FIND_LINE_COUNT, Q_FONT_FACE, Q_FONT_SIZE, Q_LAST_LINE_NUMBER, Q_LAST_COL_NUMBER,
    Q_LINE_DATA, Q_LINE_COUNT, Q_LINE_LABEL, Q_LINE_LENGTH, Q_LINE_NUMBER, Q_SELECT_MODE, Q_SELECT_START_COL,
    Q_SELECT_END_COL, Q_SELECT_START_LINE, Q_SELECT_END_LINE, Q_TASK_COUNT, Q_XSTATUS,
};

struct QueryRow {
    const char* keyword;
    int id;
};

// Several keywords may share an id: CHARSET and CHARSET_FILE give the same answer. A new keyword
// needs a row here and a case in ServiceQuery or TaskValue, and one in NoTaskValue if "0" is the
// wrong answer without a task.
constexpr QueryRow QueryKeywordTable[] = {
    {"BOUNDS_LEFT", Q_BOUNDS_LEFT}, {"BOUNDS_RIGHT", Q_BOUNDS_RIGHT}, {"CAPS", Q_CAPS},
    {"CHARSET", Q_CHARSET}, {"CHARSET_FILE", Q_CHARSET}, {"CHARSET_DISPLAY", Q_CHARSET_DISPLAY},
    {"COL_NUMBER", Q_COL_NUMBER}, {"COLS", Q_COLS}, {"CURSOR_ROW", Q_CURSOR_ROW}, {"DATE", Q_DATE},
    {"DATE_EUR", Q_DATE_EUR}, {"DATE_ISO", Q_DATE_ISO}, {"DATE_JIS", Q_DATE_JIS}, {"DATE_USA", Q_DATE_USA},
    {"FILEMODIFIED", Q_FILEMODIFIED}, {"FILESPEC", Q_FILESPEC}, {"FIND_STRING_COUNT", Q_FIND_STRING_COUNT},
    {"FIND_LINE_COUNT", Q_FIND_LINE_COUNT}, {"FONT_FACE", Q_FONT_FACE}, {"FONT_SIZE", Q_FONT_SIZE},
    {"LAST_LINE_NUMBER", Q_LAST_LINE_NUMBER}, {"LAST_COL_NUMBER", Q_LAST_COL_NUMBER},
    {"LINE_DATA", Q_LINE_DATA}, {"LINE_COUNT", Q_LINE_COUNT}, {"LINE_LABEL", Q_LINE_LABEL},
    {"LINE_LENGTH", Q_LINE_LENGTH}, {"LINE_NUMBER", Q_LINE_NUMBER}, {"SELECT_MODE", Q_SELECT_MODE},
    {"SELECT_START_COL", Q_SELECT_START_COL}, {"SELECT_END_COL", Q_SELECT_END_COL},
    {"SELECT_START_LINE", Q_SELECT_START_LINE}, {"SELECT_END_LINE", Q_SELECT_END_LINE},
    {"TASK_COUNT", Q_TASK_COUNT}, {"XSTATUS", Q_XSTATUS},
};

std::string Upper(const char* text)
{
    std::string s = text != nullptr ? text : "";
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Num(long long n)
{
    return std::to_string(n);
}

const char* CharsetText(int32_t value)
{
    switch (value) {
    case 1: return "ASCII-IBMPC";
    case 2: return "EBCDIC";
    default: return "ASCII-ISO8859";
    }
}

// The line under the cursor, or the top line shown when the cursor is on no
// line.
LineRecord* CursorOrTopLine(const EditTask* task)
{
    // With the focus on the command line, the cursor names no line of the file, so the top line is
    // taken straight away.
    LineRecord* line = task->focusPane != FOCUS_COMMAND ? TaskCursorLine(task) : nullptr;
    return line != nullptr ? line : TaskTopLine(task);
}

std::string DateQuery(int form)
{
    PlatTime t = PlatLocalTime();
    return ServiceDateText(form, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string FontPart(Session* session, bool face)
{
    // The variable holds face and size with a comma between them. "Consolas,12" gives the face
    // "Consolas" and the size "12"; without a comma, the whole text is the face and the size is
    // empty.
    std::string font = VarGetValue(session, SessIs3270(session) ? "ZFONT.DISPLAY" : "ZFONT.EDIT");
    size_t comma = font.find(',');
    if (face)
        return comma == std::string::npos ? font : font.substr(0, comma);
    return comma == std::string::npos ? std::string() : font.substr(comma + 1);
}

std::string LineData(Session* session, const EditTask* task)
{
    const LineRecord* line = CursorOrTopLine(task);
    if (line == nullptr || LineGetText(line) == nullptr)
        return std::string();
    // The length is raised to at least 0 before the cast, because a negative one would turn into a
    // huge size.
    std::string text(LineGetText(line), static_cast<size_t>(std::max(LineGetLength(line), 0)));
    // Trailing blanks go before the length is tested, so a short text padded to 2000 columns is
    // answered whole and without a message.
    size_t last = text.find_last_not_of(' ');
    text = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    if (text.size() > kQueryMax) {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "RYXservice: max length allowed for QUERY result is %d characters",
                  kQueryMax);
        text.resize(kQueryMax);
    }
    return text;
}

int32_t DataLineCount(EditTask* task)
{
    // A file that is only partly read is read to its end first.
    if (task->reader != nullptr)
        EditFileReadAll(task);
    int32_t n = 0;
    // The chain also holds lines that are not data, so each one is tested rather than taking a
    // list length. The cast relies on the list node standing at the start of a LineRecord.
    for (ListNode* node = task->lines.first; node != nullptr; node = node->next)
        n += LineIsData(reinterpret_cast<LineRecord*>(node)) ? 1 : 0;
    return n;
}

// The number P3 of LINE_LABEL and XSTATUS; false (and the message) without
// one.
bool LineNumberOperand(Session* session, const char* p3, const char* message, int32_t* n)
{
    // Only a missing operand is refused here. Any text that is given goes through MacroTextToInt,
    // and the callers cope with a number that finds no line.
    if (p3 == nullptr) {
        MsgOut(session, message, 1, BEEP_EXCLAMATION);
        return false;
    }
    *n = MacroTextToInt(p3);
    return true;
}

std::string SelectionValue(EditTask* task, int id)
{
    // Without a data line in the selection, each number query answers "0", so a macro can test
    // SELECT_MODE or any of the numbers.
    if (task == nullptr || !ServiceSelectionActive(task))
        return id == Q_SELECT_MODE ? "NONE" : "0";
    switch (id) {
    case Q_SELECT_MODE: return task->selMode == 1 ? "BLOCK" : task->selMode == 2 ? "STREAM" : "WHOLELINE";
    case Q_SELECT_START_COL:
        // A selection other than a block that starts on the top marker line has no data column
        // there, so column 1 is reported instead of the stored one.
        if (task->selMode != 1 && task->selFirst->kind == LINE_TOP)
            return "1";
        return Num(task->selStartCol);
    case Q_SELECT_END_COL: return Num(task->selEndCol);
    case Q_SELECT_START_LINE: return Num(LineGetNumber(task->selFirst));
    // This is SELECT_END_LINE. An end line that is not set gives 0.
    default: return Num(task->selEnd != nullptr ? LineGetNumber(task->selEnd) : 0);
    }
}

std::string TaskValue(Session* session, EditTask* task, int id, const char* p3)
{
    switch (id) {
    case Q_BOUNDS_LEFT: return Num(TaskLeftBound(task));
    case Q_BOUNDS_RIGHT: return Num(TaskRightBound(task));
    case Q_CAPS: return task->profile != nullptr && task->profile->caps != 0 ? "TRUE" : "FALSE";
    case Q_CHARSET: return CharsetText(TaskCharsetFile(task));
    case Q_CHARSET_DISPLAY: return CharsetText(TaskCharsetDisplay(task));
    case Q_COL_NUMBER:
        // A cursor on the command line or within the prefix area is on no data column, which is
        // reported as 0.
        if (task->focusPane == FOCUS_COMMAND || task->cursorCol <= task->prefixWidth)
            return "0";
        return Num(TaskCursorDataCol(task));
    case Q_COLS: {
        int32_t maxRecLen = TaskMaxRecLen(task);
        // Both ends are held to the record length. With 80 screen columns, a prefix of 8 and
        // records of 80, a left column of 0 gives "1,72"; a left column of 20 gives 21 and 92,
        // which is cut to "21,80".
        int32_t first = std::min(task->leftColumn + 1, maxRecLen);
        int32_t last = std::min(first + SessCols(session) - task->prefixWidth - 1, maxRecLen);
        return Num(first) + "," + Num(last);
    }
    case Q_CURSOR_ROW: return task->focusPane == FOCUS_COMMAND ? "0" : Num(task->cursorRow);
    case Q_FILEMODIFIED: return task->modified != 0 ? "TRUE" : "FALSE";
    case Q_FILESPEC: return task->fileName;
    case Q_FIND_STRING_COUNT: return Num(task->changeCount);
    case Q_FIND_LINE_COUNT: return Num(task->findCount);
    case Q_LAST_LINE_NUMBER: {
        // The value is handed out once: it is cleared after the copy, so a second query answers 0
        // until something sets it again. LAST_COL_NUMBER works the same way.
        int32_t n = task->rememberedLine;
        task->rememberedLine = 0;
        return Num(n);
    }
    case Q_LAST_COL_NUMBER: {
        int32_t n = task->rememberedColumn;
        task->rememberedColumn = 0;
        return Num(n);
    }
    case Q_LINE_DATA: return LineData(session, task);
    case Q_LINE_COUNT: return Num(DataLineCount(task));
    case Q_LINE_LABEL: {
        int32_t n = 0;
        if (!LineNumberOperand(session, p3, "RYXservice: query for LINE_LABEL requires line number.", &n))
            return std::string();
        const LineRecord* line = TaskNthDataLine(task, n);
        std::string label = line != nullptr && LineHasLabel(line) ? LineGetLabel(line) : "";
        // The label ends at its first blank. Without a blank, find gives npos and substr keeps the
        // whole label; a missing line or label gives an empty string.
        return label.substr(0, label.find(' '));
    }
    case Q_LINE_LENGTH: {
        const LineRecord* line = CursorOrTopLine(task);
        return line != nullptr ? Num(LineGetLength(line)) : std::string();
    }
    case Q_LINE_NUMBER: {
        const LineRecord* line = CursorOrTopLine(task);
        return line != nullptr ? Num(LineGetNumber(line)) : std::string();
    }
    case Q_XSTATUS: {
        int32_t n = 0;
        if (!LineNumberOperand(session, p3, "RYXservice: query for XSTATUS requires line number.", &n))
            return "FALSE";
        const LineRecord* line = TaskNthDataLine(task, n);
        // TRUE means the line exists and is hidden. A number that finds no line answers FALSE, the
        // same as a visible line.
        return line != nullptr && !LineIsVisible(line) ? "TRUE" : "FALSE";
    }
    default: return SelectionValue(task, id);
    }
}

// The value of a query when the session has no current edit task.
std::string NoTaskValue(Session* session, int id, const char* p3)
{
    // The answers keep the shape a macro expects from each query, such as two numbers for COLS.
    // LINE_LABEL and XSTATUS still complain about a missing line number, as they do with a task.
    switch (id) {
    case Q_CAPS: case Q_FILEMODIFIED: return "FALSE";
    case Q_CHARSET: case Q_CHARSET_DISPLAY: return "ASCII-ISO8859";
    case Q_COLS: return "0,0";
    case Q_FILESPEC: case Q_LINE_DATA: case Q_LINE_LENGTH: case Q_LINE_NUMBER: return std::string();
    case Q_LINE_LABEL:
        if (p3 == nullptr)
            MsgOut(session, "RYXservice: query for LINE_LABEL requires line number.", 1, BEEP_EXCLAMATION);
        return std::string();
    case Q_XSTATUS:
        if (p3 == nullptr)
            MsgOut(session, "RYXservice: query for XSTATUS requires line number.", 1, BEEP_EXCLAMATION);
        return "FALSE";
    case Q_SELECT_MODE: return "NONE";
    default: return "0";
    }
}

void SetMessage(Session* session, const char* text)
{
    MsgOut(session, text, 1, BEEP_EXCLAMATION);
}

// Checks come first and changes after, so a refused request touches neither the text nor the
// journal. A value that is too long is not refused but cut, with a message.
void SetLineData(Session* session, EditTask* task, const char* value)
{
    if (task == nullptr) {
        SetMessage(session, "RYXSERVICE, SET, LINE_DATA, can not set line contents when no task active.");
        return;
    }
    LineRecord* line = CursorOrTopLine(task);
    if (line == nullptr || !LineIsData(line)) {
        SetMessage(session, "RYXSERVICE, SET, LINE_DATA, can not set contents of non-data line.");
        return;
    }
    // A file opened for BROWSE is never changed.
    if (TaskIsBrowse(task)) {
        SetMessage(session, "RYXSERVICE, SET, LINE_DATA, can not change a file opened for BROWSE.");
        return;
    }
    std::string text = value != nullptr ? value : "";
    int32_t maxRecLen = TaskMaxRecLen(task);
    // A maximum of 0 or less sets no limit here. With a maximum of 80, a value of 100 characters
    // keeps its first 80.
    if (maxRecLen > 0 && static_cast<int32_t>(text.size()) > maxRecLen) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "RYXSERVICE, SET, LINE_DATA, value cut to the maximum record length of %d.", maxRecLen);
        text.resize(static_cast<size_t>(maxRecLen));
    }
    // The old text goes into the UNDO journal: UNDO takes the change back.
    TaskNextChangeGen(task);
    // The line must be logged while it still holds its old text, so this has to stay ahead of
    // LineSetText.
    if (UndoJournaling(task)) {
        UndoLogChange(task, line);
        TaskCountJournaled(task);
    }
    LineSetText(task, line, text.c_str(), static_cast<int32_t>(text.size()));
    LineSetChanged(line, 1);
    // Colouring works on the line as it now stands, so it follows the new text. The flags after it
    // mark the file as modified and ask for a repaint.
    LineColorize(task, line);
    task->modified = 1;
    task->repaint = 1;
    if (FrontEnd* fe = SessFrontEnd(session))
        fe->EditViewChanged(task);
}

void SetColNumber(Session* session, EditTask* task, const char* value)
{
    if (task == nullptr)
        return;
    LineRecord* line = task->focusPane != FOCUS_COMMAND ? TaskCursorLine(task) : nullptr;
    if (line == nullptr) {
        SetMessage(session, "RYXSERVICE, SET, COL_NUMBER, must be on data line when setting data column.");
        return;
    }
    int32_t n = MacroTextToInt(value);
    // Zero has its own message and is caught before the range test, which then deals with negative
    // numbers and those beyond the record.
    if (n == 0) {
        SetMessage(session, "RYXSERVICE, SET, COL_NUMBER, can not set data column to 0");
        return;
    }
    // The column stays within the record, so the cursor moves a bounded way.
    int32_t maxRecLen = std::max(TaskMaxRecLen(task), 1);
    if (n < 0 || n > maxRecLen) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "RYXSERVICE, SET, COL_NUMBER, data column must be from 1 to %d.",
                  maxRecLen);
        return;
    }
    // The first shown column becomes column 1 and the cursor moves right to
    // the column; one past the right edge of the view scrolls the view
    // instead, so the cursor stays on its line.
    int32_t cols = std::max(SessCols(session), task->prefixWidth + 1);
    int32_t visible = cols - task->prefixWidth;
    if (n <= visible) {
        TaskSetLeftColumn(task, 0);
        task->cursorCol = task->prefixWidth + n;
    } else {
        TaskSetLeftColumn(task, n - visible);
        task->cursorCol = cols;
    }
    task->caretPending = 1;
    if (FrontEnd* fe = SessFrontEnd(session))
        fe->EditViewChanged(task);
}

void SetCursorRow(Session* session, EditTask* task, const char* value)
{
    if (task == nullptr)
        return;
    int32_t n = MacroTextToInt(value);
    if (n == 0) {
        SetMessage(session, "RYXSERVICE, SET, CURSOR_ROW, can not set cursor row to 0");
        return;
    }
    // The row count is held between 1 and TASK_FRAME_SLOTS, which keeps the clamp below valid even
    // if the session reports no rows. Apart from 0, an out-of-range row is moved to the nearest
    // end without a message: -3 becomes 1.
    int32_t rows = std::clamp(SessRows(session), 1, TASK_FRAME_SLOTS);
    // Setting a row also takes the focus off the command line. Otherwise CURSOR_ROW would go on
    // answering 0.
    task->focusPane = FOCUS_EDIT;
    task->cursorRow = std::clamp(n, 1, rows);
    if (task->cursorCol < 1)
        task->cursorCol = 1;
    task->caretPending = 1;
}

} // namespace

bool ServiceSelectionActive(const EditTask* task)
{
    if (task == nullptr || task->selFirst == nullptr)
        return false;
    // The end line is compared only after it has been tested, so it counts as part of the
    // selection. If selEnd is null, the walk goes on until there are no more lines. It stops at
    // the first data line, so the cost is small for most selections.
    for (const LineRecord* line = task->selFirst; line != nullptr; line = LineBelow(line)) {
        if (LineIsData(line))
            return true;
        if (line == task->selEnd)
            break;
    }
    return false;
}

std::string ServiceDateText(int form, int year, int month, int day, int hour, int minute, int second)
{
    // A clock that could not be read gives the same text in every form.
    if (year <= 0)
        return "00/00/0000 00:00:00";
    char date[40];
    char clock[40];
    switch (form) {
    case 0: {
        // Hours after 12 are brought down by 12, and 12 itself stays. 15:07 on 5 March 2024 gives
        // " 3/05/2024 3:07PM", the month being padded with a blank and not a zero.
        int h = hour > 12 ? hour - 12 : hour;
        snprintf(date, sizeof date, "%2d/%02d/%04d", month, day, year);
        snprintf(clock, sizeof clock, "%d:%02d%s", h, minute, hour < 12 ? "AM" : "PM");
        break;
    }
    case 1:
        // Day and hour are padded with blanks, so the 5th at 9 o'clock starts with a blank in both
        // parts.
        snprintf(date, sizeof date, "%2d.%02d.%04d", day, month, year);
        snprintf(clock, sizeof clock, "%2d.%02d.%02d", hour, minute, second);
        break;
    case 2:
        snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        snprintf(clock, sizeof clock, "%02d.%02d.%02d", hour, minute, second);
        break;
    // Form 3 and any other number end here. The date is the same as in form 2; only the clock
    // differs, with colons in place of dots.
    default:
        snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        snprintf(clock, sizeof clock, "%02d:%02d:%02d", hour, minute, second);
        break;
    }
    return std::string(date) + " " + clock;
}

std::string ServiceQuery(Session* session, const char* keyword, const char* p3)
{
    std::string word = Upper(keyword);
    const QueryRow* row = nullptr;
    for (const QueryRow& r : QueryKeywordTable) {
        // The comparison of three characters only passes over most rows cheaply. The full
        // comparison decides, so a shortened keyword is not accepted.
        if (strncmp(r.keyword, word.c_str(), 3) == 0 && word == r.keyword) {
            row = &r;
            break;
        }
    }
    if (row == nullptr) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "RYXService: query '%.127s' not supported.",
                  keyword != nullptr ? keyword : "");
        return std::string();
    }
    // These need no edit task, so they are answered before the current task is looked up and work
    // the same without one.
    switch (row->id) {
    case Q_DATE: case Q_DATE_USA: return DateQuery(0);
    case Q_DATE_EUR: return DateQuery(1);
    case Q_DATE_ISO: return DateQuery(2);
    case Q_DATE_JIS: return DateQuery(3);
    case Q_FONT_FACE: return FontPart(session, true);
    case Q_FONT_SIZE: return FontPart(session, false);
    case Q_TASK_COUNT: return Num(SessTaskCount(session));
    default: break;
    }
    EditTask* task = SessCurrentTask(session);
    std::string value = task != nullptr ? TaskValue(session, task, row->id, p3) : NoTaskValue(session, row->id, p3);
    // LineData has already cut its text with a message. This cut is silent and covers the other
    // answers, such as a long file name.
    if (value.size() > kQueryMax)
        value.resize(kQueryMax);
    return value;
}

void ServiceSet(Session* session, const char* keyword, const char* value)
{
    std::string word = Upper(keyword);
    EditTask* task = SessCurrentTask(session);
    // TITLE is the one keyword here that needs no task. A missing value sets an empty title, and
    // without a front end nothing happens.
    if (word == "TITLE") {
        if (FrontEnd* fe = SessFrontEnd(session))
            fe->SetTitle(session, value != nullptr ? value : "");
    } else if (word == "LINE_DATA") {
        SetLineData(session, task, value);
    } else if (word == "COL_NUMBER") {
        SetColNumber(session, task, value);
    } else if (word == "CURSOR_ROW") {
        SetCursorRow(session, task, value);
    } else {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "RYXSERVICE, SET, '%.127s' not supported.",
                  keyword != nullptr ? keyword : "");
    }
}
