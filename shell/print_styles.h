// Print styles: named page settings kept as "<NAME>.pstl" control files
// along ZPATH.PRINTSTYLES (read from the first folder that holds the file,
// written into the first folder). ZPRNSTYLE names the style printing uses.
// Both programs maintain styles through these functions; the property sheet
// each program shows is its own.
#pragma once

#include <cstddef>

#include "core/fixed_text.h"

struct Session;

constexpr int PSTL_KEYS = 25;
constexpr int PSTL_NAME_MAX = 15;
constexpr const char* PSTL_EXT = ".pstl";
constexpr const char* PSTL_PATH_VAR = "ZPATH.PRINTSTYLES";

// The rows of a style in file order.
enum PrintStyleKey : int {
    PSK_NAME, PSK_DESCRIBE, PSK_TOPMARG, PSK_BOTMARG, PSK_LEFTMARG, PSK_RIGHTMARG,
    PSK_HDWTOPMARG, PSK_HDWBOTMARG, PSK_HDWLEFTMARG, PSK_HDWRIGHTMARG,
    PSK_HDRSHOW, PSK_RULERINHDR, PSK_HDRTEXT, PSK_HDRALIGN, PSK_HDRSPACE,
    PSK_FTRSHOW, PSK_RULERINFTR, PSK_FTRTEXT, PSK_FTRALIGN, PSK_FTRSPACE,
    PSK_FOLDATCOLUMN, PSK_FOLD, PSK_FORMFEED, PSK_COLOR, PSK_LINENUMBERS,
};

// A row of the style editor; its file keyword is PrintStyleKeys[row].
struct PrintStyleKeyRow {
    const char* property;  // the property-sheet name
    const char* typeSpec;  // the property-sheet type
    const char* fallback;  // the value of a new style and of a missing line
    int width;             // characters the value keeps
};
extern const PrintStyleKeyRow PrintStyleRows[PSTL_KEYS];

// One style's 25 values as text, in the order of PrintStyleRows.
struct PrintStyleText {
    FixedText<95> value[PSTL_KEYS];
};

void PrintStyleDefaults(PrintStyleText* style);
// Stores a value in its row, cut to the row's width.
void PrintStyleSet(PrintStyleText* style, int key, const char* value);
const char* PrintStyleGet(const PrintStyleText* style, int key);

// Reads <name>.pstl: the defaults, then every known keyword of the first 25
// lines. 0, or -1 after the control-file message.
int PrnStyleRead(Session* session, const char* name, PrintStyleText* style);
// "Property=value" of the sheet into its row (the name cut to 15
// characters). 0, or -1 for an unknown property or no '='.
int PrnStyleApply(Session* session, PrintStyleText* style, const char* item);
// The checks before a write, each failure shown: name and (when asked)
// description given, the name made of letters, digits and '-' (it is
// upper-cased here), at most 15 characters. 0 or -1.
int PrnStyleValidate(Session* session, PrintStyleText* style, bool needDescription);
// Writes the 25 lines into the first folder and makes the style the active
// one. The result of the write (0 or -1).
int PrnStyleWrite(Session* session, const PrintStyleText* style);

// Whether <name>.pstl lies in a folder of the list.
bool PrnStyleExists(Session* session, const char* name);
// Deletes the first folder's <name>.pstl that the list finds. DEFAULT and
// RAW are refused; deleting the active style makes DEFAULT active (said so).
// 0, or -1 after a message.
int PrnStyleDelete(Session* session, const char* name);
// Keeps ZPRNSTYLE on a style that exists: when its file is gone and the last
// rename (RenameObj.From, RenameObj.To) moved it, the new name; otherwise
// DEFAULT. True when ZPRNSTYLE changed.
bool PrnStyleActiveRepair(Session* session);
