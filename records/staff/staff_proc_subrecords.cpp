// The employee facade's sub-record lists: one reader or writer per call on the open company.
#include "interface/wzinfo_main.h"
#include "records/codes/record_codes.h"
#include "records/staff/exp_stf_sub.h"
#include "records/staff/imp_stf_sub.h"
#include "records/staff/staff_proc.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

namespace {

String NowDB() { return DMWZInfo_Main->NowDBPath(); }

// One write call: the writer's whole list in the call's transaction.
template <class Writer>
bool WriteList(TDMWZInfo_StaffProc& owner, TKDN_List& AList, bool remove) {
  TDMWZInfo_StaffProc::TWriteCall call(owner);
  {
    Writer writer(NowDB());
    if (remove)
      writer.Delete(AList);
    else
      writer.Execute(AList);
  }
  call.Commit();
  return true;
}

}  // namespace

void TDMWZInfo_StaffProc::GetStfFamilyList(int32_t MemID, TKDN_List& AList) {
  TExpStfFamily(NowDB()).Execute(AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfCapacityList(int32_t MemID, TKDN_List& AList) {
  TExpStfCapacity(NowDB()).Execute(AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfWorkHistoryList(int32_t MemID, TKDN_List& AList) {
  TExpStfWorkHistory(NowDB()).Execute(AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfPayWayList(int16_t BonusDiv, int32_t MemID, TKDN_List& AList) {
  TExpStfPayWay(NowDB()).Execute(RecCodeToBonusDiv(BonusDiv, bdSalary), AList, MemID);
}

void TDMWZInfo_StaffProc::GetStfTukinList(int32_t MemID, TKDN_List& AList) {
  TExpStfTukin(NowDB()).Execute(AList, MemID);
}

bool TDMWZInfo_StaffProc::UpdateStfPayway(TKDN_List& AList) { return WriteList<TImpStfPayWay>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfFamily(TKDN_List& AList) { return WriteList<TImpStfFamily>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfTukin(TKDN_List& AList) { return WriteList<TImpStfTukin>(*this, AList, false); }
bool TDMWZInfo_StaffProc::UpdateStfCapacity(TKDN_List& AList) {
  return WriteList<TImpStfCapacity>(*this, AList, false);
}
bool TDMWZInfo_StaffProc::UpdateStfWorkHistory(TKDN_List& AList) {
  return WriteList<TImpStfWorkHistory>(*this, AList, false);
}
bool TDMWZInfo_StaffProc::DeleteStfPayway(TKDN_List& AList) { return WriteList<TImpStfPayWay>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfFamily(TKDN_List& AList) { return WriteList<TImpStfFamily>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfTukin(TKDN_List& AList) { return WriteList<TImpStfTukin>(*this, AList, true); }
bool TDMWZInfo_StaffProc::DeleteStfCapacity(TKDN_List& AList) {
  return WriteList<TImpStfCapacity>(*this, AList, true);
}
bool TDMWZInfo_StaffProc::DeleteStfWorkHistory(TKDN_List& AList) {
  return WriteList<TImpStfWorkHistory>(*this, AList, true);
}

}  // namespace wz
