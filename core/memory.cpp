// Guarded blocks, named pools and cell pools.
#include "memory.h"

#include <cstdlib>
#include <cstring>

#include "fixed_text.h"
#include "platform.h"

namespace {

constexpr char kTag[4] = {'T', 'A', 'G', '\0'};
constexpr char kTrailer[4] = {'E', 'N', 'D', '\0'};

// Largest user size a block may describe: its 32-bit total must hold it.
constexpr int64_t kMaxUserSize = INT32_MAX - 64;

void* DefaultHeapAlloc(size_t bytes) { return malloc(bytes); }
MemHeapAllocFn g_heapAlloc = DefaultHeapAlloc;

void* HeapAlloc(size_t bytes)
{
    void* p = g_heapAlloc(bytes);
    if (p != nullptr)
        memset(p, 0, bytes);
    return p;
}

// Header of a guarded block; the user part follows, 8-aligned.
struct BlockHeader {
    char tag[4];
    uint32_t total; // whole allocation: header + user part + trailer
};
static_assert(sizeof(BlockHeader) == 8);

// Header of a named-pool block; the user part follows, 8-aligned.
struct NamedBlockHeader {
    NamedBlockHeader* next; // link in the pool's block list
    MemPool* pool;          // cleared when the block is freed
    uint32_t total;
    uint32_t pad;
};
static_assert(sizeof(NamedBlockHeader) % 8 == 0);

BlockHeader* HeaderOf(const void* p)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(p)) - sizeof(BlockHeader));
}

bool GuardsIntact(const BlockHeader* h)
{
    if (memcmp(h->tag, kTag, 4) != 0)
        return false;
    if (h->total < sizeof(BlockHeader) + 4)
        return false;
    const char* trailer = reinterpret_cast<const char*>(h) + h->total - 4;
    return memcmp(trailer, kTrailer, 4) == 0;
}

NamedBlockHeader* NamedHeaderOf(void* p)
{
    return reinterpret_cast<NamedBlockHeader*>(static_cast<char*>(p) - sizeof(NamedBlockHeader));
}

char* CellArea(PoolChunk* chunk)
{
    return reinterpret_cast<char*>(chunk) + sizeof(PoolChunk);
}

// The head of an arena block; what is handed out follows it.
struct ArenaBlock {
    ArenaBlock* older;
    bool fromHeap; // made by a replaced heap allocator (tests), not of pages
};
static_assert(sizeof(ArenaBlock) % 8 == 0);

// The first block of an arena is small, so a small owner takes little; each
// new one doubles the last, up to a size that keeps the unused tail of a
// block a small share of it. A block's pages are brought in a step at a
// time as it is handed out, so its unused part holds no memory.
constexpr int64_t kArenaFirstBlock = 64 * 1024;
constexpr int64_t kArenaLargestBlock = 8 * 1024 * 1024;
constexpr int64_t kArenaPrefaultStep = 256 * 1024;

ArenaBlock* ArenaBlockNew(int64_t bytes)
{
    // A heap allocator put in place by a test decides whether there is
    // memory, as it does for every other allocator.
    if (g_heapAlloc != DefaultHeapAlloc) {
        auto* block = static_cast<ArenaBlock*>(HeapAlloc(static_cast<size_t>(bytes)));
        if (block != nullptr)
            block->fromHeap = true;
        return block;
    }
    return static_cast<ArenaBlock*>(PlatPagesAlloc(static_cast<size_t>(bytes)));
}

PoolChunk* PoolChunkAdd(MemPool* pool)
{
    auto* chunk = static_cast<PoolChunk*>(ArenaAlloc(&pool->arena, sizeof(PoolChunk) + MEM_CHUNK_BYTES));
    if (chunk == nullptr)
        return nullptr;
    chunk->capacity = MEM_CHUNK_BYTES / pool->cellSize;
    SListAppend(&pool->chunks, chunk);
    return chunk;
}

MemPool* PoolHeaderCreate(const char* name)
{
    auto* pool = static_cast<MemPool*>(HeapAlloc(sizeof(MemPool)));
    if (pool == nullptr)
        return nullptr;
    memcpy(pool->tag, kTag, 4);
    TextCopyBounded(pool->name, sizeof pool->name, name);
    return pool;
}

bool PoolTagged(const MemPool* pool)
{
    return pool != nullptr && memcmp(pool->tag, kTag, 4) == 0;
}

} // namespace

static_assert(sizeof(PoolChunk) % 8 == 0);

void* ArenaAlloc(MemArena* arena, int64_t bytes)
{
    if (arena == nullptr || bytes <= 0 || bytes > kMaxUserSize)
        return nullptr;
    bytes = MemRoundUp8(static_cast<int32_t>(bytes));
    const int64_t need = static_cast<int64_t>(sizeof(ArenaBlock)) + bytes;
    if (need > kArenaLargestBlock / 4 && arena->newest != nullptr) {
        // A large piece gets a block of its own behind the newest, which
        // goes on handing out: its free tail is not given up for it.
        ArenaBlock* block = ArenaBlockNew(need);
        if (block == nullptr)
            return nullptr;
        auto* newest = static_cast<ArenaBlock*>(arena->newest);
        block->older = newest->older;
        newest->older = block;
        arena->older += need;
        char* piece = reinterpret_cast<char*>(block) + sizeof(ArenaBlock);
        if (!block->fromHeap)
            PlatPagesPrefault(piece, static_cast<size_t>(bytes));
        return piece;
    }
    if (arena->end - arena->free < bytes) {
        int64_t size = arena->lastBlock == 0 ? kArenaFirstBlock : arena->lastBlock * 2;
        if (size > kArenaLargestBlock)
            size = kArenaLargestBlock;
        if (size < need)
            size = need;
        ArenaBlock* block = ArenaBlockNew(size);
        if (block == nullptr)
            return nullptr;
        block->older = static_cast<ArenaBlock*>(arena->newest);
        arena->older += arena->lastBlock;
        arena->newest = block;
        arena->free = reinterpret_cast<char*>(block) + sizeof(ArenaBlock);
        arena->end = reinterpret_cast<char*>(block) + size;
        // A heap block is in memory already; a block of pages is not.
        arena->prefaulted = block->fromHeap ? arena->end : arena->free;
        arena->lastBlock = size;
    }
    void* p = arena->free;
    arena->free += bytes;
    if (arena->free > arena->prefaulted) {
        char* upTo = arena->free + kArenaPrefaultStep;
        if (upTo > arena->end || arena->end - upTo < kArenaPrefaultStep)
            upTo = arena->end;
        PlatPagesPrefault(arena->prefaulted, static_cast<size_t>(upTo - arena->prefaulted));
        arena->prefaulted = upTo;
    }
    return p;
}

void ArenaRelease(MemArena* arena)
{
    if (arena == nullptr)
        return;
    auto* block = static_cast<ArenaBlock*>(arena->newest);
    while (block != nullptr) {
        ArenaBlock* older = block->older;
        if (block->fromHeap)
            free(block);
        else
            PlatPagesFree(block);
        block = older;
    }
    *arena = MemArena{};
}

int64_t ArenaBytes(const MemArena* arena)
{
    if (arena == nullptr || arena->newest == nullptr)
        return 0;
    return arena->older + (arena->free - static_cast<const char*>(arena->newest));
}

void MemSetHeapAllocator(MemHeapAllocFn fn)
{
    g_heapAlloc = fn != nullptr ? fn : DefaultHeapAlloc;
}

int32_t MemRoundUp8(int32_t size)
{
    return (size + 7) / 8 * 8;
}

void* MemAlloc(int64_t size)
{
    if (size < 0 || size > kMaxUserSize)
        return nullptr;
    size_t user = static_cast<size_t>(MemRoundUp8(static_cast<int32_t>(size)));
    size_t total = sizeof(BlockHeader) + user + 4;
    auto* h = static_cast<BlockHeader*>(HeapAlloc(total));
    if (h == nullptr)
        return nullptr;
    memcpy(h->tag, kTag, 4);
    h->total = static_cast<uint32_t>(total);
    memcpy(reinterpret_cast<char*>(h) + total - 4, kTrailer, 4);
    return reinterpret_cast<char*>(h) + sizeof(BlockHeader);
}

void MemFree(void* p)
{
    if (p == nullptr)
        return;
    BlockHeader* h = HeaderOf(p);
    if (!GuardsIntact(h))
        return;
    h->tag[0] = '\0';
    free(h);
}

int32_t MemBlockSize(const void* p)
{
    if (p == nullptr)
        return -1;
    const BlockHeader* h = HeaderOf(p);
    if (!GuardsIntact(h))
        return -1;
    return static_cast<int32_t>(h->total - sizeof(BlockHeader) - 4);
}

MemPool* NamedPoolCreate(const char* name)
{
    return PoolHeaderCreate(name);
}

void* NamedPoolAlloc(MemPool* pool, int64_t size)
{
    if (!PoolTagged(pool) || size < 0 || size > kMaxUserSize)
        return nullptr;
    size_t user = static_cast<size_t>(MemRoundUp8(static_cast<int32_t>(size)));
    size_t total = sizeof(NamedBlockHeader) + user + 4;
    auto* h = static_cast<NamedBlockHeader*>(HeapAlloc(total));
    if (h == nullptr)
        return nullptr;
    h->pool = pool;
    h->total = static_cast<uint32_t>(total);
    SListAppend(&pool->blocks, h);
    memcpy(reinterpret_cast<char*>(h) + total - 4, kTrailer, 4);
    return reinterpret_cast<char*>(h) + sizeof(NamedBlockHeader);
}

void NamedPoolFree(void* p)
{
    if (p == nullptr)
        return;
    NamedBlockHeader* h = NamedHeaderOf(p);
    if (!PoolTagged(h->pool) || h->total < sizeof(NamedBlockHeader) + 4)
        return;
    const char* trailer = reinterpret_cast<const char*>(h) + h->total - 4;
    if (memcmp(trailer, kTrailer, 4) != 0)
        return;
    SListRemove(&h->pool->blocks, h);
    h->pool = nullptr;
    free(h);
}

void NamedPoolDestroy(MemPool* pool)
{
    if (!PoolTagged(pool))
        return;
    auto* h = reinterpret_cast<NamedBlockHeader*>(pool->blocks.first);
    while (h != nullptr) {
        NamedBlockHeader* next = h->next;
        h->pool = nullptr;
        free(h);
        h = next;
    }
    memset(pool, 0, sizeof *pool);
    free(pool);
}

bool PoolIsValid(const MemPool* pool)
{
    return PoolTagged(pool) && pool->cellSize != 0;
}

MemPool* PoolCreate(const char* name, int32_t cellSize)
{
    if (name == nullptr || *name == '\0' || cellSize < 1 || cellSize > MEM_CHUNK_BYTES)
        return nullptr;
    MemPool* pool = PoolHeaderCreate(name);
    if (pool == nullptr)
        return nullptr;
    pool->cellSize = MemRoundUp8(cellSize);
    return pool;
}

void* PoolCellAlloc(MemPool* pool)
{
    if (!PoolIsValid(pool))
        return nullptr;
    if (pool->chunks.first == nullptr && PoolChunkAdd(pool) == nullptr)
        return nullptr;
    if (pool->freeCells.first != nullptr) {
        auto* cell = static_cast<SListNode*>(SListPop(&pool->freeCells));
        cell->next = nullptr;
        return cell;
    }
    // Cells never go back to their chunk and a chunk is only added when all
    // others are full, so every chunk but the last is full: the first chunk
    // with room, if any, is the last one.
    PoolChunk* chunk = reinterpret_cast<PoolChunk*>(pool->chunks.last);
    if (chunk->handedOut >= chunk->capacity && (chunk = PoolChunkAdd(pool)) == nullptr)
        return nullptr;
    char* cell = CellArea(chunk) + static_cast<size_t>(chunk->handedOut) * pool->cellSize;
    chunk->handedOut++;
    return cell;
}

void PoolCellFree(MemPool* pool, void* cell)
{
    if (cell == nullptr || !PoolIsValid(pool))
        return;
    memset(cell, 0, static_cast<size_t>(pool->cellSize));
    SListAppend(&pool->freeCells, cell);
}

void PoolDestroy(MemPool* pool)
{
    if (!PoolIsValid(pool))
        return;
    ArenaRelease(&pool->arena);
    memset(pool, 0, sizeof *pool);
    free(pool);
}
