/*
 * Converts one query cell into one record field, with the C++ overload picking the field type. A
 * null cell becomes that type's empty value: 0 for a date, the no-value marker for other numbers,
 * an empty text for characters.
 */
#include "records/base/exp_item_base.h"

#include <algorithm>

#include "dbaccess/field_values.h"
#include "platform/data/field.h"
#include "platform/rtl/exception.h"

namespace wz {

// The field's typed reads decode the cell where it lies; nothing is copied on the way.
void TExpItemBase::DB2Rec(int, TDbDataType dt, const TField& fld, int32_t& rec) {
  if (fld.IsNull()) {
    rec = dt == ddtDate ? 0 : NoValueInt;
  } else if (dt == ddtDate) {
    rec = WZInfo_Func::DateToYMD(fld.AsDateTime());
  } else {
    const int64_t n = fld.AsLargeInt();
    // The cell is read as 64 bits first, so a value outside int32_t raises an error here instead
    // of being cut by the cast.
    if (n < INT32_MIN || n > INT32_MAX) throw ERangeError(u"Range check error");
    rec = static_cast<int32_t>(n);
  }
}

void TExpItemBase::DB2Rec(int, TDbDataType, const TField& fld, Currency& rec) {
  rec = fld.IsNull() ? Currency::FromRaw(NoValueCurrRaw) : fld.AsCurrency();
}

void TExpItemBase::DB2RecRaw(int Kind, TDbDataType dt, const TField& fld, int64_t& rec) {
  Currency c;
  DB2Rec(Kind, dt, fld, c);
  // An amount of 1.5 is stored as 15000; a null arrives as NoValueCurrRaw.
  rec = c.Raw();
}

void TExpItemBase::DB2RecText(int, TDbDataType, const TField& fld, char16_t* rec, std::size_t capacity) {
  const String text = fld.IsNull() ? String() : fld.AsString();
  const std::size_t n = std::min(text.size(), capacity);
  std::copy_n(text.data(), n, rec);
  rec[n] = u'\0';
}

}  // namespace wz
