/*
 * Creates, fills, finds and frees macro variables whose cells, array blocks and texts come from
 * pools of the context. An array is itself a variable: its count says how many elements hang in
 * its chain of blocks, and appending, indexing and freeing all rely on that count. Null arguments
 * give a null or empty answer, or no action.
 */
#include "macro/macro_vars.h"

#include <cstring>

#include "core/memory.h"
#include "macro/macro_context.h"

MacroVar* VarNew(MacroCtx* ctx, const char* name)
{
    if (ctx == nullptr || name == nullptr)
        return nullptr;
    if (strlen(name) > MACRO_NAME_MAX) {
        const MacroSrcRec* src = ctx->curSrc;
        if (src != nullptr)
            MacroErrorFmt(ctx, src->file.c_str(), src->line, ctx->column, "VarNew: name too long: %s", name);
        else
            MacroErrorFmt(ctx, "Unknown file", 1, 1, "VarNew: name too long: %s", name);
        return nullptr;
    }
    auto* var = static_cast<MacroVar*>(PoolCellAlloc(ctx->varPool));
    if (var != nullptr)
        var->name.Set(name);
    return var;
}

// The variable is not taken out of any list here, so a listed one has to be unlinked by the
// caller. Elements are variables too and go through the same function.
void VarFree(MacroCtx* ctx, MacroVar* var)
{
    if (ctx == nullptr || var == nullptr)
        return;
    NamedPoolFree(var->value);
    auto* block = static_cast<MacroArrayBlock*>(SListNext(&var->blocks));
    // The last block may be part full, so the remaining count ends the loop: 73 elements are freed
    // as 50 and then 23.
    int32_t left = var->count;
    while (block != nullptr) {
        MacroArrayBlock* next = block->next;
        for (int i = 0; i < MACRO_ARRAY_BLOCK && left > 0; i++, left--)
            VarFree(ctx, block->elements[i]);
        PoolCellFree(ctx->blockPool, block);
        block = next;
    }
    PoolCellFree(ctx->varPool, var);
}

MacroVar* VarArrayAppend(MacroCtx* ctx, MacroVar* array)
{
    if (ctx == nullptr || array == nullptr)
        return nullptr;
    // Place 0 means no block yet or a full last one: count 50 opens a second block, count 73 uses
    // slot 23 of the last.
    int32_t place = array->count % MACRO_ARRAY_BLOCK;
    auto* block = static_cast<MacroArrayBlock*>(ListNext(&array->blocks));
    if (place == 0) {
        block = static_cast<MacroArrayBlock*>(PoolCellAlloc(ctx->blockPool));
        if (block == nullptr)
            return nullptr;
        SListAppend(&array->blocks, block);
    }
    MacroVar* element = VarNew(ctx, array->name.c_str());
    if (element == nullptr)
        return nullptr;
    element->type = array->type;
    element->isGlobal = array->isGlobal;
    element->isPointer = array->isPointer;
    element->isElement = 1;
    block->elements[place] = element;
    array->count++;
    return element;
}

MacroVar* VarFind(MacroCtx* ctx, ListHead* list, const char* name)
{
    if (ctx == nullptr || name == nullptr)
        return nullptr;
    // Tested before the list, so RESULT is found even when the list is null.
    if (strcmp(name, "RESULT") == 0)
        return ctx->result;
    if (list == nullptr)
        return nullptr;
    for (auto* var = static_cast<MacroVar*>(SListNext(list)); var != nullptr;
         var = static_cast<MacroVar*>(ListNext(var))) {
        if (strcmp(var->name.c_str(), name) == 0)
            return var;
    }
    return nullptr;
}

MacroVar* VarArrayElement(MacroCtx* ctx, MacroVar* array, int32_t index)
{
    if (ctx == nullptr || array == nullptr || index < 0 || index >= array->count)
        return nullptr;
    auto* block = static_cast<MacroArrayBlock*>(SListNext(&array->blocks));
    // Index 120 steps over two blocks and reads slot 20 of the third.
    for (int32_t b = index / MACRO_ARRAY_BLOCK; b > 0 && block != nullptr; b--)
        block = block->next;
    return block != nullptr ? block->elements[index % MACRO_ARRAY_BLOCK] : nullptr;
}

void VarSetString(MacroCtx* ctx, MacroVar* var, const char* text)
{
    if (ctx == nullptr || var == nullptr)
        return;
    if (text == nullptr || text[0] == '\0') {
        if (var->value != nullptr)
            var->value[0] = '\0';
        return;
    }
    size_t length = strlen(text);
    // The strict comparison leaves a byte for the terminator: capacity 8 takes seven characters.
    // memmove allows a text that lies inside the value itself.
    if (var->value != nullptr && length < static_cast<size_t>(var->capacity)) {
        memmove(var->value, text, length + 1);
        return;
    }
    int32_t capacity = MemRoundUp8(static_cast<int32_t>(length) + 1);
    auto* block = static_cast<char*>(NamedPoolAlloc(ctx->textPool, capacity));
    if (block == nullptr)
        return;
    // The copy comes before the free because text may point into the old value.
    memcpy(block, text, length + 1);
    NamedPoolFree(var->value);
    var->value = block;
    var->capacity = capacity;
}

const char* VarText(const MacroVar* var)
{
    return (var != nullptr && var->value != nullptr) ? var->value : "";
}
