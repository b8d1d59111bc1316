/*
 * Checks how a macro source and its includes are read into one list of records. The tests write
 * small files to the scratch directory, read the main one, and compare the list hanging on the
 * context with the messages recorded in fe. Records turns that list into "FILE:line text" rows, so
 * one comparison covers order, file names and line numbers. File names are found in any case and
 * appear in capitals in the records.
 */
#include "macro/source_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro_fixture.h"

namespace {

class SourceReaderTest : public MacroTest {
protected:
    // "FILE:line text" of every source record, line ends dropped.
    static std::vector<std::string> Records(MacroCtx* ctx)
    {
        std::vector<std::string> rows;
        // SListNext on the list head gives the first record, or null for an empty list, which then
        // yields no rows.
        for (auto* r = static_cast<MacroSrcRec*>(SListNext(&ctx->sources)); r != nullptr; r = r->next) {
            std::string text = r->text.c_str();
            // Strips both CR and LF, so files written with either line end compare alike.
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            rows.push_back(std::string(r->file.c_str()) + ":" + std::to_string(r->line) + " " + text);
        }
        return rows;
    }
};

TEST_F(SourceReaderTest, IncludedLinesStandWhereTheIncludeStoodAndKeepTheirNumbers)
{
    // The include is indented and must still be recognised. Its own line makes no record, yet it
    // is counted: "int c;" keeps number 3.
    Write("MAIN.C", "int a;\n  #include \"inc.c\"\nint c;\n");
    Write("INC.C", "int b;\r\n#include <deep.c>\r\nint d;\r\n");
    dir.Write("lib\\DEEP.C", "int e;\n");
    MacroCtx* ctx = Read("MAIN.C");
    EXPECT_EQ(Records(ctx), (std::vector<std::string>{"MAIN.C:1 int a;", "INC.C:1 int b;", "DEEP.C:1 int e;",
                                                      "INC.C:3 int d;", "MAIN.C:3 int c;"}));
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(SourceReaderTest, EveryFileIsReadOnce)
{
    Write("MAIN.C", "int a;\n#include \"inc.c\"\nint c;\n");
    // MAIN.C is still being read at this point and INC.C names itself in another case. Both are
    // skipped with a message and reading goes on.
    Write("INC.C", "int b;\n#include \"MAIN.c\"\n#include \"inc.C\"\n");
    MacroCtx* ctx = Read("MAIN.C");
    EXPECT_EQ(Records(ctx), (std::vector<std::string>{"MAIN.C:1 int a;", "INC.C:1 int b;", "MAIN.C:3 int c;"}));
    ASSERT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(fe.messages[0].text, "Already processed #include for MAIN.C");
    // A repeated include is only a notice, so it has a milder beep than the failures that stop the
    // reading, which use BEEP_HAND.
    EXPECT_EQ(fe.messages[0].beep, BEEP_ASTERISK);
    EXPECT_EQ(fe.messages[1].text, "Already processed #include for INC.C");
}

TEST_F(SourceReaderTest, AFileBeingReadIsNotReadAgainBeforeItsFirstLine)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> records;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a file that includes itself first",
         {{"MAIN.C", "#include \"main.c\"\nint a;\n"}},
         {"MAIN.C:2 int a;"},
         {"Already processed #include for MAIN.C"}},
        {"two files that include each other first",
         {{"MAIN.C", "#include \"inc.c\"\nint a;\n"}, {"INC.C", "#include \"main.c\"\nint b;\n"}},
         {"INC.C:2 int b;", "MAIN.C:2 int a;"},
         {"Already processed #include for MAIN.C"}},
        {"a cycle of three",
         {{"MAIN.C", "#include \"b.c\"\n"}, {"B.C", "#include \"c.c\"\n"}, {"C.C", "#include \"main.c\"\nint c;\n"}},
         {"C.C:2 int c;"},
         {"Already processed #include for MAIN.C"}},
    };
    for (const Case& c : cases) {
        fe.Clear();
        // Each case overwrites MAIN.C and the other files it needs.
        for (const auto& [name, text] : c.files)
            Write(name, text);
        MacroCtx* ctx = Read("MAIN.C");
        EXPECT_EQ(Records(ctx), c.records) << c.name;
        std::vector<std::string> texts;
        for (const auto& m : fe.messages)
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages) << c.name;
    }
}

TEST_F(SourceReaderTest, IncludesNestedPastTheLimitStopWithAMessage)
{
    // Each file holds nothing but the include of the next one. I0 to I99 make 100 levels, so I100
    // is the first one refused, and the missing I150.C is never asked for.
    for (int i = 0; i < 150; i++)
        Write("I" + std::to_string(i) + ".C", "#include \"i" + std::to_string(i + 1) + ".c\"\n");
    MacroCtx* ctx = Read("I0.C");
    EXPECT_TRUE(Records(ctx).empty());
    // Exactly one message: the 100 files that are still open must not add their own while the
    // failure passes back through them.
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "#include nested more than 100 files deep at I100.C");
}

// The pieces of a long line all carry the line's own number, and the lines
// after it keep theirs; a piece in the middle of a line that happens to
// begin with "#include " is text of that line, not an include.
TEST_F(SourceReaderTest, ALongLineIsReadInPiecesThatKeepItsNumber)
{
    // A piece holds at most 254 characters, so 300 become 254 and 46. The 254 letters y push the
    // include text to the very start of a second piece, where it looks like a directive.
    Write("MAIN.C", std::string(300, 'x') + "\nint a;\n" + std::string(254, 'y') + "#include \"NONE.C\"\nint b;\n");
    MacroCtx* ctx = Read("MAIN.C");
    std::vector<std::string> records = Records(ctx);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0], "MAIN.C:1 " + std::string(254, 'x'));
    EXPECT_EQ(records[1], "MAIN.C:1 " + std::string(46, 'x'));
    EXPECT_EQ(records[2], "MAIN.C:2 int a;");
    EXPECT_EQ(records[3], "MAIN.C:3 " + std::string(254, 'y'));
    EXPECT_EQ(records[4], "MAIN.C:3 #include \"NONE.C\"");
    EXPECT_EQ(records[5], "MAIN.C:4 int b;");
    // Had the piece been taken for an include, a message about NONE.C would stand here.
    EXPECT_TRUE(fe.messages.empty());
}

struct ReaderFailure {
    const char* source;
    const char* message;
};

TEST_F(SourceReaderTest, MalformedIncludesAndMissingFilesStopTheReading)
{
    // With ".c" added the name has 32 characters, which is over the limit.
    const std::string longName(30, 'A');
    const ReaderFailure cases[] = {
        {"#include inc.c\n", "#include name must be enclosed in double quotes or <>"},
        {"#include \"inc.c\n", "#include name missing end quote or >"},
        {"#include <inc.c\n", "#include name missing end quote or >"},
        {"#include \"nope.c\"\n", "Unable to read macro NOPE.C"},
    };
    for (const ReaderFailure& c : cases) {
        fe.Clear();
        Write("MAIN.C", c.source);
        // The context is built by hand because the return value of MacroInclude is under test. It
        // needs its state and work directory set before the call, and is freed at the end of each
        // case.
        MacroCtx* ctx = MacroCtxNew();
        ctx->state = State();
        ctx->workDir.Set(dir.path().c_str());
        EXPECT_EQ(MacroInclude(ctx, "MAIN.C"), -1) << c.source;
        // One message for each failure, checked before it is indexed.
        ASSERT_EQ(fe.messages.size(), 1u) << c.source;
        EXPECT_EQ(fe.messages[0].text, c.message);
        EXPECT_EQ(fe.messages[0].beep, BEEP_HAND);
        EXPECT_EQ(fe.messages[0].popup, 1);
        MacroCtxFree(ctx);
    }
    fe.Clear();
    Write("MAIN.C", "#include \"" + longName + ".c\"\n");
    MacroCtx* ctx = Read("MAIN.C");
    // The message shows the name as it was written, with a small ".c", unlike NOPE.C above.
    EXPECT_EQ(fe.LastMessage(), "Macro source file name too long, " + longName + ".c");
    EXPECT_EQ(ctx->status, 0) << "a reader failure makes no error file";
    EXPECT_EQ(ErrorFile(), "");
}

TEST_F(SourceReaderTest, TheWorkDirectoryComesBeforeTheMacroPath)
{
    // ONE.C exists in both places and the record shows which was read; TWO.C exists only in lib,
    // so the search has to go on past the work directory.
    Write("ONE.C", "int here;\n");
    dir.Write("lib\\ONE.C", "int there;\n");
    dir.Write("lib\\TWO.C", "int only;\n");
    EXPECT_EQ(Records(Read("ONE.C")), (std::vector<std::string>{"ONE.C:1 int here;"}));
    EXPECT_EQ(Records(Read("TWO.C")), (std::vector<std::string>{"TWO.C:1 int only;"}));
}

} // namespace
