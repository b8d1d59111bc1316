// Print styles: the .pstl control files and the rules that keep them sound.
#include "shell/print_styles.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/control_files.h"
#include "core/front_end.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/print_style.h"
#include "core/platform.h"
#include "core/variables.h"

// Keeps a print style as text, one value per row, and moves it between control files, the property
// sheet and ZPRNSTYLE. Defaults, file lines and sheet items all enter through PrintStyleSet, which
// cuts them to the row's width. PrnStyleWrite checks nothing itself and uses the stored name as
// the file name, so PrnStyleValidate has to come first. The row number ties PrintStyleRows,
// PrintStyleKeys and the PSK_ constants together, so a row moved in one must move in the others.
static_assert(PSTL_KEYS == PRINT_STYLE_KEYS, "the editor has a row for every keyword of a style file");

// A fallback of "?" means not given yet, and PrnStyleValidate looks for exactly that in the name
// and the description. No width may exceed 95, the size of a stored value and of the buffer in
// PrintStyleSet.
const PrintStyleKeyRow PrintStyleRows[PSTL_KEYS] = {
    {"Name", "string", "?", PSTL_NAME_MAX},
    {"Description", "string", "?", 95},
    {"MarginTop", "number,0,8", "1", 3},
    {"MarginBottom", "number,0,8", "1", 3},
    {"MarginLeft", "number,0,8", "1", 3},
    {"MarginRight", "number,0,8", "1", 3},
    {"HdwMarginTop", "number,0,8", "1", 3},
    {"HdwMarginBottom", "number,0,8", "1", 3},
    {"HdwMarginLeft", "number,0,8", "1", 3},
    {"HdwMarginRight", "number,0,8", "1", 3},
    {"HeaderShow", "bool", "TRUE", 7},
    {"HeaderRuler", "bool", "FALSE", 7},
    {"HeaderText", "string", "&f||&d &t", 95},
    {"HeaderAlign", "choice,LEFT,CENTER,RIGHT,SPREAD", "SPREAD", 7},
    {"HeaderSpace", "number,0,8", "1", 3},
    {"FooterShow", "bool", "TRUE", 7},
    {"FooterRuler", "bool", "FALSE", 7},
    {"FooterText", "string", "Page &p", 95},
    {"FooterAlign", "choice,LEFT,CENTER,RIGHT,SPREAD", "CENTER", 7},
    {"FooterSpace", "number,0,8", "1", 3},
    {"FoldAtColumn", "number,0,999", "0", 7},
    {"FoldLongLines", "bool", "FALSE", 7},
    {"ColOneFormFeed", "bool", "TRUE", 7},
    {"ColorPrint", "bool", "FALSE", 7},
    {"LineNumbersLeft", "bool", "FALSE", 7},
};

namespace {

// The match is exact, case included; -1 tells the reader to skip the line.
int KeyOfKeyword(const char* keyword)
{
    for (int i = 0; i < PSTL_KEYS; i++)
        if (strcmp(PrintStyleKeys[i], keyword) == 0)
            return i;
    return -1;
}

// Searches the sheet's property names, where KeyOfKeyword searches the file's keywords; both yield
// the same row number.
int KeyOfProperty(const char* property)
{
    for (int i = 0; i < PSTL_KEYS; i++)
        if (strcmp(PrintStyleRows[i].property, property) == 0)
            return i;
    return -1;
}

// Null becomes an empty string. The cast to unsigned char is needed because toupper is undefined
// for negative char values.
std::string Upper(const char* text)
{
    std::string s = text != nullptr ? text : "";
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void PrintStyleDefaults(PrintStyleText* style)
{
    for (int i = 0; i < PSTL_KEYS; i++)
        PrintStyleSet(style, i, PrintStyleRows[i].fallback);
}

void PrintStyleSet(PrintStyleText* style, int key, const char* value)
{
    if (key < 0 || key >= PSTL_KEYS)
        return;
    // Room for the widest row, 95 characters, and the terminator.
    char cut[96];
    // The bound counts the terminator, so a margin row of width 3 keeps "123" of "1234".
    TextCopyBounded(cut, static_cast<size_t>(PrintStyleRows[key].width) + 1, value);
    style->value[key].Set(cut);
}

const char* PrintStyleGet(const PrintStyleText* style, int key)
{
    return key >= 0 && key < PSTL_KEYS ? style->value[key].c_str() : "";
}

int PrnStyleRead(Session* session, const char* name, PrintStyleText* style)
{
    // Defaults go in first, so a keyword missing from the file keeps its fallback. After a failed
    // read the style holds nothing but defaults, with "?" as its name.
    PrintStyleDefaults(style);
    PrintStyleLines lines;
    if (PrintStyleReadLines(session, Upper(name).c_str(), &lines) != 0)
        return -1;
    for (int i = 0; i < PSTL_KEYS; i++) {
        // Rows are found by keyword and not by position, so the lines may stand in any order; of a
        // repeated keyword the last one counts.
        int key = KeyOfKeyword(lines.keyword[i]);
        if (key >= 0)
            PrintStyleSet(style, key, lines.value[i]);
    }
    return 0;
}

int PrnStyleApply(Session*, PrintStyleText* style, const char* item)
{
    // Only the first '=' splits the item, so "HeaderText=a=b" stores "a=b".
    const char* eq = item != nullptr ? strchr(item, '=') : nullptr;
    if (eq == nullptr)
        return -1;
    std::string property(item, static_cast<size_t>(eq - item));
    int key = KeyOfProperty(property.c_str());
    if (key < 0)
        return -1;
    PrintStyleSet(style, key, eq + 1);
    return 0;
}

int PrnStyleValidate(Session* session, PrintStyleText* style, bool needDescription)
{
    if (strcmp(PrintStyleGet(style, PSK_NAME), "?") == 0) {
        MsgOut(session, "Print style, name required.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    if (needDescription && strcmp(PrintStyleGet(style, PSK_DESCRIBE), "?") == 0) {
        MsgOut(session, "Print style, description required.", 1, BEEP_EXCLAMATION);
        return -1;
    }
    std::string name = Upper(PrintStyleGet(style, PSK_NAME));
    // The upper-cased name is stored before the character checks, so it stays changed even when
    // one of them fails.
    style->value[PSK_NAME].Set(name.c_str());
    // An empty name passes this loop and is caught by the length test below; "MY STYLE" stops at
    // the blank.
    for (char c : name) {
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-') {
            MsgOut(session, "Print style, no blanks or punctuation allowed in name.", 1, BEEP_ASTERISK);
            return -1;
        }
    }
    // A name read from a file is not cut by the sheet; one too long for the
    // file's own name field is refused.
    if (name.empty() || name.size() > PSTL_NAME_MAX) {
        MsgOut(session, name.empty() ? "Print style, name required." : "Print style, name too long.", 1,
               BEEP_ASTERISK);
        return -1;
    }
    return 0;
}

int PrnStyleWrite(Session* session, const PrintStyleText* style)
{
    const char* keys[PSTL_KEYS];
    const char* values[PSTL_KEYS];
    for (int i = 0; i < PSTL_KEYS; i++) {
        keys[i] = PrintStyleKeys[i];
        values[i] = PrintStyleGet(style, i);
    }
    const char* name = PrintStyleGet(style, PSK_NAME);
    int rc = PObjWrite(session, PSTL_PATH_VAR, name, PSTL_EXT, PSTL_KEYS, keys, values);
    // A failed write leaves the style that was active before in place.
    if (rc == 0)
        VarSetValue(session, "ZPRNSTYLE", name);
    return rc;
}

bool PrnStyleExists(Session* session, const char* name)
{
    char path[PATH_SEARCH_MAX + 1];
    std::string file = Upper(name) + PSTL_EXT;
    PathSearchFile(session, PSTL_PATH_VAR, file.c_str(), path, sizeof path);
    return path[0] != '\0';
}

int PrnStyleDelete(Session* session, const char* name)
{
    std::string upper = Upper(name);
    // Comparing the upper-cased name refuses "default" and "Raw" as well.
    if (upper == "DEFAULT" || upper == "RAW") {
        MsgOutFmt(session, 1, BEEP_ASTERISK, "Not allowed to delete print style %s", upper.c_str());
        return -1;
    }
    // ZPRNSTYLE is switched before the file goes, so it does not name a style that has just been
    // deleted.
    if (strcasecmp(upper.c_str(), VarGetValue(session, "ZPRNSTYLE")) == 0) {
        MsgOut(session, "Deleting active style, style set to DEFAULT", 1, BEEP_ASTERISK);
        VarSetValue(session, "ZPRNSTYLE", "DEFAULT");
    }
    char path[PATH_SEARCH_MAX + 1];
    std::string file = upper + PSTL_EXT;
    PathSearchFile(session, PSTL_PATH_VAR, file.c_str(), path, sizeof path);
    if (path[0] != '\0')
        PlatFileDelete(path);
    return 0;
}

bool PrnStyleActiveRepair(Session* session)
{
    std::string active = VarGetValue(session, "ZPRNSTYLE");
    // An empty ZPRNSTYLE counts as nothing to repair.
    if (active.empty() || PrnStyleExists(session, active.c_str()))
        return false;
    std::string to = Upper(VarGetValue(session, "RenameObj.To"));
    // The rename variables may describe some other object, so the new name is followed only if the
    // old one was the active style and a style file of the new name exists.
    if (strcasecmp(VarGetValue(session, "RenameObj.From"), active.c_str()) == 0 && !to.empty() &&
        PrnStyleExists(session, to.c_str())) {
        VarSetValue(session, "ZPRNSTYLE", to.c_str());
        return true;
    }
    // DEFAULT without a file has nothing further to fall back to; false reports that the variable
    // was left alone.
    if (active == "DEFAULT")
        return false;
    VarSetValue(session, "ZPRNSTYLE", "DEFAULT");
    return true;
}
