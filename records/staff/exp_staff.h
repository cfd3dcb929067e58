#pragma once
// Reader of the current row of one employee into the full employee record.
#include "records/base/exp_item_base.h"
#include "wzeinfo/staff_records.h"

namespace wz {

class TStringList;

class TExpStaff : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  // True also when the employee has no current row: rec then holds the no-value markers.
  bool Execute(TWZ_STAFF_Rec& rec, int32_t StfID);

  static void BuildSql(TStringList& sql, int32_t StfID);
};

}  // namespace wz
