#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// The platform's string list: strings with an attached object pointer each (not owned),
// optionally kept sorted, with the name=value, delimited-text and line-text views.
class TStringList : public TObject {
  WZ_CLASS(TStringList, TObject)

public:
  TStringList() = default;
  ~TStringList() override = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  const String& Strings(int index) const;
  const String& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const String& s);
  void* Objects(int index) const;
  void SetObjects(int index, void* object);

  // Index of the new item (of the existing one when a sorted list ignores a duplicate).
  int Add(const String& s);
  int AddObject(const String& s, void* object);
  void AddStrings(const TStringList& other);
  void Assign(const TStringList& other);
  void Insert(int index, const String& s);
  void InsertObject(int index, const String& s, void* object);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);

  int IndexOf(std::u16string_view s) const;
  int IndexOfObject(const void* object) const;
  // Binary search of a sorted list: true when found; index is the match or the insertion place.
  bool Find(std::u16string_view s, int& index) const;
  void Sort();
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);

  // name=value view; names compare as the list compares strings.
  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char c) { FNameValueSeparator = c; }
  String Names(int index) const;
  String ValueFromIndex(int index) const;
  int IndexOfName(std::u16string_view name) const;
  String Values(std::u16string_view name) const;
  // An empty value deletes the entry.
  void SetValues(std::u16string_view name, const String& value);

  Char Delimiter() const { return FDelimiter; }
  void SetDelimiter(Char c) { FDelimiter = c; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char c) { FQuoteChar = c; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }
  String DelimitedText() const;
  void SetDelimitedText(std::u16string_view text);
  String CommaText() const;
  void SetCommaText(std::u16string_view text);

  // Every line followed by CR LF; reading splits at CR, LF or CR LF.
  String Text() const;
  void SetText(std::u16string_view text);

protected:
  virtual int CompareStrings(std::u16string_view a, std::u16string_view b) const;

private:
  struct Item {
    String Str;
    void* Object = nullptr;
  };
  void CheckIndex(int index) const;
  void InsertItem(int index, const String& s, void* object);
  String Joined(Char delimiter, Char quote) const;
  void Split(std::u16string_view text, Char delimiter, Char quote);

  std::vector<Item> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
  bool FCaseSensitive = false;
  Char FNameValueSeparator = u'=';
  Char FDelimiter = u',';
  Char FQuoteChar = u'"';
  bool FStrictDelimiter = false;
};

}  // namespace wz
