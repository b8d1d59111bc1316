// The queue of posted command texts on its own: the order texts run in,
// one session's texts kept apart from another's, a text posted while one
// runs, and what the wake-up is handed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "core/session.h"
#include "shell/posted_cmds.h"
#include "support/fake_front_end.h"

namespace {

// Texts are posted to a queue that wakes a session on each post and later runs that session's
// texts one at a time. The queue reports through two plain functions, which have no access to the
// fixture, so what ran and what was woken is collected in globals. SetUp empties these and points
// g_queue at the current queue, which lets a running text post another.
std::vector<std::pair<Session*, std::string>> g_ran;
std::vector<std::pair<Session*, std::string>> g_woken;
PostedCmdQueue* g_queue = nullptr;

int Record(Session* session, const char* text)
{
    g_ran.emplace_back(session, text);
    // A command that posts another: it goes behind what is queued already.
    if (std::string(text) == "REPOST")
        g_queue->Post(session, "AFTER");
    return 0;
}

void Wake(Session* session, const char* text)
{
    g_woken.emplace_back(session, text);
}

// Two sessions share one queue here, so each test can check that work on one leaves the other's
// texts alone.
class PostedCmdQueueTest : public SessionTest {
protected:
    PostedCmdQueue queue{Record, Wake};
    Session* first = nullptr;
    Session* second = nullptr;

    void SetUp() override
    {
        SessionTest::SetUp();
        first = session;
        second = SessionCreate(PROGRAM_GUI, &fe);
        ASSERT_NE(second, nullptr);
        // The globals outlive a test, so records of the previous one must go before the next
        // starts.
        g_ran.clear();
        g_woken.clear();
        g_queue = &queue;
    }
    void TearDown() override
    {
        g_queue = nullptr;
        // The second session is created by this fixture and therefore released here, before the
        // base class takes down its own.
        MemFree(second);
        SessionTest::TearDown();
    }
};

TEST_F(PostedCmdQueueTest, TextsRunOldestFirstEachSessionApart)
{
    queue.Post(first, "ONE");
    queue.Post(second, "OTHER");
    queue.Post(first, "TWO");
    EXPECT_EQ(queue.Count(first), 2);
    EXPECT_EQ(queue.Count(second), 1);
    EXPECT_STREQ(queue.Peek(first), "ONE");

    EXPECT_TRUE(queue.RunNext(first));
    EXPECT_TRUE(queue.RunNext(first));
    // RunNext returns false once this session has nothing left, although the other session's text
    // is still waiting.
    EXPECT_FALSE(queue.RunNext(first));
    EXPECT_STREQ(queue.Peek(first), "");
    const std::vector<std::pair<Session*, std::string>> ran = {{first, "ONE"}, {first, "TWO"}};
    EXPECT_EQ(g_ran, ran);
    EXPECT_EQ(queue.Count(second), 1);
}

TEST_F(PostedCmdQueueTest, EachPostWakesWithTheQueuedCopy)
{
    std::string text = "DIALOG FIND";
    queue.Post(first, text.c_str());
    // Changing the sender's string after the post shows that the queue holds its own copy.
    text = "changed by its sender";
    ASSERT_EQ(g_woken.size(), 1u);
    EXPECT_EQ(g_woken[0].first, first);
    EXPECT_EQ(g_woken[0].second, "DIALOG FIND");
    EXPECT_STREQ(queue.Peek(first), "DIALOG FIND");
}

TEST_F(PostedCmdQueueTest, NoTextIsNotQueued)
{
    queue.Post(first, "");
    queue.Post(first, nullptr);
    // A null session has no count to check, so the empty wake record covers this post.
    queue.Post(nullptr, "END");
    EXPECT_EQ(queue.Count(first), 0);
    EXPECT_TRUE(g_woken.empty());
}

TEST_F(PostedCmdQueueTest, ATextPostedWhileOneRunsComesLast)
{
    queue.Post(first, "REPOST");
    queue.Post(first, "QUEUED");
    // REPOST adds AFTER while QUEUED is still waiting, so the order is REPOST, QUEUED, AFTER. The
    // loop also picks up the text added during the run.
    while (queue.RunNext(first)) {
    }
    const std::vector<std::pair<Session*, std::string>> ran = {{first, "REPOST"}, {first, "QUEUED"}, {first, "AFTER"}};
    EXPECT_EQ(g_ran, ran);
}

TEST_F(PostedCmdQueueTest, ClearDropsOnlyThatSession)
{
    queue.Post(first, "ONE");
    queue.Post(second, "OTHER");
    queue.Post(first, "TWO");
    queue.Clear(first);
    EXPECT_EQ(queue.Count(first), 0);
    EXPECT_STREQ(queue.Peek(second), "OTHER");
    EXPECT_TRUE(g_ran.empty());
}

} // namespace
