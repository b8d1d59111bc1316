// Printing a range of lines: pages laid out by a print style, with margins
// in character cells and lines, an optional header and footer (file name,
// date, time, page number), a column ruler, line numbers, folded or cut long
// lines, page breaks at form feeds and the lines' colours. The page goes to
// the PrintDevice the front end hands out for the session's printer setup.
#pragma once

#include <cstddef>
#include <cstdint>

struct Session;
struct LineRecord;
class PrintDevice;

// Which data lines of the range are printed.
enum PrintMode : int {
    PRINT_ALL = 1,          // every data line
    PRINT_EXCLUDED = 2,     // only excluded (hidden) data lines
    PRINT_NOT_EXCLUDED = 3, // only the data lines that are shown
};

// Longest expanded header or footer text and printed ruler.
constexpr int PRINT_HEADER_MAX = 255;
constexpr int PRINT_RULER_MAX = 255;

// Prints the data lines from first through last (in list order) that the
// mode takes, for the file name shown by &f and &n. Failures are reported
// by message, also a print that found no printer; 0 when the lines went to
// the printer, -1 when they did not (wholly).
int PrintFile(Session* session, LineRecord* first, LineRecord* last, const char* fileName, int mode);

// Expands the & codes of a header or footer text into out (at most
// PRINT_HEADER_MAX characters): &d the date, &f the file name, &n the name
// after its last backslash, &t the time, &p stays "&P" for the page number;
// any other character after '&' is copied with it.
void PrintHeaderExpand(Session* session, const char* text, char* out, size_t outSize, const char* date,
                       const char* time, const char* fileName);

// Prints one expanded header or footer line at x, y by its alignment (first
// letter: L, C, R or S for spread at '|'), with "&P" replaced by the page.
void PrintHeaderLine(Session* session, PrintDevice* device, const char* align, const char* text, int32_t x,
                     int32_t y, int32_t columns, int32_t charWidth, int32_t page, bool colour);

// Prints the first columns characters of the ruler (at most PRINT_RULER_MAX).
void PrintRulerLine(Session* session, PrintDevice* device, const char* ruler, int32_t x, int32_t y,
                    int32_t columns);

// The number with leading zeros to digits places (3 to 6).
void PrintLineNumberFormat(char* out, size_t outSize, int32_t digits, int32_t number);

// Prints count characters at x, y; an underscore is drawn as two lines
// across its cell near the foot of the line, so it shows on every printer.
void PrintTextRun(PrintDevice* device, const char* text, int32_t count, int32_t x, int32_t y, int32_t charWidth,
                  int32_t lineHeight);

// The date and time texts of a header by ZFLIST.FORMAT.DATE ("USA", "EUR",
// "ISO", "JIS"); another form gives "Unknown date form." and placeholders.
void PrintDateTimeTexts(Session* session, char* date, size_t dateSize, char* time, size_t timeSize);
