/*
 * Checks the doubly linked and the singly linked list functions on small stack items that carry
 * their node inside them. The calls take and return item addresses while the heads store node
 * addresses, and the two agree because the node sits at the start of the item. Each test builds
 * its own zeroed head, so no state passes between tests.
 */
#include "core/lists.h"

#include <gtest/gtest.h>

namespace {

// The node must stay the first member: the walks cast a node pointer straight back to Item, which
// would read the wrong bytes if anything came before it.
struct Item {
    ListNode links;
    int value;
};

struct SItem {
    SListNode link;
    int value;
};

TEST(ListTest, AppendedNodesReadThroughTheSharedWordPositions)
{
    ListHead list{};
    Item a{{}, 1}, b{{}, 2}, c{{}, 3};
    ListAppend(&list, &a);
    ListAppend(&list, &b);
    ListAppend(&list, &c);

    EXPECT_EQ(ListCount(&list), 3);
    EXPECT_EQ(SListNext(&list), &a); // word 0 of the head: first
    EXPECT_EQ(ListNext(&list), &c);  // word 1 of the head: last
    EXPECT_EQ(SListNext(&b), &a);    // word 0 of a node: previous
    EXPECT_EQ(ListNext(&b), &c);     // word 1 of a node: next
    EXPECT_EQ(SListNext(&a), nullptr);
    EXPECT_EQ(ListNext(&c), nullptr);
}

// Appending a again after its removal also shows that a node taken out can be reused without
// clearing it by hand.
TEST(ListTest, RemovingNodesKeepsEndsAndCount)
{
    ListHead list{};
    Item a{{}, 1}, b{{}, 2};
    ListAppend(&list, &a);
    ListRemove(&list, &a);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(list.count, 0);

    ListAppend(&list, &a);
    ListAppend(&list, &b);
    ListRemove(&list, &a);
    EXPECT_EQ(list.first, &b.links);
    EXPECT_EQ(list.last, &b.links);
    EXPECT_EQ(b.links.prev, nullptr);
    EXPECT_EQ(a.links.prev, nullptr);
    EXPECT_EQ(a.links.next, nullptr);
    EXPECT_EQ(list.count, 1);
}

// The list grows as b, then a b, then a b d, then a b c d. Values match the final positions, so
// one walk checks the whole order.
TEST(ListTest, InsertBeforeHandlesEmptyFirstAndMiddle)
{
    ListHead list{};
    Item a{{}, 1}, b{{}, 2}, c{{}, 3}, d{{}, 4};
    ListInsertBefore(&list, &d, &b); // empty list: appended whatever next is
    EXPECT_EQ(list.first, &b.links);
    ListInsertBefore(&list, &b, &a); // before the first: becomes first
    EXPECT_EQ(list.first, &a.links);
    ListAppend(&list, &d);
    ListInsertBefore(&list, &d, &c); // middle
    int expected[] = {1, 2, 3, 4};
    int i = 0;
    for (auto* n = list.first; n != nullptr; n = n->next)
        EXPECT_EQ(reinterpret_cast<Item*>(n)->value, expected[i++]);
    // Without this a walk that stopped early would pass, since the loop compares only the nodes it
    // reaches.
    EXPECT_EQ(i, 4);
    EXPECT_EQ(list.count, 4);
    // and backwards
    i = 3;
    for (auto* n = list.last; n != nullptr; n = n->prev)
        EXPECT_EQ(reinterpret_cast<Item*>(n)->value, expected[i--]);
}

// The pop of an empty list must leave the count at 0 rather than take it to -1.
TEST(ListTest, PrependAndPopHead)
{
    ListHead list{};
    EXPECT_EQ(ListPopHead(&list), nullptr);
    EXPECT_EQ(list.count, 0);
    Item a{{}, 1}, b{{}, 2};
    ListPrepend(&list, &a);
    ListPrepend(&list, &b);
    EXPECT_EQ(ListPopHead(&list), &b);
    EXPECT_EQ(ListPopHead(&list), &a);
    EXPECT_EQ(ListPopHead(&list), nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST(ListTest, NullListsAndNodesAreIgnored)
{
    ListHead list{};
    Item a{{}, 1};
    ListAppend(nullptr, &a);
    ListAppend(&list, nullptr);
    ListPrepend(nullptr, &a);
    ListRemove(&list, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(ListPopHead(nullptr), nullptr);
}

// The calls run in row order as the table is filled. Refused calls add nothing, so the last row
// removes from an empty list and gets 6; a node missing from a filled list gives 5 instead.
TEST(SListTest, ResultCodesForNullArguments)
{
    SList head{};
    SItem a{{}, 1};
    struct Case {
        int result;
        int expected;
    } cases[] = {
        {SListPush(nullptr, &a), 2},    {SListPush(&head, nullptr), 1},
        {SListAppend(nullptr, &a), 4},  {SListAppend(&head, nullptr), 3},
        {SListRemove(nullptr, &a), 8},  {SListRemove(&head, nullptr), 7},
        {SListRemove(&head, &a), 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

TEST(SListTest, PushOntoEmptySetsBothEnds)
{
    SList head{};
    SItem a{{}, 1};
    EXPECT_EQ(SListPush(&head, &a), 0);
    EXPECT_EQ(head.first, &a.link);
    EXPECT_EQ(head.last, &a.link);
}

TEST(SListTest, RemovingTheLastMakesItsPredecessorLast)
{
    SList head{};
    SItem a{{}, 1}, b{{}, 2}, c{{}, 3}, stranger{{}, 9};
    SListAppend(&head, &a);
    SListAppend(&head, &b);
    EXPECT_EQ(SListRemove(&head, &stranger), 5);
    EXPECT_EQ(SListCount(&head), 2);
    EXPECT_EQ(SListRemove(&head, &b), 0);
    EXPECT_EQ(head.last, &a.link);
    // Appending goes through last: had it still named the removed b, c would hang behind b and a
    // would not lead to c.
    SListAppend(&head, &c);
    EXPECT_EQ(a.link.next, &c.link);
    EXPECT_EQ(SListCount(&head), 2);
}

TEST(SListTest, InsertBeforeFirstMiddleAndMissing)
{
    SList head{};
    SItem a{{}, 1}, b{{}, 2}, c{{}, 3}, d{{}, 4}, missing{{}, 8};
    SListAppend(&head, &b);
    SListAppend(&head, &d);
    EXPECT_EQ(SListInsertBefore(&head, &b, &a), 0);
    EXPECT_EQ(SListInsertBefore(&head, &d, &c), 0);
    SItem extra{{}, 5};
    // The result is 0 although the target is absent, so it does not tell whether the item went in.
    // The walk does: an extra node of value 5 at the end would leave i at 6.
    EXPECT_EQ(SListInsertBefore(&head, &missing, &extra), 0); // not inserted
    int i = 1;
    for (auto* n = head.first; n != nullptr; n = n->next)
        EXPECT_EQ(reinterpret_cast<SItem*>(n)->value, i++);
    EXPECT_EQ(i, 5);
}

// Unlike ListRemove, which clears both links, a pop leaves the item pointing at its old successor,
// so a popped item's next says nothing about membership.
TEST(SListTest, PopLeavesTheNextWordAndEmptiesTheList)
{
    SList head{};
    SItem a{{}, 1}, b{{}, 2};
    SListAppend(&head, &a);
    SListAppend(&head, &b);
    EXPECT_EQ(SListPop(&head), &a);
    EXPECT_EQ(a.link.next, &b.link);
    EXPECT_EQ(SListPop(&head), &b);
    EXPECT_EQ(SListPop(&head), nullptr);
    EXPECT_EQ(head.first, nullptr);
    EXPECT_EQ(SListCount(&head), 0);
}

} // namespace
