// Reading a print style: one table row per keyword says where its value
// goes and how it is read.
#include "print_style.h"

#include <cstdlib>
#include <cstring>

#include "front_end.h"
#include "messages.h"

// Position ties this list to kFields: FieldOf finds a keyword here and returns the row with the
// same index there. A new keyword therefore needs a higher PRINT_STYLE_KEYS and an entry at the
// same place in both tables. A count raised without a name leaves a null pointer at the end, which
// strcmp in FieldOf must not be given.
const char* const PrintStyleKeys[PRINT_STYLE_KEYS] = {
    "Name",       "Describe",     "TopMarg",    "BotMarg",      "LeftMarg", "RightMarg",  "HdwTopMarg",
    "HdwBotMarg", "HdwLeftMarg",  "HdwRightMarg", "HdrShow",    "RulerInHdr", "HdrText",  "HdrAlign",
    "HdrSpace",   "FtrShow",      "RulerInFtr", "FtrText",      "FtrAlign", "FtrSpace",   "FoldAtColumn",
    "Fold",       "FormFeed",     "Color",      "LineNumbers",
};

// The numbers and switches get their defaults in the struct. The four texts are set here, so a
// style is complete before PrintStyleTake lays a file's values over it.
PrintStyle::PrintStyle()
{
    hdrText.Set(PRINT_DEFAULT_HEADER);
    hdrAlign.Set("SPREAD");
    ftrText.Set(PRINT_DEFAULT_FOOTER);
    ftrAlign.Set("CENTER");
}

namespace {

// None marks a keyword that is known but has no member in PrintStyle; its value is dropped.
enum class ValueKind { None, Number, Switch, Text };

// One table row: the kind selects which of the three member pointers is set, and the other two are
// null. TakeOne follows only the pointer that belongs to the kind, so the two must agree.
struct StyleField {
    ValueKind kind;
    int32_t PrintStyle::*number;
    bool PrintStyle::*flag;
    FixedText<POBJ_VALUE_MAX> PrintStyle::*text;
};

// These builders keep kind and pointer in step. The parameter type guards the table too:
// Num(&PrintStyle::fold) does not compile, because fold is a bool.
constexpr StyleField Num(int32_t PrintStyle::*m) { return {ValueKind::Number, m, nullptr, nullptr}; }
constexpr StyleField Sw(bool PrintStyle::*m) { return {ValueKind::Switch, nullptr, m, nullptr}; }
constexpr StyleField Txt(FixedText<POBJ_VALUE_MAX> PrintStyle::*m) { return {ValueKind::Text, nullptr, nullptr, m}; }
constexpr StyleField Unused() { return {ValueKind::None, nullptr, nullptr, nullptr}; }

// Where the value of each keyword goes, in the order of PrintStyleKeys.
constexpr StyleField kFields[PRINT_STYLE_KEYS] = {
    Unused(),                         // Name
    Unused(),                         // Describe
    Num(&PrintStyle::topMarg),        // TopMarg
    Num(&PrintStyle::botMarg),        // BotMarg
    Num(&PrintStyle::leftMarg),       // LeftMarg
    Num(&PrintStyle::rightMarg),      // RightMarg
    Num(&PrintStyle::hdwTopMarg),     // HdwTopMarg
    Num(&PrintStyle::hdwBotMarg),     // HdwBotMarg
    Num(&PrintStyle::hdwLeftMarg),    // HdwLeftMarg
    Num(&PrintStyle::hdwRightMarg),   // HdwRightMarg
    Sw(&PrintStyle::hdrShow),         // HdrShow
    Sw(&PrintStyle::rulerInHdr),      // RulerInHdr
    Txt(&PrintStyle::hdrText),        // HdrText
    Txt(&PrintStyle::hdrAlign),       // HdrAlign
    Num(&PrintStyle::hdrSpace),       // HdrSpace
    Sw(&PrintStyle::ftrShow),         // FtrShow
    Sw(&PrintStyle::rulerInFtr),      // RulerInFtr
    Txt(&PrintStyle::ftrText),        // FtrText
    Txt(&PrintStyle::ftrAlign),       // FtrAlign
    Num(&PrintStyle::ftrSpace),       // FtrSpace
    Num(&PrintStyle::foldAtColumn),   // FoldAtColumn
    Sw(&PrintStyle::fold),            // Fold
    Sw(&PrintStyle::formFeed),        // FormFeed
    Sw(&PrintStyle::color),           // Color
    Sw(&PrintStyle::lineNumbers),     // LineNumbers
};

// The match is exact, including case: "topmarg" does not find "TopMarg". A null result makes the
// caller pass the keyword over.
const StyleField* FieldOf(const char* keyword)
{
    for (int i = 0; i < PRINT_STYLE_KEYS; i++)
        if (strcmp(PrintStyleKeys[i], keyword) == 0)
            return &kFields[i];
    return nullptr;
}

void TakeOne(PrintStyle* style, const StyleField& field, const char* value)
{
    switch (field.kind) {
    // strtol stops at the first character that is no digit, so "12x" gives 12 and "abc" gives 0. A
    // minus sign is kept.
    case ValueKind::Number: style->*field.number = static_cast<int32_t>(strtol(value, nullptr, 10)); break;
    // Any other spelling, such as "true" or "TRUE " with a trailing blank, switches the flag off
    // rather than leaving its default.
    case ValueKind::Switch: style->*field.flag = strcmp(value, "TRUE") == 0; break;
    case ValueKind::Text: (style->*field.text).Set(value); break;
    case ValueKind::None: break;
    }
}

} // namespace

// Pairs are taken in order, so when a keyword occurs twice the later value stands.
void PrintStyleTake(PrintStyle* style, int n, const char* const* keywords, const char* const* values)
{
    if (style == nullptr || keywords == nullptr || values == nullptr)
        return;
    for (int i = 0; i < n; i++) {
        // Blank slots are skipped, as a short file leaves them at the end. An empty value is not
        // skipped: "TopMarg=" overwrites the default 1 with 0.
        if (keywords[i] == nullptr || keywords[i][0] == '\0' || values[i] == nullptr)
            continue;
        if (const StyleField* field = FieldOf(keywords[i]))
            TakeOne(style, *field, values[i]);
    }
}

// The slots are emptied first, so those the reader does not fill count as blank. The pointer
// arrays let PObjRead write straight into the caller's lines.
int PrintStyleReadLines(Session* session, const char* name, PrintStyleLines* lines)
{
    char* keywords[PRINT_STYLE_KEYS];
    char* values[PRINT_STYLE_KEYS];
    for (int i = 0; i < PRINT_STYLE_KEYS; i++) {
        lines->keyword[i][0] = '\0';
        lines->value[i][0] = '\0';
        keywords[i] = lines->keyword[i];
        values[i] = lines->value[i];
    }
    return PObjRead(session, "ZPATH.PRINTSTYLES", name != nullptr ? name : "", ".pstl", PRINT_STYLE_KEYS, keywords,
                    values);
}

// On failure the style is left as it was. On success only the members named in the file change, so
// pass a freshly constructed style to get the defaults for the rest.
bool PrintStyleLoad(Session* session, const char* name, PrintStyle* style)
{
    // The lines are kept for the life of the program, as a print makes
    // them the first time.
    static PrintStyleLines lines;
    const char* styleName = name != nullptr ? name : "";
    if (PrintStyleReadLines(session, styleName, &lines) != 0) {
        MsgOutFmt(session, 1, BEEP_HAND, "Unable to load print style '%s'", styleName);
        return false;
    }
    // The lines are two-dimensional character arrays, while PrintStyleTake wants arrays of
    // pointers, so each row's address is collected here. The pointers lead into the static record,
    // which the next load overwrites.
    const char* keywords[PRINT_STYLE_KEYS];
    const char* values[PRINT_STYLE_KEYS];
    for (int i = 0; i < PRINT_STYLE_KEYS; i++) {
        keywords[i] = lines.keyword[i];
        values[i] = lines.value[i];
    }
    PrintStyleTake(style, PRINT_STYLE_KEYS, keywords, values);
    return true;
}
