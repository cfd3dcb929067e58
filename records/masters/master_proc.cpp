/*
 * Serves the master calls by building a short-lived reader, writer or town search for each one and
 * dropping it before returning. Paths are asked from the company context every time, so no object
 * here holds on to the path of a company opened earlier. Reads go straight to a reader's GetList,
 * while writes pass through WriteCopy, which adds a private copy and the transaction. The two town
 * look-ups share NewTownSearch and TownRec.
 */
#include "records/masters/master_proc.h"

#include <cstring>
#include <memory>

#include "records/base/company_context.h"
#include "records/base/record_fields.h"
#include "records/masters/exp_master.h"
#include "records/masters/imp_master.h"
#include "records/masters/town_search.h"
#include "records/staff/staff_proc.h"
#include "records/staff/staff_record_fields.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

TDMWZInfo_MasterProc* DMWZInfo_MasterProc = nullptr;

namespace {

String NowDB() { return CompanyContext().NowDBPath(); }

std::unique_ptr<TTownSearchCtrl> NewTownSearch() {
  TCompanyContext& company = CompanyContext();
  return std::make_unique<TTownSearchCtrl>(company.NowDBPath(), company.ComDBPath(), company.TmpPath());
}

// Execute takes a non-const reference, hence the local copy; memcpy requires Rec to be trivially
// copyable. DMWZInfo_StaffProc must exist before a Set method is called, since it supplies the
// transaction.
template <class Writer, class Rec>
void WriteCopy(const Rec& Rec_) {
  Rec copy;
  std::memcpy(&copy, &Rec_, sizeof copy);
  // The history step and the new row stand or fall together.
  TDMWZInfo_StaffProc::TWriteCall call(*DMWZInfo_StaffProc);
  Writer(NowDB()).Execute(copy);
  // An exception from the writer skips this line, so call is destroyed without a Commit.
  call.Commit();
}

// A town found by the search as a list record.
TWZ_TOWN_Rec TownRec(const TSearchedTown& town, TTownSearchCtrl& search) {
  TWZ_TOWN_Rec rec{};
  // -1 keeps a null ID or code apart from a stored 0. Without a code the prefecture name stays
  // empty from the zeroed record.
  rec.ID = town.ID.IsNull() ? -1 : town.ID.AsInteger();
  rec.CD = town.CD.IsNull() ? -1 : town.CD.AsInteger();
  SetStrField(rec.Name, town.Name);
  if (!town.CD.IsNull()) SetStrField(rec.PrefectureName, search.GetPrefectureName(rec.CD));
  return rec;
}

}  // namespace

void TDMWZInfo_MasterProc::GetTownList(TKDN_List* AList) {
  TCompanyContext& company = CompanyContext();
  TExpTown(company.NowDBPath(), company.ComDBPath(), company.TmpPath()).GetList(AList);
}
void TDMWZInfo_MasterProc::GetSecList(TKDN_List* AList) { TExpSec(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetSaSysList(TKDN_List* AList) { TExpSaSys(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetBoSysList(TKDN_List* AList) { TExpBoSys(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetShokushuList(TKDN_List* AList) { TExpShokushu(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetShokukaiList(TKDN_List* AList) { TExpShokukai(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetShikakuList(TKDN_List* AList) { TExpShikaku(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetMotoBankList(TKDN_List* AList) { TExpMotoBank(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetBankList(TKDN_List* AList) { TExpBank(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetBankBranchList(TKDN_List* AList) { TExpBankBranch(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetJigyoshoList(TKDN_List* AList) { TExpJigyosho(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetGqSwkSecList(TKDN_List* AList) { TExpGqSwkSec(NowDB()).GetList(AList); }
void TDMWZInfo_MasterProc::GetYukyuGivePatternList(TKDN_List* AList) { TExpYukyuGivePattern(NowDB()).GetList(AList); }

void TDMWZInfo_MasterProc::SetTownList(const TWZ_TOWN_Rec& Rec) { WriteCopy<TImpTown>(Rec); }
void TDMWZInfo_MasterProc::SetBankList(const TWZ_BANK_Rec& Rec) { WriteCopy<TImpBank>(Rec); }
void TDMWZInfo_MasterProc::SetBranchList(const TWZ_BANKBRANCH_Rec& Rec) { WriteCopy<TImpBankBranch>(Rec); }
void TDMWZInfo_MasterProc::SetShikakuList(const TWZ_SHIKAKU_Rec& Rec) { WriteCopy<TImpShikaku>(Rec); }

void TDMWZInfo_MasterProc::GetSearchTownLst(const char16_t (&Address1)[41], const char16_t (&Address2)[41],
                                            TKDN_List* AList) {
  // Clearing comes before the search, so the host finds no earlier towns in the list when the
  // search throws or matches nothing.
  if (AList != nullptr) AList->Clear();
  const std::unique_ptr<TTownSearchCtrl> search = NewTownSearch();
  const String address[] = {StrField(Address1), StrField(Address2)};
  // towns is a reference obtained from search, which therefore stays in a local until the loop
  // ends; TownRec needs it too.
  const TSearchedTownList& towns = search->GetSearchJyuushochiList(address);
  for (int i = 0; i < towns.Count(); ++i) {
    const TWZ_TOWN_Rec rec = TownRec(*towns.GetObject(i), *search);
    // With a null AList the search still runs and AddRecord drops the records.
    TExpMaster::AddRecord(AList, reinterpret_cast<const uint8_t*>(&rec), sizeof rec);
  }
}

void TDMWZInfo_MasterProc::GetNenchoTown(int32_t CD, TWZ_TOWN_Rec& Rec) {
  // The not-found answer is set first, so Rec already holds it if the search cannot be built or
  // throws.
  Rec = TWZ_TOWN_Rec{};
  Rec.ID = -1;
  Rec.CD = -1;
  const std::unique_ptr<TTownSearchCtrl> search = NewTownSearch();
  if (const TSearchedTown* town = search->CD2GovDesignatedParent(CD)) Rec = TownRec(*town, *search);
}

}  // namespace wz
