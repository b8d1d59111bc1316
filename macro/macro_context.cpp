/*
 * Creates and frees macro contexts, reports their errors, and keeps the running macros and open
 * files recorded in the state they share. MacroError marks the context as failed and collects
 * messages in an error file opened at the first one; MacroCompileErrorShow then closes that file,
 * shows it and frees the context. The session is reached through the context's state, and without
 * one nothing is displayed. Tokens, nodes and texts live in pools owned by the context and end
 * with it, while open files belong to the state and are released separately by owner.
 */
#include "macro/macro_context.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"

namespace {

const char* const kErrorFileName = "errmsg.txt";

// The cell pools of a context, each with the size of its record.
struct PoolRow {
    const char* name;
    int32_t cellSize;
    // A pointer to member, so that MacroCtxNew and MacroCtxFree can run over the same table: a
    // pool added as a row is both created and destroyed.
    MemPool* MacroCtx::*field;
};
constexpr PoolRow kCellPools[] = {
    {"CT_SRCREC", static_cast<int32_t>(sizeof(MacroSrcRec)), &MacroCtx::srcPool},
    {"CT_TOKEN", static_cast<int32_t>(sizeof(MacroToken)), &MacroCtx::tokenPool},
    {"CT_PCODE", static_cast<int32_t>(sizeof(PcodeNode)), &MacroCtx::pcodePool},
    {"CT_VAR", static_cast<int32_t>(sizeof(MacroVar)), &MacroCtx::varPool},
    {"CT_AEBLK", static_cast<int32_t>(sizeof(MacroArrayBlock)), &MacroCtx::blockPool},
};

// Joins a folder and a file name with one backslash; false when the result
// would not fit.
bool JoinPath(char* out, size_t outSize, const char* folder, const char* name)
{
    // No second separator is added when the folder already ends in one, of either kind: "C:\work"
    // and "C:\work\" both give "C:\work\errmsg.txt".
    size_t len = strlen(folder);
    const char* sep = (len > 0 && (folder[len - 1] == '\\' || folder[len - 1] == '/')) ? "" : "\\";
    int n = snprintf(out, outSize, "%s%s%s", folder, sep, name);
    // snprintf returns the length the full text needs, so a value of outSize or more means the
    // path was cut and must not be used.
    return n >= 0 && static_cast<size_t>(n) < outSize;
}

// Opening with "wb" empties a file left by an earlier run. A path that is too long counts like a
// failed open and leads to the second place. errorPath is set only on success, since the display
// later reads the file by that name. Null makes MacroError fall back to a message box.
FILE* OpenErrorFile(MacroCtx* ctx)
{
    Session* session = MacroSession(ctx);
    char path[MACRO_TEXT_MAX + 1];
    if (JoinPath(path, sizeof path, ctx->workDir.c_str(), kErrorFileName)) {
        FILE* f = fopen(path, "wb");
        if (f != nullptr) {
            ctx->errorPath.Set(path);
            return f;
        }
    }
    if (session == nullptr)
        return nullptr;
    // The second place: the root of the installation drive (ryx3270: its
    // folder temp).
    const char* root = SessInstallRoot(session);
    // The root is joined without a separator, so its text has to end in one.
    int n = SessIs3270(session) ? snprintf(path, sizeof path, "%stemp\\%s", root, kErrorFileName)
                                : snprintf(path, sizeof path, "%s%s", root, kErrorFileName);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path)
        return nullptr;
    FILE* f = fopen(path, "wb");
    if (f != nullptr)
        ctx->errorPath.Set(path);
    return f;
}

// The file of an error as the user finds it: in the work directory, along
// ZPATH.MACROS, else the bare name.
void ResolveErrorFile(MacroCtx* ctx, const char* file, char* out, size_t outSize)
{
    char path[MACRO_TEXT_MAX + 1];
    if (JoinPath(path, sizeof path, ctx->workDir.c_str(), file) && PlatFileExists(path)) {
        TextCopyBounded(out, outSize, path);
        return;
    }
    Session* session = MacroSession(ctx);
    // Cleared first, so that a search that is not made, or leaves the buffer alone, is seen as
    // "not found" below and the bare name is used.
    out[0] = '\0';
    if (session != nullptr)
        PathSearchFile(session, "ZPATH.MACROS", file, out, outSize);
    if (out[0] == '\0')
        TextCopyBounded(out, outSize, file);
}

void WriteLine(FILE* f, const char* text)
{
    fputs(text, f);
    fputs("\r\n", f);
    // Flushed line by line, so the messages so far can be read while the file is still open.
    fflush(f);
}

// The first line of the error file: the path of the file of the first error.
void ReadFirstLine(const char* path, char* out, size_t outSize)
{
    out[0] = '\0';
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return;
    if (fgets(out, static_cast<int>(outSize), f) == nullptr)
        out[0] = '\0';
    fclose(f);
    // strcspn gives the index of the first CR or LF, or the full length if there is none, so an
    // empty or unterminated line is handled too.
    out[strcspn(out, "\r\n")] = '\0';
}

// The messages of the error file (its lines after the first), at most a
// few, one to a line.
std::string ErrorLines(const char* path)
{
    constexpr int kShownLines = 5;
    std::string text;
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return text;
    char line[MACRO_TEXT_MAX + MACRO_LITERAL_MAX + 64];
    int read = 0;
    int shown = 0;
    while (fgets(line, sizeof line, f) != nullptr) {
        line[strcspn(line, "\r\n")] = '\0';
        if (read++ == 0 || line[0] == '\0')
            continue;
        // The sixth message only triggers the dots: 7 messages show 5 and "...", exactly 5 show no
        // dots.
        if (shown++ == kShownLines) {
            text += "\n...";
            break;
        }
        text += (text.empty() ? "" : "\n") + std::string(line);
    }
    fclose(f);
    return text;
}

void ShowErrorFile(MacroCtx* ctx)
{
    Session* session = MacroSession(ctx);
    if (session == nullptr)
        return;
    if (SessBatchRun(session)) {
        // A batch run (/S) opens no source to merge the messages into: the
        // rest of its commands would act on that view instead of on the
        // file they were given for. The messages come in one box.
        std::string text = "Macro " + std::string(ctx->name.c_str()) + " failed:\n\n" +
                           ErrorLines(ctx->errorPath.c_str());
        MsgOut(session, text.c_str(), 1, BEEP_HAND);
        return;
    }
    bool is3270 = SessIs3270(session);
    const char* merging = is3270 ? "Stack" : "StackInCurrentSession";
    char command[MACRO_TEXT_MAX + 32];
    // The order matters: the failing source is opened first, because mergemsg and locate then act
    // on the current edit view. With any other setting the raw error file is browsed instead.
    if (strcmp(VarGetValue(session, "ZNEWEDITS"), merging) == 0) {
        char first[MACRO_TEXT_MAX + 1];
        ReadFirstLine(ctx->errorPath.c_str(), first, sizeof first);
        snprintf(command, sizeof command, "edit %s", first);
        if (session->frontEnd != nullptr)
            session->frontEnd->RunCommand(session, command, 0);
        snprintf(command, sizeof command, "mergemsg %s", ctx->errorPath.c_str());
        EditCommandRun(session, command);
        EditCommandRun(session, "top;locate special");
        return;
    }
    char message[400];
    snprintf(message, sizeof message,
             "Options, Editor, 'NewEdits' must be set to '%s' to enable merging of error messages with macro "
             "source.\n\nOtherwise we browse raw message file.",
             merging);
    MsgOut(session, message, 1, BEEP_ASTERISK);
    snprintf(command, sizeof command, "browse %s", ctx->errorPath.c_str());
    if (session->frontEnd != nullptr)
        session->frontEnd->RunCommand(session, command, 0);
}

} // namespace

MacroState* MacroStateNew(Session* session)
{
    auto* state = static_cast<MacroState*>(MemAlloc(sizeof(MacroState)));
    if (state != nullptr)
        state->owner = session;
    return state;
}

Session* MacroSession(const MacroCtx* ctx)
{
    return (ctx != nullptr && ctx->state != nullptr) ? ctx->state->owner : nullptr;
}

MacroCtx* MacroCtxNew()
{
    auto* ctx = static_cast<MacroCtx*>(MemAlloc(sizeof(MacroCtx)));
    if (ctx == nullptr)
        return nullptr;
    bool ok = true;
    // The loop goes on after a failure, so each pool field is assigned, if only with null, and
    // MacroCtxFree can take down a half-built context.
    for (const PoolRow& row : kCellPools) {
        ctx->*row.field = PoolCreate(row.name, row.cellSize);
        ok = ok && ctx->*row.field != nullptr;
    }
    ctx->textPool = NamedPoolCreate("CT_TEXT");
    if (!ok || ctx->textPool == nullptr) {
        MacroCtxFree(ctx);
        return nullptr;
    }
    return ctx;
}

// Everything allocated from the pools, including texts from MacroTextDup, is invalid afterwards.
// The state's running and file slots are not touched, so entries for this context have to be
// released separately.
void MacroCtxFree(MacroCtx* ctx)
{
    if (ctx == nullptr)
        return;
    if (ctx->errorFile != nullptr)
        fclose(ctx->errorFile);
    // Functions are single allocations rather than pool cells, so they are freed one by one, with
    // the link read before its record goes.
    auto* fn = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    while (fn != nullptr) {
        MacroFunction* next = fn->next;
        MemFree(fn);
        fn = next;
    }
    for (const PoolRow& row : kCellPools) {
        if (ctx->*row.field != nullptr)
            PoolDestroy(ctx->*row.field);
    }
    if (ctx->textPool != nullptr)
        NamedPoolDestroy(ctx->textPool);
    MemFree(ctx);
}

// Slot 0 is the macro now running and higher slots are its callers. When all slots are taken, the
// shift drops the oldest entry.
void MacroStackPush(MacroState* state, MacroCtx* ctx)
{
    if (state == nullptr)
        return;
    memmove(&state->running[1], &state->running[0], sizeof(MacroCtx*) * (MACRO_RUNNING_SLOTS - 1));
    state->running[0] = ctx;
}

void MacroStackPop(MacroState* state)
{
    if (state == nullptr)
        return;
    // Brings the caller back to slot 0. The regions overlap, which memmove allows and memcpy would
    // not.
    memmove(&state->running[0], &state->running[1], sizeof(MacroCtx*) * (MACRO_RUNNING_SLOTS - 1));
}

void MacroError(MacroCtx* ctx, const char* file, int line, int column, const char* text)
{
    if (ctx == nullptr)
        return;
    // This status is what stops the lexer's loops. lastError keeps the latest text, while the
    // error file gathers all of them.
    ctx->status = -1;
    ctx->lastError.Set(text);
    // A batch run (/S) whose macro failed does not end as a success.
    if (Session* session = MacroSession(ctx); session != nullptr && SessBatchRun(session))
        SessSetBatchFailed(session, 1);
    bool opened = false;
    if (ctx->errorFile == nullptr) {
        ctx->errorFile = OpenErrorFile(ctx);
        opened = ctx->errorFile != nullptr;
    }
    char resolved[MACRO_TEXT_MAX + 1];
    ResolveErrorFile(ctx, file != nullptr ? file : "Unknown file", resolved, sizeof resolved);
    // Written only by the call that opened the file, so the first line names the file of the first
    // error. ReadFirstLine and ErrorLines depend on that layout.
    if (opened)
        WriteLine(ctx->errorFile, resolved);
    char message[MACRO_TEXT_MAX + MACRO_LITERAL_MAX + 64];
    // For example "C:\m\a.mac(12,5) unexpected end of file", with the line before the column.
    snprintf(message, sizeof message, "%s(%d,%d) %s", resolved, line, column, text);
    if (ctx->errorFile != nullptr)
        WriteLine(ctx->errorFile, message);
    else if (MacroSession(ctx) != nullptr)
        MsgOut(MacroSession(ctx), message, 1, BEEP_ASTERISK);
}

void MacroErrorFmt(MacroCtx* ctx, const char* file, int line, int column, const char* format, ...)
{
    // A longer message is cut to MACRO_LITERAL_MAX characters by vsnprintf.
    char text[MACRO_LITERAL_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MacroError(ctx, file, line, column, text);
}

// Takes over the context: the caller must not use it afterwards. Without an error file there is
// nothing to show here, as MacroError has already put its messages in boxes where a session
// exists.
void MacroCompileErrorShow(MacroCtx* ctx)
{
    if (ctx == nullptr)
        return;
    if (ctx->errorFile != nullptr) {
        fclose(ctx->errorFile);
        // Cleared so that MacroCtxFree does not close the file a second time.
        ctx->errorFile = nullptr;
        ShowErrorFile(ctx);
    }
    MacroCtxFree(ctx);
}

// Returns the lowest free index, where 0 is a valid slot, or -1. On -1 the file has not been
// stored or closed and stays with the caller.
int MacroFileSlotTake(MacroState* state, MacroCtx* owner, FILE* file)
{
    if (state == nullptr || file == nullptr)
        return -1;
    for (int i = 0; i < MACRO_FILE_SLOTS; i++) {
        if (state->files[i] == nullptr) {
            state->files[i] = file;
            state->fileOwners[i] = owner;
            return i;
        }
    }
    return -1;
}

void MacroFileSlotsClose(MacroState* state, MacroCtx* owner)
{
    if (state == nullptr)
        return;
    for (int i = 0; i < MACRO_FILE_SLOTS; i++) {
        // Slots are shared by the macros of one state, so the owner test keeps a macro that ends
        // from closing the files of the one that called it.
        if (state->files[i] != nullptr && state->fileOwners[i] == owner) {
            fclose(state->files[i]);
            state->files[i] = nullptr;
            state->fileOwners[i] = nullptr;
        }
    }
}

// The source needs no terminator, since exactly length bytes are copied and a NUL is added. Length
// 0 gives an empty text, not null. The block belongs to the context's text pool and is not freed
// singly here.
char* MacroTextDup(MacroCtx* ctx, const char* text, int32_t length)
{
    if (ctx == nullptr || text == nullptr || length < 0)
        return nullptr;
    auto* block = static_cast<char*>(NamedPoolAlloc(ctx->textPool, MemRoundUp8(length + 1)));
    if (block == nullptr)
        return nullptr;
    memcpy(block, text, static_cast<size_t>(length));
    block[length] = '\0';
    return block;
}
