// Text buffers of a task: line texts and colour-attribute bytes in size
// classes of 8 bytes, handed out of slabs of at most 100 slots that belong
// to the task and are dropped only when the task is destroyed: the slabs
// are carved from an arena of the task and go with it.
#pragma once

#include <cstdint>

#include "lists.h"
#include "memory.h"

struct EditTask;

constexpr int32_t TEXTBUF_MAX_SIZE = 64000;
constexpr int32_t TEXTBUF_SLAB_SLOTS = 100;

struct TextBufSlab {
    TextBufSlab* next; // link in its size class
    int32_t slotSize;  // multiple of 8
    int32_t freeSlots;
    uint8_t inUse[TEXTBUF_SLAB_SLOTS];
    uint8_t lowestFree; // every slot below it is in use: the scan for a free one starts here
    uint8_t pad[3];
    // the slots follow
};
static_assert(sizeof(TextBufSlab) % 8 == 0);

struct TextBufSharedEntry;

// The size classes of a task: class k (slots of 8k bytes) at index k-1.
struct TextBufTable {
    SList* classes;
    int32_t classCount;
    MemArena arena;             // where the slabs and the shared texts come from
    TextBufSharedEntry* shared; // the shared texts by key; null until the first
    int32_t sharedCount;
};

// Most shared texts a task keeps; past them a caller uses a buffer of the
// line's own.
constexpr int32_t TEXTBUF_SHARED_MAX = 4096;

// Hands out a buffer of at least size bytes (1..64000); stores the slab and
// the buffer in the out arguments and returns the buffer. A size outside that
// range, or a heap that cannot supply a slab or the class table, gives null
// and leaves the outs null.
char* TextBufAlloc(EditTask* task, int32_t size, TextBufSlab** slab, char** buffer);
// Gives a buffer back to its slab; a slot not in use is reported and left.
void TextBufFree(EditTask* task, TextBufSlab* slab, char* buffer);
// Frees every slab of every class and the class table (task destroy).
void TextBufReleaseAll(EditTask* task);
// Slot size of a slab, the capacity of a buffer taken from it.
inline int32_t TextBufCapacity(const TextBufSlab* slab) { return slab != nullptr ? slab->slotSize : 0; }

// Read-only texts that many lines show alike (the placeholders of excluded
// lines: a hundred thousand of them may stand for runs of the same length).
// TextBufShared gives the text kept under key, or, the first time, size
// zeroed bytes for the caller to fill (fresh set); they stay until the task
// goes. Null when size is out of range, the task keeps TEXTBUF_SHARED_MAX
// texts already or the heap refuses. A line holding one has
// TextBufSharedSlab() as its slab: its capacity is 0, so whoever writes into
// the line takes a buffer of its own first, and giving it back does nothing.
char* TextBufShared(EditTask* task, uint64_t key, int32_t size, bool* fresh);
TextBufSlab* TextBufSharedSlab();
