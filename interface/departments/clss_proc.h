#pragma once
// The department object: departments of the open company (table BUKA with their health-insurance
// rates in SECOLDRT), read and written for the department exports, and the company's defaults in
// department form. One instance per process.
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "platform/data/driver_link.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TKDN_List;
class TwzQuery;
class TKdnResetAdjustCount;

class TDMWZInfo_ClssProc : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_ClssProc, TWzClassBase)

public:
  TDMWZInfo_ClssProc();
  ~TDMWZInfo_ClssProc() override;

  // FDBpath := NowDBPath of the company-state object.
  void SetDBname();
  const String& DBpath() const { return FDBpath; }
  // Loads the company defaults from the company's current settings row; no row changes nothing.
  void GetKanyoInfo();
  // False before any company was opened; else the company's overtime and count-item defaults.
  bool GetCompanyInfo(TKDNCLSS_Company_Rec& rec) const;
  const TWZ_CLSS_Rec& KanyoClssRec() const { return FKanyoClssRec; }
  int32_t KanyoAdjustCnt() const { return FKanyoAdjustCnt; }
  // Another company was selected: its defaults are not the previous company's.
  void ForgetCompanyDefaults();

  // Reads.
  int32_t GetNewClssid();
  int32_t GetNewClsscd();
  bool ClssCodeToID(int32_t ACode, int32_t& ID);
  // While a renumbering runs each ID is handed out once.
  void ClssCodeToIDChkStart();
  void ClssCodeToIDChkEnd();
  bool ClssIDToCode(int32_t ID, int32_t& ACode);
  // ErrMsg receives the empty text, or the refusal; the buffer holds kCanDeleteMsgCapacity units.
  bool CanDeleteClss(int32_t ID, char16_t* ErrMsg);
  static constexpr size_t kCanDeleteMsgCapacity = 19;
  int32_t GetCountClss(TWZ_ClssAP AP);
  // Adds one TWZ_CLSS_Rec per current department in code order; the list is not cleared.
  void GetClssList(TWZ_ClssAP AP, TKDN_List& AList);
  void GetClssList_NoWaitPos(TKDN_List& AList);
  bool GetClssRec(int32_t ID, TWZ_CLSS_Rec& ClssRec);

  // Updates. The records are copied; the caller's never change.
  bool UpdateClssRec(const TWZ_CLSS_Rec& ClssRec, bool IsKihon, bool IsNotChgCd);
  bool UpdateClssRecChgCd(const TWZ_CLSS_Rec& ClssRec);
  bool UpdateClssRecAll(const TKDNCLSS_Clss_Rec& ClssRec);
  bool DeleteClssRec(int32_t ID);

  bool ReCount() const { return FReCount; }
  bool UpdateDlgCancel() const { return FUpdateDlgCancel; }

private:
  void LoadUpdateList(TWZ_ClssAP AP);
  void AddUpdateFilter(TwzQuery& q, TWZ_ClssAP AP) const;
  void ReadClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec);
  void ReadSecRates(int32_t ID, TWZ_CLSS_Rec& rec);
  void ListRows(TWZ_ClssAP AP, TKDN_List& AList, bool waitPos);

  bool IsClssChanged(const TWZ_CLSS_Rec& N, bool IsKihon, TwzQuery& row);
  void WriteClssRow(TwzQuery& q, const TWZ_CLSS_Rec& N, bool IsKihon, int32_t BeginNo, int32_t AdjustCount);
  void CreateSecRates(int32_t ID);
  void SaveSecRates(const TWZ_CLSS_Rec& N);
  void DeleteSecRates(int32_t ID);
  void ResetStaffAdjustCounts();

  TStringList FUpdateLst;
  String FDBpath;
  TWZ_CLSS_Rec FKanyoClssRec{};
  TKdnResetAdjustCount* FResetClass = nullptr;
  int32_t FKanyoAdjustCnt = 0;
  bool FReCount = false;
  bool FUpdateDlgCancel = false;
  std::unique_ptr<TStringList> FIDList;
  std::unique_ptr<TFDGUIxWaitCursor> FdGUIxWaitCursor;
};

extern TDMWZInfo_ClssProc* DMWZInfo_ClssProc;

}  // namespace wz
