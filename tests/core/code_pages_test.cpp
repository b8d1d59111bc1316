/*
 * Checks code-page translation between EBCDIC, ISO-8859 and IBM-PC at two levels. The table tests
 * read the maps and flag arrays directly and hold them to whole-table rules such as inverses and
 * round trips. The operation tests mostly go through Run, which translates a byte vector with one
 * function and hands back its result: 0, or -1 when a character was substituted. Translating and
 * warning are separate calls, and XlateWarnOnce puts its text into the fake front end's messages.
 * The substitution character and the last warned file outlive a call, so the order of calls within
 * a test matters.
 */
#include "core/code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_front_end.h"

namespace {

using Bytes = std::vector<unsigned char>;
using XlateFn = int (*)(Session*, const unsigned char*, unsigned char*, int);

// Code-page translation keeps process-wide state (the substitution
// characters and the last file warned about); every test starts afresh.
class CodePageTest : public SessionTest {
protected:
    // The session is set up first; the reset then clears what an earlier test in the same process
    // may have left, such as a substitution character already taken.
    void SetUp() override
    {
        SessionTest::SetUp();
        XlateResetForTests();
    }
    // Resetting here too keeps this class's state from reaching tests of other classes.
    void TearDown() override
    {
        XlateResetForTests();
        SessionTest::TearDown();
    }

    // Translates src with fn; the result of fn goes to *result.
    Bytes Run(XlateFn fn, const Bytes& src, int* result = nullptr)
    {
        // The 0xEE filler makes a byte that fn failed to write stand out in the comparison, since
        // the vector already has its full length.
        Bytes dst(src.size(), 0xEE);
        int r = fn(session, src.data(), dst.data(), static_cast<int>(src.size()));
        if (result != nullptr)
            *result = r;
        return dst;
    }

    // The text is compared whole, so it must match XlateWarnOnce letter for letter, spelling
    // included. The character set names are the texts behind the XLATE_CHARSET_ constants.
    static std::string Warning(const std::string& file, const std::string& from, const std::string& to, char sub)
    {
        return "File '" + file + "' has some " + from + " character codes which do not translate to " + to +
               ".\n\nCharacter '" + std::string(1, sub) + "' substituted for non-tranlatable character codes.";
    }
};

bool InRange(int code, int first, int last) { return code >= first && code <= last; }

// ---------------------------------------------------------------------------
// Whole-table properties

TEST(CodePageTables, EbcdicToPcIsOneToOneExceptTheTwoBlanks)
{
    // Counts how many EBCDIC codes land on each PC code. Two of them, 0x25 and 0x40, share 0x20,
    // which leaves one PC code with no source: 0xD3.
    int hits[XLATE_TABLE_SIZE] = {};
    for (int e = 0; e < XLATE_TABLE_SIZE; e++)
        hits[XlateEbcdicToPcTable[e]]++;

    EXPECT_EQ(XlateEbcdicToPcTable[0x25], 0x20);
    EXPECT_EQ(XlateEbcdicToPcTable[0x40], 0x20);
    for (int pc = 0; pc < XLATE_TABLE_SIZE; pc++) {
        int expected = pc == 0x20 ? 2 : pc == 0xD3 ? 0 : 1;
        EXPECT_EQ(hits[pc], expected) << "PC code 0x" << std::hex << pc;
    }
}

TEST(CodePageTables, PcToEbcdicIsTheInverseOfEbcdicToPc)
{
    for (int e = 0; e < XLATE_TABLE_SIZE; e++) {
        if (e == 0x25) // shares the PC blank with 0x40
            continue;
        EXPECT_EQ(XlatePcToEbcdicTable[XlateEbcdicToPcTable[e]], e) << "EBCDIC 0x" << std::hex << e;
    }
    // The blank can go back to just one of its two sources, 0x40. Nothing translates to 0xD3, so
    // its entry is a chosen value, not an inverse.
    EXPECT_EQ(XlatePcToEbcdicTable[0x20], 0x40);
    EXPECT_EQ(XlatePcToEbcdicTable[0xD3], 0x40);
}

TEST(CodePageTables, PrintableAsciiAgreesAcrossAllThreeSets)
{
    // ISO-8859 and IBM-PC share 0x20..0x7E, so every route between them and
    // through EBCDIC must keep those characters.
    for (int c = 0x20; c <= 0x7E; c++) {
        // The ISO map supplies the EBCDIC code and the other maps are held to it: 'A' gives 0xC1,
        // which must lead back to 'A' by both routes.
        unsigned char ebcdic = XlateIsoToEbcdicTable[c];
        EXPECT_EQ(XlatePcToEbcdicTable[c], ebcdic) << "char " << static_cast<char>(c);
        EXPECT_EQ(XlateEbcdicToPcTable[ebcdic], c) << "char " << static_cast<char>(c);
        EXPECT_EQ(XlateEbcdicToIsoTable[ebcdic], c) << "char " << static_cast<char>(c);
        EXPECT_EQ(XlatePcToIsoTable[c], c) << "char " << static_cast<char>(c);
        EXPECT_EQ(XlateIsoToPcTable[c], c) << "char " << static_cast<char>(c);
    }
}

TEST(CodePageTables, UntranslatableCodesAreExactlyTheTwoGaps)
{
    // Each gap is 32 codes wide, and a code outside it must not be flagged, even one that folds
    // onto a blank such as 0x41.
    for (int code = 0; code < XLATE_TABLE_SIZE; code++) {
        EXPECT_EQ(XlateEbcdicToIsoUntranslatable[code], InRange(code, 0x20, 0x3F)) << std::hex << code;
        EXPECT_EQ(XlateIsoToEbcdicUntranslatable[code], InRange(code, 0x80, 0x9F)) << std::hex << code;
    }
}

TEST(CodePageTables, EbcdicIsoRoundTripsExceptTheDeliberateFolds)
{
    // Codes that two sources share on the way there come back as the
    // other one.
    struct Fold {
        int from;
        int back;
    };
    // EBCDIC 0x41, for example, goes to ISO 0x20, and that goes back to 0x40.
    const Fold ebcdicFolds[] = {
        {0x00, 0x40}, {0x41, 0x40}, {0xCA, 0x40}, {0xFF, 0x40}, // shown as a blank
    };
    const Fold isoFolds[] = {
        {0x00, 0x20}, {0x7F, 0x20}, // NUL and DEL become EBCDIC 0x00, shown as a blank
        {0xA0, 0xB5},               // no-break space to EBCDIC 0xA0, the micro sign
        {0xAD, '-'},
    };
    auto foldOf = [](const auto& folds, int code) {
        for (const Fold& f : folds)
            if (f.from == code)
                return f.back;
        return code;
    };

    for (int e = 0; e < XLATE_TABLE_SIZE; e++) {
        // Codes in the gap are replaced by the operation, not by the table, so the round trip says
        // nothing about them.
        if (XlateEbcdicToIsoUntranslatable[e])
            continue;
        EXPECT_EQ(XlateIsoToEbcdicTable[XlateEbcdicToIsoTable[e]], foldOf(ebcdicFolds, e)) << "EBCDIC 0x" << std::hex << e;
    }
    for (int c = 0; c < XLATE_TABLE_SIZE; c++) {
        if (XlateIsoToEbcdicUntranslatable[c])
            continue;
        EXPECT_EQ(XlateEbcdicToIsoTable[XlateIsoToEbcdicTable[c]], foldOf(isoFolds, c)) << "ISO 0x" << std::hex << c;
    }
}

TEST(CodePageTables, LossyEbcdicCodesAreExactlyThoseThatDoNotComeBack)
{
    // Through ISO-8859: the untranslatable gap and the four codes shown as
    // a blank; every other code comes back as itself.
    for (int e = 0; e < XLATE_TABLE_SIZE; e++) {
        // The ISO side is spelled out by code while the PC side is worked out from the two PC
        // tables, so a change to those tables must be carried into the lossy flags as well.
        bool lossy = InRange(e, 0x20, 0x3F) || e == 0x00 || e == 0x41 || e == 0xCA || e == 0xFF;
        EXPECT_EQ(XlateEbcdicToIsoLossy[e], lossy) << "EBCDIC 0x" << std::hex << e;
        bool back = XlatePcToEbcdicTable[XlateEbcdicToPcTable[e]] == e;
        EXPECT_EQ(XlateEbcdicToPcLossy[e], !back) << "EBCDIC 0x" << std::hex << e;
    }
    EXPECT_TRUE(XlateEbcdicToPcLossy[0x25]); // shares the blank with 0x40
    EXPECT_FALSE(XlateEbcdicToPcLossy[0x40]);
}

TEST(CodePageOps, LossyCodesAreFoundInARecord)
{
    // 0x41 shows that the flags differ by target: ISO turns it into a plain blank, PC keeps it
    // apart as 0xFF. The line feed 0x25 is lossy on both routes.
    const unsigned char blank[] = {0xC1, 0x41, 0xC2};
    const unsigned char lineFeed[] = {0xC1, 0x25};
    const unsigned char plain[] = {0xC1, 0x4A, 0x5F, 0x6A};
    EXPECT_TRUE(XlateAnyLossy(XlateEbcdicToIsoLossy, blank, 3));
    EXPECT_TRUE(XlateAnyLossy(XlateEbcdicToIsoLossy, lineFeed, 2));
    EXPECT_FALSE(XlateAnyLossy(XlateEbcdicToIsoLossy, plain, 4));
    EXPECT_FALSE(XlateAnyLossy(XlateEbcdicToPcLossy, blank, 3));
    EXPECT_TRUE(XlateAnyLossy(XlateEbcdicToPcLossy, lineFeed, 2));
    EXPECT_FALSE(XlateAnyLossy(XlateEbcdicToPcLossy, plain, 4));
    EXPECT_FALSE(XlateAnyLossy(XlateEbcdicToPcLossy, blank, 0));
}

TEST(CodePageTables, PcAndIsoControlCodesBecomeQuestionMarksExceptTheKeptOnes)
{
    for (int c = 0x01; c <= 0x1F; c++) {
        // Tab, line feed and carriage return pass unchanged. The loop starts at 1 because 0x00
        // maps to itself in both tables.
        bool kept = c == 0x09 || c == 0x0A || c == 0x0D;
        EXPECT_EQ(XlateIsoToPcTable[c], kept ? c : '?') << std::hex << c;
        if (c != 0x14 && c != 0x15) { // the pilcrow and section glyphs
            EXPECT_EQ(XlatePcToIsoTable[c], kept ? c : '?') << std::hex << c;
        }
    }
    for (int c = 0x80; c <= 0x9F; c++)
        EXPECT_EQ(XlateIsoToPcTable[c], c) << std::hex << c;
}

TEST(CodePageTables, ListedCodesTranslateAsListed)
{
    struct Case {
        const char* table;
        const unsigned char* map;
        int from;
        int to;
    };
    // An entry of 0x3F is a question mark held in the table itself, so the PC and ISO operations
    // return 0 for it and no substitution is reported.
    const Case cases[] = {
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0x00, 0x20},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0x01, 0x01},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0x1F, 0x1F},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0x41, 0x20},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0xCA, 0x20},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0xFF, 0x20},
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0x4A, 0xA2}, // cent sign
        {"EBCDIC->ISO", XlateEbcdicToIsoTable, 0xE0, '\\'},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0x00, 0x00},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0x09, 0x09},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0x1F, 0x1F},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0x7F, 0x00},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0xA0, 0xA0},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0xA2, 0x4A}, // cent sign back to its own code
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, '[', 0xBA},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0xA6, 0x6A}, // broken bar
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, ']', 0xBB},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0xAC, 0x5F}, // not sign
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, '^', 0xB0},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, 0xAD, 0x60},
        {"ISO->EBCDIC", XlateIsoToEbcdicTable, '?', 0x6F},
        {"EBCDIC->PC", XlateEbcdicToPcTable, 0x41, 0xFF}, // required blank to no-break space
        {"EBCDIC->PC", XlateEbcdicToPcTable, 0x4A, 0x9B}, // cent sign
        {"PC->EBCDIC", XlatePcToEbcdicTable, 0x20, 0x40},
        {"PC->EBCDIC", XlatePcToEbcdicTable, 0xD3, 0x40},
        {"PC->ISO", XlatePcToIsoTable, 0x00, 0x00},
        {"PC->ISO", XlatePcToIsoTable, 0x7F, 0x7F},
        {"PC->ISO", XlatePcToIsoTable, 0x14, 0xB6},
        {"PC->ISO", XlatePcToIsoTable, 0x15, 0xA7},
        {"PC->ISO", XlatePcToIsoTable, 0xF9, 0xB7},
        {"PC->ISO", XlatePcToIsoTable, 0xFA, 0x3F},
        {"PC->ISO", XlatePcToIsoTable, 0xFF, 0x20},
        {"PC->ISO", XlatePcToIsoTable, 0x80, 0xC7}, // C-cedilla
        {"PC->ISO", XlatePcToIsoTable, 0xB0, 0x3F}, // shade block: none in ISO
        {"ISO->PC", XlateIsoToPcTable, 0x00, 0x00},
        {"ISO->PC", XlateIsoToPcTable, 0x7F, 0x7F},
        {"ISO->PC", XlateIsoToPcTable, 0xA0, 0x20},
        {"ISO->PC", XlateIsoToPcTable, 0xA7, 0x15},
        {"ISO->PC", XlateIsoToPcTable, 0xB6, 0x14},
        {"ISO->PC", XlateIsoToPcTable, 0xC2, 0x8F},
        {"ISO->PC", XlateIsoToPcTable, 0xC5, 0x3F},
        {"ISO->PC", XlateIsoToPcTable, 0xD3, 0x20},
        {"ISO->PC", XlateIsoToPcTable, 0xF8, 0xED},
        {"ISO->PC", XlateIsoToPcTable, 0xC7, 0x80}, // C-cedilla
        {"ISO->PC", XlateIsoToPcTable, 0xD0, 0x3F}, // eth: none in code page 437
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.map[c.from], c.to) << c.table << " 0x" << std::hex << c.from;
}

// ---------------------------------------------------------------------------
// The operations

TEST_F(CodePageTest, LetterAIsC1InEbcdicFromBothAsciiSets)
{
    // Braces make a vector of one byte; Bytes(0xC1) with round brackets would be 193 bytes long.
    EXPECT_EQ(Run(XlateEbcdicToIso, {0xC1}), Bytes{'A'});
    EXPECT_EQ(Run(XlateEbcdicToPc, {0xC1}), Bytes{'A'});
    EXPECT_EQ(Run(XlateIsoToEbcdic, {'A'}), Bytes{0xC1});
    EXPECT_EQ(Run(XlatePcToEbcdic, {'A'}), Bytes{0xC1});
}

TEST_F(CodePageTest, TableOperationsTranslateEveryCodeAndReturnZero)
{
    // Pairs each operation with the table it must follow byte for byte. The two between EBCDIC and
    // ISO are left out because they substitute instead of copying the table entry for codes in
    // their gaps.
    struct Op {
        const char* name;
        XlateFn fn;
        const unsigned char* table;
    };
    const Op ops[] = {
        {"EbcdicToPc", XlateEbcdicToPc, XlateEbcdicToPcTable},
        {"PcToEbcdic", XlatePcToEbcdic, XlatePcToEbcdicTable},
        {"PcToIso", XlatePcToIso, XlatePcToIsoTable},
        {"IsoToPc", XlateIsoToPc, XlateIsoToPcTable},
    };
    Bytes all(XLATE_TABLE_SIZE);
    for (int i = 0; i < XLATE_TABLE_SIZE; i++)
        all[i] = static_cast<unsigned char>(i);
    for (const Op& op : ops) {
        int result = 99;
        Bytes out = Run(op.fn, all, &result);
        EXPECT_EQ(result, 0) << op.name;
        EXPECT_EQ(out, Bytes(op.table, op.table + XLATE_TABLE_SIZE)) << op.name;
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(CodePageTest, EbcdicToIsoSubstitutesExactlyTheCodesWithoutCounterpart)
{
    // Set before the first translation, since that call fixes the character for this direction
    // until a reset.
    SessSetXlateSubChar(session, '#');
    for (int e = 0; e < XLATE_TABLE_SIZE; e++) {
        int result = 99;
        Bytes out = Run(XlateEbcdicToIso, {static_cast<unsigned char>(e)}, &result);
        bool missing = InRange(e, 0x20, 0x3F);
        EXPECT_EQ(result, missing ? -1 : 0) << std::hex << e;
        EXPECT_EQ(out[0], missing ? '#' : XlateEbcdicToIsoTable[e]) << std::hex << e;
    }
}

TEST_F(CodePageTest, IsoToEbcdicSubstitutesTheEbcdicCodeOfTheCharacter)
{
    struct Case {
        char sub;
        unsigned char ebcdicSub;
    };
    // The session holds an ASCII character, but the output is EBCDIC, so '#' must appear as 0x7B
    // and '*' as 0x5C.
    const Case cases[] = {{'?', 0x6F}, {'#', 0x7B}, {'*', 0x5C}};
    for (const Case& c : cases) {
        // Without this reset the second and third passes would go on writing 0x6F, taken in the
        // first.
        XlateResetForTests();
        SessSetXlateSubChar(session, c.sub);
        for (int code = 0; code < XLATE_TABLE_SIZE; code++) {
            int result = 99;
            Bytes out = Run(XlateIsoToEbcdic, {static_cast<unsigned char>(code)}, &result);
            bool missing = InRange(code, 0x80, 0x9F);
            EXPECT_EQ(result, missing ? -1 : 0) << c.sub << std::hex << code;
            EXPECT_EQ(out[0], missing ? c.ebcdicSub : XlateIsoToEbcdicTable[code]) << c.sub << std::hex << code;
        }
    }
}

TEST_F(CodePageTest, MixedRecordTranslatesEveryByteAndReportsTheSubstitution)
{
    // "A", EBCDIC line feed, "B" in a record read in one call.
    int result = 0;
    // A gap code does not stop the call: the B after it is still translated. The round brackets
    // about Bytes keep the macro from splitting its argument at the commas.
    EXPECT_EQ(Run(XlateEbcdicToIso, {0xC1, 0x25, 0xC2}, &result), (Bytes{'A', '?', 'B'}));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Run(XlateEbcdicToIso, {0xC1, 0x40, 0xC2}, &result), (Bytes{'A', ' ', 'B'}));
    EXPECT_EQ(result, 0);
}

TEST_F(CodePageTest, EbcdicLineFeedIsABlankOnPcAndSubstitutedWithWarningOnIso)
{
    int result = 99;
    // On the PC route 0x25 becomes a blank and counts as success; only the lossy flags tell that
    // the code cannot come back.
    EXPECT_EQ(Run(XlateEbcdicToPc, {0x25}, &result), Bytes{' '});
    EXPECT_EQ(result, 0);

    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}, &result), Bytes{'?'});
    ASSERT_EQ(result, -1);
    // Translation alone shows nothing. The caller sees the -1 and asks for the warning, so the one
    // message below comes from this call.
    XlateWarnOnce(session, "c:\\data\\rec.txt", XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);

    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, Warning("c:\\data\\rec.txt", "EBCDIC", "ASCII-ISO8859", '?'));
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 2);
}

TEST_F(CodePageTest, Iso85WrittenToEbcdicWarnsOncePerFile)
{
    int result = 0;
    EXPECT_EQ(Run(XlateIsoToEbcdic, {'A', 0x85}, &result), (Bytes{0xC1, 0x6F}));
    EXPECT_EQ(result, -1);
    XlateWarnOnce(session, "out.txt", XLATE_CHARSET_ISO, XLATE_CHARSET_EBCDIC);
    XlateWarnOnce(session, "out.txt", XLATE_CHARSET_ISO, XLATE_CHARSET_EBCDIC);

    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, Warning("out.txt", "ASCII-ISO8859", "EBCDIC", '?'));
}

TEST_F(CodePageTest, PcD3WrittenToEbcdicIsAnEbcdicBlank)
{
    int result = 99;
    // Neither route from PC has gap codes: 0xD3 takes its table entry 0x40, the same as a real
    // blank, and the result stays 0.
    EXPECT_EQ(Run(XlatePcToEbcdic, {0xD3, ' '}, &result), (Bytes{0x40, 0x40}));
    EXPECT_EQ(result, 0);
}

TEST_F(CodePageTest, WarningRepeatsOnlyAfterAnotherFile)
{
    struct Step {
        const char* file;
        bool warns;
    };
    // Just the last file is remembered: b.txt pushes out a.txt, so the fourth step warns again
    // although the first already did.
    const Step steps[] = {
        {"a.txt", true}, {"a.txt", false}, {"b.txt", true}, {"a.txt", true}, {"a.txt", false},
    };
    for (const Step& step : steps) {
        size_t before = fe.messages.size();
        XlateWarnOnce(session, step.file, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_PC);
        ASSERT_EQ(fe.messages.size(), before + (step.warns ? 1 : 0)) << step.file;
        if (step.warns) {
            EXPECT_EQ(fe.messages.back().text, Warning(step.file, "EBCDIC", "ASCII-IBMPC", '?'));
        }
    }
}

TEST_F(CodePageTest, FirstWarningIsShownEvenForAnUnnamedFile)
{
    // An empty name must not be taken for the empty state after a reset, or this first warning
    // would be lost. The null name then counts as the same file and stays silent.
    XlateWarnOnce(session, "", XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);
    XlateWarnOnce(session, nullptr, XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, Warning("", "EBCDIC", "ASCII-ISO8859", '?'));
}

TEST_F(CodePageTest, SubstitutionCharacterIsKeptFromFirstUseButWarningNamesTheNewOne)
{
    SessSetXlateSubChar(session, '#');
    EXPECT_EQ(Run(XlateEbcdicToIso, {0xC1}), Bytes{'A'}); // first use, nothing substituted

    // The '#' was taken by the call above, so the data still gets '#', while the warning reads the
    // session's present character and names '*'.
    SessSetXlateSubChar(session, '*');
    int result = 0;
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}, &result), Bytes{'#'});
    EXPECT_EQ(result, -1);
    XlateWarnOnce(session, "f.txt", XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, Warning("f.txt", "EBCDIC", "ASCII-ISO8859", '*'));
}

TEST_F(CodePageTest, EachEbcdicIsoDirectionKeepsItsOwnCharacter)
{
    // Each direction takes the session's character at its own first use: '#' going to ISO, '*'
    // going to EBCDIC. The later '+' reaches neither until the reset.
    SessSetXlateSubChar(session, '#');
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'#'});
    SessSetXlateSubChar(session, '*');
    EXPECT_EQ(Run(XlateIsoToEbcdic, {0x85}), Bytes{0x5C}); // EBCDIC '*': first use of this direction
    SessSetXlateSubChar(session, '+');
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'#'});
    EXPECT_EQ(Run(XlateIsoToEbcdic, {0x85}), Bytes{0x5C});

    XlateResetForTests();
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'+'});
}

TEST_F(CodePageTest, CallThatDoesNothingDoesNotTakeTheSubstitutionCharacter)
{
    SessSetXlateSubChar(session, '#');
    // The null source returns before the character is taken, so '*' rather than '#' shows up in
    // the next call.
    unsigned char dst[1] = {0xEE};
    EXPECT_EQ(XlateEbcdicToIso(session, nullptr, dst, 1), 0);
    SessSetXlateSubChar(session, '*');
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'*'});
}

TEST_F(CodePageTest, NullBuffersAndCountsBelowOneDoNothing)
{
    const XlateFn ops[] = {XlateEbcdicToIso, XlateIsoToEbcdic, XlateEbcdicToPc,
                           XlatePcToEbcdic,  XlatePcToIso,     XlateIsoToPc};
    // Each byte falls in the gap of one direction, 0x25 from EBCDIC and 0x85 from ISO, so a call
    // that did any work there would return -1.
    const unsigned char src[2] = {0x25, 0x85};
    for (XlateFn fn : ops) {
        unsigned char dst[2] = {0xEE, 0xEE};
        EXPECT_EQ(fn(session, nullptr, dst, 2), 0);
        EXPECT_EQ(fn(session, src, nullptr, 2), 0);
        EXPECT_EQ(fn(session, src, dst, 0), 0);
        EXPECT_EQ(fn(session, src, dst, -5), 0);
        EXPECT_EQ(dst[0], 0xEE);
        EXPECT_EQ(dst[1], 0xEE);
    }
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(CodePageTest, CharBuffersTranslateInPlace)
{
    char line[] = "HELLO, world?";
    const std::string original = line;
    // The count leaves out the closing NUL, so the buffer stays a string after each in-place pass.
    // Source and target may be the same because each byte is replaced by its own translation.
    int n = static_cast<int>(original.size());
    EXPECT_EQ(XlateIsoToEbcdic(session, line, line, n), 0);
    EXPECT_EQ(static_cast<unsigned char>(line[0]), 0xC8); // EBCDIC 'H'
    EXPECT_EQ(XlateEbcdicToPc(session, line, line, n), 0);
    EXPECT_EQ(std::string(line), original);
    EXPECT_EQ(XlatePcToEbcdic(session, line, line, n), 0);
    EXPECT_EQ(XlateEbcdicToIso(session, line, line, n), 0);
    EXPECT_EQ(std::string(line), original);
}

TEST_F(CodePageTest, MissingSessionOrCharacterFallsBackToQuestionMark)
{
    const unsigned char iso85 = 0x85;
    const unsigned char lf = 0x25;
    unsigned char out = 0;
    // With no session there is nowhere to read a character from, so each direction uses '?' in the
    // target's own code: 0x6F for EBCDIC.
    EXPECT_EQ(XlateIsoToEbcdic(nullptr, &iso85, &out, 1), -1);
    EXPECT_EQ(out, 0x6F);
    EXPECT_EQ(XlateEbcdicToIso(nullptr, &lf, &out, 1), -1);
    EXPECT_EQ(out, '?');
    XlateWarnOnce(nullptr, "x.txt", XLATE_CHARSET_EBCDIC, XLATE_CHARSET_ISO); // nowhere to show; no crash

    // A session without a character is asked again on the next use.
    SessSetXlateSubChar(session, '\0');
    // This '?' is a fallback and is not kept, as the '#' in the next translation shows.
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'?'});
    SessSetXlateSubChar(session, '#');
    EXPECT_EQ(Run(XlateEbcdicToIso, {0x25}), Bytes{'#'});
    XlateWarnOnce(session, "y.txt", XLATE_CHARSET_EBCDIC, nullptr);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, Warning("y.txt", "EBCDIC", "", '#'));
}

} // namespace
