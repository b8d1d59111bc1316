/*
 * Turns a command line into a finished macro run. MacroRun substitutes file names, splits the line
 * into name and parameters, then looks for a compiled context in the session's MacroState, which
 * is created on first use. On a miss the source is located, read, lexed and parsed, and the first
 * function is started on an activation record. Errors travel as the context's status, so a context
 * must stay alive until its status has been read. MacroSourceExists shares the lookup helpers but
 * stops before reading the source.
 */
#include "macro/macro_run.h"

#include <cctype>
#include <cstring>

#include "core/file_vars.h"
#include "core/front_end.h"
#include "core/memory.h"
#include "core/messages.h"
#include "core/path_search.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "macro/interpreter.h"
#include "macro/lexer.h"
#include "macro/macro_context.h"
#include "macro/macro_vars.h"
#include "macro/parser.h"
#include "macro/source_reader.h"

namespace {

// Callers must test for null: when no state can be made, null is stored in the session and the
// next call tries again.
MacroState* StateOf(Session* session)
{
    auto* state = static_cast<MacroState*>(SessCurMacro(session));
    if (state == nullptr) {
        state = MacroStateNew(session);
        SessSetCurMacro(session, state);
    }
    return state;
}

// The name is compared with its case as typed, while the source file name is upper-cased. So foo
// and FOO read the same source but are cached as two contexts.
MacroCtx* CacheFind(MacroState* state, const char* name)
{
    for (auto* ctx = static_cast<MacroCtx*>(SListNext(&state->cache)); ctx != nullptr; ctx = ctx->next) {
        if (strcmp(ctx->name.c_str(), name) == 0)
            return ctx;
    }
    return nullptr;
}

// The work directory: the context directory, except on the desktop folder,
// where the folder temp in the root of the installation drive is used.
void SetWorkDir(Session* session, MacroCtx* ctx, const char* contextDir)
{
    char upper[MACRO_TEXT_MAX + 1] = "";
    TextCopyBounded(upper, sizeof upper, contextDir);
    for (char* p = upper; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    // Adding 2 skips the drive letter and colon, so the folder matches on any drive; the length
    // test keeps the pointer inside the text. C:\Windows\Desktop matches, a folder below it does
    // not.
    if (strlen(upper) >= 2 && strcmp(upper + 2, "\\WINDOWS\\DESKTOP") == 0) {
        char temp[MACRO_TEXT_MAX + 1];
        snprintf(temp, sizeof temp, "%stemp", SessInstallRoot(session));
        ctx->workDir.Set(temp);
        return;
    }
    ctx->workDir.Set(contextDir);
}

// The work directory wins over ZPATH.MACROS, and SetWorkDir must have run before. A joined path
// that does not fit the buffer is skipped rather than tried in cut form.
void FindSource(Session* session, MacroCtx* ctx, const char* fileName)
{
    char path[MACRO_TEXT_MAX + 1];
    int n = snprintf(path, sizeof path, "%s\\%s", ctx->workDir.c_str(), fileName);
    if (n >= 0 && static_cast<size_t>(n) < sizeof path && PlatFileExists(path)) {
        ctx->sourcePath.Set(path);
        return;
    }
    PathSearchFile(session, "ZPATH.MACROS", fileName, path, sizeof path);
    ctx->sourcePath.Set(path);
}

// Puts the program's argc and argv at the head of the globals before parsing starts. Prepending
// argv first leaves argc as the first entry.
bool DeclareArguments(MacroCtx* ctx)
{
    MacroVar* argc = VarNew(ctx, "argc");
    MacroVar* argv = VarNew(ctx, "argv");
    if (argc == nullptr || argv == nullptr)
        return false;
    argc->type = MVAR_INT;
    argc->isGlobal = 1;
    argv->type = MVAR_TEXT;
    argv->isArray = 1;
    argv->isGlobal = 1;
    argv->isPointer = 1;
    ListPrepend(&ctx->globals, argv);
    ListPrepend(&ctx->globals, argc);
    return true;
}

} // namespace

MacroCtx* MacroCompile(Session* session, MacroState* state, const char* name, const char* contextDir)
{
    MacroCtx* ctx = MacroCtxNew();
    if (ctx == nullptr) {
        MsgOut(session, "Not enough memory to compile the macro.", 1, BEEP_HAND);
        return nullptr;
    }
    SetWorkDir(session, ctx, contextDir);
    ctx->name.Set(name);
    ctx->state = state;
    // Room for the longest name, its extension and the NUL: 31 + 2 + 1 = 34. Callers must keep
    // names within MACRO_NAME_MAX or the extension is cut.
    char fileName[MACRO_NAME_MAX + 3];
    snprintf(fileName, sizeof fileName, "%s.C", name);
    for (char* p = fileName; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    FindSource(session, ctx, fileName);
    // Errors go to the error file; only when it cannot be made do they come
    // as boxes, and then a broken source gives a few and a count.
    MsgReaderBudget budget(session, fileName);
    if (MacroInclude(ctx, fileName) != 0) {
        ctx->status = -1;
        return ctx;
    }
    MacroLex(ctx);
    if (ctx->status != 0)
        return ctx;
    if (!DeclareArguments(ctx)) {
        ctx->status = -1;
        return ctx;
    }
    MacroParseProgram(ctx);
    if (ctx->status != 0)
        return ctx;
    // Tokens are needed only up to the parse. The pool pointer and the list are reset together so
    // that nothing reaches into the destroyed pool later; a failed compile leaves the pool to
    // MacroCtxFree.
    PoolDestroy(ctx->tokenPool);
    ctx->tokenPool = nullptr;
    ctx->tokens = ListHead{};
    return ctx;
}

namespace {

// Starts the first function in source order, whatever its name. A source without functions returns
// with the status unchanged. When no activation record is left, the error is placed at the entry's
// first statement if that has a line, and MacroError sets the status that MacroRun returns.
void Run(MacroCtx* ctx)
{
    auto* entry = static_cast<MacroFunction*>(SListNext(&ctx->functions));
    if (entry == nullptr)
        return;
    auto* first = reinterpret_cast<PcodeNode*>(entry->body.first);
    if (PswAlloc(ctx, entry, first) == nullptr) {
        if (first != nullptr && first->line > 0)
            MacroError(ctx, first->file.c_str(), first->line, first->column,
                       "RUNTIME: out of PSWs, look for infinite recursion or circularity");
        else
            MacroError(ctx, "Unknown file", 1, 1, "RUNTIME: out of PSWs, look for infinite recursion or circularity");
        return;
    }
    // A cached context still carries the flags of its previous run; an abort set by Cancel in the
    // trace prompt would otherwise still be set here.
    ctx->abort = 0;
    ctx->executeDepth = 0;
    entry->returning = 0;
    MacroStart(ctx);
}

// Skips leading blanks and semicolons, ends the name at the first blank and drops the blanks
// before the parameters: "; foo  a b" gives foo and "a b". Only a blank ends the name. The
// caller's buffers must hold MACRO_NAME_MAX and MACRO_TEXT_MAX characters plus the NUL, since the
// lengths are checked against these.
bool SplitCommand(Session* session, const char* text, char* name, char* params)
{
    const char* p = text;
    while (*p == ' ' || *p == ';')
        p++;
    const char* end = p;
    while (*end != '\0' && *end != ' ')
        end++;
    size_t length = static_cast<size_t>(end - p);
    if (length == 0)
        return false;
    if (length > MACRO_NAME_MAX) {
        char upper[MACRO_COMMAND_MAX + 3];
        snprintf(upper, sizeof upper, "%.*s.C", static_cast<int>(length), p);
        for (char* q = upper; *q != '\0'; q++)
            *q = static_cast<char>(toupper(static_cast<unsigned char>(*q)));
        MsgOutFmt(session, 1, BEEP_HAND, "Macro source file name too long, %s", upper);
        return false;
    }
    memcpy(name, p, length);
    name[length] = '\0';
    while (*end == ' ')
        end++;
    if (strlen(end) > MACRO_TEXT_MAX) {
        MsgOutFmt(session, 1, BEEP_HAND, "Parameters of macro %s exceed 255 characters.", name);
        return false;
    }
    strcpy(params, end);
    return true;
}

} // namespace

int MacroRun(Session* session, const char* text)
{
    if (session == nullptr || text == nullptr)
        return -1;
    MacroState* state = StateOf(session);
    if (state == nullptr)
        return -1;
    char line[MACRO_COMMAND_MAX + 1];
    if (!SubstituteFileVars(session, text, line, sizeof line)) {
        MsgOut(session, "Macro command exceeds 511 characters after file-name substitution.", 1, BEEP_HAND);
        return -1;
    }
    char contextDir[MACRO_TEXT_MAX + 1] = "";
    if (session->frontEnd != nullptr)
        session->frontEnd->ContextDirectory(session, contextDir, sizeof contextDir);
    char name[MACRO_NAME_MAX + 1];
    char params[MACRO_TEXT_MAX + 1];
    if (!SplitCommand(session, line, name, params))
        return -1;

    MacroCtx* ctx = CacheFind(state, name);
    // A macro that starts itself again while it runs gets a copy of its own,
    // so that neither run frees what the other executes in.
    bool privateCopy = ctx != nullptr && ctx->activeRuns > 0;
    if (ctx == nullptr || privateCopy) {
        ctx = MacroCompile(session, state, name, contextDir);
        if (ctx == nullptr)
            return -1;
        if (ctx->status != 0) {
            int status = ctx->status;
            MacroCompileErrorShow(ctx);
            return status;
        }
        // Only a context that compiled without error gets here. A private copy stays out of the
        // cache, so lookups keep finding the first one.
        if (!privateCopy)
            SListAppend(&state->cache, ctx);
    }

    // Set on every run, because a cached context still holds the parameters of the run before.
    ctx->params.Set(params);
    MacroStackPush(state, ctx);
    ctx->activeRuns++;
    Run(ctx);
    ctx->activeRuns--;
    // Copied now because MacroCompileErrorShow frees the context before the return.
    int status = ctx->status;
    MacroFileSlotsClose(state, ctx);
    MacroStackPop(state);
    // Keeping the context takes a clean status, caching not switched off and no private copy. With
    // ZCACHE.MACROS set to FALSE, even a successful run goes on to be removed and freed.
    if (status == 0 && strcmp(VarGetValue(session, "ZCACHE.MACROS"), "FALSE") != 0 && !privateCopy)
        return 0;
    SListRemove(&state->cache, ctx);
    MacroCompileErrorShow(ctx);
    return status;
}

// Uses a temporary context only to hold the work directory and the source path, and frees it on
// the way out. A missing state is no failure here; the search on disk still decides.
bool MacroSourceExists(Session* session, const char* name)
{
    if (session == nullptr || name == nullptr || name[0] == '\0' || strlen(name) > MACRO_NAME_MAX)
        return false;
    MacroState* state = StateOf(session);
    if (state != nullptr && CacheFind(state, name) != nullptr)
        return true;
    char contextDir[MACRO_TEXT_MAX + 1] = "";
    if (session->frontEnd != nullptr)
        session->frontEnd->ContextDirectory(session, contextDir, sizeof contextDir);
    MacroCtx* ctx = MacroCtxNew();
    if (ctx == nullptr)
        return false;
    SetWorkDir(session, ctx, contextDir);
    char fileName[MACRO_NAME_MAX + 3];
    snprintf(fileName, sizeof fileName, "%s.C", name);
    for (char* p = fileName; *p != '\0'; p++)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    FindSource(session, ctx, fileName);
    // FindSource stores the path without checking the outcome of the path search, so the file
    // itself is tested here.
    const bool found = ctx->sourcePath.c_str()[0] != '\0' && PlatFileExists(ctx->sourcePath.c_str());
    MacroCtxFree(ctx);
    return found;
}
