/*
 * Checks the object array and the linked list: order, ownership, out-of-range indexes and the
 * iterators over both. TItem writes its key to a vector when it is destroyed, so a test can see
 * which items a container freed and in which order. The array raises an error for a bad index,
 * while the list ignores it or returns nil. The list also keeps a current position that First,
 * Next, Prev and Last move, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/containers/ss_array.h"
#include "foundation/containers/ss_list.h"

namespace wz {
namespace {

// An item that reports its destruction.
class TItem : public TObject {
  WZ_CLASS(TItem, TObject)

public:
  // The vector is not owned and must outlive the item, because the destructor writes to it.
  // Without one the item dies silently.
  TItem(int key, std::vector<int>* freed = nullptr) : Key(key), FFreed(freed) {}
  ~TItem() override {
    if (FFreed) FFreed->push_back(Key);
  }
  int Key;

private:
  std::vector<int>* FFreed;
};

// Nil gives -1, below the keys used here, so the end of a walk shows up in the results. Anything
// else must be a TItem, since the cast is not checked.
int Key(TObject* o) { return o ? static_cast<TItem*>(o)->Key : -1; }
int ByKey(TObject* a, TObject* b) { return Key(a) - Key(b); }

// Walks with the list's own position and leaves it past the end. A nil item would end the walk
// early.
std::vector<int> Keys(TssCustomList& l) {
  std::vector<int> out;
  for (TObject* o = l.First(); o; o = l.Next()) out.push_back(Key(o));
  return out;
}

TEST(SsArrayTest, OwningArrayFreesWhatItDrops) {
  // Declared outside the block, so that it still exists when the array's destructor frees the last
  // items.
  std::vector<int> freed;
  {
    TssArray a;
    a.SetIsOwner(true);
    for (int k : {0, 1, 2, 3}) a.Add(new TItem(k, &freed));
    // An owning array frees the item, so there is no pointer left to return.
    EXPECT_EQ(a.Delete(1), nullptr);
    EXPECT_EQ(freed, std::vector<int>{1});
    TItem outsider(99);
    // An object that is not in the array gives -1 and is not freed. This one is on the stack, so
    // freeing it would be an error.
    EXPECT_EQ(a.Remove(&outsider), -1);
    a.SetCount(1);
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
    a.Add(new TItem(4, &freed));
    EXPECT_EQ(a.Remove(a.GetObject(1)), 1);
    a.Add(new TItem(5, &freed));
  }
  // Item 1 went by Delete, 2 and 3 by SetCount, 4 by Remove, and 0 and 5 with the array.
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3, 4, 0, 5}));
}

TEST(SsArrayTest, NonOwningArrayAndLookups) {
  TItem a(3), b(1), c(2);
  TssArray arr;
  EXPECT_EQ(arr.First(), nullptr);
  EXPECT_EQ(arr.Last(), nullptr);
  arr.Add(&a);
  arr.Add(nullptr);
  arr.Add(&b);
  EXPECT_EQ(arr.Insert(0, &c), 0);
  TItem probe(1);
  // The array is now c, a, nil, b, and the probe matches b by key, not by address.
  EXPECT_EQ(arr.Find(&probe, ByKey), 3);  // the nil entry is skipped
  EXPECT_EQ(arr.Delete(0), &c);
  // Without Pack the nil entry, with key -1, would sort to the front and First would return it.
  arr.Pack();
  arr.Sort(ByKey);
  EXPECT_EQ(arr.First(), &b);
  EXPECT_EQ(arr.Last(), &a);
  EXPECT_EQ(arr.IndexOf(&a), 1);
  EXPECT_THROW(arr.GetObject(2), EListError);
  EXPECT_THROW(arr.SetObject(-1, &a), EListError);
  EXPECT_THROW(arr.Insert(5, &a), EListError);
  arr.Clear();
  EXPECT_EQ(arr.Count(), 0);
}

TEST(SsArrayTest, Iterator) {
  TssArray empty;
  auto e = empty.CreateIterator();
  EXPECT_FALSE(e->HasNext());
  EXPECT_EQ(e->Next(), nullptr);
  EXPECT_EQ(e->First(), nullptr);

  TItem i0(0), i1(1), i2(2);
  TssArray arr;
  for (TItem* i : {&i0, &i1, &i2}) arr.Add(i);
  auto it = arr.CreateIterator();
  std::vector<int> forward;
  while (it->HasNext()) forward.push_back(Key(it->Next()));
  EXPECT_EQ(forward, (std::vector<int>{0, 1, 2}));
  // After the full forward walk, Prev returns the items from the last to the first and then nil.
  it->SetReverse(true);
  std::vector<int> back;
  for (int n = 0; n < 4; ++n) back.push_back(Key(it->Prev()));
  EXPECT_EQ(back, (std::vector<int>{2, 1, 0, -1}));
  EXPECT_EQ(Key(it->Last()), 2);
}

TEST(SsIteratorTest, BaseRaisesForMissingOperations) {
  // Only the two pure operations are supplied, so the other calls reach the base class, which
  // raises an error naming the operation.
  struct OnlyForward : TssIterator {
    bool HasNext() override { return false; }
    TObject* Next() override { return nullptr; }
  } it;
  try {
    it.Prev();
    FAIL();
  } catch (const EssIterator& e) {
    EXPECT_EQ(e.Message(), u"Prev is not implemented");
  }
  EXPECT_THROW(it.hasPrev(), EssIterator);
  EXPECT_THROW(it.First(), EssIterator);
  EXPECT_THROW(it.Last(), EssIterator);
}

TEST(SsListTest, SortedAddKeepsEqualItemsInOrder) {
  TItem a(3), b(1), c(2), d(1);
  TssList l(ByKey);
  for (TItem* i : {&a, &b, &c, &d}) l.Add(i);
  EXPECT_EQ(Keys(l), (std::vector<int>{1, 1, 2, 3}));
  // Equal items keep the order in which they were added: b came before d, and both have key 1.
  EXPECT_EQ(l.GetItem(0), &b);
  EXPECT_EQ(l.GetItem(1), &d);
  l.Insert(0, &a);  // ignores the order
  EXPECT_EQ(Keys(l), (std::vector<int>{3, 1, 1, 2, 3}));
}

TEST(SsListTest, OutOfRangeOperationsDoNothing) {
  TItem a(0), b(1), x(9);
  TssList l;
  l.Add(&a);
  l.Add(&b);
  EXPECT_EQ(l.GetItem(-1), nullptr);
  EXPECT_EQ(l.GetItem(2), nullptr);
  EXPECT_EQ(l.Delete(2), nullptr);
  EXPECT_EQ(l.Delete(-1), nullptr);
  // An insert may use any index from 0 to Count, here 2, so 3 and -1 are ignored. The other
  // operations stop at Count - 1.
  l.Insert(3, &x);
  l.Insert(-1, &x);
  l.Exchange(0, 2);
  l.Move(-1, 1);
  EXPECT_EQ(Keys(l), (std::vector<int>{0, 1}));
  l.Insert(2, &x);  // Count appends
  EXPECT_EQ(Keys(l), (std::vector<int>{0, 1, 9}));
  EXPECT_EQ(l.Last(), &x);
}

TEST(SsListTest, WalkingPastTheEnds) {
  TItem a(0), b(1);
  TssList l;
  EXPECT_EQ(l.Prev(), nullptr);  // empty list, from the sentinel
  l.Add(&a);
  l.Add(&b);
  EXPECT_EQ(l.First(), &a);
  EXPECT_EQ(l.Next(), &b);
  EXPECT_EQ(l.Next(), nullptr);
  EXPECT_EQ(l.Next(), nullptr);
  // However often Next is called past the end, a single Prev returns to the last item.
  EXPECT_EQ(l.Prev(), &b);
  EXPECT_EQ(l.Prev(), &a);
  EXPECT_EQ(l.Prev(), nullptr);  // head cell
  EXPECT_EQ(l.Prev(), nullptr);  // stays there
  EXPECT_EQ(l.Next(), &a);
}

TEST(SsListTest, ExchangeAndMoveRelinkAndKeepTheLastCell) {
  std::vector<TItem> items;
  // The list stores pointers to these items, so the vector is filled before any address is taken
  // and does not grow afterwards.
  for (int k = 0; k < 4; ++k) items.emplace_back(k);
  // Exchange swaps two cells, and the neighbours 2 and 3 are tried in both orders. Move takes a
  // cell out and puts it at the target index: from 0 to 3 turns 0, 1, 2, 3 into 1, 2, 3, 0.
  // Several cases change the last cell, which Add relies on.
  struct Case {
    bool exchange;
    int a, b;
    std::vector<int> order;
  } cases[] = {
      {true, 2, 3, {0, 1, 3, 2}},  {true, 3, 2, {0, 1, 3, 2}},  {true, 0, 3, {3, 1, 2, 0}},
      {true, 1, 1, {0, 1, 2, 3}},  {false, 0, 3, {1, 2, 3, 0}}, {false, 3, 0, {3, 0, 1, 2}},
      {false, 1, 2, {0, 2, 1, 3}}, {false, 2, 1, {0, 2, 1, 3}}, {false, 3, 2, {0, 1, 3, 2}},
  };
  for (const auto& c : cases) {
    TssList l;
    for (auto& i : items) l.Add(&i);
    if (c.exchange)
      l.Exchange(c.a, c.b);
    else
      l.Move(c.a, c.b);
    EXPECT_EQ(Keys(l), c.order) << c.exchange << c.a << c.b;
    EXPECT_EQ(Key(l.Last()), c.order.back()) << c.exchange << c.a << c.b;
    TItem extra(7);
    l.Add(&extra);  // appends after the true last cell
    EXPECT_EQ(Key(l.GetItem(4)), 7);
    EXPECT_EQ(l.Count(), 5);
    // The extra item dies before the list at the end of each round, so it is taken out first.
    l.Extract(&extra);
  }
}

TEST(SsListTest, OwnershipRemoveAndExtract) {
  std::vector<int> freed;
  auto* keep = new TItem(2, &freed);
  {
    TssList l;
    l.SetOwnsObjects(true);
    auto* one = new TItem(1, &freed);
    l.Add(new TItem(0, &freed));
    l.Add(one);
    l.Add(keep);
    // Extract hands the item back without freeing it, even from an owning list, so the test must
    // delete it itself. Remove frees the item and returns nil here, but returns the item when the
    // list is not the owner.
    EXPECT_EQ(l.Extract(keep), keep);
    EXPECT_EQ(l.Remove(one), nullptr);
    EXPECT_EQ(freed, std::vector<int>{1});
    TItem stranger(5);
    EXPECT_EQ(l.Remove(&stranger), nullptr);
    EXPECT_EQ(l.IndexOf(&stranger), -1);
    EXPECT_TRUE(l.IsOwner());
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 0}));
  delete keep;

  TItem a(0);
  TssList plain;
  plain.Add(&a);
  EXPECT_EQ(plain.Remove(&a), &a);
  EXPECT_EQ(plain.Count(), 0);
  EXPECT_EQ(plain.Last(), nullptr);
}

TEST(SsListTest, DeletingTheCurrentCellKeepsAValidPosition) {
  std::vector<int> freed;
  TssList l;
  l.SetIsOwner(true);
  for (int k = 0; k < 3; ++k) l.Add(new TItem(k, &freed));
  EXPECT_EQ(Key(l.First()), 0);
  EXPECT_EQ(Key(l.Next()), 1);
  l.Delete(1);  // the position's cell
  // Deleting the current cell moves the position back to the cell before it, so Next returns the
  // item that followed the deleted one.
  EXPECT_EQ(Key(l.Next()), 2);
  l.Last();
  l.Delete(1);
  EXPECT_EQ(Key(l.Next()), -1);
  EXPECT_EQ(Key(l.Last()), 0);
  l.Clear();
  EXPECT_EQ(l.Next(), nullptr);
  EXPECT_EQ(l.Count(), 0);
}

TEST(SsListTest, Iterator) {
  TItem a(0), b(1);
  TssList l;
  l.Add(&a);
  l.Add(&b);
  auto it = l.CreateIterator();
  std::vector<int> seen;
  while (it->HasNext()) seen.push_back(Key(it->Next()));
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(Key(it->First()), 0);
  EXPECT_EQ(Key(it->Last()), 1);
  try {
    // At a real cell the iterator cannot look backwards and raises. Once it has run past the last
    // cell, hasPrev and Prev answer false and nil instead.
    it->hasPrev();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"TssSList.GetPrev not implementation");
  }
  EXPECT_EQ(it->Next(), nullptr);  // from the last cell to the sentinel
  EXPECT_FALSE(it->hasPrev());
  EXPECT_EQ(it->Prev(), nullptr);

  // Once cells are freed an older iterator stops instead of following them.
  auto stale = l.CreateIterator();
  stale->Next();
  l.Delete(1);
  EXPECT_FALSE(stale->HasNext());
  EXPECT_EQ(stale->Last(), nullptr);
  std::unique_ptr<TssListIterator> orphan;
  {
    TssList gone;
    gone.Add(&a);
    orphan = gone.CreateIterator();
  }
  // The list is gone although its item still exists, so the iterator must notice this without
  // touching the freed cells.
  EXPECT_EQ(orphan->Next(), nullptr);
  EXPECT_FALSE(orphan->HasNext());
}

TEST(SsListTest, SListCellHasNoBackLink) {
  TssSListCell cell;
  // Even nil is refused, since this kind of cell has no place for a back link.
  EXPECT_THROW(cell.SetPrev(nullptr), Exception);
  TssListCell plain;
  EXPECT_EQ(plain.Prev(), TssListCell::Sentinel());
  // The sentinel is its own successor and holds no item, so a walk that reaches it stays there and
  // goes on returning nil.
  EXPECT_EQ(TssListCell::Sentinel()->Next(), TssListCell::Sentinel());
  EXPECT_EQ(TssListCell::Sentinel()->Item(), nullptr);
}

}  // namespace
}  // namespace wz
