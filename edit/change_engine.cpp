// CHANGE and RCHANGE: the commands, the engine entry ChangeExecute, the
// pending change cells and their application, the data-shift form of a
// change and the single-character forms of CHANGE ALL.
#include "edit/change_engine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/colorize.h"
#include "core/edit_file.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/undo_journal.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "edit/find_dialogs.h"
#include "edit/find_engine.h"
#include "edit/find_parse.h"
#include "edit/locate.h"
#include "edit/typing.h"

namespace {

constexpr const char* kNoModify = "In BROWSE, no modify allowed";
constexpr const char* kTwoParameters =
    "CHANGE requires two parameters:  p1=find-string  p2=replace-string";
constexpr const char* kNumberField = "Not allowed to change line number field, columns %d to %d.";
constexpr const char* kString2Null = "String2 null, use QUOTE/QUOTE to indicate null string, CHANGE ignored.";
constexpr const char* kPastBound = "OK to shift non-blank characters past right bound?";
constexpr const char* kChanged = "Changed %d occurrences of '%s' to '%s' in %d lines.";
constexpr const char* kNotFound = "'%s' not found between columns %d and %d";
constexpr const char* kRChangeBottom = "RCHANGE at bottom of data, '%s' not found.";
constexpr const char* kRChangeTop = "RCHANGE at top of data, '%s' not found.";
constexpr const char* kNoPrevious = "No previous CHANGE.";

// Data shift works on records of at most this many columns.
constexpr int32_t kDataShiftLimit = 256;
constexpr int kColourPairFound = 3;

// The old text goes into the UNDO journal before the first change of this
// batch.
void Journal(EditTask* task, LineRecord* line)
{
    if (LineIsJournaled(line) || !UndoJournaling(task))
        return;
    LineSetJournaled(line, 1);
    UndoLogChange(task, line);
    TaskCountJournaled(task);
}

void ShowLine(LineRecord* line, ChangeRun* run)
{
    if (LineIsVisible(line))
        return;
    LineSetVisible(line, 1);
    run->shown++;
}

void CountLine(LineRecord* line, ChangeRun* run)
{
    if (line == run->lastCounted)
        return;
    run->lastCounted = line;
    run->linesChanged++;
}

bool AllBlank(const char* text, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (text[i] != ' ')
            return false;
    return true;
}

// The cells of a batch: the link is their first field.
ChangeCell* FirstCell(const ChangeRun* run)
{
    return reinterpret_cast<ChangeCell*>(run->pending.first);
}

ChangeCell* NextCell(const ChangeCell* cell)
{
    return reinterpret_cast<ChangeCell*>(cell->link.next);
}

// --- The right-bound question ----------------------------------------------

// True when the change may go on: the question was answered OK or was not
// needed. Cancel stops the whole command and marks the line.
bool MayPushPastBound(EditTask* task, LineRecord* line, int32_t rightBound, int32_t grow, ChangeRun* run)
{
    const int32_t from = std::max(rightBound - grow + 1, 1);
    const int32_t to = std::min(rightBound, LineGetLength(line));
    if (to < from || AllBlank(LineGetText(line) + from - 1, to - from + 1) || !run->ask)
        return true;
    run->ask = false;
    Session* session = TaskSession(task);
    const int answer = session != nullptr && session->frontEnd != nullptr
                           ? session->frontEnd->Ask(session, kPastBound, SessIs3270(session) ? "RYX3270" : "RYX/QF",
                                                    ASK_OK_CANCEL)
                           : ANSWER_CANCEL;
    if (answer != ANSWER_CANCEL)
        return true;
    LineSetChanged(line, 0);
    LineSetError(line, 1);
    run->stop = true;
    return false;
}

// --- One change ------------------------------------------------------------

// STRING2 given as a picture: = keeps, < lowers, > raises, others are put.
void PictureOvertype(EditTask* task, LineRecord* line, const FindParms* p, int32_t column)
{
    Journal(task, line);
    LinePadToLength(task, line, column + p->string2Length - 1);
    char* text = LineGetText(line);
    if (text == nullptr || LineGetLength(line) < column + p->string2Length - 1)
        return;
    for (int32_t i = 0; i < p->string2Length; i++) {
        char& c = text[column - 1 + i];
        const char pic = p->string2[i];
        if (pic == '<')
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        else if (pic == '>')
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        else if (pic != '=')
            c = pic;
    }
    TaskSetLinesChanged(task, 1);
    LineColorize(task, line);
}

bool HoldsTextBeyond(const LineRecord* line, int32_t rightBound)
{
    const int32_t length = LineGetLength(line);
    return length > rightBound && !AllBlank(LineGetText(line) + rightBound, length - rightBound);
}

// A line may grow by n columns when the record length leaves room, or
// trailing blanks can give it.
bool RoomToGrow(const EditTask* task, const LineRecord* line, int32_t n)
{
    const int32_t excess = LineGetLength(line) + n - TaskMaxRecLen(task);
    if (n <= 0 || excess <= 0)
        return true;
    const char* text = LineGetText(line);
    int32_t blanks = 0;
    while (blanks < LineGetLength(line) && text[LineGetLength(line) - 1 - blanks] == ' ')
        blanks++;
    return blanks >= excess;
}

// Replaces a characters at the column by STRING2 (b characters). Text
// beyond the right bound keeps its columns when the text shrinks. False when
// an insertion failed.
bool ReplaceText(EditTask* task, LineRecord* line, const FindParms* p, int32_t column, int32_t a, int32_t b,
                 int32_t rightBound)
{
    if (a == b) {
        if (b == 0)
            return true;
        if (p->picture2) {
            PictureOvertype(task, line, p, column);
            return true;
        }
        return LineOvertypeChars(task, line, p->string2, column, b) == 0;
    }
    if (!RoomToGrow(task, line, b - a)) {
        // Refused before anything goes: STRING1 is never deleted without
        // STRING2 taking its place.
        TaskMessage(task, "Insert would exceed maximum record length.", 1, BEEP_EXCLAMATION);
        LineSetError(line, 1);
        return false;
    }
    const int32_t putBack = a > b && HoldsTextBeyond(line, rightBound) ? a - b : 0;
    LineDeleteChars(task, line, column, a);
    if (b > 0 && LineInsertChars(task, line, p->string2, column, b) != 0)
        return false;
    for (int32_t i = 0; i < putBack; i++)
        if (LineInsertChars(task, line, " ", rightBound - putBack + 1, 1) != 0)
            return false;
    return true;
}

// The attributes of a line before a data-shift change, to give the found
// colour of earlier changes back after the line was recoloured.
struct SavedAttrs {
    std::vector<uint8_t> bytes;
};

uint8_t FoundAttr(const EditTask* task)
{
    int32_t fg = 0, bg = 0;
    if (task->session != nullptr)
        SessGetColourPair(task->session, kColourPairFound, &fg, &bg);
    return static_cast<uint8_t>((fg * 16 + bg) & 0xFF);
}

void RestoreFoundColour(EditTask* task, LineRecord* line, const SavedAttrs& saved)
{
    uint8_t* attrs = LineGetAttrs(line);
    if (attrs == nullptr || saved.bytes.empty())
        return;
    const uint8_t found = FoundAttr(task);
    const size_t n = std::min(saved.bytes.size(), static_cast<size_t>(LineGetCapacity(line)));
    for (size_t i = 0; i < n; i++)
        if (saved.bytes[i] == found)
            attrs[i] = found;
}

// Applies one cell; false when the command is to stop or an insertion
// failed.
bool ApplyCell(EditTask* task, FindParms* p, ChangeCell* cell, ChangeRun* run)
{
    LineRecord* line = cell->line;
    // Journaled before it is marked, so that UNDO gives the line back the
    // mark it had.
    Journal(task, line);
    LineSetChanged(line, 1);
    ShowLine(line, run);
    int32_t a = p->string1Length;
    int32_t b = p->string2Length;
    const int32_t rightBound = TaskRightBound(task);
    SavedAttrs saved;
    if (run->dataShift) {
        if (TaskMaxRecLen(task) <= kDataShiftLimit && LineGetAttrs(line) != nullptr)
            saved.bytes.assign(LineGetAttrs(line), LineGetAttrs(line) + LineGetCapacity(line));
        char* work = TaskGetRecordBuffer(task);
        if (work != nullptr) {
            DataShiftPrepare(task, line, work, &a, &b, cell->column, rightBound);
            TaskFreeRecordBuffer(task, work);
        }
    }
    // Growing text: what would be pushed past the right bound goes, so text
    // beyond the bound keeps its columns. A line that ends well inside the
    // bound simply grows.
    const int32_t grow = b - a;
    const bool roomAtBound = cell->column + a - 1 <= rightBound - grow;
    if (grow > 0 && roomAtBound && LineGetLength(line) > rightBound - grow) {
        if (LineGetLength(line) < rightBound)
            LinePadToLength(task, line, rightBound);
        if (!MayPushPastBound(task, line, rightBound, grow, run))
            return false;
        LineDeleteChars(task, line, rightBound - grow + 1, grow);
    }
    if (!ReplaceText(task, line, p, cell->column, a, b, rightBound)) {
        LineSetChanged(line, 0);
        cell->applied = 0;
        run->failed = true;
        return false;
    }
    cell->applied = 1;
    run->occurrences++;
    CountLine(line, run);
    const int32_t moved = std::abs(p->string1Length - p->string2Length);
    ChangeCell* next = NextCell(cell);
    if (next != nullptr && moved != 0 && next->line == line) {
        next->shift = cell->shift + moved;
        next->column += p->string2Length > p->string1Length ? next->shift : -next->shift;
    }
    if (run->dataShift)
        RestoreFoundColour(task, line, saved);
    return true;
}

} // namespace

// --- Pending cells -------------------------------------------------------------

void ChangeApplyPending(EditTask* task, FindParms* p, ChangeRun* run)
{
    if (task == nullptr || p == nullptr || run == nullptr)
        return;
    for (ChangeCell* c = FirstCell(run); c != nullptr; c = NextCell(c))
        LineSetJournaled(c->line, 0);
    for (ChangeCell* c = FirstCell(run); c != nullptr && !run->stop; c = NextCell(c))
        if (!ApplyCell(task, p, c, run))
            break;
    // The cells go back to the pool for the next batch; the pool itself
    // lives as long as the command, so a batch per line costs no new chunk.
    while (auto* c = static_cast<ChangeCell*>(SListPop(&run->pending))) {
        if (c->applied && p->string2Length > 0)
            LineColorRange(task, c->line, c->column, p->string2Length);
        PoolCellFree(p->changePool, c);
    }
}

// --- Data shift ------------------------------------------------------------------

void DataShiftPrepare(EditTask* task, LineRecord* line, char* work, int32_t* length1, int32_t* length2,
                      int32_t column, int32_t rightBound)
{
    const int32_t a = *length1;
    const int32_t b = *length2;
    if (a == b || task == nullptr || line == nullptr || work == nullptr)
        return;
    if (column + a - 1 > rightBound)
        return;
    Journal(task, line);
    if (LineGetLength(line) < rightBound)
        LinePadToLength(task, line, rightBound);
    char* text = LineGetText(line);
    if (text == nullptr || LineGetLength(line) < rightBound)
        return;
    const int32_t span = rightBound - column + 1; // columns column..rightBound
    if (b > a) {
        int32_t d = b - a;
        int32_t n = 0;
        memcpy(work, text + column - 1, static_cast<size_t>(a));
        n = a;
        memset(work + n, ' ', static_cast<size_t>(d));
        n += d;
        for (int32_t c = column + a; c <= rightBound; c++) {
            const char ch = text[c - 1];
            if (d > 0 && ch == ' ' && (c == rightBound || text[c] == ' ')) {
                d--;
                continue;
            }
            work[n++] = ch;
        }
        if (d > 0 || n != span)
            return;
        memcpy(text + column - 1, work, static_cast<size_t>(span));
        *length1 = b;
        return;
    }
    const int32_t d = a - b;
    memcpy(work, text + column - 1, static_cast<size_t>(span));
    // The first gap of two blanks behind the match, or the last column.
    int32_t gap = rightBound + 1;
    for (int32_t c = column + a; c <= rightBound; c++) {
        if (text[c - 1] == ' ' && (c == rightBound || text[c] == ' ')) {
            gap = c;
            break;
        }
    }
    // work holds columns column..rightBound; the text behind the match up to
    // the gap moves d to the left and d blanks fill in before the gap.
    const int32_t from = column + a;       // first column behind the match
    const int32_t moved = gap - from;      // columns that move left
    if (moved > 0)
        memmove(work + b, text + from - 1, static_cast<size_t>(moved));
    memset(work + b + moved, ' ', static_cast<size_t>(d));
    memcpy(text + column - 1, work, static_cast<size_t>(span));
    *length1 = b;
}

// --- Single-character forms of CHANGE ALL --------------------------------------------

namespace {

struct OneCharScan {
    LineRecord* first = nullptr; // first line changed, for the cursor
};

bool CharMatches(const FindParms* p, unsigned char c)
{
    const auto s = static_cast<unsigned char>(p->string1[0]);
    if (p->picture1)
        return PictureCharMatches(c, s) != 0;
    if (p->exact1)
        return c == s;
    return c == static_cast<unsigned char>(p->lower1[0]) || c == static_cast<unsigned char>(p->upper1[0]);
}

bool InScope(const FindParms* p, const LineRecord* line)
{
    if (!LineIsData(line))
        return false;
    if (p->scope == FIND_SCOPE_NX)
        return LineIsVisible(line);
    if (p->scope == FIND_SCOPE_X)
        return !LineIsVisible(line);
    return true;
}

// The line was changed: journaled, counted, shown and recoloured.
void LineDone(EditTask* task, LineRecord* line, int32_t count, ChangeRun* run)
{
    if (count == 0)
        return;
    run->occurrences += count;
    CountLine(line, run);
    LineSetChanged(line, 1);
    ShowLine(line, run);
    TaskSetLinesChanged(task, 1);
    LineColorize(task, line);
}

// A byte that does not occur in the columns, counting down from 255; 0 when
// every one does.
int UnusedByte(const char* text, int32_t n)
{
    bool used[256] = {};
    for (int32_t i = 0; i < n; i++)
        used[static_cast<unsigned char>(text[i])] = true;
    for (int v = 255; v > 0; v--)
        if (!used[v])
            return v;
    return 0;
}

// CHANGE x '' ALL: every matching character of the columns goes.
int32_t DeleteCharsOfLine(EditTask* task, FindParms* p, LineRecord* line, int32_t end)
{
    const int32_t start = p->colStart;
    char* text = LineGetText(line);
    if (p->picture1 && p->string1[0] == '=') {
        const int32_t n = end - start + 1;
        Journal(task, line);
        if (TaskMaxRecLen(task) < kDataShiftLimit && VarIsTrue(TaskSession(task), "ZDATASHIFTINCHANGE"))
            memset(text + start - 1, ' ', static_cast<size_t>(n));
        else
            LineDeleteChars(task, line, start, n);
        return n;
    }
    const int marker = UnusedByte(text + start - 1, end - start + 1);
    if (marker == 0)
        return 0;
    int32_t count = 0;
    for (int32_t c = start; c <= end; c++)
        if (CharMatches(p, static_cast<unsigned char>(text[c - 1])))
            count++;
    if (count == 0)
        return 0;
    Journal(task, line);
    // The text behind shifts left up to the end of the line, or of the field
    // the columns lie in (sequence numbers and the fixed record length stay),
    // which gets blanks at its end.
    int32_t fieldFirst = 0;
    int32_t fieldLast = 0;
    const bool field = TypingNumberField(task, start, &fieldFirst, &fieldLast) && fieldLast >= end;
    if (field && LineGetLength(line) < fieldLast) {
        LinePadToLength(task, line, fieldLast);
        text = LineGetText(line);
    }
    const int32_t shiftEnd = field ? std::min(fieldLast, LineGetLength(line)) : LineGetLength(line);
    // One pass from the left keeps the deletion linear in the line.
    int32_t out = start - 1;
    for (int32_t c = start; c <= shiftEnd; c++) {
        const char ch = text[c - 1];
        if (c <= end && CharMatches(p, static_cast<unsigned char>(ch)))
            continue;
        text[out++] = ch;
    }
    if (field)
        memset(text + out, ' ', static_cast<size_t>(shiftEnd - out));
    else
        LineSetLength(line, out);
    return count;
}

// CHANGE x y ALL: every matching character becomes STRING2's.
int32_t ReplaceCharsOfLine(EditTask* task, FindParms* p, LineRecord* line, int32_t end)
{
    const int32_t start = p->colStart;
    const char put = p->string2[0];
    if (p->picture1 && p->string1[0] == '=') {
        Journal(task, line);
        if (!p->picture2 || put == '=') {
            LinePadToLength(task, line, p->colEnd);
            if (!p->picture2 && LineGetLength(line) >= p->colEnd)
                memset(LineGetText(line) + start - 1, put, static_cast<size_t>(p->colEnd - start + 1));
        } else {
            char* text = LineGetText(line);
            for (int32_t c = start; c <= end; c++)
                text[c - 1] = static_cast<char>(put == '<' ? tolower(static_cast<unsigned char>(text[c - 1]))
                                                           : toupper(static_cast<unsigned char>(text[c - 1])));
        }
        return p->colEnd - start + 1;
    }
    if (p->string1[0] == ' ' && LineGetLength(line) < p->colEnd) {
        LinePadToLength(task, line, std::min(p->colEnd, TaskMaxRecLen(task)));
        end = std::min(p->colEnd, LineGetLength(line));
    }
    char* text = LineGetText(line);
    int32_t count = 0;
    for (int32_t c = start; c <= end; c++) {
        const auto ch = static_cast<unsigned char>(text[c - 1]);
        if (!CharMatches(p, ch))
            continue;
        if (count == 0)
            Journal(task, line);
        count++;
        if (!p->picture2)
            text[c - 1] = put;
        else if (put == '<')
            text[c - 1] = static_cast<char>(tolower(ch));
        else if (put == '>')
            text[c - 1] = static_cast<char>(toupper(ch));
        else if (put != '=')
            text[c - 1] = put;
    }
    return count;
}

void ChangeAllOneChar(EditTask* task, FindParms* p, LineRecord* from, ChangeRun* run, OneCharScan* scan)
{
    LineRecord* last = p->label2.empty() ? nullptr : LabelFindLine(task, p->label2.c_str());
    const bool remove = p->string2Length == 0;
    const bool wholeRange = p->picture1 && p->string1[0] == '=';
    for (LineRecord* line = from; line != nullptr; line = LineBelow(line)) {
        if (InScope(p, line) && LineGetText(line) != nullptr) {
            // Journaled once more, before this command changes it.
            LineSetJournaled(line, 0);
            const int32_t end = std::min(p->colEnd, LineGetLength(line));
            int32_t count = 0;
            if (remove && end >= p->colStart)
                count = DeleteCharsOfLine(task, p, line, end);
            else if (!remove && (end >= p->colStart || wholeRange || p->string1[0] == ' '))
                count = ReplaceCharsOfLine(task, p, line, end);
            LineDone(task, line, count, run);
            if (count > 0 && wholeRange && scan->first == nullptr)
                scan->first = line;
        }
        if (line == last)
            break;
    }
}

// --- The search-and-change loop -------------------------------------------------

bool DataShiftOn(EditTask* task)
{
    return VarIsTrue(TaskSession(task), "ZDATASHIFTINCHANGE") && TaskMaxRecLen(task) < kDataShiftLimit;
}

int32_t StartColumn(const EditTask* task)
{
    if (task->cursorCol > task->prefixWidth)
        return task->cursorCol + task->leftColumn - task->prefixWidth;
    return 1;
}

bool AddCell(FindParms* p, ChangeRun* run, LineRecord* line, int32_t column)
{
    auto* cell = static_cast<ChangeCell*>(PoolCellAlloc(p->changePool));
    if (cell == nullptr)
        return false;
    *cell = ChangeCell{};
    cell->line = line;
    cell->column = column;
    SListAppend(&run->pending, cell);
    return true;
}

struct FirstHit {
    LineRecord* line = nullptr;
    int32_t column = 0; // where the cursor goes
};

void ChangeOne(EditTask* task, FindParms* p, LineRecord* line, int32_t column, ChangeRun* run, FirstHit* first)
{
    LineRecord* hit = nullptr;
    int32_t hitColumn = 0;
    if (!FindInLines(task, p, line, column, &hit, &hitColumn))
        return;
    if (!AddCell(p, run, hit, hitColumn))
        return;
    ChangeApplyPending(task, p, run);
    if (run->occurrences == 0)
        return;
    first->line = hit;
    first->column = p->direction == FIND_PREV ? hitColumn : hitColumn + p->string2Length;
}

// A string of blanks changed to blanks or nothing leaves lines of blanks
// alone.
bool SkipsBlankLine(const FindParms* p, const LineRecord* line)
{
    return p->blank1 && p->blank2 && AllBlank(LineGetText(line), LineGetLength(line));
}

void ChangeEvery(EditTask* task, FindParms* p, LineRecord* line, int32_t column, ChangeRun* run, FirstHit* first)
{
    LineRecord* previous = nullptr;
    LineRecord* hit = nullptr;
    int32_t hitColumn = 0;
    while (!run->stop && FindInLines(task, p, line, column, &hit, &hitColumn)) {
        if (!run->dataShift && hit != previous && run->pending.first != nullptr)
            ChangeApplyPending(task, p, run);
        if (run->stop)
            break;
        if (run->dataShift && previous != nullptr && hit != previous)
            ShowLine(previous, run);
        if (first->line == nullptr) {
            first->line = hit;
            first->column = hitColumn + p->string2Length;
        }
        if (SkipsBlankLine(p, hit)) {
            previous = hit;
            line = LineBelow(hit);
            column = 1;
            continue;
        }
        previous = hit;
        if (!AddCell(p, run, hit, hitColumn))
            break;
        if (run->dataShift) {
            // The hit line keeps its visible state until the search leaves
            // it, so that scope X still finds its other hits.
            const bool visible = LineIsVisible(hit);
            ChangeApplyPending(task, p, run);
            if (!visible && LineIsVisible(hit)) {
                LineSetVisible(hit, 0);
                run->shown--;
            }
            line = hit;
            column = hitColumn + std::max(p->string2Length, 1);
        } else {
            line = hit;
            column = hitColumn + std::max(p->string1Length, 1);
        }
    }
    if (!run->dataShift && !run->stop)
        ChangeApplyPending(task, p, run);
    if (run->dataShift && previous != nullptr)
        ShowLine(previous, run);
    // Cells of a batch that a stop left behind go back unapplied.
    while (auto* c = static_cast<ChangeCell*>(SListPop(&run->pending)))
        PoolCellFree(p->changePool, c);
}

void ReportMiss(EditTask* task, const FindParms* p)
{
    if (p->quiet)
        return;
    if (task->rchangeRunning) {
        task->rchangeRunning = 0;
        task->rchangeWrap = 1;
        TaskMessageFmt(task, 0, BEEP_ASTERISK, p->direction == FIND_NEXT ? kRChangeBottom : kRChangeTop,
                       p->string1);
        return;
    }
    MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK, kNotFound, p->string1, p->colStart, p->colEnd);
}

void TitleFromTask(EditTask* task)
{
    Session* session = TaskSession(task);
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->TitleFromTask(session);
}

// The work after the parse and its checks.
void RunChange(EditTask* task, FindParms* p)
{
    ChangeRun run;
    run.dataShift = DataShiftOn(task);
    bool atLabel = false;
    LineRecord* line = FindStartLine(task, p, &atLabel);
    int32_t column = atLabel ? 1 : StartColumn(task);
    if (p->direction == FIND_ALL)
        column = 1;
    FirstHit first;
    OneCharScan scan;
    p->changePool = PoolCreate("CHANGE", static_cast<int32_t>(sizeof(ChangeCell)));
    if (line != nullptr && p->changePool != nullptr) {
        if (p->direction != FIND_ALL) {
            ChangeOne(task, p, line, column, &run, &first);
        } else if (p->constraint == FIND_PLAIN && p->string1Length == 1 && p->string2Length <= 1) {
            ChangeAllOneChar(task, p, line, &run, &scan);
            if (scan.first != nullptr) {
                first.line = scan.first;
                first.column = p->colStart;
            }
        } else {
            ChangeEvery(task, p, line, column, &run, &first);
            TitleFromTask(task);
        }
    }
    PoolDestroy(p->changePool);
    p->changePool = nullptr;
    if (run.occurrences == 0 && !run.stop && !run.failed) {
        ReportMiss(task, p);
    } else {
        if (run.shown > 0)
            ExcludeMarkersRebuild(task);
        if (first.line != nullptr)
            FindPlaceCursor(task, first.line, first.column, p->string2Length);
        task->focusPane = FOCUS_EDIT;
        if (!p->quiet && p->direction == FIND_ALL)
            MsgOutFmt(TaskSession(task), 0, BEEP_ASTERISK, kChanged, run.occurrences, p->string1, p->string2,
                      run.linesChanged);
    }
    SearchCountsSet(task, run.occurrences, run.linesChanged);
    if (run.occurrences > 0)
        TaskSetLinesChanged(task, 1);
    TaskNextChangeGen(task);
    task->repaint = 1;
    task->caretPending = 1;
}

bool InNumberField(const EditTask* task, const FindParms* p)
{
    const FileProfile* profile = task->profile;
    if (profile == nullptr || profile->numberType == NUMTYPE_NONE || profile->numberAuto == NUMAUTO_NONE)
        return false;
    return p->colStart >= profile->numberColStart && p->colEnd <= profile->numberColEnd;
}

} // namespace

// --- Entries -------------------------------------------------------------------------

int ChangeExecute(EditTask* task, const char* operands)
{
    if (task == nullptr)
        return -1;
    if (TaskIsBrowse(task)) {
        TaskMessage(task, kNoModify, 1, BEEP_ASTERISK);
        return -1;
    }
    if (OperandsBlank(operands)) {
        TaskMessage(task, kTwoParameters, 1, BEEP_ASTERISK);
        return -1;
    }
    if (FindParseTask(task, operands, 2, FIND_KIND_CHANGE, 1) != 0)
        return -1;
    FindParms* p = task->findParms;
    if (p == nullptr)
        return -1;
    if (InNumberField(task, p)) {
        TaskMessageFmt(task, 1, BEEP_EXCLAMATION, kNumberField, task->profile->numberColStart,
                       task->profile->numberColEnd);
        p->error = 1;
        return -1;
    }
    if (!p->quoted2 && p->string2Length == 0) {
        TaskMessage(task, kString2Null, 1, BEEP_EXCLAMATION);
        SearchCountsSet(task, 0, 0);
        TaskNextChangeGen(task);
        return 0;
    }
    RunChange(task, p);
    return 0;
}

int CmdChange(EditTask* task, const char* operands)
{
    return SearchCommandRun(task, operands, FIND_SOURCE_CHANGE, DlgChange, ChangeExecute);
}

int CmdRChange(EditTask* task, const char* /*operands*/)
{
    if (task == nullptr)
        return -1;
    FindSetCommandSource(FIND_SOURCE_RCHANGE);
    LineRecord* top = TaskTopLine(task);
    const int32_t leftColumn = task->leftColumn;
    const int32_t cursorCol = task->cursorCol;
    const int32_t cursorRow = task->cursorRow;
    EditFileReadAll(task);
    task->rchangeRunning = 1;
    if (task->rchangeWrap || task->rfindWrap) {
        task->rchangeWrap = task->rfindWrap = 0;
        if (task->findParms != nullptr && task->findParms->direction == FIND_NEXT) {
            CmdTop(task);
        } else {
            TaskSetTopLine(task, TaskLastLine(task));
            task->repaint = 1;
        }
        task->cursorRow = 1;
    }
    int result = 0;
    const char* remembered = TaskFindString(task);
    if (remembered == nullptr || remembered[0] == '\0') {
        TaskMessage(task, kNoPrevious, 0, BEEP_ASTERISK);
        SearchCountsSet(task, 0, 0);
    } else {
        result = ChangeExecute(task, RepeatTextRewrite(remembered));
    }
    if (TaskChangeCount(task) == 0) {
        if (LineListContains(TaskFirstLine(task), top))
            TaskSetTopLine(task, top);
        if (task->leftColumn != leftColumn)
            TaskSetLeftColumn(task, leftColumn);
        task->cursorCol = cursorCol;
        task->cursorRow = cursorRow;
        if (cursorRow == 0)
            EditViewFocusCommand(task, false);
        else
            task->focusPane = FOCUS_EDIT;
        task->caretPending = 1;
    }
    FindSetCommandSource(FIND_SOURCE_NONE);
    SearchPaddingTrim(task);
    SearchViewChanged(task);
    return result;
}
