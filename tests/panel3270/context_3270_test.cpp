// ryx3270's context stack and the NORECORD rule of the retrieve ring (the
// global command executor has its own tests, global_cmd_3270_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_task.h"
#include "core/session.h"
#include "core/variables.h"
#include "edit/command_processor.h"
#include "panel3270/frame/context_3270.h"
#include "panel3270/frame/global_cmd_3270.h"
#include "shell/frame_stack.h"
#include "shell/shared_block.h"
#include "support/fake_front_end.h"
#include "support/screen_session_3270.h"

namespace {

// --- NORECORD list and the retrieve ring ---------------------------------------

class NoRecord3270Test : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Use3270();
    }
    void TearDown() override
    {
        // The list is reached through the session, so it is emptied before the base class tears
        // down.
        r3270::NoRecordClear(session);
        SessionTest::TearDown();
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        // The walk starts with SListNext on the list head itself, which carries no name; an empty
        // list gives no names.
        for (auto* n = static_cast<r3270::NoRecordName*>(SListNext(r3270::SessGetNoRecordList(session)));
             n != nullptr; n = static_cast<r3270::NoRecordName*>(SListNext(n)))
            names.emplace_back(n->name);
        return names;
    }
};

TEST_F(NoRecord3270Test, NamesAreKeptUpperCasedInAscendingOrderOnce)
{
    // Six adds leave five names: the second "find" also returns true but adds no entry. Only an
    // empty name is refused.
    for (const char* name : {"find", "UP", "Down", "BOTTOM", "find", "TOP"})
        EXPECT_TRUE(r3270::NoRecordAdd(session, name)) << name;
    EXPECT_FALSE(r3270::NoRecordAdd(session, ""));
    EXPECT_EQ(Names(), (std::vector<std::string>{"BOTTOM", "DOWN", "FIND", "TOP", "UP"}));

    EXPECT_TRUE(r3270::NoRecordRemove(session, "down"));
    // Removing ignores case as adding does, so "down" already took out DOWN and this second call
    // finds nothing.
    EXPECT_FALSE(r3270::NoRecordRemove(session, "DOWN"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"BOTTOM", "FIND", "TOP", "UP"}));
}

// A command as typed, and whether the retrieve ring is expected to take it.
struct RecordCase {
    const char* text;
    bool recorded;
};

TEST_F(NoRecord3270Test, ShortCommandsAndListedWordsAreNotRecorded)
{
    // The cases play against these three names: FINDER and FIN lie on either side of FIND, and
    // ZZTOP sorts after RFIND, the last entry, where a search through the ordered list must end
    // without a match.
    r3270::NoRecordAdd(session, "DOWN");
    r3270::NoRecordAdd(session, "FIND");
    r3270::NoRecordAdd(session, "RFIND");
    const RecordCase cases[] = {
        {"UP", true},           // two letters are enough
        {"U", false},           // one is not
        {"", false},
        {"down 5", false},      // listed, whatever the operands and case
        {"DOWN", false},
        {"find abc all", false},
        {"FINDER", true},       // a longer word is another word
        {"FIN", true},
        {"RFIND", false},
        {"ZZTOP", true},        // past every listed first letter
        {"change a b", true},
        {"  down 5", false},    // blanks before the word do not hide it
        {" Find x", false},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(r3270::PcmdHistoryWouldRecord(session, c.text), c.recorded) << c.text;
}

TEST_F(NoRecord3270Test, RecordedCommandsReachTheSharedRingAsTyped)
{
    SharedSessionBlock* shared =
        SharedBlockOpen(&SHARED_PROGRAM_3270, "C:\\RYX\\BIN\\ryx3270.exe", "RYX3270_CONTEXT_TEST_RING");
    ASSERT_NE(shared, nullptr);
    SessSetSharedBlock(session, shared);
    r3270::NoRecordAdd(session, "DOWN");

    // Two of the four get through: "U" is too short and "down 3" starts with a listed word.
    // "change abc Def all" must keep its mixed case.
    for (const char* text : {"change abc Def all", "U", "down 3", "UP"})
        r3270::PcmdHistoryAdd(session, text);

    const char* ring[SHARED_RETRIEVE_SLOTS];
    int32_t count = SharedRetrieveOldestFirst(shared, ring);
    // The texts are copied into strings, so the comparison does not depend on the pointers in
    // ring.
    std::vector<std::string> texts(ring, ring + count);
    EXPECT_EQ(texts, (std::vector<std::string>{"change abc Def all", "UP"}));

    // The session lets go of the block before it is released, so teardown does not meet a pointer
    // to a block that is gone.
    SessSetSharedBlock(session, nullptr);
    SharedBlockRelease(shared);
}

TEST_F(NoRecord3270Test, SessionFieldAccessors)
{
    // Setting words are recognised in mixed and in lower case.
    r3270::SessSetKey3270Enter(session, "Right-CTRL");
    r3270::SessSetKeyCarriageReturn(session, "enter");
    EXPECT_EQ(r3270::SessKey3270Enter(session), r3270::KEY_SETTING_RIGHT_CTRL);
    EXPECT_EQ(r3270::SessGetKeyCarriageReturn(session), r3270::KEY_SETTING_ENTER);

    // The name has 39 characters and the first 31 are kept.
    r3270::SessSetQueuedMacro(session, "AVERYLONGMACRONAMETHATGOESPASTTHIRTYONE");
    EXPECT_EQ(std::string(r3270::SessGetQueuedMacro(session)), "AVERYLONGMACRONAMETHATGOESPASTT");
    EXPECT_EQ(r3270::SessGetPropSheet(session), nullptr);
    EXPECT_EQ(r3270::SessGetScreen(session), nullptr);
}

// --- Context stack ------------------------------------------------------------------

class Context3270Test : public Screen3270Scenario {
protected:
    // The field is looked up on each call and not kept, since a resume may rebuild the objects on
    // the screen.
    DlmObject* CommandField() { return DlmObjectFind(screen, DLM_NAME_CMD_FIELD); }
    // False also when the screen has no command field, so a missing field fails a check instead of
    // crashing it.
    bool CursorOnCommandField()
    {
        DlmObject* field = CommandField();
        return field != nullptr && DlmGetCursorRow(screen) == field->row && DlmGetCursorCol(screen) == field->col;
    }
    // Something a panel left on the body, to see whether the next view
    // cleared it.
    void LeavePanelText()
    {
        ASSERT_EQ(DLMAddObj(screen, "OLDPANEL", "left over", nullptr, DLM_STATIC, 5, 3, 9, 9, 7, 0), 0);
    }
};

TEST_F(Context3270Test, ResumeShowsPanelsBelowThroughPostedCommands)
{
    OpenTask({"alpha", "beta"});
    // With the task's own frame the stack is four deep. The first resume drops COLORS and posts
    // the menu below it, the second drops EDITMENU and posts FIND, which leaves the task and FIND:
    // depth 2. A panel is brought back by posting its command, while its frame stays on the stack.
    r3270::DlgStkPush(session, "dialog", "FIND");
    r3270::DlgStkPush(session, r3270::FRAME_MENU, "EDITMENU");
    r3270::DlgStkPush(session, "dialog", "COLORS");

    r3270::DlgStkResume(session);
    r3270::DlgStkResume(session);
    EXPECT_EQ(posted, (std::vector<std::string>{"MENU EDITMENU", "DIALOG FIND"}));
    EXPECT_STREQ(DlgStkTopKind(session), "dialog");
    EXPECT_EQ(DlgStkDepth(session), 2);
    EXPECT_TRUE(CursorOnCommandField());
    EXPECT_EQ(closes, 0);
}

TEST_F(Context3270Test, ResumeToTaskRebuildsTheEditPanel)
{
    EditTask* t = OpenTask({"alpha", "beta", "gamma"});
    r3270::DlgStkPush(session, "dialog", "FIND");
    LeavePanelText();
    TaskSetCursorRow(t, 2);
    TaskSetCursorCol(t, 10);
    // Rows are marked clean first, so the dirty marks checked below can only come from the resume.
    DlmDirtyClear(screen);

    r3270::DlgStkResume(session);
    EXPECT_STREQ(DlgStkTopKind(session), "task");
    EXPECT_EQ(DlmObjectFind(screen, "OLDPANEL"), nullptr);
    // rfind with position 0 tests whether the row starts with this text.
    EXPECT_EQ(RowText(1).rfind("COMMAND ===>", 0), 0u) << RowText(1);
    EXPECT_TRUE(DlmRowIsDirty(screen, 2));
    EXPECT_TRUE(DlmRowIsDirty(screen, 4));
    // The screen cursor stands on the task cursor (one row below it
    // without a fixed row).
    EXPECT_EQ(DlmGetCursorRow(screen), 3);
    EXPECT_EQ(DlmGetCursorCol(screen), 10);
    // Unlike a panel, a task view is redrawn directly, without a posted command.
    EXPECT_TRUE(posted.empty());
}

TEST_F(Context3270Test, TaskWithCursorInCommandAreaResumesOnCommandField)
{
    EditTask* t = OpenTask({"alpha"});
    r3270::DlgStkPush(session, "dialog", "FIND");
    // Row 0 stands for the command area. The screen cursor is parked elsewhere first, so finding
    // it on the command field proves that the resume moved it.
    TaskSetCursorRow(t, 0);
    DlmSetCursor(screen, 9, 9);
    r3270::DlgStkResume(session);
    EXPECT_TRUE(CursorOnCommandField());
}

// One way of starting the program and what its last frame leaves behind. emptyPanel means that the
// old panel's text is gone and the cursor is on the command field; when the program closes
// instead, both are left alone.
struct EmptyStackCase {
    const char* what;
    int startedWithFiles;
    int keepOpen;
    int closes;
    bool emptyPanel;
};

TEST_F(Context3270Test, EmptiedStackClosesOrShowsTheEmptyPanel)
{
    // Only /H keeps the program once; it shows the primary menu, and with
    // no menu style (as here) the empty panel. Without files the last frame
    // was the primary menu: its end closes the program.
    const EmptyStackCase cases[] = {
        {"started with files", 1, 0, 1, false},
        {"started with files and /H", 1, 1, 0, true},
        {"started without files", 0, 0, 1, false},
    };
    for (const EmptyStackCase& c : cases) {
        // The cases share one session, so the close count and both flags are set afresh each time.
        closes = 0;
        SessSetStartedWithFiles(session, c.startedWithFiles);
        SessSetKeepOpen(session, c.keepOpen);
        // No task is open, so this is the only frame and the resume empties the stack.
        r3270::DlgStkPush(session, "dialog", "ABOUT");
        LeavePanelText();
        DlmSetCursor(screen, 9, 9);
        r3270::DlgStkResume(session);
        EXPECT_EQ(DlgStkDepth(session), 0) << c.what;
        EXPECT_EQ(closes, c.closes) << c.what;
        EXPECT_EQ(DlmObjectFind(screen, "OLDPANEL") == nullptr, c.emptyPanel) << c.what;
        EXPECT_EQ(CursorOnCommandField(), c.emptyPanel) << c.what;
        if (c.emptyPanel) {
            // /H keeps the program open once: both flags are cleared.
            EXPECT_EQ(SessStartedWithFiles(session), 0) << c.what;
            EXPECT_EQ(SessKeepOpen(session), 0) << c.what;
        }
        // In the closing cases the text is still on the screen and has to go before the next case
        // adds it again.
        DlmRemoveByPrefix(screen, "OLDPANEL");
    }
}

TEST_F(Context3270Test, ClosingSequenceOnlyPopsFrames)
{
    OpenTask({"alpha"});
    // Started with files and without /H, an emptied stack would normally close the program, as in
    // the first case above. The closing flag is what keeps closes at 0 here.
    SessSetStartedWithFiles(session, 1);
    r3270::ContextClosingSet(true);
    fe3270.FrameResume(session);
    // The flag is set without naming a session, so it must be reset or it would still hold in
    // later tests.
    r3270::ContextClosingSet(false);
    EXPECT_EQ(DlgStkDepth(session), 0);
    EXPECT_EQ(closes, 0);
}

TEST_F(Context3270Test, TaskClosedAfterEveryFrameWasPoppedShowsNothing)
{
    // The close sequence of the window pops every frame, then closes the
    // tasks: their resumes must not post another close.
    OpenTask({"alpha"}, "C:\\SCENARIO\\ONE.TXT");
    OpenTask({"beta"}, "C:\\SCENARIO\\TWO.TXT");
    SessSetStartedWithFiles(session, 1);
    DlgStkPopAll(session);
    // Closing a task makes another one current until none is left. The ASSERT also guards the
    // loop: if a close failed, the same task would come back for ever, but the failure leaves the
    // test.
    while (EditTask* t = SessCurrentTask(session))
        ASSERT_EQ(TaskClose(t), 1);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(posted.empty());
}

TEST_F(Context3270Test, FrameNameIsCutToFifteenCharacters)
{
    r3270::DlgStkPush(session, "dialog", "ANAMEOFTWENTYCHARSXX");
    // This frame is there only to be dropped by the resume, which then posts the one below. That
    // name has 20 characters and comes back with its first 15.
    r3270::DlgStkPush(session, "task", "X");
    r3270::DlgStkResume(session);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], "DIALOG ANAMEOFTWENTYCH");
}

} // namespace
