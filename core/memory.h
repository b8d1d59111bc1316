// The allocators every record comes from:
//  - guarded blocks (MemAlloc/MemFree): zeroed heap blocks with a tag in
//    front and a trailer behind, so a double or stray free is ignored;
//  - named pools: variable-size blocks chained to a pool and dropped with it;
//  - cell pools: fixed-size cells out of 64000-byte chunks, freed cells
//    reused oldest first, all released by one PoolDestroy.
// Text buffers of a task are in text_buffers.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lists.h"

constexpr int32_t MEM_CHUNK_BYTES = 64000;
constexpr size_t MEM_POOL_NAME_MAX = 31;

struct MemPool {
    SList chunks;     // PoolChunk records of a cell pool, oldest first
    SList blocks;     // blocks of a named pool, in allocation order
    SList freeCells;  // cells given back, freed longest ago first
    int32_t cellSize; // multiple of 8; 0 marks a named pool
    char tag[4];      // "TAG" while alive
    char name[MEM_POOL_NAME_MAX + 1];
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
