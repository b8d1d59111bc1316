// The settings sequence run after the main profile has been read.
#include "shell/settings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/aliases.h"
#include "core/fixed_text.h"
#include "core/palette.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/colour_pairs.h"
#include "shell/setting_groups.h"

namespace {

using namespace setting_rows;

// The number travels in arg, where RunRow looks for 1 to decide whether the filter defaults are
// used at all.
constexpr SettingRow Filter(int n, const char* key, const char* value)
{
    return {key, value, SETTING_FILTER, HOOK_NONE, static_cast<int8_t>(n)};
}
// The arg is the palette slot that RunRow hands to PaletteColorInit.
constexpr SettingRow Palette(int slot, const char* key, const char* value)
{
    return {key, value, SETTING_PALETTE, HOOK_NONE, static_cast<int8_t>(slot)};
}
// The arg is the colour class that ColourPairRow sets.
constexpr SettingRow Pair(int colourClass, const char* key, const char* value)
{
    return {key, value, SETTING_COLOUR_PAIR, HOOK_NONE, static_cast<int8_t>(colourClass)};
}
constexpr SettingRow kGeneralRows[] = {
    // General settings.
    D("ZSESSIONCOOPERATION", "TRUE", HOOK_COOPERATION),
    D("ZBACKUP", "FILEPROF"),
    D("ZMSGSOUNDS", "TRUE"),
    D("ZALLMSGPOPUP", "FALSE"),
    D("ZXLATESUBCHAR", "?", HOOK_XLATE_SUBCHAR),
    D("ZCURSOR.HSCROLL", "TRUE"),
    D("ZPATH.COLORIZATION", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.DIALOGS", "%I\\USER;%I\\DIALOGS"),
    D("ZPATH.FILEPROFILES", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.MACROS", "%I\\USER;%I\\MACROS"),
    D("ZPATH.PRINTSTYLES", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.PROJECTS", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.USERCOMMANDS", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.TEMPLATES", "%I\\TEMPLATES"),
    D("ZPATH.HELP", "%I\\HELP"),
    D("ZCOD", "FALSE"),
    D("ZCACHE.DIALOGS", "TRUE"),
    D("ZCACHE.MACROS", "TRUE"),
    D("ZFONT.DIALOG", "Courier,10"),
    D("ZFONT.EDIT", "Courier,10"),
    D("ZFONT.PRINT", "Courier,10"),
    D("ZPRNSTYLE", "DEFAULT"),

    Aliases(),

    // Remembered lists and file-list settings.
    List("ZOPEN.PATH", "%R"),
    List("ZOPEN.TYPE", "*.*"),
    List("ZMULT.TYPE", "*.*"),
    D("ZOPEN.STARTDRIVELISTATA", "FALSE"),
    P("ZMULT.TEXT.1"), P("ZMULT.TEXT.2"), P("ZMULT.TEXT.3"), P("ZMULT.TEXT.4"),
    D("ZBROWSE", "FALSE"),
    D("ZFLIST.PATH", "%R"),
    D("ZMULT.PATH.0", "1"),
    D("ZMULT.PATH.1", "%R"),
    D("ZFLIST.TYPE", "*.*"),
    D("ZFLIST.DIRMASK", "*.*"),
    D("ZFLIST.MAXWIDTHNAME", "30"),
    D("ZFLIST.MAXWIDTHEXT", "6"),
    D("ZFLIST.MAXENTRIES", "30000"),
    D("ZFLIST.FORMAT.DATE", "USA"),
    D("ZFLIST.MAXFILES", "20000"),
    D("ZFLIST.SORT", "NAME ASCENDING"),
    Forced("ZFLIST.RECURS", "FALSE"),
    Forced("ZFLIST.INCLUDE.NAME", "TRUE"),
    D("ZFLIST.EXTSEPARATE", "TRUE"),
    D("ZFLIST.DISMISS", "TRUE"),
    D("ZFLIST.SHOW.DIRS", "TRUE"),
    D("ZFLIST.SHOW.FILES", "TRUE"),
    D("ZFLIST.SHOW.HIDDEN", "FALSE"),
    D("ZFLIST.SHOW.SYSTEM", "FALSE"),
    D("ZFLIST.CONFIRMDELETE", "TRUE"),
    D("ZFLIST.INCLUDE.SIZE", "TRUE"),
    D("ZFLIST.INCLUDE.DATE", "TRUE"),
    D("ZFLIST.INCLUDE.ATTR", "TRUE"),
    D("ZFLIST.INCLUDE.ACTION", "TRUE"),
    D("ZFILTERS.LASTINDEX", "0"),

    // File filters: the ten texts only for a profile without a first filter.
    Filter(1, "ZFILTERS.1", "COBOL Program Source *.cbl"),
    Filter(2, "ZFILTERS.2", "COBOL Copybook *.cpy"),
    Filter(3, "ZFILTERS.3", "COBOL All *.cbl;*.cpy"),
    Filter(4, "ZFILTERS.4", "C Program Source *.c"),
    Filter(5, "ZFILTERS.5", "C Data Structures *.h"),
    Filter(6, "ZFILTERS.6", "C All *.c;*.h"),
    Filter(7, "ZFILTERS.7", "Java Program Source *.java"),
    Filter(8, "ZFILTERS.8", "HTML Source *.html;*.htm"),
    Filter(9, "ZFILTERS.9", "Text Files *.txt"),
    Filter(10, "ZFILTERS.10", "All Files *.*"),
    P("ZFILTERS.1"), P("ZFILTERS.2"), P("ZFILTERS.3"), P("ZFILTERS.4"),
    P("ZFILTERS.5"), P("ZFILTERS.6"), P("ZFILTERS.7"), P("ZFILTERS.8"),
    P("ZFILTERS.9"), P("ZFILTERS.10"), P("ZFILTERS.11"), P("ZFILTERS.12"),
    P("ZFILTERS.13"), P("ZFILTERS.14"), P("ZFILTERS.15"), P("ZFILTERS.16"),

    // The palette, window-system colour values in decimal.
    Palette(0, "ZCOLOR.0", "0"),
    Palette(1, "ZCOLOR.1", "8421504"),
    Palette(2, "ZCOLOR.2", "12632256"),
    Palette(3, "ZCOLOR.3", "16777215"),
    Palette(4, "ZCOLOR.4", "32768"),
    Palette(5, "ZCOLOR.5", "32896"),
    Palette(6, "ZCOLOR.6", "65280"),
    Palette(7, "ZCOLOR.7", "65535"),
    Palette(8, "ZCOLOR.8", "8388608"),
    Palette(9, "ZCOLOR.9", "8421440"),
    Palette(10, "ZCOLOR.10", "16711680"),
    Palette(11, "ZCOLOR.11", "16776960"),
    Palette(12, "ZCOLOR.12", "128"),
    Palette(13, "ZCOLOR.13", "8388736"),
    Palette(14, "ZCOLOR.14", "255"),
    Palette(15, "ZCOLOR.15", "16711935"),

    // Colour classes of the edit area ("fg,bg"); FIELDBAR and RULER have none.
    Pair(COLOUR_EDIT, "ZCOLOR.EDIT", "0,3"),
    Pair(COLOUR_BROWSE, "ZCOLOR.BROWSE", "0,3"),
    Pair(COLOUR_SELECT, "ZCOLOR.SELECT", "3,0"),
    Pair(COLOUR_FIND, "ZCOLOR.FIND", "0,14"),
    Pair(COLOUR_NUMBERS, "ZCOLOR.NUMBERS", "3,2"),
    Pair(COLOUR_LCMDS, "ZCOLOR.LCMDS", "0,2"),
    Pair(COLOUR_OTHER, "ZCOLOR.OTHER", "7,10"),
    Pair(COLOUR_BNDS, "ZCOLOR.LINE.BNDS", "0,2"),
    Pair(COLOUR_COLS, "ZCOLOR.LINE.COLS", "0,2"),
    Pair(COLOUR_EXCLUDE, "ZCOLOR.LINE.EXCLUDE", "0,2"),
    Pair(COLOUR_HEX, "ZCOLOR.LINE.HEX", "0,2"),
    Pair(COLOUR_INSERT, "ZCOLOR.LINE.INSERT", "0,2"),
    Pair(COLOUR_MASK, "ZCOLOR.LINE.MASK", "0,2"),
    Pair(COLOUR_NOTE, "ZCOLOR.LINE.NOTE", "0,2"),
    Pair(COLOUR_TABS, "ZCOLOR.LINE.TABS", "0,2"),
    Pair(COLOUR_TOF, "ZCOLOR.LINE.TOF", "0,2"),

    // Window and editing settings.
    D("ZLCMDCOLS.EDIT", "7"),
    D("ZLCMDCOLS.BROWSE", "0"),
    D("ZPFSHOW.STYLE", "Numbers"),
    D("ZPFSHOW", "FALSE"),
    D("ZPFSHOW.BASE", "TRUE"),
    D("ZPFSHOW.SHIFT", "FALSE"),
    D("ZPFSHOW.CTRL", "FALSE"),
    D("ZPFSHOW.ALT", "FALSE", HOOK_PF_ROWS),
    D("ZTOOLBAR", "TRUE"),
    D("ZSCROLL.HORIZ.BAR", "TRUE"),
    D("ZSCROLL.VERT.BAR", "TRUE"),
    D("ZNEWEDITS", "StackInCurrentSession"),
    D("ZSCROLL.VERT", "PAGE"),
    D("ZSCROLL.HORIZ", "PAGE"),
    D("ZSCROLLSPEED", "5"),
    D("ZCURSORWIDTH.INSERT", "Narrow"),
    D("ZCURSORWIDTH.OVERTYPE", "Wide"),
    D("ZSHIFT", "2"),
    D("ZLINEPOSAFTERFIND", "2"),
    D("ZLINELEADING", "0"),
    D("ZDATASHIFTINCHANGE", "FALSE"),
    D("ZPROMPTONEXIT", "TRUE"),
    D("ZINSERT", "TRUE", HOOK_INSERT),
    D("ZRIGHTCTRL", "FALSE", HOOK_RIGHT_CTRL),
    D("ZSHOWLINENUM", "TRUE", HOOK_SHOW_LINE_NUM),
    D("ZDBLCLICKMACRO", "TRUE"),
    D("ZCHECKFULLSTOP", "FALSE"),
    D("ZUNDO", "TRUE", HOOK_UNDO),
};

// Kept apart from the shared F3 to F12 rows so that this program can give F1 and F2 its own
// defaults.
constexpr SettingRow kF1F2Rows[] = {
    // Function keys: the BASE and SHIFT defaults.
    Fill("ZF01.BASE", "Help"),
    Fill("ZF02.BASE", "SplitH"),
};

// In the joined sequence these defaults come before the rows that mark the same keys as kept.
constexpr SettingRow kShiftKeyRows[] = {
    Fill("ZF01.SHIFT", "CUT"),
    Fill("ZF02.SHIFT", "COPY"),
    Fill("ZF03.SHIFT", "PASTE"),
    Fill("ZF04.SHIFT", "EXPORT"),
    Fill("ZF05.SHIFT", "EXPORT"),
    Fill("ZF06.SHIFT", "STOUPPER"),
    Fill("ZF07.SHIFT", "STOLOWER"),
    Fill("ZF08.SHIFT", "SXCLUDE"),
    Fill("ZF09.SHIFT", "DELETE"),
    Fill("ZF10.SHIFT", "LEFT"),
    Fill("ZF11.SHIFT", "RIGHT"),
    Fill("ZF12.SHIFT", "RETRIEVE BACK"),
};

// ryxgui's sequence: its own rows and the runs both programs share.
constexpr auto kSettings =
    SettingRowsJoin(kGeneralRows, setting_groups::kEditAndCompareRows, setting_groups::kCtrlKeyRows, kF1F2Rows,
                    setting_groups::kFunctionKeyBaseRows, kShiftKeyRows, setting_groups::kFunctionKeysKeptRows);

// An int because SettingsRun and SettingsTableCount count in int.
constexpr int kSettingCount = static_cast<int>(kSettings.size());


// Must agree with the text "10" that VarListInit stores as the list's SIZE.
constexpr int kListEntries = 10;
// Longest default after expansion: two install directories and a few words.
constexpr size_t kDefaultTextMax = 1024;

// Only the exact upper-case word counts; "true" or "YES" is false.
bool IsTrue(const char* value)
{
    return strcmp(value, "TRUE") == 0;
}

// Passes a setting on to the session's own state. The value is read back from the variable instead
// of from the row, so a value the profile supplied wins over the default.
void ApplyHook(Session* session, const SettingRow& row)
{
    if (row.hook == HOOK_NONE)
        return;
    const char* value = VarGetValue(session, row.key);
    switch (row.hook) {
    case HOOK_COOPERATION:
        SessSetCooperation(session, IsTrue(value));
        break;
    case HOOK_XLATE_SUBCHAR:
        // An empty value leaves the session's present character alone; of a longer text only the
        // first character is used.
        if (value[0] != '\0')
            SessSetXlateSubChar(session, value[0]);
        break;
    case HOOK_INSERT:
        SessSetInsertMode(session, IsTrue(value));
        break;
    case HOOK_RIGHT_CTRL:
        SessSetRightCtrl(session, IsTrue(value));
        break;
    case HOOK_SHOW_LINE_NUM:
        SessSetShowLineNum(session, IsTrue(value));
        break;
    case HOOK_UNDO:
        SessSetUndoEnabled(session, IsTrue(value));
        break;
    // The row's own value is not used here; the count is worked out anew from all the ZPFSHOW
    // settings.
    case HOOK_PF_ROWS:
        PFShowReadOptions(session);
        break;
    case HOOK_NONE:
        break;
    }
}

// The default pair goes in first, so a pair from the profile that is refused
// leaves the class with its default colours rather than with none.
void ColourPairRow(Session* session, const SettingRow& row, const char* defaultText)
{
    // Both start at 0 so that they are defined whatever the split writes.
    int32_t fg = 0;
    int32_t bg = 0;
    ColourPairSplit(defaultText, &fg, &bg);
    SessSetColourPair(session, row.arg, fg, bg);
    // After this the variable holds either the profile's pair or the default, and that text is
    // what ColorPairParse gets below.
    SettingSetWhenEmpty(session, row.key, defaultText, true);
    ColorPairParse(session, row.arg, VarGetValue(session, row.key));
}

void RunRow(Session* session, const SettingRow& row, const char* installDir, SettingOwnStep ownStep,
            bool* fillFilters)
{
    // These two rules act on no single variable, so they return before the default text and the
    // hook, both of which work from the row's key and value.
    if (row.rule == SETTING_ALIASES) {
        AliasListsFromVariables(session);
        return;
    }
    if (row.rule == SETTING_OWN_STEP) {
        if (ownStep != nullptr)
            ownStep(session);
        return;
    }
    // Starts empty for the rows that carry no value.
    char text[kDefaultTextMax] = "";
    if (row.value != nullptr && !SettingDefaultText(session, row, installDir, text, sizeof text)) {
        // An install directory too long for the default: the setting stays
        // empty rather than holding half a path.
        text[0] = '\0';
    }
    switch (row.rule) {
    // Fills a gap and marks the setting as kept: a profile's own ZBACKUP stays, an empty one
    // becomes "FILEPROF".
    case SETTING_DEFAULT:
        SettingSetWhenEmpty(session, row.key, text, true);
        break;
    case SETTING_PERSIST:
        VarSetPersist(session, row.key, 1);
        break;
    // Overwrites whatever the profile held, so the setting starts every run with the same value.
    case SETTING_FORCED:
        VarSetValue(session, row.key, text);
        break;
    // Like SETTING_DEFAULT but without the mark; a separate SETTING_PERSIST row sets it where the
    // key is to be kept.
    case SETTING_FILL:
        SettingSetWhenEmpty(session, row.key, text, false);
        break;
    case SETTING_LIST:
        VarListInit(session, row.key, text);
        break;
    case SETTING_FILTER:
        // The answer must be remembered, because filter 1 is no longer empty once it is filled.
        // With ZFILTERS.1 present none of the ten texts is written; without it all ten are, even
        // over a ZFILTERS.2 the profile holds.
        if (row.arg == 1)
            *fillFilters = VarGetValue(session, row.key)[0] == '\0';
        if (*fillFilters)
            VarSetValue(session, row.key, text);
        break;
    case SETTING_PALETTE: {
        // Starts at 0, so the slot gets a defined colour even if the parse writes none.
        ColourValue colour = 0;
        PaletteParseColour(text, &colour);
        PaletteColorInit(session, colour, row.arg);
        break;
    }
    case SETTING_COLOUR_PAIR:
        ColourPairRow(session, row, text);
        break;
    // Both returned at the top; they are listed so that the switch names every rule.
    case SETTING_ALIASES:
    case SETTING_OWN_STEP:
        break;
    }
    // Comes after the switch so that the hook sees the value the rule has just settled.
    ApplyHook(session, row);
}

// Moves numbered variables into an alias list; format holds one %d for the number. The first empty
// number ends the walk: with 1 and 3 set but not 2, only 1 is taken and 3 stays as a variable.
void AliasListFromStem(Session* session, SList* list, const char* format)
{
    char key[32];
    for (int n = 1;; n++) {
        snprintf(key, sizeof key, format, n);
        const char* value = VarGetValue(session, key);
        if (value[0] == '\0')
            return;
        // The alias must be added before its variable is cleared, since value was obtained from
        // that variable. Clearing it means a second call would not add the same alias again.
        AliasAdd(session, list, value);
        VarSetValue(session, key, "");
    }
}

} // namespace

// Points at constant data that lasts as long as the program; SettingsTableCount gives its length.
const SettingRow* SettingsTable()
{
    return kSettings.data();
}

int SettingsTableCount()
{
    return kSettingCount;
}


// "C:\RYX" gives "C:\", "\\srv\ryx" gives "\\srv\ryx\", and an empty or null directory gives "\".
void SettingsInstallRoot(Session* session, const char* installDir, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    // A root already stored in the session, as StartJoinShared does for a directory with a drive
    // letter, is used as it is.
    if (session != nullptr && SessInstallRoot(session)[0] != '\0') {
        TextCopyBounded(out, outSize, SessInstallRoot(session));
        return;
    }
    const char* dir = installDir != nullptr ? installDir : "";
    char c = dir[0];
    // Tests plain ASCII letters, so the result does not depend on the locale.
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter && dir[1] == ':') {
        char root[4] = {c, ':', '\\', '\0'};
        TextCopyBounded(out, outSize, root);
        return;
    }
    // A directory without a drive letter (a network share): its own folder.
    TextCopyBounded(out, outSize, dir);
    // The length is taken from out, which may be a shortened copy of dir. The test for 0 keeps the
    // next line from reading before the buffer.
    size_t n = strlen(out);
    if (n == 0 || out[n - 1] != '\\')
        TextAppendBounded(out, outSize, "\\");
}

// With the directory "C:\RYX", "%I\USER;%I\PROFILES" becomes "C:\RYX\USER;C:\RYX\PROFILES". On
// false, out still holds the part that fitted, so the caller must discard it, as RunRow does.
bool SettingDefaultText(Session* session, const SettingRow& row, const char* installDir, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    out[0] = '\0';
    if (row.value == nullptr)
        return true;
    // The two extra characters leave room for the backslash SettingsInstallRoot may add and for
    // the terminator.
    char root[PLAT_PATH_MAX + 2];
    SettingsInstallRoot(session, installDir, root, sizeof root);
    const char* dir = installDir != nullptr ? installDir : "";
    bool cut = false;
    char piece[2] = {'\0', '\0'};
    for (const char* p = row.value; *p != '\0'; p++) {
        // Looking at p[1] is within the text, as at worst it is the terminator. A '%' before any
        // other character is copied unchanged.
        if (p[0] == '%' && p[1] == 'I') {
            // The |= keeps an earlier cut on record even when a later, shorter piece fits.
            cut |= TextAppendBounded(out, outSize, dir);
            p++;
        } else if (p[0] == '%' && p[1] == 'R') {
            cut |= TextAppendBounded(out, outSize, root);
            p++;
        } else {
            piece[0] = *p;
            cut |= TextAppendBounded(out, outSize, piece);
        }
    }
    return !cut;
}

// Has to run after the profile is read: the defaults go only into empty settings, and run earlier
// they would fill all of them. With no own step given, a SETTING_OWN_STEP row does nothing.
void MainProfileDefaults(Session* session, const char* installDir)
{
    SettingsRun(session, kSettings.data(), kSettingCount, installDir, nullptr);
}

void SettingsRun(Session* session, const SettingRow* rows, int count, const char* installDir, SettingOwnStep ownStep)
{
    if (session == nullptr || rows == nullptr)
        return;
    // Lives for one run and is shared by its filter rows; a filter row that comes before number 1
    // would see false and write nothing.
    bool fillFilters = false;
    for (int i = 0; i < count; i++)
        RunRow(session, rows[i], installDir, ownStep, &fillFilters);
}

// Empty counts as missing: a profile line without a value takes the default.
void SettingSetWhenEmpty(Session* session, const char* key, const char* value, bool persist)
{
    if (VarGetValue(session, key)[0] == '\0')
        VarSetValue(session, key, value);
    // Stands outside the test above so that a value from the profile is marked as well.
    if (persist)
        VarSetPersist(session, key, 1);
}

// Sets up a remembered list. For the stem ZOPEN.PATH in a new profile, ZOPEN.PATH.SIZE becomes 10,
// ZOPEN.PATH.1 the given first entry and ZOPEN.PATH.0 the count 1. The size is written on every
// run, whatever the profile says.
void VarListInit(Session* session, const char* stem, const char* first)
{
    if (session == nullptr || stem == nullptr)
        return;
    char key[VAR_NAME_MAX + 1];
    snprintf(key, sizeof key, "%s.SIZE", stem);
    VarSetValue(session, key, "10");
    VarSetPersist(session, key, 1);

    snprintf(key, sizeof key, "%s.1", stem);
    // The count is set only together with a new first entry, so a list from the profile keeps its
    // own count.
    if (VarGetValue(session, key)[0] == '\0') {
        VarSetValue(session, key, first);
        VarSetPersist(session, key, 1);
        snprintf(key, sizeof key, "%s.0", stem);
        VarSetValue(session, key, "1");
        VarSetPersist(session, key, 1);
    }
    for (int i = 2; i <= kListEntries; i++) {
        snprintf(key, sizeof key, "%s.%d", stem, i);
        // Unused entries get the mark but no value; entries that already hold text are left as
        // they are.
        if (VarGetValue(session, key)[0] == '\0')
            VarSetPersist(session, key, 1);
    }
}

// The result runs from 0 to 4. With ZPFSHOW and ZPFSHOW.BASE true and the other three false it is
// 1; with ZPFSHOW false it is 0 whatever the four say.
void PFShowReadOptions(Session* session)
{
    if (session == nullptr)
        return;
    int rows = 0;
    if (VarIsTrue(session, "ZPFSHOW")) {
        constexpr const char* kRowSettings[] = {"ZPFSHOW.BASE", "ZPFSHOW.SHIFT", "ZPFSHOW.CTRL", "ZPFSHOW.ALT"};
        for (const char* key : kRowSettings)
            rows += VarIsTrue(session, key) ? 1 : 0;
    }
    SessSetKeyRows(session, rows);
}

void AliasListsFromVariables(Session* session)
{
    if (session == nullptr)
        return;
    // The first command alias alone decides: if it is empty the default aliases are added, even if
    // higher numbers are set. The second list has no such defaults and stays as it is when its
    // first variable is empty.
    if (VarGetValue(session, "ZALIAS.CMD.1")[0] != '\0') {
        AliasListFromStem(session, SessCmdAliasList(session), "ZALIAS.CMD.%d");
    } else {
        AliasAddDefaults(session);
    }
    AliasListFromStem(session, SessPrfAliasList(session), "ZALIAS.PRF.%d");
}
