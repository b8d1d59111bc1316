// The menu panels of ryx3270. The program has no menu bar: its menus are
// panels of the character screen read from menu files (<name>.mnu along
// ZPATH.MENUS), each a title and up to 18 options. The user types an option
// character or any command under " OPTION ===>" and presses the 3270 ENTER.
// Here: the menu file reader with its cache, the menu panel, option
// selection, the jump options (=3.4 and friends), the primary menu and its
// title, and this program's PFSHOW command.
//
// Menu file format (lines of at most 255 characters, longer ones are read
// in pieces):
//   Title=<title>          first record; "Title=" in any case, then
//                          &VARNAME (the variable's value), "a quoted title"
//                          or a word (it ends at the first blank or comma)
//   <opt>, <verb>, <annotation>, <primary command>
//                          every further non-empty line; the first three
//                          fields may be quoted (then a comma may stand in
//                          them); the command is quoted or the whole rest of
//                          the line, commas included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/lists.h"

struct Session;

constexpr int MENU_OPTIONS_MAX = 18;
constexpr int MENU_OPTION_SIZE = 2;       // 1 character
constexpr int MENU_VERB_SIZE = 32;        // 31 characters
constexpr int MENU_ANNOTATION_SIZE = 64;  // 63 characters
constexpr int MENU_COMMAND_SIZE = 128;    // 127 characters
constexpr int MENU_NAME_SIZE = 31;        // 30 characters
constexpr int MENU_TITLE_SIZE = 96;       // 95 characters
// A menu file's lines are read in pieces of this many characters.
constexpr int MENU_LINE_MAX = 255;

inline constexpr const char* MENU_COMMAND_LABEL = " OPTION ===>";
inline constexpr const char* MENU_NAME_NULLROW = "DLGNULLROW";
inline constexpr const char* MENU_NAME_OPTION = "MENUOPTION";
inline constexpr const char* MENU_NAME_VERB = "MENUVERB";
inline constexpr const char* MENU_NAME_ANNOTATION = "MENUANNOTATION";

struct MenuOption {
    char option[MENU_OPTION_SIZE];
    char verb[MENU_VERB_SIZE];
    char annotation[MENU_ANNOTATION_SIZE];
    char command[MENU_COMMAND_SIZE];
};

// One menu read into memory, a node of the session's menu cache.
struct MenuDef {
    SListNode link;
    MenuOption options[MENU_OPTIONS_MAX];
    int32_t count;
    char name[MENU_NAME_SIZE];   // the name it was loaded under (exact)
    char title[MENU_TITLE_SIZE];
};

// A jump option and the command it runs.
struct JumpOption {
    const char* option;
    const char* command;
};
// The two jump tables, ended by an empty option.
extern const JumpOption JumpOptionsLegacy[];
extern const JumpOption JumpOptionsModern[];

// --- Reading ---------------------------------------------------------------

// Reads a menu file's records into def (whose name is set) from an open
// stream. False after one message naming the menu and, for an option
// record, its number (counted from 1 without the title and empty lines).
// An empty file gives an empty title and no options.
bool MenuDefRead(Session* session, FILE* file, MenuDef* def);

// --- Cache -------------------------------------------------------------------

// The cached menu of that exact name, or null.
MenuDef* MenuCacheFind(Session* session, const char* name);
// Frees one MenuDef that is no longer in the cache.
void MenuDefFree(Session* session, MenuDef* menu);
// Takes the menu of that exact name out of the cache and frees it.
void MenuCacheDrop(Session* session, const char* name);
// Takes every menu out of the cache and frees it (after a display font
// change, and at the end of the program).
void MenuCacheFree(Session* session);
// The same, under the name the other parts of this program use.
void MenuCacheClear(Session* session);
// The menu shown last; null when none (or it left the cache).
MenuDef* MenuCurrent(Session* session);

// --- Panels ------------------------------------------------------------------

// Shows the menu panel of that name, reading the file when the cache does
// not hold it (always with ZCACHE.MENUS other than "TRUE"), and pushes a
// "menu" frame unless that menu's frame is on top already. False after a
// message when the file is missing or faulty: then neither the screen nor
// the frame stack changes.
bool MenuDefLoad(Session* session, const char* name);
// The same without the result: the MENU, KEYS and WINDOW commands.
void MenuShow(Session* session, const char* name);
// The 3270 ENTER on a menu panel: an option character runs its command, a
// text "x.y" runs the jump option =x.y, any other text runs as a command,
// an empty field shows the menu again.
void MenuOptionEnter(Session* session);
// When a menu panel is on top, posts "MENU <name>" so it is shown again
// (after SWAP and SPLITF).
void MenuReshow(Session* session);

// --- Jump options --------------------------------------------------------------

// Runs a jump option (the text after "=") of the menu style's table: closes
// every task and file list, lays the primary menu's frame under it and runs
// its command. 0 when done; -1 after "Invalid jump option '%s'" for an
// option the table lacks or a menu style without a table.
int JumpOptionRun(Session* session, const char* option);
// The same for the command executor: a leading "=" is skipped; false for
// an unknown jump (the message is out).
bool MenuJump(Session* session, const char* target);
// The command of a jump option in a table (the option compared upper-cased,
// exactly); null when the table lacks it.
const char* JumpOptionCommand(const JumpOption* table, const char* option);

// --- Primary menu --------------------------------------------------------------

// The menu style ZMENUSTYLE names. Every reader of the setting compares it
// this one way: blanks around it ignored, letters in any case.
enum MenuStyle3270 : int { MENU_STYLE_OTHER = 0, MENU_STYLE_LEGACY, MENU_STYLE_MODERN };
MenuStyle3270 MenuStyleOf(Session* session);

// Shows the primary menu of ZMENUSTYLE: "legacy" or "modern"; nothing for
// another style.
void MenuShowPrimary(Session* session);
// Sets ZPRIMETITLE from the menu style and the 3270 ENTER key setting.
void MenuPrimeTitleSet(Session* session);

// --- PFSHOW ----------------------------------------------------------------------

// Builds the screen again so the function-key legend rows follow the
// ZPFSHOW settings, invalidates all its rows and rebuilds the visible rows
// of the current task.
void ScreenRebuildForLegend(Session* session);
// PFSHOW [ON|OFF]: toggles or sets ZPFSHOW, builds the screen again with or
// without the function-key legend rows and shows the top context anew.
void PfShowCommand3270(Session* session, const char* operand);
