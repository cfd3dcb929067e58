/*
 * Gives typed access to one column of a dataset's current record, and keeps the list of such
 * fields. A plain field reads the driver's row buffer when the dataset keeps one for the record,
 * else the dataset's current value; its writes pass through Coerce first. A lookup field has no
 * column: it reads by matching its key values against the records of another dataset, and writes
 * by setting its key field. Changes to display properties reach the dataset as a layout event, and
 * TFields numbers the columns first and the lookups after them.
 */
#include "platform/data/field.h"

#include <algorithm>
#include <cmath>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/string_utils.h"

namespace wz {

TField::TField(TFDQuery& dataSet, int index, String name, TFieldType type, int size, String origin)
    : FDataSet(dataSet),
      FIndex(index),
      FFieldName(std::move(name)),
      FDataType(type),
      FSize(size),
      FOrigin(std::move(origin)) {}

// For a lookup the reference points at FLookupValue, which the next call on this field overwrites;
// copy the value to keep it longer.
const Variant& TField::Value() const { return FLookup ? LookupValue() : FDataSet.CurrentValue(FIndex); }

void TField::SetValue(const Variant& v) {
  if (!FLookup) return FDataSet.SetCurrentValue(FIndex, Coerce(v));
  TField* key = LookupKeyField();
  if (!key) throw EDatabaseError(u"Field '" + FFieldName + u"' has no key field");
  if (v.IsNull()) return key->Clear();
  // A lookup is given the result text, not the key: the first entry with that text supplies the
  // value for the key field, and a text found nowhere raises EDatabaseError.
  for (const auto& [value, text] : LookupList())
    if (text == v.AsString()) return key->SetValue(value);
  throw EDatabaseError(u"'" + v.AsString() + u"' is not a valid value for field '" + FFieldName + u"'");
}

TField* TField::CreateLookup(TFDQuery& DataSet, const String& Name, TLookupDefinition Lookup, TFieldType Type,
                             int Size) {
  // The index -1 is a placeholder: AddLookup takes ownership and numbers the field, so the layout
  // event goes out only after that.
  auto field = std::make_unique<TField>(DataSet, -1, Name, Type, Size, String());
  field->FLookup = std::make_unique<TLookupDefinition>(std::move(Lookup));
  TField* made = field.get();
  DataSet.Fields().AddLookup(std::move(field));
  made->PropertyChanged();
  return made;
}

namespace {

// The names of a ";" list, blanks trimmed.
std::vector<String> FieldNames(const String& list) {
  std::vector<String> names;
  for (size_t start = 0; start <= list.size();) {
    // Without a further ';' find gives npos, cut here to the list's size, so the step past it ends
    // the loop. For "A; B" (size 4) the ends are 1 and 4, giving "A" and "B", and start becomes 5.
    size_t end = std::min(list.find(u';', start), list.size());
    if (String name = Trim(std::u16string_view(list).substr(start, end - start)); !name.empty()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

// NULL matches nothing, not even another NULL; comparing as text lets key columns of different
// types meet.
bool SameKey(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && a.AsString() == b.AsString(); }

// Runs `each` on every record of the dataset through its fields, without moving its cursor or
// telling its controls; `each` answers false to stop.
template <class Each>
void ForEachRecord(TDataSet& ds, Each each) {
  if (!ds.Active()) return;
  int was = ds.ReadRecord();
  // Puts the read record back on every way out, also when `each` stops early or throws.
  struct Back {
    TDataSet& ds;
    int was;
    ~Back() { ds.SetReadRecord(was); }
  } back{ds, was};
  for (int i = 0; i < ds.ReadableRecordCount(); ++i) {
    ds.SetReadRecord(i);
    if (!each()) return;
  }
}

}  // namespace

TField* TField::LookupKeyField() const {
  if (!FLookup) return nullptr;
  std::vector<String> keys = FieldNames(FLookup->KeyFields);
  return keys.empty() ? nullptr : FDataSet.FindField(keys.front());
}

std::vector<std::pair<Variant, String>> TField::LookupList() const {
  std::vector<std::pair<Variant, String>> list;
  if (!FLookup || !FLookup->LookupDataSet) return list;
  TFDQuery& ds = *FLookup->LookupDataSet;
  std::vector<String> keys = FieldNames(FLookup->LookupKeyFields);
  if (keys.empty() || !ds.Active()) return list;
  // Only the first key column is listed, in step with SetValue, which sets only the first key
  // field.
  TField* key = ds.FieldByName(keys.front());
  TField* result = ds.FieldByName(FLookup->LookupResultField);
  ForEachRecord(ds, [&] {
    list.emplace_back(key->Value(), result->AsString());
    return true;
  });
  return list;
}

const Variant& TField::LookupValue() const {
  // Starting from the empty value makes a closed dataset, key lists of unequal length or no
  // matching record read as NULL.
  FLookupValue = Variant();
  TFDQuery* ds = FLookup->LookupDataSet;
  std::vector<String> own = FieldNames(FLookup->KeyFields), theirs = FieldNames(FLookup->LookupKeyFields);
  if (!ds || !ds->Active() || own.empty() || own.size() != theirs.size() || !FDataSet.Active()) return FLookupValue;
  // The own key values are copied before the walk, which moves the read record of `ds`; if that is
  // this field's own dataset, they would change underway.
  std::vector<Variant> values;
  for (const String& name : own) values.push_back(FDataSet.FieldByName(name)->Value());
  std::vector<TField*> keys;
  for (const String& name : theirs) keys.push_back(ds->FieldByName(name));
  TField* result = ds->FieldByName(FLookup->LookupResultField);
  ForEachRecord(*ds, [&] {
    for (size_t k = 0; k < keys.size(); ++k)
      if (!SameKey(keys[k]->Value(), values[k])) return true;
    FLookupValue = Coerce(result->Value());
    return false;
  });
  return FLookupValue;
}

namespace {

// A cell of a row kept in the driver's buffer: the column's own kind straight by `native`, any
// other through a value.
template <class T, class Convert>
T ReadKept(const DbRowSet& kept, int row, int column, bool (DbRowSet::*native)(int, int, T&) const, Convert convert) {
  // A false from `native` leaves the cell to Value() and `convert`, so NULL goes through the same
  // conversion as on the path without a row buffer.
  T v{};
  if ((kept.*native)(row, column, v)) return v;
  return convert(kept.Value(row, column));
}

}  // namespace

bool TField::IsNull() const {
  // A lookup's index lies past the columns, so it must not reach the row buffer; the typed readers
  // below test for it first too.
  if (FLookup) return Value().IsNull();
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row)) return kept->IsNull(row, FIndex);
  return Value().IsNull();
}

String TField::AsString() const {
  auto as = [](const Variant& v) { return v.AsString(); };
  if (FLookup) return as(Value());
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<String>(*kept, row, FIndex, &DbRowSet::Text, as);
  return as(Value());
}

int64_t TField::AsLargeInt() const {
  auto as = [](const Variant& v) { return v.AsInt64(); };
  if (FLookup) return as(Value());
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<int64_t>(*kept, row, FIndex, &DbRowSet::Int64, as);
  return as(Value());
}

Currency TField::AsCurrency() const {
  auto as = [](const Variant& v) { return v.AsCurrency(); };
  if (FLookup) return as(Value());
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<Currency>(*kept, row, FIndex, &DbRowSet::Amount, as);
  return as(Value());
}

TDateTime TField::AsDateTime() const {
  auto as = [](const Variant& v) { return v.AsDateTime(); };
  if (FLookup) return as(Value());
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<TDateTime>(*kept, row, FIndex, &DbRowSet::DateTime, as);
  return as(Value());
}

int32_t TField::AsInteger() const {
  // Reads 64 bits first so that a value outside 32 bits raises instead of being cut: 3000000000
  // gives ERangeError.
  int64_t v = AsLargeInt();
  if (v < INT32_MIN || v > INT32_MAX) throw ERangeError(u"Range check error");
  return static_cast<int32_t>(v);
}

namespace {

int64_t InRange(int64_t v, int64_t lo, int64_t hi) {
  if (v < lo || v > hi) throw ERangeError(u"Range check error");
  return v;
}

}  // namespace

// Brings a value to the field's type before it is stored or returned by a lookup. NULL passes
// through for every type, and a whole number outside a small column's range raises: 70000 for
// ftWord exceeds 65535.
Variant TField::Coerce(const Variant& v) const {
  if (v.IsNull()) return v;
  switch (FDataType) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo: return Variant(v.AsString());
    case ftSmallint: return Variant(InRange(v.AsInt64(), INT16_MIN, INT16_MAX));
    case ftInteger: return Variant(InRange(v.AsInt64(), INT32_MIN, INT32_MAX));
    case ftWord: return Variant(InRange(v.AsInt64(), 0, UINT16_MAX));
    case ftLargeint:
    case ftAutoInc: return Variant(v.AsInt64());
    case ftCurrency:
    case ftBCD: return Variant(v.AsCurrency());
    case ftFloat:
    case ftFMTBcd: return Variant(v.AsFloat());
    // The whole part of a date-time is the day, the fraction the time of day: 45000.75 is kept as
    // 45000 here and as 0.75 for ftTime.
    case ftDate: return Variant::FromDateTime(std::floor(v.AsDateTime()));
    case ftTime: {
      double t = v.AsDateTime();
      return Variant::FromDateTime(t - std::floor(t));
    }
    case ftDateTime:
    case ftTimeStamp: return Variant::FromDateTime(v.AsDateTime());
    case ftBoolean: return Variant(v.AsBoolean());
    case ftBlob:
    case ftBytes:
    case ftVarBytes: return Variant::FromBytes(v.AsBytes());
    default: return v;
  }
}

void TField::PropertyChanged() { FDataSet.DataEvent(deLayoutChange); }

void TField::SetDisplayLabel(const String& v) {
  if (v == FDisplayLabel) return;
  FDisplayLabel = v;
  PropertyChanged();
}

int TField::DisplayWidth() const {
  // A negative FDisplayWidth stands for not set; the width then follows from the type, or from the
  // column size for text.
  if (FDisplayWidth >= 0) return FDisplayWidth;
  switch (FDataType) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar: return FSize;
    case ftSmallint: return 6;
    case ftInteger: return 11;
    case ftWord: return 5;
    case ftLargeint:
    case ftAutoInc: return 15;
    case ftBoolean: return 5;
    case ftDateTime:
    case ftTimeStamp: return 18;
    default: return 10;
  }
}

void TField::SetDisplayWidth(int v) {
  // Compared with the effective width, so passing the type's default to an unset field stores
  // nothing and sends no event.
  if (v == DisplayWidth()) return;
  FDisplayWidth = v;
  PropertyChanged();
}

TAlignment TField::Alignment() const {
  if (FAlignment >= 0) return static_cast<TAlignment>(FAlignment);
  switch (FDataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
    case ftCurrency:
    case ftBCD:
    case ftFloat:
    case ftFMTBcd: return TAlignment::taRightJustify;
    default: return TAlignment::taLeftJustify;
  }
}

void TField::SetAlignment(TAlignment v) {
  if (v == Alignment()) return;
  FAlignment = static_cast<int>(v);
  PropertyChanged();
}

void TField::SetReadOnly(bool v) {
  if (v == FReadOnly) return;
  FReadOnly = v;
  PropertyChanged();
}

void TField::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  PropertyChanged();
}

bool TField::CanModify() const {
  if (FLookup) {
    TField* key = LookupKeyField();
    return !FReadOnly && key && key->CanModify();
  }
  return !FReadOnly && FDataSet.CanModify();
}

void TField::SetText(const String& v) {
  bool text = FDataType == ftString || FDataType == ftWideString || FDataType == ftFixedChar ||
              FDataType == ftFixedWideChar || FDataType == ftMemo || FDataType == ftWideMemo;
  SetValue(v.empty() && !text ? Variant() : Variant(v));  // an emptied number is no value
}

TField* TFields::Fields(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(u"List index out of bounds (" + AsciiToString(std::to_string(index)) + u")");
  size_t i = static_cast<size_t>(index);
  return i < FItems.size() ? FItems[i].get() : FLookups[i - FItems.size()].get();
}

size_t TFields::NameHash::operator()(std::u16string_view name) const {
  size_t h = 14695981039346656037ull;
  // Folds a to z into capitals, since names that NameEqual treats as equal must hash alike: "Id"
  // and "ID" get the same hash.
  for (Char c : name) h = (h ^ ((c >= u'a' && c <= u'z') ? c - 32 : c)) * 1099511628211ull;
  return h;
}

bool TFields::NameEqual::operator()(std::u16string_view a, std::u16string_view b) const { return SameText(a, b); }

TField* TFields::FindField(const String& name) const {
  // The index is built on the first search after a change. emplace keeps the first entry of a
  // name, so a column hides a lookup of the same name.
  if (FByName.empty()) {
    FByName.reserve(FItems.size() + FLookups.size());
    for (const auto* list : {&FItems, &FLookups})
      for (const auto& f : *list) FByName.emplace(f->FieldName(), f.get());
  }
  auto it = FByName.find(name);
  return it == FByName.end() ? nullptr : it->second;
}

// Drops the columns only: lookups outlive them and are renumbered from 0 until columns are added
// again.
void TFields::Clear() {
  FItems.clear();
  FByName.clear();
  NumberLookups();
}

void TFields::Add(std::unique_ptr<TField> f) {
  FItems.push_back(std::move(f));
  FByName.clear();
  NumberLookups();
}

void TFields::AddLookup(std::unique_ptr<TField> f) {
  FLookups.push_back(std::move(f));
  FByName.clear();
  NumberLookups();
}

// A lookup field's index is its place among all fields, after the columns.
void TFields::NumberLookups() {
  for (size_t i = 0; i < FLookups.size(); ++i) FLookups[i]->FIndex = static_cast<int>(FItems.size() + i);
}

}  // namespace wz
