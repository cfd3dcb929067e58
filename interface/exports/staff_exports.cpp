// Exported functions of the employee family: thin wrappers around the employee facade.
#include "wzeinfo/staff_exports.h"

#include <cstring>

#include "dbaccess/call_connections.h"
#include "interface/company/company_state.h"
#include "interface/exports/export_arguments.h"
#include "records/base/record_fields.h"
#include "records/staff/staff_code_utils.h"
#include "records/staff/staff_proc.h"

using namespace wz;

namespace {

// Const records are copied whole before the library works on them.
template <class Rec>
Rec CopyOf(const Rec& rec) {
  Rec copy;
  // A byte copy requires Rec to be trivially copyable. The null check stays with the exports,
  // which pass a checked reference.
  std::memcpy(&copy, &rec, sizeof copy);
  return copy;
}

}  // namespace

int32_t WZSTAFF_GETNEWSTAFFCODE(void) {
  TCallConnections call;
  return DMWZInfo_StaffProc->GetNewStaffCode();
}

int32_t WZSTAFF_GETNEWSTAFFID(void) {
  TCallConnections call;
  return DMWZInfo_StaffProc->GetNewStaffID();
}

bool WZSTAFF_STAFFCODETOID(int32_t CD, int32_t* ID) {
  TCallConnections call;
  // Required runs before the facade is entered, so a null ID raises and no lookup is made; the
  // facade gets the host's variable itself to write to.
  return DMWZInfo_StaffProc->StaffCodeToID(CD, Required(ID, "ID"));
}

bool WZSTAFF_STAFFIDTOCODE(int32_t ID, int32_t* CD) {
  TCallConnections call;
  return DMWZInfo_StaffProc->StaffIDToCode(ID, Required(CD, "CD"));
}

int32_t WZSTAFF_GETCOUNTSTAFF(TWZ_StaffAP AP) {
  TCallConnections call;
  return DMWZInfo_StaffProc->GetCountStaff(AP);
}

void WZSTAFF_GETSTAFFHEADLIST(TWZ_StaffAP AP, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStaffHeadList(AP, Required(AList, "AList"));
}

void WZSTAFF_GETSTAFFLIST(TWZ_StaffAP AP, TKDN_List* AList) {
  // Checked before the connection scope opens. In the exports that open it first, a null pointer
  // still raises before the facade call, and the scope closes as the exception leaves.
  TKDN_List& list = Required(AList, "AList");
  TCallConnections call;
  DMWZInfo_StaffProc->GetStaffList(AP, list);
}

void* WZSTAFF_GETSTAFFQUERY(void) { return nullptr; }

void WZSTAFF_GETSTFRELINFO(int32_t SysID, int32_t BukaID, TWz_StfRelInfo* Rec) {
  TWz_StfRelInfo& rec = Required(Rec, "Rec");
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfRelInfo(SysID, BukaID, rec);
  // The facade fills the record first and the conversion works on what it wrote, so the two steps
  // cannot be swapped.
  StfRelInfoTimeTo60(rec);
}

bool WZSTAFF_ISUSEFAMILYFUYOUDIV2018(int32_t SaSysID, int32_t BoSysID) {
  TCallConnections call;
  return DMWZInfo_StaffProc->IsUseFamilyFuyouDiv2018(SaSysID, BoSysID);
}

bool WZSTAFF_CANDELETESTAFF(int32_t ID, char16_t** ErrMsg) {
  char16_t* buffer = RequiredBuffer(ErrMsg, "ErrMsg");
  TCallConnections call;
  // Emptied before the check, so that an exception from CanDeleteStaff leaves an empty message and
  // not the buffer's old text.
  CopyTextOut(buffer, WZ_CANDELETESTAFF_MSG_CAPACITY, u"");
  String message;
  const bool result = DMWZInfo_StaffProc->CanDeleteStaff(ID, message);
  // Copied for both answers; `message` is still empty when CanDeleteStaff set none.
  CopyTextOut(buffer, WZ_CANDELETESTAFF_MSG_CAPACITY, message);
  return result;
}

bool WZSTAFF_DELETESTAFFREC(int32_t MemID) {
  TCallConnections call;
  // The wrapper does not call CanDeleteStaff first; a host that wants the answer and its message
  // asks WZSTAFF_CANDELETESTAFF beforehand.
  return DMWZInfo_StaffProc->DeleteStaffRec(MemID);
}
bool WZSTAFF_DELETESTFSALARY(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfSalary(MemID);
}
bool WZSTAFF_DELETESTFBONUS(int32_t MemID) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfBonus(MemID);
}

bool WZSTAFF_GETSTAFFREC(int32_t ID, TWZ_STAFF_Rec* Rec) {
  TCallConnections call;
  TWZ_STAFF_Rec& rec = Required(Rec, "Rec");
  const bool result = DMWZInfo_StaffProc->IDToStaff(ID, rec);
  // Runs for either result, so the record is converted even when IDToStaff answers False.
  // WZSTAFF_UPDATESTFKIHON applies StaffRecTimeTo100 on the way in.
  StaffRecTimeTo60(rec);
  return result;
}

bool WZSTAFF_UPDATESTAFFREC(const TWZ_STAFF_Rec* Rec) {
  TCallConnections call;
  // The facade gets a named local that it may change; such changes end with the call and do not
  // reach the host's const record.
  TWZ_STAFF_Rec copy = CopyOf(Required(Rec, "Rec"));
  return DMWZInfo_StaffProc->UpdateStaffRec(copy);
}

bool WZSTAFF_UPDATESTFKIHON(TWZ_STAFF_Rec* Rec) {
  TCallConnections call;
  TWZ_STAFF_Rec& rec = Required(Rec, "Rec");
  // Works on the host's record itself, not on a copy, so the host finds the converted times in it
  // after the call. It has to precede UpdateStfKihon, which receives the same record.
  StaffRecTimeTo100(rec);
  return DMWZInfo_StaffProc->UpdateStfKihon(rec);
}

bool WZSTAFF_UPDATESTFMEMNO(const TWZ_StaffHead_Rec* Rec) {
  TCallConnections call;
  TWZ_StaffHead_Rec copy = CopyOf(Required(Rec, "Rec"));
  return DMWZInfo_StaffProc->UpdateStfMemNo(copy);
}

bool WZSTAFF_UPDATESTFINITIALLIST(TKDN_List* AList) {
  TKDN_List& list = Required(AList, "AList");
  // A write scope instead of TCallConnections: UpdateStfInitialList is a free function that works
  // on the database path, and this export commits the work itself.
  TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
  const bool result = UpdateStfInitialList(DMWZInfo_Main->NowDBPath(), list);
  // Reached for a False result too; only an exception skips the commit.
  call.Commit();
  return result;
}

bool WZSTAFF_UPDATESTAFFINITIAL(int32_t ID, const char16_t* Initial) {
  // Null counts as an empty text. The text is copied before the write scope opens.
  const String text = Initial != nullptr ? String(Initial) : String();
  TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
  const bool result = UpdateStaffInitial(DMWZInfo_Main->NowDBPath(), ID, text);
  call.Commit();
  return result;
}

// ---- sub-record lists ----

void WZSTAFF_GETSTFFAMILYLIST(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  // The five getters here share one pattern: open the scope, check the list, hand the host's own
  // list to the facade to fill.
  DMWZInfo_StaffProc->GetStfFamilyList(MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFCAPACITYLIST(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfCapacityList(MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFWORKHISTORYLIST(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfWorkHistoryList(MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFPAYWAYLIST(int16_t BonusDiv, int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfPayWayList(BonusDiv, MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFTUKINLIST(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfTukinList(MemID, Required(AList, "AList"));
}

bool WZSTAFF_UPDATESTFPAYWAY(TKDN_List* AList) {
  TCallConnections call;
  // No employee id is passed beside the list, here and in the list updates and deletions that
  // follow, so the facade has only the list's contents to tell which records are meant.
  return DMWZInfo_StaffProc->UpdateStfPayway(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFFAMILY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfFamily(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFTUKIN(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfTukin(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFCAPACITY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfCapacity(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFWORKHISTORY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfWorkHistory(Required(AList, "AList"));
}
bool WZSTAFF_DELETESTFPAYWAY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfPayway(Required(AList, "AList"));
}
bool WZSTAFF_DELETESTFFAMILY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfFamily(Required(AList, "AList"));
}
bool WZSTAFF_DELETESTFTUKIN(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfTukin(Required(AList, "AList"));
}
bool WZSTAFF_DELETESTFCAPACITY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfCapacity(Required(AList, "AList"));
}
bool WZSTAFF_DELETESTFWORKHISTORY(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfWorkHistory(Required(AList, "AList"));
}

void WZSTAFF_GETSTFIDOULIST(TKDN_List* AList) {
  TCallConnections call;
  // Unlike the getters after it, this one takes no key; the list is the only argument handed on.
  DMWZInfo_StaffProc->GetStfIdouList(Required(AList, "AList"));
}
void WZSTAFF_GETSTFRENRAKULIST(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfRenrakuList(MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFCALINFREC(int32_t MemID, TWZ_StfCalInf_Rec* rec) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfCalInfRec(MemID, Required(rec, "rec"));
}
void WZSTAFF_GETSTFSKOMOKUITEM(int32_t SysID, TKDN_List* AList) {
  TCallConnections call;
  // Selected by SysID, while WZSTAFF_GETSTFSTKOMOKUITEM is selected by MemID. Both keys are
  // int32_t, so the compiler does not notice when one is passed for the other; the two "UCHI"
  // exports split the same way.
  DMWZInfo_StaffProc->GetStfSkomokuItem(SysID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFSTKOMOKUITEM(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfStkomokuItem(MemID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFSKOMOKUUCHIITEM(int32_t SysID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfSkomokuUchiItem(SysID, Required(AList, "AList"));
}
void WZSTAFF_GETSTFSTKOMOKUUCHIITEM(int32_t MemID, TKDN_List* AList) {
  TCallConnections call;
  DMWZInfo_StaffProc->GetStfStkomokuUchiItem(MemID, Required(AList, "AList"));
}
bool WZSTAFF_CANADDSTFIDOU(int32_t ID) {
  TCallConnections call;
  return DMWZInfo_StaffProc->CanAddStfIdou(ID);
}

bool WZSTAFF_UPDATESTFSALARYITEM(TKDN_List* AList) {
  TCallConnections call;
  // A null list raises, so False is the facade's own answer.
  return DMWZInfo_StaffProc->UpdateStfSalaryItem(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFSALARYUCHIITEM(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfSalaryUchiItem(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFRENRAKU(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfRenraku(Required(AList, "AList"));
}
bool WZSTAFF_UPDATESTFIDOULIST(TKDN_List* AList) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfIdouList(Required(AList, "AList"));
}

bool WZSTAFF_UPDATESTFIDOUREC(const TWz_StfIdouItem_Rec* rec) {
  TCallConnections call;
  // The copy is a temporary that lasts until the facade returns; nothing done to it comes back to
  // the host. The three exports after this one work the same way.
  return DMWZInfo_StaffProc->UpdateStfIdouRec(CopyOf(Required(rec, "rec")));
}
bool WZSTAFF_UPDATESTFCALINFREC(const TWZ_StfCalInf_Rec* rec) {
  TCallConnections call;
  return DMWZInfo_StaffProc->UpdateStfCalInfRec(CopyOf(Required(rec, "rec")));
}
bool WZSTAFF_DELETESTFRENRAKU(const TWZ_StfRenraku_Rec* rec) {
  TCallConnections call;
  // Deletions take the whole record, not an id, so the facade has all of its fields to find the
  // entry by.
  return DMWZInfo_StaffProc->DeleteStfRenraku(CopyOf(Required(rec, "rec")));
}
bool WZSTAFF_DELETESTFIDOUREC(const TWz_StfIdouItem_Rec* rec) {
  TCallConnections call;
  return DMWZInfo_StaffProc->DeleteStfIdouRec(CopyOf(Required(rec, "rec")));
}
