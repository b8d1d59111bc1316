// The colour panels of ryx3270 around its colour schemes: COLORS edits the
// 24 element pairs of the active scheme and writes it back, COLORLIST lists
// the schemes with the line commands C (copy), D (delete), E (edit), R
// (rename) and S (select), NEWSCHEME saves the present colours under a new
// name, and CLRPALETTE changes the sixteen palette colours through the
// system's colour chooser. CommandRowRedraw rebuilds the command and STATUS
// rows in a new scheme's colours.
#pragma once

struct Session;

namespace r3270 {

// The panel name of an element in COLORS ("Edit" .. "Status") and the
// element it edits, in the order the panel lists and applies them.
struct ColorsPanelRow {
    const char* name;
    int element;
};
inline constexpr int COLORS_PANEL_ROWS = 24;
const ColorsPanelRow* ColorsPanelRows();

// Sets "Color.<name>" ("fg,bg"), "Colors.<name>.FG" and "Colors.<name>.BG"
// of every element from the session's pairs.
void ColorsPairVars(Session* session);

void DlgColors(Session* session);
void DlgColorsCommit(Session* session);
void DlgColorList(Session* session);
void DlgColorListCommit(Session* session);
void DlgNewScheme(Session* session);
void DlgNewSchemeCommit(Session* session);
void DlgClrPalette3270(Session* session);

// Rebuilds row 1 with the label "COMMAND ===>" and the STATUS row in the
// session's present colours, marks every row for painting and clears the
// status text.
void CommandRowRedraw(Session* session);

// The colour chooser: takes the sixteen palette colours as its custom
// colours and gives back true, with them as the user left them, when the
// user confirmed. The tests put a recording chooser in the system's place
// (null restores it).
using PaletteChooseFn = bool (*)(Session* session, unsigned long custom[16]);
void PaletteChooserSet(PaletteChooseFn choose);

// Puts the launchers into the panel-name chain and the commits into the
// commit chain (idempotent).
void ColourPanels3270Install();

} // namespace r3270
