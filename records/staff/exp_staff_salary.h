#pragma once
// Readers of salary items and breakdowns: the definitions of a pay system and an employee's values.
// Each adds to lst without clearing it.
#include <cstdint>

#include "records/base/exp_item_base.h"

namespace wz {

class TKDN_List;
class TStringList;

// Current SKOMOKU rows of a pay system into TWZ_StfSKomoku_Rec, by item number.
class TExpStfSalary_SKomokuItem : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(int32_t SysID, TKDN_List& lst);
  static void BuildSql(TStringList& sql, int32_t SysID);
};

// An employee's current salary values (never bonus ones) into TWZ_StfStKomoku_Rec.
class TExpStfSalary_StKomokuItem : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(int32_t MemID, TKDN_List& lst);
  static void BuildSql(TStringList& sql, int32_t MemID);
};

// The payment and deduction breakdown items currently related to a pay system, payments first,
// each kind in the relation's order, into TWZ_StfSKomokuUchi_Rec.
class TExpStfSalary_SKomokuUchiItem : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(int32_t SysID, TKDN_List& lst);
  static void BuildSql(TStringList& sql);
};

// An employee's current breakdown values into TWZ_StfStKomokuUchi_Rec.
class TExpStfSalary_StKomokuUchiItem : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  bool Execute(int32_t MemID, TKDN_List& lst);
  static void BuildSql(TStringList& sql, int32_t MemID);
};

}  // namespace wz
