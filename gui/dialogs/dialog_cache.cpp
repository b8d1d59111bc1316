// The per-session dialog cache.
#include "gui/dialogs/dialog_cache.h"

#include <cctype>
#include <cstring>

#include "core/memory.h"
#include "core/session.h"
#include "gui/dialogs/dialog_def.h"

// Keeps the dialog definitions of a session in a list hung on the session, so each lookup goes
// through DlgCacheOf and copes with a session that has no cache yet. Appending creates the cache
// on first use and makes the list the owner of the definition. Dropping or emptying unlinks a
// definition before DlgDefFree releases it, and the cache record itself stays in place.
DlgCache* DlgCacheNew()
{
    return static_cast<DlgCache*>(MemAlloc(static_cast<int64_t>(sizeof(DlgCache))));
}

DlgCache* DlgCacheOf(Session* session)
{
    return session != nullptr ? static_cast<DlgCache*>(SessCurDialog(session)) : nullptr;
}

DlgCache* DlgCacheEnsure(Session* session)
{
    DlgCache* cache = DlgCacheOf(session);
    if (cache == nullptr && session != nullptr) {
        cache = DlgCacheNew();
        SessSetCurDialog(session, cache);
    }
    return cache;
}

DlgDef* DlgCacheFind(Session* session, const char* name)
{
    DlgCache* cache = DlgCacheOf(session);
    if (cache == nullptr || name == nullptr)
        return nullptr;
    for (auto* d = static_cast<DlgDef*>(SListNext(&cache->dialogs)); d != nullptr;
         d = static_cast<DlgDef*>(ListNext(d)))
        if (strcmp(d->name.c_str(), name) == 0)
            return d;
    return nullptr;
}

void DlgCacheAppend(Session* session, DlgDef* dialog)
{
    DlgCache* cache = DlgCacheEnsure(session);
    if (cache != nullptr && dialog != nullptr)
        ListAppend(&cache->dialogs, dialog);
}

void DlgCacheDrop(Session* session, const char* name)
{
    if (name == nullptr)
        return;
    // Names are stored in upper case and compared exactly, so the name is folded first. Longer
    // names are cut at DLG_NAME_MAX, which leaves room for the terminator.
    char upper[DLG_NAME_MAX + 1];
    size_t n = 0;
    for (; name[n] != '\0' && n < DLG_NAME_MAX; n++)
        upper[n] = static_cast<char>(toupper(static_cast<unsigned char>(name[n])));
    upper[n] = '\0';
    DlgDef* dialog = DlgCacheFind(session, upper);
    if (dialog == nullptr)
        return;
    // Unlinked first, because the list link lies in the record that DlgDefFree releases.
    ListRemove(&DlgCacheOf(session)->dialogs, dialog);
    DlgDefFree(session, dialog);
}

void DlgCacheFreeAll(Session* session)
{
    DlgCache* cache = DlgCacheOf(session);
    if (cache == nullptr)
        return;
    // Taking the head each time avoids stepping on from a freed record.
    while (void* d = ListPopHead(&cache->dialogs))
        DlgDefFree(session, static_cast<DlgDef*>(d));
}

DlgDef* DlgCurrent(Session* session)
{
    DlgCache* cache = DlgCacheOf(session);
    return cache != nullptr ? cache->current : nullptr;
}
