#include "core/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session.h"
#include "support/fake_front_end.h"

namespace {

class MessagesTest : public SessionTest {};

TEST_F(MessagesTest, WithoutABudgetEveryMessageIsShown)
{
    for (int i = 0; i < 20; i++)
        MsgOutFmt(session, 1, BEEP_EXCLAMATION, "fault %d", i);
    EXPECT_EQ(fe.messages.size(), 20u);
}

// A reader's messages: the first few are shown, the rest counted, and one
// summary names the count and the file when the reader is done.
TEST_F(MessagesTest, AReaderBudgetShowsAFewAndSumsUpTheRest)
{
    struct Case {
        int sent;
        size_t shown;
        const char* summary; // null: none
    };
    const Case cases[] = {
        {0, 0, nullptr},
        {MSG_READER_SHOWN, MSG_READER_SHOWN, nullptr},
        {MSG_READER_SHOWN + 1, MSG_READER_SHOWN + 1, "1 more message about 'C:\\x\\T.clr' not shown."},
        {3000, MSG_READER_SHOWN + 1, "2997 more messages about 'C:\\x\\T.clr' not shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        fe.Clear();
        {
            MsgReaderBudget budget(session, "C:\\x\\T.clr");
            for (int i = 0; i < c.sent; i++) {
                if (i % 2 == 0)
                    MsgOutFmt(session, 1, BEEP_EXCLAMATION, "line %d bad", i + 1);
                else
                    MsgOutPopup(session, "bad");
            }
        }
        ASSERT_EQ(fe.messages.size(), c.shown);
        if (c.sent > 0) {
            EXPECT_EQ(fe.messages[0].text, "line 1 bad");
        }
        if (c.summary != nullptr) {
            EXPECT_EQ(fe.messages.back().text, c.summary);
            EXPECT_EQ(fe.messages.back().popup, 1);
        }
    }
    // The budget is gone with its reader: later messages are all shown.
    fe.Clear();
    for (int i = 0; i < 10; i++)
        MsgOut(session, "after", 0, 0);
    EXPECT_EQ(fe.messages.size(), 10u);
}

// A reader that starts another (a file profile naming its colourisation)
// gives the inner one a budget of its own; the inner summary counts against
// the outer budget.
TEST_F(MessagesTest, BudgetsNest)
{
    {
        MsgReaderBudget outer(session, "T.fp");
        MsgOut(session, "outer 1", 1, 2);
        {
            MsgReaderBudget inner(session, "T.clr");
            for (int i = 0; i < 10; i++)
                MsgOut(session, "inner", 1, 2);
            EXPECT_EQ(inner.Shown(), MSG_READER_SHOWN);
            EXPECT_EQ(inner.Held(), 10 - MSG_READER_SHOWN);
        }
        for (int i = 0; i < 5; i++)
            MsgOut(session, "outer", 1, 2);
        EXPECT_EQ(outer.Held(), 1 + 5 - (MSG_READER_SHOWN - 1));
    }
    ASSERT_EQ(fe.messages.size(), static_cast<size_t>(1 + MSG_READER_SHOWN + 1 + 1 + 1));
    EXPECT_EQ(fe.messages[1 + MSG_READER_SHOWN].text, "7 more messages about 'T.clr' not shown.");
    EXPECT_EQ(fe.messages.back().text, "4 more messages about 'T.fp' not shown.");
}

// A batch run has nobody to read its messages: a fault reported with the
// exclamation or hand sound makes it end as a failure; notes do not.
TEST_F(MessagesTest, AFaultMessageOfABatchRunMarksItFailed)
{
    struct Case {
        int batch;
        int beep;
        int failed;
    };
    const Case cases[] = {
        {0, BEEP_HAND, 0},          {1, BEEP_NONE, 0},        {1, BEEP_ASTERISK, 0},
        {1, BEEP_QUESTION, 0},      {1, BEEP_EXCLAMATION, 1}, {1, BEEP_HAND, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beep);
        SessSetBatchRun(session, c.batch);
        SessSetBatchFailed(session, 0);
        MsgOut(session, "text", 1, c.beep);
        EXPECT_EQ(SessBatchFailed(session), c.failed);
    }
    // A message held back by a reader's budget still counts.
    SessSetBatchRun(session, 1);
    SessSetBatchFailed(session, 0);
    {
        MsgReaderBudget budget(session, "T");
        for (int i = 0; i < MSG_READER_SHOWN; i++)
            MsgOut(session, "note", 0, BEEP_NONE);
        MsgOut(session, "fault", 1, BEEP_HAND);
    }
    EXPECT_EQ(SessBatchFailed(session), 1);
}

} // namespace
