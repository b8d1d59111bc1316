// Runs of setting rows that both programs' sequences hold alike and in the
// same order: the edit options and compare settings, the Ctrl-letter keys,
// the BASE defaults of F3 to F12 and the function keys kept with their
// labels. Each program joins them with its own rows (SettingRowsJoin).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "shell/settings.h"

// The rows of several arrays, in order, as one array.
template <size_t... N>
constexpr std::array<SettingRow, (N + ...)> SettingRowsJoin(const SettingRow (&... parts)[N])
{
    std::array<SettingRow, (N + ...)> out{};
    size_t at = 0;
    ((std::copy(parts, parts + N, out.begin() + at), at += N), ...);
    return out;
}

namespace setting_groups {

using namespace setting_rows;

inline constexpr SettingRow kEditAndCompareRows[] = {
    D("ZEDITWRITELOCK", "TRUE"),
    D("ZEDITVIRTUALLOAD", "TRUE"),
    D("ZENTERSCROLL", "TRUE"),
    D("ZEDIT.POP.PCMD.1", "Cut"),
    D("ZEDIT.POP.PCMD.2", "Copy"),
    D("ZEDIT.POP.PCMD.3", "Paste"),
    D("ZEDIT.POP.PCMD.4", "Delete"),
    D("ZEDIT.POP.LCMD.1", "I"),
    D("ZEDIT.POP.LCMD.2", "TS"),
    D("ZEDIT.POP.LCMD.3", "TJ"),
    D("ZEDIT.POP.LCMD.4", "))"),
    D("ZEDIT.POP.LCMD.5", "(("),

    // Compare settings.
    P("ZCOMP.SPEC.NEW"),
    P("ZCOMP.SPEC.OLD"),
    D("ZCOMP.TERMINATORS", "TRUE"),
    D("ZCOMP.MAXRECLEN", "255"),
    D("ZCOMP.COL.START", "1"),
    D("ZCOMP.COL.END", "255"),
    D("ZCOMP.MODE", "Quick"),
    D("ZCOMP.IGNORE.WHITESPACE", "FALSE"),
    D("ZCOMP.IGNORE.EMPTYLINES", "FALSE"),
    D("ZCOMP.IGNORE.CASE", "FALSE"),
    P("ZCOMPDIR.PATHA"),
    P("ZCOMPDIR.PATHB"),
    P("ZCOMPDIR.PATHREPORT"),
    P("ZCOMPDIR.FILETYPE"),
};

inline constexpr SettingRow kCtrlKeyRows[] = {
    // Control-letter keys: defaults, then the letters kept (not H, I, J, M).
    Fill("ZCTRL.C", "COPY"),
    Fill("ZCTRL.N", "NEW"),
    Fill("ZCTRL.O", "FLISTOPEN"),
    Fill("ZCTRL.P", "PRINT"),
    Fill("ZCTRL.S", "SAVE"),
    Fill("ZCTRL.V", "PASTE"),
    Fill("ZCTRL.X", "CUT"),
    Fill("ZCTRL.Z", "UNDO"),
    P("ZCTRL.A"), P("ZCTRL.B"), P("ZCTRL.C"), P("ZCTRL.D"), P("ZCTRL.E"), P("ZCTRL.F"),
    P("ZCTRL.G"), P("ZCTRL.K"), P("ZCTRL.L"), P("ZCTRL.N"), P("ZCTRL.O"), P("ZCTRL.P"),
    P("ZCTRL.Q"), P("ZCTRL.R"), P("ZCTRL.S"), P("ZCTRL.T"), P("ZCTRL.U"), P("ZCTRL.V"),
    P("ZCTRL.W"), P("ZCTRL.X"), P("ZCTRL.Y"), P("ZCTRL.Z"),
};

inline constexpr SettingRow kFunctionKeyBaseRows[] = {
    Fill("ZF03.BASE", "End"),
    Fill("ZF04.BASE", "Return"),
    Fill("ZF05.BASE", "Rfind"),
    Fill("ZF06.BASE", "Rchange"),
    Fill("ZF07.BASE", "Up"),
    Fill("ZF08.BASE", "Down"),
    Fill("ZF09.BASE", "Swap"),
    Fill("ZF10.BASE", "Left"),
    Fill("ZF11.BASE", "Right"),
    Fill("ZF12.BASE", "Retrieve"),
};

inline constexpr SettingRow kFunctionKeysKeptRows[] = {
    // Function keys and their labels kept: every modifier and key except ALT F6.
    P("ZF01.BASE"), P("ZF01.BASE.LABEL"), P("ZF02.BASE"), P("ZF02.BASE.LABEL"), P("ZF03.BASE"), P("ZF03.BASE.LABEL"),
    P("ZF04.BASE"), P("ZF04.BASE.LABEL"), P("ZF05.BASE"), P("ZF05.BASE.LABEL"), P("ZF06.BASE"), P("ZF06.BASE.LABEL"),
    P("ZF07.BASE"), P("ZF07.BASE.LABEL"), P("ZF08.BASE"), P("ZF08.BASE.LABEL"), P("ZF09.BASE"), P("ZF09.BASE.LABEL"),
    P("ZF10.BASE"), P("ZF10.BASE.LABEL"), P("ZF11.BASE"), P("ZF11.BASE.LABEL"), P("ZF12.BASE"), P("ZF12.BASE.LABEL"),
    P("ZF01.SHIFT"), P("ZF01.SHIFT.LABEL"), P("ZF02.SHIFT"), P("ZF02.SHIFT.LABEL"), P("ZF03.SHIFT"), P("ZF03.SHIFT.LABEL"),
    P("ZF04.SHIFT"), P("ZF04.SHIFT.LABEL"), P("ZF05.SHIFT"), P("ZF05.SHIFT.LABEL"), P("ZF06.SHIFT"), P("ZF06.SHIFT.LABEL"),
    P("ZF07.SHIFT"), P("ZF07.SHIFT.LABEL"), P("ZF08.SHIFT"), P("ZF08.SHIFT.LABEL"), P("ZF09.SHIFT"), P("ZF09.SHIFT.LABEL"),
    P("ZF10.SHIFT"), P("ZF10.SHIFT.LABEL"), P("ZF11.SHIFT"), P("ZF11.SHIFT.LABEL"), P("ZF12.SHIFT"), P("ZF12.SHIFT.LABEL"),
    P("ZF01.CTRL"), P("ZF01.CTRL.LABEL"), P("ZF02.CTRL"), P("ZF02.CTRL.LABEL"), P("ZF03.CTRL"), P("ZF03.CTRL.LABEL"),
    P("ZF04.CTRL"), P("ZF04.CTRL.LABEL"), P("ZF05.CTRL"), P("ZF05.CTRL.LABEL"), P("ZF06.CTRL"), P("ZF06.CTRL.LABEL"),
    P("ZF07.CTRL"), P("ZF07.CTRL.LABEL"), P("ZF08.CTRL"), P("ZF08.CTRL.LABEL"), P("ZF09.CTRL"), P("ZF09.CTRL.LABEL"),
    P("ZF10.CTRL"), P("ZF10.CTRL.LABEL"), P("ZF11.CTRL"), P("ZF11.CTRL.LABEL"), P("ZF12.CTRL"), P("ZF12.CTRL.LABEL"),
    P("ZF01.ALT"), P("ZF01.ALT.LABEL"), P("ZF02.ALT"), P("ZF02.ALT.LABEL"), P("ZF03.ALT"), P("ZF03.ALT.LABEL"),
    P("ZF04.ALT"), P("ZF04.ALT.LABEL"), P("ZF05.ALT"), P("ZF05.ALT.LABEL"), P("ZF07.ALT"), P("ZF07.ALT.LABEL"),
    P("ZF08.ALT"), P("ZF08.ALT.LABEL"), P("ZF09.ALT"), P("ZF09.ALT.LABEL"), P("ZF10.ALT"), P("ZF10.ALT.LABEL"),
    P("ZF11.ALT"), P("ZF11.ALT.LABEL"), P("ZF12.ALT"), P("ZF12.ALT.LABEL"),
    Fill("ZF04.ALT", "Exit"),
};

} // namespace setting_groups
