// The edit-area colours dialog.
#include "gui/dialogs/colors_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "gui/dialogs/dialog_run.h"
#include "gui/dialogs/dialog_vars.h"
#include "shell/colour_pairs.h"
#include "shell/frame_stack.h"

namespace {

// Moves sixteen colour settings between the session's variables and the fields of one dialog.
// DlgColors splits every "fg,bg" setting into two fields through ColorsFieldsSet and runs the
// dialog. Result 0 leads to DlgColorsReply, which applies each pair to the session, stores it as a
// persistent setting and asks for the dialog again. Both directions walk the table kClasses, so a
// class needs just its row there.
struct ColourRow {
    const char* className;
    const char* setting;
    int index;
};
// The indexes have gaps at 10 and 15, so an index cannot be derived from the position of a row.
constexpr ColourRow kClasses[] = {
    {"Edit", "ZCOLOR.EDIT", 0},          {"Browse", "ZCOLOR.BROWSE", 1},
    {"Select", "ZCOLOR.SELECT", 2},      {"Find", "ZCOLOR.FIND", 3},
    {"Numbers", "ZCOLOR.NUMBERS", 4},    {"Lcmds", "ZCOLOR.LCMDS", 5},
    {"Other", "ZCOLOR.OTHER", 6},        {"Bnds", "ZCOLOR.LINE.BNDS", 7},
    {"Cols", "ZCOLOR.LINE.COLS", 8},     {"Exclude", "ZCOLOR.LINE.EXCLUDE", 9},
    {"Hex", "ZCOLOR.LINE.HEX", 11},      {"Insert", "ZCOLOR.LINE.INSERT", 12},
    {"Mask", "ZCOLOR.LINE.MASK", 13},    {"Note", "ZCOLOR.LINE.NOTE", 14},
    {"Tabs", "ZCOLOR.LINE.TABS", 16},    {"Tof", "ZCOLOR.LINE.TOF", 17},
};

std::string Field(const char* className, const char* part)
{
    return std::string("Colors.") + className + "." + part;
}

} // namespace

void ColorsFieldsSet(Session* session, const char* className, const char* setting)
{
    std::string value = VarGetValue(session, setting);
    // "7,0" gives FG "7" and BG "0". Without a comma, find returns npos, substr takes the whole
    // value as FG, and BG is emptied so that no older value stays.
    size_t comma = value.find(',');
    VarSetValue(session, Field(className, "FG").c_str(), value.substr(0, comma).c_str());
    VarSetValue(session, Field(className, "BG").c_str(), comma == std::string::npos ? "" : value.substr(comma + 1).c_str());
}

void DlgColors(Session* session)
{
    if (session == nullptr)
        return;
    for (const ColourRow& row : kClasses)
        ColorsFieldsSet(session, row.className, row.setting);
    int result = DialogRun(session, "colors");
    if (result == 0)
        DlgColorsReply(session);
    else
        DlgResultDefault(session, result);
}

void DlgColorsReply(Session* session)
{
    for (const ColourRow& row : kClasses) {
        int fg = atoi(VarGetValue(session, Field(row.className, "FG").c_str()));
        int bg = atoi(VarGetValue(session, Field(row.className, "BG").c_str()));
        // A refused pair ends the loop: rows before it are already applied and stored, while this
        // one and the later ones keep their settings.
        if (ColorPairSet(session, row.index, fg, bg) != 0)
            break;
        char pair[32];
        snprintf(pair, sizeof pair, "%d,%d", fg, bg);
        VarSetValue(session, row.setting, pair);
        VarSetPersist(session, row.setting, 1);
    }
    DlgCacheDrop(session, "COLORS");
    DlgShowAgain(session, "COLORS");
}
