#pragma once
// Readers of the employee tables that keep no history: transfers, contacts, calendar information.
#include <cstdint>

#include "records/base/exp_item_base.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

class TKDN_List;
class TStringList;

// The transfer rows of every employee, by employee, into TWz_StfIdouItem_Rec; lst is not cleared.
class TExpStfIdou : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst);
  static void BuildSql(TStringList& sql);
};

// The contact rows of one employee into TWZ_StfRenraku_Rec; lst is not cleared.
class TExpStfRenraku : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

// The calendar row of one employee; both no-value markers when there is none.
class TExpStfCalInf : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TWZ_StfCalInf_Rec& rec, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

}  // namespace wz
