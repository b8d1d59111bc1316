// Colourisation profiles: the .clr reader and writer and the word sets.
#include "color_profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixed_text.h"
#include "memory.h"
#include "messages.h"
#include "path_search.h"
#include "unreadable_files.h"

namespace {

// Turns the text of a .clr file into a ColorProfile and back. ColorProfileRead takes the file line
// by line, and ApplyLine picks a handler by keyword; the handlers share one ClrReader, and the
// first one to return false ends the reading and discards the whole profile. Words are decoded,
// folded and filed in their set under their first byte, shortest first, which both the duplicate
// check and the writer walk. ColorProfileWrite puts out the same keywords in an order the reader
// accepts. A finished profile belongs to the caller, who gives it back through ColorProfileFree.
const char* const kPathVar = "ZPATH.COLORIZATION";

// Shared by all profiles and sessions of the process: once the message was shown, later misplaced
// words are dropped silently until ColorProfileResetOnceMessages.
bool g_wordSetMissingShown = false;

enum ClrKeyword : int {
    CLR_ALIAS,
    CLR_DELIMITERS,
    CLR_CASE_SENSE,
    CLR_LITERALS,
    CLR_BEGEND,
    CLR_TO_END,
    CLR_COL_TO_END,
    CLR_WORD_SET,
    CLR_FIELD,
    CLR_WORD,
    CLR_NONE,
};

// Only these two spellings are recognised, so "Color_Word" is not a keyword. Both must have the
// same length, because KeywordOf measures the upper one to step over either.
struct ClrKeywordRow {
    const char* upper;
    const char* lower;
    ClrKeyword keyword;
};

// Tested in this order: COLOR_WORD_SET must be tried before COLOR_WORD.
constexpr ClrKeywordRow kKeywords[] = {
    {"COLOR_ALIAS", "color_alias", CLR_ALIAS},
    {"COLOR_DELIMITERS", "color_delimiters", CLR_DELIMITERS},
    {"COLOR_CASE_SENSE", "color_case_sense", CLR_CASE_SENSE},
    {"COLOR_LITERALS", "color_literals", CLR_LITERALS},
    {"COLOR_BEGEND", "color_begend", CLR_BEGEND},
    {"COLOR_TO_END", "color_to_end", CLR_TO_END},
    {"COLOR_COL_TO_END", "color_col_to_end", CLR_COL_TO_END},
    {"COLOR_WORD_SET", "color_word_set", CLR_WORD_SET},
    {"COLOR_FIELD", "color_field", CLR_FIELD},
    {"COLOR_WORD", "color_word", CLR_WORD},
};

// State of one reading.
struct ClrReader {
    Session* session;
    ColorProfile* profile;
    // Points into profile->sets; null until the first COLOR_WORD_SET line.
    ColorWordSet* currentSet;
    // Holds the type name, ".clr" and the terminator, which take 5 of the 8 extra bytes.
    char fileName[COLOR_TYPE_MAX + 8];
    // Index of the latest set line, not a count: -1 before the first one. It goes on rising past
    // COLOR_SETS_MAX while currentSet stays on the last set.
    int setCount;
    // Above 0 once a COLOR_WORD line was met, even if its words were refused; from then on the
    // case rule is fixed.
    int wordLines;
    int lineNumber;
};

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int32_t ClampIndex(int32_t value)
{
    if (value < 0)
        return 0;
    return value > COLOR_INDEX_MAX ? COLOR_INDEX_MAX : value;
}

// Matches by prefix alone and leaves *values at the text behind the blank: "COLOR_WORD_SET 4,0"
// gives "4,0". Without a blank the values are empty, which the number readers take as zeros. For
// CLR_NONE *values is left untouched.
ClrKeyword KeywordOf(const char* line, const char** values)
{
    for (const auto& row : kKeywords) {
        if (!StartsWith(line, row.upper) && !StartsWith(line, row.lower))
            continue;
        // Values begin after the first blank that follows the keyword.
        const char* blank = strchr(line + strlen(row.upper), ' ');
        *values = blank != nullptr ? blank + 1 : "";
        return row.keyword;
    }
    return CLR_NONE;
}

// A decimal number up to the next comma, which is consumed; a missing
// number reads as 0, a huge one is held at the int32 limits.
int32_t NextNumber(const char** cursor)
{
    const char* p = *cursor;
    errno = 0;
    char* end = nullptr;
    long long value = strtoll(p, &end, 10);
    // strtoll leaves end at p when it found no digits.
    if (end == p)
        value = 0;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    // The comma is sought from the start of the field, so anything between the number and the
    // comma is skipped: "12abc,5" yields 12, then 5. With no comma left the cursor rests on the
    // terminator, and further calls give 0.
    const char* comma = strchr(p, ',');
    *cursor = comma != nullptr ? comma + 1 : p + strlen(p);
    return static_cast<int32_t>(value);
}

// The text up to the next comma (consumed) into out; false when it does not
// fit outSize - 1 characters.
bool NextString(const char** cursor, char* out, size_t outSize)
{
    const char* p = *cursor;
    const char* comma = strchr(p, ',');
    size_t length = comma != nullptr ? static_cast<size_t>(comma - p) : strlen(p);
    *cursor = comma != nullptr ? comma + 1 : p + length;
    // The cursor has already passed the text here. The output is emptied rather than cut, so no
    // shortened string is left behind.
    if (length >= outSize) {
        out[0] = '\0';
        return false;
    }
    memcpy(out, p, length);
    out[length] = '\0';
    return true;
}

// The rest of the values as one string; false when it does not fit.
bool RestString(const char* cursor, char* out, size_t outSize)
{
    // TextCopyBounded reports a cut, hence the negation. Commas are kept as text here, so the last
    // string of a line may contain them, while one read by NextString may not.
    return !TextCopyBounded(out, outSize, cursor);
}

// Only shows the message; the handler itself must return false to end the reading.
void ReadError(ClrReader* r, const char* keyword, const char* problem)
{
    MsgOutFmt(r->session, 1, 2, "Colorization file %s, %s, %s", r->fileName, keyword, problem);
}

const char* const kStringTooLong = "strings may have at most 3 characters.";

// Fills the profile directly, so a later COLOR_DELIMITERS line replaces an earlier one. Plain
// blanks merely separate; a blank as a delimiter has to be written as \d32.
bool ApplyDelimiters(ClrReader* r, const char* values)
{
    char* out = r->profile->delimiters;
    int count = 0;
    const char* p = values;
    while (*p != '\0') {
        if (*p == ' ') {
            p++;
            continue;
        }
        char c = 0;
        char* dst = &c;
        // Each call stores exactly one character in c and moves p on by at least one, which
        // guarantees that the loop ends.
        ColorEscapeDecode(&dst, &p);
        // Beyond the room of the record further characters are dropped.
        if (count < COLOR_DELIMITERS_MAX)
            out[count++] = c;
    }
    out[count] = '\0';
    if (count == 0) {
        ReadError(r, "COLOR_DELIMITERS", "no delimiter specified.");
        return false;
    }
    return true;
}

bool ApplyCaseSense(ClrReader* r, const char* values)
{
    // Words are folded according to caseSense as they are stored. A change after the first word
    // line would leave folded and unfolded words in the same chains.
    if (r->wordLines > 0) {
        ReadError(r, "COLOR_CASE_SENSE", "must precede words.");
        return false;
    }
    // Only the beginning is compared, so text after YES is accepted, but "Yes" is refused.
    if (StartsWith(values, "YES") || StartsWith(values, "yes")) {
        r->profile->caseSense = 1;
        return true;
    }
    if (StartsWith(values, "NO") || StartsWith(values, "no")) {
        r->profile->caseSense = 0;
        return true;
    }
    ReadError(r, "COLOR_CASE_SENSE", "must be YES or NO.");
    return false;
}

bool ApplyBegEnd(ClrReader* r, const char* values)
{
    ColorProfile* p = r->profile;
    const char* cursor = values;
    p->commentFg = ClampIndex(NextNumber(&cursor));
    p->commentBg = ClampIndex(NextNumber(&cursor));
    if (!NextString(&cursor, p->commentBegin, sizeof p->commentBegin) ||
        !RestString(cursor, p->commentEnd, sizeof p->commentEnd)) {
        ReadError(r, "COLOR_BEGEND", kStringTooLong);
        return false;
    }
    // This keeps both stored lengths at 1 or more in a profile that is read successfully.
    if (p->commentBegin[0] == '\0' || p->commentEnd[0] == '\0') {
        ReadError(r, "COLOR_BEGEND", "needs a begin and an end string.");
        return false;
    }
    p->commentBeginLength = static_cast<int32_t>(strlen(p->commentBegin));
    p->commentEndLength = static_cast<int32_t>(strlen(p->commentEnd));
    return true;
}

bool ApplyToEnd(ClrReader* r, const char* values)
{
    ColorProfile* p = r->profile;
    const char* cursor = values;
    p->toEndFg = ClampIndex(NextNumber(&cursor));
    p->toEndBg = ClampIndex(NextNumber(&cursor));
    // An empty string passes: its length becomes 0, and the writer then leaves the statement out.
    if (!RestString(cursor, p->toEnd, sizeof p->toEnd)) {
        ReadError(r, "COLOR_TO_END", kStringTooLong);
        return false;
    }
    p->toEndLength = static_cast<int32_t>(strlen(p->toEnd));
    return true;
}

bool ApplyColToEnd(ClrReader* r, const char* values)
{
    ColorProfile* p = r->profile;
    const char* cursor = values;
    p->colToEndFg = ClampIndex(NextNumber(&cursor));
    p->colToEndBg = ClampIndex(NextNumber(&cursor));
    if (!NextString(&cursor, p->colToEnd, sizeof p->colToEnd)) {
        ReadError(r, "COLOR_COL_TO_END", kStringTooLong);
        return false;
    }
    // The column follows the string: "2,0,*,7" means "*" with column 7. A missing column reads as
    // 0 and so is refused below.
    p->colToEndColumn = NextNumber(&cursor);
    if (p->colToEndColumn < 1) {
        ReadError(r, "COLOR_COL_TO_END", "the column must be 1 or more.");
        return false;
    }
    p->colToEndLength = static_cast<int32_t>(strlen(p->colToEnd));
    return true;
}

void ApplyWordSet(ClrReader* r, const char* values)
{
    // After the last set further set lines are ignored and their words go
    // into the last set.
    r->setCount++;
    // setCount starts at -1, so the first set line fills sets[0]. Returning here leaves currentSet
    // as it was.
    if (r->setCount >= COLOR_SETS_MAX)
        return;
    ColorWordSet* set = &r->profile->sets[r->setCount];
    const char* cursor = values;
    set->fg = ClampIndex(NextNumber(&cursor));
    set->bg = ClampIndex(NextNumber(&cursor));
    r->currentSet = set;
}

// A field that cannot be held or placed is refused with a message; the rest
// of the file is still read.
void ApplyField(ClrReader* r, const char* values)
{
    ColorProfile* p = r->profile;
    if (p->fieldCount >= COLOR_FIELDS_MAX) {
        MsgOutFmt(r->session, 1, 2, "Colorization file %s, COLOR_FIELD, line %d ignored: at most %d fields.",
                  r->fileName, r->lineNumber, COLOR_FIELDS_MAX);
        return;
    }
    // Built apart from the profile, so a refused field leaves no trace in it.
    ColorField field{};
    const char* cursor = values;
    field.fg = ClampIndex(NextNumber(&cursor));
    field.bg = ClampIndex(NextNumber(&cursor));
    field.from = NextNumber(&cursor);
    field.to = NextNumber(&cursor);
    // Missing numbers read as 0 and are caught here too. A field of a single column, with from
    // equal to to, is valid.
    if (field.from < 1 || field.from > field.to) {
        MsgOutFmt(r->session, 1, 2,
                  "Colorization file %s, COLOR_FIELD, line %d ignored: columns %d to %d are not a range from 1 up.",
                  r->fileName, r->lineNumber, field.from, field.to);
        return;
    }
    // The name is the rest of the line, commas included.
    TextCopyBounded(field.name, sizeof field.name, cursor); // longer names are cut
    p->fields[p->fieldCount++] = field;
}

// Applies one line; false after an error that ends the reading.
bool ApplyLine(ClrReader* r, const char* line)
{
    const char* values = "";
    switch (KeywordOf(line, &values)) {
    case CLR_ALIAS:
        // The old keyword is treated as an error, so a file containing it gives no profile at all.
        MsgOut(r->session, "COLOR_ALIAS no longer supported.", 1, 1);
        return false;
    case CLR_DELIMITERS:
        return ApplyDelimiters(r, values);
    case CLR_CASE_SENSE:
        return ApplyCaseSense(r, values);
    case CLR_LITERALS: {
        const char* cursor = values;
        r->profile->literalFg = ClampIndex(NextNumber(&cursor));
        r->profile->literalBg = ClampIndex(NextNumber(&cursor));
        return true;
    }
    case CLR_BEGEND:
        return ApplyBegEnd(r, values);
    case CLR_TO_END:
        return ApplyToEnd(r, values);
    case CLR_COL_TO_END:
        return ApplyColToEnd(r, values);
    case CLR_WORD_SET:
        ApplyWordSet(r, values);
        return true;
    case CLR_FIELD:
        ApplyField(r, values);
        return true;
    case CLR_WORD:
        r->wordLines++;
        // The case rule is passed as it stands at this line, which is why COLOR_CASE_SENSE has to
        // come earlier. With no set begun, currentSet is null and ColorWordsAdd refuses the words.
        ColorWordsAdd(r->session, r->profile, r->currentSet, values, r->profile->caseSense);
        return true;
    case CLR_NONE:
        return true;
    }
    return true;
}

// Reads the next line into buffer without its line end and trailing blanks.
// Returns 0 at the end of the file, 1 for a line, -1 for a line longer than
// COLOR_FILE_LINE_MAX (the rest of it is consumed).
int ReadLine(FILE* f, char* buffer, size_t size)
{
    if (fgets(buffer, static_cast<int>(size), f) == nullptr)
        return 0;
    size_t length = strlen(buffer);
    bool complete = length > 0 && buffer[length - 1] == '\n';
    // A full buffer without a line feed means the line goes on. A short last line that lacks its
    // line feed is still accepted.
    if (!complete && length >= size - 1) {
        int c;
        // Without this the tail of the long line would be read as a line of its own and could pass
        // for a statement.
        while ((c = fgetc(f)) != EOF && c != '\n') {
        }
        return -1;
    }
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r' || buffer[length - 1] == ' '))
        length--;
    buffer[length] = '\0';
    return 1;
}

bool IsAllDigits(const char* word, int length)
{
    for (int i = 0; i < length; i++)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return length > 0;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool SetHoldsWord(const ColorWordSet* set, const char* word, int32_t length)
{
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const ListHead* chain = &set->chains[static_cast<unsigned char>(word[0])];
    for (auto* w = static_cast<const ColorWord*>(SListNext(chain)); w != nullptr;
         w = static_cast<const ColorWord*>(ListNext(w))) {
        // The chain runs from short to long, so once a longer word appears no equal one can
        // follow.
        if (w->length > length)
            break;
        if (w->length == length && memcmp(w->word, word, static_cast<size_t>(length)) == 0)
            return true;
    }
    return false;
}

// Adds one decoded word; its text is at most COLOR_WORD_MAX characters.
void AddWord(Session* session, ColorProfile* profile, ColorWordSet* set, const char* text, int32_t length,
             int caseSense)
{
    // Tested before anything is changed, so a refused number leaves the set and the profile
    // untouched.
    if (IsAllDigits(text, length)) {
        MsgOut(session, "Colorization word consisting of all digits is not allowed.", 1, 2);
        return;
    }
    if (length == 1 && IsLetter(text[0]))
        profile->singleLetter = 1;
    // Set before the word is linked, because ColorProfileFree looks into the chains only of sets
    // with this mark. If the word then proves a duplicate, the mark stays, so it does not prove
    // that a chain holds something.
    set->hasWords = 1;
    char word[COLOR_WORD_MAX + 1];
    // Without case sense the stored form is in capitals, "while" becoming "WHILE", and the
    // duplicate check and the writer use that form. Only a to z are folded.
    for (int32_t i = 0; i < length; i++)
        word[i] = caseSense == 1 ? text[i] : UpperChar(text[i]);
    word[length] = '\0';
    // All sets are searched, not just the target, so a word belongs to one set at most and its
    // first appearance wins.
    for (const auto& other : profile->sets) {
        if (SetHoldsWord(&other, word, length)) {
            MsgOutFmt(session, 1, 2, "Word '%s' is a duplicate, please delete from colorization file %s.CLR.", word,
                      profile->typeName);
            return;
        }
    }
    auto* node = static_cast<ColorWord*>(MemAlloc(sizeof(ColorWord)));
    if (node == nullptr)
        return;
    node->length = length;
    memcpy(node->word, word, static_cast<size_t>(length) + 1);
    ListHead* chain = &set->chains[static_cast<unsigned char>(word[0])];
    for (auto* w = static_cast<ColorWord*>(SListNext(chain)); w != nullptr; w = static_cast<ColorWord*>(ListNext(w))) {
        // Inserting before the first longer word keeps the chain sorted: with DO and DOUBLE
        // present, DATA goes between them. Words of equal length stay in the order they were
        // added.
        if (w->length > length) {
            ListInsertBefore(chain, w, node);
            return;
        }
    }
    ListAppend(chain, node);
}

bool SetBelongsTo(const ColorProfile* profile, const ColorWordSet* set)
{
    // Compares addresses, so a null set or a set of another profile is refused however alike its
    // contents are.
    for (const auto& own : profile->sets)
        if (&own == set)
            return true;
    return false;
}

void WriteWordSets(FILE* f, const ColorProfile* p)
{
    for (const auto& set : p->sets) {
        // A set whose two colour indexes are equal is left out together with its words. Sets
        // written after it move to a lower index when the file is read again.
        if (!set.hasWords || set.fg == set.bg)
            continue;
        fprintf(f, "\n//**** WORD SET ****\n");
        fprintf(f, "COLOR_WORD_SET %d,%d\n", set.fg, set.bg);
        // Words come out one to a line, by first byte and then by length, not in the order of the
        // file they were read from.
        for (const auto& chain : set.chains)
            for (auto* w = static_cast<const ColorWord*>(SListNext(&chain)); w != nullptr;
                 w = static_cast<const ColorWord*>(ListNext(w)))
                fprintf(f, "COLOR_WORD %s\n", w->word);
    }
}

} // namespace

// Moves both pointers: "\d65;" stores 'A' and leaves *src at the semicolon. The caller must make
// sure *src is not at the terminator, which would be copied and stepped over.
void ColorEscapeDecode(char** dst, const char** src)
{
    const char* s = *src;
    if (s[0] == '\\' && (s[1] == 'd' || s[1] == 'D') && s[2] >= '0' && s[2] <= '9') {
        const char* digits = s + 2;
        int value = 0;
        while (*digits >= '0' && *digits <= '9') {
            // Growth stops once the value exceeds 255, so a long run of digits cannot overflow; it
            // ends at 2559 at most and fails the range test.
            if (value <= 255)
                value = value * 10 + (*digits - '0');
            digits++;
        }
        // Zero is refused since it would end the string it is put into. For "\d300" only the
        // backslash is taken, and the following calls deliver d, 3, 0 and 0 as ordinary
        // characters.
        if (value >= 1 && value <= 255) {
            *(*dst)++ = static_cast<char>(value);
            *src = digits;
            return;
        }
    }
    *(*dst)++ = *s;
    *src = s + 1;
}

ColorProfile* ColorProfileNew(Session*, const char* typeName)
{
    auto* profile = static_cast<ColorProfile*>(MemAlloc(sizeof(ColorProfile)));
    if (profile == nullptr)
        return nullptr;
    // Only the name is set here, in capitals; the other fields, chains included, start in the
    // state in which MemAlloc delivers the block.
    TextCopyBounded(profile->typeName, sizeof profile->typeName, typeName);
    for (char& c : profile->typeName)
        c = UpperChar(c);
    return profile;
}

ColorProfile* ColorProfileRead(Session* session, const char* typeName)
{
    if (typeName == nullptr || typeName[0] == '\0')
        return nullptr;
    // Refused rather than cut, since a shortened name could open the file of another type.
    if (strlen(typeName) > COLOR_TYPE_MAX) {
        MsgOutFmt(session, 1, 2, "Colorization type '%.40s' is longer than %d characters.", typeName,
                  COLOR_TYPE_MAX);
        return nullptr;
    }
    ClrReader r{};
    r.session = session;
    r.setCount = -1;
    snprintf(r.fileName, sizeof r.fileName, "%s.clr", typeName);
    FILE* f = FileOpenByPath(session, kPathVar, r.fileName, "r");
    // No file means no profile; this function adds no message of its own.
    if (f == nullptr)
        return nullptr;
    r.profile = ColorProfileNew(session, typeName);
    if (r.profile == nullptr) {
        fclose(f);
        return nullptr;
    }
    MsgReaderBudget budget(session, r.fileName);
    bool ok = true;
    // Room for a line of the full permitted length, its line feed and the terminator.
    char buffer[COLOR_FILE_LINE_MAX + 2];
    int status;
    // Testing ok first stops the reading at the failed line; the next one is not even fetched.
    while (ok && (status = ReadLine(f, buffer, sizeof buffer)) != 0) {
        r.lineNumber++;
        if (status < 0) {
            MsgOutFmt(session, 1, 2, "Colorization file %s, line %d ignored: longer than %d characters.", r.fileName,
                      r.lineNumber, COLOR_FILE_LINE_MAX);
            // A line that is too long costs only itself: ok stays true and the reading goes on.
            continue;
        }
        const char* line = buffer;
        while (*line == ' ')
            line++;
        ok = ApplyLine(&r, line);
    }
    fclose(f);
    // A profile whose reading stopped is kept aside when the colour dialog
    // writes one of that name (core/unreadable_files.h).
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, kPathVar, r.fileName, path, sizeof path);
    if (!ok) {
        UnreadableFileNote(path);
        // Also frees the words gathered so far; the caller gets null, not a half-filled profile.
        ColorProfileFree(r.profile);
        return nullptr;
    }
    // A complete reading withdraws a note that an earlier failed reading of the same path may have
    // left.
    UnreadableFileForget(path);
    return r.profile;
}

void ColorWordsAdd(Session* session, ColorProfile* profile, ColorWordSet* set, const char* text, int caseSense)
{
    if (profile == nullptr || set == nullptr || !SetBelongsTo(profile, set)) {
        if (!g_wordSetMissingShown) {
            g_wordSetMissingShown = true;
            MsgOut(session, "COLOR_WORD_SET must be specified before COLOR_WORD.", 1, 2);
        }
        return;
    }
    if (text == nullptr)
        return;
    const char* p = text;
    while (*p != '\0') {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        // Decode the word; only the first COLOR_WORD_MAX characters are kept.
        char word[COLOR_WORD_MAX + 1];
        int32_t length = 0;
        // The end of a word is sought in the undecoded text, so a blank written as \d32 becomes
        // part of the word instead of ending it.
        while (*p != '\0' && *p != ' ') {
            char c = 0;
            char* dst = &c;
            ColorEscapeDecode(&dst, &p);
            // Surplus characters are still consumed, otherwise they would start a new word. Two
            // long words with the same kept part therefore count as duplicates.
            if (length < COLOR_WORD_MAX)
                word[length++] = c;
        }
        word[length] = '\0';
        AddWord(session, profile, set, word, length, caseSense);
    }
}

// Gives 0 after writing and -1 for a null profile or a file that cannot be opened. The file is
// opened with "w", so its former content is replaced.
int ColorProfileWrite(Session* session, const ColorProfile* p)
{
    if (p == nullptr)
        return -1;
    char fileName[COLOR_TYPE_MAX + 8];
    snprintf(fileName, sizeof fileName, "%.*s.clr", COLOR_TYPE_MAX, p->typeName);
    FILE* f = FileOpenByPath(session, kPathVar, fileName, "w");
    if (f == nullptr) {
        MsgOutFmt(session, 1, 2, "Unable to open '%s' for write.", fileName);
        return -1;
    }
    // A profile with fields is written as fields alone; its colours, strings and word sets do not
    // reach the file.
    if (p->fieldCount > 0) {
        int count = p->fieldCount < COLOR_FIELDS_MAX ? p->fieldCount : COLOR_FIELDS_MAX;
        for (int i = 0; i < count; i++) {
            const ColorField& field = p->fields[i];
            fprintf(f, "COLOR_FIELD %d,%d,%d,%d,%.*s\n", field.fg, field.bg, field.from, field.to,
                    COLOR_FIELD_NAME_MAX, field.name);
        }
        fclose(f);
        return 0;
    }
    if (p->delimiters[0] != '\0')
        fprintf(f, "COLOR_DELIMITERS %.*s\n", COLOR_DELIMITERS_MAX, p->delimiters);
    // Has to stand before the word sets, as the reader rejects this statement once it has met a
    // word.
    fprintf(f, "COLOR_CASE_SENSE %s\n", p->caseSense == 1 ? "YES" : "NO");
    fprintf(f, "COLOR_LITERALS %d,%d\n", p->literalFg, p->literalBg);
    // Left out when there is no begin string, because the reader would refuse the statement and
    // with it the whole file.
    if (p->commentBegin[0] != '\0')
        fprintf(f, "COLOR_BEGEND %d,%d,%.3s,%.3s\n", p->commentFg, p->commentBg, p->commentBegin, p->commentEnd);
    if (p->toEnd[0] != '\0')
        fprintf(f, "COLOR_TO_END %d,%d,%.3s\n", p->toEndFg, p->toEndBg, p->toEnd);
    if (p->colToEnd[0] != '\0')
        fprintf(f, "COLOR_COL_TO_END %d,%d,%.3s,%d\n", p->colToEndFg, p->colToEndBg, p->colToEnd, p->colToEndColumn);
    WriteWordSets(f, p);
    fclose(f);
    return 0;
}

void ColorProfileFree(ColorProfile* profile)
{
    if (profile == nullptr)
        return;
    // The chain heads lie inside the profile block, so the words must be freed before the profile
    // itself.
    for (auto& set : profile->sets) {
        if (!set.hasWords)
            continue;
        for (auto& chain : set.chains)
            while (void* word = ListPopHead(&chain))
                MemFree(word);
    }
    MemFree(profile);
}

bool ColorProfileHasFields(const ColorProfile* profile)
{
    // A null profile counts as one without fields, so callers need no test of their own.
    return profile != nullptr && profile->fieldCount != 0;
}

void ColorProfileResetOnceMessages()
{
    g_wordSetMissingShown = false;
}
