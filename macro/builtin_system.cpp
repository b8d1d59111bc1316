// The built-ins that reach the program around the macro: the clock, the
// process environment, messages, the statement trace switch and the
// service door RYXSERVICE.
#include <cctype>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <string>

#include "core/front_end.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/session.h"
#include "macro/builtin_call.h"
#include "macro/builtins.h"
#include "macro/interpreter.h"

namespace {

// An answer can hold at most 1023 characters, because BuiltinRyxService overwrites the last byte
// with the terminator.
constexpr int kServiceArea = 1024;
// The limit counts the name, the '=' and the value, but not the terminator: a 4-character name
// with a value of 1017 gives 1022 and passes, while a value of 1018 is refused.
constexpr size_t kEnvPairMax = 1022;

} // namespace

const char* BuiltinDate(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    (void)ctx, (void)fn, (void)node;
    PlatTime t = PlatLocalTime();
    char text[64];
    // The year is unpadded and the other fields take at least two digits, so a macro can split on
    // blanks: 7 March 2024, 09:05:00 becomes "2024 03 07 09 05 00".
    snprintf(text, sizeof text, "%d %02d %02d %02d %02d %02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return BuiltinResult(text);
}

const char* BuiltinTime(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    (void)ctx, (void)fn, (void)node;
    return BuiltinResult(std::to_string(static_cast<long long>(time(nullptr))));
}

const char* BuiltinGetEnv(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.AtLeast(1, "RUNTIME: one parameter required, P1=environment-variable-name"))
        return BuiltinEmpty();
    std::string name = call.Text(0);
    if (name.empty())
        return BuiltinEmpty();
    const char* value = getenv(name.c_str());
    // A variable that is not set and one set to the empty text look the same to the macro.
    return BuiltinResult(value != nullptr ? value : "");
}

const char* BuiltinPutEnv(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.AtLeast(2, "RUNTIME: two parameters required,  P1=environment-variable-name  P2=value"))
        return "ERROR";
    std::vector<std::string> v = call.Texts(2);
    // A name holding '=' would set another variable than the one named.
    if (v[0].empty() || v[0].find('=') != std::string::npos || v[0].size() + v[1].size() + 1 > kEnvPairMax)
        return "ERROR";
    std::string pair = v[0] + "=" + v[1];
    // The environment keeps the text it is given.
    char* kept = strdup(pair.c_str());
    // After a success the environment points into this block, so it must not be freed or changed
    // here; `pair` could not serve because it ends with the call.
    if (kept == nullptr || putenv(kept) != 0)
        return "ERROR";
    return "OK";
}

const char* BuiltinMsg(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=message-text"))
        return BuiltinEmpty();
    std::string text = call.Text(0);
    Session* session = call.session();
    if (text.empty() || session == nullptr)
        return BuiltinEmpty();
    // Only a 3270 session with a front end is asked through it, and the answer is dropped; any
    // other session gets the text through MsgOut.
    if (SessIs3270(session) && SessFrontEnd(session) != nullptr)
        SessFrontEnd(session)->Ask(session, text.c_str(), "RYX Macro", ASK_OK);
    else
        MsgOut(session, text.c_str(), 1, BEEP_ASTERISK);
    return BuiltinEmpty();
}

const char* BuiltinTrace(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=number, 'on' or 'off'"))
        return BuiltinEmpty();
    std::string value = call.Text(0);
    // The trace switch belongs to the calling function, and MacroExecute reads it before each
    // statement, so a change takes effect from that function's next statement. A call from a
    // global initialiser has no function and changes nothing.
    if (fn == nullptr)
        return BuiltinEmpty();
    // The first character alone makes the parameter a count: "12abc" gives 12, since the
    // conversion stops at the first non-digit, while "-5" ends in the error at the bottom.
    if (!value.empty() && value[0] >= '0' && value[0] <= '9') {
        int32_t n = MacroTextToInt(value.c_str());
        if (n == 0) {
            call.Fail("RUNTIME: zero not a valid trace count");
            return BuiltinEmpty();
        }
        fn->traceCount = n;
        fn->traceOn = 1;
        // This flag tells a counted trace from a plain 'on', which also sets traceOn but keeps the
        // count at 0.
        fn->countedTrace = 1;
    } else if (value == "on" || value == "ON") {
        // Just the two spellings tested match; "On" falls through to the error and leaves the
        // trace state as it was.
        fn->traceOn = 1;
        fn->traceCount = 0;
        fn->countedTrace = 0;
    } else if (value == "off" || value == "OFF") {
        fn->traceOn = 0;
        fn->traceCount = 0;
        fn->countedTrace = 0;
    } else {
        call.Fail("RUNTIME: parm1 must be NUMBER, 'on', or 'off'.");
    }
    return BuiltinEmpty();
}

const char* BuiltinRyxService(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.AtLeast(1, "RUNTIME: one parm required: P1=service-selector, P2=optional, P3=optional"))
        return BuiltinEmpty();
    std::string selector = call.Text(0);
    for (char& c : selector)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // A variable passed as the selector holds the upper-case text afterwards.
    call.Set(call.Target(0), selector);
    if (selector.empty())
        return BuiltinEmpty();
    // The count keeps an omitted parameter apart from an empty one: the handler gets null for the
    // first and "" for the second.
    bool hasP2 = call.Count() >= 2;
    bool hasP3 = call.Count() >= 3;
    std::string p2 = hasP2 ? call.Text(1) : std::string();
    std::string p3 = hasP3 ? call.Text(2) : std::string();
    MacroServiceHandler service = MacroService();
    // Fetching the parameters may have failed, so the status is tested once here, before the
    // handler can act on incomplete values.
    if (service == nullptr || ctx->status != 0)
        return BuiltinEmpty();
    // The area starts zeroed, so a handler that writes nothing yields the empty text.
    char area[kServiceArea] = {};
    service(call.session(), selector.c_str(), area, hasP2 ? p2.c_str() : nullptr, hasP3 ? p3.c_str() : nullptr);
    area[kServiceArea - 1] = '\0';
    return BuiltinResult(area);
}
