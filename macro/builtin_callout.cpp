// Library call-outs: DLLEPREGISTER loads a library by name and keeps one of
// its exported entry points in the context's registry; DLLEPCALL calls it
// with 0 to 8 texts (each passed as the address of a zero-terminated text)
// and, when the entry was registered as returning a text, copies that text.
#include <cstring>
#include <string>

#include "core/platform.h"
#include "macro/builtin_call.h"
#include "macro/builtins.h"

namespace {

using Text = const char*;
// One function type per argument count: an entry point is called exactly as
// it was declared, with no argument it does not take.
using Call0 = Text (*)();
using Call1 = Text (*)(Text);
using Call2 = Text (*)(Text, Text);
using Call3 = Text (*)(Text, Text, Text);
using Call4 = Text (*)(Text, Text, Text, Text);
using Call5 = Text (*)(Text, Text, Text, Text, Text);
using Call6 = Text (*)(Text, Text, Text, Text, Text, Text);
using Call7 = Text (*)(Text, Text, Text, Text, Text, Text, Text);
using Call8 = Text (*)(Text, Text, Text, Text, Text, Text, Text, Text);

// The raw value the entry point returned (a text's address, or an integer
// that is not looked at).
Text CallEntry(void* address, const std::vector<std::string>& args)
{
    Text a[MACRO_DLL_PARMS_MAX] = {};
    for (size_t i = 0; i < args.size() && i < MACRO_DLL_PARMS_MAX; i++)
        a[i] = args[i].c_str();
    switch (args.size()) {
    case 0: return reinterpret_cast<Call0>(address)();
    case 1: return reinterpret_cast<Call1>(address)(a[0]);
    case 2: return reinterpret_cast<Call2>(address)(a[0], a[1]);
    case 3: return reinterpret_cast<Call3>(address)(a[0], a[1], a[2]);
    case 4: return reinterpret_cast<Call4>(address)(a[0], a[1], a[2], a[3]);
    case 5: return reinterpret_cast<Call5>(address)(a[0], a[1], a[2], a[3], a[4]);
    case 6: return reinterpret_cast<Call6>(address)(a[0], a[1], a[2], a[3], a[4], a[5]);
    case 7: return reinterpret_cast<Call7>(address)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    default: return reinterpret_cast<Call8>(address)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    }
}

constexpr size_t kLibraryNameMax = 255;
constexpr size_t kEntryNameMax = 31;

} // namespace

const char* DllEpRegister(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(4, "RUNTIME: four parameters required, P1=DLL-name, P2=EP-name, P3=return-bool, "
                         "P4=parm-count"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(4);
    int32_t count = MacroTextToInt(v[3].c_str());
    if (v[0].empty() || v[1].empty() || v[2].empty())
        return BuiltinEmpty();
    for (int32_t i = 0; i < ctx->libraryCount; i++) {
        const DllEpEntry& e = ctx->libraryEntries[i];
        if (v[0] == e.library.c_str() && v[1] == e.entryPoint.c_str())
            return BuiltinResult(std::to_string(i + 1));
    }
    // Names that the registry could not keep whole would be kept cut, and a
    // later registration would then find the wrong entry.
    PlatLibrary* library = v[0].size() <= kLibraryNameMax ? PlatLibraryLoad(v[0].c_str()) : nullptr;
    if (library == nullptr) {
        call.Fail("RUNTIME: DLL not found");
        return BuiltinEmpty();
    }
    void* address = v[1].size() <= kEntryNameMax ? PlatLibrarySymbol(library, v[1].c_str()) : nullptr;
    if (address == nullptr) {
        call.Fail("RUNTIME: DLL found but entrypoint not found");
        return BuiltinEmpty();
    }
    if (v[2] != "TRUE" && v[2] != "FALSE") {
        call.Fail("RUNTIME: 'returns' parm must be 'TRUE' or 'FALSE'");
        return BuiltinEmpty();
    }
    if (ctx->libraryCount >= MACRO_DLL_SLOTS) {
        call.Fail("RUNTIME: DLL entrypoint registry full");
        return BuiltinEmpty();
    }
    DllEpEntry& entry = ctx->libraryEntries[ctx->libraryCount++];
    entry.address = address;
    entry.parmCount = count;
    entry.returnsText = v[2] == "TRUE" ? 1 : 0;
    entry.library.Set(v[0].c_str());
    entry.entryPoint.Set(v[1].c_str());
    return BuiltinResult(std::to_string(ctx->libraryCount));
}

const char* DllEpCall(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.AtLeast(1, "RUNTIME: one parameter required, P1=DLL-entrypoint-handle (see DllEpRegister)"))
        return BuiltinEmpty();
    int32_t handle = call.Number(0);
    if (handle < 1 || handle > MACRO_DLL_SLOTS) {
        call.Fail("RUNTIME: invalid DLL entrypoint handle value");
        return BuiltinEmpty();
    }
    const DllEpEntry& entry = ctx->libraryEntries[handle - 1];
    if (handle > ctx->libraryCount || entry.address == nullptr) {
        call.Fail("RUNTIME: DLL entrypoint handle refers to NULL entrypoint");
        return BuiltinEmpty();
    }
    std::vector<std::string> args;
    for (int i = 1; i < call.Count() && i <= MACRO_DLL_PARMS_MAX; i++)
        args.push_back(call.Text(i));
    if (ctx->status != 0)
        return BuiltinEmpty();
    if (static_cast<int32_t>(args.size()) != entry.parmCount) {
        call.Fail("RUNTIME: number of parms passed does not match DLL entrypoint registry entry");
        return BuiltinEmpty();
    }
    Text value = CallEntry(entry.address, args);
    // Only an entry that returns a text has its return value read.
    if (entry.returnsText == 0 || value == nullptr)
        return BuiltinEmpty();
    return BuiltinResult(std::string(value, strnlen(value, BUILTIN_RESULT_MAX)));
}
