/*
 * Keeps pointers, and on top of them strings with objects, in sections made on demand, so that
 * wide gaps between used indexes cost little memory. The pointer array finds a slot by shift and
 * mask and tracks its highest filled index; the list adds a count and shifts items on insertion
 * and deletion. The string list holds a heap record for each stored item and frees it itself,
 * since the layers below only drop pointers. Streaming walks the stored records in index order and
 * reads them back through insertion.
 */
#include "ui/grids/sparse_lists.h"

#include "platform/rtl/number_text.h"
#include "wzeinfo/errors.h"

namespace wz {

void ListIndexError(int Index) {
  throw EListError(u"リストのインデックスが範囲を超えています (" + IntToStr(Index) + u")");
}

// ---- the array ----

TSparsePointerArray::TSparsePointerArray(TSPAQuantum Quantum)
    : indexMask(Quantum == TSPAQuantum::SPASmall ? 15 : 255),
      secShift(Quantum == TSPAQuantum::SPASmall ? 4 : 8),
      FSectionSize(Quantum == TSPAQuantum::SPASmall ? 16 : 256) {}

// The upper bits of Index pick the section, the lower ones the slot: with 16-slot sections, index
// 100 is section 6, slot 4. An index without a section reads as nil and allocates nothing.
void* TSparsePointerArray::GetAt(int Index) {
  if (Index == cachedIndex) return cachedPointer;
  void* item = nullptr;
  if (Index >= 0) {
    size_t section = static_cast<size_t>(Index) >> secShift;
    if (section < secDir.size() && secDir[section]) item = secDir[section][Index & indexMask];
  }
  cachedIndex = Index;
  cachedPointer = item;
  return item;
}

void*& TSparsePointerArray::MakeAt(int Index) {
  // With 16-slot sections the last index accepted is 65535 * 16 - 1 = 1048559.
  if (Index < 0 || (Index >> secShift) >= kMaxSections) ListIndexError(Index);
  size_t section = static_cast<size_t>(Index) >> secShift;
  if (section >= secDir.size()) secDir.resize(section + 1);
  if (!secDir[section]) secDir[section] = std::make_unique<void*[]>(FSectionSize);  // zero-filled
  if (FHighBound < Index) FHighBound = Index;
  // The caller writes through the returned reference, so a pointer cached for this index would go
  // stale; the next read has to look it up again.
  cachedIndex = -1;
  return secDir[section][Index & indexMask];
}

void TSparsePointerArray::PutAt(int Index, void* Item) {
  // Clearing an index that holds nothing stops here, so it makes no section and leaves HighBound
  // alone.
  if (!Item && !GetAt(Index)) return;
  MakeAt(Index) = Item;
  if (Item) return;
  // Steps down past empty slots and absent sections: with items at 3 and 40, clearing 40 takes
  // HighBound to 3, and clearing 3 as well takes it to -1.
  while (FHighBound >= 0) {
    size_t section = static_cast<size_t>(FHighBound) >> secShift;
    if (secDir[section] && secDir[section][FHighBound & indexMask]) break;
    --FHighBound;
  }
}

int TSparsePointerArray::ForAll(const TSPAApply& ApplyFunction) const {
  for (size_t s = 0; s < secDir.size(); ++s) {
    if (!secDir[s]) continue;
    for (int i = 0; i < FSectionSize; ++i)
      if (void* item = secDir[s][i])
        if (int result = ApplyFunction(static_cast<int>((s << secShift) + i), item)) return result;
  }
  return 0;
}

// ---- the list ----

TSparseList::TSparseList(TSPAQuantum Quantum)
    : FList(std::make_unique<TSparsePointerArray>(Quantum)), FQuantum(Quantum) {}

void* TSparseList::Get(int Index) {
  if (Index < 0) Error(Index);
  return FList->GetAt(Index);
}

void TSparseList::Put(int Index, void* Item) {
  if (Index < 0) Error(Index);
  FList->PutAt(Index, Item);
  // Taken from the array, so storing can also shorten the list: Put at 9 in an empty list gives
  // Count 10, and clearing 9 again gives 0.
  FCount = FList->HighBound() + 1;
}

void TSparseList::Insert(int Index, void* Item) {
  if (Index < 0) Error(Index);
  // Runs from the end down so that an item is read before its slot is overwritten.
  for (int i = FCount - 1; i >= Index; --i) FList->PutAt(i + 1, FList->GetAt(i));
  FList->PutAt(Index, Item);
  // Inserting past the end leaves a gap of nil: at 7 in a list of 3, Count becomes 8.
  if (FCount < Index) FCount = Index;
  ++FCount;
}

void TSparseList::Delete(int Index) {
  if (Index < 0 || Index >= FCount) return;
  for (int i = Index; i < FCount - 1; ++i) FList->PutAt(i, FList->GetAt(i + 1));
  // After the shift the last slot holds a duplicate, or the deleted item itself if that was the
  // last.
  FList->PutAt(FCount - 1, nullptr);
  --FCount;
}

void TSparseList::Exchange(int Index1, int Index2) {
  void* first = Get(Index1);
  Put(Index1, Get(Index2));
  Put(Index2, first);
}

void TSparseList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  // NewIndex counts in the list after the removal: in A B C D, Move(0, 2) gives B C A D.
  void* item = Get(CurIndex);
  Delete(CurIndex);
  Insert(NewIndex, item);
}

void TSparseList::Clear() {
  FList = std::make_unique<TSparsePointerArray>(FQuantum);
  FCount = 0;
}

// ---- the string list ----

TStringSparseList::TStringSparseList(TSPAQuantum Quantum) : FList(std::make_unique<TSparseList>(Quantum)) {}

TStringSparseList::~TStringSparseList() {
  // Frees the records only; the objects they point to are left alone.
  FList->ForAll([](int, void* item) {
    delete static_cast<TStrItem*>(item);
    return 0;
  });
}

String TStringSparseList::Get(int Index) const {
  TStrItem* item = Item(Index);
  return item ? item->FString : String();
}

TObject* TStringSparseList::GetObject(int Index) const {
  TStrItem* item = Item(Index);
  return item ? item->FObject : nullptr;
}

void TStringSparseList::Put(int Index, const String& S) {
  // Takes over the old record, which is freed on return, once the slot no longer points to it. Its
  // object passes to the new record, so an empty string does not remove an item that has one.
  std::unique_ptr<TStrItem> old(Item(Index));
  TObject* object = old ? old->FObject : nullptr;
  FList->Put(Index, (!S.empty() || object) ? new TStrItem{object, S} : nullptr);
  Changed();
}

void TStringSparseList::PutObject(int Index, TObject* AObject) {
  if (TStrItem* item = Item(Index))
    item->FObject = AObject;
  else if (AObject)
    FList->Put(Index, new TStrItem{AObject, String()});
  Changed();
}

void TStringSparseList::Insert(int Index, const String& S) {
  // Stores a record even for an empty string, which Put would leave out.
  FList->Insert(Index, new TStrItem{nullptr, S});
  Changed();
}

int TStringSparseList::Add(const String& S) {
  int index = Count();
  Insert(index, S);
  return index;
}

void TStringSparseList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // The record has to go first: the list then shifts the next pointer over this one.
  delete Item(Index);
  FList->Delete(Index);
  Changed();
}

void TStringSparseList::Exchange(int Index1, int Index2) { FList->Exchange(Index1, Index2); }

void TStringSparseList::Move(int CurIndex, int NewIndex) {
  FList->Move(CurIndex, NewIndex);
  Changed();
}

void TStringSparseList::Clear() {
  FList->ForAll([](int, void* item) {
    delete static_cast<TStrItem*>(item);
    return 0;
  });
  FList->Clear();
  Changed();
}

int TStringSparseList::ForAll(const std::function<int(int, const String&, TObject*)>& Do) const {
  return FList->ForAll([&Do](int index, void* p) {
    auto* item = static_cast<TStrItem*>(p);
    return Do(index, item->FString, item->FObject);
  });
}

void TStringSparseList::Changed() {
  if (OnChange) OnChange(this);
}

void TStringSparseList::Error() { throw EStringSparseListError(u"未定義の項目に対する PutObject です"); }

void TStringSparseList::DefineProperties(TPropertyWriter& Writer) const {
  std::vector<TPropValue> items{TPropValue::OfInt(0)};
  ForAll([&items](int index, const String& s, TObject*) {
    items.push_back(TPropValue::OfInt(index));
    items.push_back(TPropValue::OfText(s));
    return 0;
  });
  // Fills in the count that was put first as 0: three items make 7 values, and (7 - 1) / 2 = 3.
  items[0] = TPropValue::OfInt(static_cast<int64_t>(items.size() - 1) / 2);
  Writer.Write(u"List", TPropValue::OfList(std::move(items)));
}

bool TStringSparseList::ReadProperty(const String& Name, const TPropValue& Value) {
  if (!SameIdent(Name, u"List")) return TPersistent::ReadProperty(Name, Value);
  TPropListReader in(Value);
  int count = in.Integer();
  for (int i = 0; i < count; ++i) {
    int index = in.Integer();
    // Indexes written in ascending order land at or past the end of an empty list, so nothing
    // shifts and the gaps return: 2 and then 5 give Count 3 and then 6.
    Insert(index, in.Text());
  }
  return true;
}

}  // namespace wz
