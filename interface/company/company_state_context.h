#pragma once
// The company context of the readers and writers, answered by the company-state object and the
// link-system object of this process.
#include "records/base/company_context.h"

namespace wz {

class TCompanyStateContext final : public TCompanyContext {
public:
  String NowDBPath() override;
  String ComDBPath() override;
  String TmpPath() override;
  int32_t SysKind() const override;
  int32_t NowKanyoCD() const override;
  String GetQualifiedTblName(const String& tbl) const override;
  bool TreatAsTime60() override;
  bool IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType) override;
  int32_t GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType) override;
  int32_t ProcessingYear() override;
  bool NenchoIsPaydateBase() override;
  void DeleteWebStfId(int32_t stfID) override;
  void GetClssListNoWaitPos(TKDN_List& list) override;
  void IncWaitPos() override;
};

}  // namespace wz
