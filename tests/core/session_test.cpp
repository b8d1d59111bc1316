/*
 * Checks the state a session keeps and the messages sent through it. Values go in through the
 * session's setters or its lists and are read back through the getters, with out-of-range input
 * included to pin down the limits. Messages are followed to the fake front end, which records them
 * in order.
 */
#include "core/session.h"

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "core/messages.h"
#include "support/fake_front_end.h"

namespace {

using SessTest = SessionTest;

TEST_F(SessTest, NewSessionDefaults)
{
    EXPECT_STREQ(SessDirSep(session), "\\");
    EXPECT_EQ(SessXlateSubChar(session), '?');
    EXPECT_EQ(SessCurrentTask(session), nullptr);
    EXPECT_EQ(SessTaskCount(session), 0);
    EXPECT_EQ(SessTopView(session), nullptr);
    EXPECT_EQ(SessPrevView(session), nullptr);
    EXPECT_EQ(SessVarStore(session), nullptr);
    EXPECT_EQ(SessProgram(session), PROGRAM_GUI);
    EXPECT_EQ(SessRecordSize(), static_cast<int32_t>(sizeof(Session)));
}

// The current task is simply the head of the list: b is pushed in front of a, although a was added
// first.
TEST_F(SessTest, TaskListFirstIsCurrent)
{
    EditTask a{}, b{}, stranger{};
    SListAppend(SessTaskList(session), &a);
    SListPush(SessTaskList(session), &b);
    EXPECT_EQ(SessCurrentTask(session), &b);
    EXPECT_EQ(SessTaskCount(session), 2);
    EXPECT_EQ(SessHasTask(session, &a), 1);
    EXPECT_EQ(SessHasTask(session, &stranger), 0);
}

// The previous view is the one below the top of the stack, so it is null while only one frame is
// there.
TEST_F(SessTest, FrameStackTopAndPrevious)
{
    SListNode one{}, two{};
    SListPush(SessFrameStack(session), &one);
    EXPECT_EQ(SessTopView(session), &one);
    EXPECT_EQ(SessPrevView(session), nullptr);
    SListPush(SessFrameStack(session), &two);
    EXPECT_EQ(SessTopView(session), &two);
    EXPECT_EQ(SessPrevView(session), &one);
}

TEST_F(SessTest, ColourPairsPerProgram)
{
    struct {
        SessionProgram program;
        int element;
        // Whether the index is in range for the program: 0 to 17 for the GUI, 0 to 23 for 3270.
        bool stored;
    } cases[] = {
        {PROGRAM_GUI, 0, true},   {PROGRAM_GUI, 17, true},  {PROGRAM_GUI, 18, false}, {PROGRAM_GUI, -1, false},
        {PROGRAM_3270, 23, true}, {PROGRAM_3270, 24, false},
    };
    for (auto c : cases) {
        session->program = c.program;
        SessSetColourPair(session, c.element, 5, 9);
        // Marker values: a getter given an index out of range must leave both untouched.
        int32_t fg = -7, bg = -7;
        SessGetColourPair(session, c.element, &fg, &bg);
        EXPECT_EQ(fg, c.stored ? 5 : -7) << c.element;
        EXPECT_EQ(bg, c.stored ? 9 : -7) << c.element;
    }
}

// Valid indexes run from 0 to 15; writing outside them changes nothing, and reading index 16 gives
// 0.
TEST_F(SessTest, PaletteIndexesOutsideTheRangeAreIgnored)
{
    SessSetPaletteColour(session, 15, 0x00FF00FFu);
    SessSetPaletteColour(session, 16, 0x123456u);
    SessSetPaletteColour(session, -1, 0x123456u);
    EXPECT_EQ(SessPaletteColour(session, 15), 0x00FF00FFu);
    EXPECT_EQ(SessPaletteColour(session, 16), 0u);
}

// Longer texts are cut, not refused: the root keeps 3 characters, the separator 1 and a truth text
// 7, so "YES-INDEED" becomes "YES-IND".
TEST_F(SessTest, SmallTextFieldsAreBounded)
{
    SessSetInstallRoot(session, "C:\\RYX\\BIN");
    EXPECT_STREQ(SessInstallRoot(session), "C:\\");
    SessSetDirSep(session, "//");
    EXPECT_STREQ(SessDirSep(session), "/");
    SessSetBoolTexts(session, "YES-INDEED", "");
    EXPECT_STREQ(SessBoolTrueText(session), "YES-IND");
    EXPECT_STREQ(SessBoolFalseText(session), "");
}

TEST_F(SessTest, ClearStatusMessageOnlyWhenOneStands)
{
    // With no message standing, the front end must not be asked to clear its line.
    SessClearStatusMsg(session);
    EXPECT_EQ(fe.messageLineClears, 0);
    SessSetStatusMessage(session, 1);
    SessClearStatusMsg(session);
    EXPECT_EQ(fe.messageLineClears, 1);
    EXPECT_EQ(SessStatusMessage(session), 0);
}

TEST_F(SessTest, MessagesReachTheFrontEnd)
{
    MsgOut(session, "File saved", 0, 1);
    MsgOutFmt(session, 1, 2, "%s, %s error.", "C:\\X", "delete");
    MsgOutPopup(session, "Acknowledge me");
    ASSERT_EQ(fe.messages.size(), 3u);
    EXPECT_EQ(fe.messages[0].text, "File saved");
    EXPECT_EQ(fe.messages[0].popup, 0);
    EXPECT_EQ(fe.messages[0].beep, 1);
    EXPECT_EQ(fe.messages[1].text, "C:\\X, delete error.");
    EXPECT_EQ(fe.messages[1].popup, 1);
    EXPECT_EQ(fe.messages[2].text, "Acknowledge me");

    std::string longText(5000, 'x');
    MsgOutFmt(session, 0, 0, "%s", longText.c_str());
    // An overlong formatted text is cut to the limit but still delivered.
    EXPECT_EQ(fe.messages.back().text.size(), static_cast<size_t>(MSG_TEXT_MAX));
    MsgOut(nullptr, "nowhere", 0, 0);
    // Three messages plus the long one; the call without a session adds none.
    EXPECT_EQ(fe.messages.size(), 4u);
}

TEST_F(SessTest, TaskMessagesGoToItsSession)
{
    EditTask task{};
    // A task finds the front end through this pointer; the call with a null task below is dropped.
    task.session = session;
    TaskMessage(&task, "Hello", 1, 2);
    TaskMessage(nullptr, "Lost", 1, 2);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Hello");
}

} // namespace
