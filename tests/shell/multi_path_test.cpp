// The multi-path folder list: removing and moving entries, and the rows of
// the dialog made the list, a missing folder between valid ones included.
#include "shell/multi_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/variables.h"
#include "support/fake_front_end.h"
#include "support/test_files.h"

namespace {

// These tests store a folder list in a session, change it through the list functions and read it
// back, comparing both the order and the messages shown. SetUp gives the session a variable store
// if it has none, because the list is kept in variables, and sets the install root that one test
// expects back as a fallback entry.
class MultiPathTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
        strcpy(SessInstallRoot(session), "D:\\");
    }
    void Store(const std::vector<std::string>& folders) { MultPathStore(session, folders); }
};

TEST_F(MultiPathTest, RemoveKeepsTheOthersAndNeverLeavesTheListEmpty)
{
    Store({"C:\\a", "C:\\b", "C:\\c"});
    // A leftover in slot 4, past the three stored folders, must not surface when the list shrinks.
    VarSetValue(session, "ZMULT.PATH.4", "C:\\stale");
    MultPathRemove(session, "C:\\b");
    std::vector<std::string> want = {"C:\\a", "C:\\c"};
    EXPECT_EQ(MultPathList(session), want);
    // Removing the last two folders brings in the install root from SetUp, so the list holds one
    // entry instead of none.
    MultPathRemove(session, "C:\\a");
    MultPathRemove(session, "C:\\c");
    want = {"D:\\"};
    EXPECT_EQ(MultPathList(session), want);
}

TEST_F(MultiPathTest, MoveToTop)
{
    Store({"C:\\a", "C:\\b", "C:\\c"});
    MultPathMoveTop(session, "C:\\c");
    std::vector<std::string> want = {"C:\\c", "C:\\a", "C:\\b"};
    EXPECT_EQ(MultPathList(session), want);
    // Moving the entry that is already first changes nothing and only gives a message.
    MultPathMoveTop(session, "C:\\c");
    EXPECT_EQ(fe.LastMessage(), "'C:\\c' already at top of list");
    EXPECT_EQ(MultPathList(session), want);
}

TEST_F(MultiPathTest, AMissingFolderInTheMiddleKeepsTheValidOnesCompacted)
{
    ScratchDir first;
    ScratchDir last;
    std::string missing = first.path() + "\\no-such-folder";
    // The return value counts the rejected rows. The two valid folders close up into slots 1 and
    // 2, and slot 0 holds the new count.
    int invalid = MultPathFromRows(session, {first.path(), missing, last.path()});
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(fe.LastMessage(), "'" + missing + "' is not a valid path");
    std::vector<std::string> want = {first.path(), last.path()};
    EXPECT_EQ(MultPathList(session), want);
    EXPECT_EQ(VarGetInt(session, "ZMULT.PATH.0"), 2);

    // No valid row leaves the list as it was.
    EXPECT_EQ(MultPathFromRows(session, {missing}), 1);
    EXPECT_EQ(MultPathList(session), want);
}

} // namespace
