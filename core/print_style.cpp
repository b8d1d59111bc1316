// Reading a print style: one table row per keyword says where its value
// goes and how it is read.
#include "print_style.h"

#include <cstdlib>
#include <cstring>

#include "front_end.h"
#include "messages.h"

const char* const PrintStyleKeys[PRINT_STYLE_KEYS] = {
    "Name",       "Describe",     "TopMarg",    "BotMarg",      "LeftMarg", "RightMarg",  "HdwTopMarg",
    "HdwBotMarg", "HdwLeftMarg",  "HdwRightMarg", "HdrShow",    "RulerInHdr", "HdrText",  "HdrAlign",
    "HdrSpace",   "FtrShow",      "RulerInFtr", "FtrText",      "FtrAlign", "FtrSpace",   "FoldAtColumn",
    "Fold",       "FormFeed",     "Color",      "LineNumbers",
};

PrintStyle::PrintStyle()
{
    hdrText.Set(PRINT_DEFAULT_HEADER);
    hdrAlign.Set("SPREAD");
    ftrText.Set(PRINT_DEFAULT_FOOTER);
    ftrAlign.Set("CENTER");
}

namespace {

enum class ValueKind { None, Number, Switch, Text };

struct StyleField {
    const char* keyword;
    ValueKind kind;
    int32_t PrintStyle::*number;
    bool PrintStyle::*flag;
    FixedText<POBJ_VALUE_MAX> PrintStyle::*text;
};

constexpr StyleField Num(const char* k, int32_t PrintStyle::*m) { return {k, ValueKind::Number, m, nullptr, nullptr}; }
constexpr StyleField Sw(const char* k, bool PrintStyle::*m) { return {k, ValueKind::Switch, nullptr, m, nullptr}; }
constexpr StyleField Txt(const char* k, FixedText<POBJ_VALUE_MAX> PrintStyle::*m)
{
    return {k, ValueKind::Text, nullptr, nullptr, m};
}
constexpr StyleField Unused(const char* k) { return {k, ValueKind::None, nullptr, nullptr, nullptr}; }

constexpr StyleField kFields[] = {
    Unused("Name"),
    Unused("Describe"),
    Num("TopMarg", &PrintStyle::topMarg),
    Num("BotMarg", &PrintStyle::botMarg),
    Num("LeftMarg", &PrintStyle::leftMarg),
    Num("RightMarg", &PrintStyle::rightMarg),
    Num("HdwTopMarg", &PrintStyle::hdwTopMarg),
    Num("HdwBotMarg", &PrintStyle::hdwBotMarg),
    Num("HdwLeftMarg", &PrintStyle::hdwLeftMarg),
    Num("HdwRightMarg", &PrintStyle::hdwRightMarg),
    Sw("HdrShow", &PrintStyle::hdrShow),
    Sw("RulerInHdr", &PrintStyle::rulerInHdr),
    Txt("HdrText", &PrintStyle::hdrText),
    Txt("HdrAlign", &PrintStyle::hdrAlign),
    Num("HdrSpace", &PrintStyle::hdrSpace),
    Sw("FtrShow", &PrintStyle::ftrShow),
    Sw("RulerInFtr", &PrintStyle::rulerInFtr),
    Txt("FtrText", &PrintStyle::ftrText),
    Txt("FtrAlign", &PrintStyle::ftrAlign),
    Num("FtrSpace", &PrintStyle::ftrSpace),
    Num("FoldAtColumn", &PrintStyle::foldAtColumn),
    Sw("Fold", &PrintStyle::fold),
    Sw("FormFeed", &PrintStyle::formFeed),
    Sw("Color", &PrintStyle::color),
    Sw("LineNumbers", &PrintStyle::lineNumbers),
};

const StyleField* FieldOf(const char* keyword)
{
    for (const StyleField& field : kFields)
        if (strcmp(field.keyword, keyword) == 0)
            return &field;
    return nullptr;
}

void TakeOne(PrintStyle* style, const StyleField& field, const char* value)
{
    switch (field.kind) {
    case ValueKind::Number: style->*field.number = static_cast<int32_t>(strtol(value, nullptr, 10)); break;
    case ValueKind::Switch: style->*field.flag = strcmp(value, "TRUE") == 0; break;
    case ValueKind::Text: (style->*field.text).Set(value); break;
    case ValueKind::None: break;
    }
}

} // namespace

void PrintStyleTake(PrintStyle* style, int n, const char* const* keywords, const char* const* values)
{
    if (style == nullptr || keywords == nullptr || values == nullptr)
        return;
    for (int i = 0; i < n; i++) {
        if (keywords[i] == nullptr || keywords[i][0] == '\0' || values[i] == nullptr)
            continue;
        if (const StyleField* field = FieldOf(keywords[i]))
            TakeOne(style, *field, values[i]);
    }
}

bool PrintStyleLoad(Session* session, const char* name, PrintStyle* style)
{
    // The buffers are kept for the life of the program, as a print makes
    // them the first time.
    static char keywordSpace[PRINT_STYLE_KEYS][POBJ_KEYWORD_SIZE];
    static char valueSpace[PRINT_STYLE_KEYS][POBJ_VALUE_SIZE];
    char* keywords[PRINT_STYLE_KEYS];
    char* values[PRINT_STYLE_KEYS];
    for (int i = 0; i < PRINT_STYLE_KEYS; i++) {
        keywordSpace[i][0] = '\0';
        valueSpace[i][0] = '\0';
        keywords[i] = keywordSpace[i];
        values[i] = valueSpace[i];
    }
    const char* styleName = name != nullptr ? name : "";
    if (PObjRead(session, "ZPATH.PRINTSTYLES", styleName, ".pstl", PRINT_STYLE_KEYS, keywords, values) != 0) {
        MsgOutFmt(session, 1, BEEP_HAND, "Unable to load print style '%s'", styleName);
        return false;
    }
    PrintStyleTake(style, PRINT_STYLE_KEYS, keywords, values);
    return true;
}
