/*
 * Checks how the sparse containers count, shift, limit and stream their items, with no grid or
 * window involved. The pointer list and the pointer array hold made-up addresses, while the string
 * list also carries an object and makes a round trip through the property writer. Common to both
 * lists is that Count is the highest filled index plus one, so emptying the last item also drops
 * the gap below it.
 */
#include "ui/grids/sparse_lists.h"

#include <gtest/gtest.h>

#include "wzeinfo/errors.h"

namespace wz {
namespace {

// The tests only compare these pointers and never dereference them, so any small non-zero number
// will do as an item.
void* P(intptr_t v) { return reinterpret_cast<void*>(v); }

TEST(SparseListTest, CountFollowsTheHighestItemAndShiftsWithInsertAndDelete) {
  TSparseList list(TSPAQuantum::SPASmall);
  list.Put(0, P(1));
  list.Put(5, P(2));
  EXPECT_EQ(list.Count(), 6);
  list.Delete(0);
  EXPECT_EQ(list.Get(4), P(2));
  EXPECT_EQ(list.Get(0), nullptr);
  EXPECT_EQ(list.Count(), 5);
  // Index 4 held the only item left, so the count falls from 5 straight to 0, not to 4.
  list.Put(4, nullptr);
  EXPECT_EQ(list.Count(), 0);

  // Insert shifts up, beyond the end it extends the list; Delete beyond the end does nothing.
  list.Put(1, P(1));
  list.Put(2, P(2));
  list.Insert(1, P(9));
  EXPECT_EQ(list.Get(1), P(9));
  EXPECT_EQ(list.Get(3), P(2));
  EXPECT_EQ(list.Count(), 4);
  list.Insert(10, P(3));
  EXPECT_EQ(list.Count(), 11);
  list.Delete(20);
  EXPECT_EQ(list.Count(), 11);
  list.Move(1, 3);  // 9 goes behind 1 and 2
  EXPECT_EQ(list.Get(1), P(1));
  EXPECT_EQ(list.Get(3), P(9));

  std::vector<int> visited;
  // The walk skips empty index 0 and ends at the first non-zero result, which ForAll hands back;
  // the item at 10 is therefore not visited.
  int stop = list.ForAll([&](int index, void*) {
    visited.push_back(index);
    return index == 3 ? 7 : 0;
  });
  EXPECT_EQ(stop, 7);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST(SparseListTest, NegativeIndexesAndIndexesBeyondTheDirectoryRaiseTheListError) {
  TSparseList list(TSPAQuantum::SPASmall);
  try {
    list.Get(-1);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"リストのインデックスが範囲を超えています (-1)");
  }
  EXPECT_THROW(list.Put(-2, P(1)), EListError);
  EXPECT_THROW(list.Insert(-1, P(1)), EListError);
  list.Delete(-1);  // ignored

  struct Case {
    TSPAQuantum quantum;
    // For the small quantum this is 65535 * 16 - 1 = 1048559. One index further, a write raises
    // the error but a read just gives null.
    int last;  // the highest index the directory holds
  } cases[] = {{TSPAQuantum::SPASmall, 65535 * 16 - 1}, {TSPAQuantum::SPALarge, 65535 * 256 - 1}};
  for (const Case& c : cases) {
    TSparsePointerArray array(c.quantum);
    array.PutAt(c.last, P(1));
    EXPECT_EQ(array.GetAt(c.last), P(1));
    EXPECT_EQ(array.HighBound(), c.last);
    EXPECT_THROW(array.PutAt(c.last + 1, P(1)), EListError);
    EXPECT_EQ(array.GetAt(c.last + 1), nullptr);
  }
}

TEST(SparseListTest, StringListDropsEmptyItemsKeepsObjectsAndStreamsItsList) {
  TStringSparseList list(TSPAQuantum::SPASmall);
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  TObject tag;
  list.Put(3, u"三");
  list.PutObject(3, &tag);
  list.Put(3, u"");  // the object keeps the item
  EXPECT_EQ(list.GetObject(3), &tag);
  EXPECT_EQ(list.Count(), 4);
  list.PutObject(3, nullptr);
  list.Put(3, u"");  // neither string nor object: gone
  EXPECT_EQ(list.Count(), 0);
  list.PutObject(2, nullptr);  // nothing to keep
  EXPECT_EQ(list.Count(), 0);
  // Six writes give six notifications, although the last ones leave the list empty.
  EXPECT_EQ(changes, 6);

  list.Put(1, u"一");
  list.Put(7, u"七");
  list.Insert(0, u"零");
  EXPECT_EQ(list.Get(2), u"一");
  EXPECT_EQ(list.Get(8), u"七");
  EXPECT_EQ(list.Get(5), u"");
  TPropertyWriter writer;
  list.WriteProperties(writer);
  const TPropValue* stored = writer.Find(u"List");
  ASSERT_NE(stored, nullptr);
  // The count of stored items comes first, then an index and a string for each; the gaps are not
  // written.
  EXPECT_EQ(stored->Members, (std::vector<String>{u"3", u"0", u"零", u"2", u"一", u"8", u"七"}));

  TStringSparseList copy(TSPAQuantum::SPASmall);
  ASSERT_TRUE(copy.ReadProperty(u"List", *stored));
  EXPECT_EQ(copy.Count(), 9);
  EXPECT_EQ(copy.Get(0), u"零");
  EXPECT_EQ(copy.Get(2), u"一");
  EXPECT_EQ(copy.Get(8), u"七");
  EXPECT_FALSE(copy.ReadProperty(u"Other", *stored));
  // A list shorter than its count is a read error, not a crash.
  EXPECT_THROW(copy.ReadProperty(u"List", TPropValue::OfList({TPropValue::OfInt(2), TPropValue::OfInt(1)})),
               EReadError);
}

}  // namespace
}  // namespace wz
