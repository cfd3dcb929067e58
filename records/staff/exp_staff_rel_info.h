#pragma once
// The reader of the relation information: the settings of the company (KANYO), of the employee's
// department (BUKA) and of its pay system (STAIKEI) that govern the employee's screens, read in one
// query from the current rows.
#include <array>
#include <cstddef>
#include <cstdint>

#include "records/base/exp_item_base.h"
#include "records/staff/staff_field_map.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

enum TExpStfRelTable : uint8_t { srKanyo, srBuka, srStaikei };

// One column of the query: its table, column, name in the result, data type and record field.
struct TExpStfRelItem_Rec {
  TExpStfRelTable DBName;
  const char16_t* Name;
  const char16_t* ReName;
  TDbDataType DataType;
  TRecFieldDef Field;
};

extern const std::array<TExpStfRelItem_Rec, 101> ExpStfRelItems;

class TExpStfRelInfo : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  // SysID (STAIKEI) and BukaID (BUKA) below 0 leave that table out; its fields stay zero. When no
  // row matches, Rec is left as the caller passed it. True.
  bool Execute(int32_t SysID, int32_t BukaID, TWz_StfRelInfo& Rec);
};

}  // namespace wz
