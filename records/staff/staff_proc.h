#pragma once
// The employee facade: the one object through which the exports reach employees. Every method
// works on the open company's database and makes its readers and writers for the call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "dbaccess/call_notices.h"
#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"
#include "wzeinfo/staff_records.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

class TKDN_List;
class DatabaseWriteLock;
class TCallConnections;
class TFDConnection;

// The remembered answer of IsUseFamilyFuyouDiv2018 for one pair of pay-system IDs.
class TTaikeiDataLoadCheck {
public:
  void SetResult(bool result, int32_t saID, int32_t boID);
  bool IsLoadedTaikei(int32_t saID, int32_t boID) const;
  bool Result() const { return FResult; }

private:
  bool FIsLoaded = false;
  int32_t FSaID = -1;
  int32_t FBoID = -1;
  bool FResult = false;
};

class TDMWZInfo_StaffProc : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_StaffProc, TWzClassBase)

public:
  TDMWZInfo_StaffProc();
  ~TDMWZInfo_StaffProc() override;

  void GetStaffHeadList(TWZ_StaffAP AP, TKDN_List& AList);
  // Full records (TWZ_STAFF_Rec) of the head list: the head's fields, BukaID from the department
  // code (-1 when no current department has it), every other byte zero; AList is not cleared.
  void GetStaffList(TWZ_StaffAP AP, TKDN_List& AList);
  // REQUIRES: a company is open. SysID or BukaID below 0 leaves that part zero.
  void GetStfRelInfo(int32_t SysID, int32_t BukaID, TWz_StfRelInfo& Rec);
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
  // False, with the refusal in ErrMsg (33 characters), for an employee with pay rows of a closed
  // pay date; False with an empty ErrMsg on any error.
  bool CanDeleteStaff(int32_t ID, String& ErrMsg);
  // The 2018 dependant divisions apply: a processing year after 2017, or the open pay dates of the
  // two pay systems (the whole pay-date table when both IDs are negative) reach January 2018.
  bool IsUseFamilyFuyouDiv2018(int32_t SaSysID, int32_t BoSysID);

  // Every row of the employee in every table that names it, in one write call; checks nothing.
  bool DeleteStaffRec(int32_t MemID);
  // The employee's salary (bonus) rows of the open pay date of its own pay system.
  bool DeleteStfSalary(int32_t MemID);
  bool DeleteStfBonus(int32_t MemID);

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
  // On the server editions the call runs in the host's transaction when the host has opened one
  // (the host then commits or rolls back); otherwise the outermost call opens its own on the
  // company connection, so that a failing statement never leaves a closed row without its successor.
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

  // Asks a person inside a write call (ask() shows the question) without holding the database
  // while they answer: on the Firebird files the call's transaction is committed first (what the
  // call wrote so far stays) and its write lock left; after the answer the lock is taken again and
  // a new transaction started. What the call read before may have changed in between, so the
  // caller reads again what the question rests on. Outside a write call, and on the server
  // editions (no suite gate there; the call stays in its transaction), ask() just runs.
  bool AskOutsideWriteCall(const std::function<bool()>& ask);

private:
  friend class TWriteCall;
  void InsertCalInf(int32_t MemID);
  void PauseWriteCall();
  void ResumeWriteCall();

  std::unique_ptr<TTaikeiDataLoadCheck> FFuyoDivCheck = std::make_unique<TTaikeiDataLoadCheck>();
  int FWriteDepth = 0;
  std::unique_ptr<DatabaseWriteLock> FWriteLock;
  std::unique_ptr<TCallConnections> FWriteScope;
  TFDConnection* FWriteTransaction = nullptr;  // the connection whose transaction the call started
};

// The process-wide facade, built and freed by the library's start-up and unload.
extern TDMWZInfo_StaffProc* DMWZInfo_StaffProc;

// Runs write() as one write call of the facade and returns its result: committed when it returns,
// rolled back when it raises. The notices it raises (TCallNotices) are shown once the call has
// committed and left its write lock; a call that raises shows none.
template <class F>
decltype(auto) RunWriteCall(F&& write) {
  TCallNotices notices;
  if constexpr (std::is_void_v<decltype(write())>) {
    {
      TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
      write();
      call.Commit();
    }
    notices.Show();
  } else {
    auto result = [&] {
      TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
      auto r = write();
      call.Commit();
      return r;
    }();
    notices.Show();
    return result;
  }
}

}  // namespace wz
