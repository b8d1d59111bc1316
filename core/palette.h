// The 16-colour palette of a session. The colour attribute of a coloured
// column indexes it (foreground * 16 + background); ryxgui keeps each slot in
// a variable ZCOLOR.<slot> holding a window-system colour value (0x00BBGGRR)
// in decimal, ryx3270 installs the same default colours from its colour
// scheme. Kept in this header alone so both programs and the colouriser can
// use it without a library of its own.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "handles.h"
#include "messages.h"
#include "session.h"
#include "variables.h"

constexpr int PALETTE_SLOTS = 16;
// Largest colour value a slot takes: blue, green and red of 8 bits each.
constexpr ColourValue PALETTE_COLOUR_MAX = 0x00FFFFFF;

// The colours a new installation starts with, slot by slot.
inline constexpr ColourValue kDefaultPalette[PALETTE_SLOTS] = {
    0,        // black
    8421504,  // grey (128,128,128)
    12632256, // light grey (192,192,192)
    16777215, // white
    32768,    // dark green (0,128,0)
    32896,    // olive (128,128,0)
    65280,    // green (0,255,0)
    65535,    // yellow (255,255,0)
    8388608,  // dark blue (0,0,128)
    8421440,  // dark teal (64,128,128)
    16711680, // blue (0,0,255)
    16776960, // cyan (0,255,255)
    128,      // dark red (128,0,0)
    8388736,  // purple (128,0,128)
    255,      // red (255,0,0)
    16711935, // magenta (255,0,255)
};

// Reads a colour value written in decimal; false for anything that is not
// a whole number from 0 to PALETTE_COLOUR_MAX (blanks around it allowed).
inline bool PaletteParseColour(const char* text, ColourValue* colour)
{
    if (text == nullptr)
        return false;
    while (*text == ' ')
        text++;
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long value = strtoull(text, &end, 10);
    while (*end == ' ')
        end++;
    if (errno != 0 || *end != '\0' || value > PALETTE_COLOUR_MAX)
        return false;
    *colour = static_cast<ColourValue>(value);
    return true;
}

// Palette slot from ZCOLOR.<slot>: an empty variable first receives the
// default colour in decimal and is marked persistent. A value that is not a
// colour is reported and the slot takes the default instead; the variable
// keeps the text so the user can see and mend it. Returns 0, or -1 for a
// slot outside the palette or a refused value.
inline int PaletteColorInit(Session* session, ColourValue defaultColour, int slot)
{
    if (session == nullptr || slot < 0 || slot >= PALETTE_SLOTS)
        return -1;
    char key[16];
    snprintf(key, sizeof key, "ZCOLOR.%d", slot);
    if (VarGetValue(session, key)[0] == '\0') {
        char text[16];
        snprintf(text, sizeof text, "%u", defaultColour);
        VarSetValue(session, key, text);
        VarSetPersist(session, key, 1);
    }
    ColourValue colour = defaultColour;
    int result = 0;
    const char* value = VarGetValue(session, key);
    if (!PaletteParseColour(value, &colour)) {
        MsgOutFmt(session, 1, 2, "%s value '%.40s' is not a colour from 0 to %u, using %u.", key, value,
                  PALETTE_COLOUR_MAX, defaultColour);
        colour = defaultColour;
        result = -1;
    }
    SessSetPaletteColour(session, slot, colour);
    return result;
}
