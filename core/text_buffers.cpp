// Size-classed text buffers out of per-task slabs.
#include "text_buffers.h"

#include <algorithm>
#include <cstring>

#include "edit_task.h"
#include "memory.h"

struct TextBufSharedEntry {
    uint64_t key;
    char* text; // null: the entry is free
};

namespace {

// Twice the most texts kept: the table of shared texts stays half empty.
constexpr int32_t kSharedSlots = 2 * TEXTBUF_SHARED_MAX;
static_assert((kSharedSlots & (kSharedSlots - 1)) == 0, "the shared-text table is a power of two");

// Stands for every shared text: no slots, so nothing is ever written into
// or given back to it.
TextBufSlab g_sharedSlab = {};

uint32_t SharedSlot(uint64_t key)
{
    key ^= key >> 31;
    key *= 0x9e3779b97f4a7c15ull;
    key ^= key >> 29;
    return static_cast<uint32_t>(key) & (kSharedSlots - 1);
}

// Full slabs moved from the head of a chain to its tail in one allocation.
constexpr int kFullSlabRotations = 4;

char* SlotArea(TextBufSlab* slab)
{
    return reinterpret_cast<char*>(slab) + sizeof(TextBufSlab);
}

// Grows the class table to hold k classes; false when the heap refuses.
bool ClassTableGrow(TextBufTable* table, int32_t k)
{
    if (k <= table->classCount)
        return true;
    auto* grown = static_cast<SList*>(MemAlloc(static_cast<int64_t>(k) * sizeof(SList)));
    if (grown == nullptr)
        return false;
    if (table->classes != nullptr) {
        memcpy(grown, table->classes, static_cast<size_t>(table->classCount) * sizeof(SList));
        MemFree(table->classes);
    }
    table->classes = grown;
    table->classCount = k;
    return true;
}

char* TakeSlot(TextBufSlab* slab)
{
    int32_t slots = std::min(TEXTBUF_MAX_SIZE / slab->slotSize, TEXTBUF_SLAB_SLOTS);
    for (int32_t i = slab->lowestFree; i < slots; i++) {
        if (slab->inUse[i] == 0) {
            slab->inUse[i] = 1;
            slab->lowestFree = static_cast<uint8_t>(i + 1);
            slab->freeSlots--;
            return SlotArea(slab) + static_cast<size_t>(i) * slab->slotSize;
        }
    }
    return nullptr;
}

} // namespace

char* TextBufAlloc(EditTask* task, int32_t size, TextBufSlab** slabOut, char** bufferOut)
{
    if (slabOut != nullptr)
        *slabOut = nullptr;
    if (bufferOut != nullptr)
        *bufferOut = nullptr;
    if (task == nullptr || size < 1 || size > TEXTBUF_MAX_SIZE)
        return nullptr;
    int32_t k = (size + 7) / 8;
    int32_t slotSize = 8 * k;
    TextBufTable* table = &task->textBufs;
    if (!ClassTableGrow(table, k))
        return nullptr;
    SList* chain = &table->classes[k - 1];
    // Full slabs met at the head go to the tail, so slabs with room come
    // to the front; a few at most per call, so a chain of full slabs (a
    // large file being read, or every line of it growing) costs no walk
    // over the whole chain: a new slab is taken instead.
    TextBufSlab* slab = reinterpret_cast<TextBufSlab*>(chain->first);
    for (int rotations = 0; slab != nullptr && slab->freeSlots == 0; rotations++) {
        if (rotations == kFullSlabRotations || chain->first == chain->last) {
            slab = nullptr;
            break;
        }
        SListAppend(chain, SListPop(chain));
        slab = reinterpret_cast<TextBufSlab*>(chain->first);
    }
    char* buffer = nullptr;
    if (slab != nullptr) {
        buffer = TakeSlot(slab);
    } else {
        int32_t slots = std::min(TEXTBUF_MAX_SIZE / slotSize, TEXTBUF_SLAB_SLOTS);
        slab = static_cast<TextBufSlab*>(ArenaAlloc(&table->arena, static_cast<int64_t>(sizeof(TextBufSlab)) +
                                                                       static_cast<int64_t>(slots) * slotSize));
        if (slab == nullptr)
            return nullptr;
        slab->slotSize = slotSize;
        slab->freeSlots = slots;
        SListPush(chain, slab);
        buffer = TakeSlot(slab);
    }
    if (slabOut != nullptr)
        *slabOut = slab;
    if (bufferOut != nullptr)
        *bufferOut = buffer;
    return buffer;
}

void TextBufFree(EditTask* task, TextBufSlab* slab, char* buffer)
{
    if (slab == nullptr || buffer == nullptr || slab == &g_sharedSlab)
        return;
    ptrdiff_t offset = buffer - SlotArea(slab);
    int32_t slots = std::min(TEXTBUF_MAX_SIZE / slab->slotSize, TEXTBUF_SLAB_SLOTS);
    ptrdiff_t index = offset >= 0 ? offset / slab->slotSize : -1;
    if (index < 0 || index >= slots || offset % slab->slotSize != 0 || slab->inUse[index] != 1) {
        TaskMessage(task, "Tried to free textbuf which was not allocated, can't continue.", 1, 2);
        return;
    }
    slab->inUse[index] = 0;
    if (index < slab->lowestFree)
        slab->lowestFree = static_cast<uint8_t>(index);
    slab->freeSlots++;
}

void TextBufReleaseAll(EditTask* task)
{
    TextBufTable* table = &task->textBufs;
    ArenaRelease(&table->arena);
    MemFree(table->shared);
    table->shared = nullptr;
    table->sharedCount = 0;
    MemFree(table->classes);
    table->classes = nullptr;
    table->classCount = 0;
}

TextBufSlab* TextBufSharedSlab()
{
    return &g_sharedSlab;
}

char* TextBufShared(EditTask* task, uint64_t key, int32_t size, bool* fresh)
{
    *fresh = false;
    if (task == nullptr || size < 1 || size > TEXTBUF_MAX_SIZE)
        return nullptr;
    TextBufTable* table = &task->textBufs;
    if (table->shared == nullptr) {
        table->shared = static_cast<TextBufSharedEntry*>(MemAlloc(kSharedSlots * sizeof(TextBufSharedEntry)));
        if (table->shared == nullptr)
            return nullptr;
    }
    uint32_t slot = SharedSlot(key);
    while (table->shared[slot].text != nullptr) {
        if (table->shared[slot].key == key)
            return table->shared[slot].text;
        slot = (slot + 1) & (kSharedSlots - 1);
    }
    if (table->sharedCount >= TEXTBUF_SHARED_MAX)
        return nullptr;
    auto* text = static_cast<char*>(ArenaAlloc(&table->arena, size));
    if (text == nullptr)
        return nullptr;
    table->shared[slot].key = key;
    table->shared[slot].text = text;
    table->sharedCount++;
    *fresh = true;
    return text;
}
