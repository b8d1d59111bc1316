// ryx3270's main profile: the "Z" line rule, the defaults that differ from
// ryxgui's, the no-record list, the Enter-key settings, the colour scheme
// step at start-up and the written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/session.h"
#include "core/variables.h"
#include "panel3270/frame/colour_pairs_3270.h"
#include "panel3270/frame/colour_scheme.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/main_profile_3270.h"
#include "support/fake_front_end.h"
#include "support/profile_test_helpers.h"
#include "support/test_files.h"

namespace {

// Reads and writes the 3270 main profile as real files in a scratch installation and checks the
// variables, lists, colours and messages that result. A test puts the scheme and profile files in
// place before the read, because the read also performs the colour scheme step. Writing the
// profile and reading it into a further session from Next shows what survives a restart. Those
// sessions share one fake front end, so a test clears it before it checks the messages of a later
// start. The table test needs none of this and compares the two programs' setting rows directly.
std::vector<std::string> NoRecordWords(Session* session)
{
    std::vector<std::string> words;
    // The session's list pointer is the head and holds no word, so the walk begins at its
    // successor; an empty list gives an empty vector.
    for (auto* node = static_cast<r3270::NoRecordName*>(SListNext(r3270::SessGetNoRecordList(session)));
         node != nullptr; node = static_cast<r3270::NoRecordName*>(SListNext(node)))
        words.push_back(node->name);
    return words;
}

class MainProfile3270Test : public SessionTest {
protected:
    // Must stay the first member: members are initialised in the order of declaration, and the two
    // folders below are made inside this one.
    ScratchDir install;
    std::string profiles = install.MakeDir("PROFILES");
    std::string user = install.MakeDir("USER");

    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
    }
    void TearDown() override
    {
        // The fixture owns the sessions handed out by Next, so a test must not free them itself.
        // They go before the base class takes down its own part.
        for (Session* s : others)
            MemFree(s);
        SessionTest::TearDown();
    }
    // Stands for another start of the program: a session without the variables of the earlier one,
    // but with the same front end, so its messages join those already recorded.
    Session* Next()
    {
        Session* s = SessionCreate(PROGRAM_3270, &fe);
        others.push_back(s);
        return s;
    }
    void WriteProfile(const std::string& bytes) { install.Write("PROFILES\\RYX3270.PRF", bytes); }
    std::string ReadProfile() { return ReadFileBytes(profiles + "\\RYX3270.PRF"); }
    // Hands on the reader's result, which the tests expect to be -1 when there is no profile file
    // and 0 when there is one.
    int Read(Session* s, MainProfile3270Lists* lists = nullptr)
    {
        return ProfileRead3270(s, install.path().c_str(), profiles.c_str(), lists);
    }
    int Write(Session* s, const MainProfile3270WriteLists* lists = nullptr)
    {
        return ProfileWrite3270(s, profiles.c_str(), lists);
    }
    // The shipped scheme stands in the PROFILES folder, as the staged
    // installation has it.
    void ShipDefaultScheme()
    {
        std::string bytes = ReadFileBytes(ShippedProfilesFolder() + "\\3270BLUE.cs");
        // An ASSERT in a helper leaves just the helper: the test is marked as failed, but its
        // remaining lines still run.
        ASSERT_FALSE(bytes.empty());
        install.Write("PROFILES\\3270BLUE.cs", bytes);
    }

private:
    std::vector<Session*> others;
};

TEST_F(MainProfile3270Test, DefaultsThatDifferFromRyxgui)
{
    // Without the scheme file the read would report a missing scheme, and the check for no
    // messages at the end would fail.
    ShipDefaultScheme();
    // No profile has been written, so the result is -1; the defaults are set all the same and the
    // session counts as loaded.
    EXPECT_EQ(Read(session), -1);
    EXPECT_EQ(SessProfileLoaded(session), 1);
    // The expected menu path is built from the scratch folder, with the user's folder ahead of the
    // installation's.
    const std::string i = install.path();
    struct {
        const char* key;
        std::string value;
    } cases[] = {
        {"ZINSERT", "TRUE"},
        {"ZINSERT.PERSIST", "FALSE"},
        {"ZMENUSTYLE", "Legacy"},
        {"ZPATH.MENUS", i + "\\USER;" + i + "\\MENUS"},
        {"ZCACHE.MENUS", "TRUE"},
        {"ZFONT.DISPLAY", "Courier,10"},
        {"ZDRIVELISTSTARTATA", "FALSE"},
        {"ZFLIST.MAXWIDTHNAME", "22"},
        {"ZNEWEDITS", "Stack"},
        {"ZDATASHIFTINCHANGE", "TRUE"},
        {"ZF02.BASE", "Split"},
        {"ZFLIST.VSCROLL", "PAGE"},
        {"ZFLIST.AUTOREFRESH", "TRUE"},
        {"ZF01.SHIFT", "Cut"},
        {"ZF06.SHIFT", "Stoupper"},
        {"ZF12.SHIFT", "Retrieve Back"},
        {"ZF04.ALT", "Exit"},
        {"ZMULT.PATH.2.1", "null"},
        {"ZMULT.PATH.1.SIZE", "10"},
        {"ZMULT.TYPE.1", "*.*"},
        {"ZCOLORSCHEME", "3270BLUE"},
        {"ZKEY3270ENTER", "Right-CTRL"},
        {"ZKEYCARRIAGERETURN", "Enter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VarGetValue(session, c.key), c.value) << c.key;
    // What ryxgui has and this program does not.
    const char* absent[] = {"ZFONT.EDIT",  "ZFONT.DIALOG",      "ZCOD",         "ZOPEN.PATH.1",      "ZTOOLBAR",
                            "ZCOLOR.0",    "ZCOLOR.EDIT",       "ZLINELEADING", "ZFILTERS.1",        "ZOPEN.TYPE.1",
                            "ZFLIST.MAXWIDTHEXT", "ZSCROLL.VERT.BAR", "ZFILTERS.LASTINDEX", "ZOPEN.STARTDRIVELISTATA"};
    // A variable that was not set reads as "", so this check cannot tell a missing setting from an
    // empty one.
    for (const char* key : absent)
        EXPECT_STREQ(VarGetValue(session, key), "") << key;
    // These two have no line in any file, so their persistence comes from the defaults alone.
    EXPECT_TRUE(IsPersistent(session, "ZALT.Q"));
    EXPECT_TRUE(IsPersistent(session, "ZALT.7"));
    EXPECT_EQ(SessInsertMode(session), 1);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// Every setting ryxgui has is kept here with the same default and rule,
// except the ones this program leaves out or gives a default of its own;
// a default changed in ryxgui's table shows up here.
TEST(Settings3270Table, SameAsRyxguiExceptTheNamedDifferences)
{
    const std::set<std::string> removed = {
        "ZCOD", "ZOPEN.PATH", "ZOPEN.TYPE", "ZOPEN.STARTDRIVELISTATA", "ZFLIST.MAXWIDTHEXT", "ZFLIST.EXTSEPARATE",
        "ZFILTERS.LASTINDEX", "ZTOOLBAR", "ZSCROLL.HORIZ.BAR", "ZSCROLL.VERT.BAR", "ZLINELEADING", "ZFONT.DIALOG",
        "ZFONT.EDIT"};
    const std::map<std::string, std::string> changed = {
        {"ZFLIST.MAXWIDTHNAME", "22"}, {"ZNEWEDITS", "Stack"},     {"ZDATASHIFTINCHANGE", "TRUE"},
        {"ZF02.BASE", "Split"},        {"ZF01.SHIFT", "Cut"},      {"ZF02.SHIFT", "Copy"},
        {"ZF03.SHIFT", "Paste"},       {"ZF04.SHIFT", "Export"},   {"ZF05.SHIFT", "Export"},
        {"ZF06.SHIFT", "Stoupper"},    {"ZF07.SHIFT", "Stolower"}, {"ZF08.SHIFT", "Sxclude"},
        {"ZF09.SHIFT", "Delete"},      {"ZF10.SHIFT", "Left"},     {"ZF11.SHIFT", "Right"},
        {"ZF12.SHIFT", "Retrieve Back"}};
    // Looks for key and rule together, because one key may have several rows, such as a default
    // and a persist row. Rows without a key are skipped before the comparison, which would
    // otherwise build a string from a null pointer.
    auto find = [](const std::string& key, SettingRule rule) -> const SettingRow* {
        for (int i = 0; i < Settings3270TableCount(); i++) {
            const SettingRow& row = Settings3270Table()[i];
            if (row.key != nullptr && key == row.key && row.rule == rule)
                return &row;
        }
        return nullptr;
    };
    const std::set<SettingRule> rules = {SETTING_DEFAULT, SETTING_PERSIST, SETTING_FORCED, SETTING_FILL,
                                         SETTING_LIST};
    // The walk follows ryxgui's table, so a row that only the 3270 table has is not noticed here.
    for (int i = 0; i < SettingsTableCount(); i++) {
        const SettingRow& gui = SettingsTable()[i];
        if (gui.key == nullptr || rules.count(gui.rule) == 0)
            continue; // palette, colour classes, filters and the alias step
        const std::string key = gui.key;
        SCOPED_TRACE(key);
        const SettingRow* row = find(key, gui.rule);
        // The numbered filters are left out as a group, by their prefix. The row must be missing
        // under this rule, and the loop then moves on before the check that demands one.
        if (removed.count(key) != 0 || key.rfind("ZFILTERS.", 0) == 0) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        // A null value and "" count as equal in both tables.
        std::string expected = gui.value != nullptr ? gui.value : "";
        // A changed default applies to the rows that set a value. For ZNEWEDITS the default row
        // must say "Stack", while a persist row of that key still has to match ryxgui's.
        if (changed.count(key) != 0 && gui.rule != SETTING_PERSIST)
            expected = changed.at(key);
        EXPECT_EQ(row->value != nullptr ? std::string(row->value) : "", expected);
        // The PF-key row count is the screen's business here.
        EXPECT_EQ(row->hook, gui.hook == HOOK_PF_ROWS ? HOOK_NONE : gui.hook);
    }
}

TEST_F(MainProfile3270Test, OnlyZLinesAreTaken)
{
    ShipDefaultScheme();
    // The value starts after the first comma and keeps the rest up to the line end, so "a, b ,c  "
    // retains its commas and its trailing blanks. FileOpen.Path is dropped because it does not
    // begin with Z.
    WriteProfile("FileOpen.Path,C:\\SRC\r\nZMYSETTING,a, b ,c  \r\n zBAD,1\r\nZFONT.DISPLAY,Lucida Console,12\r\n");
    EXPECT_EQ(Read(session), 0);
    EXPECT_STREQ(VarGetValue(session, "FileOpen.Path"), "");
    EXPECT_STREQ(VarGetValue(session, "ZMYSETTING"), "a, b ,c  ");
    EXPECT_TRUE(IsPersistent(session, "ZMYSETTING"));
    EXPECT_STREQ(VarGetValue(session, "ZFONT.DISPLAY"), "Lucida Console,12");
}

TEST_F(MainProfile3270Test, KeySettingsKeepTheFirstLetter)
{
    ShipDefaultScheme();
    // "Right-CTRL" is kept as 'R' and "Enter" as 'E'. The first row shows the defaults, the second
    // swaps them, so neither result can be a default that was left standing.
    struct {
        const char* profile;
        char enter;
        char carriageReturn;
    } cases[] = {
        {"", 'R', 'E'},
        {"ZKEY3270ENTER,Enter\r\nZKEYCARRIAGERETURN,Right-CTRL\r\n", 'E', 'R'},
        // Empty counts as missing; a long value is taken by its first letter.
        {"ZKEY3270ENTER,\r\nZKEYCARRIAGERETURN,enter-key-with-a-very-long-name\r\n", 'R', 'E'},
    };
    for (const auto& c : cases) {
        // A new session for each row keeps the keys of the row before from being mistaken for
        // defaults.
        Session* s = Next();
        WriteProfile(c.profile);
        Read(s);
        EXPECT_EQ(r3270::SessKey3270Enter(s), c.enter) << c.profile;
        EXPECT_EQ(r3270::SessGetKeyCarriageReturn(s), c.carriageReturn) << c.profile;
    }
}

TEST_F(MainProfile3270Test, NoRecordDefaultsAreWrittenBeforeTheVariables)
{
    ShipDefaultScheme();
    Read(session);
    // The order counts as well as the words, since the writer numbers the entries by their place
    // in the list.
    const std::vector<std::string> defaults = {"CUT",   "COPY",     "DOWN",   "DELETE", "END",
                                               "ENTER", "LEFT",     "PASTE",  "POPUP",  "RETRIEVE",
                                               "RETURN", "RFIND",   "RIGHT",  "SWAP",   "UP"};
    EXPECT_EQ(NoRecordWords(session), defaults);
    // The history check finds them.
    EXPECT_TRUE(r3270::NoRecordHas(session, "RFIND"));
    EXPECT_FALSE(r3270::NoRecordHas(session, "SAVE"));

    ASSERT_EQ(Write(session), 0);
    std::vector<std::string> lines = ProfileLines(ReadProfile());
    auto first = std::find(lines.begin(), lines.end(), "ZNORECORD.1,CUT");
    ASSERT_NE(first, lines.end());
    // Numbers start at 1 and the lines must follow one another without a gap: defaults[14], UP,
    // has to be ZNORECORD.15, fourteen lines after CUT.
    for (size_t n = 0; n < defaults.size(); n++)
        EXPECT_EQ(first[n], "ZNORECORD." + std::to_string(n + 1) + "," + defaults[n]);
    // The aliases come first, the variables after the list; no variable
    // line repeats a list entry.
    EXPECT_EQ(lines.front().rfind("ZALIAS.CMD.1,", 0), 0u);
    auto variable = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.rfind("ZINSERT,", 0) == 0; });
    // first + 14 is the last of the fifteen list lines, so the variable has to stand beyond the
    // whole list.
    EXPECT_GT(variable - lines.begin(), first - lines.begin() + 14);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("ZNORECORD.", 0) == 0; }),
              15);
}

TEST_F(MainProfile3270Test, NoRecordListStopsAtTheFirstGap)
{
    ShipDefaultScheme();
    // Number 3 is missing, so the list ends after FIND and ZNORECORD.4 is left as an ordinary
    // setting.
    WriteProfile("ZNORECORD.1,CUT\r\nZNORECORD.2,FIND\r\nZNORECORD.4,UP\r\n");
    Read(session);
    EXPECT_EQ(NoRecordWords(session), (std::vector<std::string>{"CUT", "FIND"}));
    // Words taken into the list must not be persistent variables too, or the writer would put them
    // out twice. Entry 4 has to be persistent, or it would be lost at the next write.
    EXPECT_FALSE(IsPersistent(session, "ZNORECORD.1"));
    EXPECT_TRUE(IsPersistent(session, "ZNORECORD.4"));

    ASSERT_EQ(Write(session), 0);
    std::vector<std::string> lines = ProfileLines(ReadProfile());
    // The first two lines come from the list and the fourth from the variables; a count of 1 shows
    // that nothing is lost or doubled.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZNORECORD.1,CUT"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZNORECORD.2,FIND"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZNORECORD.4,UP"), 1);
}

TEST_F(MainProfile3270Test, RecentFilesUseThirtyTwoSlots)
{
    ShipDefaultScheme();
    WriteProfile("ZFILEMRU.0,C:\\A.TXT\r\nZFILEMRU.31,C:\\B.TXT\r\nZFILEMRU.32,C:\\C.TXT\r\n");
    MainProfile3270Lists lists = {};
    lists.onlySession = 1;
    Read(session, &lists);
    // Slots 0 and 31 are the two ends of the range. 32 is one beyond it: its line is reported, and
    // the other two are still taken.
    EXPECT_STREQ(lists.recent[0].c_str(), "C:\\A.TXT");
    EXPECT_STREQ(lists.recent[31].c_str(), "C:\\B.TXT");
    EXPECT_EQ(fe.LastMessage(), "Main profile line ZFILEMRU.32 ignored: the recent-file number must be 0 to 31.");
}

TEST_F(MainProfile3270Test, OldPaletteSettingShowsTheSchemeNoticeAtEveryStart)
{
    ShipDefaultScheme();
    WriteProfile("ZCOLOR.0,255\r\n");
    Read(session);
    const std::string notice = "Dialog and Edit colors are now supported via color schemes.\n\n"
                               "See OPTIONS, item COLOR, item DIALOG/EDIT COLORS.";
    ASSERT_TRUE(fe.HasMessage(notice));
    // The write has to carry the old ZCOLOR.0 line along, since that line is what brings the
    // notice back at the next start.
    ASSERT_EQ(Write(session), 0);

    // Without this the notice of the first start would satisfy the second check.
    fe.Clear();
    Read(Next());
    EXPECT_TRUE(fe.HasMessage(notice));
}

TEST_F(MainProfile3270Test, MissingSchemeFallsBackToTheDefaultAndKeepsTheName)
{
    ShipDefaultScheme();
    WriteProfile("ZCOLORSCHEME,GONE\r\n");
    Read(session);
    EXPECT_TRUE(fe.HasMessage("Unable to open color scheme 'GONE'"));
    // The colours come from the fallback, but the name stays, so the user's choice is not
    // overwritten while the default scheme can be loaded.
    EXPECT_STREQ(VarGetValue(session, "ZCOLORSCHEME"), "GONE");
    EXPECT_EQ(ColourElementFg(session, ELEM_STATUS_LINE), 7);
    EXPECT_EQ(ColourElementBg(session, ELEM_STATUS_LINE), 10);
}

TEST_F(MainProfile3270Test, NoSchemeAtAllInstallsAndWritesTheBuiltInOne)
{
    // The default scheme is left out on purpose: first GONE and then 3270BLUE fail to open, and
    // only then does the name change to the built-in scheme.
    WriteProfile("ZCOLORSCHEME,GONE\r\n");
    Read(session);
    EXPECT_TRUE(fe.HasMessage("Unable to open color scheme 'GONE'"));
    EXPECT_TRUE(fe.HasMessage("Unable to open color scheme '3270BLUE'"));
    EXPECT_STREQ(VarGetValue(session, "ZCOLORSCHEME"), "3270BLUE");
    EXPECT_EQ(ColourElementFg(session, ELEM_FOUND_TEXT), 0);
    EXPECT_EQ(ColourElementBg(session, ELEM_FOUND_TEXT), 14);
    EXPECT_EQ(SessPaletteColour(session, 10), 16711680u);

    // The next start finds the file in the user's folder, the first of the path.
    std::vector<std::string> lines = ProfileLines(ReadFileBytes(user + "\\3270BLUE.cs"));
    // One line for the scheme's name and forty more.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], "Scheme=3270BLUE");
    fe.Clear();
    // An empty profile leads back to the default scheme name. A start without messages proves that
    // the file written to the user's folder was found.
    WriteProfile("");
    Read(Next());
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(MainProfile3270Test, ActiveSchemeFromTheProfileIsRead)
{
    ShipDefaultScheme();
    // The file sets a single element, so a pair read from it and a pair left at its built-in value
    // can be told apart.
    install.Write("USER\\GREEN.cs", "StatusLine=2,4\r\n");
    WriteProfile("ZCOLORSCHEME,GREEN\r\n");
    Read(session);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    EXPECT_STREQ(VarGetValue(session, "ZCOLORSCHEME"), "GREEN");
    EXPECT_EQ(ColourElementFg(session, ELEM_STATUS_LINE), 2);
    // Elements the file leaves out keep the built-in pairs.
    EXPECT_EQ(ColourElementFg(session, ELEM_DIALOG_LABEL), 6);
}

TEST_F(MainProfile3270Test, RoundTripKeepsSettingsAndSharedLists)
{
    ShipDefaultScheme();
    Read(session);
    VarSetValue(session, "ZKEY3270ENTER", "Enter");
    // Set without being marked persistent, so the writer leaves it out although its name begins
    // with Z.
    VarSetValue(session, "ZTRANSIENT", "gone");
    const char* recent[] = {"C:\\ONE.TXT", "C:\\TWO.TXT"};
    const char* ring[] = {"newest", "older"};
    // The retrieve ring is handed over newest first.
    MainProfile3270WriteLists out = {recent, 2, ring, 2};
    ASSERT_EQ(Write(session, &out), 0);

    Session* next = Next();
    MainProfile3270Lists in = {};
    in.onlySession = 1;
    EXPECT_EQ(Read(next, &in), 0);
    EXPECT_EQ(r3270::SessKey3270Enter(next), 'E');
    EXPECT_STREQ(VarGetValue(next, "ZTRANSIENT"), "");
    EXPECT_STREQ(in.recent[1].c_str(), "C:\\TWO.TXT");
    ASSERT_EQ(in.retrieveCount, 2);
    // The ring comes back in the opposite order, oldest first, so code that copies it must not
    // assume the order it was written in.
    EXPECT_STREQ(in.retrieve[0].c_str(), "older");
    EXPECT_STREQ(in.retrieve[1].c_str(), "newest");
}

TEST_F(MainProfile3270Test, StartUpAndExitMoveAllThirtyTwoRecentSlotsThroughTheSharedBlock)
{
    ShipDefaultScheme();
    ProfileSharedBlock block(&SHARED_PROGRAM_3270, "RyxMainProfile3270TestBlock", install.path());
    ASSERT_NE(block.get(), nullptr);
    std::string bytes = "ZPCMDHISTORY.0,FIND X\r\n";
    std::vector<std::string> expected;
    // Fills slots 0 to 31 and keeps the lines as the expected output, so a lost, moved or changed
    // slot shows in one comparison.
    for (int i = 0; i < 32; i++) {
        std::string line = "ZFILEMRU." + std::to_string(i) + ",C:\\F" + std::to_string(i) + ".TXT";
        bytes += line + "\r\n";
        expected.push_back(line);
    }
    WriteProfile(bytes);
    // Has to come before ProfileRead, which is given nothing but the session: the lists it reads
    // end up in the block registered here.
    block.Register(session);
    r3270::ProfileRead(session);
    EXPECT_STREQ(SharedRecentGet(block.get(), 31), "C:\\F31.TXT");
    EXPECT_EQ(block.Ring(), std::vector<std::string>{"FIND X"});
    EXPECT_FALSE(NoRecordWords(session).empty());

    r3270::ProfileWrite(session);
    std::vector<std::string> recentLines;
    for (const std::string& line : ProfileLines(ReadProfile())) {
        if (line.rfind("ZFILEMRU", 0) == 0)
            recentLines.push_back(line);
    }
    // Compares the order too: the slots must be written from 0 to 31.
    EXPECT_EQ(recentLines, expected);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

TEST_F(MainProfile3270Test, UnwritableProfileIsReported)
{
    ShipDefaultScheme();
    Read(session);
    // The folder is named but not made, so opening the file for writing fails.
    std::string missing = install.Join("NOFOLDER");
    EXPECT_EQ(ProfileWrite3270(session, missing.c_str(), nullptr), -1);
    EXPECT_EQ(fe.LastMessage(), "Unable to open file profile '" + missing + "\\RYX3270.PRF' for WRITE.");
}

} // namespace
