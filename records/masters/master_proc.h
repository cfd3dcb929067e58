#pragma once
// The master facade: the one object through which the exports reach the master tables. Every
// method works on the open company's database with readers, writers and a town search of its own.
#include <cstdint>

#include "foundation/containers/wz_class_base.h"
#include "wzeinfo/master_records.h"

namespace wz {

class TKDN_List;

class TDMWZInfo_MasterProc : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_MasterProc, TWzClassBase)

public:
  // Each clears AList and fills it with the master's current rows, by code (REQUIRES: a company
  // is open). Database errors propagate.
  void GetTownList(TKDN_List* AList);
  void GetSecList(TKDN_List* AList);
  void GetSaSysList(TKDN_List* AList);
  void GetBoSysList(TKDN_List* AList);
  void GetShokushuList(TKDN_List* AList);
  void GetShokukaiList(TKDN_List* AList);
  void GetShikakuList(TKDN_List* AList);
  void GetMotoBankList(TKDN_List* AList);
  void GetBankList(TKDN_List* AList);
  void GetBankBranchList(TKDN_List* AList);
  void GetJigyoshoList(TKDN_List* AList);
  void GetGqSwkSecList(TKDN_List* AList);
  void GetYukyuGivePatternList(TKDN_List* AList);

  // Writes a copy of the record by the history rule, in one transaction on the Firebird files; the
  // host's record is not changed.
  void SetTownList(const TWZ_TOWN_Rec& Rec);
  void SetBankList(const TWZ_BANK_Rec& Rec);
  void SetBranchList(const TWZ_BANKBRANCH_Rec& Rec);
  void SetShikakuList(const TWZ_SHIKAKU_Rec& Rec);

  // The company's towns that the two address lines name (each read up to its terminator, never past
  // its 41 characters), with their prefectures; AList is cleared first.
  void GetSearchTownLst(const char16_t (&Address1)[41], const char16_t (&Address2)[41], TKDN_List* AList);
  // The town the year-end adjustment of code CD goes to (a designated city's ward: its city); ID and
  // CD -1 and empty names when the company has no such town.
  void GetNenchoTown(int32_t CD, TWZ_TOWN_Rec& Rec);
};

// The process-wide facade, built and freed by the library's start-up and unload.
extern TDMWZInfo_MasterProc* DMWZInfo_MasterProc;

}  // namespace wz
