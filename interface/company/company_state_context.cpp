/*
 * Passes each question on to DMWZInfo_Main, DMWZInfo_ClssProc or the functions of TDMWZInfo_ETC.
 * It keeps no state, so the answers follow whatever company those objects hold at the moment of
 * the call. Both objects must exist before a call reaches them.
 */
#include "interface/company/company_state_context.h"

#include "foundation/calendar/date_object.h"
#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/link_system.h"

namespace wz {

String TCompanyStateContext::NowDBPath() { return DMWZInfo_Main->NowDBPath(); }
String TCompanyStateContext::ComDBPath() { return DMWZInfo_Main->ComDBPath(); }
String TCompanyStateContext::TmpPath() { return DMWZInfo_Main->TmpPath(); }
int32_t TCompanyStateContext::SysKind() const { return DMWZInfo_Main->SysKind(); }
int32_t TCompanyStateContext::NowKanyoCD() const { return DMWZInfo_Main->NowKanyoCD(); }
String TCompanyStateContext::GetQualifiedTblName(const String& tbl) const {
  return DMWZInfo_Main->GetQualifiedTblName(tbl);
}
bool TCompanyStateContext::TreatAsTime60() { return DMWZInfo_Main->TreatAsTime60(); }
bool TCompanyStateContext::IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType) {
  return TDMWZInfo_ETC::IsUseLink(kanyoCD, systemType);
}
int32_t TCompanyStateContext::GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType) {
  return TDMWZInfo_ETC::GetCodeKind(kanyoCD, masterType);
}
// Returns 0 when there is no year, which covers both a null pointer and the empty date CurrentYear
// gives for a null SYSTEMYEAR. The date belongs to the company state and is only read here.
int32_t TCompanyStateContext::ProcessingYear() {
  const TssDate* year = DMWZInfo_Main->CurrentYear();
  return year == nullptr || year->IsEmpty() ? 0 : year->YYYY();
}
bool TCompanyStateContext::NenchoIsPaydateBase() { return DMWZInfo_Main->NenchoIsPaydateBase(); }
void TCompanyStateContext::DeleteWebStfId(int32_t stfID) { DMWZInfo_Main->DeleteWebStfId(stfID); }
void TCompanyStateContext::GetClssListNoWaitPos(TKDN_List& list) { DMWZInfo_ClssProc->GetClssList_NoWaitPos(list); }
void TCompanyStateContext::IncWaitPos() { TDMWZInfo_ETC::IncWaitPos(); }

}  // namespace wz
