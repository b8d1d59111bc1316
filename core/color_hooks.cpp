// Colourisation lives in color_profile.cpp and colorize.cpp; color_hooks.h
// gathers their headers for the text model.
