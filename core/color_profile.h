// Colourisation profiles: how the lines of one file type are coloured, either
// by fixed column fields or by words, quoted literals and comments. A profile
// is read from "<TYPE>.clr" along ZPATH.COLORIZATION; the file profile that
// names the type owns the loaded record.
#pragma once

#include <cstdint>

#include "lists.h"

struct Session;

constexpr int COLOR_FIELDS_MAX = 8;
constexpr int COLOR_SETS_MAX = 8;
constexpr int COLOR_CHAINS = 256;         // one word chain per first byte
constexpr int COLOR_FIELD_NAME_MAX = 63;
constexpr int COLOR_WORD_MAX = 31;
constexpr int COLOR_STRING_MAX = 3;       // comment begin/end, to-end, col-to-end
constexpr int COLOR_DELIMITERS_MAX = 30;
constexpr int COLOR_TYPE_MAX = 7;
constexpr int COLOR_FILE_LINE_MAX = 255;  // longest line of a .clr file
constexpr int COLOR_INDEX_MAX = 15;       // palette indexes run 0..15

struct ColorField {
    int32_t from;
    int32_t to;
    int32_t fg;
    int32_t bg;
    char name[COLOR_FIELD_NAME_MAX + 1];
};

struct ColorWordSet {
    ListHead chains[COLOR_CHAINS]; // ColorWord lists, shortest word first
    int32_t fg;
    int32_t bg;
    int32_t hasWords;
};

struct ColorWord {
    ListNode links;
    int32_t length;
    char word[COLOR_WORD_MAX + 1];
};

struct ColorProfile {
    ColorField fields[COLOR_FIELDS_MAX];
    ColorWordSet sets[COLOR_SETS_MAX];
    int32_t literalFg, literalBg;   // equal values: literals are not coloured
    int32_t commentFg, commentBg;
    int32_t toEndFg, toEndBg;
    int32_t colToEndFg, colToEndBg;
    int32_t colToEndColumn;         // 1-based column the col-to-end string must start in
    int32_t commentBeginLength, commentEndLength, toEndLength, colToEndLength;
    int32_t fieldCount;             // not 0: a field profile
    int32_t caseSense;              // 0: words and text compare upper-cased
    int32_t singleLetter;           // some word is a single letter
    char commentBegin[COLOR_STRING_MAX + 1];
    char commentEnd[COLOR_STRING_MAX + 1];
    char toEnd[COLOR_STRING_MAX + 1];
    char colToEnd[COLOR_STRING_MAX + 1];
    char delimiters[COLOR_DELIMITERS_MAX + 2];
    char typeName[COLOR_TYPE_MAX + 1];
};

// A zeroed profile whose type name is typeName upper-cased (cut to 7
// characters); null when the heap is exhausted.
ColorProfile* ColorProfileNew(Session* session, const char* typeName);
// The profile of <typeName>.clr from the first folder of ZPATH.COLORIZATION
// that holds it; null for an empty or over-long name, a missing file or a
// file with an error (reported).
ColorProfile* ColorProfileRead(Session* session, const char* typeName);
// Writes <type>.clr into the first folder of ZPATH.COLORIZATION. Returns 0,
// or -1 when the file cannot be opened (reported).
int ColorProfileWrite(Session* session, const ColorProfile* profile);
// Frees every word and the record; null is ignored.
void ColorProfileFree(ColorProfile* profile);
// Adds the blank-separated words of text to the set (one of the profile's);
// caseSense 1 keeps their case, otherwise they are upper-cased.
void ColorWordsAdd(Session* session, ColorProfile* profile, ColorWordSet* set, const char* text, int caseSense);
// Copies one character, or the byte of one \dNNN escape (NNN 1..255), from
// *src to *dst and advances both.
void ColorEscapeDecode(char** dst, const char** src);
// True when the profile colours by column fields.
bool ColorProfileHasFields(const ColorProfile* profile);
// The word-set refusal is shown once per run; tests start each case afresh.
void ColorProfileResetOnceMessages();
