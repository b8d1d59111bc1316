// Colour classes of ryxgui's edit area: each class holds a foreground and a
// background index into the session's 16-colour palette. The painter, the
// main profile and the Colors dialog address them by these numbers.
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
