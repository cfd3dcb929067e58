#pragma once
// Readers of an employee's current sub-record rows: each adds one record per row to the host's
// list, in the employee's line order, without clearing the list first.
#include <cstdint>

#include "dbaccess/db_common.h"
#include "records/base/exp_item_base.h"
#include "records/codes/record_codes.h"

namespace wz {

class TKDN_List;
class TStringList;

// Family members (STKAZOKU) into TWZ_StfFamily_Rec.
class TExpStfFamily : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

// Qualifications (STSIKAKU) into TWZ_StfCapacity_Rec.
class TExpStfCapacity : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

// Work history (STRIREKI) into TWZ_StfWorkHistory_Rec.
class TExpStfWorkHistory : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

// Commuting routes (STTUKIN) into TWZ_StfTukin_Rec.
class TExpStfTukin : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, int32_t StfID);
};

// Pay ways (STFURI) of one bonus division into TWZ_StfPayWay_Rec, by priority.
class TExpStfPayWay : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(TBonusDiv BonusDiv, TKDN_List& lst, int32_t StfID);
  static void BuildSql(TStringList& sql, TBonusDiv BonusDiv, int32_t StfID);

private:
  TBonusDiv FBonusDiv = bdSalary;
};

}  // namespace wz
