// The 24 colour pairs of ryx3270: a foreground and a background palette
// index for each screen element. Elements 6..23 are the edit-area classes
// that ryxgui also has (class + 6); elements 0..5 colour the character
// screen itself (panel labels, inputs, buttons, file-list entries and the
// STATUS row).
//
// The session keeps the pairs in the order of ryxgui's classes: slots 0..17
// hold elements 6..23 and slots 18..23 hold elements 0..5, so the shared
// painters (edit/row_paint.h, the colouriser) that ask the session for a
// class find the same pair in both programs. Code of ryx3270 that speaks of
// elements goes through ColourElementSlot / ColourElementFg / ColourElementBg.
#pragma once

#include <cstdint>

struct Session;

constexpr int COLOUR_ELEMENT_COUNT = 24;
// Element of an edit-area colour class (core/colour_classes.h).
constexpr int COLOUR_ELEMENT_CLASS_BASE = 6;

enum ColourElement3270 : int {
    ELEM_DIALOG_LABEL = 0,
    ELEM_DIALOG_INPUT = 1,
    ELEM_DIALOG_BUTTON = 2,
    ELEM_FILELIST_DIR = 3,
    ELEM_FILELIST_FILE = 4,
    ELEM_STATUS_LINE = 5,
    ELEM_EDIT_TEXT = 6,
    ELEM_BROWSE_TEXT = 7,
    ELEM_SELECTED_TEXT = 8,
    ELEM_FOUND_TEXT = 9,
    ELEM_LINE_NUMBERS = 10,
    ELEM_LINE_COMMANDS = 11,
    ELEM_LINE_LABELS = 12,
    ELEM_BOUNDS_LINE = 13,
    ELEM_COLS_LINE = 14,
    ELEM_EXCLUDE_LINE = 15,
    ELEM_FIELDBAR_LINE = 16,
    ELEM_HEX_LINE = 17,
    ELEM_INSERT_LINE = 18,
    ELEM_MASK_LINE = 19,
    ELEM_NOTE_LINE = 20,
    ELEM_RULER_LINE = 21,
    ELEM_TABS_LINE = 22,
    ELEM_TOFBOF_LINE = 23,
};

// One element: its scheme keyword, the name messages give it and the pair a
// new installation starts with.
struct ColourElementRow {
    const char* keyword;
    const char* name;
    int8_t foreground;
    int8_t background;
};

// Row of an element 0..23; null outside.
const ColourElementRow* ColourElementInfo(int element);
// "DIALOG_LABEL" .. "TOF"; "" outside 0..23.
const char* ColourElementName(int element);

// The session slot of an element (see above); -1 outside 0..23.
int ColourElementSlot(int element);
// The element of an edit-area colour class 0..17 (class + 6); -1 outside.
int ColourElementOfClass(int colourClass);
// The palette indexes of an element's pair; 0 for an element outside 0..23.
int ColourElementFg(const Session* session, int element);
int ColourElementBg(const Session* session, int element);

// Installs the built-in pairs of every element (no checks, no messages).
void ColourElementsDefaults(Session* session);

namespace r3270 {

// Stores a pair for an element after checking it, in this order: the
// foreground 0..15, the background 0..15, the two different. A refused pair
// is shown in a message box naming the element and the element keeps its
// old pair. Returns 0, or -1 after the message; an element outside 0..23
// stores nothing (0, no message: the callers pass none).
int ColorPairSet(Session* session, int element, int foreground, int background);

// Parses "fg,bg" (blanks before either number skipped; a missing background
// reads as 0) and hands it to ColorPairSet. A field that is not a number
// is refused with a box naming the value.
int ColorPairParse(Session* session, int element, const char* text);

} // namespace r3270
