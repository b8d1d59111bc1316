// The operand language of FIND, CHANGE, EXCLUDE, RFIND and RCHANGE: one
// operand text such as  abc 10 40 .A .B ALL NX WORD  or  C'Abc' X'C1C2' ALL
// describes a search. FindParse turns it into the task's FindParms, checks
// it, fills in the defaults, resolves the labels and remembers what a later
// RFIND, RCHANGE or '*' operand needs. The small services of the language
// live here too: hex strings, picture characters, the label test of the line
// scanner and the rewriting of a remembered text for a repeat.
#pragma once

#include <cstdint>

#include "core/fixed_text.h"

struct Session;
struct EditTask;
struct LineRecord;
struct MemPool;
struct KeywordRow;

// A string operand holds at most 255 bytes and its terminator.
constexpr int FIND_STRING_FIELD = 256;
// The longest operand text, and the longest working text the parser builds
// when SELECTION or '*' puts other text in front of the rest.
constexpr int FIND_OPERANDS_MAX = 255;
// A label operand: a period and up to 8 characters.
constexpr int FIND_LABEL_MAX = 9;

enum FindDirection : int32_t {
    FIND_FIRST = 0,
    FIND_LAST = 1,
    FIND_PREV = 2,
    FIND_NEXT = 3,
    FIND_ALL = 4,
};

enum FindScope : int32_t {
    FIND_SCOPE_ANY = 0,
    FIND_SCOPE_X = 1,  // excluded lines only
    FIND_SCOPE_NX = 2, // non-excluded lines only
};

enum FindConstraint : int32_t {
    FIND_PLAIN = 0,
    FIND_DUPLINES = 1,
    FIND_EOL = 2,
    FIND_PREFIX = 3,
    FIND_SUFFIX = 4,
    FIND_WORD = 5,
};

// What the caller parses for: a search (FIND, EXCLUDE, RFIND) or CHANGE,
// where a second number may be STRING2 rather than a column.
enum FindKind : int32_t {
    FIND_KIND_FIND = 1,
    FIND_KIND_CHANGE = 2,
};

// Which command of the family is running (one word for the whole program).
enum FindSource : int32_t {
    FIND_SOURCE_NONE = 0,
    FIND_SOURCE_FIND = 1,
    FIND_SOURCE_RFIND = 2,
    FIND_SOURCE_CHANGE = 3,
    FIND_SOURCE_RCHANGE = 4,
    FIND_SOURCE_EXCLUDE = 5,
};

// The record of the last FIND, CHANGE or EXCLUDE of a task, cleared at the
// start of every parse. Flags are 0 or 1.
struct FindParms {
    MemPool* changePool;  // pending change cells; owned by the CHANGE engine
    int32_t direction;    // FindDirection
    int32_t scope;        // FindScope
    int32_t constraint;   // FindConstraint
    int32_t colStart;     // first data column of the range, 1-based; 0 = not given
    int32_t colEnd;       // last data column of the range; 0 = not given
    int32_t string1Length;
    int32_t string2Length;
    int32_t error;
    int32_t quiet;
    int32_t picture1;
    int32_t picture2;
    int32_t exact1;       // C'..' or X'..': compared byte for byte
    int32_t blank1;       // STRING1 is not empty and all blanks
    int32_t blank2;       // STRING2 is empty or all blanks
    int32_t quoted2;      // STRING2 was given as '..', ".." or C'..'
    // A string operand was taken (an empty quoted string is a string of
    // length 0), and the string was given in hex, so its length is its byte
    // count and not its text length.
    int32_t string1Set;
    int32_t string2Set;
    int32_t hex1;
    int32_t hex2;
    char string1[FIND_STRING_FIELD];
    char string2[FIND_STRING_FIELD];
    char lower1[FIND_STRING_FIELD]; // STRING1 in lower case (not for exact strings)
    char upper1[FIND_STRING_FIELD]; // STRING1 in upper case (same condition)
    FixedText<FIND_LABEL_MAX> label1; // with its period, upper case; empty = none
    FixedText<FIND_LABEL_MAX> label2;
};

// The keywords of the operand language, ended by an empty row.
extern const KeywordRow FindKeywordTable[];

// The task's FindParms, made zeroed on first use; null when the heap is
// exhausted (the caller's command then does nothing).
FindParms* TaskFindParms(EditTask* task);
// Frees the task's FindParms (the task's destruction calls it).
void FindParmsFree(EditTask* task);

int32_t FindCommandSource();
void FindSetCommandSource(int32_t source);

// Parses an operand text into the FindParms of the session's current task.
// expected: strings the command needs (0..2); kind: FindKind; required: 1
// when STRING1 may not be empty. Returns the error field (1 = failed, the
// message shown).
int FindParse(Session* session, const char* text, int expected, int kind, int required);
// The same for a given task (the engine parses for the task it works on).
int FindParseTask(EditTask* task, const char* text, int expected, int kind, int required);

// The task's find text: the operands of its last successful parse.
void TaskSetFindText(EditTask* task, const char* text);
// Stores the quoted form of STRING1 (1) or STRING2 (2) of the task's
// FindParms as its quoted FIND or CHANGE string, for the '*' operand.
void TaskRememberQuotedString(EditTask* task, int selector);

// Hex digits (NUL-terminated) into bytes, two digits a byte; at most outSize
// bytes are written. 0, or -1 for a character that is no hex digit, a last
// digit without partner or no room; count tells the bytes made before.
int HexToBytes(const char* digits, char* out, int32_t outSize, int32_t* count);
// 1 when a text character fits a picture character of STRING1.
int PictureCharMatches(unsigned char textChar, unsigned char pictureChar);
// 1 when the line is the one the label names (the special labels name the
// top-of-file, bottom-of-file and cursor lines).
int LineCarriesLabel(EditTask* task, const LineRecord* line, const char* label);
// The text to parse for a repeat of a remembered operand text: ALL and FIRST
// become next, LAST prev, QUIET goes. The result lives in one buffer owned
// here, valid until the next call.
const char* RepeatTextRewrite(const char* text);
