// Print styles: the page settings of a print, kept as a control file
// "<name>.pstl" along ZPATH.PRINTSTYLES, one "keyword=value" line per
// setting. A style is read whole and taken by keyword, in any order; an
// unknown keyword is passed over and a missing one keeps its default.
#pragma once

#include <cstddef>
#include <cstdint>

#include "control_files.h"
#include "fixed_text.h"

struct Session;

// The keywords of a style file, in the order the style editor writes them
// (the one list of them: printing reads by it, the style editors of both
// programs read and write by it).
constexpr int PRINT_STYLE_KEYS = 25;
extern const char* const PrintStyleKeys[PRINT_STYLE_KEYS];

// The keyword=value lines of a style file as read: the first 25, empty
// where the file has fewer.
struct PrintStyleLines {
    char keyword[PRINT_STYLE_KEYS][POBJ_KEYWORD_SIZE];
    char value[PRINT_STYLE_KEYS][POBJ_VALUE_SIZE];
};
// Reads the lines of "<name>.pstl" along ZPATH.PRINTSTYLES; 0, or the
// control-file reader's failure (its message shown).
int PrintStyleReadLines(Session* session, const char* name, PrintStyleLines* lines);

// Default header and footer texts: file name at the left, date and time at
// the right; the page number in the centre.
inline constexpr const char* PRINT_DEFAULT_HEADER = "&f||&d &t";
inline constexpr const char* PRINT_DEFAULT_FOOTER = "Page &p";

struct PrintStyle {
    int32_t topMarg = 1;
    int32_t botMarg = 1;
    int32_t leftMarg = 1;
    int32_t rightMarg = 1;
    int32_t hdwTopMarg = 0;
    int32_t hdwBotMarg = 0;
    int32_t hdwLeftMarg = 0;
    int32_t hdwRightMarg = 0;
    bool hdrShow = false;
    bool rulerInHdr = false;
    FixedText<POBJ_VALUE_MAX> hdrText;
    FixedText<POBJ_VALUE_MAX> hdrAlign;
    int32_t hdrSpace = 1;
    bool ftrShow = false;
    bool rulerInFtr = false;
    FixedText<POBJ_VALUE_MAX> ftrText;
    FixedText<POBJ_VALUE_MAX> ftrAlign;
    int32_t ftrSpace = 1;
    int32_t foldAtColumn = 0;
    bool fold = false;
    bool formFeed = false;
    bool color = false;
    bool lineNumbers = false;

    PrintStyle();
};

// Takes the values of n keyword/value pairs into the style (which holds the
// defaults before): numbers as decimal integers (empty is 0), switches on
// only for exactly "TRUE".
void PrintStyleTake(PrintStyle* style, int n, const char* const* keywords, const char* const* values);

// Reads "<name>.pstl" along ZPATH.PRINTSTYLES into the style. False after
// "Unable to load print style '%s'" when the file cannot be read.
bool PrintStyleLoad(Session* session, const char* name, PrintStyle* style);
