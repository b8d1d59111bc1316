/*
 * Checks that keyword=value control files are read, searched and written as callers rely on. The
 * fixture points a session variable at a scratch folder, and the tests put raw bytes there, call
 * PObjRead, PObjReadValue or PObjWrite, and compare return codes, buffers and reported messages.
 * Reads go along a semicolon-separated folder list, while writes go to its first folder alone.
 * Messages pile up in the fake front end, so a loop that counts them per case has to clear them
 * first.
 */
#include "core/control_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

const char* const kVar = "ZPATH.TEST";

// Keyword and value buffers of the sizes callers use, pre-filled with junk so
// that a test sees which ones were emptied or filled.
struct Buffers {
    // These arrays own the bytes, and the pointer vectors below refer into them. A copied Buffers
    // would therefore still point at the storage of the one it was copied from.
    std::vector<std::array<char, POBJ_KEYWORD_SIZE>> keywordStore;
    std::vector<std::array<char, POBJ_VALUE_SIZE>> valueStore;
    // The pointer tables are what PObjRead receives. A test can null one entry to play a missing
    // buffer while the bytes behind it stay readable.
    std::vector<char*> keywords;
    std::vector<char*> values;

    explicit Buffers(size_t count) : keywordStore(count), valueStore(count)
    {
        for (size_t i = 0; i < count; i++) {
            // A known non-empty text separates three outcomes: a filled buffer holds file text, an
            // emptied one holds "", and one that was not touched still says "junk".
            snprintf(keywordStore[i].data(), POBJ_KEYWORD_SIZE, "junk");
            snprintf(valueStore[i].data(), POBJ_VALUE_SIZE, "junk");
            keywords.push_back(keywordStore[i].data());
            values.push_back(valueStore[i].data());
        }
    }
    // Reads the store and not the pointer table, so it works even for an entry whose pointer a
    // test has set to null.
    std::string Keyword(size_t i) const { return keywordStore[i].data(); }
    std::string Value(size_t i) const { return valueStore[i].data(); }
};

class ControlFileTest : public SessionTest {
protected:
    ScratchDir dir;

    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses the session.
        SessionTest::SetUp();
        // A list of one folder is the default. Tests about searching or about the write target
        // replace it with two folders joined by a semicolon.
        VarSetValue(session, kVar, dir.path().c_str());
    }

    // The count is passed apart from the buffers, so that a test can ask for fewer lines than it
    // has buffers. It must not exceed the number of buffers, or the pointer tables would be read
    // past their end.
    int Read(const char* name, const char* ext, int n, Buffers& b)
    {
        return PObjRead(session, kVar, name, ext, n, b.keywords.data(), b.values.data());
    }

    std::string ReadValue(const char* keyword, const char* name = "style", const char* ext = ".pstl")
    {
        // Left uninitialised: the conversion to a string on return needs PObjReadValue to
        // terminate the buffer even when the keyword or the file is not found.
        char value[POBJ_VALUE_SIZE];
        PObjReadValue(session, kVar, name, ext, keyword, value, sizeof value);
        return value;
    }
};

// Only the first equals sign separates, so "a=b=c" gives keyword "a" and value "b=c", and blanks
// on either side of it are kept. The line ending, CR LF included, is not part of the value.
TEST_F(ControlFileTest, LinesSplitAtTheFirstEqualsSignWithoutTrimming)
{
    struct Case {
        std::string bytes;
        const char* keyword;
        const char* value;
    };
    const std::vector<Case> cases = {
        {"Font=Courier\n", "Font", "Courier"},
        {"NoEquals\n", "NoEquals", ""},
        {"=\n", "", ""},
        {" Key = v \n", " Key ", " v "},
        {"a=b=c\n", "a", "b=c"},
        {"Key=\n", "Key", ""},
        {"\n", "", ""},
        {"Key=v\r\n", "Key", "v"},   // written with CR LF
        {"Key=last", "Key", "last"}, // no line feed at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        dir.Write("style.pstl", c.bytes);
        // Two buffers for a one-line file: the second pair must come back empty, not as junk, and
        // the call still succeeds.
        Buffers b(2);
        fe.Clear();
        EXPECT_EQ(Read("style", ".pstl", 2, b), 0);
        EXPECT_EQ(b.Keyword(0), c.keyword);
        EXPECT_EQ(b.Value(0), c.value);
        EXPECT_EQ(b.Keyword(1), "");
        EXPECT_EQ(b.Value(1), "");
        EXPECT_TRUE(fe.messages.empty());
    }
}

// The limits sit on the second of three lines: the first stays read, a
// refused line and everything after it stay empty.
TEST_F(ControlFileTest, KeywordAndValueLengthLimits)
{
    // Both sides of each limit: 15 and 199 characters are the longest accepted keyword and value,
    // 16 and 200 the shortest refused.
    const std::string k15(15, 'K'), k16(16, 'K');
    const std::string v199(199, 'v'), v200(200, 'v');
    struct Case {
        std::string line;
        bool accepted;
        std::string message;
    };
    const std::vector<Case> cases = {
        {k15 + "=x", true, ""},
        {k16 + "=x", false, "PObjRead: control file 'style.pstl', keyword '" + k16 + "' exceeds max length allowed."},
        {k16, false, "PObjRead: control file 'style.pstl', keyword '" + k16 + "' exceeds max length allowed."},
        {"Key=" + v199, true, ""},
        {"Key=" + v200, false,
         "PObjRead: control file 'style.pstl', keyword 'Key' has value which exceeds max length allowed."},
        // Longer than a line may be: refused as a whole, its tail is not
        // taken for the next line.
        {"Key=" + std::string(300, 'v'), false,
         "PObjRead: control file 'style.pstl', keyword 'Key' has value which exceeds max length allowed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        dir.Write("style.pstl", "First=1\n" + c.line + "\nThird=3\n");
        Buffers b(3);
        fe.Clear();
        EXPECT_EQ(Read("style", ".pstl", 3, b), c.accepted ? 0 : -1);
        EXPECT_EQ(b.Keyword(0), "First");
        EXPECT_EQ(b.Value(0), "1");
        if (c.accepted) {
            // Accepted cases all contain an equals sign, so the search succeeds here; the bare
            // 16-character keyword is a refused case and takes the other branch.
            size_t eq = c.line.find('=');
            EXPECT_EQ(b.Keyword(1), c.line.substr(0, eq));
            EXPECT_EQ(b.Value(1), c.line.substr(eq + 1));
            EXPECT_EQ(b.Keyword(2), "Third");
            EXPECT_TRUE(fe.messages.empty());
        } else {
            // Index 1 is the refused line and index 2 the valid "Third=3" after it. Both being
            // empty shows that reading stops at the first refusal instead of skipping the line.
            for (size_t i = 1; i < 3; i++) {
                EXPECT_EQ(b.Keyword(i), "");
                EXPECT_EQ(b.Value(i), "");
            }
            ASSERT_EQ(fe.messages.size(), 1u);
            EXPECT_EQ(fe.messages[0].text, c.message);
            EXPECT_EQ(fe.messages[0].popup, 1);
            EXPECT_EQ(fe.messages[0].beep, 1);
        }
    }
}

// Asking for 8 lines of the three-line file fills buffers 0 to 2, empties 3 to 7 and leaves 8 and
// 9 as junk. A short file is no error.
TEST_F(ControlFileTest, TheCountDecidesHowManyLinesAreRead)
{
    std::string tenLines;
    for (int i = 1; i <= 10; i++)
        tenLines += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
    dir.Write("cmd.ucmd", tenLines);
    dir.Write("short.ucmd", "k1=v1\nk2=v2\nk3=v3\n");

    struct Case {
        const char* file;
        int n;
        int linesFilled; // buffers from here up to n are emptied
    };
    const Case cases[] = {
        {"cmd", 8, 8},   // lines 9 and 10 are ignored
        {"cmd", 10, 10},
        {"short", 8, 3}, // fewer lines: the rest stay empty
        {"short", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " n=" + std::to_string(c.n));
        // Ten buffers whatever the count, so that a write beyond the count shows up as lost junk.
        Buffers b(10);
        EXPECT_EQ(Read(c.file, ".ucmd", c.n, b), 0);
        for (int i = 0; i < 10; i++) {
            std::string k = b.Keyword(i), v = b.Value(i);
            if (i < c.linesFilled) {
                EXPECT_EQ(k, "k" + std::to_string(i + 1));
                EXPECT_EQ(v, "v" + std::to_string(i + 1));
            } else if (i < c.n) {
                EXPECT_EQ(k, "");
                EXPECT_EQ(v, "");
            } else {
                EXPECT_EQ(k, "junk") << "buffer " << i << " is beyond the count";
                EXPECT_EQ(v, "junk");
            }
        }
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ControlFileTest, ReadFindsTheFileAlongTheListAndReportsAMissingOne)
{
    std::string second = dir.MakeDir("second");
    // The folder "first" is named but not created, so the search has to pass over it and go on to
    // the second entry.
    VarSetValue(session, kVar, (dir.Join("first") + ";" + second).c_str());
    // Binary mode keeps the line feed a single byte.
    FILE* f = fopen((second + "\\found.pstl").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("Describe=from second\n", f);
    fclose(f);

    Buffers b(1);
    EXPECT_EQ(Read("found", ".pstl", 1, b), 0);
    EXPECT_EQ(b.Keyword(0), "Describe");
    EXPECT_EQ(b.Value(0), "from second");

    Buffers missing(2);
    EXPECT_EQ(Read("nofile", ".pstl", 2, missing), -1);
    // The buffers are emptied even though the open fails, so a caller that ignores the return code
    // sees empty text and not old content.
    EXPECT_EQ(missing.Keyword(0), "");
    EXPECT_EQ(missing.Value(1), "");
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "PObjRead: unable to open control file 'nofile.pstl' for read.");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 1);
}

TEST_F(ControlFileTest, ReadRefusesMissingBuffersBeforeOpeningTheFile)
{
    dir.Write("style.pstl", "a=1\nb=2\nc=3\n");
    // Keyword buffers are emptied in order up to a missing one; value
    // buffers only once every keyword buffer is there. "-" marks the
    // missing buffer; nothing of the file is ever read.
    struct Case {
        int nullKeyword; // index of the missing buffer, -1 none
        int nullValue;
        const char* message;
        std::array<const char*, 3> keywordsAfter;
        std::array<const char*, 3> valuesAfter;
    };
    // In the first row keyword 0 is emptied, keyword 1 is missing, and the check stops there,
    // leaving keyword 2 and the values as junk. In the last row both kinds are missing, and the
    // keyword is the one reported because keywords are checked first.
    const Case cases[] = {
        {1, -1, "PObjRead: internal error, null keyword pointer.", {"", "-", "junk"}, {"junk", "junk", "junk"}},
        {-1, 2, "PObjRead: internal error, null value pointer", {"", "", ""}, {"", "", "-"}},
        {0, 0, "PObjRead: internal error, null keyword pointer.", {"-", "junk", "junk"}, {"-", "junk", "junk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Buffers b(3);
        if (c.nullKeyword >= 0)
            b.keywords[c.nullKeyword] = nullptr;
        if (c.nullValue >= 0)
            b.values[c.nullValue] = nullptr;
        fe.Clear();
        EXPECT_EQ(Read("style", ".pstl", 3, b), -1);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].popup, 1);
        EXPECT_EQ(fe.messages[0].beep, 1);
        for (int i = 0; i < 3; i++) {
            // The entry marked "-" is skipped because its expected text is only a placeholder.
            if (i != c.nullKeyword) {
                EXPECT_EQ(b.Keyword(i), c.keywordsAfter[i]) << "keyword " << i;
            }
            if (i != c.nullValue) {
                EXPECT_EQ(b.Value(i), c.valuesAfter[i]) << "value " << i;
            }
        }
    }

    fe.Clear();
    // Missing pointer tables are reported like a missing first keyword buffer, and not
    // dereferenced.
    EXPECT_EQ(PObjRead(session, kVar, "style", ".pstl", 2, nullptr, nullptr), -1);
    EXPECT_TRUE(fe.HasMessage("PObjRead: internal error, null keyword pointer."));
}

// The count is looked at before the pointers: null tables are accepted with 0 or -1, whereas a
// count of 2 makes them an error.
TEST_F(ControlFileTest, ACountBelowOneDoesNothing)
{
    dir.Write("style.pstl", "a=1\n");
    for (int n : {0, -1}) {
        SCOPED_TRACE(n);
        Buffers b(1);
        EXPECT_EQ(Read("style", ".pstl", n, b), 0);
        EXPECT_EQ(b.Keyword(0), "junk");
        EXPECT_EQ(PObjRead(session, kVar, "style", ".pstl", n, nullptr, nullptr), 0);
        EXPECT_EQ(PObjWrite(session, kVar, "fresh", ".pstl", n, nullptr, nullptr), 0);
    }
    EXPECT_EQ(ReadFileBytes(dir.Join("fresh.pstl")), "");
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(ControlFileTest, ReadValueTakesTheFirstLineBeginningWithKeywordAndEquals)
{
    // The lines ahead of the real one are near misses: a leading blank, a longer keyword, another
    // case, and no equals sign. A later duplicate must not win. The long line places "Tail=" right
    // after POBJ_LINE_MAX characters, where a reader that cut lines into pieces would take it for
    // a new line.
    dir.Write("style.pstl",
              " Describe=blank in front\n"
              "DescribeX=longer keyword\n"
              "describe=lower case\n"
              "Describe\n"
              "Describe=the real one\r\n"
              "Describe=second\n"
              "Empty=\n" +
                  std::string(POBJ_LINE_MAX, 'a') + "Tail=from an over-long line\n");
    struct Case {
        const char* keyword;
        const char* expected;
    };
    const Case cases[] = {
        {"Describe", "the real one"},
        {"DescribeX", "longer keyword"},
        {"describe", "lower case"},
        {"Empty", ""},
        {"Missing", ""},
        {"Tail", ""}, // the rest of a line longer than 254 is no line of its own
        {"Describ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(ReadValue(c.keyword), c.expected);
    }
    EXPECT_EQ(ReadValue("Describe", "nofile"), "");
    EXPECT_TRUE(fe.messages.empty()); // a missing file is not reported
}

TEST_F(ControlFileTest, ReadValueNeverWritesPastTheCallersBuffer)
{
    dir.Write("cmd.ucmd", "Describe=abcdefgh\n");
    struct Case {
        size_t size;
        const char* expected;
    };
    // The size includes the terminator: 5 leaves room for "abcd", 9 fits all eight characters
    // exactly, and 1 holds just the terminator.
    const Case cases[] = {{5, "abcd"}, {9, "abcdefgh"}, {1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buf[32];
        // The filler has no zero byte, so the string comparison passes only if the call wrote a
        // terminator itself.
        memset(buf, '#', sizeof buf);
        const char* got = PObjReadValue(session, kVar, "cmd", ".ucmd", "Describe", buf, c.size);
        EXPECT_EQ(got, buf);
        EXPECT_STREQ(buf, c.expected);
        for (size_t i = c.size; i < sizeof buf; i++)
            EXPECT_EQ(buf[i], '#') << "byte " << i;
    }
    char untouched = '#';
    // With size 0 not even a terminator may be written, so the empty string returned cannot be the
    // caller's buffer. A null buffer gives the same result.
    EXPECT_STREQ(PObjReadValue(session, kVar, "cmd", ".ucmd", "Describe", &untouched, 0), "");
    EXPECT_EQ(untouched, '#');
    EXPECT_STREQ(PObjReadValue(session, kVar, "cmd", ".ucmd", "Describe", nullptr, 10), "");
    char value[8] = "junk";
    EXPECT_STREQ(PObjReadValue(session, kVar, "cmd", ".ucmd", nullptr, value, sizeof value), "");
}

TEST_F(ControlFileTest, WrittenPairsReadBackInOrder)
{
    std::string second = dir.MakeDir("second");
    VarSetValue(session, kVar, (dir.path() + ";" + second).c_str());
    dir.Write("second\\cmd.ucmd", "Old=second folder\n");
    // Five old lines against four new pairs, so that a write which did not cut the file down would
    // leave old text at the end.
    dir.Write("cmd.ucmd", "Old=1\nOld=2\nOld=3\nOld=4\nOld=5\n");

    const std::string k15(15, 'K'), v199(199, 'v');
    // Covers what a round trip could lose: blanks around the keyword and value, an empty value,
    // and both texts at their longest accepted length.
    const char* keywords[] = {"Describe", " Blanks ", "Empty", k15.c_str()};
    const char* values[] = {"User command", " around ", "", v199.c_str()};
    EXPECT_EQ(PObjWrite(session, kVar, "cmd", ".ucmd", 4, keywords, values), 0);

    Buffers b(5);
    EXPECT_EQ(Read("cmd", ".ucmd", 5, b), 0);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(b.Keyword(i), keywords[i]);
        EXPECT_EQ(b.Value(i), values[i]);
    }
    // The old, longer content is replaced, not overlaid.
    EXPECT_EQ(b.Keyword(4), "");
    EXPECT_EQ(ReadValue("Describe", "cmd", ".ucmd"), "User command");
    // Only the first folder is written.
    EXPECT_EQ(ReadFileBytes(second + "\\cmd.ucmd"), "Old=second folder\n");
    EXPECT_TRUE(fe.messages.empty());
}

// Unlike a read, a write does not go on to the next folder: the second one exists, yet the call
// fails and nothing appears there.
TEST_F(ControlFileTest, WriteReportsAFirstFolderThatDoesNotExist)
{
    std::string second = dir.MakeDir("second");
    VarSetValue(session, kVar, (dir.Join("missing") + ";" + second).c_str());
    const char* keywords[] = {"Describe"};
    const char* values[] = {"x"};
    EXPECT_EQ(PObjWrite(session, kVar, "cmd", ".ucmd", 1, keywords, values), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "PObjWrite: unable to open control file 'cmd.ucmd' for write.");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 1);
    EXPECT_EQ(ReadFileBytes(second + "\\cmd.ucmd"), "");
}

TEST_F(ControlFileTest, WriteStopsAtAMissingPointerKeepingTheLinesBefore)
{
    struct Case {
        bool keywordMissing; // else the value is
        const char* message;
    };
    const Case cases[] = {
        {true, "PObjWrite: internal error, null keyword pointer."},
        {false, "PObjWrite: internal error, null value pointer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Only one pointer of the second pair is null, so each case has a single cause for the
        // message it expects.
        const char* keywords[] = {"First", c.keywordMissing ? nullptr : "Second", "Third"};
        const char* values[] = {"1", c.keywordMissing ? "2" : nullptr, "3"};
        fe.Clear();
        EXPECT_EQ(PObjWrite(session, kVar, "cmd", ".ucmd", 3, keywords, values), -1);
        ASSERT_EQ(fe.messages.size(), 1u);
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].beep, 1);

        // Reading the file back shows a valid file with one line. In the case with the missing
        // value, the keyword "Second" is not left behind as half a line, and the third pair is not
        // written either.
        Buffers b(3);
        EXPECT_EQ(Read("cmd", ".ucmd", 3, b), 0);
        EXPECT_EQ(b.Keyword(0), "First");
        EXPECT_EQ(b.Value(0), "1");
        EXPECT_EQ(b.Keyword(1), "");
        EXPECT_EQ(b.Keyword(2), "");
    }
}

} // namespace
