// The variable store of a session: every setting (the Z variables), every
// dialog field and every history list is a named variable with a text value.
// A variable is created on first use, lives as long as the process and may be
// marked persistent so the main profile writer saves it at exit.
#pragma once

#include <cstdint>

#include "lists.h"

struct Session;

constexpr int VAR_NAME_MAX = 63;
constexpr int VAR_NAME_MIN = 3;
constexpr int VAR_LIST_COUNT = 400;
constexpr int VAR_STEM_SIZE_MIN = 4;
constexpr int VAR_STEM_SIZE_MAX = 32;

struct VarNode {
    ListNode links;   // in its prefix list
    char* value;      // MemAlloc'd; null until it first holds a non-empty value
    int32_t capacity; // bytes of the value buffer, a multiple of 16
    int32_t persist;  // 1: written to the main profile at exit
    char name[VAR_NAME_MAX + 1];
};

struct VarStore {
    ListHead lists[VAR_LIST_COUNT]; // one list per 3-character name prefix
    VarNode* iterNode;
    int32_t iterList;
    int32_t longestName;
};

VarStore* VarStoreCreate();
// The node of a name, created when absent; null for an invalid name or when
// every list holds another prefix (both reported).
VarNode* VarFindOrCreate(Session* session, const char* name);
// The value, "" for no value or an invalid name. Owned by the store; valid
// until the variable is set again.
const char* VarGetValue(Session* session, const char* name);
// Stores a copy; the bytes stored with the NUL, 0 for an empty value.
int32_t VarSetValue(Session* session, const char* name, const char* value);
VarNode* VarSetPersist(Session* session, const char* name, int flag);
// Clears the persist flag and empties the value; the variable stays.
void VarDelete(Session* session, const char* name);
// Puts value on top of the stem stack stem.1 .. stem.n (stem.0 the count,
// stem.SIZE the greatest count, 4..32): an equal older entry is removed and
// the oldest drops off a full stack.
void VarPushValue(Session* session, const char* stem, const char* value);
VarNode* VarIterFirst(Session* session);
VarNode* VarIterNext(Session* session);

// Helpers for settings: the leading decimal integer of a value (0 when
// none), and whether a value is exactly "TRUE".
int32_t VarGetInt(Session* session, const char* name);
bool VarIsTrue(Session* session, const char* name);
void VarSetInt(Session* session, const char* name, int32_t value);

// Boolean fields of ryx3270's panels hold the session's display texts (an
// "X" and a blank) where the settings hold "TRUE" and "FALSE": every
// crossing converts with these. Set shows the true text for "TRUE" and the
// false text for anything else; Get upper-cases the field in place (as a
// field is read) and answers "TRUE" when it is the true text, else "FALSE".
void VarSetBoolField(Session* session, const char* variable, const char* value);
const char* VarGetBoolField(Session* session, const char* variable);

