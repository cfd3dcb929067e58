/*
 * Implements a singly linked object list and its iterator. A chain runs from an itemless head cell
 * to one shared end cell, so inserting or deleting at the front needs no special case. FLastCell
 * marks the tail, or the head cell when the list is empty, and each relinking has to keep it
 * right. Lists and their iterators share a generation counter, which tells an iterator when its
 * cell pointers may no longer be used.
 */
#include "foundation/containers/ss_list.h"

#include <limits>

#include "platform/rtl/exception.h"

namespace wz {

namespace {

// The counter starts at 0 and rises by one per freed cell, so in practice no live iterator has
// seen this value.
constexpr uint64_t ListGone = std::numeric_limits<uint64_t>::max();

}  // namespace

TssListCell::TssListCell(TObject* item) : FNextCell(Sentinel()), FItem(item) {}

TssListCell* TssListCell::Sentinel() {
  struct SentinelCell : TssListCell {
    // The tag constructor is needed because the public one calls Sentinel() and would re-enter the
    // initialisation of this static.
    SentinelCell() : TssListCell(Tag{}) {}
  };
  static SentinelCell sentinel;
  return &sentinel;
}

TssListCell::TssListCell(Tag) : FNextCell(this), FItem(nullptr) {}

void TssListCell::SetNext(TssListCell* cell) {
  if (this == Sentinel()) return;  // the end cell is never changed
  FNextCell = cell;
}

TssListCell* TssListCell::Prev() const { return Sentinel(); }
void TssListCell::SetPrev(TssListCell*) {}

TssListCell* TssSListCell::Prev() const { throw Exception(u"TssSList.GetPrev not implementation"); }
void TssSListCell::SetPrev(TssListCell*) { throw Exception(u"TssSList.SetPrev not implementation"); }

TssCustomList::TssCustomList()
    : FRootCell(std::make_unique<TssSListCell>()),
      FCurrCell(TssListCell::Sentinel()),
      FCellGeneration(std::make_shared<uint64_t>(0)) {
  // Set in the body because FLastCell is declared before FRootCell and would be initialised before
  // the head cell exists.
  FLastCell = FRootCell.get();
}

TssCustomList::TssCustomList(TssObjCompare compare) : TssCustomList() {
  FCompare = std::move(compare);
  // An empty compare function leaves the list unsorted.
  FSorted = static_cast<bool>(FCompare);
}

// Delete is pure virtual at this level, so a descendant must empty the list in its own destructor,
// as TssList does; only the head cell is freed here.
TssCustomList::~TssCustomList() { *FCellGeneration = ListGone; }

// Walks k + 1 links from the head cell, so the cost grows with k. With two items, k = 1 gives the
// second cell and k = 2 the sentinel.
TssListCell* TssCustomList::CellAt(int k) const {
  TssListCell* s = TssListCell::Sentinel();
  if (k < -1) return s;
  TssListCell* c = FRootCell.get();
  for (int i = 0; i <= k && c != s; ++i) c = c->Next();
  return c;
}

TssListCell* TssCustomList::FindCell(const TObject* item, int& index) const {
  TssListCell* s = TssListCell::Sentinel();
  index = 0;
  for (TssListCell* c = FRootCell->Next(); c != s; c = c->Next(), ++index)
    if (c->Item() == item) return c;
  index = -1;
  return nullptr;
}

void TssCustomList::Forget(TssListCell* cell, TssListCell* before) {
  // A position on the removed cell moves to the cell before it, so Next continues with the item
  // that followed.
  if (FCurrCell == cell) FCurrCell = before;
  ++*FCellGeneration;
}

TObject* TssCustomList::GetItem(int index) const {
  if (index < 0 || index >= FCount) return nullptr;
  return CellAt(index)->Item();
}

void TssCustomList::Clear() {
  while (FCount > 0) Delete(0);
  FLastCell = FRootCell.get();
  FCount = 0;
}

TObject* TssCustomList::Extract(TObject* item) {
  int index;
  if (!FindCell(item, index)) return nullptr;
  bool owner = FIsOwner;
  // With ownership off, Delete hands the item back instead of freeing it. The flag is restored on
  // an exception too, or the list would stop freeing its items.
  FIsOwner = false;
  try {
    Delete(index);
  } catch (...) {
    FIsOwner = owner;
    throw;
  }
  FIsOwner = owner;
  return item;
}

int TssCustomList::IndexOf(const TObject* item) const {
  int index;
  FindCell(item, index);
  return index;
}

TObject* TssCustomList::First() {
  FCurrCell = FRootCell->Next();
  return FCurrCell->Item();
}

TObject* TssCustomList::Last() {
  FCurrCell = FLastCell;
  return FCurrCell->Item();
}

TObject* TssCustomList::Next() {
  FCurrCell = FCurrCell->Next();
  return FCurrCell->Item();
}

TObject* TssCustomList::Prev() {
  // A TssSListCell raises here, which is why TssList overrides this method.
  FCurrCell = FCurrCell->Prev();
  return FCurrCell->Item();
}

TObject* TssCustomList::Remove(TObject* item) {
  int index;
  if (!FindCell(item, index)) return nullptr;
  return Delete(index);
}

std::unique_ptr<TssListIterator> TssCustomList::CreateIterator() const {
  return std::make_unique<TssListIterator>(FRootCell.get(), FLastCell, FCellGeneration);
}

TssList::TssList() = default;
TssList::TssList(TssObjCompare compare) : TssCustomList(std::move(compare)) {}
TssList::~TssList() { Clear(); }

// Finds the previous cell by walking from the head, so a full backward walk takes quadratic time.
// From the end cell it steps to the last item; from the first item it steps to the head cell and
// yields nil.
TObject* TssList::Prev() {
  TssListCell* s = TssListCell::Sentinel();
  for (TssListCell* c = FRootCell.get(); c != s; c = c->Next()) {
    if (c->Next() == FCurrCell) {
      FCurrCell = c;
      return c->Item();
    }
  }
  return nullptr;  // already at the head cell: stay there
}

void TssList::Add(TObject* item) {
  if (!FSorted) {
    auto* cell = new TssSListCell(item);
    FLastCell->SetNext(cell);
    FLastCell = cell;
    ++FCount;
    return;
  }
  // Stops at the first greater item, so equal ones keep their order of arrival: adding 3 to 1, 3,
  // 5 gives k = 2, just before 5.
  int k = 0;
  TssListCell* s = TssListCell::Sentinel();
  for (TssListCell* c = FRootCell->Next(); c != s; c = c->Next(), ++k)
    if (FCompare(c->Item(), item) > 0) break;
  Insert(k, item);
}

void TssList::Insert(int index, TObject* item) {
  TssListCell* p = CellAt(index - 1);
  // Nothing is linked in this case, so the item stays with the caller even if the list is an
  // owner.
  if (p == TssListCell::Sentinel()) return;
  auto* cell = new TssSListCell(item);
  cell->SetNext(p->Next());
  p->SetNext(cell);
  if (p == FLastCell) FLastCell = cell;
  ++FCount;
}

TObject* TssList::Delete(int index) {
  TssListCell* p = CellAt(index - 1);
  TssListCell* c = p->Next();
  if (c == TssListCell::Sentinel() || index < 0) return nullptr;
  p->SetNext(c->Next());
  if (c == FLastCell) FLastCell = p;
  --FCount;
  // Must come before the cell is freed, and the item goes last, when the list is already
  // consistent again. Nil can mean either a bad index or an item that was freed.
  Forget(c, p);
  TObject* item = c->Item();
  delete c;
  if (!FIsOwner) return item;
  delete item;
  return nullptr;
}

void TssList::Exchange(int index1, int index2) {
  TssListCell* s = TssListCell::Sentinel();
  TssListCell* p1 = CellAt(index1 - 1);
  TssListCell* c1 = p1->Next();
  TssListCell* p2 = CellAt(index2 - 1);
  TssListCell* c2 = p2->Next();
  if (c1 == s || c2 == s || index1 < 0 || index2 < 0) return;
  p1->SetNext(c2);
  p2->SetNext(c1);
  // These links are read only after the two above are set, which makes neighbours work. Exchanging
  // 0 and 1 in A, B, C leaves A pointing at itself for a moment, so n1 is A and B gets linked to
  // A, giving B, A, C. Read earlier, n1 would be B and B would point at itself.
  TssListCell* n1 = c1->Next();
  TssListCell* n2 = c2->Next();
  c1->SetNext(n2);
  c2->SetNext(n1);
  if (c1 == FLastCell)
    FLastCell = c2;
  else if (c2 == FLastCell)
    FLastCell = c1;
}

void TssList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex || curIndex < 0 || newIndex < 0) return;
  TssListCell* s = TssListCell::Sentinel();
  TssListCell* p = CellAt(curIndex - 1);
  TssListCell* c = p->Next();
  TssListCell* q = CellAt(newIndex - 1);
  TssListCell* n = q->Next();
  if (c == s || n == s) return;
  // Towards the end, c goes behind the cell at newIndex; towards the front, before it. So c lands
  // on newIndex both ways: in A, B, C, D, moving 0 to 2 gives B, C, A, D and moving 3 to 1 gives
  // A, D, B, C.
  if (curIndex < newIndex) {
    p->SetNext(c->Next());
    c->SetNext(n->Next());
    n->SetNext(c);
  } else {
    q->SetNext(c);
    p->SetNext(c->Next());
    c->SetNext(n);
  }
  // A tail cell can only move towards the front, which leaves its former predecessor as the tail.
  if (c == FLastCell)
    FLastCell = p;
  else if (c->Next() == s)
    FLastCell = c;
}

// FSeen reads the member, not the parameter that was moved from, and relies on FGeneration being
// declared before it.
TssListIterator::TssListIterator(TssListCell* root, TssListCell* last, std::shared_ptr<uint64_t> generation)
    : FRootCell(root), FCurrCell(root), FLastCell(last), FGeneration(std::move(generation)), FSeen(*FGeneration) {}

// Reads only the counter, which the iterator co-owns, so the check works even after the list is
// destroyed. Every method must make it before following a cell pointer.
bool TssListIterator::Valid() const { return *FGeneration == FSeen; }

bool TssListIterator::HasNext() { return Valid() && FCurrCell->Next() != TssListCell::Sentinel(); }

TObject* TssListIterator::Next() {
  if (!Valid()) return nullptr;
  FCurrCell = FCurrCell->Next();
  return FCurrCell->Item();
}

bool TssListIterator::hasPrev() {
  if (!Valid()) return false;
  return FCurrCell->Prev() != TssListCell::Sentinel();
}

TObject* TssListIterator::Prev() {
  if (!Valid()) return nullptr;
  FCurrCell = FCurrCell->Prev();
  return FCurrCell->Item();
}

TObject* TssListIterator::First() {
  if (!Valid()) return nullptr;
  FCurrCell = FRootCell->Next();
  return FCurrCell->Item();
}

TObject* TssListIterator::Last() {
  if (!Valid()) return nullptr;
  FCurrCell = FLastCell;
  return FCurrCell->Item();
}

}  // namespace wz
