// Colour schemes of ryx3270: a small text file "<NAME>.cs" found along
// ZPATH.FILEPROFILES, holding the 16 palette colours and the 24 element
// pairs of the screen. The active scheme is the session's palette and pairs
// and its name in ZCOLORSCHEME.
//
//   Scheme=3270BLUE
//   Color0=0                 (16 lines, a COLORREF 0x00BBGGRR in decimal)
//   ...
//   EditText=0,3             (24 lines, foreground,background palette indexes)
//   ...
#pragma once

#include <cstddef>

struct Session;

inline constexpr const char* COLOUR_SCHEME_DEFAULT = "3270BLUE";
inline constexpr const char* COLOUR_SCHEME_EXT = ".cs";
// The reader takes lines of up to this many characters.
constexpr int COLOUR_SCHEME_LINE_MAX = 255;

// Scheme keyword of the element lines in file order, with the element each sets.
struct ColourSchemeElement {
    const char* keyword;
    int element;
};
const ColourSchemeElement* ColourSchemeElements();
constexpr int COLOUR_SCHEME_ELEMENTS = 24;

// Installs the built-in scheme into the session: the 16 default palette
// colours and the built-in pairs (elements 6..23, then 0..5).
void ColourSchemeInstallBuiltIn(Session* session);

// Applies the lines of an open scheme text (one line per call) to the
// session: "Color<n>=<colour>" sets palette entry n, "<Keyword>=fg,bg" the
// element's pair through ColorPairSet, everything else is ignored.
bool ColourSchemeApplyLine(Session* session, const char* line);

namespace r3270 {

// Reads the scheme "<name>.cs" from the first folder of ZPATH.FILEPROFILES
// that holds it and makes it the active scheme (ZCOLORSCHEME = name).
// Returns 0, or -1 after "Unable to open color scheme '<name>'" with
// ZCOLORSCHEME unchanged.
int ColorSchemeRead(Session* session, const char* name);

// Writes the session's palette and pairs as the scheme named by `name`
// (null or empty: ZCOLORSCHEME) into the first folder of ZPATH.FILEPROFILES.
// Returns 0, or -1 after "Unable to open color scheme '<name>' for write".
int ColorSchemeWrite(Session* session, const char* name);

} // namespace r3270
