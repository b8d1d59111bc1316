// The tables of ryx3270's global command executor: the command table, the
// panel names DIALOG knows, and the new-item panels of the list panels.
#include "global_cmd_3270.h"

#include <cstring>

#include "shell/printer_setup.h"

namespace r3270 {

// Holds the fixed data that the command executor looks words and panel names up in: the global
// commands, the panel names DIALOG accepts, and a small map from list panels to the panels that
// create a new item. A command row ties a word to an id, and the id does not follow the row
// position: BOTTOM stands fifth but carries 78, and WINSTEPV (71) stands before WINTILEH (70). A
// new command therefore goes in at its sorted place with an unused id, and the row constant in the
// header grows with it, because the array bound counts the closing empty row too. Among the panel
// names only PRNSETUP starts out with a launcher. The lookup at the end reads only the list-panel
// map and leaves the other two tables alone.
constexpr CmdTableRow GlobalCmdTable3270[GLOBAL_CMD_3270_ROWS + 1] = {
    {"ABOUT", G3CMD_ABOUT, 0},
    {"ALIASCMD", G3CMD_ALIASCMD, 0},
    {"ALIASPRF", G3CMD_ALIASPRF, 0},
    {"BACKUP", G3CMD_BACKUP, 1},
    {"BOTTOM", G3CMD_BOTTOM, 1},
    {"BROWSE", G3CMD_BROWSE, 1},
    {"CLOSEALL", G3CMD_CLOSEALL, 1},
    {"CODCMPFNEW", G3CMD_CODCMPFNEW, 0},
    {"CODCMPFOLD", G3CMD_CODCMPFOLD, 0},
    {"CODCNVCHAR", G3CMD_CODCNVCHAR, 0},
    {"CODCNVFTOF", G3CMD_CODCNVFTOF, 0},
    {"CODCNVFTOV", G3CMD_CODCNVFTOV, 0},
    {"CODCNVVTOF", G3CMD_CODCNVVTOF, 0},
    {"CODCNVVTOV", G3CMD_CODCNVVTOV, 0},
    {"CODCOPYL", G3CMD_CODCOPYL, 0},
    {"CODCREATE", G3CMD_CODCREATE, 0},
    {"CODFILESCAN", G3CMD_CODFILESCAN, 0},
    {"CODREPLACE", G3CMD_CODREPLACE, 0},
    {"COLORS", G3CMD_COLORS, 0},
    {"COMPARE", G3CMD_COMPARE, 0},
    {"COMPAREDIR", G3CMD_COMPAREDIR, 0},
    {"CONVERT", G3CMD_CONVERT, 0},
    {"DEFAULTS", G3CMD_DEFAULTS, 0},
    {"DELEOL", G3CMD_DELEOL, 1},
    {"DIALOG", G3CMD_DIALOG, 0},
    {"DIALOGTEST", G3CMD_DIALOGTEST, 0},
    {"DOWN", G3CMD_DOWN, 1},
    {"DRIVELIST", G3CMD_DRIVELIST, 0},
    {"EDIT", G3CMD_EDIT, 1},
    {"EDITCLRWORDS", G3CMD_EDITCLRWORDS, 0},
    {"EDITOPTIONS", G3CMD_EDITOPTIONS, 0},
    {"END", G3CMD_END, 1},
    {"EPCMD", G3CMD_EPCMD, 0},
    {"EXIT", G3CMD_EXIT, 1},
    {"FILELIST", G3CMD_FILELIST, 0},
    {"FILESCAN", G3CMD_FILESCAN, 0},
    {"FLISTOPEN", G3CMD_FLISTOPEN, 0},
    {"FLISTOPTIONS", G3CMD_FLISTOPTIONS, 0},
    {"FONTSET", G3CMD_FONTSET, 0},
    {"FUNCTION", G3CMD_FUNCTION, 0},
    {"GENOPTIONS", G3CMD_GENOPTIONS, 0},
    {"HELP", G3CMD_HELP, 0},
    {"HELPTOCRFIND", G3CMD_HELPTOCRFIND, 0},
    {"KEYS", G3CMD_KEYS, 1},
    {"LEFT", G3CMD_LEFT, 1},
    {"MENU", G3CMD_MENU, 0},
    {"MULTILIST", G3CMD_MULTILIST, 0},
    {"NEW", G3CMD_NEW, 0},
    {"OPEN", G3CMD_OPEN, 0},
    {"PATHS", G3CMD_PATHS, 0},
    {"PCMDEDIT", G3CMD_PCMDEDIT, 0},
    {"PCMDFILELIST", G3CMD_PCMDFILELIST, 0},
    {"PFSHOW", G3CMD_PFSHOW, 1},
    {"POPUP", G3CMD_POPUP, 0},
    {"PRINT", G3CMD_PRINT, 1},
    {"PRINTSETUP", G3CMD_PRINTSETUP, 1},
    {"PRINTSTYLE", G3CMD_PRINTSTYLE, 0},
    {"PROFILES", G3CMD_PROFILES, 0},
    {"PROJECTLIST", G3CMD_PROJECTLIST, 0},
    {"REDIT", G3CMD_REDIT, 1},
    {"RETRIEVE", G3CMD_RETRIEVE, 1},
    {"RETURN", G3CMD_RETURN, 1},
    {"RIGHT", G3CMD_RIGHT, 1},
    {"SPLITF", G3CMD_SPLITF, 1},
    {"SPLITH", G3CMD_SPLITH, 1},
    {"SPLITV", G3CMD_SPLITV, 1},
    {"SWAP", G3CMD_SWAP, 1},
    {"SWAPBACK", G3CMD_SWAPBACK, 1},
    {"SYSTEM", G3CMD_SYSTEM, 1},
    {"TOP", G3CMD_TOP, 1},
    {"UP", G3CMD_UP, 1},
    {"USERCMD", G3CMD_USERCMD, 1},
    {"WINDOW", G3CMD_WINDOW, 1},
    {"WINOVERLAY", G3CMD_WINOVERLAY, 1},
    {"WINOVERLAYFULL", G3CMD_WINOVERLAYFULL, 1},
    {"WINSTEPH", G3CMD_WINSTEPH, 1},
    {"WINSTEPV", G3CMD_WINSTEPV, 1},
    {"WINTILEH", G3CMD_WINTILEH, 1},
    {"WINTILEV", G3CMD_WINTILEV, 1},
    {"", 0, 0},
};

// Grouped by first letter; within a letter the order is the order of the
// comparisons.
constexpr DialogChain3270Row DialogNameChain3270[DIALOG_CHAIN_3270_NAMES + 1] = {
    {"ABOUT", nullptr}, {"ADDPATH", nullptr}, {"ALIASCMD", nullptr}, {"AEDITCMD", nullptr}, {"ALIASPRF", nullptr},
    {"AEDITPRF", nullptr},
    {"BACKUP", nullptr},
    {"CHANGE", nullptr}, {"CLRFIELD", nullptr}, {"CLRLIST", nullptr}, {"CLRWORD", nullptr},
    {"CLRWORDNEW", nullptr}, {"CLRWORDS", nullptr}, {"CLRPALETTE", nullptr}, {"COLORLIST", nullptr},
    {"COLORS", nullptr}, {"COMPARE", nullptr}, {"COMPDIR", nullptr}, {"CONVERT1", nullptr}, {"CONVERT2", nullptr},
    {"CONVERT3", nullptr}, {"CONVERT4", nullptr}, {"CONVERT5", nullptr}, {"COPYL", nullptr}, {"COPYOBJ", nullptr},
    {"CREATE", nullptr},
    {"DISPLAYOPT", nullptr}, {"DLGTEST", nullptr}, {"DRIVLIST", nullptr},
    {"ENTERKEY", nullptr},
    {"FILEOPEN", nullptr}, {"FILESCAN", nullptr}, {"FIND", nullptr}, {"FLISTOPT", nullptr}, {"FLSTOPEN", nullptr},
    {"FONT", nullptr}, {"FONTLIST", nullptr}, {"FPNEW", nullptr}, {"FPTYPE", nullptr}, {"FPRECFMF", nullptr},
    {"FPRECFMV", nullptr},
    {"GENOPT", nullptr},
    {"HELPIX", nullptr}, {"HELPTOC", nullptr},
    {"KEYSALT", nullptr}, {"KEYSALTATOZ", nullptr}, {"KEYSBASE", nullptr}, {"KEYSCTRL", nullptr},
    {"KEYSCTRLATOZ", nullptr}, {"KEYSSHFT", nullptr},
    {"LOCATE", nullptr},
    {"MENUSTYLE", nullptr}, {"MULTOPEN", nullptr},
    {"NEWCMDNAME", nullptr}, {"NEWSCHEME", nullptr}, {"NORECORD", nullptr},
    {"PATHS", nullptr}, {"PRNSETUP", PrinterSetupRun}, {"PROJECT", nullptr}, {"PROJADD", nullptr}, {"PROJNEW", nullptr},
    {"PROJLIST", nullptr}, {"PSBOOL", nullptr}, {"PSCHOICE", nullptr}, {"PSLIST", nullptr}, {"PSNUMBER", nullptr},
    {"PSSTRING", nullptr}, {"PSTLLIST", nullptr}, {"PSTLNEW", nullptr},
    {"QRFELCMD", nullptr}, {"QRFEPCMD", nullptr}, {"QRFFLCMD", nullptr}, {"QRFFPCMD", nullptr},
    {"QRFGPCMD", nullptr},
    {"RECENT", nullptr}, {"RENAMEOBJ", nullptr}, {"REPLACE", nullptr},
    {"SAVEAS", nullptr},
    {"TEMPLATE", nullptr}, {"TOCFIND", nullptr},
    {"UCMDNEW", nullptr}, {"USERCMD", nullptr}, {"USERCMD2", nullptr},
    {"VARS", nullptr}, {"VAREDIT", nullptr}, {"VARFIND", nullptr}, {"VARNEW", nullptr},
    {"XCMD", nullptr}, {"XKEYBOARD", nullptr},
    {"", nullptr},
};

namespace {

// One pair of the map below. Both members point at string literals, so a row owns nothing and
// needs no cleanup.
struct NewDialogRow {
    // The search key, spelled in upper case exactly as in DialogNameChain3270.
    const char* listPanel;
    // The panel handed back for that key, which is a name of the same chain, so it can be started
    // by name like any other panel.
    const char* newPanel;
};

// Unlike the two tables above, this one has no empty closing row: its size comes from the
// initializer and the loop below stops at its end. A closing row with null names would break that
// loop, since strcmp would be given a null pointer. The names on both sides occur in
// DialogNameChain3270; a pair added here needs its panels there too if DIALOG is to know them.
constexpr NewDialogRow kNewDialogMap[] = {
    {"ALIASCMD", "AEDITCMD"}, {"ALIASPRF", "AEDITPRF"}, {"CLRWORDS", "CLRWORDNEW"}, {"COLORLIST", "NEWSCHEME"},
    {"FPTYPE", "FPNEW"},      {"MULTOPEN", "ADDPATH"},  {"NORECORD", "NEWCMDNAME"}, {"PROJLIST", "PROJNEW"},
    {"PSTLLIST", "PSTLNEW"},  {"USERCMD", "UCMDNEW"},   {"VARS", "VARNEW"},
};

} // namespace

// Searches the map from the top and returns the partner of the first row whose key matches.
// "PROJLIST" gives "PROJNEW", while "PROJNEW" itself gives null, because only the list side is
// compared. The result is a string literal that stays valid for the whole run and must not be
// freed or written to.
const char* NewDialogFor(const char* listPanel)
{
    // strcmp needs two real strings, so a null name is answered here, with the same result as an
    // unknown one.
    if (listPanel == nullptr)
        return nullptr;
    // The comparison is exact and case-sensitive, with no trimming or prefix match: "CLRWORDS"
    // finds "CLRWORDNEW", but "CLRWORD" and "clrwords" find nothing. With two rows for one key the
    // later would never be reached.
    for (const NewDialogRow& row : kNewDialogMap)
        if (strcmp(row.listPanel, listPanel) == 0)
            return row.newPanel;
    // An empty name also ends up here, since no row has an empty key. Callers have to test for
    // null before using the result as a panel name.
    return nullptr;
}

} // namespace r3270
