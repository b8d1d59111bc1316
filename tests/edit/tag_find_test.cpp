// TAGFIND: the key under the cursor, the index lines (blank or TAB
// separated), the refusals, a jump within the edited file and the start of
// another editor on a file elsewhere.
#include "edit/tag_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/line_record.h"
#include "core/platform.h"
#include "core/variables.h"
#include "support/edit_scenario.h"
#include "support/test_files.h"

namespace {

// The index is zero-based. On a word character the key is the whole word around it; on another
// character it is the word ending just before it. In "a->b.c" index 1 is the '-', so the key is
// "a"; in "a = b" the blank at index 1 also gives "a", but the '=' at index 2 has a blank before
// it and gives an empty key.
TEST(TagFindKey, WordAroundTheCursor)
{
    struct Case {
        const char* text;
        int index;
        const char* key;
    };
    const std::string longWord(70, 'w');
    const Case cases[] = {
        {"int main(void)", 5, "main"},
        {"int main(void)", 4, "main"},
        {"int main(void)", 7, "main"},
        {"  call_me(x);", 4, "call_me"},
        {"a->b.c", 3, "b"},
        {"a->b.c", 1, "a"},
        {"a = b", 1, "a"},
        {"a = b", 2, ""},
        {"x", 0, "x"},
        {"tab\tafter", 5, "after"},
        {"name[i]", 5, "i"},
    };
    for (const Case& c : cases) {
        char key[TAG_KEY_MAX + 1];
        TagFindKeyAt(c.text, static_cast<int32_t>(strlen(c.text)), c.index, key, sizeof key);
        EXPECT_STREQ(key, c.key) << c.text << " @" << c.index;
    }
    // The cursor is on the last character, index 69, of a 70-character word; the key comes back
    // cut to 64 characters and terminated.
    char key[TAG_KEY_MAX + 1];
    TagFindKeyAt(longWord.c_str(), 70, 69, key, sizeof key);
    EXPECT_EQ(std::string(key), std::string(64, 'w'));
}

TEST(TagFindIndex, LinesSeparatedByBlanksOrTabs)
{
    struct Case {
        const char* line;
        bool ok;
        const char* key;
        const char* file;
        const char* pattern;
        char kind;
    };
    // The slashes and the ^ and $ anchors are dropped, so /^int main(void)$/ becomes int
    // main(void), and the ^ may be missing: /x$/ gives x. Runs of mixed blanks and tabs part the
    // fields, and what follows the kind, such as line:3, is ignored. Refused are the header line
    // starting with !_, a line with no further fields, and one giving the number 42 in place of a
    // pattern.
    const Case cases[] = {
        {"main\tsrc\\a.c\t/^int main(void)$/;\"\tf\n", true, "main", "src\\a.c", "int main(void)", 'f'},
        {"main   src\\a.c   /^int main(void)$/;\"   f", true, "main", "src\\a.c", "int main(void)", 'f'},
        {"count \t b.c\t/^static int count;$/;\" v line:3", true, "count", "b.c", "static int count;", 'v'},
        {"odd\tc.c\t/x$/;\"\tm", true, "odd", "c.c", "x", 'm'},
        {"!_TAG_FILE_FORMAT\t2\t/extended format/", false, "", "", "", 0},
        {"nofile", false, "", "", "", 0},
        {"main\ta.c\t42;\"\tf", false, "", "", "", 0},
    };
    for (const Case& c : cases) {
        TagEntry entry;
        EXPECT_EQ(TagLineParse(c.line, &entry), c.ok) << c.line;
        if (!c.ok)
            continue;
        EXPECT_STREQ(entry.key, c.key);
        EXPECT_STREQ(entry.file, c.file);
        EXPECT_STREQ(entry.pattern, c.pattern);
        EXPECT_EQ(entry.kind, c.kind);
    }
}

// Gives its tests a scratch directory and the two variables TAGFIND reads: the action, preset to
// edit, and the path of the index. SetUp only names the index; a test has to call Index before it
// runs a tagfind that should find entries.
class TagFindTest : public EditScenario {
protected:
    ScratchDir dir;
    std::string index;

    void SetUp() override
    {
        EditScenario::SetUp();
        index = dir.Join("tags");
        VarSetValue(session, "ZCTAGSACTION", "edit");
        VarSetValue(session, "ZCTAGSFILE", index.c_str());
    }
    void Index(const std::string& text) { dir.Write("tags", text); }

    // A C source whose line 3 calls helper; the cursor on that call.
    void OpenSource()
    {
        Open({"int main(void)", "{", "    helper(1);", "}", "static int helper(int n)", "{", "}"});
        Run({CursorAt(4, 11)});
    }
};

TEST_F(TagFindTest, RefusalsBeforeTheLookup)
{
    struct Case {
        const char* action;
        const char* file;
        const char* operand;
        int row;
        int column;
        const char* message;
    };
    // Each row spoils one thing: a setting, the operand, the cursor place or the index path. The
    // selector is a single character, so "fv" is refused just like the two words "f v". Row 1 is
    // the top-of-file line, and column 40 lies past the 14 characters of the line with the call.
    const Case cases[] = {
        {"", "x", "f", 4, 11,
         "TAGFIND: variable ZCTAGSACTION must be set to 'browse' or 'edit' before using TAGFIND."},
        {"edit", "", "f", 4, 11,
         "TAGFIND: variable ZCTAGSFILE must be set to fully qualified name of CTAGS index file before using "
         "TAGFIND."},
        {"edit", "x", "", 4, 11, "TAGFIND: missing required parameter, correct form:  TAGFIND  selector"},
        {"edit", "x", "f v", 4, 11, "TAGFIND: too many parameters, correct form:  TAGFIND  selector"},
        {"edit", "x", "fv", 4, 11, "TAGFIND: too many parameters, correct form:  TAGFIND  selector"},
        {"edit", "x", "f", 4, 3, "TAGFIND: cursor must be in data area."},
        {"edit", "x", "f", 1, 11, "TAGFIND: cursor must be on text line."},
        {"edit", "x", "f", 4, 40, "TAGFIND: cursor beyond end of line."},
        {"edit", "Z:\\no\\such\\tags", "f", 4, 11, "TAGFIND: unable to open CTAGS database 'Z:\\no\\such\\tags'"},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.Clear();
        VarSetValue(session, "ZCTAGSACTION", c.action);
        VarSetValue(session, "ZCTAGSFILE", c.file);
        OpenSource();
        Run({CursorAt(c.row, c.column), Cmd(std::string("tagfind ") + c.operand)});
        EXPECT_EQ(fe.LastMessage(), c.message) << c.operand;
        EXPECT_EQ(fe.messages.back().popup, 1);
        EXPECT_EQ(fe.messages.back().beep, 1);
        EXPECT_TRUE(fe.processes.empty());
    }
}

TEST_F(TagFindTest, LookupMisses)
{
    struct Case {
        const char* index;
        const char* message;
    };
    // The misses follow the steps of the lookup. The key has to match as a whole, so helpers does
    // not serve for helper; the kind has to equal the selector, and v is not f; a pattern with
    // nothing between ^ and $ leaves no text to search for.
    const Case cases[] = {
        {"helpers\tC:\\SRC\\A.C\t/^x$/;\"\tf\n", "TAGFIND: key 'helper' not found."},
        {"helper\tC:\\SRC\\A.C\t/^int helper;$/;\"\tv\n", "TAGFIND: found key, but did not find selector."},
        {"helper\tC:\\SRC\\A.C\t/^$/;\"\tf\n", "TAGFIND: found key but did not find 'exact match' string."},
    };
    for (const Case& c : cases) {
        CloseAll();
        fe.Clear();
        Index(c.index);
        OpenSource();
        Run("tagfind f");
        EXPECT_EQ(fe.LastMessage(), c.message);
        EXPECT_TRUE(fe.processes.empty());
    }
}

TEST_F(TagFindTest, DefinitionInTheEditedFileIsFoundInPlace)
{
    // The path is in lower case here and in upper case in the next test, yet both count as the
    // edited file. The selector F likewise matches the kind f.
    Index("helper\tC:\\scenario\\test.txt\t/^static int helper(int n)$/;\"\tf\n");
    std::vector<std::string> lines = {"int main(void)", "{", "    helper(1);", "}"};
    for (int i = 0; i < 30; i++)
        lines.push_back("/* filler */");
    lines.push_back("static int helper(int n)");
    Open(lines);
    Run({CursorAt(4, 11), Cmd("tagfind F")});
    EXPECT_EQ(fe.LastMessage(), "Target key in current file.");
    EXPECT_EQ(fe.messages.back().popup, 0);
    EXPECT_EQ(TaskFindCount(task), 1) << Dump();
    // The view moved down to the definition, far below the first screen.
    EXPECT_GT(TaskRowOfLine(task, Data(35)), 0) << Dump();
    EXPECT_EQ(TaskRowOfLine(task, Data(1)), 0) << Dump();
    EXPECT_TRUE(fe.processes.empty());
}

TEST_F(TagFindTest, PatternWithAQuoteIsSearchedInHex)
{
    Index("quote\tC:\\SCENARIO\\TEST.TXT\t/^char quote = '\\'';$/;\"\tv\n");
    std::vector<std::string> lines = {"x = quote;"};
    for (int i = 0; i < 30; i++)
        lines.push_back("char other;");
    lines.push_back("char quote = '\\'';");
    Open(lines);
    Run({CursorAt(2, 11), Cmd("tagfind v")});
    EXPECT_EQ(fe.LastMessage(), "Target key in current file.") << Dump();
    EXPECT_GT(TaskRowOfLine(task, Data(32)), 0) << Dump();
    EXPECT_EQ(TaskRowOfLine(task, Data(1)), 0) << Dump();
}

TEST_F(TagFindTest, DefinitionElsewhereStartsAnotherEditor)
{
    // Both entries have the right key. With selector f the lookup has to pass over the v entry and
    // go on to the second one.
    Index("helper\tC:\\SRC\\UTIL.C\t/^int helper;$/;\"\tv\n"
          "helper\tC:\\SRC\\UTIL.C\t/^int helper(int n)$/;\"\tf\n");
    char program[PLAT_PATH_MAX];
    ASSERT_TRUE(PlatProgramPath(program, sizeof program));
    struct Case {
        const char* action;
        const char* options;
    };
    // The action is accepted in mixed case; browsing adds the /b option and editing adds none.
    const Case cases[] = {{"edit", ""}, {"Browse", "/b"}};
    for (const Case& c : cases) {
        CloseAll();
        fe.Clear();
        VarSetValue(session, "ZCTAGSACTION", c.action);
        OpenSource();
        Run("tagfind f");
        ASSERT_EQ(fe.processes.size(), 1u) << Dump();
        EXPECT_EQ(fe.processes[0], std::string("\"") + program + "\" " + c.options +
                                       "\"C:\\SRC\\UTIL.C\" /s'FIND \"int helper(int n)\";.ctags;locate .ctags;"
                                       "reset;reset label;cursor'");
        ASSERT_EQ(fe.frames.size(), 2u);
        EXPECT_EQ(fe.frames[0].op, "push");
        EXPECT_EQ(fe.frames[0].kind, "task");
        EXPECT_EQ(fe.frames[0].name, "tagfind");
        EXPECT_EQ(fe.frames[1].op, "resume");
    }
}

// A pattern with quotes (a line holding string literals) reaches the new
// editor as its bytes in hex, which no quote can end; that FIND finds the
// line.
TEST_F(TagFindTest, PatternWithQuotesIsSearchedInHex)
{
    struct Case {
        const char* pattern;
        const char* hex;
    };
    // The hex has two digits for each byte: a double quote becomes 22, an apostrophe 27, a blank
    // 20. As plain text the first pattern would close the FIND string and the /s option early. The
    // second begins with four blanks, 20202020, which must be kept for the hit to start in column
    // 1.
    const Case cases[] = {
        {"int helper\" /s'del'(x)", "696E742068656C70657222202F732764656C27287829"},
        {"    puts(\"it's\");", "202020207075747328226974277322293B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CloseAll();
        fe.Clear();
        Index(std::string("helper\tC:\\SRC\\UTIL.C\t/^") + c.pattern + "$/;\"\tf\n");
        OpenSource();
        Run("tagfind f");
        ASSERT_EQ(fe.processes.size(), 1u) << Dump();
        const std::string& line = fe.processes[0];
        const std::string find = std::string("/s'FIND X\"") + c.hex + "\";.ctags;";
        ASSERT_NE(line.find(find), std::string::npos) << line;
        // The FIND of the option finds the defining line in the other file.
        Open({"first", c.pattern, "last"});
        Run("top");
        Run(std::string("FIND X\"") + c.hex + "\"");
        EXPECT_EQ(CursorPlace(), "2:1") << Messages();
    }
}

TEST_F(TagFindTest, FailedStartIsReported)
{
    Index("helper C:\\SRC\\UTIL.C /^int helper(int n)$/;\" f\n");
    fe.processResult = -1;
    OpenSource();
    Run("tagfind f");
    EXPECT_EQ(fe.LastMessage(), "TAGFIND: unable launch process for browse/edit of source file.");
    // The frame pushed for the start has to be resumed even when the start fails.
    ASSERT_EQ(fe.frames.size(), 2u);
    EXPECT_EQ(fe.frames[1].op, "resume");
}

} // namespace
