#pragma once
#include <memory>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/ss_array.h"
#include "foundation/containers/wz_class_base.h"
#include "foundation/containers/wz_num.h"
#include "platform/data/field_type.h"

namespace wz {

class TwzQuery;

// One column value of a row snapshot. The data type decides the slot: text, number (integer or
// Currency) or date; other types keep only their name and type.
class TDBItems : public TWzClassBase {
  WZ_CLASS(TDBItems, TWzClassBase)

public:
  TDBItems() = default;

  const String& ItemName() const { return FItemName; }
  void SetItemName(const String& value) { FItemName = value; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType value) { FDataType = value; }
  const String& StrDt() const { return FStrDt; }
  void SetStrDt(const String& value) { FStrDt = value; }
  TWzNum& NumDt() { return FNumDt; }
  const TWzNum& NumDt() const { return FNumDt; }
  TssDate& DateDt() { return FDateDt; }
  const TssDate& DateDt() const { return FDateDt; }

  bool IsSame(const TDBItems& source) const;
  void Assign(const TDBItems& source);
  std::unique_ptr<TDBItems> Clone() const;
  bool IsNull() const;
  void DtClear();

private:
  String FItemName;
  TFieldType FDataType = ftUnknown;
  String FStrDt;
  TWzNum FNumDt;
  TssDate FDateDt;
};

// One item per field of the query, in field order, with the current row's values (none at the
// end of the result). Items is emptied first unless append.
void ReadDBItems(TwzQuery& query, TssArray& items, bool append);
// Item i into field i; the query must be editing or inserting.
void WriteDBItems(TwzQuery& query, TssArray& items);
// The first item of that name (ASCII letters without case), or nil.
TDBItems* FindDBItems(TssArray& items, const String& name);

}  // namespace wz
