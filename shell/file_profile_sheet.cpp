// File-profile properties: the table of what each record format shows, the
// apply step and the checks before saving.
#include "shell/file_profile_sheet.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/lists.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "shell/profile_objects.h"

namespace {

// Highest line-number increment FpSheetCheckNumbers accepts. A zero never meets this limit,
// because it has been replaced by 100 before the range test.
constexpr int kIncrementMax = 10000;
// One size serves both value texts and type texts, so the same Text buffer type fits each
// formatter below. The longest built-in text, the GUI's list of four character-set choices, takes
// 158 characters; longer record values are cut by the bounded copies.
constexpr int kValueSize = 300;

// The two programs' texts for the four character-set pairs.
struct CharsetPair {
    int32_t file;
    int32_t display;
    const char* guiText;
    const char* panelText;
};
// The position of the entries matters: SpecText names them by index 0 to 3 when it builds the
// choice list, and CharsetOf falls back to entry 0. A fifth pair would also need a place in
// SpecText's format.
constexpr CharsetPair kCharsets[] = {
    {CHARSET_ISO8859, CHARSET_ISO8859, "Disk(ASCII-ISO8859).Display(ASCII-ISO8859)", "ISO8859/ISO8859"},
    {CHARSET_IBMPC, CHARSET_IBMPC, "Disk(ASCII-IBMPC).Display(ASCII-IBMPC)", "IBMPC/IBMPC"},
    {CHARSET_EBCDIC, CHARSET_ISO8859, "Disk(EBCDIC).Display(ASCII-ISO8859)", "EBCDIC/ISO8859"},
    {CHARSET_EBCDIC, CHARSET_IBMPC, "Disk(EBCDIC).Display(ASCII-IBMPC)", "EBCDIC/IBMPC"},
};

// Choice words and the codes they stand for.
struct ChoiceWord {
    const char* word;
    int32_t code;
};
// In these four tables the first entry doubles as the fallback of WordOf, so reordering one
// changes what an unlisted code displays: AUTO here, OFF for caps, NONE for the two numbering
// tables.
constexpr ChoiceWord kEorWords[] = {{"AUTO", EOR_AUTO}, {"CRLF", EOR_CRLF}, {"LF", EOR_LF}, {"ANY", EOR_ANY}};
constexpr ChoiceWord kCapsWords[] = {{"OFF", CAPS_OFF}, {"ON", CAPS_ON}, {"AUTO", CAPS_AUTO}};
constexpr ChoiceWord kNumberTypeWords[] = {{"NONE", NUMTYPE_NONE},
                                           {"COBOL", NUMTYPE_COBOL},
                                           {"STANDARD", NUMTYPE_STANDARD},
                                           {"COB+STD", NUMTYPE_COBSTD},
                                           {"OTHER", NUMTYPE_OTHER}};
constexpr ChoiceWord kNumberAutoWords[] = {{"NONE", NUMAUTO_NONE}, {"FULL", NUMAUTO_FULL}, {"INCR", NUMAUTO_INCR}};

// Turns a stored code into its word. A code with no entry gives the first word of the table
// instead of null, so callers can copy or append the result without a test.
template <size_t N>
const char* WordOf(const ChoiceWord (&words)[N], int32_t code)
{
    for (const ChoiceWord& w : words)
        if (w.code == code)
            return w.word;
    return words[0].word;
}

// The reverse of WordOf, but without a fallback: the comparison is case-sensitive, and on an
// unknown word *code is left alone so that the caller can keep the old setting.
template <size_t N>
bool CodeOf(const ChoiceWord (&words)[N], const char* word, int32_t* code)
{
    for (const ChoiceWord& w : words) {
        if (strcmp(w.word, word) == 0) {
            *code = w.code;
            return true;
        }
    }
    return false;
}

using Text = char[kValueSize];

// How one property formats its value, what type text it carries and how an
// edited value goes back into the record.
enum class Kind { Output, Choice, Number, String, Bool };

// One property of the sheet. The fixed and variable flags say for which record formats it is
// shown. Number and Bool rows reach their field through the member pointer, so generic code reads
// and writes them; for the other kinds the pointer is null and the field is found by comparing the
// name.
struct FpRow {
    const char* name;
    bool fixed;
    bool variable;
    Kind kind;
    const char* spec; // "%d" in a number type takes the record length
    int32_t FileProfile::*number; // numbers and booleans
    bool numberProperty;          // sets the line-number change flag
    const char* panelName = nullptr; // ryx3270's name when it differs
    const char* panelSpec = nullptr; // ryx3270's type text when it differs
};

// The sheet shows the rows in this order. RecordLength and MaxRecordLength edit the same field,
// and each record format shows just one of them. A new Number or Bool row needs no more than its
// member pointer, while a new Choice or String row also needs a branch with exactly the same name
// in ValueText and in ApplyChoice or ApplyString.
constexpr FpRow kRows[] = {
    {"FileType", true, true, Kind::Output, "output", nullptr, false},
    {"RecordFormat", true, true, Kind::Output, "output", nullptr, false},
    {"EndOfRecordSequence", false, true, Kind::Choice, "choice,AUTO,CRLF,LF,ANY", nullptr, false},
    {"RecordLength", true, false, Kind::Number, "number,8,64000", &FileProfile::maxRecLen, false, nullptr,
     "number,1,64000"},
    {"MaxRecordLength", false, true, Kind::Number, "number,8,64000", &FileProfile::maxRecLen, false, nullptr,
     "number,1,64000"},
    {"Bounds", true, true, Kind::Output, "output", nullptr, false},
    {"CharacterSet", true, true, Kind::Choice, nullptr, nullptr, false, "Charset(Disk/Display)"},
    {"Caps", true, true, Kind::Choice, "choice,AUTO,ON,OFF", nullptr, false},
    {"ColorType", true, true, Kind::String, "string", nullptr, false},
    {"LanguageTemplate", true, true, Kind::String, "string", nullptr, false},
    {"Imacro", true, true, Kind::String, "string", nullptr, false},
    {"Xmacro", true, true, Kind::String, "string", nullptr, false},
    {"NumberType", true, true, Kind::Choice, "choice,COBOL,STANDARD,COB+STD,OTHER,NONE", nullptr, true},
    {"NumberAuto", true, true, Kind::Choice, "choice,FULL,INCR,NONE", nullptr, true},
    {"NumberStart", true, true, Kind::Number, "number,0,1000", &FileProfile::numberStart, true},
    {"NumberIncrement", true, true, Kind::Number, "number,0,1000", &FileProfile::numberIncrement, true},
    {"NumberColumnStart", true, true, Kind::Number, "number,0,%d", &FileProfile::numberColStart, true},
    {"NumberColumnEnd", true, true, Kind::Number, "number,0,%d", &FileProfile::numberColEnd, true},
    {"PromptAfterKeystrokes", true, true, Kind::Number, "number,0,999999", &FileProfile::promptKeystrokeLimit,
     false},
    {"TabsExpandOnRead", false, true, Kind::Number, "number,0,8", &FileProfile::tabsIn, false},
    {"TabsInsertOnWrite", false, true, Kind::Number, "number,0,8", &FileProfile::tabsOut, false},
    {"TabKeyStopsAt", true, true, Kind::String, "string", nullptr, false},
    {"Backup", true, true, Kind::Bool, "BOOL", &FileProfile::backup, false},
    {"BackupAlternatePath", true, true, Kind::String, "string", nullptr, false},
    {"Lock", true, true, Kind::Bool, "BOOL", &FileProfile::lock, false},
    {"AutoIncreaseRecLen", false, true, Kind::Bool, "BOOL", &FileProfile::autoIncreaseRecLen, false},
    {"AutoIncreaseNotify", false, true, Kind::Bool, "BOOL", &FileProfile::autoIncreaseNotify, false},
    {"EndOfFileCharRead", false, true, Kind::Bool, "BOOL", &FileProfile::eofRead, false},
    {"EndOfFileCharWrite", false, true, Kind::Bool, "BOOL", &FileProfile::eofWrite, false},
    {"PadShortRecsWithBlank", false, true, Kind::Bool, "BOOL", &FileProfile::padBlanks, false},
    {"StripTrailingBlanks", false, true, Kind::Bool, "BOOL", &FileProfile::stripBlanks, false},
    {"TruncateLongLines", false, true, Kind::Bool, "BOOL", &FileProfile::truncate, false},
};

// A row by either program's name for it.
const FpRow* RowOf(const char* name)
{
    // Both spellings are tried whichever program is asking, so "CharacterSet" and
    // "Charset(Disk/Display)" lead to the same row.
    for (const FpRow& row : kRows)
        if (strcmp(row.name, name) == 0 || (row.panelName != nullptr && strcmp(row.panelName, name) == 0))
            return &row;
    return nullptr;
}

// The panel name is used only where the row has one; a null panelName means both programs share
// the name.
const char* NameOf(const FpRow& row, FpCharsetNames names)
{
    return names == FpCharsetNames::Panel && row.panelName != nullptr ? row.panelName : row.name;
}

const CharsetPair& CharsetOf(const FileProfile* p)
{
    // Disk and display codes must match together, since EBCDIC on disk occurs in two pairs. A
    // combination outside the table is shown as the first pair, without changing the record.
    for (const CharsetPair& pair : kCharsets)
        if (pair.file == p->charsetFile && pair.display == p->charsetDisplay)
            return pair;
    return kCharsets[0];
}

// Joins the tab columns with commas. The array ends at its first zero or when it is full, so {5,
// 10, 0} gives "5,10".
void TabsText(const FileProfile* p, Text out)
{
    out[0] = '\0';
    for (int i = 0; i < PROF_TAB_MAX_COLUMNS && p->tabs[i] != 0; i++) {
        char number[16];
        snprintf(number, sizeof number, i == 0 ? "%d" : ",%d", static_cast<int>(p->tabs[i]));
        TextAppendBounded(out, kValueSize, number);
    }
    // An empty list is shown as "0". ApplyTabs stops at a zero column, so this text reads back as
    // an empty list again.
    if (out[0] == '\0')
        TextCopyBounded(out, kValueSize, "0");
}

// The text of a choice or string property.
void ValueText(const FpRow& row, const FileProfile* p, FpCharsetNames names, Text out)
{
    const char* name = row.name;
    // A name without a branch below yields this empty text, so out is filled in either case.
    const char* text = "";
    if (strcmp(name, "FileType") == 0)
        text = p->name;
    else if (strcmp(name, "RecordFormat") == 0)
        text = p->recfm == RECFM_FIXED ? "Fixed" : "Variable";
    else if (strcmp(name, "EndOfRecordSequence") == 0)
        text = WordOf(kEorWords, p->eorType);
    else if (strcmp(name, "CharacterSet") == 0)
        text = names == FpCharsetNames::Gui ? CharsetOf(p).guiText : CharsetOf(p).panelText;
    else if (strcmp(name, "Caps") == 0)
        text = WordOf(kCapsWords, p->capsMode);
    else if (strcmp(name, "ColorType") == 0)
        text = p->color;
    else if (strcmp(name, "LanguageTemplate") == 0)
        text = p->templ;
    else if (strcmp(name, "Imacro") == 0)
        text = p->imacro;
    else if (strcmp(name, "Xmacro") == 0)
        text = p->xmacro;
    else if (strcmp(name, "NumberType") == 0)
        text = WordOf(kNumberTypeWords, p->numberType);
    else if (strcmp(name, "NumberAuto") == 0)
        text = WordOf(kNumberAutoWords, p->numberAuto);
    else if (strcmp(name, "BackupAlternatePath") == 0)
        text = p->backupPath;
    // Bounds and tab stops have no single stored text to point at. They are formatted straight
    // into out and must return before the final copy, which would overwrite them with the empty
    // text.
    if (strcmp(name, "Bounds") == 0) {
        snprintf(out, kValueSize, "%d,%d", static_cast<int>(p->boundLeft), static_cast<int>(p->boundRight));
        return;
    }
    if (strcmp(name, "TabKeyStopsAt") == 0) {
        TabsText(p, out);
        return;
    }
    TextCopyBounded(out, kValueSize, text);
}

// Builds the type text that tells the sheet which values a property takes. The character set has
// to be handled first: its spec in the table is null, and the strstr and copy further down need a
// real string.
void SpecText(const FpRow& row, const FileProfile* p, FpCharsetNames names, Text out)
{
    if (strcmp(row.name, "CharacterSet") == 0) {
        const bool gui = names == FpCharsetNames::Gui;
        snprintf(out, kValueSize, "choice,%s,%s,%s,%s", gui ? kCharsets[0].guiText : kCharsets[0].panelText,
                 gui ? kCharsets[1].guiText : kCharsets[1].panelText,
                 gui ? kCharsets[2].guiText : kCharsets[2].panelText,
                 gui ? kCharsets[3].guiText : kCharsets[3].panelText);
        return;
    }
    // The panel's own text takes precedence over the shared one; it is copied as it stands, so a
    // %d in a panelSpec would not be filled in.
    if (names == FpCharsetNames::Panel && row.panelSpec != nullptr) {
        TextCopyBounded(out, kValueSize, row.panelSpec);
        return;
    }
    // Column limits follow the record: with maxRecLen 80, "number,0,%d" becomes "number,0,80". The
    // limit is the length at the time the sheet is filled, so a later change of length needs a new
    // fill.
    if (strstr(row.spec, "%d") != nullptr) {
        snprintf(out, kValueSize, row.spec, static_cast<int>(p->maxRecLen));
        return;
    }
    TextCopyBounded(out, kValueSize, row.spec);
}

// The text is cut to the buffer first and then raised in place. The cast to unsigned char is
// needed because toupper is undefined for negative values, which a plain char above 127 can have.
void UpperCopy(char* dst, size_t size, const char* src)
{
    TextCopyBounded(dst, size, src);
    for (char* c = dst; *c != '\0'; c++)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
}

// Keeps the colour name and the loaded colour profile in step, and reads the profile again only
// when the name really changes.
void ApplyColorType(Session* session, FileProfile* p, const char* value)
{
    char color[PROF_COLOR_MAX + 1];
    UpperCopy(color, sizeof color, value);
    // The comparison uses the upper-cased text, so typing an upper-case stored name in lower case
    // counts as no change and keeps the loaded profile.
    if (strcmp(color, p->color) == 0)
        return;
    TextCopyBounded(p->color, sizeof p->color, color);
    // The record owns its colour profile, so the old one is released before the pointer is
    // replaced. Setting null in between matters for an empty name, where nothing is read and the
    // pointer would otherwise still lead to freed memory.
    ColorProfileFree(p->colorProfile);
    p->colorProfile = nullptr;
    if (p->color[0] != '\0')
        p->colorProfile = ColorProfileRead(session, p->color);
}

// Choosing a type also sets the columns that belong to it. Items are applied one by one, so a
// column item applied after the type overrides these values and one applied before it is lost for
// the types with fixed columns. The offset is the number of leading columns taken by line numbers:
// 6 for the COBOL types, whose data starts in column 7.
void ApplyNumberType(FileProfile* p, int32_t type)
{
    p->numberType = type;
    switch (type) {
    case NUMTYPE_NONE:
        p->numberColStart = p->numberColEnd = p->offset = 0;
        break;
    case NUMTYPE_COBOL:
        p->numberColStart = 1, p->numberColEnd = 6, p->offset = 6;
        break;
    case NUMTYPE_STANDARD:
        p->numberColStart = 73, p->numberColEnd = 80, p->maxRecLen = 80, p->offset = 0;
        break;
    case NUMTYPE_COBSTD:
        p->numberColStart = 1, p->numberColEnd = 6, p->maxRecLen = 80, p->offset = 6;
        break;
    // OTHER has no columns of its own and keeps those already in the record, to be set by the
    // column properties.
    default:
        break;
    }
}

// Decimal numbers separated by commas and blanks; a character that is not
// a digit where a number should start ends the list.
void ApplyTabs(FileProfile* p, const char* value)
{
    // The whole array is cleared first, so a shorter list leaves no old stops behind and a list
    // that does not fill the array ends in a zero.
    memset(p->tabs, 0, sizeof p->tabs);
    int count = 0;
    const char* s = value;
    while (count < PROF_TAB_MAX_COLUMNS) {
        while (*s == ',' || *s == ' ')
            s++;
        if (!isdigit(static_cast<unsigned char>(*s)))
            break;
        // strtol moves s past the digits, which is what makes the loop advance. A zero column ends
        // the list because zero marks the end in the array: "9,0,17" stores just 9, and "5,
        // 10,x,20" stores 5 and 10.
        long column = strtol(s, const_cast<char**>(&s), 10);
        if (column == 0)
            break;
        p->tabs[count++] = static_cast<int32_t>(column);
    }
}

// Stores the code that belongs to a chosen word. A word missing from its table fails the combined
// condition, drops through the remaining name tests and leaves the record as it was; the result is
// 0 in that case too.
int ApplyChoice(Session* session, FileProfile* p, const FpRow& row, const char* value)
{
    int32_t code = 0;
    const char* name = row.name;
    if (strcmp(name, "EndOfRecordSequence") == 0 && CodeOf(kEorWords, value, &code))
        p->eorType = code;
    else if (strcmp(name, "Caps") == 0 && CodeOf(kCapsWords, value, &code))
        p->capsMode = code;
    else if (strcmp(name, "NumberType") == 0 && CodeOf(kNumberTypeWords, value, &code))
        ApplyNumberType(p, code);
    else if (strcmp(name, "NumberAuto") == 0 && CodeOf(kNumberAutoWords, value, &code))
        p->numberAuto = code;
    else if (strcmp(name, "CharacterSet") == 0) {
        // Either program's text is accepted, and both halves of the pair are set together so that
        // disk and display stay a listed combination.
        for (const CharsetPair& pair : kCharsets) {
            if (strcmp(pair.guiText, value) == 0 || strcmp(pair.panelText, value) == 0) {
                p->charsetFile = pair.file;
                p->charsetDisplay = pair.display;
            }
        }
    }
    (void)session;
    return 0;
}

// Copies a text into its field, cut to the field's size. Colour and template names are stored in
// upper case, while macro names and the backup path keep their case as typed.
int ApplyString(Session* session, FileProfile* p, const FpRow& row, const char* value)
{
    const char* name = row.name;
    if (strcmp(name, "ColorType") == 0)
        ApplyColorType(session, p, value);
    else if (strcmp(name, "LanguageTemplate") == 0)
        UpperCopy(p->templ, sizeof p->templ, value);
    else if (strcmp(name, "Imacro") == 0)
        TextCopyBounded(p->imacro, sizeof p->imacro, value);
    else if (strcmp(name, "Xmacro") == 0)
        TextCopyBounded(p->xmacro, sizeof p->xmacro, value);
    else if (strcmp(name, "TabKeyStopsAt") == 0)
        ApplyTabs(p, value);
    else if (strcmp(name, "BackupAlternatePath") == 0)
        TextCopyBounded(p->backupPath, sizeof p->backupPath, value);
    return 0;
}

// A refused line-number check: its message, the numbering switched off.
int NumbersRefused(Session* session, FileProfile* p, const char* text, int popup)
{
    // Returns 1 so that a failed check can report and leave in one statement. Besides the type no
    // field is touched here: columns, offset and record length stay as the check had left them.
    MsgOut(session, text, popup, BEEP_EXCLAMATION);
    p->numberType = NUMTYPE_NONE;
    return 1;
}

// Forces the bounds into the order offset < left <= right <= maxRecLen, as far as the record
// length leaves room; a zero means the default edge. With offset 6, maxRecLen 80 and both bounds
// 0, left goes to 1 and then 7, and right becomes 80.
void NormaliseBounds(FileProfile* p)
{
    if (p->boundLeft == 0)
        p->boundLeft = 1;
    if (p->boundLeft <= p->offset)
        p->boundLeft = p->offset + 1;
    // The left bound must be final before the right one is compared with it. Bounds 90 and 50 with
    // maxRecLen 80 first give left 80, then right is raised to 80.
    if (p->boundLeft > p->maxRecLen)
        p->boundLeft = p->maxRecLen;
    if (p->boundRight == 0)
        p->boundRight = p->maxRecLen;
    if (p->boundRight < p->boundLeft)
        p->boundRight = p->boundLeft;
    if (p->boundRight > p->maxRecLen)
        p->boundRight = p->maxRecLen;
}

// Reports the first bad column and stops, so the user gets one message for each check. The record
// is const here: the refused tab list stays as entered.
bool TabsRefused(Session* session, const FileProfile* p, int popup)
{
    for (int i = 0; i < PROF_TAB_MAX_COLUMNS && p->tabs[i] != 0; i++) {
        if (p->tabs[i] > p->maxRecLen) {
            MsgOut(session, "'TabKeyStopsAt' exceeds max reclen.", popup, BEEP_EXCLAMATION);
            return true;
        }
        // Equal neighbours are refused as well as descending ones, so "5,5" fails. The first
        // column has no predecessor and is tested for length alone.
        if (i > 0 && p->tabs[i] <= p->tabs[i - 1]) {
            MsgOut(session, "'TabKeyStopsAt' not in ascending order.", popup, BEEP_EXCLAMATION);
            return true;
        }
    }
    return false;
}

} // namespace

// Sends each property of the chosen format through the adder: the table decides what is shown,
// SpecText gives the type text, and the kind decides how the value is formatted.
int FpSheetFill(Session*, void* sheet, FpPropertyAdder add, const FileProfile* profile, char recfm,
                FpCharsetNames names)
{
    // The format comes from the parameter, not from the record's recfm, and any letter other than
    // 'F' selects the Variable properties.
    const bool fixed = recfm == 'F';
    for (const FpRow& row : kRows) {
        if (fixed ? !row.fixed : !row.variable)
            continue;
        // Both texts live in buffers that the next row reuses, so the adder has to copy what it
        // wants to keep.
        Text value;
        Text spec;
        SpecText(row, profile, names, spec);
        if (row.kind == Kind::Number)
            snprintf(value, sizeof value, "%d", static_cast<int>(profile->*row.number));
        else if (row.kind == Kind::Bool)
            TextCopyBounded(value, sizeof value, profile->*row.number ? "TRUE" : "FALSE");
        else
            ValueText(row, profile, names, value);
        if (add(sheet, NameOf(row, names), spec, value) != 0)
            return -1;
    }
    return 0;
}

// Takes an item apart, finds its row and stores the value according to the row's kind. Values are
// not judged here; FpSheetValidate does that once the items have been applied.
int FpSheetApply(Session* session, FileProfile* profile, const char* item, FpEditState* state)
{
    // The split is at the first '=', so a value may itself contain one: "Imacro=a=b" sets Imacro
    // to "a=b".
    const char* equals = strchr(item, '=');
    if (equals == nullptr)
        return -1;
    std::string name(item, static_cast<size_t>(equals - item));
    const char* value = equals + 1;
    const FpRow* row = RowOf(name.c_str());
    if (row == nullptr)
        return -1;
    // Raised for any numbering item, even one that repeats the current value. FpSheetValidate runs
    // the line-number checks on the strength of this flag. A null state is allowed and merely
    // leaves the change unrecorded.
    if (row->numberProperty && state != nullptr)
        state->numbersChanged = true;
    switch (row->kind) {
    case Kind::Bool:
        // The match is exact: "true", "1" or an empty value all store 0.
        profile->*row->number = strcmp(value, "TRUE") == 0 ? 1 : 0;
        return 0;
    case Kind::Number:
        // strtol stops at the first character that is not part of the number, so "80x" stores 80
        // and text without a leading number stores 0.
        profile->*row->number = static_cast<int32_t>(strtol(value, nullptr, 10));
        return 0;
    case Kind::Choice:
        return ApplyChoice(session, profile, *row, value);
    case Kind::String:
        return ApplyString(session, profile, *row, value);
    // Display-only properties are accepted and ignored, so a caller may hand back a full sheet
    // without sorting them out first.
    case Kind::Output:
        return 0;
    }
    return 0;
}

// Does more than check: it fills in defaults and derives record length, offset and bounds from the
// number columns. The derived values are set before the tests because several tests compare with
// maxRecLen.
int FpSheetCheckNumbers(Session* session, FileProfile* p, int popup)
{
    // Without numbering the data covers the full record: for maxRecLen 80 the bounds become 1 and
    // 80, and the remaining numbering fields are cleared.
    if (p->numberType == NUMTYPE_NONE) {
        p->numberAuto = NUMAUTO_NONE;
        p->boundRight = p->maxRecLen;
        p->numberStart = p->numberIncrement = p->numberColStart = p->numberColEnd = 0;
        p->offset = 0;
        p->boundLeft = 1;
        return 0;
    }
    // Zero means "not set" and gets a default before the range tests would refuse it. The
    // increment has to come first because the start borrows it: 0 and 0 become 100 and 100.
    if (p->numberIncrement == 0)
        p->numberIncrement = 100;
    if (p->numberStart == 0)
        p->numberStart = p->numberIncrement;
    // A number field away from column 1 is taken to close the record, so columns 73 to 80 force
    // maxRecLen to 80 and need no offset. A field starting in column 1 stands in front of the
    // data, so columns 1 to 6 give offset 6 and leave the record length alone.
    if (p->numberColStart != 1) {
        p->maxRecLen = p->numberColEnd;
        p->offset = 0;
    } else {
        p->offset = p->numberColEnd;
    }
    char text[96];
    if (p->numberStart < 1)
        return NumbersRefused(session, p, "Line number start must be 1 or greater.", popup);
    if (p->numberIncrement < 1 || p->numberIncrement > kIncrementMax) {
        snprintf(text, sizeof text, "Line number increment must be between 1 and %d.", kIncrementMax);
        return NumbersRefused(session, p, text, popup);
    }
    if (p->numberColStart < 1)
        return NumbersRefused(session, p, "Line number column start must be 1 or greater.", popup);
    if (p->numberColEnd < 4)
        return NumbersRefused(session, p, "Line number column end must be 4 or greater.", popup);
    // This also catches reversed columns: start 73 with end 70 has just made maxRecLen 70, and 73
    // is not below it.
    if (p->numberColStart >= p->maxRecLen)
        return NumbersRefused(session, p, "Line number column start equal or greater than max record length.", popup);
    // Can only fail for a field that starts in column 1, since in the other case maxRecLen was set
    // to the end column above.
    if (p->numberColEnd > p->maxRecLen)
        return NumbersRefused(session, p, "Line number column end equal or greater than max record length.", popup);
    // Both end columns belong to the field, hence the + 1: columns 73 to 80 are 8 wide and 1 to 6
    // are 6 wide.
    int width = p->numberColEnd - p->numberColStart + 1;
    if (width < 4 || width > 8)
        return NumbersRefused(session, p, "Line number field width must be between 4 and 8.", popup);
    // COB+STD keeps numbers at both ends of an 80-column record, so its data lies in columns 7 to
    // 72 whatever the single pair of columns says. Otherwise the data is what the field leaves
    // over: 1 to 72 for a field at 73, or 7 to maxRecLen for one in columns 1 to 6.
    if (p->numberType == NUMTYPE_COBSTD) {
        p->boundLeft = 7;
        p->boundRight = 72;
    } else if (p->numberColStart != 1) {
        p->boundLeft = 1;
        p->boundRight = p->numberColStart - 1;
    } else {
        p->boundLeft = p->numberColEnd + 1;
        p->boundRight = p->maxRecLen;
    }
    return 0;
}

// Repairs the record while it reports: a refused setting is cleared or switched off, so the caller
// gets a changed profile even when the result is true. An error does not end the run, and one call
// can show several messages.
bool FpSheetValidate(Session* session, FileProfile* p, const FpEditState& state, int popup)
{
    bool error = false;
    if (p->backupPath[0] != '\0' && !IsDirectory(session, p->backupPath)) {
        MsgOutFmt(session, popup, BEEP_EXCLAMATION, "'%s' is not a valid path.", p->backupPath);
        p->backupPath[0] = '\0';
        error = true;
    }
    // Neither option is preferred, so both are switched off. The next check then finds padBlanks
    // clear and does not complain about the same option twice.
    if (p->stripBlanks && p->padBlanks) {
        MsgOut(session, "Set either 'StripTrailingBlanks' or 'PadShortRecsWithBlank' not both.", popup, BEEP_EXCLAMATION);
        p->stripBlanks = p->padBlanks = 0;
        error = true;
    }
    if (p->padBlanks && p->maxRecLen > 255) {
        MsgOut(session, "'PadShortRecsWithBlank' not valid when record length exceeds 255.", popup, BEEP_ASTERISK);
        p->padBlanks = 0;
        error = true;
    }
    // Has to run before the tab and bounds steps, because it may change maxRecLen and offset, on
    // which they depend.
    if (state.numbersChanged && FpSheetCheckNumbers(session, p, popup) != 0)
        error = true;
    // Skipped after an earlier error, so the tab columns are judged only when the checks before
    // them have passed.
    if (!error && TabsRefused(session, p, popup))
        error = true;
    // Runs even after an error, so the bounds fit the record length as it now stands.
    NormaliseBounds(p);
    // A correction with a notice, not an error: the return value is unaffected.
    if (p->eofWrite && !p->eofRead) {
        MsgOut(session, "EOFCharWrite is TRUE, EOFCharRead automatically set to TRUE.", popup, BEEP_EXCLAMATION);
        p->eofRead = 1;
    }
    return error;
}

int SessUsesProfile(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr)
        return 0;
    // The walk goes by list nodes, and the cast to EditTask relies on the list link standing at
    // the very start of a task. Tasks without a profile are passed over.
    for (SListNode* n = SessTaskList(session)->first; n != nullptr; n = n->next) {
        const EditTask* task = reinterpret_cast<const EditTask*>(n);
        if (task->profile != nullptr && strcmp(task->profile->name, name) == 0)
            return 1;
    }
    return 0;
}

// Mirrors what FpMakeFixed clears, so a field added there should be described here as well. It
// must see the record before that call, because a record already Fixed gives an empty text.
std::string FpFixedDrops(const FileProfile* p)
{
    if (p->recfm == RECFM_FIXED)
        return "";
    std::string drops;
    // Puts the separator before each part but the first, giving for example "tab expansion on read
    // (8), the tab stops 5,10".
    auto add = [&drops](const std::string& what) { drops += (drops.empty() ? "" : ", ") + what; };
    // EOR_NONE has no entry in kEorWords, and WordOf would report it with the fallback word AUTO.
    if (p->eorType != EOR_NONE)
        add(std::string("its end-of-record sequence ") + WordOf(kEorWords, p->eorType));
    if (p->tabsIn != 0)
        add("tab expansion on read (" + std::to_string(p->tabsIn) + ")");
    if (p->tabsOut != 0)
        add("tab insertion on write (" + std::to_string(p->tabsOut) + ")");
    if (p->tabs[0] != 0) {
        Text tabs;
        TabsText(p, tabs);
        add(std::string("the tab stops ") + tabs);
    }
    return drops;
}

// Changes the record in memory and does not save it. Record length, bounds and numbering are left
// alone.
void FpMakeFixed(FileProfile* p)
{
    p->recfm = RECFM_FIXED;
    p->eorType = EOR_NONE;
    p->tabsIn = 0;
    p->tabsOut = 0;
    memset(p->tabs, 0, sizeof p->tabs);
}

// Runs the refusals that need no profile first, then loads, asks, converts and saves. Once the
// profile is loaded, each way out has to free it.
FpNewResult FpNewCreate(Session* session, std::string* type, bool fixed, const char* prnHint, int popup)
{
    constexpr const char* kPathVar = "ZPATH.FILEPROFILES";
    // A file type is a file extension or a name the user picks; it becomes
    // the profile's file name.
    constexpr int kTypeNameMax = 31;
    // Comes before the tests so that "prn" is caught as PRN and the lookup uses the name that will
    // be saved. The caller's string keeps the upper-case form even when the request is refused.
    for (char& c : *type)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (type->empty()) {
        MsgOut(session, "Specify file type for new file profile.", popup, BEEP_ASTERISK);
        return FpNewResult::Refused;
    }
    if (*type == "PRN") {
        MsgOut(session, (std::string("Not allowed to create profile PRN.\n\n") + prnHint).c_str(), popup,
               BEEP_ASTERISK);
        return FpNewResult::Refused;
    }
    if (ProfileObjectNameCheck(session, "File type", type->c_str(), kTypeNameMax) != 0)
        return FpNewResult::Refused;
    std::string existing;
    // Looked up before anything is saved, since afterwards the profile would be found in any case.
    // The path found is shown in the question.
    const bool exists = ProfileObjectFind(session, kPathVar, type->c_str(), "fp", &existing);
    FileProfile* profile = FileProfileLoad(session, type->c_str());
    if (profile == nullptr)
        return FpNewResult::Failed;
    if (exists) {
        std::string question = "File profile '" + *type + "' exists already (" + existing + ").";
        // Worked out while the loaded record still has its old settings; FpMakeFixed below erases
        // the very fields this text describes.
        const std::string drops = fixed ? FpFixedDrops(profile) : "";
        if (!drops.empty())
            question += "\n\nAs a Fixed profile it drops " + drops + ".";
        question += "\n\nReplace it?";
        // Any answer but yes counts as a refusal, and the loaded profile is freed without having
        // been changed or saved.
        if (SessFrontEnd(session)->Ask(session, question.c_str(), "New file profile", ASK_YES_NO) != ANSWER_YES) {
            FileProfileFree(session, profile);
            return FpNewResult::Refused;
        }
    }
    if (fixed)
        FpMakeFixed(profile);
    FileProfileSave(session, profile, 0);
    FileProfileFree(session, profile);
    return FpNewResult::Made;
}
