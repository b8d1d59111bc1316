// The page layout of a print. A print reads its style, opens the printer's
// device, measures the page and then prints the range once per copy: every
// page begins with the top margin and the header and ends with the footer
// at fixed rows, whatever the body held.
#include "print_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "edit_task.h"
#include "fixed_text.h"
#include "front_end.h"
#include "line_record.h"
#include "lists.h"
#include "messages.h"
#include "platform.h"
#include "print_device.h"
#include "print_style.h"
#include "ruler_text.h"
#include "session.h"
#include "variables.h"

namespace {

// Lays a range of lines out on pages and draws them on a printer device. PrintFile loads the
// style, starts the document and its first page, and then has Measure work out rows and columns.
// Layout keeps what holds for the whole print, while each copy starts with a new Cursor. PrintCopy
// hands the lines to PrintLine, which begins a page when the cursor's row is 0 and finishes it
// when the body is full. A page that the device refuses to start or end sets the failed flag of
// Printer, which stops the remaining lines and copies.
constexpr ColourValue kBlack = 0x000000;
constexpr ColourValue kWhite = 0xFFFFFF;
constexpr char kFormFeed = '\f';

// --- Dates and times -------------------------------------------------------------------

using DateTimeFormat = void (*)(const PlatTime& t, char* date, size_t dateSize, char* time, size_t timeSize);

struct DateForm {
    const char* name;
    DateTimeFormat format;
};

void FormatUsa(const PlatTime& t, char* date, size_t dateSize, char* time, size_t timeSize)
{
    snprintf(date, dateSize, "%d/%d/%04d", t.month, t.day, t.year);
    // Hour 12 stays as it is and only later hours lose 12: 15:07 prints as "3:07PM", 12:30 as
    // "12:30PM".
    int hour = t.hour > 12 ? t.hour - 12 : t.hour;
    snprintf(time, timeSize, "%d:%02d%s", hour, t.minute, t.hour >= 12 ? "PM" : "AM");
}

void FormatEur(const PlatTime& t, char* date, size_t dateSize, char* time, size_t timeSize)
{
    snprintf(date, dateSize, "%d.%d.%04d", t.day, t.month, t.year);
    snprintf(time, timeSize, "%d.%02d.%02d", t.hour, t.minute, t.second);
}

void FormatIso(const PlatTime& t, char* date, size_t dateSize, char* time, size_t timeSize)
{
    snprintf(date, dateSize, "%04d-%02d-%02d", t.year, t.month, t.day);
    snprintf(time, timeSize, "%02d.%02d.%02d", t.hour, t.minute, t.second);
}

void FormatJis(const PlatTime& t, char* date, size_t dateSize, char* time, size_t timeSize)
{
    snprintf(date, dateSize, "%04d-%02d-%02d", t.year, t.month, t.day);
    snprintf(time, timeSize, "%02d:%02d:%02d", t.hour, t.minute, t.second);
}

// PrintDateTimeTexts compares these names exactly, case included. A new form needs only its
// function and a row here.
constexpr DateForm kDateForms[] = {
    {"USA", FormatUsa},
    {"EUR", FormatEur},
    {"ISO", FormatIso},
    {"JIS", FormatJis},
};

// --- The layout ------------------------------------------------------------------------

// Everything a print measured and decided before its first line.
struct Layout {
    // Measure changes this copy of the style: its margins shrink by what the hardware already
    // keeps free.
    PrintStyle style;
    PrintMetrics metrics{};
    // Whole text rows on the page once the hardware margins are off.
    int32_t pageRows = 0;
    int32_t columns = 0; // printable columns of text
    int32_t digits = 0;  // line-number digits, 0 without numbers
    // Rows of header text, ruler and the space after them together; 0 when there is nothing to
    // show. The footer's count works the same way.
    int32_t hdrRows = 0;
    int32_t ftrRows = 0;
    // The first row below the body, counted from the top of the page, so body rows are always
    // smaller than this.
    int32_t bodyEnd = 0;
    // Holds the text with date, time and file name filled in; "&P" stays in it, since the page
    // number differs from page to page.
    char header[PRINT_HEADER_MAX + 1] = "";
    char footer[PRINT_HEADER_MAX + 1] = "";
    char ruler[PRINT_RULER_MAX + 1] = "";
};

// Where a copy stands.
struct Cursor {
    // Raised as a page begins, so the first page of each copy is 1.
    int32_t page = 0;
    // Counts lines, not rows: a folded line raises it once.
    int32_t number = 0;
    // Between rows, 0 means that no page has begun for this copy, or that the last one is
    // finished. PrintLine and PrintCopy both rely on this.
    int32_t row = 0;
};

struct Printer {
    Session* session;
    PrintDevice* device;
    // A reference, so the Layout must outlive the Printer.
    Layout& layout;
    // True from a successful StartPage until FinishPage is about to end the page. It lets the
    // first page, opened before measuring, be used by the first copy.
    bool pageOpen = false;
    // Once set it stays set; the loops over rows, lines and copies test it.
    bool failed = false;
};

bool ModeTakes(const LineRecord* line, int mode)
{
    // Lines that hold no data are left out in every mode. A mode other than the two tested below
    // takes all data lines.
    if (!LineIsData(line))
        return false;
    if (mode == PRINT_EXCLUDED)
        return !LineIsVisible(line);
    if (mode == PRINT_NOT_EXCLUDED)
        return LineIsVisible(line);
    return true;
}

// Calls fn for each line of the range that the mode prints; stops when fn
// says so.
template <typename Fn>
void ForEachPrinted(LineRecord* first, LineRecord* last, int mode, Fn fn)
{
    for (LineRecord* line = first; line != nullptr; line = LineBelow(line)) {
        if (ModeTakes(line, mode) && !fn(line))
            return;
        // Tested after the line was handled, so last belongs to the range, and the walk ends there
        // even when the mode skips it. A last that is null or not below first lets the walk run to
        // the end of the list.
        if (line == last)
            return;
    }
}

int32_t DigitsFor(int64_t count)
{
    // Numbers are at least three digits wide: 7 lines give 3, 1000 lines give 4, and 100000 or
    // more give 6.
    if (count <= 999)
        return 3;
    if (count <= 9999)
        return 4;
    return count <= 99999 ? 5 : 6;
}

void Refuse(Session* session, const char* text, int beep = BEEP_EXCLAMATION)
{
    MsgOut(session, text, 1, beep);
}

int32_t HeaderX(const Layout& l)
{
    int32_t x = l.style.leftMarg * l.metrics.charWidth;
    // The header lines up with the text, past the numbers and one blank. With a left margin of 5,
    // 4 digits and characters 10 units wide, x is 50 + 50 = 100.
    if (l.digits > 0)
        x += (l.digits + 1) * l.metrics.charWidth;
    return x;
}

int32_t AreaRows(bool show, const char* text, bool ruler, int32_t space)
{
    // The space belongs to what it sets apart: with neither text nor ruler it takes no rows. Text,
    // ruler and a space of 2 make 4.
    if (!show || (text[0] == '\0' && !ruler))
        return 0;
    return (text[0] != '\0' ? 1 : 0) + (ruler ? 1 : 0) + space;
}

// Takes the hardware margins off the page and off the style's margins.
void HardwareMargin(int32_t hardware, int32_t unit, int32_t* extent, int32_t* margin)
{
    // With a hardware margin of 3, a unit of 10 and a style margin of 5, an extent of 800 becomes
    // 770 and the margin 2. A style margin smaller than the hardware's becomes 0, not negative.
    if (hardware == 0)
        return;
    *extent -= hardware * unit;
    *margin = *margin > hardware ? *margin - hardware : 0;
}

// Measures the page. False after a message when nothing can be printed on it.
bool Measure(Session* session, PrintDevice* device, Layout& l)
{
    // The metrics are those of the font in use, so UseFont has to come first. The digit count must
    // be known by now too, because it takes columns away.
    l.metrics = device->Metrics();
    PrintStyle& s = l.style;
    int32_t width = l.metrics.pageWidth;
    int32_t height = l.metrics.pageHeight;
    // This may run only once for a loaded style, because the margins change in place and a second
    // run would take the hardware part off again.
    HardwareMargin(s.hdwLeftMarg, l.metrics.charWidth, &width, &s.leftMarg);
    HardwareMargin(s.hdwRightMarg, l.metrics.charWidth, &width, &s.rightMarg);
    HardwareMargin(s.hdwTopMarg, l.metrics.lineHeight, &height, &s.topMarg);
    HardwareMargin(s.hdwBotMarg, l.metrics.lineHeight, &height, &s.botMarg);
    // Has to come before the divisions below, which would otherwise divide by zero.
    if (l.metrics.lineHeight <= 0 || l.metrics.charWidth <= 0) {
        Refuse(session, "The printer reports no character size, can not print.");
        return false;
    }
    l.pageRows = height / l.metrics.lineHeight;
    // A width of 800 with characters 10 units wide and margins of 5 and 2 leaves 73 columns;
    // numbers of 4 digits and their blank leave 68.
    l.columns = width / l.metrics.charWidth - s.rightMarg - s.leftMarg;
    if (l.digits > 0)
        l.columns -= l.digits + 1;
    if (l.columns < 0)
        l.columns = 0;
    // The fold column can only narrow the text. One wider than the page brings a message, and the
    // print goes on with the columns there are.
    if (s.fold && s.foldAtColumn > 0) {
        if (s.foldAtColumn <= l.columns)
            l.columns = s.foldAtColumn;
        else
            Refuse(session, "Print Style field 'FoldAtColumn' exceeds available print columns, ignored.",
                   BEEP_ASTERISK);
    }
    l.hdrRows = AreaRows(s.hdrShow, s.hdrText.text, s.rulerInHdr, s.hdrSpace);
    l.ftrRows = AreaRows(s.ftrShow, s.ftrText.text, s.rulerInFtr, s.ftrSpace);
    // At least one row must be left for the body, or no page could ever take a line.
    if (s.topMarg + l.hdrRows + l.ftrRows + s.botMarg >= l.pageRows) {
        Refuse(session, "Sum(topmarg hdr hdrspc ftrspc ftr botmarg) >= pagedepth, can not print.");
        return false;
    }
    // Without a single column a long line would fold into pages for ever.
    if (l.columns < 1) {
        Refuse(session, "Margins and line numbers leave no printable column, can not print.");
        return false;
    }
    // With 60 rows, a top margin of 3, header and footer of 2 rows each and a bottom margin of 3,
    // this is 55. The body then uses rows 5 to 54.
    l.bodyEnd = l.pageRows - l.ftrRows - s.botMarg;
    return true;
}

// --- Pages ---------------------------------------------------------------------------------

bool OpenPage(Printer& p)
{
    // A page already open is used as it is, which is how the page PrintFile starts before
    // measuring becomes page 1.
    if (p.pageOpen)
        return true;
    if (!p.device->StartPage()) {
        Refuse(p.session, "Error on StartPage, can not print.");
        p.failed = true;
        return false;
    }
    p.pageOpen = true;
    return true;
}

void ShowPageTitle(Session* session, int32_t page)
{
    char title[40];
    snprintf(title, sizeof title, "Printing page %d", page);
    session->frontEnd->SetTitle(session, title);
}

void BeginPage(Printer& p, Cursor& c)
{
    if (!OpenPage(p))
        return;
    Layout& l = p.layout;
    c.page++;
    ShowPageTitle(p.session, c.page);
    c.row = l.style.topMarg;
    // No header rows means no header space either, so the body starts right at the top margin.
    if (l.hdrRows == 0)
        return;
    const int32_t x = HeaderX(l);
    if (l.header[0] != '\0') {
        PrintHeaderLine(p.session, p.device, l.style.hdrAlign.text, l.header, x, c.row * l.metrics.lineHeight,
                        l.columns, l.metrics.charWidth, c.page, l.style.color);
        // The row moves on only for what was drawn, and the space is added at the end, in step
        // with how AreaRows counts.
        c.row++;
    }
    if (l.style.rulerInHdr) {
        PrintRulerLine(p.session, p.device, l.ruler, x, c.row * l.metrics.lineHeight, l.columns);
        c.row++;
    }
    c.row += l.style.hdrSpace;
}

// The footer at its fixed rows, then the page ends.
void FinishPage(Printer& p, Cursor& c)
{
    Layout& l = p.layout;
    if (l.ftrRows > 0) {
        // The space comes above the footer. With bodyEnd 55, a space of 1 and text only, row 55
        // stays blank and the footer stands on row 56.
        int32_t row = l.bodyEnd + l.style.ftrSpace;
        const int32_t x = HeaderX(l);
        if (l.style.rulerInFtr) {
            PrintRulerLine(p.session, p.device, l.ruler, x, row * l.metrics.lineHeight, l.columns);
            row++;
        }
        if (l.footer[0] != '\0')
            PrintHeaderLine(p.session, p.device, l.style.ftrAlign.text, l.footer, x, row * l.metrics.lineHeight,
                            l.columns, l.metrics.charWidth, c.page, l.style.color);
    }
    // Row 0 makes PrintLine begin a new page for the next row and keeps PrintCopy from finishing
    // this one twice.
    c.row = 0;
    // Cleared before EndPage is called, so that PrintFile does not end the page again when the
    // device refuses.
    p.pageOpen = false;
    if (!p.device->EndPage()) {
        Refuse(p.session, "Print error ending page.");
        p.failed = true;
    }
}

// The characters of a line from offset on, in runs of one colour.
void PrintChars(Printer& p, const LineRecord* line, int32_t offset, int32_t count, int32_t x, int32_t y)
{
    const Layout& l = p.layout;
    const char* text = LineGetText(line) + offset;
    // Attributes matter only for a colour print; without them the whole piece goes out as one run.
    const uint8_t* attrs = l.style.color ? LineGetAttrs(line) : nullptr;
    // An earlier line may have left other colours set on the device, so a line without attributes
    // sets black on white itself.
    if (l.style.color && attrs == nullptr)
        p.device->SetColours(kBlack, kWhite);
    if (attrs == nullptr) {
        PrintTextRun(p.device, text, count, x, y, l.metrics.charWidth, l.metrics.lineHeight);
        return;
    }
    attrs += offset;
    int32_t start = 0;
    while (start < count) {
        int32_t end = start + 1;
        while (end < count && attrs[end] == attrs[start])
            end++;
        // The high half of an attribute picks the text colour and the low half the background:
        // 0x1F means palette entry 1 on entry 15.
        p.device->SetColours(SessPaletteColour(p.session, attrs[start] >> 4),
                             SessPaletteColour(p.session, attrs[start] & 0x0F));
        // Each run is placed by its column within the row, not by the width of the text drawn
        // before it.
        PrintTextRun(p.device, text + start, end - start, x + start * l.metrics.charWidth, y, l.metrics.charWidth,
                     l.metrics.lineHeight);
        start = end;
    }
}

// Prints one row of a line from offset on; returns the offset of the
// continuation for the next row, or -1 when the line is done. *pageBreak
// tells that a form feed ends the page after this row.
int32_t PrintRow(Printer& p, Cursor& c, const LineRecord* line, int32_t offset, bool* pageBreak)
{
    const Layout& l = p.layout;
    const int32_t y = c.row * l.metrics.lineHeight;
    int32_t x = l.style.leftMarg * l.metrics.charWidth;
    if (l.digits > 0) {
        // Only the first row of a line is numbered. Continuation rows leave the number column
        // blank but still start past it, so folded text stays aligned.
        if (offset == 0) {
            c.number++;
            char number[16];
            PrintLineNumberFormat(number, sizeof number, l.digits, c.number);
            p.device->SetColours(kBlack, kWhite);
            p.device->Text(x, y, number, static_cast<int32_t>(strlen(number)));
        }
        x += (l.digits + 1) * l.metrics.charWidth;
    }
    const int32_t length = LineGetLength(line);
    const int32_t rest = length - offset;
    *pageBreak = false;
    // An empty line draws no text, yet it has had its number, and the caller still counts a row
    // for it.
    if (rest <= 0)
        return -1;
    // Looked for only at the start of a row, which may be a continuation. The form feed itself is
    // not drawn; the text after it continues on the next page, and one that ends the line leaves
    // nothing to continue.
    if (l.style.formFeed && LineGetText(line)[offset] == kFormFeed) {
        *pageBreak = true;
        return rest > 1 ? offset + 1 : -1;
    }
    const int32_t count = rest < l.columns ? rest : l.columns;
    PrintChars(p, line, offset, count, x, y);
    // With folding, 200 characters in 68 columns take rows from offsets 0, 68 and 136. Without it,
    // what goes beyond the columns is cut.
    if (rest > l.columns && l.style.fold)
        return offset + l.columns;
    return -1;
}

// Prints a line, row by row, opening and finishing pages as they fill.
bool PrintLine(Printer& p, Cursor& c, const LineRecord* line)
{
    int32_t offset = 0;
    while (!p.failed) {
        if (c.row == 0) {
            BeginPage(p, c);
            if (p.failed)
                return false;
        }
        bool pageBreak = false;
        const int32_t next = PrintRow(p, c, line, offset, &pageBreak);
        c.row++;
        // The page is finished as soon as its last body row is used, not when the next row
        // arrives. With bodyEnd 55 that is after row 54, and no empty page follows if the text
        // ends there.
        if (c.row >= p.layout.bodyEnd || pageBreak)
            FinishPage(p, c);
        // Comes after FinishPage, so a failure to end the page also reaches the caller on a line's
        // last row.
        if (next < 0)
            return !p.failed;
        offset = next;
    }
    return false;
}

void PrintCopy(Printer& p, LineRecord* first, LineRecord* last, int mode)
{
    Cursor c;
    ForEachPrinted(first, last, mode, [&](LineRecord* line) { return PrintLine(p, c, line); });
    // A last page that is only partly filled still needs its footer. Row 0 means that the page was
    // just finished or that the mode took no line.
    if (!p.failed && c.row > 0)
        FinishPage(p, c);
}

void RestoreTitle(Session* session)
{
    // Takes the place of the page count that ShowPageTitle put in the title. Only a task frame on
    // top has a title to build again; otherwise the title is emptied.
    FrontEnd* fe = session->frontEnd;
    const char* top = fe->TopFrameKind(session);
    if (top != nullptr && strcmp(top, "task") == 0)
        fe->TitleFromTask(session);
    else
        fe->SetTitle(session, "");
}

bool NeedsClock(const PrintStyle& s)
{
    // Asks only whether header or footer text will be shown, not whether it uses the date or time.
    // A print without such text thus skips the clock and the message about an unknown date form.
    return (s.hdrShow && s.hdrText.text[0] != '\0') || (s.ftrShow && s.ftrText.text[0] != '\0');
}

// Opens the printer of the session's setup, running the setup dialog first
// when there is none.
std::unique_ptr<PrintDevice> OpenDevice(Session* session)
{
    FrontEnd* fe = session->frontEnd;
    // The pointer from PrinterOpen is owned from here on and deleted with the unique_ptr.
    std::unique_ptr<PrintDevice> device(fe->PrinterOpen(session));
    if (device != nullptr)
        return device;
    // The dialog is offered once; if there is still no printer afterwards, the caller gets null.
    fe->RunCommand(session, "DIALOG PRNSETUP", 0);
    return std::unique_ptr<PrintDevice>(fe->PrinterOpen(session));
}

// Counts through the same walk and mode as the print itself, so the width fits the numbers that
// PrintRow gives out.
int32_t CountPrinted(LineRecord* first, LineRecord* last, int mode)
{
    int32_t count = 0;
    ForEachPrinted(first, last, mode, [&](LineRecord*) {
        count++;
        return true;
    });
    return count;
}

} // namespace

void PrintDateTimeTexts(Session* session, char* date, size_t dateSize, char* time, size_t timeSize)
{
    const PlatTime now = PlatLocalTime();
    // A year of 0 is taken as no usable time and gives zeros in a fixed form, whatever the date
    // setting.
    if (now.year == 0) {
        TextCopyBounded(date, dateSize, "00/00/0000");
        TextCopyBounded(time, timeSize, "00:00:00");
        return;
    }
    const char* form = VarGetValue(session, "ZFLIST.FORMAT.DATE");
    for (const DateForm& row : kDateForms) {
        if (form != nullptr && strcmp(form, row.name) == 0) {
            row.format(now, date, dateSize, time, timeSize);
            return;
        }
    }
    // Reached for a missing value as well as for an unknown name. The print goes on with question
    // marks.
    MsgOut(session, "Unknown date form.", 1, BEEP_EXCLAMATION);
    TextCopyBounded(date, dateSize, "?\?/?\?/????");
    TextCopyBounded(time, timeSize, "??:??:??");
}

void PrintHeaderExpand(Session* session, const char* text, char* out, size_t outSize, const char* date,
                       const char* time, const char* fileName)
{
    if (out == nullptr || outSize == 0)
        return;
    std::string result;
    const char* name = fileName != nullptr ? fileName : "";
    const char* slash = strrchr(name, '\\');
    const char* shortName = slash != nullptr ? slash + 1 : name;
    for (const char* s = text != nullptr ? text : ""; *s != '\0'; s++) {
        if (*s != '&') {
            result += *s;
            continue;
        }
        // Setting bit 0x20 makes the letter lower case, so "&D" and "&d" are the same. After a '&'
        // at the end of the text it gives a blank, which matches no code.
        const char code = static_cast<char>(s[1] | 0x20);
        // The page code is written back as "&P" whatever its case, because WithPage looks only for
        // the capital letter.
        const char* insert = code == 'd' ? date : code == 'f' ? name : code == 'n' ? shortName
                           : code == 'p' ? "&P" : code == 't' ? time : nullptr;
        if (insert == nullptr) {
            // Copied as it is; the next character is read afresh.
            result += '&';
            // Only the '&' is used up, so in "&&D" the first one is kept and "&D" becomes the
            // date.
            continue;
        }
        result += insert != nullptr ? insert : "";
        // Steps over the code letter; the loop itself steps over the '&'.
        s++;
    }
    if (result.size() > PRINT_HEADER_MAX)
        result.resize(PRINT_HEADER_MAX);
    TextCopyBounded(out, outSize, result.c_str());
}

namespace {

std::string WithPage(const char* text, int32_t page)
{
    std::string result;
    // Done for each page drawn: "Page &P" on page 12 gives "Page 12".
    const std::string number = std::to_string(page);
    for (const char* s = text; *s != '\0'; s++) {
        if (s[0] == '&' && s[1] == 'P') {
            result += number;
            s++;
        } else {
            result += *s;
        }
    }
    return result;
}

// Where a part of n characters starts: centred or at the right of the
// columns when it fits, else at the left.
int32_t CentreOffset(int32_t columns, int32_t n) { return columns / 2 - n / 2 >= 1 ? columns / 2 - n / 2 : 0; }
// In 80 columns a part of 10 starts at column 70; one of 80 or more starts at 0.
int32_t RightOffset(int32_t columns, int32_t n) { return columns - n >= 1 ? columns - n : 0; }

void Part(PrintDevice* device, const std::string& text, int32_t x, int32_t y)
{
    // The count goes along with the pointer, and an empty part makes no call to the device.
    if (!text.empty())
        device->Text(x, y, text.data(), static_cast<int32_t>(text.size()));
}

} // namespace

void PrintHeaderLine(Session* session, PrintDevice* device, const char* align, const char* text, int32_t x,
                     int32_t y, int32_t columns, int32_t charWidth, int32_t page, bool colour)
{
    if (device == nullptr || text == nullptr || align == nullptr)
        return;
    // The page number goes in before the length is taken, so centring and right alignment use the
    // real width.
    const std::string line = WithPage(text, page);
    const auto n = static_cast<int32_t>(line.size());
    if (colour)
        device->SetColours(kBlack, kWhite);
    // Only an upper-case first letter chooses an alignment.
    switch (align[0]) {
    case 'L': Part(device, line, x, y); return;
    // In 80 columns a text of 11 characters starts at 40 - 5 = 35.
    case 'C': Part(device, line, x + CentreOffset(columns, n) * charWidth, y); return;
    case 'R': Part(device, line, x + RightOffset(columns, n) * charWidth, y); return;
    case 'S': break;
    default: return;
    }
    // The text is split at the bars into left, centre and right: "A|B|C|D" gives A, B and C, and
    // what follows the third bar is dropped. Without a bar it all stands at the left.
    const size_t bar1 = line.find('|');
    const size_t bar2 = bar1 == std::string::npos ? std::string::npos : line.find('|', bar1 + 1);
    const size_t bar3 = bar2 == std::string::npos ? std::string::npos : line.find('|', bar2 + 1);
    const std::string left = line.substr(0, bar1);
    // With no second bar the count comes out far larger than the text, and substr then takes
    // everything up to the end.
    const std::string centre = bar1 == std::string::npos ? "" : line.substr(bar1 + 1, bar2 - bar1 - 1);
    const std::string right = bar2 == std::string::npos ? "" : line.substr(bar2 + 1, bar3 == std::string::npos
                                                                                     ? std::string::npos
                                                                                     : bar3 - bar2 - 1);
    Part(device, left, x, y);
    Part(device, centre, x + CentreOffset(columns, static_cast<int32_t>(centre.size())) * charWidth, y);
    Part(device, right, x + RightOffset(columns, static_cast<int32_t>(right.size())) * charWidth, y);
}

void PrintRulerLine(Session* session, PrintDevice* device, const char* ruler, int32_t x, int32_t y,
                    int32_t columns)
{
    if (device == nullptr || ruler == nullptr)
        return;
    int32_t n = static_cast<int32_t>(strlen(ruler));
    // A ruler longer than the row is cut at the last text column, so it does not run into the
    // right margin.
    if (n > columns)
        n = columns;
    if (n > PRINT_RULER_MAX)
        n = PRINT_RULER_MAX;
    if (n > 0)
        device->Text(x, y, ruler, n);
}

void PrintLineNumberFormat(char* out, size_t outSize, int32_t digits, int32_t number)
{
    if (digits < 3)
        digits = 3;
    if (digits > 6)
        digits = 6;
    // The width is a minimum, filled with zeros: 42 in 4 digits is "0042". A longer number is
    // written whole as far as out has room.
    snprintf(out, outSize, "%0*d", static_cast<int>(digits), static_cast<int>(number));
}

void PrintTextRun(PrintDevice* device, const char* text, int32_t count, int32_t x, int32_t y, int32_t charWidth,
                  int32_t lineHeight)
{
    if (device == nullptr || text == nullptr || count <= 0)
        return;
    // A run without an underscore goes out in one call. With one, each character is placed in its
    // own cell, and the underscores are drawn as lines. The search is bounded by count because a
    // run may be a piece from the middle of a line.
    if (memchr(text, '_', static_cast<size_t>(count)) == nullptr) {
        device->Text(x, y, text, count);
        return;
    }
    // 8 % of the line height, rounded half up, above the foot of the line.
    const int32_t lift = (lineHeight * 8 + 50) / 100;
    for (int32_t i = 0; i < count; i++, x += charWidth) {
        if (text[i] != '_') {
            device->Text(x, y, text + i, 1);
            continue;
        }
        // Two lines one unit apart make the stroke. A line height of 50 gives a lift of (400 + 50)
        // / 100 = 4, so they lie at y + 46 and y + 47.
        device->HorizontalLine(x, y + lineHeight - lift, charWidth);
        device->HorizontalLine(x, y + lineHeight - lift + 1, charWidth);
    }
}

int PrintFile(Session* session, LineRecord* first, LineRecord* last, const char* fileName, int mode)
{
    if (session == nullptr || session->frontEnd == nullptr || first == nullptr)
        return -1;
    std::unique_ptr<PrintDevice> device = OpenDevice(session);
    if (device == nullptr) {
        // The set-up box was cancelled, or the system has no printer and its
        // own box said only that: the editor says what became of the print.
        MsgOut(session, "No printer was chosen: nothing was printed.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    auto layout = std::make_unique<Layout>();
    Layout& l = *layout;
    // Loaded before StartDoc, so a style that fails leaves no document to end.
    if (!PrintStyleLoad(session, VarGetValue(session, "ZPRNSTYLE"), &l.style))
        return -1;
    char date[40] = "";
    char time[40] = "";
    if (NeedsClock(l.style))
        PrintDateTimeTexts(session, date, sizeof date, time, sizeof time);
    if (l.style.rulerInHdr || l.style.rulerInFtr)
        RulerTextBuild(l.ruler, PRINT_RULER_MAX);
    // The count must be ready before Measure, which takes the number column off the text columns.
    if (l.style.lineNumbers)
        l.digits = DigitsFor(CountPrinted(first, last, mode));
    device->UseFont(session);
    if (!device->StartDoc()) {
        Refuse(session, "Error on StartDoc, can not print.");
        return -1;
    }
    Printer p{session, device.get(), l};
    // From here on the document is open, so each way out has to call EndDoc.
    if (!OpenPage(p)) {
        device->EndDoc();
        return -1;
    }
    const bool measured = Measure(session, device.get(), l);
    if (measured) {
        PrintHeaderExpand(session, l.style.hdrText.text, l.header, sizeof l.header, date, time, fileName);
        PrintHeaderExpand(session, l.style.ftrText.text, l.footer, sizeof l.footer, date, time, fileName);
        const int32_t copies = device->Copies() > 0 ? device->Copies() : 1;
        // Each copy runs through the whole range again in the same document, with page and line
        // numbers starting over.
        for (int32_t copy = 0; copy < copies && !p.failed; copy++)
            PrintCopy(p, first, last, mode);
    }
    RestoreTitle(session);
    // A page is still open here when Measure refused or when the mode took no line; it ends
    // without header or footer.
    if (p.pageOpen)
        device->EndPage();
    device->EndDoc();
    // A range in which the mode takes no line still counts as printed and returns 0.
    return measured && !p.failed ? 0 : -1;
}
