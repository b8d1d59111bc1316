// Colour pairs, word colours, column fields and word lists of a type.
#include "shell/colour_profile_edit.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/color_profile.h"
#include "core/fixed_text.h"
#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/variables.h"

namespace {

// The format must hold one %d, which n fills: "ClrField.From%d" with 3 reads the variable
// ClrField.From3.
std::string Var(Session* session, const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof name, format, n);
    return VarGetValue(session, name);
}

std::string Var(Session* session, const char* name)
{
    return VarGetValue(session, name);
}

// A pair whose two fields are given is checked; an empty field unsets it.
int PairFromFields(Session* session, const char* label, const std::string& fg, const std::string& bg,
                   int32_t* foreground, int32_t* background)
{
    // Both indexes become 0 because an equal pair is what PairSet reads as unset. One empty field
    // is enough to drop the other, and no message is shown.
    if (fg.empty() || bg.empty()) {
        *foreground = *background = 0;
        return 0;
    }
    int f = 0;
    int b = 0;
    std::string text = fg + "," + bg;
    if (ClrColorPairCheck(session, label, &f, &b, text.c_str()) != 0)
        return -1;
    *foreground = f;
    *background = b;
    return 0;
}

// A checked pair has two different indexes, so equality is free to stand for "no colours". Thus
// 0,0 is unset while 0,7 is a real pair.
bool PairSet(int32_t fg, int32_t bg)
{
    return fg != bg;
}

} // namespace

// Each number is read with strtol, which stops at the first character that is no digit. "4, 12"
// gives 4, then the text after the comma gives 12. Without a comma the second read starts at the
// terminating NUL and yields 0, so "7" means 7,0. Text such as "abc" reads as 0,0 and is refused
// by the test for equal colours. The outputs are written only after every test has passed.
int ClrColorPairCheck(Session* session, const char* label, int* foreground, int* background, const char* text,
                      bool checkRanges)
{
    const char* p = text;
    while (*p == ' ')
        p++;
    long fg = strtol(p, nullptr, 10);
    const char* comma = strchr(p, ',');
    p = comma != nullptr ? comma + 1 : p + strlen(p);
    while (*p == ' ')
        p++;
    long bg = strtol(p, nullptr, 10);
    // Without checkRanges only the test for equal colours remains, so 20,21 is accepted then.
    if (checkRanges && (fg < 0 || fg > 15)) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' foreground color must be between 0 and 15.", label);
        return -1;
    }
    if (checkRanges && (bg < 0 || bg > 15)) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' background color must be between 0 and 15.", label);
        return -1;
    }
    if (fg == bg) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "'%s' foreground color must different than background color.",
                  label);
        return -1;
    }
    *foreground = static_cast<int>(fg);
    *background = static_cast<int>(bg);
    return 0;
}

// Pairs go straight into the profile as they pass. When word set 3 is refused, sets 1 and 2
// already hold their new colours, so a caller that wants all or nothing has to work on a copy.
int ClrWordColorsApply(Session* session, ColorProfile* p)
{
    for (int n = 1; n <= COLOR_SETS_MAX; n++) {
        char label[32];
        snprintf(label, sizeof label, "Wordset %d", n);
        ColorWordSet& set = p->sets[n - 1];
        if (PairFromFields(session, label, Var(session, "ClrWord.FG%d", n), Var(session, "ClrWord.BG%d", n), &set.fg,
                           &set.bg) != 0)
            return -1;
    }
    // Pointers to members let one loop fill four differently named pairs of the profile. A further
    // pair needs only a row in the table.
    struct PairRow {
        const char* label;
        const char* fg;
        const char* bg;
        int32_t ColorProfile::*foreground;
        int32_t ColorProfile::*background;
    };
    static constexpr PairRow kPairs[] = {
        {"Literal", "ClrWord.LiteralFG", "ClrWord.LiteralBG", &ColorProfile::literalFg, &ColorProfile::literalBg},
        {"Comment begin/end", "ClrWord.BegEndFG", "ClrWord.BegEndBG", &ColorProfile::commentFg,
         &ColorProfile::commentBg},
        {"Comment to-end", "ClrWord.ToEndFG", "ClrWord.ToEndBG", &ColorProfile::toEndFg, &ColorProfile::toEndBg},
        {"Comment col-to-end", "ClrWord.ColToEndFG", "ClrWord.ColToEndBG", &ColorProfile::colToEndFg,
         &ColorProfile::colToEndBg},
    };
    for (const PairRow& row : kPairs)
        if (PairFromFields(session, row.label, Var(session, row.fg), Var(session, row.bg), &(p->*row.foreground),
                           &(p->*row.background)) != 0)
            return -1;
    return 0;
}

// Rows count from 1 but are stored from index 0. A row number out of range is ignored and answers
// 0, like a row that was applied.
int ClrFieldRowApply(Session* session, ColorProfile* p, int n)
{
    if (n < 1 || n > COLOR_FIELDS_MAX)
        return 0;
    ColorField& field = p->fields[n - 1];
    std::string fg = Var(session, "ClrField.FG%d", n);
    std::string bg = Var(session, "ClrField.BG%d", n);
    // A row without a complete pair is cleared and counts as success. Its column texts are not
    // looked at, and its name and the profile's fieldCount stay as they are.
    if (fg.empty() || bg.empty()) {
        field.from = field.to = field.fg = field.bg = 0;
        return 0;
    }
    char label[32];
    snprintf(label, sizeof label, "Field %d", n);
    int f = 0;
    int b = 0;
    if (ClrColorPairCheck(session, label, &f, &b, (fg + "," + bg).c_str()) != 0)
        return -1;
    // The colours are stored before the columns are read, so a row refused further down has its
    // new pair but still its old from and to.
    field.fg = f;
    field.bg = b;
    if (f == 0 && b == 0)
        return 0;
    // An empty or non-numeric column reads as 0 and is therefore caught by the test for columns
    // below 1.
    long from = strtol(Var(session, "ClrField.From%d", n).c_str(), nullptr, 10);
    long to = strtol(Var(session, "ClrField.To%d", n).c_str(), nullptr, 10);
    if (from < 1 || to < 1) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Field %d, 'From' and 'To' columns must be greater than 0.", n);
        return -1;
    }
    // Equal columns are allowed and make a field one column wide: From 5, To 5 passes, From 5, To
    // 4 does not.
    if (to < from) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Field %d, 'To' column must be greater or equal to 'From' column.",
                  n);
        return -1;
    }
    field.from = static_cast<int32_t>(from);
    field.to = static_cast<int32_t>(to);
    TextCopyBounded(field.name, sizeof field.name, Var(session, "ClrField.Name%d", n).c_str());
    // fieldCount is the highest row stored, not the number of filled rows: with rows 1 and 4
    // filled it rises from 0 to 4, and the rows between stay empty. It is never lowered here.
    if (p->fieldCount < n)
        p->fieldCount = n;
    return 0;
}

// Rows before a refused one remain stored in the profile.
int ClrFieldsApply(Session* session, ColorProfile* p)
{
    for (int n = 1; n <= COLOR_FIELDS_MAX; n++)
        if (ClrFieldRowApply(session, p, n) != 0)
            return -1;
    return 0;
}

namespace {

// Only blanks are removed, not tabs. A text of nothing but blanks has no first character to keep
// and becomes empty, which callers treat as not given.
std::string LeftTrimmed(std::string text)
{
    size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

// The col-to-end comment: its string, colours and column.
bool ColToEndStored(Session* session, ColorProfile* p, bool* columnRefused)
{
    std::string colToEnd = Var(session, "ClrWord.CommentColToEnd");
    TextCopyBounded(p->colToEnd, sizeof p->colToEnd, colToEnd.c_str());
    // The length is taken from the stored copy, not from the typed text, so it stays right when
    // the bounded copy cuts the string.
    p->colToEndLength = static_cast<int32_t>(strlen(p->colToEnd));
    if (colToEnd.empty()) {
        p->colToEndColumn = 0;
        return true;
    }
    bool ok = true;
    // Missing colours only mark the result as failed. The walk goes on so that a bad column is
    // reported in the same pass.
    if (!PairSet(p->colToEndFg, p->colToEndBg)) {
        MsgOut(session, "Comment col-to-end specified, but no colors specified.", 1, BEEP_EXCLAMATION);
        ok = false;
    }
    long column = strtol(Var(session, "ClrWord.CommentColToEndCol").c_str(), nullptr, 10);
    // The profile keeps its former column here. columnRefused is only ever set to true, so the
    // caller has to start it as false.
    if (column < 1) {
        MsgOut(session, "Comment column must be greater than 0.", 1, BEEP_ASTERISK);
        *columnRefused = true;
        return false;
    }
    p->colToEndColumn = static_cast<int32_t>(column);
    return ok;
}

} // namespace

// The colour tests look at the pairs in the profile, not at the dialog's variables, which is why
// ClrWordColorsApply has to run first. Strings are stored as the checks go along, so the profile
// has changed even when the answer is false.
bool ClrCommentsApply(Session* session, ColorProfile* p, bool keepBegEndColours, bool* columnRefused)
{
    bool ok = true;
    std::string begin = LeftTrimmed(Var(session, "ClrWord.CommentBegin"));
    // Without a begin string the end string is not read at all, so an end string typed alone is
    // dropped without a message.
    if (begin.empty()) {
        p->commentBegin[0] = p->commentEnd[0] = '\0';
        p->commentBeginLength = p->commentEndLength = 0;
        if (!keepBegEndColours)
            p->commentFg = p->commentBg = 0;
    } else {
        TextCopyBounded(p->commentBegin, sizeof p->commentBegin, begin.c_str());
        p->commentBeginLength = static_cast<int32_t>(strlen(p->commentBegin));
        std::string end = LeftTrimmed(Var(session, "ClrWord.CommentEnd"));
        if (end.empty()) {
            MsgOut(session, "Comment 'to chars' missing.", 1, BEEP_EXCLAMATION);
            ok = false;
        }
        TextCopyBounded(p->commentEnd, sizeof p->commentEnd, end.c_str());
        p->commentEndLength = static_cast<int32_t>(strlen(p->commentEnd));
        if (!PairSet(p->commentFg, p->commentBg)) {
            MsgOut(session, "Comment 'begin/end' colors missing.", 1, BEEP_EXCLAMATION);
            ok = false;
        }
    }
    // Unlike the begin and end strings, this one is not trimmed: leading blanks become part of the
    // comment string.
    std::string toEnd = Var(session, "ClrWord.CommentToEnd");
    TextCopyBounded(p->toEnd, sizeof p->toEnd, toEnd.c_str());
    p->toEndLength = static_cast<int32_t>(strlen(p->toEnd));
    if (!toEnd.empty() && !PairSet(p->toEndFg, p->toEndBg)) {
        MsgOut(session, "Comment 'to end' colors missing.", 1, BEEP_EXCLAMATION);
        ok = false;
    }
    // ColToEndStored stands first in the expression. The other way round, an earlier failure would
    // short-circuit it, and its string would be neither stored nor checked.
    return ColToEndStored(session, p, columnRefused) && ok;
}

bool ClrCommentsFit(Session* session)
{
    for (const char* name : {"ClrWord.CommentBegin", "ClrWord.CommentEnd", "ClrWord.CommentToEnd",
                             "ClrWord.CommentColToEnd"}) {
        // The length is measured after leading blanks are removed, so they do not count towards
        // the limit.
        std::string value = LeftTrimmed(Var(session, name));
        if (value.size() > COLOR_STRING_MAX) {
            MsgOutFmt(session, 1, BEEP_EXCLAMATION, "A comment string may have at most %d characters.",
                      COLOR_STRING_MAX);
            return false;
        }
    }
    // Delimiters are measured as typed, blanks included. The test and the message both use a limit
    // one above COLOR_DELIMITERS_MAX.
    if (Var(session, "ClrWord.Delimiters").size() > COLOR_DELIMITERS_MAX + 1) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "The delimiters may have at most %d characters.",
                  COLOR_DELIMITERS_MAX + 1);
        return false;
    }
    return true;
}

int ClrPaletteApply(Session* session, const unsigned long custom[16], bool legacyVars)
{
    // All 120 pairings are compared before the first colour is stored, so a duplicate leaves the
    // session's palette untouched.
    for (int i = 0; i < 16; i++) {
        for (int j = i + 1; j < 16; j++) {
            if (custom[i] == custom[j]) {
                MsgOut(session, "Duplicate color in palette.", 1, BEEP_EXCLAMATION);
                return -1;
            }
        }
    }
    for (int i = 0; i < 16; i++) {
        SessSetPaletteColour(session, i, static_cast<ColourValue>(custom[i]));
        if (!legacyVars)
            continue;
        // The names run from ZCOLOR.0 to ZCOLOR.15, and the value is the colour written as a
        // decimal number.
        char name[32];
        snprintf(name, sizeof name, "ZCOLOR.%d", i);
        VarSetValue(session, name, std::to_string(custom[i]).c_str());
    }
    return 0;
}

const char* ClrEditDialogFor(const ColorProfile* p)
{
    // Fields win over everything else: a type with fields and comment colours still opens in
    // CLRFIELD.
    if (p->fieldCount > 0)
        return "CLRFIELD";
    bool coloured = PairSet(p->literalFg, p->literalBg) || PairSet(p->commentFg, p->commentBg) ||
                    PairSet(p->toEndFg, p->toEndBg) || PairSet(p->colToEndFg, p->colToEndBg) ||
                    p->sets[0].hasWords;
    return coloured ? "CLRWORD" : "CLRMODE";
}

std::vector<std::string> ClrWordList(const ColorWordSet* set)
{
    std::vector<std::string> words;
    if (!set->hasWords)
        return words;
    // SListNext gives a chain's first word and ListNext the following ones, null at the end. The
    // texts are copied, so the result stays valid when words are deleted later.
    for (const ListHead& chain : set->chains)
        for (auto* w = static_cast<const ColorWord*>(SListNext(&chain)); w != nullptr;
             w = static_cast<const ColorWord*>(ListNext(w)))
            words.emplace_back(w->word);
    return words;
}

bool ClrWordDelete(ColorWordSet* set, const char* word)
{
    // The first byte of the word picks the chain. The cast matters where char is signed: byte 0xE4
    // would otherwise index -28.
    ListHead* chain = &set->chains[static_cast<unsigned char>(word[0])];
    for (auto* w = static_cast<ColorWord*>(SListNext(chain)); w != nullptr; w = static_cast<ColorWord*>(ListNext(w))) {
        if (strcmp(w->word, word) == 0) {
            // The word is unlinked before it is freed, and the return follows at once because the
            // loop's next step would read the freed node.
            ListRemove(chain, w);
            MemFree(w);
            return true;
        }
    }
    return false;
}
