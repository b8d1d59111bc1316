// The variable store: prefix lists of named text values.
#include "variables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory.h"
#include "messages.h"
#include "session.h"

namespace {

char g_emptyText[1] = {'\0'};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool NameIsValid(const char* name)
{
    return name != nullptr && IsAsciiLetter(name[0]) && strnlen(name, VAR_NAME_MIN) >= VAR_NAME_MIN;
}

// The stored form of a name: its first 63 characters, a-z upper-cased.
void NameNormalise(const char* name, char* out)
{
    int i = 0;
    for (; i < VAR_NAME_MAX && name[i] != '\0'; i++) {
        char c = name[i];
        out[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    out[i] = '\0';
}

int32_t ParseLeadingInt(const char* text)
{
    return static_cast<int32_t>(strtol(text, nullptr, 10));
}

} // namespace

VarStore* VarStoreCreate()
{
    return static_cast<VarStore*>(MemAlloc(sizeof(VarStore)));
}

VarNode* VarFindOrCreate(Session* session, const char* name)
{
    if (session == nullptr)
        return nullptr;
    if (session->varStore == nullptr) {
        session->varStore = VarStoreCreate();
        if (session->varStore == nullptr)
            return nullptr;
    }
    if (!NameIsValid(name)) {
        char shown[VAR_NAME_MAX + 1];
        snprintf(shown, sizeof shown, "%s", name != nullptr ? name : "");
        MsgOutFmt(session, 1, 2, "Varname must start with a..z and have length >= 3, got '%s'", shown);
        return nullptr;
    }
    char key[VAR_NAME_MAX + 1];
    NameNormalise(name, key);

    VarStore* store = session->varStore;
    ListHead* list = nullptr;
    for (int i = 0; i < VAR_LIST_COUNT; i++) {
        ListHead* candidate = &store->lists[i];
        if (candidate->first == nullptr) {
            list = candidate;
            break;
        }
        auto* first = reinterpret_cast<VarNode*>(candidate->first);
        if (memcmp(first->name, key, VAR_NAME_MIN) == 0) {
            list = candidate;
            break;
        }
    }
    if (list == nullptr) {
        MsgOut(session, "Out of var lists", 1, 3);
        return nullptr;
    }
    for (ListNode* n = list->first; n != nullptr; n = n->next) {
        auto* node = reinterpret_cast<VarNode*>(n);
        if (strcmp(node->name, key) == 0)
            return node;
    }
    auto* node = static_cast<VarNode*>(MemAlloc(sizeof(VarNode)));
    if (node == nullptr)
        return nullptr;
    memcpy(node->name, key, sizeof node->name);
    ListAppend(list, node);
    int32_t len = static_cast<int32_t>(strlen(key));
    if (len > store->longestName)
        store->longestName = len;
    return node;
}

const char* VarGetValue(Session* session, const char* name)
{
    VarNode* node = VarFindOrCreate(session, name);
    if (node == nullptr || node->value == nullptr)
        return g_emptyText;
    return node->value;
}

int32_t VarSetValue(Session* session, const char* name, const char* value)
{
    VarNode* node = VarFindOrCreate(session, name);
    if (node == nullptr) {
        MsgOutFmt(session, 1, 2, "VarSetValue: unable to access variable %s", name != nullptr ? name : "");
        return 0;
    }
    if (value == nullptr || value[0] == '\0') {
        if (node->value != nullptr)
            node->value[0] = '\0';
        return 0;
    }
    size_t n = strlen(value);
    if (n + 1 > static_cast<size_t>(INT32_MAX - 32)) {
        MsgOutFmt(session, 1, 2, "VarSetValue: unable to access variable %s", node->name);
        return 0;
    }
    if (node->value != nullptr && static_cast<int32_t>(n + 1) > node->capacity) {
        MemFree(node->value);
        node->value = nullptr;
        node->capacity = 0;
    }
    if (node->value == nullptr) {
        int32_t capacity = static_cast<int32_t>((n + 16) / 16 * 16);
        node->value = static_cast<char*>(MemAlloc(capacity));
        if (node->value == nullptr) {
            MsgOutFmt(session, 1, 3, "VarSetValue: unable to access variable %s", node->name);
            return 0;
        }
        node->capacity = capacity;
    }
    memcpy(node->value, value, n + 1);
    return static_cast<int32_t>(n + 1);
}

VarNode* VarSetPersist(Session* session, const char* name, int flag)
{
    VarNode* node = VarFindOrCreate(session, name);
    if (node == nullptr) {
        MsgOutFmt(session, 1, 2, "VarSetPersist: unable to access variable %s", name != nullptr ? name : "");
        return nullptr;
    }
    node->persist = flag;
    return node;
}

void VarDelete(Session* session, const char* name)
{
    VarNode* node = VarFindOrCreate(session, name);
    if (node == nullptr)
        return;
    node->persist = 0;
    if (node->value != nullptr)
        node->value[0] = '\0';
}

void VarPushValue(Session* session, const char* stem, const char* value)
{
    char name[VAR_NAME_MAX + 32];
    snprintf(name, sizeof name, "%s.SIZE", stem);
    int32_t size = ParseLeadingInt(VarGetValue(session, name));
    if (size < VAR_STEM_SIZE_MIN || size > VAR_STEM_SIZE_MAX) {
        MsgOutFmt(session, 1, 2, "Var %s.SIZE must be set within range %d..%d, VarPushValue ignored", stem,
                  VAR_STEM_SIZE_MIN, VAR_STEM_SIZE_MAX);
        return;
    }
    VarSetValue(session, "VSTACKTEMP.1", value);

    snprintf(name, sizeof name, "%s.0", stem);
    int32_t count = ParseLeadingInt(VarGetValue(session, name));
    if (count > size)
        count = size;
    for (int32_t i = 1; i <= count; i++) {
        snprintf(name, sizeof name, "%s.%d", stem, i);
        if (strcmp(VarGetValue(session, name), value != nullptr ? value : "") != 0)
            continue;
        if (i == 1)
            return;
        VarSetValue(session, name, "");
        break;
    }

    int32_t n = 1;
    char temp[32];
    for (int32_t i = 1; i <= size && n < size; i++) {
        snprintf(name, sizeof name, "%s.%d", stem, i);
        const char* entry = VarGetValue(session, name);
        if (entry[0] == '\0')
            continue;
        n++;
        snprintf(temp, sizeof temp, "VSTACKTEMP.%d", n);
        VarSetValue(session, temp, entry);
    }
    snprintf(name, sizeof name, "%s.0", stem);
    VarSetInt(session, name, n);
    for (int32_t i = 1; i <= n; i++) {
        snprintf(name, sizeof name, "%s.%d", stem, i);
        snprintf(temp, sizeof temp, "VSTACKTEMP.%d", i);
        VarSetValue(session, name, VarGetValue(session, temp));
    }
}

VarNode* VarIterFirst(Session* session)
{
    VarStore* store = session != nullptr ? session->varStore : nullptr;
    if (store == nullptr)
        return nullptr;
    store->iterList = 0;
    store->iterNode = reinterpret_cast<VarNode*>(store->lists[0].first);
    return store->iterNode;
}

VarNode* VarIterNext(Session* session)
{
    VarStore* store = session != nullptr ? session->varStore : nullptr;
    if (store == nullptr || store->iterNode == nullptr)
        return nullptr;
    ListNode* next = store->iterNode->links.next;
    if (next == nullptr) {
        store->iterList++;
        if (store->iterList >= VAR_LIST_COUNT) {
            store->iterNode = nullptr;
            return nullptr;
        }
        next = store->lists[store->iterList].first;
    }
    store->iterNode = reinterpret_cast<VarNode*>(next);
    return store->iterNode;
}

int32_t VarGetInt(Session* session, const char* name)
{
    return ParseLeadingInt(VarGetValue(session, name));
}

bool VarIsTrue(Session* session, const char* name)
{
    return strcmp(VarGetValue(session, name), "TRUE") == 0;
}

void VarSetInt(Session* session, const char* name, int32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    VarSetValue(session, name, text);
}

void VarSetBoolField(Session* session, const char* variable, const char* value)
{
    const bool on = value != nullptr && strcmp(value, "TRUE") == 0;
    VarSetValue(session, variable, on ? SessBoolTrueText(session) : SessBoolFalseText(session));
}

const char* VarGetBoolField(Session* session, const char* variable)
{
    std::string value = VarGetValue(session, variable);
    for (char& c : value)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    VarSetValue(session, variable, value.c_str());
    return value == SessBoolTrueText(session) ? "TRUE" : "FALSE";
}

