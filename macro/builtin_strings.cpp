// The string built-ins and NEGATE. Columns are 1-based; numbers are read
// the way the language reads them; booleans are "TRUE" and "FALSE".
#include <algorithm>
#include <cstring>
#include <string>

#include "macro/builtin_call.h"
#include "macro/builtins.h"
#include "macro/macro_vars.h"

namespace {

// Reads a macro call's operands into strings of their own, works on those copies, and then either
// hands back a text or stores the changed text in the variable named by P1. The argument count is
// checked before an operand is read, and a wrong count ends the call with a fixed fallback such as
// "0", "FALSE" or an empty text. Families that differ in one detail share a helper, which takes
// that detail as a function pointer or a flag. Computed results go through the single shared
// result text, so a caller must use one before the next built-in runs. This limit of 1023
// characters bounds the texts built here and is a size_t so that it compares directly with string
// sizes.
constexpr size_t kMax = BUILTIN_RESULT_MAX;

// Both answers are literals, so unlike a computed result they stay valid after the next built-in
// has run.
const char* Bool(bool value)
{
    return value ? "TRUE" : "FALSE";
}

// Shortens its own by-value copy, so the caller's string is untouched. A text of 1023 characters
// passes whole, and one of 1024 loses its last character.
std::string Cut(std::string text)
{
    if (text.size() > kMax)
        text.resize(kMax);
    return text;
}

// The digits land in the shared result text, so a second call overwrites what an earlier returned
// pointer shows.
const char* Number(long long value)
{
    return BuiltinResult(std::to_string(value));
}

// These tests compare ASCII ranges and ignore the locale, so an accented letter or any other byte
// above 127 belongs to no class. The parameter is unsigned because a plain char may be negative
// for such bytes.
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(unsigned char c) { return IsUpper(c) || IsLower(c); }
bool IsAlnum(unsigned char c) { return IsAlpha(c) || IsDigit(c); }

// Applies the member test to the characters in turn and stops at the first that fails. An empty
// text is FALSE for every class, although it holds no failing character.
const char* ClassTest(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node, bool (*member)(unsigned char))
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=string"))
        return "FALSE";
    std::string text = call.Text(0);
    if (text.empty())
        return "FALSE";
    for (unsigned char c : text) {
        if (!member(c))
            return "FALSE";
    }
    return "TRUE";
}

// STRLWR, STRUPR and STRREV change a variable P1 in place and return the
// changed text; a literal or an expression is worked on as a copy.
const char* InPlace(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node, void (*change)(std::string&))
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=string"))
        return BuiltinEmpty();
    // The text is cut before it is changed, so the variable and the returned result hold the same
    // characters. For STRREV the order matters: cutting after the reversal would drop the start of
    // the original text instead of its end.
    std::string text = Cut(call.Text(0));
    // An empty text returns here, before the variable is set.
    if (text.empty())
        return BuiltinEmpty();
    change(text);
    call.Set(call.Target(0), text);
    return BuiltinResult(text);
}

// Three-way comparison of at most limit characters, giving -1, 0 or 1. The bytes are compared as
// unsigned, so characters above 127 sort after the ASCII ones whatever the sign of char.
int Compare(const std::string& a, const std::string& b, size_t limit)
{
    size_t n = std::min({a.size(), b.size(), limit});
    for (size_t i = 0; i < n; i++) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With no difference in the common part the shorter text sorts first, but lengths count only
    // up to the limit. "ab" against "abc" gives -1 without a limit, and 0 with a limit of 2, where
    // both lengths become 2.
    size_t la = std::min(a.size(), limit);
    size_t lb = std::min(b.size(), limit);
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// The strip built-ins: P1 loses its leading or trailing strip characters.
const char* Strip(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node, bool leading, const char* tooLong)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=target-string, P2=strip-pattern-string"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(2);
    // The strip pattern is exactly one character; an empty one is refused with the same message as
    // a longer one.
    if (v[1].size() != 1) {
        call.Fail(tooLong);
        return BuiltinEmpty();
    }
    std::string text = v[0];
    if (leading) {
        // Stripping '0' from the front of "0070" finds the first other character at index 2 and
        // leaves "70". A text made only of the strip character finds none and becomes empty.
        size_t first = text.find_first_not_of(v[1][0]);
        text = first == std::string::npos ? std::string() : text.substr(first);
    } else {
        // Index last is the final character to keep, hence the length last + 1: "7000" without its
        // trailing '0' has last = 0 and leaves "7".
        size_t last = text.find_last_not_of(v[1][0]);
        text = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    }
    // The stripped text goes only to the variable; the call itself returns an empty text.
    call.Set(call.Target(0), text);
    return BuiltinEmpty();
}

// STRPARSE and STRPARSEX: tokens into the elements of an array variable.
const char* Parse(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node, bool quotes)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=array-receiver, P2=source-string, "
                         "P3=parse-pattern-string"))
        return "0";
    if (!call.IsVarRef(0)) {
        call.Fail("RUNTIME: parm1 must be a variable");
        return "0";
    }
    MacroVar* array = call.Target(0);
    if (array == nullptr) {
        call.Fail("RUNTIME: parm1, unable to resolve var reference");
        return "0";
    }
    if (!array->isArray) {
        call.Fail("RUNTIME: parm1 must be an array variable");
        return "0";
    }
    // Source and delimiters are copied before an element is written, so the source may itself be
    // an element of the receiving array.
    std::string text = call.Text(1);
    std::string delims = call.Text(2);
    int32_t count = 0;
    size_t p = 0;
    // Each pass moves p forward or ends the loop. A nonzero status, which an error may raise while
    // operands are read or elements stored, stops the parsing.
    while (ctx->status == 0) {
        while (p < text.size() && text[p] == ' ')
            p++;
        if (p >= text.size())
            break;
        std::string token;
        char c = text[p];
        if (quotes && (c == '"' || c == '\'')) {
            // The token is what stands between the quotes, with delimiters and blanks inside it
            // kept. A quote without a partner takes the rest of the text.
            size_t close = text.find(c, p + 1);
            size_t end = close == std::string::npos ? text.size() : close;
            token = text.substr(p + 1, end - p - 1);
            p = close == std::string::npos ? text.size() : close + 1;
        } else {
            // Any single character of the delimiter text ends a token, not the delimiter text as a
            // whole. With no delimiters, the rest of the source is one token.
            size_t end = delims.empty() ? std::string::npos : text.find_first_of(delims, p);
            if (end == std::string::npos)
                end = text.size();
            token = text.substr(p, end - p);
            // Steps over the one delimiter that ended the token, or stays at the end of the text
            // so that the next pass stops.
            p = end < text.size() ? end + 1 : end;
            size_t last = token.find_last_not_of(' ');
            token = last == std::string::npos ? std::string() : token.substr(0, last + 1);
        }
        // Empty tokens are dropped and use no element. In "a,b",c with its quotes and the
        // delimiter ',', the first token is a,b and p stops at index 5, on the comma after the
        // closing quote; that comma yields an empty token, and c becomes the second element.
        if (token.empty())
            continue;
        // Elements are indexed from 0, so element number count exists only once the array holds
        // more than count elements. Existing elements are reused before new ones are appended.
        while (array->count <= count) {
            if (VarArrayAppend(ctx, array) == nullptr) {
                call.Fail("RUNTIME: no memory left for the array's elements");
                return "0";
            }
        }
        call.Set(VarArrayElement(ctx, array, count), token);
        count++;
    }
    return Number(count);
}

} // namespace

// Accepts exactly "TRUE" and "FALSE" in capitals; another spelling, or an empty text, is a
// run-time error instead of being taken as false.
const char* BuiltinNegate(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=boolean-state"))
        return BuiltinEmpty();
    std::string value = call.Text(0);
    if (value == "TRUE")
        return "FALSE";
    if (value == "FALSE")
        return "TRUE";
    call.Fail("RUNTIME: not a valid boolean value");
    return BuiltinEmpty();
}

const char* StrLen(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(1, "RUNTIME: one parameter required, P1=string"))
        return BuiltinEmpty();
    return Number(static_cast<long long>(call.Text(0).size()));
}

// A wrong argument count answers "1", which reads as "not equal", so a failed call does not pass
// for a match.
const char* StrCmp(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=string1, P2=string2"))
        return "1";
    std::vector<std::string> v = call.Texts(2);
    return Number(Compare(v[0], v[1], std::string::npos));
}

const char* StrNCmp(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=string1, P2=string2, P3=count"))
        return "1";
    std::vector<std::string> v = call.Texts(3);
    int32_t n = MacroTextToInt(v[2].c_str());
    // A count of 0 or less compares nothing and so reports equality. It must be caught before the
    // cast below, which would turn a negative count into a huge limit.
    if (n <= 0)
        return "0";
    return Number(Compare(v[0], v[1], static_cast<size_t>(n)));
}

const char* StrIsAlnum(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return ClassTest(c, f, n, IsAlnum); }
const char* StrIsAlpha(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return ClassTest(c, f, n, IsAlpha); }
const char* StrIsDigit(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return ClassTest(c, f, n, IsDigit); }
// Every character must be of the class, so "ab1" and "a b" are both FALSE here.
const char* StrIsLower(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return ClassTest(c, f, n, IsLower); }
const char* StrIsUpper(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return ClassTest(c, f, n, IsUpper); }

// The order of characters matters: "BC" is found in "ABCD", while "CB" is not.
const char* StrIsInSet(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=check-string, P2=set-string"))
        return "FALSE";
    std::vector<std::string> v = call.Texts(2);
    // The whole check text must occur as one run inside the set.
    return Bool(!v[0].empty() && !v[1].empty() && v[1].find(v[0]) != std::string::npos);
}

const char* StrLwr(MacroCtx* c, MacroFunction* f, PcodeNode* n)
{
    // Capitals and small letters lie 32 apart in ASCII. Only A to Z are moved; digits, blanks and
    // bytes above 127 stay as they are.
    return InPlace(c, f, n, [](std::string& s) {
        for (char& ch : s)
            ch = IsUpper(static_cast<unsigned char>(ch)) ? static_cast<char>(ch + 32) : ch;
    });
}

const char* StrUpr(MacroCtx* c, MacroFunction* f, PcodeNode* n)
{
    return InPlace(c, f, n, [](std::string& s) {
        for (char& ch : s)
            ch = IsLower(static_cast<unsigned char>(ch)) ? static_cast<char>(ch - 32) : ch;
    });
}

const char* StrRev(MacroCtx* c, MacroFunction* f, PcodeNode* n)
{
    // Reverses bytes, so a character encoded in several bytes would have its bytes swapped too.
    return InPlace(c, f, n, [](std::string& s) { std::reverse(s.begin(), s.end()); });
}

const char* StrCpy(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=target-string, P2=copy-string"))
        return BuiltinEmpty();
    // Only P2 is read as a text; P1 serves purely as the receiver, and its old value plays no
    // part.
    std::string text = call.Text(1);
    call.Set(call.Target(0), text);
    return BuiltinEmpty();
}

const char* StrNCpy(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=target-string, P2=copy-string, "
                         "P3=max-copy-length"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    // A negative count copies nothing, as a count of 0 does.
    int32_t n = std::clamp(MacroTextToInt(v[2].c_str()), 0, static_cast<int32_t>(kMax));
    // A source shorter than the count is copied whole without padding: "abc" with a count of 5
    // stores three characters. The old value of P1 is replaced completely.
    call.Set(call.Target(0), v[1].substr(0, std::min(static_cast<size_t>(n), v[1].size())));
    return BuiltinEmpty();
}

const char* StrCat(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=target-string, P2=catenate-string"))
        return BuiltinEmpty();
    if (!call.IsVarRef(0)) {
        call.Fail("RUNTIME: parm1 must be a variable");
        return BuiltinEmpty();
    }
    std::vector<std::string> v = call.Texts(2);
    // Joined texts that do not fit are refused, not cut, and P1 keeps its value: 1000 + 23
    // characters are accepted, 1000 + 24 are not.
    if (v[0].size() + v[1].size() > kMax) {
        call.Fail("RUNTIME: catenated strings would overflow buffer");
        return BuiltinEmpty();
    }
    // Both values were copied beforehand, so appending a variable to itself works.
    call.Set(call.Target(0), v[0] + v[1]);
    return BuiltinEmpty();
}

const char* StrCompose(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.AtLeast(2, "RUNTIME: two or more parameters required, P1=string, P2=string [, P3...]"))
        return BuiltinEmpty();
    std::string joined;
    for (int i = 0; i < call.Count(); i++) {
        std::string value = call.Text(i);
        // An argument that does not fit is left out whole and ends the loop, so later arguments
        // are not read. The error is reported, yet the part joined so far is still returned.
        if (joined.size() + value.size() > kMax) {
            call.Fail("RUNTIME: composed string exceeds max buffer size");
            break;
        }
        joined += value;
    }
    return BuiltinResult(joined);
}

const char* StrGetSubstr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=source-string, P2=start-col, P3=length"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    // The numbers are held in 64 bits so that start + count cannot overflow in the range check,
    // even for the largest 32-bit values.
    int64_t start = MacroTextToInt(v[1].c_str());
    int64_t count = MacroTextToInt(v[2].c_str());
    // The checks run from the simplest to the combined one, and a failing one falls through to the
    // empty result. The range must lie wholly inside the text: in "ABCDEF", start 3 with count 4
    // ends at column 6 and gives "CDEF", while count 5 would end at column 7 and is refused.
    if (start < 1)
        call.Fail("RUNTIME: parm2, start column is less or equal 0");
    else if (count <= 0)
        call.Fail("RUNTIME: parm3, count is less or equal 0");
    else if (start + count - 1 > static_cast<int64_t>(v[0].size()))
        call.Fail("RUNTIME: parm2, parm3, start column plus count exceeds string length");
    else
        return BuiltinResult(v[0].substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
    return BuiltinEmpty();
}

const char* StrDelSubstr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=string, P2=start-col, P3=length"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    int64_t start = MacroTextToInt(v[1].c_str());
    // A negative length removes nothing, as a length of 0 does.
    int64_t count = std::max<int64_t>(MacroTextToInt(v[2].c_str()), 0);
    // A length of 0 is accepted with a start one past the end, which erase allows as a position. A
    // start beyond that fails the second check, so erase is not reached with a position that would
    // make it throw.
    if (start < 1) {
        call.Fail("RUNTIME: parm2, delete column is less or equal 0");
    } else if (start + count - 1 > static_cast<int64_t>(v[0].size())) {
        call.Fail("RUNTIME: parm2, parm3, delete column plus delete length exceeds string length");
    } else {
        std::string text = v[0];
        // Start 2 and length 3 on "ABCDEF" erase from index 1 and leave "AEF".
        text.erase(static_cast<size_t>(start - 1), static_cast<size_t>(count));
        call.Set(call.Target(0), text);
    }
    return BuiltinEmpty();
}

const char* StrInsSubstr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=target-string, P2=insert-string, "
                         "P3=insert-column"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    // The column names the position that the inserted text will begin at, and one past the end
    // appends. For "ABCD" and "xy", column 3 gives "ABxyCD", column 5 gives "ABCDxy", and column 6
    // is refused. A failed check leaves P1 unchanged.
    int64_t column = MacroTextToInt(v[2].c_str());
    if (v[1].empty())
        call.Fail("RUNTIME: parm2, string is null");
    else if (column < 1)
        call.Fail("RUNTIME: parm3, insert column is less or equal 0");
    else if (column - 1 > static_cast<int64_t>(v[0].size()))
        call.Fail("RUNTIME: parm3, insert column greater than base string length");
    else if (v[0].size() + v[1].size() >= kMax + 1)
        call.Fail("RUNTIME: parm2, parm3, base string length plus insert length exceeds maximum buffer size");
    else
        call.Set(call.Target(0), std::string(v[0]).insert(static_cast<size_t>(column - 1), v[1]));
    return BuiltinEmpty();
}

const char* StrOvlSubstr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=target-string, P2=overlay-string, "
                         "P3=overlay-column"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    int64_t column = MacroTextToInt(v[2].c_str());
    if (v[1].empty()) {
        call.Fail("RUNTIME: parm2, string is null");
    } else if (column < 1) {
        call.Fail("RUNTIME: parm3, overlay column is less or equal 0");
    } else if (column - 1 > static_cast<int64_t>(v[0].size())) {
        call.Fail("RUNTIME: parm3, overlay column greater than base string length");
    } else if (column + static_cast<int64_t>(v[1].size()) >= static_cast<int64_t>(kMax + 1)) {
        call.Fail("RUNTIME: parm2, parm3, overlay column plus overlay length exceeds maximum buffer size");
    } else {
        std::string text = v[0];
        // The checks above keep this index at or below the text's length, so an overlay may begin
        // directly after the last character but cannot leave a gap.
        auto at = static_cast<size_t>(column - 1);
        // An overlay that runs past the end lengthens the text, and the characters added here are
        // all overwritten by the next step: "ABCD" with "xyz" at column 4 grows to 6 characters
        // and becomes "ABCxyz".
        if (text.size() < at + v[1].size())
            text.resize(at + v[1].size());
        text.replace(at, v[1].size(), v[1]);
        call.Set(call.Target(0), text);
    }
    return BuiltinEmpty();
}

const char* StrCenter(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=string-to-center, P2=pad-string, P3=length"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(3);
    // An empty pad text is refused here as well, which also makes reading v[1][0] below valid.
    if (v[1].size() != 1) {
        call.Fail("RUNTIME: CENTER pad string too long.");
        return BuiltinEmpty();
    }
    int64_t n = std::min<int64_t>(MacroTextToInt(v[2].c_str()), static_cast<int64_t>(kMax));
    auto length = static_cast<int64_t>(v[0].size());
    // A text already as long as the wanted length stays as it is, never shortened. This also
    // catches zero and negative lengths, so d below is at least 1.
    if (length >= n)
        return BuiltinEmpty();
    int64_t d = n - length;
    // An odd number of pad characters puts the extra one on the right: "abc" at length 8 needs 5,
    // with 2 on the left and 3 on the right.
    int64_t h = d / 2;
    std::string text = std::string(static_cast<size_t>(h), v[1][0]) + v[0] +
                       std::string(static_cast<size_t>(d - h), v[1][0]);
    call.Set(call.Target(0), text);
    return BuiltinEmpty();
}

const char* StrStripLead(MacroCtx* c, MacroFunction* f, PcodeNode* n)
{
    return Strip(c, f, n, true, "RUNTIME: StrStripLead strip pattern string too long.");
}

const char* StrStripTrail(MacroCtx* c, MacroFunction* f, PcodeNode* n)
{
    return Strip(c, f, n, false, "RUNTIME: StrStripTrail strip pattern string too long.");
}

const char* StrGenStr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=pattern-string, P2=target-length"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(2);
    int32_t n = MacroTextToInt(v[1].c_str());
    // An empty pattern must be refused because the loop below would then add nothing and never
    // end. A length of 0 is an error too, while a negative one quietly gives an empty text.
    if (v[0].empty() || n == 0) {
        call.Fail("RUNTIME: StrGenStr null pattern string or target length 0");
        return BuiltinEmpty();
    }
    if (n < 0)
        return BuiltinEmpty();
    // Lengths past the result's size give the longest result there is.
    auto length = std::min(static_cast<size_t>(n), kMax);
    std::string text;
    text.reserve(length);
    // Repeats the pattern and trims the last copy to the space left: "abc" with length 7 gives
    // "abcabca".
    while (text.size() < length)
        text += v[0].substr(0, length - text.size());
    return BuiltinResult(text);
}

const char* StrFindSubstr(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(3, "RUNTIME: three parameters required, P1=source-string, P2=find-string, P3=start-col"))
        return "0";
    std::vector<std::string> v = call.Texts(3);
    int64_t start = MacroTextToInt(v[2].c_str());
    if (v[1].empty()) {
        call.Fail("RUNTIME: parm2, string is null");
        return "0";
    }
    if (start < 1) {
        call.Fail("RUNTIME: parm2, start column is less or equal 0");
        return "0";
    }
    // A find text that cannot fit between the start column and the end is simply not found,
    // without an error. A start beyond the text also ends here.
    if (start + static_cast<int64_t>(v[1].size()) - 1 > static_cast<int64_t>(v[0].size()))
        return "0";
    // The search begins at the start column, but the answer counts from the beginning of P1: "BC"
    // in "ABCABC" from column 3 is found at index 4 and gives "5".
    size_t at = v[0].find(v[1], static_cast<size_t>(start - 1));
    return at == std::string::npos ? "0" : Number(static_cast<long long>(at) + 1);
}

const char* StrFindLast(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=source-string, P2=find-string"))
        return "0";
    std::vector<std::string> v = call.Texts(2);
    if (v[1].empty()) {
        call.Fail("RUNTIME: parm2, string is null");
        return "0";
    }
    if (v[0].size() < v[1].size())
        return "0";
    // Searches from the end, yet the column is counted from the front: the last "BC" in "ABCABC"
    // gives "5".
    size_t at = v[0].rfind(v[1]);
    return at == std::string::npos ? "0" : Number(static_cast<long long>(at) + 1);
}

const char* StrParseWord(MacroCtx* ctx, MacroFunction* fn, PcodeNode* node)
{
    BuiltinCall call(ctx, fn, node);
    if (!call.Exactly(2, "RUNTIME: two parameters required, P1=string, P2=parse-column"))
        return BuiltinEmpty();
    std::vector<std::string> v = call.Texts(2);
    const std::string& text = v[0];
    // Columns below 1 are taken as column 1. An empty text always returns at the next check, so
    // pos is a valid index afterwards.
    int64_t column = std::max<int64_t>(MacroTextToInt(v[1].c_str()), 1);
    if (column > static_cast<int64_t>(text.size()))
        return BuiltinEmpty();
    auto pos = static_cast<size_t>(column - 1);
    // A word is a run of ASCII letters and digits; an underscore or a hyphen ends it.
    auto word = [&text](size_t i) { return IsAlnum(static_cast<unsigned char>(text[i])); };
    if (!word(pos))
        return BuiltinEmpty();
    // The word is widened in both directions from the given column, which may lie anywhere inside
    // it. In "say hello now", column 6 is index 5, first moves back to 4, end moves on to 9, and
    // the result is "hello".
    size_t first = pos;
    while (first > 0 && word(first - 1))
        first--;
    size_t end = pos;
    while (end < text.size() && word(end))
        end++;
    if (end - first > kMax) {
        call.Fail("RUNTIME: parsed word exceeds internal buffer size");
        return BuiltinEmpty();
    }
    return BuiltinResult(text.substr(first, end - first));
}

const char* StrParse(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return Parse(c, f, n, true); }
// Quotes are ordinary characters here, so a quoted "a,b" split at ',' gives two tokens, each
// keeping its one quote, where STRPARSE gives one.
const char* StrParseX(MacroCtx* c, MacroFunction* f, PcodeNode* n) { return Parse(c, f, n, false); }
