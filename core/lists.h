// Intrusive linked lists. Elements are records whose first words are their
// links; the lists never allocate.
//
// The word positions are shared on purpose: word 0 of a ListHead is its first
// node and word 0 of a ListNode its previous node; word 1 of a ListHead is its
// last node and word 1 of a ListNode its next node. SListNext reads word 0 and
// ListNext word 1 of whatever they are given, so SListNext(line) is the line
// above, SListNext(&lines) the first line and ListNext(&lines) the last one.
#pragma once

#include <cstdint>

struct ListNode {
    ListNode* prev;
    ListNode* next;
};

struct ListHead {
    ListNode* first;
    ListNode* last;
    int32_t count;
};

struct SListNode {
    SListNode* next;
};

struct SList {
    SListNode* first;
    SListNode* last;
};

// Doubly linked. Null lists and nodes are ignored.
void ListAppend(ListHead* list, void* node);
void ListPrepend(ListHead* list, void* node);
void ListInsertBefore(ListHead* list, void* nextNode, void* node);
void ListRemove(ListHead* list, void* node);
void* ListPopHead(ListHead* list);
int32_t ListCount(const ListHead* list);

// Word 1 of a node (its next) or of a head (its last node).
inline void* ListNext(const void* nodeOrHead)
{
    return static_cast<void* const*>(nodeOrHead)[1];
}

// Singly linked; results as codes (0 success).
enum SListResult : int {
    SLIST_OK = 0,
    SLIST_PUSH_NULL_NODE = 1,
    SLIST_PUSH_NULL_HEAD = 2,
    SLIST_APPEND_NULL_NODE = 3,
    SLIST_APPEND_NULL_HEAD = 4,
    SLIST_REMOVE_NOT_FOUND = 5,
    SLIST_REMOVE_EMPTY = 6,
    SLIST_REMOVE_NULL_NODE = 7,
    SLIST_REMOVE_NULL_HEAD = 8,
};

int SListPush(SList* head, void* node);
void* SListPop(SList* head);
int SListAppend(SList* head, void* node);
int SListInsertBefore(SList* head, void* nextNode, void* node);
int SListRemove(SList* head, void* node);
int32_t SListCount(const SList* head);

// Word 0 of a node (its next, or a ListNode's previous) or of a head (its first).
inline void* SListNext(const void* nodeOrHead)
{
    return static_cast<void* const*>(nodeOrHead)[0];
}
