#include "core/colorize.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/color_profile.h"
#include "core/edit_task.h"
#include "core/file_profile.h"
#include "core/line_record.h"
#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

constexpr int32_t kEditFg = 0;
constexpr int32_t kBrowseFg = 1;
constexpr int32_t kPlainBg = 3;

// A task with a hand-made file profile whose colourisation profile a test
// reads from a scratch folder. Colours come out as one hex digit per column:
// the foreground index. The edit pair is 0 on 3, the browse pair 1 on 3.
class ColorizeTest : public SessionTest {
protected:
    ScratchDir dir;
    EditTask* task = nullptr;
    FileProfile* prof = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        ColorProfileResetOnceMessages();
        VarSetValue(session, "ZPATH.COLORIZATION", dir.path().c_str());
        SessSetColourPair(session, 0, kEditFg, kPlainBg);
        SessSetColourPair(session, 1, kBrowseFg, kPlainBg);
        task = MakeTask(0);
        ASSERT_NE(task, nullptr);
        prof = task->profile;
    }
    void TearDown() override
    {
        TaskDestroy(task);
        SessionTest::TearDown();
    }

    EditTask* MakeTask(int browse)
    {
        EditTask* t = TaskAllocate(session, "C:\\dir\\name.c", browse);
        if (t == nullptr)
            return nullptr;
        auto* p = static_cast<FileProfile*>(MemAlloc(sizeof(FileProfile)));
        memcpy(p->tag, "FILEPROF", 9);
        p->recfm = RECFM_VARIABLE;
        p->boundLeft = 1;
        p->boundRight = 4096;
        p->maxRecLen = 4096;
        t->profile = p;
        return t;
    }

    // Reads T.clr with the text as the task's colourisation profile.
    void Use(const std::string& clr, EditTask* t = nullptr)
    {
        t = t != nullptr ? t : task;
        dir.Write("T.clr", clr);
        ColorProfile* p = ColorProfileRead(session, "T");
        ASSERT_NE(p, nullptr) << fe.LastMessage();
        ASSERT_TRUE(fe.messages.empty()) << fe.LastMessage();
        ColorProfileFree(t->profile->colorProfile);
        t->profile->colorProfile = p;
    }

    LineRecord* Line(const std::string& text, EditTask* t = nullptr)
    {
        t = t != nullptr ? t : task;
        LineRecord* line = LineNew(t, text.data(), static_cast<int32_t>(text.size()));
        EXPECT_NE(line, nullptr);
        LineSetType(line, LINE_DATA);
        return line;
    }

    // The foreground of columns 1..count (the line's length by default).
    static std::string Fg(const LineRecord* line, int32_t count = -1)
    {
        if (LineGetAttrs(line) == nullptr)
            return "(none)";
        if (count < 0)
            count = line->length;
        std::string out;
        for (int32_t i = 0; i < count; i++)
            out += "0123456789ABCDEF"[LineGetAttrs(line)[i] >> 4];
        return out;
    }

    std::string Colour(const std::string& text, EditTask* t = nullptr)
    {
        t = t != nullptr ? t : task;
        LineRecord* line = Line(text, t);
        LineColorize(t, line);
        return Fg(line);
    }
};

const char* const kWordProfile = "COLOR_DELIMITERS ( ) ;\n"
                                 "COLOR_LITERALS 12,3\n"
                                 "COLOR_BEGEND 2,3,/*,*/\n"
                                 "COLOR_TO_END 4,3,--\n"
                                 "COLOR_COL_TO_END 5,3,*,1\n"
                                 "COLOR_WORD_SET 10,3\n"
                                 "COLOR_WORD IF THEN A\n"
                                 "COLOR_WORD_SET 13,3\n"
                                 "COLOR_WORD + ELSE\n";

TEST_F(ColorizeTest, WordWalkColoursWordsLiteralsAndStrings)
{
    Use(kWordProfile);
    struct Case {
        const char* text;
        const char* fg;
    };
    const Case cases[] = {
        {"if x then", "AA000AAAA"},
        {"IFS IF(IF)", "0000AA0AA0"},
        // One-letter word: a standalone A, not the A of ABC; + everywhere.
        {"A ABC A+B", "A00000AD0"},
        {"x+y ELSE", "0D00DDDD"},
        // Literals up to the same quote, or to the end of the line.
        {"if 'a\"b' x", "AA0CCCCC00"},
        {"x \"if", "00CCC"},
        // A word ends where the to-end string starts.
        {"then--if", "AAAA4444"},
        // The col-to-end string counts only in its column.
        {"* if", "5555"},
        {"x * if", "0000AA"},
        {"x;if", "00AA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Colour(c.text), c.fg);
    }
    EXPECT_EQ(task->inComment, 0);
}

TEST_F(ColorizeTest, CommentSpansLinesUntilItsEnd)
{
    Use(kWordProfile);
    LineRecord* opener = Line("if /* a");
    LineRecord* middle = Line("then if");
    LineRecord* closer = Line("x */ if");
    LineRecord* after = Line("if x");
    for (LineRecord* line : {opener, middle, closer, after})
        LineColorize(task, line);
    EXPECT_EQ(Fg(opener), "AA02222");
    EXPECT_EQ(Fg(middle), "2222222");
    EXPECT_EQ(Fg(closer), "22220AA");
    EXPECT_EQ(Fg(after), "AA00");
    EXPECT_EQ(task->inComment, 0);

    // Colouring the opening line again examines it afresh: the comment that
    // it opens is open once more, and a line coloured next is inside it.
    LineColorize(task, opener);
    EXPECT_EQ(task->inComment, 1);
    EXPECT_EQ(task->commentStartLine, opener);
    LineColorize(task, after);
    EXPECT_EQ(Fg(after), "2222");
    // A comment that opens and closes on one line leaves no state behind.
    EXPECT_EQ(Colour("/**/if"), "2222AA"); // closes the comment carried in
    EXPECT_EQ(Colour("if /* x */ if"), "AA022222220AA");
    EXPECT_EQ(task->inComment, 0);
    EXPECT_EQ(task->commentStartLine, nullptr);
    for (LineRecord* line : {opener, middle, closer, after})
        LineFree(task, line);
}

TEST_F(ColorizeTest, LinesOfTheFileTakeTheStateOfTheLinesAboveThem)
{
    Use(kWordProfile);
    // The file's list: the top line, a comment over three lines, a line
    // after it.
    LineRecord* top = Line("*** Top of File ***");
    LineSetType(top, LINE_TOP);
    TaskAppendLine(task, top);
    std::vector<LineRecord*> lines;
    for (const char* text : {"if /* a", "then if", "x */ if", "if x"}) {
        lines.push_back(Line(text));
        TaskAppendLine(task, lines.back());
        LineColorize(task, lines.back());
    }
    LineRecord* const opener = lines[0];
    LineRecord* const closer = lines[2];
    LineRecord* const after = lines[3];
    EXPECT_EQ(Fg(after), "AA00");

    // A line inserted inside the comment is comment; one inserted after it
    // is not, whatever was coloured last.
    LineRecord* inside = Line("if then");
    TaskInsertLineBefore(task, closer, inside);
    LineColorize(task, inside);
    EXPECT_EQ(Fg(inside), "2222222");
    LineRecord* outside = Line("if then");
    TaskAppendLine(task, outside);
    LineColorize(task, outside);
    EXPECT_EQ(Fg(outside), "AA0AAAA");

    // The opener loses its comment: every line it reached is coloured
    // again, up to the line that was already outside the comment.
    LineSetText(task, opener, "if a", 4);
    LineColorize(task, opener);
    EXPECT_EQ(Fg(opener), "AA0A");
    EXPECT_EQ(Fg(lines[1]), "AAAA0AA");
    EXPECT_EQ(Fg(inside), "AA0AAAA");
    EXPECT_EQ(Fg(after), "AA00");
    // And gets it back.
    LineSetText(task, opener, "if /* a", 7);
    LineColorize(task, opener);
    EXPECT_EQ(Fg(lines[1]), "2222222");
    EXPECT_EQ(Fg(inside), "2222222");
    EXPECT_EQ(Fg(closer), "22220AA");
    EXPECT_EQ(Fg(after), "AA00");
}

// Empty lines pass the comment state on: a comment spans them, a line typed
// into one inside a comment is comment, and a line that held the comment's
// end and is emptied lets the comment run on below it (and back when its
// text returns).
TEST_F(ColorizeTest, EmptyLinesPassTheCommentStateOn)
{
    Use(kWordProfile);
    LineRecord* top = Line("*** Top of File ***");
    LineSetType(top, LINE_TOP);
    TaskAppendLine(task, top);
    std::vector<LineRecord*> lines;
    for (const char* text : {"if /* a", "", "", "x */ if", "", "if x"}) {
        lines.push_back(Line(text));
        TaskAppendLine(task, lines.back());
        LineColorize(task, lines.back());
    }
    LineRecord* const empty = lines[1];
    LineRecord* const closer = lines[3];
    LineRecord* const after = lines[5];
    EXPECT_EQ(Fg(closer), "22220AA");
    EXPECT_EQ(Fg(after), "AA00");

    LineSetText(task, empty, "if", 2);
    LineColorize(task, empty);
    EXPECT_EQ(Fg(empty), "22");

    LineSetText(task, closer, "", 0);
    LineColorize(task, closer);
    EXPECT_EQ(Fg(after), "2222");

    LineSetText(task, closer, "x */ if", 7);
    LineColorize(task, closer);
    EXPECT_EQ(Fg(closer), "22220AA");
    EXPECT_EQ(Fg(after), "AA00");

    // Colouring the file again from the top (as RECOLOR does) gives the same.
    task->inComment = 0;
    for (LineRecord* line : lines)
        LineColorize(task, line);
    EXPECT_EQ(Fg(lines[0]), "AA02222");
    EXPECT_EQ(Fg(empty), "22");
    EXPECT_EQ(Fg(closer), "22220AA");
    EXPECT_EQ(Fg(after), "AA00");
}

TEST_F(ColorizeTest, CaseSenseAndDelimiterEscapes)
{
    Use("COLOR_CASE_SENSE YES\nCOLOR_DELIMITERS \\d32\nCOLOR_WORD_SET 6,3\nCOLOR_WORD if While\n");
    EXPECT_EQ(Colour("if IF While while"), "66000066666000000");
    // Blanks still separate words when the blank is the only delimiter.
    EXPECT_EQ(Colour("if  if"), "660066");
}

TEST_F(ColorizeTest, WordsLongerThanTheLimitAreNeverColoured)
{
    const std::string longest(COLOR_WORD_MAX, 'W');
    Use("COLOR_WORD_SET 7,3\nCOLOR_WORD " + longest + "\n");
    EXPECT_EQ(Colour(longest), std::string(COLOR_WORD_MAX, '7'));
    EXPECT_EQ(Colour(longest + "W"), std::string(COLOR_WORD_MAX + 1, '0'));
}

TEST_F(ColorizeTest, FieldProfileColoursByColumn)
{
    Use("COLOR_FIELD 10,3,1,3,Key\nCOLOR_FIELD 4,3,6,7,Name\nCOLOR_WORD_SET 9,3\nCOLOR_WORD abc\n");
    EXPECT_EQ(Colour("abcdefghij"), "AAA0044000");
    // Fields colour the columns they cover even past the text.
    LineRecord* line = Line("ab");
    ASSERT_GE(LineGetCapacity(line), 8);
    LineColorize(task, line);
    EXPECT_EQ(Fg(line, 8), "AAA00440");
    LineFree(task, line);
}

TEST_F(ColorizeTest, FieldsThatDoNotFitOrAreNoRangeAreSkipped)
{
    ColorProfile* p = ColorProfileNew(session, "HAND");
    ASSERT_NE(p, nullptr);
    prof->colorProfile = p;
    LineRecord* line = Line("0123456789");
    const int32_t capacity = LineGetCapacity(line);
    ASSERT_GE(capacity, 10);
    // Colours outside the palette are held at 0..15 in the attribute.
    p->fields[0] = {0, 2, 9, 3, "Below"};
    p->fields[1] = {5, 4, 9, 3, "Backwards"};
    p->fields[2] = {2, 3, 99, -7, "Clamped"};
    p->fields[3] = {5, capacity + 1, 9, 3, "TooFar"};
    p->fields[4] = {6, 6, 9, 3, "AfterTooFar"};
    p->fieldCount = 5;
    LineColorize(task, line);
    EXPECT_EQ(Fg(line), "0FF0000000");
    EXPECT_EQ(LineGetAttrs(line)[1], 15 * 16 + 0);
    // A field count the record cannot hold reads only the record's fields.
    p->fieldCount = 1000;
    LineColorize(task, line);
    EXPECT_EQ(Fg(line), "0FF0000000");
    LineFree(task, line);
}

TEST_F(ColorizeTest, ZeroByteKeepsWordLinesPlainAndIsReportedOncePerTask)
{
    Use(kWordProfile);
    EXPECT_EQ(Colour(std::string("if\0if", 5)), "00000");
    EXPECT_EQ(Colour(std::string("\0then", 5)), "00000");
    const std::string message = "File 'C:\\dir\\name.c', lines with X'00' character will not be colorized.";
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, message);
    EXPECT_EQ(fe.messages[0].popup, 0);
    EXPECT_EQ(fe.messages[0].beep, 1);
    EXPECT_EQ(Colour("if"), "AA");

    // Another task reports it again.
    EditTask* other = MakeTask(0);
    ASSERT_NE(other, nullptr);
    fe.Clear();
    Use(kWordProfile, other);
    EXPECT_EQ(Colour(std::string("x\0", 2), other), "00");
    EXPECT_TRUE(fe.HasMessage(message));
    TaskDestroy(other);
}

TEST_F(ColorizeTest, LongLinesBeyondTheFoldedPrefixArePlain)
{
    Use(kWordProfile);
    std::string text = "if" + std::string(COLORIZE_FOLD_MAX - 4, ' ') + "if then if";
    LineRecord* line = Line(text);
    ASSERT_GT(LineGetCapacity(line), COLORIZE_FOLD_MAX);
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    memset(LineGetAttrs(line), 0xEE, static_cast<size_t>(LineGetCapacity(line))); // stale bytes of an earlier text
    LineColorize(task, line);
    const std::string fg = Fg(line);
    EXPECT_EQ(fg.substr(0, 2), "AA");
    // Columns 1022-1023 are the first "if"; "then if" lies past column 1023.
    EXPECT_EQ(fg.substr(COLORIZE_FOLD_MAX - 2), "AA" + std::string(8, '0'));
    for (int32_t i = COLORIZE_FOLD_MAX; i < LineGetCapacity(line); i++)
        ASSERT_EQ(LineGetAttrs(line)[i], kEditFg * 16 + kPlainBg) << "column " << i + 1;
    LineFree(task, line);
}

TEST_F(ColorizeTest, LinesThatAreNotColouredShowThePlainColours)
{
    Use(kWordProfile);
    struct Case {
        const char* name;
        int kind;
        const char* text;
        bool quiet;
        bool hasBuffer;
        const char* fg; // of the first two columns
    };
    const Case cases[] = {
        {"data line", LINE_DATA, "if", false, false, "AA"},
        {"quiet session", LINE_DATA, "if", true, true, "00"},
        {"quiet session, no buffer", LINE_DATA, "if", true, false, "(none)"},
        {"special line", LINE_NOTE, "if", false, true, "00"},
        {"empty line", LINE_DATA, "", false, true, "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessSetQuiet(session, c.quiet ? 1 : 0);
        LineRecord* line = Line("if");
        if (c.hasBuffer) {
            LineAttrAlloc(task, line);
            ASSERT_NE(LineGetAttrs(line), nullptr);
            memset(LineGetAttrs(line), 0xEE, static_cast<size_t>(LineGetCapacity(line))); // stale bytes
        }
        if (c.text[0] == '\0')
            LineSetLength(line, 0);
        LineSetType(line, c.kind);
        LineColorize(task, line);
        EXPECT_EQ(Fg(line, 2), c.fg);
        LineFree(task, line);
    }
    SessSetQuiet(session, 0);
    ColorProfileFree(prof->colorProfile);
    prof->colorProfile = nullptr;
    EXPECT_EQ(Colour("if"), "(none)");
    LineRecord* line = Line("if");
    LineAttrAlloc(task, line);
    ASSERT_NE(LineGetAttrs(line), nullptr);
    LineGetAttrs(line)[0] = 0xEE;
    LineColorize(task, line);
    EXPECT_EQ(LineGetAttrs(line)[0], kEditFg * 16 + kPlainBg);
    LineFree(task, line);
}

TEST_F(ColorizeTest, BrowseTasksUseTheBrowsePair)
{
    EditTask* browse = MakeTask(1);
    ASSERT_NE(browse, nullptr);
    Use(kWordProfile, browse);
    EXPECT_EQ(Colour("x if", browse), "11AA");
    TaskDestroy(browse);
}


TEST_F(ColorizeTest, ShippedProfilesColourTheirLanguages)
{
    VarSetValue(session, "ZPATH.COLORIZATION", ShippedProfilesFolder().c_str());
    struct Case {
        const char* type;
        const char* text;
        const char* fg;
    };
    const Case cases[] = {
        {"C", "int x; // note", "AAA00004444444"},
        {"C", "/* a */ return 0;", "44444440AAAAAA000"},
        {"C", "char *s = \"if\";", "AAAA000000CCCC0"},
        {"C", "#include <x.h>", "DDDDDDDD000000"},
        {"COBOL", "      * a comment", "000000" "44444444444"},
        {"COBOL", "       move a to b.", "0000000AAAA00000000"},
        {"JCL", "//* note", "44444444"},
        {"JCL", "//S1 EXEC PGM=X", "00000AAAA0DDD00"},
        {"ASM", "* comment", "444444444"},
        {"ASM", "         LA    R1,0", "000000000AA00000000"},
        // Key in columns 1-8, name in 9-40; fields that do not fit stop there.
        {"FIELDS", "K1234567NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", "AAAAAAAA44444444444444444444444444444444"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.text);
        ColorProfile* p = ColorProfileRead(session, c.type);
        ASSERT_NE(p, nullptr);
        ColorProfileFree(prof->colorProfile);
        prof->colorProfile = p;
        EXPECT_EQ(Colour(c.text), c.fg);
    }
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

} // namespace
