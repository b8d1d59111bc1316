// File profiles: reading and writing "<TYPE>.fp", choosing the profile of a
// file, the defaults and the accessors.
#include "file_profile.h"

#include <cstdio>
#include <cstring>

#include "aliases.h"
#include "color_profile.h"
#include "colorize.h"
#include "fixed_text.h"
#include "memory.h"
#include "messages.h"
#include "path_search.h"
#include "session.h"
#include "unreadable_files.h"
#include "variables.h"

const KeywordRow FileProfileKeywordTable[] = {
    {"BackupPath", 1},
    {"Bounds", 2},
    {"CapsMode", 3},
    {"Charset", 4},
    {"CharsetFile", 4},
    {"CharsetDisplay", 5},
    {"Color", 6},
    {"EorType", 7},
    {"Imacro", 8},
    {"MaskLine", 9},
    {"MaxRecLen", 10},
    {"NumberAuto", 11},
    {"NumberColEnd", 12},
    {"NumberColStart", 13},
    {"NumberIncrement", 14},
    {"NumberStart", 15},
    {"NumberType", 16},
    {"Offset", 17},
    {"PromptKeystrokeLimit", 18},
    {"Recfm", 19},
    {"Tabs", 20},
    {"TabsIn", 21},
    {"TabsOut", 22},
    {"Template", 23},
    {"Xmacro", 24},
    {"BOOLautosave", 25},
    {"BOOLautoincreasereclen", 26},
    {"BOOLautoincreasenotify", 27},
    {"BOOLbackup", 28},
    {"BOOLeofread", 29},
    {"BOOLeofwrite", 30},
    {"BOOLlock", 31},
    {"BOOLpadblanks", 32},
    {"BOOLstripblanks", 33},
    {"BOOLtruncate", 34},
    {"", 0},
};

namespace {

enum KeywordId : int32_t {
    KW_BACKUP_PATH = 1,
    KW_BOUNDS,
    KW_CAPS_MODE,
    KW_CHARSET_FILE,
    KW_CHARSET_DISPLAY,
    KW_COLOR,
    KW_EOR_TYPE,
    KW_IMACRO,
    KW_MASK_LINE,
    KW_MAX_REC_LEN,
    KW_NUMBER_AUTO,
    KW_NUMBER_COL_END,
    KW_NUMBER_COL_START,
    KW_NUMBER_INCREMENT,
    KW_NUMBER_START,
    KW_NUMBER_TYPE,
    KW_OFFSET,
    KW_PROMPT_KEYSTROKE_LIMIT,
    KW_RECFM,
    KW_TABS,
    KW_TABS_IN,
    KW_TABS_OUT,
    KW_TEMPLATE,
    KW_XMACRO,
    KW_BOOL_AUTOSAVE,
    KW_BOOL_AUTO_INCREASE_RECLEN,
    KW_BOOL_AUTO_INCREASE_NOTIFY,
    KW_BOOL_BACKUP,
    KW_BOOL_EOF_READ,
    KW_BOOL_EOF_WRITE,
    KW_BOOL_LOCK,
    KW_BOOL_PAD_BLANKS,
    KW_BOOL_STRIP_BLANKS,
    KW_BOOL_TRUNCATE,
};

constexpr const char* kProfilePathVar = "ZPATH.FILEPROFILES";
constexpr const char* kDefaultProfileName = "DEFAULT";
constexpr const char* kExtension = ".fp";
constexpr int kLineLimit = 511;
constexpr int kKeywordShown = 63;
constexpr int kTabColumnMax = 1000;
constexpr int kAddTabSlots = 30;
constexpr int32_t kNumberColumnMax = 64000;
constexpr int32_t kDefaultNumberIncrement = 100;
constexpr int32_t kNoProfileRecLen = 255;

constexpr const char* kPrnAliasMessage =
    "File profile PRN automatically aliased to TXT to avoid collision with reserved system name. To set a "
    "different alias, click menu OPTIONS, item ALIAS PROFILES.";

bool g_prnMessageShown = false;

// A value word and the number it stands for, for the keyword values that
// are one of a few words.
struct ValueWord {
    const char* word;
    int32_t value;
};

constexpr ValueWord kRecfmWords[] = {{"Variable", RECFM_VARIABLE}, {"Fixed", RECFM_FIXED}, {nullptr, 0}};
constexpr ValueWord kCapsWords[] = {{"ON", CAPS_ON}, {"OFF", CAPS_OFF}, {"AUTO", CAPS_AUTO}, {nullptr, 0}};
constexpr ValueWord kCharsetFileWords[] = {{"ASCII", CHARSET_ISO8859},
                                           {"ASCII-ISO8859", CHARSET_ISO8859},
                                           {"ASCII-IBMPC", CHARSET_IBMPC},
                                           {"EBCDIC", CHARSET_EBCDIC},
                                           {nullptr, 0}};
constexpr ValueWord kCharsetDisplayWords[] = {
    {"ASCII-ISO8859", CHARSET_ISO8859}, {"ASCII-IBMPC", CHARSET_IBMPC}, {nullptr, 0}};
constexpr ValueWord kEorWords[] = {{"AUTO", EOR_AUTO}, {"CRLF", EOR_CRLF}, {"LF", EOR_LF},
                                   {"ANY", EOR_ANY},   {"None", EOR_NONE}, {nullptr, 0}};
constexpr ValueWord kNumberAutoWords[] = {
    {"Full", NUMAUTO_FULL}, {"Incr", NUMAUTO_INCR}, {"None", NUMAUTO_NONE}, {nullptr, 0}};
// Compared after the value was upper-cased.
constexpr ValueWord kNumberTypeWords[] = {{"COB", NUMTYPE_COBOL},     {"COBOL", NUMTYPE_COBOL},
                                          {"STD", NUMTYPE_STANDARD},  {"STANDARD", NUMTYPE_STANDARD},
                                          {"COB+STD", NUMTYPE_COBSTD}, {"OTHER", NUMTYPE_OTHER},
                                          {"NONE", NUMTYPE_NONE},     {nullptr, 0}};
constexpr ValueWord kBoolWords[] = {{"TRUE", 1}, {"FALSE", 0}, {nullptr, 0}};

// The words the writer uses, indexed by value.
constexpr const char* kRecfmNames[] = {"Variable", "Fixed"};
constexpr const char* kCapsNames[] = {"OFF", "ON", "AUTO"};
constexpr const char* kCharsetNames[] = {"ASCII-ISO8859", "ASCII-IBMPC", "EBCDIC"};
constexpr const char* kEorNames[] = {"AUTO", "CRLF", "LF", "ANY", "None"};
constexpr const char* kNumberTypeNames[] = {"None", "COBOL", "STANDARD", "COB+STD", "OTHER"};
constexpr const char* kNumberAutoNames[] = {"None", "Full", "Incr"};

// The word of a value; the first word for a value out of range, so a record
// spoilt elsewhere still writes a file that reads back.
template <size_t N>
const char* NameOf(const char* const (&names)[N], int32_t value)
{
    if (value < 0 || static_cast<size_t>(value) >= N)
        return names[0];
    return names[value];
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void UpperInPlace(char* text)
{
    for (; *text != '\0'; text++)
        *text = UpperAscii(*text);
}

bool LookupWord(const ValueWord* words, const char* text, int32_t* out)
{
    for (; words->word != nullptr; words++) {
        if (strcmp(words->word, text) == 0) {
            *out = words->value;
            return true;
        }
    }
    return false;
}

// Reads the decimal digits at *pos into *out and moves past them; false when
// there is no digit or the number does not fit 32 bits.
bool TakeNumber(const char** pos, int32_t* out)
{
    const char* p = *pos;
    if (!IsDigit(*p))
        return false;
    int64_t value = 0;
    for (; IsDigit(*p); p++) {
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX)
            return false;
    }
    *out = static_cast<int32_t>(value);
    *pos = p;
    return true;
}

// A value that is a decimal number and nothing else, within lo..hi.
bool ParseNumberIn(const char* text, int32_t lo, int32_t hi, int32_t* out)
{
    int32_t value = 0;
    if (!TakeNumber(&text, &value) || *text != '\0')
        return false;
    if (value < lo || value > hi)
        return false;
    *out = value;
    return true;
}

// "l,r", "l r" or "l , r": blanks and at most one comma between.
bool ParseBounds(const char* text, int32_t* left, int32_t* right)
{
    int32_t l = 0;
    int32_t r = 0;
    if (!TakeNumber(&text, &l))
        return false;
    const char* separatorStart = text;
    while (IsBlank(*text))
        text++;
    if (*text == ',')
        text++;
    while (IsBlank(*text))
        text++;
    if (text == separatorStart || !TakeNumber(&text, &r) || *text != '\0')
        return false;
    if (l < 1 || l > r || r > PROF_MAXRECLEN_MAX)
        return false;
    *left = l;
    *right = r;
    return true;
}

bool IsTabSeparator(char c)
{
    return IsBlank(c) || c == ',';
}

// Rising columns up to 1000 separated by blanks or commas; a 0 ends the
// list. Columns past the 31 the record holds are checked but not kept.
bool ParseTabs(const char* text, int32_t* tabs)
{
    int32_t parsed[PROF_TAB_SLOTS] = {};
    int count = 0;
    int32_t previous = 0;
    // An empty value is no list; "Tabs=0" is the empty one.
    if (!IsDigit(*text))
        return false;
    while (*text != '\0') {
        int32_t column = 0;
        if (!TakeNumber(&text, &column))
            return false;
        if (*text != '\0' && !IsTabSeparator(*text))
            return false;
        if (column == 0)
            break;
        if (column <= previous || column > kTabColumnMax)
            return false;
        if (count < PROF_TAB_MAX_COLUMNS)
            parsed[count++] = column;
        previous = column;
        while (IsTabSeparator(*text))
            text++;
    }
    memcpy(tabs, parsed, sizeof parsed);
    return true;
}

// The mask between single quotes: the first character is the opening quote
// and the text ends at the next one (or at the end of the value).
void ParseMask(const char* text, char* out, size_t outSize)
{
    if (*text != '\0')
        text++;
    const char* end = strchr(text, '\'');
    size_t length = end != nullptr ? static_cast<size_t>(end - text) : strlen(text);
    if (length >= outSize)
        length = outSize - 1;
    memcpy(out, text, length);
    out[length] = '\0';
}

// ZMAXRECLEN overrides the MaxRecLen line only when it is a usable record
// length; anything else in it is ignored so it never makes a profile unusable.
bool MaxRecLenOverride(Session* session, int32_t* out)
{
    char text[32];
    TextCopyBounded(text, sizeof text, VarGetValue(session, "ZMAXRECLEN"));
    char* start = text;
    while (IsBlank(*start))
        start++;
    size_t length = strlen(start);
    while (length > 0 && IsBlank(start[length - 1]))
        start[--length] = '\0';
    if (*start == '\0')
        return false;
    return ParseNumberIn(start, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX, out);
}

struct ReadState {
    bool boundsSeen;
};

// Applies one keyword and its value; false for an unknown keyword or an
// invalid value.
bool ApplyKeyword(Session* session, FileProfile* p, ReadState* state, const char* keyword, char* value)
{
    int32_t id = KeywordLookup(FileProfileKeywordTable, keyword);
    switch (id) {
    case KW_BACKUP_PATH:
        TextCopyBounded(p->backupPath, sizeof p->backupPath, value);
        return true;
    case KW_BOUNDS:
        if (!ParseBounds(value, &p->boundLeft, &p->boundRight))
            return false;
        state->boundsSeen = true;
        return true;
    case KW_CAPS_MODE:
        return LookupWord(kCapsWords, value, &p->capsMode);
    case KW_CHARSET_FILE:
        return LookupWord(kCharsetFileWords, value, &p->charsetFile);
    case KW_CHARSET_DISPLAY:
        return LookupWord(kCharsetDisplayWords, value, &p->charsetDisplay);
    case KW_COLOR:
        TextCopyBounded(p->color, sizeof p->color, value);
        return true;
    case KW_EOR_TYPE:
        return LookupWord(kEorWords, value, &p->eorType);
    case KW_IMACRO:
        TextCopyBounded(p->imacro, sizeof p->imacro, value);
        return true;
    case KW_MASK_LINE:
        ParseMask(value, p->maskLine, sizeof p->maskLine);
        return true;
    case KW_MAX_REC_LEN:
        if (!ParseNumberIn(value, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX, &p->maxRecLen))
            return false;
        MaxRecLenOverride(session, &p->maxRecLen);
        return true;
    case KW_NUMBER_AUTO:
        return LookupWord(kNumberAutoWords, value, &p->numberAuto);
    case KW_NUMBER_COL_END:
        return ParseNumberIn(value, 1, kNumberColumnMax, &p->numberColEnd);
    case KW_NUMBER_COL_START:
        return ParseNumberIn(value, 1, kNumberColumnMax, &p->numberColStart);
    case KW_NUMBER_INCREMENT:
        return ParseNumberIn(value, 0, 10000, &p->numberIncrement);
    case KW_NUMBER_START:
        return ParseNumberIn(value, 1, INT32_MAX, &p->numberStart);
    case KW_NUMBER_TYPE:
        UpperInPlace(value);
        return LookupWord(kNumberTypeWords, value, &p->numberType);
    case KW_OFFSET:
        return ParseNumberIn(value, 0, PROF_MAXRECLEN_MAX - 1, &p->offset);
    case KW_PROMPT_KEYSTROKE_LIMIT:
        return ParseNumberIn(value, 0, INT32_MAX, &p->promptKeystrokeLimit);
    case KW_RECFM:
        return LookupWord(kRecfmWords, value, &p->recfm);
    case KW_TABS:
        return ParseTabs(value, p->tabs);
    case KW_TABS_IN:
        return ParseNumberIn(value, 0, 9, &p->tabsIn);
    case KW_TABS_OUT:
        return ParseNumberIn(value, 0, 9, &p->tabsOut);
    case KW_TEMPLATE:
        TextCopyBounded(p->templ, sizeof p->templ, value);
        return true;
    case KW_XMACRO:
        TextCopyBounded(p->xmacro, sizeof p->xmacro, value);
        return true;
    case KW_BOOL_AUTOSAVE:
        return true;
    case KW_BOOL_AUTO_INCREASE_RECLEN:
        return LookupWord(kBoolWords, value, &p->autoIncreaseRecLen);
    case KW_BOOL_AUTO_INCREASE_NOTIFY:
        return LookupWord(kBoolWords, value, &p->autoIncreaseNotify);
    case KW_BOOL_BACKUP:
        return LookupWord(kBoolWords, value, &p->backup);
    case KW_BOOL_EOF_READ:
        return LookupWord(kBoolWords, value, &p->eofRead);
    case KW_BOOL_EOF_WRITE:
        return LookupWord(kBoolWords, value, &p->eofWrite);
    case KW_BOOL_LOCK:
        return LookupWord(kBoolWords, value, &p->lock);
    case KW_BOOL_PAD_BLANKS:
        return LookupWord(kBoolWords, value, &p->padBlanks);
    case KW_BOOL_STRIP_BLANKS:
        return LookupWord(kBoolWords, value, &p->stripBlanks);
    case KW_BOOL_TRUNCATE:
        return LookupWord(kBoolWords, value, &p->truncate);
    default:
        return false;
    }
}

// One line of at most 511 characters without its line end into buf
// (kLineLimit + 1 bytes); the rest of a longer line is passed over, since no
// valid line is that long and its tail is no line of its own. False at the
// end of the file.
bool ReadProfileLine(FILE* file, char* buf)
{
    int c = fgetc(file);
    if (c == EOF)
        return false;
    int used = 0;
    for (; c != EOF && c != '\n'; c = fgetc(file)) {
        if (used < kLineLimit)
            buf[used++] = static_cast<char>(c);
    }
    while (used > 0 && buf[used - 1] == '\r')
        used--;
    buf[used] = '\0';
    return true;
}

// Handles one line of a .fp file; false when it was invalid (reported).
bool ReadProfileEntry(Session* session, FileProfile* p, ReadState* state, char* line)
{
    char* pos = line;
    while (IsBlank(*pos))
        pos++;
    if (*pos == '\0' || (pos[0] == '/' && pos[1] == '/'))
        return true;

    char keyword[kKeywordShown + 1];
    const char* keywordStart = pos;
    while (*pos != '\0' && !IsBlank(*pos) && *pos != '=')
        pos++;
    size_t keywordLength = static_cast<size_t>(pos - keywordStart);
    if (keywordLength > kKeywordShown)
        keywordLength = kKeywordShown;
    memcpy(keyword, keywordStart, keywordLength);
    keyword[keywordLength] = '\0';

    while (IsBlank(*pos) || *pos == '=')
        pos++;
    char* value = pos;
    // Trailing blanks are no part of a word, number or name; the mask keeps
    // its blanks, which its quotes delimit.
    if (strcmp(keyword, "MaskLine") != 0) {
        size_t length = strlen(value);
        while (length > 0 && IsBlank(value[length - 1]))
            value[--length] = '\0';
    }

    if (ApplyKeyword(session, p, state, keyword, value))
        return true;
    MsgOutFmt(session, 1, 3, "Invalid file profile keyword or value:   %s=%s", keyword, value);
    return false;
}

// Reads every line; false when a line was invalid (reading stops there).
bool ReadProfileFile(Session* session, FileProfile* p, ReadState* state, FILE* file)
{
    char line[kLineLimit + 1];
    bool first = true;
    while (ReadProfileLine(file, line)) {
        // A file saved by an editor that marks UTF-8 starts with the byte
        // order mark, which is no part of the first keyword.
        char* start = line;
        if (first && strncmp(line, "\xEF\xBB\xBF", 3) == 0)
            start += 3;
        first = false;
        if (!ReadProfileEntry(session, p, state, start))
            return false;
    }
    return true;
}

void SetBuiltInDefaults(FileProfile* p)
{
    p->recfm = RECFM_VARIABLE;
    p->charsetFile = CHARSET_ISO8859;
    p->charsetDisplay = CHARSET_ISO8859;
    p->eorType = EOR_AUTO;
    p->eorInUse = EOR_NOT_SENSED;
    p->numberType = NUMTYPE_NONE;
    p->capsMode = CAPS_OFF;
    p->maxRecLen = 255;
    p->offset = 0;
    p->boundLeft = 1;
    p->boundRight = 255;
    p->tabsIn = 2;
    p->tabsOut = 0;
    for (int i = 0; i < 10; i++)
        p->tabs[i] = 2 * (i + 1);
    p->backup = 1;
}

// The sequence-number fields that follow from NumberType.
void NormaliseNumbers(FileProfile* p)
{
    switch (p->numberType) {
    case NUMTYPE_NONE:
        p->numberAuto = NUMAUTO_NONE;
        p->numberStart = 0;
        p->numberIncrement = 0;
        p->numberColStart = 0;
        p->numberColEnd = 0;
        p->offset = 0;
        return;
    case NUMTYPE_COBOL:
    case NUMTYPE_COBSTD:
    case NUMTYPE_STANDARD:
        if (p->numberIncrement == 0)
            p->numberIncrement = kDefaultNumberIncrement;
        if (p->numberStart == 0)
            p->numberStart = p->numberIncrement;
        p->numberColStart = p->numberType == NUMTYPE_STANDARD ? 73 : 1;
        p->numberColEnd = p->numberType == NUMTYPE_STANDARD ? 80 : 6;
        return;
    default:
        return;
    }
}

int32_t ClampInt(int32_t value, int32_t lo, int32_t hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// Keeps every column of the record within MaxRecLen. This runs after every
// load, also after an invalid line, because the bounds, tabs and the first
// shown column are used to index the record.
void NormaliseColumns(FileProfile* p)
{
    p->maxRecLen = ClampInt(p->maxRecLen, PROF_MAXRECLEN_MIN, PROF_MAXRECLEN_MAX);
    int32_t last = p->maxRecLen - 1;
    p->offset = ClampInt(p->offset, 0, last);
    if (p->boundLeft > p->maxRecLen || p->boundLeft < 1)
        p->boundLeft = 1;
    if (p->boundRight > p->maxRecLen || p->boundRight < 1)
        p->boundRight = p->maxRecLen;
    if (p->boundLeft <= p->offset)
        p->boundLeft = p->offset + 1;
    // The first shown column pushed the left bound past the right one: the
    // bounds then run to the end of the record rather than nowhere.
    if (p->boundLeft > p->boundRight)
        p->boundRight = p->maxRecLen;
    p->tabsIn = ClampInt(p->tabsIn, 0, last);
    p->tabsOut = ClampInt(p->tabsOut, 0, last);

    // Columns past the record become its last usable column, once, so the
    // list stays rising.
    int kept = 0;
    int32_t previous = 0;
    for (int i = 0; i < PROF_TAB_MAX_COLUMNS && p->tabs[i] > 0; i++) {
        int32_t column = p->tabs[i] > last ? last : p->tabs[i];
        if (column <= previous)
            continue;
        p->tabs[kept++] = column;
        previous = column;
    }
    for (int i = kept; i < PROF_TAB_SLOTS; i++)
        p->tabs[i] = 0;
}

// The part of a name that Windows looks at to decide that a path names a
// device: up to the first dot, trailing blanks dropped.
bool IsDeviceName(const char* name)
{
    static constexpr const char* kDevices[] = {"CON", "AUX", "NUL", "PRN", "CONIN$", "CONOUT$", "CLOCK$"};
    char base[16];
    size_t length = 0;
    for (; name[length] != '\0' && name[length] != '.'; length++) {
        if (length + 1 >= sizeof base)
            return false;
        base[length] = UpperAscii(name[length]);
    }
    while (length > 0 && IsBlank(base[length - 1]))
        length--;
    base[length] = '\0';
    for (const char* device : kDevices)
        if (strcmp(base, device) == 0)
            return true;
    // COM and LPT take a digit, or one of the superscript digits 1 to 3 of
    // the ANSI code page, which Windows counts as well.
    bool numbered = strncmp(base, "COM", 3) == 0 || strncmp(base, "LPT", 3) == 0;
    auto unit = static_cast<unsigned char>(base[3]);
    return numbered && length == 4 && (IsDigit(base[3]) || unit == 0xB9 || unit == 0xB2 || unit == 0xB3);
}

// "<name>.fp" into out; false when the name is empty or would not fit.
bool ProfileFileName(const char* name, char* out, size_t outSize)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    int n = snprintf(out, outSize, "%s%s", name, kExtension);
    return n > 0 && static_cast<size_t>(n) < outSize;
}

// Opens the .fp file of a name for reading; null for a name that is empty,
// names a device or has no file along the profile path.
FILE* OpenProfileForReading(Session* session, const char* name)
{
    char fileName[PROF_NAME_MAX + 8];
    if (IsDeviceName(name) || !ProfileFileName(name, fileName, sizeof fileName))
        return nullptr;
    return FileOpenByPath(session, kProfilePathVar, fileName, "rb");
}

bool ProfileFileExists(Session* session, const char* name)
{
    char fileName[PROF_NAME_MAX + 8];
    if (IsDeviceName(name) || !ProfileFileName(name, fileName, sizeof fileName))
        return false;
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, kProfilePathVar, fileName, path, sizeof path);
    return path[0] != '\0';
}

bool AllDigits(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text != '\0'; text++)
        if (!IsDigit(*text))
            return false;
    return true;
}

// The extension of the last path element (after its last dot), "" for none.
const char* ExtensionOfLastElement(const char* fileName)
{
    const char* element = fileName;
    for (const char* p = fileName; *p != '\0'; p++)
        if (*p == '\\' || *p == '/' || *p == ':')
            element = p + 1;
    const char* dot = strrchr(element, '.');
    return dot != nullptr ? dot + 1 : "";
}

// ZPROFILE without the blanks around it into out.
void ForcedProfileName(Session* session, char* out, size_t outSize)
{
    const char* value = VarGetValue(session, "ZPROFILE");
    while (IsBlank(*value))
        value++;
    TextCopyBounded(out, outSize, value);
    size_t length = strlen(out);
    while (length > 0 && IsBlank(out[length - 1]))
        out[--length] = '\0';
}

// Text with a line end cut off before it, so that a value never starts a
// line of its own in the written file.
int LineSafeLength(const char* text, size_t fieldSize)
{
    size_t length = strnlen(text, fieldSize);
    for (size_t i = 0; i < length; i++)
        if (text[i] == '\n' || text[i] == '\r')
            return static_cast<int>(i);
    return static_cast<int>(length);
}

void WriteText(FILE* f, const char* keyword, const char* text, size_t fieldSize)
{
    int length = LineSafeLength(text, fieldSize);
    if (length > 0)
        fprintf(f, "%s=%.*s\n", keyword, length, text);
}

void WriteFlag(FILE* f, const char* keyword, int32_t flag)
{
    fprintf(f, "%s=%s\n", keyword, flag ? "TRUE" : "FALSE");
}

void WriteProfile(Session* session, const FileProfile* p, FILE* f)
{
    fprintf(f, "Recfm=%s\n", NameOf(kRecfmNames, p->recfm));
    fprintf(f, "CapsMode=%s\n", NameOf(kCapsNames, p->capsMode));
    fprintf(f, "CharsetFile=%s\n", NameOf(kCharsetNames, p->charsetFile));
    fprintf(f, "CharsetDisplay=%s\n", p->charsetDisplay == CHARSET_IBMPC ? "ASCII-IBMPC" : "ASCII-ISO8859");
    WriteText(f, "Color", p->color, sizeof p->color);
    fprintf(f, "EorType=%s\n", NameOf(kEorNames, p->eorType));
    fprintf(f, "NumberType=%s\n", NameOf(kNumberTypeNames, p->numberType));
    if (p->numberType != NUMTYPE_NONE) {
        fprintf(f, "NumberAuto=%s\n", NameOf(kNumberAutoNames, p->numberAuto));
        if (p->numberStart != 0)
            fprintf(f, "NumberStart=%d\n", p->numberStart);
        if (p->numberIncrement != 0)
            fprintf(f, "NumberIncrement=%d\n", p->numberIncrement);
        if (p->numberColStart != 0)
            fprintf(f, "NumberColStart=%d\n", p->numberColStart);
        if (p->numberColEnd != 0)
            fprintf(f, "NumberColEnd=%d\n", p->numberColEnd);
    }
    fprintf(f, "MaxRecLen=%d\n", p->maxRecLen);
    fprintf(f, "Offset=%d\n", p->offset);
    if (p->promptKeystrokeLimit != 0)
        fprintf(f, "PromptKeystrokeLimit=%d\n", p->promptKeystrokeLimit);
    fprintf(f, "Bounds=%d,%d\n", p->boundLeft, p->boundRight);
    WriteText(f, "Imacro", p->imacro, sizeof p->imacro);
    WriteText(f, "Xmacro", p->xmacro, sizeof p->xmacro);
    fprintf(f, "TabsIn=%d\n", p->tabsIn);
    fprintf(f, "TabsOut=%d\n", p->tabsOut);
    WriteText(f, "Template", p->templ, sizeof p->templ);

    fputs("Tabs=", f);
    if (p->tabs[0] == 0)
        fputs("0", f);
    for (int i = 0; i < PROF_TAB_MAX_COLUMNS && p->tabs[i] != 0; i++)
        fprintf(f, i == 0 ? "%d" : ",%d", p->tabs[i]);
    fputs("\n", f);

    int maskLength = LineSafeLength(p->maskLine, sizeof p->maskLine);
    if (memchr(p->maskLine, '\'', static_cast<size_t>(maskLength)) != nullptr)
        MsgOut(session, "Can not write mask line with embedded quote.", 1, 2);
    else if (maskLength > 0)
        fprintf(f, "MaskLine='%.*s'\n", maskLength, p->maskLine);
    WriteText(f, "BackupPath", p->backupPath, sizeof p->backupPath);

    WriteFlag(f, "BOOLautoincreasereclen", p->autoIncreaseRecLen);
    WriteFlag(f, "BOOLautoincreasenotify", p->autoIncreaseNotify);
    WriteFlag(f, "BOOLbackup", p->backup);
    WriteFlag(f, "BOOLeofread", p->eofRead);
    WriteFlag(f, "BOOLeofwrite", p->eofWrite);
    WriteFlag(f, "BOOLlock", p->lock);
    WriteFlag(f, "BOOLpadblanks", p->padBlanks);
    WriteFlag(f, "BOOLstripblanks", p->stripBlanks);
    WriteFlag(f, "BOOLtruncate", p->truncate);
}

bool HasTag(const FileProfile* p)
{
    return p != nullptr && memcmp(p->tag, "FILEPROF", sizeof p->tag) == 0;
}

} // namespace

const char* FileProfileNameForFile(Session* session, const char* fileName, char* out)
{
    if (out == nullptr)
        return nullptr;
    constexpr size_t outSize = PROF_NAME_MAX + 1;
    ForcedProfileName(session, out, outSize);
    if (out[0] == '\0') {
        TextCopyBounded(out, outSize, ExtensionOfLastElement(fileName != nullptr ? fileName : ""));
        UpperInPlace(out);
        if (out[0] != '\0' && session != nullptr) {
            AliasNode* alias = AliasFind(session, SessPrfAliasList(session), out);
            if (alias != nullptr)
                TextCopyBounded(out, outSize, alias->replacement.c_str());
        }
    }
    UpperInPlace(out);
    if (out[0] == '\0') {
        TextCopyBounded(out, outSize, "NOTYPE");
        return out;
    }

    if (strcmp(out, "PRN") == 0) {
        TextCopyBounded(out, outSize, "TXT");
        if (!g_prnMessageShown) {
            g_prnMessageShown = true;
            MsgOut(session, kPrnAliasMessage, 1, 1);
        }
    } else if (IsDeviceName(out)) {
        // The other device names would open the device itself; they take the
        // plain text profile too, without a message. An alias still lets the
        // user pick another profile for such an extension.
        TextCopyBounded(out, outSize, "TXT");
    }

    if (!ProfileFileExists(session, out))
        TextCopyBounded(out, outSize, AllDigits(out) ? "NUMBER" : "TXT");
    return out;
}

namespace {

// A profile whose reading stopped at a bad line (reported by the reader)
// holds only part of the user's settings: a later save keeps the file aside
// instead of writing the part over the whole (core/unreadable_files.h).
void NoteReadResult(Session* session, const char* fileName, bool clean)
{
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, kProfilePathVar, fileName, path, sizeof path);
    if (clean) {
        UnreadableFileForget(path);
        return;
    }
    UnreadableFileNote(path);
}

} // namespace

FileProfile* FileProfileLoad(Session* session, const char* name)
{
    auto* p = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
    if (p == nullptr)
        return nullptr;
    memcpy(p->tag, "FILEPROF", sizeof p->tag);
    TextCopyBounded(p->name, sizeof p->name, name);
    UpperInPlace(p->name);

    // The built-in values come first, so a file that lacks a keyword gets
    // the built-in value for it rather than a 0 that no column or length
    // may be.
    SetBuiltInDefaults(p);

    const char* readName = p->name;
    FILE* file = OpenProfileForReading(session, readName);
    if (file == nullptr) {
        readName = kDefaultProfileName;
        file = OpenProfileForReading(session, readName);
    }
    if (file != nullptr) {
        char fileName[PROF_NAME_MAX + 8] = "";
        ProfileFileName(readName, fileName, sizeof fileName);
        MsgReaderBudget budget(session, fileName);
        ReadState state{};
        bool clean = ReadProfileFile(session, p, &state, file);
        fclose(file);
        NoteReadResult(session, fileName, clean);
        // Without a Bounds line the bounds span the record, as the built-in
        // ones do.
        if (!state.boundsSeen)
            p->boundRight = p->maxRecLen;
        if (clean)
            NormaliseNumbers(p);
        NormaliseColumns(p);
        if (clean && p->color[0] != '\0')
            p->colorProfile = ColorProfileRead(session, p->color);
    }

    if (session != nullptr)
        SessSetXlateInput(session, p->charsetFile == CHARSET_IBMPC ? 1 : 0);
    return p;
}

int FileProfileSave(Session* session, FileProfile* profile, int respectLock)
{
    if (profile == nullptr || profile->name[0] == '\0')
        return 0;
    if (respectLock && profile->lock)
        return 0;
    char fileName[PROF_NAME_MAX + 8];
    if (IsDeviceName(profile->name) || !ProfileFileName(profile->name, fileName, sizeof fileName))
        return -1;
    // Binary, so every line ends with a line feed alone on every system.
    FILE* f = FileOpenByPath(session, kProfilePathVar, fileName, "wb");
    if (f == nullptr)
        return -1;
    WriteProfile(session, profile, f);
    bool failed = ferror(f) != 0;
    if (fclose(f) != 0)
        failed = true;
    return failed ? -1 : 0;
}

void FileProfileFree(Session*, FileProfile* profile)
{
    if (!HasTag(profile))
        return;
    ColorProfileFree(profile->colorProfile);
    profile->colorProfile = nullptr;
    profile->tag[0] = '\0';
    MemFree(profile);
}

// A missing profile or a negative column adds nothing and gives -1, which no
// caller can mistake for a place or for "full".
int FileProfileAddTab(FileProfile* profile, int32_t column)
{
    if (profile == nullptr || column < 0)
        return -1;
    if (column == 0) {
        memset(profile->tabs, 0, sizeof profile->tabs);
        return 0;
    }
    for (int i = 0; i < kAddTabSlots; i++) {
        if (profile->tabs[i] == 0) {
            profile->tabs[i] = column;
            return i;
        }
    }
    return kAddTabSlots;
}

ColorProfile* FileProfileGetColorProfile(const FileProfile* p)
{
    return p != nullptr ? p->colorProfile : nullptr;
}

int32_t* FileProfileGetTabs(FileProfile* p)
{
    return p != nullptr ? p->tabs : nullptr;
}

int32_t FileProfileGetOffset(const FileProfile* p)
{
    return p != nullptr ? p->offset : 0;
}

int32_t FileProfileGetRecfm(const FileProfile* p)
{
    return p != nullptr ? p->recfm : 0;
}

int32_t FileProfileGetNumberType(const FileProfile* p)
{
    return p != nullptr ? p->numberType : 0;
}

int32_t FileProfileGetCharsetFile(const FileProfile* p)
{
    return p != nullptr ? p->charsetFile : 0;
}

int32_t FileProfileGetCharsetDisplay(const FileProfile* p)
{
    return p != nullptr ? p->charsetDisplay : 0;
}

int32_t FileProfileGetMaxRecLen(const FileProfile* p)
{
    return p != nullptr ? p->maxRecLen : kNoProfileRecLen;
}

int32_t FileProfileGetBoundLeft(const FileProfile* p)
{
    return p != nullptr ? p->boundLeft : 1;
}

int32_t FileProfileGetBoundRight(const FileProfile* p)
{
    return p != nullptr ? p->boundRight : kNoProfileRecLen;
}

void FileProfileSetBoundLeft(FileProfile* p, int32_t column)
{
    if (p != nullptr)
        p->boundLeft = column;
}

void FileProfileSetBoundRight(FileProfile* p, int32_t column)
{
    if (p != nullptr)
        p->boundRight = column;
}

const char* FileProfileNumberTypeWord(int32_t numberType)
{
    return NameOf(kNumberTypeNames, numberType);
}

const char* FileProfileCharsetWord(int32_t charset)
{
    return NameOf(kCharsetNames, charset);
}

void FileProfileResetOnceMessages()
{
    g_prnMessageShown = false;
}
