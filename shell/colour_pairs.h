// Colour pairs: a foreground and a background index into the session's
// 16-colour palette. Both programs check and read pairs the same way;
// ryxgui's edit area addresses its colour classes by number, ryx3270 its
// screen elements (which map onto the same slots).
#pragma once

#include <cstdint>

#include "core/colour_classes.h"

struct Session;

// The name of a class as messages show it ("EDIT" .. "TOF"); "" outside.
const char* ColourClassName(int colourClass);

// Stores a pair for a class after checking it: both indexes 0..15 and
// different from each other. A refused pair is reported (popup) and the
// class keeps its old pair. Returns 0, or -1 after a message.
int ColorPairSet(Session* session, int colourClass, int32_t foreground, int32_t background);

// How a refused pair is reported: a popup with the exclamation sound
// (ryxgui), or a plain message box (ryx3270).
enum ColourPairReport : int {
    PAIR_REPORT_BEEP = 0,
    PAIR_REPORT_BOX = 1,
};
// Checks a pair for the slot named `name`: both indexes 0..15 and different
// from each other. The first fault found is reported (the foreground is
// looked at before the background); false then.
bool ColourPairCheck(Session* session, const char* name, int32_t foreground, int32_t background,
                     ColourPairReport report);
// Splits "fg,bg" (leading blanks allowed; without a comma the background
// is 0). Numbers follow the C library's rule, clamped to 32 bits. False when
// a field is not a number (blanks, a sign and digits), such as "abc", "",
// "2,x" or "1,": the numbers are then of no use.
bool ColourPairSplit(const char* text, int32_t* foreground, int32_t* background);
// Checks that "fg,bg" holds numbers; otherwise reports "'<name>' color
// value '<text>' is not a number." and answers false.
bool ColourPairNumbers(Session* session, const char* name, const char* text, ColourPairReport report);
// Parses "fg,bg" into a colour class; the result of ColorPairSet, or -1
// after the message when the text is not two numbers.
int ColorPairParse(Session* session, int colourClass, const char* text);
