// The allocators every record comes from:
//  - guarded blocks (MemAlloc/MemFree): zeroed heap blocks with a tag in
//    front and a trailer behind, so a double or stray free is ignored;
//  - named pools: variable-size blocks chained to a pool and dropped with it;
//  - cell pools: fixed-size cells out of 64000-byte chunks, freed cells
//    reused oldest first, all released by one PoolDestroy;
//  - arenas: records that live as long as their owner, carved one after
//    the other out of large blocks of pages and released together.
// Text buffers of a task are in text_buffers.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lists.h"

constexpr int32_t MEM_CHUNK_BYTES = 64000;
constexpr size_t MEM_POOL_NAME_MAX = 31;

struct MemArena {
    void* newest;      // newest block; each block links to the one before it
    char* free;        // first byte of the newest block not handed out
    char* end;
    char* prefaulted;  // the pages of the newest block below this are in
    int64_t older;     // bytes of the blocks before the newest
    int64_t lastBlock; // bytes of the newest block: the next one doubles it
};

struct MemPool {
    SList chunks;     // PoolChunk records of a cell pool, oldest first
    SList blocks;     // blocks of a named pool, in allocation order
    SList freeCells;  // cells given back, freed longest ago first
    int32_t cellSize; // multiple of 8; 0 marks a named pool
    char tag[4];      // "TAG" while alive
    char name[MEM_POOL_NAME_MAX + 1];
    MemArena arena; // where the chunks of a cell pool come from
};

struct PoolChunk {
    PoolChunk* next;
    int32_t capacity; // cells that fit in MEM_CHUNK_BYTES
    int32_t handedOut;
    // MEM_CHUNK_BYTES of cells follow
};

int32_t MemRoundUp8(int32_t size);

// Zeroed user part of a new guarded block; null when the heap is exhausted
// or the size is negative or too large to describe.
void* MemAlloc(int64_t size);
// Frees a block from MemAlloc; a block whose guards are wrong (already
// freed, or not ours) is left alone. A null pointer is ignored.
void MemFree(void* p);
// Bytes of the user part of a live block (its size rounded up to 8), or -1.
int32_t MemBlockSize(const void* p);

// Zeroed, 8-aligned bytes out of an arena (a zeroed MemArena is an empty
// one); null when the system refuses a new block or bytes is not positive.
void* ArenaAlloc(MemArena* arena, int64_t bytes);
// Gives every block back; the arena is empty afterwards.
void ArenaRelease(MemArena* arena);
// Bytes the arena has taken up: its older blocks whole, and the newest as
// far as it is handed out.
int64_t ArenaBytes(const MemArena* arena);

MemPool* NamedPoolCreate(const char* name);
void* NamedPoolAlloc(MemPool* pool, int64_t size);
void NamedPoolFree(void* p);
void NamedPoolDestroy(MemPool* pool);

MemPool* PoolCreate(const char* name, int32_t cellSize);
void* PoolCellAlloc(MemPool* pool);
void PoolCellFree(MemPool* pool, void* cell);
void PoolDestroy(MemPool* pool);
bool PoolIsValid(const MemPool* pool);

// The raw heap behind every allocator. Tests replace it to simulate an
// exhausted heap; a null function restores the standard one.
using MemHeapAllocFn = void* (*)(size_t bytes);
void MemSetHeapAllocator(MemHeapAllocFn fn);
