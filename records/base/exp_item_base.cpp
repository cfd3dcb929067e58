#include "records/base/exp_item_base.h"

#include <algorithm>

#include "platform/data/field.h"
#include "interface/wzinfo_func.h"

namespace wz {

void TExpItemBase::DB2Rec(int, TDbDataType dt, const TField& fld, int32_t& rec) {
  rec = dt == ddtDate ? WZInfo_Func::GetFieldYMD(&fld) : WZInfo_Func::GetFieldInt(&fld);
}

void TExpItemBase::DB2Rec(int, TDbDataType, const TField& fld, Currency& rec) { rec = WZInfo_Func::GetFieldCurr(&fld); }

void TExpItemBase::DB2RecRaw(int Kind, TDbDataType dt, const TField& fld, int64_t& rec) {
  Currency c;
  DB2Rec(Kind, dt, fld, c);
  rec = c.Raw();
}

void TExpItemBase::DB2RecText(int, TDbDataType, const TField& fld, char16_t* rec, std::size_t capacity) {
  // One read of the value: each read copies it.
  const Variant value = fld.Value();
  const String text = value.IsNull() ? String() : value.AsString();
  const std::size_t n = std::min(text.size(), capacity);
  std::copy_n(text.data(), n, rec);
  rec[n] = u'\0';
}

}  // namespace wz
