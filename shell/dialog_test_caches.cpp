// The cache switches of the dialog-test panel.
#include "shell/dialog_test_caches.h"

#include "core/variables.h"

namespace {

// Show and Store both walk this table, so a row added here serves both directions;
// DLGTEST_CACHE_COUNT must grow with it.
constexpr DlgTestCacheRow kCaches[DLGTEST_CACHE_COUNT] = {
    {"DlgTest.CacheDialogs", "ZCACHE.DIALOGS"},
    {"DlgTest.CacheMacros", "ZCACHE.MACROS"},
    {"DlgTest.CacheMenus", "ZCACHE.MENUS"},
};

} // namespace

const DlgTestCacheRow* DlgTestCaches()
{
    return kCaches;
}

void DlgTestCachesShow(Session* session, void (*setBool)(Session* session, const char* field, const char* value))
{
    if (session == nullptr || setBool == nullptr)
        return;
    // VarIsTrue reduces whatever the setting holds to exactly one of the two texts.
    for (const DlgTestCacheRow& row : kCaches)
        setBool(session, row.field, VarIsTrue(session, row.setting) ? "TRUE" : "FALSE");
}

void DlgTestCachesStore(Session* session, const char* (*getBool)(Session* session, const char* field))
{
    if (session == nullptr || getBool == nullptr)
        return;
    // Each setting is overwritten and marked persistent, whether or not its switch was changed.
    for (const DlgTestCacheRow& row : kCaches) {
        VarSetValue(session, row.setting, getBool(session, row.field));
        VarSetPersist(session, row.setting, 1);
    }
}
