// Every macro example of the manual (the chapters on the service function,
// the dialog manager, the language and the built-in functions) compiles
// with the macro compiler; an example that states a result in a comment
// ("s = "ABC"; strrev(s);  // CBA") runs and gives that result; the
// service keywords the examples name are ones the service knows.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "macro/builtins.h"
#include "macro/service_query.h"
#include "macro_fixture.h"
#include "support/help_examples.h"

namespace {

const std::set<std::string> kMacroChapters = {"RYXservice Function", "Dialog Manager", "C Interpreter",
                                              "C Library Functions"};

const std::set<std::string> kTypeWords = {"int", "char", "BOOL", "bool", "BYTE"};

const std::set<std::string> kReserved = {"BOOL",    "BYTE", "FALSE", "NULL", "TRUE", "bool",   "break",
                                         "case",    "char", "const", "default", "do", "else",  "for",
                                         "if",      "int",  "return", "switch", "void", "while", "argc",
                                         "argv"};

std::vector<HelpExample> MacroExamples()
{
    std::vector<HelpExample> out;
    for (const HelpExample& ex : HelpExamples("help_general.txt"))
        if (kMacroChapters.count(ex.chapter) != 0)
            out.push_back(ex);
    return out;
}

// The text with its literals and comments blanked out, so that only names
// and operators are left.
std::string CodeOnly(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); i++) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n')
                out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; i++)
                if (out[i] != '\n')
                    out[i] = ' ';
            i--;
        } else if (out[i] == '"' || out[i] == '\'') {
            char quote = out[i];
            out[i++] = ' ';
            while (i < out.size() && out[i] != quote) {
                if (out[i] == '\\' && i + 1 < out.size())
                    out[i++] = ' ';
                out[i++] = ' ';
            }
            if (i < out.size())
                out[i] = ' ';
        }
    }
    return out;
}

std::string FirstWord(const std::string& line)
{
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    size_t end = start;
    while (end < line.size() && (isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_' ||
                                 line[end] == '#'))
        end++;
    return line.substr(start, end - start);
}

bool IsDeclaration(const std::string& line)
{
    return kTypeWords.count(FirstWord(line)) != 0;
}

// An example that holds a function of its own is a whole macro.
bool IsWholeMacro(const std::vector<std::string>& lines)
{
    static const std::regex header(R"(^(void|int|BOOL|bool|char)\s*\*?\s*[A-Za-z_]\w*\s*\(.*\)\s*$)");
    for (const std::string& l : lines)
        if (std::regex_match(l, header))
            return true;
    return false;
}

// The source of an example: a whole macro as it stands; statements go into
// a first function (it returns a value when they do), the declarations
// among them stay global. The names an example uses without declaring
// them (it shows one statement, not the macro around it) are declared as
// texts, or as arrays when subscripted.
std::string MacroSource(const HelpExample& ex)
{
    std::string includes;
    std::string declarations;
    std::string statements;
    const bool whole = IsWholeMacro(ex.lines);
    std::set<std::string> declared;
    std::string all;
    for (const std::string& l : ex.lines) {
        all += l + "\n";
        if (FirstWord(l) == "#include") {
            includes += l + "\n";
            continue;
        }
        if (IsDeclaration(l)) {
            std::string code = CodeOnly(l);
            static const std::regex name(R"([A-Za-z_]\w*)");
            for (std::sregex_iterator it(code.begin(), code.end(), name), end; it != end; ++it)
                declared.insert(it->str());
        }
        if (whole || IsDeclaration(l))
            declarations += l + "\n";
        else
            statements += "    " + l + "\n";
    }
    std::string code = CodeOnly(all);
    std::string implicit;
    static const std::regex use(R"(([A-Za-z_]\w*)\s*(\(|\[)?)");
    std::set<std::string> seen;
    for (std::sregex_iterator it(code.begin(), code.end(), use), end; it != end; ++it) {
        const std::string word = (*it)[1].str();
        const std::string after = (*it)[2].str();
        if (after == "(" || kReserved.count(word) != 0 || declared.count(word) != 0 || seen.count(word) != 0)
            continue;
        if (it->position() > 0 && code[it->position() - 1] == '#')
            continue;
        seen.insert(word);
        implicit += "char *" + word + (after == "[" ? "[]" : "") + ";\n";
    }
    std::string source = includes + implicit + declarations;
    if (!whole) {
        static const std::regex returnsValue(R"(\breturn\s*[^;\s])");
        const bool value = std::regex_search(CodeOnly(statements), returnsValue);
        source += std::string(value ? "int" : "void") + " helpexample(void)\n{\n" + statements + "}\n";
    }
    return source;
}

// The results an example states: "target = ...;  // value" or
// "builtin(target, ...);  // value", one per line that has such a comment.
struct StatedResult {
    std::string variable;
    std::string value;
};

std::vector<StatedResult> StatedResults(const HelpExample& ex)
{
    static const std::regex assigned(R"(^\s*([A-Za-z_]\w*)\s*=[^=].*;\s*//\s*(.+?)\s*$)");
    static const std::regex changed(R"(^\s*[A-Za-z_]\w*\s*\(\s*([A-Za-z_]\w*)\s*,.*;\s*//\s*(.+?)\s*$)");
    std::vector<StatedResult> results;
    for (const std::string& l : ex.lines) {
        std::smatch m;
        if (std::regex_match(l, m, assigned) || std::regex_match(l, m, changed))
            results.push_back({m[1].str(), m[2].str()});
    }
    return results;
}

class HelpMacroExamplesTest : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        MacroBuiltinsInstall();
        VarSetValue(session, "ZCACHE.MACROS", "TRUE");
    }
};

TEST_F(HelpMacroExamplesTest, TheManualHasMacroExamples)
{
    EXPECT_GT(MacroExamples().size(), 60u);
}

TEST_F(HelpMacroExamplesTest, EveryMacroExampleCompiles)
{
    int n = 0;
    for (const HelpExample& ex : MacroExamples()) {
        for (const std::string& l : ex.lines) {
            std::smatch m;
            static const std::regex include(R"(#include\s+\"([^\"]+)\")");
            if (std::regex_search(l, m, include))
                Write(m[1].str(), "// shared by several macros\n");
        }
        const std::string name = "HELPEX" + std::to_string(++n);
        const std::string source = MacroSource(ex);
        MacroCtx* ctx = Compile(source, name);
        ASSERT_NE(ctx, nullptr);
        EXPECT_EQ(ctx->status, 0) << ex.Where() << "\n" << source << "\n" << ErrorFile();
    }
}

TEST_F(HelpMacroExamplesTest, ResultsTheExamplesStateAreTheResults)
{
    int n = 0;
    int checked = 0;
    for (const HelpExample& ex : MacroExamples()) {
        std::vector<StatedResult> results = StatedResults(ex);
        if (results.empty())
            continue;
        const std::string name = "HELPRUN" + std::to_string(++n);
        const std::string source = MacroSource(ex);
        Write(name + ".C", source);
        ASSERT_EQ(MacroRun(session, name.c_str()), 0) << ex.Where() << "\n" << source << "\n" << ErrorFile();
        MacroCtx* ctx = Cached(name);
        ASSERT_NE(ctx, nullptr) << ex.Where();
        for (const StatedResult& r : results) {
            EXPECT_EQ(Global(ctx, r.variable), r.value) << ex.Where() << ": " << r.variable << "\n" << source;
            checked++;
        }
    }
    EXPECT_GT(checked, 12);
}

// The refusals the examples state: a statement with the comment
// "// stops: <message>" stops the macro with that message.
std::string StatedStop(const HelpExample& ex)
{
    static const std::regex stops(R"(^.*;\s*//\s*stops:\s*(.+?)\s*$)");
    for (const std::string& l : ex.lines) {
        std::smatch m;
        if (std::regex_match(l, m, stops))
            return m[1].str();
    }
    return "";
}

TEST_F(HelpMacroExamplesTest, RefusalsTheExamplesStateAreTheRefusals)
{
    int n = 0;
    for (const HelpExample& ex : MacroExamples()) {
        const std::string stop = StatedStop(ex);
        if (stop.empty())
            continue;
        const std::string name = "HELPSTOP" + std::to_string(++n);
        const std::string source = MacroSource(ex);
        Write(name + ".C", source);
        EXPECT_NE(MacroRun(session, name.c_str()), 0) << ex.Where() << "\n" << source;
        const std::string error = ErrorFile();
        EXPECT_NE(error.find(") " + stop), std::string::npos) << ex.Where() << "\n" << source << "\n" << error;
    }
    // The manual says what a counter without a first value does.
    EXPECT_GE(n, 1);
}

// The keywords of ryxservice that the examples name are ones it knows: a
// QUERY or SET keyword it does not know shows "not supported"; a third
// argument of QUERY is read only by LINE_LABEL and XSTATUS; DIALOG answers
// with OK, HELP, CANCEL, ERROR or the empty text.
TEST_F(HelpMacroExamplesTest, ServiceKeywordsOfTheExamplesAreKnown)
{
    static const std::regex call(R"re(ryxservice\(\s*"(\w+)"\s*(?:,\s*"([^"]*)"\s*)?(,\s*[^)]+)?\)(\s*==\s*"([^"]*)")?)re");
    static const std::set<std::string> selectors = {"CMD",  "DIALOG", "QUERY",    "SET",        "SLEEP",
                                                    "VGET", "VPUT",   "VDELETE", "VPERSIST", "QUEUEMACRO"};
    static const std::set<std::string> dialogAnswers = {"OK", "HELP", "CANCEL", "ERROR", ""};
    int calls = 0;
    for (const HelpExample& ex : MacroExamples()) {
        for (const std::string& l : ex.lines) {
            for (std::sregex_iterator it(l.begin(), l.end(), call), end; it != end; ++it) {
                const std::smatch& m = *it;
                const std::string selector = m[1].str();
                const std::string keyword = m[2].str();
                calls++;
                EXPECT_EQ(selectors.count(selector), 1u) << ex.Where() << ": " << l;
                fe.messages.clear();
                if (selector == "QUERY") {
                    ServiceQuery(session, keyword.c_str(), m[3].matched ? "1" : nullptr);
                    EXPECT_TRUE(fe.messages.empty()) << ex.Where() << ": " << l << "\n" << fe.messages[0].text;
                    if (m[3].matched) {
                        EXPECT_TRUE(keyword == "LINE_LABEL" || keyword == "XSTATUS")
                            << ex.Where() << ": QUERY " << keyword << " takes no line number";
                    }
                }
                if (selector == "SET") {
                    ServiceSet(session, keyword.c_str(), "1");
                    for (const RecordedMessage& msg : fe.messages)
                        EXPECT_EQ(msg.text.find("not supported"), std::string::npos) << ex.Where() << ": " << l;
                }
                if (selector == "DIALOG" && m[4].matched) {
                    EXPECT_EQ(dialogAnswers.count(m[5].str()), 1u) << ex.Where() << ": " << l;
                }
            }
        }
    }
    EXPECT_GT(calls, 10);
}

} // namespace
