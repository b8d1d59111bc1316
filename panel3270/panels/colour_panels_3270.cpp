// COLORS, COLORLIST, NEWSCHEME and CLRPALETTE of ryx3270.
#include "panel3270/panels/colour_panels_3270.h"

#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/colour_scheme.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/panels/dialog_panel.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/screen_model.h"
#include "shell/colour_profile_edit.h"
#include "shell/command_route.h"
#include "shell/frame_stack.h"
#include "shell/profile_objects.h"
#include "shell/session_windows.h"

namespace r3270 {

namespace {

// Runs the colour dialogs in two halves that talk through session variables: a launcher puts the
// present values into them and opens the panel, and the matching commit reads them back, acts, and
// shows the panel again or posts a DIALOG command for the next one. The palette dialog has no
// commit half, because its launcher waits for the chooser and applies the result itself. For the
// scheme list, the commit passes SchemeRowAct to the line-command walk, and two file-wide flags
// carry the outcome back to it. The install routine at the end ties both halves to their panel
// names.
inline constexpr const char* kSchemeVar = "ZCOLORSCHEME";
inline constexpr const char* kSchemePath = "ZPATH.FILEPROFILES";
inline constexpr const char* kSchemeExtension = "cs";
inline constexpr const char* kListStem = "ColorList.List";

// The edit-area elements first, then the screen's own: the order the panel
// shows them and the order the commit applies them.
constexpr ColorsPanelRow kColorsRows[COLORS_PANEL_ROWS] = {
    {"Edit", ELEM_EDIT_TEXT},          {"Browse", ELEM_BROWSE_TEXT},   {"Select", ELEM_SELECTED_TEXT},
    {"Find", ELEM_FOUND_TEXT},         {"Numbers", ELEM_LINE_NUMBERS}, {"Lcmds", ELEM_LINE_COMMANDS},
    {"Other", ELEM_LINE_LABELS},       {"Bnds", ELEM_BOUNDS_LINE},     {"Cols", ELEM_COLS_LINE},
    {"Exclude", ELEM_EXCLUDE_LINE},    {"Fieldbar", ELEM_FIELDBAR_LINE}, {"Hex", ELEM_HEX_LINE},
    {"Insert", ELEM_INSERT_LINE},      {"Mask", ELEM_MASK_LINE},       {"Note", ELEM_NOTE_LINE},
    {"Ruler", ELEM_RULER_LINE},        {"Tabs", ELEM_TABS_LINE},       {"Tof", ELEM_TOFBOF_LINE},
    {"DlgLabel", ELEM_DIALOG_LABEL},   {"DlgInput", ELEM_DIALOG_INPUT}, {"DlgButton", ELEM_DIALOG_BUTTON},
    {"FlistDir", ELEM_FILELIST_DIR},   {"FlistFile", ELEM_FILELIST_FILE}, {"Status", ELEM_STATUS_LINE},
};

// Copies the value into a string of its own, so a later Set of the same variable does not change
// what the caller holds.
std::string Get(Session* session, const std::string& name)
{
    return VarGetValue(session, name.c_str());
}

void Set(Session* session, const std::string& name, const std::string& value)
{
    VarSetValue(session, name.c_str(), value.c_str());
}

// The cast to unsigned char matters: toupper is undefined for a negative char, which is what a
// letter above 127 can be.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Strips blanks only, not tabs, and keeps inner ones: "  AB C " has its first non-blank at 2 and
// its last at 5, so 5 - 2 + 1 = 4 characters remain, "AB C". Text of blanks alone gives the empty
// string.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Row "Edit" with part "FG" gives "Colors.Edit.FG". Launcher and commit both build the name here,
// so they cannot drift apart.
std::string FieldVar(const ColorsPanelRow& row, const char* part)
{
    return std::string("Colors.") + row.name + "." + part;
}

// --- The colour chooser ---

bool SystemChooser(Session* session, unsigned long custom[16])
{
    // The chooser works on this copy, so a cancel leaves the caller's sixteen colours as they
    // were, even if the user had edited some custom colours first.
    COLORREF colours[16];
    for (int i = 0; i < 16; i++)
        colours[i] = static_cast<COLORREF>(custom[i]);
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = MainWindowOf(session);
    chooser.lpCustColors = colours;
    chooser.Flags = CC_FULLOPEN;
    if (!ChooseColorA(&chooser))
        return false;
    // Only the custom colours are taken over; the single colour picked in the dialog (rgbResult)
    // is not used.
    for (int i = 0; i < 16; i++)
        custom[i] = colours[i];
    return true;
}

// Never null, since PaletteChooserSet turns null into SystemChooser; the palette dialog calls it
// without a test.
PaletteChooseFn g_chooser = SystemChooser;

// --- The scheme list ---

bool g_listFailed = false;
// The list's frame is popped once per commit, however many rows ask to
// show the list again: a second pop would take the panel below with it.
bool g_listReshown = false;

void ListShowAgainOnce(Session* session)
{
    if (g_listReshown)
        return;
    g_listReshown = true;
    DialogShowAgain(session, "COLORLIST");
}

// Gives false so that a row action can return it directly and end the walk. The flag tells the
// commit that a row action stopped it, not the walk's own checks, which show the list themselves.
bool ListStop(Session* session, const char* message)
{
    MsgOut(session, message, 0, BEEP_EXCLAMATION);
    g_listFailed = true;
    return false;
}

// The kind must come in upper case, as nothing here converts it. The variables are set before the
// command is posted, so the panel finds its title and source name ready; TO is emptied to drop a
// name left from an earlier use.
void PostObjectPanel(Session* session, const char* kind, const char* title, const std::string& row)
{
    const std::string upper = kind;
    Set(session, "Z" + upper + ".TITLE", title);
    Set(session, upper + ".FROM", row);
    Set(session, upper + ".TO", "");
    CmdPost(session, ("DIALOG " + upper).c_str());
}

// A row's command; false stops the walk (the commit ends in error).
bool SchemeRowAct(Session* session, int entry, char letter)
{
    const std::string row = Get(session, std::string(kListStem) + "." + std::to_string(entry));
    if (ProfileObjectIsHeading(row.c_str()) || (!row.empty() && row[0] == '<'))
        return ListStop(session, "Not allowed to select PATH marker.");
    // Compared without regard to case and afresh for each row. Only delete and rename are refused
    // for the active scheme; it can still be copied, edited or selected.
    const bool active = _stricmp(row.c_str(), VarGetValue(session, kSchemeVar)) == 0;
    switch (letter) {
    case 'C':
        PostObjectPanel(session, "COPYOBJ", "Copy Color Scheme", row);
        return true;
    case 'D':
        if (active)
            return ListStop(session, "Not allowed to delete active color scheme.");
        ProfileObjectDelete(session, kSchemePath, row.c_str(), kSchemeExtension);
        ListShowAgainOnce(session);
        return true;
    case 'E':
        ColorSchemeRead(session, row.c_str());
        CommandRowRedraw(session);
        CmdPost(session, "DIALOG COLORS");
        return true;
    case 'R':
        if (active)
            return ListStop(session, "Not allowed to rename active color scheme.");
        PostObjectPanel(session, "RENAMEOBJ", "Rename Color Scheme", row);
        return true;
    case 'S':
        ColorSchemeRead(session, row.c_str());
        CommandRowRedraw(session);
        ListShowAgainOnce(session);
        return true;
    // Going on is harmless here: the walk is given only the letters CDERS, all handled above.
    default:
        return true;
    }
}

// True for an empty name as well, so the caller has to test for that first.
bool IsAlnum(const std::string& name)
{
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

// The table is constant and has no end marker; callers count to COLORS_PANEL_ROWS.
const ColorsPanelRow* ColorsPanelRows()
{
    return kColorsRows;
}

void ColorsPairVars(Session* session)
{
    for (const ColorsPanelRow& row : kColorsRows) {
        const int fg = ColourElementFg(session, row.element);
        const int bg = ColourElementBg(session, row.element);
        // This joined form, such as "7,1", is output only: the commit reads the separate FG and BG
        // variables.
        Set(session, std::string("Color.") + row.name, std::to_string(fg) + "," + std::to_string(bg));
        Set(session, FieldVar(row, "FG"), std::to_string(fg));
        Set(session, FieldVar(row, "BG"), std::to_string(bg));
    }
}

void CommandRowRedraw(Session* session)
{
    DlmScreen* screen = SessGetScreen(session);
    if (screen == nullptr)
        return;
    // Each row is cleared before it is added again. Rows count from 1 and the status row is the
    // last, so a 24-row screen has rows 1 and 24 rebuilt.
    DlmClearRow(screen, 1);
    DlmAddCommandRow(screen, DLM_COMMAND_LABEL);
    DlmClearRow(screen, DlmGetRows(screen));
    DlmAddStatusRow(screen);
    DlmInvalidateRows(screen, 1, DlmGetRows(screen));
    MsgOut(session, " ", 0, BEEP_NONE);
}

// --- COLORS ---

void DlgColors(Session* session)
{
    if (session == nullptr)
        return;
    Set(session, "Colors.Scheme", VarGetValue(session, kSchemeVar));
    ColorsPairVars(session);
    DialogRun(session, "colors");
}

void DlgColorsCommit(Session* session)
{
    // The first refused pair stops the walk; the elements before it keep
    // their new colours, and the scheme is written either way.
    for (const ColorsPanelRow& row : kColorsRows) {
        // Empty or non-numeric input becomes 0 through atoi, and ColorPairSet then decides whether
        // the pair is accepted.
        const int fg = atoi(Get(session, FieldVar(row, "FG")).c_str());
        const int bg = atoi(Get(session, FieldVar(row, "BG")).c_str());
        if (ColorPairSet(session, row.element, fg, bg) != 0)
            break;
    }
    ColorSchemeWrite(session, nullptr);
    CommandRowRedraw(session);
    DialogShowAgain(session, "COLORS");
}

// --- COLORLIST ---

void DlgColorList(Session* session)
{
    if (session == nullptr)
        return;
    Set(session, "ColorList.Scheme", VarGetValue(session, kSchemeVar));
    const std::vector<std::string> rows = ProfileObjectRows(session, kSchemePath, kSchemeExtension);
    // Entries count from 1 and ".0" holds their number: three rows fill ".1" to ".3" and set ".0"
    // to 3. Entries left from a longer earlier list are not erased, so the count marks the end.
    // SchemeRowAct reads its row back by the same numbering.
    for (size_t i = 0; i < rows.size(); i++)
        Set(session, std::string(kListStem) + "." + std::to_string(i + 1), rows[i]);
    Set(session, std::string(kListStem) + ".0", std::to_string(rows.size()));
    Set(session, std::string(kListStem) + ".Top", "0");
    DialogRun(session, "ColorList");
}

void DlgColorListCommit(Session* session)
{
    // Both flags outlive a commit, so they are reset before the walk; a stale g_listReshown would
    // keep this commit from showing the list at all.
    g_listFailed = false;
    g_listReshown = false;
    // The line-command walk refuses other letters and an empty commit
    // itself, showing the list again.
    if (ListPanelLineCmds(session, kListStem, "COLORLIST", "CDERS", true, SchemeRowAct) || !g_listFailed)
        return;
    // Does nothing if an earlier row has already shown the list. With D on one row and a PATH
    // marker selected further down, the delete shows it and the refusal adds no second pop.
    ListShowAgainOnce(session);
}

// --- NEWSCHEME ---

void DlgNewScheme(Session* session)
{
    DialogRun(session, "NewScheme");
}

void DlgNewSchemeCommit(Session* session)
{
    // Outer blanks are forgiven, but one inside the name fails the alphanumeric test below.
    const std::string name = Trim(Get(session, "NewScheme.Name"));
    if (name.empty()) {
        MsgOut(session, "Scheme name required", 0, BEEP_EXCLAMATION);
        DialogShowAgain(session, "NEWSCHEME");
        return;
    }
    if (!IsAlnum(name)) {
        MsgOut(session, "Scheme name must be all alphanumeric (A-Z, 0-9)", 0, BEEP_EXCLAMATION);
        DialogShowAgain(session, "NEWSCHEME");
        return;
    }
    const std::string upper = Upper(name);
    // A device name would open the device, not a file: nothing would be
    // saved although the write seemed to succeed.
    if (IsReservedDeviceName(upper.c_str())) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Scheme name '%s' is a name Windows reserves for a device.",
                  upper.c_str());
        DialogShowAgain(session, "NEWSCHEME");
        return;
    }
    // The scheme becomes the active one only once its file is written; a
    // failed write (its message shown) keeps the scheme that was active.
    if (ColorSchemeWrite(session, upper.c_str()) != 0) {
        DialogShowAgain(session, "NEWSCHEME");
        return;
    }
    // Set before COLORS is posted, because that panel's launcher copies this variable into its
    // scheme field.
    Set(session, kSchemeVar, upper);
    VarSetPersist(session, kSchemeVar, 1);
    CmdPost(session, "DIALOG COLORS");
}

// --- CLRPALETTE ---

void DlgClrPalette3270(Session* session)
{
    if (session == nullptr)
        return;
    unsigned long custom[16];
    for (int i = 0; i < 16; i++)
        custom[i] = static_cast<unsigned long>(SessPaletteColour(session, i));
    // When the chooser is cancelled the session's palette is not touched.
    if (g_chooser(session, custom))
        ClrPaletteApply(session, custom, false);
    ColorSchemeWrite(session, nullptr);
    // Whatever was below the chooser comes back, in the new colours.
    r3270::DlgStkPush(session, FRAME_DIALOG, "ClrPalette");
    r3270::DlgStkResume(session);
}

void PaletteChooserSet(PaletteChooseFn choose)
{
    g_chooser = choose != nullptr ? choose : SystemChooser;
}

// CLRPALETTE gets a launcher but no commit, as its work is finished when the launcher returns.
void ColourPanels3270Install()
{
    DialogChain3270SetLaunch("COLORS", DlgColors);
    DialogChain3270SetLaunch("COLORLIST", DlgColorList);
    DialogChain3270SetLaunch("NEWSCHEME", DlgNewScheme);
    DialogChain3270SetLaunch("CLRPALETTE", DlgClrPalette3270);
    DialogCommitSetHandler("COLORS", DlgColorsCommit);
    DialogCommitSetHandler("COLORLIST", DlgColorListCommit);
    DialogCommitSetHandler("NEWSCHEME", DlgNewSchemeCommit);
}

} // namespace r3270
