/*
 * Checks the allocator that hands out text buffers for an edit task from slabs of equal slots. The
 * tests allocate and free through the fixture's EditTask, then look into its textBufs table, where
 * a chain of slabs hangs off each slot size, and into the slabs' free counts. They therefore fix
 * the layout (rounding, slots per slab, order in the chain) as well as the buffers returned. A
 * buffer is freed together with the slab it came from, so tests that free keep both pointers.
 */
#include "core/text_buffers.h"

#include <gtest/gtest.h>

#include "core/edit_task.h"
#include "support/fake_front_end.h"

namespace {

class TextBufTest : public SessionTest {
protected:
    EditTask task{};

    void SetUp() override
    {
        SessionTest::SetUp();
        task.session = session;
    }
    void TearDown() override
    {
        // The buffers are released while the session that the task points to still exists; the
        // base TearDown comes after.
        TextBufReleaseAll(&task);
        SessionTest::TearDown();
    }
    char* Alloc(int32_t size, TextBufSlab** slab = nullptr)
    {
        TextBufSlab* s = nullptr;
        char* buffer = nullptr;
        char* result = TextBufAlloc(&task, size, &s, &buffer);
        EXPECT_EQ(result, buffer);
        if (slab != nullptr)
            *slab = s;
        return result;
    }
};

TEST_F(TextBufTest, SizesShareClassesOf8Bytes)
{
    struct {
        int32_t size;
        int32_t slotSize;
    } cases[] = {{1, 8}, {8, 8}, {9, 16}, {300, 304}, {64000, 64000}};
    for (auto c : cases) {
        TextBufSlab* slab = nullptr;
        ASSERT_NE(Alloc(c.size, &slab), nullptr) << c.size;
        EXPECT_EQ(TextBufCapacity(slab), c.slotSize) << c.size;
    }
}

TEST_F(TextBufTest, FirstLargeRequestGrowsTheClassTableAtOnce)
{
    ASSERT_NE(Alloc(300), nullptr);
    // 300 bytes round up to a slot of 304, and 304 / 8 = 38, so the table reaches exactly as far
    // as this request needs. The 5-byte request then uses an entry that already exists.
    EXPECT_EQ(task.textBufs.classCount, 38);
    ASSERT_NE(Alloc(5), nullptr);
    EXPECT_EQ(task.textBufs.classCount, 38);
}

TEST_F(TextBufTest, SlabHoldsAtMost100SlotsAndNewestIsSearchedFirst)
{
    TextBufSlab* first = nullptr;
    Alloc(8, &first);
    for (int i = 1; i < 100; i++)
        Alloc(8);
    EXPECT_EQ(first->freeSlots, 0);
    TextBufSlab* second = nullptr;
    Alloc(8, &second);
    EXPECT_NE(second, first);
    EXPECT_EQ(task.textBufs.classes[0].first, reinterpret_cast<SListNode*>(second));

    struct {
        int32_t size;
        int32_t slots;
    } cases[] = {{1000, 64}, {64000, 1}};
    // A slab holds 64000 / slot size slots, capped at 100: 64 for 1000 bytes, 1 for 64000, where 8
    // bytes would give 8000 without the cap.
    for (auto c : cases) {
        TextBufSlab* slab = nullptr;
        Alloc(c.size, &slab);
        EXPECT_EQ(slab->freeSlots, c.slots - 1) << c.size;
    }
}

TEST_F(TextBufTest, FreedSlotIsReused)
{
    TextBufSlab* slab = nullptr;
    char* a = Alloc(20, &slab);
    char* b = Alloc(20);
    TextBufFree(&task, slab, a);
    EXPECT_EQ(Alloc(20), a);
    EXPECT_NE(a, b);
}

TEST_F(TextBufTest, DoubleFreeIsReportedAndChangesNothing)
{
    TextBufSlab* slab = nullptr;
    char* a = Alloc(16, &slab);
    TextBufFree(&task, slab, a);
    int freeSlots = slab->freeSlots;
    TextBufFree(&task, slab, a);
    EXPECT_EQ(slab->freeSlots, freeSlots);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, "Tried to free textbuf which was not allocated, can't continue.");
    EXPECT_EQ(fe.messages[0].popup, 1);
    EXPECT_EQ(fe.messages[0].beep, 2);
}

TEST_F(TextBufTest, RequestsOutsideTheRangeAreRefused)
{
    for (int32_t size : {0, -5, 64001, 1000000}) {
        // Non-null start values prove that a refusal clears both out parameters.
        TextBufSlab* slab = reinterpret_cast<TextBufSlab*>(1);
        char* buffer = reinterpret_cast<char*>(1);
        EXPECT_EQ(TextBufAlloc(&task, size, &slab, &buffer), nullptr) << size;
        EXPECT_EQ(slab, nullptr);
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST_F(TextBufTest, FreedSlotInAnOlderSlabIsFoundAgain)
{
    // Three slabs: the oldest two full, the newest with 50 slots used.
    TextBufSlab* oldest = nullptr;
    char* first = Alloc(24, &oldest);
    // 250 buffers in all make slabs of 100, 100 and 50.
    for (int i = 1; i < 250; i++)
        Alloc(24);
    TextBufFree(&task, oldest, first);
    // The newest slab fills up; then the full ones go behind and the slot
    // freed in the oldest is handed out again, without a fourth slab.
    for (int i = 0; i < 50; i++)
        Alloc(24);
    TextBufSlab* slab = nullptr;
    EXPECT_EQ(Alloc(24, &slab), first);
    EXPECT_EQ(slab, oldest);
    // The index is slot size / 8 - 1, here 24 / 8 - 1 = 2.
    EXPECT_EQ(SListCount(&task.textBufs.classes[2]), 3);
}

TEST_F(TextBufTest, ChainOfFullSlabsTakesANewOneAtOnce)
{
    for (int i = 0; i < 2000; i++)
        ASSERT_NE(Alloc(40), nullptr);
    SList* chain = &task.textBufs.classes[4];
    EXPECT_EQ(SListCount(chain), 20);
    // Every slab is full: the next buffer comes from a new slab at the head.
    TextBufSlab* slab = nullptr;
    Alloc(40, &slab);
    EXPECT_EQ(reinterpret_cast<TextBufSlab*>(chain->first), slab);
    EXPECT_EQ(slab->freeSlots, 99);
    EXPECT_EQ(SListCount(chain), 21);
}

} // namespace
