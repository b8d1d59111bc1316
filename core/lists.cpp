// Doubly and singly linked intrusive lists.
#include "lists.h"

// Links caller-owned records into doubly linked lists, which keep a count, and singly linked ones,
// which are walked to be counted. Records arrive as untyped pointers and their first bytes are
// taken as the links, so one set of links can serve one list at a time. An empty list has both
// ends null, and the insert and remove paths keep the two ends in step. Nothing here locks or
// frees, so callers do both.
static ListNode* AsNode(void* p) { return static_cast<ListNode*>(p); }
static SListNode* AsSNode(void* p) { return static_cast<SListNode*>(p); }

void ListAppend(ListHead* list, void* p)
{
    ListNode* node = AsNode(p);
    if (list == nullptr || node == nullptr)
        return;
    if (list->last != nullptr) {
        list->last->next = node;
        node->prev = list->last;
        node->next = nullptr;
        list->last = node;
    } else {
        node->prev = node->next = nullptr;
        list->first = list->last = node;
    }
    list->count++;
}

void ListPrepend(ListHead* list, void* p)
{
    ListNode* node = AsNode(p);
    if (list == nullptr || node == nullptr)
        return;
    if (list->first != nullptr) {
        // The old first node must get its back link before list->first is overwritten, as that is
        // the only way to reach it here.
        list->first->prev = node;
        node->next = list->first;
        node->prev = nullptr;
        list->first = node;
    } else {
        node->prev = node->next = nullptr;
        list->first = list->last = node;
    }
    list->count++;
}

void ListInsertBefore(ListHead* list, void* nextNode, void* p)
{
    ListNode* node = AsNode(p);
    ListNode* n = AsNode(nextNode);
    if (list == nullptr || node == nullptr)
        return;
    // With no node to insert before, the new one goes to the end. The two delegated cases return
    // at once because ListAppend and ListPrepend already raise the count.
    if (list->first == nullptr || n == nullptr) {
        ListAppend(list, node);
        return;
    }
    if (n == list->first) {
        ListPrepend(list, node);
        return;
    }
    // From here n has a predecessor, so neither end of the list moves. With A, C and n = C, the
    // node takes A as prev and C as next, then both neighbours are pointed at it.
    node->prev = n->prev;
    node->next = n;
    if (n->prev != nullptr)
        n->prev->next = node;
    n->prev = node;
    list->count++;
}

// Unlinks in constant time from the node's own links. Membership is not checked, so the node must
// be in this very list, or the count goes wrong.
void ListRemove(ListHead* list, void* p)
{
    ListNode* node = AsNode(p);
    if (list == nullptr || node == nullptr)
        return;
    if (list->first == node && list->last == node) {
        list->first = list->last = nullptr;
    } else if (list->first == node) {
        list->first = node->next;
        if (list->first != nullptr)
            list->first->prev = nullptr;
    } else if (list->last == node) {
        list->last = node->prev;
        if (list->last != nullptr)
            list->last->next = nullptr;
    } else {
        if (node->prev != nullptr)
            node->prev->next = node->next;
        if (node->next != nullptr)
            node->next->prev = node->prev;
    }
    // Cleared last, since the branches above read these links to join the neighbours.
    node->prev = node->next = nullptr;
    list->count--;
}

void* ListPopHead(ListHead* list)
{
    if (list == nullptr || list->first == nullptr)
        return nullptr;
    ListNode* node = list->first;
    ListRemove(list, node);
    return node;
}

int32_t ListCount(const ListHead* list)
{
    return list != nullptr ? list->count : 0;
}

int SListPush(SList* head, void* p)
{
    SListNode* node = AsSNode(p);
    if (head == nullptr)
        return SLIST_PUSH_NULL_HEAD;
    if (node == nullptr)
        return SLIST_PUSH_NULL_NODE;
    node->next = head->first;
    // The first node pushed is also the tail, which SListAppend later links from.
    if (head->first == nullptr)
        head->last = node;
    head->first = node;
    return SLIST_OK;
}

// The returned node keeps its old next link; a caller that needs it null clears it, as
// PoolCellAlloc does.
void* SListPop(SList* head)
{
    if (head == nullptr || head->first == nullptr)
        return nullptr;
    SListNode* node = head->first;
    head->first = node->next;
    if (head->first == nullptr)
        head->last = nullptr;
    return node;
}

int SListAppend(SList* head, void* p)
{
    SListNode* node = AsSNode(p);
    if (head == nullptr)
        return SLIST_APPEND_NULL_HEAD;
    if (node == nullptr)
        return SLIST_APPEND_NULL_NODE;
    node->next = nullptr;
    // The first pointer decides emptiness, so last is followed only when there is a node behind
    // it.
    if (head->first == nullptr)
        head->first = node;
    else
        head->last->next = node;
    head->last = node;
    return SLIST_OK;
}

int SListInsertBefore(SList* head, void* nextNode, void* p)
{
    SListNode* node = AsSNode(p);
    SListNode* n = AsSNode(nextNode);
    if (head == nullptr || node == nullptr || n == nullptr)
        return SLIST_OK;
    if (head->first == n) {
        node->next = n;
        head->first = node;
        return SLIST_OK;
    }
    // Single links give no way back from n, so the predecessor is found by walking from the head.
    // The tail stays as it is because the new node always has n after it.
    for (SListNode* pred = head->first; pred != nullptr; pred = pred->next) {
        if (pred->next == n) {
            node->next = n;
            pred->next = node;
            break;
        }
    }
    return SLIST_OK;
}

int SListRemove(SList* head, void* p)
{
    SListNode* node = AsSNode(p);
    if (head == nullptr)
        return SLIST_REMOVE_NULL_HEAD;
    if (node == nullptr)
        return SLIST_REMOVE_NULL_NODE;
    if (head->first == nullptr)
        return SLIST_REMOVE_EMPTY;
    if (head->first == node) {
        // SListPop also clears last when this was the only node.
        SListPop(head);
        return SLIST_OK;
    }
    for (SListNode* pred = head->first; pred->next != nullptr; pred = pred->next) {
        if (pred->next == node) {
            pred->next = node->next;
            // Removing C from A, B, C makes B the tail; otherwise the next SListAppend would link
            // onto the removed node.
            if (head->last == node)
                head->last = pred;
            return SLIST_OK;
        }
    }
    return SLIST_REMOVE_NOT_FOUND;
}

int32_t SListCount(const SList* head)
{
    int32_t n = 0;
    if (head == nullptr)
        return 0;
    for (SListNode* p = head->first; p != nullptr; p = p->next)
        n++;
    return n;
}
