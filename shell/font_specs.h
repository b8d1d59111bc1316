// Font settings as both programs read them: a "face,size" setting, the
// four fields of a "face,size,bold,italic" setting, point sizes as pixel
// heights, and the faces drawn with the OEM character set.
#pragma once

#include <cstddef>

constexpr size_t FONT_FACE_MAX = 63;

struct DialogFontSpec {
    char face[FONT_FACE_MAX + 1];
    int size;
};
// Splits a "face,size" setting: the face is the text up to the first comma,
// the size the decimal number after the comma (a run of commas is skipped);
// 0 when there is none.
void DialogFontSpecParse(const char* value, DialogFontSpec* spec);
// A point size as a cell height in pixels, rounded to the nearest pixel.
int FontCellHeight(int points, int pixelsPerInch);
// True for the faces that are drawn with the OEM character set.
bool FontFaceIsOem(const char* face);

// The four comma-separated fields of a font setting "face,size,bold,italic";
// each is cut to its buffer, a missing field is empty.
constexpr size_t FONT_FIELD_MAX = 63;
struct FontFields {
    char face[FONT_FIELD_MAX + 1];
    char size[FONT_FIELD_MAX + 1];
    char bold[FONT_FIELD_MAX + 1];
    char italic[FONT_FIELD_MAX + 1];
};
void FontFieldsSplit(const char* value, FontFields* fields);
