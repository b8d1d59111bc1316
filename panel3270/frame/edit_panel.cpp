// The edit panel of ryx3270: rows built from the line records, the fixed
// ruler or field-bar row, the rebuild after edit commands, the cursor
// hand-over between the screen and the task, and the 3270 ENTER of a task.
#include "panel3270/frame/edit_panel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/front_end.h"
#include "core/session.h"
#include "edit/command_processor.h"
#include "edit/cursor.h"
#include "edit/enter.h"
#include "edit/line_commands.h"
#include "edit/line_workers.h"
#include "edit/row_paint.h"
#include "edit/scrolling.h"
#include "edit/typing.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/screen_model.h"

namespace {

// One row of the table that EditLineColours3270 searches from the top; the first row with the
// line's kind decides.
struct KindElement {
    int kind;
    int element;
};
// The line kinds with a colour element of their own; data lines take
// InsertLine, BrowseText or EditText, and any other kind LineLabels.
constexpr KindElement kKindElements[] = {
    {LINE_TOP, ELEM_TOFBOF_LINE},       {LINE_BOTTOM, ELEM_TOFBOF_LINE}, {LINE_BNDS, ELEM_BOUNDS_LINE},
    {LINE_COLS, ELEM_COLS_LINE},        {LINE_EXCLUDED, ELEM_EXCLUDE_LINE}, {LINE_HEX_HIGH, ELEM_HEX_LINE},
    {LINE_HEX_LOW, ELEM_HEX_LINE},      {LINE_HEX_SEPARATOR, ELEM_HEX_LINE}, {LINE_MASK, ELEM_MASK_LINE},
    {LINE_NOTE, ELEM_NOTE_LINE},        {LINE_TABS, ELEM_TABS_LINE},
};

// The hex separator is painted from this constant: its line record is never
// written for painting.
struct Dashes {
    char text[PAINT_SEPARATOR_LENGTH];
    // Filled at compile time, so painting a separator needs neither an allocation nor a text in
    // the line record.
    constexpr Dashes() : text()
    {
        for (char& c : text)
            c = '-';
    }
};
constexpr Dashes kSeparator{};

// Kinds shown from their first character whatever the first shown column:
// they are the editor's own texts, not file data.
bool DrawnFromStart(int kind)
{
    // The bounds, columns, mask, tabs and hex digit lines are left out on purpose: their
    // characters belong to data columns and must scroll sideways with the data.
    return kind == LINE_TOP || kind == LINE_BOTTOM || kind == LINE_EXCLUDED || kind == LINE_HEX_SEPARATOR ||
           kind == LINE_NOTE;
}

int DataTextElement(const EditTask* task)
{
    return TaskIsBrowse(task) ? ELEM_BROWSE_TEXT : ELEM_EDIT_TEXT;
}

// Appends a run, joining it to the one before when the colours match.
class RunList {
public:
    RunList(const Session* session, EditPanelRow* row) : session_(session), row_(row) {}

    // Takes the colours of the element from the session. A length of 0 or less is dropped in Add,
    // so callers can pass the size of an empty rest without a test.
    void Element(int32_t column, int32_t length, int element)
    {
        Add(column, length, element, ColourElementFg(session_, element), ColourElementBg(session_, element));
    }
    // For colours that come from a line's own attributes. The run carries no element, so it is not
    // joined to an element run even when both colours agree.
    void Colours(int32_t column, int32_t length, int32_t fg, int32_t bg)
    {
        Add(column, length, EDIT_ELEMENT_NONE, fg, bg);
    }

private:
    void Add(int32_t column, int32_t length, int element, int32_t fg, int32_t bg)
    {
        if (length <= 0)
            return;
        std::vector<EditRowRun>& runs = row_->runs;
        if (!runs.empty()) {
            EditRowRun& last = runs.back();
            // Joining also needs the runs to touch: a run at column 9 with length 1 after one at
            // column 8 with length 1 makes one run of length 2. Runs must therefore be added from
            // left to right.
            if (last.element == element && last.fg == fg && last.bg == bg && last.column + last.length == column) {
                last.length += length;
                return;
            }
        }
        runs.push_back({column, length, element, fg, bg});
    }

    const Session* session_;
    EditPanelRow* row_;
};

// The measures of a row: P prefix cells, W data cells, D of them inside the
// record length, L data columns scrolled off to the left.
struct RowMeasures {
    int32_t cols;
    int32_t p;
    int32_t w;
    int32_t d;
    int32_t left;
};

// Example: 80 columns with 8 prefix cells leave w = 72. With a record length of 100 and left = 40,
// 60 record columns remain, so d = 60 and the last 12 cells lie beyond the record.
RowMeasures MeasuresOf(const EditTask* task, int cols)
{
    RowMeasures m{};
    m.cols = std::clamp(cols, 0, DLM_MAX_WIDTH);
    m.p = std::min(PaintPrefixWidth(TaskPrefixWidth(task)), m.cols);
    m.w = m.cols - m.p;
    m.left = std::max(TaskLeftColumn(task), 0);
    // Goes below zero when the view is scrolled past the record length; the clamp then makes d 0.
    const int64_t inRecord = static_cast<int64_t>(TaskMaxRecLen(task)) - m.left;
    m.d = static_cast<int32_t>(std::clamp<int64_t>(inRecord, 0, m.w));
    return m;
}

// Resets a row that may still hold an earlier build. The text is filled with blanks to its full
// width, so cells that no PutText reaches show as blanks.
void StartRow(EditPanelRow* row, int32_t cols)
{
    row->text.assign(static_cast<size_t>(std::max(cols, 0)), ' ');
    row->runs.clear();
    row->leftBg = 0;
    row->marginBg = 0;
    row->blank = false;
}

void PutText(EditPanelRow* row, int32_t column, const char* text, int32_t length)
{
    if (text == nullptr || length <= 0 || column < 1)
        return;
    // Columns count from 1. In a row of 80 cells, text for column 79 has room for 80 - 78 = 2
    // characters, and the rest is cut.
    const int32_t room = static_cast<int32_t>(row->text.size()) - (column - 1);
    if (room > 0)
        memcpy(row->text.data() + column - 1, text, static_cast<size_t>(std::min(length, room)));
}

void FinishRow(EditPanelRow* row, const Session* session, const RowMeasures& m, int leftElement)
{
    // The left margin takes the prefix background, or without a prefix area
    // the background of the line's colour.
    row->leftBg = m.p >= 1 && !row->runs.empty() ? row->runs.front().bg : ColourElementBg(session, leftElement);
    if (!row->runs.empty())
        row->marginBg = row->runs.back().bg;
}

// Both ends of the mark belong to it, so equal start and end columns mark one character.
bool Marked(const LineRecord* line)
{
    return LineGetColStart(line) > 0 && LineGetColEnd(line) >= LineGetColStart(line);
}

// The colour runs of n data characters from data column first (1-based),
// shown from screen column at.
void AddDataRuns(RunList* runs, const LineRecord* line, int32_t first, int32_t n,
                 int32_t at, int typeElement)
{
    // A mark wins over the attributes, and the attributes win over the colour of the line's type.
    // The attribute array is indexed from 0, hence col - 1; the caller keeps n within the text
    // length. An attribute of 0x71 gives foreground 7 and background 1.
    const uint8_t* attrs = LineGetAttrs(line);
    const bool marked = Marked(line);
    const int32_t markStart = LineGetColStart(line);
    const int32_t markEnd = LineGetColEnd(line);
    for (int32_t i = 0; i < n; i++) {
        const int32_t col = first + i;
        if (marked && col >= markStart && col <= markEnd)
            runs->Element(at + i, 1, ELEM_SELECTED_TEXT);
        else if (attrs != nullptr)
            runs->Colours(at + i, 1, attrs[col - 1] >> 4, attrs[col - 1] & 0x0F);
        else
            runs->Element(at + i, 1, typeElement);
    }
}

// The line a hex line shows: one above for the high digits, two above for
// the low digits.
const LineRecord* HexSource(const LineRecord* hexLine)
{
    // Relies on the order data line, high digits, low digits. The result is null when no line
    // stands at that place above.
    const LineRecord* source = LineAbove(hexLine);
    if (source != nullptr && LineGetType(hexLine) == LINE_HEX_LOW)
        source = LineAbove(source);
    return source;
}

// The one work buffer of the ruler and the field bar, kept for the life of
// the process; null when it cannot be had.
char* FixedRowBuffer()
{
    // All builds share this buffer, so its contents count only within one build of the fixed row.
    // After a failed allocation the next call tries again.
    static std::unique_ptr<char[]> buffer;
    if (!buffer)
        buffer.reset(new (std::nothrow) char[EDIT_FIXED_ROW_BUFFER]);
    return buffer.get();
}

DlmScreen* ScreenOf(const EditTask* task)
{
    return task != nullptr && TaskSession(task) != nullptr ? DlmScreenOf(TaskSession(task)) : nullptr;
}

void StatusRefresh(Session* session)
{
    if (session != nullptr && session->frontEnd != nullptr)
        session->frontEnd->StatusLineUpdate(session);
}

// The edit panel is the view only while a task frame is on top; a front end
// that keeps no frames (null) leaves it to the caller.
bool TaskOnTop(Session* session)
{
    if (session->frontEnd == nullptr)
        return true;
    // The session must not be null here; EditPanelRebuild tests it first.
    const char* top = session->frontEnd->TopFrameKind(session);
    return top == nullptr || strcmp(top, "task") == 0;
}

void CommandFieldCursor(DlmScreen* screen)
{
    const DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    if (field != nullptr)
        DlmSetCursor(screen, field->row, field->col);
}

// ENTER without a command: the cursor to the next row, then to the first
// non-blank character shown of a data line, column P + 1 of another line.
void EnterCursorDown(EditTask* task)
{
    CursorDown(task, 0);
    const LineRecord* line = TaskCursorLine(task);
    if (line == nullptr || TaskCursorRow(task) < 1)
        return;
    // Example: with 8 prefix cells, left = 10 and the first non-blank at index 14, the cursor goes
    // to column 8 + 4 + 1 = 13.
    const int32_t p = TaskPrefixWidth(task);
    if (!LineIsData(line)) {
        TaskSetCursorCol(task, p + 1);
        return;
    }
    const int32_t left = std::max(TaskLeftColumn(task), 0);
    const char* text = LineGetText(line);
    const int32_t length = text != nullptr ? LineGetLength(line) : 0;
    int32_t first = left;
    while (first < length && text[first] == ' ')
        first++;
    // The line is empty, blank from the first shown column on, or scrolled off to the left, so
    // nothing shown can take the cursor and CursorFirstNonBlank decides.
    if (length == 0 || first >= length) {
        CursorFirstNonBlank(task);
        return;
    }
    TaskSetCursorCol(task, p + (first - left) + 1);
}

} // namespace

// --- Geometry --------------------------------------------------------------

EditFixedRow EditPanelFixedRowKind(const EditTask* task)
{
    // The ruler switch governs both forms of the row: without it a profile with fields gets no
    // field bar either.
    if (task == nullptr || !TaskRulerOn(task))
        return EDIT_FIXED_NONE;
    if (TaskCmdState(task) != 0 || !ColorProfileHasFields(TaskProfileColours(task)))
        return EDIT_FIXED_RULER;
    return EDIT_FIXED_FIELDBAR;
}

bool EditPanelHasFixedRow(const EditTask* task)
{
    return EditPanelFixedRowKind(task) != EDIT_FIXED_NONE;
}

int EditPanelDataRows(const EditTask* task, const DlmScreen* screen)
{
    // Limited to the slots that a task frame has, as a tall window can offer more. With 24 body
    // rows, a fixed row leaves 23 for data.
    const int body = std::clamp(DlmGetBodyRows(screen), 0, TASK_FRAME_SLOTS);
    return std::max(body - (EditPanelHasFixedRow(task) ? 1 : 0), 0);
}

int EditPanelScreenRow(const EditTask* task, int slot)
{
    // Screen row 1 lies above the body, so slot 1 is on row 2, or on row 3 when the fixed row
    // takes row 2. EditPanelSlotAt does the reverse and must use the same offsets.
    return slot + (EditPanelHasFixedRow(task) ? 2 : 1);
}

int EditPanelSlotAt(const EditTask* task, const DlmScreen* screen, int screenRow)
{
    // With a fixed row, screen row 3 gives slot 1 and row 2 gives 0, the answer for a row that
    // shows no line.
    const int slot = screenRow - (EditPanelHasFixedRow(task) ? 2 : 1);
    return slot >= 1 && slot <= EditPanelDataRows(task, screen) ? slot : 0;
}

// --- Rows ------------------------------------------------------------------

int EditLineColours3270(const EditTask* task, const LineRecord* line)
{
    // A slot without a line takes the colour of data text, so the area below the last line matches
    // the lines above it.
    if (line == nullptr)
        return DataTextElement(task);
    const int kind = LineGetType(line);
    for (const KindElement& row : kKindElements)
        if (row.kind == kind)
            return row.element;
    if (kind == LINE_DATA)
        return LineIsInsertPending(line) ? ELEM_INSERT_LINE : DataTextElement(task);
    return ELEM_LINE_LABELS;
}

int EditPrefixElement(int colourClass)
{
    // A class without an element of its own gives a negative value and falls back to the line
    // number colour.
    const int element = ColourElementOfClass(colourClass);
    return element >= 0 ? element : ELEM_LINE_NUMBERS;
}

void EditPanelBuildDataRow(EditTask* task, int slot, int cols, EditPanelRow* row)
{
    const RowMeasures m = MeasuresOf(task, cols);
    StartRow(row, m.cols);
    const Session* session = TaskSession(task);
    RunList runs(session, row);
    LineRecord* line = TaskFrameLine(task, slot);
    const int kind = line != nullptr ? LineGetType(line) : LINE_NONE;
    // The digits are made from the source line at each build and stored in the hex line, so this
    // must run before the text and length are read below.
    if (kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW)
        HexLineBuild(task, HexSource(line), line);
    const int typeElement = EditLineColours3270(task, line);

    if (m.p >= 1) {
        const PrefixChoice prefix = PrefixChoose(task, line, m.p);
        PutText(row, 1, prefix.text, m.p);
        runs.Element(1, m.p, EditPrefixElement(prefix.colourClass));
    }

    const char* text = nullptr;
    int32_t length = 0;
    if (kind == LINE_HEX_SEPARATOR) {
        text = kSeparator.text;
        length = PAINT_SEPARATOR_LENGTH;
    } else if (line != nullptr && LineGetText(line) != nullptr) {
        text = LineGetText(line);
        length = LineGetLength(line);
    }
    const int32_t dataCol = m.p + 1;
    int32_t drawn = 0;
    // The editor's own texts start at index 0 even when the data is scrolled, yet they stay within
    // the d cells of the record.
    if (line != nullptr && DrawnFromStart(kind)) {
        drawn = std::clamp(length, 0, m.d);
        PutText(row, dataCol, text, drawn);
        runs.Element(dataCol, drawn, typeElement);
    } else if (line != nullptr && length > m.left) {
        // Example: a length of 50 with left = 40 and d = 60 draws 10 characters from index 40. The
        // fill below then covers 50 record cells, and what lies beyond the record comes last.
        drawn = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(length) - m.left, m.d));
        PutText(row, dataCol, text + m.left, drawn);
        AddDataRuns(&runs, line, m.left + 1, drawn, dataCol, typeElement);
    }
    // The rest of the record cells, then the cells beyond the record length.
    const int fillElement = task->showEol != 0 ? ELEM_LINE_NUMBERS
                            : line == nullptr                                 ? DataTextElement(task)
                                                                              : typeElement;
    runs.Element(dataCol + drawn, m.d - drawn, fillElement);
    runs.Element(dataCol + m.d, m.w - m.d, ELEM_LINE_NUMBERS);
    FinishRow(row, session, m, typeElement);
}

// Puts a field name at the column where the field starts: "ID" from column 1 and "NAME" from
// column 6 give "ID", three blanks, "NAME". Returns the length without the NUL, cut to fit
// outSize.
int32_t EditFieldbarText(const EditTask* task, char* out, int32_t outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    const ColorProfile* profile = task != nullptr ? TaskProfileColours(task) : nullptr;
    if (profile == nullptr)
        return 0;
    const int count = std::clamp(static_cast<int>(profile->fieldCount), 0, COLOR_FIELDS_MAX);
    const int64_t limit = outSize - 1; // the NUL's place
    int64_t length = 0;
    for (int i = 0; i < count; i++) {
        const ColorField& field = profile->fields[i];
        // strnlen stops at the array's size, so a name that fills it without a NUL is read no
        // further.
        const int64_t nameLength = static_cast<int64_t>(strnlen(field.name, sizeof field.name));
        if (field.from <= 0 || field.to < field.from || nameLength == 0)
            continue;
        // A start column past the buffer cannot be shown; nothing after it
        // could start earlier in a sensible profile, but each is tried.
        const int64_t start = static_cast<int64_t>(field.from) - 1;
        if (start >= limit)
            continue;
        // Pads only when the text has not reached the start column. A longer name before it is
        // kept, and the next one follows directly: "ACCOUNT" from 1 and "ID" from 5 give
        // "ACCOUNTID".
        if (length < start) {
            memset(out + length, ' ', static_cast<size_t>(start - length));
            length = start;
        }
        const int64_t copied = std::min(nameLength, limit - length);
        memcpy(out + length, field.name, static_cast<size_t>(copied));
        length += copied;
    }
    out[length] = '\0';
    return static_cast<int32_t>(length);
}

void EditPanelBuildFixedRow(EditTask* task, int cols, EditPanelRow* row)
{
    const RowMeasures m = MeasuresOf(task, cols);
    StartRow(row, m.cols);
    Session* session = TaskSession(task);
    const EditFixedRow kind = EditPanelFixedRowKind(task);
    char* buffer = FixedRowBuffer();
    // Such a row has no runs, so blank tells the painter not to look for colours.
    if (kind == EDIT_FIXED_NONE || buffer == nullptr || (session != nullptr && SessQuiet(session) != 0)) {
        row->blank = true;
        return;
    }
    int32_t length = 0;
    int element = ELEM_RULER_LINE;
    if (kind == EDIT_FIXED_RULER) {
        // The ruler cuts an over-long width itself (and says so once); its
        // widest text fits the work buffer.
        static_assert(COLS_RULER_MAX + 1 <= EDIT_FIXED_ROW_BUFFER);
        buffer[0] = '\0';
        length = ColsRulerText(session, buffer, std::max(TaskMaxRecLen(task), 0));
        length = std::clamp(length, 0, EDIT_FIXED_ROW_BUFFER - 1);
    } else {
        element = ELEM_FIELDBAR_LINE;
        length = EditFieldbarText(task, buffer, EDIT_FIXED_ROW_BUFFER);
    }
    RunList runs(session, row);
    if (m.p >= 1)
        runs.Element(1, m.p, ELEM_LINE_NUMBERS);
    // The text is scrolled by the same left as the data rows, so its columns stay above theirs.
    if (length > m.left) {
        const int32_t shown = std::min({length - m.left, EDIT_FIXED_ROW_SHOWN, m.w});
        PutText(row, m.p + 1, buffer + m.left, shown);
    }
    // The colour covers the data cells to the right edge, even where the text is shorter or
    // scrolled off.
    runs.Element(m.p + 1, m.w, element);
    FinishRow(row, session, m, element);
}

bool EditPanelBuildScreenRow(Session* session, int screenRow, EditPanelRow* row)
{
    if (session == nullptr || row == nullptr)
        return false;
    EditTask* task = SessCurrentTask(session);
    DlmScreen* screen = DlmScreenOf(session);
    if (task == nullptr || screen == nullptr)
        return false;
    // Row 2 has to be tested first: EditPanelSlotAt answers 0 for the fixed row, which would end
    // in false.
    if (screenRow == 2 && EditPanelHasFixedRow(task) && DlmGetBodyRows(screen) >= 1) {
        EditPanelBuildFixedRow(task, DlmGetCols(screen), row);
        return true;
    }
    // On false the row is left as it was; the command row and rows below the last slot end here.
    const int slot = EditPanelSlotAt(task, screen, screenRow);
    if (slot == 0)
        return false;
    EditPanelBuildDataRow(task, slot, DlmGetCols(screen), row);
    return true;
}

// --- Rebuild, invalidation and the cursor -----------------------------------

void EditRowInvalidate(EditTask* task, int slot)
{
    // Only marks the row. Its text comes from EditPanelBuildScreenRow, which reads the line
    // records at that time.
    DlmScreen* screen = ScreenOf(task);
    if (screen != nullptr && slot >= 1)
        DlmInvalidateRows(screen, EditPanelScreenRow(task, slot), 1);
}

void EditFixedRowInvalidate(EditTask* task)
{
    DlmScreen* screen = ScreenOf(task);
    if (screen != nullptr)
        DlmInvalidateRows(screen, 2, 1);
}

void EditPanelRebuild(Session* session)
{
    if (session == nullptr || !TaskOnTop(session))
        return;
    EditTask* task = SessCurrentTask(session);
    DlmScreen* screen = DlmScreenOf(session);
    if (task == nullptr || screen == nullptr)
        return;
    if (session->frontEnd != nullptr)
        session->frontEnd->TitleFromTask(session);
    DlmClearBody(screen);
    DlmSetCommandLabel(screen, EDIT_PANEL_COMMAND_LABEL);
    if (EditPanelHasFixedRow(task))
        EditFixedRowInvalidate(task);
    // The rows to mark run to the last slot and not to the last line, so slots without a line are
    // painted again too.
    const int rows = EditPanelDataRows(task, screen);
    for (int slot = 1; slot <= rows; slot++)
        EditRowInvalidate(task, slot);
}

void EditPanelResize(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    // The slots are filled for the new size first, because the rows are built from TaskFrameLine.
    TaskFrameFill(task);
    EditPanelRebuild(session);
}

void ScreenCursorSync(EditTask* task)
{
    if (task == nullptr)
        return;
    DlmScreen* screen = ScreenOf(task);
    const int row = TaskCursorRow(task);
    const int col = TaskCursorCol(task);
    // Row 0 of the task cursor means that it is in no line; the screen cursor then stays where it
    // is and just the STATUS row is refreshed.
    if (screen != nullptr && row >= 1 && col >= 1) {
        // The body ends at screen row body rows + 1, as row 1 lies above it. A slot that a
        // shrunken window no longer shows is held at that row.
        const int last = DlmGetBodyRows(screen) + 1;
        DlmSetCursor(screen, std::min(EditPanelScreenRow(task, row), last), std::min(col, DlmGetCols(screen)));
    }
    StatusRefresh(TaskSession(task));
}

void EditCursorFromCommandRow(EditTask* task, int column)
{
    if (task == nullptr)
        return;
    if (!EditPanelHasFixedRow(task)) {
        TaskSetCursorRow(task, 1);
        TaskSetCursorCol(task, column);
        ScreenCursorSync(task);
        return;
    }
    // The fixed row is no slot, so the task cursor goes to 0 and the screen cursor is set
    // directly; ScreenCursorSync would not move it for row 0.
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
    if (DlmScreen* screen = ScreenOf(task))
        DlmSetCursor(screen, 2, column);
    StatusRefresh(TaskSession(task));
}

void EditCursorToBottomRow(EditTask* task, int column)
{
    if (task == nullptr)
        return;
    // Goes up from the last slot to the first one that has a line. When there is none, the task
    // cursor stays as it was.
    for (int slot = EditPanelDataRows(task, ScreenOf(task)); slot >= 1; slot--) {
        if (TaskFrameLine(task, slot) == nullptr)
            continue;
        TaskSetCursorRow(task, slot);
        TaskSetCursorCol(task, column);
        break;
    }
    ScreenCursorSync(task);
}

void EditCursorToCommandArea(EditTask* task)
{
    if (task == nullptr)
        return;
    // Changes the task's side alone; the caller has to place the screen cursor itself.
    TaskSetCursorRow(task, 0);
    TaskSetCursorCol(task, 0);
    StatusRefresh(TaskSession(task));
}

void EditPanelAfterCommand(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    // The rebuild comes before the cursor, and the request is cleared first. Without a request the
    // rows that the command marked itself are enough.
    if (TaskNeedsRepaint(task)) {
        TaskSetRepaint(task, 0);
        EditPanelRebuild(session);
    }
    TaskSetCaretPending(task, 0);
    if (TaskCursorRow(task) >= 1)
        ScreenCursorSync(task);
}

void EditPanelTaskKey(Session* session, TaskKey key, int value, bool shift)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    // A Shift movement selects characters right of the prefix area and
    // whole lines inside it.
    const int mode = !shift ? 0 : TaskCursorCol(task) > TaskPrefixWidth(task) ? 2 : 3;
    // Taken before the key runs, since typing may move the cursor to another row while this one
    // still has to be painted.
    const int editedRow = TaskCursorRow(task);
    bool edits = false;
    switch (key) {
    case TASK_KEY_UP: CursorUp(task, mode); break;
    case TASK_KEY_TOP_ROW: CursorTopRow(task); break;
    case TASK_KEY_DOWN: CursorDown(task, mode); break;
    case TASK_KEY_FIRST_DATA_LINE: CursorFirstDataLine(task); break;
    case TASK_KEY_LEFT: CursorLeft(task, mode); break;
    case TASK_KEY_WORD_LEFT: CursorWordLeft(task, mode); break;
    case TASK_KEY_RIGHT: CursorRight(task, mode); break;
    case TASK_KEY_WORD_RIGHT: CursorWordRight(task, mode); break;
    case TASK_KEY_END:
        if (shift)
            EditCommandRun(session, "SELECT EOL");
        else
            EditEnd(task);
        break;
    case TASK_KEY_DELETE_CHAR:
        EditDeleteChar(task);
        edits = true;
        break;
    case TASK_KEY_DELETE_TO_END:
        EditDeleteToEnd(task);
        edits = true;
        break;
    case TASK_KEY_CHAR_IN:
        CharIn(task, static_cast<char>(value));
        edits = true;
        break;
    // These three set the cursor and refresh the STATUS row themselves, so they return past
    // EditPanelAfterCommand.
    case TASK_KEY_FROM_COMMAND_ROW: EditCursorFromCommandRow(task, value); return;
    case TASK_KEY_TO_BOTTOM_ROW: EditCursorToBottomRow(task, value); return;
    case TASK_KEY_COMMAND_AREA: EditCursorToCommandArea(task); return;
    }
    // The typed row is painted again; in hex mode with its two hex lines.
    if (edits && SessCurrentTask(session) == task && editedRow >= 1) {
        const int last = TaskHexMode(task) ? editedRow + 2 : editedRow;
        for (int slot = editedRow; slot <= last; slot++)
            EditRowInvalidate(task, slot);
    }
    EditPanelAfterCommand(session);
}

// --- The 3270 ENTER of a task ------------------------------------------------------

bool EditEnterRunsFirst(const char* command)
{
    static constexpr char kReset[] = "RESET";
    if (command == nullptr)
        return false;
    // The loop includes the NUL, so the whole command must match: "reset" does, "RESET ALL"
    // differs at the blank, and "RES" stops at its own NUL before a byte behind it is read.
    for (size_t i = 0; i < sizeof kReset; i++)
        if (toupper(static_cast<unsigned char>(command[i])) != kReset[i])
            return false;
    return true;
}

void EditEnter3270(Session* session)
{
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task == nullptr)
        return;
    DlmScreen* screen = DlmScreenOf(session);
    char command[DLM_MAX_WIDTH + 1] = "";
    if (screen != nullptr) {
        // The command is copied out and the field emptied before anything runs, so a command that
        // closes the task or shows another view leaves no old text to clear.
        DlmGetCommandField(screen, command, sizeof command);
        DlmSetCommandField(screen, "");
    }
    if (command[0] != '\0') {
        r3270::PcmdHistoryAdd(session, command);
        if (TaskCursorRow(task) == 0 && screen != nullptr)
            CommandFieldCursor(screen);
        // RESET first drops the line commands typed with it; any other
        // command runs after them.
        if (EditEnterRunsFirst(command)) {
            EditCommandRun(session, command);
            // The command may have closed the task, so the pointer is compared with the current
            // one before it is used again.
            if (SessCurrentTask(session) == task)
                EditEnterProcess(task);
        } else {
            EditEnterProcess(task);
            if (SessCurrentTask(session) == task)
                EditCommandRun(session, command);
        }
    } else if (EditEnterProcess(task) == 0 && (screen == nullptr || DlmGetCursorRow(screen) != 1)) {
        EnterCursorDown(task);
    }
    // A command that closed or switched the task has shown its own view.
    if (SessCurrentTask(session) != task)
        return;
    // The full rebuild below meets both requests, so they are cleared to keep a later
    // EditPanelAfterCommand from painting again.
    TaskSetRepaint(task, 0);
    TaskSetCaretPending(task, 0);
    EditPanelRebuild(session);
    if (TaskCursorRow(task) >= 1)
        ScreenCursorSync(task);
    else
        StatusRefresh(session);
}
