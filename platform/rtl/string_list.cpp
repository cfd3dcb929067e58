/*
 * Keeps strings with their object pointers in one vector and offers views of it as name=value
 * pairs, delimited text and lines. Additions go through AddObject, which appends to an unsorted
 * list but asks Find for the place in a sorted one and applies the duplicate rule there. Find is a
 * binary search, so it depends on the items being ordered by CompareStrings; for that reason
 * inserting at a chosen index or replacing a string is refused while the list is sorted. Loading
 * text clears the items and adds the pieces one by one, so sorting and the duplicate rule apply to
 * them too.
 */
#include "platform/rtl/string_list.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

[[noreturn]] void SortedListError() { throw EListError(u"Operation not allowed on sorted list"); }

}  // namespace

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format(u"List index out of bounds (%d)", index));
}

const String& TStringList::Strings(int index) const {
  CheckIndex(index);
  return FItems[index].Str;
}

void TStringList::SetStrings(int index, const String& s) {
  if (FSorted) SortedListError();
  CheckIndex(index);
  FItems[index].Str = s;
}

void* TStringList::Objects(int index) const {
  CheckIndex(index);
  return FItems[index].Object;
}

void TStringList::SetObjects(int index, void* object) {
  CheckIndex(index);
  FItems[index].Object = object;
}

int TStringList::Add(const String& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, void* object) {
  int index = Count();
  // Find replaces index with the match or the insertion place; in an unsorted list index stays at
  // Count(), which appends.
  if (FSorted && Find(s, index)) {
    // The existing item keeps its own object; the one passed in is not stored.
    if (FDuplicates == TDuplicates::dupIgnore) return index;
    if (FDuplicates == TDuplicates::dupError) throw EListError(u"String list does not allow duplicates");
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::AddStrings(const TStringList& other) {
  if (&other == this) {
    // Adding to the vector while iterating over it would invalidate the loop's iterators, so a
    // list added to itself is read from a copy.
    TStringList copy(other);
    AddStrings(copy);
    return;
  }
  for (const Item& item : other.FItems) AddObject(item.Str, item.Object);
}

void TStringList::Assign(const TStringList& other) {
  if (&other == this) return;
  // Only the items are replaced. Sorting, duplicate rule, separators and case sensitivity stay
  // those of this list, and the items are added under them.
  Clear();
  AddStrings(other);
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, void* object) {
  if (FSorted) SortedListError();
  // An index equal to Count() is valid here and appends.
  if (index < 0 || index > Count()) throw EListError(Format(u"List index out of bounds (%d)", index));
  InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const String& s, void* object) {
  // The Item copies s before the vector shifts, so s may refer to a string already in this list.
  FItems.insert(FItems.begin() + index, Item{s, object});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

void TStringList::Clear() { FItems.clear(); }

void TStringList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(FItems[a], FItems[b]);
}

void TStringList::Move(int from, int to) {
  if (from == to) return;
  CheckIndex(from);
  CheckIndex(to);
  Item item = FItems[from];
  FItems.erase(FItems.begin() + from);
  // The target counts positions after the removal, so the item ends up exactly at it: Move(0, 2)
  // on a, b, c, d gives b, c, a, d.
  FItems.insert(FItems.begin() + to, item);
}

// Searching, sorting and name lookup all compare through this virtual method, so an override
// changes them together.
int TStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
  return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

int TStringList::IndexOf(std::u16string_view s) const {
  if (FSorted) {
    int index;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(FItems[i].Str, s) == 0) return i;
  return -1;
}

int TStringList::IndexOfObject(const void* object) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].Object == object) return i;
  return -1;
}

bool TStringList::Find(std::u16string_view s, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareStrings(FItems[mid].Str, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Unless duplicates are accepted, lo = mid with hi = mid - 1 ends the loop at this match.
        // With dupAccept the search goes on to the left, so index becomes the first of the equal
        // items: b in a, b, b, c gives 1.
        if (FDuplicates != TDuplicates::dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

// Equal strings keep their relative order. The list is not marked as sorted, so later additions
// are still appended.
void TStringList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const Item& a, const Item& b) { return CompareStrings(a.Str, b.Str) < 0; });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  // Sorts an index permutation so that the callback sees the list unchanged while it runs.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // The callback gets positions in the list as it was before the sort, and a negative result puts
  // the first one ahead.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(FItems[i]);
  FItems.swap(sorted);
}

void TStringList::SetSorted(bool value) {
  // Sorting is needed only when the flag turns on, since a list already marked sorted is kept in
  // order by its additions. Duplicates already present stay.
  if (value && !FSorted) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == FCaseSensitive) return;
  FCaseSensitive = value;
  // The order depends on the comparison, so a sorted list must be sorted again or Find would miss
  // items.
  if (FSorted) Sort();
}

String TStringList::Names(int index) const {
  const String& s = Strings(index);
  // The first separator splits the item, so a=b=c has the name a and the value b=c. An item
  // without one has an empty name and value.
  size_t p = s.find(FNameValueSeparator);
  return p == String::npos ? String() : s.substr(0, p);
}

String TStringList::ValueFromIndex(int index) const {
  const String& s = Strings(index);
  size_t p = s.find(FNameValueSeparator);
  return p == String::npos ? String() : s.substr(p + 1);
}

int TStringList::IndexOfName(std::u16string_view name) const {
  // A linear scan even in a sorted list, because the order is that of whole strings, not names.
  // Items without a separator never match.
  for (int i = 0; i < Count(); ++i) {
    const String& s = FItems[i].Str;
    size_t p = s.find(FNameValueSeparator);
    if (p != String::npos && CompareStrings(std::u16string_view(s).substr(0, p), name) == 0) return i;
  }
  return -1;
}

String TStringList::Values(std::u16string_view name) const {
  int i = IndexOfName(name);
  // A missing name and an entry with an empty value both give an empty string; IndexOfName tells
  // them apart.
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStringList::SetValues(std::u16string_view name, const String& value) {
  int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  String line = String(name) + FNameValueSeparator + value;
  if (i < 0) {
    Add(line);
  } else if (FSorted) {
    // A new value can change where the line belongs in the order, so it is removed and added again
    // instead of overwritten.
    Delete(i);
    Add(line);
  } else {
    FItems[i].Str = line;
  }
}

String TStringList::Joined(Char delimiter, Char quote) const {
  // A single empty string is written as two quotes; as empty text, Split would read it back as no
  // items.
  if (Count() == 1 && FItems[0].Str.empty()) return String(2, quote);
  String out;
  for (int i = 0; i < Count(); ++i) {
    const String& s = FItems[i].Str;
    bool needsQuote = std::any_of(s.begin(), s.end(), [&](Char c) {
      // Besides the quote and the delimiter, NUL needs quoting, and so do blanks and control
      // characters unless the delimiter is strict, since Split would break an unquoted item there.
      return c == quote || c == delimiter || c == 0 || (!FStrictDelimiter && c <= u' ');
    });
    if (i > 0) out += delimiter;
    out += needsQuote ? AnsiQuotedStr(s, quote) : s;
  }
  return out;
}

void TStringList::Split(std::u16string_view text, Char delimiter, Char quote) {
  Clear();
  text = UpToNul(text);
  auto blank = [&](size_t i) { return !FStrictDelimiter && i < text.size() && text[i] >= 1 && text[i] <= u' '; };
  size_t p = 0;
  while (blank(p)) ++p;
  while (p < text.size()) {
    String s;
    if (text[p] == quote) {
      s = AnsiExtractQuotedStr(text, p, quote);
    } else {
      size_t start = p;
      while (p < text.size() && (FStrictDelimiter || text[p] > u' ') && text[p] != delimiter) ++p;
      s = String(text.substr(start, p - start));
    }
    Add(s);
    while (blank(p)) ++p;
    if (p < text.size() && text[p] == delimiter) {
      // A delimiter at the very end stands for one more, empty item: "a," gives a and an empty
      // string.
      if (p + 1 == text.size()) Add(String());
      do {
        ++p;
      } while (blank(p));
    }
  }
}

String TStringList::DelimitedText() const { return Joined(FDelimiter, FQuoteChar); }
void TStringList::SetDelimitedText(std::u16string_view text) { Split(text, FDelimiter, FQuoteChar); }
// The comma and double quote are fixed here, whatever Delimiter and QuoteChar are, but
// StrictDelimiter still applies.
String TStringList::CommaText() const { return Joined(u',', u'"'); }
void TStringList::SetCommaText(std::u16string_view text) { Split(text, u',', u'"'); }

String TStringList::Text() const {
  String out;
  for (const Item& item : FItems) {
    out += item.Str;
    out += u"\r\n";
  }
  return out;
}

void TStringList::SetText(std::u16string_view text) {
  Clear();
  for (const String& line : SplitLines(text)) Add(line);
}

}  // namespace wz
