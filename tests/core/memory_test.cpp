/*
 * Exercises zeroed heap blocks, pools of equal cells, named pools that chain blocks of mixed
 * sizes, and arenas that are released as a whole. Failure cases swap in a heap that refuses
 * requests, through a scoped object and one global count. That object has to go out of scope
 * before a test expects the ordinary heap again, which is why several tests hold it in an inner
 * block.
 */
#include "core/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Heap that refuses after a number of successful requests.
int g_heapAllowance = -1;
// The count is global because a plain function has nowhere else to keep it. With an allowance of 1
// the first request succeeds and lowers it to 0, and the next gets null. A negative count is never
// lowered, so -1 means no limit.
void* LimitedHeap(size_t bytes)
{
    if (g_heapAllowance == 0)
        return nullptr;
    if (g_heapAllowance > 0)
        g_heapAllowance--;
    return malloc(bytes);
}

// Being scoped, it puts the heap back even when an ASSERT leaves the test early. Two must not
// overlap: the destructor resets to fixed values, not to those found on entry, so the inner one
// would end the limit of the outer.
class ExhaustedHeap {
public:
    explicit ExhaustedHeap(int allowance)
    {
        g_heapAllowance = allowance;
        MemSetHeapAllocator(LimitedHeap);
    }
    ~ExhaustedHeap()
    {
        MemSetHeapAllocator(nullptr);
        g_heapAllowance = -1;
    }
};

// A length of 0 gives true without reading p, which the zero-byte request below relies on.
bool AllZero(const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++)
        if (b[i] != 0)
            return false;
    return true;
}

TEST(MemTest, RoundUp8)
{
    struct {
        int32_t in, out;
    } cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {84, 88}, {64000, 64000}};
    for (auto c : cases)
        EXPECT_EQ(MemRoundUp8(c.in), c.out) << c.in;
}

// A request for 0 bytes still yields a real block that has to be freed. For 100 bytes the usable
// size is 104, and the zero check covers the 4 bytes added by rounding too.
TEST(MemTest, BlocksAreZeroedAndSizedInStepsOf8)
{
    struct {
        int64_t request;
        int32_t userBytes;
    } cases[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {100, 104}};
    for (auto c : cases) {
        void* p = MemAlloc(c.request);
        ASSERT_NE(p, nullptr) << c.request;
        EXPECT_EQ(MemBlockSize(p), c.userBytes) << c.request;
        EXPECT_TRUE(AllZero(p, static_cast<size_t>(c.userBytes)));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        MemFree(p);
    }
}

TEST(MemTest, SecondFreeOfABlockDoesNothing)
{
    void* p = MemAlloc(32);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MemBlockSize(p), 32);
    MemFree(p);
    // The tag was spoiled before the memory went back, so the block no longer
    // counts as one of ours; freeing it again must be ignored. (Reading it is
    // only sound while nothing reused the memory, which a test guarantees by
    // freeing at once.)
    MemFree(p);
    MemFree(nullptr);
    // There is no result to compare: getting here without a crash is the check.
    SUCCEED();
}

// The trailer begins right behind the usable bytes, so for a 16-byte block p[16] is its first
// byte. A size of -1 marks a block that is not recognised, as 0 is a valid size.
TEST(MemTest, AForeignOrOverrunBlockIsNotFreed)
{
    auto* p = static_cast<char*>(MemAlloc(16));
    ASSERT_NE(p, nullptr);
    char saved = p[16];
    p[16] = 'X'; // overwrite the trailer
    EXPECT_EQ(MemBlockSize(p), -1);
    MemFree(p); // ignored: the guard is wrong
    // With the byte restored the block is recognised again, so the last MemFree can really release
    // it.
    p[16] = saved;
    EXPECT_EQ(MemBlockSize(p), 16);
    MemFree(p);
}

TEST(MemTest, ExhaustedHeapGivesNull)
{
    ExhaustedHeap heap(0);
    EXPECT_EQ(MemAlloc(8), nullptr);
    EXPECT_EQ(NamedPoolCreate("X"), nullptr);
    EXPECT_EQ(PoolCreate("CELLS", 16), nullptr);
}

TEST(MemTest, NegativeOrHugeRequestsAreRefused)
{
    EXPECT_EQ(MemAlloc(-1), nullptr);
    // Cut to 32 bits this size would become 0, which is a valid request, so the limit has to be
    // tested on the full 64-bit value.
    EXPECT_EQ(MemAlloc(int64_t{1} << 40), nullptr);
}

// The largest cell is 64000 bytes; one more is refused. An accepted size is stored rounded up,
// here 84 as 88.
TEST(PoolTest, CreateRefusesBadNamesAndSizes)
{
    struct {
        const char* name;
        int32_t size;
    } refused[] = {{nullptr, 8}, {"", 8}, {"P", 0}, {"P", -1}, {"P", 64001}};
    for (auto c : refused)
        EXPECT_EQ(PoolCreate(c.name, c.size), nullptr) << c.size;

    MemPool* pool = PoolCreate("TASK_LINES", 84);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->cellSize, 88);
    EXPECT_STREQ(pool->name, "TASK_LINES");
    PoolDestroy(pool);
}

// The 26 letters and the digits 0 to 4 make up the 31 characters kept.
TEST(PoolTest, LongNamesAreCutTo31)
{
    MemPool* pool = PoolCreate("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 8);
    ASSERT_NE(pool, nullptr);
    EXPECT_STREQ(pool->name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    PoolDestroy(pool);
}

// 727 cells of 88 bytes take 63976 bytes; one more would make 64064, past the 64000 allowed for a
// single cell.
TEST(PoolTest, ChunkHolds727CellsOf88BeforeASecondChunk)
{
    MemPool* pool = PoolCreate("CELLS", 88);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 727; i++)
        ASSERT_NE(PoolCellAlloc(pool), nullptr);
    EXPECT_EQ(SListCount(&pool->chunks), 1);
    auto* first = reinterpret_cast<PoolChunk*>(pool->chunks.first);
    EXPECT_EQ(first->capacity, 727);
    EXPECT_EQ(first->handedOut, 727);
    ASSERT_NE(PoolCellAlloc(pool), nullptr);
    EXPECT_EQ(SListCount(&pool->chunks), 2);
    PoolDestroy(pool);
}

// The fill patterns make the zero checks mean something, as untouched cells would be zero anyway.
// Once a and b are handed out again no freed cell is left, so the third request must give a
// different address.
TEST(PoolTest, FreedCellsComeBackOldestFirstAndZeroed)
{
    MemPool* pool = PoolCreate("CELLS", 24);
    ASSERT_NE(pool, nullptr);
    auto* a = static_cast<char*>(PoolCellAlloc(pool));
    auto* b = static_cast<char*>(PoolCellAlloc(pool));
    memset(a, 0x55, 24);
    memset(b, 0x66, 24);
    PoolCellFree(pool, a);
    PoolCellFree(pool, b);
    EXPECT_EQ(PoolCellAlloc(pool), a);
    EXPECT_EQ(PoolCellAlloc(pool), b);
    EXPECT_TRUE(AllZero(a, 24));
    EXPECT_TRUE(AllZero(b, 24));
    auto* c = PoolCellAlloc(pool);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    PoolDestroy(pool);
}

TEST(PoolTest, InvalidPoolsAreRefused)
{
    MemPool* named = NamedPoolCreate("CT_TEXT");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(PoolCellAlloc(named), nullptr); // a named pool has no cells
    EXPECT_EQ(PoolCellAlloc(nullptr), nullptr);
    PoolCellFree(nullptr, nullptr);
    PoolDestroy(nullptr);
    // The pool survives this call, so it still needs NamedPoolDestroy below to be released.
    PoolDestroy(named); // not a cell pool: left alone
    EXPECT_TRUE(PoolIsValid(named) == false);
    NamedPoolDestroy(named);
}

TEST(PoolTest, ChunkFailureGivesNullAndThePoolStaysUsable)
{
    // At this size one cell fills a chunk, so each further cell needs the heap. Creating the pool
    // makes no chunk yet, which is why the very first cell can fail.
    MemPool* pool = PoolCreate("CELLS", 64000);
    ASSERT_NE(pool, nullptr);
    {
        ExhaustedHeap heap(0);
        EXPECT_EQ(PoolCellAlloc(pool), nullptr);
    }
    void* first = PoolCellAlloc(pool);
    ASSERT_NE(first, nullptr);
    {
        ExhaustedHeap heap(0);
        EXPECT_EQ(PoolCellAlloc(pool), nullptr); // the only chunk is full
    }
    EXPECT_NE(PoolCellAlloc(pool), nullptr);
    // Two cells succeeded and two requests failed, so a count of 2 shows that a failed request
    // leaves no chunk behind.
    EXPECT_EQ(SListCount(&pool->chunks), 2);
    PoolDestroy(pool);
}

// Arenas hand out zeroed, 8-aligned pieces that never overlap, from blocks
// that grow; a request larger than any block gets a block of its own.
TEST(ArenaTest, PiecesAreZeroedAlignedAndApart)
{
    // A zeroed arena is ready for use; there is no create call.
    MemArena arena{};
    const int64_t sizes[] = {1, 7, 8, 100, 64016, 70000, 300000, 9 * 1024 * 1024, 24, 5};
    std::vector<std::pair<unsigned char*, int64_t>> pieces;
    int64_t handedOut = 0;
    for (int round = 0; round < 20; round++) {
        for (int64_t size : sizes) {
            auto* p = static_cast<unsigned char*>(ArenaAlloc(&arena, size));
            ASSERT_NE(p, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << size;
            EXPECT_TRUE(AllZero(p, static_cast<size_t>(size))) << size;
            // The mark is the piece's index modulo 250 plus 1, so it runs from 1 to 250 and is
            // never 0. Piece 250 gets 1 again.
            memset(p, static_cast<int>(pieces.size() % 250) + 1, static_cast<size_t>(size));
            pieces.emplace_back(p, size);
            // Sizes are summed rounded, as pieces start on multiples of 8. One round comes to
            // 9871360 bytes, twenty to 197427200.
            handedOut += MemRoundUp8(static_cast<int32_t>(size));
        }
    }
    // Checked only after the last allocation, so that a later piece written over an earlier one
    // shows up.
    for (size_t i = 0; i < pieces.size(); i++) {
        const auto [p, size] = pieces[i];
        const unsigned char mark = static_cast<unsigned char>(i % 250 + 1);
        EXPECT_TRUE(p[0] == mark && p[size - 1] == mark) << "piece " << i << " was overwritten";
    }
    // Block heads and the tails of full blocks are all the arena adds.
    EXPECT_GE(ArenaBytes(&arena), handedOut);
    EXPECT_LE(ArenaBytes(&arena), handedOut + handedOut / 10);
    ArenaRelease(&arena);
    EXPECT_EQ(ArenaBytes(&arena), 0);
    EXPECT_EQ(arena.newest, nullptr);
    // Released, the arena is empty and usable again.
    auto* again = static_cast<unsigned char*>(ArenaAlloc(&arena, 40));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(AllZero(again, 40));
    ArenaRelease(&arena);
}

// An arena refuses a size of 0, whereas MemAlloc and NamedPoolAlloc return a block for it.
TEST(ArenaTest, BadSizesAndAnExhaustedHeapGiveNull)
{
    MemArena arena{};
    EXPECT_EQ(ArenaAlloc(&arena, 0), nullptr);
    EXPECT_EQ(ArenaAlloc(&arena, -8), nullptr);
    EXPECT_EQ(ArenaAlloc(&arena, int64_t{1} << 40), nullptr);
    EXPECT_EQ(ArenaAlloc(nullptr, 8), nullptr);
    {
        ExhaustedHeap heap(0);
        EXPECT_EQ(ArenaAlloc(&arena, 8), nullptr);
    }
    EXPECT_EQ(ArenaBytes(&arena), 0);
    {
        // Blocks made by a replaced heap serve as well and are freed by it.
        ExhaustedHeap heap(1);
        // This takes the single heap request allowed; the next piece succeeds only because it
        // needs no new block.
        void* first = ArenaAlloc(&arena, 16);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(ArenaAlloc(&arena, 16), nullptr); // from the same block
        EXPECT_EQ(ArenaAlloc(&arena, 1024 * 1024), nullptr); // needs a second
        EXPECT_GE(ArenaBytes(&arena), 32); // two pieces and the block's head
        // With at most 64 bytes above the two pieces, a large unused rest of the block cannot be
        // part of the figure.
        EXPECT_LE(ArenaBytes(&arena), 32 + 64);
    }
    // The size refused above now succeeds, so the failure did not spoil the arena.
    EXPECT_NE(ArenaAlloc(&arena, 1024 * 1024), nullptr);
    ArenaRelease(&arena);
}

TEST(NamedPoolTest, BlocksChainToThePoolAndDropWithIt)
{
    MemPool* pool = NamedPoolCreate("CT_TEXT");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->cellSize, 0);
    auto* a = static_cast<char*>(NamedPoolAlloc(pool, 5));
    auto* b = static_cast<char*>(NamedPoolAlloc(pool, 300));
    auto* c = static_cast<char*>(NamedPoolAlloc(pool, 0));
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(AllZero(b, 300));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    EXPECT_EQ(SListCount(&pool->blocks), 3);
    // Only the block is passed, yet it leaves the chain of its pool, so a block can be traced back
    // to its owner. The other two are left for the pool's destruction.
    NamedPoolFree(b);
    EXPECT_EQ(SListCount(&pool->blocks), 2);
    NamedPoolDestroy(pool);
}

TEST(NamedPoolTest, AllocFromInvalidPoolOrExhaustedHeapIsNull)
{
    EXPECT_EQ(NamedPoolAlloc(nullptr, 8), nullptr);
    MemPool* pool = NamedPoolCreate("P");
    ASSERT_NE(pool, nullptr);
    {
        ExhaustedHeap heap(0);
        EXPECT_EQ(NamedPoolAlloc(pool, 8), nullptr);
    }
    // A failed allocation must not leave an entry in the chain.
    EXPECT_EQ(SListCount(&pool->blocks), 0);
    NamedPoolDestroy(pool);
}

} // namespace
