// Colour classes of the edit area: each class holds a foreground and a
// background index into the session's 16-colour palette. The painters of
// both programs, the main profile and the Colors dialog address them by
// these numbers.
#pragma once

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
