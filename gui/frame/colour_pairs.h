// Colour classes of ryxgui's edit area: each class holds a foreground and a
// background index into the session's 16-colour palette. The painter, the
// main profile and the Colors dialog address them by these numbers.
#pragma once

#include <cstdint>

struct Session;

enum ColourClass : int {
    COLOUR_EDIT = 0,
    COLOUR_BROWSE = 1,
    COLOUR_SELECT = 2,
    COLOUR_FIND = 3,
    COLOUR_NUMBERS = 4,
    COLOUR_LCMDS = 5,
    COLOUR_OTHER = 6,
    COLOUR_BNDS = 7,
    COLOUR_COLS = 8,
    COLOUR_EXCLUDE = 9,
    COLOUR_FIELDBAR = 10,
    COLOUR_HEX = 11,
    COLOUR_INSERT = 12,
    COLOUR_MASK = 13,
    COLOUR_NOTE = 14,
    COLOUR_RULER = 15,
    COLOUR_TABS = 16,
    COLOUR_TOF = 17,
    COLOUR_CLASS_COUNT = 18,
};

// The name of a class as messages show it ("EDIT" .. "TOF"); "" outside.
const char* ColourClassName(int colourClass);

// Stores a pair for a class after checking it: both indexes 0..15 and
// different from each other. A refused pair is reported (popup) and the
// class keeps its old pair. Returns 0, or -1 after a message.
int ColorPairSet(Session* session, int colourClass, int32_t foreground, int32_t background);
