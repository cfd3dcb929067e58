/*
 * Renumbers department and employee codes from lists of old and new codes. ChangeCode collects the
 * pairs the link system has reserved, loads the employee heads and hands both lists to
 * ChangeCodeMulti, which filters and sorts them and applies departments before employees. Each
 * match is written through the department or employee object, and for employees the head list in
 * memory is changed as well. ChangeCodeInitStaff has to run before employee pairs are applied,
 * because without loaded heads they are skipped.
 */
#include "interface/code_change/change_code.h"

#include <algorithm>
#include <cstring>

#include "interface/company/company_state.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/kdn_files.h"
#include "interface/link/link_system.h"
#include "platform/rtl/format.h"
#include "records/staff/staff_proc.h"
#include "wzeinfo/company_records.h"
#include "wzeinfo/staff_records.h"

namespace wz {

TDMWZInfo_ChangeCode* DMWZInfo_ChangeCode = nullptr;

namespace {

// Both limits are inclusive and 0 is accepted: the department pair 999 -> 0 passes, while 999 ->
// 1000 is dropped.
constexpr int32_t kClssCodeLimit = 999;
constexpr int32_t kStaffCodeLimit = 999999;

int32_t CompareMemNo(const void* a, const void* b) {
  const int32_t x = static_cast<const TWZ_StaffHead_Rec*>(a)->MemNo;
  const int32_t y = static_cast<const TWZ_StaffHead_Rec*>(b)->MemNo;
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The link system's list function: the reserved pairs of one master into an 8-byte list.
using TGetReserveCdList = void (*)(uint8_t systemType, TKDN_List* list);

// When the lookup yields no function, the list stays empty and that master has nothing to
// renumber.
void AddReservedPairs(uint8_t library, const char* name, TKDN_List& list) {
  if (auto get = reinterpret_cast<TGetReserveCdList>(GetKdnInfoFunc(library, name))) get(WZ, &list);
}

// Closes the link system's wait dialog however the renumbering ends.
class TWaitDialog {
public:
  TWaitDialog() { TDMWZInfo_ETC::ShowWaitMsg(u"ＷＺ２", u"コード変更（WZ2）"); }
  ~TWaitDialog() { TDMWZInfo_ETC::CloseWaitMsg(); }
  TWaitDialog(const TWaitDialog&) = delete;
  TWaitDialog& operator=(const TWaitDialog&) = delete;
};

}  // namespace

TDMWZInfo_ChangeCode::TDMWZInfo_ChangeCode() = default;
TDMWZInfo_ChangeCode::~TDMWZInfo_ChangeCode() = default;

void TDMWZInfo_ChangeCode::ChangeCode(int32_t KanyoCD) {
  TWaitDialog wait;
  // Eight bytes hold one pair of 32-bit codes, the layout ValidPairs copies out.
  TKDN_List clss(8);
  TKDN_List staff(8);
  if (TDMWZInfo_ETC::GetCodeKind(KanyoCD, DB_CLSS) == 1) AddReservedPairs(5, "KDNCLSS_GETRESERVECDLIST", clss);
  if (TDMWZInfo_ETC::GetCodeKind(KanyoCD, DB_STAFF) == 1) AddReservedPairs(6, "KDNSTAFF_GETRESERVECDLIST", staff);
  const int32_t max = GetChangeCodeMax(&clss, &staff);
  // The maximum is the item count plus 1, so 2 departments and 3 employees give 6, and a value of
  // 1 means there are no pairs.
  if (max > 1) TDMWZInfo_ETC::SetWaitMax(max);
  // The heads are read afresh, so that they describe the company that is open now.
  FStfHeadLst.reset();
  ChangeCodeInitStaff();
  ChangeCodeMulti(&clss, &staff, TWZ_ChangeCodeIncPos{[](void*) { ChangeCodeIncPos(); }, nullptr});
}

// The sort is stable, so pairs with the same old code keep their list order. The input 5 -> 7, 3
// -> 3, 2 -> 5 comes out as 2 -> 5, 5 -> 7.
std::vector<TDMWZInfo_ChangeCode::TCodePair> TDMWZInfo_ChangeCode::ValidPairs(const TKDN_List* list, int32_t limit) {
  std::vector<TCodePair> pairs;
  // Items shorter than a pair would make the copy below read past their end.
  if (list == nullptr || list->Size() < static_cast<int32_t>(sizeof(TCodePair))) return pairs;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TCodePair p;
    std::memcpy(&p, list->Items(i), sizeof p);
    if (p.OldCode != p.NewCode && p.OldCode >= 0 && p.OldCode <= limit && p.NewCode >= 0 && p.NewCode <= limit)
      pairs.push_back(p);
  }
  // Ascending old codes make chains and swaps work: a department renumbered from 5 to 6 is already
  // among the renumbered ones when the pair 6 -> 7 looks for code 6.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const TCodePair& a, const TCodePair& b) { return a.OldCode < b.OldCode; });
  return pairs;
}

void TDMWZInfo_ChangeCode::ChangeCodeMulti(const TKDN_List* AClssList, const TKDN_List* AStaffList,
                                           TWZ_ChangeCodeIncPos OnIncPos) {
  const std::vector<TCodePair> clss = ValidPairs(AClssList, kClssCodeLimit);
  const std::vector<TCodePair> staff = ValidPairs(AStaffList, kStaffCodeLimit);
  // The host's callback and the lists of renumbered IDs live for this call only.
  struct TCallState {
    TDMWZInfo_ChangeCode& Self;
    // Runs on exceptions too, so the host's callback is dropped and the department check is ended
    // even when a pair fails halfway.
    ~TCallState() {
      Self.FOnIncPos = TWZ_ChangeCodeIncPos{};
      Self.FStfIDList.reset();
      DMWZInfo_ClssProc->ClssCodeToIDChkEnd();
    }
  } state{*this};
  FOnIncPos = OnIncPos;
  DMWZInfo_ClssProc->ClssCodeToIDChkStart();
  for (const TCodePair& p : clss) ChangeCodeClss(p.OldCode, p.NewCode);
  DMWZInfo_ClssProc->ClssCodeToIDChkEnd();
  FStfIDList = std::make_unique<TStringList>();
  for (const TCodePair& p : staff) ChangeCodeStaff(p.OldCode, p.NewCode);
}

void TDMWZInfo_ChangeCode::IncPos() {
  if (FOnIncPos.Code != nullptr) FOnIncPos.Code(FOnIncPos.Data);
}

// Progress moves before the lookup, so a pair that matches no department still counts. The stored
// record is read first and only its code replaced, so the update carries its other fields along.
void TDMWZInfo_ChangeCode::ChangeCodeClss(int32_t OldCode, int32_t NewCode) {
  IncPos();
  int32_t id = 0;
  if (!DMWZInfo_ClssProc->ClssCodeToID(OldCode, id)) return;
  TWZ_CLSS_Rec rec;
  if (!DMWZInfo_ClssProc->GetClssRec(id, rec)) return;
  rec.WZ_CD = NewCode;
  DMWZInfo_ClssProc->UpdateClssRecChgCd(rec);
}

void TDMWZInfo_ChangeCode::ChangeCodeStaff(int32_t OldCode, int32_t NewCode) {
  if (!FStfHeadLst) return;
  IncPos();
  int32_t index = -1;
  // In a batch, employees already renumbered are passed over by ID. With the swap 5 -> 6, 6 -> 5,
  // the first employee now also has code 6, and without the ID check the second pair could turn
  // that one back to 5.
  if (FStfIDList) {
    for (int32_t i = 0; i < FStfHeadLst->Count(); ++i) {
      const auto* head = static_cast<const TWZ_StaffHead_Rec*>(FStfHeadLst->Items(i));
      if (head->MemNo != OldCode || FStfIDList->IndexOf(Format(u"%d", {head->ID})) >= 0) continue;
      FStfIDList->Add(Format(u"%d", {head->ID}));
      index = i;
      break;
    }
  } else {
    // CompareMemNo looks at MemNo alone, so the rest of the key can stay zero.
    TWZ_StaffHead_Rec key{};
    key.MemNo = OldCode;
    index = FStfHeadLst->IndexOf(&key);
  }
  if (index < 0) return;
  TWZ_StaffHead_Rec head;
  FStfHeadLst->ItemByIndex(index, &head);
  head.MemNo = NewCode;
  DMWZInfo_StaffProc->UpdateStfMemNo(head);
  // Later pairs search this list, so it has to show the new code. The head keeps its index, which
  // can break the sort order; the batch scan does not rely on that order.
  FStfHeadLst->Update(index, &head);
}

void TDMWZInfo_ChangeCode::ChangeCodeInitStaff() {
  const String company = DMWZInfo_Main->NowDBPath();
  if (FStfHeadLst && FHeadsOf == company) return;
  auto list = std::make_unique<TKDN_List>(static_cast<int32_t>(sizeof(TWZ_StaffHead_Rec)));
  DMWZInfo_StaffProc->GetStaffHeadList(WZ_STAFF_ALL, *list);
  list->SetCompareItems(&CompareMemNo);
  list->Sort();
  // Replaced only after loading and sorting, so an exception there leaves the earlier heads with
  // the company they belong to.
  FStfHeadLst = std::move(list);
  FHeadsOf = company;
}

int32_t TDMWZInfo_ChangeCode::GetChangeCodeMax(const TKDN_List* AClssList, const TKDN_List* AStaffList) {
  return (AClssList != nullptr ? AClssList->Count() : 0) + (AStaffList != nullptr ? AStaffList->Count() : 0) + 1;
}

void TDMWZInfo_ChangeCode::ChangeCodeIncPos() { TDMWZInfo_ETC::IncWaitPos(); }

}  // namespace wz
