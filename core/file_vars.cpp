// The file-name variables of the file last opened, saved under a new name or
// brought back to the front, and the &-references to them in command texts.
#include "file_vars.h"

#include <cstring>
#include <string>
#include <vector>

#include "variables.h"

namespace {

// One reference of a command text: its two accepted spellings (all lower or
// all upper case) and the variable whose value replaces it. A null variable
// stands for a fixed replacement text.
struct FileVarRef {
    const char* lower;
    const char* upper;
    const char* variable;
    const char* fixed;
};

// Tried in this order at every '&'. A longer name sharing a beginning with a
// shorter one comes first, so &zdsnpath is not taken as &zdsn followed by
// "path"; a reference matches when it begins the remaining text, so &zdsnx is
// &zdsn followed by x.
constexpr FileVarRef kFileVarRefs[] = {
    {"&zdsnpath", "&ZDSNPATH", "ZDSNPATH", nullptr},
    {"&zdsnname", "&ZDSNNAME", "ZDSNNAME", nullptr},
    {"&zdsnbase", "&ZDSNBASE", "ZDSNBASE", nullptr},
    {"&zdsnext", "&ZDSNEXT", "ZDSNEXT", nullptr},
    {"&zdsntype", "&ZDSNTYPE", "ZDSNTYPE", nullptr},
    {"&zdsn", "&ZDSN", "ZDSN", nullptr},
    {"&zhome", "&ZHOME", "ZHOME", nullptr},
    {"&zsemi", "&ZSEMI", nullptr, ";"},
};

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The length of the reference that begins text, 0 when it is none of them.
size_t RefLength(const char* text, const FileVarRef& ref)
{
    if (StartsWith(text, ref.lower))
        return strlen(ref.lower);
    if (StartsWith(text, ref.upper))
        return strlen(ref.upper);
    return 0;
}

// Output of a bounded copy: at most size - 1 characters and the NUL.
struct BoundedOut {
    char* out;
    size_t size;
    size_t used;
    bool cut;

    void Put(char c)
    {
        if (used + 1 < size)
            out[used++] = c;
        else
            cut = true;
    }

    void Put(const char* text)
    {
        for (; *text != '\0' && !cut; text++)
            Put(*text);
    }
};

} // namespace

void SetFileNameVars(Session* session, const char* fileName)
{
    if (session == nullptr)
        return;
    const std::string name = fileName != nullptr ? fileName : "";
    VarSetValue(session, "ZDSN", name.c_str());

    // Without a folder part there is nothing to split: the other variables
    // keep describing the file they described before.
    const size_t slash = name.rfind('\\');
    if (slash == std::string::npos)
        return;

    const std::string base = name.substr(slash + 1);
    // A root folder keeps its backslash ("C:\", "\"), so that the path can be
    // joined with a name as every other folder is.
    const bool root = slash == 0 || name[slash - 1] == ':';
    const std::string path = name.substr(0, root ? slash + 1 : slash);
    VarSetValue(session, "ZDSNPATH", path.c_str());
    VarSetValue(session, "ZDSNNAME", base.c_str());

    // The extension starts at the last dot from the second character on; a
    // name whose only dot is its first character (".profile") is all
    // extension.
    std::string stem = base;
    std::string ext;
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) {
        stem = base.substr(0, dot);
        ext = base.substr(dot + 1);
    }
    VarSetValue(session, "ZDSNBASE", stem.c_str());
    VarSetValue(session, "ZDSNEXT", ext.c_str());
    const std::string type = ext.empty() ? std::string("*") : "*." + ext;
    VarSetValue(session, "ZDSNTYPE", type.c_str());
}

namespace {

// A name the command interpreter cannot be kept from reading into: a double
// quote ends the quoting, a percent sign expands a variable even inside
// quotes, and a control character ends or splits the line.
bool QuotableName(const char* value)
{
    for (const char* p = value; *p != '\0'; p++) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '%' || c < 0x20)
            return false;
    }
    return true;
}

// The reference that begins text, or null.
const FileVarRef* RefAt(const char* text, size_t* length)
{
    for (const FileVarRef& ref : kFileVarRefs) {
        if (const size_t n = RefLength(text, ref); n != 0) {
            *length = n;
            return &ref;
        }
    }
    return nullptr;
}

// One piece of a command text: a character the user typed, or the value of
// a reference. A name is a file-name value the quoting has to protect.
struct Piece {
    std::string text;
    bool typed;     // a character of the text as it stands
    bool name;      // the non-empty value of a file-name variable
    bool inQuotes;  // stands inside double quotes the text already has
};

// The text cut into its pieces, the references replaced; a name that no
// quoting keeps from the interpreter ends it (false, the name in *refused).
bool Pieces(Session* session, const char* in, bool quote, std::vector<Piece>* pieces, std::string* refused)
{
    bool insideQuotes = false;
    for (const char* p = in; *p != '\0';) {
        size_t n = 0;
        const FileVarRef* ref = *p == '&' ? RefAt(p, &n) : nullptr;
        if (ref == nullptr) {
            if (*p == '"')
                insideQuotes = !insideQuotes;
            pieces->push_back({std::string(1, *p++), true, false, insideQuotes});
            continue;
        }
        const char* value = ref->variable != nullptr ? VarGetValue(session, ref->variable) : ref->fixed;
        const bool name = ref->variable != nullptr && value[0] != '\0';
        if (quote && name && !QuotableName(value)) {
            if (refused != nullptr)
                *refused = value;
            return false;
        }
        pieces->push_back({value, false, name, insideQuotes});
        p += n;
    }
    return true;
}

// Where a word of the command line ends outside quotes: a blank, one of
// the interpreter's own characters for redirection, pipes, command
// separators and grouping, or the separator that &zsemi puts in.
bool EndsWord(const Piece& piece)
{
    if (piece.inQuotes)
        return false;
    if (!piece.typed)
        return !piece.name && piece.text == ";";
    const char c = piece.text[0];
    return c == ' ' || c == '\t' || strchr("<>|&()", c) != nullptr;
}

// A word in quotes of its own: a program that splits its command line by
// the C runtime's rules takes a backslash before a double quote as an
// escape, so the backslashes that end the word are doubled to stay
// backslashes.
void PutQuotedWord(BoundedOut* result, const std::string& word)
{
    const size_t kept = word.find_last_not_of('\\') + 1;
    result->Put('"');
    result->Put(word.c_str());
    for (size_t i = kept; i < word.size(); i++)
        result->Put('\\');
    result->Put('"');
}

// One word of pieces [first, last). A word with a name in it and no quotes
// of the user's goes whole into double quotes, so that a name joined with
// other text stays one argument (&zdsnpath\&zdsnbase.c gives one quoted
// path). A word the user quoted keeps the quotes as they are; a name in it
// outside those quotes gets quotes of its own.
void PutWord(BoundedOut* result, const std::vector<Piece>& pieces, size_t first, size_t last)
{
    bool hasName = false;
    bool userQuoted = false;
    std::string word;
    for (size_t i = first; i < last; i++) {
        hasName = hasName || pieces[i].name;
        userQuoted = userQuoted || (pieces[i].typed && pieces[i].text == "\"");
        word += pieces[i].text;
    }
    if (hasName && !userQuoted) {
        PutQuotedWord(result, word);
        return;
    }
    for (size_t i = first; i < last; i++) {
        if (pieces[i].name && !pieces[i].inQuotes) {
            result->Put('"');
            result->Put(pieces[i].text.c_str());
            result->Put('"');
        } else {
            result->Put(pieces[i].text.c_str());
        }
    }
}

// The substitution itself. With quoting, the words that hold names are
// quoted as above; the characters between words pass as they stand.
SubstResult Substitute(Session* session, const char* in, char* out, size_t outSize, bool quote, std::string* refused)
{
    if (out == nullptr || outSize == 0)
        return in == nullptr || *in == '\0' ? SUBST_OK : SUBST_CUT;
    BoundedOut result{out, outSize, 0, false};
    std::vector<Piece> pieces;
    if (!Pieces(session, in != nullptr ? in : "", quote, &pieces, refused)) {
        out[0] = '\0';
        return SUBST_UNSAFE;
    }
    if (!quote) {
        for (const Piece& piece : pieces)
            result.Put(piece.text.c_str());
    } else {
        size_t first = 0;
        for (size_t i = 0; i <= pieces.size(); i++) {
            if (i < pieces.size() && !EndsWord(pieces[i]))
                continue;
            PutWord(&result, pieces, first, i);
            if (i < pieces.size())
                result.Put(pieces[i].text.c_str());
            first = i + 1;
        }
    }
    result.out[result.used] = '\0';
    return result.cut ? SUBST_CUT : SUBST_OK;
}

} // namespace

bool SubstituteFileVars(Session* session, const char* in, char* out, size_t outSize)
{
    return Substitute(session, in, out, outSize, false, nullptr) == SUBST_OK;
}

SubstResult SubstituteFileVarsQuoted(Session* session, const char* in, char* out, size_t outSize,
                                     std::string* refused)
{
    return Substitute(session, in, out, outSize, true, refused);
}
