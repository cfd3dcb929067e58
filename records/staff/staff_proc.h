#pragma once
// The employee facade: the one object through which the exports reach employees. Every method
// works on the open company's database and makes its readers and writers for the call.
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "wzeinfo/staff_records.h"

namespace wz {

class TKDN_List;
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

  int32_t GetNewStaffCode();
  int32_t GetNewStaffID();

  // One write call on the Firebird files runs in one transaction on a connection registered for the
  // company file; nested calls join it and only the outermost ends it.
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
  std::unique_ptr<TFBConnectKan> FWriteConnection;
};

// The process-wide facade, built and freed by the library's start-up and unload.
extern TDMWZInfo_StaffProc* DMWZInfo_StaffProc;

}  // namespace wz
