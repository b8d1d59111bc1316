/*
 * Checks how a start turns the built-in settings table and the user's profile into session
 * variables, and those into session fields such as the palette, the colour pairs and the number of
 * key rows. Many tests go through Start, which writes a profile text to a scratch folder and calls
 * ProfileRead, and then compare values, persistence marks and the messages caught by the fake
 * front end. Others walk the table itself to find rows that contradict each other, or call a
 * single parser or initialiser with a list of cases. A variable's value and its persistence mark
 * are checked separately, because a setting can have one without the other.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/aliases.h"
#include "core/memory.h"
#include "core/palette.h"
#include "core/session.h"
#include "core/variables.h"
#include "shell/colour_pairs.h"
#include "shell/main_profile.h"
#include "support/fake_front_end.h"
#include "support/profile_test_helpers.h"

namespace {

// The install directory the defaults are built from; the profile itself
// lies in a scratch folder.
constexpr const char* kInstall = "D:\\EDIT";

// Gives each test a new session and its own profile folder, so marks and values of one test cannot
// reach another.
class SettingsTest : public SessionTest {
protected:
    ScratchInstall install;

    // An empty text writes no file at all, which makes the call a first start. The install
    // directory is always kInstall, so the expected default paths are fixed while the profile is
    // read from the scratch folder.
    int Start(const std::string& profile = "")
    {
        if (!profile.empty())
            install.WriteProfile(profile);
        return ProfileRead(session, kInstall, install.folder().c_str(), nullptr);
    }
    std::pair<int32_t, int32_t> Pair(int colourClass)
    {
        // Preset to -1, which is no valid index, so a call that fills nothing cannot look like the
        // pair 0,0.
        int32_t fg = -1, bg = -1;
        SessGetColourPair(session, colourClass, &fg, &bg);
        return {fg, bg};
    }
};

struct DefaultCase {
    const char* key;
    const char* value;
};

TEST_F(SettingsTest, AFirstStartGivesTheDefaults)
{
    // With no profile to read the result is -1, yet the defaults are set all the same and, as the
    // end of this test checks, no message appears.
    EXPECT_EQ(Start(), -1);
    // Paths are built from D:\EDIT, while the open and file lists start at its root, D:\. In a
    // list, .SIZE is the room, .0 the number of entries in use and .1 the first entry. An empty
    // value, as for ZFILTERS.11 or ZCTRL.A, means that there is no default.
    const DefaultCase cases[] = {
        {"ZSESSIONCOOPERATION", "TRUE"},
        {"ZBACKUP", "FILEPROF"},
        {"ZXLATESUBCHAR", "?"},
        {"ZPATH.MACROS", "D:\\EDIT\\USER;D:\\EDIT\\MACROS"},
        {"ZPATH.COLORIZATION", "D:\\EDIT\\USER;D:\\EDIT\\PROFILES"},
        {"ZPATH.TEMPLATES", "D:\\EDIT\\TEMPLATES"},
        {"ZPATH.HELP", "D:\\EDIT\\HELP"},
        {"ZFONT.EDIT", "Courier,10"},
        {"ZPRNSTYLE", "DEFAULT"},
        {"ZOPEN.PATH.SIZE", "10"},
        {"ZOPEN.PATH.0", "1"},
        {"ZOPEN.PATH.1", "D:\\"},
        {"ZMULT.TYPE.1", "*.*"},
        {"ZFLIST.PATH", "D:\\"},
        {"ZMULT.PATH.0", "1"},
        {"ZMULT.PATH.1", "D:\\"},
        {"ZFLIST.MAXWIDTHNAME", "30"},
        {"ZFLIST.SORT", "NAME ASCENDING"},
        {"ZFLIST.RECURS", "FALSE"},
        {"ZFLIST.INCLUDE.NAME", "TRUE"},
        {"ZFLIST.SHOW.HIDDEN", "FALSE"},
        {"ZFILTERS.LASTINDEX", "0"},
        {"ZFILTERS.1", "COBOL Program Source *.cbl"},
        {"ZFILTERS.6", "C All *.c;*.h"},
        {"ZFILTERS.10", "All Files *.*"},
        {"ZFILTERS.11", ""},
        {"ZCOLOR.0", "0"},
        {"ZCOLOR.9", "8421440"},
        {"ZCOLOR.15", "16711935"},
        {"ZCOLOR.FIND", "0,14"},
        {"ZCOLOR.OTHER", "7,10"},
        {"ZCOLOR.LINE.TOF", "0,2"},
        {"ZLCMDCOLS.EDIT", "7"},
        {"ZPFSHOW.STYLE", "Numbers"},
        {"ZNEWEDITS", "StackInCurrentSession"},
        {"ZCURSORWIDTH.OVERTYPE", "Wide"},
        {"ZLINEPOSAFTERFIND", "2"},
        {"ZDATASHIFTINCHANGE", "FALSE"},
        {"ZEDIT.POP.PCMD.4", "Delete"},
        {"ZEDIT.POP.LCMD.4", "))"},
        {"ZEDIT.POP.LCMD.5", "(("},
        {"ZCOMP.MODE", "Quick"},
        {"ZCOMP.COL.END", "255"},
        {"ZCTRL.C", "COPY"},
        {"ZCTRL.O", "FLISTOPEN"},
        {"ZCTRL.Z", "UNDO"},
        {"ZCTRL.A", ""},
        {"ZF02.BASE", "SplitH"},
        {"ZF12.BASE", "Retrieve"},
        {"ZF08.SHIFT", "SXCLUDE"},
        {"ZF12.SHIFT", "RETRIEVE BACK"},
        {"ZF04.ALT", "Exit"},
        {"ZF01.CTRL", ""},
    };
    for (const DefaultCase& c : cases)
        EXPECT_STREQ(VarGetValue(session, c.key), c.value) << c.key;
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(SettingsTest, EverySettingOfTheTableIsSetAndKeptAfterAFirstStart)
{
    Start();
    const SettingRow* rows = SettingsTable();
    int keyed = 0;
    for (int i = 0; i < SettingsTableCount(); i++) {
        const SettingRow& row = rows[i];
        // The aliases are compared as a list in a test of their own further down.
        if (row.rule == SETTING_ALIASES)
            continue;
        keyed++;
        SCOPED_TRACE(row.key);
        char expected[1024];
        // The expected text comes from the table row itself, so this test checks how a rule is
        // carried out; the literal values are checked in the test above.
        ASSERT_TRUE(SettingDefaultText(session, row, kInstall, expected, sizeof expected));
        switch (row.rule) {
        // Such a row only marks its key for saving and says nothing about the value.
        case SETTING_PERSIST:
            EXPECT_TRUE(IsPersistent(session, row.key));
            break;
        case SETTING_FORCED:
            // Reset at every start, but only the profile makes it persistent.
            EXPECT_STREQ(VarGetValue(session, row.key), expected);
            EXPECT_FALSE(IsPersistent(session, row.key));
            break;
        // The key of a list row is only a stem: the default goes into entry .1, and the marks are
        // sampled at the size, the count and the entries 1, 2 and 10.
        case SETTING_LIST: {
            std::string stem = row.key;
            EXPECT_STREQ(VarGetValue(session, (stem + ".1").c_str()), expected);
            for (const char* entry : {".SIZE", ".0", ".1", ".2", ".10"})
                EXPECT_TRUE(IsPersistent(session, (stem + entry).c_str())) << entry;
            break;
        }
        default:
            EXPECT_STREQ(VarGetValue(session, row.key), expected);
            EXPECT_TRUE(IsPersistent(session, row.key));
            break;
        }
    }
    // Guards against a table that has become short or empty, with which the loop above would pass
    // without checking much.
    EXPECT_GT(keyed, 250);
}

TEST_F(SettingsTest, KeysLeftOutOfThePersistenceListsStayInMemoryOnly)
{
    Start();
    // Setting a value does not mark a variable for saving, so these keys stay unmarked even when
    // they are filled after the start.
    for (const char* key : {"ZF06.ALT", "ZF06.ALT.LABEL", "ZCTRL.H", "ZCTRL.I", "ZCTRL.J", "ZCTRL.M"}) {
        VarSetValue(session, key, "SOMETHING");
        EXPECT_FALSE(IsPersistent(session, key)) << key;
    }
    // Neighbours of the keys above, to show that the gaps are no wider than meant.
    for (const char* key : {"ZF05.ALT", "ZF07.ALT.LABEL", "ZF12.CTRL.LABEL", "ZCTRL.G", "ZCTRL.K"})
        EXPECT_TRUE(IsPersistent(session, key)) << key;
}

TEST_F(SettingsTest, EveryKeyOfTheTableAppearsWhereTheRulesSay)
{
    // Two sets, because a key may rightly appear twice in the table: once with a default and once
    // more in a row that only marks it. A repeat within one set is an error.
    std::set<std::string> defaults, persisted;
    const SettingRow* rows = SettingsTable();
    for (int i = 0; i < SettingsTableCount(); i++) {
        if (rows[i].rule == SETTING_PERSIST) {
            // The second member of insert's result is false when the key was already in the set.
            EXPECT_TRUE(persisted.insert(rows[i].key).second) << "twice: " << rows[i].key;
        } else if (rows[i].key != nullptr) {
            // A row may have no key, and building a string from a null pointer would be undefined.
            EXPECT_TRUE(defaults.insert(rows[i].key).second) << "twice: " << rows[i].key;
        }
    }
    // 47 function keys with their labels, 22 control letters.
    int fkeys = 0, ctrl = 0;
    // Twelve keys in four states make 48, less ZF06.ALT gives 47, and with a label for each 94.
    // The 26 letters less H, I, J and M leave 22.
    for (const std::string& key : persisted) {
        // The digit after ZF tells function keys such as ZF02 from ZFONT or ZFLIST. For a key of
        // just two characters key[2] is the terminating zero, so the index stays valid.
        fkeys += key.rfind("ZF", 0) == 0 && key[2] >= '0' && key[2] <= '9';
        ctrl += key.rfind("ZCTRL.", 0) == 0;
    }
    EXPECT_EQ(fkeys, 94);
    EXPECT_EQ(ctrl, 22);
    // Every key given a default without marking is kept by a later row.
    for (int i = 0; i < SettingsTableCount(); i++) {
        if (rows[i].rule == SETTING_FILL) {
            EXPECT_EQ(persisted.count(rows[i].key), 1u) << rows[i].key;
        }
    }
}

// One profile text and the session fields it must lead to; the flags are 0 or 1 and keyRows is the
// number of key rows shown.
struct SessionFieldCase {
    const char* profile;
    int cooperation, insert, rightCtrl, showLineNum, undo;
    char subChar;
    int keyRows;
};

TEST_F(SettingsTest, SettingsFeedTheSessionFields)
{
    // An empty profile shows the defaults. In the second case only the first character of "#x" is
    // used, and one of the two key rows comes from a default, since the profile itself turns on
    // only the shift row.
    const SessionFieldCase cases[] = {
        {"", 1, 1, 0, 1, 1, '?', 0},
        {"ZSESSIONCOOPERATION,FALSE\nZINSERT,FALSE\nZRIGHTCTRL,TRUE\nZSHOWLINENUM,FALSE\nZUNDO,FALSE\n"
         "ZXLATESUBCHAR,#x\nZPFSHOW,TRUE\nZPFSHOW.SHIFT,TRUE\n",
         0, 0, 1, 0, 0, '#', 2},
        // Booleans are "TRUE" in exact case; anything else is false.
        {"ZINSERT,true\nZUNDO,Yes\nZPFSHOW,True\n", 1, 0, 0, 1, 0, '?', 0},
    };
    for (const SessionFieldCase& c : cases) {
        SCOPED_TRACE(c.profile);
        // Each case needs a new session: a variable filled by an earlier profile would count as
        // present, and the default would not be put in its place.
        Session* s = SessionCreate(PROGRAM_GUI, &fe);
        install.WriteProfile(c.profile);
        ProfileRead(s, kInstall, install.folder().c_str(), nullptr);
        EXPECT_EQ(SessCooperation(s), c.cooperation);
        EXPECT_EQ(SessInsertMode(s), c.insert);
        EXPECT_EQ(SessRightCtrl(s), c.rightCtrl);
        EXPECT_EQ(SessShowLineNum(s), c.showLineNum);
        EXPECT_EQ(SessUndoEnabled(s), c.undo);
        EXPECT_EQ(SessXlateSubChar(s), c.subChar);
        EXPECT_EQ(SessKeyRows(s), c.keyRows);
        MemFree(s);
    }
}

TEST_F(SettingsTest, EmptyProfileValuesCountAsMissingButForcedOnesAlwaysWin)
{
    // A key without a comma and a key with nothing after it are both treated as missing and get
    // their defaults. The forced settings return to FALSE and TRUE whatever the profile says.
    Start("ZCTRL.C\nZFONT.EDIT,\nZFLIST.RECURS,TRUE\nZFLIST.INCLUDE.NAME,FALSE\nZFILTERS.1,Mine *.my\n");
    EXPECT_STREQ(VarGetValue(session, "ZCTRL.C"), "COPY");
    EXPECT_STREQ(VarGetValue(session, "ZFONT.EDIT"), "Courier,10");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.RECURS"), "FALSE");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.INCLUDE.NAME"), "TRUE");
    // Read from the profile, so still written back.
    EXPECT_TRUE(IsPersistent(session, "ZFLIST.RECURS"));
    // A first filter of its own: the other nine defaults are not added.
    EXPECT_STREQ(VarGetValue(session, "ZFILTERS.1"), "Mine *.my");
    // The filters are filled as a group, decided by the first one, so a user's short list is not
    // mixed with defaults.
    EXPECT_STREQ(VarGetValue(session, "ZFILTERS.2"), "");
    EXPECT_STREQ(VarGetValue(session, "ZFILTERS.10"), "");
    // The marks reach beyond the ten default filters, so filters the user adds later are saved
    // too.
    EXPECT_TRUE(IsPersistent(session, "ZFILTERS.16"));
}

TEST_F(SettingsTest, ThePaletteComesFromTheColourSettings)
{
    // One good value, one that is no number, and 16777216, which is one more than the largest
    // colour 16777215.
    Start("ZCOLOR.5,255\nZCOLOR.6,blue\nZCOLOR.7,16777216\n");
    for (int slot = 0; slot < PALETTE_SLOTS; slot++) {
        // A bad value falls back to the default of its own slot: 65280 for slot 6 and 65535 for
        // slot 7, as the messages say.
        ColourValue expected = slot == 5 ? 255u : kDefaultPalette[slot];
        EXPECT_EQ(SessPaletteColour(session, slot), expected) << slot;
    }
    // The bad texts stay for the user to see and mend.
    EXPECT_STREQ(VarGetValue(session, "ZCOLOR.6"), "blue");
    EXPECT_TRUE(fe.HasMessage("ZCOLOR.6 value 'blue' is not a colour from 0 to 16777215, using 65280."));
    EXPECT_TRUE(fe.HasMessage("ZCOLOR.7 value '16777216' is not a colour from 0 to 16777215, using 65535."));
    // Exactly two messages: the slots with good or default values must stay silent.
    EXPECT_EQ(fe.messages.size(), 2u);
}

// The default colours exist twice, as texts in the settings table and as numbers in
// kDefaultPalette. A change to one must be made in the other as well, or a refused colour would
// fall back to something other than the normal default.
TEST_F(SettingsTest, ThePaletteRowsAgreeWithTheDefaultPalette)
{
    const SettingRow* rows = SettingsTable();
    int seen = 0;
    for (int i = 0; i < SettingsTableCount(); i++) {
        if (rows[i].rule != SETTING_PALETTE)
            continue;
        ColourValue colour = 0;
        ASSERT_TRUE(PaletteParseColour(rows[i].value, &colour)) << rows[i].key;
        // arg is the slot number of the row and must match the number at the end of its key.
        EXPECT_EQ(colour, kDefaultPalette[rows[i].arg]) << rows[i].key;
        EXPECT_EQ(std::string(rows[i].key), "ZCOLOR." + std::to_string(rows[i].arg));
        seen++;
    }
    // A slot whose row is missing would not be noticed inside the loop, only by this count.
    EXPECT_EQ(seen, PALETTE_SLOTS);
}

TEST_F(SettingsTest, PaletteColorInitFillsAnEmptySlotVariable)
{
    // The variable is still empty, so the given colour is written to it as decimal text, marked
    // for saving and put into slot 13.
    EXPECT_EQ(PaletteColorInit(session, 8388736, 13), 0);
    EXPECT_STREQ(VarGetValue(session, "ZCOLOR.13"), "8388736");
    EXPECT_TRUE(IsPersistent(session, "ZCOLOR.13"));
    EXPECT_EQ(SessPaletteColour(session, 13), 8388736u);

    // A variable that already has a value wins: the 0 passed below is ignored, and 42 is read in
    // spite of the blanks around it.
    VarSetValue(session, "ZCOLOR.2", " 42 ");
    EXPECT_EQ(PaletteColorInit(session, 0, 2), 0);
    EXPECT_EQ(SessPaletteColour(session, 2), 42u);
    // Slots run from 0 to 15, so 16 is the first one refused; the result tells the caller and no
    // message is shown.
    EXPECT_EQ(PaletteColorInit(session, 0, 16), -1);
    EXPECT_TRUE(fe.messages.empty());
}

TEST_F(SettingsTest, AFirstStartGivesEveryColourClassItsDefaultPair)
{
    Start();
    // The index is the number of the colour class. Classes 10 and 15 end up with 0,0, two equal
    // colours such as a parsed setting may not have.
    const std::pair<int32_t, int32_t> expected[COLOUR_CLASS_COUNT] = {
        {0, 3}, {0, 3}, {3, 0}, {0, 14}, {3, 2}, {0, 2}, {7, 10}, {0, 2}, {0, 2},
        {0, 2}, {0, 0}, {0, 2}, {0, 2},  {0, 2}, {0, 2}, {0, 0},  {0, 2}, {0, 2},
    };
    for (int c = 0; c < COLOUR_CLASS_COUNT; c++)
        EXPECT_EQ(Pair(c), expected[c]) << ColourClassName(c);
}

TEST_F(SettingsTest, ARefusedProfilePairKeepsTheDefaultColours)
{
    // FIND has two equal colours, EDIT a background one above the limit of 15, and SELECT is valid
    // with blanks around its numbers.
    Start("ZCOLOR.FIND,14,14\nZCOLOR.EDIT,1,16\nZCOLOR.SELECT, 5 , 9\n");
    EXPECT_EQ(Pair(COLOUR_FIND), std::make_pair(0, 14));
    EXPECT_EQ(Pair(COLOUR_EDIT), std::make_pair(0, 3));
    EXPECT_EQ(Pair(COLOUR_SELECT), std::make_pair(5, 9));
    // Only the session's pair falls back to the default; the variable keeps the refused text.
    EXPECT_STREQ(VarGetValue(session, "ZCOLOR.FIND"), "14,14");
    EXPECT_TRUE(fe.HasMessage("'FIND' foreground color must different than background color."));
    EXPECT_TRUE(fe.HasMessage("'EDIT' background color must be between 0 and 15."));
    EXPECT_EQ(fe.messages.size(), 2u);
}

// For a refused text fg and bg are 1 and 2, the pair set before the call, because a refusal must
// not change either colour.
struct PairCase {
    const char* text;
    int result;
    int32_t fg, bg;      // the pair after the call
    const char* message; // null: none
};

TEST_F(SettingsTest, ColorPairParseReadsTwoIndexes)
{
    // A single number is accepted and gives background 0, but a comma with nothing after it is
    // refused, as is a third number. Signs are read, so "-0" is 0 while "-1" is out of range.
    // 99999999999 does not fit in 32 bits and must be reported as out of range, not wrap round to
    // some valid index.
    const PairCase cases[] = {
        {"0,3", 0, 0, 3, nullptr},
        {"  5 ,   6", 0, 5, 6, nullptr},
        {"15,0", 0, 15, 0, nullptr},
        {"7", 0, 7, 0, nullptr},
        {"2,x", -1, 1, 2, "'NOTE' color value '2,x' is not a number."},
        {" 3 , 4 ", 0, 3, 4, nullptr},
        {"+3,-0", 0, 3, 0, nullptr},
        {"4,4", -1, 1, 2, "'NOTE' foreground color must different than background color."},
        {"16,1", -1, 1, 2, "'NOTE' foreground color must be between 0 and 15."},
        {"-1,2", -1, 1, 2, "'NOTE' foreground color must be between 0 and 15."},
        {"1,99999999999", -1, 1, 2, "'NOTE' background color must be between 0 and 15."},
        {"", -1, 1, 2, "'NOTE' color value '' is not a number."},
        {"abc", -1, 1, 2, "'NOTE' color value 'abc' is not a number."},
        {"1,", -1, 1, 2, "'NOTE' color value '1,' is not a number."},
        {"1x,2", -1, 1, 2, "'NOTE' color value '1x,2' is not a number."},
        {"0,3,5", -1, 1, 2, "'NOTE' color value '0,3,5' is not a number."},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.text);
        fe.Clear();
        // Sets a known pair that no accepted case expects, so both a change and a refusal can be
        // seen.
        SessSetColourPair(session, COLOUR_NOTE, 1, 2);
        EXPECT_EQ(ColorPairParse(session, COLOUR_NOTE, c.text), c.result);
        EXPECT_EQ(Pair(COLOUR_NOTE), std::make_pair(c.fg, c.bg));
        if (c.message == nullptr) {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        } else {
            ASSERT_EQ(fe.messages.size(), 1u);
            EXPECT_EQ(fe.messages[0].text, c.message);
            // A refused pair is shown as a popup message.
            EXPECT_EQ(fe.messages[0].popup, 1);
        }
    }
}

TEST_F(SettingsTest, ColorPairSetRefusesAClassThatDoesNotExist)
{
    // The classes run from 0 to 17, so the count, 18, is the first number past the end; a negative
    // number is refused as well.
    EXPECT_EQ(ColorPairSet(session, COLOUR_CLASS_COUNT, 1, 2), -1);
    EXPECT_EQ(ColorPairSet(session, -1, 1, 2), -1);
    EXPECT_TRUE(fe.HasMessage("Color class 18 does not exist."));
    EXPECT_STREQ(ColourClassName(COLOUR_TOF), "TOF");
    // A class out of range has an empty name, not a null pointer, so the result can be printed
    // without a check.
    EXPECT_STREQ(ColourClassName(COLOUR_CLASS_COUNT), "");
}

// The values of ZPFSHOW and of the switches for the four rows, with the number of rows they lead
// to.
struct PfCase {
    const char* show;
    const char* base;
    const char* shift;
    const char* ctrl;
    const char* alt;
    int rows;
};

TEST_F(SettingsTest, PFShowReadOptionsCountsTheRowsShown)
{
    // ZPFSHOW is the main switch: unless it is exactly TRUE the count is 0, whatever the rows say.
    // In the last case the empty value and "True" both count as off, which leaves only the alt
    // row.
    const PfCase cases[] = {
        {"FALSE", "TRUE", "TRUE", "TRUE", "TRUE", 0},
        {"TRUE", "FALSE", "FALSE", "FALSE", "FALSE", 0},
        {"TRUE", "TRUE", "FALSE", "FALSE", "FALSE", 1},
        {"TRUE", "TRUE", "TRUE", "FALSE", "FALSE", 2},
        {"TRUE", "FALSE", "TRUE", "TRUE", "TRUE", 3},
        {"TRUE", "TRUE", "TRUE", "TRUE", "TRUE", 4},
        {"true", "TRUE", "TRUE", "TRUE", "TRUE", 0},
        {"TRUE", "", "True", "FALSE", "TRUE", 1},
    };
    for (const PfCase& c : cases) {
        VarSetValue(session, "ZPFSHOW", c.show);
        VarSetValue(session, "ZPFSHOW.BASE", c.base);
        VarSetValue(session, "ZPFSHOW.SHIFT", c.shift);
        VarSetValue(session, "ZPFSHOW.CTRL", c.ctrl);
        VarSetValue(session, "ZPFSHOW.ALT", c.alt);
        // The count can only be 0 to 4, so 9 shows up a call that stores nothing, even where 0 is
        // expected.
        SessSetKeyRows(session, 9);
        PFShowReadOptions(session);
        EXPECT_EQ(SessKeyRows(session), c.rows) << c.show << c.base << c.shift << c.ctrl << c.alt;
    }
}

TEST_F(SettingsTest, VarListInitStartsANewListAndKeepsAnOldOne)
{
    // A new list has room for 10 entries and holds one. The size, the count and the entries 1 to
    // 10 are marked for saving, and entry 11 is outside the list.
    VarListInit(session, "ZTEST.LIST", "first");
    EXPECT_STREQ(VarGetValue(session, "ZTEST.LIST.SIZE"), "10");
    EXPECT_STREQ(VarGetValue(session, "ZTEST.LIST.0"), "1");
    EXPECT_STREQ(VarGetValue(session, "ZTEST.LIST.1"), "first");
    for (const char* key : {"ZTEST.LIST.SIZE", "ZTEST.LIST.0", "ZTEST.LIST.1", "ZTEST.LIST.2", "ZTEST.LIST.10"})
        EXPECT_TRUE(IsPersistent(session, key)) << key;
    EXPECT_FALSE(IsPersistent(session, "ZTEST.LIST.11"));

    // An old list with a smaller size: the size is raised from 5 to 10, while the count and the
    // entries stay and "new" is not added.
    VarSetValue(session, "ZOLD.LIST.SIZE", "5");
    VarSetValue(session, "ZOLD.LIST.0", "3");
    VarSetValue(session, "ZOLD.LIST.1", "kept");
    VarSetValue(session, "ZOLD.LIST.2", "also kept");
    VarListInit(session, "ZOLD.LIST", "new");
    EXPECT_STREQ(VarGetValue(session, "ZOLD.LIST.SIZE"), "10");
    EXPECT_STREQ(VarGetValue(session, "ZOLD.LIST.0"), "3");
    EXPECT_STREQ(VarGetValue(session, "ZOLD.LIST.1"), "kept");
    EXPECT_STREQ(VarGetValue(session, "ZOLD.LIST.2"), "also kept");
    // Entries that hold a value are not marked again; empty ones are.
    EXPECT_FALSE(IsPersistent(session, "ZOLD.LIST.2"));
    EXPECT_TRUE(IsPersistent(session, "ZOLD.LIST.3"));
}

TEST_F(SettingsTest, ANewProfileStartsWithTheDefaultAliasesInOrder)
{
    // Stops the test at once if the number has changed, because the fixed positions checked below
    // would then mean other aliases.
    ASSERT_EQ(kDefaultCommandAliasCount, 42);
    Start();
    std::vector<std::string> aliases = AliasTexts(SessCmdAliasList(session));
    // Must be an ASSERT: the positions 34 and 41 below exist only when all 42 aliases are there.
    ASSERT_EQ(aliases.size(), 42u);
    // The order is sampled at the start, at position 34 and at the last entry, so an alias put in
    // between moves the later ones and is noticed.
    const std::vector<std::string> firstRow = {"B|BROWSE", "BOT|BOTTOM", "BND|BOUNDS", "BNDS|BOUNDS", "C|CHANGE",
                                               "CAN|CANCEL"};
    EXPECT_EQ(std::vector<std::string>(aliases.begin(), aliases.begin() + 6), firstRow);
    EXPECT_EQ(aliases[34], "SPLIT|SPLITH");
    EXPECT_EQ(aliases[41], "X|EXCLUDE");
}

// The root already stored in the session, the install directory, and the root that must result
// from the two.
struct RootCase {
    const char* sessionRoot;
    const char* installDir;
    const char* root;
};

TEST_F(SettingsTest, TheInstallRootFollowsTheSessionOrTheDirectory)
{
    // A root stored in the session wins over the directory. Otherwise a path with a drive gives
    // that drive with its letter unchanged, so "e:\tools\edit" becomes "e:\". A network path has
    // no drive, so it is used whole with a backslash added, and an empty directory leaves just the
    // backslash.
    const RootCase cases[] = {
        {"", "D:\\EDIT", "D:\\"},
        {"", "e:\\tools\\edit", "e:\\"},
        {"F:\\", "D:\\EDIT", "F:\\"},
        {"", "\\\\server\\share\\edit", "\\\\server\\share\\edit\\"},
        {"", "", "\\"},
    };
    for (const RootCase& c : cases) {
        // Set in every case, also when empty, so that "F:\" from the third case does not decide
        // the two after it.
        SessSetInstallRoot(session, c.sessionRoot);
        char out[300];
        SettingsInstallRoot(session, c.installDir, out, sizeof out);
        EXPECT_STREQ(out, c.root) << c.installDir;
    }
}

TEST_F(SettingsTest, AnInstallDirectoryTooLongForADefaultLeavesItEmpty)
{
    // The directory has 603 characters. The macro path holds it twice and would need 1219, which
    // is too long, while the help path needs only 608 and fits.
    std::string longDir = "C:\\" + std::string(600, 'd');
    // Called directly because Start always passes the short kInstall.
    ProfileRead(session, longDir.c_str(), install.folder().c_str(), nullptr);
    // A default that does not fit is left empty as a whole: a path cut short could name some other
    // folder.
    EXPECT_STREQ(VarGetValue(session, "ZPATH.MACROS"), "");
    EXPECT_EQ(std::string(VarGetValue(session, "ZPATH.HELP")), longDir + "\\HELP");
    // The root takes only the first three characters, so the length of the directory does not
    // matter here.
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.PATH"), "C:\\");
}

} // namespace
