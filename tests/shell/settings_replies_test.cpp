// The shared work of the small settings dialogs: the path and mask
// histories, the show settings of a file list and the profile override.
#include "shell/settings_replies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

class SettingsRepliesTest : public SessionTest {
protected:
    std::vector<std::string> History(const char* stem)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= POPUP_HISTORY_SIZE; i++)
            out.emplace_back(VarGetValue(session, (std::string(stem) + "." + std::to_string(i)).c_str()));
        return out;
    }
    void Fill(const char* stem, const std::vector<std::string>& entries)
    {
        for (size_t i = 0; i < entries.size(); i++)
            VarSetValue(session, (std::string(stem) + "." + std::to_string(i + 1)).c_str(), entries[i].c_str());
    }
    bool Persistent(const std::string& name)
    {
        return VarFindOrCreate(session, name.c_str())->persist == 1;
    }
};

TEST_F(SettingsRepliesTest, HistoryPutsTheValueFirstAndMovesTheOthersDownInTheirOrder)
{
    struct Case {
        std::vector<std::string> before;
        const char* value;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // Third moves to the front; the first two move down one.
        {{"A", "B", "C", "D"}, "C", {"C", "A", "B", "D", "", "", "", ""}},
        // A new value: the oldest of a full history falls out.
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "N", {"N", "1", "2", "3", "4", "5", "6", "7"}},
        // Empty entries close up; entries past the written ones keep their texts.
        {{"A", "", "B", "", "", "", "", "Z"}, "B", {"B", "A", "Z", "", "", "", "", "Z"}},
        // Same value first already: nothing moves.
        {{"A", "B"}, "A", {"A", "B", "", "", "", "", "", ""}},
        // The comparison is exact: another case is another entry.
        {{"c:\\src", "D:\\"}, "C:\\SRC", {"C:\\SRC", "c:\\src", "D:\\", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Fill("ZPOPUP.PATH", std::vector<std::string>(8, ""));
        Fill("ZPOPUP.PATH", c.before);
        PopupHistoryPut(session, "ZPOPUP.PATH", c.value);
        EXPECT_EQ(History("ZPOPUP.PATH"), c.after);
    }
    EXPECT_TRUE(Persistent("ZPOPUP.PATH.1"));
    EXPECT_TRUE(Persistent("ZPOPUP.PATH.3"));
}

TEST_F(SettingsRepliesTest, HistoryEntriesCompareExactly)
{
    EXPECT_TRUE(HistoryEntrySame("*.cob", "*.cob"));
    EXPECT_FALSE(HistoryEntrySame("*.cob", "*.COB"));
    EXPECT_FALSE(HistoryEntrySame("*.cob", "*.cob "));
}

TEST_F(SettingsRepliesTest, ShowSettingsAreStoredAsTrueOrFalseAndFilesComeOnWhenNoneIs)
{
    const std::string some[4] = {"FALSE", "TRUE", "TRUE", "FALSE"};
    FlistShowTake(session, some, "none", 0);
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SHOW.FILES"), "FALSE");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SHOW.DIRS"), "TRUE");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SHOW.HIDDEN"), "TRUE");
    EXPECT_FALSE(fe.HasMessage("none"));

    const std::string none[4] = {"FALSE", "FALSE", "", "X"};
    FlistShowTake(session, none, "none", 0);
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SHOW.FILES"), "TRUE");
    EXPECT_STREQ(VarGetValue(session, "ZFLIST.SHOW.SYSTEM"), "FALSE") << "only TRUE is on";
    EXPECT_TRUE(fe.HasMessage("none"));
}

TEST_F(SettingsRepliesTest, AProfileOverrideMustExistAlongTheProfilePath)
{
    VarSetValue(session, "ZPATH.FILEPROFILES", ShippedProfilesFolder().c_str());
    EXPECT_TRUE(ProfileOverrideExists(session, "", 0));
    EXPECT_FALSE(ProfileOverrideExists(session, "NOSUCHPROFILE", 0));
    EXPECT_TRUE(fe.HasMessage("File profile override 'NOSUCHPROFILE' does not exist."));
}

TEST_F(SettingsRepliesTest, TrimBlanksTakesBlanksOffBothEndsOnly)
{
    EXPECT_EQ(StrTrimBlanks("  C:\\my files\\  "), "C:\\my files\\");
    EXPECT_EQ(StrTrimBlanks("   "), "");
    EXPECT_EQ(StrTrimBlanks(""), "");
}

} // namespace
