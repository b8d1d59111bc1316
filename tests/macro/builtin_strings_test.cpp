/*
 * Runs small macros that call the string built-ins and compares the texts they leave in the
 * macro's globals, or the message that stopped them. Most tests hand a table to CheckAll, which
 * runs each row as a macro of its own, so no row sees the values of another. A row with an empty
 * message must end with status 0 and match r and t; a row with a message must end with -1 and have
 * that text in errmsg.txt, and its other expected columns are not compared. Tests that need array
 * elements, several statements or long texts call RunBody themselves.
 */
#include <gtest/gtest.h>

#include "builtin_fixture.h"

namespace {

// Stands for an empty first target as well as for "no message". It has to be an empty text and not
// a null pointer, because Check reads message[0] to choose its branch and RunBody takes the target
// as a std::string.
constexpr const char* kNone = "";

// The count is exact, so adding or removing a built-in means changing it here too. BuiltinFind is
// called directly and needs the upper-case name; the two macro rows go through the parser and may
// spell it in mixed case.
TEST_F(BuiltinTest, TheTableHoldsEveryBuiltinAndAnyLetterCaseFindsOne)
{
    EXPECT_EQ(BuiltinCount(), 48);
    EXPECT_NE(BuiltinFind("STRLEN"), nullptr);
    EXPECT_EQ(BuiltinFind("strlen"), nullptr) << "names are compared after the parser upper-cases them";
    EXPECT_EQ(BuiltinFind("NOSUCH"), nullptr);
    Check({"r = strlen(\"abc\");", kNone, "3", "", kNone});
    Check({"r = StrLen(\"\");", kNone, "0", "", kNone});
}

TEST_F(BuiltinTest, AMacroCannotRedefineABuiltin)
{
    // The body closes main itself and leaves the second function open, because RunBody appends one
    // closing brace. A result of 4 and not 99 shows that the call reached the built-in.
    BuiltinOutcome o = RunBody("r = strlen(\"abcd\");\n}\nint strlen(char *s)\n{\n return 99;");
    EXPECT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "4");
}

// The padding is the length less the text, and an odd character goes to the right: "ab" in 7
// leaves 5, so 2 go before and 3 after. A text already as long as the length or longer stays as it
// is. The pad must be exactly one character, and an empty pad gets the same message as one of two.
TEST_F(BuiltinTest, StrcenterPadsAndCounts)
{
    const BuiltinCase cases[] = {
        {"strcenter(t, \"-\", 7);", "ab", "", "--ab---", kNone},
        {"strcenter(t, \"-\", 6);", "ab", "", "--ab--", kNone},
        {"strcenter(t, \"-\", 3);", "abcdefgh", "", "abcdefgh", kNone},
        {"strcenter(t, \"*\", 2);", "ab", "", "ab", kNone},
        {"strcenter(t, \"--\", 7);", "ab", "", "", "RUNTIME: CENTER pad string too long."},
        {"strcenter(t, \"\", 7);", "ab", "", "", "RUNTIME: CENTER pad string too long."},
        {"strcenter(t, \"-\");", "ab", "", "",
         "RUNTIME: three parameters required, P1=string-to-center, P2=pad-string, P3=length"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, StrcenterTakesAtMost1023Characters)
{
    // A length above the limit is cut to 1023 and does not stop the macro, unlike strcat, which
    // refuses a result that is too long.
    BuiltinOutcome o = RunBody("strcenter(t, \".\", 5000);\nr = strlen(t);", "ab");
    EXPECT_EQ(o.r, "1023");
}

TEST_F(BuiltinTest, StrparseCountsTokensQuotedAndPlain)
{
    // Quotes protect the comma inside them and are removed from the token. The empty place between
    // the two commas gives no token, so the count is 3.
    BuiltinOutcome o = RunBody("r = strparse(a, \"one,'two, three' ,,four\", \",\");");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "3");
    EXPECT_EQ(Elem(o, 0), "one");
    EXPECT_EQ(Elem(o, 1), "two, three");
    EXPECT_EQ(Elem(o, 2), "four");

    // strparsex takes quotes as ordinary characters, so the same source splits at the quoted comma
    // and gives 4 tokens. Blanks around a token are still dropped: " three' " becomes "three'".
    o = RunBody("r = strparsex(a, \"one,'two, three' ,,four\", \",\");");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.r, "4");
    EXPECT_EQ(Elem(o, 0), "one");
    EXPECT_EQ(Elem(o, 1), "'two");
    EXPECT_EQ(Elem(o, 2), "three'");
    EXPECT_EQ(Elem(o, 3), "four");
}

TEST_F(BuiltinTest, StrparseEdgesAndMessages)
{
    // With an empty pattern the whole source is one token, trimmed at both ends but with its inner
    // blank kept.
    BuiltinOutcome o = RunBody("a[3] = \"old\";\nr = strparse(a, \"  x y  \", \"\");");
    EXPECT_EQ(o.r, "1");
    EXPECT_EQ(Elem(o, 0), "x y");
    EXPECT_EQ(Elem(o, 3), "old") << "elements past the count keep their values";

    // After both levels of escaping the macro parses "a b" c at blanks. Double quotes group as
    // apostrophes do, so there are 2 tokens and not 3.
    o = RunBody("r = strparse(a, \"\\\"a b\\\" c\", \" \");");
    EXPECT_EQ(o.r, "2");

    // Neither the doubled separator nor the one at the end yields an empty token, so b is element
    // 1.
    o = RunBody("r = strparse(a, \"a;;b;\", \";\");");
    EXPECT_EQ(o.r, "2");
    EXPECT_EQ(Elem(o, 1), "b");

    // The receiver is checked in two steps: a literal is no variable at all, while t is a variable
    // but not an array, and each has its own message.
    const BuiltinCase cases[] = {
        {"r = strparse(\"x\", \"a b\", \" \");", kNone, "", "", "RUNTIME: parm1 must be a variable"},
        {"r = strparse(t, \"a b\", \" \");", kNone, "", "", "RUNTIME: parm1 must be an array variable"},
        {"r = strparsex(a, \"a\");", kNone, "", "",
         "RUNTIME: three parameters required, P1=array-receiver, P2=source-string, P3=parse-pattern-string"},
    };
    CheckAll(cases, std::size(cases));
}

// The check string must stand in the set as one unbroken run: "bc" is in "abcd", but "ca" is not
// in "abc" though both letters are. An empty text on either side gives FALSE, where a plain
// substring search would find an empty text anywhere.
TEST_F(BuiltinTest, StrisinsetTestsTheWholeRun)
{
    const BuiltinCase cases[] = {
        {"r = strisinset(\"bc\", \"abcd\");", kNone, "TRUE", "", kNone},
        {"r = strisinset(\"ca\", \"abc\");", kNone, "FALSE", "", kNone},
        {"r = strisinset(\"\", \"abc\");", kNone, "FALSE", "", kNone},
        {"r = strisinset(\"a\", \"\");", kNone, "FALSE", "", kNone},
        {"r = strisinset(\"abcd\", \"abcd\");", kNone, "TRUE", "", kNone},
        {"r = strisinset(\"a\");", kNone, "", "", "RUNTIME: two parameters required, P1=check-string, P2=set-string"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, StruprOnALiteralInALoopGivesTheSameTextEveryPass)
{
    // t starts empty and grows by three letters a pass, so a missed or doubled pass would show in
    // its length.
    BuiltinOutcome o = RunBody("n = 0;\nwhile (n < 3) {\n r = strupr(\"abc\");\n strcat(t, r);\n n++;\n}");
    ASSERT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(o.t, "ABCABCABC");
}

// The result and the target afterwards are the same text because the built-in changes the variable
// and also returns it. A surplus argument stops the macro and is not ignored.
TEST_F(BuiltinTest, StruprStrlwrStrrevChangeAVariableInPlace)
{
    const BuiltinCase cases[] = {
        {"r = strupr(t);", "aBc1", "ABC1", "ABC1", kNone},
        {"r = strlwr(t);", "aBc1", "abc1", "abc1", kNone},
        {"r = strrev(t);", "abc", "cba", "cba", kNone},
        {"r = strupr(\"\");", kNone, "", "", kNone},
        {"r = strrev(\"a\", \"b\");", kNone, "", "", "RUNTIME: one parameter required, P1=string"},
    };
    CheckAll(cases, std::size(cases));
}

// Results are the texts -1, 0 or 1, not a difference of character codes. A text that is the start
// of the other sorts first, so "ab" is below "abc". strncmp looks at no more than the count: 2
// finds "abc" and "abd" equal, 3 does not, and 0 makes even "x" and "y" equal.
TEST_F(BuiltinTest, ComparisonsAndLength)
{
    const BuiltinCase cases[] = {
        {"r = strcmp(\"abc\", \"abd\");", kNone, "-1", "", kNone},
        {"r = strcmp(\"b\", \"abc\");", kNone, "1", "", kNone},
        {"r = strcmp(\"abc\", \"abc\");", kNone, "0", "", kNone},
        {"r = strcmp(\"ab\", \"abc\");", kNone, "-1", "", kNone},
        {"r = strncmp(\"abc\", \"abd\", 2);", kNone, "0", "", kNone},
        {"r = strncmp(\"abc\", \"abd\", 3);", kNone, "-1", "", kNone},
        {"r = strncmp(\"x\", \"y\", 0);", kNone, "0", "", kNone},
        {"r = strlen(\"hello\");", kNone, "5", "", kNone},
        {"r = strcmp(\"a\", \"b\", \"c\");", kNone, "", "", "RUNTIME: two parameters required, P1=string1, P2=string2"},
        {"r = strncmp(\"a\", \"b\");", kNone, "", "",
         "RUNTIME: three parameters required, P1=string1, P2=string2, P3=count"},
        {"r = strlen();", kNone, "", "", "RUNTIME: one parameter required, P1=string"},
    };
    CheckAll(cases, std::size(cases));
}

// One character outside the class makes the answer FALSE, a blank included, as in "AB ". The empty
// text is FALSE for strisdigit, so a caller need not test for it before reading a number.
TEST_F(BuiltinTest, CharacterClasses)
{
    const BuiltinCase cases[] = {
        {"r = strisdigit(\"\");", kNone, "FALSE", "", kNone},
        {"r = strisdigit(\"0123\");", kNone, "TRUE", "", kNone},
        {"r = strisdigit(\"12a\");", kNone, "FALSE", "", kNone},
        {"r = strisalpha(\"abZ\");", kNone, "TRUE", "", kNone},
        {"r = strisalpha(\"ab1\");", kNone, "FALSE", "", kNone},
        {"r = strisalnum(\"ab1\");", kNone, "TRUE", "", kNone},
        {"r = strisalnum(\"a-1\");", kNone, "FALSE", "", kNone},
        {"r = strislower(\"abc\");", kNone, "TRUE", "", kNone},
        {"r = strislower(\"aBc\");", kNone, "FALSE", "", kNone},
        {"r = strisupper(\"ABC\");", kNone, "TRUE", "", kNone},
        {"r = strisupper(\"AB \");", kNone, "FALSE", "", kNone},
        {"r = strisupper();", kNone, "", "", "RUNTIME: one parameter required, P1=string"},
    };
    CheckAll(cases, std::size(cases));
}

// The constant FALSE and the quoted "TRUE" are both accepted, but lower case stops the macro and
// does not count as false.
TEST_F(BuiltinTest, NegateTakesExactBooleans)
{
    const BuiltinCase cases[] = {
        {"r = negate(\"TRUE\");", kNone, "FALSE", "", kNone},
        {"r = negate(FALSE);", kNone, "TRUE", "", kNone},
        {"r = negate(\"true\");", kNone, "", "", "RUNTIME: not a valid boolean value"},
        {"r = negate();", kNone, "", "", "RUNTIME: one parameter required, P1=boolean-state"},
    };
    CheckAll(cases, std::size(cases));
}

// strncpy always ends the target: a count of 3 leaves "abc" with nothing of "old" behind it, and a
// count of 0 or below empties the target. strcompose takes a number as an operand and joins its
// digits.
TEST_F(BuiltinTest, CopyAndJoin)
{
    const BuiltinCase cases[] = {
        {"strcpy(t, \"new\");", "old", "", "new", kNone},
        {"strncpy(t, \"abcdef\", 3);", "old", "", "abc", kNone},
        {"strncpy(t, \"ab\", 9);", "old", "", "ab", kNone},
        {"strncpy(t, \"ab\", 0);", "old", "", "", kNone},
        {"strncpy(t, \"ab\", -2);", "old", "", "", kNone},
        {"strcat(t, \"def\");", "abc", "", "abcdef", kNone},
        {"r = strcompose(\"a\", \"\", \"b\", 1);", kNone, "ab1", "", kNone},
        {"strcat(\"x\", \"def\");", "abc", "", "", "RUNTIME: parm1 must be a variable"},
        {"strcpy(t);", kNone, "", "", "RUNTIME: two parameters required, P1=target-string, P2=copy-string"},
        {"strcat(t);", kNone, "", "", "RUNTIME: two parameters required, P1=target-string, P2=catenate-string"},
        {"r = strcompose(\"a\");", kNone, "", "",
         "RUNTIME: two or more parameters required, P1=string, P2=string [, P3...]"},
        {"strncpy(t, \"a\");", kNone, "", "",
         "RUNTIME: three parameters required, P1=target-string, P2=copy-string, P3=max-copy-length"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, StrcatAndStrcomposeRefuseMoreThan1023Characters)
{
    // The longest text is 1023 characters: 1000 + 24 = 1024 is refused and 1000 + 23 = 1023 is
    // kept, so the two strcat runs stand on either side of the limit.
    BuiltinOutcome o = RunBody("t = strgenstr(\"x\", 1000);\nstrcat(t, strgenstr(\"y\", 24));");
    EXPECT_NE(o.error.find("RUNTIME: catenated strings would overflow buffer"), std::string::npos) << o.error;
    o = RunBody("t = strgenstr(\"x\", 1000);\nstrcat(t, strgenstr(\"y\", 23));\nr = strlen(t);");
    EXPECT_EQ(o.r, "1023");
    o = RunBody("r = strcompose(strgenstr(\"x\", 1000), strgenstr(\"y\", 24));");
    EXPECT_NE(o.error.find("RUNTIME: composed string exceeds max buffer size"), std::string::npos) << o.error;
}

// The inner results must exist side by side until the outer call reads them. If they shared one
// buffer, strcompose would join the last text three times, and strcmp would compare a text with
// itself and give 0 where "B" against "b" gives -1.
TEST_F(BuiltinTest, NestedBuiltinArgumentsKeepTheirValues)
{
    BuiltinOutcome o = RunBody("r = strcompose(strupr(\"ab\"), strrev(\"cd\"), strgenstr(\"e\", 2));");
    EXPECT_EQ(o.r, "ABdcee");
    o = RunBody("r = strcmp(strupr(\"b\"), strlwr(\"B\"));");
    EXPECT_EQ(o.r, "-1");
}

// Columns count from 1. A part of 3 from column 2 ends in column 2 + 3 - 1 = 4, which fits
// "abcdef" but not "abc". Inserting just past the end is allowed and appends, so column 4 of "abc"
// works and 5 does not. An overlay may run past the old end and lengthen the text: "XYZ" at 3
// turns "abcd" into "abXYZ". Deleting 0 characters changes nothing, while fetching 0 is an error.
TEST_F(BuiltinTest, PartsOfTexts)
{
    const BuiltinCase cases[] = {
        {"r = strgetsubstr(\"abcdef\", 2, 3);", kNone, "bcd", "", kNone},
        {"r = strgetsubstr(\"abc\", 2, 3);", kNone, "", "",
         "RUNTIME: parm2, parm3, start column plus count exceeds string length"},
        {"r = strgetsubstr(\"abc\", 0, 1);", kNone, "", "", "RUNTIME: parm2, start column is less or equal 0"},
        {"r = strgetsubstr(\"abc\", 1, 0);", kNone, "", "", "RUNTIME: parm3, count is less or equal 0"},
        {"strdelsubstr(t, 2, 2);", "abcde", "", "ade", kNone},
        {"strdelsubstr(t, 2, 0);", "abcde", "", "abcde", kNone},
        {"strdelsubstr(t, 0, 1);", "abcde", "", "", "RUNTIME: parm2, delete column is less or equal 0"},
        {"strdelsubstr(t, 5, 2);", "abcde", "", "",
         "RUNTIME: parm2, parm3, delete column plus delete length exceeds string length"},
        {"strinssubstr(t, \"XY\", 4);", "abc", "", "abcXY", kNone},
        {"strinssubstr(t, \"XY\", 1);", "abc", "", "XYabc", kNone},
        {"strinssubstr(t, \"XY\", 5);", "abc", "", "", "RUNTIME: parm3, insert column greater than base string length"},
        {"strinssubstr(t, \"\", 1);", "abc", "", "", "RUNTIME: parm2, string is null"},
        {"strinssubstr(t, \"X\", 0);", "abc", "", "", "RUNTIME: parm3, insert column is less or equal 0"},
        {"strovlsubstr(t, \"XYZ\", 3);", "abcd", "", "abXYZ", kNone},
        {"strovlsubstr(t, \"X\", 1);", "abcd", "", "Xbcd", kNone},
        {"strovlsubstr(t, \"X\", 6);", "abcd", "", "", "RUNTIME: parm3, overlay column greater than base string length"},
        {"strovlsubstr(t, \"X\", 0);", "abcd", "", "", "RUNTIME: parm3, overlay column is less or equal 0"},
        {"strovlsubstr(t, \"\", 1);", "abcd", "", "", "RUNTIME: parm2, string is null"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, InsertAndOverlayRefuseToPassTheBufferSize)
{
    // The insert check adds the lengths of both texts: 1020 + 4 = 1024, one above the limit.
    BuiltinOutcome o = RunBody("t = strgenstr(\"x\", 1020);\nstrinssubstr(t, \"abcd\", 1);");
    EXPECT_NE(o.error.find("RUNTIME: parm2, parm3, base string length plus insert length exceeds maximum buffer size"),
              std::string::npos)
        << o.error;
    // The overlay check adds the column and the length of the new text, again 1020 + 4 = 1024.
    o = RunBody("t = strgenstr(\"x\", 1020);\nstrovlsubstr(t, \"abcd\", 1020);");
    EXPECT_NE(o.error.find("RUNTIME: parm2, parm3, overlay column plus overlay length exceeds maximum buffer size"),
              std::string::npos)
        << o.error;
}

TEST_F(BuiltinTest, StripGenerateAndSearch)
{
    // The strip pattern must be one character, and stripping may leave nothing. strgenstr repeats
    // its pattern and cuts the last copy, so "ab" to 5 is "ababa"; a negative length gives an
    // empty text, but 0 stops the macro. Searches return a column of the whole text, or 0 for no
    // match: from column 3 the "bc" of "abcabc" is found at 5. strfindlast counts overlapping
    // matches, hence 3 for "aa" in "aaaa". strparseword gives the word around the column, and an
    // empty text on a parenthesis or past the end.
    const BuiltinCase cases[] = {
        {"strstripleading(t, \"0\");", "0012", "", "12", kNone},
        {"strstriptrailing(t, \" \");", "ab  ", "", "ab", kNone},
        {"strstriptrailing(t, \"x\");", "xxx", "", "", kNone},
        {"strstripleading(t, \"ab\");", "ab", "", "", "RUNTIME: StrStripLead strip pattern string too long."},
        {"strstriptrailing(t, \"\");", "ab", "", "", "RUNTIME: StrStripTrail strip pattern string too long."},
        {"r = strgenstr(\"ab\", 5);", kNone, "ababa", "", kNone},
        {"r = strgenstr(\"ab\", -3);", kNone, "", "", kNone},
        {"r = strgenstr(\"ab\", 0);", kNone, "", "", "RUNTIME: StrGenStr null pattern string or target length 0"},
        {"r = strgenstr(\"\", 4);", kNone, "", "", "RUNTIME: StrGenStr null pattern string or target length 0"},
        {"r = strfindsubstr(\"abcabc\", \"bc\", 3);", kNone, "5", "", kNone},
        {"r = strfindsubstr(\"abc\", \"bc\", 3);", kNone, "0", "", kNone},
        {"r = strfindsubstr(\"abc\", \"x\", 1);", kNone, "0", "", kNone},
        {"r = strfindsubstr(\"abc\", \"\", 1);", kNone, "", "", "RUNTIME: parm2, string is null"},
        {"r = strfindsubstr(\"abc\", \"b\", 0);", kNone, "", "", "RUNTIME: parm2, start column is less or equal 0"},
        {"r = strfindlast(\"abcabc\", \"bc\");", kNone, "5", "", kNone},
        {"r = strfindlast(\"aaaa\", \"aa\");", kNone, "3", "", kNone},
        {"r = strfindlast(\"a\", \"ab\");", kNone, "0", "", kNone},
        {"r = strfindlast(\"abc\", \"\");", kNone, "", "", "RUNTIME: parm2, string is null"},
        {"r = strparseword(\"(abc) def\", 3);", kNone, "abc", "", kNone},
        {"r = strparseword(\"(abc) def\", 1);", kNone, "", "", kNone},
        {"r = strparseword(\"abc\", 9);", kNone, "", "", kNone},
        {"r = strparseword(\"ab cd\", 0);", kNone, "ab", "", kNone},
        {"r = strparseword(\"abc\");", kNone, "", "", "RUNTIME: two parameters required, P1=string, P2=parse-column"},
    };
    CheckAll(cases, std::size(cases));
}

TEST_F(BuiltinTest, StrgenstrPastTheBufferGivesTheLongestText)
{
    // The long text goes straight into strlen without passing through a variable, so the cut to
    // 1023 is made by strgenstr and not by an assignment.
    BuiltinOutcome o = RunBody("r = strlen(strgenstr(\"abc\", 5000));");
    EXPECT_EQ(o.r, "1023");
}

} // namespace
