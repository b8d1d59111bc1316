// ryx3270's main profile: its format for the shared reader and writer, the
// no-record list, the Enter-key settings and its default sequence.
#include "panel3270/frame/main_profile_3270.h"

#include <cstdio>
#include <cstring>

#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_scheme.h"
#include "panel3270/frame/context_3270.h"
#include "shell/main_profile.h"
#include "shell/setting_groups.h"

namespace {

using namespace setting_rows;

// The colour scheme step: this program's own.
constexpr SettingRow Scheme()
{
    return OwnStep();
}

// ryxgui's sequence with this program's differences: the insert mode and the
// menu style first, the menu path and cache, one display font, no palette,
// colour classes, filters, toolbar, scroll bars or line leading (the colour
// scheme step takes the colours), the Alt-letter keys kept, and a few
// defaults of its own.
constexpr SettingRow kGeneralRows[] = {
    D("ZINSERT", "TRUE", HOOK_INSERT),
    D("ZINSERT.PERSIST", "FALSE"),
    D("ZMENUSTYLE", "Legacy"),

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
    D("ZPATH.MENUS", "%I\\USER;%I\\MENUS"),
    D("ZPATH.PRINTSTYLES", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.PROJECTS", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.USERCOMMANDS", "%I\\USER;%I\\PROFILES"),
    D("ZPATH.TEMPLATES", "%I\\TEMPLATES"),
    D("ZPATH.HELP", "%I\\HELP"),
    D("ZCACHE.MENUS", "TRUE"),
    D("ZCACHE.DIALOGS", "TRUE"),
    D("ZCACHE.MACROS", "TRUE"),
    D("ZFONT.DISPLAY", "Courier,10"),
    D("ZFONT.PRINT", "Courier,10"),
    D("ZPRNSTYLE", "DEFAULT"),

    Aliases(),

    // Remembered lists and file-list settings.
    List("ZMULT.PATH.1", "%R"),
    List("ZMULT.PATH.2", "null"),
    List("ZMULT.PATH.3", "null"),
    List("ZMULT.PATH.4", "null"),
    List("ZMULT.TYPE", "*.*"),
    D("ZDRIVELISTSTARTATA", "FALSE"),
    P("ZMULT.TEXT.1"), P("ZMULT.TEXT.2"), P("ZMULT.TEXT.3"), P("ZMULT.TEXT.4"),
    D("ZBROWSE", "FALSE"),
    D("ZFLIST.PATH", "%R"),
    D("ZMULT.PATH.0", "1"),
    D("ZMULT.PATH.1", "%R"),
    D("ZFLIST.TYPE", "*.*"),
    D("ZFLIST.DIRMASK", "*.*"),
    D("ZFLIST.MAXWIDTHNAME", "22"),
    D("ZFLIST.MAXENTRIES", "30000"),
    D("ZFLIST.FORMAT.DATE", "USA"),
    D("ZFLIST.VSCROLL", "PAGE"),
    D("ZFLIST.MAXFILES", "20000"),
    D("ZFLIST.SORT", "NAME ASCENDING"),
    Forced("ZFLIST.RECURS", "FALSE"),
    Forced("ZFLIST.INCLUDE.NAME", "TRUE"),
    D("ZFLIST.DISMISS", "TRUE"),
    D("ZFLIST.SHOW.DIRS", "TRUE"),
    D("ZFLIST.SHOW.FILES", "TRUE"),
    D("ZFLIST.SHOW.HIDDEN", "FALSE"),
    D("ZFLIST.SHOW.SYSTEM", "FALSE"),
    D("ZFLIST.CONFIRMDELETE", "TRUE"),
    D("ZFLIST.AUTOREFRESH", "TRUE"),
    D("ZFLIST.INCLUDE.SIZE", "TRUE"),
    D("ZFLIST.INCLUDE.DATE", "TRUE"),
    D("ZFLIST.INCLUDE.ATTR", "TRUE"),
    D("ZFLIST.INCLUDE.ACTION", "TRUE"),

    Scheme(),

    // Window and editing settings; the PF-key rows are the legend rows of the
    // screen, counted by the screen itself.
    D("ZLCMDCOLS.EDIT", "7"),
    D("ZLCMDCOLS.BROWSE", "0"),
    D("ZPFSHOW", "FALSE"),
    D("ZPFSHOW.STYLE", "Numbers"),
    D("ZPFSHOW.BASE", "TRUE"),
    D("ZPFSHOW.SHIFT", "FALSE"),
    D("ZPFSHOW.CTRL", "FALSE"),
    D("ZPFSHOW.ALT", "FALSE"),
    D("ZNEWEDITS", "Stack"),
    D("ZSCROLL.VERT", "PAGE"),
    D("ZSCROLL.HORIZ", "PAGE"),
    D("ZSCROLLSPEED", "5"),
    D("ZCURSORWIDTH.INSERT", "Narrow"),
    D("ZCURSORWIDTH.OVERTYPE", "Wide"),
    D("ZSHIFT", "2"),
    D("ZLINEPOSAFTERFIND", "2"),
    D("ZDATASHIFTINCHANGE", "TRUE"),
    D("ZPROMPTONEXIT", "TRUE"),
    D("ZRIGHTCTRL", "FALSE", HOOK_RIGHT_CTRL),
    D("ZSHOWLINENUM", "TRUE", HOOK_SHOW_LINE_NUM),
    D("ZDBLCLICKMACRO", "TRUE"),
    D("ZUNDO", "TRUE", HOOK_UNDO),
    D("ZCHECKFULLSTOP", "FALSE"),
};

constexpr SettingRow kAltKeyRows[] = {
    // Alt-letter and Alt-digit keys: kept, no defaults.
    P("ZALT.A"), P("ZALT.B"), P("ZALT.C"), P("ZALT.D"), P("ZALT.E"), P("ZALT.F"), P("ZALT.G"),
    P("ZALT.H"), P("ZALT.I"), P("ZALT.J"), P("ZALT.K"), P("ZALT.L"), P("ZALT.M"), P("ZALT.N"),
    P("ZALT.O"), P("ZALT.P"), P("ZALT.Q"), P("ZALT.R"), P("ZALT.S"), P("ZALT.T"), P("ZALT.U"),
    P("ZALT.V"), P("ZALT.W"), P("ZALT.X"), P("ZALT.Y"), P("ZALT.Z"),
    P("ZALT.0"), P("ZALT.1"), P("ZALT.2"), P("ZALT.3"), P("ZALT.4"), P("ZALT.5"), P("ZALT.6"),
    P("ZALT.7"), P("ZALT.8"), P("ZALT.9"),
};

constexpr SettingRow kF1F2Rows[] = {
    // Function keys: the BASE and SHIFT defaults.
    Fill("ZF01.BASE", "Help"),
    Fill("ZF02.BASE", "Split"),
};

constexpr SettingRow kShiftKeyRows[] = {
    Fill("ZF01.SHIFT", "Cut"),
    Fill("ZF02.SHIFT", "Copy"),
    Fill("ZF03.SHIFT", "Paste"),
    Fill("ZF04.SHIFT", "Export"),
    Fill("ZF05.SHIFT", "Export"),
    Fill("ZF06.SHIFT", "Stoupper"),
    Fill("ZF07.SHIFT", "Stolower"),
    Fill("ZF08.SHIFT", "Sxclude"),
    Fill("ZF09.SHIFT", "Delete"),
    Fill("ZF10.SHIFT", "Left"),
    Fill("ZF11.SHIFT", "Right"),
    Fill("ZF12.SHIFT", "Retrieve Back"),
};

// ryx3270's sequence: its own rows and the runs both programs share.
constexpr auto kSettings =
    SettingRowsJoin(kGeneralRows, setting_groups::kEditAndCompareRows, kAltKeyRows, setting_groups::kCtrlKeyRows,
                    kF1F2Rows, setting_groups::kFunctionKeyBaseRows, kShiftKeyRows,
                    setting_groups::kFunctionKeysKeptRows);

constexpr int kSettingCount = static_cast<int>(kSettings.size());

// The words the retrieve ring does not record when the profile names none,
// in ascending order of first letters (the history check relies on it).
constexpr const char* kNoRecordDefaults[] = {
    "CUT",   "COPY",     "DOWN",   "DELETE", "END",   "ENTER", "LEFT", "PASTE",
    "POPUP", "RETRIEVE", "RETURN", "RFIND",  "RIGHT", "SWAP",  "UP",
};

inline constexpr const char* kSchemeVar = "ZCOLORSCHEME";
inline constexpr const char* kSchemeNotice =
    "Dialog and Edit colors are now supported via color schemes.\n\nSee OPTIONS, item COLOR, item DIALOG/EDIT COLORS.";

// --- This program's part of the profile ------------------------------------------

// Only "Z" lines are settings of this program: dialog field variables that
// another program wrote into the file are never read back.
bool ZLineOnly(const char* line)
{
    return line[0] == 'Z';
}

// Written between the alias lists and the variables.
void WriteNoRecordList(std::string* text, Session* session)
{
    int n = 1;
    for (auto* node = static_cast<r3270::NoRecordName*>(SListNext(r3270::SessGetNoRecordList(session)));
         node != nullptr; node = static_cast<r3270::NoRecordName*>(SListNext(node)))
        MainProfileAppend(text, "ZNORECORD.%d,%s\n", n++, node->name);
}

void KeySettingsFromVariables(Session* session)
{
    SettingSetWhenEmpty(session, "ZKEY3270ENTER", "Right-CTRL", true);
    SettingSetWhenEmpty(session, "ZKEYCARRIAGERETURN", "Enter", true);
    r3270::SessSetKey3270Enter(session, VarGetValue(session, "ZKEY3270ENTER"));
    r3270::SessSetKeyCarriageReturn(session, VarGetValue(session, "ZKEYCARRIAGERETURN"));
}

// What follows the reading of the file: the lists and keys built from the
// variables read, then the default sequence.
void AfterRead(Session* session, const char* installDir)
{
    NoRecordListFromVariables(session);
    KeySettingsFromVariables(session);
    MainProfileDefaults3270(session, installDir);
}

constexpr MainProfileFormat kFormat = {
    MAIN_PROFILE_3270_NAME, MAIN_PROFILE_3270_RECENT_SLOTS, ZLineOnly, AfterRead, WriteNoRecordList,
};

} // namespace

// --- No-record list --------------------------------------------------------------

void NoRecordListFromVariables(Session* session)
{
    if (session == nullptr)
        return;
    r3270::NoRecordClear(session);
    char key[24];
    if (VarGetValue(session, "ZNORECORD.1")[0] == '\0') {
        int n = 1;
        for (const char* word : kNoRecordDefaults) {
            snprintf(key, sizeof key, "ZNORECORD.%d", n++);
            VarSetValue(session, key, word);
        }
    }
    // Appended as read, not sorted: the profile keeps the user's order, and
    // the history check only needs the first letters ascending.
    for (int n = 1;; n++) {
        snprintf(key, sizeof key, "ZNORECORD.%d", n);
        const char* value = VarGetValue(session, key);
        if (value[0] == '\0')
            return;
        auto* entry = static_cast<r3270::NoRecordName*>(MemAlloc(sizeof(r3270::NoRecordName)));
        if (entry == nullptr)
            return;
        memset(entry, 0, sizeof *entry);
        snprintf(entry->name, sizeof entry->name, "%.*s", NO_RECORD_WORD_MAX, value);
        SListAppend(r3270::SessGetNoRecordList(session), entry);
        VarSetPersist(session, key, 0);
    }
}

// --- Default sequence ------------------------------------------------------------

const SettingRow* Settings3270Table()
{
    return kSettings.data();
}

int Settings3270TableCount()
{
    return kSettingCount;
}

void MainProfileDefaults3270(Session* session, const char* installDir)
{
    SettingsRun(session, kSettings.data(), kSettingCount, installDir, ColourSchemeStartup);
}

void ColourSchemeStartup(Session* session)
{
    if (session == nullptr)
        return;
    SettingSetWhenEmpty(session, kSchemeVar, COLOUR_SCHEME_DEFAULT, true);
    // A profile of an earlier version still holds the palette settings: the
    // notice comes at every start until that line is gone.
    if (VarGetValue(session, "ZCOLOR.0")[0] != '\0')
        MsgOutPopup(session, kSchemeNotice);

    // The built-in colours stand under whatever the scheme file gives, so an
    // element the file leaves out keeps a readable pair.
    ColourSchemeInstallBuiltIn(session);
    FixedText<64> wanted;
    wanted.Set(VarGetValue(session, kSchemeVar));
    if (r3270::ColorSchemeRead(session, wanted.c_str()) == 0)
        return;
    if (strcmp(wanted.c_str(), COLOUR_SCHEME_DEFAULT) != 0 &&
        r3270::ColorSchemeRead(session, COLOUR_SCHEME_DEFAULT) == 0) {
        // The setting keeps the name the user chose, so the scheme is found
        // again once its file is back.
        VarSetValue(session, kSchemeVar, wanted.c_str());
        return;
    }
    // Neither file could be read, so the built-in colours are still in place:
    // they become the default scheme's file for the next start.
    VarSetValue(session, kSchemeVar, COLOUR_SCHEME_DEFAULT);
    r3270::ColorSchemeWrite(session, COLOUR_SCHEME_DEFAULT);
}

// --- The file --------------------------------------------------------------------

const MainProfileFormat& MainProfile3270()
{
    return kFormat;
}

bool MainProfile3270Path(const char* folder, char* out, size_t outSize)
{
    return MainProfileFilePath(kFormat, folder, out, outSize);
}

int ProfileRead3270(Session* session, const char* installDir, const char* folder, MainProfile3270Lists* lists)
{
    return MainProfileReadFile(session, kFormat, installDir, folder, lists);
}

int ProfileWrite3270(Session* session, const char* folder, const MainProfile3270WriteLists* lists)
{
    return MainProfileWriteFile(session, kFormat, folder, lists);
}

namespace r3270 {

void ProfileRead(Session* session)
{
    MainProfileReadShared(session, kFormat);
}

void ProfileWrite(Session* session)
{
    MainProfileWriteShared(session, kFormat);
}

} // namespace r3270
