// The menu panels of ryx3270: menu files, their cache, the panel, option
// selection, jump options, the primary menu and PFSHOW.
#include "menu_panels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/edit_task.h"
#include "core/fixed_text.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "panel3270/frame/keyboard_model.h"
#include "panel3270/frame/screen_model.h"
#include "panel3270/frame/screen_window.h"
#include "shell/frame_stack.h"

// The jump options of the two menu styles. The legacy option A runs "???",
// which no table knows: it runs as a macro of that name.
const JumpOption JumpOptionsLegacy[] = {
    {"0", "menu pan0"},
    {"0.2", "dialog pstllist"},
    {"0.3", "menu keys"},
    {"0.4", "dialog displayopt"},
    {"0.5", "editoptions"},
    {"0.6", "dialog flistopt"},
    {"0.7", "dialog fptype"},
    {"0.8", "dialog paths"},
    {"0.F", "menu font"},
    {"0.K", "menu keys"},
    {"0.R", "dialog aliascmd"},
    {"0.S", "dialog aliasprf"},
    {"0.T", "dialog backup"},
    {"0.U", "menu color"},
    {"0.V", "dialog norecord"},
    {"0.W", "dialog genopt"},
    {"0.X", "dialog menustyle"},
    {"0.Y", "dialog prnsetup"},
    {"1", "FUNCTION LEGACY_OPT_1"},
    {"2", "FUNCTION LEGACY_OPT_2"},
    {"3", "menu pan3"},
    {"3.3", "FUNCTION LEGACY_OPT_33"},
    {"3.4", "open"},
    {"3.A", "FUNCTION LEGACY_OPT_3A"},
    {"3.B", "FUNCTION LEGACY_OPT_3B"},
    {"3.C", "FUNCTION LEGACY_OPT_3C"},
    {"3.D", "dialog multopen"},
    {"3.E", "dialog drivlist"},
    {"3.F", "dialog filescan"},
    {"3.G", "menu convert"},
    {"3.H", "dialog recent"},
    {"3.I", "dialog compare"},
    {"3.J", "dialog compdir"},
    {"3.K", "dialog projlist"},
    {"4", "dialog usercmd"},
    {"6", "system"},
    {"7", "dialog dlgtest"},
    {"A", "???"},
    {"H", "menu help"},
    {"X", "exit"},
    {"", ""},
};

const JumpOption JumpOptionsModern[] = {
    {"1", "dialog recent"},
    {"2", "open"},
    {"3", "dialog multopen"},
    {"4", "dialog projlist"},
    {"5", "dialog drivlist"},
    {"6", "dialog fileopen"},
    {"7", "menu utility"},
    {"7.1", "dialog compare"},
    {"7.2", "dialog compdir"},
    {"7.3", "menu convert"},
    {"7.4", "dialog dlgtest"},
    {"7.5", "dialog filescan"},
    {"7.6", "dialog multopen"},
    {"7.7", "dialog usercmd"},
    {"8", "menu options"},
    {"8.1", "dialog aliascmd"},
    {"8.2", "dialog aliasprf"},
    {"8.3", "dialog backup"},
    {"8.4", "menu color"},
    {"8.5", "dialog norecord"},
    {"8.6", "dialog displayopt"},
    {"8.7", "editoptions"},
    {"8.8", "dialog flistopt"},
    {"8.9", "dialog fptype"},
    {"8.A", "menu font"},
    {"8.B", "dialog genopt"},
    {"8.C", "menu keys"},
    {"8.D", "dialog menustyle"},
    {"8.E", "dialog paths"},
    {"8.F", "dialog prnsetup"},
    {"8.G", "dialog pstllist"},
    {"9", "menu help"},
    {"X", "exit"},
    {"", ""},
};

namespace {

constexpr const char* kMenuPathVar = "ZPATH.MENUS";
// Longest variable name a title record may refer to.
constexpr size_t kTitleVarMax = 63;
// Room for "menu " and a frame's name, or a jump's "=" and a typed text.
constexpr size_t kShortCommandSize = 64;

// The faults of an option record, in the order its fields are checked.
enum OptionFault : int {
    OPTION_OK = 0,
    OPTION_NO_COMMA,
    OPTION_EMPTY,
    VERB_NO_COMMA,
    VERB_EMPTY,
    ANNOTATION_NO_COMMA,
    ANNOTATION_EMPTY,
    COMMAND_EMPTY,
};

constexpr const char* kOptionFaultFormats[] = {
    "",
    "Menu %s, record %d, option must be followed by comma.",
    "Menu %s, record %d, option required.",
    "Menu %s, record %d, verb must be followed by comma.",
    "Menu %s, record %d, verb required.",
    "Menu %s, record %d, annotation must be followed by comma.",
    "Menu %s, record %d, annotation required.",
    "Menu %s, record %d, primary command required.",
};

bool TopIsMenu(const Session* session)
{
    return DlgStkTopIs(session, r3270::FRAME_MENU);
}

// Cuts the line end (line feed, carriage return) off a line read.
void LineEndCut(char* line)
{
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

// Reads one line of the file into a buffer of MENU_LINE_MAX + 1 bytes; the
// rest of a longer line is passed over, so that it is cut rather than read
// as a record of its own. False at the end of the file.
bool RecordLineRead(FILE* file, char* line, int size)
{
    if (fgets(line, size, file) == nullptr)
        return false;
    if (strchr(line, '\n') == nullptr) {
        for (int c = fgetc(file); c != EOF && c != '\n'; c = fgetc(file)) {
        }
    }
    LineEndCut(line);
    return true;
}

// Copies characters of text up to (not including) a stop character, the
// end, or outSize - 1 characters; returns where it stopped.
const char* CopyUntil(const char* text, const char* stops, char* out, size_t outSize)
{
    size_t n = 0;
    while (*text != '\0' && strchr(stops, *text) == nullptr && n + 1 < outSize)
        out[n++] = *text++;
    out[n] = '\0';
    return text;
}

// The title record: "Title=" in any case, then &VAR, "quoted" or one word.
bool TitleRead(Session* session, const char* line, MenuDef* def)
{
    if (_strnicmp(line, "Title=", 6) != 0) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Menu %s, first record must be 'Title=...title...'", def->name);
        return false;
    }
    const char* rest = line + 6;
    if (rest[0] == '&') {
        char variable[kTitleVarMax + 1];
        CopyUntil(rest + 1, " ,", variable, sizeof variable);
        const char* value = VarGetValue(session, variable);
        // A longer value is cut to the title's room.
        TextCopyBounded(def->title, sizeof def->title, value[0] != '\0' ? value : "?");
    } else if (rest[0] == '"') {
        CopyUntil(rest + 1, "\"", def->title, sizeof def->title);
    } else {
        CopyUntil(rest, " ,", def->title, sizeof def->title);
    }
    return true;
}

// One of the first three fields: quoted, or up to the next comma; at most
// outSize - 1 characters. Returns where the field's comma should stand.
const char* FieldRead(const char* p, char* out, size_t outSize)
{
    if (*p != '"')
        return CopyUntil(p, ",", out, outSize);
    p = CopyUntil(p + 1, "\"", out, outSize);
    return *p == '"' ? p + 1 : p;
}

// Checks the comma after a field and the field itself, and steps past the
// comma and the blanks after it.
OptionFault FieldCheck(const char** p, const char* field, OptionFault noComma, OptionFault empty)
{
    if (**p != ',')
        return noComma;
    if (field[0] == '\0')
        return empty;
    (*p)++;
    while (**p == ' ')
        (*p)++;
    return OPTION_OK;
}

// An option record (line end cut, leading blanks skipped, not empty).
OptionFault OptionRead(const char* p, MenuOption* out)
{
    OptionFault fault;
    p = FieldRead(p, out->option, sizeof out->option);
    if ((fault = FieldCheck(&p, out->option, OPTION_NO_COMMA, OPTION_EMPTY)) != OPTION_OK)
        return fault;
    out->option[0] = static_cast<char>(toupper(static_cast<unsigned char>(out->option[0])));
    p = FieldRead(p, out->verb, sizeof out->verb);
    if ((fault = FieldCheck(&p, out->verb, VERB_NO_COMMA, VERB_EMPTY)) != OPTION_OK)
        return fault;
    p = FieldRead(p, out->annotation, sizeof out->annotation);
    if ((fault = FieldCheck(&p, out->annotation, ANNOTATION_NO_COMMA, ANNOTATION_EMPTY)) != OPTION_OK)
        return fault;
    // The command is quoted or the whole rest, commas included; a longer
    // one is cut to its room.
    if (*p == '"')
        CopyUntil(p + 1, "\"", out->command, sizeof out->command);
    else
        TextCopyBounded(out->command, sizeof out->command, p);
    return out->command[0] == '\0' ? COMMAND_EMPTY : OPTION_OK;
}

// --- Painting ---

size_t WidestVerb(const MenuDef* def)
{
    size_t widest = 0;
    for (int i = 0; i < def->count; i++)
        widest = std::max(widest, strlen(def->options[i].verb));
    return widest;
}

size_t WidestAnnotation(const MenuDef* def)
{
    size_t widest = 0;
    for (int i = 0; i < def->count; i++)
        widest = std::max(widest, strlen(def->options[i].annotation));
    return widest;
}

// The text padded with blanks to width characters (cut when longer).
void Padded(const char* text, size_t width, char* out, size_t outSize)
{
    if (outSize == 0)
        return;
    size_t n = 0;
    for (; n < width && n + 1 < outSize; n++)
        out[n] = *text != '\0' ? *text++ : ' ';
    out[n] = '\0';
}

// Adds one option's three objects on a row; false when one cannot be added.
// On a screen too narrow for the whole row, what does not fit is left out
// (the verb cut to the cells there are), never added with a width of none.
bool OptionDraw(DlmScreen* screen, const MenuOption& option, int row, int verbWidth, int annotationWidth,
                int annotationCells, int labelFg, int labelBg, int buttonFg, int buttonBg)
{
    const int cols = DlmGetCols(screen);
    if (cols < 3)
        return true;
    char text[DLM_MAX_WIDTH + 1];
    snprintf(text, sizeof text, " %s ", option.option);
    if (DLMAddObj(screen, MENU_NAME_OPTION, text, option.option, DLM_BUTTON, row, 1, 3, 3, buttonFg, buttonBg) != 0)
        return false;
    const int verbCells = std::min(verbWidth, cols - 4);
    if (verbCells < 1)
        return true;
    Padded(option.verb, static_cast<size_t>(verbCells), text, sizeof text);
    if (DLMAddObj(screen, MENU_NAME_VERB, text, nullptr, DLM_STATIC, row, 5, verbCells, verbCells, labelFg,
                  labelBg) != 0)
        return false;
    if (annotationCells < 1 || verbCells < verbWidth)
        return true;
    // Padded to the widest annotation, then to exactly the cells left.
    char padded[DLM_MAX_WIDTH + 1];
    Padded(option.annotation, static_cast<size_t>(annotationWidth), padded, sizeof padded);
    Padded(padded, annotationCells > 0 ? static_cast<size_t>(annotationCells) : 0, text, sizeof text);
    return DLMAddObj(screen, MENU_NAME_ANNOTATION, text, nullptr, DLM_STATIC, row, verbWidth + 7, annotationCells,
                     annotationCells, labelFg, labelBg) == 0;
}

void MenuPaint(Session* session, const MenuDef* def)
{
    if (session->frontEnd != nullptr)
        session->frontEnd->SetTitle(session, def->title);
    DlmScreen* screen = r3270::SessGetScreen(session);
    if (screen == nullptr)
        return;
    DlmClearBody(screen);
    DlmSetCommandLabel(screen, MENU_COMMAND_LABEL);
    const int labelFg = ColourElementFg(session, DLM_COLOUR_DIALOG_LABEL);
    const int labelBg = ColourElementBg(session, DLM_COLOUR_DIALOG_LABEL);
    const int buttonFg = ColourElementFg(session, DLM_COLOUR_DIALOG_BUTTON);
    const int buttonBg = ColourElementBg(session, DLM_COLOUR_DIALOG_BUTTON);
    const int cols = DlmGetCols(screen);
    const int bodyRows = DlmGetBodyRows(screen);
    const int lastBodyRow = bodyRows + 1;
    for (int row = 2; row <= lastBodyRow; row++)
        DLMAddObj(screen, MENU_NAME_NULLROW, "", nullptr, DLM_STATIC, row, 1, cols, cols, labelFg, labelBg);
    const int verbWidth = static_cast<int>(WidestVerb(def));
    const int annotationWidth = static_cast<int>(WidestAnnotation(def));
    const int annotationCells = cols - verbWidth - 6;
    // One option a row from row 3 on, while rows and options remain.
    for (int i = 0, row = 3; i < def->count && row <= lastBodyRow; i++, row++) {
        if (!OptionDraw(screen, def->options[i], row, verbWidth, annotationWidth, annotationCells, labelFg, labelBg,
                        buttonFg, buttonBg))
            break;
    }
    DlmInvalidateRows(screen, 2, bodyRows);
    DlmCursorToCommand(screen);
}

void MenuCacheRemove(Session* session, MenuDef* def)
{
    SListRemove(r3270::SessGetMenuCache(session), def);
    if (session->currentMenu == def)
        session->currentMenu = nullptr;
    MenuDefFree(session, def);
}

// The menu's frame is on top already when the top frame is a "menu" frame
// holding its name as a frame holds it (cut to 15 characters).
bool MenuFrameOnTop(const Session* session, const char* name)
{
    const DlgStkFrame* top = DlgStkTop(session);
    if (top == nullptr || strcmp(top->kind.c_str(), r3270::FRAME_MENU) != 0)
        return false;
    char cut[FRAME_TEXT_MAX + 1];
    TextCopyBounded(cut, sizeof cut, name);
    return strcmp(top->name.c_str(), cut) == 0;
}

// Pops the menu frame and shows that menu again.
void MenuShowAgain(Session* session, const char* frameName)
{
    char command[kShortCommandSize];
    snprintf(command, sizeof command, "menu %s", frameName);
    DlgStkPop(session);
    r3270::GlobalCmdExecute(session, command);
}

void UpperCopy(const char* text, char* out, size_t outSize)
{
    size_t n = 0;
    for (; text[n] != '\0' && n + 1 < outSize; n++)
        out[n] = static_cast<char>(toupper(static_cast<unsigned char>(text[n])));
    out[n] = '\0';
}

// Builds the screen again for the same window (or, without one, the same
// geometry) so the legend rows follow ZPFSHOW.
void ScreenRebuild(Session* session)
{
    DlmScreen* old = r3270::SessGetScreen(session);
    if (old == nullptr)
        return;
    const int clientWidth = old->clientWidth;
    const int clientHeight = DlmGetTopMargin(old) + DlmGetRows(old) * DlmGetCellHeight(old);
    const int cellWidth = DlmGetCellWidth(old);
    const int cellHeight = DlmGetCellHeight(old);
    const DlmScreenHooks* hooks = old->hooks;
    DlmScreenDestroy(old);
    if (DlmScreenCreate(session) == nullptr)
        DlmScreenBuild(session, clientWidth, clientHeight, cellWidth, cellHeight, hooks);
}

} // namespace

// --- Reading ---------------------------------------------------------------

bool MenuDefRead(Session* session, FILE* file, MenuDef* def)
{
    if (session == nullptr || file == nullptr || def == nullptr)
        return false;
    char line[MENU_LINE_MAX + 1];
    def->count = 0;
    def->title[0] = '\0';
    if (!RecordLineRead(file, line, sizeof line))
        return true; // an empty file: no title, no options
    if (!TitleRead(session, line, def))
        return false;
    int record = 0;
    while (RecordLineRead(file, line, sizeof line)) {
        const char* p = line;
        while (*p == ' ')
            p++;
        if (*p == '\0')
            continue;
        record++;
        // The record has room for 18 options: a 19th is refused rather
        // than written past it or dropped unseen.
        if (def->count >= MENU_OPTIONS_MAX) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Menu %s, record %d, a menu holds at most %d options.",
                      def->name, record, MENU_OPTIONS_MAX);
            return false;
        }
        MenuOption option = {};
        OptionFault fault = OptionRead(p, &option);
        if (fault != OPTION_OK) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, kOptionFaultFormats[fault], def->name, record);
            return false;
        }
        def->options[def->count++] = option;
    }
    return true;
}

// --- Cache -------------------------------------------------------------------

MenuDef* MenuCacheFind(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return nullptr;
    for (auto* def = static_cast<MenuDef*>(SListNext(r3270::SessGetMenuCache(session))); def != nullptr;
         def = static_cast<MenuDef*>(SListNext(def)))
        if (strcmp(def->name, name) == 0)
            return def;
    return nullptr;
}

void MenuDefFree(Session*, MenuDef* menu)
{
    if (menu != nullptr)
        MemFree(menu);
}

void MenuCacheDrop(Session* session, const char* name)
{
    if (MenuDef* def = MenuCacheFind(session, name))
        MenuCacheRemove(session, def);
}

void MenuCacheFree(Session* session)
{
    if (session == nullptr)
        return;
    while (auto* def = static_cast<MenuDef*>(SListPop(r3270::SessGetMenuCache(session))))
        MenuDefFree(session, def);
    session->currentMenu = nullptr;
}

void MenuCacheClear(Session* session)
{
    MenuCacheFree(session);
}

MenuDef* MenuCurrent(Session* session)
{
    return session != nullptr ? static_cast<MenuDef*>(session->currentMenu) : nullptr;
}

// --- Panels ------------------------------------------------------------------

bool MenuDefLoad(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return false;
    if (strlen(name) >= MENU_NAME_SIZE) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Menu name %.64s is longer than %d characters.", name,
                  MENU_NAME_SIZE - 1);
        return false;
    }
    if (!VarIsTrue(session, "ZCACHE.MENUS"))
        MenuCacheDrop(session, name);
    MenuDef* def = MenuCacheFind(session, name);
    if (def == nullptr) {
        def = static_cast<MenuDef*>(MemAlloc(sizeof(MenuDef)));
        if (def == nullptr) {
            MsgOutFmt(session, 0, BEEP_HAND, "Not enough memory to read menu %s.", name);
            return false;
        }
        SListAppend(r3270::SessGetMenuCache(session), def);
        TextCopyBounded(def->name, sizeof def->name, name);
        char fileName[MENU_NAME_SIZE + 8];
        snprintf(fileName, sizeof fileName, "%s.mnu", name);
        FILE* file = FileOpenByPath(session, kMenuPathVar, fileName, "r");
        if (file == nullptr) {
            MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Unable to open menu definition file %s.MNU", name);
            MenuCacheRemove(session, def);
            return false;
        }
        bool ok = false;
        {
            // A broken menu file gives a few boxes and a count.
            MsgReaderBudget budget(session, fileName);
            ok = MenuDefRead(session, file, def);
        }
        fclose(file);
        if (!ok) {
            MenuCacheRemove(session, def);
            return false;
        }
    }
    MenuPaint(session, def);
    if (!MenuFrameOnTop(session, name))
        r3270::DlgStkPush(session, r3270::FRAME_MENU, name);
    session->currentMenu = def;
    return true;
}

void MenuShow(Session* session, const char* name)
{
    MenuDefLoad(session, name);
}

void MenuOptionEnter(Session* session)
{
    if (session == nullptr || !TopIsMenu(session))
        return;
    DlmScreen* screen = r3270::SessGetScreen(session);
    char text[DLM_MAX_WIDTH + 1];
    DlmGetCommandField(screen, text, sizeof text);
    DlmSetCommandField(screen, "");
    DlmCursorToCommand(screen);
    r3270::PcmdHistoryAdd(session, text);
    char frameName[FRAME_TEXT_MAX + 1];
    TextCopyBounded(frameName, sizeof frameName, DlgStkTop(session)->name.c_str());

    if (text[0] == '\0') {
        MenuShowAgain(session, frameName);
        return;
    }
    if (text[1] != '\0') {
        if (text[1] == '.') {
            char jump[DLM_MAX_WIDTH + 2];
            snprintf(jump, sizeof jump, "=%s", text);
            r3270::GlobalCmdExecute(session, jump);
        } else {
            r3270::GlobalCmdExecute(session, text);
        }
        return;
    }
    const char option = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
    if (option == '*')
        return;
    if (MenuDef* def = MenuCacheFind(session, frameName)) {
        for (int i = 0; i < def->count; i++) {
            if (def->options[i].option[0] != option)
                continue;
            // The command runs from a copy: it may drop the cached menu.
            char command[MENU_COMMAND_SIZE];
            TextCopyBounded(command, sizeof command, def->options[i].command);
            r3270::GlobalCmdExecute(session, command);
            return;
        }
    }
    MsgOutFmt(session, 0, BEEP_EXCLAMATION, "'%c' is not a valid menu option.", option);
    MenuShowAgain(session, frameName);
}

void MenuReshow(Session* session)
{
    if (session == nullptr || !TopIsMenu(session))
        return;
    char command[kShortCommandSize];
    snprintf(command, sizeof command, "MENU %s", DlgStkTop(session)->name.c_str());
    CmdPost(session, command);
}

// --- Jump options --------------------------------------------------------------

const char* JumpOptionCommand(const JumpOption* table, const char* option)
{
    if (table == nullptr || option == nullptr)
        return nullptr;
    char upper[kShortCommandSize];
    UpperCopy(option, upper, sizeof upper);
    for (const JumpOption* row = table; row->option[0] != '\0'; row++)
        if (strcmp(row->option, upper) == 0)
            return row->command;
    return nullptr;
}

int JumpOptionRun(Session* session, const char* option)
{
    if (session == nullptr)
        return -1;
    if (option == nullptr)
        option = "";
    const char* style = VarGetValue(session, "ZMENUSTYLE");
    const MenuStyle3270 which = MenuStyleOf(session);
    const JumpOption* table = which == MENU_STYLE_LEGACY   ? JumpOptionsLegacy
                              : which == MENU_STYLE_MODERN ? JumpOptionsModern
                                                           : nullptr;
    const char* command = JumpOptionCommand(table, option);
    if (command == nullptr) {
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "Invalid jump option '%.64s'", option);
        return -1;
    }
    // The style's value is copied first: closing the tasks may run code
    // that sets variables.
    char primary[FRAME_TEXT_MAX + 1];
    TextCopyBounded(primary, sizeof primary, style);
    r3270::SessCloseAll(session);
    r3270::DlgStkPush(session, r3270::FRAME_MENU, primary);
    r3270::GlobalCmdExecute(session, command);
    return 0;
}

bool MenuJump(Session* session, const char* target)
{
    if (target != nullptr && target[0] == '=')
        target++;
    return JumpOptionRun(session, target) == 0;
}

// --- Primary menu --------------------------------------------------------------

MenuStyle3270 MenuStyleOf(Session* session)
{
    std::string style = session != nullptr ? VarGetValue(session, "ZMENUSTYLE") : "";
    const size_t first = style.find_first_not_of(' ');
    style = first == std::string::npos ? std::string() : style.substr(first, style.find_last_not_of(' ') - first + 1);
    if (_stricmp(style.c_str(), "Legacy") == 0)
        return MENU_STYLE_LEGACY;
    if (_stricmp(style.c_str(), "Modern") == 0)
        return MENU_STYLE_MODERN;
    return MENU_STYLE_OTHER;
}

void MenuShowPrimary(Session* session)
{
    if (session == nullptr)
        return;
    // The command runs at once, as a command message sent to the main
    // window would.
    const MenuStyle3270 which = MenuStyleOf(session);
    if (which == MENU_STYLE_LEGACY)
        r3270::GlobalCmdExecute(session, "menu legacy");
    else if (which == MENU_STYLE_MODERN)
        r3270::GlobalCmdExecute(session, "menu modern");
}

void MenuPrimeTitleSet(Session* session)
{
    if (session == nullptr)
        return;
    // Another style has no title of its own: it gets the modern one.
    const char* prefix = MenuStyleOf(session) == MENU_STYLE_LEGACY ? "Primary Option Panel (F1=HELP, F3=CANCEL, "
                                                       : "Primary Menu (F1=HELP, F3=CANCEL, ";
    const char* key = r3270::SessKey3270Enter(session) == r3270::KEY_SETTING_RIGHT_CTRL ? "Right-CTRL=3270-ENTER)"
                                                                                        : "Enter=3270-ENTER)";
    char title[MENU_TITLE_SIZE];
    snprintf(title, sizeof title, "%s%s", prefix, key);
    VarSetValue(session, "ZPRIMETITLE", title);
}

// --- PFSHOW ----------------------------------------------------------------------

void ScreenRebuildForLegend(Session* session)
{
    if (session == nullptr)
        return;
    ScreenRebuild(session);
    DlmScreen* screen = r3270::SessGetScreen(session);
    if (screen != nullptr)
        DlmInvalidateRows(screen, 1, DlmGetRows(screen));
    if (EditTask* task = SessCurrentTask(session))
        TaskFrameFill(task);
}

void PfShowCommand3270(Session* session, const char* operand)
{
    if (session == nullptr)
        return;
    while (operand != nullptr && *operand == ' ')
        operand++;
    // A refused operand is reported once the screen stands again, so the
    // message stays on the new STATUS row.
    bool refused = false;
    if (operand == nullptr || operand[0] == '\0') {
        VarSetValue(session, "ZPFSHOW", VarIsTrue(session, "ZPFSHOW") ? "FALSE" : "TRUE");
    } else {
        char upper[kShortCommandSize];
        UpperCopy(operand, upper, sizeof upper);
        if (strcmp(upper, "ON") == 0)
            VarSetValue(session, "ZPFSHOW", "TRUE");
        else if (strcmp(upper, "OFF") == 0)
            VarSetValue(session, "ZPFSHOW", "FALSE");
        else
            refused = true;
    }
    ScreenRebuildForLegend(session);
    if (refused)
        MsgOutFmt(session, 0, BEEP_EXCLAMATION, "PFSHOW: '%.64s' is not a valid parameter.", operand);
    // The view on top is shown anew through a frame that the resume takes
    // off again. With nothing on the stack that resume would end the
    // program: the empty panel is drawn instead.
    if (DlgStkTop(session) == nullptr) {
        r3270::EmptyPanelShow(session);
        return;
    }
    r3270::DlgStkPush(session, FRAME_DIALOG, "pfshow");
    r3270::DlgStkResume(session);
}
