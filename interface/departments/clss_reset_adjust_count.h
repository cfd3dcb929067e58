#pragma once
// Undoing the calculation of a department's employees for the pay dates still to come.
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"

namespace wz {

class TssDate;
class TStringList;

class TKdnResetAdjustCount : public TWzClassBase {
  WZ_CLASS(TKdnResetAdjustCount, TWzClassBase)

public:
  TKdnResetAdjustCount(const String& dbPath, int32_t KanyoAdjustCnt, int32_t RenewNo);
  ~TKdnResetAdjustCount() override;

  // The company's largest adjustment count, worked out at creation (0 when a statement failed).
  int32_t AdjustCount() const { return FAdjustCnt; }
  // True when an employee's count was reset; a failing statement ends the work with False.
  bool ExecbySec(int32_t ID);

private:
  int32_t GetMaxAdjustCount();
  // Pay systems of the current generation's pay dates that have not come yet.
  void GetPendingSysIDs(bool Bonus, TStringList& List);
  TssDate& GetNowDate();
  bool ResetCounts(bool Bonus, int32_t ID);

  std::unique_ptr<TssDate> FNowDate;
  String FDBpath;
  int32_t FKanyoAdjustCnt;
  int32_t FAdjustCnt = 0;
  int32_t FRenewNo;
};

}  // namespace wz
