#include "records/base/exp_item_base.h"

#include <algorithm>

#include "dbaccess/field_values.h"
#include "platform/data/field.h"
#include "platform/rtl/exception.h"

namespace wz {

// Each read of a field copies its value, so every conversion reads it once.
void TExpItemBase::DB2Rec(int, TDbDataType dt, const TField& fld, int32_t& rec) {
  const Variant value = fld.Value();
  if (value.IsNull()) {
    rec = dt == ddtDate ? 0 : NoValueInt;
  } else if (dt == ddtDate) {
    rec = WZInfo_Func::DateToYMD(value.AsDateTime());
  } else {
    const int64_t n = value.AsInt64();
    if (n < INT32_MIN || n > INT32_MAX) throw ERangeError(u"Range check error");
    rec = static_cast<int32_t>(n);
  }
}

void TExpItemBase::DB2Rec(int, TDbDataType, const TField& fld, Currency& rec) {
  const Variant value = fld.Value();
  rec = value.IsNull() ? Currency::FromRaw(NoValueCurrRaw) : value.AsCurrency();
}

void TExpItemBase::DB2RecRaw(int Kind, TDbDataType dt, const TField& fld, int64_t& rec) {
  Currency c;
  DB2Rec(Kind, dt, fld, c);
  rec = c.Raw();
}

void TExpItemBase::DB2RecText(int, TDbDataType, const TField& fld, char16_t* rec, std::size_t capacity) {
  const Variant value = fld.Value();
  const String text = value.IsNull() ? String() : value.AsString();
  const std::size_t n = std::min(text.size(), capacity);
  std::copy_n(text.data(), n, rec);
  rec[n] = u'\0';
}

}  // namespace wz
