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

TField* TFields::Fields(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(u"List index out of bounds (" + AsciiToString(std::to_string(index)) + u")");
  return FItems[index].get();
}

TField* TFields::FindField(const String& name) const {
  for (const auto& f : FItems)
    if (SameText(f->FieldName(), name)) return f.get();
  return nullptr;
}

}  // namespace wz
