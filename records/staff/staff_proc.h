#pragma once
// The employee facade: the one object through which the exports reach employees. Every method
// works on the open company's database and makes its readers and writers for the call.
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "wzeinfo/staff_records.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

class TKDN_List;
class DatabaseWriteLock;
class TFBConnectKan;

class TDMWZInfo_StaffProc : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_StaffProc, TWzClassBase)

public:
  TDMWZInfo_StaffProc();
  ~TDMWZInfo_StaffProc() override;

  void GetStaffHeadList(TWZ_StaffAP AP, TKDN_List& AList);
  int32_t GetCountStaff(TWZ_StaffAP AP);
  bool IDToStaff(int32_t ID, TWZ_STAFF_Rec& Rec);
  bool StaffCodeToID(int32_t CD, int32_t& ID);
  bool StaffIDToCode(int32_t ID, int32_t& CD);

  bool UpdateStaffRec(const TWZ_STAFF_Rec& Rec);
  bool UpdateStfMemNo(const TWZ_StaffHead_Rec& Rec);
  bool UpdateStfKihon(TWZ_STAFF_Rec& Rec);

  // Sub-record lists: the readers add to AList; the writers take the host's list.
  void GetStfFamilyList(int32_t MemID, TKDN_List& AList);
  void GetStfCapacityList(int32_t MemID, TKDN_List& AList);
  void GetStfWorkHistoryList(int32_t MemID, TKDN_List& AList);
  void GetStfPayWayList(int16_t BonusDiv, int32_t MemID, TKDN_List& AList);
  void GetStfTukinList(int32_t MemID, TKDN_List& AList);

  void GetStfRenrakuList(int32_t MemID, TKDN_List& AList);
  void GetStfIdouList(TKDN_List& AList);
  void GetStfCalInfRec(int32_t MemID, TWZ_StfCalInf_Rec& rec);
  void GetStfSkomokuItem(int32_t SysID, TKDN_List& AList);
  void GetStfStkomokuItem(int32_t MemID, TKDN_List& AList);
  void GetStfSkomokuUchiItem(int32_t SysID, TKDN_List& AList);
  void GetStfStkomokuUchiItem(int32_t MemID, TKDN_List& AList);
  // The employee has no transfer row yet; False also on any error.
  bool CanAddStfIdou(int32_t ID);

  bool UpdateStfSalaryItem(TKDN_List& AList);
  bool UpdateStfSalaryUchiItem(TKDN_List& AList);
  bool UpdateStfRenraku(TKDN_List& AList);
  bool UpdateStfIdouList(TKDN_List& AList);
  bool UpdateStfIdouRec(const TWz_StfIdouItem_Rec& rec);
  bool UpdateStfCalInfRec(const TWZ_StfCalInf_Rec& rec);
  bool DeleteStfRenraku(const TWZ_StfRenraku_Rec& rec);
  bool DeleteStfIdouRec(const TWz_StfIdouItem_Rec& rec);

  bool UpdateStfPayway(TKDN_List& AList);
  bool UpdateStfFamily(TKDN_List& AList);
  bool UpdateStfTukin(TKDN_List& AList);
  bool UpdateStfCapacity(TKDN_List& AList);
  bool UpdateStfWorkHistory(TKDN_List& AList);
  bool DeleteStfPayway(TKDN_List& AList);
  bool DeleteStfFamily(TKDN_List& AList);
  bool DeleteStfTukin(TKDN_List& AList);
  bool DeleteStfCapacity(TKDN_List& AList);
  bool DeleteStfWorkHistory(TKDN_List& AList);

  int32_t GetNewStaffCode();
  int32_t GetNewStaffID();

  // One write call on the Firebird files runs in one transaction on a connection registered for the
  // company file; nested calls join it and only the outermost ends it. The outermost call also
  // holds the company file's write lock, so the write calls of several processes on one company
  // run one after the other (new IDs and codes are found from the rows already there).
  class TWriteCall {
  public:
    explicit TWriteCall(TDMWZInfo_StaffProc& owner);
    ~TWriteCall();
    TWriteCall(const TWriteCall&) = delete;
    TWriteCall& operator=(const TWriteCall&) = delete;
    // Commits when this is the outermost call; a call ended without it rolls back.
    void Commit();

  private:
    TDMWZInfo_StaffProc& FOwner;
    bool FOutermost;
    bool FDone = false;
  };

private:
  friend class TWriteCall;
  void InsertCalInf(int32_t MemID);

  int FWriteDepth = 0;
  std::unique_ptr<DatabaseWriteLock> FWriteLock;
  std::unique_ptr<TFBConnectKan> FWriteConnection;
};

// The process-wide facade, built and freed by the library's start-up and unload.
extern TDMWZInfo_StaffProc* DMWZInfo_StaffProc;

}  // namespace wz
