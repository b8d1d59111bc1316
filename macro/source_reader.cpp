#include "macro/source_reader.h"

#include <cctype>
#include <cstring>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "macro/macro_context.h"

namespace {

// One piece of a line: at most 254 characters with its line end.
constexpr int kPieceSize = 255;

void ReaderMessage(MacroCtx* ctx, int beep, const char* format, const char* arg)
{
    char text[MACRO_TEXT_MAX + 64];
    snprintf(text, sizeof text, format, arg);
    if (MacroSession(ctx) != nullptr)
        MsgOut(MacroSession(ctx), text, 1, beep);
}

FILE* OpenSource(MacroCtx* ctx, const char* name)
{
    char path[MACRO_TEXT_MAX + 1];
    int n = snprintf(path, sizeof path, "%s\\%s", ctx->workDir.c_str(), name);
    if (n >= 0 && static_cast<size_t>(n) < sizeof path) {
        FILE* f = fopen(path, "rb");
        if (f != nullptr)
            return f;
    }
    Session* session = MacroSession(ctx);
    return session != nullptr ? FileOpenByPath(session, "ZPATH.MACROS", name, "rb") : nullptr;
}

// The files being read, the one just opened last: a file that includes
// itself, or one that includes a file that includes it, is in this chain
// before any of its lines stand in the source list.
struct OpenFile {
    const char* name;
    const OpenFile* outer;
};

bool AlreadyRead(MacroCtx* ctx, const char* upperName, const OpenFile* open)
{
    for (; open != nullptr; open = open->outer) {
        if (strcmp(open->name, upperName) == 0)
            return true;
    }
    for (auto* rec = static_cast<MacroSrcRec*>(SListNext(&ctx->sources)); rec != nullptr; rec = rec->next) {
        if (strcmp(rec->file.c_str(), upperName) == 0)
            return true;
    }
    return false;
}

int ReadFile(MacroCtx* ctx, const char* fileName, const OpenFile* outer);

// An #include line (after its leading blanks): 1 handled, -1 failed.
int IncludeLine(MacroCtx* ctx, const char* rest, const OpenFile* open)
{
    rest += strlen("#include ");
    while (*rest == ' ' || *rest == '\t')
        rest++;
    char close;
    if (*rest == '"')
        close = '"';
    else if (*rest == '<')
        close = '>';
    else {
        ReaderMessage(ctx, BEEP_HAND, "%s", "#include name must be enclosed in double quotes or <>");
        return -1;
    }
    const char* start = rest + 1;
    const char* end = strchr(start, close);
    if (end == nullptr) {
        ReaderMessage(ctx, BEEP_HAND, "%s", "#include name missing end quote or >");
        return -1;
    }
    size_t length = static_cast<size_t>(end - start);
    if (length > MACRO_NAME_MAX) {
        char name[MACRO_TEXT_MAX + 1];
        TextCopyBounded(name, length + 1 < sizeof name ? length + 1 : sizeof name, start);
        ReaderMessage(ctx, BEEP_HAND, "Macro source file name too long, %s", name);
        return -1;
    }
    char name[MACRO_NAME_MAX + 1];
    memcpy(name, start, length);
    name[length] = '\0';
    for (char* p = name; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    if (AlreadyRead(ctx, name, open)) {
        ReaderMessage(ctx, BEEP_ASTERISK, "Already processed #include for %s", name);
        return 1;
    }
    return ReadFile(ctx, name, open) == 0 ? 1 : -1;
}

bool AppendRecord(MacroCtx* ctx, int line, const char* file, const char* text)
{
    auto* rec = static_cast<MacroSrcRec*>(PoolCellAlloc(ctx->srcPool));
    if (rec == nullptr)
        return false;
    rec->line = line;
    rec->file.Set(file);
    rec->text.Set(text);
    SListAppend(&ctx->sources, rec);
    return true;
}

int ReadFile(MacroCtx* ctx, const char* fileName, const OpenFile* outer)
{
    if (strlen(fileName) > MACRO_NAME_MAX) {
        ReaderMessage(ctx, BEEP_HAND, "Macro source file name too long, %s", fileName);
        return -1;
    }
    int depth = 0;
    for (const OpenFile* o = outer; o != nullptr; o = o->outer)
        depth++;
    if (depth >= MACRO_NESTING_MAX) {
        ReaderMessage(ctx, BEEP_HAND, "#include nested more than 100 files deep at %s", fileName);
        return -1;
    }
    FILE* f = OpenSource(ctx, fileName);
    if (f == nullptr) {
        ReaderMessage(ctx, BEEP_HAND, "Unable to read macro %s", fileName);
        return -1;
    }
    const OpenFile open = {fileName, outer};
    char piece[kPieceSize];
    int line = 0;
    int result = 0;
    // A line longer than a piece is read in several pieces; they all carry
    // the number of the line they belong to, so a message about any of them
    // (and the lines after them) names the line as the user's editor shows
    // it. The lexer's column goes on counting across the pieces.
    bool lineStarts = true;
    while (result == 0 && fgets(piece, sizeof piece, f) != nullptr) {
        const bool continued = !lineStarts;
        if (lineStarts)
            line++;
        lineStarts = strchr(piece, '\n') != nullptr;
        const char* rest = piece;
        while (*rest == ' ')
            rest++;
        if (!continued && strncmp(rest, "#include ", 9) == 0) {
            if (IncludeLine(ctx, rest, &open) < 0)
                result = -1;
            continue;
        }
        if (!AppendRecord(ctx, line, fileName, piece))
            result = -1;
    }
    fclose(f);
    return result;
}

} // namespace

int MacroInclude(MacroCtx* ctx, const char* fileName)
{
    if (ctx == nullptr || fileName == nullptr)
        return -1;
    return ReadFile(ctx, fileName, nullptr);
}
