// The colour pairs of ryx3270's screen elements.
#include "panel3270/frame/colour_pairs_3270.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/messages.h"
#include "core/session.h"
#include "shell/colour_pairs.h"

namespace {

// Element by element: the scheme keyword, the name in messages and the pair
// a new installation starts with.
constexpr ColourElementRow kElements[COLOUR_ELEMENT_COUNT] = {
    {"DialogLabel", "DIALOG_LABEL", 6, 0},
    {"DialogInput", "DIALOG_INPUT", 0, 3},
    {"DialogButton", "DIALOG_BUTTON", 3, 1},
    {"FileListDir", "FILE LIST DIR ENTRY", 3, 0},
    {"FileListFile", "FILE LIST FILE ENTRY", 6, 0},
    {"StatusLine", "STATUS", 7, 10},
    {"EditText", "EDIT", 0, 3},
    {"BrowseText", "BROWSE", 0, 3},
    {"SelectedText", "SELECT", 3, 0},
    {"FoundText", "FIND", 0, 14},
    {"LineNumbers", "NUMBERS", 3, 2},
    {"LineCommands", "LCMDS", 0, 2},
    {"LineLabels", "OTHER", 7, 10},
    {"BoundsLine", "BNDS", 0, 2},
    {"ColsLine", "COLS", 0, 2},
    {"ExcludeLine", "EXCLUDE", 0, 2},
    {"FieldbarLine", "FIELDBAR", 0, 2},
    {"HexLine", "HEX", 0, 2},
    {"InsertLine", "INSERT", 0, 2},
    {"MaskLine", "MASK", 0, 2},
    {"NoteLine", "NOTE", 0, 2},
    {"RulerLine", "RULER", 0, 2},
    {"TabsLine", "TABS", 0, 2},
    {"TOFBOFLine", "TOF", 0, 2},
};

// Guards each use of an element as an index into kElements, so the functions below can take any
// number from a caller.
bool IsElement(int element)
{
    return element >= 0 && element < COLOUR_ELEMENT_COUNT;
}

} // namespace

const ColourElementRow* ColourElementInfo(int element)
{
    return IsElement(element) ? &kElements[element] : nullptr;
}

const char* ColourElementName(int element)
{
    return IsElement(element) ? kElements[element].name : "";
}

int ColourElementSlot(int element)
{
    // The -1 tells the colour getters to leave the session alone.
    if (!IsElement(element))
        return -1;
    // Slots are the elements turned round: those from the class base on come first, and the ones
    // before it follow. If there were 10 elements and a base of 4, element 4 would get slot 0,
    // element 9 slot 5 and element 0 slot 6. Each element keeps a slot of its own.
    return element >= COLOUR_ELEMENT_CLASS_BASE ? element - COLOUR_ELEMENT_CLASS_BASE
                                                : element + (COLOUR_ELEMENT_COUNT - COLOUR_ELEMENT_CLASS_BASE);
}

int ColourElementOfClass(int colourClass)
{
    int element = colourClass + COLOUR_ELEMENT_CLASS_BASE;
    // The class needs its own test against 0, since a class of -1 would otherwise land on the
    // element just before the base.
    return colourClass >= 0 && element < COLOUR_ELEMENT_COUNT ? element : -1;
}

int ColourElementFg(const Session* session, int element)
{
    // Stays 0 when there is no session or no such element, so a caller can't tell that case from a
    // colour numbered 0.
    int32_t fg = 0;
    int slot = ColourElementSlot(element);
    if (session != nullptr && slot >= 0)
        SessGetColourPair(session, slot, &fg, nullptr);
    return fg;
}

int ColourElementBg(const Session* session, int element)
{
    int32_t bg = 0;
    int slot = ColourElementSlot(element);
    if (session != nullptr && slot >= 0)
        SessGetColourPair(session, slot, nullptr, &bg);
    return bg;
}

void ColourElementsDefaults(Session* session)
{
    if (session == nullptr)
        return;
    // The table's pairs are stored directly, without the check and message box that ColorPairSet
    // applies.
    for (int element = 0; element < COLOUR_ELEMENT_COUNT; element++)
        SessSetColourPair(session, ColourElementSlot(element), kElements[element].foreground,
                          kElements[element].background);
}

namespace r3270 {

int ColorPairSet(Session* session, int element, int foreground, int background)
{
    // No session or an unknown element counts as nothing to do and returns 0. Only a pair that
    // fails the check gives -1, and the old pair then stays in place.
    if (session == nullptr || !IsElement(element))
        return 0;
    if (!ColourPairCheck(session, kElements[element].name, foreground, background, PAIR_REPORT_BOX))
        return -1;
    SessSetColourPair(session, ColourElementSlot(element), foreground, background);
    return 0;
}

int ColorPairParse(Session* session, int element, const char* text)
{
    int32_t fg = 0;
    int32_t bg = 0;
    ColourPairSplit(text, &fg, &bg);
    // The element is tested before its name is read from the table. With no session or an unknown
    // element, this check is skipped and ColorPairSet returns 0; text that fails it returns -1
    // before any pair is stored.
    if (session != nullptr && IsElement(element) &&
        !ColourPairNumbers(session, kElements[element].name, text, PAIR_REPORT_BOX))
        return -1;
    return r3270::ColorPairSet(session, element, fg, bg);
}

} // namespace r3270
