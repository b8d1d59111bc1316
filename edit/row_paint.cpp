// Row plans of the edit area: prefix choice, number prefixes, hex lines and
// the colour pieces of a row's data.
#include "edit/row_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/code_pages.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/session.h"

namespace {

constexpr char kBlankPrefix[] = "         ";
constexpr char kSeparatorPrefix[] = "---------";
constexpr char kChangedPrefix[] = "==CHG>   ";
constexpr char kErrorPrefix[] = "==ERR>   ";
constexpr char kHexDigits[] = "0123456789ABCDEF";

struct KindMarker {
    int kind;
    const char* text;
};
constexpr KindMarker kKindMarkers[] = {
    {LINE_BNDS, "<BNDS>   "}, {LINE_COLS, "<COLS>   "}, {LINE_MASK, "<MASK>   "},
    {LINE_NOTE, "<NOTE>   "}, {LINE_TABS, "<TABS>   "},
};

struct KindClass {
    int kind;
    int colourClass;
};
// The kinds with a colour class of their own; data lines and anything else
// take EDIT or BROWSE (INSERT while insert-pending).
constexpr KindClass kKindClasses[] = {
    {LINE_TOP, COLOUR_TOF},       {LINE_BOTTOM, COLOUR_TOF},      {LINE_BNDS, COLOUR_BNDS},
    {LINE_COLS, COLOUR_COLS},     {LINE_EXCLUDED, COLOUR_EXCLUDE}, {LINE_HEX_HIGH, COLOUR_HEX},
    {LINE_HEX_LOW, COLOUR_HEX},   {LINE_HEX_SEPARATOR, COLOUR_HEX}, {LINE_MASK, COLOUR_MASK},
    {LINE_NOTE, COLOUR_NOTE},     {LINE_TABS, COLOUR_TABS},
};

// Kinds whose text is shown from its first character whatever the view's
// left column: they are messages of the editor rather than file data.
bool DrawnFromStart(int kind)
{
    return kind == LINE_TOP || kind == LINE_BOTTOM || kind == LINE_EXCLUDED || kind == LINE_HEX_SEPARATOR ||
           kind == LINE_NOTE;
}

// Writes the last P characters of a 9-character text into out, NUL-ended.
void LastOf(const char (&nine)[PAINT_PREFIX_TEXT + 1], char* out, int32_t p)
{
    memcpy(out, nine + (PAINT_PREFIX_TEXT - p), static_cast<size_t>(p));
    out[p] = '\0';
}

// The shared start of both number prefixes: true when a number is to be
// built; otherwise out already holds the P blanks (or nothing) to show.
bool NumberPrefixWanted(char* out, int32_t* p)
{
    *p = PaintPrefixWidth(*p);
    if (*p >= 4)
        return true;
    memset(out, ' ', static_cast<size_t>(*p));
    out[*p] = '\0';
    return false;
}

// A 9-character field copied into a prefix text; NULs show as blanks.
void FieldToPrefix(const char* field, char* out)
{
    for (int i = 0; i < PAINT_PREFIX_TEXT; i++)
        out[i] = field[i] == '\0' ? ' ' : field[i];
    out[PAINT_PREFIX_TEXT] = '\0';
}

PrefixChoice Choice(const char* text, int colourClass)
{
    PrefixChoice choice{};
    memcpy(choice.text, text, PAINT_PREFIX_TEXT);
    choice.text[PAINT_PREFIX_TEXT] = '\0';
    choice.colourClass = colourClass;
    return choice;
}

// The number prefix of a data line: P characters, then blanks to 9.
PrefixChoice NumberChoice(EditTask* task, LineRecord* line, int32_t p)
{
    PrefixChoice choice = Choice(kBlankPrefix, COLOUR_NUMBERS);
    char number[PAINT_PREFIX_TEXT + 1];
    if (PrefixSeqUsable(line, task->profile))
        PrefixSeqNumber(line, number, task->profile, p);
    else
        PrefixLineNumber(line, number, p);
    memcpy(choice.text, number, strlen(number));
    return choice;
}

// Collects the data pieces of a row, joining a piece to the one before it
// when both have the same colours and their texts continue each other.
class PieceList {
public:
    explicit PieceList(std::vector<PaintPiece>* pieces) : pieces_(pieces) {}

    void Add(int32_t column, int32_t length, const char* text, int32_t fg, int32_t bg, bool join = true)
    {
        if (length <= 0)
            return;
        if (join && !pieces_->empty()) {
            PaintPiece& last = pieces_->back();
            const bool textsContinue = (last.text == nullptr && text == nullptr) ||
                                       (last.text != nullptr && text != nullptr && last.text + last.length == text);
            if (last.fg == fg && last.bg == bg && last.column + last.length == column && textsContinue) {
                last.length += length;
                return;
            }
        }
        pieces_->push_back({column, length, text, fg, bg});
    }

private:
    std::vector<PaintPiece>* pieces_;
};

struct Colours {
    int32_t fg, bg;
};

// Data columns first..first+n-1 of a line without colour attributes, with a
// marked range: outside it in the data colours, inside it (both ends
// included) in the SELECT colours.
void AddMarkedPieces(PieceList* list, const LineRecord* line, int32_t firstCol, int32_t n, int32_t screenCol,
                     Colours data, Colours select)
{
    const int32_t markStart = LineGetColStart(line);
    const int32_t markEnd = LineGetColEnd(line);
    for (int32_t i = 0; i < n;) {
        const int32_t col = firstCol + i;
        const bool inside = col >= markStart && col <= markEnd;
        // The run ends at the next edge of the range or at the end of the text.
        int32_t runEnd = inside ? markEnd : (col < markStart ? markStart - 1 : firstCol + n - 1);
        runEnd = std::min(runEnd, firstCol + n - 1);
        const int32_t length = runEnd - col + 1;
        const Colours c = inside ? select : data;
        list->Add(screenCol + i, length, LineGetText(line) + col - 1, c.fg, c.bg);
        i += length;
    }
}

// Colour attributes: runs of equal bytes, each in its own colours; with a
// marked range, one piece per character so the SELECT colours can cut in.
void AddAttributePieces(PieceList* list, const LineRecord* line, int32_t firstCol, int32_t n, int32_t screenCol,
                        bool marked, Colours select)
{
    const uint8_t* attrs = LineGetAttrs(line);
    const int32_t markStart = LineGetColStart(line);
    const int32_t markEnd = LineGetColEnd(line);
    for (int32_t i = 0; i < n; i++) {
        const int32_t col = firstCol + i;
        const uint8_t a = attrs[col - 1];
        Colours c{a >> 4, a & 0x0F};
        if (marked && col >= markStart && col <= markEnd)
            c = select;
        list->Add(screenCol + i, 1, LineGetText(line) + col - 1, c.fg, c.bg, !marked);
    }
}

bool HasMarkedRange(const LineRecord* line)
{
    return LineGetColStart(line) > 0 && LineGetColEnd(line) >= LineGetColStart(line);
}

// Sets the separator's text to its dashes unless it already has them.
void SeparatorText(EditTask* task, LineRecord* line)
{
    if (LineGetLength(line) == PAINT_SEPARATOR_LENGTH && LineGetText(line) != nullptr &&
        LineGetText(line)[0] == '-' && LineGetText(line)[PAINT_SEPARATOR_LENGTH - 1] == '-')
        return;
    char dashes[PAINT_SEPARATOR_LENGTH];
    memset(dashes, '-', sizeof dashes);
    LineSetText(task, line, dashes, PAINT_SEPARATOR_LENGTH);
}

// The line a hex line shows: one above for the high digits, two above for
// the low digits.
const LineRecord* HexSource(const LineRecord* hexLine)
{
    const LineRecord* source = LineAbove(hexLine);
    if (source != nullptr && LineGetType(hexLine) == LINE_HEX_LOW)
        source = LineAbove(source);
    return source;
}

} // namespace

int32_t PaintPrefixWidth(int32_t setting)
{
    return std::clamp(setting, 0, PAINT_PREFIX_MAX);
}

int PaintColorsByKind(const EditTask* task, int kind, bool insertPending)
{
    for (const KindClass& row : kKindClasses)
        if (row.kind == kind)
            return row.colourClass;
    if (kind == LINE_DATA && insertPending)
        return COLOUR_INSERT;
    return task != nullptr && TaskIsBrowse(task) ? COLOUR_BROWSE : COLOUR_EDIT;
}

int PaintColorsByKind(const EditTask* task, int kind, bool insertPending, int32_t* foreground, int32_t* background)
{
    const int colourClass = PaintColorsByKind(task, kind, insertPending);
    PaintClassColours(task != nullptr ? TaskSession(task) : nullptr, colourClass, foreground, background);
    return colourClass;
}

void PaintClassColours(const Session* session, int colourClass, int32_t* foreground, int32_t* background)
{
    int32_t fg = 0, bg = 0;
    if (session != nullptr)
        SessGetColourPair(session, colourClass, &fg, &bg);
    if (foreground != nullptr)
        *foreground = fg;
    if (background != nullptr)
        *background = bg;
}

PrefixChoice PrefixChoose(EditTask* task, LineRecord* line, int32_t prefixWidth)
{
    if (line == nullptr)
        return Choice(kBlankPrefix, COLOUR_NUMBERS);
    const int kind = LineGetType(line);
    if (kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW)
        return Choice(kBlankPrefix, COLOUR_LCMDS);
    if (kind == LINE_HEX_SEPARATOR)
        return Choice(kSeparatorPrefix, COLOUR_LCMDS);
    PrefixChoice choice{};
    if (LineHasPrefixCmd(line)) {
        FieldToPrefix(LineGetPrefixCmd(line), choice.text);
        choice.colourClass = COLOUR_LCMDS;
        return choice;
    }
    if (LineHasLabel(line)) {
        FieldToPrefix(LineGetLabel(line), choice.text);
        choice.colourClass = COLOUR_OTHER;
        return choice;
    }
    if (LineIsChanged(line))
        return Choice(kChangedPrefix, COLOUR_OTHER);
    for (const KindMarker& marker : kKindMarkers)
        if (marker.kind == kind)
            return Choice(marker.text, COLOUR_OTHER);
    if (LineIsError(line))
        return Choice(kErrorPrefix, COLOUR_OTHER);
    Session* session = task != nullptr ? TaskSession(task) : nullptr;
    if (kind == LINE_DATA && session != nullptr && SessShowLineNum(session) != 0 && !LineIsInsertPending(line))
        return NumberChoice(task, line, prefixWidth);
    return Choice(kBlankPrefix, COLOUR_NUMBERS);
}

void PrefixLineNumber(const LineRecord* line, char* out, int32_t prefixWidth)
{
    int32_t p = prefixWidth;
    if (!NumberPrefixWanted(out, &p))
        return;
    int32_t number = line != nullptr ? LineGetNumber(line) : 0;
    number = std::max(number, 0) % 100000000;
    char nine[PAINT_PREFIX_TEXT + 1];
    snprintf(nine, sizeof nine, "%08d ", static_cast<int>(number));
    LastOf(nine, out, p);
}

void PrefixSeqNumber(const LineRecord* line, char* out, const FileProfile* profile, int32_t prefixWidth)
{
    int32_t p = prefixWidth;
    if (!NumberPrefixWanted(out, &p))
        return;
    char nine[PAINT_PREFIX_TEXT + 1];
    memset(nine, '0', PAINT_NUMBER_DIGITS);
    nine[PAINT_NUMBER_DIGITS] = ' ';
    nine[PAINT_PREFIX_TEXT] = '\0';
    if (line != nullptr && profile != nullptr && LineGetText(line) != nullptr) {
        // The field's characters that the line holds; of a field wider than
        // 8 the last 8, which are the low-order digits.
        const int32_t start = std::max(profile->numberColStart, 1) - 1;
        const int32_t end = std::min(profile->numberColEnd, LineGetLength(line));
        const int32_t count = end - start;
        if (count > 0) {
            const int32_t shown = std::min(count, PAINT_NUMBER_DIGITS);
            memcpy(nine + (PAINT_NUMBER_DIGITS - shown), LineGetText(line) + end - shown, static_cast<size_t>(shown));
        }
    }
    LastOf(nine, out, p);
}

bool PrefixSeqUsable(LineRecord* line, const FileProfile* profile)
{
    if (line == nullptr || profile == nullptr || !LineIsData(line))
        return false;
    if (profile->numberType == NUMTYPE_NONE || profile->numberAuto == NUMAUTO_NONE)
        return false;
    if (profile->numberColStart != 1 || profile->numberColEnd < profile->numberColStart)
        return false;
    if (LineIsSeqValid(line))
        return true;
    const int32_t width = profile->numberColEnd - profile->numberColStart + 1;
    const char* text = LineGetText(line);
    if (text == nullptr || LineGetLength(line) < width)
        return false;
    for (int32_t i = 0; i < width; i++)
        if (text[i] < '0' || text[i] > '9')
            return false;
    LineSetSeqValid(line, 1);
    return true;
}

void HexLineBuild(EditTask* task, const LineRecord* dataLine, LineRecord* hexLine)
{
    if (task == nullptr || hexLine == nullptr)
        return;
    LineFreeText(task, hexLine);
    if (dataLine == nullptr || !LineIsData(dataLine) || LineGetLength(dataLine) < 1 || LineGetText(dataLine) == nullptr)
        return;
    const int32_t n = LineGetLength(dataLine);
    std::string bytes(LineGetText(dataLine), static_cast<size_t>(n));
    if (TaskCharsetFile(task) == CHARSET_EBCDIC) {
        // The line is held in the display set; the hex shows the file's codes.
        Session* session = TaskSession(task);
        if (TaskCharsetDisplay(task) == CHARSET_ISO8859)
            XlateIsoToEbcdic(session, bytes.data(), bytes.data(), n);
        else if (TaskCharsetDisplay(task) == CHARSET_IBMPC)
            XlatePcToEbcdic(session, bytes.data(), bytes.data(), n);
    }
    const bool high = LineGetType(hexLine) == LINE_HEX_HIGH;
    for (char& c : bytes) {
        const unsigned byte = static_cast<unsigned char>(c);
        c = kHexDigits[high ? byte >> 4 : byte & 0x0F];
    }
    LineSetText(task, hexLine, bytes.data(), n);
}

RowGeometry RowGeometryOf(const EditTask* task)
{
    RowGeometry g{};
    const Session* session = TaskSession(task);
    g.visibleCols = session != nullptr ? std::max(SessCols(session), 0) : 0;
    g.prefixWidth = PaintPrefixWidth(TaskPrefixWidth(task));
    g.leftColumn = std::max(TaskLeftColumn(task), 0);
    g.maxRecLen = TaskMaxRecLen(task);
    g.showEol = task->showEol != 0;
    return g;
}

void RowPlanBuild(EditTask* task, int row, const RowGeometry& geometry, RowPlan* plan)
{
    Session* session = TaskSession(task);
    const int32_t v = std::max(geometry.visibleCols, 0);
    const int32_t p = std::min(PaintPrefixWidth(geometry.prefixWidth), v);
    const int32_t left = std::max(geometry.leftColumn, 0);
    // Columns to the right of the longest record, at most the data area.
    const int64_t past = static_cast<int64_t>(v) - (static_cast<int64_t>(geometry.maxRecLen) + p - left);
    const int32_t e = static_cast<int32_t>(std::clamp<int64_t>(past, 0, v - p));
    const int32_t room = v - e - p;

    LineRecord* line = TaskFrameLine(task, row);
    plan->line = line;
    plan->pieces.clear();
    plan->prefixColumns = p;
    plan->room = room;
    plan->pastEnd = e;
    if (line != nullptr) {
        const int kind = LineGetType(line);
        if (kind == LINE_HEX_HIGH || kind == LINE_HEX_LOW)
            HexLineBuild(task, HexSource(line), line);
        else if (kind == LINE_HEX_SEPARATOR)
            SeparatorText(task, line);
    }

    plan->prefix = PrefixChoose(task, line, p);
    PaintClassColours(session, plan->prefix.colourClass, &plan->prefixFg, &plan->prefixBg);
    const int kind = line != nullptr ? LineGetType(line) : LINE_NONE;
    const bool insertPending = line != nullptr && LineIsInsertPending(line);
    plan->dataClass = PaintColorsByKind(task, kind, insertPending, &plan->dataFg, &plan->dataBg);
    const Colours data{plan->dataFg, plan->dataBg};
    Colours numbers{}, select{};
    PaintClassColours(session, COLOUR_NUMBERS, &numbers.fg, &numbers.bg);
    PaintClassColours(session, COLOUR_SELECT, &select.fg, &select.bg);

    PieceList list(&plan->pieces);
    const int32_t dataCol = p + 1;
    int32_t drawn = 0;
    const int32_t length = line != nullptr && LineGetText(line) != nullptr ? LineGetLength(line) : 0;
    if (line != nullptr && DrawnFromStart(kind)) {
        drawn = std::min(length, room);
        list.Add(dataCol, drawn, LineGetText(line), data.fg, data.bg);
    } else if (line != nullptr && length > left) {
        drawn = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(length) - left, room));
        const int32_t firstCol = left + 1;
        const bool marked = HasMarkedRange(line);
        if (LineGetAttrs(line) != nullptr)
            AddAttributePieces(&list, line, firstCol, drawn, dataCol, marked, select);
        else if (marked)
            AddMarkedPieces(&list, line, firstCol, drawn, dataCol, data, select);
        else
            list.Add(dataCol, drawn, LineGetText(line) + left, data.fg, data.bg);
    }
    drawn = std::max(drawn, 0);
    const Colours fill = geometry.showEol ? numbers : data;
    list.Add(dataCol + drawn, room - drawn, nullptr, fill.fg, fill.bg);
    list.Add(dataCol + room, e, nullptr, numbers.fg, numbers.bg);
}
