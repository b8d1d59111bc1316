// Colour scheme files of ryx3270: the written form, reading it back, the
// lines the reader takes, refuses and ignores, the folders it looks in, and
// the shipped 3270BLUE scheme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory.h"
#include "core/palette.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/colour_scheme.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// A copy of every palette slot and every element's foreground/background pair. Tests take one
// before an action, patch in the changes they expect and compare the whole with one taken after,
// so a stray change in another slot or element fails too.
struct Colours {
    ColourValue palette[PALETTE_SLOTS];
    std::pair<int, int> pairs[COLOUR_ELEMENT_COUNT];
    bool operator==(const Colours& o) const
    {
        for (int i = 0; i < PALETTE_SLOTS; i++)
            if (palette[i] != o.palette[i])
                return false;
        for (int i = 0; i < COLOUR_ELEMENT_COUNT; i++)
            if (pairs[i] != o.pairs[i])
                return false;
        return true;
    }
};

Colours ColoursOf(const Session* session)
{
    Colours c = {};
    for (int i = 0; i < PALETTE_SLOTS; i++)
        c.palette[i] = SessPaletteColour(session, i);
    for (int e = 0; e < COLOUR_ELEMENT_COUNT; e++)
        c.pairs[e] = {ColourElementFg(session, e), ColourElementBg(session, e)};
    return c;
}

// Lines of a CR LF text, without their ends.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A last line without CR LF is kept: end becomes the size, and start then passes it and ends
    // the loop. A text ending in CR LF gives no empty last entry, so "a\r\nb\r\n" yields two
    // lines.
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class ColourSchemeTest : public SessionTest {
protected:
    // These two form the search path in this order: the writer uses the first folder, and the
    // reader tries user before shipped.
    ScratchDir user;
    ScratchDir shipped;

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
        std::string path = user.path() + ";" + shipped.path();
        VarSetValue(session, "ZPATH.FILEPROFILES", path.c_str());
        // The built-in colours are the starting point the tests rely on, such as the pairs written
        // for elements no test has touched.
        ColourSchemeInstallBuiltIn(session);
    }
    // A second session on the same folders, holding only built-in colours. It shares fe with the
    // main session, so its messages are seen by the same checks. The fixture owns it and frees it
    // in TearDown.
    Session* Fresh()
    {
        Session* s = SessionCreate(PROGRAM_3270, &fe);
        std::string path = user.path() + ";" + shipped.path();
        VarSetValue(s, "ZPATH.FILEPROFILES", path.c_str());
        ColourSchemeInstallBuiltIn(s);
        others.push_back(s);
        return s;
    }
    void TearDown() override
    {
        for (Session* s : others)
            MemFree(s);
        SessionTest::TearDown();
    }

private:
    std::vector<Session*> others;
};

TEST_F(ColourSchemeTest, WrittenFileListsNamePaletteAndElementsInOrder)
{
    VarSetValue(session, "ZCOLORSCHEME", "MINE");
    SessSetPaletteColour(session, 2, 0x00123456u);
    ASSERT_EQ(r3270::ColorPairSet(session, ELEM_STATUS_LINE, 1, 4), 0);
    // With a null name the writer takes the active scheme from ZCOLORSCHEME, hence MINE.cs below.
    ASSERT_EQ(r3270::ColorSchemeWrite(session, nullptr), 0);

    // Written into the first folder of the path, with CR LF line ends.
    std::vector<std::string> lines = Lines(ReadFileBytes(user.Join("MINE.cs")));
    // One Scheme line, 16 palette lines at 1 to 16 and 24 element lines at 17 to 40 make 41. An
    // added colour element shifts the indexes checked below.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], "Scheme=MINE");
    EXPECT_EQ(lines[1], "Color0=0");
    // Colours are written in decimal: 0x00123456 appears as 1193046.
    EXPECT_EQ(lines[3], "Color2=" + std::to_string(0x00123456u));
    EXPECT_EQ(lines[16], "Color15=16711935");
    EXPECT_EQ(lines[17], "EditText=0,3");
    EXPECT_EQ(lines[23], "LineLabels=7,10");
    EXPECT_EQ(lines[34], "TOFBOFLine=0,2");
    EXPECT_EQ(lines[35], "DialogLabel=6,0");
    EXPECT_EQ(lines[40], "StatusLine=1,4");
    EXPECT_EQ(ReadFileBytes(shipped.Join("MINE.cs")), "");
}

TEST_F(ColourSchemeTest, RoundTripGivesTheSamePaletteAndPairs)
{
    // Each slot gets its own value, from 0x010203 up to 0x102030 in slot 15, so two slots swapped
    // on the way through the file would show.
    for (int i = 0; i < PALETTE_SLOTS; i++)
        SessSetPaletteColour(session, i, static_cast<ColourValue>(0x010203u * (i + 1)));
    // Foreground and background differ by 5 modulo 16 and so are never equal, which a pair must
    // not be to be accepted. Element 12, for example, gets 12 and 1.
    for (int e = 0; e < COLOUR_ELEMENT_COUNT; e++)
        ASSERT_EQ(r3270::ColorPairSet(session, e, e % 16, (e + 5) % 16), 0);
    ASSERT_EQ(r3270::ColorSchemeWrite(session, "ROUND"), 0);

    // The new session starts from the built-in colours, so matching the changed ones can only come
    // from what the file holds.
    Session* next = Fresh();
    ASSERT_EQ(r3270::ColorSchemeRead(next, "ROUND"), 0);
    EXPECT_TRUE(ColoursOf(next) == ColoursOf(session));
    EXPECT_STREQ(VarGetValue(next, "ZCOLORSCHEME"), "ROUND");
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(ColourSchemeTest, OnlyPaletteLinesChangeOnlyThePalette)
{
    Colours before = ColoursOf(session);
    user.Write("PAL.cs", "Color0=255\r\nColor15=65280\r\n");
    ASSERT_EQ(r3270::ColorSchemeRead(session, "PAL"), 0);
    Colours after = ColoursOf(session);
    EXPECT_EQ(after.palette[0], 255u);
    EXPECT_EQ(after.palette[15], 65280u);
    // Patching the earlier snapshot and comparing it whole proves that the other 14 slots and all
    // the pairs stayed as they were.
    before.palette[0] = 255u;
    before.palette[15] = 65280u;
    EXPECT_TRUE(after == before);
}

// The name comes from the file, not from its Scheme line; a file with no
// line the reader knows still becomes the active scheme and changes nothing.
TEST_F(ColourSchemeTest, UnknownLinesChangeNothingButTheSchemeBecomesActive)
{
    Colours before = ColoursOf(session);
    user.Write("BLUE.cs",
               "Scheme=GREEN\r\n"
               "edittext=1,2\r\n"     // keywords are case-sensitive
               "EditTextX=1,2\r\n"    // a keyword must be followed by '='
               "ColorX=5\r\n"         // no palette index
               "Color3\r\n"           // no value
               "# comment\r\n"
               "\r\n");
    ASSERT_EQ(r3270::ColorSchemeRead(session, "BLUE"), 0);
    EXPECT_STREQ(VarGetValue(session, "ZCOLORSCHEME"), "BLUE");
    EXPECT_TRUE(ColoursOf(session) == before);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(ColourSchemeTest, BadLinesAreReportedAndReadingGoesOn)
{
    Colours before = ColoursOf(session);
    // Three faults of different kinds come before a good line: equal foreground and background, an
    // index one past the last slot, and a value that is no number. The good line has blanks before
    // its numbers, which the reader accepts.
    user.Write("BAD.cs",
               "StatusLine=7,7\r\n"
               "Color16=255\r\n"
               "Color4=red\r\n"
               "EditText= 4, 12\r\n");
    // Refused lines do not make the read fail; it still returns 0 and reports one message for each
    // of them, in file order.
    ASSERT_EQ(r3270::ColorSchemeRead(session, "BAD"), 0);
    std::vector<std::string> texts;
    for (const auto& m : fe.messages)
        texts.push_back(m.text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "'STATUS' foreground color must different than background color.");
    EXPECT_EQ(texts[1], "Color scheme line 'Color16=255' ignored: the palette index must be 0 to 15.");
    EXPECT_EQ(texts[2], "Color scheme line 'Color4=red' ignored: the color must be a number from 0 to 16777215.");
    Colours after = ColoursOf(session);
    EXPECT_EQ(after.pairs[ELEM_EDIT_TEXT], std::make_pair(4, 12));
    before.pairs[ELEM_EDIT_TEXT] = {4, 12};
    EXPECT_TRUE(after == before);
}

TEST_F(ColourSchemeTest, MissingSchemeIsReportedAndChangesNothing)
{
    // A name set beforehand shows that the active scheme is replaced only when the file could be
    // opened.
    VarSetValue(session, "ZCOLORSCHEME", "KEEP");
    Colours before = ColoursOf(session);
    EXPECT_EQ(r3270::ColorSchemeRead(session, "NOSUCH"), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open color scheme 'NOSUCH'");
    EXPECT_STREQ(VarGetValue(session, "ZCOLORSCHEME"), "KEEP");
    EXPECT_TRUE(ColoursOf(session) == before);
}

TEST_F(ColourSchemeTest, TheFirstFolderHoldingTheSchemeWins)
{
    shipped.Write("TWO.cs", "Color1=11\r\n");
    ASSERT_EQ(r3270::ColorSchemeRead(session, "TWO"), 0);
    EXPECT_EQ(SessPaletteColour(session, 1), 11u);
    // The folders are searched again on each read, so a file that appears in the user's folder
    // hides the shipped one at once: 11 becomes 22.
    user.Write("TWO.cs", "Color1=22\r\n");
    ASSERT_EQ(r3270::ColorSchemeRead(session, "TWO"), 0);
    EXPECT_EQ(SessPaletteColour(session, 1), 22u);
}

TEST_F(ColourSchemeTest, UnwritableSchemeIsReported)
{
    // The folder is not created here, and the writer does not create it either, so opening the
    // file fails.
    std::string missing = user.Join("NOFOLDER");
    VarSetValue(session, "ZPATH.FILEPROFILES", missing.c_str());
    EXPECT_EQ(r3270::ColorSchemeWrite(session, "LOST"), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open color scheme 'LOST' for write");
    fe.Clear();
    VarSetValue(session, "ZCOLORSCHEME", "");
    EXPECT_EQ(r3270::ColorSchemeWrite(session, nullptr), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open color scheme '' for write");
}

TEST_F(ColourSchemeTest, LongLinesAreCutAndTheNextLineIsStillRead)
{
    // The first line is 407 characters long. What is left of it after the cut is still too large
    // for a colour, so slot 1 keeps its default. The rest of the line must be skipped, not read as
    // a line of its own, for Color2 to be found.
    user.Write("LONG.cs", "Color1=" + std::string(400, '9') + "\r\nColor2=77\r\n");
    ASSERT_EQ(r3270::ColorSchemeRead(session, "LONG"), 0);
    EXPECT_EQ(SessPaletteColour(session, 1), kDefaultPalette[1]);
    EXPECT_EQ(SessPaletteColour(session, 2), 77u);
}

// The shipped scheme is the built-in one, so a start without a scheme of the
// user's looks the same as a first start.
TEST_F(ColourSchemeTest, ShippedDefaultSchemeHoldsTheBuiltInColours)
{
    Session* next = Fresh();
    VarSetValue(next, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
    // Every colour is first set to something wrong, so a line missing from the shipped file leaves
    // a visible difference. The pairs are stored directly as 1,1, a pair with equal colours that a
    // scheme line could not set.
    for (int i = 0; i < PALETTE_SLOTS; i++)
        SessSetPaletteColour(next, i, 0x00ABCDEFu);
    for (int e = 0; e < COLOUR_ELEMENT_COUNT; e++)
        SessSetColourPair(next, ColourElementSlot(e), 1, 1);
    ASSERT_EQ(r3270::ColorSchemeRead(next, COLOUR_SCHEME_DEFAULT), 0);
    EXPECT_TRUE(ColoursOf(next) == ColoursOf(session));
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// A scheme file whose text holds no scheme line (another encoding, a
// damaged file) is told about and changes no colour; when the scheme is
// written it is kept beside the new one instead of being overwritten.
TEST_F(ColourSchemeTest, AnUnreadableSchemeIsKeptWhenTheSchemeIsWritten)
{
    // The length is given because the text holds zero bytes: two marker bytes and six letters of
    // two bytes each make 14. Without it the string would end at the first zero, after three
    // bytes.
    const std::string unreadable("\xFF\xFES\0c\0h\0e\0m\0e\0", 14);
    const std::string path = user.Write("WIDE.cs", unreadable);
    Colours before = ColoursOf(session);
    // The read has to come before the write in the same session, as the write keeps the old file
    // because of what this read found. It returns 0 although no line could be used.
    ASSERT_EQ(r3270::ColorSchemeRead(session, "WIDE"), 0);
    EXPECT_EQ(fe.LastMessage(), "Unable to read color scheme '" + path + "', its lines are not a scheme.");
    EXPECT_TRUE(ColoursOf(session) == before);
    fe.Clear();
    ASSERT_EQ(r3270::ColorSchemeWrite(session, "WIDE"), 0);
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), unreadable);
    EXPECT_NE(ReadFileBytes(path).find("EditText="), std::string::npos);
    EXPECT_EQ(fe.LastMessage(),
              "'" + path + "' could not be read when it was loaded; it is kept as '" + path + ".OLD'.");
}

// A broken scheme with a fault on every line gives a few boxes and a count.
TEST_F(ColourSchemeTest, ManyBadLinesGiveAFewBoxesAndACount)
{
    std::string text;
    for (int i = 0; i < 200; i++)
        text += "EditText=abc\r\n";
    // A good line after all the faults shows that reading goes on once messages are no longer
    // shown.
    text += "Color1=77\r\n";
    const std::string path = user.Write("MANY.cs", text);
    ASSERT_EQ(r3270::ColorSchemeRead(session, "MANY"), 0);
    // Three faults are shown one by one and the fourth message counts the rest: 200 - 3 = 197.
    ASSERT_EQ(fe.messages.size(), 4u);
    EXPECT_EQ(fe.messages[0].text, "'EDIT' color value 'abc' is not a number.");
    EXPECT_EQ(fe.messages[3].text, "197 more messages about '" + path + "' not shown.");
    EXPECT_EQ(SessPaletteColour(session, 1), 77u);
}

} // namespace
