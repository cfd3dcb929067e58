#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TFDQuery;
class TFields;

enum class TFieldKind { fkData, fkLookup };

// What a lookup field shows: the LookupResultField of the record of LookupDataSet whose
// LookupKeyFields hold the values of this record's KeyFields (names separated by ";").
struct TLookupDefinition {
  String KeyFields;
  TFDQuery* LookupDataSet = nullptr;
  String LookupKeyFields;
  String LookupResultField;
};

// One column of an open dataset; reads and writes go to the dataset's current row. A lookup
// field is no column: it is defined by code, stays across opening and closing, comes after the
// columns, and reads its value from its lookup dataset without moving that dataset's cursor.
class TField {
public:
  TField(TFDQuery& dataSet, int index, String name, TFieldType type, int size, String origin);
  // Adds a lookup field of that type and size to the dataset's fields (telling its controls).
  static TField* CreateLookup(TFDQuery& DataSet, const String& Name, TLookupDefinition Lookup,
                              TFieldType Type = ftWideString, int Size = 20);

  const String& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  int Index() const { return FIndex; }
  // Column name in the table the value comes from (empty for expressions).
  const String& Origin() const { return FOrigin; }
  TFDQuery& DataSet() const { return FDataSet; }
  TFieldKind FieldKind() const { return FLookup ? TFieldKind::fkLookup : TFieldKind::fkData; }
  // Lookup fields: their definition (nullptr for a data field), the first of their key fields,
  // and the lookup dataset's records as key value and result text, in its order. Setting a
  // lookup field's value sets its key field to the key of the first record whose result it is
  // (EDatabaseError when none is).
  const TLookupDefinition* Lookup() const { return FLookup.get(); }
  TField* LookupKeyField() const;
  std::vector<std::pair<Variant, String>> LookupList() const;

  // The current row's value, valid until the row or the dataset changes.
  const Variant& Value() const;
  void SetValue(const Variant& v);  // converted to the field's type
  bool IsNull() const;
  void Clear() { SetValue(Variant()); }

  // The typed reads decode the cell straight from the driver's row buffer where they can.
  String AsString() const;
  void SetAsString(const String& v) { SetValue(Variant(v)); }
  String AsWideString() const { return AsString(); }
  void SetAsWideString(const String& v) { SetAsString(v); }
  int32_t AsInteger() const;
  void SetAsInteger(int32_t v) { SetValue(Variant(v)); }
  int64_t AsLargeInt() const;
  void SetAsLargeInt(int64_t v) { SetValue(Variant(v)); }
  Currency AsCurrency() const;
  void SetAsCurrency(Currency v) { SetValue(Variant(v)); }
  double AsFloat() const { return Value().AsFloat(); }
  void SetAsFloat(double v) { SetValue(Variant(v)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime v) { SetValue(Variant::FromDateTime(v)); }
  bool AsBoolean() const { return Value().AsBoolean(); }
  void SetAsBoolean(bool v) { SetValue(Variant(v)); }

  // The value converted to what a column of this type holds.
  Variant Coerce(const Variant& v) const;

  // How controls show the field. Changing one tells the dataset's controls of a layout change.
  const String& DisplayLabel() const { return FDisplayLabel; }
  void SetDisplayLabel(const String& v);
  // The label, else the field name.
  const String& DisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  // In characters: the size of a text field, else a width that fits the type's values.
  int DisplayWidth() const;
  void SetDisplayWidth(int v);
  // Numbers are right-justified unless told otherwise.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment v);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  // Not read-only, on a dataset that can be changed (a lookup field: its key field can be).
  bool CanModify() const;
  // The text a control shows and the text it writes back.
  String DisplayText() const { return AsString(); }
  String Text() const { return AsString(); }
  void SetText(const String& v);

private:
  friend class TFields;
  void PropertyChanged();
  const Variant& LookupValue() const;
  TFDQuery& FDataSet;
  int FIndex;
  String FFieldName;
  TFieldType FDataType;
  int FSize;
  String FOrigin;
  String FDisplayLabel;
  int FDisplayWidth = -1;  // -1: the type's width
  int FAlignment = -1;     // -1: the type's alignment
  bool FReadOnly = false;
  bool FVisible = true;
  std::unique_ptr<TLookupDefinition> FLookup;
  mutable Variant FLookupValue;  // what Value() of a lookup field answers
};

// The fields of an open dataset: the columns in their order, then the lookup fields.
class TFields {
public:
  int Count() const { return static_cast<int>(FItems.size() + FLookups.size()); }
  TField* Fields(int index) const;  // raises EListError outside 0 .. Count-1
  TField* operator[](int index) const { return Fields(index); }
  TField* FindField(const String& name) const;  // case-insensitive; nullptr when absent

  // The columns go; the lookup fields stay.
  void Clear();
  void Add(std::unique_ptr<TField> f);
  void AddLookup(std::unique_ptr<TField> f);

private:
  void NumberLookups();
  struct NameHash {
    size_t operator()(std::u16string_view name) const;
  };
  struct NameEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const;
  };
  std::vector<std::unique_ptr<TField>> FItems;
  std::vector<std::unique_ptr<TField>> FLookups;
  // The first field of each name, made at the first search: a record reader asks each of some
  // hundred fields by name.
  mutable std::unordered_map<std::u16string_view, TField*, NameHash, NameEqual> FByName;
};

}  // namespace wz
