// Exported functions of the employee family: thin wrappers around the employee facade.
#include "wzeinfo/staff_exports.h"

#include <cstring>

#include "interface/wzinfo_main.h"
#include "records/staff/staff_proc.h"
#include "records/staff/stf_code_uty.h"

using namespace wz;

// Passes the host's employee calls on to the global facade object DMWZInfo_StaffProc, which must
// exist before the first call. Records, lists and output pointers are dereferenced straight away
// and must not be null. Answers go back as the return value or through the host's own record or
// list. A few calls do more on the way: they convert a record's times, copy a const record, or
// open a write call around a direct database update.
int32_t WZSTAFF_GETNEWSTAFFCODE(void) { return DMWZInfo_StaffProc->GetNewStaffCode(); }

int32_t WZSTAFF_GETNEWSTAFFID(void) { return DMWZInfo_StaffProc->GetNewStaffID(); }

bool WZSTAFF_STAFFCODETOID(int32_t CD, int32_t* ID) { return DMWZInfo_StaffProc->StaffCodeToID(CD, *ID); }

bool WZSTAFF_STAFFIDTOCODE(int32_t ID, int32_t* CD) { return DMWZInfo_StaffProc->StaffIDToCode(ID, *CD); }

int32_t WZSTAFF_GETCOUNTSTAFF(TWZ_StaffAP AP) { return DMWZInfo_StaffProc->GetCountStaff(AP); }

void WZSTAFF_GETSTAFFHEADLIST(TWZ_StaffAP AP, TKDN_List* AList) {
  DMWZInfo_StaffProc->GetStaffHeadList(AP, *AList);
}

bool WZSTAFF_GETSTAFFREC(int32_t ID, TWZ_STAFF_Rec* Rec) {
  // The answer is kept first because the times in Rec must still be converted before the host sees
  // them. The conversion also runs when the answer is false.
  const bool result = DMWZInfo_StaffProc->IDToStaff(ID, *Rec);
  StaffRecTimeTo60(*Rec);
  return result;
}

bool WZSTAFF_UPDATESTAFFREC(const TWZ_STAFF_Rec* Rec) {
  // The facade gets a local copy, so nothing it does to the record reaches the host's const one.
  // The host must pass a complete TWZ_STAFF_Rec, since its full size is copied.
  TWZ_STAFF_Rec copy;
  std::memcpy(&copy, Rec, sizeof copy);
  return DMWZInfo_StaffProc->UpdateStaffRec(copy);
}

bool WZSTAFF_UPDATESTFKIHON(TWZ_STAFF_Rec* Rec) {
  // Must come before the write, which takes the converted times. It works on the host's own
  // record, so the host holds the converted values afterwards, unlike with WZSTAFF_UPDATESTAFFREC.
  StaffRecTimeTo100(*Rec);
  return DMWZInfo_StaffProc->UpdateStfKihon(*Rec);
}

bool WZSTAFF_UPDATESTFMEMNO(const TWZ_StaffHead_Rec* Rec) {
  TWZ_StaffHead_Rec copy;
  std::memcpy(&copy, Rec, sizeof copy);
  return DMWZInfo_StaffProc->UpdateStfMemNo(copy);
}

bool WZSTAFF_UPDATESTFINITIALLIST(TKDN_List* AList) {
  // This update takes the database path itself instead of going through a facade method, so the
  // write call is opened here. Commit is reached with a false result too; an exception skips it.
  TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
  const bool result = UpdateStfInitialList(DMWZInfo_Main->NowDBPath(), *AList);
  call.Commit();
  return result;
}

bool WZSTAFF_UPDATESTAFFINITIAL(int32_t ID, const char16_t* Initial) {
  // A null Initial counts as empty text, so the update still runs.
  const String text = Initial != nullptr ? String(Initial) : String();
  TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
  const bool result = UpdateStaffInitial(DMWZInfo_Main->NowDBPath(), ID, text);
  call.Commit();
  return result;
}

// ---- sub-record lists ----

void WZSTAFF_GETSTFFAMILYLIST(int32_t MemID, TKDN_List* AList) { DMWZInfo_StaffProc->GetStfFamilyList(MemID, *AList); }
// The list getters return nothing; what was found reaches the host through its own AList.
void WZSTAFF_GETSTFCAPACITYLIST(int32_t MemID, TKDN_List* AList) {
  DMWZInfo_StaffProc->GetStfCapacityList(MemID, *AList);
}
void WZSTAFF_GETSTFWORKHISTORYLIST(int32_t MemID, TKDN_List* AList) {
  DMWZInfo_StaffProc->GetStfWorkHistoryList(MemID, *AList);
}
void WZSTAFF_GETSTFPAYWAYLIST(int16_t BonusDiv, int32_t MemID, TKDN_List* AList) {
  DMWZInfo_StaffProc->GetStfPayWayList(BonusDiv, MemID, *AList);
}
void WZSTAFF_GETSTFTUKINLIST(int32_t MemID, TKDN_List* AList) { DMWZInfo_StaffProc->GetStfTukinList(MemID, *AList); }

// In the updates and deletes one answer stands for the whole list, so false does not tell the host
// which entry was the cause.
bool WZSTAFF_UPDATESTFPAYWAY(TKDN_List* AList) { return DMWZInfo_StaffProc->UpdateStfPayway(*AList); }
bool WZSTAFF_UPDATESTFFAMILY(TKDN_List* AList) { return DMWZInfo_StaffProc->UpdateStfFamily(*AList); }
bool WZSTAFF_UPDATESTFTUKIN(TKDN_List* AList) { return DMWZInfo_StaffProc->UpdateStfTukin(*AList); }
bool WZSTAFF_UPDATESTFCAPACITY(TKDN_List* AList) { return DMWZInfo_StaffProc->UpdateStfCapacity(*AList); }
bool WZSTAFF_UPDATESTFWORKHISTORY(TKDN_List* AList) { return DMWZInfo_StaffProc->UpdateStfWorkHistory(*AList); }
bool WZSTAFF_DELETESTFPAYWAY(TKDN_List* AList) { return DMWZInfo_StaffProc->DeleteStfPayway(*AList); }
bool WZSTAFF_DELETESTFFAMILY(TKDN_List* AList) { return DMWZInfo_StaffProc->DeleteStfFamily(*AList); }
bool WZSTAFF_DELETESTFTUKIN(TKDN_List* AList) { return DMWZInfo_StaffProc->DeleteStfTukin(*AList); }
bool WZSTAFF_DELETESTFCAPACITY(TKDN_List* AList) { return DMWZInfo_StaffProc->DeleteStfCapacity(*AList); }
bool WZSTAFF_DELETESTFWORKHISTORY(TKDN_List* AList) { return DMWZInfo_StaffProc->DeleteStfWorkHistory(*AList); }
