// Checked setter of the edit area's colour classes.
#include "gui/frame/colour_pairs.h"

#include "core/messages.h"
#include "core/palette.h"
#include "core/session.h"

namespace {

// Kept in class-number order, because a class number indexes it directly. If COLOUR_CLASS_COUNT
// grows without a name added here, the code still compiles but the last entries are null pointers,
// which would then reach the %s of the messages.
constexpr const char* kClassNames[COLOUR_CLASS_COUNT] = {
    "EDIT",    "BROWSE", "SELECT", "FIND", "NUMBERS", "LCMDS", "OTHER", "BNDS", "COLS",
    "EXCLUDE", "FIELDBAR", "HEX",  "INSERT", "MASK",  "NOTE",  "RULER", "TABS", "TOF",
};

bool IsPaletteIndex(int32_t index)
{
    // The messages below spell the limits 0 and 15 out, so a change of PALETTE_SLOTS has to change
    // them too.
    return index >= 0 && index < PALETTE_SLOTS;
}

} // namespace

const char* ColourClassName(int colourClass)
{
    if (colourClass < 0 || colourClass >= COLOUR_CLASS_COUNT)
        return "";
    return kClassNames[colourClass];
}

// The checks stop at the first failure, so one call shows at most one message: 16 on 16 reports
// only the foreground, while 3 on 3 passes both range checks and fails as equal. A null session
// returns -1 silently.
int ColorPairSet(Session* session, int colourClass, int32_t foreground, int32_t background)
{
    if (session == nullptr)
        return -1;
    // A class outside the table has no name to report and no slot to fill.
    if (colourClass < 0 || colourClass >= COLOUR_CLASS_COUNT) {
        MsgOutFmt(session, 1, 1, "Color class %d does not exist.", colourClass);
        return -1;
    }
    const char* name = kClassNames[colourClass];
    if (!IsPaletteIndex(foreground)) {
        MsgOutFmt(session, 1, 1, "'%s' foreground color must be between 0 and 15.", name);
        return -1;
    }
    if (!IsPaletteIndex(background)) {
        MsgOutFmt(session, 1, 1, "'%s' background color must be between 0 and 15.", name);
        return -1;
    }
    if (foreground == background) {
        MsgOutFmt(session, 1, 1, "'%s' foreground color must different than background color.", name);
        return -1;
    }
    SessSetColourPair(session, colourClass, foreground, background);
    return 0;
}
