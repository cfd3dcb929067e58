#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"

namespace wz {

// One named parameter of a statement. A parameter never assigned is refused at execution, so a
// forgotten value is not written as NULL by accident.
class TFDParam {
public:
  explicit TFDParam(String name) : FName(std::move(name)) {}

  const String& Name() const { return FName; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType t) { FDataType = t; }
  bool Assigned() const { return FAssigned; }

  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& v);
  bool IsNull() const { return FValue.IsNull(); }
  void Clear();  // assigned as NULL

  String AsString() const { return FValue.AsString(); }
  void SetAsString(const String& v) { Set(Variant(v), ftWideString); }
  void SetAsWideString(const String& v) { Set(Variant(v), ftWideString); }
  void SetAsWideMemo(const String& v) { Set(Variant(v), ftWideMemo); }
  int32_t AsInteger() const;
  void SetAsInteger(int32_t v) { Set(Variant(v), ftInteger); }
  void SetAsSmallInt(int16_t v) { Set(Variant(static_cast<int>(v)), ftSmallint); }
  int64_t AsLargeInt() const { return FValue.AsInt64(); }
  void SetAsLargeInt(int64_t v) { Set(Variant(v), ftLargeint); }
  Currency AsCurrency() const { return FValue.AsCurrency(); }
  void SetAsCurrency(Currency v) { Set(Variant(v), ftCurrency); }
  double AsFloat() const { return FValue.AsFloat(); }
  void SetAsFloat(double v) { Set(Variant(v), ftFloat); }
  TDateTime AsDateTime() const { return FValue.AsDateTime(); }
  void SetAsDateTime(TDateTime v) { Set(Variant::FromDateTime(v), ftDateTime); }
  void SetAsDate(TDateTime v);
  bool AsBoolean() const { return FValue.AsBoolean(); }
  void SetAsBoolean(bool v) { Set(Variant(v), ftBoolean); }

private:
  void Set(Variant v, TFieldType t);

  String FName;
  Variant FValue;
  TFieldType FDataType = ftUnknown;
  bool FAssigned = false;
};

// A statement's parameters: one object per distinct name (case-insensitive), bound at every place
// the name occurs.
class TFDParams {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TFDParam& Items(int index);
  TFDParam* FindParam(const String& name);
  TFDParam& ParamByName(const String& name);  // raises EDatabaseError when absent
  void Clear();
  TFDParam& Add(const String& name);  // or the existing one of that name

  // Values in the order of the places in the statement text.
  std::vector<Variant> Bind() const;
  // Rebuilds from the places found in a statement; a name kept keeps its value, as the statement
  // text is rewritten before it runs.
  void Assign(const std::vector<String>& places);

private:
  std::vector<std::unique_ptr<TFDParam>> FItems;
  std::vector<int> FPlaces;
  std::unordered_map<String, int> FIndex;  // upper-cased name to item
};

// Splits ":name" references out of SQL text: outside quotes, quoted identifiers and comments a
// colon followed by a name character starts a parameter. The result has "?" at each place.
struct ParsedSql {
  String Text;
  std::vector<String> Places;
};
ParsedSql ParseSqlParams(const String& sql);

}  // namespace wz
