// FindParse and the small services of the FIND/CHANGE/EXCLUDE operand
// language: the task's FindParms, the remembered texts, hex strings,
// picture characters, label tests and the rewriting of a repeat.
#include "edit/find_parse.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/code_pages.h"
#include "core/command_tables.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "edit/find_engine.h"
#include "edit/locate.h"
#include "edit/selection.h"

namespace {

// ParseTokens takes only an id above 0 as a keyword, so no keyword may be numbered 0. The values
// tie the rows of FindKeywordTable to the cases of ApplyKeyword.
enum FindKeyword : int32_t {
    KW_ALL = 1,
    KW_DUPLINES = 2,
    KW_EOL = 3,
    KW_FIRST = 4,
    KW_LAST = 5,
    KW_NEXT = 6,
    KW_NX = 7,
    KW_PREFIX = 8,
    KW_PREV = 9,
    KW_QUIET = 10,
    KW_SELECTION = 11,
    KW_SUFFIX = 12,
    KW_WORD = 13,
    KW_X = 14,
    KW_STAR = 15,
};

constexpr const char* kTooLong = "FIND/CHANGE/EXCLUDE parameter string too long, must be <= 255 characters.";
constexpr const char* kTooManyStars = "FIND/CHANGE/EXCLUDE too many '*' specified.";
constexpr const char* kSelectionAfterString1 =
    "FIND/CHANGE/EXCLUDE string one already set, can not set to current text selection.";
constexpr const char* kSelectionNotOneLine =
    "FIND/CHANGE/EXCLUDE text selection must be single line (or subset), command ignored.";
constexpr const char* kTooManyLabels = "FIND/CHANGE too many labels.";
constexpr const char* kTooManyStrings = "FIND/CHANGE too many strings.";
constexpr const char* kBadHex = "FIND/CHANGE bad or unpaired hex digit, valid range 0..F.";
constexpr const char* kPictureString2Char = "'%c' not allowed in picture STRING2";
constexpr const char* kColumnZero = "FIND/CHANGE can't specify column 0.";
constexpr const char* kTooManyColumns = "FIND/CHANGE too many columns specified.";
// The expected count comes first and the found count second; CheckStringCount passes its arguments
// in that order.
constexpr const char* kExpectedStrings = "Expected %d string parameters, got %d string parameters.\n\n"
                                         "If you specified a string starting with a period, put it in quotes.";
constexpr const char* kPictureLengths = "FIND/CHANGE picture STRING2 must be same length as picture STRING1";
constexpr const char* kEmptyString1 = "FIND/CHANGE string length 0, may need to be enclosed in quotes";
constexpr const char* kLabelNotFound = "Label '%s' not found.";
constexpr const char* kFindTwoStrings = "FIND, too many strings.";
constexpr const char* kNoMemory = "Not enough memory for the FIND/CHANGE/EXCLUDE parameters.";

// Column range when neither the operands nor a file profile give one.
constexpr int32_t kNoProfileLeft = 1;
constexpr int32_t kNoProfileRight = 128;

// Columns above this are as good as infinite and keep the sums of the
// engine (column + length) far from overflow.
constexpr int32_t kColumnCeiling = 1000000000;

// A number token becomes STRING1, STRING2 (CHANGE), column start, column
// end, or the refused third column: five kept tokens always reach a verdict.
constexpr int kNumberTokensKept = 5;

// The characters that a picture STRING2 may not hold: they only describe
// what STRING1 matches.
constexpr const char* kPictureOnlyInString1 = "#$-.@^";

// A star and eight blanks, nine characters like the word SELECTION. RememberSelectionAsStar copies
// exactly nine bytes over the keyword, so the rest of the text keeps its place.
constexpr const char* kSelectionFiller = "*        ";

// One value for the whole program, not one per task. Finish reads it to decide whether a second
// string is allowed, and a parse does not reset it, so it holds until the next
// FindSetCommandSource.
int32_t g_findCommandSource = FIND_SOURCE_NONE;

// The block a parse without a current task fills (a dialog may check its
// operands with no file open).
FindParms g_parmsWithoutTask;

// The result buffer of RepeatTextRewrite, shared by all its callers; each call overwrites the
// previous result.
char g_repeatText[2 * FIND_STRING_FIELD];

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

bool IsBlank(char c)
{
    return c == ' ';
}

char Upper(char c)
{
    // The cast to unsigned char matters: toupper is undefined for negative values, which a
    // character above 0x7F can be where char is signed.
    return static_cast<char>(toupper(static_cast<unsigned char>(c)));
}

char Lower(char c)
{
    return static_cast<char>(tolower(static_cast<unsigned char>(c)));
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// An empty text does not count as blanks. CompleteStrings relies on this and tests separately for
// an empty STRING2.
bool AllBlanks(const char* text, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (text[i] != ' ')
            return false;
    return n > 0;
}

// The state of one parse: the block it fills, the working text and where
// the next token starts, the remembered copy and the number tokens.
struct ParseState {
    EditTask* task;
    Session* session;
    FindParms* p;
    int kind;
    // The text being tokenized. SELECTION and '*' replace its contents in the middle of a parse,
    // so positions into it do not survive those two keywords.
    char work[FIND_OPERANDS_MAX + 1];
    int32_t pos;
    // The operands as typed, except that SELECTION turns into '*'. Finish stores this copy as the
    // task's find text, not the substituted one in work.
    char remembered[FIND_OPERANDS_MAX + 1];
    char numbers[kNumberTokensKept][FIND_OPERANDS_MAX + 1];
    // Counts every number token, also those beyond the kept ones, so it can exceed the array size
    // and must be clamped before it is used as a bound.
    int numberCount;
};

// Fail only reports and sets the flag; it does not end the parse by itself. The caller has to
// return, after which ParseTokens stops its loop and the checks in Finish are skipped.
void Fail(ParseState& s, const char* text, int beep)
{
    MsgOut(s.session, text, 1, beep);
    s.p->error = 1;
}

// Quotes have no meaning here: the token ends at the first blank even inside a quoted string.
// Quoted operands must therefore go through QuotedSpan.
int32_t TokenEnd(const ParseState& s, int32_t from)
{
    int32_t end = from;
    while (s.work[end] != '\0' && !IsBlank(s.work[end]))
        end++;
    return end;
}

// The text between a quote at position at and the same quote character (or
// the end); the position after the closing quote goes to next.
int32_t QuotedSpan(const ParseState& s, int32_t at, int32_t* contentStart, int32_t* next)
{
    // For 'AB' at position 0 the content starts at 1, the length is 2 and next is 4. Without the
    // closing quote next is 3, the terminator, so the parse ends there. A doubled quote is no
    // escape: the first matching quote closes the string, while the other kind of quote is plain
    // text.
    char quote = s.work[at];
    int32_t start = at + 1;
    int32_t end = start;
    while (s.work[end] != '\0' && s.work[end] != quote)
        end++;
    *contentStart = start;
    *next = s.work[end] == quote ? end + 1 : end;
    return end - start;
}

// Puts rest-of-text behind a new front text as the working text and parses
// on from its start. False (and the message) when the two do not fit.
bool ReplaceWorkingText(ParseState& s, const char* front, int32_t frontLength, int32_t restFrom)
{
    // Operands in front of restFrom have been applied already and drop out here, so the new start
    // at position 0 does not apply them twice.
    const char* rest = s.work + restFrom;
    size_t restLength = strlen(rest);
    if (static_cast<size_t>(frontLength) + restLength > static_cast<size_t>(FIND_OPERANDS_MAX)) {
        Fail(s, kTooLong, BEEP_ASTERISK);
        return false;
    }
    // The new text is built aside because rest points into s.work, which is about to be
    // overwritten.
    char joined[FIND_OPERANDS_MAX + 1];
    memcpy(joined, front, static_cast<size_t>(frontLength));
    memcpy(joined + frontLength, rest, restLength);
    joined[frontLength + restLength] = '\0';
    memcpy(s.work, joined, static_cast<size_t>(frontLength) + restLength + 1);
    // The inserted text now goes through the tokenizer like typed operands.
    s.pos = 0;
    return true;
}

// Which string slot a new string operand goes to: 1, 2, or 0 (and the
// message) when both are taken.
int FreeStringSlot(ParseState& s)
{
    if (!s.p->string1Set)
        return 1;
    if (!s.p->string2Set)
        return 2;
    Fail(s, kTooManyStrings, BEEP_EXCLAMATION);
    return 0;
}

void StoreString(ParseState& s, int slot, const char* bytes, int32_t n)
{
    // A longer string is cut to the field without a message, which leaves room for the terminator.
    // The length is stored beside the text because hex bytes may contain zeros.
    n = std::clamp(n, 0, FIND_STRING_FIELD - 1);
    char* field = slot == 1 ? s.p->string1 : s.p->string2;
    memcpy(field, bytes, static_cast<size_t>(n));
    field[n] = '\0';
    if (slot == 1) {
        s.p->string1Set = 1;
        s.p->string1Length = n;
    } else {
        s.p->string2Set = 1;
        s.p->string2Length = n;
    }
}

// --- Keywords --------------------------------------------------------------

// The selected text of a stream selection within one line, or -1.
int32_t SelectedText(const EditTask* task, char* out, int32_t outSize)
{
    if (task == nullptr || task->selFirst == nullptr || task->selMode != 2)
        return -1;
    const LineRecord* line = task->selFirst;
    if (task->selEnd != line && task->selEnd != LineBelow(line))
        return -1;
    int32_t first = task->selStartCol;
    // The end column is exclusive and is clipped to the line. Columns 3 to 6 on a long line give
    // 3..5, three characters; on a line of length 4 they give 3..4, two characters.
    int32_t last = std::min(task->selEndCol - 1, LineGetLength(line));
    if (first < 1 || last < first || LineGetText(line) == nullptr)
        return -1;
    // The copy gets no terminator; the returned length is all the caller has. ApplySelection
    // passes one character more than the working text can hold, so an overlong selection is
    // refused by ReplaceWorkingText instead of being cut silently.
    int32_t n = std::min(last - first + 1, outSize);
    memcpy(out, LineGetText(line) + first - 1, static_cast<size_t>(n));
    return n;
}

bool SameLettersIgnoringCase(const char* a, const char* upper, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (Upper(a[i]) != upper[i])
            return false;
    return true;
}

// In the remembered copy the SELECTION keyword becomes "*" and blanks of the
// same length, so that a repeat searches the same text through '*'. Quoted
// strings are passed over: only the keyword itself is rewritten.
void RememberSelectionAsStar(ParseState& s)
{
    char* text = s.remembered;
    int32_t i = 0;
    while (text[i] != '\0') {
        if (IsBlank(text[i])) {
            i++;
            continue;
        }
        int32_t start = i;
        // The loop condition keeps the terminator away from strchr, which would otherwise find it
        // in the list. It also makes text[i + 1] readable.
        if (IsQuote(text[i]) || (strchr("CcXxPp", text[i]) != nullptr && IsQuote(text[i + 1]))) {
            int32_t q = IsQuote(text[i]) ? i : i + 1;
            char quote = text[q];
            i = q + 1;
            while (text[i] != '\0' && text[i] != quote)
                i++;
            if (text[i] == quote)
                i++;
            continue;
        }
        while (text[i] != '\0' && !IsBlank(text[i]))
            i++;
        // Upper and lower case both match, as in the keyword lookup, and only the first occurrence
        // is rewritten.
        if (i - start == 9 && SameLettersIgnoringCase(text + start, "SELECTION", 9)) {
            memcpy(text + start, kSelectionFiller, 9);
            return;
        }
    }
}

void ApplySelection(ParseState& s, int32_t restFrom)
{
    // SELECTION can supply STRING1 only. A number typed earlier does not get in its way, because
    // numbers are not assigned before Finish.
    if (s.p->string1Set) {
        Fail(s, kSelectionAfterString1, BEEP_EXCLAMATION);
        return;
    }
    char selected[FIND_OPERANDS_MAX + 1];
    int32_t n = SelectedText(s.task, selected, FIND_OPERANDS_MAX + 1);
    if (n < 1) {
        Fail(s, kSelectionNotOneLine, BEEP_EXCLAMATION);
        return;
    }
    if (!ReplaceWorkingText(s, selected, n, restFrom))
        return;
    RememberSelectionAsStar(s);
    // The selection is dropped only after its text has reached the working text; a refused
    // SELECTION leaves it standing.
    SelectionReset(s.task);
}

// The star stands for the remembered STRING1 while STRING1 is unset, and for the remembered
// STRING2 after that. In a CHANGE with two stars the first therefore brings back the old search
// text and the second the old replacement.
void ApplyStar(ParseState& s, int32_t restFrom)
{
    if (s.p->string2Set) {
        // This message does not set the error flag, so parsing goes on behind the star.
        MsgOut(s.session, kTooManyStars, 1, BEEP_EXCLAMATION);
        s.pos = restFrom;
        return;
    }
    const char* remembered = s.task != nullptr ? TaskQuotedString(s.task, s.p->string1Set ? 2 : 1) : "";
    int32_t n = static_cast<int32_t>(strnlen(remembered, TASK_TEXT_FIELD + 1));
    // With nothing remembered the star is simply passed over. If a string is then missing,
    // CheckStringCount reports it.
    if (n == 0) {
        s.pos = restFrom;
        return;
    }
    // The result can be ignored: when the text does not fit, the error flag is set and ParseTokens
    // stops.
    ReplaceWorkingText(s, remembered, n, restFrom);
}

void ApplyKeyword(ParseState& s, int32_t id, int32_t restFrom)
{
    FindParms* p = s.p;
    // The position moves first because ApplySelection and ApplyStar may set it back to 0 when they
    // replace the text. Direction, scope and constraint hold one value each, so the last keyword
    // of a group wins: NEXT PREV searches backward.
    s.pos = restFrom;
    switch (id) {
    case KW_ALL: p->direction = FIND_ALL; break;
    case KW_FIRST: p->direction = FIND_FIRST; break;
    case KW_LAST: p->direction = FIND_LAST; break;
    case KW_NEXT: p->direction = FIND_NEXT; break;
    case KW_PREV: p->direction = FIND_PREV; break;
    case KW_X: p->scope = FIND_SCOPE_X; break;
    case KW_NX: p->scope = FIND_SCOPE_NX; break;
    case KW_DUPLINES: p->constraint = FIND_DUPLINES; break;
    case KW_EOL: p->constraint = FIND_EOL; break;
    case KW_PREFIX: p->constraint = FIND_PREFIX; break;
    case KW_SUFFIX: p->constraint = FIND_SUFFIX; break;
    case KW_WORD: p->constraint = FIND_WORD; break;
    case KW_QUIET: p->quiet = 1; break;
    case KW_SELECTION: ApplySelection(s, restFrom); break;
    case KW_STAR: ApplyStar(s, restFrom); break;
    default: break;
    }
}

// --- Positional operands -------------------------------------------------

void TakeLabel(ParseState& s)
{
    int32_t end = TokenEnd(s, s.pos);
    int32_t n = end - s.pos;
    // label2 is filled only after label1, so a filled label2 means that this is the third label.
    if (!s.p->label2.empty()) {
        Fail(s, kTooManyLabels, BEEP_EXCLAMATION);
        return;
    }
    char label[FIND_OPERANDS_MAX + 1];
    memcpy(label, s.work + s.pos, static_cast<size_t>(n));
    label[n] = '\0';
    s.pos = end;
    // No line carries a label longer than its field, so such an operand
    // names no line.
    if (n > FIND_LABEL_MAX) {
        char shown[MSG_TEXT_MAX + 1];
        snprintf(shown, sizeof shown, kLabelNotFound, label);
        Fail(s, shown, BEEP_EXCLAMATION);
        return;
    }
    (s.p->label1.empty() ? s.p->label1 : s.p->label2).Set(label);
}

// A quoted string operand: the string slot it fills (0 when both strings
// are set already, reported) and the text between its quotes, whose opening
// quote stands at `at`.
struct QuotedOperand {
    int slot;
    int32_t start;
    int32_t length;
    int32_t next;
};

QuotedOperand QuotedOperandAt(ParseState& s, int32_t at)
{
    // The slot is chosen before the text is looked at. Slot 0 means that the error is already
    // reported, so callers just return.
    QuotedOperand q{FreeStringSlot(s), 0, 0, 0};
    if (q.slot != 0)
        q.length = QuotedSpan(s, at, &q.start, &q.next);
    return q;
}

// c'...' keeps the case of STRING1: exact1 stops CompleteStrings from building the lower and upper
// forms. For STRING2 it counts the same as plain quotes.
void TakeExact(ParseState& s)
{
    QuotedOperand q = QuotedOperandAt(s, s.pos + 1);
    if (q.slot == 0)
        return;
    StoreString(s, q.slot, s.work + q.start, q.length);
    if (q.slot == 1)
        s.p->exact1 = 1;
    else
        s.p->quoted2 = 1;
    s.pos = q.next;
}

// Lines are held in the display character set, so hex bytes typed for an
// EBCDIC file are translated into it before they are searched.
void HexFromFileCharset(ParseState& s, char* bytes, int32_t n)
{
    // Without a task or profile the file's character set is unknown and the bytes stay as typed.
    // In an EBCDIC file x'C1' becomes the display letter A, 0x41. The translation works in place
    // and keeps the length.
    if (s.task == nullptr || s.task->profile == nullptr || TaskCharsetFile(s.task) != CHARSET_EBCDIC)
        return;
    if (TaskCharsetDisplay(s.task) == CHARSET_IBMPC)
        XlateEbcdicToPc(s.session, bytes, bytes, n);
    else
        XlateEbcdicToIso(s.session, bytes, bytes, n);
}

void TakeHex(ParseState& s)
{
    QuotedOperand q = QuotedOperandAt(s, s.pos + 1);
    if (q.slot == 0)
        return;
    char digits[FIND_OPERANDS_MAX + 1];
    memcpy(digits, s.work + q.start, static_cast<size_t>(q.length));
    digits[q.length] = '\0';
    char bytes[FIND_STRING_FIELD];
    int32_t count = 0;
    // An odd number of digits, a character that is no hex digit, or more bytes than the field
    // holds all end here, before anything is stored.
    if (HexToBytes(digits, bytes, FIND_STRING_FIELD - 1, &count) != 0) {
        Fail(s, kBadHex, BEEP_EXCLAMATION);
        return;
    }
    HexFromFileCharset(s, bytes, count);
    StoreString(s, q.slot, bytes, count);
    if (q.slot == 1) {
        // Hex bytes are matched as they are, so they count as exact too. For STRING2, hex2 does
        // the similar job of keeping the caps setting away from the bytes.
        s.p->exact1 = 1;
        s.p->hex1 = 1;
    } else {
        s.p->hex2 = 1;
    }
    s.pos = q.next;
}

void TakePicture(ParseState& s)
{
    QuotedOperand q = QuotedOperandAt(s, s.pos + 1);
    if (q.slot == 0)
        return;
    s.pos = q.next;
    if (q.slot == 2) {
        for (int32_t i = 0; i < q.length; i++) {
            char c = s.work[q.start + i];
            // The characters '<', '>' and '=' pass, as does literal text: p'>>' is accepted as
            // STRING2, while p'##' is refused with '#' in the message. A picture STRING1 is not
            // checked here.
            if (strchr(kPictureOnlyInString1, c) != nullptr) {
                char shown[64];
                snprintf(shown, sizeof shown, kPictureString2Char, c);
                Fail(s, shown, BEEP_EXCLAMATION);
                return;
            }
        }
    }
    StoreString(s, q.slot, s.work + q.start, q.length);
    if (q.slot == 1)
        s.p->picture1 = 1;
    else
        s.p->picture2 = 1;
}

void TakeQuoted(ParseState& s)
{
    QuotedOperand q = QuotedOperandAt(s, s.pos);
    if (q.slot == 0)
        return;
    // Quotes alone do not make STRING1 exact; CompleteStrings still builds both case forms for it.
    // They only protect the text from being read as a keyword, label or number.
    StoreString(s, q.slot, s.work + q.start, q.length);
    if (q.slot == 2)
        s.p->quoted2 = 1;
    s.pos = q.next;
}

bool AllDigits(const char* text, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return n > 0;
}

// A number is only set aside here, since its meaning depends on operands that may still follow. In
// FIND 5 abc the 5 is a column, but in FIND 5 it is the search string.
void TakeNumber(ParseState& s, int32_t end)
{
    int32_t n = end - s.pos;
    if (s.numberCount < kNumberTokensKept) {
        char* kept = s.numbers[s.numberCount];
        memcpy(kept, s.work + s.pos, static_cast<size_t>(n));
        kept[n] = '\0';
    }
    // This also counts numbers that were not kept.
    s.numberCount++;
    s.pos = end;
}

void TakeWord(ParseState& s, int32_t end)
{
    int slot = FreeStringSlot(s);
    if (slot == 0)
        return;
    StoreString(s, slot, s.work + s.pos, end - s.pos);
    s.pos = end;
}

// One operand that is not a keyword: the first form that fits decides.
void TakePositional(ParseState& s)
{
    const char* at = s.work + s.pos;
    char c = at[0];
    // A period alone is a search string; only a period with something directly behind it starts a
    // label.
    if (c == '.' && at[1] != '\0' && !IsBlank(at[1]))
        return TakeLabel(s);
    // The letter is a prefix only when a quote follows at once: c'at' is an exact string, cat a
    // plain word.
    if ((c == 'C' || c == 'c') && IsQuote(at[1]))
        return TakeExact(s);
    if ((c == 'X' || c == 'x') && IsQuote(at[1]))
        return TakeHex(s);
    if ((c == 'P' || c == 'p') && IsQuote(at[1]))
        return TakePicture(s);
    if (IsQuote(c))
        return TakeQuoted(s);
    int32_t end = TokenEnd(s, s.pos);
    if (AllDigits(at, end - s.pos))
        return TakeNumber(s, end);
    TakeWord(s, end);
}

void ParseTokens(ParseState& s)
{
    while (!s.p->error) {
        while (IsBlank(s.work[s.pos]))
            s.pos++;
        if (s.work[s.pos] == '\0')
            return;
        // A token that opens with a quote is never looked up, so 'ALL' searches for the word while
        // ALL sets the direction.
        if (!IsQuote(s.work[s.pos])) {
            int32_t end = TokenEnd(s, s.pos);
            char word[FIND_OPERANDS_MAX + 1];
            int32_t n = end - s.pos;
            // Only this copy is folded for the lookup; s.work keeps its case for StoreString.
            for (int32_t i = 0; i < n; i++)
                word[i] = Upper(s.work[s.pos + i]);
            word[n] = '\0';
            // The whole token must match. X alone is the scope keyword, whereas X'41' is not in
            // the table and goes on to TakePositional as a hex string.
            int32_t id = KeywordLookup(FindKeywordTable, word);
            if (id > 0) {
                ApplyKeyword(s, id, end);
                continue;
            }
        }
        TakePositional(s);
    }
}

// --- After the tokens ----------------------------------------------------

int32_t ColumnValue(const char* digits)
{
    int64_t value = 0;
    for (const char* d = digits; *d != '\0'; d++) {
        value = value * 10 + (*d - '0');
        // Testing after each digit keeps the 64-bit value from overflowing however long the token
        // is. 99999999999 comes back as 1000000000.
        if (value > kColumnCeiling)
            return kColumnCeiling;
    }
    return static_cast<int32_t>(value);
}

// Numbers come after every other operand: they fill the strings still
// missing, then the columns.
void ApplyNumbers(ParseState& s)
{
    FindParms* p = s.p;
    int columns = 0;
    // Numbers beyond the array were counted but not stored, so the loop must stop at the stored
    // ones.
    int kept = std::min(s.numberCount, kNumberTokensKept);
    for (int i = 0; i < kept && !p->error; i++) {
        const char* number = s.numbers[i];
        int32_t n = static_cast<int32_t>(strlen(number));
        // CHANGE 1 2 3 4 takes "1" and "2" as its strings and searches columns 3 to 4. FIND 1 2 3
        // takes "1" as its string and columns 2 to 3, and one more number is refused as a third
        // column.
        if (!p->string1Set) {
            StoreString(s, 1, number, n);
            continue;
        }
        if (s.kind == FIND_KIND_CHANGE && !p->string2Set) {
            StoreString(s, 2, number, n);
            continue;
        }
        int32_t column = ColumnValue(number);
        // Columns count from 1. The test comes after the strings are filled, so FIND 0 still
        // searches for the character 0.
        if (column == 0) {
            Fail(s, kColumnZero, BEEP_EXCLAMATION);
            return;
        }
        if (++columns > 2) {
            Fail(s, kTooManyColumns, BEEP_EXCLAMATION);
            return;
        }
        (columns == 1 ? p->colStart : p->colEnd) = column;
    }
}

void CheckStringCount(ParseState& s, int expected)
{
    // This counts strings that were given, not their lengths, so '' counts as one. Only too few
    // strings are refused here.
    int got = s.p->string1Set + s.p->string2Set;
    if (got >= expected)
        return;
    char text[MSG_TEXT_MAX + 1];
    snprintf(text, sizeof text, kExpectedStrings, expected, got);
    Fail(s, text, BEEP_EXCLAMATION);
}

void CompleteStrings(ParseState& s)
{
    FindParms* p = s.p;
    // A hex string keeps the length stored with it, because strlen would stop at a zero byte:
    // x'410042' has three bytes, but strlen gives 1.
    if (p->string1Set && !p->hex1) {
        p->string1Length = static_cast<int32_t>(strlen(p->string1));
        if (!p->exact1) {
            // The bound includes the terminator, so both case forms are terminated as well. For an
            // exact string they stay zero from the memset in ParseInto.
            for (int32_t i = 0; i <= p->string1Length; i++) {
                p->lower1[i] = Lower(p->string1[i]);
                p->upper1[i] = Upper(p->string1[i]);
            }
        }
    }
    if (p->string2Set && !p->hex2) {
        p->string2Length = static_cast<int32_t>(strlen(p->string2));
        // With caps on in the profile, replacement text is folded to upper case even when it was
        // quoted. Hex bytes are left alone.
        if (s.task != nullptr && s.task->profile != nullptr && s.task->profile->caps)
            for (int32_t i = 0; i < p->string2Length; i++)
                p->string2[i] = Upper(p->string2[i]);
    }
    p->blank1 = AllBlanks(p->string1, p->string1Length) ? 1 : 0;
    // An empty STRING2 counts as blank too, so blank2 is also set when text is replaced by
    // nothing. With an empty STRING1 it stays 0.
    if (p->string1Length > 0)
        p->blank2 = (p->string2Length == 0 || AllBlanks(p->string2, p->string2Length)) ? 1 : 0;
}

void DefaultColumns(ParseState& s)
{
    FindParms* p = s.p;
    // No column was given, so both bounds come from the profile or from the fixed defaults.
    if (p->colStart == 0) {
        bool profile = s.task != nullptr && s.task->profile != nullptr;
        p->colStart = profile ? TaskLeftBound(s.task) : kNoProfileLeft;
        p->colEnd = profile ? TaskRightBound(s.task) : kNoProfileRight;
        return;
    }
    // With a single column the range is just as wide as the string, so a hit can only start there:
    // column 10 and ABC give 10 to 12. This needs the final STRING1 length, which is why
    // CompleteStrings has to run first.
    if (p->colEnd == 0)
        p->colEnd = p->colStart + p->string1Length - 1;
}

// LineCarriesLabel compares the .Z labels by exact bytes in upper case, so the labels must be
// folded before any lookup.
void UpperLabel(FixedText<FIND_LABEL_MAX>& label)
{
    for (char* c = label.text; *c != '\0'; c++)
        *c = Upper(*c);
}

// A label that names no line is reported before the strings are counted:
// FIND .5 says that .5 was taken as a label.
void CheckLabelsExist(ParseState& s)
{
    FindParms* p = s.p;
    const FixedText<FIND_LABEL_MAX>* labels[] = {&p->label1, &p->label2};
    for (const FixedText<FIND_LABEL_MAX>* label : labels) {
        if (label->empty())
            continue;
        // Without a task there are no lines to search, so any label is refused as not found.
        if (s.task == nullptr || LabelFindLine(s.task, label->c_str()) == nullptr) {
            char text[MSG_TEXT_MAX + 1];
            snprintf(text, sizeof text, kLabelNotFound, label->c_str());
            Fail(s, text, BEEP_EXCLAMATION);
            return;
        }
    }
}

// Label 1 always names the earlier line.
void OrderLabels(ParseState& s)
{
    FindParms* p = s.p;
    if (p->label1.empty() || p->label2.empty())
        return;
    LineRecord* first = LabelFindLine(s.task, p->label1.c_str());
    LineRecord* second = LabelFindLine(s.task, p->label2.c_str());
    // The walk goes forward from label 1's line; if it never meets label 2's line, that line is
    // the earlier one. In a file of several lines .ZLAST .ZFIRST is swapped, while two labels on
    // the same line stay as they are.
    if (!LineListContains(first, second))
        std::swap(p->label1, p->label2);
}

// The order of the steps matters. Numbers may still become strings, so they are applied before the
// strings are counted; the string lengths must be final before the picture check and the default
// columns. A failed step makes the following checks skip, so the user is not shown a chain of
// messages.
void Finish(ParseState& s, int expected, int required)
{
    FindParms* p = s.p;
    if (!p->error)
        ApplyNumbers(s);
    if (!p->label1.empty()) {
        UpperLabel(p->label1);
        UpperLabel(p->label2);
    }
    if (!p->error)
        CheckLabelsExist(s);
    if (!p->error)
        CheckStringCount(s, expected);
    if (!p->error) {
        CompleteStrings(s);
        // Equal lengths are demanded only when both strings are pictures.
        if (p->picture1 && p->picture2 && p->string1Length != p->string2Length)
            Fail(s, kPictureLengths, BEEP_ASTERISK);
    }
    if (!p->error)
        DefaultColumns(s);
    if (!p->error && required && p->string1Length == 0)
        Fail(s, kEmptyString1, BEEP_ASTERISK);
    // Operands refused by the checks above do not get this far, so the texts remembered earlier
    // stay available to '*'.
    if (!p->error && s.task != nullptr) {
        TaskSetFindText(s.task, s.remembered);
        TaskRememberQuotedString(s.task, 1);
        // Other kinds leave the remembered STRING2 alone, so a FIND between two CHANGE commands
        // does not lose it.
        if (s.kind == FIND_KIND_CHANGE)
            TaskRememberQuotedString(s.task, 2);
        OrderLabels(s);
    }
    // A typed FIND or EXCLUDE takes one string; RFIND of a remembered
    // CHANGE text does not come here with the source FIND.
    int32_t source = g_findCommandSource;
    // The lengths are tested, not the set flags, so an empty second string passes.
    if ((source == FIND_SOURCE_FIND || source == FIND_SOURCE_EXCLUDE) && p->string1Length > 0 &&
        p->string2Length > 0)
        Fail(s, kFindTwoStrings, BEEP_EXCLAMATION);
}

// The parameter expected is the least number of strings, required demands a STRING1 that is not
// empty, and kind decides whether numbers may fill STRING2. Returns 0 when the operands were
// accepted, otherwise 1 with the message already shown.
int ParseInto(Session* session, EditTask* task, FindParms* p, const char* text, int expected, int kind,
              int required)
{
    // The results of the previous parse are gone from here on, even if this one fails. All fields
    // start at zero, which the later steps read as "not given".
    memset(p, 0, sizeof *p);
    ParseState s;
    memset(&s, 0, sizeof s);
    s.task = task;
    s.session = session;
    s.p = p;
    s.kind = kind;
    // The scan stops one character past the limit: enough to notice an overlong text without
    // reading the rest of it.
    size_t n = text != nullptr ? strnlen(text, FIND_OPERANDS_MAX + 1) : 0;
    if (n > static_cast<size_t>(FIND_OPERANDS_MAX)) {
        Fail(s, kTooLong, BEEP_ASTERISK);
        return 1;
    }
    // Empty operands are accepted with every parameter at zero, including the direction, and
    // without any check for expected strings.
    if (n == 0)
        return 0;
    p->direction = FIND_NEXT;
    memcpy(s.work, text, n + 1);
    memcpy(s.remembered, text, n + 1);
    ParseTokens(s);
    Finish(s, expected, required);
    return p->error;
}

} // namespace

// The names are in upper case because ParseTokens folds each token before the lookup. The star is
// a keyword only when it stands alone; *abc is an ordinary search string.
const KeywordRow FindKeywordTable[] = {
    {"ALL", KW_ALL},       {"DUPLINES", KW_DUPLINES},   {"EOL", KW_EOL},       {"FIRST", KW_FIRST},
    {"LAST", KW_LAST},     {"NEXT", KW_NEXT},           {"NX", KW_NX},         {"PREFIX", KW_PREFIX},
    {"PREV", KW_PREV},     {"QUIET", KW_QUIET},         {"SELECTION", KW_SELECTION},
    {"SUFFIX", KW_SUFFIX}, {"WORD", KW_WORD},           {"X", KW_X},           {"*", KW_STAR},
    {"", 0},
};

// The block is allocated on first use and then kept by the task until FindParmsFree. Null comes
// back for a null task or when the allocation fails, so callers have to check.
FindParms* TaskFindParms(EditTask* task)
{
    if (task == nullptr)
        return nullptr;
    if (task->findParms == nullptr)
        task->findParms = static_cast<FindParms*>(MemAlloc(sizeof(FindParms)));
    return task->findParms;
}

void FindParmsFree(EditTask* task)
{
    if (task == nullptr)
        return;
    MemFree(task->findParms);
    // Clearing the pointer makes a later TaskFindParms allocate a new block instead of handing out
    // the freed one.
    task->findParms = nullptr;
}

int32_t FindCommandSource()
{
    return g_findCommandSource;
}

// Must be set before the operands are parsed, since Finish reads it at the end of the parse.
void FindSetCommandSource(int32_t source)
{
    g_findCommandSource = source;
}

int FindParse(Session* session, const char* text, int expected, int kind, int required)
{
    // The parameters land in the current task's block, so parsing from a dialog also replaces what
    // the last command left there.
    EditTask* task = session != nullptr ? SessCurrentTask(session) : nullptr;
    if (task != nullptr)
        return FindParseTask(task, text, expected, kind, required);
    // Without a task the operands are still checked (a dialog may test them
    // with no file open); there is nothing to remember and no label to find.
    return ParseInto(session, nullptr, &g_parmsWithoutTask, text, expected, kind, required);
}

int FindParseTask(EditTask* task, const char* text, int expected, int kind, int required)
{
    Session* session = task != nullptr ? TaskSession(task) : nullptr;
    FindParms* p = TaskFindParms(task);
    if (p == nullptr) {
        MsgOut(session, kNoMemory, 1, BEEP_HAND);
        return 1;
    }
    return ParseInto(session, task, p, text, expected, kind, required);
}

void TaskSetFindText(EditTask* task, const char* text)
{
    if (task == nullptr)
        return;
    TextCopyBounded(task->ownFindText, sizeof task->ownFindText, text);
}

void TaskRememberQuotedString(EditTask* task, int selector)
{
    if (task == nullptr || task->findParms == nullptr || (selector != 1 && selector != 2))
        return;
    const FindParms* p = task->findParms;
    const char* source = selector == 1 ? p->string1 : p->string2;
    int32_t n = selector == 1 ? p->string1Length : p->string2Length;
    // An empty string does not wipe out the text remembered before it.
    if (n <= 0)
        return;
    // A hex string goes in as its bytes up to the first zero byte.
    n = static_cast<int32_t>(strnlen(source, static_cast<size_t>(n)));
    if (n == 0)
        return;
    // The text is wrapped so that a later parse reads it as one string: a remembered ALL returns
    // as 'ALL' and not as the keyword. Text with an apostrophe gets double quotes, as in "it's".
    char quote = memchr(source, '\'', static_cast<size_t>(n)) != nullptr ? '"' : '\'';
    const char* prefix = "";
    // The picture flag is tested first. A hex STRING1 has exact1 set and is therefore remembered
    // with the prefix c, as the characters its bytes stand for in the display set. STRING2 gets no
    // prefix.
    if (selector == 1)
        prefix = p->picture1 ? "p" : p->exact1 ? "c" : "";
    char* out = selector == 1 ? task->quotedFind : task->quotedChange;
    snprintf(out, TASK_TEXT_FIELD + 1, "%s%c%.*s%c", prefix, quote, static_cast<int>(n), source, quote);
}

int HexToBytes(const char* digits, char* out, int32_t outSize, int32_t* count)
{
    int32_t made = 0;
    int result = 0;
    for (const char* d = digits != nullptr ? digits : ""; *d != '\0'; d += 2) {
        int high = HexDigitValue(d[0]);
        // The test for the terminator catches an odd digit: "ABC" yields the byte 0xAB, then fails
        // on C. It also keeps the step of two from jumping past the end of the text.
        int low = d[1] != '\0' ? HexDigitValue(d[1]) : -1;
        if (high < 0 || low < 0 || made >= outSize) {
            result = -1;
            break;
        }
        // The digits 4F give 4 * 16 + 15 = 79. No terminator is added, so the caller has to use
        // the count.
        out[made++] = static_cast<char>(high * 16 + low);
    }
    // The count is also set on failure, to the bytes converted so far. Null or empty digits give 0
    // bytes and success.
    if (count != nullptr)
        *count = made;
    return result;
}

// One picture character is tested against one text character. Both are unsigned, so that bytes
// above 0x7F compare as large values and match '.'.
int PictureCharMatches(unsigned char c, unsigned char picture)
{
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    switch (picture) {
    case '=': return 1;
    case '@': return letter ? 1 : 0;
    case '#': return digit ? 1 : 0;
    // This includes control characters and bytes above 0x7E, so '$' and '.' overlap. A blank
    // matches '-' but neither '$' nor '^'.
    case '$': return (c != ' ' && !letter && !digit) ? 1 : 0;
    case '-': return digit ? 0 : 1;
    case '.': return (c < 0x20 || c > 0x7E) ? 1 : 0;
    case '<': return (c >= 'a' && c <= 'z') ? 1 : 0;
    case '>': return (c >= 'A' && c <= 'Z') ? 1 : 0;
    case '^': return c != ' ' ? 1 : 0;
    default: break;
    }
    // A letter that is no picture code stands for itself in either case: picture a matches both a
    // and A.
    if (isalpha(picture) && isalpha(c))
        return toupper(c) == toupper(picture) ? 1 : 0;
    return c == picture ? 1 : 0;
}

// The .Z labels are worked out from the current position of lines and cursor and are not stored on
// a line. The comparison is by exact case, so callers pass the label in upper case.
int LineCarriesLabel(EditTask* task, const LineRecord* line, const char* label)
{
    if (task == nullptr || line == nullptr || label == nullptr || label[0] == '\0')
        return 0;
    if (strcmp(label, ".ZF") == 0 || strcmp(label, ".ZFIRST") == 0)
        return line == TaskFirstLine(task) ? 1 : 0;
    if (strcmp(label, ".ZL") == 0 || strcmp(label, ".ZLAST") == 0)
        return line == TaskLastLine(task) ? 1 : 0;
    if (strcmp(label, ".ZC") == 0 || strcmp(label, ".ZCSR") == 0) {
        const LineRecord* cursor = TaskCursorLine(task);
        // When the cursor is on no line, the top line takes its place.
        return line == (cursor != nullptr ? cursor : TaskTopLine(task)) ? 1 : 0;
    }
    return LineLabelEquals(line, label) ? 1 : 0;
}

namespace {

// A repeat word of the remembered text and what it becomes ("" = dropped).
struct RepeatWordRow {
    const char* lower;
    const char* upper;
    const char* replacement;
};

// A repeat moves on from the last hit, so ALL and FIRST turn into a forward step and LAST into a
// backward one; otherwise FIRST would find the same hit again.
constexpr RepeatWordRow kRepeatWords[] = {
    {"all", "ALL", "next"},
    {"first", "FIRST", "next"},
    {"last", "LAST", "prev"},
    {"quiet", "QUIET", ""},
};

// Null means that the word is no repeat word and must be kept, while an empty replacement means
// that it is dropped.
const char* RepeatReplacement(const char* word, size_t n)
{
    for (const RepeatWordRow& row : kRepeatWords) {
        if ((strlen(row.lower) == n && memcmp(word, row.lower, n) == 0) ||
            (strlen(row.upper) == n && memcmp(word, row.upper, n) == 0))
            return row.replacement;
    }
    return nullptr;
}

} // namespace

// Rewrites a remembered text for a repeat: abc ALL quiet becomes abc next with a blank behind it.
// The result lives in g_repeatText, so it must be used or copied before the next call.
const char* RepeatTextRewrite(const char* text)
{
    char* out = g_repeatText;
    const size_t room = sizeof g_repeatText - 1;
    size_t used = 0;
    auto put = [&](const char* bytes, size_t n) {
        // Output that does not fit is cut. used never exceeds room, so the subtraction cannot
        // wrap, and the last byte stays free for the terminator.
        n = std::min(n, room - used);
        memcpy(out + used, bytes, n);
        used += n;
    };
    const char* t = text != nullptr ? text : "";
    while (*t != '\0') {
        if (IsBlank(*t)) {
            put(t++, 1);
            continue;
        }
        const char* start = t;
        // Quoted strings are copied unchanged, prefix included, so the word in 'find all' is not
        // taken for a direction.
        if (IsQuote(*t) || (strchr("CcXxPp", *t) != nullptr && IsQuote(t[1]))) {
            const char* q = IsQuote(*t) ? t : t + 1;
            const char* end = strchr(q + 1, *q);
            // A string without a closing quote runs to the end of the text, as it does in
            // QuotedSpan.
            t = end != nullptr ? end + 1 : q + strlen(q);
            put(start, static_cast<size_t>(t - start));
            continue;
        }
        while (*t != '\0' && !IsBlank(*t))
            t++;
        size_t n = static_cast<size_t>(t - start);
        const char* replacement = RepeatReplacement(start, n);
        if (replacement != nullptr)
            put(replacement, strlen(replacement));
        else
            put(start, n);
    }
    out[used] = '\0';
    return out;
}
