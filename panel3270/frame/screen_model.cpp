// The character screen of ryx3270 as a model: geometry, screen objects and
// their contents, the cursor, the rows waiting for paint and the screen
// print. The window side lends its services through DlmScreenHooks.
#include "screen_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "panel3270/frame/colour_pairs_3270.h"
#include "core/fixed_text.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "keyboard_model.h"
#include "shell/status_line.h"

namespace {

// Holds the character screen as one linked list of objects per row, with rows and columns counted
// from 1. DlmScreenBuild lays the command row, the legend rows and the STATUS row, in that order,
// and what is left between them is the body for panels to fill. Text is written into an object's
// blank-padded content, and DlmInvalidateRows marks rows dirty and tells the window side through
// the hooks. The cell and row readers turn contents back into characters for showing and for the
// screen print. A hook may be null, so each one is tested before its call.
constexpr const char* kTypeNames[] = {"STATIC", "HSCROLLINDICATOR", "INPUT", "BUTTON"};

// The limit is the table's, not the screen's: an object may stand on a row below the last visible
// one.
bool RowOnTable(int row) { return row >= 1 && row <= DLM_MAX_ROW; }

// The cast holds only while the list links are the first member of DlmObject. A null node stays
// null, which the list walkers rely on.
DlmObject* AsObject(ListNode* node) { return reinterpret_cast<DlmObject*>(node); }

void ObjectFree(DlmObject* object)
{
    MemFree(object->content);
    MemFree(object->action);
    MemFree(object);
}

// Removes and frees the objects of a row that the predicate picks.
template <typename Pick>
void RowRemoveIf(DlmScreen* screen, int row, Pick pick)
{
    ListHead* list = &screen->rowTable[row];
    ListNode* node = list->first;
    while (node != nullptr) {
        // Read before the removal, because the node may be freed below.
        ListNode* next = node->next;
        if (pick(AsObject(node))) {
            ListRemove(list, node);
            ObjectFree(AsObject(node));
        }
        node = next;
    }
}

void ColoursOf(const Session* session, int element, int* foreground, int* background)
{
    // Elements do not index the session's pair table directly.
    *foreground = ColourElementFg(session, element);
    *background = ColourElementBg(session, element);
}

// Adds an object coloured by a colour element; the screen's own objects.
int AddOwnObject(DlmScreen* screen, const char* name, const char* text, const char* action, int type, int row,
                 int col, int displayWidth, int contentWidth, int element)
{
    int fg = 0;
    int bg = 0;
    ColoursOf(screen->session, element, &fg, &bg);
    return DLMAddObj(screen, name, text, action, type, row, col, displayWidth, contentWidth, fg, bg);
}

// --- Command row -------------------------------------------------------------

// The label, its two scroll marks and the command field between them. A
// screen too narrow for one cell of field gets no command row at all.
void AddCommandRow(DlmScreen* screen, const char* label)
{
    // With a 13-character label on 80 columns the label takes columns 1 to 13, the left mark 14,
    // the field 15 to 79 (65 cells) and the right mark 80.
    int labelLength = static_cast<int>(strlen(label));
    int fieldWidth = screen->cols - labelLength - 2;
    if (fieldWidth < 1 || screen->rows < 1)
        return;
    AddOwnObject(screen, DLM_NAME_CMD_LABEL, label, nullptr, DLM_STATIC, 1, 1, labelLength, labelLength,
                 DLM_COLOUR_DIALOG_LABEL);
    // The four objects must be added in this order: DlmScrollMarkLeft and DlmScrollMarkRight find
    // the marks as the field's neighbours in the row's list.
    AddOwnObject(screen, DLM_NAME_CMD_LEFT, " ", nullptr, DLM_HSCROLLINDICATOR, 1, labelLength + 1, 1, 1,
                 DLM_COLOUR_DIALOG_LABEL);
    // The content is as wide as an object allows, so more can be typed than the field shows.
    AddOwnObject(screen, DLM_NAME_CMD_FIELD, "", nullptr, DLM_INPUT, 1, labelLength + 2, fieldWidth,
                 DLM_MAX_WIDTH, DLM_COLOUR_DIALOG_INPUT);
    AddOwnObject(screen, DLM_NAME_CMD_RIGHT, " ", nullptr, DLM_HSCROLLINDICATOR, 1, screen->cols, 1, 1,
                 DLM_COLOUR_DIALOG_LABEL);
}

// --- Function-key legend ------------------------------------------------------

struct LegendSet {
    const char* setting; // shows the set when "TRUE"
    int firstKey;
    const char* suffix;  // of the ZFnn.<suffix> mapping variables
};
// Built in this order, each above the ones before it: from top to bottom the
// screen reads BASE, SHIFT, CTRL, ALT.
constexpr LegendSet kLegendSets[] = {
    {"ZPFSHOW.ALT", 37, "ALT"},
    {"ZPFSHOW.CTRL", 25, "CTRL"},
    {"ZPFSHOW.SHIFT", 13, "SHIFT"},
    {"ZPFSHOW.BASE", 1, "BASE"},
};

enum LegendStyle { STYLE_NUMBERS, STYLE_LABELS, STYLE_MAPVALUES };

// An unknown style is laid out and labelled like NUMBERS, the plainest one.
LegendStyle LegendStyleOf(Session* session)
{
    char style[16];
    TextCopyBounded(style, sizeof style, VarGetValue(session, "ZPFSHOW.STYLE"));
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char* p = style; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    if (strcmp(style, "LABELS") == 0)
        return STYLE_LABELS;
    if (strcmp(style, "MAPVALUES") == 0)
        return STYLE_MAPVALUES;
    return STYLE_NUMBERS;
}

// The key's legend text, cut to the key width, or centred in it: half the
// missing width before, the rest after.
void LegendKeyText(Session* session, LegendStyle style, const LegendSet& set, int key, int width, char* out,
                   size_t outSize)
{
    char label[DLM_LINE_SIZE];
    if (style == STYLE_NUMBERS) {
        snprintf(label, sizeof label, "F%d", key);
    } else {
        char name[32];
        // Keys are numbered through all sets but the variables start over in each: key 14 of the
        // SHIFT set is position 2 and reads ZF02.SHIFT.LABEL or ZF02.SHIFT.
        int position = key - set.firstKey + 1;
        snprintf(name, sizeof name, style == STYLE_LABELS ? "ZF%02d.%s.LABEL" : "ZF%02d.%s", position, set.suffix);
        const char* value = VarGetValue(session, name);
        TextCopyBounded(label, sizeof label, value[0] != '\0' ? value : "?");
    }
    // "RFIND" in a width of 8 has length 5 and before = 1, which gives one blank, the word and two
    // blanks.
    int length = std::min(static_cast<int>(strlen(label)), width);
    int before = (width - length) / 2;
    int room = static_cast<int>(outSize) - 1;
    // The text is as wide as the key or as the buffer allows, whichever is less, and the label's
    // copy is held to the same end.
    int n = std::min(width, room);
    memset(out, ' ', n);
    out[n] = '\0';
    memcpy(out + before, label, std::max(0, std::min(length, n - before)));
}

// Adds a STATIC filler only where it starts on the screen: a filler past the
// last column would never show.
void AddFiller(DlmScreen* screen, const char* name, int row, int col, int width)
{
    if (col > screen->cols || width < 1)
        return;
    AddOwnObject(screen, name, "", nullptr, DLM_STATIC, row, col, width, width, DLM_COLOUR_DIALOG_LABEL);
}

// One legend set of 12 keys: one row when the keys fit at their width, two
// rows of six otherwise. Placed directly above the legend rows built before.
void AddPfRow(DlmScreen* screen, const LegendSet& set, LegendStyle style)
{
    int cols = screen->cols;
    // Twelve keys need eleven gutters: 80 columns give (80 - 11) / 12 = 5. That is enough for
    // NUMBERS in one row; the other styles need 8 and get two rows of six keys, each (80 - 5) / 6
    // = 12 wide.
    int w12 = (cols - 11) / 12;
    int fitWidth = style == STYLE_NUMBERS ? 5 : 8;
    int perRow = w12 >= fitWidth ? 12 : 6;
    int keyWidth = perRow == 12 ? w12 : (cols - 5) / 6;
    int setRows = 12 / perRow;
    // With 24 rows and no legend yet, a two-row set starts at 24 - 0 - 1 - 1 = 22 and fills rows
    // 22 and 23 above the STATUS row; the next such set starts at 20.
    int firstRow = screen->rows - screen->pfRows - 1 - (setRows - 1);
    // A set that finds no room between the command row and the STATUS row,
    // or no cell per key, is left out.
    if (keyWidth < 1 || firstRow < 2)
        return;
    // The columns left over by the keys and the gutters between them: twelve keys of width 5 on 80
    // columns leave 80 - 72 + 1 = 9, of which 4 go before the first key.
    int spare = cols - (keyWidth + 1) * perRow + 1;
    // Counted only once the set is accepted, so a set that was left out leaves no gap, and the
    // next set is placed above this one.
    screen->pfRows += setRows;

    // key runs on through both rows: in a two-row BASE set the upper row holds 1 to 6 and the
    // lower 7 to 12.
    int key = set.firstKey;
    for (int r = 0; r < setRows; r++) {
        int row = firstRow + r;
        int col = 1;
        if (spare / 2 > 0) {
            AddFiller(screen, DLM_NAME_PF_LEFT, row, 1, spare / 2);
            col += spare / 2;
        }
        for (int i = 0; i < perRow; i++, key++) {
            if (col > cols)
                break;
            char text[DLM_MAX_WIDTH + 1];
            LegendKeyText(screen->session, style, set, key, keyWidth, text, sizeof text);
            // Stays empty when there is no hook or no command. DLMAddObj then stores no action,
            // and DlmButtonClick ignores a click on the key.
            char action[DLM_LINE_SIZE] = "";
            if (screen->hooks != nullptr && screen->hooks->keyCommand != nullptr)
                screen->hooks->keyCommand(screen->session, key, action, sizeof action);
            char name[DLM_NAME_MAX + 1];
            snprintf(name, sizeof name, "PFKEY%d", key);
            AddOwnObject(screen, name, text, action, DLM_BUTTON, row, col, keyWidth, keyWidth,
                         DLM_COLOUR_DIALOG_BUTTON);
            col += keyWidth;
            AddFiller(screen, DLM_NAME_PF_GUTTER, row, col, 1);
            col += 1;
        }
        if (r == setRows - 1 && spare != 0)
            AddFiller(screen, DLM_NAME_PF_RIGHT, row, col, spare / 2 + spare % 2);
    }
}

void AddPfRows(DlmScreen* screen)
{
    // Each AddPfRow call reads this count to find its place and adds to it, so it must start at 0.
    screen->pfRows = 0;
    // ZPFSHOW switches the whole legend; the settings of the single sets count only while it is
    // on.
    if (!VarIsTrue(screen->session, "ZPFSHOW"))
        return;
    LegendStyle style = LegendStyleOf(screen->session);
    for (const LegendSet& set : kLegendSets)
        if (VarIsTrue(screen->session, set.setting))
            AddPfRow(screen, set, style);
}

// The STATUS row needs a row of its own below the command row.
void AddStatusRow(DlmScreen* screen)
{
    if (screen->rows < 2 || screen->cols < 1)
        return;
    AddOwnObject(screen, DLM_NAME_STATUS, "", nullptr, DLM_STATIC, screen->rows, 1, screen->cols, screen->cols,
                 DLM_COLOUR_STATUS_LINE);
}

// Copies a text over the content from position 0, up to the content width,
// leaving the rest as it was.
void ContentOverwrite(DlmObject* object, const char* text)
{
    if (object->content == nullptr || text == nullptr)
        return;
    // Held to the content width, so the terminator behind the last cell is not overwritten.
    size_t n = std::min(strlen(text), static_cast<size_t>(object->contentWidth));
    memcpy(object->content, text, n);
}

char Upper(char c) { return static_cast<char>(toupper(static_cast<unsigned char>(c))); }

} // namespace

// --- Screen -------------------------------------------------------------------

DlmScreen* DlmScreenBuild(Session* session, int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                          const DlmScreenHooks* hooks)
{
    // Without a font the cell size is unknown: no screen yet (no division by 0).
    if (session == nullptr || cellWidth <= 0 || cellHeight <= 0)
        return nullptr;
    // The row lists, dirty flags and cursor are not set below, so this relies on MemAlloc
    // returning zeroed memory.
    auto* screen = static_cast<DlmScreen*>(MemAlloc(sizeof(DlmScreen)));
    if (screen == nullptr) {
        MsgOut(session, "Unable to allocate memory for the character screen.", 1, BEEP_HAND);
        return nullptr;
    }
    clientWidth = std::max(clientWidth, 0);
    clientHeight = std::max(clientHeight, 0);
    screen->session = session;
    screen->hooks = hooks;
    screen->clientWidth = clientWidth;
    screen->cellWidth = cellWidth;
    screen->cellHeight = cellHeight;
    screen->topMargin = DLM_TOP_MARGIN;
    // The row table ends at row 99 and objects at column 200: a larger client
    // area leaves its extra cells unused rather than refusing the fixed
    // objects.
    screen->rows = std::clamp((clientHeight - DLM_TOP_MARGIN) / cellHeight, 0, DLM_MAX_ROW);
    // One column is held back and its width becomes the side margins. With 8-pixel cells, 651
    // pixels give 80 columns and 3 spare pixels: left margin 4 + 1 = 5, right margin 6, and 5 +
    // 640 + 6 = 651.
    screen->cols = std::clamp(clientWidth / cellWidth - 1, 0, DLM_MAX_COL);
    int spare = clientWidth % cellWidth;
    screen->leftMargin = cellWidth / 2 + spare / 2;
    screen->rightMargin = screen->leftMargin + spare % 2;

    // Set before the caret hook runs, which gets only the session and can reach the screen through
    // it. An earlier screen is not freed here; that is left to the caller.
    session->screen = screen;
    SessSetCols(session, screen->cols);
    if (hooks != nullptr && hooks->caretCreate != nullptr)
        hooks->caretCreate(session);
    AddCommandRow(screen, DLM_COMMAND_LABEL);
    AddPfRows(screen);
    AddStatusRow(screen);
    // Must follow AddPfRows, which settles pfRows. 26 rows with 2 legend rows leave 22 body rows:
    // screen rows 2 to 23, then the legend on 24 and 25 and STATUS on 26.
    screen->bodyRows = std::max(0, screen->rows - screen->pfRows - 2);
    SessSetRows(session, screen->bodyRows);
    // A new screen is painted whole.
    for (int row = 1; row <= screen->rows; row++)
        screen->dirty[row] = 1;
    return screen;
}

void DlmScreenDestroy(DlmScreen* screen)
{
    if (screen == nullptr)
        return;
    // The session's pointer is cleared only while it still names this screen, so a newer screen
    // already stored there survives.
    if (screen->session != nullptr && screen->session->screen == screen)
        screen->session->screen = nullptr;
    // Goes through the whole table rather than the visible rows, because objects may lie below the
    // last one.
    for (int row = 1; row < DLM_ROW_TABLE; row++)
        RowRemoveIf(screen, row, [](DlmObject*) { return true; });
    MemFree(screen);
}

DlmScreen* DlmScreenOf(const Session* session)
{
    return session != nullptr ? static_cast<DlmScreen*>(session->screen) : nullptr;
}

// Frees the row's objects without marking the row dirty; the caller invalidates it. Pointers to
// those objects must not be used afterwards.
void DlmClearRow(DlmScreen* screen, int row)
{
    if (screen == nullptr || row < 1 || row > screen->rows)
        return;
    RowRemoveIf(screen, row, [](DlmObject*) { return true; });
}

void DlmClearBody(DlmScreen* screen)
{
    if (screen == nullptr)
        return;
    // Body row 1 is screen row 2, so the last body row is bodyRows + 1; the command, legend and
    // STATUS rows keep their objects.
    for (int row = 2; row <= screen->bodyRows + 1; row++)
        DlmClearRow(screen, row);
}

void DlmRemoveByPrefix(DlmScreen* screen, const char* prefix)
{
    if (screen == nullptr || prefix == nullptr)
        return;
    // The comparison minds case, and an empty prefix matches every name, which would empty the
    // whole table.
    size_t length = strlen(prefix);
    for (int row = 1; row < DLM_ROW_TABLE; row++)
        RowRemoveIf(screen, row, [&](DlmObject* o) { return strncmp(o->name, prefix, length) == 0; });
}

int DlmGetCols(const DlmScreen* s) { return s != nullptr ? s->cols : 0; }
int DlmGetRows(const DlmScreen* s) { return s != nullptr ? s->rows : 0; }
int DlmGetBodyRows(const DlmScreen* s) { return s != nullptr ? s->bodyRows : 0; }
int DlmGetPfRows(const DlmScreen* s) { return s != nullptr ? s->pfRows : 0; }
int DlmGetCellWidth(const DlmScreen* s) { return s != nullptr ? s->cellWidth : 0; }
int DlmGetCellHeight(const DlmScreen* s) { return s != nullptr ? s->cellHeight : 0; }
int DlmGetTopMargin(const DlmScreen* s) { return s != nullptr ? s->topMargin : 0; }
int DlmGetLeftMargin(const DlmScreen* s) { return s != nullptr ? s->leftMargin : 0; }
int DlmGetRightMargin(const DlmScreen* s) { return s != nullptr ? s->rightMargin : 0; }
int DlmGetCursorRow(const DlmScreen* s) { return s != nullptr ? s->cursorRow : 0; }
int DlmGetCursorCol(const DlmScreen* s) { return s != nullptr ? s->cursorCol : 0; }

int DlmPixelToCol(const DlmScreen* s, int x)
{
    // With 8-pixel cells x 0 to 7 is column 1 and x 8 is column 2. The result is not limited to
    // the screen's columns; 0 means no screen.
    return s != nullptr && s->cellWidth > 0 ? x / s->cellWidth + 1 : 0;
}

int DlmPixelToRow(const DlmScreen* s, int y)
{
    return s != nullptr && s->cellHeight > 0 ? y / s->cellHeight + 1 : 0;
}

// --- Objects ------------------------------------------------------------------

int DLMAddObj(DlmScreen* screen, const char* name, const char* content, const char* action, int type, int row,
              int col, int displayWidth, int contentWidth, int foreground, int background)
{
    if (screen == nullptr)
        return -1;
    Session* session = screen->session;
    // Checked first, because the type indexes the name table used in the later messages.
    if (type < DLM_STATIC || type > DLM_BUTTON) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "DLMAddObj: object at row %d, col %d, invalid object type.", row,
                  col);
        return -1;
    }
    const char* typeName = kTypeNames[type];
    if (name == nullptr || name[0] == '\0') {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "DLMAddObj: %s object at row %d, col %d, requires name.", typeName,
                  row, col);
        return -1;
    }
    if (strlen(name) > DLM_NAME_MAX) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "DLMAddObj: %s object at row %d, col %d, name too long.", typeName,
                  row, col);
        return -1;
    }
    if (!RowOnTable(row)) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "DLMAddObj: %s object at row %d, col %d, row must be between 1 and %d.",
                  typeName, row, col, DLM_MAX_ROW);
        return -1;
    }
    if (col < 1 || col > DLM_MAX_COL) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "DLMAddObj: %s object at row %d, col %d, col must be between 1 and %d.",
                  typeName, row, col, DLM_MAX_COL);
        return -1;
    }
    if (displayWidth < 1 || displayWidth > DLM_MAX_WIDTH) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "DLMAddObj: %s object at row %d, col %d, display width %d, must be between 1 and %d.", typeName, row,
                  col, displayWidth, DLM_MAX_WIDTH);
        return -1;
    }
    // Content wider than the display is what lets a field scroll; narrower content is refused.
    if (contentWidth < displayWidth || contentWidth > DLM_MAX_WIDTH) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION,
                  "DLMAddObj: %s object at row %d, col %d, content width %d, must be between %d and %d.", typeName,
                  row, col, contentWidth, displayWidth, DLM_MAX_WIDTH);
        return -1;
    }

    auto* object = static_cast<DlmObject*>(MemAlloc(sizeof(DlmObject)));
    char* actionCopy = nullptr;
    if (object != nullptr && action != nullptr && action[0] != '\0') {
        size_t size = strlen(action) + 1;
        actionCopy = static_cast<char*>(MemAlloc(static_cast<int64_t>(size)));
        if (actionCopy != nullptr)
            memcpy(actionCopy, action, size);
    }
    // An object whose action could not be copied is given up as a whole, since a button without
    // its command would be dead.
    if (object == nullptr || (action != nullptr && action[0] != '\0' && actionCopy == nullptr)) {
        MemFree(object);
        MemFree(actionCopy);
        MsgOutFmt(session, 1, BEEP_HAND, "DLMAddObj: %s object at row %d, col %d, out of memory.", typeName, row, col);
        return -1;
    }
    object->action = actionCopy;
    object->type = static_cast<DlmObjectType>(type);
    object->row = row;
    object->col = col;
    object->displayWidth = displayWidth;
    object->contentWidth = contentWidth;
    object->foreground = static_cast<uint8_t>(foreground);
    object->background = static_cast<uint8_t>(background);
    TextCopyBounded(object->name, sizeof object->name, name);
    // The first call allocates the content, so a content still null afterwards means that memory
    // ran out.
    DlmObjectSetText(screen, object, content);
    if (object->content == nullptr) {
        ObjectFree(object);
        MsgOutFmt(session, 1, BEEP_HAND, "DLMAddObj: %s object at row %d, col %d, out of memory.", typeName, row, col);
        return -1;
    }
    // Appended last, so a failed object never reaches the row. The list order matters: DlmRowText
    // lets later objects overwrite earlier ones, and the scroll marks are found by their place
    // beside the field. The row is not marked dirty here.
    ListAppend(&screen->rowTable[row], object);
    return 0;
}

// Replaces the whole content: shorter text is padded with blanks, longer text is cut at the
// content width and null leaves the object blank. The scroll offset stays as it was and no row is
// invalidated; both are up to the caller.
void DlmObjectSetText(DlmScreen* screen, DlmObject* object, const char* text)
{
    if (object == nullptr)
        return;
    if (object->content == nullptr) {
        object->content = static_cast<char*>(MemAlloc(object->contentWidth + 1));
        if (object->content == nullptr)
            return;
    }
    memset(object->content, ' ', object->contentWidth);
    object->content[object->contentWidth] = '\0';
    ContentOverwrite(object, text);
}

void DlmFieldGetText(const DlmScreen* screen, const DlmObject* object, char* buffer, size_t bufSize)
{
    if (buffer == nullptr || bufSize == 0)
        return;
    buffer[0] = '\0';
    if (object == nullptr || object->content == nullptr)
        return;
    int start = 0;
    // Cutting the right end first makes an all-blank field end at 0, so the loop below stops at
    // once and the result is empty. Blanks inside the text stay.
    int end = DlmObjectTrimmedLength(object);
    while (start < end && object->content[start] == ' ')
        start++;
    size_t n = std::min(static_cast<size_t>(end - start), bufSize - 1);
    memcpy(buffer, object->content + start, n);
    buffer[n] = '\0';
}

DlmObject* DlmObjectFind(const DlmScreen* screen, const char* name)
{
    if (screen == nullptr || name == nullptr)
        return nullptr;
    // Searches from the top row down and returns the first match. Names need not be unique, as the
    // legend's gutters share one, so only names used once give a sure result.
    for (int row = 1; row < DLM_ROW_TABLE; row++)
        for (ListNode* n = screen->rowTable[row].first; n != nullptr; n = n->next)
            if (strcmp(AsObject(n)->name, name) == 0)
                return AsObject(n);
    return nullptr;
}

DlmObject* DlmObjectAt(const DlmScreen* screen, int row, int col)
{
    if (screen == nullptr || !RowOnTable(row))
        return nullptr;
    for (ListNode* n = screen->rowTable[row].first; n != nullptr; n = n->next) {
        DlmObject* o = AsObject(n);
        // STATIC objects are passed over, so labels and fillers never count as hit. Scroll marks
        // do count, which is why callers check the type.
        if (o->type != DLM_STATIC && col >= o->col && col <= o->col + o->displayWidth - 1)
            return o;
    }
    return nullptr;
}

bool DlmIsButtonAt(const DlmScreen* screen, int row, int col)
{
    DlmObject* o = DlmObjectAt(screen, row, col);
    return o != nullptr && o->type == DLM_BUTTON;
}

const char* DlmObjectName(const DlmScreen* screen, const DlmObject* object)
{
    return object != nullptr ? object->name : nullptr;
}

DlmObject* DlmRowFirst(const DlmScreen* screen, int row)
{
    if (screen == nullptr || !RowOnTable(row))
        return nullptr;
    return AsObject(screen->rowTable[row].first);
}

DlmObject* DlmObjectNext(const DlmObject* object)
{
    return object != nullptr ? AsObject(object->links.next) : nullptr;
}

char DlmObjectCellChar(const DlmObject* object, int i)
{
    if (object == nullptr || object->content == nullptr || i < 0)
        return ' ';
    // A field scrolled by 10 shows content position 10 in its first cell; cells past the content
    // show blanks.
    int p = object->hOffset + i;
    return p >= 0 && p < object->contentWidth ? object->content[p] : ' ';
}

char DlmObjectShownChar(const DlmObject* object, int i)
{
    char c = DlmObjectCellChar(object, i);
    if (object == nullptr || object->masked == 0)
        return c;
    // Every cell up to the last non-blank character shows an asterisk, blanks inside the text
    // included: "AB C" appears as four asterisks.
    return object->hOffset + i < DlmObjectTrimmedLength(object) ? '*' : ' ';
}

int DlmObjectTrimmedLength(const DlmObject* object)
{
    if (object == nullptr || object->content == nullptr)
        return 0;
    int n = object->contentWidth;
    while (n > 0 && object->content[n - 1] == ' ')
        n--;
    return n;
}

// --- Command row and STATUS row ---------------------------------------------------

void DlmGetCommandField(const DlmScreen* screen, char* buffer, size_t bufSize)
{
    if (buffer != nullptr && bufSize > 0)
        buffer[0] = '\0';
    DlmFieldGetText(screen, DlmObjectFind(screen, DLM_NAME_CMD_FIELD), buffer, bufSize);
}

void DlmSetCommandField(DlmScreen* screen, const char* text)
{
    DlmObject* field = DlmObjectFind(screen, DLM_NAME_CMD_FIELD);
    if (field == nullptr)
        return;
    DlmObjectSetText(screen, field, text);
    // Without the reset a field scrolled earlier would show the new text from somewhere in its
    // middle.
    field->hOffset = 0;
    DlmScrollMarkLeft(screen, field, ' ');
    DlmScrollMarkRight(screen, field, ' ');
    DlmInvalidateRows(screen, 1, 1);
}

void DlmSetCommandLabel(DlmScreen* screen, const char* text)
{
    DlmObject* label = DlmObjectFind(screen, DLM_NAME_CMD_LABEL);
    if (label == nullptr)
        return;
    // Overwrites instead of replacing: a shorter label leaves the tail of the old one, and a
    // longer one is cut at the old width, so the field beside it does not move.
    ContentOverwrite(label, text);
    DlmInvalidateRows(screen, 1, 1);
}

// Only appends, so row 1 must be cleared first; otherwise it would hold two of each object.
void DlmAddCommandRow(DlmScreen* screen, const char* label)
{
    if (screen != nullptr && label != nullptr)
        AddCommandRow(screen, label);
}

void DlmAddStatusRow(DlmScreen* screen)
{
    if (screen != nullptr)
        AddStatusRow(screen);
}

void DlmSetStatusText(DlmScreen* screen, const char* text)
{
    DlmObject* status = DlmObjectFind(screen, DLM_NAME_STATUS);
    if (status == nullptr)
        return;
    DlmObjectSetText(screen, status, text);
    DlmInvalidateRows(screen, status->row, 1);
}

// --- Scroll marks -------------------------------------------------------------------

void DlmScrollMarkSet(DlmScreen* screen, DlmObject* object, char c)
{
    if (object == nullptr || object->type != DLM_HSCROLLINDICATOR || object->content == nullptr)
        return;
    // Must come before the swap below: a repeated call with the same character would otherwise
    // turn the colours back.
    if (object->content[0] == c)
        return;
    object->content[0] = c;
    // The mark appears in reversed colours and returning to the blank restores them. This works
    // for changes between blank and a mark; going straight from one mark to another would swap as
    // well.
    std::swap(object->foreground, object->background);
    DlmInvalidateRows(screen, object->row, 1);
}

// The neighbour may be any object, or none, when a field has no marks; DlmScrollMarkSet then does
// nothing because it checks for null and for the type.
void DlmScrollMarkLeft(DlmScreen* screen, DlmObject* field, char c)
{
    if (field != nullptr)
        DlmScrollMarkSet(screen, AsObject(field->links.prev), c);
}

void DlmScrollMarkRight(DlmScreen* screen, DlmObject* field, char c)
{
    if (field != nullptr)
        DlmScrollMarkSet(screen, AsObject(field->links.next), c);
}

void DlmMsgProtected(DlmScreen* screen)
{
    if (screen != nullptr)
        MsgOut(screen->session, "PROTECTED", 0, BEEP_NONE);
}

// --- Painting and cursor --------------------------------------------------------------

void DlmInvalidateRows(DlmScreen* screen, int first, int count)
{
    // A range that does not lie wholly on the screen is refused, not cut: first 20 with count 10
    // on 24 rows marks nothing.
    if (screen == nullptr || first < 1 || count < 1 || first + count - 1 > screen->rows)
        return;
    // The flags are set even when there is no hook, so DlmRowIsDirty still reports the rows.
    for (int row = first; row < first + count; row++)
        screen->dirty[row] = 1;
    if (screen->hooks == nullptr || screen->hooks->invalidate == nullptr)
        return;
    int top = (first - 1) * screen->cellHeight + screen->topMargin;
    screen->hooks->invalidate(screen->session, 0, top, screen->clientWidth, top + count * screen->cellHeight);
}

bool DlmRowIsDirty(const DlmScreen* screen, int row)
{
    return screen != nullptr && RowOnTable(row) && screen->dirty[row] != 0;
}

void DlmDirtyClear(DlmScreen* screen)
{
    if (screen != nullptr)
        memset(screen->dirty, 0, sizeof screen->dirty);
}

int DlmRowBackground(const DlmScreen* screen, int row)
{
    DlmObject* first = DlmRowFirst(screen, row);
    // The STATUS row is known by its first object alone, so nothing may be placed in that row's
    // list before it.
    if (first != nullptr && strcmp(first->name, DLM_NAME_STATUS) == 0)
        return first->background;
    int fg = 0;
    int bg = 0;
    if (screen != nullptr)
        ColoursOf(screen->session, DLM_COLOUR_DIALOG_LABEL, &fg, &bg);
    return bg;
}

void DlmSetCursor(DlmScreen* screen, int row, int col)
{
    if (screen == nullptr)
        return;
    // The position is stored unchecked, so the caller keeps it on the screen. It is kept even
    // without a caret hook.
    screen->cursorRow = row;
    screen->cursorCol = col;
    if (screen->hooks == nullptr || screen->hooks->caretMove == nullptr)
        return;
    int x = (col - 1) * screen->cellWidth + screen->leftMargin;
    int y = (row - 1) * screen->cellHeight + screen->topMargin + DLM_CELL_EXTRA_HEIGHT;
    screen->hooks->caretMove(screen->session, x, y);
}

// --- BUTTON click ----------------------------------------------------------------------

DlmClickAction DlmButtonClick(DlmScreen* screen, int row, int col, const char* topKind, DlmObject** button)
{
    // Cleared first, so that a click on nothing leaves the caller with null instead of an old
    // pointer.
    if (button != nullptr)
        *button = nullptr;
    DlmObject* object = DlmObjectAt(screen, row, col);
    if (object == nullptr || object->type != DLM_BUTTON || object->action == nullptr || topKind == nullptr)
        return DLM_CLICK_NONE;
    if (button != nullptr)
        *button = object;

    // Seven characters are enough to tell DELEOL, in any case, from a longer command: "DELEOLX" is
    // copied whole and does not match.
    char upper[8] = "";
    size_t i = 0;
    for (; i < sizeof upper - 1 && object->action[i] != '\0'; i++)
        upper[i] = Upper(object->action[i]);
    upper[i] = '\0';
    if (strcmp(upper, "DELEOL") == 0 && object->action[i] == '\0') {
        // On a task with the cursor outside the command row the text to delete belongs to the edit
        // view, so the caller is told to do it; otherwise the screen's own field is shortened
        // here.
        if (strcmp(topKind, "task") == 0 && screen->cursorRow != 1)
            return DLM_CLICK_DELEOL_EDIT;
        DlmDeleteToEnd(screen);
        return DLM_CLICK_DELEOL_FIELD;
    }

    // The button's command goes into the command field as if typed, and DLM_CLICK_SUBMIT leaves
    // running it to the caller.
    DlmSetCommandField(screen, object->action);
    if (strcmp(topKind, "dialog") == 0 && strncmp(object->content, " v ", 3) == 0) {
        // HistoryPopupShow reads these two to place its menu, so they must be set before the
        // caller runs the command.
        VarSetInt(screen->session, "ZVBUTTONCOL", object->col);
        VarSetInt(screen->session, "ZVBUTTONROW", object->row);
    }
    return DLM_CLICK_SUBMIT;
}

// --- Screen print ------------------------------------------------------------------------

void DlmRowText(const DlmScreen* screen, char* buffer, size_t bufSize, int row)
{
    if (buffer == nullptr || bufSize == 0)
        return;
    buffer[0] = '\0';
    if (screen == nullptr || !RowOnTable(row))
        return;
    char line[DLM_LINE_SIZE];
    memset(line, ' ', sizeof line);
    // One byte is kept for the terminator, however wide the screen.
    int width = std::min(screen->cols, DLM_LINE_SIZE - 1);
    for (DlmObject* o = DlmRowFirst(screen, row); o != nullptr; o = DlmObjectNext(o))
        for (int i = 0; i < o->displayWidth; i++) {
            int at = o->col - 1 + i;
            if (at >= width)
                break;
            // Uses the shown character, not the stored one, so a masked field gives asterisks here
            // and in the screen print.
            line[at] = DlmObjectShownChar(o, i);
        }
    line[width] = '\0';
    TextCopyBounded(buffer, bufSize, line);
}

bool DlmScreenPrintTo(DlmScreen* screen, const char* path, const char* caption)
{
    if (screen == nullptr || path == nullptr)
        return false;
    FILE* file = PlatFileOpenShared(path, "w");
    if (file == nullptr) {
        MsgOutFmt(screen->session, 1, BEEP_HAND, "Unable to open '%s' temporary work file for screen print.", path);
        return false;
    }
    char title[DLM_LINE_SIZE];
    TextCopyBounded(title, sizeof title, caption);
    fprintf(file, " RYX%s\n", title);
    char line[DLM_LINE_SIZE];
    for (int row = 1; row <= screen->rows; row++) {
        DlmRowText(screen, line, sizeof line, row);
        // Each line keeps its trailing blanks, so it is as wide as the screen.
        fprintf(file, "%s\n", line);
    }
    fclose(file);
    return true;
}

void DlmScreenPrint(DlmScreen* screen)
{
    if (screen == nullptr || screen->session == nullptr)
        return;
    char path[PLAT_PATH_MAX];
    // No separator is added after the install root, so the root must end with one. The name is
    // fixed, and each print overwrites the file of the one before.
    snprintf(path, sizeof path, "%sTEMP\\$RYXDLMPR.TXT", SessInstallRoot(screen->session));
    char caption[DLM_LINE_SIZE] = "";
    const DlmScreenHooks* hooks = screen->hooks;
    if (hooks != nullptr && hooks->windowCaption != nullptr)
        hooks->windowCaption(screen->session, caption, sizeof caption);
    // The print hook comes only after DlmScreenPrintTo has closed the file, so it finds the text
    // complete.
    if (!DlmScreenPrintTo(screen, path, caption))
        return;
    if (hooks != nullptr && hooks->printFile != nullptr)
        hooks->printFile(screen->session, path);
}

// --- STATUS row text of a task ---------------------------------------------------------

void DlmStatusTaskText(const DlmStatusInfo& info, int cols, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    // firstShownColumn counts from 0: with 0, 80 screen columns and a prefix of 8, first is 1 and
    // last is 72.
    int first = info.firstShownColumn + 1;
    int last = first + (info.screenCols - info.prefixWidth) - 1;
    // A known record length caps both numbers: with length 50 the example ends at 50. At 0 or less
    // there is no cap.
    if (info.maxRecordLength > 0) {
        first = std::min(first, info.maxRecordLength);
        last = std::min(last, info.maxRecordLength);
    }
    char text[DLM_LINE_SIZE];
    // The larger number sets the width of both, with two digits at least: 1 to 72 reads "COLS 01
    // 72" and 1 to 132 reads "COLS 001 132".
    int digits = last < 100 ? 2 : last < 1000 ? 3 : last < 10000 ? 4 : 5;
    int n = snprintf(text, sizeof text, "COLS %0*d %0*d", digits, first, digits, last);
    auto append = [&](const char* piece) {
        // snprintf returns the length it wanted, so n can pass the buffer's size. From then on
        // pieces are dropped, which also keeps the remaining size from wrapping around.
        if (n >= 0 && n < static_cast<int>(sizeof text))
            n += snprintf(text + n, sizeof text - n, "%s", piece);
    };
    char piece[32];
    auto number = [&](const char* format, int value) {
        snprintf(piece, sizeof piece, format, value);
        append(piece);
    };
    if (info.cursorLine > 0)
        number("  Line %d", info.cursorLine);
    else
        append("  Line -");
    if (info.cursorColumn > 0)
        number("  Col %d", info.cursorColumn);
    else
        append("  Col -");
    // The typing word appears only while editing with overtype set; browse mode shows none.
    if (!info.browse && info.overtype) {
        append("  ");
        append(StatusTypingWord(info.overtype));
    }
    if (info.taskCount > 1)
        number("  Task %d", info.taskCount);
    // BROWSE takes precedence, so a browsed task does not show SAVE DISABLED as well.
    if (info.browse)
        append("  BROWSE");
    else if (info.saveDisabled)
        append("  SAVE DISABLED");

    // Right-aligned so that one blank stays in the last cell.
    int length = static_cast<int>(strlen(text));
    char line[DLM_LINE_SIZE];
    int width = std::min(std::max(cols, 0), DLM_LINE_SIZE - 1);
    // The blanks never reach past the row's buffer, however wide the screen.
    int lead = std::clamp(cols - 1 - length, 0, width);
    memset(line, ' ', lead);
    // For 80 columns and 40 characters lead is 39, and the text fills cells 40 to 79. A text wider
    // than the screen gets no lead and loses its right end: 40 characters on 30 columns keep the
    // first 30.
    int copy = std::max(0, std::min(length, width - lead));
    memcpy(line + lead, text, copy);
    line[std::min(width, lead + copy)] = '\0';
    TextCopyBounded(out, outSize, line);
}
