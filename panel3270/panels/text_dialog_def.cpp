// The reader of ryx3270's text-mode dialog definitions.
#include "panel3270/panels/text_dialog_def.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/command_tables.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/variables.h"
#include "shell/dialog_prop_parse.h"

namespace r3270 {

// Turns the text of a dialog definition into a checked TextDlgDef and keeps the accepted ones per
// session. DialogRead and DialogReadText feed lines to ReadLine, where ReadToken moves a small
// state machine through the header block and the object blocks; ReadProperty hands each property
// to the header or to the object being built. The Reader carries state, object and unfinished
// definition from line to line, so a block may span lines. The first failure stops the reading.
// Finish validates the whole and only then moves the definition into the session's cache, which
// owns it from there on.
enum TextDlgKeywordId : int32_t { TKW_COMMIT_MACRO = 1, TKW_TITLE = 2 };

// ReadProperty compares the address of this array to tell header properties from object
// properties, so callers must pass this very table and not a copy.
const KeywordRow TextDlgKeywords[] = {
    {"COMMIT_MACRO", TKW_COMMIT_MACRO},
    {"TITLE", TKW_TITLE},
    {"", 0},
};

// Ids start at 1 because ReadProperty takes 0 as a failed parse and a negative id as nothing to
// apply. A new keyword needs an id here, a row in TextDlgObjKeywords and a case in
// ApplyObjectProperty; without the case its value is dropped silently.
enum TextDlgObjKeywordId : int32_t {
    TOKW_CHOICES = 1, TOKW_COL, TOKW_COLOR, TOKW_COMMAND, TOKW_HSCROLL, TOKW_LOWCASE, TOKW_PASSWORD, TOKW_POPUP,
    TOKW_RANGE, TOKW_ROW, TOKW_SHOWRANGE, TOKW_SORT, TOKW_TEXT, TOKW_TYPE, TOKW_UPCASE, TOKW_VAR, TOKW_WIDTH,
};

const KeywordRow TextDlgObjKeywords[] = {
    {"CHOICES", TOKW_CHOICES},   {"COL", TOKW_COL},     {"COLOR", TOKW_COLOR},         {"COMMAND", TOKW_COMMAND},
    {"HSCROLL", TOKW_HSCROLL},   {"LOWCASE", TOKW_LOWCASE}, {"PASSWORD", TOKW_PASSWORD}, {"POPUP", TOKW_POPUP},
    {"RANGE", TOKW_RANGE},       {"ROW", TOKW_ROW},     {"SHOWRANGE", TOKW_SHOWRANGE}, {"SORT", TOKW_SORT},
    {"TEXT", TOKW_TEXT},         {"TYPE", TOKW_TYPE},   {"UPCASE", TOKW_UPCASE},       {"VAR", TOKW_VAR},
    {"WIDTH", TOKW_WIDTH},       {"", 0},
};

namespace {

// The type keywords in type order (index = type).
constexpr const char* kTypeNames[] = {"",     "STATIC", "OUTPUT",       "INPUT_TEXT", "INPUT_BOOL", "INPUT_NUMBER",
                                      "INPUT_CHOICE", "LIST", "BUTTON", "SEPARATOR"};

// Lines are read 255 characters at a time: a longer line is several lines.
constexpr size_t kLineMax = 255;

// Map nodes do not move when other sessions are added, so a reference to one session's cache stays
// valid until that session is erased.
std::map<Session*, TextDlgCache>& Caches()
{
    static std::map<Session*, TextDlgCache> caches;
    return caches;
}

std::string Upper(std::string s)
{
    // toupper takes only EOF and values of an unsigned char; without the cast a character above
    // 127 would arrive negative where char is signed.
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 2 and the values begin at 3.
void Say(Session* session, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Say(Session* session, const char* format, ...)
{
    char text[MSG_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MsgOut(session, text, 0, BEEP_EXCLAMATION);
}

// Reading goes from BEFORE_DIALOG through IN_HEADER to BETWEEN_OBJECTS, then to and fro between
// that and IN_OBJECT. READ_FAILED is final: no step leaves it, and the read loops stop on it.
enum ReadState { BEFORE_DIALOG, IN_HEADER, BETWEEN_OBJECTS, IN_OBJECT, READ_FAILED };

struct Reader {
    Session* session;
    std::string name;
    std::unique_ptr<TextDlgDef> def;
    TextDlgObj obj;
    ReadState state = BEFORE_DIALOG;
    // Count of the input objects so far; SetType raises it and stores the new count as the
    // object's field number.
    int fields = 0;

    // The dialog name fills the first %s of the format, a and b the next two; a format with fewer
    // places ignores the rest. Only the state changes, so the caller must still return by itself.
    void Fail(const char* format, const char* a = "", const char* b = "")
    {
        char text[MSG_TEXT_MAX + 1];
        snprintf(text, sizeof text, format, name.c_str(), a, b);
        MsgOut(session, text, 0, BEEP_EXCLAMATION);
        state = READ_FAILED;
    }
};

// An opening brace counts as a blank, so it may follow its keyword or stand on a line of its own.
// A closing brace is a token, because it ends the block.
const char* SkipToToken(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '{')
        p++;
    return p;
}

// A value of '&' and a variable name stands for that variable's value.
std::string Resolve(Session* session, const char* value)
{
    // The variable is looked up once, while the file is read, so a cached definition does not
    // follow later changes of the variable.
    if (value[0] == '&')
        return VarGetValue(session, Upper(value + 1).c_str());
    return value;
}

bool YesNo(Reader& r, const char* keyword, const char* value, bool* flag)
{
    std::string v = Upper(value);
    if (v == "YES" || v == "NO") {
        *flag = v == "YES";
        return true;
    }
    // The doubled percent signs survive this pass and become the places Fail fills: HSCROLL gives
    // "Dialog %s: invalid value, HSCROLL=%s".
    char format[96];
    snprintf(format, sizeof format, "Dialog %%s: invalid value, %s=%%s", keyword);
    r.Fail(format, value);
    return false;
}

// Splits at commas, trims blanks and tabs and drops empty items: "Yes, No,,Quit" gives 1 Yes, 2
// No, 3 Quit. Items are gathered aside and appended only after all checks, so a refused list
// leaves the object's choices as they were.
void AddChoices(Reader& r, const std::string& list)
{
    std::vector<TextDlgChoice> added;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t a = item.find_first_not_of(" \t");
        size_t b = item.find_last_not_of(" \t");
        item = a == std::string::npos ? std::string() : item.substr(a, b - a + 1);
        if (!item.empty()) {
            if (item.size() > TDLG_CHOICE_TEXT_MAX) {
                r.Fail("Dialog %s: CHOICES item '%s' longer than 33 characters.", item.c_str());
                return;
            }
            added.push_back({std::to_string(added.size() + 1), item});
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (r.obj.choices.size() + added.size() > TDLG_CHOICES_MAX) {
        r.Fail("Dialog %s: CHOICES holds more than 9 items.");
        return;
    }
    r.obj.choices.insert(r.obj.choices.end(), added.begin(), added.end());
}

// "14,1" gives foreground 14 and background 1. Without a comma the background is 0, so "0" alone
// is refused as two equal colours. An empty value leaves the object without a colour and is no
// failure.
void SetColour(Reader& r, const std::string& value)
{
    if (value.empty())
        return;
    size_t comma = value.find(',');
    int fg = atoi(value.c_str());
    int bg = comma == std::string::npos ? 0 : atoi(value.c_str() + comma + 1);
    if (fg < 0 || fg > 15)
        r.Fail("Dialog %s: COLOR, foreground must be in range 0..15");
    else if (bg < 0 || bg > 15)
        r.Fail("Dialog %s: COLOR, background must be in range 0..15");
    else if (fg == bg)
        r.Fail("Dialog %s: COLOR, FG must be different than BG");
    else {
        r.obj.foreground = fg;
        r.obj.background = bg;
        r.obj.colourGiven = true;
    }
}

// Also sets the defaults of the type, so TYPE has to come before the keywords that depend on it:
// CHOICES, COLOR, COMMAND, POPUP and RANGE are refused while the type is unset, and an earlier
// SHOWRANGE or COL may be overwritten.
void SetType(Reader& r, const char* value)
{
    std::string v = Upper(value);
    // The index is stored as the type, so kTypeNames must keep the order of TextDlgType. Starting
    // at STATIC skips the empty name at index 0, so a TYPE without a value is refused.
    for (int t = TDLG_STATIC; t <= TDLG_SEPARATOR; t++) {
        if (v != kTypeNames[t])
            continue;
        r.obj.type = t;
        // Relies on the four input types having consecutive values. A STATIC, an INPUT_TEXT and an
        // INPUT_BOOL in that order get the field numbers 0, 1 and 2.
        if (t >= TDLG_INPUT_TEXT && t <= TDLG_INPUT_CHOICE)
            r.obj.field = ++r.fields;
        if (t == TDLG_INPUT_NUMBER)
            r.obj.showRange = true;
        if (t == TDLG_INPUT_CHOICE)
            r.obj.width = 1;
        if (t == TDLG_LIST || t == TDLG_SEPARATOR)
            r.obj.col = 1;
        return;
    }
    r.Fail("Dialog %s: invalid value, TYPE=%s", value);
}

void SetVar(Reader& r, const char* value)
{
    if (value[0] == '\0') {
        r.Fail("Dialog %s: VAR keyword specified with no value");
        return;
    }
    std::string v = Upper(value);
    // In the dialog "find", VAR=text becomes FIND.TEXT, while VAR=zcmd stays ZCMD: a name starting
    // with Z is not tied to the dialog.
    r.obj.var = v[0] == 'Z' ? v : Upper(r.name) + "." + v;
    r.obj.hasVar = true;
}

// "1,99" gives 1 to 99. Without a comma the maximum is 0, which ValidateObject takes as no RANGE
// given.
void SetRange(Reader& r, const std::string& value)
{
    size_t comma = value.find(',');
    r.obj.rangeMin = atoi(value.c_str());
    r.obj.rangeMax = comma == std::string::npos ? 0 : atoi(value.c_str() + comma + 1);
}

// The refusals work only on a type already read. atoi gives 0 for text without digits, and
// ValidateObject refuses a width below 1 later.
void SetWidth(Reader& r, const char* value)
{
    int32_t t = r.obj.type;
    if (t == TDLG_STATIC || t == TDLG_SEPARATOR)
        r.Fail("Dialog %s: WIDTH not allowed on object type STATIC or SEPARATOR.");
    else if (t == TDLG_LIST)
        r.Fail("Dialog %s: WIDTH not allowed on LIST, list is always full width.");
    else if (t == TDLG_INPUT_CHOICE)
        r.Fail("Dialog %s: WIDTH not allowed on CHOICE, width is always 1.");
    else
        r.obj.width = atoi(value);
}

// A refusal shows only in r.state. CHOICES, COLOR and RANGE go through Resolve; the other values
// are used as written, a leading '&' included.
void ApplyObjectProperty(Reader& r, int32_t id, const char* value)
{
    TextDlgObj& o = r.obj;
    switch (id) {
    case TOKW_CHOICES:
        if (o.type != TDLG_INPUT_CHOICE)
            r.Fail("Dialog %s: CHOICES only allowed on dialog object type INPUT_CHOICE.");
        else
            AddChoices(r, Resolve(r.session, value));
        break;
    case TOKW_COL:
        if (o.type == TDLG_LIST)
            r.Fail("Dialog %s: COL not allowed on LIST, lists always start in column one.");
        else
            o.col = atoi(value);
        break;
    case TOKW_COLOR:
        if (o.type != TDLG_STATIC)
            r.Fail("Dialog %s: COLOR only allowed on object type STATIC");
        else
            SetColour(r, Resolve(r.session, value));
        break;
    case TOKW_COMMAND:
        if (o.type != TDLG_BUTTON)
            r.Fail("Dialog %s: COMMAND only allowed on object type BUTTON.");
        else if (value[0] == '\0')
            r.Fail("Dialog %s: COMMAND specified with no value");
        else {
            o.command = value;
            o.hasCommand = true;
        }
        break;
    case TOKW_HSCROLL:
        YesNo(r, "HSCROLL", value, &o.hscroll);
        break;
    case TOKW_LOWCASE:
        YesNo(r, "LOWCASE", value, &o.lowcase);
        break;
    case TOKW_PASSWORD:
        YesNo(r, "PASSWORD", value, &o.password);
        break;
    case TOKW_POPUP:
        if (o.type != TDLG_LIST)
            r.Fail("Dialog %s: POPUP only allowed on LIST.");
        else if (value[0] == '\0')
            r.Fail("Dialog %s: POPUP keyword specified with no value");
        else {
            o.popup = value;
            o.hasPopup = true;
        }
        break;
    case TOKW_RANGE:
        if (o.type != TDLG_INPUT_NUMBER)
            r.Fail("Dialog %s: RANGE only allowed on object type INPUT_NUMBER");
        else
            SetRange(r, Resolve(r.session, value));
        break;
    case TOKW_ROW:
        o.row = atoi(value);
        break;
    case TOKW_SHOWRANGE:
        YesNo(r, "SHOWRANGE", value, &o.showRange);
        break;
    case TOKW_SORT:
        YesNo(r, "SORT", value, &o.sort);
        break;
    case TOKW_TEXT:
        if (value[0] == '\0')
            r.Fail("Dialog %s: TEXT keyword specified with no value");
        else {
            o.text = value;
            o.hasText = true;
        }
        break;
    case TOKW_TYPE:
        SetType(r, value);
        break;
    case TOKW_UPCASE:
        YesNo(r, "UPCASE", value, &o.upcase);
        break;
    case TOKW_VAR:
        SetVar(r, value);
        break;
    case TOKW_WIDTH:
        SetWidth(r, value);
        break;
    default:
        break;
    }
}

// A length equal to the limit still passes, and a keyword given twice keeps the last value.
void ApplyHeaderProperty(Reader& r, int32_t id, const char* value)
{
    if (id == TKW_TITLE) {
        if (strlen(value) > TDLG_TITLE_MAX)
            r.Fail("Dialog %s: TITLE longer than 95 characters.");
        else
            r.def->title = value;
    } else if (id == TKW_COMMIT_MACRO) {
        if (strlen(value) > TDLG_COMMIT_MAX)
            r.Fail("Dialog %s: COMMIT_MACRO longer than 31 characters.");
        else
            r.def->commitMacro = value;
    }
}

const char* ReadProperty(Reader& r, const char* p, const KeywordRow* table)
{
    char value[DLG_VALUE_SIZE];
    char message[MSG_TEXT_MAX + 1];
    // Starts negative, so an id the parser leaves untouched counts as nothing to apply.
    int32_t id = -1;
    const char* next = DlgPropParseText(r.name.c_str(), p, table, &id, value, message, sizeof message);
    if (id == 0) {
        MsgOut(r.session, message, 0, BEEP_EXCLAMATION);
        r.state = READ_FAILED;
        return next;
    }
    if (id < 0)
        return next;
    if (table == TextDlgKeywords)
        ApplyHeaderProperty(r, id, value);
    else
        ApplyObjectProperty(r, id, value);
    return next;
}

// Matches all upper or all lower case only; a mixed "Dialog" is refused.
bool StartsWithEither(const char* p, const char* upper, const char* lower)
{
    return strncmp(p, upper, strlen(upper)) == 0 || strncmp(p, lower, strlen(lower)) == 0;
}

void CloseObject(Reader& r)
{
    // An object with TEXT but no WIDTH is as wide as its text: "Name" gives 4.
    if (r.obj.width == 0 && r.obj.hasText)
        r.obj.width = static_cast<int32_t>(r.obj.text.size());
    r.def->objects.push_back(std::move(r.obj));
    // The move leaves numbers and flags in place, so without a fresh object the next one would
    // inherit row, type and the has-flags.
    r.obj = TextDlgObj();
    r.state = BETWEEN_OBJECTS;
}

// Takes one token and returns the position behind it. Returning p unchanged means nothing was
// taken. The line itself serves only the messages.
const char* ReadToken(Reader& r, const char* p, const char* line)
{
    switch (r.state) {
    case BEFORE_DIALOG:
        if (!StartsWithEither(p, "DIALOG", "dialog")) {
            r.Fail("Dialog %s: expected DIALOG, got %s", line);
            return p;
        }
        r.state = IN_HEADER;
        // Steps over the six letters of DIALOG; SkipToToken then passes the brace.
        return p + 6;
    case IN_HEADER:
        if (*p == '}') {
            r.state = BETWEEN_OBJECTS;
            return p + 1;
        }
        return ReadProperty(r, p, TextDlgKeywords);
    case BETWEEN_OBJECTS:
        if (!StartsWithEither(p, "OBJ", "obj")) {
            r.Fail("Dialog %s: expected OBJECT, got %s", line);
            return p;
        }
        r.state = IN_OBJECT;
        return p + 3;
    case IN_OBJECT:
        if (*p == '}') {
            CloseObject(r);
            return p + 1;
        }
        return ReadProperty(r, p, TextDlgObjKeywords);
    case READ_FAILED:
        break;
    }
    return p;
}

// Works on its own copy because it trims the end; p points into that copy, so the string must not
// change once the trimming is done.
void ReadLine(Reader& r, std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    const char* p = SkipToToken(line.c_str());
    while (r.state != READ_FAILED) {
        p = SkipToToken(p);
        // A comment is recognised only where a token could start; a // within a value is left to
        // the property parser.
        if (*p == '\0' || strncmp(p, "//", 2) == 0)
            return;
        const char* before = p;
        p = ReadToken(r, p, line.c_str());
        if (p == before && r.state != READ_FAILED)
            return; // nothing taken: no progress possible on this line
    }
}

// Only reports and sets the flag, so ValidateObject goes on and can show several messages for one
// object.
void ObjectFails(Reader& r, int n, const char* text, bool* failed)
{
    char message[MSG_TEXT_MAX + 1];
    snprintf(message, sizeof message, "Dialog %s: OBJECT %d %s", r.name.c_str(), n, text);
    MsgOut(r.session, message, 0, BEEP_EXCLAMATION);
    *failed = true;
}

bool ValidateObject(Reader& r, const TextDlgObj& o, int n, bool last)
{
    bool failed = false;
    const int32_t t = o.type;
    char text[96];
    if (t == TDLG_NONE)
        ObjectFails(r, n, "has no TYPE", &failed);
    // These three types must not name a variable and all others must. An object without a type is
    // left out of the second test, since it already has its own message.
    const bool freeKind = t == TDLG_STATIC || t == TDLG_BUTTON || t == TDLG_SEPARATOR;
    if (t != TDLG_NONE && !freeKind && !o.hasVar)
        ObjectFails(r, n, "must have VAR", &failed);
    if (freeKind && o.hasVar)
        ObjectFails(r, n, "must not have VAR", &failed);
    if (o.row < 1) {
        snprintf(text, sizeof text, "row invalid, %d", o.row);
        ObjectFails(r, n, text, &failed);
    }
    if (o.col < 1) {
        snprintf(text, sizeof text, "column invalid, %d", o.col);
        ObjectFails(r, n, text, &failed);
    }
    // LIST and SEPARATOR are exempt because SetWidth refuses a WIDTH on them.
    if (o.width < 1 && t != TDLG_LIST && t != TDLG_SEPARATOR) {
        snprintf(text, sizeof text, "width invalid, %d", o.width);
        ObjectFails(r, n, text, &failed);
    }
    if ((t == TDLG_INPUT_BOOL || t == TDLG_STATIC) && !o.hasText)
        ObjectFails(r, n, "must have TEXT", &failed);
    if (t == TDLG_INPUT_CHOICE && o.choices.empty())
        ObjectFails(r, n, "must have CHOICES", &failed);
    // A maximum of 0 stands for a missing RANGE, so "-5,0" is refused as well.
    if (t == TDLG_INPUT_NUMBER && o.rangeMax == 0)
        ObjectFails(r, n, "must have RANGE", &failed);
    if (t == TDLG_BUTTON && !o.hasText)
        ObjectFails(r, n, "must have TEXT or ZVAR", &failed);
    if (t == TDLG_BUTTON && !o.hasCommand)
        ObjectFails(r, n, "must have COMMAND", &failed);
    if (o.sort && t != TDLG_LIST)
        ObjectFails(r, n, "can not have SORT", &failed);
    if (o.colourGiven && t != TDLG_STATIC && t != TDLG_OUTPUT)
        ObjectFails(r, n, "can not have COLOR", &failed);
    if (t == TDLG_LIST && !last) {
        Say(r.session, "Dialog %s: LIST must be last object in dialog definition.", r.name.c_str());
        failed = true;
    }
    return !failed;
}

// Stops at the first object that fails, so the messages concern one object only. Objects are
// numbered from 1 for the user, and with three objects only i = 2 passes as the last.
bool Validate(Reader& r)
{
    if (r.def->objects.empty()) {
        Say(r.session, "Dialog %s: has no OBJECTS", r.name.c_str());
        return false;
    }
    const size_t count = r.def->objects.size();
    for (size_t i = 0; i < count; i++)
        if (!ValidateObject(r, r.def->objects[i], static_cast<int>(i + 1), i + 1 == count))
            return false;
    return true;
}

TextDlgDef* Finish(Reader& r)
{
    // Text that never reached DIALOG ends here silently; a header without objects gets its message
    // from Validate.
    if (r.state == READ_FAILED || r.state == BEFORE_DIALOG || !Validate(r))
        return nullptr;
    TextDlgCache& cache = TextDlgCacheOf(r.session);
    // The vector holds pointers, so the returned address survives its growth, until the definition
    // is dropped or the cache freed. An earlier definition of the same name is not replaced and
    // TextDlgCacheFind would return that one, so drop it before reading again.
    cache.definitions.push_back(std::move(r.def));
    return cache.definitions.back().get();
}

Reader MakeReader(Session* session, const char* name)
{
    Reader r{session, name, std::make_unique<TextDlgDef>(), TextDlgObj()};
    // The definition gets the upper-case name for cache lookups, while r.name keeps the given
    // spelling for messages.
    r.def->name = Upper(name);
    return r;
}

} // namespace

TextDlgCache& TextDlgCacheOf(Session* session)
{
    return Caches()[session];
}

TextDlgDef* TextDlgCacheFind(Session* session, const char* name)
{
    TextDlgCache& cache = TextDlgCacheOf(session);
    for (auto& def : cache.definitions)
        if (def->name == name)
            return def.get();
    return nullptr;
}

void TextDlgCacheDrop(Session* session, const char* name)
{
    TextDlgCache& cache = TextDlgCacheOf(session);
    for (auto it = cache.definitions.begin(); it != cache.definitions.end(); ++it) {
        if ((*it)->name != name)
            continue;
        // Has to happen before the erase, which destroys the definition and would leave current
        // pointing at freed memory.
        if (cache.current == it->get())
            cache.current = nullptr;
        cache.definitions.erase(it);
        return;
    }
}

// Destroys the session's definitions, so pointers and references obtained from its cache are dead
// afterwards. A later TextDlgCacheOf starts an empty cache.
void TextDlgCacheFree(Session* session)
{
    Caches().erase(session);
}

TextDlgDef* DialogReadText(Session* session, const char* name, const std::string& text)
{
    Reader r = MakeReader(session, name);
    size_t start = 0;
    while (start < text.size() && r.state != READ_FAILED) {
        size_t end = text.find('\n', start);
        size_t lineEnd = end == std::string::npos ? text.size() : end;
        // Cuts long lines as fgets does in DialogRead, so both entries read alike: 600 characters
        // arrive as 255, 255 and 90.
        for (size_t piece = start; piece < lineEnd && r.state != READ_FAILED; piece += kLineMax)
            ReadLine(r, text.substr(piece, std::min(kLineMax, lineEnd - piece)));
        start = lineEnd + 1;
    }
    return Finish(r);
}

TextDlgDef* DialogRead(Session* session, const char* name)
{
    std::string fileName = std::string(name) + ".dlg";
    FILE* file = FileOpenByPath(session, "ZPATH.DIALOGS", fileName.c_str(), "r");
    if (file == nullptr) {
        Say(session, "Dialog definition '%s' not found.", fileName.c_str());
        return nullptr;
    }
    // A broken definition gives a few boxes and a count.
    MsgReaderBudget budget(session, fileName.c_str());
    Reader r = MakeReader(session, name);
    char line[kLineMax + 1];
    // The state is tested first, so no further line is read after a failure; both ways out of the
    // loop reach the fclose.
    while (r.state != READ_FAILED && fgets(line, sizeof line, file) != nullptr)
        ReadLine(r, line);
    fclose(file);
    return Finish(r);
}

} // namespace r3270
