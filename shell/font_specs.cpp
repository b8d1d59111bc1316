// Font settings: splitting them and measuring.
#include "shell/font_specs.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/fixed_text.h"

namespace {

// Copies the field that starts at text up to the next comma (cut to the
// buffer) and returns where the next field starts, or null after the last.
const char* FieldTake(const char* text, char* out, size_t outSize)
{
    // Set before the null test, so a missing field comes out as an empty string.
    out[0] = '\0';
    if (text == nullptr)
        return nullptr;
    const char* comma = strchr(text, ',');
    size_t length = comma != nullptr ? static_cast<size_t>(comma - text) : strlen(text);
    // Only the copy is shortened. The returned pointer still follows the real comma, so an
    // overlong field does not disturb the next one.
    if (length >= outSize)
        length = outSize - 1;
    memcpy(out, text, length);
    out[length] = '\0';
    return comma != nullptr ? comma + 1 : nullptr;
}

} // namespace

// Reads "face,size". Without a comma the size stays 0, and face needs room for FONT_FACE_MAX
// characters plus the terminator.
void DialogFontSpecParse(const char* value, DialogFontSpec* spec)
{
    spec->face[0] = '\0';
    spec->size = 0;
    if (value == nullptr)
        return;
    const char* comma = strchr(value, ',');
    size_t faceLength = comma != nullptr ? static_cast<size_t>(comma - value) : strlen(value);
    if (faceLength > FONT_FACE_MAX)
        faceLength = FONT_FACE_MAX;
    memcpy(spec->face, value, faceLength);
    spec->face[faceLength] = '\0';
    if (comma == nullptr)
        return;
    // Skips a run of commas, so "Courier,,12" still gives size 12.
    while (*comma == ',')
        comma++;
    spec->size = atoi(comma);
}

// A point is 1/72 inch. Adding or subtracting half of 72 before the division rounds to the nearest
// pixel on both sides of zero: 11 points at 96 pixels per inch is 1056, plus 36 is 1092, giving
// 15, and -11 gives -15.
int FontCellHeight(int points, int pixelsPerInch)
{
    long long product = static_cast<long long>(points) * pixelsPerInch;
    long long rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
    return static_cast<int>(rounded);
}

bool FontFaceIsOem(const char* face)
{
    return face != nullptr && (strcmp(face, "Terminal") == 0 || strcmp(face, "WinPTFnt") == 0);
}

void FontFieldsSplit(const char* value, FontFields* fields)
{
    // Each call hands on the start of the next field. After the last comma that is null, so for
    // "Courier,10" bold and italic become empty.
    const char* next = value;
    next = FieldTake(next, fields->face, sizeof fields->face);
    next = FieldTake(next, fields->size, sizeof fields->size);
    next = FieldTake(next, fields->bold, sizeof fields->bold);
    FieldTake(next, fields->italic, sizeof fields->italic);
}
