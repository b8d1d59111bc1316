// The session's dialog cache: every definition read so far (at most one per
// name), the dialog running now, and the window procedures the controls had
// before the dialog subclassed them. The session's dialog link holds it.
#pragma once

#include <cstdint>

#include "core/lists.h"

struct Session;
struct DlgDef;

// The control classes whose procedures are saved while subclassed.
enum DlgSavedProc : int {
    SAVED_BUTTON = 0,
    SAVED_COMBO_EDIT,
    SAVED_COMBO,
    SAVED_EDIT,
    SAVED_LIST,
    SAVED_SEPARATOR,
    SAVED_STATIC,
    SAVED_PROC_COUNT,
};

struct DlgCache {
    ListHead dialogs;
    DlgDef* current;
    void* savedProcs[SAVED_PROC_COUNT];
};

// A new empty cache record (MemAlloc), null when the heap is exhausted.
DlgCache* DlgCacheNew();
// The session's cache; null while no dialog was run.
DlgCache* DlgCacheOf(Session* session);
// The session's cache, created on first use.
DlgCache* DlgCacheEnsure(Session* session);
// The cached dialog of that (upper-case) name, or null.
DlgDef* DlgCacheFind(Session* session, const char* name);
void DlgCacheAppend(Session* session, DlgDef* dialog);
// Removes the dialog of that name (upper-cased here) and frees it; nothing
// when it is not cached.
void DlgCacheDrop(Session* session, const char* name);
// Removes and frees every cached dialog (after the dialog font changed).
void DlgCacheFreeAll(Session* session);
// The dialog running now, or null.
DlgDef* DlgCurrent(Session* session);
