// The property parser of dialog definition files.
#include "shell/dialog_prop_parse.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/command_tables.h"

namespace {

// Stops at the terminating NUL too, so it is fine on an empty rest of line.
const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

} // namespace

// The caller has to preset *idOut, because an empty rest of line returns before it is written.
// value must have room for DLG_VALUE_SIZE characters.
const char* DlgPropParseText(const char* dialogName, const char* pos, const KeywordRow* table, int32_t* idOut,
                             char* value, char* message, size_t messageSize)
{
    value[0] = '\0';
    if (messageSize > 0)
        message[0] = '\0';
    const char* p = SkipBlanks(pos);
    if (*p == '\0')
        return p;
    char name[DLG_VALUE_SIZE];
    size_t n = 0;
    while (p[n] != '\0' && p[n] != ' ' && p[n] != '\t' && p[n] != '=' && n + 1 < sizeof name) {
        // The cast keeps characters above 127 from reaching toupper as negative numbers, which is
        // undefined.
        name[n] = static_cast<char>(toupper(static_cast<unsigned char>(p[n])));
        n++;
    }
    name[n] = '\0';
    int32_t id = 0;
    for (int i = 0; table[i].id >= 1; i++) {
        if (strcmp(table[i].name, name) == 0) {
            id = table[i].id;
            break;
        }
    }
    if (id == 0) {
        snprintf(message, messageSize, "Dialog %s: unknown property %s", dialogName, name);
        *idOut = 0;
        // The position does not advance here, so a caller that loops must stop on id 0 or it would
        // meet the same name again.
        return pos;
    }
    const char* equal = strchr(p, '=');
    if (equal == nullptr) {
        const char* rest = p + strlen(p);
        snprintf(message, messageSize, "Dialog %s: expected equal sign after %s, got %s", dialogName, name, rest);
        *idOut = 0;
        return rest;
    }
    const char* v = SkipBlanks(equal + 1);
    size_t used = 0;
    if (*v == '"' || *v == '\'') {
        // Only the same quote character closes the value: 'say "hi"' yields say "hi".
        const char quote = *v++;
        while (*v != '\0' && *v != quote) {
            // Characters past the 255th are dropped but still stepped over, so the returned
            // position lies behind the whole value.
            if (used + 1 < DLG_VALUE_SIZE)
                value[used++] = *v;
            v++;
        }
        if (*v == quote)
            v++;
    } else {
        // The '}' is not consumed: for SIZE=10} the value is 10 and the returned position points
        // at the '}'.
        while (*v != '\0' && *v != ' ' && *v != '\t' && *v != '}') {
            if (used + 1 < DLG_VALUE_SIZE)
                value[used++] = *v;
            v++;
        }
    }
    value[used] = '\0';
    *idOut = id;
    return v;
}
