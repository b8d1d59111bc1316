// Colourisation as the text model uses it: reading and freeing the profile a
// file profile names, and colouring a line after its text changed.
#pragma once

#include "color_profile.h"
#include "colorize.h"
