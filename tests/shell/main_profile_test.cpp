/*
 * Puts profile bytes into a scratch installation, reads them into sessions and checks what arrives
 * there, then checks the bytes a session writes back. Settings and aliases land in the session
 * itself, while recent files and retrieve texts travel in separate list structures or through a
 * shared block. A read must come before a write, because it sets the loaded flag without which the
 * writer leaves an empty file. A further session plays the next start of the program. All sessions
 * of a test report to the same fake front end, so tests that read several times clear its messages
 * in between.
 */
#include "shell/main_profile.h"
#include "core/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/aliases.h"
#include "core/memory.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/profile_test_helpers.h"

namespace {

// Gives each test its own installation folder and as many further sessions as it asks for. The
// fixture owns those sessions; a test must not free them.
class MainProfileTest : public SessionTest {
protected:
    ScratchInstall install;

    // A second session of the same program, as the next start would be.
    Session* NextSession()
    {
        // The new session shares the front end of the first one, so its messages show up in the
        // same list.
        Session* s = SessionCreate(PROGRAM_GUI, &fe);
        others.push_back(s);
        return s;
    }
    void TearDown() override
    {
        for (Session* s : others)
            MemFree(s);
        SessionTest::TearDown();
    }
    // The persistent variables that reading `bytes` adds to or changes
    // against a start without any profile.
    std::map<std::string, std::string> ReadDiff(const std::string& bytes)
    {
        // The plain session has to read before the profile is written, as its values stand for the
        // defaults. A call is therefore useful just once in a test, while the folder is still
        // empty.
        Session* plain = NextSession();
        install.Read(plain);
        std::map<std::string, std::string> base = PersistentValues(plain);

        install.WriteProfile(bytes);
        install.Read(session);
        std::map<std::string, std::string> diff;
        // Goes through the values after the read, so additions and changes show, but a default
        // that vanished would not.
        for (const auto& [name, value] : PersistentValues(session)) {
            auto it = base.find(name);
            if (it == base.end() || it->second != value)
                diff[name] = value;
        }
        return diff;
    }

private:
    std::vector<Session*> others;
};

TEST_F(MainProfileTest, ReadReportsWhetherTheFileWasThereAndAlwaysLoads)
{
    // A missing file is no error for the user: the result is -1, yet the defaults are loaded, the
    // flag is set and no message appears.
    EXPECT_EQ(install.Read(session), -1);
    EXPECT_EQ(SessProfileLoaded(session), 1);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();

    Session* second = NextSession();
    install.WriteProfile("ZFONT.EDIT,Courier New,12\r\n");
    EXPECT_EQ(install.Read(second), 0);
    EXPECT_EQ(SessProfileLoaded(second), 1);
}

TEST_F(MainProfileTest, RoundTripGivesBackTheSameVariablesAndLists)
{
    // Sets the loaded flag and fills in the defaults; without it the write below would leave an
    // empty file.
    install.Read(session);
    // Tests three things in one value: its length, a comma that must not split it again, and
    // blanks at its end that must not be trimmed.
    const std::string longValue = std::string(1500, 'x') + ",tail  ";
    struct Extra {
        const char* name;
        const char* value;
        int persist;
    } extras[] = {
        {"ZFONT.EDIT", "Courier New,12", 1},
        {"FileOpen.Path", "C:\\SRC", 1},
        {"ZLONGVALUE", longValue.c_str(), 1},
        {"ZINSERT", "FALSE", 1},
        {"ZCOLOR.FIND", "4,11", 1},
        {"ZCOLOR.7", "123456", 1},
        {"ZONLYINMEMORY", "kept here", 0},
    };
    // The flag is set after the value for each entry. ZONLYINMEMORY gets 0, so it must be missing
    // from the file and read back as empty.
    for (const Extra& e : extras) {
        VarSetValue(session, e.name, e.value);
        VarSetPersist(session, e.name, e.persist);
    }
    AliasAdd(session, SessPrfAliasList(session), "CBL COB");
    AliasAdd(session, SessCmdAliasList(session), "QQ QUIT");
    ASSERT_EQ(install.Write(session), 0);

    Session* next = NextSession();
    ASSERT_EQ(install.Read(next), 0);

    EXPECT_EQ(PersistentValues(next), PersistentValues(session));
    EXPECT_STREQ(VarGetValue(next, "ZLONGVALUE"), longValue.c_str());
    EXPECT_STREQ(VarGetValue(next, "ZONLYINMEMORY"), "");
    EXPECT_EQ(AliasTexts(SessCmdAliasList(next)), AliasTexts(SessCmdAliasList(session)));
    EXPECT_EQ(AliasTexts(SessPrfAliasList(next)), std::vector<std::string>{"CBL|COB"});
    // From here on the settings must have taken effect in the session and not just exist as
    // variables: ZINSERT,FALSE turns insert mode off, ZCOLOR.FIND,4,11 becomes colour pair 3, and
    // ZCOLOR.7 becomes palette entry 7.
    EXPECT_EQ(SessInsertMode(next), 0);
    int32_t fg = -1, bg = -1;
    SessGetColourPair(next, 3, &fg, &bg);
    EXPECT_EQ(fg, 4);
    EXPECT_EQ(bg, 11);
    EXPECT_EQ(SessPaletteColour(next, 7), 123456u);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

struct LineCase {
    const char* line;
    const char* name;  // variable the line gives; null: the line is skipped
    const char* value;
};

TEST_F(MainProfileTest, LinesAreSplitIntoKeywordAndValueOrSkipped)
{
    // The keyword ends at the first comma or blank and is put in upper case. Blanks before the
    // value are dropped, but those at its end stay, and later commas belong to it: "ZMYFONT  ,
    // Courier,10" gives ZMYFONT with "Courier,10". NoCommaHere is skipped, though a lone ZKEYONLY
    // counts in a later test, so the missing comma alone does not decide it.
    const LineCase cases[] = {
        {"ZFONT.EDIT,Courier New,12", "ZFONT.EDIT", "Courier New,12"},
        {"ZMYFONT  ,  Courier,10", "ZMYFONT", "Courier,10"},
        {"ZMYSPACED Courier,10", "ZMYSPACED", "Courier,10"},
        {"FileOpen.Path,C:\\SRC", "FILEOPEN.PATH", "C:\\SRC"},
        {"ZTRAILING,abc  ", "ZTRAILING", "abc  "},
        {"ZDOTS.A.B,x,,y", "ZDOTS.A.B", "x,,y"},
        {"//ZSLASHED,1", nullptr, nullptr},
        {";comment,with a comma", nullptr, nullptr},
        {"  ZINDENTED,1", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"Bad-Name,x", nullptr, nullptr},
        {"NoCommaHere", nullptr, nullptr},
        {",LeadingComma", nullptr, nullptr},
    };
    std::string bytes;
    // All lines go into one profile, so a skipped line must also leave its neighbours whole.
    for (const LineCase& c : cases)
        bytes += std::string(c.line) + "\r\n";

    std::map<std::string, std::string> expected;
    for (const LineCase& c : cases) {
        if (c.name != nullptr)
            expected[c.name] = c.value;
    }
    // The whole map is compared, so a line that should be skipped but gave a variable fails here
    // as an extra entry.
    EXPECT_EQ(ReadDiff(bytes), expected);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// Old-style CR line ends are line ends like LF and CR LF: a profile saved
// that way keeps every setting and alias.
TEST_F(MainProfileTest, LinesEndingInCrAloneAreReadLikeAnyOther)
{
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(static_cast<int>(strlen(end)));
        const std::string bytes = std::string("ZFONT.EDIT,Courier New,12") + end + "ZALIAS.CMD.1,QQ QUIT" + end +
                                  "ZMYSETTING,kept" + end;
        install.WriteProfile(bytes);
        // A new session for each line end, since values left from the round before would hide a
        // line that was not read.
        Session* next = NextSession();
        fe.Clear();
        EXPECT_EQ(install.Read(next), 0);
        EXPECT_STREQ(VarGetValue(next, "ZFONT.EDIT"), "Courier New,12");
        EXPECT_STREQ(VarGetValue(next, "ZMYSETTING"), "kept");
        EXPECT_EQ(AliasTexts(SessCmdAliasList(next)).front(), "QQ|QUIT");
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
    }
}

// A profile that is there but gives no setting (another encoding, damage)
// is not overwritten with defaults: the user is told, and the write keeps
// the old file beside the new one.
TEST_F(MainProfileTest, AnUnreadableProfileIsKeptBesideTheNewOne)
{
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first of them.
    const std::string unreadable("\xFF\xFEZ\0F\0O\0N\0T\0", 12);
    install.WriteProfile(unreadable);
    install.Read(session);
    ASSERT_EQ(fe.messages.size(), 1u);
    const std::string path = install.profilePath();
    EXPECT_EQ(fe.messages[0].text, "Unable to read profile '" + path +
                                       "', defaults are used. The file is kept as '" + path +
                                       ".OLD' when the settings are written.");
    EXPECT_EQ(install.Write(session), 0);
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), unreadable);
    // The new profile holds the defaults, while the unreadable bytes now stand unchanged under the
    // .OLD name.
    EXPECT_NE(install.ReadProfile().find("ZFONT.EDIT,"), std::string::npos);

    // A second unreadable read keeps the next one under the next name.
    install.WriteProfile(unreadable);
    // Here a new session reads the file and the first session writes. The file must be kept all
    // the same, and under a free name, so that the first .OLD is not lost.
    install.Read(NextSession());
    EXPECT_EQ(install.Write(session), 0);
    EXPECT_EQ(ReadFileBytes(path + ".OLD2"), unreadable);
    EXPECT_EQ(ReadFileBytes(path + ".OLD"), unreadable);

    // A readable profile is simply written over.
    install.Read(NextSession());
    EXPECT_EQ(install.Write(session), 0);
    // The write before this one left a readable file, so this time no further copy may appear.
    EXPECT_FALSE(PlatFileExists((path + ".OLD3").c_str()));
}

// A profile whose last line has no line end was cut short (every line the
// program writes ends with one): the user is told, the whole lines are
// taken, the cut one is not, and the write keeps the file beside the new
// one as .OLD, as for a profile that cannot be read at all.
TEST_F(MainProfileTest, AProfileCutInsideALineIsNamedAndKept)
{
    // One profile cut short and what must come of it, both in the message and in ZFONT.EDIT.
    struct Case {
        const char* what;
        std::string bytes;
        const char* font;    // ZFONT.EDIT after the read
        bool wholeLinesUsed; // the other message: nothing could be used
    } cases[] = {
        {"cut inside the value", "ZMYSETTING,kept\r\nZFONT.EDIT,Courier New,12\r\nZFONT.EDIT,Luc", "Courier New,12", true},
        {"last line without its end", "ZMYSETTING,kept\nZFONT.EDIT,Courier New,12", nullptr, true},
        {"cut inside the first line", "ZFONT.EDIT,Courier N", nullptr, false},
    };
    std::string defaultFont;
    {
        // An installation without a profile shows the default font, which is the expected value
        // where the cut line was the only one to name it.
        ScratchInstall empty;
        Session* plain = NextSession();
        empty.Read(plain);
        defaultFont = VarGetValue(plain, "ZFONT.EDIT");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so that the file kept is always the first and is
        // named .OLD.
        ScratchInstall fresh;
        fresh.WriteProfile(c.bytes);
        Session* next = NextSession();
        fe.Clear();
        fresh.Read(next);
        const std::string path = fresh.profilePath();
        ASSERT_EQ(fe.messages.size(), 1u) << fe.LastMessage();
        // The user must get a box for this, since part of the settings may be lost.
        EXPECT_EQ(fe.messages[0].popup, 1);
        if (c.wholeLinesUsed) {
            EXPECT_EQ(fe.messages[0].text, "Profile '" + path +
                                               "' ends inside a line, as a file cut short does: the settings of "
                                               "its whole lines are used, defaults for the rest. The file is kept "
                                               "as '" + path + ".OLD' when the settings are written.");
            EXPECT_STREQ(VarGetValue(next, "ZMYSETTING"), "kept");
        } else {
            EXPECT_EQ(fe.messages[0].text, "Unable to read profile '" + path +
                                               "', defaults are used. The file is kept as '" + path +
                                               ".OLD' when the settings are written.");
        }
        // The cut line's value is never taken: the whole line before it, or
        // the default.
        EXPECT_EQ(VarGetValue(next, "ZFONT.EDIT"), c.font != nullptr ? std::string(c.font) : defaultFont);
        EXPECT_EQ(fresh.Write(next), 0);
        // The kept file must equal the damaged one byte for byte, with the cut line at its end, so
        // that nothing in it is lost to the user.
        EXPECT_EQ(ReadFileBytes(path + ".OLD"), c.bytes);
        const std::string written = fresh.ReadProfile();
        ASSERT_FALSE(written.empty());
        // The new file must end with a line end, or the next read would take it for one cut short.
        EXPECT_EQ(written.back(), '\n');
        if (c.wholeLinesUsed) {
            EXPECT_NE(written.find("ZMYSETTING,kept"), std::string::npos);
        }
    }
}

TEST_F(MainProfileTest, AKeywordAloneGivesAnEmptyPersistentVariable)
{
    install.WriteProfile("ZKEYONLY\nZKEYCOMMA,\n");
    install.Read(session);
    for (const char* name : {"ZKEYONLY", "ZKEYCOMMA"}) {
        EXPECT_STREQ(VarGetValue(session, name), "") << name;
        // An empty value alone proves little, because a variable that does not exist also reads as
        // empty. The persistent flag shows that the line really made one.
        EXPECT_TRUE(IsPersistent(session, name)) << name;
    }
}

TEST_F(MainProfileTest, AKeywordThatCannotNameAVariableIsReportedOnce)
{
    // The good line behind the bad one shows that the read goes on after the message.
    install.WriteProfile("1ABC.DEF,value\nZOK,1\n");
    install.Read(session);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Varname must start with a..z and have length >= 3, got '1ABC.DEF'");
    EXPECT_STREQ(VarGetValue(session, "ZOK"), "1");
}

TEST_F(MainProfileTest, ValuesLongerThanOneReadPieceComeBackWhole)
{
    // The lengths lie just around 512 and 1024, where a piece could end inside the value or right
    // at its line end; 5000 needs many pieces.
    for (size_t length : {510u, 511u, 512u, 1022u, 1023u, 1024u, 5000u}) {
        SCOPED_TRACE(length);
        fe.Clear();
        std::string value;
        // The running alphabet makes a lost, doubled or swapped character visible, which a value
        // of one repeated letter would not.
        for (size_t i = 0; i < length; i++)
            value += static_cast<char>('a' + i % 26);
        // The line after the long one must stay a line of its own.
        install.WriteProfile("ZLONG," + value + "\r\nZAFTER,next\r\n");
        Session* s = NextSession();
        install.Read(s);
        EXPECT_EQ(std::string(VarGetValue(s, "ZLONG")), value);
        EXPECT_STREQ(VarGetValue(s, "ZAFTER"), "next");
        EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();

        // And through the writer again.
        install.Write(s);
        // Reads the file just written into another session, so the writer must not cut or split
        // the long value either.
        Session* again = NextSession();
        install.Read(again);
        EXPECT_EQ(std::string(VarGetValue(again, "ZLONG")), value);
    }
}

TEST_F(MainProfileTest, RetrieveRingIsWrittenOldestFirstAndReadBackInTheSameOrder)
{
    install.Read(session);
    const char* ring[] = {"FIND C", "LOCATE B", "EDIT A"}; // newest first
    // The braces set every member to zero, so the recent files, which are not filled in here,
    // count as an empty list.
    MainProfileWriteLists out{};
    out.retrieve = ring;
    out.retrieveCount = 3;
    ASSERT_EQ(install.Write(session, &out), 0);

    std::vector<std::string> historyLines;
    for (const std::string& line : ProfileLines(install.ReadProfile())) {
        if (line.rfind("ZPCMDHISTORY", 0) == 0)
            historyLines.push_back(line);
    }
    // The numbers run against the order of the array: the oldest text, EDIT A, comes last in the
    // ring and gets number 0.
    EXPECT_EQ(historyLines,
              (std::vector<std::string>{"ZPCMDHISTORY.0,EDIT A", "ZPCMDHISTORY.1,LOCATE B", "ZPCMDHISTORY.2,FIND C"}));

    MainProfileReadLists in{};
    // Without this flag the read would skip the list lines and leave the count at 0.
    in.onlySession = 1;
    install.Read(NextSession(), &in);
    ASSERT_EQ(in.retrieveCount, 3);
    // Added oldest first, the newest text ends up newest again.
    std::vector<std::string> newestFirst;
    // Adding texts one by one puts the last one added on top. Walking backwards shows the ring as
    // it would stand afterwards, the same as the one written.
    for (int i = in.retrieveCount - 1; i >= 0; i--)
        newestFirst.push_back(in.retrieve[i].c_str());
    EXPECT_EQ(newestFirst, (std::vector<std::string>{"FIND C", "LOCATE B", "EDIT A"}));
}

TEST_F(MainProfileTest, RetrieveRingStopsAtItsFirstEmptyEntry)
{
    install.Read(session);
    // An empty text ends the ring even though the count says 3. OLDER, which stands behind it,
    // must not reach the file.
    const char* ring[] = {"NEWEST", "", "OLDER"};
    MainProfileWriteLists out{};
    out.retrieve = ring;
    out.retrieveCount = 3;
    install.Write(session, &out);
    std::string bytes = install.ReadProfile();
    EXPECT_NE(bytes.find("ZPCMDHISTORY.0,NEWEST\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("OLDER"), std::string::npos);
}

TEST_F(MainProfileTest, AProfileWithMoreTextsThanTheRingKeepsTheNewest)
{
    std::string bytes;
    // The file runs from oldest to newest. Of 18 texts 16 fit, so CMD0 and CMD1 fall out and CMD2
    // becomes the first.
    for (int i = 0; i < 18; i++)
        bytes += "ZPCMDHISTORY." + std::to_string(i) + ",CMD" + std::to_string(i) + "\n";
    install.WriteProfile(bytes);
    MainProfileReadLists in{};
    in.onlySession = 1;
    install.Read(session, &in);
    ASSERT_EQ(in.retrieveCount, 16);
    EXPECT_STREQ(in.retrieve[0].c_str(), "CMD2");
    EXPECT_STREQ(in.retrieve[15].c_str(), "CMD17");
}

TEST_F(MainProfileTest, SharedListsAreLoadedOnlyByTheOnlySession)
{
    // Slot 2 is used while 0 and 1 are missing: a recent file keeps the slot its number names and
    // does not move up.
    install.WriteProfile("ZFILEMRU.2,C:\\SRC\\A.CBL\nZPCMDHISTORY.0,FIND X\n");
    MainProfileReadLists first{};
    first.onlySession = 1;
    install.Read(session, &first);
    EXPECT_STREQ(first.recent[2].c_str(), "C:\\SRC\\A.CBL");
    EXPECT_EQ(first.retrieveCount, 1);

    MainProfileReadLists second{};
    // Another session is already running, so its lists are newer than the file and must not be
    // replaced by it.
    second.onlySession = 0;
    Session* later = NextSession();
    install.Read(later, &second);
    EXPECT_TRUE(second.recent[2].empty());
    EXPECT_EQ(second.retrieveCount, 0);
    // Neither kind of line becomes a variable.
    EXPECT_EQ(PersistentValues(later).count("ZFILEMRU.2"), 0u);
    EXPECT_EQ(PersistentValues(later).count("ZPCMDHISTORY.0"), 0u);
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// A keyword as it may stand in the file and the slot it must fill.
struct RecentCase {
    const char* keyword;
    int slot; // -1: refused
};

TEST_F(MainProfileTest, RecentFileNumbersAreRangeChecked)
{
    // The slots run from 0 to 26. Leading zeros are allowed, so 002 is slot 2. A sign, a missing
    // or mixed number, a number too large for an integer and a keyword without its dot are all
    // refused and must not end up in some other slot.
    const RecentCase cases[] = {
        {"ZFILEMRU.0", 0},   {"ZFILEMRU.26", 26},  {"ZFILEMRU.002", 2},
        {"ZFILEMRU.27", -1}, {"ZFILEMRU.-1", -1},  {"ZFILEMRU.", -1},
        {"ZFILEMRU", -1},    {"ZFILEMRU.x", -1},   {"ZFILEMRU.2x", -1},
        {"ZFILEMRU.99999999999999999999", -1}, {"ZFILEMRUX5", -1}, {"ZFILEMRU55", -1},
    };
    for (const RecentCase& c : cases) {
        SCOPED_TRACE(c.keyword);
        fe.Clear();
        install.WriteProfile(std::string(c.keyword) + ",C:\\WORK\\FILE.TXT\n");
        MainProfileReadLists in{};
        in.onlySession = 1;
        install.Read(NextSession(), &in);
        // Exactly the expected slot may be filled. With -1 no i is equal to c.slot, so all slots
        // must be empty.
        for (int i = 0; i < MAIN_PROFILE_RECENT_SLOTS; i++)
            EXPECT_EQ(in.recent[i].empty(), i != c.slot) << "slot " << i;
        if (c.slot >= 0) {
            EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
        } else {
            ASSERT_EQ(fe.messages.size(), 1u);
            EXPECT_EQ(fe.messages[0].text, "Main profile line " + std::string(c.keyword) +
                                                " ignored: the recent-file number must be 0 to 26.");
            EXPECT_EQ(fe.messages[0].popup, 1);
        }
    }
}

TEST_F(MainProfileTest, ARecentFileNameTooLongForItsSlotIsLeftOut)
{
    // The name comes to 3 + 300 + 6 = 309 characters, over the 255 that are allowed. It is left
    // out as a whole, since a shortened path would name another file, and the next line is still
    // taken.
    std::string path = "C:\\" + std::string(300, 'd') + "\\F.TXT";
    install.WriteProfile("ZFILEMRU.0," + path + "\nZFILEMRU.1,C:\\OK.TXT\n");
    MainProfileReadLists in{};
    in.onlySession = 1;
    install.Read(session, &in);
    EXPECT_TRUE(in.recent[0].empty());
    EXPECT_STREQ(in.recent[1].c_str(), "C:\\OK.TXT");
    EXPECT_TRUE(fe.HasMessage("Main profile line ZFILEMRU.0 ignored: the file name is longer than 255 characters."));
}

// A profile full of faults (40 over-long recent-file entries) gives a few
// boxes and one count, not one box a line; the good lines are still taken.
TEST_F(MainProfileTest, ManyFaultyLinesGiveAFewBoxesAndACount)
{
    const std::string path = "C:\\" + std::string(300, 'd') + "\\F.TXT";
    std::string text;
    // The remainder keeps the numbers within 0 to 19, so each line is refused for its length and
    // not its number, and slot 21 stays free for the good line.
    for (int i = 0; i < 40; i++)
        text += "ZFILEMRU." + std::to_string(i % 20) + "," + path + "\n";
    text += "ZFILEMRU.21,C:\\OK.TXT\n";
    install.WriteProfile(text);
    MainProfileReadLists in{};
    in.onlySession = 1;
    install.Read(session, &in);
    EXPECT_STREQ(in.recent[21].c_str(), "C:\\OK.TXT");
    // The first MSG_READER_SHOWN messages appear in full and one more gives the count of the rest,
    // 40 less those shown.
    ASSERT_EQ(fe.messages.size(), static_cast<size_t>(MSG_READER_SHOWN + 1));
    EXPECT_EQ(fe.messages[0].text, "Main profile line ZFILEMRU.0 ignored: the file name is longer than 255 characters.");
    EXPECT_EQ(fe.messages.back().text, std::to_string(40 - MSG_READER_SHOWN) + " more messages about '" +
                                           install.profilePath() + "' not shown.");
}

TEST_F(MainProfileTest, RecentFilesAreWrittenUpToTheFirstEmptySlot)
{
    install.Read(session);
    // The empty third slot ends the list although the count is 4, so D.TXT is not written.
    const char* recent[] = {"C:\\A.TXT", "C:\\B.TXT", "", "C:\\D.TXT"};
    MainProfileWriteLists out{};
    out.recent = recent;
    out.recentCount = 4;
    install.Write(session, &out);
    std::string bytes = install.ReadProfile();
    EXPECT_NE(bytes.find("ZFILEMRU.0,C:\\A.TXT\r\nZFILEMRU.1,C:\\B.TXT\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("D.TXT"), std::string::npos);
}

TEST_F(MainProfileTest, StartUpFillsTheSharedBlockOnceAndExitWritesItBack)
{
    // Stands for the memory that the sessions of one installation share. A session has to be
    // registered with it before it reads or writes the shared lists.
    ProfileSharedBlock block(&SHARED_PROGRAM_GUI, "RyxMainProfileTestBlock", install.installDir());
    ASSERT_NE(block.get(), nullptr);
    install.WriteProfile("ZFILEMRU.0,C:\\A.TXT\nZFILEMRU.1,C:\\B.TXT\nZFILEMRU.26,C:\\LAST.TXT\n"
                         "ZPCMDHISTORY.0,EDIT A\nZPCMDHISTORY.1,FIND B\n");
    block.Register(session);
    MainProfileReadShared(session, MainProfileGui());
    EXPECT_EQ(SessProfileLoaded(session), 1);
    EXPECT_STREQ(SharedRecentGet(block.get(), 0), "C:\\A.TXT");
    EXPECT_STREQ(SharedRecentGet(block.get(), 26), "C:\\LAST.TXT");
    // The ring comes back oldest first, in the order of the numbers in the file.
    EXPECT_EQ(block.Ring(), (std::vector<std::string>{"EDIT A", "FIND B"}));

    // A later session finds the lists in the block: its start leaves them be.
    SharedRecentPut(block.get(), "C:\\NEWER.TXT", 0);
    Session* later = NextSession();
    block.Register(later);
    MainProfileReadShared(later, MainProfileGui());
    EXPECT_STREQ(SharedRecentGet(block.get(), 0), "C:\\NEWER.TXT");
    EXPECT_EQ(block.Ring().size(), 2u);

    // The exit writes the block's lists: the ring oldest first, the recent
    // files up to the first empty slot.
    SharedRetrieveAdd(block.get(), "SAVE");
    MainProfileWriteShared(session, MainProfileGui());
    std::vector<std::string> lines = ProfileLines(install.ReadProfile());
    std::vector<std::string> listLines;
    for (const std::string& line : lines) {
        if (line.rfind("ZPCMDHISTORY", 0) == 0 || line.rfind("ZFILEMRU", 0) == 0)
            listLines.push_back(line);
    }
    // What the file held and the block lacks stays behind the block's own.
    EXPECT_EQ(listLines, (std::vector<std::string>{"ZPCMDHISTORY.0,EDIT A", "ZPCMDHISTORY.1,FIND B",
                                                   "ZPCMDHISTORY.2,SAVE", "ZFILEMRU.0,C:\\NEWER.TXT",
                                                   "ZFILEMRU.1,C:\\B.TXT", "ZFILEMRU.2,C:\\A.TXT",
                                                   "ZFILEMRU.3,C:\\LAST.TXT"}));
    EXPECT_TRUE(fe.messages.empty()) << fe.LastMessage();
}

// Sessions of one installation that end together each write the profile:
// the one that writes last keeps what the file held of the recent files and
// the retrieve ring that its own lists lack (as far as they have room), so
// a session with an empty list drops nobody's.
TEST_F(MainProfileTest, AWriterKeepsTheListEntriesItLacks)
{
    // The file's own lists, against which the three writes below are merged.
    install.WriteProfile("ZFILEMRU.0,C:\\A.TXT\nZFILEMRU.1,C:\\B.TXT\nZFILEMRU.2,C:\\C.TXT\n"
                         "ZPCMDHISTORY.0,EDIT A\nZPCMDHISTORY.1,FIND B\n");
    install.Read(session);

    // An empty list keeps the file's.
    MainProfileWriteLists none{};
    ASSERT_EQ(install.Write(session, &none), 0);
    // Reads the file again at every call, so it shows the state after the latest write.
    auto listLines = [&] {
        std::vector<std::string> out;
        for (const std::string& line : ProfileLines(install.ReadProfile())) {
            if (line.rfind("ZPCMDHISTORY", 0) == 0 || line.rfind("ZFILEMRU", 0) == 0)
                out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(listLines(), (std::vector<std::string>{"ZPCMDHISTORY.0,EDIT A", "ZPCMDHISTORY.1,FIND B",
                                                     "ZFILEMRU.0,C:\\A.TXT", "ZFILEMRU.1,C:\\B.TXT",
                                                     "ZFILEMRU.2,C:\\C.TXT"}));

    // The session's own entries come first; the file's follow once each.
    const char* recent[] = {"C:\\NEW.TXT", "C:\\B.TXT"};
    // Newest first, as the ring is handed over. FIND B is in the file too and must appear once;
    // EDIT A is only in the file and counts as older, so it gets number 0 and SAVE the last one.
    const char* ring[] = {"SAVE", "FIND B"};
    MainProfileWriteLists own{recent, 2, ring, 2};
    ASSERT_EQ(install.Write(session, &own), 0);
    EXPECT_EQ(listLines(), (std::vector<std::string>{"ZPCMDHISTORY.0,EDIT A", "ZPCMDHISTORY.1,FIND B",
                                                     "ZPCMDHISTORY.2,SAVE", "ZFILEMRU.0,C:\\NEW.TXT",
                                                     "ZFILEMRU.1,C:\\B.TXT", "ZFILEMRU.2,C:\\A.TXT",
                                                     "ZFILEMRU.3,C:\\C.TXT"}));

    // Full lists leave no room: what fell off their end stays off.
    std::vector<std::string> paths;
    for (int i = 0; i < MAIN_PROFILE_RECENT_SLOTS; i++)
        paths.push_back("C:\\F" + std::to_string(i) + ".TXT");
    // Points into the strings of paths, so paths must be complete before this and must not grow
    // while the pointers are in use.
    std::vector<const char*> full;
    for (const std::string& p : paths)
        full.push_back(p.c_str());
    // All 27 slots are taken by the session's own files, so none of the file's older entries can
    // be added behind them.
    MainProfileWriteLists fullLists{full.data(), static_cast<int32_t>(full.size()), nullptr, 0};
    ASSERT_EQ(install.Write(session, &fullLists), 0);
    std::string bytes = install.ReadProfile();
    EXPECT_EQ(bytes.find("C:\\A.TXT"), std::string::npos);
    EXPECT_NE(bytes.find("ZFILEMRU.26,C:\\F26.TXT\r\n"), std::string::npos);
}

// Ten sessions ending at the same moment write one after the other, each a
// whole file: the profile read next holds every setting and both lists.
TEST_F(MainProfileTest, SessionsWritingTogetherLeaveOneWholeProfile)
{
    install.Read(session);
    // Makes the file large enough that its writing takes a while, which gives writers that are not
    // kept apart a chance to mix their lines.
    for (int i = 0; i < 400; i++) {
        std::string name = "ZSETTING." + std::to_string(i);
        VarSetValue(session, name.c_str(), std::string(40, static_cast<char>('a' + i % 26)).c_str());
        VarSetPersist(session, name.c_str(), 1);
    }
    const char* recent[] = {"C:\\ONE.TXT", "C:\\TWO.TXT"};
    const char* ring[] = {"SAVE", "FIND X"};
    MainProfileWriteLists lists{recent, 2, ring, 2};
    ASSERT_EQ(install.Write(session, &lists), 0);
    const std::string whole = install.ReadProfile();
    ASSERT_GT(whole.size(), 16000u);

    std::vector<Session*> writers;
    // The sessions are made and filled before any thread starts, so that just the writing runs
    // side by side.
    for (int i = 0; i < 10; i++) {
        Session* s = NextSession();
        install.Read(s);
        writers.push_back(s);
    }
    std::vector<std::thread> threads;
    // Counted by all the threads at once, hence atomic. The result is checked after the join, in
    // the test's own thread.
    std::atomic<int> failures{0};
    for (Session* s : writers) {
        threads.emplace_back([&, s] {
            for (int round = 0; round < 5; round++) {
                if (install.Write(s, &lists) != 0)
                    failures++;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // Each session read the first one's file: theirs holds the same lines,
    // perhaps in another order of the variables.
    auto sorted = [](const std::string& bytes) {
        std::vector<std::string> lines = ProfileLines(bytes);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(sorted(install.ReadProfile()), sorted(whole));
    // The name a write uses before it is complete; it must be gone once the last writer has
    // finished.
    EXPECT_FALSE(PlatFileExists((install.profilePath() + ".$ryx$").c_str()));
}

// A full disk leaves the profile as it was: the new text goes to a file
// beside it that takes its name only once it is all on the disk.
TEST_F(MainProfileTest, AFullDiskLeavesTheProfileWhole)
{
    install.Read(session);
    // The settings must make the file larger than the 8192 bytes that the simulated disk will
    // take, or the write would succeed. The check on the size below confirms that they do.
    for (int i = 0; i < 300; i++) {
        std::string name = "ZSETTING." + std::to_string(i);
        VarSetValue(session, name.c_str(), "a value long enough to fill a few blocks of the file");
        VarSetPersist(session, name.c_str(), 1);
    }
    const char* recent[] = {"C:\\KEPT.TXT"};
    MainProfileWriteLists lists{recent, 1, nullptr, 0};
    ASSERT_EQ(install.Write(session, &lists), 0);
    const std::string before = install.ReadProfile();
    ASSERT_GT(before.size(), 8192u);

    VarSetValue(session, "ZSETTING.0", "changed");
    fe.Clear();
    // The fault stays on until it is reset, so it is lifted right after the failed write and
    // before any check; otherwise later writes would fail as well.
    PlatFaultDiskFullAfter(8192);
    EXPECT_EQ(install.Write(session, &lists), -1);
    PlatFaultDiskFullAfter(-1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Unable to write file profile '" + install.profilePath() +
                                       "'. The disk is full; the profile on disk was not changed.");
    // The old bytes must still be there, not an empty or half-written file, and the partial new
    // one must be gone.
    EXPECT_EQ(install.ReadProfile(), before);
    EXPECT_FALSE(PlatFileExists((install.profilePath() + ".$ryx$").c_str()));

    // The failure leaves nothing behind that blocks the next write, and the changed value is still
    // in the session.
    ASSERT_EQ(install.Write(session, &lists), 0);
    EXPECT_NE(install.ReadProfile().find("ZSETTING.0,changed\r\n"), std::string::npos);
}

TEST_F(MainProfileTest, TheWriterPutsListsAroundThePersistentVariables)
{
    // Sets the flag by hand in place of a read. The session then has no defaults, and the file can
    // be compared as a whole.
    SessSetProfileLoaded(session, 1);
    AliasAdd(session, SessCmdAliasList(session), "F FIND");
    AliasAdd(session, SessCmdAliasList(session), "X EXCLUDE");
    AliasAdd(session, SessPrfAliasList(session), "CBL COB");
    VarSetValue(session, "ZKEPT", "a,b  ");
    VarSetPersist(session, "ZKEPT", 1);
    // Persistent but never given a value, so it gets no line in the file.
    VarSetPersist(session, "ZEMPTYKEPT", 1);
    VarSetValue(session, "ZNOTKEPT", "x");
    // The value is cut at its line break. Written whole, its second line would come back at the
    // next read as a setting of its own.
    VarSetValue(session, "ZTWOLINES", "first\nZINJECTED,1");
    VarSetPersist(session, "ZTWOLINES", 1);
    const char* ring[] = {"SAVE", "FIND X"};
    const char* recent[] = {"C:\\A.TXT"};
    MainProfileWriteLists out{recent, 1, ring, 2};

    ASSERT_EQ(install.Write(session, &out), 0);
    // Aliases come first, then the variables, then the ring and the recent files. The aliases are
    // numbered from 1, the other two lists from 0.
    EXPECT_EQ(install.ReadProfile(), "ZALIAS.CMD.1,F FIND\r\n"
                                     "ZALIAS.CMD.2,X EXCLUDE\r\n"
                                     "ZALIAS.PRF.1,CBL COB\r\n"
                                     "ZKEPT,a,b  \r\n"
                                     "ZTWOLINES,first\r\n"
                                     "ZPCMDHISTORY.0,FIND X\r\n"
                                     "ZPCMDHISTORY.1,SAVE\r\n"
                                     "ZFILEMRU.0,C:\\A.TXT\r\n");
}

TEST_F(MainProfileTest, WithoutTheLoadedFlagTheWriterLeavesAnEmptyFile)
{
    install.WriteProfile("ZFONT.EDIT,Courier,12\n");
    VarSetValue(session, "ZKEPT", "1");
    VarSetPersist(session, "ZKEPT", 1);
    // With the flag off, the session's variables may be incomplete. The writer then empties the
    // file and reports success, even though a persistent variable is set.
    SessSetProfileLoaded(session, 0);
    EXPECT_EQ(install.Write(session), 0);
    EXPECT_EQ(install.ReadProfile(), "");

    // So the next start takes every default again.
    Session* next = NextSession();
    install.Read(next);
    EXPECT_STREQ(VarGetValue(next, "ZFONT.EDIT"), "Courier,10");
}

TEST_F(MainProfileTest, AFolderThatCannotBeWrittenIsReported)
{
    install.Read(session);
    // Neither part of this path exists. The writer does not create the folder; it reports the
    // failure and returns -1.
    std::string missing = install.folder() + "\\NO\\SUCH";
    EXPECT_EQ(ProfileWrite(session, missing.c_str(), nullptr), -1);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Unable to open file profile '" + missing + "\\RYXGUI.PRF' for WRITE.");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 3);
}

TEST_F(MainProfileTest, CommandAliasesComeFromTheProfileUpToTheFirstGap)
{
    // Number 2 is missing, so the command aliases end after the first. The two blanks in "CPY
    // COB" are there to show that the text is split into its parts and written back with one
    // blank.
    install.WriteProfile("ZALIAS.CMD.1,F FIND\nZALIAS.CMD.3,X EXCLUDE\nZALIAS.PRF.1,CBL COB\nZALIAS.PRF.2,CPY  COB\n");
    install.Read(session);
    EXPECT_EQ(AliasTexts(SessCmdAliasList(session)), std::vector<std::string>{"F|FIND"});
    EXPECT_EQ(AliasTexts(SessPrfAliasList(session)), (std::vector<std::string>{"CBL|COB", "CPY|COB"}));
    // The alias taken is no variable any more; the one after the gap stays.
    EXPECT_STREQ(VarGetValue(session, "ZALIAS.CMD.1"), "");
    // The entry behind the gap is no alias but an ordinary persistent variable, so the user's line
    // is not lost.
    EXPECT_STREQ(VarGetValue(session, "ZALIAS.CMD.3"), "X EXCLUDE");
    EXPECT_TRUE(IsPersistent(session, "ZALIAS.CMD.3"));

    install.Write(session);
    std::vector<std::string> lines = ProfileLines(install.ReadProfile());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ZALIAS.CMD.1,F FIND");
    EXPECT_EQ(lines[1], "ZALIAS.PRF.1,CBL COB");
    EXPECT_EQ(lines[2], "ZALIAS.PRF.2,CPY COB");
    // The line goes out once, with the variables. Were it also taken as an alias, it would appear
    // again under another number.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZALIAS.CMD.3,X EXCLUDE"), 1);
}

TEST_F(MainProfileTest, WithoutCommandAliasesTheDefaultsAreUsedAndWritten)
{
    install.Read(session);
    std::vector<std::string> aliases = AliasTexts(SessCmdAliasList(session));
    // A profile without command aliases gives the 42 built-in ones. The other alias list has no
    // defaults and stays empty.
    ASSERT_EQ(aliases.size(), 42u);
    EXPECT_EQ(aliases.front(), "B|BROWSE");
    EXPECT_EQ(aliases.back(), "X|EXCLUDE");
    EXPECT_TRUE(SessPrfAliasList(session)->first == nullptr);

    install.Write(session);
    std::vector<std::string> lines = ProfileLines(install.ReadProfile());
    ASSERT_GE(lines.size(), 42u);
    // The defaults are written like the user's own, numbered from 1, so the last of the 42 stands
    // at index 41.
    EXPECT_EQ(lines[0], "ZALIAS.CMD.1,B BROWSE");
    EXPECT_EQ(lines[41], "ZALIAS.CMD.42,X EXCLUDE");

    // The next start takes them from the file, in the same order.
    Session* next = NextSession();
    install.Read(next);
    EXPECT_EQ(AliasTexts(SessCmdAliasList(next)), aliases);
}

TEST_F(MainProfileTest, AliasTextsLongerThanTheFieldsAreCut)
{
    // The alias is cut to 14 characters and the command to 16, and the words behind them are
    // dropped. The 3000 letters of the second line have no blank, so they give an alias of 14 and
    // an empty command.
    install.WriteProfile("ZALIAS.CMD.1,AVERBOFTWENTYCHARSXX ACOMMANDLONGERTHANSIXTEEN AND MORE\n"
                         "ZALIAS.CMD.2," + std::string(3000, 'V') + "\n");
    install.Read(session);
    EXPECT_EQ(AliasTexts(SessCmdAliasList(session)),
              (std::vector<std::string>{"AVERBOFTWENTYC|ACOMMANDLONGERTH", std::string(14, 'V') + "|"}));
}

TEST_F(MainProfileTest, FolderAndPathAreBuiltWithOneSeparator)
{
    char out[300];
    struct {
        const char* dir;
        const char* folder;
    } cases[] = {{"C:\\EDIT", "C:\\EDIT\\PROFILES"}, {"C:\\EDIT\\", "C:\\EDIT\\PROFILES"}, {"D:\\", "D:\\PROFILES"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MainProfileFolder(c.dir, out, sizeof out));
        EXPECT_STREQ(out, c.folder);
    }
    ASSERT_TRUE(MainProfilePath("C:\\EDIT\\PROFILES\\", out, sizeof out));
    EXPECT_STREQ(out, "C:\\EDIT\\PROFILES\\RYXGUI.PRF");
    // 400 characters do not fit the buffer of 300. The function must say so by its result, since a
    // cut path would lead to another folder.
    std::string tooLong(400, 'd');
    EXPECT_FALSE(MainProfileFolder(tooLong.c_str(), out, sizeof out));
}

} // namespace
