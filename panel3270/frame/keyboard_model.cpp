// The keys of ryx3270 on the character screen. A key either moves the screen
// cursor, edits the INPUT object under it, hands itself to the edit commands
// of the task whose edit rows the cursor is on, or composes a command for the
// top frame; the KeyboardHost carries out what lies outside the screen.
#include "keyboard_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "screen_model.h"

namespace {

KeyboardHost g_idleHost;
KeyboardHost* g_host = &g_idleHost;

constexpr int kCommandSize = 2 * DLM_MAX_WIDTH + 2;

bool HasFrame() { return g_host->TopKind() != nullptr; }

bool TopIs(const char* kind)
{
    const char* top = g_host->TopKind();
    return top != nullptr && strcmp(top, kind) == 0;
}

int CursorRow(const DlmScreen* s) { return s->cursorRow; }
int CursorCol(const DlmScreen* s) { return s->cursorCol; }

// The screen rows that belong to the current task's edit panel.
bool OnEditRow(const DlmScreen* s)
{
    return g_host->InTask() && s->cursorRow >= 2 && s->cursorRow <= s->bodyRows + 1;
}

// The INPUT object under the cursor, or null.
DlmObject* InputAtCursor(const DlmScreen* s)
{
    DlmObject* o = DlmObjectAt(s, s->cursorRow, s->cursorCol);
    return o != nullptr && o->type == DLM_INPUT ? o : nullptr;
}

// The INPUT under the cursor for a key that works on a field's text; null,
// with the "protected" message shown, where there is none.
DlmObject* InputForKey(DlmScreen* s)
{
    DlmObject* field = InputAtCursor(s);
    if (field == nullptr)
        DlmMsgProtected(s);
    return field;
}

// On the rows of the edit panel a key belongs to the edit task: it is run
// there and true comes back.
bool RunOnEditRow(const DlmScreen* s, TaskKey key, bool shift)
{
    if (!OnEditRow(s))
        return false;
    g_host->TaskKeyRun(key, 0, shift);
    return true;
}

bool Scrolls(const DlmObject* field) { return field->contentWidth > field->displayWidth; }

// Content position of the cell under the cursor.
int PositionAtCursor(const DlmScreen* s, const DlmObject* field)
{
    return field->hOffset + s->cursorCol - field->col;
}

bool OnLastShownCell(const DlmScreen* s, const DlmObject* field)
{
    return s->cursorCol == field->col + field->displayWidth - 1;
}

// The offset of a scrolling field may move one cell past its content, so
// that the cell after a full text shows blank; never further.
int MaxOffset(const DlmObject* field) { return field->contentWidth - field->displayWidth + 1; }

// True when a non-blank character lies right of the shown part.
bool TextHiddenRight(const DlmObject* field)
{
    return DlmObjectTrimmedLength(field) > field->hOffset + field->displayWidth;
}

void Repaint(DlmScreen* s, const DlmObject* field) { DlmInvalidateRows(s, field->row, 1); }

void FieldFull(DlmScreen* s) { MsgOut(s->session, "Field is full.", 0, BEEP_NONE); }

void Uppercase(char* text)
{
    for (; *text != '\0'; text++)
        *text = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
}

// The first blank-delimited word of a text, upper-cased, at most 15 characters.
void FirstWordUpper(const char* text, char* out, size_t outSize)
{
    while (*text == ' ')
        text++;
    size_t n = 0;
    while (text[n] != '\0' && text[n] != ' ' && n < 15 && n + 1 < outSize)
        n++;
    memcpy(out, text, n);
    out[n] = '\0';
    Uppercase(out);
}

// --- Field-to-field movement -------------------------------------------------

// The leftmost INPUT of a row starting at or right of a column, on the screen.
const DlmObject* InputFromCol(const DlmScreen* s, int row, int col)
{
    const DlmObject* best = nullptr;
    for (const DlmObject* o = DlmRowFirst(s, row); o != nullptr; o = DlmObjectNext(o))
        if (o->type == DLM_INPUT && o->col >= col && o->col <= s->cols && (best == nullptr || o->col < best->col))
            best = o;
    return best;
}

// The INPUT of a row with a cell at or left of a column that lies furthest
// right: the first met when cells are tried right to left.
const DlmObject* InputUpToCol(const DlmScreen* s, int row, int col)
{
    const DlmObject* best = nullptr;
    int bestCell = 0;
    for (const DlmObject* o = DlmRowFirst(s, row); o != nullptr; o = DlmObjectNext(o)) {
        if (o->type != DLM_INPUT || o->col > col || o->col > s->cols)
            continue;
        int cell = std::min(o->col + o->displayWidth - 1, col);
        if (best == nullptr || cell > bestCell) {
            best = o;
            bestCell = cell;
        }
    }
    return best;
}

// The rows next to a row, wrapping round at the screen's edges.
int RowBelow(const DlmScreen* s, int row) { return row >= s->rows ? 1 : row + 1; }
int RowAbove(const DlmScreen* s, int row) { return row <= 1 ? s->rows : row - 1; }

// The INPUT a tab meets first in a row from a column: forward trying cells
// left to right, backward right to left (nothing left of column 1).
const DlmObject* TabInputInRow(const DlmScreen* s, int row, int col, bool forward)
{
    if (forward)
        return InputFromCol(s, row, col);
    return col >= 1 ? InputUpToCol(s, row, col) : nullptr;
}

// Tries the cells from (row, col) on, row by row: forward downwards, the last
// row wrapping to row 1; backward upwards, row 1 wrapping to the last row.
// The cursor goes to the first cell of the first INPUT met; nothing when the
// screen has no INPUT.
void TabFrom(DlmScreen* s, int row, int col, bool forward)
{
    if (s->rows < 1)
        return;
    for (int step = 0; step <= s->rows; step++) {
        const DlmObject* field = TabInputInRow(s, row, col, forward);
        if (field != nullptr) {
            DlmSetCursor(s, field->row, field->col);
            return;
        }
        row = forward ? RowBelow(s, row) : RowAbove(s, row);
        col = forward ? 1 : s->cols;
    }
}

void TabForward(DlmScreen* s)
{
    if (g_host->InTask() && CursorRow(s) == 1) {
        g_host->TaskKeyRun(TASK_KEY_FROM_COMMAND_ROW, 1, false);
        return;
    }
    const DlmObject* field = InputAtCursor(s);
    int col = field != nullptr ? field->col + field->displayWidth : CursorCol(s);
    TabFrom(s, CursorRow(s), col, true);
}

void TabBackward(DlmScreen* s)
{
    if (g_host->InTask() && CursorRow(s) == s->rows) {
        g_host->TaskKeyRun(TASK_KEY_TO_BOTTOM_ROW, 1, false);
        return;
    }
    int row = CursorRow(s);
    int col = CursorCol(s);
    const DlmObject* field = InputAtCursor(s);
    if (field != nullptr) {
        col = field->col - 1;
        if (col < 1) {
            row = RowAbove(s, row);
            col = s->cols;
        }
    }
    TabFrom(s, row, col, false);
}

void CarriageReturn(DlmScreen* s)
{
    if (g_host->InTask() && CursorRow(s) == 1) {
        g_host->TaskKeyRun(TASK_KEY_FROM_COMMAND_ROW, 1, false);
        return;
    }
    TabFrom(s, RowBelow(s, CursorRow(s)), 1, true);
}

} // namespace

void KeyboardSetHost(KeyboardHost* host) { g_host = host != nullptr ? host : &g_idleHost; }

KeyboardHost* KeyboardGetHost() { return g_host; }

// --- Arrows ---------------------------------------------------------------------

namespace {

// The keys the edit task gets for a vertical arrow: leaving the edge row the
// arrow would wrap to (the command row going down, the last row going up),
// with Ctrl alone, and plain (Shift extends the selection).
struct VerticalKeys {
    bool up;
    TaskKey fromEdgeRowKey;
    TaskKey ctrlKey;
    TaskKey key;
};
constexpr VerticalKeys kUpKeys{true, TASK_KEY_TO_BOTTOM_ROW, TASK_KEY_TOP_ROW, TASK_KEY_UP};
constexpr VerticalKeys kDownKeys{false, TASK_KEY_FROM_COMMAND_ROW, TASK_KEY_FIRST_DATA_LINE, TASK_KEY_DOWN};

// Up or down one row: the top and bottom rows wrap round; a list in a
// dialog or file list scrolls first; in a task the command row (row 1) and
// the last row hand over to the task, and so do the edit panel's rows.
void CursorVertical(DlmScreen* s, const VerticalKeys& keys)
{
    if (s == nullptr || !HasFrame())
        return;
    const int row = CursorRow(s);
    const int wrapFrom = keys.up ? 1 : s->rows;
    const int wrapTo = keys.up ? s->rows : 1;
    if (keys.up ? row <= wrapFrom : row >= wrapFrom) {
        DlmSetCursor(s, wrapTo, CursorCol(s));
        return;
    }
    if ((TopIs("dialog") || TopIs("filelist")) &&
        (keys.up ? g_host->ListScrollUp(row) : g_host->ListScrollDown(row)))
        return;
    if (g_host->InTask()) {
        if (row == wrapTo) {
            g_host->TaskKeyRun(keys.fromEdgeRowKey, CursorCol(s), false);
            return;
        }
        if (OnEditRow(s)) {
            bool shift = g_host->ShiftDown();
            if (g_host->CtrlDown() && !shift)
                g_host->TaskKeyRun(keys.ctrlKey, 0, false);
            else
                g_host->TaskKeyRun(keys.key, 0, shift);
            return;
        }
    }
    DlmSetCursor(s, keys.up ? row - 1 : row + 1, CursorCol(s));
}

} // namespace

void DlmCursorUp(DlmScreen* s) { CursorVertical(s, kUpKeys); }

void DlmCursorDown(DlmScreen* s) { CursorVertical(s, kDownKeys); }

namespace {

// The moves of the arrow keys; typing and backspace use them also without
// a frame, so that the command field of the empty panel (a start that
// failed) takes a typed command such as END or EXIT.
void MoveLeft(DlmScreen* s)
{
    if (OnEditRow(s)) {
        g_host->TaskKeyRun(g_host->CtrlDown() ? TASK_KEY_WORD_LEFT : TASK_KEY_LEFT, 0, g_host->ShiftDown());
        return;
    }
    DlmObject* field = InputAtCursor(s);
    if (field != nullptr && CursorCol(s) == field->col && field->hOffset > 0) {
        field->hOffset--;
        if (field->hOffset == 0)
            DlmScrollMarkLeft(s, field, ' ');
        if (TextHiddenRight(field))
            DlmScrollMarkRight(s, field, '>');
        Repaint(s, field);
        return;
    }
    if (CursorCol(s) <= 1) {
        DlmSetCursor(s, CursorRow(s), s->cols);
        if (CursorRow(s) != 1)
            DlmCursorUp(s);
        return;
    }
    DlmSetCursor(s, CursorRow(s), CursorCol(s) - 1);
}

void MoveRight(DlmScreen* s)
{
    if (OnEditRow(s)) {
        g_host->TaskKeyRun(g_host->CtrlDown() ? TASK_KEY_WORD_RIGHT : TASK_KEY_RIGHT, 0, g_host->ShiftDown());
        return;
    }
    DlmObject* field = InputAtCursor(s);
    if (field != nullptr && Scrolls(field) && OnLastShownCell(s, field) &&
        field->displayWidth + field->hOffset < DlmObjectTrimmedLength(field)) {
        DlmScrollMarkLeft(s, field, '<');
        field->hOffset++;
        if (!TextHiddenRight(field))
            DlmScrollMarkRight(s, field, ' ');
        Repaint(s, field);
        return;
    }
    if (CursorCol(s) >= s->cols) {
        DlmSetCursor(s, CursorRow(s), 1);
        if (CursorRow(s) != s->rows)
            DlmCursorDown(s);
        return;
    }
    DlmSetCursor(s, CursorRow(s), CursorCol(s) + 1);
}

} // namespace

// Without a frame the arrow keys do nothing.
void DlmCursorLeft(DlmScreen* s)
{
    if (s != nullptr && HasFrame())
        MoveLeft(s);
}

void DlmCursorRight(DlmScreen* s)
{
    if (s != nullptr && HasFrame())
        MoveRight(s);
}

// --- End and Home ------------------------------------------------------------------

void DlmCursorEnd(DlmScreen* s)
{
    if (s == nullptr)
        return;
    if (RunOnEditRow(s, TASK_KEY_END, g_host->ShiftDown()))
        return;
    DlmObject* field = InputForKey(s);
    if (field == nullptr)
        return;
    int trimmed = DlmObjectTrimmedLength(field);
    int oldOffset = field->hOffset;
    // A scrolling field whose text reaches its last shown cell scrolls until
    // exactly one blank cell follows the text.
    if (Scrolls(field) && field->displayWidth + field->hOffset <= trimmed)
        field->hOffset = std::min(trimmed + 1 - field->displayWidth, MaxOffset(field));
    int last = -1;
    for (int i = 0; i < field->displayWidth; i++)
        if (DlmObjectCellChar(field, i) != ' ')
            last = i;
    // The cell after the text, kept inside a field that the text fills.
    int cell = std::min(last + 1, field->displayWidth - 1);
    DlmSetCursor(s, CursorRow(s), field->col + cell);
    if (field->hOffset != oldOffset) {
        DlmScrollMarkRight(s, field, ' ');
        DlmScrollMarkLeft(s, field, field->hOffset > 0 ? '<' : ' ');
        Repaint(s, field);
    }
}

void DlmCursorToCommand(DlmScreen* s)
{
    if (s == nullptr)
        return;
    DlmObject* field = DlmObjectFind(s, DLM_NAME_CMD_FIELD);
    if (field != nullptr)
        DlmSetCursor(s, field->row, field->col);
    if (g_host->InTask())
        g_host->TaskKeyRun(TASK_KEY_COMMAND_AREA, 0, false);
}

// --- Scroll keys -------------------------------------------------------------------

void DlmScrollCommand(DlmScreen* s, const char* word)
{
    if (s == nullptr || word == nullptr)
        return;
    char amount[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(s, amount, sizeof amount);
    char command[kCommandSize];
    if (amount[0] == '\0') {
        TextCopyBounded(command, sizeof command, word);
    } else {
        Uppercase(amount);
        snprintf(command, sizeof command, "%s %s", word, amount);
        DlmSetCommandField(s, "");
        if (strcmp(amount, "C") != 0)
            DlmCursorToCommand(s);
    }
    g_host->RunCommand(command);
}

void DlmScrollTop(DlmScreen* s)
{
    if (s != nullptr)
        g_host->RunCommand("TOP");
}

void DlmScrollBottom(DlmScreen* s)
{
    if (s != nullptr)
        g_host->RunCommand("BOTTOM");
}

// --- Deleting ------------------------------------------------------------------------

void DlmDeleteChar(DlmScreen* s)
{
    if (s == nullptr)
        return;
    if (RunOnEditRow(s, TASK_KEY_DELETE_CHAR, false))
        return;
    DlmObject* field = InputForKey(s);
    if (field == nullptr)
        return;
    int p = PositionAtCursor(s, field);
    if (p >= 0 && p < field->contentWidth) {
        memmove(field->content + p, field->content + p + 1, field->contentWidth - p - 1);
        field->content[field->contentWidth - 1] = ' ';
    }
    if (Scrolls(field) && !TextHiddenRight(field))
        DlmScrollMarkRight(s, field, ' ');
    Repaint(s, field);
}

void DlmDeleteToEnd(DlmScreen* s)
{
    if (s == nullptr)
        return;
    if (RunOnEditRow(s, TASK_KEY_DELETE_TO_END, false))
        return;
    DlmObject* field = InputForKey(s);
    if (field == nullptr)
        return;
    int p = std::max(0, PositionAtCursor(s, field));
    if (p < field->contentWidth)
        memset(field->content + p, ' ', field->contentWidth - p);
    if (Scrolls(field))
        DlmScrollMarkRight(s, field, ' ');
    Repaint(s, field);
}

void DlmBackspace(DlmScreen* s)
{
    if (s == nullptr)
        return;
    if (CursorCol(s) <= 1) {
        DlmMsgProtected(s);
        return;
    }
    DlmObject* field = InputAtCursor(s);
    if (field != nullptr && CursorCol(s) == field->col) {
        if (field->hOffset == 0) {
            DlmMsgProtected(s);
            return;
        }
        MoveLeft(s);
        DlmDeleteChar(s);
        return;
    }
    DlmObject* left = DlmObjectAt(s, CursorRow(s), CursorCol(s) - 1);
    if (left == nullptr || left->type != DLM_INPUT) {
        DlmMsgProtected(s);
        return;
    }
    MoveLeft(s);
    DlmDeleteChar(s);
}

// --- Typing --------------------------------------------------------------------------

void DlmTypeChar(DlmScreen* s, int c)
{
    if (s == nullptr)
        return;
    if (OnEditRow(s)) {
        g_host->TaskKeyRun(TASK_KEY_CHAR_IN, c, false);
        return;
    }
    switch (c) {
    case 8:
        DlmBackspace(s);
        return;
    case 9:
        if (g_host->ShiftDown())
            TabBackward(s);
        else
            TabForward(s);
        return;
    case 13:
        CarriageReturn(s);
        return;
    default:
        break;
    }
    if (InputAtCursor(s) == nullptr) {
        DlmMsgProtected(s);
        return;
    }
    if (SessInsertMode(s->session))
        DlmInsertChar(s, c);
    else
        DlmOvertypeChar(s, c);
}

namespace {

// The INPUT and the content position a typed character goes to.
struct TypingPlace {
    DlmObject* field; // null: the character cannot go in (message shown)
    int p;
};

// "Protected" off an INPUT; "full" outside the field's content or, to insert,
// when its last position holds a character.
TypingPlace TypingPlaceOf(DlmScreen* s, bool insert)
{
    if (s == nullptr)
        return {nullptr, 0};
    DlmObject* field = InputForKey(s);
    if (field == nullptr)
        return {nullptr, 0};
    const int p = PositionAtCursor(s, field);
    const bool noRoom = insert && field->content[field->contentWidth - 1] != ' ';
    if (noRoom || p < 0 || p >= field->contentWidth) {
        FieldFull(s);
        return {nullptr, 0};
    }
    return {field, p};
}

} // namespace

void DlmInsertChar(DlmScreen* s, int c)
{
    const auto [field, p] = TypingPlaceOf(s, true);
    if (field == nullptr)
        return;
    memmove(field->content + p + 1, field->content + p, field->contentWidth - p - 1);
    field->content[p] = static_cast<char>(c);
    if (Scrolls(field) && OnLastShownCell(s, field) && field->hOffset < MaxOffset(field)) {
        field->hOffset++;
        DlmScrollMarkLeft(s, field, '<');
    } else {
        MoveRight(s);
    }
    if (Scrolls(field) && TextHiddenRight(field))
        DlmScrollMarkRight(s, field, '>');
    Repaint(s, field);
}

void DlmOvertypeChar(DlmScreen* s, int c)
{
    const auto [field, p] = TypingPlaceOf(s, false);
    if (field == nullptr)
        return;
    if (Scrolls(field) && OnLastShownCell(s, field)) {
        DlmScrollMarkLeft(s, field, '<');
        field->content[p] = static_cast<char>(c);
        field->hOffset = std::min(field->hOffset + 1, MaxOffset(field));
        Repaint(s, field);
        return;
    }
    field->content[p] = static_cast<char>(c);
    Repaint(s, field);
    MoveRight(s);
}

// --- Mapped commands -------------------------------------------------------------------

void EditAltKeyMapping(Session* session, char* out, size_t outSize, int letter)
{
    if (out == nullptr || outSize == 0)
        return;
    out[0] = '\0';
    char c = static_cast<char>(toupper(letter & 0xFF));
    char name[16];
    snprintf(name, sizeof name, "ZALT.%c", c);
    const char* value = VarGetValue(session, name);
    if (value[0] == '\0') {
        MsgOutFmt(session, 0, BEEP_NONE, "No mapping value for ALT+%c", c);
        return;
    }
    TextCopyBounded(out, outSize, value);
    char word[16];
    FirstWordUpper(out, word, sizeof word);
    constexpr const char* kClipboardWords[] = {"COPY", "CUT", "PASTE", "DELETE"};
    for (const char* w : kClipboardWords)
        if (strcmp(word, w) == 0)
            return;
    DlmScreen* screen = DlmScreenOf(session);
    char field[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(screen, field, sizeof field);
    if (field[0] == '\0')
        return;
    DlmSetCommandField(screen, "");
    TextAppendBounded(out, outSize, " ");
    TextAppendBounded(out, outSize, field);
}

void KeySubmitMapped(Session* session, const char* command)
{
    if (command == nullptr)
        return;
    // No frame: the empty panel of a start that failed or of a primary menu
    // that could not be shown. The key's command runs as a global command,
    // so that END, EXIT and the keys mapped to them still end the program.
    if (!HasFrame()) {
        g_host->RunCommand(command);
        return;
    }
    if (TopIs("task")) {
        char upper[8];
        if (strlen(command) == 5) {
            TextCopyBounded(upper, sizeof upper, command);
            Uppercase(upper);
            if (strcmp(upper, "PASTE") == 0) {
                g_host->EditCommand(command);
                return;
            }
        }
    }
    if (!TopIs("menu") && !TopIs("dialog") && !TopIs("filelist") && !TopIs("task"))
        return;
    DlmSetCommandField(DlmScreenOf(session), command);
    g_host->FrameEnter();
}

void PfKeyRun3270(Session* session, int key)
{
    if (key < 1 || key > 48)
        return;
    char command[kCommandSize];
    g_host->KeyCommand(key, command, sizeof command);
    if (command[0] == '\0')
        return;
    DlmScreen* screen = DlmScreenOf(session);
    char word[16];
    FirstWordUpper(command, word, sizeof word);
    if (strcmp(word, "DELEOL") == 0) {
        if (TopIs("task") && DlmGetCursorRow(screen) != 1)
            g_host->EditCommand(command);
        else
            DlmDeleteToEnd(screen);
        return;
    }
    // The frame words act on the view itself; any other command takes what
    // stands in the command field as its operand.
    constexpr const char* kFrameWords[] = {"CLOSEALL", "END",    "HELP",   "KEYS",   "RETRIEVE",
                                           "RETURN",   "SPLITF", "SPLITH", "SPLITV", "SWAP"};
    bool frameWord = std::any_of(std::begin(kFrameWords), std::end(kFrameWords),
                                 [&](const char* w) { return strcmp(word, w) == 0; });
    if (!frameWord) {
        char field[DLM_MAX_WIDTH + 1];
        DlmGetCommandField(screen, field, sizeof field);
        if (field[0] != '\0') {
            TextAppendBounded(command, sizeof command, " ");
            TextAppendBounded(command, sizeof command, field);
        }
    }
    if (session->msgOnStatusRow != 0) {
        session->msgOnStatusRow = 0;
        DlmSetStatusText(screen, "");
    }
    KeySubmitMapped(session, command);
}

// --- Insert mode ----------------------------------------------------------------------

namespace {

// The STATUS row names the typing mode: it is written again when the mode
// changes. A message standing there stays (the next rewrite of the row
// shows the mode), and keeps its mark for the key that clears it.
void StatusNamesTypingMode(Session* session)
{
    if (session->msgOnStatusRow == 0 && session->frontEnd != nullptr)
        session->frontEnd->StatusLineUpdate(session);
}

} // namespace

void KeyInsertToggle(Session* session)
{
    bool on = SessInsertMode(session) == 0;
    SessSetInsertMode(session, on ? 1 : 0);
    VarSetValue(session, "ZINSERT", on ? "TRUE" : "FALSE");
    g_host->CaretRecreate();
    StatusNamesTypingMode(session);
}

void KeyInsertPersistReset(Session* session)
{
    if (strcmp(VarGetValue(session, "ZINSERT.PERSIST"), "FALSE") != 0)
        return;
    VarSetValue(session, "ZINSERT", "FALSE");
    const bool was = SessInsertMode(session) != 0;
    SessSetInsertMode(session, 0);
    g_host->CaretRecreate();
    if (was)
        StatusNamesTypingMode(session);
}
