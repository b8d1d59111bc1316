// Reads one dialog definition file into a DlgDef and checks it. The reader
// walks the file token by token: the dialog block with its TITLE, then one
// block per control. Every failure names the dialog, and the file and line
// where the reader found it, so a broken definition is quick to mend.
#include "gui/dialogs/dialog_def.h"

#include <windows.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/command_tables.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/session.h"
#include "core/variables.h"
#include "gui/dialogs/dialog_cache.h"
#include "shell/dialog_prop_parse.h"

// Turns the text of a .dlg file into a checked DlgDef owned by the session's cache. DialogRead
// feeds the lines to ReadLine, and the state kept in Reader carries over from line to line, so a
// block may span many lines. DlgPropParse cuts out one keyword with its value, and
// ApplyObjProperty stores it in the open DlgObj. A closed object moves to the dialog's list, and
// CheckAll judges the objects after the whole file is read. The file and line for messages sit in
// the shared g_place, so just one definition can be read at a time.
const KeywordRow DlgKeywords[] = {
    {"TITLE", DLGKW_TITLE},
    {"", 0},
};

// A new keyword needs a row here and a case in ApplyObjProperty, whose default fails the read. The
// empty row ends the table, and its id 0 is what ReadObjectProperty treats as a failure.
const KeywordRow DlgObjKeywords[] = {
    {"CANCEL", OBJKW_CANCEL},       {"COL", OBJKW_COL},           {"COLOR", OBJKW_COLOR},
    {"COLWIDTH", OBJKW_COLWIDTH},   {"COMMIT", OBJKW_COMMIT},     {"DEFAULT", OBJKW_DEFAULT},
    {"DEPTH", OBJKW_DEPTH},         {"FOCUS", OBJKW_FOCUS},       {"HALIGN", OBJKW_HALIGN},
    {"HSCROLL", OBJKW_HSCROLL},     {"LOWCASE", OBJKW_LOWCASE},   {"MODIFIABLE", OBJKW_MODIFIABLE},
    {"MULTICOL", OBJKW_MULTICOL},   {"MULTISELECT", OBJKW_MULTISELECT}, {"NUMBER", OBJKW_NUMBER},
    {"PASSWORD", OBJKW_PASSWORD},   {"POPUP", OBJKW_POPUP},       {"ROW", OBJKW_ROW},
    {"SORT", OBJKW_SORT},           {"TEXT", OBJKW_TEXT},         {"TEXTSIDE", OBJKW_TEXTSIDE},
    {"TYPE", OBJKW_TYPE},           {"UPCASE", OBJKW_UPCASE},     {"VAR", OBJKW_VAR},
    {"VSCROLL", OBJKW_VSCROLL},     {"WIDTH", OBJKW_WIDTH},       {"", 0},
};

namespace {

// ApplyType stores the index as the object's type, so the order must match the DLG_ type
// constants. The blank at index 0 stands for no type yet.
constexpr const char* kTypeNames[] = {"", "STATIC", "OUTPUT", "INPUT", "LIST", "COMBO", "BUTTON", "CHECKBOX",
                                      "SEPARATOR"};
constexpr int kTypeCount = static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]);

// Where the reader stands, so that every message can say it. Empty while no
// file is being read (DlgPropParse called by another reader).
struct ReadPlace {
    char path[PATH_SEARCH_MAX + 1];
    int line;
};
ReadPlace g_place{};

// Lets the compiler check the arguments against the format: the format is parameter 2 and its
// arguments start at 3.
void ReadMessage(Session* session, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ReadMessage(Session* session, const char* format, ...)
{
    char text[MSG_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (g_place.path[0] != '\0') {
        // The text was cut to fit the buffer, so at least one byte is left here; a long message
        // loses the end of the place and nothing is written past the buffer.
        size_t used = strlen(text);
        snprintf(text + used, sizeof text - used, "\n\nFile %s, line %d.", g_place.path, g_place.line);
    }
    MsgOut(session, text, 1, BEEP_EXCLAMATION);
}

char* OwnedCopy(const char* text)
{
    // Copies the terminator too. The result belongs to the caller and is null when the heap is
    // exhausted.
    size_t n = strlen(text);
    char* copy = static_cast<char*>(MemAlloc(static_cast<int64_t>(n + 1)));
    if (copy != nullptr)
        memcpy(copy, text, n + 1);
    return copy;
}

void ReplaceOwned(char** field, const char* text)
{
    // Frees the earlier value, so a keyword given twice in a block keeps the last value without a
    // leak. The text must not point into the old value, which is gone before the copy is made.
    MemFree(*field);
    *field = OwnedCopy(text);
}

void UpperInPlace(char* text)
{
    // The cast matters for characters above 127: toupper is undefined for a negative char.
    for (; *text != '\0'; text++)
        *text = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
}

// A token position: blanks and opening braces are skipped.
const char* SkipToToken(const char* p)
{
    // Skipping the opening brace lets it stand on the keyword's line or on a line of its own. The
    // closing brace is not skipped, because it ends a block and changes the reader's state.
    while (*p == ' ' || *p == '\t' || *p == '{')
        p++;
    return p;
}

bool IsTypeAmong(int32_t type, std::initializer_list<int32_t> types)
{
    for (int32_t t : types)
        if (t == type)
            return true;
    return false;
}

// --- Applying object properties ---------------------------------------------

struct ObjContext {
    // All three pointers are borrowed for one property. The dialog name serves both the messages
    // and the prefix of variable names.
    Session* session;
    const char* dialog;
    DlgObj* obj;
};

// A YES/NO value into a flag; false after the refusal was shown.
bool YesNo(const ObjContext& c, const char* keyword, char* value, int32_t* flag)
{
    // The value is changed in place, so yes and Yes are accepted, and a refusal shows the value in
    // upper case.
    UpperInPlace(value);
    if (strcmp(value, "YES") == 0 || strcmp(value, "NO") == 0) {
        *flag = value[0] == 'Y' ? 1 : 0;
        return true;
    }
    ReadMessage(c.session, "Dialog %s: invalid value, %s=%s", c.dialog, keyword, value);
    return false;
}

bool TypeAllowed(const ObjContext& c, std::initializer_list<int32_t> types, const char* refusal)
{
    // Judged against the TYPE read before it in the block: none read yet
    // is no allowed type.
    if (IsTypeAmong(c.obj->type, types))
        return true;
    // The refusal is used as a format, so it must hold exactly one %s, for the dialog name.
    ReadMessage(c.session, refusal, c.dialog);
    return false;
}

// VAR and POPUP: a Z name stands as written, any other belongs to the dialog.
bool VariableName(const ObjContext& c, char* value, const char* keyword, char** field)
{
    // Folded before the first letter is tested, so a name typed with a small z counts as a Z name
    // too. In a dialog COPY, VAR=target gives COPY.TARGET, while VAR=zmode gives ZMODE.
    UpperInPlace(value);
    if (value[0] == '\0') {
        ReadMessage(c.session, "Dialog %s: %s keyword specified with no value", c.dialog, keyword);
        return false;
    }
    // Room for the longest dialog name, the dot, a full value and the terminator.
    char name[DLG_NAME_MAX + 1 + DLG_VALUE_SIZE + 1];
    if (value[0] == 'Z')
        snprintf(name, sizeof name, "%s", value);
    else
        snprintf(name, sizeof name, "%s.%s", c.dialog, value);
    ReplaceOwned(field, name);
    return true;
}

bool ApplyType(const ObjContext& c, char* value)
{
    UpperInPlace(value);
    // Starts at 1, so an empty TYPE value cannot match the blank entry at index 0.
    for (int t = 1; t < kTypeCount; t++) {
        if (strcmp(value, kTypeNames[t]) == 0) {
            c.obj->type = t;
            // A separator may give neither WIDTH nor DEPTH, and CheckObject refuses a zero column
            // or width, so the values are preset here. A COL that follows TYPE still replaces the
            // preset.
            if (t == DLG_SEPARATOR)
                c.obj->col = c.obj->width = c.obj->depth = 1;
            return true;
        }
    }
    ReadMessage(c.session, "Dialog %s: invalid value, TYPE=%s", c.dialog, value);
    return false;
}

bool ApplyColour(const ObjContext& c, const char* value)
{
    const char* text = value;
    // A value that starts with a digit is the colour itself; anything else names a variable that
    // holds it.
    if (!isdigit(static_cast<unsigned char>(value[0])))
        text = VarGetValue(c.session, value);
    // An empty variable is no error: the object keeps its standard colours and colourGiven stays
    // 0.
    if (text[0] == '\0')
        return true;
    char* end = nullptr;
    // Stops at the comma, so "15,1" gives foreground 15 here and background 1 below. With "7"
    // alone the background is 0.
    long fg = strtol(text, &end, 10);
    if (fg < 0 || fg > 15) {
        ReadMessage(c.session, "Dialog %s: COLOR, foreground must be in range 0..15", c.dialog);
        return false;
    }
    const char* comma = strchr(text, ',');
    long bg = comma != nullptr ? strtol(comma + 1, nullptr, 10) : 0;
    if (bg < 0 || bg > 15) {
        ReadMessage(c.session, "Dialog %s: COLOR, background must be in range 0..15", c.dialog);
        return false;
    }
    // Equal colours would make the text invisible. As a missing background counts as 0, a lone "0"
    // is refused too.
    if (fg == bg) {
        ReadMessage(c.session, "Dialog %s: COLOR, FG must be different than BG", c.dialog);
        return false;
    }
    c.obj->foreground = static_cast<int32_t>(fg);
    c.obj->background = static_cast<int32_t>(bg);
    // Remembered apart from the two numbers, since 0 is a valid colour. CheckObject uses it to
    // refuse COLOR on the wrong type once the whole block is known.
    c.obj->colourGiven = 1;
    return true;
}

bool ApplyChoice(const ObjContext& c, char* value, const char* keyword, const char* const* choices, int count,
                 int32_t* field)
{
    UpperInPlace(value);
    for (int i = 0; i < count; i++) {
        // The stored number is the position counted from 1, so HALIGN=CENTER stores 2. The order
        // of the choices must therefore match the constants for the field.
        if (strcmp(value, choices[i]) == 0) {
            *field = i + 1;
            return true;
        }
    }
    ReadMessage(c.session, "Dialog %s: invalid value, %s=%s", c.dialog, keyword, value);
    return false;
}

constexpr const char* kHaligns[] = {"LEFT", "CENTER", "RIGHT"};
constexpr const char* kTextSides[] = {"LEFT", "RIGHT"};

bool ApplyMulticol(const ObjContext& c, char* value)
{
    if (!TypeAllowed(c, {DLG_LIST}, "Dialog %s: MULTICOL only allowed on object type LIST"))
        return false;
    UpperInPlace(value);
    // Kept as text and not as a flag: YES becomes TRUE, NO becomes FALSE, and any other value is
    // stored in upper case as written.
    const char* stored = strcmp(value, "YES") == 0 ? "TRUE" : strcmp(value, "NO") == 0 ? "FALSE" : value;
    ReplaceOwned(&c.obj->multicol, stored);
    return true;
}

bool ApplyMultiselect(const ObjContext& c, char* value)
{
    if (!TypeAllowed(c, {DLG_LIST}, "Dialog %s: MULTISELECT only allowed on object type LIST"))
        return false;
    UpperInPlace(value);
    if (strcmp(value, "YES") != 0 && strcmp(value, "NO") != 0) {
        ReadMessage(c.session, "Dialog %s: MULTISELECT must be YES or NO", c.dialog);
        return false;
    }
    c.obj->multiselect = value[0] == 'Y' ? 1 : 0;
    return true;
}

constexpr const char* kOnlyButton = "Dialog %s: only valid for BUTTON";

// One property of an object block; false after a refusal was shown.
bool ApplyObjProperty(const ObjContext& c, int32_t id, char* value)
{
    // Type tests made here depend on the order inside the block: keywords that use TypeAllowed
    // must come after TYPE. Rules that do not depend on the order are left to CheckObject.
    DlgObj* o = c.obj;
    switch (id) {
    case OBJKW_TYPE:
        return ApplyType(c, value);
    case OBJKW_ROW:
        // Text that is no number gives 0, which CheckObject later refuses for a row or column.
        o->row = atoi(value);
        return true;
    case OBJKW_COL:
        o->col = atoi(value);
        return true;
    case OBJKW_WIDTH:
        // Tests for forbidden types, so WIDTH before TYPE is accepted, unlike DEPTH below, which
        // needs an allowed TYPE first.
        if (IsTypeAmong(o->type, {DLG_STATIC, DLG_CHECKBOX, DLG_SEPARATOR})) {
            ReadMessage(c.session, "Dialog %s: WIDTH not allowed on object type STATIC, CHECKBOX, or SEPARATOR",
                        c.dialog);
            return false;
        }
        // A width of 0 counts as not given, and CloseObject then takes it from the text.
        o->width = atoi(value);
        return true;
    case OBJKW_DEPTH:
        if (!TypeAllowed(c, {DLG_BUTTON, DLG_COMBO, DLG_LIST}, "Dialog %s: DEPTH only valid for BUTTON, COMBO, or LIST"))
            return false;
        o->depth = atoi(value);
        return true;
    case OBJKW_TEXT:
        if (value[0] == '\0') {
            ReadMessage(c.session, "Dialog %s: TEXT keyword specified with no value", c.dialog);
            return false;
        }
        // The text keeps its case, unlike the values that are compared with fixed words.
        ReplaceOwned(&o->text, value);
        return true;
    case OBJKW_VAR:
        return VariableName(c, value, "VAR", &o->var);
    case OBJKW_POPUP:
        return VariableName(c, value, "POPUP", &o->popup);
    case OBJKW_COLOR:
        return ApplyColour(c, value);
    case OBJKW_HALIGN:
        return ApplyChoice(c, value, "HALIGN", kHaligns, 3, &o->halign);
    case OBJKW_TEXTSIDE:
        return ApplyChoice(c, value, "TEXTSIDE", kTextSides, 2, &o->textside);
    case OBJKW_CANCEL:
        // The value is judged just when the type is allowed, so a wrong type gives one message and
        // not two.
        return TypeAllowed(c, {DLG_BUTTON}, kOnlyButton) && YesNo(c, "CANCEL", value, &o->cancel);
    case OBJKW_DEFAULT:
        return TypeAllowed(c, {DLG_BUTTON}, kOnlyButton) && YesNo(c, "DEFAULT", value, &o->isDefault);
    case OBJKW_COMMIT:
        return TypeAllowed(c, {DLG_LIST, DLG_COMBO, DLG_BUTTON, DLG_CHECKBOX},
                           "Dialog %s: only valid for LIST, COMBO, BUTTON, or CHECKBOX") &&
               YesNo(c, "COMMIT", value, &o->commit);
    case OBJKW_FOCUS:
        return TypeAllowed(c, {DLG_INPUT, DLG_LIST, DLG_COMBO, DLG_BUTTON, DLG_CHECKBOX},
                           "Dialog %s: only valid for INPUT, LIST, COMBO, BUTTON, or CHECKBOX") &&
               YesNo(c, "FOCUS", value, &o->focus);
    case OBJKW_MODIFIABLE:
        return TypeAllowed(c, {DLG_COMBO}, "Dialog %s: MODIFIABLE only valid for COMBO") &&
               YesNo(c, "MODIFIABLE", value, &o->modifiable);
    case OBJKW_MULTICOL:
        return ApplyMulticol(c, value);
    case OBJKW_COLWIDTH:
        if (!TypeAllowed(c, {DLG_LIST}, "Dialog %s: COLWIDTH only allowed on object type LIST"))
            return false;
        ReplaceOwned(&o->colwidth, value);
        return true;
    case OBJKW_MULTISELECT:
        return ApplyMultiselect(c, value);
    case OBJKW_SORT:
        // Not tied to a type here; CheckObject refuses SORT on anything but a LIST after the block
        // is complete.
        return YesNo(c, "SORT", value, &o->sort);
    case OBJKW_PASSWORD:
        return YesNo(c, "PASSWORD", value, &o->password);
    case OBJKW_UPCASE:
        return YesNo(c, "UPCASE", value, &o->upcase);
    case OBJKW_LOWCASE:
        return YesNo(c, "LOWCASE", value, &o->lowcase);
    case OBJKW_HSCROLL:
        return YesNo(c, "HSCROLL", value, &o->hscroll);
    case OBJKW_VSCROLL:
        return YesNo(c, "VSCROLL", value, &o->vscroll);
    case OBJKW_NUMBER:
        return YesNo(c, "NUMBER", value, &o->number);
    default:
        // Fails without a message of its own.
        return false;
    }
}

// The block of an object closes: its defaults from its text.
void CloseObject(DlgObj* o)
{
    // A STATIC with the text "Name:" gets width 5, and a CHECKBOX with the text "Sort" gets 4 + 3
    // = 7. Without text the width stays 0, and CheckObject refuses it.
    if (o->width == 0 && o->text != nullptr)
        o->width = static_cast<int32_t>(strlen(o->text)) + (o->type == DLG_CHECKBOX ? 3 : 0);
    // This runs when the block closes, not when TEXT is read, so the keywords may come in any
    // order. A list or combo gets its larger default later, in CheckObject.
    if (o->depth == 0)
        o->depth = 1;
}

// The final checks of one object (numbered from 1); false when any failed,
// each failure shown.
bool CheckObject(Session* session, const char* dialog, int n, DlgObj* o)
{
    // The file has been read to its end by now, so the line is set back to where the object began
    // and the messages point there.
    g_place.line = o->line;
    bool ok = true;
    // Puts the dialog name and object number before any extra arguments, so each format starts
    // with %s and then %d. It only records the failure, so several faults of one object are shown
    // in one pass.
    auto fail = [&](const char* format, auto... args) {
        ReadMessage(session, format, dialog, n, args...);
        ok = false;
    };
    // A list or combo of one row becomes 8 rows deep. CloseObject has already turned a missing
    // DEPTH into 1, so a missing DEPTH and DEPTH=1 end up the same.
    if ((o->type == DLG_LIST || o->type == DLG_COMBO) && o->depth <= 1)
        o->depth = 8;
    if (o->type == DLG_TYPE_NONE)
        fail("Dialog %s: OBJECT %d has no TYPE");
    // These types hold no user data and must not name a variable; the other types need one to
    // carry their value.
    const bool plain = IsTypeAmong(o->type, {DLG_STATIC, DLG_SEPARATOR, DLG_BUTTON});
    if (o->var == nullptr && !plain)
        fail("Dialog %s: OBJECT %d must have VAR");
    if (o->var != nullptr && plain)
        fail("Dialog %s: OBJECT %d must not have VAR");
    if (o->multicol != nullptr && o->colwidth == nullptr)
        fail("Dialog %s: OBJECT %d if MULTICOL=YES, COLWIDTH must be specified");
    if (o->col == 0)
        fail("Dialog %s: OBJECT %d column invalid, %d", o->col);
    if (o->row == 0)
        fail("Dialog %s: OBJECT %d row invalid, %d", o->row);
    if (o->width == 0)
        fail("Dialog %s: OBJECT %d width invalid, %d", o->width);
    if (o->depth == 0)
        fail("Dialog %s: OBJECT %d depth invalid, %d", o->depth);
    if ((o->type == DLG_STATIC || o->type == DLG_CHECKBOX) && o->text == nullptr)
        fail("Dialog %s: OBJECT %d must have TEXT");
    if (o->type == DLG_BUTTON && o->text == nullptr)
        fail("Dialog %s: OBJECT %d must have TEXT or ZVAR");
    if (o->sort && o->type != DLG_LIST)
        fail("Dialog %s: OBJECT %d can not have SORT");
    if (o->colourGiven && o->type != DLG_STATIC && o->type != DLG_OUTPUT)
        fail("Dialog %s: OBJECT %d can not have COLOR");
    return ok;
}

// --- The reader's walk through the file ----------------------------------------

enum ReadState { BEFORE_DIALOG, IN_DIALOG, BETWEEN_OBJECTS, IN_OBJECT, READ_FAILED };

struct Reader {
    Session* session;
    // Borrowed from DialogRead's caller, which must keep it valid for the whole read.
    const char* name;
    // Owned by the reader until DialogRead gives it to the cache or frees it.
    DlgDef* dialog = nullptr;
    // The open block. It belongs to the dialog only after its closing brace; after a failure it
    // stays set, so that DialogRead can free it.
    DlgObj* obj = nullptr;
    ReadState state = BEFORE_DIALOG;
};

// A word up to a blank, a brace or the end, compared exactly.
bool WordIs(const char* p, const char* word)
{
    size_t n = strlen(word);
    // "DIALOG{" matches DIALOG and "DIALOGS" does not. The character after the word is read only
    // when the whole word matched, so the test cannot run past the end of the line.
    return strncmp(p, word, n) == 0 && (p[n] == '\0' || p[n] == ' ' || p[n] == '\t' || p[n] == '{' || p[n] == '}');
}

const char* ReadDialogWord(Reader& r, const char* p, const char* line)
{
    if (!WordIs(p, "DIALOG") && !WordIs(p, "dialog")) {
        ReadMessage(r.session, "Dialog %s: expected DIALOG, got %s", r.name, line);
        r.state = READ_FAILED;
        return p;
    }
    r.dialog = DlgDefNew();
    // Out of memory ends the read like any failure, but without a message.
    if (r.dialog == nullptr) {
        r.state = READ_FAILED;
        return p;
    }
    // Stored as the caller spelled it. DlgCacheFind compares exactly, so the caller must pass
    // upper case for the dialog to be found again.
    r.dialog->name.Set(r.name);
    r.state = IN_DIALOG;
    // Moves past the six letters of DIALOG; the brace that follows is skipped as part of the
    // search for the next token.
    return p + 6;
}

const char* ReadDialogProperty(Reader& r, const char* p)
{
    if (*p == '}') {
        r.state = BETWEEN_OBJECTS;
        return p + 1;
    }
    int32_t id = -1;
    char value[DLG_VALUE_SIZE];
    const char* next = DlgPropParse(r.session, r.name, p, DlgKeywords, &id, value);
    // An id still at -1 stores nothing and reading goes on at the returned position; any id other
    // than TITLE ends the read.
    if (id == DLGKW_TITLE)
        r.dialog->title.Set(value);
    else if (id != -1)
        r.state = READ_FAILED;
    return next;
}

const char* ReadObjectWord(Reader& r, const char* p, const char* line, int lineNo)
{
    // Three letters are enough to open a block, so OBJ and OBJECT both do. The rest of the word is
    // passed over to ReadObjectProperty.
    if (strncmp(p, "OBJ", 3) != 0 && strncmp(p, "obj", 3) != 0) {
        ReadMessage(r.session, "Dialog %s: expected OBJECT, got %s", r.name, line);
        r.state = READ_FAILED;
        return p;
    }
    // Checked before the record is created, so an object over the limit is never allocated. With
    // DLG_OBJECTS_MAX objects in the list the next one is refused.
    if (ListCount(&r.dialog->objects) >= DLG_OBJECTS_MAX) {
        ReadMessage(r.session, "Dialog %s: more than %d OBJECTs", r.name, DLG_OBJECTS_MAX);
        r.state = READ_FAILED;
        return p;
    }
    r.obj = DlgObjNew();
    if (r.obj == nullptr) {
        r.state = READ_FAILED;
        return p;
    }
    // Kept for CheckObject, which runs after the reader has moved on to the end of the file.
    r.obj->line = lineNo;
    r.state = IN_OBJECT;
    return p + 3;
}

const char* ReadObjectProperty(Reader& r, const char* p)
{
    if (*p == '}') {
        // Defaults come first, then the list takes ownership. Clearing obj afterwards keeps
        // DialogRead from freeing an object that the list already holds.
        CloseObject(r.obj);
        ListAppend(&r.dialog->objects, r.obj);
        r.obj = nullptr;
        r.state = BETWEEN_OBJECTS;
        return p + 1;
    }
    int32_t id = -1;
    char value[DLG_VALUE_SIZE];
    const char* next = DlgPropParse(r.session, r.name, p, DlgObjKeywords, &id, value);
    if (id == -1)
        return next;
    // The 0 is tested first, so an id without a property never reaches ApplyObjProperty. A refused
    // value ends the whole read, not just this object.
    if (id == 0 || !ApplyObjProperty(ObjContext{r.session, r.name, r.obj}, id, value))
        r.state = READ_FAILED;
    return next;
}

void ReadLine(Reader& r, const char* line, int lineNo)
{
    const char* p = line;
    // Each step must either move p forward or set READ_FAILED, or this loop would not end. One
    // line may thus hold several tokens, even a whole block.
    while (r.state != READ_FAILED) {
        p = SkipToToken(p);
        // A // starts a comment only where a token could start; inside a value it is left to the
        // property parser.
        if (*p == '\0' || (p[0] == '/' && p[1] == '/'))
            return;
        switch (r.state) {
        case BEFORE_DIALOG:
            p = ReadDialogWord(r, p, line);
            break;
        case IN_DIALOG:
            p = ReadDialogProperty(r, p);
            break;
        case BETWEEN_OBJECTS:
            p = ReadObjectWord(r, p, line, lineNo);
            break;
        case IN_OBJECT:
            p = ReadObjectProperty(r, p);
            break;
        case READ_FAILED:
            return;
        }
    }
}

void StripLine(char* line)
{
    // Only the end is trimmed; blanks at the start are left to SkipToToken. A line of blanks
    // becomes empty, and DialogRead then skips it.
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r' || line[n - 1] == ' ' || line[n - 1] == '\t'))
        line[--n] = '\0';
}

bool CheckAll(Session* session, DlgDef* dialog)
{
    int n = 0;
    for (auto* o = static_cast<DlgObj*>(SListNext(&dialog->objects)); o != nullptr;
         o = static_cast<DlgObj*>(ListNext(o))) {
        // Counts from 1 for the messages and stops at the first faulty object, after all faults of
        // that object have been shown.
        if (!CheckObject(session, dialog->name.c_str(), ++n, o))
            return false;
    }
    return true;
}

} // namespace

// --- Records ----------------------------------------------------------------

DlgDef* DlgDefNew()
{
    // The reader relies on a zero-filled record: no window, no template and an empty object list.
    // Null means the heap is exhausted.
    return static_cast<DlgDef*>(MemAlloc(static_cast<int64_t>(sizeof(DlgDef))));
}

DlgObj* DlgObjNew()
{
    auto* o = static_cast<DlgObj*>(MemAlloc(static_cast<int64_t>(sizeof(DlgObj))));
    if (o != nullptr) {
        // The two fields whose default is not 0. All others count as not given while they are 0 or
        // null, and CloseObject and CheckObject build on that.
        o->halign = DLG_HALIGN_LEFT;
        o->textside = DLG_TEXT_RIGHT;
    }
    return o;
}

void DlgObjFree(Session*, DlgObj* object)
{
    if (object == nullptr)
        return;
    // Windows destroys child windows together with their parent, so the handle may be dead
    // already; IsWindow guards against destroying it again.
    if (object->window != nullptr && IsWindow(static_cast<HWND>(object->window)))
        DestroyWindow(static_cast<HWND>(object->window));
    if (object->popupMenu != nullptr)
        DestroyMenu(static_cast<HMENU>(object->popupMenu));
    MemFree(object->text);
    MemFree(object->var);
    MemFree(object->multicol);
    MemFree(object->colwidth);
    MemFree(object->popup);
    MemFree(object);
}

void DlgDefFree(Session* session, DlgDef* dialog)
{
    if (dialog == nullptr)
        return;
    if (dialog->tmpl != nullptr)
        GlobalFree(static_cast<HGLOBAL>(dialog->tmpl));
    // The controls go before the dialog window that holds them.
    while (void* o = ListPopHead(&dialog->objects))
        DlgObjFree(session, static_cast<DlgObj*>(o));
    if (dialog->window != nullptr && IsWindow(static_cast<HWND>(dialog->window)))
        DestroyWindow(static_cast<HWND>(dialog->window));
    // The record does not unlink itself from the cache's list, so a cached dialog must be removed
    // there first, as DlgCacheDrop does. The current pointer is cleared here, or DlgCurrent would
    // hand out freed memory.
    DlgCache* cache = session != nullptr ? DlgCacheOf(session) : nullptr;
    if (cache != nullptr && cache->current == dialog)
        cache->current = nullptr;
    MemFree(dialog);
}

// --- Parsing ------------------------------------------------------------------

const char* DlgPropParse(Session* session, const char* dialogName, const char* pos, const KeywordRow* table,
                         int32_t* idOut, char* value)
{
    char message[MSG_TEXT_MAX + 1];
    const char* next = DlgPropParseText(dialogName, pos, table, idOut, value, message, sizeof message);
    // The finished text is passed as an argument and not as the format, so a percent sign taken
    // from the definition is printed as it stands.
    if (message[0] != '\0')
        ReadMessage(session, "%s", message);
    return next;
}

DlgDef* DialogRead(Session* session, const char* name)
{
    // Room for the longest name, the ending .dlg and the terminator.
    char fileName[DLG_NAME_MAX + 8];
    snprintf(fileName, sizeof fileName, "%s.dlg", name);
    FILE* file = FileOpenByPath(session, "ZPATH.DIALOGS", fileName, "r");
    if (file == nullptr) {
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "Dialog definition '%s' not found.", fileName);
        return nullptr;
    }
    // Looks the file up a second time just to learn its full path for the messages. If that gives
    // nothing, the bare file name is used.
    PathSearchFile(session, "ZPATH.DIALOGS", fileName, g_place.path, sizeof g_place.path);
    if (g_place.path[0] == '\0')
        TextCopyBounded(g_place.path, sizeof g_place.path, fileName);
    g_place.line = 0;

    // A broken definition gives a few boxes and a count.
    MsgReaderBudget budget(session, g_place.path);
    Reader r{session, name};
    char line[256];
    while (r.state != READ_FAILED && fgets(line, sizeof line, file) != nullptr) {
        // A line longer than the buffer goes on as the next piece; only a
        // piece that ends the line counts it.
        const bool wholeLine = strchr(line, '\n') != nullptr;
        g_place.line += 1;
        // Removes the newline, so wholeLine has to be worked out before this.
        StripLine(line);
        if (line[0] != '\0')
            ReadLine(r, line, g_place.line);
        if (!wholeLine)
            g_place.line -= 1;
    }
    fclose(file);

    DlgDef* dialog = r.dialog;
    if (r.obj != nullptr)
        DlgObjFree(session, r.obj); // a block still open at the end is not part of it
    // Left out after a failed read, so that a file already refused for another reason is not also
    // blamed for a missing DIALOG.
    if (r.state != READ_FAILED && dialog == nullptr)
        ReadMessage(session, "Dialog %s: has no DIALOG", name);
    bool ok = r.state != READ_FAILED && dialog != nullptr;
    if (ok && ListCount(&dialog->objects) == 0) {
        ReadMessage(session, "Dialog %s: has no OBJECTS", name);
        ok = false;
    }
    // Runs only on a complete read with at least one object; the checks would otherwise judge a
    // half-read dialog.
    if (ok)
        ok = CheckAll(session, dialog);
    // Cleared after the last check, which still needs the path. If it stayed set, a message from a
    // later DlgPropParse call would name this file.
    g_place.path[0] = '\0';
    if (!ok) {
        // Accepts null, and frees the objects read so far along with the dialog.
        DlgDefFree(session, dialog);
        return nullptr;
    }
    // From here the cache owns the dialog; the caller gets a borrowed pointer that is valid until
    // the dialog is dropped from the cache.
    DlgCacheAppend(session, dialog);
    return dialog;
}

// --- Small services --------------------------------------------------------------

void SplitFields4(const char* text, char* f1, char* f2, char* f3, char* f4, size_t size)
{
    // "10,20,,5" gives "10", "20", an empty field and "5", while "a,b" leaves the last two empty.
    // Anything after a fourth comma is ignored, and blanks are kept.
    char* fields[4] = {f1, f2, f3, f4};
    // All outputs are emptied first, so they are valid strings even for null text or too few
    // fields.
    for (char* f : fields)
        if (f != nullptr && size > 0)
            f[0] = '\0';
    if (text == nullptr)
        return;
    const char* p = text;
    for (int i = 0; i < 4 && p != nullptr; i++) {
        const char* comma = strchr(p, ',');
        size_t n = comma != nullptr ? static_cast<size_t>(comma - p) : strlen(p);
        // A null output skips its field but still uses up its place, so a caller can ask for the
        // third field alone.
        if (fields[i] != nullptr && size > 0) {
            // A field that does not fit is cut to size - 1 characters to leave room for the
            // terminator; the next field still starts after the comma.
            if (n >= size)
                n = size - 1;
            memcpy(fields[i], p, n);
            fields[i][n] = '\0';
        }
        p = comma != nullptr ? comma + 1 : nullptr;
    }
}

const char* DlgObjTypeName(int32_t type)
{
    // Type 0 and any number outside the table both give an empty string, so the result is never
    // null.
    return type >= 0 && type < kTypeCount ? kTypeNames[type] : "";
}
