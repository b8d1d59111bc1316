// The file-name variables of the file last opened, saved under a new name or
// brought back to the front, and the &-references to them in command texts.
#include "file_vars.h"

#include <cstring>
#include <string>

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

// The substitution itself. With quoting, a name that does not already stand
// inside double quotes of the text goes in double quotes of its own.
SubstResult Substitute(Session* session, const char* in, char* out, size_t outSize, bool quote, std::string* refused)
{
    if (out == nullptr || outSize == 0)
        return in == nullptr || *in == '\0' ? SUBST_OK : SUBST_CUT;
    BoundedOut result{out, outSize, 0, false};
    const char* p = in != nullptr ? in : "";
    bool insideQuotes = false;
    while (*p != '\0' && !result.cut) {
        if (*p != '&') {
            if (*p == '"')
                insideQuotes = !insideQuotes;
            result.Put(*p++);
            continue;
        }
        // The references are tried in order at this '&'; the first that
        // matches is replaced and the scan goes on behind it, so a reference
        // that follows directly is recognised like any other. An '&' that
        // starts none of them is copied as it stands.
        bool replaced = false;
        for (const FileVarRef& ref : kFileVarRefs) {
            const size_t n = RefLength(p, ref);
            if (n == 0)
                continue;
            const char* value = ref.variable != nullptr ? VarGetValue(session, ref.variable) : ref.fixed;
            if (!quote || ref.variable == nullptr || value[0] == '\0') {
                result.Put(value);
            } else if (!QuotableName(value)) {
                if (refused != nullptr)
                    *refused = value;
                out[0] = '\0';
                return SUBST_UNSAFE;
            } else if (insideQuotes) {
                result.Put(value);
            } else {
                result.Put('"');
                result.Put(value);
                result.Put('"');
            }
            p += n;
            replaced = true;
            break;
        }
        if (!replaced)
            result.Put(*p++);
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
