// The help's tables and the pure functions both programs use to open it.
#include "shell/help_topics.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/command_tables.h"

// Holds the tables of the help and turns them into list rows, FIND commands and command lines. A
// row of the contents is padded by HelpTocRow, shown by HelpTocDisplayText with blanks in place of
// its keyword, and turned back by HelpTocBrowseArgs into the heading to find in the general help
// file. The contents functions read the list HelpTocListSet chose last, so a program with its own
// list sets it before using them. FIND and RFIND share a HelpTocSearch that carries the text and
// the last hit from one call to the next.
const char* const HelpTocList[] = {
    "CHAPTER: Introduction",
    "TOPIC: Feature Summary",
    "TOPIC: Control Files",
    "TOPIC: Starting RYX/Quillframe",
    "TOPIC: Command Options for RYXGUI.EXE",
    "TOPIC: Ending an RYX/Quillframe Session",
    "CHAPTER: Getting Started",
    "TOPIC: Keyboard",
    "TOPIC: Technical Support",
    "CHAPTER: Graphical User Interface",
    "TOPIC: 3270 Mode",
    "TOPIC: Process Model",
    "TOPIC: Setting Window Size",
    "TOPIC: Main Window",
    "TOPIC: Menu Bar",
    "TOPIC: Edit Window",
    "TOPIC: RYX/Quillframe Dialogs",
    "TOPIC: Common Open Dialog",
    "TOPIC: File List Dialog",
    "CHAPTER: Main Menu",
    "TOPIC: FILE Menu",
    "TOPIC: EDIT Menu",
    "TOPIC: SEARCH Menu",
    "TOPIC: UTILITY Menu",
    "TOPIC: OPTIONS Menu",
    "TOPIC: WINDOW Menu",
    "TOPIC: HELP Menu",
    "CHAPTER: Command Interface",
    "TOPIC: Command Keys",
    "TOPIC: Traveling Keys",
    "TOPIC: Selection Keys",
    "TOPIC: Function Keys",
    "CHAPTER: Using the Mouse",
    "TOPIC: Selection Mode",
    "TOPIC: Position the Cursor",
    "TOPIC: Select a Portion of a Line",
    "TOPIC: Select a Line",
    "TOPIC: Select a Group of Lines",
    "TOPIC: Selecting a Rectangular Area",
    "TOPIC: Cancel Selection",
    "TOPIC: Popup Menu",
    "TOPIC: Cut Selection",
    "TOPIC: Copy Selection",
    "TOPIC: Paste Selection",
    "TOPIC: Columns Paste",
    "TOPIC: Paste to Replace Selection",
    "TOPIC: Type to Replace Selection",
    "TOPIC: Delete Selection",
    "TOPIC: Print Selection",
    "CHAPTER: Fonts",
    "TOPIC: Dialog Font",
    "TOPIC: Edit Font",
    "TOPIC: Print Font",
    "TOPIC: Edit Font Considerations",
    "TOPIC: Print Font Considerations",
    "TOPIC: Using Wordpad to Print",
    "CHAPTER: Quickstart Tutorial",
    "TOPIC: Edit a New Empty File",
    "TOPIC: Moving Around the Screen",
    "TOPIC: Executing Primary Commands",
    "TOPIC: Executing Line Commands",
    "TOPIC: Scrolling the Display",
    "TOPIC: Summary 1",
    "TOPIC: Inserting Text in Existing Line",
    "TOPIC: Overtyping Text in Existing Line",
    "TOPIC: Insert New Lines in Existing File",
    "TOPIC: Deleting Lines in Existing File",
    "TOPIC: Summary 2",
    "TOPIC: Finding Text",
    "TOPIC: Changing Text",
    "TOPIC: Summary 3",
    "TOPIC: Repeat Lines in Place",
    "TOPIC: Copy Lines to a New Location",
    "TOPIC: Move Lines to a New Location",
    "TOPIC: Summary 4",
    "TOPIC: Saving Modified File",
    "TOPIC: Exit With Save",
    "TOPIC: Exit Without Save",
    "TOPIC: Summary 5",
    "CHAPTER: Find, Change, and Exclude",
    "TOPIC: Basic Find and Change Format",
    "TOPIC: FIND/CHANGE Relationship",
    "TOPIC: FIND/CHANGE/EXCLUDE Relationship",
    "TOPIC: Specifying Strings",
    "SUBTOPIC: Simple Strings",
    "SUBTOPIC: Delimited Strings",
    "SUBTOPIC: Exact Match Character Strings",
    "SUBTOPIC: Hex Strings",
    "SUBTOPIC: Picture Strings",
    "TOPIC: Limiting Search and Replace Functions",
    "SUBTOPIC: Label Range Search",
    "SUBTOPIC: Column Search",
    "SUBTOPIC: Direction of Search",
    "TOPIC: Context Constraint",
    "CHAPTER: Colorization of Program Source",
    "TOPIC: Colorization",
    "CHAPTER: Dialog Manager",
    "TOPIC: Theory of Operation",
    "TOPIC: Creating a Macro",
    "TOPIC: Presenting a Dialog",
    "CHAPTER: Dialog Definition Language",
    "TOPIC: Introduction",
    "TOPIC: Language Rules",
    "TOPIC: Variables",
    "TOPIC: Syntax",
    "TOPIC: Constraints",
    "CHAPTER: C Interpreter",
    "TOPIC: INCLUDE",
    "TOPIC: PROGRAM",
    "TOPIC: COMMENT",
    "TOPIC: VARIABLE DECLARATION",
    "TOPIC: VARIABLE TYPE",
    "TOPIC: CONSTANTS",
    "TOPIC: POINTER",
    "TOPIC: ARRAYS",
    "TOPIC: INITIALIZERS",
    "TOPIC: VARIABLE VALUES",
    "TOPIC: ESCAPE SEQUENCES",
    "TOPIC: END OF STATEMENT CHARACTER",
    "TOPIC: FUNCTION DECLARATION",
    "TOPIC: FUNCTION BODY",
    "TOPIC: IF",
    "TOPIC: WHILE",
    "TOPIC: SWITCH",
    "TOPIC: CONDITIONAL EXPRESSION",
    "TOPIC: COMPOUND CONDITIONAL EXPRESSION",
    "TOPIC: ARITHMETIC EXPRESSION",
    "TOPIC: COMPOUND ARITHMETIC EXPRESSION",
    "TOPIC: DATA TYPE COERCION",
    "TOPIC: DIRECT STRING COMPARE",
    "TOPIC: ASSIGN STATEMENT",
    "TOPIC: RETURN STATEMENT",
    "TOPIC: FUNCTION CALL",
    "TOPIC: Non-supported Features of Standard C",
    "TOPIC: Epilogue",
    "CHAPTER: C Library Functions",
    "TOPIC: DATE",
    "TOPIC: DLLEPREGISTER",
    "TOPIC: DLLEPCALL",
    "TOPIC: FILECLOSE",
    "TOPIC: FILECOPY",
    "TOPIC: FILEDELETE",
    "TOPIC: FILEEXIST",
    "TOPIC: FILEISDIR",
    "TOPIC: FILEOPEN",
    "TOPIC: FILEPRINT",
    "TOPIC: FILERECREAD",
    "TOPIC: FILERECWRITE",
    "TOPIC: GETENV",
    "TOPIC: MSG",
    "TOPIC: NEGATE",
    "TOPIC: PUTENV",
    "TOPIC: STRCAT",
    "TOPIC: STRCENTER",
    "TOPIC: STRCMP",
    "TOPIC: STRCOMPOSE",
    "TOPIC: STRCPY",
    "TOPIC: STRDELSUBSTR",
    "TOPIC: STRFINDLAST",
    "TOPIC: STRFINDSUBSTR",
    "TOPIC: STRGENSTR",
    "TOPIC: STRGETSUBSTR",
    "TOPIC: STRINSSUBSTR",
    "TOPIC: STRISALNUM",
    "TOPIC: STRISALPHA",
    "TOPIC: STRISDIGIT",
    "TOPIC: STRISINSET",
    "TOPIC: STRISLOWER",
    "TOPIC: STRISUPPER",
    "TOPIC: STRLEN",
    "TOPIC: STRLWR",
    "TOPIC: STRNCMP",
    "TOPIC: STRNCPY",
    "TOPIC: STROVLSUBSTR",
    "TOPIC: STRPARSE",
    "TOPIC: STRPARSEX",
    "TOPIC: STRPARSEWORD",
    "TOPIC: STRREV",
    "TOPIC: STRSTRIPLEADING",
    "TOPIC: STRSTRIPTRAILING",
    "TOPIC: STRUPR",
    "TOPIC: TRACE",
    "TOPIC: TIME",
    "CHAPTER: RYXservice Function",
    "TOPIC: CMD",
    "TOPIC: DIALOG",
    "TOPIC: QUERY",
    "TOPIC: SET",
    "TOPIC: VGET",
    "TOPIC: VPUT",
    "TOPIC: VDELETE",
    "TOPIC: VPERSIST",
    "CHAPTER: Calling External Programs",
    "",
};

// QrfListRows keeps this order and stops at the first empty text, so an empty entry in the middle
// would hide the ones behind it.
const char* const QrfEditLineCmdList[] = {
    "Introduction", ".",  "(",    "((", ")",  "))", "<",  "<<", ">",   ">>", "A",  "B",  "BNDS", "C",  "CC",
    "COLS",         "D",  "DD",   "F",  "I",  "L",  "LC", "LCC", "M",  "MM", "MASK", "MD", "MDD", "O", "OO",
    "R",            "RR", "S",    "TABS", "TE", "TF", "TJ", "TS", "UC", "UCC", "X", "XX", "Z",  "ZZ", "",
};

const char* const QrfFileListLineCmdList[] = {
    "Introduction",     "E or EE (edit)",    "B or BB (browse",  "C or CC (copy)",
    "M or MM (move)",   "R or RR (rename)",  "D or DD (delete)", "X or XX (exclude)",
    "P or PP (print)",  "I or II (info)",    "U or UU (user cmd)", "",
};

// Several dialogs may share one topic, as the KEYS panels do. The key becomes a file name through
// HelpFileOfKey: "GPCMD" gives "help_gpcmd.txt". The row of nulls ends the search in
// DialogHelpFind and must stay last.
const DialogHelpRow DialogHelpMap[] = {
    {"AEDITCMD", "ALIASCMD", "GPCMD"},
    {"ALIASCMD", "ALIASCMD", "GPCMD"},
    {"AEDITPRF", "ALIASPRF", "GPCMD"},
    {"ALIASPRF", "ALIASPRF", "GPCMD"},
    {"CHANGE", "CHANGE", "EPCMD"},
    {"CLRFIELD", "COLORIZATION", "GENERAL"},
    {"CLRMODE", "COLORIZATION", "GENERAL"},
    {"CLRNEW", "COLORIZATION", "GENERAL"},
    {"CLRTYPE", "COLORIZATION", "GENERAL"},
    {"CLRWORD", "COLORIZATION", "GENERAL"},
    {"WORDNEW", "COLORIZATION", "GENERAL"},
    {"WORDS", "COLORIZATION", "GENERAL"},
    {"COLORS", "COLORS", "GPCMD"},
    {"COMPARE", "COMPARE", "GPCMD"},
    {"COMPDIR", "COMPAREDIR", "GPCMD"},
    {"CONVERT1", "CONVERT", "GPCMD"},
    {"CONVERT2", "CONVERT", "GPCMD"},
    {"CONVERT3", "CONVERT", "GPCMD"},
    {"CONVV1", "CONVERT", "GPCMD"},
    {"CONVV2", "CONVERT", "GPCMD"},
    {"CONVF1", "CONVERT", "GPCMD"},
    {"CONVF2", "CONVERT", "GPCMD"},
    {"CONVF3", "CONVERT", "GPCMD"},
    {"CONVF4", "CONVERT", "GPCMD"},
    {"CONVC1", "CONVERT", "GPCMD"},
    {"DLGTEST", "DIALOGTEST", "GPCMD"},
    {"VARS", "DIALOGTEST", "GPCMD"},
    {"VARS2", "DIALOGTEST", "GPCMD"},
    {"DRIVLIST", "DRIVELIST", "GPCMD"},
    {"EDOPT", "EDOPTDSP", "GPCMD"},
    {"EDOPTGEN", "EDOPTGEN", "GPCMD"},
    {"FILESCAN", "FILESCAN", "GPCMD"},
    {"FILTERS", "FILTERS", "GPCMD"},
    {"FILTERS2", "FILTERS", "GPCMD"},
    {"FIND", "FIND", "EPCMD"},
    {"FLISTOPT", "FLISTOPTIONS", "GPCMD"},
    {"FLSTOPEN", "File Open Dialog", "GPCMD"},
    {"FONT", "Dialog Font", "GENERAL"},
    {"FONTMENU", "Dialog Font", "GENERAL"},
    {"FPNEW", "PROFILES", "GPCMD"},
    {"FPTYPE", "PROFILES", "GPCMD"},
    {"FPRECFM", "PROFILES", "GPCMD"},
    {"FPRECFMF", "PROFILES", "GPCMD"},
    {"FPRECFMV", "PROFILES", "GPCMD"},
    {"GENOPT", "GENOPTIONS", "GPCMD"},
    {"IMPORT", "IMPORT", "EPCMD"},
    {"KEYS", "KEYS", "GPCMD"},
    {"KEYSALT", "KEYS", "GPCMD"},
    {"KEYSATOZ", "KEYS", "GPCMD"},
    {"KEYSBASE", "KEYS", "GPCMD"},
    {"KEYSCTRL", "KEYS", "GPCMD"},
    {"KEYSRCTL", "KEYS", "GPCMD"},
    {"KEYSSHFT", "KEYS", "GPCMD"},
    {"LOCATE", "LOCATE", "EPCMD"},
    {"MULTOPEN", "MULTILIST", "GPCMD"},
    {"PATHS", "PATHS", "GPCMD"},
    {"POPUP", "EDITGENOPT", "GPCMD"},
    {"PRNSTYLE", "PRINTSTYLE", "GPCMD"},
    {"PROJECT", "PROJECTLIST", "GPCMD"},
    {"PROJNEW", "PROJECTLIST", "GPCMD"},
    {"PROJOPEN", "PROJECTLIST", "GPCMD"},
    {"RECENT", "REDIT", "GPCMD"},
    {"TEMPLATE", "TEMPLATE", "EPCMD"},
    {"USERCMD", "USERCMD", "GPCMD"},
    {"USERCMD2", "USERCMD", "GPCMD"},
    {"XCMD", "SYSTEM", "GPCMD"},
    {"XKEYBRD", "XKEYBOARD", "EPCMD"},
    {nullptr, nullptr, nullptr},
};

// Indexed by the result of HelpTableOfWord, so the order must match the tables passed there: edit,
// global, file list.
const char* const HelpCommandFiles[3] = {"help_epcmd.txt", "help_gpcmd.txt", "help_fpcmd.txt"};

namespace {

// One level of the contents, read in both directions: from keyword to indent when a row is shown,
// from indent back to keyword when a shown row is opened.
struct TocKeyword {
    const char* keyword; // with its blank
    const char* indent;  // what the list shows in its place
};

// The lengths of the indents (0, 3 and 6) must stay different, because KeywordOfIndent tells the
// levels apart by nothing else. KeywordOfRow falls back on the last entry by its index.
constexpr TocKeyword kTocKeywords[] = {
    {"CHAPTER: ", ""},
    {"TOPIC: ", "   "},
    {"SUBTOPIC: ", "      "},
};

// Compares only the start of the row, so "SUBTOPIC: Hex Strings" is not taken for a "TOPIC: " row
// although it contains that keyword.
const TocKeyword& KeywordOfRow(const char* row)
{
    for (const TocKeyword& k : kTocKeywords)
        if (strncmp(row, k.keyword, strlen(k.keyword)) == 0)
            return k;
    // A row without a known keyword is treated as a subtopic, so HelpTocDisplayText cuts its first
    // 10 characters.
    return kTocKeywords[2];
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// char above 127 can have.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Takes blanks off both ends and keeps those inside. A text of blanks alone gives an empty one;
// without that check the substr below would start at npos and throw.
std::string Trimmed(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The keyword of a list text by its count of leading blanks.
const char* KeywordOfIndent(size_t blanks)
{
    for (const TocKeyword& k : kTocKeywords)
        if (strlen(k.indent) == blanks)
            return k.keyword;
    // Any other count of blanks gives no keyword, and the FIND then looks for the bare title.
    return "";
}

// A path as the command line reads it behind /B: in double quotes when a
// blank would split it.
std::string BrowseName(const std::string& path)
{
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string Cut(std::string s, size_t max)
{
    if (s.size() > max)
        s.resize(max);
    return s;
}

// Looks for lastFind, which must already be in upper case, in the padded rows from start on. The
// keyword is part of the searched text, so "CHAPTER" finds the chapter rows. A miss leaves *row as
// it was.
TocSearchResult SearchFrom(HelpTocSearch* state, int start, int* row)
{
    for (int i = start; i < HelpTocCount(); i++) {
        if (Upper(HelpTocRow(i)).find(state->lastFind) == std::string::npos)
            continue;
        state->lastHit = i;
        *row = i;
        return TOC_HIT;
    }
    // With no last hit the next RFIND begins at the first row.
    state->lastHit = -1;
    return TOC_NOT_FOUND;
}

} // namespace

// Counts the entries before the empty text that ends the list; that text itself is not counted.
int HelpListCount(const char* const* list)
{
    int n = 0;
    while (list[n][0] != '\0')
        n++;
    return n;
}

namespace {

// The list is not copied, so one given to HelpTocListSet must stay valid as long as it is in use.
const char* const* g_toc = HelpTocList;

} // namespace

// Leaves the search state alone: the last FIND text and hit carry over to the new list.
void HelpTocListSet(const char* const* list)
{
    g_toc = list != nullptr ? list : HelpTocList;
}

const char* const* HelpTocListActive()
{
    return g_toc;
}

int HelpTocCount()
{
    return HelpListCount(g_toc);
}

// There is no range check: i must be from 0 to HelpTocCount() - 1. A row longer than
// HELP_TOC_WIDTH is cut to it.
std::string HelpTocRow(int i)
{
    std::string row = g_toc[i];
    row.resize(HELP_TOC_WIDTH, ' ');
    return row;
}

// Takes what follows the first run of blanks. "TOPIC: Menu Bar" has its blank at 6, so the title
// starts at 7 and is 37 characters long with its padding.
std::string HelpTocTitle(int i)
{
    std::string row = HelpTocRow(i);
    size_t blank = row.find(' ');
    size_t start = row.find_first_not_of(' ', blank);
    return start == std::string::npos ? "" : row.substr(start);
}

// The keyword's length is cut from the padded row and the indent put in front: a topic loses 7
// characters and gains 3 blanks, which leaves 40 of the 44.
std::string HelpTocDisplayText(int i)
{
    const TocKeyword& k = KeywordOfRow(g_toc[i]);
    return k.indent + HelpTocRow(i).substr(strlen(k.keyword));
}

// The padding also keeps levels apart: the chapter "Introduction" has a title of 35 characters and
// the topic of that name one of 37, so neither is found for the other.
int HelpTocIndexOfTitle(const std::string& title)
{
    for (int i = 0; i < HelpTocCount(); i++)
        if (HelpTocTitle(i) == title)
            return i;
    return -1;
}

const DialogHelpRow* DialogHelpFind(const DialogHelpRow* map, const char* dialog)
{
    if (dialog == nullptr)
        return nullptr;
    // The compare is case-sensitive, which is why the caller has to pass the name in upper case.
    for (const DialogHelpRow* row = map; row->dialog != nullptr; row++)
        if (strcmp(row->dialog, dialog) == 0)
            return row;
    return nullptr;
}

// A null or empty value gives a lone backslash, so the result always ends in one and a file name
// can be appended directly.
std::string HelpFolderOf(const char* zpathHelp)
{
    std::string folder = zpathHelp != nullptr ? zpathHelp : "";
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

// Builds the open switch and a chain of commands split by semicolons inside /s'...'. For "KEYS"
// without a subtopic the chain starts with FIND "TOPIC: KEYS", then sets and locates the label
// .help and goes up one line. With a subtopic a second FIND follows the first instead. file and
// topic must not be null.
std::string HelpTopicArgs(const std::string& folder, const char* file, const char* topic, const char* subtopic)
{
    std::string args = "/B" + BrowseName(folder + file) + " /s'FIND \"TOPIC: " + topic + "\"";
    if (subtopic == nullptr)
        args += ";.help;locate .help;up 1;reset;cursor'";
    else
        args += std::string(";FIND C\" ") + subtopic + "\";reset;cursor'";
    return Cut(args, HELP_ARGS_MAX);
}

// Undoes HelpTocDisplayText: "   Menu Bar" with its padding has 3 leading blanks, which stand for
// "TOPIC: ", and the trimmed title makes the command FIND "TOPIC: Menu Bar".
std::string HelpTocBrowseArgs(const std::string& folder, const std::string& selected)
{
    size_t blanks = selected.find_first_not_of(' ');
    // For a text of blanks alone the search gives npos; its length is used as the indent instead.
    if (blanks == std::string::npos)
        blanks = selected.size();
    std::string args = "/B" + BrowseName(folder + "help_general.txt") + " /s'FIND \"" + KeywordOfIndent(blanks) +
                       Trimmed(selected) + "\";.help;locate .help;up 1;reset'";
    return Cut(args, HELP_ARGS_MAX);
}

std::string HelpProcessCommandLine(const char* programPath, const std::string& args)
{
    return std::string("\"") + programPath + "\" " + args;
}

std::string HelpFileOfKey(const char* key)
{
    std::string name = std::string("help_") + key + ".txt";
    for (char& c : name)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return name;
}

HelpOperand HelpOperandParse(const char* operand)
{
    // The cut comes before the leading blanks are skipped, so those count towards the 255
    // characters. A null operand is read as an empty one.
    std::string text = Upper(Cut(operand != nullptr ? operand : "", HELP_OPERAND_MAX));
    // Without a non-blank character the search gives npos, and min turns that into the whole
    // length, so the text becomes empty.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    struct Prefix {
        const char* word;
        HelpOperandKind kind;
        bool takesTopic;
    };
    static constexpr Prefix kPrefixes[] = {
        {"FAQ", HELP_FAQ, false},
        {"LICENSE", HELP_LICENSE, false},
        {"README", HELP_README, true},
        {"CTAGS", HELP_CTAGS, true},
    };
    for (const Prefix& p : kPrefixes) {
        size_t n = strlen(p.word);
        // Only the first n characters are compared and no blank has to follow: "README EDIT" gives
        // the topic "EDIT", and "READMEX" gives "X". A text shorter than the word never matches.
        if (text.compare(0, n, p.word) != 0)
            continue;
        std::string rest = p.takesTopic ? text.substr(n) : "";
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
        return {p.kind, rest};
    }
    // Nothing but blanks, or no operand at all, asks for the help of the current context.
    if (text.empty())
        return {HELP_CONTEXT, ""};
    return {HELP_WORD, text};
}

// The order of the tables decides for a word that several of them know: the first wins. A null
// table is skipped, so a program may leave one out without shifting the indexes.
int HelpTableOfWord(Session* session, const CmdTableRow* const tables[3], const char* word)
{
    for (int t = 0; t < 3; t++)
        if (tables[t] != nullptr && CommandTableLookup(session, tables[t], word) >= 0)
            return t;
    return -1;
}

TocSearchResult HelpTocFind(HelpTocSearch* state, const char* text, int* row)
{
    std::string find = Upper(text != nullptr ? text : "");
    // An empty text leaves the state untouched, so RFIND still goes on with the earlier text and
    // hit.
    if (find.empty())
        return TOC_EMPTY;
    // Stored before the search, so the text stays the last FIND text even when nothing is found.
    state->lastFind = find;
    return SearchFrom(state, 0, row);
}

// After FIND "summary" hits row 1, "Feature Summary", this starts at row 2 and reaches "Summary
// 1".
TocSearchResult HelpTocRfind(HelpTocSearch* state, int* row)
{
    if (state->lastFind.empty())
        return TOC_EMPTY;
    int start = state->lastHit + 1;
    // The second test covers a hit on the last row, and also a hit kept from a longer list when a
    // shorter one has been set since.
    if (state->lastHit < 0 || start >= HelpTocCount())
        start = 0;
    return SearchFrom(state, start, row);
}

// Each call returns the same object, created on the first one, so a FIND and a later RFIND from
// different callers work on one state. The caller must not delete it.
HelpTocSearch* HelpTocSearchState()
{
    static HelpTocSearch state;
    return &state;
}

// The names start behind "Introduction" and the prefixes: with two prefixes the first name taken
// from the table is row 3. The table must not be null and must end with a row whose name is empty.
std::vector<std::string> QrfCommandRows(const CmdTableRow* table, bool allRows, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> rows = {"Introduction"};
    rows.insert(rows.end(), prefixes.begin(), prefixes.end());
    for (const CmdTableRow* row = table; row->name[0] != '\0'; row++)
        if (allRows || row->flag != 0)
            rows.push_back(row->name);
    return rows;
}

// Copies the entries into strings, without the empty one at the end, so the result can be changed
// without touching the list.
std::vector<std::string> QrfListRows(const char* const* list)
{
    std::vector<std::string> rows;
    for (int i = 0; list[i][0] != '\0'; i++)
        rows.push_back(list[i]);
    return rows;
}
