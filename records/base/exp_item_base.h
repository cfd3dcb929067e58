#pragma once
// Base of the readers: the database name and the copy of one column into one record field.
#include <cstddef>
#include <cstdint>

#include "dbaccess/field_values.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"
#include "records/base/db_data_type.h"

namespace wz {

class TField;

class TExpItemBase {
public:
  explicit TExpItemBase(String vDBName) : FDBName(std::move(vDBName)) {}
  const String& DBName() const { return FDBName; }

  // Kind is the item's ordinal; the conversion depends only on the data type.
  static void DB2Rec(int Kind, TDbDataType dt, const TField& fld, int32_t& rec);
  static void DB2Rec(int Kind, TDbDataType dt, const TField& fld, Currency& rec);
  // Currency fields of the interface records hold the raw count of 1/10,000.
  static void DB2RecRaw(int Kind, TDbDataType dt, const TField& fld, int64_t& rec);
  template <std::size_t N>
  static void DB2Rec(int Kind, TDbDataType dt, const TField& fld, char16_t (&rec)[N]) {
    DB2RecText(Kind, dt, fld, rec, N - 1);
  }
  // A text cut to capacity characters and always terminated; rec holds capacity + 1 characters.
  static void DB2RecText(int Kind, TDbDataType dt, const TField& fld, char16_t* rec, std::size_t capacity);

protected:
  String FDBName;
};

}  // namespace wz
