// The help of both programs as data and pure functions: the table of
// contents of the manual, the lists behind the quick references, the map
// from dialog names to help topics, the argument text that opens a help
// file at a topic in a new process, and the search of the table of
// contents (FIND and RFIND). The help itself is a set of plain text files
// in the help folder; a topic is a heading line "TOPIC: <name>" found by a
// FIND of the new browse view.
#pragma once

#include <string>
#include <vector>

#include "core/command_tables.h"

// Every row of the table of contents is this wide, padded with blanks.
constexpr int HELP_TOC_WIDTH = 44;
// Longest argument text handed to a new help process.
constexpr int HELP_ARGS_MAX = 319;
// Longest HELP operand looked at.
constexpr int HELP_OPERAND_MAX = 255;

// --- Tables ----------------------------------------------------------------------

// The table of contents: "CHAPTER: ", "TOPIC: " or "SUBTOPIC: " and a
// title, ended by an empty text.
extern const char* const HelpTocList[];
// The table of contents the functions below read: HelpTocList unless the
// program has its own (a list of the same form); null restores HelpTocList.
void HelpTocListSet(const char* const* list);
const char* const* HelpTocListActive();
int HelpTocCount();
// Row i of the table of contents padded to HELP_TOC_WIDTH.
std::string HelpTocRow(int i);
// The title of row i: the text after the keyword's blank.
std::string HelpTocTitle(int i);
// The text the list shows for row i: a chapter as it is, a topic behind
// three blanks, a subtopic behind six, the padding kept.
std::string HelpTocDisplayText(int i);
// The row whose title (padding included) equals the text; -1 when none.
int HelpTocIndexOfTitle(const std::string& title);

// The quick references of the line commands; ended by an empty text.
extern const char* const QrfEditLineCmdList[];
extern const char* const QrfFileListLineCmdList[];
int HelpListCount(const char* const* list);

// Context help of the dialogs: a dialog name (upper case), the topic and the
// key of the help file ("HELP_<key>.TXT").
struct DialogHelpRow {
    const char* dialog;
    const char* topic;
    const char* key;
};
// Ended by a row with a null dialog.
extern const DialogHelpRow DialogHelpMap[];
// The row of an upper-cased dialog name; null when there is none.
const DialogHelpRow* DialogHelpFind(const DialogHelpRow* map, const char* dialog);

// --- Argument texts ---------------------------------------------------------------

// The help folder: the value of ZPATH.HELP with a backslash at its end.
std::string HelpFolderOf(const char* zpathHelp);
// "/B<folder><file> /s'FIND "TOPIC: <topic>"...': opens the file for
// browse and finds the heading of the topic, or of the subtopic below it.
// A path holding a blank goes in double quotes behind /B, the form the
// command line reads as one name.
std::string HelpTopicArgs(const std::string& folder, const char* file, const char* topic, const char* subtopic);
// The browse of a row of the table of contents shown as the list shows it
// (leading blanks tell the keyword).
std::string HelpTocBrowseArgs(const std::string& folder, const std::string& selected);
// The command line of a new process of the program: the program's path in
// double quotes (a folder whose name holds a blank stays one word), a blank
// and the arguments.
std::string HelpProcessCommandLine(const char* programPath, const std::string& args);
// "HELP_<key>.TXT" in lower case, the form the help files are shipped in.
std::string HelpFileOfKey(const char* key);

// --- The HELP operand -------------------------------------------------------------

enum HelpOperandKind { HELP_CONTEXT, HELP_FAQ, HELP_LICENSE, HELP_README, HELP_CTAGS, HELP_WORD };
struct HelpOperand {
    HelpOperandKind kind;
    std::string text; // the upper-cased word, or the topic of README and CTAGS
};
// Classifies the operand of HELP: at most 255 characters, upper-cased,
// leading blanks skipped; only the start of FAQ, LICENSE, README and CTAGS
// is compared (HELP FAQS is HELP FAQ).
HelpOperand HelpOperandParse(const char* operand);

// Which help file holds the topic of a primary command: the first of the
// tables (edit, global, file list) that knows the word; -1 when none does.
int HelpTableOfWord(Session* session, const CmdTableRow* const tables[3], const char* word);
extern const char* const HelpCommandFiles[3];

// --- Search of the table of contents ----------------------------------------------

// The state lives as long as the process: the last FIND text (upper case)
// and the row of the last hit (-1: none).
struct HelpTocSearch {
    std::string lastFind;
    int lastHit = -1;
};

enum TocSearchResult { TOC_HIT, TOC_EMPTY, TOC_NOT_FOUND };
// FIND: the text upper-cased becomes the last FIND text and is searched
// from the first row. RFIND: the last FIND text from the row after the last
// hit, or from the first row when there is none or it was the last row.
// Neither wraps: a miss clears the last hit so that the next RFIND starts at
// the top. On a hit *row is its index.
TocSearchResult HelpTocFind(HelpTocSearch* state, const char* text, int* row);
TocSearchResult HelpTocRfind(HelpTocSearch* state, int* row);
HelpTocSearch* HelpTocSearchState();

// The rows of a quick reference over a command table: "Introduction", the
// prefixes, then the names of the table's rows (only its flagged rows
// unless allRows).
std::vector<std::string> QrfCommandRows(const CmdTableRow* table, bool allRows,
                                        const std::vector<std::string>& prefixes = {});
// The rows of a quick reference over a list that ends in an empty text.
std::vector<std::string> QrfListRows(const char* const* list);
