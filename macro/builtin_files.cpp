// The file built-ins: 32 file slots shared by the macros of a window (a
// handle is the slot number from 1), records read and written a line at a
// time, and copying, deleting and testing files. A name without ':' or '\'
// is taken relative to the macro's work directory (FILECOPY: to the folder
// of the file being edited).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "filelist/file_copy.h"
#include "filelist/file_ops.h"
#include "macro/builtin_call.h"
#include "macro/builtins.h"
#include "macro/macro_context.h"

namespace {

constexpr size_t kPathMax = 255;
constexpr int kRecordMax = 1022;

bool IsRelative(const std::string& name)
{
    return name.find(':') == std::string::npos && name.find('\\') == std::string::npos;
}

// The full path of a name; "" when it would be longer than a path may be.
std::string FullName(MacroCtx* ctx, const std::string& name)
{
    std::string path = IsRelative(name) ? std::string(ctx->workDir.c_str()) + "\\" + name : name;
    return path.size() > kPathMax ? std::string() : path;
}

// The open mode of a stream: r, w or a, then an optional + and an optional
// b or t (either order of the two). Anything else never reaches the C
// runtime, whose check of a bad mode would end the program.
bool ModeIsValid(const std::string& mode)
{
    static const char* const kForms[] = {"", "+", "b", "t", "+b", "+t", "b+", "t+"};
    if (mode.empty() || strchr("rwa", mode[0]) == nullptr)
        return false;
    std::string rest = mode.substr(1);
    for (const char* form : kForms) {
        if (rest == form)
            return true;
    }
    return false;
}

// True when a mode opens for writing: w, a, or any mode with +.
bool ModeWrites(const std::string& mode)
{
    return mode[0] != 'r' || mode.find('+') != std::string::npos;
}

// A file whose read-only attribute is set is not opened for writing, as
// SAVE does not write it: under Wine a process of the machine's owner
// would open it all the same, the attribute being only the file's mode.
bool WriteRefused(const std::string& path, const std::string& mode)
{
    PlatFileInfo info;
    return ModeWrites(mode) && PlatFileStat(path.c_str(), &info) && (info.attributes & PLAT_ATTR_READONLY) != 0;
}

FILE* SlotFile(MacroCtx* ctx, int32_t handle)
{
    if (ctx->state == nullptr || handle < 1 || handle > MACRO_FILE_SLOTS)
        return nullptr;
    return ctx->state->files[handle - 1];
}

bool HasFreeSlot(MacroState* state)
{
    if (state == nullptr)
        return false;
    for (FILE* file : state->files) {
        if (file == nullptr)
            return true;
    }
    return false;
}

bool HasWildcard(const std::string& path)
{
    return path.find_first_of("*?") != std::string::npos;
}

// Copies a set (a wildcard pattern or a folder) into a folder with the file
// list's tree copy, and so with its protections: no copy of a folder into
// itself, no links followed, ZCOPY.OVERWRITE obeyed, no dot-files.
bool CopySet(BuiltinCall& call, const std::string& source, const std::string& to)
{
    Session* session = call.session();
    if (session == nullptr)
        return false;
    if (!HasWildcard(source)) {
        if (PathInsideTree(source.c_str(), to.c_str())) {
            call.Fail("RUNTIME: not allowed to copy directory into itself or its own subdirectory");
            return false;
        }
        return DirCopyTree(session, source.c_str(), to.c_str()) == 0;
    }
    size_t slash = source.find_last_of('\\');
    std::string folder = slash == std::string::npos ? std::string(".") : source.substr(0, slash);
    std::string pattern = slash == std::string::npos ? source : source.substr(slash + 1);
    return DirCopyMatching(session, folder.c_str(), pattern.c_str(), to.c_str()) == 0;
}

} // namespace

const char* BuiltinFileOpen(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=file-name, P2=open-mode"))
        return "0";
    std::vector<std::string> v = call.Texts(2);
    if (v[0].empty() || v[1].empty())
        return "0";
    if (!ModeIsValid(v[1])) {
        MsgOutFmt(call.session(), 1, 2,
                  "FILEOPEN: open mode '%.40s' is not valid: r, w or a, then an optional + and b or t.",
                  v[1].c_str());
        return "0";
    }
    std::string path = FullName(ctx, v[0]);
    if (path.empty() || !HasFreeSlot(ctx->state) || WriteRefused(path, v[1]))
        return "0";
    FILE* file = fopen(path.c_str(), v[1].c_str());
    if (file == nullptr)
        return "0";
    int slot = MacroFileSlotTake(ctx->state, ctx, file);
    if (slot < 0) {
        fclose(file);
        return "0";
    }
    return BuiltinResult(std::to_string(slot + 1));
}

const char* BuiltinFileClose(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=file-handle"))
        return BuiltinEmpty();
    int32_t handle = call.Number(0);
    FILE* file = SlotFile(ctx, handle);
    if (file != nullptr) {
        fclose(file);
        ctx->state->files[handle - 1] = nullptr;
        ctx->state->fileOwners[handle - 1] = nullptr;
    }
    return BuiltinEmpty();
}

const char* BuiltinFileRecRead(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=file-handle, P2=record-receiver-buf"))
        return "ERROR";
    if (!call.IsVarRef(1)) {
        call.Fail("RUNTIME: P2 must be a VAR");
        return "ERROR";
    }
    int32_t handle = call.Number(0);
    MacroVar* target = call.Target(1);
    if (target == nullptr) {
        call.Fail("RUNTIME: P2, unable to resolve var reference");
        return "ERROR";
    }
    FILE* file = SlotFile(ctx, handle);
    if (file == nullptr) {
        call.Fail("RUNTIME: P1 is not a valid file handle");
        return "ERROR";
    }
    char line[kRecordMax + 1];
    if (fgets(line, sizeof line, file) == nullptr) {
        call.Set(target, "");
        return feof(file) ? "EOF" : "ERROR";
    }
    char* lf = strchr(line, '\n');
    if (lf != nullptr)
        *lf = '\0';
    call.Set(target, line);
    return "OK";
}

const char* BuiltinFileRecWrite(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=file-handle, P2=record"))
        return "ERROR";
    std::vector<std::string> v = call.Texts(2);
    FILE* file = SlotFile(ctx, MacroTextToInt(v[0].c_str()));
    if (file == nullptr) {
        call.Fail("RUNTIME: P1 is not a valid file handle");
        return "ERROR";
    }
    bool ok = fwrite(v[1].data(), 1, v[1].size(), file) == v[1].size();
    ok = fputc('\n', file) != EOF && ok;
    return ok ? "OK" : "ERROR";
}

const char* BuiltinFileCopy(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=source-file-name, P2=target-file-name"))
        return "ERROR";
    std::vector<std::string> v = call.Texts(2);
    if (v[0].empty() || v[1].empty())
        return "ERROR";
    std::string folder = call.session() != nullptr ? VarGetValue(call.session(), "ZDSNPATH") : "";
    static const char* const kNotQualified[] = {
        "RUNTIME: source-file-name must be fully qualified when edit/browse not active.",
        "RUNTIME: target-file-name must be fully qualified when edit/browse not active.",
    };
    for (int i = 0; i < 2; i++) {
        if (!IsRelative(v[i]))
            continue;
        if (folder.empty()) {
            call.Fail(kNotQualified[i]);
            return "ERROR";
        }
        v[i] = folder + (folder.back() == '\\' ? "" : "\\") + v[i];
    }
    if (v[0].size() > kPathMax || v[1].size() > kPathMax)
        return "ERROR";
    const std::string& source = v[0];
    std::string target = v[1];
    bool targetIsDir = PlatIsDirectory(target.c_str());
    if (HasWildcard(source) || PlatIsDirectory(source.c_str())) {
        if (!targetIsDir) {
            call.Fail("RUNTIME: not allowed to copy directory to file");
            return "ERROR";
        }
        return CopySet(call, source, target) ? "OK" : "ERROR";
    }
    if (targetIsDir) {
        size_t slash = source.find_last_of('\\');
        target += (target.back() == '\\' ? "" : "\\") + source.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    return PlatFileCopy(source.c_str(), target.c_str(), true) ? "OK" : "ERROR";
}

const char* BuiltinFileDelete(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=file-spec"))
        return "ERROR";
    std::string name = call.Text(0);
    if (name.empty())
        return "ERROR";
    std::string path = FullName(ctx, name);
    if (path.empty())
        return "ERROR";
    if (!PlatFileExists(path.c_str()))
        return "OK";
    return PlatFileDelete(path.c_str()) && !PlatFileExists(path.c_str()) ? "OK" : "ERROR";
}

const char* BuiltinFileExist(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=file-spec"))
        return "FALSE";
    std::string name = call.Text(0);
    if (name.empty())
        return "FALSE";
    std::string path = FullName(ctx, name);
    return !path.empty() && PlatFileExists(path.c_str()) ? "TRUE" : "FALSE";
}

const char* BuiltinFileIsDir(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=file-spec"))
        return "FALSE";
    std::string name = call.Text(0);
    return !name.empty() && PlatIsDirectory(name.c_str()) ? "TRUE" : "FALSE";
}

// The file is printed straight through the file operations: its name never
// becomes part of a command line, where a ';' in it could run commands of
// its own.
const char* BuiltinFilePrint(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=file-name"))
        return BuiltinEmpty();
    std::string name = call.Text(0);
    if (name.empty() || call.session() == nullptr)
        return BuiltinEmpty();
    std::string path = FullName(ctx, name);
    if (!path.empty())
        FileOpPrint(call.session(), path.c_str());
    return BuiltinEmpty();
}
