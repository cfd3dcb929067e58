#include "platform/data/field.h"

#include <cmath>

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

const Variant& TField::Value() const { return FDataSet.CurrentValue(FIndex); }

void TField::SetValue(const Variant& v) { FDataSet.SetCurrentValue(FIndex, Coerce(v)); }

namespace {

// A cell of a row kept in the driver's buffer: the column's own kind straight by `native`, any
// other through a value.
template <class T, class Convert>
T ReadKept(const DbRowSet& kept, int row, int column, bool (DbRowSet::*native)(int, int, T&) const, Convert convert) {
  T v{};
  if ((kept.*native)(row, column, v)) return v;
  return convert(kept.Value(row, column));
}

}  // namespace

bool TField::IsNull() const {
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row)) return kept->IsNull(row, FIndex);
  return Value().IsNull();
}

String TField::AsString() const {
  auto as = [](const Variant& v) { return v.AsString(); };
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<String>(*kept, row, FIndex, &DbRowSet::Text, as);
  return as(Value());
}

int64_t TField::AsLargeInt() const {
  auto as = [](const Variant& v) { return v.AsInt64(); };
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<int64_t>(*kept, row, FIndex, &DbRowSet::Int64, as);
  return as(Value());
}

Currency TField::AsCurrency() const {
  auto as = [](const Variant& v) { return v.AsCurrency(); };
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<Currency>(*kept, row, FIndex, &DbRowSet::Amount, as);
  return as(Value());
}

TDateTime TField::AsDateTime() const {
  auto as = [](const Variant& v) { return v.AsDateTime(); };
  int row = 0;
  if (const DbRowSet* kept = FDataSet.KeptCurrent(row))
    return ReadKept<TDateTime>(*kept, row, FIndex, &DbRowSet::DateTime, as);
  return as(Value());
}

int32_t TField::AsInteger() const {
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

bool TField::CanModify() const { return !FReadOnly && FDataSet.CanModify(); }

void TField::SetText(const String& v) {
  bool text = FDataType == ftString || FDataType == ftWideString || FDataType == ftFixedChar ||
              FDataType == ftFixedWideChar || FDataType == ftMemo || FDataType == ftWideMemo;
  SetValue(v.empty() && !text ? Variant() : Variant(v));  // an emptied number is no value
}

TField* TFields::Fields(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(u"List index out of bounds (" + AsciiToString(std::to_string(index)) + u")");
  return FItems[index].get();
}

TField* TFields::FindField(const String& name) const {
  // The lengths first: a record reader asks each of some hundred fields by name.
  for (const auto& f : FItems)
    if (f->FieldName().size() == name.size() && SameText(f->FieldName(), name)) return f.get();
  return nullptr;
}

}  // namespace wz
