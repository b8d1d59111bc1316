/*
 * Feeds short sources through the lexer and compares the resulting tokens, written as rows of
 * class, code, text and position, with expected rows. Sources that must be refused are checked by
 * the context's status and by the line left in errmsg.txt. Lex in the fixture writes the source,
 * reads it into a fresh context and keeps that context for TearDown, so a test that frees one
 * itself must also take it off that list.
 */
#include "macro/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Adds a reader for the error file, since a failing lexer run leaves its position and message
// there and the context only shows status -1.
class LexerTest : public MacroTest {
protected:
    // The error line of errmsg.txt (its second line), without the path.
    std::string ErrorLine()
    {
        std::string file = ErrorFile();
        size_t first = file.find("\r\n");
        // Without a first line end there is no second line, which also covers an empty error file.
        if (first == std::string::npos)
            return "";
        std::string line = file.substr(first + 2);
        line = line.substr(0, line.find("\r\n"));
        size_t paren = line.find('(');
        // A line without a parenthesis is returned whole, so an unexpected message shows up in the
        // failed comparison.
        return paren == std::string::npos ? line : line.substr(paren);
    }
};

struct TokenCase {
    const char* name;
    const char* source;
    Rows rows;
};

TEST_F(LexerTest, TokensCarryClassCodeTextLineAndColumn)
{
    // Class 1 is an operator or separator, 2 a reserved word, 3 a name and 7 a literal, quoted or
    // numeric. Words report the column just past their end, operators and numbers their first
    // character, quoted text the column after its opening quote. In x = "ab" + 12; this gives 2
    // for x, 3 for the equals sign, 6 for ab, 10 for the plus and 12 for the number.
    const TokenCase cases[] = {
        {"declaration and assignment", "int x;\nx = \"ab\" + 12;\n",
         {"2 35 '' 1:4", "3 0 'x' 1:6", "1 30 '' 1:6", "3 0 'x' 2:2", "1 7 '' 2:3", "7 0 'ab' 2:6", "1 8 '' 2:10",
          "7 0 '12' 2:12", "1 30 '' 2:14"}},
        {"a TAB counts one column", "\tx;\n", {"3 0 'x' 1:3", "1 30 '' 1:3"}},
        {"control bytes and bytes above 0x7F count none", "\x01x\x80;\n", {"3 0 'x' 1:2", "1 30 '' 1:2"}},
        {"reserved words keep their case, literal words hold their text",
         "TRUE FALSE NULL True bool BOOL char BYTE void int\n",
         {"7 0 'TRUE' 1:5", "7 0 'FALSE' 1:11", "7 0 'NULL' 1:16", "3 0 'True' 1:21", "2 33 '' 1:26",
          "2 33 '' 1:31", "2 34 '' 1:36", "2 34 '' 1:41", "2 36 '' 1:46", "2 35 '' 1:50"}},
        {"every statement word", "break case const default do else for if return switch while\n",
         {"2 39 '' 1:6", "2 40 '' 1:11", "2 37 '' 1:17", "2 41 '' 1:25", "2 42 '' 1:28", "2 43 '' 1:33",
          "2 44 '' 1:37", "2 45 '' 1:40", "2 46 '' 1:47", "2 47 '' 1:54", "2 48 '' 1:60"}},
        {"names with dots, dollars and at-signs", "a.b $x @y_1\n",
         {"3 0 'a.b' 1:4", "3 0 '$x' 1:7", "3 0 '@y_1' 1:12"}},
        {"a number runs up to the first non-digit", "12ab\n", {"7 0 '12' 1:1", "3 0 'ab' 1:5"}},
        {"quotes of either kind, the other one inside", "'a\"b' \"it's\" ''\n",
         {"7 0 'a\"b' 1:2", "7 0 'it's' 1:8", "7 0 '' 1:15"}},
        {"escapes count two columns", "\"a\\tb\" x\n", {"7 0 'a\tb' 1:2", "3 0 'x' 1:9"}},
        {"CR LF is one line end", "a;\r\nb;\n", {"3 0 'a' 1:2", "1 30 '' 1:2", "3 0 'b' 2:2", "1 30 '' 2:2"}},
        {"nested block comment", "/* a /* b */ c */ x;\n", {"3 0 'x' 1:20", "1 30 '' 1:20"}},
        {"block comment over two lines", "/* a\n b */x;\n", {"3 0 'x' 2:7", "1 30 '' 2:7"}},
        {"line comment", "x; // hi\ny;\n", {"3 0 'x' 1:2", "1 30 '' 1:2", "3 0 'y' 2:2", "1 30 '' 2:2"}},
        {"Ctrl-Z ends the source", "x;\x1a ` ^\n", {"3 0 'x' 1:2", "1 30 '' 1:2"}},
    };
    for (const TokenCase& c : cases) {
        // The contexts of all rows pile up in owned and are freed together in TearDown.
        MacroCtx* ctx = Lex(c.source);
        EXPECT_EQ(ctx->status, 0) << c.name << ": " << ctx->lastError.c_str();
        EXPECT_EQ(TokenRows(ctx), c.rows) << c.name;
    }
}

TEST_F(LexerTest, OperatorsOfOneAndTwoCharacters)
{
    // Exactly one blank separates the operators, because the expected columns are worked out from
    // these blanks.
    const std::string source = "=> >= == != <= += -= *= /= %= ++ -- && || & = > < + - * / % ! ( ) : { } [ ] ; ,";
    MacroCtx* ctx = Lex(source + "\n");
    ASSERT_EQ(ctx->status, 0) << ctx->lastError.c_str();
    // Runs parallel to the operators in source, so an operator added there needs its code at the
    // same position here. The first two entries are equal on purpose: => and >= give the same
    // code.
    const int codes[] = {4,  4,  1,  6,  5,  15, 16, 17, 18, 19, 13, 14, 20, 21, 32, 7, 2,
                         3,  8,  9,  10, 11, 12, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    Rows expected;
    size_t start = 0;
    for (int code : codes) {
        // start counts from 0 and columns from 1: the second operator begins at index 3 and is
        // expected in column 4.
        expected.push_back("1 " + std::to_string(code) + " '' 1:" + std::to_string(start + 1));
        size_t blank = source.find(' ', start);
        // The last operator has no blank after it; start then moves to the end of the text and the
        // loop ends with the codes.
        start = blank == std::string::npos ? source.size() : blank + 1;
    }
    EXPECT_EQ(TokenRows(ctx), expected);
}

TEST_F(LexerTest, ALineLongerThan254CharactersKeepsItsNumber)
{
    // y is character 261 of its line and, like any name, reports the column after it, 262. The z
    // on the following line checks that the split adds no extra line to the count.
    MacroCtx* ctx = Lex(std::string(260, ' ') + "y;\nz;\n");
    ASSERT_EQ(ctx->status, 0);
    // The line is read in two pieces: the second keeps the line's number and
    // goes on counting the columns of the first; the next line is line 2.
    EXPECT_EQ(TokenRows(ctx), (Rows{"3 0 'y' 1:262", "1 30 '' 1:262", "3 0 'z' 2:2", "1 30 '' 2:2"}));
}

struct ErrorCase {
    const char* source;
    const char* error; // "(line,column) message"
};

TEST_F(LexerTest, RefusedCharactersAndBrokenLiteralsReportTheirPlace)
{
    const ErrorCase cases[] = {
        {"x = `a`;\n", "(1,5) APOSTROPHE not allowed outside literal."},
        {"x\\;\n", "(1,2) BACKSLASH not allowed outside literal."},
        {"a ^ b;\n", "(1,3) CARET operator (bitwise XOR) not supported in this implementation."},
        {"a | b;\n", "(1,3) unary VERTICAL-BAR operator (bitwise OR) not supported in this implementation."},
        {"#define X\n", "(1,1) HASHMARK operator (preprocessor escape) not supported in this implementation."},
        {"#include\"x.c\"\n", "(1,1) HASHMARK operator (preprocessor escape) not supported in this implementation."},
        {"a ? b : c;\n", "(1,3) QUESTION-MARK operator (trinary 'if' EXP2) not supported in this implementation."},
        {"y;\n~a;\n", "(2,1) TILDE operator (one's complement) not supported in this implementation."},
        {"x = \"a\\x41\";\n", "(1,6) hexadecimal form of escape sequence in string is not currently supported."},
        {"x = \"a\\0\";\n", "(1,6) octal form of escape sequence in string is not currently supported."},
        {"x = \"a\\q\";\n", "(1,6) unknown form of escape sequence in string."},
        {"x = \"abc\n", "(1,6) unexpected end of line parsing literal."},
        {"\nx = \"abc", "(2,6) unexpected end of file"},
        {"x = \"ab\"c;\n", "(1,6) unexpected alphanumeric following quoted string."},
        {"x = \"ab\"7;\n", "(1,6) unexpected alphanumeric following quoted string."},
        {"/* open\n /* nested */\n", "(1,1) unexpected end of file"},
        {"x; // end", "(1,10) unexpected end of file"},
        {"x = 12", "(1,7) unexpected end of file"},
        {"x", "(1,2) unexpected end of file"},
    };
    for (const ErrorCase& c : cases) {
        MacroCtx* ctx = Lex(c.source);
        EXPECT_EQ(ctx->status, -1) << c.source;
        EXPECT_EQ(ErrorLine(), c.error) << c.source;
        MacroCtxFree(ctx);
        // The context was freed just above and is the last one Lex added, so it has to leave owned
        // or TearDown would free it again.
        owned.pop_back();
    }
}

TEST_F(LexerTest, ALiteralOver1023CharactersIsRefused)
{
    // One character over the limit; together with the test of 1023 characters this fixes the
    // boundary exactly.
    MacroCtx* ctx = Lex("x = \"" + std::string(1024, 'a') + "\";\n");
    EXPECT_EQ(ctx->status, -1);
    // The source line of 1031 characters is read in five pieces; the error
    // names the line they all belong to.
    EXPECT_EQ(ErrorLine(), "(1,6) literal longer than 1023 characters.");
}

TEST_F(LexerTest, LiteralsUpTo1023CharactersAreTaken)
{
    MacroCtx* ctx = Lex("x = \"" + std::string(1023, 'a') + "\";\n");
    ASSERT_EQ(ctx->status, 0);
    Rows rows = TokenRows(ctx);
    // x, the equals sign, the literal and the semicolon. The count is asserted because the row at
    // index 2 is read next.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], "7 0 '" + std::string(1023, 'a') + "' 1:6") << "the token takes the number of its line";
}

TEST_F(LexerTest, CharacterClassesAndReservedWordTable)
{
    // The argument is a byte value: bytes above 0x7F have to be passed as positive numbers such as
    // 0xe9, and both 0x7f and 0xe9 fall into class 0.
    EXPECT_EQ(MacroCharClass('\t'), 5);
    EXPECT_EQ(MacroCharClass(0x1a), 14);
    EXPECT_EQ(MacroCharClass('\n'), 18);
    EXPECT_EQ(MacroCharClass('_'), 32);
    EXPECT_EQ(MacroCharClass(0x7f), 0);
    EXPECT_EQ(MacroCharClass(0xe9), 0);
    // Strictly ascending, so a duplicate word fails as well as a misplaced one. The order is by
    // byte value, which puts words in capitals before those in small letters.
    for (int i = 1; i < MACRO_RESERVED_WORD_COUNT; i++)
        EXPECT_LT(std::string(MacroReservedWords[i - 1].word), std::string(MacroReservedWords[i].word));
}

} // namespace
