// Checked setters of colour pairs.
#include "shell/colour_pairs.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/messages.h"
#include "core/palette.h"
#include "core/session.h"

namespace {

// Checks foreground and background palette indexes per colour class and stores a pair in the
// session only once it passes. Text enters through ColorPairParse, which splits it, has its form
// checked and hands the numbers to ColorPairSet for the range checks and the store. A pair that
// fails is reported by beep or box and leaves the stored one as it was. The table below is indexed
// by class number, so its order must follow that numbering.
constexpr const char* kClassNames[COLOUR_CLASS_COUNT] = {
    "EDIT",    "BROWSE", "SELECT", "FIND", "NUMBERS", "LCMDS", "OTHER", "BNDS", "COLS",
    "EXCLUDE", "FIELDBAR", "HEX",  "INSERT", "MASK",  "NOTE",  "RULER", "TABS", "TOF",
};

bool IsPaletteIndex(int32_t index)
{
    return index >= 0 && index < PALETTE_SLOTS;
}

} // namespace

const char* ColourClassName(int colourClass)
{
    if (colourClass < 0 || colourClass >= COLOUR_CLASS_COUNT)
        return "";
    return kClassNames[colourClass];
}

int ColorPairSet(Session* session, int colourClass, int32_t foreground, int32_t background)
{
    if (session == nullptr)
        return -1;
    // A class outside the table has no name to report and no slot to fill.
    if (colourClass < 0 || colourClass >= COLOUR_CLASS_COUNT) {
        MsgOutFmt(session, 1, 1, "Color class %d does not exist.", colourClass);
        return -1;
    }
    // ColourPairCheck has already reported the reason when it returns false.
    if (!ColourPairCheck(session, kClassNames[colourClass], foreground, background, PAIR_REPORT_BEEP))
        return -1;
    SessSetColourPair(session, colourClass, foreground, background);
    return 0;
}

namespace {

int32_t LeadingInt(const char* text)
{
    // Text without leading digits gives 0. Clamping keeps a huge value out of range: 4294967297
    // simply narrowed to 32 bits would become 1 and pass as a palette index.
    long long value = strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The format must hold exactly one %s, which takes the name.
void Refuse(Session* session, ColourPairReport report, const char* format, const char* name)
{
    char text[128];
    snprintf(text, sizeof text, format, name);
    if (report == PAIR_REPORT_BOX)
        MsgOutPopup(session, text);
    else
        MsgOut(session, text, 1, 1);
}

} // namespace

// Stops at the first fault, so one message comes out per call: 20,20 is refused for its
// foreground, not for being equal.
bool ColourPairCheck(Session* session, const char* name, int32_t foreground, int32_t background,
                     ColourPairReport report)
{
    if (!IsPaletteIndex(foreground)) {
        Refuse(session, report, "'%s' foreground color must be between 0 and 15.", name);
        return false;
    }
    if (!IsPaletteIndex(background)) {
        Refuse(session, report, "'%s' background color must be between 0 and 15.", name);
        return false;
    }
    if (foreground == background) {
        Refuse(session, report, "'%s' foreground color must different than background color.", name);
        return false;
    }
    return true;
}

namespace {

// A field of a pair: blanks, an optional sign, at least one digit, blanks,
// up to the end or the comma.
bool IsNumberField(const char* p, const char* end)
{
    while (p < end && *p == ' ')
        p++;
    if (p < end && (*p == '-' || *p == '+'))
        p++;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9')
        p++;
    // A blank field or a lone sign ends here.
    if (p == digits)
        return false;
    while (p < end && *p == ' ')
        p++;
    return p == end;
}

} // namespace

// Both outputs are written even when the result is false. "7" gives 7 and 0 and counts as numbers;
// "7," gives the same values but false, since the field after the comma has no digits. A null text
// reads as empty and is false.
bool ColourPairSplit(const char* text, int32_t* foreground, int32_t* background)
{
    const char* p = text != nullptr ? text : "";
    while (*p == ' ')
        p++;
    *foreground = LeadingInt(p);
    const char* comma = strchr(p, ',');
    bool numbers = IsNumberField(p, comma != nullptr ? comma : p + strlen(p));
    // Without a comma the background is read from the end of the text: 0.
    p = comma != nullptr ? comma + 1 : p + strlen(p);
    if (comma != nullptr)
        numbers = numbers && IsNumberField(p, p + strlen(p));
    while (*p == ' ')
        p++;
    *background = LeadingInt(p);
    return numbers;
}

// Judges only the form of the text; "-1,3" passes here and is left to the range check.
bool ColourPairNumbers(Session* session, const char* name, const char* text, ColourPairReport report)
{
    int32_t fg = 0;
    int32_t bg = 0;
    if (ColourPairSplit(text, &fg, &bg))
        return true;
    char message[MSG_TEXT_MAX + 1];
    snprintf(message, sizeof message, "'%s' color value '%.64s' is not a number.", name,
             text != nullptr ? text : "");
    if (report == PAIR_REPORT_BOX)
        MsgOutPopup(session, message);
    else
        MsgOut(session, message, 1, 1);
    return false;
}

int ColorPairParse(Session* session, int colourClass, const char* text)
{
    if (session == nullptr)
        return -1;
    int32_t fg = 0;
    int32_t bg = 0;
    ColourPairSplit(text, &fg, &bg);
    // The class is tested before it indexes the name table. One out of range skips this step and
    // is reported by ColorPairSet.
    if (colourClass >= 0 && colourClass < COLOUR_CLASS_COUNT &&
        !ColourPairNumbers(session, kClassNames[colourClass], text, PAIR_REPORT_BEEP))
        return -1;
    return ColorPairSet(session, colourClass, fg, bg);
}
