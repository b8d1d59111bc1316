/*
 * Maps upper-case built-in names to their handlers and holds the one handler behind RYXSERVICE.
 * MacroBuiltinsInstall passes BuiltinFind to the interpreter, which asks it when a call node has
 * no handler yet. The service handler is registered separately and read again on each RYXSERVICE
 * call, so a replacement takes effect at once.
 */
#include "macro/builtins.h"

#include <cstring>

namespace {

// A row with a null name ends the search, so real rows need a name and the null row must stay
// last.
struct BuiltinRow {
    const char* name;
    MacroBuiltinHandler handler;
};

// Searched from the top; the first equal name wins.
constexpr BuiltinRow BuiltinTable[] = {
    {"DATE", BuiltinDate},
    {"DLLEPCALL", DllEpCall},
    {"DLLEPREGISTER", DllEpRegister},
    {"GETENV", BuiltinGetEnv},
    {"PUTENV", BuiltinPutEnv},
    {"FILECLOSE", BuiltinFileClose},
    {"FILECOPY", BuiltinFileCopy},
    {"FILEDELETE", BuiltinFileDelete},
    {"FILEEXIST", BuiltinFileExist},
    {"FILEISDIR", BuiltinFileIsDir},
    {"FILEOPEN", BuiltinFileOpen},
    {"FILEPRINT", BuiltinFilePrint},
    {"FILERECREAD", BuiltinFileRecRead},
    {"FILERECWRITE", BuiltinFileRecWrite},
    {"MSG", BuiltinMsg},
    {"NEGATE", BuiltinNegate},
    {"RYXSERVICE", BuiltinRyxService},
    {"STRCAT", StrCat},
    {"STRCENTER", StrCenter},
    {"STRCMP", StrCmp},
    {"STRCOMPOSE", StrCompose},
    {"STRCPY", StrCpy},
    {"STRDELSUBSTR", StrDelSubstr},
    {"STRFINDSUBSTR", StrFindSubstr},
    {"STRFINDLAST", StrFindLast},
    {"STRGENSTR", StrGenStr},
    {"STRGETSUBSTR", StrGetSubstr},
    {"STRINSSUBSTR", StrInsSubstr},
    {"STRISALNUM", StrIsAlnum},
    {"STRISALPHA", StrIsAlpha},
    {"STRISDIGIT", StrIsDigit},
    {"STRISINSET", StrIsInSet},
    {"STRISLOWER", StrIsLower},
    {"STRISUPPER", StrIsUpper},
    {"STRLEN", StrLen},
    {"STRLWR", StrLwr},
    {"STRNCMP", StrNCmp},
    {"STRNCPY", StrNCpy},
    {"STROVLSUBSTR", StrOvlSubstr},
    {"STRPARSE", StrParse},
    {"STRPARSEX", StrParseX},
    {"STRPARSEWORD", StrParseWord},
    {"STRREV", StrRev},
    {"STRSTRIPLEADING", StrStripLead},
    {"STRSTRIPTRAILING", StrStripTrail},
    {"STRUPR", StrUpr},
    {"TIME", BuiltinTime},
    {"TRACE", BuiltinTrace},
    {nullptr, nullptr},
};

// While this is null, RYXSERVICE returns the empty text.
MacroServiceHandler g_service = nullptr;

} // namespace

MacroBuiltinHandler BuiltinFind(const char* upperName)
{
    if (upperName == nullptr)
        return nullptr;
    for (const BuiltinRow* row = BuiltinTable; row->name != nullptr; row++) {
        // The comparison is case-sensitive: "STRLEN" is found and "strlen" is not, so the caller
        // must upper-case the name first.
        if (strcmp(row->name, upperName) == 0)
            return row->handler;
    }
    return nullptr;
}

int BuiltinCount()
{
    // The closing null row is not counted.
    return static_cast<int>(sizeof BuiltinTable / sizeof BuiltinTable[0]) - 1;
}

void MacroBuiltinsInstall()
{
    MacroSetBuiltinLookup(BuiltinFind);
}

void MacroSetService(MacroServiceHandler handler)
{
    // The last registration wins, and null takes the service away again.
    g_service = handler;
}

MacroServiceHandler MacroService()
{
    return g_service;
}
