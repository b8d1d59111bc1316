// Colourisation as the text model sees it before colourisation profiles can
// be read: no file profile gets one, and colouring a line leaves it as it is.
#include "color_hooks.h"

ColorProfile* ColorProfileRead(Session*, const char*)
{
    return nullptr;
}

void ColorProfileFree(ColorProfile*) {}

bool ColorProfileHasFields(const ColorProfile*)
{
    return false;
}

void LineColorize(EditTask*, LineRecord*) {}
