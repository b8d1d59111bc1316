#include "core/file_vars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

class FileVarsTest : public SessionTest {
protected:
    std::string Var(const char* name) { return VarGetValue(session, name); }

    std::string Substitute(const char* in, bool* complete = nullptr)
    {
        char out[SUBST_BUFFER_SIZE];
        bool ok = SubstituteFileVars(session, in, out, sizeof out);
        if (complete != nullptr)
            *complete = ok;
        return out;
    }
};

TEST_F(FileVarsTest, NamesAreSplitIntoTheVariables)
{
    struct {
        const char* file;
        const char* path;
        const char* name;
        const char* base;
        const char* ext;
        const char* type;
    } cases[] = {
        {"C:\\WORK\\SRC\\PROG.CBL", "C:\\WORK\\SRC", "PROG.CBL", "PROG", "CBL", "*.CBL"},
        {"C:\\PROG.CBL", "C:\\", "PROG.CBL", "PROG", "CBL", "*.CBL"},
        {"C:\\HOME\\.profile", "C:\\HOME", ".profile", "", "profile", "*.profile"},
        {"D:\\BACKUP\\ARCHIVE.TAR.GZ", "D:\\BACKUP", "ARCHIVE.TAR.GZ", "ARCHIVE.TAR", "GZ", "*.GZ"},
        {"C:\\DOC\\README", "C:\\DOC", "README", "README", "", "*"},
        // A backslash that begins the name is a root folder too.
        {"\\NOTES.TXT", "\\", "NOTES.TXT", "NOTES", "TXT", "*.TXT"},
        // A dot after the first character of a dotted name starts the extension.
        {"C:\\X\\..cfg", "C:\\X", "..cfg", ".", "cfg", "*.cfg"},
        {"C:\\X\\NAME.", "C:\\X", "NAME.", "NAME", "", "*"},
        {"C:\\DIR\\", "C:\\DIR", "", "", "", "*"},
    };
    for (const auto& c : cases) {
        SetFileNameVars(session, c.file);
        EXPECT_EQ(Var("ZDSN"), c.file);
        EXPECT_EQ(Var("ZDSNPATH"), c.path) << c.file;
        EXPECT_EQ(Var("ZDSNNAME"), c.name) << c.file;
        EXPECT_EQ(Var("ZDSNBASE"), c.base) << c.file;
        EXPECT_EQ(Var("ZDSNEXT"), c.ext) << c.file;
        EXPECT_EQ(Var("ZDSNTYPE"), c.type) << c.file;
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(FileVarsTest, NameWithoutBackslashSetsOnlyZdsn)
{
    SetFileNameVars(session, "C:\\WORK\\SRC\\PROG.CBL");
    for (const char* name : {"MEMBER.TXT", ""}) {
        SetFileNameVars(session, name);
        EXPECT_EQ(Var("ZDSN"), name);
        EXPECT_EQ(Var("ZDSNPATH"), "C:\\WORK\\SRC");
        EXPECT_EQ(Var("ZDSNNAME"), "PROG.CBL");
        EXPECT_EQ(Var("ZDSNBASE"), "PROG");
        EXPECT_EQ(Var("ZDSNEXT"), "CBL");
        EXPECT_EQ(Var("ZDSNTYPE"), "*.CBL");
    }
}

TEST_F(FileVarsTest, ReferencesAreReplaced)
{
    SetFileNameVars(session, "C:\\WORK\\SRC\\PROG.CBL");
    VarSetValue(session, "ZHOME", "C:\\HOME");
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"edit &zdsn", "edit C:\\WORK\\SRC\\PROG.CBL"},
        {"EDIT &ZDSN", "EDIT C:\\WORK\\SRC\\PROG.CBL"},
        {"&zdsnpath\\&zdsnbase.LST", "C:\\WORK\\SRC\\PROG.LST"},
        {"&ZDSNPATH|&ZDSNNAME|&ZDSNBASE|&ZDSNEXT|&ZDSNTYPE", "C:\\WORK\\SRC|PROG.CBL|PROG|CBL|*.CBL"},
        {"dir &zdsntype", "dir *.CBL"},
        {"&zhome\\ryx.ini", "C:\\HOME\\ryx.ini"},
        {"&ZHOME", "C:\\HOME"},
        // Mixed case is no reference.
        {"&ZdsnName &Zdsn &zDSN", "&ZdsnName &Zdsn &zDSN"},
        // A reference is recognised at the start of the rest of the text.
        {"&zdsnx", "C:\\WORK\\SRC\\PROG.CBLx"},
        {"c 'a&zsemib' 'x'", "c 'a;b' 'x'"},
        {"&ZSEMI&zsemi", ";;"},
        {"&zunknown & &&zdsnext", "&zunknown & &CBL"},
        {"&", "&"},
        {"", ""},
        // A reference directly behind another is recognised whichever comes
        // first in the list.
        {"&zdsnpath&zdsnname", "C:\\WORK\\SRCPROG.CBL"},
        {"&zdsnname&zdsnpath", "PROG.CBLC:\\WORK\\SRC"},
        {"&zdsnext&zdsnbase&zsemi", "CBLPROG;"},
    };
    for (const auto& c : cases) {
        bool complete = false;
        EXPECT_EQ(Substitute(c.in, &complete), c.out) << c.in;
        EXPECT_TRUE(complete) << c.in;
    }
}

// For the command interpreter the whole word that holds a name goes in
// quotes, so that a name joined with other text stays one argument, unless
// the text already quotes it; a name no quoting keeps from the interpreter
// is refused.
TEST_F(FileVarsTest, NamesForTheCommandInterpreterAreQuoted)
{
    struct Case {
        const char* zdsn;
        const char* in;
        const char* out;
        SubstResult result;
    };
    const Case cases[] = {
        {"C:\\W\\a&mkdir PWNED&.txt", "echo &zdsn", "echo \"C:\\W\\a&mkdir PWNED&.txt\"", SUBST_OK},
        {"C:\\W\\a b.txt", "copy &zdsn &zdsnpath\\x", "copy \"C:\\W\\a b.txt\" \"C:\\W\\x\"", SUBST_OK},
        {"C:\\W\\a|b.txt", "type \"&zdsn\"", "type \"C:\\W\\a|b.txt\"", SUBST_OK},
        {"C:\\W\\prog.cbl", "cobol &zdsnbase&zsemi", "cobol \"prog\";", SUBST_OK},
        {"C:\\W\\100%PATH%.txt", "type &zdsn", "", SUBST_UNSAFE},
        {"C:\\W\\a\nb.txt", "type &zdsn", "", SUBST_UNSAFE},
        {"C:\\W\\plain.txt", "dir", "dir", SUBST_OK},
        // Names joined with each other and with text make one argument.
        {"C:\\SRC\\PAYROLL.c", "cl &zdsnpath\\&zdsnbase.c", "cl \"C:\\SRC\\PAYROLL.c\"", SUBST_OK},
        {"C:\\SRC\\PAYROLL.c", "cl /c /Fo&zdsnbase.obj &zdsnname", "cl /c \"/FoPAYROLL.obj\" \"PAYROLL.c\"",
         SUBST_OK},
        {"C:\\My Src\\a&b.c", "cl &zdsnpath\\&zdsnbase.c -o &zdsnbase.exe",
         "cl \"C:\\My Src\\a&b.c\" -o \"a&b.exe\"", SUBST_OK},
        // Redirections, pipes, separators and brackets end a word.
        {"C:\\SRC\\A B.c", "type &zdsn>&zdsnpath\\list.txt|more&echo (&zdsnbase)",
         "type \"C:\\SRC\\A B.c\">\"C:\\SRC\\list.txt\"|more&echo (\"A B\")", SUBST_OK},
        // A word the user quoted stays as typed; a name outside those
        // quotes gets quotes of its own.
        {"C:\\My Src\\a&b.c", "copy \"&zdsnpath\\&zdsnname\" \"D:\\out dir\"",
         "copy \"C:\\My Src\\a&b.c\" \"D:\\out dir\"", SUBST_OK},
        {"C:\\My Src\\a&b.c", "copy \"D:\\in\"\\&zdsnname", "copy \"D:\\in\"\\\"a&b.c\"", SUBST_OK},
        // A folder ending in a backslash keeps it as one: doubled before
        // the closing quote, where one would escape the quote.
        {"C:\\ROOT.TXT", "dir &zdsnpath", "dir \"C:\\\\\"", SUBST_OK},
        // An empty value adds nothing, and no quotes of its own.
        {"C:\\W\\README", "copy &zdsnbase.&zdsnext &zdsnext.bak", "copy \"README.\" .bak", SUBST_OK},
    };
    for (const Case& c : cases) {
        SetFileNameVars(session, c.zdsn);
        char out[SUBST_BUFFER_SIZE];
        std::string refused;
        EXPECT_EQ(SubstituteFileVarsQuoted(session, c.in, out, sizeof out, &refused), c.result) << c.zdsn;
        EXPECT_STREQ(out, c.out) << c.zdsn;
        if (c.result == SUBST_UNSAFE) {
            EXPECT_EQ(refused, c.zdsn);
        }
    }
}

TEST_F(FileVarsTest, EmptyValueInsertsNothing)
{
    SetFileNameVars(session, "C:\\DOC\\README");
    VarSetValue(session, "ZHOME", "");
    EXPECT_EQ(Substitute("[&zdsnext][&ZHOME][&zdsnbase]"), "[][][README]");
}

TEST_F(FileVarsTest, NullInputGivesEmptyText)
{
    bool complete = false;
    EXPECT_EQ(Substitute(nullptr, &complete), "");
    EXPECT_TRUE(complete);
}

TEST_F(FileVarsTest, SmallBufferIsNeverOverrun)
{
    SetFileNameVars(session, "C:\\WORK\\SRC\\PROG.CBL");
    struct {
        const char* in;
        size_t size;
        const char* out;
        bool complete;
    } cases[] = {
        {"edit &zdsn", 10, "edit C:\\W", false},
        {"&zdsnname", 5, "PROG", false},
        {"&zdsnname", 9, "PROG.CBL", true},
        {"abc", 4, "abc", true},
        {"abcd", 4, "abc", false},
        {"x&zsemi", 2, "x", false},
        {"x", 1, "", false},
        {"", 1, "", true},
    };
    for (const auto& c : cases) {
        char buffer[64];
        memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(SubstituteFileVars(session, c.in, buffer, c.size), c.complete) << c.in << " in " << c.size;
        EXPECT_EQ(std::string(buffer), c.out) << c.in << " in " << c.size;
        for (size_t i = c.size; i < sizeof buffer; i++)
            ASSERT_EQ(buffer[i], '#') << c.in << ": byte " << i << " written";
    }
}

TEST_F(FileVarsTest, NoBufferAtAll)
{
    EXPECT_FALSE(SubstituteFileVars(session, "text", nullptr, 10));
    char one = '#';
    EXPECT_FALSE(SubstituteFileVars(session, "text", &one, 0));
    EXPECT_EQ(one, '#');
    EXPECT_TRUE(SubstituteFileVars(session, "", &one, 0));
}

} // namespace
