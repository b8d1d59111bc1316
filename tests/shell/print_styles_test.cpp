// Print styles: the .pstl files written and read back, the sheet's items
// applied to a style, the checks before a write, deleting a style and
// keeping the active style on one that exists.
#include "shell/print_styles.h"

#include "core/print_style.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// Print styles are text files of Key=value lines, found by name along a list of folders. The tests
// build a style in memory or write a file by hand, pass it through the read, write, check or
// delete calls, then look at the result, the messages and the active style in ZPRNSTYLE. SetUp
// puts two scratch folders on the search path, and their order matters: new styles go to the
// first, and a style there hides one of the same name in the second.
class PrintStylesTest : public SessionTest {
protected:
    ScratchDir user;
    ScratchDir shipped;

    void SetUp() override
    {
        SessionTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        VarSetValue(session, "ZPATH.PRINTSTYLES", (user.path() + ";" + shipped.path()).c_str());
    }
    std::string Var(const char* name) { return VarGetValue(session, name); }
};

TEST_F(PrintStylesTest, AWrittenStyleReadsBackWithEveryValue)
{
    PrintStyleText style;
    PrintStyleDefaults(&style);
    // A question mark stands for a name or description not yet filled in, and the checks before a
    // write refuse it.
    EXPECT_STREQ(PrintStyleGet(&style, PSK_NAME), "?");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_HDRTEXT), "&f||&d &t");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_FTRTEXT), "Page &p");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_HDRALIGN), "SPREAD");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_FTRALIGN), "CENTER");
    PrintStyleSet(&style, PSK_NAME, "WIDE");
    PrintStyleSet(&style, PSK_DESCRIBE, "Landscape listing, narrow margins");
    PrintStyleSet(&style, PSK_LEFTMARG, "0");
    PrintStyleSet(&style, PSK_FOLDATCOLUMN, "132");
    PrintStyleSet(&style, PSK_FOLD, "TRUE");
    ASSERT_EQ(PrnStyleWrite(session, &style), 0);
    // A successful write also makes the style the active one.
    EXPECT_EQ(Var("ZPRNSTYLE"), "WIDE");

    // The file holds the 25 lines in key order, in the first folder.
    std::string bytes = ReadFileBytes(user.Join("WIDE.pstl"));
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the file. TopMarg was never set and is written with its default.
    EXPECT_EQ(bytes.rfind("Name=WIDE\r\nDescribe=Landscape listing, narrow margins\r\nTopMarg=1\r\n", 0), 0u) << bytes;
    int lines = 0;
    // The comparison adds 1 for each line feed, so the total is the number of lines.
    for (char c : bytes)
        lines += c == '\n';
    EXPECT_EQ(lines, PSTL_KEYS);

    PrintStyleText back;
    // The lower-case name finds the style written as WIDE, and each key is then compared with the
    // original.
    ASSERT_EQ(PrnStyleRead(session, "wide", &back), 0);
    for (int i = 0; i < PSTL_KEYS; i++)
        EXPECT_STREQ(PrintStyleGet(&back, i), PrintStyleGet(&style, i)) << PrintStyleKeys[i];
}

TEST_F(PrintStylesTest, AFileInAnyOrderWithUnknownAndMissingKeysReads)
{
    // Lines ending in a bare line feed are accepted too, and the unknown key is skipped without
    // failing the read.
    shipped.Write("ODD.pstl", "Fold=TRUE\nBogus=1\nName=ODD\nHdrText=Listing of &n\n");
    PrintStyleText style;
    ASSERT_EQ(PrnStyleRead(session, "ODD", &style), 0);
    EXPECT_STREQ(PrintStyleGet(&style, PSK_NAME), "ODD");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_FOLD), "TRUE");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_HDRTEXT), "Listing of &n");
    EXPECT_STREQ(PrintStyleGet(&style, PSK_DESCRIBE), "?"); // missing: its default
    EXPECT_STREQ(PrintStyleGet(&style, PSK_TOPMARG), "1");

    // A value longer than its field is cut to the field.
    shipped.Write("LONG.pstl", "Name=LONG\nTopMarg=12345\n");
    ASSERT_EQ(PrnStyleRead(session, "LONG", &style), 0);
    // The top margin holds three characters, so 12345 is read as 123.
    EXPECT_STREQ(PrintStyleGet(&style, PSK_TOPMARG), "123");

    fe.Clear();
    EXPECT_EQ(PrnStyleRead(session, "NOSUCH", &style), -1);
    EXPECT_TRUE(fe.HasMessage("PObjRead: unable to open control file 'NOSUCH.pstl' for read.")) << fe.LastMessage();
}

TEST_F(PrintStylesTest, SheetItemsGoToTheirRows)
{
    struct Case {
        const char* item;
        int rc;
        int key;
        const char* value;
    };
    // Sheet items use names of their own, such as Description for the file's Describe. A
    // 20-character name is cut to 15, and an empty value after the equals sign replaces the
    // default. An unknown item, or one without an equals sign, returns -1.
    const Case cases[] = {
        {"Name=ABCDEFGHIJKLMNOPQRST", 0, PSK_NAME, "ABCDEFGHIJKLMNO"},
        {"Description=For drafts", 0, PSK_DESCRIBE, "For drafts"},
        {"HeaderAlign=LEFT", 0, PSK_HDRALIGN, "LEFT"},
        {"FoldLongLines=TRUE", 0, PSK_FOLD, "TRUE"},
        {"LineNumbersLeft=TRUE", 0, PSK_LINENUMBERS, "TRUE"},
        {"HeaderText=", 0, PSK_HDRTEXT, ""},
        {"NoSuchProperty=1", -1, -1, nullptr},
        {"MarginTop", -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case starts from fresh defaults, so no value carries over from the one before.
        PrintStyleText style;
        PrintStyleDefaults(&style);
        EXPECT_EQ(PrnStyleApply(session, &style, c.item), c.rc);
        if (c.key >= 0) {
            EXPECT_STREQ(PrintStyleGet(&style, c.key), c.value);
        }
    }
}

TEST_F(PrintStylesTest, ChecksBeforeAWrite)
{
    struct Case {
        const char* name;
        const char* describe;
        int rc;
        const char* message;
        const char* stored;
    };
    // A hyphen is allowed in a name, but a blank or an underscore is not. The limit is 15
    // characters: FIFTEENCHARSLON just fits, while SIXTEENCHARSLONG has 16 and is refused.
    const Case cases[] = {
        {"?", "x", -1, "Print style, name required.", nullptr},
        {"DRAFT", "?", -1, "Print style, description required.", nullptr},
        {"my-style", "x", 0, nullptr, "MY-STYLE"},
        {"MY STYLE", "x", -1, "Print style, no blanks or punctuation allowed in name.", nullptr},
        {"MY_STYLE", "x", -1, "Print style, no blanks or punctuation allowed in name.", nullptr},
        {"SIXTEENCHARSLONG", "x", -1, "Print style, name too long.", nullptr},
        {"FIFTEENCHARSLON", "x", 0, nullptr, "FIFTEENCHARSLON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fe.Clear();
        PrintStyleText style;
        PrintStyleDefaults(&style);
        // The length check needs all 16 characters of the long name to reach it.
        style.value[PSK_NAME].Set(c.name); // as read from a file: not cut
        PrintStyleSet(&style, PSK_DESCRIBE, c.describe);
        EXPECT_EQ(PrnStyleValidate(session, &style, true), c.rc);
        if (c.message != nullptr) {
            EXPECT_EQ(fe.LastMessage(), c.message);
        } else {
            // An accepted name is put into upper case in the style itself, so my-style becomes
            // MY-STYLE.
            EXPECT_STREQ(PrintStyleGet(&style, PSK_NAME), c.stored);
        }
    }
}

TEST_F(PrintStylesTest, DeletingKeepsTheActiveStyleOnOneThatExists)
{
    // The same name exists in both folders, so deleting it removes only the user's file and
    // uncovers the shipped one.
    user.Write("DRAFT.pstl", "Name=DRAFT\n");
    shipped.Write("DRAFT.pstl", "Name=DRAFT\nDescribe=shipped\n");
    shipped.Write("DEFAULT.pstl", "Name=DEFAULT\n");
    VarSetValue(session, "ZPRNSTYLE", "DRAFT");

    EXPECT_EQ(PrnStyleDelete(session, "draft"), 0);
    EXPECT_EQ(fe.LastMessage(), "Deleting active style, style set to DEFAULT");
    // The active style moves to DEFAULT even though a shipped DRAFT can still be found.
    EXPECT_EQ(Var("ZPRNSTYLE"), "DEFAULT");
    EXPECT_FALSE(PlatFileExists(user.Join("DRAFT.pstl").c_str()));
    EXPECT_TRUE(PrnStyleExists(session, "DRAFT")); // the shipped one shows again

    // Both names are refused whatever their case, and RAW is refused although no file of that name
    // exists here. Only the start of the message is compared.
    for (const char* kept : {"DEFAULT", "raw"}) {
        fe.Clear();
        EXPECT_EQ(PrnStyleDelete(session, kept), -1);
        EXPECT_EQ(fe.LastMessage().rfind("Not allowed to delete print style ", 0), 0u);
    }
    EXPECT_TRUE(PrnStyleExists(session, "DEFAULT"));
}

TEST_F(PrintStylesTest, ARenamedOrVanishedActiveStyleIsRepaired)
{
    shipped.Write("DEFAULT.pstl", "Name=DEFAULT\n");
    user.Write("NEWNAME.pstl", "Name=NEWNAME\n");
    VarSetValue(session, "ZPRNSTYLE", "OLDNAME");
    // The rename is passed in two variables. The old name matches the active style regardless of
    // case, and the new one is stored in upper case.
    VarSetValue(session, "RenameObj.From", "oldname");
    VarSetValue(session, "RenameObj.To", "newname");
    EXPECT_TRUE(PrnStyleActiveRepair(session));
    EXPECT_EQ(Var("ZPRNSTYLE"), "NEWNAME");

    // Present: left alone.
    EXPECT_FALSE(PrnStyleActiveRepair(session));
    EXPECT_EQ(Var("ZPRNSTYLE"), "NEWNAME");

    // Gone without a rename of it: DEFAULT.
    VarSetValue(session, "ZPRNSTYLE", "GONE");
    // The rename variables still hold oldname, which does not match GONE, so the repair falls back
    // to DEFAULT.
    EXPECT_TRUE(PrnStyleActiveRepair(session));
    EXPECT_EQ(Var("ZPRNSTYLE"), "DEFAULT");
}

} // namespace
