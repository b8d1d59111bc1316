// Reading and writing ryx3270's colour scheme files.
#include "panel3270/frame/colour_scheme.h"

#include <cstdio>
#include <cstring>

#include "core/fixed_text.h"
#include "core/messages.h"
#include "core/palette.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/unreadable_files.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"

namespace {

inline constexpr const char* kSchemeVar = "ZCOLORSCHEME";
inline constexpr const char* kSchemePath = "ZPATH.FILEPROFILES";

// The element lines in file order: the edit-area elements first, then the
// screen's own.
constexpr ColourSchemeElement kSchemeElements[COLOUR_SCHEME_ELEMENTS] = {
    {"EditText", ELEM_EDIT_TEXT},         {"BrowseText", ELEM_BROWSE_TEXT},
    {"SelectedText", ELEM_SELECTED_TEXT}, {"FoundText", ELEM_FOUND_TEXT},
    {"LineNumbers", ELEM_LINE_NUMBERS},   {"LineCommands", ELEM_LINE_COMMANDS},
    {"LineLabels", ELEM_LINE_LABELS},     {"BoundsLine", ELEM_BOUNDS_LINE},
    {"ColsLine", ELEM_COLS_LINE},         {"ExcludeLine", ELEM_EXCLUDE_LINE},
    {"FieldbarLine", ELEM_FIELDBAR_LINE}, {"HexLine", ELEM_HEX_LINE},
    {"InsertLine", ELEM_INSERT_LINE},     {"MaskLine", ELEM_MASK_LINE},
    {"NoteLine", ELEM_NOTE_LINE},         {"RulerLine", ELEM_RULER_LINE},
    {"TabsLine", ELEM_TABS_LINE},         {"TOFBOFLine", ELEM_TOFBOF_LINE},
    {"DialogLabel", ELEM_DIALOG_LABEL},   {"DialogInput", ELEM_DIALOG_INPUT},
    {"DialogButton", ELEM_DIALOG_BUTTON}, {"FileListDir", ELEM_FILELIST_DIR},
    {"FileListFile", ELEM_FILELIST_FILE}, {"StatusLine", ELEM_STATUS_LINE},
};

// Room for a scheme name, the extension and the NUL.
constexpr size_t kFileNameMax = 64;

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "<name>.cs"; false when the name is empty or does not fit.
bool SchemeFileName(const char* name, char* out, size_t outSize)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    int written = snprintf(out, outSize, "%s%s", name, COLOUR_SCHEME_EXT);
    return written > 0 && static_cast<size_t>(written) < outSize;
}

// Opens "<name>.cs" on the file-profile path for reading or writing; null,
// with the message shown, when the name is empty, too long or the file does
// not open.
FILE* OpenSchemeFile(Session* session, const char* name, bool write)
{
    char fileName[kFileNameMax];
    FILE* file = SchemeFileName(name, fileName, sizeof fileName)
                     ? FileOpenByPath(session, kSchemePath, fileName, write ? "w" : "r")
                     : nullptr;
    if (file == nullptr)
        MsgOutFmt(session, 0, 3, "Unable to open color scheme '%.200s'%s", name, write ? " for write" : "");
    return file;
}

// "Color<n>=<colour>": palette entry n takes the colour. The palette has
// sixteen entries: a line naming another index, or a value that is not a
// colour, is reported and changes nothing.
void ApplyPaletteLine(Session* session, const char* line)
{
    const char* p = line + strlen("Color");
    if (!IsDigit(*p))
        return; // not a palette line at all
    int index = 0;
    while (IsDigit(*p) && index < 100)
        index = index * 10 + (*p++ - '0');
    const char* equals = strchr(line, '=');
    if (equals == nullptr)
        return;
    if (index >= PALETTE_SLOTS || IsDigit(*p)) {
        MsgOutFmt(session, 0, 2, "Color scheme line '%.40s' ignored: the palette index must be 0 to %d.", line,
                  PALETTE_SLOTS - 1);
        return;
    }
    ColourValue colour = 0;
    if (!PaletteParseColour(equals + 1, &colour)) {
        MsgOutFmt(session, 0, 2, "Color scheme line '%.40s' ignored: the color must be a number from 0 to %u.",
                  line, PALETTE_COLOUR_MAX);
        return;
    }
    SessSetPaletteColour(session, index, colour);
}

// "<Keyword>=fg,bg" with the keyword in exact case; ColorPairSet reports a
// bad pair itself.
bool ApplyElementLine(Session* session, const char* line)
{
    for (const ColourSchemeElement& row : kSchemeElements) {
        size_t n = strlen(row.keyword);
        if (strncmp(line, row.keyword, n) == 0 && line[n] == '=') {
            r3270::ColorPairParse(session, row.element, line + n + 1);
            return true;
        }
    }
    return false;
}

// One line of at most COLOUR_SCHEME_LINE_MAX characters without its line
// end; the rest of a longer line is dropped. False at the end of the file.
bool ReadSchemeLine(FILE* file, char* line, size_t lineSize)
{
    if (fgets(line, static_cast<int>(lineSize), file) == nullptr)
        return false;
    size_t n = strcspn(line, "\r\n");
    bool whole = line[n] != '\0' || feof(file);
    line[n] = '\0';
    if (!whole) {
        int c;
        while ((c = fgetc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

} // namespace

const ColourSchemeElement* ColourSchemeElements()
{
    return kSchemeElements;
}

void ColourSchemeInstallBuiltIn(Session* session)
{
    if (session == nullptr)
        return;
    for (int i = 0; i < PALETTE_SLOTS; i++)
        SessSetPaletteColour(session, i, kDefaultPalette[i]);
    // Elements 6..23 first, then 0..5, as the scheme file lists them.
    for (const ColourSchemeElement& row : kSchemeElements) {
        const ColourElementRow* info = ColourElementInfo(row.element);
        char pair[16];
        snprintf(pair, sizeof pair, "%d,%d", info->foreground, info->background);
        r3270::ColorPairParse(session, row.element, pair);
    }
}

bool ColourSchemeApplyLine(Session* session, const char* line)
{
    if (session == nullptr || line == nullptr)
        return false;
    // The name comes from the file name, never from the file.
    if (StartsWith(line, "Scheme="))
        return true;
    if (StartsWith(line, "Color")) {
        ApplyPaletteLine(session, line);
        return true;
    }
    return ApplyElementLine(session, line);
}

namespace r3270 {

int ColorSchemeRead(Session* session, const char* name)
{
    if (session == nullptr)
        return -1;
    const char* shown = name != nullptr ? name : "";
    FILE* file = OpenSchemeFile(session, shown, false);
    if (file == nullptr)
        return -1;
    // The name is copied first: it may be the value of ZCOLORSCHEME itself.
    FixedText<kFileNameMax> schemeName;
    schemeName.Set(shown);
    VarSetValue(session, kSchemeVar, schemeName.c_str());
    VarSetPersist(session, kSchemeVar, 1);
    char fileName[kFileNameMax];
    SchemeFileName(schemeName.c_str(), fileName, sizeof fileName);
    char path[PATH_SEARCH_MAX + 1];
    PathSearchFile(session, kSchemePath, fileName, path, sizeof path);
    // A broken scheme gives a few boxes and a count, not one a line.
    MsgReaderBudget budget(session, path);
    char line[COLOUR_SCHEME_LINE_MAX + 2];
    bool any = false;
    int taken = 0;
    while (ReadSchemeLine(file, line, sizeof line)) {
        any = any || line[0] != '\0';
        taken += ColourSchemeApplyLine(session, line) ? 1 : 0;
    }
    bool failed = ferror(file) != 0;
    fclose(file);
    // Text without a single line of a scheme (another encoding, a damaged
    // file) is as unreadable as a read error: the next write keeps it.
    if (failed || (any && taken == 0)) {
        UnreadableFileNote(path);
        MsgOutFmt(session, 0, 3, "Unable to read color scheme '%s', its lines are not a scheme.", path);
        return 0;
    }
    UnreadableFileForget(path);
    return 0;
}

int ColorSchemeWrite(Session* session, const char* name)
{
    if (session == nullptr)
        return -1;
    // A null or empty name writes the active scheme.
    const char* source = name != nullptr && name[0] != '\0' ? name : VarGetValue(session, kSchemeVar);
    FILE* file = OpenSchemeFile(session, source, true);
    if (file == nullptr)
        return -1;
    FixedText<kFileNameMax> schemeName;
    schemeName.Set(source);
    fprintf(file, "Scheme=%s\n", schemeName.c_str());
    for (int i = 0; i < PALETTE_SLOTS; i++)
        fprintf(file, "Color%d=%u\n", i, static_cast<unsigned>(SessPaletteColour(session, i)));
    for (const ColourSchemeElement& row : kSchemeElements)
        fprintf(file, "%s=%d,%d\n", row.keyword, ColourElementFg(session, row.element),
                ColourElementBg(session, row.element));
    bool failed = ferror(file) != 0;
    failed = fclose(file) != 0 || failed;
    if (failed) {
        MsgOutFmt(session, 0, 3, "Unable to write color scheme '%s'", schemeName.c_str());
        return -1;
    }
    return 0;
}

} // namespace r3270
