/*
 * Implements an indexed array of object pointers, an owning variant and a two-way iterator over
 * it. TssCustomArray forwards storage to fArray, while TssArray also frees removed items when
 * fOwner is set. The iterator keeps only an index and asks the array for its count at each step,
 * so it follows later changes in size.
 */
#include "foundation/containers/ss_array.h"

#include <vector>

namespace wz {

TssCustomArray* TssCustomArray::Expand() {
  fArray.Expand();
  return this;
}

TObject* TssCustomArray::First() {
  if (Count() == 0) return nullptr;
  fIndex = 0;
  return GetObject(0);
}

TObject* TssCustomArray::Last() {
  if (Count() == 0) return nullptr;
  fIndex = Count() - 1;
  return GetObject(fIndex);
}

void TssCustomArray::Sort(const TssObjCompare& compare) {
  // Nil slots are not filtered out here, unlike in Find, so compare must cope with them if the
  // array holds any.
  fArray.Sort([&](void* a, void* b) { return compare(static_cast<TObject*>(a), static_cast<TObject*>(b)); });
}

int TssCustomArray::Find(TObject* item, const TssObjCompare& compare) const {
  for (int i = 0; i < fArray.Count(); ++i) {
    TObject* o = GetObject(i);
    if (o && compare(o, item) == 0) return i;
  }
  return -1;
}

// An owning array must hold an object only once, or it would be freed twice.
TssArray::~TssArray() {
  if (fOwner) {
    for (int i = 0; i < fArray.Count(); ++i) delete GetObject(i);
  }
}

void TssArray::SetCapacity(int value) { fArray.SetCapacity(value); }

void TssArray::SetCount(int value) {
  if (fOwner && value >= 0 && value < fArray.Count()) {
    // Items are freed only after the list has let go of them, so a destructor that looks at this
    // array meets no freed pointer.
    std::vector<TObject*> dropped;
    for (int i = value; i < fArray.Count(); ++i) dropped.push_back(GetObject(i));
    fArray.SetCount(value);
    for (TObject* o : dropped) delete o;
    return;
  }
  fArray.SetCount(value);
}

void TssArray::Clear() {
  std::vector<TObject*> dropped;
  if (fOwner)
    for (int i = 0; i < fArray.Count(); ++i) dropped.push_back(GetObject(i));
  fArray.Clear();
  for (TObject* o : dropped) delete o;
}

int TssArray::Add(TObject* item) { return fArray.Add(item); }

TObject* TssArray::Delete(int index) {
  TObject* item = GetObject(index);
  fArray.Delete(index);
  if (!fOwner) return item;
  delete item;
  return nullptr;
}

int TssArray::Remove(TObject* item) {
  int index = IndexOf(item);
  if (index < 0) return -1;
  fArray.Delete(index);
  if (fOwner) delete item;
  return index;
}

int TssArray::IndexOf(const TObject* item) const { return fArray.IndexOf(item); }

int TssArray::Insert(int index, TObject* item) {
  fArray.Insert(index, item);
  return index;
}

// The iterator keeps a plain pointer to this array and must not outlive it.
std::unique_ptr<TssArrayIterator> TssArray::CreateIterator() { return std::make_unique<TssArrayIterator>(this); }

bool TssArrayIterator::HasNext() { return FIndex < FArray->Count() - 1; }

TObject* TssArrayIterator::Next() {
  if (!HasNext()) return nullptr;
  return FArray->GetObject(++FIndex);
}

// Index 0 has nothing before it. After SetReverse(true) on three items FIndex is 3, and Prev
// yields items 2, 1 and 0.
bool TssArrayIterator::hasPrev() { return FIndex > 0 && FArray->Count() > 0; }

TObject* TssArrayIterator::Prev() {
  if (!hasPrev()) return nullptr;
  // The array may have shrunk since the last step.
  if (FIndex > FArray->Count()) FIndex = FArray->Count();
  return FArray->GetObject(--FIndex);
}

TObject* TssArrayIterator::First() {
  if (FArray->Count() == 0) return nullptr;
  FIndex = 0;
  return FArray->GetObject(0);
}

TObject* TssArrayIterator::Last() {
  if (FArray->Count() == 0) return nullptr;
  FIndex = FArray->Count() - 1;
  return FArray->GetObject(FIndex);
}

void TssArrayIterator::SetReverse(bool value) { FIndex = value ? FArray->Count() : -1; }

}  // namespace wz
