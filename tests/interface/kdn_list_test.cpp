/*
 * Pins down how TKDN_List behaves as a list of fixed-size raw items whose size is given at
 * construction. The tests hand it Item records or plain int32_t values and read copies back, so
 * they see what the list really stored. Searching depends on call order: a compare callback must
 * be set before Sort or IndexOf, Sort then raises the Sorted flag, and adding an item or clearing
 * a filled list drops it again.
 */
#include "wzeinfo/kdn_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

struct Item {
  int32_t key;
  int32_t tag;
};

// The sign of the difference gives the order, so the difference of two keys must fit in int32_t;
// the keys compared here lie between 0 and 9.
int32_t CompareKeys(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key - static_cast<const Item*>(b)->key;
}

// The items die with the initializer list when the call ends, so this relies on Add taking a copy.
void AddItems(TKDN_List& list, std::initializer_list<Item> items) {
  for (const Item& it : items) list.Add(&it);
}

Item At(const TKDN_List& list, int32_t i) {
  Item out{};
  list.ItemByIndex(i, &out);
  return out;
}

TEST(KdnListTest, OwnsCopiesOfExactlyItsItemSize) {
  TKDN_List list(sizeof(int32_t));
  Item source{7, 99};
  EXPECT_EQ(list.Add(&source), 0);
  source.key = 8;  // the list holds a copy
  Item out{-1, -1};
  list.ItemByIndex(0, &out);
  EXPECT_EQ(out.key, 7);
  EXPECT_EQ(out.tag, -1) << "only Size() bytes are copied out";
  Item replacement{5, 5};
  list.Update(0, &replacement);
  EXPECT_EQ(*static_cast<int32_t*>(list.Items(0)), 5);
}

TEST(KdnListTest, InsertDeleteAndIndexErrors) {
  TKDN_List list(sizeof(Item));
  AddItems(list, {{1, 0}, {3, 0}});
  Item two{2, 0};
  list.Insert(1, &two);
  EXPECT_EQ(At(list, 1).key, 2);
  list.Delete(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(At(list, 0).key, 2);
  // Two items are left, so index 2 is one past the last and already out of range for Delete.
  EXPECT_THROW(list.Delete(2), EListError);
  EXPECT_THROW(list.Insert(5, &two), EListError);
  EXPECT_THROW(list.ItemByIndex(-1, &two), EListError);
  EXPECT_EQ(list.Count(), 2) << "a failed call changes nothing";
}

TEST(KdnListTest, SearchNeedsCompareCallback) {
  TKDN_List list(sizeof(Item));
  Item probe{1, 0};
  try {
    list.IndexOf(&probe);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"CompareItemsがありません");
  }
  EXPECT_THROW(list.Sort(), Exception);
}

TEST(KdnListTest, SortedSearchFindsLowestOfEqualItems) {
  TKDN_List list(sizeof(Item));
  list.SetCompareItems(&CompareKeys);
  AddItems(list, {{5, 0}, {2, 1}, {5, 2}, {9, 3}, {5, 4}, {1, 5}});
  list.Sort();
  EXPECT_TRUE(list.Sorted());
  Item five{5, 0};
  // Sorted, the keys are 1 2 5 5 5 9, so the lowest index holding a 5 is 2.
  EXPECT_EQ(list.IndexOf(&five), 2);
  Item missing{4, 0};
  EXPECT_EQ(list.IndexOf(&missing), -1);
  // A change returns the search to the linear scan, which still finds the new item.
  Item zero{0, 0};
  list.Add(&zero);
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(list.IndexOf(&zero), 6);
}

// A host's callback need not be a consistent order; sorting with it must stay inside the list.
int32_t AlwaysFirst(const void*, const void*) { return -1; }

TEST(KdnListTest, SortWithAnInconsistentCallbackKeepsEveryItem) {
  TKDN_List list(sizeof(Item));
  list.SetCompareItems(&AlwaysFirst);
  for (int32_t i = 0; i < 200; ++i) {
    Item it{i, 0};
    list.Add(&it);
  }
  list.Sort();
  ASSERT_EQ(list.Count(), 200);
  std::vector<bool> seen(200, false);
  // The keys run from 0 to 199 without repeats, so a doubled item would leave another key's slot
  // false.
  for (int32_t i = 0; i < 200; ++i) seen[At(list, i).key] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 200) << "no item lost or doubled";
}

TEST(KdnListTest, ClearAndAssign) {
  TKDN_List list(sizeof(Item));
  list.SetCompareItems(&CompareKeys);
  list.Sort();
  list.Clear();
  EXPECT_TRUE(list.Sorted()) << "clearing an empty list changes nothing";
  AddItems(list, {{1, 0}, {2, 0}});
  list.Sort();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_FALSE(list.Sorted());

  TKDN_List source(sizeof(int32_t));  // shorter items: the copies are zero-padded
  int32_t a = 4, b = 6;
  source.Add(&a);
  source.Add(&b);
  // Sorted first, so that Assign has a raised flag to drop.
  list.Sort();
  list.Assign(source);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.Sorted());
  EXPECT_EQ(At(list, 1).key, 6);
  EXPECT_EQ(At(list, 1).tag, 0);
}

}  // namespace
}  // namespace wz
