#pragma once
// The columns of the master tables with the record field each lands in, in the order of the
// readers' rows and the writers' statements.
#include <cstdint>

#include "records/staff/staff_sub_rows.h"

namespace wz {

// The rows the town and qualification writers form from the host's record, which carries no
// generation numbers.
struct TTownRow {
  int32_t ID;
  int32_t BeginNo;
  int32_t ExtractNo;
  int32_t CD;
  char16_t Name[21];
};

struct TShikakuRow {
  int32_t ID;
  int32_t CD;
  int32_t BeginNo;
  int32_t ExtractNo;
  char16_t Name[21];
  int32_t Point;
};

// Readers: TWZ_TOWN_Rec (without the prefecture), TWZ_SEC_Rec (also establishments and journal
// departments), TWZ_SASYS_Rec (both pay systems), TWZ_SHOKUSHU_Rec (job kinds and grades),
// TWZ_SHIKAKU_Rec, TWZ_MOTOBANK_Rec, TWZ_YUKYUGIVEPATTERN_Rec.
const TSubColumns& TownColumns();
const TSubColumns& SecColumns();
const TSubColumns& PaySysColumns();
const TSubColumns& JobColumns();
const TSubColumns& ShikakuColumns();
const TSubColumns& MotoBankColumns();
const TSubColumns& YukyuGivePatternColumns();
// Readers and writers: TWZ_BANK_Rec and TWZ_BANKBRANCH_Rec.
const TSubColumns& BankColumns();
const TSubColumns& BankBranchColumns();
// Writers: TTownRow and TShikakuRow.
const TSubColumns& TownRowColumns();
const TSubColumns& ShikakuRowColumns();

}  // namespace wz
