// The three cache switches of the dialog-test panel, shared by both
// programs: each switch field and the setting it shows and sets. How a
// switch is held in its field differs between the programs and comes in as
// a function.
#pragma once

struct Session;

struct DlgTestCacheRow {
    const char* field;
    const char* setting;
};
inline constexpr int DLGTEST_CACHE_COUNT = 3;
const DlgTestCacheRow* DlgTestCaches();

// Sets each field from its setting: setBool gets "TRUE" or "FALSE".
void DlgTestCachesShow(Session* session, void (*setBool)(Session* session, const char* field, const char* value));
// Sets each setting to the "TRUE" or "FALSE" that getBool reads from its
// field, and keeps it in the main profile.
void DlgTestCachesStore(Session* session, const char* (*getBool)(Session* session, const char* field));
